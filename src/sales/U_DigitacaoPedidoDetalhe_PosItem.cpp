// After an order item is posted: it is written at once, the order's weight,
// payment-condition lock and credit follow it, the user hears when the
// stock cannot cover it, and an order distributed to stores or child orders
// gives the item its distribution row.
#include <string>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Dialogs.h"

using namespace pedido_detalhe;

namespace {

// The distribution row of an item that has none: the stores of any other
// item of the order, column by column (a row of nulls added to it, so a
// first item gets all 50 empty), without quantities.
std::string BlocoLinhaDistribuicao() {
    std::string colunas, soma, copia, nulos;
    for (int n = 1; n <= 50; ++n) {
        const std::string c = "CODIGO_CLIENTE_" + std::to_string(n);
        const char* sep = n > 1 ? ", " : "";
        colunas += sep + c;
        soma += std::string(sep) + "SUM(X." + c + ")";
        copia += std::string(sep) + "R." + c;
        nulos += std::string(sep) + "NULL";
    }
    return "DECLARE\n"
           "  V_ID NUMBER;\n"
           "BEGIN\n"
           "  UPDATE /*PRG#270*/ KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE\n"
           "     SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO\n"
           "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
           "  IF SQL%NOTFOUND THEN\n"
           "    SELECT KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL INTO V_ID FROM DUAL;\n"
           "    INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, " +
           colunas + ")\n    SELECT V_ID, :SEQUENCIAL_ITEM_PEDIDO, " + soma +
           "\n      FROM (SELECT " + copia +
           "\n              FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE R, KORVA_VEN.ITEM_PEDIDO I"
           "\n             WHERE R.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
           "\n               AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           "\n               AND ROWNUM = 1"
           "\n            UNION ALL"
           "\n            SELECT " + nulos + " FROM DUAL) X;\n"
           "  END IF;\n"
           "END;";
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(db::TDataSet& DataSet) {
    db::TDataSet& item = DataSet;
    const rtl::Variant quantidadeAntiga = item.FieldByName("QUANTIDADE").OldValue();

    // 1. The item goes to the database now, in the item form's transaction;
    // the order's total takes the change its checks measured.
    if (item.UpdatesPending()) {
        item.ApplyUpdates();
        item.CommitUpdates();
    }
    const double variacao = vVariacaoValorItem;
    vVariacaoValorItem = 0;
    const rtl::Variant totalAnterior = MainTable->FieldByName("VALOR_TOTAL").Value();
    if (variacao != 0) {
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
        MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(Campo(MainTable, "VALOR_TOTAL") + variacao);
    }
    // A later step that fails makes the item form's save roll the item back
    // (it is pending again and its retry brings the change once more): the
    // order gives the change back unless the write was committed meanwhile
    // (the credit history commits the open transaction).
    db::TDatabase* banco = Q_Item_Pedido->Database();
    const bool emTransacao = banco && banco->InTransaction();
    bool concluido = false;
    rtl::TFinally devolve([&] {
        if (concluido || variacao == 0 || !emTransacao || !banco->InTransaction()) return;
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
        MainTable->FieldByName("VALOR_TOTAL").SetValue(totalAnterior);
    });

    // 2-3.
    ReabrePeso();
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    atualizaCreditoCliente();

    // 4. What the stock cannot cover goes into the order cut later.
    if (Campo(Lista()->Q_Parametros, "corte_automatico_pedido") == 1 && Texto(&item, "MODO_EMBARQUE") == "L" &&
        FormularioItem) {
        db::TDataSet* estoque = FormularioItem->Q_Estoque_venda();
        double disponivel = 0;
        if (estoque && estoque->Active() && !estoque->IsEmpty())
            disponivel = Campo(estoque, Texto(&item, "TIPO_UNIDADE_MEDIDA") != "U" ? "DISPONIVEL_PESO" : "DISPONIVEL_CAIXA");
        if (modifica_item) disponivel += quantidadeAntiga.IsNullOrEmpty() ? 0 : quantidadeAntiga.AsFloat();
        if (Campo(&item, "QUANTIDADE") > disponivel)
            vcl::MessageDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                            vcl::mtInformation, {vcl::mbOK}, 0);
    }

    // 5.
    if (Campo(MainTable, "DISTRIBUICAO_REDE") == 1 || Campo(MainTable, "DISTRIBUIR_PEDIDO_FILHO") == 1) {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(BlocoLinhaDistribuicao());
        q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
        q.ExecSQL();
    }
    concluido = true;
}
