/*
 * Relays a dataset's events to the data links registered on a source, and derives the active and
 * editing flags that a link reports to its control. The dataset calls DataEvent, which passes the
 * event through NotifyLinks to TDataLink::Event and then raises the source's own handler; for
 * deUpdateRecord the source's handler runs first. In the other direction a link's Edit goes
 * through the source to the dataset, and the flag it returns changes only in UpdateState. Source
 * and link point at each other without ownership, so each destructor detaches itself.
 */
#include "db/DataSource.h"

#include <algorithm>

namespace db {

// ---- TDataLink -----------------------------------------------------------------

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* ds) {
    if (dataSource_ == ds) return;
    if (dataSource_) {
        auto& l = dataSource_->links_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    dataSource_ = ds;
    if (ds) ds->links_.push_back(this);
    // When this runs from the destructor, the virtual calls inside reach TDataLink's own empty
    // versions, because the derived part is already gone.
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

void TDataLink::UpdateState() {
    TDataSet* ds = DataSet();
    bool active = dataSource_ && dataSource_->Enabled() && ds && ds->Active();
    if (active != active_) {
        // Stored before the call, so a handler that reads Active() sees the new value and a nested
        // UpdateState does not report the same change twice.
        active_ = active;
        ActiveChanged();
    }
    bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert) && !ReadOnly;
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

bool TDataLink::Edit() {
    if (!ReadOnly && dataSource_) dataSource_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord() {
    // Writing the control's value runs the field's change handlers; one that
    // posts the record asks this link for its value again. The value is being
    // written already: writing it once more would run the handler again, and
    // so on without end.
    if (updating_) return;
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::Event(TDataEvent event, TField* field) {
    switch (event) {
        case deUpdateState: UpdateState(); break;
        case deFieldChange:
        case deRecordChange:
            // RecordChanged is held back while UpdateData runs, so the change caused by writing
            // the control's value does not come back to that control.
            if (!updating_) RecordChanged(field);
            break;
        case deDataSetChange: DataSetChanged(); break;
        case deDataSetScroll: DataSetScrolled(0); break;
        case deLayoutChange: LayoutChanged(); break;
        case deUpdateRecord: UpdateRecord(); break;
        case deCheckBrowseMode: CheckBrowseMode(); break;
    }
}

// ---- TDataSource ---------------------------------------------------------------

TDataSource::~TDataSource() {
    // Walks a copy, because SetDataSource erases the link from links_.
    for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SetDataSource(nullptr);
    if (dataSet_) dataSet_->RemoveDataSource(this);
}

void TDataSource::SetDataSet(TDataSet* ds) {
    if (dataSet_ == ds) return;
    if (dataSet_) dataSet_->RemoveDataSource(this);
    dataSet_ = ds;
    if (ds) ds->AddDataSource(this);
    NotifyLinks(deUpdateState, nullptr);
    // Records the state without raising OnStateChange; later deUpdateState events are compared
    // with it.
    lastState_ = State();
}

void TDataSource::DataSetGone() {
    dataSet_ = nullptr;
    NotifyLinks(deUpdateState, nullptr);
    lastState_ = dsInactive;
}

void TDataSource::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    NotifyLinks(deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const {
    return dataSet_ && enabled_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit() {
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field) {
    // A handler may detach or destroy links during the walk over the copy, so each pointer is
    // looked up in links_ again before it is used.
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->Event(event, field);
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    if (!enabled_) return;
    if (event == deUpdateState) {
        TDataSetState s = State();
        NotifyLinks(event, field);
        if (s != lastState_) {
            lastState_ = s;
            if (OnStateChange) OnStateChange(*this);
        }
        return;
    }
    if (event == deUpdateRecord) {
        if (OnUpdateData) OnUpdateData(*this);
        NotifyLinks(event, field);
        return;
    }
    NotifyLinks(event, field);
    if (event == deFieldChange || event == deRecordChange || event == deDataSetChange ||
        event == deDataSetScroll || event == deLayoutChange) {
        // Only a single field's change names its field; the wider events pass null.
        if (OnDataChange) OnDataChange(*this, event == deFieldChange ? field : nullptr);
    }
}

}  // namespace db
