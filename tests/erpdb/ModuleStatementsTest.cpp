// The module's own statements that read a pipelined function through TABLE()
// and number rows before grouping them, run on the ERP stand-in against
// seeded rows (its store-chain MERGE runs in the interpreter's tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

// Rows as text: numbers exactly, dates as yyyy-mm-dd, NULL as nothing.
std::string Text(const testsupport::RowSet& rows) {
    // Rows are joined by semicolons and their values by bars, so a whole result can be compared
    // with one literal such as 2026-04-01|2;2026-05-31|3.
    std::string s;
    for (const auto& r : rows) {
        if (!s.empty()) s += ";";
        for (size_t i = 0; i < r.size(); ++i) {
            if (i) s += "|";
            const rtl::Variant& v = r[i];
            if (v.Type() == rtl::VarType::DateTime) {
                s += rtl::FormatDateTime("yyyy-mm-dd", v.AsDateTime());
            } else if (v.Type() == rtl::VarType::Double) {
                // to_chars without a precision writes the shortest text that reads back as the
                // same double: 8.5 stays 8.5 and 8.0 becomes 8. It adds no terminating zero, so
                // the string is built from the start of the buffer to the returned pointer.
                char buf[40];
                s += std::string(buf, std::to_chars(buf, buf + sizeof buf, v.AsFloat()).ptr);
            } else {
                s += rtl::VarToStr(v);
            }
        }
    }
    return s;
}

// The order item's price row: SELECT PPL.* over the pipelined price
// function, with the fifteen values of the item in their order.
TEST_F(ErpTest, PriceTableIsReadThroughThePipelinedFunction) {
    // A table made for this test holds the prices, and the function registered below reads it.
    // Only products 70 and 71 of price table 5 have a row.
    erp.Script(R"(
        CREATE TABLE KORVA_VEN.ITEM_PRECO_TESTE (SEQUENCIAL_TABELA_PRECO NUMBER, SEQUENCIAL_PRODUTO NUMBER,
            PRECO NUMBER(15,4), PRECO_MINIMO NUMBER(15,4), VALIDADE DATE);
        INSERT INTO KORVA_VEN.ITEM_PRECO_TESTE VALUES (5, 70, 21.9, 19.75, DATE '2026-03-31');
        INSERT INTO KORVA_VEN.ITEM_PRECO_TESTE VALUES (5, 71, 8.5, 8, DATE '2026-03-31');
    )");
    // the price of the product in the table, its weight adding nothing below 100 kg
    oraemu::RegisterPipelined(
        "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
        {{"PRECO", "NUMBER(15,4)"}, {"PRECO_MINIMO", "NUMBER(15,4)"}, {"DATA_VALIDADE", "DATE"}}, 15,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& a) {
            // The arguments are read by position: 0 is the price table, 1 the product and 11 the
            // weight. They must keep the places the SELECT below gives them in its call; the other
            // twelve are not used.
            oraemu::Params p{{"TABELA", a[0].Value, false}, {"PRODUTO", a[1].Value, false}, {"PESO", a[11].Value, false}};
            // The query gives its three columns in the order declared at registration, since its
            // own names (an expression and VALIDADE) are not those the caller sees. A product with
            // no price gives no rows.
            return engine
                .Execute("SELECT PRECO + CASE WHEN :PESO >= 100 THEN 0.05 ELSE 0 END, PRECO_MINIMO, VALIDADE "
                         "FROM KORVA_VEN.ITEM_PRECO_TESTE WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
                         "AND SEQUENCIAL_PRODUTO = :PRODUTO",
                         p)
                .Rows;
        });
    // The call passes fifteen binds, as many as the function was registered with, and PPL.* takes
    // its columns from the registered list.
    const char* sql =
        "SELECT PPL.* "
        "  FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, "
        ":CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, "
        ":CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, "
        ":SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) PPL";
    // Builds the fifteen binds for one product and weight. They start as the number 0, and only
    // the four that matter to the test are then replaced.
    auto params = [](double produto, double peso) {
        oraemu::Params p;
        // These names stand in the order of the call above, and the assignments below rely on it:
        // index 0 is SEQ_TABELA_PRECO, 1 is SEQ_PRODUTO, 5 is DATA and 11 is PESO. Inserting a
        // name means moving those indexes too.
        for (const char* n : {"SEQ_TABELA_PRECO", "SEQ_PRODUTO", "CODIGO_EMPRESA", "CODIGO_CLIENTE",
                              "SEQ_CONDICAO_PAGAMENTO", "DATA", "SEQUENCIAL_LINHA", "SEQUENCIAL_REGIAO_VENDA",
                              "CODIGO_REPRESENTANTE", "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL", "PESO",
                              "QUANTIDADE_PREVISTA", "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"})
            p.push_back({n, rtl::Variant(0.0), false});
        p[0].Value = 5.0;
        p[1].Value = produto;
        p[5].Value = rtl::Variant(testsupport::FixedNow());
        p[11].Value = peso;
        return p;
    };
    // At 120 kg the weight passes the limit of 100, so the price of 21.9 gains 0.05 and comes out
    // as 21.95, while the minimum price stays at 19.75.
    oraemu::Params heavy = params(70, 120);
    // Run on the engine itself because the test also looks at the column names, which the result
    // carries beside its rows.
    oraemu::ExecResult r = erp.Engine().Execute(sql, heavy);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Columns[1].Name, "PRECO_MINIMO");
    EXPECT_DOUBLE_EQ(r.Rows[0][0].AsFloat(), 21.95);
    EXPECT_DOUBLE_EQ(r.Rows[0][1].AsFloat(), 19.75);
    // The date must come through the function as a date, not as text or a bare number.
    EXPECT_EQ(r.Rows[0][2].Type(), rtl::VarType::DateTime);
    // At 10 kg nothing is added, so product 71 keeps its stored price.
    EXPECT_EQ(Text(Rows(sql, params(71, 10))), "8.5|8|2026-03-31");
    // A product without a price gives an empty result, not a row of NULLs.
    EXPECT_TRUE(Rows(sql, params(99, 10)).empty());
}

