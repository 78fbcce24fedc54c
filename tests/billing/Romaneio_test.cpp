// The Romaneio tab (assembling, the crew of a vehicle, saving and releasing a
// loading list), the grouping of authorised lists, a list's orders and the
// documents behind the dashboard's counters.
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/U_Faturamento_Detalhe.h"
#include "db/MemTable.h"
#include "foundation/C_PesquisaGlobal.h"
#include "db/Query.h"
#include "expedition/C_ConsultaClienteSefaz.h"
#include "expedition/U_Login_Confirmacao.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

namespace {

// The cast drops the decimals, so 501.0 becomes "501". std::to_string on the double itself would
// give "501.000000", which would not match the captions and text keys compared below. Pass whole
// numbers only, since a fraction is cut without notice.
std::string N(double v) { return std::to_string(static_cast<long long>(v)); }

// Common ground of the tests on the form. SetUp stores the master data and four shipped orders but
// opens no form, so a test can still change parameters or add rows before Abre reads them. The
// orders differ on purpose: 501 and 502 share customer 1 but have freight modes 0 and 1, 503
// belongs to the meat trader, and 504 to customer 2, whom SaveRomaneio gives an overdue title.
class RomaneioTab : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO UM', 'FRIG')");
        // These switches are the starting point the tests depart from: no automatic search,
        // simplified manual expedition on, mixed freight allowed, and the loading order stored as
        // shown. FRETE_PADRAO '9' differs from the modes 0 and 1 of the seeded orders, so a header
        // showing 9 can have taken it from nowhere else.
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, EXPEDICAO_MANUAL_SIMPLIFICADA, "
             "TIPO_NOME_CLIENTE, FRETE_PADRAO, VALIDA_CLIENTE_DEV_ROMANEIO, UTILIZA_ORDEM_ENTREGA, "
             "VALIDAR_TIPO_FRETE_ROMANEIO) VALUES (1, 0, 1, 'R', '9', 1, 0, 0)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO) VALUES ('P')");
        // Mode 0 is the first row, which a new list's header takes as its CODIGO_MODALIDADE_FRETE
        // whatever the order's own mode is. Several tests count on that 0 beside a FRETE of 1 or
        // 9.
        for (int m : {0, 1, 9})
            Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + N(m) +
                 ", 'MODO')");
        // The two commission types differ in COMPOSICAO. Representative 30 gets type 2, so his
        // order 503 shows 'R' among the ready orders and is the one that adding leaves out.
        Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'N')");
        Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (2, 'R')");
        // Customers 1 and 2 (2 owes), customer 3 sells to himself as meat
        // trader; the entities of 1 and 2 have a known postal code, 3's not.
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (4204, 'CHAPECO', 'SC')");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('89801-000', 4204)");
        // The entity has the same number as its customer, so a join on the wrong one of the two
        // would go unnoticed here. Customer 3's postal code has no row in CEP, while his own
        // address still says CHAPECO. That gap lets a test tell the city of the postal code from
        // the city of the address.
        for (int c : {1, 2, 3}) {
            Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, BAIRRO, CEP) VALUES (" + N(c) + ", 'ENT " +
                 N(c) + "', 1, 'CENTRO', '" + (c == 3 ? "89899-999" : "89801-000") + "')");
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, ENDERECO, "
                 "NUMERO, CIDADE, UF) VALUES (" + N(c) + ", 'CLIENTE " + N(c) + " LTDA', 'FANTASIA " + N(c) + "', " +
                 N(c) + ", 'RUA " + N(c) + "', '10', 'CHAPECO', 'SC')");
        }
        // Entity 99 belongs to none of the three customers, so orders of representative 10 are
        // ordinary sales. Representative 30 below shares entity 3 with customer 3, which makes 503
        // a sale to himself.
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) "
             "VALUES (10, 'VENDEDOR', 99, 1)");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) "
             "VALUES (30, 'DOVOZEDA', 3, 2)");
        // Product 1 is the one on the orders: 4 units of 2.5 kg weigh 10 kg, and sold by the kilo
        // at 10,00 they are worth 100,00. The weight and value checks rest on these numbers.
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, 'KG', 2.5)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (2, 'CX', 10)");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_OBJETO_CUSTO) VALUES (1, 'OC-7')");
        // The tests work as user KORVA, and his ALTERAR_PEDIDOS decides how a new list is
        // inserted: 1 takes the full insert, which writes FRETE, and 0 the basic one, which leaves
        // it empty. Tests of the basic insert set it to 0 after this.
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_PEDIDOS) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1)");
        // Freight modes are 0, 1, 0 and 0. Only 502 differs, so putting 501 and 502 on one list is
        // enough to make a mixed one, and a header whose FRETE is 1 must come from 502.
        Pedido(501, 1, 0);
        Pedido(502, 1, 1);
        Pedido(503, 3, 0, 30);
        Pedido(504, 2, 0);
    }
    // The form goes before the base fixture is torn down. `f` is still null when a test stops
    // before opening the form, hence the test.
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }

    // A shipped order with one item of 4 units of product 1 at 10,00.
    void Pedido(int seq, int cliente, int frete, int representante = 10, int expedido = 1) {
        // `seq` is at once the order's key, its number and the key of its item, so an item can be
        // reached by the order's number. The order starts on no list, with loading order 0.
        // `expedido` goes to the item alone and the order itself is stored as shipped either way,
        // which is how an order with an unshipped item is made.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, "
             "CODIGO_MODALIDADE_FRETE, ID_EQUIPE_VENDA, ORDEM_CARREGAMENTO) VALUES (" +
             N(seq) + ", " + N(seq) + ", 1, " + N(cliente) + ", " + N(representante) +
             ", 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 'A', 1, " + N(frete) + ", 1, 0)");
        // QUANTIDADE_PESO is left out, so the weight has to be worked out from the product's: 4 x
        // 2.5 = 10 kg. A test that stores a weight here sees that one used instead.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, QUANTIDADE_FATURAR) VALUES (" +
             N(seq) + ", " + N(seq) + ", 1, 4, 10, 'U', " + N(expedido) + ", 1)");
    }

    // The order put on a list, as another screen or session links it.
    void NaLista(int pedido, int romaneio, int ordem, const char* usuario = "KORVA") {
        // Written straight to the table and not through the form, so a tab that is already open
        // goes on showing what it read before. The tests of orders taken meanwhile depend on that:
        // call this after the tab has read the order, or there is nothing stale to check.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = " + N(romaneio) + ", ORDEM_CARREGAMENTO = " + N(ordem) +
             ", USUARIO_INCLUSAO_ROMANEIO = '" + usuario + "' WHERE SEQUENCIAL_PEDIDO = " + N(pedido));
    }

    // Creates the form in the global F_Faturamento, as the program does, and keeps it in `f` for
    // TearDown. Rows stored after this are not on the tab until it is read again, by B_Localiza or
    // by leaving the page and coming back.
    TF_Faturamento* Abre() {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        return f;
    }

    // The values in the dataset's own order, so a comparison checks the sorting too. A closed
    // dataset gives an empty vector, just as an open one without rows does. The loop leaves the
    // cursor past the last row: locate again before relying on the current order.
    std::vector<double> Numeros(db::TDataSet* ds, const char* campo = "SEQUENCIAL_PEDIDO") {
        std::vector<double> r;
        if (!ds->Active()) return r;
        for (ds->First(); !ds->Eof(); ds->Next()) r.push_back(ds->FieldByName(campo).AsFloat());
        return r;
    }

    // Ticks or, with `valor` 0, unticks an order as a click in the grid would, and leaves it the
    // current one. The ASSERT returns from the lambda alone, so when the order is missing the
    // failure is recorded and the test goes on.
    void Marca(db::TDataSet* ds, double pedido, int valor = 1) {
        erp.Ui().Act([&] {
            ASSERT_TRUE(ds->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido)));
            ds->Edit();
            ds->FieldByName("SELECIONA").SetAsInteger(valor);
            ds->Post();
        });
    }

    // Adds the given ready orders with the ready order `atual` current.
    void Adiciona(std::vector<double> pedidos, double atual = 0) {
        // Each mark moves the cursor, so without `atual` the last order given is the current one
        // when the button is clicked. This matters on a new list, whose header is taken from the
        // current order, marked or not: Adiciona({501}, 502) adds 501 under a header made from
        // 502.
        for (double p : pedidos) Marca(f->Q_PedidosExpedidos, p);
        if (atual) erp.Ui().Act([&] { f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(atual)); });
        erp.Ui().Click(f->btnAdicionar);
    }

    // List `romaneio` billed as the billing tab bills it, with only order
    // `pedido` shipped and its item taxed as the billing needs it.
    void Fatura(int romaneio, int pedido) {
        // The shipped quantities go to this order alone, and the other orders of the list stay
        // without them and are not billed. The weight is the usual 4 x 2.5 = 10 kg.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 4, QUANTIDADE_PESO = 10 WHERE SEQUENCIAL_PEDIDO = " +
             N(pedido));
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SC', '4')");
        // The row has to fit the seeded data to be found: category 1 is that of the orders, group
        // 1 is given to the products below, and DESTINO 4 equals the region just stored for SC,
        // the state of the customers.
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 4, '000', 5101, 12)");
        Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        // Proves that the billing did take place. Without it a billing that did nothing would
        // leave the order open, and the tests about billed orders would check an ordinary one. The
        // ASSERT leaves this method but not the test that called it.
        ASSERT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + N(pedido))),
                  "F");
    }

    // Makes the update of one order fail inside the engine.
    void FalhaVinculo(int pedido) {
        // The trigger is created on the SQLite handle itself, where the table's name is one quoted
        // word with the dot in it. It fires on every later update of the order, so whatever the
        // test has to store in that order must be stored first. RAISE(ABORT) undoes the failing
        // statement but leaves the transaction open, so undoing the earlier updates is left to the
        // program.
        const std::string sql = "CREATE TRIGGER falha_vinculo BEFORE UPDATE ON \"KORVA_VEN.PEDIDO\" WHEN OLD.SEQUENCIAL_PEDIDO = " +
                                N(pedido) + " BEGIN SELECT RAISE(ABORT, 'pedido travado'); END";
        ASSERT_EQ(sqlite3_exec(erp.Engine().Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Null until Abre or AbreFaturamento sets it. TearDown frees the form, so a test must not free
    // it as well.
    TF_Faturamento* f = nullptr;
};

// ---- the ready orders and adding --------------------------------------------------------

TEST_F(RomaneioTab, ReadyOrdersAreTheFullyShippedOnesWithTheirNamesWeightAndValue) {
    // Neither new order may show up in the list expected below: 505 is shipped as an order while
    // its item is not, and representative 77 of 506 has no row.
    Pedido(505, 1, 0, 10, 0);                                 // an item not shipped yet
    Pedido(506, 1, 0, 77);                                    // no known representative
    // A stored weight goes before the computed one. Order 502 would weigh 10 kg from its units;
    // with 9 stored it must show 9 kg and, at 10,00 a kilo, 90,00.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 9 WHERE SEQUENCIAL_PEDIDO = 502");
    Abre();
    // Highest number first. Other tests build on this order, because orders marked together are
    // added as the view shows them, 502 before 501.
    EXPECT_EQ(Numeros(f->Q_PedidosExpedidos), (std::vector<double>{504, 503, 502, 501}));
    db::TDataSet* q = f->Q_PedidosExpedidos;
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(501.0)));
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_TOTAL_PEDIDO").AsFloat(), 10);  // 4 units of 2,5 kg
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL").AsFloat(), 100);        // sold by the kilo
    EXPECT_EQ(q->FieldByName("NOME_CLIENTE").AsString(), "CLIENTE 1 LTDA");
    EXPECT_EQ(q->FieldByName("LOCAL_ENTREGA").AsString(), "RUA 1 - 10 ,CHAPECO/SC");
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(502.0)));
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_TOTAL_PEDIDO").AsFloat(), 9);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL").AsFloat(), 90);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(503.0)));
    EXPECT_EQ(q->FieldByName("COMPOSICAO").AsString(), "R");
    // Counted because representative 30 and customer 3 are the same entity. The two fields checked
    // here are what sets 503 apart when orders are added.
    EXPECT_DOUBLE_EQ(q->FieldByName("QTDE_DOVOZEDA").AsFloat(), 1);
}

