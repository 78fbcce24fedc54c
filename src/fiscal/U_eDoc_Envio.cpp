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
