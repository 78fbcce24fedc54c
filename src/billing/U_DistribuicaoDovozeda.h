#pragma once
// "Distribuição": a meat trader's order on the load split among customers
// of the trader's agent, each with a payment condition and the quantities
// and unit values it receives; billing makes one invoice per distribution.
#include <string>

#include "billing/detail/DistribuicaoDovozeda.h"

class TF_DistribuicaoDovozeda : public TF_DistribuicaoDovozedaComum {
    VCL_CLASS(TF_DistribuicaoDovozeda, TF_DistribuicaoDovozedaComum)
public:
    explicit TF_DistribuicaoDovozeda(rtl::TComponent* AOwner);

    vcl::TDBText* DBText_Agente = nullptr;  // "Agente"
    vcl::TDBGrid* DBGrid_Produto = nullptr;  // "A Distribuir"

    void Grava() override;
    void Edit_ClienteExit(rtl::TObject* Sender) override;
    void Edit_DistribuicaoExit(rtl::TObject* Sender) override;
    void Q_ProdutoFormatos(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoAfterOpen(db::TDataSet& DataSet);

protected:
    TF_DistribuicaoDovozedaDetalheComum* CriaDetalhe() override;
    void SqlProdutos() override;
    std::string SqlPesquisaCliente() const override;
    std::string SqlPesquisaDistribuicao() const override;
    void SemClienteNaCarga() override;
    void DepoisDeAdicionar() override;

private:
    double PreencheDistribuicao(const std::string& CodigoCondicao, double Cliente);
    bool CarregaDistribuicaoCliente(double Cliente);
};

extern TF_DistribuicaoDovozeda* F_DistribuicaoDovozeda;
