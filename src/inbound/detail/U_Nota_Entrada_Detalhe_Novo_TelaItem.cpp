// The items tab's add and modify buttons: the inbound item screen opened on
// the tab's item query, which is reopened afterwards.
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "rtl/Exception.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(rtl::TObject*) {
    if (!b_add_item->Enabled() || !TelaItem) return;
    // The header is stored first, so that the item's note exists.
    GravaMantendoEdicao();
    TelaItem->NovoRegistro(Q_Item_Entrada);
    habilitaDesabilitaCampos();
    Reabre(Q_Item_Entrada, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(rtl::TObject*) {
    if (!b_modifica_item->Enabled() || !TelaItem) return;
    if (!Q_Item_Entrada->Active() || Q_Item_Entrada->IsEmpty()) rtl::Abort();
    TNotaEntradaDetalheItemMembros& m = TelaItem->Membros();
    m.DBEdit11->SetEnabled(true);
    m.b_almoxarifado->SetEnabled(true);
    Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").ReadOnly = true;
    m.b_fornecedor->SetEnabled(false);
    U_Nota_Entrada_Flags::vNotaGeradaImportacao = false;
    TelaItem->AlteraRegistro(Q_Item_Entrada);
    Reabre(Q_Item_Entrada, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}
