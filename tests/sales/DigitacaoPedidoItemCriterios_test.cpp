// The item form's shipping criteria (composition totals, lots and dates,
// the system's own criteria), its sale order and destination market, its
// box and pallet reservations, its billing criteria and its indirect-export
// links with their sums.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "CancelaNaLista.h"
#include "DigitacaoPedidoItens.h"
#include "sales/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "sales/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "sales/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "sales/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"
#include "rtl/Finally.h"
#include "support/ErroGlobal.h"

namespace itens_test {

using DialogoCriterio = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using Exportacao = TF_DigitacaoPedidoDetalheProdutoExportacao;

// Test steps nest inside modal handlers. A handler is registered first, then the click that opens
// the form runs it, and the click returns once the form is gone. NoItem wraps that for the item
// form, DigitaCriterio for the criterion dialog and Escolhe for the lookup. Each handler must be
// registered before the action that opens its window, and each one leaves its window, because a
// form still open would keep the outer click from returning.
class ItemCriterios : public ItemForm {
protected:
    void SetUp() override {
        ItemForm::SetUp();
        // Both flags are set before any form is opened, and without a WHERE, so whichever employee
        // the session runs as has them. The tests below count on the criteria page being shown
        // and, in the sale order test, on pnlDesativarValidacaoOrdemVenda.
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1");
    }
    static std::string Texto(db::TDataSet* ds, const char* campo) { return ds->FieldByName(campo).AsString(); }
    // The item of order `pedidoAberto` opened in its form, `acao` run there, then left;
    // `depois` sees the detail once the form is gone.
    void NoItem(const std::function<void(Produto&)>& acao, const std::function<void(Detalhe&)>& depois = nullptr,
                const char* origem = nullptr) {
        // The expectations of a test live inside acao. If the form never opened they would not run
        // and the test would pass having checked nothing, so the flag is set in the handler and
        // checked after Altera returns.
        bool mostrado = false;
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                mostrado = true;
                acao(f);
                // After a granted save the form has already closed itself, so B_Sair is clicked
                // only while it is still showing. A test that ends on a refused save leaves
                // through here.
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
            // The click on B_Altera has returned by now, so the item form is closed while the
            // detail is still open with its items read again.
            if (depois) depois(d);
        }, origem);
        EXPECT_TRUE(mostrado);
    }
    // A criterion typed in its dialog (opened by `botao`) and "&Grava"d:
    // true when the dialog closed.
    bool DigitaCriterio(Produto& f, vcl::TSpeedButton* botao, const char* quantidade, const char* lote = nullptr,
                  const std::function<void(DialogoCriterio&)>& antes = nullptr) {
        // The button click is just one way to open the dialog. The double click test passes its
        // own opener to DigitaCriterioPor and shares the rest.
        return DigitaCriterioPor([&] { erp.Ui().Click(botao); }, quantidade, lote, antes);
    }
    // The same with the dialog opened by `abre`, as the clerk does.
    bool DigitaCriterioPor(const std::function<void()>& abre, const char* quantidade, const char* lote = nullptr,
                           const std::function<void(DialogoCriterio&)>& antes = nullptr) {
        // Stays false both when the save is refused and when the dialog never opens. That is why
        // the tests that expect false also look for the message of the refusal.
        bool fechou = false;
        erp.Ui().OnModal<DialogoCriterio>("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](DialogoCriterio& c) {
            // antes runs before the lot and the quantity are typed, so a test can inspect the
            // dialog as it first appears and put in dates that the save will then check.
            if (antes) antes(c);
            // A null lote leaves the lot field alone, while a blank one is really typed. The lot
            // test uses " " to reach the check for a missing lot number.
            if (lote) erp.Ui().Type(c.DBNumeroLote, lote);
            erp.Ui().Type(c.DBQuantidade, quantidade);
            erp.Ui().Click(c.B_Grava);
            fechou = !c.Visible();
            // A refused save keeps the dialog open; it is left by B_Sair so that the modal call
            // ends and the item form can go on.
            if (c.Visible()) erp.Ui().Click(c.B_Sair);
        });
        abre();
        return fechou;
    }
    // The next lookup answered with the row whose column `coluna` holds
    // `valor`; its row count kept.
    int linhas = -1;
    // This only prepares the answer, so it comes before the click or key that opens the lookup. A
    // second lookup needs a second call. coluna is the position of the result column that valor is
    // compared with: 0 for the key, 1 where the tests pass a description or a unit code.
    void Escolhe(const rtl::Variant& valor, int coluna = 0) {
        // The captures are copies because the handler runs after Escolhe has returned, when its
        // parameters no longer exist. linhas is a member, reached through this, so the caller can
        // read the count afterwards.
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [=, this](TF_PesquisaGlobal5& p) {
            linhas = p.Query->RecordCount();
            // An empty valor, or one that no row holds, cancels the lookup. linhas is already set
            // by then, so a wrong row count can still be told from a wrong choice.
            if (!valor.IsNullOrEmpty() && p.Query->Locate(p.Query->Fields(coluna).FieldName(), valor))
                erp.Ui().Click(p.B_OK);
            else
                erp.Ui().Click(p.B_Cancela);
        });
    }
};

// ---- shipping criteria ---------------------------------------------------------------------------------------------

TEST_F(ItemCriterios, UnitCriteriaCountTheCompositionAndAChangedCriterionOnlyOnce) {
    // 10 units of a product made of 2: up to 20 may be loaded under criteria
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE)"
         " VALUES (1, 1, 2, 2)");
    // The limit is the item's 10 units times the 2 of the composition row, 20. The steps bring the
    // sum to 10, then 16, then 18 by a change, and finally try 21.
    NoItem([&](Produto& f) {
        EXPECT_TRUE(f.TabSheet2->TabVisible());
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        EXPECT_TRUE(DigitaCriterio(f, f.B_Adiciona, "10"));
        EXPECT_FALSE(f.RBDataProducao->Enabled());  // the kind is fixed by the first criterion
        EXPECT_TRUE(f.RBDataProducao->Checked());
        // With a date kind column 0 is shown and column 2 hidden. The lot test below expects the
        // reverse.
        EXPECT_TRUE(f.DBGrid1->Columns[0]->Visible);
        EXPECT_FALSE(f.DBGrid1->Columns[2]->Visible);
        EXPECT_TRUE(DigitaCriterio(f, f.B_Adiciona, "6"));
        // 6 becomes 8 beside the 10: 18, not 24
        ASSERT_TRUE(f.Q_CriterioExpedicao->Locate("QUANTIDADE", 6));
        // B_Altera works on the current record of the query, so the row of 6 is located first. The
        // row's old quantity has to leave the sum before the new one is added: 16 - 6 + 8 = 18.
        // Counting both would give 24 and refuse a valid change.
        EXPECT_TRUE(DigitaCriterio(f, f.B_Altera, "8"));
        erp.Ui().ClearLog();
        // 18 already stand, so 3 more make 21 against the 20 allowed. Both numbers appear in the
        // message, which pins the sum as well as the refusal.
        EXPECT_FALSE(DigitaCriterio(f, f.B_Adiciona, "3"));
        EXPECT_TRUE(erp.Ui().Shown("Quantidade do critério(21) deve ser menor ou igual a quantidade do Pedido(20)!!"
                                   "\r\rObs: Aqui é considerado a quantidade da composição do produto."));
        EXPECT_EQ(f.criterio, 1);
    });
    // 10 + 8. The refused 3 left no row behind.
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
                     18);
    // MIN and MAX of CRITERIO are both P, so the two rows are of the same kind. COUNT(NUMERO_LOTE)
    // skips nulls, and its 0 shows that no lot was stored with a date criterion.
    EXPECT_EQ(Scalar("SELECT MIN(CRITERIO) || MAX(CRITERIO) || MIN(USUARIO_CRIACAO) || COUNT(NUMERO_LOTE)"
                     "  FROM KORVA_VEN.CRITERIO_EXPEDICAO").AsString(),
              "PPKORVA0");
    // No date was typed in this test, so this is the start date the dialog itself puts in a new
    // criterion. Valor yields the date as a number, which EncodeDate matches.
    EXPECT_DOUBLE_EQ(Valor("SELECT MIN(DATA_INICIAL) FROM KORVA_VEN.CRITERIO_EXPEDICAO"),
                     rtl::EncodeDate(2026, 3, 2));
}

