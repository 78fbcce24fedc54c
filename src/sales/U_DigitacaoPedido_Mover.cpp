// The order list's "&Mover": a closed order in no loading list, not moved
// elsewhere already, goes to the move dialog; on a moved order the same
// button undoes the move.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoMover.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

void TF_DigitacaoPedido::B_MoverPedidoClick(rtl::TObject*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const db::TField& romaneio = MainTable->FieldByName("SEQUENCIAL_ROMANEIO");
    if (!romaneio.IsNull() && romaneio.AsFloat() > 0) {
        vcl::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio " +
                            romaneio.AsString() + "! Por favor verifique.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    if (MainTable->FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO") {
        vcl::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    if (MainTable->FieldByName("FECHADO").IsNull() || MainTable->FieldByName("FECHADO").AsFloat() == 0) {
        vcl::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    // A copy of this order moved to another company must be undone first.
    {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {" SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_EMPRESA_MOVIDO  ",
                              "   FROM KORVA_VEN.PEDIDO P", "  WHERE P.NUMERO_PEDIDO  = :NUMERO_PEDIDO   ",
                              "    AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA  ", "    AND P.CODIGO_EMPRESA_MOVIDO IS NOT NULL "})
            q.SQL().Add(l);
        q.ParamByName("NUMERO_PEDIDO").SetAsString(MainTable->FieldByName("NUMERO_PEDIDO").AsString());
        q.ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        if (!q.IsEmpty()) {
            vcl::MessageDlg("Atenção, este pedido foi movido da Empresa " + q.FieldByName("CODIGO_EMPRESA_MOVIDO").AsString() +
                                " para a empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() +
                                ". Desfaça a movimentação inicial para que seja possível movê-lo para outra empresa.",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
    {
        rtl::TFreeOnExit<TF_DigitacaoPedidoMover> dialogo(
            vcl::CreateForm<TF_DigitacaoPedidoMover>(this, F_DigitacaoPedidoMover));
        dialogo->vDesfazer = B_MoverPedido->Caption() != "&Mover";
        dialogo->ShowModal();
    }
    B_LocalizaClick(B_Localiza);
}
