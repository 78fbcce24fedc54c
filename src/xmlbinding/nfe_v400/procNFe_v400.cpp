/*
 * Generates the layout 4.00 binding classes and opens a document's root element as nfeProc.
 */
#include "xmlbinding/nfe_v400/procNFe_v400.h"

#include "xmldom/XMLDoc.h"

namespace procNFe_v400 {

XB_CLASSES(NFE400_)

std::shared_ptr<IXMLTNfeProc> GetnfeProc(const xmldom::IXMLDocumentPtr& Doc) {
    return xmldom::IntfCast<IXMLTNfeProc>(
        Doc->GetDocBinding("nfeProc", xmldom::ClassOf<TXMLTNfeProc>, TargetNamespace));
}

}  // namespace procNFe_v400
