// The groups of an invoice that only some invoices carry (import and export,
// specific products, every ICMS alternative, service tax, substitution PIS and
// COFINS, returned tax, transport withholding, billing, export, purchase, cane
// supply, later-revision groups), read from a schema-valid invoice and built
// again on a new document through the typed accessors alone.
#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <string>
#include <vector>

#include "edoc/Schema.h"
#include "xmlbinding/XmlTestSupport.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmldom/XMLDoc.h"

using namespace procNFe_v400;
using xmldom::IntfCast;
using xmltest::ChildNames;
using xmltest::ChildrenNamed;
using xmltest::DataFile;

namespace {

using Proc = std::shared_ptr<IXMLTNfeProc>;

// FAT_SCHEMAS_DIR has to expand to text that std::string accepts, without a trailing slash,
// because the rest of the path starts with one. SchemaErrors is the sole user of this path.
const std::string kSchema = std::string(FAT_SCHEMAS_DIR) + "/nfe_4.00/procNFe_v4.00.xsd";

// Loads the fixture at the call. Tests that go on to alter a document, or that read through paths
// which can append nodes, load their own rather than passing one along.
xmldom::IXMLDocumentPtr LoadGroups() { return xmldom::LoadXMLDocument(DataFile("nfe_grupos.xml")); }

// One bound value of the invoice: where it is, how the binding reads and
// writes it, and the invoice's text.
struct Row {
    // A label for failure messages, not a key: several rows share a prefix such as "ide" or
    // "transp", because a group is split wherever another element stands between its children.
    std::string what;
    // Takes the invoice as an argument and walks down from it on each call. The row itself holds
    // no node, so one table serves both the loaded fixture and a document being built.
    std::function<std::string(const Proc&)> get;
    // Walks the same path as get. On a new document that walk is also what brings the enclosing
    // elements into being, so the order in which rows are set decides the order of the elements.
    std::function<void(const Proc&, const std::string&)> set;
    // The expected text in the read test and the input in the write test. It is compared as text,
    // not as a number, so "10.0000" and "10.00" count as different values.
    std::string value;
};

// One accessor pair of the interface I, held as member pointers and not yet tied to an object;
// Group adds the path that finds the object. The accessors must match these signatures: a getter
// returning std::string by value and a setter taking a const reference.
template <class I>
struct Field {
    // Points at the string literal that F makes from the accessor's name, so it stays valid for
    // the whole run.
    const char* name;
    std::string (I::*get)();
    void (I::*set)(const std::string&);
    std::string value;
};

// Turns a list of fields into rows that share one path. The lambdas copy both path and f, since
// the initializer list and its fields are gone once this returns while the rows live on. The path
// runs again at each get or set, and the pointer it returns lasts until the accessor call has
// finished.
template <class I, class Path>
void Group(std::vector<Row>& rows, const std::string& where, Path path, std::initializer_list<Field<I>> fields) {
    // Rows are pushed in the order the fields are listed, which later becomes the order of the
    // writes.
    for (const Field<I>& f : fields)
        rows.push_back({where + " " + f.name, [path, f](const Proc& p) { return ((*path(p)).*f.get)(); },
                        [path, f](const Proc& p, const std::string& v) { ((*path(p)).*f.set)(v); }, f.value});
}

// Item k of a list; on a document being built, the list grows to it.
template <class List>
auto At(const std::shared_ptr<List>& list, int k) {
    while (list->Count() <= k) list->Add();
    // k counts from zero, and the loop above has made the list at least k + 1 long, so the index
    // is in range. With k = 1 on a list of one, a single item is added; on a fixture that already
    // holds two, nothing changes. Reading an item that is absent therefore creates it.
    return list->Get_Item(k);
}

// The k-th element of a name that the binding reads as a single node (its
// typed read reaches the first only); on a document being built, the next one
// is appended.
template <class I>
std::shared_ptr<I> Nth(const xmldom::IXMLNodePtr& parent, const std::string& name, size_t k) {
    // k counts from zero here too. The list is taken afresh at each call, so elements appended by
    // earlier rows are counted.
    auto found = ChildrenNamed(parent, name);
    // Appends just one element, and only when k is the next free position. For k = 1 the first
    // element must exist already, which is why a "1" row through the typed accessor comes before
    // its "2" row. With none present, nothing is appended and at(1) below throws instead of
    // filling the wrong position.
    if (found.size() == k) found.push_back(parent->AddChild(name));
    return IntfCast<I>(found.at(k));
}

// An element that the binding does not bind, reached through the generic node
// operations.
xmldom::IXMLNodePtr Child(const xmldom::IXMLNodePtr& parent, const std::string& name) {
    // A later call with the same parent and name returns the element that an earlier call
    // appended, so several rows can fill one parent. A new element goes in at the point the writes
    // have reached, so the row's place in the table matters.
    auto found = ChildrenNamed(parent, name);
    return found.empty() ? parent->AddChild(name) : found.front();
}

// The counterpart of Group for a value that is the text of a node instead of a typed property. The
// function is kept in the row and must return a node on every call, because both lambdas use its
// result unchecked.
void Generic(std::vector<Row>& rows, const std::string& where,
             std::function<xmldom::IXMLNodePtr(const Proc&)> node, const char* value) {
    rows.push_back({where, [node](const Proc& p) { return node(p)->Text(); },
                    [node](const Proc& p, const std::string& v) { node(p)->SetText(v); }, value});
}

// Works only where G names an interface, which GROUP arranges. The name is both printed as the
// label and pasted into the accessor names, so F(CST, "41") gives the label "CST" with Get_CST and
// Set_CST.
#define F(Name, value) Field<G>{#Name, &G::Get_##Name, &G::Set_##Name, value}
// Needs a vector called rows in scope, and a path expression written in terms of p, the lambda's
// parameter. The braces keep the alias G local, so groups can follow one another. The capture is
// by value because ItemAndProduct's k appears in its paths and the rows outlive that call. A comma
// in the path must stand inside parentheses, or the preprocessor splits the argument there.
#define GROUP(I, where, path, ...)                                                    \
    {                                                                                 \
        using G = IXML##I;                                                            \
        Group<G>(rows, where, [=](const Proc& p) { return path; }, {__VA_ARGS__});   \
    }
// Begins at whatever p is in scope, so it can be used in hand-written lambdas as well as in GROUP,
// provided their parameter is called p.
#define INF p->Get_NFe()->Get_InfNFe()
// Indexes from zero while labels and item numbers count from one: DET(0) is "det 1". As it goes
// through At, naming an item beyond the end adds it.
#define DET(k) At(INF->Get_Det(), k)
#define PROD(k) DET(k)->Get_Prod()
#define IMP(k) DET(k)->Get_Imposto()
// Reaches the element that holds the ICMS alternatives. Item 12 has none, and no row may use
// ICMS(11), since the walk alone would add the element to a document being built.
#define ICMS(k) IMP(k)->Get_ICMS()
// Shared by ICMS30, ICMS70, ICMSPart, ICMSSN202 and ICMSSN900, so a change here must be matched in
// five places of the fixture. The figures hang together: 100.00 raised by 35 percent is 135.00,
// less 10 percent is 121.50; 18 percent of that is 21.87, and 9.87 is what remains after 12.00.
#define ST_ROWS F(ModBCST, "4"), F(PMVAST, "35.00"), F(PRedBCST, "10.00"), F(VBCST, "121.50"), \
                F(PICMSST, "18.00"), F(VICMSST, "9.87")
// Uses the same base as ST_ROWS and follows it wherever both appear: 2 percent of 121.50 is 2.43.
#define FCPST_ROWS F(VBCFCPST, "121.50"), F(PFCPST, "2.00"), F(VFCPST, "2.43")
// Shared by ICMS60 and ICMSSN500. On the base of 80.00, 18 percent gives 14.40 and 2 percent gives
// 1.60.
#define RET_ROWS F(VBCSTRet, "80.00"), F(PST, "18.00"), F(VICMSSTRet, "14.40"), F(VBCFCPSTRet, "80.00"), \
                 F(PFCPSTRet, "2.00"), F(VFCPSTRet, "1.60")
// Shared by ICMSSN101 and ICMSSN900; 2.50 percent of the item's 100.00 is 2.50.
#define CRED_ROWS F(PCredSN, "2.50"), F(VCredICMSSN, "2.50")

// The item number and the product's required values, alike in every item.
void ItemAndProduct(std::vector<Row>& rows, int k, const char* cfop) {
    // k counts from zero, so k = 0 gives item "1" and k = 11 gives item "12". The product code
    // below is padded with zeros to four characters, "0001" and "0012". The number must not exceed
    // four digits, because the padding length is an unsigned subtraction.
    const std::string n = std::to_string(k + 1), item = "det " + n;
    // On a document being built this row creates the item, so calls are made in rising order of k.
    // The values are copied into the rows; k is the one local that the stored paths keep.
    GROUP(Det, item, DET(k), F(NItem, n))
    GROUP(Prod, item + " prod", PROD(k),
          F(CProd, std::string(4 - n.size(), '0') + n), F(CEAN, "SEM GTIN"), F(XProd, "ITEM " + n), F(NCM, "02023000"), F(CFOP, cfop),
          F(UCom, "KG"), F(QCom, "10.0000"), F(VUnCom, "10.0000000000"), F(VProd, "100.00"),
          F(CEANTrib, "SEM GTIN"), F(UTrib, "KG"), F(QTrib, "10.0000"), F(VUnTrib, "10.0000000000"),
          F(IndTot, "1"))
}

// Every value of nfe_grupos.xml, in document order.
const std::vector<Row>& Rows() {
    // Built on the first call and shared by the tests after that. Sharing is harmless because the
    // rows hold functions and texts, not nodes of some document.
    static const std::vector<Row> table = [] {
        // The order of the pushes below is part of the table's meaning: elements are appended as
        // the writes first touch them, so a row out of place would give an invoice that the schema
        // refuses. Where a child belongs between two parts of its parent, the parent's group is
        // opened twice.
        std::vector<Row> rows;
        GROUP(TNfeProc, "nfeProc", p, F(Versao, "4.00"))
        GROUP(InfNFe, "infNFe", INF, F(Versao, "4.00"), F(Id, "NFe35240512345678000190550010000124001000124008"))
        GROUP(Ide, "ide", INF->Get_Ide(),
              F(CUF, "35"), F(CNF, "00012400"), F(NatOp, "VENDA"), F(Mod, "55"), F(Serie, "1"), F(NNF, "12400"),
              F(DhEmi, "2024-05-20T10:00:00-03:00"), F(TpNF, "1"), F(IdDest, "2"), F(CMunFG, "3550308"),
              F(TpImp, "1"), F(TpEmis, "1"), F(CDV, "8"), F(TpAmb, "2"), F(FinNFe, "1"), F(IndFinal, "1"),
              F(IndPres, "2"))
        Generic(rows, "ide indIntermed", [](const Proc& p) { return Child(INF->Get_Ide(), "indIntermed"); }, "1");
        // The second part of ide. The binding has no accessor for indIntermed, which the row above
        // appends after indPres; had these two values been written in the first part, it would
        // have landed behind them.
        GROUP(Ide, "ide", INF->Get_Ide(), F(ProcEmi, "0"), F(VerProc, "KORVA 4.0"))
        GROUP(Emit, "emit", INF->Get_Emit(), F(CNPJ, "12345678000190"), F(XNome, "FRIGORIFICO BOM CORTE LTDA"))
        GROUP(TEnderEmi, "enderEmit", INF->Get_Emit()->Get_EnderEmit(),
              F(XLgr, "RODOVIA SP 330"), F(Nro, "KM 120"), F(XBairro, "DISTRITO INDUSTRIAL"), F(CMun, "3550308"),
              F(XMun, "SAO PAULO"), F(UF, "SP"), F(CEP, "01001000"))
        GROUP(Emit, "emit", INF->Get_Emit(), F(IE, "111222333444"), F(CRT, "3"))
        GROUP(Dest, "dest", INF->Get_Dest(), F(CNPJ, "98765432000110"), F(XNome, "SUPERMERCADO CENTRAL S.A."))
        GROUP(TEndereco, "enderDest", INF->Get_Dest()->Get_EnderDest(),
              F(XLgr, "AVENIDA BRASIL"), F(Nro, "1500"), F(XBairro, "CENTRO"), F(CMun, "3106200"),
              F(XMun, "BELO HORIZONTE"), F(UF, "MG"))
        GROUP(Dest, "dest", INF->Get_Dest(), F(IndIEDest, "9"))
        GROUP(TLocal, "retirada", INF->Get_Retirada(),
              F(CPF, "12345678909"), F(XLgr, "RUA A"), F(Nro, "10"), F(XCpl, "FUNDOS"), F(XBairro, "CENTRO"),
              F(CMun, "3550308"), F(XMun, "SAO PAULO"), F(UF, "SP"))
        GROUP(TLocal, "entrega", INF->Get_Entrega(),
              F(CNPJ, "98765432000200"), F(XLgr, "RUA DOS ARMAZENS"), F(Nro, "40"), F(XBairro, "CINCAO"),
              F(CMun, "3118601"), F(XMun, "CONTAGEM"), F(UF, "MG"))
        GROUP(AutXML, "autXML 1", INF->Get_AutXML(), F(CNPJ, "11111111000191"))
        GROUP(AutXML, "autXML 2", Nth<IXMLAutXML>(INF, "autXML", 1), F(CPF, "22222222222"))

        // Item 1: imported and exported, with batch and vehicle, ICMS 30 and
        // every tax beside ICMS.
        ItemAndProduct(rows, 0, "6102");
        // DI's own values come before its adi elements. The first adi is made by the typed
        // accessor and the second by Nth, which needs the first in place. The detExport elements
        // are a bound list and go through At instead.
        GROUP(DI, "DI", PROD(0)->Get_DI(),
              F(NDI, "2400012345"), F(DDI, "2024-04-20"), F(XLocDesemb, "SANTOS"), F(UFDesemb, "SP"),
              F(DDesemb, "2024-04-22"), F(TpViaTransp, "1"), F(VAFRMM, "12.34"), F(TpIntermedio, "2"),
              F(CNPJ, "44555666000177"), F(UFTerceiro, "RJ"), F(CExportador, "EXP-77"))
        GROUP(Adi, "adi 1", PROD(0)->Get_DI()->Get_Adi(),
              F(NAdicao, "1"), F(NSeqAdic, "1"), F(CFabricante, "FAB-01"), F(VDescDI, "5.00"), F(NDraw, "20240000001"))
        GROUP(Adi, "adi 2", Nth<IXMLAdi>(PROD(0)->Get_DI(), "adi", 1),
              F(NAdicao, "2"), F(NSeqAdic, "2"), F(CFabricante, "FAB-02"))
        GROUP(DetExport, "detExport 1", At(PROD(0)->Get_DetExport(), 0), F(NDraw, "20240000002"))
        GROUP(DetExport, "detExport 2", At(PROD(0)->Get_DetExport(), 1), F(NDraw, "20240000003"))
        GROUP(ExportInd, "exportInd", At(PROD(0)->Get_DetExport(), 1)->Get_ExportInd(),
              F(NRE, "240000000001"), F(ChNFe, "35240412345678000190550010000119991000119995"), F(QExport, "10.0000"))
        GROUP(Prod, "det 1 prod", PROD(0),
              F(XPed, "PC-900"), F(NItemPed, "000001"), F(NFCI, "12345678-ABCD-1234-ABCD-123456789012"))
        GROUP(Rastro, "rastro", At(PROD(0)->Get_Rastro(), 0),
              F(NLote, "L-77"), F(QLote, "10.000"), F(DFab, "2024-04-01"), F(DVal, "2025-04-01"), F(CAgreg, "AGR-1"))
        GROUP(VeicProd, "veicProd", PROD(0)->Get_VeicProd(),
              F(TpOp, "1"), F(Chassi, "9BWZZZ377VT004251"), F(CCor, "0001"), F(XCor, "BRANCO"), F(Pot, "0150"),
              F(Cilin, "1600"), F(PesoL, "1200.0000"), F(PesoB, "1350.0000"), F(NSerie, "SER-0001"),
              F(TpComb, "16"), F(NMotor, "MOT-123"), F(CMT, "1800.0000"), F(Dist, "2600"), F(AnoMod, "2024"),
              F(AnoFab, "2024"), F(TpPint, "S"), F(TpVeic, "06"), F(EspVeic, "1"), F(VIN, "N"), F(CondVeic, "1"),
              F(CMod, "123456"), F(CCorDENATRAN, "16"), F(Lota, "5"), F(TpRest, "0"))
        GROUP(ICMS30, "ICMS30", ICMS(0)->Get_ICMS30(),
              F(Orig, "1"), F(CST, "30"), ST_ROWS, FCPST_ROWS, F(VICMSDeson, "1.00"), F(MotDesICMS, "7"))
        GROUP(TIpi, "IPI", IMP(0)->Get_IPI(),
              F(CNPJProd, "12345678000190"), F(CSelo, "SELO-1"), F(QSelo, "10"), F(CEnq, "999"))
        GROUP(IPITrib, "IPITrib", IMP(0)->Get_IPI()->Get_IPITrib(),
              F(CST, "50"), F(QUnid, "10.0000"), F(VUnid, "1.5000"), F(VIPI, "15.00"))
        GROUP(II, "II", IMP(0)->Get_II(), F(VBC, "100.00"), F(VDespAdu, "3.00"), F(VII, "12.00"), F(VIOF, "0.50"))
        GROUP(PISAliq, "PISAliq", IMP(0)->Get_PIS()->Get_PISAliq(),
              F(CST, "01"), F(VBC, "100.00"), F(PPIS, "1.65"), F(VPIS, "1.65"))
        GROUP(PISST, "PISST", IMP(0)->Get_PISST(), F(QBCProd, "10.0000"), F(VAliqProd, "0.1000"), F(VPIS, "1.00"))
        GROUP(COFINSAliq, "COFINSAliq", IMP(0)->Get_COFINS()->Get_COFINSAliq(),
              F(CST, "01"), F(VBC, "100.00"), F(PCOFINS, "7.60"), F(VCOFINS, "7.60"))
        GROUP(COFINSST, "COFINSST", IMP(0)->Get_COFINSST(), F(VBC, "100.00"), F(PCOFINS, "3.00"), F(VCOFINS, "3.00"))
        GROUP(ICMSUFDest, "ICMSUFDest", IMP(0)->Get_ICMSUFDest(),
              F(VBCUFDest, "100.00"), F(VBCFCPUFDest, "100.00"), F(PFCPUFDest, "2.00"), F(PICMSUFDest, "18.00"),
              F(PICMSInter, "12.00"), F(PICMSInterPart, "100.00"), F(VFCPUFDest, "2.00"), F(VICMSUFDest, "6.00"),
              F(VICMSUFRemet, "0.00"))
        GROUP(ImpostoDevol, "impostoDevol", DET(0)->Get_ImpostoDevol(), F(PDevol, "50.00"))
        GROUP(IPI, "impostoDevol IPI", DET(0)->Get_ImpostoDevol()->Get_IPI(), F(VIPIDevol, "7.50"))
        GROUP(Det, "det 1", DET(0), F(InfAdProd, "IMPORTADO"))

        // Items 2 to 11: one specific product or ICMS alternative each.
        ItemAndProduct(rows, 1, "6102");
        // The test for absent children leans on this item: its ICMS40 carries just orig and CST,
        // so the relief value must stay out of the rows below.
        GROUP(Med, "med", PROD(1)->Get_Med(), F(CProdANVISA, "1234567890123"), F(VPMC, "55.90"))
        GROUP(ICMS40, "ICMS40", ICMS(1)->Get_ICMS40(), F(Orig, "0"), F(CST, "41"))
        GROUP(PISQtde, "PISQtde", IMP(1)->Get_PIS()->Get_PISQtde(),
              F(CST, "03"), F(QBCProd, "10.0000"), F(VAliqProd, "0.2000"), F(VPIS, "2.00"))
        GROUP(COFINSQtde, "COFINSQtde", IMP(1)->Get_COFINS()->Get_COFINSQtde(),
              F(CST, "03"), F(QBCProd, "10.0000"), F(VAliqProd, "0.9000"), F(VCOFINS, "9.00"))
        ItemAndProduct(rows, 2, "6102");
        // The list test expects exactly these three, and none in item 1. Each arma is completed
        // before the next index is touched, so At adds them one at a time.
        GROUP(Arma, "arma 1", At(PROD(2)->Get_Arma(), 0),
              F(TpArma, "0"), F(NSerie, "ARM-1"), F(NCano, "CAN-1"), F(Descr, "PISTOLA"))
        GROUP(Arma, "arma 2", At(PROD(2)->Get_Arma(), 1),
              F(TpArma, "1"), F(NSerie, "ARM-2"), F(NCano, "CAN-2"), F(Descr, "CARABINA"))
        GROUP(Arma, "arma 3", At(PROD(2)->Get_Arma(), 2),
              F(TpArma, "0"), F(NSerie, "ARM-3"), F(NCano, "CAN-3"), F(Descr, "REVOLVER"))
        GROUP(ICMS51, "ICMS51", ICMS(2)->Get_ICMS51(),
              F(Orig, "0"), F(CST, "51"), F(ModBC, "3"), F(PRedBC, "10.00"), F(VBC, "90.00"), F(PICMS, "18.00"),
              F(VICMSOp, "16.20"), F(PDif, "50.00"), F(VICMSDif, "8.10"), F(VICMS, "8.10"), F(VBCFCP, "90.00"),
              F(PFCP, "2.00"), F(VFCP, "1.80"))
        ItemAndProduct(rows, 3, "5656");
        // Comb's own values precede its two subgroups. The figures follow the item's quantity of
        // 10.0000: times 0.1000 it gives the CIDE value of 1.00, and the encerrante readings
        // 1000.000 and 1010.000 lie 10 apart.
        GROUP(Comb, "comb", PROD(3)->Get_Comb(),
              F(CProdANP, "320102001"), F(DescANP, "GASOLINA C COMUM"), F(PGLP, "10.0000"), F(PGNn, "20.0000"),
              F(PGNi, "30.0000"), F(VPart, "4.50"), F(CODIF, "123456"), F(QTemp, "10.0000"), F(UFCons, "SP"))
        GROUP(CIDE, "CIDE", PROD(3)->Get_Comb()->Get_CIDE(),
              F(QBCProd, "10.0000"), F(VAliqProd, "0.1000"), F(VCIDE, "1.00"))
        GROUP(Encerrante, "encerrante", PROD(3)->Get_Comb()->Get_Encerrante(),
              F(NBico, "1"), F(NBomba, "2"), F(NTanque, "3"), F(VEncIni, "1000.000"), F(VEncFin, "1010.000"))
        GROUP(ICMS60, "ICMS60", ICMS(3)->Get_ICMS60(), F(Orig, "0"), F(CST, "60"), RET_ROWS)
        ItemAndProduct(rows, 4, "6102");
        // Reopens the product that ItemAndProduct has filled, so this value lands after the common
        // ones. In the ICMS70 that follows, 100.00 less 20 percent is 80.00, and 12 percent of
        // that is 9.60; the relief of 2.40 is the difference from 12 percent of the full 100.00.
        GROUP(Prod, "det 5 prod", PROD(4), F(NRECOPI, "20240101123456789012"))
        GROUP(ICMS70, "ICMS70", ICMS(4)->Get_ICMS70(),
              F(Orig, "0"), F(CST, "70"), F(ModBC, "3"), F(PRedBC, "20.00"), F(VBC, "80.00"), F(PICMS, "12.00"),
              F(VICMS, "9.60"), F(VBCFCP, "80.00"), F(PFCP, "1.00"), F(VFCP, "0.80"), ST_ROWS, FCPST_ROWS,
              F(VICMSDeson, "2.40"), F(MotDesICMS, "9"))
        ItemAndProduct(rows, 5, "6102");
        // The shared rows sit in the middle of this group: the item's own tax comes before them,
        // and the two values peculiar to the sharing come after.
        GROUP(ICMSPart, "ICMSPart", ICMS(5)->Get_ICMSPart(),
              F(Orig, "0"), F(CST, "10"), F(ModBC, "3"), F(VBC, "100.00"), F(PRedBC, "0.00"), F(PICMS, "12.00"),
              F(VICMS, "12.00"), ST_ROWS, F(PBCOp, "60.00"), F(UFST, "MG"))
        ItemAndProduct(rows, 6, "6102");
        // Lists its withheld values one by one because it takes just two of those in RET_ROWS. The
        // amount for the destination is 18 percent of 90.00, which is 16.20.
        GROUP(ICMSST, "ICMSST", ICMS(6)->Get_ICMSST(),
              F(Orig, "0"), F(CST, "41"), F(VBCSTRet, "80.00"), F(VICMSSTRet, "14.40"), F(VBCSTDest, "90.00"),
              F(VICMSSTDest, "16.20"))
        ItemAndProduct(rows, 7, "6102");
        GROUP(ICMSSN101, "ICMSSN101", ICMS(7)->Get_ICMSSN101(), F(Orig, "0"), F(CSOSN, "101"), CRED_ROWS)
        ItemAndProduct(rows, 8, "6102");
        GROUP(ICMSSN202, "ICMSSN202", ICMS(8)->Get_ICMSSN202(), F(Orig, "0"), F(CSOSN, "202"), ST_ROWS, FCPST_ROWS)
        ItemAndProduct(rows, 9, "6102");
        GROUP(ICMSSN500, "ICMSSN500", ICMS(9)->Get_ICMSSN500(), F(Orig, "0"), F(CSOSN, "500"), RET_ROWS)
        ItemAndProduct(rows, 10, "6102");
        // The longest of the simplified alternatives, with three shared sets in a row. Their
        // sequence is the layout's, so the macros cannot be swapped although each is complete in
        // itself.
        GROUP(ICMSSN900, "ICMSSN900", ICMS(10)->Get_ICMSSN900(),
              F(Orig, "0"), F(CSOSN, "900"), F(ModBC, "3"), F(VBC, "100.00"), F(PRedBC, "0.00"), F(PICMS, "18.00"),
              F(VICMS, "18.00"), ST_ROWS, FCPST_ROWS, CRED_ROWS)

        // Item 12: a service, IPI and ISSQN in place of ICMS.
        ItemAndProduct(rows, 11, "5933");
        // IPI is written before ISSQN, and PIS and COFINS after it. The test for absent children
        // expects exactly that sequence in this item, with no ICMS until its own read adds one.
        GROUP(TIpi, "det 12 IPI", IMP(11)->Get_IPI(), F(CEnq, "999"))
        GROUP(IPINT, "IPINT", IMP(11)->Get_IPI()->Get_IPINT(), F(CST, "53"))
        GROUP(ISSQN, "ISSQN", IMP(11)->Get_ISSQN(),
              F(VBC, "100.00"), F(VAliq, "5.0000"), F(VISSQN, "5.00"), F(CMunFG, "3550308"), F(CListServ, "14.01"),
              F(VDeducao, "1.00"), F(VOutro, "2.00"), F(VDescIncond, "3.00"), F(VDescCond, "4.00"),
              F(VISSRet, "5.00"), F(IndISS, "1"), F(CServico, "1401"), F(CMun, "3550308"), F(CPais, "1058"),
              F(NProcesso, "PROC-1"), F(IndIncentivo, "2"))
        GROUP(PISOutr, "PISOutr", IMP(11)->Get_PIS()->Get_PISOutr(),
              F(CST, "99"), F(VBC, "100.00"), F(PPIS, "0.65"), F(VPIS, "0.65"))
        GROUP(COFINSOutr, "COFINSOutr", IMP(11)->Get_COFINS()->Get_COFINSOutr(),
              F(CST, "99"), F(QBCProd, "10.0000"), F(VAliqProd, "0.3000"), F(VCOFINS, "3.00"))

        GROUP(ICMSTot, "ICMSTot", INF->Get_Total()->Get_ICMSTot(),
              F(VBC, "370.00"), F(VICMS, "47.70"), F(VICMSDeson, "3.40"), F(VFCPUFDest, "2.00"),
              F(VICMSUFDest, "6.00"), F(VICMSUFRemet, "0.00"), F(VFCP, "2.60"), F(VBCST, "486.00"),
              F(VST, "39.48"), F(VFCPST, "9.72"), F(VFCPSTRet, "3.20"), F(VProd, "1200.00"), F(VFrete, "0.00"),
              F(VSeg, "0.00"), F(VDesc, "0.00"), F(VII, "12.00"), F(VIPI, "15.00"), F(VIPIDevol, "7.50"),
              F(VPIS, "5.30"), F(VCOFINS, "22.60"), F(VOutro, "0.00"), F(VNF, "1274.48"), F(VTotTrib, "100.00"))
        GROUP(ISSQNtot, "ISSQNtot", INF->Get_Total()->Get_ISSQNtot(),
              F(VServ, "100.00"), F(VBC, "100.00"), F(VISS, "5.00"), F(VPIS, "0.65"), F(VCOFINS, "3.00"),
              F(DCompet, "2024-05-20"), F(VDeducao, "1.00"), F(VOutro, "2.00"), F(VDescIncond, "3.00"),
              F(VDescCond, "4.00"), F(VISSRet, "5.00"), F(CRegTrib, "6"))
        GROUP(RetTrib, "retTrib", INF->Get_Total()->Get_RetTrib(),
              F(VRetPIS, "0.65"), F(VRetCOFINS, "3.00"), F(VRetCSLL, "1.00"), F(VBCIRRF, "100.00"),
              F(VIRRF, "1.50"), F(VBCRetPrev, "100.00"), F(VRetPrev, "11.00"))

        GROUP(Transp, "transp", INF->Get_Transp(), F(ModFrete, "1"))
        GROUP(Transporta, "transporta", INF->Get_Transp()->Get_Transporta(),
              F(CPF, "33344455566"), F(XNome, "JOAO CARRETEIRO"), F(IE, "ISENTO"), F(XEnder, "RUA DO PORTO 9"),
              F(XMun, "CAMPINAS"), F(UF, "SP"))
        GROUP(RetTransp, "retTransp", INF->Get_Transp()->Get_RetTransp(),
              F(VServ, "300.00"), F(VBCRet, "300.00"), F(PICMSRet, "12.00"), F(VICMSRet, "36.00"),
              F(CFOP, "5353"), F(CMunFG, "3509502"))
        GROUP(Transp, "transp", INF->Get_Transp(), F(Balsa, "BALSA RIO GRANDE"))
        GROUP(Vol, "vol", At(INF->Get_Transp()->Get_Vol(), 0),
              F(QVol, "12"), F(Esp, "CAIXA"), F(Marca, "BOM CORTE"), F(NVol, "1-12"), F(PesoL, "120.000"),
              F(PesoB, "130.000"))
        GROUP(Lacres, "lacres", At(At(INF->Get_Transp()->Get_Vol(), 0)->Get_Lacres(), 0), F(NLacre, "LAC-10"))

        GROUP(Fat, "fat", INF->Get_Cobr()->Get_Fat(),
              F(NFat, "12400"), F(VOrig, "1284.48"), F(VDesc, "10.00"), F(VLiq, "1274.48"))
        GROUP(Dup, "dup 1", INF->Get_Cobr()->Get_Dup(), F(NDup, "001"), F(DVenc, "2024-06-20"), F(VDup, "637.24"))
        GROUP(Dup, "dup 2", Nth<IXMLDup>(INF->Get_Cobr(), "dup", 1),
              F(NDup, "002"), F(DVenc, "2024-07-20"), F(VDup, "637.24"))
        GROUP(DetPag, "detPag", INF->Get_Pag()->Get_DetPag(), F(IndPag, "1"), F(TPag, "03"), F(VPag, "1300.00"))
        GROUP(Card, "card", INF->Get_Pag()->Get_DetPag()->Get_Card(),
              F(TpIntegra, "1"), F(CNPJ, "01027058000191"), F(TBand, "02"), F(CAut, "Z9Y8"))
        GROUP(Pag, "pag", INF->Get_Pag(), F(VTroco, "25.52"))
        Generic(rows, "infIntermed CNPJ", [](const Proc& p) { return Child(Child(INF, "infIntermed"), "CNPJ"); },
                "55666777000188");
        // Child finds the infIntermed that the row above appended, so both values end up in one
        // element. The two rows stand between pag and infAdic because the element is placed when
        // it is first reached.
        Generic(rows, "infIntermed idCadIntTran",
                [](const Proc& p) { return Child(Child(INF, "infIntermed"), "idCadIntTran"); }, "LOJA-BOM-CORTE");

        // The two plain texts come first, then the three repeated kinds. In each of these the
        // typed accessor gives the first element and Nth the second, so the "1" row has to stay
        // ahead of the "2" row.
        GROUP(InfAdic, "infAdic", INF->Get_InfAdic(), F(InfAdFisco, "DIFERIMENTO PARCIAL"), F(InfCpl, "ENTREGA AGENDADA"))
        GROUP(ObsCont, "obsCont 1", INF->Get_InfAdic()->Get_ObsCont(), F(XCampo, "PEDIDO"), F(XTexto, "PC-900"))
        GROUP(ObsCont, "obsCont 2", Nth<IXMLObsCont>(INF->Get_InfAdic(), "obsCont", 1), F(XCampo, "ROTA"),
              F(XTexto, "R-12"))
        GROUP(ObsFisco, "obsFisco 1", INF->Get_InfAdic()->Get_ObsFisco(), F(XCampo, "REGIME"), F(XTexto, "RE-1"))
        GROUP(ObsFisco, "obsFisco 2", Nth<IXMLObsFisco>(INF->Get_InfAdic(), "obsFisco", 1), F(XCampo, "TERMO"),
              F(XTexto, "TA-2"))
        GROUP(ProcRef, "procRef 1", INF->Get_InfAdic()->Get_ProcRef(), F(NProc, "0001234-55.2023"), F(IndProc, "1"))
        GROUP(ProcRef, "procRef 2", Nth<IXMLProcRef>(INF->Get_InfAdic(), "procRef", 1), F(NProc, "PA-99"),
              F(IndProc, "9"))
        GROUP(Exporta, "exporta", INF->Get_Exporta(),
              F(UFSaidaPais, "SP"), F(XLocExporta, "PORTO DE SANTOS"), F(XLocDespacho, "RECINTO ALFANDEGADO"))
        GROUP(Compra, "compra", INF->Get_Compra(), F(XNEmp, "EMP-2024-1"), F(XPed, "PC-900"), F(XCont, "CT-33"))
        GROUP(Cana, "cana", INF->Get_Cana(), F(Safra, "2024/2025"), F(Ref, "05/2024"))
        GROUP(ForDia, "forDia 1", At(INF->Get_Cana()->Get_ForDia(), 0), F(Dia, "1"), F(Qtde, "10.0000000000"))
        GROUP(ForDia, "forDia 2", At(INF->Get_Cana()->Get_ForDia(), 1), F(Dia, "2"), F(Qtde, "12.5000000000"))
        GROUP(ForDia, "forDia 3", At(INF->Get_Cana()->Get_ForDia(), 2), F(Dia, "3"), F(Qtde, "9.7500000000"))
        GROUP(Cana, "cana", INF->Get_Cana(),
              F(QTotMes, "32.2500000000"), F(QTotAnt, "100.0000000000"), F(QTotGer, "132.2500000000"))
        GROUP(Deduc, "deduc 1", INF->Get_Cana()->Get_Deduc(), F(XDed, "FRETE"), F(VDed, "10.00"))
        GROUP(Deduc, "deduc 2", Nth<IXMLDeduc>(INF->Get_Cana(), "deduc", 1), F(XDed, "TAXA"), F(VDed, "5.00"))
        GROUP(Cana, "cana", INF->Get_Cana(), F(VFor, "1300.00"), F(VTotDed, "15.00"), F(VLiqFor, "1285.00"))
        for (auto [name, value] : {std::pair{"CNPJ", "66777888000199"}, {"xContato", "SUPORTE KORVA"},
                                   {"email", "suporte@korva.example"}, {"fone", "1140040000"}})
            Generic(rows, std::string("infRespTec ") + name,
                    [name = std::string(name)](const Proc& p) { return Child(Child(INF, "infRespTec"), name); },
                    value);

        // The signature and the authorisation.
        GROUP(CanonicalizationMethod, "CanonicalizationMethod",
              p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_CanonicalizationMethod(),
              F(Algorithm, "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"))
        GROUP(SignatureMethod, "SignatureMethod",
              p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_SignatureMethod(),
              F(Algorithm, "http://www.w3.org/2000/09/xmldsig#rsa-sha1"))
        GROUP(ReferenceType, "Reference", p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference(),
              F(URI, "#NFe35240512345678000190550010000124001000124008"))
        GROUP(TransformType, "Transform 1",
              At(p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms(), 0),
              F(Algorithm, "http://www.w3.org/2000/09/xmldsig#enveloped-signature"))
        GROUP(TransformType, "Transform 2",
              At(p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms(), 1),
              F(Algorithm, "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"))
        GROUP(DigestMethod, "DigestMethod",
              p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_DigestMethod(),
              F(Algorithm, "http://www.w3.org/2000/09/xmldsig#sha1"))
        GROUP(ReferenceType, "Reference", p->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference(),
              F(DigestValue, "n2mJ3Yx1ZpV0bWx5c3RhbmRpbmc="))
        Generic(rows, "SignatureValue", [](const Proc& p) { return p->Get_NFe()->Get_Signature()->Get_SignatureValue(); },
                "QmFzZTY0U2lnbmF0dXJlVmFsdWVGb3JUZXN0cw==");
        // Written after SignatureValue, so that KeyInfo follows it. The values of the signature
        // are plain text to these tests, which compute no digest. The invoice's digits recur:
        // infNFe's Id is "NFe" plus the key, the Reference URI is "#" plus that Id, and ChNFe is
        // the key alone, so a new key has to be changed in all three rows and in the fixture.
        GROUP(X509DataType, "X509Data", p->Get_NFe()->Get_Signature()->Get_KeyInfo()->Get_X509Data(),
              F(X509Certificate, "MIIDdzCCAl+gAwIBAgIEbTestCertificate"))
        GROUP(TProtNFe, "protNFe", p->Get_ProtNFe(), F(Versao, "4.00"))
        GROUP(InfProt, "infProt", p->Get_ProtNFe()->Get_InfProt(),
              F(Id, "ID135240000124001"), F(TpAmb, "2"), F(VerAplic, "SP_NFE_PL009_V4"),
              F(ChNFe, "35240512345678000190550010000124001000124008"), F(DhRecbto, "2024-05-10T08:16:42-03:00"),
              F(NProt, "135240000124001"), F(DigVal, "n2mJ3Yx1ZpV0bWx5c3RhbmRpbmc="), F(CStat, "100"),
              F(XMotivo, "Autorizado o uso da NF-e"))
        return rows;
    }();
    // The reference stays good until the program ends, so callers may loop over it without a copy.
    return table;
}

// The canonical form of a document's text, without the whitespace between
// elements: two documents of one content in one element order compare equal.
std::string Canonical(const std::string& xml) {
    // Dropping blank nodes at parsing makes indentation irrelevant, so an indented fixture can
    // equal a document written without line breaks. NONET keeps the parser from fetching anything
    // over the network.
    xmlDoc* doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // A marker instead of an empty text, so that a parse failure on one side shows up as a
    // difference from the other side's real content.
    if (!doc) return "(not well-formed)";
    xmlChar* out = nullptr;
    // A null node set means the whole document, and the zero leaves comments out. Canonical form
    // also fixes the order of attributes and the way empty elements are written, so those do not
    // count as differences; the order of elements still does.
    int n = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &out);
    // The result is a byte count, or negative on failure, in which case out is not read.
    std::string r = n < 0 ? "(no canonical form)" : std::string(reinterpret_cast<char*>(out), size_t(n));
    // The buffer belongs to the caller. It starts as null, so freeing it is also right when the
    // call above produced nothing.
    xmlFree(out);
    xmlFreeDoc(doc);
    return r;
}

