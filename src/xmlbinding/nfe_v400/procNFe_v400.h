/*
 * Expands one set of row tables into the abstract interfaces through which an NF-e 4.00 document
 * is read and written. The type tables name the bound types; for node types and element lists,
 * NFE400_IREADS and NFE400_IWRITES expand the same NFE400_ROWS_ table twice, first into getters,
 * then into setters. A caller starts at GetnfeProc and walks from handle to handle, for instance
 * Get_NFe, Get_InfNFe, Get_Det, Get_Item, down to a text getter. A new node type needs both a row
 * table and an entry in NFE400_NODE_TYPES: rows without an entry produce no interface, and an
 * entry without rows does not compile.
 */
#pragma once
// Typed binding of the authorised NF-e (nfeProc), layout 4.00.
//
// Each bound type <T> has an interface IXML<T> (here) and a class TXML<T>
// (procNFe_v400.cpp). Both are generated from the row tables below, one per
// type, which list the bound attributes and child elements in the layout's
// order:
//   A(Name, "xml")                     attribute, text: Get_Name / Set_Name
//   T(Name, "xml")                     child element, text: Get_Name / Set_Name
//   N(Name, "xml", Type)               child element bound as IXMLType: Get_Name
//   L(Name, "xml", ListType, ItemType) repeated element kept as a list: Get_Name
//   S(Name, "xml", ListType)           repeated text element kept as a list: Get_Name
//   IN(Name, "xml", ItemType)          item of an element that is itself a list
//   IT(Name, "xml")                    text item of an element that is itself a list
// An interface holds the reads of all rows in row order, then the writes of
// the text rows in row order; pure lists hold Add, Insert, Get_Item.
// Every value is text, passed through unchanged.
#include <memory>
#include <string>

#include "xmldom/XMLIntf.h"

