#include "PlantData.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "rtl/Variant.h"

namespace plant {

namespace {

// 2025-01-01 as a TDateTime (days since 1899-12-30), the history's first day.
constexpr double kFirstDay = 45658;

// One table's INSERT, prepared once, written straight into the stand-in's
// storage: the history's millions of rows would take minutes through the
// engine's translation of each.
class Insert {
public:
    Insert(sqlite3* db, const std::string& table, const std::vector<std::string>& cols) {
        std::string sql = "INSERT INTO \"" + table + "\" (", marks;
        for (size_t i = 0; i < cols.size(); ++i) {
            sql += (i ? ", " : "") + cols[i];
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(table + ": " + sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(s_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;
    // Values: numbers, or text for strings (nullptr is NULL).
    struct V {
        V(double d) : num(d) {}
        V(int64_t i) : num(double(i)) {}
        V(int i) : num(i) {}
        V(const char* t) : text(t), isText(true) {}
        double num = 0;
        const char* text = nullptr;
        bool isText = false;
    };
    void operator()(std::initializer_list<V> values) {
        int i = 1;
        for (const V& v : values) {
            if (!v.isText) {
                if (v.num == double(int64_t(v.num))) sqlite3_bind_int64(s_, i, int64_t(v.num));
                else sqlite3_bind_double(s_, i, v.num);
            } else if (v.text) {
                sqlite3_bind_text(s_, i, v.text, -1, SQLITE_STATIC);
            } else {
                sqlite3_bind_null(s_, i);
            }
            ++i;
        }
        if (sqlite3_step(s_) != SQLITE_DONE)
            throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(sqlite3_db_handle(s_)));
        sqlite3_reset(s_);
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

int64_t Max(oraemu::Engine& engine, const std::string& column, const std::string& table) {
    const rtl::Variant v = engine.Execute("SELECT NVL(MAX(" + column + "), 0) FROM " + table).Rows.at(0).at(0);
    return v.IsNullOrEmpty() ? 0 : int64_t(v.AsFloat());
}

const char* kProdutos[] = {"PICANHA", "ALCATRA", "CONTRA FILE", "FRALDINHA", "MAMINHA", "COSTELA", "CUPIM", "ACEM",
                           "PALETA", "MUSCULO", "PATINHO", "COXAO MOLE", "COXAO DURO", "LAGARTO", "FIGADO", "SEBO"};
constexpr int kProdutoCount = int(std::size(kProdutos));

// The rows of one list: its header, orders, items and boxes, and when billed
// the invoices, their items, NF-e records and titles with their links.
struct Writer {
    explicit Writer(sqlite3* db)
        : romaneio(db, "KORVA_VEN.ROMANEIO",
                   {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "SITUACAO",
                    "CODIGO_MODALIDADE_FRETE", "PLACA_VEICULO", "UF_PLACA", "NUMERO_LACRE", "LOCAL_EXPEDICAO"}),
          pedido(db, "KORVA_VEN.PEDIDO",
                 {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE",
                  "SEQUENCIAL_CATEGORIA_PEDIDO", "DATA_EMISSAO", "SITUACAO", "EXPEDIDO", "SEQUENCIAL_ROMANEIO",
                  "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "DATA_FATURAMENTO"}),
          item(db, "KORVA_VEN.ITEM_PEDIDO",
               {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
                "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_FATURAR",
                "VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "MODO_EMBARQUE", "EXPEDIDO", "CANCELADO"}),
          lote(db, "KORVA_VEN.ITEM_PEDIDO_LOTE",
               {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "ID_LOTE", "PESO", "NUMERO_CAIXA"}),
          nota(db, "KORVA_MAT.NOTA_SAIDA",
               {"SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "ESPECIE", "SERIE", "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA",
                "CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                "SEQUENCIAL_ROMANEIO", "ORIGEM", "SITUACAO", "DATA_EMISSAO", "DATA_SAIDA", "TOTAL_PRODUTOS",
                "VALOR_TOTAL", "ID_NOTA_FISCAL"}),
          itemNota(db, "KORVA_VEN.ITEM_SAIDA_PRODUTO",
                   {"ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
                    "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "TIPO_UNIDADE_MEDIDA"}),
          nfe(db, "KORVA_NFE.NOTA_FISCAL",
              {"ID_NOTA_FISCAL", "NUMERO_DOCUMENTO", "CODIGO_EMPRESA", "SERIE", "ESPECIE", "MODELO", "SITUACAO",
               "TIPO_DOCUMENTO", "ORIGEM", "DATA_EMISSAO", "VALOR_TOTAL"}),
          titulo(db, "KORVA_FIN.TITULO_RECEBER",
                 {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "NUMERO_TITULO", "PARCELA", "ID_ESPECIE_COBRANCA",
                  "SEQUENCIAL_NOTA_SAIDA"}),
          relacao(db, "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                  {"ID_RELACIONAMENTO_TITULO_RECEB", "SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_PEDIDO",
                   "SEQUENCIAL_NOTA_SAIDA"}) {}

    Insert romaneio, pedido, item, lote, nota, itemNota, nfe, titulo, relacao;
    int64_t lists = 0, orders = 0, items = 0, boxes = 0, notes = 0, noteItems = 0, titles = 0;
    std::vector<int64_t> numbers;  // each company's last invoice number

    int64_t List(std::mt19937& rnd, int company, double day, int nOrders, int nItems, int customers, bool billed) {
        const int64_t list = ++lists;
        romaneio({list, company, day, day, "A", 1, "ABC1D23", "PR", "L-1", "N"});
        for (int o = 0; o < nOrders; ++o) {
            const int64_t order = ++orders;
            const int customer = company * 10000 + int(rnd() % uint32_t(customers)) + 1;
            pedido({order, order, company, customer, 1, day, billed ? "F" : "A", 1, list, 1, 55, 1,
                    billed ? Insert::V(day) : Insert::V(nullptr)});
            int64_t note = 0;
            double total = 0;
            if (billed) {
                note = ++notes;
                if (numbers.size() <= size_t(company)) numbers.resize(size_t(company) + 1);
                nota({note, ++numbers[size_t(company)], "NFE", "1", order, company, customer, 1, 1, list, "A", "I",
                      day, day, 0, 0, note});
            }
            for (int i = 0; i < nItems; ++i) {
                const int64_t it = ++items;
                const int product = int(rnd() % kProdutoCount) + 1;
                const double weight = 10 + rnd() % 400 / 10.0, price = 8 + rnd() % 300 / 10.0;
                item({it, order, product, 1, 1, weight, weight + 0.5, weight, price, "P", "B", 1, 0});
                lote({++boxes, it, 900000 + boxes, weight, 1});
                if (billed) {
                    const double value = double(int64_t(weight * price * 100 + 0.5)) / 100;
                    itemNota({++noteItems, note, it, product, 1, weight, price, value, "P"});
                    total += value;
                }
            }
            if (billed) {
                nfe({note, numbers[size_t(company)], company, 1, "NFE", "55", "A", 1, "F", day, total});
                titulo({++titles, company, std::to_string(numbers[size_t(company)]).c_str(), 1, 1, note});
                relacao({titles, titles, order, note});
            }
        }
        return list;
    }
};

}  // namespace

double LastDay(const Sizes& sizes) {
    return kFirstDay + (sizes.Lists - 1) / sizes.ListsPerDay;
}

void Seed(oraemu::Engine& engine, const Sizes& sizes) {
    engine.StartTransaction();
    engine.Execute("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ, CONTROLA_FORMULARIO) "
                   "VALUES ('R', '99.999.999/9999-99', 0)");
    engine.Execute("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '1')");
    engine.Execute("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
                   "VALUES (1, 'VENDA', 'V')");
    engine.Execute("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, "
                   "DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) "
                   "VALUES (1, 1, 1, '000', 5101, 12)");
    engine.Execute("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                   "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 DIAS')");
    engine.Execute("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, "
                   "QUANTIDADE_DIAS) VALUES (1, 1, 30)");
    engine.Execute("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                   "VALUES (1, 'CARTEIRA', 'CA')");
    // the agent of every order (the order list shows its name)
    engine.Execute("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (55, 'AGENTE DA PRACA')");
    // the billing clerk signed in (the invoiced-notes list joins its employee)
    engine.Execute("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'FATURISTA', USER)");
    for (int p = 1; p <= kProdutoCount; ++p) {
        oraemu::Params v{{"P", p}, {"D", kProdutos[p - 1]}};
        engine.Execute("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                       "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (:P, 100 + :P, :D, 'KG', 1)",
                       v);
    }
    for (int c = 1; c <= sizes.Companies; ++c) {
        oraemu::Params e{{"E", c}, {"N", "FRIGORIFICO " + std::to_string(c)}};
        engine.Execute("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) "
                       "VALUES (:E, :N, 'FRIG', 'PR')",
                       e);
        engine.Execute("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                       "ESPECIE, SERIE, DISTRIBUICAO_DOVOZEDA) VALUES (:E, 1, 1, 'NFE', '1', 'M')",
                       e);
        for (int k = 1; k <= sizes.CustomersPerCompany; ++k) {
            oraemu::Params v{{"C", c * 10000 + k}, {"N", "MERCADO " + std::to_string(c * 10000 + k)}};
            engine.Execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) "
                           "VALUES (:C, :C, :N, 1)",
                           v);
            engine.Execute("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) "
                           "VALUES (:C, :N, :C, 'PR')",
                           v);
        }
    }
    {
        Writer w(engine.Handle());
        std::mt19937 rnd(sizes.Seed);
        const double last = LastDay(sizes);
        for (int l = 0; l < sizes.Lists; ++l) {
            const double day = kFirstDay + l / sizes.ListsPerDay;
            w.List(rnd, l % sizes.Companies + 1, day, sizes.OrdersPerList, sizes.ItemsPerOrder,
                   sizes.CustomersPerCompany, day < last);
        }
    }
    // the invoice items' sequence goes on after the history's keys
    const int64_t next = Max(engine, "ID_ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO") + 1;
    engine.Commit();
    engine.Execute("DROP SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO");
    engine.Execute("CREATE SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH " + std::to_string(next));
}

int64_t NewList(oraemu::Engine& engine, int company, double day, int orders, int items) {
    Writer w(engine.Handle());
    w.lists = Max(engine, "SEQUENCIAL_ROMANEIO", "KORVA_VEN.ROMANEIO");
    w.orders = Max(engine, "SEQUENCIAL_PEDIDO", "KORVA_VEN.PEDIDO");
    w.items = Max(engine, "SEQUENCIAL_ITEM_PEDIDO", "KORVA_VEN.ITEM_PEDIDO");
    w.boxes = Max(engine, "ID_ITEM_PEDIDO_LOTE", "KORVA_VEN.ITEM_PEDIDO_LOTE");
    std::mt19937 rnd(uint32_t(w.lists));
    const int customers = int(Max(engine, "CODIGO_CLIENTE", "KORVA_FIN.CLIENTE") % 10000);
    return w.List(rnd, company, day, orders, items, customers, false);
}

std::string ScreenStatement(const std::string& file, const std::string& marker) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find(marker);
    if (at == std::string::npos) return "";
    // the literals of the list that opens after the marker, up to its '}',
    // past comments; one line of SQL each
    std::string sql;
    size_t i = text.find('{', at + marker.size() - (marker.back() == '{' ? 1 : 0));
    for (++i; i < text.size() && text[i] != '}'; ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) sql += text[i] == '\\' ? text[++i] : text[i];
            sql += '\n';
        }
    }
    return sql;
}

}  // namespace plant
