/*
 * Checks the typed interfaces of CT-e layout 2.00, from the root and parties to the cargo units,
 * billing, signature and protocol. The tests start at GetcteProc and go down by getters, mixing in
 * generic node calls to show that both reach the same tree. Reading an absent single member
 * appends it empty to its parent, whereas counting an empty list gives 0, so several checks are
 * made right after the read whose effect they look at. Later tests edit the sample and bind it
 * again, and bind a document marked 3.00 through these same types.
 */
#include "xmlbinding/cte_v200/procCTe_v200.h"

#include <gtest/gtest.h>

#include "CTeTestSupport.h"

using namespace procCTe_v200;
using namespace ctetest;

namespace {

// Gives each caller its own document. Many reads below append empty elements, and a shared
// document would carry them from one test into the next.
std::shared_ptr<IXMLCteProc> LoadAuthorised() { return GetcteProc(LoadData("cte_v200_autorizado.xml")); }

}  // namespace

TEST(CTe200Read, RootHeaderTakerAndComplement) {
    auto proc = LoadAuthorised();
    EXPECT_EQ("2.00", proc->Get_Versao());
    auto inf = proc->Get_CTe()->Get_InfCte();
    EXPECT_EQ("2.00", inf->Get_Versao());
    EXPECT_EQ("CTe35130598765432000110570010000056781000056780", inf->Get_Id());

    auto ide = inf->Get_Ide();
    EXPECT_EQ("2013-05-14T08:30:00", ide->Get_DhEmi());
    EXPECT_EQ("5678", ide->Get_NCT());
    EXPECT_EQ("1", ide->Get_Serie());
    EXPECT_EQ("6353", ide->Get_CFOP());
    EXPECT_EQ("3550308", ide->Get_CMunIni());
    EXPECT_EQ("MS", ide->Get_UFFim());
    EXPECT_EQ("00005678", ide->Get_CCT());  // codes keep their leading zeros

    // The taker choice: the alternative held reads, the other one is made.
    EXPECT_EQ("3", ide->Get_Toma03()->Get_Toma());
    EXPECT_EQ("", ide->Get_Toma4()->Get_XNome());
    // Last() names the element made by the read just before it. The xJust read below appends
    // another child to ide, so these pairs of read and check cannot be reordered.
    EXPECT_EQ("toma4", ide->ChildNodes()->Last()->NodeName());
    EXPECT_EQ("", ide->Get_XJust());
    EXPECT_EQ("xJust", ide->ChildNodes()->Last()->NodeName());

    auto compl_ = inf->Get_Compl();
    auto fluxo = compl_->Get_Fluxo();
    EXPECT_EQ("SAO PAULO", fluxo->Get_XOrig());
    ASSERT_EQ(2, fluxo->Get_Pass()->Count());
    EXPECT_EQ("CAMPINAS", fluxo->Get_Pass()->Get_Item(0)->Get_XPass());
    EXPECT_EQ("BAURU", fluxo->Get_Pass()->Get_Item(1)->Get_XPass());
    EXPECT_EQ("CAMPO GRANDE", fluxo->Get_XDest());

    auto entrega = compl_->Get_Entrega();
    EXPECT_EQ("2013-05-16", entrega->Get_ComData()->Get_DProg());
    EXPECT_EQ("14:00:00", entrega->Get_ComHora()->Get_HProg());
    EXPECT_EQ("comData comHora", ChildNames(entrega));
    // One chained read of an absent period creates semData and then tpPer inside it. Only semData
    // is a child of entrega, so its list grows from two names to three. The dates already held are
    // neither moved nor replaced.
    EXPECT_EQ("", entrega->Get_SemData()->Get_TpPer());
    EXPECT_EQ("comData comHora semData", ChildNames(entrega));

    // A single member over repeated elements reaches the first.
    EXPECT_EQ("Pedido", compl_->Get_ObsCont()->Get_XCampo());
    EXPECT_EQ("PED-4411", compl_->Get_ObsCont()->Get_XTexto());
}

