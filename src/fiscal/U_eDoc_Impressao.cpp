// The manager-server screen's printing and previews: the printer chosen
// for the server's prints, the NF-e, NFS-e, CT-e and MDF-e previews fetched as PDF
// from the server, and the actions on the received document the
// inbound-invoice screen opened.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

std::string TF_eDoc::impressoraSelecionada() {
    // The first entry stands for the server's default printer.
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return {};
    return ComboBoxImpressoras->Items[ComboBoxImpressoras->ItemIndex()];
}

// ---- previews ----------------------------------------------------------------------------------------

void TF_eDoc::previewNFe() {
    previewNFeCom([this] { ConfiguraImpressaoUnidadeTributada(); },
                  [this](db::TQuery& q, bool nfse, const std::string& arquivo) {
                      BaixaPdfManager(nfse ? EnderecoImpressaoNFSe(q, true, "")
                                           : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" +
                                                 q.FieldByName("CHAVE_ACESSO").AsString() + "&url=1&ModoImpressao=PDF",
                                      arquivo);
                  });
}

void TF_eDoc::previewNFSe() {
    previewNFSeCom(
        [this](db::TQuery& q, const std::string& arquivo) { BaixaPdfManager(EnderecoImpressaoNFSe(q, true, ""), arquivo); },
        [this] { ConfiguraImpressaoUnidadeTributada(); });
}

void TF_eDoc::previewCTe() {
    previewCTeCom([this](db::TQuery& q, const std::string& arquivo) {
        BaixaPdfManager("/ManagerAPIWeb/cte/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() + "&url=1",
                        arquivo);
    });
}

void TF_eDoc::gerarPdfMDFe(db::TQuery& q, const std::string& arquivo) {
    BaixaPdfManager("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() + "&Url=1",
                    arquivo);
}

// ---- the received document ----------------------------------------------------------------------------

bool TF_eDoc::baixarRecebido(const std::string& caminho, const std::string& arquivo) {
    const std::string resposta = rtl::Trim(Get(caminho));
    if (rtl::ContainsText(resposta, "EXCEPTION")) {
        exibirLog(resposta, kCorFalha);
        return false;
    }
    U_KORVA::BaixaArquivoURL(resposta, arquivo);
    return true;
}

void TF_eDoc::acaoDocumentoRecebido() {
    RichProgresso->Lines.Clear();
    if (vTipo == "Exportar") return exportarDFeRecebido();
    db::TQuery& d = *Q_NotasDestinadas;
    const std::string especie = rtl::UpperCase(d.FieldByName("ESPECIE").AsString());
    const bool cte = especie == "CTE";
    if (!cte && especie != "NFE") return;
    const std::string chave = d.FieldByName("CHAVE_ACESSO_NFE").AsString();
    exibirLog("Buscando documento eletrônico...", kCorPasso);
    exibirLog((cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") +
                  d.FieldByName("NOTA_ENTRADA").AsString() + " ...",
              kCorPasso);
    // The key came in the supplier's XML and names the request and the PDF.
    exigirChaveDeAcesso(chave, vTipo + (cte ? " CTe" : " NFe"));
    if (vTipo == "Imprimir") {
        const std::string resposta =
            Get(cte ? "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"
                    : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Impressora=" +
                          U_KORVA::CodificaURL(impressoraSelecionada()) + "&ModoImpressao=Impressora" + "&quantidade=1" +
                          "&Url=0");
        if (rtl::ContainsText(resposta, "EXCEPTION")) {
            exibirLog(resposta, kCorFalha);
            return;
        }
        vcl::MessageDlg("Documento impresso na impressora padrão!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
    if (!baixarRecebido(cte ? "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave + "&url=1"
                            : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF",
                        arquivo))
        return;
    exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorSucesso);
    rtl::TStringList pdfs;
    pdfs.Add(arquivo);
    U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado(cte ? "Dactes" : "Danfe")));
}
