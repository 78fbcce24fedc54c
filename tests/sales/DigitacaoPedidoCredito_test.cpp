// The order detail's credit, discounts, closing and card link, on the demo
// orders of the chain, the customer over its limit, the card species, the
// species with a minimum order value and the SUFRAMA customer.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "checkout/Checkout.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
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
#include "vcl/cxControls.h"

namespace credito_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;

class PedidoCredito : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override { erp.LoadDemo(); }
    void TearDown() override {
        if (lista) lista->Free();
        Detalhe::CriarLinkPagamento = nullptr;
        Detalhe::ExcluirLinkPagamento = nullptr;
        erpdb::RegisterRoutines();
        ErpTest::TearDown();
    }

    // The order's detail as "&Altera" of the order list shows it; `acao`
    // works in it, which is then left unless `acao` closed it.
    void Abre(int pedido, const std::function<void(Detalhe&)>& acao) {
        if (!lista) {
            vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
            lista = F_DigitacaoPedido;
            lista->ClearOnFree(lista);
            lista->Show();
        }
        erp.Ui().Click(lista->B_Localiza);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        bool mostrado = false;
        erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
            mostrado = true;
            acao(d);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    }

    // The order limits of the distribution centre and of its head office,
    // read again by the open detail.
    void Limites(Detalhe& d, const char* proprio, const char* rede) {
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = ") + proprio + " WHERE CODIGO_CLIENTE = 22501");
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = ") + rede + " WHERE CODIGO_CLIENTE = 22500");
        d.atualizaCreditoCliente();
    }

    // The acquirer's checkout peer started for the demo's card API, which
    // the module's own link creation and deletion then reach.
    std::unique_ptr<checkout::Checkout> Adquirente();
    // "&Cancela" on the demo's card order with the reason "DESISTENCIA DO
    // CLIENTE" chosen; `confirma` acts in the reason dialog, which is closed
    // afterwards if still open. Whether the dialog showed.
    bool CancelaPedidoCartao(const std::function<void(TF_DigitacaoPedidoCancelamento&)>& confirma);
    // The demo's card order closed, refused by the database, and closed
    // again; its closed flag and notices; its link.
    std::string FechaDeNovoAposRecusa();
    std::string EstadoCartao();
    std::string LinkCartao();
    // The acquirer's requests of that method and path.
    static int Chamadas(checkout::Checkout& acquirer, const std::string& metodo, const std::string& caminho);

    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
    std::string Texto(const std::string& sql) { return Scalar(sql).AsString(); }
};

// ---- credit ------------------------------------------------------------------------------------------------

TEST_F(PedidoCredito, CreditOfACustomerOverItsLimitAndTheCardSpecies) {
    Abre(22501, [&](Detalhe& d) {
        db::TQuery* c = d.Q_Credito_Cliente;
        ASSERT_TRUE(c->Active());
        // 1 000.00 of credit, 10% category tolerance, 1 500.00 open and this
        // order's 858.00 pending.
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_TOLERANCIA_CTG").AsFloat(), 100);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 2358);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DISPONIVEL").AsFloat(), -1258);
        EXPECT_EQ(c->FieldByName("VENCIMENTOS").AsString(), "30/03/2026");
        EXPECT_EQ(c->FieldByName("DESCRICAO_SITUACAO").AsString(), "ATIVO");
        EXPECT_TRUE(d.dbLimiteCreditoC->Visible());  // no chain: the customer's column
        EXPECT_FALSE(d.dbLimiteCreditoR->Visible());
        EXPECT_FALSE(d.ckbDistribuicaoRede->Enabled());
        EXPECT_TRUE(d.UltrapassouLimiteCredito(false, 10));
        d.MainTable->FieldByName("TIPO_ESPECIE_COBRANCA").SetAsString("CT");
        EXPECT_FALSE(d.UltrapassouLimiteCredito(false, 10));
        EXPECT_FALSE(d.UltrapassouLimitePedido(1e9));
        d.MainTable->FieldByName("TIPO_ESPECIE_COBRANCA").SetAsString("");
        // The category blocks, the customer does not: never exceeded.
        Exec("UPDATE KORVA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0 WHERE CODIGO_CLIENTE = 22504");
        d.atualizaCreditoCliente();
        EXPECT_FALSE(d.UltrapassouLimiteCredito(false, 10));
        // Items stored: the payment condition is frozen; without them free.
        d.HabilitaCondicaoPagamento();
        EXPECT_FALSE(d.DBEdit6->Enabled());
        EXPECT_FALSE(d.B_CondicaoPagamento->Enabled());
        EXPECT_EQ(d.QuantidadeItensPedido(22501), 1);
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 22501");
        d.HabilitaCondicaoPagamento();
        EXPECT_TRUE(d.DBEdit6->Enabled());
        EXPECT_EQ(d.DBEdit6->Color, vcl::clWindow);
        // Price tables apply only when the configuration says 1.
        for (auto [valor, aplica] : {std::pair{"NULL", false}, {"0", false}, {"1", true}}) {
            Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = ") + valor);
            EXPECT_EQ(d.ValidaTabelaPreco(), aplica) << valor;
        }
    });
}

// The due dates count from the delivery date: leaving its box reads them again.
TEST_F(PedidoCredito, ANewDeliveryDateReadsTheDueDatesAgain) {
    Abre(22501, [&](Detalhe& d) {
        db::TQuery* c = d.Q_Credito_Cliente;
        erp.Ui().Click(d.CheckBox1);
        ASSERT_TRUE(d.DedureDBDateTimeEdit1->Enabled());
        EXPECT_EQ(c->FieldByName("VENCIMENTOS").AsString(), "30/03/2026");  // from today
        EXPECT_TRUE(erp.Ui().Type(d.DedureDBDateTimeEdit1, "10/04/2026"));
        EXPECT_TRUE(erp.Ui().Focus(d.CheckBox1));
        EXPECT_EQ(d.MainTable->FieldByName("DATA_ENTREGA").AsString(), "10/04/2026");
        EXPECT_TRUE(d.DataEntrega_OK);
        EXPECT_EQ(c->FieldByName("VENCIMENTOS").AsString(), "08/05/2026");
    });
}

