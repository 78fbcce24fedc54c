/*
 * Checks the NF-e 3.10 binding by loading a sample invoice or parsing small inline documents,
 * binding the root with GetnfeProc and walking typed getters down to single values. The typed
 * objects are views on a live document tree: a change made through one object shows up when the
 * path is walked again. With the default options, reading an absent element appends it empty to
 * its parent, so the order of reads and writes decides the order of the children. Several checks
 * depend on that order and compare it through ChildNames. The later tests cover failures and a
 * save and reload through a temporary file.
 */
#include "xmlbinding/nfe_v310/procNFe_v310.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmlbinding/XmlTestSupport.h"
#include "xmldom/XMLDoc.h"

using namespace procNFe_v310;
using xmldom::IntfCast;
using xmldom::Supports;
using xmltest::ChildNames;
using xmltest::DataFile;
using xmltest::ErrorOf;

namespace {

// The received invoice as the import loads it: default document options.
xmldom::IXMLDocumentPtr LoadInvoice() { return xmldom::LoadXMLDocument(DataFile("nfe310_autorizada.xml")); }

xmldom::IXMLDocumentPtr Parse(const std::string& xml) { return xmldom::LoadXMLData(xml); }

// Several tests pass a temporary document and go on using the returned node after that statement
// ends, so the node has to keep its tree alive by itself. With default options a missing NFe or
// infNFe is created on the way down and does not stop the walk.
std::shared_ptr<IXMLInfNFe> InvoiceContent(const xmldom::IXMLDocumentPtr& doc) {
    return GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
}

// The argument is spliced in as raw markup, so it must be well-formed and already escaped. The
// infNFe built here carries no attributes; the 3.10 goes to the shared helper for the nfeProc
// level.
std::string Envelope(const std::string& infNFe) {
    return xmltest::Envelope("nfeProc", TargetNamespace, "3.10", "<NFe><infNFe>" + infNFe + "</infNFe></NFe>");
}

}  // namespace

// ---- types -------------------------------------------------------------------------

