#include "billing/U_FaturamentoAntecipadoContainer.h"

#include "billing/U_Faturamento.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer = nullptr;

using vcl::Make;

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_FaturamentoAntecipadoContainer");
    SetCaption("Faturamento Antecipado");
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 190;
    ClearOnFree(F_FaturamentoAntecipadoContainer);
    B_Confirmar = Make<TSpeedButton>(this, ToolBar1, "B_Confirmar")
                      .Caption("&Confirmar")
                      .Hint("Confirmar Faturamento Antecipado")
                      .ShowHint(true)
                      .Size(80, 26);
    B_Confirmar->Tag = 0;
    B_Sair->Tag = 1;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);

    lblEmpresa = Make<TLabel>(this, this, "lblEmpresa").Caption("Empresa").Pos(12, 52);
    DBText_Empresa = Make<TDBText>(this, this, "DBText_Empresa").Bounds(100, 52, 400, 17).FontStyle({fsBold});
    DBText_Empresa->SetDataField("RAZAO_SOCIAL");
    if (F_Faturamento) DBText_Empresa->SetDataSource(F_Faturamento->DS_Empresa);

    lblNotaFiscal = Make<TLabel>(this, this, "lblNotaFiscal").Caption("Nota Fiscal").Pos(12, 84);
    edtNotaFiscal = Make<TNumEdit>(this, this, "edtNotaFiscal").Bounds(100, 80, 110, 21).TabStop(true).TabOrder(0);
    edtNotaFiscal->SetDecimals(0);
    edtNotaFiscal->SetShowSeparator(false);
    btnPesquisaNotaFiscal = Make<TSpeedButton>(this, this, "btnPesquisaNotaFiscal")
                                .Bounds(212, 79, 23, 23)
                                .Hint("Pesquisa Notas Fiscais")
                                .ShowHint(true);
    lblDescricaoNotaFiscal = Make<TLabel>(this, this, "lblDescricaoNotaFiscal").Pos(242, 84).FontStyle({fsBold});

    cbPeriodo = Make<TCheckBox>(this, this, "cbPeriodo").Caption("Período").Bounds(12, 120, 80, 17).TabStop(true).TabOrder(1);
    edtDataInicial = Make<TcxDateEdit>(this, this, "edtDataInicial").Bounds(100, 117, 100, 21).TabStop(true).TabOrder(2);
    edtDataFinal = Make<TcxDateEdit>(this, this, "edtDataFinal").Bounds(210, 117, 100, 21).TabStop(true).TabOrder(3);

    OnShow = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::FormShow);
    B_Confirmar->OnClick = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::B_ConfirmarClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::B_SairClick);
    btnPesquisaNotaFiscal->OnClick = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::btnPesquisaNotaFiscalClick);
    edtNotaFiscal->OnExit = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit);
    edtNotaFiscal->OnKeyDown = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::edtNotaFiscalKeyDown);
    cbPeriodo->OnClick = rtl::Bind(this, &TF_FaturamentoAntecipadoContainer::cbPeriodoClick);
}

void TF_FaturamentoAntecipadoContainer::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    SequencialNotaFiscalAntecipada = 0;
    NotaFiscalVerificada = 0;
    cbPeriodo->SetChecked(true);
    cbPeriodoClick(cbPeriodo);
}

double TF_FaturamentoAntecipadoContainer::Romaneio() const {
    db::TQuery* q = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!q || !q->Active() || q->IsEmpty()) return 0;
    return q->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

std::string TF_FaturamentoAntecipadoContainer::SqlNotasElegiveis(const std::string& Colunas,
                                                                 const std::string& Romaneio) {
    return "SELECT " + Colunas +
           "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF "
           " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
           "   AND (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1)) "
           "   AND NS.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO P "
           "                              WHERE P.SEQUENCIAL_ROMANEIO = " +
           Romaneio +
           ") "
           "   AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL "
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONTAINER C WHERE C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) ";
}