TEST_F(PedidoCredito, LimitPerOrderOfAChainCustomer) {
    Abre(22500, [&](Detalhe& d) {
        // The distribution centre orders for the chain: its column and the
        // distribution box.
        EXPECT_TRUE(d.dbLimiteCreditoR->Visible());
        EXPECT_TRUE(d.dbLimitePedidoR->Visible());
        EXPECT_FALSE(d.dbLimiteCreditoC->Visible());
        EXPECT_TRUE(d.dbDebitoC->Visible());
        EXPECT_TRUE(d.ckbDistribuicaoRede->Enabled());
        EXPECT_TRUE(d.ckbDistribuicaoRede->Checked());
        struct Caso {
            const char* proprio;
            const char* rede;
            double total, pendente;
            bool ultrapassa;
        };
        const Caso casos[] = {
            {"0", "5000", 4000, 1000, false},    // equal to the chain's limit: not exceeded
            {"0", "5000", 4000, 1000.01, true},
            {"3000", "5000", 2000, 1000.01, true},  // its own limit comes first
            {"0", "0", 1e6, 1e6, false},         // no limit at all
            {"-1", "5000", 1e6, 1e6, false},     // a negative own limit is none
        };
        for (const Caso& c : casos) {
            Limites(d, c.proprio, c.rede);
            d.MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(c.total);
            EXPECT_EQ(d.UltrapassouLimitePedido(c.pendente), c.ultrapassa) << c.proprio << "/" << c.rede << "/" << c.pendente;
        }
        // Told to ignore the head office: its own column, no distribution.
        Exec("UPDATE KORVA_FIN.CLIENTE SET IGNORAR_LIMITE_CREDITO_MATRIZ = 1 WHERE CODIGO_CLIENTE = 22501");
        d.atualizaCreditoCliente();
        d.ExibeLimiteRede();
        EXPECT_TRUE(d.dbLimiteCreditoC->Visible());
        EXPECT_FALSE(d.dbLimiteCreditoR->Visible());
        EXPECT_FALSE(d.ckbDistribuicaoRede->Checked());
        EXPECT_FALSE(d.ckbDistribuicaoRede->Enabled());
    });
}

TEST_F(PedidoCredito, ReplicatedHistoryRefreshedOnceWithThreeTries) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    int chamadas = 0;
    bool falha = false;
    oraemu::RegisterRoutine("KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", oraemu::RoutineKind::Procedure,
                            [&](oraemu::Engine&, oraemu::RoutineArgs& args) -> rtl::Variant {
                                ++chamadas;
                                if (falha) throw oraemu::EOracleError(20001, "matriz fora do ar");
                                args[2].Value = rtl::Variant(0.0);
                                return rtl::Variant();
                            });
    Abre(22501, [&](Detalhe& d) {
        // Three answers of 0: three calls, then the figures of no history.
        EXPECT_EQ(chamadas, 3);
        EXPECT_TRUE(d.vExecutouAtualizacaoLimiteCredCliente);
        ASSERT_TRUE(d.Q_Credito_Cliente->Active());
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("SITUACAO_ATUALIZACAO").AsInteger(), 0);
        d.atualizaCreditoCliente();
        EXPECT_EQ(chamadas, 3);  // once per customer
        // Failing calls are swallowed, each followed by the pause and a commit.
        d.PausaAtualizacaoCredito = 1;
        d.vExecutouAtualizacaoLimiteCredCliente = false;
        falha = true;
        d.atualizaCreditoCliente();
        EXPECT_EQ(chamadas, 6);
        EXPECT_FALSE(erp.Engine().InTransaction());
        EXPECT_TRUE(d.Q_Credito_Cliente->Active());
        // The real refresh: the history row, the order itself left out of
        // the debit shown.
        erpdb::RegisterRoutines();
        d.vExecutouAtualizacaoLimiteCredCliente = false;
        d.atualizaCreditoCliente();
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 22504"), 1);
        db::TQuery* c = d.Q_Credito_Cliente;
        EXPECT_EQ(c->FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE ATUALIZADO");
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 1500);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DISPONIVEL").AsFloat(), -1258);
        // The head office's own figures stand as it sent them: what is left
        // and the debt are not worked out again from the other columns.
        Exec("UPDATE KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL SET VALOR_DISPONIVEL = 42.5, VALOR_DEBITO_TOTAL = 2000 "
             "WHERE CODIGO_CLIENTE = 22504");
        d.atualizaCreditoCliente();
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DISPONIVEL").AsFloat(), 142.5);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DISPONIVEL_EXIBICAO").AsFloat(), 142.5);
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 1142);
        EXPECT_EQ(d.dbSaldoC->Caption(), "142,50");
    });
}

TEST_F(PedidoCredito, MinimumOrderValueOfTheSpecies) {
    // 10 kg at 59.999: 599.99 against the species' minimum of 1 000.00.
    const std::string mensagem =
        "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 22501 )!";
    Abre(22503, [&](Detalhe& d) {
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("OC-1");
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown(mensagem));
        EXPECT_TRUE(d.Visible());
        EXPECT_FALSE(d.GravandoPedido);
        EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22503"), "S/N");
        // Leaving: OK keeps the user on the order ...
        erp.Ui().AnswerTo("Deseja continuar digitando o pedido?", vcl::mrOk);
        erp.Ui().Click(d.B_Sair);
        EXPECT_TRUE(d.Visible());
        EXPECT_FALSE(d.sair);
        // ... Cancel deletes the items at once and lets the form close.
        erp.Ui().AnswerTo("Deseja continuar digitando o pedido?", vcl::mrCancel);
        erp.Ui().Click(d.B_Sair);
        EXPECT_FALSE(d.Visible());
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 22503"), 0);
    });
    // A shipped item without shipped quantity: the minimum is not checked.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, QUANTIDADE_EXPEDIDO) VALUES (22520, 22503, 1, 10, 59.999, 'P', 1, 0)");
    erp.Ui().ClearLog();
    Abre(22503, [&](Detalhe& d) {
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("OC-2");
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(erp.Ui().Shown("abaixo do valor mínimo"));
        EXPECT_EQ(d.qtd_item_expedido, 1);
    });
    EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22503"), "OC-2");
}

// ---- discounts and the daily limit --------------------------------------------------------------------------

