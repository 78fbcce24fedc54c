#pragma once
// The dataset: an open result held in memory (all rows fetched), a cursor
// over it, editing with Before/After events, filters, bookmarks and the
// cache of pending updates.
#include "rtl/Classes.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/Common.h"
#include "db/Connection.h"
#include "db/Fields.h"
#include "db/RowStore.h"
#include "rtl/Variant.h"

namespace db {

class TDataSet;
class TDataSource;
class FilterExpr;

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TFilterRecordEvent = std::function<void(TDataSet&, bool& accept)>;
using TDataSetErrorEvent = std::function<void(TDataSet&, const rtl::Exception&, TDataAction&)>;
using TUpdateRecordEvent = std::function<void(TDataSet&, TUpdateKind, TUpdateAction&)>;
using TUpdateErrorEvent = std::function<void(TDataSet&, const rtl::Exception&, TUpdateKind, TUpdateAction&)>;

enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord,
    deUpdateState, deCheckBrowseMode
};

// A scroll event: a TDataSetNotifyEvent that tells its dataset whenever it
// is set or cleared, so that Next's short way (no event to run) is open
// only while neither scroll event is set. A copy belongs to no dataset.
class TScrollEvent {
public:
    TScrollEvent() = default;
    TScrollEvent(const TScrollEvent& o) : fn_(o.fn_) {}
    TScrollEvent& operator=(const TScrollEvent& o) {
        fn_ = o.fn_;
        Changed();
        return *this;
    }
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TScrollEvent> && std::is_assignable_v<TDataSetNotifyEvent&, F>)
    TScrollEvent& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        Changed();
        return *this;
    }
    explicit operator bool() const { return bool(fn_); }
    void operator()(TDataSet& ds) const { fn_(ds); }
    operator const TDataSetNotifyEvent&() const { return fn_; }

private:
    friend class TDataSet;
    explicit TScrollEvent(TDataSet* owner) : owner_(owner) {}
    inline void Changed();
    TDataSetNotifyEvent fn_;
    TDataSet* const owner_ = nullptr;
};

// Stays valid while the record lives, across inserts, deletes and filters.
struct TBookmark {
    int64_t Id = 0;
    int Hint = -1;
    bool Valid() const { return Id != 0; }
    bool operator==(const TBookmark& o) const { return Id == o.Id; }
};

// Writes one pending record to the database (TUpdateSQL).
class TDataSetUpdateObject {
public:
    virtual ~TDataSetUpdateObject() = default;
    virtual void Apply(TUpdateKind kind) = 0;
    virtual TDataSet* DataSet() const = 0;
    virtual void SetDataSet(TDataSet* ds) = 0;
};

