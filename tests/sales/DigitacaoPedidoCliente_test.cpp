// The order detail's customer, terms, representative and credit panel:
// choosing the customer fills the header defaults in their order and opens
// the first item of a complete new order; refusals of the customer, the
// category, the price table, the condition and the species; the
// representative by the user's order view; the customer's order number on
// re-billing orders; the close by origin; the credit panel's colours and
// actions.
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

namespace cliente_test {

class OrderCustomer : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, "
             "FILTRO_DIGITACAO_PEDIDO, FILTRO_CATEGORIA_PEDIDO, VERSAO_XML_NFE, BUSCA_ESPECIE_COBRANCA_VENDA, "
             "ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 'R', 9, 'R', 0, '4.00', 0, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO, FORMA_FATURAMENTO) "
             "VALUES (1058, 1, 'P')");
        Exec("INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO')");
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) "
             "VALUES (10, 'NORTE', 1)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) "
             "VALUES (20, 'SUL', 1)");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'SAO PAULO', 'SP', 3550308)");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'VILA NOVA', 'SP')");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01000-000', 1)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('02000-000', 2)");
        // Customers 7 (entity 501), 8 (502, region 20), 9 (503); agents 601 and 602.
        for (const char* e : {"(1, 501, 'CLIENTE A', 'CLI A')", "(3, 502, 'CLIENTE B', 'CLI B')",
                              "(4, 503, 'CLIENTE C', 'CLI C')", "(2, 601, 'AGENTE ANA', 'ANA')",
                              "(5, 602, 'AGENTE BETO', 'BETO')"})
            Exec(std::string("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES ") + e);
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1, CEP = '01000-000'");
        for (const char* c : {"(7, 'CLIENTE A LTDA', 1, 10)", "(8, 'CLIENTE B LTDA', 3, 20)", "(9, 'CLIENTE C LTDA', 4, 10)"})
            Exec(std::string("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, "
                             "SEQUENCIAL_REGIAO_VENDA) VALUES ") + c);
        Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1, UF = 'SP', CEP = '01000-000', "
             "TIPO_LIMITE_PEDIDO = 'P'");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, VENDA_PADRAO) "
             "VALUES (1, 'ANA REPRESENTACOES', 2, 'V')");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (2, 'BETO', 5)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 10)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 20)");
        Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA')");
        Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (20, 'KORVA')");
        for (const char* l : {"(7, 1)", "(8, 1)", "(9, 1)", "(7, 2)"})
            Exec(std::string("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
                             "VALUES ") + l);
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "NECESSITA_APROVACAO) VALUES (1, 'VENDA', 1, 'N')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "FATURAMENTO_PRODUTO_FALTA) VALUES (2, 'REPOSICAO', 1, 1)");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
             "VALUES (3, 'INATIVA', 0)");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
             "VALUES (4, 'EXPORTACAO', 1)");
        for (const char* l : {"(1, 1, 1)", "(2, 1, 0)", "(3, 1, 0)"})
            Exec(std::string("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
                             "CODIGO_REPRESENTANTE, \"DEFAULT\") VALUES ") + l);
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
             "TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CANCELADO) VALUES (1, '1', 'TABELA GERAL', 1, 'UN', 0, 0)");
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) "
             "VALUES (1, 1)");
        Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '28', '28 DIAS')");
        Exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "PRINCIPAL) VALUES (1, 1, 1)");
        Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('28', 1, 1, 28)");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 'CT')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
             "ID_ESPECIE_COBRANCA, ESPECIE_COBRANCA_PERMITIDA, PADRAO) VALUES (1, 7, 1, 1, 1)");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
             "VALUES (1, 100, 'PICANHA', 1.2)");
        for (const char* m : {"(0, 'EMITENTE')", "(1, 'DESTINATARIO')", "(9, 'SEM FRETE')"})
            Exec(std::string("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES ") +
                 m);
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS, "
             "ALTERA_PEDIDO_APROVADO) VALUES (1, 'KORVA', 1, 1, 1)");
        Exec("INSERT INTO KORVA_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES ('KORVA', 1)");
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    }
    void TearDown() override {
        if (lista) lista->Free();
        ErpTest::TearDown();
    }

    void Pedido(int seq, const std::string& extra = "", const std::string& valores = "") {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, "
             "FECHADO, PEDIDO_CLIENTE" + extra + ") VALUES (" + std::to_string(seq) + ", " + std::to_string(seq) +
             ", 1, 7, 1, 1, 1, 1, 1, 10, TO_DATE('02/03/2026','DD/MM/YYYY'), 'E', 0, 'S/N'" + valores + ")");
    }

    void AbreLista(const std::string& origem = "CA") {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->origem = origem;
        lista->Show();
        erp.Ui().Click(lista->B_Localiza);
    }

    // "&Altera" on the order with `acao` in the shown detail.
    void Altera(int seq, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", seq));
        bool mostrado = false;
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            mostrado = true;
            acao(d);
            d.exibeMensagem = false;
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    }

    // A lookup dialog answered with the row whose first column is `valor`
    // (none: Cancel); its statement is kept.
    void Escolhe(const rtl::Variant& valor, std::string* sql = nullptr, int* linhas = nullptr) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [=, this](TF_PesquisaGlobal5& p) {
            if (sql) *sql = p.Query->SQL().Text();
            if (linhas) *linhas = p.Query->RecordCount();
            if (!valor.IsNullOrEmpty() && p.Query->Locate(p.Query->Fields(0).FieldName(), valor))
                erp.Ui().Click(p.B_OK);
            else
                erp.Ui().Click(p.B_Cancela);
        });
    }

    // The exit refuses with the message.
    void Recusa(const std::function<void()>& saida, const std::string& mensagem) {
        erp.Ui().ClearLog();
        EXPECT_THROW(saida(), rtl::EAbort) << mensagem;
        EXPECT_TRUE(erp.Ui().Shown(mensagem)) << mensagem;
    }
};

