// The ERP schema as the foundation's statements use it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/Strings.h"
#include "SqlDump.h"
#include "support/ErpFixture.h"

namespace {

using erpdbtest::Dump;
using testsupport::ErpTest;

TEST(ErpSchemaFiles, EmbeddedCopiesMatchTheSourceFolderInNameOrder) {
    const std::filesystem::path dir = ERPDB_SCHEMA_DIR;
    std::vector<std::string> onDisk;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".sql")
            onDisk.push_back(std::filesystem::relative(e.path(), dir).generic_string());
    std::sort(onDisk.begin(), onDisk.end());

    const auto& files = erpdb::SchemaFiles();
    ASSERT_EQ(files.size(), onDisk.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].Name, onDisk[i]);
        std::ifstream in(dir / onDisk[i], std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(files[i].Text, text) << onDisk[i];
    }
}

// Everything SQLite and the engine keep of a database's schema, as text.
std::string SchemaDump(oraemu::Engine& e) {
    return Dump(e, {
                       "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name",
                       "SELECT type, name, sql FROM sqlite_temp_master ORDER BY type, name",
                       "SELECT * FROM \"ORAEMU$SEQUENCES\" ORDER BY 1",
                       "SELECT * FROM \"ORAEMU$CONSTRAINTS\" ORDER BY 1, 2, 3",
                       "SELECT * FROM \"ORAEMU$VIEW_DATES\" ORDER BY 1, 2",
                       "SELECT * FROM \"ORAEMU$TEMP_TABLES\" ORDER BY 1",
                       "SELECT NAME, USER_ID FROM \"ORAEMU$USERS\" ORDER BY 1",
                   });
}

// Every table's columns (name, type, mandatory, default, key) in their
// order, every other object's text and the engine's catalogue rows.
std::string ColumnDump(oraemu::Engine& e) {
    return Dump(e, {
                       "SELECT m.name, c.cid, c.name, c.type, c.\"notnull\", c.dflt_value, c.pk FROM sqlite_master m, "
                       "pragma_table_info(m.name) c WHERE m.type = 'table' ORDER BY m.name, c.cid",
                       "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type <> 'table' ORDER BY type, name",
                       "SELECT * FROM \"ORAEMU$SEQUENCES\" ORDER BY 1",
                       "SELECT * FROM \"ORAEMU$CONSTRAINTS\" ORDER BY 1, 2, 3",
                   });
}

// What running each file as written makes: tables and sequences, then the
// files that only alter a table, then the views, then the triggers.
std::unique_ptr<oraemu::Engine> AsWritten(const std::vector<erpdb::SchemaFile>& files) {
    auto e = oraemu::Engine::Open(":memory:", "KORVA");
    auto phase = [](std::string_view t) {
        size_t i = 0;
        while (i < t.size() && (std::isspace(static_cast<unsigned char>(t[i])) || t.compare(i, 2, "--") == 0))
            i = t.compare(i, 2, "--") == 0 ? t.find('\n', i) : i + 1;
        std::string head = i < t.size() ? rtl::UpperCase(std::string(t.substr(i, 30))) : "";
        return head.rfind("ALTER", 0) == 0             ? 1
               : head.find("VIEW") != std::string::npos    ? 2
               : head.find("TRIGGER") != std::string::npos ? 3
                                                           : 0;
    };
    for (int p = 0; p <= 3; ++p)
        for (const auto& f : files)
            if (phase(f.Text) == p) e->ExecuteScript(f.Text);
    return e;
}

