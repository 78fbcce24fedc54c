/*
 * Lists the cargo manifests of one company in a grid and moves them between the situations G
 * (generated), I (printed) and C (cancelled). The company box and the three check boxes feed
 * Atualizar, which rebinds and reopens the main query; opening or scrolling that query then works
 * out which buttons are enabled. New, edit and delete go through a detail form that works on the
 * same dataset, while cancel, release and print write the situation of the current row with a
 * direct UPDATE. The list is read again after these actions, since a direct UPDATE does not reach
 * the rows already loaded.
 */
#include "freight/manifest/U_ManifestoCarga.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Telas.h"
#include "freight/manifest/U_ManifestoCargaDetalhe.h"
#include "freight/manifest/detail/ListaManifesto.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using freight_detail::Consulta;
using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

TF_ManifestoCarga* F_ManifestoCarga = nullptr;

TF_ManifestoCarga::TF_ManifestoCarga(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_ManifestoCarga;
    SetName("F_ManifestoCarga");
    SetCaption("Emissão de Manifesto Carga ");
    Width = 860;
    Height = 520;
    ClearOnFree(F_ManifestoCarga);

    // The outer joins keep a manifest in the list when it has no freight bill, or when the bill's
    // sender or recipient is missing. The three situation parameters each carry either their own
    // letter or a blank, so the text of the query stays the same whichever boxes are ticked.
    Q_ManifestoCarga = Consulta(
        this, "Q_ManifestoCarga",
        {"SELECT /*PRG# 14960*/ * FROM (",
         "SELECT M.ID_MANIFESTO_CARGA, M.NUMERO_MANIFESTO, M.DATA_EMISSAO, M.SITUACAO, M.USUARIO_EMISSAO,",
         "       M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.MOTIVO_CANCELAMENTO, M.USUARIO_REEMISSAO,",
         "       M.OBSERVACAO, M.ID_FRETE_CTRC, M.CODIGO_EMPRESA, F.NUMERO_CTRC, F.VALOR_TOTAL,",
         "       R.NOME REMETENTE, D.NOME DESTINATARIO",
         "  FROM KORVA_PEC.MANIFESTO_CARGA M, KORVA_PEC.FRETE_CTRC F, KORVA_VEN.ENTIDADE R, KORVA_VEN.ENTIDADE D",
         " WHERE F.ID_FRETE_CTRC(+) = M.ID_FRETE_CTRC", "   AND R.ID_ENTIDADE(+) = F.ID_ENTIDADE_REMETENTE",
         "   AND D.ID_ENTIDADE(+) = F.ID_ENTIDADE_DESTINATARIO", "   AND M.CODIGO_EMPRESA = :EMPRESA",
         "   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)", " ORDER BY M.NUMERO_MANIFESTO", ")"});
    Q_ManifestoCarga->ParamByName("EMPRESA").DataType = db::ftFloat;
    for (const char* p : {"Geradas", "Impressos", "Cancelados"}) Q_ManifestoCarga->ParamByName(p).DataType = db::ftString;
    // The rows come from a join, so edits are cached and written by the statements of the update
    // object below. Those name MANIFESTO_CARGA columns alone; joined fields such as NUMERO_CTRC or
    // REMETENTE can be set for display but are not saved.
    Q_ManifestoCarga->SetCachedUpdates(true);
    upd_ManifestoCarga = Make<db::TUpdateSQL>(this, "upd_ManifestoCarga");
    upd_ManifestoCarga->InsertSQL().Add(
        "INSERT /*PRG# 14960*/ INTO KORVA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO,"
        " SITUACAO, USUARIO_EMISSAO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO, USUARIO_REEMISSAO,"
        " OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA)");
    // The values follow the column order of the INSERT line above and must be kept in step with
    // it. The observation is stored in upper case here and in the UPDATE.
    upd_ManifestoCarga->InsertSQL().Add(
        "VALUES (:ID_MANIFESTO_CARGA, :NUMERO_MANIFESTO, :DATA_EMISSAO, :SITUACAO, :USUARIO_EMISSAO,"
        " :USUARIO_CANCELAMENTO, :DATA_CANCELAMENTO, :MOTIVO_CANCELAMENTO, :USUARIO_REEMISSAO, UPPER(:OBSERVACAO),"
        " :ID_FRETE_CTRC, :CODIGO_EMPRESA)");
    upd_ManifestoCarga->ModifySQL().Add(
        "UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA SET ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA,"
        " NUMERO_MANIFESTO = :NUMERO_MANIFESTO, DATA_EMISSAO = :DATA_EMISSAO, SITUACAO = :SITUACAO,"
        " USUARIO_EMISSAO = :USUARIO_EMISSAO, USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO,"
        " DATA_CANCELAMENTO = :DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO,"
        " USUARIO_REEMISSAO = :USUARIO_REEMISSAO, OBSERVACAO = UPPER(:OBSERVACAO), ID_FRETE_CTRC = :ID_FRETE_CTRC,"
        " CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The OLD_ prefix binds the value the key had when the row was read, so the row is still found
    // if the key field itself was changed.
    upd_ManifestoCarga->ModifySQL().Add(" WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    upd_ManifestoCarga->DeleteSQL().Add(
        "DELETE /*PRG# 14960*/ FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    Q_ManifestoCarga->SetUpdateObject(upd_ManifestoCarga);
    DS_ManifestoCarga = Make<db::TDataSource>(this, "DS_ManifestoCarga");
    DS_ManifestoCarga->SetDataSet(Q_ManifestoCarga);

    Q_Empresa = freight_detail::ConsultaEmpresas(this);
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    // One row per invoice item. All joins are inner, so an item whose invoice, customer or company
    // is missing yields no print row. The bill, manifest and company columns repeat on the rows,
    // which lets the list take its heading from any of them.
    Q_Relatorio = Consulta(
        this, "Q_Relatorio",
        {"SELECT /*PRG# 14960*/ F.NUMERO_CTRC, 'U' Serie_Conhecimento, N.NOTA_SAIDA, N.SERIE serie_nota, N.VALOR_TOTAL,",
         "       F.PLACA, M.NUMERO_MANIFESTO, M.OBSERVACAO, C.RAZAO_SOCIAL CLIENTE, E.RAZAO_SOCIAL EMPRESA,",
         "       E.CIDADE CIDADE_EMPRESA",
         "  FROM KORVA_PEC.FRETE_CTRC F, KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.EMPRESA E, KORVA_FIN.CLIENTE C,",
         "       KORVA_PEC.MANIFESTO_CARGA M, KORVA_PEC.ITEM_MANIFESTO_CARGA I",
         " WHERE I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA", "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
         "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA", "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
         "   AND M.ID_FRETE_CTRC = F.ID_FRETE_CTRC", "   AND F.ID_FRETE_CTRC = :ID_FRETE_CTRC", " ORDER BY N.NOTA_SAIDA"});
    Q_Relatorio->ParamByName("ID_FRETE_CTRC").DataType = db::ftFloat;

    // 51 lines of 170 columns, straight to the printer.
    RDprint1 = Make<rdprint::TRDprint>(this, "RDprint1");
    RDprint1->TamanhoQteLinhas = 51;
    RDprint1->TamanhoQteColunas = 170;
    RDprint1->TamanhoQteLPP = rdprint::Seis;
    RDprint1->FonteTamanhoPadrao = rdprint::S20cpp;
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->Acentuacao = rdprint::Transliterate;
    RDprint1->OpcoesPreview.Preview = false;

    Panel_Filtro = Make<TPanel>(this, this, "Panel_Filtro").Align(alTop).Height(52);
    DBLookupComboBox1 = freight_detail::CaixaEmpresa(this, Panel_Filtro, DS_Empresa);
    cbGeradas = Make<TCheckBox>(this, Panel_Filtro, "cbGeradas").Caption("Geradas").Bounds(360, 6, 90, 17);
    cbImpressos = Make<TCheckBox>(this, Panel_Filtro, "cbImpressos").Caption("Impressos").Bounds(360, 28, 90, 17);
    cbCancelados = Make<TCheckBox>(this, Panel_Filtro, "cbCancelados").Caption("Cancelados").Bounds(460, 6, 90, 17);
    // Ticked before the click handlers are bound further down, so it cannot start a refresh while
    // the form is still being built. The first list therefore shows generated manifests alone.
    cbGeradas->SetChecked(true);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_ManifestoCarga);
    DBGrid1->ReadOnly = true;
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect});
    freight_detail::Colunas(*DBGrid1, {{"NUMERO_MANIFESTO", "Manifesto", 80},
                                       {"NUMERO_CTRC", "Número Frete", 90},
                                       {"DATA_EMISSAO", "Data Emissão", 90},
                                       {"REMETENTE", "Remetente", 200},
                                       {"DESTINATARIO", "Destinatário", 200},
                                       {"VALOR_TOTAL", "Valor Total", 90}});
    B_Cancelar = Make<TSpeedButton>(this, ToolBar1, "B_Cancelar").Caption("Cancelar").Size(70, 26).Hint("Cancela o manifesto");
    B_Liberar = Make<TSpeedButton>(this, ToolBar1, "B_Liberar")
                    .Caption("Liberar")
                    .Size(70, 26)
                    .Hint("Volta o manifesto para a situação gerada");

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    // Novo, Altera and Exclui share one handler, which tells them apart by the Sender it receives.
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Exclui->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Print->OnClick = rtl::Bind(this, &Self::B_PrintClick);
    B_Cancelar->OnClick = rtl::Bind(this, &Self::B_CancelarClick);
    B_Liberar->OnClick = rtl::Bind(this, &Self::B_LiberarClick);
    for (TCheckBox* c : {cbGeradas, cbImpressos, cbCancelados}) c->OnClick = rtl::Bind(this, &Self::FiltroClick);
    DBLookupComboBox1->OnCloseUp = rtl::Bind(this, &Self::FiltroClick);
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &Self::DBGrid1DrawColumnCell);
    DBGrid1->OnDblClick = rtl::Bind(this, &Self::DBGrid1DblClick);
    // The base lists and sorts the browse's grid.
    Grid = DBGrid1;
    DBGrid1->OnTitleClick = [this](vcl::TColumn* Column) { OnCliqueTitulo(Column); };
    // Opening is bound to the same handler as scrolling, so the buttons are also worked out for a
    // list that has just been read and has no row to scroll to.
    Q_ManifestoCarga->AfterScroll = rtl::Bind(this, &Self::Q_ManifestoCargaAfterScroll);
    Q_ManifestoCarga->AfterOpen = rtl::Bind(this, &Self::Q_ManifestoCargaAfterScroll);
    Q_ManifestoCarga->AfterInsert = rtl::Bind(this, &Self::Q_ManifestoCargaAfterInsert);
    Q_ManifestoCarga->BeforePost = rtl::Bind(this, &Self::Q_ManifestoCargaBeforePost);
}

