/*
 * Runs the XML document library through a small binding and compares the serialized text after
 * reads, writes, moves and removals. The binding pairs interfaces with node classes that declare
 * their children in AfterConstruction; RootOf attaches it to a document, parsing pending text
 * first, and the tests go on through the interfaces. Wrap builds the expected or source text
 * around a fragment and Body strips the declaration from the result, so the two compare directly.
 * ErrorOf turns a failure into text, so error class and message are checked together. The lifetime
 * tests hold nodes past their removal or past the document's own variable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "rtl/Files.h"
#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLDoc.h"
#include "xmldom/XPath.h"

using namespace xmldom;
using xmltest::ErrorOf;

namespace {

// Wrap declares this namespace and RootOf asks for it. A root of the right name outside it does
// not cast to the binding.
constexpr const char* NS = "urn:korva:test";

// A small binding: <root versao=".."><name/><item><code/></item>...</root>.
class IXMLItem : public virtual IXMLNode {
public:
    // CreateCollection receives this IID to say which interface the entries of a list have.
    static constexpr TGUID IID = GuidOf("test.IXMLItem");
    virtual std::string Get_Code() = 0;
    virtual std::string Get_Kind() = 0;  // attribute
    virtual std::shared_ptr<IXMLItem> Get_Sub() = 0;
    virtual void Set_Code(const std::string& v) = 0;
};
// A "sub" is again a TXMLItem. Registering a class creates no node, so the type can nest in itself
// without end.
class TXMLItem : public TXMLNode, public IXMLItem {
public:
    using TXMLNode::TXMLNode;
    XMLDOM_IMPLEMENTS(IXMLItem, TXMLNode)
    void AfterConstruction() override {
        // Gives a child named "sub" this class. A child whose name is not registered is a plain
        // node, and casting it to IXMLItem fails.
        RegisterChildNode("sub", ClassOf<TXMLItem>);
        TXMLNode::AfterConstruction();
    }
    // Under the default options the getters can change the document: an absent element is appended
    // and an absent attribute is created empty. doReadWithoutCreate turns that off.
    std::string Get_Code() override { return GetChildText("code"); }
    std::string Get_Kind() override { return GetAttributeText("kind"); }
    std::shared_ptr<IXMLItem> Get_Sub() override { return GetChildNodeAs<IXMLItem>("sub"); }
    void Set_Code(const std::string& v) override { SetChildText("code", v); }
};
class IXMLItemList : public virtual IXMLNodeCollection {
public:
    static constexpr TGUID IID = GuidOf("test.IXMLItemList");
    virtual std::shared_ptr<IXMLItem> Add() = 0;
    virtual std::shared_ptr<IXMLItem> Insert(int index) = 0;
    virtual std::shared_ptr<IXMLItem> Get_Item(int index) = 0;
};
class TXMLItemList : public TXMLNodeCollection, public IXMLItemList {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    XMLDOM_IMPLEMENTS(IXMLItemList, TXMLNodeCollection)
    std::shared_ptr<IXMLItem> Add() override { return IntfCast<IXMLItem>(AddItem(-1)); }
    // The index counts the parent's child nodes of whatever name, not the items; -1, as Add
    // passes, appends.
    std::shared_ptr<IXMLItem> Insert(int index) override { return IntfCast<IXMLItem>(AddItem(index)); }
    std::shared_ptr<IXMLItem> Get_Item(int index) override {
        // Here the index counts items alone, and one out of range throws EListError. Share makes
        // an owning handle from the plain pointer before the cast.
        return IntfCast<IXMLItem>(Share<IXMLNode>(ItemAt(index)));
    }
};
class IXMLRoot : public virtual IXMLNode {
public:
    static constexpr TGUID IID = GuidOf("test.IXMLRoot");
    virtual std::string Get_Versao() = 0;
    virtual std::string Get_Name() = 0;
    virtual std::shared_ptr<IXMLItemList> Get_Item() = 0;
    virtual std::shared_ptr<IXMLItem> Get_Head() = 0;
    virtual void Set_Versao(const std::string& v) = 0;
    virtual void Set_Name(const std::string& v) = 0;
};
class TXMLRoot : public TXMLNode, public IXMLRoot {
public:
    using TXMLNode::TXMLNode;
    XMLDOM_IMPLEMENTS(IXMLRoot, TXMLNode)
    void AfterConstruction() override {
        RegisterChildNode("item", ClassOf<TXMLItem>);
        RegisterChildNode("head", ClassOf<TXMLItem>);
        // The list gathers the children tagged "item". The registration of the same name above is
        // what makes those children TXMLItem objects, so tag and registration must agree.
        FItem = CreateCollection<TXMLItemList>(IXMLItem::IID, "item");
        TXMLNode::AfterConstruction();
    }
    std::string Get_Versao() override { return GetAttributeText("versao"); }
    std::string Get_Name() override { return GetChildText("name"); }
    // Hands out a handle to the one list made at construction, so repeated calls give the same
    // object.
    std::shared_ptr<IXMLItemList> Get_Item() override { return Share(FItem); }
    std::shared_ptr<IXMLItem> Get_Head() override { return GetChildNodeAs<IXMLItem>("head"); }
    void Set_Versao(const std::string& v) override { SetAttributeText("versao", v); }
    void Set_Name(const std::string& v) override { SetChildText("name", v); }

private:
    // A plain pointer that this class does not free; callers get shared handles to it through
    // Share.
    IXMLItemList* FItem = nullptr;
};

// Binding does more than wrap the root: it activates an inactive document and creates the root in
// an empty one. A root of another name or namespace makes the cast throw, and a second call gives
// a new object over the same element.
std::shared_ptr<IXMLRoot> RootOf(const IXMLDocumentPtr& doc, const TXMLBindingRules& rules = {}) {
    return IntfCast<IXMLRoot>(doc->GetDocBinding("root", ClassOf<TXMLRoot>, NS, rules));
}

std::string Wrap(const std::string& inner) { return xmltest::Envelope("root", NS, "", inner); }

// The document's text without the declaration line.
std::string Body(const IXMLDocumentPtr& doc) {
    std::string x = doc->SaveToXML();
    auto p = x.find("?>");
    // Skips "?>" and the line break after it, so the saved text must start with a declaration.
    x = x.substr(p + 3);
    while (!x.empty() && x.back() == '\n') x.pop_back();
    return x;
}

}  // namespace

// Malformed text fails with the reason, then the line and the start of the
// offending source line, however the document came to be parsed: a load,
// an activation, or the activation that GetDocBinding does.
TEST(XmlDocumentParse, MalformedTextFailsWithTheReasonAndTheSourceLine) {
    // Caught by hand rather than with ErrorOf, to check the line number apart from the message.
    try {
        LoadXMLData("<root>\n  <a>1</a>\n  <b>2</c>\n</root>");
        FAIL() << "no error";
    } catch (const EXMLDocError& e) {
        EXPECT_EQ(3, e.Line());
        // The source line is quoted with its indentation.
        EXPECT_EQ("Opening and ending tag mismatch: b line 3 and c\r\nLine: 3\r\n  <b>2</c>", e.Message());
    }
    EXPECT_EQ("EXMLDocError: Document is empty\r\nLine: 1\r\n", ErrorOf([] { LoadXMLData(""); }));

    auto doc = NewXMLDocumentObject();
    // The source has CR LF line ends. The quoted line must stop before the CR and keep its
    // multi-byte letters whole.
    doc->SetXML("<root xmlns=\"urn:korva:test\">\r\n  <b>\xC3\xA7\xC3\xA3o 2</c>\r\n</root>");
    const std::string expected =
        "EXMLDocError: Opening and ending tag mismatch: b line 2 and c\r\nLine: 2\r\n  <b>\xC3\xA7\xC3\xA3o 2</c>";
    EXPECT_EQ(expected, ErrorOf([&] { RootOf(doc); }));
    EXPECT_FALSE(doc->Active());
    // The failed activation left the document inactive with its text in place, so another attempt
    // parses again and fails in the same way.
    EXPECT_EQ(expected, ErrorOf([&] { doc->SetActive(true); }));

    // 40 characters, not bytes: a multi-byte character is never cut.
    const std::string line = "<root>" + std::string(33, 'x') + "\xC3\xA7\xC3\xA7</root";
    // "<root>" gives 6 characters, the x's 33 and the first two-byte letter 1, which makes 40. The
    // second such letter is left out.
    EXPECT_EQ("EXMLDocError: expected '>'\r\nLine: 1\r\n<root>" + std::string(33, 'x') + "\xC3\xA7",
              ErrorOf([&] { doc->LoadFromXML(line); }));
}

TEST(XmlDocumentParse, ExternalEntitiesAreNeitherLoadedNorExpanded) {
    // The process id keeps test runs side by side from sharing the file.
    const std::string secret = rtl::GetTempDir() + "xmldom_secret_" + std::to_string(getpid()) + ".txt";
    // The file has to exist with known content, or not finding that content in the document would
    // prove nothing.
    rtl::WriteFileText(secret, "TOP-SECRET");
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY x SYSTEM \"file://" + secret +
                            "\">]>\n<root><a>&x;</a></root>";
    auto doc = LoadXMLData(xml);
    auto a = doc->DocumentElement()->ChildNodes()->Nodes("a");
    EXPECT_EQ(std::string::npos, doc->SaveToXML().find("TOP-SECRET"));
    EXPECT_EQ(std::string::npos, a->XML().find("TOP-SECRET"));
    // The reference stays a reference: not a single text node.
    EXPECT_THROW(a->Text(), EXMLDocError);
    rtl::DeleteFile(secret);
}

TEST(XmlDocumentParse, BlankTextIsDroppedUnlessPreserved) {
    const std::string xml = "<root>\n  <a>x</a>\n  <b> </b>\n</root>";
    auto doc = LoadXMLData(xml);
    // The blanks between elements go, but the one inside <b> is its sole content and stays.
    EXPECT_EQ(2, doc->DocumentElement()->ChildNodes()->Count());
    EXPECT_EQ(" ", doc->DocumentElement()->ChildNodes()->Nodes("b")->Text());

    auto kept = NewXMLDocumentObject();
    kept->SetParseOptions(poPreserveWhiteSpace);
    kept->LoadFromXML(xml);
    // Two elements and the three runs of blanks around them.
    EXPECT_EQ(5, kept->DocumentElement()->ChildNodes()->Count());
}

TEST(XmlDocument, ActivatesOnDemandAndRoundTripsThroughFiles) {
    const std::string file = rtl::GetTempDir() + "xmldom_doc_" + std::to_string(getpid()) + ".xml";
    rtl::WriteFileText(file, Wrap("<name>Bife &amp; cia</name>"));
    auto doc = NewXMLDocumentObject(file);
    // Naming the file does not read it; that waits for the binding.
    EXPECT_FALSE(doc->Active());
    auto root = RootOf(doc);  // activates
    EXPECT_TRUE(doc->Active());
    EXPECT_EQ("Bife & cia", root->Get_Name());
    root->Set_Name("Picanha <1kg>");
    doc->SaveToFile();
    // A second document read from the file shows what was really written, not what the first still
    // holds in memory.
    auto again = RootOf(LoadXMLDocument(file));
    EXPECT_EQ("Picanha <1kg>", again->Get_Name());
    EXPECT_NE(std::string::npos, rtl::ReadFileText(file).find("Picanha &lt;1kg&gt;"));
    rtl::DeleteFile(file);

    // Text set by SetXML waits for the binding in the same way.
    auto pending = NewXMLDocumentObject();
    pending->SetXML(Wrap("<name>n</name>"));
    EXPECT_FALSE(pending->Active());
    EXPECT_EQ("n", RootOf(pending)->Get_Name());
}

TEST(XmlDocBinding, EmptyDocumentGetsTheElementInItsDefaultNamespace) {
    auto doc = NewXMLDocument();
    auto root = RootOf(doc);
    EXPECT_EQ(std::string("<root xmlns=\"") + NS + "\"/>", Body(doc));
    EXPECT_EQ(NS, root->NamespaceURI());

    auto undeclared = NewXMLDocumentObject();
    undeclared->SetOptions(DefaultDocOptions & ~doNamespaceDecl);
    EXPECT_EQ(NS, RootOf(undeclared)->NamespaceURI());
    // The node still reports its namespace, but the text does not declare it, so parsing this text
    // again would give a root in no namespace.
    EXPECT_EQ("<root/>", Body(undeclared));
}

TEST(XmlDocBinding, SecondBindingGivesANewObjectOverTheSameElement) {
    auto doc = LoadXMLData(Wrap("<name>a</name>"));
    auto first = RootOf(doc);
    auto second = RootOf(doc);
    EXPECT_NE(first.get(), second.get());
    // The objects differ but the DOM node is one, which is why a write through the second is read
    // through the first.
    EXPECT_EQ(first->DOMNode(), second->DOMNode());
    second->Set_Name("b");
    EXPECT_EQ("b", first->Get_Name());
}

TEST(XmlDocBinding, ElementOfAnotherNameOrNamespaceDoesNotCast) {
    // The first root has the right name without the namespace, the second the right namespace
    // under another name.
    for (const std::string& xml : {std::string("<root><name>a</name></root>"),
                                  std::string("<other xmlns=\"") + NS + "\"/>"}) {
        auto doc = LoadXMLData(xml);
        const std::string before = doc->SaveToXML();
        EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { RootOf(doc); })) << xml;
        // A refused binding must not leave a trace, such as a root of its own, in the document.
        EXPECT_EQ(before, doc->SaveToXML());
    }
}

TEST(XmlNodeLookup, PrefixedChildIsFoundByItsLocalName) {
    auto doc = LoadXMLData(std::string("<t:root xmlns:t=\"") + NS + "\"><t:name>x</t:name></t:root>");
    auto root = RootOf(doc);
    // The binding asks for "name" without a prefix; namespace and local name decide the match.
    EXPECT_EQ("x", root->Get_Name());
    EXPECT_EQ("t:root", root->NodeName());
    EXPECT_EQ("root", root->LocalName());
    // A created child takes the parent's namespace and prefix.
    root->ChildNodes()->Nodes("extra");
    EXPECT_NE(std::string::npos, doc->SaveToXML().find("<t:extra/>"));
}

TEST(XmlNodeLookup, ChildInAnotherNamespaceIsNotTheOne) {
    auto doc = LoadXMLData(Wrap("<name xmlns=\"urn:other\">alien</name><tail/>"));
    auto root = RootOf(doc);
    EXPECT_EQ("", root->Get_Name());
    // The foreign <name> is neither read nor changed. The getter appends its own after <tail/>,
    // and an element created by a text read holds an empty text node, hence <name></name> rather
    // than <name/>.
    EXPECT_EQ(Wrap("<name xmlns=\"urn:other\">alien</name><tail/><name></name>"), Body(doc));
}

TEST(XmlNodeLookup, AbsentElementIsAppendedOnceAndThenFound) {
    auto doc = LoadXMLData(Wrap("<a>1</a>"));
    auto root = RootOf(doc);
    EXPECT_EQ("", root->Get_Name());
    auto created = root->ChildNodes()->Last();
    EXPECT_EQ("name", created->NodeName());
    // The second read finds the element the first one added, so the count stays at 2.
    EXPECT_EQ("", root->Get_Name());
    EXPECT_EQ(2, root->ChildNodes()->Count());
    EXPECT_EQ(created.get(), root->ChildNodes()->FindNode("name").get());
}

TEST(XmlNodeLookup, WithoutAutoCreateAbsentNodesFailAndNothingChanges) {
    // Turning off doNodeAutoCreate makes a missing element or attribute an error that names it,
    // where the default would add it.
    auto doc = LoadXMLData(Wrap("<a>1</a>"));
    doc->SetOptions(DefaultDocOptions & ~doNodeAutoCreate);
    auto root = RootOf(doc);
    const std::string before = doc->SaveToXML();
    EXPECT_EQ("EXMLDocError: Node \"name\" not found", ErrorOf([&] { root->Get_Name(); }));
    EXPECT_EQ("EXMLDocError: Node \"versao\" not found", ErrorOf([&] { root->Get_Versao(); }));
    EXPECT_EQ(before, doc->SaveToXML());
}

// With doReadWithoutCreate the reads of absent elements and attributes give
// their empty values and leave the document's text as it was; a child node
// that is absent stays out of the document until something is written into
// it, and then comes in with every absent node above it.
TEST(XmlReadWithoutCreate, ReadsLeaveTheDocumentUnchanged) {
    auto doc = LoadXMLData(Wrap("<name/><item kind=\"a\"><code>1</code></item>"));
    doc->SetOptions(DefaultDocOptions | doReadWithoutCreate);
    auto root = RootOf(doc);
    const std::string before = doc->SaveToXML();
    EXPECT_EQ("", root->Get_Name());  // empty, and left without a text node
    EXPECT_EQ("", root->Get_Versao());
    // A generic value read tells an absent child from an empty text by giving Null; the text
    // getters give "" for both.
    EXPECT_TRUE(root->ChildValues("cUF").IsNull());
    auto item = root->Get_Item()->Get_Item(0);
    EXPECT_EQ("a", item->Get_Kind());
    EXPECT_EQ("", item->Get_Sub()->Get_Code());
    auto head = root->Get_Head();
    auto sub = head->Get_Sub();
    EXPECT_EQ("", sub->Get_Code());
    EXPECT_EQ("", sub->Get_Kind());
    EXPECT_TRUE(sub->NodeValue().IsNull());
    EXPECT_FALSE(head->HasChildNodes());
    EXPECT_EQ(0, sub->ChildNodes()->Count());
    // The absent node keeps its identity between reads. Without that, a write through one handle
    // would not be seen through another taken earlier.
    EXPECT_EQ(head.get(), root->Get_Head().get());  // the same node on every read
    EXPECT_EQ(head.get(), root->ChildNodes()->Nodes("head").get());
    EXPECT_EQ(sub.get(), head->Get_Sub().get());
    // FindNode reports what the document holds, so it gives null here, where Nodes hands out the
    // absent node.
    EXPECT_EQ(nullptr, root->ChildNodes()->FindNode("head"));
    EXPECT_EQ(2, root->ChildNodes()->Count());
    EXPECT_EQ(before, doc->SaveToXML());

    // A write into the absent grandchild brings in its parent too, at the end.
    sub->Set_Code("7");
    EXPECT_EQ(Wrap("<name/><item kind=\"a\"><code>1</code></item><head><sub><code>7</code></sub></head>"), Body(doc));
    // Once written, the handle taken before is the node in the document, not a copy of it.
    EXPECT_EQ(head.get(), root->ChildNodes()->FindNode("head").get());
    EXPECT_EQ("7", root->Get_Head()->Get_Sub()->Get_Code());
    // Writes into other absent nodes create them where a write always does.
    root->Set_Name("x");
    root->Get_Item()->Get_Item(0)->Get_Sub()->Set_Code("2");
    // Writing an attribute brings an absent node in as writing text does.
    root->ChildNodes()->Nodes("tail")->SetAttribute("n", rtl::Variant("1"));
    EXPECT_EQ(Wrap("<name>x</name><item kind=\"a\"><code>1</code><sub><code>2</code></sub></item>"
                   "<head><sub><code>7</code></sub></head><tail n=\"1\"/>"),
              Body(doc));
}

TEST(XmlReadWithoutCreate, WithoutAutoCreateReadsGiveEmptyValuesAndWritesFail) {
    auto doc = LoadXMLData(Wrap("<item/>"));
    // The two options together make absent nodes readable but not creatable.
    doc->SetOptions((DefaultDocOptions & ~doNodeAutoCreate) | doReadWithoutCreate);
    auto root = RootOf(doc);
    const std::string before = doc->SaveToXML();
    EXPECT_EQ("", root->Get_Name());
    auto sub = root->Get_Head()->Get_Sub();
    EXPECT_EQ("", sub->Get_Code());
    EXPECT_EQ("EXMLDocError: Node \"code\" not found", ErrorOf([&] { sub->Set_Code("1"); }));
    // The error names the node that could not be created: "code" when text is written below sub,
    // "sub" itself when the attribute would go on it.
    EXPECT_EQ("EXMLDocError: Node \"sub\" not found", ErrorOf([&] { sub->SetAttribute("k", rtl::Variant("v")); }));
    EXPECT_EQ(before, doc->SaveToXML());
}

TEST(XmlText, SingleTextRule) {
    struct Case {
        const char* inner;
        const char* text;  // nullptr: the single-text error
    };
    // CDATA counts as the single text. A comment beside a text makes two child nodes, and an
    // element is no text, so both of those give the error.
    const Case cases[] = {
        {"<name/>", ""},
        {"<name>Alcatra</name>", "Alcatra"},
        {"<name><![CDATA[a<b]]></name>", "a<b"},
        {"<name><x/></name>", nullptr},
        {"<name>a<!--c--></name>", nullptr},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, since the write changes the document.
        auto root = RootOf(LoadXMLData(Wrap(c.inner)));
        if (c.text) {
            EXPECT_EQ(c.text, root->Get_Name()) << c.inner;
            root->Set_Name("novo");
            EXPECT_EQ("novo", root->Get_Name()) << c.inner;
        } else {
            const std::string err = "EXMLDocError: Element \"name\" does not contain a single text node";
            EXPECT_EQ(err, ErrorOf([&] { root->Get_Name(); })) << c.inner;
            // Writing follows the same rule as reading: it does not replace mixed content.
            EXPECT_EQ(err, ErrorOf([&] { root->Set_Name("x"); })) << c.inner;
        }
    }
}

TEST(XmlText, WriteChangesTheTextInPlace) {
    auto doc = LoadXMLData(Wrap("<name>a</name><b/>"));
    auto root = RootOf(doc);
    // Emptying the text must keep the element where it is, before <b/>, for the next write to
    // fill. The ampersand is escaped on saving.
    root->Set_Name("");
    root->Set_Name("x & y");
    EXPECT_EQ(Wrap("<name>x &amp; y</name><b/>"), Body(doc));
}

// Texts as parsed, short ones (kept inside their node) and long ones, are
// rewritten longer, shorter and empty, moved and dropped like any other.
TEST(XmlText, ParsedTextsOfAnyLengthAreRewrittenMovedAndDropped) {
    const std::string longText(40, 'L');
    struct Case {
        std::string before, after;
    };
    // The pairs go from short to long, long to short, to empty and from empty, and between two
    // texts of one length.
    const Case cases[] = {{"a", longText}, {longText, "b"}, {"1234567", ""}, {"", "12345678901234567890"},
                          {"x", "y"}};
    for (const Case& c : cases) {
        auto doc = LoadXMLData(Wrap("<name>" + c.before + "</name><item><code>" + c.before + "</code></item>"));
        auto root = RootOf(doc);
        EXPECT_EQ(c.before, root->Get_Name());
        root->Set_Name(c.after);
        // A second rewrite of the same text, twice as long: for the pair x, y the name ends as
        // "yy" while the code stays "y".
        root->Set_Name(c.after + c.after);
        auto items = root->Get_Item();
        items->Get_Item(0)->Set_Code(c.after);
        auto added = items->Add();
        added->Set_Code(c.before);
        // Add on a node already in the tree moves it and makes no copy, so the expected text has a
        // single <name>, now last.
        root->ChildNodes()->Add(root->ChildNodes()->Nodes("name"));  // moved to the end
        EXPECT_EQ(Wrap("<item><code>" + c.after + "</code></item><item><code>" + c.before + "</code></item><name>" +
                       c.after + c.after + "</name>"),
                  Body(doc))
            << c.before;
        // The first item goes, leaving the added one with the old text.
        items->Delete(0);
        root->ChildNodes()->Delete("name");
        EXPECT_EQ(Wrap("<item><code>" + c.before + "</code></item>"), Body(doc)) << c.before;
    }
}

TEST(XmlAttribute, ReadsWritesAndNullOption) {
    auto doc = LoadXMLData(Wrap(""));
    auto root = RootOf(doc);
    // GetAttribute does not create what it misses, unlike the getter in the next statement.
    EXPECT_TRUE(root->GetAttribute("versao").IsNull());
    EXPECT_EQ("", root->Get_Versao());  // created empty
    EXPECT_TRUE(root->HasAttribute("versao"));
    root->Set_Versao("4.00");
    // An empty string keeps the attribute with an empty value; a Null variant, further down,
    // removes it.
    root->Set_Versao("");
    EXPECT_EQ(std::string("<root xmlns=\"") + NS + "\" versao=\"\"/>", Body(doc));
    root->SetAttribute("versao", rtl::Variant::Null());
    EXPECT_FALSE(root->HasAttribute("versao"));
    // Without doAttrNull a missing attribute reads as an empty string, so it can no longer be told
    // from an empty one by its value.
    doc->SetOptions(DefaultDocOptions & ~doAttrNull);
    EXPECT_EQ("", rtl::VarToStr(root->GetAttribute("versao")));
    EXPECT_FALSE(root->GetAttribute("versao").IsNull());
}

TEST(XmlNodeValue, EmptyElementIsNullAndNullIsNoText) {
    auto root = RootOf(LoadXMLData(Wrap("<name/><b>7</b>")));
    EXPECT_TRUE(root->ChildValues("name").IsNull());
    EXPECT_EQ("7", rtl::VarToStr(root->ChildValues("b")));
    // Turning Null into text with VarToText is an error, not an empty string, so callers must test
    // for Null first.
    EXPECT_EQ("EVariantTypeCastError: Could not convert variant of type (Null) into type (String)",
              ErrorOf([&] { VarToText(root->ChildValues("name")); }));
}

TEST(XmlCollection, ItemsAreTheItemChildrenInDocumentOrder) {
    // Item 1 is the third child of the root: <name> and <tail/> are passed over in the count.
    auto doc = LoadXMLData(Wrap("<item><code>1</code></item><name>n</name><item><code>2</code></item><tail/>"));
    auto root = RootOf(doc);
    auto items = root->Get_Item();
    EXPECT_EQ(items.get(), root->Get_Item().get());
    ASSERT_EQ(2, items->Count());
    EXPECT_EQ("1", items->Get_Item(0)->Get_Code());
    EXPECT_EQ("2", items->Get_Item(1)->Get_Code());
    EXPECT_EQ("EListError: List index out of bounds (-1)", ErrorOf([&] { items->Get_Item(-1); }));
    EXPECT_EQ("EListError: List index out of bounds (2)", ErrorOf([&] { items->Get_Item(2); }));
}

TEST(XmlCollection, AddAppendsAtTheEndOfTheParentAndInsertCountsAllChildren) {
    auto doc = LoadXMLData(Wrap("<item><code>1</code></item><name>n</name>"));
    auto root = RootOf(doc);
    auto items = root->Get_Item();
    items->Add();
    // The new item goes behind <name>, at the end of the parent, not straight after the last item.
    EXPECT_EQ(Wrap("<item><code>1</code></item><name>n</name><item/>"), Body(doc));
    EXPECT_EQ(2, items->Count());
    items->Insert(1);  // before <name>, the second child node
    EXPECT_EQ(Wrap("<item><code>1</code></item><item/><name>n</name><item/>"), Body(doc));
    EXPECT_EQ(3, items->Count());
    // The root has four children here, three items and <name>. Index 4 is one past the last and
    // still valid.
    items->Insert(4);  // the child count: appends
    EXPECT_EQ(4, items->Count());

    const std::string before = doc->SaveToXML();
    // -1 stands for appending, so -2 is the first index refused below.
    EXPECT_EQ("EArgumentOutOfRangeException: Argument out of range", ErrorOf([&] { items->Insert(-2); }));
    // With five children by now, 5 would still append and 6 is the first index refused above.
    EXPECT_EQ("EArgumentOutOfRangeException: Argument out of range", ErrorOf([&] { items->Insert(6); }));
    EXPECT_EQ(before, doc->SaveToXML());

    items->Delete(0);
    EXPECT_EQ(3, items->Count());
    // Remove returns the position the item had.
    EXPECT_EQ(0, items->Remove(items->Nodes(0)));
    // Clears the items and leaves the other children of the parent, as <name> shows.
    items->Clear();
    EXPECT_EQ(0, items->Count());
    EXPECT_EQ(Wrap("<name>n</name>"), Body(doc));
}

// Each binding chooses what a list Insert outside -1..the child count does.
TEST(XmlCollection, InsertOutOfRangeFollowsTheBindingsRules) {
    struct Case {
        TInsertOutOfRange rule;
        int index;
        const char* error;  // null: appended
    };
    // The document has two children, so -1..2 are in range, and 3 and -2 lie just outside.
    // AppendPastEnd is lenient at the upper end alone: -2 still fails.
    const Case cases[] = {
        {TInsertOutOfRange::ArgumentError, 3, "EArgumentOutOfRangeException: Argument out of range"},
        {TInsertOutOfRange::ArgumentError, -2, "EArgumentOutOfRangeException: Argument out of range"},
        {TInsertOutOfRange::ListError, 3, "EListError: List index out of bounds (3)"},
        {TInsertOutOfRange::ListError, -2, "EListError: List index out of bounds (-2)"},
        {TInsertOutOfRange::AppendPastEnd, 3, nullptr},
        {TInsertOutOfRange::AppendPastEnd, 100, nullptr},
        {TInsertOutOfRange::AppendPastEnd, -2, "EArgumentOutOfRangeException: Argument out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto doc = LoadXMLData(Wrap("<item><code>1</code></item><name>n</name>"));
        // The rule comes in with the binding, through RootOf's second argument, and reaches the
        // list from there.
        auto items = RootOf(doc, {c.rule})->Get_Item();
        const std::string before = doc->SaveToXML();
        if (c.error) {
            EXPECT_EQ(c.error, ErrorOf([&] { items->Insert(c.index); }));
            // A refused Insert must not leave a half-added element behind.
            EXPECT_EQ(before, doc->SaveToXML());
        } else {
            items->Insert(c.index);
            EXPECT_EQ(Wrap("<item><code>1</code></item><name>n</name><item/>"), Body(doc));
            EXPECT_EQ(2, items->Count());
        }
    }
}

TEST(XmlCollection, EmptyListReadChangesNothing) {
    auto doc = LoadXMLData(Wrap("<name>n</name>"));
    const std::string before = doc->SaveToXML();
    // Asking for the list creates nothing, even under the default options where a text getter
    // would append its element.
    EXPECT_EQ(0, RootOf(doc)->Get_Item()->Count());
    EXPECT_EQ(before, doc->SaveToXML());
}

namespace {
// A list declared without its item tag, as a binding may by mistake.
class TXMLUntaggedRoot : public TXMLRoot {
public:
    using TXMLRoot::TXMLRoot;
    // The base call sets up the regular "item" list first; this one is a second list on the same
    // node, with an empty tag.
    void AfterConstruction() override {
        TXMLRoot::AfterConstruction();
        FList = CreateCollection<TXMLItemList>(IXMLItem::IID, "");
    }
    IXMLItemList* FList = nullptr;
};
}  // namespace

TEST(XmlCollection, ListWithoutItemTagRefusesNewItems) {
    auto doc = LoadXMLData(Wrap(""));
    // Bound directly, since RootOf is fixed to TXMLRoot.
    auto root = doc->GetDocBinding("root", ClassOf<TXMLUntaggedRoot>, NS);
    auto* untagged = dynamic_cast<TXMLUntaggedRoot*>(root.get());
    ASSERT_NE(untagged, nullptr);
    const std::string before = doc->SaveToXML();
    // Without a tag the list cannot name a new element, so Add throws before touching the
    // document.
    EXPECT_EQ("EXMLDocError: ItemTag property is not initialized", ErrorOf([&] { untagged->FList->Add(); }));
    EXPECT_EQ(before, doc->SaveToXML());
}

TEST(XmlCast, NodeAnswersOnlyToItsOwnInterfaces) {
    auto root = RootOf(LoadXMLData(Wrap("<item/><name/>")));
    auto item = root->Get_Item()->Nodes(0);
    // The item was fetched as a general node, yet it answers to IXMLItem because "item" is
    // registered with that class. <name> below is not registered and does not.
    EXPECT_TRUE(Supports<IXMLItem>(item));
    EXPECT_FALSE(Supports<IXMLRoot>(item));
    EXPECT_FALSE(Supports<IXMLNodeCollection>(item));
    EXPECT_TRUE(Supports<IXMLNodeCollection>(root->Get_Item()));
    auto plain = root->ChildNodes()->Nodes("name");
    EXPECT_FALSE(Supports<IXMLItem>(plain));
    EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { IntfCast<IXMLItem>(plain); }));
}

TEST(XmlLifetime, AHeldNodeKeepsItsDocumentAlive) {
    std::shared_ptr<IXMLItemList> items;
    std::shared_ptr<IXMLItem> item;
    {
        // The document and root handles end with this block; just the list and the item stay held.
        auto doc = LoadXMLData(Wrap("<item><code>9</code></item>"));
        items = RootOf(doc)->Get_Item();
        item = items->Get_Item(0);
    }
    EXPECT_EQ("9", item->Get_Code());
    // The list must still be able to write, not just read what was loaded.
    items->Add();
    EXPECT_EQ(2, items->Count());
    EXPECT_NE(nullptr, item->OwnerDocument()->DocumentElement());
}

// Node objects take their memory from their document; a document that dies
// leaves it to the next one of its thread. Documents one after another, and
// on threads side by side, each read their own values, and one held past
// the others' lives keeps its own.
TEST(XmlLifetime, DocumentsOneAfterAnotherReadTheirOwnNodes) {
    // The values carry the round, so a node that shows another document's data is caught: in round
    // 2, item 5 must read code 2005, kind "2" and sub code "s5".
    auto readAll = [](int round) {
        std::string inner;
        for (int i = 0; i < 400; ++i)
            inner += "<item kind=\"" + std::to_string(round) + "\"><code>" + std::to_string(round * 1000 + i) +
                     "</code><sub><code>s" + std::to_string(i) + "</code></sub></item>";
        auto doc = LoadXMLData(Wrap(inner));
        auto items = RootOf(doc)->Get_Item();
        bool right = items->Count() == 400;
        for (int i = 0; right && i < 400; ++i) {
            auto item = items->Get_Item(i);
            right = item->Get_Code() == std::to_string(round * 1000 + i) && item->Get_Kind() == std::to_string(round) &&
                    item->Get_Sub()->Get_Code() == "s" + std::to_string(i);
        }
        // The last item's sub is returned along with the result. While the caller holds it, this
        // round's document stays alive.
        return std::make_pair(right, items->Get_Item(399)->Get_Sub());
    };
    // Round 1 is kept through the rounds that follow and read again after them.
    auto [firstRight, held] = readAll(1);
    EXPECT_TRUE(firstRight);
    // The returned pair is dropped at once, so one document is gone before the next is loaded.
    for (int round = 2; round <= 4; ++round) EXPECT_TRUE(readAll(round).first) << round;
    EXPECT_EQ("s399", held->Get_Code());

    bool threadsRight[2] = {false, false};
    // Each thread loads two documents in turn, so the second can take over what the first left.
    // The threads write to separate array elements.
    std::thread one([&] { threadsRight[0] = readAll(5).first && readAll(6).first; });
    std::thread two([&] { threadsRight[1] = readAll(7).first && readAll(8).first; });
    // Both joins come before the results are read, which is what makes the reads see the threads'
    // writes.
    one.join();
    two.join();
    EXPECT_TRUE(threadsRight[0]);
    EXPECT_TRUE(threadsRight[1]);
}

TEST(XmlGeneric, ChildOperationsReachUnboundNodes) {
    auto doc = LoadXMLData(Wrap("<a>1</a><b>2</b>"));
    auto root = RootOf(doc);
    auto list = root->ChildNodes();
    // The index puts the new child between <a> and <b>.
    auto c = root->AddChild("c", 1);
    c->SetText("3");
    EXPECT_EQ(Wrap("<a>1</a><c>3</c><b>2</b>"), Body(doc));
    EXPECT_EQ("b", c->NextSibling()->NodeName());
    EXPECT_EQ("a", c->PreviousSibling()->NodeName());
    // The DOM nodes are compared, not the objects, since several objects can stand over one
    // element.
    EXPECT_EQ(root->DOMNode(), c->ParentNode()->DOMNode());
    list->Add(list->Nodes("a"));  // moves it to the end
    EXPECT_EQ(Wrap("<c>3</c><b>2</b><a>1</a>"), Body(doc));
    list->Delete("b");
    EXPECT_EQ(Wrap("<c>3</c><a>1</a>"), Body(doc));
    // Given a namespace of its own, the child declares its prefix itself instead of taking the
    // parent's.
    auto other = root->AddChild("o:x", "urn:other");
    EXPECT_EQ("urn:other", other->NamespaceURI());
    EXPECT_NE(std::string::npos, doc->SaveToXML().find("<o:x xmlns:o=\"urn:other\"/>"));
    // A node's own XML does not repeat the default namespace it inherits from the root.
    EXPECT_EQ("<c>3</c>", list->First()->XML());
}

// A node taken out, put back and taken out again goes once with its document.
TEST(XmlLifetime, ANodeTakenOutTwiceIsFreedOnce) {
    auto doc = LoadXMLData(Wrap("<a><x>1</x></a><b/>"));
    auto list = RootOf(doc)->ChildNodes();
    auto a = list->Nodes("a");
    auto x = a->ChildNodes()->Nodes("x");
    list->Remove(a);
    list->Add(a);
    a->ChildNodes()->Remove(x);  // left out inside a node left out below
    // Now <a> is out for the second time, with x out on its own. The handles and the document are
    // released at the end of the scope, and that release is part of the test.
    list->Remove(a);
    EXPECT_EQ(Wrap("<b/>"), Body(doc));
}

// An attribute taken out, by position, by node, by clearing or by a null
// value, stays readable and writable through a handle held before, outside
// the document, as an element taken out does.
TEST(XmlLifetime, AHeldAttributeOutlivesItsRemoval) {
    auto doc = LoadXMLData(std::string("<root xmlns=\"") + NS +
                           "\" xml:id=\"k\" versao=\"4.00\" tipo=\"1\" a=\"x\" b=\"y\"/>");
    auto root = RootOf(doc);
    auto attrs = root->AttributeNodes();
    // The namespace declaration is not among the attribute nodes, so position 0 is xml:id.
    auto id = attrs->Nodes(0);
    auto versao = attrs->Nodes(1);
    auto tipo = attrs->Nodes("tipo");
    auto a = attrs->Nodes("a");
    auto b = attrs->Nodes("b");
    attrs->Delete(0);
    // With xml:id gone, position 0 is now versao.
    root->AttributeNodes()->Delete(0);
    root->SetAttribute("tipo", rtl::Variant::Null());
    root->AttributeNodes()->Remove(root->AttributeNodes()->Nodes("a"));
    // By now b is the one attribute left to clear.
    root->AttributeNodes()->Clear();
    EXPECT_EQ(std::string("<root xmlns=\"") + NS + "\"/>", Body(doc));
    struct Held {
        IXMLNodePtr node;
        const char *name, *value;
    };
    for (const Held& h : {Held{id, "xml:id", "k"}, Held{versao, "versao", "4.00"}, Held{tipo, "tipo", "1"},
                          Held{a, "a", "x"}, Held{b, "b", "y"}}) {
        EXPECT_EQ(h.name, h.node->NodeName());
        EXPECT_EQ(h.value, h.node->Text());
        EXPECT_EQ(std::string(h.name) + "=\"" + h.value + "\"", h.node->XML());
        EXPECT_FALSE(root->HasAttribute(h.name)) << h.name;
    }
    versao->SetText("3.10");
    EXPECT_EQ("3.10", rtl::VarToStr(versao->NodeValue()));
    // Setting the name again makes a separate attribute, so the held one keeps 3.10 while the
    // document shows 4.00.
    root->Set_Versao("4.00");  // a new attribute, not the one taken out
    EXPECT_EQ("3.10", versao->Text());
    EXPECT_EQ(std::string("<root xmlns=\"") + NS + "\" versao=\"4.00\"/>", Body(doc));
    // The ID taken out is no longer the document's: the element given it again is found by it.
    root->SetAttribute("xml:id", "k");
    auto found = SelectSingleNode(doc->Node(), "id('k')");
    ASSERT_NE(nullptr, found);
    // Also shows that the removed attribute no longer holds the ID, although its handle is still
    // alive.
    EXPECT_EQ(root->DOMNode(), found->DOMNode());
}

// A new value for an attribute, by any of its writes, leaves a text node
// taken from it before readable with the old text; the attribute reads the
// new one, and an ID is found by its new value only.
TEST(XmlLifetime, AHeldAttributeTextOutlivesANewValue) {
    // One way of writing the attribute: its label for the trace, the write itself and the
    // attributes expected in the saved text.
    struct Caso {
        const char* como;
        std::function<void(const IXMLNodePtr& root, const IXMLNodePtr& attr)> escreve;
        const char* corpo;  // the attributes the document then holds
    };
    const std::vector<Caso> casos = {
        {"SetAttribute", [](auto& root, auto&) { root->SetAttribute("versao", "2"); }, " versao=\"2\""},
        {"Set_Versao", [](auto& root, auto&) { IntfCast<IXMLRoot>(root)->Set_Versao("2"); }, " versao=\"2\""},
        {"the attribute's SetText", [](auto&, auto& attr) { attr->SetText("2"); }, " versao=\"2\""},
        {"a removed attribute's SetText",
         [](auto& root, auto& attr) {
             // Removed first, so the new value goes to an attribute outside the document and the
             // saved root shows none.
             root->AttributeNodes()->Remove(attr);
             attr->SetText("2");
         },
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        auto doc = LoadXMLData(std::string("<root xmlns=\"") + NS + "\" versao=\"1\"/>");
        IXMLNodePtr root = RootOf(doc);
        auto attr = root->AttributeNodes()->Nodes("versao");
        // Taken before the write. It must keep "1" while the attribute gets a new text node for
        // "2".
        auto texto = attr->ChildNodes()->Nodes(0);
        c.escreve(root, attr);
        EXPECT_EQ("#text", texto->NodeName());
        EXPECT_EQ("1", texto->Text());
        EXPECT_EQ("2", attr->Text());
        EXPECT_EQ("2", attr->ChildNodes()->Nodes(0)->Text());
        EXPECT_EQ(std::string("<root xmlns=\"") + NS + "\"" + c.corpo + "/>", Body(doc));
    }
    auto doc = LoadXMLData(std::string("<root xmlns=\"") + NS + "\" xml:id=\"k\"/>");
    auto root = RootOf(doc);
    auto texto = root->AttributeNodes()->Nodes(0)->ChildNodes()->Nodes(0);
    root->SetAttribute("xml:id", "m");
    EXPECT_EQ("k", texto->Text());
    // The old ID must stop matching although its text node is still held.
    EXPECT_EQ(nullptr, SelectSingleNode(doc->Node(), "id('k')"));
    auto found = SelectSingleNode(doc->Node(), "id('m')");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(root->DOMNode(), found->DOMNode());
}

TEST(XmlGeneric, AutoIndentPutsNewElementsOnLinesOfTheirOwn) {
    auto doc = LoadXMLData("<root><a>1</a></root>");
    doc->SetOptions(DefaultDocOptions | doNodeAutoIndent);
    doc->DocumentElement()->ChildNodes()->Nodes("a")->AddChild("b");
    // The new element starts a line of its own, indented by four spaces at two levels below the
    // root. The closing tag and the elements already there get no new lines.
    EXPECT_EQ("<root><a>1\n    <b/></a></root>", Body(doc));
}