TEST_F(PedidoCredito, DiscountsOfASuframaCustomer) {
    Abre(22504, [&](Detalhe& d) {
        // The SUFRAMA rate as promotional discount, the condition's
        // financial discount, the ceilings of the condition.
        EXPECT_TRUE(d.TabSheet1->TabVisible());
        EXPECT_TRUE(d.lblSuframa->Visible());
        EXPECT_TRUE(d.DBDescontoPromocional->Visible());
        EXPECT_FALSE(d.DBDescontoPromocional->Enabled());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 7);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_DUPLICATA").AsFloat(), 2);
        EXPECT_FALSE(d.DBDescontoFinanceiro->Enabled());
        EXPECT_FALSE(d.DBDescontoEspecial->Visible());
        EXPECT_DOUBLE_EQ(d.promocional_ate, 10);
        EXPECT_DOUBLE_EQ(d.financeiro_ate, 3);
        EXPECT_DOUBLE_EQ(d.especial_ate, 5);
        // A representative without a row grants nothing: the ceilings of
        // the previous one do not stay.
        const double representante = d.MainTable->FieldByName("CODIGO_REPRESENTANTE").AsFloat();
        d.MainTable->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(99999);
        d.Visualiza_Descontos();
        EXPECT_FALSE(d.TabSheet1->TabVisible());
        EXPECT_DOUBLE_EQ(d.promocional_ate, 0);
        EXPECT_DOUBLE_EQ(d.financeiro_ate, 0);
        EXPECT_DOUBLE_EQ(d.especial_ate, 0);
        d.MainTable->FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(representante);
        // A promotional discount of the condition wins over the rate.
        Exec("UPDATE KORVA_VEN.CONDICAO_DESCONTO SET DESCONTO_PROMOCIONAL = 4 WHERE ID_CONDICAO_DESCONTO = 22500");
        d.Visualiza_Descontos();
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 4);
        // Expired: no SUFRAMA; the representative grants no promotional one.
        Exec("UPDATE KORVA_VEN.CONDICAO_DESCONTO SET DESCONTO_PROMOCIONAL = NULL WHERE ID_CONDICAO_DESCONTO = 22500");
        Exec("UPDATE KORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1 WHERE CODIGO_CLIENTE = 22505");
        d.Visualiza_Descontos();
        EXPECT_TRUE(d.TabSheet1->TabVisible());  // the financial discount still shows it
        EXPECT_FALSE(d.lblSuframa->Visible());
        EXPECT_FALSE(d.DBDescontoPromocional->Visible());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 0);
        // A billed order keeps what it was billed with; the tab follows the rules.
        d.MainTable->FieldByName("SITUACAO").SetAsString("F");
        d.MainTable->FieldByName("DESCONTO_DUPLICATA").SetAsFloat(1.5);
        Exec("DELETE FROM KORVA_VEN.CONDICAO_DESCONTO WHERE ID_CONDICAO_DESCONTO = 22500");
        d.Visualiza_Descontos();
        EXPECT_FALSE(d.TabSheet1->TabVisible());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_DUPLICATA").AsFloat(), 1.5);
        d.MainTable->FieldByName("SITUACAO").SetAsString("A");
    });
}

TEST_F(PedidoCredito, DailyLimitOfTheCustomerOrItsChain) {
    // Today the chain's Mooca store already ordered 450.00.
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, "
         "SITUACAO) VALUES (22530, 22530, 1, 22502, TRUNC(SYSDATE), 'A')");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (22530, 22530, 1, 10, 45, 'P', 0)");
    Abre(22500, [&](Detalhe& d) {
        d.MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(0);
        struct Caso {
            const char* proprio;
            const char* rede;
            const char* situacao;  // of the store's order
            double pendente;
            bool ultrapassa;
        };
        const Caso casos[] = {
            {"0", "500", "A", 40, false},   // 450 + 40 within 500
            {"0", "500", "A", 60, true},    // 450 + 60 over
            {"0", "500", "C", 60, false},   // cancelled orders do not count
            {"0", "400", "A", 60, true},    // the day already over the limit: any more is over
            {"0", "450", "A", 0.01, true},  // the day exactly at the limit: one cent more is over
            {"0", "0", "A", 1e6, false},    // no limit
            {"-1", "500", "A", 1e6, false}, // a negative own limit is none
            {"600", "0", "A", 60, false},   // its own limit counts its own orders only
            {"600", "500", "A", 160, false},  // ... also when its head office has a limit of its own
            {"600", "500", "A", 601, true},
        };
        for (const Caso& c : casos) {
            Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + c.situacao + "' WHERE SEQUENCIAL_PEDIDO = 22530");
            Limites(d, c.proprio, c.rede);
            EXPECT_EQ(d.UltrapassouLimiteDia(c.pendente), c.ultrapassa) << c.proprio << "/" << c.rede << "/" << c.situacao
                                                                       << "/" << c.pendente;
        }
    });
}

// Sums of amounts land a hair off the cent in binary (1000.20 + 2000.40 reads
// 3000.6000000000004, 1000.00 - 700.70 reads 299.29999999999995): exactly the
// limit is within it, one cent more is over it.
TEST_F(PedidoCredito, OrderLimitsAreReachedToTheCent) {
    // Today the customer's own other order: 700.70.
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, "
         "SITUACAO) VALUES (22531, 22531, 1, 22501, TRUNC(SYSDATE), 'A')");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (22531, 22531, 1, 10, 70.07, 'P', 0)");
    Abre(22500, [&](Detalhe& d) {
        struct Caso {
            bool porDia;
            const char* limite;
            double total, pendente;
            bool ultrapassa;
        };
        const Caso casos[] = {
            {false, "3000.60", 1000.20, 2000.40, false},  // per order: exactly the limit
            {false, "3000.60", 1000.20, 2000.41, true},
            {true, "1000", 299.30, 0, false},             // per day: 700.70 + 299.30
            {true, "1000", 299.30, 0.01, true},
            {true, "1000", 0, 299.30, false},
            {true, "1000", 0, 299.31, true},
            {true, "700.70", 0, 0.01, true},             // the day already at the limit
            {true, "700.70", 0, 0, false},
        };
        for (const Caso& c : casos) {
            Limites(d, c.limite, "0");
            d.MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(c.total);
            const bool ultrapassa = c.porDia ? d.UltrapassouLimiteDia(c.pendente) : d.UltrapassouLimitePedido(c.pendente);
            EXPECT_EQ(ultrapassa, c.ultrapassa) << c.porDia << "/" << c.total << "/" << c.pendente;
        }
    });
}

// ---- closing and reopening ----------------------------------------------------------------------------------

