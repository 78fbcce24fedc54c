#pragma once
// "Detalhes Critério Expedição": one shipping criterion of an order item,
// a date range or a lot with its quantity, on the item form's criteria.
#include "foundation/C_DetailGrid5.h"

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TPanel;
}  // namespace vcl

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao, TF_DetailGrid5)
public:
    // Owner: the item form whose criteria it edits.
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(rtl::TComponent* AOwner);

    vcl::TPanel* pnlData = nullptr;
    vcl::TDBDateEdit* DBDataInicial = nullptr;
    vcl::TDBDateEdit* DBDataFinal = nullptr;
    vcl::TPanel* pnlNumeroLote = nullptr;
    vcl::TDBEdit* DBNumeroLote = nullptr;
    vcl::TDBEdit* DBQuantidade = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);

private:
    TF_DigitacaoPedidoDetalheProduto& Item;
};
