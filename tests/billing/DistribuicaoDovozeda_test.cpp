// The meat-trader distribution of a load by quantity and by weight: the
// customers of the trader's agent, the allowances per product, the average
// weights, undo and leaving, the lookups and the opening from the billing
// tab.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "WorkspaceNoRomaneio.h"
#include "billing/U_DistribuicaoDovozeda.h"
#include "billing/U_DistribuicaoDovozedaDetalhe.h"
#include "billing/U_DistribuicaoDovozedaDetalhePeso.h"
#include "billing/U_DistribuicaoDovozedaPeso.h"
#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "db/Query.h"
#include "oraemu/Engine.h"
#include "rtl/DateTime.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace distribuicao_test {

using Tela = TF_DistribuicaoDovozeda;
using TelaPeso = TF_DistribuicaoDovozedaPeso;
using Detalhe = TF_DistribuicaoDovozedaDetalhe;
using DetalhePeso = TF_DistribuicaoDovozedaDetalhePeso;

// What is left of a product in the screen's list (0 when not listed).
double Resta(db::TQuery* q, int codigo) {
    // Locate leaves the query on the found row, so a call also moves the cursor of the screen's
    // product list. A product listed with nothing left gives the same 0 as one that is not listed,
    // so an expected 0 covers both cases.
    return q->Locate("CODIGO_PRODUTO", rtl::Variant(codigo)) ? q->FieldByName("QUANTIDADE").AsFloat() : 0;
}

// Load 10 of company 1 (FRIG) with the trader's order 100 of customer 700
// through agent 50: PICANHA 101 on two lines (10 at 20,00 and 5 at 22,50),
// ALCATRA 102 (8 at 30,00) and the composition TRASEIRO 200 (3 at 50,00) of
// 201 (2 per unit) and 202 (1 per unit). Customers of the agent: 701, 702
// (blocked), 704 (blocked once, released since; its link to the agent has
// an end date, which does not count); 703 buys through agent 60.
class Distribuicao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // The lookup tests script this shared form through its global pointer, so it must exist
        // before a screen opens it. TearDown frees it and sets the pointer back to null.
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        // Situation 1, which Cliente gives to each customer, allows conditions 1 and 2. AV (3) is
        // tied to no situation, so it exists and is still refused. Order 200 belongs to the same
        // trader but is not on load 10; it serves as the other order whose distributions must be
        // neither accepted nor deleted here.
        erp.Script(R"(
INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, UF) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, 'PR');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, FECHAMENTO_FRETE_FATURAMENTO, ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, DISTRIBUICAO_DOVOZEDA) VALUES (1, 0, 'R', 0, '4.00', 0, 0, 0, 0, 'A');
INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('R', '99.999.999/9999-99');
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA) VALUES (50, 'AGENTE TRADER LTDA', 'TRADER');
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA) VALUES (60, 'OUTRO AGENTE', 'OUTRO');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 DIAS');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, '3060', '30/60 DIAS');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, 'AV', 'A VISTA');
INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1);
INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 2);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (1, 101, 'PICANHA', 1, 1.2, 0);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (2, 102, 'ALCATRA', 1, 2, 0);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (3, 200, 'TRASEIRO', 1, 60, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (4, 201, 'COXAO', 1, 20, 0);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (5, 202, 'PATINHO', 1, 15, 0);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 3, 4, 2);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 3, 5, 1);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, CODIGO_MODALIDADE_FRETE, DISTRIBUIR) VALUES (10, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, 'C');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CONDICAO_PAGAMENTO, DATA_EMISSAO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (100, 5001, 1, 700, 50, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 10);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, SITUACAO) VALUES (200, 5002, 1, 700, 50, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1000, 100, 1, 10, 10, 20);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1001, 100, 1, 5, 5, 22.5);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1002, 100, 2, 8, 8, 30);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1003, 100, 3, 3, 3, 50);
)");
        // Customers, one entity each with the customer's number as its code.
        Cliente(700, "TRADER CARNES", 50);
        Cliente(701, "MERCADO SOL", 50);
        Cliente(702, "ACOUGUE FECHADO", 50);
        Cliente(703, "CASA ALHEIA", 60);
        Cliente(704, "BOI LIBERADO", 50);
        // The latest entry by date decides: 702 has a single one, a block (B), so it is refused.
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (1, 702, TO_DATE('01/03/2026','DD/MM/YYYY'), 'B')");
        // The release (D) of 704 has the newest date but a lower id than its two blocks. Taking
        // the highest id would find the block with id 4 and refuse a customer the tests expect to
        // be accepted.
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (2, 704, TO_DATE('01/03/2026','DD/MM/YYYY'), 'D')");
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (3, 704, TO_DATE('01/02/2026','DD/MM/YYYY'), 'B')");
        // A later id of an older date does not count.
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (4, 704, TO_DATE('01/01/2026','DD/MM/YYYY'), 'B')");
        // The end date is a month before the order's own date. If it did count, 704 would drop out
        // of the lookups and the tests that give it a distribution would fail.
        Exec("UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = TO_DATE('01/02/2026','DD/MM/YYYY') "
             "WHERE CODIGO_CLIENTE = 704");
        // f is still null here and is dereferenced on the next line, so this call has to set it.
        // It comes after the inserts because the billing form is placed on load 10, which must
        // already exist.
        billing_test::WorkspaceNoRomaneio(f, 10);
        // The parameter takes effect when the query opens, hence close, set, open. Abre later
        // repeats the close and open without setting the company again, so the value given here
        // has to stay.
        f->Q_Parametros->Close();
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
        f->Q_Parametros->Open();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp failed, and f may then still be null. The form
        // goes before the lookup form and the base fixture, the reverse of the order they were set
        // up in.
        if (f) f->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        ErpTest::TearDown();
    }
    // A customer with its entity, keyed by the customer's number; the
    // entity's code is the customer's number unless given.
    void Cliente(int codigo, const std::string& nome, int agente, int entidade = 0) {
        // The number is both the entity's id and the customer's code; `entidade` changes just the
        // entity's visible code. Cliente(7, ..., 501) gives entity id 7 with code 501 and customer
        // 7, so the code typed by a user and the customer's number differ.
        const std::string c = std::to_string(codigo);
        const std::string e = std::to_string(entidade ? entidade : codigo);
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (" + c +
             ", " + e + ", '" + nome + "', '" + nome + "', 1)");
        // The legal name gets " LTDA" and the trade name does not, so a test can tell from a label
        // which of the two a screen shows: "MERCADO SOL" or "MERCADO SOL LTDA".
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
             "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (" + c + ", '" + nome + " LTDA', '" + nome + "', " + c + ", 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (" + c + ", " +
             std::to_string(agente) + ")");
    }
    vcl::ScriptedUi& Ui() { return erp.Ui(); }

    // The screen of the parameter's mode, opened from the billing tab; the
    // script acts on it and leaves it (answering Yes to leaving with
    // products left) unless it closed it itself.
    template <class T>
    void Abre(const std::string& modo, std::function<void(T&)> script) {
        // The mode is changed in the table and the form's parameter query reopened, because the
        // open query still holds the earlier row. Without the reopening, the second screen of a
        // test would open in the first one's mode.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_DOVOZEDA = '" + modo + "'");
        f->Q_Parametros->Close();
        f->Q_Parametros->Open();
        // T and `modo` must agree: "A" goes with Tela and "M" with TelaPeso. The handler is
        // registered under this class name, so a wrong pair would leave the script waiting for a
        // screen that does not open.
        const std::string classe = std::is_same_v<T, Tela> ? "TF_DistribuicaoDovozeda" : "TF_DistribuicaoDovozedaPeso";
        // The handler is registered before the click because the screen runs modally inside it.
        // Holding `script` by reference is enough, as the screen has opened and closed before Abre
        // returns.
        Ui().OnModal<T>(classe, [&](T& t) {
            script(t);
            // A script may have closed the screen already. Otherwise it is left here, since a
            // modal screen left open would keep the click below from returning.
            if (t.Showing()) {
                // The answer is set before the click on B_Sair, as the question comes up inside
                // that click. When everything has been distributed there may be no question, and
                // the answer just goes unused.
                Ui().AnswerAlways("Deseja sair?", vcl::mrYes);
                Ui().Click(t.B_Sair);
            }
        });
        // The button's handler is called directly, so these tests do not depend on the button
        // being visible or enabled. The demo test at the end clicks the real button.
        Ui().Act([&] { f->b_distribuirClick(nullptr); });
    }
    // Both wrappers fix the pairing of mode letter and screen class that Abre needs. Each call
    // opens a new screen, so what a test sees in a second call was read back from the database.
    void Quantidade(std::function<void(Tela&)> script) { Abre<Tela>("A", std::move(script)); }
    void Peso(std::function<void(TelaPeso&)> script) { Abre<TelaPeso>("M", std::move(script)); }

    // The customer typed and left, the condition typed and left.
    template <class T>
    void Cabecalho(T& t, const char* cliente, const char* condicao) {
        // Typing into the condition box takes the focus from the customer box, so the customer is
        // handled first and the condition can be checked against that customer. The last Focus
        // leaves the condition box, and the focus ends up in the customer box.
        Ui().Type(t.Edit_Cliente, cliente);
        Ui().Type(t.Edit_Condicao, condicao);
        Ui().Focus(t.Edit_Cliente);
    }
    // One item through the dialog: code, quantity (and weight), saved.
    template <class D>
    void ScriptItem(const char* classe, const std::string& codigo, const std::string& qtde, const std::string& peso = "") {
        // This just registers what to do when the dialog opens; the click that opens it must
        // follow. By then ScriptItem has returned, so its arguments are captured by value:
        // references to them would dangle.
        Ui().OnModal<D>(classe, [=, this](D& d) {
            // An empty code leaves the product of the item as it is, which is how an existing item
            // can be modified without touching its product.
            if (!codigo.empty()) Ui().Type(d.DBEdit_Produto, codigo);
            Ui().Type(d.DBEdit_Quantidade, qtde);
            // The branch is compiled for the weight dialog alone, so the quantity dialog needs no
            // DBEdit_Peso. An empty weight leaves the field untouched, which lets the dialog work
            // out the weight from the chosen average.
            if constexpr (std::is_same_v<D, DetalhePeso>)
                if (!peso.empty()) Ui().Type(d.DBEdit_Peso, peso);
            // Moving to the value field makes the last typed field lose the focus, so its checks
            // run before the save.
            Ui().Focus(d.DBEdit_Valor);
            Ui().Click(d.B_Grava);
            // A dialog still showing after the save has refused the item. It is then left without
            // saving, because the test could not go on while the modal dialog stays open.
            if (d.Showing()) {
                Ui().AnswerTo("Dados alterados", vcl::mrNo);
                Ui().Click(d.B_Sair);
            }
        });
    }
    void Item(const std::string& codigo, const std::string& qtde) {
        ScriptItem<Detalhe>("TF_DistribuicaoDovozedaDetalhe", codigo, qtde);
    }
    void ItemPeso(const std::string& codigo, const std::string& qtde, const std::string& peso = "") {
        ScriptItem<DetalhePeso>("TF_DistribuicaoDovozedaDetalhePeso", codigo, qtde, peso);
    }

    // Adding and then modifying the item of ALCATRA through the screen
    // of T and its dialog D, typing more than the order bills each time.
    template <class T, class D>
    void DistribuiAlemDoFaturavel(const std::string& modo, const char* classe) {
        auto digita = [this, classe](T& t, const char* qtde) {
            Ui().OnModal<D>(classe, [this, &t, qtde](D& d) {
                // The screen's `quantidade` is 0 while an item is added and holds the old quantity
                // while one is modified. The same script therefore types the product on the first
                // pass and leaves it alone on the second.
                if (t.quantidade == 0) Ui().Type(d.DBEdit_Produto, "102");
                Ui().Type(d.DBEdit_Quantidade, qtde);
                // Leaving the quantity field triggers the cap. The expectations below run before
                // the save, so they show that the field was already cut to 6 at that point.
                Ui().Focus(d.DBEdit_Descricao);
                EXPECT_TRUE(Ui().Shown("Quantidade Informada maior que disponível ! Qtde a ser inserida: 6"));
                EXPECT_EQ(t.Q_ItemDistribuicao->FieldByName("QUANTIDADE").AsFloat(), 6);
                Ui().Click(d.B_Grava);
            });
        };
        Abre<T>(modo, [&](T& t) {
            Cabecalho(t, "701", "30");
            // The caller has lowered the billable quantity of ALCATRA to 6 while 8 stay ordered,
            // so an allowance taken from the ordered quantity would show 8 here.
            EXPECT_EQ(Resta(t.Q_Produto, 102), 6);
            // 8 is exactly the ordered quantity: it would pass a check against the order and must
            // be cut to the 6 to be billed.
            digita(t, "8");
            Ui().Click(t.b_adiciona);
            EXPECT_EQ(Resta(t.Q_Produto, 102), 0);
            // Modifying counts the item's own 6 back, and no more.
            Ui().ClearLog();
            // The warning of the first pass is still in the log and has the same text, so without
            // clearing it the second pass would be satisfied by the old one. Modifying allows 0
            // left + 6 of its own = 6, and the 7 typed is cut again.
            digita(t, "7");
            Ui().Click(t.b_modifica);
        });
    }

    // Customer 701 takes PICANHA (15 on the order) through the screen of T
    // and its dialog D: `proprio` units first when not 0, then `digitado`
    // typed (added, or modifying those units) and the field left; before
    // the dialog saves, another workstation distributes `outra` units of
    // the product to customer 704, writing the rows the module writes.
    template <class T, class D>
    void DistribuiComOutraEstacao(const std::string& modo, const char* classe, double proprio, const char* digitado,
                                  double outra) {
        // A second connection to the same engine plays the other workstation. What it commits is
        // seen by the screen, while its inserts do not pass through the screen's own checks.
        testsupport::OutraEstacao estacao(erp.Engine());
        Abre<T>(modo, [&](T& t) {
            Cabecalho(t, "701", "30");
            if (proprio != 0) {
                // The first item is saved through its own dialog before the second dialog script
                // is registered, so each script meets the opening meant for it.
                ScriptItem<D>(classe, "101", rtl::FloatToStr(proprio));
                Ui().Click(t.b_adiciona);
            }
            Ui().OnModal<D>(classe, [&](D& d) {
                if (proprio == 0) Ui().Type(d.DBEdit_Produto, "101");
                Ui().Type(d.DBEdit_Quantidade, digitado);
                // The quantity is checked here for the first time, while the other workstation has
                // taken nothing. Adding 10 fits the 15, and modifying 5 into 12 fits 10 left + 5
                // of its own, so no warning may show yet.
                Ui().Focus(d.DBEdit_Valor);
                EXPECT_FALSE(Ui().Shown("Quantidade Informada maior que disponível"));
                // From here the other workstation acts between the check on leaving the field and
                // the save. This is the interval in which the first check goes out of date.
                oraemu::Engine& outraConexao = estacao.Conexao();
                outraConexao.Execute(
                    "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, "
                    "SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
                    "VALUES (KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA.NEXTVAL, 704, 100, 1)");
                // CURRVAL gives the number that NEXTVAL has just drawn in the same session, so the
                // item hangs on the header inserted above. Both statements must therefore run on
                // this one connection.
                outraConexao.Execute(
                    "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, "
                    "ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) "
                    "VALUES (KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA_ITEM.NEXTVAL, "
                    "KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA.CURRVAL, 1, " + rtl::FloatToStr(outra) + ", 22.5)");
                // Until the commit the other connection's rows are not visible to the screen, and
                // the save would still count the old allowance.
                outraConexao.Commit();
                Ui().Click(d.B_Grava);
                // The dialog stays open when the new allowance no longer covers the quantity.
                // Leaving it without saving keeps the earlier item, or none at all when adding.
                if (d.Showing()) {
                    Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    Ui().Click(d.B_Sair);
                }
            });
            Ui().Click(proprio != 0 ? t.b_modifica : t.b_adiciona);
        });
    }

    // Customer 701 takes `proprio` of ALCATRA through the screen of T and
    // its dialog D, then modifies the item to `digitado`; gives the quantity
    // the field holds once it is left.
    template <class T, class D>
    double ModificaPara(const std::string& modo, const char* classe, const std::string& proprio,
                        const std::string& digitado) {
        // -1 is a value no case expects, so a dialog that did not open cannot pass for a field
        // left at some quantity.
        double deixada = -1;
        Abre<T>(modo, [&](T& t) {
            Cabecalho(t, "701", "30");
            ScriptItem<D>(classe, "102", proprio);
            Ui().Click(t.b_adiciona);
            Ui().OnModal<D>(classe, [&](D& d) {
                // The product is not typed, so the item stays ALCATRA and its own old units count
                // towards the allowance.
                Ui().Type(d.DBEdit_Quantidade, digitado);
                Ui().Focus(d.DBEdit_Descricao);
                // The field is read before the save. The result shows what leaving the field did
                // to the quantity, while the callers read the saved one from the table.
                deixada = t.Q_ItemDistribuicao->FieldByName("QUANTIDADE").AsFloat();
                Ui().Click(d.B_Grava);
                if (d.Showing()) {
                    Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    Ui().Click(d.B_Sair);
                }
            });
            Ui().Click(t.b_modifica);
        });
        return deixada;
    }

    TF_Faturamento* f = nullptr;
};

