// The order detail: opening new, altered and viewed orders from the order
// list, whether an order may still be altered, the customer's purchase-order
// rule, enabling an order held by the registry check, the header fields'
// exits, the defaults and the status states.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CancelaNaLista.h"
#include "db/Fields.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "db/Query.h"
#include "rtl/Finally.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoCancelamento.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/Menus.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace detalhe_test {

// An SQL expression, not a text value: it is spliced unquoted into the INSERT that Pedido builds,
// and into a DATA_ENTREGA value further down. Putting quotes around it would store a string where
// a date is wanted. It stands for 2 March 2026, day first.
constexpr const char* kHojeDetalhe = "TO_DATE('02/03/2026','DD/MM/YYYY')";

// The fixture behind nearly all the tests here. SetUp stores one of everything an order refers to,
// and a test then works in a fixed order: adjust those rows, store orders with Pedido, open and
// search the list with AbreLista, and open the detail on one order with Altera. Rows the list or
// the detail should see on opening must be stored before the step that reads them.
class OrderDetail : public testsupport::ErpTest {
protected:
    // Null until AbreLista runs. TearDown relies on that to free the list just for tests that
    // opened it, and the species test relies on it to tell its first pass from the later ones.
    TF_DigitacaoPedido* lista = nullptr;

    // The rows are tied together by their keys, so a changed key has to be followed through the
    // later inserts and the tests. The UPDATE statements near the end have no WHERE: they reach
    // the rows inserted above them, while rows a test adds later must bring such values
    // themselves, as entity 3 does with ATIVA in the remittance lookup test.
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM')");
        // Several tests depend on these settings. With PED_EXIBIR_OBS_CORPO 1 and
        // PED_EXIBIR_OBS_FATURAMENTO 0, the first test expects the one observation box visible and
        // the other hidden; with CORTE_AUTOMATICO_PEDIDO 1 it expects the cut button visible.
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, "
             "FILTRO_DIGITACAO_PEDIDO, PED_EXIBIR_OBS_CORPO, PED_EXIBIR_OBS_FATURAMENTO, CORTE_AUTOMATICO_PEDIDO, "
             "VERSAO_XML_NFE, FILTRO_CATEGORIA_PEDIDO) VALUES (1, 'R', 9, 'R', 1, 0, 1, '4.00', 0)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO, FORMA_FATURAMENTO) "
             "VALUES (1058, 1, 'P')");
        Exec("INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO')");
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) "
             "VALUES (10, 'NORTE', 1)");
        // The entity's code is 501 while its customer, inserted below, is 7. Keep the two numbers
        // different: several tests tell from them whether the form looked up the customer by the
        // code shown in the box or by the customer's own.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (1, 501, "
             "'CLIENTE A', '11.111.111/0001-11')");
        // The representative's entity, with code 601, while the representative itself has code 1.
        // The new order test checks both numbers on the record, so they must not coincide.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (2, 601, "
             "'AGENTE ANA', 'ANA')");
        // Mode 0 with the charge flag 1 is the customer's own freight arrangement, which differs
        // from the company's FRETE_PADRAO of 9; the freight test expects the customer's pair
        // first. Region 10 links the customer to the representative through REGIAO_REPRESENTANTE.
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
             "SEQUENCIAL_SITUACAO_CLIENTE, UF, ENDERECO, NUMERO, BAIRRO, CIDADE, CODIGO_MODALIDADE_FRETE, "
             "COBRAR_FRETE_VENDA, SEQUENCIAL_REGIAO_VENDA) VALUES (7, 'CLIENTE A LTDA', 'CLIENTE A', 1, 1, 'SP', "
             "'RUA UM', '10', 'CENTRO', 'SAO PAULO', 0, 1, 10)");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (1, 'ANA', 2)");
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
             "CODIGO_EMPRESA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, '1', 'TABELA GERAL', 1, 0)");
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '28', '28 DIAS')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "NECESSITA_APROVACAO) VALUES (1, 'VENDA', 1, 'N')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO')");
        // Allows the representative the species that Pedido gives each order. Opening an order of
        // a customer without a species list of its own falls back on this row, so without it the
        // last case of the species check would be refused.
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 1)");
        // The net weight of 1.2 enters the footer totals of the items grid: it turns units into
        // weight and weight into pieces.
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
             "VALUES (1, 100, 'PICANHA', 1.2)");
        for (const char* m : {"(0, 'EMITENTE')", "(1, 'DESTINATARIO')", "(9, 'SEM FRETE')"})
            Exec(std::string("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES ") +
                 m);
        // The connected user may view and alter orders, approved ones too, but has
        // LIBERA_PEDIDO_SEM_SINTEGRA 0, so enabling a held order is refused until a test sets it
        // to 1. No entity is linked here; the new order test links one so that the user counts as
        // a representative.
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS, "
             "ALTERA_PEDIDO_APROVADO, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (1, 'KORVA', 1, 1, 1, 0)");
        // The order's terms as the header exits check them: the customer and
        // the category are the representative's, the table admits every
        // condition of the customer's situation, the address can be invoiced.
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1, CEP = '01000-000'");
        Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = '01000-000'");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'SAO PAULO', 'SP', 3550308)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01000-000', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 1)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 10)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "
             "\"DEFAULT\") VALUES (1, 1, 1)");
        Exec("UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN', CANCELADO = 0");
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) "
             "VALUES (1, 1)");
        Exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "PRINCIPAL) VALUES (1, 1, 1)");
        Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('28', 1, 1, 28)");
    }
    // The list is freed before the base class takes down its own environment, because the form and
    // its datasets still use that environment. The null check covers tests that stop before
    // AbreLista and the one that opens no form.
    void TearDown() override {
        if (lista) lista->Free();
        ErpTest::TearDown();
    }

    // Stores an open order with one item. Extra columns and their values are appended as raw SQL,
    // so both strings start with a comma and must match in number and order: Pedido(2, ",
    // SEQUENCIAL_PEDIDO_ORIGEM", ", 1") makes order 2 a child of order 1. The default
    // PEDIDO_CLIENTE 'S/N' matters to the purchase-order test, which expects it to count as
    // missing.
    void Pedido(int seq, const std::string& extra = "", const std::string& valores = "") {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, "
             "FECHADO, PEDIDO_CLIENTE, OBSERVACAO" + extra + ") VALUES (" + std::to_string(seq) + ", " +
             std::to_string(seq) + ", 1, 7, 1, 1, 1, 1, 1, 10, " + kHojeDetalhe + ", 'E', 0, 'S/N', 'OBS'" + valores + ")");
        // The item's key is ten times the order's: order 1 gets item 10, order 500 gets item 5000.
        // Tests use this to refer to the item or to pick free keys such as 11 and 12. Unit 'P'
        // makes it an item sold by weight, so QUANTIDADE is a weight of 10 and not a count of
        // pieces.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (" +
             std::to_string(seq * 10) + ", " + std::to_string(seq) + ", 1, 10, 25.5, 'P', 0)");
    }

    // CreateForm sets the global F_DigitacaoPedido, and the fixture keeps the same pointer in
    // lista. The click on B_Localiza runs the first search, so Altera can locate just the orders
    // that were stored by then, unless the test searches again.
    void AbreLista() {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        erp.Ui().Click(lista->B_Localiza);
    }

    // "&Altera" on the order, with `acao` acting in the shown detail; the
    // detail is left with "&Sair" unless `acao` closed it.
    void Altera(int seq, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        // A failed ASSERT leaves this helper but not the test that called it: the detail does not
        // open and the test goes on. That is why many tests set a flag inside `acao` and check it
        // afterwards.
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", seq));
        // The handler has to be registered before the click on B_Altera, since the detail is modal
        // and the click does not return until it is closed. For the same reason capturing `acao`
        // and the caller's locals by reference is sound.
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            acao(d);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            // A second way out, for when "&Sair" left the detail open. Without it the modal form
            // would stay up and the click on B_Altera would not return.
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
    }
};