TEST(CTe200Read, Parties) {
    auto inf = LoadAuthorised()->Get_CTe()->Get_InfCte();
    EXPECT_EQ("98765432000110", inf->Get_Emit()->Get_CNPJ());
    EXPECT_EQ("1133334444", inf->Get_Emit()->Get_EnderEmit()->Get_Fone());

    // The recipient is a person: its CNPJ reads empty and is made last.
    auto dest = inf->Get_Dest();
    EXPECT_EQ("", dest->Get_CNPJ());
    EXPECT_EQ("CNPJ", dest->ChildNodes()->Last()->NodeName());
    // The empty CNPJ appended by the read above does not hide the CPF: members are found by name,
    // wherever they stand among the children.
    EXPECT_EQ("12345678909", dest->Get_CPF());

    // One address type, each party's own element.
    auto rem = inf->Get_Rem();
    EXPECT_EQ("BRASIL", rem->Get_EnderReme()->Get_XPais());
    EXPECT_EQ("enderReme", rem->Get_EnderReme()->NodeName());
    EXPECT_EQ("enderExped", inf->Get_Exped()->Get_EnderExped()->NodeName());
    EXPECT_EQ("CAMPO GRANDE", dest->Get_EnderDest()->Get_XMun());
    // The address interface is shared by several parties but the elements are not. A change to the
    // dispatcher's city has to show when fetched again and leave the sender's at SAO PAULO.
    inf->Get_Exped()->Get_EnderExped()->Set_XMun("OSASCO");
    EXPECT_EQ("OSASCO", inf->Get_Exped()->Get_EnderExped()->Get_XMun());
    EXPECT_EQ("SAO PAULO", rem->Get_EnderReme()->Get_XMun());

    // One place type under two parents.
    EXPECT_EQ("BOM CORTE CD", rem->Get_LocColeta()->Get_XNome());
    EXPECT_EQ("RUA 14 DE JULHO", dest->Get_LocEnt()->Get_XLgr());

    // An optional party that is absent is made empty under infCte.
    EXPECT_EQ("", inf->Get_Receb()->Get_CNPJ());
    // The chain above creates receb in infCte and CNPJ inside receb, so the last child of infCte
    // is the party and not its number.
    EXPECT_EQ("receb", inf->ChildNodes()->Last()->NodeName());
}

TEST(CTe200Read, ServiceValueAndTaxes) {
    auto inf = LoadAuthorised()->Get_CTe()->Get_InfCte();
    auto vPrest = inf->Get_VPrest();
    EXPECT_EQ("1530.50", vPrest->Get_VTPrest());
    auto comps = vPrest->Get_Comp();
    ASSERT_EQ(3, comps->Count());
    EXPECT_EQ("PEDAGIO", comps->Get_Item(1)->Get_XNome());
    EXPECT_EQ("80.50", comps->Get_Item(1)->Get_VComp());
    // Asking twice returns the same list object, as the comparison of raw pointers shows.
    EXPECT_EQ(comps.get(), vPrest->Get_Comp().get());

    // The importers' order of trial: ICMS00 reads empty and is left behind
    // ICMS20, which then reads its code.
    auto icms = inf->Get_Imp()->Get_ICMS();
    EXPECT_EQ("", icms->Get_ICMS00()->Get_CST());
    EXPECT_EQ("ICMS20 ICMS00", ChildNames(icms));
    // Calling the getter again finds the ICMS00 made by the probe above instead of adding another.
    // It holds only the one member that was read.
    EXPECT_EQ("CST", ChildNames(icms->Get_ICMS00()));
    auto icms20 = icms->Get_ICMS20();
    // An empty code is how a caller learns that an alternative was not the one used. The probe
    // left ICMS20 intact, so it can still be read afterwards.
    EXPECT_EQ("20", icms20->Get_CST());
    EXPECT_EQ("20.00", icms20->Get_PRedBC());
    EXPECT_EQ("146.93", icms20->Get_VICMS());
    EXPECT_EQ("210.00", inf->Get_Imp()->Get_VTotTrib());
}

