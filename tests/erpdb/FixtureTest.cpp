// The ERP fixture itself.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SqlDump.h"
#include "db/Database.h"
#include "db/Query.h"
#include "support/ErpFixture.h"
#include "vcl/Dialogs.h"
#include "vcl/ScriptedUi.h"

namespace {

using testsupport::ErpTest;

TEST_F(ErpTest, SessionUserCompanyAndClockAreFixed) {
    EXPECT_EQ(Scalar("select user \"USER\" from dual"), rtl::Variant("KORVA"));
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT SYSDATE \"Data\" FROM DUAL").AsDateTime().Value, testsupport::FixedNow().Value);
    EXPECT_EQ(rtl::Now().Value, rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0).Value);

    erp.SetUser("ANA");
    erp.SetEmpresa(3);
    EXPECT_EQ(Scalar("select user from dual"), rtl::Variant("ANA"));
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa from dual").AsInteger(), 3);
}

TEST_F(ErpTest, SeededRowsReadBackAndEachTestStartsEmpty) {
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").AsInteger(), 0);
    erp.Script("insert into KORVA.PARAMETERS (NAME) values ('Frigorifico Modelo');\n"
               "insert into KORVA.PARAMETERS (NAME) values ('Zeta');\n");
    EXPECT_EQ(Scalar("select UPPER(min(name)) NAME from KORVA.parameters"), rtl::Variant("FRIGORIFICO MODELO"));
    auto rows = Rows("select name from korva.parameters where name like :p order by 1", {{"p", "Z%", false}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], rtl::Variant("Zeta"));
    EXPECT_TRUE(Scalar("select name from korva.parameters where 1 = 0").IsNull());
    Exec("insert into KORVA.LOG_KORVA (USUARIO) values ('X')");
}

TEST_F(ErpTest, SecondSeedingTestSeesNoRowsOfTheFirst) {
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 0);
}

// A query of the module names "Data_Base" and runs on the fixture's session.
TEST_F(ErpTest, QueriesOnDataBaseShareTheFixturesSession) {
    ASSERT_EQ(db::TDatabase::Find("data_base"), &erp.Database());
    Exec("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (7, 'Sete')");
    erp.SetEmpresa(7);
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT RAZAO_SOCIAL NOME FROM KORVA_FIS.EMPRESA");
    q.SQL().Add(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Sete");

    // Writes through the database are seen by the fixture's helpers.
    erp.Database().StartTransaction();
    db::TQuery ins;
    ins.SetDatabaseName("Data_Base");
    ins.SQL().Add("insert into KORVA.PARAMETERS (NAME) values ('Modelo')");
    ins.ExecSQL();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 1);
    erp.Database().Rollback();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 0);
}

TEST_F(ErpTest, DialogsAreAnsweredByTheScriptedUi) {
    erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
    EXPECT_EQ(vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo), vcl::mrYes);
    vcl::ShowMessage("Registro gravado.");
    EXPECT_TRUE(erp.Ui().Shown("Registro gravado."));
    EXPECT_EQ(erp.Ui().Log().size(), 2u);
}

// Every row of every table and the session: what two loads of the demo
// must agree on (a copy keeps SQLite's pages, so the rows come in the same
// order). A user's password salt is drawn anew each time a user is
// created, so only the names and numbers are compared.
std::string DemoDump(testsupport::ErpDatabase& erp) {
    oraemu::Engine& e = erp.Engine();
    const std::string list = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";
    std::vector<std::string> queries{"SELECT name, sql FROM sqlite_master ORDER BY name"};
    std::istringstream tables(erpdbtest::Dump(e, {list}).substr(list.size() + 1));
    for (std::string table; std::getline(tables, table);)
        queries.push_back("SELECT " + std::string(table == "ORAEMU$USERS" ? "NAME, USER_ID" : "*") + " FROM \"" +
                          table + "\"");
    std::string dump = erpdbtest::Dump(e, queries);
    const oraemu::Session& s = e.GetSession();
    dump += s.User + ' ' + std::to_string(s.UserId) + ' ' + std::to_string(s.Empresa) + '\n';
    for (const auto& [name, value] : s.Vars) dump += name + '=' + value.AsString() + '\n';
    return dump;
}