namespace procNFe_v400 {

// GetnfeProc hands this over as the root's namespace, so a document element that is called nfeProc
// but lives in another namespace does not bind.
inline constexpr const char* TargetNamespace = "http://www.portalfiscal.inf.br/nfe";
// Signature under NFe and protNFe is read in the XML signature namespace.
inline constexpr const char* SignatureNamespace = "http://www.w3.org/2000/09/xmldsig#";

// ---- row tables -------------------------------------------------------------------

// Envelope.
#define NFE400_ROWS_TNfeProc(A, T, N, L, S, IN, IT) \
    A(Versao, "versao") N(NFe, "NFe", TNFe) N(ProtNFe, "protNFe", TProtNFe)
// A row has a column for the local name but none for a namespace, which is why the namespace of
// Signature stands apart from the tables, in SignatureNamespace.
#define NFE400_ROWS_TNFe(A, T, N, L, S, IN, IT)                                                \
    N(InfNFe, "infNFe", InfNFe) N(InfNFeSupl, "infNFeSupl", InfNFeSupl)                        \
    N(Signature, "Signature", SignatureType)
// Retirada and Entrega are two elements bound to one type, TLocal, so code written for one handles
// the other. Det is the only L row, so its getter returns the list and not an item: a product is
// reached as Get_Det()->Get_Item(i)->Get_Prod(). N and L rows get no setter; their content is
// changed through the handle that the getter returns.
#define NFE400_ROWS_InfNFe(A, T, N, L, S, IN, IT)                                              \
    A(Versao, "versao") A(Id, "Id") N(Ide, "ide", Ide) N(Emit, "emit", Emit)                   \
    N(Avulsa, "avulsa", Avulsa) N(Dest, "dest", Dest) N(Retirada, "retirada", TLocal)          \
    N(Entrega, "entrega", TLocal) N(AutXML, "autXML", AutXML) L(Det, "det", DetList, Det)      \
    N(Total, "total", Total) N(Transp, "transp", Transp) N(Cobr, "cobr", Cobr)                 \
    N(Pag, "pag", Pag) N(InfAdic, "infAdic", InfAdic) N(Exporta, "exporta", Exporta)           \
    N(Compra, "compra", Compra) N(Cana, "cana", Cana)
// Two text rows give four methods in this order: Get_QrCode, Get_UrlChave, Set_QrCode,
// Set_UrlChave. Swapping or inserting rows reorders the virtual functions, so every unit that
// includes this header has to be rebuilt together.
#define NFE400_ROWS_InfNFeSupl(A, T, N, L, S, IN, IT) T(QrCode, "qrCode") T(UrlChave, "urlChave")
// Signature uses the same SignatureType as under TNFe, so a change to the rows of that type shows
// in both places.
#define NFE400_ROWS_TProtNFe(A, T, N, L, S, IN, IT) \
    A(Versao, "versao") N(InfProt, "infProt", InfProt) N(Signature, "Signature", SignatureType)
// Id is an A row, the rest are T rows. The interface cannot show the difference, because both
// letters expand to the same text getter and setter; a wrong letter still compiles here, yet names
// an attribute where a child element is meant.
#define NFE400_ROWS_InfProt(A, T, N, L, S, IN, IT)                                             \
    A(Id, "Id") T(TpAmb, "tpAmb") T(VerAplic, "verAplic") T(ChNFe, "chNFe")                    \
    T(DhRecbto, "dhRecbto") T(NProt, "nProt") T(DigVal, "digVal") T(CStat, "cStat")            \
    T(XMotivo, "xMotivo")

// Signature block.
#define NFE400_ROWS_SignatureType(A, T, N, L, S, IN, IT)                                       \
    A(Id, "Id") N(SignedInfo, "SignedInfo", SignedInfoType)                                    \
    N(SignatureValue, "SignatureValue", SignatureValueType) N(KeyInfo, "KeyInfo", KeyInfoType)
// The two methods are node types and not text rows because their content is an attribute: the
// canonicalization algorithm is read as Get_CanonicalizationMethod()->Get_Algorithm().
#define NFE400_ROWS_SignedInfoType(A, T, N, L, S, IN, IT)                                      \
    A(Id, "Id") N(CanonicalizationMethod, "CanonicalizationMethod", CanonicalizationMethod)    \
    N(SignatureMethod, "SignatureMethod", SignatureMethod) N(Reference, "Reference", ReferenceType)
// Has the same single row as SignatureMethod and DigestMethod but stays a type of its own. The
// interface name and the IID are both built from the type name, here
// procNFe_v400.IXMLCanonicalizationMethod, so renaming a type also changes its IID.
#define NFE400_ROWS_CanonicalizationMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
#define NFE400_ROWS_SignatureMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
// The row named Type yields Get_Type and Set_Type. It does not clash with the Type parameter of
// the generator macros, since A rows expand through macros that take only Name and Xml.
#define NFE400_ROWS_ReferenceType(A, T, N, L, S, IN, IT)                                       \
    A(Id, "Id") A(URI, "URI") A(Type, "Type") N(Transforms, "Transforms", TransformsType)      \
    N(DigestMethod, "DigestMethod", DigestMethod) T(DigestValue, "DigestValue")
// The IN row makes the element its own list: the interface gets Get_Item(Index), Add() and
// Insert(Index), and no Get_Transform. A transform is therefore Get_Transforms()->Get_Item(i),
// without the separate list handle that an L row would return.
#define NFE400_ROWS_TransformsType(A, T, N, L, S, IN, IT) IN(Transform, "Transform", TransformType)
// Combines an attribute with text items. The expansion is Get_Algorithm, Get_Item returning a
// string, Set_Algorithm, Add(Value) and Insert(Index, Value). A type can hold only one IN or IT
// row, as a second one would declare Get_Item(int) again.
#define NFE400_ROWS_TransformType(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm") IT(XPath, "XPath")
// The digest algorithm sits one level below the reference, while DigestValue is a text directly on
// it.
#define NFE400_ROWS_DigestMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
// Id is the only row, so Get_SignatureValue() returns a node handle and not the signature text; no
// accessor for the element's own content is generated here.
#define NFE400_ROWS_SignatureValueType(A, T, N, L, S, IN, IT) A(Id, "Id")
// X509Data is a node, so the certificate is two steps away: Get_X509Data()->Get_X509Certificate().
#define NFE400_ROWS_KeyInfoType(A, T, N, L, S, IN, IT) A(Id, "Id") N(X509Data, "X509Data", X509DataType)
#define NFE400_ROWS_X509DataType(A, T, N, L, S, IN, IT) T(X509Certificate, "X509Certificate")

// Identification and referenced documents.
#define NFE400_ROWS_Ide(A, T, N, L, S, IN, IT)                                                 \
    T(CUF, "cUF") T(CNF, "cNF") T(NatOp, "natOp") T(Mod, "mod") T(Serie, "serie")              \
    T(NNF, "nNF") T(DhEmi, "dhEmi") T(DhSaiEnt, "dhSaiEnt") T(TpNF, "tpNF")                    \
    T(IdDest, "idDest") T(CMunFG, "cMunFG") T(TpImp, "tpImp") T(TpEmis, "tpEmis")              \
    T(CDV, "cDV") T(TpAmb, "tpAmb") T(FinNFe, "finNFe") T(IndFinal, "indFinal")                \
    T(IndPres, "indPres") T(ProcEmi, "procEmi") T(VerProc, "verProc") T(DhCont, "dhCont")      \
    T(XJust, "xJust") L(NFref, "NFref", NFrefList, NFref)
// Text and group rows are mixed: refNFe and refCTe are plain strings, the other three return
// handles. No row is marked as optional or exclusive, so a caller has to find out itself which
// kind of reference an entry carries.
#define NFE400_ROWS_NFref(A, T, N, L, S, IN, IT)                                               \
    T(RefNFe, "refNFe") N(RefNF, "refNF", RefNF) N(RefNFP, "refNFP", RefNFP)                   \
    T(RefCTe, "refCTe") N(RefECF, "refECF", RefECF)
// RefNFP repeats these rows and adds CPF and IE, but the two types are unrelated; code shared
// between them has to be a template or be written twice.
#define NFE400_ROWS_RefNF(A, T, N, L, S, IN, IT)                                               \
    T(CUF, "cUF") T(AAMM, "AAMM") T(CNPJ, "CNPJ") T(Mod, "mod") T(Serie, "serie") T(NNF, "nNF")
// CNPJ and CPF both have accessors, and nothing in the interface tells which of them identifies
// the issuer in a given document.
#define NFE400_ROWS_RefNFP(A, T, N, L, S, IN, IT)                                              \
    T(CUF, "cUF") T(AAMM, "AAMM") T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(Mod, "mod")      \
    T(Serie, "serie") T(NNF, "nNF")
#define NFE400_ROWS_RefECF(A, T, N, L, S, IN, IT) T(Mod, "mod") T(NECF, "nECF") T(NCOO, "nCOO")

// Parties and places.
#define NFE400_ADDRESS_ROWS(T)                                                                 \
    T(XLgr, "xLgr") T(Nro, "nro") T(XCpl, "xCpl") T(XBairro, "xBairro") T(CMun, "cMun")        \
    T(XMun, "xMun") T(UF, "UF") T(CEP, "CEP") T(CPais, "cPais") T(XPais, "xPais") T(Fone, "fone")
// EnderEmit stands between XFant and IE because the rows keep the layout's order. The address is a
// handle, so the town is Get_EnderEmit()->Get_XMun().
#define NFE400_ROWS_Emit(A, T, N, L, S, IN, IT)                                                \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(XNome, "xNome") T(XFant, "xFant")                          \
    N(EnderEmit, "enderEmit", TEnderEmi) T(IE, "IE") T(IEST, "IEST") T(IM, "IM")               \
    T(CNAE, "CNAE") T(CRT, "CRT")
// T is handed on explicitly because a macro's parameters are known only inside its own replacement
// text. In the reading pass T is NFE400_IREAD_TEXT and the run yields eleven getters; in the
// writing pass it is NFE400_IWRITE_TEXT and yields eleven setters.
#define NFE400_ROWS_TEnderEmi(A, T, N, L, S, IN, IT) NFE400_ADDRESS_ROWS(T)
// Dates such as DEmi and amounts such as VDAR are strings like all other values, so their format
// and decimal separator are the caller's concern.
#define NFE400_ROWS_Avulsa(A, T, N, L, S, IN, IT)                                              \
    T(CNPJ, "CNPJ") T(XOrgao, "xOrgao") T(Matr, "matr") T(XAgente, "xAgente") T(Fone, "fone")  \
    T(UF, "UF") T(NDAR, "nDAR") T(DEmi, "dEmi") T(VDAR, "vDAR") T(RepEmi, "repEmi")            \
    T(DPag, "dPag")
// CNPJ, CPF and IdEstrangeiro are three separate texts; a caller looking for the recipient's
// identifier has to try each. EnderDest is bound to TEndereco, not to the TEnderEmi of Emit.
#define NFE400_ROWS_Dest(A, T, N, L, S, IN, IT)                                                \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IdEstrangeiro, "idEstrangeiro") T(XNome, "xNome")          \
    N(EnderDest, "enderDest", TEndereco) T(IndIEDest, "indIEDest") T(IE, "IE")                 \
    T(ISUF, "ISUF") T(IM, "IM") T(Email, "email")
// Expands to exactly the rows of TEnderEmi and is still a distinct type, so a handle of one cannot
// be passed where the other is expected. A row added to NFE400_ADDRESS_ROWS appears in both.
#define NFE400_ROWS_TEndereco(A, T, N, L, S, IN, IT) NFE400_ADDRESS_ROWS(T)
// Written out because it is not the common address run: it begins with CNPJ and CPF and ends at
// UF, without CEP, CPais, XPais or Fone.
#define NFE400_ROWS_TLocal(A, T, N, L, S, IN, IT)                                              \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(XLgr, "xLgr") T(Nro, "nro") T(XCpl, "xCpl")                \
    T(XBairro, "xBairro") T(CMun, "cMun") T(XMun, "xMun") T(UF, "UF")
#define NFE400_ROWS_AutXML(A, T, N, L, S, IN, IT) T(CNPJ, "CNPJ") T(CPF, "CPF")

// Items and products.
#define NFE400_ROWS_Det(A, T, N, L, S, IN, IT)                                                 \
    A(NItem, "nItem") N(Prod, "prod", Prod) N(Imposto, "imposto", Imposto)                     \
    N(ImpostoDevol, "impostoDevol", ImpostoDevol) T(InfAdProd, "infAdProd")
// NVE is the only S row in these tables. Get_NVE returns an IXMLNVEList and there is no Set_NVE,
// so a value is added with Get_NVE()->Add(Value). DetExport, Rastro and Arma return lists of
// nodes, whereas VeicProd, Med and Comb return one group each. Quantities and prices are strings,
// so a check such as QCom times VUnCom against VProd needs conversion by the caller.
#define NFE400_ROWS_Prod(A, T, N, L, S, IN, IT)                                                \
    T(CProd, "cProd") T(CEAN, "cEAN") T(XProd, "xProd") T(NCM, "NCM") S(NVE, "NVE", NVEList)   \
    T(CEST, "CEST") T(IndEscala, "indEscala") T(CNPJFab, "CNPJFab") T(CBenef, "cBenef")        \
    T(EXTIPI, "EXTIPI") T(CFOP, "CFOP") T(UCom, "uCom") T(QCom, "qCom") T(VUnCom, "vUnCom")    \
    T(VProd, "vProd") T(CEANTrib, "cEANTrib") T(UTrib, "uTrib") T(QTrib, "qTrib")              \
    T(VUnTrib, "vUnTrib") T(VFrete, "vFrete") T(VSeg, "vSeg") T(VDesc, "vDesc")                \
    T(VOutro, "vOutro") T(IndTot, "indTot") N(DI, "DI", DI)                                    \
    L(DetExport, "detExport", DetExportList, DetExport) T(XPed, "xPed")                        \
    T(NItemPed, "nItemPed") T(NFCI, "nFCI") L(Rastro, "rastro", RastroList, Rastro)            \
    N(VeicProd, "veicProd", VeicProd) N(Med, "med", Med) L(Arma, "arma", ArmaList, Arma)       \
    N(Comb, "comb", Comb) T(NRECOPI, "nRECOPI")

// Import and export declarations.
#define NFE400_ROWS_DI(A, T, N, L, S, IN, IT)                                                  \
    T(NDI, "nDI") T(DDI, "dDI") T(XLocDesemb, "xLocDesemb") T(UFDesemb, "UFDesemb")            \
    T(DDesemb, "dDesemb") T(TpViaTransp, "tpViaTransp") T(VAFRMM, "vAFRMM")                    \
    T(TpIntermedio, "tpIntermedio") T(CNPJ, "CNPJ") T(UFTerceiro, "UFTerceiro")                \
    T(CExportador, "cExportador") N(Adi, "adi", Adi)
// NDraw also occurs in DetExport; the accessors share a name but belong to different elements.
#define NFE400_ROWS_Adi(A, T, N, L, S, IN, IT)                                                 \
    T(NAdicao, "nAdicao") T(NSeqAdic, "nSeqAdic") T(CFabricante, "cFabricante")                \
    T(VDescDI, "vDescDI") T(NDraw, "nDraw")
// One entry of the list that Prod returns from Get_DetExport(); the export details lie one level
// deeper, as in Get_Item(i)->Get_ExportInd()->Get_NRE().
#define NFE400_ROWS_DetExport(A, T, N, L, S, IN, IT) \
    T(NDraw, "nDraw") N(ExportInd, "exportInd", ExportInd)
#define NFE400_ROWS_ExportInd(A, T, N, L, S, IN, IT) \
    T(NRE, "nRE") T(ChNFe, "chNFe") T(QExport, "qExport")

// Traceability and specific products.
#define NFE400_ROWS_Rastro(A, T, N, L, S, IN, IT)                                              \
    T(NLote, "nLote") T(QLote, "qLote") T(DFab, "dFab") T(DVal, "dVal") T(CAgreg, "cAgreg")
// A flat group: 24 text rows give 24 getters followed by 24 setters. Close names such as CCor and
// CCorDENATRAN are separate elements, and since all are strings the compiler does not notice when
// they are mixed up.
#define NFE400_ROWS_VeicProd(A, T, N, L, S, IN, IT)                                            \
    T(TpOp, "tpOp") T(Chassi, "chassi") T(CCor, "cCor") T(XCor, "xCor") T(Pot, "pot")          \
    T(Cilin, "cilin") T(PesoL, "pesoL") T(PesoB, "pesoB") T(NSerie, "nSerie")                  \
    T(TpComb, "tpComb") T(NMotor, "nMotor") T(CMT, "CMT") T(Dist, "dist") T(AnoMod, "anoMod")  \
    T(AnoFab, "anoFab") T(TpPint, "tpPint") T(TpVeic, "tpVeic") T(EspVeic, "espVeic")          \
    T(VIN, "VIN") T(CondVeic, "condVeic") T(CMod, "cMod") T(CCorDENATRAN, "cCorDENATRAN")      \
    T(Lota, "lota") T(TpRest, "tpRest")
#define NFE400_ROWS_Med(A, T, N, L, S, IN, IT) T(CProdANVISA, "cProdANVISA") T(VPMC, "vPMC")
// The name has two meanings: Get_Arma on Prod returns the list ArmaList, while the type Arma is
// one item of it.
#define NFE400_ROWS_Arma(A, T, N, L, S, IN, IT) \
    T(TpArma, "tpArma") T(NSerie, "nSerie") T(NCano, "nCano") T(Descr, "descr")
// PGNn and PGNi differ only in their last letter, and case counts: Name is pasted into the method
// name and the literal is the XML name, so both columns have to be spelled exactly.
#define NFE400_ROWS_Comb(A, T, N, L, S, IN, IT)                                                \
    T(CProdANP, "cProdANP") T(DescANP, "descANP") T(PGLP, "pGLP") T(PGNn, "pGNn")              \
    T(PGNi, "pGNi") T(VPart, "vPart") T(CODIF, "CODIF") T(QTemp, "qTemp") T(UFCons, "UFCons")  \
    N(CIDE, "CIDE", CIDE) N(Encerrante, "encerrante", Encerrante)
// The three rows are independent texts. The table records no link between QBCProd, VAliqProd and
// VCIDE, so a caller that changes one has to write the others too.
#define NFE400_ROWS_CIDE(A, T, N, L, S, IN, IT) \
    T(QBCProd, "qBCProd") T(VAliqProd, "vAliqProd") T(VCIDE, "vCIDE")
#define NFE400_ROWS_Encerrante(A, T, N, L, S, IN, IT)                                          \
    T(NBico, "nBico") T(NBomba, "nBomba") T(NTanque, "nTanque") T(VEncIni, "vEncIni")          \
    T(VEncFin, "vEncFin")

// Item taxes and the ICMS choice.
#define NFE400_ROWS_Imposto(A, T, N, L, S, IN, IT)                                             \
    T(VTotTrib, "vTotTrib") N(ICMS, "ICMS", ICMS) N(IPI, "IPI", TIpi) N(II, "II", II)          \
    N(ISSQN, "ISSQN", ISSQN) N(PIS, "PIS", PIS) N(PISST, "PISST", PISST)                       \
    N(COFINS, "COFINS", COFINS) N(COFINSST, "COFINSST", COFINSST)                              \
    N(ICMSUFDest, "ICMSUFDest", ICMSUFDest)
// Each of the 17 groups has a getter whatever the item holds, and no row here says which one is
// filled. A caller has to establish that first and then go through the matching handle, for
// example Get_ICMS()->Get_ICMS20()->Get_VBC(). Adding a group takes a row here, an NFE400_ROWS_
// table of its own and an entry in NFE400_NODE_TYPES.
#define NFE400_ROWS_ICMS(A, T, N, L, S, IN, IT)                                                \
    N(ICMS00, "ICMS00", ICMS00) N(ICMS10, "ICMS10", ICMS10) N(ICMS20, "ICMS20", ICMS20)        \
    N(ICMS30, "ICMS30", ICMS30) N(ICMS40, "ICMS40", ICMS40) N(ICMS51, "ICMS51", ICMS51)        \
    N(ICMS60, "ICMS60", ICMS60) N(ICMS70, "ICMS70", ICMS70) N(ICMS90, "ICMS90", ICMS90)        \
    N(ICMSPart, "ICMSPart", ICMSPart) N(ICMSST, "ICMSST", ICMSST)                              \
    N(ICMSSN101, "ICMSSN101", ICMSSN101) N(ICMSSN102, "ICMSSN102", ICMSSN102)                  \
    N(ICMSSN201, "ICMSSN201", ICMSSN201) N(ICMSSN202, "ICMSSN202", ICMSSN202)                  \
    N(ICMSSN500, "ICMSSN500", ICMSSN500) N(ICMSSN900, "ICMSSN900", ICMSSN900)

// Runs of rows that several ICMS groups share, in the layout's order.
#define NFE400_ICMS_OWN(T) T(VBC, "vBC") T(PICMS, "pICMS")
// Base, rate and amount, expanded directly after VICMS in each group that uses the run.
#define NFE400_ICMS_FCP(T) T(VBCFCP, "vBCFCP") T(PFCP, "pFCP") T(VFCP, "vFCP")
// Eight groups expand this run: ICMS10, ICMS30, ICMS70, ICMS90, ICMSPart, ICMSSN201, ICMSSN202 and
// ICMSSN900. A row inserted here changes all eight interfaces at once.
#define NFE400_ICMS_ST(T)                                                                      \
    T(ModBCST, "modBCST") T(PMVAST, "pMVAST") T(PRedBCST, "pRedBCST") T(VBCST, "vBCST")        \
    T(PICMSST, "pICMSST") T(VICMSST, "vICMSST")
// Comes right after NFE400_ICMS_ST wherever it is used, but is kept separate because ICMSPart
// takes the ST run without it.
#define NFE400_ICMS_FCPST(T) T(VBCFCPST, "vBCFCPST") T(PFCPST, "pFCPST") T(VFCPST, "vFCPST")
// Closes each of the five groups that use it: ICMS20, ICMS30, ICMS40, ICMS70 and ICMS90.
#define NFE400_ICMS_DESON(T) T(VICMSDeson, "vICMSDeson") T(MotDesICMS, "motDesICMS")
// Shared by ICMS60 and ICMSSN500. ICMSST also has VBCSTRet and VICMSSTRet, but no PST between
// them, so it lists its rows itself.
#define NFE400_ICMS_RET(T)                                                                     \
    T(VBCSTRet, "vBCSTRet") T(PST, "pST") T(VICMSSTRet, "vICMSSTRet")                          \
    T(VBCFCPSTRet, "vBCFCPSTRet") T(PFCPSTRet, "pFCPSTRet") T(VFCPSTRet, "vFCPSTRet")
// The last run in ICMSSN101, ICMSSN201 and ICMSSN900, the only groups that have it.
#define NFE400_ICMS_CRED(T) T(PCredSN, "pCredSN") T(VCredICMSSN, "vCredICMSSN")
// Opens the eleven groups from ICMS00 to ICMSST. The six ICMSSN groups carry CSOSN in place of
// CST.
#define NFE400_ICMS_HEAD(T) T(Orig, "orig") T(CST, "CST")
// A group with this head has Get_CSOSN and no Get_CST, so calling code that confuses the two
// families fails to compile.
#define NFE400_ICMSSN_HEAD(T) T(Orig, "orig") T(CSOSN, "CSOSN")

// Expands to Orig, CST, ModBC, VBC, PICMS, VICMS, PFCP, VFCP: eight rows, sixteen methods. PFCP
// and VFCP are written out because NFE400_ICMS_FCP would bring in VBCFCP as well.
#define NFE400_ROWS_ICMS00(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") NFE400_ICMS_OWN(T) T(VICMS, "vICMS")                 \
    T(PFCP, "pFCP") T(VFCP, "vFCP")
// Eighteen rows: six up to VICMS, three FCP, six ST and three FCPST.
#define NFE400_ROWS_ICMS10(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") NFE400_ICMS_OWN(T) T(VICMS, "vICMS")                 \
    NFE400_ICMS_FCP(T) NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T)
