// At load: the delivery-scheduling service's interfaces in the SOAP registries.
#include "foundation/Aberturas.h"
#include "integrations/delivery/SiviraFullWebService.h"

FAT_REGISTRO_ABERTURAS(integrations_delivery) { SiviraFull::Registra(); }
