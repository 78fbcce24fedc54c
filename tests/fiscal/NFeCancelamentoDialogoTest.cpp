// The NF-e cancellation dialog in the scripted interface: the reason alone
// for notes that do not come from a billing, and for a billed note shipped
// with the reader the motive, the closed reception, the destination order
// and its transfer; the callback on OK and when the dialog goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "billing/edoc/U_eDocCancelamento.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

// What the native dialog held at the moment its callback ran. The fields are filled by position in
// Criar, so their order here must stay in step with the brace list there: flag, text, motive,
// reception, order.
struct Resposta {
    bool cancelar;
    std::string justificativa, motivo;
    int recepcao, pedido;
};

// Each test builds its own billing data on top of SetUp, creates a dialog over selecao and
// parametros, registers a script with OnModal, and only then calls ShowModal, which runs that
// script. The answers collect in respostas and are judged after the dialog has closed. Rows
// inserted after SetUp show up in selecao only once it is reopened.
class CancelamentoDialogo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, EXIGE_RECEPCAO_CANCELAMENTO) VALUES (1, 1, 1)");
        // EXPEDIDO 0 keeps list 21270 open, so the approved orders on it can serve as
        // destinations. The test of refused destinations adds a second list with EXPEDIDO 1 for
        // contrast.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (21270, 1, 0)");
        // The customer reaches this row through ID_ENTIDADE, and FANTASIA is the trade name the
        // order lookup is later expected to print, as in "21272 ACOUGUE CENTRAL".
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (1, 1, 'CLIENTE', "
             "'ACOUGUE CENTRAL')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (1, 'CLIENTE', 1)");
        // Two products are needed so that a destination can lack the one in the box: the box is of
        // product 1, while order 21272 starts with product 2 only.
        for (const char* p : {"1", "2"})
            Exec(std::string("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (") + p +
                 ", " + p + ", 'PRODUTO " + p + "')");
        // The billed order 21271 shipped by the reader, with one box.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
             "VALUES (21271, 1, 1, 'A', 21270)");
        // MODO_EMBARQUE 'L' is what the selection counts as QTD_ITENS_LEITOR, which gives 1 for
        // this order. Without it the note would have no reader items. The item carries the number
        // of its order, so a box on its origin reads as 21271.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "MODO_EMBARQUE) VALUES (21271, 21271, 1, 'L')");
        // The box is tied to an order only through SEQUENCIAL_ITEM_PEDIDO. A transfer rewrites
        // that column, and the tests read it back to learn where the box is.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (21271, 21271)");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21271, 1, 5501, 'A')");
        // This row joins the note to its order; the selection takes both SEQUENCIAL_NOTA and
        // SEQUENCIAL_PEDIDO from it, so a note without one would not be listed.
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
             "VALUES (21271, 1, 21271, 21271)");
        // An approved order of another loading list, nothing shipped yet.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
             "VALUES (21272, 1, 1, 'A', 21270)");
        // Its only item is of another product than the box.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21272, 21272, 2)");
        // The transfer screen moves what it can as it shows; the script closes it.
        erp.Ui().OnModal("TF_ExportacaoProdutosExpedidos", [](vcl::TCustomForm& f) { f.Close(); });
        // The fixture owns both queries and lends the dialogs plain pointers, so each dialog is
        // freed inside its test, before these go.
        selecao = std::make_unique<db::TQuery>();
        selecao->SetDatabaseName("Data_Base");
        // The columns selected as a literal 0 have no table behind them: they are room in each row
        // for the reception, the destination and the transfer flag. Ordering by document number
        // makes 5501 row 0 and 5502 row 1, which the row numbers used throughout the tests rely
        // on.
        for (const char* l : {"SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.CODIGO_EMPRESA,",
                              "       S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, S.SEQUENCIAL_PEDIDO,",
                              "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
                              "           AND I.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR,",
                              "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO,",
                              "       0 BOTAO_TRANFERENCIA_PEDIDO",
                              "  FROM KORVA_NFE.NOTA_FISCAL N JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                              " ORDER BY N.NUMERO_DOCUMENTO"})
            selecao->SQL().Add(l);
        // Rows of this join are edited and posted, including the literal columns. With cached
        // updates a Post changes the row held by the dataset instead of being sent to the
        // database, and closing and reopening brings the zeros back.
        selecao->SetCachedUpdates(true);
        selecao->Open();
        // UTILIZA_NFE is read when this opens, so a test that updates the table has to close and
        // reopen the query before creating its dialog.
        parametros = std::make_unique<db::TQuery>();
        parametros->SetDatabaseName("Data_Base");
        parametros->SQL().Add("SELECT UTILIZA_NFE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        parametros->Open();
    }
    // Creates the native dialog; faturamento chooses between the billed form with its motive
    // panels and the reason alone. The caller must Free the result while the fixture is alive,
    // because the callback captures this and runs once more as the dialog is destroyed.
    TF_eDocNFeCancelamento* Criar(bool faturamento) {
        return vcl::CreateForm<TF_eDocNFeCancelamento>(
            vcl::Application,
            [this](rtl::TObject* s) {
                // This callback gets the dialog itself, not the values, so they are copied out
                // here: by the time a test looks at the last answer the dialog may already be
                // freed.
                auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(s);
                respostas.push_back({d->vCancelar, d->MemoJustificativaCancelamento->Text(), d->vMotivoCancelamento,
                                     d->vRecepcaoFisica, d->vPedidoDestino});
            },
            faturamento, parametros.get(), selecao.get());
    }
    // A second billed note shipped by the reader (order 21274 with one box).
    void SegundaNota() {
        // The numbers follow the pattern of the first note: order, item, box and note all carry
        // 21274, so a box of this note that is back on its origin reads as 21274.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_ROMANEIO) VALUES (21274, 1, 1, 'A', 21270)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "MODO_EMBARQUE) VALUES (21274, 21274, 1, 'L')");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (21274, 21274)");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21274, 1, 5502, 'A')");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
             "VALUES (21274, 1, 21274, 21274)");
        // The selection was opened in SetUp, before this note existed. Reopening adds the second
        // row and drops whatever was posted in the rows, so this is called before the dialog is
        // created.
        selecao->Close();
        selecao->Open();
    }
    // The destinations able to take the boxes' product: 21272, and 21275
    // approved on the same loading list, nothing shipped on either.
    void DestinosDoProduto() {
        // Item 21276 puts product 1 on order 21272, beside its item of product 2. Item and order
        // numbers differ here: a box moved to order 21272 shows as 21276, while one moved to order
        // 21275 shows as 21275.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21276, 21272, 1)");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_ROMANEIO) VALUES (21275, 1, 1, 'A', 21270)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21275, 21275, 1)");
    }
    // The items the boxes of notes 5501 and 5502 sit on (21271 and 21274 their own orders').
    std::vector<int> Caixas() {
        // The order of the result is fixed, the box of 5501 first. So {21271, 21274} means both
        // boxes are at home, and {21276, 21275} means they were moved to orders 21272 and 21275.
        std::vector<int> itens;
        for (const char* lote : {"21271", "21274"})
            itens.push_back(Scalar(std::string("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE "
                                               "ID_ITEM_PEDIDO_LOTE = ") + lote)
                                .AsInteger());
        return itens;
    }
    // The order the box of note 5501 sits on.
    int Caixa() {
        // The value is an item number: 21271 while the box is on its origin and 21276 once it sits
        // on order 21272.
        return Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 21271")
            .AsInteger();
    }
    // A normal reception with an item of an outbound note, closed or not.
    void Recepcao(int id, int nota, bool encerrada) {
        // One number serves both the reception and its single item. The nota argument is the
        // SEQUENCIAL_NOTA_SAIDA, which in these data equals the order's number, and encerrada
        // false leaves DATA_ENCERRAMENTO null, the state the dialog refuses.
        const std::string n = std::to_string(id);
        Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
             "TIPO_RECEPCAO, DATA_RECEPCAO, DATA_ENCERRAMENTO) VALUES (" + n + ", 1, " + std::to_string(nota) +
             ", 'N', SYSDATE, " + (encerrada ? "SYSDATE" : "NULL") + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (" + n +
             ", " + n + ")");
    }
    // A column of a row of the selection, read without moving to it.
    std::string Linha(int row, const char* campo) {
        // The field is read while v is in scope, which is why the view has a name and is not
        // dropped at once. Rows count from 0 here, whereas selecao->RecNo() counts from 1: row 1
        // is record 2.
        auto v = selecao->ViewRow(row);
        return selecao->FieldByName(campo).AsString();
    }
    // Types into a row's cell of the grid and confirms it with Enter.
    void EnterNaCelula(vcl::TcxGridDBTableView* grade, int row, vcl::TcxGridColumn* coluna, const char* texto) {
        // Clicking the cell puts its editor in focus, so the text is sent to whatever control is
        // active then and not to the grid itself.
        erp.Ui().ClickGridCell(grade, row, coluna);
        erp.Ui().Type(vcl::Screen->ActiveControl(), texto);
        erp.Ui().Press(vcl::VK_RETURN);
    }
    std::unique_ptr<db::TQuery> selecao, parametros;
    // On OK the first entry is the confirmed answer, and Free appends one more. That is why the
    // tests read index 0 after confirming and check the size only where the count itself matters.
    std::vector<Resposta> respostas;
};

