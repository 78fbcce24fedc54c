/*
 * Holds a result as rows of a column store and layers a cursor, fields, editing, search, filter,
 * sorting and cached updates over it. A record handle names either a row of the store or a Rec
 * with values of its own; Touch turns the first into the second before a change. While storeOrder_
 * holds, the store itself is the order and recs_ is empty. Field reads go through ActiveRec, so
 * handlers see the record being worked on. Code that moves cur_ or sets override_ calls Sync or
 * holds a SyncAtExit, to keep the cached browsed row in step.
 */
#include "db/DataSet.h"
#include "rtl/Messages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "db/DataSource.h"
#include "db/FilterExpr.h"
#include "rtl/Strings.h"

namespace db {

void DatabaseError(std::string_view message, std::string_view componentName) {
    if (componentName.empty()) throw EDatabaseError(std::string(message));
    throw EDatabaseError(std::string(componentName) + ": " + std::string(message));
}

const char* FieldTypeName(TFieldType t) {
    // Indexed by the enum's value, so the names have to follow the declaration order of
    // TFieldType: ftInteger is 3 and gives "Integer".
    static const char* const names[] = {"Unknown", "String",  "Smallint", "Integer", "Largeint",
                                        "Boolean", "Float",   "Currency", "Date",    "Time",
                                        "DateTime", "Memo",   "Blob",     "Variant"};
    return names[int(t)];
}

bool IsPlainName(std::string_view s) {
    // The casts are needed because the character functions are undefined for a negative char, such
    // as a byte of an accented letter. "A$1" passes, while "$A" and "1A" fail on their first
    // character.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#')) return false;
    return true;
}

TFieldType FieldTypeOf(rtl::VarType t) {
    switch (t) {
        case rtl::VarType::Integer: return ftInteger;
        case rtl::VarType::Double: return ftFloat;
        case rtl::VarType::Boolean: return ftBoolean;
        case rtl::VarType::String: return ftString;
        case rtl::VarType::DateTime: return ftDateTime;
        case rtl::VarType::Bytes: return ftBlob;
        default: return ftUnknown;
    }
}

std::vector<std::string> SplitFieldNames(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
    // " A;;B " gives "A" and "B". At the last part e becomes names.size(), so start ends one past
    // it and the loop stops, also for an empty list.
    while (start <= names.size()) {
        size_t e = names.find(';', start);
        if (e == std::string_view::npos) e = names.size();
        std::string n = rtl::Trim(names.substr(start, e - start));
        if (!n.empty()) out.push_back(std::move(n));
        start = e + 1;
    }
    return out;
}

// Points field access at one record (filter, calculation, apply) for the
// lifetime of the scope.
class TDataSet::OverrideScope {
public:
    OverrideScope(const TDataSet& ds, RecH r) : ds_(ds), saved_(ds.override_) {
        ds.override_ = r;
        ds.Sync();
    }
    // Puts back the override found on entry instead of clearing it, so scopes can nest, as when a
    // record is calculated while another one is being written.
    ~OverrideScope() {
        ds_.override_ = saved_;
        ds_.Sync();
    }

private:
    const TDataSet& ds_;
    RecH saved_;
};

namespace {

// Static, because ValueOf returns references. Null stands for a value that is not there;
// EmptyValue is the Unassigned one, used for a calculated field whose row has not been calculated
// yet.
const rtl::Variant& NullValue() {
    static const rtl::Variant v = rtl::Null;
    return v;
}

const rtl::Variant& EmptyValue() {
    static const rtl::Variant v;
    return v;
}

// Whether a declared field may take a result column of another type. Numbers and booleans form one
// group, dates and times another, and text and blobs accept each other. A type outside the groups,
// such as ftUnknown, matches anything; ftDate against ftInteger fails.
bool SameFamily(TFieldType a, TFieldType b) {
    auto family = [](TFieldType t) {
        switch (t) {
            case ftSmallint: case ftInteger: case ftLargeint: case ftFloat: case ftCurrency: case ftBoolean: return 1;
            case ftDate: case ftTime: case ftDateTime: return 2;
            case ftString: case ftMemo: return 3;
            case ftBlob: return 4;
            default: return 0;
        }
    };
    int fa = family(a), fb = family(b);
    return fa == 0 || fb == 0 || fa == fb || (fa == 4 && fb == 3) || (fa == 3 && fb == 4);
}

}  // namespace

TDataSet::TDataSet(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TDataSet::~TDataSet() {
    // The loop runs over a copy, so a source that takes itself off sources_ while being told does
    // not upset it.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSetGone();
    // An update object that has since been given to another dataset keeps that link.
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->SetDataSet(nullptr);
    DropStore();
}

// ---- state -----------------------------------------------------------------

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) DatabaseError(rtl::msg::DataSetClosed(), Name());
}

// Entering the present state again does nothing. A real change also clears modified_, so code that
// wants the flag set has to set it after the change; the event goes out last, when state and flag
// already agree.
void TDataSet::SetState(TDataSetState s) {
    if (state_ == s) return;
    state_ = s;
    Sync();
    modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::Open() {
    if (Active()) return;
    DoNotify(BeforeOpen);
    // dsOpening holds while the rows load, so Active() and handlers can tell a dataset on its way
    // from an open one. It is set directly, without SetState, so the sources hear nothing until
    // the cursor stands on a row.
    state_ = dsOpening;
    Sync();
    try {
        InternalOpen();
        BindFieldSlots();
        // Sorting comes before filtering: RebuildView walks recs_ in order, so the view takes over
        // the sorted order without a sort of its own.
        if (!sortKeys_.empty()) SortAll();
        if (filtered_) RebuildView();
    } catch (...) {
        // A failure in loading, sorting or filtering takes the dataset back to closed, and the
        // caller gets the original exception.
        ClearRecords();
        InternalClose();
        state_ = dsInactive;
        Sync();
        throw;
    }
    state_ = dsInactive;
    // On the first row before the controls hear of the new state.
    ResetCursor();
    SetState(dsBrowse);
    DoNotify(AfterOpen);
    if (!IsEmpty()) DoNotify(AfterScroll);
}

void TDataSet::Close() {
    if (!Active()) return;
    DoNotify(BeforeClose);
    ClearRecords();
    InternalClose();
    filterExpr_.reset();
    // Default fields go with the cursor; persistent ones stay declared.
    for (size_t i = fields_.size(); i-- > 0;)
        if (!persistent_[i]) {
            fields_.erase(fields_.begin() + long(i));
            persistent_.erase(persistent_.begin() + long(i));
        }
    // Declared fields outlive the rows, so their slot numbers are withdrawn until BindFieldSlots
    // gives new ones at the next opening.
    for (auto& f : fields_) f->slot_ = -1;
    state_ = dsBrowse;  // so that SetState notifies
    SetState(dsInactive);
    DoNotify(AfterClose);
}

void TDataSet::ClearRecords() {
    DropStore();
    useView_ = false;
    editBuf_ = Rec{};
    editTarget_ = RecH();
    cur_ = -1;
    Sync();
    bof_ = eof_ = true;
    modified_ = false;
}

void TDataSet::EmptyRecords() {
    CheckActive();
    // A pending edit has to end before the rows go, since editTarget_ may name a row of the store
    // about to be dropped.
    Cancel();
    DoNotify(BeforeScroll);
    DropStore();
    ResetCursor();
    DataEvent(deDataSetChange);
    DoNotify(AfterScroll);
}

bool TDataSet::HasPersistentFields() const {
    return std::find(persistent_.begin(), persistent_.end(), true) != persistent_.end();
}

void TDataSet::AdoptField(std::unique_ptr<TField> field) {
    if (Active()) DatabaseError(rtl::msg::DataSetOpen(), Name());
    field->dataSet_ = this;
    fields_.push_back(std::move(field));
    // persistent_ runs parallel to fields_, index for index, so an insertion or removal has to be
    // made in both.
    persistent_.push_back(true);
}

void TDataSet::RemoveField(std::string_view name) {
    if (Active()) DatabaseError(rtl::msg::DataSetOpen(), Name());
    for (size_t i = 0; i < fields_.size(); ++i)
        if (rtl::SameText(fields_[i]->FieldName(), name)) {
            fields_.erase(fields_.begin() + std::ptrdiff_t(i));
            persistent_.erase(persistent_.begin() + std::ptrdiff_t(i));
            return;
        }
}

// Gives each field its index in fields_ as slot, which is also its place in a record's values. A
// field the store has a column for can read it directly; the others are pointed at kUnbound. It
// has to run after loading, because the column pointers belong to the store just filled.
void TDataSet::BindFieldSlots() {
    hasCalc_ = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->slot_ = int(i);
        fields_[i]->storeCol_ = store_.ColumnOf(int(i));
        fields_[i]->browsed_ = fields_[i]->storeCol_ ? &browsed_ : &TField::kUnbound;
        fields_[i]->BindPlainReads(store_.Rows());
        if (fields_[i]->FieldKind != fkData) hasCalc_ = true;
    }
    SetShortNextEnd();
}

