#pragma once
// Row tables of the bound CT-e types whose shape layouts 1.04 and 2.00 share.
// Each binding expands these under its own names (procCTe_v104,
// procCTe_v200), so a shared shape still gives each layout its own types
// and interface identifiers. Row kinds, in the layout's order:
//   A(Name, "xml")                     attribute, text: Get_Name / Set_Name
//   T(Name, "xml")                     child element, text: Get_Name / Set_Name
//   N(Name, "xml", Type)               child element bound as IXMLType: Get_Name
//   L(Name, "xml", ListType, ItemType) repeated element kept as a list: Get_Name
//   S(Name, "xml", ListType)           repeated text element kept as a list: Get_Name
//   IN(Item, "xml", ItemType)          item of an element that is itself a list: Get_Item
//   IT(Item, "xml")                    text item of such an element: Get_Item

// The layer's rule for both layouts: a list Insert outside the parent's
// children is a list index error.
#define CTE_BINDING_RULES \
    ::xmldom::TXMLBindingRules { ::xmldom::TInsertOutOfRange::ListError }

// ---- document, header and complement ------------------------------------------------

#define CTE_ROWS_CteProc(A, T, N, L, S, IN, IT) \
    A(Versao, "versao") N(CTe, "CTe", TCTe) N(ProtCTe, "protCTe", TProtCTe)
#define CTE_ROWS_TCTe(A, T, N, L, S, IN, IT) \
    N(InfCte, "infCte", InfCte) N(Signature, "Signature", SignatureType)
// "infCte" up to the annulment; layout 2.00 adds the authorised downloaders.
#define CTE_INFCTE_ROWS(A, N)                                                                  \
    A(Versao, "versao") A(Id, "Id") N(Ide, "ide", Ide) N(Compl, "compl", Compl)                \
    N(Emit, "emit", Emit) N(Rem, "rem", Rem) N(Exped, "exped", Exped) N(Receb, "receb", Receb) \
    N(Dest, "dest", Dest) N(VPrest, "vPrest", VPrest) N(Imp, "imp", Imp)                       \
    N(InfCTeNorm, "infCTeNorm", InfCTeNorm) N(InfCteComp, "infCteComp", InfCteComp)           \
    N(InfCteAnu, "infCteAnu", InfCteAnu)
#define CTE_ROWS_Ide(A, T, N, L, S, IN, IT)                                                    \
    T(CUF, "cUF") T(CCT, "cCT") T(CFOP, "CFOP") T(NatOp, "natOp") T(ForPag, "forPag")          \
    T(Mod, "mod") T(Serie, "serie") T(NCT, "nCT") T(DhEmi, "dhEmi") T(TpImp, "tpImp")          \
    T(TpEmis, "tpEmis") T(CDV, "cDV") T(TpAmb, "tpAmb") T(TpCTe, "tpCTe")                      \
    T(ProcEmi, "procEmi") T(VerProc, "verProc") T(RefCTE, "refCTE") T(CMunEnv, "cMunEnv")      \
    T(XMunEnv, "xMunEnv") T(UFEnv, "UFEnv") T(Modal, "modal") T(TpServ, "tpServ")              \
    T(CMunIni, "cMunIni") T(XMunIni, "xMunIni") T(UFIni, "UFIni") T(CMunFim, "cMunFim")        \
    T(XMunFim, "xMunFim") T(UFFim, "UFFim") T(Retira, "retira") T(XDetRetira, "xDetRetira")    \
    N(Toma03, "toma03", Toma03) N(Toma4, "toma4", Toma4) T(DhCont, "dhCont") T(XJust, "xJust")
#define CTE_ROWS_Toma03(A, T, N, L, S, IN, IT) T(Toma, "toma")
#define CTE_ROWS_Toma4(A, T, N, L, S, IN, IT)                                                  \
    T(Toma, "toma") T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(XNome, "xNome")                \
    T(XFant, "xFant") T(Fone, "fone") N(EnderToma, "enderToma", TEndereco) T(Email, "email")
// Street to state, the part of an address that every address type has.
#define CTE_STREET_ROWS(T)                                                                     \
    T(XLgr, "xLgr") T(Nro, "nro") T(XCpl, "xCpl") T(XBairro, "xBairro") T(CMun, "cMun")        \
    T(XMun, "xMun")
#define CTE_ROWS_TEndereco(A, T, N, L, S, IN, IT) \
    CTE_STREET_ROWS(T) T(CEP, "CEP") T(UF, "UF") T(CPais, "cPais") T(XPais, "xPais")