// The delivery place, or without one the customer's address; the city of
// the customer's entity's postal code, empty when the code names none.
TEST_F(RomaneioTab, ReadyOrdersShowWhereTheyGoAndTheCityOfTheEntitysPostalCode) {
    Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF) "
         "VALUES (7, 2, 'AV. DEPOSITO', '5', 'XANXERE', 'SC')");
    // Only 504 gets a delivery place, so the other orders have to fall back on their customer's
    // address.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 7 WHERE SEQUENCIAL_PEDIDO = 504");
    // Gives customer 1 two different cities, so the fields cannot be mixed up: LOCAL_ENTREGA must
    // say XAXIM, from the address, while CIDADE says CHAPECO, from the postal code.
    Exec("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'XAXIM' WHERE CODIGO_CLIENTE = 1");  // not the postal code's city
    Abre();
    struct Caso {
        double pedido;
        const char* local;
        const char* cidade;
    } casos[] = {
        {501, "RUA 1 - 10 ,XAXIM/SC", "CHAPECO"},        // no delivery place: the customer's address
        {504, "AV. DEPOSITO - 5 ,XANXERE/SC", "CHAPECO"},  // the delivery place
        {503, "RUA 3 - 10 ,CHAPECO/SC", ""},               // a postal code of no known city
    };
    db::TDataSet* q = f->Q_PedidosExpedidos;
    // BAIRRO is the same for all three, because it comes from the entity and needs neither a
    // delivery place nor a known postal code.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(c.pedido)));
        EXPECT_EQ(q->FieldByName("LOCAL_ENTREGA").AsString(), c.local);
        EXPECT_EQ(q->FieldByName("CIDADE").AsString(), c.cidade);
        EXPECT_EQ(q->FieldByName("BAIRRO").AsString(), "CENTRO");
    }
}

// Three clicks on the same button: with nothing marked, with the question answered No, and with it
// answered Yes. Answers are set before each click because the dialogs open inside it.
TEST_F(RomaneioTab, AddingNeedsAMarkAndLeavesMeatTraderOrdersOut) {
    Abre();
    erp.Ui().AnswerTo("Não foi selecionado nenhum pedido para adicionar o Romaneio.", vcl::mrOk);
    erp.Ui().Click(f->btnAdicionar);
    EXPECT_TRUE(f->Q_Pedido_RomaneioTMP->IsEmpty());

    const std::string pergunta = "Ao continuar, os pedidos 503 não serão incluidos no romaneio. Deseja Continuar?";
    erp.Ui().AnswerTo(pergunta, vcl::mrNo);
    // No gives up the whole addition, 501 included, and not merely the meat trader's order. The
    // marks stay, which is why the Yes below only clicks the button and marks nothing again.
    Adiciona({501, 503});
    EXPECT_TRUE(f->Q_Pedido_RomaneioTMP->IsEmpty());
    // The save button and the labels that open the lookups follow the list: disabled while it is
    // empty, enabled with its first order. The loops print the control's name so a failure tells
    // which one did not follow.
    const std::vector<vcl::TControl*> comLista = {f->btnGravaRomaneio, f->lblNomeTransportadora, f->lblNomeVeiculo,
                                                  f->lblNomeMotorista, f->lblNomeEntregador, f->lblNomeEntregador2};
    for (vcl::TControl* c : comLista) EXPECT_FALSE(c->Enabled()) << c->Name();

    erp.Ui().AnswerTo(pergunta, vcl::mrYes);
    erp.Ui().Click(f->btnAdicionar);
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), std::vector<double>{501});
    for (vcl::TControl* c : comLista) EXPECT_TRUE(c->Enabled()) << c->Name();
    // 503 is left out of the list but not lost: it is still ready, and only 501 has gone from the
    // orders on offer.
    EXPECT_EQ(Numeros(f->Q_PedidosExpedidos), (std::vector<double>{504, 503, 502}));
    EXPECT_EQ(f->viewRomaneio->FooterText(f->viewRomaneio->GetColumnByFieldName("SEQUENCIAL_PEDIDO")), "1 Pedidos");
    EXPECT_EQ(f->viewRomaneio->FooterText(f->viewRomaneio->GetColumnByFieldName("PESO_TOTAL_PEDIDO")), "10,000 KG");
}

TEST_F(RomaneioTab, ANewListsHeaderComesFromTheCurrentReadyOrder) {
    Abre();
    // The marked 501 has freight mode 0 and the current 502 has 1, so the FRETE checked below
    // tells which of the two the header was made from.
    Adiciona({501}, 502);  // 502 is current, not marked
    db::TDataSet* h = f->Q_RomaneioTMP;
    ASSERT_FALSE(h->IsEmpty());
    const double numero = h->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    // The number is taken as soon as the list begins and is shown before anything is saved. The
    // tests read it from the header and use it to find the saved row later.
    EXPECT_EQ(f->lblNumeroRomaneio->Caption(), "&Romaneio  - " + N(numero));
    EXPECT_EQ(h->FieldByName("FRETE").AsString(), "1");  // 502's freight mode
    EXPECT_EQ(h->FieldByName("CODIGO_OBJETO_CUSTO").AsString(), "OC-7");
    EXPECT_EQ(h->FieldByName("USUARIO_VISTO").AsString(), "KORVA");
    EXPECT_DOUBLE_EQ(h->FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(), 0);  // first row of the modes
    // An order without freight mode takes the company's default.
    erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
    erp.Ui().Click(f->btnCancelaRomaneio);
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = NULL WHERE SEQUENCIAL_PEDIDO = 504");
    // The change above went straight to the table. The search reads the ready orders again, and
    // without it the tab would still hold 504 with its mode 0.
    erp.Ui().Click(f->B_Localiza);
    Adiciona({501}, 504);
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("FRETE").AsString(), "9");
    // Cancelling does not give the number back, so the next list has a higher one and gaps in the
    // numbering are normal.
    EXPECT_GT(f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), numero);  // a cancelled number is gone
}

TEST_F(RomaneioTab, AddingAgainRenumbersInTheOrderOrdersWereAdded) {
    Abre();
    // The mark order does not count. 502 stands above 501 in the view, so it is loaded first and
    // 501 second.
    Adiciona({501, 502});  // view order: 502, 501
    // Gives the positions of 501, 502 and 504 in that fixed sequence, skipping those not on the
    // list: {2, 1} means that 501 is second and 502 first. Its Locate calls move the cursor, so
    // the test has to locate 502 itself before using the arrow button.
    auto ordem = [&] {
        std::vector<double> r;
        for (double p : {501.0, 502.0, 504.0})
            if (f->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(p)))
                r.push_back(f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO").AsFloat());
        return r;
    };
    EXPECT_EQ(ordem(), (std::vector<double>{2, 1}));
    erp.Ui().Act([&] { f->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(502.0)); });
    erp.Ui().Click(f->btnOrdemDown);
    EXPECT_EQ(ordem(), (std::vector<double>{1, 2}));
    EXPECT_DOUBLE_EQ(f->Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 502);  // stays current
    // At the bottom of the list the button changes nothing: no position past the last one and no
    // gap.
    erp.Ui().Click(f->btnOrdemDown);  // already last
    EXPECT_EQ(ordem(), (std::vector<double>{1, 2}));
    Adiciona({504});
    // Adding counts again in the sequence of adding, 502, 501 and then 504, so the swap made by
    // hand above is undone.
    EXPECT_EQ(ordem(), (std::vector<double>{2, 1, 3}));  // the manual order is lost
}

TEST_F(RomaneioTab, AnExistingListLinksAndUnlinksAtOnceAndAFailingLinkIsReported) {
    // The seal's time is stored as a date with a time but shown as text, "14:30". The loading
    // order starts at 1 with order 600, so orders added to the list are numbered from 2.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, NUMERO_LACRE, HORARIO_LACRE) "
         "VALUES (900, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 'L-9', TO_DATE('01/03/2026 14:30','DD/MM/YYYY HH24:MI'))");
    Pedido(600, 1, 0);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 600");
    Abre();
    // Choosing a stored list fills both the orders and the header from the database. From here on
    // adding and removing write to the orders immediately, without waiting for the save.
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    EXPECT_EQ(f->edtRomaneio->Text(), "900");
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), std::vector<double>{600});
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("NUMERO_LACRE").AsString(), "L-9");
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("HORARIO_LACRE").AsString(), "14:30");

    // The update of 502 fails while that of 501 goes through. The two are independent: the error
    // is reported, 501 keeps its link and 502 stays free.
    FalhaVinculo(502);
    erp.Ui().AnswerTo("pedido travado", vcl::mrOk);
    Adiciona({501, 502});
    EXPECT_TRUE(erp.Ui().Shown("pedido travado"));
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").AsFloat(), 900);
    // 600 has 1. Of the two added, 502 comes first in the view and its link fails, so 501 ends up
    // with 3 and the 2 is not used.
    EXPECT_EQ(Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").AsFloat(), 3);
    EXPECT_EQ(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").AsString(),
              "KORVA");
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502").IsNull());
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{600, 501}));

    // On a stored list removing writes as well: the order loses its list in the database at once,
    // with no save in between.
    Marca(f->Q_Pedido_RomaneioTMP, 600);
    erp.Ui().Click(f->btnRemover);
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 600").IsNull());
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), std::vector<double>{501});
    // Removing the last order disables and clears the header.
    Marca(f->Q_Pedido_RomaneioTMP, 501);
    erp.Ui().Click(f->btnRemover);
    EXPECT_FALSE(f->btnGravaRomaneio->Enabled());
    // The cleared header is that of the tab. The list's own row in ROMANEIO is another matter,
    // checked in the tests of emptied lists.
    EXPECT_TRUE(f->Q_RomaneioTMP->FieldByName("NUMERO_LACRE").IsNull());
}

// Ready order 501 was put on another clerk's list 41 after the tab read
// it: adding it to an existing list leaves it there and out of this list,
// as a link that fails does, while 502 is linked.
TEST_F(RomaneioTab, AnOrderAnotherClerkTookMeanwhileIsNotMovedToAnExistingList) {
    for (int r : {900, 41})
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (" + N(r) +
             ", 1, TO_DATE('01/03/2026','DD/MM/YYYY'))");
    Pedido(600, 1, 0);
    NaLista(600, 900, 1);
    Abre();
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    // Comes after the tab has read its data, so 501 is still offered as ready while the database
    // already has it on list 41. Moved before Abre, the order would simply not be offered.
    NaLista(501, 41, 3, "ANA");
    Adiciona({501, 502});
    // One string holds the list, the position and the user, so the check fails if the update
    // changed any of the three. For an untouched order they are exactly the values NaLista wrote.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO || '/' || "
                                   "USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501")),
              "41/3/ANA");
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502").AsFloat(), 900);
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{600, 502}));
    // After the addition the ready orders are read again: 502 is gone because it was linked, and
    // 501 because it is now seen on the other clerk's list.
    EXPECT_EQ(Numeros(f->Q_PedidosExpedidos), (std::vector<double>{504, 503}));
}

