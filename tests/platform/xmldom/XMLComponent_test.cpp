// The document component of a form and the refusal of documents that bring
// their own DTD.
#include <gtest/gtest.h>

#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLComponent.h"
#include "xmldom/XMLDoc.h"

using namespace xmldom;
using xmltest::ErrorOf;

TEST(XmlProhibitDTD, ADocumentWithItsOwnDTDIsRefused) {
    const std::string comDtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"x\">]>\n<a>&e;</a>";
    auto doc = NewXMLDocumentObject();
    doc->SetParseOptions(poProhibitDTD);
    doc->SetXML(comDtd);
    EXPECT_EQ(ErrorOf([&] { doc->SetActive(true); }),
              "EXMLDocError: DTD is prohibited\r\nLine: 2\r\n<!DOCTYPE a [<!ENTITY e \"x\">]>");
    EXPECT_FALSE(doc->Active());
    // Without the option the document loads, its entity not expanded.
    auto livre = NewXMLDocumentObject();
    livre->SetXML(comDtd);
    livre->SetActive(true);
    EXPECT_TRUE(livre->Active());
    // A document without DTD is not touched by the option.
    doc->SetXML("<a>1</a>");
    doc->SetActive(true);
    EXPECT_EQ(doc->DocumentElement()->Text(), "1");
}

TEST(XmlDocumentComponent, LinesStayAsPutWhateverIsRead) {
    TXMLDocumentComponent c;
    c.Options = DefaultDocOptions | doReadWithoutCreate;
    c.XML.Add("<a><b>1</b></a>");
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Document(), nullptr);
    c.SetActive(true);
    ASSERT_TRUE(c.Active());
    EXPECT_EQ(c.Document()->Options(), DefaultDocOptions | doReadWithoutCreate);
    EXPECT_EQ(c.Document()->DocumentElement()->ChildNodes()->FindNode("b")->Text(), "1");
    c.Document()->DocumentElement()->ChildValues("c");
    EXPECT_EQ(c.XML.Text(), "<a><b>1</b></a>\r\n");
    // Deactivated, new lines parse into a new document; a failure leaves it inactive.
    c.SetActive(false);
    EXPECT_EQ(c.Document(), nullptr);
    c.XML.Clear();
    c.XML.Add("<a>");
    EXPECT_NE(ErrorOf([&] { c.SetActive(true); }), "no error");
    EXPECT_FALSE(c.Active());
}
