// The order list: visibility by rights, regions and teams, the list status,
// the search with its periods, status boxes and terms, the filter panel's
// enabling, marks under a grid filter, opening one order, and the order
// header's new-order defaults and reserved invoice numbers.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_SEFAZ.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using testsupport::RowSet;

// The fixture's day is Monday 02/03/2026.
constexpr const char* kHoje = "TO_DATE('02/03/2026','DD/MM/YYYY')";

// The order detail stand-in: records what the list asked of it.
struct DetalheFalso : U_DigitacaoPedido::TDetalhe {
    // The test's own vector, reached through a static pointer because the factory lambda in SetUp
    // captures nothing. SetUp points it at the running test's fixture before a detail can be
    // created; the methods below use it without a null check.
    static inline std::vector<std::string>* chamadas = nullptr;
    // What the user does with the new row while the detail is shown.
    static inline std::function<void(db::TQuery*)> aoMostrar;
    // Plays the detail screen for a new order. Append runs the list's new-order defaults, then the
    // hook inspects or changes the row while it is still being inserted. A row still in insert
    // state afterwards is cancelled, so nothing half-made stays in the list; a hook that posts the
    // row has already left that state and its order is kept.
    void NovoRegistro(db::TQuery* t) override {
        chamadas->push_back("novo");
        t->Append();
        if (aoMostrar) aoMostrar(t);
        if (t->State() == db::dsInsert) t->Cancel();
    }
    // Writes down the number of the row the table stands on, so an expected "altera 11" checks
    // both that the detail was asked for and that the list was positioned on the right order.
    void AlteraRegistro(db::TQuery* t) override {
        chamadas->push_back("altera " + t->FieldByName("NUMERO_PEDIDO").AsString());
    }
    void HabilitaAgente() override { chamadas->push_back("agente"); }
};

// Fixture for the list form. SetUp seeds one row or more in the tables an order refers to and puts
// DetalheFalso in place of the detail. A test then adds its orders with Cria, opens the form with
// Abre and fills the list with Localiza; orders added after a search show only after the next one.
class OrderList : public testsupport::ErpTest {
protected:
    // The open form, null while there is none. TearDown frees whatever it points to, so a test
    // that frees the form itself sets it back to null.
    TF_DigitacaoPedido* f = nullptr;
    std::vector<std::string> chamadas;
    // The factory found at SetUp, kept so that TearDown can put it back.
    U_DigitacaoPedido::TCriaDetalhe criaDetalhe = nullptr;