// ---- the row store -----------------------------------------------------------

void TDataSet::DropStore() {
    for (auto& f : fields_) {  // until the fields are bound to the next store
        f->storeCol_ = nullptr;
        f->browsed_ = &TField::kUnbound;
        f->BindPlainReads(0);
    }
    // Assigning a new vector gives the memory back, where clear() would keep the capacity of a
    // large result.
    recs_ = std::vector<RecRef>();
    storeOrder_ = false;
    SetShortNextEnd();
    deleted_ = std::vector<RecRef>();
    committed_.clear();
    committedDeleted_ = std::vector<RecRef>();
    view_ = std::vector<RecH>();
    store_.Clear();
    storeCalc_.clear();
    Sync();
}

// Expressions come untyped, and integer columns may hold fractions (SUM over
// NUMBER): the values decide. An untyped column takes the type of its first
// value; an integer one (or an untyped one whose first value is an integer)
// is a Float one when its first value is a number and any value a fraction.
TFieldType TDataSet::InferType(const ColumnDesc& column, int stored) const {
    TFieldType t = column.DataType;
    // Columns with a definite type other than integer keep it without a look at the values. A
    // column left out of the store (stored is -1) has no values to ask, so an untyped one counts
    // as text.
    if ((t != ftUnknown && t != ftInteger) || stored < 0) return t == ftUnknown ? ftString : t;
    TFieldType first = FieldTypeOf(store_.FirstType(size_t(stored)));
    bool fraction = store_.AnyDouble(size_t(stored));
    if (t == ftUnknown && first != ftInteger) return first == ftUnknown ? ftString : first;
    if (first == ftFloat || (first == ftInteger && fraction)) return ftFloat;
    return t;
}

// Reads a result into the row store, a column of the store for each
// column of the result that a field reads; the fields come from the result
// or are the ones the dataset declares.
class TDataSet::Loader : public RowTarget {
public:
    explicit Loader(TDataSet& ds) : ds_(ds) {}

    std::vector<int> Begin(const std::vector<ColumnDesc>& columns) override {
        ds_.DropStore();
        // Without declared fields, each column is kept and becomes the field of the same index.
        // With them, fields find columns by name: fields B, A over a result A, B, C give slotCol
        // {1, 0} and places {0, 1, -1}, and C is not stored.
        direct_ = !ds_.HasPersistentFields();
        std::vector<int> slotCol;
        kept_.assign(columns.size(), direct_);
        if (direct_) {
            for (size_t c = 0; c < columns.size(); ++c) slotCol.push_back(int(c));
        } else {
            slotCol.assign(ds_.fields_.size(), -1);
            for (size_t i = 0; i < slotCol.size(); ++i) {
                TField& f = *ds_.fields_[i];
                // Calculated and lookup fields take no column, even when the result has one of the
                // same name.
                if (f.FieldKind != fkData) continue;
                for (size_t c = 0; c < columns.size(); ++c)
                    if (rtl::SameText(columns[c].Name, f.FieldName())) {
                        slotCol[i] = int(c);
                        kept_[c] = true;
                        break;
                    }
            }
        }
        colOf_ = slotCol;
        ds_.store_.Reset(kept_, std::move(slotCol));
        row_.assign(columns.size(), rtl::Variant());
        std::vector<int> places(columns.size(), -1);
        for (size_t c = 0; c < columns.size(); ++c)
            if (kept_[c]) places[c] = int(c);
        begun_ = true;
        return places;
    }

    rtl::Variant* NewRow() override {
        // A row reaches the store one step late: the caller fills the buffer after this returns,
        // so the row is added when the next one is asked for, and the last one by Finish.
        TakeRow();
        pending_ = true;
        return row_.data();
    }
    // the store copies the values as they come, with no Variant between
    RowStore* RawStore() override { return &ds_.store_; }

    // The rows take their fields once the columns' types are final.
    void Finish(const std::vector<ColumnDesc>& columns) {
        // A statement without a result set never calls Begin; it is made up for here, so the old
        // rows are dropped in that case too.
        if (!begun_) Begin(columns);
        TakeRow();
        RowStore& store = ds_.store_;
        // the order: every row of the store, numbered from here, made
        // records only once something needs them
        ds_.storeBaseId_ = ds_.nextId_;
        // The rows take one block of ids: five rows with nextId_ at 10 use 10 to 14, and the next
        // inserted record gets 15.
        ds_.nextId_ += int64_t(store.Rows());
        ds_.storeOrder_ = true;
        ds_.SetShortNextEnd();
        std::vector<TFieldType> types(columns.size());
        for (size_t c = 0; c < columns.size(); ++c)
            types[c] = ds_.InferType(columns[c], c < kept_.size() && kept_[c] ? int(c) : -1);
        if (direct_) {
            ds_.fields_.clear();
            ds_.persistent_.clear();
            for (size_t c = 0; c < columns.size(); ++c) {
                auto f = CreateField(types[c], columns[c].Size);
                f->SetFieldName(columns[c].Name);
                f->dataSet_ = &ds_;
                ds_.fields_.push_back(std::move(f));
                ds_.persistent_.push_back(false);
            }
        } else {
            for (size_t i = 0; i < ds_.fields_.size(); ++i) {
                TField& f = *ds_.fields_[i];
                if (f.FieldKind != fkData) continue;
                if (colOf_[i] < 0) DatabaseError(rtl::msg::FieldNotFound(f.FieldName()), ds_.Name());
                // An expression's column without a value says nothing of its
                // type (an empty result, every row null): the field's holds.
                const size_t c = size_t(colOf_[i]);
                if (columns[c].DataType == ftUnknown && ds_.store_.FirstType(c) == rtl::VarType::Empty) continue;
                // The comparison is by family, so a declared ftSmallint field accepts an ftFloat
                // column while an ftDateTime one does not. The field keeps its declared type
                // either way.
                if (!SameFamily(f.DataType(), types[size_t(colOf_[i])]))
                    DatabaseError(rtl::msg::FieldTypeMismatch(f.FieldName(), FieldTypeName(f.DataType()),
                                                             FieldTypeName(types[size_t(colOf_[i])])),
                                  ds_.Name());
            }
        }
    }

private:
    // The row written last goes into the store.
    void TakeRow() {
        if (!pending_) return;
        pending_ = false;
        ds_.store_.Add(row_.data());
    }

    TDataSet& ds_;
    bool direct_ = true, begun_ = false, pending_ = false;
    std::vector<bool> kept_;  // per column: read by a field
    std::vector<int> colOf_;  // per field slot: its column, -1 for none
    // One value per result column, used again for each row.
    std::vector<rtl::Variant> row_;
};

void TDataSet::LoadRows(const std::vector<ColumnDesc>& columns, std::vector<std::vector<rtl::Variant>>&& rows) {
    Loader load(*this);
    std::vector<int> slots = load.Begin(columns);
    for (auto& row : rows) WriteRow(load.NewRow(), slots, row);
    load.Finish(columns);
}

void TDataSet::LoadRows(Statement& st, const std::function<void(Statement&)>& ran) {
    Loader load(*this);
    st.Open(load);
    // Called when the statement has run and before the fields are settled. The columns are asked
    // for only after this, since types that depend on the values are not known before the rows
    // have been read.
    if (ran) ran(st);
    load.Finish(st.Columns());
}

