// The billing workspace's search of every tab, the loading-list situations
// and their colours, the dashboard counters and the automatic search.
#include "billing/U_Faturamento.h"

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/detail/Marcados.h"
#include "billing/detail/ConsultaRomaneios.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Figuras.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

using billing_detail::kFundoSelecionado;

// The lines are appended to what the query already holds, so this suits a query just created; a
// second call on the same query would lengthen its SQL rather than replace it.
void LinhasConsulta(db::TQuery* q, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) q->SQL().Add(l);
}

// A field that is missing from the dataset, or is not numeric, is passed over in silence: the cast
// gives null and nothing is set. A mistyped name therefore shows up only as an unformatted column.
void Formato(db::TDataSet& ds, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = formato;
}

}  // namespace

// Builds the loading-list query and its observations query, each with its data source. Nothing is
// opened here: PesquisaFaturamento fills the parameters and opens both, so this has to run before
// the first search.
void TF_Faturamento::CriaConsultasRomaneio() {
    Q_Romaneio = Make<db::TQuery>(this, "Q_Romaneio");
    Q_Romaneio->SetDatabaseName("Data_Base");
    // With cached updates, edits to the rows stay in memory until they are applied through
    // Upd_Romaneio, attached below.
    Q_Romaneio->SetCachedUpdates(true);
    for (const std::string& l : billing_detail::LinhasRomaneios()) Q_Romaneio->SQL().Add(l);
    // The parameters come from the SQL text, so their types can be set only once the lines above
    // are in.
    Q_Romaneio->ParamByName("DATA_INICIAL").DataType = db::ftDateTime;
    Q_Romaneio->ParamByName("DATA_FINAL").DataType = db::ftDateTime;
    Upd_Romaneio = Make<db::TUpdateSQL>(this, "Upd_Romaneio");
    Q_Romaneio->SetUpdateObject(Upd_Romaneio);
    DS_Romaneio = Make<db::TDataSource>(this, "DS_Romaneio");
    DS_Romaneio->SetDataSet(Q_Romaneio);

    Q_ObservacaoFaturamento = Make<db::TQuery>(this, "Q_ObservacaoFaturamento");
    Q_ObservacaoFaturamento->SetDatabaseName("Data_Base");
    // One row per order of the list that has an observation, cut to its first 1024 characters;
    // orders without one are left out.
    LinhasConsulta(Q_ObservacaoFaturamento, {
        "SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA,1,1024) OBSERVACAO_NOTA",
        "  FROM KORVA_VEN.PEDIDO P",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND P.OBSERVACAO_NOTA IS NOT NULL",
        " ORDER BY P.NUMERO_PEDIDO",
    });
    DS_ObservacaoFaturamento = Make<db::TDataSource>(this, "DS_ObservacaoFaturamento");
    DS_ObservacaoFaturamento->SetDataSet(Q_ObservacaoFaturamento);
}

// The observations follow the current loading list, as a detail of it: read
// again on every move and every re-open, even onto the same list, so an
// order's observation changed meanwhile shows.
void TF_Faturamento::ObservacaoSegueRomaneio() {
    // A closed query stays closed: the first opening belongs to PesquisaFaturamento, and until
    // then moving through the lists costs no reading here.
    if (!Q_ObservacaoFaturamento->Active()) return;
    // With no current list the parameter becomes 0, the same value PesquisaFaturamento sends for
    // an empty result.
    const double atual = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                             ? Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()
                             : 0;
    // The parameter counts only when the query is opened again, hence the close even when the list
    // has not changed.
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(atual);
    Q_ObservacaoFaturamento->Open();
}

// ---- periods --------------------------------------------------------------------

bool TF_Faturamento::DatasPeriodo(const std::string& Periodo, rtl::TDateTime hoje, rtl::TDateTime& Inicio,
                                  rtl::TDateTime& Fim) {
    return U_KORVA::DatasPeriodo(Periodo, hoje, Inicio, Fim);
}