    // The keys here are the ones Cria writes into its orders: customer 7, agents 1 and 2, regions
    // 10 and 20, and row 1 of the price table, payment term, category, billing kind and product.
    // Agent 1 is entity 2 and agent 2 is entity 3, which is how an employee row is tied to an
    // agent's orders.
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, "
             "FILTRO_DIGITACAO_PEDIDO, SQ_PEDIDO) VALUES (1, 'R', 9, 'R', NULL)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO) VALUES (1058, 1)");
        Exec("INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO')");
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (10, 'NORTE')");
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (20, 'SUL')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (1, 501, "
             "'CLIENTE A', '11.111.111/0001-11')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (2, 601, 'AGENTE ANA')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (3, 602, 'AGENTE BIA')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
             "SEQUENCIAL_SITUACAO_CLIENTE, UF) VALUES (7, 'CLIENTE A LTDA', 'CLIENTE A', 1, 1, 'SP')");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (1, 'ANA', 2)");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (2, 'BIA', 3)");
        // The unit variation of 0 gives orders on this table a known mix, without which a closed
        // entered order would show no status instead of "Pendente".
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
             "CODIGO_EMPRESA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, '1', 'TABELA GERAL', 1, 0)");
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '28', '28 DIAS')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "NECESSITA_APROVACAO) VALUES (1, 'VENDA', 1, 'S')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
             "VALUES (1, 100, 'PICANHA', 1.2)");
        // The default user may see the orders of every region and is not limited to his own. His
        // remaining rights are granted by the default arguments.
        Usuario("KORVA", 1, 0);
        DetalheFalso::chamadas = &chamadas;
        criaDetalhe = U_DigitacaoPedido::CriaDetalhe;
        U_DigitacaoPedido::CriaDetalhe = [](TF_DigitacaoPedido&) -> std::unique_ptr<U_DigitacaoPedido::TDetalhe> {
            return std::make_unique<DetalheFalso>();
        };
    }
    void TearDown() override {
        if (f) f->Free();
        // later suites of this binary open the real detail
        U_DigitacaoPedido::CriaDetalhe = criaDetalhe;
        // The hook may hold references to the test object, as the one in the new-order test does,
        // so it must not outlive the test.
        DetalheFalso::aoMostrar = nullptr;
        ErpTest::TearDown();
    }

    // An employee row with the order rights (entity 2 ties him to agent 1).
    void Usuario(const std::string& nome, int visualizar, int soProprios, int alterar = 1, int aprovado = 1,
                 int entidade = 2) {
        // The employee code is the highest one so far plus 1; NVL turns the null maximum of an
        // empty table into 0, so the first employee gets code 1 and the next 2. The closing 1
        // grants cancelling to every user made here.
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, "
             "VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS, ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO) VALUES ((SELECT "
             "NVL(MAX(CODIGO_FUNCIONARIO), 0) + 1 FROM KORVA_RH.FUNCIONARIO), '" +
             nome + "', " + std::to_string(entidade) + ", " + std::to_string(visualizar) + ", " +
             std::to_string(soProprios) + ", " + std::to_string(alterar) + ", " + std::to_string(aprovado) + ", 1)");
    }

    // One order to seed. The defaults describe an approved, closed order of today with a single
    // item not yet expedited, in region 10, typed by KORVA for agent 1. Tests name only what
    // differs, and the names must follow the order of declaration below.
    struct Pedido {
        // Serves as both the order's key and its number. It has no default, so each order must
        // bring its own.
        int seq;
        const char* situacao = "A";
        int fechado = 1;
        int itens = 1;
        // How many of the items, counted from the first, are flagged as expedited.
        int expedidos = 0;
        double pesoExpedido = 0;
        int regiao = 10;
        const char* digitador = "KORVA";
        int agente = 1;
        // 0 is written as NULL, meaning no team; the same holds for the loading list below.
        int equipe = 0;
        int romaneio = 0;
        // An SQL expression, pasted into the statement without quotes, so a plain date text would
        // not do.
        const char* emissao = kHoje;
    };
    // Inserts the order and its items directly, without the form. Each item is 10 units at 25.5,
    // which makes an order with one item worth 255.
    void Cria(const Pedido& p) {
        const std::string s = std::to_string(p.seq);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, "
             "FECHADO, USUARIO_DIGITACAO, ID_EQUIPE_VENDA, SEQUENCIAL_ROMANEIO) VALUES (" +
             s + ", " + s + ", 1, 7, " + std::to_string(p.agente) + ", 1, 1, 1, 1, " + std::to_string(p.regiao) +
             ", " + p.emissao + ", '" + p.situacao + "', " + std::to_string(p.fechado) + ", '" + p.digitador +
             "', " + (p.equipe ? std::to_string(p.equipe) : "NULL") + ", " +
             (p.romaneio ? std::to_string(p.romaneio) : "NULL") + ")");
        // Item keys are the order's key times 10 plus the position: order 3 with two items gets 30
        // and 31. Keys stay unique up to ten items per order. With expedidos = 1 and two items,
        // item 0 is flagged and item 1 is not. The expedited weight goes to the first item alone,
        // so the order's total weight equals pesoExpedido.
        for (int i = 0; i < p.itens; ++i)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, QUANTIDADE_PESO) VALUES (" +
                 std::to_string(p.seq * 10 + i) + ", " + s + ", 1, 10, 25.5, 'P', " +
                 (i < p.expedidos ? "1" : "0") + ", " + std::to_string(i == 0 ? p.pesoExpedido : 0) + ")");
    }

    // Creates the form through its global variable, as the program does, and shows it without
    // searching. Rights and user must be in place before this call if the test depends on what the
    // form reads when it opens.
    void Abre() {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        f = F_DigitacaoPedido;
        f->ClearOnFree(f);
        f->Show();
    }
    void Localiza() { erp.Ui().Click(f->B_Localiza); }
    // The field picked from the drop-down list, which then closes up.
    void Campo(const char* campo) {
        // The close-up handler is called explicitly with the combo as its sender, so the form
        // reacts to the new field before the next step types a term.
        erp.Ui().Select(f->ComboCampo, campo);
        erp.Ui().Act([&] { f->ComboCampoCloseUp(f->ComboCampo); });
    }
    // Empties the box first, so the result does not depend on the term a previous step left there.
    // An empty term simply leaves the box blank.
    void Termo(const char* termo) {
        erp.Ui().Act([&] { f->Word_Search->SetText(""); });
        erp.Ui().Type(f->Word_Search, termo);
    }
    // Collects one column over the whole list in its current order. A closed table gives an empty
    // result, just as an open one without rows does, so a test that must tell them apart checks
    // Active itself. The walk moves the cursor to the end; a test that needs a certain row locates
    // it afterwards.
    std::vector<std::string> Listados(const char* coluna = "NUMERO_PEDIDO") {
        std::vector<std::string> r;
        if (!f->MainTable->Active()) return r;
        f->MainTable->First();
        while (!f->MainTable->Eof()) {
            r.push_back(f->MainTable->FieldByName(coluna).AsString());
            f->MainTable->Next();
        }
        return r;
    }
    // Moves the list to the order and reads its displayed status. The result of Locate is not
    // looked at, so the order has to be in the list; a caller that can't be sure asserts the
    // Locate first, as the mix test does.
    std::string Situacao(int pedido) {
        f->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido);
        return f->MainTable->FieldByName("SITUACAO_PED").AsString();
    }
};

// Order 3 is dated one day before the fixture's day, so its absence from the result shows that a
// first search covers today alone.
TEST_F(OrderList, ListsNothingUntilSearchedThenTodaysOrdersNewestFirst) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    Cria({.seq = 3, .emissao = "TO_DATE('01/03/2026','DD/MM/YYYY')"});
    Abre();
    EXPECT_TRUE(f->MainTable->IsEmpty());
    EXPECT_EQ(f->origem, "CA");
    // The list brings this second form with it as its owner, which is why the global is expected
    // to be null once the list is freed at the end.
    ASSERT_NE(F_SEFAZ, nullptr);
    EXPECT_EQ(F_SEFAZ->Owner(), f);
    Localiza();
    EXPECT_EQ(Listados(), (std::vector<std::string>{"2", "1"}));
    // The totals repeat on every row. Each order is worth 10 × 25.5 = 255, and the two listed
    // orders together 510.
    EXPECT_EQ(f->MainTable->FieldByName("TOTAL_PEDIDO").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(f->MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 255.0);
    EXPECT_DOUBLE_EQ(f->MainTable->FieldByName("VALOR_TOTAL_GERAL").AsFloat(), 510.0);
    EXPECT_EQ(f->view_Pedido->FooterText(f->view_PedidoNUMERO_PEDIDO), "2 Pedidos");
    // Freed here and not in TearDown, because the last check is about what remains after the form
    // is gone.
    f->Free();
    f = nullptr;
    EXPECT_EQ(F_SEFAZ, nullptr);
}

