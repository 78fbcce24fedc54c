/*
 * Supplies the table, the query setup and two edit screens that the base form tests share.
 * PreparaQuery readies a query with its update object, a browse screen shows that query, and an
 * edit screen built on the same data source works on its current row. TEdicao holds the controls
 * once for both base lines, and the two concrete classes only choose the base. The table must be
 * created from kCreate before a query is opened.
 */
#pragma once
// Small screens on the base forms, over a seeded table, for the tests.
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_DetailGrid2.h"
#include "foundation/C_DetailGrid5.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/C_EntryGrid5.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

namespace basetest {

inline const char* kCreate = "CREATE TABLE KORVA.BASE_TESTE (ID NUMBER(6) PRIMARY KEY, NOME VARCHAR2(30) NOT NULL)";

// The query a browse screen hands to its edit screen.
inline void PreparaQuery(db::TQuery* q, db::TUpdateSQL* u) {
    q->SetDatabaseName("Data_Base");
    // Posted edits stay in the query's cache until they are applied, and the statements of the
    // update object then write them.
    q->SetCachedUpdates(true);
    q->SQL().Add("SELECT ID, NOME FROM KORVA.BASE_TESTE");
    u->InsertSQL().Add("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (:ID, :NOME)");
    // The row is found by OLD_ID, the key as it was read, and only NOME is written, so a changed
    // ID is not saved by an update.
    u->ModifySQL().Add("UPDATE KORVA.BASE_TESTE SET NOME = :NOME WHERE ID = :OLD_ID");
    u->DeleteSQL().Add("DELETE FROM KORVA.BASE_TESTE WHERE ID = :OLD_ID");
    q->SetUpdateObject(u);
}

template <class Base>
class TEdicao : public Base {
public:
    explicit TEdicao(rtl::TComponent* AOwner, db::TDataSource* ds) : Base(AOwner) {
        using namespace vcl;
        E_ID = Make<TDBEdit>(this, this, "E_ID").With([ds](TDBEdit& e) {
            e.SetDataSource(ds);
            e.SetDataField("ID");
        });
        E_NOME = Make<TDBEdit>(this, this, "E_NOME").With([ds](TDBEdit& e) {
            e.SetDataSource(ds);
            e.SetDataField("NOME");
        });
        M_OBS = Make<TMemo>(this, this, "M_OBS");
        Grade = Make<TDBGrid>(this, this, "Grade").With([ds](TDBGrid& g) { g.SetDataSource(ds); });
        B_Extra = Make<TSpeedButton>(this, this->ToolBar1, "B_Extra").Caption("Extra");
        // Counts how often the focus leaves E_NOME, so a test can tell whether its exit event ran.
        E_NOME->OnExit = [this](rtl::TObject*) { ++saidasNome; };
        this->FirstTabField = E_ID;
    }
    vcl::TDBEdit* E_ID = nullptr;
    vcl::TDBEdit* E_NOME = nullptr;
    vcl::TMemo* M_OBS = nullptr;
    vcl::TDBGrid* Grade = nullptr;
    vcl::TSpeedButton* B_Extra = nullptr;
    int saidasNome = 0;
};

class TF_Edicao5 : public TEdicao<TF_DetailGrid5> {
    // The declared parent is the form base itself; the TEdicao template in between does not appear
    // in the class information.
    VCL_CLASS(TF_Edicao5, TF_DetailGrid5)
public:
    using TEdicao::TEdicao;
};
class TF_Edicao2 : public TEdicao<TF_DetailGrid2> {
    VCL_CLASS(TF_Edicao2, TF_DetailGrid2)
public:
    using TEdicao::TEdicao;
};

}  // namespace basetest
