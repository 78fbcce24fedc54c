// At load: the freight-payment service's contract in the SOAP registries.
#include "foundation/Aberturas.h"
#include "integrations/freightpayment/WSTransacional.h"

FAT_REGISTRO_ABERTURAS(integrations_freightpayment) { WSTransacional::Registra(); }