TEST_F(OrderList, ListStatusOfSeededOrders) {
    Cria({.seq = 1, .situacao = "E", .fechado = 1});            // closed, entered: pending
    Cria({.seq = 2, .situacao = "E", .fechado = 0});            // open
    Cria({.seq = 3, .situacao = "A", .itens = 2, .expedidos = 2});
    Cria({.seq = 4, .situacao = "A", .itens = 2, .expedidos = 1, .pesoExpedido = 8});
    Cria({.seq = 5, .situacao = "A"});
    Cria({.seq = 6, .situacao = "C"});
    Cria({.seq = 7, .situacao = "F"});
    Cria({.seq = 8, .situacao = "R"});
    Cria({.seq = 9, .situacao = "A", .itens = 0});              // approved without items
    Abre();
    Localiza();
    // The stored letter alone does not decide the status. Orders 3, 4, 5 and 9 all hold 'A': both
    // items expedited gives "Expedido", one of two with weight 8 gives "Em Expedição", none gives
    // "Aprovado", and no items at all gives "Incompleto". For the two entered orders the closed
    // flag makes the difference.
    const std::pair<int, const char*> esperado[] = {
        {1, "Pendente"},  {2, "Incompleto"}, {3, "Expedido"},  {4, "Em Expedição"}, {5, "Aprovado"},
        {6, "Cancelado"}, {7, "Faturado"},   {8, "Reprovado"}, {9, "Incompleto"},
    };
    for (const auto& [pedido, situacao] : esperado) EXPECT_EQ(Situacao(pedido), situacao) << pedido;
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 6);
    EXPECT_EQ(f->MainTable->FieldByName("CONDICAO_PEDIDO").AsString(), "CANCELADO");

    // Status boxes: one unchecked leaves the others; all or none list every status.
    erp.Ui().Click(f->cbCancelados);
    // The box for all statuses follows the single ones: it is cleared as soon as one of them is,
    // and set again when the last one is checked back.
    EXPECT_FALSE(f->cbSituacoes->Checked());
    Localiza();
    // Nine orders were seeded and one of them is cancelled.
    EXPECT_EQ(Listados().size(), 8u);
    erp.Ui().Click(f->cbCancelados);
    EXPECT_TRUE(f->cbSituacoes->Checked());
    // Works the other way round too: clearing the box for all clears each status box, which leaves
    // the search with none to filter by.
    erp.Ui().Click(f->cbSituacoes);
    EXPECT_FALSE(f->cbAprovados->Checked());
    Localiza();
    EXPECT_EQ(Listados().size(), 9u);
    erp.Ui().Click(f->cbAprovados);
    Localiza();
    // The box goes by the displayed status and not by the stored letter, otherwise orders 3, 4 and
    // 9 would come along.
    EXPECT_EQ(Listados(), (std::vector<std::string>{"5"}));
}

// The negotiated-quantity mix of the order's price table: known only for
// a table whose unit variation is 0 or 1; a closed entered order with an
// unknown mix has no status.
TEST_F(OrderList, MixOfThePriceTableAndThePendingStatus) {
    struct Caso {
        const char* variacao;
        const char* tipo;
        const char* mix;  // "" for null
    };
    // With variation 0 the mix is 0 whatever the quantity type. With variation 1 it is 1 for type
    // 'P' and 0 for 'U' or null. A null or other variation leaves it null, even with type 'P'.
    const Caso casos[] = {
        {"0", "NULL", "0"},    {"0", "'P'", "0"},     {"1", "'U'", "0"},     {"1", "NULL", "0"},
        {"1", "'P'", "1"},     {"NULL", "'P'", ""},   {"NULL", "NULL", ""},  {"2", "'P'", ""},
    };
    Cria({.seq = 1, .situacao = "E", .fechado = 1});
    Abre();
    for (const Caso& c : casos) {
        // The form stays open over all cases; the changed price table takes effect because the
        // search that follows runs the statement again.
        Exec(std::string("UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = ") + c.variacao +
             ", TIPO_QTDE_NEGOCIADA = " + c.tipo + " WHERE SEQUENCIAL_TABELA_PRECO = 1");
        Localiza();
        // The order is listed even when it has no status, so a missing row is a different failure
        // and stops the test here.
        ASSERT_TRUE(f->MainTable->Locate("SEQUENCIAL_PEDIDO", 1)) << c.variacao << "/" << c.tipo;
        EXPECT_EQ(f->MainTable->FieldByName("PEDIDO_MIX").AsString(), c.mix) << c.variacao << "/" << c.tipo;
        // Tests whether the expected text is empty, not its number: "0" is a known mix as well and
        // gives "Pendente".
        EXPECT_EQ(Situacao(1), *c.mix ? "Pendente" : "") << c.variacao << "/" << c.tipo;
    }
}

// Orders 1, 2 and 5 carry no team and are judged by region; orders 3 and 4 belong to team 1 and
// are judged by team membership, although their region is 10 as well. RUI is a team member limited
// to his own orders, while EVA may see the whole team's.
TEST_F(OrderList, VisibilityByRightsRegionsAndTeams) {
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'RUI')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) "
         "VALUES (1, 'RUI', 0)");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) "
         "VALUES (1, 'EVA', 1)");
    Cria({.seq = 1, .regiao = 10});
    Cria({.seq = 2, .regiao = 20});
    Cria({.seq = 3, .digitador = "RUI", .equipe = 1});
    Cria({.seq = 4, .digitador = "OUTRO", .equipe = 1});
    Cria({.seq = 5, .regiao = 10, .digitador = "OUTRO", .agente = 2});
    struct Caso {
        const char* usuario;
        int visualizar, soProprios;
        std::vector<std::string> pedidos;
    };
    // LIA shows how the rules combine. She typed none of the orders, but her entity is agent 1's,
    // which leaves orders 1 to 4; 3 and 4 drop out because she is not in team 1. Order 5 belongs
    // to agent 2. KORVA misses 3 and 4 for the same team reason, despite his right to every
    // region.
    const Caso casos[] = {
        {"KORVA", 1, 0, {"5", "2", "1"}},   // every region, no team of his
        {"RUI", 0, 0, {"5", "3", "1"}},     // his region and his own team orders
        {"EVA", 0, 0, {"4", "3"}},          // no region, the whole team
        {"LIA", 1, 1, {"2", "1"}},          // only what he typed or his agent's (entity 2: agent 1)
        {"NINGUEM", -1, 0, {}},             // no employee row
    };
    for (const Caso& c : casos) {
        // KORVA already has his row from SetUp, and -1 marks the user who must stay without one.
        if (std::string(c.usuario) != "KORVA" && c.visualizar >= 0) Usuario(c.usuario, c.visualizar, c.soProprios);
        erp.SetUser(c.usuario);
        // Every user gets a newly created form, so nothing read for the previous one can influence
        // the result.
        if (f) f->Free();
        f = nullptr;
        Abre();
        Localiza();
        EXPECT_EQ(Listados(), c.pedidos) << c.usuario;
    }
}

