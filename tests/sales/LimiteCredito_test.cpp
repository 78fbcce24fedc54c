// The credit-limit request of an order's customer: the request saved from
// the order detail with its stamps, and the dialog's figures and document
// display for a company and a person, alone or in a chain, and for a code
// that is no customer.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Classes.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_Solicita_Alteracao_Limite_Credito.h"
#include "sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "sales/PedidoDetalheDemo.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace limite_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;
using Pedido = TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// The demo's butcher store 8000: 50 000.00 of credit, a company, alone.
class LimiteCredito : public pedido_detalhe_demo::PedidoDetalheDemo {
protected:
    // Runs before each test and hands over to the base fixture, which loads the demo, shows the
    // order list and leaves the standing answers that Abre relies on.
    void SetUp() override {
        // The opener is a variable outside the fixture, so a value set by an earlier test in this
        // process would still be there. Setting it here makes B_SolicitaCredito open the real
        // dialog.
        U_DigitacaoPedidoDetalhe::SolicitaCredito = U_Solicita_Alteracao_Limite_Credito::SolicitaCredito;
        PedidoDetalheDemo::SetUp();
    }

    // A request for the code through a holder, `acao` acting in the dialog.
    void Solicita(double cliente, const std::function<void(Pedido&)>& acao) {
        // Created without an owner, so this guard is what frees the holder. It is declared first
        // in order to outlive the dialog that runs inside DadosCliente.
        rtl::TFreeOnExit<TF_Solicita_Alteracao_Limite_Credito> holder(
            vcl::CreateForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr, F_Solicita_Alteracao_Limite_Credito));
        EXPECT_FALSE(holder->Visible());
        bool mostrado = false;
        // Registered ahead of DadosCliente because the dialog runs inside that call. The lambda
        // can capture locals by reference for the same reason: it is used while this function is
        // still active.
        erp.Ui().OnModal<Pedido>("F_Solicita_Alteracao_Limite_Credito_Detalhe", [&](Pedido& p) {
            mostrado = true;
            acao(p);
            if (p.Visible()) erp.Ui().Click(p.B_Sair);
        });
        // Leaving with an unsaved request answers No, which is why the tests that do not save can
        // expect an empty LIMITE_SOLICITACAO.
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        holder->Detalhe->DadosCliente("PD", cliente);
        // Without this flag a dialog that did not open would skip the expectations in `acao` and
        // the test would pass.
        EXPECT_TRUE(mostrado);
    }
};

