// Sales price releases: the user's release bands and the checks a release
// passes when it is saved, the table-price formula, the dialog's lookups,
// suggestions and switches, and the release of an order item's price from
// the order detail (refused while the negotiated mix is short, the stored
// release of the item changed, the items read again afterwards).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_LiberacaoPreco.h"
#include "sales/U_LiberacaoPrecoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

namespace liberacao_test {

// Company 1; customer 7 (entity 501) and customer 8 (entity 502) of agent 1
// (entity 601); table 1 "CA" with conditions 1 (the situation's principal)
// and 2, table 3 "UN", table 4 "CA" priced by the quantity sold; product 100
// at 10.00 (cost 6.00) in tables 1 and 3 and in bands in table 4.
const char* const kCadastro = R"(
    INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM');
    INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FRIGORIFICO DOIS');
    INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, FILTRO_DIGITACAO_PEDIDO,
        CORTE_AUTOMATICO_PEDIDO, VERSAO_XML_NFE, FILTRO_CATEGORIA_PEDIDO, ITEM_PEDIDO_ABAIXO_TABELA,
        TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 'R', 9, 'R', 0, '4.00', 0, 0, 0);
    INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (2, 1);
    INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO, FORMA_FATURAMENTO,
        UTILIZA_TABELA_PRECO, CALCULO_FATURAMENTO) VALUES (1058, 1, 'P', 1, 'METODO_A');
    INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO');
    INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (10, 'NORTE', 1);
    INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CEP) VALUES (1, 501, 'CLIENTE A', 'ACOUGUE A', 1, '01000-000');
    INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CEP) VALUES (2, 601, 'AGENTE ANA', 'ANA', 1, '01000-000');
    INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CEP) VALUES (3, 502, 'CLIENTE B', 'MERCADO B', 1, '01000-000');
    INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (4, 503, 'SEM CADASTRO', 'SEM', 1);
    INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE, UF,
        CIDADE, CEP, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_REGIAO_VENDA, CGC)
        VALUES (7, 'CLIENTE A LTDA', 1, 1, 'SP', 'SAO PAULO', '01000-000', 0, 10, '11');
    INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE, UF, CGC)
        VALUES (8, 'CLIENTE B LTDA', 3, 1, 'SP', '22');
    INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (1, 'ANA', 2);
    INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 1);
    INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (8, 1);
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,
        VARIACAO_UNIDADE_VENDIDA, TIPO_PRECO, CANCELADO) VALUES (1, '1', 'TABELA GERAL', 1, 0, 'CA', 0);
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,
        VARIACAO_UNIDADE_VENDIDA, TIPO_PRECO, CANCELADO) VALUES (3, '3', 'TABELA UNICA', 1, 0, 'UN', 0);
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,
        VARIACAO_UNIDADE_VENDIDA, TIPO_PRECO, CANCELADO) VALUES (4, '4', 'TABELA POR QUANTIDADE', 1, 1, 'CA', 0);
    INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, CANCELADO) VALUES (1, 1, 0);
    INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, CANCELADO) VALUES (3, 1, 0);
    INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28', '28 DIAS');
    INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, '56', '56 DIAS');
    INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, '90', '90 DIAS');
    INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (1, 1, 1);
    INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (1, 2, 0);
    INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1);
    INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 2);
    INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4, 1);
    INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA) VALUES (1, 100, 'PICANHA', 1.2, 3);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, VENDA_LIBERADA) VALUES (1, 1, 10, 6, 0);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 1, 10);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, FAIXA1, FAIXA2,
        VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2) VALUES (4, 1, 10, 10, 50, -0.5, -1);
    INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS,
        ALTERA_PEDIDO_APROVADO, PERMITE_LIBERAR_PRECO_VENDA) VALUES (1, 'KORVA', 1, 1, 1, 1);
)";

// Base fixture of the release tests. Each test starts from the kCadastro rows and works through
// the global release holder F_LiberacaoPreco, which Segurador creates on demand. The helpers set
// up the two things a discount is judged by, the user's bands and the out-of-band permission, and
// post a release without showing a dialog.
class Liberacao : public testsupport::ErpTest {
protected:
    // The seed goes in before any form exists, so the forms find company, tables and user rows
    // when they open. The standing No covers tests that leave a dialog with an unsaved row, where
    // a question would otherwise wait for an answer.
    void SetUp() override {
        erp.Script(kCadastro);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    }
    // The holder is a global and may outlive the test body, so it is freed before the base class
    // tears down. The null test is needed because some tests never create it and the order tests
    // free it together with the order list.
    void TearDown() override {
        if (F_LiberacaoPreco) F_LiberacaoPreco->Free();
        ErpTest::TearDown();
    }
    // Creates the holder on the first call and returns the same one afterwards, so several saves
    // within one test share its dataset and its company choice.
    TF_LiberacaoPreco& Segurador() {
        if (!F_LiberacaoPreco) vcl::CreateForm<TF_LiberacaoPreco>(nullptr, F_LiberacaoPreco);
        return *F_LiberacaoPreco;
    }
    // Adds a band and ties it to user KORVA. Kind "P" measures the discount in percent, "V" in
    // currency. Both INSERTs name no columns, so they depend on the tables' column order.
    // std::to_string writes six decimals, which keeps a limit such as 9.99 exact as 9.990000.
    void Faixa(int id, double minimo, double maximo, const char* tipo) {
        Exec("INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO VALUES (" + std::to_string(id) + ", " +
             std::to_string(minimo) + ", " + std::to_string(maximo) + ", '" + tipo + "')");
        Exec("INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (" + std::to_string(id) + ", 'KORVA')");
    }
    // Sets whether a release outside the bands is let through and marked (1) or refused (0). There
    // is no WHERE because the seed holds a single employee, KORVA; with more employees it would
    // change them too.
    void Permissao(int p) {
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = " + std::to_string(p));
    }