#define CTE_ROWS_Compl(A, T, N, L, S, IN, IT)                                                  \
    T(XCaracAd, "xCaracAd") T(XCaracSer, "xCaracSer") T(XEmi, "xEmi")                          \
    N(Fluxo, "fluxo", Fluxo) N(Entrega, "Entrega", Entrega) T(OrigCalc, "origCalc")            \
    T(DestCalc, "destCalc") T(XObs, "xObs") N(ObsCont, "ObsCont", ObsCont)                     \
    N(ObsFisco, "ObsFisco", ObsFisco)
#define CTE_ROWS_Fluxo(A, T, N, L, S, IN, IT) \
    T(XOrig, "xOrig") L(Pass, "pass", PassList, Pass) T(XDest, "xDest") T(XRota, "xRota")
#define CTE_ROWS_Pass(A, T, N, L, S, IN, IT) T(XPass, "xPass")
#define CTE_ROWS_Entrega(A, T, N, L, S, IN, IT)                                                \
    N(SemData, "semData", SemData) N(ComData, "comData", ComData)                              \
    N(NoPeriodo, "noPeriodo", NoPeriodo) N(SemHora, "semHora", SemHora)                        \
    N(ComHora, "comHora", ComHora) N(NoInter, "noInter", NoInter)
#define CTE_ROWS_SemData(A, T, N, L, S, IN, IT) T(TpPer, "tpPer")
#define CTE_ROWS_ComData(A, T, N, L, S, IN, IT) T(TpPer, "tpPer") T(DProg, "dProg")
#define CTE_ROWS_NoPeriodo(A, T, N, L, S, IN, IT) T(TpPer, "tpPer") T(DIni, "dIni") T(DFim, "dFim")
#define CTE_ROWS_SemHora(A, T, N, L, S, IN, IT) T(TpHor, "tpHor")
#define CTE_ROWS_ComHora(A, T, N, L, S, IN, IT) T(TpHor, "tpHor") T(HProg, "hProg")
#define CTE_ROWS_NoInter(A, T, N, L, S, IN, IT) T(TpHor, "tpHor") T(HIni, "hIni") T(HFim, "hFim")
#define CTE_ROWS_ObsCont(A, T, N, L, S, IN, IT) A(XCampo, "xCampo") T(XTexto, "xTexto")
#define CTE_ROWS_ObsFisco(A, T, N, L, S, IN, IT) A(XCampo, "xCampo") T(XTexto, "xTexto")

// ---- parties ------------------------------------------------------------------------

#define CTE_ROWS_Emit(A, T, N, L, S, IN, IT)                                                   \
    T(CNPJ, "CNPJ") T(IE, "IE") T(XNome, "xNome") T(XFant, "xFant")                            \
    N(EnderEmit, "enderEmit", TEndeEmi)
#define CTE_ROWS_TEndeEmi(A, T, N, L, S, IN, IT) \
    CTE_STREET_ROWS(T) T(CEP, "CEP") T(UF, "UF") T(Fone, "fone")
// The sender up to its e-mail; each layout ends it differently.
#define CTE_REM_ROWS(T, N)                                                                     \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(XNome, "xNome") T(XFant, "xFant")              \
    T(Fone, "fone") N(EnderReme, "enderReme", TEndereco) T(Email, "email")
#define CTE_ROWS_TEndReEnt(A, T, N, L, S, IN, IT) \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(XNome, "xNome") CTE_STREET_ROWS(T) T(UF, "UF")
#define CTE_ROWS_Exped(A, T, N, L, S, IN, IT)                                                  \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(XNome, "xNome") T(Fone, "fone")                \
    N(EnderExped, "enderExped", TEndereco) T(Email, "email")
#define CTE_ROWS_Receb(A, T, N, L, S, IN, IT)                                                  \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(XNome, "xNome") T(Fone, "fone")                \
    N(EnderReceb, "enderReceb", TEndereco) T(Email, "email")
#define CTE_ROWS_Dest(A, T, N, L, S, IN, IT)                                                   \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(XNome, "xNome") T(Fone, "fone")                \
    T(ISUF, "ISUF") N(EnderDest, "enderDest", TEndereco) T(Email, "email")                     \
    N(LocEnt, "locEnt", TEndReEnt)

// ---- transported documents (under the sender in 1.04, under infDoc in 2.00) -------------