// List 900 shows orders 600, 601 and 602 on the tab. Meanwhile another
// clerk put 601 on his list 41, and list 900 was billed, for 600 (the only
// one shipped). Removing 602 and 600 stops with the invoice's message and
// writes nothing; removing 602 and 601 takes 602 off and leaves 601 on 41.
TEST_F(RomaneioTab, RemovingLeavesAnOrderBilledOrMovedMeanwhile) {
    for (int r : {900, 41})
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (" + N(r) +
             ", 1, TO_DATE('01/03/2026','DD/MM/YYYY'))");
    // p - 599 gives the positions 1, 2 and 3.
    for (int p : {600, 601, 602}) {
        Pedido(p, 1, 0);
        NaLista(p, 900, p - 599);
    }
    Abre();
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    // The move comes before the billing, so when list 900 is billed it holds 600 and 602 alone.
    // Both changes happen behind the tab, which still shows three orders.
    NaLista(601, 41, 3, "ANA");
    Fatura(900, 600);
    // Empty columns add nothing to the text, so an order that is off any list and has no user
    // reads "/3/": the separators stay and the position alone is left.
    auto lista = [&](int pedido) {
        return rtl::VarToStr(Scalar("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO || '/' || "
                                    "USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                    N(pedido)));
    };

    // 602 could be removed, but it is marked together with the billed 600. The refusal has to hold
    // for the whole selection, so 602 must still be on list 900 afterwards.
    Marca(f->Q_Pedido_RomaneioTMP, 602);
    Marca(f->Q_Pedido_RomaneioTMP, 600);
    erp.Ui().Click(f->btnRemover);
    EXPECT_TRUE(erp.Ui().Shown("Operação não Permitida! O Pedido (600), está Faturado!"));
    EXPECT_EQ(lista(600), "900/1/KORVA");
    EXPECT_EQ(lista(602), "900/3/KORVA");
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{600, 601, 602}));

    // The refused removal leaves the marks as they were. Unless 600 is unticked, the next click
    // would stop at the same message.
    Marca(f->Q_Pedido_RomaneioTMP, 600, 0);
    Marca(f->Q_Pedido_RomaneioTMP, 601);
    erp.Ui().Click(f->btnRemover);
    // Removing updates an order only while it is still on this list. 601 has left it, so nothing
    // of the other clerk's link is cleared, and it merely disappears from the tab.
    EXPECT_EQ(lista(601), "41/3/ANA");
    EXPECT_EQ(lista(602), "/3/");  // off any list
    EXPECT_EQ(lista(600), "900/1/KORVA");
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), std::vector<double>{600});
}

// The two lists of the tab drop down under captioned columns, each row's
// texts under their own caption.
TEST_F(RomaneioTab, TheListDropDownsShowTheirColumnsUnderTheirCaptions) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES) "
         "VALUES (900, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 'CAMARA 2')");
    Pedido(600, 1, 0);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 600");
    Abre();
    EXPECT_EQ(f->ComboRomaneio->Properties.ListHeader(),
              (std::vector<std::string>{"Número", "Data", "Qtde. Pedidos", "Observação"}));
    std::vector<std::vector<std::string>> romaneios;
    for (const vcl::TLookupRow& r : f->ComboRomaneio->ListRows()) romaneios.push_back(r.Columns);
    // Two rows: the entry for a new list, which comes first, and list 900. The third column of 900
    // is its count of orders, "1" for order 600.
    ASSERT_EQ(romaneios.size(), 2u);
    EXPECT_EQ(romaneios[0][0], "Novo");
    EXPECT_EQ(romaneios[1], (std::vector<std::string>{"900", "01/03/2026", "1", "CAMARA 2"}));
    // The box itself shows the number.
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    EXPECT_EQ(f->ComboRomaneio->Text(), "900");

    EXPECT_EQ(f->cmbModalidadeFrete->Properties.ListHeader(), std::vector<std::string>{"Modalidade de Frete"});
    const std::vector<vcl::TLookupRow> modos = f->cmbModalidadeFrete->ListRows();
    ASSERT_FALSE(modos.empty());
    EXPECT_EQ(modos[0].Columns, std::vector<std::string>{modos[0].Text});
    EXPECT_EQ(modos[0].Text, "0 - MODO");
}

// ---- the vehicle's crew ---------------------------------------------------------------------

TEST_F(RomaneioTab, TheVehicleProposesItsCrewAndPlate) {
    // Entity 13 is the inactive one. Employee 3 belongs to it, so a vehicle that proposes him as
    // its driver has to bring up the warning.
    for (int e : {11, 12, 13}) Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (" + N(e) + ", " + (e == 13 ? "0" : "1") + ")");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (1, 'JOAO MOTORISTA', 11)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (2, 'PEDRO AJUDANTE', 12)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (3, 'INATIVO', 13)");
    // -1 means that the vehicle gets no crew row at all, while 0 is a row that names nobody in
    // that place. The tab must treat them alike: vehicle 2 has deliverer 0 and the field must stay
    // null, with an expected value of 0 here standing for null.
    struct Caso {
        int Veiculo;
        const char* Ativo;
        int Motorista, Entregador;  // the vehicle's crew; -1 none
        double EsperaMotorista, EsperaEntregador;
        const char* Aviso;
    } casos[] = {
        {1, "A", 1, 2, 1, 2, nullptr},
        {2, "A", 1, 0, 1, 0, nullptr},
        {3, "A", -1, -1, 0, 0, nullptr},
        {4, "I", -1, -1, 0, 0, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
        {5, "A", 3, 2, 3, 2, "Atenção! Esse Motorista encontra-se inativada no Sistema."},
        {6, "A", 0, 2, 0, 2, nullptr},  // a deliverer without driver
    };
    for (const Caso& c : casos) {
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA, NUMERO_PLACA, UF_PLACA, "
             "ATIVO_INATIVO) VALUES (" + N(c.Veiculo) + ", 'CAMINHAO " + N(c.Veiculo) + "', 12000, 'ABC100" + N(c.Veiculo) +
             "', 'SC', '" + c.Ativo + "')");
        if (c.Motorista >= 0)
            Exec("INSERT INTO KORVA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
                 "VALUES (" + N(c.Veiculo) + ", " + N(c.Motorista) + ", " + N(c.Entregador) + ")");
    }
    Abre();
    Adiciona({501});
    erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosTransporte);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Veiculo);
        // Empties what the previous vehicle filled in. Otherwise the driver of vehicle 2 would
        // still be there for vehicle 3, which proposes none, and a lookup that did nothing could
        // pass.
        erp.Ui().Act([&] {
            f->Q_RomaneioTMP->Edit();
            for (const char* campo : {"CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "PLACA_VEICULO", "UF_PLACA"})
                f->Q_RomaneioTMP->FieldByName(campo).Clear();
        });
        if (c.Aviso) erp.Ui().AnswerTo(c.Aviso, vcl::mrOk);
        // Typing alone does not look the vehicle up; leaving the field does, which is why the
        // focus moves to another one. The plate and crew are there once Focus returns.
        erp.Ui().Type(f->DBEdit7, N(c.Veiculo));
        erp.Ui().Focus(f->DBEdit1);
        if (c.Aviso) {
            EXPECT_TRUE(erp.Ui().Shown(c.Aviso));
            // A vehicle with a warning is checked for its message alone, and the fields are
            // compared just for those that pass without one.
            continue;
        }
        db::TDataSet* h = f->Q_RomaneioTMP;
        EXPECT_EQ(h->FieldByName("VEICULO_DESCRICAO").AsString(), "CAMINHAO " + N(c.Veiculo));
        EXPECT_DOUBLE_EQ(h->FieldByName("CODIGO_MOTORISTA").AsFloat(), c.EsperaMotorista);
        EXPECT_DOUBLE_EQ(h->FieldByName("CODIGO_ENTREGADOR").AsFloat(), c.EsperaEntregador);
        // No one proposed leaves the field empty, never code 0.
        EXPECT_EQ(h->FieldByName("CODIGO_MOTORISTA").IsNull(), c.EsperaMotorista == 0);
        EXPECT_EQ(h->FieldByName("CODIGO_ENTREGADOR").IsNull(), c.EsperaEntregador == 0);
        EXPECT_EQ(h->FieldByName("MOTORISTA_NOME").AsString(), c.EsperaMotorista ? "JOAO MOTORISTA" : "");
        EXPECT_EQ(h->FieldByName("PLACA_VEICULO").AsString(), "ABC100" + N(c.Veiculo));
        EXPECT_EQ(h->FieldByName("UF_PLACA").AsString(), "SC");
    }
}

TEST_F(RomaneioTab, UnknownVehicleAndInactiveCarrierAreRefused) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (21, 0)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (7, 'PARADA LTDA', 21)");
    Abre();
    Adiciona({501});
    erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosTransporte);
    // The same 7 is typed into both fields. There is no vehicle 7, while carrier 7 exists but its
    // entity 21 is inactive, so one code brings up two different messages.
    const std::pair<vcl::TDBEdit*, const char*> casos[] = {
        {f->DBEdit7, "Atenção! Veículo não localizado. Verifique!"},
        {f->DBEdit2, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "}};
    for (const auto& [campo, aviso] : casos) {
        erp.Ui().AnswerTo(aviso, vcl::mrOk);
        erp.Ui().Type(campo, "7");
        erp.Ui().Focus(f->DBEdit1);
        EXPECT_TRUE(erp.Ui().Shown(aviso));
    }
    // The refusal of the inactive carrier is a warning: his name has still been filled into the
    // header.
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("RAZAO_SOCIAL").AsString(), "PARADA LTDA");
}

TEST_F(RomaneioTab, F3InTheSecondDeliverersFieldLooksUpEmployees) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (12, 1)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (2, 'PEDRO AJUDANTE', 12)");
    // F3 uses the shared search form in this global, which the main form does not create, so the
    // test creates it and frees it at the end.
    vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    Abre();
    Adiciona({501});
    erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosTransporte);
    std::string sql;
    // The handler runs inside the Press below, while the search form is open. It picks employee 2
    // as a user would, and copies the SQL out so that it can be checked after the form has closed.
    erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
        sql = p.Query->SQL().Text();
        EXPECT_EQ(p.ResultField, 2);
        ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(2.0)));
        p.SetModalResult(vcl::mrOk);
    });
    // The key acts on the field that has the focus, so the same F3 elsewhere would open a
    // different lookup.
    ASSERT_TRUE(erp.Ui().Focus(f->DBE_Entregador2));
    erp.Ui().Press(f, vcl::VK_F3);
    // Shows that the search runs on the employees' names and not on another table that the same
    // form serves.
    EXPECT_NE(sql.find("f.nome like :wordsearch"), std::string::npos);
    EXPECT_DOUBLE_EQ(f->Q_RomaneioTMP->FieldByName("CODIGO_ENTREGADOR2").AsFloat(), 2);
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("ENTREGADOR_NOME2").AsString(), "PEDRO AJUDANTE");
    F_PesquisaGlobal->Free();
}

// ---- saving -----------------------------------------------------------------------------------

class SaveRomaneio : public RomaneioTab {
protected:
    // Opens the form last, so each test here starts with the tab already read. Orders and lists
    // that a test adds afterwards have to be brought in with B_Localiza or by coming back to the
    // page.
    void SetUp() override {
        RomaneioTab::SetUp();
        // Customer 2 has a title due since 10/02/2026.
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 'CO')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, ID_ESPECIE_COBRANCA, "
             "CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL, DATA_VENCIMENTO, VALOR) VALUES (1, 'T-1', 1, 2, 1, "
             "TO_DATE('10/02/2026','DD/MM/YYYY'), 50)");
        Abre();
    }
    // Adds the orders and fills in what the release needs. The number returned is the one in the
    // header: newly taken for a new list, 900 when that list is chosen. It has to be read here,
    // since a successful save closes the header.
    double Monta(std::vector<double> pedidos) {
        Adiciona(pedidos);
        Lacra();
        return f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    }
    // The seal, its time and the plate typed into the header.
    void Lacra(const char* lacre = "LACRE-1") {
        // Goes through the dataset and not the edits, so it works whichever page of the header is
        // showing. The time is given as text and must be stored as a time, which the save tests
        // read back as 09:15.
        erp.Ui().Act([&] {
            f->Q_RomaneioTMP->Edit();
            f->Q_RomaneioTMP->FieldByName("NUMERO_LACRE").SetAsString(lacre);
            f->Q_RomaneioTMP->FieldByName("HORARIO_LACRE").SetAsString("09:15");
            f->Q_RomaneioTMP->FieldByName("PLACA_VEICULO").SetAsString("XYZ9A99");
            f->Q_RomaneioTMP->FieldByName("UF_PLACA").SetAsString("SC");
            f->Q_RomaneioTMP->Post();
        });
    }
    // Existing list 900 with its order 600, chosen on the tab read again.
    void EscolheLista900() {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) "
             "VALUES (900, 1, TO_DATE('01/03/2026','DD/MM/YYYY'))");
        Pedido(600, 1, 0);
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 600");
        // Leaving the page and coming back makes the tab read the lists again; without it 900
        // would not be in the box. The ASSERT ends only this method, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    }
    // Answers the release question with Yes. Whatever else the save may ask, such as the overdue
    // question, has to be given its answer before this is called.
    void Grava() {
        erp.Ui().AnswerTo("Deseja liberar o Romaneio para o Faturamento?", vcl::mrYes);
        erp.Ui().Click(f->btnGravaRomaneio);
    }
    // The whole text for customer 2, whose title fell due on 10/02/2026. Change the title in SetUp
    // and this date has to change with it.
    const std::string kVencido =
        "O cliente \"2 - CLIENTE 2 LTDA\" possui título vencido desde 10/02/2026. Confirma a inclusão deste pedido no Romaneio?";
    // 0 stands for an order on no list, which works because no list in these tests has that
    // number.
    double Romaneio(double pedido) {
        const rtl::Variant v = Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + N(pedido));
        return v.IsNull() ? 0 : v.AsFloat();
    }
    // The orders of the list by their stored ORDEM_CARREGAMENTO.
    std::vector<double> OrdemArmazenada(double romaneio) {
        std::vector<double> r;
        for (const auto& l : Rows("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
                                  N(romaneio) + " ORDER BY ORDEM_CARREGAMENTO"))
            r.push_back(l[0].AsFloat());
        return r;
    }
};