TEST_F(ItemCriterios, LotAndDateCriteriaAskForWhatTheyNeed) {
    // Three stages on one item: a lot criterion, its removal, then expiry date criteria. The
    // removal has to come between them because the radio buttons are locked while a criterion
    // exists.
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        // a lot: neither date box checked
        erp.Ui().Act([&] {
            f.RBDataProducao->SetChecked(false);
            f.RbDataValidade->SetChecked(false);
        });
        erp.Ui().ClearLog();
        // The blank lot counts as missing. The quantity of 4 is valid, so only the lot can be the
        // cause of the refusal.
        EXPECT_FALSE(DigitaCriterio(f, f.B_Adiciona, "4", " "));
        EXPECT_TRUE(erp.Ui().Shown("Número do Lote dev ser Preenchido."));
        EXPECT_TRUE(DigitaCriterio(f, f.B_Adiciona, "4", "L-7"));
        EXPECT_FALSE(f.RBDataProducao->Enabled());
        EXPECT_FALSE(f.RBDataProducao->Checked() || f.RbDataValidade->Checked());
        EXPECT_FALSE(f.DBGrid1->Columns[0]->Visible);
        EXPECT_TRUE(f.DBGrid1->Columns[2]->Visible);
        // The expected text reads as the kind L, the lot L-7 and a dash for the null start date. A
        // lot criterion therefore stores no date, although a new date criterion would start with
        // today's.
        EXPECT_EQ(Scalar("SELECT CRITERIO || NUMERO_LOTE || NVL(TO_CHAR(DATA_INICIAL), '-')"
                         "  FROM KORVA_VEN.CRITERIO_EXPEDICAO").AsString(),
                  "LL-7-");
        // deleting the only criterion frees the kind again
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        // The answer to the question is prepared above, since the question appears during this
        // click.
        erp.Ui().Click(f.B_Exclui);
        EXPECT_TRUE(f.RBDataProducao->Enabled());
        erp.Ui().Act([&] { f.RbDataValidade->SetChecked(true); });
        const struct {
            const char* inicial;
            const char* final_;
            const char* mensagem;
        } casos[] = {{"", "05/03/2026", "Data Inicial Deve Ser Preenchida."},
                     {"02/03/2026", "", "Data Final Deve Ser Preenchida."},
                     {"06/03/2026", "05/03/2026", "Data Inicial Deve Ser Menor Que a Data Final"}};
        // Each case breaks one rule: no start, no end, or a start one day after the end. The page
        // and the kind stay as they are, because a refused criterion does not count as the first
        // one and leaves the choice open.
        for (const auto& c : casos) {
            erp.Ui().ClearLog();
            // The dates go in through antes, so they are in place before the quantity is typed and
            // the save runs its checks.
            EXPECT_FALSE(DigitaCriterio(f, f.B_Adiciona, "2", nullptr, [&](DialogoCriterio& d) {
                EXPECT_TRUE(d.pnlData->Visible());
                EXPECT_EQ(d.ActiveControl(), d.DBDataInicial);      // where a new one is typed first
                EXPECT_EQ(d.DBDataInicial->Text(), "02/03/2026");  // today, for a new one
                // A date to be left empty is cleared in the dataset rather than skipped. A new
                // criterion starts with today as its start date, and skipping the field would
                // leave that value there and miss the check.
                for (auto [edit, texto] : {std::pair{d.DBDataInicial, c.inicial}, std::pair{d.DBDataFinal, c.final_}}) {
                    if (*texto)
                        erp.Ui().Type(edit, texto);
                    else
                        erp.Ui().Act([&] { d.MainTable->FieldByName(edit->DataField()).Clear(); });
                }
            })) << c.mensagem;
            EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.mensagem;
        }
        // No dates are typed here, and the dialog's own starting values pass. So each refusal
        // above came from the date that the case had put in or taken out.
        EXPECT_TRUE(DigitaCriterio(f, f.B_Adiciona, "2"));
    });
    // V is the kind chosen with RbDataValidade and the dash stands for a null lot. A single row
    // comes back, the lot criterion having been deleted and the three refused ones never stored.
    EXPECT_EQ(Scalar("SELECT CRITERIO || NVL(NUMERO_LOTE, '-') FROM KORVA_VEN.CRITERIO_EXPEDICAO").AsString(), "V-");
}

TEST_F(ItemCriterios, EnterReadsTheCriteriaRowByRowAndNeverStopsOnARadioGroup) {
    // Each row's quantity equals its id, 1 or 2, so reading QUANTIDADE later tells which record
    // the grid stands on, even though that column is hidden.
    for (int id : {1, 2})
        Exec("INSERT INTO KORVA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE,"
             " CRITERIO, DATA_INICIAL, DATA_FINAL) VALUES (" + std::to_string(id) + ", 10, " + std::to_string(id) +
             ", 'P', TO_DATE('01/03/2026','DD/MM/YYYY'), TO_DATE('05/03/2026','DD/MM/YYYY'))");
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        ASSERT_TRUE(erp.Ui().Focus(f.DBGrid1));
        db::TDataSet* criterios = f.Q_CriterioExpedicao;
        // The walk must start on the first record, or the sequence of rows below would be shifted.
        criterios->First();
        // dates only: the quantity column is hidden
        const struct {
            int coluna;
            double quantidade;
        } passos[] = {{1, 1}, {0, 2}, {1, 2}};
        // Enter goes right first and then down: column 1 of row 1, column 0 of row 2, column 1 of
        // row 2. Focus has to stay in the grid for all three presses.
        for (const auto& p : passos) {
            erp.Ui().Press("Enter");
            EXPECT_EQ(f.ActiveControl(), f.DBGrid1);
            EXPECT_EQ(f.DBGrid1->SelectedIndex(), p.coluna);
            EXPECT_DOUBLE_EQ(criterios->FieldByName("QUANTIDADE").AsFloat(), p.quantidade);
        }
        // past the last record Enter goes on to the next control
        erp.Ui().Press("Enter");
        // The grid stood on the last visible column of the last record, so this fourth Enter has
        // nowhere left to go inside it.
        EXPECT_NE(f.ActiveControl(), f.DBGrid1);
        // other keys leave a radio group where it is; Enter passes it by
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet1);
        // The typed letter serves as the key that must not move the focus; it also puts the focus
        // on the radio group from which Enter then starts.
        ASSERT_TRUE(erp.Ui().Type(f.DedureDBRadioGroup2, "x"));
        EXPECT_EQ(f.ActiveControl(), f.DedureDBRadioGroup2);
        erp.Ui().Press("Enter");
        // The cast to the common base class catches a stop on any radio group. Checking only that
        // the focus had left DedureDBRadioGroup2 would miss a stop on the next one.
        EXPECT_EQ(dynamic_cast<vcl::TCustomRadioGroup*>(f.ActiveControl()), nullptr);
    });
}

// A double click on a criterion changes it as "&Altera" does, and only while
// "&Altera" may: a shipped item re-billed from its occurrence report, or any
// item of a closed order, keeps its criteria, the button greyed.
TEST_F(ItemCriterios, ADoubleClickChangesACriterionOnlyWhileAlteraIsEnabled) {
    // The first visit shows the double click working: a criterion of 6 is changed to 8 with the
    // dialog opened from the grid. That 8 is then the value which both cases below must leave
    // untouched.
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        ASSERT_TRUE(DigitaCriterio(f, f.B_Adiciona, "6"));
        // The ASSERT sits in the opener's own lambda and returns from that alone. If the double
        // click fails the dialog does not open and DigitaCriterioPor yields false, so the outer
        // check fails too.
        EXPECT_TRUE(DigitaCriterioPor([&] { ASSERT_TRUE(erp.Ui().DblClickGridCell(f.DBGrid1, 0)); }, "8"));
    });
    const char* quantidade = "SELECT QUANTIDADE FROM KORVA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 10";
    EXPECT_DOUBLE_EQ(Valor(quantidade), 8);
    // Each case locks the criteria for a different reason. The first needs both a loaded lot row
    // and the screen of origin BO; the second needs just the closed order.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* origem;  // the screen the order list was opened from
    } casos[] = {
        // the label reader loads a box of the item
        {"expedido", "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10)",
         "BO"},
        {"fechado", "UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list of the former round is freed and its pointer cleared, so that the next visit
        // opens one with its own origem and does not go through a form that no longer exists.
        lista->Free();
        lista = nullptr;
        // Takes away the loaded lot of the first case, so that in the second the closed order
        // alone accounts for the greyed button.
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
        Exec(c.sql);
        NoItem(
            [&](Produto& f) {
                erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
                EXPECT_FALSE(f.B_Altera->Enabled());
                // Without a row in the grid a double click could do nothing anyway, and abriu
                // would stay false for the wrong reason.
                ASSERT_EQ(f.Q_CriterioExpedicao->RecordCount(), 1);
                bool abriu = false;
                // The dialog is not expected, yet a handler stands ready. Were it to open, abriu
                // would turn true and the 9 would be saved, so both the flag and the stored
                // quantity would give it away.
                erp.Ui().OnModal<DialogoCriterio>("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao",
                                                  [&](DialogoCriterio& d) {
                                                      abriu = true;
                                                      erp.Ui().Type(d.DBQuantidade, "9");
                                                      erp.Ui().Click(d.B_Grava);
                                                      if (d.Visible()) erp.Ui().Click(d.B_Sair);
                                                  });
                ASSERT_TRUE(erp.Ui().DblClickGridCell(f.DBGrid1, 0));
                EXPECT_FALSE(abriu);
            },
            nullptr, c.origem);
        // Still the 8 from before the loop; a dialog that slipped through would have written 9.
        EXPECT_DOUBLE_EQ(Valor(quantidade), 8);
    }
}