#define CTE_INFNF_ROWS(T)                                                                      \
    T(NRoma, "nRoma") T(NPed, "nPed") T(Mod, "mod") T(Serie, "serie") T(NDoc, "nDoc")          \
    T(DEmi, "dEmi") T(VBC, "vBC") T(VICMS, "vICMS") T(VBCST, "vBCST") T(VST, "vST")            \
    T(VProd, "vProd") T(VNF, "vNF") T(NCFOP, "nCFOP") T(NPeso, "nPeso") T(PIN, "PIN")
#define CTE_INFNFE_ROWS(T) T(Chave, "chave") T(PIN, "PIN")
#define CTE_INFOUTROS_ROWS(T)                                                                  \
    T(TpDoc, "tpDoc") T(DescOutros, "descOutros") T(NDoc, "nDoc") T(DEmi, "dEmi")              \
    T(VDocFisc, "vDocFisc")
#define CTE_DOCUMENT_LISTS(L)                                                                  \
    L(InfNF, "infNF", InfNFList, InfNF) L(InfNFe, "infNFe", InfNFeList, InfNFe)                \
    L(InfOutros, "infOutros", InfOutrosList, InfOutros)

// ---- service values and taxes -------------------------------------------------------

#define CTE_ROWS_VPrest(A, T, N, L, S, IN, IT) \
    T(VTPrest, "vTPrest") T(VRec, "vRec") L(Comp, "Comp", CompList, Comp)
#define CTE_ROWS_Comp(A, T, N, L, S, IN, IT) T(XNome, "xNome") T(VComp, "vComp")
// The ICMS group with the two totals after it ("imp", and "impComp" in 1.04).
#define CTE_TAX_GROUP_ROWS(T, N, Name, Xml) \
    N(Name, Xml, TImp) T(VTotTrib, "vTotTrib") T(InfAdFisco, "infAdFisco")
#define CTE_ROWS_Imp(A, T, N, L, S, IN, IT) CTE_TAX_GROUP_ROWS(T, N, ICMS, "ICMS")
#define CTE_ROWS_TImp(A, T, N, L, S, IN, IT)                                                   \
    N(ICMS00, "ICMS00", ICMS00) N(ICMS20, "ICMS20", ICMS20) N(ICMS45, "ICMS45", ICMS45)        \
    N(ICMS60, "ICMS60", ICMS60) N(ICMS90, "ICMS90", ICMS90)                                    \
    N(ICMSOutraUF, "ICMSOutraUF", ICMSOutraUF) N(ICMSSN, "ICMSSN", ICMSSN)
#define CTE_ROWS_ICMS00(A, T, N, L, S, IN, IT) \
    T(CST, "CST") T(VBC, "vBC") T(PICMS, "pICMS") T(VICMS, "vICMS")
#define CTE_ROWS_ICMS20(A, T, N, L, S, IN, IT) \
    T(CST, "CST") T(PRedBC, "pRedBC") T(VBC, "vBC") T(PICMS, "pICMS") T(VICMS, "vICMS")
#define CTE_ROWS_ICMS45(A, T, N, L, S, IN, IT) T(CST, "CST")
#define CTE_ROWS_ICMS60(A, T, N, L, S, IN, IT)                                                 \
    T(CST, "CST") T(VBCSTRet, "vBCSTRet") T(VICMSSTRet, "vICMSSTRet")                          \
    T(PICMSSTRet, "pICMSSTRet") T(VCred, "vCred")
#define CTE_ROWS_ICMS90(A, T, N, L, S, IN, IT)                                                 \
    T(CST, "CST") T(PRedBC, "pRedBC") T(VBC, "vBC") T(PICMS, "pICMS") T(VICMS, "vICMS")        \
    T(VCred, "vCred")
#define CTE_ROWS_ICMSOutraUF(A, T, N, L, S, IN, IT)                                            \
    T(CST, "CST") T(PRedBCOutraUF, "pRedBCOutraUF") T(VBCOutraUF, "vBCOutraUF")                \
    T(PICMSOutraUF, "pICMSOutraUF") T(VICMSOutraUF, "vICMSOutraUF")
#define CTE_ROWS_ICMSSN(A, T, N, L, S, IN, IT) T(IndSN, "indSN")

// ---- normal CT-e --------------------------------------------------------------------

