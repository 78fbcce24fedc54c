#pragma once
// Row tables of the W3C XML signature block (Signature and what it holds),
// which every fiscal layout binds the same way (xmlbinding/XMLBindingGen.h
// gives the row kinds). A binding takes them by listing
//   XB_DSIG_NODE_TYPES(X)           among its P##NODE_TYPES,
//   XB_DSIG_ELEMENT_LIST_TYPES(X)   among its P##ELEMENT_LIST_TYPES (or its
//                                   own Transforms rows, where its layout
//                                   names the item reads otherwise),
// and by defining XB_DSIG_UNIT as its own unit name while it expands
// XB_INTERFACES, so the types stay its own, with its own identifiers. Where
// Signature is looked up (its namespace) stays the binding's choice, through
// its P##CHILD_NAMESPACES.

#define XB_DSIG_ROWS_SignatureType(A, T, N, L, S, IN, IT)                                      \
    A(Id, "Id") N(SignedInfo, "SignedInfo", SignedInfoType)                                    \
    N(SignatureValue, "SignatureValue", SignatureValueType) N(KeyInfo, "KeyInfo", KeyInfoType)
#define XB_DSIG_ROWS_SignedInfoType(A, T, N, L, S, IN, IT)                                     \
    A(Id, "Id") N(CanonicalizationMethod, "CanonicalizationMethod", CanonicalizationMethod)    \
    N(SignatureMethod, "SignatureMethod", SignatureMethod) N(Reference, "Reference", ReferenceType)
#define XB_DSIG_ROWS_CanonicalizationMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
#define XB_DSIG_ROWS_SignatureMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
#define XB_DSIG_ROWS_ReferenceType(A, T, N, L, S, IN, IT)                                      \
    A(Id, "Id") A(URI, "URI") A(Type, "Type") N(Transforms, "Transforms", TransformsType)      \
    N(DigestMethod, "DigestMethod", DigestMethod) T(DigestValue, "DigestValue")
#define XB_DSIG_ROWS_DigestMethod(A, T, N, L, S, IN, IT) A(Algorithm, "Algorithm")
#define XB_DSIG_ROWS_SignatureValueType(A, T, N, L, S, IN, IT) A(Id, "Id")
#define XB_DSIG_ROWS_KeyInfoType(A, T, N, L, S, IN, IT) \
    A(Id, "Id") N(X509Data, "X509Data", X509DataType)
#define XB_DSIG_ROWS_X509DataType(A, T, N, L, S, IN, IT) T(X509Certificate, "X509Certificate")
// The two element types that are themselves lists, with their item reads
// named Get_Item.
#define XB_DSIG_ROWS_TransformsType(A, T, N, L, S, IN, IT) IN(Item, "Transform", TransformType)
#define XB_DSIG_ROWS_TransformType(A, T, N, L, S, IN, IT) \
    A(Algorithm, "Algorithm") IT(Item, "XPath")

#define XB_DSIG_NODE_TYPES(X)                                                                  \
    X(XB_DSIG_, SignatureType) X(XB_DSIG_, SignedInfoType) X(XB_DSIG_, CanonicalizationMethod) \
    X(XB_DSIG_, SignatureMethod) X(XB_DSIG_, ReferenceType) X(XB_DSIG_, DigestMethod)          \
    X(XB_DSIG_, SignatureValueType) X(XB_DSIG_, KeyInfoType) X(XB_DSIG_, X509DataType)
#define XB_DSIG_ELEMENT_LIST_TYPES(X) X(XB_DSIG_, TransformsType) X(XB_DSIG_, TransformType)