void TF_ManifestoCarga::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_ManifestoCarga;
}

// The code of the chosen company, or 0 when the box holds no value. The list filter and the
// company stamped on a new manifest both come from here, so a new manifest belongs to the company
// being viewed.
double TF_ManifestoCarga::Empresa() const {
    const rtl::Variant v = DBLookupComboBox1->KeyValue();
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

void TF_ManifestoCarga::FormShow(rtl::TObject* Sender) {
    if (!Q_ManifestoCarga->Active()) {
        Q_ManifestoCarga->ParamByName("EMPRESA").SetAsFloat(0);
        for (const char* p : {"Geradas", "Impressos", "Cancelados"}) Q_ManifestoCarga->ParamByName(p).SetAsString(" ");
    }
    TF_EntryGrid2::FormShow(Sender);
    // The order matters: the companies are read before the key is chosen among them, and the key
    // is set before Atualizar, which reads it through Empresa.
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox1->SetKeyValue(U_KORVA::RetornaEmpresa());
    Atualizar();
    // Inserts made up to this point with frete at 1 take over the current freight bill; later ones
    // do not, unless the flag is set again.
    frete = 0;
}

// Closes the query, binds the filter and opens it again, because new parameter values take effect
// at the next opening. With Geradas and Cancelados ticked the bound letters are "G", " " and "C",
// so printed manifests stay out; with no box ticked nothing in the three situations matches.
void TF_ManifestoCarga::Atualizar() {
    Q_ManifestoCarga->Close();
    Q_ManifestoCarga->ParamByName("Geradas").SetAsString(cbGeradas->Checked() ? "G" : " ");
    Q_ManifestoCarga->ParamByName("Impressos").SetAsString(cbImpressos->Checked() ? "I" : " ");
    Q_ManifestoCarga->ParamByName("Cancelados").SetAsString(cbCancelados->Checked() ? "C" : " ");
    Q_ManifestoCarga->ParamByName("EMPRESA").SetAsFloat(Empresa());
    Q_ManifestoCarga->Open();
    // Looked up anew after each opening rather than kept, as the field objects may be rebuilt with
    // the query. The cast gives null for a missing or non-numeric field, and the format is then
    // skipped.
    if (auto* f = dynamic_cast<db::TNumericField*>(Q_ManifestoCarga->FindField("VALOR_TOTAL"))) f->DisplayFormat = ",0.00";
}

void TF_ManifestoCarga::FiltroClick(rtl::TObject*) { Atualizar(); }

void TF_ManifestoCarga::AtualizaBotoes() {
    const bool vazio = !Q_ManifestoCarga->Active() || Q_ManifestoCarga->IsEmpty();
    const std::string situacao = vazio ? "" : Texto(*Q_ManifestoCarga, "SITUACAO");
    for (vcl::TSpeedButton* b : {B_Altera, B_Print}) b->SetEnabled(situacao == "G");
    // The situation narrows the delete rights read at show, never widens them.
    B_Exclui->SetEnabled(!NO_Delete && situacao == "G");
    Exclui1->SetEnabled(B_Exclui->Enabled());
    B_Liberar->SetEnabled(!vazio && situacao != "G");
    B_Cancelar->SetEnabled(!vazio && situacao != "C");
}

void TF_ManifestoCarga::Q_ManifestoCargaAfterScroll(db::TDataSet&) { AtualizaBotoes(); }

// Draws the key from the sequence as soon as the row is inserted, so the detail form can open the
// items by manifest id before anything has been saved.
void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_MANIFESTO_CARGA").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_PEC.SQ_MANIFESTO_CARGA"));
    // The pointer is tested before its query is touched, since the freight-bill form may not
    // exist. If any condition fails the bill fields stay blank and are filled in on the detail
    // form.
    if (frete == 1 && F_Fretes_CTRC && !F_Fretes_CTRC->Q_Fretes->IsEmpty()) {
        db::TQuery& bill = *F_Fretes_CTRC->Q_Fretes;
        DataSet.FieldByName("NUMERO_CTRC").SetValue(bill.FieldByName("NUMERO_CTRC").Value());
        // The bill itself, not the first of that number in any company.
        DataSet.FieldByName("ID_FRETE_CTRC").SetValue(bill.FieldByName("ID_FRETE_CTRC").Value());
    }
}