TEST(CTe200Read, CargoDocumentsAndUnits) {
    auto norm = LoadAuthorised()->Get_CTe()->Get_InfCte()->Get_InfCTeNorm();
    auto carga = norm->Get_InfCarga();
    EXPECT_EQ("48000.00", carga->Get_VCarga());
    ASSERT_EQ(2, carga->Get_InfQ()->Count());
    EXPECT_EQ("600.0000", carga->Get_InfQ()->Get_Item(1)->Get_QCarga());

    auto doc = norm->Get_InfDoc();
    // The three kinds of document share one parent, and each list counts only the elements of its
    // own name. The kind that is absent counts 0.
    EXPECT_EQ(1, doc->Get_InfNF()->Count());
    EXPECT_EQ(2, doc->Get_InfNFe()->Count());
    EXPECT_EQ(0, doc->Get_InfOutros()->Count());
    EXPECT_EQ("35130512345678000190550010000111231000111230", doc->Get_InfNFe()->Get_Item(1)->Get_Chave());
    EXPECT_EQ(0, doc->Get_InfNFe()->Get_Item(0)->Get_InfUnidTransp()->Count());

    auto nf = doc->Get_InfNF()->Get_Item(0);
    EXPECT_EQ("4455", nf->Get_NDoc());
    EXPECT_EQ("18000.00", nf->Get_VNF());
    auto units = nf->Get_InfUnidTransp();
    ASSERT_EQ(2, units->Count());
    EXPECT_EQ(0, nf->Get_InfUnidCarga()->Count());  // the cargo units stand inside the first unit
    auto first = units->Get_Item(0);
    EXPECT_EQ("ABC1234", first->Get_IdUnidTransp());
    EXPECT_EQ("1.00", first->Get_QtdRat());
    // The cargo units are read from the transport unit that holds them. The invoice itself and the
    // second transport unit both count 0, so a list does not look into deeper levels.
    ASSERT_EQ(2, first->Get_InfUnidCarga()->Count());
    EXPECT_EQ("0.50", first->Get_InfUnidCarga()->Get_Item(0)->Get_QtdRat());
    EXPECT_EQ("CONT-2", first->Get_InfUnidCarga()->Get_Item(1)->Get_IdUnidCarga());
    EXPECT_EQ(0, units->Get_Item(1)->Get_InfUnidCarga()->Count());

    auto seals = first->Get_LacUnidTransp();
    ASSERT_EQ(3, seals->Count());
    EXPECT_EQ("L003", seals->Get_Item(2)->Get_NLacre());
    seals->Add()->Set_NLacre("L004");
    EXPECT_EQ(4, seals->Count());
    EXPECT_EQ("L004", seals->Get_Item(3)->Get_NLacre());
    // The added seal became the last child of the unit, so the one before it, at Count() - 2, is
    // the element that used to be last. The new seal is thus apart from the other three in the
    // document, yet index 3 of the list.
    EXPECT_EQ("qtdRat", first->ChildNodes()->Nodes(first->ChildNodes()->Count() - 2)->NodeName());
    EXPECT_EQ(0, units->Get_Item(1)->Get_LacUnidTransp()->Count());
}

TEST(CTe200Read, PreviousDocumentsModalAndBilling) {
    auto norm = LoadAuthorised()->Get_CTe()->Get_InfCte()->Get_InfCTeNorm();

    auto docAnt = norm->Get_DocAnt();
    ASSERT_EQ(2, docAnt->Count());
    auto emi = docAnt->Get_Item(0);
    EXPECT_EQ("33444555000166", emi->Get_CNPJ());
    auto ids = emi->Get_IdDocAnt();
    ASSERT_EQ(2, ids->Count());
    // The first entry holds a paper document and the second an electronic one. Checking for 0 on
    // the other kind guards against a list that takes both.
    EXPECT_EQ(1, ids->Get_Item(0)->Get_IdDocAntPap()->Count());
    EXPECT_EQ(0, ids->Get_Item(0)->Get_IdDocAntEle()->Count());
    EXPECT_EQ("2", ids->Get_Item(0)->Get_IdDocAntPap()->Get_Item(0)->Get_Subser());
    EXPECT_EQ("35130533444555000166570010000007721000007725",
              ids->Get_Item(1)->Get_IdDocAntEle()->Get_Item(0)->Get_Chave());
    EXPECT_EQ("98765432100", docAnt->Get_Item(1)->Get_CPF());
    // The second issuer is a person and has no document entries, so its list is empty while the
    // first issuer's holds two.
    EXPECT_EQ(0, docAnt->Get_Item(1)->Get_IdDocAnt()->Count());

    EXPECT_EQ(1, norm->Get_Seg()->Count());
    EXPECT_EQ("AP-9911", norm->Get_Seg()->Get_Item(0)->Get_NApol());
    EXPECT_EQ(0, norm->Get_Peri()->Count());
    EXPECT_EQ(0, norm->Get_VeicNovos()->Count());

    // The mode's own element is a plain node.
    auto modal = norm->Get_InfModal();
    EXPECT_EQ("2.00", modal->Get_VersaoModal());
    auto rodo = modal->ChildNodes()->FindNode("rodo");
    ASSERT_TRUE(rodo);
    // A node without a type of its own in this binding can still be walked, but it does not answer
    // to the interface of its parent. Its content is reached by element name only.
    EXPECT_FALSE(xmldom::Supports<IXMLInfModal>(rodo));
    EXPECT_EQ("12345678", rodo->ChildNodes()->Nodes("RNTRC")->Text());

    // The importers walk the billing with the generic operations.
    auto cobr = norm->Get_Cobr();
    auto fat = cobr->Get_Fat();
    EXPECT_EQ("1530.50", fat->Get_VOrig());
    // The typed getter and the search by name lead to one object, so a caller may mix both styles
    // on the same element.
    EXPECT_EQ(fat.get(), xmldom::IntfCast<IXMLFat>(cobr->ChildNodes()->FindNode("fat")).get());
    ASSERT_EQ(2, cobr->Get_Dup()->Count());
    auto next = fat->NextSibling();
    ASSERT_TRUE(next);
    EXPECT_EQ("5678/1", next->ChildNodes()->Nodes("nDup")->Text());
    // The walk is fat, first dup, second dup, then null. The chain of calls is valid only because
    // the count of two was asserted above.
    EXPECT_FALSE(next->NextSibling()->NextSibling());
}

