#pragma once
// "Distribuição" by weight: the same split of a meat trader's order among
// customers, each item also carrying the weight the customer is billed
// for, worked out from an average weight, and each distribution its
// collection kind.
#include <string>

#include "billing/detail/DistribuicaoDovozeda.h"

namespace vcl {
class TRadioGroup;
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_DistribuicaoDovozedaPeso : public TF_DistribuicaoDovozedaComum {
    VCL_CLASS(TF_DistribuicaoDovozedaPeso, TF_DistribuicaoDovozedaComum)
public:
    explicit TF_DistribuicaoDovozedaPeso(rtl::TComponent* AOwner);

    vcl::TLabel* Label_CaptionEspecie = nullptr;
    TNumEdit* Edit_Especie = nullptr;  // "Espécie Cobrança"
    vcl::TSpeedButton* B_especie = nullptr;
    vcl::TLabel* Label_especie = nullptr;
    vcl::TRadioGroup* rgDistribuicaoPeso = nullptr;  // "Distribuição por peso:"
    vcl::TcxGrid* cxGridProduto = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridProdutoDBBandedTableView1 = nullptr;
    vcl::TcxGridLevel* cxGridProdutoLevel1 = nullptr;

    void Grava() override;
    void FormShow(rtl::TObject* Sender);
    void FormKeyPressPeso(rtl::TObject* Sender, char32_t& Key);
    void Edit_ClienteExit(rtl::TObject* Sender) override;
    void Edit_DistribuicaoExit(rtl::TObject* Sender) override;
    void Edit_EspecieExit(rtl::TObject* Sender);
    void B_especieClick(rtl::TObject* Sender);
    void Q_DistribuicaoBeforePost(db::TDataSet& DataSet);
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
    void MostraNumero(bool Mostra);
};

extern TF_DistribuicaoDovozedaPeso* F_DistribuicaoDovozedaPeso;
