/*
 * Checks the typed interfaces of CT-e layout 1.04 against a sample document and against small
 * inline ones. GetcteProc binds the root, and the getters then walk down through elements,
 * attributes and lists that are live views of the same nodes the generic ChildNodes calls reach. A
 * getter for an absent member creates it empty, so a read can change the document, and the checks
 * on ChildNames and Last() depend on which reads came before them. The final test edits the
 * document, passes it through Reloaded and binds the result again.
 */
#include "xmlbinding/cte_v104/procCTe_v104.h"

#include <gtest/gtest.h>

#include "CTeTestSupport.h"

using namespace procCTe_v104;
using namespace ctetest;

namespace {

// Loads the sample anew on each call, so elements created by the reads of one test, or by an
// earlier call in the same test, are not seen by the next caller.
std::shared_ptr<IXMLCteProc> LoadAuthorised() { return GetcteProc(LoadData("cte_v104_autorizado.xml")); }

}  // namespace

TEST(CTe104Read, HeaderAndTakerGivenInFull) {
    auto inf = LoadAuthorised()->Get_CTe()->Get_InfCte();
    EXPECT_EQ("CTe35110512345678000190570010000012341000012345", inf->Get_Id());
    auto ide = inf->Get_Ide();
    EXPECT_EQ("5353", ide->Get_CFOP());
    EXPECT_EQ("1234", ide->Get_NCT());
    EXPECT_EQ("2011-05-20T10:15:00", ide->Get_DhEmi());

    // A missing toma4 would be created and read back empty, so it is the filled values below, not
    // the absence of an error, that prove the element was found.
    auto toma4 = ide->Get_Toma4();
    EXPECT_EQ("4", toma4->Get_Toma());
    EXPECT_EQ("44555666000177", toma4->Get_CNPJ());
    EXPECT_EQ("CAMPINAS", toma4->Get_EnderToma()->Get_XMun());
    EXPECT_EQ("1058", toma4->Get_EnderToma()->Get_CPais());
    EXPECT_EQ("ENTREGA EM DOCA REFRIGERADA", inf->Get_Compl()->Get_XObs());
}

// A header holding "toma3" instead of "toma03": a code written through
// Get_Toma03 creates "toma03" as the last child of "ide" and reads back,
// and "toma3" stays as it was.
TEST(CTe104Write, TakerCodeCopiedIntoToma03) {
    auto doc = Envelope("<CTe><infCte><ide><nCT>7</nCT><toma3><toma>2</toma></toma3></ide></infCte></CTe>", "1.04");
    auto ide = GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Ide();
    auto toma3 = ide->ChildNodes()->FindNode("toma3");
    // The pointer is used on the next line, so a missing toma3 has to stop the test here.
    ASSERT_TRUE(toma3);
    ide->Get_Toma03()->Set_Toma(toma3->ChildNodes()->Nodes("toma")->Text());
    EXPECT_EQ("2", ide->Get_Toma03()->Get_Toma());
    EXPECT_EQ("nCT toma3 toma03", ChildNames(ide));
    EXPECT_EQ("<toma3><toma>2</toma></toma3>", toma3->XML());
}

TEST(CTe104Read, PartiesAndDocumentsUnderTheSender) {
    auto inf = LoadAuthorised()->Get_CTe()->Get_InfCte();
    EXPECT_EQ("12345678000190", inf->Get_Emit()->Get_CNPJ());
    EXPECT_EQ("1144445555", inf->Get_Emit()->Get_EnderEmit()->Get_Fone());
    EXPECT_EQ("66777888000199", inf->Get_Dest()->Get_CNPJ());

    auto rem = inf->Get_Rem();
    EXPECT_EQ("55666777000188", rem->Get_CNPJ());
    auto nfs = rem->Get_InfNF();
    // Stops the test when an invoice is missing, because items 0 and 1 are fetched by index
    // further down.
    ASSERT_EQ(2, nfs->Count());
    EXPECT_EQ(1, rem->Get_InfNFe()->Count());
    EXPECT_EQ(0, rem->Get_InfOutros()->Count());
    EXPECT_EQ("9002", nfs->Get_Item(1)->Get_NDoc());
    EXPECT_EQ("7500.00", nfs->Get_Item(0)->Get_VNF());
    EXPECT_EQ("35110555666777000188550010000033331000033334", rem->Get_InfNFe()->Get_Item(0)->Get_Chave());
    // Compares the raw pointers: the getter must hand back the same list object, not an equal one
    // built for each call.
    EXPECT_EQ(nfs.get(), rem->Get_InfNF().get());

    // The pickup place of one invoice; the other's is made empty when read.
    EXPECT_EQ("BOM CORTE FILIAL", nfs->Get_Item(0)->Get_LocRet()->Get_XNome());
    // Only the first invoice has a filled pickup place. Writing to it, then reading the second
    // invoice's, shows that the two are separate elements and that the value does not leak from
    // one to the other.
    nfs->Get_Item(0)->Get_LocRet()->Set_XNome("FILIAL 2");
    EXPECT_EQ("", nfs->Get_Item(1)->Get_LocRet()->Get_XNome());
    EXPECT_EQ("FILIAL 2", nfs->Get_Item(0)->Get_LocRet()->Get_XNome());

    // The importer's own walk: the first infNF by name, then its siblings.
    auto first = rem->ChildNodes()->FindNode("infNF");
    ASSERT_TRUE(first);
    EXPECT_EQ("9001", first->ChildNodes()->Nodes("nDoc")->Text());
    // NextSibling takes whatever node follows, without looking at its name, so this step holds
    // only while the two infNF elements stand side by side in the sample.
    EXPECT_EQ("9002", first->NextSibling()->ChildNodes()->Nodes("nDoc")->Text());

    // Add places the new element after the last child of rem, behind the infNFe, and not next to
    // the other two invoices. The lists select by name, so infNF grows from 2 to 3 while infNFe
    // stays at 1.
    nfs->Add()->Set_NDoc("9003");
    EXPECT_EQ(3, nfs->Count());
    EXPECT_EQ(1, rem->Get_InfNFe()->Count());
    EXPECT_EQ("infNF", rem->ChildNodes()->Last()->NodeName());
}

