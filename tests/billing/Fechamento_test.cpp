// The billing tab's closing and freight buttons with the mode they open the
// loading-list detail in, the refresh of the tab's buttons, the delivery
// order of a range of loading lists, the print-parameters dialog and the
// stand-ins of the order items' boxes.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_ControlePallet.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "expedition/U_ExportacaoProdutosExpedidos.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Preview.h"
#include "oraemu/Engine.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "sales/PedidoDetalheDemo.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoListaCortesProdutos.h"
#include "WorkspaceNoRomaneio.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace fechamento_test {

using Detalhe = TF_Faturamento_Detalhe_Romaneio;

// Turns a number into SQL text. std::to_string writes six decimals, so trailing zeros go first and
// then a point left bare: 12.5 becomes 12.500000 and then 12.5, while 10 becomes 10.000000, then
// "10." and last 10. The erase stops at the point, so the zeros of 10 or 500 itself survive.
// Decimals past the sixth are rounded away.
std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Company 1 (FRIG) and 2 (AGRI); loading lists of today, pending, each with
// one order of one item.
class Fechamento : public testsupport::ErpTest {
protected:
    // Lays down the master data shared by the tests and creates no form, so a test can still
    // change parameters, companies or loading lists before its first Abre. Countries come before
    // the companies that name them, and the entity before its customer.
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF, CIDADE, "
             "ENDERECO, NUMERO, FONE, FAX, CEP, INSCRICAO_ESTADUAL) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, "
             "'99.888.777/0001-66', 'PR', 'LONDRINA', 'RUA DA PLANTA', '10', '4333330000', '4333330001', "
             "'86000-000', '9012345663')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, UF) "
             "VALUES (2, 'AGRO DOIS', 'AGRI', 1, 'PR')");
        // Both companies get the same parameters: freight closing on (1) and automatic search off
        // (0). Tests that need other values run an UPDATE without a WHERE, which changes the two
        // rows together.
        for (int e : {1, 2})
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
                 "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, FECHAMENTO_FRETE_FATURAMENTO, "
                 "ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA) VALUES (" +
                 N(e) + ", 0, 'R', 0, '4.00', 0, 1, 0, 0)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('R', '99.999.999/9999-99')");
        for (int m : {0, 1, 3, 9})
            Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + N(m) +
                 ", 'MODO " + N(m) + "')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, FONE) "
             "VALUES (1, 701, 'CLIENTE', 1, '4332221111')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CIDADE, UF, ENDERECO, NUMERO, "
             "CEP, CGC, INSCRICAO_ESTADUAL) VALUES (1, 'MERCADO CLIENTE', 1, 'CURITIBA', 'PR', 'RUA DO CLIENTE', '5', "
             "'80000-000', '11.222.333/0001-81', '1234')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (1, 'VENDA', 'V')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
             "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, 101, '101', 'PICANHA', 'KG', 1)");
    }
    // The workspace goes before the base fixture takes its environment down. A test that frees the
    // workspace itself must set f to nullptr, or it would be freed twice here.
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }

    // A pending loading list of company `empresa` with one order of one item.
    void Romaneio(int seq, int modalidade, int cobrar = 0, double quantidade = 10, int empresa = 1,
                  const char* local = "N") {
        // The keys follow from seq: the order is seq * 10 and its item seq * 100, so list 602 has
        // order 6020 and item 60200. Tests use these numbers directly in their updates, so the
        // factors cannot change alone. The calendar day and the departure day are the same date
        // here; a test that needs them apart updates one.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO) VALUES (" +
             N(seq) + ", " + N(empresa) +
             ", TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', " + N(modalidade) + ", '" +
             local + "')");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, COBRAR_FRETE_VENDA) "
             "VALUES (" + N(seq * 10) + ", " + N(seq * 10) + ", " + N(empresa) + ", 1, 1, "
             "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, " + N(seq) + ", " + N(cobrar) + ")");
        // QUANTIDADE stays 10 whatever is passed; `quantidade` fills the shipped, weighed and
        // to-invoice figures. The item starts as shipped (EXPEDIDO 1) with boarding mode B, so it
        // does not hold up a closing until a test turns it into an open reader item.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
             "MODO_EMBARQUE, EXPEDIDO, CANCELADO) VALUES (" +
             N(seq * 100) + ", " + N(seq * 10) + ", 1, 10, " + N(quantidade) + ", " + N(quantidade) + ", " +
             N(quantidade) + ", 10, 'P', 'B', 1, 0)");
    }

    // The head office's database behind the link MASTER, which the detail reads.
    static void SetUpTestSuite() {
        // Built once for a whole suite and not for each test. The fixtures derived from this one
        // inherit both static functions and share the same `master` member: googletest runs suites
        // one after another, so each suite sets it anew after the previous one has removed its
        // database.
        master = testsupport::CriaBancoMaster("fechamento");
    }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }
    static inline std::string master;

    // The first call attaches the master database, creates the workspace and shows it; a later
    // call just repeats the search on the same form. Tests call it again after inserting rows so
    // that the new lists are found, and also to start with no list marked.
    TF_Faturamento* Abre() {
        if (!f) {
            erp.Engine().AttachMaster(master);
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
            f->Show();
        }
        erp.Ui().Act([&] { f->b_executaClick(nullptr); });
        return f;
    }
    void Marca(double seq) { billing_test::MarcaRomaneio(erp.Ui(), f, seq); }

    // What the workspace looked like while the detail was on screen.
    struct Visto {
        int vezes = 0;
        // The starting values are the opposite of what a freight-mode opening must show (frete
        // true, grava false, timer stopped), so a detail that never opened cannot pass those
        // checks by accident.
        bool frete = false, grava = true, timer = true;
        double romaneio = 0;
    };
    // Each detail that opens is looked at and left without saving.
    void AoAbrirDetalhe(Visto& v, std::function<void(Detalhe&)> acao = {}) {
        // Registers the handler before the click that opens the detail, because the click does not
        // return until the modal form is closed. The handler keeps a reference to `v`, so that
        // object has to outlive the openings; `acao` is copied. It serves repeated openings, and
        // `vezes` counts them.
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&v, acao, this](Detalhe& d) {
            // The action runs first, so the state read below and the leaving both come after
            // whatever it did to the form or the database.
            if (acao) acao(d);
            ++v.vezes;
            v.frete = f->frete;
            v.grava = f->grava_romaneio;
            v.timer = f->Timer1->Enabled();
            v.romaneio = d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
            // An action may already have closed the detail, as the pallet test does by saving.
            // Leaving is done just for a form still on screen, and the answer "no" is prepared
            // before the click because the question comes up inside it.
            if (d.Showing()) {
                erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                erp.Ui().Click(d.B_Sair);
            }
        });
    }

    // Null until Abre creates the form. It holds the same object as the global F_Faturamento.
    TF_Faturamento* f = nullptr;
};

// ---- closing ---------------------------------------------------------------------------------------------

