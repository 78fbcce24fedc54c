#pragma once
// "Detalhes Distribuição": one product line of a distribution by quantity,
// capped by what the trader's order has left of the product.
#include "billing/detail/DistribuicaoDovozeda.h"

class TF_DistribuicaoDovozedaDetalhe : public TF_DistribuicaoDovozedaDetalheComum {
    VCL_CLASS(TF_DistribuicaoDovozedaDetalhe, TF_DistribuicaoDovozedaDetalheComum)
public:
    explicit TF_DistribuicaoDovozedaDetalhe(rtl::TComponent* AOwner);

    void FormShow(rtl::TObject* Sender);
    void DBEdit_ProdutoExit(rtl::TObject* Sender) override;

protected:
    std::vector<std::string> LinhasProduto() const override;
};

extern TF_DistribuicaoDovozedaDetalhe* F_DistribuicaoDovozedaDetalhe;