// Covers the lower limit of the reason from both sides: 14 characters are refused without an
// answer, and the fifteenth lets OK through.
TEST_F(CancelamentoDialogo, ForaDeFaturamentoSoAJustificativaComQuinzeLetras) {
    TF_eDocNFeCancelamento* d = Criar(false);
    // The script has to be registered before ShowModal, since it runs while the dialog is modal.
    // It captures d by reference and drives the controls through it.
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_FALSE(d->pnlMotivoCancelamento->Visible());
        EXPECT_FALSE(d->pnlPedidoDestino->Visible());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Quatorze letra");
        erp.Ui().Click(d->B_OK);
        EXPECT_TRUE(erp.Ui().Shown("A justificativa deve conter mais de 15 caracteres!"));
        // The refusal must not reach the callback, as an early answer would be taken for a
        // cancellation.
        EXPECT_TRUE(respostas.empty());
        // Type appends to what the box already holds: 14 characters plus "!" make 15, and the same
        // button now confirms.
        erp.Ui().Type(d->MemoJustificativaCancelamento, "!");
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    // Exactly one answer at this point separates the one given on OK from the one that Free adds
    // below.
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].justificativa, "Quatorze letra!");
    d->Free();
    ASSERT_EQ(respostas.size(), 2u);  // and once more, unconfirmed, as it goes
    EXPECT_FALSE(respostas[1].cancelar);
}

// Walks "Novo Faturamento" through its refusals in turn: the origin as destination, OK before any
// transfer, and a transfer the destination cannot take. Only then does the transfer succeed and OK
// confirm.
TEST_F(CancelamentoDialogo, NovoFaturamentoSoConfirmaDepoisDaTransferencia) {
    TF_eDocNFeCancelamento* d = Criar(true);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_TRUE(d->pnlMotivoCancelamento->Visible());
        EXPECT_TRUE(d->pnlRecepcaoFisica->Visible());
        erp.Ui().Click(d->rbNovoFaturamento);
        EXPECT_TRUE(d->btnTransferirExpedicao->Visible());
        EXPECT_TRUE(d->edtPedidoDestino->Enabled());
        // The origin order as its own destination.
        erp.Ui().Type(d->edtPedidoDestino, "21271");
        // Focusing the memo takes the focus away from the destination box, and leaving that box is
        // what runs its check.
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Shown("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        // The native dialog empties the box when the origin is typed. The server screen's dialog
        // leaves the text in place, as the table of refused destinations further down expects.
        EXPECT_EQ(d->edtPedidoDestino->Text(), "");
        erp.Ui().Type(d->edtPedidoDestino, "21272");
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Pedido refaturado para outro cliente");
        // The destination is valid, but the box is still on order 21271, so OK must refuse.
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("restaram itens da expedição"), std::string::npos);
        // The destination lacks the box's product: the box stays on the origin order.
        erp.Ui().Click(d->btnTransferirExpedicao);
        EXPECT_TRUE(erp.Ui().Shown("não puderam ser transferidos"));
        EXPECT_FALSE(d->chkRealizouTransferencia->Checked());
        // Product 1 is now on order 21272, as item 21276. Nothing else changes between the two
        // clicks on the transfer button, so the different result comes from this row alone.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21276, 21272, 1)");
        erp.Ui().Click(d->btnTransferirExpedicao);
        // No filter is needed while this test has a single box. 21276, not 21272, is expected
        // because the box takes the item of its own product.
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 21276);
        EXPECT_TRUE(erp.Ui().Shown("Transferência Concluída"));
        EXPECT_TRUE(d->chkRealizouTransferencia->Checked());
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "N");
    EXPECT_EQ(respostas[0].pedido, 21272);
    // No reception was typed under this motive, so the answer carries 0 in that field.
    EXPECT_EQ(respostas[0].recepcao, 0);
    d->Free();
}

// The script never touches the motive, so this also shows that "Desistência da Venda" is the one
// selected at first. The reception is tried empty, then open, then closed, and only the last is
// accepted.
TEST_F(CancelamentoDialogo, DesistenciaExigeRecepcaoEncerradaDaNota) {
    // DATA_ENCERRAMENTO is left out, so the reception belongs to the right note but is still open.
    Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
         "TIPO_RECEPCAO, DATA_RECEPCAO) VALUES (21273, 1, 21271, 'N', SYSDATE)");
    Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (21273, 21273)");
    TF_eDocNFeCancelamento* d = Criar(true);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu da compra");
        erp.Ui().Click(d->B_OK);
        EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                   "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
        erp.Ui().Type(d->edtRecepcaoFisica, "21273");
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Shown("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                                   "Por favor, verifique!"));
        // There is one reception in the table, so the update needs no filter. It closes it behind
        // the dialog's back, and the text in the box stays the same.
        Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = SYSDATE");
        erp.Ui().ClearLog();
        // The check runs on leaving the box, so the focus has to go in and out again for the same
        // number to be looked at anew. The log was cleared first, which makes an empty one mean
        // that nothing was said this time.
        erp.Ui().Focus(d->edtRecepcaoFisica);
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Texts().empty());
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "D");
    EXPECT_EQ(respostas[0].recepcao, 21273);
    d->Free();
}

// The reception typed and never left (the toolbar takes no focus): OK checks
// it as leaving the box does, so one not closed, or another note's, stops the
// cancellation; the note's closed reception goes through.
TEST_F(CancelamentoDialogo, UmaRecepcaoDigitadaSemSairDaCaixaEConferidaNoOk) {
    // Each refused reception fails for one reason only: 21273 is of this note but open, 21277 is
    // closed but of another note. 21278 is both closed and of this note.
    Recepcao(21273, 21271, false);
    Recepcao(21277, 21274, true);
    Recepcao(21278, 21271, true);
    TF_eDocNFeCancelamento* d = Criar(true);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu da compra");
        for (const char* recusada : {"21273", "21277"}) {
            // Type appends, so without emptying the box the second round would hold "2127321277"
            // and be refused for the wrong reason.
            d->edtRecepcaoFisica->SetText("");
            erp.Ui().Type(d->edtRecepcaoFisica, recusada);
            erp.Ui().ClearLog();
            erp.Ui().Click(d->B_OK);
            // The whole log is compared and not just its last entry, so a second message, such as
            // the check running twice, would fail the test.
            EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não é possível cancelar a Nota porque a Recepção "
                                                                 "Física informada não foi Encerrado! Por favor, "
                                                                 "verifique!"})
                << recusada;
            EXPECT_TRUE(respostas.empty()) << recusada;
        }
        d->edtRecepcaoFisica->SetText("");
        erp.Ui().Type(d->edtRecepcaoFisica, "21278");
        erp.Ui().ClearLog();
        erp.Ui().Click(d->B_OK);
        // The streamed front() is evaluated only when the expectation fails, that is when the log
        // has an entry, so the empty list of the passing case is never read.
        EXPECT_TRUE(erp.Ui().Texts().empty()) << erp.Ui().Texts().front();
        if (d->ModalResult() == vcl::mrNone) erp.Ui().Click(d->B_Sair);  // leave the script able to end
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "D");
    EXPECT_EQ(respostas[0].recepcao, 21278);
    d->Free();
}