TEST_F(PedidoCredito, ClosingValidatesInTheDatabase) {
    Exec("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_PRODUCAO_ENCOMENDA = 1");
    // A reason of the database: its text, nothing written. (A blocked
    // customer is refused by the header's own save rules before.)
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (22590, 22501, 2, 5, 5, 0, 'P', 0)");
    Abre(22501, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("está sem quantidade ou preço"));
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
    });
    EXPECT_EQ(Numero("SELECT NVL(FECHADO, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22501"), 0);
    // Already on a loading list: saving closes it without asking.
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 22590");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5001 WHERE SEQUENCIAL_PEDIDO = 22501");
    erp.Ui().ClearLog();
    Abre(22501, [&](Detalhe& d) {
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_FALSE(erp.Ui().Shown("Fechar o pedido?"));
    EXPECT_EQ(Numero("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22501"), 1);
    // A make-to-order company closing an order without such items: "ES".
    Exec("UPDATE KORVA_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 22504");
    Abre(22504, [&](Detalhe& d) {
        EXPECT_TRUE(d.vProducaoSobEncomenda);
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_FALSE(d.Visible());  // closed from the button: the screen closes
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
    });
    EXPECT_EQ(Texto("SELECT FECHADO || '/' || REVALIDAR_PEDIDO || '/' || SITUACAO_PRODUCAO FROM KORVA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 22504"),
              "1/0/ES");
}

// Block rows written by the customer screens may lack a date, a reason or
// a type; the header's rule (latest date) does not see an undated row, the
// database's check does: a null reason is shown empty, a null type blocks
// nothing.
TEST_F(PedidoCredito, ClosingReadsBlockRowsWithoutReasonOrType) {
    struct Caso {
        const char* tipo;
        const char* mensagem;  // null: the order closes
    };
    const Caso casos[] = {{"'B'", "Cliente bloqueado: "}, {"NULL", nullptr}};
    for (const Caso& c : casos) {
        Exec(std::string("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                         "DATA, MOTIVO, TIPO) VALUES (22590, 22505, NULL, NULL, ") + c.tipo + ")");
        erp.Ui().ClearLog();
        Abre(22504, [&](Detalhe& d) {
            erp.Ui().Click(d.B_FecharPedido);
            EXPECT_FALSE(erp.Ui().Shown("Could not convert")) << c.tipo;
            if (c.mensagem) {
                EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.tipo;
            }
            EXPECT_EQ(d.Visible(), c.mensagem != nullptr) << c.tipo;
        });
        EXPECT_EQ(Numero("SELECT NVL(FECHADO, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22504"),
                  c.mensagem ? 0 : 1)
            << c.tipo;
        Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE ID_HISTORICO_BLOQUEIO = 22590");
    }
}

TEST_F(PedidoCredito, ClosingAChainOrderGeneratesTheStoreOrders) {
    // Awaiting approval: no distribution yet.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 22500");
    Abre(22500, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("Para gerar a Distribuição o pedido precisa primeiro ser Aprovado"));
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 22500"), 0);
    // Approved: one order per store with its quantities; the order itself
    // is cancelled.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 22500");
    Abre(22500, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
        EXPECT_FALSE(d.Visible());
    });
    const auto filhos = Rows(
        "SELECT P.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, P.FECHADO FROM KORVA_VEN.PEDIDO P, "
        "KORVA_VEN.ITEM_PEDIDO I WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 22500 AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "ORDER BY P.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO");
    ASSERT_EQ(filhos.size(), 4u);
    const double esperado[4][3] = {{22502, 1, 200}, {22502, 2, 60}, {22503, 1, 100}, {22503, 2, 40}};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(filhos[i][j].AsFloat(), esperado[i][j]) << i << "," << j;
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22500"), "C");
    // the header saved after the generation keeps the cancellation's date
    EXPECT_FALSE(Scalar("SELECT DATA_CANCELAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22500").IsNull());
}

// The order's freight, expense and insurance are shared over the store
// orders by the value of their items, to the cent and adding up to the
// order's; the quantities typed for the whole item in the billing unit and
// as auxiliary go by each store's quantity.
TEST_F(PedidoCredito, StoreOrdersShareTheOrdersAmountsAndTheItemsQuantities) {
    // Three stores: 100 kg each of the 300 kg at 42,90; 60 + 40 of the 100 kg
    // at 69,90 (the third store none): worth 8.484,00, 7.086,00 and 4.290,00.
    Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_1 = 100, CODIGO_CLIENTE_3 = 22501, "
         "QUANTIDADE_3 = 100 WHERE ID_PEDIDO_DISTRIBUICAO_REDE = 22500");
    Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 22501 WHERE ID_PEDIDO_DISTRIBUICAO_REDE = 22501");
    Exec("UPDATE KORVA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1, VALOR_FRETE = 90, DESPESA_ADICIONAL = 5, VALOR_SEGURO = 10 "
         "WHERE SEQUENCIAL_PEDIDO = 22500");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO_FATURAMENTO = 1, QUANTIDADE_FATURAMENTO = 7, "
         "VALOR_UNITARIO_FATURAMENTO = 1838.57, QUANTIDADE_AUXILIAR = 31 WHERE SEQUENCIAL_ITEM_PEDIDO = 22500");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO_FATURAMENTO = 2, QUANTIDADE_FATURAMENTO = 25, "
         "VALOR_UNITARIO_FATURAMENTO = 279.60 WHERE SEQUENCIAL_ITEM_PEDIDO = 22501");
    Abre(22500, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
    });
    EXPECT_EQ(Texto("SELECT VALOR_FRETE || '/' || DESPESA_ADICIONAL || '/' || VALOR_SEGURO FROM KORVA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 22500"),
              "90/5/10");
    auto linhas = [&](const std::string& sql) {
        std::vector<std::string> l;
        for (const auto& r : Rows(sql)) l.push_back(r[0].AsString());
        return l;
    };
    EXPECT_EQ(linhas("SELECT CODIGO_CLIENTE || ' ' || VALOR_FRETE || ' ' || DESPESA_ADICIONAL || ' ' || VALOR_SEGURO "
                     "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 22500 ORDER BY CODIGO_CLIENTE"),
              (std::vector<std::string>{"22501 19.44 1.08 2.16", "22502 38.45 2.14 4.27", "22503 32.11 1.78 3.57"}));
    EXPECT_EQ(Texto("SELECT SUM(VALOR_FRETE) || '/' || SUM(DESPESA_ADICIONAL) || '/' || SUM(VALOR_SEGURO) "
                    "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 22500"),
              "90/5/10");
    EXPECT_EQ(linhas("SELECT P.CODIGO_CLIENTE || ' ' || I.SEQUENCIAL_PRODUTO || ' ' || I.QUANTIDADE || ' ' || "
                     "I.QUANTIDADE_FATURAMENTO || ' ' || NVL(TO_CHAR(I.QUANTIDADE_AUXILIAR), '-') "
                     "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
                     "WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 22500 AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                     "ORDER BY P.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO"),
              (std::vector<std::string>{"22501 1 100 2.3333 10.333", "22502 1 100 2.3334 10.334", "22502 2 60 15 -",
                                        "22503 1 100 2.3333 10.333", "22503 2 40 10 -"}));
}

