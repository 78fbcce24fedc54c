// What both CT-e layouts do alike: the document root, the absent-element
// rule, the single-text rule, lists, namespaces and the separation of the
// two layouts' types.
#include <gtest/gtest.h>

#include <set>

#include "CTeTestSupport.h"
#include "xmlbinding/cte_v104/procCTe_v104.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"

using namespace ctetest;
namespace v104 = procCTe_v104;
namespace v200 = procCTe_v200;

// Same-named interfaces of the two layouts are distinct types.
TEST(CTeLayouts, EveryInterfaceHasAnIdentifierOfItsOwn) {
    // A set drops duplicates while count does not, so the two agree only when no identifier is
    // repeated, within a layout or across both.
    std::set<std::pair<uint64_t, uint64_t>> ids;
    int count = 0;
// LAYOUT is not a parameter: the preprocessor resolves it where COLLECT is expanded, so redefining
// it between the two blocks points the same macro at the other namespace.
#define COLLECT(P, Type, ...)                                   \
    ids.insert({LAYOUT::IXML##Type::IID.Hi, LAYOUT::IXML##Type::IID.Lo}); \
    ++count;
#define LAYOUT v104
    CTE104_NODE_TYPES(COLLECT, CTE104_)
    CTE104_LIST_TYPES(COLLECT, CTE104_)
    CTE104_ELEMENT_LIST_TYPES(COLLECT, CTE104_)
    EXPECT_EQ(95, count);
#undef LAYOUT
#define LAYOUT v200
    CTE200_NODE_TYPES(COLLECT, CTE200_)
    CTE200_LIST_TYPES(COLLECT, CTE200_)
    CTE200_ELEMENT_LIST_TYPES(COLLECT, CTE200_)
#undef LAYOUT
#undef COLLECT
    EXPECT_EQ(95 + 97, count);
    // 95 + 97 = 192 insertions must leave 192 entries; one identifier shared by two interfaces
    // would leave 191.
    EXPECT_EQ(95u + 97u, ids.size());
    // The identifier comes from the name qualified by its layout, which is what keeps the two
    // IXMLIde apart.
    EXPECT_TRUE(v104::IXMLIde::IID == xmldom::GuidOf("procCTe_v104.IXMLIde"));
    EXPECT_TRUE(v200::IXMLIde::IID == xmldom::GuidOf("procCTe_v200.IXMLIde"));
}

// A node made by one layout's binding refuses the other's interfaces, at the root and deeper down.
// IntfCast raises on a mismatch, while Supports answers false.
TEST(CTeLayouts, NodeOfOneLayoutIsNoInterfaceOfTheOther) {
    auto doc = LoadData("cte_v104_autorizado.xml");
    auto root104 = v104::GetcteProc(doc);
    // The class prefix is cut off by its length, so only the message is compared here.
    EXPECT_EQ("Interface not supported", ErrorOf([&] { xmldom::IntfCast<v200::IXMLCteProc>(root104); })
                                             .substr(std::string("EIntfCastError: ").size()));
    EXPECT_FALSE(xmldom::Supports<v200::IXMLCteProc>(root104));
    auto ide104 = root104->Get_CTe()->Get_InfCte()->Get_Ide();
    EXPECT_FALSE(xmldom::Supports<v200::IXMLIde>(ide104));
}

// Screens read the version through layout 2.00 whatever the layout, then
// bind again through the layout of that version.
TEST(CTeLayouts, EitherLayoutBindsTheOthersDocument) {
    auto doc = LoadData("cte_v104_autorizado.xml");
    // The document is bound through 2.00 first and through 1.04 right after, with no reload
    // between: the first binding does not fix the layout of the nodes under the root.
    EXPECT_EQ("1.04", v200::GetcteProc(doc)->Get_Versao());
    auto inf104 = v104::GetcteProc(doc)->Get_CTe()->Get_InfCte();
    EXPECT_EQ("1234", inf104->Get_Ide()->Get_NCT());
    EXPECT_EQ(2, inf104->Get_Rem()->Get_InfNF()->Count());

    // The other direction: what both layouts name alike, such as nCT, reads normally, and a list
    // whose elements this layout does not find where it looks comes back empty rather than
    // raising.
    auto doc200 = LoadData("cte_v200_autorizado.xml");
    auto inf = v104::GetcteProc(doc200)->Get_CTe()->Get_InfCte();
    EXPECT_EQ("5678", inf->Get_Ide()->Get_NCT());
    // Documents under infDoc are not this layout's sender documents.
    EXPECT_EQ(0, inf->Get_Rem()->Get_InfNF()->Count());
    EXPECT_EQ(0, inf->Get_InfCTeNorm()->Get_ContQt()->Count());
    // The untyped node list still finds an element by name, whichever layout bound the root.
    EXPECT_TRUE(inf->ChildNodes()->FindNode("autXML"));
}

// Binding a document without a root creates cteProc in the CT-e namespace instead of failing, with
// no children. Once the version has been read, versao exists as an empty attribute and is saved as
// such.
TEST(CTeRoot, EmptyDocumentGetsABareRoot) {
    auto doc = xmldom::NewXMLDocument();
    auto proc = v200::GetcteProc(doc);
    EXPECT_EQ("cteProc", proc->NodeName());
    EXPECT_EQ(CteNamespace, proc->NamespaceURI());
    EXPECT_EQ(0, proc->ChildNodes()->Count());
    EXPECT_EQ("", proc->Get_Versao());
    EXPECT_TRUE(proc->HasAttribute("versao"));
    EXPECT_NE(std::string::npos,
              doc->XML().find("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"\"/>"));
}

// A root must match by name and by namespace. The cases are a wrong name, no namespace, another
// namespace, and the right namespace in capitals, which binds because its case is ignored.
TEST(CTeRoot, OtherRootsAreNotBound) {
    struct Case {
        const char* xml;
        bool bound;
    } cases[] = {
        {"<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"/>", false},
        {"<cteProc versao=\"2.00\"/>", false},
        {"<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"/>", false},
        {"<cteProc xmlns=\"HTTP://WWW.PORTALFISCAL.INF.BR/CTE\" versao=\"2.00\"/>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = xmldom::LoadXMLData(c.xml);
        // Kept to show that a refused binding changes nothing: the existing root is neither
        // replaced nor given a namespace or attribute.
        std::string before = doc->XML();
        if (c.bound) {
            EXPECT_EQ("2.00", v200::GetcteProc(doc)->Get_Versao());
            EXPECT_EQ("2.00", v104::GetcteProc(doc)->Get_Versao());
        } else {
            EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { v200::GetcteProc(doc); }));
            EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { v104::GetcteProc(doc); }));
            EXPECT_EQ(before, doc->XML());
        }
    }
}

TEST(CTeRoot, MalformedTextFailsOnBinding) {
    auto doc = xmldom::NewXMLDocumentObject();
    // This call stands outside ErrorOf, so it has to take the broken text without raising; the
    // parse error appears only when the binding needs the tree.
    doc->SetXML("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\">\n<CTe>\n</cteProc>");
    EXPECT_EQ("EXMLDocError: Opening and ending tag mismatch: CTe line 2 and cteProc\r\nLine: 3\r\n</cteProc>",
              ErrorOf([&] { v200::GetcteProc(doc); }));
    // After the failed parse the document stays inactive, with no half-read tree open.
    EXPECT_FALSE(doc->Active());

    // Only the first 40 characters of the offending line are quoted.
    auto longLine = xmldom::NewXMLDocumentObject();
    longLine->SetXML("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.04\"><CTe></cteProc>");
    EXPECT_EQ("EXMLDocError: Opening and ending tag mismatch: CTe line 1 and cteProc\r\nLine: 1\r\n"
              "<cteProc xmlns=\"http://www.portalfiscal.",
              ErrorOf([&] { v104::GetcteProc(longLine); }));
}

// A caller reloads the document and binds again; earlier handles keep the
// content loaded before.
TEST(CTeRoot, ReloadNeedsANewRoot) {
    auto doc = xmldom::NewXMLDocumentObject();
    doc->SetXML(std::string("<cteProc xmlns=\"") + CteNamespace + "\" versao=\"1.04\"/>");
    auto first = v200::GetcteProc(doc);
    doc->SetActive(false);
    doc->SetXML(std::string("<cteProc xmlns=\"") + CteNamespace + "\" versao=\"3.00\"/>");
    EXPECT_EQ("3.00", v200::GetcteProc(doc)->Get_Versao());
    EXPECT_EQ("1.04", first->Get_Versao());
}

TEST(CTeRoot, RootHandleKeepsAnUnownedDocumentAlive) {
    std::shared_ptr<v200::IXMLCteProc> root;
    {
        // This handle ends with the block, and the calls after it walk from the root to nodes not
        // visited before, so the root must hold the whole tree and not just its own element.
        auto doc = LoadData("cte_v200_autorizado.xml");
        root = v200::GetcteProc(doc);
    }
    EXPECT_EQ("5678", root->Get_CTe()->Get_InfCte()->Get_Ide()->Get_NCT());
}

// Reading an absent member changes the document: it appends an empty element and returns "". New
// elements go after the existing children, so their order is that of the accesses, not that of a
// schema.
TEST(CTeMembers, AbsentMembersAreMadeInOrderOfFirstAccess) {
    auto doc = Envelope("<CTe><infCte><emit><IE>1</IE></emit></infCte></CTe>");
    auto emit = v200::GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Emit();
    EXPECT_EQ("", emit->Get_XNome());
    EXPECT_EQ("IE xNome", ChildNames(emit));
    // A second read finds the element made by the first and adds no other.
    EXPECT_EQ("", emit->Get_XNome());
    emit->Set_XFant("F");
    // Setting an empty text still creates the element; it does not count as leaving the member
    // out.
    emit->Set_CNPJ("");
    EXPECT_EQ("IE xNome xFant CNPJ", ChildNames(emit));
    EXPECT_EQ("", emit->Get_CNPJ());
    EXPECT_EQ("<emit><IE>1</IE><xNome></xNome><xFant>F</xFant><CNPJ></CNPJ></emit>", emit->XML());
    // Made in the parent's namespace, without a declaration of their own.
    EXPECT_EQ(CteNamespace, emit->ChildNodes()->Last()->NamespaceURI());
    EXPECT_EQ("", emit->ChildNodes()->Last()->Prefix());
}

// A member can be read or set only when its element holds one text node at most. A CDATA section
// counts as text, while a child element, or a comment beside the text, makes the access raise.
TEST(CTeMembers, SingleTextRule) {
    auto doc = Envelope(
        "<CTe><infCte><ide><natOp><![CDATA[VENDA & TRANSPORTE]]></natOp><xJust><b>x</b></xJust>"
        "<modal>01<!-- road --></modal></ide></infCte></CTe>");
    auto ide = v200::GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Ide();
    EXPECT_EQ("VENDA & TRANSPORTE", ide->Get_NatOp());
    ide->Set_NatOp("OUTRA");
    EXPECT_EQ("OUTRA", ide->Get_NatOp());
    const std::string justError = "EXMLDocError: Element \"xJust\" does not contain a single text node";
    EXPECT_EQ(justError, ErrorOf([&] { ide->Get_XJust(); }));
    // The setter applies the same rule as the getter, so it cannot silently overwrite the nested
    // element.
    EXPECT_EQ(justError, ErrorOf([&] { ide->Set_XJust("y"); }));
    // The text 01 is there, but the comment after it is a second child node, and the value is
    // refused rather than returned in part.
    EXPECT_EQ("EXMLDocError: Element \"modal\" does not contain a single text node",
              ErrorOf([&] { ide->Get_Modal(); }));
}

// Typed members look for a child with the exact name in the parent's own namespace. One that
// differs in either is passed over, and an empty element of the right kind is added beside it.
TEST(CTeMembers, NamesAreExactAndLookupsStayInTheParentsNamespace) {
    auto doc = Envelope(
        "<CTe><infCte><infCteSub><chCTe>K</chCTe></infCteSub>"
        "<compl xmlns:o=\"urn:other\"><o:xObs>FOREIGN</o:xObs></compl></infCte>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"DS\"><SignedInfo/></Signature></CTe>");
    auto cte = v200::GetcteProc(doc)->Get_CTe();
    auto inf = cte->Get_InfCte();
    auto sub = inf->ChildNodes()->FindNode("infCteSub");
    // infCteSub is bound under infCTeNorm only; here it is a plain node.
    EXPECT_FALSE(xmldom::Supports<v200::IXMLInfCteSub>(sub));

    // The underscore is needed because compl is a reserved alternative spelling of the ~ operator
    // in C++.
    auto compl_ = inf->Get_Compl();
    EXPECT_EQ("", compl_->Get_XObs());
    EXPECT_EQ("o:xObs xObs", ChildNames(compl_));
    EXPECT_EQ(CteNamespace, compl_->ChildNodes()->Last()->NamespaceURI());

    // A signature in the XML signature namespace is not this layout's child.
    auto dsig = cte->ChildNodes()->FindNode("Signature", "http://www.w3.org/2000/09/xmldsig#");
    ASSERT_TRUE(dsig);
    EXPECT_FALSE(xmldom::Supports<v200::IXMLSignatureType>(dsig));
    auto sig = cte->Get_Signature();
    EXPECT_EQ("", sig->Get_Id());
    EXPECT_EQ(CteNamespace, sig->NamespaceURI());
    // The second Signature is the one Get_Signature has just made in the CT-e namespace; the XML
    // signature one stays in place, untouched.
    EXPECT_EQ("infCte Signature Signature", ChildNames(cte));

    auto norm = inf->Get_InfCTeNorm();
    // None of this path exists yet: each getter makes its missing level, so setting the leaf
    // builds infCTeNorm, infCteSub, tomaICMS and refCte in one chain.
    norm->Get_InfCteSub()->Get_TomaICMS()->Set_RefCte("C");
    // The K of the infCteSub placed directly under infCte is not picked up, since the lookup does
    // not leave the parent it starts from.
    EXPECT_EQ("", norm->Get_InfCteSub()->Get_ChCte());
    EXPECT_EQ("C", norm->Get_InfCteSub()->Get_TomaICMS()->Get_RefCte());
    // Passing through Get_RefNF is enough to add refNF, which is why it shows up in the names
    // below although nothing was set in it.
    EXPECT_EQ("", norm->Get_InfCteSub()->Get_TomaICMS()->Get_RefNF()->Get_Subserie());
    EXPECT_EQ("refCte refNF", ChildNames(norm->Get_InfCteSub()->Get_TomaICMS()));
}

// A list is a view of the pass elements among the other children of fluxo. Get_Item and Delete
// count only the items, while Insert takes a position among all the children of the parent.
TEST(CTeLists, PositionsIndicesAndErrors) {
    auto doc = Envelope(
        "<CTe><infCte><compl><fluxo><xOrig>A</xOrig><pass><xPass>P1</xPass></pass><xRota>R</xRota>"
        "<pass><xPass>P2</xPass></pass><xDest>B</xDest></fluxo></compl></infCte></CTe>");
    auto fluxo = v104::GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Compl()->Get_Fluxo();
    auto list = fluxo->Get_Pass();
    // Asking again gives the same list object, so the list held here also shows later changes.
    EXPECT_EQ(list.get(), fluxo->Get_Pass().get());
    ASSERT_EQ(2, list->Count());
    EXPECT_EQ("P2", list->Get_Item(1)->Get_XPass());
    EXPECT_EQ("EListError: List index out of bounds (2)", ErrorOf([&] { list->Get_Item(2); }));
    EXPECT_EQ("EListError: List index out of bounds (-1)", ErrorOf([&] { list->Get_Item(-1); }));

    // Insert(0) puts P0 ahead of xOrig and shifts the rest: xOrig 1, P1 2, xRota 3, P2 4, xDest 5.
    // Position 4 is therefore just before P2, and the new element becomes item 2 of the list.
    list->Insert(0)->Set_XPass("P0");
    list->Insert(4)->Set_XPass("P1.5");  // between xRota and P2
    EXPECT_EQ("pass xOrig pass xRota pass pass xDest", ChildNames(fluxo));
    ASSERT_EQ(4, list->Count());
    EXPECT_EQ("P0", list->Get_Item(0)->Get_XPass());
    EXPECT_EQ("P1.5", list->Get_Item(2)->Get_XPass());
    EXPECT_EQ("P2", list->Get_Item(3)->Get_XPass());

    // There are seven children now, so 7 is the last valid position, an append, and 8 is refused.
    // The count checked afterwards shows that a refused insert leaves no stray element behind.
    const int children = fluxo->ChildNodes()->Count();
    EXPECT_EQ("EListError: List index out of bounds (" + std::to_string(children + 1) + ")",
              ErrorOf([&] { list->Insert(children + 1); }));
    EXPECT_EQ("EListError: List index out of bounds (-2)", ErrorOf([&] { list->Insert(-2); }));
    EXPECT_EQ(children, fluxo->ChildNodes()->Count());
    list->Insert(children)->Set_XPass("END");
    EXPECT_EQ("pass", fluxo->ChildNodes()->Last()->NodeName());
    EXPECT_EQ("END", list->Get_Item(4)->Get_XPass());

    // Items made through the generic operations belong to the list too.
    fluxo->AddChild("pass")->ChildNodes()->Nodes("xPass")->SetText("GENERIC");
    EXPECT_EQ(6, list->Count());
    EXPECT_EQ("GENERIC", list->Get_Item(5)->Get_XPass());
    // fluxo has nine children at this point but six pass items, so 6 is refused: Delete goes by
    // item index.
    EXPECT_EQ("EListError: List index out of bounds (6)", ErrorOf([&] { list->Delete(6); }));
    list->Delete(0);
    EXPECT_EQ("P1", list->Get_Item(0)->Get_XPass());
    // Remove returns the index the item had. With P0 and P1 gone, four of the six items are left.
    EXPECT_EQ(0, list->Remove(list->Get_Item(0)));
    EXPECT_EQ(4, list->Count());
    // Clear takes out the pass elements alone; their siblings keep their order.
    list->Clear();
    EXPECT_EQ(0, list->Count());
    EXPECT_EQ("xOrig xRota xDest", ChildNames(fluxo));
}

// Here the element is itself the collection: Transforms holds Transform nodes, and a Transform
// holds plain strings, each stored as an XPath child element.
TEST(CTeLists, CollectionElementsAndTextItems) {
    auto doc = Envelope(
        "<CTe><Signature><SignedInfo><Reference><Transforms><Transform Algorithm=\"a\"/></Transforms>"
        "</Reference></SignedInfo></Signature></CTe>");
    auto transforms =
        v104::GetcteProc(doc)->Get_CTe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
    ASSERT_EQ(1, transforms->Count());
    auto first = transforms->Get_Item(0);
    EXPECT_EQ("a", first->Get_Algorithm());
    transforms->Insert(0)->Set_Algorithm("z");
    transforms->Add()->Set_Algorithm("b");
    EXPECT_EQ("z", transforms->Get_Item(0)->Get_Algorithm());
    // The insert moved the item from index 0 to 1, yet the handle taken before still is that
    // item's object.
    EXPECT_EQ(first.get(), transforms->Get_Item(1).get());
    EXPECT_EQ("b", transforms->Get_Item(2)->Get_Algorithm());

    EXPECT_EQ(0, first->Count());
    first->Add("x1");
    first->Insert(0, "x0");
    ASSERT_EQ(2, first->Count());
    EXPECT_EQ("x0", first->Get_Item(0));
    EXPECT_EQ("x1", first->Get_Item(1));
    EXPECT_EQ("EListError: List index out of bounds (2)", ErrorOf([&] { first->Get_Item(2); }));
    // With two strings in Transform, 3 is past the append position 2; with three nodes in
    // Transforms, 4 is past 3. Both calls must fail without adding anything, as the counts after
    // them show.
    EXPECT_EQ("EListError: List index out of bounds (3)", ErrorOf([&] { first->Insert(3, "x3"); }));
    EXPECT_EQ("EListError: List index out of bounds (4)", ErrorOf([&] { transforms->Insert(4); }));
    EXPECT_EQ(2, first->Count());
    EXPECT_EQ(3, transforms->Count());
    EXPECT_EQ("<Transform Algorithm=\"a\"><XPath>x0</XPath><XPath>x1</XPath></Transform>", first->XML());
}

// The document keeps one object per element, so a value set through one handle is seen through
// another and by generic lookup.
TEST(CTeMembers, SameElementGivesTheSameNodeObject) {
    auto doc = LoadData("cte_v200_autorizado.xml");
    auto inf = v200::GetcteProc(doc)->Get_CTe()->Get_InfCte();
    auto a = inf->Get_Ide();
    auto b = inf->Get_Ide();
    EXPECT_EQ(a.get(), b.get());
    a->Set_Serie("7");
    EXPECT_EQ("7", b->Get_Serie());
    EXPECT_EQ("7", inf->ChildNodes()->FindNode("ide")->ChildNodes()->Nodes("serie")->Text());
    // Compared as base pointers, because the typed getter and FindNode return different handle
    // types for the one object.
    EXPECT_EQ(static_cast<xmldom::IXMLNode*>(a.get()), inf->ChildNodes()->FindNode("ide").get());
}
