// The stored-routine stand-ins, called as the module calls them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "erpdb/ErpDb.h"
#include "erpdb/routines/KORVA_FIS/PKG_INCONSISTENCIA_CONTABIL.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

TEST_F(ErpTest, SetEmpresaChangesTheCompanyGetEmpresaReads) {
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").AsInteger(), 1);
    Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0, false}});
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").AsInteger(), 12);
    EXPECT_EQ(erp.Engine().GetSession().Empresa, 12);
    // Inside a statement, as the logo lookup uses it.
    Exec("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (12, 'Frigorífico Doze')");
    EXPECT_EQ(Scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"),
              rtl::Variant("Frigorífico Doze"));
    EXPECT_THROW(Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA; END;"), oraemu::EOracleError);

    Exec("BEGIN KORVA.PKG_KORVA.SET_USUARIO(USER); END;");
    EXPECT_EQ(erp.Engine().GetSession().Vars["USUARIO"], rtl::Variant("KORVA"));
}

TEST_F(ErpTest, SpanishAmountWordsTakeTheIndexCurrency) {
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'guaraníes', 'Gs.')");
    const char* sql = "SELECT KORVA.EXTENSO_ESPANHOL(:valor, :indice) TEXTO FROM DUAL";
    EXPECT_EQ(Scalar(sql, {{"valor", 1500021.0, false}, {"indice", 7.0, false}}),
              rtl::Variant("un millón quinientos mil veintiún guaraníes"));
    EXPECT_EQ(Scalar(sql, {{"valor", 2000000.0, false}, {"indice", 7.0, false}}),
              rtl::Variant("dos millones de guaraníes"));
    // No words in a currency nobody registered, nor for a null amount.
    EXPECT_TRUE(Scalar(sql, {{"valor", 10.0, false}, {"indice", 8.0, false}}).IsNull());
    EXPECT_TRUE(Scalar(sql, {{"valor", rtl::Variant(), false}, {"indice", 7.0, false}}).IsNull());
}

TEST_F(ErpTest, EnglishAmountWordsAndTheRetentionReceiptsTitles) {
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'guaraníes', 'Gs.')");
    const char* sql = "SELECT KORVA.EXTENSO_INGLES(:valor, :indice) TEXTO FROM DUAL";
    EXPECT_EQ(Scalar(sql, {{"valor", 1500021.0, false}, {"indice", 7.0, false}}),
              rtl::Variant("one million five hundred thousand twenty-one guaraníes"));
    EXPECT_TRUE(Scalar(sql, {{"valor", 10.0, false}, {"indice", 8.0, false}}).IsNull());

    // The titles of the receipt's inbound invoice, in order; none for an
    // invoice without titles or an unknown receipt.
    Exec("INSERT INTO KORVA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 77)");
    Exec("INSERT INTO KORVA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 1, 78)");
    for (const char* t : {"(3, 1, 'B-2', 77)", "(4, 1, 'A-1', 77)", "(5, 1, 'C-9', 79)"})
        Exec(std::string("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                         "SEQUENCIAL_NOTA_ENTRADA) VALUES ") + t);
    const char* titulos = "SELECT KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(:id) FROM DUAL";
    EXPECT_EQ(Scalar(titulos, {{"id", 1.0, false}}), rtl::Variant("A-1, B-2"));
    EXPECT_TRUE(Scalar(titulos, {{"id", 2.0, false}}).IsNull());
    EXPECT_TRUE(Scalar(titulos, {{"id", 9.0, false}}).IsNull());
}

TEST_F(ErpTest, RightsQueryReadsTheSessionsDenials) {
    const char* sql =
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";
    auto r = erp.Engine().Execute(sql);
    ASSERT_EQ(r.Columns.size(), 3u);
    EXPECT_EQ(r.Columns[1].Name, "NO_UPDATE");
    ASSERT_EQ(r.Rows.size(), 1u);
    for (const auto& v : r.Rows[0]) EXPECT_EQ(v.AsInteger(), 0);

    erp.SetRights(false, true, true);
    auto row = Rows(sql).at(0);
    EXPECT_EQ(row[0].AsInteger(), 0);
    EXPECT_EQ(row[1].AsInteger(), 1);
    EXPECT_EQ(row[2].AsInteger(), 1);
}