TEST(CTe104Read, ValuesTaxesAndNormalBody) {
    auto inf = LoadAuthorised()->Get_CTe()->Get_InfCte();
    EXPECT_EQ("870.00", inf->Get_VPrest()->Get_VTPrest());
    ASSERT_EQ(1, inf->Get_VPrest()->Get_Comp()->Count());
    EXPECT_EQ("FRETE VALOR", inf->Get_VPrest()->Get_Comp()->Get_Item(0)->Get_XNome());
    auto icms00 = inf->Get_Imp()->Get_ICMS()->Get_ICMS00();
    EXPECT_EQ("00", icms00->Get_CST());
    EXPECT_EQ("104.40", icms00->Get_VICMS());

    auto norm = inf->Get_InfCTeNorm();
    EXPECT_EQ("CORTES SUINOS", norm->Get_InfCarga()->Get_ProPred());
    auto conts = norm->Get_ContQt();
    ASSERT_EQ(1, conts->Count());
    EXPECT_EQ("CONT-A1", conts->Get_Item(0)->Get_NCont());
    EXPECT_EQ("2011-05-21", conts->Get_Item(0)->Get_DPrev());
    ASSERT_EQ(3, conts->Get_Item(0)->Get_LacContQt()->Count());
    EXPECT_EQ("S-2", conts->Get_Item(0)->Get_LacContQt()->Get_Item(1)->Get_NLacre());
    // "vCarga" of the insurance is its own element.
    EXPECT_EQ("10000.00", norm->Get_Seg()->Get_Item(0)->Get_VCarga());
    EXPECT_EQ("1.04", norm->Get_InfModal()->Get_VersaoModal());
    EXPECT_EQ("870.00", norm->Get_Cobr()->Get_Fat()->Get_VOrig());
    // Counting a list whose elements are absent gives 0, so a caller can ask for instalments
    // without testing for them first.
    EXPECT_EQ(0, norm->Get_Cobr()->Get_Dup()->Count());
    EXPECT_EQ("870.00", norm->Get_Cobr()->ChildNodes()->FindNode("fat")->ChildNodes()->Nodes("vOrig")->Text());

    // This second load is a separate document from the one read above.
    auto prot = LoadAuthorised()->Get_ProtCTe()->Get_InfProt();
    EXPECT_EQ("135110000987654", prot->Get_NProt());
    EXPECT_EQ("100", prot->Get_CStat());
}

