#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(rtl::TComponent* AOwner)
    : TCF_DetailGrid7(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Inconsistencias");
    SetCaption("Detalhes Inconsistência");
    Width = 600;
    Height = 360;
    ClearOnFree(F_Titulo_Receber_Inconsistencias);
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);

    Q_Inconsistencias = Make<db::TQuery>(this, "Q_Inconsistencias");
    Q_Inconsistencias->SetDatabaseName("Data_Base");
    Q_Inconsistencias->SQL().Add("SELECT /*PRG #4049*/ ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM");
    Q_Inconsistencias->SQL().Add("  FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA");
    Q_Inconsistencias->SQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    Q_Inconsistencias->SQL().Add(" ORDER BY ID_TITULO_RECEB_INCONSISTENCIA");
    DS_Inconsistencias = Make<db::TDataSource>(this, "DS_Inconsistencias");
    DS_Inconsistencias->SetDataSet(Q_Inconsistencias);

    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    TcxGridDBTableView* v = cxGrid1DBTableView1;
    v->DataController.SetDataSource(DS_Inconsistencias);
    v->OptionsView.GroupByBox = false;
    v->OptionsView.CellAutoHeight = true;
    v->OptionsView.ColumnAutoWidth = true;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsData.Editing = false;
    cxGrid1DBTableView1MENSAGEM = Make<TcxGridDBColumn>(this, v, "cxGrid1DBTableView1MENSAGEM")
                                      .Set(&TcxGridColumn::Caption, std::string("Inconsistência"))
                                      .Set(&TcxGridColumn::Width, 560)
                                      .Get();
    cxGrid1DBTableView1MENSAGEM->DataBinding.FieldName = "MENSAGEM";
    cxGrid1DBTableView1MENSAGEM->SetPropertiesClass<TcxMemoProperties>().ReadOnly = true;
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(v);

    OnShow = rtl::Bind(this, &TF_Titulo_Receber_Inconsistencias::FormShow);
}

void TF_Titulo_Receber_Inconsistencias::FormShow(rtl::TObject*) {
    Q_Inconsistencias->Close();
    Q_Inconsistencias->ParamByName("SEQUENCIAL_TITULO_RECEBER")
        .SetValue(F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    Q_Inconsistencias->Open();
}
