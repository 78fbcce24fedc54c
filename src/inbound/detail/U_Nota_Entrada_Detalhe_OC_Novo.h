#pragma once
// "Notas de Entrada vinculadas ao Item da Ordem de Compra": an order item of
// the current inbound item's material (its values, bought, received and
// balance) and every inbound note that delivered it.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "rtl/Variant.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBGrid;
class TGroupBox;
class TLabel;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid5 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_OC_Novo, TF_DetailGrid5)
public:
    // `item` is the detail's source of the order items of the material.
    TF_Nota_Entrada_Detalhe_OC_Novo(rtl::TComponent* AOwner, db::TDataSource* item);

    db::TQuery* Q_Notas = nullptr;
    db::TDataSource* DS_Notas = nullptr;
    vcl::TLabel* DBText3 = nullptr;  // the material, code and name
    vcl::TGroupBox* GroupBox1 = nullptr;  // " Notas de Entrada "
    vcl::TDBGrid* grdNotas = nullptr;  // with the sums of quantity and total in its footer

    // The notes of the order item opened and the form shown modally.
    void Mostra(const rtl::Variant& ano, const rtl::Variant& numero, const rtl::Variant& material,
                const std::string& descricaoMaterial);
    void Q_NotasAfterOpen();
};