// Building the schema folds the columns that ALTER TABLE adds into their
// CREATE TABLE; the result must be what running the files as written makes.
TEST(ErpSchemaBuild, FoldedColumnsKeepThePlacesTheFilesGiveThem) {
    erpdb::RegisterRoutines();
    auto folded = oraemu::Engine::Open(":memory:", "KORVA");
    erpdb::CreateSchema(*folded);
    const std::string dump = ColumnDump(*folded);
    EXPECT_GT(dump.size(), 100000u);
    EXPECT_EQ(dump, ColumnDump(*AsWritten(erpdb::SchemaFiles())));

    // the cases the ERP's files do not all show
    const std::vector<erpdb::SchemaFile> files = {
        // added by a file named before the table's, and one after
        {"X/A.antes.sql", "ALTER TABLE X.A ADD (C VARCHAR2(5) DEFAULT 'a,(b)' -- a ) in a comment\n);"},
        {"X/A.sql", "CREATE TABLE X.A (\n  ID NUMBER NOT NULL, -- (\n  /* ) */ B DATE\n);\n"
                    "ALTER TABLE X.A ADD (D NUMBER(3) DEFAULT 7);\nALTER TABLE X.A ADD E NUMBER;\n"},
        {"X/A.depois.sql", "ALTER TABLE x.a ADD (F NUMBER NOT NULL, G VARCHAR2(1));\n"
                           "ALTER TABLE X.A MODIFY (G VARCHAR2(3));"},
        // a table constraint: SQLite takes no column after it
        {"X/K.sql", "CREATE TABLE X.K (ID NUMBER, CONSTRAINT PK_K PRIMARY KEY (ID));"},
        {"X/K.z.sql", "ALTER TABLE X.K ADD (NOME VARCHAR2(10));"},
        {"X/V.sql", "CREATE OR REPLACE VIEW X.V AS SELECT A.*, K.NOME FROM X.A, X.K WHERE A.ID = K.ID;"},
        // a trigger, named before its table, sees every column of it
        {"X/A.0_gatilho.sql", "CREATE OR REPLACE TRIGGER X.TRG_A\nBEFORE INSERT ON X.A FOR EACH ROW\n"
                              "BEGIN\n  :NEW.G := NVL(:NEW.G, 'abc');\nEND;\n/\n"},
    };
    auto small = oraemu::Engine::Open(":memory:", "KORVA");
    erpdb::CreateSchema(*small, files);
    EXPECT_EQ(ColumnDump(*small), ColumnDump(*AsWritten(files)));
    auto cols = small->Execute("SELECT * FROM X.V").Columns;
    std::string names;
    for (const auto& c : cols) names += c.Name + " ";
    EXPECT_EQ(names, "ID B D E C F G NOME ");
    small->Execute("INSERT INTO X.A (ID, F) VALUES (1, 2)");
    EXPECT_EQ(small->Execute("SELECT G FROM X.A").Rows.at(0).at(0).AsString(), "abc");

    // a column's error names the table's file and the file that adds it
    const std::vector<erpdb::SchemaFile> bad = {
        {"X/A.sql", "CREATE TABLE X.A (ID NUMBER);"},
        {"X/A.y.sql", "ALTER TABLE X.A ADD (ID NUMBER);"},
    };
    auto e = oraemu::Engine::Open(":memory:", "KORVA");
    try {
        erpdb::CreateSchema(*e, bad);
        ADD_FAILURE() << "a column defined twice was taken";
    } catch (const oraemu::EOracleError& err) {
        EXPECT_NE(err.Message().find("X/A.sql (with the columns of X/A.y.sql)"), std::string::npos) << err.Message();
    }
}

// Databases copied from one build of the schema per process must be what a
// build of their own makes, and each copy its own.
TEST(ErpSchemaCopy, CopiesAreTheSchemaABuildMakesEachOnItsOwn) {
    auto file = std::filesystem::temp_directory_path() / ("erpdb_schema_" + std::to_string(::getpid()) + ".db");
    auto built = erpdb::CreateDatabase(file.string(), "KORVA");
    auto first = erpdb::CreateDatabase(":memory:", "KORVA");
    auto second = erpdb::CreateDatabase(":memory:", "KORVA");
    const std::string dump = SchemaDump(*built);
    EXPECT_GT(dump.size(), 100000u);
    EXPECT_EQ(SchemaDump(*first), dump);
    EXPECT_EQ(SchemaDump(*second), dump);
    auto copyFile = file.string() + ".copia";
    EXPECT_EQ(SchemaDump(*erpdb::CopyDatabase(copyFile, "KORVA")), dump);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copyFile + suffix);
    // a file made once the process has the schema built is a copy of it
    EXPECT_EQ(SchemaDump(*erpdb::CreateDatabase(copyFile, "KORVA")), dump);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copyFile + suffix);

    first->Execute("INSERT INTO KORVA.PARAMETERS (NAME) VALUES ('Modelo')");
    EXPECT_EQ(second->Execute("SELECT COUNT(*) FROM KORVA.PARAMETERS").Rows[0][0].AsInteger(), 0);
    EXPECT_EQ(erpdb::CreateDatabase(":memory:", "KORVA")->Execute("SELECT COUNT(*) FROM KORVA.PARAMETERS").Rows[0][0]
                  .AsInteger(), 0);
    // another user's database has that user's session
    EXPECT_EQ(erpdb::CreateDatabase(":memory:", "operador")->Execute("SELECT USER FROM DUAL").Rows[0][0],
              rtl::Variant("OPERADOR"));

    built.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Each statement names every column the foundation reads or writes.