TEST_F(OrderCustomer, NewOrderTakesTheCustomersDefaultsAndOpensTheFirstItem) {
    Pedido(500);
    AbreLista();
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        int itens = 0;
        d.B_Adiciona->OnClick = [&](rtl::TObject*) { ++itens; };
        db::TQuery* t = d.MainTable;
        ASSERT_EQ(t->State(), db::dsInsert);
        EXPECT_TRUE(t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull());
        // The customer typed: its only representative, then the defaults in order.
        erp.Ui().Type(d.DBEdit4, "501");
        erp.Ui().Focus(d.DBEdit3);
        EXPECT_EQ(t->FieldByName("CODIGO_CLIENTE").AsInteger(), 7);
        EXPECT_EQ(t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), 601);
        EXPECT_EQ(t->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 1);
        EXPECT_EQ(t->FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString(), "ANA");
        EXPECT_EQ(t->FieldByName("Forma_Pedido").AsString(), "V");
        EXPECT_EQ(t->FieldByName("REGIAO_VENDA").AsString(), "NORTE");
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 1);  // the representative's default
        EXPECT_EQ(t->FieldByName("DESCRICAO_CATEGORIA").AsString(), "VENDA");
        EXPECT_EQ(t->FieldByName("NUMERO_TABELA").AsString(), "1");  // the representative's only table, locked
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_EQ(t->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(), "28");  // the only condition, locked
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), 1);
        EXPECT_FALSE(d.DBEdit6->Enabled());
        EXPECT_EQ(t->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 1);  // the customer's only species link
        EXPECT_EQ(t->FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(), "BOLETO");
        EXPECT_EQ(t->FieldByName("DESCR_VALOR_MIN_PARCELA").AsString(), "Não há");
        EXPECT_FALSE(d.B_EspeciePagamento->Enabled());
        EXPECT_EQ(d.Label20->Caption(), "Limite p/ Pedido");
        EXPECT_FALSE(d.Tab_Exp->TabVisible());
        EXPECT_FALSE(d.pnlSituacaoPagamento->Visible());
        for (bool f : {d.Agente_OK, d.Cliente_OK, d.Secao_OK, d.Categoria_OK, d.TabelaPreco_OK, d.CondicaoPagamento_OK,
                       d.EspeciePagamento_OK, d.NotaDevolucao_Ok, d.DataEntrega_OK, d.QuantidadePrevista_OK})
            EXPECT_TRUE(f);
        // The first item opened without a further click; the species' exit
        // moved on to the delivery date.
        EXPECT_GE(itens, 1);
        EXPECT_TRUE(d.CheckBox1->Focused());
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(lista->B_Novo);
    EXPECT_TRUE(mostrado);
}

// A new order of a customer abroad: the chosen customer's state shows the
// export tab once the category is given, though the category exports
// nothing, so that the port typed there is checked when the order is saved.
TEST_F(OrderCustomer, NewOrderOfACustomerAbroadShowsTheExportTabAndChecksThePort) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 7");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 0");  // no category proposed
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Exec("INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'SANTOS', 'SP')");
    Pedido(500);  // away from the keys the sequence gives new orders
    AbreLista();
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    double pedido = 0;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.B_Adiciona->OnClick = [](rtl::TObject*) {};  // the item form is not part of this
        db::TQuery* t = d.MainTable;
        ASSERT_EQ(t->State(), db::dsInsert);
        erp.Ui().Type(d.DBEdit4, "501");
        erp.Ui().Focus(d.DBEdit3);
        EXPECT_EQ(d.vUf_Cliente, "EX");
        // The customer's exit leaves the tab to the category's.
        ASSERT_TRUE(t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull());
        EXPECT_FALSE(d.Tab_Exp->TabVisible());
        erp.Ui().Type(d.DBEdit3, "1");
        erp.Ui().Focus(d.DBEdit1);
        ASSERT_EQ(t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 1);
        EXPECT_TRUE(d.Tab_Exp->TabVisible());
        // The header stored with an item, then a port that does not exist.
        d.Grava();
        pedido = t->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (9001, " +
             std::to_string(static_cast<long long>(pedido)) + ", 1, 10, 25.5, 'P', 0)");
        d.ReabreItens();
        t->Edit();
        t->FieldByName("SEQUENCIAL_PORTO").SetAsFloat(99);
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido"));
        EXPECT_TRUE(d.Visible());
        t->FieldByName("SEQUENCIAL_PORTO").SetAsFloat(3);
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
    });
    erp.Ui().Click(lista->B_Novo);
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PORTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(static_cast<long long>(pedido)))
                  .AsInteger(),
              3);
}