// Freight-closing mode needs the parameter and modality 0, or modality 3
// with an order that charges freight to the customer.
TEST_F(Fechamento, ClosingOpensTheDetailInFreightModeByParameterModalityAndCustomerCharge) {
    // The table covers both ways into freight mode and, for each condition, a case where it is
    // missing: modality 3 without the charge, modalities 1 and 9 with the charge, and modality 0
    // with the parameter off. The charge alone is therefore shown not to be enough.
    struct Caso {
        int parametro, modalidade, cobrar;
        bool frete;
    } casos[] = {
        {1, 0, 0, true}, {1, 3, 1, true}, {1, 3, 0, false}, {1, 1, 1, false}, {1, 9, 1, false}, {0, 0, 1, false},
    };
    int seq = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE("parametro " + N(c.parametro) + " modalidade " + N(c.modalidade) + " cobrar " + N(c.cobrar));
        Exec("UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = " + N(c.parametro));
        // A fresh list for each case, numbered 501 to 506 in table order. The checks after the
        // loop depend on this: 502 is modality 3 with the charge and 503 the same modality without
        // it.
        Romaneio(++seq, c.modalidade, c.cobrar);
        Abre();
        Marca(seq);
        Visto v;
        AoAbrirDetalhe(v);
        // Set again for each case because a freight-mode closing clears it. Without this the third
        // case, which expects it still true, would see the false left by the second.
        f->grava_romaneio = true;
        ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
        EXPECT_EQ(v.vezes, 1);
        EXPECT_EQ(v.romaneio, seq);
        EXPECT_EQ(v.frete, c.frete);
        EXPECT_EQ(v.grava, !c.frete);  // cleared only for freight mode
        EXPECT_FALSE(v.timer);
        EXPECT_EQ(f->frete, c.frete);  // left as computed until the next closing
        EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), seq);
    }
    // Asks for the charge directly, apart from parameter and modality. Order 5020 has
    // COBRAR_FRETE_VENDA 1 and order 5030 has 0; a list without orders counts as not charging.
    EXPECT_TRUE(f->cobrarFreteCliente(502));
    EXPECT_FALSE(f->cobrarFreteCliente(503));
    EXPECT_FALSE(f->cobrarFreteCliente(999));  // no order at all
}

// Four refusals, each with its own message and no detail opened: nothing marked, two marked, an
// unshipped reader item, and a list made by a transfer order. The second half then removes one
// condition of the reader rule at a time and expects the detail to open.
TEST_F(Fechamento, ClosingRefusesWithoutOneMarkedListOrWithOpenReaderItems) {
    Romaneio(601, 0);
    Romaneio(602, 0, 0, 10, 1, "L");
    // The reader rule needs three things together: the list ships from place L, the item boards by
    // mode L, and the item is not yet shipped. List 602 was created with place L, and this sets
    // the other two.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_PEDIDO = 6020");
    Romaneio(603, 0);
    Exec("INSERT INTO KORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 603)");
    Abre();
    // The handler is in place although no opening is expected yet: a closing that got through
    // would be counted in `vezes` and left, instead of stopping at an unattended modal form.
    Visto v;
    AoAbrirDetalhe(v);
    struct Caso {
        std::vector<double> marcados;
        const char* mensagem;
    } casos[] = {
        {{}, "Não foi selecionado um romaneio para realizar o Fechamento."},
        {{601, 602}, "É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."},
        {{602}, "Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! "},
        {{603},
         "Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência Abate"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The new search drops the marks of the case before. If 601 and 602 stayed marked, the
        // third case would get the message about more than one list and not the one about open
        // items.
        Abre();
        for (double r : c.marcados) Marca(r);
        erp.Ui().ClearLog();
        erp.Ui().Click(f->b_fechamento);
        // Compares the whole list of texts with the single message, so a second message or a
        // question beside it fails too.
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.mensagem});
    }
    EXPECT_EQ(v.vezes, 0);
    // Items of another boarding mode, or a list that does not ship from the
    // reader's place, never block the closing.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_PEDIDO = 6020");
    // List 601 now has an open reader item but ships from place N, while 602 still ships from L
    // with its open item switched to mode B. Each lacks one part of the rule, so both closings go
    // through and `vezes` reaches 2.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_PEDIDO = 6010");
    for (double r : {602.0, 601.0}) {
        Abre();
        Marca(r);
        erp.Ui().Click(f->b_fechamento);
    }
    EXPECT_EQ(v.vezes, 2);
}

// An error raised while the detail is open reaches the user, and the
// workspace's refresh runs again all the same.
TEST_F(Fechamento, AnErrorFromTheDetailStillRestartsTheRefreshTimer) {
    // The fixture leaves the automatic search off, whereas this test expects the refresh timer to
    // be running once the detail is gone.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Romaneio(801, 0);
    erp.Ui().ExpectRaise("falha no detalhe");
    for (bool fechamento : {true, false}) {
        SCOPED_TRACE(fechamento ? "closing" : "freight");
        Abre();
        // Starts as true so that the check for a stopped timer fails if the handler never ran.
        bool timerAberto = true;
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
            timerAberto = f->Timer1->Enabled();
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            // The detail is left in the normal way first and the exception is thrown afterwards,
            // still inside the modal call. What is tested is therefore how the workspace handles
            // an error coming out of the call, with no form left open behind it.
            erp.Ui().Click(d.B_Sair);
            throw rtl::Exception("falha no detalhe");
        });
        erp.Ui().ClearLog();
        if (fechamento) {
            Marca(801);
            ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
        } else {
            ASSERT_TRUE(erp.Ui().Press(f, "Ctrl+T"));
        }
        EXPECT_TRUE(erp.Ui().Shown("falha no detalhe"));
        EXPECT_FALSE(timerAberto);
        EXPECT_TRUE(f->Timer1->Enabled());
        // Checked for the Ctrl+T path alone. List 801 has modality 0 with the parameter on, so a
        // closing computes freight mode and leaves the flag standing, whereas the freight action
        // puts it back to false even after an error.
        if (!fechamento) {
            EXPECT_FALSE(f->frete);
        }
    }
}

// ---- freight through Ctrl+T and the billing button ----------------------------------------------------------

TEST_F(Fechamento, CtrlTOpensTheHiddenFreightActionAndBillingFollowsTheItems) {
    Romaneio(701, 1);
    Romaneio(702, 1);
    // List 703 is a child of 702 through SEQUENCIAL_ROMANEIO_MESTRE. Its order and item are
    // written by hand because Romaneio has no parameter for a parent list.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
         "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (703, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 702)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
         "SEQUENCIAL_ROMANEIO) VALUES (7030, 7030, 1, 'A', 703)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE_PESO) VALUES (70300, 7030, 1, 12.5)");  // a child list's weighed item
    Abre();
    // Button and menu entry are both hidden before the key is pressed, so the opening further down
    // can come from the shortcut alone.
    EXPECT_FALSE(f->b_frete->Visible());
    EXPECT_FALSE(f->Frete1->Visible());
    Visto v;
    // While the detail is open the list's own items lose their quantities.
    AoAbrirDetalhe(v, [&](Detalhe& d) {
        // The order key is the list number times ten, so opening 701 empties the item of order
        // 7010 and opening 702 that of 7020. The item of child list 703, under order 7030, is not
        // touched. The change happens with the detail open, so the workspace must look at the
        // items again after it closes.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_FATURAR = 0 "
             "WHERE SEQUENCIAL_PEDIDO = " + N(d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() * 10));
    });
    for (double r : {701.0, 702.0}) {
        SCOPED_TRACE(r);
        // The freight action works on the current record and needs no mark, unlike the closing.
        // The move runs inside Act and is asserted there, so a list missing from the search shows
        // up at this point.
        erp.Ui().Act([&] { ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(r))); });
        ASSERT_TRUE(erp.Ui().Press(f, "Ctrl+T"));
        EXPECT_EQ(v.romaneio, r);
        EXPECT_TRUE(v.frete);
        EXPECT_FALSE(v.grava);
        EXPECT_FALSE(f->frete);
        // After the update 701 has nothing left to bill and its button goes off. For 702 the child
        // list still has 12.5 weighed, and that is enough to keep billing on.
        const bool faturar = r == 702;  // only the child list still has something
        EXPECT_EQ(f->b_faturar->Enabled(), faturar);
        EXPECT_EQ(f->Faturar1->Enabled(), faturar);
        EXPECT_FALSE(f->b_frete->Visible());
    }
    EXPECT_EQ(v.vezes, 2);
    // After the closing the refresh gives the billing button its text back,
    // and keeps the freight action hidden; Ctrl+E reaches the closing.
    Marca(702);
    // Puts the buttons into a wrong state on purpose: other caption, both billing controls off,
    // freight button showing. The checks after Ctrl+E can then hold only if the refresh really
    // sets each of these properties.
    erp.Ui().Act([&] {
        f->b_faturar->SetCaption("X");
        f->b_faturar->SetEnabled(false);
        f->Faturar1->SetEnabled(false);
        f->b_frete->SetVisible(true);
    });
    ASSERT_TRUE(erp.Ui().Press(f, "Ctrl+E"));
    EXPECT_EQ(v.vezes, 3);
    EXPECT_EQ(f->b_faturar->Caption(), "&Faturar");
    EXPECT_EQ(f->b_faturar->Hint, "Gerar Notas Fiscais para os Pedidos do Romaneio");
    EXPECT_FALSE(f->b_frete->Visible());
    // The closing decides billing as the freight action does.
    EXPECT_TRUE(f->b_faturar->Enabled());
    EXPECT_TRUE(f->Faturar1->Enabled());
}

