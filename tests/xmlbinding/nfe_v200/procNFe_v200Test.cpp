/*
 * Checks the typed interfaces of NF-e layout 2.00 over documents configured like those of the
 * import. GetnfeProc binds or creates the root, and getters go down from there, matching children
 * by both name and namespace. With doNodeAutoCreate set, reading an absent single member adds it
 * empty, whereas reading a list adds nothing, so the expected child names reflect the reads made
 * earlier in a test. Other tests cover errors, insertion positions, casts against the types of
 * layout 4.00, and an edited invoice saved to a file and read again.
 */
#include "xmlbinding/nfe_v200/procNFe_v200.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <set>
#include <vector>

#include "rtl/Files.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLDoc.h"

using namespace procNFe_v200;
using xmldom::IntfCast;
using xmldom::Supports;
using xmltest::ChildNames;
using xmltest::ChildrenNamed;
using xmltest::DataFile;
using xmltest::ErrorOf;

namespace {

// A document set up as the import of received invoices sets up its own.
xmldom::IXMLDocumentPtr ImportDocument(const std::string& xml) {
    // Options and parse options are set before any text is given, so that the text is parsed under
    // them.
    auto doc = xmldom::NewXMLDocumentObject();
    // doNodeAutoCreate is the option behind the empty members seen throughout these tests. The
    // failure test below clears it, and the same kind of read then raises an error.
    doc->SetOptions(xmldom::doNodeAutoCreate | xmldom::doNodeAutoIndent | xmldom::doAutoPrefix |
                    xmldom::doNamespaceDecl);
    doc->SetNodeIndentStr("\t");
    // White space between elements is kept as nodes of its own, so a walk by NextSibling has to
    // step over nodes that are not elements.
    doc->SetParseOptions(xmldom::poPreserveWhiteSpace);
    // With empty text the document is returned without content, and GetnfeProc then makes the root
    // itself.
    if (!xml.empty()) doc->SetXML(xml);
    return doc;
}

// Returns the raw text, which lets a test change the XML before it is parsed.
std::string InvoiceText() { return rtl::ReadFileText(DataFile("nfe200_autorizada.xml")); }

xmldom::IXMLDocumentPtr LoadInvoice() { return ImportDocument(InvoiceText()); }

// The namespace of the XML signature standard, in which the sample invoice
// carries its signature.
constexpr const char* DSigNamespace = "http://www.w3.org/2000/09/xmldsig#";

// The sample invoice with its signature moved into the NF-e namespace, where
// the binding reads it.
std::string InvoiceSignedInItsOwnNamespace() {
    std::string xml = InvoiceText();
    const std::string tag = "<Signature xmlns=\"" + std::string(DSigNamespace) + "\">";
    const size_t at = xml.find(tag);
    // Without its xmlns attribute the element falls under the default namespace of the elements
    // around it, and so do its children. When the exact tag is not found, the text is returned
    // unchanged.
    if (at != std::string::npos) xml.replace(at, tag.size(), "<Signature>");
    return xml;
}

// Under auto-creation this works on any document that GetnfeProc accepts, because a missing NFe or
// infNFe is made on the way. Without the option, both must already exist.
std::shared_ptr<IXMLInfNFe> InvoiceContent(const xmldom::IXMLDocumentPtr& doc) {
    return GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
}

// The infNFe made here has no attributes, so a test that reads its Id starts from an absent one.
std::string Envelope(const std::string& infNFe) {
    return xmltest::Envelope("nfeProc", TargetNamespace, "2.00", "<NFe><infNFe>" + infNFe + "</infNFe></NFe>");
}

}  // namespace