// Order 1 has two invoices, one authorised and one cancelled, and order 2 is tied to a container.
TEST_F(OrderList, OneRowPerInvoiceAndContainerOrdersHidden) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
         "SITUACAO) VALUES (1, 1, 900, 1, 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
         "SITUACAO) VALUES (2, 1, 901, 1, 'C')");
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (1, 2)");
    Abre();
    Localiza();
    EXPECT_EQ(Listados("NR_NF"), (std::vector<std::string>{"900", "901"}));
    EXPECT_EQ(Listados("SITUACAO_NF"), (std::vector<std::string>{"Autorizada", "Cancelada"}));
    // A single order is visible here, yet the total is 2: it counts the listed rows, one for each
    // invoice.
    EXPECT_EQ(f->MainTable->FieldByName("TOTAL_PEDIDO").AsInteger(), 2);
    EXPECT_EQ(f->MainTable->FieldByName("CONDICAO_PEDIDO").AsString(), "FATURADO");
    // The origin is read at each search, so the open form can switch. The container order now
    // joins the two invoice rows of order 1, which makes 3.
    f->origem = "CO";
    Localiza();
    EXPECT_EQ(Listados().size(), 3u);
}

TEST_F(OrderList, PeriodsStartWeeksOnMonday) {
    using U_KORVA::DatasPeriodo;
    const rtl::TDateTime primeiroMarco = rtl::EncodeDate(2026, 3, 1);  // a Sunday
    const rtl::TDateTime segunda = rtl::EncodeDate(2026, 3, 2);
    struct Caso {
        const char* periodo;
        rtl::TDateTime dia, inicio, fim;
    };
    // 1 March 2026 is a Sunday and so the last day of the week that began on Monday 23 February; a
    // week starting on Sunday would give 1 March as both ends. "Este Mês" ends on the day itself
    // and not at the end of the month. The two "Mês Passado" rows cover February with 28 days and,
    // in 2028, with 29.
    const Caso casos[] = {
        {"Hoje", segunda, segunda, segunda},
        {"Ontem", segunda, primeiroMarco, primeiroMarco},
        {"Esta Semana", primeiroMarco, rtl::EncodeDate(2026, 2, 23), primeiroMarco},
        {"Semana Passada", segunda, rtl::EncodeDate(2026, 2, 23), primeiroMarco},
        {"Este Mês", segunda, primeiroMarco, segunda},
        {"Mês Passado", primeiroMarco, rtl::EncodeDate(2026, 2, 1), rtl::EncodeDate(2026, 2, 28)},
        {"Mês Passado", rtl::EncodeDate(2028, 3, 1), rtl::EncodeDate(2028, 2, 1), rtl::EncodeDate(2028, 2, 29)},
    };
    for (const Caso& c : casos) {
        rtl::TDateTime ini = 0, fim = 0;
        // Half a day is added, so the function is given noon; the expected values are whole days,
        // which means the time must be cut off from both ends.
        ASSERT_TRUE(DatasPeriodo(c.periodo, c.dia + 0.5, ini, fim)) << c.periodo;
        EXPECT_EQ(ini, c.inicio) << c.periodo;
        EXPECT_EQ(fim, c.fim) << c.periodo;
    }
    // Left without values because only the return value matters: a period chosen by the user has
    // no dates to be worked out.
    rtl::TDateTime ini, fim;
    EXPECT_FALSE(DatasPeriodo("Periodo Personalizado", segunda, ini, fim));
}

