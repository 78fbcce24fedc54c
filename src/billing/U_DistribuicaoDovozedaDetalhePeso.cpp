/*
 * Drives the product-line dialog of a distribution shared out by weight. Leaving the product field
 * fills in the description, key and, if still zero, the unit value; leaving the quantity field
 * caps the quantity and may then work out the weight. The weight is quantity times one of three
 * averages, picked by the radio group of the owning screen and read from that screen's product
 * list. Both the item being edited and the list therefore belong to the screen, not to the dialog.
 */
#include "billing/U_DistribuicaoDovozedaDetalhePeso.h"

#include <string>

#include "billing/U_DistribuicaoDovozedaPeso.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "oraemu/Decimal.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

TF_DistribuicaoDovozedaDetalhePeso* F_DistribuicaoDovozedaDetalhePeso = nullptr;

using vcl::Make;

TF_DistribuicaoDovozedaDetalhePeso::TF_DistribuicaoDovozedaDetalhePeso(rtl::TComponent* AOwner)
    : TF_DistribuicaoDovozedaDetalheComum(AOwner, dynamic_cast<TF_DistribuicaoDovozedaComum*>(AOwner), true) {
    using namespace vcl;
    ClearOnFree(F_DistribuicaoDovozedaDetalhePeso);
    ClientWidth = 660;
    Make<TLabel>(this, this, "Label_DBEdit_Peso").Caption("Peso").Pos(424, 48);
    DBEdit_Peso = Make<TDBEdit>(this, this, "DBEdit_Peso").Bounds(424, 64, 90, 21);
    // Bound to the screen's item source, so typing here and the computed weight below reach the
    // same PESO_DOVOZEDA field.
    DBEdit_Peso->SetDataSource(tela_->DS_ItemDistribuicao);
    DBEdit_Peso->SetDataField("PESO_DOVOZEDA");
    // The weight field ends at 424 + 90 = 514, so the value field and its label move to 520 to
    // clear it.
    DBEdit_Valor->Left = 520;
    dynamic_cast<TControl*>(FindComponent("Label_DBEdit_Valor"))->Left = 520;
    // The empty OVER() puts the total of all matched rows on each row: weights 3 and 4 give 7
    // twice, so reading the first row is enough. It spans every distribution of the order,
    // whatever the customer.
    Q_valida_distribuicao = billing_detail::ConsultaNomeada(this, "Q_valida_distribuicao", {
        "SELECT /*PRG#8769*/ dmi.id_distribuicao_dovozeda_item,",
        "       sum(dmi.peso_dovozeda) over() peso_distribuido",
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA dm, KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM dmi, KORVA_VEN.PRODUTO pr",
        " WHERE dmi.id_distribuicao_dovozeda = dm.id_distribuicao_dovozeda",
        "   AND pr.sequencial_produto = dmi.sequencial_produto",
        "   AND dm.sequencial_pedido = :sequencial_pedido",
        "   AND pr.codigo_produto = :codigo_produto",
    });
}

std::vector<std::string> TF_DistribuicaoDovozedaDetalhePeso::LinhasProduto() const {
    return billing_detail::ProdutosADistribuir(true);
}

void TF_DistribuicaoDovozedaDetalhePeso::DBEdit_ProdutoExit(rtl::TObject*) {
    if (CodigoVazio()) return;
    if (!AbreProduto(Item("CODIGO_PRODUTO").Value())) ProdutoNaoConsta();
    if (billing_detail::Numero(Q_Produto->FieldByName("QUANTIDADE")) > 0) {
        Item("DESCRICAO").SetValue(Q_Produto->FieldByName("DESCRICAO").Value());
        Item("SEQUENCIAL_PRODUTO").SetValue(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO").Value());
    }
    // A value already on the item is kept, so passing through the field again does not overwrite a
    // price typed by the user.
    if (billing_detail::Numero(Item("VALOR_UNITARIO")) != 0) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"  SELECT /*PRG#8769*/ IP.VALOR_UNITARIO ",
                                "    FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR ",
                                "   WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ",
                                "     AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO ",
                                "     AND PR.CODIGO_PRODUTO     LIKE :CODIGO_PRODUTO "});
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(tela_->Pedido());
    q.ParamByName("CODIGO_PRODUTO").SetAsString(Item("CODIGO_PRODUTO").AsString());
    q.Open();
    if (!q.IsEmpty()) Item("VALOR_UNITARIO").SetValue(q.FieldByName("VALOR_UNITARIO").Value());
}

// Once the product has weight distributed, the weight follows the average
// chosen on the screen, read from the row its product list stands on; the
// first distribution of a product keeps the weight typed.
void TF_DistribuicaoDovozedaDetalhePeso::DBEdit_QuantidadeExit(rtl::TObject*) {
    // Runs before the weight is worked out, because the quantity is read from the item again
    // further down.
    LimitaQuantidade();
    Q_valida_distribuicao->Close();
    Q_valida_distribuicao->ParamByName("sequencial_pedido").SetAsFloat(tela_->Pedido());
    Q_valida_distribuicao->ParamByName("codigo_produto").SetValue(Item("CODIGO_PRODUTO").Value());
    Q_valida_distribuicao->Open();
    if (Q_valida_distribuicao->IsEmpty() || !(billing_detail::Numero(Q_valida_distribuicao->FieldByName("peso_distribuido")) > 0))
        return;
    auto* tela = dynamic_cast<TF_DistribuicaoDovozedaPeso*>(tela_);
    db::TQuery* produtos = tela_->Q_Produto;
    if (!tela || !produtos->Active() || produtos->IsEmpty()) return;
    const double qtde = billing_detail::Numero(Item("QUANTIDADE"));
    const auto media = [&](const char* coluna) {
        return U_Geral::Exato(billing_detail::Numero(produtos->FieldByName(coluna)));
    };
    oraemu::Decimal peso;
    // The cases follow the order in which the screen adds its radio items; reordering them there
    // would switch the averages here. The default covers the first item and also no selection.
    switch (tela->rgDistribuicaoPeso->ItemIndex()) {
        case 1:
            peso = U_Geral::Exato(qtde) * media("PESO_MEDIO_EMBARCADO");
            break;
        case 2:
            // The list's SQL divides by 1 when less than one unit is left. With 0.4 units and a
            // weight of 6 left the average is 6, already the whole remainder; multiplying by 0.4
            // would give 2.4 and leave 3.6 behind.
            peso = qtde < 1 ? media("PESO_MEDIO_DISTRIBUIR") : U_Geral::Exato(qtde) * media("PESO_MEDIO_DISTRIBUIR");
            break;
        default:
            peso = U_Geral::Exato(qtde) * media("PESO_MEDIO_PRODUTO");
    }
    // The column keeps three decimals, a tie away from zero; in exact
    // decimal, since 7 x 0.0715 = 0.5005 lies just below its tie in binary.
    Item("PESO_DOVOZEDA").SetAsFloat(peso.Round(3).ToDouble());
}
