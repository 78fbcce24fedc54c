#pragma once
// The weighing station's file of an order (one weighed box a line, fields
// at fixed columns, numbers with the decimal comma) and what one line makes
// of a production lot of the order's item.
#include <string>

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

namespace detalhe_pesos {

// The weighing file of an order: six digits and ".EXP" in the system's
// temporary folder.
std::string NomeArquivo(double pedido);

// The numbers of the file carry the decimal comma and the thousands point,
// whatever the run time's settings are.
rtl::TFormatSettings Separadores();

// One weighed box as the station wrote it (each field trimmed).
struct Caixa {
    std::string Pedido, Caixa1, Caixa2, Produto, Peso, PesoEmbalagem, Quantidade;
    std::string Ano, Mes, Dia, Hora, Minuto;
};
Caixa LeLinha(const std::string& linha);

// What the box's lot row takes from the line, once its product and order
// item are known: the box and lot numbers, weights, quantity and the
// production time. rtl::EConvertError when a number or the date is not one.
struct Lote {
    std::string NumeroCaixa, IdLote;
    double Peso = 0, PesoEmbalagem = 0, Quantidade = 0;
    rtl::TDateTime DataProducao;
};
Lote MontaLote(const Caixa& c, const rtl::TFormatSettings& fs);

}  // namespace detalhe_pesos
