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
#include <vector>

#include "db/Common.h"
#include "db/Connection.h"
#include "db/Fields.h"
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
    void Next() { MoveBy(1); }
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

public:
    class TRowView {
    public:
        TRowView(const TRowView&) = delete;
        TRowView& operator=(const TRowView&) = delete;
        ~TRowView();
        bool Valid() const { return rec_ != nullptr; }

    private:
        friend class TDataSet;
        TRowView(const TDataSet& ds, const Rec* rec);
        const TDataSet& ds_;
        const Rec* rec_;
        const Rec* saved_;
    };
    TRowView ViewRow(int row, bool posted = false) const;
    TBookmark RowBookmark(int row) const;  // invalid for the row being inserted

    // ---- controls ---------------------------------------------------------
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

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
    TUpdateStatus UpdateStatus() const;
    TDataSetUpdateObject* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TDataSetUpdateObject* u);
    TUpdateRecordEvent OnUpdateRecord;
    TUpdateErrorEvent OnUpdateError;

    // ---- events -----------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError;

    // ---- internals used by fields, data sources and update objects ---------
    const rtl::Variant& FieldRaw(const TField& f) const {
        // a browsed record, the common case, without a further call
        if (!override_ && state_ == dsBrowse && f.slot_ >= 0 && cur_ >= 0 && cur_ < VisibleCount()) {
            const Rec* r = VisibleAt(cur_);
            if (size_t(f.slot_) < r->v.size()) return r->v[size_t(f.slot_)];
        }
        return FieldRawOf(f);
    }
    rtl::Variant FieldOldValue(const TField& f) const;
    void SetFieldValue(TField& f, const rtl::Variant& v);
    void DataEvent(TDataEvent event, TField* field = nullptr) {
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

    void LoadRows(const std::vector<ColumnDesc>& columns, std::vector<std::vector<rtl::Variant>>&& rows);
    // Opens `st` (bound, not yet run) and loads its rows as they are read.
    // `ran`, when given, follows the run, before the rows take their fields.
    void LoadRows(Statement& st, const std::function<void(Statement&)>& ran = {});
    void CreateFieldsFromDefs();
    void ClearRecords();
    void EmptyRecords();  // drops every row, the cache too, and tells the controls
    bool HasPersistentFields() const;

private:
    // A record's values: a place in the dataset's row store for the rows
    // read on Open, an array of its own for edit buffers and added records.
    // Assigning one of the same size writes into its place.
    class Values {
    public:
        Values() = default;
        Values(rtl::Variant* place, size_t n) : p_(place), n_(uint32_t(n)) {}
        Values(const Values& o) { Own(o.p_, o.n_, false); }
        Values(Values&& o) noexcept : p_(o.p_), n_(o.n_), own_(o.own_) { o.Release(); }
        ~Values() {
            if (own_) delete[] p_;
        }
        Values& operator=(const Values& o);
        Values& operator=(Values&& o);  // may allocate: a place keeps its own storage
        Values& operator=(std::vector<rtl::Variant>&& o);
        size_t size() const { return n_; }
        bool empty() const { return n_ == 0; }
        rtl::Variant& operator[](size_t i) { return p_[i]; }
        const rtl::Variant& operator[](size_t i) const { return p_[i]; }
        void assign(size_t n, const rtl::Variant& v);
        void resize(size_t n);
        std::vector<rtl::Variant> ToVector() const { return std::vector<rtl::Variant>(p_, p_ + n_); }

    private:
        void Own(rtl::Variant* from, size_t n, bool move);
        void Release() {
            if (own_) p_ = nullptr, n_ = 0, own_ = false;
        }
        rtl::Variant* p_ = nullptr;
        uint32_t n_ = 0;
        bool own_ = false;
    };
    struct Rec {
        Rec() = default;
        explicit Rec(Values place) : v(std::move(place)) {}
        Values v;
        std::unique_ptr<std::vector<rtl::Variant>> orig;  // before the first pending change
        int64_t id = 0;
        int64_t seq = 0;       // order of the pending change
        uint32_t delPos = 0;   // position before a cached delete
        TUpdateStatus status = usUnmodified;
    };
    class OverrideScope;
    // A record of the order or of the deleted ones: owned when added after
    // Open, a place in the block of loaded records otherwise.
    // One word per record: whether it is owned sits in the pointer's low bit
    // (a record is aligned to eight bytes).
    class RecRef {
    public:
        RecRef(std::unique_ptr<Rec> r) : bits_(reinterpret_cast<uintptr_t>(r.release()) | kOwned) {}
        static RecRef InBlock(Rec* r) {
            RecRef ref;
            ref.bits_ = reinterpret_cast<uintptr_t>(r);
            return ref;
        }
        RecRef(RecRef&& o) noexcept : bits_(o.bits_) { o.bits_ = 0; }
        RecRef& operator=(RecRef&& o) noexcept {
            if (this != &o) {
                Free();
                bits_ = o.bits_;
                o.bits_ = 0;
            }
            return *this;
        }
        ~RecRef() { Free(); }
        Rec* get() const { return reinterpret_cast<Rec*>(bits_ & ~kOwned); }
        Rec* operator->() const { return get(); }
        Rec& operator*() const { return *get(); }

    private:
        static constexpr uintptr_t kOwned = 1;
        static_assert(alignof(Rec) > kOwned);
        RecRef() = default;
        void Free() {
            if (bits_ & kOwned) delete get();
        }
        uintptr_t bits_ = 0;
    };
    // The rows read on Open, each record beside its values, in blocks that
    // never move; all freed at once on Close (the blocks kept for the next
    // open on this thread, so that memory is not asked of the system again).
    struct Chunk {
        std::byte* mem = nullptr;
        size_t bytes = 0, stride = 0, rows = 0, used = 0;
        bool pooled = false;
        Rec* RecAt(size_t r) const { return reinterpret_cast<Rec*>(mem + r * stride); }
        rtl::Variant* ValuesAt(size_t r) const {
            return reinterpret_cast<rtl::Variant*>(mem + r * stride + sizeof(Rec));
        }
    };
    class Loader;
    rtl::Variant* StoreRow(size_t width);  // a record of its own at the end of the order
    void DropStore();
    TFieldType InferType(const ColumnDesc& column, int slot) const;

    int VisibleCount() const { return useView_ ? int(view_.size()) : int(recs_.size()); }
    Rec* VisibleAt(int i) const { return useView_ ? view_[size_t(i)] : recs_[size_t(i)].get(); }
    const Rec* ActiveRec() const;
    const rtl::Variant& FieldRawOf(const TField& f) const;
    Rec* CurrentRec() const { return cur_ >= 0 && cur_ < VisibleCount() ? VisibleAt(cur_) : nullptr; }
    size_t StoreIndexOf(const Rec* r) const;
    void RemoveRec(Rec* r);
    Rec NewBuffer() const;
    void SetState(TDataSetState s);
    void BeginInsertAppend(bool append);
    void InternalPost();
    void ApplyOne(Rec& r, TUpdateKind kind);
    void WriteRecord(TUpdateKind kind);
    void CalcRec(Rec& r);
    void CalcCurrent();
    void RebuildView();
    bool RecordMatchesFilter(Rec& r);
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

    TDataSetState state_ = dsInactive;
    bool modified_ = false, bof_ = true, eof_ = true;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<bool> persistent_;
    TFieldDefs fieldDefs_;
    std::vector<RecRef> recs_;
    std::vector<Rec*> view_;
    bool useView_ = false;
    std::vector<RecRef> deleted_;
    std::vector<Chunk> chunks_;
    int cur_ = -1;
    Rec editBuf_;
    Rec* editTarget_ = nullptr;
    int insertPos_ = 0;
    mutable const Rec* override_ = nullptr;
    Rec* calcTarget_ = nullptr;
    bool hasCalc_ = false;
    int64_t nextId_ = 1, nextSeq_ = 1;
    std::string filter_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::unique_ptr<FilterExpr> filterExpr_;
    int disableCount_ = 0;
    bool stateChangedWhileDisabled_ = false;
    std::vector<TDataSource*> sources_;
    bool cachedUpdates_ = false;
    TDataSetUpdateObject* updateObject_ = nullptr;
};

}  // namespace db