// The lookup buttons put the focus on their box before the list opens, so
// that leaving the box afterwards checks what was chosen.
TEST_F(CancelamentoDialogo, AsPesquisasDaRecepcaoEDoPedidoFocamACaixa) {
    TF_eDocNFeCancelamento* d = Criar(true);
    // The lookup form has no owner and lives in the global F_PesquisaGlobal5, so the test has to
    // create it before the dialog needs it and release it at the end.
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    // caixa is the box that should hold the focus in the current round. It stays null until the
    // first round, and the lookup's script treats null as not focused.
    vcl::TWinControl* caixa = nullptr;
    bool focada = false;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        // This runs while the click on the lookup button is still in progress, so it captures the
        // focus as the list opens and not after it has closed.
        focada = caixa && caixa->Focused();
        erp.Ui().Click(p.B_Cancela);
    });
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        const std::pair<vcl::TWinControl*, vcl::TSpeedButton*> pesquisas[] = {
            {d->edtRecepcaoFisica, d->btnPesquisaRecepcao}, {d->edtPedidoDestino, d->btnPesquisaPedido}};
        for (const auto& [edit, botao] : pesquisas) {
            // The destination box is enabled only under "Novo Faturamento", so the motive has to
            // change before its round. The reception box comes first in the table because it
            // belongs to the motive selected at the start.
            if (edit == d->edtPedidoDestino) erp.Ui().Click(d->rbNovoFaturamento);
            caixa = edit;
            focada = false;
            // Putting the focus on the memo first means the box cannot simply have kept it from
            // before. Together with focada being reset, a lookup that never opened also fails the
            // expectation.
            erp.Ui().Focus(d->MemoJustificativaCancelamento);
            erp.Ui().Click(botao);
            EXPECT_TRUE(focada) << edit->Name();
        }
        erp.Ui().Click(d->B_Sair);
    });
    d->ShowModal();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    d->Free();
}

// With two reader notes the single destination panel gives way to the grid, and OK walks the
// notes: each one lacking something is named by its document number, and the answer comes only
// when both have a destination and both boxes have moved.
TEST_F(CancelamentoDialogo, VariasNotasComLeitorPedemOPedidoEATransferenciaDeCadaUma) {
    // A second billed note shipped by the reader, and a second free order.
    DestinosDoProduto();
    SegundaNota();
    TF_eDocNFeCancelamento* d = Criar(true);
    // Writes the destination straight into the current row of the selection, past the grid's
    // editor. The test therefore has to place the selection on the right note with First or Next
    // before calling it.
    auto destino = [&](double pedido) {
        selecao->Edit();
        selecao->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsFloat(pedido);
        selecao->Post();
    };
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_TRUE(d->pnlDocumentosItensLeitor->Visible());
        EXPECT_FALSE(d->pnlPedidoDestino->Visible());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Notas refaturadas para outro pedido");
        erp.Ui().Click(d->B_OK);
        // Under the first motive both notes lack a reception, and the message names 5501, the
        // first by document number.
        EXPECT_NE(erp.Ui().Texts().back().find("Recepção Física encerrada para Documento Nº 5501"), std::string::npos)
            << erp.Ui().Texts().back();
        erp.Ui().Click(d->rbNovoFaturamento);
        EXPECT_TRUE(d->colPedidoDestino->Visible);
        EXPECT_FALSE(d->colRecepcaoFisica->Visible);
        EXPECT_TRUE(d->colBotaoTransferencia->Visible);
        // OK and the motive change may leave the selection on another row, so it is put back on
        // 5501 before its destination is written.
        selecao->First();
        destino(21272);
        erp.Ui().Click(d->B_OK);
        // 5501 now has its destination, so the complaint moves on to 5502.
        EXPECT_NE(erp.Ui().Texts().back().find("Pedido de Destino para Documento Nº 5502"), std::string::npos)
            << erp.Ui().Texts().back();
        // Each row's transfer button moves its boxes to its destination.
        selecao->First();
        // The call takes no row: it acts on the current one, hence the First before it. Note 5501
        // goes to order 21272, where its product is item 21276.
        d->transferirLinha();
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 21271")
                      .AsInteger(),
                  21276);
        selecao->Next();
        destino(21275);
        // Both destinations are filled in, but only the box of 5501 has moved. One note left
        // behind is enough for OK to refuse.
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("restaram itens da expedição"), std::string::npos);
        d->transferirLinha();
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 21274")
                      .AsInteger(),
                  21275);
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "N");
    EXPECT_TRUE(d->vVariosDocumentosComLeitor);
    // The manager got 5501 cancelled only: 5502 is still billed with its box,
    // which goes back to its order; 5501's stays where it is billed again.
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(21271, 0, 'Notas refaturadas para outro pedido', SYSDATE, "
         "'N', NULL, 21272); END;");
    // Called after the dialog has closed but before Free. Of the two transfers, only the one of
    // note 5502 is undone: {21276, 21275} becomes {21276, 21274}.
    EXPECT_TRUE(d->desfazerTransferenciasNaoCanceladas());
    EXPECT_EQ(Caixas(), (std::vector<int>{21276, 21274}));
    d->Free();
}

// Follows two rows through typed, confirmed, repeated and replaced destinations. A transfer may be
// undone only when Enter brings a different order, and only in that row.
TEST_F(CancelamentoDialogo, EnterNoPedidoDestinoSoDesfazODestinoQueAEdicaoDaLinhaSubstitui) {
    // Destinations able to take the boxes' product: 21272 and 21275 for the
    // two notes, 21277 to replace one; 21280 is not approved.
    DestinosDoProduto();
    // Each entry holds the order, its SITUACAO and its item. Order 21280 gets item 21278, and 'P'
    // in place of 'A' is what makes it a refused destination.
    const char* pedidos[][3] = {{"21277", "'A'", "21277"}, {"21280", "'P'", "21278"}};
    for (const auto& p : pedidos) {
        Exec(std::string("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                         "SEQUENCIAL_ROMANEIO) VALUES (") + p[0] + ", 1, 1, " + p[1] + ", 21270)");
        Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                         "SEQUENCIAL_PRODUTO) VALUES (") + p[2] + ", " + p[0] + ", 1)");
    }
    SegundaNota();
    auto linha = [&](int row, const char* campo) { return Linha(row, campo); };
    TF_eDocNFeCancelamento* d = Criar(true);
    vcl::TcxGridDBTableView* grade = d->cxGridDocumentosDBTableView1;
    // Enter in a row's destination cell, after typing into it when `texto` is given.
    auto enter = [&](int row, const char* texto) {
        // A null texto means Enter on an untouched cell. The log is cleared between typing and
        // Enter, so what is found in it afterwards was said by Enter itself.
        erp.Ui().ClickGridCell(grade, row, d->colPedidoDestino);
        if (texto) erp.Ui().Type(vcl::Screen->ActiveControl(), texto);
        erp.Ui().ClearLog();
        erp.Ui().Press(vcl::VK_RETURN);
    };
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Click(d->rbNovoFaturamento);
        ASSERT_TRUE(d->colPedidoDestino->Visible);
        // What Enter confirms is checked.
        enter(0, "21280");
        EXPECT_TRUE(erp.Ui().Shown("o Pedido informado não é valido"));
        erp.Ui().Press(vcl::VK_ESCAPE);  // the editor closes on the refused text
        enter(0, "21272");
        EXPECT_TRUE(erp.Ui().Texts().empty());
        enter(1, "21275");
        // Row 0 goes to order 21272 and row 1 to order 21275, so a later undo in the wrong row
        // shows up in Caixas at once.
        for (int row : {0, 1}) erp.Ui().Act([&] { grade->UserClickCellButton(row, d->colBotaoTransferencia); });
        ASSERT_EQ(Caixas(), (std::vector<int>{21276, 21275}));
        // Enter without an edit replaces nothing: both transfers stay.
        for (int row : {0, 1, 0}) {
            // Coming back to row 0 after row 1 also covers Enter on a row that was left and
            // entered again.
            SCOPED_TRACE(row);
            enter(row, nullptr);
            EXPECT_EQ(Caixas(), (std::vector<int>{21276, 21275}));
            EXPECT_EQ(linha(0, "FINALIZADA_TRANFERENCIA_PEDIDO"), "1");
            EXPECT_EQ(linha(1, "FINALIZADA_TRANFERENCIA_PEDIDO"), "1");
        }
        // Another order typed over the first row's: its earlier destination
        // is undone; when the undo fails the row keeps it.
        Exec("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (21270, 1)");
        // With the GRUPO_PRODUTO row in place product 1 has a similar one, and the box cannot
        // return to order 21271. The new destination is therefore dropped and the row goes on
        // naming 21272, where its box still is.
        enter(0, "21277");
        EXPECT_TRUE(erp.Ui().Shown("restaram itens da expedição"));
        EXPECT_EQ(linha(0, "SEQUENCIAL_PEDIDO_DESTINO"), "21272");
        EXPECT_EQ(Caixas(), (std::vector<int>{21276, 21275}));
        // With the obstacle removed, the same keystrokes now succeed: the box returns to 21271 and
        // the row takes 21277.
        Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO WHERE ID_GRUPO_PRODUTO = 21270");
        enter(0, "21277");
        EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21275}));
        EXPECT_EQ(linha(0, "SEQUENCIAL_PEDIDO_DESTINO"), "21277");
        // The flag falls to 0 because the box was brought back and nothing has been sent to 21277
        // yet. Row 1, which was not edited, keeps its 1.
        EXPECT_EQ(linha(0, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
        EXPECT_EQ(linha(1, "FINALIZADA_TRANFERENCIA_PEDIDO"), "1");
        // An order picked with the cell's button is confirmed by Enter likewise.
        erp.Ui().Act([&] { grade->UserClickCellButton(1, d->colPedidoDestino); });
        // Picking an order from the list only fills the cell. The box of 5502 stays on 21275 until
        // Enter confirms the choice below.
        EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21275}));
        erp.Ui().ClearLog();
        erp.Ui().Press(vcl::VK_RETURN);
        EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21274}));
        EXPECT_EQ(linha(1, "SEQUENCIAL_PEDIDO_DESTINO"), "21272");
        EXPECT_EQ(linha(1, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
        erp.Ui().Click(d->B_Sair);
    });
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    // Registered after the dialog's script but still before ShowModal, so it is ready when the
    // cell button opens the lookup. It picks order 21272, which is free again since the box of
    // 5501 left it.
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        EXPECT_TRUE(p.Query->Locate("Nº Pedido Destino", 21272));
        erp.Ui().Click(p.B_OK);
    });
    d->ShowModal();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    // "&Sair" finds both boxes already on their own orders and must leave them there.
    EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21274}));
    d->Free();
}