void TF_FaturamentoAntecipadoContainer::cbPeriodoClick(rtl::TObject*) {
    const bool periodo = cbPeriodo->Checked();
    for (vcl::TcxDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->Properties.ReadOnly = !periodo;
        d->Color = periodo ? vcl::clWindow : vcl::clBtnFace;
        if (!periodo) d->SetDate(rtl::TDateTime(vcl::NullDate));
    }
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && btnPesquisaNotaFiscal->Enabled()) btnPesquisaNotaFiscal->Click();
}

void TF_FaturamentoAntecipadoContainer::btnPesquisaNotaFiscalClick(rtl::TObject*) {
    if (!btnPesquisaNotaFiscal->Enabled()) return;
    const bool semInicial = edtDataInicial->Date().Value == vcl::NullDate;
    const bool semFinal = edtDataFinal->Date().Value == vcl::NullDate;
    if (cbPeriodo->Checked() && (semInicial || semFinal)) {
        vcl::MessageDlg("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        edtDataInicial->SetFocus();
        return;
    }
    edtNotaFiscal->SetFocus();
    // Only the load's number and the edits' dates reach the text, and both
    // are written by the program.
    std::string sql = SqlNotasElegiveis("NS.ROWID, NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"",
                                        rtl::FloatToStr(Romaneio()));
    if (!semInicial && !semFinal)
        sql += " AND NS.DATA_SAIDA BETWEEN TO_DATE('" + rtl::DateToStr(edtDataInicial->Date()) +
               "', 'DD/MM/YYYY') AND TO_DATE('" + rtl::DateToStr(edtDataFinal->Date()) + "', 'DD/MM/YYYY') ";
    sql += "ORDER BY NS.DATA_SAIDA DESC";
    const rtl::Variant escolhido = PesquisaGlobal5()->Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhido.IsNullOrEmpty()) return;
    const rtl::Variant nota =
        U_KORVA::RetornaCampo("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "ROWID", "", escolhido);
    SequencialNotaFiscalAntecipada = nota.IsNullOrEmpty() ? 0 : nota.AsFloat();
    VerificaNotaFiscal(true);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(rtl::TObject*) { VerificaNotaFiscal(false); }

void TF_FaturamentoAntecipadoContainer::VerificaNotaFiscal(bool PorSequencial) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(SqlNotasElegiveis("NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, "
                                  "NS.NOTA_SAIDA || '-' || TO_CHAR(NS.DATA_SAIDA, 'DD/MM/YYYY') DESCRICAO",
                                  ":SEQUENCIAL_ROMANEIO"));
    q.SQL().Add(PorSequencial ? "   AND NS.SEQUENCIAL_NOTA_SAIDA = :NOTA" : "   AND NS.NOTA_SAIDA = :NOTA");
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    q.ParamByName("NOTA").SetAsFloat(PorSequencial ? SequencialNotaFiscalAntecipada
                                                   : static_cast<double>(edtNotaFiscal->Value()));
    q.Open();
    if (!q.IsEmpty()) {
        edtNotaFiscal->SetValue(q.FieldByName("NOTA_SAIDA").AsFloat());
        SequencialNotaFiscalAntecipada = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        NotaFiscalVerificada = q.FieldByName("NOTA_SAIDA").AsFloat();
        lblDescricaoNotaFiscal->SetCaption(q.FieldByName("DESCRICAO").AsString());
        return;
    }
    SequencialNotaFiscalAntecipada = 0;
    NotaFiscalVerificada = 0;
    edtNotaFiscal->SetText("");
    lblDescricaoNotaFiscal->SetCaption("");
    vcl::MessageDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.", vcl::mtWarning, {vcl::mbOK}, 0);
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmarClick(rtl::TObject*) {
    // The button takes no focus, so a number typed over the chosen invoice
    // has not been checked on leaving the edit: without this the load would
    // be billed against the invoice chosen before.
    if (static_cast<double>(edtNotaFiscal->Value()) != NotaFiscalVerificada) VerificaNotaFiscal(false);
    SetModalResult(vcl::mrOk);
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(rtl::TObject* Sender) {
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(Sender);
}