// ---- by quantity -------------------------------------------------------------------------------

TEST_F(Distribuicao, ACustomerOfTheAgentGetsOneDistributionWithItemsAtTheOrdersHighestValue) {
    Quantidade([&](Tela& t) {
        // The order is shown by its number 5001, not by its key 100, and the agent by code and
        // trade name. No distribution is loaded yet, so there is nothing to undo.
        EXPECT_EQ(t.DBText_Pedido->Caption(), "5001");
        EXPECT_EQ(t.DBText_Agente->Caption(), "50 - TRADER");
        EXPECT_FALSE(t.b_desfaz->Enabled());
        // The customer box must be left before the products can be trusted to belong to a valid
        // customer; the labels below prove that both codes were recognised.
        Cabecalho(t, "701", "30");
        EXPECT_EQ(t.Label_Cliente->Caption(), "MERCADO SOL");
        EXPECT_EQ(t.Label_Condicao->Caption(), "30 DIAS");
        // The composition parent is never offered; its children are, at
        // order quantity times composition quantity.
        EXPECT_EQ(Resta(t.Q_Produto, 101), 15);
        // The 0 means that TRASEIRO is not offered. Its 3 units appear through its children
        // instead: 3 x 2 = 6 of 201 and 3 x 1 = 3 of 202.
        EXPECT_EQ(Resta(t.Q_Produto, 200), 0);
        EXPECT_EQ(Resta(t.Q_Produto, 201), 6);
        EXPECT_EQ(Resta(t.Q_Produto, 202), 3);
        EXPECT_TRUE(t.b_adiciona->Enabled());
        Item("101", "4");
        Ui().Click(t.b_adiciona);
        EXPECT_EQ(Resta(t.Q_Produto, 101), 11);
        // The header is created along with the first item, and the box then shows its number. The
        // second item below must join this header and not start another.
        EXPECT_EQ(t.Edit_Distribuicao->Value(), t.sequencial_distribuicao);
        Item("201", "6");
        Ui().Click(t.b_adiciona);
        EXPECT_EQ(Resta(t.Q_Produto, 201), 0);
        EXPECT_EQ(t.Q_ItemDistribuicao->RecordCount(), 2);
    });
    // A single row means that both items share one header, with the customer's number, the order's
    // key and the key of condition "30".
    EXPECT_EQ(Rows("SELECT CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO "
                   "FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA"),
              (testsupport::RowSet{{rtl::Variant(701), rtl::Variant(100), rtl::Variant(1)}}));
    // PICANHA is on two lines at 20 and 22.5, and the item takes the higher value. COXAO has no
    // line of its own and takes the 50 of its parent TRASEIRO.
    EXPECT_EQ(Rows("SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I, "
                   "KORVA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(101), rtl::Variant(4), rtl::Variant(22.5)},
                                   {rtl::Variant(201), rtl::Variant(6), rtl::Variant(50)}}));
    // Part of the order is still to be distributed, so leaving has to ask first. Abre gives the
    // Yes.
    EXPECT_TRUE(Ui().Shown("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "));

    // Coming back, the customer's distribution is loaded with its
    // condition instead of a second one.
    Quantidade([&](Tela& t) {
        // The condition is deliberately not typed: leaving the customer box must find the existing
        // distribution and fill the condition from it.
        Ui().Type(t.Edit_Cliente, "701");
        Ui().Focus(t.Edit_Condicao);
        EXPECT_EQ(t.Edit_Condicao->Text(), "30");
        EXPECT_NE(t.Edit_Distribuicao->Value(), 0);
        EXPECT_EQ(t.Q_ItemDistribuicao->RecordCount(), 2);
        EXPECT_TRUE(t.b_desfaz->Enabled());
        Item("102", "8");
        Ui().Click(t.b_adiciona);
    });
    // Still one header, now with three items: the two of the first opening and the ALCATRA added
    // in the second.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM").AsInteger(), 3);
}