// A reception typed in the grid and still in its editor must be checked by OK, yet must not trap
// the user: changing the motive and leaving both have to work with the refused number still in the
// row.
TEST_F(CancelamentoDialogo, UmaRecepcaoNaoEncerradaDigitadaNaGradeRecusaOOkSemEnterMasNaoOMotivoNemOSair) {
    SegundaNota();
    Recepcao(21273, 21271, false);
    TF_eDocNFeCancelamento* d = Criar(true);
    vcl::TcxGridDBTableView* grade = d->cxGridDocumentosDBTableView1;
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        ASSERT_TRUE(d->pnlDocumentosItensLeitor->Visible());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu da compra");
        erp.Ui().ClickGridCell(grade, 0, d->colRecepcaoFisica);
        erp.Ui().Type(vcl::Screen->ActiveControl(), "21273");
        erp.Ui().ClearLog();
        // The click comes straight after typing, without Enter or a change of row, so OK itself
        // has to take the text out of the open editor.
        erp.Ui().Click(d->B_OK);
        ASSERT_FALSE(erp.Ui().Texts().empty());
        EXPECT_EQ(erp.Ui().Texts().back(), "Documento Nº 5501, não será possível cancelar a Nota porque a Recepção Física "
                                           "informada não foi Encerrado! Por favor, verifique!");
        EXPECT_TRUE(respostas.empty());
        // mrNone means the dialog stays open after the refusal.
        EXPECT_EQ(d->ModalResult(), vcl::mrNone);
        // The row keeps the refused reception: going back to the motive walks
        // the rows to undo the transfers without checking them again, and
        // leaves the grid on the row it was on.
        erp.Ui().Click(d->rbNovoFaturamento);
        // Moves to row 1 on purpose: had the grid been on row 0, a walk over the rows that ended
        // on the first one would go unnoticed.
        erp.Ui().ClickGridCell(grade, 1, d->colDocumento);
        erp.Ui().ClearLog();
        erp.Ui().Click(d->rbDesistenciaVenda);
        EXPECT_TRUE(erp.Ui().Texts().empty());
        EXPECT_TRUE(d->colRecepcaoFisica->Visible);
        // RecNo counts from 1, so 2 is note 5502, the row clicked before the motive was changed.
        EXPECT_EQ(selecao->RecNo(), 2);
        EXPECT_EQ(Linha(0, "ID_RECEPCAO_PRODUTO"), "21273");
        // "&Sair" closes all the same.
        erp.Ui().Click(d->B_Sair);
        EXPECT_TRUE(erp.Ui().Texts().empty());
        EXPECT_NE(d->ModalResult(), vcl::mrNone);
        if (d->ModalResult() == vcl::mrNone) {  // leave the script able to end
            // Runs only if "&Sair" was refused. Closing the reception removes the reason for the
            // refusal, so that ShowModal can return and the failure is reported instead of the
            // test hanging.
            Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = SYSDATE");
            erp.Ui().Click(d->B_Sair);
        }
    });
    d->ShowModal();
    EXPECT_FALSE(d->vConfirma);
    d->Free();
    // One answer in all, counted after Free: leaving without OK gives only the unconfirmed one.
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_FALSE(respostas[0].cancelar);
}