// The demo copied from the program's first load is the script's own result,
// and goes on as a loaded one does; a database a test has written to gets
// the script itself, over what the test wrote.
TEST(ErpFixtureDemo, TheCopiedDemoIsTheScriptsResult) {
    testsupport::ErpDatabase direct;
    direct.Script(testsupport::DemoScript());
    const std::string expected = DemoDump(direct);
    EXPECT_GT(expected.size(), 100000u);
    const auto next = [](testsupport::ErpDatabase& erp) {
        erp.Exec("insert into KORVA.LOG_KORVA (USUARIO) values (user)");
        return erp.Rows("SELECT USUARIO, COUNT(*) FROM KORVA.LOG_KORVA GROUP BY USUARIO");
    };
    const auto afterwards = next(direct);

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        testsupport::ErpDatabase erp;
        erp.LoadDemo();
        EXPECT_EQ(DemoDump(erp), expected);
        EXPECT_EQ(next(erp), afterwards);
    }

    testsupport::ErpDatabase seeded;
    seeded.Exec("insert into KORVA.PARAMETERS (NAME) values ('Semeado')");
    seeded.LoadDemo();
    EXPECT_EQ(seeded.Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS WHERE NAME = 'Semeado'").AsInteger(), 1);
    EXPECT_NE(DemoDump(seeded), expected);
}

// The demo's invoices print and send their headers' totals beside their
// items: each header holds its items' sums, the columns billing writes.
TEST(ErpFixtureDemo, EveryInvoiceHeaderHoldsItsItemsSums) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const char* totais[][2] = {{"VALOR_PRODUTOS", "VALOR_TOTAL"}, {"VALOR_BASE_ICMS", "BASE_ICMS"},
                               {"VALOR_ICMS", "VALOR_ICMS"},      {"VALOR_BASE_ICMS_ST", "BASE_ICMS_ST"},
                               {"VALOR_ICMS_ST", "VALOR_ICMS_ST"}, {"VALOR_IPI", "VALOR_IPI"},
                               {"VALOR_FRETE", "VALOR_FRETE"}};
    for (const auto& [cabecalho, item] : totais) {
        SCOPED_TRACE(cabecalho);
        const auto notas = erp.Rows(std::string("SELECT N.ID_NOTA_FISCAL, NVL(N.") + cabecalho +
                                    ", 0), (SELECT NVL(SUM(I." + item +
                                    "), 0) FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) "
                                    "FROM KORVA_NFE.NOTA_FISCAL N WHERE EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I "
                                    "WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ORDER BY 1");
        EXPECT_GT(notas.size(), 90u);
        for (const auto& n : notas)
            EXPECT_NEAR(n[1].AsFloat(), n[2].AsFloat(), 0.001) << "invoice " << n[0].AsInteger();
    }
}

// An authorised document's key ends in its check digit: the demo's keys of
// the plant's own authorised NF-e and of the authorised manifests are what
// the key builder makes of them, on any day the demo is made.
TEST(ErpFixtureDemo, TheAuthorisedDocumentsKeysCarryTheirCheckDigit) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const std::string recalculada =
        " AND LENGTH(CHAVE_ACESSO) = 44"
        " AND CHAVE_ACESSO <> KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO(CHAVE_ACESSO, SUBSTR(CHAVE_ACESSO, 35, 1))";
    EXPECT_GT(erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND ORIGEM = 'F' "
                         "AND LENGTH(CHAVE_ACESSO) = 44")
                  .AsInteger(),
              5);
    EXPECT_EQ(erp.Rows("SELECT ID_NOTA_FISCAL, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' "
                       "AND ORIGEM = 'F'" + recalculada + " ORDER BY 1"),
              testsupport::RowSet{});
    EXPECT_EQ(erp.Rows("SELECT ID_MDFE, CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE SITUACAO_MDFE = 'A'" + recalculada +
                       " ORDER BY 1"),
              testsupport::RowSet{});
}

