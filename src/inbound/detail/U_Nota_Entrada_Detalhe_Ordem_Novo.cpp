/*
 * Links a purchase order to an inbound note and has the note's items generated from it. The order
 * number is typed or picked in a search, and both ways end in DBEdit1Exit, which looks the order
 * up, fills the labels and stores the year and number that identify it. Those two values are what
 * the generation later reads, so the check has to run before the link is saved. The SQL, the
 * supplier group and the generation itself come from the note form, which this dialog points to
 * and refreshes afterwards.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include <string>

#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

// The note form is kept as a plain pointer and used by most handlers, so it must outlive this
// dialog.
TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(rtl::TComponent* AOwner,
                                                                       TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Ordem_Novo;
    SetName("F_Nota_Entrada_Detalhe_Ordem_Novo");
    SetCaption("Detalhes Ordem Compra");
    Width = 420;
    Height = 200;
    ClearOnFree(F_Nota_Entrada_Detalhe_Ordem_Novo);
    Make<TLabel>(this, this, "Label1").Caption("Ordem Compra").Pos(8, 44);
    DBEdit1 = Make<TDBEdit>(this, this, "DBEdit1").Bounds(8, 60, 120, 21).TabStop(true);
    DBEdit1->SetDataSource(nota->DS_Ordem_Compra_Entregue);
    DBEdit1->SetDataField("NUMERO_ORDEM");
    b_pesquisa = Make<TSpeedButton>(this, this, "b_pesquisa").Caption("...").Hint("Pesquisa (F3)").Bounds(130, 60, 22, 21);
    // The pointer is taken by reference so that the value label lands in the member. The
    // underscore keeps the two component names apart: "lblData" is the fixed title, "lbl_Data" the
    // value.
    auto rotulo = [&](TLabel*& l, const char* nome, const char* titulo, int x) {
        Make<TLabel>(this, this, std::string("lbl") + nome).Caption(titulo).Pos(x, 90);
        l = Make<TLabel>(this, this, std::string("lbl_") + nome).Caption("").Pos(x, 106);
    };
    rotulo(lbl_Data, "Data", "Data", 8);
    rotulo(lbl_Processo, "Processo", "Processo Compra", 110);
    rotulo(lbl_Valor, "Valor", "Valor", 250);
    PopupMenuEdit = Make<TPopupMenu>(this, "PopupMenuEdit");
    Enter1 = Make<TMenuItem>(this, PopupMenuEdit, "Enter1").Caption("Enter").ShortCut("Enter");
    Enter1->SetVisible(false);
    Tab1 = Make<TMenuItem>(this, PopupMenuEdit, "Tab1").Caption("Tab").ShortCut("Tab");
    ShiftTab1 = Make<TMenuItem>(this, PopupMenuEdit, "ShiftTab1").Caption("Shift+Tab").ShortCut("Shift+Tab");
    for (TMenuItem* i : {Tab1, ShiftTab1}) i->SetVisible(false);
    DBEdit1->PopupMenu = PopupMenuEdit;
    FirstTabField = DBEdit1;

    OnShow = rtl::Bind(this, &Self::FormShow);
    b_pesquisa->OnClick = rtl::Bind(this, &Self::b_pesquisaClick);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    // The shortcuts share the edit's exit handler, which ignores its sender and so runs the same
    // check for keys and for a real loss of focus.
    for (TMenuItem* i : {Enter1, Tab1, ShiftTab1}) i->OnClick = rtl::Bind(this, &Self::DBEdit1Exit);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::LimpaRotulos() {
    for (vcl::TLabel* l : {lbl_Data, lbl_Processo, lbl_Valor}) l->SetCaption("");
}

bool TF_Nota_Entrada_Detalhe_Ordem_Novo::Editando() const {
    // A missing table counts as not editing.
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // These labels are not bound to data. They stay blank for an existing link until DBEdit1Exit
    // runs on a record being edited.
    LimpaRotulos();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_pesquisa->Enabled()) b_pesquisa->Click();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit1});
    db::TQuery& n = nota_->Nota();
    // The library creates the shared lookup only where it is configured to.
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    // The search form is shared, so its SQL, parameters and options are set again on each use;
    // leftovers from another search would otherwise apply here.
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(nota_->SqlPesquisaOrdens());
    q->ParamByName("CHAVE_GRUPO").SetAsString(nota_->ChaveGrupoFornecedor());
    // The type is set before the value, so the parameter is still a date when the note has no
    // issue date.
    q->ParamByName("EMISSAO").DataType = db::ftDate;
    q->ParamByName("EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
    q->ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->Width = 750;
    const rtl::Variant escolha = F_PesquisaGlobal->Open();
    // Leaving the search without a choice keeps the record and the labels as they were.
    if (escolha.IsNullOrEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("NUMERO_ORDEM").SetValue(escolha);
    // Setting the field from code does not fire the edit's exit, so the check is called directly
    // to fill the labels and the order's year and number.
    DBEdit1Exit(DBEdit1);
}

// Outside edit and insert this does nothing, so merely passing through the field neither queries
// nor changes a stored link.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(rtl::TObject*) {
    if (!MainTable || !Editando()) return;
    db::TField& numero = MainTable->FieldByName("NUMERO_ORDEM");
    // A shortcut arrives while the focus is still in the edit, when the typed text may not have
    // reached the field yet, so it is copied by hand. Blank text is not copied.
    if (!rtl::Trim(DBEdit1->Text()).empty()) numero.SetAsString(DBEdit1->Text());
    // the labels describe the order in the edit, never a previous one
    LimpaRotulos();
    if (numero.IsNull()) return;
    db::TQuery& n = nota_->Nota();
    foundation_detail::Consulta o;
    o.Linha(nota_->SqlOrdemDigitada());
    o.ParamByName("NUMERO_ORDEM").SetAsString(numero.AsString());
    o.ParamByName("CHAVE_GRUPO").SetAsString(nota_->ChaveGrupoFornecedor());
    o.ParamByName("EMISSAO").DataType = db::ftDate;
    o.ParamByName("EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
    o.Open();
    if (o.IsEmpty()) {
        vcl::MessageDlg("Ordem de Compra não cadastrada ou já baixada!", vcl::mtWarning, {vcl::mbOK});
        // With the number cleared, B_GravaClick refuses to save until another order is entered.
        numero.Clear();
        return;
    }
    // A null date gives an empty label instead of a formatted zero date.
    lbl_Data->SetCaption(o.FieldByName("DATA_EMISSAO").IsNull() ? std::string()
                                                                 : rtl::DateToStr(o.FieldByName("DATA_EMISSAO").AsDateTime()));
    lbl_Processo->SetCaption(o.FieldByName("PROCESSO_COMPRA").AsString());
    lbl_Valor->SetCaption(rtl::FormatFloat("###,###,##0.00", Num(o, "VALOR")));
    // NUMERO_ORDEM is what the user types; the year and NUMERO_ORDEM_COMPRA found through it are
    // the pair passed to the item generation.
    MainTable->FieldByName("ANO_ORDEM_COMPRA").SetValue(o.FieldByName("ANO_ORDEM_COMPRA").Value());
    MainTable->FieldByName("NUMERO_ORDEM_COMPRA").SetValue(o.FieldByName("NUMERO_ORDEM_COMPRA").Value());
}

// The link is stored before anything else: its checks refuse with the
// dialog kept open, and items are generated for a stored link only.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(rtl::TObject*) {
    LimpaRotulos();
    // Either source is enough: a number still sitting in the edit counts even while the field is
    // null.
    if (MainTable->FieldByName("NUMERO_ORDEM").IsNull() && rtl::Trim(DBEdit1->Text()).empty()) {
        vcl::MessageDlg("Ordem de Compra inválida!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    Grava();
    GeraItemEntrada();
    Close();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
    // Unless the note asks for generation and its items tab is visible, nothing happens here,
    // including the refresh at the end.
    if (nota_->GERAR_ITEM_ENTRADA != 1 || !nota_->TabSheetItens->TabVisible()) return;
    // 1
    if (Editando()) {
        try {
            Grava();
        } catch (const rtl::Exception&) {
            // the generation runs on the row as it stands
        }
        // A successful save ends the editing state, so the record is put back into edit; after a
        // failed one it is still being edited.
        if (!Editando()) MainTable->Edit();
    }
    // 2
    db::TDatabase* banco = MainTable->Database();
    // A transaction is started only when none is open; the commit below ends whichever one is open
    // by then.
    if (banco && !banco->InTransaction()) banco->StartTransaction();
    nota_->GeraItensDaOrdem(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(),
                            MainTable->FieldByName("ANO_ORDEM_COMPRA").Value(),
                            MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value());
    if (banco && banco->InTransaction()) banco->Commit();
    // 3
    Reabre(nota_->Q_Item_Entrada, nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    nota_->atualizaDados();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(rtl::TObject* Sender) {
    LimpaRotulos();
    // The note's key is copied before the base handler runs, because that handler may move the
    // table to a new row where the old values can no longer be read.
    const rtl::Variant nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // the year and number the check of the typed order took
    if (Editando()) DBEdit1Exit(DBEdit1);
    const rtl::Variant ano = MainTable->FieldByName("ANO_ORDEM_COMPRA").Value();
    const rtl::Variant ordem = MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value();
    TF_DetailGrid2::B_NovoClick(Sender);
    // Still editing with a null number means that the base handler has moved on to a blank row, so
    // the items are generated from the year and number saved above, not from the current row.
    if (Editando() && MainTable->FieldByName("NUMERO_ORDEM").IsNull())
        nota_->GeraItensDaOrdem(nota, ano, ordem);
    Reabre(MainTable, nota);
    Reabre(nota_->Q_Item_Entrada, nota);
    nota_->atualizaDados();
    // Reopening the table drops the blank row, so a new one is inserted last and the dialog is
    // ready for the next order of the same note.
    MainTable->Insert();
}
