#pragma once
// An item row in edit with the data-aware edits and liberation boxes the
// item screen passes to the tax routines, bound to its columns.
#include <initializer_list>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"

namespace taxrules_test {

class ItemEmEdicao {
public:
    // Number columns, then text columns; the row is appended and left in edit.
    ItemEmEdicao(std::initializer_list<const char*> numeros, std::initializer_list<const char*> textos = {}) {
        form_ = vcl::CreateForm<vcl::TForm>(nullptr);
        tabela_ = vcl::Make<db::TMemTable>(form_, "Q_Item_Entrada").Get();
        for (const char* n : numeros) tabela_->AddField<db::TFloatField>(n);
        for (const char* t : textos) tabela_->AddField<db::TStringField>(t).SetSize(200);
        tabela_->CreateDataSet();
        tabela_->Append();
        fonte_ = vcl::Make<db::TDataSource>(form_, "DS_Item_Entrada").Get();
        fonte_->SetDataSet(tabela_);
    }
    ~ItemEmEdicao() { form_->Free(); }
    ItemEmEdicao(const ItemEmEdicao&) = delete;
    ItemEmEdicao& operator=(const ItemEmEdicao&) = delete;

    vcl::TDBEdit& Edit(const char* coluna) {
        auto* e = vcl::Make<vcl::TDBEdit>(form_, form_, std::string("edt") + coluna).Get();
        e->SetDataSource(fonte_);
        e->SetDataField(coluna);
        return *e;
    }
    // A liberation box of its column (1 ticked, 0 not).
    vcl::TDBCheckBox& Caixa(const char* coluna, bool marcada) {
        Set(coluna, marcada ? 1 : 0);
        auto* c = vcl::Make<vcl::TDBCheckBox>(form_, form_, std::string("chk") + coluna).Get();
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->SetDataSource(fonte_);
        c->SetDataField(coluna);
        return *c;
    }
    void Set(const char* coluna, double v) { tabela_->FieldByName(coluna).SetAsFloat(v); }
    void Set(const char* coluna, const std::string& v) { tabela_->FieldByName(coluna).SetAsString(v); }
    double Num(const char* coluna) const { return tabela_->FieldByName(coluna).AsFloat(); }
    std::string Txt(const char* coluna) const { return tabela_->FieldByName(coluna).AsString(); }
    db::TDataSource* Fonte() const { return fonte_; }

private:
    vcl::TForm* form_ = nullptr;
    db::TMemTable* tabela_ = nullptr;
    db::TDataSource* fonte_ = nullptr;
};

}  // namespace taxrules_test
