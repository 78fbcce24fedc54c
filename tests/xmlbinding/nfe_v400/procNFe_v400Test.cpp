/*
 * Runs the typed invoice binding against an in-memory XML tree and checks both what the accessors
 * return and what they do to the tree. The tests get a root node from GetnfeProc and walk down
 * through Get_ accessors, so one chain of reads covers several interfaces. Reading is not neutral:
 * under the default options a read of an absent element appends it, and the document options
 * switch that to an empty answer or an error. Tests that care about this compare the serialised
 * document or the child names before and after. The write test changes a document, saves it and
 * checks a second load.
 */
#include "xmlbinding/nfe_v400/procNFe_v400.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "rtl/Files.h"
#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLDoc.h"

using namespace procNFe_v400;
using xmldom::IntfCast;
using xmldom::Supports;
using xmltest::ChildNames;
using xmltest::DataFile;
using xmltest::ErrorOf;

namespace {

// The same-named interface of another layout's binding.
namespace other_layout {
class IXMLTNfeProc : public virtual xmldom::IXMLNode {
public:
    // The layout name is part of the string behind the identifier, so this class can share its
    // short name with the interface under test and still be told apart by IID.
    static constexpr xmldom::TGUID IID = xmldom::GuidOf("procNFe_v310.IXMLTNfeProc");
};
}  // namespace other_layout

// Loads the sample again on each call, so elements that one test adds by reading or writing do not
// reach the next test.
xmldom::IXMLDocumentPtr LoadInvoice() { return xmldom::LoadXMLDocument(DataFile("nfe_autorizada.xml")); }

// Wraps a fragment in the fewest levels that GetnfeProc(...)->Get_NFe()->Get_InfNFe() can walk.
// The argument is the content of infNFe and not a whole infNFe element, and it must be well-formed
// because it is pasted in as it stands.
std::string Envelope(const std::string& infNFe) {
    return xmltest::Envelope("nfeProc", TargetNamespace, "4.00", "<NFe><infNFe>" + infNFe + "</infNFe></NFe>");
}

}  // namespace

