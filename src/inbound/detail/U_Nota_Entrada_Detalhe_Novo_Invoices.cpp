// The export invoices whose expenses the note carries, entered in the grid
// itself and stored row by row; their sum is checked against the note's
// total when the screen closes.
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/EditBase.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using namespace inbound_detalhe;

namespace {
// The select list shared by the grid's query and by Q_Invoice, so both return the same four names
// and the picker can copy them across by name. It ends without a comma: the first query goes on
// with ", NI.ID_NOTA_ENTRADA_INVOICE" and the second straight into its FROM.
constexpr const char* kColunasInvoice =
    "SELECT /*PRG #1754*/ I.NUMERO_INVOICE, OV.ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA";
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraInvoices() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The (+) outer joins keep a stored row in the list when its invoice, or the invoice's sales
    // order, is not found; the borrowed columns are then null.
    Q_NotaEntradaInvoice->SQL().SetText(
        std::string(kColunasInvoice) +
        ", NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, NI.ID_INVOICE, NI.VALOR"
        "  FROM KORVA_MAT.NOTA_ENTRADA_INVOICE NI, KORVA_VEN.INVOICE I, KORVA_VEN.ORDEM_VENDA OV"
        " WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND I.ID_INVOICE(+) = NI.ID_INVOICE AND OV.ID_ORDEM_VENDA(+) = I.ID_ORDEM_VENDA"
        " ORDER BY NI.ID_NOTA_ENTRADA_INVOICE");
    Q_Invoice->SQL().SetText(std::string(kColunasInvoice) +
                             "  FROM KORVA_VEN.INVOICE I, KORVA_VEN.ORDEM_VENDA OV"
                             " WHERE I.ID_INVOICE = :ID_INVOICE AND OV.ID_ORDEM_VENDA(+) = I.ID_ORDEM_VENDA");
    // The three statements name just the row's key, note, invoice and amount. The invoice number,
    // order, description and company that the picker puts on the row are for display and are not
    // written. The OLD_ parameters carry the key as it was read.
    Upd_NotaEntradaInvoice = Make<db::TUpdateSQL>(this, "Upd_NotaEntradaInvoice");
    Upd_NotaEntradaInvoice->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA,"
        " ID_INVOICE, VALOR) VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)");
    Upd_NotaEntradaInvoice->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR"
        " WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
    Upd_NotaEntradaInvoice->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
    // With cached updates a Post or a Delete changes memory alone. The handler bound below to both
    // AfterPost and AfterDelete is what sends the change on, so dropping either binding would
    // leave that change pending.
    Q_NotaEntradaInvoice->SetCachedUpdates(true);
    Q_NotaEntradaInvoice->SetUpdateObject(Upd_NotaEntradaInvoice);
    Q_NotaEntradaInvoice->AfterOpen = rtl::Bind(this, &Self::Q_NotaEntradaInvoiceAfterOpen);
    Q_NotaEntradaInvoice->AfterInsert = rtl::Bind(this, &Self::Q_NotaEntradaInvoiceAfterInsert);
    Q_NotaEntradaInvoice->BeforePost = rtl::Bind(this, &Self::Q_NotaEntradaInvoiceBeforePost);
    Q_NotaEntradaInvoice->AfterPost = rtl::Bind(this, &Self::Q_NotaEntradaInvoiceGrava);
    Q_NotaEntradaInvoice->AfterDelete = rtl::Bind(this, &Self::Q_NotaEntradaInvoiceGrava);
    DS_NotaEntradaInvoice = Make<db::TDataSource>(this, "DS_NotaEntradaInvoice");
    DS_NotaEntradaInvoice->SetDataSet(Q_NotaEntradaInvoice);

    pnlInvoice = Make<TPanel>(this, TabInvoice, "pnlInvoice").Align(alRight).Width(100);
    SpeedButton4 = Make<TSpeedButton>(this, pnlInvoice, "SpeedButton4").Caption("Adiciona").Size(90, 24);
    SpeedButton6 = Make<TSpeedButton>(this, pnlInvoice, "SpeedButton6").Caption("Exclui").Size(90, 24);
    // The number column's button: the number is never typed, only chosen.
    b_invoice = Make<TSpeedButton>(this, pnlInvoice, "b_invoice").Caption("Invoice...").Hint("Pesquisa (F3)").Size(90, 24);
    SpeedButton4->Hint = "Adiciona registro ";
    SpeedButton6->Hint = "Exclui registro ";
    SpeedButton4->OnClick = rtl::Bind(this, &Self::SpeedButton4Click);
    SpeedButton6->OnClick = rtl::Bind(this, &Self::SpeedButton6Click);
    b_invoice->OnClick = rtl::Bind(this, &Self::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick);
    cxGrid1 = Make<TcxGrid>(this, TabInvoice, "cxGrid1").Align(alClient);
    view_NotaEntradaInvoice = Make<TcxGridDBTableView>(this, cxGrid1, "view_NotaEntradaInvoice");
    view_NotaEntradaInvoice->DataController.SetDataSource(DS_NotaEntradaInvoice);
    view_NotaEntradaInvoice->OptionsView.Footer = true;
    view_NotaEntradaInvoice->OptionsView.GroupByBox = false;
    view_NotaEntradaInvoice->OptionsBehavior.GoToNextCellOnEnter = true;
    // Enter past the last row's last cell starts the next invoice as
    // "Adiciona" does: the note is saved first, so the row hangs off it.
    view_NotaEntradaInvoice->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
        TcxGridDBTableView* v = view_NotaEntradaInvoice;
        if (Key != vcl::VK_RETURN || !Shift.Empty()) return;
        const std::vector<TcxGridColumn*> colunas = v->VisibleColumns();
        if (colunas.empty() || v->FocusedColumn() != colunas.back()) return;
        // Goes on only from the last row. With 3 rows, index 2 gives 3 < 3, which is false, and a
        // new invoice is started; index 1 gives 2 < 3 and Enter keeps its usual move to the next
        // cell.
        if (v->FocusedRowIndex() + 1 < v->DataController.RowCount()) return;
        v->HideEditor(true);
        // Zeroing the key marks Enter as handled, so the grid's own go-to-next-cell move does not
        // follow.
        Key = 0;
        SpeedButton4->Click();
        v->SetFocusedColumn(colunas.front());
    };
    auto coluna = [&](const char* titulo, const char* campo, int largura, bool edita) {
        auto* c = Make<TcxGridDBColumn>(this, view_NotaEntradaInvoice, std::string("view_NotaEntradaInvoice") + campo).Get();
        c->Caption = titulo;
        c->DataBinding.FieldName = campo;
        c->Width = largura;
        c->Options.Editing = edita;
        return c;
    };
    coluna("Empresa", "CODIGO_EMPRESA", 60, false);
    coluna("Número Invoice", "NUMERO_INVOICE", 120, false);
    coluna("Ordem de Venda", "ID_ORDEM_VENDA", 100, false);
    coluna("Descrição", "DESCRICAO", 280, false);
    auto* valor = coluna("Valor Despesa", "VALOR", 110, true);
    view_NotaEntradaInvoice->DataController.Summary.FooterSummaryItems.Add(valor, skSum, "0.00");
    Make<TcxGridLevel>(this, cxGrid1, "lvl_NotaEntradaInvoice").Get()->SetGridView(view_NotaEntradaInvoice);
    cxGrid1->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        if (Key == vcl::VK_F3) b_invoice->Click();
    };
    PopupMenuInvoice = Make<TPopupMenu>(this, "PopupMenuInvoice");
    MenuItemInvoiceAdiciona =
        Make<TMenuItem>(this, PopupMenuInvoice, "MenuItemInvoiceAdiciona").Caption("Adiciona").ShortCut("Ins");
    MenuItemInvoiceExclui =
        Make<TMenuItem>(this, PopupMenuInvoice, "MenuItemInvoiceExclui").Caption("Exclui").ShortCut("Ctrl+Del");
    MenuItemInvoiceAdiciona->OnClick = [this](rtl::TObject*) { SpeedButton4->Click(); };
    MenuItemInvoiceExclui->OnClick = [this](rtl::TObject*) { SpeedButton6->Click(); };
    cxGrid1->PopupMenu = PopupMenuInvoice;
}