// The grid under "Desistência da Venda" needs a closed reception for each note and no transfer, so
// OK must not ask for the transfer flag that the other motive depends on.
TEST_F(CancelamentoDialogo, DesistenciaNaGradeConfirmaSemTransferenciaComARecepcaoEncerradaDeCadaNota) {
    SegundaNota();
    Recepcao(21273, 21271, true);
    // Each note needs its own reception: 21283 belongs to the outbound note 21274, which is
    // document 5502 in row 1.
    Recepcao(21283, 21274, true);
    TF_eDocNFeCancelamento* d = Criar(true);
    vcl::TcxGridDBTableView* grade = d->cxGridDocumentosDBTableView1;
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        ASSERT_TRUE(d->pnlDocumentosItensLeitor->Visible());
        ASSERT_TRUE(d->rbDesistenciaVenda->Checked());
        EXPECT_FALSE(d->colTransferencia->Visible);
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu ja!");
        erp.Ui().ClearLog();
        // Each Enter checks the reception just typed. The log was cleared before the first, so its
        // being empty covers both rows.
        EnterNaCelula(grade, 0, d->colRecepcaoFisica, "21273");
        EnterNaCelula(grade, 1, d->colRecepcaoFisica, "21283");
        EXPECT_TRUE(erp.Ui().Texts().empty());
        EXPECT_EQ(Linha(1, "ID_RECEPCAO_PRODUTO"), "21283");
        // Nothing was transferred, and nothing has to be.
        EXPECT_EQ(Linha(0, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
        erp.Ui().Click(d->B_OK);
        EXPECT_TRUE(erp.Ui().Texts().empty()) << erp.Ui().Texts().back();
        if (d->ModalResult() == vcl::mrNone) erp.Ui().Click(d->B_Sair);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "D");
    EXPECT_TRUE(d->vConfirma);
    d->Free();
}

// A transfer that moves only part of the boxes leaves the flag at 0, yet those boxes must still
// come home. The undo therefore cannot go by the flag, nor by the destination the row names at the
// moment.
TEST_F(CancelamentoDialogo, TransferenciaIncompletaDaLinhaVoltaAoPedidoOrigemAoDesistirOuSair) {
    // Note 5501's order also ships two boxes of product 2, the only product
    // of the destinations 21272 and 21277: a transfer moves those two and
    // leaves the box of product 1 on the origin.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "MODO_EMBARQUE) VALUES (21279, 21271, 2, 'L')");
    // Both boxes sit on item 21279, the item of product 2 added to the origin order, so they can
    // move to a destination that has only that product.
    for (const char* lote : {"21278", "21279"})
        Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (") +
             lote + ", 21279)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
         "VALUES (21277, 1, 1, 'A', 21270)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21277, 21277, 2)");
    // The second note is here to bring up the grid, since the partial transfer is watched in a
    // row.
    SegundaNota();
    // The items the three boxes of note 5501 sit on.
    auto caixas = [&] {
        std::vector<int> itens;
        for (const char* lote : {"21271", "21278", "21279"})
            itens.push_back(Scalar(std::string("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE "
                                               "ID_ITEM_PEDIDO_LOTE = ") + lote)
                                .AsInteger());
        return itens;
    };
    // Lists the boxes 21271, 21278 and 21279 in the order caixas reads them: the first on the item
    // of product 1, the other two sharing item 21279.
    const std::vector<int> naOrigem{21271, 21279, 21279};
    const struct {
        const char* caso;
        bool desistencia;        // Desistência clicked before "&Sair"
        const char* redigitado;  // another destination typed over the row's, left without Enter
        bool transfereDeNovo;    // and the row's transfer run again, to that one
    } casos[] = {
        {"Desistência, depois Sair", true, nullptr, false},
        {"outro destino digitado, depois Sair", false, "21277", false},
        {"outro destino digitado e transferido, depois Sair", false, "21277", true},
    };
    // Each case has a dialog of its own, so nothing remembered about an earlier transfer carries
    // over.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TF_eDocNFeCancelamento* d = Criar(true);
        vcl::TcxGridDBTableView* grade = d->cxGridDocumentosDBTableView1;
        erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
            erp.Ui().Click(d->rbNovoFaturamento);
            ASSERT_TRUE(d->colBotaoTransferencia->Visible);
            EnterNaCelula(grade, 0, d->colPedidoDestino, "21272");
            erp.Ui().ClearLog();
            erp.Ui().Act([&] { grade->UserClickCellButton(0, d->colBotaoTransferencia); });
            EXPECT_TRUE(erp.Ui().Shown("não puderam ser transferidos"));
            EXPECT_FALSE(erp.Ui().Shown("Transferência Concluída"));
            // 21272 is here the item of product 2 on the order of the same number. Two boxes
            // moved, and the box of product 1 stayed on 21271 because the destination has no item
            // for it.
            EXPECT_EQ(caixas(), (std::vector<int>{21271, 21272, 21272}));
            // One box is still on the origin, so the row does not count as transferred although
            // two have left.
            EXPECT_EQ(Linha(0, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
            if (c.desistencia) {
                erp.Ui().Click(d->rbDesistenciaVenda);
                EXPECT_TRUE(d->rbDesistenciaVenda->Checked());
                // Changing the motive brings the two boxes back at once, without waiting for the
                // dialog to close.
                EXPECT_EQ(caixas(), naOrigem);
            }
            if (c.redigitado) {
                erp.Ui().ClickGridCell(grade, 0, d->colPedidoDestino);
                erp.Ui().Type(vcl::Screen->ActiveControl(), c.redigitado);
                // Moving to the other row stores the typed text without Enter. This matters
                // because Enter would have undone the earlier transfer, while here the row names
                // 21277 with the boxes still on 21272.
                erp.Ui().ClickGridCell(grade, 1, d->colPedidoDestino);
                EXPECT_EQ(Linha(0, "SEQUENCIAL_PEDIDO_DESTINO"), c.redigitado);
            }
            if (c.transfereDeNovo) {
                // Nothing more to move: the boxes it took stay on the first destination.
                erp.Ui().Act([&] { grade->UserClickCellButton(0, d->colBotaoTransferencia); });
                EXPECT_EQ(caixas(), (std::vector<int>{21271, 21272, 21272}));
            }
            erp.Ui().Click(d->B_Sair);
            EXPECT_NE(d->ModalResult(), vcl::mrNone);
        });
        d->ShowModal();
        // In the last two cases the row names 21277 when the dialog closes, yet the boxes come
        // back from 21272. Where they actually went must be kept apart from what the cell says.
        EXPECT_EQ(caixas(), naOrigem);
        d->Free();
        // The next case starts from the boxes on their origin.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 21279 WHERE ID_ITEM_PEDIDO_LOTE IN (21278, 21279)");
    }
}

// ---- the manager-server screen's dialog ------------------------------------------------------------

struct DadosTela {
    // The server screen's dialog passes its answer as separate values, reprint choice included, so
    // this record is filled from the callback's arguments and not read from the dialog. The order
    // of the fields must match the brace list in CriarServidor.
    std::string justificativa, motivo;
    int reimprime, recepcao, pedido;
    bool cancelar;
};

// Adds the server screen's dialog to the same data and helpers. It can be handled through a
// TF_eDocNFeCancelamento pointer, which lets several tests below run one script against both
// dialogs; the answers land in dados or in respostas depending on which was created.
class CancelamentoDialogoServidor : public CancelamentoDialogo {
protected:
    // Takes the same queries and billing choice as Criar, and the caller frees the result
    // likewise.
    TF_eDocCancelamento* CriarServidor(bool faturamento) {
        return vcl::CreateForm<TF_eDocCancelamento>(
            vcl::Application,
            [this](const std::string& j, const std::string& m, int r, int rec, int ped, bool c) {
                dados.push_back({j, m, r, rec, ped, c});
            },
            faturamento, parametros.get(), selecao.get());
    }
    std::vector<DadosTela> dados;
};

// Both screens' dialogs take 255 characters of justification, what the
// cancellation event and its column hold; the 256th key is refused.
TEST_F(CancelamentoDialogoServidor, TheJustificationBoxStopsAtTheEventsLimit) {
    const std::string limite(255, 'j');
    // Both dialogs exist before the first is shown. Each is freed at the end of its own round, and
    // the script is registered under the class name so that one body serves the two.
    for (TF_eDocNFeCancelamento* d : std::vector<TF_eDocNFeCancelamento*>{Criar(false), CriarServidor(false)}) {
        SCOPED_TRACE(d->ClassName());
        erp.Ui().OnModal(d->ClassName(), [&](vcl::TCustomForm& f) {
            // 256 characters are typed, 255 of "j" and then a "k". Using a different last letter
            // shows that the extra key was dropped and did not push out an earlier one.
            erp.Ui().Type(d->MemoJustificativaCancelamento, limite + "k");
            EXPECT_EQ(d->MemoJustificativaCancelamento->Text(), limite);
            erp.Ui().CloseForm(&f);
        });
        d->ShowModal();
        d->Free();
    }
}

