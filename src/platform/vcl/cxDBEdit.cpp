#include "vcl/cxDBEdit.h"

#include "db/Fields.h"
#include "rtl/Strings.h"
#include "vcl/Jpeg.h"

namespace vcl {

template <class Base>
TcxDBEditOf<Base>::TcxDBEditOf(TComponent* AOwner) : Base(AOwner) {
    TFieldDataLink& link = DataBinding.DataLink();
    link.ControlReadOnly = [this] { return this->ReadOnly(); };
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        TFieldDataLink& l = DataBinding.DataLink();
        if (!l.Editing()) l.Edit();
        WriteField(*l.Field());
    };
}

template <class Base>
void TcxDBEditOf<Base>::LoadFromField() {
    db::TField* f = DataBinding.Field();
    rtl::Variant v = f ? FieldValue(*f) : rtl::Null;
    this->typing_ = false;
    loading_ = true;
    try {
        this->SetEditValue(v);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

template <class Base>
void TcxDBEditOf<Base>::EditValueChanged() {
    if (loading_) return;
    TFieldDataLink& link = DataBinding.DataLink();
    link.MarkModified();
    if (ImmediatePost()) link.PostEdit();
}

template <class Base>
void TcxDBEditOf<Base>::DefaultKeyPress(char32_t key) {
    if (key == 27) {
        DataBinding.DataLink().Reset();
        return;
    }
    if (!MayType(key)) return;
    Base::DefaultKeyPress(key);
}

template <class Base>
bool TcxDBEditOf<Base>::MayType(char32_t key) {
    bool edits = key >= 32 || key == 8 || (key == 13 && this->WantsKey(VK_RETURN, {}));
    return !edits || CanEdit();
}

template <class Base>
bool TcxDBEditOf<Base>::BeginNativeTyping(char32_t key) {
    return key != 27 && MayType(key);
}

template <class Base>
void TcxDBEditOf<Base>::UpdateRecord() {
    this->PostEditValue();
    DataBinding.DataLink().PostEdit();
}

template class TcxDBEditOf<TcxCustomTextEdit>;
template class TcxDBEditOf<TcxCustomButtonEdit>;
template class TcxDBEditOf<TcxCustomCurrencyEdit>;
template class TcxDBEditOf<TcxCustomSpinEdit>;
template class TcxDBEditOf<TcxCustomCalcEdit>;
template class TcxDBEditOf<TcxCustomDateEdit>;
template class TcxDBEditOf<TcxCustomMemo>;
template class TcxDBEditOf<TcxCustomCheckBox>;
template class TcxDBEditOf<TcxCustomLookupComboBox>;

std::string TcxCustomCalcEdit::ValueToText(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return "";
    if (Properties.DisplayFormat.empty()) return rtl::FloatToStr(v.AsFloat());
    return cxNumberToText(Properties.DisplayFormat, v);
}

std::string TcxDBCalcEdit::ValueToText(const rtl::Variant& v) const {
    if (Properties.DisplayFormat.empty())
        if (auto* f = dynamic_cast<const db::TNumericField*>(DataBinding.Field()); f && !f->DisplayFormat.empty())
            return cxNumberToText(f->DisplayFormat, v);
    return TcxCustomCalcEdit::ValueToText(v);
}

void TcxDBDateEdit::WriteField(db::TField& f) {
    if (value_.IsNullOrEmpty()) f.Clear();
    else f.SetAsDateTime(value_.AsDateTime());
}

rtl::Variant TcxDBMemo::FieldValue(const db::TField& f) const {
    return f.IsNull() ? rtl::Null : rtl::Variant(f.AsString());
}

void TcxDBCheckBox::Click() {
    if (!Enabled() || !CanEdit()) return;
    TcxDBEditOf::Click();
}

// ---- lookup combo boxes -----------------------------------------------------------

std::string TcxLookupComboBoxProperties::ListFields() const {
    if (ListColumns.empty()) return ListFieldNames;
    std::string names;
    for (const TcxLookupComboBoxColumn& c : ListColumns) names += (names.empty() ? "" : ";") + c.FieldName;
    return names;
}

std::vector<std::string> TcxLookupComboBoxProperties::ListHeader() const {
    std::vector<std::string> captions;
    bool any = false;
    for (const TcxLookupComboBoxColumn& c : ListColumns) {
        captions.push_back(c.Caption);
        any = any || !c.Caption.empty();
    }
    return any ? captions : std::vector<std::string>();
}

std::vector<TLookupRow> TcxCustomLookupComboBox::ListRows() const {
    return LookupRows(ListDataSet(), Properties.KeyFieldNames, Properties.ListFields(), Properties.ListFieldIndex);
}

std::string TcxCustomLookupComboBox::UserItemText(int index) const {
    std::vector<TLookupRow> rows = ListRows();
    return index >= 0 && index < int(rows.size()) ? rows[size_t(index)].Text : std::string();
}

std::string TcxCustomLookupComboBox::ValueToText(const rtl::Variant& v) const {
    return LookupText(ListDataSet(), Properties.KeyFieldNames, Properties.ListFields(), Properties.ListFieldIndex, v);
}

rtl::Variant TcxCustomLookupComboBox::TextToValue(const std::string& s) const {
    if (rtl::Trim(s).empty()) return rtl::Null;
    for (const TLookupRow& r : ListRows())
        if (rtl::AnsiSameText(r.Text, s)) return r.Key;
    return value_;  // a text of no row keeps the value
}

void TcxCustomLookupComboBox::UserSelect(int index) {
    std::vector<TLookupRow> rows = ListRows();
    if (index < 0 || index >= int(rows.size())) return;
    typing_ = false;
    TAliveToken alive = Alive();
    SetEditValue(rows[size_t(index)].Key);
    if (alive && Properties.OnCloseUp) Properties.OnCloseUp(this);
}

void TcxCustomLookupComboBox::DefaultKeyPress(char32_t key) {
    if (ReadOnly()) return;
    int i = LookupSearchKey(search_, key, ListRows());
    if (i >= 0) UserSelect(i);
}

void TcxCustomLookupComboBox::DoExit() {
    search_.clear();
    Inherited::DoExit();
}

void TcxDBLookupComboBox::UserSelect(int index) {
    if (!CanEdit()) return;
    TcxDBEditOf::UserSelect(index);
}

TcxDBImage::TcxDBImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    DataBinding.DataLink().ControlReadOnly = [this] { return Properties.ReadOnly; };
    DataBinding.DataLink().OnDataChange = [this] { LoadFromField(); };
    DataBinding.DataLink().OnActiveChange = [this] { LoadFromField(); };
}

void TcxDBImage::LoadFromField() {
    db::TField* f = DataBinding.Field();
    if (!f || f->IsNull()) {
        picture_.Clear();
        return;
    }
    if (Properties.GraphicClassName == "TJPEGImage") {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(f->AsBytes());
        picture_ = jpeg.AsPicture();
    } else {
        picture_.Clear();
        picture_.Data = f->AsBytes();
    }
}

}  // namespace vcl

