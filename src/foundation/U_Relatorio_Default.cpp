/*
 * Sets up a report base through the shared builder and loads the logo when printing starts, not at
 * construction.
 */
#include "foundation/U_Relatorio_Default.h"

namespace fd = foundation_detail;

TF_Relatorio_Default::TF_Relatorio_Default(rtl::TComponent* AOwner) : rpt::TQuickRep(AOwner) {
    SetName("F_Relatorio_Default");
    fd::MontaBase(this);
    BeforePrint = rtl::Bind(this, &TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint);
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(rtl::TObject*) { fd::CarregaLogotipo(QRImage1); }

// The list is matched to the struct by position, so its order must be kept.
fd::CabecalhoRelatorio TF_Relatorio_Default::Partes() const {
    return {QRBand2, QRImage1, QRLabel1, QRShape1, QRBand3, QRShape2, QRLabel5, QRSysData1, QRLabel6, QRSysData2};
}
