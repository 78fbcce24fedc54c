// The item tax readers, group by group, on items of a received NF-e and on
// a CT-e's tax element.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmldom/XMLDoc.h"

namespace {

using Tela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Saidas = std::map<std::string, std::string>;

// Items of an NF-e, each with its tax element's body, read without creating.
std::shared_ptr<procNFe_v400::IXMLTNfeProc> NFe(const std::vector<std::string>& impostos) {
    // The bodies are pasted in as they stand, so each must be well-formed XML. They need no
    // namespace of their own, because they inherit the default one declared on nfeProc.
    std::string dets;
    // nItem counts from 1 while the index passed to Imposto counts from 0: the first body becomes
    // nItem 1 and is fetched with Imposto(nfe, 0).
    for (size_t i = 0; i < impostos.size(); ++i)
        dets += "<det nItem=\"" + std::to_string(i + 1) + "\"><imposto>" + impostos[i] + "</imposto></det>";
    auto doc = xmldom::LoadXMLData("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"
                                   "<infNFe versao=\"4.00\">" + dets + "</infNFe></NFe></nfeProc>");
    // The flag is added to the default options before the binding is made, so that a reader asking
    // for a group the item lacks does not add that element to the tree.
    doc->SetOptions(xmldom::DefaultDocOptions | xmldom::doReadWithoutCreate);
    return procNFe_v400::GetnfeProc(doc);
}
// The index is zero-based and not checked here, so it must be below the number of bodies given to
// NFe. The return type is deduced, so this definition has to stand above its callers.
auto Imposto(const std::shared_ptr<procNFe_v400::IXMLTNfeProc>& p, int i) {
    return p->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(i)->Get_Imposto();
}

// The non-empty outputs of a reader, by the screen field they fill.
Saidas LeICMS(const std::shared_ptr<procNFe_v400::IXMLICMS>& icms, std::vector<std::string>& s) {
    // resize only adds missing strings and keeps those already there. A fresh vector gives fifteen
    // empty outputs, but a reused one still holds the values of the last read, which
    // EachReadStartsFromEmptyOutputs depends on. Clearing the vector here would make that test
    // pass whatever the reader does.
    s.resize(15);
    Tela::LeICMSNFe(icms, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13],
                    s[14]);
    // These names pair with the arguments above by position alone, so both lists must change
    // together. The loop below runs to s.size(), so fewer than fifteen names would read past the
    // array. The spelling of a name is also the key that the expected maps have to repeat exactly.
    const char* nomes[] = {"CST", "AliquotaICMS", "BaseICMS", "ValorICMS", "AliquotaICMSReducao", "AliquotaICMSST",
                           "BaseICMSST", "ValorICMSST", "AliquotaICMSReducaoST", "BaseCalculoFCPST",
                           "AliquotaCalculoFCPST", "ValorFCPST", "BaseCalculoFCPSTRet", "AliquotaCalculooFCPSTRet",
                           "ValoroFCPSTRet"};
    // Empty outputs are dropped, so a case lists just the fields it expects to be filled. A value
    // in any other field still fails the comparison, since it shows up as an extra key.
    Saidas r;
    for (size_t i = 0; i < s.size(); ++i)
        if (!s[i].empty()) r[nomes[i]] = s[i];
    return r;
}

}  // namespace