// The demo's documents hold what a plant's database holds of them: every
// access key stored anywhere ends in its check digit, an authorised NF-e has
// its key, protocol and authorisation time, a list's driver is an active
// employee named by code, a manifest's issuer entity is the issuer itself
// and its company is its notes', an invoice and its authorised NF-e carry
// one total, which its lines (each its quantity at its price), its NF-e's
// items and its titles add up to, and a freight bill carries each
// transported note's total and their sum.
TEST(ErpFixtureDemo, TheDemoDocumentsAgreeWithThemselves) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const auto chaves = [](const std::string& coluna, const std::string& tabela) {
        return "SELECT '" + tabela + "', " + coluna + " FROM " + tabela + " WHERE LENGTH(" + coluna +
               ") = 44 AND " + coluna + " <> KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO(" + coluna + ", SUBSTR(" +
               coluna + ", 35, 1))";
    };
    const struct {
        const char* caso;
        std::string sql;
    } casos[] = {
        {"keys",
         chaves("CHAVE_ACESSO", "KORVA_NFE.NOTA_FISCAL") + " UNION ALL " +
             chaves("CHAVE_ACESSO", "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS") + " UNION ALL " +
             chaves("CHAVE_ACESSO_NOTA_VENDA", "KORVA_VEN.NOTA_VENDA_ADQUIRENTE") + " UNION ALL " +
             chaves("CHAVE_ACESSO_NFE", "KORVA_MAT.NOTA_ENTRADA") + " UNION ALL " +
             chaves("CHAVE_NFE", "KORVA_MAT.DIVERGENCIA_XML") + " UNION ALL " +
             chaves("CHAVE_ACESSO", "KORVA_FIS.CTE") + " UNION ALL " + chaves("CHAVE_ACESSO", "KORVA_FIS.MDFE") +
             " UNION ALL " + chaves("CHAVE_ACESSO", "KORVA_FIS.MDFE_DOCUMENTO") + " UNION ALL " +
             chaves("CHAVE_ACESSO", "KORVA_PDV.CUPOM")},
        {"authorised NF-e",
         "SELECT ID_NOTA_FISCAL FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND (NVL(LENGTH(CHAVE_ACESSO), 0) <> 44 "
         "OR NUMERO_PROTOCOLO IS NULL OR DATA_AUTORIZACAO IS NULL)"},
        {"drivers",
         "SELECT R.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R WHERE (R.NOME_MOTORISTA IS NOT NULL "
         "AND R.CODIGO_MOTORISTA IS NULL) OR (R.CODIGO_MOTORISTA IS NOT NULL AND NOT EXISTS (SELECT 1 "
         "FROM KORVA_RH.FUNCIONARIO F, KORVA_VEN.ENTIDADE E WHERE F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
         "AND E.ID_ENTIDADE = F.ID_ENTIDADE AND E.ATIVA = 1))"},
        {"manifest issuers",
         "SELECT M.ID_MDFE FROM KORVA_FIS.MDFE M WHERE M.EMITENTE_ID_ENTIDADE IS NOT NULL AND NOT EXISTS (SELECT 1 "
         "FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = M.EMITENTE_ID_ENTIDADE "
         "AND KORVA.SO_NUMERO(E.CPF_CNPJ) = KORVA.SO_NUMERO(M.EMITENTE_CNPJ))"},
        {"invoice totals",
         "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.VALOR_TOTAL, N.VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA S, "
         "KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND N.SITUACAO = 'A' "
         "AND NVL(S.VALOR_TOTAL, -1) <> NVL(N.VALOR_TOTAL, -1)"},
        {"manifest companies",
         "SELECT M.ID_MDFE, M.CODIGO_EMPRESA, N.CODIGO_EMPRESA FROM KORVA_FIS.MDFE M LEFT JOIN "
         "KORVA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON "
         "N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL WHERE M.CODIGO_EMPRESA IS NULL OR M.CODIGO_EMPRESA <> N.CODIGO_EMPRESA"},
        {"invoice lines",
         "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.VALOR_TOTAL, SUM(I.VALOR_TOTAL), SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, "
         "'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO * (1 - NVL(I.DESCONTO, 0) / 100), 2)) FROM "
         "KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE N.ID_NOTA_FISCAL = "
         "S.ID_NOTA_FISCAL AND N.SITUACAO = 'A' AND I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA GROUP BY "
         "S.SEQUENCIAL_NOTA_SAIDA, S.VALOR_TOTAL, S.TOTAL_PRODUTOS HAVING COUNT(I.VALOR_TOTAL) < COUNT(*) OR "
         "SUM(I.VALOR_TOTAL) <> NVL(S.TOTAL_PRODUTOS, S.VALOR_TOTAL) OR SUM(I.VALOR_TOTAL) <> "
         "SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO * "
         "(1 - NVL(I.DESCONTO, 0) / 100), 2))"},
        {"NF-e items",
         "SELECT N.ID_NOTA_FISCAL, NVL(N.VALOR_PRODUTOS, N.VALOR_TOTAL), (SELECT SUM(T.VALOR_TOTAL) FROM "
         "KORVA_NFE.ITEM_NOTA T WHERE T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL N WHERE "
         "N.SITUACAO = 'A' AND (EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA T WHERE T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) "
         "OR EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE S.ID_NOTA_FISCAL = "
         "N.ID_NOTA_FISCAL AND I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)) AND NVL((SELECT SUM(T.VALOR_TOTAL) "
         "FROM KORVA_NFE.ITEM_NOTA T WHERE T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL), -1) <> NVL(N.VALOR_PRODUTOS, "
         "N.VALOR_TOTAL)"},
        {"invoice titles",
         "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.VALOR_TOTAL, SUM(T.VALOR) FROM KORVA_MAT.NOTA_SAIDA S, "
         "KORVA_NFE.NOTA_FISCAL N, KORVA_FIN.TITULO_RECEBER T WHERE N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND "
         "N.SITUACAO = 'A' AND T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND NVL(T.SITUACAO, 'A') <> 'C' "
         "GROUP BY S.SEQUENCIAL_NOTA_SAIDA, S.VALOR_TOTAL HAVING NVL(SUM(T.VALOR), -1) <> NVL(S.VALOR_TOTAL, -1)"},
        {"freight notes",
         "SELECT 'nota', C.ID_FRETE_CTRC_NOTA, C.VALOR_TOTAL_NF, S.VALOR_TOTAL FROM KORVA_PEC.FRETE_CTRC_NOTA C, "
         "KORVA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = C.SEQUENCIAL_NOTA_SAIDA AND NVL(C.VALOR_TOTAL_NF, -1) "
         "<> NVL(S.VALOR_TOTAL, -1) UNION ALL SELECT 'frete', F.ID_FRETE_CTRC, F.TOTAL_FATURA, SUM(C.VALOR_TOTAL_NF) "
         "FROM KORVA_PEC.FRETE_CTRC F, KORVA_PEC.FRETE_CTRC_NOTA C WHERE C.ID_FRETE_CTRC = F.ID_FRETE_CTRC GROUP BY "
         "F.ID_FRETE_CTRC, F.TOTAL_FATURA HAVING NVL(F.TOTAL_FATURA, -1) <> SUM(C.VALOR_TOTAL_NF)"},
    };
    for (const auto& c : casos) {
        std::vector<std::string> linhas;
        for (const auto& l : erp.Rows(c.sql)) {
            std::string t;
            for (const auto& v : l) t += (v.IsNull() ? std::string("<null>") : v.AsString()) + "|";
            linhas.push_back(t);
        }
        EXPECT_EQ(linhas, std::vector<std::string>{}) << c.caso;
    }
}

TEST(ErpFixtureClock, ReleasedWhenTheFixtureGoes) {
    { testsupport::ErpDatabase erp; }
    EXPECT_NE(rtl::Now().Value, testsupport::FixedNow().Value);
}

}  // namespace