// PRedBC precedes VBC here, as in ICMS51 and ICMS70, but follows it in ICMS90, ICMSPart and
// ICMSSN900. The order is part of the table's meaning, so a new group cannot simply be copied from
// a neighbour.
#define NFE400_ROWS_ICMS20(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") T(PRedBC, "pRedBC") NFE400_ICMS_OWN(T)               \
    T(VICMS, "vICMS") NFE400_ICMS_FCP(T) NFE400_ICMS_DESON(T)
// Has no ModBC, VBC, PICMS or VICMS: the ST runs follow the head directly, and Get_VICMS does not
// exist on this type.
#define NFE400_ROWS_ICMS30(A, T, N, L, S, IN, IT) \
    NFE400_ICMS_HEAD(T) NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T) NFE400_ICMS_DESON(T)
// Just four rows: Orig, CST, VICMSDeson and MotDesICMS. Code that reads a base or an amount from
// every group needs a separate branch for this one.
#define NFE400_ROWS_ICMS40(A, T, N, L, S, IN, IT) NFE400_ICMS_HEAD(T) NFE400_ICMS_DESON(T)
// VICMS comes after VICMSOp, PDif and VICMSDif, which is why NFE400_ICMS_OWN stops at PICMS and
// leaves VICMS to each group. VICMSOp, VICMSDif and VICMS are three different amounts, and reading
// the wrong one compiles just as well.
#define NFE400_ROWS_ICMS51(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") T(PRedBC, "pRedBC") NFE400_ICMS_OWN(T)               \
    T(VICMSOp, "vICMSOp") T(PDif, "pDif") T(VICMSDif, "vICMSDif") T(VICMS, "vICMS")            \
    NFE400_ICMS_FCP(T)