// ---- the tab's buttons for the current loading list ------------------------------------------------------------

TEST_F(Fechamento, DistributionButtonFollowsTheMeatTraderListOfFrigAndSoapCompanies) {
    Romaneio(801, 1);
    Romaneio(802, 1);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 802");
    Romaneio(803, 1);
    // With plate, plate state and seal number filled in, a list marked for distribution counts as
    // ready and no longer as pending. List 802 has the same mark without them, so these two differ
    // just in that.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C', PLACA_VEICULO = 'ABC1234', UF_PLACA = 'PR', "
         "NUMERO_LACRE = 'L1' WHERE SEQUENCIAL_ROMANEIO = 803");  // ready, not pending
    Romaneio(804, 1, 0, 10, 2);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 804");
    Abre();
    // Company key 0 and the ready-to-bill box widen the search. The Abre that follows must bring
    // all four lists, including 804 of company 2, since every Locate below is asserted.
    erp.Ui().Act([&] {
        f->cbAptosFaturar->SetChecked(true);
        f->combo_empresas->SetKeyValue(rtl::Variant(0));
    });
    Abre();
    // `antes` is the state the button is given before the refresh. For lists the rule decides it
    // is the opposite of the expected result, so a refresh that did nothing fails. For 804 under
    // AGRI both states are tried and must survive, which separates "left alone" from "hidden".
    struct Caso {
        double romaneio;
        bool antes, depois;
        const char* ramo2 = "AGRI";  // company 2's line
    } casos[] = {
        {801, true, false},   // no meat trader, not to distribute
        {802, false, true},   // to distribute and pending
        {803, true, false},   // to distribute but ready
        {804, true, true},    // an AGRI company's list leaves it as it was
        {804, false, false},
        {804, false, false, "frig"},  // the line is compared exactly, as billing does
        {804, false, true, "SOAP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.romaneio) + " " + c.ramo2);
        // The line of business changes in the database and no search follows, so the refresh must
        // work with the new value. For 804 the result goes from untouched under AGRI and the
        // lower-case "frig" to shown under SOAP.
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo2 + "' WHERE CODIGO_EMPRESA = 2");
        erp.Ui().Act([&] {
            f->b_distribuir->SetVisible(c.antes);
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(c.romaneio)));
            f->AtualizaBotoesRomaneio();
        });
        EXPECT_EQ(f->b_distribuir->Visible(), c.depois);
    }
    // Moving in the grid refreshes them too.
    erp.Ui().Act([&] {
        // Hidden once more before the move, because the last case left the button visible and the
        // check would otherwise pass without a refresh.
        f->b_distribuir->SetVisible(false);
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(802)));
        // The grid's event handler is called directly with null records. The right answer for 802
        // therefore has to come from the query's current record and not from the arguments.
        f->cxGrid1DBTableView1FocusedRecordChanged(f->cxGrid1DBTableView1, nullptr, nullptr, false);
    });
    EXPECT_TRUE(f->b_distribuir->Visible());
}

// The text sits on the order in OBSERVACAO_NOTA, not on the loading list, so the workspace has to
// look into the orders of the current list to decide.
TEST_F(Fechamento, ObservationsBoxShowsOnlyForAListWithBillingObservations) {
    Romaneio(901, 1);
    Romaneio(902, 1);
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR PELA MANHA' WHERE SEQUENCIAL_ROMANEIO = 902");
    Abre();
    // Visits 902, 901 and 902 again, so the box is seen hiding after it was shown and coming back
    // after it was hidden.
    for (double r : {902.0, 901.0, 902.0}) {
        erp.Ui().Act([&] { ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(r))); });
        EXPECT_EQ(f->gpbObservacoesFaturamento->Visible(), r == 902) << r;
    }
}

// ---- the print-parameters dialog ----------------------------------------------------------------------------

class ImpressaoParametros : public Fechamento {
protected:
    using Tela = TF_Faturamento_Impressao_Parametros;
    // Shows the dialog with `acao` as the user; the dialog's result.
    vcl::TModalResult Mostra(const std::function<void(Tela&)>& acao) {
        // The handler is registered before ShowModal, which returns only when the dialog closes. A
        // dialog that `acao` leaves open is cancelled here; a refused OK thus ends as mrCancel and
        // an accepted one as mrOk.
        erp.Ui().OnModal<Tela>("TF_Faturamento_Impressao_Parametros", [&](Tela& t) {
            acao(t);
            if (t.Showing()) erp.Ui().Click(t.B_Cancela);
        });
        return Tela_->ShowModal();
    }
    // A separate void function because ASSERT_TRUE needs one. A failure ends this function but not
    // its caller, which goes on with the value not typed.
    void Digita(TNumEdit* e, const std::string& texto) { ASSERT_TRUE(erp.Ui().Type(e, texto)); }
    void SetUp() override {
        Fechamento::SetUp();
        Tela_ = vcl::CreateForm<Tela>(nullptr, F_Faturamento_Impressao_Parametros);
    }
    void TearDown() override {
        // Tests the global and not Tela_: the global turns null when the workspace frees the
        // dialog, while Tela_ would keep the old address.
        if (F_Faturamento_Impressao_Parametros) F_Faturamento_Impressao_Parametros->Free();
        Fechamento::TearDown();
    }
    // One dialog serves all showings within a test, so what it remembers between them, such as the
    // print type, can be checked.
    Tela* Tela_ = nullptr;
};