class TDataSet : public rtl::TComponent {
    VCL_CLASS(TDataSet, rtl::TComponent)
public:
    explicit TDataSet(rtl::TComponent* AOwner = nullptr);
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // ---- state ------------------------------------------------------------
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool v) { v ? Open() : Close(); }
    void Open();
    void Close();
    TDataSetState State() const { return state_; }
    bool Modified() const { return modified_; }

    // ---- navigation -------------------------------------------------------
    void First();
    void Last();
    void Next() {
        // The most common step, to the next row of the store in its own
        // order with no event, calculated field or control to run, in line:
        // the browsed row is valid only when browsing with nothing pointed
        // at, so it is the current record (kNoRow is below no end), and
        // shortNextEnd_ holds the order's, the controls' and the scroll
        // events' part. Below the end Eof is false: it is true only on the
        // last record or in an empty order (debug builds check it).
#ifndef NDEBUG
        CheckBrowsedRow();
#endif
        if (browsed_ < shortNextEnd_) {
            cur_ = int(++browsed_);
            bof_ = false;
            ++dataEvents_;
            return;
        }
        NextOther();
    }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 when empty
    void SetRecNo(int n);
    bool IsEmpty() const;

    // ---- fields -----------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    TField& Fields(int i) const;
    TField* FindField(std::string_view name) const;  // case-insensitive
    TField& FieldByName(std::string_view name) const;  // "Q_X: Field 'Y' not found"
    // Declares a persistent field (before Open), owned by the dataset. Data
    // fields bind to the result column of the same name on Open.
    template <class F>
    F& AddField(std::string fieldName, TFieldKind kind = fkData) {
        auto f = std::make_unique<F>();
        F& ref = *f;
        f->SetFieldName(std::move(fieldName));
        f->FieldKind = kind;
        AdoptField(std::move(f));
        return ref;
    }
    void AdoptField(std::unique_ptr<TField> field);
    // Drops a persistent field (before Open; nothing when absent): a form
    // built on another's datasets leaves out the fields it does not have.
    void RemoveField(std::string_view name);
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }

    // ---- editing ----------------------------------------------------------
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a modified record, cancels an unmodified one
    void UpdateRecord();     // asks the controls to write their text into the fields
    virtual bool CanModify() const { return true; }
    void AppendRecord(const std::vector<rtl::Variant>& values);

    // ---- search -----------------------------------------------------------
    bool Locate(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                TLocateOptions options = 0);
    bool Locate(std::string_view keyFields, const rtl::Variant& keyValue, TLocateOptions options = 0) {
        return Locate(keyFields, std::vector<rtl::Variant>{keyValue}, options);
    }
    // The result field's value of the first matching record (Null when none);
    // the cursor does not move.
    rtl::Variant Lookup(std::string_view keyFields, const std::vector<rtl::Variant>& keyValues,
                        std::string_view resultFields);
    rtl::Variant Lookup(std::string_view keyFields, const rtl::Variant& keyValue, std::string_view resultFields) {
        return Lookup(keyFields, std::vector<rtl::Variant>{keyValue}, resultFields);
    }

    // ---- filters ----------------------------------------------------------
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions o);
    TFilterRecordEvent OnFilterRecord;  // call Refilter after changing it while filtered
    void Refilter();

    // ---- bookmarks --------------------------------------------------------
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& b);
    bool BookmarkValid(const TBookmark& b) const;
    void FreeBookmark(TBookmark&) {}
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // ---- rows as a grid shows them -----------------------------------------
    // The visible records, plus the record being inserted at its place.
    int ViewRowCount() const;
    int ViewCurrentRow() const;  // -1 when there is no row
    // While it lives, the fields read row `row` without moving the cursor or
    // running scroll events (calculated fields are computed for it). The
    // current row in edit or insert state shows its pending values unless
    // `posted`, which reads the stored record (nothing for a new one).
private:
    struct Rec;
    // A record of the order: a record of its own, or a row of the store
    // read on Open that nothing has changed (its number, with the low bit
    // set: a record is aligned to eight bytes).
    class RecH {
    public:
        RecH() = default;
        static RecH Of(const Rec* r) { return RecH(reinterpret_cast<uintptr_t>(r)); }
        static RecH Row(size_t row) { return RecH((uintptr_t(row) << 1) | 1); }
        bool Packed() const { return bits_ & 1; }
        size_t RowNo() const { return bits_ >> 1; }
        Rec* Get() const { return reinterpret_cast<Rec*>(bits_); }  // when not Packed
        explicit operator bool() const { return bits_ != 0; }
        bool operator==(const RecH&) const = default;

    private:
        explicit RecH(uintptr_t bits) : bits_(bits) {}
        uintptr_t bits_ = 0;
    };

