#pragma once
// The in-memory table: rows kept in the order they were added, no index,
// edits written straight into the table.
#include "db/DataSet.h"

namespace db {

enum TCopyOption : unsigned { coStructure = 1, coRestart = 2, coAppend = 4 };
using TCopyOptions = unsigned;

class TMemTable : public TDataSet {
    VCL_CLASS(TMemTable, TDataSet)
public:
    explicit TMemTable(rtl::TComponent* AOwner = nullptr) : TDataSet(AOwner) {}
    ~TMemTable() override;

    // Opens the table empty, with the persistent fields or else FieldDefs.
    void CreateDataSet();
    void EmptyDataSet();
    // Copies the rows of `source` (fields matched by name). coStructure
    // first rebuilds this table's fields from the source's; coRestart
    // copies from the source's first row instead of its current one;
    // without coAppend the table is emptied first. The source's position
    // is kept.
    void CopyDataSet(TDataSet& source, TCopyOptions options = coRestart | coAppend);
    // Orders the rows on the fields named ("A;B"), ascending, or descending
    // when `descending`; a name may carry its own direction, ":A" or ":D"
    // ("A;B:D"). Texts compare without case unless told otherwise; Nulls
    // come first when ascending. The order is kept while rows are posted
    // (SetSortKeys); no name ends the ordering.
    void SortOnFields(std::string_view fieldNames = {}, bool caseInsensitive = true, bool descending = false);

protected:
    void InternalOpen() override;
    void ApplyRecordDefault(TUpdateKind) override {}  // nothing behind the table
};

// The roles the memory table plays under the names the screens use.
// Each keeps its own class name, which screens may test.
#define DB_MEMTABLE_ROLE(Name)                                                   \
    class Name : public TMemTable {                                              \
        VCL_CLASS(Name, TMemTable)                                               \
    public:                                                                      \
        explicit Name(rtl::TComponent* AOwner = nullptr) : TMemTable(AOwner) {}  \
    };
DB_MEMTABLE_ROLE(TFDMemTable)
DB_MEMTABLE_ROLE(TClientDataSet)
DB_MEMTABLE_ROLE(TRxMemoryData)
#undef DB_MEMTABLE_ROLE

}  // namespace db
