// The box reservation dialog.
#include "sales/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/StdCtrls.h"

// Offers the available boxes for selection and stores the marked ones as reservations of the
// current item. The constructor hands the base class its captions, key, search column, SELECT and
// grid columns, with each row starting unmarked ('0') and the oldest production date first.
// B_GravaClick then walks Q_Selecao, inserts one row per marked box, and has the item form refresh
// before closing.
TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(rtl::TComponent* AOwner)
    : TF_DigitacaoPedidoDetalheReservaSelecao(
          AOwner, "F_DigitacaoPedidoDetalheReservaCaixa", "Detalhe - Seleção de Caixas", "&Pesquisar Caixa",
          "ID_LOTE_ENTRADA", "T.NUMERO_CAIXA",
          "SELECT T.* FROM (SELECT '0' SELECIONADO, D.ID_LOTE_ENTRADA, D.NUMERO_CAIXA, D.ID_PALLET,\n"
          "                        D.CAMARA_DESCRICAO, D.ENDERECO_DESCRICAO, D.DATA_PRODUCAO, D.DATA_VALIDADE\n"
          "                   FROM (" +
              CaixasDisponiveis() +
              ") D\n"
              "                  ORDER BY D.DATA_PRODUCAO, D.ENDERECO_DESCRICAO) T",
          {{"NUMERO_CAIXA", "Caixa"},
           {"ID_PALLET", "Pallet"},
           {"CAMARA_DESCRICAO", "Câmara"},
           {"ENDERECO_DESCRICAO", "Endereço"},
           {"DATA_PRODUCAO", "Data Produção"},
           {"DATA_VALIDADE", " Data Validade"}}) {
    B_Grava->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick);
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick(rtl::TObject*) {
    if (!Confirma("Deseja incluir as Caixas selecionados na reserva?")) return;
    db::TQuery insere(this);
    pedido_detalhe::Sql(insere, {"insert into korva_ven.item_reserva_caixa (sequencial_item_pedido,id_lote_Entrada,"
                                 "data_reserva, usuario_reserva) ",
                                 "values  (:sequencial_item_pedido,:id_lote_Entrada,sysdate,user) "});
    try {
        // The user may have left the cursor on any row, so the walk restarts at the first one to
        // reach every mark.
        for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next()) {
            if (Q_Selecao->FieldByName("SELECIONADO").AsString() != "1") continue;
            insere.ParamByName("sequencial_item_pedido")
                .SetValue(Item.MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
            insere.ParamByName("id_lote_Entrada").SetValue(Q_Selecao->FieldByName("ID_LOTE_ENTRADA").Value());
            insere.ExecSQL();
        }
    } catch (...) {
        // If the third of five inserts fails, two have already run, so the item form is reread
        // before the error goes on. Close is skipped and the dialog stays open.
        Item.AtualizaDadosReserva();
        throw;
    }
    // With no box marked nothing is inserted, yet the dialog still refreshes the form and closes.
    Item.AtualizaDadosReserva();
    Close();
}