// Stamps a new manifest at the moment it is posted. The state test leaves edited rows alone, so a
// later change keeps the original situation, company and issuing user.
void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(db::TDataSet& DataSet) {
    if (DataSet.State() != db::dsInsert || DataSet.FieldByName("ID_MANIFESTO_CARGA").IsNull()) return;
    DataSet.FieldByName("SITUACAO").SetAsString("G");
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    DataSet.FieldByName("USUARIO_EMISSAO").SetAsString(U_KORVA::RetornaUsuario());
}

void TF_ManifestoCarga::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                              vcl::TGridDrawState State) {
    // While the grid paints a cell its dataset stands on the row being painted, so the situation
    // read here is that row's and not the selected one's.
    freight_detail::DesenhaPorSituacao(*DBGrid1, Texto(*Q_ManifestoCarga, "SITUACAO"), "G", Rect, DataCol, Column,
                                       State);
}

void TF_ManifestoCarga::DBGrid1DblClick(rtl::TObject*) {
    // Goes by the button's state, so a double click opens a generated manifest and does nothing on
    // a printed or cancelled one. B_Altera is passed as Sender because the handler chooses its
    // action by it.
    if (B_Altera->Enabled()) B_NovoClick(B_Altera);
}

void TF_ManifestoCarga::B_NovoClick(rtl::TObject* Sender) {
    auto* detalhe = vcl::CreateForm<TF_ManifestoCargaDetalhe>(this, F_ManifestoCargaDetalhe);
    // Frees the detail form on leaving the method, also when one of the calls below throws. On the
    // normal path this comes after Atualizar.
    struct Libera {
        TF_ManifestoCargaDetalhe* d;
        ~Libera() { d->Free(); }
    } libera{detalhe};
    // The final branch takes any Sender that is neither new nor edit as a delete, so another
    // control bound to this handler would delete the current manifest.
    if (Sender == B_Novo || Sender == Novo1)
        detalhe->NovoRegistro(Q_ManifestoCarga);
    else if (Sender == B_Altera || Sender == Altera1)
        detalhe->AlteraRegistro(Q_ManifestoCarga);
    else if (!Q_ManifestoCarga->IsEmpty())
        detalhe->ExcluiRegistro(Q_ManifestoCarga);
    // The reread also fetches sender, recipient and total, which come from the joins and are not
    // filled in when a bill is put on a manifest.
    Atualizar();
}