TEST_F(OrderDetail, AlteredOrderOpensFromTheList) {
    Pedido(1);
    AbreLista();
    bool mostrado = false;
    // Leaving a detail whose record was touched can raise this question, so the answer is set up
    // before the detail opens. Answering No lets a test change fields freely without storing them.
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        // The detail has no copy of the order: it works on the list's own dataset, at the row the
        // list stands on, and has already put it in edit. Tests therefore set fields through
        // d.MainTable without calling Edit first, and a change is seen by the list as well.
        EXPECT_EQ(d.MainTable, lista->MainTable);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.realiza_consulta, 1);
        EXPECT_EQ(d.txtSituacaoPedido->Color, vcl::TColor(255));  // "Incompleto": red
        EXPECT_FALSE(d.DBEdit4->Enabled());                         // customer of a stored order stays
        EXPECT_TRUE(d.B_Altera->Enabled());
        EXPECT_TRUE(d.gbObservacaoCorpoNota->Visible());
        EXPECT_FALSE(d.gbObservacaoFaturamento->Visible());
        EXPECT_EQ(d.gbObservacaoPedido->Width, d.pnObervacao->Width / 3);
        EXPECT_TRUE(d.btnCortarProdutoPedido->Visible());
        EXPECT_FALSE(d.Tab_Exp->TabVisible());
        EXPECT_FALSE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_FALSE(d.gbAdicionaItensBO->Visible());
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_TRUE(d.check_enderecoprincipal->Checked());
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 1);
        EXPECT_EQ(lista->Q_Observacoes->State(), db::dsEdit);
    });
    EXPECT_TRUE(mostrado);
    // Once the modal call is over the global pointer must be null again, or later code could use a
    // detail that no longer exists.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
}

// Enter on an order number opens the one order found, also when its two
// invoices list it twice; a number of no order opens nothing.
TEST_F(OrderDetail, EnterOnTheNumberOfAnOrderListedTwiceOpensIt) {
    Pedido(1);
    // One cancelled and one issued invoice for the same order, which gives the list two rows with
    // the same SEQUENCIAL_PEDIDO.
    for (const char* nota : {"(1, 1, 900, 1, 'C')", "(2, 1, 901, 1, 'I')"})
        Exec(std::string("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                         "SEQUENCIAL_PEDIDO, SITUACAO) VALUES ") + nota);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    erp.Ui().Select(lista->ComboCampo, "Número Pedido");
    erp.Ui().Act([&] { lista->ComboCampoCloseUp(lista->ComboCampo); });
    // The closing \r is the Enter key that starts the search. The first character then selects the
    // expected result: "1" gives two rows and one detail opened, "99" gives no rows and none
    // opened.
    for (const char* numero : {"1\r", "99\r"}) {
        SCOPED_TRACE(numero);
        // A counter and not a flag, because the risk with an order listed twice is that the detail
        // opens twice. It belongs to one pass, and the handler refers to it, so the handler is
        // registered anew on each pass.
        int abertos = 0;
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            ++abertos;
            EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        // The box still holds the number from the pass before, and typed characters would be added
        // to it.
        erp.Ui().Act([&] { lista->Word_Search->SetText(""); });
        erp.Ui().Type(lista->Word_Search, numero);
        EXPECT_EQ(lista->MainTable->RecordCount(), numero[0] == '1' ? 2 : 0);
        EXPECT_EQ(abertos, numero[0] == '1' ? 1 : 0);
    }
}

// The customer box shows the entity's code (501), the customer is 7: an
// export customer's stored order keeps its export tab and its port.
TEST_F(OrderDetail, ExportCustomersOrderKeepsItsExportTabAndPort) {
    // Only customer 7 becomes an export customer, and this test has no customer 501. If the form
    // looked the customer up by the 501 in the box, it would find no state, vUf_Cliente would not
    // be "EX" and the export tab would stay hidden.
    Exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 7");
    Pedido(1, ", SEQUENCIAL_PORTO", ", 3");
    AbreLista();
    bool mostrado = false;
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_EQ(d.DBEdit4->Text(), "501");
        EXPECT_EQ(d.vUf_Cliente, "EX");
        EXPECT_TRUE(d.Tab_Exp->TabVisible());
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_PORTO").AsInteger(), 3);
    });
    EXPECT_TRUE(mostrado);
}

// A re-delivery order shows its history: each re-delivery report with its
// reason, newest first.
TEST_F(OrderDetail, ARedeliveryOrderShowsItsReportsAndTheirReasons) {
    // REENTREGA 1 marks the order as a re-delivery. In the script below, the control row carries
    // two numbers, 500 in SEQUENCIAL_ROMANEIO and 501 in SEQUENCIAL_ROMANEIO_REENTREGA; the
    // history must show 501.
    Pedido(1, ", REENTREGA", ", 1");
    erp.Script(R"(
INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (4, 'CLIENTE AUSENTE');
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, OBSERVACAO) VALUES (71, 1, 'R', 4, 'PORTAO FECHADO');
INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO_REENTREGA, USUARIO, DATA) VALUES (1, 500, 71, 501, 'KORVA', SYSDATE);
)");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    bool mostrado = false;
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.TbS_HistoricoReentrega->TabVisible());
        ASSERT_EQ(d.Q_HistoricoReentrega->RecordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoReentrega->FieldByName("MOTIVO_OCORRENCIA").AsString(), "4 - CLIENTE AUSENTE");
        EXPECT_EQ(d.Q_HistoricoReentrega->FieldByName("ROMANEIO").AsInteger(), 501);
        // Set as the last step here: the ASSERT on the record count leaves the lambda early when
        // it fails, and the flag then stays false.
        mostrado = true;
    });
    EXPECT_TRUE(mostrado);
}

// The user is followed to a representative through the entity: FUNCIONARIO points at entity 2,
// representative 1 belongs to the same entity, and the new order gets entity code 601,
// representative 1 and the name ANA without anything being typed.
TEST_F(OrderDetail, NewOrderTakesTheUserAsRepresentative) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 2");
    Exec("UPDATE KORVA.CONFIG_KORVA SET MULTI_TABELA_APP_PEDIDO = NULL");
    Pedido(500);  // away from the keys the sequence gives new orders
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    bool mostrado = false;
    // Registered by hand because Altera goes through B_Altera, while a new order opens through
    // B_Novo. The handler must therefore leave the detail itself.
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), 601);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 1);
        EXPECT_EQ(d.MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString(), "ANA");
        EXPECT_TRUE(d.vRepresentanteDigitando);
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_FALSE(d.TabSheet1->TabVisible());
        EXPECT_FALSE(d.tabRemessaContaOrdem->TabVisible());
        // A new order starts with its customer not yet accepted, so this flag is false, whereas
        // the return invoice, the expected quantity and the delivery date start as accepted: left
        // empty, they must not hold the order back.
        EXPECT_FALSE(d.Cliente_OK);
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        EXPECT_TRUE(d.QuantidadePrevista_OK);
        EXPECT_TRUE(d.DataEntrega_OK);
        EXPECT_FALSE(d.cxGridItensDBTVNUMERO_TABELA->Visible);  // MULTI_TABELA_APP_PEDIDO null
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(lista->B_Novo);
    EXPECT_TRUE(mostrado);
    // The one order counted is 500, stored by the test. The new record was left in insert state
    // and abandoned, so nothing of it may reach the table.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO").AsInteger(), 1);
}

TEST_F(OrderDetail, ViewedOrderCannotBeSaved) {
    Pedido(1);
    AbreLista();
    // Viewing is a mode of the list, so it is set after AbreLista has created the form and before
    // the detail opens.
    lista->visualizaPedido(true);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_FALSE(d.Novo1->Enabled());
        EXPECT_FALSE(d.Grava1->Enabled());
        EXPECT_FALSE(d.Adiciona2->Enabled());
        EXPECT_FALSE(d.Exclui2->Enabled());
    });
}