TEST_F(OrderList, SearchTermsAndTheFilterPanelEnabling) {
    // Dated a month before the fixture's day, so this order can be found only by a search that
    // leaves the period out.
    Cria({.seq = 1, .romaneio = 40, .emissao = "TO_DATE('01/02/2026','DD/MM/YYYY')"});
    Cria({.seq = 2});
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (40, 1)");
    Abre();
    // Enabling by field and term.
    struct Caso {
        const char* campo;
        const char* termo;
        bool habilitado;
    };
    // A term that names an order or a loading list switches off the period and the status boxes.
    // Without a term, or on a field such as customer or category, they stay available.
    const Caso casos[] = {
        {"Número Pedido", "1", false}, {"Número Pedido", "", true}, {"Romaneio", "40", false},
        {"Cliente", "7", true},         {"Categoria", "1", true},
    };
    for (const Caso& c : casos) {
        // The field is chosen before the term, and the enabling is checked after both, since it
        // depends on the pair.
        Campo(c.campo);
        Termo(c.termo);
        EXPECT_EQ(f->ComboPeriodo->Enabled(), c.habilitado) << c.campo << " " << c.termo;
        EXPECT_EQ(f->cbAprovados->Enabled(), c.habilitado) << c.campo << " " << c.termo;
        EXPECT_EQ(f->ComboOperador->Text(), "=");
    }
    // An order number ignores the period.
    Campo("Número Pedido");
    Termo("1");
    Localiza();
    // Order 1 lies outside today's period and is found all the same.
    EXPECT_EQ(Listados(), (std::vector<std::string>{"1"}));
    // A loading list as well, in both halves of the statement.
    Campo("Romaneio");
    Termo("40");
    Localiza();
    EXPECT_EQ(Listados(), (std::vector<std::string>{"1"}));
    // A quote is compared as text.
    Campo("CNPJ/CPF Cliente");
    erp.Ui().Select(f->ComboOperador, "Contendo");
    Termo("' OR 1=1 --");
    Localiza();
    EXPECT_TRUE(Listados().empty());
    // The counterpart of the search before: a real part of the customer's 11.111.111/0001-11 does
    // match. Both orders belong to that customer, but this field keeps the period, so order 1 of 1
    // February is left out.
    Termo("/0001");
    Localiza();
    EXPECT_EQ(Listados(), (std::vector<std::string>{"2"}));
    // A non-numeric term on a numeric field: the database error, the list closed.
    Campo("Categoria");
    Termo("ABC");
    // The handler is called directly and the exception caught here, so that its text can be
    // examined; ORA-01722 is Oracle's error for an invalid number.
    try {
        f->B_LocalizaClick(f->B_Localiza);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(f->MainTable->Active());
}

// Enter searches first and then opens the order if the term points to exactly one order number.
TEST_F(OrderList, EnterOnOneOrderNumberOpensIt) {
    Cria({.seq = 11});
    Cria({.seq = 12});
    Abre();
    // No field is chosen beforehand: the form opens with the order number as its search field.
    Termo("11");
    erp.Ui().Press(f, "Enter");
    EXPECT_EQ(chamadas, (std::vector<std::string>{"altera 11"}));
    EXPECT_EQ(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 11);
    EXPECT_NE(f->Log.find("(Alteração): Pedido: 11"), std::string::npos);
    // The second half must start with an empty record, or the call for order 11 would be taken for
    // a new one.
    chamadas.clear();
    // Both 11 and 12 begin with 1, so there is no single order to open; Enter then just lists the
    // two.
    erp.Ui().Select(f->ComboOperador, "Iniciado");
    Termo("1");
    erp.Ui().Press(f, "Enter");
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(Listados().size(), 2u);
}

TEST_F(OrderList, AlteringExpeditedOrApprovedOrdersNeedsTheRight) {
    // There is no WHERE because KORVA's row is the only employee at this point. He loses the
    // general right to alter and keeps the one for approved orders.
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0, ALTERA_PEDIDO_APROVADO = 1");
    // No row of the loading list itself is seeded; the reference in the order is enough to count
    // as expedited.
    Cria({.seq = 1, .romaneio = 40});  // expedited (in a loading list)
    Cria({.seq = 2, .situacao = "A"});
    Abre();
    Localiza();
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 1);
    erp.Ui().Click(f->B_Altera);
    EXPECT_TRUE(erp.Ui().Shown("Usuário sem permissão para alterar pedido Expedido!"));
    EXPECT_TRUE(chamadas.empty());
    // A refusal must leave the list on the same order.
    EXPECT_EQ(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 2);
    f->B_AlteraClick(f->B_Altera);
    // The right for approved orders suffices here even though the general one is missing.
    EXPECT_EQ(chamadas, (std::vector<std::string>{"altera 2"}));
    // Changed while the form is open, without a new search: the next attempt must already be
    // refused, so the right has to be read at the moment of altering.
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERA_PEDIDO_APROVADO = 0");
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 2);
    f->B_AlteraClick(f->B_Altera);
    EXPECT_TRUE(erp.Ui().Shown("Usuário sem permissão para alterar pedido Aprovado!"));
    // After the refusal the button is off for this order, not only the attempt stopped.
    EXPECT_FALSE(f->B_Altera->Enabled());
}