TEST_F(SaveRomaneio, NothingToSaveWarns) {
    erp.Ui().AnswerTo("Não há pedidos selecionados.", vcl::mrOk);
    EXPECT_FALSE(f->btnGravaRomaneio->Enabled());
    // The button is disabled while there are no orders, so the handler is called directly to reach
    // its own check.
    erp.Ui().Act([&] { f->btnGravaRomaneioClick(f->btnGravaRomaneio); });
    EXPECT_TRUE(erp.Ui().Shown("Não há pedidos selecionados."));
}

TEST_F(SaveRomaneio, ANewListIsInsertedLinkedAndReleasedLeavingOutARefusedOverdueCustomer) {
    const double numero = Monta({501, 504});
    // The refusal takes out 504 alone. The save goes on with 501, and 504 stays among the ready
    // orders for another day.
    erp.Ui().AnswerTo(kVencido, vcl::mrNo);
    Grava();
    EXPECT_EQ(Romaneio(501), numero);
    EXPECT_EQ(Romaneio(504), 0);  // still ready
    auto r = Rows("SELECT EXPEDIDO, NUMERO_LACRE, PLACA_VEICULO, FRETE, CODIGO_OBJETO_CUSTO, USUARIO_VISTO, "
                  "TO_CHAR(HORARIO_LACRE,'HH24:MI'), SITUACAO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsFloat(), 1);
    EXPECT_EQ(r[0][1].AsString(), "LACRE-1");
    EXPECT_EQ(r[0][2].AsString(), "XYZ9A99");
    // 504 was the last one marked and so the current order when the header was made. Its mode 0 is
    // what FRETE holds, even though 504 itself was then left out.
    EXPECT_EQ(r[0][3].AsString(), "0");  // the full insert writes the freight text
    EXPECT_EQ(r[0][4].AsString(), "OC-7");
    EXPECT_EQ(r[0][5].AsString(), "KORVA");
    EXPECT_EQ(r[0][6].AsString(), "09:15");
    EXPECT_EQ(r[0][7].AsString(), "A");
    // Back to an empty new list; the saved one is offered for more orders.
    EXPECT_EQ(f->edtRomaneio->Text(), "Novo");
    EXPECT_FALSE(f->Q_RomaneioTMP->Active());
    // The number is looked up as text here, unlike the other datasets, where it is a number.
    EXPECT_TRUE(f->Q_RomaneiosNaoFaturados->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(N(numero))));
    EXPECT_EQ(Numeros(f->Q_PedidosExpedidos), (std::vector<double>{504, 503, 502}));
}

// Orders put together on a new list and saved later: one another clerk
// put on his list 41 in between stays there with its loading order, left
// out of the saved list as a refused customer's order is.
TEST_F(SaveRomaneio, AnOrderAnotherClerkTookBeforeTheSaveStaysOnHisList) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO) "
         "VALUES (41, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 'ANA')");
    const double numero = Monta({501, 502});
    // Until now the new list exists only on the tab, and neither 501 nor 502 is linked in the
    // database. That leaves room for another clerk to take one, which the save has to notice.
    NaLista(501, 41, 3, "ANA");
    // The order is even billed on the other list by then. The save must still go through for 502
    // instead of stopping at an order that is no longer its own.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 501");
    Grava();
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = 501")),
              "41/3");
    EXPECT_EQ(Romaneio(502), numero);
    EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero)).AsFloat(), 1);
}

// Order 504 of overdue customer 2, admitted by the supervisor, is billed
// on list 900 while 502 waits: saving the list, still on the tab since 504
// was added or chosen again later, asks nothing about 504, which cannot
// leave the list its invoice names; it keeps its inclusion and the list is
// saved.
TEST_F(SaveRomaneio, ABilledOrderIsNotAskedAboutAndTheListIsSaved) {
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
         "VALUES (91, 'SUPERVISOR', 'SUPERVISOR', 1)");
    ASSERT_NO_FATAL_FAILURE(EscolheLista900());
    erp.Ui().AnswerTo(kVencido, vcl::mrYes);
    // Stands in for the supervisor's typing: `conectou` tells the caller that the login succeeded,
    // and the user given here is the one recorded as having included the order.
    erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [](TF_Login_Confirmacao& l) {
        l.conectou = 1;
        l.current_user = "SUPERVISOR";
        l.Usuario->SetText("SUPERVISOR");
        l.SetModalResult(vcl::mrOk);
    });
    Adiciona({502, 504});
    ASSERT_EQ(Romaneio(504), 900);
    Fatura(900, 504);
    // The save is done twice, once with the tab as it was when 504 was billed and once with the
    // list read again. The two seals tell the saves apart: the stored "1/LACRE-2" cannot be left
    // over from the first.
    for (const char* lacre : {"LACRE-1", "LACRE-2"}) {
        const bool escolhidaDeNovo = std::string(lacre) == "LACRE-2";
        SCOPED_TRACE(escolhidaDeNovo ? "chosen again" : "billed while on the tab");
        if (escolhidaDeNovo) {
            erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
            erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
            ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
            // 504 comes before 502 because both were added in one go and the view shows the higher
            // number first.
            ASSERT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{600, 504, 502}));
        }
        Lacra(lacre);
        // Shown looks through the log, and the overdue question was already asked when 504 was
        // added. Clearing the log limits the checks below to this save.
        erp.Ui().ClearLog();
        // Neither dialog is expected. The answers are there so that, should one appear, the save
        // goes on and the check names it; a No to this question would also try to take 504 off the
        // list.
        erp.Ui().AnswerTo(kVencido, vcl::mrNo);
        erp.Ui().AnswerTo("está Faturado!", vcl::mrOk);
        Grava();
        EXPECT_FALSE(erp.Ui().Shown(kVencido));
        EXPECT_FALSE(erp.Ui().Shown("Operação não Permitida! O Pedido (504), está Faturado!"));
        EXPECT_EQ(Romaneio(504), 900);
        EXPECT_EQ(Romaneio(502), 900);
        EXPECT_EQ(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 504").AsString(),
                  "SUPERVISOR");
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT EXPEDIDO || '/' || NUMERO_LACRE FROM KORVA_VEN.ROMANEIO "
                                       "WHERE SEQUENCIAL_ROMANEIO = 900")),
                  std::string("1/") + lacre);
        EXPECT_EQ(f->edtRomaneio->Text(), "Novo");
    }
}

// A returned cheque, as the cheque receipt records it, is a debt due on
// the cheque's own date; beside a title the older of the two is named.
TEST_F(SaveRomaneio, AReturnedChequeIsOverdueFromItsDueDate) {
    Exec("INSERT INTO KORVA_FIN.MOTIVO_DEVOLUCAO (CODIGO_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (11, 'SEM FUNDOS')");
    struct Caso {
        int cliente;
        const char* vencimento;  // the cheque's
        const char* desde;       // the date the question names
    };
    const Caso casos[] = {
        {1, "20/01/2026", "20/01/2026"},  // the cheque is the customer's only debt
        {2, "05/02/2026", "05/02/2026"},  // older than the title
        {2, "15/02/2026", "10/02/2026"},  // newer: the title's
    };
    int cheque = 0;
    for (const Caso& c : casos) {
        ++cheque;
        // One cheque at a time, so each case has exactly the debt it describes. Customer 2 keeps
        // his title from SetUp in all of them.
        Exec("DELETE FROM KORVA_FIN.CHEQUE_PRE");
        Exec("INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, DATA, "
             "VENCIMENTO_ORIGINAL, VENCIMENTO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL) VALUES (" + N(cheque) + ", " +
             N(c.cliente) + ", '000123', 80, TO_DATE('02/01/2026','DD/MM/YYYY'), TO_DATE('" + c.vencimento +
             "','DD/MM/YYYY'), TO_DATE('" + c.vencimento + "','DD/MM/YYYY'), 1, 1)");
        // The movement that returns the cheque is dated 25/02/2026, later than every due date in
        // the table. If the question went by the day of the return instead of the due date, the
        // expected text would not match.
        Exec("INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CHEQUE_PRE, TIPO, "
             "DATA_MOVIMENTO, CODIGO_MOTIVO_DEVOLUCAO) VALUES (" + N(cheque) + ", " + N(cheque) +
             ", 2, TO_DATE('25/02/2026','DD/MM/YYYY'), 11)");
        // Stops after the date, since the beginning of the message is enough to match it. For
        // customer 2 with a cheque due on 05/02/2026 and a title on 10/02/2026 it must name
        // 05/02/2026.
        const std::string pergunta = "O cliente \"" + N(c.cliente) + " - CLIENTE " + N(c.cliente) +
                                     " LTDA\" possui título vencido desde " + c.desde + ".";
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo(pergunta, vcl::mrNo);
        // Starts as true, so the false expected below can only come from the call itself.
        bool admitido = true;
        erp.Ui().Act([&] { admitido = f->ValidaClienteInadimplente(c.cliente, 1); });
        EXPECT_FALSE(admitido) << c.vencimento;
        EXPECT_TRUE(erp.Ui().Shown(pergunta)) << c.vencimento;
    }
}

// The overdue title of customer 2 cancelled with its invoice: never
// settled, it is no debt, and the customer goes on the list unasked.
TEST_F(SaveRomaneio, ATitleCancelledWithItsInvoiceIsNoDebt) {
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (9701, 1, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (9701, 1, 9701)");
    // The title has to be tied to the outgoing note, because cancelling the invoice reaches the
    // title through it.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 9701 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(9701, 0, 'Cliente desistiu da compra', SYSDATE, 'D', NULL, "
         "NULL); END;");
    // The starting point of the test: the title is cancelled, though nothing was ever paid on it.
    // Without this check a cancellation that skipped the title would show up further down as a
    // wrong answer about the customer.
    ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1").AsString(), "C");
    erp.Ui().ClearLog();
    bool admitido = false;
    erp.Ui().Act([&] { admitido = f->ValidaClienteInadimplente(2, 1); });
    EXPECT_TRUE(admitido);
    EXPECT_FALSE(erp.Ui().Shown("possui título vencido desde"));
}