// Interface queries go by IID, so two types with the same one would be taken for each other. The
// test gathers the identifiers in a set, which drops duplicates, and counts the types separately:
// one clash among 116 types would leave count at 116 but the set at 115.
TEST(NFe400Types, EveryInterfaceHasAnIdentifierOfItsOwn) {
    std::set<std::pair<uint64_t, uint64_t>> ids;
    int count = 0;
// The four type lists call this once per entry. Only the type name is used; the prefix and any
// further columns are accepted and ignored, so lists with different numbers of columns can share
// it.
#define COLLECT(P, Type, ...)                             \
    ids.insert({IXML##Type::IID.Hi, IXML##Type::IID.Lo}); \
    ++count;
    NFE400_NODE_TYPES(COLLECT, NFE400_)
    NFE400_LIST_TYPES(COLLECT, NFE400_)
    NFE400_TEXT_LIST_TYPES(COLLECT, NFE400_)
    NFE400_ELEMENT_LIST_TYPES(COLLECT, NFE400_)
#undef COLLECT
    EXPECT_EQ(116, count);
    // The fixed number also catches a type that is added to or dropped from the lists, which a
    // comparison of the two counts alone would let pass. Change both numbers together when a type
    // is added.
    EXPECT_EQ(116u, ids.size());
    EXPECT_FALSE(IXMLTNfeProc::IID == other_layout::IXMLTNfeProc::IID);
}

TEST(NFe400Read, EnvelopeIdentificationAndParties) {
    // The document pointer is a temporary that ends with this statement, yet proc is used to the
    // end of the test. The test therefore relies on a node keeping alive what it needs of its
    // document.
    auto proc = GetnfeProc(LoadInvoice());
    EXPECT_EQ("4.00", proc->Get_Versao());
    auto inf = proc->Get_NFe()->Get_InfNFe();
    EXPECT_EQ("4.00", inf->Get_Versao());
    EXPECT_EQ("NFe35240512345678000190550010000123451000123458", inf->Get_Id());

    auto ide = inf->Get_Ide();
    EXPECT_EQ("35", ide->Get_CUF());
    // Values come back as text, exactly as written, so leading zeros count: 00012345 must not turn
    // into 12345.
    EXPECT_EQ("00012345", ide->Get_CNF());
    EXPECT_EQ("VENDA DE PRODUCAO DO ESTABELECIMENTO", ide->Get_NatOp());
    EXPECT_EQ("55", ide->Get_Mod());
    EXPECT_EQ("12345", ide->Get_NNF());
    EXPECT_EQ("2024-05-10T08:15:00-03:00", ide->Get_DhEmi());
    EXPECT_EQ("3550308", ide->Get_CMunFG());
    EXPECT_EQ("KORVA 4.0", ide->Get_VerProc());
    auto refs = ide->Get_NFref();
    // ASSERT and not EXPECT, because the indexed reads below make no sense if the count is wrong.
    // The same pattern guards the other lists.
    ASSERT_EQ(2, refs->Count());
    EXPECT_EQ("35240412345678000190550010000120001000120001", refs->Get_Item(0)->Get_RefNFe());
    // The two entries use different alternatives, refNFe in the first and refNFP in the second, so
    // each is read only through the accessor that its content matches.
    auto nfp = refs->Get_Item(1)->Get_RefNFP();
    EXPECT_EQ("12345678909", nfp->Get_CPF());
    EXPECT_EQ("04", nfp->Get_Mod());
    EXPECT_EQ("2404", nfp->Get_AAMM());

    auto emit = inf->Get_Emit();
    EXPECT_EQ("12345678000190", emit->Get_CNPJ());
    EXPECT_EQ("FRIGORIFICO BOM CORTE LTDA", emit->Get_XNome());
    EXPECT_EQ("3", emit->Get_CRT());
    EXPECT_EQ("01001000", emit->Get_EnderEmit()->Get_CEP());
    EXPECT_EQ("KM 120", emit->Get_EnderEmit()->Get_Nro());

    auto dest = inf->Get_Dest();
    EXPECT_EQ("98765432000110", dest->Get_CNPJ());
    EXPECT_EQ("SUPERMERCADO CENTRAL S.A.", dest->Get_XNome());
    EXPECT_EQ("MG", dest->Get_EnderDest()->Get_UF());
    EXPECT_EQ("LOJA 2", dest->Get_EnderDest()->Get_XCpl());
    EXPECT_EQ("fiscal@central.com.br", dest->Get_Email());

    EXPECT_EQ("CONTAGEM", inf->Get_Entrega()->Get_XMun());
    EXPECT_EQ("11111111000191", inf->Get_AutXML()->Get_CNPJ());  // the first of two

    auto prot = proc->Get_ProtNFe();
    EXPECT_EQ("4.00", prot->Get_Versao());
    auto infProt = prot->Get_InfProt();
    EXPECT_EQ("ID135240000123456", infProt->Get_Id());
    EXPECT_EQ("35240512345678000190550010000123451000123458", infProt->Get_ChNFe());
    EXPECT_EQ("135240000123456", infProt->Get_NProt());
    EXPECT_EQ("100", infProt->Get_CStat());
    EXPECT_EQ("Autorizado o uso da NF-e", infProt->Get_XMotivo());
}

TEST(NFe400Read, ItemsWithTheirIcmsChoiceAndOtherTaxes) {
    auto inf = GetnfeProc(LoadInvoice())->Get_NFe()->Get_InfNFe();
    auto dets = inf->Get_Det();
    ASSERT_EQ(3, dets->Count());
    // Compares pointers, not content: asking for the list twice must give the same object, so a
    // caller may repeat the chain instead of keeping the list.
    EXPECT_EQ(dets.get(), inf->Get_Det().get());

    auto det1 = dets->Get_Item(0);
    EXPECT_EQ("1", det1->Get_NItem());
    EXPECT_EQ("SIF 1234", det1->Get_InfAdProd());
    auto prod = det1->Get_Prod();
    EXPECT_EQ("1001", prod->Get_CProd());
    EXPECT_EQ("CONTRA FILE BOVINO CONGELADO", prod->Get_XProd());
    EXPECT_EQ("02023000", prod->Get_NCM());
    EXPECT_EQ("1250.5000", prod->Get_QCom());
    // Trailing zeros are part of the expected text. A binding that went through a number would
    // give 32.9 here and fail.
    EXPECT_EQ("32.9000000000", prod->Get_VUnCom());
    EXPECT_EQ("41141.45", prod->Get_VProd());
    EXPECT_EQ("150.00", prod->Get_VFrete());
    EXPECT_EQ("PC-4471", prod->Get_XPed());
    ASSERT_EQ(2, prod->Get_NVE()->Count());
    EXPECT_EQ("AA0001", prod->Get_NVE()->Get_Item(0));
    EXPECT_EQ("AB0002", prod->Get_NVE()->Get_Item(1));
    ASSERT_EQ(2, prod->Get_Rastro()->Count());
    EXPECT_EQ("L2405-02", prod->Get_Rastro()->Get_Item(1)->Get_NLote());
    EXPECT_EQ("2025-05-03", prod->Get_Rastro()->Get_Item(1)->Get_DVal());
    // A repeated group that is absent reads as a list with no entries, not as a null pointer, so
    // callers can ask for Count directly.
    EXPECT_EQ(0, prod->Get_Arma()->Count());
    EXPECT_EQ(0, prod->Get_DetExport()->Count());

    auto imp1 = det1->Get_Imposto();
    EXPECT_EQ("8230.12", imp1->Get_VTotTrib());
    auto icms00 = imp1->Get_ICMS()->Get_ICMS00();
    EXPECT_EQ("0", icms00->Get_Orig());
    EXPECT_EQ("00", icms00->Get_CST());
    // The sample figures agree with each other: goods 41141.45 plus freight 150.00 give the base
    // 41291.45, and 12 percent of that is 4954.97 after rounding. The binding calculates nothing;
    // keep the figures in step when the sample is edited.
    EXPECT_EQ("41291.45", icms00->Get_VBC());
    EXPECT_EQ("12.00", icms00->Get_PICMS());
    EXPECT_EQ("4954.97", icms00->Get_VICMS());
    EXPECT_EQ("999", imp1->Get_IPI()->Get_CEnq());
    EXPECT_EQ("50", imp1->Get_IPI()->Get_IPITrib()->Get_CST());
    EXPECT_EQ("1.65", imp1->Get_PIS()->Get_PISAliq()->Get_PPIS());
    EXPECT_EQ("678.83", imp1->Get_PIS()->Get_PISAliq()->Get_VPIS());
    EXPECT_EQ("7.60", imp1->Get_COFINS()->Get_COFINSAliq()->Get_PCOFINS());

    auto det2 = dets->Get_Item(1);
    // Each item carries a different ICMS group: ICMS00 in the first, ICMS10 here and ICMS20 in the
    // third. The caller has to pick the accessor that matches, since the choice is not resolved
    // for it.
    auto icms10 = det2->Get_Imposto()->Get_ICMS()->Get_ICMS10();
    EXPECT_EQ("10", icms10->Get_CST());
    EXPECT_EQ("35.00", icms10->Get_PMVAST());
    EXPECT_EQ("1033.20", icms10->Get_VICMSST());
    EXPECT_EQ("1707600", det2->Get_Prod()->Get_CEST());
    EXPECT_EQ("53", det2->Get_Imposto()->Get_IPI()->Get_IPINT()->Get_CST());
    EXPECT_EQ("06", det2->Get_Imposto()->Get_PIS()->Get_PISNT()->Get_CST());
    EXPECT_EQ("06", det2->Get_Imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST());

    auto det3 = dets->Get_Item(2);
    auto icms20 = det3->Get_Imposto()->Get_ICMS()->Get_ICMS20();
    EXPECT_EQ("33.33", icms20->Get_PRedBC());
    EXPECT_EQ("295.97", icms20->Get_VICMSDeson());
    EXPECT_EQ("9", icms20->Get_MotDesICMS());
    EXPECT_EQ("0.0100", det3->Get_Imposto()->Get_PIS()->Get_PISOutr()->Get_VAliqProd());
    EXPECT_EQ("222.00", det3->Get_Imposto()->Get_COFINS()->Get_COFINSOutr()->Get_VCOFINS());
    EXPECT_EQ("", det3->Get_Prod()->Get_CEAN());  // empty element: empty text
    EXPECT_EQ("100.00", det3->Get_Prod()->Get_VDesc());
}

TEST(NFe400Read, TotalsTransportBillingPaymentAndAdditionalInformation) {
    auto inf = GetnfeProc(LoadInvoice())->Get_NFe()->Get_InfNFe();
    auto tot = inf->Get_Total()->Get_ICMSTot();
    EXPECT_EQ("54625.03", tot->Get_VBC());
    EXPECT_EQ("1033.20", tot->Get_VST());
    EXPECT_EQ("57041.45", tot->Get_VProd());
    // Follows from figures checked in these tests: goods 57041.45 plus ST 1033.20 plus freight
    // 150.00 less discount 100.00 gives 58124.65, which is also the net amount of the bill below.
    EXPECT_EQ("58124.65", tot->Get_VNF());
    EXPECT_EQ("3348.75", tot->Get_VCOFINS());

    auto transp = inf->Get_Transp();
    EXPECT_EQ("0", transp->Get_ModFrete());
    EXPECT_EQ("33444555000166", transp->Get_Transporta()->Get_CNPJ());
    EXPECT_EQ("CAMPINAS", transp->Get_Transporta()->Get_XMun());
    EXPECT_EQ("ABC1D23", transp->Get_VeicTransp()->Get_Placa());
    ASSERT_EQ(1, transp->Get_Reboque()->Count());
    EXPECT_EQ("XYZ9K87", transp->Get_Reboque()->Get_Item(0)->Get_Placa());
    auto vols = transp->Get_Vol();
    ASSERT_EQ(2, vols->Count());
    EXPECT_EQ("120", vols->Get_Item(0)->Get_QVol());
    EXPECT_EQ("1310.000", vols->Get_Item(0)->Get_PesoB());
    // Seals belong to their own volume: two under the first and one under the second. A list that
    // searched the whole transport group would find three.
    ASSERT_EQ(2, vols->Get_Item(0)->Get_Lacres()->Count());
    EXPECT_EQ("LAC-0002", vols->Get_Item(0)->Get_Lacres()->Get_Item(1)->Get_NLacre());
    ASSERT_EQ(1, vols->Get_Item(1)->Get_Lacres()->Count());
    EXPECT_EQ("LAC-0003", vols->Get_Item(1)->Get_Lacres()->Get_Item(0)->Get_NLacre());

    auto cobr = inf->Get_Cobr();
    EXPECT_EQ("12345", cobr->Get_Fat()->Get_NFat());
    EXPECT_EQ("58124.65", cobr->Get_Fat()->Get_VLiq());
    EXPECT_EQ("001", cobr->Get_Dup()->Get_NDup());  // the first instalment
    // Get_Dup yields a single node, the first, so later instalments are reached by position among
    // all children of cobr. Index 3 is the third instalment because fat takes index 0.
    auto third = IntfCast<IXMLDup>(cobr->ChildNodes()->Nodes(3));
    EXPECT_EQ("003", third->Get_NDup());
    EXPECT_EQ("2024-08-08", third->Get_DVenc());

    auto pag = inf->Get_Pag();
    EXPECT_EQ("15", pag->Get_DetPag()->Get_TPag());
    // As with the instalments, the accessor gives only the first payment; the second one, which
    // holds the card data, is child 1 of pag and needs the cast to its typed interface.
    auto card = IntfCast<IXMLDetPag>(pag->ChildNodes()->Nodes(1))->Get_Card();
    EXPECT_EQ("01027058000191", card->Get_CNPJ());
    EXPECT_EQ("A1B2C3", card->Get_CAut());

    auto adic = inf->Get_InfAdic();
    EXPECT_EQ("ICMS ST RECOLHIDO CONFORME PROTOCOLO", adic->Get_InfAdFisco());
    EXPECT_EQ("PEDIDO", adic->Get_ObsCont()->Get_XCampo());
    EXPECT_EQ("PC-4471", adic->Get_ObsCont()->Get_XTexto());
    EXPECT_EQ("1", adic->Get_ProcRef()->Get_IndProc());
}

TEST(NFe400Read, SignatureBlocks) {
    auto proc = GetnfeProc(LoadInvoice());
    auto sig = proc->Get_NFe()->Get_Signature();
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#", sig->NamespaceURI());
    auto info = sig->Get_SignedInfo();
    EXPECT_EQ("http://www.w3.org/TR/2001/REC-xml-c14n-20010315", info->Get_CanonicalizationMethod()->Get_Algorithm());
    auto ref = info->Get_Reference();
    EXPECT_EQ("#NFe35240512345678000190550010000123451000123458", ref->Get_URI());
    EXPECT_EQ("n2mJ3Yx1ZpV0bWx5c3RhbmRpbmc=", ref->Get_DigestValue());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#sha1", ref->Get_DigestMethod()->Get_Algorithm());
    auto transforms = ref->Get_Transforms();
    ASSERT_EQ(2, transforms->Count());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#enveloped-signature", transforms->Get_Item(0)->Get_Algorithm());
    // The count is 2, so index 2 is the first one past the end. The message carries the requested
    // index, and the empty list below reports 0 in the same way.
    EXPECT_EQ("EListError: List index out of bounds (2)", ErrorOf([&] { transforms->Get_Item(2); }));
    auto t0 = transforms->Get_Item(0);
    EXPECT_EQ("EListError: List index out of bounds (0)", ErrorOf([&] { t0->Get_Item(0); }));
    // A transform is itself a list of texts. It starts empty, so index 0 fails above and becomes
    // readable only after this call.
    t0->Add("not(ancestor-or-self::ds:Signature)");
    EXPECT_EQ("not(ancestor-or-self::ds:Signature)", t0->Get_Item(0));
    EXPECT_EQ("QmFzZTY0U2lnbmF0dXJlVmFsdWVGb3JUZXN0cw==", sig->Get_SignatureValue()->Text());
    EXPECT_EQ("MIIDdzCCAl+gAwIBAgIEbTestCertificate", sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate());
    // Only one Signature under NFe: the read found the signed one.
    EXPECT_EQ("infNFe Signature", ChildNames(proc->Get_NFe()));
}

// Covers a recipient identified by CPF alone: the CNPJ is asked for first, reads empty, and the
// CPF then supplies the number. The order of the reads shows in the tree, since the first one
// creates the missing element.
TEST(NFe400Read, InboundImportReadsTaxNumbersWithCpfFallback) {
    auto doc = xmldom::LoadXMLData(Envelope("<emit><CNPJ>12345678000190</CNPJ></emit><dest><CPF>12345678909</CPF></dest>"));
    auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
    auto dest = inf->Get_Dest();
    EXPECT_EQ("", dest->Get_CNPJ());
    EXPECT_EQ("12345678909", dest->Get_CPF());
    EXPECT_EQ("CPF CNPJ", ChildNames(dest));  // the absent CNPJ is now there, empty, last
    EXPECT_EQ("12345678000190", inf->Get_Emit()->Get_CNPJ());
}

// The import's reads of a received invoice, on a document that reads without
// creating: absent groups and alternatives read empty and the stored text of
// the authorised document stays as it came.
TEST(NFe400Read, ReadsWithoutCreateKeepTheReceivedText) {
    auto doc = LoadInvoice();
    // Must come before the reads. With the default options they would append empty elements, and
    // the comparison with the received text at the end would fail.
    doc->SetOptions(xmldom::DefaultDocOptions | xmldom::doReadWithoutCreate);
    const std::string received = doc->SaveToXML();
    auto nfe = GetnfeProc(doc)->Get_NFe();
    auto inf = nfe->Get_InfNFe();
    EXPECT_EQ("", nfe->Get_InfNFeSupl()->Get_QrCode());
    EXPECT_EQ("", inf->Get_Ide()->Get_DhCont());
    EXPECT_EQ("12345678000190", inf->Get_Emit()->Get_CNPJ());
    EXPECT_EQ("", inf->Get_Emit()->Get_CPF());
    auto icms = inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
    // Goes through two absent levels: the missing group still has to return a usable node, or the
    // second call in the chain would have nothing to work on.
    EXPECT_EQ("", icms->Get_ICMSSN102()->Get_CSOSN());
    EXPECT_EQ("", icms->Get_ICMS90()->Get_VBC());
    EXPECT_EQ("", inf->Get_Total()->Get_ICMSTot()->Get_VFCPUFDest());
    EXPECT_EQ("ABC1D23", inf->Get_Transp()->Get_VeicTransp()->Get_Placa());
    EXPECT_EQ("", inf->Get_Transp()->Get_Vagao());
    EXPECT_EQ("", inf->Get_Cana()->Get_Safra());
    EXPECT_EQ(received, doc->SaveToXML());
    EXPECT_EQ("infNFe Signature", ChildNames(nfe));
}

// Counterpart of the test above with the default options: the same kind of read now changes the
// document. New elements go to the end of their parent in the order of first access and not to
// their place in the layout, so infNFeSupl lands after Signature.
TEST(NFe400Read, AbsentGroupsAreAppendedEmpty) {
    auto doc = LoadInvoice();
    auto proc = GetnfeProc(doc);
    auto nfe = proc->Get_NFe();
    EXPECT_EQ("", nfe->Get_InfNFeSupl()->Get_QrCode());
    EXPECT_EQ("infNFe Signature infNFeSupl", ChildNames(nfe));
    EXPECT_EQ("qrCode", ChildNames(nfe->Get_InfNFeSupl()));
    auto ide = nfe->Get_InfNFe()->Get_Ide();
    EXPECT_EQ("", ide->Get_DhCont());
    EXPECT_EQ("dhCont", ide->ChildNodes()->Last()->NodeName());
    // The choice: reading another ICMS group of item 1 adds it beside ICMS00.
    auto icms = nfe->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
    EXPECT_EQ("", icms->Get_ICMSSN102()->Get_CSOSN());
    EXPECT_EQ("ICMS00 ICMSSN102", ChildNames(icms));
}

// An empty element behaves differently in a text list than in a plain property. Item 3 has one NVE
// entry without text, which counts as an entry but is Null when fetched and raises on conversion,
// while the empty cEAN of the same item reads as an empty string.
TEST(NFe400Read, EmptyNveCannotBeConvertedToText) {
    auto prod = GetnfeProc(LoadInvoice())->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(2)->Get_Prod();
    ASSERT_EQ(1, prod->Get_NVE()->Count());
    EXPECT_EQ("EVariantTypeCastError: Could not convert variant of type (Null) into type (String)",
              ErrorOf([&] { prod->Get_NVE()->Get_Item(0); }));
}

TEST(NFe400Failures, SingleTextAndNotFound) {
    // Here cUF holds a child element instead of text. Reading and writing must both refuse it, so
    // a write cannot replace nested content unnoticed.
    auto doc = xmldom::LoadXMLData(Envelope("<ide><cUF><x>35</x></cUF></ide>"));
    auto ide = GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Ide();
    const std::string err = "EXMLDocError: Element \"cUF\" does not contain a single text node";
    EXPECT_EQ(err, ErrorOf([&] { ide->Get_CUF(); }));
    EXPECT_EQ(err, ErrorOf([&] { ide->Set_CUF("35"); }));

    // Takes effect on nodes already handed out: ide was fetched earlier and still follows the new
    // setting. A missing element now raises an error naming it, whether it is a plain value or a
    // group.
    doc->SetOptions(xmldom::DefaultDocOptions & ~xmldom::doNodeAutoCreate);
    // Taken after the options are set and before the failing reads, so the final comparison shows
    // that a read that raises leaves no half-made element behind.
    const std::string before = doc->SaveToXML();
    EXPECT_EQ("EXMLDocError: Node \"cNF\" not found", ErrorOf([&] { ide->Get_CNF(); }));
    EXPECT_EQ("EXMLDocError: Node \"emit\" not found",
              ErrorOf([&] { GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Emit(); }));
    EXPECT_EQ(before, doc->SaveToXML());
}

TEST(NFe400Failures, RootOfAnotherKindDoesNotBind) {
    const std::string ns = TargetNamespace;
    // One root has the right namespace but the wrong name, the other the right name but no
    // namespace. Binding needs both to match, and a refusal must not replace or extend the
    // existing root.
    for (const std::string& xml : {"<NFe xmlns=\"" + ns + "\"><infNFe/></NFe>", std::string("<nfeProc versao=\"4.00\"/>")}) {
        auto doc = xmldom::LoadXMLData(xml);
        const std::string before = doc->SaveToXML();
        EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { GetnfeProc(doc); })) << xml;
        EXPECT_EQ(before, doc->SaveToXML());
    }
    auto empty = xmldom::NewXMLDocument();
    // Called only for its effect: a document without a root is given an nfeProc element in the
    // target namespace, where one with a foreign root is refused.
    GetnfeProc(empty);
    EXPECT_NE(std::string::npos, empty->SaveToXML().find("<nfeProc xmlns=\"" + ns + "\"/>"));
}

