#pragma once
// What the report bases and the list reports share: the header band with
// logo and title, the footer texts, the logo read once per report, and the
// columns a list report adds band by band.
#include <string>

#include "vcl/Controls.h"

namespace rpt {
class TBand;
class TCustomReport;
class TQRImage;
class TImageElement;
class TQRLabel;
class TQRShape;
class TQRSysData;
}  // namespace rpt
namespace db {
class TField;
}

namespace foundation_detail {

// The band widths of a list report: portrait, and after the turn to
// landscape (the footer texts move by the difference).
inline constexpr double LarguraRetrato = 718;
inline constexpr double DeslocamentoPaisagem = 328;

struct CabecalhoRelatorio {
    rpt::TBand* QRBand2 = nullptr;  // page header
    rpt::TQRImage* QRImage1 = nullptr;
    rpt::TQRLabel* QRLabel1 = nullptr;
    rpt::TQRShape* QRShape1 = nullptr;  // the line under the header
    rpt::TBand* QRBand3 = nullptr;  // page footer
    rpt::TQRShape* QRShape2 = nullptr;  // the line over the footer
    rpt::TQRLabel* QRLabel5 = nullptr;
    rpt::TQRSysData* QRSysData1 = nullptr;
    rpt::TQRLabel* QRLabel6 = nullptr;
    rpt::TQRSysData* QRSysData2 = nullptr;
};
// Builds the bands of a report base on `report` (A4 portrait, 10 mm margins).
void MontaRelatorioPadrao(rpt::TCustomReport* report, CabecalhoRelatorio& c);

// Builds the bands on a report base and sets its part members.
template <class R>
void MontaBase(R* r) {
    CabecalhoRelatorio c;
    MontaRelatorioPadrao(r, c);
    r->QRBand2 = c.QRBand2, r->QRImage1 = c.QRImage1, r->QRLabel1 = c.QRLabel1, r->QRShape1 = c.QRShape1;
    r->QRBand3 = c.QRBand3, r->QRShape2 = c.QRShape2, r->QRLabel5 = c.QRLabel5, r->QRSysData1 = c.QRSysData1;
    r->QRLabel6 = c.QRLabel6, r->QRSysData2 = c.QRSysData2;
}

// A band of the report, named, of the type, colour and height given.
rpt::TBand* NovaBanda(rpt::TCustomReport* report, const char* nome, int tipo, vcl::TColor cor, double altura);

// Loads the company's logo into the image once (its tag marks it); errors
// leave the image empty.
void CarregaLogotipo(rpt::TImageElement* image);

// A column of a list report: a bold transparent label on the header band
// and a data text on the detail band, to the right of what is there. The
// page turns to landscape (moving the footer texts) when it does not fit in
// portrait; false, with both removed, when it does not fit even then.
struct ColunaListagem {
    std::string Titulo;
    std::string Campo;
    int Largura = 64;
    vcl::TAlignment AlinhaTitulo = vcl::taLeftJustify;
    vcl::TAlignment AlinhaDado = vcl::taLeftJustify;
    // The detail band's font for the data text; none keeps the text's own.
    const vcl::TFont* FonteDado = nullptr;
};
bool AdicionaColuna(rpt::TCustomReport* report, rpt::TBand* cabecalho, rpt::TBand* detalhe,
                    const CabecalhoRelatorio& c, const ColunaListagem& coluna);

// Whether a field is numeric for the alignment of the newer builder.
bool CampoNumerico(const db::TField* f);

}  // namespace foundation_detail
