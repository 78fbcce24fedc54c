/*
 * Evaluates an XPath expression against a document's libxml2 tree, starting at a given context
 * node, and returns the matches as shared node handles. SelectNodes compiles, evaluates and
 * converts the result, and SelectSingleNode builds on it. What libxml2 reports on the way is
 * collected in a local XPathError, whose text ends up in the EXMLDocError thrown.
 */
#include "xmldom/XPath.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <string>

#include "xmldom/XMLDoc.h"

namespace xmldom {

namespace {

const xmlChar* XmlText(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// The first complaint of libxml2's XPath, without its line break. Errors of
// the evaluation come without a text: the usual ones are named here.
struct XPathError {
    bool Set = false;
    std::string Message;
};

// Runs as libxml2's error callback, with data being the context's userData, and is also called
// directly by SelectNodes. The first error wins, since later ones tend to be consequences of it;
// code 0 means no error and leaves Set false.
void KeepXPathError(void* data, xmlError* e) {
    auto* err = static_cast<XPathError*>(data);
    if (err->Set || !e || e->code == 0) return;
    err->Set = true;
    err->Message = e->message ? e->message : "";
    while (!err->Message.empty() && (err->Message.back() == '\n' || err->Message.back() == '\r'))
        err->Message.pop_back();
    if (!err->Message.empty()) return;
    switch (e->code) {
        case XML_XPATH_UNDEF_PREFIX_ERROR: err->Message = "Undefined namespace prefix"; break;
        case XML_XPATH_UNDEF_VARIABLE_ERROR: err->Message = "Undefined variable"; break;
        case XML_XPATH_UNKNOWN_FUNC_ERROR: err->Message = "Unregistered function"; break;
        case XML_XPATH_INVALID_TYPE: err->Message = "Invalid type"; break;
        case XML_XPATH_INVALID_ARITY: err->Message = "Invalid number of arguments"; break;
        default: err->Message = "error " + std::to_string(e->code);
    }
}

struct FreeContext {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct FreeComp {
    void operator()(xmlXPathCompExpr* c) const { xmlXPathFreeCompExpr(c); }
};
struct FreeObject {
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

}  // namespace

std::vector<IXMLNodePtr> SelectNodes(const IXMLNodePtr& context, std::string_view expression,
                                     const TXPathNamespaces& namespaces) {
    // A null context also gives null here, so it fails with the same error as a node of another
    // class.
    auto* node = dynamic_cast<TXMLNode*>(context.get());
    if (!node) throw EXMLDocError("XPath expression \"" + std::string(expression) + "\" has no context node");
    const std::string expr(expression);
    TXMLDocument* doc = node->Document();
    std::unique_ptr<xmlXPathContext, FreeContext> xc(xmlXPathNewContext(doc->Dom()));
    if (!xc) throw EXMLDocError("Out of memory");
    xc->node = node->Self()->DOMNode();
    XPathError err;
    xc->error = KeepXPathError;
    xc->userData = &err;
    for (const TXPathNamespace& ns : namespaces) {
        // XPath 1.0 has no default namespace: an unprefixed name matches only elements in no
        // namespace. An empty prefix is therefore refused, and callers bind one, such as "n", and
        // write "n:item".
        if (ns.Prefix.empty() || xmlXPathRegisterNs(xc.get(), XmlText(ns.Prefix), XmlText(ns.Uri)) != 0)
            throw EXMLDocError("Invalid XPath namespace prefix \"" + ns.Prefix + "\"");
    }
    // Falls back on the context's lastError when the callback recorded nothing; with no error
    // there either, the message simply ends without a reason.
    auto reason = [&] {
        if (!err.Set) KeepXPathError(&err, &xc->lastError);
        return err.Set ? ": " + err.Message : std::string();
    };
    std::unique_ptr<xmlXPathCompExpr, FreeComp> comp(xmlXPathCtxtCompile(xc.get(), XmlText(expr)));
    if (!comp) throw EXMLDocError("Invalid XPath expression \"" + expr + "\"" + reason());
    std::unique_ptr<xmlXPathObject, FreeObject> result(xmlXPathCompiledEval(comp.get(), xc.get()));
    if (!result) throw EXMLDocError("XPath expression \"" + expr + "\" failed" + reason());
    // A valid expression can still yield a number, string or boolean: "count(//a)" is refused
    // here.
    if (result->type != XPATH_NODESET)
        throw EXMLDocError("XPath expression \"" + expr + "\" does not select nodes");
    std::vector<IXMLNodePtr> nodes;
    // An empty result may come as a null set, which gives an empty vector.
    if (const xmlNodeSet* set = result->nodesetval) {
        nodes.reserve(size_t(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i)
            if (TXMLNode* found = doc->ObjectOf(set->nodeTab[i])) nodes.push_back(node->Share<IXMLNode>(found));
    }
    return nodes;
}

IXMLNodePtr SelectSingleNode(const IXMLNodePtr& context, std::string_view expression,
                             const TXPathNamespaces& namespaces) {
    // Evaluates the full set even for one node; no match gives null, while a bad expression still
    // throws.
    auto nodes = SelectNodes(context, expression, namespaces);
    return nodes.empty() ? nullptr : nodes.front();
}

}  // namespace xmldom
