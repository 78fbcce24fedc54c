#pragma once
// The promissory note ("NOTA PROMISSÓRIA") of each receivable title listed
// under key 0 of KORVA.CLAUSULA_IN: its due date and value in figures and
// in words, the company as payee and the customer as issuer, with the
// titles whose settlement the note is linked to below it.
#include <string>
#include <utility>
#include <vector>

#include "foundation/U_Relatorio_Default.h"

namespace db {
class TQuery;
}
namespace misc {
class TExtenso;
}

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
    VCL_CLASS(TF_RRelatorioNotaPromissoria, TF_Relatorio_Default)
public:
    explicit TF_RRelatorioNotaPromissoria(rtl::TComponent* AOwner);

    db::TQuery* Q_Relatorio = nullptr;
    db::TQuery* Q_Titulos = nullptr;
    rpt::TBand* DetailBand1 = nullptr;
    rpt::TBand* QRSubDetail1 = nullptr;  // the linked titles
    rpt::TQRLabel* QRLabelData1 = nullptr;
    rpt::TQRLabel* QRLabelData2 = nullptr;
    rpt::TQRLabel* QRLabelValor1 = nullptr;
    rpt::TQRLabel* QRLabelValor2 = nullptr;
    rpt::TQRLabel* QRLabelReferente = nullptr;
    rpt::TQRMemo* QRMemoNumero = nullptr;
    rpt::TQRMemo* QRMemoValor = nullptr;
    rpt::TQRMemo* QRMemoLiquidado = nullptr;
    misc::TExtenso* Extenso1 = nullptr;  // amounts, in reais and centavos
    misc::TExtenso* Extenso2 = nullptr;  // plain numbers (day and year)

    void DetailBand1BeforePrint(rtl::TObject* Sender);
    // The notes of key 0 read again.
    void Reabre();
};
extern TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria;

// A text's first two lines at the width of `primeira` in its font, the
// first filled with " *" up to the edge of `primeira`, the second up to
// the edge of `segunda`.
std::pair<std::string, std::string> LinhasComAsteriscos(const std::string& texto, const rpt::TQRLabel& primeira,
                                                        const rpt::TQRLabel& segunda);

namespace U_RRelatorioNotaPromissoria {
// The notes of the given titles in the preview (key 0 of the clause list
// holds them); the report is released afterwards.
void Visualiza(const std::vector<double>& Titulos);
}  // namespace U_RRelatorioNotaPromissoria