// The period checks of the Faturamento and MDFe tabs; false stops the search
// with the tab's dataset closed. The dates follow the period chosen.
bool TF_Faturamento::PesquisaPeriodo(vcl::TComboBox* Periodo, vcl::TcxDateEdit* Inicio, vcl::TcxDateEdit* Fim,
                                     db::TQuery* Query) {
    // Only the custom period is checked, since its dates are typed by hand. On success the query
    // is left closed, ready for the caller to set its parameters and open it.
    const std::string periodo = Periodo->Text();
    if (periodo == "Periodo Personalizado") {
        const char* erro = nullptr;
        // The empty boxes are tested first, so the comparison runs only with both dates filled.
        // Equal dates pass: a period of one day is valid.
        if (Inicio->EditValue().IsNullOrEmpty() || Fim->EditValue().IsNullOrEmpty())
            erro = "Data Inicial e Data Final não podem ser nulas !";
        else if (Fim->Date() < Inicio->Date())
            erro = "Data inicial não pode ser maior que a final !";
        if (erro) {
            vcl::MessageDlg(erro, vcl::mtWarning, {vcl::mbOK}, 0);
            if (Inicio->CanFocus()) Inicio->SetFocus();
            // Closing here keeps the rows of an earlier search from staying on screen under a
            // period that was refused.
            Query->Close();
            return false;
        }
    }
    empresa = EmpresaTrabalho();
    Query->Close();
    rtl::TDateTime ini, fim;
    // The period is counted from the server's date, not the workstation's. When DatasPeriodo
    // returns false the boxes keep the dates they had; when it returns true both are overwritten,
    // and the callers then read the dates from the boxes.
    if (DatasPeriodo(periodo, U_KORVA::RetornaDataServidor(), ini, fim)) {
        Inicio->SetDate(ini);
        Fim->SetDate(fim);
    }
    return true;
}

// ---- the search of every tab --------------------------------------------------------

void TF_Faturamento::b_executaClick(rtl::TObject*) {
    // The single entry to the search for the filter boxes, the period lists and the timer. It
    // looks only at the active tab and ignores the sender, so a call made while another tab is
    // showing searches that other tab.
    vcl::TCustomTabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento)
        PesquisaFaturamento();
    else if (aba == tbsMDFe)
        PesquisaMDFe();
    else if (aba == tbsConsulta)
        PesquisaConsulta();
    else if (aba == tbsRomaneio)
        AtualizaPedidosExpedidos();
    // The Expedição tab has nothing to search.
}

