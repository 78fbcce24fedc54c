#include "finance/slips/gbBoleto5.h"

namespace {

struct TLogo {
    const char* Banco;
    const char* Palavra;
};
// The logo banks and the word their controls carry.
constexpr TLogo kLogos[] = {{"399", ""},          {"356", "Real"},       {"748", "Sicredi"}, {"341", "Itau"},
                            {"653", "Voiter"},    {"033", "Santander"},  {"246", "ABC"},     {"756", "Sicoob"},
                            {"707", "Daycoval"},  {"224", "Fibra"},      {"212", "Original"}, {"643", "Pine"},
                            {"329", "QI"},        {"604", "Industrial"}, {"457", "UY3"},     {"094", "Finaxis"},
                            {"274", "BMP"},       {"133", "Cresol"},     {"336", "C6Bank"}};

}  // namespace

std::array<std::string, 4> TBoleto::NomesLogo(const std::string& Banco) {
    if (Banco == "399") return {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
    if (Banco == "707") return {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"};
    if (Banco == "224") return {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"};
    if (Banco == "643") return {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"};
    for (const TLogo& l : kLogos)
        if (Banco == l.Banco) {
            const std::string p = std::string("imgNomeBanco") + l.Palavra;
            return {std::string("imgNomeBancoEntrega") + l.Palavra, p, p + "2", p + "3"};
        }
    return {};
}

TBoleto::TBoleto() : TFormBoleto(slips_detail::TModeloBoleto::Geral) {
    SetName("Boleto");
    rpt::TBand* partes[4] = {QRBandComprovanteEntrega, QRSubDetail1, QRFichaRegistro, bandDetalhe};
    for (const TLogo& l : kLogos) {
        const auto nomes = NomesLogo(l.Banco);
        for (int i = 0; i < 4; ++i)
            if (!nomes[size_t(i)].empty()) Logo(partes[i], nomes[size_t(i)], l.Banco);
    }
    LigarBandDetalhe();
}

