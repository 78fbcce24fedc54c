#include "xmlbinding/cte_v104/procCTe_v104.h"

#include "xmldom/XMLDoc.h"

namespace procCTe_v104 {

XB_CLASSES(CTE104_)

std::shared_ptr<IXMLCteProc> GetcteProc(const xmldom::IXMLDocumentPtr& Doc) {
    return xmldom::IntfCast<IXMLCteProc>(
        Doc->GetDocBinding("cteProc", xmldom::ClassOf<TXMLCteProc>, TargetNamespace,
                           CTE_BINDING_RULES));
}

}  // namespace procCTe_v104