// The cases follow the order of the checks: each row corrects what stopped the one before. Range 0
// to 5 fails on zero, 6 to 5 on order, 1 to 5 without slips on the first number, 100 against 101
// on the comparison, and laser without a bank on the bank.
TEST_F(ImpressaoParametros, OkChecksRangeSlipNumbersAndBankInOrderKeepingTheDialogOpen) {
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAU')");
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* boleto1;
        const char* boleto2;
        bool laser;
        const char* banco;
        const char* mensagem;
    } casos[] = {
        {"0", "5", "", "", false, "", "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"6", "5", "", "", false, "", "Romaneio inicial não pode ser maior que o final !"},
        {"1", "5", "", "", false, "", "Digite o número do primeiro boleto!"},
        {"1", "5", "100", "101", false, "", "Número do boleto não confere! Digite novamente!"},
        {"1", "5", "", "", true, "", "Na Impressão a Laser não é permitido o banco 0!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        erp.Ui().ClearLog();
        const auto r = Mostra([&](Tela& t) {
            Digita(t.Romaneio_Inicial, c.inicial);
            Digita(t.Romaneio_Final, c.final_);
            // Chosen anew in each case because the dialog keeps the print type from one showing to
            // the next. The type also decides whether the slip boxes can be typed in, so it is set
            // before them.
            erp.Ui().Select(t.rgTipoImpressao, c.laser ? 1 : 0);
            if (*c.boleto1) Digita(t.boleto_1, c.boleto1);
            if (*c.boleto2) Digita(t.boleto_2, c.boleto2);
            erp.Ui().Click(t.B_OK);
            // OK must leave the dialog up after a refused check. Mostra then cancels it, which is
            // why the result compared below is mrCancel.
            EXPECT_TRUE(t.Showing());
            if (*c.boleto2) {  // both numbers cleared for typing again
                EXPECT_EQ(t.boleto_1->Value(), 0);
                EXPECT_EQ(t.boleto_2->Value(), 0);
            }
        });
        EXPECT_EQ(r, vcl::mrCancel);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.mensagem});
    }
    // Laser: the slip numbers are locked and a bank passes; the type stays
    // chosen for the next showing, which starts from empty numbers.
    EXPECT_EQ(Mostra([&](Tela& t) {
                  EXPECT_EQ(t.Romaneio_Inicial->Value(), 0);
                  EXPECT_EQ(t.rgTipoImpressao->ItemIndex(), 1);
                  EXPECT_FALSE(t.boleto_1->Enabled());
                  EXPECT_FALSE(t.boleto_2->Enabled());
                  EXPECT_EQ(t.Label5->Caption(), "<Todos>");
                  Digita(t.Romaneio_Inicial, "1");
                  Digita(t.Romaneio_Final, "5");
                  Digita(t.CurrencyEdit1, "341");
                  erp.Ui().Focus(t.Romaneio_Inicial);
                  EXPECT_EQ(t.Label5->Caption(), "BANCO ITAU");
                  erp.Ui().Click(t.B_OK);
              }),
              vcl::mrOk);
    // The choices are read from the dialog after it has closed: the caller takes bank and print
    // method from these members, L for laser and M for the text printer.
    EXPECT_EQ(Tela_->Banco, 341);
    EXPECT_EQ(Tela_->Metodo_Impressao, "L");
    // Text printer with matching slip numbers.
    EXPECT_EQ(Mostra([&](Tela& t) {
                  erp.Ui().Select(t.rgTipoImpressao, 0);
                  EXPECT_TRUE(t.boleto_1->Enabled());
                  Digita(t.Romaneio_Inicial, "3");
                  Digita(t.Romaneio_Final, "3");
                  Digita(t.boleto_1, "1200");
                  Digita(t.boleto_2, "1200");
                  erp.Ui().Click(t.B_OK);
              }),
              vcl::mrOk);
    EXPECT_EQ(Tela_->boleto_1->Value(), 1200);
    EXPECT_EQ(Tela_->Metodo_Impressao, "M");
    // The 341 of the previous showing must not carry over. The bank box starts empty again, and
    // the text printer accepts bank 0, which laser refuses.
    EXPECT_EQ(Tela_->Banco, 0);
}

TEST_F(ImpressaoParametros, BaseDateIsOfferedOnlyForOrdersPricedInAnotherIndex) {
    Romaneio(11, 1);
    Romaneio(12, 1);
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (2, 7)");
    // Puts every order on price table 1 first and then moves the order of list 12 to table 2, so
    // the two lists differ just in the index of their table: 1 against 7.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2 WHERE SEQUENCIAL_ROMANEIO = 12");
    // Range 11 to 11 holds index 1 alone and keeps the date off; 11 to 12 takes in index 7 and
    // turns it on, proposing 2 March 2026. The last round returns to 11 and proves that the date
    // is locked again.
    for (const char* final_ : {"11", "12", "11"}) {
        Mostra([&](Tela& t) {
            Digita(t.Romaneio_Inicial, "11");
            Digita(t.Romaneio_Final, final_);
            // Leaving the final box is what triggers the look at the orders of the range; without
            // this the state read next would be the one from before typing.
            erp.Ui().Focus(t.Romaneio_Inicial);
            const bool indexado = std::string(final_) == "12";
            EXPECT_EQ(t.DedureDateTimeEdit1->Enabled(), indexado) << final_;
            if (indexado) {
                EXPECT_EQ(t.DedureDateTimeEdit1->Date(), rtl::EncodeDate(2026, 3, 2));
            }
        });
    }
}

// ---- the delivery order -----------------------------------------------------------------------------------------

class OrdemEntrega : public Fechamento {
protected:
    // Adds to the common rows what a delivery order prints: carrier, driver, farm, packing,
    // invoices and boxes. Invoices refer to orders by key, so lists 21 to 23 stand for orders 210
    // to 230 and items 2100 to 2300.
    void SetUp() override {
        Fechamento::SetUp();
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, ENDERECO, NUMERO, CIDADE, UF) "
             "VALUES (3, 'TRANSP', 1, 'RODOVIA BR 369', 'KM 5', 'CAMBE', 'PR')");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (30, 'TRANSPORTES TRINTA', 3)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ) VALUES (4, 'JOAO', 1, '123.456.789-09')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (11, 'JOAO MOTORISTA', 4)");
        Exec("INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, NUMERO, COMPLEMENTO, CEP, "
             "CIDADE, UF) VALUES (1, 'FAZENDA BOA VISTA', 'ESTRADA RURAL', 'LOTE 7', 'ENTRAR NA PORTEIRA AZUL', "
             "'86100-000', 'ROLANDIA', 'PR')");
        Exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO) VALUES (1, 'CAIXA PAPELAO')");
        Exec("UPDATE KORVA_VEN.PRODUTO SET QUANTIDADE_CAIXA = 4, METODO_CONVERSAO_UNIDADE = 'E', ID_EMBALAGEM = 1");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
             "CODIGO_UNIDADE_MEDIDA) VALUES (2, 102, '102', 'ALCATRA', 'CX')");
        // The material row gives the unit shown in the volumes text, as in "12 CX". It is found
        // through the product's material code 101.
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('101', 'PICANHA', 'CX')");
        // 21: two invoices, one to the farm and driven by an employee; 22: a
        // driver typed on the list, an invoice in typing (not printed) and a
        // cancelled one; 23: nothing billed.
        Romaneio(21, 0);
        Romaneio(22, 0);
        Romaneio(23, 0);
        Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', SEQUENCIAL_TRANSPORTADORA = 30, "
             "CODIGO_MOTORISTA = 11 WHERE SEQUENCIAL_ROMANEIO = 21");
        // The departure day moves to 15 July 2026 while the list's own date stays in March. The
        // signature line of page 22 must then read July, which tells the two dates apart.
        Exec("UPDATE KORVA_VEN.ROMANEIO SET NOME_MOTORISTA = 'PEDRO AVULSO', DATA_SAIDA = "
             "TO_DATE('15/07/2026','DD/MM/YYYY') WHERE SEQUENCIAL_ROMANEIO = 22");
        Nota(2101, 210, 21, "I", 1);
        Nota(2102, 210, 21, "G");
        Nota(2201, 220, 22, "P");
        Nota(2202, 220, 22, "C");
        // a distributed load: the trader's order billed to another customer
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, FONE) VALUES (5, 'ACOUGUE', 1, '4139998888')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CIDADE, UF, ENDERECO, NUMERO, "
             "CEP, CGC, INSCRICAO_ESTADUAL) VALUES (2, 'ACOUGUE DO BAIRRO', 5, 'PONTA GROSSA', 'PR', 'RUA DO ACOUGUE', "
             "'77', '84010-000', '11.222.333/0001-81', '9087654321')");
        Nota(2203, 220, 22, "G", 0, 2);
        Item(1, 2101, 1, 8);
        Item(2, 2101, 2, 3);
        Item(3, 2102, 1, 2);
        Item(4, 2201, 1, 5);
        Item(5, 2203, 2, 6);
        // Twelve boxes on item 2100, the picanha of order 210, numbered 00001000 to 00001011: more
        // than the volumes column can show, so the cut at 50 characters is exercised.
        for (int i = 0; i < 12; ++i)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, "
                 "NUMERO_CAIXA) VALUES (" + N(100 + i) + ", 2100, 1, 2.5, '0000" + N(1000 + i) + "')");
        // Company 1 starts as FRIG in the common rows and becomes AGRI here; the tests then assert
        // that its delivery-order button is visible.
        Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    }
    // The printed number is the key plus 50000, so invoice 2101 prints as 52101 and cannot be
    // mistaken for its key. Property 0 is written as NULL, meaning delivery to the customer's
    // address. The customer belongs to the invoice and may differ from the order's.
    void Nota(int seq, int pedido, int romaneio, const char* situacao, int propriedade = 0, int cliente = 1) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE) VALUES (" +
             N(seq) + ", 1, " + N(seq + 50000) + ", " + N(pedido) + ", " + N(romaneio) + ", 'A', '" + situacao + "', " +
             (propriedade ? N(propriedade) : "NULL") + ", " + N(cliente) + ")");
    }
    // Leaves the link to the order item empty. The report must then find the boxes through the
    // product within the invoice's order, until a test fills the link in.
    void Item(int id, int nota, int produto, double quantidade) {
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE) VALUES (" + N(id) + ", " + N(nota) + ", " + N(produto) + ", " + N(quantidade) + ")");
    }
    // Prints the range through the button; the texts of each previewed page.
    std::vector<std::string> Imprime(const char* inicial, const char* final_) {
        // One click runs two modal forms in a row, the parameters and the preview, so both
        // handlers are registered before it. A refused or empty range never reaches the preview
        // and the result stays empty.
        std::vector<std::string> paginas;
        erp.Ui().OnModal<TF_Faturamento_Impressao_Parametros>("TF_Faturamento_Impressao_Parametros",
                                                              [&](TF_Faturamento_Impressao_Parametros& t) {
            for (vcl::TControl* c : {(vcl::TControl*)t.boleto_1, (vcl::TControl*)t.CurrencyEdit1,
                                     (vcl::TControl*)t.rgTipoImpressao, (vcl::TControl*)t.Label6})
                EXPECT_FALSE(c->Visible());
            erp.Ui().Type(t.Romaneio_Inicial, inicial);
            erp.Ui().Type(t.Romaneio_Final, final_);
            erp.Ui().Click(t.B_OK);
            // Still showing means the range was refused; the dialog is cancelled so that the click
            // on the workspace can return.
            if (t.Showing()) erp.Ui().Click(t.B_Cancela);
        });
        erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
            // The pages are copied while the preview is open, so they can be examined after it has
            // gone. When no preview opens, `vistas` keeps the pages of the print before.
            vistas = f->RP_Ordem_Carregamento->Pages();
            for (const auto& pagina : vistas) {
                std::string t;
                // Each page becomes one string with a bar after every text, in the order of the
                // items on the page. Empty texts are dropped, so no two bars stand together on
                // their account.
                for (const auto& item : pagina.Items)
                    if (!item.Text.empty()) t += item.Text + "|";
                paginas.push_back(t);
            }
            erp.Ui().Click(p.B_Sair);
        });
        erp.Ui().Click(f->b_ordem_entrega);
        return paginas;
    }
    // Matches a whole printed text and not a part of one: "21" is found as |21| but not inside
    // |52101|. The very first text of a page has no bar before it, hence the second test at
    // position 0.
    static bool Tem(const std::string& pagina, const std::string& texto) {
        return pagina.find("|" + texto + "|") != std::string::npos || pagina.rfind(texto + "|", 0) == 0;
    }
    std::vector<rpt::TPage> vistas;  // the pages of the last preview
};