    // A release of customer 7, agent 1, table 1, condition 1 and product 100
    // posted and applied as the dialog's save does; `ajusta` changes it
    // first. Empty when stored, else the refusal's message.
    std::string Grava(const std::function<void(db::TDataSet&)>& ajusta) {
        TF_LiberacaoPreco& s = Segurador();
        // The search handler is called directly, since the holder is not shown here. It opens the
        // list, which has to happen before Insert.
        s.B_LocalizaClick(s.B_Localiza);
        db::TQuery* l = s.MainTable;
        l->Insert();
        l->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(501);
        l->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
        l->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(601);
        l->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(1);
        l->FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(1);
        // The table's number is written next to its key because the save checks the number too:
        // the UnknownTable case changes nothing but this field and is refused.
        l->FieldByName("Número Tabela").SetAsString("1");
        l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(1);
        l->FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(1);
        l->FieldByName("CODIGO_PRODUTO").SetAsFloat(100);
        l->FieldByName("Preço Anterior").SetAsFloat(10);
        // Runs after the defaults so that a test can override or clear any of them, for example
        // another table or an empty product.
        if (ajusta) ajusta(*l);
        // Drops what the preparation showed, so that the last text in the log after a failed save
        // belongs to the save itself.
        erp.Ui().ClearLog();
        try {
            // Post puts the row in the dataset's cache, ApplyUpdates sends it to the database and
            // CommitUpdates clears the pending changes. A refusal at either of the first two steps
            // arrives as EAbort. Other exceptions are not caught and fail the test.
            l->Post();
            l->ApplyUpdates();
            l->CommitUpdates();
        } catch (const rtl::EAbort&) {
            // Takes the dataset out of insert state and discards the refused row, so the holder
            // can be used again or freed without a pending entry.
            l->Cancel();
            // An abort without a message returns "(silent)", because an empty string would be read
            // by the callers as a stored release.
            return erp.Ui().Texts().empty() ? "(silent)" : erp.Ui().Texts().back();
        }
        return "";
    }
    // Reads one number and gives -1 for null or empty. A test that expects 0 therefore fails on a
    // column that was never filled, instead of taking null for zero.
    double Valor(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
};

// ---- release bands -------------------------------------------------------------------------------------------------

struct CasoFaixa {
    // Used as the test's name in the suite, so it has to be unique and made of letters, digits or
    // underscores.
    const char* nome;
    std::vector<std::tuple<double, double, const char*>> faixas;  // minimum, maximum, kind
    // Value for Permissao: 1 allows a release outside the bands, 0 refuses it.
    int permissao;
    double liberado;     // against the table price 10.00
    const char* recusa;  // "" when stored
    // Not looked at when `recusa` has a text, since the test returns before reading the stored
    // row.
    int foraAlcada;      // LIBERADO_PRECO_FORA_ALCADA when stored
};

// Combines the release helpers with one band case as the parameter, so each case runs on a freshly
// seeded database.
class Faixas : public Liberacao, public ::testing::WithParamInterface<CasoFaixa> {};

// The discount is measured from the table price 10.00. A release at 9 is 10 % or 1.00 below, and
// one at 8.75 is 12,5 % below. The test sets up the bands, saves through Grava and compares the
// refusal's text or the stored row.
TEST_P(Faixas, DiscountAgainstTheUsersBands) {
    const CasoFaixa& c = GetParam();
    // Bands are numbered from 1 in the order of the case's list. The order counts in the cases
    // with two bands, where the refusal's wording follows the last one.
    int id = 1;
    for (auto& [minimo, maximo, tipo] : c.faixas) Faixa(id++, minimo, maximo, tipo);
    Permissao(c.permissao);
    const std::string recusa = Grava([&](db::TDataSet& l) { l.FieldByName("Preço Liberado").SetAsFloat(c.liberado); });
    EXPECT_EQ(recusa, c.recusa);
    // A refused release must leave no row behind. The later checks read a stored row, so the test
    // ends here.
    if (*c.recusa) {
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
        return;
    }
    // Tells a release inside a band (0) from one that passed on the permission alone (1). Both are
    // stored, and this flag is what separates them afterwards.
    EXPECT_EQ(Valor("SELECT LIBERADO_PRECO_FORA_ALCADA FROM KORVA_VEN.LIBERACAO_PRECO"), c.foraAlcada);
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_LIBERADO FROM KORVA_VEN.LIBERACAO_PRECO"), c.liberado);
    EXPECT_EQ(Scalar("SELECT USUARIO FROM KORVA_VEN.LIBERACAO_PRECO").AsString(), "KORVA");
}

using F = std::vector<std::tuple<double, double, const char*>>;
// Limits are inclusive: 10 % fits a band up to 10 and 1.00 fits a value band up to 1, while 10 %
// misses 9,99. With bands P 0-5 and V 0,5-0,8, both 10 % and 1.00 are outside, and the message
// names the price because the last band is of value. With P 0-10 and V 5-6 the first band holds,
// so the second one does not matter. At 10 or 11 there is no discount, and the release is stored
// even without a band.
INSTANTIATE_TEST_SUITE_P(
    Liberacao, Faixas,
    ::testing::Values(
        CasoFaixa{"TenPerCentInsideABandUpToTen", F{{0, 10, "P"}}, 0, 9, "", 0},
        CasoFaixa{"OutsideWithPermissionMarkedOutOfBand", F{{0, 9.99, "P"}}, 1, 9, "", 1},
        CasoFaixa{"OutsideWithoutPermissionRefused", F{{0, 9.99, "P"}}, 0, 9,
                  "Usuário não tem permissão de liberação de preço de 10%", 0},
        CasoFaixa{"PercentageAsText", F{{0, 5, "P"}}, 0, 8.75,
                  "Usuário não tem permissão de liberação de preço de 12,5%", 0},
        CasoFaixa{"ValueBandHoldsOneReal", F{{0, 1, "V"}}, 0, 9, "", 0},
        CasoFaixa{"LastBandOfValueNamesThePrice", F{{0, 5, "P"}, {0.5, 0.8, "V"}}, 0, 9,
                  "Usuário não tem permissão de liberação de preço de R$ 9,0000", 0},
        CasoFaixa{"FirstBandHoldingDecides", F{{0, 10, "P"}, {5, 6, "V"}}, 0, 9, "", 0},
        CasoFaixa{"NoBandNoPermission", F{}, 0, 9, "Usuário não tem permissão para liberação de preço.", 0},
        CasoFaixa{"NoBandWithPermission", F{}, 1, 9, "", 1},
        CasoFaixa{"AtTheTablePriceNoBandIsAsked", F{}, 0, 10, "", 0},
        CasoFaixa{"AboveTheTablePriceNoBandIsAsked", F{}, 0, 11, "", 0},
        // true half cents, rounded to the even cent, where binary arithmetic
        // lands on the other side: 0,505 is 0,50; 10,005 % is 10,00; 9,995 %
        // is 10,00
        CasoFaixa{"HalfCentValueToTheEvenCent", F{{0, 0.5, "V"}}, 0, 9.495, "", 0},
        CasoFaixa{"HalfCentPercentageDownToTheBand", F{{0, 10, "P"}}, 0, 8.9995, "", 0},
        CasoFaixa{"HalfCentPercentageUpOutOfTheBand", F{{0, 9.99, "P"}}, 0, 9.0005,
                  "Usuário não tem permissão de liberação de preço de 10%", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- save checks ---------------------------------------------------------------------------------------------------

struct CasoGravacao {
    const char* nome;
    // SQL run after the common seed and before the save; an empty string means none.
    const char* preparo;
    // Changes the row just before it is posted. A nullptr leaves this std::function empty, which
    // the test checks before calling it.
    std::function<void(db::TDataSet&)> ajusta;
    // Compared as a whole, so the blanks at the end of some messages count. An empty text means
    // the release is stored.
    const char* recusa;
};

// Same arrangement as the band suite, with a save check as the parameter.
class Gravacao : public Liberacao, public ::testing::WithParamInterface<CasoGravacao> {};

// Each case breaks one thing in an otherwise valid release and expects the message of that check.
// AllGood breaks nothing and shows that the common row itself is accepted.
TEST_P(Gravacao, ChecksOfARelease) {
    const CasoGravacao& c = GetParam();
    if (*c.preparo) erp.Script(c.preparo);
    EXPECT_EQ(Grava([&](db::TDataSet& l) {
                  // Released at the table price, so no discount arises and the missing bands
                  // cannot cause the refusal. It is set before the case's own change because
                  // NoReleasedPrice clears it again.
                  l.FieldByName("Preço Liberado").SetAsFloat(10);
                  if (c.ajusta) c.ajusta(l);
              }),
              c.recusa);
}

// Condition 3 exists in the seed but is linked to no table, so the check is about the table's
// offer and not about an unknown condition. In the decentralised case table 1 still exists, but it
// belongs to company 2 while the release is for company 1. UnknownTable leaves the key at 1 and
// changes the number to 9, which is enough for a refusal.
INSTANTIATE_TEST_SUITE_P(
    Liberacao, Gravacao,
    ::testing::Values(
        CasoGravacao{"InactiveCustomer", "UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1;", nullptr,
                     "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        CasoGravacao{"InactiveAgent", "UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2;", nullptr,
                     "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        CasoGravacao{"NoProduct", "", [](db::TDataSet& l) { l.FieldByName("SEQUENCIAL_PRODUTO").Clear(); },
                     "Não foi informado o produto. Por favor, verifique!"},
        CasoGravacao{"NoReleasedPrice", "", [](db::TDataSet& l) { l.FieldByName("Preço Liberado").Clear(); },
                     "Não foi informado o Preço Liberado. Por favor, verifique!"},
        CasoGravacao{"UnknownTable", "", [](db::TDataSet& l) { l.FieldByName("Número Tabela").SetAsString("9"); },
                     "Tabela de Preço não existente ou não permitida para a empresa selecionada! "},
        CasoGravacao{"TableOfAnotherCompanyWhenDecentralised",
                     "UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1;"
                     "UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1;",
                     nullptr, "Tabela de Preço não existente ou não permitida para a empresa selecionada! "},
        CasoGravacao{"ConditionTheTableDoesNotOffer", "",
                     [](db::TDataSet& l) { l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(3); },
                     "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        CasoGravacao{"QuantityTableWithoutExpectedQuantity", "",
                     [](db::TDataSet& l) {
                         // Table 4 offers condition 1, so the condition check passes and the
                         // missing expected quantity is what remains to refuse.
                         l.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(4);
                         l.FieldByName("Número Tabela").SetAsString("4");
                         // Grava fills the fields directly instead of going through the dialog's
                         // edits, so the flag of a table priced by quantity has to be set by hand
                         // along with the key and the number.
                         l.FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(1);
                     },
                     "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."},
        CasoGravacao{"AllGood", "", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Shows what the save writes by itself: the table price and cost, the key, the company and the due
// date, and the condition it removes for a table of type "UN".
TEST_F(Liberacao, SaveRereadsTheTablePriceAndClearsTheConditionOfAUnitTable) {
    // a new release stores the formula's price and cost, not the typed one
    EXPECT_EQ(Grava([](db::TDataSet& l) {
                  // A wrong previous price is planted on purpose. The released price of 10.5 is
                  // above the table's 10, so no band is needed for the save to pass.
                  l.FieldByName("Preço Anterior").SetAsFloat(0);
                  l.FieldByName("Preço Liberado").SetAsFloat(10.5);
              }),
              "");
    // 10 and 6 are the PRECO and PRECO_CUSTO of product 100 in table 1. The planted 0 has been
    // replaced.
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_ANTERIOR FROM KORVA_VEN.LIBERACAO_PRECO"), 10);
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_CUSTO_ANTERIOR FROM KORVA_VEN.LIBERACAO_PRECO"), 6);
    // the key from the sequence, the list's company and the server's day
    EXPECT_DOUBLE_EQ(Valor("SELECT ID_LIBERACAO_PRECO FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // Grava never sets the company, so this value comes from the holder.
    EXPECT_DOUBLE_EQ(Valor("SELECT CODIGO_EMPRESA FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // A date read as a number has the day in its whole part and the time in its fraction.
    // Comparing with the floor of the fixed clock proves that the due date is stored without a
    // time.
    EXPECT_DOUBLE_EQ(Valor("SELECT DATA_VENCIMENTO FROM KORVA_VEN.LIBERACAO_PRECO"),
                     std::floor(testsupport::FixedNow().Value));
    EXPECT_EQ(Grava([](db::TDataSet& l) {
                  l.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(3);
                  l.FieldByName("Número Tabela").SetAsString("3");
                  l.FieldByName("Preço Liberado").SetAsFloat(10);
              }),
              "");
    // Grava had put condition 1 in the row, so the null shows that the save cleared it. The row
    // has key 2 because it is the second release of this test.
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 2")
                    .IsNull());
}

// Covers two holder behaviours. The decentralised flag follows the company chosen in the combo
// box, and under METODO_C a new row starts with the header of the newest release.
TEST_F(Liberacao, CompanyChoiceRereadsItsParametersAndMethodCCopiesTheNewestHeader) {
    TF_LiberacaoPreco& s = Segurador();
    EXPECT_FALSE(s.TabelaPrecoDescentralizada());
    // In the seed, company 2 has TABELA_PRECO_DESCENTRALIZADA = 1 and company 1 has 0. Going there
    // and back shows that the flag is read again on each change and not merely switched on.
    s.DBLookupComboBox1->SetKeyValue(2);
    EXPECT_TRUE(s.TabelaPrecoDescentralizada());
    s.DBLookupComboBox1->SetKeyValue(1);
    EXPECT_FALSE(s.TabelaPrecoDescentralizada());
    // Stored while METODO_A is still set, to give the copy a release to take its header from.
    // ASSERT is used because the checks below mean nothing without it.
    ASSERT_EQ(Grava([](db::TDataSet& l) { l.FieldByName("Preço Liberado").SetAsFloat(10); }), "");
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    // Searched again after the method was changed and the first release was stored, so that the
    // insert works with both.
    s.B_LocalizaClick(s.B_Localiza);
    s.MainTable->Insert();
    EXPECT_EQ(s.MainTable->FieldByName("Cliente").AsString(), "ACOUGUE A");
    EXPECT_EQ(s.MainTable->FieldByName("Número Tabela").AsString(), "1");
    EXPECT_EQ(s.MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(), "28");
    EXPECT_DOUBLE_EQ(s.MainTable->FieldByName("CODIGO_REPRESENTANTE").AsFloat(), 1);
    // The product belongs to the single release and is left for the user to fill in.
    EXPECT_TRUE(s.MainTable->FieldByName("SEQUENCIAL_PRODUTO").IsNull());  // the header only
    // The new key is assigned at the insert already, before any post: the stored release took 1
    // and this row has 2.
    EXPECT_DOUBLE_EQ(s.MainTable->FieldByName("ID_LIBERACAO_PRECO").AsFloat(), 2);
    // The row served only for the checks and is dropped unposted.
    s.MainTable->Cancel();
}

// ---- table price formula -------------------------------------------------------------------------------------------

struct CasoPreco {
    const char* nome;
    const char* preparo;
    // Arguments of PrecoTabela: table key, condition key and the quantity that chooses the band.
    // Quantity 0 is used with the tables that are not priced by quantity.
    double tabela, condicao, unidade;
    double preco;  // -1: no row
};

// Runs on the same seed, but calls the formula directly and needs neither the holder nor a dialog.
class FormulaPreco : public Liberacao, public ::testing::WithParamInterface<CasoPreco> {};

// The product is fixed at key 1. The result is optional: a product without a row in the table
// yields no value, which is different from a price of zero.
TEST_P(FormulaPreco, TablePriceOfAProduct) {
    const CasoPreco& c = GetParam();
    if (*c.preparo) erp.Script(c.preparo);
    const auto p = U_LiberacaoPreco::PrecoTabela(c.tabela, 1.0, c.condicao, c.unidade);
    if (c.preco < 0) {
        EXPECT_FALSE(p.has_value());
        return;
    }
    ASSERT_TRUE(p.has_value());
    // A small tolerance is used because the price passes through floating-point arithmetic; a
    // wrong rounding to cents would still be far outside it.
    EXPECT_NEAR(p->Preco, c.preco, 1e-9);
}

// Table 4 takes 0.50 off up to quantity 10 and 1.00 off up to 50: 10 gives 9.5, 30 gives 9, and
// 300 keeps the second discount. The own 10 % comes first: 10 less 10 % is 9, less 0.50 is 8.5,
// where the other order would give 8.55. For the condition, 10 plus 3.333 % at two places is
// 10.33, and 10 less 2.5 % is 9.75, which at one place comes out as 9.7 and not 9.8.
INSTANTIATE_TEST_SUITE_P(
    Liberacao, FormulaPreco,
    ::testing::Values(
        CasoPreco{"Plain", "", 1, 1, 0, 10},
        // the table's own discount reaches only the prices by quantity
        CasoPreco{"OwnDiscountLeftOutOfAPlainTable",
                  "UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10;", 1, 1, 0, 10},
        CasoPreco{"OwnDiscountBeforeTheQuantityBand",
                  "UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10;", 4, 1, 5, 8.5},
        CasoPreco{"ConditionAdds",
                  "UPDATE KORVA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 3.333, PRECISAO = 2 "
                  "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1;",
                  1, 1, 0, 10.33},
        CasoPreco{"ConditionLimitTakes",
                  "UPDATE KORVA_VEN.TABELA_PRECO_CONDICAO SET LIMITE_DESCONTO = 2.5, PRECISAO = 1 "
                  "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1;",
                  1, 1, 0, 9.7},
        CasoPreco{"OtherConditionUntouched",
                  "UPDATE KORVA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 5 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1;",
                  1, 2, 0, 10},
        CasoPreco{"FirstQuantityBand", "", 4, 1, 10, 9.5},
        CasoPreco{"SecondQuantityBand", "", 4, 1, 30, 9},
        CasoPreco{"PastTheLastBand", "", 4, 1, 300, 9},
        CasoPreco{"ProductNotInTable", "", 99, 1, 0, -1}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the dialog ----------------------------------------------------------------------------------------------------

class Dialogo : public Liberacao {
protected:
    // "&Novo" of the holder with `acao` in the shown dialog, which is then left.
    void Novo(const std::function<void(TF_LiberacaoPrecoDetalhe&)>& acao) {
        TF_LiberacaoPreco& s = Segurador();
        // Opens the list first, because the new row is inserted into the holder's dataset.
        s.B_LocalizaClick(s.B_Localiza);
        // The handler is registered before the button is pressed: the dialog is modal, so the
        // press does not return until the dialog has been dealt with.
        erp.Ui().OnModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& d) {
            acao(d);
            // `acao` may already have closed the dialog through a successful save, so the exit is
            // pressed just when it is still open.
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
        });
        s.B_NovoClick(s.B_Novo);
    }
    // Typed into an edit and left for the next one.
    void Digita(vcl::TDBEdit* edit, const char* texto, vcl::TWinControl* proximo) {
        erp.Ui().Type(edit, texto);
        // Moving the focus is what triggers the edit's exit validation, which looks up the code
        // and fills the key, the name and the suggestions. Typing alone would not do that.
        erp.Ui().Focus(proximo);
    }
    // A null field reads as an empty string, so the tests compare with "" to say that nothing was
    // filled in.
    static std::string Texto(TF_LiberacaoPrecoDetalhe& d, const char* campo) {
        return d.MainTable->FieldByName(campo).AsString();
    }
};

// Leaving the customer suggests a table and, for that table, a payment condition. The test also
// follows the change to a table without conditions and back again.
TEST_F(Dialogo, CustomersTableAndPrincipalConditionAreSuggested) {
    // The table that is not the default is inserted first, with the higher key, so a suggestion
    // that took any linked table could not pass by taking this one.
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (7, 3, 0)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (7, 1, 1)");
    Novo([&](TF_LiberacaoPrecoDetalhe& d) {
        // The agent is entered before the customer, so both are known when the table is suggested.
        Digita(d.DBEdit3, "601", d.DBEdit1);
        EXPECT_EQ(Texto(d, "Representante"), "ANA");
        Digita(d.DBEdit1, "501", d.DBEdit5);
        EXPECT_EQ(Texto(d, "Cliente"), "ACOUGUE A");
        EXPECT_EQ(Texto(d, "Número Tabela"), "1");  // the default one
        // two conditions pass for the table: the situation's principal one
        EXPECT_EQ(Texto(d, "CODIGO_CONDICAO_PAGAMENTO"), "28");
        EXPECT_EQ(Texto(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"), "1");
        // a table of type "UN" takes no condition
        Digita(d.DBEdit5, "3", d.DBEdit1);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull());
        // For a table of type "UN" the condition is locked in both ways of entering it, the edit
        // and its search button. CondicaoAtiva carries the same state within the dialog.
        EXPECT_TRUE(d.DBEdit6->ReadOnly);
        EXPECT_FALSE(d.SpeedButton4->Enabled());
        EXPECT_FALSE(d.CondicaoAtiva);
        // leaving the customer again brings the default table back
        erp.Ui().Focus(d.DBEdit2);
        EXPECT_EQ(Texto(d, "Número Tabela"), "1");
    });
}

// When the customer has no table of his own, the agent's table is suggested, but only if there is
// exactly one. The second part types refused codes into the four lookups and checks that no old
// key survives under a new text.
TEST_F(Dialogo, AgentsOnlyTableIsTakenAndUnknownCodesRefused) {
    Novo([&](TF_LiberacaoPrecoDetalhe& d) {
        Digita(d.DBEdit3, "601", d.DBEdit1);
        // customer 8 has no tables and the agent sells by two
        Digita(d.DBEdit1, "502", d.DBEdit5);
        // The agent is linked to tables 1 and 3, so there is no single choice and the field stays
        // empty.
        EXPECT_EQ(Texto(d, "Número Tabela"), "");
        // Cancelling the link to table 3 leaves table 1 as the agent's one table.
        Exec("UPDATE KORVA_VEN.TABELA_PRECO_REPRESENTANTE SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 3");
        // Nothing is typed again: entering and leaving the customer is enough to run the
        // suggestion once more, now against the changed links.
        erp.Ui().Focus(d.DBEdit1);
        erp.Ui().Focus(d.DBEdit5);
        EXPECT_EQ(Texto(d, "Número Tabela"), "1");
        // Each refused code, typed over a known one, leaves no key of that one.
        const struct {
            // `edit` receives the code and `proximo` takes the focus, which starts the validation.
            vcl::TDBEdit *edit, *proximo;
            const char* conhecido;
            // Codes that must be refused. For the agent this is 501, an entity that exists but is
            // a customer's.
            std::vector<const char*> recusados;
            const char *chave, *nome, *aviso;  // nome: the name column cleared with the key
        } recusas[] = {
            // an entity that is no customer, and no entity
            {d.DBEdit1, d.DBEdit5, "502", {"503", "999"}, "CODIGO_CLIENTE", "Cliente", "Cliente não cadastrado!"},
            {d.DBEdit3, d.DBEdit5, "601", {"501"}, "CODIGO_REPRESENTANTE", "Representante",
             "Representante não cadastrado!"},
            {d.DBEdit5, d.DBEdit2, "1", {"9"}, "SEQUENCIAL_TABELA_PRECO", "Tabela Preço",
             "Tabela de preço não cadastrada!"},
            {d.DBEdit2, d.DBEdit5, "100", {"555"}, "SEQUENCIAL_PRODUTO", "Produto", "Produto não cadastrado!"},
        };
        for (const auto& r : recusas) {
            for (const char* codigo : r.recusados) {
                SCOPED_TRACE(codigo);
                // A known code goes in first, so that a key is present for the refused code to
                // clear. Without it the null check below would pass on a field that was empty all
                // along.
                Digita(r.edit, r.conhecido, r.proximo);
                ASSERT_FALSE(d.MainTable->FieldByName(r.chave).IsNull());
                erp.Ui().ClearLog();
                Digita(r.edit, codigo, r.proximo);
                EXPECT_TRUE(erp.Ui().Shown(r.aviso));
                // The focus returns to the refused edit, so the user cannot move on with an
                // invalid code.
                EXPECT_EQ(d.ActiveControl(), r.edit);
                // If the old key stayed, the release would be saved for the previous customer,
                // agent, table or product while the screen showed another code.
                EXPECT_TRUE(d.MainTable->FieldByName(r.chave).IsNull());
                EXPECT_EQ(Texto(d, r.nome), "");
            }
            // Restores a valid code. Otherwise the next case would start by leaving an edit whose
            // text is still refused, and that edit would take the focus back.
            Digita(r.edit, r.conhecido, r.proximo);
        }
        EXPECT_EQ(Texto(d, "Produto"), "PICANHA");
    });
}

// Agreement 1 applies to the agent with any customer, agreement 2 to the agent with customer 7.
// The more specific one has to win, and the display has to change with each change of customer.
TEST_F(Dialogo, MostSpecificAgreementShowsItsTableValue) {
    Exec("INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_REPRESENTANTE, DESCONTO_INSTRUCAO) "
         "VALUES (1, 1, 5)");
    Exec("INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 7, 1, 3, 1)");
    // Gives customer 7 a default table, so a table price is there once the product is entered,
    // without typing the table.
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (7, 1, 1)");
    Novo([&](TF_LiberacaoPrecoDetalhe& d) {
        Digita(d.DBEdit3, "601", d.DBEdit1);
        EXPECT_TRUE(d.gbAcordoComercial->Visible());  // the agent's, for any customer
        EXPECT_EQ(d.dblblDescontoFixo->Caption(), "5,00");
        Digita(d.DBEdit1, "501", d.DBEdit2);
        Digita(d.DBEdit2, "100", d.DBEdit9);
        // Agreement 1 also matches customer 7 by its agent; 3,00 shows that the one naming the
        // customer is preferred.
        EXPECT_EQ(d.dblblDescontoFixo->Caption(), "3,00");
        EXPECT_TRUE(d.chkDescontoAcrescido->Checked());
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), "9,7000");  // 10.00 less 3 %
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(), 6);
        Digita(d.DBEdit1, "502", d.DBEdit2);
        // Customer 8 has no agreement of its own, so the display falls back to the agent's 5 %.
        EXPECT_EQ(d.dblblDescontoFixo->Caption(), "5,00");
        EXPECT_FALSE(d.chkDescontoAcrescido->Checked());
        // The 5 % is shown but not taken off the table value, which would otherwise be 9,5000.
        // This agreement does not have DESCONTO_INSTRUCAO_ACRESCIDO set, unlike the one whose 3 %
        // gave 9,7000.
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), "10,0000");
        // 10.00 less 12,45 % is 8,755 exactly: the even cent above
        Exec("UPDATE KORVA_VEN.CONDICAO_DESCONTO SET DESCONTO_INSTRUCAO = 12.45 WHERE ID_CONDICAO_DESCONTO = 2");
        Digita(d.DBEdit1, "501", d.DBEdit2);
        EXPECT_EQ(d.dblblDescontoFixo->Caption(), "12,45");
        EXPECT_EQ(d.lblVlrValorTabela->Caption(), "8,7600");
    });
}

// Each search button lists its rows (the first column) and writes the chosen
// one's result column, as the exit then validates it.
TEST_F(Dialogo, LookupsListTheirRowsAndFillTheField) {
    Novo([&](TF_LiberacaoPrecoDetalhe& d) {
        struct Caso {
            // The expected rows are the values of the result's first column in sorted order.
            // `escolha` is the row to pick, and `campo` and `valor` are what the dialog must then
            // show.
            vcl::TSpeedButton* botao;
            std::vector<std::string> linhas;
            std::string escolha, campo, valor;
        };
        // The order matters, because the earlier choices narrow the later lists: agent 601 limits
        // the tables to 1 and 3, and table 1 limits the conditions to two, leaving out "90 DIAS".
        // The customers leave out entity 503, which has no customer record.
        const std::vector<Caso> casos = {
            {d.SpeedButton2, {"601"}, "601", "Representante", "ANA"},
            {d.SpeedButton8, {"501", "502"}, "501", "Cliente", "ACOUGUE A"},
            {d.SpeedButton3, {"1", "3"}, "1", "Tabela Preço", "TABELA GERAL"},
            {d.SpeedButton4, {"28 DIAS", "56 DIAS"}, "56 DIAS", "CODIGO_CONDICAO_PAGAMENTO", "56"},
            {d.SpeedButton1, {"100"}, "100", "Produto", "PICANHA"},
        };
        for (const Caso& c : casos) {
            std::vector<std::string> linhas;
            erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                // Reads the whole result before choosing, which moves the cursor to the end;
                // Locate then goes back to the wanted row.
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) linhas.push_back(p.Query->Fields(0).AsString());
                // Sorted because the test is about which rows are listed, not about their order.
                std::sort(linhas.begin(), linhas.end());
                ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), c.escolha));
                erp.Ui().Click(p.B_OK);
            });
            // The modal handler runs inside this click, so `linhas` is filled when the call
            // returns.
            EXPECT_TRUE(erp.Ui().Click(c.botao)) << c.campo;
            EXPECT_EQ(linhas, c.linhas) << c.campo;
            EXPECT_EQ(Texto(d, c.campo.c_str()), c.valor);
        }
        // The choice must set the key as well as the visible code: "56 DIAS" is condition 2.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(), 2);
    });
}

