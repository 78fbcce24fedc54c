#pragma once
// What the cargo-system screen's CT-e import reaches in the inbound room: the
// mapping screens as a posting without a user drives them, the inbound-invoice
// workspace it prepares hidden and the automatic inbound tax rules it checks
// first. The inbound XML import registers them.
#include <string>

#include "foundation/aberturas/MapeamentoXML.h"
#include "rtl/DateTime.h"
#include "vcl/Forms.h"
#include "rtl/Variant.h"

namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

// A mapping screen driven without a user: what the import sets beyond the
// load, and the posting.
class IMapeamentoXMLAutomatico : public IMapeamentoXML {
public:
    // The automatic-import flag the inbound screens share: while it is on
    // they raise their errors instead of asking.
    virtual void DefineImportacaoAutomatica(bool Ligada) = 0;
    // The screen's show handler run without showing it (the older screen
    // loads the document there).
    virtual void ExecutaFormShow() = 0;
    virtual void DefineDatas(rtl::TDateTime Emissao, rtl::TDateTime Entrada) = 0;
    // The entry category typed into its edit and left; an unknown one raises.
    virtual void DefineCategoriaEntrada(const std::string& Categoria) = 0;
    // The ledger account and cost object (used when above 0) of the posted
    // items' distribution, with their descriptions.
    virtual void DefineContabilMultiCte(double Conta, double ObjetoCusto, const std::string& DescricaoConta,
                                        const std::string& DescricaoObjeto) = 0;
    // "Grava": posts the inbound invoice with its items and titles.
    virtual void Grava() = 0;

protected:
    ~IMapeamentoXMLAutomatico() = default;
};

namespace Aberturas {

// A new mapping screen owned by AOwner, never shown (CT-e 3.00 and NF-e
// 4.00; the older screen for the rest).
struct MapeamentoXMLAutomaticoV3 {
    static constexpr const char* Nome = "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo";
    using Fabrica = IMapeamentoXMLAutomatico*(rtl::TComponent* AOwner);
};
struct MapeamentoXMLAutomaticoV2 {
    static constexpr const char* Nome = "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo";
    using Fabrica = IMapeamentoXMLAutomatico*(rtl::TComponent* AOwner);
};

// The inbound-invoice workspace owned by AOwner, never shown: its show
// handler has run (it prepares the connection for inbound postings). The
// caller releases it.
struct TF_Nota_Entrada_Novo {
    static constexpr const char* Nome = "TF_Nota_Entrada_Novo";
    using Fabrica = vcl::TForm*(rtl::TComponent* AOwner);
};

// Whether the automatic inbound tax rules are active, and since when (null
// when they are not).
struct ImpostoEntradaAutomaticoAtivo {
    static constexpr const char* Nome = "ImpostoEntradaAutomaticoAtivo";
    using Fabrica = bool();
};
struct InicioImpostoEntradaAutomatico {
    static constexpr const char* Nome = "InicioImpostoEntradaAutomatico";
    using Fabrica = rtl::Variant();
};

// Writes the import's failure into the cargo-system CT-e's error column (the
// complementary CT-e's table for a complementary one); an empty text clears
// it. Both the cargo-system screen and the workspace's tab write it.
void GravaLogErroMultiCTe(bool Complementar, int ProtocoloIntegracao, const std::string& Mensagem);

// A mapping screen driven for one CT-e: released, and the automatic-import
// flag off again, however the posting ends.
class TelaAutomatica {
public:
    explicit TelaAutomatica(IMapeamentoXMLAutomatico* t) : t_(t) {}
    ~TelaAutomatica() {
        t_->DefineImportacaoAutomatica(false);
        t_->Form()->Free();
    }
    TelaAutomatica(const TelaAutomatica&) = delete;
    TelaAutomatica& operator=(const TelaAutomatica&) = delete;
    IMapeamentoXMLAutomatico* operator->() const { return t_; }

private:
    IMapeamentoXMLAutomatico* t_;
};

}  // namespace Aberturas