TEST_F(ItemCriterios, TheSystemsCriteriaAreNeitherTypedNorChanged) {
    // AUTOMATICO = 1 marks the row as the system's own. Its kind V is also what makes the form
    // open with RbDataValidade checked.
    Exec("INSERT INTO KORVA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE,"
         " AUTOMATICO, CRITERIO) VALUES (90, 10, 5, 1, 'V')");
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        EXPECT_TRUE(f.RbDataValidade->Checked());
        // No handler is registered for the criterion dialog in this test: the two changes and the
        // addition must be stopped by a message before it opens.
        erp.Ui().Click(f.B_Altera);
        EXPECT_TRUE(erp.Ui().Shown("Critério de Expedição incluido automaticamente, não será possível Alterar !"));
        erp.Ui().Click(f.B_Exclui);
        EXPECT_TRUE(erp.Ui().Shown("Critério de Expedição incluido automaticamente, não será possível Excluir !"));
        // The campaign is set only in the row being edited and is not saved. B_Adiciona must
        // therefore look at the current row of the form, not at the stored item.
        erp.Ui().Act([&] { f.MainTable->FieldByName("ID_CAMPANHA_FIFO").SetAsFloat(3); });
        erp.Ui().Click(f.B_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"));
    });
    // Nothing was deleted and nothing added: the one row is the system's.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.CRITERIO_EXPEDICAO"), 1);
    EXPECT_TRUE(erp.Ui().Unused().empty());
}

TEST_F(ItemCriterios, SaleOrderOfTheProductAndAnActiveDestinationMarket) {
    // Sale order 1 belongs to product 1, the item's, and order 2 to another product, so a lookup
    // without the product filter would list two rows. Of the markets, the one with a null ATIVO
    // counts as active and the one with 0 does not.
    erp.Script(R"(
        INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (1, 'OV ALEMANHA');
        INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (2, 'OV CHINA');
        INSERT INTO KORVA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1);
        INSERT INTO KORVA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (2, 2, 2);
        INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (1, 'MERCADO INTERNO', 'MI', NULL);
        INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (2, 'UNIAO EUROPEIA', 'UE', 0);
        UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 1;
    )");
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        EXPECT_TRUE(f.dbedtDestinoAbate->Visible());
        EXPECT_TRUE(f.pnlDesativarValidacaoOrdemVenda->Visible());
        Escolhe(1);
        erp.Ui().Click(f.b_OrdemVenda);
        EXPECT_EQ(linhas, 1);  // only the sale orders of the item's product
        EXPECT_EQ(Texto(f.MainTable, "DESC_ORDEM_VENDA"), "OV ALEMANHA");
        // The click turns the check off, which must empty both the key and the description and
        // close DBEdit9. A description left behind would show an order the item no longer has.
        erp.Ui().Click(f.DBCheckBox2);  // the sale order is no longer checked: it goes
        EXPECT_TRUE(f.MainTable->FieldByName("ID_ORDEM_VENDA").IsNull());
        EXPECT_TRUE(f.MainTable->FieldByName("DESC_ORDEM_VENDA").IsNull());
        EXPECT_FALSE(f.DBEdit9->Enabled());
        // A second click turns the check on again. The sale order does not come back by itself, so
        // it is chosen once more for the save at the end.
        erp.Ui().Click(f.DBCheckBox2);
        Escolhe(1);
        erp.Ui().Click(f.b_OrdemVenda);

        erp.Ui().ClearLog();
        erp.Ui().Type(f.dbedtDestinoAbate, "2");
        // The market is checked when its field is left, so moving the focus is what brings up the
        // message. DBEdit9 serves merely as somewhere else to go.
        erp.Ui().Focus(f.DBEdit9);
        EXPECT_TRUE(erp.Ui().Shown("Destino Abate não cadastrado ou inativo!"));
        EXPECT_TRUE(f.MainTable->FieldByName("ID_DESTINO_ABATE").IsNull());
        erp.Ui().Type(f.dbedtDestinoAbate, "1");
        erp.Ui().Focus(f.DBEdit9);
        EXPECT_EQ(Texto(f.MainTable, "DESCRICAO_DESTINO_ABATE"), "MERCADO INTERNO");
        // Market 1 has replaced the refused 2, so this save has nothing to object to and the form
        // closes.
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Visible());
    }, [&](Detalhe& d) {
        // the detail's items, read again, carry both descriptions
        EXPECT_EQ(Texto(d.Q_Item_Pedido, "DESC_ORDEM_VENDA"), "OV ALEMANHA");
        EXPECT_EQ(Texto(d.Q_Item_Pedido, "DESCRICAO_DESTINO_ABATE"), "MERCADO INTERNO");
    });
    // The keys are stored, not just the descriptions that the detail shows: order 1 and market 1.
    EXPECT_EQ(Scalar("SELECT ID_ORDEM_VENDA || '/' || ID_DESTINO_ABATE FROM KORVA_VEN.ITEM_PEDIDO").AsString(), "1/1");
}

// A new item not yet saved has no product key in its row: F3 on the sale
// order lists the orders of the product typed on the screen, and of the
// next one when the product is typed again.
TEST_F(ItemCriterios, SaleOrderLookupOfANewItemListsTheTypedProductsOrders) {
    erp.Script(R"(
        INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (1, 'OV ALEMANHA');
        INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (2, 'OV CHINA');
        INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (3, 'OV JAPAO');
        INSERT INTO KORVA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1);
        INSERT INTO KORVA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (2, 2, 2);
        INSERT INTO KORVA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (3, 3, 2);
    )");
    // NoItem opens an existing item through B_Altera. A new one comes from B_Adiciona, so this
    // test registers the form itself and keeps its own flag for having seen it.
    bool mostrado = false;
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            mostrado = true;
            // Code 200 is product 2, with sale orders 2 and 3, and code 100 is product 1, with
            // order 1 alone. The counts 2 and then 1 show that the second lookup follows the
            // retyped code and does not reuse the first product.
            for (auto [codigo, ordens, escolhida] : {std::tuple{"200", 2, "OV CHINA"}, {"100", 1, "OV ALEMANHA"}}) {
                SCOPED_TRACE(codigo);
                erp.Ui().Type(f.Codigo_Produto, codigo);
                erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
                // The key is still null after the code was typed, so a lookup that filtered by
                // this field would have no product to go by.
                EXPECT_TRUE(f.MainTable->FieldByName("SEQUENCIAL_PRODUTO").IsNull());
                erp.Ui().Focus(f.DBEdit9);
                // The order is picked by its description in column 1. F3 opens the lookup, so the
                // answer must be ready before the key is pressed.
                Escolhe(escolhida, 1);
                erp.Ui().Press("F3");
                EXPECT_EQ(linhas, ordens);
                EXPECT_EQ(Texto(f.MainTable, "DESC_ORDEM_VENDA"), escolhida);
                erp.Ui().SelectPage(f.PageControl1, f.TabSheet1);
            }
            // The new item is left without being saved; the test is about the lookup alone.
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Adiciona);
    });
    EXPECT_TRUE(mostrado);
}

// ---- reservations --------------------------------------------------------------------------------------------------