void TF_Faturamento::PesquisaFaturamento() {
    // Taking the focus away first lets a date box still being typed in finish its edit before its
    // value is read below.
    SetActiveControl(nullptr);
    // The current list has to be noted before PesquisaPeriodo, which closes the query and loses
    // the position. 0 means there was none.
    double anterior = 0;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        anterior = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    if (!PesquisaPeriodo(ComboPeriodo, DataInicial, DataFinal, Q_Romaneio)) return;
    // The hours are added to the text of the boxes so that both end days count whole: the same day
    // in both boxes gives 00:00:00 to 23:59:59 of that day.
    Q_Romaneio->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::StrToDateTime(DataInicial->Text() + " 00:00:00"));
    Q_Romaneio->ParamByName("DATA_FINAL").SetAsDateTime(rtl::StrToDateTime(DataFinal->Text() + " 23:59:59"));
    Q_Romaneio->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    // The ticked situations travel as 1 or 0 in parameters, so the SQL text stays the same
    // whatever is chosen.
    Q_Romaneio->ParamByName("PENDENTES").SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("APTOS").SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("FATURADOS").SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("AURORIZADOS").SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    // Only the FRIG and SOAP branches go back to the list that was current before the search, or
    // to the first row when it is no longer in the result. The others stay where the opening
    // leaves them.
    if ((ramo == "FRIG" || ramo == "SOAP") && anterior != 0 && !Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", anterior))
        Q_Romaneio->First();
    // Comes after the repositioning, so the observations read are those of the row finally
    // current. From this opening on, ObservacaoSegueRomaneio has an open query to keep in step.
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->ParamByName("SEQUENCIAL_ROMANEIO")
        .SetAsFloat(Q_Romaneio->IsEmpty() ? 0 : Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_ObservacaoFaturamento->Open();
    AtualizaBotoesRomaneio();
    // The counters are read again only when the billing-date control parameter is 1.
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

void TF_Faturamento::PesquisaMDFe() {
    SetActiveControl(nullptr);
    if (grdMDFe->CanFocus()) grdMDFe->SetFocus();
    if (!PesquisaPeriodo(comboPeriodoMDfe, DataIniMDFe, DataFimMDFe, Q_MDFe)) return;
    // This query gets bare days at both ends, with the time cut off, unlike the loading-list
    // search, which sends the last day with 23:59:59.
    Q_MDFe->ParamByName("data_inicial").SetAsDateTime(rtl::DateOf(DataIniMDFe->Date()));
    Q_MDFe->ParamByName("data_final").SetAsDateTime(rtl::DateOf(DataFimMDFe->Date()));
    Q_MDFe->ParamByName("codigo_empresa").SetAsFloat(EmpresaCombo());
    Q_MDFe->ParamByName("sem_mdfe").SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("aberto").SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("emitido").SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("denegado").SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("cancelado").SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("encerrado").SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->Open();
    // The typed texts and the names show whole on every row found.
    vcl::TcxGridDBTableView* v = grdMDFeDBTableView1;
    // A column can only grow: at width 120 with a best fit of 200 it becomes 200, while a best fit
    // of 80 leaves it at 120. A field without a column in the view is skipped.
    for (const char* campo : {"OBSERVACOES", "NOME_TRANSPORTADORA", "EMITENTE_RAZAO_SOCIAL"})
        if (vcl::TcxGridColumn* c = v->GetColumnByFieldName(campo)) c->Width = std::max(c->Width, v->BestFitWidth(c));
}

void TF_Faturamento::PesquisaConsulta() {
    SetActiveControl(nullptr);
    if (cxGridConsulta->CanFocus()) cxGridConsulta->SetFocus();
    // Here an empty date is filled with the server's day instead of being refused as in
    // PesquisaPeriodo, so the comparison below has two dates to work with.
    if (dtInicialConsulta->EditValue().IsNullOrEmpty()) dtInicialConsulta->SetDate(U_KORVA::RetornaDataServidor());
    if (dtFinalConsulta->EditValue().IsNullOrEmpty()) dtFinalConsulta->SetDate(U_KORVA::RetornaDataServidor());
    // Days against days: a box filled from the server keeps its time, a typed one has none.
    if (rtl::DateOf(dtFinalConsulta->Date()) < rtl::DateOf(dtInicialConsulta->Date())) {
        vcl::MessageDlg("Data inicial não pode ser maior que a final !", vcl::mtWarning, {vcl::mbOK}, 0);
        if (dtInicialConsulta->CanFocus()) dtInicialConsulta->SetFocus();
        Q_ConsultaNFe->Close();
        return;
    }
    empresa = EmpresaTrabalho();
    // A pass with vTimerAtivo at 1 still checks the dates and sets empresa, but leaves the
    // documents already listed as they are. The situation boxes take part through
    // Q_ConsultaNFeBeforeOpen, which runs on the opening here.
    if (vTimerAtivo != 1) {
        Q_ConsultaNFe->Close();
        Q_ConsultaNFe->ParamByName("data_inicial").SetAsDateTime(rtl::DateOf(dtInicialConsulta->Date()));
        Q_ConsultaNFe->ParamByName("data_final").SetAsDateTime(rtl::DateOf(dtFinalConsulta->Date()));
        Q_ConsultaNFe->ParamByName("empresa").SetAsFloat(EmpresaCombo());
        Q_ConsultaNFe->Open();
    }
    vTimerAtivo = 0;
}

// Changing a filter box searches at once. The handlers carry no filter value themselves: the
// search reads the state of the boxes when it fills the parameters.
void TF_Faturamento::cbPendentesPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAptosFaturarPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbFaturadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAutorizadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeAbertosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEmitidosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeDenegadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEncerradosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbSemMDFePropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeCanceladosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
// The three boxes of the Consulta tab are not parameters of its query; they are turned into an IN
// list just before it opens.
void TF_Faturamento::cbAutorizadasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbCanceladasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbDenegadasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }

// A custom period only shows the date panel and waits, because its dates are still to be typed.
// Choosing another period hides the panel and searches immediately.
void TF_Faturamento::FechamentoPeriodo(vcl::TComboBox* Periodo, vcl::TPanel* Painel, vcl::TcxDateEdit* Inicio) {
    if (Periodo->Text() == "Periodo Personalizado") {
        Painel->SetVisible(true);
        if (Inicio->CanFocus()) Inicio->SetFocus();
        return;
    }
    Painel->SetVisible(false);
    // The focus goes back to the period list, since it may have been inside the panel just hidden.
    if (Periodo->CanFocus()) Periodo->SetFocus();
    b_executaClick(Periodo);
}

void TF_Faturamento::ComboPeriodoCloseUp(rtl::TObject*) { FechamentoPeriodo(ComboPeriodo, pnData, DataInicial); }

void TF_Faturamento::comboPeriodoMDfeCloseUp(rtl::TObject*) {
    FechamentoPeriodo(comboPeriodoMDfe, pnDataMDFe, DataIniMDFe);
}

// ---- the loading-list grid ------------------------------------------------------------

void TF_Faturamento::Q_RomaneioAfterOpen(db::TDataSet& DataSet) {
    // Runs on each opening, reloads by RecarregaRomaneios included, so nothing kept from the
    // previous result outlives it.
    lacreLido_.clear();
    Formato(DataSet, {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}, "##,##0");
    // Freight values show four decimals and the totals below two: 1234.5 appears as 1,234.5000
    // here and as 1,234.50 there, with the separators of the regional settings.
    Formato(DataSet, {"VALOR_FRETE", "VALOR_FRETE_TABELA"}, "##,##0.0000");
    Formato(DataSet,
            {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO",
             "CAPACIDADE_CARGA"},
            "##,##0.00");
    Formato(DataSet, {"DESPESA_ADICIONAL_FRETE"}, ",0.00");
    // Called for an empty result as well, so EmpresaDaLinha must be able to answer without a
    // current row.
    AbreParametros(EmpresaDaLinha());
    if (!DataSet.IsEmpty()) {
        b_ordem_entrega->SetEnabled(true);
        // The working company moves to that of the row only while the list has no invoices;
        // otherwise empresa keeps the value it had.
        if (DataSet.FieldByName("NOTAS_FISCAIS").AsFloat() <= 0)
            empresa = DataSet.FieldByName("CODIGO_EMPRESA").AsFloat();
    } else {
        b_ordem_entrega->SetEnabled(false);
    }
}

// Sets the colours of each cell and leaves the drawing to the grid, except in the pending bank
// slips column. Selection wins over the situation. The situation colours are taken from the fonts
// of the filter boxes, so changing a box's colour changes its rows too.
void TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                       vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone) {
    const int colunaTipo = cxGrid1DBTableView1TIPO_ROMANEIO->Index();
    // A null situation becomes empty text, matches none of the letters and ends up black.
    const std::string tipo = rtl::VarToStr(AViewInfo->GridRecord->Values(colunaTipo));
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = kFundoSelecionado;
        ACanvas->Font.Color = vcl::clWhite;
    } else if (tipo == "A") {
        ACanvas->Font.Color = cbAptosFaturar->Font.Color;
    } else if (tipo == "P") {
        ACanvas->Font.Color = cbPendentes->Font.Color;
    } else if (tipo == "F") {
        ACanvas->Font.Color = cbFaturados->Font.Color;
    } else if (tipo == "I") {
        ACanvas->Font.Color = cbAutorizados->Font.Color;
    } else {
        ACanvas->Font.Color = vcl::clBlack;
    }
    // The background must go down before the number and the mark, or it would cover them.
    ACanvas->FillRect(AViewInfo->Bounds);
    // The pending bank slips, painted by hand: the number right-aligned
    // clear of the mark, set off and with the mark when there are any.
    if (AViewInfo->Item == cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES) {
        const vcl::TRect& r = AViewInfo->Bounds;
        const rtl::Variant v = AViewInfo->Value;
        // Null is tested before the conversion; null and zero both count as nothing pending, so
        // neither the highlight nor the mark is drawn.
        const bool pendentes = !v.IsNullOrEmpty() && v.AsFloat() > 0;
        if (pendentes) foundation_detail::DestacaBoletosPendentes(*ACanvas, AViewInfo->Selected);
        // Room for the mark is kept even when there is none, so the numbers line up across rows.
        // With the right edge at 200, a mark 16 wide and a text 12 wide, the text starts at 162
        // and ends at 174, and the mark runs from 182 to 198.
        ACanvas->TextOut(r.Right - 10 - ImageList1->Width - ACanvas->TextWidth(AViewInfo->Text), r.Top + 2,
                         AViewInfo->Text);
        if (pendentes)
            ImageList1->Draw(ACanvas, r.Right - 2 - ImageList1->Width,
                             r.Top + std::max(0, (r.Height() - ImageList1->Height) / 2), 0);
        // Tells the grid the cell is finished; without it the default drawing would go over the
        // number and the mark.
        ADone = true;
    }
}

