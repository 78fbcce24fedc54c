// The ties of the load's export orders to their lot-formation remittance
// invoices: the tab that lists them, adds them through their dialog and
// deletes one.
#include <string>

#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Builds the tab from top to bottom: button bar, query with its delete statement, data source,
// grid, events. Nothing is read from the database here; configuraRemessaFormacaoLote opens the
// query once the load is known.
void TF_Faturamento_Detalhe_Romaneio::CriaFormacaoLote() {
    using namespace vcl;
    auto* barra = Make<TPanel>(this, tabRemessaFormacaoLote, "pnlRemessaFormacaoLote").Align(alTop).Height(30).Get();
    btnInserirRemessaFormacaoLote = Make<TSpeedButton>(this, barra, "btnInserirRemessaFormacaoLote")
                                        .Caption("Inserir")
                                        .Hint("Inserir Remessa Formação Lote")
                                        .ShowHint(true)
                                        .Bounds(4, 2, 80, 26);
    btnExcluirRemessaFormacaoLote = Make<TSpeedButton>(this, barra, "btnExcluirRemessaFormacaoLote")
                                        .Caption("Excluir")
                                        .Hint("Excluir Remessa Formação Lote")
                                        .ShowHint(true)
                                        .Bounds(88, 2, 80, 26);

    // Quantity the invoice carries of the tie's material, less the amount given by the
    // FormacaoLoteExportado expression for the same material and order item. The sum goes by
    // material code, so products sharing one material count together: items of 10 and 5 with 4 to
    // subtract give 11. QUANTIDADE stands in where the commercial quantity is null, and an invoice
    // without that material gives null, not 0.
    const std::string enviada =
        "       (SELECT SUM(NVL(I2.QUANTIDADE_COMERCIAL, I2.QUANTIDADE)) FROM KORVA_NFE.ITEM_NOTA I2, KORVA_VEN.PRODUTO P2"
        "         WHERE I2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO"
        "           AND P2.CODIGO_MATERIAL = X0.CODIGO_MATERIAL) - " +
        FormacaoLoteExportado("X0.CODIGO_MATERIAL", "X0.SEQUENCIAL_ITEM_PEDIDO") + " QUANTIDADE_ENVIADA,";
    // One row per tie of the load's orders. The joins are all inner, so a tie shows only when its
    // order item, client, product, output note and invoice are found. QUEBRA_1_PEDIDO and
    // GRUPO_2_NOTA are finished texts for the group heads, such as "12 - CLIENTE A" for order 12,
    // and the ORDER BY follows the same order of grouping.
    Q_ItemPedidoExportacao = billing_detail::ConsultaNomeada(this, "Q_ItemPedidoExportacao", {
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, C.RAZAO_SOCIAL CLIENTE_PEDIDO, N.NUMERO_DOCUMENTO NOTA_SAIDA, N.SERIE,",
        "       N.DATA_EMISSAO, N.NOME_DEST CLIENTE_NFE, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
        enviada.c_str(),
        "       X0.QUANTIDADE_EXPORTADA, P.SEQUENCIAL_PEDIDO || ' - ' || C.RAZAO_SOCIAL QUEBRA_1_PEDIDO,",
        "       'Formação Lote ' || ' - ' || N.NUMERO_DOCUMENTO || ' - Série: ' || N.SERIE || ' - Emissão: ' ||",
        "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') || ' -  Cliente:' || N.NOME_DEST GRUPO_2_NOTA,",
        "       X0.ID_ITEM_PEDIDO_EXPORTACAO",
        "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO X0, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C,",
        "       KORVA_VEN.PRODUTO PR, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "   AND X0.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "   AND S.SEQUENCIAL_NOTA_SAIDA = X0.SEQUENCIAL_NOTA_SAIDA",
        "   AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
        " ORDER BY P.SEQUENCIAL_PEDIDO, N.NUMERO_DOCUMENTO, PR.CODIGO_PRODUTO",
    });
    // The select joins seven tables, so a deletion is held in the cache and written by the
    // statement of UPD_ItemPedidoExportacao. That object gets a delete statement and no insert or
    // modify one.
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    UPD_ItemPedidoExportacao = Make<db::TUpdateSQL>(this, "UPD_ItemPedidoExportacao");
    UPD_ItemPedidoExportacao->DeleteSQL().Add("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO");
    // The OLD_ parameter takes the key as it was read, since the row has already left the dataset
    // when the statement runs. ID_ITEM_PEDIDO_EXPORTACAO must therefore stay in the select
    // although no grid column shows it.
    UPD_ItemPedidoExportacao->DeleteSQL().Add(" WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    Q_ItemPedidoExportacao->SetUpdateObject(UPD_ItemPedidoExportacao);
    DS_ItemPedidoExportacao = Make<db::TDataSource>(this, "DS_ItemPedidoExportacao");
    DS_ItemPedidoExportacao->SetDataSet(Q_ItemPedidoExportacao);

    grdRemessaFormacao = Make<TcxGrid>(this, tabRemessaFormacaoLote, "grdRemessaFormacao").Align(alClient);
    grdRemessaFormacaoDBTableView1 = Make<TcxGridDBTableView>(this, grdRemessaFormacao, "grdRemessaFormacaoDBTableView1");
    Make<TcxGridLevel>(this, grdRemessaFormacao, "grdRemessaFormacaoLevel1")->SetGridView(grdRemessaFormacaoDBTableView1);
    grdRemessaFormacaoDBTableView1->DataController.SetDataSource(DS_ItemPedidoExportacao);
    // The grid only displays: ties are added by the dialog and deleted by the button, which asks
    // first.
    grdRemessaFormacaoDBTableView1->OptionsData.Editing = false;
    grdRemessaFormacaoDBTableView1->OptionsData.Inserting = false;
    grdRemessaFormacaoDBTableView1->OptionsData.Deleting = false;
    // The first name of each pair must match a column or alias of the select above.
    // agrupaRemessaFormacaoLote also looks up the first two by name.
    const std::pair<const char*, const char*> colunas[] = {{"QUEBRA_1_PEDIDO", "Pedido:"},
                                                           {"GRUPO_2_NOTA", "NFe"},
                                                           {"CODIGO_PRODUTO", "Produto"},
                                                           {"DESCRICAO_PRODUTO", "Descrição"},
                                                           {"QUANTIDADE_ENVIADA", "Qtde Lote"},
                                                           {"QUANTIDADE_EXPORTADA", "Quantidade Exportado"}};
    for (const auto& [campo, titulo] : colunas) {
        // View name plus field name keeps the component names unique under this form, as in
        // grdRemessaFormacaoDBTableView1CODIGO_PRODUTO.
        auto* col = Make<TcxGridDBColumn>(this, grdRemessaFormacaoDBTableView1,
                                          std::string("grdRemessaFormacaoDBTableView1") + campo)
                        .Set(&TcxGridColumn::Caption, std::string(titulo))
                        .Get();
        col->DataBinding.FieldName = campo;
    }
    // Has to follow the loop: before it there are no columns to find, and the grouping would be
    // skipped without an error.
    agrupaRemessaFormacaoLote();

    btnInserirRemessaFormacaoLote->OnClick =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick);
    btnExcluirRemessaFormacaoLote->OnClick =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick);
}