TEST_F(ErpTest, ReplicationModeIsOnOnlyBetweenEnableAndDisable) {
    auto& session = erp.Engine().GetSession();
    Exec("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_TRUE(session.ReplicationMode);
    Exec("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    EXPECT_FALSE(session.ReplicationMode);

    // The shape of the replicated writes: the handler switches the mode off
    // before re-raising.
    const char* block =
        "BEGIN\n  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:codigo, 'Filial');\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\nEXCEPTION WHEN OTHERS THEN\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n  RAISE;\nEND;";
    Exec(block, {{"codigo", 2, false}});
    EXPECT_FALSE(session.ReplicationMode);
    EXPECT_EQ(Scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"), rtl::Variant("Filial"));
    EXPECT_THROW(Exec(block, {{"codigo", 2, false}}), oraemu::EOracleError);
    EXPECT_FALSE(session.ReplicationMode);
}

// The CT-e's database cancellation takes its date as a DATE (the denial and
// the cancellation learnt from the server pass sysdate) or as text, with or
// without the time (the database cancellation); a date already there stays.
TEST_F(ErpTest, CTeCancellationTakesADateOrItsText) {
    for (int id = 1; id <= 4; ++id)
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, SITUACAO) VALUES (" + std::to_string(id) + ", 'A')");
    const char* cancela = "BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(:id, :data, :situacao); END;";
    Exec("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(1, TO_DATE('05/03/2026 14:25:36', 'DD/MM/YYYY HH24:MI:SS'), 'G'); END;");
    Exec(cancela, {{"id", 2, false}, {"data", "05/03/2026 14:25:36", false}, {"situacao", "C", false}});
    Exec(cancela, {{"id", 3, false}, {"data", "05/03/2026", false}, {"situacao", "C", false}});
    Exec("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(4, sysdate, 'G'); END;");
    auto cte = [&](int id) {
        return Scalar("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || ' ' || SITUACAO "
                      "FROM KORVA_FIS.CTE WHERE ID_CTE = " + std::to_string(id)).AsString();
    };
    EXPECT_EQ(cte(1), "05/03/2026 14:25:36 G");
    EXPECT_EQ(cte(2), "05/03/2026 14:25:36 C");
    EXPECT_EQ(cte(3), "05/03/2026 00:00:00 C");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = 4 AND SITUACAO = 'G' "
                     "AND ABS(DATA_CANCELAMENTO - SYSDATE) < 1 / 1440").AsInteger(), 1);
    Exec("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(1, sysdate, 'C'); END;");
    EXPECT_EQ(cte(1), "05/03/2026 14:25:36 C");
}

TEST_F(ErpTest, NlsParametersAndCompanyPermissions) {
    EXPECT_NO_THROW(Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    Exec("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (3, 'Três')");
    EXPECT_EQ(Scalar("SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT KORVA.PERMISSAO_EMPRESA(4) FROM DUAL").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA EMPRESA WHERE "
                     "KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 AND CODIGO_EMPRESA IN "
                     "(SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)")
                  .AsInteger(),
              1);
}

// The workspace's company list, as its Q_Empresa selects it: a user with
// companies granted sees those, a user without grants every company.
TEST_F(ErpTest, CompanyListHoldsTheCompaniesTheUserMayWorkWith) {
    const char* sql =
        "select /*PRG# 4405*/ * from (select empresa.codigo_empresa,"
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social ,"
        "       pais.codigo_pais"
        "  from korva_fis.empresa empresa, korva_fis.pais pais"
        " where pais.id_pais(+) = empresa.id_pais"
        "   and KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"
        " union select 0, '<Todas>' , 55 codigo_pais from dual)order by razao_social";
    erp.Script(R"(
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial Norte');
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Filial Sul');
        INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('FATURISTA', 1);
        INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('FATURISTA', 3);
    )");
    auto names = [&] {
        std::string s;
        for (const auto& r : Rows(sql)) s += (s.empty() ? "" : ";") + rtl::VarToStr(r[1]);
        return s;
    };
    EXPECT_EQ(names(), "( 01) Matriz;( 02) Filial Norte;( 03) Filial Sul;<Todas>");
    erp.SetUser("faturista");
    EXPECT_EQ(names(), "( 01) Matriz;( 03) Filial Sul;<Todas>");
    EXPECT_EQ(Rows("SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS ORDER BY 1").size(), 2u);
    EXPECT_EQ(Scalar("SELECT KORVA.PERMISSAO_EMPRESA(2) FROM DUAL").AsInteger(), 0);
}

