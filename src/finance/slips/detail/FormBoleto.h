#pragma once
// What the four slip forms share: an A4 report of 794 x 1123 px with four
// parts, top to bottom (delivery receipt, payer's receipt, registration slip,
// compensation slip), each a band at left 38 px and 718 px wide, and the
// field grid of the lower three parts with the same control names in each,
// told apart by the part's suffix ("", "2", "3", "Entrega").
#include <map>
#include <string>
#include <string_view>

#include "report/Roles.h"

namespace slips_detail {

enum class TModeloBoleto { Geral, Caixa, Banestes, SemRegistro };

class TFormBoleto : public rpt::TQuickRep {
    VCL_CLASS(TFormBoleto, rpt::TQuickRep)
public:
    explicit TFormBoleto(TModeloBoleto Modelo);

    const TModeloBoleto Modelo;
    rpt::TQRBand* QRBandComprovanteEntrega;
    rpt::TQRSubDetail* QRSubDetail1;
    rpt::TQRSubDetail* QRFichaRegistro;
    rpt::TQRBand* bandDetalhe;

    // The control of that name; rtl::Exception when the form has none.
    rpt::TLabelElement* Rotulo(std::string_view Nome) const;
    rpt::TMemoElement* Memo(std::string_view Nome) const;
    rpt::TImageElement* Imagem(std::string_view Nome) const;
    bool Tem(std::string_view Nome) const { return FindComponent(Nome) != nullptr; }

    // A bank's logo in the bank box of a part: a placeholder picture with
    // the bank's number, stretched to the box.
    rpt::TImageElement* Logo(rpt::TBand* Parte, const std::string& Nome, const std::string& Banco, double Topo = 0);
    // The slip's bar code into imgCodigoBarras3, kept for the repaint below.
    void SetCodigoBarras(const vcl::TPicture& Figura);
    // Before the compensation band prints (the forms with a bar-code
    // repaint bind it to bandDetalhe): imgCodigoBarras3 is painted again
    // from the slip's bar code; the print flag stays as it came, so the
    // band always prints.
    void bandDetalheBeforePrint(rtl::TObject* Sender, bool& PrintBand);
    // Gives a logo its design-time picture again.
    void RestaurarLogo(rpt::TImageElement& Logo) const;

protected:
    void LigarBandDetalhe();
    rpt::TLabelElement* Texto(rpt::TBand* b, const std::string& nome, const std::string& texto, double x, double y,
                              double w, double h, int px, bool negrito = false,
                              vcl::TAlignment al = vcl::taLeftJustify);
    // A framed cell with its caption (8 px) and, when named, its value.
    rpt::TLabelElement* Celula(rpt::TBand* b, double x, double y, double w, double h, const std::string& lbl,
                               const std::string& legenda, const std::string& txt, int px = 11, bool negrito = false,
                               vcl::TAlignment al = vcl::taLeftJustify);
    rpt::TShapeElement* Quadro(rpt::TBand* b, const std::string& nome, double x, double y, double w, double h,
                               rpt::TShapeType tipo = rpt::stRectangle, rpt::TPenStyle estilo = rpt::psSolid);

private:
    std::map<const rpt::TImageElement*, std::string> bancoDoLogo_;
    vcl::TPicture codigoBarras_;
    void MontarEntrega();
    // Parte: 1 payer's receipt, 2 registration slip, 3 compensation slip.
    void MontarParte(rpt::TBand* b, int Parte);
    std::string Cedente() const;  // "Beneficiário", or "Cedente" on the older form
    std::string Sacado() const;
};

}  // namespace slips_detail