TEST_F(SaveRomaneio, AnExistingListIsUpdatedNotInserted) {
    ASSERT_NO_FATAL_FAILURE(EscolheLista900());
    // With a stored list chosen the header keeps its number, so no new one is taken and the save
    // has a row to update.
    EXPECT_EQ(Monta({501}), 900);
    Grava();
    // A second row would mean that the save had inserted the list again instead of updating it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").AsFloat(), 1);
    auto r = Rows("SELECT EXPEDIDO, NUMERO_LACRE, TO_CHAR(HORARIO_LACRE,'HH24:MI') FROM KORVA_VEN.ROMANEIO");
    EXPECT_EQ(r[0][0].AsFloat(), 1);
    EXPECT_EQ(r[0][1].AsString(), "LACRE-1");
    EXPECT_EQ(r[0][2].AsString(), "09:15");
    EXPECT_EQ(Romaneio(501), 900);
    EXPECT_EQ(Romaneio(600), 900);
}

// Taking every order off an existing list clears its header on the tab;
// putting an order back brings the list's own header again, and the save
// writes it with what the clerk typed since. Emptied and saved as it is,
// the list is not touched.
TEST_F(SaveRomaneio, AnEmptiedExistingListKeepsItsHeaderWhenAnOrderIsPutBack) {
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (5, 'TRANSPORTES SUL', 1)");
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ATIVO_INATIVO) "
         "VALUES (7, 'TRUCK BAU', 'ABC1D23', 'A')");
    // Every column the save writes has its own recognisable value, so one that is lost, or
    // replaced by the value of an order, shows up by its position. The freight mode 1, for
    // instance, differs from the 0 of order 501, which is put on the list later.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, CODIGO_MODALIDADE_FRETE, "
         "NUMERO_LACRE, HORARIO_LACRE, OBSERVACOES, PLACA_VEICULO, UF_PLACA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, "
         "CODIGO_MOTORISTA) VALUES (900, 1, TO_DATE('01/03/2026 08:00','DD/MM/YYYY HH24:MI'), "
         "TO_DATE('02/03/2026','DD/MM/YYYY'), 1, 'L-9', TO_DATE('01/03/2026 14:30','DD/MM/YYYY HH24:MI'), 'CAMARA 2', "
         "'ABC1D23', 'SC', 5, 7, 90)");
    Pedido(600, 1, 1);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 600");
    const std::string cabecalho =
        "SELECT TO_CHAR(DATA,'DD/MM/YYYY HH24:MI'), TO_CHAR(DATA_SAIDA,'DD/MM/YYYY'), CODIGO_MODALIDADE_FRETE, "
        "NUMERO_LACRE, TO_CHAR(HORARIO_LACRE,'HH24:MI'), OBSERVACOES, PLACA_VEICULO, UF_PLACA, "
        "SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_MOTORISTA FROM KORVA_VEN.ROMANEIO "
        "WHERE SEQUENCIAL_ROMANEIO = 900";
    // Reads the tab again, chooses list 900 and removes its one order, so it must be given the
    // order that is alone on the list at that moment: 600 the first time and 501 after the first
    // save.
    auto esvazia = [&](double pedido) {
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
        Marca(f->Q_Pedido_RomaneioTMP, pedido);
        erp.Ui().Click(f->btnRemover);
        ASSERT_TRUE(f->Q_Pedido_RomaneioTMP->IsEmpty());
        EXPECT_TRUE(f->Q_RomaneioTMP->FieldByName("DATA").IsNull());  // cleared with the controls
    };

    esvazia(600);
    // On a new list 501 would supply the header. Here the list has a stored one, which has to come
    // back, including the carrier's name looked up from his code and the time shown as "14:30".
    Adiciona({501});
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("RAZAO_SOCIAL").AsString(), "TRANSPORTES SUL");
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("HORARIO_LACRE").AsString(), "14:30");
    // One field is changed and the rest left alone. The save must write CAMARA 3 together with the
    // restored values, neither dropping the new text nor blanking the others.
    erp.Ui().Act([&] {
        f->Q_RomaneioTMP->Edit();
        f->Q_RomaneioTMP->FieldByName("OBSERVACOES").SetAsString("CAMARA 3");
        f->Q_RomaneioTMP->Post();
    });
    Grava();
    EXPECT_EQ(Romaneio(501), 900);
    EXPECT_EQ(Romaneio(600), 0);
    auto r = Rows(cabecalho);
    ASSERT_EQ(r.size(), 1u);
    const std::vector<std::string> gravado = {"01/03/2026 08:00", "02/03/2026", "1", "L-9", "14:30", "CAMARA 3",
                                              "ABC1D23", "SC", "5", "7", "90"};
    for (size_t i = 0; i < gravado.size(); ++i) EXPECT_EQ(rtl::VarToStr(r[0][i]), gravado[i]) << "column " << i;

    esvazia(501);
    erp.Ui().AnswerTo("Não há pedidos selecionados.", vcl::mrOk);
    // With no orders the save stops at its warning. The header on the tab is blank at this moment,
    // so writing it would wipe the stored one; the comparison below shows that the row is still
    // complete.
    erp.Ui().Act([&] { f->btnGravaRomaneioClick(f->btnGravaRomaneio); });
    EXPECT_TRUE(erp.Ui().Shown("Não há pedidos selecionados."));
    r = Rows(cabecalho);
    ASSERT_EQ(r.size(), 1u);
    for (size_t i = 0; i < gravado.size(); ++i) EXPECT_EQ(rtl::VarToStr(r[0][i]), gravado[i]) << "column " << i;
}

// A new list whose orders were all taken out lost its header with the
// controls; the orders added next make it again from the current order, as
// a new list's first orders do, so the save writes it dated with its freight
// and the billing tab lists it for today. Both inserts go through it.
TEST_F(SaveRomaneio, ANewListEmptiedAndRefilledTakesTheHeaderOfItsNewOrders) {
    Pedido(505, 1, 0);
    Pedido(506, 1, 1);
    // Only the orders put in second get this date, and those taken out keep 01/03/2026. A
    // departure date of 05/03/2026 therefore proves that the header was made again from the new
    // order.
    Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('05/03/2026','DD/MM/YYYY') "
         "WHERE SEQUENCIAL_PEDIDO IN (502, 506)");
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
    // One case for each insert. Both orders put in have freight 1, so the difference in FRETE, "1"
    // against empty, comes from the insert used and not from the order.
    struct Caso {
        int AlterarPedidos;
        double Tirado, Posto;
        const char* Frete;
    } casos[] = {{1, 501, 502, "1"}, {0, 505, 506, ""}};  // the basic insert leaves FRETE empty
    std::vector<double> gravados;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.AlterarPedidos);
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = " + N(c.AlterarPedidos));
        Adiciona({c.Tirado}, c.Tirado);
        Marca(f->Q_Pedido_RomaneioTMP, c.Tirado);
        erp.Ui().Click(f->btnRemover);
        ASSERT_TRUE(f->Q_Pedido_RomaneioTMP->IsEmpty());
        ASSERT_TRUE(f->Q_RomaneioTMP->FieldByName("DATA").IsNull());  // cleared with the controls
        Adiciona({c.Posto}, c.Posto);
        const double numero = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        EXPECT_EQ(f->lblNumeroRomaneio->Caption(), "&Romaneio  - " + N(numero));
        Grava();
        EXPECT_EQ(Romaneio(c.Posto), numero);
        auto r = Rows("SELECT TO_CHAR(DATA,'DD/MM/YYYY'), TO_CHAR(SYSDATE,'DD/MM/YYYY'), "
                      "TO_CHAR(DATA_SAIDA,'DD/MM/YYYY'), CODIGO_MODALIDADE_FRETE, FRETE, EXPEDIDO "
                      "FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero));
        ASSERT_EQ(r.size(), 1u);
        // Today's date is taken in the same query as the list's, so the two are compared without
        // the test having to know the day.
        EXPECT_EQ(rtl::VarToStr(r[0][0]), rtl::VarToStr(r[0][1]));
        EXPECT_EQ(rtl::VarToStr(r[0][2]), "05/03/2026");  // the new order's issue date
        // The mode is the first row of the modes, 0, although the order has 1. The order's own
        // mode goes to FRETE.
        EXPECT_EQ(rtl::VarToStr(r[0][3]), "0");
        EXPECT_EQ(rtl::VarToStr(r[0][4]), c.Frete);
        EXPECT_EQ(rtl::VarToStr(r[0][5]), "1");
        gravados.push_back(numero);
    }
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    // The lists must be found by the billing tab's own search with its period as it stands. A list
    // saved without a date would not be among them.
    erp.Ui().Act([&] { f->cbPendentes->SetChecked(true); });
    for (double numero : gravados)
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(numero))) << numero;
}

TEST_F(SaveRomaneio, WithoutTheRightToChangeOrdersTheBasicInsertPutsTheFreightTextInTheMode) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0");
    // Turned on in the same test to check that the basic insert also stores the order reversed.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
    const double numero = Monta({501, 502});
    Grava();
    auto r = Rows("SELECT FRETE, CODIGO_MODALIDADE_FRETE, NUMERO_LACRE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0][0].IsNull());
    EXPECT_EQ(r[0][1].AsFloat(), 0);  // the update after the insert writes the header's mode
    EXPECT_EQ(r[0][2].AsString(), "LACRE-1");
    // The delivery order reverses the loading order: 502 had 1, 501 had 2.
    EXPECT_EQ(Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").AsFloat(), 1);
    EXPECT_EQ(Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502").AsFloat(), 2);
}

// With the delivery order the list stores the reverse of the loading order
// the tab shows: a list read back shows its loading order again, so a save
// without changes keeps the stored order and an order added late is loaded
// last and delivered first.
TEST_F(SaveRomaneio, ADeliveryOrderListReadBackKeepsItsOrderAcrossSaves) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
    Pedido(505, 1, 0);
    Pedido(506, 1, 0);
    // Reads 505 and 506, which were stored after the tab had been opened.
    erp.Ui().Click(f->B_Localiza);
    // Added one by one to fix the loading order as 501, 505, 506. Marked together they would come
    // in the view's order, highest number first.
    Adiciona({501});
    Adiciona({505});
    const double numero = Monta({506});
    auto armazenada = [&] { return OrdemArmazenada(numero); };
    // The tab's orders by their "Ordem".
    auto carregamento = [&] {
        std::vector<std::pair<double, double>> r;
        for (f->Q_Pedido_RomaneioTMP->First(); !f->Q_Pedido_RomaneioTMP->Eof(); f->Q_Pedido_RomaneioTMP->Next())
            r.emplace_back(f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO").AsFloat(),
                           f->Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        std::sort(r.begin(), r.end());
        std::vector<double> pedidos;
        for (const auto& [ordem, pedido] : r) pedidos.push_back(pedido);
        return pedidos;
    };
    EXPECT_EQ(carregamento(), (std::vector<double>{501, 505, 506}));
    Grava();
    // The loading positions 1, 2 and 3 are stored as 3, 2 and 1, so reading by the stored order
    // gives the last one loaded first.
    EXPECT_EQ(armazenada(), (std::vector<double>{506, 505, 501}));

    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, N(numero)));
    EXPECT_EQ(carregamento(), (std::vector<double>{501, 505, 506}));
    Adiciona({502});
    // The positions read back have been turned round again, so 502 is added as the fourth to be
    // loaded. Stored, it becomes 1 and the others move to 2, 3 and 4.
    EXPECT_EQ(carregamento(), (std::vector<double>{501, 505, 506, 502}));
    Grava();
    EXPECT_EQ(armazenada(), (std::vector<double>{502, 506, 505, 501}));

    // A save without any change. If the tab showed the stored order as it is, each save would
    // reverse the list once more, and this second reading is where it would show.
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, N(numero)));
    EXPECT_EQ(carregamento(), (std::vector<double>{501, 505, 506, 502}));
    Grava();
    EXPECT_EQ(armazenada(), (std::vector<double>{502, 506, 505, 501}));
}

