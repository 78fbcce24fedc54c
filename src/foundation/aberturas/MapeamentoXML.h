#pragma once
// The mapping screens (NF-e 4.00 and CT-e 3.00; NF-e 3.10 and CT-e 2.00) as
// the inbound workspace and the import dialogs reach them: what a caller sets before the load, the
// two calls of the load and the tax numbers it reads back. The inbound XML
// import registers it.
#include <string>

namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

class IMapeamentoXML {
public:
    // The screen, to show modally and to release.
    virtual vcl::TForm* Form() = 0;
    // Deactivates the screen's XML document and puts the whole text in it
    // as its only line.
    virtual void CarregaXML(const std::string& Texto) = 0;
    // The company that receives the document and its state.
    virtual void DefineDestino(double CodigoEmpresa, const std::string& UfEmpresa) = 0;
    virtual void DefineChave(const std::string& nChaveAcesso) = 0;
    // "NFE", else a CT-e.
    virtual void DefineEspecie(const std::string& nEspecie) = 0;
    // The supplier, when the caller found it by the issuer's tax number.
    virtual void DefineFornecedor(double codigo_fornecedor) = 0;
    // Parses the document as the kind ("NFE" or "CTE") and reads its
    // issuer's and recipient's tax numbers.
    virtual void ExecutaWS(const std::string& sEspecie) = 0;
    virtual std::string Emitente() = 0;
    virtual std::string Destinatario() = 0;
    virtual void HabilitaDesabilitaImpostoEntradaAutomatico() = 0;
    virtual void CarregaDadosNotaFiscal() = 0;

protected:
    ~IMapeamentoXML() = default;
};

namespace Aberturas {

// A new mapping screen owned by AOwner, kept in its global instance.
struct TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
    static constexpr const char* Nome = "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo";
    using Fabrica = IMapeamentoXML*(rtl::TComponent* AOwner);
};
// The older screen (NF-e 3.10, CT-e 2.00), reached the same way.
struct TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo {
    static constexpr const char* Nome = "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo";
    using Fabrica = IMapeamentoXML*(rtl::TComponent* AOwner);
};

}  // namespace Aberturas

namespace Aberturas {

// The advance-title dialog of the mapping screen: shown modally to cover
// rVALOR_TOTAL with advances chosen from the screen's advance list, then
// released.
struct TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 {
    static constexpr const char* Nome = "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3";
    using Fabrica = void(rtl::TComponent* AOwner, double rVALOR_TOTAL);
};

}  // namespace Aberturas
