// Child classes registered through a table that every node of a class
// shares, and attributes read where they stand.
#include <gtest/gtest.h>

#include "xmldom/XMLDoc.h"

using namespace xmldom;

namespace {

constexpr const char* kNs = "urn:korva:regs";

class IXMLRegA : public virtual IXMLNode {
public:
    static constexpr TGUID IID = GuidOf("regtest.IXMLRegA");
};
class TXMLRegA : public TXMLNode, public IXMLRegA {
public:
    using TXMLNode::TXMLNode;
    XMLDOM_IMPLEMENTS(IXMLRegA, TXMLNode)
};
class IXMLRegB : public virtual IXMLNode {
public:
    static constexpr TGUID IID = GuidOf("regtest.IXMLRegB");
};
class TXMLRegB : public TXMLNode, public IXMLRegB {
public:
    using TXMLNode::TXMLNode;
    XMLDOM_IMPLEMENTS(IXMLRegB, TXMLNode)
};

// <part> children <a> and <b> get their classes from the class's table.
class TXMLRegPart : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    void AfterConstruction() override {
        static const TChildRegistrations regs = {
            {"a", ClassOf<TXMLRegA>, nullptr},
            {"b", ClassOf<TXMLRegB>, nullptr},
        };
        RegisterChildNodes(regs);
        TXMLNode::AfterConstruction();
    }
    // What a hand-written class may do after its table: one name changes class.
    void Rebind() { RegisterChildNode("a", ClassOf<TXMLRegB>); }
};
// <twice> is named twice: the later row holds, as with one registration
// after the other.
class TXMLRegRoot : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    void AfterConstruction() override {
        static const TChildRegistrations regs = {
            {"part", ClassOf<TXMLRegPart>, nullptr},
            {"twice", ClassOf<TXMLRegA>, nullptr},
            {"twice", ClassOf<TXMLRegB>, nullptr},
        };
        RegisterChildNodes(regs);
        TXMLNode::AfterConstruction();
    }
};

TXMLRegPart* PartAt(const IXMLNodePtr& root, int index) {
    return dynamic_cast<TXMLRegPart*>(root->ChildNodes()->Nodes(index).get());
}

}  // namespace

TEST(XmlRegistrationTable, RowsActAsRegistrationsInOrderAndOneNodeMayChangeItsOwn) {
    auto doc = LoadXMLData(std::string("<root xmlns=\"") + kNs +
                           "\"><part><a/><b/></part><part><a/><b/></part><twice/></root>");
    auto root = doc->GetDocBinding("root", ClassOf<TXMLRegRoot>, kNs);
    TXMLRegPart* first = PartAt(root, 0);
    TXMLRegPart* second = PartAt(root, 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(Supports<IXMLRegB>(root->ChildNodes()->Nodes("twice")));
    EXPECT_FALSE(Supports<IXMLRegA>(root->ChildNodes()->Nodes("twice")));
    EXPECT_TRUE(Supports<IXMLRegA>(first->ChildNodes()->Nodes("a")));

    first->Rebind();  // its children get new objects, of the changed class
    EXPECT_TRUE(Supports<IXMLRegB>(first->ChildNodes()->Nodes("a")));
    EXPECT_TRUE(Supports<IXMLRegB>(first->ChildNodes()->Nodes("b")));
    // the table the class shares is unchanged for its other nodes
    EXPECT_TRUE(Supports<IXMLRegA>(second->ChildNodes()->Nodes("a")));
    EXPECT_FALSE(Supports<IXMLRegB>(second->ChildNodes()->Nodes("a")));
    EXPECT_TRUE(Supports<IXMLRegB>(second->ChildNodes()->Nodes("b")));
}

namespace {
class TXMLRegAttrs : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    std::string Read(const char* name) { return GetAttributeText(name); }
};
}  // namespace