// An open order opened from a consultation is only looked at: nothing but
// "&Sair" and the payment history can be used, though the order is open.
TEST_F(OrderDetail, ConsultedOpenOrderIsLockedButExitAndPaymentHistory) {
    Pedido(1);
    AbreLista();
    // The origin is a field of the list and is set before the detail opens. "CO" is what locks the
    // order here; the check of FECHADO 0 further down shows that the lock does not come from the
    // order being closed.
    lista->origem = "CO";
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    bool mostrado = false;
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_EQ(d.MainTable->FieldByName("FECHADO").AsInteger(), 0);
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_TRUE(d.btnSituacaoPagamento->Enabled());
        // The element type is written out because the controls are of different classes, and a
        // plain braced list in a range-for cannot deduce one common pointer type. The edits in the
        // next loop share a class and need no such help.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 d.B_Grava, d.B_FecharPedido, d.B_Cliente, d.b_representante, d.B_Categoria, d.B_TabelaPreco,
                 d.B_CondicaoPagamento, d.B_Adiciona, d.B_Exclui, d.ckbDistribuicaoRede, d.cxGridItens})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        // These edits are checked for ReadOnly, not for being disabled as the buttons are. The two
        // locks are separate properties, and replacing one with the other would fail here.
        for (vcl::TDBEdit* e : {d.DBEdit3, d.DBEdit5, d.DBEdit6, d.DBEdit12})
            EXPECT_TRUE(e->ReadOnly) << e->Name();
    });
    EXPECT_TRUE(mostrado);
}

// The price table is chosen on a new order: a stored one keeps its table,
// also while it has no items.
TEST_F(OrderDetail, StoredOrderKeepsItsPriceTable) {
    Pedido(500);  // away from the keys the sequence gives new orders
    Pedido(501);
    // Pedido stores an item with each order, so the one of 501 is taken out again. The pair then
    // covers both states: 500 with an item and 501 without, and the price table must be locked in
    // both.
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    for (int pedido : {500, 501}) {
        Altera(pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            SCOPED_TRACE(pedido);
            EXPECT_EQ(d.Q_Item_Pedido->IsEmpty(), pedido == 501);
            EXPECT_FALSE(d.DBEdit5->Enabled());
            EXPECT_FALSE(d.B_TabelaPreco->Enabled());
            EXPECT_EQ(d.DBEdit5->Color, vcl::clMenu);
        });
    }
    // The counterpart of the loop above: on a new order the same box and button must be usable, so
    // a lock applied to every order would fail here.
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_TRUE(d.DBEdit5->Enabled());
        EXPECT_TRUE(d.B_TabelaPreco->Enabled());
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(lista->B_Novo);
    EXPECT_TRUE(mostrado);
}

// The open order's unlock keeps the stored order's customer and
// representative fixed and the item buttons its origin gives: from the
// loading screens no deletion of an item in expedition, from an occurrence
// report no new item.
TEST_F(OrderDetail, UnlockKeepsTheCustomerAndTheItemButtonsOfTheOrigin) {
    Pedido(1);
    // Item 10 is the one Pedido(1) stored (1 x 10). The lot row puts it in expedition, which is
    // what keeps it from being deleted when the origin is "CA".
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10)");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    struct Caso {
        const char* origem;
        bool adiciona, exclui;
    };
    // Both passes open the same order with the same lot row, so the difference comes from the
    // origin alone: "CA" may add but not delete, "BO" may delete but not add, even though the item
    // is in expedition.
    for (const Caso& c : {Caso{"CA", true, false}, Caso{"BO", false, true}}) {
        lista->origem = c.origem;
        bool mostrado = false;
        Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
            SCOPED_TRACE(c.origem);
            mostrado = true;
            EXPECT_FALSE(d.DBEdit3->ReadOnly);  // the open order is unlocked
            EXPECT_FALSE(d.B_Cliente->Enabled());
            EXPECT_FALSE(d.b_representante->Enabled());
            EXPECT_FALSE(d.DBEdit4->Enabled());
            EXPECT_EQ(d.B_Adiciona->Enabled(), c.adiciona);
            EXPECT_EQ(d.B_Exclui->Enabled(), c.exclui);
            EXPECT_TRUE(d.B_Altera->Enabled());
        });
        EXPECT_TRUE(mostrado);
    }
}

// An open order cancelled from the list is only looked at, as a closed one
// is: its items and payment history at hand, the header, the save and the
// item buttons locked, so no item is deleted and "&Grava" does not close it.
TEST_F(OrderDetail, CancelledOrderNeverClosedOpensLocked) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1");
    // No column list is given, so the values rely on the table's own column order.
    Exec("INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'DESISTENCIA DO CLIENTE')");
    Pedido(1);
    AbreLista();
    sales_test::CancelaNaLista(erp.Ui(), *lista, 1, "DESISTENCIA DO CLIENTE");
    // Reads the stored order as situation/closed/number of items. "C/0/1" is cancelled, never
    // closed, one item left. It is taken before and after the detail is used, so a close or a
    // deletion that got through would change the text.
    auto estado = [&] {
        return rtl::VarToStr(Scalar("SELECT SITUACAO || '/' || FECHADO || '/' || (SELECT COUNT(*) FROM "
                                    "KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = 1) FROM KORVA_VEN.PEDIDO "
                                    "WHERE SEQUENCIAL_PEDIDO = 1"));
    };
    ASSERT_EQ(estado(), "C/0/1");
    // The search is run again with the cancelled orders included, so that Altera can locate the
    // order in the list.
    lista->cbCancelados->SetChecked(true);
    erp.Ui().Click(lista->B_Localiza);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // Closing and deleting are both answered Yes, so no refusal by the scripted user can hide a
    // fault: if one of the buttons did act, the change would reach the database and the last
    // comparison would fail.
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrYes);
    erp.Ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    bool mostrado = false;
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        ASSERT_EQ(d.MainTable->FieldByName("CONDICAO_PEDIDO").AsString(), "CANCELADO");
        // Here the items grid stays usable, unlike in an order opened from a consultation, where
        // it is disabled. The two kinds of lock must not be merged into one.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{d.cxGridItens, d.btnSituacaoPagamento,
                                                                       d.B_Sair, d.B_Altera})
            EXPECT_TRUE(c->Enabled()) << c->Name();
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 d.B_Grava, d.B_FecharPedido, d.B_Cliente, d.B_CondicaoPagamento, d.B_Adiciona, d.B_Exclui})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        for (vcl::TDBEdit* e : {d.DBEdit3, d.DBEdit12}) EXPECT_TRUE(e->ReadOnly) << e->Name();
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
        // The click itself must be refused. Checking Enabled above shows the state of the button;
        // this shows that pressing it has no effect.
        EXPECT_FALSE(erp.Ui().Click(d.B_Exclui));
        EXPECT_FALSE(erp.Ui().Click(d.B_Grava));
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(estado(), "C/0/1");
}

// Each case changes a single field of the record in edit, asks alterarPedido and puts the old
// value back. Nothing is posted, so the answer depends on the unsaved record.
TEST_F(OrderDetail, WhetherTheOrderMayStillBeAltered) {
    Pedido(1);
    // Order 2 names order 1 as its origin. This stored child is what the last check needs:
    // "CANCELADO" is refused in the table of cases and accepted once DISTRIBUICAO_REDE is 1 as
    // well.
    Pedido(2, ", SEQUENCIAL_PEDIDO_ORIGEM", ", 1");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        struct Caso {
            const char* campo;
            rtl::Variant valor;
            bool altera;
        };
        const Caso casos[] = {
            {"FECHADO", rtl::Variant(1.0), false},
            {"SITUACAO_PED", rtl::Variant("Faturado"), false},
            {"PEDIDO_REFATURADO", rtl::Variant(1.0), false},
            {"CONDICAO_PEDIDO", rtl::Variant("FATURADO"), false},
            {"CONDICAO_PEDIDO", rtl::Variant("CANCELADO"), false},  // no child orders
            {"NUMERO_LACRE", rtl::Variant("L-1"), false},
            {"SEQUENCIAL_PEDIDO_ORIGEM", rtl::Variant(9.0), false},
            {"OBSERVACAO", rtl::Variant("X"), true},
        };
        // The starting point must be true, otherwise the cases that expect false would pass
        // without their field having any effect. The OBSERVACAO case closes the table the other
        // way: changing an ordinary field does not lock the order.
        EXPECT_TRUE(d.alterarPedido());
        for (const Caso& c : casos) {
            const rtl::Variant antes = t->FieldByName(c.campo).Value();
            t->FieldByName(c.campo).SetValue(c.valor);
            EXPECT_EQ(d.alterarPedido(), c.altera) << c.campo;
            // Without putting the value back, the first case would leave FECHADO at 1 and every
            // later case would be refused because of it.
            t->FieldByName(c.campo).SetValue(antes);
        }
        // A cancelled order stays alterable while it has child orders.
        t->FieldByName("DISTRIBUICAO_REDE").SetAsFloat(1);
        t->FieldByName("CONDICAO_PEDIDO").SetAsString("CANCELADO");
        EXPECT_TRUE(d.alterarPedido());
    });
}