TEST_F(CancelamentoDialogoServidor, TheScreensAnswersOnOkAndSairAndThePanelsByTheInvoicesWithReader) {
    // Not billed: the reason alone; 15 characters pass; the reprint choice
    // handed back unless the company uses NF-e.
    for (int utilizaNfe : {1, 0}) {
        // The value goes to the table first and the query is reopened after, as parametros would
        // otherwise still hold the setting of the previous round.
        SCOPED_TRACE(utilizaNfe);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = " + std::to_string(utilizaNfe));
        parametros->Close();
        parametros->Open();
        dados.clear();
        // The global is set so that the check after Free can see it return to null; the other
        // tests of this dialog do not use it.
        TF_eDocCancelamento* d = F_eDocCancelamento = CriarServidor(false);
        // These look the controls up by component name, which is separate from the C++ members the
        // rest of the script uses.
        EXPECT_NE(d->FindComponent("rdbDesistenciaVenda"), nullptr);
        EXPECT_NE(d->FindComponent("ckbRealizaTransferencia"), nullptr);
        // Sets the reprint choice to 1 in both rounds, so the difference in the answer can only
        // come from UTILIZA_NFE.
        d->imprime = 1;
        erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
            EXPECT_FALSE(d->pnlMotivoCancelamento->Visible());
            erp.Ui().Type(d->MemoJustificativaCancelamento, "Quatorze letra");
            erp.Ui().Click(d->B_OK);
            EXPECT_TRUE(erp.Ui().Shown("A justificativa deve conter mais de 15 caracteres!"));
            EXPECT_TRUE(dados.empty());
            erp.Ui().Type(d->MemoJustificativaCancelamento, "!");
            erp.Ui().Click(d->B_OK);
        });
        d->ShowModal();
        EXPECT_TRUE(d->vConfirma);
        d->Free();
        EXPECT_EQ(F_eDocCancelamento, nullptr);
        // Counted after Free: unlike the native dialog, which answers again as it is destroyed,
        // this one answers once.
        ASSERT_EQ(dados.size(), 1u);  // nothing more as it goes
        EXPECT_TRUE(dados[0].cancelar);
        EXPECT_EQ(dados[0].justificativa, "Quatorze letra!");
        // The motive panel is hidden for a note that was not billed, and the answer still carries
        // the initial motive "D".
        EXPECT_EQ(dados[0].motivo, "D");
        // With NF-e in use the choice of 1 is handed back as 0; without it the 1 comes through.
        EXPECT_EQ(dados[0].reimprime, utilizaNfe == 1 ? 0 : 1);
    }

    // Two billed invoices with reader items: the grid, filtered to them,
    // with the transfer column's texts; "&Sair" hands back an unconfirmed answer.
    SegundaNota();
    dados.clear();
    TF_eDocCancelamento* d = CriarServidor(true);
    d->imprime = 1;
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_TRUE(d->pnlMotivoCancelamento->Visible());
        EXPECT_TRUE(d->pnlDocumentosItensLeitor->Visible());
        EXPECT_FALSE(d->pnlPedidoDestino->Visible());
        EXPECT_TRUE(d->vVariosDocumentosComLeitor);
        // The dialog filters the caller's own query to the notes with reader items, so it has to
        // lift the filter again; the check after ShowModal covers that.
        EXPECT_TRUE(selecao->Filtered());
        erp.Ui().Click(d->rdbNovoFaturamento);
        EXPECT_TRUE(d->colTransferencia->Visible);
        // The column turns the row's transfer flag into words. Nothing was transferred here, so
        // the 0 reads "Desmarcado".
        EXPECT_EQ(d->colTransferencia->DisplayTextOf(0), "Desmarcado");
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Notas refaturadas depois");
        erp.Ui().Click(d->B_Sair);
    });
    d->ShowModal();
    EXPECT_FALSE(selecao->Filtered());
    EXPECT_FALSE(d->vConfirma);
    // The answer is already there before Free, so in this dialog "&Sair" itself delivers it.
    ASSERT_EQ(dados.size(), 1u);
    EXPECT_FALSE(dados[0].cancelar);
    // imprime is 1 and UTILIZA_NFE is still 0 from the last round above, the pair that gave 1 on
    // OK. An unconfirmed answer carries 0 all the same.
    EXPECT_EQ(dados[0].reimprime, 0);
    EXPECT_EQ(dados[0].motivo, "N");
    EXPECT_EQ(dados[0].justificativa, "Notas refaturadas depois");
    d->Free();
}

// Leaving must not strand a box on the destination. If it cannot be brought back the dialog says
// so and stays open, and the same button works once the obstacle is gone.
TEST_F(CancelamentoDialogoServidor, SairUndoesTheTransferAndAFailedUndoKeepsTheDialogOpen) {
    // The destination can take the box's product.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21276, 21272, 1)");
    TF_eDocCancelamento* d = CriarServidor(true);
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Click(d->rdbNovoFaturamento);
        erp.Ui().Type(d->edtPedidoDestino, "21272");
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        erp.Ui().Click(d->btnTranferenciaExpedicao);
        EXPECT_TRUE(erp.Ui().Shown("Transferência Concluída"));
        EXPECT_TRUE(d->ckbRealizaTransferencia->Checked());
        EXPECT_EQ(Caixa(), 21276);
        // The origin's product now has a similar one: the box cannot go back.
        Exec("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (21270, 1)");
        // The undo fails, so the box is still on 21276 and ModalResult stays mrNone, giving the
        // user another try.
        erp.Ui().Click(d->B_Sair);
        EXPECT_TRUE(erp.Ui().Shown("restaram itens da expedição"));
        EXPECT_EQ(d->ModalResult(), vcl::mrNone);
        EXPECT_EQ(Caixa(), 21276);
        Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO WHERE ID_GRUPO_PRODUTO = 21270");
        erp.Ui().Click(d->B_Sair);
        EXPECT_NE(d->ModalResult(), vcl::mrNone);
    });
    d->ShowModal();
    // Read after the dialog has closed, to show that the second "&Sair" moved the box home and did
    // not merely let the dialog go.
    EXPECT_EQ(Caixa(), 21271);
    ASSERT_FALSE(dados.empty());
    EXPECT_FALSE(dados.back().cancelar);
    // The unconfirmed answer still names the destination, although its transfer has been undone.
    EXPECT_EQ(dados.back().pedido, 21272);
    d->Free();
}

// Transferred to 21272, another order typed into the box and "&Sair"
// pressed at once: the boxes come back from 21272, where they went, to the
// invoice's own order, though an invoice without reader items (5500, of
// order 21290) heads the selection once its filter is off.
TEST_F(CancelamentoDialogoServidor, SairUndoesTheTransferNotTheOrderTypedSince) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21276, 21272, 1)");
    // This order has no items at all, so its count of reader items is 0 and the dialog's filter
    // hides its note.
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
         "VALUES (21290, 1, 1, 'F', 21270)");
    // Number 5500 sorts before 5501, so once the filter is off this note is the first row. An undo
    // that took the origin from the current row at that moment would pick order 21290.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
         "(21290, 1, 5500, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
         "VALUES (21290, 1, 21290, 21290)");
    selecao->Close();
    selecao->Open();
    TF_eDocCancelamento* d = CriarServidor(true);
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Click(d->rdbNovoFaturamento);
        erp.Ui().Type(d->edtPedidoDestino, "21272");
        // Pressed with the destination box still in focus, so the transfer has to work from the
        // text as typed.
        erp.Ui().Click(d->btnTranferenciaExpedicao);
        ASSERT_EQ(Caixa(), 21276);
        d->edtPedidoDestino->Clear();
        // No order 21277 exists in this test. Were the undo to look there for the boxes it would
        // find none, and the box would stay on 21276.
        erp.Ui().Type(d->edtPedidoDestino, "21277");
        erp.Ui().Click(d->B_Sair);
        EXPECT_NE(d->ModalResult(), vcl::mrNone);
    });
    d->ShowModal();
    // The box is on the item of the note's own order, which shows that both ends of the undo were
    // right: from 21272 and to 21271.
    EXPECT_EQ(Caixa(), 21271);
    d->Free();
}

