#include "db/DataSet.h"
#include "rtl/Messages.h"

#include <algorithm>
#include <memory>
#include <new>

#include "db/DataSource.h"
#include "db/FilterExpr.h"
#include "rtl/Strings.h"

namespace db {

void DatabaseError(std::string_view message, std::string_view componentName) {
    if (componentName.empty()) throw EDatabaseError(std::string(message));
    throw EDatabaseError(std::string(componentName) + ": " + std::string(message));
}

const char* FieldTypeName(TFieldType t) {
    static const char* const names[] = {"Unknown", "String",  "Smallint", "Integer", "Largeint",
                                        "Boolean", "Float",   "Currency", "Date",    "Time",
                                        "DateTime", "Memo",   "Blob",     "Variant"};
    return names[int(t)];
}

std::vector<std::string> SplitFieldNames(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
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
    OverrideScope(const TDataSet& ds, const Rec* r) : ds_(ds), saved_(ds.override_) { ds.override_ = r; }
    ~OverrideScope() { ds_.override_ = saved_; }

private:
    const TDataSet& ds_;
    const Rec* saved_;
};

namespace {

const rtl::Variant& NullValue() {
    static const rtl::Variant v = rtl::Null;
    return v;
}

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
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSetGone();
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->SetDataSet(nullptr);
    DropStore();
}

// ---- state -----------------------------------------------------------------

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) DatabaseError(rtl::msg::DataSetClosed(), Name());
}