// One detail goes through both halves of the rule: a save refused while the number is 'S/N', then
// a correction in the same open form and a save that succeeds. The refusal must therefore leave
// the record in edit.
TEST_F(OrderDetail, PurchaseOrderNumberRequiredByTheCustomer) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1");
    Pedido(1);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // The save asks whether to close the order. No keeps it open, so the test is about saving and
    // not about closing.
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.vExigeInfPedidoCompraXML, 1);
        // "S/N" counts as missing: the save is refused and the header kept.
        EXPECT_FALSE(erp.Ui().Click(d.B_Grava) && !d.Visible());
        EXPECT_TRUE(erp.Ui().Shown("É obrigatório informar o Pedido Cliente"));
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        // After a refused save the form must not count as free to close, or the entered header
        // would be lost with it.
        EXPECT_FALSE(d.permiteFechar);
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("OC-77");
        d.MainTable->FieldByName("OBSERVACAO").SetAsString("NOVA OBS");
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
    });
    // Read from the table and not from the form, so it proves that the corrected number was
    // posted.
    EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "OC-77");
}

TEST_F(OrderDetail, EnablingAHeldOrderNeedsTheRight) {
    // The two orders differ in their registry situation: 'N' can be enabled by a user with the
    // right, 'B' cannot be enabled at all. The user has no such right here, so each order is
    // refused for its own reason.
    Pedido(1, ", SITUACAO_SINTEGRA", ", 'N'");
    Pedido(2, ", SITUACAO_SINTEGRA", ", 'B'");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.btnHabilitaPedido->Enabled());
        d.gbConsultaSefaz->SetVisible(true);  // as for a company that checks its customers
        erp.Ui().Click(d.btnHabilitaPedido);
        EXPECT_TRUE(erp.Ui().Shown("Usuário sem permissão para Habilitar o Pedido"));
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");
    });
    Altera(2, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.btnHabilitaPedido->Enabled());
        // The button is disabled for 'B', so it is switched on by hand to reach the check inside
        // its handler. That check must hold by itself and not depend on the state of the button.
        d.btnHabilitaPedido->SetEnabled(true);
        d.gbConsultaSefaz->SetVisible(true);
        erp.Ui().Click(d.btnHabilitaPedido);
        EXPECT_TRUE(erp.Ui().Shown("Não é possivel Habilitar o pedido por que o pedido esta com a situação: "));
    });
    // Neither refusal may leave an occurrence in the customer's history.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE").AsInteger(), 0);
}

// The reason dialog as a person fills it in.
bool MotivoDigitado(TF_DigitacaoPedidoDetalhe&, std::string& motivo) {
    // Stands in for the dialog through the MotivoSintegra hook. The text is what the occurrence's
    // HISTORICO is expected to hold later, and returning true means the dialog was confirmed.
    motivo = "CLIENTE REGULARIZADO NA SEFAZ";
    return true;
}

TEST_F(OrderDetail, EnablingAHeldOrderWithTheConnectedUsersLogin) {
    // Both people exist as database users with the passwords typed below, so the supervisor's
    // login is a valid one. Its refusal can then come just from its not being the connected
    // user's.
    Exec("CREATE USER KORVA IDENTIFIED BY korva9");
    Exec("CREATE USER SUPERVISOR IDENTIFIED BY segredo1");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1");
    Pedido(1, ", SITUACAO_SINTEGRA", ", 'N'");
    // The hook is a global of the unit and outlives the test, so it is set back to null once the
    // detail is closed; otherwise later tests would get this canned reason too.
    U_DigitacaoPedidoDetalhe::MotivoSintegra = &MotivoDigitado;
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // Prepares the answer to the next confirmation dialog, so it is called before each click on
    // the button. The handler runs after this lambda has returned: user and password are captured
    // by copy, since references to the parameters would dangle by then.
    auto login = [&](const char* usuario, const char* senha) {
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [=, this](TF_Login_Confirmacao& l) {
            // The boxes are emptied first because typing adds to whatever text they already show.
            l.Usuario->SetText("");
            erp.Ui().Type(l.Usuario, usuario);
            l.Senha->SetText("");
            erp.Ui().Type(l.Senha, senha);
            erp.Ui().Click(l.B_OK);
        });
    };
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        d.gbConsultaSefaz->SetVisible(true);  // as for a company that checks its customers
        // Another person's login does not enable the order.
        login("supervisor", "segredo1");
        erp.Ui().Click(d.btnHabilitaPedido);
        // After the refused login everything must be as before: the situation is still 'N' and the
        // button still enabled, which is what allows the second attempt in the same form.
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");
        EXPECT_TRUE(d.btnHabilitaPedido->Enabled());
        login("korva", "korva9");
        erp.Ui().Click(d.btnHabilitaPedido);
        EXPECT_EQ(d.txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
        EXPECT_FALSE(d.btnHabilitaPedido->Enabled());
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);  // saved, and back in edit
    });
    U_DigitacaoPedidoDetalhe::MotivoSintegra = nullptr;
    // The situation went from 'N' to 'F' in the table itself, so the enabling was stored although
    // the detail was then left with "&Sair" and any further changes were declined.
    EXPECT_EQ(Scalar("SELECT SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "F");
    const auto ocorrencias =
        Rows("SELECT CODIGO_CLIENTE, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO FROM KORVA_FIN.OCORRENCIA_CLIENTE");
    // Stops here when there is not exactly one occurrence, because the lines below index the first
    // row. One row also shows that the refused attempt left none.
    ASSERT_EQ(ocorrencias.size(), 1u);
    // The occurrence is filed under customer 7, not under the entity code 501 that the box shows.
    EXPECT_EQ(ocorrencias[0][0].AsInteger(), 7);
    EXPECT_EQ(ocorrencias[0][1].AsString(), "O");
    EXPECT_EQ(ocorrencias[0][2].AsInteger(), 0);
    EXPECT_EQ(ocorrencias[0][3].AsString(), "CLIENTE REGULARIZADO NA SEFAZ");
    EXPECT_EQ(ocorrencias[0][4].AsString(), "KORVA");
}

// The save that ends the enabling refused by the database: the user is told,
// and neither the situation nor the occurrence stays.
TEST_F(OrderDetail, EnablingAHeldOrderWhoseSaveIsRefusedSaysSo) {
    Exec("CREATE USER KORVA IDENTIFIED BY korva9");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1");
    Pedido(1, ", SITUACAO_SINTEGRA", ", 'N'");
    U_DigitacaoPedidoDetalhe::MotivoSintegra = &MotivoDigitado;
    // Clears the hook when the test ends, whichever way it is left, so that an early exit cannot
    // carry the canned reason into the next test.
    rtl::TFinally restaura([] { U_DigitacaoPedidoDetalhe::MotivoSintegra = nullptr; });
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // Makes the database refuse every update of an order. It is created after the order is stored
    // and the list is open, so that the save behind the enabling is the step that meets it.
    Exec("CREATE TRIGGER KORVA_VEN.TRG_RECUSA BEFORE UPDATE ON KORVA_VEN.PEDIDO"
         " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END;");
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        d.gbConsultaSefaz->SetVisible(true);
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            l.Usuario->SetText("");
            erp.Ui().Type(l.Usuario, "korva");
            l.Senha->SetText("");
            erp.Ui().Type(l.Senha, "korva9");
            erp.Ui().Click(l.B_OK);
        });
        erp.Ui().Click(d.btnHabilitaPedido);
        EXPECT_TRUE(erp.Ui().Shown("Gravacao recusada"));
        // The failed save must leave the record in edit, so the user can go on or leave the form.
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        // Dropped while the detail is still open, so that nothing done on leaving it runs into the
        // same refusal.
        Exec("DROP TRIGGER KORVA_VEN.TRG_RECUSA");
    });
    EXPECT_EQ(Scalar("SELECT SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "N");
    // The situation and the occurrence are written as one unit: with the update of the order
    // refused, the occurrence must be gone too, or the history would report an enabling that did
    // not take place.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE").AsInteger(), 0);
}

TEST_F(OrderDetail, TransferOrderIsViewOnly) {
    Pedido(1);
    // This row names order 1 as the order that the transfer produced, and it is enough to make the
    // order view-only. The order itself is open and has nothing unusual in it.
    Exec("INSERT INTO KORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 1)");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.v_gerado_automatico_ordem_transferencia);
        // The notice belongs to the opening of the detail: it has already been shown when this
        // code runs.
        EXPECT_TRUE(erp.Ui().Shown("Pedido Gerado Automaticamente através do processo de Ordem de Transferência"));
        EXPECT_TRUE(d.B_Sair->Enabled());
        // The open order's unlock that follows leaves it as it was told: looked at only.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{d.B_Grava, d.B_Cliente, d.B_FecharPedido})
            EXPECT_FALSE(c->Enabled()) << c->Name();
    });
}