class Reservas : public ItemCriterios {
protected:
    void SetUp() override {
        // The base set-up comes first: the stock below is for product 1, which the item made there
        // sells. Addresses 1 and 2 lie in chamber 1, address 9 in chamber 9, which the parameters
        // name as the picking chamber.
        ItemCriterios::SetUp();
        // Pallets 112 and 200 of six boxes in chamber 1, 300 in the picking
        // chamber, 400 with an open occurrence, 500 of two boxes.
        erp.Script(R"(
            UPDATE KORVA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 9;
            UPDATE KORVA_VEN.PRODUTO SET PRINCIPAL = 1, TEMPO_INCUBACAO = 12 WHERE SEQUENCIAL_PRODUTO = 1;
            INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'CAMARAS', 1);
            INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA) VALUES (1, 'CAMARA 1', 0);
            INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA) VALUES (9, 'SEPARACAO', 0);
            INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, ID_ALMOXARIFADO, ID_CAMARA)
                VALUES (1, 'A-01', 1, 1);
            INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, ID_ALMOXARIFADO, ID_CAMARA)
                VALUES (2, 'A-02', 1, 1);
            INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, ID_ALMOXARIFADO, ID_CAMARA)
                VALUES (9, 'S-01', 1, 9);
            INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (112, 'C', 1);
            INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (200, 'I', 2);
            INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (300, 'C', 9);
            INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (400, 'C', 1);
            INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (500, 'C', NULL);
            INSERT INTO KORVA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET) VALUES (1, 400);
        )");
        // Runs on across the calls, which gives each box its own key: 1000 to 1005 on pallet 112,
        // 1006 to 1011 on 200, 1012 and 1013 on 300, 1014 and 1015 on 400, 1016 and 1017 on 500. A
        // new call placed earlier would shift the keys that tests use, such as 1001.
        int caixa = 0;
        // endereco goes into the SQL without quotes, so that the text NULL becomes a null and "2"
        // a key. Box numbers join the pallet and a count from 0, which makes CX5000 the first box
        // of pallet 500.
        auto caixas = [&](int pallet, int n, const char* producao, const char* endereco) {
            for (int i = 0; i < n; ++i, ++caixa)
                Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET,"
                     " ID_ENDERECO_ALMOXARIFADO, DATA_PRODUCAO, EXPEDIDO, CANCELADO, QUANTIDADE) VALUES (" +
                     std::to_string(1000 + caixa) + ", 'CX" + std::to_string(pallet) + std::to_string(i) + "', 1, " +
                     std::to_string(pallet) + ", " + endereco + ", TO_DATE('" + producao +
                     "', 'DD/MM/YYYY HH24:MI'), 0, 0, 1)");
        };
        caixas(112, 6, "27/02/2026 08:00", "NULL");
        caixas(200, 6, "26/02/2026 08:00", "NULL");
        caixas(300, 2, "20/02/2026 08:00", "NULL");
        caixas(400, 2, "20/02/2026 08:00", "NULL");
        caixas(500, 2, "01/03/2026 08:00", "2");  // the pallet has no address: the box's counts
        // still resting: produced 4 hours ago, 12 hours to go
        Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET,"
             " DATA_PRODUCAO, EXPEDIDO, CANCELADO) VALUES (2000, 'CX5009', 1, 500,"
             " TO_DATE('02/03/2026 06:00', 'DD/MM/YYYY HH24:MI'), 0, 0)");
    }
    template <class Dialogo>
    void Reserva(vcl::TSpeedButton* botao, const char* nome, const std::function<void(Dialogo&)>& acao) {
        // Shows that the dialog really opened under the given name; otherwise the expectations
        // inside acao would be passed over in silence.
        bool mostrado = false;
        erp.Ui().OnModal<Dialogo>(nome, [&](Dialogo& d) {
            mostrado = true;
            acao(d);
            // A granted save has closed the dialog already. After a mere look at the list, or a
            // refused save, it is left here.
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(botao);
        EXPECT_TRUE(mostrado) << nome;
    }
    // Joins one field of all rows in the order of the dataset, so a single comparison checks the
    // rows, their number and their order. A null last value shows as a trailing comma, as in
    // "A-02,A-01,". The cursor ends past the last row, so a caller that needs a current record
    // must move to it again.
    static std::string Coluna(db::TDataSet* ds, const char* campo) {
        std::string s;
        for (ds->First(); !ds->Eof(); ds->Next()) s += (s.empty() ? "" : ",") + ds->FieldByName(campo).AsString();
        return s;
    }
    // "Selecionar Todos" while the pallet grid lists only the rows whose
    // pallet passes `op` against `pallet`.
    void SelecionaFiltrados(TF_DigitacaoPedidoDetalheReservaPallet& d, vcl::TcxFilterOperatorKind op, int pallet) {
        // The filter belongs to the grid view, not to the query, which is why the callers can
        // still read all rows afterwards. Switching it off leaves the condition in Root; both
        // callers use this once per dialog, so conditions do not pile up.
        vcl::TcxGridDBTableView* v = d.cxGridSelecaoDBTV;
        v->DataController.Filter.Root.AddItem(v->GetColumnByFieldName("ID_PALLET"), op, pallet);
        v->DataController.Filter.SetActive(true);
        erp.Ui().Click(d.b_SelecionarTodos);
        v->DataController.Filter.SetActive(false);
    }
    // Marks one row the way a tick in the grid would, by editing and posting it. campo names the
    // field that chave is looked up in. If the row is missing the ASSERT leaves only this
    // function, with the test failed and nothing marked.
    static void Marca(db::TDataSet* ds, const rtl::Variant& chave, const char* campo) {
        ASSERT_TRUE(ds->Locate(campo, chave));
        ds->Edit();
        ds->FieldByName("SELECIONADO").SetAsString("1");
        ds->Post();
    }
};

TEST_F(Reservas, PalletsCoverWhatTheItemMissesAndFilteredMarksStayFiltered) {
    using Pallet = TF_DigitacaoPedidoDetalheReservaPallet;
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        EXPECT_EQ(f.lblTotalDoITemValor->Caption(), "10");
        EXPECT_EQ(f.lblFaltamValor->Caption(), "10");
        // The production dates give the order: pallet 200 on 26/02, 112 on 27/02, 500 on 01/03.
        // Pallets 300 and 400 date from 20/02 and would head the list if they were not excluded.
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            // oldest production first; the picking chamber, the open
            // occurrence and the resting box are left out
            EXPECT_EQ(Coluna(d.Q_Selecao, "ID_PALLET"), "200,112,500");
            // Quantities are summed per pallet: six boxes of 1 each for 200 and 112, two for 500.
            EXPECT_EQ(Coluna(d.Q_Selecao, "QUANTIDADE"), "6,6,2");
            // The trailing carriage return is the Enter that starts the search. The text may stand
            // anywhere in the number, so 12 finds 112.
            erp.Ui().Type(d.Word_Search, "12\r");
            EXPECT_EQ(Coluna(d.Q_Selecao, "ID_PALLET"), "112");
            // The search box is emptied in effect by a blank and the search run again. Without
            // this the marking below would see pallet 112 alone.
            erp.Ui().Act([&] { d.Word_Search->SetText(" "); });
            erp.Ui().Click(d.B_Pesquisa);
            // "Selecionar Todos" marks what the grid still lists
            SelecionaFiltrados(d, vcl::foNotEqual, 500);
            // Pallet 500 was hidden by the filter and keeps its 0, although its row is still in
            // the query.
            EXPECT_EQ(Coluna(d.Q_Selecao, "SELECIONADO"), "1,1,0");
            erp.Ui().AnswerTo("Deseja incluir os Pallet's selecionados na reserva?", vcl::mrYes);
            erp.Ui().Click(d.B_Grava);
            EXPECT_FALSE(d.Visible());
        });
        // The item lacks 10. Pallet 200 comes first and gives all of its 6, leaving 4, so 112 is
        // reserved for 4 of its 6.
        EXPECT_EQ(Coluna(f.Q_ReservaPallet, "QUANTIDADE_RESERVADA"), "6,4");
        EXPECT_EQ(Coluna(f.Q_ReservaPallet, "ENDERECO_DESCRICAO"), "A-02,A-01");
        EXPECT_EQ(f.lblFaltamValor->Caption(), "0");
        // an item already covered takes no further pallet
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            // Pallet 112 is gone from the list although only 4 of its 6 units are reserved: one
            // reservation takes the whole pallet off offer.
            EXPECT_EQ(Coluna(d.Q_Selecao, "ID_PALLET"), "500");
            Marca(d.Q_Selecao, 500, "ID_PALLET");
            erp.Ui().AnswerTo("Deseja incluir os Pallet's selecionados na reserva?", vcl::mrYes);
            // The question is answered with yes, yet nothing is added because nothing is missing.
            // The reservation list checked next stays as it was.
            erp.Ui().Click(d.B_Grava);
        });
        EXPECT_EQ(Coluna(f.Q_ReservaPallet, "ID_PALLET"), "200,112");
        // removing the first gives its six units back
        f.Q_ReservaPallet->First();
        // The button removes the current record. Coluna left the cursor at the end of the list,
        // hence the move back to the first row, pallet 200, just above.
        erp.Ui().AnswerTo("Deseja excluir o Pallet da reserva?", vcl::mrYes);
        erp.Ui().Click(f.btnExcluiReservaPallet);
        // Pallet 200 returned its 6 and the 4 of pallet 112 still count. The caption is compared
        // as text: a missing 6 is written "06", while none is written "0".
        EXPECT_EQ(f.lblFaltamValor->Caption(), "06");
    });
    // written at once: leaving the item with "&Sair" keeps them
    EXPECT_EQ(Scalar("SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA || ':' || USUARIO_RESERVA"
                     "  FROM KORVA_VEN.ITEM_RESERVA_PALLET").AsString(),
              "112:4:KORVA");
}