void TDataSet::SetState(TDataSetState s) {
    if (state_ == s) return;
    state_ = s;
    modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::Open() {
    if (Active()) return;
    DoNotify(BeforeOpen);
    state_ = dsOpening;
    try {
        InternalOpen();
        BindFieldSlots();
        if (filtered_) RebuildView();
    } catch (...) {
        ClearRecords();
        InternalClose();
        state_ = dsInactive;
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
    for (auto& f : fields_) f->slot_ = -1;
    state_ = dsBrowse;  // so that SetState notifies
    SetState(dsInactive);
    DoNotify(AfterClose);
}

void TDataSet::ClearRecords() {
    DropStore();
    useView_ = false;
    editBuf_ = Rec{};
    editTarget_ = nullptr;
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

void TDataSet::EmptyRecords() {
    CheckActive();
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
    persistent_.push_back(true);
}

void TDataSet::BindFieldSlots() {
    hasCalc_ = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->slot_ = int(i);
        if (fields_[i]->FieldKind != fkData) hasCalc_ = true;
    }
}

// ---- the row store -----------------------------------------------------------

TDataSet::Values& TDataSet::Values::operator=(const Values& o) {
    if (p_ == o.p_) return *this;
    if (p_ && n_ == o.n_) std::copy(o.p_, o.p_ + n_, p_);
    else Own(o.p_, o.n_, false);
    return *this;
}

TDataSet::Values& TDataSet::Values::operator=(Values&& o) {
    if (p_ == o.p_) return *this;
    if (p_ && n_ == o.n_) {
        std::move(o.p_, o.p_ + n_, p_);
    } else if (o.own_) {
        if (own_) delete[] p_;
        p_ = o.p_, n_ = o.n_, own_ = true;
        o.p_ = nullptr, o.n_ = 0, o.own_ = false;
    } else {
        Own(o.p_, o.n_, true);
    }
    return *this;
}

TDataSet::Values& TDataSet::Values::operator=(std::vector<rtl::Variant>&& o) {
    if (p_ && n_ == o.size()) std::move(o.begin(), o.end(), p_);
    else Own(o.data(), o.size(), true);
    return *this;
}

void TDataSet::Values::Own(rtl::Variant* from, size_t n, bool move) {
    auto* fresh = n ? new rtl::Variant[n] : nullptr;
    if (move) std::move(from, from + n, fresh);
    else std::copy(from, from + n, fresh);
    if (own_) delete[] p_;
    p_ = fresh, n_ = uint32_t(n), own_ = fresh != nullptr;
}

void TDataSet::Values::assign(size_t n, const rtl::Variant& v) {
    if (!p_ || n_ != n) {
        std::vector<rtl::Variant> none(n);
        Own(none.data(), n, true);
    }
    std::fill(p_, p_ + n_, v);
}

void TDataSet::Values::resize(size_t n) {
    if (n == n_) return;
    auto* fresh = n ? new rtl::Variant[n] : nullptr;
    std::move(p_, p_ + std::min<size_t>(n, n_), fresh);
    if (own_) delete[] p_;
    p_ = fresh, n_ = uint32_t(n), own_ = fresh != nullptr;
}

namespace {

// Blocks of the row store, kept per thread for the next open: a large result
// read again and again takes no new pages from the system each time. The
// sanitizers' builds keep none, so that every freed block is checked.
constexpr size_t kStoreBlock = size_t(1) << 20;
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kBlocksKept = 0;
#else
constexpr size_t kBlocksKept = 32;
#endif

struct BlockPool {
    std::vector<void*> Free;
    ~BlockPool() {
        for (void* p : Free) ::operator delete(p);
    }
};
thread_local BlockPool tlsBlocks;

void* TakeBlock(size_t bytes, bool pooled) {
    if (pooled && !tlsBlocks.Free.empty()) {
        void* p = tlsBlocks.Free.back();
        tlsBlocks.Free.pop_back();
        return p;
    }
    return ::operator new(bytes);
}

void GiveBlock(void* p, bool pooled) {
    if (pooled && tlsBlocks.Free.size() < kBlocksKept) tlsBlocks.Free.push_back(p);
    else ::operator delete(p);
}

}  // namespace

rtl::Variant* TDataSet::StoreRow(size_t width) {
    size_t stride = sizeof(Rec) + width * sizeof(rtl::Variant);
    if (chunks_.empty() || chunks_.back().used == chunks_.back().rows) {
        // chunks grow with the result, so that a one-row result stays small,
        // up to the store's block
        Chunk c;
        c.stride = stride;
        c.rows = chunks_.empty() ? 16 : chunks_.back().rows * 2;
        if (c.rows * stride >= kStoreBlock) {
            c.rows = std::max<size_t>(1, kStoreBlock / stride);
            c.pooled = c.rows * stride <= kStoreBlock;
        }
        c.bytes = c.pooled ? kStoreBlock : c.rows * stride;
        c.mem = static_cast<std::byte*>(TakeBlock(c.bytes, c.pooled));
        chunks_.push_back(c);
    }
    Chunk& c = chunks_.back();
    rtl::Variant* values = c.ValuesAt(c.used);
    std::uninitialized_default_construct_n(values, width);
    // numbered and put in the order while it is at hand, not in a further
    // pass over the whole store
    if (recs_.size() == recs_.capacity()) recs_.reserve(std::max<size_t>(16, recs_.size() * 2));
    Rec* rec = ::new (c.RecAt(c.used)) Rec(Values(values, width));
    ++c.used;
    rec->id = nextId_++;
    recs_.push_back(RecRef::InBlock(rec));
    return values;
}

void TDataSet::DropStore() {
    recs_.clear();
    deleted_.clear();
    view_.clear();
    for (auto& c : chunks_) {
        size_t width = (c.stride - sizeof(Rec)) / sizeof(rtl::Variant);
        for (size_t r = 0; r < c.used; ++r) {
            std::destroy_at(c.RecAt(r));
            std::destroy_n(c.ValuesAt(r), width);
        }
        GiveBlock(c.mem, c.pooled);
    }
    chunks_.clear();
}

// Expressions come untyped, and integer columns may hold fractions (SUM over
// NUMBER): the values decide.
TFieldType TDataSet::InferType(const ColumnDesc& column, int slot) const {
    TFieldType t = column.DataType;
    if ((t != ftUnknown && t != ftInteger) || slot < 0) return t == ftUnknown ? ftString : t;
    TFieldType seen = ftUnknown;
    for (const auto& c : chunks_)
        for (size_t r = 0; r < c.used; ++r) {
            const rtl::Variant& v = c.ValuesAt(r)[slot];
            TFieldType vt = ftUnknown;
            switch (v.Type()) {
                case rtl::VarType::Integer: vt = ftInteger; break;
                case rtl::VarType::Double: vt = ftFloat; break;
                case rtl::VarType::Boolean: vt = ftBoolean; break;
                case rtl::VarType::String: vt = ftString; break;
                case rtl::VarType::DateTime: vt = ftDateTime; break;
                case rtl::VarType::Bytes: vt = ftBlob; break;
                default: continue;
            }
            if (seen == ftUnknown || (seen == ftInteger && vt == ftFloat)) seen = vt;
            if (seen == ftFloat && t == ftInteger) return ftFloat;
            if (t == ftUnknown && seen != ftInteger) return seen;
        }
    if (t == ftUnknown) return seen == ftUnknown ? ftString : seen;
    return seen == ftFloat ? ftFloat : t;
}

// Reads a result into the row store: in column order when the fields come
// from the result, in field order when the dataset declares its fields.
class TDataSet::Loader : public RowTarget {
public:
    explicit Loader(TDataSet& ds) : ds_(ds) {}

    std::vector<int> Begin(const std::vector<ColumnDesc>& columns) override {
        ds_.DropStore();
        direct_ = !ds_.HasPersistentFields();
        std::vector<int> slots(columns.size(), -1);
        if (direct_) {
            width_ = columns.size();
            for (size_t c = 0; c < columns.size(); ++c) slots[c] = int(c);
        } else {
            width_ = ds_.fields_.size();
            colOf_.assign(width_, -1);
            for (size_t i = 0; i < width_; ++i) {
                TField& f = *ds_.fields_[i];
                if (f.FieldKind != fkData) continue;
                for (size_t c = 0; c < columns.size(); ++c)
                    if (rtl::SameText(columns[c].Name, f.FieldName())) {
                        colOf_[i] = int(c);
                        break;
                    }
                if (colOf_[i] >= 0 && slots[size_t(colOf_[i])] < 0) slots[size_t(colOf_[i])] = int(i);
            }
        }
        slots_ = slots;
        watch_.clear();
        watchOf_.assign(columns.size(), -1);
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].DataType == ftInteger && slots[c] >= 0) {
                watchOf_[c] = int(watch_.size());
                watch_.push_back({slots[c]});
            }
        begun_ = true;
        return slots;
    }

    rtl::Variant* NewRow() override {
        LookAtLastRow();
        last_ = ds_.StoreRow(width_);
        return last_;
    }

    // The rows take their fields once the columns' types are final.
    void Finish(const std::vector<ColumnDesc>& columns) {
        if (!begun_) Begin(columns);
        LookAtLastRow();
        std::vector<TFieldType> types(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            int w = c < watchOf_.size() ? watchOf_[c] : -1;
            if (w >= 0 && columns[c].DataType == ftInteger)
                types[c] = watch_[size_t(w)].Numeric && watch_[size_t(w)].Fraction ? ftFloat : ftInteger;
            else
                types[c] = ds_.InferType(columns[c], c < slots_.size() ? slots_[c] : -1);
        }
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
            for (size_t i = 0; i < width_; ++i) {
                TField& f = *ds_.fields_[i];
                if (f.FieldKind != fkData) continue;
                if (colOf_[i] < 0) DatabaseError("Field '" + f.FieldName() + "' not found", ds_.Name());
                if (!SameFamily(f.DataType(), types[size_t(colOf_[i])]))
                    DatabaseError(std::string("Type mismatch for field '") + f.FieldName() + "', expecting: " +
                                      FieldTypeName(f.DataType()) + " actual: " + FieldTypeName(types[size_t(colOf_[i])]),
                                  ds_.Name());
                // a second field of the same column takes a copy of its values
                int first = slots_[size_t(colOf_[i])];
                if (first != int(i))
                    for (auto& c : ds_.chunks_)
                        for (size_t r = 0; r < c.used; ++r) c.ValuesAt(r)[i] = c.ValuesAt(r)[first];
            }
        }
    }

