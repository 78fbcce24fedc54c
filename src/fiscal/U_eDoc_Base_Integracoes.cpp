// The loads of the sent invoices handed to the trip-monitoring provider (a
// trip per loading list, cancelled again once none of its notes stands) and
// to the meat-traceability service. Both screens run these bodies.
#include <functional>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "integrations/delivery/U_IntegracaoRavex.h"
#include "integrations/traceability/U_SafeTrace_Envio.h"
#include "rtl/Exception.h"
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
    // A transhipment load goes under its master list, whose counts take in
    // its transhipment loads' notes: the trip goes only once, so a note of
    // theirs still pending holds it back, and one of theirs approved keeps it.
    const std::string contagens = "       " + U_eDoc_Comum::SqlContagensMonitoramento("R") + ",";
    const std::string cargas = "SELECT S.SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA S, KORVA.CLAUSULA_IN C "
                               "WHERE C.CHAVE = 1 AND S.ID_NOTA_FISCAL = C.NUMERO";
    const std::string romaneios = "       " + U_eDoc_Comum::SqlRomaneiosMonitorados(cargas) + ")";
    Q_RomaneioEnvioXMLMonitoramento = ConsultaDoForm(
        "Q_RomaneioEnvioXMLMonitoramento",
        {"SELECT NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO, R.SEQUENCIAL_ROMANEIO,",
         contagens.c_str(),
         "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI",
         "  FROM KORVA_VEN.ROMANEIO R",
         "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         " WHERE R.SEQUENCIAL_ROMANEIO IN (",
         romaneios.c_str(),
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

void TF_eDoc_Base::atualizarMonitoramentoCancelamento() {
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

void TF_eDoc_Base::integrarViagensAposEnvio(bool viagens) {
    if (viagens && utilizaSistemaMonitoramento) EnviaViagensMonitoramento();
    if (utilizaIntegracaoSafeTrace) EnviaRomaneiosSafeTrace();
}

// ---- Supplier Pay -----------------------------------------------------------------------------------

void TF_eDoc_Base::CriaConsultasSupplierPay() {
    // With filtrarAutorizada 1 only what the service bills: authorised
    // invoices, and FS-DA ones still processing when the analysis type sends them.
    Q_SupplierPayClientes = ConsultaDoForm(
        "Q_SupplierPayClientes",
        {"SELECT DISTINCT NF.ID_NOTA_FISCAL, NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO",
         "  FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C,",
         "       KORVA_FIN.TIPO_ANALISE_CREDITO T, KORVA.CLAUSULA_IN K",
         " WHERE K.CHAVE = 1 AND NF.ID_NOTA_FISCAL = K.NUMERO",
         "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2",
         "   AND T.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO",
         "   AND (:filtrarAutorizada = 0",
         "        OR (NF.SITUACAO = 'A' AND NVL(NF.FORMA_EMISSAO, 1) <> 5)",
         "        OR (NVL(NF.FORMA_EMISSAO, 1) = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0 AND NF.SITUACAO = 'A')",
         "        OR (NVL(NF.FORMA_EMISSAO, 1) = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 1 AND NF.SITUACAO IN ('P', 'A')))",
         " ORDER BY NF.ID_NOTA_FISCAL"});
    auto bloco = [this](const char* nome, const char* chamada) {
        return ConsultaDoForm(nome, {"BEGIN", chamada, "END;"});
    };
    Q_SupplierPayPreAutorizacao = bloco("Q_SupplierPayPreAutorizacao",
                                        "  korva_ven.pkg_supplier_pay.revalidarpreautorizacao(:p_id_nota_fiscal);");
    Q_SupplierPayFaturamento =
        bloco("Q_SupplierPayFaturamento", "  korva_ven.pkg_supplier_pay.enviarfaturamento(:p_id_nota_fiscal);");
    Q_SupplierPayBoletos = bloco("Q_SupplierPayBoletos", "  korva_ven.pkg_supplier_pay.solicitarboletos(:p_id_nota_fiscal);");
    Q_SupplierPayCancelamento =
        bloco("Q_SupplierPayCancelamento", "  korva_ven.pkg_supplier_pay.cancelarfaturamento(:p_id_nota_fiscal);");
    Q_SupplierNotaCancelamento = ConsultaDoForm(
        "Q_SupplierNotaCancelamento",
        {"SELECT NF.ID_NOTA_FISCAL",
         "  FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2",
         "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL AND NF.DATA_CANCELAMENTO IS NOT NULL",
         "   AND P.SUPPLIER_PAY_DATA_CANCELADA IS NULL"});
}

namespace {

// The package's step for each invoice of the selection; `falha` handles an error's user text.
void PassoSupplierPay(TF_eDoc_Base& tela, db::TQuery& clientes, int filtrarAutorizada, db::TQuery& passo,
                      const std::string& inicio, const std::string& fim,
                      const std::function<void(double id, const std::string& texto)>& falha) {
    clientes.Close();
    clientes.ParamByName("filtrarAutorizada").SetAsInteger(filtrarAutorizada);
    clientes.Open();
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        const double id = clientes.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            tela.exibirLog(inicio + clientes.FieldByName("DOCUMENTO").AsString(), kCorPasso);
            passo.ParamByName("p_id_nota_fiscal").SetAsFloat(id);
            passo.ExecSQL();
            if (filtrarAutorizada == 0) tela.exibirLog("", kCorPasso);
            tela.exibirLog(fim, kCorSucesso);
        } catch (const std::exception& e) {
            falha(id, U_KORVA::MensagemErroPkg(e.what()));
        }
    }
}

}  // namespace

void TF_eDoc_Base::SupplierPayPreAutorizacao() {
    PassoSupplierPay(*this, *Q_SupplierPayClientes, 0, *Q_SupplierPayPreAutorizacao,
                     "Supplier Pay - Validando Pré-Autorizações...", "Supplier Pay - Pré-Autorizações - Ok",
                     [](double, const std::string& texto) { throw rtl::Exception(texto); });
}

void TF_eDoc_Base::SupplierPayFaturamento() {
    PassoSupplierPay(*this, *Q_SupplierPayClientes, 1, *Q_SupplierPayFaturamento,
                     "Supplier Pay - Enviando Faturamento ...", "Supplier Pay - Faturamento OK",
                     [this](double id, const std::string& texto) {
                         setarNFeEmProcessamento(id);
                         exibirLog(texto, kCorFalha);
                     });
}

void TF_eDoc_Base::SupplierPayBoletos() {
    PassoSupplierPay(*this, *Q_SupplierPayClientes, 1, *Q_SupplierPayBoletos, "Supplier Pay - Solicitando Boletos ...",
                     "Supplier Pay - Boletos Ok", [this](double, const std::string& texto) { exibirLog(texto, kCorFalha); });
}

void TF_eDoc_Base::SupplierPayCancelamento(double IdNotaFiscal) {
    db::TQuery& q = *Q_SupplierNotaCancelamento;
    q.Close();
    q.ParamByName("id_nota_fiscal").SetAsFloat(IdNotaFiscal);
    q.Open();
    if (q.IsEmpty()) return;
    exibirLog("Supplier Pay - Solicitando Cancelamento ...", kCorPasso);
    db::TDatabase* base = q.Database();
    const bool propria = base && !base->InTransaction();
    try {
        if (propria) base->StartTransaction();
        Q_SupplierPayCancelamento->ParamByName("p_id_nota_fiscal").SetAsFloat(IdNotaFiscal);
        Q_SupplierPayCancelamento->ExecSQL();
        if (propria) base->Commit();
        q.Close();
        exibirLog("Supplier Pay - Cancelamento Ok", kCorSucesso);
    } catch (const std::exception& e) {
        // The transaction opened here is ended here, so the screen's next write is not held in it.
        if (propria && base->InTransaction()) base->Rollback();
        setarNFeEmProcessamento(IdNotaFiscal);
        throw rtl::Exception(U_KORVA::MensagemErroPkg(e.what()));
    }
}