public:
    class TRowView {
    public:
        TRowView(const TRowView&) = delete;
        TRowView& operator=(const TRowView&) = delete;
        ~TRowView();
        bool Valid() const { return bool(rec_); }

    private:
        friend class TDataSet;
        TRowView(const TDataSet& ds, RecH rec);
        const TDataSet& ds_;
        RecH rec_;
        RecH saved_;
    };
    TRowView ViewRow(int row, bool posted = false) const;
    TBookmark RowBookmark(int row) const;  // invalid for the row being inserted

    // ---- controls ---------------------------------------------------------
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    // How many data events were raised for the controls so far, those held
    // while they were disabled included: a screen that sees it unmoved has
    // nothing new to show from this dataset.
    uint64_t DataEventCount() const { return dataEvents_; }

    // ---- cached updates ---------------------------------------------------
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    // Writes the pending changes in the order they were made; inside the
    // caller's transaction, or in one of its own when none is active. On
    // failure nothing leaves the cache. CommitUpdates then clears it.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    bool UpdatesPending() const;
    // While the dataset's database keeps them (TDatabase::KeepCommittedUpdates)
    // CommitUpdates inside a transaction remembers what it clears, until
    // the transaction ends: a commit forgets it, a rollback makes it pending
    // again as it was before (the database does not hold it after all), so
    // that the next ApplyUpdates writes it once more.
    void ForgetCommittedUpdates();
    void RestoreCommittedUpdates();
    TUpdateStatus UpdateStatus() const;
    TDataSetUpdateObject* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TDataSetUpdateObject* u);
    TUpdateRecordEvent OnUpdateRecord;
    TUpdateErrorEvent OnUpdateError;

    // ---- events -----------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete;
    TScrollEvent BeforeScroll{this}, AfterScroll{this};
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError;

    // ---- internals used by fields, data sources and update objects ---------
    const rtl::Variant& FieldRaw(const TField& f) const {
        // a browsed record, the common case, without a further call
        if (!override_ && state_ == dsBrowse && f.slot_ >= 0 && cur_ >= 0 && cur_ < VisibleCount()) {
            RecH h = VisibleAt(cur_);
            if (!h.Packed()) {
                const Rec* r = h.Get();
                if (size_t(f.slot_) < r->v.size()) return r->v[size_t(f.slot_)];
            } else if (store_.Holds(f.slot_)) {
                return store_.Read(h.RowNo(), f.slot_);
            }
        }
        return FieldRawOf(f);
    }
    // The row of the store the fields read when the plain path holds:
    // browsing, no record pointed at in its place, the current record a row
    // of the store nothing changed; TField::kNoRow in every other case
    // (before the first or past the last, editing, inserting, calculating,
    // filtering, closed).
    size_t PlainRow() const {
        if (override_ || state_ != dsBrowse) return TField::kNoRow;
        const size_t at = size_t(cur_);  // before the first: past every end
        if (storeOrder_) return at < store_.Rows() ? at : TField::kNoRow;
        RecH h;
        if (useView_) {
            if (at >= view_.size()) return TField::kNoRow;
            h = view_[at];
        } else {
            if (at >= recs_.size()) return TField::kNoRow;
            h = recs_[at].Handle();
        }
        return h.Packed() ? h.RowNo() : TField::kNoRow;
    }
    size_t StoredRows() const { return store_.Rows(); }  // the rows read on Open into the store
    rtl::Variant FieldOldValue(const TField& f) const;
    void SetFieldValue(TField& f, const rtl::Variant& v);
    void DataEvent(TDataEvent event, TField* field = nullptr) {
        ++dataEvents_;
        // a dataset no control shows has no one to tell
        if (disableCount_ > 0 || !sources_.empty()) Notify(event, field);
    }
    void AddDataSource(TDataSource* ds);
    void RemoveDataSource(TDataSource* ds);
    // The connection pending updates are written to (nullptr: none).
    virtual Connection* UpdateConnection() { return nullptr; }
    void CheckActive() const;

protected:
    // Fills the dataset: call LoadRows (or leave it empty with the fields
    // made by CreateFieldsFromDefs).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes one record of the cache (or of a direct post) when no update
    // object and no OnUpdateRecord do it.
    virtual void ApplyRecordDefault(TUpdateKind kind);
    // True when a post outside cached updates writes to the database.
    virtual bool WritesThrough() const { return false; }
    // True while CommitUpdates must remember what it clears.
    virtual bool KeepsCommittedUpdates() const { return false; }

    // Orders the records on the fields (the first deciding, then the next),
    // each ascending or descending, Nulls first when ascending, texts with or
    // without case, and keeps them so from then on: a posted record moves to
    // its place among the others, and a reopened dataset is ordered again.
    // Records with equal keys stand in the order they were added. No field:
    // the records keep the places they have. The current record stays
    // current.
    struct TSortKey {
        std::string FieldName;
        bool Descending = false;
        bool CaseInsensitive = true;
    };
    void SetSortKeys(std::vector<TSortKey> keys);
    const std::vector<TSortKey>& SortKeys() const { return sortKeys_; }

    void LoadRows(const std::vector<ColumnDesc>& columns, std::vector<std::vector<rtl::Variant>>&& rows);
    // Opens `st` (bound, not yet run) and loads its rows as they are read.
    // `ran`, when given, follows the run, before the rows take their fields.
    void LoadRows(Statement& st, const std::function<void(Statement&)>& ran = {});
    void CreateFieldsFromDefs();
    void ClearRecords();
    void EmptyRecords();  // drops every row, the cache too, and tells the controls
    bool HasPersistentFields() const;