// Checks that each tick box governs its edit, then takes one release from the early warning
// through a refused save to a successful one in the same dialog.
TEST_F(Dialogo, SwitchesAndARefusedSaveKeepTheRowInEdit) {
    Novo([&](TF_LiberacaoPrecoDetalhe& d) {
        EXPECT_FALSE(d.DBEdit7->Enabled());
        erp.Ui().Click(d.DedureDBCheckBox1);
        EXPECT_TRUE(d.DBEdit7->Enabled());
        erp.Ui().Type(d.DBEdit7, "2,5");
        erp.Ui().Click(d.DedureDBCheckBox1);
        EXPECT_FALSE(d.DBEdit7->Enabled());
        // Unticking resets the commission to 0, so the 2,5 typed before cannot be stored behind a
        // disabled edit.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("COMISSAO").AsFloat(), 0);
        // Ticks the change of cost price, which enables its edit. The last check of the test finds
        // the same choice stored as ALTERA_PRECO_CUSTO = 1.
        erp.Ui().Click(d.cxDBCheckBox1);
        EXPECT_TRUE(d.DBEdit8->Enabled());
        // below the table with no band: refused, nothing stored, still editing
        Digita(d.DBEdit3, "601", d.DBEdit1);
        // The fields are entered in the order customer, table, condition, product and price, so
        // the price is checked when the rest of the release is already known.
        Digita(d.DBEdit1, "501", d.DBEdit5);
        Digita(d.DBEdit5, "1", d.DBEdit6);
        Digita(d.DBEdit6, "28", d.DBEdit2);
        Digita(d.DBEdit2, "100", d.DBEdit4);
        Digita(d.DBEdit4, "9", d.DBEdit8);
        // Leaving the price at 9 against a table price of 10 warns at once. It does not block, and
        // the user can go on to the save button.
        EXPECT_TRUE(erp.Ui().Shown("Usuário não tem permissão para liberação de preço."));  // the early warning
        // The save shows the same text as the early warning, so the log is emptied to prove that
        // the second message comes from the save.
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("Usuário não tem permissão para liberação de preço."));
        EXPECT_TRUE(d.Visible());
        // The row must remain in insert state with its values. An end of the edit here would make
        // the user type the release again.
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
        // within a band it is stored
        Faixa(1, 0, 10, "P");
        // The same row is saved by a second click after a band up to 10 % was added, so the bands
        // are read at the save and not kept from the refusal.
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
    });
    // One row after two clicks: the refused attempt left nothing that the second one stored along
    // with its own.
    EXPECT_EQ(Rows("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO_LIBERADO, ALTERA_PRECO_CUSTO FROM KORVA_VEN.LIBERACAO_PRECO")
                  .size(),
              1u);
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_LIBERADO FROM KORVA_VEN.LIBERACAO_PRECO"), 9);
    EXPECT_DOUBLE_EQ(Valor("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // Comes from the tick on cxDBCheckBox1 near the start of the test, which survived the refused
    // save.
    EXPECT_DOUBLE_EQ(Valor("SELECT ALTERA_PRECO_CUSTO FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
}

// ---- from the order ------------------------------------------------------------------------------------------------

const char* const kPedido = R"(
    INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, NECESSITA_APROVACAO) VALUES (1, 'VENDA', 1, 'N');
    INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO');
    INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 1);
    INSERT INTO KORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (3, 1);
    INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'EMITENTE');
    INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (9, 'SEM FRETE');
    INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'SAO PAULO', 'SP', 3550308);
    INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01000-000', 1);
    INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 10);
    INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA');
    INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "DEFAULT") VALUES (1, 1, 1);
    INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('28', 1, 1, 28);
    INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,
        CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO,
        ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, FECHADO, PEDIDO_CLIENTE)
        VALUES (1, 1, 1, 7, 1, 1, 1, 1, 1, 10, TO_DATE('02/03/2026','DD/MM/YYYY'), 'E', 0, 'S/N');
    INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
        QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (10, 1, 1, 10, 9, 'U', 0, 'B');
)";