TEST_F(PedidoCredito, NegotiatedMixQuantityMustBeReached) {
    Exec("UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P' "
         "WHERE SEQUENCIAL_TABELA_PRECO = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 9.6, VALOR_UNITARIO = 100 WHERE SEQUENCIAL_PEDIDO = 22504");
    Exec("UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 10 WHERE SEQUENCIAL_PEDIDO = 22504");
    Abre(22504, [&](Detalhe& d) {
        ASSERT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("O Total de itens do Pedido não atingiu a quantidade Prevista!"));
        EXPECT_TRUE(d.Visible());
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(9);
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_EQ(Texto("SELECT FECHADO || '/' || QUANTIDADE_PREVISTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22504"),
              "1/10");
}

TEST_F(PedidoCredito, ReopeningNeedsTheRightAndNothingDownstream) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, DISTRIBUICAO_REDE = 1, SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE "
         "WHERE SEQUENCIAL_PEDIDO = 22504");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, "
         "SITUACAO, FECHADO, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_ROMANEIO) VALUES (22540, 22540, 1, 22505, "
         "TRUNC(SYSDATE), 'A', 1, 22504, 5001)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (22540, 22540, 3, 400, 12.5, 'P', 0)");
    auto reabre = [&](const std::string& mensagem) {
        Abre(22504, [&](Detalhe& d) {
            ASSERT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
            erp.Ui().Click(d.B_FecharPedido);
            EXPECT_TRUE(erp.Ui().Shown(mensagem)) << mensagem;
            EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
        });
        EXPECT_EQ(Numero("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22504"), 1);
    };
    reabre("Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"22540\" está adicionado ao romaneio "
           "5001. Remova o pedido filho da carga para que seja possível reabrir o pedido principal.");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 22540");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE USERNAME = 'KORVA'");
    reabre("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'KORVA'");
    Exec("INSERT INTO KORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (22500, 22504)");
    erp.Ui().AnswerAlways("Ordem de Transferência", vcl::mrOk);
    reabre("é proveniente de uma transferência e não pode ser alterado nesta tela.");
    Exec("DELETE FROM KORVA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 22500");
    // With the right: the generated order undone, the order approved and
    // open again, its cancellation gone also after the next save.
    Abre(22504, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_TRUE(d.exibeMensagem);
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("OC-22504");
        erp.Ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 22504"), 0);
    EXPECT_EQ(Texto("SELECT FECHADO || '/' || SITUACAO || '/' || NVL(TO_CHAR(DATA_CANCELAMENTO), '-') || '/' || "
                    "PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22504"),
              "0/A/-/OC-22504");
    // A plain reopen flags the order for revalidation.
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, DISTRIBUICAO_REDE = 0, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 22504");
    Abre(22504, [&](Detalhe& d) {
        EXPECT_TRUE(d.DBEdit3->ReadOnly);  // a closed order is locked
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_FALSE(d.DBEdit3->ReadOnly);
    });
    EXPECT_EQ(Texto("SELECT FECHADO || '/' || REVALIDAR_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22504"),
              "0/1");
    // A sealed loading list.
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, SEQUENCIAL_ROMANEIO = 22500 WHERE SEQUENCIAL_PEDIDO = 22504");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO, NUMERO_LACRE) VALUES (22500, 'ABC1D23', 'L-9')");
    reabre("já teve seu romaneio encerrado ao receber o lacre.");
}

// ---- the card link ------------------------------------------------------------------------------------------

// Whether the whole control shows: inside its parent, and that parent inside
// its own, up to the form's client area (a child past its parent's edge is
// cut off and cannot be clicked there; a group box's caption line may hold
// controls, as its refresh button).
bool Inteiro(const vcl::TControl* c) {
    int esquerda = c->Left, topo = c->Top, direita = c->Left + c->Width, base = c->Top + c->Height;
    for (const vcl::TWinControl* p = c->Parent(); p; p = p->Parent()) {
        const vcl::TRect a = p->Parent() ? vcl::TRect{0, 0, p->Width, p->Height} : p->ClientArea();
        if (esquerda < a.Left || topo < a.Top || direita > a.Right || base > a.Bottom) return false;
        esquerda += p->Left, direita += p->Left, topo += p->Top, base += p->Top;
    }
    return true;
}

TEST_F(PedidoCredito, PaymentSituationShowsTheOrdersCardHistory) {
    Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
         "OPERACAO, DATA, VALOR, STATUS) VALUES (1, 22502, 'A', SYSDATE, 150, 7)");
    int mostrado = 0;
    erp.Ui().OnModal<TF_HistoricoTransacaoPagamento>(
        "F_HistoricoTransacaoPagamento", [&](TF_HistoricoTransacaoPagamento& h) {
            ++mostrado;
            EXPECT_EQ(h.VSequencialPedido, 22502);
            ASSERT_TRUE(h.Q_HistoricoTransacaoPagamento->Active());
            EXPECT_EQ(h.Q_HistoricoTransacaoPagamento->FieldByName("STATUS").AsString(), "Autorizado");
            h.Close();
        });
    Abre(22502, [&](Detalhe& d) {
        // The card state makes the customer-situation box taller than the
        // header's own panels: the header holds it, and the SEFAZ box below it.
        for (bool sefaz : {false, true}) {
            d.gbConsultaSefaz->SetVisible(sefaz);
            d.AjustaPainelSituacaoCliente();
            d.Realign();
            ASSERT_TRUE(d.btnSituacaoPagamento->Showing());
            for (const vcl::TControl* c : std::initializer_list<const vcl::TControl*>{
                     d.btnSituacaoPagamento, d.btnAtualizaLimiteCredito, d.B_SolicitaCredito, d.btnHabilitaPedido})
                if (c->Showing()) {
                    EXPECT_TRUE(Inteiro(c)) << c->Name() << (sefaz ? " with the SEFAZ box" : "");
                }
        }
        erp.Ui().Click(d.btnSituacaoPagamento);
    });
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(F_HistoricoTransacaoPagamento, nullptr);  // released when closed
}