// A pallet without an address whose boxes lie at two addresses is one row
// of the pallet dialog, with all its boxes, and is reserved once.
TEST_F(Reservas, PalletWithBoxesAtTwoAddressesIsOneRowReservedOnce) {
    using Pallet = TF_DigitacaoPedidoDetalheReservaPallet;
    // The new box was produced on 28/02, earlier than the other two of pallet 500 but later than
    // pallet 112, so the pallet keeps its third place. It lies at address 1 and the others at
    // address 2.
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET,"
         " ID_ENDERECO_ALMOXARIFADO, DATA_PRODUCAO, EXPEDIDO, CANCELADO, QUANTIDADE) VALUES (3000, 'CX5003', 1, 500,"
         " 1, TO_DATE('28/02/2026 08:00', 'DD/MM/YYYY HH24:MI'), 0, 0, 1)");
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            EXPECT_EQ(Coluna(d.Q_Selecao, "ID_PALLET"), "200,112,500");
            // 500 now has 3: two boxes from the set-up and this one. Grouping by address would
            // show it as two rows, of 2 and 1.
            EXPECT_EQ(Coluna(d.Q_Selecao, "QUANTIDADE"), "6,6,3");
            // one chamber for all boxes; no single address for pallet 500
            EXPECT_EQ(Coluna(d.Q_Selecao, "CAMARA_DESCRICAO"), "CAMARA 1,CAMARA 1,CAMARA 1");
            EXPECT_EQ(Coluna(d.Q_Selecao, "ENDERECO_DESCRICAO"), "A-02,A-01,");
            // The filter leaves pallet 500 as the single row that can be marked, the opposite use
            // of the one in the test above.
            SelecionaFiltrados(d, vcl::foEqual, 500);
            EXPECT_EQ(Coluna(d.Q_Selecao, "SELECIONADO"), "0,0,1");
            erp.Ui().AnswerTo("Deseja incluir os Pallet's selecionados na reserva?", vcl::mrYes);
            erp.Ui().Click(d.B_Grava);
        });
        // 10 less the 3 boxes of the pallet. Had it been reserved once for each address, the
        // remainder or the single stored row below would differ.
        EXPECT_EQ(f.lblFaltamValor->Caption(), "07");
    });
    EXPECT_EQ(Scalar("SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA FROM KORVA_VEN.ITEM_RESERVA_PALLET").AsString(),
              "500:3");
}

TEST_F(Reservas, AReservedBoxIsNoLongerOfferedByEitherDialog) {
    using Caixa = TF_DigitacaoPedidoDetalheReservaCaixa;
    using Pallet = TF_DigitacaoPedidoDetalheReservaPallet;
    // a reservation row of another item holds its box even with a cancellation
    // date: the reservation lists and the total still count such a row
    Exec("INSERT INTO KORVA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_CANCELAMENTO)"
         " VALUES (99, 1001, SYSDATE)");
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        Reserva<Caixa>(f.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](Caixa& d) {
            EXPECT_EQ(d.Caption(), "Detalhe - Seleção de Caixas");
            // Boxes on offer are 6 + 6 + 2 = 14 on pallets 112, 200 and 500. One less is box 1001,
            // the second of pallet 112, held by item 99.
            EXPECT_EQ(d.Q_Selecao->RecordCount(), 13);
            EXPECT_FALSE(d.Q_Selecao->Locate("ID_LOTE_ENTRADA", 1001));
            erp.Ui().Type(d.Word_Search, "CX5000\r");
            EXPECT_EQ(Coluna(d.Q_Selecao, "NUMERO_CAIXA"), "CX5000");
            Marca(d.Q_Selecao, "CX5000", "NUMERO_CAIXA");
            // The same question is answered twice, first no and then yes. The dialog and the mark
            // must survive the no, since CX5000 is not marked again before the second click.
            erp.Ui().AnswerTo("Deseja incluir as Caixas selecionados na reserva?", vcl::mrNo);
            erp.Ui().Click(d.B_Grava);  // No: nothing happens
            EXPECT_TRUE(d.Visible());
            erp.Ui().AnswerTo("Deseja incluir as Caixas selecionados na reserva?", vcl::mrYes);
            erp.Ui().Click(d.B_Grava);
            EXPECT_FALSE(d.Visible());
        });
        // The three columns are joined into one text to check the single row at once. The pallet
        // has no address of its own, so A-02 has to come from the box.
        EXPECT_EQ(Coluna(f.Q_ReservaCaixa, "ID_PALLET") + " " + Coluna(f.Q_ReservaCaixa, "CAMARA_DESCRICAO") + " " +
                      Coluna(f.Q_ReservaCaixa, "ENDERECO_DESCRICAO"),
                  "500 CAMARA 1 A-02");
        EXPECT_EQ(f.lblFaltamValor->Caption(), "09");
        Reserva<Caixa>(f.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](Caixa& d) {
            // 13 less the box just reserved by this very item, so its own reservations are left
            // out of the offer as well.
            EXPECT_EQ(d.Q_Selecao->RecordCount(), 12);
            EXPECT_FALSE(d.Q_Selecao->Locate("NUMERO_CAIXA", "CX5000"));
        });
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            ASSERT_TRUE(d.Q_Selecao->Locate("ID_PALLET", 500));
            // Pallet 500 stays on offer with what is left of it: two boxes less CX5000.
            EXPECT_DOUBLE_EQ(d.Q_Selecao->FieldByName("QUANTIDADE").AsFloat(), 1);
        });
        erp.Ui().AnswerTo("Deseja excluir a Caixa da reserva?", vcl::mrYes);
        erp.Ui().Click(f.btnExcluiReservaCaixa);
        EXPECT_EQ(f.lblFaltamValor->Caption(), "10");
    });
    // Only this item's rows are counted; the row of item 99 is still in the table.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), 0);
}

// A cancelled order lets go of its items' boxes and pallets: another order's
// item of the same product is offered them again.
TEST_F(Reservas, ACancelledOrdersBoxesAndPalletsAreOfferedAgain) {
    using Caixa = TF_DigitacaoPedidoDetalheReservaCaixa;
    using Pallet = TF_DigitacaoPedidoDetalheReservaPallet;
    // One box of pallet 500 and the whole of pallet 200 are reserved, so the two reservations do
    // not overlap and each kind can be checked by itself afterwards.
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        Reserva<Caixa>(f.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](Caixa& d) {
            Marca(d.Q_Selecao, "CX5000", "NUMERO_CAIXA");
            erp.Ui().AnswerTo("Deseja incluir as Caixas selecionados na reserva?", vcl::mrYes);
            erp.Ui().Click(d.B_Grava);
        });
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            Marca(d.Q_Selecao, 200, "ID_PALLET");
            erp.Ui().AnswerTo("Deseja incluir os Pallet's selecionados na reserva?", vcl::mrYes);
            erp.Ui().Click(d.B_Grava);
        });
    });
    const char* reservas =
        "SELECT (SELECT COUNT(*) FROM KORVA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 10)"
        "     + (SELECT COUNT(*) FROM KORVA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = 10) FROM DUAL";
    // One box row and one pallet row. This is asserted because the zero expected after the
    // cancellation would mean nothing if there had been no reservations to begin with.
    ASSERT_EQ(Valor(reservas), 2);
    // "&Cancela" on the order list, with a reason
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1");
    Exec("INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'DESISTENCIA DO CLIENTE')");
    // The list is read again so that it has order 1 to cancel; the order was changed through other
    // forms since it was opened.
    erp.Ui().Click(lista->B_Localiza);
    sales_test::CancelaNaLista(erp.Ui(), *lista, 1, "DESISTENCIA DO CLIENTE");
    // The cancellation must have gone through before its effect on the reservations is judged.
    ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "C");
    EXPECT_EQ(Valor(reservas), 0);
    lista->Free();
    // order 2, of the same customer, with an item of the same product
    PedidoEmDigitacao(2, 20);
    // Altera opens the order named by this member, so from here on NoItem works on order 2 and its
    // item.
    pedidoAberto = 2;
    NoItem([&](Produto& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
        // The look from the second order is the real check: rows gone from the tables would not
        // help if the dialogs still held the boxes back.
        Reserva<Caixa>(f.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](Caixa& d) {
            EXPECT_TRUE(d.Q_Selecao->Locate("NUMERO_CAIXA", "CX5000"));
        });
        Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
            EXPECT_TRUE(d.Q_Selecao->Locate("ID_PALLET", 200));
        });
    });
}

