// The old import screen opened over a document's text for the session's
// company, the kind by the document's root.
#include <memory>
#include <string>

#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "net/IdHTTP.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"
#include "xmldom/XMLComponent.h"

namespace {

// The dialog's side as the host gives it: the session's company, its own
// HTTP client, the kind of the document.
class OrigemArquivo : public IOrigemImportacaoXML {
public:
    OrigemArquivo(double empresa, int tipo) : empresa_(empresa), tipo_(tipo) {}
    double codEmpresa() override { return empresa_; }
    int RGPTIPO() override { return tipo_; }
    std::string edt_ChaveAcesso() override { return chave_; }
    void LimpaChaveAcesso() override { chave_.clear(); }
    net::TIdHTTP* IdHTTP1() override { return &http_; }
    void SetCNPJDestinatario(const std::string& Cnpj) override { destinatario_ = Cnpj; }
    void SetChave(const std::string& c) { chave_ = c; }

private:
    double empresa_;
    int tipo_;
    std::string chave_, destinatario_;
    net::TIdHTTP http_{nullptr};
};

double EmpresaDaSessao() {
    foundation_detail::Consulta q;
    q.Linha("SELECT KORVA.PKG_KORVA.GET_EMPRESA EMPRESA FROM DUAL");
    q.Open();
    return q.FieldByName("EMPRESA").AsFloat();
}

}  // namespace

namespace U_Nota_Entrada_DE_PARA_Produtos {

void AbreDocumento(const std::string& Texto) {
    const int tipo = Texto.find("<cteProc") != std::string::npos ? 1 : 0;
    OrigemArquivo origem(EmpresaDaSessao(), tipo);
    auto* f = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>(vcl::Application, &origem);
    rtl::TAliveToken vivo = f->Alive();
    try {
        f->XMLDocument1->SetActive(false);
        f->XMLDocument1->XML.Clear();
        f->XMLDocument1->XML.Add(Texto);
        f->ExecutaWS();
        // The key the dialog would hold: the NF-e's own 44 digits.
        if (f->DocXML) origem.SetChave(rtl::Copy(f->DocXML->Get_NFe()->Get_InfNFe()->Get_Id(), 4, 44));
        f->ShowModal();
    } catch (...) {
        if (vivo) f->Release();
        throw;
    }
    if (vivo) f->Release();
}

}  // namespace U_Nota_Entrada_DE_PARA_Produtos