// What the failed accounting run recorded survives the undoing of its writes
// and is written once by grava_inconsistencia; zera_inconsistencia drops it.
TEST_F(ErpTest, RecordedInconsistenciesAreWrittenByGravaAndDroppedByZera) {
    auto& engine = erp.Engine();
    engine.StartTransaction();
    erpdb::routines::RegistraInconsistenciaContabil(
        engine, {rtl::Variant(1), testsupport::FixedNow(), "R-9", "NFS", "9", "Histórico sem conta"});
    engine.Rollback();
    Exec("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    Exec("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    auto rows = Rows("SELECT CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, DATA "
                     "FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(rows[0][4]), "Histórico sem conta");
    EXPECT_EQ(rows[0][5].Type(), rtl::VarType::DateTime);
    erpdb::routines::RegistraInconsistenciaContabil(engine, {rtl::Variant(1), testsupport::FixedNow(), "", "", "", "x"});
    Exec("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
         "DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;");
    Exec("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
}

// Without a separator the company's own one, "/" while the company has none.
TEST_F(ErpTest, TitleNumberTakesTheGivenSeparatorAndFormat) {
    const char* sql =
        "select korva_fin.pkg_titulo_receber.formatanumerotituloreceber(:e, :n, :p, :s, :f) retorno from dual";
    EXPECT_EQ(Scalar(sql, {{"e", 1, false}, {"n", "4471", false}, {"p", 2, false}, {"s", "-", false}, {"f", "000", false}}),
              rtl::Variant("4471-002"));
    EXPECT_EQ(Scalar(sql, {{"e", 1, false}, {"n", "4471", false}, {"p", 2, false}, {"s", "", false}, {"f", "", false}}),
              rtl::Variant("4471/2"));
}

// The payee code arrives as the code followed by its digit, as the slip
// queries join them: the last character is the digit.
TEST_F(ErpTest, PayeeCodeSplitsItsLastCharacterOffAsTheDigit) {
    const char* sql = "select korva_fin.pkg_remessa.formata_codigo_cedente(:b, :c || :d) retorno from dual";
    const struct {
        const char *codigo, *digito, *formatado;
    } casos[] = {
        {"123456", "7", "123456-7"}, {"0012345", "6", "12345-6"}, {"0000", "5", "0-5"},
        {"123456", "", "12345-6"},   {"7", "", "7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Scalar(sql, {{"b", 104, false}, {"c", c.codigo, false}, {"d", c.digito, false}}).AsString(),
                  c.formatado)
            << c.codigo << " " << c.digito;
    EXPECT_TRUE(Scalar(sql, {{"b", 104, false}, {"c", rtl::Variant(), false}, {"d", rtl::Variant(), false}}).IsNull());
}

// A due date off the banks' calendar moves to the next day they open:
// past weekends, the national holidays, the Easter-based bank holidays and
// 31 December; a business day stays.
TEST_F(ErpTest, ProrogedDueDateSkipsWeekendsAndBankHolidays) {
    const char* sql = "select korva_fin.pkg_financeiro.vencimento_prorrogado(1, :d) data from dual";
    const struct {
        rtl::TDateTime dia, util;
    } casos[] = {
        {rtl::EncodeDate(2026, 12, 25), rtl::EncodeDate(2026, 12, 28)},  // Christmas, then the weekend
        {rtl::EncodeDate(2026, 2, 16), rtl::EncodeDate(2026, 2, 18)},    // Carnival Monday and Tuesday
        {rtl::EncodeDate(2026, 4, 3), rtl::EncodeDate(2026, 4, 6)},      // Good Friday
        {rtl::EncodeDate(2026, 6, 4), rtl::EncodeDate(2026, 6, 5)},      // Corpus Christi
        {rtl::EncodeDate(2026, 12, 31), rtl::EncodeDate(2027, 1, 4)},    // closed to the public, New Year
        {rtl::EncodeDate(2026, 11, 20), rtl::EncodeDate(2026, 11, 23)},
        {rtl::EncodeDate(2027, 1, 9), rtl::EncodeDate(2027, 1, 11)},     // a Saturday
        {rtl::EncodeDate(2026, 12, 10), rtl::EncodeDate(2026, 12, 10)},  // a business day
        {rtl::EncodeDate(2026, 2, 18), rtl::EncodeDate(2026, 2, 18)},    // Ash Wednesday opens
    };
    for (const auto& c : casos)
        EXPECT_EQ(Scalar(sql, {{"d", rtl::Variant(c.dia), false}}).AsDateTime().Value, c.util.Value)
            << rtl::DateToStr(c.dia);
}

// A payable due on a Saturday is paid on Monday without the fine and the
// interest, as the bank takes the supplier's slip; from Tuesday they run
// from the due date itself, as for a title due on a business day.
TEST_F(ErpTest, APayableDueOffTheBanksCalendarOwesNothingOnTheNextBusinessDay) {
    const struct {
        const char *vencimento, *dia;
        double atualizado;
    } casos[] = {
        {"2027-01-09", "2027-01-11", 1000},  // Saturday, on Monday
        {"2027-01-09", "2027-01-12", 1006.5},  // Saturday, on Tuesday: fine 2, three days of 1.5
        {"2026-12-10", "2026-12-11", 1003.5},  // Thursday, on Friday
    };
    int chave = 9400;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vencimento + std::string(" ") + c.dia);
        const std::string t = std::to_string(++chave);
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, VALOR, "
             "MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (" + t + ", 1, 1, 1000, 2, 1.5, DATE '" + c.vencimento + "')");
        EXPECT_NEAR(Scalar("SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(" + t + ", DATE '" + c.dia +
                           "') FROM DUAL")
                        .AsFloat(),
                    c.atualizado, 1e-9);
    }
}

TEST_F(ErpTest, InconsistencyListIsClearedByZeraInconsistencia) {
    Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, ESPECIE, DESCRICAO_ERRO) "
         "VALUES (1, SYSDATE, 'NF', 'conta sem plano')");
    Exec("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 1);
    Exec("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
         "DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
}

// ---- error translation -----------------------------------------------------

struct ErrorCase {
    const char* Raw;
    const char* UserText;  // MENSAGEM_ERRO
    bool Explained;        // MENSAGEM_PKG answers (else null)
};

class MensagemErro : public ErpTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MensagemErro, GivesTheUserText) {
    const ErrorCase& c = GetParam();
    EXPECT_EQ(Scalar("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", c.Raw, false}}),
              rtl::Variant(c.UserText));
    rtl::Variant pkg =
        Scalar("select korva.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", {{"mensagem", c.Raw, false}});
    if (c.Explained)
        EXPECT_EQ(pkg, rtl::Variant(c.UserText));
    else
        EXPECT_TRUE(pkg.IsNull()) << rtl::VarToStr(pkg);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MensagemErro,
    ::testing::Values(
        ErrorCase{"ORA-20001: Pedido sem itens.", "Pedido sem itens.", true},
        ErrorCase{"ORA-20001: Cliente bloqueado.\nORA-06512: at \"KORVA_VEN.PKG_PEDIDO\", line 12\n"
                  "ORA-06512: at line 1",
                  "Cliente bloqueado.", true},
        // an application error raised over several lines keeps them, not its call stack
        ErrorCase{"ORA-20001: Pedido 77 sem itens.\nInclua um item antes de liberar.\r\n"
                  "ORA-06512: at \"KORVA_VEN.PKG_PEDIDO\", line 12\nORA-06512: at line 1",
                  "Pedido 77 sem itens.\nInclua um item antes de liberar.", true},
        ErrorCase{"ORA-20001: ORA-20002: Limite de crédito excedido", "Limite de crédito excedido", true},
        // the caller's own words before the error stay, the error is translated in its place
        ErrorCase{"Erro ao importar nota 4521 - ORA-00001: unique constraint (KORVA_MAT.PK_NOTA_ENTRADA) violated",
                  "Erro ao importar nota 4521 - Registro duplicado: já existe um registro com a mesma chave.", true},
        ErrorCase{"Erro ao comunicar com o WebHooks \rORA-00054: resource busy and acquire with NOWAIT specified "
                  "or timeout expired",
                  "Erro ao comunicar com o WebHooks \rRegistro bloqueado por outro usuário. Tente novamente.", true},
        ErrorCase{"Problemas ao setar a NFe em digitação\r\nORA-20105: Romaneio já faturado!\nORA-06512: at line 1",
                  "Problemas ao setar a NFe em digitação\r\nRomaneio já faturado!", true},
        ErrorCase{"Problemas ao setar a NFe em processamento\r\nORA-20001: ORA-20002: Limite de crédito excedido\n"
                  "ORA-06512: at line 1",
                  "Problemas ao setar a NFe em processamento\r\nLimite de crédito excedido", true},
        ErrorCase{"Erro ao importar nota 4521 - ORA-00942: table or view does not exist",
                  "Erro ao importar nota 4521 - ORA-00942: table or view does not exist", false},
        ErrorCase{"ORA-00001: unique constraint (KORVA_VEN.PK_ROMANEIO) violated",
                  "Registro duplicado: já existe um registro com a mesma chave.", true},
        ErrorCase{"ORA-01400: cannot insert NULL into (\"KORVA\".\"LOG_KORVA\".\"USUARIO\")",
                  "O campo USUARIO é obrigatório.", true},
        ErrorCase{"ORA-02292: integrity constraint (KORVA_VEN.FK_ITEM_PEDIDO) violated - child record found",
                  "Este registro não pode ser excluído porque possui registros dependentes.", true},
        ErrorCase{"ORA-12899: value too large for column \"KORVA\".\"LOG_KORVA\".\"ACTION\" (actual: 31, "
                  "maximum: 30)",
                  "O valor informado excede o tamanho do campo ACTION.", true},
        ErrorCase{"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist", false},
        ErrorCase{"Tipo de dado inválido!", "Tipo de dado inválido!", false},
        ErrorCase{"ORA-2000: not a code", "ORA-2000: not a code", false}));

