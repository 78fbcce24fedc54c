#pragma once
// "Cortar Produto do Pedido": cuts part of the order detail's focused item;
// the item keeps its original quantity and records the cut, pending until
// it is recovered into another order or discarded.
#include <initializer_list>
#include <string>

#include "foundation/C_Form5.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBText;
class TLabel;
class TMemo;
class TMenuItem;
class TPanel;
}  // namespace vcl
class TNumEdit;
class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoCorteProduto, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoCorteProduto(rtl::TComponent* AOwner);

    vcl::TSpeedButton* btnCortarProduto = nullptr;  // "&Cortar Produto"
    vcl::TMenuItem* CortarProduto1 = nullptr;
    vcl::TPanel* pnlItem = nullptr;
    vcl::TDBText* dbCodigoProduto = nullptr;
    vcl::TDBText* dbNome = nullptr;
    vcl::TDBText* dbQuantidade = nullptr;
    vcl::TDBText* dbValorUnitario = nullptr;
    vcl::TDBText* dbQuantidadeOriginal = nullptr;
    vcl::TDBText* dbQuantidadeCorte = nullptr;
    vcl::TDBText* dbUnidade[3] = {};  // beside the three quantities
    TNumEdit* nedtQtdeCortar = nullptr;  // "Quantidade à Cortar"
    vcl::TMemo* mmJustificativa = nullptr;  // "Justificativa"

    void FormShow(rtl::TObject* Sender);
    void FormKeyUp(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnCortarProdutoClick(rtl::TObject* Sender);
    void CortarProduto1Click(rtl::TObject* Sender);

private:
    TF_DigitacaoPedidoDetalhe& Pedido() const;
};

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;

namespace db {
class TQuery;
}

namespace U_DigitacaoPedidoCorteProduto {

// Adds to a PL/SQL block, indented by `recuo`, an inner block that runs
// `comandos` in replication mode; its handler switches the mode off before
// the error goes on, so the mode never outlives the block.
void AdicionaEmReplicacao(db::TQuery& Bloco, const std::string& recuo, std::initializer_list<std::string> comandos);

// The order detail's cut of its focused item: the dialog shown modally,
// owned by the order screen, and released.
void CortaItem(TF_DigitacaoPedidoDetalhe& Owner);

}  // namespace U_DigitacaoPedidoCorteProduto
