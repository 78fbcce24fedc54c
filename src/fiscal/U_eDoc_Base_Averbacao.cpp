// The cargo-insurance endorsement of CT-e at the insurer, the same on both
// manager screens: the buttons, the run over a selection and the pending
// cancellations, and the bookkeeping of each outcome.
#include <vector>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"

using U_AverbacaoSeguro::TXMLAverbacao;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

// Builds the queries and the buttons that send each CT-e to the insurer, then stores the reply on
// its insurance, trip-order and manifest rows. A click or a finished cancellation leads to
// averbarCTesSelecionados, which has averbarCTes send the rows one by one and
// registrarAverbacaoCTe write each outcome. The runs share Q_CTeSelecionado and in-clause list 1,
// so filling them for the pending CT-e displaces the user's selection until it is rebuilt. The
// queries created here must exist before a run starts.
void TF_eDoc_Base::CriaComponentesAverbacao() {
    auto consulta = [this](const char* nome, std::initializer_list<const char*> linhas) {
        db::TQuery* q = vcl::Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        for (const char* l : linhas) q->SQL().Add(l);
        return q;
    };
    // Cancelled CT-e whose endorsement cancellation was refused, by their
    // first endorsed insurance row whose insurer lets it be sent again; the
    // day window is that insurer's.
    Q_CtePendenteAverbacaoSeguro = consulta(
        "Q_CtePendenteAverbacaoSeguro",
        {"SELECT C.ID_CTE",
         "  FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_SEGURO S, KORVA_FIS.SEGURADORA G",
         " WHERE C.SITUACAO = 'C'",
         "   AND S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO)",
         "                            FROM KORVA_FIS.CTE_SEGURO S2, KORVA_FIS.SEGURADORA G2",
         "                           WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4",
         "                             AND S2.SITUACAO_AVERBACAO = 'P' AND S2.XML_RETORNO_AVERBACAO IS NOT NULL",
         "                             AND G2.ID_SEGURADORA = S2.ID_SEGURADORA",
         "                             AND G2.BO_ENVIAR_AVERBACAO_PENDENTE = 1)",
         "   AND G.ID_SEGURADORA = S.ID_SEGURADORA",
         "   AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= G.NUMERO_DIA_ENVIO",
         " ORDER BY C.ID_CTE"});
    // MIN gives one row even when nothing matches, so the SELECT INTO yields null instead of
    // raising NO_DATA_FOUND. The NOT EXISTS keeps a number from being added twice to one manifest
    // insurance: with rows 10 and 11, a first call fills 10, a repeat fills 11 and a third inserts
    // nothing.
    Q_insereAverbacao = consulta(
        "Q_insereAverbacao",
        {"DECLARE", "  V_ID_MDFE_SEGURO NUMBER;", "BEGIN",
         "  SELECT MIN(MS.ID_MDFE_SEGURO) INTO V_ID_MDFE_SEGURO",
         "    FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE_SEGURO MS",
         "   WHERE D.ID_CTE = :ID_CTE AND MS.ID_MDFE = D.ID_MDFE",
         "     AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A",
         "                      WHERE A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :PROTOCOLO);",
         "  IF V_ID_MDFE_SEGURO IS NOT NULL THEN",
         "    INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)",
         "    VALUES (KORVA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, V_ID_MDFE_SEGURO, :PROTOCOLO);",
         "  END IF;", "  COMMIT;", "END;"});
    // Deletes at most one row, the lowest id carrying this protocol on a manifest of the CT-e. No
    // match leaves V_ID null and nothing is deleted.
    Q_ExcluiAverbacao = consulta(
        "Q_ExcluiAverbacao",
        {"DECLARE", "  V_ID NUMBER;", "BEGIN",
         "  SELECT MIN(A.ID_MDFE_SEGURO_AVERBACAO) INTO V_ID",
         "    FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE_SEGURO MS, KORVA_FIS.MDFE_SEGURO_AVERBACAO A",
         "   WHERE D.ID_CTE = :ID_CTE AND MS.ID_MDFE = D.ID_MDFE AND A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO",
         "     AND A.NUMERO_AVERBACAO = :PROTOCOLO;",
         "  IF V_ID IS NOT NULL THEN",
         "    DELETE FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = V_ID;",
         "  END IF;", "  COMMIT;", "END;"});

    auto botao = [this](vcl::TWinControl* aba, const char* barra, const char* nome) {
        auto* painel = vcl::Make<vcl::TPanel>(this, aba, barra).Align(vcl::alTop).Height(30).Get();
        auto* b = vcl::Make<vcl::TcxButton>(this, painel, nome).Caption("Averbar Seguro").Bounds(4, 2, 110, 25).Get();
        b->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnAverbarSeguroClick);
        return b;
    };
    btnAverbarSeguroManual = botao(TabSheetCTe, "pnlCTeAverbacao", "btnAverbarSeguroManual");
    btnAverbarSeguro = botao(TabSheetViagem, "pnlViagemAverbacao", "btnAverbarSeguro");
}