// The order list opened and searched, order `pedido` shown for change with
// `acao` in the detail, and the list freed.
void AlteraPedido(testsupport::ErpDatabase& erp, int pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
    // The order list is created as a global, as the screens expect it, and freed at the end of
    // this function. It is a free function because the demo test uses it without the fixture.
    vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
    TF_DigitacaoPedido* lista = F_DigitacaoPedido;
    lista->Show();
    // The list has to be searched before Locate can find the order.
    erp.Ui().Click(lista->B_Localiza);
    if (lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido)) {
        // Registered before the change button is clicked, because that click shows the modal
        // detail and returns after it closes.
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            acao(d);
            // Two ways out: the exit button first, then Close if the detail is still visible, so
            // that a modal form never stays open.
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
    } else {
        // Records a failure without leaving the function, so the list is freed in this case too.
        ADD_FAILURE() << "order " << pedido << " not listed";
    }
    // Freeing the order list also takes down the release holder that the detail created, and a
    // test below checks that the global is null afterwards.
    lista->Free();
}

// Adds an open order to the release seed: customer 7, agent 1, table 1, condition 1 and a single
// item of product 100 at 9.00, which is 10 % below the table price.
class DoPedido : public Liberacao {
protected:
    void SetUp() override {
        // The base seed has to come first, because the order refers to its customer, table,
        // condition and product.
        Liberacao::SetUp();
        erp.Script(kPedido);
        // Leaving the order detail may ask whether to close the order. The standing No keeps it
        // open, so a test can go on with it.
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    }
    void Altera(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) { AlteraPedido(erp, 1, acao); }
    // The price-release button with `acao` in the release dialog.
    void LiberaPreco(TF_DigitacaoPedidoDetalhe& d, const std::function<void(TF_LiberacaoPrecoDetalhe&)>& acao) {
        // Registered anew for each press, so every opening of the release dialog gets its own
        // `acao`.
        erp.Ui().OnModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& l) {
            acao(l);
            if (l.Visible()) erp.Ui().Click(l.B_Sair);
        });
        // The dialog's handler has finished when this click returns, so the caller can look at the
        // results straight away.
        EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda));
    }
};