// The allowance of a modified item is what is left plus its own saved units, but just while the
// product stays the same. The test first modifies the quantity and then swaps the product, where
// the old units must not count.
TEST_F(Distribuicao, TheQuantityIsCappedByWhatIsLeftPlusTheItemsOwnOldQuantity) {
    Quantidade([&](Tela& t) {
        Cabecalho(t, "701", "30");
        Item("101", "5");
        Ui().Click(t.b_adiciona);  // 10 left of 15
        // Modifying allows its own 5 again: 15, not the 20 typed.
        Ui().OnModal<Detalhe>("TF_DistribuicaoDovozedaDetalhe", [&](Detalhe& d) {
            // Modifying starts in the quantity field, since the item already has its product.
            EXPECT_EQ(d.ActiveControl(), d.DBEdit_Quantidade);
            Ui().Type(d.DBEdit_Quantidade, "20");
            // Leaving the quantity triggers the cap. 10 are left and the item holds 5, so 20 is
            // cut to 15, shown with the three decimals and the comma of the field.
            Ui().Focus(d.DBEdit_Produto);
            EXPECT_TRUE(Ui().Shown("Quantidade Informada maior que disponível ! Qtde a ser inserida: 15"));
            EXPECT_EQ(d.DBEdit_Quantidade->Text(), "15,000");
            Ui().Click(d.B_Grava);
        });
        // A double click on the item's row opens the dialog for modifying, just like b_modifica
        // further down.
        Ui().DblClickGridCell(t.DBGrid_Distribuicao, 0);
        EXPECT_EQ(Resta(t.Q_Produto, 101), 0);
        // Another product for the same item leaves the old quantity out.
        Ui().OnModal<Detalhe>("TF_DistribuicaoDovozedaDetalhe", [&](Detalhe& d) {
            Ui().Type(d.DBEdit_Produto, "202");
            // The quantity is not typed again: leaving the product field alone rechecks it. The 15
            // still in the field belong to product 101 and give 202 nothing extra, so its
            // allowance is 3 and the quantity drops to that.
            Ui().Focus(d.DBEdit_Quantidade);
            EXPECT_TRUE(Ui().Shown("Qtde a ser inserida: 3"));
            EXPECT_EQ(d.DBEdit_Quantidade->Text(), "3,000");
            Ui().Click(d.B_Grava);
        });
        Ui().Click(t.b_modifica);
    });
    // The one item was changed in place. It now holds product 5 (code 202) with 3 units, and its
    // value changed with the product to the parent's 50.
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM"),
              (testsupport::RowSet{{rtl::Variant(5), rtl::Variant(3), rtl::Variant(50)}}));
}

// Of the 8 ALCATRA ordered only 6 were loaded: neither dialog lets the
// distributions take more than the 6 that the screen offers and billing
// turns into invoices.
TEST_F(Distribuicao, BothDialogsCapAtWhatTheOrderBillsNotAtWhatWasOrdered) {
    // Just the billable quantity is lowered; the ordered 8 stay. The two figures have to differ
    // for the test to show which of them the cap uses.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 6 WHERE SEQUENCIAL_ITEM_PEDIDO = 1002");
    // Pointers to the template's two instances let one loop run the same steps on both screens.
    // Each row must keep mode, screen type, dialog type and dialog class name in step, since the
    // compiler cannot check the strings.
    const struct {
        const char* modo;
        void (Distribuicao::*roteiro)(const std::string&, const char*);
        const char* classe;
    } casos[] = {
        {"A", &Distribuicao::DistribuiAlemDoFaturavel<Tela, Detalhe>, "TF_DistribuicaoDovozedaDetalhe"},
        {"M", &Distribuicao::DistribuiAlemDoFaturavel<TelaPeso, DetalhePeso>, "TF_DistribuicaoDovozedaDetalhePeso"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        // The log is shared by both rounds. A warning from the quantity screen would otherwise
        // satisfy the expectation meant for the weight screen.
        Ui().ClearLog();
        (this->*c.roteiro)(c.modo, c.classe);
        // The database holds 6 as well, after both the adding and the modifying; 2 is the key of
        // product 102.
        EXPECT_EQ(Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM"),
                  (testsupport::RowSet{{rtl::Variant(2), rtl::Variant(6)}}));
        // The second screen must start with the full 6 units again, so the distribution of the
        // first is removed, items before their header.
        Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM");
        Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
    }
}

// Two clerks of one load: what another workstation distributed after the
// quantity was left counts when the item is saved, in both screens.
TEST_F(Distribuicao, TheSaveRereadsWhatIsLeftAfterAnotherWorkstationsDistribution) {
    // All cases share the 15 PICANHA of the order. Adding: 15 - 8 taken elsewhere leaves 7, so 10
    // is refused and 7 is saved. Modifying an item of 5: 15 - 5 - 5 leaves 5, plus its own 5 gives
    // 10, so 12 is refused and 10 is saved.
    struct Caso {
        double proprio;       // the item's units already saved, 0 when adding
        const char* digitado;
        double outra;         // taken meanwhile by the other workstation
        double permitida;     // 0: saved as typed
    } casos[] = {
        {0, "10", 8, 7},
        {0, "7", 8, 0},
        {5, "12", 5, 10},  // its own 5 still count back
        {5, "10", 5, 0},
    };
    const struct {
        const char* modo;
        void (Distribuicao::*roteiro)(const std::string&, const char*, double, const char*, double);
        const char* classe;
    } telas[] = {
        {"A", &Distribuicao::DistribuiComOutraEstacao<Tela, Detalhe>, "TF_DistribuicaoDovozedaDetalhe"},
        {"M", &Distribuicao::DistribuiComOutraEstacao<TelaPeso, DetalhePeso>, "TF_DistribuicaoDovozedaDetalhePeso"},
    };
    for (const auto& tela : telas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tela.modo) + " " + c.digitado);
            // No warning may show before the save in DistribuiComOutraEstacao, so messages left
            // from the previous case have to go first.
            Ui().ClearLog();
            (this->*tela.roteiro)(tela.modo, tela.classe, c.proprio, c.digitado, c.outra);
            const std::string aviso = "Quantidade Informada maior que disponível ! Qtde a ser inserida: " +
                                      rtl::FloatToStr(c.permitida);
            // The message names the allowance as it stands after the other workstation's commit: 7
            // and 10, not the 15 that applied when the field was left.
            EXPECT_EQ(Ui().Shown(aviso), c.permitida != 0);
            // The other workstation's item belongs to customer 704, so the query is narrowed to
            // 701 to read the item saved through the screen.
            const rtl::Variant gravada = Scalar(
                "SELECT I.QUANTIDADE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I, KORVA_VEN.DISTRIBUICAO_DOVOZEDA D "
                "WHERE D.ID_DISTRIBUICAO_DOVOZEDA = I.ID_DISTRIBUICAO_DOVOZEDA AND D.CODIGO_CLIENTE = 701");
            // A refused save changes nothing: the item keeps the units it had before, and
            // `proprio` being 0 means that no item exists. An accepted save holds what was typed.
            const double esperada = c.permitida != 0 ? c.proprio : rtl::StrToFloat(c.digitado);
            // When adding is refused there is no row for 701, and the scalar query gives null, not
            // 0.
            if (esperada == 0) EXPECT_TRUE(gravada.IsNull());
            else EXPECT_EQ(gravada.AsFloat(), esperada);
            // The sum over both customers shows that the other workstation's units were left
            // alone. In the third case that is 5 + 5 = 10, within the 15 of the order.
            EXPECT_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM").AsFloat(),
                      c.outra + esperada);
            Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM");
            Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
        }
    }
}

