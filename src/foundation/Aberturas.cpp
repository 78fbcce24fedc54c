#include "foundation/Aberturas.h"

namespace Aberturas {

ESemRegistro::ESemRegistro(const std::string& nome) : rtl::Exception("Tela não registrada no módulo: " + nome) {}

}  // namespace Aberturas