TEST_F(ErpTest, MensagemErroTranslatesTheEnginesOwnErrors) {
    std::string raised;
    try {
        Exec("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Nota fiscal já transmitida'); END;");
    } catch (const oraemu::EOracleError& e) {
        raised = e.Message();
    }
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(Scalar("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raised, false}}),
              rtl::Variant("Nota fiscal já transmitida"));
    raised.clear();
    try {
        Exec("BEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'Nota 4521 já transmitida.' || CHR(10) || "
             "'Cancele-a antes de alterar.');\nEND;");
    } catch (const oraemu::EOracleError& e) {
        raised = e.Message();
    }
    ASSERT_NE(raised.find("ORA-06512"), std::string::npos) << raised;
    EXPECT_EQ(Scalar("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raised, false}}),
              rtl::Variant("Nota 4521 já transmitida.\nCancele-a antes de alterar."));

    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)");
    try {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)");
        FAIL() << "duplicate key accepted";
    } catch (const oraemu::EOracleError& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_EQ(Scalar("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", e.Message(), false}}),
                  rtl::Variant("Registro duplicado: já existe um registro com a mesma chave."));
    }
    EXPECT_TRUE(Scalar("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", rtl::Null, false}})
                    .IsNull());
}

TEST(ErpRoutines, RegisteringTwiceKeepsOneWorkingSetAndCoversEveryPackage) {
    erpdb::RegisterRoutines();
    erpdb::RegisterRoutines();
    for (const char* name :
         {"KORVA.SET_NLS_PARAMETERS", "korva.pkg_korva.set_empresa", "KORVA.PKG_KORVA.GET_EMPRESA",
          "KORVA.PKG_KORVA.SET_USUARIO", "KORVA.PKG_KORVA.GET_NO_INSERT", "KORVA.PKG_KORVA.GET_NO_UPDATE",
          "KORVA.PKG_KORVA.GET_NO_DELETE", "KORVA.PKG_RPL.ENABLE_REPLICATION_MODE",
          "KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", "korva.pkg_erro.MENSAGEM_ERRO", "KORVA.PKG_ERRO.MENSAGEM_PKG",
          "KORVA.PERMISSAO_EMPRESA", "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
          "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"})
        EXPECT_NE(oraemu::FindRoutine(name), nullptr) << name;
}

}  // namespace