// Eight rows; ICMSSN500 is the same table with CSOSN in place of CST.
#define NFE400_ROWS_ICMS60(A, T, N, L, S, IN, IT) NFE400_ICMS_HEAD(T) NFE400_ICMS_RET(T)
// Holds the same 21 rows as ICMS90, the largest number in an ICMS group; the two differ only in
// the place of PRedBC.
#define NFE400_ROWS_ICMS70(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") T(PRedBC, "pRedBC") NFE400_ICMS_OWN(T)               \
    T(VICMS, "vICMS") NFE400_ICMS_FCP(T) NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T)                \
    NFE400_ICMS_DESON(T)
// NFE400_ICMS_OWN does not fit here: it puts PICMS directly after VBC, whereas this group has
// PRedBC between them. The same holds for ICMSPart and ICMSSN900.
#define NFE400_ROWS_ICMS90(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") T(VBC, "vBC") T(PRedBC, "pRedBC")                    \
    T(PICMS, "pICMS") T(VICMS, "vICMS") NFE400_ICMS_FCP(T) NFE400_ICMS_ST(T)                   \
    NFE400_ICMS_FCPST(T) NFE400_ICMS_DESON(T)
// Takes the ST run but neither of the FCP runs, and ends with PBCOp and UFST, which no other group
// has.
#define NFE400_ROWS_ICMSPart(A, T, N, L, S, IN, IT)                                            \
    NFE400_ICMS_HEAD(T) T(ModBC, "modBC") T(VBC, "vBC") T(PRedBC, "pRedBC")                    \
    T(PICMS, "pICMS") T(VICMS, "vICMS") NFE400_ICMS_ST(T) T(PBCOp, "pBCOp") T(UFST, "UFST")