private:
    // A record of its own: one added after Open, or a row of the store once
    // a post or a delete changes it (keeping the row's id).
    struct Rec {
        std::vector<rtl::Variant> v;
        std::unique_ptr<std::vector<rtl::Variant>> orig;  // before the first pending change
        int64_t id = 0;
        int64_t seq = 0;       // order of the pending change
        uint32_t delPos = 0;   // position before a cached delete
        TUpdateStatus status = usUnmodified;
    };
    class OverrideScope;
    // A record of the order or of the deleted ones: owns the record of its
    // own it stands for.
    class RecRef {
    public:
        RecRef(std::unique_ptr<Rec> r) : h_(RecH::Of(r.release())) {}
        explicit RecRef(RecH row) : h_(row) {}
        RecRef(RecRef&& o) noexcept : h_(o.h_) { o.h_ = RecH(); }
        RecRef& operator=(RecRef&& o) noexcept {
            if (this != &o) {
                Free();
                h_ = o.h_;
                o.h_ = RecH();
            }
            return *this;
        }
        ~RecRef() { Free(); }
        RecH Handle() const { return h_; }
        Rec* Full() const { return h_.Packed() ? nullptr : h_.Get(); }

    private:
        static_assert(alignof(Rec) > 1);
        void Free() {
            if (h_ && !h_.Packed()) delete h_.Get();
        }
        RecH h_;
    };
    class Loader;
    void DropStore();
    TFieldType InferType(const ColumnDesc& column, int stored) const;  // stored: the store's column, -1 for none

    [[gnu::always_inline]] int VisibleCount() const {
        return storeOrder_ ? int(store_.Rows()) : useView_ ? int(view_.size()) : int(recs_.size());
    }
    [[gnu::always_inline]] RecH VisibleAt(int i) const {
        return storeOrder_ ? RecH::Row(size_t(i)) : useView_ ? view_[size_t(i)] : recs_[size_t(i)].Handle();
    }
    // Builds the order's records (one per row of the store) before
    // anything changes or reads the order as records.
    void OwnOrder() {
        if (storeOrder_) OwnOrderOfStore();
    }
    void OwnOrderOfStore();
    RecH ActiveRec() const;
    const rtl::Variant& FieldRawOf(const TField& f) const;
    RecH CurrentRec() const { return cur_ >= 0 && cur_ < VisibleCount() ? VisibleAt(cur_) : RecH(); }
    // A record's value of a slot; a row of the store's in the slot's
    // buffer, valid until the next read of that slot.
    const rtl::Variant& ValueOf(RecH h, int slot) const;
    std::vector<rtl::Variant> ValuesOf(RecH h) const;
    int64_t IdOf(RecH h) const { return h.Packed() ? storeBaseId_ + int64_t(h.RowNo()) : h.Get()->id; }
    TUpdateStatus StatusOf(RecH h) const { return h.Packed() ? usUnmodified : h.Get()->status; }
    // Where a calculated field of the record keeps its value.
    rtl::Variant& CalcSlot(RecH h, int slot);
    // The record of its own of `h`, made in its place in the order (and
    // in the view) for a row of the store; `hint`: where it likely is.
    Rec* Touch(RecH h, int hint);
    size_t StoreIndexOf(RecH r, int hint = -1) const;
    void RemoveRec(RecH r);
    Rec NewBuffer() const;
    void SetState(TDataSetState s);
    void BeginInsertAppend(bool append);
    void InternalPost();
    void ApplyOne(Rec& r, TUpdateKind kind);
    void WriteRecord(TUpdateKind kind);
    void CalcRec(RecH r);
    void CalcCurrent();
    void RebuildView();
    bool RecordMatchesFilter(RecH r);
    int FindRecord(const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                   TLocateOptions options);
    std::vector<TField*> FieldList(std::string_view names) const;
    void DoNotify(const TDataSetNotifyEvent& e) {
        if (e) e(*this);
    }
    void Notify(TDataEvent event, TField* field);
    void ResetCursor();
    void MoveTo(int visibleIndex);  // scroll events around the move
    void BindFieldSlots();
    // The sort keys' fields; -1/1 as record a comes before or after b (0: the same record).
    struct SortField {
        const TField* Field;
        bool Descending, CaseInsensitive;
    };
    std::vector<SortField> SortFields() const;
    int CompareRecs(RecH a, RecH b, const std::vector<SortField>& keys) const;
    void SortAll();             // every record, and the view, in the keys' order
    void PlaceCurrentSorted();  // the current record moved to its place

    TDataSetState state_ = dsInactive;
    bool modified_ = false, bof_ = true, eof_ = true;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<bool> persistent_;
    TFieldDefs fieldDefs_;
    std::vector<RecRef> recs_;
    // The order is every row of the store as read, none changed, none
    // filtered out or moved: recs_ is left empty until OwnOrder.
    bool storeOrder_ = false;
    std::vector<RecH> view_;
    bool useView_ = false;
    std::vector<RecRef> deleted_;
    // What CommitUpdates cleared while kept: each record's pending state
    // before its first commit in the transaction, and the deletes.
    struct Committed {
        int64_t id = 0;
        TUpdateStatus status = usUnmodified;
        std::unique_ptr<std::vector<rtl::Variant>> orig;
        int64_t seq = 0;
    };
    std::vector<Committed> committed_;
    std::vector<RecRef> committedDeleted_;
    void KeepCommitted(Rec& r);
    void KeepCommittedDelete(RecRef r);
    RowStore store_;
    int64_t storeBaseId_ = 0;  // the id of the store's first row
    // calculated values of the store's rows, by row
    std::unordered_map<size_t, std::vector<rtl::Variant>> storeCalc_;
    int cur_ = -1;
    // PlainRow() as of the last change of what it reads: set by every change
    // of the state, the current record, the order and the record pointed at;
    // the typed reads of the fields bound to the store read it.
    mutable size_t browsed_ = TField::kNoRow;
    void Sync() const { browsed_ = PlainRow(); }
    void CheckBrowsedRow() const;  // debug builds: browsed_ against PlainRow(), shortNextEnd_ against its parts
    // Next's short way is open from a browsed row below this one: the
    // store's last row while the order is the store's and a move has no
    // calculated field to compute, no controls to tell (held ones too) and
    // no scroll event to run, 0 otherwise; set by each change of those.
    size_t shortNextEnd_ = 0;
    size_t ShortNextEnd() const {
        const bool told = hasCalc_ || disableCount_ > 0 || !sources_.empty() || BeforeScroll || AfterScroll;
        return storeOrder_ && !told && store_.Rows() > 0 ? store_.Rows() - 1 : 0;
    }
    void SetShortNextEnd() { shortNextEnd_ = ShortNextEnd(); }
    friend class TScrollEvent;
    void NextOther();              // every other Next
    // Sync() on every way out of a scope that changes the order.
    class SyncAtExit {
    public:
        explicit SyncAtExit(const TDataSet& ds) : ds_(ds) {}
        ~SyncAtExit() { ds_.Sync(); }
        SyncAtExit(const SyncAtExit&) = delete;
        SyncAtExit& operator=(const SyncAtExit&) = delete;

    private:
        const TDataSet& ds_;
    };
    Rec editBuf_;
    RecH editTarget_;
    int insertPos_ = 0;
    mutable RecH override_;
    RecH calcTarget_;
    bool hasCalc_ = false;
    int64_t nextId_ = 1, nextSeq_ = 1;
    std::string filter_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::unique_ptr<FilterExpr> filterExpr_;
    int disableCount_ = 0;
    uint64_t dataEvents_ = 0;
    bool stateChangedWhileDisabled_ = false;
    std::vector<TDataSource*> sources_;
    bool cachedUpdates_ = false;
    TDataSetUpdateObject* updateObject_ = nullptr;
    std::vector<TSortKey> sortKeys_;
};

inline void TScrollEvent::Changed() {
    if (owner_) owner_->SetShortNextEnd();
}

}  // namespace db