void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged(vcl::TcxCustomGridTableView*,
                                                             vcl::TcxCustomGridRecord*, vcl::TcxCustomGridRecord*,
                                                             bool) {
    AtualizaBotoesRomaneio();
}

// Reads the lists again with the parameters of the last search, not with what the boxes show now.
// Passing 0 means staying on the current list, whose number must be taken before the close.
void TF_Faturamento::RecarregaRomaneios(double SequencialRomaneio) {
    if (SequencialRomaneio == 0 && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        SequencialRomaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    // The guard lives until the function returns, so it spans the close, the opening and the
    // repositioning.
    Congela congela(Q_Romaneio);
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    // A list that has left the result, for instance because its situation no longer fits the
    // filters, gives way to the first row.
    if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", SequencialRomaneio)) Q_Romaneio->First();
}

// ---- the dashboard ------------------------------------------------------------------------

void TF_Faturamento::Q_PainelBeforeOpen(db::TDataSet&) {
    // The parameters are filled just before the opening, so whoever opens the panel query gets the
    // date and company of that moment; AtualizaPainel only has to close and open it.
    Q_Painel->ParamByName("DATA_FATURAMENTO").SetAsDateTime(DedureDateTimeEdit3_new->Date());
    Q_Painel->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
}

void TF_Faturamento::AtualizaPainel() {
    Q_Painel->Close();
    Q_Painel->Open();
}

// Turns a counter's tag into the names of the SQL blocks to switch on. CO and COA differ only in
// the first block, the date one against the one for earlier contingencies. An unknown tag gives an
// empty list, which leaves all these blocks off.
std::vector<std::string> TF_Faturamento::CriteriosPainel(const std::string& Criterio) {
    if (Criterio == "F") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"};
    if (Criterio == "A") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"};
    if (Criterio == "DI") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"};
    if (Criterio == "P") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "CO")
        return {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "COA")
        return {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "D") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"};
    if (Criterio == "C") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"};
    return {};
}