TEST_F(PedidoCredito, CardSpeciesGetsItsLinkWhenClosed) {
    int criados = 0;
    std::string pedido;
    static std::string resposta;
    static int* contador = nullptr;
    static std::string* recebido = nullptr;
    contador = &criados;
    recebido = &pedido;
    Detalhe::CriarLinkPagamento = [](const std::string& id, std::string& json) -> std::string {
        ++*contador;
        *recebido = id;
        json = "{}";
        return resposta;
    };
    // Not installed: the close stops with the checkout's error.
    Abre(22502, [&](Detalhe& d) {
        EXPECT_TRUE(d.pnlSituacaoPagamento->Visible());
        Detalhe::TLinkPagamento criar = Detalhe::CriarLinkPagamento;
        Detalhe::CriarLinkPagamento = nullptr;
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("Erro ao comunicar com a Cielo \r"));
        Detalhe::CriarLinkPagamento = criar;
        // The service's error: refused, the order stays open.
        resposta = "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown(
            "Erro ao comunicar com a Cielo \rEspécie de Cobrança não configurada para Checkout Cielo, Verifique."));
        EXPECT_EQ(criados, 1);
        EXPECT_EQ(pedido, "22502");
        EXPECT_TRUE(d.Visible());
    });
    EXPECT_EQ(Numero("SELECT NVL(FECHADO, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22502"), 0);
    // "OK": the order closes.
    resposta = "OK";
    Abre(22502, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    EXPECT_EQ(criados, 2);
    EXPECT_EQ(Numero("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22502"), 1);
    // A request went to the operator: no reopening.
    Exec("UPDATE KORVA_VEN.PEDIDO SET CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = 'CIELO-1' WHERE SEQUENCIAL_PEDIDO = 22502");
    Abre(22502, [&](Detalhe& d) {
        EXPECT_EQ(d.DBTextSituacaoPagamento->Field()->AsString(), "Aguardando Aprovação Financeira");
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"));
        EXPECT_THROW(d.ExcluiSuperLinkCartao(), rtl::Exception);
    });
    EXPECT_EQ(Numero("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 22502"), 1);
    // Card species outside the checkout, and other species: no link.
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '0' WHERE ID_ESPECIE_COBRANCA = 22500");
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 0, CARTAO_SITUACAO = NULL, ORDER_NUMBER_LINK = NULL "
         "WHERE SEQUENCIAL_PEDIDO = 22502");
    Abre(22502, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    Abre(22504, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    EXPECT_EQ(criados, 2);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (22502, 22504) AND FECHADO = 1"), 2);
}

// ---- the card order of the demo against the acquirer's checkout --------------------------------------------

// The module's own checkout wiring, as loading leaves it (other suites put
// fakes in its place).
const Detalhe::TLinkPagamento kCriarLink = Detalhe::CriarLinkPagamento;
const Detalhe::TLinkPagamento kExcluirLink = Detalhe::ExcluirLinkPagamento;
const U_DigitacaoPedidoCancelamento::TCriaCheckout kCriaCheckout = U_DigitacaoPedidoCancelamento::CriaCheckout;

std::unique_ptr<checkout::Checkout> PedidoCredito::Adquirente() {
    auto a = std::make_unique<checkout::Checkout>(
        peer::Settings(nlohmann::json{{"client_id", "korva-checkout-demo"}, {"client_secret", "ck-demo-9923-segredo"}}),
        ":memory:");
    a->Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 9923001",
         {{"U", rtl::Variant(a->Url("api"))}});
    Detalhe::CriarLinkPagamento = kCriarLink;
    Detalhe::ExcluirLinkPagamento = kExcluirLink;
    return a;
}

bool PedidoCredito::CancelaPedidoCartao(const std::function<void(TF_DigitacaoPedidoCancelamento&)>& confirma) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = 'KORVA'");
    erp.Ui().AnswerAlways("Deseja cancelar o pedido selecionado ?", vcl::mrYes);
    erp.Ui().AnswerAlways("Confirma o cancelamento do pedido?", vcl::mrYes);
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoCancelamento>(
        "F_DigitacaoPedidoCancelamento", [&](TF_DigitacaoPedidoCancelamento& c) {
            mostrado = true;
            erp.Ui().Select(c.cmbMotivo, "DESISTENCIA DO CLIENTE");
            confirma(c);
            if (!c.ModalDone() && c.ModalResult() == vcl::mrNone) c.Close();
        });
    erp.Ui().Click(lista->B_Localiza);
    if (!lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 9923001)) {
        ADD_FAILURE() << "the card order is not listed";
        return false;
    }
    erp.Ui().Click(lista->B_Cancela);
    return mostrado;
}

// The demo's card order walked as the clerk and the card holder walk it: the
// order is closed and gets its link (a new token first: the stored one has
// lapsed), the history shows the pre-authorisation, the card holder pays,
// and cancelling the order reads the payment by link, voids it and deletes
// the link.
TEST_F(PedidoCredito, DemoCardOrderPaidThenCancelledThroughTheCheckout) {
    const auto acquirer = Adquirente();
    U_DigitacaoPedidoCancelamento::CriaCheckout = kCriaCheckout;
    const auto pedido = [&](const char* colunas) {
        return Texto(std::string("SELECT ") + colunas + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
    };
    const auto historico = [&] {
        std::string r;
        for (const auto& l : Rows("SELECT OPERACAO || '/' || STATUS || '/' || NVL(TO_CHAR(VALOR), '-') L "
                                  "FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 9923001 "
                                  "ORDER BY ID_HISTORICO_TRANSACAO_CARTAO"))
            r += (r.empty() ? "" : " ") + l.at(0).AsString();
        return r;
    };

    Abre(9923001, [&](Detalhe& d) {
        // The items' grid names each product by its code.
        std::vector<std::string> produtos;
        for (d.Q_Item_Pedido->First(); !d.Q_Item_Pedido->Eof(); d.Q_Item_Pedido->Next())
            produtos.push_back(d.Q_Item_Pedido->FieldByName("CODIGO_PRODUTO").DisplayText());
        EXPECT_EQ(produtos, (std::vector<std::string>{"1001", "1002"}));
        erp.Ui().Click(d.B_FecharPedido);
    });
    // 20 x 42,90 + 15 x 69,90 asked for in cents, the items' kilograms in grams.
    EXPECT_EQ(pedido("FECHADO || '/' || SITUACAO || '/' || CARTAO_SITUACAO"), "1/E/P");
    const std::string link = pedido("ID_LINK");
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(pedido("URL_LINK"), acquirer->Url("api") + "/pagar/" + link);
    EXPECT_EQ(historico(), "A/1/1906.5");
    auto enviados = acquirer->Requisicoes();
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].Caminho, "/api/public/v2/token");
    EXPECT_EQ(enviados[0].Autorizacao, "Basic");
    EXPECT_EQ(enviados[1].Metodo + " " + enviados[1].Caminho, "POST /api/public/v1/products");
    EXPECT_NE(enviados[1].Corpo.find(R"("price":"190650","weight":"35000")"), std::string::npos) << enviados[1].Corpo;
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9923001 "
                     "AND VALIDADE_TOKEN > SYSDATE"),
              1);
    EXPECT_EQ(Texto("SELECT DESTINATARIO FROM KORVA.NOTIFICACAO WHERE CHAVE = '9923001'"),
              "compras@emporionobre.com.br");

    // The payment-situation button lists what happened.
    int mostrado = 0;
    erp.Ui().OnModal<TF_HistoricoTransacaoPagamento>(
        "F_HistoricoTransacaoPagamento", [&](TF_HistoricoTransacaoPagamento& h) {
            ++mostrado;
            db::TQuery& q = *h.Q_HistoricoTransacaoPagamento;
            EXPECT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(q.FieldByName("OPERACAO").AsString(), "Pré-Autorização Crédito");
            EXPECT_EQ(q.FieldByName("STATUS").AsString(), "Pendente");
            EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "1.906,50");
            h.Close();
        });
    Abre(9923001, [&](Detalhe& d) { erp.Ui().Click(d.btnSituacaoPagamento); });
    EXPECT_EQ(mostrado, 1);

    // The card holder pays; cancelling the order finds the payment, voids it and deletes the link.
    const std::string numero = acquirer->Pagar(link, "Authorized", "Visa");
    ASSERT_FALSE(numero.empty());
    EXPECT_TRUE(CancelaPedidoCartao([&](TF_DigitacaoPedidoCancelamento& c) { erp.Ui().Click(c.btnConfirmar); }));
    EXPECT_EQ(historico(), "A/1/1906.5 P/7/1906.5 C/5/1906.5 C/5/-");
    EXPECT_EQ(pedido("ORDER_NUMBER_LINK || '/' || NVL(ID_LINK, '-') || '/' || CARTAO_SITUACAO || '/' || SITUACAO"),
              numero + "/-/C/C");
    enviados = acquirer->Requisicoes();
    ASSERT_EQ(enviados.size(), 5u);
    EXPECT_EQ(enviados[2].Metodo + " " + enviados[2].Caminho, "GET /api/public/v1/products/" + link + "/payments");
    EXPECT_EQ(enviados[3].Metodo + " " + enviados[3].Caminho, "PUT /api/public/v2/orders/" + numero + "/void");
    EXPECT_EQ(enviados[4].Metodo + " " + enviados[4].Caminho, "DELETE /api/public/v1/products/" + link);
    U_DigitacaoPedidoCancelamento::CriaCheckout = nullptr;
}