// "infCTeNorm" after its second member, which differs between the layouts.
#define CTE_NORM_TAIL_ROWS(N, L)                                                               \
    N(DocAnt, "docAnt", DocAnt) L(Seg, "seg", SegList, Seg) N(InfModal, "infModal", InfModal)  \
    L(Peri, "peri", PeriList, Peri) L(VeicNovos, "veicNovos", VeicNovosList, VeicNovos)        \
    N(Cobr, "cobr", Cobr) N(InfCteSub, "infCteSub", InfCteSub)
#define CTE_ROWS_InfCarga(A, T, N, L, S, IN, IT)                                               \
    T(VCarga, "vCarga") T(ProPred, "proPred") T(XOutCat, "xOutCat")                            \
    L(InfQ, "infQ", InfQList, InfQ)
#define CTE_ROWS_InfQ(A, T, N, L, S, IN, IT) \
    T(CUnid, "cUnid") T(TpMed, "tpMed") T(QCarga, "qCarga")
#define CTE_ROWS_DocAnt(A, T, N, L, S, IN, IT) IN(Item, "emiDocAnt", EmiDocAnt)
#define CTE_ROWS_EmiDocAnt(A, T, N, L, S, IN, IT)                                              \
    T(CNPJ, "CNPJ") T(CPF, "CPF") T(IE, "IE") T(UF, "UF") T(XNome, "xNome")                    \
    L(IdDocAnt, "idDocAnt", IdDocAntList, IdDocAnt)
#define CTE_ROWS_IdDocAnt(A, T, N, L, S, IN, IT)                                               \
    L(IdDocAntPap, "idDocAntPap", IdDocAntPapList, IdDocAntPap)                                \
    L(IdDocAntEle, "idDocAntEle", IdDocAntEleList, IdDocAntEle)
#define CTE_ROWS_IdDocAntPap(A, T, N, L, S, IN, IT)                                            \
    T(TpDoc, "tpDoc") T(Serie, "serie") T(Subser, "subser") T(NDoc, "nDoc") T(DEmi, "dEmi")
#define CTE_ROWS_IdDocAntEle(A, T, N, L, S, IN, IT) T(Chave, "chave")
#define CTE_ROWS_Seg(A, T, N, L, S, IN, IT)                                                    \
    T(RespSeg, "respSeg") T(XSeg, "xSeg") T(NApol, "nApol") T(NAver, "nAver")                  \
    T(VCarga, "vCarga")
#define CTE_ROWS_InfModal(A, T, N, L, S, IN, IT) A(VersaoModal, "versaoModal")
#define CTE_ROWS_Peri(A, T, N, L, S, IN, IT)                                                   \
    T(NONU, "nONU") T(XNomeAE, "xNomeAE") T(XClaRisco, "xClaRisco") T(GrEmb, "grEmb")          \
    T(QTotProd, "qTotProd") T(QVolTipo, "qVolTipo") T(PontoFulgor, "pontoFulgor")
#define CTE_ROWS_VeicNovos(A, T, N, L, S, IN, IT)                                              \
    T(Chassi, "chassi") T(CCor, "cCor") T(XCor, "xCor") T(CMod, "cMod") T(VUnit, "vUnit")      \
    T(VFrete, "vFrete")
#define CTE_ROWS_Cobr(A, T, N, L, S, IN, IT) N(Fat, "fat", Fat) L(Dup, "dup", DupList, Dup)
#define CTE_ROWS_Fat(A, T, N, L, S, IN, IT) \
    T(NFat, "nFat") T(VOrig, "vOrig") T(VDesc, "vDesc") T(VLiq, "vLiq")
#define CTE_ROWS_Dup(A, T, N, L, S, IN, IT) T(NDup, "nDup") T(DVenc, "dVenc") T(VDup, "vDup")
#define CTE_ROWS_InfCteSub(A, T, N, L, S, IN, IT)                                              \
    T(ChCte, "chCte") N(TomaICMS, "tomaICMS", TomaICMS)                                        \
    N(TomaNaoICMS, "tomaNaoICMS", TomaNaoICMS)
#define CTE_ROWS_TomaICMS(A, T, N, L, S, IN, IT) \
    T(RefNFe, "refNFe") N(RefNF, "refNF", RefNF) T(RefCte, "refCte")
// A paper document of the taker: its issuer's tax number(s), given by ID.
#define CTE_REFNF_ROWS(T, ID)                                                                  \
    ID(T) T(Mod, "mod") T(Serie, "serie") T(Subserie, "subserie") T(Nro, "nro")                \
    T(Valor, "valor") T(DEmi, "dEmi")