// A new order's price table, chosen while the order is entered, must be the
// agent's or the customer's: the save refuses another one.
TEST_F(OrderCustomer, NewOrderRefusesAPriceTableOfNeitherTheAgentNorTheCustomer) {
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "TIPO_PRECO, CANCELADO) VALUES (4, '4', 'TABELA DE OUTRO', 1, 'UN', 0)");
    // The agent has two tables: none is imposed, the clerk picks one.
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "TIPO_PRECO, CANCELADO) VALUES (5, '5', 'SEGUNDA DO AGENTE', 1, 'UN', 0)");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (5, 1)");
    Pedido(500);  // away from the keys the sequence gives new orders
    AbreLista();
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        d.B_Adiciona->OnClick = [](rtl::TObject*) {};  // the item form is not part of this
        db::TQuery* t = d.MainTable;
        ASSERT_EQ(t->State(), db::dsInsert);
        erp.Ui().Type(d.DBEdit4, "501");
        erp.Ui().Focus(d.DBEdit3);
        erp.Ui().Type(d.DBEdit3, "1");
        erp.Ui().Focus(d.DBEdit1);
        ASSERT_TRUE(d.B_TabelaPreco->Enabled());  // still chosen here: no items, no table of the customer's
        t->FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(4);
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("Essa Tabela de Preço não pertence a este Representante!"));
        EXPECT_TRUE(d.Visible());
        if (d.Visible()) d.Close();
    });
    erp.Ui().Click(lista->B_Novo);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_TABELA_PRECO = 4").AsInteger(), 0);
}

TEST_F(OrderCustomer, CustomerRefusedByRepresentativeRegionAndAddress) {
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        auto cliente = [&](double entidade) { t->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(entidade); };
        auto sai = [&] { d.DBEdit4Exit(d.DBEdit4); };

        // A deleted link does not count (orders by team).
        d.vFiltro_digitacao_pedido = "E";
        Exec("UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, USUARIO_EXCLUSAO = 'KORVA' "
             "WHERE CODIGO_CLIENTE = 8");
        cliente(502);
        Recusa(sai, "Este Cliente não é deste Representante!");

        // By region, another customer is checked against all the
        // representative's regions and brings its own region.
        Exec("UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL");
        d.vFiltro_digitacao_pedido = "R";
        cliente(502);
        sai();
        EXPECT_EQ(t->FieldByName("CODIGO_CLIENTE").AsInteger(), 8);
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_REGIAO_VENDA").AsInteger(), 20);
        EXPECT_EQ(t->FieldByName("REGIAO_VENDA").AsString(), "SUL");
        EXPECT_EQ(Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO"),
                  (testsupport::RowSet{{rtl::Variant(int64_t(10))}, {rtl::Variant(int64_t(20))}}));

        // A representative without regions: key list 2 holds 0, nobody passes,
        // and the box is cleared.
        t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(602);
        t->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(2);
        t->FieldByName("SEQUENCIAL_REGIAO_VENDA").Clear();
        cliente(501);
        Recusa(sai, "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!");
        EXPECT_TRUE(t->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull());
        EXPECT_EQ(Scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 0);
        t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(601);
        t->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(1);

        // A customer without a region: the information, the region stays empty.
        d.vFiltro_digitacao_pedido = "E";
        Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 9");
        cliente(503);
        Recusa(sai, " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente");
        EXPECT_TRUE(t->FieldByName("SEQUENCIAL_REGIAO_VENDA").IsNull());
        Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 10 WHERE CODIGO_CLIENTE = 9");

        // The address the invoice needs, of the entity and of the customer.
        struct Caso {
            const char* ajuste;
            const char* mensagem;
        };
        const Caso casos[] = {
            {"UPDATE KORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 4",
             "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
            {"UPDATE KORVA_VEN.ENTIDADE SET CEP = '03000-000' WHERE ID_ENTIDADE = 4",
             "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 03000-000"},
            {"UPDATE KORVA_VEN.ENTIDADE SET CEP = '02000-000' WHERE ID_ENTIDADE = 4",
             "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 2 - VILA NOVA"},
            {"UPDATE KORVA_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 9",
             "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"},
            {"UPDATE KORVA_FIN.CLIENTE SET CEP = '04000-000' WHERE CODIGO_CLIENTE = 9",
             "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: 04000-000"},
        };
        for (const Caso& c : casos) {
            Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '01000-000'");
            Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = '01000-000'");
            Exec(c.ajuste);
            cliente(503);
            Recusa(sai, c.mensagem);
        }
        Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = '01000-000'");

        // An inactive customer is refused last.
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 4");
        cliente(503);
        Recusa(sai, "Atenção! Esse Cliente encontra-se inativado no Sistema.");
        EXPECT_EQ(t->FieldByName("CODIGO_CLIENTE").AsInteger(), 9);  // written before the refusal
    });
}