TEST(NFe200Types, EveryInterfaceHasAnIdentifierOfItsOwn) {
    std::set<std::pair<uint64_t, uint64_t>> ids;
    int count = 0;
// Runs once per row of the type tables. The set drops repeated identifiers while count goes up for
// each row, so the two differ as soon as two types share an identifier.
#define COLLECT(P, Type, ...)                             \
    ids.insert({IXML##Type::IID.Hi, IXML##Type::IID.Lo}); \
    ++count;
    NFE200_NODE_TYPES(COLLECT, NFE200_)
    NFE200_LIST_TYPES(COLLECT, NFE200_)
    NFE200_ELEMENT_LIST_TYPES(COLLECT, NFE200_)
#undef COLLECT
    EXPECT_EQ(92 + 9 + 2, count);
    // The tables hold 92 + 9 + 2 = 103 types. If two of them had the same identifier, the set
    // would hold 102 and this would fail.
    EXPECT_EQ(static_cast<size_t>(count), ids.size());
    // The same-named types of layout 4.00 are other interfaces.
    EXPECT_FALSE(IXMLTNfeProc::IID == procNFe_v400::IXMLTNfeProc::IID);
    EXPECT_FALSE(IXMLDet::IID == procNFe_v400::IXMLDet::IID);
    EXPECT_FALSE(IXMLSignatureType::IID == procNFe_v400::IXMLSignatureType::IID);
}

TEST(NFe200Read, EnvelopeIdentificationAndReferencedDocuments) {
    auto proc = GetnfeProc(LoadInvoice());
    EXPECT_EQ("2.00", proc->Get_Versao());
    auto inf = proc->Get_NFe()->Get_InfNFe();
    EXPECT_EQ("2.00", inf->Get_Versao());
    EXPECT_EQ("NFe35120312345678000190550010000045671000045673", inf->Get_Id());

    auto ide = inf->Get_Ide();
    EXPECT_EQ("35", ide->Get_CUF());
    EXPECT_EQ("VENDA DE MERCADORIA ADQUIRIDA", ide->Get_NatOp());
    EXPECT_EQ("1", ide->Get_IndPag());
    EXPECT_EQ("55", ide->Get_Mod());
    EXPECT_EQ("1", ide->Get_Serie());
    EXPECT_EQ("4567", ide->Get_NNF());
    EXPECT_EQ("2012-03-15", ide->Get_DEmi());
    EXPECT_EQ("2012-03-16", ide->Get_DSaiEnt());
    EXPECT_EQ("07:30:00", ide->Get_HSaiEnt());
    EXPECT_EQ("3548500", ide->Get_CMunFG());
    EXPECT_EQ("3", ide->Get_CDV());
    EXPECT_EQ("KORVA 2.0", ide->Get_VerProc());

    auto refs = ide->Get_NFref();
    // Both calls must return one list object, not two lists over the same elements.
    EXPECT_EQ(refs.get(), ide->Get_NFref().get());
    ASSERT_EQ(3, refs->Count());
    EXPECT_EQ("35120212345678000190550010000045001000045009", refs->Get_Item(0)->Get_RefNFe());
    auto refNF = refs->Get_Item(1)->Get_RefNF();
    EXPECT_EQ("1202", refNF->Get_AAMM());
    EXPECT_EQ("01", refNF->Get_Mod());
    EXPECT_EQ("881", refNF->Get_NNF());
    EXPECT_EQ("004512", refs->Get_Item(2)->Get_RefECF()->Get_NCOO());
    // Three items have indexes 0 to 2, so 3 is the first one out of range. A list index never
    // creates an item, unlike the getter of a single member: it raises an error that names the
    // index.
    EXPECT_EQ("EListError: List index out of bounds (3)", ErrorOf([&] { refs->Get_Item(3); }));

    // An alternative that the item lacks is created on reading.
    auto first = refs->Get_Item(0);
    EXPECT_EQ("", first->Get_RefNF()->Get_CNPJ());
    EXPECT_EQ("refNFe refNF", ChildNames(first));
    EXPECT_EQ("CNPJ", ChildNames(first->Get_RefNF()));
}

// Layout 2.00 dates its issue by day, in dEmi, for the invoice and for a
// tax office's own; the dhEmi of later layouts is none of its elements.
TEST(NFe200Read, IssueDatesAreDays) {
    // The two dEmi elements differ in day, the 15th under ide and the 10th under avulsa, so that a
    // value taken from the wrong parent would be noticed.
    auto inf = InvoiceContent(ImportDocument(Envelope(
        "<ide><nNF>1</nNF><dEmi>2012-03-15</dEmi><dSaiEnt>2012-03-16</dSaiEnt></ide>"
        "<avulsa><nDAR>77</nDAR><dEmi>2012-03-10</dEmi></avulsa>")));
    EXPECT_EQ("2012-03-15", inf->Get_Ide()->Get_DEmi());
    EXPECT_EQ("2012-03-16", inf->Get_Ide()->Get_DSaiEnt());
    EXPECT_EQ("2012-03-10", inf->Get_Avulsa()->Get_DEmi());
    auto later = InvoiceContent(ImportDocument(Envelope("<ide><dhEmi>2012-03-15T10:00:00-03:00</dhEmi></ide>")));
    EXPECT_EQ("", later->Get_Ide()->Get_DEmi());
}

TEST(NFe200Read, PartiesAndPlaces) {
    auto inf = InvoiceContent(LoadInvoice());
    auto emit = inf->Get_Emit();
    EXPECT_EQ("12345678000190", emit->Get_CNPJ());
    EXPECT_EQ("VALE DO BOI", emit->Get_XFant());
    EXPECT_EQ("3", emit->Get_CRT());
    EXPECT_EQ("KM 88", emit->Get_EnderEmit()->Get_Nro());
    EXPECT_EQ("1438421000", emit->Get_EnderEmit()->Get_Fone());

    auto dest = inf->Get_Dest();
    EXPECT_EQ("98765432000110", dest->Get_CNPJ());
    EXPECT_EQ("compras@saojorge.com.br", dest->Get_Email());
    EXPECT_EQ("01430001", dest->Get_EnderDest()->Get_CEP());
    EXPECT_EQ("  BOX 12  ", dest->Get_EnderDest()->Get_XCpl());  // blanks survive

    auto retirada = inf->Get_Retirada();
    auto entrega = inf->Get_Entrega();
    EXPECT_EQ("12345678000271", retirada->Get_CNPJ());
    EXPECT_EQ("12345678909", entrega->Get_CPF());
    EXPECT_EQ("MOOCA", entrega->Get_XBairro());
    retirada->Set_Nro("46");
    // Fetches the pickup place again after the write: the new number is in the document and not
    // only in the object held. The delivery place has the same kind of members and must keep its
    // 9.
    EXPECT_EQ("46", inf->Get_Retirada()->Get_Nro());
    EXPECT_EQ("9", entrega->Get_Nro());
}

TEST(NFe200Read, ItemsProductsAndTheirTaxChoices) {
    auto inf = InvoiceContent(LoadInvoice());
    auto dets = inf->Get_Det();
    EXPECT_EQ(dets.get(), inf->Get_Det().get());
    ASSERT_EQ(3, dets->Count());

    auto det1 = dets->Get_Item(0);
    EXPECT_EQ("1", det1->Get_NItem());
    EXPECT_EQ("SIF 4321 LOTE 120312", det1->Get_InfAdProd());
    auto prod = det1->Get_Prod();
    EXPECT_EQ("2001", prod->Get_CProd());
    EXPECT_EQ("ALCATRA BOVINA RESFRIADA", prod->Get_XProd());
    EXPECT_EQ("850.2500", prod->Get_QCom());
    EXPECT_EQ("KG", prod->Get_UCom());
    EXPECT_EQ("18.9000000000", prod->Get_VUnCom());
    EXPECT_EQ("16069.73", prod->Get_VProd());
    EXPECT_EQ("5102", prod->Get_CFOP());
    EXPECT_EQ("120.00", prod->Get_VFrete());
    EXPECT_EQ("PED-7781", prod->Get_XPed());
    EXPECT_EQ(0, prod->Get_Med()->Count());
    EXPECT_EQ(0, prod->Get_Arma()->Count());
    auto imp1 = det1->Get_Imposto();
    auto icms00 = imp1->Get_ICMS()->Get_ICMS00();
    EXPECT_EQ("00", icms00->Get_CST());
    // The sample is consistent in itself: 850.25 at 18.90 gives the product value of 16069.73, and
    // the freight of 120.00 added to it gives this base of 16189.73.
    EXPECT_EQ("16189.73", icms00->Get_VBC());
    EXPECT_EQ("1942.77", icms00->Get_VICMS());
    EXPECT_EQ("53", imp1->Get_IPI()->Get_IPINT()->Get_CST());
    EXPECT_EQ("265.15", imp1->Get_PIS()->Get_PISAliq()->Get_VPIS());
    EXPECT_EQ("7.60", imp1->Get_COFINS()->Get_COFINSAliq()->Get_PCOFINS());

    auto det2 = dets->Get_Item(1);
    auto prod2 = det2->Get_Prod();
    EXPECT_EQ("", prod2->Get_CEAN());  // an empty element reads empty
    EXPECT_EQ("84.00", prod2->Get_VDesc());
    auto meds = prod2->Get_Med();
    // The list of medicines is also one object per product, however often it is asked for.
    EXPECT_EQ(meds.get(), prod2->Get_Med().get());
    ASSERT_EQ(2, meds->Count());
    EXPECT_EQ("L-02", meds->Get_Item(1)->Get_NLote());
    EXPECT_EQ("2013-02-10", meds->Get_Item(1)->Get_DVal());
    auto icms60 = det2->Get_Imposto()->Get_ICMS()->Get_ICMS60();
    EXPECT_EQ("60", icms60->Get_CST());
    EXPECT_EQ("1108.80", icms60->Get_VICMSSTRet());
    EXPECT_EQ("06", det2->Get_Imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST());

    auto det3 = dets->Get_Item(2);
    EXPECT_EQ("15.50", det3->Get_Prod()->Get_VOutro());
    auto icms3 = det3->Get_Imposto()->Get_ICMS();
    // No regular situation: the probe of one adds it, empty, beside the real one.
    EXPECT_EQ("", icms3->Get_ICMS00()->Get_CST());
    // ICMSSN101 came with the document and keeps its place. The failed probe stands behind it, so
    // the first child is still the group that was really supplied.
    EXPECT_EQ("ICMSSN101 ICMS00", ChildNames(icms3));
    EXPECT_EQ("101", icms3->Get_ICMSSN101()->Get_CSOSN());
    EXPECT_EQ("64.51", icms3->Get_ICMSSN101()->Get_VCredICMSSN());
    auto ipi3 = det3->Get_Imposto()->Get_IPI();
    EXPECT_EQ("00000", ipi3->Get_ClEnq());
    EXPECT_EQ("126.00", ipi3->Get_IPITrib()->Get_VIPI());
    EXPECT_EQ("0.0460", det3->Get_Imposto()->Get_COFINS()->Get_COFINSQtde()->Get_VAliqProd());

    // The import's probe of PIS: Aliq, NT, then Outr.
    auto pis3 = det3->Get_Imposto()->Get_PIS();
    EXPECT_EQ("", pis3->Get_PISAliq()->Get_CST());
    EXPECT_EQ("", pis3->Get_PISNT()->Get_CST());
    EXPECT_EQ("99", pis3->Get_PISOutr()->Get_CST());
    EXPECT_EQ("12.00", pis3->Get_PISOutr()->Get_VPIS());
    // The two probes that missed were appended in the order tried. PISOutr was already there, so
    // its read found it and added nothing.
    EXPECT_EQ("PISOutr PISAliq PISNT", ChildNames(pis3));
}

TEST(NFe200Read, TotalsTransportBillingAndAdditionalInformation) {
    auto inf = InvoiceContent(LoadInvoice());
    auto tot = inf->Get_Total()->Get_ICMSTot();
    EXPECT_EQ("26989.73", tot->Get_VProd());
    EXPECT_EQ("120.00", tot->Get_VFrete());
    EXPECT_EQ("84.00", tot->Get_VDesc());
    EXPECT_EQ("126.00", tot->Get_VIPI());
    EXPECT_EQ("0.00", tot->Get_VST());
    EXPECT_EQ("15.50", tot->Get_VOutro());
    // The sample's totals add up: 26989.73 + 120.00 - 84.00 + 126.00 + 0.00 + 15.50 = 27167.23.
    // Amounts are compared as text, so the two decimals are part of the expected value.
    EXPECT_EQ("27167.23", tot->Get_VNF());
    EXPECT_EQ("0.00", inf->Get_Total()->Get_RetTrib()->Get_VRetCOFINS());

    auto transp = inf->Get_Transp();
    EXPECT_EQ("0", transp->Get_ModFrete());
    EXPECT_EQ("PR", transp->Get_Transporta()->Get_UF());
    EXPECT_EQ("ABC1234", transp->Get_VeicTransp()->Get_Placa());
    EXPECT_EQ("SP", transp->Get_VeicTransp()->Get_UF());
    ASSERT_EQ(1, transp->Get_Reboque()->Count());
    EXPECT_EQ("XYZ9876", transp->Get_Reboque()->Get_Item(0)->Get_Placa());
    auto vols = transp->Get_Vol();
    ASSERT_EQ(2, vols->Count());
    EXPECT_EQ("901.000", vols->Get_Item(0)->Get_PesoB());
    EXPECT_EQ("850.250", vols->Get_Item(0)->Get_PesoL());
    EXPECT_EQ("CAIXA", vols->Get_Item(1)->Get_Esp());
    ASSERT_EQ(2, vols->Get_Item(0)->Get_Lacres()->Count());
    EXPECT_EQ("LAC-1002", vols->Get_Item(0)->Get_Lacres()->Get_Item(1)->Get_NLacre());
    // The second volume has no seals. The write test below adds one to it and counts from this
    // zero.
    EXPECT_EQ(0, vols->Get_Item(1)->Get_Lacres()->Count());

    // The import walks the instalments from the first "dup" by sibling.
    auto cobr = inf->Get_Cobr();
    EXPECT_EQ("27167.23", cobr->Get_Fat()->Get_VLiq());
    // In this layout's binding dup is a single member and not a list. The getter reaches the first
    // instalment only, and the others have to be found as its siblings.
    auto dup = cobr->Get_Dup();
    EXPECT_EQ("4567-1", dup->Get_NDup());
    // Between two instalments there may be a white space node, kept by poPreserveWhiteSpace. The
    // loop passes over such nodes and ends on an element or on null.
    xmldom::IXMLNodePtr next = dup->NextSibling();
    while (next && next->NodeType() != xmldom::ntElement) next = next->NextSibling();
    ASSERT_TRUE(next);
    EXPECT_EQ("dup", next->NodeName());
    // An element reached by a generic walk can be cast to its typed interface, just like one
    // returned by a getter.
    EXPECT_EQ("2012-05-14", IntfCast<IXMLDup>(next)->Get_DVenc());
    EXPECT_EQ("13583.61", next->ChildNodes()->FindNode("vDup")->Text());

    auto adic = inf->Get_InfAdic();
    EXPECT_EQ("PRODUTO MANTIDO SOB REFRIGERACAO", adic->Get_InfCpl());
    EXPECT_EQ("PEDIDO", adic->Get_ObsCont()->Get_XCampo());  // the first of two
    EXPECT_EQ("PED-7781", adic->Get_ObsCont()->Get_XTexto());
    ASSERT_EQ(1, adic->Get_ProcRef()->Count());
    EXPECT_EQ("1", adic->Get_ProcRef()->Get_Item(0)->Get_IndProc());
    EXPECT_EQ("PED-7781", inf->Get_Compra()->Get_XPed());
}

TEST(NFe200Read, SignaturesAndAuthorisationProtocol) {
    // Uses the altered sample, because the getter looks for Signature in the NF-e namespace and
    // would not match the one the sample carries.
    auto proc = GetnfeProc(ImportDocument(InvoiceSignedInItsOwnNamespace()));
    auto sig = proc->Get_NFe()->Get_Signature();
    EXPECT_EQ(TargetNamespace, sig->NamespaceURI());
    auto info = sig->Get_SignedInfo();
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#rsa-sha1", info->Get_SignatureMethod()->Get_Algorithm());
    auto ref = info->Get_Reference();
    // The reference is '#' plus the Id of infNFe. The chNFe of the protocol is the same Id without
    // the "NFe" prefix.
    EXPECT_EQ("#NFe35120312345678000190550010000045671000045673", ref->Get_URI());
    EXPECT_EQ("kR8w1bnJx0Zq4Yd5s0c3TmVzdGVzMjAw=", ref->Get_DigestValue());
    auto transforms = ref->Get_Transforms();
    ASSERT_EQ(2, transforms->Count());
    EXPECT_EQ("http://www.w3.org/TR/2001/REC-xml-c14n-20010315", transforms->Get_Item(1)->Get_Algorithm());
    auto t0 = transforms->Get_Item(0);
    EXPECT_EQ(0, t0->Count());
    // Each transform is a list of texts, empty in the sample. Add and Get_Item work on the strings
    // here, whereas the Add of the outer list returns a transform still to be filled in.
    t0->Add("not(ancestor-or-self::ds:Signature)");
    EXPECT_EQ(1, t0->Count());
    EXPECT_EQ("not(ancestor-or-self::ds:Signature)", t0->Get_Item(0));
    auto added = transforms->Add();
    added->Set_Algorithm("urn:test");
    EXPECT_EQ(3, transforms->Count());
    EXPECT_EQ("urn:test", transforms->Get_Item(2)->Get_Algorithm());
    EXPECT_EQ("VGVzdFNpZ25hdHVyZVZhbHVlTGF5b3V0MjAw", sig->Get_SignatureValue()->Text());
    EXPECT_EQ("MIIDdzCCAl+gAwIBAgIEbTestCertificate200",
              sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate());
    // The signed block was found: NFe did not get a second, empty one.
    EXPECT_EQ("infNFe Signature", ChildNames(proc->Get_NFe()));

    auto prot = proc->Get_ProtNFe();
    EXPECT_EQ("2.00", prot->Get_Versao());
    auto infProt = prot->Get_InfProt();
    EXPECT_EQ("ID135120000456789", infProt->Get_Id());
    EXPECT_EQ("35120312345678000190550010000045671000045673", infProt->Get_ChNFe());
    EXPECT_EQ("2012-03-15T10:42:17", infProt->Get_DhRecbto());
    EXPECT_EQ("135120000456789", infProt->Get_NProt());
    EXPECT_EQ("100", infProt->Get_CStat());
    EXPECT_EQ("Autorizado o uso da NF-e", infProt->Get_XMotivo());

    // The protocol has no signature of its own: reading one makes it, apart
    // from the invoice's.
    auto protSig = prot->Get_Signature();
    EXPECT_EQ(TargetNamespace, protSig->NamespaceURI());
    // Sets an Id on the protocol's signature alone. The invoice's must still read empty, which
    // shows that the getters work on different parents.
    protSig->Set_Id("SIG-PROT");
    EXPECT_EQ("", sig->Get_Id());
    EXPECT_EQ("infProt Signature", ChildNames(prot));
}

// The sample as issued, its protocol signed too: both signatures stand in the
// XML signature namespace, so neither is the member of its parent.
TEST(NFe200Read, SignatureOfAnotherNamespaceIsNotTheMember) {
    std::string xml = InvoiceText();
    // Puts the second signature at the end of the protocol. The closing tag must be in the sample:
    // find would otherwise return npos, and insert would throw std::out_of_range.
    xml.insert(xml.find("</protNFe>"), "<Signature xmlns=\"" + std::string(DSigNamespace) +
                                           "\"><SignatureValue>UHJvdG9jb2xvMjAw</SignatureValue></Signature>");
    auto proc = GetnfeProc(ImportDocument(xml));
    auto nfe = proc->Get_NFe();
    auto prot = proc->Get_ProtNFe();
    // Each case has the parent, the getter under test, the name of the parent's first child and
    // the text of the signature the document holds. The lambdas refer to nfe and prot by
    // reference, so both must outlive the loop.
    struct Caso {
        xmldom::IXMLNodePtr parent;
        std::function<std::shared_ptr<IXMLSignatureType>()> read;
        std::string first, value;
    } cases[] = {
        {nfe, [&] { return nfe->Get_Signature(); }, "infNFe", "VGVzdFNpZ25hdHVyZVZhbHVlTGF5b3V0MjAw"},
        {prot, [&] { return prot->Get_Signature(); }, "infProt", "UHJvdG9jb2xvMjAw"},
    };
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.parent->NodeName());
        EXPECT_EQ(c.first + " Signature", ChildNames(c.parent));
        auto sig = c.read();
        // A new, empty Signature in the parent's namespace, after the held one.
        EXPECT_EQ(c.first + " Signature Signature", ChildNames(c.parent));
        EXPECT_EQ(TargetNamespace, sig->NamespaceURI());
        EXPECT_EQ("", sig->Get_SignatureValue()->Text());
        // Collects both elements by name, in document order: index 0 is the one the document came
        // with and index 1 the one made by the getter.
        auto held = ChildrenNamed(c.parent, "Signature");
        ASSERT_EQ(2u, held.size());
        EXPECT_TRUE(Supports<IXMLSignatureType>(held[1]));
        // The signature the document holds stays a plain node, untouched.
        EXPECT_EQ(DSigNamespace, held[0]->NamespaceURI());
        EXPECT_FALSE(Supports<IXMLSignatureType>(held[0]));
        ASSERT_EQ(1u, ChildrenNamed(held[0], "SignatureValue").size());
        EXPECT_EQ(c.value, ChildrenNamed(held[0], "SignatureValue")[0]->Text());
        // Reading again finds the one it added.
        c.read()->Set_Id("SIG");
        // The Id was written through a second read and is seen through the pointer from the first,
        // so both lead to the same added element and no third Signature appears.
        EXPECT_EQ("SIG", sig->Get_Id());
        EXPECT_EQ(c.first + " Signature Signature", ChildNames(c.parent));
    }
}

