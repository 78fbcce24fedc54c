// At load: the traceability service's interface in the SOAP registry.
#include "foundation/Aberturas.h"
#include "integrations/traceability/LeitorCarnesWS.h"

FAT_REGISTRO_ABERTURAS(integrations_traceability) { LeitorCarnes::Registra(); }