namespace {

// The note against its physical reception: the weight short of the note's
// beyond the company's weight-loss limit asks for a manual adjustment; a
// loss within it, or a material not weighed in kilograms, does not.
TEST_F(ErpTest, TheNotesDivergenceAgainstItsReceptionFlagsWeightLossBeyondTheLimit) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, LIMITE_QUEBRA_PESO) VALUES (1, 2)");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'ALCATRA', 'KG')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('10', 'CAIXA', 'UN')");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (500, 10, 'FRIGO A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
         "CODIGO_FORNECEDOR) VALUES (1, 1, 321, '1', 500)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (1, 1, '9', 100)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (2, 1, '10', 5)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, APURACAO_QUANTIDADE_EXPEDIDA) "
         "VALUES (91, 91, '9', 1)");
    Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE, ID_ENTIDADE) "
         "VALUES (61, 321, '1', 10)");
    auto recebe = [&](double peso) {
        Exec("DELETE FROM KORVA_VEN.ITEM_RECEPCAO_PRODUTO");
        Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (62, 61, 91, 4, " + std::to_string(peso) + ")");
        return Rows("SELECT CODIGO_MATERIAL, PESO_NOTA, PESO_RECEPCAO, QTDE_RECEPCAO, DIFERENCA_PESO, "
                    "DIFERENCA_AJUSTE_MANUAL FROM TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(1)) PPL "
                    "ORDER BY CODIGO_MATERIAL");
    };
    auto r = recebe(97.5);  // 2.5 kg short of 100: beyond 2 %
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].AsString(), "10");
    EXPECT_EQ(r[0][5].AsInteger(), 0);
    EXPECT_EQ(r[1][0].AsString(), "9");
    EXPECT_DOUBLE_EQ(r[1][1].AsFloat(), 100);
    EXPECT_DOUBLE_EQ(r[1][2].AsFloat(), 97.5);
    EXPECT_DOUBLE_EQ(r[1][3].AsFloat(), 4);
    EXPECT_DOUBLE_EQ(r[1][4].AsFloat(), -2.5);
    EXPECT_EQ(r[1][5].AsInteger(), 1);
    r = recebe(98.5);  // within the limit
    EXPECT_EQ(r[1][5].AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(1)) PPL "
                     "WHERE PPL.DIFERENCA_AJUSTE_MANUAL >= 1").AsInteger(),
              0);
    // 0.5 % of 1000.600 kg is 5.003 kg: a loss of exactly that is within it
    Exec("UPDATE KORVA_FIN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0.5");
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE = 1000.6 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    for (auto [peso, diferenca, ajuste] : {std::tuple{995.597, -5.003, 0}, std::tuple{995.596, -5.004, 1}}) {
        r = recebe(peso);
        EXPECT_EQ(r[1][4].AsFloat(), diferenca) << peso;
        EXPECT_EQ(r[1][5].AsInteger(), ajuste) << peso;
    }
    // A product received without a material and an item without one still
    // give the note's divergences; the null material matches nothing.
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, APURACAO_QUANTIDADE_EXPEDIDA) VALUES (93, 93, 1)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (3, 1, 7)");
    Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
         "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (63, 61, 93, 3, 30)");
    r = Rows("SELECT NVL(CODIGO_MATERIAL, '-'), QTDE_NOTA, QTDE_RECEPCAO FROM "
             "TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(1)) PPL ORDER BY 1");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][0].AsString(), "-");
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 7);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 0);
}