// The order's delete of an item that still holds a box or a pallet is
// refused as the plant's keys refuse it: the error form shows the error
// package's text, the item and its reservation stay; once the reservation
// is removed through its own button the item goes.
TEST_F(Reservas, AnItemIsDeletedOnlyWithoutItsReservations) {
    using Caixa = TF_DigitacaoPedidoDetalheReservaCaixa;
    using Pallet = TF_DigitacaoPedidoDetalheReservaPallet;
    testsupport::ErroGlobal erro;
    erro.Instala(erp.Ui());
    // Removes the error form's handling when the test ends in any way, including a return from one
    // of the ASSERTs below.
    rtl::TFinally remove([&] { erro.Remove(); });
    // Each case pairs the making of a reservation with its undoing. The case without one must stay
    // last, because there the delete succeeds and the item is gone for good.
    const struct Caso {
        const char* tabela;  // nullptr: the item without reservations
        std::function<void(Produto&)> reserva, desfaz;
    } casos[] = {
        {"KORVA_VEN.ITEM_RESERVA_CAIXA",
         [&](Produto& f) {
             Reserva<Caixa>(f.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](Caixa& d) {
                 Marca(d.Q_Selecao, "CX5000", "NUMERO_CAIXA");
                 erp.Ui().AnswerTo("Deseja incluir as Caixas selecionados na reserva?", vcl::mrYes);
                 erp.Ui().Click(d.B_Grava);
             });
         },
         [&](Produto& f) {
             erp.Ui().AnswerTo("Deseja excluir a Caixa da reserva?", vcl::mrYes);
             erp.Ui().Click(f.btnExcluiReservaCaixa);
         }},
        {"KORVA_VEN.ITEM_RESERVA_PALLET",
         [&](Produto& f) {
             Reserva<Pallet>(f.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](Pallet& d) {
                 Marca(d.Q_Selecao, 112, "ID_PALLET");
                 erp.Ui().AnswerTo("Deseja incluir os Pallet's selecionados na reserva?", vcl::mrYes);
                 erp.Ui().Click(d.B_Grava);
             });
         },
         [&](Produto& f) {
             erp.Ui().AnswerTo("Deseja excluir o Pallet da reserva?", vcl::mrYes);
             erp.Ui().Click(f.btnExcluiReservaPallet);
         }},
        {nullptr, nullptr, nullptr}};
    // tabela goes straight into the SQL, so this may be called only for the cases that name a
    // table, not for the last one.
    auto reservas = [&](const char* tabela) {
        return Valor(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela ? c.tabela : "sem reserva");
        const bool recusa = c.tabela != nullptr;
        if (recusa) {
            NoItem([&](Produto& f) {
                erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
                c.reserva(f);
            });
            // Makes sure the refusal that follows has a cause: exactly one reservation row stands.
            ASSERT_EQ(reservas(c.tabela), 1);
        }
        // The list gathers errors across rounds. Emptying it lets the comparison below demand one
        // text, or none, for this delete alone.
        erro.exibidos.clear();
        Altera([&](Detalhe& d) {
            erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            erp.Ui().Click(d.B_Exclui);
            // Looks at the detail's list while it is still open. The count in the table follows
            // below, so an item gone from the screen but not from the database would be noticed,
            // and the reverse too.
            EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), recusa ? 1 : 0);
        });
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), recusa ? 1 : 0);
        EXPECT_EQ(erro.exibidos, recusa ? std::vector<std::string>{testsupport::kRegistrosDependentes}
                                        : std::vector<std::string>{});
        if (!recusa) continue;
        EXPECT_EQ(reservas(c.tabela), 1);
        NoItem([&](Produto& f) {
            erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
            // The reservation is taken away by its own button, so the next case is refused for its
            // own table and the last one not at all.
            c.desfaz(f);
        });
        EXPECT_EQ(reservas(c.tabela), 0);
    }
}

// ---- billing criteria ----------------------------------------------------------------------------------------------

TEST_F(ItemCriterios, BillingUnitMustBeAConversionOfTheBilledProduct) {
    // Materials become M100 and M200, built from the product codes. M100 converts to CX only and
    // M200 to PC only, so each unit is right for one product and wrong for the other.
    erp.Script(R"(
        UPDATE KORVA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1;
        UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M' || CODIGO_PRODUTO;
        INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA');
        INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', 'PECA');
        INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) VALUES ('M100', 'CX');
        INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) VALUES ('M200', 'PC');
    )");
    NoItem([&](Produto& f) {
        EXPECT_TRUE(f.TabSheet3->TabVisible());
        EXPECT_EQ(f.vVisualizaCriterioFat, 1);
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet3);
        db::TDataSet* i = f.MainTable;
        // without a billing product the sold product's units are offered
        Escolhe("CX", 1);
        // The billing product is still empty here, so the list comes from the sold product's
        // material M100 and holds the one row CX.
        erp.Ui().Click(f.btnUnidade);
        EXPECT_EQ(linhas, 1);
        EXPECT_EQ(Texto(i, "DESC_UNIDADE_MEDIDA_FAT"), "CAIXA");
        const struct {
            const char* produto;
            const char* digitada;
            const char* gravada;
            const char* descricao;  // nullptr: refused
        } casos[] = {{"", "cx", "CX", "CAIXA"}, {"", "PC", "PC", nullptr}, {"200", "pc", "PC", "PECA"},
                     {"200", "CX", "CX", nullptr}};
        // An empty billing product means the sold product 100: CX is accepted and PC refused. With
        // 200 it is the reverse. The lower case entries show that the unit is stored in capitals.
        for (const auto& c : casos) {
            erp.Ui().Act([&] {
                db::TField& produto = i->FieldByName("CODIGO_PRODUTO_FATURAMENTO");
                if (*c.produto) produto.SetAsString(c.produto);
                else produto.Clear();
                // A value set in the dataset does not make the field lose focus, so its exit
                // handler is called directly to have the form take in the new billing product.
                f.DBEdit4Exit(f.DBEdit4);
            });
            erp.Ui().ClearLog();
            // Clears the unit of the former round, so that what is read later comes from this
            // round's typing.
            erp.Ui().Act([&] { i->FieldByName("UNIDADE_MEDIDA_FATURAMENTO").Clear(); });
            erp.Ui().Type(f.DBEdit6, c.digitada);
            erp.Ui().Focus(f.DBEdit7);
            // A refused unit is not wiped: the text stays in the field for correction while its
            // description is null and the focus goes back to it.
            EXPECT_EQ(Texto(i, "UNIDADE_MEDIDA_FATURAMENTO"), c.gravada) << c.digitada;
            if (c.descricao) {
                EXPECT_EQ(Texto(i, "DESC_UNIDADE_MEDIDA_FAT"), c.descricao) << c.digitada;
            } else {
                EXPECT_TRUE(erp.Ui().Shown("Unidade de Medida não permitida!")) << c.digitada;
                EXPECT_TRUE(i->FieldByName("DESC_UNIDADE_MEDIDA_FAT").IsNull()) << c.digitada;
                EXPECT_EQ(f.ActiveControl(), f.DBEdit6);
            }
        }
        EXPECT_EQ(Texto(i, "NOME_PRODUTO_FATURAMENTO"), "ALCATRA");
        // The last case left the refused CX in the field. A unit that product 200 allows is put in
        // its place before moving through the other fields.
        erp.Ui().Act([&] { i->FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("PC"); });
        erp.Ui().Type(f.DBEdit7, "12");
        erp.Ui().Type(f.DBEdit8, "3,5");
        // Leaving DBEdit8 takes in the price, typed with a decimal comma, and the total is worked
        // out: 12 x 3.5 = 42.
        erp.Ui().Focus(f.DBEdit7);
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_TOTAL_FATURAMENTO").AsFloat(), 42);
    });
}