TEST_F(OrderDetail, StatusColoursAndRounding) {
    Pedido(1);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        // A colour is red in the low byte, green shifted by 8 and blue by 16, so 30, 144, 255
        // becomes 30 + 36864 + 16711680 = 16748574. An unknown status such as "outro" falls back
        // on the same colour as "Reprovado".
        const std::pair<const char*, vcl::TColor> cores[] = {
            {"Pendente", vcl::TColor(30 | (144 << 8) | (255 << 16))}, {"Faturado", vcl::TColor(128 | (128 << 8) | (128 << 16))},
            {"Reprovado", vcl::TColor(255 | (111 << 8) | (40 << 16))}, {"outro", vcl::TColor(255 | (111 << 8) | (40 << 16))}};
        for (const auto& [texto, cor] : cores) {
            d.MainTable->FieldByName("SITUACAO_PED").SetAsString(texto);
            d.atualizaCorSituacaoPedido();
            EXPECT_EQ(d.txtSituacaoPedido->Color, cor) << texto;
        }
        // A closed order: "&Reabrir" and the header locked.
        Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1");
        // The closed flag is set both in the table and in the open record, so the status does not
        // depend on which of the two is read. The loop above left "outro" in SITUACAO_PED; finding
        // "Pendente" afterwards shows that the status was worked out again.
        d.MainTable->FieldByName("FECHADO").SetAsFloat(1);
        d.atualizaSituacao();
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_PED").AsString(), "Pendente");
        // A price table silent on variation by unit sold: no status, as in the list.
        Exec("UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = NULL");
        d.atualizaSituacao();
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_PED").AsString(), "");
        Exec("UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0");
        d.atualizaSituacao();
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_PED").AsString(), "Pendente");
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
        EXPECT_TRUE(d.DBEdit3->ReadOnly);
        EXPECT_TRUE(d.B_Sair->Enabled());
    });
    // Halves go to the even neighbour: 0.125 is 12.5 hundredths and becomes 12, 0.375 is 37.5 and
    // becomes 38. Both values are exact in binary, so these are true halves; rounding halves
    // upwards would give 0.13 for the first.
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::arredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::arredondaValor(2, 0.375), 0.38);
    // Truncation goes towards zero: -123.9 hundredths become -123, thus -1.23. Rounding down would
    // give -1.24.
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::truncaValor(2, -1.239), -1.23);
}

TEST_F(OrderDetail, FreightModeAndTeamDefaults) {
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, '6', 'OESTE')");
    // The user and representative 1 are both tied to team 1, while team 2 has neither yet. One
    // candidate is left, and its code "5" is proposed.
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 1)");
    // Starts with mode 0, the charge ticked and a freight of 50, so that the switch to mode 1 has
    // something to clear.
    Pedido(1, ", CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA, VALOR_FRETE", ", 0, 1, 50");
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.buscaEquipeVendaUsuario(1), "5");
        // With 0 in place of a representative the user's team alone decides, and the answer is the
        // same.
        EXPECT_EQ(d.buscaEquipeVendaUsuario(0), "5");
        // Adds the user and the representative to team 2 as well. With two equally good candidates
        // the answer is empty and no team is picked at random.
        Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'KORVA')");
        Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 1)");
        EXPECT_EQ(d.buscaEquipeVendaUsuario(1), "");  // two teams: none proposed
        EXPECT_TRUE(d.chkCobrarFrete->Enabled());
        // Mode 1 unticks and locks the charge and zeroes the freight.
        d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsFloat(1);
        // Setting the field from code does not run the combo box's event, so the handler is called
        // directly after each change of mode.
        d.dblkModalidadeFreteCloseUp(d.dblkModalidadeFrete);
        EXPECT_FALSE(d.chkCobrarFrete->Enabled());
        EXPECT_EQ(d.MainTable->FieldByName("COBRAR_FRETE_VENDA").AsInteger(), 0);
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 0);
        // An empty charge flag is stored as not charging too.
        d.MainTable->FieldByName("COBRAR_FRETE_VENDA").Clear();
        d.dblkModalidadeFreteCloseUp(d.dblkModalidadeFrete);
        EXPECT_FALSE(d.MainTable->FieldByName("COBRAR_FRETE_VENDA").IsNull());
        EXPECT_EQ(d.MainTable->FieldByName("COBRAR_FRETE_VENDA").AsInteger(), 0);
        d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsFloat(0);
        d.dblkModalidadeFreteCloseUp(d.dblkModalidadeFrete);
        // Going back to mode 0 must release the charge box; a lock that stayed on would keep the
        // user from charging freight again.
        EXPECT_TRUE(d.chkCobrarFrete->Enabled());
        // The customer's own mode comes first, with its charge flag.
        d.Q_ModalidadePadrao->First();
        // Both values come from customer 7's own record, mode 0 and charge 1, and take precedence
        // over the company's mode 9.
        EXPECT_EQ(d.Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE").AsInteger(), 0);
        EXPECT_EQ(d.Q_ModalidadePadrao->FieldByName("COBRAR_FRETE_VENDA").AsInteger(), 1);
        // Unticking the delivery date clears it at once.
        d.MainTable->FieldByName("DATA_ENTREGA").SetAsDateTime(testsupport::FixedNow());
        // Ticked first so that the next line is a real change from ticked to unticked, which is
        // what triggers the clearing.
        d.CheckBox1->SetChecked(true);
        d.CheckBox1->SetChecked(false);
        EXPECT_TRUE(d.MainTable->FieldByName("DATA_ENTREGA").IsNull());
        EXPECT_FALSE(d.DedureDBDateTimeEdit1->Enabled());
    });
}