// The checkout answers its failures instead of raising them: each one keeps
// the dialog open and the order as it is, with its card hold and the link
// the customer could still pay. A retry after the void went through finds
// the payment voided already and only deletes the link.
TEST_F(PedidoCredito, ACheckoutFailureKeepsTheCardOrderAndItsLink) {
    const auto acquirer = Adquirente();
    U_DigitacaoPedidoCancelamento::CriaCheckout = kCriaCheckout;
    const auto estado = [&] {
        return Texto("SELECT SITUACAO || '/' || CARTAO_SITUACAO || '/' || NVL(ID_LINK, '-') FROM KORVA_VEN.PEDIDO "
                     "WHERE SEQUENCIAL_PEDIDO = 9923001");
    };
    Abre(9923001, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    const std::string link = Texto("SELECT ID_LINK FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
    ASSERT_FALSE(link.empty());
    const std::string numero = acquirer->Pagar(link, "Authorized", "Visa");
    ASSERT_FALSE(numero.empty());
    const size_t antes = acquirer->Requisicoes().size();

    bool fechado = false;
    EXPECT_TRUE(CancelaPedidoCartao([&](TF_DigitacaoPedidoCancelamento& c) {
        // The peer's failing route for one try, the step whose error that
        // try shows and the order afterwards.
        const std::string falhou = "\r" R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})";
        const struct {
            const char *Metodo, *Caminho, *Etapa;
            std::string Estado;
        } falhas[] = {
            // The payment lookup's failure says nothing of the payment: nothing voided, nothing deleted.
            {"GET", "/payments", "Erro cancelamento Cielo (ConsultarPagamentoIDLink) ", "E/P/" + link},
            {"PUT", "/void", "Erro cancelamento Cielo (CancelarTransacao) ", "A/A/" + link},
            {"DELETE", "/products/", "Erro cancelamento Cielo(ExcluirLinkPagamento) ", "A/C/" + link},
        };
        for (const auto& f : falhas) {
            acquirer->AddSwitch({f.Metodo, f.Caminho, 500, 1, 0, ""});
            erp.Ui().ClearLog();
            erp.Ui().Click(c.btnConfirmar);
            EXPECT_TRUE(erp.Ui().Shown(f.Etapa + falhou)) << f.Caminho;
            EXPECT_EQ(c.ModalResult(), vcl::mrNone) << f.Caminho;
            EXPECT_EQ(estado(), f.Estado) << f.Caminho;
        }
        erp.Ui().Click(c.btnConfirmar);
        fechado = c.ModalResult() != vcl::mrNone;
    }));
    EXPECT_TRUE(fechado);
    EXPECT_EQ(estado(), "C/C/-");
    // What reached the peer past its failing routes: one void, the link
    // deleted by the last try alone.
    std::vector<std::string> enviados;
    const auto todos = acquirer->Requisicoes();
    for (size_t i = antes; i < todos.size(); ++i) enviados.push_back(todos[i].Metodo + " " + todos[i].Caminho);
    EXPECT_EQ(enviados, (std::vector<std::string>{"GET /api/public/v1/products/" + link + "/payments",
                                                  "PUT /api/public/v2/orders/" + numero + "/void",
                                                  "DELETE /api/public/v1/products/" + link}));
    U_DigitacaoPedidoCancelamento::CriaCheckout = nullptr;
}

