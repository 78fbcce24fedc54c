// The session's own conversion decides, so what a screen takes is what the
// title's and the receipts' queries can sum.
#include "foundation/detail/ValorNumerico.h"

#include "db/Params.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Messages.h"

namespace foundation_detail {

bool NumeroDaSessao(std::string_view Texto) {
    if (Texto.empty()) return false;
    Consulta q;
    q.Linha("SELECT TO_NUMBER(:texto) FROM DUAL");
    q.ParamByName("texto").SetAsString(std::string(Texto));
    try {
        q.Open();
    } catch (const rtl::Exception&) {
        return false;
    }
    return true;
}

std::string ValorNumericoInvalido(std::string_view Texto) { return rtl::msg::InvalidFloat(Texto) + "."; }

}  // namespace foundation_detail