// Calls the exit handlers one after another on a single open order: a field is set in the record,
// the handler runs, and the descriptions and the _OK flags are read. The steps share that record,
// so what one leaves behind is there for the next.
TEST_F(OrderDetail, HeaderFieldExits) {
    Exec("INSERT INTO KORVA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (5, 'ACOUGUE')");
    Exec("INSERT INTO KORVA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (6, 'PADARIA')");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) "
         "VALUES (2, '2', 'TABELA ACOUGUE', 1)");
    // Only section 5 is linked to customer 7, with price table 2. Section 6 exists but has no
    // link, and is used for the case that is ignored.
    Exec("INSERT INTO KORVA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
         "VALUES (5, 7, 2)");
    Exec("INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'SANTOS', 'SP')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA')");
    // Customer 8 exists but is not linked to the representative, so entering it as the remittance
    // customer is refused.
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (8, 'OUTRO CLIENTE', 'SP')");
    Exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 1)");
    Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, SOLICITAR_BOLETIM_OCORRENCIA) "
         "VALUES (1, 1)");
    // Invoice 40 is the acceptable one: open, of company 1, of customer 7. The next three each
    // differ from it in one respect: 41 has situation 'F', 42 belongs to company 2 and 43 names
    // customer 99, who does not exist.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE) VALUES (40, 1, 123, '1', 'A', 1, 7)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE) VALUES (41, 1, 124, '1', 'F', 1, 7)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE) VALUES (42, 2, 125, '1', 'A', 1, 7)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE) VALUES (43, 1, 126, '1', 'A', 1, 99)");
    Pedido(1);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        // A section of the customer brings its price table; another is ignored.
        t->FieldByName("ID_SECAO_COMERCIAL").SetAsFloat(6);
        d.DBEdit9Exit(d.DBEdit9);
        EXPECT_FALSE(d.Secao_OK);
        // The section that is not the customer's must leave the price table alone, so number "1"
        // stays.
        EXPECT_EQ(t->FieldByName("NUMERO_TABELA").AsString(), "1");
        t->FieldByName("ID_SECAO_COMERCIAL").SetAsFloat(5);
        d.DBEdit9Exit(d.DBEdit9);
        EXPECT_TRUE(d.Secao_OK);
        EXPECT_TRUE(d.TabelaPreco_OK);
        EXPECT_EQ(t->FieldByName("DESCRICAO_SECAO_COMERCIAL").AsString(), "ACOUGUE");
        // The number, not just the section's description, has changed from "1" to "2", and
        // TabelaPreco_OK says that the new table counts as checked.
        EXPECT_EQ(t->FieldByName("NUMERO_TABELA").AsString(), "2");
        // Port and sales team fill their descriptions; an unknown team clears them.
        t->FieldByName("SEQUENCIAL_PORTO").SetAsFloat(3);
        d.DBEdit14->SetText("3");
        // The port's code is put into the box as well as into the record before the handler is
        // called, so that the two agree whichever one it reads.
        d.DBEdit14Exit(d.DBEdit14);
        EXPECT_EQ(t->FieldByName("DESCRICAO_PORTO").AsString(), "SANTOS");
        t->FieldByName("CODIGO_EQUIPE_VENDA").SetAsString("5");
        d.dbEquipeVendaExit(d.dbEquipeVenda);
        EXPECT_EQ(t->FieldByName("ID_EQUIPE_VENDA").AsInteger(), 1);
        t->FieldByName("CODIGO_EQUIPE_VENDA").SetAsString("9");
        d.dbEquipeVendaExit(d.dbEquipeVenda);
        EXPECT_TRUE(t->FieldByName("ID_EQUIPE_VENDA").IsNull());
        // The remittance customer must be a live customer of the representative.
        t->FieldByName("CODIGO_CLIENTE_REMESSA").SetAsFloat(7);
        d.DBEdit15Exit(d.DBEdit15);
        // The name filled in is 'CLIENTE A', not the company name 'CLIENTE A LTDA' from the
        // customer's RAZAO_SOCIAL.
        EXPECT_EQ(t->FieldByName("RAZAO_CLIENTE_REMESSA").AsString(), "CLIENTE A");
        t->FieldByName("CODIGO_CLIENTE_REMESSA").SetAsFloat(8);
        d.DBEdit15Exit(d.DBEdit15);
        EXPECT_TRUE(erp.Ui().Shown("Cliente não Encontrado"));
        // A refused customer is taken out of the record together with its name, so the name of
        // customer 7 from the step before cannot stay beside it.
        EXPECT_TRUE(t->FieldByName("CODIGO_CLIENTE_REMESSA").IsNull());
        EXPECT_TRUE(t->FieldByName("RAZAO_CLIENTE_REMESSA").IsNull());
        // An open return invoice is taken; one the lookup would not offer
        // (closed, of another company, of no customer) is refused.
        t->FieldByName("NOTA_DEVOLUCAO").SetAsFloat(40);
        d.DBNotaDevolucaoExit(d.DBNotaDevolucao);
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        EXPECT_EQ(t->FieldByName("DESC_ENTRADA_DEV").AsString(), "Nota: 123 Série: 1");
        for (double nota : {41, 42, 43}) {
            SCOPED_TRACE(nota);
            // The flag is put back to true and the log emptied on each pass, so the false flag and
            // the message seen below come from this invoice and not from the one before.
            d.NotaDevolucao_Ok = true;
            erp.Ui().ClearLog();
            t->FieldByName("NOTA_DEVOLUCAO").SetAsFloat(nota);
            // EAbort is the silent exception that ends an operation after the user has been told.
            // The handler is called directly here, so the exception reaches the test and the
            // message is checked separately.
            EXPECT_THROW(d.DBNotaDevolucaoExit(d.DBNotaDevolucao), rtl::EAbort);
            EXPECT_FALSE(d.NotaDevolucao_Ok);
            EXPECT_TRUE(erp.Ui().Shown("Nota de Devolução não está aberta"));
        }
        t->FieldByName("NOTA_DEVOLUCAO").Clear();
        // A customer without a region of sale stops the reload.
        Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 7");
        t->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(501);
        EXPECT_THROW(d.BuscaRepresentanteCliente(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown(" Este cliente não tem uma região de venda cadastrada."));
        // A region without a representative of the customer stops it too.
        Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 10 WHERE CODIGO_CLIENTE = 7");
        // The region is restored just above and its representative removed, so the reload now gets
        // past the first check and stops at the second, with a message of its own.
        Exec("DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE");
        EXPECT_THROW(d.BuscaRepresentanteCliente(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("Não existe Representante relacionado com este cliente!"));
        // Throws away everything the steps changed and opens the record for editing again, the
        // state in which the detail keeps its order and in which Altera then leaves it.
        t->Cancel();
        t->Edit();
    });
}

// The remittance lookup lists entities; the order keeps the chosen
// entity's customer: entity 501 is customer 7's, not customer 501's.
TEST_F(OrderDetail, RemittanceLookupKeepsTheChosenEntitysCustomer) {
    // Sets the trap: entity 888 belongs to customer 501, while entity 501 belongs to customer 7.
    // Taking the chosen 501 for a customer code would find this other customer instead of failing.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (3, 888, "
         "'OUTRO CLIENTE', 'OUTRO', 1)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE) "
         "VALUES (501, 'OUTRO CLIENTE LTDA', 3, 1)");
    // The other customer is given to the representative as well, so a mix-up would not be stopped
    // by that check and would show in the result.
    Exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (501, 1)");
    Pedido(1);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            // The lookup's "Código" column holds entity codes, so this picks entity 501; the order
            // must then store 7.
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(501)));
            erp.Ui().Click(p.B_OK);
        });
        d.SpeedButton4Click(d.SpeedButton4);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").AsInteger(), 7);
        EXPECT_EQ(d.MainTable->FieldByName("RAZAO_CLIENTE_REMESSA").AsString(), "CLIENTE A");
    });
}

// Order 1 is distributed, order 2 is its child with a delivery date, and order 3 has neither
// origin nor children. The child shows which fields stay usable; the other two show what
// cancelling leaves possible.
TEST_F(OrderDetail, ChildAndCancelledOrdersState) {
    Pedido(1, ", DISTRIBUICAO_REDE", ", 1");
    Pedido(2, ", SEQUENCIAL_PEDIDO_ORIGEM, DATA_ENTREGA", ", 1, " + std::string(kHojeDetalhe));
    Pedido(3);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(2, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.pedidoOrigemDistribuido());
        // The child order cannot be altered, yet its delivery date and its memo stay usable in the
        // checks below. A lock of the whole form would take those away.
        EXPECT_FALSE(d.alterarPedido());
        EXPECT_FALSE(d.B_FecharPedido->Enabled());
        EXPECT_FALSE(d.ckbDistribuicaoRede->Enabled());
        // Ticked because order 2 is stored with a delivery date.
        EXPECT_TRUE(d.CheckBox1->Checked());
        EXPECT_TRUE(d.DedureDBDateTimeEdit1->Enabled());
        EXPECT_TRUE(d.DBMemo1->Enabled());
        EXPECT_FALSE(d.DBMemo1->ReadOnly);
        EXPECT_FALSE(d.DBEdit3->Enabled());  // no category change on a child order
        // True because this test stores no invoice at all.
        EXPECT_TRUE(d.pedidoFilhoSemNotaAutorizada());
    });
    // Cancelled: with a distribution it may still be reopened, without not.
    for (auto [pedido, habilitado] : {std::pair{1, true}, std::pair{3, false}}) {
        // The flag is copied under its own name because a structured binding cannot be captured
        // implicitly before C++20.
        Altera(pedido, [&, habilitado = habilitado](TF_DigitacaoPedidoDetalhe& d) {
            d.MainTable->FieldByName("CONDICAO_PEDIDO").SetAsString("CANCELADO");
            // The status is changed in the open record alone, so the lock is applied by an
            // explicit call.
            d.AplicaBloqueioSituacaoPedido();
            EXPECT_EQ(d.B_FecharPedido->Enabled(), habilitado);
            EXPECT_TRUE(d.B_Sair->Enabled());
        });
    }
}