// A link nobody paid through: the acquirer answers its payments with 404
// within the link's validity; nothing to void, the link is deleted and the
// order cancelled.
TEST_F(PedidoCredito, AnUnpaidLinksOrderIsCancelledWithoutAVoid) {
    const auto acquirer = Adquirente();
    U_DigitacaoPedidoCancelamento::CriaCheckout = kCriaCheckout;
    Abre(9923001, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    const std::string link = Texto("SELECT ID_LINK FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
    ASSERT_FALSE(link.empty());
    const size_t antes = acquirer->Requisicoes().size();
    acquirer->AddSwitch({"GET", "/payments", 404, 1, 0, "Nenhum pagamento encontrado"});
    EXPECT_TRUE(CancelaPedidoCartao([&](TF_DigitacaoPedidoCancelamento& c) { erp.Ui().Click(c.btnConfirmar); }));
    EXPECT_EQ(
        Texto("SELECT SITUACAO || '/' || NVL(ID_LINK, '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001"),
        "C/-");
    // What reached the peer past its failing route: the deletion, no void.
    std::vector<std::string> enviados;
    const auto todos = acquirer->Requisicoes();
    for (size_t i = antes; i < todos.size(); ++i) enviados.push_back(todos[i].Metodo + " " + todos[i].Caminho);
    EXPECT_EQ(enviados, std::vector<std::string>{"DELETE /api/public/v1/products/" + link});
    U_DigitacaoPedidoCancelamento::CriaCheckout = nullptr;
}

// A close the database refuses after the link was made (an item without
// price) leaves the order open with its link; the order is then closed
// again with the price typed. The first link.
std::string PedidoCredito::FechaDeNovoAposRecusa() {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 9923002");
    Abre(9923001, [&](Detalhe& d) {
        erp.Ui().Click(d.B_FecharPedido);
        EXPECT_TRUE(erp.Ui().Shown("está sem quantidade ou preço"));
    });
    EXPECT_EQ(EstadoCartao(), "0 notices 1");
    const std::string primeiro = LinkCartao();
    EXPECT_FALSE(primeiro.empty());
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 69.90 WHERE SEQUENCIAL_ITEM_PEDIDO = 9923002");
    Abre(9923001, [&](Detalhe& d) { erp.Ui().Click(d.B_FecharPedido); });
    return primeiro;
}

std::string PedidoCredito::EstadoCartao() {
    return Texto("SELECT NVL(FECHADO, 0) || ' notices ' || (SELECT COUNT(*) FROM KORVA.NOTIFICACAO "
                 "WHERE CHAVE = '9923001') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
}

std::string PedidoCredito::LinkCartao() {
    return Texto("SELECT ID_LINK FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
}

int PedidoCredito::Chamadas(checkout::Checkout& acquirer, const std::string& metodo, const std::string& caminho) {
    int n = 0;
    for (const auto& r : acquirer.Requisicoes()) n += r.Metodo == metodo && r.Caminho == caminho;
    return n;
}

// The next close brings the first link to the order's amount instead of
// making a second one the customer could also pay, and the customer is
// told of the link once.
TEST_F(PedidoCredito, AnOrderClosedAgainAfterTheDatabaseRefusedItKeepsItsOneLink) {
    const auto acquirer = Adquirente();
    const std::string primeiro = FechaDeNovoAposRecusa();
    EXPECT_EQ(EstadoCartao(), "1 notices 1");
    EXPECT_EQ(LinkCartao(), primeiro);
    EXPECT_EQ(Chamadas(*acquirer, "POST", "/api/public/v1/products"), 1);
    EXPECT_EQ(Chamadas(*acquirer, "PUT", "/api/public/v1/products/" + primeiro), 1);
    // The amount asked for now is the whole order's.
    EXPECT_EQ(Texto("SELECT OPERACAO || '/' || VALOR FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE "
                    "ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM "
                    "KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 9923001)"),
              "A/1906.5");
}

// An installation whose checkout API has no link update still closes such
// an order: it gets a new link, as a first close does.
TEST_F(PedidoCredito, AnOrderClosedAgainWithoutTheLinkUpdateGetsANewLink) {
    const auto acquirer = Adquirente();
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = 9923001 "
         "AND NOME_RECURSO = 'AtualizarLinkPagamento'");
    const std::string primeiro = FechaDeNovoAposRecusa();
    EXPECT_FALSE(erp.Ui().Shown("Erro ao comunicar com a Cielo"));
    EXPECT_EQ(EstadoCartao(), "1 notices 2");
    EXPECT_NE(LinkCartao(), primeiro);
    EXPECT_EQ(Chamadas(*acquirer, "POST", "/api/public/v1/products"), 2);
    EXPECT_EQ(Chamadas(*acquirer, "PUT", "/api/public/v1/products/" + primeiro), 0);
}

// A close the screen itself refuses (no remittance customer, no items, the
// negotiated mix short of its expected quantity) asks the acquirer for no
// link and sends the customer no notice, from the close button, the save
// and the new order alike: a link left live for another amount could be
// paid. The close that goes through gets its one link.
TEST_F(PedidoCredito, ARefusedCloseCreatesNoCardLink) {
    const auto acquirer = Adquirente();
    const auto links = [&] {
        int n = 0;
        for (const auto& r : acquirer->Requisicoes()) n += r.Metodo == "POST" && r.Caminho == "/api/public/v1/products";
        return n;
    };
    const auto estado = [&] {
        return Texto("SELECT FECHADO || '/' || NVL(ID_LINK, '-') || '/' || NVL(CARTAO_SITUACAO, '-') "
                     "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001") +
               " notices " + Texto("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE CHAVE = '9923001'") + " history " +
               Texto("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 9923001");
    };
    const std::string itens =
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) ";
    struct Caso {
        const char* recusa;
        const char* botao;
        std::vector<std::string> prepara, desfaz;
        const char* mensagem;
    };
    const std::vector<Caso> casos{
        {"remittance customer missing", "&Grava",
         {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10"},
         {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10"},
         "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
        {"no items", "&Novo",
         {"DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001"},
         {itens + "VALUES (9923001, 9923001, 1, 20, 20, 42.90, 'P', 'B', 0)",
          itens + "VALUES (9923002, 9923001, 2, 15, 15, 69.90, 'P', 'B', 0)"},
         "Atenção! É Necessário informar os itens do pedido."},
        {"expected quantity not reached", "&Fechar",
         {"UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P' "
          "WHERE SEQUENCIAL_TABELA_PRECO = 1",
          "UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 40 WHERE SEQUENCIAL_PEDIDO = 9923001"},
         {},
         "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para "
         "realizar o Fechamento do Pedido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        for (const auto& s : c.prepara) Exec(s);
        Abre(9923001, [&](Detalhe& d) {
            vcl::TControl* botao = c.botao == std::string("&Grava")   ? d.B_Grava
                                  : c.botao == std::string("&Novo") ? d.B_Novo
                                                                    : d.B_FecharPedido;
            erp.Ui().AnswerTo("Fechar o pedido?", vcl::mrYes);
            erp.Ui().Click(botao);
            EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
            EXPECT_TRUE(d.Visible());
            EXPECT_EQ(estado(), "0/-/- notices 0 history 0");
            EXPECT_EQ(links(), 0);
            if (c.desfaz.empty()) {
                // 35 kg typed, the expected 40 brought down to them: closed,
                // with the link of the 35 kg.
                d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(35);
                erp.Ui().Click(d.B_FecharPedido);
                EXPECT_FALSE(d.Visible());
            }
        });
        for (const auto& s : c.desfaz) Exec(s);
    }
    EXPECT_EQ(links(), 1);
    const std::string link = Texto("SELECT ID_LINK FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9923001");
    EXPECT_EQ(estado(), "1/" + link + "/P notices 1 history 1");
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 9923001"),
                     1906.5);
}

// The card order's situation box, taller by its payment line, reaches below
// the header's panels; the form grows by what it adds, so the products tab
// under the header holds its top panel, its note and the item buttons down
// to "Liberar" (a tab strip's height spared).
TEST_F(PedidoCredito, TheTallerSituationBoxGrowsTheFormNotTheHeaderOverTheTabs) {
    Abre(9923001, [&](Detalhe& d) {
        ASSERT_TRUE(d.pnlSituacaoPagamento->Visible());
        EXPECT_GE(d.Panel_Abaixo_DbEdits->Height, d.gbSituacaoCliente->Top + d.gbSituacaoCliente->Height);
        const int sobra = d.ClientHeight - d.ToolBar1->Height - d.Panel_Abaixo_DbEdits->Height - d.pnObervacao->Height;
        vcl::TControl* liberar = d.btnLiberarPrecoVenda;
        vcl::TControl* topo = d.DBDataEmbarque->Parent();
        EXPECT_GE(sobra, 30 + topo->Height + d.pnlMensagemGrid->Height + liberar->Top + liberar->Height);
    });
}

}  // namespace credito_test
