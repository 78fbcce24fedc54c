// The documents button's steps of the manager-server screen; the button
// itself is the frame's (U_eDoc_Base_BotaoDocumentos.cpp).
#include "fiscal/U_eDoc.h"

rtl::TComponent* TF_eDoc::formularioGlobal() { return F_eDoc; }