// Two Ret rows followed by two Dest rows; the Dest pair occurs in this group alone.
#define NFE400_ROWS_ICMSST(A, T, N, L, S, IN, IT)                                              \
    NFE400_ICMS_HEAD(T) T(VBCSTRet, "vBCSTRet") T(VICMSSTRet, "vICMSSTRet")                    \
    T(VBCSTDest, "vBCSTDest") T(VICMSSTDest, "vICMSSTDest")
// Expands to Orig, CSOSN, PCredSN and VCredICMSSN, so it offers the credit but no base or tax
// amount.
#define NFE400_ROWS_ICMSSN101(A, T, N, L, S, IN, IT) NFE400_ICMSSN_HEAD(T) NFE400_ICMS_CRED(T)
// Only Orig and CSOSN; there is no amount to read from this group.
#define NFE400_ROWS_ICMSSN102(A, T, N, L, S, IN, IT) NFE400_ICMSSN_HEAD(T)
// The rows of ICMSSN202 plus the credit pair, 13 against 11.
#define NFE400_ROWS_ICMSSN201(A, T, N, L, S, IN, IT) \
    NFE400_ICMSSN_HEAD(T) NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T) NFE400_ICMS_CRED(T)
#define NFE400_ROWS_ICMSSN202(A, T, N, L, S, IN, IT) \
    NFE400_ICMSSN_HEAD(T) NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T)
#define NFE400_ROWS_ICMSSN500(A, T, N, L, S, IN, IT) NFE400_ICMSSN_HEAD(T) NFE400_ICMS_RET(T)
// Eighteen rows: the head, five written out, the two ST runs and the credit pair. Unlike ICMS90 it
// has no VBCFCP, PFCP or VFCP and no VICMSDeson.
#define NFE400_ROWS_ICMSSN900(A, T, N, L, S, IN, IT)                                           \
    NFE400_ICMSSN_HEAD(T) T(ModBC, "modBC") T(VBC, "vBC") T(PRedBC, "pRedBC")                  \
    T(PICMS, "pICMS") T(VICMS, "vICMS") NFE400_ICMS_ST(T) NFE400_ICMS_FCPST(T)                 \
    NFE400_ICMS_CRED(T)

// IPI, import tax and ISSQN.
#define NFE400_ROWS_TIpi(A, T, N, L, S, IN, IT)                                                \
    T(CNPJProd, "CNPJProd") T(CSelo, "cSelo") T(QSelo, "qSelo") T(CEnq, "cEnq")                \
    N(IPITrib, "IPITrib", IPITrib) N(IPINT, "IPINT", IPINT)
// VBC with PIPI and QUnid with VUnid are two ways to arrive at VIPI, and all of them have
// accessors side by side. Nothing here selects one, so a caller has to look at which pair holds
// text before converting it to numbers.
#define NFE400_ROWS_IPITrib(A, T, N, L, S, IN, IT)                                             \
    T(CST, "CST") T(VBC, "vBC") T(PIPI, "pIPI") T(QUnid, "qUnid") T(VUnid, "vUnid")            \
    T(VIPI, "vIPI")
// CST has an accessor both here and in IPITrib, so the code has to be read from whichever group
// the document contains.
#define NFE400_ROWS_IPINT(A, T, N, L, S, IN, IT) T(CST, "CST")
// Type and amount differ by one letter: Get_II() on Imposto returns this group, Get_VII() on the
// group returns the text.
#define NFE400_ROWS_II(A, T, N, L, S, IN, IT) \
    T(VBC, "vBC") T(VDespAdu, "vDespAdu") T(VII, "vII") T(VIOF, "vIOF")
// Several names, among them VBC, VDeducao, VOutro and VISSRet, come back in ISSQNtot, there for
// the whole invoice. The tax amount is VISSQN here but VISS there.
#define NFE400_ROWS_ISSQN(A, T, N, L, S, IN, IT)                                               \
    T(VBC, "vBC") T(VAliq, "vAliq") T(VISSQN, "vISSQN") T(CMunFG, "cMunFG")                    \
    T(CListServ, "cListServ") T(VDeducao, "vDeducao") T(VOutro, "vOutro")                      \
    T(VDescIncond, "vDescIncond") T(VDescCond, "vDescCond") T(VISSRet, "vISSRet")              \
    T(IndISS, "indISS") T(CServico, "cServico") T(CMun, "cMun") T(CPais, "cPais")              \
    T(NProcesso, "nProcesso") T(IndIncentivo, "indIncentivo")

