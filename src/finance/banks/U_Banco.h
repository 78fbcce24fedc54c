#pragma once
// The bank registry's browse screen: one row per bank, edited in the bank
// detail screen, which is bound to this screen's query.
#include "foundation/C_EntryGrid2.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBGrid;
}

class TF_Banco : public TF_EntryGrid2 {
    VCL_CLASS(TF_Banco, TF_EntryGrid2)
public:
    explicit TF_Banco(rtl::TComponent* AOwner);

    db::TQuery* Q_Banco = nullptr;
    db::TDataSource* DS_Banco = nullptr;
    db::TUpdateSQL* UpdateSQL1 = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void Q_BancoAfterInsert(db::TDataSet& DataSet);
    void Q_BancoBeforePost(db::TDataSet& DataSet);
};

extern TF_Banco* F_Banco;

namespace U_Banco {
// Opens the registry modally, created on demand and released on close (the
// "Cadastrar Bancos" buttons do this).
void CadastrarBancos();
}  // namespace U_Banco
