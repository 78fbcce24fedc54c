#include "vcl/DBCGrids.h"

#include <algorithm>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

namespace vcl {

// ---- TDBCtrlGrid ---------------------------------------------------------------

TDBCtrlGrid::TDBCtrlGrid(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clBtnFace;
    link_.OnChange = [this] { Moved(); };
    link_.OnScroll = [this] { Moved(); };
}

void TDBCtrlGrid::SetDataSource(db::TDataSource* ds) {
    link_.SetDataSource(ds);
    top_ = 0;
    Moved();
}

int TDBCtrlGrid::RecordCount() const {
    db::TDataSet* ds = DataSet();
    return ds && link_.Active() ? ds->ViewRowCount() : 0;
}

int TDBCtrlGrid::Row() const {
    db::TDataSet* ds = DataSet();
    return ds && link_.Active() ? ds->ViewCurrentRow() : -1;
}

int TDBCtrlGrid::PanelIndex() const {
    int r = Row();
    return r < 0 ? -1 : r - top_;
}

// The window follows the current record, as little as it must.
void TDBCtrlGrid::Moved() {
    int n = RecordCount();
    int rows = std::max(RowCount, 1);
    int r = Row();
    if (r < 0) {
        top_ = 0;
        return;
    }
    if (r < top_) top_ = r;
    if (r >= top_ + rows) top_ = r - rows + 1;
    top_ = std::clamp(top_, 0, std::max(n - rows, 0));
}

std::string TDBCtrlGrid::CellText(int row, const TControl* control) const {
    db::TDataSet* ds = DataSet();
    auto* b = dynamic_cast<const TFieldBinding*>(control);
    if (!b) return control ? control->Caption() : std::string();
    if (!ds || !link_.Active() || row < 0 || row >= RecordCount()) return "";
    db::TField* f = ds->FindField(b->DataField());
    if (!f) return "";
    auto view = ds->ViewRow(row);
    return view.Valid() ? f->DisplayText() : std::string();
}

bool TDBCtrlGrid::DoKey(TDBCtrlGridKey key) {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active() || key == gkNull) return false;
    // A pending edit in the current panel goes into the record first.
    link_.UpdateRecordNow();
    int rows = std::max(RowCount, 1);
    switch (key) {
        case gkUp: ds->CheckBrowseMode(); ds->Prior(); break;
        case gkDown:
            ds->CheckBrowseMode();
            // Down on the last record adds one, as in an editable grid.
            if (ds->Eof() || Row() == RecordCount() - 1) {
                if (AllowInsert && ds->CanModify() && !ds->IsEmpty()) ds->Append();
            } else {
                ds->Next();
            }
            break;
        case gkPageUp: ds->CheckBrowseMode(); ds->MoveBy(-rows); break;
        case gkPageDown: ds->CheckBrowseMode(); ds->MoveBy(rows); break;
        case gkHome: ds->CheckBrowseMode(); ds->First(); break;
        case gkEnd: ds->CheckBrowseMode(); ds->Last(); break;
        case gkInsert:
            if (!AllowInsert) return false;
            ds->Insert();
            break;
        case gkAppend:
            if (!AllowInsert) return false;
            ds->Append();
            break;
        case gkDelete:
            if (!AllowDelete || (ds->IsEmpty() && ds->State() != db::dsInsert)) return false;
            ds->Delete();
            break;
        case gkCancel:
            if (ds->State() != db::dsEdit && ds->State() != db::dsInsert) return false;
            ds->Cancel();
            break;
        default: return false;
    }
    Moved();
    return true;
}

namespace {
TDBCtrlGridKey KeyOf(Word key, TShiftState shift) {
    bool ctrl = shift.Contains(ssCtrl);
    if (shift.Contains(ssAlt)) return gkNull;
    switch (key) {
        case VK_UP: return gkUp;
        case VK_DOWN: return gkDown;
        case VK_PRIOR: return gkPageUp;
        case VK_NEXT: return gkPageDown;
        case VK_HOME: return ctrl ? gkHome : gkNull;
        case VK_END: return ctrl ? gkEnd : gkNull;
        case VK_INSERT: return ctrl ? gkAppend : gkInsert;
        case VK_DELETE: return ctrl ? gkDelete : gkNull;
        case VK_ESCAPE: return gkCancel;
        default: return gkNull;
    }
}
}  // namespace