// ---- export data ---------------------------------------------------------------------------------------------------

TEST_F(ItemCriterios, ExportTabFollowsTheCompanyAndTheCategory) {
    NoItem([&](Produto& f) {
        // The page shows when UTILIZA_EXPORTACAO is 0 and the operation is EXP. The invoice group
        // also needs an indirect export category. Each of the first three cases fails one
        // condition of the page, while the last two differ only in the group.
        const struct {
            int utiliza;
            const char* operacao;
            int indireta;
            bool aba, notas;
        } casos[] = {{1, "EXP", 1, false, false}, {2, "EXP", 0, false, false}, {0, "VEN", 1, false, false},
                     {0, "EXP", 0, true, false},  {0, "EXP", 1, true, true}};
        for (const auto& c : casos) {
            Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EXPORTACAO = " + std::to_string(c.utiliza));
            Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '") + c.operacao +
                 "', VENDA_EXPORTACAO_INDIRETA = " + std::to_string(c.indireta));
            // The settings are changed in the database behind the open form, so the activation is
            // run by hand to have it read them again.
            f.FormActivate(&f);
            EXPECT_EQ(f.TabSheetExport->TabVisible(), c.aba) << c.utiliza << c.operacao << c.indireta;
            EXPECT_EQ(f.GroupBoxExp->Visible(), c.notas) << c.utiliza << c.operacao << c.indireta;
        }
        // drawback only: nothing to add up when the item is saved
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 0");
        f.FormActivate(&f);
        erp.Ui().SelectPage(f.PageControl1, f.TabSheetExport);
        EXPECT_EQ(f.lblpesoexpr->Caption(), "Unidade");
        EXPECT_EQ(f.lblQuantExpt->Caption(), "12");  // 10 units of 1.2 kg
        erp.Ui().Type(f.DBEditDrawnback, "DB-2026");
        // The item has no invoice links, and the save still goes through because the category is
        // not an indirect export.
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_EQ(Scalar("SELECT NUMERO_DRAWNBACK FROM KORVA_VEN.ITEM_PEDIDO").AsString(), "DB-2026");
}

class Exporta : public ItemCriterios {
protected:
    void SetUp() override {
        // The updates without a WHERE come before items 20 and 30 are inserted, so those two keep
        // their own values. Link 901, for 999 kg, belongs to order 3, whose status is C. It must
        // not lower the balance of invoice 1: counting it would leave 101 and not 1100.
        ItemCriterios::SetUp();
        // 1 000 kg of product 100 exported indirectly; invoices 1 and 3 were
        // bought to export, 2 was not; invoice 1 already went partly to an
        // issued invoice and to another order.
        erp.Script(R"(
            UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1;
            UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 1000;
            UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M' || CODIGO_PRODUTO;
            INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (9, 'TRADING SUL');
            INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, DATA_ENTRADA)
                VALUES (1, 501, '1', 9, TO_DATE('10/02/2026', 'DD/MM/YYYY'));
            INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, DATA_ENTRADA)
                VALUES (2, 502, '1', 9, TO_DATE('11/02/2026', 'DD/MM/YYYY'));
            INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, DATA_ENTRADA)
                VALUES (3, 503, '2', 9, TO_DATE('12/02/2026', 'DD/MM/YYYY'));
            INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,
                QUANTIDADE, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1, 'M100', 1500, 1501);
            INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,
                QUANTIDADE, CODIGO_NATUREZA_OPERACAO) VALUES (2, 2, 'M100', 800, 1102);
            INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,
                QUANTIDADE, CODIGO_NATUREZA_OPERACAO) VALUES (3, 3, 'M100', 500, 2501);
            INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (70, 'I');
            INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO) VALUES (71, 70, 100);
            INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_ENTRADA,
                QUANTIDADE) VALUES (1, 71, 1, 100);
            INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (2, 2, 1, 'E');
            INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (3, 3, 1, 'C');
            INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (20, 2, 1);
            INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (30, 3, 1);
            INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,
                SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (900, 20, 1, 'M100', 300, 'X');
            INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,
                SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (901, 30, 1, 'M100', 999, 'Y');
        )");
    }
    // A link added through the dialog: the invoice chosen, R.E. and quantity typed.
    bool Vincula(Produto& f, int nota, const char* re, const char* quantidade, double* saldo = nullptr) {
        // Stays false when the dialog refuses the save. The click that opens it is checked
        // separately at the end, so a false result is not mistaken for a disabled button.
        bool fechou = false;
        erp.Ui().OnModal<Exportacao>("F_DigitacaoPedidoDetalheProdutoExportacao", [&](Exportacao& d) {
            EXPECT_EQ(d.ActiveControl(), d.DBEditRE);
            // The lookup opens from within the dialog, so its handler is registered inside the
            // dialog's own, just before btnNE is clicked.
            erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                linhas = p.Query->RecordCount();
                if (p.Query->Locate(p.Query->Fields(0).FieldName(), nota)) {
                    // saldo is written only if the invoice was found. linhas is set in either
                    // case, which lets a test check how many invoices were on offer.
                    if (saldo) *saldo = p.Query->FieldByName("Saldo").AsFloat();
                    erp.Ui().Click(p.B_OK);
                } else {
                    erp.Ui().Click(p.B_Cancela);
                }
            });
            erp.Ui().Click(d.btnNE);
            erp.Ui().Type(d.DBEditRE, re);
            erp.Ui().Type(d.DBEditqtd, quantidade);
            erp.Ui().Click(d.B_Grava);
            fechou = !d.Visible();
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
        });
        // The button lies on the export page, so the page is brought up before the click.
        erp.Ui().SelectPage(f.PageControl1, f.TabSheetExport);
        EXPECT_TRUE(erp.Ui().Click(f.btnincluiNEEXP));
        return fechou;
    }
};

TEST_F(Exporta, IndirectExportLinksMustAddUpToTheItemBeforeItIsSavedOrClosed) {
    NoItem([&](Produto& f) {
        EXPECT_TRUE(f.GroupBoxExp->Visible());
        erp.Ui().SelectPage(f.PageControl1, f.TabSheetExport);
        EXPECT_EQ(f.lblpesoexpr->Caption(), "Quilos");
        EXPECT_EQ(f.lblQuantExpt->Caption(), "1000");
        erp.Ui().ClearLog();
        // Two refusals, each with a single fault: a blank R.E. with a valid quantity, then a valid
        // R.E. with a quantity of 0.
        EXPECT_FALSE(Vincula(f, 1, " ", "600"));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)!"));
        EXPECT_FALSE(Vincula(f, 1, "RE-1", "0"));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! A quantidade exportada deve ser maior que zero!"));
        // bought 1 500, 100 on an issued invoice, 300 on a standing order
        double saldo = 0;
        EXPECT_TRUE(Vincula(f, 1, "RE-1", "600", &saldo));
        EXPECT_EQ(linhas, 2);  // invoice 2 was not bought to export
        // 1500 - 100 - 300 = 1100. The two refused attempts took nothing off it.
        EXPECT_DOUBLE_EQ(saldo, 1100);
        EXPECT_EQ(Texto(f.Q_ItemPedidoExportacao, "FORNECEDOR"), "9-TRADING SUL");
        EXPECT_EQ(Texto(f.cxGridExpDBTV->DataController.DataSet(), "NOTA_ENTRADA"), "501");

        erp.Ui().ClearLog();
        erp.Ui().Click(f.B_Grava);
        // 600 kg are linked against the item's 1000, and the form stays open.
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Na aba exportação, a quantidade informada que será exportada está menor "
                                   "que a quantidade do item do Pedido! Quantidade exportada:600, Quantidade do "
                                   "pedido:1000.  Por Favor verifique!"));
        EXPECT_TRUE(f.Visible());
        erp.Ui().ClearLog();
        erp.Ui().Click(f.B_Novo);  // nor does the next item start
        EXPECT_TRUE(erp.Ui().Shown("está menor que"));
        // The form is still changing the same row; a new item would have put the dataset into
        // insert state.
        EXPECT_EQ(f.MainTable->State(), db::dsEdit);
        // invoice 1 is linked already: only 3 is offered
        EXPECT_TRUE(Vincula(f, 3, "RE-3", "400,0004"));
        // Two invoices were offered the first time. Leaving out the one already linked keeps the
        // same invoice from being tied to the item twice.
        EXPECT_EQ(linhas, 1);
        // The sum is 1000.0004, shown to three decimals. The text is compared exactly, leading
        // blank included.
        EXPECT_EQ(f.cxGridExpDBTV->FooterText(f.cxGridExpDBTV->GetColumnByFieldName("QUANTIDADE_EXPORTADA")),
                  " 1.000,000");

        // The quantity is changed in the table behind the form. The message that follows says
        // 1200, so the sum is taken from the database at the moment of the check and not from what
        // the grid shows.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 600 WHERE NUMERO_RE = 'RE-3'");
        erp.Ui().ClearLog();
        // Leaving goes through the same comparison as saving, and too much is refused as well as
        // too little.
        erp.Ui().Click(f.B_Sair);
        EXPECT_TRUE(erp.Ui().Shown("está maior que a quantidade do item do Pedido! Quantidade exportada:1200,"));
        EXPECT_TRUE(f.Visible());
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 400.0004 WHERE NUMERO_RE = 'RE-3'");
        // 1 000.0004 rounds to the item's 1 000
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Visible());
    });
    // MIN and MAX compare the joined texts, so the link to invoice 1 comes first and the one to
    // invoice 3 last. Both carry the material of the sold product.
    EXPECT_EQ(Scalar("SELECT MIN(X) || ',' || MAX(X) FROM (SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || CODIGO_MATERIAL"
                     "  || ':' || NUMERO_RE X FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 10)")
                  .AsString(),
              "1:M100:RE-1,3:M100:RE-3");
}