#define CTE_ROWS_TomaNaoICMS(A, T, N, L, S, IN, IT) T(RefCteAnu, "refCteAnu")

// ---- annulment and protocol (the signature block: xmlbinding/XMLDSigRows.h) ---------------------------------------------------

#define CTE_ROWS_InfCteAnu(A, T, N, L, S, IN, IT) T(ChCte, "chCte") T(DEmi, "dEmi")
#define CTE_ROWS_TProtCTe(A, T, N, L, S, IN, IT) \
    A(Versao, "versao") N(InfProt, "infProt", InfProt) N(Signature, "Signature", SignatureType)
#define CTE_ROWS_InfProt(A, T, N, L, S, IN, IT)                                                \
    A(Id, "Id") T(TpAmb, "tpAmb") T(VerAplic, "verAplic") T(ChCTe, "chCTe")                    \
    T(DhRecbto, "dhRecbto") T(NProt, "nProt") T(DigVal, "digVal") T(CStat, "cStat")            \
    T(XMotivo, "xMotivo")

// ---- types whose rows both layouts take from here --------------------------------------

// Listed with the prefix CTE_ (XB_DSIG_ for the signature block), so that
// the generator takes their rows from this file (or XMLDSigRows.h). Their
// interface identifiers are qualified by CTE_UNIT (XB_DSIG_UNIT), which each
// binding defines as its own unit name while it expands its interfaces.
#define CTE_SHARED_NODE_TYPES(X)                                                               \
    X(CTE_, CteProc) X(CTE_, TCTe) X(CTE_, Ide) X(CTE_, Toma03) X(CTE_, Toma4)                 \
    X(CTE_, TEndereco) X(CTE_, Compl) X(CTE_, Fluxo) X(CTE_, Pass) X(CTE_, Entrega)            \
    X(CTE_, SemData) X(CTE_, ComData) X(CTE_, NoPeriodo) X(CTE_, SemHora) X(CTE_, ComHora)     \
    X(CTE_, NoInter) X(CTE_, ObsCont) X(CTE_, ObsFisco)                                        \
    X(CTE_, Emit) X(CTE_, TEndeEmi) X(CTE_, TEndReEnt) X(CTE_, Exped) X(CTE_, Receb)           \
    X(CTE_, Dest)                                                                              \
    X(CTE_, VPrest) X(CTE_, Comp) X(CTE_, Imp) X(CTE_, TImp) X(CTE_, ICMS00) X(CTE_, ICMS20)   \
    X(CTE_, ICMS45) X(CTE_, ICMS60) X(CTE_, ICMS90) X(CTE_, ICMSOutraUF) X(CTE_, ICMSSN)       \
    X(CTE_, InfCarga) X(CTE_, InfQ) X(CTE_, EmiDocAnt) X(CTE_, IdDocAnt) X(CTE_, IdDocAntPap)  \
    X(CTE_, IdDocAntEle) X(CTE_, Seg) X(CTE_, InfModal) X(CTE_, Peri) X(CTE_, VeicNovos)       \
    X(CTE_, Cobr) X(CTE_, Fat) X(CTE_, Dup) X(CTE_, InfCteSub) X(CTE_, TomaICMS)               \
    X(CTE_, TomaNaoICMS)                                                                       \
    X(CTE_, InfCteAnu) XB_DSIG_NODE_TYPES(X) X(CTE_, TProtCTe) X(CTE_, InfProt)
#define CTE_SHARED_LIST_TYPES(X)                                                               \
    X(CTE_, PassList, Pass) X(CTE_, CompList, Comp) X(CTE_, InfQList, InfQ)                    \
    X(CTE_, InfNFList, InfNF) X(CTE_, InfNFeList, InfNFe) X(CTE_, InfOutrosList, InfOutros)    \
    X(CTE_, IdDocAntList, IdDocAnt) X(CTE_, IdDocAntPapList, IdDocAntPap)                      \
    X(CTE_, IdDocAntEleList, IdDocAntEle) X(CTE_, SegList, Seg) X(CTE_, PeriList, Peri)        \
    X(CTE_, VeicNovosList, VeicNovos) X(CTE_, DupList, Dup)
#define CTE_SHARED_ELEMENT_LIST_TYPES(X) X(CTE_, DocAnt) XB_DSIG_ELEMENT_LIST_TYPES(X)
