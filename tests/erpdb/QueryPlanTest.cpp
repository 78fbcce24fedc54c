// SQLite's plans of the statements that run over a plant's whole history:
// the billing workspace's loading-list search (as the screen writes it) and
// billing's own statements, translated on the stand-in's schema. A full scan
// of a large table inside a correlated subquery or a join's inner loop makes
// the statement grow with the history instead of the period searched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "billing/detail/ConsultaNotasFaturadas.h"
#include "billing/detail/ConsultaRomaneios.h"
#include "oraemu/Engine.h"
#include "plant/PlantData.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

struct PlanRow {
    int Id = 0, Parent = 0;
    std::string Detail;
};

std::vector<PlanRow> Plan(oraemu::Engine& engine, const std::string& oracleSql) {
    const std::string sql = "EXPLAIN QUERY PLAN " + engine.Translate(oracleSql);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(engine.Handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(engine.Handle());
    std::vector<PlanRow> rows;
    while (s && sqlite3_step(s) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 3))});
    sqlite3_finalize(s);
    return rows;
}

std::string Show(const std::vector<PlanRow>& plan) {
    std::map<int, int> depth{{0, 0}};
    std::string out;
    for (const auto& r : plan) {
        depth[r.Id] = depth[r.Parent] + 1;
        out += std::string(size_t(depth[r.Id]) * 2, ' ') + r.Detail + "\n";
    }
    return out;
}

// The tables that grow with the plant's history, and those read per item.
const std::set<std::string> kLarge = {
    "KORVA_VEN.ROMANEIO",         "KORVA_VEN.PEDIDO",            "KORVA_VEN.ITEM_PEDIDO",
    "KORVA_VEN.ITEM_PEDIDO_LOTE", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
    "KORVA_MAT.NOTA_SAIDA",       "KORVA_MAT.NOTA_DEVOLUCAO",    "KORVA_MAT.NOTA_ENTRADA",    "KORVA_NFE.NOTA_FISCAL",
    "KORVA_NFE.ITEM_NOTA",        "KORVA_FIN.TITULO_RECEBER",    "KORVA_FIN.TITULO_RECEBER_BOLETO",
    "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
    "KORVA_FIS.TRIBUTACAO_SAIDA", "KORVA_FIS.CTE_VIAGEM_PEDIDO", "KORVA_FIS.MDFE", "KORVA_MAT.NOTA_SAIDA_DESCONTO",
    "KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", "KORVA_PEC.PESAGEM",   "KORVA.CLAUSULA_IN",
    // not the history's, but read for every item or note billed: one line
    // per product group, order category and region; the country's towns;
    // the operation natures
    "KORVA_VEN.ITEM_GRUPO_ICMS", "KORVA_FIN.CIDADE", "KORVA_MAT.NATUREZA_OPERACAO"};

// The scans of a large table that run once per row of something else: inside
// a correlated subquery, or below the first table of a join. With `anywhere`
// every scan counts (the statement itself runs once per order or item).
std::vector<std::string> ScansInLoops(oraemu::Engine& engine, const std::string& oracleSql, bool anywhere) {
    const std::string translated = engine.Translate(oracleSql);
    std::map<std::string, std::set<std::string>> tables;  // alias or name -> tables
    static const std::regex named(R"re("(KORVA\w*\.\w+)"(?: AS "(\w+)")?)re");
    for (auto it = std::sregex_iterator(translated.begin(), translated.end(), named); it != std::sregex_iterator();
         ++it) {
        tables[(*it)[1]].insert((*it)[1]);
        if ((*it)[2].matched) tables[(*it)[2]].insert((*it)[1]);
    }
    const auto plan = Plan(engine, oracleSql);
    std::map<int, const PlanRow*> byId;
    // the first table each level reads; subqueries run apart are no loop of it
    std::map<int, int> firstChild;
    for (const auto& r : plan) {
        byId[r.Id] = &r;
        if (r.Detail.rfind("SCAN ", 0) == 0 || r.Detail.rfind("SEARCH ", 0) == 0 ||
            r.Detail.rfind("MULTI-INDEX", 0) == 0)
            firstChild.try_emplace(r.Parent, r.Id);
    }
    std::vector<std::string> found;
    for (const auto& r : plan) {
        // a MIN or MAX without an index to read it from says SEARCH, and reads every row
        const bool scan = r.Detail.rfind("SCAN ", 0) == 0 ||
                          (r.Detail.rfind("SEARCH ", 0) == 0 && r.Detail.find(" USING ") == std::string::npos);
        if (!scan) continue;
        const size_t at = r.Detail.find(' ') + 1;
        const std::string name = r.Detail.substr(at, r.Detail.find(' ', at) - at);
        bool large = false;
        for (const auto& t : tables[name]) large = large || kLarge.count(t);
        if (!large) continue;
        bool looped = anywhere || firstChild[r.Parent] != r.Id;
        for (int up = r.Parent; !looped && up && byId.count(up); up = byId[up]->Parent)
            looped = byId[up]->Detail.rfind("CORRELATED", 0) == 0;
        if (looped) found.push_back(r.Detail);
    }
    return found;
}

}  // namespace

