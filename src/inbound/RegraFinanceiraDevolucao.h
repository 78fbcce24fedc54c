#pragma once
// How a customer's return is paid back (REGRA_FINANCEIRA_DEVOLUCAO): the
// two choices of the "Regra Financeira" box, on the XML mapping screen and
// on the inbound note's detail alike.
#include "vcl/DBCtrls.h"

namespace inbound_devolucao {

inline void ItensRegraFinanceira(vcl::TDBRadioGroup* regra) {
    regra->Columns = 2;
    regra->Items.Add("Reembolso");
    regra->Items.Add("Compensação");
    regra->Values.Add("R");
    regra->Values.Add("C");
}

}  // namespace inbound_devolucao