// Choosing the customer: its only representative in the region becomes the
// order's, over an empty box or a code typed there; with more than one the
// box stays as it was. The region's users do not count as representatives.
TEST_F(OrderCustomer, TheCustomersOnlyRepresentativeInTheRegionIsTaken) {
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        d.vFiltro_digitacao_pedido = "X";  // no representative is refused by team or region
        struct Caso {
            const char* nome;
            const char* ajuste;  // kept for the cases below it
            double digitado;     // the representative's entity in the box, 0 for none
            double esperado;
        };
        const Caso casos[] = {
            {"typed code", "", 602, 601},
            {"empty box", "", 0, 601},
            {"region of two users, typed code",
             "INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'OUTRO')", 602, 601},
            {"region of two users, empty box", "", 0, 601},
            {"two representatives, typed code",
             "INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (2, 10)",
             602, 602},
            {"two representatives, empty box", "", 0, 0},
            {"one representative again",
             "DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 2", 0, 601},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            if (*c.ajuste) Exec(c.ajuste);
            if (c.digitado == 0) {
                t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
                t->FieldByName("CODIGO_REPRESENTANTE").Clear();
            } else {
                t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(c.digitado);
                t->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(c.digitado - 600);
            }
            Escolhe(rtl::Variant(501.0));
            d.B_ClienteClick(d.B_Cliente);
            EXPECT_EQ(t->FieldByName("CODIGO_CLIENTE").AsInteger(), 7);
            EXPECT_EQ(t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), c.esperado);
            if (c.esperado != 0) {
                EXPECT_EQ(t->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), c.esperado - 600);
            }
        }
    });
}

TEST_F(OrderCustomer, DefaultCategoryTablesAndSpecies) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, \"DEFAULT\") "
         "VALUES (2, 7, 0)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, \"DEFAULT\") "
         "VALUES (4, 7, 0)");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "TIPO_PRECO, TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA, CANCELADO) "
         "VALUES (2, '2', 'TABELA CLIENTE', 1, 'UN', 'P', 1, 0)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (7, 1, 0)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (7, 2, 1)");
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
         "DESCRICAO) VALUES (2, 'AV', 'A VISTA')");
    // Cards only with 28 days: the customer's single species is not permitted.
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE (SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 2)");
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        // Both lists, the representative's first: four categories, the
        // inactive one linked to the representative counted too, its default
        // on top.
        d.vFiltroCategoriaVenda = 2;
        db::TQuery c(nullptr);
        c.SetDatabaseName("Data_Base");
        c.SQL().SetText(d.SqlCategoriasPedido(false, 0));
        c.Open();
        EXPECT_EQ(c.FieldByName("CATEGORIA_PEDIDO").AsInteger(), 4);
        EXPECT_EQ(c.FieldByName("Código").AsInteger(), 1);
        EXPECT_EQ(c.FieldByName("TIPO").AsString(), "R");
        d.vFiltroCategoriaVenda = 3;  // the customer's first
        c.Close();
        c.SQL().SetText(d.SqlCategoriasPedido(false, 0));
        c.Open();
        EXPECT_EQ(c.FieldByName("TIPO").AsString(), "C");

        // The customer's exit on an order without category: the default
        // category; of two customer tables the default one, left unlocked.
        d.vFiltroCategoriaVenda = 2;
        t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
        t->FieldByName("NUMERO_TABELA").Clear();
        t->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(501);
        erp.Ui().ClearLog();
        d.DBEdit4Exit(d.DBEdit4);
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 1);
        EXPECT_EQ(t->FieldByName("NUMERO_TABELA").AsString(), "2");
        EXPECT_TRUE(d.DBEdit5->Enabled());
        EXPECT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        EXPECT_TRUE(d.cxGridItensDBTVPRECO_MINIMO->Visible);
        // The single species link is set and locked though the condition
        // does not permit it; its exit says so.
        EXPECT_TRUE(erp.Ui().Shown("Essa Espécie Cobrança não localizada ou não permitida"));
        EXPECT_EQ(t->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 1);
        EXPECT_TRUE(d.DBEdit11->ReadOnly);
        EXPECT_FALSE(d.B_EspeciePagamento->Enabled());

        // With one table left it is taken and locked; a "UN" table admits the
        // situation's conditions: of two, the main one stays unlocked.
        Exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "PRINCIPAL) VALUES (1, 2, 0)");
        Exec("DELETE FROM KORVA_FIN.CLIENTE_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 2");
        t->FieldByName("CODIGO_CONDICAO_PAGAMENTO").Clear();
        d.DBEdit4Exit(d.DBEdit4);
        EXPECT_EQ(t->FieldByName("NUMERO_TABELA").AsString(), "1");
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_EQ(t->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(), "28");
        EXPECT_TRUE(d.DBEdit6->Enabled());
    });
}

