/*
 * Lets the user correct the number of pallets of each order in one load, then writes the
 * quantities and their sum. The constructor wires the query, grid and handlers but leaves
 * q_pedidos closed; it needs p_romaneio before it is opened. Each opening attaches the check on
 * the quantity field, and edits stay in the query's cache. B_GravaClick then reads the rows back,
 * updates the tables with its own statements, passes the total to vAtualizaQtde and leaves through
 * B_Sair.
 */
#include "billing/U_ControlePallet.h"

#include <string>

#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

TF_ControlePallet* F_ControlePallet = nullptr;

using vcl::Make;

TF_ControlePallet::TF_ControlePallet(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_ControlePallet");
    SetCaption("Controle Pallet's");
    Position = poScreenCenter;
    ClientWidth = 720;
    ClientHeight = 400;
    ClearOnFree(F_ControlePallet);
    B_Grava = Make<TSpeedButton>(this, ToolBar1, "B_Grava").Caption("&Grava").Hint("Gravar").ShowHint(true).Size(65, 26);
    B_Grava->Tag = 0;
    B_Sair->Tag = 1;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    // A stored quantity other than 0 wins; with null or 0 the query counts the distinct pallets of
    // the order's 'CSO' items instead. A stored 4 shows as 4 even when 6 pallets are linked, while
    // a stored 0 shows as 6. Lots without a pallet number add nothing, because COUNT(DISTINCT)
    // skips nulls.
    q_pedidos = billing_detail::ConsultaNomeada(this, "q_pedidos", {
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CIDADE,",
        "       CASE WHEN NVL(P.QUANTIDADE_PALLET, 0) <> 0 THEN P.QUANTIDADE_PALLET",
        "            ELSE (SELECT COUNT(DISTINCT LE.ID_PALLET_EXPEDICAO)",
        "                    FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL, KORVA_PCP.LOTE_ENTRADA LE,",
        "                         KORVA_VEN.PRODUTO PR",
        "                   WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "                     AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
        "                     AND LE.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE",
        "                     AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "                     AND PR.TIPO_CLASSIFICACAO = 'CSO') END QUANTIDADE_PALLET",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
        " WHERE P.SEQUENCIAL_ROMANEIO = :p_romaneio",
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
    });
    q_pedidos->SetDatabaseName("data_base");
    q_pedidos->ParamByName("p_romaneio").DataType = db::ftInteger;
    // Cached updates with an update object let the grid edit the rows of this join without writing
    // them to the tables.
    q_pedidos->SetCachedUpdates(true);
    upd_pedidos = Make<db::TUpdateSQL>(this, "upd_pedidos");
    q_pedidos->SetUpdateObject(upd_pedidos);
    ds_pedidos = Make<db::TDataSource>(this, "ds_pedidos");
    ds_pedidos->SetDataSet(q_pedidos);

    grdPedidos = Make<TcxGrid>(this, this, "grdPedidos").Align(alClient);
    grdPedidosDBTableView1 = Make<TcxGridDBTableView>(this, grdPedidos, "grdPedidosDBTableView1");
    grdPedidosLevel1 = Make<TcxGridLevel>(this, grdPedidos, "grdPedidosLevel1");
    grdPedidosLevel1->SetGridView(grdPedidosDBTableView1);
    grdPedidosDBTableView1->DataController.SetDataSource(ds_pedidos);
    grdPedidosDBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    // The load decides which orders are listed, so rows can be edited here but neither added nor
    // removed.
    grdPedidosDBTableView1->OptionsData.Inserting = false;
    grdPedidosDBTableView1->OptionsData.Deleting = false;
    grdPedidosDBTableView1->OptionsView.Footer = true;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        bool Editavel;
    } colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido", 80, false},   {"CODIGO_CLIENTE", "Cliente", 70, false},
                   {"RAZAO_SOCIAL", "Razão Social", 280, false}, {"CIDADE", "Cidade", 160, true},
                   {"QUANTIDADE_PALLET", "Qtde. Pallet", 90, true}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, grdPedidosDBTableView1, std::string("grdPedidosDBTableView1") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = c.Editavel;
        // The loop keeps this one column because its editor and the footer sum are attached to it
        // afterwards. Without a row of this name in the table above, the pointer would stay null
        // and the next statement would fail.
        if (std::string(c.Campo) == "QUANTIDADE_PALLET") grdPedidosDBTableView1QUANTIDADE_PALLET = col;
    }
    grdPedidosDBTableView1QUANTIDADE_PALLET->SetPropertiesClass<TcxTextEditProperties>();
    grdPedidosDBTableView1->DataController.Summary.FooterSummaryItems.Add(grdPedidosDBTableView1QUANTIDADE_PALLET, skSum,
                                                                          "##,##00");

    B_Grava->OnClick = rtl::Bind(this, &TF_ControlePallet::B_GravaClick);
    q_pedidos->AfterOpen = rtl::Bind(this, &TF_ControlePallet::q_pedidosAfterOpen);
    grdPedidosDBTableView1->OnCustomDrawCell = rtl::Bind(this, &TF_ControlePallet::grdPedidosDBTableView1CustomDrawCell);
}

// Opening the query creates its fields, so the handler is attached after each opening and not once
// in the constructor. It hangs on OnChange, which means the new value is already in the field when
// the check runs.
void TF_ControlePallet::q_pedidosAfterOpen(db::TDataSet& DataSet) {
    DataSet.FieldByName("QUANTIDADE_PALLET").OnChange = rtl::Bind(this, &TF_ControlePallet::q_pedidosQUANTIDADE_PALLETValidate);
}