TEST_F(Exporta, SairRefusedByTheLinksKeepsTheItemAndOnceGrantedDropsItsChanges) {
    NoItem([&](Produto& f) {
        EXPECT_TRUE(Vincula(f, 1, "RE-1", "600"));
        erp.Ui().SelectPage(f.PageControl1, f.TabSheetExport);
        // A change not yet saved, used to follow what a refused and then a granted leave do with
        // the row.
        erp.Ui().Type(f.DBEditDrawnback, "DB-77");
        erp.Ui().ClearLog();
        erp.Ui().Click(f.B_Sair);
        EXPECT_TRUE(erp.Ui().Shown("está menor que a quantidade do item do Pedido! Quantidade exportada:600,"));
        EXPECT_TRUE(f.Visible());
        // the item is still the one being changed, with what was typed
        EXPECT_EQ(f.MainTable->State(), db::dsEdit);
        EXPECT_EQ(Texto(f.MainTable, "SEQUENCIAL_ITEM_PEDIDO"), "10");
        EXPECT_EQ(Texto(f.MainTable, "NUMERO_DRAWNBACK"), "DB-77");
        // The link is raised to the full 1000 in the table, after which the sum equals the item
        // and nothing holds the form back.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 1000 WHERE NUMERO_RE = 'RE-1'");
        erp.Ui().ClearLog();
        erp.Ui().Click(f.B_Sair);
        EXPECT_FALSE(f.Visible());
        EXPECT_TRUE(erp.Ui().Texts().empty());  // left without asking to save
    });
    // The typed DB-77 was dropped. The link is different: its row was in the table while the item
    // was still being edited.
    EXPECT_TRUE(Scalar("SELECT NUMERO_DRAWNBACK FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10").IsNull());
}

TEST_F(Exporta, ItemByUnitMatchesItsLinksUpToBinaryNoiseOnly) {
    // For an item by unit the weight to be covered is units times average weight. An item by
    // weight passes with 1000.0004 against 1000, but here a gap of 0.0001 is already refused: 3 x
    // 10.3333 = 30.9999 against 31.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 3, PESO_MEDIO_ESTOQUE = 10.3333"
         " WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
         " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 10, 1, 'M100', 31, 'RE')");
    NoItem([&](Produto& f) {
        // 3 units of 10.3333 kg are 30.9999 kg, a tenth of a gram short of the links
        erp.Ui().ClearLog();
        erp.Ui().Click(f.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("está maior que a quantidade do item do Pedido! Quantidade exportada:31, "
                                   "Quantidade do pedido:30,9999."));
        EXPECT_TRUE(f.Visible());
        // 30 units of it carry binary noise against 309.999 kg of links
        erp.Ui().Type(f.DBEdit2, "30");
        // Moving the focus makes the form take in the new quantity, which the save below then
        // turns into a weight of 30 x 10.3333.
        erp.Ui().Focus(f.DBEdit3);
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 309.999");
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Visible());
    });
    // The quantity typed in the form was stored, so the save did go through after the first
    // refusal.
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), 30);
}

}  // namespace itens_test

namespace itens_test {

// The demo: the export order's item still misses 300 kg of invoices, and the
// butcher's maminha finds the two pallets for sale.
TEST(DemoItemCriterios, ExportItemWaitsForItsInvoicesAndMaminhaFindsItsPallets) {
    // This test stands outside the fixtures and builds its own database from the demo data, so the
    // hook and the list form that the others inherit are set up and taken down here.
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    // The detail makes its item form through this static member. It has to be set before the first
    // item is opened, and it is cleared at the end because it outlives the test.
    Detalhe::CriaFormularioItem = U_DigitacaoPedidoDetalheProduto::CriaFormularioItem;
    vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
    TF_DigitacaoPedido* lista = F_DigitacaoPedido;
    lista->Show();
    erp.Ui().Click(lista->B_Localiza);
    // Leaving the order raises these questions on the way. They are answered with no each time, so
    // that the order is neither closed nor changed.
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // Opens one order from the list and one item in it, then leaves both. The ASSERTs return only
    // from the lambda they stand in, so a missing row ends that visit while the flag or the
    // failure reports it.
    auto item = [&](double pedido, double chave, const std::function<void(Produto&)>& acao) {
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        bool mostrado = false;
        erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", chave));
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                mostrado = true;
                acao(f);
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            // If B_Sair did not take the detail off the screen it is closed outright, so that the
            // list gets control back for the next order.
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    };
    // One link of 600 kg stands against the item's 900. Both saving and leaving are refused until
    // the missing 300 are there.
    item(7900, 7901, [&](Produto& f) {
        EXPECT_TRUE(f.GroupBoxExp->Visible());
        EXPECT_EQ(f.Q_ItemPedidoExportacao->RecordCount(), 1);
        erp.Ui().Click(f.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("Quantidade exportada:600, Quantidade do pedido:900."));
        erp.Ui().Click(f.B_Sair);  // nor may the item be left so
        EXPECT_TRUE(f.Visible());
        // The row is more than scenery: with 600 + 300 = 900 the helper's B_Sair is now granted.
        // Without it the item form would stay open and the visit could not end.
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
                 " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE)"
                 " VALUES (7902, 7901, 7902, '6901', 300, '26/0001234-002')");
    });
    item(7950, 7951, [&](Produto& f) {
        EXPECT_TRUE(f.TabSheet2->TabVisible());
        EXPECT_EQ(f.lblFaltamValor->Caption(), "10");
        // The dialog is made directly and filled by Abre, without being shown modally, so no
        // handler is needed. It is freed when this block ends, before the item form it was created
        // for is left.
        rtl::TFreeOnExit<TF_DigitacaoPedidoDetalheReservaPallet> d(
            vcl::CreateForm<TF_DigitacaoPedidoDetalheReservaPallet>(&f));
        d->Abre();
        std::string pallets;
        for (d->Q_Selecao->First(); !d->Q_Selecao->Eof(); d->Q_Selecao->Next())
            pallets += d->Q_Selecao->FieldByName("ID_PALLET").AsString() + " ";
        // Each key is followed by a blank, the last one too. The comparison also fixes the order
        // and that no third pallet is offered.
        EXPECT_EQ(pallets, "7901 7902 ");
    });
    lista->Free();
    Detalhe::CriaFormularioItem = nullptr;
    // Read last, so that failures from closing the forms are counted as well.
    EXPECT_TRUE(erp.Ui().Failures().empty());
}

}  // namespace itens_test
