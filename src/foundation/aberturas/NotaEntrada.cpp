/*
 * Defines the shared pointer to the inbound detail, initially null.
 */
#include "foundation/aberturas/NotaEntrada.h"

namespace Aberturas {
INotaEntradaDetalheNovo* NotaEntradaDetalheNovo = nullptr;
}  // namespace Aberturas
