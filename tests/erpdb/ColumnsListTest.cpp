// The ERP stand-in's columns against the list kept beside the schema
// (src/erpdb/schema/COLUMNS.tsv): a column renamed or dropped in a schema
// file, or given another type, without the list changing with it fails here.
// FAT_ERPDB_WRITE_COLUMNS=1 rewrites the list from the schema files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

namespace {

const std::string kLista = std::string(ERPDB_SCHEMA_DIR) + "/COLUMNS.tsv";

// "SCHEMA.TABLE<tab>COLUMN<tab>TYPE" of every table, in name and column order.
std::vector<std::string> Colunas(oraemu::Engine& e) {
    std::vector<std::string> linhas;
    auto linha = [](void* to, int, char** v, char**) {
        static_cast<std::vector<std::string>*>(to)->push_back(std::string(v[0]) + "\t" + v[1] + "\t" + v[2]);
        return 0;
    };
    char* erro = nullptr;
    const int rc = sqlite3_exec(e.Handle(),
                                // the global temporary tables' definitions stand in the temp schema
                                "SELECT n, c, t FROM ("
                                " SELECT m.name n, c.name c, c.type t, c.cid i FROM sqlite_master m,"
                                "        pragma_table_info(m.name) c WHERE m.type = 'table' AND m.name LIKE 'KORVA%.%'"
                                " UNION ALL"
                                " SELECT m.name, c.name, c.type, c.cid FROM sqlite_temp_master m,"
                                "        pragma_table_info(m.name, 'temp') c WHERE m.type = 'table' AND m.name LIKE 'KORVA%.%'"
                                ") ORDER BY n, i",
                                linha, &linhas, &erro);
    if (rc != SQLITE_OK) ADD_FAILURE() << erro;
    sqlite3_free(erro);
    return linhas;
}

std::vector<std::string> Lista() {
    std::ifstream in(kLista, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') linhas.push_back(l);
    return linhas;
}

// The listed columns the database lacks or types otherwise, one a line.
std::string Faltam(const std::vector<std::string>& lista, std::vector<std::string> atuais) {
    std::sort(atuais.begin(), atuais.end());
    std::string faltam;
    for (const auto& l : lista)
        if (!std::binary_search(atuais.begin(), atuais.end(), l)) faltam += l + "\n";
    return faltam;
}

std::unique_ptr<oraemu::Engine> Banco(const std::vector<erpdb::SchemaFile>& files) {
    auto e = oraemu::Engine::Open(":memory:", "KORVA");
    erpdb::CreateSchema(*e, files);
    return e;
}

TEST(ErpColumns, EveryListedColumnStandsUnderItsNameAndType) {
    erpdb::RegisterRoutines();
    auto e = Banco(erpdb::SchemaFiles());
    const auto atuais = Colunas(*e);
    if (std::getenv("FAT_ERPDB_WRITE_COLUMNS")) {
        std::ofstream out(kLista, std::ios::binary);
        out << "# Every column of the ERP stand-in's tables: table, column, type (see README.md).\n";
        for (const auto& l : atuais) out << l << "\n";
        GTEST_SKIP() << "wrote " << kLista;
    }
    const auto lista = Lista();
    ASSERT_GT(lista.size(), 3000u) << kLista;
    EXPECT_EQ(Faltam(lista, atuais), "") << "the schema no longer has these listed columns";
    // A column a schema file adds is listed too.
    EXPECT_EQ(Faltam(atuais, lista), "") << "columns of the schema missing from " << kLista
                                         << " (FAT_ERPDB_WRITE_COLUMNS=1 rewrites it)";
}

// Renaming a column in its schema file alone is caught.
TEST(ErpColumns, AColumnRenamedInItsFileAloneFailsTheList) {
    erpdb::RegisterRoutines();
    std::vector<std::string> textos;
    std::vector<erpdb::SchemaFile> files = erpdb::SchemaFiles();
    for (auto& f : files)
        if (f.Name == "KORVA_FIN/TITULO_RECEBER.colunas.sql") {
            std::string t(f.Text);
            t.replace(t.find("DATA_INTEGRACAO"), 15, "DATA_INTEGRADO");
            textos.push_back(t);
            f.Text = textos.back();
        }
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(Faltam(Lista(), Colunas(*Banco(files))), "KORVA_FIN.TITULO_RECEBER\tDATA_INTEGRACAO\tDATE\n");
}

// A statement naming a column the stand-in lacks fails as Oracle fails it;
// so do columns the plant's tables do not have (an account's bank is its
// agency's, processes and movement kinds carry no description).
TEST(ErpColumns, AnUnknownColumnIsOraclesInvalidIdentifier) {
    erpdb::RegisterRoutines();
    auto e = Banco(erpdb::SchemaFiles());
    const std::pair<const char*, const char*> casos[] = {
        {"SELECT T.RECIBO FROM KORVA_NFE.NOTA_FISCAL T", "RECIBO"},
        {"UPDATE KORVA_NFE.NOTA_FISCAL SET RECIBO = '1' WHERE ID_NOTA_FISCAL = 1", "RECIBO"},
        {"INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, RECIBO) VALUES (1, '1')", "RECIBO"},
        {"SELECT CC.CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE CC", "CODIGO_BANCO"},
        {"SELECT P.DESCRICAO FROM KORVA.PROCESSO_NOTIFICACAO P", "DESCRICAO"},
        {"SELECT E.DESCRICAO FROM KORVA_FIN.ESPECIE_MOVIMENTO E", "DESCRICAO"},
    };
    for (const auto& [sql, coluna] : casos) {
        try {
            e->Execute(sql);
            ADD_FAILURE() << sql;
        } catch (const oraemu::EOracleError& err) {
            EXPECT_EQ(err.Code(), 904) << sql;
            EXPECT_NE(err.Message().find(coluna), std::string::npos) << err.Message();
        }
    }
}

}  // namespace
