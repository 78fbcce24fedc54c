#pragma once
// The report classes under the names the screens use: the banded-report
// designer's (Tpp...) and the list-report component's (TQR...).
#include "report/Report.h"

namespace rpt {

#define RPT_ROLE(Name, Base)                                  \
    class Name : public Base {                                \
        VCL_CLASS(Name, Base)                                 \
    public:                                                   \
        using Base::Base;                                     \
    };
#define RPT_BAND_ROLE(Name, Type)                                                       \
    class Name : public TBand {                                                         \
        VCL_CLASS(Name, TBand)                                                          \
    public:                                                                             \
        explicit Name(vcl::TComponent* AOwner, TCustomReport* report = nullptr)          \
            : TBand(AOwner, Type) {                                                     \
            if (report) SetReport(report);                                              \
        }                                                                               \
    };

RPT_ROLE(TppReport, TCustomReport)
RPT_ROLE(TQuickRep, TCustomReport)

RPT_BAND_ROLE(TppTitleBand, btTitle)
RPT_BAND_ROLE(TppHeaderBand, btPageHeader)
RPT_BAND_ROLE(TppColumnHeaderBand, btColumnHeader)
RPT_BAND_ROLE(TppDetailBand, btDetail)
RPT_BAND_ROLE(TppGroupHeaderBand, btGroupHeader)
RPT_BAND_ROLE(TppGroupFooterBand, btGroupFooter)
RPT_BAND_ROLE(TppSummaryBand, btSummary)
RPT_BAND_ROLE(TppFooterBand, btPageFooter)
RPT_BAND_ROLE(TQRBand, btDetail)  // its BandType is set by the caller
RPT_BAND_ROLE(TQRChildBand, btDetail)
RPT_BAND_ROLE(TQRSubDetail, btSubDetail)

RPT_ROLE(TppGroup, TGroup)

RPT_ROLE(TppLabel, TLabelElement)
RPT_ROLE(TppDBText, TDataTextElement)
RPT_ROLE(TppMemo, TMemoElement)
RPT_ROLE(TppDBMemo, TMemoElement)
RPT_ROLE(TppImage, TImageElement)
RPT_ROLE(TppDBImage, TImageElement)
RPT_ROLE(TppLine, TLineElement)
RPT_ROLE(TppShape, TShapeElement)
RPT_ROLE(TppSystemVariable, TSystemDataElement)

RPT_ROLE(TQRLabel, TLabelElement)
RPT_ROLE(TQRDBText, TDataTextElement)
RPT_ROLE(TQRMemo, TMemoElement)
RPT_ROLE(TQRDBMemo, TMemoElement)
RPT_ROLE(TQRImage, TImageElement)
RPT_ROLE(TQRDBImage, TImageElement)
RPT_ROLE(TQRShape, TShapeElement)
RPT_ROLE(TQRSysData, TSystemDataElement)

#undef RPT_ROLE
#undef RPT_BAND_ROLE

// A new element of the kind placed on the band, its text in Arial of that
// size, bold when asked: how the reports built in code lay out their texts.
template <class T>
T* NovoElemento(vcl::TComponent* owner, TBand* band, double left, double top, double width, int size = 8,
            bool bold = false) {
    T* e = new T(owner);
    e->SetBand(band);
    e->Left = left;
    e->Top = top;
    e->Width = width;
    e->Font.Name = "Arial";
    e->Font.SetSize(size);
    if (bold) e->Font.Style = {vcl::fsBold};
    return e;
}

// A caption in bold, and a text of the pipeline's field with its display
// format: the two elements the code-built reports place most.
inline TppLabel* NovoRotulo(vcl::TComponent* owner, TBand* band, double left, double top, double width,
                            const char* caption, int size = 8) {
    auto* r = NovoElemento<TppLabel>(owner, band, left, top, width, size, true);
    r->SetCaption(caption);
    return r;
}
inline TppDBText* NovoCampo(vcl::TComponent* owner, TBand* band, double left, double top, double width,
                            const char* field, const char* format = "", int size = 8) {
    auto* c = NovoElemento<TppDBText>(owner, band, left, top, width, size);
    c->Data.DataField = field;
    c->Data.DisplayFormat = format;
    return c;
}

}  // namespace rpt