// The documents behind a counter, listed with the criteria of its tag.
void TF_Faturamento::ExibeNotasPainel(const std::string& Criterio) {
    // The form is released on both ways out, after it is shown and when there is nothing to list.
    rtl::TFreeOnExit<TF_DocumentosInconsistentes> lista(vcl::CreateForm<TF_DocumentosInconsistentes>(nullptr, F_DocumentosInconsistentes));
    db::TQuery& q = *lista->Q_DocumentosInconsistentes;
    q.Close();
    // The blocks are all switched off before the chosen ones go on, so that no criterion already
    // active in the SQL mixes with those of the tag. A block name added to CriteriosPainel has to
    // be added here too.
    U_KORVA::AtivaBlocoSQL(q,
                           {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO",
                            "CRITERIO-FATURADO-02", "CRITERIO-AUTORIZADO", "CRITERIO-DIGITACAO",
                            "CRITERIO-PROCESSAMENTO", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                            "CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-DENEGADO", "CRITERIO-CANCELADA"},
                           false);
    U_KORVA::AtivaBlocoSQL(q, CriteriosPainel(Criterio), true);
    // Looked up after the blocks are switched and allowed to be absent, since not all tags use the
    // date block: COA does without it. ParamByName would raise an error for a missing name.
    if (db::TParam* data = q.Params().FindParam("DATA_FATURAMENTO")) {
        data->DataType = db::ftDateTime;
        data->SetAsDateTime(DedureDateTimeEdit3_new->Date());
    }
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Sem dados para exibir!", vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    lista->ShowModal();
}

