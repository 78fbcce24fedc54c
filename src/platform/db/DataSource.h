#pragma once
// The data source between a dataset and its data-aware controls, and the
// data link through which a control hears of the dataset.
#include <functional>
#include <vector>

#include "db/DataSet.h"

namespace db {

class TDataSource;
class TField;

// A control's hook: override the notifications it needs.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const { return active_; }
    bool Editing() const { return editing_; }
    bool ReadOnly = false;
    // Puts the dataset into edit state when the source allows it (AutoEdit);
    // true when the dataset is in edit or insert state afterwards.
    bool Edit();
    // Makes the control write its pending text (UpdateData) now; asked again
    // while it writes (a change handler that posts), it does nothing.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) {}
    virtual void UpdateData() {}
    virtual void EditingChanged() {}
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    void Event(TDataEvent event, TField* field);
    void UpdateState();
    TDataSource* dataSource_ = nullptr;
    bool active_ = false, editing_ = false, updating_ = false;
};

class TDataSource : public rtl::TComponent {
    VCL_CLASS(TDataSource, rtl::TComponent)
public:
    explicit TDataSource(rtl::TComponent* AOwner = nullptr) : rtl::TComponent(AOwner) {}
    explicit TDataSource(TDataSet* ds) : rtl::TComponent(nullptr) { SetDataSet(ds); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool AutoEdit = true;
    TDataSetState State() const;
    // Puts the dataset into edit state when AutoEdit allows it.
    void Edit();

    std::function<void(TDataSource&, TField* field)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&)> OnUpdateData;

    // Called by the dataset.
    void DataEvent(TDataEvent event, TField* field);
    void DataSetGone();

private:
    friend class TDataLink;
    void NotifyLinks(TDataEvent event, TField* field);
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState lastState_ = dsInactive;
    std::vector<TDataLink*> links_;
};

}  // namespace db
