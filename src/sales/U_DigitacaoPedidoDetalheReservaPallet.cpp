// The pallet reservation dialog.
#include "sales/U_DigitacaoPedidoDetalheReservaPallet.h"

#include <cmath>

#include "db/Fields.h"
#include "db/Query.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/StdCtrls.h"

using pedido_detalhe::Campo;

// Lists the pallets that still hold free stock of the item's product and reserves the marked ones
// for the item. The constructor gives the shared base its statement, columns and search column,
// and the base runs the list, the search and the marks. The statement groups the free boxes by
// pallet and wraps the result as TMP, so that a search can append its WHERE at the very end.
// B_GravaClick then walks the same rows, inserts the reservations and has the item form refresh
// its own figures.
TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(rtl::TComponent* AOwner)
    : TF_DigitacaoPedidoDetalheReservaSelecao(
          AOwner, "F_DigitacaoPedidoDetalheReservaPallet", "Detalhe - Seleção de Pallet", "&Pesquisar Pallet",
          "ID_PALLET", "TMP.ID_PALLET",
          // One row per pallet: a pallet without an address of its own whose
          // boxes lie at several places shows the chamber or address only
          // where all of them agree.
          "SELECT TMP.* FROM (SELECT '0' SELECIONADO, D.ID_PALLET,\n"
          "                          CASE WHEN MIN(D.CAMARA_DESCRICAO) = MAX(D.CAMARA_DESCRICAO)\n"
          "                               THEN MIN(D.CAMARA_DESCRICAO) END CAMARA_DESCRICAO,\n"
          "                          CASE WHEN MIN(D.ENDERECO_DESCRICAO) = MAX(D.ENDERECO_DESCRICAO)\n"
          "                               THEN MIN(D.ENDERECO_DESCRICAO) END ENDERECO_DESCRICAO,\n"
          "                          MIN(D.DATA_PRODUCAO) DATA_PRODUCAO, MIN(D.DATA_VALIDADE) DATA_VALIDADE,\n"
          "                          SUM(D.CONTEUDO) QUANTIDADE\n"
          "                     FROM (" +
              CaixasDisponiveis() +
              ") D\n"
              "                    GROUP BY D.ID_PALLET\n"
              "                    ORDER BY MIN(D.DATA_PRODUCAO), ENDERECO_DESCRICAO) TMP",
          {{"ID_PALLET", "Pallet"},
           {"CAMARA_DESCRICAO", "Câmara"},
           {"ENDERECO_DESCRICAO", "Endereço"},
           {"DATA_PRODUCAO", "Menor Data Produção"},
           {"DATA_VALIDADE", "Menor Data Validade"},
           {"QUANTIDADE", "Disponível"}}) {
    B_Grava->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick);
}

void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick(rtl::TObject*) {
    // Any answer but Yes leaves the dialog open with the marks as they were.
    if (!Confirma("Deseja incluir os Pallet's selecionados na reserva?")) return;
    db::TQuery insere(this);
    pedido_detalhe::Sql(insere,
                        {"insert into korva_ven.item_reserva_pallet (sequencial_item_pedido,id_pallet,data_reserva, "
                         "usuario_reserva, quantidade_reservada) ",
                         "values  (:sequencial_item_pedido,:id_pallet,sysdate,user,:quantidade_reservada) "});
    // Units still to cover, in whole units: an item of 100 with 30 already reserved starts at 70.
    double restante =
        std::trunc(Campo(Item.MainTable, "QUANTIDADE")) - std::trunc(Campo(Item.Q_Reserva, "TOTAL_RESERVA"));
    try {
        // An item already covered reserves nothing more: a pallet reserved
        // for no unit (or fewer than none) would only hold stock.
        for (Q_Selecao->First(); restante >= 1 && !Q_Selecao->Eof(); Q_Selecao->Next()) {
            // An unmarked row is passed over without touching what is left to cover.
            if (Q_Selecao->FieldByName("SELECIONADO").AsString() != "1") continue;
            const double disponivel = Campo(Q_Selecao, "QUANTIDADE");
            insere.ParamByName("sequencial_item_pedido")
                .SetValue(Item.MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
            insere.ParamByName("id_pallet").SetValue(Q_Selecao->FieldByName("ID_PALLET").Value());
            // The last pallet is taken only in part. With 70 to cover and marked pallets of 40, 40
            // and 40, the first gets 40, the second 30, and the third is never reached.
            insere.ParamByName("quantidade_reservada").SetAsFloat(disponivel <= restante ? disponivel : restante);
            insere.ExecSQL();
            // The whole content is subtracted even when less was reserved, so the rest drops to
            // zero or below (30 - 40 = -10) and the loop ends.
            restante -= std::trunc(disponivel);
        }
    } catch (...) {
        // Inserts made before the failure have already run, so the item form is refreshed and the
        // dialog closed here too, before the error goes on to the caller.
        Item.AtualizaDadosReserva();
        Close();
        throw;
    }
    Item.AtualizaDadosReserva();
    Close();
}
