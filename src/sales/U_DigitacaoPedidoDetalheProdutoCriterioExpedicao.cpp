// The shipping-criterion dialog: today's dates for a new date criterion,
// and the dates or the lot required before the criterion is saved.
#include "sales/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner), Item(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(*AOwner)) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao");
    SetCaption("Detalhes Critério Expedição");
    Position = poScreenCenter;
    ClientWidth = 360;
    ClientHeight = 170;
    db::TDataSource* fonte = Item.DSQ_CriterioExpedicao;
    auto liga = [&](auto* e, const char* campo) {
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        e->TabStop = true;
    };
    pnlData = Make<TPanel>(this, this, "pnlData").Bounds(8, 40, 340, 44).Caption("");
    Make<TLabel>(this, pnlData, "lblDataInicial").Caption("Data Inicial").Pos(4, 2);
    DBDataInicial = Make<TDBDateEdit>(this, pnlData, "DBDataInicial").Bounds(4, 18, 90, 21);
    liga(DBDataInicial, "DATA_INICIAL");
    Make<TLabel>(this, pnlData, "lblDataFinal").Caption("Data Final").Pos(110, 2);
    DBDataFinal = Make<TDBDateEdit>(this, pnlData, "DBDataFinal").Bounds(110, 18, 90, 21);
    liga(DBDataFinal, "DATA_FINAL");
    pnlNumeroLote = Make<TPanel>(this, this, "pnlNumeroLote").Bounds(8, 88, 160, 44).Caption("");
    Make<TLabel>(this, pnlNumeroLote, "lblNumeroLote").Caption("Número Lote").Pos(4, 2);
    DBNumeroLote = Make<TDBEdit>(this, pnlNumeroLote, "DBNumeroLote").Bounds(4, 18, 120, 21);
    liga(DBNumeroLote, "NUMERO_LOTE");
    Make<TLabel>(this, this, "lblQuantidade").Caption("Quantidade").Pos(180, 90);
    DBQuantidade = Make<TDBEdit>(this, this, "DBQuantidade").Bounds(180, 106, 90, 21);
    liga(DBQuantidade, "QUANTIDADE");
    FirstTabField = DBDataInicial;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(rtl::TObject* Sender) {
    Item.criterio = 1;
    if (MainTable->State() == db::dsInsert && pnlData->Visible()) {
        const rtl::TDateTime hoje = rtl::Date();
        MainTable->FieldByName("DATA_INICIAL").SetAsDateTime(hoje);
        MainTable->FieldByName("DATA_FINAL").SetAsDateTime(hoje);
    }
    pnlData->SetVisible(Item.CriterioPorData());
    // The focus enters once today's dates are in, so the user types over
    // them; a lot criterion starts on its lot.
    TF_DetailGrid5::FormShow(Sender);
    if (!pnlData->Visible() && DBNumeroLote->CanFocus()) DBNumeroLote->SetFocus();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(rtl::TObject* Sender) {
    ExecutaOnExit();
    auto recusa = [](const char* mensagem, vcl::TWinControl* edit) {
        vcl::MessageDlg(mensagem, vcl::mtInformation, {vcl::mbOK}, 0);
        if (edit->CanFocus()) edit->SetFocus();
        throw rtl::EAbort();
    };
    const db::TField& inicial = MainTable->FieldByName("DATA_INICIAL");
    const db::TField& final_ = MainTable->FieldByName("DATA_FINAL");
    if (pnlData->Visible()) {
        if (inicial.IsNull()) recusa("Data Inicial Deve Ser Preenchida.", DBDataInicial);
        if (final_.IsNull()) recusa("Data Final Deve Ser Preenchida.", DBDataFinal);
        if (final_.AsDateTime() < inicial.AsDateTime())
            recusa("Data Inicial Deve Ser Menor Que a Data Final", DBDataFinal);
    } else if (rtl::Trim(MainTable->FieldByName("NUMERO_LOTE").AsString()).empty()) {
        recusa("Número do Lote dev ser Preenchido.", DBNumeroLote);
    }
    TF_DetailGrid5::B_GravaClick(Sender);
}
