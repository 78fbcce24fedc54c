/*
 * Shows one follow-up comment with an optional date for the next follow-up, both bound to the data
 * source passed to LigaFonte. The check box has no field of its own: FormShow derives it from the
 * date, and afterwards it only switches the date editor on or off. LigaFonte has to run before the
 * form is shown, because FormShow reads the row through that binding.
 */
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"

#include "db/DataSource.h"
#include "db/DataSet.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Acompanhamento_Titulo_Receber");
    SetCaption("Acompanhamento de Cobrança");
    Width = 560;
    Height = 380;
    ClearOnFree(F_Acompanhamento_Titulo_Receber);
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Comentários").Pos(8, 48);
    DBRichEdit1 = Make<TRxDBRichEdit>(this, this, "DBRichEdit1").Bounds(8, 64, 530, 220);
    DBRichEdit1->SetDataField("comentario");
    CheckBox1 = Make<TCheckBox>(this, this, "CheckBox1").Caption("Próximo Acompanhamento em").Bounds(8, 296, 190, 17);
    cxDBDateEdit1 = Make<TcxDBDateEdit>(this, this, "cxDBDateEdit1").Bounds(200, 294, 100, 21);
    cxDBDateEdit1->DataBinding.SetDataField("DATA_PROX_OCORRENCIA");
    FirstTabField = DBRichEdit1;

    OnShow = rtl::Bind(this, &TF_Acompanhamento_Titulo_Receber::FormShow);
    CheckBox1->OnClick = rtl::Bind(this, &TF_Acompanhamento_Titulo_Receber::CheckBox1Click);
}

void TF_Acompanhamento_Titulo_Receber::LigaFonte(db::TDataSource* Ds_Comentario) {
    DBRichEdit1->SetDataSource(Ds_Comentario);
    cxDBDateEdit1->DataBinding.SetDataSource(Ds_Comentario);
}

// State and colour change together, so a disabled date also looks disabled.
void TF_Acompanhamento_Titulo_Receber::HabilitaData(bool Habilita) {
    cxDBDateEdit1->SetEnabled(Habilita);
    cxDBDateEdit1->Color = Habilita ? vcl::clWindow : vcl::clBtnFace;
}

void TF_Acompanhamento_Titulo_Receber::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::TDataSource* ds = cxDBDateEdit1->DataBinding.DataSource();
    // The tests run left to right, so the field is looked up only in an open data set. With no
    // source, no data set or a closed one, the box starts unchecked.
    const bool temData = ds && ds->DataSet() && ds->DataSet()->Active() &&
                         !ds->DataSet()->FieldByName("DATA_PROX_OCORRENCIA").IsNull();
    // Set without running the click: the box only mirrors the row here.
    auto clique = CheckBox1->OnClick;
    CheckBox1->OnClick = nullptr;
    CheckBox1->SetChecked(temData);
    CheckBox1->OnClick = clique;
    // Called directly because the click handler was detached: a row without a date opens with the
    // editor disabled and grey.
    HabilitaData(temData);
}

// Unchecking keeps a date already typed.
void TF_Acompanhamento_Titulo_Receber::CheckBox1Click(rtl::TObject*) { HabilitaData(CheckBox1->Checked()); }