TEST_F(OrdemEntrega, PreviewsTheBilledInvoicesOfTheRangeOneLoadingListToAPage) {
    Abre();
    ASSERT_TRUE(f->b_ordem_entrega->Visible());
    const auto paginas = Imprime("20", "23");
    // The chosen range is passed on as loading-list numbers in a work table under key 0. List 20
    // does not exist, which leaves three; 23 is among them but has no invoice, so there are three
    // rows and just two pages.
    EXPECT_EQ(Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO").size(), 3u);
    ASSERT_EQ(paginas.size(), 2u);
    const std::string& p21 = paginas[0];
    for (const char* t : {"Ordem de Entrega", "21", "02/03/2026", "FRIGORIFICO UM", "99.888.777/0001-66", "9012345663",
                          "4333330001", "RUA DA PLANTA, 10", "LONDRINA", "MERCADO CLIENTE", "4332221111",
                          // the customer's own state registration, not the company's
                          "1234",
                          // the first invoice goes to the farm
                          "ESTRADA RURAL, LOTE 7", "ROLANDIA", "86100-000", "ENTRAR NA PORTEIRA AZUL",
                          "TRANSPORTES TRINTA", "RODOVIA BR 369, KM 5", "CAMBE", "JOAO MOTORISTA",
                          "123.456.789-09", "ABC1D23", "52101", "52102", "ALCATRA", "PICANHA", "8", "3", "2",
                          "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito "
                          "estado e condições de uso.",
                          "LONDRINA, 02 de Março de 2026", "Responsável pela Entrega"})
        EXPECT_TRUE(Tem(p21, t)) << t << " in " << p21;
    // Twelve boxes of the picanha of order 210: the volumes cut to 50 characters.
    const std::string volumes = "12 CX: 00001000, 00001001, 00001002, 00001003, 000";
    // The cut worked out: "12 CX: " takes 7 characters, four box numbers with comma and space take
    // 40, and 3 characters of the fifth number fill the 50. The leading count still says twelve
    // although four numbers show whole.
    EXPECT_TRUE(Tem(p21, volumes)) << p21;
    // Invoice lines by invoice number and product description.
    EXPECT_LT(p21.find("|ALCATRA|"), p21.find("|PICANHA|"));
    // A line billed from another item of the same product shows that item's boxes.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (2109, 210, 1, 2)");
    for (int i = 0; i < 2; ++i)
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, "
             "NUMERO_CAIXA) VALUES (" + N(200 + i) + ", 2109, 1, 2.5, '0000" + N(9001 + i) + "')");
    // Ties the line of invoice 2102 to item 2109, which has boxes 00009001 and 00009002. The
    // picanha line of invoice 2101 keeps an empty link and goes on showing the boxes of item 2100,
    // the first item of that product.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = 2109 WHERE ID_ITEM_SAIDA_PRODUTO = 3");
    const auto outra = Imprime("21", "21");
    ASSERT_EQ(outra.size(), 1u);
    EXPECT_TRUE(Tem(outra[0], "2 CX: 00009001, 00009002")) << outra[0];
    EXPECT_TRUE(Tem(outra[0], volumes)) << "the other lines keep the first item's boxes";
    EXPECT_LT(p21.find("|52101|"), p21.find("|52102|"));
    const std::string& p22 = paginas[1];
    // The invoice's customer and address, not its order's.
    for (const char* t : {"22", "PEDRO AVULSO", "ACOUGUE DO BAIRRO", "11.222.333/0001-81", "4139998888",
                          "RUA DO ACOUGUE, 77", "PONTA GROSSA", "52203", "LONDRINA, 15 de Julho de 2026"})
        EXPECT_TRUE(Tem(p22, t)) << t << " in " << p22;
    for (const char* t : {"MERCADO CLIENTE", "RUA DO CLIENTE, 5", "CURITIBA"}) EXPECT_FALSE(Tem(p22, t)) << t;
    // The invoice in typing and the cancelled one belong to the same list and order as 2203, so
    // just their situation keeps them off the page.
    for (const char* t : {"52201", "52202"}) EXPECT_FALSE(Tem(p22, t)) << t;
    // The report's query is closed once the preview is left, so the next print reads the database
    // again.
    EXPECT_FALSE(f->Q_Ordem_Carregamento->Active());
}