void TDataSet::CreateFieldsFromDefs() {
    // Declared fields take precedence; definitions only build fields for a dataset that has none.
    if (HasPersistentFields()) return;
    fields_.clear();
    persistent_.clear();
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
        const TFieldDef& d = fieldDefs_.Items(i);
        auto f = CreateField(d.DataType, d.Size);
        f->SetFieldName(d.Name);
        f->Required = d.Required;
        f->dataSet_ = this;
        fields_.push_back(std::move(f));
        persistent_.push_back(false);
    }
}

// ---- navigation --------------------------------------------------------------

void TDataSet::ResetCursor() {
    // cur_ is -1 when there is no record. On an empty set both bof_ and eof_ end up true;
    // otherwise only bof_ does.
    cur_ = VisibleCount() > 0 ? 0 : -1;
    Sync();
    bof_ = true;
    eof_ = VisibleCount() == 0;
    CalcCurrent();
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    DoNotify(BeforeScroll);
    ResetCursor();
    DataEvent(deDataSetChange);
    DoNotify(AfterScroll);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    DoNotify(BeforeScroll);
    // On an empty set this gives -1, the mark for no current record.
    cur_ = VisibleCount() - 1;
    Sync();
    eof_ = true;
    bof_ = VisibleCount() == 0;
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterScroll);
}

void TDataSet::CheckBrowsedRow() const {
    // browsed_ and shortNextEnd_ are cached copies of what PlainRow and ShortNextEnd work out from
    // the state. This check compares them and aborts the program on a difference, since a cursor
    // reading the wrong row would otherwise go unnoticed.
    if (shortNextEnd_ != ShortNextEnd()) {
        std::fprintf(stderr, "dataset '%s': shortNextEnd_ does not follow its parts\n", Name().c_str());
        std::abort();
    }
    if (eof_ && browsed_ < shortNextEnd_) {
        std::fprintf(stderr, "dataset '%s': Eof on row %zu before the last\n", Name().c_str(), browsed_);
        std::abort();
    }
    if (browsed_ == PlainRow()) return;
    std::fprintf(stderr, "dataset '%s': browsed row %zu where its state gives %zu\n", Name().c_str(), browsed_,
                 PlainRow());
    std::abort();
}

void TDataSet::NextOther() {
    // A browsed step within the records with no event, calculated field or
    // control to run is MoveBy(1)'s whole work: taken here without it.
    const int to = cur_ + 1;
    // A step off the last record fails the test on VisibleCount() and goes to MoveBy, which is
    // where eof_ gets set.
    if (state_ == dsBrowse && !eof_ && to < VisibleCount() && !BeforeScroll && !AfterScroll && !hasCalc_ &&
        disableCount_ == 0 && sources_.empty()) {
        cur_ = to;
        Sync();
        bof_ = false;
        // The event counter moves although nobody is told, so the step still shows there as a
        // change.
        ++dataEvents_;
        return;
    }
    MoveBy(1);
}

int TDataSet::MoveBy(int distance) {
    if (state_ != dsBrowse) {  // browsing, the common case, has nothing to check
        CheckActive();
        CheckBrowseMode();
    }
    // Standing at the end in the wanted direction gives 0 and runs no scroll events, so a loop
    // that has met Eof can call again without effect.
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    DoNotify(BeforeScroll);
    int n = VisibleCount();
    bof_ = eof_ = false;
    // Worked in long, so a large distance does not overflow where long is wider than int. With
    // five records and cur_ at 3, a distance of 4 aims at 7, stops at 4 with eof_ set, and returns
    // 1. A step that lands exactly on the last record leaves eof_ false.
    long target = long(cur_) + distance;
    if (target >= n) {
        target = n - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = n > 0 ? 0 : -1;
        bof_ = true;
        if (n == 0) eof_ = true;
    }
    int moved = int(target - cur_);
    cur_ = int(target);
    Sync();
    CalcCurrent();
    DataEvent(deDataSetScroll);
    DoNotify(AfterScroll);
    return moved;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return VisibleCount();
}

int TDataSet::RecNo() const {
    CheckActive();
    return cur_ + 1;
}

void TDataSet::SetRecNo(int n) {
    CheckActive();
    // Numbers count from 1. One outside the visible records, or that of the current record, is
    // ignored without an event.
    if (n < 1 || n > VisibleCount() || n == RecNo()) return;
    MoveBy(n - RecNo());
    bof_ = cur_ == 0 && bof_;
    eof_ = false;
}

bool TDataSet::IsEmpty() const {
    CheckActive();
    // A record being inserted counts, although it is not among the visible ones yet.
    return VisibleCount() == 0 && state_ != dsInsert;
}

// ---- fields ------------------------------------------------------------------

