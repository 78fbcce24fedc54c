#pragma once
// Helpers shared by the tests of the XML document layer and of the bindings.
// Include this header from a test whose target defines FAT_TEST_DATA_DIR.
#include <cstdlib>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "xmldom/XMLDoc.h"

namespace xmltest {

// A file of the test's data folder (ctest passes the folder in FAT_TEST_DATA).
inline std::string DataFile(const std::string& name) {
    const char* dir = std::getenv("FAT_TEST_DATA");
    return std::string(dir ? dir : FAT_TEST_DATA_DIR) + "/" + name;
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

// A root element in a default namespace, with a versao attribute unless
// versao is empty, holding body.
inline std::string Envelope(const std::string& root, const std::string& ns, const std::string& versao,
                            const std::string& body) {
    return "<" + root + " xmlns=\"" + ns + "\"" + (versao.empty() ? "" : " versao=\"" + versao + "\"") + ">" +
           body + "</" + root + ">";
}

// Names of the element children of a node, in document order.
inline std::string ChildNames(const xmldom::IXMLNodePtr& node) {
    std::string r;
    auto list = node->ChildNodes();
    for (int i = 0; i < list->Count(); ++i) {
        auto child = list->Nodes(i);
        if (child->NodeType() == xmldom::ntElement) r += (r.empty() ? "" : " ") + child->NodeName();
    }
    return r;
}

// The child nodes of that name, in document order.
inline std::vector<xmldom::IXMLNodePtr> ChildrenNamed(const xmldom::IXMLNodePtr& node,
                                                      const std::string& name) {
    std::vector<xmldom::IXMLNodePtr> r;
    auto list = node->ChildNodes();
    for (int i = 0; i < list->Count(); ++i)
        if (list->Nodes(i)->NodeName() == name) r.push_back(list->Nodes(i));
    return r;
}

// The document as saved and loaded again, as a fresh document.
inline xmldom::IXMLDocumentPtr Reloaded(const xmldom::IXMLDocumentPtr& doc) {
    return xmldom::LoadXMLData(doc->XML());
}

}  // namespace xmltest
