#pragma once
// "Detalhes Distribuição" by weight: one product line of a distribution,
// its weight taken from the average chosen on the screen once the product
// already has weight distributed.
#include "billing/detail/DistribuicaoDovozeda.h"

class TF_DistribuicaoDovozedaDetalhePeso : public TF_DistribuicaoDovozedaDetalheComum {
    VCL_CLASS(TF_DistribuicaoDovozedaDetalhePeso, TF_DistribuicaoDovozedaDetalheComum)
public:
    explicit TF_DistribuicaoDovozedaDetalhePeso(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit_Peso = nullptr;  // "Peso"
    db::TQuery* Q_valida_distribuicao = nullptr;

    void DBEdit_ProdutoExit(rtl::TObject* Sender) override;
    void DBEdit_QuantidadeExit(rtl::TObject* Sender) override;

protected:
    std::vector<std::string> LinhasProduto() const override;
};

extern TF_DistribuicaoDovozedaDetalhePeso* F_DistribuicaoDovozedaDetalhePeso;