private:
    // An integer column is a Float one when it holds a fraction and its
    // first value is a number (as InferType decides): each row is looked at
    // when the next is stored, while it is at hand, not in a further pass.
    struct IntegerWatch {
        int Slot;
        bool Begun = false, Numeric = false, Fraction = false;
    };
    void LookAtLastRow() {
        if (!last_) return;
        for (IntegerWatch& w : watch_) {
            rtl::VarType t = last_[w.Slot].Type();
            if (t == rtl::VarType::Null || t == rtl::VarType::Empty) continue;
            bool number = t == rtl::VarType::Integer || t == rtl::VarType::Double;
            if (!w.Begun) w.Begun = true, w.Numeric = number;
            if (t == rtl::VarType::Double) w.Fraction = true;
        }
        last_ = nullptr;
    }

    TDataSet& ds_;
    bool direct_ = true, begun_ = false;
    size_t width_ = 0;
    std::vector<int> colOf_, slots_;
    std::vector<IntegerWatch> watch_;
    std::vector<int> watchOf_;  // per column: its watch, -1 for none
    rtl::Variant* last_ = nullptr;
};

void TDataSet::LoadRows(const std::vector<ColumnDesc>& columns, std::vector<std::vector<rtl::Variant>>&& rows) {
    Loader load(*this);
    std::vector<int> slots = load.Begin(columns);
    for (auto& row : rows) {
        rtl::Variant* out = load.NewRow();
        for (size_t c = 0; c < row.size() && c < slots.size(); ++c)
            if (slots[c] >= 0) out[slots[c]] = std::move(row[c]);
    }
    load.Finish(columns);
}