// Grouped by order and then by invoice, without the group-by box; the
// groups stay open.
void TF_Faturamento_Detalhe_Romaneio::agrupaRemessaFormacaoLote() {
    grdRemessaFormacaoDBTableView1->OptionsView.GroupByBox = false;
    // Index 0 is the outer level and 1 the one nested in it. A column that is not found just
    // leaves its level out.
    if (auto* c = grdRemessaFormacaoDBTableView1->GetColumnByFieldName("QUEBRA_1_PEDIDO")) c->SetGroupIndex(0);
    if (auto* c = grdRemessaFormacaoDBTableView1->GetColumnByFieldName("GRUPO_2_NOTA")) c->SetGroupIndex(1);
}

// Decides whether the tab applies to the current load, and if so loads the ties and brings the tab
// to the front. For other loads the tab is hidden and the ties query is left as it was.
void TF_Faturamento_Detalhe_Romaneio::configuraRemessaFormacaoLote() {
    db::TQuery q;
    billing_detail::Linhas(&q, {
        "select max(nvl(cp.venda_exportacao_lote, 0)) venda_exportacao_lote ",
        "  from korva_ven.pedido p, korva_ven.categoria_pedido cp",
        " where p.sequencial_romaneio = :sequencial_romaneio",
        "   and cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido",
    });
    q.ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    q.Open();
    // One order whose category has the flag at 1 is enough: flags 0, 0 and 1 give a maximum of 1.
    // A load without orders still returns one row, holding null, which counts as 0 and hides the
    // tab.
    const bool exportacao = billing_detail::Numero(q.Fields(0)) == 1;
    tabRemessaFormacaoLote->SetTabVisible(exportacao);
    if (!exportacao) return;
    // Closed first so that the opening runs with the new load's number instead of keeping the
    // previous load's rows.
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_ItemPedidoExportacao->Open();
    agrupaRemessaFormacaoLote();
    PageControl1->SetActivePage(tabRemessaFormacaoLote);
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(rtl::TObject*) {
    // The tab's ties are read again however the dialog ended; a failing
    // read is shown unless the dialog's own error came first.
    rtl::TFinally reabre([this] {
        Q_ItemPedidoExportacao->Close();
        Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
        Q_ItemPedidoExportacao->Open();
    });
    // Declared after reabre and so destroyed before it: the dialog is gone by the time the ties
    // are read again.
    rtl::TFreeOnExit<TF_FaturamentoRemessaFormacaoLote> dialogo(
        vcl::CreateForm<TF_FaturamentoRemessaFormacaoLote>(this, F_FaturamentoRemessaFormacaoLote));
    // The dialog learns its load from this field, so it must be set before ShowModal.
    dialogo->FSequencialRomaneio = Campo("SEQUENCIAL_ROMANEIO").AsFloat();
    dialogo->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(rtl::TObject*) {
    // Without a current row there is nothing to confirm or delete.
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja excluir o registro?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    // Delete only marks the row in the cache, ApplyUpdates sends the delete statement, and
    // CommitUpdates then clears the cache so that the same deletion is not sent twice. The order
    // of the three matters.
    Q_ItemPedidoExportacao->Delete();
    Q_ItemPedidoExportacao->ApplyUpdates();
    Q_ItemPedidoExportacao->CommitUpdates();
    agrupaRemessaFormacaoLote();
}
