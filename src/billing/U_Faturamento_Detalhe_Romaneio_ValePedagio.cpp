// The toll vouchers of a load on the page "Vale Pedágio", each edited in
// its own dialog and written at once.
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Nothing is opened here. The handlers are bound before the first opening because BeforeOpen
// supplies the load number the SELECT needs, and the data source is made before the grid that is
// handed it.
void TF_Faturamento_Detalhe_Romaneio::CriaValePedagio() {
    Q_CteValePedagio = billing_detail::ConsultaNomeada(this, "Q_CteValePedagio", {
        "SELECT /*PRG#4407*/ CVP.* FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO CVP",
        " WHERE CVP.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        " ORDER BY CVP.ID_ROMANEIO_VALE_PEDAGIO",
    });
    // With cached updates a Post only changes the dataset. The statements kept in
    // UPD_CteValePedagio reach the database when the updates are applied.
    Q_CteValePedagio->SetCachedUpdates(true);
    UPD_CteValePedagio = Make<db::TUpdateSQL>(this, "UPD_CteValePedagio");
    for (const char* l : {"INSERT INTO KORVA_FIS.ROMANEIO_VALE_PEDAGIO",
                          "  (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, NUM_COMPROVANTE,",
                          "   RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR)",
                          "VALUES (:ID_ROMANEIO_VALE_PEDAGIO, :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE,",
                          "        :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)"})
        UPD_CteValePedagio->InsertSQL().Add(l);
    // The OLD_ parameter carries the key as it was read, so the row is still found although the
    // SET list writes the key column too.
    for (const char* l : {"UPDATE KORVA_FIS.ROMANEIO_VALE_PEDAGIO",
                          "   SET ID_ROMANEIO_VALE_PEDAGIO = :ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,",
                          "       FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, NUM_COMPROVANTE = :NUM_COMPROVANTE,",
                          "       RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO,",
                          "       COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR",
                          " WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"})
        UPD_CteValePedagio->ModifySQL().Add(l);
    UPD_CteValePedagio->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO");
    Q_CteValePedagio->SetUpdateObject(UPD_CteValePedagio);
    DS_CteValePedagio = Make<db::TDataSource>(this, "DS_CteValePedagio");
    DS_CteValePedagio->SetDataSet(Q_CteValePedagio);
    using Self = TF_Faturamento_Detalhe_Romaneio;
    Q_CteValePedagio->BeforeOpen = rtl::Bind(this, &Self::Q_CteValePedagioBeforeOpen);
    Q_CteValePedagio->AfterOpen = rtl::Bind(this, &Self::Q_CteValePedagioAfterOpen);
    Q_CteValePedagio->OnNewRecord = rtl::Bind(this, &Self::Q_CteValePedagioNewRecord);
    Q_CteValePedagio->BeforePost = rtl::Bind(this, &Self::Q_CteValePedagioBeforePost);

    // The helper returns the grid, its view and the three buttons together. They are copied into
    // the form's own members because the click handlers test those buttons later.
    const billing_detail::GradeEdicao g = billing_detail::CriaGradeEdicao(
        this, tbsValePedagio,
        {"grdValePedagio", "grdValePedagioDBTableView1", "B_AddValePedagio", "B_ModValePedagio", "B_ExcluiValePedagio",
         "Inclui Vale Pedagio", "Altera o Vale Pedagio", "Exclui o Vale Pedagio"},
        DS_CteValePedagio,
        {{"FORNECEDOR_CNPJ", "CNPJ Fornecedor", 150}, {"NUM_COMPROVANTE", "Número Comprovante", 150},
         {"RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento", 200}, {"VALOR", "Valor Vale Pedágio", 120}});
    grdValePedagio = g.Grid;
    grdValePedagioDBTableView1 = g.View;
    B_AddValePedagio = g.Adiciona;
    B_ModValePedagio = g.Modifica;
    B_ExcluiValePedagio = g.Exclui;
    B_AddValePedagio->OnClick = rtl::Bind(this, &Self::B_AddValePedagioClick);
    B_ModValePedagio->OnClick = rtl::Bind(this, &Self::B_ModValePedagioClick);
    B_ExcluiValePedagio->OnClick = rtl::Bind(this, &Self::B_ExcluiValePedagioClick);
    // A double click shares the handler of the modify button, so it can arrive while that button
    // is disabled. The handler therefore tests Enabled itself.
    grdValePedagioDBTableView1->OnDblClick = rtl::Bind(this, &Self::B_ModValePedagioClick);
}