void TDataSet::LoadRows(Statement& st, const std::function<void(Statement&)>& ran) {
    Loader load(*this);
    st.Open(load);
    if (ran) ran(st);
    load.Finish(st.Columns());
}

void TDataSet::CreateFieldsFromDefs() {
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
    cur_ = VisibleCount() > 0 ? 0 : -1;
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
    cur_ = VisibleCount() - 1;
    eof_ = true;
    bof_ = VisibleCount() == 0;
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterScroll);
}

int TDataSet::MoveBy(int distance) {
    if (state_ != dsBrowse) {  // browsing, the common case, has nothing to check
        CheckActive();
        CheckBrowseMode();
    }
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    DoNotify(BeforeScroll);
    int n = VisibleCount();
    bof_ = eof_ = false;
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
    if (n < 1 || n > VisibleCount() || n == RecNo()) return;
    MoveBy(n - RecNo());
    bof_ = cur_ == 0 && bof_;
    eof_ = false;
}

bool TDataSet::IsEmpty() const {
    CheckActive();
    return VisibleCount() == 0 && state_ != dsInsert;
}

// ---- fields ------------------------------------------------------------------

TField& TDataSet::Fields(int i) const {
    if (i < 0 || i >= FieldCount()) DatabaseError("Field index out of range", Name());
    return *fields_[size_t(i)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (rtl::SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* f = FindField(name)) return *f;
    DatabaseError("Field '" + std::string(name) + "' not found", Name());
}

std::vector<TField*> TDataSet::FieldList(std::string_view names) const {
    std::vector<TField*> out;
    for (const auto& n : SplitFieldNames(names)) out.push_back(&FieldByName(n));
    return out;
}

const TDataSet::Rec* TDataSet::ActiveRec() const {
    if (override_) return override_;
    switch (state_) {
        case dsInactive: CheckActive(); return nullptr;
        case dsEdit:
        case dsInsert: return &editBuf_;
        default: return CurrentRec();
    }
}

const rtl::Variant& TDataSet::FieldRawOf(const TField& f) const {
    const Rec* r = ActiveRec();
    if (!r || f.slot_ < 0 || size_t(f.slot_) >= r->v.size()) return NullValue();
    return r->v[size_t(f.slot_)];
}

rtl::Variant TDataSet::FieldOldValue(const TField& f) const {
    CheckActive();
    const Rec* r = ActiveRec();
    if (r == &editBuf_) r = state_ == dsInsert ? nullptr : editTarget_;
    if (!r || f.slot_ < 0 || r->status == usInserted) return rtl::Null;
    const rtl::Variant& v = r->orig ? (*r->orig)[size_t(f.slot_)] : r->v[size_t(f.slot_)];
    return v.IsEmpty() ? rtl::Null : v;
}

void TDataSet::SetFieldValue(TField& f, const rtl::Variant& v) {
    CheckActive();
    if (state_ == dsCalcFields) {
        if (f.FieldKind == fkData) DatabaseError(rtl::msg::FieldReadOnly(f.DisplayLabel()), Name());
        calcTarget_->v[size_t(f.slot_)] = f.Convert(v);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(rtl::msg::NotEditing(), Name());
    if (f.ReadOnly) DatabaseError(rtl::msg::FieldReadOnly(f.DisplayLabel()), Name());
    rtl::Variant nv = f.Convert(v);
    rtl::Variant& slot = editBuf_.v[size_t(f.slot_)];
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
    if (f.FieldKind == fkData) modified_ = true;
    if (f.OnChange) f.OnChange(f);
    if (hasCalc_ && f.FieldKind == fkData) CalcRec(editBuf_);
    DataEvent(deFieldChange, &f);
}

void TDataSet::CalcRec(Rec& r) {
    if (!hasCalc_) return;
    TDataSetState saved = state_;
    Rec* savedTarget = calcTarget_;
    OverrideScope scope(*this, &r);
    state_ = dsCalcFields;
    calcTarget_ = &r;
    try {
        for (auto& f : fields_) {
            if (f->FieldKind == fkData) continue;
            rtl::Variant& slot = r.v[size_t(f->slot_)];
            slot = rtl::Null;
            if (f->FieldKind == fkLookup && f->LookupDataSet && f->LookupDataSet->Active()) {
                std::vector<rtl::Variant> keys;
                bool anyNull = false;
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
    if (Rec* r = CurrentRec()) CalcRec(*r);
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
    insertPos_ = append || cur_ < 0 ? VisibleCount() : cur_;
    editBuf_ = NewBuffer();
    editTarget_ = nullptr;
    SetState(dsInsert);
    if (hasCalc_) CalcRec(editBuf_);
    if (OnNewRecord) OnNewRecord(*this);
    modified_ = false;
    DataEvent(deDataSetChange);
    DoNotify(AfterInsert);
    DoNotify(AfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::AppendRecord(const std::vector<rtl::Variant>& values) {
    Append();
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
    Rec* cur = CurrentRec();
    editBuf_ = Rec{};
    editBuf_.v = cur->v;
    editBuf_.status = cur->status;
    editTarget_ = cur;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoNotify(AfterEdit);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    DoNotify(BeforePost);
    for (auto& f : fields_)
        if (f->Required && !f->ReadOnly && f->FieldKind == fkData && f->IsNull())
            DatabaseError(rtl::msg::FieldRequired(f->DisplayLabel()));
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
    editTarget_ = nullptr;
    SetState(dsBrowse);
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterPost);
}

void TDataSet::InternalPost() {
    bool through = !cachedUpdates_ && WritesThrough();
    if (state_ == dsInsert) {
        if (through) {
            OverrideScope scope(*this, &editBuf_);
            WriteRecord(ukInsert);
        }
        auto r = std::make_unique<Rec>();
        r->v = std::move(editBuf_.v);
        r->id = nextId_++;
        if (cachedUpdates_) {
            r->status = usInserted;
            r->seq = nextSeq_++;
        }
        Rec* raw = r.get();
        int pos = std::min(insertPos_, VisibleCount());
        if (useView_) {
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
            OverrideScope scope(*this, &editBuf_);
            WriteRecord(ukModify);
        }
        Rec* t = editTarget_;
        if (cachedUpdates_ && t->status == usUnmodified) {
            t->orig = std::make_unique<std::vector<rtl::Variant>>(t->v.ToVector());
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
    editTarget_ = nullptr;
    SetState(dsBrowse);
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
    CalcCurrent();
    DataEvent(deDataSetChange);
    DoNotify(AfterCancel);
}

size_t TDataSet::StoreIndexOf(const Rec* r) const {
    for (size_t i = 0; i < recs_.size(); ++i)
        if (recs_[i].get() == r) return i;
    return recs_.size();
}

void TDataSet::RemoveRec(Rec* r) {
    if (useView_) {
        auto it = std::find(view_.begin(), view_.end(), r);
        if (it != view_.end()) view_.erase(it);
    }
    size_t i = StoreIndexOf(r);
    if (i < recs_.size()) recs_.erase(recs_.begin() + long(i));
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (VisibleCount() == 0) DatabaseError(rtl::msg::DataSetEmpty(), Name());
    if (!CanModify()) DatabaseError(rtl::msg::DataSetReadOnly(), Name());
    DataEvent(deCheckBrowseMode);
    DoNotify(BeforeDelete);
    DoNotify(BeforeScroll);
    Rec* r = CurrentRec();
    if (state_ == dsEdit) {
        editBuf_ = Rec{};
        editTarget_ = nullptr;
    }
    if (cachedUpdates_) {
        if (r->status == usInserted) {
            RemoveRec(r);
        } else {
            size_t at = StoreIndexOf(r);
            RecRef owned = std::move(recs_[at]);
            recs_.erase(recs_.begin() + long(at));
            if (useView_) view_.erase(std::find(view_.begin(), view_.end(), r));
            if (owned->status == usUnmodified) owned->seq = nextSeq_++;
            owned->status = usDeleted;
            owned->delPos = uint32_t(at);
            deleted_.push_back(std::move(owned));
        }
    } else {
        if (WritesThrough()) {
            OverrideScope scope(*this, r);
            WriteRecord(ukDelete);
        }
        RemoveRec(r);
    }
    SetState(dsBrowse);
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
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
        DatabaseError("Number of key values does not match the number of key fields", Name());
    // Keys are converted once to the fields' types (a text key for a
    // number field); text fields compare by the options.
    std::vector<rtl::Variant> keys(values.size());
    std::vector<bool> text(values.size());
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
    for (TField* f : fields) needCalc = needCalc || f->FieldKind != fkData;
    int n = VisibleCount();
    for (int i = 0; i < n; ++i) {
        Rec* r = VisibleAt(i);
        if (needCalc) CalcRec(*r);
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const rtl::Variant& v = r->v[size_t(fields[k]->slot_)];
            if (keys[k].IsNull()) {
                match = v.IsNullOrEmpty();
            } else if (v.IsNullOrEmpty()) {
                match = false;
            } else if (text[k]) {
                std::string s = rtl::VarToStr(v);
                if (options & loCaseInsensitive) s = rtl::AnsiUpperCase(s);
                const std::string& key = keys[k].AsString();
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
        CalcCurrent();
        return false;
    }
    MoveTo(i);
    return true;
}

void TDataSet::MoveTo(int i) {
    DoNotify(BeforeScroll);
    cur_ = i;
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
    Rec* r = VisibleAt(i);
    CalcRec(*r);
    rtl::Variant v = r->v[size_t(res.front()->slot_)];
    CalcCurrent();
    return v.IsEmpty() ? rtl::Null : v;
}

// ---- filters -----------------------------------------------------------------

bool TDataSet::RecordMatchesFilter(Rec& r) {
    CalcRec(r);
    OverrideScope scope(*this, &r);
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
    view_.clear();
    useView_ = false;
    filterExpr_.reset();
    if (!filtered_) return;
    std::string text = rtl::Trim(filter_);
    if (!text.empty())
        filterExpr_ = FilterExpr::Parse(text, [this](std::string_view n) { return FindField(n); });
    if (!filterExpr_ && !OnFilterRecord) return;
    std::vector<Rec*> view;
    view.reserve(recs_.size());
    for (auto& r : recs_)
        if (RecordMatchesFilter(*r)) view.push_back(r.get());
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
    const Rec* r = CurrentRec();
    return r ? TBookmark{r->id, cur_} : TBookmark{};
}

bool TDataSet::BookmarkValid(const TBookmark& b) const {
    if (!Active() || !b.Valid()) return false;
    if (b.Hint >= 0 && b.Hint < VisibleCount() && VisibleAt(b.Hint)->id == b.Id) return true;
    for (int i = 0; i < VisibleCount(); ++i)
        if (VisibleAt(i)->id == b.Id) return true;
    return false;
}

void TDataSet::GotoBookmark(const TBookmark& b) {
    CheckActive();
    CheckBrowseMode();
    int found = -1;
    if (b.Valid()) {
        if (b.Hint >= 0 && b.Hint < VisibleCount() && VisibleAt(b.Hint)->id == b.Id)
            found = b.Hint;
        else
            for (int i = 0; i < VisibleCount() && found < 0; ++i)
                if (VisibleAt(i)->id == b.Id) found = i;
    }
    if (found < 0) DatabaseError(rtl::msg::RecordNotFound(), Name());
    MoveTo(found);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.Id == b.Id) return 0;
    if (!a.Valid()) return -1;
    if (!b.Valid()) return 1;
    for (int i = 0; i < VisibleCount(); ++i) {
        int64_t id = VisibleAt(i)->id;
        if (id == a.Id) return -1;
        if (id == b.Id) return 1;
    }
    return 0;
}

// ---- rows as a grid shows them --------------------------------------------------

int TDataSet::ViewRowCount() const {
    if (!Active()) return 0;
    return VisibleCount() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::ViewCurrentRow() const {
    if (!Active()) return -1;
    if (state_ == dsInsert) return insertPos_;
    return cur_ < VisibleCount() ? cur_ : -1;
}

TDataSet::TRowView::TRowView(const TDataSet& ds, const Rec* rec)
    : ds_(ds), rec_(rec), saved_(ds.override_) {
    if (rec_) ds.override_ = rec_;
}

TDataSet::TRowView::~TRowView() {
    if (rec_) ds_.override_ = saved_;
}

TDataSet::TRowView TDataSet::ViewRow(int row, bool posted) const {
    const Rec* r = nullptr;
    if (Active() && row >= 0 && row < ViewRowCount()) {
        bool editing = state_ == dsEdit || state_ == dsInsert;
        if (editing && row == ViewCurrentRow() && !posted) r = &editBuf_;
        else if (state_ == dsInsert && row == insertPos_) r = nullptr;
        else {
            int i = state_ == dsInsert && row > insertPos_ ? row - 1 : row;
            Rec* rec = VisibleAt(i);
            if (hasCalc_ && rec != CurrentRec()) const_cast<TDataSet*>(this)->CalcRec(*rec);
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
    return TBookmark{VisibleAt(row)->id, row};
}

// ---- controls ----------------------------------------------------------------

void TDataSet::DisableControls() {
    if (disableCount_++ == 0) stateChangedWhileDisabled_ = false;
}

void TDataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0) {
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
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

// ---- cached updates ----------------------------------------------------------

void TDataSet::SetCachedUpdates(bool v) {
    if (cachedUpdates_ == v) return;
    if (!v && Active()) CancelUpdates();
    cachedUpdates_ = v;
}

void TDataSet::SetUpdateObject(TDataSetUpdateObject* u) {
    if (updateObject_ == u) return;
    TDataSetUpdateObject* old = updateObject_;
    updateObject_ = u;
    if (old && old->DataSet() == this) old->SetDataSet(nullptr);
    if (u && u->DataSet() != this) u->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const {
    if (!Active()) return false;
    if (!deleted_.empty()) return true;
    for (const auto& r : recs_)
        if (r->status != usUnmodified) return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    CheckActive();
    if (state_ == dsInsert) return usInserted;
    const Rec* r = state_ == dsEdit ? editTarget_ : CurrentRec();
    return r ? r->status : usUnmodified;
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
    OverrideScope scope(*this, &r);
    for (;;) {
        TUpdateAction action = uaFail;
        try {
            if (OnUpdateRecord) {
                OnUpdateRecord(*this, kind, action);
                if (action == uaFail) DatabaseError("Update failed", Name());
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
    if (!cachedUpdates_) DatabaseError("Not in cached update mode", Name());
    CheckBrowseMode();
    std::vector<Rec*> pending;
    for (auto& r : recs_)
        if (r->status != usUnmodified) pending.push_back(r.get());
    for (auto& r : deleted_) pending.push_back(r.get());
    if (pending.empty()) return;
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
        if (own && conn->InTransaction()) conn->Rollback();
        CalcCurrent();
        throw;
    }
    if (own) conn->Commit();
    CalcCurrent();
}

void TDataSet::CommitUpdates() {
    CheckActive();
    for (auto& r : recs_) {
        r->status = usUnmodified;
        r->orig.reset();
        r->seq = 0;
    }
    deleted_.clear();
}

void TDataSet::CancelUpdates() {
    CheckActive();
    Cancel();
    for (size_t i = recs_.size(); i-- > 0;) {
        Rec& r = *recs_[i];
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
    for (size_t i = deleted_.size(); i-- > 0;) {
        RecRef r = std::move(deleted_[i]);
        if (r->orig) r->v = std::move(*r->orig);
        r->orig.reset();
        r->status = usUnmodified;
        r->seq = 0;
        size_t at = std::min<size_t>(r->delPos, recs_.size());
        recs_.insert(recs_.begin() + long(at), std::move(r));
    }
    deleted_.clear();
    RebuildView();
    if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
    if (cur_ < 0 && VisibleCount() > 0) cur_ = 0;
    eof_ = VisibleCount() == 0;
    bof_ = cur_ <= 0;
    CalcCurrent();
    DataEvent(deDataSetChange);
}

void TDataSet::RevertRecord() {
    CheckActive();
    Cancel();
    Rec* r = CurrentRec();
    if (!r) return;
    if (r->status == usInserted) {
        RemoveRec(r);
        if (cur_ >= VisibleCount()) cur_ = VisibleCount() - 1;
        eof_ = VisibleCount() == 0;
    } else if (r->status == usModified) {
        if (r->orig) r->v = std::move(*r->orig);
        r->orig.reset();
        r->status = usUnmodified;
        r->seq = 0;
    }
    CalcCurrent();
    DataEvent(deDataSetChange);
}

}  // namespace db
