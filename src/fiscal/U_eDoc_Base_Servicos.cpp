// The services both manager screens share around sending: the hand-over of
// sent loading lists to the trip-monitoring integration, the cattle order's
// payment-slip check, the company lookups of coupons and invoices, the
// answer log, the database steps of the undo and coupon flows, the
// reclassification notice and the manager server's numbering setting.
#include <memory>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

void TF_eDoc_Base::CriaConsultasServicos() {
    // The check before the send reads the notes about to go (in typing), the
    // capture after it the authorised ones: each routine gives its situation.
    Q_VendasCartao = ConsultaDaTela(
        "Q_VendasCartao",
        {"SELECT DISTINCT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO,",
         "       P.SEQUENCIAL_PEDIDO, E.TIPO_INTEGRACAO_API, N.VALOR_TOTAL",
         "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO P, KORVA_FIN.ESPECIE_COBRANCA E",
         " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
         "   AND N.SITUACAO = :SITUACAO",
         "   AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
         "   AND P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
         "   AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
         "   AND E.TIPO = 'CT'",
         "   AND E.TIPO_INTEGRACAO_API = '1'",
         " ORDER BY N.ID_NOTA_FISCAL"});
    Q_HistoricoTransacaoCartao = ConsultaDaTela(
        "Q_HistoricoTransacaoCartao",
        {"SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,",
         "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',",
         "              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS",
         "  FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H",
         " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "   AND H.OPERACAO = 'F'",
         " ORDER BY H.DATA DESC"});
    // A transhipment load is monitored as its master list, whose counts take
    // in its transhipment loads' notes: the trip goes only once, so a note of
    // theirs still pending holds it back.
    const std::string contagens = "       " + U_eDoc_Comum::SqlContagensMonitoramento("R") + ",";
    const std::string romaneios =
        "  " + U_eDoc_Comum::SqlRomaneiosMonitorados("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14") + ")";
    Q_RomaneioEnvioMonitoramentoViagem = ConsultaDaTela(
        "Q_RomaneioEnvioMonitoramentoViagem",
        {"SELECT NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,",
         "       R.SEQUENCIAL_ROMANEIO,",
         contagens.c_str(),
         "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO",
         "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PARAMETROS PV",
         " WHERE R.SEQUENCIAL_ROMANEIO IN (",
         romaneios.c_str(),
         "   AND PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
         "   AND NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1",
         "   AND PV.LAYOUT_INTEGRACAO IN ('T', 'A')",
         " ORDER BY R.SEQUENCIAL_ROMANEIO"});
    Q_ValidaMonitoramentoInegracao = ConsultaDaTela(
        "Q_ValidaMonitoramentoInegracao",
        {"SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO",
         "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
}

void TF_eDoc_Base::excluirControleICMSSTRetido(double SequencialNotaSaida) {
    // The undo flow's transaction commits or rolls this back.
    auto q = NovaConsulta(
        {"BEGIN ", " DELETE FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA;", "END;"});
    q->ParamByName("P_NOTA_SAIDA").SetAsFloat(SequencialNotaSaida);
    q->ExecSQL();
}

void TF_eDoc_Base::Registra_Log_Retorno(const std::string& form, const std::string& action, const std::string& obs) {
    auto texto = [](const std::string& s) { return "'" + U_KORVA::SubstituiTexto(s, "'", "''") + "'"; };
    const std::string bloco = "BEGIN\n  BEGIN\n    INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                              "    VALUES (USER, sysdate, " + texto(form) + ", " + texto(action) + ", " + texto(obs) +
                              ");\n    COMMIT;\n  EXCEPTION WHEN others THEN\n   null;\n  END;\nEND;";
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(bloco);
    // The quotes are doubled above; a colon in the text is not a parameter.
    q.ParamCheck = false;
    try {
        q.ExecSQL();
    } catch (const std::exception&) {
        // The answer log never stops the flow that writes it.
    }
}

std::string TF_eDoc_Base::TextoLogRetorno(const std::string& prefixo, const std::string& resposta) {
    // Counted in characters: a cut never splits one.
    size_t fim = 0;
    for (int n = 0; fim < resposta.size() && n < 1800; ++n) {
        ++fim;
        while (fim < resposta.size() && (static_cast<unsigned char>(resposta[fim]) & 0xC0) == 0x80) ++fim;
    }
    return prefixo + rtl::Trim(resposta.substr(0, fim));
}

void TF_eDoc_Base::enviarReclassificacaoWebhook(const std::string& AId_Reclassificacao, const std::string& AOperacao) {
    try {
        double romaneio = 0;
        if (!rtl::TryStrToFloat(rtl::Trim(AId_Reclassificacao), romaneio)) romaneio = 0;
        if (!romaneioPossuiItemLote(romaneio) ||
            !U_KORVA::IntegracaoRecursoHabilitado("QuivelorWebhooks", "Reclassificacao"))
            return;
        std::string resultado;
        {
            Webhooks_API_Reclassificacao::TReclassificacao reclassificacao(nullptr);
            resultado = reclassificacao.Post_Reclassificacao(AId_Reclassificacao, AOperacao, "FAT", "N");
        }
        if (resultado != "OK") throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

bool TF_eDoc_Base::PossuiApuracaoAbateFechada(int IdOrdemCompraGado) {
    auto q = NovaConsulta({"SELECT COUNT(*)",
                           "  FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L,",
                           "       KORVA_PCP.SIGSIF_APURACAO_ABATE S, KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL",
                           " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                           "   AND AL.ID_ACERTO = A.ID_ACERTO",
                           "   AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE",
                           "   AND TRUNC(S.DATA_ABATE) = TRUNC(L.DATA)",
                           "   AND S.FECHAMENTO_DATA IS NOT NULL AND S.SITUACAO <> 'A'",
                           "   AND SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE",
                           "   AND SL.ID_LOTE_ABATE = L.ID_LOTE_ABATE"});
    q->ParamByName("ID_ORDEM_COMPRA_GADO").SetAsInteger(IdOrdemCompraGado);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

void TF_eDoc_Base::MarcaNFCeNaoTransmitida(double IdCupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("BEGIN");
    q.SQL().Add("  UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = " + rtl::FloatToStr(IdCupom) + ";");
    q.SQL().Add("  COMMIT;");
    q.SQL().Add("END;");
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a situação da NFCe para Não Transmitido\r") + e.what());
    }
}

void TF_eDoc_Base::NumeracaoAutomaticaManager(const std::string& Documento, std::string& Valor) {
    Valor.clear();
    const char* caminho = Documento == "NFCE" ? "nfce" : Documento == "NFE" ? "nfe"
                          : Documento == "MDFE" ? "mdfe" : Documento == "CTE" ? "cte" : nullptr;
    if (!caminho) return;
    // The bare path goes to the manager server of the client's previous request.
    const std::string resposta = IdHTTP1->Get("/ManagerAPIWeb/" + std::string(caminho) + "/modo?GetConfig=1");
    rtl::TStringList linhas;
    linhas.SetText(resposta);
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string& l = linhas[i];
        const size_t igual = l.find('=');
        if (igual != std::string::npos && rtl::Trim(l.substr(0, igual)) == "NumeroAutomatico")
            Valor = rtl::Trim(l.substr(igual + 1));
    }
}

bool TF_eDoc_Base::romaneioPossuiItemLote(double sequencial_romaneio) {
    auto q = NovaConsulta({"SELECT COUNT(*)",
                           "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.CONTA_CORRENTE_PRODUTO CC,",
                           "       KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.PRODUTO PL,",
                           "       KORVA_MAT.MATERIAL M, KORVA_FIS.TIPO_ITEM_EFD T",
                           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                           "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                           "   AND CC.SEQUENCIAL_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA",
                           "   AND PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO",
                           "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
                           "   AND PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO",
                           // The material is the account's product's; the batch rows only need a product that exists.
                           "   AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL",
                           "   AND T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"});
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencial_romaneio);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

db::TDatabase& TF_eDoc_Base::ConexaoCupom() {
    if (FConexaoCupom && FConexaoCupom->Connected()) return *FConexaoCupom;
    // A name of its own per screen, so two screens never share it.
    if (!FConexaoCupom)
        FConexaoCupom = std::make_unique<db::TDatabase>("eDoc_Cupom_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    U_DataModule_Library::ConexaoAuxiliar(*FConexaoCupom);
    return *FConexaoCupom;
}


std::unique_ptr<db::TQuery> TF_eDoc_Base::NovaConsulta(std::initializer_list<const char*> linhas) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

void TF_eDoc_Base::GravaDocumento(std::initializer_list<const char*> linhas, const char* chave, double id,
                                  const std::function<std::string(const std::string&)>& erro,
                                  const std::function<void(db::TQuery&)>& parametros) {
    auto q = NovaConsulta(linhas);
    q->ParamByName(chave).SetAsFloat(id);
    if (parametros) parametros(*q);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(erro(e.what()));
    }
}

void TF_eDoc_Base::GravaNFe(std::initializer_list<const char*> linhas, double id, const char* mensagem,
                            const std::function<void(db::TQuery&)>& parametros) {
    GravaDocumento(
        linhas, "ID_NOTA", id, [&](const std::string& banco) { return std::string(mensagem) + "\r\n" + banco; },
        parametros);
}

// ---- trip monitoring, guides and company lookups ---------------------------------------------

bool TF_eDoc_Base::monitoramentoIntegracaoAtivo(double codigo_empresa, std::initializer_list<const char*> layouts) {
    db::TQuery& q = *Q_ValidaMonitoramentoInegracao;
    q.Close();
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() != 1) return false;
    const std::string layout = q.FieldByName("LAYOUT_INTEGRACAO").AsString();
    for (const char* l : layouts)
        if (layout == l) return true;
    return false;
}

void TF_eDoc_Base::integrarMonitoramentoViagens() {
    db::TQuery& q = *Q_RomaneioEnvioMonitoramentoViagem;
    q.Close();
    q.Open();
    if (q.IsEmpty()) return;
    exibirLog("Iniciando Integração", kCorPasso);
    for (q.First(); !q.Eof(); q.Next()) {
        // Only a load still pending: a status the monitoring routines wrote
        // (sent, cancelled) is passed over; "0" reads as pending too.
        const std::string status = rtl::Trim(q.FieldByName("STATUS_MONITORAMENTO").AsString());
        if (q.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 || (status != "P" && status != "0"))
            continue;
        const std::string romaneio = rtl::FloatToStr(q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        try {
            if (!U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens) continue;
            exibirLog(" ", kCorPasso);
            std::unique_ptr<U_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens> tela =
                U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens(this);
            if (!tela) continue;
            tela->vCodigoEmpresa = int(EmpresaAtiva());
            tela->vSequencialRomaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
            tela->FormShow();
            tela->btn_EnviaClick();
            if (tela->vViagemFaturada == 1) {
                exibirLog("Envio da Integração Concluída!", kCorSucesso);
                exibirLog(tela->memoRetorno(), kCorSucesso);
            } else {
                exibirLog("Erro: " + tela->memoRetorno(), kCorFalha);
            }
        } catch (const std::exception& e) {
            exibirLog("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + romaneio +
                          ". Erro: " + e.what(),
                      kCorFalha);
        }
    }
}

bool TF_eDoc_Base::possuiGuiaRecolhimentoOrdemCompra(double id_ordem_compra, double codigo_empresa) {
    auto p = NovaConsulta({"SELECT NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO",
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    p->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    p->Open();
    if (p->IsEmpty() || p->Fields(0).AsInteger() != 1) return false;
    auto g = NovaConsulta({"SELECT COUNT(NUMERO_GUIA) FROM KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS",
                           " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"});
    g->ParamByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(id_ordem_compra);
    g->Open();
    return g->Fields(0).AsInteger() > 0;
}

namespace {

double EmpresaDe(const std::string& base, const char* sql, const char* parametro, double id) {
    db::TQuery q;
    q.SetDatabaseName(base);
    q.SQL().Add(sql);
    q.ParamByName(parametro).SetAsFloat(id);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

}  // namespace

double TF_eDoc_Base::retornaEmpresaCupom(double id_cupom) {
    return EmpresaDe(ConexaoCupom().DatabaseName(), "SELECT CODIGO_EMPRESA FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM",
                     "CUPOM", id_cupom);
}

double TF_eDoc_Base::retornaEmpresaNotaFiscal(double id_nota_fiscal) {
    return EmpresaDe("Data_Base", "SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA",
                     "NOTA", id_nota_fiscal);
}

bool TF_eDoc_Base::guiaRecolhimentoDaNota(double id_nota_fiscal) {
    auto q = NovaConsulta({"SELECT A.ID_ORDEM_COMPRA_GADO, N.CODIGO_EMPRESA",
                           "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_ENTRADA E,",
                           "       KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO A",
                           " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                           "   AND N.ORIGEM = 'FE'",
                           "   AND E.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                           "   AND AN.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA",
                           "   AND A.ID_ACERTO = AN.ID_ACERTO"});
    q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    q->Open();
    if (q->IsEmpty() || q->Fields(0).IsNull()) return false;
    return possuiGuiaRecolhimentoOrdemCompra(q->Fields(0).AsFloat(), q->Fields(1).AsFloat());
}

// ---- one-value lookups of the cancellation, receipt and manifest flows -----------------------

bool TF_eDoc_Base::possuiTituloRecebidoCTe(double id_cte) {
    auto q = NovaConsulta({"SELECT COUNT(*) FROM KORVA_FIS.CTE_TITULO_RECEBER T",
                           " WHERE T.ID_CTE = :ID_CTE",
                           "   AND KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0"});
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

short TF_eDoc_Base::geraDocumentoSemValidadeFiscal(int id_nota_fiscal) {
    // The note's own category: a manual invoice has no order to ask.
    auto q = NovaConsulta({"SELECT NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0)",
                           "  FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.CATEGORIA_PEDIDO C",
                           " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                           "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO"});
    q->ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    q->Open();
    return q->IsEmpty() ? 0 : short(q->Fields(0).AsInteger());
}

bool TF_eDoc_Base::VerificaBO(int AID_NFe) {
    auto q = NovaConsulta({"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B",
                           " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND B.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"});
    q->ParamByName("ID_NOTA_FISCAL").SetAsInteger(AID_NFe);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

bool TF_eDoc_Base::consultarEmpresaModeloMDFe(double IdMDFe, double& CodigoEmpresa, std::string& Modelo) {
    auto q = NovaConsulta({"SELECT T.CODIGO_EMPRESA, NVL(T.MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                           "  FROM KORVA_FIS.MDFE T WHERE T.ID_MDFE = :ID_MDFE"});
    q->ParamByName("ID_MDFE").SetAsFloat(IdMDFe);
    q->Open();
    // A missing manifest leaves no company or model of an earlier lookup behind.
    if (q->IsEmpty()) {
        CodigoEmpresa = 0;
        Modelo.clear();
        return false;
    }
    CodigoEmpresa = q->FieldByName("CODIGO_EMPRESA").AsFloat();
    Modelo = q->FieldByName("MODELO").AsString();
    return true;
}