TEST_F(OrdemEntrega, AnEmptyRangePrintsNothingAndTheLogoIsLoadedOnce) {
    // Turned on so that the timer can be expected to run after the message; the fixture leaves it
    // off.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Abre();
    erp.Ui().ClearLog();
    // The range does hold a list, 23, but it has no invoice. Being empty is judged by what there
    // is to print and not by the lists found.
    EXPECT_TRUE(Imprime("23", "30").empty());
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não há ordens de entrega a serem impressas !"});
    EXPECT_TRUE(f->Timer1->Enabled());  // the workspace's refresh runs again after the message
    // The range's check keeps the dialog open and prints nothing.
    erp.Ui().ClearLog();
    EXPECT_TRUE(Imprime("22", "21").empty());
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Romaneio inicial não pode ser maior que o final !"});
    // The company's logo: the first print loads it, later ones keep it.
    rtl::Bytes bmp(54, 0);
    // Just the 54 header bytes of a BMP, with no pixels after them. Width and height are
    // little-endian, so for values under 256 the low byte at offsets 18 and 22 is enough and the
    // zeros around it complete the number.
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[18] = 40;  // width
    bmp[22] = 20;  // height
    Exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1", {{"L", rtl::Variant(bmp), false}});
    ASSERT_EQ(Imprime("21", "21").size(), 1u);
    EXPECT_EQ(f->ppImage1->Tag, 1);
    const auto primeiro = f->ppImage1->Picture.Data;
    EXPECT_FALSE(primeiro.empty());
    // With the logo gone from the database, the next print can show it only from memory. Equal
    // bytes afterwards prove that it was not read a second time; Tag 1 marks it as loaded.
    Exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = NULL");
    ASSERT_EQ(Imprime("21", "22").size(), 2u);
    EXPECT_EQ(f->ppImage1->Picture.Data, primeiro);
}

// Each caption reads whole: its box holds it on one line, as tall as its
// size needs, with a little room before the value that follows it (boxes
// too small cut "Cidade:" to "Cidade", the title's lower half off, and ran
// "Endereço:" into the address).
TEST_F(OrdemEntrega, CaptionsAndTitleFitTheirBoxesClearOfTheirValues) {
    Abre();
    ASSERT_EQ(Imprime("21", "21").size(), 1u);
    ASSERT_EQ(vistas.size(), 1u);
    const std::vector<rpt::TPageItem>& itens = vistas[0].Items;
    // The room asked for on the right of each caption, in the units of the page items.
    constexpr double folga = 3;
    for (const char* rotulo : {"Ordem de Entrega", "Nº", "Data", "CNPJ:", "Insc.Est.:", "Fone:", "Fax:", "End.:",
                               "Cep:", "Cidade:", "UF:", "Cliente:", "Endereço:", "Transportador:", "Motorista:",
                               "CPF:", "Placa:", "Itinerário:", "Nota", "Produto", "Unidade", "Quantidade",
                               "Volumes"}) {
        size_t vistos = 0;
        for (const rpt::TPageItem& c : itens) {
            if (c.Kind != rpt::TItemKind::Text || c.Text != rotulo) continue;
            ++vistos;
            // Height of the text on a single line, taken without wrapping. The measure below wraps
            // within the box width less the margin: if the caption needs a second line there, that
            // height exceeds this one and the check fails. The 0.01 absorbs rounding.
            const double linha = rpt::MeasureTextHeight(c.Text, c.Font, 0, false);
            EXPECT_LE(linha, c.H + 0.01) << rotulo << " in a box " << c.H << " high";
            EXPECT_LE(rpt::MeasureTextHeight(c.Text, c.Font, c.W - folga, true), linha + 0.01)
                << rotulo << " in " << c.W;
            for (const rpt::TPageItem& v : itens) {
                // Neighbours are the texts that start at the same height and further right;
                // captions and values on other lines do not matter. Each of them must begin at or
                // beyond the right edge of the caption's box.
                if (&v != &c && v.Kind == rpt::TItemKind::Text && std::abs(v.Y - c.Y) < 0.01 && v.X > c.X) {
                    EXPECT_GE(v.X, c.X + c.W) << rotulo << " / " << v.Text;
                }
            }
        }
        // A caption missing from the page would skip all the checks above and pass unnoticed. More
        // than one is fine, since captions such as "Cidade:" may stand in several blocks.
        EXPECT_GE(vistos, 1u) << rotulo;
    }
}

// ---- the demo data -----------------------------------------------------------------------------------------

class DemoFechamento : public OrdemEntrega {
protected:
    // Replaces the whole SetUp chain of OrdemEntrega and Fechamento, so none of their rows exist
    // here: the data is the demo's. What is inherited are the helpers such as Abre, Marca, Imprime
    // and Tem.
    void SetUp() override { erp.LoadDemo(); }
};

TEST_F(DemoFechamento, ClosingOpensAnOwnFreightListInFreightModeAndTheAgriCompanyPrintsTheBilledLists) {
    Abre();
    // The page can be chosen only after the first Abre has created the form; the second Abre
    // repeats the search with the billing page in front.
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    Abre();
    Marca(1001);
    Visto v;
    AoAbrirDetalhe(v);
    ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
    EXPECT_EQ(v.romaneio, 1001);
    EXPECT_TRUE(v.frete);
    // Another company needs a new workspace. The pointer is cleared after the Free so that Abre
    // creates the form again, now with company 20000 set, and TearDown frees that one alone.
    f->Free();
    f = nullptr;
    erp.SetEmpresa(20000);
    Abre();
    ASSERT_TRUE(f->b_ordem_entrega->Visible());
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->combo_empresas->SetKeyValue(rtl::Variant(0)); });
    Abre();
    const auto paginas = Imprime("1004", "1005");
    ASSERT_EQ(paginas.size(), 2u);
    // List numbers are printed with a thousands point, 1004 as "1.004"; the small numbers of the
    // other delivery test show no difference.
    for (const char* t : {"1.004", "FRIGORIFICO DEMONSTRACAO LTDA", "SUPERMERCADO BOA CARNE LTDA", "1132110101",
                          "TRANSPORTES RAPIDO SUL LTDA", "CARLOS MOTORISTA", "529.982.247-25", "12002", "12003",
                          "CONTRAFILE BOVINO RESFRIADO", "3 CX: 20011, 20012, 20013", "Responsável pela Entrega"})
        EXPECT_TRUE(Tem(paginas[0], t)) << t << " in " << paginas[0];
    for (const char* t : {"1.005", "DISTRIBUIDORA PAMPA S.A.", "12004", "CARCACA SUINA"})
        EXPECT_TRUE(Tem(paginas[1], t)) << t << " in " << paginas[1];
}

// The list's tick is no change of its data: the freight closing of a list
// the clerk only ticked closes without asking "Dados alterados"; a value
// typed in the detail still asks.
TEST_F(DemoFechamento, ClosingAListOnlyTickedAsksNothingOnLeaving) {
    Abre();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    Abre();
    for (const bool digita : {false, true}) {
        SCOPED_TRACE(digita);
        Marca(1001);
        bool perguntou = false;
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
            if (digita) erp.Ui().Act([&] { d.MainTable->FieldByName("NUMERO_CERTIFICADO").SetAsString("C-1001"); });
            // The log is cleared after the typing and before the leaving, so the question is
            // looked for just among what the exit button brought up.
            erp.Ui().ClearLog();
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
            perguntou = erp.Ui().Shown("Dados alterados. Deseja gravar o registro?");
            EXPECT_FALSE(d.Showing());
        });
        ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
        EXPECT_EQ(perguntou, digita);
        // Holds for both rounds: in the second one the certificate number was typed, but the
        // answer "no" threw it away.
        EXPECT_TRUE(erp.Scalar("SELECT NUMERO_CERTIFICADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1001")
                        .IsNullOrEmpty());
    }
}