TEST(NFe200Absent, MembersOfAbsentElementsAreCreatedEmpty) {
    // Only nNF and an empty prod are supplied, so nearly every read below meets an absent member.
    auto doc = ImportDocument(Envelope("<ide><nNF>1</nNF></ide><det><prod/></det>"));
    auto proc = GetnfeProc(doc);
    EXPECT_EQ("2.00", proc->Get_Versao());
    auto inf = proc->Get_NFe()->Get_InfNFe();

    EXPECT_EQ("", inf->Get_Id());
    EXPECT_TRUE(inf->HasAttribute("Id"));  // read leaves it, empty
    auto ide = inf->Get_Ide();
    EXPECT_EQ(0, ide->Get_NFref()->Count());
    EXPECT_EQ("nNF", ChildNames(ide));  // reading the list added nothing
    // Contrast with the list above: reading a single member does add an element, at the end of
    // ide.
    EXPECT_EQ("", ide->Get_DEmi());
    EXPECT_EQ("nNF dEmi", ChildNames(ide));
    // One statement creates three levels, cobr, dup and vDup. The child list of infNFe shows only
    // the topmost.
    EXPECT_EQ("", inf->Get_Cobr()->Get_Dup()->Get_VDup());
    EXPECT_EQ("ide det cobr", ChildNames(inf));

    auto prod = inf->Get_Det()->Get_Item(0)->Get_Prod();
    EXPECT_EQ("", prod->Get_VFrete());
    // The first det and its prod exist and are reused. DI is new, with adi and nAdicao nested
    // inside it, so prod gains a single name from this line.
    EXPECT_EQ("", prod->Get_DI()->Get_Adi()->Get_NAdicao());
    EXPECT_EQ("vFrete DI", ChildNames(prod));

    // A protocol that is missing.
    EXPECT_EQ("", proc->Get_ProtNFe()->Get_InfProt()->Get_CStat());
    // The missing protocol was made as a child of the root, after NFe, and reading its status
    // gives an empty text and no error.
    EXPECT_EQ("NFe protNFe", ChildNames(proc));

    inf->Set_Id("");
    EXPECT_TRUE(inf->HasAttribute("Id"));
    // Setting an empty string keeps the attribute and writes it out as Id="". It is not a way to
    // remove it.
    EXPECT_NE(std::string::npos, doc->XML().find("<infNFe Id=\"\">"));
}