// Species proposed by the company: a customer with a species of its own
// (here from its last billed order) brings its description, type and
// minimum instalment; the next customer, for whom nothing is found, leaves
// none of them behind.
TEST_F(OrderCustomer, ACustomerWithoutSpeciesClearsThePreviousCustomersSpecies) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = NULL");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET VALIDA_MINIMO_PARCELAS = 1, VALOR_MINIMO_PARCELA = 150 "
         "WHERE ID_ESPECIE_COBRANCA = 2");
    Pedido(1);
    Pedido(2);
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 8, SITUACAO = 'F', ID_ESPECIE_COBRANCA = 2, "
         "DATA_CRIACAO = TO_DATE('01/03/2026','DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 2");
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        struct Caso {
            double entidade;
            int cliente, especie;
            const char *descricao, *tipo, *minimo;
            bool cartao;
        } casos[] = {
            {502, 8, 2, "CARTAO", "CT", "150,00", true},
            {503, 9, 0, "", "", "Não há", false},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.cliente);
            t->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(c.entidade);
            d.DBEdit4Exit(d.DBEdit4);
            ASSERT_EQ(t->FieldByName("CODIGO_CLIENTE").AsInteger(), c.cliente);
            EXPECT_EQ(t->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), c.especie);
            EXPECT_EQ(t->FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(), c.descricao);
            EXPECT_EQ(t->FieldByName("TIPO_ESPECIE_COBRANCA").AsString(), c.tipo);
            EXPECT_EQ(t->FieldByName("DESCR_VALOR_MIN_PARCELA").AsString(), c.minimo);
            EXPECT_EQ(d.pnlSituacaoPagamento->Visible(), c.cartao);
        }
    });
}

