#include "xmlbinding/nfe_v310/procNFe_v310.h"

#include "xmldom/XMLDoc.h"

namespace procNFe_v310 {

XB_CLASSES(NFE310_)

std::shared_ptr<IXMLTNfeProc> GetnfeProc(const xmldom::IXMLDocumentPtr& Doc) {
    // Held for the call: the document element's handle keeps it alive after.
    xmldom::IXMLDocumentPtr doc = Doc;
    return xmldom::IntfCast<IXMLTNfeProc>(
        doc->GetDocBinding("nfeProc", xmldom::ClassOf<TXMLTNfeProc>, TargetNamespace));
}

}  // namespace procNFe_v310
