#pragma once
// SQL datasets on a TDatabase: TQuery, its update object TUpdateSQL, and
// TStoredProc.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Params.h"
#include "rtl/StringList.h"

namespace db {

class TDataSource;

// A string list that reports every change (a query's SQL).
class TSQLStrings : public rtl::TStringList {
public:
    std::function<void()> OnChange;
    TSQLStrings& operator=(const rtl::TStringList& o) {
        Assign(o);
        return *this;
    }

protected:
    void Changed() override {
        if (OnChange) OnChange();
    }
};

class TQuery : public TDataSet {
    VCL_CLASS(TQuery, TDataSet)
public:
    explicit TQuery(rtl::TComponent* AOwner = nullptr);
    ~TQuery() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    TDatabase* Database() const;  // nullptr when no database has the name

    // Changing the text closes the query and re-reads its parameters
    // (values of parameters that keep their name stay).
    TSQLStrings& SQL() { return sql_; }
    const TSQLStrings& SQL() const { return sql_; }
    TParams& Params();
    TParam& ParamByName(std::string_view name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }
    bool ParamCheck = true;

    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    void ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }
    // Closes and opens again (new parameter values are used).
    void Refresh();

    bool RequestLive = false;
    bool UniDirectional = false;
    TUpdateMode UpdateMode = upWhereAll;

    bool CanModify() const override;
    Connection* UpdateConnection() override;

    // The master of a detail query: at every open on an open master, the
    // parameters named as its fields take its current record's values (Null
    // when it is empty), and an open detail opens again whenever the master
    // opens or moves to another record. A closed master leaves it as it is.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* ds);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool WritesThrough() const override { return RequestLive || UpdateObject() != nullptr; }
    bool KeepsCommittedUpdates() const override {
        return openedOn_ && openedOn_->KeepsCommittedUpdates() && openedOn_->InTransaction();
    }
    void ApplyRecordDefault(TUpdateKind kind) override;

private:
    class MasterLink;
    void SQLChanged();
    void EnsureParsed();
    void MasterChanged();
    void ParamsFromMaster();
    std::string databaseName_;
    TSQLStrings sql_;
    TParams params_;
    std::string parsedText_;
    bool dirty_ = true, prepared_ = false;
    int64_t rowsAffected_ = -1;
    TDatabase* openedOn_ = nullptr;
    std::unique_ptr<MasterLink> master_;
    bool reopening_ = false;
};

// Writes the pending records of a dataset through three SQL texts whose
// parameters name its fields (":FIELD" the new value, ":OLD_FIELD" the
// value before the change).
class TUpdateSQL : public rtl::TComponent, public TDataSetUpdateObject {
    VCL_CLASS(TUpdateSQL, rtl::TComponent)
public:
    explicit TUpdateSQL(rtl::TComponent* AOwner = nullptr);
    ~TUpdateSQL() override;

    TSQLStrings& ModifySQL() { return sql_[ukModify]; }
    TSQLStrings& InsertSQL() { return sql_[ukInsert]; }
    TSQLStrings& DeleteSQL() { return sql_[ukDelete]; }
    TSQLStrings& SQL(TUpdateKind kind) { return sql_[kind]; }

    TDataSet* DataSet() const override { return dataSet_; }
    void SetDataSet(TDataSet* ds) override;

    // The query that runs the kind's text, on the dataset's database.
    TQuery& Query(TUpdateKind kind);
    // Fills the kind's parameters from the current record's fields.
    void SetParams(TUpdateKind kind);
    // Runs it; "Update failed" unless exactly one row was touched.
    void ExecSQL(TUpdateKind kind);
    void Apply(TUpdateKind kind) override;

private:
    TDataSet* dataSet_ = nullptr;
    std::array<TSQLStrings, 3> sql_;
    std::array<std::unique_ptr<TQuery>, 3> queries_;
};

// Calls a stored procedure or function as a PL/SQL block
// ("BEGIN name(:A, :B); END;", with ":Result := " for a ptResult
// parameter). Parameters are declared by the caller, in call order.
class TStoredProc : public rtl::TComponent {
    VCL_CLASS(TStoredProc, rtl::TComponent)
public:
    explicit TStoredProc(rtl::TComponent* AOwner = nullptr) : rtl::TComponent(AOwner) {}
    std::string DatabaseName;
    std::string StoredProcName;
    TParams& Params() { return params_; }
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }
    void Prepare() {}
    void ExecProc();
    // The block ExecProc runs.
    std::string CallText() const;

private:
    TParams params_;
};

}  // namespace db