TEST(CTe200Read, DownloaderSignatureAndProtocol) {
    auto proc = LoadAuthorised();
    auto cte = proc->Get_CTe();
    EXPECT_EQ("11122233396", cte->Get_InfCte()->Get_AutXML()->Get_CPF());
    EXPECT_EQ("", cte->Get_InfCte()->Get_AutXML()->Get_CNPJ());

    auto sig = cte->Get_Signature();
    auto ref = sig->Get_SignedInfo()->Get_Reference();
    // The reference is a '#' followed by the Id of infCte, and the protocol's chCTe further down
    // is that Id without its "CTe" prefix.
    EXPECT_EQ("#CTe35130598765432000110570010000056781000056780", ref->Get_URI());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#sha1", ref->Get_DigestMethod()->Get_Algorithm());
    EXPECT_EQ("q7rJzY6f2mA1x0Hc8b9Vt5w3Kp4=", ref->Get_DigestValue());
    EXPECT_EQ("", ref->Get_Type());
    // After a read the attribute is present, though empty. HasAttribute can therefore not be used
    // after the getter to learn whether the document supplied a value.
    EXPECT_TRUE(ref->HasAttribute("Type"));

    auto transforms = ref->Get_Transforms();
    ASSERT_EQ(2, transforms->Count());
    EXPECT_EQ("http://www.w3.org/2000/09/xmldsig#enveloped-signature", transforms->Get_Item(0)->Get_Algorithm());
    EXPECT_EQ(0, transforms->Get_Item(0)->Count());
    auto second = transforms->Get_Item(1);
    ASSERT_EQ(2, second->Count());
    // A transform is itself a list, whose Get_Item returns the text of an XPath element. Its Add
    // takes the text and returns the node made for it.
    EXPECT_EQ("self::infCte", second->Get_Item(1));
    auto added = second->Add("self::ide");
    EXPECT_EQ("XPath", added->NodeName());
    EXPECT_EQ("self::ide", second->Get_Item(2));

    EXPECT_EQ("SV-1", sig->Get_SignatureValue()->Get_Id());
    EXPECT_EQ("Zm9vYmFyc2lnbmF0dXJldmFsdWU=", sig->Get_SignatureValue()->Text());
    EXPECT_EQ("MIIFakeCertificateTextForTests==", sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate());

    auto prot = proc->Get_ProtCTe();
    EXPECT_EQ("2.00", prot->Get_Versao());
    auto infProt = prot->Get_InfProt();
    EXPECT_EQ("CTe135130000123456", infProt->Get_Id());
    EXPECT_EQ("1", infProt->Get_TpAmb());
    EXPECT_EQ("35130598765432000110570010000056781000056780", infProt->Get_ChCTe());
    EXPECT_EQ("135130000123456", infProt->Get_NProt());
    EXPECT_EQ("100", infProt->Get_CStat());
    EXPECT_EQ("Autorizado o uso do CT-e", infProt->Get_XMotivo());

    // The protocol has no signature: its getter makes one there, apart from
    // the CT-e's.
    auto protSig = prot->Get_Signature();
    EXPECT_NE(sig.get(), protSig.get());
    // Writing to the protocol's new signature and finding the CT-e's Id still empty shows two
    // separate elements, beyond two different pointers.
    protSig->Set_Id("P");
    EXPECT_EQ("", sig->Get_Id());
}