void TF_eDoc_Base::btnAverbarSeguroClick(rtl::TObject*) {
    // Checked before the log is cleared, so a blocked click leaves the previous run's messages on
    // screen.
    if (FSemControle) {
        vcl::MessageDlg(
            "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.",
            vcl::mtWarning, {vcl::mbOK});
        return;
    }
    try {
        RichProgresso->Lines.Clear();
        exibirLog("Iniciando processo de Averbação Seguro CTe...", kCorPasso);
        // Origin 0 marks a run started by a button; cancelarCTesEAverbar passes 1. The value is
        // only handed on to antesDaAverbacao.
        averbarCTesSelecionados(*selecionarCTe(), 0);
    } catch (const std::exception&) {
        // The run has logged it.
    }
}

void TF_eDoc_Base::averbarCTesSelecionados(db::TQuery& CTes, int origem) {
    // The selection's CT-e, kept to tick them again: the pending ones reuse
    // the selection's query.
    std::vector<double> selecionados;
    // An inactive query counts as an empty selection. The ids are copied before anything is sent
    // because CTes may be Q_CTeSelecionado itself, whose rows are replaced later.
    if (CTes.Active())
        for (CTes.First(); !CTes.Eof(); CTes.Next()) selecionados.push_back(CTes.FieldByName("ID_CTE").AsFloat());
    auto remarca = [&] {
        U_KORVA::LimpaClausulaIn(1);
        for (double id : selecionados) U_KORVA::InsereClausulaIn(1, id);
        Q_CTeSelecionado->Close();
        // A query without SQL text cannot be opened, so it stays closed when no selection has ever
        // set its text.
        if (Q_CTeSelecionado->SQL().Count() > 0) Q_CTeSelecionado->Open();
        remarcarSelecaoCTe(*Q_CTeSelecionado);
    };
    try {
        if (CTes.Active()) {
            // Runs before the first send: an exception here skips both the selection and the
            // pending ones.
            antesDaAverbacao(CTes, origem);
            averbarCTes(CTes);
        }
        // Outside the test above, so pending cancellations are retried even with nothing selected.
        // A cancellation refused a moment ago in the same run can be sent again here if it meets
        // the pending query's conditions.
        averbarCTes(*selecionarCTeAverbacaoPendente());
        remarca();
    } catch (const std::exception& e) {
        remarca();
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Base::cancelarCTesEAverbar(const std::function<void()>& cancelar) {
    // The selection read again: its CT-e are now cancelled.
    auto averba = [this] {
        // Opening an already active query would keep the old rows. averbarCTes chooses the
        // operation from SITUACAO, so it needs the values as they stand after the cancellation.
        Q_CTeSelecionado->Close();
        Q_CTeSelecionado->Open();
        averbarCTesSelecionados(*Q_CTeSelecionado, 1);
    };
    try {
        cancelar();
    } catch (...) {
        // cancelar may fail after cancelling some of the CT-e, and those still need their
        // endorsement handled before the error goes on to the caller.
        averba();
        throw;
    }
    // Kept outside the try, so that a failure in this call does not reach the catch and start a
    // second run.
    averba();
}

db::TQuery* TF_eDoc_Base::selecionarCTeAverbacaoPendente() {
    // Without this the earlier selection's ids would stay in the list and be sent along with the
    // pending ones.
    U_KORVA::LimpaClausulaIn(1);
    Q_CtePendenteAverbacaoSeguro->Close();
    Q_CtePendenteAverbacaoSeguro->Open();
    for (; !Q_CtePendenteAverbacaoSeguro->Eof(); Q_CtePendenteAverbacaoSeguro->Next())
        U_KORVA::InsereClausulaIn(1, Q_CtePendenteAverbacaoSeguro->FieldByName("ID_CTE").AsFloat());
    Q_CtePendenteAverbacaoSeguro->Close();
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// A refusal is logged and the loop goes on, but an exception leaves the loop with the remaining
// rows unsent.
void TF_eDoc_Base::averbarCTes(db::TQuery& CTes) {
    using namespace U_AverbacaoSeguro;
    for (CTes.First(); !CTes.Eof(); CTes.Next()) {
        const double id_cte = CTes.FieldByName("ID_CTE").AsFloat();
        // 'C' gives 1, a cancellation of the endorsement; any other SITUACAO gives 0, an
        // endorsement.
        const uint8_t operacao = CTes.FieldByName("SITUACAO").AsString() == "C" ? 1 : 0;
        const std::string rotulo = operacao == 1 ? "Cancelamento Averbação" : "Averbado";
        const TXMLAverbacao r = enviarAverbacaoCTe(operacao, id_cte);
        const std::string inicio = "Averbação Seguro. CTe ";
        switch (r.tipoRetorno) {
            case trAverbado:
            case trTeste:
                exibirLog("", kCorSucesso);
                // Recorded before the success message, so an exception while writing keeps that
                // message out of the log.
                registrarAverbacaoCTe(id_cte, operacao, r);
                exibirLog(inicio + r.NumDoc + " " + (r.tipoRetorno == trTeste ? "Averbado" : rotulo) +
                              " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                          kCorSucesso);
                break;
            case trErroAverbacao:
                exibirLog("", kCorFalha);
                // Code "001" leaves the insurance rows as they were; any other code marks them
                // 'P'.
                if (r.CodigoErro != "001") {
                    registrarAverbacaoCTe(id_cte, operacao, r);
                    exibirLog(inicio + CTes.FieldByName("NUMERO_DOCUMENTO").AsString() + ". Erro: " + r.CodigoErro +
                                  " | " + r.DescCompletaErro,
                              kCorFalha);
                } else {
                    exibirLog(inicio + r.NumDoc + ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro, kCorFalha);
                }
                break;
            // Nothing was endorsed or refused, so the CT-e passes without a log line or a write.
            case trNaoUtilizaWebService:
            case trNaoPossuiSeguradora:
                break;
        }
    }
}

void TF_eDoc_Base::registrarAverbacaoCTe(double id_cte, uint8_t operacao, const TXMLAverbacao& retorno) {
    using namespace U_AverbacaoSeguro;
    const bool averbado = retorno.tipoRetorno == trAverbado || retorno.tipoRetorno == trTeste;
    if (!averbado) {
        // Marks all insurance rows of the CT-e. On a cancelled CT-e that already holds an
        // endorsement reply, this 'P' is what lets selecionarCTeAverbacaoPendente find it.
        GravaCTe({"UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE"}, id_cte, {});
        return;
    }
    // The insurer's own date and time win; a blank date falls back to the server clock. Either
    // text must fit the TO_DATE mask used below, where "nn" here stands for the minutes of "MI".
    const std::string data = !rtl::Trim(retorno.DataAverbacao).empty()
                                 ? retorno.DataAverbacao + " " + retorno.HoraAverbacao
                                 : rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", U_KORVA::RetornaDataServidor());
    auto valores = [&](db::TQuery& q) {
        q.ParamByName("XML").SetAsMemo(retorno.XML);
        q.ParamByName("PROTOCOLO").SetAsString(retorno.ProtocoloAverbacao);
        q.ParamByName("DATA").SetAsString(data);
    };
    // Both manifest blocks take the same two parameters and end with their own COMMIT, which also
    // closes any transaction open on that connection.
    auto manifesto = [&](db::TQuery& q) {
        q.Close();
        q.ParamByName("ID_CTE").SetAsFloat(id_cte);
        q.ParamByName("PROTOCOLO").SetAsString(retorno.ProtocoloAverbacao);
        q.ExecSQL();
    };
    if (operacao == 0) {
        GravaCTe({"UPDATE KORVA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML,",
                  "       NUMERO_AVERBACAO = :PROTOCOLO, USUARIO_AVERBACAO = TRIM(USER),",
                  "       DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'A'",
                  " WHERE ID_CTE = :ID_CTE"},
                 id_cte, {}, valores);
        // Binds only the protocol, since this statement has no XML or DATA parameter for valores
        // to fill. Just the insurers found on the CT-e with RESPONSAVEL_SEGURO = 4 receive the
        // number.
        GravaCTe({"UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO PS SET NUMERO_AVERBACAO = :PROTOCOLO",
                  " WHERE EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP",
                  "                WHERE VP.ID_CTE = :ID_CTE AND VP.ID_CTE = PS.ID_CTE",
                  "                  AND VP.SEQUENCIAL_NOTA_SAIDA = PS.SEQUENCIAL_NOTA_SAIDA)",
                  "   AND PS.ID_SEGURADORA IN (SELECT S.ID_SEGURADORA FROM KORVA_FIS.CTE_SEGURO S",
                  "                             WHERE S.ID_CTE = :ID_CTE AND S.RESPONSAVEL_SEGURO = 4)"},
                 id_cte, {}, [&](db::TQuery& q) { q.ParamByName("PROTOCOLO").SetAsString(retorno.ProtocoloAverbacao); });
        manifesto(*Q_insereAverbacao);
        return;
    }
    if (operacao != 1) return;
    // The cancellation's protocol replaces the number stored by the endorsement, while
    // XML_RETORNO_AVERBACAO is kept. Changing 'P' to 'C' takes the CT-e out of the pending query.
    GravaCTe({"UPDATE KORVA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :PROTOCOLO,",
              "       USUARIO_CANCELAMENTO = TRIM(USER),",
              "       DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'C'",
              " WHERE ID_CTE = :ID_CTE"},
             id_cte, {}, valores);
    manifesto(*Q_ExcluiAverbacao);
}
