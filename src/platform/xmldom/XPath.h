#pragma once
// XPath 1.0 over a document of this layer (libxml2's own XPath), with the
// namespace prefixes the caller binds, as a DOM's selection namespaces do.
// The nodes found are the document's node objects: the same handles its
// lists and bindings give.
#include <string>
#include <string_view>
#include <vector>

#include "xmldom/XMLIntf.h"

namespace xmldom {

struct TXPathNamespace {
    std::string Prefix;  // "nfe"
    std::string Uri;     // "http://www.portalfiscal.inf.br/nfe"
};
using TXPathNamespaces = std::vector<TXPathNamespace>;

// The nodes `expression` selects from `context` (an element, or the document
// node for an absolute path), in document order. EXMLDocError names the
// expression when it does not compile, uses a prefix that is not bound, or
// gives a value that is not a set of nodes.
std::vector<IXMLNodePtr> SelectNodes(const IXMLNodePtr& context, std::string_view expression,
                                     const TXPathNamespaces& namespaces = {});
// The first of them, or null when there is none.
IXMLNodePtr SelectSingleNode(const IXMLNodePtr& context, std::string_view expression,
                             const TXPathNamespaces& namespaces = {});

}  // namespace xmldom
