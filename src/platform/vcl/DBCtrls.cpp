#include "vcl/DBCtrls.h"

#include <algorithm>

#include "vcl/MaskUtils.h"

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace vcl {

// ---- TFieldDataLink --------------------------------------------------------------

void TFieldDataLink::SetFieldName(std::string name) {
    if (name == fieldName_) return;
    fieldName_ = std::move(name);
    BindField();
    Reset();
}

void TFieldDataLink::BindField() {
    db::TDataSet* ds = DataSet();
    // A name the dataset lacks leaves the control empty and read-only.
    field_ = Active() && ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const {
    if (ReadOnly || !Active() || !field_) return false;
    if (ControlReadOnly && ControlReadOnly()) return false;
    if (field_->ReadOnly || field_->FieldKind != db::fkData) return false;
    return DataSet()->CanModify();
}

bool TFieldDataLink::Edit() {
    if (!CanModify()) return false;
    db::TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::Reset() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::PostEdit() {
    if (modified_) UpdateRecord();
}

void TFieldDataLink::ActiveChanged() {
    BindField();
    if (OnActiveChange) OnActiveChange();
    Reset();
}

void TFieldDataLink::DataSetChanged() {
    BindField();
    Reset();
}

void TFieldDataLink::LayoutChanged() { DataSetChanged(); }

void TFieldDataLink::RecordChanged(db::TField* field) {
    if (field && field != field_) return;
    Reset();
}

void TFieldDataLink::UpdateData() {
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData();
    modified_ = false;
}

// ---- TDBTextControl ------------------------------------------------------------

template <class Base>
TDBTextControl<Base>::TDBTextControl(TComponent* AOwner) : Base(AOwner) {
    link_.ControlReadOnly = [this] { return this->ReadOnly; };
    link_.OnDataChange = [this] { LoadFromField(); };
    link_.OnUpdateData = [this] {
        if (!link_.Editing()) link_.Edit();
        WriteField(*link_.Field(), this->Text());
    };
}

template <class Base>
std::string TDBTextControl<Base>::FieldText(const db::TField& f, bool focused) const {
    return focused ? f.Text() : f.DisplayText();
}

template <class Base>
void TDBTextControl<Base>::WriteField(db::TField& f, const std::string& text) {
    f.SetText(text);
}

// The screens set plates, CNPJs and access keys as field masks and bind
// plain edits to them: the field's mask is the one the edit shows and types
// through, as a grid's cell does.
const std::string& TDBEdit::MaskFor(const db::TField& f) const {
    return f.EditMask.empty() ? EditMask : f.EditMask.Value();
}

namespace {
bool FieldTakesChar(const db::TField& f, char32_t c) {
    const bool digitOrSign = (c >= U'0' && c <= U'9') || c == U'+' || c == U'-';
    switch (f.DataType()) {
        case db::ftSmallint:
        case db::ftInteger:
        case db::ftLargeint: return digitOrSign;
        case db::ftFloat:
        case db::ftCurrency: return digitOrSign || c == char32_t(rtl::FormatSettings.DecimalSeparator);
        default: return true;
    }
}
}  // namespace

void TDBEdit::KeyPress(char32_t& key) {
    TDBTextControl::KeyPress(key);
    db::TField* f = link_.Field();
    // a mask decides for itself which keys fill its positions
    if (key >= 32 && f && MaskFor(*f).empty() && !FieldTakesChar(*f, key)) key = 0;
}

std::string TDBEdit::FieldText(const db::TField& f, bool focused) const {
    const std::string& mask = MaskFor(f);
    if (mask.empty()) return TDBTextControl::FieldText(f, focused);
    return FormatMaskText(mask, f.Text());
}

int TDBEdit::FieldMaxLength(const db::TField& f) const {
    const std::string& mask = MaskFor(f);
    if (mask.empty()) return TDBTextControl::FieldMaxLength(f);
    return std::max(f.Size(), rtl::Length(TEditMask(mask).EditText("")));
}

void TDBEdit::WriteField(db::TField& f, const std::string& text) {
    const std::string& mask = MaskFor(f);
    if (mask.empty()) return TDBTextControl::WriteField(f, text);
    TEditMask m(mask);
    f.SetText(m.Stored(m.EditText(text)));
}

template <class Base>
void TDBTextControl<Base>::LoadFromField() {
    db::TField* f = link_.Field();
    // The limit follows the field (and a mask given to it later) until the
    // screen sets one of its own.
    if (f && f->DataType() == db::ftString && (this->MaxLength == 0 || this->MaxLength == fieldMaxLength_))
        this->MaxLength = fieldMaxLength_ = FieldMaxLength(*f);
    loading_ = true;
    try {
        this->SetText(f ? FieldText(*f, focused_) : std::string());
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

template <class Base>
void TDBTextControl<Base>::TextChanged() {
    if (!loading_) link_.MarkModified();
    Base::TextChanged();
}

template <class Base>
void TDBTextControl<Base>::DefaultKeyPress(char32_t key) {
    if (key == 27) {
        link_.Reset();
        this->SelectAll();
        return;
    }
    if (!MayType(key)) return;
    Base::DefaultKeyPress(key);
}

template <class Base>
bool TDBTextControl<Base>::MayType(char32_t key) {
    bool edits = key >= 32 || key == 8 || (key == 13 && this->WantsKey(VK_RETURN, {}));
    // Typing needs the field writable and the dataset in edit.
    return !edits || (!this->ReadOnly && link_.Edit());
}

template <class Base>
bool TDBTextControl<Base>::BeginNativeTyping(char32_t key) {
    // Escape drops the edit in DefaultKeyPress.
    return key != 27 && MayType(key);
}

template <class Base>
void TDBTextControl<Base>::UpdateRecord() {
    try {
        link_.PostEdit();
    } catch (...) {
        this->SelectAll();
        throw;
    }
}

template <class Base>
void TDBTextControl<Base>::DoEnter() {
    focused_ = true;
    if (!link_.Modified()) LoadFromField();
    Base::DoEnter();
}

template <class Base>
void TDBTextControl<Base>::DoExit() {
    Base::DoExit();
    focused_ = false;
    if (!link_.Modified()) LoadFromField();
}

template class TDBTextControl<TCustomEdit>;
template class TDBTextControl<TCustomMemo>;

std::string TDBMemo::FieldText(const db::TField& f, bool) const {
    return f.IsBlob() ? f.AsString() : f.Text();
}

std::string TRxDBRichEdit::FieldText(const db::TField& f, bool) const { return f.AsString(); }

std::string TDBDateEdit::FieldText(const db::TField& f, bool) const {
    if (f.IsNull()) return "";
    rtl::TDateTime d = f.AsDateTime();
    return DisplayFormat.empty() ? rtl::DateToStr(d) : rtl::FormatDateTime(DisplayFormat, d);
}

void TDBDateEdit::WriteField(db::TField& f, const std::string& text) {
    std::string t = rtl::Trim(text);
    if (t.empty()) f.Clear();
    else f.SetAsDateTime(TypedDate(t));
}

rtl::TDateTime TDBDateEdit::Date() const {
    rtl::TDateTime d{};
    if (!TryTypedDate(rtl::Trim(Text()), d)) return rtl::TDateTime{};
    return d;
}

void TDBDateEdit::SetDate(rtl::TDateTime d) { SetText(rtl::DateToStr(d)); }

// ---- TDBText -------------------------------------------------------------------

std::string TDBText::GetText() const {
    db::TField* f = link_.Field();
    return f ? f->DisplayText() : std::string();
}

// ---- TDBCheckBox ---------------------------------------------------------------

namespace {
// The first of a ';'-separated list of values.
std::string FirstValue(const std::string& values) {
    size_t p = values.find(';');
    return p == std::string::npos ? values : values.substr(0, p);
}

bool ValueListHas(const std::string& values, const std::string& text) {
    size_t start = 0;
    for (;;) {
        size_t p = values.find(';', start);
        std::string item = values.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (rtl::AnsiSameText(item, text)) return true;
        if (p == std::string::npos) return false;
        start = p + 1;
    }
}
}  // namespace

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {
    link_.ControlReadOnly = [this] { return ReadOnly; };
    link_.OnDataChange = [this] { SetState(FieldState()); };
    link_.OnUpdateData = [this] {
        if (!link_.Editing()) link_.Edit();
        WriteState(pending_ ? *pending_ : State());
    };
}

TCheckBoxState TDBCheckBox::FieldState() const {
    db::TField* f = link_.Field();
    if (!f || f->IsNull()) return cbGrayed;
    if (f->DataType() == db::ftBoolean) return f->AsBoolean() ? cbChecked : cbUnchecked;
    std::string t = f->Text();
    if (ValueListHas(ValueChecked, t)) return cbChecked;
    if (ValueListHas(ValueUnchecked, t)) return cbUnchecked;
    return cbGrayed;
}

void TDBCheckBox::WriteState(TCheckBoxState s) {
    db::TField& f = *link_.Field();
    if (s == cbGrayed) f.Clear();
    else if (f.DataType() == db::ftBoolean) f.SetAsBoolean(s == cbChecked);
    else f.SetText(FirstValue(s == cbChecked ? ValueChecked : ValueUnchecked));
}

void TDBCheckBox::Toggle() {
    if (!link_.Edit()) return;
    TCheckBoxState next = State() == cbUnchecked ? cbChecked
                          : State() == cbChecked && AllowGrayed ? cbGrayed
                                                                : cbUnchecked;
    // The field holds the new value before the click handlers run.
    pending_ = next;
    link_.MarkModified();
    try {
        link_.PostEdit();
    } catch (...) {
        pending_.reset();
        throw;
    }
    pending_.reset();
    SetState(next);
}

// ---- TDBComboBox ---------------------------------------------------------------

TDBComboBox::TDBComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
    link_.ControlReadOnly = [this] { return ReadOnly; };
    link_.OnDataChange = [this] {
        db::TField* f = link_.Field();
        SetText(f ? f->Text() : std::string());
    };
    link_.OnUpdateData = [this] {
        if (!link_.Editing()) link_.Edit();
        link_.Field()->SetText(Text());
    };
}

void TDBComboBox::ChooseItem(int index) {
    link_.MarkModified();
    Inherited::ChooseItem(index);
}

void TDBComboBox::DefaultKeyPress(char32_t key) {
    if (key == 27) {
        link_.Reset();
        return;
    }
    if ((key >= 32 || key == 8) && !CanEdit()) return;
    Inherited::DefaultKeyPress(key);
    if (key >= 32 || key == 8) link_.MarkModified();
}

bool TDBComboBox::BeginNativeTyping(char32_t key) {
    if (key < 32 && key != 8) return false;
    if (!CanEdit()) return false;
    link_.MarkModified();
    return true;
}

// ---- TDBRadioGroup -------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {
    link_.ControlReadOnly = [this] { return ReadOnly; };
    link_.OnDataChange = [this] {
        db::TField* f = link_.Field();
        int index = -1;
        if (f && !f->IsNull()) {
            std::string v = f->Text();
            for (int i = 0; i < Items.Count() && index < 0; ++i)
                if (ValueOf(i) == v) index = i;
        }
        SetItemIndex(index);
    };
    link_.OnUpdateData = [this] {
        if (!link_.Editing()) link_.Edit();
        int i = pending_ >= 0 ? pending_ : ItemIndex();
        if (i < 0) link_.Field()->Clear();
        else link_.Field()->SetText(ValueOf(i));
    };
}

std::string TDBRadioGroup::ValueOf(int index) const {
    if (index < 0 || index >= Items.Count()) return "";
    return index < Values.Count() ? Values[index] : Items[index];
}

std::string TDBRadioGroup::Value() const { return ValueOf(ItemIndex()); }

void TDBRadioGroup::UserSelect(int index) {
    if (index < 0 || index >= Items.Count() || ReadOnly || !ItemEnabled(index) || !link_.Edit()) return;
    pending_ = index;
    link_.MarkModified();
    try {
        link_.PostEdit();
    } catch (...) {
        pending_ = -1;
        throw;
    }
    pending_ = -1;
    SetItemIndex(index);
}

// ---- lookup lists ----------------------------------------------------------------

namespace {
std::string ListFieldName(std::string_view listField, int index) {
    std::vector<std::string> names = db::SplitFieldNames(listField);
    if (names.empty()) return "";
    if (index < 0 || index >= int(names.size())) index = 0;
    return names[size_t(index)];
}
}  // namespace

std::vector<TLookupRow> LookupRows(db::TDataSet* list, std::string_view keyField,
                                   std::string_view listField, int listFieldIndex) {
    std::vector<TLookupRow> rows;
    if (!list || !list->Active()) return rows;
    db::TField* key = list->FindField(keyField);
    db::TField* text = list->FindField(ListFieldName(listField, listFieldIndex));
    if (!key) return rows;
    std::vector<db::TField*> fields;
    for (const std::string& name : db::SplitFieldNames(listField)) fields.push_back(list->FindField(name));
    int n = list->ViewRowCount();
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto view = list->ViewRow(i, true);
        if (!view.Valid()) continue;
        TLookupRow row{key->Value(), text ? text->DisplayText() : std::string(), {}};
        for (db::TField* f : fields) row.Columns.push_back(f ? f->DisplayText() : std::string());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string LookupText(db::TDataSet* list, std::string_view keyField, std::string_view listField,
                       int listFieldIndex, const rtl::Variant& key) {
    if (key.IsNullOrEmpty()) return "";
    for (const TLookupRow& r : LookupRows(list, keyField, listField, listFieldIndex))
        if (r.Key == key) return r.Text;
    return "";
}

int LookupFindPrefix(const std::vector<TLookupRow>& rows, std::string_view prefix) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rtl::StartsText(prefix, rows[i].Text)) return int(i);
    return -1;
}

int LookupSearchKey(std::string& search, char32_t key, const std::vector<TLookupRow>& rows) {
    if (key == 8) {
        int n = rtl::Length(search);
        search = n > 0 ? rtl::Copy(search, 1, n - 1) : std::string();
        return -1;
    }
    if (key < 32) return -1;
    std::string next = search + rtl::CharToUtf8(key);
    int i = LookupFindPrefix(rows, next);
    if (i >= 0) search = next;
    return i;
}

// ---- TDBLookupComboBox -----------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    TabStop = true;
    Color = clWindow;
    link_.ControlReadOnly = [this] { return ReadOnly; };
    link_.OnDataChange = [this] {
        db::TField* f = link_.Field();
        keyValue_ = f ? f->Value() : rtl::Null;
    };
}

void TDBLookupComboBox::SetListSource(db::TDataSource* ds) {
    if (ds == listSource_) return;
    if (listSource_) listSource_->RemoveFreeNotification(this);
    listSource_ = ds;
    if (ds) ds->FreeNotification(this);
}

void TDBLookupComboBox::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    if (op == opRemove && c == listSource_) listSource_ = nullptr;
}

