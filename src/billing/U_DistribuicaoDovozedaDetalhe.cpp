/*
 * Drives the product-line dialog of a distribution shared out by quantity. Leaving the product
 * field looks the code up in Q_Produto, copies description and key into the item, caps the
 * quantity and takes a unit value from the trader's order. The order number and the quantidade
 * allowance live on the owning screen, reached through tela_. FormShow has to run before the
 * product field is left, because it records the code that later tells a changed product from an
 * unchanged one.
 */
#include "billing/U_DistribuicaoDovozedaDetalhe.h"

#include <string>

#include "billing/U_DistribuicaoDovozeda.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"
#include "vcl/DBCtrls.h"

TF_DistribuicaoDovozedaDetalhe* F_DistribuicaoDovozedaDetalhe = nullptr;

namespace U_DistribuicaoDovozedaDetalhe {
// The item's product code when the dialog was shown: another product no
// longer counts the item's old quantity in its allowance.
std::string codigo_produto;
}  // namespace U_DistribuicaoDovozedaDetalhe


// The owner must be a TF_DistribuicaoDovozedaComum; the cast gives null for any other form.
TF_DistribuicaoDovozedaDetalhe::TF_DistribuicaoDovozedaDetalhe(rtl::TComponent* AOwner)
    : TF_DistribuicaoDovozedaDetalheComum(AOwner, dynamic_cast<TF_DistribuicaoDovozedaComum*>(AOwner), false) {
    ClearOnFree(F_DistribuicaoDovozedaDetalhe);
    OnShow = rtl::Bind(this, &TF_DistribuicaoDovozedaDetalhe::FormShow);
}

std::vector<std::string> TF_DistribuicaoDovozedaDetalhe::LinhasProduto() const {
    return billing_detail::ProdutosADistribuir(false);
}

void TF_DistribuicaoDovozedaDetalhe::FormShow(rtl::TObject* Sender) {
    TF_DistribuicaoDovozedaDetalheComum::FormShow(Sender);
    // Taken again at every showing, since the variable belongs to the file and outlives a single
    // use of the dialog.
    U_DistribuicaoDovozedaDetalhe::codigo_produto = Item("CODIGO_PRODUTO").AsString();
}

void TF_DistribuicaoDovozedaDetalhe::DBEdit_ProdutoExit(rtl::TObject*) {
    // Comes before the empty-code exit, so clearing the code drops the allowance too.
    if (Item("CODIGO_PRODUTO").AsString() != U_DistribuicaoDovozedaDetalhe::codigo_produto) tela_->quantidade = 0;
    if (CodigoVazio()) return;
    if (!AbreProduto(Item("CODIGO_PRODUTO").Value())) ProdutoNaoConsta();
    const double restante = billing_detail::Numero(Q_Produto->FieldByName("QUANTIDADE"));
    if (restante > 0) {
        Item("DESCRICAO").SetValue(Q_Produto->FieldByName("DESCRICAO").Value());
        Item("SEQUENCIAL_PRODUTO").SetValue(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO").Value());
    }
    // With 5 left and 8 typed the cap applies; with 5 typed it is not called.
    if (restante < billing_detail::Numero(Item("QUANTIDADE"))) LimitaQuantidade();
    // The highest unit value of the order's lines of the product, its own
    // or those of the compositions it is part of.
    db::TQuery q;
    // UNION ALL may repeat a value, which cannot change a maximum: lines at 10 and 12 give 12.
    billing_detail::Linhas(&q, {
        " SELECT MAX(T.VALOR_UNITARIO) VALOR_UNITARIO",
        "   FROM (SELECT IP.VALOR_UNITARIO",
        "           FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR",
        "          WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "            AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "            AND PR.CODIGO_PRODUTO     LIKE :CODIGO_PRODUTO",
        "         UNION ALL",
        "         SELECT IP.VALOR_UNITARIO",
        "           FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.COMPOSICAO C, KORVA_VEN.PRODUTO PR",
        "          WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "            AND C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
        "            AND PR.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO",
        "            AND PR.CODIGO_PRODUTO     LIKE :CODIGO_PRODUTO) T",
    });
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(tela_->Pedido());
    q.ParamByName("CODIGO_PRODUTO").SetAsString(Item("CODIGO_PRODUTO").AsString());
    q.Open();
    // MAX without GROUP BY returns one row even when nothing matches, with a null value, so the
    // null test is what keeps the item's present value.
    if (!q.IsEmpty() && !q.FieldByName("VALOR_UNITARIO").IsNull())
        Item("VALOR_UNITARIO").SetValue(q.FieldByName("VALOR_UNITARIO").Value());
}