// Follows one item through two presses of the button. The first creates a release with the order's
// data locked, the second must find that release and change it instead of adding another.
TEST_F(DoPedido, NewReleaseOfAnItemIsLockedWarnedAndChangedOnTheNextPress) {
    // Starts with a band up to 5 %, too narrow for the item's 10 %, so that the warning appears on
    // opening.
    Faixa(1, 0, 5, "P");
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            // the order's item at 9.00 is 10 % below the table: warned at once
            EXPECT_TRUE(erp.Ui().Shown("Usuário não tem permissão de liberação de preço de 10%"));
            EXPECT_EQ(l.MainTable->State(), db::dsInsert);
            // The two prices have different sources: 10 is read from the price table, 9 is the
            // unit price of the order's item.
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 10);
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Liberado").AsFloat(), 9);
            EXPECT_EQ(l.MainTable->FieldByName("Cliente").AsString(), "ACOUGUE A");
            EXPECT_EQ(l.MainTable->FieldByName("Produto").AsString(), "PICANHA");
            // What identifies the release comes from the order and may not be changed here,
            // otherwise it could be saved for something other than the item it was opened for.
            for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{
                     l.DBEdit1, l.DBEdit2, l.DBEdit3, l.DBEdit5, l.DBEdit6, l.DBEdit9, l.DedureDBDateTimeEdit1})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            for (vcl::TSpeedButton* b : {l.SpeedButton1, l.SpeedButton2, l.SpeedButton3, l.SpeedButton4, l.SpeedButton8})
                EXPECT_FALSE(b->Enabled()) << b->Name();
            // The released price and the sale release stay open, as they are the decision taken in
            // this dialog.
            EXPECT_TRUE(l.DBEdit4->Enabled());
            EXPECT_TRUE(l.DBChk_VendaLiberada->Enabled());
            // A further new release would not belong to the item the dialog was opened for.
            EXPECT_FALSE(l.B_Novo->Enabled());
            // Widens the band while the dialog is open, so the 10 % that caused the warning is
            // accepted by the save.
            Exec("UPDATE KORVA_VEN.FAIXA_LIBERACAO_PRECO SET PERCENTUAL_MAXIMO = 10");
            erp.Ui().Click(l.B_Grava);
            EXPECT_FALSE(l.Visible());
        });
        // The mark that the dialog was opened from an order has to be empty again after closing,
        // or a later opening from the holder would still be treated as one from the order.
        EXPECT_TRUE(F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
        // the item sold at another price opens the same release at that price
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 9.5");
        // The price was changed directly in the database, so the detail must read its items again
        // before the button can pass on 9.5.
        d.ReabreItens();
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            // Edit state, not insert: the release stored by the first press was found again.
            EXPECT_EQ(l.MainTable->State(), db::dsEdit);
            // The item's present price replaces the stored 9. At 5 % below the table it fits the
            // band up to 10.
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Liberado").AsFloat(), 9.5);
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 10);
            EXPECT_TRUE(l.DBEdit1->ReadOnly);
            EXPECT_FALSE(l.SpeedButton8->Enabled());
            erp.Ui().Click(l.B_Grava);
        });
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // Every key of the order and its item was carried into the release, including item 10, which
    // ties the release to this line of the order.
    EXPECT_EQ(Rows("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_EMPRESA FROM KORVA_VEN.LIBERACAO_PRECO"),
              (testsupport::RowSet{{int64_t(7), int64_t(1), int64_t(1), int64_t(1), int64_t(1), int64_t(10), int64_t(1)}}));
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_LIBERADO FROM KORVA_VEN.LIBERACAO_PRECO"), 9.5);
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_ANTERIOR FROM KORVA_VEN.LIBERACAO_PRECO"), 10);
    // A difference of exactly 0 means the same day with no time part.
    EXPECT_DOUBLE_EQ(Valor("SELECT DATA_VENCIMENTO - TO_DATE('02/03/2026','DD/MM/YYYY') FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
    // a plain table keeps no expected quantity once the release is reopened
    EXPECT_TRUE(Scalar("SELECT PESO_MINIMO_LIBERACAO FROM KORVA_VEN.LIBERACAO_PRECO").IsNull());
}

// Release 50 is valid for any item of the product and release 40 names item 10. The specific one
// has the lower key and is inserted last, so neither a choice by highest key nor one by first
// insertion would give the expected result.
TEST_F(DoPedido, ReleaseOfThisItemWinsOverOneForAnyItem) {
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, "
         "PESO_MINIMO_LIBERACAO, SEQUENCIAL_ITEM_PEDIDO) "
         "VALUES (50, 1, 7, 1, 1, 1, 10, 9.8, TO_DATE('02/03/2026','DD/MM/YYYY'), 0, NULL)");
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, "
         "PESO_MINIMO_LIBERACAO, SEQUENCIAL_ITEM_PEDIDO) "
         "VALUES (40, 1, 7, 1, 1, 1, 10, 9.7, TO_DATE('02/03/2026','DD/MM/YYYY'), 0, 10)");
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("ID_LIBERACAO_PRECO").AsFloat(), 40);
            // The dialog proposes the item's price of 9 over the stored 9.7. It is left without
            // saving, so release 40 stays as it was.
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Liberado").AsFloat(), 9);
        });
        // With the specific release gone, the one without an item is the next match and is opened
        // for change.
        Exec("DELETE FROM KORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 40");
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("ID_LIBERACAO_PRECO").AsFloat(), 50);
        });
    });
}

