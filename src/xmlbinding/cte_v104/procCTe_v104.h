#pragma once
// Typed binding of the authorised CT-e (cteProc), layout 1.04.
//
// Each bound type <T> has an interface IXML<T> (here) and a class TXML<T>
// (procCTe_v104.cpp), generated from row tables (xmlbinding/XMLBindingGen.h):
// those this layout shares with layout 2.00 stand in
// xmlbinding/cte_v200/CTeRows.h, the others below. The types are this
// layout's own, with identifiers of their own, whatever their shape. Every
// accessor reads or writes the document when it is called; reading an absent
// element or attribute creates it, empty.
#include "xmlbinding/XMLBindingGen.h"
#include "xmlbinding/XMLDSigRows.h"
#include "xmlbinding/cte_v200/CTeRows.h"

namespace procCTe_v104 {

inline constexpr const char* TargetNamespace = "http://www.portalfiscal.inf.br/cte";

#define CTE104_UNIT "procCTe_v104"

// ---- rows of this layout's own types ------------------------------------------------------

#define CTE104_ROWS_InfCte(A, T, N, L, S, IN, IT) CTE_INFCTE_ROWS(A, N)
// The documents of the goods hang under the sender in this layout.
#define CTE104_ROWS_Rem(A, T, N, L, S, IN, IT) CTE_REM_ROWS(T, N) CTE_DOCUMENT_LISTS(L)
#define CTE104_ROWS_InfNF(A, T, N, L, S, IN, IT) \
    CTE_INFNF_ROWS(T) N(LocRet, "locRet", TEndReEnt)
#define CTE104_ROWS_InfNFe(A, T, N, L, S, IN, IT) CTE_INFNFE_ROWS(T)
#define CTE104_ROWS_InfOutros(A, T, N, L, S, IN, IT) CTE_INFOUTROS_ROWS(T)

#define CTE104_ROWS_InfCTeNorm(A, T, N, L, S, IN, IT)                                          \
    N(InfCarga, "infCarga", InfCarga) L(ContQt, "contQt", ContQtList, ContQt)                  \
    CTE_NORM_TAIL_ROWS(N, L)
#define CTE104_ROWS_ContQt(A, T, N, L, S, IN, IT) \
    T(NCont, "nCont") L(LacContQt, "lacContQt", LacContQtList, LacContQt) T(DPrev, "dPrev")
#define CTE104_ROWS_LacContQt(A, T, N, L, S, IN, IT) T(NLacre, "nLacre")
#define CTE104_CNPJ(T) T(CNPJ, "CNPJ")
#define CTE104_ROWS_RefNF(A, T, N, L, S, IN, IT) CTE_REFNF_ROWS(T, CTE104_CNPJ)

// The complementary CT-e carries its own value and taxes.
#define CTE104_ROWS_InfCteComp(A, T, N, L, S, IN, IT) \
    T(Chave, "chave") N(VPresComp, "vPresComp", VPresComp) N(ImpComp, "impComp", ImpComp)
#define CTE104_ROWS_VPresComp(A, T, N, L, S, IN, IT) \
    T(VTPrest, "vTPrest") L(CompComp, "compComp", CompCompList, CompComp)
#define CTE104_ROWS_CompComp(A, T, N, L, S, IN, IT) T(XNome, "xNome") T(VComp, "vComp")
#define CTE104_ROWS_ImpComp(A, T, N, L, S, IN, IT) CTE_TAX_GROUP_ROWS(T, N, ICMSComp, "ICMSComp")

// ---- the types ------------------------------------------------------------------------------

// 76 node types, 16 lists of nodes, 3 element types that are themselves lists.
#define CTE104_NODE_TYPES(X, P)                                                                \
    CTE_SHARED_NODE_TYPES(X)                                                                   \
    X(P, InfCte) X(P, Rem) X(P, InfNF) X(P, InfNFe) X(P, InfOutros) X(P, InfCTeNorm)           \
    X(P, ContQt) X(P, LacContQt) X(P, RefNF) X(P, InfCteComp) X(P, VPresComp)                  \
    X(P, CompComp) X(P, ImpComp)
#define CTE104_LIST_TYPES(X, P)                                                                \
    CTE_SHARED_LIST_TYPES(X)                                                                   \
    X(P, ContQtList, ContQt) X(P, LacContQtList, LacContQt) X(P, CompCompList, CompComp)
#define CTE104_TEXT_LIST_TYPES(X, P)
#define CTE104_ELEMENT_LIST_TYPES(X, P) CTE_SHARED_ELEMENT_LIST_TYPES(X)
// The signature is bound in its parent's namespace, like every other child.
#define CTE104_CHILD_NAMESPACES(X)

#define CTE_UNIT CTE104_UNIT
#define XB_DSIG_UNIT CTE104_UNIT
XB_INTERFACES(CTE104_)
#undef XB_DSIG_UNIT
#undef CTE_UNIT

// ---- root function ------------------------------------------------------------------------

// The document element of doc as cteProc of layout 1.04. A document element
// of another name or namespace fails with EIntfCastError ("Interface not
// supported"); a document without one gets a cteProc in the CT-e namespace.
std::shared_ptr<IXMLCteProc> GetcteProc(const xmldom::IXMLDocumentPtr& Doc);

}  // namespace procCTe_v104