TEST(NFe400Failures, NodesAnswerOnlyToTheirOwnInterfaces) {
    auto proc = GetnfeProc(LoadInvoice());
    EXPECT_FALSE(Supports<other_layout::IXMLTNfeProc>(proc));
    auto inf = proc->Get_NFe()->Get_InfNFe();
    // Held as plain nodes so that the queries below are answered at run time by the node itself
    // and not by its static type. The two addresses are sibling types, and neither answers to the
    // interface of the other.
    xmldom::IXMLNodePtr enderDest = inf->Get_Dest()->Get_EnderDest();
    xmldom::IXMLNodePtr enderEmit = inf->Get_Emit()->Get_EnderEmit();
    EXPECT_TRUE(Supports<IXMLTEndereco>(enderDest));
    EXPECT_FALSE(Supports<IXMLTEnderEmi>(enderDest));
    EXPECT_FALSE(Supports<IXMLTEndereco>(enderEmit));
    // Same question as the Supports call, other way of failing: Supports returns false, IntfCast
    // raises.
    EXPECT_EQ("EIntfCastError: Interface not supported", ErrorOf([&] { IntfCast<IXMLTEnderEmi>(enderDest); }));
    // IPI under impostoDevol is another type than IPI under imposto.
    auto det = inf->Get_Det()->Get_Item(0);
    xmldom::IXMLNodePtr devolIpi = det->Get_ImpostoDevol()->Get_IPI();
    EXPECT_FALSE(Supports<IXMLTIpi>(devolIpi));
    EXPECT_FALSE(Supports<IXMLIPI>(xmldom::IXMLNodePtr(det->Get_Imposto()->Get_IPI())));
}