TEST_F(OrderList, MarksFollowTheGridFilter) {
    Cria({.seq = 1});
    Cria({.seq = 2, .regiao = 20});
    Cria({.seq = 3});
    Abre();
    Localiza();
    // Orders 1 and 3 are in NORTE and order 2 in SUL, so two of the three rows remain visible.
    f->view_Pedido->DataController.Filter.Root.AddItem(
        f->view_Pedido->GetColumnByFieldName("REGIAO_VENDA"), vcl::foEqual, "NORTE");
    f->view_Pedido->DataController.Filter.SetActive(true);
    erp.Ui().Click(f->btnSelecionarTodos);
    EXPECT_EQ(f->contaPedidosSelecionados(), 2);
    // The filter goes off before the marks are read, to show that the hidden order 2 was not
    // marked. The list runs 3, 2, 1, hence "1", "0", "1".
    f->view_Pedido->DataController.Filter.SetActive(false);
    EXPECT_EQ(Listados("SELECIONA"), (std::vector<std::string>{"1", "0", "1"}));
    // Without a filter the inversion reaches all the rows, including the one that was hidden when
    // the marks were set.
    erp.Ui().Click(f->btnInverterSelecao);
    EXPECT_EQ(Listados("SELECIONA"), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_FALSE(f->vSelecao);
}

// An order billed twice is listed on two rows; each row takes the mark and
// printing sends the order.
TEST_F(OrderList, InvertingMarksEveryRowOfAnOrderListedPerInvoice) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    // The same number serves as the invoice's key and as its printed number.
    for (int nf : {900, 901})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO, SITUACAO) VALUES (" +
             std::to_string(nf) + ", 1, " + std::to_string(nf) + ", 1, 'I')");
    // What the print screen would read from key list 2.
    static testsupport::ErpDatabase* banco;
    // Static, like the database pointer, so that the replacement lambda can use them without
    // capturing. Statics keep their value after the test, which is why both are set again before
    // use.
    static RowSet enviados;
    banco = &erp;
    enviados.clear();
    // Kept for the guard below, since TearDown puts back only the detail factory.
    const U_DigitacaoPedido::TImprimePedidos imprime = U_DigitacaoPedido::ImprimePedidos;
    U_DigitacaoPedido::ImprimePedidos = [](TF_DigitacaoPedido&, const std::string&) {
        enviados = banco->Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO");
    };
    // Puts the print hook back when the test ends by any route, including the early return of a
    // failed ASSERT.
    struct Restaura {
        U_DigitacaoPedido::TImprimePedidos f;
        ~Restaura() { U_DigitacaoPedido::ImprimePedidos = f; }
    } restaura{imprime};
    Abre();
    Localiza();
    // Order 1 takes two rows, one per invoice; the remaining checks make sense only with this
    // layout, so the test stops if it differs.
    ASSERT_EQ(Listados(), (std::vector<std::string>{"2", "1", "1"}));
    erp.Ui().Click(f->btnInverterSelecao);
    EXPECT_EQ(Listados("SELECIONA"), (std::vector<std::string>{"1", "1", "1"}));
    // Counts marked rows, so the two orders give 3.
    EXPECT_EQ(f->contaPedidosSelecionados(), 3);
    // Registered before the click, because the preview is modal and the click would not return
    // until something closes it.
    erp.Ui().OnModal<vcl::TCustomForm>("ReportPreview", [](vcl::TCustomForm& p) { p.Close(); });
    erp.Ui().Click(f->B_Print);
    // A set, since the check is about which orders were sent and not how often: order 1 was marked
    // on two rows.
    std::set<int64_t> pedidos;
    for (const auto& linha : enviados) pedidos.insert(linha[0].AsInteger());
    EXPECT_EQ(pedidos, (std::set<int64_t>{1, 2}));
    // A second inversion has to bring back the starting point on both rows of order 1; toggling an
    // order once per row would cancel itself out.
    erp.Ui().Click(f->btnInverterSelecao);
    EXPECT_EQ(Listados("SELECIONA"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(f->vSelecao);
}

TEST_F(OrderList, ButtonStatesPerOrderAndProductionBoxesWrap) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (40, 1, 1)");
    Cria({.seq = 1, .situacao = "C"});
    Cria({.seq = 2, .romaneio = 40});
    Cria({.seq = 3});
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_CONTRATO = 9 WHERE SEQUENCIAL_PEDIDO = 3");
    // Order 1 is both moved and cancelled, order 3 moved and under contract. The table below
    // expects the undo caption for order 3 only.
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_EMPRESA_MOVIDO = 2 WHERE SEQUENCIAL_PEDIDO IN (1, 3)");
    Abre();
    // The contract order is listed first: every reopening of the list
    // leaves it focused, and its rules must outlast the base button states.
    auto alteraDesligado = [&](const char* quando) {
        EXPECT_EQ(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 3) << quando;
        EXPECT_FALSE(f->B_Altera->Enabled()) << quando;
        EXPECT_FALSE(f->Altera1->Enabled()) << quando;
    };
    // Listing the newest first puts the contract order 3 on top, where the cursor rests after the
    // search.
    Localiza();
    alteraDesligado("search");
    erp.Ui().Act([&] { f->atualizaListaPedidos(); });
    alteraDesligado("list refreshed");
    // The menu item is the second way to the same action, so it too must do nothing for a contract
    // order.
    erp.Ui().ClickMenu(f->Altera1);
    EXPECT_TRUE(chamadas.empty());
    struct Caso {
        int pedido;
        bool altera, romaneio, cancela;
        const char* mover;
    };
    // The columns are alter, loading list, cancel and the caption of the move button. Each order
    // switches off something different: order 2 the loading list, order 3 the altering, and order
    // 1 both the loading list and the cancelling.
    const Caso casos[] = {
        {2, true, false, true, "&Mover"},            // in an expedited loading list
        {3, false, true, true, "Desfazer &Mover"},  // a contract
        {1, true, false, false, "&Mover"},           // cancelled
    };
    for (const Caso& c : casos) {
        // Turns an order into the grid row to click. Locate finds the record, RecNo counts from 1
        // while record indexes start at 0, and the controller then maps the index to the row as
        // displayed.
        const int linha = f->view_Pedido->DataController.GetRowIndexByRecordIndex(
            [&] {
                f->MainTable->Locate("SEQUENCIAL_PEDIDO", c.pedido);
                return f->MainTable->RecNo() - 1;
            }());
        // A click on the cell is used so that the buttons are updated the way they are for a user
        // moving through the grid.
        erp.Ui().ClickGridCell(f->view_Pedido, linha);
        EXPECT_EQ(f->B_Altera->Enabled(), c.altera) << c.pedido;
        EXPECT_EQ(f->B_Carregamento->Enabled(), c.romaneio) << c.pedido;
        EXPECT_EQ(f->B_Cancela->Enabled(), c.cancela) << c.pedido;
        EXPECT_EQ(f->B_MoverPedido->Caption(), c.mover) << c.pedido;
    }
    // The action buttons tell what they do when the pointer rests on them.
    const struct {
        vcl::TControl* botao;
        const char* dica;
    } dicas[] = {{f->B_Carregamento, "Gerar Romaneio"},
                 {f->B_Cancela, "Cancelar Pedido"},
                 {f->B_MoverPedido, "Mover o pedido para outra Empresa"}};
    for (const auto& d : dicas) {
        EXPECT_EQ(d.botao->Hint, d.dica);
        EXPECT_TRUE(vcl::ShowsHint(d.botao)) << d.dica;
    }

    // Unchecking the only checked production box checks the next one.
    erp.Ui().Act([&] { f->pnlProducaoEncomenda->SetVisible(true); });
    // The three clicks leave ckbEstoque as the only checked box. Unchecking that one as well moves
    // the check around to ckbPlanejamento, so at least one box remains checked.
    for (vcl::TCheckBox* c : {f->ckbPlanejamento, f->ckbProduzindo, f->ckbFinalizado})
        erp.Ui().Click(c);
    EXPECT_TRUE(f->ckbEstoque->Checked());
    erp.Ui().Click(f->ckbEstoque);
    EXPECT_TRUE(f->ckbPlanejamento->Checked());
    EXPECT_FALSE(f->ckbEstoque->Checked());
}