// Opening an already open query would not read again, hence the Close first. The Open passes
// through BeforeOpen, so the list follows the load current at that moment.
void TF_Faturamento_Detalhe_Romaneio::ReabreValesPedagio() {
    Q_CteValePedagio->Close();
    Q_CteValePedagio->Open();
}

void TF_Faturamento_Detalhe_Romaneio::B_AddValePedagioClick(rtl::TObject*) {
    if (!B_AddValePedagio->Enabled()) return;
    // A load still being typed is written before its voucher, because the voucher row refers to it
    // by SEQUENCIAL_ROMANEIO. If that write throws, the dialog is not shown.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) GravaRomaneio();
    // The dialog adds its record to this same query, so it has to be open beforehand.
    if (!Q_CteValePedagio->Active()) ReabreValesPedagio();
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioValePedagio,
                                   [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.NovoRegistro(Q_CteValePedagio); });
    // Reads the list again whatever was done in the dialog, so the grid shows the stored rows.
    ReabreValesPedagio();
}

// Works on the row the grid stands on. Unlike the inclusion, it neither saves the load nor opens
// the query: with a closed or empty list it does nothing.
void TF_Faturamento_Detalhe_Romaneio::B_ModValePedagioClick(rtl::TObject*) {
    if (!B_ModValePedagio->Enabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioValePedagio,
                                   [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.AlteraRegistro(Q_CteValePedagio); });
    ReabreValesPedagio();
}

// Deletion also goes through the dialog, which receives the query positioned on the chosen row.
// The conditions are those of the change.
void TF_Faturamento_Detalhe_Romaneio::B_ExcluiValePedagioClick(rtl::TObject*) {
    if (!B_ExcluiValePedagio->Enabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioValePedagio,
                                   [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.ExcluiRegistro(Q_CteValePedagio); });
    ReabreValesPedagio();
}

// Runs on each opening, so callers only need Close and Open and do not set the parameter
// themselves.
void TF_Faturamento_Detalhe_Romaneio::Q_CteValePedagioBeforeOpen(db::TDataSet&) {
    Q_CteValePedagio->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
}

// The CNPJ columns get their mask and the value its separators and two decimals, so 1234.5 shows
// as 1234.50 with a thousands separator.
void TF_Faturamento_Detalhe_Romaneio::Q_CteValePedagioAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"}) DataSet.FieldByName(c).EditMask = MASK_CNPJ;
    billing_detail::Formato(DataSet, {"VALOR"}, "#,0.00");
}

// Ties the new voucher to the current load and gives it its key as soon as the row starts, before
// anything is typed. A number taken for a row that is then cancelled is not handed back here.
void TF_Faturamento_Detalhe_Romaneio::Q_CteValePedagioNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    DataSet.FieldByName("ID_ROMANEIO_VALE_PEDAGIO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_ROMANEIO_VALE_PEDAGIO"));
}

// The type and the vehicle combination may stay empty.
void TF_Faturamento_Detalhe_Romaneio::Q_CteValePedagioBeforePost(db::TDataSet& DataSet) {
    // Null is tested before the text is looked at. One message serves all four fields and does not
    // say which one is missing.
    for (const char* c : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
        if (DataSet.FieldByName(c).IsNull() || billing_detail::SemConteudo(DataSet.FieldByName(c).AsString()))
            billing_detail::Recusa("Todos os campos são de preenchimento obrigatório");
}