// For groups with a CST the expected code is the orig digit followed by the CST: orig 1 with CST
// 10 gives 110. For groups with a CSOSN it is the CSOSN alone, so orig 0 with 101 stays 101. In
// the ICMS40 case the 5.00 of vICMSDeson is expected as ValorICMS.
TEST(LeitoresImpostos, ICMSOfAnNFeGroupByGroup) {
    struct Caso {
        std::string Grupo;
        Saidas Esperado;
    } casos[] = {
        {"<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
         "<vICMS>12.00</vICMS></ICMS00>",
         {{"CST", "000"}, {"AliquotaICMS", "12.00"}, {"BaseICMS", "100.00"}, {"ValorICMS", "12.00"}}},
        {"<ICMS10><orig>1</orig><CST>10</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
         "<modBCST>4</modBCST><pRedBCST>10.00</pRedBCST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST>"
         "<vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>2.80</vFCPST></ICMS10>",
         {{"CST", "110"}, {"AliquotaICMS", "18.00"}, {"BaseICMS", "100.00"}, {"ValorICMS", "18.00"},
          {"AliquotaICMSST", "18.00"}, {"BaseICMSST", "140.00"}, {"ValorICMSST", "7.20"},
          {"AliquotaICMSReducaoST", "10.00"}, {"BaseCalculoFCPST", "140.00"}, {"AliquotaCalculoFCPST", "2.00"},
          {"ValorFCPST", "2.80"}}},
        {"<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pRedBCST>25.00</pRedBCST><vBCST>75.00</vBCST>"
         "<pICMSST>12.00</pICMSST><vICMSST>9.00</vICMSST></ICMS30>",
         {{"CST", "030"}, {"AliquotaICMSST", "12.00"}, {"BaseICMSST", "75.00"}, {"ValorICMSST", "9.00"},
          {"AliquotaICMSReducaoST", "25.00"}}},
        {"<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS40>",
         {{"CST", "040"}, {"ValorICMS", "5.00"}}},
        {"<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet><vBCFCPSTRet>50.00</vBCFCPSTRet>"
         "<pFCPSTRet>1.00</pFCPSTRet><vFCPSTRet>0.50</vFCPSTRet></ICMS60>",
         {{"CST", "060"}, {"BaseCalculoFCPSTRet", "50.00"}, {"AliquotaCalculooFCPSTRet", "1.00"},
          {"ValoroFCPSTRet", "0.50"}}},
        {"<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.50</pCredSN><vCredICMSSN>2.50</vCredICMSSN>"
         "</ICMSSN101>",
         {{"CST", "101"}, {"AliquotaICMS", "2.50"}, {"ValorICMS", "2.50"}}},
        {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", {{"CST", "102"}}},
        // The two withheld amounts go where the mapping reads them.
        {"<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>80.00</vBCSTRet><pST>18.00</pST>"
         "<vICMSSTRet>14.40</vICMSSTRet></ICMSSN500>",
         {{"CST", "500"}, {"BaseICMS", "80.00"}, {"BaseICMSST", "14.40"}}},
        {"<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>10.00</vBC><pICMS>7.00</pICMS>"
         "<vICMS>0.70</vICMS></ICMSSN900>",
         {{"CST", "900"}, {"AliquotaICMS", "7.00"}, {"BaseICMS", "10.00"}, {"ValorICMS", "0.70"}}},
        // A group that is not read reaches the last one, empty.
        {"<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>1.00</vBCSTRet><vICMSSTRet>1.00</vICMSSTRet>"
         "<vBCSTDest>1.00</vBCSTDest><vICMSSTDest>1.00</vICMSSTDest></ICMSST>",
         {}},
    };
    for (const Caso& c : casos) {
        // A new vector for each case keeps one group's values from reaching the next. The last
        // case expects an empty map, so not even its CST of 41 may come out.
        std::vector<std::string> s;
        EXPECT_EQ(LeICMS(Imposto(NFe({"<ICMS>" + c.Grupo + "</ICMS>"}), 0)->Get_ICMS(), s), c.Esperado) << c.Grupo;
    }
}

// A group read after another: every output starts empty.
TEST(LeitoresImpostos, EachReadStartsFromEmptyOutputs) {
    // The first item fills fields that the second has no source for: a reduction of 33.33 in
    // ICMS20, and a rate and base in PISAliq. Anything left over from the first read would
    // therefore show in the second.
    auto nfe = NFe({"<ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC>"
                    "<vBC>66.67</vBC><pICMS>12.00</pICMS><vICMS>8.00</vICMS></ICMS20></ICMS>"
                    "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>",
                    "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
                    "<vICMS>12.00</vICMS></ICMS00></ICMS>"
                    "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd>"
                    "<vPIS>1.00</vPIS></PISQtde></PIS>"});
    // Shared by both reads on purpose, so the second call enters the reader with the first item's
    // values still in place.
    std::vector<std::string> s;
    EXPECT_EQ(LeICMS(Imposto(nfe, 0)->Get_ICMS(), s)["AliquotaICMSReducao"], "33.33");
    // The expected map stands in its own parentheses because the preprocessor would otherwise take
    // the commas between its braces as separators of macro arguments.
    EXPECT_EQ(LeICMS(Imposto(nfe, 1)->Get_ICMS(), s),
              (Saidas{{"CST", "000"}, {"AliquotaICMS", "12.00"}, {"BaseICMS", "100.00"}, {"ValorICMS", "12.00"}}));
    std::string cst, aliq, base, valor;
    Tela::LePIS(Imposto(nfe, 0)->Get_PIS(), cst, aliq, base, valor);
    EXPECT_EQ(cst + "|" + aliq + "|" + base + "|" + valor, "01|1.65|100.00|1.65");
    Tela::LePIS(Imposto(nfe, 1)->Get_PIS(), cst, aliq, base, valor);
    // PISQtde carries a quantity and an amount per unit, and neither is expected as base or rate.
    // Both must come out empty, replacing the 100.00 and 1.65 of the first read.
    EXPECT_EQ(cst + "|" + aliq + "|" + base + "|" + valor, "03|||1.00");
}

TEST(LeitoresImpostos, IPIAndPISCOFINSGroups) {
    struct Caso {
        std::string Imposto;
        std::string IPI, COFINS;  // CST|rate|base|value
    } casos[] = {
        {"<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
         "<COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>",
         "53|||", "06|||"},
        {"<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>200.00</vBC><pIPI>5.00</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>"
         "<COFINS><COFINSAliq><CST>01</CST><vBC>200.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>15.20</vCOFINS>"
         "</COFINSAliq></COFINS>",
         "50|5.00|200.00|10.00", "01|7.60|200.00|15.20"},
        {"<IPI><cEnq>999</cEnq></IPI>"
         "<COFINS><COFINSOutr><CST>99</CST><vBC>50.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>1.50</vCOFINS>"
         "</COFINSOutr></COFINS>",
         "|||", "99|3.00|50.00|1.50"},
    };
    for (const Caso& c : casos) {
        // The document returned by NFe is a temporary that ends with this statement, so the reads
        // below rely on imp to keep alive what it needs.
        auto imp = Imposto(NFe({c.Imposto}), 0);
        // The x marks an output the reader never wrote. The item whose IPI has neither IPINT nor
        // IPITrib expects four empty strings, so the reader must clear its outputs even when it
        // finds no group.
        std::string cst = "x", aliq = "x", base = "x", valor = "x";
        Tela::LeIPI(imp->Get_IPI(), cst, aliq, base, valor);
        EXPECT_EQ(cst + "|" + aliq + "|" + base + "|" + valor, c.IPI) << c.Imposto;
        Tela::LeCOFINS(imp->Get_COFINS(), cst, aliq, base, valor);
        EXPECT_EQ(cst + "|" + aliq + "|" + base + "|" + valor, c.COFINS) << c.Imposto;
    }
}

// Here the code is the bare CST, 00 and not 000 as for an NF-e item. ICMS45 expects a literal 0
// for rate, base and value, while ICMS60 expects them empty, so the two must not be treated alike.
// ICMSSN has no CST element and leaves all seven outputs empty.
TEST(LeitoresImpostos, ICMSOfACTe) {
    struct Caso {
        std::string Grupo;
        std::string Esperado;  // CST|rate|base|value|ST rate|ST base|ST value
    } casos[] = {
        {"<ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>",
         "00|12.00|100.00|12.00|||"},
        {"<ICMS20><CST>20</CST><pRedBC>20.00</pRedBC><vBC>80.00</vBC><pICMS>12.00</pICMS><vICMS>9.60</vICMS>"
         "</ICMS20>",
         "20|12.00|80.00|9.60|||"},
        {"<ICMS45><CST>40</CST></ICMS45>", "40|0|0|0|||"},
        {"<ICMS60><CST>60</CST><vBCSTRet>100.00</vBCSTRet><vICMSSTRet>12.00</vICMSSTRet>"
         "<pICMSSTRet>12.00</pICMSSTRet></ICMS60>",
         "60||||||"},
        {"<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>12.00</pICMS><vICMS>10.80</vICMS>"
         "<vCred>1.00</vCred></ICMS90>",
         "90|12.00|90.00|10.80|10.00|90.00|1.00"},
        {"<ICMSSN><indSN>1</indSN></ICMSSN>", "||||||"},
    };
    for (const Caso& c : casos) {
        auto doc = xmldom::LoadXMLData("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><CTe>"
                                       "<infCte versao=\"3.00\"><imp><ICMS>" + c.Grupo +
                                       "</ICMS></imp></infCte></CTe></cteProc>");
        doc->SetOptions(xmldom::DefaultDocOptions | xmldom::doReadWithoutCreate);
        // Filled with x for the same reason as in the IPI test: an output left unwritten would
        // differ from the expected empty string.
        std::vector<std::string> s(7, "x");
        // This reader takes the whole imp element, whereas the NF-e one is handed the ICMS element
        // itself.
        Tela::LeICMSCTe(procCTe_v200::GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Imp(), s[0], s[1], s[2], s[3],
                        s[4], s[5], s[6]);
        EXPECT_EQ(s[0] + "|" + s[1] + "|" + s[2] + "|" + s[3] + "|" + s[4] + "|" + s[5] + "|" + s[6], c.Esperado)
            << c.Grupo;
    }
}