TField& TDataSet::Fields(int i) const {
    if (i < 0 || i >= FieldCount()) DatabaseError(rtl::msg::FieldIndex(), Name());
    return *fields_[size_t(i)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (rtl::SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* f = FindField(name)) return *f;
    DatabaseError(rtl::msg::FieldNotFound(name), Name());
}

std::vector<TField*> TDataSet::FieldList(std::string_view names) const {
    std::vector<TField*> out;
    for (const auto& n : SplitFieldNames(names)) out.push_back(&FieldByName(n));
    return out;
}

TDataSet::RecH TDataSet::ActiveRec() const {
    // An override wins over the state, which is how filters, calculations and row views read a
    // record other than the current one through the ordinary fields. After that an edit or insert
    // reads its buffer, and the other open states read the current record.
    if (override_) return override_;
    switch (state_) {
        case dsInactive: CheckActive(); return RecH();
        case dsEdit:
        case dsInsert: return RecH::Of(&editBuf_);
        default: return CurrentRec();
    }
}

const rtl::Variant& TDataSet::ValueOf(RecH h, int slot) const {
    if (slot < 0) return NullValue();
    if (!h.Packed()) {
        const Rec* r = h.Get();
        return size_t(slot) < r->v.size() ? r->v[size_t(slot)] : NullValue();
    }
    // Values of a store row come through a buffer kept per slot, so the returned reference lasts
    // only until the same slot is read for another row. Copy it before comparing two rows, as
    // CompareRecs does.
    if (store_.Holds(slot)) return store_.Read(h.RowNo(), slot);
    // a calculated field of a row not calculated yet is Unassigned
    auto it = storeCalc_.find(h.RowNo());
    if (it == storeCalc_.end()) return size_t(slot) < fields_.size() ? EmptyValue() : NullValue();
    return size_t(slot) < it->second.size() ? it->second[size_t(slot)] : NullValue();
}

std::vector<rtl::Variant> TDataSet::ValuesOf(RecH h) const {
    if (!h.Packed()) return h.Get()->v;
    // Starts as Unassigned, which is what a calculated field keeps when its row has no entry in
    // storeCalc_.
    std::vector<rtl::Variant> out(fields_.size());
    auto calc = storeCalc_.find(h.RowNo());
    for (size_t i = 0; i < out.size(); ++i) {
        if (store_.Holds(int(i))) store_.ReadInto(h.RowNo(), int(i), out[i]);
        else if (calc != storeCalc_.end() && i < calc->second.size()) out[i] = calc->second[i];
    }
    return out;
}

rtl::Variant& TDataSet::CalcSlot(RecH h, int slot) {
    if (!h.Packed()) return h.Get()->v[size_t(slot)];
    auto& values = storeCalc_[h.RowNo()];
    // Calculated values of a store row are kept apart, under its row number. The list is made as
    // long as the field list, so a slot indexes it directly, with places of stored fields unused.
    if (values.size() < fields_.size()) values.resize(fields_.size());
    return values[size_t(slot)];
}

const rtl::Variant& TDataSet::FieldRawOf(const TField& f) const {
    RecH r = ActiveRec();
    return r ? ValueOf(r, f.slot_) : NullValue();
}

rtl::Variant TDataSet::FieldOldValue(const TField& f) const {
    CheckActive();
    RecH r = ActiveRec();
    // While editing, the old value is that of the record under edit, not of the buffer; a new
    // record has none and gives Null. A record changed under cached updates answers with the
    // values saved in orig before its first change, not with those of the last Post.
    if (r == RecH::Of(&editBuf_)) r = state_ == dsInsert ? RecH() : editTarget_;
    if (!r || f.slot_ < 0 || StatusOf(r) == usInserted) return rtl::Null;
    const Rec* full = r.Packed() ? nullptr : r.Get();
    rtl::Variant v = full && full->orig ? (*full->orig)[size_t(f.slot_)] : ValueOf(r, f.slot_);
    return v.IsEmpty() ? rtl::Null : v;
}

void TDataSet::SetFieldValue(TField& f, const rtl::Variant& v) {
    CheckActive();
    // During a calculation only calculated and lookup fields can be set, and the value goes to the
    // record being calculated. Nothing is marked as modified and no event is sent.
    if (state_ == dsCalcFields) {
        if (f.FieldKind == fkData) DatabaseError(rtl::msg::FieldReadOnly(f.DisplayLabel()), Name());
        CalcSlot(calcTarget_, f.slot_) = f.Convert(v);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(rtl::msg::NotEditing(), Name());
    if (f.ReadOnly) DatabaseError(rtl::msg::FieldReadOnly(f.DisplayLabel()), Name());
    rtl::Variant nv = f.Convert(v);
    rtl::Variant& slot = editBuf_.v[size_t(f.slot_)];
    // The new value is in place before OnValidate runs, so the handler sees it through the field.
    // If the handler throws, the old value goes back and the exception passes on.
    rtl::Variant old = std::move(slot);
    slot = std::move(nv);
    if (f.OnValidate) {
        try {
            f.OnValidate(f);
        } catch (...) {
            editBuf_.v[size_t(f.slot_)] = std::move(old);
            throw;
        }
    }
    // Setting a calculated field does not count as a change, so it alone does not make
    // CheckBrowseMode post the record.
    if (f.FieldKind == fkData) modified_ = true;
    if (f.OnChange) f.OnChange(f);
    // Fields computed from this one are brought up to date before the controls hear of the change.
    if (hasCalc_ && f.FieldKind == fkData) CalcRec(RecH::Of(&editBuf_));
    DataEvent(deFieldChange, &f);
}

void TDataSet::CalcRec(RecH r) {
    if (!hasCalc_) return;
    TDataSetState saved = state_;
    RecH savedTarget = calcTarget_;
    // Declared ahead of the state change, the scope ends after state_ has been put back, so its
    // Sync already sees the caller's state, also when a handler throws.
    OverrideScope scope(*this, r);
    state_ = dsCalcFields;
    calcTarget_ = r;
    try {
        for (auto& f : fields_) {
            if (f->FieldKind == fkData) continue;
            rtl::Variant& slot = CalcSlot(r, f->slot_);
            // Starting from Null keeps a value of an earlier calculation from surviving when a key
            // is missing or the handler sets nothing.
            slot = rtl::Null;
            if (f->FieldKind == fkLookup && f->LookupDataSet && f->LookupDataSet->Active()) {
                std::vector<rtl::Variant> keys;
                bool anyNull = false;
                // The override makes these key values those of the record being calculated. With a
                // Null among them the search is skipped, because FindRecord would match a Null key
                // to records whose key field is Null.
                for (TField* k : FieldList(f->KeyFields)) {
                    keys.push_back(k->Value());
                    anyNull = anyNull || keys.back().IsNullOrEmpty();
                }
                if (!anyNull) slot = f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
            }
        }
        if (OnCalcFields) OnCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    calcTarget_ = savedTarget;
}

void TDataSet::CalcCurrent() {
    if (!hasCalc_) return;
    if (RecH r = CurrentRec()) CalcRec(r);
}

// ---- editing -----------------------------------------------------------------

TDataSet::Rec TDataSet::NewBuffer() const {
    Rec r;
    r.v.assign(fields_.size(), rtl::Null);
    return r;
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        // Controls hand in their pending values first, as that may set modified_, which decides
        // between Post and Cancel. An edit or insert without a change is cancelled, so leaving it
        // writes nothing.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(rtl::msg::NotEditing(), Name());
    DataEvent(deUpdateRecord);
}

void TDataSet::BeginInsertAppend(bool append) {
    CheckActive();
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(rtl::msg::DataSetReadOnly(), Name());
    DoNotify(BeforeInsert);
    DoNotify(BeforeScroll);
    // Insert places the record before the current one and Append after the last: with cur_ at 2 of
    // five visible records, position 2 or 5. An empty set gives 0 for both.
    insertPos_ = append || cur_ < 0 ? VisibleCount() : cur_;
    editBuf_ = NewBuffer();
    editTarget_ = RecH();
    SetState(dsInsert);
    if (hasCalc_) CalcRec(RecH::Of(&editBuf_));
    if (OnNewRecord) OnNewRecord(*this);
    // Defaults set by OnNewRecord do not count as changes, so a new record the user leaves
    // untouched is cancelled instead of posted.
    modified_ = false;
    DataEvent(deDataSetChange);
    DoNotify(AfterInsert);
    DoNotify(AfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::AppendRecord(const std::vector<rtl::Variant>& values) {
    Append();
    // Values go by field position. An Unassigned one leaves the field as the new record has it,
    // one for a calculated field is passed over, and values beyond the last field are ignored.
    for (size_t i = 0; i < values.size() && i < fields_.size(); ++i)
        if (fields_[i]->FieldKind == fkData && !values[i].IsEmpty()) fields_[i]->SetValue(values[i]);
    Post();
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (VisibleCount() == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(rtl::msg::DataSetReadOnly(), Name());
    DoNotify(BeforeEdit);
    RecH cur = CurrentRec();
    editBuf_ = Rec{};
    // Editing works on a copy, with editTarget_ remembering where it came from. The record itself
    // changes only in InternalPost, so Cancel has nothing to undo but the buffer.
    editBuf_.v = ValuesOf(cur);
    editBuf_.status = StatusOf(cur);
    editTarget_ = cur;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoNotify(AfterEdit);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    // A control's pending value, written just now, may have run a change
    // handler that posted the record itself.
    if (state_ != dsEdit && state_ != dsInsert) return;
    DoNotify(BeforePost);
    // Checked after BeforePost, so its handler can still fill in a required field. A failure
    // leaves the dataset in its editing state with the buffer as it was.
    for (auto& f : fields_)
        if (f->Required && !f->ReadOnly && f->FieldKind == fkData && f->IsNull())
            DatabaseError(rtl::msg::FieldRequired(f->DisplayLabel()));
    // Ends when InternalPost succeeds or an exception leaves. OnPostError can choose daRetry to
    // run it again, daAbort to end silently, or daFail, also the default without a handler, to
    // pass the error on. An abort is not offered to the handler.
    for (;;) {
        try {
            InternalPost();
            break;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const rtl::Exception& e) {
            TDataAction action = daFail;
            if (OnPostError) OnPostError(*this, e, action);
            if (action == daFail) throw;
            if (action == daAbort) rtl::Abort();
        }
    }
    editBuf_ = Rec{};
    editTarget_ = RecH();
    SetState(dsBrowse);
    CalcCurrent();
    // Recalculated fields may be sort keys, so the record is placed only after CalcCurrent has
    // run.
    PlaceCurrentSorted();
    DataEvent(deDataSetChange);
    DoNotify(AfterPost);
}

// Leaves the state in which the store's row numbers are the order, and writes that order out as
// one handle per row. It is needed before rows are inserted, removed, sorted or replaced by full
// records; the values themselves stay in the store.
void TDataSet::OwnOrderOfStore() {
    storeOrder_ = false;
    SetShortNextEnd();
    recs_.reserve(store_.Rows());
    for (size_t r = 0; r < store_.Rows(); ++r) recs_.emplace_back(RecH::Row(r));
    Sync();
}

void TDataSet::InternalPost() {
    SyncAtExit sync(*this);
    OwnOrder();
    // Under cached updates a Post changes only memory, and ApplyUpdates writes later. Otherwise a
    // dataset that writes through sends the change to the database at once.
    bool through = !cachedUpdates_ && WritesThrough();
    if (state_ == dsInsert) {
        // The database is written first, with field access pointed at the edit buffer. If that
        // throws, the records and the buffer are untouched, so the user can correct the entry or
        // OnPostError can retry.
        if (through) {
            OverrideScope scope(*this, RecH::Of(&editBuf_));
            WriteRecord(ukInsert);
        }
        auto r = std::make_unique<Rec>();
        r->v = std::move(editBuf_.v);
        r->id = nextId_++;
        if (cachedUpdates_) {
            r->status = usInserted;
            r->seq = nextSeq_++;
        }
        RecH raw = RecH::Of(r.get());
        // The visible count may have gone down since the insert began, so the position is held to
        // it.
        int pos = std::min(insertPos_, VisibleCount());
        if (useView_) {
            // A position in the filtered view has to be turned into one in recs_. With records A,
            // B, C, D and a view of B, D, position 1 means before D, so the new one goes to index
            // 3, between C and D. At the end of the view it goes to the end of recs_.
            size_t at = pos < VisibleCount() ? StoreIndexOf(view_[size_t(pos)]) : recs_.size();
            recs_.insert(recs_.begin() + long(at), std::move(r));
            view_.insert(view_.begin() + pos, raw);
        } else {
            recs_.insert(recs_.begin() + pos, std::move(r));
        }
        cur_ = pos;
        bof_ = eof_ = false;
    } else {
        if (through) {
            OverrideScope scope(*this, RecH::Of(&editBuf_));
            WriteRecord(ukModify);
        }
        Rec* t = Touch(editTarget_, cur_);
        if (cachedUpdates_ && t->status == usUnmodified) {
            // Saved at the first change only. Later posts leave orig alone, so it still holds the
            // values from before the first change for old values and for a cancel.
            t->orig = std::make_unique<std::vector<rtl::Variant>>(t->v);
            t->status = usModified;
            t->seq = nextSeq_++;
        }
        t->v = std::move(editBuf_.v);
    }
}

void TDataSet::Cancel() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    DoNotify(BeforeCancel);
    editBuf_ = Rec{};
    editTarget_ = RecH();
    SetState(dsBrowse);
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
    Sync();
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterCancel);
}

// In store order the row number is the position. Otherwise the hint is tried before a scan through
// recs_. A record that is not found gives the number of records, so callers compare the result
// with that size.
size_t TDataSet::StoreIndexOf(RecH r, int hint) const {
    if (storeOrder_) return r.Packed() && r.RowNo() < store_.Rows() ? r.RowNo() : store_.Rows();
    if (hint >= 0 && size_t(hint) < recs_.size() && recs_[size_t(hint)].Handle() == r) return size_t(hint);
    for (size_t i = 0; i < recs_.size(); ++i)
        if (recs_[i].Handle() == r) return i;
    return recs_.size();
}

// Returns a record that can be written to. A store row is copied into a Rec with the same id,
// which takes its place in the order and in the view, so bookmarks still find it. Other handles to
// the old row no longer match anything afterwards; use the one of the returned record.
TDataSet::Rec* TDataSet::Touch(RecH h, int hint) {
    if (!h.Packed()) return h.Get();
    SyncAtExit sync(*this);
    OwnOrder();
    auto rec = std::make_unique<Rec>();
    rec->v = ValuesOf(h);
    rec->id = IdOf(h);
    Rec* raw = rec.get();
    // The hint counts visible records, so under a filter it says nothing about recs_ and is
    // withheld.
    size_t at = StoreIndexOf(h, useView_ ? -1 : hint);
    // a row no longer in the order has no place to keep its record
    if (at == recs_.size()) DatabaseError(rtl::msg::RecordNotFound(), Name());
    recs_[at] = RecRef(std::move(rec));
    if (useView_) {
        if (hint >= 0 && size_t(hint) < view_.size() && view_[size_t(hint)] == h)
            view_[size_t(hint)] = RecH::Of(raw);
        else
            std::replace(view_.begin(), view_.end(), h, RecH::Of(raw));
    }
    // The calculated values were copied into the record together with the rest.
    storeCalc_.erase(h.RowNo());
    return raw;
}

void TDataSet::RemoveRec(RecH r) {
    SyncAtExit sync(*this);
    OwnOrder();
    if (useView_) {
        auto it = std::find(view_.begin(), view_.end(), r);
        if (it != view_.end()) view_.erase(it);
    }
    // Under a filter cur_ counts positions in the view, so it serves as a hint only without one.
    size_t i = StoreIndexOf(r, useView_ ? -1 : cur_);
    if (i < recs_.size()) recs_.erase(recs_.begin() + long(i));
    if (r.Packed()) storeCalc_.erase(r.RowNo());
}

void TDataSet::Delete() {
    CheckActive();
    // A record not posted yet is simply given up; there is nothing stored to delete.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (VisibleCount() == 0) DatabaseError(rtl::msg::DataSetEmpty(), Name());
    if (!CanModify()) DatabaseError(rtl::msg::DataSetReadOnly(), Name());
    DataEvent(deCheckBrowseMode);
    DoNotify(BeforeDelete);
    DoNotify(BeforeScroll);
    RecH r = CurrentRec();
    if (state_ == dsEdit) {
        editBuf_ = Rec{};
        editTarget_ = RecH();
    }
    if (cachedUpdates_) {
        // Inserted and deleted within the same cache: the database never heard of it, so no trace
        // is kept for ApplyUpdates.
        if (StatusOf(r) == usInserted) {
            RemoveRec(r);
        } else {
            // a deleted row keeps its values for the update and for a cancel
            Rec* full = Touch(r, cur_);
            r = RecH::Of(full);
            size_t at = StoreIndexOf(r, useView_ ? -1 : cur_);
            RecRef owned = std::move(recs_[at]);
            recs_.erase(recs_.begin() + long(at));
            if (useView_) view_.erase(std::find(view_.begin(), view_.end(), r));
            // A record that was already modified keeps its earlier number, and with it its turn in
            // ApplyUpdates.
            if (full->status == usUnmodified) full->seq = nextSeq_++;
            full->status = usDeleted;
            // A position in recs_, not in the filtered view; CancelUpdates uses it to put the
            // record back.
            full->delPos = uint32_t(at);
            deleted_.push_back(std::move(owned));
        }
    } else {
        // As in InternalPost, the database goes first, so the record stays in the list when the
        // statement fails.
        if (WritesThrough()) {
            OverrideScope scope(*this, r);
            WriteRecord(ukDelete);
        }
        RemoveRec(r);
    }
    SetState(dsBrowse);
    // The next record slides into the place of the deleted one, so cur_ usually stays. After
    // deleting the last one it steps back, and it becomes -1 when none is left.
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
    Sync();
    bof_ = cur_ <= 0;
    eof_ = VisibleCount() == 0;
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterDelete);
    DoNotify(AfterScroll);
}

// ---- search ------------------------------------------------------------------

int TDataSet::FindRecord(const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                         TLocateOptions options) {
    if (fields.size() != values.size())
        DatabaseError(rtl::msg::KeyValuesCount(), Name());
    // Keys are converted once to the fields' types (a text key for a
    // number field); text fields compare by the options.
    std::vector<rtl::Variant> keys(values.size());
    std::vector<bool> text(values.size());
    // Text keys are put in upper case here once, and the record's text inside the loop, when case
    // is ignored. Other keys are converted to the field's type, so the text "12" finds 12 in an
    // integer field. A Null or Unassigned key matches only records whose field holds neither a
    // value.
    for (size_t k = 0; k < fields.size(); ++k) {
        TFieldType t = fields[k]->DataType();
        text[k] = t == ftString || t == ftMemo;
        if (values[k].IsNullOrEmpty())
            keys[k] = rtl::Null;
        else if (text[k]) {
            std::string s = rtl::VarToStr(values[k]);
            keys[k] = rtl::Variant(options & loCaseInsensitive ? rtl::AnsiUpperCase(s) : s);
        } else
            keys[k] = fields[k]->Convert(values[k]);
    }
    bool needCalc = false;
    // Calculated values of records not visited yet may be missing, so a search on such a field
    // calculates each record before comparing it.
    for (TField* f : fields) needCalc = needCalc || f->FieldKind != fkData;
    int n = VisibleCount();
    for (int i = 0; i < n; ++i) {
        RecH r = VisibleAt(i);
        if (needCalc) CalcRec(r);
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const rtl::Variant& v = ValueOf(r, fields[k]->slot_);
            if (keys[k].IsNull()) {
                match = v.IsNullOrEmpty();
            } else if (v.IsNullOrEmpty()) {
                match = false;
            } else if (text[k]) {
                std::string s = rtl::VarToStr(v);
                if (options & loCaseInsensitive) s = rtl::AnsiUpperCase(s);
                const std::string& key = keys[k].AsString();
                // With a partial key "AB" matches "ABC" but not "CAB". An empty text key then
                // matches any record whose field is not Null.
                match = options & loPartialKey ? s.compare(0, key.size(), key) == 0 : s == key;
            } else {
                match = v == keys[k];
            }
        }
        if (match) return i;
    }
    return -1;
}

bool TDataSet::Locate(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                      TLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    int i = FindRecord(FieldList(keyFields), keyValues, options);
    if (i < 0) {
        // The search may have run OnCalcFields for other records; this makes the current record
        // the last one calculated again.
        CalcCurrent();
        return false;
    }
    MoveTo(i);
    return true;
}

void TDataSet::MoveTo(int i) {
    DoNotify(BeforeScroll);
    cur_ = i;
    Sync();
    bof_ = eof_ = false;
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterScroll);
}

rtl::Variant TDataSet::Lookup(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                              std::string_view resultFields) {
    CheckActive();
    int i = FindRecord(FieldList(keyFields), keyValues, 0);
    if (i < 0) {
        CalcCurrent();
        return rtl::Null;
    }
    std::vector<TField*> res = FieldList(resultFields);
    if (res.empty()) return rtl::Null;
    RecH r = VisibleAt(i);
    CalcRec(r);
    // Taken as a copy, since the CalcCurrent below can overwrite the place it was read from. Only
    // the first of the result fields is returned. The cursor has not moved, so no scroll event
    // runs.
    rtl::Variant v = ValueOf(r, res.front()->slot_);
    CalcCurrent();
    return v.IsEmpty() ? rtl::Null : v;
}

// ---- filters -----------------------------------------------------------------

bool TDataSet::RecordMatchesFilter(RecH r) {
    // Calculated fields are brought up to date first, as the filter may use them. The expression
    // and the handler then read this record through the ordinary fields, under dsFilter.
    // OnFilterRecord is asked only about records the expression accepts.
    CalcRec(r);
    OverrideScope scope(*this, r);
    TDataSetState saved = state_;
    state_ = dsFilter;
    bool accept = true;
    try {
        if (filterExpr_) accept = filterExpr_->Eval(filterOptions_);
        if (accept && OnFilterRecord) OnFilterRecord(*this, accept);
    } catch (...) {
        state_ = saved;
        throw;
    }
    state_ = saved;
    return accept;
}

void TDataSet::RebuildView() {
    SyncAtExit sync(*this);
    // The old view is switched off before the records are tested, and stays off when no filter is
    // active or there is neither a text nor a handler to test with. An unfiltered dataset then
    // uses the full order.
    view_.clear();
    useView_ = false;
    filterExpr_.reset();
    if (!filtered_) return;
    std::string text = rtl::Trim(filter_);
    if (!text.empty())
        filterExpr_ = FilterExpr::Parse(text, [this](std::string_view n) { return FindField(n); });
    if (!filterExpr_ && !OnFilterRecord) return;
    OwnOrder();
    // Collected aside, so an exception from the expression or the handler leaves the dataset
    // unfiltered instead of with half a view.
    std::vector<RecH> view;
    for (auto& r : recs_)
        if (RecordMatchesFilter(r.Handle())) view.push_back(r.Handle());
    view.shrink_to_fit();
    view_ = std::move(view);
    useView_ = true;
}

void TDataSet::Refilter() {
    if (!Active()) return;
    CheckBrowseMode();
    RebuildView();
    First();
}

void TDataSet::SetFilter(std::string text) {
    filter_ = std::move(text);
    if (filtered_) Refilter();
}

void TDataSet::SetFiltered(bool v) {
    if (filtered_ == v) return;
    filtered_ = v;
    Refilter();
}

void TDataSet::SetFilterOptions(TFilterOptions o) {
    filterOptions_ = o;
    if (filtered_) Refilter();
}

// ---- bookmarks ---------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    CheckActive();
    RecH r = CurrentRec();
    return r ? TBookmark{IdOf(r), cur_} : TBookmark{};
}