TEST(NFe200Absent, EmptyDocumentAndForeignNamespaces) {
    auto empty = ImportDocument("");
    auto proc = GetnfeProc(empty);
    EXPECT_EQ("nfeProc", proc->NodeName());
    EXPECT_EQ(TargetNamespace, proc->NamespaceURI());
    // Starting from a root that was itself just created, the getters build the whole path down to
    // the issuer's number.
    EXPECT_EQ("", proc->Get_NFe()->Get_InfNFe()->Get_Emit()->Get_CNPJ());

    // A child of the right name in another namespace is not the member.
    auto doc = ImportDocument(Envelope("<dest><CPF>12345678909</CPF><CNPJ xmlns=\"urn:x\">1</CNPJ></dest>"));
    auto dest = InvoiceContent(doc)->Get_Dest();
    EXPECT_EQ("", dest->Get_CNPJ());
    EXPECT_EQ("12345678909", dest->Get_CPF());
    // The first CNPJ belongs to urn:x and is passed over. The getter adds a second one in the NF-e
    // namespace, so a search by name alone would now find two.
    EXPECT_EQ("CPF CNPJ CNPJ", ChildNames(dest));
    EXPECT_EQ(TargetNamespace, dest->ChildNodes()->Last()->NamespaceURI());
}

TEST(NFe200Failures, RootTextAndListErrors) {
    const std::string ns = TargetNamespace;
    // One root has the right namespace but the wrong name, the other the right name but no
    // namespace. Both must match for the document to be bound.
    const std::string wrongRoots[] = {"<NFe xmlns=\"" + ns + "\"><infNFe/></NFe>", "<nfeProc versao=\"2.00\"/>"};
    for (const std::string& xml : wrongRoots) {
        auto doc = ImportDocument(xml);
        EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { GetnfeProc(doc); })) << xml;
    }
    // Text that is not well formed fails with another exception type than a well-formed document
    // with the wrong root.
    EXPECT_THROW(GetnfeProc(ImportDocument("<nfeProc>")), xmldom::EXMLDocError);

    auto doc = ImportDocument(Envelope("<ide><cUF><x>35</x></cUF></ide>"));
    auto ide = InvoiceContent(doc)->Get_Ide();
    const std::string err = "EXMLDocError: Element \"cUF\" does not contain a single text node";
    // An element with a child element inside has no single text to return, so reading raises an
    // error and does not give an empty string.
    EXPECT_EQ(err, ErrorOf([&] { ide->Get_CUF(); }));
    // Writing fails in the same way, so assigning a value does not replace the nested content.
    EXPECT_EQ(err, ErrorOf([&] { ide->Set_CUF("35"); }));
    EXPECT_EQ("EListError: List index out of bounds (0)", ErrorOf([&] { ide->Get_NFref()->Get_Item(0); }));

    // The option is cleared on a document already bound, and ide was fetched before that. Its
    // getters follow the new setting all the same.
    doc->SetOptions(doc->Options() & ~xmldom::doNodeAutoCreate);
    // Keeps the text as it is now, to prove below that the failed reads left nothing behind.
    const std::string before = doc->XML();
    EXPECT_EQ("EXMLDocError: Node \"cNF\" not found", ErrorOf([&] { ide->Get_CNF(); }));
    // InvoiceContent itself still works, because the root, NFe and infNFe are present. Only the
    // missing transp raises the error.
    EXPECT_EQ("EXMLDocError: Node \"transp\" not found", ErrorOf([&] { InvoiceContent(doc)->Get_Transp(); }));
    EXPECT_EQ(before, doc->XML());
}