// The due-date query of the invoice layouts: the instalment number of each
// due date is the last row number of its titles, numbered before grouping.
TEST_F(ErpTest, DueDateNumberingTakesTheRowNumbersBeforeGrouping) {
    // Titles 1 to 3 belong to invoice 501 and title 4 to invoice 502, tied only through the
    // relationship table. The second invoice shows that one invoice's titles do not count in the
    // other's numbers.
    erp.Script(R"(
        INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (501, 1, 4471);
        INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (502, 1, 4472);
        INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, PARCELA) VALUES (1, 1, 1);
        INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, PARCELA) VALUES (2, 1, 2);
        INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, PARCELA) VALUES (3, 1, 3);
        INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, PARCELA) VALUES (4, 1, 1);
        INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1, NULL, 501);
        INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 2, NULL, 501);
        INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 3, NULL, 501);
        INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (4, 4, NULL, 502);
    )");
    // the titles' due dates, when the stand-in's title has no such column yet
    try {
        // The condition is never true, so this only asks whether the column exists: an unknown
        // name raises the error that leads to adding it.
        Rows("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE 1 = 0");
    } catch (const oraemu::EOracleError&) {
        Exec("ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (DATA_VENCIMENTO DATE)");
    }
    // Adding a number to a date adds days: instalments 1, 2 and 3 fall on 2026-04-01, 2026-05-01
    // and 2026-05-31.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-03-02' + 30 * PARCELA");
    // Moves title 2 from 2026-05-01 onto title 1's day, so that one group holds two rows. Without
    // a shared date, numbering before or after the grouping would give the same answer.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-04-01' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    // ROWNUM is given to each joined row before GROUP BY, so titles 1, 2 and 3 get 1, 2 and 3, and
    // the dates get 2 and 3. Numbering the groups instead would give 1 and 2. The query has no
    // ORDER BY, so the numbers follow the order in which the join yields the titles.
    const char* sql =
        "SELECT /*PRG#6811*/ tr.Data_Vencimento, max(ROWNUM) num                            \n"
        "  FROM KORVA_MAT.nota_saida ns,                                       \n"
        "       korva_fin.titulo_receber tr,                                   \n"
        "       korva_fin.relacionamento_titulo_receber rtr                    \n"
        " WHERE ns.CODIGO_EMPRESA               = :codigo_empresa              \n"
        "   AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida       \n"
        "   AND ns.SEQUENCIAL_NOTA_SAIDA(+)     = rtr.SEQUENCIAL_NOTA_SAIDA    \n"
        "   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber\n"
        "   GROUP BY tr.Data_Vencimento                                        ";
    auto rows = Rows(sql, {{"codigo_empresa", 1.0, false}, {"sequencial_nota_saida", 501.0, false}});
    // GROUP BY promises no order, so the rows are sorted by date before they are compared as text.
    // A date read as a float is its day number, which sorts by time.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].AsFloat() < b[0].AsFloat(); });
    // titles 1 and 2 fall due on the same day: that day's number is the second
    EXPECT_EQ(Text(rows), "2026-04-01|2;2026-05-31|3");
    // The numbering starts again with each execution, so the single title of invoice 502 gets 1.
    EXPECT_EQ(Text(Rows(sql, {{"codigo_empresa", 1.0, false}, {"sequencial_nota_saida", 502.0, false}})),
              "2026-04-01|1");
}