TEST_F(LimiteCredito, ARequestFromTheOrderIsStampedPendingFromTheOrder) {
    bool mostrado = false;
    Abre(8001, [&](Detalhe& d) {
        // One modal nests in another: the handler is set inside the order's detail, before the
        // click on B_SolicitaCredito that runs the credit dialog to its end.
        erp.Ui().OnModal<Pedido>("F_Solicita_Alteracao_Limite_Credito_Detalhe", [&](Pedido& p) {
            mostrado = true;
            // The customer comes from the order, so the controls that would pick another customer
            // or start another request are disabled.
            EXPECT_FALSE(p.DBE_Codigo->Enabled());
            EXPECT_FALSE(p.B_ProcuraCliente->Enabled());
            EXPECT_FALSE(p.B_Novo->Enabled());
            EXPECT_EQ(p.DBE_RazaoSocial->Text(), "CASA DE CARNES CORTE FINO LTDA");
            EXPECT_EQ(p.dbInfoSituacao->Caption(), "Pendente");
            EXPECT_EQ(p.dbInfoSituacao->Font.Color, vcl::clRed);
            erp.Ui().Type(p.DBE_LimiteSolicitado, "75000");
            erp.Ui().Type(p.DBM_Motivo, "AUMENTO DE COMPRAS NO FIM DE ANO");
            erp.Ui().Click(p.B_Grava);
            // A save that succeeds closes the dialog, so this handler has no click on B_Sair.
            EXPECT_FALSE(p.Visible());
        });
        ASSERT_TRUE(d.B_SolicitaCredito->Visible());
        ASSERT_TRUE(d.B_SolicitaCredito->Enabled());
        EXPECT_TRUE(erp.Ui().Click(d.B_SolicitaCredito));
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);  // the holder went with the dialog
    const auto r = Rows("SELECT CODIGO_CLIENTE, SITUACAO, ORIGEM, USUARIO, VALOR_SOLICITADO, MOTIVO, DATA - SYSDATE, "
                        "ID_LIMITE_SOLICITACAO FROM KORVA_FIN.LIMITE_SOLICITACAO");
    // An ASSERT, since the lines below index r[0] and would read past the end of an empty result.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 8000);
    EXPECT_EQ(r[0][1].AsString(), "P");
    EXPECT_EQ(r[0][2].AsString(), "PD");
    EXPECT_EQ(r[0][3].AsString(), "KORVA");
    EXPECT_DOUBLE_EQ(r[0][4].AsFloat(), 75000);
    EXPECT_EQ(r[0][5].AsString(), "AUMENTO DE COMPRAS NO FIM DE ANO");
    // The difference is in days, so 1e-3 is about 86 seconds. With the clock fixed at 10:00, a
    // date cut to midnight would give about -0.417 and fail.
    EXPECT_NEAR(r[0][6].AsFloat(), 0, 1e-3);  // the server's time, not the day
    EXPECT_GT(r[0][7].AsFloat(), 0);
}

TEST_F(LimiteCredito, FiguresAndDocumentByKindOfCustomerAndChain) {
    // 1400.00 owed less 200.00 received by the bank: 1200.00 of debt.
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (8000, 8000, 1400)");
    Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 8000, 1, 200, 200, TRUNC(SYSDATE) - 1)");
    const struct {
        const char* Tipo;
        // Spliced into the UPDATE as it stands, so NULL is the keyword and a text value brings its
        // own quotes.
        const char* Matriz;
        const char* Documento;
        const char* Nome;
        // The 0 after the first semicolon keeps the mask's punctuation out of the field's value.
        const char* Mascara;
        bool Rede;
        const char* Cgc;  // as the customer's registry keeps it
        const char* Mostrado;
    } casos[] = {{"J", "NULL", "CNPJ ", "Razão Social ", "99.999.999/9999-99;0;_", false, "12.345.678/0001-95",
                  "12.345.678/0001-95"},
                 {"F", "'22.000.000/0001-00'", "CPF ", "Nome ", "999.999.999-99;0;_", true, "12345678909",
                  "123.456.789-09"}};
    // Both cases rewrite the same customer row, so the debt and the pending orders stay equal
    // while the person type, document and chain change.
    for (const auto& c : casos) {
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = '") + c.Tipo + "', CGC_MATRIZ = " + c.Matriz +
             ", CGC = '" + c.Cgc + "' WHERE CODIGO_CLIENTE = 8000");
        Solicita(8000, [&](Pedido& p) {
            EXPECT_EQ(p.lblDocumento->Caption(), c.Documento) << c.Tipo;
            EXPECT_EQ(p.lblNome->Caption(), c.Nome);
            EXPECT_EQ(p.MainTable->FieldByName("CGC").EditMask, c.Mascara);
            EXPECT_EQ(p.DBE_Documento->Text(), c.Mostrado);
            EXPECT_EQ(p.MainTable->FieldByName("CGC").AsString(), c.Cgc);  // shown, not rewritten
            EXPECT_EQ(p.dbLimiteCreditoR->Visible(), c.Rede);
            EXPECT_EQ(p.dbSaldoR->Visible(), c.Rede);
            EXPECT_TRUE(p.dbSaldoC->Visible());
            db::TQuery* s = p.Q_Situacao_Cliente;
            const double pendentes = s->FieldByName("VALOR_DEBITO_PED_EXIBICAO").AsFloat();
            // The two entered orders: 50 kg of ribs at 22.00, 40 boxes of
            // 20 kg of flank at 34.90 a kilo, 31 kg of ribs.
            EXPECT_DOUBLE_EQ(pendentes, 1100 + 27920 + 682);
            EXPECT_DOUBLE_EQ(s->FieldByName("VALOR_TOLERANCIA_CTG").AsFloat(), 0);
            EXPECT_DOUBLE_EQ(s->FieldByName("VALOR_DEBITO_FINANCEIRO").AsFloat(), 1200);
            // 50000 - 1200 - 29702 leaves 19098 available.
            EXPECT_DOUBLE_EQ(s->FieldByName("VALOR_DISPONIVEL_EXIBICAO").AsFloat(), 50000 - 1200 - pendentes);
        });
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.LIMITE_SOLICITACAO").AsInteger(), 0);  // left without saving
}

// The dialog still opens for an unknown code, as Solicita requires, with its fields blank.
TEST_F(LimiteCredito, ACodeThatIsNoCustomerLeavesTheNamesEmpty) {
    Solicita(987654, [&](Pedido& p) {
        EXPECT_EQ(p.DBE_RazaoSocial->Text(), "");
        EXPECT_EQ(p.DBE_Documento->Text(), "");
        EXPECT_TRUE(p.MainTable->FieldByName("NOME_FANTAZIA").IsNull());
    });
}

TEST_F(LimiteCredito, AFailingSaveKeepsTheRequestInEdit) {
    Solicita(8000, [&](Pedido& p) {
        // Set on the field rather than typed into DBM_Motivo, so the long text reaches the save
        // whatever the control does with length.
        p.MainTable->FieldByName("MOTIVO").SetAsString(std::string(200, 'M'));  // longer than the column
        erp.Ui().Click(p.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("ORA-"));
        EXPECT_TRUE(p.Visible());
        // Either state keeps the typed data open for correction. Solicita then finds the dialog
        // visible and leaves it through B_Sair.
        EXPECT_TRUE(p.MainTable->State() == db::dsEdit || p.MainTable->State() == db::dsInsert);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.LIMITE_SOLICITACAO").AsInteger(), 0);
}

}  // namespace limite_test