// KORVA belongs to team code 5 and region 10 only. The right to view orders opens the other
// region's name to him but not the other team's: code 6 stays blank even with the right set to 1,
// while region 20 shows "SUL" with it and nothing without it.
TEST_F(OrderList, NameLabelsFollowTheUsersRegionsAndTeams) {
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, '6', 'OESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA')");
    Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA')");
    Abre();
    struct Caso {
        int visualizar;
        const char* campo;
        const char* termo;
        const char* rotulo;
    };
    const Caso casos[] = {
        {1, "Equipe de Venda", "5", "LESTE"}, {1, "Equipe de Venda", "6", ""},  // not his team
        {1, "Região de Venda", "20", "SUL"},  {0, "Região de Venda", "20", ""},  // not his region
        {0, "Região de Venda", "10", "NORTE"}, {1, "Cliente", "7", "CLIENTE A LTDA"},
    };
    for (const Caso& c : casos) {
        // The right changes on the open form and must count for the very next lookup.
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = " + std::to_string(c.visualizar));
        Campo(c.campo);
        Termo(c.termo);
        // Moves the focus out of the term box, where typing alone would leave the name not yet
        // looked up.
        erp.Ui().Focus(f->ComboOperador);
        const vcl::TLabel* rotulo = std::string(c.campo) == "Cliente"           ? f->lblCliente
                                    : std::string(c.campo) == "Equipe de Venda" ? f->lblEqpVenda
                                                                                : f->lbRegiaoVenda;
        EXPECT_EQ(rotulo->Caption(), c.rotulo) << c.campo << " " << c.termo;
    }
}