// The note's products against its items' totals are compared to the cent,
// each rounded on its decimal value: items of 1.005 make 1.01.
// The average cost of a material: 100 kg at 10,00 on a closed note and 100
// kg at 20,00 on a second note, which counts unless cancelled or denied;
// the open note being typed counts.
TEST_F(ErpTest, TheAverageCostLeavesOutCancelledAndDeniedNotes) {
    for (int nota : {1, 2}) {
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "DATA_ENTRADA, SITUACAO) VALUES (:N, 1, :N, '1', TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'F')",
             {{"N", nota, false}});
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE, VALOR_UNITARIO) VALUES (:N, :N, '9', 100, :V)",
             {{"N", nota, false}, {"V", nota * 10, false}});
    }
    for (auto [situacao, custo] : {std::tuple{"F", 15.0}, std::tuple{"A", 15.0}, std::tuple{"D", 15.0},
                                   std::tuple{"C", 10.0}, std::tuple{"R", 10.0}}) {
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 2",
             {{"S", std::string(situacao), false}});
        EXPECT_EQ(Scalar("SELECT KORVA_MAT.CUSTO_MEDIO('9', SYSDATE, 1) FROM DUAL").AsFloat(), custo) << situacao;
    }
}

TEST_F(ErpTest, TheNotesTotalAgainstItsItemsIsComparedInCents) {
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "VALOR_TOTAL) VALUES (1, 1, '9', 0.5)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "VALOR_TOTAL) VALUES (2, 1, '10', 0.505)");
    for (const char* m : {"9", "10"})
        Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('") + m +
             "', 'CAIXA', 'UN')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE) "
         "VALUES (1, 1, 321, '1')");
    for (auto [produtos, divergencias] : {std::tuple{1.01, 0}, std::tuple{1.0, 1}}) {
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = :P", {{"P", produtos, false}});
        Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(1); END;");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE DESCRICAO = "
                         "'Total dos itens difere do total de produtos e serviços da nota'")
                      .AsInteger(),
                  divergencias)
            << produtos;
    }
    // The divergence shows the items' total as the cents it was compared in.
    auto r = Rows("SELECT VALOR_A, VALOR_B FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), "1,01");
    EXPECT_EQ(r[0][1].AsString(), "1,00");
}