// What is left and the item's own units add up to fractions that binary
// sums miss: typing the allowance exactly is no excess, and a cap writes the
// allowance itself, in both dialogs and again when the item is saved.
TEST_F(Distribuicao, AFractionalAllowanceIsReachedExactly) {
    // As doubles 0.6 + 0.3 gives 0.8999999999999999 and 0.7 + 0.1 gives 0.7999999999999999, both
    // just under the typed quantity. A plain comparison would warn about an allowance that was met
    // exactly. `pedido` has a decimal point because it goes into SQL, while the typed values have
    // the comma of the screen.
    struct Caso {
        const char* pedido;  // ALCATRA on the order
        const char* proprio;
        const char* digitado;
        double gravada;
        bool aviso;
    } casos[] = {
        {"0.9", "0,3", "0,9", 0.9, false},  // 0.6 left + 0.3
        {"0.8", "0,1", "0,8", 0.8, false},  // 0.7 left + 0.1
        {"0.9", "0,3", "1", 0.9, true},
    };
    const struct {
        const char* modo;
        double (Distribuicao::*roteiro)(const std::string&, const char*, const std::string&, const std::string&);
        const char* classe;
    } telas[] = {
        {"A", &Distribuicao::ModificaPara<Tela, Detalhe>, "TF_DistribuicaoDovozedaDetalhe"},
        {"M", &Distribuicao::ModificaPara<TelaPeso, DetalhePeso>, "TF_DistribuicaoDovozedaDetalhePeso"},
    };
    for (const auto& tela : telas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tela.modo) + " " + c.pedido + " " + c.proprio + " " + c.digitado);
            // Ordered and billable quantity are set alike, so the fraction under test is the whole
            // allowance, whichever of the two is read.
            Exec(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = ") + c.pedido +
                 ", QUANTIDADE_FATURAR = " + c.pedido + " WHERE SEQUENCIAL_ITEM_PEDIDO = 1002");
            Ui().ClearLog();
            // The comparison is exact on purpose. A cap that wrote the binary sum would leave
            // 0.8999999999999999 in the field, which a tolerance would let through.
            EXPECT_EQ((this->*tela.roteiro)(tela.modo, tela.classe, c.proprio, c.digitado), c.gravada);
            // The text stops before the number, so any excess warning is found, whatever allowance
            // it names.
            EXPECT_EQ(Ui().Shown("Quantidade Informada maior que disponível ! Qtde a ser inserida: "), c.aviso);
            if (c.aviso) {
                EXPECT_TRUE(Ui().Shown("Qtde a ser inserida: " + rtl::FloatToStr(c.gravada)));
            }
            // The save checks the quantity a second time, so the exact value must also reach the
            // table.
            EXPECT_EQ(Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM"),
                      (testsupport::RowSet{{rtl::Variant(2), rtl::Variant(c.gravada)}}));
            Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM");
            Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
        }
    }
}

TEST_F(Distribuicao, TwoLinesOfACompositionParentOfferTheirChildrenLineByLine) {
    // A second line of TRASEIRO with 2 units joins the one with 3, so the children come from two
    // lines of the same parent.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1004, 100, 3, 2, 2, 50)");
    Quantidade([&](Tela& t) {
        Cabecalho(t, "701", "30");
        EXPECT_EQ(Resta(t.Q_Produto, 201), 10);  // (3 + 2) x 2
        Ui().OnModal<Detalhe>("TF_DistribuicaoDovozedaDetalhe", [&](Detalhe& d) {
            Ui().Type(d.DBEdit_Produto, "201");
            Ui().Type(d.DBEdit_Quantidade, "30");
            // 30 is above any allowance. The cap has to give the 10 of both lines together;
            // counting a single line would give 6 or 4.
            Ui().Focus(d.DBEdit_Produto);
            EXPECT_EQ(d.DBEdit_Quantidade->Text(), "10,000");
            Ui().Click(d.B_Grava);
        });
        Ui().Click(t.b_adiciona);
    });
    // The dialog accepted the full 10 at the save too, as one item and not one for each parent
    // line.
    EXPECT_EQ(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM").AsFloat(), 10);
}

TEST_F(Distribuicao, RefusalsShowTheirMessageAndWriteNothing) {
    // Distribution 900 exists and is even customer 701's, but on order 200. Typing its number on
    // order 100 must be refused, and it must not be loaded as 701's distribution here.
    Exec("INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (900, 701, 200, 1)");
    // Each case is a set of steps and the message they must bring up. Every case runs in a newly
    // opened screen, so one refusal cannot influence the next.
    struct Caso {
        const char* nome;
        std::function<void(Tela&)> acao;
        const char* mensagem;
    } casos[] = {
        {"customer of another agent", [this](Tela& t) { Cabecalho(t, "703", "30"); },
         "Cliente bloqueado ou não pertence a este Agente!"},
        {"blocked customer", [this](Tela& t) { Cabecalho(t, "702", "30"); },
         "Cliente bloqueado ou não pertence a este Agente!"},
        {"condition the customer may not have", [this](Tela& t) {
             // A valid customer and condition come first, so the refusal below comes from AV
             // alone. AV is a real condition that situation 1 does not allow.
             Cabecalho(t, "701", "30");
             Ui().Type(t.Edit_Condicao, "AV");
             Ui().Focus(t.Edit_Cliente);
             // Only the warning: the focus goes where the user moved it, the
             // text stays and the label no longer names a condition.
             EXPECT_EQ(t.ActiveControl(), t.Edit_Cliente);
             EXPECT_EQ(t.Edit_Condicao->Text(), "AV");
             EXPECT_EQ(t.Label_Condicao->Caption(), "");
         }, "Condição de Pagamento inexistente ou não permitida para este cliente ! "},
        {"adding without a customer", [this](Tela& t) {
             Ui().Act([&] { t.Atualiza(); });
             Ui().Click(t.b_adiciona);
         }, "Por favor Informe um cliente!"},
        {"another order's distribution number", [this](Tela& t) {
             Cabecalho(t, "701", "30");
             Ui().Type(t.Edit_Distribuicao, "900");
             Ui().Focus(t.Edit_Cliente);
         }, "Distribuição não Cadastrada. Por Favor Verifique!"},
        {"quantity 0", [this](Tela& t) {
             Cabecalho(t, "701", "30");
             // Item leaves the dialog without saving when it stays open after the refusal, so the
             // case ends with the screen usable again.
             Item("101", "0");
             Ui().Click(t.b_adiciona);
         }, "Quantidade Informada deve ser maior que zero!"},
        {"product not on the order", [this](Tela& t) {
             Cabecalho(t, "701", "30");
             Item("999", "1");
             Ui().Click(t.b_adiciona);
         }, "Este produto não consta na lista de produtos ou já foi distribuído ! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first two cases expect the same message, so a log kept from one case would let the
        // next pass on it.
        Ui().ClearLog();
        Quantidade([&](Tela& t) { c.acao(t); });
        EXPECT_TRUE(Ui().Shown(c.mensagem));
        // Counted over all orders, as none of the refused steps may write an item anywhere.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM").AsInteger(), 0);
        // A case may leave a header on order 100, which the next one would load for the same
        // customer. Distribution 900 of order 200 is kept, because a later case needs it.
        Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA WHERE SEQUENCIAL_PEDIDO = 100");
    }
    // A customer released after a block is taken.
    Quantidade([&](Tela& t) {
        Cabecalho(t, "704", "30");
        EXPECT_EQ(t.Label_Cliente->Caption(), "BOI LIBERADO");
    });
}

// The customer box takes an entity's code and the customer is that
// entity's own: customer 7 of entity 501, beside a customer 501 (of entity
// 888) whose situation allows no condition.
TEST_F(Distribuicao, TheTypedEntityCodeStandsForTheEntitysOwnCustomer) {
    // The two customers are built to be confused: 501 is the entity code of customer 7 and also
    // the number of another customer, whose entity has the code 888.
    Cliente(7, "SETE CARNES", 50, 501);
    Cliente(501, "QUINHENTOS", 50, 888);
    // Situation 2 has no conditions at all. If the typed 501 were read as a customer number,
    // condition "30" would be refused and the label checks would fail.
    Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 501");
    double numero = 0;
    Quantidade([&](Tela& t) {
        Cabecalho(t, "501", "30");
        EXPECT_EQ(t.Label_Cliente->Caption(), "SETE CARNES");
        EXPECT_EQ(t.Label_Condicao->Caption(), "30 DIAS");
        Item("101", "4");
        Ui().Click(t.b_adiciona);
        // The number is kept for the second opening, which finds the distribution by it and not by
        // the customer.
        numero = t.Edit_Distribuicao->Value();
    });
    // The next opening types this number, so the test stops here if no distribution was created.
    ASSERT_NE(numero, 0);
    // By its number the distribution shows its customer's entity, and
    // leaving the box unchanged keeps that customer.
    Quantidade([&](Tela& t) {
        // The cast to int matters: std::to_string of a double would give six decimals instead of a
        // plain number.
        Ui().Type(t.Edit_Distribuicao, std::to_string(int(numero)));
        Ui().Focus(t.Edit_Cliente);
        // The box shows the entity code 501, not the customer number 7. Leaving it unchanged runs
        // the code through the lookup again, which must lead back to customer 7.
        EXPECT_EQ(t.Edit_Cliente->Value(), 501);
        // Found by number, the label shows the legal name; found by the typed customer code above,
        // it showed the trade name.
        EXPECT_EQ(t.Label_Cliente->Caption(), "SETE CARNES LTDA");
        Ui().Focus(t.Edit_Condicao);
        Item("102", "2");
        Ui().Click(t.b_adiciona);
    });
    // By the entity code the customer's distribution is found again.
    Quantidade([&](Tela& t) {
        Cabecalho(t, "501", "30");
        EXPECT_EQ(t.Edit_Distribuicao->Value(), numero);
        EXPECT_EQ(t.Q_ItemDistribuicao->RecordCount(), 2);
    });
    // The log has not been cleared since the start, so this covers all three openings.
    EXPECT_FALSE(Ui().Shown("Cliente bloqueado ou não pertence a este Agente!"));
    // One group with two items proves that the item added by number and the one added by code went
    // to the same header, held under customer 7.
    EXPECT_EQ(Rows("SELECT D.CODIGO_CLIENTE, D.SEQUENCIAL_CONDICAO_PAGAMENTO, COUNT(*) "
                   "FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I "
                   "WHERE I.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA "
                   "GROUP BY D.CODIGO_CLIENTE, D.SEQUENCIAL_CONDICAO_PAGAMENTO"),
              (testsupport::RowSet{{rtl::Variant(7), rtl::Variant(1), rtl::Variant(2)}}));
}

// Empty headers can come about in two ways, by undoing and by deleting the last item. The undo
// removes the header itself, while the header emptied by a deletion goes when the screen is left.
TEST_F(Distribuicao, UndoDeletesTheItemsAndTheHeaderAndLeavingDropsEmptyHeadersOfThisOrder) {
    Exec("INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (900, 701, 200, 1)");  // another order's, empty
    double numero = 0;
    Quantidade([&](Tela& t) {
        Cabecalho(t, "701", "30");
        // The whole PICANHA is taken, so the list falls to 0 and its return to 15 after the undo
        // is unmistakable.
        Item("101", "15");
        Ui().Click(t.b_adiciona);
        numero = t.Edit_Distribuicao->Value();
        Ui().Press(&t, "F9");  // the load step offers the undo of a distribution with items
        ASSERT_TRUE(t.b_desfaz->Enabled());
        // The answer is put in place before the click, as the confirmation comes up while the
        // click is still running.
        Ui().Answer(vcl::mrYes);
        Ui().Click(t.b_desfaz);
        EXPECT_TRUE(Ui().Shown("Deseja desfazer a Distribuição " + rtl::FloatToStr(numero) + " ?"));
        // 0 in the box means that no distribution is loaded any more, so the ALCATRA item below
        // starts a new header.
        EXPECT_EQ(t.Edit_Distribuicao->Value(), 0);
        EXPECT_EQ(Resta(t.Q_Produto, 101), 15);
        // Deleting the only item leaves an empty header behind.
        Item("102", "8");
        Ui().Click(t.b_adiciona);
        Ui().Answer(vcl::mrYes);
        Ui().Click(t.b_excluir);
        // The deletion reports the emptied header but leaves it in place; it is removed on
        // leaving, as the message checked after the screen shows.
        EXPECT_TRUE(Ui().Shown(" não possue itens. Verifique."));
    });
    EXPECT_TRUE(Ui().Shown("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."));
    // Distribution 900 is just as empty but belongs to order 200. Its survival shows that the
    // cleanup is limited to the order on the screen.
    EXPECT_EQ(Rows("SELECT ID_DISTRIBUICAO_DOVOZEDA FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA"),
              (testsupport::RowSet{{rtl::Variant(900)}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM").AsInteger(), 0);

    // Answering No keeps the screen open.
    Quantidade([&](Tela& t) {
        // The No applies to this click. When the script ends the screen is still open, so Abre
        // leaves it with its own Yes.
        Ui().AnswerTo("Deseja sair?", vcl::mrNo);
        Ui().Click(t.B_Sair);
        EXPECT_TRUE(t.Showing());
        EXPECT_EQ(t.ActiveControl(), t.Edit_Cliente);
    });
}

TEST_F(Distribuicao, LookupsListTheAgentsFreeCustomersTheirConditionsAndWhatIsLeft) {
    Quantidade([&](Tela& t) {
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            std::vector<std::string> codigos;
            // Walking through the result leaves the query at its end, so the row to choose has to
            // be located afterwards.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos.push_back(p.Query->Fields(0).AsString());
            // The order follows BOI LIBERADO, MERCADO SOL, TRADER CARNES. 702 is missing because
            // it is blocked, and 703 because it buys through agent 60.
            EXPECT_EQ(codigos, (std::vector<std::string>{"704", "701", "700"}));  // by trade name
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(701)));
            Ui().Click(p.B_OK);
        });
        Ui().Click(t.b_cliente);
        EXPECT_EQ(t.Label_Cliente->Caption(), "MERCADO SOL");
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            // Two conditions are listed, those of the customer's situation. The customer must be
            // chosen before this lookup for that reason.
            EXPECT_EQ(p.Query->RecordCount(), 2);
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant("3060")));
            Ui().Click(p.B_OK);
        });
        Ui().Click(t.b_Condicao);
        EXPECT_EQ(t.Label_Condicao->Caption(), "30/60 DIAS");
        // Taking all 15 PICANHA makes the product disappear from the lookup opened next.
        Item("101", "15");
        Ui().Click(t.b_adiciona);
        // The product lookup lists what is left: PICANHA is gone.
        Ui().OnModal<Detalhe>("TF_DistribuicaoDovozedaDetalhe", [&](Detalhe& d) {
            // The lookup opens from within the dialog, so its script is registered inside the
            // dialog's. The dialog's own script is in turn registered before the click on
            // b_adiciona further down.
            Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                EXPECT_FALSE(p.Query->Locate("Código", rtl::Variant(101)));
                // The composition parent is not in the lookup either; the screen's list and the
                // lookup offer the same kind of products.
                EXPECT_FALSE(p.Query->Locate("Código", rtl::Variant(200)));
                ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(102)));
                EXPECT_EQ(p.Query->FieldByName("Quantidade").AsFloat(), 8);
                Ui().Click(p.B_OK);
            });
            Ui().Press(&d, "F3");
            EXPECT_EQ(d.DBEdit_Descricao->Text(), "ALCATRA");
            Ui().Type(d.DBEdit_Quantidade, "2");
            Ui().Click(d.B_Grava);
        });
        Ui().Focus(t.Edit_Cliente);
        Ui().Click(t.b_adiciona);
        // This third lookup lists the distributions of the order. There is one, shown with the
        // condition chosen through the lookup and not typed.
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            ASSERT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->FieldByName("Cond. Pagamento").AsString(), "30/60 DIAS");
            Ui().Click(p.B_Cancela);
        });
        // The lookup that F3 opens depends on the focused box, so the focus goes to the
        // distribution number first.
        Ui().Focus(t.Edit_Distribuicao);
        Ui().Press(&t, "F3");
    });
    // Condition 2 ("3060") was chosen in the lookup without typing, and it reached the saved
    // header.
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA").AsInteger(), 2);
}

