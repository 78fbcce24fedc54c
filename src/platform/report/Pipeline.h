#pragma once
// Data pipelines: what a report walks through, first record to last.
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Classes.h"

namespace db {
class TDataSet;
class TDataSource;
}  // namespace db

namespace rpt {

class TPipeline : public vcl::TComponent {
    VCL_CLASS(TPipeline, vcl::TComponent)
public:
    using vcl::TComponent::TComponent;
    std::string UserName;  // the name templates refer to it by

    virtual void Open() {}
    virtual void First() = 0;
    virtual void Next() = 0;  // at the last record: Eof, staying there
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool HasField(std::string_view name) const = 0;
    // The field's display text; "" for an unknown field.
    virtual std::string FieldText(std::string_view name) const = 0;
    virtual rtl::Variant FieldValue(std::string_view name) const = 0;
};

// A pipeline over a dataset (directly or through a data source).
class TDBPipeline : public TPipeline {
    VCL_CLASS(TDBPipeline, TPipeline)
public:
    using TPipeline::TPipeline;
    db::TDataSet* DataSet() const;
    void SetDataSet(db::TDataSet* ds) { dataSet_ = ds; }
    db::TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(db::TDataSource* ds) { dataSource_ = ds; }

    void Open() override;  // opens an inactive dataset
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    bool IsEmpty() const override;
    bool HasField(std::string_view name) const override;
    std::string FieldText(std::string_view name) const override;
    rtl::Variant FieldValue(std::string_view name) const override;

private:
    db::TDataSet* dataSet_ = nullptr;
    db::TDataSource* dataSource_ = nullptr;
};

// Rows held in memory; reports built from computed data use it.
class TMemPipeline : public TPipeline {
    VCL_CLASS(TMemPipeline, TPipeline)
public:
    using TPipeline::TPipeline;
    std::vector<std::string> Fields;
    std::vector<std::vector<rtl::Variant>> Rows;

    void First() override { cur_ = 0; eof_ = Rows.empty(); }
    void Next() override;
    void Prior() override;
    bool Eof() const override { return eof_; }
    bool IsEmpty() const override { return Rows.empty(); }
    bool HasField(std::string_view name) const override { return Index(name) >= 0; }
    std::string FieldText(std::string_view name) const override;
    rtl::Variant FieldValue(std::string_view name) const override;

private:
    int Index(std::string_view name) const;
    size_t cur_ = 0;
    bool eof_ = true;
};

class TppDBPipeline : public TDBPipeline {
    VCL_CLASS(TppDBPipeline, TDBPipeline)
public:
    using TDBPipeline::TDBPipeline;
};
class TppBDEPipeline : public TDBPipeline {
    VCL_CLASS(TppBDEPipeline, TDBPipeline)
public:
    using TDBPipeline::TDBPipeline;
};

}  // namespace rpt
