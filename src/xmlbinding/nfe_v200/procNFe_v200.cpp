#include "xmlbinding/nfe_v200/procNFe_v200.h"

#include "xmldom/XMLDoc.h"

namespace procNFe_v200 {

XB_CLASSES(NFE200_)

// A list Insert at a position past the parent's children appends.
constexpr xmldom::TXMLBindingRules BindingRules{xmldom::TInsertOutOfRange::AppendPastEnd};

std::shared_ptr<IXMLTNfeProc> GetnfeProc(const xmldom::IXMLDocumentPtr& Doc) {
    return xmldom::IntfCast<IXMLTNfeProc>(
        Doc->GetDocBinding("nfeProc", xmldom::ClassOf<TXMLTNfeProc>, TargetNamespace, BindingRules));
}

}  // namespace procNFe_v200
