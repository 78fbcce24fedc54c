// Routines of the native manager around its load tab and its MDF-e tab: the
// Excel export, the MDF-e tab test and the
// saving of an MDF-e XML.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

void TF_eDoc_Nativo::exportarXmlMDFe(const std::string& chave, const std::string& pasta, const std::string& xml,
                                     const std::string& numero) {
    GravaXml("MDFe", numero, chave, pasta, xml);
}

