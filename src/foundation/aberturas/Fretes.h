#pragma once
// The freight screens the invoiced-notes screen opens for its loading list:
// the freight generation from the selected notes and the freight bills
// browse on the list's bills. Freight's bills room registers them.
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace Aberturas {

// One selected invoice, in the order of the grid's selection.
struct TNotaSelecionada {
    double SequencialNotaSaida = 0;
    double SequencialPedido = 0;
};

// What the generation reads of the invoiced-notes screen and the billing
// workspace while they are open.
struct TContextoGerarFrete {
    double SequencialRomaneio = 0;  // the workspace's current loading list
    std::string Frete;              // its freight mode ("E": paid by the issuer)
    double CodigoEmpresa = 0;       // company of the current invoice
    std::vector<TNotaSelecionada> Notas;
};

// "Gerar Frete" created through the application, shown modally and
// released.
struct TF_GerarFrete {
    static constexpr const char* Nome = "TF_GerarFrete";
    using Fabrica = void(const TContextoGerarFrete& Contexto);
};

// The freight bills browse in freight-editing mode on the bills of one
// loading list: the company, the issue period from Inicio to Fim and all
// three situations; shown modally and released.
struct TF_Fretes_CTRC_Romaneio {
    static constexpr const char* Nome = "TF_Fretes_CTRC";
    using Fabrica = void(double SequencialRomaneio, double CodigoEmpresa, rtl::TDateTime Inicio, rtl::TDateTime Fim);
};

}  // namespace Aberturas