TEST_F(OrderCustomer, TermExitsRefuseAndFill) {
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "TIPO_PRECO, CANCELADO, CODIGO_INDICE) VALUES (3, '3', 'TABELA BLOQUEADA', 1, 'UN', 0, 5)");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, "
         "TIPO_PRECO, CANCELADO) VALUES (4, '4', 'TABELA DE OUTRO', 1, 'UN', 0)");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (3, 1)");
    Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_INDICE = 5 WHERE SEQUENCIAL_TABELA_PRECO = 1");
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (5, 'DOLAR')");
    // Table 3 blocked on the day table 1 was last released.
    Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
         "SITUACAO) VALUES (1, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 'L')");
    Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
         "SITUACAO) VALUES (2, 3, TO_DATE('01/03/2026','DD/MM/YYYY'), 'B')");
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
         "DESCRICAO) VALUES (3, '35', '35 DIAS')");
    Exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
         "PRINCIPAL) VALUES (1, 3, 0)");
    Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
         "NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('35', 3, 1, 35)");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 2)");
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        auto valor = [&](const char* campo, const rtl::Variant& v) { t->FieldByName(campo).SetValue(v); };

        // Category: inactive or not the representative's is refused; one
        // billed for missing goods asks for the return note.
        for (double c : {3.0, 4.0}) {
            valor("SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(c));
            Recusa([&] { d.DBEdit3Exit(d.DBEdit3); }, "Categoria não localizada! Verifique se a Categoria pertence");
        }
        valor("SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(2.0));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_EQ(t->FieldByName("DESCRICAO_CATEGORIA").AsString(), "REPOSICAO");
        EXPECT_TRUE(d.pnlNotaDevolucao->Visible());
        EXPECT_FALSE(d.NotaDevolucao_Ok);
        valor("SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(1.0));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_FALSE(d.pnlNotaDevolucao->Visible());
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        // The lookup offers the representative's active categories; F3 opens it.
        std::string sql;
        int linhas = 0;
        Escolhe(rtl::Variant(2.0), &sql, &linhas);
        erp.Ui().Focus(d.DBEdit3);
        erp.Ui().Press(vcl::VK_F3);
        EXPECT_EQ(linhas, 2);
        EXPECT_NE(sql.find("CATEGORIA_PEDIDO_EMPRESA"), std::string::npos);
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 2);

        // Price table: blocked, not the representative's; another table's
        // block on the same day does not block this one.
        valor("NUMERO_TABELA", rtl::Variant("3"));
        Recusa([&] { d.DBEdit5Exit(d.DBEdit5); }, "Não é possível realizar esta operação com uma Tabela Bloqueada!");
        valor("NUMERO_TABELA", rtl::Variant("4"));
        Recusa([&] { d.DBEdit5Exit(d.DBEdit5); }, "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
        valor("NUMERO_TABELA", rtl::Variant("1"));
        d.DBEdit5Exit(d.DBEdit5);
        EXPECT_EQ(t->FieldByName("DESCRICAO_TABELA_PRECO").AsString(), "TABELA GERAL");
        EXPECT_EQ(t->FieldByName("TIPO_PRECO").AsString(), "UN");
        EXPECT_TRUE(d.TabelaPreco_OK);
        // In companies of country 5860 the table's currency.
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
        valor("NUMERO_TABELA", rtl::Variant("2"));
        valor("NUMERO_TABELA", rtl::Variant("1"));
        d.DBEdit5Exit(d.DBEdit5);
        EXPECT_EQ(t->FieldByName("DESCRICAO_TABELA_PRECO").AsString(), "TABELA GERAL - DOLAR");
        EXPECT_EQ(U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido, 5);
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058");

        // Payment condition: an unknown "0" is ignored, any other unknown
        // code refused; a table of type "CA" must list it.
        erp.Ui().ClearLog();
        valor("CODIGO_CONDICAO_PAGAMENTO", rtl::Variant("0"));
        d.DBEdit6Exit(d.DBEdit6);
        EXPECT_EQ(erp.Ui().Log().size(), 0u);
        valor("CODIGO_CONDICAO_PAGAMENTO", rtl::Variant("99"));
        Recusa([&] { d.DBEdit6Exit(d.DBEdit6); }, "Esta Condição de Pagamento não é autorizada para este Cliente!");
        Exec("UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 1");
        Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
             "VALUES (1, 1)");
        valor("CODIGO_CONDICAO_PAGAMENTO", rtl::Variant("35"));
        Recusa([&] { d.DBEdit6Exit(d.DBEdit6); },
               "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        EXPECT_EQ(t->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), "35 DIAS");  // kept
        valor("CODIGO_CONDICAO_PAGAMENTO", rtl::Variant("28"));
        d.DBEdit6Exit(d.DBEdit6);
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        EXPECT_EQ(t->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), 1);

        // Species by the representative's list: another is refused; a card
        // species waits for its link.
        d.especie_pagamento_cliente = 0;
        Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 2");
        valor("ID_ESPECIE_COBRANCA", rtl::Variant(2.0));
        Recusa([&] { d.DBEdit11Exit(d.DBEdit11); }, "Essa Espécie Cobrança não é deste Representante!");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 2)");
        t->FieldByName("DESCRICAO_CARTAO_SITUACAO").Clear();
        d.DBEdit11Exit(d.DBEdit11);
        EXPECT_EQ(t->FieldByName("TIPO_ESPECIE_COBRANCA").AsString(), "CT");
        EXPECT_TRUE(d.pnlSituacaoPagamento->Visible());
        EXPECT_EQ(t->FieldByName("DESCRICAO_CARTAO_SITUACAO").AsString(), "Aguardando geração do link.");
        // No species of the customer permitted with the condition: the lookup warns.
        d.especie_pagamento_cliente = 1;
        Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE");
        Recusa([&] { d.B_EspeciePagamentoClick(d.B_EspeciePagamento); },
               "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!");
        // Species proposed by the company: the category's exit fills and
        // locks it, and its lookup only focuses the edit.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = 2");
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        d.B_EspeciePagamento->SetEnabled(true);
        valor("SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(2.0));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_EQ(t->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 2);
        EXPECT_EQ(t->FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(), "CARTAO");
        EXPECT_TRUE(d.DBEdit11->ReadOnly);
        EXPECT_FALSE(d.B_EspeciePagamento->Enabled());
        d.B_EspeciePagamentoClick(d.B_EspeciePagamento);  // no lookup, no message
    });
}

