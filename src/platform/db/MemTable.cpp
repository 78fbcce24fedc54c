/*
 * Opens, empties, sorts and fills an in-memory table through the record operations of its base
 * dataset. Copying goes through Append and Post row by row, so each copied row takes the same path
 * as one entered by hand. Opening needs columns from persistent fields or FieldDefs, which is why
 * a structure copy rebuilds the definitions before it opens.
 */
#include "db/MemTable.h"

#include <string>
#include <vector>

#include "rtl/Messages.h"
#include "rtl/Strings.h"

namespace db {

TMemTable::~TMemTable() = default;

void TMemTable::InternalOpen() {
    if (!HasPersistentFields() && FieldDefs().Count() == 0)
        DatabaseError(rtl::msg::NoDataPacket(), Name());
    CreateFieldsFromDefs();
}

void TMemTable::CreateDataSet() {
    Close();
    Open();
}

void TMemTable::EmptyDataSet() {
    CheckActive();
    // A pending edit is dropped first, because the row it belongs to is about to go.
    Cancel();
    EmptyRecords();
}

void TMemTable::SortOnFields(std::string_view fieldNames, bool caseInsensitive, bool descending) {
    std::vector<TSortKey> keys;
    for (std::string name : SplitFieldNames(fieldNames)) {
        TSortKey k{name, descending, caseInsensitive};
        // A direction in the name overrides `descending` for that key alone: in "A;B:D" only B is
        // turned round. Any suffix but A or D is an error.
        if (size_t colon = name.rfind(':'); colon != std::string::npos) {
            const std::string dir = rtl::UpperCase(rtl::Trim(name.substr(colon + 1)));
            if (dir != "A" && dir != "D") DatabaseError(rtl::msg::InvalidSortDirection(name), Name());
            k.FieldName = rtl::Trim(name.substr(0, colon));
            k.Descending = dir == "D";
        }
        keys.push_back(std::move(k));
    }
    SetSortKeys(std::move(keys));
}

void TMemTable::CopyDataSet(TDataSet& source, TCopyOptions options) {
    source.CheckActive();
    if (options & coStructure) {
        Close();
        FieldDefs().Clear();
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& f = source.Fields(i);
            FieldDefs().Add(f.FieldName(), f.DataType(), f.Size(), false);
        }
        Open();
    } else if (!Active()) {
        Open();
    }
    if (!(options & coAppend)) EmptyDataSet();
    CheckBrowseMode();
    // Target field for each source field, by name.
    std::vector<std::pair<TField*, TField*>> map;
    for (int i = 0; i < source.FieldCount(); ++i) {
        TField& sf = source.Fields(i);
        // Source fields without a data field of the same name here are left out of the copy.
        if (TField* tf = FindField(sf.FieldName()); tf && tf->FieldKind == fkData) map.emplace_back(&sf, tf);
    }
    source.DisableControls();
    DisableControls();
    // Marks the source's current row, so that both the normal and the failing exit can return to
    // it.
    TBookmark mark = source.GetBookmark();
    try {
        if (options & coRestart) source.First();
        while (!source.Eof()) {
            Append();
            for (auto& [sf, tf] : map) tf->SetValue(sf->Value());
            Post();
            source.Next();
        }
    } catch (...) {
        // Only the half-filled row is discarded; rows posted before the failure stay in the table.
        if (State() == dsInsert) Cancel();
        if (source.BookmarkValid(mark)) source.GotoBookmark(mark);
        EnableControls();
        source.EnableControls();
        throw;
    }
    if (source.BookmarkValid(mark)) source.GotoBookmark(mark);
    EnableControls();
    source.EnableControls();
}

}  // namespace db
