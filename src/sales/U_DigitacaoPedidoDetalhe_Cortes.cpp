// The order detail's product cuts: the guard that keeps an item in
// expedition from being cut, the cut list and the cut of the focused item,
// and the reload of items, weight and credit after either dialog.
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;

namespace {

// After a cut dialog: the items, the weight and the order's total again
// (also after an error), then the credit.
void RecarregaItens(TF_DigitacaoPedidoDetalhe& f) {
    f.ReabreItens();
    f.ReabrePeso();
    f.AtualizaValorTotal();
    f.atualizaCreditoCliente();
}

void ComDialogo(TF_DigitacaoPedidoDetalhe& f, U_DigitacaoPedidoDetalhe::TDialogoPedido dialogo) {
    try {
        if (dialogo) dialogo(f);
    } catch (...) {
        RecarregaItens(f);
        throw;
    }
    RecarregaItens(f);
}

}  // namespace

bool TF_DigitacaoPedidoDetalhe::validaCorteItemExpedicao(const std::string&, double SequencialItemPedido) {
    // The product's text comes from the item's own row, whatever the grid shows.
    db::TQuery q(nullptr);
    Sql(q, {"SELECT /*PRG#270*/ IP.EXPEDIDO, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO DESCRICAO,",
            "       COUNT(IPL.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE",
            "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.PRODUTO P",
            " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
            "   AND IPL.SEQUENCIAL_ITEM_PEDIDO(+) = IP.SEQUENCIAL_ITEM_PEDIDO",
            "   AND P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
            " GROUP BY P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, IP.EXPEDIDO"});
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(SequencialItemPedido);
    q.Open();
    if (q.IsEmpty() || Campo(&q, "TEM_ITEM_LOTE") == 0) return true;
    vcl::MessageDlg("ATENÇÃO: O produto " + q.FieldByName("DESCRICAO").AsString() +
                        " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                    vcl::mtInformation, {vcl::mbOK}, 0);
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(rtl::TObject*) {
    if (!btnListaCortesProdutos->Enabled()) return;
    ComDialogo(*this, U_DigitacaoPedidoDetalhe::ListaCortesProdutos);
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(rtl::TObject*) {
    if (!btnCortarProdutoPedido->Enabled()) return;
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (!validaCorteItemExpedicao(Texto(Q_Item_Pedido, "NOME"), Campo(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO")))
        throw rtl::EAbort();
    ComDialogo(*this, U_DigitacaoPedidoDetalhe::CortarProdutoPedido);
}
