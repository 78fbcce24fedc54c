// What both manager screens check before sending, resolving or cancelling a
// selection, and the writer that records an NF-e as cancelled.
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Comum.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace {

using U_eDoc_Comum::Recusa;

void RecusaScan(bool scan, int codigoModo, const char* documento) {
    if (scan && codigoModo != 3)
        Recusa(std::string("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe ") + documento +
               " selecionada transmitida em Contigência SCAN ");
}

}  // namespace

bool TF_eDoc_Base::verificaSelecaoEnvioNFe(const std::string& operacao, int codigoModo, const std::string& motivo) {
    bool resultado = true;
    auto aviso = [&resultado](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        resultado = false;
    };
    if (!Q_NFeSelecionada->Active() || Q_NFeSelecionada->IsEmpty()) aviso("Atenção! Selecione uma nota para prosseguir! ");
    // The batch limit comes before everything else.
    if (operacao == "E" && Q_NFeSelecionada->Active() && Q_NFeSelecionada->RecordCount() > 50) {
        aviso("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        return false;
    }
    auto q = NovaConsulta({"SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL",
                           " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                           "   AND NVL(SITUACAO, ' ') <> :SITUACAO"});
    q->ParamByName("SITUACAO").SetAsString(operacao == "E" ? "D" : "P");
    q->Open();
    if (!q->IsEmpty()) {
        aviso(operacao == "E" ? "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
                                "tenha NFe em Processamento."
                              : "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar "
                                "caso tenha NFe em Digitação.");
        // The list may be older than the refusal (another clerk sent or
        // resolved the NF-e meanwhile): show the rows as they now stand.
        remarcarSelecao(*Q_NFeSelecionada);
        return false;
    }
    if (operacao == "E") {
        if (codigoModo != 1 && rtl::Trim(motivo).empty()) {
            aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
            return false;
        }
    }
    return resultado;
}

void TF_eDoc_Base::verificaSelecaoCancelamentoNotas(db::TQuery& q, int codigoModo,
                                                    const std::function<void(db::TQuery&)>& porLinha) {
    int contador = 0;
    bool scan = false;
    std::string lista;
    for (q.First(); !q.Eof(); q.Next()) {
        if (VerificaBO(q.FieldByName("ID_NOTA_FISCAL").AsInteger())) {
            vcl::MessageDlg("Nota fiscal [" + rtl::FormatFloat("00000000", q.FieldByName("NUMERO_DOCUMENTO").AsFloat()) +
                                "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                            vcl::mtInformation, {vcl::mbOK});
            continue;
        }
        if (q.FieldByName("SITUACAO").AsString() != "A")
            lista += (lista.empty() ? "" : ",") + q.FieldByName("NUMERO_DOCUMENTO").AsString();
        if (q.FieldByName("FORMA_EMISSAO").AsInteger() == 3) scan = true;
        if (porLinha) porLinha(q);
        ++contador;
    }
    q.First();
    if (!lista.empty())
        Recusa("Não é permitido o cancelamento da(s) nota(s) " + lista +
               " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ");
    if (contador == 0) Recusa("Atenção! Selecione uma nota para prosseguir! ");
    RecusaScan(scan, codigoModo, "NFe");
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        Recusa("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso "
               "seja necessário reabra a apuração.!");
    if (V_ExistGuiaRecolhimento)
        Recusa("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
               "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir "
               "com o cancelamento.");
}

void TF_eDoc_Base::verificaSelecaoCancelamentoCTes(db::TQuery& q, int codigoModo) {
    int contador = 0;
    bool scan = false;
    std::string lista;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("SITUACAO").AsString() != "A")
            lista += (lista.empty() ? "" : ",") + q.FieldByName("NUMERO_DOCUMENTO").AsString();
        if (q.FieldByName("FORMA_EMISSAO").AsInteger() == 3) scan = true;
        ++contador;
    }
    q.First();
    if (!lista.empty())
        Recusa("Não é permitido o cancelamento da(s) CTe(s) " + lista +
               " pois somente é permitido o cancelamento de CTe Autorizadas! ");
    if (contador == 0) Recusa("Atenção! Selecione uma CTe para prosseguir! ");
    RecusaScan(scan, codigoModo, "CTe");
}

bool TF_eDoc_Base::nfeCancelavel(const std::string& situacao, double id_nota_fiscal) {
    if (situacao != "A") {
        vcl::MessageDlg("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!",
                        vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    if (possuiMDFeAtivo(id_nota_fiscal, 0)) {
        vcl::MessageDlg("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                        "situação \"" + Q_MDFeDocumentos->FieldByName("DESCRICAO_SITUACAO").AsString() + "\"!",
                        vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    return true;
}

void TF_eDoc_Base::cancelarNotasSelecionadas(db::TQuery& notas, TF_eDocNFeCancelamento* dialogo,
                                             const std::function<void(db::TQuery&)>& cancelar) {
    {
        // A note refused, not confirmed by the tax service, failed or never
        // reached is still billed: its boxes must not stay on the order that
        // was to bill them again.
        const rtl::TFinally devolve([dialogo] {
            if (dialogo) dialogo->desfazerTransferenciasNaoCanceladas();
        });
        for (notas.First(); !notas.Eof(); notas.Next()) {
            // The check has told the user this one cannot be cancelled; the
            // rest of the selection still is.
            if (VerificaBO(int(notas.FieldByName("ID_NOTA_FISCAL").AsFloat()))) continue;
            cancelar(notas);
        }
    }
    remarcarSelecao(notas);
}

bool TF_eDoc_Base::cteCancelavel(const std::string& situacao, double id_cte) {
    auto aviso = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        return false;
    };
    if (situacao != "A") return aviso("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    if (possuiMDFeAtivo(0, id_cte))
        return aviso("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" +
                     Q_MDFeDocumentos->FieldByName("DESCRICAO_SITUACAO").AsString() + "\"!");
    if (possuiTituloRecebidoCTe(id_cte))
        return aviso("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
                     "baixa do Titulo se quiser continuar o Cancelamento!");
    return true;
}

void TF_eDoc_Base::falhaCancelamentoNFe(db::TDatabase& banco, const std::string& mensagem) {
    if (!Q_ParametrosVendas->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, EmpresaAtiva());
    if (UtilizaNFe())
        vcl::MessageDlg("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso\" !",
                        vcl::mtError, {vcl::mbOK});
    else
        vcl::MessageDlg("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r" + mensagem,
                        vcl::mtError, {vcl::mbOK});
    if (banco.InTransaction()) banco.Rollback();
    throw rtl::Exception(mensagem);
}

void TF_eDoc_Base::falhaCancelamentoCTe(db::TDatabase& banco) {
    vcl::MessageDlg("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no "
                    "campo \"Progresso\" !",
                    vcl::mtError, {vcl::mbOK});
    if (banco.InTransaction()) banco.Rollback();
}

void TF_eDoc_Base::cancelarNotaImpressaCom(db::TQuery& cancelamento, double id_nota_fiscal, bool confirmado,
                                           std::string* mensagem,
                                           const std::function<void(int, rtl::TDateTime)>& cancelarBanco) {
    cancelamento.Close();
    cancelamento.ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    cancelamento.Open();
    if (cancelamento.FieldByName("SITUACAO").AsString() != "A") {
        vcl::MessageDlg("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!",
                        vcl::mtWarning, {vcl::mbOK});
        return;
    }
    if (mensagem) mensagem->clear();
    if (!confirmado) return;
    db::TDatabase& banco = *cancelamento.Database();
    try {
        if (!banco.InTransaction()) banco.StartTransaction();
        // The database package cancels the invoice and what hangs on it.
        cancelarBanco(int(id_nota_fiscal), cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        banco.Commit();
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        if (!U_eDoc_Comum::PaisEmpresa5860())
            vcl::MessageDlg("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no "
                            "campo \"\"Progresso\"\" !",
                            vcl::mtError, {vcl::mbOK});
        if (banco.InTransaction()) banco.Rollback();
        throw rtl::Exception(texto);
    }
}

void TF_eDoc_Base::gravarNFeCancelada(const std::string& xml, const std::string& protocolo, const std::string& data,
                                      double id_nota_fiscal) {
    auto q = NovaConsulta({"BEGIN", "  korva.pkg_rpl.enable_replication_mode;", "  UPDATE KORVA_NFE.NOTA_FISCAL",
                           "     SET XML_CANCELAMENTO = :XML_CANCELAMENTO,",
                           "         NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO_CANCELAMENTO,", "         SITUACAO = 'C',",
                           "         DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
                           "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;", "  korva.pkg_rpl.disable_replication_mode;",
                           "  COMMIT;", "EXCEPTION WHEN OTHERS THEN", "  korva.pkg_rpl.disable_replication_mode;",
                           "  RAISE;", "END;"});
    q->ParamByName("XML_CANCELAMENTO").SetAsMemo(xml);
    q->ParamByName("PROTOCOLO_CANCELAMENTO").SetAsString(protocolo);
    q->ParamByName("DATA_CANCELAMENTO").SetAsString(data);
    q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    q->ExecSQL();
}