TEST_F(OrderCustomer, HeaderExitsRefreshTheCreditPanel) {
    // Customer 8 is a branch of customer 7's chain.
    Exec("UPDATE KORVA_FIN.CLIENTE SET CGC = '07.000.000/0001-00' WHERE CODIGO_CLIENTE = 7");
    Exec("UPDATE KORVA_FIN.CLIENTE SET CGC_MATRIZ = '07.000.000/0001-00' WHERE CODIGO_CLIENTE = 8");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 2)");
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        ASSERT_TRUE(d.Q_Credito_Cliente->Active());
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("CODIGO_CLIENTE").AsInteger(), 7);
        EXPECT_TRUE(d.dbLimiteCreditoC->Visible());
        // Another customer: its figures, in the chain's column.
        t->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(502);
        d.DBEdit4Exit(d.DBEdit4);
        ASSERT_TRUE(d.Q_Credito_Cliente->Active());
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("CODIGO_CLIENTE").AsInteger(), 8);
        EXPECT_TRUE(d.dbLimiteCreditoR->Visible());
        EXPECT_FALSE(d.dbLimiteCreditoC->Visible());
        // The category's and the condition's exits read the figures again.
        for (auto [edit, campo, valor] : {std::tuple{d.DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(2.0)},
                                          std::tuple{d.DBEdit6, "CODIGO_CONDICAO_PAGAMENTO", rtl::Variant("28")}}) {
            d.Q_Credito_Cliente->Close();
            t->FieldByName(campo).Clear();
            t->FieldByName(campo).SetValue(valor);
            edit->OnExit(edit);
            EXPECT_TRUE(d.Q_Credito_Cliente->Active()) << campo;
        }
        // A card species: the panel grows by the card state.
        d.especie_pagamento_cliente = 0;
        const int altura = d.gbSituacaoCliente->Height;
        t->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(2);
        d.DBEdit11Exit(d.DBEdit11);
        ASSERT_TRUE(d.pnlSituacaoPagamento->Visible());
        EXPECT_EQ(d.gbSituacaoCliente->Height, altura + d.pnlSituacaoPagamento->Height);
    });
}

TEST_F(OrderCustomer, ClosingTheDetailClosesAnOrderAlreadyOnALoadingList) {
    Pedido(1, ", SEQUENCIAL_ROMANEIO", ", 77");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (1, 1, 1, 10, 10, 30, 'P', 0)");
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        vcl::TCloseAction acao = vcl::caHide;
        d.exibeMensagem = false;
        d.FormClose(&d, acao);
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
    });
    EXPECT_EQ(Scalar("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(), 1);
}

TEST_F(OrderCustomer, RepresentativeByTheUsersOrderView) {
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '5', 'LESTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 1)");
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        db::TQuery* t = d.MainTable;
        auto agente = [&](double e) { t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(e); };
        auto sai = [&] { d.DBEdit1Exit(d.DBEdit1); };

        // By team: only the user's teams; the only team is proposed.
        d.vFiltro_digitacao_pedido = "E";
        agente(602);
        Recusa(sai, "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");
        agente(601);
        t->FieldByName("CODIGO_EQUIPE_VENDA").Clear();
        sai();
        EXPECT_EQ(t->FieldByName("CODIGO_EQUIPE_VENDA").AsString(), "5");
        EXPECT_EQ(t->FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(), "LESTE");
        EXPECT_TRUE(d.Agente_OK);
        // While the form is left nothing is checked, but the name is filled.
        d.sair = true;
        agente(602);
        sai();
        EXPECT_EQ(t->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 2);
        EXPECT_EQ(t->FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString(), "BETO");
        d.sair = false;
        // Any other view accepts any representative.
        d.vFiltro_digitacao_pedido = "X";
        agente(601);
        sai();
        agente(602);
        sai();
        EXPECT_EQ(t->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 2);

        // By region: the three refusals by region and rights.
        d.vFiltro_digitacao_pedido = "R";
        t->FieldByName("SEQUENCIAL_REGIAO_VENDA").Clear();
        agente(601);
        sai();
        agente(602);
        Recusa(sai, "Este representante não está relacionado com pelo menos uma região de venda ou \r");
        t->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(10);
        Recusa(sai, "Este representante não está relacionado com a região de venda ou \r");
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0");
        lista->Q_VerificaPermissao->Close();
        Recusa(sai, "Este representante não está relacionado com pelo a região de venda ou \r");
        // An inactive agent.
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2");
        agente(601);
        Recusa(sai, "Atenção! Esse Agente encontra-se inativado no Sistema.");
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1");

        // The lookup by region for an order with customer lists the customer's
        // representatives of the user's regions; the choice runs the customer's exit.
        std::string sql;
        int linhas = 0;
        Escolhe(rtl::Variant(601.0), &sql, &linhas);
        d.Cliente_OK = false;
        d.b_representanteClick(d.b_representante);
        EXPECT_EQ(linhas, 1);
        EXPECT_NE(sql.find("RU.USUARIO = USER"), std::string::npos);
        EXPECT_EQ(t->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), 601);
        EXPECT_TRUE(d.Cliente_OK);
    });
}

