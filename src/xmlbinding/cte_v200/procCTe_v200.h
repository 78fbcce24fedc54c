#pragma once
// Typed binding of the authorised CT-e (cteProc), layout 2.00. Documents of
// the later layouts (3.00, 4.00) share its root and namespace and are read
// through it too; what they name differently reads as an absent element.
//
// Each bound type <T> has an interface IXML<T> (here) and a class TXML<T>
// (procCTe_v200.cpp), generated from row tables (xmlbinding/XMLBindingGen.h):
// those this layout shares with layout 1.04 stand in CTeRows.h, the others
// below. Every accessor reads or writes the document when it is called;
// reading an absent element or attribute creates it, empty.
#include "xmlbinding/XMLBindingGen.h"
#include "xmlbinding/XMLDSigRows.h"
#include "xmlbinding/cte_v200/CTeRows.h"

namespace procCTe_v200 {

inline constexpr const char* TargetNamespace = "http://www.portalfiscal.inf.br/cte";

#define CTE200_UNIT "procCTe_v200"

// ---- rows of this layout's own types ------------------------------------------------------

#define CTE200_ROWS_InfCte(A, T, N, L, S, IN, IT) \
    CTE_INFCTE_ROWS(A, N) N(AutXML, "autXML", AutXML)
#define CTE200_ROWS_Rem(A, T, N, L, S, IN, IT) \
    CTE_REM_ROWS(T, N) N(LocColeta, "locColeta", TEndReEnt)

// The transported documents, each with the units that carry it.
#define CTE200_UNIT_LISTS(L)                                                                   \
    L(InfUnidTransp, "infUnidTransp", TUnidadeTranspList, TUnidadeTransp)                      \
    L(InfUnidCarga, "infUnidCarga", TUnidCargaList, TUnidCarga)
#define CTE200_ROWS_InfCTeNorm(A, T, N, L, S, IN, IT) \
    N(InfCarga, "infCarga", InfCarga) N(InfDoc, "infDoc", InfDoc) CTE_NORM_TAIL_ROWS(N, L)
#define CTE200_ROWS_InfDoc(A, T, N, L, S, IN, IT) CTE_DOCUMENT_LISTS(L)
#define CTE200_ROWS_InfNF(A, T, N, L, S, IN, IT) \
    CTE_INFNF_ROWS(T) T(DPrev, "dPrev") CTE200_UNIT_LISTS(L)
#define CTE200_ROWS_InfNFe(A, T, N, L, S, IN, IT) \
    CTE_INFNFE_ROWS(T) T(DPrev, "dPrev") CTE200_UNIT_LISTS(L)
#define CTE200_ROWS_InfOutros(A, T, N, L, S, IN, IT) \
    CTE_INFOUTROS_ROWS(T) T(DPrev, "dPrev") CTE200_UNIT_LISTS(L)
#define CTE200_ROWS_TUnidadeTransp(A, T, N, L, S, IN, IT)                                      \
    T(TpUnidTransp, "tpUnidTransp") T(IdUnidTransp, "idUnidTransp")                            \
    L(LacUnidTransp, "lacUnidTransp", LacUnidTranspList, LacUnidTransp)                        \
    L(InfUnidCarga, "infUnidCarga", TUnidCargaList, TUnidCarga) T(QtdRat, "qtdRat")
#define CTE200_ROWS_LacUnidTransp(A, T, N, L, S, IN, IT) T(NLacre, "nLacre")
#define CTE200_ROWS_TUnidCarga(A, T, N, L, S, IN, IT)                                          \
    T(TpUnidCarga, "tpUnidCarga") T(IdUnidCarga, "idUnidCarga")                                \
    L(LacUnidCarga, "lacUnidCarga", LacUnidCargaList, LacUnidCarga) T(QtdRat, "qtdRat")
#define CTE200_ROWS_LacUnidCarga(A, T, N, L, S, IN, IT) T(NLacre, "nLacre")

#define CTE200_CNPJ_CPF(T) T(CNPJ, "CNPJ") T(CPF, "CPF")
#define CTE200_ROWS_RefNF(A, T, N, L, S, IN, IT) CTE_REFNF_ROWS(T, CTE200_CNPJ_CPF)

#define CTE200_ROWS_InfCteComp(A, T, N, L, S, IN, IT) T(Chave, "chave")
#define CTE200_ROWS_AutXML(A, T, N, L, S, IN, IT) CTE200_CNPJ_CPF(T)

// ---- the types ------------------------------------------------------------------------------

// 77 node types, 17 lists of nodes, 3 element types that are themselves lists.
#define CTE200_NODE_TYPES(X, P)                                                                \
    CTE_SHARED_NODE_TYPES(X)                                                                   \
    X(P, InfCte) X(P, Rem) X(P, InfCTeNorm) X(P, InfDoc) X(P, InfNF) X(P, InfNFe)              \
    X(P, InfOutros) X(P, TUnidadeTransp) X(P, LacUnidTransp) X(P, TUnidCarga)                  \
    X(P, LacUnidCarga) X(P, RefNF) X(P, InfCteComp) X(P, AutXML)
#define CTE200_LIST_TYPES(X, P)                                                                \
    CTE_SHARED_LIST_TYPES(X)                                                                   \
    X(P, TUnidadeTranspList, TUnidadeTransp) X(P, LacUnidTranspList, LacUnidTransp)            \
    X(P, TUnidCargaList, TUnidCarga) X(P, LacUnidCargaList, LacUnidCarga)
#define CTE200_TEXT_LIST_TYPES(X, P)
#define CTE200_ELEMENT_LIST_TYPES(X, P) CTE_SHARED_ELEMENT_LIST_TYPES(X)
// The signature is bound in its parent's namespace, like every other child.
#define CTE200_CHILD_NAMESPACES(X)

#define CTE_UNIT CTE200_UNIT
#define XB_DSIG_UNIT CTE200_UNIT
XB_INTERFACES(CTE200_)
#undef XB_DSIG_UNIT
#undef CTE_UNIT

// ---- root function ------------------------------------------------------------------------

// The document element of doc as cteProc. A document element of another
// name or namespace fails with EIntfCastError ("Interface not supported");
// a document without one gets a cteProc in the CT-e namespace.
std::shared_ptr<IXMLCteProc> GetcteProc(const xmldom::IXMLDocumentPtr& Doc);

}  // namespace procCTe_v200