// A changed discount of an item moves its cost objects in proportion, the
// cent on the largest, and the note's lines carried from the items follow;
// a line typed on the note (ORIGEM 'M') and another note's line stay.
TEST_F(ErpTest, AnItemsNewDiscountMovesItsCostObjectsAndTheNotesCarriedLines) {
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "CODIGO_ALMOXARIFADO) VALUES (1, 10, '9', 3)");
    for (const char* o : {"(1, 10, 9, 3, 100, 71, 66.67)", "(2, 10, 9, 3, 100, 72, 33.33)", "(3, 10, 8, 3, 100, 71, 50)"})
        Exec(std::string("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                         "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, "
                         "CODIGO_OBJETO_CUSTO, VALOR) VALUES ") + o);
    for (const char* c : {"(1, 10, 100, 71, 116.67, 'A')", "(2, 10, 100, 72, 33.33, 'A')", "(3, 10, 100, 71, 20, 'M')",
                          "(4, 11, 100, 71, 66.67, 'A')"})
        Exec(std::string("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                         "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES ") + c);
    auto valores = [&](const char* sql) {
        std::vector<double> v;
        for (const auto& l : Rows(sql)) v.push_back(l[0].AsFloat());
        return v;
    };
    const char* objetos = "SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA";
    const char* linhas = "SELECT VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO ORDER BY ID_NOTA_ENTRADA_CUSTO";
    struct Caso {
        const char* chamada;
        std::vector<double> objetos, linhas;
    };
    const Caso casos[] = {
        // 1,00 more discount: -0,67 and -0,33
        {"(1, 0, 0, 1, 0)", {66.0, 33.0, 50}, {116.0, 33.0, 20, 66.67}},
        // 0,01 less discount and 0,01 more expenses: +0,02, split 0,01 each
        {"(1, 1, 0, 0.99, 0.01)", {66.01, 33.01, 50}, {116.01, 33.01, 20, 66.67}},
        // nothing changes
        {"(1, 0.5, 2, 0.5, 2)", {66.01, 33.01, 50}, {116.01, 33.01, 20, 66.67}},
    };
    for (const Caso& c : casos) {
        Exec(std::string("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC") + c.chamada + "; END;");
        EXPECT_EQ(valores(objetos), c.objetos) << c.chamada;
        EXPECT_EQ(valores(linhas), c.linhas) << c.chamada;
    }
    // a cent over two equal objects: each half cent goes to the even 0, the
    // cent to the first of the largest
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "CODIGO_ALMOXARIFADO) VALUES (2, 12, '7', 3)");
    for (const char* o : {"(5, 12, 7, 3, 100, 71, 50)", "(6, 12, 7, 3, 100, 72, 50)"})
        Exec(std::string("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                         "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, "
                         "CODIGO_OBJETO_CUSTO, VALOR) VALUES ") + o);
    Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(2, 0.01, 0, 0, 0); END;");
    EXPECT_EQ(valores("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12 "
                      "ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"),
              (std::vector<double>{50.01, 50}));
}

// A payable title's lines rebuilt from its inbound note's distribution,
// scaled by the note's value: for an ICMS transfer of total 0 that is the
// ICMS it credits. A note with nothing to scale by leaves the lines alone.
TEST_F(ErpTest, ANotesTitleTakesItsDistributionScaledByTheNotesValue) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_TRANSFERENCIA_ICMS) VALUES (5, 1);
INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_TRANSFERENCIA_ICMS) VALUES (6, 0);
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (40, 0, 5);
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (41, 0, 6);
INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO)
  VALUES (40, 1, 0, 180);
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (1, 40, 3101, 10, 180);
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (2, 41, 3101, 10, 50);
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (90, 180);
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (91, 50);
INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)
  VALUES (1, 90, 3101, 170);
INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)
  VALUES (2, 91, 3101, 50)
)");
    auto linhas = [&](int titulo) {
        std::vector<std::tuple<double, double>> v;  // cost object (0 for none), value
        for (const auto& r : Rows("SELECT NVL(CODIGO_OBJETO_CUSTO, 0), VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR"
                                  " WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(titulo) +
                                  " ORDER BY ID_CUSTO_TITULO_PAGAR"))
            v.emplace_back(r[0].AsFloat(), r[1].AsFloat());
        return v;
    };
    Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(40, 90); END;");
    EXPECT_EQ(linhas(90), (std::vector<std::tuple<double, double>>{{10, 180}}));
    Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(41, 91); END;");
    EXPECT_EQ(linhas(91), (std::vector<std::tuple<double, double>>{{0, 50}}));
}