// Company 20250's list 20251: the issuer's freight ("0") under the carrier's
// table opens the closing in freight mode, with nothing to calculate here.
TEST_F(DemoFechamento, TheSecondPlantsIssuerFreightListShowsItsOrdersPaymentTollAndPallets) {
    erp.SetEmpresa(20250);
    Abre();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    Abre();
    Marca(20251);
    Visto v;
    // These checks run inside the open detail, before the handler reads the workspace and leaves.
    // An ASSERT that fails here ends this action alone; the detail is still closed and the test
    // goes on after the click.
    AoAbrirDetalhe(v, [&](Detalhe& d) {
        EXPECT_TRUE(d.TabFreteAutomatico->TabVisible());
        EXPECT_TRUE(d.TBS_frete->TabVisible());
        EXPECT_FALSE(d.TBS_frete->Enabled());
        EXPECT_FALSE(d.b_CalcularFrete->Enabled());
        EXPECT_FALSE(d.b_FecharFrete->Enabled());
        // The carrier's table and toll, not yet spread over the two orders.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE_TABELA").AsFloat(), 0.35);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_PEDAGIO").AsFloat(), 85);
        db::TQuery& q = *d.Q_FretePedidoAutomatico;
        EXPECT_EQ(q.RecordCount(), 2);
        // The order grids' heads show whole ("Frete à Receber Cliente" was cut).
        for (vcl::TcxGridDBTableView* v : {d.grdFreteAutomaticoDBTableView1, d.cxGrid1DBTableView1}) {
            // The width is compared with what the heading alone needs, the empty list standing for
            // no cell values. Wider columns are fine, narrower ones would cut the caption.
            for (int i = 0; i < v->ColumnCount(); ++i) {
                vcl::TcxGridColumn* c = v->Columns(i);
                EXPECT_GE(c->Width, vcl::GridBestFitWidth(v->Site(), c->DisplayCaption(), {})) << c->DisplayCaption();
            }
        }
        // Walks both orders from the first record. The freight is still null and the amount
        // payable 0, although the list already carries the table value 0.35 and the toll 85.
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_TRUE(q.FieldByName("VALOR_FRETE").IsNull());
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_FRETE_PAGAR").AsFloat(), 0);
            EXPECT_EQ(q.FieldByName("HABILITA_FRETE_CLIENTE").AsInteger(), 1);
        }
        // The transport page with the payment to RODOSUL and the toll voucher; the pallets' button.
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        ASSERT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_PagamentoFrete->FieldByName("VALOR_TOTAL_FRETE").AsFloat(), 1750);
        ASSERT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        EXPECT_EQ(d.Q_CteValePedagio->FieldByName("NUM_COMPROVANTE").AsString(), "VP-20251");
        EXPECT_TRUE(d.btnControlePallet->Visible());
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
    EXPECT_EQ(v.vezes, 1);
    EXPECT_TRUE(v.frete);
}

// List 20251 under the pallet control: the save is refused until its
// boneless order's pallets are counted; "&Controle Pallet" proposes the two
// expedition pallets of order 20251 (none for the bone-in ribs of 20252),
// and after its "&Grava" the list saves with them.
TEST_F(DemoFechamento, TheSecondPlantsListSavesOnceItsPalletsAreCounted) {
    erp.SetEmpresa(20250);
    Abre();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    Abre();
    Marca(20251);
    const std::string aviso = "Atenção! Informe a quantidade de pallets por pedido em Controle de Pallets!";
    Visto v;
    // The action goes through the save twice in one opening: refused, then counted in the pallet
    // dialog, then accepted. The detail closes by its own save, so the handler finds it gone and
    // does not click the exit button.
    AoAbrirDetalhe(v, [&](Detalhe& d) {
        erp.Ui().AnswerTo("Informe a quantidade de pallets", vcl::mrOk);
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown(aviso));
        ASSERT_TRUE(d.Showing());
        // Registered inside the detail's handler and before the click on the pallet button,
        // because that click opens a second modal form on top of the first and returns only after
        // it closes.
        erp.Ui().OnModal<TF_ControlePallet>("TF_ControlePallet", [&](TF_ControlePallet& p) {
            ASSERT_TRUE(p.q_pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(20251)));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 2);
            ASSERT_TRUE(p.q_pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(20252)));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 0);
            erp.Ui().Click(p.B_Grava);
        });
        ASSERT_TRUE(erp.Ui().Click(d.btnControlePallet));
        // The list's total is the sum over its orders, 2 for order 20251 and 0 for 20252, and it
        // reaches the open detail as soon as the dialog saves.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("QUANTIDADE_PALLET").AsFloat(), 2);
        // The notice from the first attempt is still in the log and would make the next check fail
        // even if the second save went through.
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(erp.Ui().Shown(aviso));
        EXPECT_FALSE(d.Showing());
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
    EXPECT_EQ(v.vezes, 1);
    // The count is stored twice, as the total on the list and on the order it belongs to, so both
    // rows are read back.
    EXPECT_DOUBLE_EQ(erp.Scalar("SELECT QUANTIDADE_PALLET FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 20251")
                         .AsFloat(), 2);
    EXPECT_DOUBLE_EQ(erp.Scalar("SELECT QUANTIDADE_PALLET FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 20251")
                         .AsFloat(), 2);
    // Opening the list filled in the carrier's table values and the cargo
    // manifest's cargo type and postal codes, now stored: opened again and
    // left, it asks nothing.
    Marca(20251);
    // Starts as true, so a detail that never opened fails the final check.
    bool perguntou = true;
    erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_CARGA").AsString(), "03");
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
        perguntou = erp.Ui().Shown("Dados alterados. Deseja gravar o registro?");
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
    EXPECT_FALSE(perguntou);
}

TEST_F(Fechamento, PrintDialogLivesWithTheWorkspace) {
    Abre();
    // With no loading list listed the freight action has nothing to open.
    Visto v;
    AoAbrirDetalhe(v);
    ASSERT_TRUE(f->Q_Romaneio->IsEmpty());
    ASSERT_TRUE(erp.Ui().Press(f, "Ctrl+T"));
    EXPECT_EQ(v.vezes, 0);
    EXPECT_FALSE(f->frete);
    // The dialog is there as soon as the workspace has been created. Its owner is the application,
    // so destroying the workspace would not take it along by ownership; the null global after the
    // Free shows that the workspace releases it itself.
    ASSERT_NE(F_Faturamento_Impressao_Parametros, nullptr);
    EXPECT_EQ(F_Faturamento_Impressao_Parametros->Owner(), vcl::Application);
    f->Free();
    // Cleared because TearDown would otherwise free the workspace again.
    f = nullptr;
    EXPECT_EQ(F_Faturamento_Impressao_Parametros, nullptr);
}

// ---- the boxes of an order item ------------------------------------------------------------------------------