// ---- by weight ---------------------------------------------------------------------------------

// Lots of the order's lines: PICANHA loaded 18 kg for its 15 units; the
// composition TRASEIRO (by its children) 150 kg for 3.
class DistribuicaoPeso : public Distribuicao {
protected:
    void SetUp() override {
        Distribuicao::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (1, 1000, 1, 12);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (2, 1001, 1, 6);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (3, 1003, 4, 100);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (4, 1003, 5, 50);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (5, 1003, 3, 999);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CA');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'BOLETO SEM CONTA', 'CO');
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (1, 1);
)");
    }
    static double Campo(db::TQuery* q, int codigo, const char* campo) {
        // -1 marks a product that is not listed, so it can be told apart from one listed with 0.
        // Like Resta, this moves the cursor of the list.
        return q->Locate("CODIGO_PRODUTO", rtl::Variant(codigo)) ? q->FieldByName(campo).AsFloat() : -1;
    }
};

TEST_F(DistribuicaoPeso, TheProductListShowsTheLoadedWeightAndTheThreeAverages) {
    Peso([&](TelaPeso& t) {
        // The distribution number stays hidden until there is a distribution to show. The first
        // average is the one chosen when the screen opens.
        EXPECT_FALSE(t.Edit_Distribuicao->Visible());
        EXPECT_EQ(t.rgDistribuicaoPeso->ItemIndex(), 0);
        Cabecalho(t, "701", "30");
        db::TQuery* p = t.Q_Produto;
        // The composition parent is offered itself, weighed by its children.
        EXPECT_EQ(Campo(p, 200, "QUANTIDADE"), 3);
        // The lots of the two children give 100 + 50 = 150, and 150 / 3 units = 50 for each. The
        // product's registered weight is 60, so the loaded average cannot be mistaken for it.
        EXPECT_EQ(Campo(p, 200, "PESO_A_DISTRIBUIR"), 150);
        EXPECT_EQ(Campo(p, 200, "PESO_MEDIO_EMBARCADO"), 50);
        // The children are not offered here, the reverse of the screen by quantity, which lists
        // them and hides the parent.
        EXPECT_EQ(Campo(p, 201, "QUANTIDADE"), -1);
        EXPECT_EQ(Campo(p, 101, "QUANTIDADE"), 15);
        EXPECT_EQ(Campo(p, 101, "PESO_MEDIO_PRODUTO"), 1.2);
        // The loaded average is (12 + 6) / 15 = 1.2, equal to the product's registered weight, so
        // this pair alone does not tell the two averages apart.
        EXPECT_EQ(Campo(p, 101, "PESO_MEDIO_EMBARCADO"), 1.2);
        EXPECT_EQ(Campo(p, 102, "PESO_A_DISTRIBUIR"), 0);
    });
}

TEST_F(DistribuicaoPeso, TheFirstDistributionKeepsTheTypedWeightLaterOnesTakeTheChosenAverage) {
    // 101: 15 units, 18 kg loaded. The first customer takes 5 units, 7 kg
    // typed; what is left is 11 kg for 10 units.
    Peso([&](TelaPeso& t) {
        Cabecalho(t, "701", "30");
        ItemPeso("101", "5", "7");
        Ui().Click(t.b_adiciona);
        // Its number now shows, and the next item joins the same header.
        EXPECT_TRUE(t.Edit_Distribuicao->Visible());
        // This screen accepts a quantity of 0 and saves it with weight 0, where the screen by
        // quantity refuses it.
        ItemPeso("102", "0");
        Ui().Click(t.b_adiciona);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA").AsInteger(), 1);
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_DOVOZEDA FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM "
                   "ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(1), rtl::Variant(5), rtl::Variant(7)},
                                   {rtl::Variant(2), rtl::Variant(0), rtl::Variant(0)}}));
    // `escolha` is the index in the group of averages: 0 the product's, 1 the loaded, 2 what is
    // left. The last row has half a unit and yet gets the full average of 1.1, not 0.55.
    struct Caso {
        int escolha;
        const char* quantidade;
        double peso;
    } casos[] = {
        {0, "2", 2.4},      // 2 x 1.2 of the product
        {1, "2", 2.4},      // 2 x 18 / 15 loaded
        {2, "4", 4.4},      // 4 x 11 / 10 left
        {2, "0,5", 1.1},    // below one unit: one average
    };
    int cliente = 704;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolha);
        // Each case must start from 10 units and 11 kg left, so the previous case's item goes and
        // the first customer's 7 kg stay. The weight of 7 serves as the mark, so no case may
        // expect 7 itself.
        Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM WHERE SEQUENCIAL_PRODUTO = 1 AND PESO_DOVOZEDA <> 7");
        Peso([&](TelaPeso& t) {
            Cabecalho(t, std::to_string(cliente).c_str(), "30");
            // The average is chosen before the dialog opens, as the dialog works out the weight
            // from the choice on the screen.
            Ui().Select(t.rgDistribuicaoPeso, c.escolha);
            ASSERT_TRUE(t.Q_Produto->Locate("CODIGO_PRODUTO", rtl::Variant(101)));
            // No weight is given, so the saved one is computed by the dialog.
            ItemPeso("101", c.quantidade);
            Ui().Click(t.b_adiciona);
        });
        // The first customer's item is left out by its weight, so the maximum is that of the
        // single item just saved. The tolerance is for binary products such as 4 x 1.1.
        EXPECT_NEAR(Scalar("SELECT MAX(PESO_DOVOZEDA) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM "
                           "WHERE SEQUENCIAL_PRODUTO = 1 AND PESO_DOVOZEDA <> 7")
                        .AsFloat(),
                    c.peso, 1e-9);
    }
}

