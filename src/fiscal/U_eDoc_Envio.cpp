// The manager-server screen's NF-e service status and emission mode at the
// server, and the status button's dispatch by tab.
#include "fiscal/U_eDoc.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

void TF_eDoc::btnAtualizaStatusClick(rtl::TObject*) { atualizarStatusFacade(); }

void TF_eDoc::atualizarStatusFacade() {
    if (U_eDoc_Comum::PaisEmpresa5860()) return;
    try {
        // The MDF-e and NFS-e tabs' status queries come with their own flows.
        if (abaMDFeVisivel() || abaNFSeAtiva()) return;
        if (abaCTeVisivel())
            consultarStatusServicoCTe();
        else
            consultarStatusServico();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

bool TF_eDoc::pedirStatusServico(const std::string& tipo, std::string& resposta) {
    btnAtualizaStatus->SetEnabled(false);
    exibirLog("Consultando Status do Serviço...", kCorPasso);
    resposta = Get("/ManagerAPIWeb/" + tipo + "/status");
    if (verificarCertificadoVencido(resposta)) return false;
    // Hiding the certificate banner enables the buttons: this one waits for its timer.
    btnAtualizaStatus->SetEnabled(false);
    return true;
}

void TF_eDoc::consultarStatusServico() {
    if (U_eDoc_Comum::PaisEmpresa5860() || !btnAtualizaStatus->Enabled()) return;
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    if (forma.descricao == "FS-DA" || forma.descricao == "EPEC") return;
    try {
        std::string resposta;
        if (!pedirStatusServico("nfe", resposta)) return;
        carregarModosNFe();
        if (rtl::UpperCase(validarStatus(resposta)) != "EPEC") {
            validaException(resposta);
            TimerAtualizaStatus->SetEnabled(true);
        } else {
            TimerAtualizaStatus->SetEnabled(false);
        }
        RichProgresso->Lines.Clear();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc::alterarModoEmissao(const std::string& modo) {
    try {
        const std::string enviado = modo == "FS-DA"    ? std::string("FSDA")
                                    : modo == "SVC-AN" ? std::string("SVCAN")
                                    : modo == "SVC-RS" ? std::string("SVCRS")
                                                       : modo;
        RichProgresso->Lines.Clear();
        exibirLog("Solicitando alteração de modo ...", kCorPasso);
        const std::string resposta = Get("/ManagerAPIWeb/nfe/modo?Modo=" + enviado);
        exibirLog("recuperando retorno ...", kCorPasso);
        validaException(resposta);
        validarModo(resposta);
        const bool normal = rtl::UpperCase(modo) == "NORMAL";
        GroupBoxMotivoContingencia->SetVisible(!normal);
        vcl::MessageDlg(normal ? "Modo de Emissão alterado com sucesso para " + modo
                               : "Modo de Emissão alterado com sucesso para Contingência " + modo +
                                     "\rInforme o Motivo da Contingência.",
                        vcl::mtInformation, {vcl::mbOK});
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                            e.what(),
                        vcl::mtError, {vcl::mbOK});
        consultarStatusServico();
    }
}

// ---- one answer of the server ------------------------------------------------------------------

void TF_eDoc::consultarDocumento(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id) {
    // The MDF-e's consult by key comes with the MDF-e issuing through the server.
    if (abaMDFeVisivel()) throw rtl::Exception("Consulta de MDF-e pela chave não disponível nesta tela");
    if (abaCTeVisivel())
        consultarCTePorChave(chave, retorno, id);
    else
        consultarNFePorChave(chave, retorno, id);
}

void TF_eDoc::tratarRetornoDocumento(int id_documento, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                                     bool consultaPorChave, const std::string& formaEmissao,
                                     const std::string& resposta) {
    const std::string linha = rtl::UpperCase(resposta);
    auto tem = [&linha](const char* parte) { return rtl::Pos(parte, linha) > 0; };
    bool contingencia = false;
    if (formaEmissao == "FS-DA") contingencia = tem("REGISTRADA") && tem("999");
    else if (formaEmissao == "CONTINGENCIA") contingencia = tem("REGISTRADA");
    else if (formaEmissao == "DPEC") contingencia = tem("DPEC") && tem("124") && tem("RECEBIDO");
    else if (formaEmissao == "EPEC") contingencia = tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    U_KORVA::TRetornoManager r;
    r.id_documento = id_documento;
    try {
        U_KORVA::TRetornoManager lido;
        if (consultaPorChave)
            consultarDocumento(chave, lido, id_documento);
        else
            lerRetornoManager(resposta, lido, id_documento);
        r = lido;
        r.id_documento = id_documento;
        if (r.EPEC && rtl::Trim(r.codigoRetorno) == "468")
            r.descricaoRetorno += "\r\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize "
                                  "a Trasmissão da NFe Novamente.";
        if (contingencia) {
            const bool registrada = formaEmissao == "FS-DA" || formaEmissao == "CONTINGENCIA";
            r.codigoRetorno = registrada ? "999" : "124";
            r.situacao = "P";
            r.descricaoSituacao = "Processamento";
            r.descricaoRetorno = formaEmissao == "CONTINGENCIA" ? std::string("MDFe emitido em Contingência")
                                                                : "NFe emitida em Contingência " + formaEmissao;
            r.descricaoFormaEmissao = formaEmissao;
        }
        retorno = r;
    } catch (const std::exception& e) {
        retorno = r;
        throw rtl::Exception(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r\n") +
                             e.what());
    }
}