// The tags passed by these handlers must match those tested in CriteriosPainel letter for letter.
void TF_Faturamento::DBTXT_FaturadasClick(rtl::TObject*) { ExibeNotasPainel("F"); }
void TF_Faturamento::DBTXT_AutorizadasClick(rtl::TObject*) { ExibeNotasPainel("A"); }
void TF_Faturamento::DBTXT_DigitacaoClick(rtl::TObject*) { ExibeNotasPainel("DI"); }
void TF_Faturamento::DBTXT_ProcessamentoClick(rtl::TObject*) { ExibeNotasPainel("P"); }
void TF_Faturamento::DBTXT_ContingenciaClick(rtl::TObject*) { ExibeNotasPainel("CO"); }
void TF_Faturamento::DBTXT_AnterioresClick(rtl::TObject*) { ExibeNotasPainel("COA"); }
void TF_Faturamento::DBTXT_DenegadasClick(rtl::TObject*) { ExibeNotasPainel("D"); }
void TF_Faturamento::DBTXT_CanceladasClick(rtl::TObject*) { ExibeNotasPainel("C"); }

// ---- documents of the Consulta tab and the timer ---------------------------------------------

void TF_Faturamento::Q_ConsultaNFeBeforeOpen(db::TDataSet&) {
    U_KORVA::LimpaClausulaIn(0);
    if (cbAutorizadasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("I"));
    if (cbCanceladasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("C"));
    if (cbDenegadasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("R"));
}

// On each tick the working company follows the current loading list, or EmpresaTrabalho when there
// is none. A search started below may set it again.
void TF_Faturamento::Timer1Timer(rtl::TObject* Sender) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat();
    else
        empresa = EmpresaTrabalho();
    // Set before the search, because PesquisaConsulta reads it to tell an automatic pass from one
    // asked for by the user.
    vTimerAtivo = 1;
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    // The automatic search runs only in the FRIG and SOAP branches, and only while
    // FexibindoNotasPaineis is 0.
    if ((ramo == "FRIG" || ramo == "SOAP") && FexibindoNotasPaineis == 0) b_executaClick(Sender);
    // Done on every tick, whether or not a search ran. The dashboard takes its date from another
    // box, DedureDateTimeEdit3_new.
    DedureDateTimeEdit3->SetDate(LeDataFaturamento(EmpresaAtual()));
}