// Runs an UPDATE whose sole parameter is :ID_MANIFESTO_CARGA, bound to the list's current row. It
// bypasses the cached updates, so callers make sure there is a row beforehand and call Atualizar
// afterwards.
void TF_ManifestoCarga::MudaSituacao(const char* sql) {
    auto q = freight_detail::Nova({sql});
    q->ParamByName("ID_MANIFESTO_CARGA").SetAsFloat(Numero(*Q_ManifestoCarga, "ID_MANIFESTO_CARGA"));
    q->ExecSQL();
}

void TF_ManifestoCarga::B_CancelarClick(rtl::TObject*) {
    if (!Q_ManifestoCarga->IsEmpty() &&
        vcl::MessageDlg("Deseja Realmente Cancelar o MANIFESTO ??", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) ==
            vcl::mrYes)
        MudaSituacao(
            "UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE,"
            " USUARIO_CANCELAMENTO = USER WHERE ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA");
    Atualizar();
}

void TF_ManifestoCarga::B_LiberarClick(rtl::TObject*) {
    // Serves printed and cancelled manifests alike. Back at G the manifest can be edited, printed
    // and deleted again.
    if (!Q_ManifestoCarga->IsEmpty() &&
        vcl::MessageDlg("Deseja Voltar o MANIFESTO para a Situação Gerada ??", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) == vcl::mrYes)
        MudaSituacao(
            "UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'G'"
            " WHERE ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA");
    Atualizar();
}