// The weight is kept at the column's three decimals, a tie away from zero
// in exact decimal, whatever the product reads in binary.
TEST_F(DistribuicaoPeso, TheComputedWeightRoundsItsTieAwayFromZero) {
    // The first distribution of a product keeps the typed weight. One is therefore made for 701
    // beforehand, so that the later ones for 704 are computed.
    Peso([&](TelaPeso& t) {
        Cabecalho(t, "701", "30");
        ItemPeso("101", "5", "7");
        Ui().Click(t.b_adiciona);
    });
    // Each product ends exactly halfway between two thousandths, e.g. 0.0715 x 7 = 0.5005, which
    // must become 0.501. These decimals have no exact binary form, so rounding the double could
    // fall to the lower side.
    struct Caso {
        const char* media;  // the product's average weight
        const char* quantidade;
        double peso;
    } casos[] = {
        {"0.0715", "7", 0.501},   // 0.5005
        {"2.0001", "5", 10.001},  // 10.0005
        {"0.0715", "3", 0.215},   // 0.2145
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.media) + " x " + c.quantidade);
        // The group of averages is not touched and stays at its first choice, the product's own
        // weight, so changing PESO_BRUTO sets the factor of the multiplication.
        Exec(std::string("UPDATE KORVA_VEN.PRODUTO SET PESO_BRUTO = ") + c.media + " WHERE SEQUENCIAL_PRODUTO = 1");
        Peso([&](TelaPeso& t) {
            Cabecalho(t, "704", "30");
            ItemPeso("101", c.quantidade);
            Ui().Click(t.b_adiciona);
        });
        // Read for customer 704, away from the 7 kg of 701, and compared exactly, because the
        // third decimal is what is being tested.
        EXPECT_EQ(Scalar("SELECT PESO_DOVOZEDA FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I, "
                         "KORVA_VEN.DISTRIBUICAO_DOVOZEDA D WHERE D.ID_DISTRIBUICAO_DOVOZEDA = "
                         "I.ID_DISTRIBUICAO_DOVOZEDA AND D.CODIGO_CLIENTE = 704")
                      .AsFloat(),
                  c.peso);
        // With the computed item gone, the next case again finds just the distribution of 701.
        Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM WHERE SEQUENCIAL_PRODUTO = 1 AND PESO_DOVOZEDA <> 7");
    }
}

TEST_F(DistribuicaoPeso, CustomersAndCollectionKindsAreCheckedBeforeTheHeaderIsSaved) {
    // Another agent's customer and a blocked one get the same message here. Kind 3 is refused for
    // lack of an account, while kind 2, of the other type, is accepted without one.
    struct Caso {
        const char* cliente;
        const char* especie;
        const char* mensagem;  // empty: saved
    } casos[] = {
        {"703", "", "Cliente bloqueado!"},
        {"702", "", "Cliente bloqueado!"},
        {"701", "3", "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! "
                     "Verifique! "},
        {"701", "1", ""},
        {"704", "2", ""},
    };
    // Nothing is deleted between the cases, so their order matters: 701 with the refused kind
    // comes before 701 with the accepted one, whose saved header would make the null check fail.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.especie);
        Ui().ClearLog();
        Peso([&](TelaPeso& t) {
            Cabecalho(t, c.cliente, "30");
            // The first character is tested to see whether a kind is given. The customer cases
            // need no item, as they are refused while the header is being typed.
            if (*c.especie) {
                Ui().Type(t.Edit_Especie, c.especie);
                Ui().Focus(t.Edit_Cliente);
                ItemPeso("101", "1", "1");
                Ui().Click(t.b_adiciona);
            }
        });
        if (*c.mensagem) {
            EXPECT_TRUE(Ui().Shown(c.mensagem));
            // Null means that there is no header for this customer: the refusal came before
            // anything was written.
            EXPECT_TRUE(Scalar("SELECT ID_DISTRIBUICAO_DOVOZEDA FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA "
                               "WHERE CODIGO_CLIENTE = " + std::string(c.cliente))
                            .IsNull());
        } else {
            EXPECT_EQ(Scalar("SELECT ID_ESPECIE_COBRANCA FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA WHERE CODIGO_CLIENTE = " +
                             std::string(c.cliente))
                          .AsString(),
                      c.especie);
        }
    }
}

// By weight the lookup lists the free customers who buy through an agent of
// the order's customer, by trade name.
TEST_F(DistribuicaoPeso, TheCustomerLookupListsTheFreeCustomersOfTheOrdersCustomersAgents) {
    Peso([&](TelaPeso& t) {
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            std::vector<std::string> codigos;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos.push_back(p.Query->Fields(0).AsString());
            // The same three customers as in the lookup by quantity: 700, 701 and 704 buy through
            // agent 50, which is the agent of the order's customer 700.
            EXPECT_EQ(codigos, (std::vector<std::string>{"704", "701", "700"}));
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(704)));
            Ui().Click(p.B_OK);
        });
        Ui().Click(t.b_cliente);
        // This screen labels the customer with the legal name, where the screen by quantity shows
        // the trade name.
        EXPECT_EQ(t.Label_Cliente->Caption(), "BOI LIBERADO LTDA");
    });
}

// By weight, a customer without a distribution on the order keeps the
// condition already typed.
TEST_F(DistribuicaoPeso, ACustomerWithoutADistributionKeepsTheTypedCondition) {
    Peso([&](TelaPeso& t) {
        Cabecalho(t, "704", "30");
        ASSERT_EQ(t.Edit_Condicao->Text(), "30");
        // The customer is changed after a condition was accepted for 704. As 701 has no
        // distribution on the order, there is no stored condition to put in the box.
        Ui().Type(t.Edit_Cliente, "701");
        Ui().Focus(t.Edit_Condicao);
        EXPECT_EQ(t.Label_Cliente->Caption().empty(), false);
        EXPECT_EQ(t.Edit_Condicao->Text(), "30");
        // The typed code stays, but its description is cleared, so the label no longer vouches for
        // a condition accepted for the previous customer.
        EXPECT_EQ(t.Label_Condicao->Caption(), "");
    });
}

// ---- the billing tab's button ------------------------------------------------------------------

// By weight too the entity code typed stands for the entity's own
// customer (7 of entity 501, not the customer 501 of entity 888).
TEST_F(DistribuicaoPeso, TheTypedEntityCodeStandsForTheEntitysOwnCustomer) {
    Cliente(7, "SETE CARNES", 50, 501);
    Cliente(501, "QUINHENTOS", 50, 888);
    // As in the test by quantity, customer 501 may have no condition at all, so the accepted "30"
    // below shows that the code led to customer 7.
    Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 501");
    Peso([&](TelaPeso& t) {
        Cabecalho(t, "501", "30");
        EXPECT_EQ(t.Label_Cliente->Caption(), "SETE CARNES LTDA");
        EXPECT_EQ(t.Label_Condicao->Caption(), "30 DIAS");
        ItemPeso("101", "1", "1");
        Ui().Click(t.b_adiciona);
        ItemPeso("102", "1", "2");
        Ui().Click(t.b_adiciona);
    });
    // The new screen finds the saved distribution by the entity code alone, with both items and
    // its number visible.
    Peso([&](TelaPeso& t) {
        Cabecalho(t, "501", "30");
        EXPECT_TRUE(t.Edit_Distribuicao->Visible());
        EXPECT_EQ(t.Q_ItemDistribuicao->RecordCount(), 2);
    });
    // A single group for customer 7 shows that neither item was saved under customer 501.
    EXPECT_EQ(Rows("SELECT D.CODIGO_CLIENTE, COUNT(*) "
                   "FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I "
                   "WHERE I.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA GROUP BY D.CODIGO_CLIENTE"),
              (testsupport::RowSet{{rtl::Variant(7), rtl::Variant(2)}}));
}

TEST_F(Distribuicao, TheButtonOpensTheScreenOfTheParametersMode) {
    // The counters rise inside the scripts, which run just for the screen class they were
    // registered for. If the wrong screen opened, its expectation would stay at 0.
    int quantidade = 0, peso = 0;
    Quantidade([&](Tela&) { ++quantidade; });
    Peso([&](TelaPeso&) { ++peso; });
    EXPECT_EQ(quantidade, 1);
    EXPECT_EQ(peso, 1);
    // Closing a screen must also reset its global pointer, since a pointer left behind would refer
    // to a freed form.
    EXPECT_EQ(F_DistribuicaoDovozeda, nullptr);
    EXPECT_EQ(F_DistribuicaoDovozedaPeso, nullptr);
}

