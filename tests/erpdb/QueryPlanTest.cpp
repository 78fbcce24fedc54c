// SQLite's plans of the statements that run over a plant's whole history:
// the billing workspace's loading-list search (as the screen writes it) and
// billing's own statements, translated on the stand-in's schema. A full scan
// of a large table inside a correlated subquery or a join's inner loop makes
// the statement grow with the history instead of the period searched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

// The statement a screen builds line by line: the string literals between
// `marker` and the end of its list, as the dataset joins them.
std::string ScreenStatement(const std::string& file, const std::string& marker) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t at = text.find(marker);
    if (at == std::string::npos) return "";
    const size_t end = text.find("});", at);
    std::string sql;
    static const std::regex literal(R"re(^\s*"((?:[^"\\]|\\.)*)",\s*$)re");
    std::smatch m;
    std::string body = text.substr(at, end - at);
    for (size_t pos = 0; pos < body.size();) {
        size_t nl = body.find('\n', pos);
        std::string line = body.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (std::regex_match(line, m, literal)) sql += m[1].str() + "\n";
        pos = nl == std::string::npos ? body.size() : nl + 1;
    }
    return sql;
}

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

// The tables that grow with the plant's history.
const std::set<std::string> kLarge = {
    "KORVA_VEN.ROMANEIO",         "KORVA_VEN.PEDIDO",            "KORVA_VEN.ITEM_PEDIDO",
    "KORVA_VEN.ITEM_PEDIDO_LOTE", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
    "KORVA_MAT.NOTA_SAIDA",       "KORVA_MAT.NOTA_DEVOLUCAO",    "KORVA_NFE.NOTA_FISCAL",
    "KORVA_NFE.ITEM_NOTA",        "KORVA_FIN.TITULO_RECEBER",    "KORVA_FIN.TITULO_RECEBER_BOLETO",
    "KORVA_FIS.TRIBUTACAO_SAIDA", "KORVA_FIS.CTE_VIAGEM_PEDIDO", "KORVA_FIS.MDFE",
    "KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", "KORVA_PEC.PESAGEM",   "KORVA.CLAUSULA_IN"};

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
    std::map<int, int> firstChild;
    for (const auto& r : plan) {
        byId[r.Id] = &r;
        firstChild.try_emplace(r.Parent, r.Id);
    }
    std::vector<std::string> found;
    for (const auto& r : plan) {
        if (r.Detail.rfind("SCAN ", 0) != 0) continue;
        const std::string name = r.Detail.substr(5, r.Detail.find(' ', 5) - 5);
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

// The loading-list search as the workspace runs it: every order, invoice,
// title and weighing it reads per list is found by key.
TEST_F(ErpTest, WorkspaceSearchFindsEachListsRowsByKey) {
    const std::string sql = ScreenStatement(FAT_SOURCE_DIR "/src/billing/U_Faturamento_Pesquisa.cpp",
                                            "LinhasConsulta(Q_Romaneio, {");
    ASSERT_NE(sql.find("FROM KORVA_VEN.ROMANEIO R"), std::string::npos);
    EXPECT_EQ(ScansInLoops(erp.Engine(), sql, false), std::vector<std::string>{}) << Show(Plan(erp.Engine(), sql));
}

// Billing a loading list: every statement it runs (per order, per item)
// reaches the list's rows by key, never by reading a large table whole.
TEST_F(ErpTest, BillingReachesItsRowsByKey) {
    erp.Script(R"(
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (1, 'FRIGORIFICO', 'FRIG', 'PR');
        INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE,
            DISTRIBUICAO_DOVOZEDA) VALUES (1, 1, 1, 'NFE', '1', 'M');
        INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '1');
        INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (1, 701, 'CLIENTE', 1);
        INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) VALUES (1, 'MERCADO', 1, 'PR');
        INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, 'VENDA', 'V');
        INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,
            SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, 'PICANHA', 'KG', 1);
        INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO,
            CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12);
        INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
            VALUES (1, '30', '30 DIAS');
        INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS)
            VALUES (1, 1, 30);
        INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTEIRA', 'CA');
        INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO)
            VALUES (1, 1, DATE '2026-03-02', 'A');
        INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,
            SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CONDICAO_PAGAMENTO,
            CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (10, 10, 1, 1, 1, 'A', 1, 1, 55, 1);
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR, VALOR_UNITARIO,
            TIPO_UNIDADE_MEDIDA, CANCELADO) VALUES (100, 10, 1, 2, 2, 10, 10.5, 10, 8.5, 'P', 0);
        INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA)
            VALUES (1, 100, 901, 5, 1);
    )");
    erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    const std::vector<std::string> billing = erp.Engine().PreparedStatements();
    ASSERT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE")), "1");
    size_t read = 0;
    for (const std::string& sql : billing) {
        if (sql.find("KORVA") == std::string::npos) continue;
        ++read;
        EXPECT_EQ(ScansInLoops(erp.Engine(), sql, true), std::vector<std::string>{}) << sql;
    }
    EXPECT_GT(read, 10u);
}
