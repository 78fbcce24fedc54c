// XPath with namespace prefixes bound by the caller, over the answers of the
// distribution of received documents: the prefix stands for the namespace,
// whatever prefix the document itself uses, and the nodes found are the
// document's own node objects.
#include <gtest/gtest.h>

#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLDoc.h"
#include "xmldom/XPath.h"

using namespace xmldom;
using xmltest::ErrorOf;

namespace {

constexpr const char* kNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kCTe = "http://www.portalfiscal.inf.br/cte";

// The documents below never use this prefix themselves: they declare the namespace as default or
// as "ns2", so a match can come only from the URI.
const TXPathNamespaces kNfePrefix = {{"nfe", kNFe}};

// An empty rootPrefix yields <retDistDFeInt xmlns="...">, while "ns2" yields <ns2:retDistDFeInt
// xmlns:ns2="...">; the element names are in the same namespace either way. The attributes stay
// unprefixed in both forms.
std::string Answer(const std::string& rootPrefix) {
    const std::string p = rootPrefix.empty() ? "" : rootPrefix + ":";
    return "<" + p + "retDistDFeInt xmlns" + (rootPrefix.empty() ? "" : ":" + rootPrefix) + "=\"" + kNFe +
           "\" versao=\"1.01\"><" + p + "cStat>138</" + p + "cStat><" + p + "loteDistDFeInt>" +
           "<" + p + "docZip NSU=\"000000000000001\" schema=\"resNFe_v1.01.xsd\">H4sIAAA=</" + p + "docZip>" +
           "<" + p + "docZip NSU=\"000000000000002\" schema=\"procNFe_v4.00.xsd\">H4sIBBB=</" + p + "docZip>" +
           "</" + p + "loteDistDFeInt></" + p + "retDistDFeInt>";
}

TEST(XPath, PrefixedPathsSelectByNamespaceInDocumentOrder) {
    for (const std::string prefix : {"", "ns2"}) {
        SCOPED_TRACE("document prefix '" + prefix + "'");
        auto doc = LoadXMLData(Answer(prefix));
        // Taken ahead of the first selection, so that the comparison closing the loop shows that
        // no query altered the document.
        const std::string before = doc->SaveToXML();
        auto zips = SelectNodes(doc->Node(), "//nfe:docZip", kNfePrefix);
        // Stops the test on a wrong count, since front() and back() below need a filled result.
        ASSERT_EQ(2u, zips.size());
        EXPECT_EQ("H4sIBBB=", zips.back()->Text());
        EXPECT_EQ("procNFe_v4.00.xsd", VarToText(zips.back()->GetAttribute("schema")));
        EXPECT_EQ("resNFe_v1.01.xsd", VarToText(zips.front()->GetAttribute("schema")));

        // the same node objects as the child lists give
        auto lote = doc->DocumentElement()->ChildNodes()->Nodes(1);
        EXPECT_EQ(lote->ChildNodes()->Nodes(1).get(), zips.back().get());
        // XPath positions count from 1 and Nodes() from 0, so docZip[2] is Nodes(1). The path is
        // relative and starts at lote.
        EXPECT_EQ(zips.back().get(), SelectSingleNode(lote, "nfe:docZip[2]", kNfePrefix).get());
        EXPECT_EQ(doc->DocumentElement().get(), SelectSingleNode(lote, "..", kNfePrefix).get());

        // The schema step has no prefix because an unprefixed attribute is in no namespace, even
        // under a default xmlns.
        auto schemas = SelectNodes(doc->Node(), "/nfe:retDistDFeInt/nfe:loteDistDFeInt/nfe:docZip/@schema", kNfePrefix);
        ASSERT_EQ(2u, schemas.size());
        EXPECT_EQ(ntAttribute, schemas[0]->NodeType());
        EXPECT_EQ("resNFe_v1.01.xsd", schemas[0]->Text());
        EXPECT_EQ("138", SelectSingleNode(doc->Node(), "//nfe:cStat/text()", kNfePrefix)->Text());

        // a name without a prefix is in no namespace, and another namespace's prefix finds nothing
        EXPECT_TRUE(SelectNodes(doc->Node(), "//docZip").empty());
        // Here cte is bound, so the expression is valid and merely matches nothing; unbound, the
        // same path is an error, as the next test shows.
        EXPECT_EQ(nullptr, SelectSingleNode(doc->Node(), "//cte:docZip", {{"cte", kCTe}, {"nfe", kNFe}}));
        EXPECT_EQ(before, doc->SaveToXML());
    }
}

// The cases fail at successive stages: the open bracket does not parse, cte parses but is missing
// from kNfePrefix, and count() evaluates to a number instead of nodes.
TEST(XPath, FaultyExpressionsAreNamed) {
    auto doc = LoadXMLData(Answer(""));
    struct Case {
        const char* Expression;
        const char* Error;
    } cases[] = {
        {"//nfe:docZip[", "EXMLDocError: Invalid XPath expression \"//nfe:docZip[\""},
        {"//cte:docZip", "EXMLDocError: XPath expression \"//cte:docZip\" failed: Undefined namespace prefix"},
        {"count(//nfe:docZip)", "EXMLDocError: XPath expression \"count(//nfe:docZip)\" does not select nodes"},
    };
    for (const Case& c : cases) {
        const std::string got = ErrorOf([&] { SelectNodes(doc->Node(), c.Expression, kNfePrefix); });
        // Position 0 means the message begins with the expected text; whatever follows it is left
        // open.
        EXPECT_EQ(0u, got.find(c.Error)) << got;
    }
    // The empty prefix is refused even though //x uses none.
    EXPECT_EQ("EXMLDocError: Invalid XPath namespace prefix \"\"",
              ErrorOf([&] { SelectNodes(doc->Node(), "//x", {{"", kNFe}}); }));
    EXPECT_EQ("EXMLDocError: XPath expression \"//x\" has no context node", ErrorOf([&] { SelectNodes(nullptr, "//x"); }));
}

}  // namespace