// ---- the invoices of the distributions -----------------------------------------------------------

// The trader's order 100 on load 10, billed to the trader as note 500 of
// series 1; two distributions of it with items (701 by quantity, 704 by
// weight) and one without.
class NotaDovozeda : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // Each row has a part in the results. Note 900 is in series 2, so the numbering of series
        // 1 must go on from 500. Distribution 1 has no collection kind and falls back on the
        // order's, distribution 2 has its own, and distribution 3 has no items and must give no
        // invoice.
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CGC) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 'PR', '12.345.678/0001-95');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 DIAS');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, '3060', '30/60 DIAS');
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('30', 1, 1, 30);
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('3060', 2, 1, 30);
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('3060', 2, 2, 60);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTEIRA', 'CA');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'CO');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (701, 'MERCADO SOL LTDA', 'PR');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (704, 'BOI LIBERADO LTDA', 'PR');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO) VALUES (1, 101, 'PICANHA', 1.1, 1.2);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO) VALUES (4, 201, 'COXAO', 19.5, 20);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (10, 1, 7);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (100, 5001, 1, 700, 50, 1, 1, 1, 'F', 10);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (1, 1, 500, 'NFE', '1', 100, 10, 'G');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (2, 1, 900, 'NFE', '2', 'G');
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 701, 100, 1);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 1, 1, 4, 22.5);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (2, 1, 4, 6, 50);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) VALUES (2, 704, 100, 2, 2);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_DOVOZEDA) VALUES (3, 2, 1, 5, 20, 7.333);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 701, 100, 1);
-- ICMS of the products sold inside the state.
UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1;
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF, CODIGO_ORGAO_SEFAZ) VALUES ('PR', 'PARANA', '1', '41');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12);
)");
    }
    void Gera() {
        // The date is passed with a time of 15:30, while the invoices are expected at 00:00, which
        // shows that the time is dropped.
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_DOVOZEDA(:romaneio, :data); END;",
             {{"romaneio", rtl::Variant(10), false},
              {"data", rtl::Variant(rtl::EncodeDateTime(2026, 3, 2, 15, 30, 0, 0)), false}});
    }
};

TEST_F(NotaDovozeda, EachDistributionBecomesAnInvoiceOfItsCustomerWithItsItemsTaxesAndTitles) {
    erp.Database().StartTransaction();
    Gera();
    erp.Database().Rollback();  // billing's transaction: nothing stays without its commit
    // The two notes of the fixture, 500 and 900, are what remains. The run after this one must
    // then give the same numbers a first run would.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA").AsInteger(), 2);

    Gera();
    // Note 501: 4 x 22.5 + 6 x 50 = 390; net 4 x 1.1 + 6 x 19.5 = 121.4; gross 4 x 1.2 + 6 x 20 =
    // 124.8; 10 volumes. For note 502 the distributed 7.333 kg serves as both weights. Two rows in
    // all: the distribution without items made none.
    EXPECT_EQ(Rows("SELECT NOTA_SAIDA, ESPECIE, SERIE, CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PEDIDO, "
                   "SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI'), "
                   "TOTAL_PRODUTOS, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES "
                   "FROM KORVA_MAT.NOTA_SAIDA WHERE ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL ORDER BY ID_DISTRIBUICAO_DOVOZEDA"),
              (testsupport::RowSet{
                  {rtl::Variant(501), rtl::Variant("NFE"), rtl::Variant("1"), rtl::Variant(701), rtl::Variant(1),
                   rtl::Variant(100), rtl::Variant(10), rtl::Variant(7), rtl::Variant("G"),
                   rtl::Variant("02/03/2026 00:00"), rtl::Variant(390), rtl::Variant(121.4), rtl::Variant(124.8),
                   rtl::Variant(10)},
                  {rtl::Variant(502), rtl::Variant("NFE"), rtl::Variant("1"), rtl::Variant(704), rtl::Variant(2),
                   rtl::Variant(100), rtl::Variant(10), rtl::Variant(7), rtl::Variant("G"),
                   rtl::Variant("02/03/2026 00:00"), rtl::Variant(146.66), rtl::Variant(7.333), rtl::Variant(7.333),
                   rtl::Variant(5)}}));
    // By quantity the value is quantity times unit value; by weight, the
    // distributed weight times unit value (7,333 x 20,00 = 146,66).
    EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.PESO, I.TIPO_UNIDADE_MEDIDA, I.VALOR_TOTAL "
                   "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
                   "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA ORDER BY 1, 2"),
              (testsupport::RowSet{
                  {rtl::Variant(501), rtl::Variant(1), rtl::Variant(4), rtl::Variant(4.4), rtl::Variant("U"), rtl::Variant(90)},
                  {rtl::Variant(501), rtl::Variant(4), rtl::Variant(6), rtl::Variant(117), rtl::Variant("U"), rtl::Variant(300)},
                  {rtl::Variant(502), rtl::Variant(1), rtl::Variant(5), rtl::Variant(7.333), rtl::Variant("P"),
                   rtl::Variant(146.66)}}));
    // The count of 2 holds if each invoice is linked to one NF-e record that agrees with it in
    // number and total.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                     "WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL AND F.SITUACAO = 'D' AND F.NUMERO_DOCUMENTO = N.NOTA_SAIDA "
                     "AND F.SERIE = 1 AND F.MODELO = '55' AND F.TIPO_DOCUMENTO = 1 AND F.VALOR_TOTAL = N.VALOR_TOTAL "
                     "AND N.ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL")
                  .AsInteger(),
              2);
    // Each NF-e record is whole, as billing's: the invoice's items, its
    // customer as recipient, its totals and an access key of its number.
    std::vector<std::string> registros;
    // The ICMS is 12 %: 390 gives 46.8, and 146.66 gives 17.5992, rounded to 17.6. Just the first
    // 34 of the key's 44 digits are compared: state, year and month, CNPJ, model, series and
    // number. The last ten, with the emission type, numeric code and check digit, are covered by
    // the length alone.
    for (const auto& r : Rows("SELECT N.NOTA_SAIDA || '|' || F.NOME_DEST || '|' || F.VALOR_PRODUTOS || '|' || F.VALOR_ICMS"
                              " || '|' || SUBSTR(F.CHAVE_ACESSO, 1, 34) || '|' || LENGTH(F.CHAVE_ACESSO) || '|' ||"
                              " (SELECT COUNT(*) || '|' || SUM(I.VALOR_TOTAL) FROM KORVA_NFE.ITEM_NOTA I"
                              "   WHERE I.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL)"
                              " FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL"
                              " AND N.ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL ORDER BY N.NOTA_SAIDA"))
        registros.push_back(rtl::VarToStr(r[0]));
    EXPECT_EQ(registros, (std::vector<std::string>{
                             "501|MERCADO SOL LTDA|390|46.8|4126031234567800019555001000000501|44|2|390",
                             "502|BOI LIBERADO LTDA|146.66|17.6|4126031234567800019555001000000502|44|1|146.66"}));
    // Titles of each customer add up to its invoice, by the distribution's
    // condition (one and two instalments) and kind, else the order's.
    EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, COUNT(*), SUM(T.VALOR), MAX(T.CODIGO_CLIENTE), MAX(T.ID_ESPECIE_COBRANCA) "
                   "FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N "
                   "WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA GROUP BY N.NOTA_SAIDA ORDER BY 1"),
              (testsupport::RowSet{
                  {rtl::Variant(501), rtl::Variant(1), rtl::Variant(390), rtl::Variant(701), rtl::Variant(1)},
                  {rtl::Variant(502), rtl::Variant(2), rtl::Variant(146.66), rtl::Variant(704), rtl::Variant(2)}}));
    EXPECT_GT(Scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA").AsInteger(), 0);
    // Billed once: a second run finds nothing left and says so.
    try {
        // Distribution 3 still has no invoice, but it has no items either, so the second run finds
        // nothing to bill. Reaching the line after the call means that no error came.
        Gera();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        // The text is searched for and not compared whole, as the database error may have more
        // around it.
        EXPECT_NE(std::string(e.Message()).find("ORA-20001: Romaneio 10 não possui distribuição com itens para faturar."),
                  std::string::npos)
            << e.Message();
    }
}

// Billed without a date after midnight, the customers' invoices take the
// company's billing day still open, as the list's own invoices do, not the
// clock's: one billing, one date.
TEST_F(NotaDovozeda, WithoutADateTheInvoicesTakeTheCompanysOpenBillingDay) {
    // The clock is shared by all tests, so it is set back when the scope ends, even if an
    // exception cuts the test short.
    rtl::TFinally relogio([] { rtl::FixClock(testsupport::FixedNow()); });
    rtl::FixClock(rtl::EncodeDateTime(2026, 3, 1, 18, 0, 0, 0));
    // The billing day is opened while the clock stands at 18:00 on March 1st, so that is the open
    // day when the clock moves past midnight.
    Exec("BEGIN KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(1, SYSDATE); END;");
    rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, 0, 30, 0, 0));
    // A null date makes the package choose the day itself. The clock now says March 2nd, so a date
    // taken from SYSDATE would differ from the open day.
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_DOVOZEDA(:romaneio, :data); END;",
         {{"romaneio", rtl::Variant(10), false}, {"data", rtl::Variant(), false}});
    // DISTINCT folds all notes and titles into one row, so a single invoice or title with another
    // date would add a row and fail the test.
    EXPECT_EQ(Rows("SELECT DISTINCT TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') "
                   "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.TITULO_RECEBER T "
                   "WHERE N.ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"),
              (testsupport::RowSet{{"01/03/2026", "01/03/2026"}}));
}