// A list Insert at or past the end of the parent's children appends.
TEST(NFe200Lists, InsertAtOrPastTheEndAppends) {
    auto doc = ImportDocument(Envelope("<ide/><det nItem=\"1\"/><total/>"));
    auto inf = InvoiceContent(doc);
    auto det = inf->Get_Det();
    // infNFe has three children, ide, det and total, at positions 0 to 2. Position 3 is thus just
    // past the end, and for the next call, with four children, 50 is far past it.
    det->Insert(3)->Set_NItem("2");
    det->Insert(50)->Set_NItem("3");
    EXPECT_EQ("ide det total det det", ChildNames(inf));
    ASSERT_EQ(3, det->Count());
    // Among the children this item is the fifth, but list indexes count det elements only, so it
    // is index 2.
    EXPECT_EQ("3", det->Get_Item(2)->Get_NItem());

    const std::string before = doc->XML();
    // A position of -2 is refused with an error, unlike one that is too large. The comparison of
    // the text below shows that no element was added before the error was raised.
    EXPECT_EQ("EArgumentOutOfRangeException: Argument out of range", ErrorOf([&] { det->Insert(-2); }));
    EXPECT_EQ(before, doc->XML());
}

TEST(NFe200Failures, NodesAnswerOnlyToTheirOwnInterfaces) {
    auto proc = GetnfeProc(LoadInvoice());
    // Both layouts have an interface of this name for their root, so only the identifiers tell
    // them apart. Supports answers with false where IntfCast raises an error.
    EXPECT_FALSE(Supports<procNFe_v400::IXMLTNfeProc>(proc));
    EXPECT_EQ("EIntfCastError: Interface not supported",
              ErrorOf([&] { IntfCast<procNFe_v400::IXMLTNfeProc>(proc); }));
    auto inf = proc->Get_NFe()->Get_InfNFe();
    EXPECT_FALSE(Supports<procNFe_v400::IXMLInfNFe>(inf));
    // Held as plain nodes, so the checks ask the objects themselves which interface they have,
    // without help from the static type.
    xmldom::IXMLNodePtr enderDest = inf->Get_Dest()->Get_EnderDest();
    xmldom::IXMLNodePtr enderEmit = inf->Get_Emit()->Get_EnderEmit();
    EXPECT_TRUE(Supports<IXMLTEndereco>(enderDest));
    // The addresses of recipient and issuer are two distinct types, and neither answers for the
    // other. A caller cannot handle both through one of them.
    EXPECT_FALSE(Supports<IXMLTEnderEmi>(enderDest));
    EXPECT_FALSE(Supports<IXMLTEndereco>(enderEmit));
    // Trailer items and the towing vehicle are of one type.
    xmldom::IXMLNodePtr reboque = inf->Get_Transp()->Get_Reboque()->Get_Item(0);
    EXPECT_TRUE(Supports<IXMLTVeiculo>(reboque));
    // A trailer taken from the list is an item and does not answer to the interface of the list
    // that returned it.
    EXPECT_FALSE(Supports<IXMLTVeiculoList>(reboque));
}