bool TDBCtrlGrid::ChildKey(Word& key, TShiftState shift, TWinControl*) {
    TDBCtrlGridKey k = KeyOf(key, shift);
    // Escape is the edit's own (it drops the typed text) unless the
    // record has nothing else pending.
    if (k == gkNull || k == gkCancel) return false;
    if (!DoKey(k)) return false;
    key = 0;
    return true;
}

void TDBCtrlGrid::KeyDown(Word& key, TShiftState shift) {
    Inherited::KeyDown(key, shift);
    if (key == 0) return;
    if (DoKey(KeyOf(key, shift))) key = 0;
}

void TDBCtrlGrid::UserClickPanel(int panel) {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active() || !Enabled()) return;
    int r = top_ + panel;
    if (panel < 0 || r >= RecordCount() || r == Row()) return;
    link_.UpdateRecordNow();
    ds->CheckBrowseMode();
    ds->MoveBy(r - Row());
    Moved();
}

void TDBCtrlGrid::UserScrollTo(int row) {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active() || RecordCount() == 0) return;
    row = std::clamp(row, 0, RecordCount() - 1);
    if (row == Row()) return;
    link_.UpdateRecordNow();
    ds->CheckBrowseMode();
    ds->MoveBy(row - Row());
    Moved();
}

// ---- TDBNavigator ---------------------------------------------------------------

TDBNavigator::TDBNavigator(TComponent* AOwner) : TCustomControl(AOwner) {}

void TDBNavigator::SetDataSource(db::TDataSource* ds) { link_.SetDataSource(ds); }

std::vector<TNavigateBtn> TDBNavigator::Buttons() const {
    std::vector<TNavigateBtn> out;
    for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh})
        if (VisibleButtons.Contains(b)) out.push_back(b);
    return out;
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn b) const {
    db::TDataSet* ds = link_.DataSet();
    if (!Enabled() || !ds || !link_.Active()) return false;
    bool editing = ds->State() == db::dsEdit || ds->State() == db::dsInsert;
    bool canModify = ds->CanModify();
    switch (b) {
        case nbFirst:
        case nbPrior: return !ds->Bof();
        case nbNext:
        case nbLast: return !ds->Eof();
        case nbInsert: return canModify;
        case nbDelete: return canModify && (!ds->IsEmpty() || ds->State() == db::dsInsert);
        case nbEdit: return canModify && !editing && !ds->IsEmpty();
        case nbPost:
        case nbCancel: return editing;
        case nbRefresh: return !editing;
    }
    return false;
}

std::string TDBNavigator::ButtonHint(TNavigateBtn b) {
    switch (b) {
        case nbFirst: return "Primeiro registro";
        case nbPrior: return "Registro anterior";
        case nbNext: return "Próximo registro";
        case nbLast: return "Último registro";
        case nbInsert: return "Incluir registro";
        case nbDelete: return "Excluir registro";
        case nbEdit: return "Alterar registro";
        case nbPost: return "Gravar alterações";
        case nbCancel: return "Cancelar alterações";
        case nbRefresh: return "Atualizar dados";
    }
    return "";
}

bool TDBNavigator::BtnClick(TNavigateBtn b) {
    if (!VisibleButtons.Contains(b) || !ButtonEnabled(b)) return false;
    db::TDataSet* ds = link_.DataSet();
    TAliveToken alive = Alive();
    if (BeforeAction) BeforeAction(this, b);
    if (!alive) return true;
    link_.UpdateRecordNow();
    switch (b) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbDelete:
            if (ConfirmDelete && MessageDlg("Excluir registro?", mtConfirmation, {mbOK, mbCancel}) != mrOk) break;
            ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh:
            ds->Close();
            ds->Open();
            break;
    }
    if (alive && OnClick) OnClick(this, b);
    return true;
}

}  // namespace vcl