// Goes through the sources from the weakest to the strongest, adding rows between the calls:
// company default, latest billed order, the customer's own list, and that list narrowed by the
// payment condition. The arguments stay the same, so each new answer comes from the rows just
// added.
TEST_F(OrderDetail, ProposedPaymentSpecies) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'DEPOSITO')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (3, 'CARTEIRA')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (4, 'PIX')");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = 3");
    Pedido(1);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        // No species of its own, no billed order: the company's default.
        EXPECT_EQ(d.buscaEspecieCobrancaPadrao(1, 1, 7, 1), 3);
        // The latest billed order of the same category and company.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (90, 1, 7, 1, 'F', 2, "
             "TO_DATE('01/02/2026','DD/MM/YYYY'))");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (91, 1, 7, 1, 'F', 4, "
             "TO_DATE('01/01/2026','DD/MM/YYYY'))");
        // Order 90 is from February and order 91 from January, so the creation date decides and
        // gives species 2. Going by the highest key would give 4.
        EXPECT_EQ(d.buscaEspecieCobrancaPadrao(1, 1, 7, 1), 2);
        // The customer's allowed species, the one marked default first; a
        // condition restricted to another species leaves it out.
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
             "ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 7, 1, 0)");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
             "ID_ESPECIE_COBRANCA, PADRAO) VALUES (2, 7, 4, 1)");
        // The customer's list now overrides the billed orders. Species 4 was added second but is
        // marked PADRAO, so it comes before species 1.
        EXPECT_EQ(d.buscaEspecieCobrancaPadrao(1, 1, 7, 1), 4);
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE (SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) "
             "VALUES (1, 1)");
        // The condition now admits species 1 alone. Species 4 drops out despite being the default,
        // and the other one on the customer's list remains.
        EXPECT_EQ(d.buscaEspecieCobrancaPadrao(1, 1, 7, 1), 1);
    });
}

// Opening an order checks its species against the customer's own list (by
// the customer's code, not the entity code the box shows), else against the
// representative's.
TEST_F(OrderDetail, OpeningRefusesASpeciesTheCustomerMayNotUse) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'DEPOSITO')");
    struct Caso {
        int EspecieDoCliente;  // 0: the customer has no list of its own
        bool Recusa;
    };
    // The order uses species 1. A customer list holding just species 2 refuses it, one holding
    // species 1 accepts it, and with no list the representative's, which has species 1, decides.
    for (const Caso& c : {Caso{2, true}, Caso{1, false}, Caso{0, false}}) {
        Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE");
        if (c.EspecieDoCliente)
            Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
                 "ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 7, " + std::to_string(c.EspecieDoCliente) + ", 1)");
        // The order and the list are made on the first pass and reused. Storing order 1 again
        // would repeat its key, and the species rows are read afresh on each opening.
        if (!lista) {
            Pedido(1);
            AbreLista();
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        }
        // Shown looks at the log, so the refusal of the first pass would otherwise still be found
        // in the later ones.
        erp.Ui().ClearLog();
        Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(erp.Ui().Shown("Essa Espécie Cobrança não é autorizada para este Cliente!"), c.Recusa)
                << c.EspecieDoCliente;
            // A refusal must leave the species box open for correction, or the user would be stuck
            // with a species that cannot be used.
            if (c.Recusa) {
                EXPECT_TRUE(d.DBEdit11->Enabled());
                EXPECT_FALSE(d.DBEdit11->ReadOnly);
            }
        });
    }
}

// With decentralised price tables the representative's tables offered are
// those of the company chosen on the list, which the list's parameters
// belong to, even while an order of another company is open.
TEST_F(OrderDetail, PriceTableLookupOffersTheListsCompanysTables) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FRIGORIFICO DOIS')");
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, FILTRO_DIGITACAO_PEDIDO, "
         "VERSAO_XML_NFE, FILTRO_CATEGORIA_PEDIDO) VALUES (2, 'R', 9, 'R', '4.00', 0)");
    // Without a WHERE, this reaches the parameters of both companies, so it has to come after the
    // second row is inserted.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "CANCELADO) VALUES (2, '2', 'TABELA DOIS', 2, 0)");
    // The representative is now linked to the tables of both companies, so the company is what
    // separates the two offers.
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (2, 1)");
    Pedido(1);
    AbreLista();
    // Opens the lookup, gathers the first column of each row and cancels, so the order keeps its
    // table. The handler fills the vector while the click handler is running, which is why the
    // result is complete on return.
    auto oferecidas = [&](TF_DigitacaoPedidoDetalhe& d) {
        std::vector<std::string> tabelas;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) tabelas.push_back(p.Query->Fields(0).AsString());
            erp.Ui().Click(p.B_Cancela);
        });
        // The handler is called directly because the button is disabled on a stored order.
        d.B_TabelaPrecoClick(d.B_TabelaPreco);
        return tabelas;
    };
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(oferecidas(d), std::vector<std::string>{"TABELA GERAL"});
    });
    // The order on screen still belongs to company 1, since no new search is made. Offering
    // "TABELA DOIS" therefore shows that the company chosen in the list counts, not that of the
    // order.
    lista->ComboEmpresa->SetKeyValue(rtl::Variant(2.0));  // chosen, not yet searched
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(oferecidas(d), std::vector<std::string>{"TABELA DOIS"});
    });
}

// The category lookup shows its code, description and the link's default
// ("Principal" too when both lists are offered), ordered by the link's
// default and then the category's own.
TEST_F(OrderDetail, CategoryLookupShowsItsColumnsInTheOrderOfTheDefaults) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CATEGORIA_DEFAULT) "
         "VALUES (2, 'BONIFICACAO', 1, 0)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CATEGORIA_DEFAULT) "
         "VALUES (3, 'TROCA', 1, 1)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "
         "\"DEFAULT\") VALUES (2, 1, 0)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "
         "\"DEFAULT\") VALUES (3, 1, 0)");
    // Category 2 is now in both lists, the representative's with default 0 and the customer's with
    // default 1. It therefore appears twice when both lists are offered.
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, \"DEFAULT\") "
         "VALUES (2, 7, 1)");
    Pedido(1);
    AbreLista();
    // Mode 0 gives the representative's list: 1 has the link's default, then 3 comes before 2 by
    // its own CATEGORIA_DEFAULT. Mode 1 gives the customer's list, just 2. Mode 2 puts the
    // representative's list before the customer's, 1 3 2 and then 2, and mode 3 turns the two
    // round, 2 and then 1 3 2.
    const struct {
        int modo;
        std::string colunas, codigos;
    } casos[] = {
        {0, "Código|Descrição|Padrão|", "1 3 2 "},
        {1, "Código|Descrição|Padrão|", "2 "},
        {2, "Código|Descrição|Padrão|Principal|TIPO|", "1 3 2 2 "},
        {3, "Código|Descrição|Padrão|Principal|TIPO|", "2 1 3 2 "},
    };
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        for (const auto& c : casos) {
            d.vFiltroCategoriaVenda = c.modo;
            std::string colunas, codigos;
            erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                // Joins the names of the visible fields into one text, so a missing, extra or
                // reordered column shows up in a single comparison. Hidden fields are left out.
                for (int i = 0; i < p.Query->FieldCount(); ++i)
                    if (p.Query->Fields(i).Visible) colunas += p.Query->Fields(i).FieldName() + "|";
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos += p.Query->Fields(0).AsString() + " ";
                erp.Ui().Click(p.B_Cancela);
            });
            erp.Ui().Click(d.B_Categoria);
            EXPECT_EQ(colunas, c.colunas) << c.modo;
            EXPECT_EQ(codigos, c.codigos) << c.modo;
        }
    });
}