TEST_F(ErpTest, TablesHaveTheColumnsTheFoundationUses) {
    const char* statements[] = {
        "select NAME, C_VALUE, N_VALUE from korva.korva_session",
        "SELECT CHAVE, NUMERO, CARACTER, DATA FROM KORVA.CLAUSULA_IN",
        "SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL FROM KORVA.LOG_KORVA",
        "SELECT ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA FROM KORVA.PREFERENCIA_USUARIO",
        "select UPPER(min(name)) NAME from KORVA.parameters",
        "select RAZAO_SOCIAL, RAMO_ATIVIDADE, LOGOTIPO from KORVA_FIS.EMPRESA WHERE Codigo_Empresa = 1",
        "SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS",
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
        "FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO",
    };
    for (const char* sql : statements) EXPECT_NO_THROW(Rows(sql)) << sql;
}

TEST_F(ErpTest, ConfigurationKeysReadByNameAndNullWithoutARow) {
    const char* keys[] = {
        "APROVACAO_PAGAMENTO", "ativa_log_auditoria", "ATIVA_NOTA_ENTRADA_UNIFICADA", "CALCULO_FATURAMENTO",
        "calculo_mora", "calculo_multa", "codigo_cooperativa", "codigo_pais_empresa", "COMPRA_GRADE",
        "conta_corrente_titulo_receber", "CONTROLA_FORMULARIO", "controla_lucro_perda", "Data_Sistema_Custo_NE",
        "Documento_Nota_Entrada", "EXPORTACAO_FRETE", "FATURAMENTO_MANUAL", "FILTRA_AGENTE_TITULO_RECEBER",
        "forma_faturamento", "GERAR_ITEM_ENTRADA", "GERAR_ROMANEIO_PEDIDO", "GERAR_TITULO_FRETE_CTRC",
        "gera_doc_sequencial_bancario", "imprime_certificado_inspecao", "imprime_ctrc", "imprime_duplicata",
        "imprime_guia_transito", "imprime_nota_entrada", "imprime_nota_saida", "IMPRIME_RECIBO_PAGAR",
        "INICIO_NOVA_DEV_FINANCEIRA", "INSERE_TITULO_AUTOMATICO_NF", "limite_itens_pedido", "MASCARA_CNPJ",
        "METODO_EXPEDICAO", "MOEDA_ESTRANGEIRA1", "MOEDA_NACIONAL", "MULTI_TABELA_APP_PEDIDO",
        "PLANO_CONTAS_UNIFICADO", "RECIBO_TITULO_PAGAR", "tabela_pauta", "total_itens_nota", "utiliza_academico",
        "UTILIZA_EMPRESA_LOCAL", "UTILIZA_LEITOR_CHEQUE", "UTILIZA_LIBERACAO_ROMANEIO",
        "UTILIZA_MATERIAL_FORNECEDOR", "UTILIZA_OBJETO_CUSTO_ENTRADA", "UTILIZA_PEDIDO_BALCAO",
        "UTILIZA_PEDIDO_PLATAFORMA", "utiliza_replicacao_dados", "UTILIZA_TABELA_PRECO", "VALIDAR_CNPJ_CPF",
        "VALIDA_SITUACAO_NE_FECHAMENTO", "VALOR_UNITARIO_TABELA_PRECO", "VERSAO_CONTROLE_ESTOQUE",
        "VISUALIZA_NUMERO_COMPLEMENTO"};
    EXPECT_EQ(std::size(keys), 56u);
    for (const char* key : keys) {
        auto r = erp.Engine().Execute(std::string("SELECT ") + key + " FROM KORVA.CONFIG_KORVA");
        ASSERT_EQ(r.Columns.size(), 1u) << key;
        EXPECT_TRUE(r.Rows.empty()) << key;
    }

    Exec("INSERT INTO KORVA.CONFIG_KORVA (ATIVA_LOG_AUDITORIA, IMPRIME_NOTA_SAIDA, DATA_SISTEMA_CUSTO_NE) "
         "VALUES (0, 'ex_impressao_nota', TO_DATE('01/02/2026','DD/MM/YYYY'))");
    EXPECT_EQ(Scalar("SELECT ativa_log_auditoria FROM KORVA.CONFIG_KORVA"), rtl::Variant(0));
    EXPECT_EQ(Scalar("SELECT imprime_nota_saida FROM KORVA.CONFIG_KORVA"), rtl::Variant("ex_impressao_nota"));
    rtl::Variant d = Scalar("SELECT Data_Sistema_Custo_NE FROM KORVA.CONFIG_KORVA");
    EXPECT_EQ(d.Type(), rtl::VarType::DateTime);
    EXPECT_EQ(d.AsDateTime().Value, rtl::EncodeDate(2026, 2, 1).Value);
    EXPECT_TRUE(Scalar("SELECT IMPRIME_DUPLICATA FROM KORVA.CONFIG_KORVA").IsNull());
}

