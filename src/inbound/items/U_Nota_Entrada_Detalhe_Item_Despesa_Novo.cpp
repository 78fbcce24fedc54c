/*
 * Builds a pick list of expenses and turns the ticked rows into stored lines. The constructor
 * creates the query, the grid and the event links, and then calls FormCreate itself. Searches go
 * through AplicaFiltro, which swaps the query's statement and reloads it, so unsaved ticks are
 * lost whenever the statement really changes. Ticks and links live in the query's cached updates;
 * each post recomputes the total, and btnGravarClick inserts the lines, fills in the links and
 * applies the cache in one transaction. The item's keys are read from the item screen's MainTable,
 * so that screen must stay open on its item until the save is done.
 */
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <string>

#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_FiltroGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Progresso.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Pesquisa.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;

using vcl::Make;

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_EntryGrid2(AOwner), item_(item) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;
    SetName("F_Nota_Entrada_Detalhe_Item_Despesa_Novo");
    SetCaption("Distribuição Financiera de Despesa");
    Width = 900;
    Height = 480;
    ClearOnFree(F_Nota_Entrada_Detalhe_Item_Despesa_Novo);
    // a list to pick from: nothing to add, change or delete here
    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->SetVisible(false);
    btnLocalizar = Make<TSpeedButton>(this, ToolBar1, "btnLocalizar").Caption("&Localizar").Get();
    btnGravar = Make<TSpeedButton>(this, ToolBar1, "btnGravar").Caption("&Grava").Get();

    Q_ViagemDespesa = Make<db::TQuery>(this, "Q_ViagemDespesa");
    Q_ViagemDespesa->SetDatabaseName("Data_Base");
    // The inner SELECT is wrapped so that a search can filter by aliases such as DESCRICAO_BEM or
    // CONTA_CONTABIL, which Oracle does not accept in the WHERE of the SELECT that defines them.
    // SELECIONADO comes as 0 on each row and exists only in the result set.
    Q_ViagemDespesa->SQL().SetText(
        "SELECT * FROM ("
        "SELECT d.id_cte_viagem, d.id_cte_viagem_despesa, d.id_objeto_custo_item_entrada, d.quantidade,"
        " d.despesa_valor, b.id_bem, b.descricao as descricao_bem, c.codigo_conta_contabil,"
        " c.conta as conta_contabil, c.descricao as descricao_conta, o.codigo_objeto_custo,"
        " o.descricao as descricao_obj_custo, 0 as selecionado"
        "  FROM korva_fis.cte_viagem_despesa d, korva_fis.bem b, korva_fis.conta_contabil c, korva_ger.objeto_custo o"
        " WHERE b.id_bem(+) = d.id_bem AND c.codigo_conta_contabil(+) = d.codigo_conta_contabil"
        "   AND o.codigo_objeto_custo(+) = d.codigo_objeto_custo"
        "   AND d.codigo_fornecedor = :codigo_fornecedor AND c.codigo_empresa = :codigo_empresa"
        "   AND d.id_objeto_custo_item_entrada IS NULL"
        ")");
    for (const char* p : {"codigo_fornecedor", "codigo_empresa"}) Q_ViagemDespesa->ParamByName(p).DataType = db::ftFloat;
    UpdateSQL1 = Make<db::TUpdateSQL>(this, "UpdateSQL1");
    // The list holds untaken expenses only: one another workstation took
    // since it was read touches no row, and the save fails rather than
    // charge the expense twice.
    UpdateSQL1->ModifySQL().SetText(
        "UPDATE korva_fis.cte_viagem_despesa d\n"
        "   SET d.id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada\n"
        " WHERE d.id_cte_viagem_despesa = :old_id_cte_viagem_despesa\n"
        "   AND d.id_objeto_custo_item_entrada IS NULL");
    // A tick is an edit of SELECIONADO, which has no table column behind it. Cached updates hold
    // the ticks and the new links in memory until btnGravarClick applies them inside its
    // transaction.
    Q_ViagemDespesa->SetCachedUpdates(true);
    Q_ViagemDespesa->SetUpdateObject(UpdateSQL1);
    // A row only ticked and unticked keeps its link: nothing of it is
    // written, so a link stored meanwhile by another item stays.
    Q_ViagemDespesa->OnUpdateRecord = [this](db::TDataSet& ds, db::TUpdateKind kind, db::TUpdateAction& action) {
        const db::TField& link = ds.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA");
        // A ticked row goes from an empty link to its new id, for example from empty to 501, and
        // is written. A row whose link is still empty compares equal to its old value and is
        // skipped.
        if (kind == db::ukModify && link.Value() == link.OldValue()) {
            action = db::uaSkip;
            return;
        }
        UpdateSQL1->Apply(kind);
        action = db::uaApplied;
    };
    ds_ViagemDespesa = Make<db::TDataSource>(this, "ds_ViagemDespesa");
    ds_ViagemDespesa->SetDataSet(Q_ViagemDespesa);

    TPanel* pesquisa = Make<TPanel>(this, this, "pnlPesquisa").Align(alTop).Height(32);
    ComboCampo = Make<TComboBox>(this, pesquisa, "ComboCampo").Bounds(8, 6, 160, 21);
    ComboCampo->Style = csDropDownList;
    ComboBox2 = Make<TComboBox>(this, pesquisa, "ComboBox2").Bounds(176, 6, 100, 21);
    ComboBox2->Style = csDropDownList;
    // The chosen text itself is handed to Predicado as the operator, so these words are more than
    // labels. Index 0, "Contendo", is what FormShow preselects.
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) ComboBox2->Items.Add(o);
    edPesquisa = Make<TEdit>(this, pesquisa, "edPesquisa").Bounds(284, 6, 240, 21);

    TPanel* rodape = Make<TPanel>(this, this, "pnlRodape").Align(alBottom).Height(36);
    Make<TLabel>(this, rodape, "lblTotalSelecionado").Caption("Total Selecionado:").Pos(8, 11);
    lblTotal = Make<TLabel>(this, rodape, "lblTotal").Caption("").Pos(110, 11);
    btnMarcarTodosImportar =
        Make<TSpeedButton>(this, rodape, "btnMarcarTodosImportar").Caption("Selecionar Todos").Bounds(420, 6, 130, 24);
    btnDesmarcarTodosImportar = Make<TSpeedButton>(this, rodape, "btnDesmarcarTodosImportar")
                                    .Caption("Desmarcar Todos")
                                    .Bounds(556, 6, 130, 24);
    btnInverterTodosImportar = Make<TSpeedButton>(this, rodape, "btnInverterTodosImportar")
                                   .Caption("Inverter Seleção")
                                   .Bounds(692, 6, 130, 24);

    grdClientes = Make<TcxGrid>(this, this, "grdClientes").Align(alClient).Get();
    grdClientesView = Make<TcxGridDBBandedTableView>(this, grdClientes, "grdClientesView").Get();
    cxGridBandTV = grdClientesView;
    grdClientesView->DataController.SetDataSource(ds_ViagemDespesa);
    grdClientesView->DataController.KeyFieldNames = "ID_CTE_VIAGEM_DESPESA";
    grdClientesView->OptionsView.Footer = true;
    for (const char* b : {"Veículo", "Conta contábil", "Objeto de Custo"}) grdClientesView->Bands.Add()->Caption = b;
    struct Coluna {
        const char* titulo;
        const char* campo;
        int banda;
    };
    // The order matters beyond the layout: FormShow fills ComboCampo in this order and selects
    // index 2, which is "Cód. Veiculo" here. The last number is an index into the three bands
    // added above, so it must stay between 0 and 2.
    for (const Coluna& c : {Coluna{"Selecionado", "SELECIONADO", 0}, Coluna{"Viagem", "ID_CTE_VIAGEM", 0},
                            Coluna{"Cód. Veiculo", "ID_BEM", 0}, Coluna{"Descrição Veiculo", "DESCRICAO_BEM", 0},
                            Coluna{"Conta", "CONTA_CONTABIL", 1}, Coluna{"Descrição Conta", "DESCRICAO_CONTA", 1},
                            Coluna{"Cód. Obj. Custo", "CODIGO_OBJETO_CUSTO", 2},
                            Coluna{"Descrição Objeto Custo", "DESCRICAO_OBJ_CUSTO", 2},
                            Coluna{"Valor Despesa", "DESPESA_VALOR", 2}}) {
        auto* col = Make<TcxGridDBBandedColumn>(this, grdClientesView, std::string("grdClientes") + c.campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Get();
        col->DataBinding.FieldName = c.campo;
        col->Position.BandIndex = c.banda;
        col->Options.Editing = false;
        // The only column open to editing. Its checked value 1 is what the total and the save test
        // for, and ImmediatePost posts the row at the click, so AfterPost refreshes the total
        // without waiting for the user to leave the row.
        if (std::string(c.campo) == "SELECIONADO") {
            colSelecionado = col;
            col->Options.Editing = true;
            auto& marca = col->SetPropertiesClass<TcxCheckBoxProperties>();
            marca.ValueChecked = 1;
            marca.ValueUnchecked = 0;
            marca.ImmediatePost = true;
        }
        if (std::string(c.campo) == "DESPESA_VALOR") {
            // This footer sums the listed rows, ticked or not; lblTotal below the grid sums the
            // ticked ones only.
            col->Summary.FooterKind = skSum;
            col->Summary.FooterFormat = " ,0.00;- ,0.00";
        }
    }

    OnShow = rtl::Bind(this, &Self::FormShow);
    edPesquisa->OnExit = rtl::Bind(this, &Self::edPesquisaExit);
    btnLocalizar->OnClick = rtl::Bind(this, &Self::btnLocalizarClick);
    btnGravar->OnClick = rtl::Bind(this, &Self::btnGravarClick);
    btnMarcarTodosImportar->OnClick = rtl::Bind(this, &Self::btnMarcarTodosImportarClick);
    btnDesmarcarTodosImportar->OnClick = rtl::Bind(this, &Self::btnDesmarcarTodosImportarClick);
    btnInverterTodosImportar->OnClick = rtl::Bind(this, &Self::btnInverterTodosImportarClick);
    Q_ViagemDespesa->AfterOpen = rtl::Bind(this, &Self::Q_ViagemDespesaAfterOpen);
    // The total follows each posted mark (after the post, so that moving
    // over the rows to sum them does not post the row again).
    Q_ViagemDespesa->AfterPost = [this](db::TDataSet&) { ds_ViagemDespesaUpdateData(*ds_ViagemDespesa); };
    // Called directly at the end of the constructor, not through OnCreate, so that MainTable is
    // set once the query exists.
    FormCreate(this);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_ViagemDespesa;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(rtl::TObject* Sender) {
    TF_EntryGrid2::FormShow(Sender);
    // The list of searchable fields is rebuilt from the grid's captions at each show, hence the
    // Clear. btnLocalizarClick later finds the column by comparing these same captions.
    ComboCampo->Items.Clear();
    for (int i = 0; i < grdClientesView->ColumnCount(); ++i) ComboCampo->Items.Add(grdClientesView->Columns(i)->Caption);
    ComboCampo->SetItemIndex(2);
    ComboBox2->SetItemIndex(0);
    lblTotal->SetCaption(rtl::FormatFloat(",0000000000.00", 0));
    AjustaColunas();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::AjustaColunas() {
    grdClientesView->DataController.BeginUpdate();
    grdClientesView->ApplyBestFit();
    grdClientesView->DataController.EndUpdate();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Q_ViagemDespesaAfterOpen(db::TDataSet&) {
    if (auto* f = dynamic_cast<db::TNumericField*>(Q_ViagemDespesa->FindField("DESPESA_VALOR"))) f->DisplayFormat = "0.00";
}

// ---- the search -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(rtl::TObject* Sender) {
    // Leaving the box searches only when something was typed. An emptied box does not restore the
    // full list by itself; the button does that.
    if (!rtl::Trim(edPesquisa->Text()).empty()) btnLocalizarClick(Sender);
}

std::string TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Predicado(const std::string& operador, const std::string& valor) {
    // the typed value only ever as a literal with its quotes doubled
    return foundation_detail::Predicado(operador, valor);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(rtl::TObject*) {
    // 1: the field of the chosen column
    std::string campo;
    // Captions are the key between the combo and the grid, so two columns must not share one: the
    // last match would win.
    for (int i = 0; i < grdClientesView->ColumnCount(); ++i)
        if (grdClientesView->Columns(i)->Caption == ComboCampo->Text())
            campo = grdClientesView->Columns(i)->DataBinding.FieldName;
    // 2
    foundation_detail::CursorAmpulheta ampulheta;
    // 3
    const std::string texto = rtl::Trim(edPesquisa->Text());
    // No text, or no matching column, is a request for the unfiltered list, not an error.
    if (texto.empty() || campo.empty()) {
        AplicaFiltro("");
        return;
    }
    // 4: a text field in upper case, another the number's own text
    auto FormataValorPesquisa = [this](const std::string& nome, const std::string& digitado) {
        db::TField* f = Q_ViagemDespesa->FindField(nome);
        // The field is upper-cased in the condition, so text must be too: "volvo" becomes "VOLVO".
        // An unknown field is handled as text.
        if (!f || dynamic_cast<db::TStringField*>(f)) return rtl::AnsiUpperCase(digitado);
        double numero = 0;
        // Input such as "12x" on a numeric field shows the message and aborts, which leaves the
        // list and its ticks as they were.
        if (!rtl::TryStrToFloat(digitado, numero)) {
            vcl::MessageDlg("Valor Inválido!", vcl::mtError, {vcl::mbOK});
            rtl::Abort();
        }
        return rtl::FloatToStr(numero);
    };
    const std::string valor = FormataValorPesquisa(campo, texto);
    // 5, 6
    AplicaFiltro("UPPER(" + campo + ") " + Predicado(ComboBox2->Text(), valor));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::AplicaFiltro(const std::string& Condicao) {
    auto* f = vcl::CreateForm<TF_FiltroGlobal>(this);
    // The filter form is only a builder for the statement. The guard frees it on each way out,
    // including the early return below and an exception from the open.
    std::unique_ptr<TF_FiltroGlobal, void (*)(TF_FiltroGlobal*)> guarda(f, [](TF_FiltroGlobal* p) { p->Free(); });
    f->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    f->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    f->ListFieldOrderSelect->Items.SetCommaText(ULTIMO_ORDER_BY_Filtro);
    f->CONDICAO_EXTRA = Condicao;
    db::TQuery* q = MainTableFiltro ? MainTableFiltro : Q_ViagemDespesa;
    const std::string sql = f->Filtro(q, true);
    // The same statement again, ignoring case, returns before the Close, so the ticks already made
    // survive a repeated search.
    if (rtl::LowerCase(sql) == rtl::LowerCase(Q_ViagemDespesa->SQL().Text())) return;
    ULTIMO_CRITERIO_Filtro = f->MemoWhere->Text();
    ULTIMO_ORDER_BY_Filtro = f->ListFieldOrderSelect->Items.CommaText();
    ULTIMA_CONDICAO_EXTRA = Condicao;
    foundation_detail::CursorAmpulheta ampulheta;
    Q_ViagemDespesa->Close();
    Q_ViagemDespesa->SQL().SetText(sql);
    // the company and the supplier survive the new statement
    for (const auto& p : f->ParametersValues)
        if (db::TParam* n = Q_ViagemDespesa->Params().FindParam(rtl::VarToStr(p[1]))) {
            // Each entry holds the value, the parameter's name and its type, in that order. A name
            // the new statement does not have is passed over. The type is set before the value.
            n->DataType = db::TFieldType(p[2].AsInteger());
            n->SetValue(p[0]);
        }
    Q_ViagemDespesa->Open();
    AjustaColunas();
    // the reloaded rows come unticked: the total is of what a save would store
    ds_ViagemDespesaUpdateData(*ds_ViagemDespesa);
}

// ---- the selection --------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(rtl::TObject*) {
    // The three bulk buttons go through the same helper and differ only in the TMarca they pass.
    U_Progresso::MarcaSelecao(grdClientesView, Q_ViagemDespesa, U_Progresso::TMarca::Seleciona,
                              0, true, "SELECIONADO");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(rtl::TObject*) {
    U_Progresso::MarcaSelecao(grdClientesView, Q_ViagemDespesa, U_Progresso::TMarca::Desmarca,
                              0, true, "SELECIONADO");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(rtl::TObject*) {
    U_Progresso::MarcaSelecao(grdClientesView, Q_ViagemDespesa, U_Progresso::TMarca::Inverte,
                              0, true, "SELECIONADO");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::ds_ViagemDespesaUpdateData(db::TDataSource&) {
    db::TQuery& q = *Q_ViagemDespesa;
    // The position is kept because the sum walks the whole dataset. The save loop relies on it:
    // its own Post calls this routine through AfterPost and must find the cursor on the same row
    // afterwards.
    const int posicao = q.RecNo();
    q.DisableControls();
    oraemu::Decimal total;
    // Summed as Decimal, so cents add up exactly. With 100.10 and 50.20 ticked and 30.00 not
    // ticked, the total is 150.30.
    for (q.First(); !q.Eof(); q.Next())
        if (inbound_item::Numero(q, "SELECIONADO") == 1) total = total + inbound_item::Valor(q, "DESPESA_VALOR");
    // An empty list has no position to go back to, so the move is skipped.
    if (posicao > 0) q.SetRecNo(posicao);
    q.EnableControls();
    lblTotal->SetCaption(rtl::FormatFloat(",00000000.00", total.ToDouble()));
}

// ---- saving ---------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(rtl::TObject*) {
    db::TQuery& q = *Q_ViagemDespesa;
    // 5: the dialog closes whatever happens
    struct Fecha {
        TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* f;
        // Runs on success and while an exception unwinds, so a failed save also closes the dialog;
        // the exception then goes on to the caller.
        ~Fecha() {
            f->Q_ViagemDespesa->EnableControls();
            f->Close();
        }
    } fecha{this};
    // 1
    if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Post();
    // 2
    q.DisableControls();
    q.First();
    const db::TQuery& item = *item_->MainTable;
    foundation_detail::Consulta ins;
    ins.Linha("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,")
        .Linha(" CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,")
        .Linha(" QUANTIDADE_COMBUSTIVEL) VALUES (:ID, :NOTA, :OBJETO, :EMPENHO, :VALOR, :BEM, :MATERIAL, :ALMOXARIFADO,")
        .Linha(" :QUANTIDADE)");
    // The inserts and the links go as one: a half save would leave lines
    // without their expense.
    db::TDatabase* banco = q.Database();
    // A transaction is started, committed and rolled back here only when none is open. Inside a
    // caller's transaction the outcome is left to that caller.
    const bool propria = banco && !banco->InTransaction();
    if (propria) banco->StartTransaction();
    try {
        // 3
        for (; !q.Eof(); q.Next()) {
            if (inbound_item::Numero(q, "SELECIONADO") != 1) continue;
            // The id is fetched before the insert because the same number is needed twice: as the
            // key of the new line and as the link stored in the expense.
            const rtl::Variant id = U_KORVA::RetornaSequencia("korva_mat.Sq_Objeto_Custo_Item_Entrada");
            // The note, material and warehouse come from the item; the cost object, value, asset
            // and quantity come from the expense row. The commitment is looked up from the
            // expense's account. The names must match the parameters of the INSERT above.
            const std::pair<const char*, rtl::Variant> valores[] = {
                {"ID", id},
                {"NOTA", item.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                {"OBJETO", q.FieldByName("CODIGO_OBJETO_CUSTO").Value()},
                {"EMPENHO", U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "CODIGO_EMPENHO", "CODIGO_CONTA_CONTABIL", "",
                                                  q.FieldByName("CODIGO_CONTA_CONTABIL").Value())},
                {"VALOR", q.FieldByName("DESPESA_VALOR").Value()},
                {"BEM", q.FieldByName("ID_BEM").Value()},
                {"MATERIAL", item.FieldByName("CODIGO_MATERIAL").Value()},
                {"ALMOXARIFADO", item.FieldByName("CODIGO_ALMOXARIFADO").Value()},
                {"QUANTIDADE", q.FieldByName("QUANTIDADE").Value()}};
            // each value with its own type: a number as text would take the
            // session's decimal comma
            for (const auto& [nome, valor] : valores) {
                // The one statement is run again for each ticked row, so every parameter is set
                // anew, an empty one to Null; otherwise it would carry the previous row's value.
                db::TParam& p = ins.ParamByName(nome);
                p.DataType = db::ftFloat;
                p.SetValue(valor.IsNullOrEmpty() ? rtl::Variant(rtl::Null) : valor);
            }
            ins.ExecSQL();
            // The link only reaches the cached row here. ApplyUpdates below sends it to the
            // database through OnUpdateRecord, after all the lines are inserted.
            q.Edit();
            q.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetValue(id);
            q.Post();
        }
        // 4
        q.ApplyUpdates();
        if (propria) banco->Commit();
    } catch (...) {
        if (propria && banco->InTransaction()) banco->Rollback();
        throw;
    }
    // The cache is cleared only after the writes went through. When the block above throws, this
    // line is not reached.
    q.CommitUpdates();
}