bool TDataSet::BookmarkValid(const TBookmark& b) const {
    if (!Active() || !b.Valid()) return false;
    // The id decides and the hint only saves the scan: if the record at the old position still has
    // the id, the answer is immediate; after a sort or filter the visible records are searched.
    if (b.Hint >= 0 && b.Hint < VisibleCount() && IdOf(VisibleAt(b.Hint)) == b.Id) return true;
    for (int i = 0; i < VisibleCount(); ++i)
        if (IdOf(VisibleAt(i)) == b.Id) return true;
    return false;
}

void TDataSet::GotoBookmark(const TBookmark& b) {
    CheckActive();
    CheckBrowseMode();
    int found = -1;
    if (b.Valid()) {
        if (b.Hint >= 0 && b.Hint < VisibleCount() && IdOf(VisibleAt(b.Hint)) == b.Id)
            found = b.Hint;
        else
            for (int i = 0; i < VisibleCount() && found < 0; ++i)
                if (IdOf(VisibleAt(i)) == b.Id) found = i;
    }
    if (found < 0) DatabaseError(rtl::msg::RecordNotFound(), Name());
    MoveTo(found);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.Id == b.Id) return 0;
    // An invalid bookmark comes before a valid one. Two valid ones are ordered by which is met
    // first among the visible records, not by id, so the result follows the present sort. If
    // neither is visible the answer is 0.
    if (!a.Valid()) return -1;
    if (!b.Valid()) return 1;
    for (int i = 0; i < VisibleCount(); ++i) {
        int64_t id = IdOf(VisibleAt(i));
        if (id == a.Id) return -1;
        if (id == b.Id) return 1;
    }
    return 0;
}

