#pragma once
// Helpers of the CT-e binding tests, over those shared by the XML tests.
#include <string>

#include "xmlbinding/XmlTestSupport.h"

namespace ctetest {

using xmltest::ChildNames;
using xmltest::ErrorOf;
using xmltest::Reloaded;

inline const char* const CteNamespace = "http://www.portalfiscal.inf.br/cte";

inline xmldom::IXMLDocumentPtr LoadData(const char* name) {
    return xmldom::LoadXMLDocument(xmltest::DataFile(name));
}

// A document over a cteProc of the CT-e namespace holding body.
inline xmldom::IXMLDocumentPtr Envelope(const std::string& body, const std::string& versao = "2.00") {
    return xmldom::LoadXMLData(xmltest::Envelope("cteProc", CteNamespace, versao, body));
}

}  // namespace ctetest
