#include "report/Pipeline.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "rtl/Strings.h"

namespace rpt {

db::TDataSet* TDBPipeline::DataSet() const {
    if (dataSet_) return dataSet_;
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDBPipeline::Open() {
    if (db::TDataSet* ds = DataSet(); ds && !ds->Active()) ds->Open();
}
void TDBPipeline::First() {
    if (db::TDataSet* ds = DataSet()) ds->First();
}
void TDBPipeline::Next() {
    if (db::TDataSet* ds = DataSet()) ds->Next();
}
void TDBPipeline::Prior() {
    if (db::TDataSet* ds = DataSet()) ds->Prior();
}
bool TDBPipeline::Eof() const {
    db::TDataSet* ds = DataSet();
    return !ds || !ds->Active() || ds->Eof();
}
bool TDBPipeline::IsEmpty() const {
    db::TDataSet* ds = DataSet();
    return !ds || !ds->Active() || ds->IsEmpty();
}
bool TDBPipeline::HasField(std::string_view name) const {
    db::TDataSet* ds = DataSet();
    return ds && ds->FindField(name);
}
std::string TDBPipeline::FieldText(std::string_view name) const {
    db::TDataSet* ds = DataSet();
    db::TField* f = ds && ds->Active() ? ds->FindField(name) : nullptr;
    return f ? f->DisplayText() : "";
}
rtl::Variant TDBPipeline::FieldValue(std::string_view name) const {
    db::TDataSet* ds = DataSet();
    db::TField* f = ds && ds->Active() ? ds->FindField(name) : nullptr;
    return f ? f->Value() : rtl::Variant(rtl::Null);
}

void TMemPipeline::Next() {
    if (cur_ + 1 < Rows.size())
        ++cur_;
    else
        eof_ = true;
}
void TMemPipeline::Prior() {
    if (cur_ > 0) --cur_;
    eof_ = Rows.empty();
}
int TMemPipeline::Index(std::string_view name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (rtl::SameText(Fields[i], name)) return int(i);
    return -1;
}
rtl::Variant TMemPipeline::FieldValue(std::string_view name) const {
    int i = Index(name);
    if (i < 0 || cur_ >= Rows.size() || size_t(i) >= Rows[cur_].size()) return rtl::Null;
    return Rows[cur_][size_t(i)];
}
std::string TMemPipeline::FieldText(std::string_view name) const {
    rtl::Variant v = FieldValue(name);
    return v.IsNullOrEmpty() ? "" : v.AsString();
}

}  // namespace rpt