// ---- rows as a grid shows them --------------------------------------------------

int TDataSet::ViewRowCount() const {
    if (!Active()) return 0;
    // A record being inserted has a row of its own on the screen before it is among the records.
    return VisibleCount() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::ViewCurrentRow() const {
    if (!Active()) return -1;
    if (state_ == dsInsert) return insertPos_;
    return cur_ < VisibleCount() ? cur_ : -1;
}

// For as long as the view lives, the dataset's fields read its record. Views have to end in the
// reverse order of their creation, since each one puts back the override it found. With no record
// the override is left alone.
TDataSet::TRowView::TRowView(const TDataSet& ds, RecH rec)
    : ds_(ds), rec_(rec), saved_(ds.override_) {
    if (rec_) {
        ds.override_ = rec_;
        ds.Sync();
    }
}

TDataSet::TRowView::~TRowView() {
    if (rec_) {
        ds_.override_ = saved_;
        ds_.Sync();
    }
}

TDataSet::TRowView TDataSet::ViewRow(int row, bool posted) const {
    RecH r;
    if (Active() && row >= 0 && row < ViewRowCount()) {
        // By default the row under edit shows the values being typed. With posted set, an edited
        // row shows its stored values, and a row being inserted has no record at all.
        bool editing = state_ == dsEdit || state_ == dsInsert;
        if (editing && row == ViewCurrentRow() && !posted) r = RecH::Of(&editBuf_);
        else if (state_ == dsInsert && row == insertPos_) r = RecH();
        else {
            // Rows below the one being inserted are shifted down by one: with insertPos_ at 2,
            // screen row 3 is visible record 2.
            int i = state_ == dsInsert && row > insertPos_ ? row - 1 : row;
            RecH rec = VisibleAt(i);
            // The current record is left out, as navigation and posting already keep its
            // calculated fields up to date.
            if (hasCalc_ && rec != CurrentRec()) const_cast<TDataSet*>(this)->CalcRec(rec);
            r = rec;
        }
    }
    return TRowView(*this, r);
}

TBookmark TDataSet::RowBookmark(int row) const {
    if (!Active() || row < 0 || row >= ViewRowCount()) return {};
    if (state_ == dsInsert) {
        if (row == insertPos_) return {};
        if (row > insertPos_) --row;
    }
    return TBookmark{IdOf(VisibleAt(row)), row};
}

// ---- controls ----------------------------------------------------------------

void TDataSet::DisableControls() {
    // Calls nest through the counter, so controls come back with the last matching EnableControls.
    // The flag is cleared by the outermost call only, or an inner one would lose a state change
    // already noted.
    if (disableCount_++ == 0) stateChangedWhileDisabled_ = false;
    SetShortNextEnd();
}

void TDataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0) {
        SetShortNextEnd();
        // Events were dropped while disabled, so one state event, if there was a change, and one
        // data event bring the controls up to date.
        if (stateChangedWhileDisabled_) DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
    }
}