// An attribute's value is its whole text, whatever nodes hold it; an
// absent one is added empty (the absent-node rule).
TEST(XmlAttribute, ValueIsItsWholeTextAndAnAbsentOneIsAddedEmpty) {
    auto doc = LoadXMLData(
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r plain=\"v&amp;1\" ref=\"1&e;2\" empty=\"\"/>");
    auto r = dynamic_cast<TXMLRegAttrs*>(doc->GetDocBinding("r", ClassOf<TXMLRegAttrs>).get());
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("v&1", r->Read("plain"));
    EXPECT_EQ("1x2", r->Read("ref"));
    EXPECT_EQ("", r->Read("empty"));
    EXPECT_FALSE(r->HasAttribute("absent"));
    EXPECT_EQ("", r->Read("absent"));
    EXPECT_TRUE(r->HasAttribute("absent"));
}

namespace {
TXMLNode* ObjectOf(const IXMLNodePtr& n) { return dynamic_cast<TXMLNode*>(n.get()); }
}  // namespace

// A lookup makes a child's object once: its parent gives the same one again,
// its child list takes it, and a change of the parent's classes makes it
// anew. Two objects of one element (a second binding) keep each their own.
TEST(XmlRegistrationTable, ALookupsObjectIsKeptByItsParentUntilItsClassesChange) {
    auto doc = LoadXMLData(std::string("<root xmlns=\"") + kNs + "\"><part><b/><a/></part></root>");
    TXMLNode* root = ObjectOf(doc->GetDocBinding("root", ClassOf<TXMLRegRoot>, kNs));
    auto* part = dynamic_cast<TXMLRegPart*>(root->ReadChildElement("part"));
    ASSERT_NE(nullptr, part);
    TXMLNode* a = part->ReadChildElement("a");
    EXPECT_NE(nullptr, dynamic_cast<TXMLRegA*>(a));
    EXPECT_EQ(a, part->ReadChildElement("a"));
    EXPECT_EQ(part, root->ReadChildElement("part"));

    TXMLNode* again = ObjectOf(doc->GetDocBinding("root", ClassOf<TXMLRegRoot>, kNs));
    ASSERT_NE(root, again);
    TXMLNode* otherPart = again->ReadChildElement("part");
    EXPECT_NE(part, otherPart);
    EXPECT_EQ(part->DOMNode(), otherPart->DOMNode());
    EXPECT_EQ(otherPart, again->ReadChildElement("part"));
    EXPECT_EQ(part, root->ReadChildElement("part"));
    EXPECT_EQ(otherPart, ObjectOf(again->ChildNodes()->Nodes(0)));
    EXPECT_EQ(part, ObjectOf(root->ChildNodes()->Nodes(0)));

    EXPECT_EQ(a, ObjectOf(part->ChildNodes()->Nodes(1)));
    part->Rebind();
    TXMLNode* b = part->ReadChildElement("b");
    TXMLNode* a2 = part->ReadChildElement("a");
    EXPECT_NE(a, a2);
    EXPECT_NE(nullptr, dynamic_cast<TXMLRegB*>(a2));
    EXPECT_EQ(a2, part->ReadChildElement("a"));
    EXPECT_EQ(b, ObjectOf(part->ChildNodes()->Nodes(0)));
    EXPECT_EQ(a2, ObjectOf(part->ChildNodes()->Nodes(1)));
}

// A child moved out through the lists and back keeps no object from before
// it left: after its parent's classes change, a lookup gives one of the
// class registered then.
TEST(XmlRegistrationTable, AChildMovedOutAndBackGetsTheClassRegisteredNow) {
    auto doc = LoadXMLData(std::string("<root xmlns=\"") + kNs + "\"><part><a/><b/></part></root>");
    TXMLNode* root = ObjectOf(doc->GetDocBinding("root", ClassOf<TXMLRegRoot>, kNs));
    auto* part = dynamic_cast<TXMLRegPart*>(root->ReadChildElement("part"));
    ASSERT_NE(nullptr, part);
    EXPECT_NE(nullptr, dynamic_cast<TXMLRegA*>(part->ReadChildElement("a")));
    root->ChildNodes()->Add(part->ChildNodes()->Nodes("a"));  // out, to the end of root
    part->Rebind();
    part->ChildNodes()->Add(root->ChildNodes()->Nodes("a"));  // and back
    part->Rebind();
    EXPECT_NE(nullptr, dynamic_cast<TXMLRegB*>(part->ReadChildElement("a")));
    EXPECT_EQ(1, part->ChildNodes()->IndexOf("a"));
}