TEST(NFe310Types, EveryInterfaceHasAnIdentifierOfItsOwn) {
    // A set drops duplicates while the counter does not, so two interfaces sharing an identifier
    // would leave the set smaller than the count.
    std::set<std::pair<uint64_t, uint64_t>> ids;
    int count = 0;
// Each list entry expands to one insert and one increment. The prefix and any further macro
// arguments are accepted but unused; the type name alone is pasted into IXML##Type.
#define COLLECT(P, Type, ...)                             \
    ids.insert({IXML##Type::IID.Hi, IXML##Type::IID.Lo}); \
    ++count;
    NFE310_NODE_TYPES(COLLECT, NFE310_)
    NFE310_LIST_TYPES(COLLECT, NFE310_)
    NFE310_TEXT_LIST_TYPES(COLLECT, NFE310_)
    NFE310_ELEMENT_LIST_TYPES(COLLECT, NFE310_)
#undef COLLECT
    EXPECT_EQ(111, count);
    // The fixed count above must change when a type is added to or removed from one of the four
    // lists; this comparison then holds without an edit as long as the identifiers differ.
    EXPECT_EQ(static_cast<size_t>(count), ids.size());
    // Both layouts use the same type names in separate namespaces, so equal names must not mean
    // equal identifiers. Three shared names are sampled here.
    EXPECT_FALSE(IXMLTNfeProc::IID == procNFe_v400::IXMLTNfeProc::IID);
    EXPECT_FALSE(IXMLIde::IID == procNFe_v400::IXMLIde::IID);
    EXPECT_FALSE(IXMLTransformType::IID == procNFe_v400::IXMLTransformType::IID);
}

// ---- reading the authorised invoice -------------------------------------------------

TEST(NFe310Read, EnvelopeAndAuthorisationProtocol) {
    auto proc = GetnfeProc(LoadInvoice());
    // The version stands at three levels (envelope, infNFe and protocol), and each is read from
    // its own element.
    EXPECT_EQ("3.10", proc->Get_Versao());
    auto infNFe = proc->Get_NFe()->Get_InfNFe();
    EXPECT_EQ("3.10", infNFe->Get_Versao());
    EXPECT_EQ("NFe35160812345678000190550010000456781123456785", infNFe->Get_Id());
    auto prot = proc->Get_ProtNFe();
    EXPECT_EQ("3.10", prot->Get_Versao());
    auto inf = prot->Get_InfProt();
    EXPECT_EQ("ID135160001234567", inf->Get_Id());
    EXPECT_EQ("1", inf->Get_TpAmb());
    EXPECT_EQ("SP_NFE_PL_008i2", inf->Get_VerAplic());
    // The protocol holds the bare 44-digit access key, while the Id of infNFe has "NFe" in front
    // of it. The key repeats fields read in other tests: it starts with cUF 35, and contains the
    // issuer's CNPJ 12345678000190, model 55 and nNF 45678 padded to 000045678.
    EXPECT_EQ("35160812345678000190550010000456781123456785", inf->Get_ChNFe());
    EXPECT_EQ("2016-08-15T09:31:12-03:00", inf->Get_DhRecbto());
    EXPECT_EQ("135160001234567", inf->Get_NProt());
    // This is the same text that the signature test reads as the DigestValue of the reference.
    EXPECT_EQ("Q2hhdmVEZURpZ2VzdEZpY3RpY2lhPQ==", inf->Get_DigVal());
    EXPECT_EQ("100", inf->Get_CStat());
    EXPECT_EQ("Autorizado o uso da NF-e", inf->Get_XMotivo());
}

TEST(NFe310Read, IdentificationAndReferencedDocuments) {
    auto ide = InvoiceContent(LoadInvoice())->Get_Ide();
    // Values come back as the text in the document, with no conversion to numbers. That keeps
    // leading zeros such as the "01" of the referenced model and trailing zeros such as
    // "1250.5000" in the item test.
    EXPECT_EQ("35", ide->Get_CUF());
    EXPECT_EQ("12345678", ide->Get_CNF());
    EXPECT_EQ("VENDA DE PRODUCAO DO ESTABELECIMENTO", ide->Get_NatOp());
    EXPECT_EQ("1", ide->Get_IndPag());  // this layout still carries indPag in ide
    EXPECT_EQ("55", ide->Get_Mod());
    EXPECT_EQ("45678", ide->Get_NNF());
    EXPECT_EQ("2016-08-15T09:30:00-03:00", ide->Get_DhEmi());
    EXPECT_EQ("2", ide->Get_IdDest());
    EXPECT_EQ("9", ide->Get_IndPres());
    EXPECT_EQ("KORVA 3.10", ide->Get_VerProc());

    auto refs = ide->Get_NFref();
    // Asking twice must give the same list object, not a second wrapper over the same nodes.
    EXPECT_EQ(refs.get(), ide->Get_NFref().get());
    ASSERT_EQ(2, refs->Count());
    EXPECT_EQ("35160712345678000190550010000450011987654321", refs->Get_Item(0)->Get_RefNFe());
    // The two entries use different alternatives: the first refers to an invoice by its access
    // key, the second through a refNF group with its own fields.
    auto refNF = refs->Get_Item(1)->Get_RefNF();
    EXPECT_EQ("1607", refNF->Get_AAMM());
    EXPECT_EQ("01", refNF->Get_Mod());
    EXPECT_EQ("991", refNF->Get_NNF());
}

TEST(NFe310Read, PartiesAndTheRecipientsTaxNumber) {
    auto doc = LoadInvoice();
    auto infNFe = InvoiceContent(doc);
    auto emit = infNFe->Get_Emit();
    EXPECT_EQ("12345678000190", emit->Get_CNPJ());
    EXPECT_EQ("FRIGORIFICO BOA CARNE LTDA", emit->Get_XNome());
    EXPECT_EQ("SAO PAULO", emit->Get_EnderEmit()->Get_XMun());
    EXPECT_EQ("3", emit->Get_CRT());

    // The import's fallback: an individual has no CNPJ, which reads as empty.
    auto dest = infNFe->Get_Dest();
    // This read also changes the tree: it appends an empty CNPJ to dest, which the check on the
    // last child name below relies on.
    EXPECT_EQ("", dest->Get_CNPJ());
    EXPECT_EQ("12345678909", dest->Get_CPF());
    // ChildNames joins the names with spaces, so the text after the last space is the last child.
    // With a single child rfind gives npos, and npos + 1 wraps to 0, which yields the whole name.
    EXPECT_EQ("CNPJ", ChildNames(dest).substr(ChildNames(dest).rfind(' ') + 1));
    auto ender = dest->Get_EnderDest();
    EXPECT_EQ("CASA 2", ender->Get_XCpl());
    EXPECT_EQ("MG", ender->Get_UF());
    // The recipient's address has a type of its own and does not answer to the issuer's address
    // interface, although both offer similar fields.
    EXPECT_FALSE(Supports<IXMLTEnderEmi>(ender));

    EXPECT_EQ("RUA DO ACOUGUE", infNFe->Get_Entrega()->Get_XLgr());
    // autXML is a single child: the first of the two.
    EXPECT_EQ("11222333000181", infNFe->Get_AutXML()->Get_CNPJ());
}

TEST(NFe310Read, ItemsProductsAndTheirTaxChoices) {
    auto doc = LoadInvoice();
    auto items = InvoiceContent(doc)->Get_Det();
    // A fatal check, because the indexing below would throw on a shorter list.
    ASSERT_EQ(3, items->Count());

    auto first = items->Get_Item(0);
    EXPECT_EQ("1", first->Get_NItem());
    auto prod = first->Get_Prod();
    EXPECT_EQ("1001", prod->Get_CProd());
    EXPECT_EQ("02023000", prod->Get_NCM());
    EXPECT_EQ("1250.5000", prod->Get_QCom());
    EXPECT_EQ("18.9000000000", prod->Get_VUnCom());
    EXPECT_EQ("PED-7781", prod->Get_XPed());
    auto nve = prod->Get_NVE();
    ASSERT_EQ(2, nve->Count());
    // NVE is a list of plain texts, so Get_Item gives the string itself and not a node with
    // getters.
    EXPECT_EQ("AA0001", nve->Get_Item(0));
    EXPECT_EQ("AB0002", nve->Get_Item(1));
    EXPECT_EQ("LOTE 2016-0815 SIF 1234", first->Get_InfAdProd());

    auto tax = first->Get_Imposto();
    EXPECT_EQ("4200.10", tax->Get_VTotTrib());
    auto icms00 = tax->Get_ICMS()->Get_ICMS00();
    EXPECT_EQ("0", icms00->Get_Orig());
    EXPECT_EQ("00", icms00->Get_CST());
    EXPECT_EQ("23634.45", icms00->Get_VBC());
    EXPECT_EQ("2836.13", icms00->Get_VICMS());
    auto ipi = tax->Get_IPI();
    EXPECT_EQ("A1", ipi->Get_ClEnq());
    EXPECT_EQ("53", ipi->Get_IPINT()->Get_CST());
    EXPECT_EQ("1.65", tax->Get_PIS()->Get_PISAliq()->Get_PPIS());
    EXPECT_EQ("1796.22", tax->Get_COFINS()->Get_COFINSAliq()->Get_VCOFINS());

    auto second = items->Get_Item(1);
    // An empty result does not tell an empty element from an absent one, since both read as "".
    EXPECT_EQ("", second->Get_Prod()->Get_CEAN());
    auto icms20 = second->Get_Imposto()->Get_ICMS()->Get_ICMS20();
    EXPECT_EQ("41.6700", icms20->Get_PRedBC());
    EXPECT_EQ("184.98", icms20->Get_VICMSDeson());
    EXPECT_EQ("9", icms20->Get_MotDesICMS());
    EXPECT_EQ("06", second->Get_Imposto()->Get_PIS()->Get_PISNT()->Get_CST());

    auto third = items->Get_Item(2);
    auto exports = third->Get_Prod()->Get_DetExport();
    ASSERT_EQ(1, exports->Count());
    EXPECT_EQ("20160000001", exports->Get_Item(0)->Get_NDraw());
    EXPECT_EQ("160123456789", exports->Get_Item(0)->Get_ExportInd()->Get_NRE());
    // The group is kept in a variable because the end of the test probes it again and then looks
    // at its children.
    auto icms = third->Get_Imposto()->Get_ICMS();
    EXPECT_EQ("198.00", icms->Get_ICMS60()->Get_VICMSSTRet());
    EXPECT_EQ("0.0100", third->Get_Imposto()->Get_PIS()->Get_PISOutr()->Get_VAliqProd());
    EXPECT_EQ("3.0000", third->Get_Imposto()->Get_COFINS()->Get_COFINSOutr()->Get_PCOFINS());
    // The returned tax's IPI is another type than the item tax's IPI.
    auto devol = third->Get_ImpostoDevol();
    EXPECT_EQ("100.00", devol->Get_PDevol());
    EXPECT_EQ("0.00", devol->Get_IPI()->Get_VIPIDevol());
    EXPECT_FALSE(Supports<IXMLTIpi>(devol->Get_IPI()));

    // Probing the choice for a group that is absent appends it, empty.
    EXPECT_EQ("", icms->Get_ICMS00()->Get_VBC());
    // The binding does not enforce that a choice has one alternative. The probed group lands
    // behind the existing one, so code that saves the document afterwards should look at the child
    // names first instead of probing each group.
    EXPECT_EQ("ICMS60 ICMS00", ChildNames(icms));
}

TEST(NFe310Read, TotalsTransportBillingAndAdditionalInformation) {
    auto infNFe = InvoiceContent(LoadInvoice());
    auto tot = infNFe->Get_Total()->Get_ICMSTot();
    EXPECT_EQ("25792.99", tot->Get_VBC());
    // The same 184.98 appears as VICMSDeson of the second item, and the VTotTrib below equals that
    // of the first item. The totals are read from their own elements, not summed from the items.
    EXPECT_EQ("184.98", tot->Get_VICMSDeson());
    EXPECT_EQ("28334.45", tot->Get_VNF());
    EXPECT_EQ("4200.10", tot->Get_VTotTrib());
    EXPECT_EQ("46.00", infNFe->Get_Total()->Get_RetTrib()->Get_VRetCOFINS());

    auto transp = infNFe->Get_Transp();
    EXPECT_EQ("0", transp->Get_ModFrete());
    EXPECT_EQ("TRANSPORTES FRIO SUL LTDA", transp->Get_Transporta()->Get_XNome());
    EXPECT_EQ("ABC1234", transp->Get_VeicTransp()->Get_Placa());
    ASSERT_EQ(1, transp->Get_Reboque()->Count());
    EXPECT_EQ("DEF5678", transp->Get_Reboque()->Get_Item(0)->Get_Placa());
    auto vols = transp->Get_Vol();
    ASSERT_EQ(2, vols->Count());
    EXPECT_EQ("1310.000", vols->Get_Item(0)->Get_PesoB());
    auto seals = vols->Get_Item(0)->Get_Lacres();
    ASSERT_EQ(2, seals->Count());
    EXPECT_EQ("L0002", seals->Get_Item(1)->Get_NLacre());
    // A volume without seals gives an empty list, so callers can loop over it without testing for
    // its presence.
    EXPECT_EQ(0, vols->Get_Item(1)->Get_Lacres()->Count());

    auto cobr = infNFe->Get_Cobr();
    EXPECT_EQ("28334.45", cobr->Get_Fat()->Get_VLiq());
    // dup is a single child in this layout: the first instalment only.
    EXPECT_EQ("45678/1", cobr->Get_Dup()->Get_NDup());
    // Half of the net 28334.45 is 14167.225, rounded up here to 14167.23. Dup therefore covers
    // part of the bill, and the whole amount has to come from Fat.
    EXPECT_EQ("14167.23", cobr->Get_Dup()->Get_VDup());

    auto adic = infNFe->Get_InfAdic();
    EXPECT_EQ("PRODUTO INSPECIONADO PELO SIF 1234", adic->Get_InfCpl());
    EXPECT_EQ("Pedido", adic->Get_ObsCont()->Get_XCampo());
    EXPECT_EQ("7781", adic->Get_ObsCont()->Get_XTexto());
}

TEST(NFe310Read, SignatureBlock) {
    auto sig = GetnfeProc(LoadInvoice())->Get_NFe()->Get_Signature();
    // The signature lives in a namespace different from that of the invoice around it, so its
    // getters have to look children up under that namespace.
    EXPECT_EQ(SignatureNamespace, sig->NamespaceURI());
    auto info = sig->Get_SignedInfo();
    EXPECT_EQ("http://www.w3.org/TR/2001/REC-xml-c14n-20010315", info->Get_CanonicalizationMethod()->Get_Algorithm());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#rsa-sha1", info->Get_SignatureMethod()->Get_Algorithm());
    auto ref = info->Get_Reference();
    // The reference is "#" followed by the Id of infNFe, including its "NFe" prefix.
    EXPECT_EQ("#NFe35160812345678000190550010000456781123456785", ref->Get_URI());
    EXPECT_EQ("Q2hhdmVEZURpZ2VzdEZpY3RpY2lhPQ==", ref->Get_DigestValue());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#sha1", ref->Get_DigestMethod()->Get_Algorithm());
    auto transforms = ref->Get_Transforms();
    ASSERT_EQ(2, transforms->Count());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#enveloped-signature",
              transforms->Get_Transform(0)->Get_Algorithm());
    // A Transform is a node with an Algorithm and at the same time a list of its XPath children;
    // this one has none.
    EXPECT_EQ(0, transforms->Get_Transform(1)->Count());
    // SignatureValue is bound as a node, so its content is read through Text(), unlike
    // DigestValue, which is a plain string property.
    EXPECT_EQ("QXNzaW5hdHVyYUZpY3RpY2lhUGFyYVRlc3Rlcw==", sig->Get_SignatureValue()->Text());
    EXPECT_EQ("TUlJQ2VydGlmaWNhZG9GaWN0aWNpbw==", sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate());

    // The item getter of a Transform reads an XPath's text; empty stays empty.
    auto t = transforms->Add();
    EXPECT_EQ("", t->Get_Algorithm());
    t->Add("not(ancestor-or-self::Signature)");
    // An empty XPath still counts as an entry and reads back as "". The NVE list behaves
    // differently: the failures test shows that an empty entry there throws when it is read.
    t->Add("");
    ASSERT_EQ(2, t->Count());
    EXPECT_EQ("not(ancestor-or-self::Signature)", t->Get_XPath(0));
    EXPECT_EQ("", t->Get_XPath(1));
    // The list obtained before Add follows the tree: two transforms from the file plus the new
    // one.
    EXPECT_EQ(3, transforms->Count());
}

// ---- departures of this layout ------------------------------------------------------

TEST(NFe310Layout, MedicineBatchesAndWeaponsAreLists) {
    auto doc = Parse(Envelope(
        "<det nItem=\"1\"><prod><cProd>9</cProd>"
        "<med><nLote>A</nLote><vPMC>1.00</vPMC></med><med><nLote>B</nLote><vPMC>2.00</vPMC></med>"
        "<med><nLote>C</nLote></med><comb><cProdANP>210203001</cProdANP><pMixGN>12.34</pMixGN>"
        "<CIDE><vCIDE>0.50</vCIDE></CIDE></comb></prod></det>"));
    auto prod = InvoiceContent(doc)->Get_Det()->Get_Item(0)->Get_Prod();
    auto meds = prod->Get_Med();
    ASSERT_EQ(3, meds->Count());
    EXPECT_EQ("B", meds->Get_Item(1)->Get_NLote());
    // Writing to the middle entry shows that each item is tied to its own element; the first batch
    // must keep its value.
    meds->Get_Item(1)->Set_NLote("B2");
    EXPECT_EQ("A", meds->Get_Item(0)->Get_NLote());
    EXPECT_EQ("B2", meds->Get_Item(1)->Get_NLote());
    EXPECT_EQ("12.34", prod->Get_Comb()->Get_PMixGN());
    EXPECT_EQ("0.50", prod->Get_Comb()->Get_CIDE()->Get_VCIDE());

    // Counting the entries of an absent list gives 0, and Add then creates the first element.
    EXPECT_EQ(0, prod->Get_Arma()->Count());
    auto arma = prod->Get_Arma()->Add();
    arma->Set_NSerie("X-1");
    // The list is fetched again from prod, so the new entry must be found through the parent and
    // not just through the object Add returned.
    EXPECT_EQ(1, prod->Get_Arma()->Count());
    EXPECT_EQ("X-1", prod->Get_Arma()->Get_Item(0)->Get_NSerie());
}

TEST(NFe310Layout, AFourPointZeroDocumentBindsToo) {
    // The document has the namespace and root name this binding expects but carries version 4.00
    // and the newer payment structure. The version attribute is plain data and does not stop the
    // binding.
    auto doc = Parse(std::string("<nfeProc xmlns=\"") + TargetNamespace +
                     "\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\"><ide><cUF>35</cUF></ide>"
                     "<pag><detPag><tPag>01</tPag></detPag></pag></infNFe></NFe></nfeProc>");
    auto infNFe = InvoiceContent(doc);
    EXPECT_EQ("4.00", infNFe->Get_Versao());
    EXPECT_EQ("35", infNFe->Get_Ide()->Get_CUF());
    // pag of this layout holds tPag itself; the 4.00 detPag is only a node.
    auto pag = infNFe->Get_Pag();
    // The nested value is reached by name through the generic node interface. This comes before
    // the typed read below, which adds a tPag directly under pag.
    EXPECT_EQ("01", pag->ChildNodes()->Nodes("detPag")->ChildNodes()->Nodes("tPag")->Text());
    EXPECT_EQ("", pag->Get_TPag());
    // The typed read found no direct tPag and appended an empty one behind detPag. The payment
    // type of a 4.00 document thus reads as empty without any error.
    EXPECT_EQ("detPag tPag", ChildNames(pag));
}

// ---- absent elements ----------------------------------------------------------------

TEST(NFe310Absent, ReadsCreateEmptyElementsAtTheEndOrFailWithoutAutoCreate) {
    auto doc = LoadInvoice();
    auto infNFe = InvoiceContent(doc);
    // Two elements are created by this one expression, compra and the xPed inside it. The XML
    // check below shows both.
    EXPECT_EQ("", infNFe->Get_Compra()->Get_XPed());
    EXPECT_EQ("compra", ChildNames(infNFe).substr(ChildNames(infNFe).rfind(' ') + 1));
    EXPECT_EQ("", infNFe->Get_Det()->Get_Item(0)->Get_Prod()->Get_NFCI());
    // The created elements are written as an open and close tag pair, not in the short
    // self-closing form.
    EXPECT_NE(std::string::npos, doc->XML().find("<compra><xPed></xPed></compra>")) << doc->XML();

    // Clearing the flag affects nodes handed out earlier as well: infNFe was bound while creation
    // was on, yet its next missing child raises an error.
    doc->SetOptions(doc->Options() & ~xmldom::doNodeAutoCreate);
    EXPECT_EQ("EXMLDocError: Node \"cana\" not found", ErrorOf([&] { infNFe->Get_Cana(); }));
    // Setters need the flag too. Writing to an absent element fails in the same way as reading it,
    // and no element is made.
    EXPECT_EQ("EXMLDocError: Node \"xJust\" not found",
              ErrorOf([&] { infNFe->Get_Ide()->Set_XJust("x"); }));
    EXPECT_EQ("EXMLDocError: Node \"Id\" not found",
              ErrorOf([&] { GetnfeProc(doc)->Get_NFe()->Get_Signature()->Get_Id(); }));
}

TEST(NFe310Absent, EmptyDocumentGetsTheRootAndWritesInTouchOrder) {
    auto doc = xmldom::NewXMLDocument();
    // An empty document has no root to check, so binding it creates nfeProc in the target
    // namespace.
    auto proc = GetnfeProc(doc);
    EXPECT_EQ("nfeProc", doc->DocumentElement()->NodeName());
    EXPECT_EQ(TargetNamespace, doc->DocumentElement()->NamespaceURI());
    auto infNFe = proc->Get_NFe()->Get_InfNFe();
    // emit is touched before ide and stays in front of it, although the schema's sequence puts ide
    // first. Code that builds an invoice has to visit the elements in schema order itself.
    infNFe->Get_Emit()->Set_CNPJ("12345678000190");
    infNFe->Get_Ide()->Set_CUF("35");
    EXPECT_EQ("emit ide", ChildNames(infNFe));
    // A signature made through the binding stands in the signature namespace.
    auto info = proc->Get_NFe()->Get_Signature()->Get_SignedInfo();
    EXPECT_EQ(SignatureNamespace, info->NamespaceURI());
    info->Get_Reference()->Set_URI("#NFe1");
    // Walking the path again must reach the nodes made above. A second Signature or Reference
    // would give an empty URI here.
    EXPECT_EQ("#NFe1", proc->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_URI());
}

// ---- failures -----------------------------------------------------------------------

TEST(NFe310Failures, RootListAndTextErrors) {
    // Unlike an empty document, one that already has a root of another name is left alone, and the
    // binding throws.
    auto nfeOnly = Parse(std::string("<NFe xmlns=\"") + TargetNamespace + "\"/>");
    EXPECT_THROW(GetnfeProc(nfeOnly), xmldom::EIntfCastError);

    auto doc = LoadInvoice();
    auto items = InvoiceContent(doc)->Get_Det();
    // The invoice has three items, so the valid indexes are 0 to 2; the message repeats the index
    // that was asked for.
    EXPECT_EQ("EListError: List index out of bounds (-1)", ErrorOf([&] { items->Get_Item(-1); }));
    EXPECT_EQ("EListError: List index out of bounds (3)", ErrorOf([&] { items->Get_Item(3); }));

    auto prod = items->Get_Item(0)->Get_Prod();
    prod->Get_NVE()->Add("");
    // Two entries came from the file, so the empty one just added has index 2. Adding it succeeds;
    // reading it is what throws.
    EXPECT_THROW(prod->Get_NVE()->Get_Item(2), xmldom::EVariantTypeCastError);
    // A text property over an element that holds more than its text.
    auto mixed = InvoiceContent(Parse(Envelope("<det><infAdProd>a<!--b--></infAdProd></det>")))->Get_Det()->Get_Item(0);
    // The element holds the text "a" followed by a comment, two child nodes where a text property
    // accepts a single text node.
    EXPECT_EQ("EXMLDocError: Element \"infAdProd\" does not contain a single text node",
              ErrorOf([&] { mixed->Get_InfAdProd(); }));
    // The setter refuses as well instead of replacing the mixed content, so the comment node is
    // not lost silently.
    EXPECT_EQ("EXMLDocError: Element \"infAdProd\" does not contain a single text node",
              ErrorOf([&] { mixed->Set_InfAdProd("c"); }));
}

TEST(NFe310Failures, NodesAnswerOnlyToTheirOwnLayoutsInterfaces) {
    auto ide = InvoiceContent(LoadInvoice())->Get_Ide();
    // Supports answers false where IntfCast throws for the same mismatch, so Supports is the one
    // to use when a mismatch is expected.
    EXPECT_FALSE(Supports<procNFe_v400::IXMLIde>(ide));
    EXPECT_THROW(IntfCast<procNFe_v400::IXMLIde>(ide), xmldom::EIntfCastError);
    EXPECT_TRUE(Supports<xmldom::IXMLNode>(ide));

    // The 4.00 binding accepts the 3.10 invoice and reads its cUF. The layout a node belongs to is
    // set by the GetnfeProc that bound it, not by the version in the document.
    auto ide400 = procNFe_v400::GetnfeProc(LoadInvoice())->Get_NFe()->Get_InfNFe()->Get_Ide();
    EXPECT_EQ("35", ide400->Get_CUF());
    EXPECT_THROW(IntfCast<IXMLIde>(ide400), xmldom::EIntfCastError);
}

// ---- writing --------------------------------------------------------------------------

TEST(NFe310Write, ModifiedSavedAndReadAgain) {
    auto doc = LoadInvoice();
    auto infNFe = InvoiceContent(doc);
    infNFe->Get_Ide()->Set_NNF("45679");
    infNFe->Get_Ide()->Set_XJust("");  // kept, empty
    infNFe->Get_Dest()->Set_XNome("JOAO DA SILVA JUNIOR");
    infNFe->Get_Emit()->Get_EnderEmit()->Set_Fone("");
    // Add appends, so after the three items of the file the new one has index 3, where the
    // reloaded document is checked.
    auto item = infNFe->Get_Det()->Add();
    item->Set_NItem("4");
    // Reading first creates prod and an empty cProd; the setter on the next line then fills that
    // same element.
    EXPECT_EQ("", item->Get_Prod()->Get_CProd());
    item->Get_Prod()->Set_CProd("4004");
    item->Get_Prod()->Get_NVE()->Add("ZZ9999");
    // Inserting at 0 puts this code before the one just added, so the expected order after
    // reloading is AA0000, ZZ9999.
    item->Get_Prod()->Get_NVE()->Insert(0, "AA0000");
    auto sn = item->Get_Imposto()->Get_ICMS()->Get_ICMSSN101();
    // The group is new, so the order of these three setters becomes the order of its children. The
    // check after reloading compares exactly that.
    sn->Set_Orig("0");
    sn->Set_CSOSN("101");
    sn->Set_PCredSN("2.5600");
    // The two existing volumes move back by one: the one with quantity 120 is expected at index 1
    // afterwards.
    auto vol = infNFe->Get_Transp()->Get_Vol()->Insert(0);
    vol->Set_QVol("1");
    vol->Get_Lacres()->Add()->Set_NLacre("L9");
    infNFe->Get_Cana()->Get_ForDia()->Add()->Set_Dia("15");
    GetnfeProc(doc)->Get_ProtNFe()->Get_InfProt()->Set_CStat("150");

    // mkstemp writes the generated name over the X characters, so the path has to be a writable
    // array and not a pointer to a literal.
    char path[] = "/tmp/nfe310_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The descriptor is not needed, since saving and loading both go by path; the file itself
    // stays in place and is overwritten.
    close(fd);
    doc->SaveToFile(path);
    auto again = xmldom::LoadXMLDocument(path);
    // Removed before the checks, because a failing ASSERT returns from the test at once and would
    // leave the file behind. The reloaded document therefore has to stand without its file.
    unlink(path);

    // From here on the reads go through the reloaded document, so a value can match only if it was
    // written to the file and parsed back.
    auto back = InvoiceContent(again);
    EXPECT_EQ("45679", back->Get_Ide()->Get_NNF());
    EXPECT_EQ("", back->Get_Ide()->Get_XJust());
    EXPECT_EQ("JOAO DA SILVA JUNIOR", back->Get_Dest()->Get_XNome());
    EXPECT_EQ("12345678909", back->Get_Dest()->Get_CPF());
    auto items = back->Get_Det();
    ASSERT_EQ(4, items->Count());
    auto added = items->Get_Item(3);
    EXPECT_EQ("4", added->Get_NItem());
    EXPECT_EQ("4004", added->Get_Prod()->Get_CProd());
    ASSERT_EQ(2, added->Get_Prod()->Get_NVE()->Count());
    EXPECT_EQ("AA0000", added->Get_Prod()->Get_NVE()->Get_Item(0));
    EXPECT_EQ("ZZ9999", added->Get_Prod()->Get_NVE()->Get_Item(1));
    EXPECT_EQ("2.5600", added->Get_Imposto()->Get_ICMS()->Get_ICMSSN101()->Get_PCredSN());
    EXPECT_EQ("orig CSOSN pCredSN", ChildNames(added->Get_Imposto()->Get_ICMS()->Get_ICMSSN101()));
    auto vols = back->Get_Transp()->Get_Vol();
    ASSERT_EQ(3, vols->Count());
    EXPECT_EQ("1", vols->Get_Item(0)->Get_QVol());
    EXPECT_EQ("L9", vols->Get_Item(0)->Get_Lacres()->Get_Item(0)->Get_NLacre());
    EXPECT_EQ("120", vols->Get_Item(1)->Get_QVol());
    EXPECT_EQ("15", back->Get_Cana()->Get_ForDia()->Get_Item(0)->Get_Dia());
    EXPECT_EQ("150", GetnfeProc(again)->Get_ProtNFe()->Get_InfProt()->Get_CStat());
    // Untouched values survive the round trip unchanged.
    EXPECT_EQ("2836.13",
              items->Get_Item(0)->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_VICMS());
    EXPECT_EQ("TUlJQ2VydGlmaWNhZG9GaWN0aWNpbw==",
              GetnfeProc(again)->Get_NFe()->Get_Signature()->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate());
}