// The close prints what was placed and the list is read again, also after
// a failure; the first failure is the one shown. Only a list that went
// through, read, placed and sent, marks the manifest printed: marking a
// failed one would report the failure as done.
void TF_ManifestoCarga::B_PrintClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_PrintClick(Sender);
    if (Q_ManifestoCarga->IsEmpty()) return;
    // Opened outside the guarded steps: if this fails there is no print job to close and the
    // manifest keeps its situation.
    RDprint1->Abrir();
    bool listou = false;
    bool fechou = false;
    rtl::RunAll({[&] {
                     Q_Relatorio->Close();
                     Q_Relatorio->ParamByName("ID_FRETE_CTRC").SetAsFloat(Numero(*Q_ManifestoCarga, "ID_FRETE_CTRC"));
                     Q_Relatorio->Open();
                     const std::string cidade =
                         Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Texto(*Q_Empresa, "CIDADE") : "";
                     freight_detail::ImprimeListaManifesto(*RDprint1, *Q_Relatorio, cidade);
                     // Last statement of its step, so an exception in the query or in the layout
                     // leaves listou false.
                     listou = true;
                 },
                 [&] { fechou = RDprint1->Fechar(); },
                 [&] {
                     // Has to come before the reread, because MudaSituacao takes the key from the
                     // current row. With Impressos unticked, the manifest just printed is gone
                     // from the reread list.
                     if (listou && fechou)
                         MudaSituacao(
                             "UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I'"
                             " WHERE ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA");
                 },
                 [&] { Atualizar(); }});
}