// A list the order screen released stores its delivery order the same way:
// loading order 505, 501, 506 released as 506 first; read back on the tab
// and saved, it keeps it.
TEST_F(SaveRomaneio, AListReleasedFromTheOrderScreenKeepsItsDeliveryOrder) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, EXPEDIDO, NUMERO_LACRE, "
         "PLACA_VEICULO, UF_PLACA) VALUES (900, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 'L-9', 'XYZ9A99', 'SC')");
    Pedido(505, 1, 0);
    Pedido(506, 1, 0);
    // These are stored positions, so delivery runs 506, 501, 505. With three orders the tab shows
    // 4 minus the stored one: 505 gets 1, 501 gets 2 and 506 gets 3.
    for (const auto& [pedido, ordem] : {std::pair{506, 1}, std::pair{501, 2}, std::pair{505, 3}})
        NaLista(pedido, 900, ordem);
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
    ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{505, 501, 506}));
    EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP, "ORDEM_CARREGAMENTO"), (std::vector<double>{1, 2, 3}));
    Grava();
    EXPECT_EQ(OrdemArmazenada(900), (std::vector<double>{506, 501, 505}));
}

TEST_F(SaveRomaneio, RefusalsUndoTheWholeSaveAndGiveTheControlsBack) {
    // Each case makes a good list first and spoils the setting afterwards with Prepara, so that
    // the refusal comes from the save and not from the adding.
    struct Caso {
        const char* Nome;
        std::function<void()> Prepara;
        const char* Mensagem;
    } casos[] = {
        {"mixed freight", [this] { Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1"); },
         "Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes."},
        {"all companies", [this] { erp.Ui().Act([&] { f->combo_empresas->SetKeyValue(0); }); },
         "É necessário configurar o tipo da ordem do romaneio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
        // A refused save leaves its list on the tab, so the second case has to cancel the first
        // one's. On the first pass there is no list and the button is disabled.
        if (f->btnCancelaRomaneio->Enabled()) erp.Ui().Click(f->btnCancelaRomaneio);
        erp.Ui().Act([&] { f->combo_empresas->SetKeyValue(1); });
        Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0");
        erp.Ui().Click(f->B_Localiza);
        const double numero = Monta({501, 502});
        c.Prepara();
        // The parameters are held in an open dataset, and opening it again is what makes the
        // change just stored count for the save.
        erp.Ui().Act([&] {
            f->Q_Parametros->Close();
            f->Q_Parametros->Open();
        });
        erp.Ui().AnswerTo(c.Mensagem, vcl::mrOk);
        Grava();
        EXPECT_TRUE(erp.Ui().Shown(c.Mensagem));
        // Nothing may be left of the attempt: no link on the order and no row for the list. The
        // tab in turn keeps its orders and its button, so the clerk can correct the cause and save
        // again.
        EXPECT_EQ(Romaneio(501), 0);
        EXPECT_TRUE(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero)).AsFloat() == 0);
        EXPECT_TRUE(f->btnGravaRomaneio->Enabled());
        EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP), (std::vector<double>{502, 501}));
    }
}

TEST_F(SaveRomaneio, TheRegistryCheckCanUndoTheSave) {
    // Turns on the consultation of the customers that the other tests of the save run without.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0");
    // mrNone means that the release question is not expected, and a null message that no warning
    // is. A blocked customer stops the save outright, whereas one who could not be consulted leads
    // to the question, where a Yes still needs the right taken away above.
    struct Caso {
        const char* Nome;
        bool Bloqueado;
        double NaoConsultados;
        vcl::TModalResult Libera;
        const char* Mensagem;
    } casos[] = {
        {"blocked", true, 0, vcl::mrNone, "possui Cliente(s) Bloqueado(s). \r1 - CLIENTE 1 LTDA"},
        {"unanswered, no", false, 1, vcl::mrNo, nullptr},
        {"unanswered, no right", false, 1, vcl::mrYes, "Usuário sem permissão para Liberar Romaneio"},
    };
    const std::string pergunta =
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
        if (f->btnCancelaRomaneio->Enabled()) erp.Ui().Click(f->btnCancelaRomaneio);
        const double numero = Monta({501});
        // Takes the place of the consultation: the form's result fields are filled in and it
        // closes, so no service is called. The handler is registered by name and gets the base
        // class; the cast to a reference throws if some other form turns up.
        erp.Ui().OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [&](vcl::TCustomForm& form) {
            auto& consulta = dynamic_cast<TF_ConsultaClienteSefaz&>(form);
            consulta.bloqueado = c.Bloqueado;
            consulta.sMsg = c.Bloqueado ? "1 - CLIENTE 1 LTDA" : "";
            consulta.qtdeNaoConsultado = c.NaoConsultados;
            form.Close();
        });
        if (c.Libera != vcl::mrNone) erp.Ui().AnswerTo(pergunta, c.Libera);
        if (c.Mensagem) erp.Ui().AnswerTo(c.Mensagem, vcl::mrOk);
        Grava();
        // All three cases end alike, with neither the order nor the list stored, because the check
        // comes within the save and undoes what was already written.
        EXPECT_EQ(Romaneio(501), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + N(numero)).AsFloat(), 0);
        EXPECT_TRUE(f->btnGravaRomaneio->Enabled());
    }
}

TEST_F(SaveRomaneio, AnOverdueCustomerNeedsALoginWithTheRight) {
    struct Caso {
        const char* Nome;
        int Conectou;
        bool Direito;
        bool Vinculado;
    } casos[] = {{"supervisor", 1, true, true}, {"no right", 1, false, false}, {"cancelled", 0, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        // The supervisor is stored again for each case, with or without the right, as his number
        // and user name stay the same.
        Exec(std::string("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 91"));
        Exec(std::string("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
                         "VALUES (91, 'SUPERVISOR', 'SUPERVISOR', ") + (c.Direito ? "1" : "0") + ")");
        // The first case leaves 504 on a saved list. Freed and searched for again, it is on offer
        // for the next one.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 504");
        erp.Ui().Click(f->B_Localiza);
        Monta({504});
        erp.Ui().AnswerTo(kVencido, vcl::mrYes);
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            l.conectou = c.Conectou;
            l.current_user = "SUPERVISOR";
            l.Usuario->SetText("SUPERVISOR");
            l.SetModalResult(c.Conectou ? vcl::mrOk : vcl::mrCancel);
        });
        // This message needs a login that worked but lacks the right. A cancelled login leaves the
        // order out without it.
        if (c.Conectou && !c.Direito)
            erp.Ui().AnswerTo("O usuário informado não possue permissão para incluir Cliente Inadimplente", vcl::mrOk);
        Grava();
        EXPECT_EQ(Romaneio(504) != 0, c.Vinculado);
        if (c.Vinculado) {
            // The order carries the name of the person who admitted it, not that of KORVA, who is
            // saving the list.
            EXPECT_EQ(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 504").AsString(),
                      "SUPERVISOR");
        }
        erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
        if (f->btnCancelaRomaneio->Enabled()) erp.Ui().Click(f->btnCancelaRomaneio);
    }
}

// Adding to an existing list writes the link at once, so the overdue
// customer is asked about first: an order the clerk or the supervisor's
// login refuses is not linked, stays off the list when the work is
// cancelled and is offered again; one the supervisor admits is linked in
// the supervisor's name.
TEST_F(SaveRomaneio, AnOverdueCustomerIsAskedBeforeAnExistingListTakesItsOrder) {
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
         "VALUES (91, 'SUPERVISOR', 'SUPERVISOR', 1)");
    ASSERT_NO_FATAL_FAILURE(EscolheLista900());
    struct Caso {
        const char* Nome;
        vcl::TModalResult Resposta;  // to the overdue question
        int Conectou;                // the supervisor's login, after Yes
        bool Vinculado;
    } casos[] = {
        {"answered no", vcl::mrNo, 0, false},
        {"login cancelled", vcl::mrYes, 0, false},
        {"supervisor admits", vcl::mrYes, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        // Takes off the link the previous case may have left, and coming back to the page below
        // makes the tab see it.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL "
             "WHERE SEQUENCIAL_PEDIDO = 504");
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo(kVencido, c.Resposta);
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            l.conectou = c.Conectou;
            l.current_user = "SUPERVISOR";
            l.Usuario->SetText("SUPERVISOR");
            l.SetModalResult(c.Conectou ? vcl::mrOk : vcl::mrCancel);
        });
        Adiciona({501, 504});
        EXPECT_TRUE(erp.Ui().Shown(kVencido));
        EXPECT_EQ(Romaneio(501), 900);
        EXPECT_EQ(Romaneio(504), c.Vinculado ? 900 : 0);
        // 600 and 501 are on the list in each case, which makes two, and 504 is the third when
        // admitted.
        EXPECT_EQ(Numeros(f->Q_Pedido_RomaneioTMP).size(), c.Vinculado ? 3u : 2u);
        if (c.Vinculado) {
            EXPECT_EQ(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 504").AsString(),
                      "SUPERVISOR");
        }
        erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
        erp.Ui().Click(f->btnCancelaRomaneio);
        // Cancelling clears the tab but does not take back links already written to a stored list.
        // That is why the refused order must not have been linked in the first place.
        EXPECT_EQ(Romaneio(504), c.Vinculado ? 900 : 0);
        if (!c.Vinculado) {
            EXPECT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(504.0)));
        }
        // 501 is still on list 900 after the cancelling, for the same reason, and has to be free
        // for the next case to add it.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 501");
    }
}

// On an existing list Adicionar links at once, the supervisor admitting the
// overdue customer; an order whose overdue customer is refused at the save
// must not stay on the list, while one the supervisor admits keeps it. An
// undone save leaves the link as it was added.
TEST_F(SaveRomaneio, ARefusedOverdueCustomerLeavesAnExistingList) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) "
         "VALUES (900, 1, TO_DATE('01/03/2026','DD/MM/YYYY'))");
    Pedido(600, 1, 0);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 600");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
         "VALUES (91, 'SUPERVISOR', 'SUPERVISOR', 1)");
    // In the last case the answer is No and yet 504 stays on the list: the freight check undoes
    // the save, and the removal that the No had caused is undone with it.
    struct Caso {
        const char* Nome;
        vcl::TModalResult Resposta;  // to the overdue question
        int Conectou;                // the supervisor's login, after Yes
        bool FreteMisto;             // the save is undone by mixed freight modes
        bool Vinculado;              // 504 on list 900 afterwards
        const char* Usuario;         // who included 504
    } casos[] = {
        {"answered no", vcl::mrNo, 0, false, false, nullptr},
        {"login cancelled", vcl::mrYes, 0, false, false, nullptr},
        {"supervisor admits", vcl::mrYes, 1, false, true, "SUPERVISOR"},
        {"save undone", vcl::mrNo, 0, true, true, "SUPERVISOR"},
    };
    auto login = [&](int conectou) {
        // The handler runs later, when the login opens, and by then this call has returned. Hence
        // `conectou` is captured by value.
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [conectou](TF_Login_Confirmacao& l) {
            l.conectou = conectou;
            l.current_user = "SUPERVISOR";
            l.Usuario->SetText("SUPERVISOR");
            l.SetModalResult(conectou ? vcl::mrOk : vcl::mrCancel);
        });
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        erp.Ui().AnswerTo("Deseja cancelar a liberação do Romaneio?", vcl::mrYes);
        if (f->btnCancelaRomaneio->Enabled()) erp.Ui().Click(f->btnCancelaRomaneio);
        // Cleans all three columns of the link, since the checks below look at each of them and a
        // user or date left from the last case would mislead.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL, "
             "DATA_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO IN (501, 502, 504)");
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = ") + (c.FreteMisto ? "1" : "0"));
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsExpedicao);
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        erp.Ui().Act([&] {
            f->Q_Parametros->Close();
            f->Q_Parametros->Open();
        });
        ASSERT_TRUE(erp.Ui().Select(f->ComboRomaneio, "900"));
        // The overdue question comes up twice in each case. These answers are for the adding,
        // where 504 must be admitted to be on the list at all; those for the save are given after
        // it.
        erp.Ui().AnswerTo(kVencido, vcl::mrYes);
        login(1);
        // 501 and 502 have different freight modes in every case, but the mix is refused only when
        // FreteMisto turns the check on.
        Monta({501, 502, 504});
        ASSERT_EQ(Romaneio(504), 900);  // linked when added

        erp.Ui().AnswerTo(kVencido, c.Resposta);
        if (c.Resposta == vcl::mrYes) login(c.Conectou);
        if (c.FreteMisto)
            erp.Ui().AnswerTo("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete", vcl::mrOk);
        Grava();

        EXPECT_EQ(Romaneio(501), 900);
        EXPECT_EQ(Romaneio(600), 900);
        auto r = Rows("SELECT SEQUENCIAL_ROMANEIO, USUARIO_INCLUSAO_ROMANEIO, DATA_INCLUSAO_ROMANEIO "
                      "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 504");
        ASSERT_EQ(r.size(), 1u);
        if (c.Vinculado) {
            EXPECT_EQ(r[0][0].AsFloat(), 900);
            EXPECT_EQ(r[0][1].AsString(), c.Usuario);
            EXPECT_FALSE(r[0][2].IsNull());
        } else {
            // Taking the order off clears the user and the date as well as the list, so no trace
            // of the supervisor's permission stays on an order that is free again.
            EXPECT_TRUE(r[0][0].IsNull());
            EXPECT_TRUE(r[0][1].IsNull());
            EXPECT_TRUE(r[0][2].IsNull());
            // Ready again: offered among the shipped orders.
            EXPECT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(504.0)));
        }
        if (c.FreteMisto) {
            EXPECT_TRUE(f->btnGravaRomaneio->Enabled());
        }
    }
}