// Adds up VALOR over the rows into valor_total_invoice, which becomes 0 when the query is closed.
// It runs after the list opens and after a row is stored or deleted, so the total follows the list
// without being asked for.
void TF_Nota_Entrada_Detalhe_Novo::SomaInvoices() {
    double soma = 0;
    if (Q_NotaEntradaInvoice->Active()) {
        // The walk moves the cursor, so the current key is kept first and located again
        // afterwards. On an empty list the key is null and nothing is located.
        const rtl::Variant marca = Q_NotaEntradaInvoice->FieldByName("ID_NOTA_ENTRADA_INVOICE").Value();
        Q_NotaEntradaInvoice->DisableControls();
        for (Q_NotaEntradaInvoice->First(); !Q_NotaEntradaInvoice->Eof(); Q_NotaEntradaInvoice->Next())
            soma += Num(*Q_NotaEntradaInvoice, "VALOR");
        if (!marca.IsNullOrEmpty()) Q_NotaEntradaInvoice->Locate("ID_NOTA_ENTRADA_INVOICE", marca);
        Q_NotaEntradaInvoice->EnableControls();
    }
    valor_total_invoice = double(Centavos(soma)) / 100;
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterOpen(db::TDataSet&) {
    FormataCampo(Q_NotaEntradaInvoice, "VALOR", "###,###,##0.00");
    SomaInvoices();
}

// A new row gets its note and its own key before anything is typed. The note's key must exist by
// then, so SpeedButton4Click saves the note before it inserts.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterInsert(db::TDataSet& d) {
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.FieldByName("ID_NOTA_ENTRADA_INVOICE").SetValue(U_KORVA::RetornaSequencia("korva_mat.sq_nota_entrada_invoice"));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceBeforePost(db::TDataSet& d) {
    // With the tab hidden the duplicate check is skipped. Otherwise the query looks for another
    // stored row of this note with the same invoice; the row's own key is excluded, so posting row
    // 12 again with its invoice unchanged is no duplicate. A null invoice equals nothing in SQL
    // and passes.
    if (!TabInvoice->TabVisible()) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT /*PRG #1754*/ 1 FROM KORVA_MAT.NOTA_ENTRADA_INVOICE NI")
        .Linha(" WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NI.ID_INVOICE = :ID_INVOICE")
        .Linha("   AND NI.ID_NOTA_ENTRADA_INVOICE <> :ID_NOTA_ENTRADA_INVOICE");
    for (const char* c : {"SEQUENCIAL_NOTA_ENTRADA", "ID_INVOICE", "ID_NOTA_ENTRADA_INVOICE"})
        q.ParamByName(c).SetValue(d.FieldByName(c).Value());
    q.Open();
    if (q.IsEmpty()) return;
    vcl::MessageDlg("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de "
                    "Entrada !",
                    vcl::mtWarning, {vcl::mbOK});
    // The row being entered is discarded; a stored row changed to the
    // duplicate goes back to what it was rather than being deleted.
    d.Cancel();
    // Cancelling the row does not by itself stop the Post that called this handler; the silent
    // exception does.
    rtl::Abort();
}

// Serves AfterPost and AfterDelete alike. GravaTransacao receives the dataset and a callback that
// throws the cached changes away, and the total is then summed again from what the list holds.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceGrava(db::TDataSet&) {
    foundation_detail::GravaTransacao(Q_NotaEntradaInvoice, nullptr, false,
                                      [this] { Q_NotaEntradaInvoice->CancelUpdates(); });
    SomaInvoices();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(rtl::TObject*) {
    if (!SpeedButton4->Enabled()) return;
    GravaMantendoEdicao();
    // The note's key is read after the save above, and the list has to be open before Insert,
    // whose AfterInsert handler fills in the row's keys.
    if (!Q_NotaEntradaInvoice->Active())
        Reabre(Q_NotaEntradaInvoice, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    Q_NotaEntradaInvoice->Insert();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(rtl::TObject*) {
    if (!SpeedButton6->Enabled() || !Tem(Q_NotaEntradaInvoice)) return;
    // The note is saved before the question is asked, so a No keeps the row but does not undo that
    // save. On Yes, AfterDelete passes the deletion on.
    GravaMantendoEdicao();
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    Q_NotaEntradaInvoice->Delete();
}

void TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(rtl::TObject*) {
    // The search offers an invoice once for each of its containers whose situation is not 'C':
    // with two containers, one of them 'C', it is listed once. NVL turns a missing situation into
    // a blank, so an invoice without containers is offered too.
    if (!b_invoice->Enabled() || !Q_NotaEntradaInvoice->Active()) return;
    // One line per container; an invoice whose container is cancelled is left out.
    const rtl::Variant escolha = Pesquisa5(
        "SELECT OV.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\", I.NUMERO_INVOICE \"Número Invoice\","
        " OV.ID_ORDEM_VENDA \"Ordem de Venda\", OV.DESCRICAO \"Descrição\""
        "  FROM KORVA_VEN.INVOICE I, KORVA_VEN.ORDEM_VENDA OV, KORVA_VEN.CONTAINER C"
        " WHERE OV.ID_ORDEM_VENDA(+) = I.ID_ORDEM_VENDA AND C.ID_INVOICE(+) = I.ID_INVOICE"
        "   AND NVL(C.SITUACAO, ' ') <> 'C'",
        2, 3, 3);
    if (escolha.IsNullOrEmpty()) return;
    db::TDataSet& d = *Q_NotaEntradaInvoice;
    // The grid row is put in edit if it is not already, and it stays there when the copy ends: the
    // duplicate check and the write wait for the row's own Post.
    if (d.State() != db::dsEdit && d.State() != db::dsInsert) d.Edit();
    d.FieldByName("ID_INVOICE").SetValue(escolha);
    Reabre(Q_Invoice, {{"ID_INVOICE", escolha}});
    if (Q_Invoice->IsEmpty()) return;
    for (const char* c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
        d.FieldByName(c).SetValue(Q_Invoice->FieldByName(c).Value());
}
