#pragma once
// The reception file an outside warehouse sends back for a load: one box a
// line, each field where the warehouse's layout puts it, numbers with the
// decimal point.
#include <map>
#include <optional>
#include <string>

#include "rtl/Variant.h"

namespace detalhe_armazem {

// A field of the warehouse's layout: its 1-based first column and width.
struct CampoLayout {
    int Posicao = 1;
    int Tamanho = 0;
};
// The layout's fields by name (upper case, trimmed).
using TLayoutArmazem = std::map<std::string, CampoLayout>;

// One line as the validation and the work table take it. A field the
// layout lacks is absent (the quantity then counts one unit).
struct LinhaArmazem {
    std::optional<std::string> Pedido, Barras, Unidade, Carga, LinhaEntrega, PesoTexto;
    rtl::Variant Produto;       // the product's code without its leading zeros
    rtl::Variant PedidoNumero;  // the order as a number; Null without the field
    double Quantidade = 1;
    rtl::Variant Peso;  // the weight read, 0 when unreadable; Null without the field
};

// rtl::EConvertError naming the field when the product or the order is not
// a number. The run time's decimal separator must be "." (the caller sets it
// for the whole file).
LinhaArmazem LeLinhaArmazem(const TLayoutArmazem& layout, const std::string& linha);

}  // namespace detalhe_armazem
