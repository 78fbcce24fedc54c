/*
 * Builds the dialog that edits one freight payment component and keeps its description in step
 * with its type. The edits bind to the payment dialog's DS_ComponentesPagFrete, so that form must
 * exist before this one is constructed if they are to show data. Showing the form reloads the type
 * list and then runs the type handler, which opens or shuts the description according to the row
 * in MainTable.
 */
#include "billing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete = nullptr;

using vcl::Make;

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_RomaneioCompPagFrete");
    SetCaption("Detalhes Componentes do Pagamento do Frete");
    Position = poScreenCenter;
    ClientWidth = 460;
    ClientHeight = 170;
    ClearOnFree(F_Faturamento_Detalhe_RomaneioCompPagFrete);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    Q_Tipo = billing_detail::ConsultaNomeada(this, "Q_Tipo", {
        "SELECT /*PRG#4407*/ V.CODIGO, V.DESCRICAO, V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO",
        "  FROM KORVA_FIS.V_TIPO_COMPONENTE_FRETE V",
        " ORDER BY V.CODIGO",
    });
    DS_Tipo = Make<db::TDataSource>(this, "DS_Tipo");
    DS_Tipo->SetDataSet(Q_Tipo);
    auto* pagamento = F_Faturamento_Detalhe_RomaneioPagamentoFrete;
    // The source is picked up once, here. Without a payment dialog it is null and the three data
    // controls stay bound to nothing.
    db::TDataSource* fonte = pagamento ? pagamento->DS_ComponentesPagFrete : nullptr;
    Make<TLabel>(this, this, "lblTipo").Caption("Tipo").Pos(8, 44);
    cmbTipo = Make<TcxDBLookupComboBox>(this, this, "cmbTipo").Bounds(8, 60, 300, 21).TabStop(true);
    cmbTipo->Properties.ListSource = DS_Tipo;
    cmbTipo->Properties.KeyFieldNames = "CODIGO";
    cmbTipo->Properties.ListFieldNames = "DESCRITIVO";
    cmbTipo->DataBinding.SetDataSource(fonte);
    cmbTipo->DataBinding.SetDataField("TIPO_COMPONENTE");
    Make<TLabel>(this, this, "lblValorComponente").Caption("Valor Componente").Pos(316, 44);
    edtValorComponente = Make<TDBEdit>(this, this, "edtValorComponente").Bounds(316, 60, 120, 21).TabStop(true);
    edtValorComponente->SetDataSource(fonte);
    edtValorComponente->SetDataField("VALOR_COMPONENTE");
    Make<TLabel>(this, this, "lblDescricao").Caption("Descrição").Pos(8, 90);
    // Starts disabled; cmbTipoPropertiesEditValueChanged opens it once the row's type is known.
    edtDescricao = Make<TDBEdit>(this, this, "edtDescricao").Bounds(8, 106, 428, 21).TabStop(true).Enabled(false);
    edtDescricao->SetDataSource(fonte);
    edtDescricao->SetDataField("DESCRICAO");
    edtDescricao->MaxLength = 60;
    FirstTabField = cmbTipo;
    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow);
    cmbTipo->Properties.OnEditValueChanged =
        rtl::Bind(this, &TF_Faturamento_Detalhe_RomaneioCompPagFrete::cmbTipoPropertiesEditValueChanged);
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Closing first makes Open run the query again, so each show lists the current types.
    Q_Tipo->Close();
    Q_Tipo->Open();
    // Called by hand so that the description matches a row that already has a type, before the
    // user changes anything.
    cmbTipoPropertiesEditValueChanged(cmbTipo);
}

// Only the free-text type "99" takes a description.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::cmbTipoPropertiesEditValueChanged(rtl::TObject*) {
    if (!MainTable || !MainTable->Active()) return;
    const bool livre = MainTable->FieldByName("TIPO_COMPONENTE").AsString() == "99";
    U_KORVA::HabilitaEdicao(edtDescricao, livre);
    edtDescricao->SetEnabled(livre);
    db::TField& descricao = MainTable->FieldByName("DESCRICAO");
    // A dataset takes field writes only in edit or insert state, hence the test. Changing a
    // described "99" row to another type wipes the text; merely viewing a row leaves it alone.
    if (!livre && !descricao.IsNull() && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert))
        descricao.Clear();
}