TEST_F(Fechamento, ItemIsRecomputedFromItsBoxesAndItsVolumesListThem) {
    Romaneio(31, 0, 0, 7);
    // A second item in the same order, measured by unit (U) and with 4 typed as shipped. Its box
    // holds 2, so the recomputation must replace the typed figure.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "TIPO_UNIDADE_MEDIDA, QUANTIDADE_EXPEDIDO) VALUES (3101, 310, 1, 'U', 4)");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('101', 'PICANHA', 'CX')");
    // The gaps are deliberate: the first box has no gross weight, so 20.5 net plus 0.5 packing
    // gives 21; the second has a gross weight of 21 but no quantity, and counts as 1. Net comes to
    // 20.5 + 19.5 = 40 and gross to 42.
    const char* caixas[] = {"(1, 3100, 1, 20.5, NULL, 0.5, 'A1')", "(2, 3100, NULL, 19.5, 21, NULL, 'A2')",
                            "(3, 3101, 2, 10, NULL, NULL, NULL)"};
    for (const char* c : caixas)
        Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                         "QUANTIDADE, PESO, PESO_BRUTO, PESO_EMBALAGEM, NUMERO_CAIXA) VALUES ") + c);
    // Inserting boxes is not relied on to update the item; the procedure is called for each item
    // of the order, and the figures are read after that.
    Exec("BEGIN FOR I IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 310) LOOP "
         "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(I.SEQUENCIAL_ITEM_PEDIDO); END LOOP; END;");
    auto item = [&](int seq) {
        return Rows("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR "
                    "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(seq))
            .at(0);
    };
    // By weight: two boxes (one without a quantity counts 1), 40 kg net and
    // 21 + 21 gross; by unit: its box's two units are what it invoices.
    auto r = item(3100);
    EXPECT_DOUBLE_EQ(r[0].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(r[1].AsFloat(), 40);
    EXPECT_DOUBLE_EQ(r[2].AsFloat(), 42);
    EXPECT_DOUBLE_EQ(r[3].AsFloat(), 40);
    r = item(3101);
    EXPECT_DOUBLE_EQ(r[0].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(r[3].AsFloat(), 2);
    // An item shipped by hand keeps its typed figures without boxes.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 33, MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 3101");
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 3101");
    Exec("BEGIN KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(3101); END;");
    // The boxes are gone and the procedure has run again, yet the typed 33 remains because the
    // boarding mode is B. A reader item without boxes drops to zero instead, as the transfer test
    // shows.
    EXPECT_DOUBLE_EQ(item(3101)[1].AsFloat(), 33);
    auto volumes = [&](const char* args) {
        return rtl::VarToStr(Scalar(std::string("SELECT KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(") + args + ") FROM DUAL"));
    };
    EXPECT_EQ(volumes("3100, '101'"), "2 CX: A1, A2");
    // After the delete the item has no boxes but still 2 shipped, and that number is printed.
    // Material 999 has no row, so the text falls back to "VOL" where 101 gives "CX".
    EXPECT_EQ(volumes("3101, '999'"), "2 VOL");  // no boxes: its shipped quantity, no material unit
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(NULL, '101') FROM DUAL").IsNullOrEmpty());
}

// All ten boxes (250 kg) of a reader item move to another order through the
// box-transfer screen: the receiving item carries them and the sending item
// has nothing left to ship or invoice, so the meat is not billed twice.
TEST_F(Fechamento, BoxesMovedAwayLeaveTheSendingItemWithNothingToInvoice) {
    // This test opens no billing workspace through Abre, so it attaches the master database
    // itself.
    erp.Engine().AttachMaster(master);
    Romaneio(32, 0);
    Romaneio(33, 0);
    // Without a WHERE this turns both items, 3200 and 3300, into reader items with nothing
    // shipped. The receiving item then starts empty, and what it shows at the end comes from the
    // transferred boxes alone.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L', EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = NULL, "
         "QUANTIDADE_PESO = NULL, QUANTIDADE_FATURAR = NULL");
    for (int c = 1; c <= 10; ++c)
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO, PESO_EMBALAGEM, NUMERO_CAIXA) VALUES (" + N(c) + ", 3200, 1, 1, 25, 0.5, 'CX" + N(c) + "')");
    Exec("BEGIN KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(3200); END;");
    auto item = [&](int seq) {
        return Rows("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR "
                    "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(seq))
            .at(0);
    };
    // Expected values in the order of the query: shipped boxes, net weight, gross weight, quantity
    // to invoice. Ten boxes of 25 net with 0.5 packing give 10, 250, 255 and 250.
    auto confere = [&](int seq, std::vector<double> esperado) {
        SCOPED_TRACE("item " + N(seq));
        auto r = item(seq);
        for (size_t i = 0; i < esperado.size(); ++i) EXPECT_DOUBLE_EQ(r[i].AsFloat(), esperado[i]) << i;
    };
    confere(3200, {10, 250, 255, 250});

    using Transf = TF_ExportacaoProdutosExpedidos;
    Transf* t = vcl::CreateForm<Transf>(nullptr, F_ExportacaoProdutosExpedidos);
    erp.Ui().AnswerTo("Deseja transferir todas caixas", vcl::mrYes);
    erp.Ui().OnModal<Transf>("TF_ExportacaoProdutosExpedidos", [&](Transf& s) {
        erp.Ui().Type(s.nedtPedOrigem, "320");
        erp.Ui().Type(s.nedtPedDestino, "330");
        // Leaving the destination box completes the typed numbers; the ten boxes of order 320 have
        // to be listed before the button that moves them all is pressed.
        erp.Ui().Focus(s.nedtPedOrigem);
        ASSERT_EQ(s.Q_Origem->RecordCount(), 10);
        erp.Ui().Click(s.btnOrigemDestinoTodos);
        EXPECT_EQ(s.Q_Destino->RecordCount(), 10);
        s.Close();
    });
    t->ShowModal();
    t->Free();
    // Cleared by hand after the Free, so that the global does not keep pointing at the destroyed
    // form.
    F_ExportacaoProdutosExpedidos = nullptr;

    confere(3300, {10, 250, 255, 250});
    // The sender ends at zero and not at its former figures: a reader item left without boxes
    // loses its shipped, weighed and to-invoice amounts.
    confere(3200, {0, 0, 0, 0});
}

// ---- a cut recovered into an order of a load (demo data) ------------------------------------

// The demo's open order 8001 of the cut customer rides on the open load
// 8001, which ships from the reader's place and is billed by load; the rib
// cut from its earlier order (item 8001) was a reader item, and the order
// has no rib of its own.
class FechamentoComCorte : public pedido_detalhe_demo::PedidoDetalheDemo {
protected:
    // Runs on top of the demo that the base class prepares and shifts it into the situation
    // described above. The order list was opened before these updates, so the search is pressed at
    // the end to make it show them.
    void SetUp() override {
        PedidoDetalheDemo::SetUp();
        Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'R'");
        Exec("UPDATE KORVA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'L' WHERE SEQUENCIAL_ROMANEIO = 8001");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 8001 WHERE SEQUENCIAL_PEDIDO = 8001");
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 8001");
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8011");
        erp.Ui().Click(lista->B_Localiza);
    }
    // The head office's database behind the link MASTER, which the detail reads.
    static void SetUpTestSuite() { master = testsupport::CriaBancoMaster("fechamento_corte"); }
    // This class does not descend from Fechamento, so it keeps its own master database under
    // another name and removes it itself.
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }
    static inline std::string master;
};

// The item the recovery adds waits for the expedition as a typed reader
// item does: the load's closing stops until it is shipped.
TEST_F(FechamentoComCorte, AReaderItemAddedByARecoveryHoldsTheClosing) {
    // This Abre belongs to the order-detail fixture and opens order 8001, not the billing
    // workspace. The recovery dialog's handler is set up before the button that opens it is
    // clicked.
    Abre(8001, [&](TF_DigitacaoPedidoDetalhe& d) {
        erp.Ui().OnModal<TF_DigitacaoPedidoListaCortesProdutos>(
            "F_DigitacaoPedidoListaCortesProdutos", [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
                ASSERT_TRUE(l.Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", 8001));
                // The tick is written through Edit and Post, as the recover button has to find a
                // posted FLAG and not a pending edit.
                l.Q_Pendentes->Edit();
                l.Q_Pendentes->FieldByName("FLAG").SetAsInteger(1);
                l.Q_Pendentes->Post();
                erp.Ui().Click(l.btnRecuperar);
                EXPECT_FALSE(l.Visible());
            });
        d.btnListaCortesProdutos->SetEnabled(true);
        erp.Ui().Click(d.btnListaCortesProdutos);
    });
    // Makes sure of the premise before the closing is tried: exactly one rib item now exists on
    // the order, and it boards by the reader. Without it the refusal below would prove nothing
    // about the recovery.
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8001 "
                     "AND SEQUENCIAL_PRODUTO = 8001 AND MODO_EMBARQUE = 'L'")
                  .AsInteger(),
              1);

    // Attached before the workspace is created, in the same order as the Abre of the other
    // fixture.
    erp.Engine().AttachMaster(master);
    TF_Faturamento* f = billing_test::WorkspaceDaDemoNoRomaneio(erp.Ui(), 8001);
    billing_test::MarcaRomaneio(erp.Ui(), f, 8001);
    bool detalhe = false;
    // No opening is expected. The handler is here so that a closing that went through would be
    // noticed in `detalhe` and left, not leave a modal form waiting.
    erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
        detalhe = true;
        if (d.Showing()) {
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        }
    });
    erp.Ui().ClearLog();
    erp.Ui().Click(f->b_fechamento);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Existem itens com leitor que ainda não foram encerrados na "
                                                         "expedição. Por favor, verifique! "});
    EXPECT_FALSE(detalhe);
    // The local workspace is unknown to this fixture's TearDown, so it is freed here.
    f->Free();
}

}  // namespace fechamento_test
