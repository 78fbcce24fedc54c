/*
 * Lets a user type by hand the expedited quantity and weight of each item of an order. The order
 * comes from the edit box, from the search button or, on opening, from the orders listed in
 * korva.clausula_in under key 0, so that list has to be filled before the form is shown. Each way
 * ends in edtPedidoExit, which loads the items into the grid. A posted row goes to the database at
 * once, and PostaPendente posts a half-typed one before the order changes or the form closes.
 */
#include "billing/U_DevolucaoExportacaoProdutosManual.h"

#include "billing/detail/Campos.h"
#include "billing/detail/Devolucao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual = nullptr;

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_DevolucaoExportacaoProdutosManual;
    SetName("F_DevolucaoExportacaoProdutosManual");
    SetCaption("Exportação dos Produtos Expedidos - Manual");
    Position = poScreenCenter;
    ClientWidth = 640;
    ClientHeight = 420;
    ClearOnFree(F_DevolucaoExportacaoProdutosManual);

    TPanel* topo = Make<TPanel>(this, this, "pnlPedido").Align(alTop).Height(40);
    Make<TLabel>(this, topo, "lblPedido").Caption("Pedido").Pos(8, 12);
    edtPedido = Make<TNumEdit>(this, topo, "edtPedido").Bounds(60, 8, 100, 21).TabStop(true);
    edtPedido->SetDecimals(0);
    btPedido = Make<TSpeedButton>(this, topo, "btPedido").Caption("...").Bounds(162, 8, 22, 21);
    lblCliente = Make<TLabel>(this, topo, "lblCliente").Caption("").Pos(192, 12);

    Q_Item_Pedido = billing_detail::ConsultaNomeada(this, "Q_Item_Pedido", {
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO,",
        "       I.QUANTIDADE_FATURAR",
        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        " ORDER BY P.CODIGO_PRODUTO",
    });
    // The query joins two tables, so edits are cached and written back through UPD_Item_Pedido;
    // they stay in memory until Q_Item_PedidoAfterPost applies them.
    Q_Item_Pedido->SetCachedUpdates(true);
    UPD_Item_Pedido = Make<db::TUpdateSQL>(this, "UPD_Item_Pedido");
    // The quantity to bill follows the expedited one: typing 12.50 stores 12.50 in both columns,
    // whatever QUANTIDADE_FATURAR held before.
    UPD_Item_Pedido->ModifySQL().Add("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,");
    UPD_Item_Pedido->ModifySQL().Add("       QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO");
    // The OLD_ prefix binds the key as it was read, so the update hits the item the row came from.
    UPD_Item_Pedido->ModifySQL().Add(" WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_Item_Pedido->SetUpdateObject(UPD_Item_Pedido);
    DS_Item_Pedido = Make<db::TDataSource>(this, "DS_Item_Pedido");
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    Q_Item_Pedido->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"}, ",0.00");
    };
    Q_Item_Pedido->AfterInsert = rtl::Bind(this, &Self::Q_Item_PedidoAfterInsert);
    Q_Item_Pedido->AfterPost = rtl::Bind(this, &Self::Q_Item_PedidoAfterPost);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_Item_Pedido);
    // The product columns are read-only because they come from PRODUTO, which the update statement
    // does not write.
    const struct {
        const char* Campo;
        const char* Titulo;
        bool SoLeitura;
    } colunas[] = {{"CODIGO_PRODUTO", "Código", true},
                   {"DESCRICAO", "Produto", true},
                   {"QUANTIDADE_EXPEDIDO", "Quantidade", false},
                   {"QUANTIDADE_PESO", "Peso", false}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->ReadOnly = c.SoLeitura;
    }

    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    edtPedido->OnExit = rtl::Bind(this, &Self::edtPedidoExit);
    edtPedido->OnKeyDown = rtl::Bind(this, &Self::edtPedidoKeyDown);
    btPedido->OnClick = rtl::Bind(this, &Self::btPedidoClick);
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Ascending order makes the first value the lowest order number: with 120 and 95 listed, 95 is
    // opened.
    const rtl::Variant primeiro = Valor({"SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO",
                                         " WHERE SEQUENCIAL_PEDIDO IN (SELECT numero FROM korva.clausula_in WHERE chave = 0) ",
                                         " ORDER BY SEQUENCIAL_PEDIDO"});
    edtPedido->SetValue(Num(primeiro));
    // Setting the value from code does not count as leaving the box, so the handler is called
    // directly to load the items.
    if (!primeiro.IsNullOrEmpty()) edtPedidoExit(edtPedido);
}

// Post is only valid while a row is being edited or inserted, hence the state test; on a closed or
// merely browsed query this does nothing.
void TF_DevolucaoExportacaoProdutosManual::PostaPendente() {
    if (Q_Item_Pedido->Active() && (Q_Item_Pedido->State() == db::dsEdit || Q_Item_Pedido->State() == db::dsInsert))
        Q_Item_Pedido->Post();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(rtl::TObject*, vcl::TCloseAction&) { PostaPendente(); }

void TF_DevolucaoExportacaoProdutosManual::edtPedidoExit(rtl::TObject*) {
    // Comes first because reopening the query would drop a row still being typed. It also runs
    // when the new order turns out to be blank or unknown.
    PostaPendente();
    const double pedido = double(edtPedido->Value());
    if (pedido <= 0) return;
    const rtl::Variant cliente =
        Valor({"SELECT C.RAZAO_SOCIAL FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
               " WHERE P.SEQUENCIAL_PEDIDO = :p AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"},
              {{"p", rtl::Variant(pedido)}});
    // An unknown order leaves the previous one on screen.
    if (cliente.IsNullOrEmpty()) return;
    lblCliente->SetCaption(rtl::VarToStr(cliente));
    Reabre(*Q_Item_Pedido, {{"SEQUENCIAL_PEDIDO", rtl::Variant(pedido)}});
}

void TF_DevolucaoExportacaoProdutosManual::edtPedidoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) btPedido->Click();
}

void TF_DevolucaoExportacaoProdutosManual::btPedidoClick(rtl::TObject*) {
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\" "
        "FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND "
        "P.SEQUENCIAL_PEDIDO IN (SELECT numero FROM korva.clausula_in WHERE chave = 0)",
        1, 1, 4, pgWordSearch);
    // Leaving the search without a choice keeps the current order and its items.
    if (v.IsNullOrEmpty()) return;
    edtPedido->SetValue(v.AsFloat());
    edtPedidoExit(edtPedido);
}

// Moving past the last grid row starts a new one; it is removed at once, since items can be
// changed here but not added.
void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterInsert(db::TDataSet& DataSet) { DataSet.Delete(); }

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterPost(db::TDataSet&) {
    // Saves row by row. CommitUpdates clears the cache only after ApplyUpdates has succeeded, so a
    // failed write is not marked as saved.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
}
