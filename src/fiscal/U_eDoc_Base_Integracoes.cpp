// The loads of the sent invoices handed to the trip-monitoring provider (a
// trip per loading list, cancelled again once none of its notes stands) and
// to the meat-traceability service. Both screens run these bodies.
#include <functional>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "integrations/delivery/U_IntegracaoRavex.h"
#include "integrations/traceability/U_SafeTrace_Envio.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

std::string Romaneio(db::TQuery& q) { return rtl::FloatToStr(q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()); }

// One load's call to the provider: its lines, the answer code below 1 red
// with the message, else `sucesso` (the send's line alone, the
// cancellation's with the message) and the message in green; a failure red.
void ChamaProvedor(TF_eDoc_Base& tela, db::TQuery& q, const std::string& inicio, const std::string& sucesso,
                   bool sucessoComMensagem, const std::function<int(std::string& mensagem)>& chamada) {
    try {
        tela.exibirLog("", kCorPasso);
        tela.exibirLog(inicio, kCorPasso);
        std::string mensagem;
        if (chamada(mensagem) < 1) {
            tela.exibirLog("Erro: " + mensagem, kCorFalha);
            return;
        }
        tela.exibirLog(sucessoComMensagem ? sucesso + mensagem : sucesso, kCorSucesso);
        tela.exibirLog(mensagem, kCorSucesso);
    } catch (const std::exception& e) {
        tela.exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + Romaneio(q) + ". Erro: " + e.what(),
                       kCorFalha);
    }
}

}  // namespace

void TF_eDoc_Base::CriaConsultasIntegracoes() {
    // A transhipment load goes under its master list; the counts take the
    // list's own notes and those of its transhipment loads.
    Q_RomaneioEnvioXMLMonitoramento = ConsultaDoForm(
        "Q_RomaneioEnvioXMLMonitoramento",
        {"SELECT NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO, R.SEQUENCIAL_ROMANEIO,",
         "       (SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO RT WHERE RT.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO",
         "           AND NVL(RT.TRANSBORDO_CARGA, 0) = 1) POSSUI_ROMANEIO_TRANSBORDO,",
         "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO RN",
         "         WHERE N.SEQUENCIAL_ROMANEIO = RN.SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, 'G') = 'G'",
         "           AND (RN.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR (NVL(RN.TRANSBORDO_CARGA, 0) = 1",
         "                AND RN.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO))) POSSUI_NOTA_PENDENTES,",
         "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO RN",
         "         WHERE N.SEQUENCIAL_ROMANEIO = RN.SEQUENCIAL_ROMANEIO AND N.SITUACAO = 'I'",
         "           AND (RN.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR (NVL(RN.TRANSBORDO_CARGA, 0) = 1",
         "                AND RN.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO))) POSSUI_NOTA_APROVADAS,",
         "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI",
         "  FROM KORVA_VEN.ROMANEIO R",
         "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         " WHERE R.SEQUENCIAL_ROMANEIO IN (",
         "       SELECT DECODE(NVL(RR.TRANSBORDO_CARGA, 0), 1, RR.SEQUENCIAL_ROMANEIO_MESTRE, RR.SEQUENCIAL_ROMANEIO)",
         "         FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ROMANEIO RR, KORVA.CLAUSULA_IN C",
         "        WHERE C.CHAVE = 1 AND S.ID_NOTA_FISCAL = C.NUMERO AND RR.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO)",
         " ORDER BY R.SEQUENCIAL_ROMANEIO"});
    Q_RomaneioXMLSafeTrace = ConsultaDoForm(
        "Q_RomaneioXMLSafeTrace",
        {"SELECT DISTINCT S.SEQUENCIAL_ROMANEIO",
         "  FROM KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL NF, KORVA_FIN.CLIENTE CL, KORVA.CLAUSULA_IN C",
         " WHERE C.CHAVE = 1 AND S.ID_NOTA_FISCAL = C.NUMERO AND S.SITUACAO = 'I'",
         "   AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND CL.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
         "   AND NVL(CL.ATIVO_SAFE_TRACE, 0) = 1 AND S.SEQUENCIAL_ROMANEIO IS NOT NULL",
         " ORDER BY S.SEQUENCIAL_ROMANEIO"});
}

void TF_eDoc_Base::BtnMonitoramentoClick(rtl::TObject* Sender) {
    auto* botao = dynamic_cast<vcl::TcxButton*>(Sender);
    if (botao && !botao->Enabled()) return;
    if (vcl::MessageDlg("Confirma o envio do XML Viagem para Monitoramento?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    EnviaViagensMonitoramento();
}

void TF_eDoc_Base::EnviaViagensMonitoramento() {
    db::TQuery& q = *Q_RomaneioEnvioXMLMonitoramento;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 ||
            q.FieldByName("STATUS_MONITORAMENTO").AsString() != "P")
            continue;
        ChamaProvedor(*this, q, "Iniciando o envio do XML da Viagem... Romaneio: " + Romaneio(q), "Envio do XML Concluído!", false,
                      [&](std::string& mensagem) {
                          std::string envio, retorno;
                          int codigo = 0;
                          EnviaViagemRavex(envio, retorno, codigo, mensagem, true,
                                           q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), EmpresaAtiva());
                          return codigo;
                      });
    }
}

void TF_eDoc_Base::CancelaViagensMonitoramento() {
    db::TQuery& q = *Q_RomaneioEnvioXMLMonitoramento;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string status = q.FieldByName("STATUS_MONITORAMENTO").AsString();
        if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 || (status != "A" && status != "M") ||
            q.FieldByName("POSSUI_NOTA_APROVADAS").AsInteger() > 0)
            continue;
        ChamaProvedor(*this, q, "Iniciando o cancelamento da Integração da Viagem...", "Integração Viagem Cancelada! ", true,
                      [&](std::string& mensagem) {
                          std::string retorno;
                          int codigo = 0;
                          CancelaViagemRavex(int(q.FieldByName("PROTOCOLO_ENVIO_MONI").AsInteger()), Romaneio(q), "",
                                             mensagem, true, codigo, retorno, EmpresaAtiva());
                          return codigo;
                      });
    }
}

void TF_eDoc_Base::EnviaRomaneiosSafeTrace() {
    db::TQuery& q = *Q_RomaneioXMLSafeTrace;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const double romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        try {
            exibirLog("", kCorPasso);
            exibirLog("Iniciando o envio do XML da Safe Trace... Romaneio: " + rtl::FloatToStr(romaneio), kCorPasso);
            std::string xml;
            U_SafeTrace::EnviaRomaneioSafeTrace(xml, true, romaneio, EmpresaAtiva());
            exibirLog("Envio do XML Concluído!", kCorSucesso);
        } catch (const std::exception&) {
            // The traceability routine records its own failures.
        }
    }
}

void TF_eDoc_Base::integrarViagensAposEnvio() {
    if (!TabSheetRomaneio->TabVisible()) return;
    if (utilizaSistemaMonitoramento) EnviaViagensMonitoramento();
    if (utilizaIntegracaoSafeTrace) EnviaRomaneiosSafeTrace();
}