rtl::Variant TDBLookupComboBox::KeyValue() const {
    if (db::TField* f = link_.Field()) return f->Value();
    return keyValue_;
}

void TDBLookupComboBox::LocateList(const rtl::Variant& key) {
    db::TDataSet* list = ListDataSet();
    if (list && list->Active() && !key.IsNullOrEmpty() && !KeyField.empty()) list->Locate(KeyField, key);
}

void TDBLookupComboBox::SetKeyValue(const rtl::Variant& v) {
    keyValue_ = v;
    LocateList(v);
}

std::vector<TLookupRow> TDBLookupComboBox::ListRows() const {
    return LookupRows(ListDataSet(), KeyField, ListField, ListFieldIndex);
}

std::string TDBLookupComboBox::UserItemText(int index) const {
    std::vector<TLookupRow> rows = ListRows();
    return index >= 0 && index < int(rows.size()) ? rows[size_t(index)].Text : std::string();
}

std::string TDBLookupComboBox::GetText() const {
    return LookupText(ListDataSet(), KeyField, ListField, ListFieldIndex, KeyValue());
}

void TDBLookupComboBox::UserSelect(int index) {
    TAliveToken alive = Alive();
    if (OnDropDown) OnDropDown(this);
    if (alive) PickRow(index, true);
}

void TDBLookupComboBox::PickRow(int index, bool closeUp) {
    std::vector<TLookupRow> rows = ListRows();
    if (index < 0 || index >= int(rows.size()) || ReadOnly) {
        if (closeUp && OnCloseUp) OnCloseUp(this);
        return;
    }
    rtl::Variant key = rows[size_t(index)].Key;
    TAliveToken alive = Alive();
    if (!link_.DataSource() || link_.FieldName().empty()) {
        keyValue_ = key;
    } else if (link_.Edit()) {
        link_.Field()->SetValue(key);
        keyValue_ = key;
    } else {
        if (closeUp && OnCloseUp) OnCloseUp(this);
        return;
    }
    LocateList(key);
    if (alive) DoClick();
    if (alive && closeUp && OnCloseUp) OnCloseUp(this);
}

void TDBLookupComboBox::DefaultKeyPress(char32_t key) {
    // Typing searches the closed list: the row is chosen, no list closes.
    int i = LookupSearchKey(search_, key, ListRows());
    if (i >= 0) PickRow(i, false);
}

void TDBLookupComboBox::DoExit() {
    search_.clear();
    Inherited::DoExit();
}

}  // namespace vcl
