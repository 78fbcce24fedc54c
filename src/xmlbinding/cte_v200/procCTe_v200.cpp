/*
 * Generates the CT-e 2.00 binding classes and opens a document's root as cteProc under the CT-e
 * binding rules.
 */
#include "xmlbinding/cte_v200/procCTe_v200.h"

#include "xmldom/XMLDoc.h"

namespace procCTe_v200 {

XB_CLASSES(CTE200_)

std::shared_ptr<IXMLCteProc> GetcteProc(const xmldom::IXMLDocumentPtr& Doc) {
    return xmldom::IntfCast<IXMLCteProc>(
        Doc->GetDocBinding("cteProc", xmldom::ClassOf<TXMLCteProc>, TargetNamespace,
                           CTE_BINDING_RULES));
}

}  // namespace procCTe_v200