// Two separate paths: the button is refused while a mix quantity remains, and an exception inside
// the release dialog must still leave the order detail consistent.
TEST_F(DoPedido, RefusedWhileTheMixIsShortAndItemsReadAgainAfterAFailure) {
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        // Written into the detail's open row, so the check works on the value on screen and needs
        // no stored mix.
        d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(30);
        // no dialog: a modal form nobody scripted would fail the test
        EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda));
        EXPECT_TRUE(erp.Ui().Shown(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"));
        d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(0);
        // Announces the exception, which would otherwise count as a failure of the test when the
        // application reports it.
        erp.Ui().ExpectRaise("falha no meio da liberação");
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            // Changes the quantity behind the detail's back. The new value can reach the screen
            // only if the items are read again.
            Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 12");
            // Closed before the throw, so the failure arrives after the dialog is gone and the
            // helper's own exit click is not needed.
            l.Close();
            throw rtl::Exception("falha no meio da liberação");
        });
        EXPECT_TRUE(erp.Ui().Shown("falha no meio da liberação"));
        // 12 instead of 10 proves that the items were read again although the release ended in an
        // exception.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 12);
        // The mark is cleared on the failing path as well, not just after a normal close.
        EXPECT_TRUE(F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
    });
    EXPECT_EQ(F_LiberacaoPreco, nullptr);  // freed with the order screen
}