// A weighed item worth a half cent goes to the even cent, as the note
// detail values it again: 12,500 kg x 18,01 = 225,125 is 225,12 on the item,
// the note's totals, its NF-e and its titles.
TEST_F(NotaDovozeda, AnItemWorthAHalfCentIsBilledAtTheEvenCent) {
    // The fixture's items are replaced by one weighed item for each of the two distributions, so
    // that item, note, NF-e and titles can be compared as single values.
    erp.Script(R"(
DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM;
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_DOVOZEDA) VALUES (4, 2, 1, 5, 18.01, 12.5);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_DOVOZEDA) VALUES (5, 1, 1, 1, 1.135, 1);
)");
    Gera();
    // The same amount must appear at all five places. Note 502 is split into two titles, so the
    // sum also shows that no cent is lost between the instalments.
    EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, I.VALOR_TOTAL, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, F.VALOR_TOTAL, "
                   "(SELECT SUM(T.VALOR) FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                   "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
                   "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                   "ORDER BY 1"),
              (testsupport::RowSet{
                  // 1 x 1,135 is no tie: up to 1,14.
                  {rtl::Variant(501), rtl::Variant(1.14), rtl::Variant(1.14), rtl::Variant(1.14), rtl::Variant(1.14),
                   rtl::Variant(1.14)},
                  {rtl::Variant(502), rtl::Variant(225.12), rtl::Variant(225.12), rtl::Variant(225.12),
                   rtl::Variant(225.12), rtl::Variant(225.12)}}));
}

// A distributed item keeps the discount of the trader's order line its unit
// value came from, as a note made by hand from the list does: PICANHA on
// two lines (100,00 less 10 % and 80,00), the distribution's 100,00 being
// the first's; COXAO a child of the composition TRASEIRO, whose line is
// 50,00 less 20 %. By quantity and by weight, the item, the note, its
// titles and its NF-e record are worth the net price.
TEST_F(NotaDovozeda, TheOrderLinesDiscountGoesWithTheDistributedItem) {
    // The discounts are percentages: 10 x 100 less 10 % = 900, 6 x 50 less 20 % = 240, and 7.5 kg
    // x 100 less 10 % = 675. The second PICANHA line, at 80 without discount, is there to be
    // passed over, since its value is not the distribution's.
    erp.Script(R"(
DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM;
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO, SEQUENCIAL_GRUPO_ICMS) VALUES (3, 200, 'TRASEIRO', 60, 60, 1);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 3, 4, 2);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, DESCONTO) VALUES (1000, 100, 1, 15, 15, 100, 10);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, DESCONTO) VALUES (1001, 100, 1, 5, 5, 80, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, DESCONTO) VALUES (1002, 100, 3, 3, 3, 50, 20);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (4, 1, 1, 10, 100);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (5, 1, 4, 6, 50);
INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_DOVOZEDA) VALUES (6, 2, 1, 5, 100, 7.5);
)");
    Gera();
    // The unit value stays gross and the discount is kept beside it; just the total is net. COXAO
    // gets the 20 % of its parent's line, as it has no line of its own.
    EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO, I.DESCONTO, I.VALOR_TOTAL "
                   "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
                   "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA ORDER BY 1, 2"),
              (testsupport::RowSet{{rtl::Variant(501), rtl::Variant(1), rtl::Variant(100), rtl::Variant(10), rtl::Variant(900)},
                                   {rtl::Variant(501), rtl::Variant(4), rtl::Variant(50), rtl::Variant(20), rtl::Variant(240)},
                                   {rtl::Variant(502), rtl::Variant(1), rtl::Variant(100), rtl::Variant(10), rtl::Variant(675)}}));
    // Note 501 adds up to 900 + 240 = 1140 and note 502 to 675, the same in the note, its NF-e
    // record and its titles.
    EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, F.VALOR_PRODUTOS, F.VALOR_TOTAL, "
                   "(SELECT SUM(T.VALOR) FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                   "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
                   "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(501), rtl::Variant(1140), rtl::Variant(1140), rtl::Variant(1140),
                                    rtl::Variant(1140), rtl::Variant(1140)},
                                   {rtl::Variant(502), rtl::Variant(675), rtl::Variant(675), rtl::Variant(675),
                                    rtl::Variant(675), rtl::Variant(675)}}));
    // The NF-e items' vUnCom and vProd: the net price.
    EXPECT_EQ(Rows("SELECT VALOR_UNITARIO_COMERCIAL, VALOR_TOTAL FROM KORVA_NFE.ITEM_NOTA ORDER BY ID_ITEM_NOTA"),
              (testsupport::RowSet{{rtl::Variant(90), rtl::Variant(900)},
                                   {rtl::Variant(40), rtl::Variant(240)},
                                   {rtl::Variant(90), rtl::Variant(675)}}));
}

// The ICMS withheld on the order's freight is the tax of its one freight
// service: of all the NF-e of the load that carry the order, one declares
// it, the trader's own when its record was made first, else the first
// distribution's; the others none, so the load declares what was withheld.
TEST_F(NotaDovozeda, TheOrdersWithheldFreightIcmsIsDeclaredOnOneNfeOfTheLoad) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET FRETE_VALOR_SERVICO_RETENCAO = 1234.57, FRETE_BASE_ICMS_RETENCAO = 1234.57, "
         "FRETE_ALIQUOTA_ICMS_RETENCAO = 12, FRETE_VALOR_ICMS_RETENCAO = 148.15, FRETE_CFOP_RETENCAO = 6353 "
         "WHERE SEQUENCIAL_PEDIDO = 100");
    // Both orders of events are tried from the same state, each in a transaction that is rolled
    // back at the end of the round.
    for (const bool registroDoTrader : {false, true}) {
        erp.Database().StartTransaction();
        // Note 1 is the trader's own, number 500. When its NF-e is made first it takes the freight
        // tax, and the distributions' records must then carry none.
        if (registroDoTrader) Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(1, 'F', 0); END;");
        Gera();
        // The filter keeps the records with any freight figure filled in. Exactly one row
        // therefore proves both that one NF-e declares the tax and that the others are empty.
        EXPECT_EQ(Rows("SELECT N.NOTA_SAIDA, F.VALOR_SERVICO_TRANSP, F.VALOR_BASE_RETENCAO_TRANSP, "
                       "F.ALIQUOTA_RETENCAO_TRANSP, F.VALOR_ICMS_RETIDO_TRANSP, F.CFOP_TRANSP "
                       "FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                       "WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL AND N.SEQUENCIAL_PEDIDO = 100 "
                       "AND (F.VALOR_SERVICO_TRANSP IS NOT NULL OR F.VALOR_ICMS_RETIDO_TRANSP IS NOT NULL "
                       "OR F.CFOP_TRANSP IS NOT NULL)"),
                  (testsupport::RowSet{{rtl::Variant(registroDoTrader ? 500 : 501), rtl::Variant(1234.57),
                                        rtl::Variant(1234.57), rtl::Variant(12.0), rtl::Variant(148.15),
                                        rtl::Variant("6353")}}))
            << registroDoTrader;
        // The number of records shows that the others do exist: the two distributions' NF-e, plus
        // the trader's in the second round.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                         "WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL AND N.SEQUENCIAL_PEDIDO = 100")
                      .AsInteger(),
                  registroDoTrader ? 3 : 2);
        erp.Database().Rollback();
    }
}

TEST_F(NotaDovozeda, TheCompanysNfeSeriesNumbersByTheGeneratorPastVoidedNumbers) {
    // The company's own NF-e series is set to the series of note 500, and the five numbers after
    // it are voided.
    erp.Script(R"(
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ESPECIE, SERIE) VALUES (1, 'NFE', '1');
INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL, NUMERO_FINAL) VALUES (1, 1, '1', 501, 505);
)");
    Gera();
    // After 500 the next numbers would be 501 and 502. The whole voided range 501 to 505 is
    // skipped, not just its first number, and the two invoices follow each other from 506.
    EXPECT_EQ(Rows("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_DISTRIBUICAO_DOVOZEDA IS NOT NULL "
                   "ORDER BY ID_DISTRIBUICAO_DOVOZEDA"),
              (testsupport::RowSet{{rtl::Variant(506)}, {rtl::Variant(507)}}));
}

// ---- the demo data --------------------------------------------------------------------------------

class DistribuicaoDemo : public testsupport::ErpTest {};

TEST_F(DistribuicaoDemo, TheTradersLoadOffersTheDistributionWithWhatIsLeftOfIt) {
    erp.LoadDemo();
    TF_Faturamento* f = billing_test::WorkspaceDaDemoNoRomaneio(erp.Ui(), 1062);
    // The rest of the test makes sense on this load alone, so it stops here if the workspace is on
    // another one.
    ASSERT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 1062);
    // The buttons are brought up to date for the load before their visibility is checked.
    f->AtualizaBotoesRomaneio();
    EXPECT_TRUE(f->b_distribuir->Visible());
    int abertas = 0;
    // Registered before the click at the end, which does not return until this script has left the
    // screen.
    erp.Ui().OnModal<Tela>("TF_DistribuicaoDovozeda", [&](Tela& t) {
        ++abertas;
        EXPECT_EQ(t.Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 6201);
        // A customer of the trader typed: the products still to hand out show.
        erp.Ui().Type(t.Edit_Cliente, "101");
        // Leaving the customer box is what fills the product list, so the quantities are read
        // after this.
        erp.Ui().Focus(t.Edit_Condicao);
        // 30 alcatra and 20 costela boxes, 12 and 5 of them gone to the supermarket.
        EXPECT_EQ(Resta(t.Q_Produto, 8051), 18);
        EXPECT_EQ(Resta(t.Q_Produto, 8052), 15);
        erp.Ui().AnswerAlways("Deseja sair?", vcl::mrYes);
        erp.Ui().Click(t.B_Sair);
    });
    // The real button is clicked here, unlike in Abre, so the test also covers the way from the
    // button to the screen.
    erp.Ui().Click(f->b_distribuir);
    // The expectations inside the script do not run if the screen does not open. The counter keeps
    // the test from passing in that case.
    EXPECT_EQ(abertas, 1);
    // This fixture has no TearDown that frees the form, so the test does it itself.
    f->Free();
}

}  // namespace distribuicao_test
