#pragma once
// The older report base: A4 portrait, the company logo and the title in the page
// header, emission date and page number in the page footer.
#include "foundation/detail/Listagem.h"
#include "report/Roles.h"

class TF_Relatorio_Default : public rpt::TQuickRep {
    VCL_CLASS(TF_Relatorio_Default, rpt::TQuickRep)
public:
    explicit TF_Relatorio_Default(rtl::TComponent* AOwner);

    rpt::TBand* QRBand2 = nullptr;
    rpt::TQRImage* QRImage1 = nullptr;
    rpt::TQRLabel* QRLabel1 = nullptr;
    rpt::TQRShape* QRShape1 = nullptr;
    rpt::TBand* QRBand3 = nullptr;
    rpt::TQRShape* QRShape2 = nullptr;
    rpt::TQRLabel* QRLabel5 = nullptr;
    rpt::TQRSysData* QRSysData1 = nullptr;
    rpt::TQRLabel* QRLabel6 = nullptr;
    rpt::TQRSysData* QRSysData2 = nullptr;

    void F_Relatorio_DefaultBeforePrint(rtl::TObject* Sender);

    // The header and footer parts, as the column builder moves them.
    foundation_detail::CabecalhoRelatorio Partes() const;
};