TEST(CTe104Read, ComplementWithItsValueAndTaxes) {
    // Two tax groups are given on purpose: ICMS45 with code 40 under imp, and ICMS00 with code 00
    // under impComp. A getter that reached the wrong parent would return the other group's values.
    auto doc = Envelope(
        "<CTe><infCte><imp><ICMS><ICMS45><CST>40</CST></ICMS45></ICMS></imp>"
        "<infCteComp><chave>35110512345678000190570010000012301000012300</chave>"
        "<vPresComp><vTPrest>55.00</vTPrest><compComp><xNome>ESTADIA</xNome><vComp>40.00</vComp></compComp>"
        "<compComp><xNome>DESCARGA</xNome><vComp>15.00</vComp></compComp></vPresComp>"
        "<impComp><ICMSComp><ICMS00><CST>00</CST><vBC>55.00</vBC><pICMS>12.00</pICMS><vICMS>6.60</vICMS>"
        "</ICMS00></ICMSComp><vTotTrib>6.60</vTotTrib></impComp></infCteComp>"
        "<infCteAnu><chCte>35110512345678000190570010000011111000011110</chCte><dEmi>2011-05-01</dEmi>"
        "</infCteAnu></infCte></CTe>",
        "1.04");
    auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
    auto comp = inf->Get_InfCteComp();
    EXPECT_EQ("35110512345678000190570010000012301000012300", comp->Get_Chave());
    auto vPres = comp->Get_VPresComp();
    EXPECT_EQ("55.00", vPres->Get_VTPrest());
    auto items = vPres->Get_CompComp();
    ASSERT_EQ(2, items->Count());
    EXPECT_EQ("DESCARGA", items->Get_Item(1)->Get_XNome());
    EXPECT_EQ("15.00", items->Get_Item(1)->Get_VComp());
    // The position given to Insert counts all the children of vPresComp, not only the compComp
    // ones. Position 0 is therefore ahead of vTPrest, and the two older items follow as indexes 1
    // and 2.
    items->Insert(0)->Set_XNome("PRIMEIRO");
    EXPECT_EQ("PRIMEIRO", items->Get_Item(0)->Get_XNome());
    EXPECT_EQ("compComp vTPrest compComp compComp", ChildNames(vPres));

    // The complement's ICMS is the same choice type as the document's own.
    auto icmsComp = comp->Get_ImpComp()->Get_ICMSComp();
    EXPECT_EQ("ICMSComp", icmsComp->NodeName());
    EXPECT_EQ("6.60", icmsComp->Get_ICMS00()->Get_VICMS());
    EXPECT_EQ("6.60", comp->Get_ImpComp()->Get_VTotTrib());
    // Looks at the document's own ICMS through generic nodes, before the typed getter touches it.
    // Had the read of the complement's ICMS00 gone to this group, a second name would stand beside
    // ICMS45.
    EXPECT_EQ("ICMS45", ChildNames(inf->ChildNodes()->FindNode("imp")->ChildNodes()->FindNode("ICMS")));
    EXPECT_EQ("40", inf->Get_Imp()->Get_ICMS()->Get_ICMS45()->Get_CST());

    // chCte of the annulment and chCTe of the protocol are different names.
    EXPECT_EQ("35110512345678000190570010000011111000011110", inf->Get_InfCteAnu()->Get_ChCte());
    // Names are matched with their case. A getter asking for the other spelling would have
    // appended an empty element, and a third name would show here.
    EXPECT_EQ("chCte dEmi", ChildNames(inf->Get_InfCteAnu()));
}

TEST(CTe104Write, ModifiedDocumentSavesAndReadsBack) {
    auto doc = LoadData("cte_v104_autorizado.xml");
    auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
    inf->Get_Ide()->Get_Toma4()->Set_XNome("NOVO TOMADOR");
    inf->Get_Rem()->Get_InfNF()->Get_Item(1)->Set_VNF("2600.00");
    // The sample has no infOutros (the read test counts 0), so this Add works on an empty list and
    // makes its first element.
    auto outros = inf->Get_Rem()->Get_InfOutros()->Add();
    outros->Set_TpDoc("99");
    outros->Set_DescOutros("DECLARACAO");
    inf->Get_InfCTeNorm()->Get_ContQt()->Get_Item(0)->Get_LacContQt()->Add()->Set_NLacre("S-4");
    inf->Get_InfCTeNorm()->Get_InfModal()->Set_VersaoModal("1.05");

    // The checks run on nodes bound from what Reloaded returns and not on those just written. The
    // sample's 3 seals plus the added one give 4, with the new one at index 3.
    auto again = GetcteProc(Reloaded(doc))->Get_CTe()->Get_InfCte();
    EXPECT_EQ("NOVO TOMADOR", again->Get_Ide()->Get_Toma4()->Get_XNome());
    EXPECT_EQ("2600.00", again->Get_Rem()->Get_InfNF()->Get_Item(1)->Get_VNF());
    ASSERT_EQ(1, again->Get_Rem()->Get_InfOutros()->Count());
    EXPECT_EQ("DECLARACAO", again->Get_Rem()->Get_InfOutros()->Get_Item(0)->Get_DescOutros());
    auto seals = again->Get_InfCTeNorm()->Get_ContQt()->Get_Item(0)->Get_LacContQt();
    ASSERT_EQ(4, seals->Count());
    EXPECT_EQ("S-4", seals->Get_Item(3)->Get_NLacre());
    EXPECT_EQ("1.05", again->Get_InfCTeNorm()->Get_InfModal()->Get_VersaoModal());
    // Changing the version attribute must leave the content of infModal alone: rodo is still its
    // first child.
    EXPECT_EQ("rodo", again->Get_InfCTeNorm()->Get_InfModal()->ChildNodes()->First()->NodeName());
}