// An order of bone-in meat alone takes no pallets; any other quantity
// should be above zero, though it is not refused.
void TF_ControlePallet::q_pedidosQUANTIDADE_PALLETValidate(db::TField& Sender) {
    // Writing "0" further down changes the field again and calls this handler a second time; that
    // inner call ends here. The guard's destructor resets the flag on each way out, exceptions
    // included.
    if (validando_) return;
    struct Guarda {
        bool& v;
        explicit Guarda(bool& b) : v(b) { v = true; }
        ~Guarda() { v = false; }
    } guarda(validando_);
    db::TQuery q;
    // The outer joins keep items that have no lots yet, so they still count towards their class.
    // The sums count joined rows and not items: one item with three lots adds 3. Only whether a
    // sum is zero matters below.
    billing_detail::Linhas(&q, {
        "SELECT /*PRG#4407*/ NVL(SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CSO', 1, 0)), 0) qtde_cso,",
        "       NVL(SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 1, 0)), 0) qtde_cco,",
        "       COUNT(DISTINCT DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', NULL, LE.ID_PALLET_EXPEDICAO)) qtde_pallet",
        "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_PEDIDO_LOTE IL, KORVA_PCP.LOTE_ENTRADA LE",
        " WHERE IP.SEQUENCIAL_PEDIDO = :p_sequencial_pedido",
        "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "   AND IL.SEQUENCIAL_ITEM_PEDIDO (+) = IP.SEQUENCIAL_ITEM_PEDIDO",
        "   AND LE.ID_ITEM_PEDIDO_LOTE (+) = IL.ID_ITEM_PEDIDO_LOTE",
    });
    q.SetDatabaseName("data_base");
    q.ParamByName("p_sequencial_pedido").SetAsInteger(
        static_cast<int64_t>(billing_detail::Numero(q_pedidos->FieldByName("SEQUENCIAL_PEDIDO"))));
    q.Open();
    // Both tests are needed: 0 'CSO' rows with 5 'CCO' rows resets the quantity to 0, while 2 with
    // 5 keeps it. An order with neither class passes on to the check for zero.
    if (q.FieldByName("qtde_cso").AsFloat() == 0 && q.FieldByName("qtde_cco").AsFloat() > 0) {
        Sender.SetAsString("0");
        vcl::MessageDlg("Atenção! Não é permitido informar quantidade de pallets em pedidos que possuam apenas Produtos "
                        "Carne com Osso!",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    if (billing_detail::Numero(Sender) <= 0) vcl::MessageDlg("Informe um valor maior que zero!", vcl::mtError, {vcl::mbOK}, 0);
}

// The orders take their quantities one by one and the load their sum;
// orders left at 0 keep what they had.
void TF_ControlePallet::B_GravaClick(rtl::TObject* Sender) {
    db::TQuery& q = *q_pedidos;
    // Posts a row still being edited, so that the pass below reads its new quantity.
    if (q.Active() && (q.State() == db::dsEdit || q.State() == db::dsInsert)) q.Post();
    int total = 0;
    double romaneio = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const double quantidade = billing_detail::Numero(q.FieldByName("QUANTIDADE_PALLET"));
        // The query filters on one load, so each row carries the same number and the last one read
        // will do. With no rows it stays 0, but then the total is 0 too and it isn't used.
        romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        if (!(quantidade > 0)) continue;
        // Decimals are cut, so 3.7 counts as 3. The total adds the cut values and therefore
        // matches what the orders receive.
        const int qtde = static_cast<int>(quantidade);
        total += qtde;
        // A separate query runs the update, which leaves the position in q_pedidos alone while it
        // is being walked.
        db::TQuery u;
        u.SetDatabaseName("data_base");
        u.SQL().Add("update korva_ven.pedido set quantidade_pallet = :quantidade where sequencial_pedido = :pedido");
        u.ParamByName("quantidade").SetAsInteger(qtde);
        u.ParamByName("pedido").SetValue(q.FieldByName("SEQUENCIAL_PEDIDO").Value());
        u.ExecSQL();
    }
    // Quantities of 4, 0 and 3 write 4 and 3 to their orders and 7 to the load. With a total of 0
    // the load keeps its value and the opener isn't told.
    if (total > 0) {
        db::TQuery u;
        u.SetDatabaseName("data_base");
        u.SQL().Add("update korva_ven.romaneio set quantidade_pallet = :quantidade where sequencial_romaneio = :romaneio");
        u.ParamByName("quantidade").SetAsInteger(total);
        u.ParamByName("romaneio").SetAsFloat(romaneio);
        u.ExecSQL();
        // The handler is optional; calling an empty std::function would throw.
        if (vAtualizaQtde) vAtualizaQtde(Sender, total);
    }
    // Leaving goes through the exit button's own click, whether or not anything was written.
    B_Sair->Click();
}

// The focused order stands out in white on dark blue.
void TF_ControlePallet::grdPedidosDBTableView1CustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                             vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    // The handler is called for each cell, so it must leave quickly unless the cell belongs to the
    // focused record.
    if (!ACanvas || !AViewInfo || !AViewInfo->GridRecord || !AViewInfo->GridRecord->Focused()) return;
    // TColor keeps red in the lowest byte, so this is red 10, green 36, blue 106. Only the canvas
    // colours change; the done flag isn't touched, so the grid goes on to paint the cell with
    // them.
    ACanvas->Brush.Color = static_cast<vcl::TColor>(10 | (36 << 8) | (106 << 16));
    ACanvas->Font.Color = vcl::clWhite;
}