TEST_F(OrderList, ObservationsOfAnOrderOrBlanksForANewOne) {
    Cria({.seq = 1});
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO = 'ENTREGAR CEDO' WHERE SEQUENCIAL_PEDIDO = 1");
    Abre();
    // The query is closed before its parameter changes and opened again after, so each call reads
    // the order it was asked for.
    auto abre = [&](int pedido) {
        f->Q_Observacoes->Close();
        f->Q_Observacoes->ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(pedido);
        f->Q_Observacoes->Open();
    };
    // Order 2 does not exist. The query still gives one row carrying the requested key, so the
    // fields on screen have a record to show.
    abre(2);
    ASSERT_EQ(f->Q_Observacoes->RecordCount(), 1);
    // A single space and not an empty text, which Oracle would treat as null.
    EXPECT_EQ(f->Q_Observacoes->FieldByName("OBSERVACAO").AsString(), " ");
    EXPECT_EQ(f->Q_Observacoes->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 2);
    abre(1);
    EXPECT_EQ(f->Q_Observacoes->FieldByName("OBSERVACAO").AsString(), "ENTREGAR CEDO");
    // A posted change is written at once, inside whatever transaction is open.
    f->Q_Observacoes->Edit();
    f->Q_Observacoes->FieldByName("OBSERVACAO_PEDIDO").SetAsString("PORTARIA 2");
    f->Q_Observacoes->Post();
    // Read through the test's own statement, not through the form's query, to prove that Post
    // reached the table.
    EXPECT_EQ(Scalar("SELECT OBSERVACAO_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(),
              "PORTARIA 2");
}

class NewOrder : public OrderList {
protected:
    void Confere(db::TQuery* t);
};

TEST_F(NewOrder, DefaultsFromTheListAndTheServerDate) {
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (4, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (4, 'KORVA')");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_NUMERACAO_PEDIDO = 1");
    Abre();
    Campo("Equipe de Venda");
    Termo("5");
    // Leaving the term box looks up the team, whose name is then expected in the label and later
    // in the new order.
    erp.Ui().Focus(f->ComboCampo);
    EXPECT_EQ(f->lblEqpVenda->Caption(), "LESTE");
    // A date other than the fixture's 2 March, so that the checks can tell which of the order's
    // dates comes from the list and which from the server.
    f->Data->SetDate(rtl::EncodeDate(2026, 3, 15));
    // The currency index of the order edited before does not carry over.
    U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido = 7;
    // Runs inside the click on B_Novo, between Append and Cancel. The index set to 7 above must
    // already be back to 0 by then.
    DetalheFalso::aoMostrar = [&](db::TQuery* t) {
        EXPECT_EQ(U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido, 0);
        Confere(t);
    };
    erp.Ui().Click(f->B_Novo);
    // Proves that the hook had its chance to run; without the "novo" call none of the checks in
    // Confere would have been made, and the test would pass for nothing.
    ASSERT_EQ(chamadas, (std::vector<std::string>{"novo", "agente"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(), 1);
}

void NewOrder::Confere(db::TQuery* t) {
    // A failure here leaves only this method; the calling test goes on.
    ASSERT_EQ(t->State(), db::dsInsert);
    EXPECT_EQ(t->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);  // Korva_Ven.SQ_Pedido
    EXPECT_EQ(t->FieldByName("NUMERO_PEDIDO").AsString(), "1");
    EXPECT_EQ(t->FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_EQ(t->FieldByName("USUARIO_DIGITACAO").AsString(), "KORVA");
    // The team's key is 4 and its code is 5, so mixing up the two would show.
    EXPECT_EQ(t->FieldByName("ID_EQUIPE_VENDA").AsInteger(), 4);
    EXPECT_EQ(t->FieldByName("CODIGO_EQUIPE_VENDA").AsString(), "5");
    EXPECT_EQ(t->FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(), "LESTE");
    // The date set in the list, 15 March, whereas the arrival date below is the server's day.
    EXPECT_EQ(t->FieldByName("DATA_EMISSAO").AsDateTime(), rtl::EncodeDate(2026, 3, 15));
    EXPECT_EQ(t->FieldByName("DATA_CHEGADA").AsDateTime(), rtl::EncodeDate(2026, 3, 2));
    EXPECT_EQ(t->FieldByName("SITUACAO").AsString(), "A");
    // Stored as 'A' but displayed as incomplete, like the approved order without items in the
    // status test.
    EXPECT_EQ(t->FieldByName("SITUACAO_PED").AsString(), "Incompleto");
    // Taken from FRETE_PADRAO, which SetUp sets to 9 in the company's parameters.
    EXPECT_EQ(t->FieldByName("CODIGO_MODALIDADE_FRETE").AsInteger(), 9);
    EXPECT_EQ(t->FieldByName("TIPO_FRETE").AsString(), "C");
    EXPECT_EQ(t->FieldByName("FECHADO").AsInteger(), 0);
}

TEST_F(NewOrder, SequenceFromTheParametersAndItsFailures) {
    // The name of the sequence comes from the parameters. One that does not exist must surface as
    // a readable message during Append, not as a half-filled row.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SQ_PEDIDO = 'KORVA_VEN.SQ_NAO_EXISTE'");
    Abre();
    EXPECT_THROW(
        {
            try {
                f->MainTable->Append();
            } catch (const rtl::Exception& e) {
                // The text is checked here and the exception thrown on, because EXPECT_THROW looks
                // at the type alone.
                EXPECT_EQ(e.Message(), "Sequence KORVA_VEN.SQ_NAO_EXISTE não existe!");
                throw;
            }
        },
        rtl::Exception);
    // The failed Append must not leave the table inserting, otherwise the next attempt would start
    // from a broken row.
    EXPECT_NE(f->MainTable->State(), db::dsInsert);
    // Back to the default sequence, so that the next failure can come only from the search term.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SQ_PEDIDO = NULL");
    Campo("Região de Venda");
    Termo("X1");
    // The term would become the new order's region, and "X1" is no number.
    EXPECT_THROW(f->MainTable->Append(), rtl::EConvertError);
}

TEST_F(NewOrder, ReservedInvoiceNumbers) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    // Number 500 is already held by order 2, with no reason recorded.
    Exec("INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
         "MOTIVO, SEQUENCIAL_PEDIDO) VALUES (90, '1', 500, 500, NULL, 2)");
    Abre();
    Localiza();
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 1);
    // Sets the reservation on the current row and has it registered, then drops the edit, since
    // only the reservation table is of interest. If the registration throws, the Cancel at the end
    // is not reached and the row stays in edit.
    auto reserva = [&](const rtl::Variant& numero) {
        f->MainTable->Edit();
        f->MainTable->FieldByName("SERIE_RESERVADO_NOTA").SetAsString("1");
        f->MainTable->FieldByName("NUMERO_RESERVADO_NOTA").SetValue(numero);
        f->geraRegistroNumeroReservado();
        f->MainTable->Cancel();
    };
    reserva(700);
    // One number is stored as a range that starts and ends with it, 700 to 700.
    EXPECT_EQ(Rows("SELECT NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO FROM KORVA_MAT.INUTILIZACAO_NFE "
                   "WHERE SEQUENCIAL_PEDIDO = 1"),
              (RowSet{{700LL, 700LL, "Numeração Reservada para o Pedido 1", "KORVA"}}));
    reserva(0);  // only the old reservation goes
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(), 0);
    // Held by another order with an empty reason: refused, nothing between the fixed texts.
    EXPECT_THROW(reserva(500), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Numeração de Nota Fiscal Reservada não permitida! ! Verifique!"));
    f->MainTable->Cancel();  // the refused row is not left to be saved on the next move
    // Deleting an order frees its number.
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", 2);
    // Only the handler is called, so the order itself stays. The count covers the whole table:
    // order 1's reservation went with the zero, the refused one was never stored, and order 2's is
    // released here.
    f->MainTableBeforeDelete(*f->MainTable);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE").AsInteger(), 0);
}

}  // namespace

namespace {

// The demo's day: every list status, the container order left out, the
// price release awaited and the reserved number.
class DemoOrders : public testsupport::ErpTest {};

TEST_F(DemoOrders, ListsEveryStatus) {
    // The demo data has to be there before the form is created and searched.
    erp.LoadDemo();
    vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
    // A local variable, as this fixture has no TearDown of its own to free the form; the test does
    // so in its last step.
    TF_DigitacaoPedido* f = F_DigitacaoPedido;
    f->Show();
    erp.Ui().Click(f->B_Localiza);
    // Keyed by order, so an order listed on several rows keeps the status of the last one.
    std::map<int, std::string> situacoes;
    for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next())
        situacoes[int(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger())] =
            f->MainTable->FieldByName("SITUACAO_PED").AsString();
    EXPECT_EQ(situacoes[7001], "Incompleto");
    EXPECT_EQ(situacoes[7002], "Pendente");
    EXPECT_EQ(situacoes[7003], "Aprovado");
    EXPECT_EQ(situacoes[7004], "Cancelado");
    EXPECT_EQ(situacoes[7006], "Em Expedição");
    EXPECT_EQ(situacoes[5001], "Expedido");
    EXPECT_EQ(situacoes[5003], "Faturado");
    // Asked with count, because the index operator used above would add an entry for the missing
    // order.
    EXPECT_EQ(situacoes.count(7008), 0u);
    // Checking the box changes the list at once; no click on the search button follows.
    erp.Ui().Act([&] { f->cb_somente_aguardando_liberacao->SetChecked(true); });
    std::vector<int> aguardando;
    for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next())
        aguardando.push_back(int(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger()));
    EXPECT_EQ(aguardando, (std::vector<int>{81001, 7003}));  // 81001: the price-release demo's item below the table
    f->Free();
}

}  // namespace