void TDataSet::Notify(TDataEvent event, TField* field) {
    if (disableCount_ > 0) {
        if (event == deUpdateState) stateChangedWhileDisabled_ = true;
        return;
    }
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataEvent(event, field);
}

void TDataSet::AddDataSource(TDataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
    SetShortNextEnd();
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
    SetShortNextEnd();
}

// ---- cached updates ----------------------------------------------------------

void TDataSet::SetCachedUpdates(bool v) {
    if (cachedUpdates_ == v) return;
    // Pending changes are undone while the cache is still on; without it nothing would write them
    // later.
    if (!v && Active()) CancelUpdates();
    cachedUpdates_ = v;
}

void TDataSet::SetUpdateObject(TDataSetUpdateObject* u) {
    if (updateObject_ == u) return;
    TDataSetUpdateObject* old = updateObject_;
    // The link runs both ways. This side is set before the objects are told, so when SetDataSet
    // calls back here, the equality test at the top ends the exchange.
    updateObject_ = u;
    if (old && old->DataSet() == this) old->SetDataSet(nullptr);
    if (u && u->DataSet() != this) u->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const {
    if (!Active()) return false;
    if (!deleted_.empty()) return true;
    // While the store's own order holds, recs_ is empty and no record has been changed, so there
    // is nothing to find.
    for (const auto& r : recs_)
        if (StatusOf(r.Handle()) != usUnmodified) return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    CheckActive();
    if (state_ == dsInsert) return usInserted;
    // While editing, the status is that of the record as last posted.
    RecH r = state_ == dsEdit ? editTarget_ : CurrentRec();
    return r ? StatusOf(r) : usUnmodified;
}

void TDataSet::ApplyRecordDefault(TUpdateKind) {
    DatabaseError(rtl::msg::DataSetReadOnly(), Name());
}

void TDataSet::WriteRecord(TUpdateKind kind) {
    if (updateObject_)
        updateObject_->Apply(kind);
    else
        ApplyRecordDefault(kind);
}

void TDataSet::ApplyOne(Rec& r, TUpdateKind kind) {
    // Field access points at the record for the whole update, so statements and handlers read its
    // values.
    OverrideScope scope(*this, RecH::Of(&r));
    for (;;) {
        TUpdateAction action = uaFail;
        try {
            // OnUpdateRecord replaces the default write. It has to set an action: leaving uaFail
            // raises an error, which goes to OnUpdateError like one from the database. uaRetry
            // starts the record over, and uaSkip or uaApplied count it as done. An abort goes past
            // OnUpdateError and ends the whole run.
            if (OnUpdateRecord) {
                OnUpdateRecord(*this, kind, action);
                if (action == uaFail) DatabaseError(rtl::msg::UpdateFailed(), Name());
                if (action == uaAbort) rtl::Abort();
                if (action == uaRetry) continue;
            } else {
                WriteRecord(kind);
            }
            return;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const rtl::Exception& e) {
            if (!OnUpdateError) throw;
            action = uaFail;
            OnUpdateError(*this, e, kind, action);
            switch (action) {
                case uaFail: throw;
                case uaAbort: rtl::Abort();
                case uaRetry: continue;
                default: return;
            }
        }
    }
}

void TDataSet::ApplyUpdates() {
    CheckActive();
    if (!cachedUpdates_) DatabaseError(rtl::msg::NotCachedUpdates(), Name());
    CheckBrowseMode();
    std::vector<Rec*> pending;
    for (auto& r : recs_)
        if (Rec* full = r.Full(); full && full->status != usUnmodified) pending.push_back(full);
    for (auto& r : deleted_) pending.push_back(r.Full());
    if (pending.empty()) return;
    // The changes go out in the order they were first made, deletions among the rest, because a
    // later one may depend on an earlier one, such as a detail row on its new master.
    std::sort(pending.begin(), pending.end(), [](const Rec* a, const Rec* b) { return a->seq < b->seq; });
    // The cache keeps every change until CommitUpdates: a failure leaves
    // it as it was, and the transaction (the caller's, or our own when
    // none is active) is what keeps the database whole.
    Connection* conn = UpdateConnection();
    bool own = conn && !conn->InTransaction();
    if (own) conn->StartTransaction();
    try {
        for (Rec* r : pending)
            ApplyOne(*r, r->status == usInserted ? ukInsert : r->status == usDeleted ? ukDelete : ukModify);
    } catch (...) {
        // Only a transaction started here is rolled back; one that was already active stays for
        // its owner to decide.
        if (own && conn->InTransaction()) conn->Rollback();
        CalcCurrent();
        throw;
    }
    if (own) conn->Commit();
    CalcCurrent();
}

void TDataSet::CommitUpdates() {
    CheckActive();
    const bool keep = KeepsCommittedUpdates();
    // A record committed twice in one transaction keeps its first state:
    // the one the database goes back to.
    std::unordered_set<int64_t> kept;
    if (keep)
        for (const Committed& c : committed_) kept.insert(c.id);
    for (auto& r : recs_)
        if (Rec* full = r.Full()) {
            // insert().second is true only for an id not seen before, so a record already
            // committed in this transaction keeps its first entry. KeepCommitted has to run before
            // the lines below, which clear the very status and original values it saves.
            if (keep && full->status != usUnmodified && kept.insert(full->id).second) KeepCommitted(*full);
            full->status = usUnmodified;
            full->orig.reset();
            full->seq = 0;
        }
    if (keep)
        for (auto& r : deleted_) KeepCommittedDelete(std::move(r));
    deleted_.clear();
}

// The original values are moved out, not copied, as CommitUpdates drops them right after.
void TDataSet::KeepCommitted(Rec& r) { committed_.push_back(Committed{r.id, r.status, std::move(r.orig), r.seq}); }

void TDataSet::KeepCommittedDelete(RecRef r) {
    Rec& full = *r.Full();
    auto it = std::find_if(committed_.begin(), committed_.end(), [&](const Committed& c) { return c.id == full.id; });
    if (it != committed_.end()) {
        // Inserted in this transaction: a rollback leaves nothing to delete.
        if (it->status == usInserted) {
            committed_.erase(it);
            return;
        }
        // The record was changed and committed earlier in this transaction, so its first original
        // values move to the deletion. After a rollback it can then be cancelled back to what the
        // database holds.
        full.orig = std::move(it->orig);
        full.seq = it->seq;
        committed_.erase(it);
    }
    committedDeleted_.push_back(std::move(r));
}

void TDataSet::ForgetCommittedUpdates() {
    committed_.clear();
    committedDeleted_ = std::vector<RecRef>();
}

// For a transaction rolled back after CommitUpdates: the records become pending changes again,
// with the status, original values and order number saved back then. They keep the values they
// show now, so a new ApplyUpdates can send them again.
void TDataSet::RestoreCommittedUpdates() {
    if (committed_.empty() && committedDeleted_.empty()) return;
    std::unordered_map<int64_t, Committed*> by;
    for (Committed& c : committed_) by.emplace(c.id, &c);
    // Changed again since, or deleted: the database holds the first state.
    for (auto& ref : recs_)
        if (Rec* r = ref.Full())
            if (auto it = by.find(r->id); it != by.end()) {
                r->status = it->second->status;
                r->orig = std::move(it->second->orig);
                r->seq = it->second->seq;
            }
    for (size_t i = deleted_.size(); i-- > 0;) {
        Rec& r = *deleted_[i].Full();
        auto it = by.find(r.id);
        if (it == by.end()) continue;
        // Its insertion was rolled back, so the database has no row left for this deletion.
        if (it->second->status == usInserted) {
            deleted_.erase(deleted_.begin() + long(i));
        } else {
            r.orig = std::move(it->second->orig);
            r.seq = it->second->seq;
        }
    }
    committed_.clear();
    for (auto& r : committedDeleted_) deleted_.push_back(std::move(r));
    committedDeleted_ = std::vector<RecRef>();
}

void TDataSet::CancelUpdates() {
    CheckActive();
    Cancel();
    SyncAtExit sync(*this);
    OwnOrder();
    // Walked backwards, so that erasing a record does not shift the ones still to be visited.
    for (size_t i = recs_.size(); i-- > 0;) {
        // A row still read from the store has no changes to undo.
        if (!recs_[i].Full()) continue;
        Rec& r = *recs_[i].Full();
        if (r.status == usInserted) {
            recs_.erase(recs_.begin() + long(i));
            continue;
        }
        if (r.status == usModified && r.orig) {
            r.v = std::move(*r.orig);
            r.orig.reset();
        }
        r.status = usUnmodified;
        r.seq = 0;
    }
    // The last deletion is undone first, as each position was taken with the earlier deletions
    // already made. From A, B, C, D, deleting C and then D notes position 2 twice; putting back D
    // and then C at 2 gives the old order.
    for (size_t i = deleted_.size(); i-- > 0;) {
        RecRef r = std::move(deleted_[i]);
        Rec& full = *r.Full();
        if (full.orig) full.v = std::move(*full.orig);
        full.orig.reset();
        full.status = usUnmodified;
        full.seq = 0;
        size_t at = std::min<size_t>(full.delPos, recs_.size());
        recs_.insert(recs_.begin() + long(at), std::move(r));
    }
    deleted_.clear();
    // Restored values can change both the order and what the filter accepts, so both are worked
    // out anew, the sort first because the view follows it.
    if (!sortKeys_.empty()) SortAll();
    RebuildView();
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
    if (cur_ < 0 && VisibleCount() > 0) cur_ = 0;
    Sync();
    eof_ = VisibleCount() == 0;
    bof_ = cur_ <= 0;
    CalcCurrent();
    DataEvent(deDataSetChange);
}

void TDataSet::RevertRecord() {
    CheckActive();
    Cancel();
    SyncAtExit sync(*this);
    RecH h = CurrentRec();
    if (!h) return;
    // A record still in the store has no pending change, so nothing is reverted for it.
    Rec* r = h.Packed() ? nullptr : h.Get();
    if (r && r->status == usInserted) {
        RemoveRec(h);
        if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
        Sync();
        eof_ = VisibleCount() == 0;
    } else if (r && r->status == usModified) {
        if (r->orig) r->v = std::move(*r->orig);
        r->orig.reset();
        r->status = usUnmodified;
        r->seq = 0;
    }
    CalcCurrent();
    PlaceCurrentSorted();
    DataEvent(deDataSetChange);
}

// ---- sort order ----------------------------------------------------------------

void TDataSet::SetSortKeys(std::vector<TSortKey> keys) {
    if (Active()) {
        CheckBrowseMode();
        for (const TSortKey& k : keys) FieldByName(k.FieldName);  // an unknown field changes nothing
    }
    sortKeys_ = std::move(keys);
    // Removing the keys leaves the records in their present order; it does not bring back the
    // order of loading.
    if (!Active() || sortKeys_.empty()) return;
    SortAll();
    CalcCurrent();
    DataEvent(deDataSetChange);
}

std::vector<TDataSet::SortField> TDataSet::SortFields() const {
    std::vector<SortField> fields;
    for (const TSortKey& k : sortKeys_) fields.push_back({&FieldByName(k.FieldName), k.Descending, k.CaseInsensitive});
    return fields;
}

int TDataSet::CompareRecs(RecH a, RecH b, const std::vector<SortField>& keys) const {
    for (const SortField& k : keys) {
        // the first value is copied: a row of the store reads into the slot's one buffer
        const rtl::Variant x = ValueOf(a, k.Field->slot_);
        int c = CompareValues(x, ValueOf(b, k.Field->slot_), k.CaseInsensitive);
        // Descending turns only the comparison of the key. Records with equal keys still stand by
        // ascending id, whatever the direction.
        if (c != 0) return k.Descending ? -c : c;
    }
    // records with equal keys stand in the order they were added
    const int64_t x = IdOf(a), y = IdOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

void TDataSet::SortAll() {
    SyncAtExit sync(*this);
    OwnOrder();
    const std::vector<SortField> keys = SortFields();
    bool calc = false;
    // A sort on a calculated field needs its value in all the records, so they are calculated once
    // up front instead of during the comparisons.
    for (const SortField& k : keys) calc = calc || k.Field->FieldKind != fkData;
    if (calc)
        for (const RecRef& r : recs_) CalcRec(r.Handle());
    // Remembered by handle, since its position changes; the cursor is set to wherever the record
    // ends up.
    const RecH current = CurrentRec();
    std::stable_sort(recs_.begin(), recs_.end(), [&](const RecRef& a, const RecRef& b) {
        return CompareRecs(a.Handle(), b.Handle(), keys) < 0;
    });
    // recs_ and the view are sorted by the same keys, so the visible records keep the relative
    // order they have in the full list.
    if (useView_)
        std::stable_sort(view_.begin(), view_.end(), [&](RecH a, RecH b) { return CompareRecs(a, b, keys) < 0; });
    if (current)
        for (int i = 0; i < VisibleCount(); ++i)
            if (VisibleAt(i) == current) cur_ = i;
}

// Moves the current record to its sorted place after a change, without sorting the rest. It relies
// on the other records being in order already, and takes the cursor along.
void TDataSet::PlaceCurrentSorted() {
    if (sortKeys_.empty()) return;
    const RecH h = CurrentRec();
    if (!h) return;
    SyncAtExit sync(*this);
    OwnOrder();
    const std::vector<SortField> keys = SortFields();
    for (const SortField& k : keys)
        if (k.Field->FieldKind != fkData) CalcRec(h);
    auto before = [&](RecH a, RecH b) { return CompareRecs(a, b, keys) < 0; };
    // Only a record out of place moves.
    const size_t at = StoreIndexOf(h, useView_ ? -1 : cur_);
    if (at < recs_.size()) {
        // Comparing with the two neighbours is enough when the rest is sorted. Most edits do not
        // touch a sort key and end here.
        const bool inPlace = (at == 0 || !before(h, recs_[at - 1].Handle())) &&
                             (at + 1 >= recs_.size() || !before(recs_[at + 1].Handle(), h));
        if (!inPlace) {
            RecRef moved = std::move(recs_[at]);
            recs_.erase(recs_.begin() + long(at));
            // The record is taken out before the search, because a binary search needs a sorted
            // range. With keys 1, 3, 5, 7 and the 3 changed to 6, the search over 1, 5, 7 places
            // it before the 7.
            auto to = std::upper_bound(recs_.begin(), recs_.end(), h,
                                       [&](RecH v, const RecRef& r) { return before(v, r.Handle()); });
            recs_.insert(to, std::move(moved));
        }
    }
    if (useView_) {
        auto it = std::find(view_.begin(), view_.end(), h);
        if (it == view_.end()) return;
        // The view holds its own list of handles, so the same move is made there, with positions
        // counted in the view.
        const size_t i = size_t(it - view_.begin());
        const bool inPlace = (i == 0 || !before(h, view_[i - 1])) && (i + 1 >= view_.size() || !before(view_[i + 1], h));
        if (!inPlace) {
            view_.erase(it);
            view_.insert(std::upper_bound(view_.begin(), view_.end(), h, before), h);
        }
    }
    for (int i = 0; i < VisibleCount(); ++i)
        if (VisibleAt(i) == h) {
            cur_ = i;
            break;
        }
}

}  // namespace db
