#pragma once
// "Detalhes do Produto": one item of the note being generated, on the
// generation screen's item query.
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDBEdit;
class TSpeedButton;
}  // namespace vcl
class TF_Gera_Nota_Saida;

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
    VCL_CLASS(TF_Gera_Nota_Saida_Produto, TF_DetailGrid2)
public:
    explicit TF_Gera_Nota_Saida_Produto(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit_Produto = nullptr;
    vcl::TSpeedButton* b_cliente = nullptr;  // the product lookup
    vcl::TDBEdit* DBEdit_Descricao = nullptr;
    vcl::TDBEdit* DBEdit_Quantidade = nullptr;
    vcl::TDBEdit* DBEdit_Valor = nullptr;
    vcl::TDBEdit* DBEdit_Desconto = nullptr;
    vcl::TDBEdit* DBEdit_Total = nullptr;

    db::TQuery* Q_Produto = nullptr;
    db::TQuery* Q_ProdutoDistribuir = nullptr;
    db::TQuery* Q_Produto_Nota = nullptr;
    db::TQuery* Q_ValorPauta = nullptr;

    // Set by "&Sair": leaving the product field while closing fills nothing.
    bool saindo = false;

    void Grava() override;
    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_SairClick(rtl::TObject* Sender);
    void b_clienteClick(rtl::TObject* Sender);
    void DBEdit_ProdutoExit(rtl::TObject* Sender);

    // The product rows of the list for a code (one per order item, or one per
    // product when the list is distributed); true when found.
    bool AbreProduto(const rtl::Variant& Codigo);
    // The quantity of the product already in notes of the list.
    double QuantidadeEmNotas(double SequencialProduto);
    // The list's notes take a product's order items in their order: the
    // product rows stop on the first one the notes have not used up, and what
    // is left of it; with all used up, on the last one, and what is left of
    // the list (0, or less when the notes hold more).
    double ItemSeguinte(double EmNotas);
    // Commit hook: the boxes of the saved item are marked as distributed to it.
    static void MarcaCaixas(bool Exclusao);

    TF_Gera_Nota_Saida* tela = nullptr;
    // The item being saved and the boxes weighed into it; the item being
    // removed, whose boxes are freed.
    rtl::Variant id_item;
    std::vector<rtl::Variant> caixas;
    rtl::Variant id_item_excluido;
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;

namespace U_Gera_Nota_Saida_Produto {
// Value times quantity (unit items) or weight, less the discount percentage,
// to the cent, ties to the even cent: the total the item is stored with.
double TotalItem(double Unitario, double Desconto, double Quantidade, double Peso, const std::string& Unidade);
}  // namespace U_Gera_Nota_Saida_Produto