// PIS and COFINS: twin groups that differ only in the tax's own names.
#define NFE400_CONTRIB_CHOICE(N, Tax)                                                          \
    N(Tax##Aliq, #Tax "Aliq", Tax##Aliq) N(Tax##Qtde, #Tax "Qtde", Tax##Qtde)                  \
    N(Tax##NT, #Tax "NT", Tax##NT) N(Tax##Outr, #Tax "Outr", Tax##Outr)
// With PIS as Tax, P##Tax is pasted to PPIS, and "p" #Tax becomes "p" "PIS", which the compiler
// joins to "pPIS". The run is then CST, VBC, PPIS, VPIS.
#define NFE400_CONTRIB_ALIQ(T, Tax) \
    T(CST, "CST") T(VBC, "vBC") T(P##Tax, "p" #Tax) T(V##Tax, "v" #Tax)
// QBCProd and VAliqProd do not contain the tax's name, so they are plain text; only the amount is
// pasted, giving VCOFINS for COFINS.
#define NFE400_CONTRIB_QTDE(T, Tax) \
    T(CST, "CST") T(QBCProd, "qBCProd") T(VAliqProd, "vAliqProd") T(V##Tax, "v" #Tax)
// The union of the ALIQ and QTDE runs, with CST and the amount listed once: both kinds of base and
// rate are available, and the caller decides which applies.
#define NFE400_CONTRIB_OUTR(T, Tax)                                                            \
    T(CST, "CST") T(VBC, "vBC") T(P##Tax, "p" #Tax) T(QBCProd, "qBCProd")                      \
    T(VAliqProd, "vAliqProd") T(V##Tax, "v" #Tax)
// The OUTR run without CST, so a reader shared with the other groups cannot ask for a CST here.
#define NFE400_CONTRIB_ST(T, Tax)                                                              \
    T(VBC, "vBC") T(P##Tax, "p" #Tax) T(QBCProd, "qBCProd") T(VAliqProd, "vAliqProd")          \
    T(V##Tax, "v" #Tax)
// Expands to rows named PISAliq, PISQtde, PISNT and PISOutr, each bound to the type of the same
// name, so those types have to keep exactly these suffixes. PISST is not one of the choices; it is
// a sibling of PIS under Imposto.
#define NFE400_ROWS_PIS(A, T, N, L, S, IN, IT) NFE400_CONTRIB_CHOICE(N, PIS)
// The tax is passed as a bare word without quotes, because the run both pastes it into method
// names and turns it into a string.
#define NFE400_ROWS_PISAliq(A, T, N, L, S, IN, IT) NFE400_CONTRIB_ALIQ(T, PIS)
#define NFE400_ROWS_PISQtde(A, T, N, L, S, IN, IT) NFE400_CONTRIB_QTDE(T, PIS)
// Has no VPIS, so code that walks the four alternatives cannot ask this one for an amount.
#define NFE400_ROWS_PISNT(A, T, N, L, S, IN, IT) T(CST, "CST")
// Six rows: CST, VBC, PPIS, QBCProd, VAliqProd, VPIS.
#define NFE400_ROWS_PISOutr(A, T, N, L, S, IN, IT) NFE400_CONTRIB_OUTR(T, PIS)
#define NFE400_ROWS_PISST(A, T, N, L, S, IN, IT) NFE400_CONTRIB_ST(T, PIS)
// Produces the names COFINSAliq, COFINSQtde, COFINSNT and COFINSOutr. A change to a CONTRIB macro
// reaches PIS and COFINS alike; a row for one tax only has to go into that tax's own table.
#define NFE400_ROWS_COFINS(A, T, N, L, S, IN, IT) NFE400_CONTRIB_CHOICE(N, COFINS)
// Gives the accessors Get_PCOFINS and Get_VCOFINS for the elements pCOFINS and vCOFINS.
#define NFE400_ROWS_COFINSAliq(A, T, N, L, S, IN, IT) NFE400_CONTRIB_ALIQ(T, COFINS)
#define NFE400_ROWS_COFINSQtde(A, T, N, L, S, IN, IT) NFE400_CONTRIB_QTDE(T, COFINS)
// Written out and not taken from a shared run, since its single row contains no tax name.
#define NFE400_ROWS_COFINSNT(A, T, N, L, S, IN, IT) T(CST, "CST")
#define NFE400_ROWS_COFINSOutr(A, T, N, L, S, IN, IT) NFE400_CONTRIB_OUTR(T, COFINS)
#define NFE400_ROWS_COFINSST(A, T, N, L, S, IN, IT) NFE400_CONTRIB_ST(T, COFINS)

// Interstate destination ICMS and returned IPI.
#define NFE400_ROWS_ICMSUFDest(A, T, N, L, S, IN, IT)                                          \
    T(VBCUFDest, "vBCUFDest") T(VBCFCPUFDest, "vBCFCPUFDest") T(PFCPUFDest, "pFCPUFDest")      \
    T(PICMSUFDest, "pICMSUFDest") T(PICMSInter, "pICMSInter")                                  \
    T(PICMSInterPart, "pICMSInterPart") T(VFCPUFDest, "vFCPUFDest")                            \
    T(VICMSUFDest, "vICMSUFDest") T(VICMSUFRemet, "vICMSUFRemet")
// This IPI is not the one under Imposto. There the element is bound to TIpi, with its IPITrib and
// IPINT groups; here it is bound to the type IPI, which holds one amount. Get_IPI therefore
// returns unrelated handle types on the two parents.
#define NFE400_ROWS_ImpostoDevol(A, T, N, L, S, IN, IT) T(PDevol, "pDevol") N(IPI, "IPI", IPI)
// Seen from an item, the amount is Get_ImpostoDevol()->Get_IPI()->Get_VIPIDevol().
#define NFE400_ROWS_IPI(A, T, N, L, S, IN, IT) T(VIPIDevol, "vIPIDevol")

// Invoice totals.
#define NFE400_ROWS_Total(A, T, N, L, S, IN, IT)                                               \
    N(ICMSTot, "ICMSTot", ICMSTot) N(ISSQNtot, "ISSQNtot", ISSQNtot) N(RetTrib, "retTrib", RetTrib)
// These are the totals as the document states them; nothing here adds up the items. Names do not
// always match the item groups: the ST amount is VICMSST in an item and VST here.
#define NFE400_ROWS_ICMSTot(A, T, N, L, S, IN, IT)                                             \
    T(VBC, "vBC") T(VICMS, "vICMS") T(VICMSDeson, "vICMSDeson") T(VFCPUFDest, "vFCPUFDest")    \
    T(VICMSUFDest, "vICMSUFDest") T(VICMSUFRemet, "vICMSUFRemet") T(VFCP, "vFCP")              \
    T(VBCST, "vBCST") T(VST, "vST") T(VFCPST, "vFCPST") T(VFCPSTRet, "vFCPSTRet")              \
    T(VProd, "vProd") T(VFrete, "vFrete") T(VSeg, "vSeg") T(VDesc, "vDesc") T(VII, "vII")      \
    T(VIPI, "vIPI") T(VIPIDevol, "vIPIDevol") T(VPIS, "vPIS") T(VCOFINS, "vCOFINS")            \
    T(VOutro, "vOutro") T(VNF, "vNF") T(VTotTrib, "vTotTrib")
// The small t in ISSQNtot, unlike ICMSTot, has to stay: the type name is pasted into IXMLISSQNtot
// and the literal is the XML name. VPIS, VCOFINS and VOutro exist in ICMSTot as well, so the
// handle decides which total is read.
#define NFE400_ROWS_ISSQNtot(A, T, N, L, S, IN, IT)                                            \
    T(VServ, "vServ") T(VBC, "vBC") T(VISS, "vISS") T(VPIS, "vPIS") T(VCOFINS, "vCOFINS")      \
    T(DCompet, "dCompet") T(VDeducao, "vDeducao") T(VOutro, "vOutro")                          \
    T(VDescIncond, "vDescIncond") T(VDescCond, "vDescCond") T(VISSRet, "vISSRet")              \
    T(CRegTrib, "cRegTrib")
// VBCIRRF and VBCRetPrev are bases, each followed by its amount; the first three rows are amounts
// without a base row.
#define NFE400_ROWS_RetTrib(A, T, N, L, S, IN, IT)                                             \
    T(VRetPIS, "vRetPIS") T(VRetCOFINS, "vRetCOFINS") T(VRetCSLL, "vRetCSLL")                  \
    T(VBCIRRF, "vBCIRRF") T(VIRRF, "vIRRF") T(VBCRetPrev, "vBCRetPrev") T(VRetPrev, "vRetPrev")

// Transport.
#define NFE400_ROWS_Transp(A, T, N, L, S, IN, IT)                                              \
    T(ModFrete, "modFrete") N(Transporta, "transporta", Transporta)                            \
    N(RetTransp, "retTransp", RetTransp) N(VeicTransp, "veicTransp", TVeiculo)                 \
    L(Reboque, "reboque", TVeiculoList, TVeiculo) T(Vagao, "vagao") T(Balsa, "balsa")          \
    L(Vol, "vol", VolList, Vol)
// XEnder is one text and not an address group, so there are no accessors for street number or
// district as in TEnderEmi.
#define NFE400_ROWS_Transporta(A, T, N, L, S, IN, IT)                                          \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(XNome, "xNome") T(IE, "IE") T(XEnder, "xEnder")            \
    T(XMun, "xMun") T(UF, "UF")
// VBCRet, PICMSRet and VICMSRet are base, rate and amount, and none is worked out from the others
// here.
#define NFE400_ROWS_RetTransp(A, T, N, L, S, IN, IT)                                           \
    T(VServ, "vServ") T(VBCRet, "vBCRet") T(PICMSRet, "pICMSRet") T(VICMSRet, "vICMSRet")      \
    T(CFOP, "CFOP") T(CMunFG, "cMunFG")
// Serves both VeicTransp, a single node, and Reboque, a list. That list is named after the item
// type, TVeiculoList, where the other lists are named after their element, such as VolList.
#define NFE400_ROWS_TVeiculo(A, T, N, L, S, IN, IT) T(Placa, "placa") T(UF, "UF") T(RNTC, "RNTC")
// An item of one list that holds another: Get_Vol()->Get_Item(i)->Get_Lacres() is again a list
// handle.
#define NFE400_ROWS_Vol(A, T, N, L, S, IN, IT)                                                 \
    T(QVol, "qVol") T(Esp, "esp") T(Marca, "marca") T(NVol, "nVol") T(PesoL, "pesoL")          \
    T(PesoB, "pesoB") L(Lacres, "lacres", LacresList, Lacres)
// Each item is an element wrapping one text, so LacresList is a list of nodes: the value is
// Get_Item(i)->Get_NLacre(), whereas NVEList returns the string from Get_Item itself.
#define NFE400_ROWS_Lacres(A, T, N, L, S, IN, IT) T(NLacre, "nLacre")

// Billing and payment.
#define NFE400_ROWS_Cobr(A, T, N, L, S, IN, IT) N(Fat, "fat", Fat) N(Dup, "dup", Dup)
// No row is derived from another, so after Set_VDesc the caller still has to write VLiq.
#define NFE400_ROWS_Fat(A, T, N, L, S, IN, IT) \
    T(NFat, "nFat") T(VOrig, "vOrig") T(VDesc, "vDesc") T(VLiq, "vLiq")
// DVenc and VDup are strings, and comparing them compares characters: "10.00" sorts before "9.00".
// Convert before ordering or adding.
#define NFE400_ROWS_Dup(A, T, N, L, S, IN, IT) T(NDup, "nDup") T(DVenc, "dVenc") T(VDup, "vDup")
// VTroco belongs to Pag and not to DetPag. It is also the only setter of this type, as the N row
// expands to nothing in the writing pass.
#define NFE400_ROWS_Pag(A, T, N, L, S, IN, IT) N(DetPag, "detPag", DetPag) T(VTroco, "vTroco")
// Card hangs below DetPag, three handles down from InfNFe: Get_Pag, Get_DetPag, Get_Card.
#define NFE400_ROWS_DetPag(A, T, N, L, S, IN, IT) \
    T(IndPag, "indPag") T(TPag, "tPag") T(VPag, "vPag") N(Card, "card", Card)
// This CNPJ is a field of the card group and has nothing but its name in common with the CNPJ of
// Emit or Dest.
#define NFE400_ROWS_Card(A, T, N, L, S, IN, IT) \
    T(TpIntegra, "tpIntegra") T(CNPJ, "CNPJ") T(TBand, "tBand") T(CAut, "cAut")

// Additional information, export, purchase and cane supply.
#define NFE400_ROWS_InfAdic(A, T, N, L, S, IN, IT)                                             \
    T(InfAdFisco, "infAdFisco") T(InfCpl, "infCpl") N(ObsCont, "obsCont", ObsCont)             \
    N(ObsFisco, "obsFisco", ObsFisco) N(ProcRef, "procRef", ProcRef)
// XCampo is an attribute and XTexto a child element, though both are reached through the same kind
// of string accessor.
#define NFE400_ROWS_ObsCont(A, T, N, L, S, IN, IT) A(XCampo, "xCampo") T(XTexto, "xTexto")
// The same rows as ObsCont under another type, so a routine that handles both has to be a
// template.
#define NFE400_ROWS_ObsFisco(A, T, N, L, S, IN, IT) A(XCampo, "xCampo") T(XTexto, "xTexto")
#define NFE400_ROWS_ProcRef(A, T, N, L, S, IN, IT) T(NProc, "nProc") T(IndProc, "indProc")
#define NFE400_ROWS_Exporta(A, T, N, L, S, IN, IT) \
    T(UFSaidaPais, "UFSaidaPais") T(XLocExporta, "xLocExporta") T(XLocDespacho, "xLocDespacho")
// XPed also exists in Prod, there for a single item, here for the invoice as a whole.
#define NFE400_ROWS_Compra(A, T, N, L, S, IN, IT) T(XNEmp, "xNEmp") T(XPed, "xPed") T(XCont, "xCont")
#define NFE400_ROWS_Cana(A, T, N, L, S, IN, IT)                                                \
    T(Safra, "safra") T(Ref, "ref") L(ForDia, "forDia", ForDiaList, ForDia)                    \
    T(QTotMes, "qTotMes") T(QTotAnt, "qTotAnt") T(QTotGer, "qTotGer") N(Deduc, "deduc", Deduc) \
    T(VFor, "vFor") T(VTotDed, "vTotDed") T(VLiqFor, "vLiqFor")
// Dia is an attribute of the list item. The position in the list need not equal the day, so a day
// is looked up by comparing Get_Dia() and not by using it as the index.
#define NFE400_ROWS_ForDia(A, T, N, L, S, IN, IT) A(Dia, "dia") T(Qtde, "qtde")
#define NFE400_ROWS_Deduc(A, T, N, L, S, IN, IT) T(XDed, "xDed") T(VDed, "vDed")

// ---- the types ----------------------------------------------------------------------

// The 104 node types.
#define NFE400_NODE_TYPES(X)                                                                   \
    X(TNfeProc) X(TNFe) X(InfNFe) X(InfNFeSupl) X(TProtNFe) X(InfProt)                         \
    X(SignatureType) X(SignedInfoType) X(CanonicalizationMethod) X(SignatureMethod)            \
    X(ReferenceType) X(DigestMethod) X(SignatureValueType) X(KeyInfoType) X(X509DataType)      \
    X(Ide) X(NFref) X(RefNF) X(RefNFP) X(RefECF)                                               \
    X(Emit) X(TEnderEmi) X(Avulsa) X(Dest) X(TEndereco) X(TLocal) X(AutXML)                    \
    X(Det) X(Prod) X(DI) X(Adi) X(DetExport) X(ExportInd)                                      \
    X(Rastro) X(VeicProd) X(Med) X(Arma) X(Comb) X(CIDE) X(Encerrante)                         \
    X(Imposto) X(ICMS) X(ICMS00) X(ICMS10) X(ICMS20) X(ICMS30) X(ICMS40) X(ICMS51)             \
    X(ICMS60) X(ICMS70) X(ICMS90) X(ICMSPart) X(ICMSST) X(ICMSSN101) X(ICMSSN102)              \
    X(ICMSSN201) X(ICMSSN202) X(ICMSSN500) X(ICMSSN900)                                        \
    X(TIpi) X(IPITrib) X(IPINT) X(II) X(ISSQN)                                                 \
    X(PIS) X(PISAliq) X(PISQtde) X(PISNT) X(PISOutr) X(PISST)                                  \
    X(COFINS) X(COFINSAliq) X(COFINSQtde) X(COFINSNT) X(COFINSOutr) X(COFINSST)                \
    X(ICMSUFDest) X(ImpostoDevol) X(IPI)                                                       \
    X(Total) X(ICMSTot) X(ISSQNtot) X(RetTrib)                                                 \
    X(Transp) X(Transporta) X(RetTransp) X(TVeiculo) X(Vol) X(Lacres)                          \
    X(Cobr) X(Fat) X(Dup) X(Pag) X(DetPag) X(Card)                                             \
    X(InfAdic) X(ObsCont) X(ObsFisco) X(ProcRef) X(Exporta) X(Compra) X(Cana) X(ForDia) X(Deduc)

// The 9 pure lists of node items (list type, item type), and the 1 of text items.
#define NFE400_LIST_TYPES(X)                                                                   \
    X(NFrefList, NFref) X(DetList, Det) X(DetExportList, DetExport) X(RastroList, Rastro)      \
    X(ArmaList, Arma) X(TVeiculoList, TVeiculo) X(VolList, Vol) X(LacresList, Lacres)          \
    X(ForDiaList, ForDia)
// A text list has no item type, so X receives one name and Get_Item returns std::string. This
// entry is what brings IXMLNVEList into being; the S row in Prod only refers to it.
#define NFE400_TEXT_LIST_TYPES(X) X(NVEList)

// The 2 element types that are themselves lists.
#define NFE400_ELEMENT_LIST_TYPES(X) X(TransformsType) X(TransformType)

// ---- interfaces ----------------------------------------------------------------------

#define NFE400_NONE(...)
// The variadic tail lets one macro serve every type table: node types pass one name, list types
// pass two, and the item type is simply dropped.
#define NFE400_FORWARD(Type, ...) class IXML##Type;
// All 116 names (104 + 9 + 1 + 2) are declared before the first interface body, because getters
// return types that are defined further down, as IXMLTNfeProc does with IXMLTNFe. A declaration
// may name std::shared_ptr of a class that is still incomplete, so the forward declarations
// suffice and the tables need no dependency order.
NFE400_NODE_TYPES(NFE400_FORWARD)
NFE400_LIST_TYPES(NFE400_FORWARD)
NFE400_TEXT_LIST_TYPES(NFE400_FORWARD)
NFE400_ELEMENT_LIST_TYPES(NFE400_FORWARD)

#define NFE400_IID(Type) \
    static constexpr xmldom::TGUID IID = xmldom::GuidOf("procNFe_v400.IXML" #Type);

#define NFE400_IREAD_TEXT(Name, Xml) virtual std::string Get_##Name() = 0;
#define NFE400_IREAD_NODE(Name, Xml, Type) virtual std::shared_ptr<IXML##Type> Get_##Name() = 0;
#define NFE400_IREAD_LIST(Name, Xml, ListType, ...) \
    virtual std::shared_ptr<IXML##ListType> Get_##Name() = 0;
#define NFE400_IREAD_NITEM(Name, Xml, ItemType) \
    virtual std::shared_ptr<IXML##ItemType> Get_Item(int Index) = 0;
#define NFE400_IREAD_TITEM(Name, Xml) virtual std::string Get_Item(int Index) = 0;
#define NFE400_IWRITE_TEXT(Name, Xml) virtual void Set_##Name(const std::string& Value) = 0;
#define NFE400_IADD_NITEM(Name, Xml, ItemType)                    \
    virtual std::shared_ptr<IXML##ItemType> Add() = 0;            \
    virtual std::shared_ptr<IXML##ItemType> Insert(int Index) = 0;
#define NFE400_IADD_TITEM(Name, Xml)                                         \
    virtual xmldom::IXMLNodePtr Add(const std::string& Value) = 0;           \
    virtual xmldom::IXMLNodePtr Insert(int Index, const std::string& Value) = 0;

#define NFE400_IREADS(Type)                                                                    \
    NFE400_ROWS_##Type(NFE400_IREAD_TEXT, NFE400_IREAD_TEXT, NFE400_IREAD_NODE,                \
                       NFE400_IREAD_LIST, NFE400_IREAD_LIST, NFE400_IREAD_NITEM, NFE400_IREAD_TITEM)
#define NFE400_IWRITES(Type)                                                                   \
    NFE400_ROWS_##Type(NFE400_IWRITE_TEXT, NFE400_IWRITE_TEXT, NFE400_NONE, NFE400_NONE,       \
                       NFE400_NONE, NFE400_NONE, NFE400_NONE)

#define NFE400_NODE_INTERFACE(Type)                          \
    class IXML##Type : public virtual xmldom::IXMLNode {     \
    public:                                                  \
        NFE400_IID(Type)                                     \
        NFE400_IREADS(Type)                                  \
        NFE400_IWRITES(Type)                                 \
    };
#define NFE400_ELEMENT_LIST_INTERFACE(Type)                                                    \
    class IXML##Type : public virtual xmldom::IXMLNodeCollection {                             \
    public:                                                                                    \
        NFE400_IID(Type)                                                                       \
        NFE400_IREADS(Type)                                                                    \
        NFE400_IWRITES(Type)                                                                   \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE,    \
                           NFE400_IADD_NITEM, NFE400_IADD_TITEM)                               \
    };
#define NFE400_LIST_INTERFACE(ListType, ItemType)                            \
    class IXML##ListType : public virtual xmldom::IXMLNodeCollection {       \
    public:                                                                  \
        NFE400_IID(ListType)                                                 \
        virtual std::shared_ptr<IXML##ItemType> Add() = 0;                   \
        virtual std::shared_ptr<IXML##ItemType> Insert(int Index) = 0;       \
        virtual std::shared_ptr<IXML##ItemType> Get_Item(int Index) = 0;     \
    };
#define NFE400_TEXT_LIST_INTERFACE(ListType)                                           \
    class IXML##ListType : public virtual xmldom::IXMLNodeCollection {                 \
    public:                                                                            \
        NFE400_IID(ListType)                                                           \
        virtual xmldom::IXMLNodePtr Add(const std::string& Value) = 0;                 \
        virtual xmldom::IXMLNodePtr Insert(int Index, const std::string& Value) = 0;   \
        virtual std::string Get_Item(int Index) = 0;                                   \
    };

NFE400_NODE_TYPES(NFE400_NODE_INTERFACE)
NFE400_ELEMENT_LIST_TYPES(NFE400_ELEMENT_LIST_INTERFACE)
NFE400_LIST_TYPES(NFE400_LIST_INTERFACE)
NFE400_TEXT_LIST_TYPES(NFE400_TEXT_LIST_INTERFACE)

// ---- root function -----------------------------------------------------------------

// The document element of doc as nfeProc of layout 4.00. A document element
// of another name or namespace fails with EIntfCastError; a document
// without one gets an nfeProc in the NF-e namespace.
std::shared_ptr<IXMLTNfeProc> GetnfeProc(const xmldom::IXMLDocumentPtr& Doc);

}  // namespace procNFe_v400
