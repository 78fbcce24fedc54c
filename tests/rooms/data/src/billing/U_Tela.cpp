// A screen that includes the manager of the room above.
#include <string>
#include "fiscal/U_Gerente.h"