TEST(CTe200Write, ModifiedDocumentSavesAndReadsBack) {
    auto doc = LoadData("cte_v200_autorizado.xml");
    auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
    inf->Get_Ide()->Set_NCT("9999");
    inf->Get_Ide()->Get_Toma03()->Set_Toma("0");
    inf->Set_Id("");
    inf->Get_VPrest()->Set_VTPrest("1600.00");
    // Position 0 is counted among all the children of vPrest, so the new Comp goes ahead of
    // vTPrest. With the sample's three it makes four, and FRETE PESO moves from index 0 to 1.
    auto comp = inf->Get_VPrest()->Get_Comp()->Insert(0);
    comp->Set_XNome("SEGURO");
    comp->Set_VComp("69.50");
    auto pass = inf->Get_Compl()->Get_Fluxo()->Get_Pass()->Add();
    pass->Set_XPass("TRES LAGOAS");
    auto dup = inf->Get_InfCTeNorm()->Get_Cobr()->Get_Dup()->Add();
    dup->Set_NDup("5678/3");
    inf->Get_InfCTeNorm()->Get_DocAnt()->Insert(0)->Set_XNome("PRIMEIRO EMISSOR");

    auto again = GetcteProc(Reloaded(doc))->Get_CTe()->Get_InfCte();
    EXPECT_EQ("9999", again->Get_Ide()->Get_NCT());
    EXPECT_EQ("0", again->Get_Ide()->Get_Toma03()->Get_Toma());
    EXPECT_EQ("", again->Get_Id());
    EXPECT_TRUE(again->HasAttribute("Id"));
    auto comps = again->Get_VPrest()->Get_Comp();
    ASSERT_EQ(4, comps->Count());
    EXPECT_EQ("SEGURO", comps->Get_Item(0)->Get_XNome());
    EXPECT_EQ("FRETE PESO", comps->Get_Item(1)->Get_XNome());
    EXPECT_EQ("Comp vTPrest vRec Comp Comp Comp", ChildNames(again->Get_VPrest()));
    // Added items go after the parent's last child, not after the last item.
    EXPECT_EQ("xOrig pass pass xDest pass", ChildNames(again->Get_Compl()->Get_Fluxo()));
    // List indexes count only pass elements in document order. The added one is index 2 although
    // xDest stands between it and the others.
    EXPECT_EQ("TRES LAGOAS", again->Get_Compl()->Get_Fluxo()->Get_Pass()->Get_Item(2)->Get_XPass());
    EXPECT_EQ("5678/3", again->Get_InfCTeNorm()->Get_Cobr()->Get_Dup()->Get_Item(2)->Get_NDup());
    auto docAnt = again->Get_InfCTeNorm()->Get_DocAnt();
    // Two issuers from the sample and one inserted at the front: the former first issuer is now at
    // index 1.
    ASSERT_EQ(3, docAnt->Count());
    EXPECT_EQ("PRIMEIRO EMISSOR", docAnt->Get_Item(0)->Get_XNome());
    EXPECT_EQ("33444555000166", docAnt->Get_Item(1)->Get_CNPJ());
}

// Documents of the later layouts are read through this module.
TEST(CTe200LaterLayout, Version300DocumentReadsThroughThisLayout) {
    auto doc = Envelope(
        "<CTe><infCte versao=\"3.00\" Id=\"CTe35170598765432000110570010000099991000099990\">"
        "<ide><CFOP>5352</CFOP><nCT>9999</nCT><dhEmi>2017-05-02T09:00:00-03:00</dhEmi></ide>"
        "<infCteComp><chCTe>35170598765432000110570010000099981000099985</chCTe></infCteComp>"
        "</infCte></CTe>",
        "3.00");
    // The root is accepted although its version says 3.00: binding does not depend on the versao
    // value, which is simply read back.
    auto proc = GetcteProc(doc);
    EXPECT_EQ("3.00", proc->Get_Versao());
    auto inf = proc->Get_CTe()->Get_InfCte();
    EXPECT_EQ("2017-05-02T09:00:00-03:00", inf->Get_Ide()->Get_DhEmi());
    auto comp = inf->Get_InfCteComp();
    // The complement's key is called chCTe here, which this layout's member does not match. The
    // read returns empty and appends a chave element, so an empty result does not mean that the
    // document has no key.
    EXPECT_EQ("", comp->Get_Chave());
    auto key = comp->ChildNodes()->FindNode("chCTe");
    // The real key is found by its own name with a generic search, and a null result has to stop
    // the test before it is used.
    ASSERT_TRUE(key);
    EXPECT_EQ("35170598765432000110570010000099981000099985", key->Text());
    EXPECT_EQ("chCTe chave", ChildNames(comp));
}
