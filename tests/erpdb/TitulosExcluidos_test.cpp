// The routines that delete titles take what hangs on them with them: the
// next title given a deleted one's key would find its slip, instructions,
// observations, comments and attachments (or, for a payable, its cost
// lines, modality, history, attachments and approval events) as its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ErpFixture.h"

namespace {

class TitulosExcluidos : public testsupport::ErpTest {
protected:
    // A stored slip, an abatement, an observation, a comment and an attachment on receivable title `t`.
    void PenduraNoReceber(int t) {
        const std::string k = std::to_string(t);
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER) VALUES (" + k + ")");
        Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
             "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO) VALUES (" + k + ", 4, " + k +
             ", SYSDATE, 'KORVA', '100')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
             "OBSERVACAO1) VALUES (" + k + ", " + k + ", 'ENTREGA PARCIAL')");
        Exec("INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
             "COMENTARIO, USUARIO) VALUES (" + k + ", " + k + ", 'CLIENTE PEDIU PRAZO', 'KORVA')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
             "NOME_RELATORIO) VALUES (" + k + ", " + k + ", 'APROVACAO.PDF')");
    }
    // A cost line, a payment modality, an occurrence, an attachment and an approval on payable title `t`.
    void PenduraNoPagar(int t) {
        const std::string k = std::to_string(t);
        for (const std::string& tabela : kDoPagar)
            Exec("INSERT INTO KORVA_FIN." + tabela + " (ID_" + tabela + ", SEQUENCIAL_TITULO_PAGAR) VALUES (" + k +
                 ", " + k + ")");
    }
    // The rows of each of the receivable (`pagar` false) or payable title's dependent tables naming `t`.
    std::string Dependentes(int t, bool pagar = false) {
        std::string r;
        for (const std::string& tabela : pagar ? kDoPagar : kDoReceber)
            r += (r.empty() ? "" : "/") +
                 Scalar("SELECT COUNT(*) FROM KORVA_FIN." + tabela + " WHERE SEQUENCIAL_TITULO_" +
                        (pagar ? "PAGAR" : "RECEBER") + " = " + std::to_string(t))
                     .AsString();
        return r;
    }
    const std::vector<std::string> kDoReceber{"TITULO_RECEBER_BOLETO", "INSTRUCAO_TITULO", "TITULO_RECEBER_OBSERVACAO",
                                              "COMENTARIO_TITULO_RECEBER", "TITULO_RECEBER_ANEXO"};
    const std::vector<std::string> kDoPagar{"CUSTO_TITULO_PAGAR", "TITULO_PAGAR_MODALIDADE", "HISTORICO_OCORRENCIA",
                                            "TITULO_PAGAR_ANEXOS", "TITULO_PAGAR_APROVACAO"};
};

// Undoing a freight bill's invoice takes its receivable and payable titles'
// dependents; another title's stay.
TEST_F(TitulosExcluidos, TheFreightBillsUndoTakesWhatHangsOnItsTitles) {
    Exec("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SEQUENCIAL_NOTA_SAIDA_FRETE, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 55, 900, 800)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, "
         "SEQUENCIAL_NOTA_SAIDA) VALUES (100002, '55', 100, 900)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) "
         "VALUES (100001, 'A MAO', 10)");
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (70, '55', 100, 800)");
    for (int t : {100001, 100002}) PenduraNoReceber(t);
    PenduraNoPagar(70);
    ASSERT_EQ(Dependentes(100002), "1/1/1/1/1");
    ASSERT_EQ(Dependentes(70, true), "1/1/1/1/1");
    Exec("BEGIN KORVA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(1); END;");
    EXPECT_EQ(Dependentes(100002), "0/0/0/0/0");
    EXPECT_EQ(Dependentes(70, true), "0/0/0/0/0");
    EXPECT_EQ(Dependentes(100001), "1/1/1/1/1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsString(), "1");
}

// Cancelling a freight bill takes the dependents of the payable titles it
// removes; a paid title it leaves open keeps its own, another note's title
// its own.
TEST_F(TitulosExcluidos, TheFreightBillsCancellationTakesWhatHangsOnTheTitlesItRemoves) {
    Exec("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (1, 1, 55, 800)");
    for (const char* t : {"70, 800", "71, 800", "72, 801"})
        Exec(std::string("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
                         "NUMERO_TITULO) VALUES (") + t + ", 100, '55')");
    Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
         "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 71, SYSDATE, 40, 40)");
    for (int t : {70, 71, 72}) PenduraNoPagar(t);
    Exec("BEGIN KORVA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE(1); END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 70").AsString(), "0");
    EXPECT_EQ(Dependentes(70, true), "0/0/0/0/0");
    EXPECT_EQ(Dependentes(71, true), "1/1/1/1/1");
    EXPECT_EQ(Dependentes(72, true), "1/1/1/1/1");
}

// Unbilling a CT-e (of a trip or of a loading list) takes its titles'
// dependents.
TEST_F(TitulosExcluidos, TheCTesUnbillingTakesWhatHangsOnItsTitles) {
    for (const char* desfaz : {"DESFATURAR_CTE(0, 1)", "DESFATURAR_CTE_ROMANEIO(0, 1)"}) {
        SCOPED_TRACE(desfaz);
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, SITUACAO, NUMERO_DOCUMENTO) VALUES (1, 'D', 31)");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) "
             "VALUES (100003, '31', 100)");
        Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 100003)");
        PenduraNoReceber(100003);
        Exec(std::string("BEGIN KORVA_FIS.PKG_CTE.") + desfaz + "; END;");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsString(), "0");
        EXPECT_EQ(Dependentes(100003), "0/0/0/0/0");
        Exec("DELETE FROM KORVA_FIS.CTE");
    }
}

// Deleting what a complementary title was made of takes the new title's
// slip (the one it was made to carry) and the rest that hangs on it; the
// source's stay.
TEST_F(TitulosExcluidos, DeletingAComplementaryTitleTakesWhatHangsOnIt) {
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, CODIGO_CLIENTE, "
         "DATA_VENCIMENTO) VALUES (1, 'ORIGEM', 100, 1, TRUNC(SYSDATE))");
    PenduraNoReceber(1);
    Exec("BEGIN KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(1, 'COMPL', NULL, NULL, NULL, NULL, "
         "TRUNC(SYSDATE) + 10, NULL, 'VA'); END;");
    const int destino = Scalar("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER").AsInteger();
    ASSERT_NE(destino, 1);
    PenduraNoReceber(destino);
    Exec("BEGIN KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(1); END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsString(), "1");
    EXPECT_EQ(Dependentes(destino), "0/0/0/0/0");
    EXPECT_EQ(Dependentes(1), "1/1/1/1/1");
}

}  // namespace
