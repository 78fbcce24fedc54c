#pragma once
// Helpers shared by the CT-e binding tests.
#include <string>

#include "rtl/Exception.h"
#include "xmldom/XMLDoc.h"

namespace ctetest {

inline const char* const CteNamespace = "http://www.portalfiscal.inf.br/cte";

inline xmldom::IXMLDocumentPtr LoadData(const char* name) {
    return xmldom::LoadXMLDocument(std::string(FAT_TEST_DATA_DIR) + "/" + name);
}

// A document over a cteProc of the CT-e namespace holding body.
inline xmldom::IXMLDocumentPtr Envelope(const std::string& body, const std::string& versao = "2.00") {
    return xmldom::LoadXMLData(std::string("<cteProc xmlns=\"") + CteNamespace + "\" versao=\"" + versao +
                               "\">" + body + "</cteProc>");
}

// The class and message of what f raises, or "no error".
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return std::string(e.ClassName()) + ": " + e.Message();
    }
    return "no error";
}

// Names of the child nodes of a node, in document order.
inline std::string ChildNames(const xmldom::IXMLNodePtr& node) {
    std::string r;
    auto list = node->ChildNodes();
    for (int i = 0; i < list->Count(); ++i) r += (r.empty() ? "" : " ") + list->Nodes(i)->NodeName();
    return r;
}

// The document as saved and loaded again, as a fresh document.
inline xmldom::IXMLDocumentPtr Reloaded(const xmldom::IXMLDocumentPtr& doc) {
    return xmldom::LoadXMLData(doc->XML());
}

}  // namespace ctetest
