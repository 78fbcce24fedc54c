#pragma once
// One order's ICMS withheld on the freight service: the loading-list detail
// keeps one calculator and loads it with the order's base, rate and CFOP.
#include "rtl/Classes.h"
#include "rtl/Variant.h"

class TPedidoFrete : public rtl::TObject {
public:
    double FSeqPedido = 0;
    double FBase = 0;
    double FAliquota = 0;
    double FCFOP = 0;
    int FIndexGrid = 0;

    // The withheld value, rate × base rounded to two decimals (ties to even);
    // with pGravar it is written to the order with the base, rate and CFOP.
    rtl::Variant CalcularManualRetencaoICMSFrete(bool pGravar);
};
