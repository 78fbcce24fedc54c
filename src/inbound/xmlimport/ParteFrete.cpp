#include "inbound/xmlimport/ParteFrete.h"

#include "inbound/xmlimport/Comum.h"
#include "rtl/Exception.h"

namespace xmlimport_detail {

std::vector<ParteFrete> PartesFrete(const std::vector<std::string>& Valores) {
    std::vector<ParteFrete> r(Valores.size());
    oraemu::Decimal ate;
    for (size_t i = 0; i < Valores.size(); ++i) {
        oraemu::Decimal v;
        if (!Valores[i].empty()) {
            try {
                v = ValorXML(Valores[i]);
            } catch (const rtl::EConvertError&) {
                v = oraemu::Decimal();
            }
        }
        r[i].Antes = ate;
        ate = ate + v;
        r[i].Ate = ate;
    }
    for (ParteFrete& p : r) p.Total = ate;
    return r;
}

oraemu::Decimal ParteDoCTe(const std::string& Texto, const ParteFrete& Parte) {
    const oraemu::Decimal todo = ValorXML(Texto);
    if (Parte.Total.Sign() <= 0) return todo;
    auto ate = [&](const oraemu::Decimal& v) { return oraemu::Decimal::Divide(todo * v, Parte.Total).RoundHalfEven(2); };
    return ate(Parte.Ate) - ate(Parte.Antes);
}

}  // namespace xmlimport_detail