// A stored release the holder's list does not show (here: of a company the
// user may not choose there) is not stood in for by the list's current row.
TEST_F(DoPedido, ReleaseOutsideTheHoldersListStartsANewOne) {
    // Limits the user to company 2 in the holder's list, while the order belongs to company 1.
    Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 2)");
    // Release 40 matches the order's item but belongs to company 1, so the holder's list does not
    // contain it.
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, PESO_MINIMO_LIBERACAO) "
         "VALUES (40, 1, 7, 1, 1, 1, 9.7, TO_DATE('02/03/2026','DD/MM/YYYY'), 0)");
    // Release 41 is the row the list does show. It would be edited by mistake if a failed search
    // for 40 left the cursor on the current row.
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
         "VALUES (41, 2, 7, 1, 1, 1, 9.1, TO_DATE('01/03/2026','DD/MM/YYYY'))");
    // The permission avoids the band refusal at 9.00, so the test stays on which row is opened.
    Permissao(1);
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_EQ(l.MainTable->State(), db::dsInsert);
            // The company of the new release is the order's, not the one the holder's list is
            // limited to.
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("CODIGO_EMPRESA").AsFloat(), 1);
        });
    });
    // Still 9.1, so the listed release was not touched.
    EXPECT_DOUBLE_EQ(Valor("SELECT PRECO_LIBERADO FROM KORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 41"), 9.1);
}