// The plant's statements of the road (NF-e record, coupon, titles and their
// settlement, states, returns, the invoice's taxes and service items), as
// they stand, run on the stand-in's names.
TEST_F(ErpTest, ThePlantsStatementsRunOnTheStandInsNames) {
    // A statement with the names of its binds, written without the colon.
    struct Caso {
        const char* sql;
        std::vector<const char*> params;
    };
    // What is tested is that the engine accepts each statement with its tables, columns and
    // syntax, line breaks and comments included. What the statements return or change is not
    // checked.
    const std::vector<Caso> casos = {
        {"SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso, id_nota_fiscal, situacao, arquivo_nfe, "
         "numero_documento FROM KORVA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO",
         {"P_RECIBO"}},
        {"UPDATE KORVA_PDV.CUPOM    SET TIPO_EMISSAO_NFCE  = :P_ID_EMISSAO_CUPOM WHERE ID_CUPOM = :P_ID_CUPOM   AND "
         "NVL(ID_TRANSMITIDO,0) = 0",
         {"P_ID_EMISSAO_CUPOM", "P_ID_CUPOM"}},
        {"SELECT /*PRG #4050*/ numero_recno_dataflex, data_integracao, origem  FROM korva_fin.titulo_receber \n"
         " Where sequencial_titulo_receber = :sequencial_titulo_receber ",
         {"sequencial_titulo_receber"}},
        {"DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO RT\nWHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario\n"
         "AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo",
         {"movimento_bancario", "titulo"}},
        {"UPDATE KORVA_FIN.TITULO_RECEBER\nSET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, "
         "USUARIO_BAIXA=NULL\nWHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
         {"titulo"}},
        {"UPDATE korva_fin.titulo_receber tr\nSET tr.situacao_duplicata = 'I'\n"
         "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber\nAND tr.situacao_duplicata = 'G'",
         {"p_sequencial_titulo_receber"}},
        {"select codigo_orgao_sefaz from korva_mat.estado where uf = :puf", {"puf"}},
        {"  UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE  \n         SET SITUACAO = 'I', \n             NUMERO_NOTA_ENTRADA = "
         ":nota \n   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE",
         {"nota", "ID_DEVOLUCAO_CLIENTE"}},
        {"SELECT DISTINCT CODIGO_NATUREZA_OPERACAO,\nBASE_CALCULO,\nALIQUOTA,\nIMPOSTO_DEBITADO,\n"
         "SUBSTR(OBSERVACOES,1,20) OBSERVACAO\nFROM KORVA_FIS.TRIBUTACAO_SAIDA\n"
         "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\nAND CODIGO_TIPO_IMPOSTO = 1\n"
         "AND CODIGO_TIPO_TRIBUTACAO = 1",
         {"SEQUENCIAL_NOTA_SAIDA"}},
        {"SELECT SUM(I.valor_total) valor_total_servico   FROM KORVA_MAT.ITEM_NOTA_SERVICO I           "
         "WHERE I.sequencial_nota_saida = :Sequencial     AND tipo = 'S'",
         {"Sequencial"}},
    };
    for (const Caso& c : casos) {
        oraemu::Params p;
        // Each bind is NULL, and each WHERE compares a column with one, which is never true in
        // SQL. The updates and the delete therefore touch no row, and the cases cannot affect one
        // another.
        for (const char* n : c.params) p.push_back({n, rtl::Variant(), false});
        // An EXPECT rather than an ASSERT, so one refused statement is reported with its text and
        // the rest still run.
        EXPECT_NO_THROW(erp.Engine().Execute(c.sql, p)) << c.sql;
    }
}

}  // namespace