// Where two texts first differ, with some of each around it; empty when equal.
std::string FirstDifference(const std::string& want, const std::string& got) {
    // Lets the tests compare the result with "", so that a failure prints a short excerpt instead
    // of two whole invoices.
    if (want == got) return "";
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    // Begins up to 80 bytes before the difference, without going below zero: a difference at 200
    // shows bytes 120 to 279, one at 30 starts from 0. If one text is a prefix of the other, the
    // loop stops at the shorter one's end; from is still within both, so substr does not throw.
    const size_t from = at < 80 ? 0 : at - 80;
    return "at " + std::to_string(at) + ":\n want ..." + want.substr(from, 160) + "\n got  ..." + got.substr(from, 160);
}

// What the official schema says of the text: empty when it is valid.
std::string SchemaErrors(const std::string& xml) {
    // Blank nodes are kept here, unlike in Canonical, so the schema judges the text as it was
    // written.
    xmlDoc* doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc) return "not well-formed";
    std::string r;
    // Validate reports a failure by throwing. Catching it here turns the message into the result
    // and lets the document be freed below; without a throw, r stays empty.
    try {
        edoc::Validate(doc, kSchema);
    } catch (const rtl::Exception& e) {
        r = e.Message();
    }
    xmlFreeDoc(doc);
    return r;
}

}  // namespace