TEST_F(OrderCustomer, RebillingOrderNumberAndClosingByOrigin) {
    Pedido(1);
    Pedido(2, ", SEQUENCIAL_PEDIDO_ORIGEM", ", 1");
    Pedido(3, ", SEQUENCIAL_PEDIDO_ORIGEM", ", 1");
    // Order 3's note is an authorised NF-e.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, TIPO_DOCUMENTO) VALUES (30, 'A', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL) VALUES (30, 3, 30)");
    AbreLista();
    Altera(3, [&](TF_DigitacaoPedidoDetalhe& d) {
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("777");
        d.DBEdit12Exit(d.DBEdit12);
        EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3").AsString(), "S/N");
    });
    Altera(2, [&](TF_DigitacaoPedidoDetalhe& d) {
        // No authorised note: the number goes to the order at once, as typed.
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("00123A");
        d.DBEdit12Exit(d.DBEdit12);
        EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2").AsString(),
                  "00123A");
        // Esc in the customer box: the representative box is locked, the panel takes it.
        vcl::Word esc = vcl::VK_ESCAPE;
        d.DBEdit4KeyDown(d.DBEdit4, esc, {});
        // The close from the loading screens unlocks customer and representative.
        vcl::TCloseAction acao = vcl::caHide;
        d.exibeMensagem = false;
        d.FormClose(&d, acao);
        EXPECT_TRUE(d.sair);
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_TRUE(d.B_Cliente->Enabled());
        EXPECT_TRUE(d.b_representante->Enabled());
    });
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        // An order without origin keeps the number for the save.
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-9");
        d.DBEdit12Exit(d.DBEdit12);
        EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "S/N");
        // Another origin cancels the form.
        lista->origem = "CO";
        vcl::TCloseAction acao = vcl::caHide;
        d.exibeMensagem = false;
        d.FormClose(&d, acao);
        EXPECT_EQ(d.ModalResult(), vcl::mrCancel);
        lista->origem = "CA";
    });
}

TEST_F(OrderCustomer, CreditPanelColoursAndActions) {
    std::string jpeg = "FFD8FFDB004300";
    for (int i = 0; i < 64; ++i) jpeg += "01";
    jpeg += "FFC0000B080002000301011100FFDA0008010100003F000000FFD9";
    Exec("INSERT INTO KORVA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, SUPPLIER_LOGOTIPO) "
         "VALUES (2, 'EXTERNA', HEXTORAW('" + jpeg + "'))");
    Exec("UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 8");
    // Limits from the replicated history; customer 8's shows 250.75 available.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    Exec("INSERT INTO KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
         "CODIGO_EMPRESA, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
         "VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DISPONIVEL, VALOR_DEBITO_TOTAL, OBSERVACAO_ATUALIZACAO, "
         "SITUACAO_ATUALIZACAO) VALUES (900, 8, 1, SYSDATE, 300, 49.25, 0, 250.75, 49.25, 'ATUALIZADO', 1)");
    Pedido(1);
    AbreLista();
    Altera(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        // The panel as the customer's credit statement opens for it.
        auto cliente = [&](int entidade) {
            d.MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(entidade);
            d.atualizaCreditoCliente();
            ASSERT_TRUE(d.Q_Credito_Cliente->Active());
        };
        // Customer 7 has no limit, and its history is out of date.
        Exec("UPDATE KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL SET SITUACAO_ATUALIZACAO = 0 WHERE CODIGO_CLIENTE = 7");
        cliente(501);
        auto* limite = dynamic_cast<db::TNumericField*>(d.Q_Credito_Cliente->FindField("VALOR_LIMITE_PEDIDO"));
        ASSERT_NE(limite, nullptr);
        EXPECT_EQ(limite->DisplayFormat, "#,###,###,##0.00");
        EXPECT_EQ(d.dbSaldoC->Font.Color, vcl::clRed);
        EXPECT_EQ(d.dbSaldoR->Font.Color, vcl::clRed);
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito->Font.Color, vcl::clRed);
        EXPECT_FALSE(d.pnlLogoAnaliseCredito->Visible());
        EXPECT_TRUE(d.btnAtualizaLimiteCredito->Visible());
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_TRUE(d.B_SolicitaCredito->Enabled());
        // A customer of the outside analysis shows its logo alone.
        cliente(502);
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL").AsFloat(), 250.75);
        EXPECT_EQ(d.dbSaldoC->Font.Color, vcl::clNavy);
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito->Font.Color, vcl::clBlack);
        EXPECT_TRUE(d.pnlLogoAnaliseCredito->Visible());
        EXPECT_FALSE(d.dbObsAtualizacaoLimiteCredito->Visible());
        EXPECT_FALSE(d.btnAtualizaLimiteCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Visible());
        EXPECT_EQ(d.imgFoto->Picture().Width, 3);
        EXPECT_EQ(d.imgFoto->Picture().Height, 2);
        // Back to an ordinary customer: the logo goes, the actions return;
        // a user who may not ask for credit sees the button disabled, and
        // without a permission row not at all.
        Exec("UPDATE KORVA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0");
        cliente(501);
        EXPECT_FALSE(d.pnlLogoAnaliseCredito->Visible());
        EXPECT_FALSE(d.Q_LogoAnaliseCredito->Active());
        EXPECT_TRUE(d.imgFoto->Picture().Empty());
        EXPECT_TRUE(d.btnAtualizaLimiteCredito->Visible());
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Enabled());
        Exec("DELETE FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO");
        cliente(501);
        EXPECT_FALSE(d.B_SolicitaCredito->Visible());
    });
}

}  // namespace cliente_test
