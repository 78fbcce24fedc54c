// The manager-server screen's button facades: each picks the document kind
// by the tab showing (MDF-e, CT-e or trip, NFS-e, else NF-e) and runs that
// kind's voiding, export, e-mail, printing or preview; the received
// document the inbound-invoice screen opened goes first.
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "fiscal/U_Inutilizacao_CTe.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

bool PerguntaFacade(const char* texto) {
    return vcl::MessageDlg(texto, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes;
}

// The buttons back on however the facade ends.
struct ReabilitaFacade {
    TF_eDoc* f;
    ~ReabilitaFacade() { f->habilitaBotoes(true, false); }
};

}  // namespace

// ---- the buttons -----------------------------------------------------------------------------------

void TF_eDoc::btnInutilizaClick(rtl::TObject*) {
    RichProgresso->Lines.Clear();
    inutilizarFacade();
}

void TF_eDoc::btnImprimeClick(rtl::TObject*) { imprimeFacade(); }

void TF_eDoc::btnPreviewClick(rtl::TObject*) { previewFacade(); }

// ---- the facades -----------------------------------------------------------------------------------

void TF_eDoc::inutilizarFacade() {
    if (abaMDFeVisivel()) {
        vcl::MessageDlg("Falta Desenvolver!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    if (abaCTeVisivel()) {
        vcl::CreateForm<TF_Inutilizacao_CTe>(this, F_Inutilizacao_CTe);
        struct Libera {
            ~Libera() {
                if (F_Inutilizacao_CTe) F_Inutilizacao_CTe->Release();
            }
        } libera;
        F_Inutilizacao_CTe->ShowModal();
        return;
    }
    abrirInutilizacaoEdoc(abaNFSeAtiva());
}

void TF_eDoc::exportarXmlFacade() {
    if (modoDFeImportado()) {
        vTipo = "Exportar";
        acaoDocumentoRecebido();
        return;
    }
    ReabilitaFacade reabilita{this};
    try {
        // A refusal lands below too: its warning, then the abort's text.
        auto selecao = [this] {
            if (abaMDFeVisivel()) return selecionarMDFe();
            if (abaCTeVisivel()) return selecionarCTe();
            return selecionarNFe();
        };
        db::TQuery& escolhidos = *selecao();
        if (abaMDFeVisivel()) verificaSelecaoExportaXMLMDFe(escolhidos);
        else if (abaCTeVisivel()) verificaSelecaoExportaXMLCTe(escolhidos);
        else verificaSelecaoExportaXml(escolhidos);
        if (!PerguntaFacade("Deseja realmente Exportar o XML?")) return;
        habilitaBotoes(false, false);
        if (!siSelecionaPasta->Execute()) return;
        const std::string pasta = siSelecionaPasta->Directory;
        RichProgresso->Lines.Clear();
        gerenciaExportacao(*selecao(), pasta);
        exibirLog("", kCorSucesso);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, kCorSucesso);
    } catch (const std::exception& e) {
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::reenviarEmailFacade() {
    ReabilitaFacade reabilita{this};
    auto prepara = [this] {
        RichProgresso->Lines.Clear();
        habilitaBotoes(false, false);
    };
    if (abaMDFeVisivel()) {
        db::TQuery& selecao = *selecionarMDFe();
        verificaSelecaoReenviarEmailMDFe(selecao);
        if (!PerguntaFacade("Deseja reenviar o email da MDFe?")) return;
        prepara();
        gerenciaReenvioEmailsMDFe(selecao);
        return;
    }
    if (abaCTeVisivel()) {
        db::TQuery& selecao = *selecionarCTe();
        verificaSelecaoReenviarEmailCTe(selecao);
        if (!PerguntaFacade("Deseja reenviar o email da CTe?")) return;
        prepara();
        gerenciaReenvioEmailsCte(selecao);
        return;
    }
    if (abaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    db::TQuery& selecao = *selecionarNFe();
    verificaSelecaoReenviarEmail(selecao);
    if (PerguntaFacade("Deseja reenviar o email da nota Fiscal eletrônica?")) {
        prepara();
        gerenciaReenvioemails(selecao);
    }
    if (!Q_Parametros->Active()) LeParametrosEmpresa();
    const bool boletos = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1;
    if (boletos && PerguntaFacade("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) {
        prepara();
        gerarBoletosNotas(*selecionarNFe(), opReenviar);
    }
}

void TF_eDoc::imprimeFacade() {
    if (modoDFeImportado()) return acaoRecebido("Imprimir", [this] { acaoDocumentoRecebido(); });
    TImpressaoDocumentos impressao;
    impressao.abaCTe = abaCTeVisivel();
    const auto naImpressora = [this](const std::string& caminho) {
        return caminho + "&Impressora=" + U_KORVA::CodificaURL(impressoraSelecionada()) + "&ModoImpressao=Impressora" + "&quantidade=1" +
               "&Url=0";
    };
    impressao.imprimirMDFe = [=, this](db::TQuery& q) {
        validaException(Get(naImpressora("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString())));
    };
    // The DACTE always goes to the server's default printer.
    impressao.imprimirCTe = [this](db::TQuery& q) {
        validaException(Get("/ManagerAPIWeb/cte/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() +
                            "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));
    };
    impressao.antesNFe = [this] { ConfiguraImpressaoUnidadeTributada(); };
    impressao.pdfNFe = [this](db::TQuery& q, bool nfse, const std::string& arquivo) {
        BaixaPdfManager(nfse ? EnderecoImpressaoNFSe(q, true, "")
                             : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() +
                                   "&url=1&ModoImpressao=PDF",
                        arquivo);
    };
    impressao.imprimirNFe = [=, this](db::TQuery& q, bool nfse) {
        if (nfse) {
            validaException(Get(EnderecoImpressaoNFSe(q, false, impressoraSelecionada())));
            return;
        }
        validaException(Get(naImpressora("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString())));
    };
    imprimirDocumentos(impressao);
}

void TF_eDoc::previewFacade() {
    if (modoDFeImportado()) return acaoRecebido("Visualizar", [this] { acaoDocumentoRecebido(); });
    registrandoFalha([this] {
        if (abaMDFeVisivel()) previewMDFe();
        else if (abaCTeVisivel()) previewCTe();
        else if (abaNFSeAtiva()) previewNFSe();
        else previewNFe();
    });
}