// The ground for the other tests: the fixture is what they compare with, so if this fails, look at
// the file before the binding. The schema's message appears in the failure output.
TEST(NFe400Groups, TheFixtureIsValidAgainstTheOfficialSchema) {
    EXPECT_EQ("", SchemaErrors(LoadGroups()->XML()));
}

// Every value the typed reads reach, and no read adds an element: each name
// the binding looks for is where the schema puts it.
TEST(NFe400Groups, ReadsGiveTheFixturesValues) {
    auto doc = LoadGroups();
    // Taken before the binding is attached, so an element added by GetnfeProc itself would show up
    // as well.
    const std::string before = doc->XML();
    auto proc = GetnfeProc(doc);
    // The paths can create what they do not find, so a wrong name in the binding might yield an
    // empty text and a stray element. The value check catches the first, and the comparison after
    // the loop the second.
    for (const Row& row : Rows()) EXPECT_EQ(row.value, row.get(proc)) << row.what;
    EXPECT_EQ("", FirstDifference(before, doc->XML()));
}

TEST(NFe400Groups, ListsCountTheirItemsOnly) {
    // No pointer to the document is kept here; the test relies on proc to hold on to it.
    auto proc = GetnfeProc(LoadGroups());
    auto inf = proc->Get_NFe()->Get_InfNFe();
    // Uses Get_Item directly instead of At, so that looking up an item cannot lengthen the list
    // being counted.
    auto prod = [&](int k) { return inf->Get_Det()->Get_Item(k)->Get_Prod(); };
    // The counts are taken while the array is being filled, before the first check. The cases of
    // zero matter as much as the others: the parent has children there, but of other names, and a
    // list that took in its siblings would give more than zero.
    const struct {
        const char* what;
        int count;
        int want;
    } cases[] = {
        {"det", inf->Get_Det()->Count(), 12},
        {"detExport", prod(0)->Get_DetExport()->Count(), 2},
        {"rastro", prod(0)->Get_Rastro()->Count(), 1},
        {"arma of the vehicle", prod(0)->Get_Arma()->Count(), 0},
        {"arma", prod(2)->Get_Arma()->Count(), 3},
        {"NVE", prod(2)->Get_NVE()->Count(), 0},
        {"reboque beside balsa", inf->Get_Transp()->Get_Reboque()->Count(), 0},
        {"vol", inf->Get_Transp()->Get_Vol()->Count(), 1},
        {"lacres", inf->Get_Transp()->Get_Vol()->Get_Item(0)->Get_Lacres()->Count(), 1},
        {"forDia", inf->Get_Cana()->Get_ForDia()->Count(), 3},
        {"Transform", proc->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Count(), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, c.count) << c.what;
}

// An optional child that the invoice lacks reads as empty text and, on a
// document that creates missing nodes, stands empty at the end of its group.
TEST(NFe400Groups, AbsentOptionalChildrenReadEmptyAndAreAppended) {
    // Each case names a value the fixture lacks, the parent under which the missing element should
    // appear, and the names of that parent's children afterwards, separated by spaces.
    const struct {
        const char* what;
        // May pass through several missing levels. For the service item it goes through ICMS and
        // ICMS00 down to CST, yet just the topmost new element, ICMS, shows in the list of
        // children.
        std::function<std::string(const Proc&)> read;
        std::function<xmldom::IXMLNodePtr(const Proc&)> group;
        // The new element comes last even where the layout has it earlier: veicTransp ends up
        // behind vol. This is why the table of rows has to be written in order.
        const char* children;
    } cases[] = {
        {"exportInd of a direct export", [](const Proc& p) { return At(PROD(0)->Get_DetExport(), 0)->Get_ExportInd()->Get_NRE(); },
         [](const Proc& p) { return At(PROD(0)->Get_DetExport(), 0); }, "nDraw exportInd"},
        {"vDescDI of the second adi", [](const Proc& p) { return Nth<IXMLAdi>(PROD(0)->Get_DI(), "adi", 1)->Get_VDescDI(); },
         [](const Proc& p) { return Nth<IXMLAdi>(PROD(0)->Get_DI(), "adi", 1); }, "nAdicao nSeqAdic cFabricante vDescDI"},
        {"relief of ICMS40", [](const Proc& p) { return ICMS(1)->Get_ICMS40()->Get_VICMSDeson(); },
         [](const Proc& p) { return ICMS(1)->Get_ICMS40(); }, "orig CST vICMSDeson"},
        {"IPITrib beside IPINT", [](const Proc& p) { return IMP(11)->Get_IPI()->Get_IPITrib()->Get_CST(); },
         [](const Proc& p) { return IMP(11)->Get_IPI(); }, "cEnq IPINT IPITrib"},
        {"ICMS of a service", [](const Proc& p) { return ICMS(11)->Get_ICMS00()->Get_CST(); },
         [](const Proc& p) { return IMP(11); }, "IPI ISSQN PIS COFINS ICMS"},
        {"veicTransp beside balsa", [](const Proc& p) { return INF->Get_Transp()->Get_VeicTransp()->Get_Placa(); },
         [](const Proc& p) { return INF->Get_Transp(); }, "modFrete transporta retTransp balsa vol veicTransp"},
    };
    // The fixture is loaded anew for each case because the read changes it. The read must also
    // come before the list of children is taken, since it is the read that adds the last name.
    for (const auto& c : cases) {
        auto proc = GetnfeProc(LoadGroups());
        EXPECT_EQ("", c.read(proc)) << c.what;
        EXPECT_EQ(c.children, ChildNames(c.group(proc))) << c.what;
    }
}

// The same invoice built on a new document through the typed writes, in
// the layout's order, is valid and is the fixture, element for element.
TEST(NFe400Groups, WritesInLayoutOrderBuildTheSameValidInvoice) {
    // Starts from an empty document, so everything in the result, the root included, comes from
    // the binding and the rows.
    auto doc = xmldom::NewXMLDocument();
    auto proc = GetnfeProc(doc);
    // Runs through the same table as the read test, so a value added there is covered in both
    // directions. A getter and a setter that share one mistake would agree with each other, which
    // is why the result is also held against the schema and the fixture.
    for (const Row& row : Rows()) row.set(proc, row.value);
    const std::string written = doc->XML();
    EXPECT_EQ("", SchemaErrors(written));
    // Both sides go through Canonical, so layout whitespace does not matter, while a missing,
    // extra or misplaced element does. It also finds what the schema lets pass, such as an
    // optional element that no row writes.
    EXPECT_EQ("", FirstDifference(Canonical(LoadGroups()->XML()), Canonical(written)));
}
