#pragma once
// "Detalhe Itens Exportação": one inbound invoice whose goods an order item
// exports indirectly, with its export registration and the quantity.
#include "foundation/C_DetailGrid5.h"

namespace vcl {
class TDBEdit;
class TDBText;
}  // namespace vcl

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalheProdutoExportacao, TF_DetailGrid5)
public:
    // Owner: the item form whose links it edits.
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEditRE = nullptr;
    vcl::TDBEdit* DBEditnota = nullptr;
    vcl::TSpeedButton* btnNE = nullptr;
    vcl::TDBEdit* DBEditqtd = nullptr;

    void btnNEClick(rtl::TObject* Sender);
    void DBEditnotaExit(rtl::TObject* Sender);

private:
    TF_DigitacaoPedidoDetalheProduto& Item;
};