// The items an order brings into a note: the merchandise value is the
// balance times the unit value to the cent, half away from zero on the
// decimal product (1 x 1.005 is 1.01, not the binary 1.00).
TEST_F(ErpTest, OrderItemsBroughtIntoANoteValueTheBalanceToTheCent) {
    Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
         "VALUES (1, 2026, 7)");
    const struct {
        const char* quantidade;  // ordered, received
        const char* unitario;
        double mercadoria;
    } casos[] = {{"1, 0", "1.005", 1.01}, {"3, 0", "0.335", 1.01}, {"2, 0", "0.0625", 0.13},
                 {"5, 4", "2.675", 2.68}, {"1, 0", "100.5", 100.5}};
    int id = 0;
    for (const auto& c : casos) {
        ++id;
        Exec("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
             "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES (" + std::to_string(id) + ", 2026, 7, '" +
             std::to_string(100 + id) + "', " + c.quantidade + ", " + c.unitario + ")");
    }
    Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(1, 2026, 7); END;");
    const auto r = Rows("SELECT CODIGO_MATERIAL, VALOR_MERCADORIA FROM KORVA_MAT.ITEM_ENTRADA "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 1 ORDER BY TO_NUMBER(CODIGO_MATERIAL)");
    ASSERT_EQ(r.size(), std::size(casos));
    for (size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i][1].AsFloat(), casos[i].mercadoria) << casos[i].quantidade << " x " << casos[i].unitario;
}

}  // namespace

// The coupons' fiscal texts: a point, the given decimals, half away from
// zero on the stored decimal value, null kept.
TEST_F(ErpTest, CouponValuesAreWrittenWithAPointAndTheGivenDecimals) {
    const char* sql = "SELECT KORVA_PDV.FORMAT_VALOR_NFCE(:valor, :casas) TEXTO FROM DUAL";
    const struct {
        double valor;
        double casas;
        const char* texto;
    } casos[] = {{12.5, 2, "12.50"}, {0.125, 2, "0.13"}, {1234567.891, 2, "1234567.89"}, {3, 4, "3.0000"},
                 {-0.004, 2, "0.00"}, {-2.675, 2, "-2.68"}, {0.33335, 4, "0.3334"}};
    for (const auto& c : casos)
        EXPECT_EQ(Scalar(sql, {{"valor", c.valor, false}, {"casas", c.casas, false}}), rtl::Variant(c.texto))
            << c.valor;
    EXPECT_TRUE(Scalar(sql, {{"valor", rtl::Variant(), false}, {"casas", 2.0, false}}).IsNull());
}

// A product's quantity in its material's unit: multiplied by the box
// quantity, divided when the product converts by 'E'; an unset box counts
// one, an unknown product converts one to one.
TEST_F(ErpTest, AProductsQuantityConvertsByItsMethod) {
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES "
         "(91, 12, NULL)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES "
         "(92, 12, 'E')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES "
         "(93, 0, 'E')");
    const char* sql = "SELECT KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(:p, 24) Q FROM DUAL";
    const std::pair<double, double> casos[] = {{91, 288}, {92, 2}, {93, 24}, {99, 24}};
    for (const auto& [produto, quantidade] : casos)
        EXPECT_DOUBLE_EQ(Scalar(sql, {{"p", produto, false}}).AsFloat(), quantidade) << produto;
}


// KORVA.VALIDA_GTIN checks a GTIN's length and check digit, and nothing
// else: which prefixes name a trade item is the module's own rule.
TEST_F(ErpTest, ValidaGtinChecksTheLengthAndTheCheckDigit) {
    const std::pair<const char*, int> casos[] = {
        {"7891234567895", 1}, {"036000291452", 1}, {"96385074", 1}, {"17891234000016", 1},
        {"2000010000005", 1}, {"0000000000000", 1},  // sound digits, whatever the prefix
        {"7891234567890", 0},                        // the check digit is 5
        {"12345", 0}, {"789123456789X", 0},
    };
    for (const auto& [codigo, valido] : casos)
        EXPECT_EQ(Scalar(std::string("SELECT KORVA.VALIDA_GTIN('") + codigo + "') FROM DUAL").AsInteger(), valido) << codigo;
    EXPECT_EQ(Scalar("SELECT KORVA.VALIDA_GTIN(NULL) FROM DUAL").AsInteger(), 0);
}