TEST(NFe200Write, ModifiedSavedAndReadAgain) {
    auto doc = LoadInvoice();
    auto inf = InvoiceContent(doc);
    inf->Get_Ide()->Set_NNF("4568");
    // Item 1 is the reference that holds a refNF in the sample. On another item this call would
    // have created one.
    inf->Get_Ide()->Get_NFref()->Get_Item(1)->Get_RefNF()->Set_NNF("882");
    inf->Get_Ide()->Set_XJust("SEFAZ FORA DO AR");
    // The ampersand has to be escaped when saved and restored when read, so this name tests more
    // than plain text would.
    inf->Get_Dest()->Set_XNome("ACOUGUE & CIA");
    inf->Get_Entrega()->Set_UF("RJ");
    inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Set_PICMS("18.00");

    // The new item starts empty, and the getters used on it below create the groups as they are
    // needed. Their order in the document is therefore the order of these calls.
    auto det = inf->Get_Det()->Add();
    det->Set_NItem("4");
    auto prod = det->Get_Prod();
    prod->Set_CProd("2004");
    auto arma = prod->Get_Arma()->Add();
    arma->Set_NSerie("A-1");
    prod->Get_VeicProd()->Set_NSerie("V-1");
    auto outr = det->Get_Imposto()->Get_PIS()->Get_PISOutr();
    outr->Set_VPIS("1.00");  // written before CST: it stands first
    outr->Set_CST("99");
    EXPECT_EQ("vPIS CST", ChildNames(outr));
    det->Get_Imposto()->Get_ICMS()->Get_ICMSSN201()->Set_VBCST("10.00");

    auto lacres = inf->Get_Transp()->Get_Vol()->Get_Item(1)->Get_Lacres();
    lacres->Add()->Set_NLacre("LAC-2001");
    inf->Get_Transp()->Get_Reboque()->Insert(0)->Set_Placa("NEW0001");
    // Reaches the first instalment only, and the second must keep its amount.
    inf->Get_Cobr()->Get_Dup()->Set_VDup("13583.00");
    inf->Get_InfAdic()->Get_ObsFisco()->Set_XCampo("REGIME");
    inf->Get_InfAdic()->Get_ProcRef()->Add()->Set_NProc("999");
    auto cana = inf->Get_Cana();
    auto forDia = cana->Get_ForDia();
    // The list was obtained while cana had no forDia element. It makes the first one here and
    // counts it at once, so a list fetched early does not go stale.
    forDia->Add()->Set_Dia("1");
    EXPECT_EQ(forDia.get(), cana->Get_ForDia().get());
    EXPECT_EQ(1, forDia->Count());
    forDia->Get_Item(0)->Set_Qtde("12.5");
    cana->Get_Deduc()->Set_VDed("3.00");
    inf->Get_Exporta()->Set_UFEmbarq("SP");

    // The process id in the name keeps test processes running at the same time from writing to the
    // same file.
    const std::string file = rtl::GetTempDir() + "nfe200_written_" + std::to_string(getpid()) + ".xml";
    doc->SaveToFile(file);
    auto doc2 = ImportDocument(rtl::ReadFileText(file));
    // Deletes the file as soon as its text is parsed. The ASSERT lines below can end the test
    // early and would otherwise leave it behind.
    rtl::DeleteFile(file);
    auto inf2 = InvoiceContent(doc2);

    EXPECT_EQ("4568", inf2->Get_Ide()->Get_NNF());
    EXPECT_EQ("882", inf2->Get_Ide()->Get_NFref()->Get_Item(1)->Get_RefNF()->Get_NNF());
    EXPECT_EQ("SEFAZ FORA DO AR", inf2->Get_Ide()->Get_XJust());
    EXPECT_EQ("ACOUGUE & CIA", inf2->Get_Dest()->Get_XNome());
    EXPECT_EQ("RJ", inf2->Get_Entrega()->Get_UF());
    // The pickup place still has its own state, although the delivery place, with the same
    // members, was changed to RJ.
    EXPECT_EQ("SP", inf2->Get_Retirada()->Get_UF());
    EXPECT_EQ("18.00", inf2->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_PICMS());

    ASSERT_EQ(4, inf2->Get_Det()->Count());
    auto det4 = inf2->Get_Det()->Get_Item(3);
    EXPECT_EQ("4", det4->Get_NItem());
    EXPECT_EQ("2004", det4->Get_Prod()->Get_CProd());
    ASSERT_EQ(1, det4->Get_Prod()->Get_Arma()->Count());
    EXPECT_EQ("A-1", det4->Get_Prod()->Get_Arma()->Get_Item(0)->Get_NSerie());
    EXPECT_EQ("V-1", det4->Get_Prod()->Get_VeicProd()->Get_NSerie());
    EXPECT_EQ("99", det4->Get_Imposto()->Get_PIS()->Get_PISOutr()->Get_CST());
    auto icms4 = det4->Get_Imposto()->Get_ICMS();
    EXPECT_EQ("10.00", icms4->Get_ICMSSN201()->Get_VBCST());
    // ICMSSN201 and ICMSSN900 are separate groups with a member of the same name. The value
    // written to one must not be read from the other, which is created empty here.
    EXPECT_EQ("", icms4->Get_ICMSSN900()->Get_VBCST());
    // The new item went to the end of infNFe, after every group.
    const std::string names = ChildNames(inf2);
    // The expected ending is 23 characters long: 6 + 3 + 4 + 7 for the names and 3 for the spaces.
    // cana and exporta follow det because they were first read after the item was added.
    EXPECT_EQ("compra det cana exporta", names.substr(names.size() - 23));

    auto vol2 = inf2->Get_Transp()->Get_Vol()->Get_Item(1);
    ASSERT_EQ(1, vol2->Get_Lacres()->Count());
    EXPECT_EQ("LAC-2001", vol2->Get_Lacres()->Get_Item(0)->Get_NLacre());
    auto reboques = inf2->Get_Transp()->Get_Reboque();
    ASSERT_EQ(2, reboques->Count());
    EXPECT_EQ("NEW0001", reboques->Get_Item(0)->Get_Placa());
    // The trailer from the sample moved from index 0 to 1, since the inserted one stands before it
    // in the document.
    EXPECT_EQ("XYZ9876", reboques->Get_Item(1)->Get_Placa());
    // Insert counts among all child nodes: position 0 is before "modFrete".
    EXPECT_EQ("reboque modFrete transporta", ChildNames(inf2->Get_Transp()).substr(0, 27));

    auto cobr2 = inf2->Get_Cobr();
    EXPECT_EQ("13583.00", cobr2->Get_Dup()->Get_VDup());
    auto dups = ChildrenNamed(cobr2, "dup");
    ASSERT_EQ(2u, dups.size());
    EXPECT_EQ("13583.61", IntfCast<IXMLDup>(dups[1])->Get_VDup());  // only the first was written
    auto adic2 = inf2->Get_InfAdic();
    EXPECT_EQ("REGIME", adic2->Get_ObsFisco()->Get_XCampo());
    ASSERT_EQ(2, adic2->Get_ProcRef()->Count());
    // The sample had one process reference, so the one appended is at index 1.
    EXPECT_EQ("999", adic2->Get_ProcRef()->Get_Item(1)->Get_NProc());
    EXPECT_EQ("1", inf2->Get_Cana()->Get_ForDia()->Get_Item(0)->Get_Dia());
    EXPECT_EQ("12.5", inf2->Get_Cana()->Get_ForDia()->Get_Item(0)->Get_Qtde());
    EXPECT_EQ("3.00", inf2->Get_Cana()->Get_Deduc()->Get_VDed());
    EXPECT_EQ("SP", inf2->Get_Exporta()->Get_UFEmbarq());
    // The protocol is outside infNFe and comes through the edits and the saving with its status
    // unchanged.
    EXPECT_EQ("100", GetnfeProc(doc2)->Get_ProtNFe()->Get_InfProt()->Get_CStat());
}