// ---- the billing tab's grouping and orders ---------------------------------------------------------

class BillingTab : public RomaneioTab {
protected:
    // An authorised list of today with one billed order and its invoice.
    void Autorizado(int seq, const char* placa, const char* mdfe = nullptr) {
        // A null plate has to reach the SQL as the word NULL without quotes; quoted, it would be a
        // plate with that text.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, "
             "NUMERO_LACRE) VALUES (" + N(seq) + ", 1, TO_DATE('02/03/2026 08:00','DD/MM/YYYY HH24:MI'), " +
             (placa ? "'" + std::string(placa) + "'" : "NULL") + ", 'SC', 'L')");
        // Gives the list two orders numbered seq * 10 + i, so 1004 has 10041 and 10042. The same
        // number serves the order, its invoice and its outgoing note, which lets the tests follow
        // one through all three tables.
        for (int i = 1; i <= 2; ++i) {
            const int p = seq * 10 + i;
            Pedido(p, 1, 0);
            Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F', SEQUENCIAL_ROMANEIO = " + N(seq) +
                 ", ORDEM_CARREGAMENTO = " + N(i) + " WHERE SEQUENCIAL_PEDIDO = " + N(p));
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) VALUES (" +
                 N(p) + ", " + N(p) + ", 'A', 1)");
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (" +
                 N(p) + ", 1, " + N(p) + ", " + N(p) + ", " + N(p) + ", " + N(seq) +
                 ", 'A', 'I', TO_DATE('02/03/2026','DD/MM/YYYY'))");
        }
        if (mdfe)
            Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (" + std::string(mdfe) +
                 ", " + N(seq) + ", 'E')");
    }
    void AbreFaturamento() {
        // The full expedition here, unlike in the other tests, because the simplified one keeps
        // the timer off. The parameter must be stored before the form is created.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 0");
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        // The four boxes filter the lists by their state. With all of them ticked every list a
        // test stores can be found and marked, whatever state its orders give it.
        for (vcl::TcxCheckBox* cb : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            erp.Ui().Act([&] { cb->SetChecked(true); });
    }
    // Ticks a list in the billing grid. A new search drops the marks, so call it after B_Localiza
    // and not before.
    void MarcaRomaneio(double seq) {
        erp.Ui().Act([&] {
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(seq)));
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
            f->Q_Romaneio->Post();
        });
    }
};

TEST_F(BillingTab, GroupingChecksTheMarkedListsInOrder) {
    Autorizado(1004, "AAA1111");
    Autorizado(1005, "AAA1111", "77");
    Autorizado(1006, "BBB2222");
    Autorizado(1007, nullptr);
    AbreFaturamento();
    // Each case fails one check and passes those before it. 1007 has no plate, which counts as a
    // different one; 1005 has the same plate as 1004, so the grouping gets as far as its MDF-e.
    struct Caso {
        std::vector<double> Marcados;
        const char* Aviso;
    } casos[] = {
        {{}, "Selecione um romaneio para continuar."},
        {{1004, 1006}, "devem ter a mesma \"Placa\"."},
        {{1004, 1007}, "devem ter a mesma \"Placa\"."},
        {{1004, 1005}, "Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Aviso);
        // Drops the marks of the previous case, which would otherwise be checked together with the
        // new ones.
        erp.Ui().Click(f->B_Localiza);
        for (double r : c.Marcados) MarcaRomaneio(r);
        // With nothing marked the warning comes straight away and the question is not asked.
        if (!c.Marcados.empty()) erp.Ui().AnswerTo("Deseja agrupar os romaneios?", vcl::mrYes);
        erp.Ui().AnswerTo(c.Aviso, vcl::mrOk);
        erp.Ui().Click(f->b_Agrupar);
        EXPECT_TRUE(erp.Ui().Shown(c.Aviso));
        EXPECT_EQ(F_Faturamento_Agrupar_Romaneios, nullptr);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1004").AsFloat(), 2);
}

TEST_F(BillingTab, GroupingMovesOrdersAndInvoicesOntoTheLowestList) {
    Autorizado(1004, "AAA1111");
    Autorizado(1008, "AAA1111");
    // 10082 is left unbilled, so that the lists to be joined hold orders in two situations. Each
    // situation has its own count of loading positions.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 10082");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 0 WHERE SEQUENCIAL_PEDIDO = 10082");  // not counted
    AbreFaturamento();
    erp.Ui().Click(f->B_Localiza);
    // Marked with the higher number first, to show that the target is the lowest number and not
    // the first one marked.
    MarcaRomaneio(1008);
    MarcaRomaneio(1004);
    erp.Ui().AnswerAlways("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", vcl::mrYes);
    bool mostrou = false;
    erp.Ui().OnModal<TF_Faturamento_Agrupar_Romaneios>("TF_Faturamento_Agrupar_Romaneios",
                                                       [&](TF_Faturamento_Agrupar_Romaneios& g) {
                                                           mostrou = true;
                                                           EXPECT_EQ(f->Q_AgruparRomaneios->RecordCount(), 2);
                                                           g.B_Grava->Click();
                                                       });
    erp.Ui().Click(f->b_Agrupar);
    ASSERT_TRUE(mostrou);
    auto r = Rows("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_ANTERIOR, ORDEM_CARREGAMENTO "
                  "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (10041, 10042, 10081, 10082) ORDER BY 1");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2][1].AsFloat(), 1004);
    EXPECT_EQ(r[2][2].AsFloat(), 1008);
    // Rows come sorted by order, so r[2] is 10081. 10041 and 10042 already hold 1 and 2 among the
    // billed orders of 1004, and 10081 follows with 3. 10082 is the only one in situation 'A' and
    // starts at 1.
    EXPECT_EQ(r[2][3].AsFloat(), 3);  // after 1004's billed orders
    EXPECT_EQ(r[3][1].AsFloat(), 1004);
    EXPECT_EQ(r[3][3].AsFloat(), 1);  // first of its situation on 1004
    // The previous list is recorded just for orders that moved. 10041 was on 1004 all along and
    // has none.
    EXPECT_TRUE(r[0][2].IsNull());
    // Two invoices of each list. They have to move together with the orders, or the invoices of
    // 1008 would point to a list that has lost its orders.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 1004").AsFloat(), 4);
    EXPECT_EQ(F_Faturamento_Agrupar_Romaneios, nullptr);
}

// The timer's search re-opens the lists and clears their marks: it is off
// from the grouping's question to the end of the grouping, so a Yes given
// after a minute still groups the marked lists, and back however it ends.
TEST_F(BillingTab, TheTimerWaitsWhileTheGroupingAsksAndRuns) {
    Autorizado(1004, "AAA1111");
    Autorizado(1008, "AAA1111");
    Autorizado(1006, "BBB2222");
    // Turns the automatic search on before the form is opened; with it off there would be no timer
    // to hold back.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    AbreFaturamento();
    const char* const pergunta = "Deseja agrupar os romaneios?";
    // Lets a minute pass while the question is on the screen. If the timer were still running, its
    // search would clear the marks and the grouping would find no list to work on.
    erp.Ui().WhileShown(pergunta, [&] { erp.Ui().AdvanceTimers(60000); });
    // -1 means that the screen was not opened. It is set again before each case, so a value from
    // the case before cannot pass.
    int linhas = -1;  // what the grouping screen was given
    bool timerNaTela = true;
    erp.Ui().OnModal<TF_Faturamento_Agrupar_Romaneios>("TF_Faturamento_Agrupar_Romaneios",
                                                       [&](TF_Faturamento_Agrupar_Romaneios& g) {
                                                           linhas = f->Q_AgruparRomaneios->RecordCount();
                                                           timerNaTela = f->Timer1->Enabled();
                                                           // Closes without grouping, so the lists stay as they
                                                           // were and the following cases can mark them again.
                                                           g.Close();
                                                       });
    const struct {
        const char* nome;
        std::vector<double> marcados;
        vcl::TModalResult resposta;
        int linhas;
    } casos[] = {
        {"grouped", {1004, 1008}, vcl::mrYes, 2},
        {"declined", {1004, 1008}, vcl::mrNo, -1},
        {"refused", {1004, 1006}, vcl::mrYes, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Ui().Click(f->B_Localiza);
        for (double r : c.marcados) MarcaRomaneio(r);
        // Set by hand before each click, so the check at the end proves that the grouping put the
        // timer back, and not that an earlier case had left it on.
        erp.Ui().Act([&] { f->Timer1->SetEnabled(true); });
        erp.Ui().AnswerTo(pergunta, c.resposta);
        linhas = -1;
        timerNaTela = true;
        erp.Ui().Click(f->b_Agrupar);
        EXPECT_EQ(linhas, c.linhas);
        if (c.linhas >= 0) {
            EXPECT_FALSE(timerNaTela);
        }
        EXPECT_TRUE(f->Timer1->Enabled());
    }
    EXPECT_TRUE(erp.Ui().Shown("devem ter a mesma \"Placa\"."));
}

// With the simplified manual expedition the timer never searches: the
// actions that bring it back after their screens leave it off, so the ready
// orders the clerk ticked on the Romaneio tab stay ticked past a minute.
TEST_F(BillingTab, TheSimplifiedExpeditionKeepsTheTimerOffAfterEveryAction) {
    Autorizado(1004, "AAA1111");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");  // and the simplified expedition
    Abre();
    EXPECT_FALSE(f->Timer1->Enabled());
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento);
    erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
    erp.Ui().OnModal<TF_Faturamento_Detalhe>("TF_Faturamento_Detalhe", [](TF_Faturamento_Detalhe& d) { d.Close(); });
    erp.Ui().AnswerAlways("Deseja agrupar os romaneios?", vcl::mrNo);
    // The three actions that stop the timer for their screens: showing the orders, grouping and
    // billing. Each one is clicked with a list marked, so that it gets past its first check.
    for (vcl::TControl* botao : std::vector<vcl::TControl*>{f->b_Pedidos, f->b_Agrupar, f->b_faturar}) {
        SCOPED_TRACE(botao->Name());
        erp.Ui().Click(f->B_Localiza);
        MarcaRomaneio(1004);
        EXPECT_TRUE(erp.Ui().Click(botao));
        EXPECT_FALSE(f->Timer1->Enabled());
    }
    // The list is already authorised, so billing ends at this refusal. The timer has to stay off
    // on that way out too.
    EXPECT_TRUE(erp.Ui().Shown("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."));
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
    Marca(f->Q_PedidosExpedidos, 502);
    erp.Ui().AdvanceTimers(60000);
    ASSERT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(502)));
    // A search would have read the ready orders again and lost the tick. It is still there after a
    // minute, so none took place.
    EXPECT_EQ(f->Q_PedidosExpedidos->FieldByName("SELECIONA").AsInteger(), 1);
}