// The workspace's searches as its screens write them (loading lists, MDF-e,
// documents of a period, a list's orders, the lists open for more orders)
// and the invoiced-notes screen's opening of a list: every order, invoice,
// title and weighing they read per row is found by key.
TEST_F(ErpTest, WorkspaceSearchesFindEachRowsRowsByKey) {
    plant::Seed(erp.Engine(), plant::Sizes{.Lists = 200, .ListsPerDay = 50});
    const struct {
        const char* File;
        const char* Marker;
    } searches[] = {
        {"U_Faturamento_Lancadores.cpp", "Q_MDFe = billing_detail::ConsultaNomeada("},
        {"U_Faturamento_ExportaConsulta.cpp", "Q_ConsultaNFe = billing_detail::ConsultaNomeada("},
        {"U_Faturamento_Consulta_Pedidos.cpp", "Q_Pedidos->SetDatabaseName"},
    };
    std::vector<std::pair<std::string, std::string>> statements;  // where, SQL
    for (const auto& s : searches)
        statements.emplace_back(s.Marker,
                                plant::ScreenStatement(std::string(FAT_SOURCE_DIR "/src/billing/") + s.File, s.Marker));
    // the loading lists of a period, and the Romaneio tab's unbilled lists of any date
    for (const auto& [nome, linhas] : {std::pair{"LinhasRomaneios", billing_detail::LinhasRomaneios()},
                                       std::pair{"LinhasRomaneiosNaoFaturados",
                                                 billing_detail::LinhasRomaneiosNaoFaturados()}}) {
        std::string sql;
        for (const std::string& l : linhas) sql += l + "\n";
        statements.emplace_back(nome, sql);
    }
    // the invoiced-notes screen opening a list: its notes, their total and weight
    std::string notas;
    for (const std::string& l : notafaturada_detail::LinhasNotasFaturadas()) notas += l + "\n";
    statements.emplace_back("LinhasNotasFaturadas", notas);
    for (const char* q : {"\"Q_Total\",", "\"Q_Peso_Romaneio\","})
        statements.emplace_back(q, plant::ScreenStatement(FAT_SOURCE_DIR "/src/billing/U_nota_faturada.cpp", q));
    for (const auto& [where, sql] : statements) {
        ASSERT_NE(sql.find("SELECT"), std::string::npos) << where;
        EXPECT_EQ(ScansInLoops(erp.Engine(), sql, false), std::vector<std::string>{})
            << where << "\n" << Show(Plan(erp.Engine(), sql));
    }
}

// Billing a loading list: every statement it runs (per order, per item)
// reaches the list's rows by key, never by reading a large table whole; and
// one that takes an order's or a note's items in their key order (the note's
// items, their NF-e items, the taxation's read) reads them in that order from
// the order's or the note's index instead of sorting them per note.
TEST_F(ErpTest, BillingReachesItsRowsByKey) {
    const plant::Sizes sizes{.Lists = 200, .ItemsPerOrder = 2, .ListsPerDay = 50};
    plant::Seed(erp.Engine(), sizes);
    const int64_t lista = plant::NewList(erp.Engine(), 1, plant::LastDay(sizes), 2, 3);
    oraemu::Params p{{"L", rtl::Variant(static_cast<long long>(lista))}};
    erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:L); END;", p);
    const std::vector<std::string> billing = erp.Engine().PreparedStatements();
    ASSERT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE")), "6");
    // ordered by the item's key alone, as written or with "+ 0"
    static const std::regex byItemKey(
        R"re(ORDER BY (ora_add\()?"\w+"\."(ID_ITEM_SAIDA_PRODUTO|SEQUENCIAL_ITEM_PEDIDO)"(, 0\))? NULLS LAST(?!,))re");
    size_t read = 0, inKeyOrder = 0;
    for (const std::string& sql : billing) {
        if (sql.find("KORVA") == std::string::npos) continue;
        ++read;
        EXPECT_EQ(ScansInLoops(erp.Engine(), sql, true), std::vector<std::string>{}) << sql;
        if (!std::regex_search(erp.Engine().Translate(sql), byItemKey)) continue;
        ++inKeyOrder;
        const std::string plan = Show(Plan(erp.Engine(), sql));
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << sql << "\n" << plan;
    }
    EXPECT_GT(read, 10u);
    EXPECT_GE(inKeyOrder, 3u);
}