// Transferred to 21272, then another order in the box: the invoice's own,
// refused as the box is left, or one typed with OK pressed at once. Either
// dialog hands back 21272, where the boxes are.
TEST_F(CancelamentoDialogoServidor, OkAnswersTheOrderTheBoxesWereTransferredTo) {
    // Gives order 21272 an item of the box's product, without which the transfer that every case
    // starts with would leave the box where it is.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21276, 21272, 1)");
    const struct {
        const char* digitado;
        bool sai;  // the box is left before OK
    } casos[] = {{"21271", true}, {"21277", false}};
    // Two dialogs by two ways of typing make four rounds, and each one clears both answer lists,
    // so index 0 is the answer of that round.
    for (bool servidor : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(servidor ? "servidor " : "nativo ") + c.digitado);
            respostas.clear();
            dados.clear();
            // Both dialogs are driven through the base pointer, so the same member names serve
            // either one.
            TF_eDocNFeCancelamento* d = servidor ? CriarServidor(true) : Criar(true);
            erp.Ui().OnModal(d->Name(), [&](vcl::TCustomForm&) {
                erp.Ui().Type(d->MemoJustificativaCancelamento, "Pedido refaturado para outro cliente");
                erp.Ui().Click(d->rbNovoFaturamento);
                erp.Ui().Type(d->edtPedidoDestino, "21272");
                erp.Ui().Click(d->btnTransferirExpedicao);
                ASSERT_TRUE(d->chkRealizouTransferencia->Checked());
                d->edtPedidoDestino->Clear();
                erp.Ui().Type(d->edtPedidoDestino, c.digitado);
                if (c.sai) {
                    erp.Ui().Focus(d->MemoJustificativaCancelamento);
                    // The refusal concerns only what was typed. The transfer to 21272 stands, and
                    // the OK that follows must still confirm.
                    EXPECT_TRUE(erp.Ui().Shown("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
                }
                erp.Ui().Click(d->B_OK);
                EXPECT_TRUE(d->vConfirma);
            });
            d->ShowModal();
            // Confirming leaves the box where it was transferred; only leaving or changing the
            // motive brings it back.
            EXPECT_EQ(Caixa(), 21276);
            if (servidor) {
                ASSERT_FALSE(dados.empty());
                EXPECT_TRUE(dados[0].cancelar);
                // The answer names the order that holds the box, not the 21271 or 21277 left in
                // the text.
                EXPECT_EQ(dados[0].pedido, 21272);
            } else {
                ASSERT_FALSE(respostas.empty());
                EXPECT_TRUE(respostas[0].cancelar);
                EXPECT_EQ(respostas[0].pedido, 21272);
            }
            d->Free();
            // Confirmed rounds do not undo their transfer, so the box is put back by hand for the
            // next one. The test has a single box, hence no filter.
            Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 21271");
        }
}

// Enter in the grid checks the row's destination order and goes to the
// next row in either motive's column: also after an undo that failed and
// gave the row its transferred destination back, and in "Recepção Física",
// where a reception not closed is still refused.
TEST_F(CancelamentoDialogoServidor, EnterChecksTheRowsDestinationAndGoesDownInEitherColumn) {
    DestinosDoProduto();
    SegundaNota();
    Recepcao(21273, 21271, false);
    // Both dialogs share the data, so each round ends by restoring what it changed: the reception
    // is opened again and the selection reloaded with its zeros.
    for (bool servidor : {false, true}) {
        SCOPED_TRACE(servidor ? "servidor" : "nativo");
        TF_eDocNFeCancelamento* d = servidor ? CriarServidor(true) : Criar(true);
        vcl::TcxGridDBTableView* grade = d->cxGridDocumentosDBTableView1;
        erp.Ui().OnModal(d->Name(), [&](vcl::TCustomForm&) {
            erp.Ui().Click(d->rbNovoFaturamento);
            EnterNaCelula(grade, 0, d->colPedidoDestino, "21272");
            // Enter accepted the destination of row 0 and went down: record 2 is note 5502.
            EXPECT_EQ(selecao->RecNo(), 2);
            erp.Ui().Act([&] { grade->UserClickCellButton(0, d->colBotaoTransferencia); });
            ASSERT_EQ(Caixa(), 21276);
            // The box cannot go back: the row keeps 21272 and Enter goes on.
            Exec("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (21270, 1)");
            erp.Ui().ClearLog();
            // Replacing 21272 means undoing its transfer first, which the GRUPO_PRODUTO row
            // prevents. The 21275 just typed is discarded, and Enter still goes down, since the
            // restored 21272 is a destination that passes the check.
            EnterNaCelula(grade, 0, d->colPedidoDestino, "21275");
            EXPECT_TRUE(erp.Ui().Shown("restaram itens da expedição"));
            EXPECT_EQ(Linha(0, "SEQUENCIAL_PEDIDO_DESTINO"), "21272");
            EXPECT_EQ(selecao->RecNo(), 2);
            Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO WHERE ID_GRUPO_PRODUTO = 21270");
            // With the GRUPO_PRODUTO row gone the change of motive can bring the box home. The
            // destination remains written in the row, which the next steps depend on.
            erp.Ui().Click(d->rbDesistenciaVenda);
            ASSERT_EQ(Caixa(), 21271);
            // The row still names 21272, which is no longer approved.
            Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 21272");
            erp.Ui().ClearLog();
            EnterNaCelula(grade, 0, d->colRecepcaoFisica, "21273");
            EXPECT_TRUE(erp.Ui().Shown("Documento Nº 5501, não será possível cancelar a Nota porque a Recepção Física "
                                       "informada não foi Encerrado! Por favor, verifique!"));
            Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = SYSDATE");
            erp.Ui().ClearLog();
            // The reception is already in the cell and now closed, so Enter is pressed without
            // typing. What is refused this time is the destination: it is checked even from the
            // reception column.
            erp.Ui().ClickGridCell(grade, 0, d->colRecepcaoFisica);
            erp.Ui().Press(vcl::VK_RETURN);
            EXPECT_TRUE(erp.Ui().Shown("o Pedido informado não é valido"));
            // With order 21272 approved again both numbers in the row are good, so the same Enter
            // is silent and goes down to record 2.
            Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 21272");
            erp.Ui().ClearLog();
            erp.Ui().ClickGridCell(grade, 0, d->colRecepcaoFisica);
            erp.Ui().Press(vcl::VK_RETURN);
            EXPECT_TRUE(erp.Ui().Texts().empty());
            EXPECT_EQ(selecao->RecNo(), 2);
            erp.Ui().Click(d->B_Sair);
        });
        d->ShowModal();
        d->Free();
        // The next dialog has to find the reception open again, or its refusal would not appear.
        Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = NULL");
        selecao->Close();  // the next dialog over a fresh selection
        selecao->Open();
    }
}

// Two invoices in the grid, both transferred under "Novo Faturamento":
// going back to "Desistência da Venda" brings each one's box back to its
// own order, and they stay there after "&Sair".
TEST_F(CancelamentoDialogoServidor, DesistenciaInTheGridUndoesEachRowsTransfer) {
    DestinosDoProduto();
    SegundaNota();
    TF_eDocCancelamento* d = CriarServidor(true);
    // The server screen's own name for the grid; the tests shared by both dialogs use
    // cxGridDocumentosDBTableView1 instead.
    vcl::TcxGridDBTableView* grade = d->cxGrid2Level1NotasFat;
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Click(d->rdbNovoFaturamento);
        ASSERT_TRUE(d->colBotaoTransferencia->Visible);
        EnterNaCelula(grade, 0, d->colPedidoDestino, "21272");
        EnterNaCelula(grade, 1, d->colPedidoDestino, "21275");
        for (int row : {0, 1}) erp.Ui().Act([&] { grade->UserClickCellButton(row, d->colBotaoTransferencia); });
        // Each box is on a different destination, so an undo that applied one row's origin or
        // destination to both would be visible in the values.
        ASSERT_EQ(Caixas(), (std::vector<int>{21276, 21275}));
        erp.Ui().Click(d->rdbDesistenciaVenda);
        EXPECT_TRUE(d->rdbDesistenciaVenda->Checked());
        EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21274}));
        // The flags go back to 0 with the boxes; left at 1 they would claim a transfer that no
        // longer exists.
        EXPECT_EQ(Linha(0, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
        EXPECT_EQ(Linha(1, "FINALIZADA_TRANFERENCIA_PEDIDO"), "0");
        erp.Ui().Click(d->B_Sair);
        EXPECT_NE(d->ModalResult(), vcl::mrNone);
    });
    d->ShowModal();
    // Checked again after closing, as "&Sair" has nothing left to undo and must not move the boxes
    // a second time.
    EXPECT_EQ(Caixas(), (std::vector<int>{21271, 21274}));
    d->Free();
}