// An opening refused half way (the order's product has no code) leaves no
// release row in entry and the next press opens the dialog again.
TEST_F(DoPedido, RefusedOpeningLeavesNothingHalfEntered) {
    Permissao(1);
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        // Taken away after the detail opened and read again by ReabreItens, so the button works
        // with an item whose product has no code. The product's validation then fails while the
        // release is being filled in.
        Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_PRODUTO = NULL");
        d.ReabreItens();
        // This handler should never run. It closes the dialog after recording the failure, so that
        // a wrong opening does not block the test.
        erp.Ui().OnModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& l) {
            ADD_FAILURE() << "opened";
            l.Close();
        });
        EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda));
        EXPECT_TRUE(erp.Ui().Shown("Produto não cadastrado!"));
        // Back in browse state: the row begun for the release was cancelled. If it remained in
        // insert, the next press would start on top of it.
        EXPECT_EQ(F_LiberacaoPreco->MainTable->State(), db::dsBrowse);
        EXPECT_FALSE(F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->Ativo);
        Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_PRODUTO = 100");
        d.ReabreItens();
        // The second press registers its own handler for the same form, saves, and shows that the
        // refused opening did not lock the button.
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) { erp.Ui().Click(l.B_Grava); });
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
}

// For a table priced by quantity the release takes the order's expected quantity and uses it to
// find the table price: 30 is beyond the first band's 10 and within the second band's 50, so 10
// less 1 is 9.
TEST_F(DoPedido, QuantityTableOfAnOrderPricedAtItsExpectedQuantity) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 4, QUANTIDADE_PREVISTA = 30");
    Exec("UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P' WHERE SEQUENCIAL_TABELA_PRECO = 4");
    // The seed links the agent to tables 1 and 3, so table 4 has to be added for the order to use
    // it.
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, CANCELADO) VALUES (4, 1, 0)");
    Permissao(1);
    Altera([&](TF_DigitacaoPedidoDetalhe& d) {
        d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(0);
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_TRUE(l.VariaPorQuantidade());
            // The order's QUANTIDADE_PREVISTA arrives as the release's minimum weight, the field
            // that the save demands for such a table.
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(), 30);
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 9);  // the band up to 50
            erp.Ui().Click(l.B_Grava);
        });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO_MINIMO_LIBERACAO FROM KORVA_VEN.LIBERACAO_PRECO"), 30);
    // The item's 9.00 equals the table price for this quantity, so there is no discount. The mark
    // stays 0 although the user could release outside the bands.
    EXPECT_DOUBLE_EQ(Valor("SELECT LIBERADO_PRECO_FORA_ALCADA FROM KORVA_VEN.LIBERACAO_PRECO"), 0);  // at the table
}

// The demo: order 81001 sells below the table within SUPERVISOR's band and
// beyond KORVA's (whose last band is of value); the mix order 6900 is short.
TEST(DemoLiberacaoPreco, SupervisorReleasesWithinHisBandKorvaIsRefused) {
    for (const char* usuario : {"KORVA", "SUPERVISOR"}) {
        SCOPED_TRACE(usuario);
        // Created inside the loop, so the second user starts from fresh demo data and does not see
        // what the first one stored.
        testsupport::ErpDatabase erp(usuario);
        erp.LoadDemo();
        // These standing answers come from SetUp in the fixtures; without a fixture they are given
        // here.
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        auto abre = [&](int pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
            AlteraPedido(erp, pedido, acao);
        };
        abre(81001, [&](TF_DigitacaoPedidoDetalhe& d) {
            erp.Ui().OnModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& l) {
                EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 36);
                erp.Ui().Click(l.B_Grava);
                // After a refusal the dialog is still open and has to be left by the exit button;
                // after a successful save it is already closed.
                if (l.Visible()) erp.Ui().Click(l.B_Sair);
            });
            EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda));
        });
        const bool supervisor = std::string(usuario) == "SUPERVISOR";
        // Expected exactly when the user is not SUPERVISOR. The item sells at 34 against a table
        // price of 36, and the message names the price rather than a percentage. The texts shown
        // are printed if the check fails.
        EXPECT_EQ(erp.Ui().Shown("Usuário não tem permissão de liberação de preço de R$ 34,0000"), !supervisor)
            << testing::PrintToString(erp.Ui().Texts());
        // Counts just a release of this item at 34 that is not marked as out of band, so
        // SUPERVISOR passes by his band and not by a permission. A null mark counts as 0.
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 81001 "
                             "AND PRECO_LIBERADO = 34 AND NVL(LIBERADO_PRECO_FORA_ALCADA, 0) = 0")
                      .AsFloat(),
                  supervisor ? 1 : 0);
        // No handler is registered for the release dialog, so an opening despite the short mix
        // would be recorded as a failure.
        abre(6900, [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda)); });
        EXPECT_TRUE(erp.Ui().Shown("Não é permitido lançar Liberação de Preço enquanto a quantidade restante"));
        // Checked inside the loop, because each user's database object, with its record of
        // failures, ends with the iteration.
        EXPECT_TRUE(erp.Ui().Failures().empty());
    }
}

}  // namespace liberacao_test