TEST_F(ErpTest, HostSessionRowsAreReadInOrderAndDeleted) {
    Exec("insert into korva.korva_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 2)");
    Exec("insert into korva.korva_session (name, c_value, n_value) values ('*BDE*DEFAULT COMPANY', '12', 1)");
    Exec("insert into korva.korva_session (name, c_value, n_value) values ('OTHER', 'x', 0)");
    auto rows = Rows("select * from korva.korva_session where name like '*BDE*%' order by n_value");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], rtl::Variant("*BDE*DEFAULT COMPANY"));
    EXPECT_EQ(rows[1][1], rtl::Variant("2"));
    Exec("delete korva.korva_session where name like '*BDE*%'");
    EXPECT_EQ(Scalar("select count(*) from korva.korva_session"), rtl::Variant(1));
}

TEST_F(ErpTest, KeyListFeedsASubquery) {
    Exec("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 19, false}});
    for (int n : {10, 30})
        Exec("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
             {{"CHAVE", 19, false}, {"DADOS", std::to_string(n), false}});
    Exec("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
         {{"CHAVE", 14, false}, {"DADOS", "20", false}});
    auto rows = Rows("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA "
                     "WHERE CODIGO_EMPRESA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 19)");
    EXPECT_TRUE(rows.empty());
    for (int c : {10, 20, 30})
        Exec("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (:c, 'X')", {{"c", c, false}});
    rows = Rows("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA "
                "WHERE CODIGO_EMPRESA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 19) "
                "ORDER BY CODIGO_EMPRESA");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].AsInteger(), 10);
    EXPECT_EQ(rows[1][0].AsInteger(), 30);
}

// The save block of the check-box preferences: one row per user and screen.
TEST_F(ErpTest, PreferenceBlockUpdatesOneRowPerUserAndScreen) {
    const char* block =
        "BEGIN \n  UPDATE KORVA.PREFERENCIA_USUARIO \n     SET PREFERENCIA = :PREFERENCIA \n"
        "   WHERE USERNAME = USER \n     AND FORM = :FORM; \n IF SQL%NOTFOUND THEN \n"
        "   INSERT INTO KORVA.PREFERENCIA_USUARIO ( \n     ID_PREFERENCIA_USUARIO, \n     USERNAME, \n"
        "     FORM, \n     PREFERENCIA) \n   VALUES ( \n     KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n"
        "     USER, \n     :FORM, \n     :PREFERENCIA \n   ); \n END IF; \nEND; ";
    auto save = [&](const char* text) {
        rtl::Bytes blob(text, text + std::strlen(text));
        Exec(block, {{"FORM", "F_DigitacaoPedido", false}, {"PREFERENCIA", blob, false}});
    };
    erp.SetUser("ANA");
    save("[CB1]\r\nChecked=True\r\n");
    save("[CB1]\r\nChecked=False\r\n");
    erp.SetUser("BRUNO");
    save("[CB1]\r\nChecked=True\r\n");

    auto rows = Rows("SELECT ID_PREFERENCIA_USUARIO, USERNAME, PREFERENCIA FROM KORVA.PREFERENCIA_USUARIO "
                     "ORDER BY ID_PREFERENCIA_USUARIO");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].AsInteger(), 1);
    EXPECT_EQ(rows[0][1], rtl::Variant("ANA"));
    auto bytes = rows[0][2].AsBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[CB1]\r\nChecked=False\r\n");
    EXPECT_EQ(rows[1][0].AsInteger(), 2);
    EXPECT_EQ(rows[1][1], rtl::Variant("BRUNO"));

    // The key of a second row for the same user and screen is refused.
    EXPECT_THROW(Exec("INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM) "
                      "VALUES (9, 'ANA', 'F_DigitacaoPedido')"),
                 oraemu::EOracleError);
}

// The audit block writes USER and SYSDATE.
TEST_F(ErpTest, AuditBlockWritesUserAndServerDate) {
    const char* block =
        "begin\n begin\n  insert into KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
        "    values (USER, sysdate, :form, :action, :log ); \n  commit;\n EXCEPTION WHEN others THEN\n"
        "   null;\n end;\nend;";
    erp.SetUser("ANA");
    Exec(block, {{"form", "F_Nota_Faturada", false}, {"action", "update", false}, {"log", "nota 10", false}});
    auto rows = Rows("SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM KORVA.LOG_KORVA");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], rtl::Variant("ANA"));
    EXPECT_EQ(rows[0][1].AsDateTime().Value, testsupport::FixedNow().Value);
    EXPECT_EQ(rows[0][2], rtl::Variant("F_Nota_Faturada"));
    EXPECT_EQ(rows[0][3], rtl::Variant("update"));
    EXPECT_EQ(rows[0][4], rtl::Variant("nota 10"));

}

TEST_F(ErpTest, PreferenceSequenceCountsFromOne) {
    EXPECT_EQ(Scalar("SELECT KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL").AsInteger(), 2);
}

}  // namespace