// The commission tab lists the order's entries; its footer nets credits
// against debits under "Valor Comissão", whatever the column's own values.
TEST_F(OrderDetail, CommissionTabFooterNetsCreditsAgainstDebits) {
    // OPERACAO decides the sign in the footer: 'C' adds an entry and 'D' subtracts it, while the
    // stored VALOR is positive in both cases.
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'VENDA', 'C')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (2, 'ESTORNO', 'D')");
    Pedido(1);
    Pedido(2);
    for (const char* v : {"(1, 1, 1, 1, 1000.50)", "(2, 1, 1, 1, 1500)", "(3, 1, 1, 2, 200.25)"})
        Exec(std::string("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, "
                         "SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, VALOR) VALUES ") + v);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        erp.Ui().SelectPage(d.PageControl1, d.tabComissao);
        EXPECT_EQ(d.Q_ItemComissao->RecordCount(), 3);
        vcl::TcxGridDBTableView* v = d.cxGridComissaoDBTV;
        vcl::TcxGridColumn* valor = v->GetColumnByFieldName("VALOR_COMISSAO");
        ASSERT_NE(valor, nullptr);
        EXPECT_EQ(valor->Caption, "Valor Comissão");
        // 1000.50 + 1500 - 200.25 = 2300.25, written with a point for thousands and a comma for
        // decimals. A plain sum would give 2.700,75.
        EXPECT_EQ(v->FooterText(valor), "2.300,25");
    });
    // An order without entries shows no total.
    Altera(2, [&](TF_DigitacaoPedidoDetalhe& d) {
        erp.Ui().SelectPage(d.PageControl1, d.tabComissao);
        // The footer is empty and not "0,00", so an order without commission can be told from one
        // whose entries cancel out.
        EXPECT_EQ(d.cxGridComissaoDBTV->FooterText(d.cxGridComissaoDBTV->GetColumnByFieldName("VALOR_COMISSAO")), "");
    });
}

// The items grid totals its weights, values and quantities in the footer,
// each in its own format, unit and weight items together.
TEST_F(OrderDetail, ItemsFooterTotalsTheOrdersItems) {
    Pedido(1);  // 10 kg at 25.50
    // Runs before the other two items are inserted, so it changes just the item that Pedido
    // stored, from 10 to 1000.5.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1000.5, QUANTIDADE_ORIGINAL = 1000.5");
    // The values are key, order, product, quantity, original quantity, price, unit and expedition
    // flag: 10 units at 30 and a weight of 250.25 at 4.
    for (const char* item : {"(11, 1, 1, 10, 10, 30, 'U', 0)", "(12, 1, 1, 250.25, 250.25, 4, 'P', 0)"})
        Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                         "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                         "EXPEDIDO) VALUES ") + item);
    AbreLista();
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    bool mostrado = false;
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        vcl::TcxGridDBTableView* v = d.cxGridItensDBTV;
        ASSERT_EQ(d.Q_Item_Pedido->RecordCount(), 3);
        // A column that is not there gives a text of its own, so the comparison fails with a
        // readable message instead of following a null pointer.
        auto rodape = [&](const char* campo) {
            vcl::TcxGridColumn* c = v->GetColumnByFieldName(campo);
            return c ? v->FooterText(c) : std::string("sem coluna");
        };
        // Weight items weigh their quantity, the unit item 10 x 1.2 kg.
        EXPECT_EQ(rodape("PESO_ITEM"), "1.262,750");
        // 1000.5 x 25.50 = 25512.75, 10 x 30 = 300 and 250.25 x 4 = 1001, together 26813.75.
        EXPECT_EQ(rodape("VALOR_TOTAL"), "26.813,75");
        // Pieces: 1000.5 / 1.2 and 250.25 / 1.2 rounded, and the 10 units.
        EXPECT_EQ(rodape("QUANTIDADE_ITEM"), "1.053");
        // A plain sum of the quantities as stored, 1000.5 + 10 + 250.25 = 1260.75, with the units
        // added to the weights as they are.
        EXPECT_EQ(rodape("QUANTIDADE_ORIGINAL"), "1.260,750");
        // One less than the pieces above, which is what the unrounded quotients give: 833.75 +
        // 208.54 + 10 = 1052.29, shown without decimals. Rounding each item first gives 834 + 209
        // + 10 = 1053.
        EXPECT_EQ(rodape("QUANTIDADE_ITEM_FATOR"), "1.052");
        // The validity date stands between the description and the pieces.
        std::vector<std::string> titulos;
        for (int i = 0; i < 4; ++i) titulos.push_back(v->Columns(i)->Caption);
        EXPECT_EQ(titulos, (std::vector<std::string>{"Produto", "Descrição", "Validade", "Nº Itens"}));
        EXPECT_EQ(v->GetColumnByFieldName("DATA_VALIDADE"), v->Columns(2));
    });
    EXPECT_TRUE(mostrado);
}

// Opens no form: it tests the database procedure alone. The report returned 25 of product 1 and
// the linked order bills 10 of it again, so 15 are left; with 30 billed the remainder would be -5
// and is given as 0.
TEST_F(OrderDetail, QuantityStillToRebill) {
    Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPERACAO) VALUES (1, 'D')");
    Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
         "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 25)");
    Pedido(1);  // an item of product 1, quantity 10
    Exec("INSERT INTO KORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO, "
         "ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 1, 1)");
    // The procedure hands its result back through an output parameter, which a query cannot read.
    // The block therefore writes it into OBSERVACAO as text and the next query fetches it, hence
    // the comparison with strings. It can be called repeatedly, since each call overwrites the
    // last result.
    auto resto = [&] {
        erp.Script("DECLARE\n  q NUMBER;\nBEGIN\n  KORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(1, q);\n"
                   "  UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET OBSERVACAO = TO_CHAR(q) WHERE ID_BOLETIM_OCORRENCIA_DEV = 1;\n"
                   "END;\n/\n");
        return Scalar("SELECT OBSERVACAO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV").AsString();
    };
    EXPECT_EQ(resto(), "15");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 30");
    EXPECT_EQ(resto(), "0");
}

// The demo: a demo order opens from the list in the detail, with its
// delivery place and freight, and changed delivery data is saved.
TEST(DemoOrderDetail, AltersADemoOrdersDeliveryData) {
    // This test stands outside the fixture: it has a database of its own, filled with the demo
    // data, and none of SetUp's rows. It must therefore free the list itself, before the database
    // goes out of scope.
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
    TF_DigitacaoPedido* lista = F_DigitacaoPedido;
    lista->Show();
    erp.Ui().Click(lista->B_Localiza);
    erp.Ui().AnswerTo("Fechar o pedido?", vcl::mrNo);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 8501));
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_TRUE(d.check_outro->Checked());
        EXPECT_EQ(d.lb_bairro_local_entrega->Caption(), "Bairro: BRAS");
        EXPECT_TRUE(d.edtValorFrete->Visible());
        EXPECT_TRUE(d.chkCobrarFrete->Enabled());
        EXPECT_TRUE(d.tabComissao->TabVisible());
        erp.Ui().SelectPage(d.PageControl1, d.tabComissao);
        EXPECT_EQ(d.Q_ItemComissao->RecordCount(), 1);
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-9000");
        d.MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(8502);
        // The observation is edited through the list's second dataset, not through MainTable,
        // though both end up in the same order row. One click on B_Grava has to store the two of
        // them.
        lista->Q_Observacoes->FieldByName("OBSERVACAO").SetAsString("ENTREGAR A TARDE");
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
    });
    erp.Ui().Click(lista->B_Altera);
    EXPECT_TRUE(mostrado);
    // One query reads all three changed columns, so a save that stored just part of them fails
    // here.
    EXPECT_EQ(erp.Scalar("SELECT PEDIDO_CLIENTE || '/' || SEQUENCIAL_LOCAL_ENTREGA || '/' || OBSERVACAO FROM "
                         "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8501")
                  .AsString(),
              "PC-9000/8502/ENTREGAR A TARDE");
    lista->Free();
    // Checked after the list is freed, so that anything the scripted user interface recorded as a
    // failure while closing the form counts as well.
    EXPECT_TRUE(erp.Ui().Failures().empty());
}

}  // namespace detalhe_test