// Takes the destination from the lookup instead of typing it, then gives up the new billing. In
// both dialogs the box must return and the destination controls go back to their idle state.
TEST_F(CancelamentoDialogoServidor, DestinoPelaPesquisaEDesistenciaQueDesfazATransferencia) {
    // The destination can take the box's product.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21276, 21272, 1)");
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    for (bool servidor : {false, true}) {
        SCOPED_TRACE(servidor);
        TF_eDocNFeCancelamento* d = servidor ? CriarServidor(true) : Criar(true);
        // Made anew in each round. The second list can show 21272 again only because the first
        // round brought the box back.
        std::vector<std::string> listados;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                listados.push_back(p.Query->FieldByName("Nº Pedido Destino").AsString() + " " +
                                   p.Query->FieldByName("Nome Fantasia").AsString());
            // Reading the list to its end leaves the query past the last row. OK takes the current
            // row, so the query has to return to the first.
            p.Query->First();
            erp.Ui().Click(p.B_OK);
        });
        erp.Ui().OnModal(d->Name(), [&](vcl::TCustomForm&) {
            erp.Ui().Click(d->rbNovoFaturamento);
            erp.Ui().Focus(d->edtPedidoDestino);
            // F3 in the destination box opens the lookup, whose script runs to its end before
            // Press returns. The list and the chosen text can therefore be checked right after.
            erp.Ui().Press(vcl::VK_F3);
            // Only the approved order with nothing shipped, with its customer's trade name.
            EXPECT_EQ(listados, std::vector<std::string>{"21272 ACOUGUE CENTRAL"});
            EXPECT_EQ(d->edtPedidoDestino->Text(), "21272");
            erp.Ui().Click(d->btnTransferirExpedicao);
            EXPECT_TRUE(d->chkRealizouTransferencia->Checked());
            EXPECT_EQ(Caixa(), 21276);
            erp.Ui().Click(d->rbDesistenciaVenda);
            EXPECT_EQ(Caixa(), 21271);
            EXPECT_FALSE(d->chkRealizouTransferencia->Checked());
            // The box closes to typing again, as a destination means nothing under "Desistência da
            // Venda".
            EXPECT_FALSE(d->edtPedidoDestino->Enabled());
            erp.Ui().Click(d->B_Sair);
        });
        d->ShowModal();
        EXPECT_EQ(Caixa(), 21271);
        d->Free();
    }
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
}

// Runs each kind of refusal through the destination box of the server screen's dialog and checks
// the message, what becomes of the typed text, and that no order is kept as the accepted one.
TEST_F(CancelamentoDialogoServidor, EachRefusedDestinationIsToldAndNothingIsTaken) {
    // 21280 not approved; 21281 with a box of its own on a shipped list; 21282
    // with a similar product; 21283 with a composed one.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (21279, 1, 1)");
    // The second string holds the end of the VALUES list, SITUACAO and loading list together.
    // Order 21281 is the one placed on list 21279, which has already shipped.
    const char* pedidos[][2] = {{"21280", "'P', 21270"}, {"21281", "'A', 21279"}, {"21282", "'A', 21270"},
                                {"21283", "'A', 21270"}};
    for (const auto& p : pedidos)
        Exec(std::string("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                         "SEQUENCIAL_ROMANEIO) VALUES (") + p[0] + ", 1, 1, " + p[1] + ")");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) VALUES "
         "(3, 3, 'PRODUTO COMPOSTO', 1)");
    Exec("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (21282, 2)");
    // Each entry holds the order, its item and the product, in that order; the insert below swaps
    // the first two to follow its column list.
    const char* itens[][3] = {{"21281", "21281", "2"}, {"21282", "21282", "2"}, {"21283", "21283", "3"}};
    for (const auto& i : itens)
        Exec(std::string("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                         "SEQUENCIAL_PRODUTO) VALUES (") + i[1] + ", " + i[0] + ", " + i[2] + ")");
    // This box is what gives order 21281 something shipped. Its item is of product 2 like that of
    // 21282, so the message expected for it also shows that the shipped goods are reported in
    // place of the similar product.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (21281, 21281)");
    const struct {
        const char* pedido;
        const char* aviso;
        bool limpa;  // the box emptied
    } casos[] = {
        {"21271", "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ", false},
        {"21280", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                  "está na situação de Aprovado! Por favor, verifique!", false},
        {"21281", "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!", true},
        {"21282", "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                  "transferência de produtos Expedidos manualmente! ", false},
        {"21283", "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                  "transferência de produtos Expedidos manualmente!", false},
    };
    TF_eDocCancelamento* d = CriarServidor(true);
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Click(d->rdbNovoFaturamento);
        // The log and the box are cleared in each round, so the last message belongs to the order
        // just typed and its digits do not follow the previous ones.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.pedido);
            erp.Ui().ClearLog();
            d->edtPedidoDestino->Clear();
            erp.Ui().Type(d->edtPedidoDestino, c.pedido);
            erp.Ui().Focus(d->MemoJustificativaCancelamento);
            ASSERT_FALSE(erp.Ui().Texts().empty());
            EXPECT_EQ(erp.Ui().Texts().back(), c.aviso);
            // Only the order with shipped goods empties the box; after the other refusals the
            // number stays for the user to correct.
            EXPECT_EQ(d->edtPedidoDestino->Text(), c.limpa ? "" : c.pedido);
            // A refused order must not be remembered as the current destination, so oldPedido
            // stays 0 in every round.
            EXPECT_EQ(d->oldPedido, 0);
        }
        erp.Ui().Click(d->B_Sair);
    });
    d->ShowModal();
    d->Free();
}

// The tool bar holds "&OK" and then "&Sair", and the dialog is as tall as
// the panels it shows, stacked under the justification: the reason alone,
// then one billed invoice with reader items under each motive.
TEST_F(CancelamentoDialogoServidor, TheToolBarHoldsOkThenSairAndTheDialogFitsThePanelsItShows) {
    // Follows the bottom edge downwards, starting at the memo. If it is at 100, the next visible
    // panel must start between 100 and 108, and its own bottom becomes the new edge. The panels
    // are listed from top to bottom, and that order has to match the layout.
    auto empilhados = [](TF_eDocCancelamento* d) {
        int fundo = d->MemoJustificativaCancelamento->Top + d->MemoJustificativaCancelamento->Height;
        for (vcl::TPanel* p : {d->pnlMotivoCancelamento, d->pnlRecepcaoFisica, d->pnlPedidoDestino,
                               d->pnlDocumentosItensLeitor, d->pnlRealizouTransferencia}) {
            // A hidden panel must leave no gap, so it is skipped without moving the edge.
            if (!p->Visible()) continue;
            EXPECT_GE(p->Top, fundo) << p->Name();
            EXPECT_LE(p->Top, fundo + 8) << p->Name();
            fundo = p->Top + p->Height;
        }
        // The form has to reach the last visible panel and may exceed it by at most 12, so
        // leftover room from a panel that was hidden would be caught.
        EXPECT_GE(d->ClientHeight, fundo);
        EXPECT_LE(d->ClientHeight, fundo + 12);
    };
    for (bool faturamento : {false, true}) {
        SCOPED_TRACE(faturamento);
        dados.clear();
        TF_eDocCancelamento* d = CriarServidor(faturamento);
        erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
            ASSERT_EQ(d->B_OK->Parent(), d->ToolBar1);
            ASSERT_EQ(d->B_Sair->Parent(), d->ToolBar1);
            EXPECT_EQ(d->B_OK->Caption(), "&OK");
            EXPECT_EQ(d->B_OK->Hint, "Confirma os dados");
            EXPECT_EQ(d->B_Sair->Caption(), "&Sair");
            EXPECT_EQ(d->B_Sair->Hint, "Fecha a tela");
            // Compares the right edge of "&OK" with the left edge of "&Sair", which proves both
            // their order and that they do not overlap.
            EXPECT_LE(d->B_OK->Left + d->B_OK->Width, d->B_Sair->Left);
            EXPECT_EQ(d->pnlMotivoCancelamento->Visible(), faturamento);
            empilhados(d);
            if (faturamento) {
                // The layout is measured again after each change of motive, because panels appear
                // and disappear while the dialog is open and the height has to follow in both
                // directions.
                erp.Ui().Click(d->rdbNovoFaturamento);
                EXPECT_TRUE(d->pnlRealizouTransferencia->Visible());
                empilhados(d);
                erp.Ui().Click(d->rdbDesistenciaVenda);
                EXPECT_FALSE(d->pnlRealizouTransferencia->Visible());
                empilhados(d);
            }
            erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu da compra");
            // The result of the click is asserted because closing the dialog depends on it.
            ASSERT_TRUE(erp.Ui().Click(d->B_Sair));
        });
        d->ShowModal();
        EXPECT_FALSE(d->vConfirma);
        // The list was cleared at the start of the round, and the count is taken before Free: one
        // unconfirmed answer, given by "&Sair".
        ASSERT_EQ(dados.size(), 1u);
        EXPECT_FALSE(dados[0].cancelar);
        d->Free();
    }
}

}  // namespace
