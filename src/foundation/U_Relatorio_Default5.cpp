/*
 * Sets up a report base like its sibling, but loads the logo at two moments: before the report
 * prints and before its QRBand2 band prints.
 */
#include "foundation/U_Relatorio_Default5.h"

namespace fd = foundation_detail;

TF_Relatorio_Default5::TF_Relatorio_Default5(rtl::TComponent* AOwner) : rpt::TQuickRep(AOwner) {
    SetName("F_Relatorio_Default5");
    fd::MontaBase(this);
    BeforePrint = rtl::Bind(this, &TF_Relatorio_Default5::QuickRepBeforePrint);
    // QRBand2 is null until MontaBase has run, so this binding must follow it.
    QRBand2->BeforePrint = rtl::Bind(this, &TF_Relatorio_Default5::QRBand2BeforePrint);
}

void TF_Relatorio_Default5::QuickRepBeforePrint(rtl::TObject*) { fd::CarregaLogotipo(QRImage1); }
void TF_Relatorio_Default5::QRBand2BeforePrint(rtl::TObject*) { fd::CarregaLogotipo(QRImage1); }

fd::CabecalhoRelatorio TF_Relatorio_Default5::Partes() const {
    return {QRBand2, QRImage1, QRLabel1, QRShape1, QRBand3, QRShape2, QRLabel5, QRSysData1, QRLabel6, QRSysData2};
}