// Edits existing values, adds items to lists and creates absent groups, then saves and loads
// again, so the second half checks what reached the file and not what is still held in memory.
TEST(NFe400Write, ModifiedSavedAndReadAgain) {
    auto doc = LoadInvoice();
    auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
    inf->Get_Ide()->Set_NNF("12346");
    // The ampersand has to be escaped on saving and restored on loading; written raw, the file
    // would not parse again.
    inf->Get_Dest()->Set_XNome("MERCADO & CIA");
    inf->Get_Det()->Get_Item(1)->Get_Imposto()->Get_ICMS()->Get_ICMS10()->Set_VICMSST("1100.00");
    auto det = inf->Get_Det()->Add();
    det->Set_NItem("4");
    det->Get_Prod()->Set_CProd("4004");
    det->Get_Prod()->Get_NVE()->Add("ZZ9999");
    auto sn = det->Get_Imposto()->Get_ICMS()->Get_ICMSSN201();
    sn->Set_PCredSN("2.50");  // written before the ST rows: it stands first
    sn->Set_Orig("0");
    auto vol = inf->Get_Transp()->Get_Vol()->Add();
    vol->Set_QVol("5");
    vol->Get_Lacres()->Add()->Set_NLacre("LAC-9");
    // Inserting at the front moves the others up: with two volumes in the sample and one appended
    // above, there are now four, and the appended one is at index 3.
    inf->Get_Transp()->Get_Vol()->Insert(0)->Set_QVol("1");
    inf->Get_Cobr()->Get_Dup()->Set_VDup("19374.90");
    inf->Get_InfAdic()->Get_ObsCont()->Set_XCampo("PED");
    auto cana = inf->Get_Cana();
    cana->Set_Safra("2024/2025");
    cana->Get_ForDia()->Add()->Set_Dia("1");
    EXPECT_EQ("pCredSN orig", ChildNames(sn));
    // The process id keeps test runs that share a temporary directory from overwriting each
    // other's file.
    const std::string file = rtl::GetTempDir() + "nfe400_written_" + std::to_string(getpid()) + ".xml";
    doc->SaveToFile(file);

    auto inf2 = GetnfeProc(xmldom::LoadXMLDocument(file))->Get_NFe()->Get_InfNFe();
    // Removed before the checks, so a failing ASSERT further down does not leave the file behind.
    // The reads that follow need only the loaded tree.
    rtl::DeleteFile(file);
    EXPECT_EQ("12346", inf2->Get_Ide()->Get_NNF());
    EXPECT_EQ("MERCADO & CIA", inf2->Get_Dest()->Get_XNome());
    EXPECT_EQ("1100.00", inf2->Get_Det()->Get_Item(1)->Get_Imposto()->Get_ICMS()->Get_ICMS10()->Get_VICMSST());
    ASSERT_EQ(4, inf2->Get_Det()->Count());
    auto det4 = inf2->Get_Det()->Get_Item(3);
    EXPECT_EQ("4", det4->Get_NItem());
    EXPECT_EQ("4004", det4->Get_Prod()->Get_CProd());
    EXPECT_EQ("ZZ9999", det4->Get_Prod()->Get_NVE()->Get_Item(0));
    EXPECT_EQ("2.50", det4->Get_Imposto()->Get_ICMS()->Get_ICMSSN201()->Get_PCredSN());
    // The new item went to the end of infNFe, after every group.
    const std::string names = ChildNames(inf2);
    // The compared tail is 16 characters long, the length of the expected text. The det element
    // precedes cana because Add was called before the first access to cana.
    EXPECT_EQ("infAdic det cana", names.substr(names.size() - 16));
    auto vols = inf2->Get_Transp()->Get_Vol();
    ASSERT_EQ(4, vols->Count());
    EXPECT_EQ("1", vols->Get_Item(0)->Get_QVol());
    EXPECT_EQ("LAC-9", vols->Get_Item(3)->Get_Lacres()->Get_Item(0)->Get_NLacre());
    EXPECT_EQ("19374.90", inf2->Get_Cobr()->Get_Dup()->Get_VDup());
    // The second instalment keeps its old amount, which shows that Set_VDup through the
    // single-node accessor changed the first one only.
    EXPECT_EQ("19374.88", IntfCast<IXMLDup>(inf2->Get_Cobr()->ChildNodes()->Nodes(2))->Get_VDup());
    EXPECT_EQ("PED", inf2->Get_InfAdic()->Get_ObsCont()->Get_XCampo());
    EXPECT_EQ("2024/2025", inf2->Get_Cana()->Get_Safra());
    EXPECT_EQ("1", inf2->Get_Cana()->Get_ForDia()->Get_Item(0)->Get_Dia());
}
