#pragma once
// Small readers the add-to-loading-list screen's sources share.
#include <string>

#include "db/Fields.h"
#include "foundation/PedidoRomaneio.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace adiciona_romaneio {

inline const char* const kSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
inline const char* const kDovozedaErro =
    " É necessário criar um Romaneio para cada Pedido de Representante do tipo Dovozeda ! ";

using foundation::kPedidoLivre;
using foundation::kPedidoNoRomaneio;
// The list key for that condition; with no key only a free order passes.
inline rtl::Variant RomaneioLivre(const std::string& romaneio) {
    return romaneio.empty() ? rtl::Variant() : rtl::Variant(rtl::StrToFloat(romaneio));
}

// The cost-object refusal of an include step: silent as any abort, and
// apart from the others (a failed login) so that ">>" can go on with its
// next order after it only.
class ERecusaObjetoCusto : public rtl::EAbort {};

inline double Numero(const db::TField& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }
// Keys as the messages and key texts write them: plain numbers.
inline std::string Chave(double v) { return rtl::FloatToStr(v); }

}  // namespace adiciona_romaneio