TEST_F(BillingTab, GroupingFailureRollsBothUpdatesBack) {
    Autorizado(1004, "AAA1111");
    Autorizado(1008, "AAA1111");
    // Must come after Autorizado, which updates this order itself and would fail on the trigger.
    FalhaVinculo(10082);
    AbreFaturamento();
    erp.Ui().Click(f->B_Localiza);
    MarcaRomaneio(1004);
    MarcaRomaneio(1008);
    erp.Ui().AnswerAlways("Deseja agrupar os romaneios?", vcl::mrYes);
    erp.Ui().OnModal<TF_Faturamento_Agrupar_Romaneios>("TF_Faturamento_Agrupar_Romaneios",
                                                       [&](TF_Faturamento_Agrupar_Romaneios& g) {
                                                           // The handler is called directly, so the exception
                                                           // reaches the EXPECT. The screen then has to be
                                                           // closed by hand, as the failed save does not do it.
                                                           EXPECT_ANY_THROW(g.B_GravaClick(&g));
                                                           g.Close();
                                                       });
    erp.Ui().Click(f->b_Agrupar);
    // 10081 is not covered by the trigger, so its move could have been made before the failure.
    // Both orders and both invoices being back on 1008 shows that the two updates stand or fall
    // together.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1008").AsFloat(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 1008").AsFloat(), 2);
}

TEST_F(BillingTab, OrdersOfOneMarkedList) {
    Autorizado(1004, "AAA1111");
    Autorizado(1008, "AAA1111");
    // Makes 1008 a child of 1004, whose orders then have to appear when 1004 alone is marked.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 1004 WHERE SEQUENCIAL_ROMANEIO = 1008");
    // The short name and the company name differ, so the check can tell which of the two the
    // screen shows.
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) "
         "VALUES (7001, 'JOÃO', 'JOAO REPRESENTACOES LTDA')");
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 7001 WHERE SEQUENCIAL_PEDIDO = 10041");
    AbreFaturamento();
    erp.Ui().Click(f->B_Localiza);
    erp.Ui().AnswerTo("Não foi selecionado um romaneio para exibir os pedidos.", vcl::mrOk);
    erp.Ui().ClickMenu(f->Pedido1);
    EXPECT_TRUE(erp.Ui().Shown("Não foi selecionado um romaneio para exibir os pedidos."));
    MarcaRomaneio(1004);
    std::vector<double> pedidos;
    erp.Ui().OnModal<TF_Faturamento_Detalhe>("TF_Faturamento_Detalhe", [&](TF_Faturamento_Detalhe& d) {
        // The timer is off while the orders are shown, or its search could change the list beneath
        // the open screen.
        EXPECT_FALSE(f->Timer1->Enabled());
        pedidos = Numeros(d.Q_Pedido);
        ASSERT_TRUE(d.Q_Pedido->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(10041)));
        EXPECT_EQ(d.Q_Pedido->FieldByName("RAZAO_SOCIAL_REPRESENTANTE").AsString(), "JOAO REPRESENTACOES LTDA");
        EXPECT_TRUE(d.b_volta_expedicao->Visible());
        d.Close();
    });
    erp.Ui().Click(f->b_Pedidos);
    // Sorted by loading position first and order number second: both lists have a 1 and a 2, so
    // their orders alternate.
    EXPECT_EQ(pedidos, (std::vector<double>{10041, 10081, 10042, 10082}));  // with its child list
}

// ---- the dashboard's documents ----------------------------------------------------------------------

TEST_F(BillingTab, CountersListTheirDocumentsAndShowTheirListsOnTheBillingTab) {
    Autorizado(1004, "AAA1111");
    // Splits the two invoices: 10042 is pending and issued in contingency, while 10041 stays
    // authorised. Each counter then has one document of its own, and the third has none.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 10042");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
    Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (9, '65')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (7001, 701, 'ACOUGUE DO DESTINO')");
    // Gives 10041 a model, a recipient and an issue date of its own. The date, 01/03/2026, differs
    // from the note's 02/03/2026, so the screen's column cannot have taken the wrong one.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 9, ID_ENTIDADE_DEST = 7001, "
         "DATA_EMISSAO = TO_DATE('01/03/2026', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = 10041");
    AbreFaturamento();
    erp.Ui().Act([&] { f->DedureDateTimeEdit3_new->SetDate(rtl::EncodeDate(2026, 3, 2)); });
    // Each counter is called through a pointer to its click handler. No documents means that the
    // message replaces the screen, in which case `vistos` stays empty and the same comparison
    // still fits.
    struct Caso {
        void (TF_Faturamento::*Clique)(rtl::TObject*);
        std::vector<double> Documentos;
    } casos[] = {{&TF_Faturamento::DBTXT_AutorizadasClick, {10041}},
                 {&TF_Faturamento::DBTXT_ContingenciaClick, {10042}},
                 {&TF_Faturamento::DBTXT_DenegadasClick, {}}};
    for (const Caso& c : casos) {
        std::vector<double> vistos;
        if (c.Documentos.empty())
            erp.Ui().AnswerTo("Sem dados para exibir!", vcl::mrOk);
        else
            erp.Ui().OnModal<TF_DocumentosInconsistentes>("TF_DocumentosInconsistentes", [&](TF_DocumentosInconsistentes& d) {
                vistos = Numeros(d.Q_DocumentosInconsistentes, "NUMERO_DOCUMENTO");
                if (c.Documentos == std::vector<double>{10041}) {
                    // the document's own model, recipient and issue date
                    db::TQuery& q = *d.Q_DocumentosInconsistentes;
                    EXPECT_EQ(q.FieldByName("MODELO").AsString(), "65");
                    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE_DEST").AsString(), "701");
                    EXPECT_EQ(q.FieldByName("NOME_DEST").AsString(), "ACOUGUE DO DESTINO");
                    EXPECT_EQ(q.FieldByName("DATA_EMISSAO").AsDateTime(), rtl::EncodeDate(2026, 3, 1));
                }
                d.Close();
            });
        TF_Faturamento* w = f;
        auto clique = c.Clique;
        erp.Ui().Act([w, clique] { (w->*clique)(w); });
        EXPECT_EQ(vistos, c.Documentos);
    }
    EXPECT_TRUE(erp.Ui().Shown("Sem dados para exibir!"));

    // "Exibir Notas": key 99 once per document, the four boxes, the period.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 1");
    // Unticked beforehand, so that finding it ticked afterwards shows the document screen did it.
    erp.Ui().Act([&] { f->cbPendentes->SetChecked(false); });
    erp.Ui().OnModal<TF_DocumentosInconsistentes>("TF_DocumentosInconsistentes",
                                                  [&](TF_DocumentosInconsistentes& d) { erp.Ui().Click(d.B_Localiza); });
    erp.Ui().Act([&] { f->DBTXT_AutorizadasClick(f); });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99 AND NUMERO = 1004").AsFloat(), 2);
    EXPECT_TRUE(f->cbPendentes->Checked());
    EXPECT_EQ(f->exibindoNotasPaineis(), 1);
    EXPECT_EQ(f->DataInicial->Date(), rtl::EncodeDate(2026, 3, 2));
    EXPECT_EQ(f->DataFinal->Date(), rtl::EncodeDate(2026, 3, 2));
    // While the selection stands the timer does not search.
    erp.Ui().Act([&] { f->Q_Romaneio->Close(); });
    erp.Ui().Act([&] { f->Timer1Timer(f); });
    EXPECT_FALSE(f->Q_Romaneio->Active());
}

}  // namespace

namespace {

// The demo's walk on the Romaneio tab: the vehicle's crew, the overdue
// customer admitted by the supervisor's login, the list on the billing tab.
// On a database file, as the demo runs: the login's session reads the users
// while the save holds its transaction.
std::string ArquivoDemo() {
    // The process number keeps test programs running at the same time from sharing one database
    // file.
    return (std::filesystem::temp_directory_path() / ("romaneio-demo-" + std::to_string(::getpid()) + ".db")).string();
}

// Separate from RomaneioTab because it needs the demo's data in a file of its own and none of the
// seeded orders. The member `erp` is made for each test, and its file is removed before and after.
class DemoRomaneio : public ::testing::Test {
protected:
    static std::string Limpa() {
        // SQLite keeps "-wal" and "-shm" beside the database in its write-ahead mode. One left by
        // an earlier run would not belong to the new file, so all three go together. Removing a
        // file that is not there is no error.
        for (const char* sufixo : {"", "-wal", "-shm"}) std::filesystem::remove(ArquivoDemo() + sufixo);
        return ArquivoDemo();
    }
    ~DemoRomaneio() override { Limpa(); }
    void TearDown() override {
        // The scripted interface merely collects what went wrong in its dialogs. Unless these are
        // passed on here, the test would end well in spite of them.
        for (const auto& falha : erp.Ui().Failures()) ADD_FAILURE() << falha;
    }
    // Limpa is called for the argument, so the old file is gone before the database opens. It is
    // static since it runs while the fixture is still being built.
    testsupport::ErpDatabase erp{"KORVA", Limpa()};
};

TEST_F(DemoRomaneio, AssembleTakeTheCrewAndSaveWithTheSupervisorsLogin) {
    erp.LoadDemo();
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio));
    for (double p : {6001.0, 6002.0})
        erp.Ui().Act([&] {
            ASSERT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(p)));
            f->Q_PedidosExpedidos->Edit();
            f->Q_PedidosExpedidos->FieldByName("SELECIONA").SetAsInteger(1);
            f->Q_PedidosExpedidos->Post();
        });
    erp.Ui().Click(f->btnAdicionar);
    // Read before the save, which empties the header; later it is needed to find the list.
    const double numero = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosTransporte);
    // Vehicle 2 of the demo data brings its driver, deliverer and plate, as soon as the focus
    // leaves the field.
    erp.Ui().Type(f->DBEdit7, "2");
    erp.Ui().Focus(f->DBEdit1);
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("MOTORISTA_NOME").AsString(), "CARLOS MOTORISTA");
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("ENTREGADOR_NOME").AsString(), "DIEGO AJUDANTE");
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("PLACA_VEICULO").AsString(), "FRL2D34");
    erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosRomaneio);
    erp.Ui().Type(f->edtNumeroLacre, "LCR-77");

    erp.Ui().AnswerTo("Deseja liberar o Romaneio para o Faturamento?", vcl::mrYes);
    // Stops before the date, so the answer fits whatever day the demo's title fell due.
    erp.Ui().AnswerTo("O cliente \"102 - ACOUGUE SAO JORGE ME\" possui título vencido desde", vcl::mrYes);
    erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        // The user field is emptied before typing, so that text already in it cannot mix with the
        // supervisor's name. Here the login is really checked, unlike in the tests above, which
        // set its result themselves.
        d.Usuario->SetText("");
        erp.Ui().Type(d.Usuario, "supervisor");
        erp.Ui().Type(d.Senha, "supervisor");
        erp.Ui().Click(d.B_OK);
    });
    erp.Ui().Click(f->btnGravaRomaneio);
    auto pedidos = erp.Rows("SELECT SEQUENCIAL_PEDIDO, USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO "
                            "WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(static_cast<long long>(numero)) +
                            " ORDER BY 1");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0][1].AsString(), "KORVA");
    // Sorted by order, so this is 6002, the one of the overdue customer. It bears the name of the
    // login, stored in capitals although it was typed in small letters, while 6001 has that of the
    // clerk.
    EXPECT_EQ(pedidos[1][1].AsString(), "SUPERVISOR");

    // On the billing tab, ready to bill: plate, state and seal are there.
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->cbAptosFaturar->SetChecked(true); });
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(numero)));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString(), "A");
    EXPECT_EQ(f->Q_Romaneio->FieldByName("MOTORISTA_NOME").AsString(), "CARLOS MOTORISTA");
    // This fixture does not free the form, so the test does it, while the database is still open.
    f->Free();
}

}  // namespace
