#pragma once
// Generator of typed XML bindings from row tables, shared by every layout.
//
// A binding chooses a macro prefix P (say NFE310_) and defines, before it
// expands the generator:
//   P##UNIT                         its unit name as a string ("procNFe_v310"),
//                                   which qualifies its interface identifiers
//   P##ROWS_<Type>(A, T, N, L, S, IN, IT)
//                                   one row table per bound type, the rows in
//                                   the layout's order:
//     A(Name, "xml")                     attribute, text: Get_Name / Set_Name
//     T(Name, "xml")                     child element, text: Get_Name / Set_Name
//     N(Name, "xml", Type)               child element bound as IXMLType: Get_Name
//     L(Name, "xml", ListType, ItemType) repeated element kept as a list: Get_Name
//     S(Name, "xml", ListType)           repeated text element kept as a list: Get_Name
//     IN(Name, "xml", ItemType)          items of an element that is itself a list:
//                                        Get_Name(Index) gives IXMLItemType
//     IT(Name, "xml")                    text items of such an element:
//                                        Get_Name(Index) gives the item's text
//   P##NODE_TYPES(X, P)             X(P, Type) for each bound node type
//   P##LIST_TYPES(X, P)             X(P, ListType, ItemType) for each list of nodes
//   P##TEXT_LIST_TYPES(X, P)        X(P, ListType) for each list of texts
//   P##ELEMENT_LIST_TYPES(X, P)     X(P, Type) for each element type that is itself
//                                   a list (rows: A, T, N, IN, IT)
//   P##CHILD_NAMESPACES(X)          X(Type, "uri") for each class that its parents
//                                   register and look up in a namespace other than
//                                   their own (may expand to nothing)
// and then, inside its own C++ namespace,
//   XB_INTERFACES(P)  in its header: the interfaces IXML<Type>;
//   XB_CLASSES(P)     in its source (after xmldom/XMLDoc.h): the classes
//                     TXML<Type> and their construction steps.
//
// An interface holds the reads of all rows in row order, then the writes of
// the A and T rows in row order; an element type that is itself a list adds
// Add and Insert after those; a pure list holds Add, Insert, Get_Item. Every
// value is text, passed through unchanged. The pure list of nodes has no
// construction step: its owner gives it its item tag and item interface.
#include <memory>
#include <string>

#include "xmldom/XMLIntf.h"

#define XB_NONE(...)

// ---- interfaces ----------------------------------------------------------------------

#define XB_FORWARD_INTERFACE(P, Type, ...) class IXML##Type;
#define XB_IID(P, Type) \
    static constexpr ::xmldom::TGUID IID = ::xmldom::GuidOf(P##UNIT ".IXML" #Type);

#define XB_IREAD_TEXT(Name, Xml) virtual std::string Get_##Name() = 0;
#define XB_IREAD_NODE(Name, Xml, Type) virtual std::shared_ptr<IXML##Type> Get_##Name() = 0;
#define XB_IREAD_LIST(Name, Xml, ListType, ...) \
    virtual std::shared_ptr<IXML##ListType> Get_##Name() = 0;
#define XB_IREAD_NITEM(Name, Xml, ItemType) \
    virtual std::shared_ptr<IXML##ItemType> Get_##Name(int Index) = 0;
#define XB_IREAD_TITEM(Name, Xml) virtual std::string Get_##Name(int Index) = 0;
#define XB_IWRITE_TEXT(Name, Xml) virtual void Set_##Name(const std::string& Value) = 0;
#define XB_IADD_NITEM(Name, Xml, ItemType)                     \
    virtual std::shared_ptr<IXML##ItemType> Add() = 0;         \
    virtual std::shared_ptr<IXML##ItemType> Insert(int Index) = 0;
#define XB_IADD_TITEM(Name, Xml)                                             \
    virtual ::xmldom::IXMLNodePtr Add(const std::string& Value) = 0;         \
    virtual ::xmldom::IXMLNodePtr Insert(int Index, const std::string& Value) = 0;

#define XB_IREADS(P, Type)                                                                     \
    P##ROWS_##Type(XB_IREAD_TEXT, XB_IREAD_TEXT, XB_IREAD_NODE, XB_IREAD_LIST, XB_IREAD_LIST,  \
                   XB_IREAD_NITEM, XB_IREAD_TITEM)
#define XB_IWRITES(P, Type) \
    P##ROWS_##Type(XB_IWRITE_TEXT, XB_IWRITE_TEXT, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE)

#define XB_NODE_INTERFACE(P, Type)                           \
    class IXML##Type : public virtual ::xmldom::IXMLNode {   \
    public:                                                  \
        XB_IID(P, Type)                                      \
        XB_IREADS(P, Type)                                   \
        XB_IWRITES(P, Type)                                  \
    };
#define XB_ELEMENT_LIST_INTERFACE(P, Type)                                                     \
    class IXML##Type : public virtual ::xmldom::IXMLNodeCollection {                           \
    public:                                                                                    \
        XB_IID(P, Type)                                                                        \
        XB_IREADS(P, Type)                                                                     \
        XB_IWRITES(P, Type)                                                                    \
        P##ROWS_##Type(XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_IADD_NITEM, XB_IADD_TITEM) \
    };
#define XB_LIST_INTERFACE(P, ListType, ItemType)                             \
    class IXML##ListType : public virtual ::xmldom::IXMLNodeCollection {     \
    public:                                                                  \
        XB_IID(P, ListType)                                                  \
        virtual std::shared_ptr<IXML##ItemType> Add() = 0;                   \
        virtual std::shared_ptr<IXML##ItemType> Insert(int Index) = 0;       \
        virtual std::shared_ptr<IXML##ItemType> Get_Item(int Index) = 0;     \
    };
#define XB_TEXT_LIST_INTERFACE(P, ListType)                                              \
    class IXML##ListType : public virtual ::xmldom::IXMLNodeCollection {                 \
    public:                                                                              \
        XB_IID(P, ListType)                                                              \
        virtual ::xmldom::IXMLNodePtr Add(const std::string& Value) = 0;                 \
        virtual ::xmldom::IXMLNodePtr Insert(int Index, const std::string& Value) = 0;   \
        virtual std::string Get_Item(int Index) = 0;                                     \
    };

#define XB_INTERFACES(P)                                            \
    P##NODE_TYPES(XB_FORWARD_INTERFACE, P)                          \
    P##LIST_TYPES(XB_FORWARD_INTERFACE, P)                          \
    P##TEXT_LIST_TYPES(XB_FORWARD_INTERFACE, P)                     \
    P##ELEMENT_LIST_TYPES(XB_FORWARD_INTERFACE, P)                  \
    P##NODE_TYPES(XB_NODE_INTERFACE, P)                             \
    P##ELEMENT_LIST_TYPES(XB_ELEMENT_LIST_INTERFACE, P)             \
    P##LIST_TYPES(XB_LIST_INTERFACE, P)                             \
    P##TEXT_LIST_TYPES(XB_TEXT_LIST_INTERFACE, P)

// ---- classes (need xmldom/XMLDoc.h) --------------------------------------------------

#define XB_FORWARD_CLASS(P, Type, ...) class TXML##Type;

// The namespace in which a parent registers and looks up a child of class C;
// null: the parent's own.
#define XB_CHILD_NAMESPACE_BASE \
    template <class C>          \
    inline constexpr const char* ChildNamespace = nullptr;
#define XB_CHILD_NAMESPACE(Type, Uri) \
    template <>                       \
    inline constexpr const char* ChildNamespace<TXML##Type> = Uri;

#define XB_CREAD_ATTR(Name, Xml) \
    std::string Get_##Name() override { return GetAttributeText(Xml); }
#define XB_CREAD_TEXT(Name, Xml)                      \
    std::string Get_##Name() override {               \
        constexpr bool qualified = IsQualified(Xml);  \
        return GetChildText(Xml, qualified);          \
    }
#define XB_CREAD_NODE(Name, Xml, Type)                                      \
    std::shared_ptr<IXML##Type> Get_##Name() override {                     \
        return GetChildNodeAs<IXML##Type>(Xml, ChildNamespace<TXML##Type>); \
    }
// A node's lists are made on first read: reading a few fields of a node
// builds none of them.
#define XB_CREAD_LIST(Name, Xml, ListType, ItemIID)                                \
    std::shared_ptr<IXML##ListType> Get_##Name() override {                      \
        if (!F##Name) F##Name = CreateCollection<TXML##ListType>(ItemIID, Xml);  \
        return Share(F##Name);                                                   \
    }
#define XB_CREAD_NODE_LIST(Name, Xml, ListType, ItemType) XB_CREAD_LIST(Name, Xml, ListType, IXML##ItemType::IID)
#define XB_CREAD_TEXT_LIST(Name, Xml, ListType) XB_CREAD_LIST(Name, Xml, ListType, ::xmldom::IXMLNode::IID)
#define XB_CREAD_NITEM(Name, Xml, ItemType)                                         \
    std::shared_ptr<IXML##ItemType> Get_##Name(int Index) override {                \
        return ShareAs<IXML##ItemType>(ItemAt(Index));                              \
    }
// An element's items read by the single-text rule: empty reads as empty.
#define XB_CREAD_TITEM(Name, Xml) \
    std::string Get_##Name(int Index) override { return ItemText(Index); }
#define XB_CWRITE_ATTR(Name, Xml) \
    void Set_##Name(const std::string& Value) override { SetAttributeText(Xml, Value); }
#define XB_CWRITE_TEXT(Name, Xml) \
    void Set_##Name(const std::string& Value) override { SetChildText(Xml, Value); }
#define XB_CADD_NITEM(Name, Xml, ItemType)                                \
    std::shared_ptr<IXML##ItemType> Add() override {                      \
        return ::xmldom::IntfCast<IXML##ItemType>(AddItem(-1));           \
    }                                                                     \
    std::shared_ptr<IXML##ItemType> Insert(int Index) override {          \
        return ::xmldom::IntfCast<IXML##ItemType>(AddItem(Index));        \
    }
#define XB_CADD_TITEM(Name, Xml)                                                       \
    ::xmldom::IXMLNodePtr Add(const std::string& Value) override {                     \
        return Insert(-1, Value);                                                      \
    }                                                                                  \
    ::xmldom::IXMLNodePtr Insert(int Index, const std::string& Value) override {       \
        ::xmldom::IXMLNodePtr item = AddItem(Index);                                   \
        item->SetNodeValue(rtl::Variant(Value));                                       \
        return item;                                                                   \
    }
// The fields that keep a node's lists.
#define XB_FIELD_LIST(Name, Xml, ListType, ...) IXML##ListType* F##Name = nullptr;

#define XB_CREADS(P, Type)                                                                     \
    P##ROWS_##Type(XB_CREAD_ATTR, XB_CREAD_TEXT, XB_CREAD_NODE, XB_CREAD_NODE_LIST,            \
                   XB_CREAD_TEXT_LIST,                                                         \
                   XB_CREAD_NITEM, XB_CREAD_TITEM)
#define XB_CWRITES(P, Type) \
    P##ROWS_##Type(XB_CWRITE_ATTR, XB_CWRITE_TEXT, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE)
#define XB_CFIELDS(P, Type) \
    P##ROWS_##Type(XB_NONE, XB_NONE, XB_NONE, XB_FIELD_LIST, XB_FIELD_LIST, XB_NONE, XB_NONE)

#define XB_NODE_CLASS(P, Type)                                         \
    class TXML##Type : public ::xmldom::TXMLNode, public IXML##Type {  \
    public:                                                            \
        using TXMLNode::TXMLNode;                                      \
        XMLDOM_IMPLEMENTS(IXML##Type, ::xmldom::TXMLNode)              \
        void AfterConstruction() override;                             \
        XB_CREADS(P, Type)                                             \
        XB_CWRITES(P, Type)                                            \
                                                                       \
    private:                                                           \
        XB_CFIELDS(P, Type)                                            \
    };
#define XB_ELEMENT_LIST_CLASS(P, Type)                                                         \
    class TXML##Type : public ::xmldom::TXMLNodeCollection, public IXML##Type {                \
    public:                                                                                    \
        using TXMLNodeCollection::TXMLNodeCollection;                                          \
        XMLDOM_IMPLEMENTS(IXML##Type, ::xmldom::TXMLNodeCollection)                            \
        void AfterConstruction() override;                                                     \
        XB_CREADS(P, Type)                                                                     \
        XB_CWRITES(P, Type)                                                                    \
        P##ROWS_##Type(XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_CADD_NITEM, XB_CADD_TITEM) \
    };
#define XB_LIST_CLASS(P, ListType, ItemType)                                                  \
    class TXML##ListType : public ::xmldom::TXMLNodeCollection, public IXML##ListType {       \
    public:                                                                                   \
        using TXMLNodeCollection::TXMLNodeCollection;                                         \
        XMLDOM_IMPLEMENTS(IXML##ListType, ::xmldom::TXMLNodeCollection)                       \
        XB_CADD_NITEM(Item, "", ItemType)                                                     \
        XB_CREAD_NITEM(Item, "", ItemType)                                                    \
    };
// Text items are read through their node value, which is Null for an empty
// element and then fails to convert to text.
#define XB_TEXT_LIST_CLASS(P, ListType)                                                    \
    class TXML##ListType : public ::xmldom::TXMLNodeCollection, public IXML##ListType {    \
    public:                                                                                \
        using TXMLNodeCollection::TXMLNodeCollection;                                      \
        XMLDOM_IMPLEMENTS(IXML##ListType, ::xmldom::TXMLNodeCollection)                    \
        XB_CADD_TITEM(Item, "")                                                            \
        std::string Get_Item(int Index) override {                                         \
            return ::xmldom::VarToText(ItemAt(Index)->NodeValue());                        \
        }                                                                                  \
    };

// Construction steps: the registrations in row order, from one table per
// class that all its nodes share, then the base's step.
#define XB_REGISTER_NODE(Name, Xml, Type) {Xml, ::xmldom::ClassOf<TXML##Type>, ChildNamespace<TXML##Type>},
#define XB_REGISTER_LIST(Name, Xml, ListType, ItemType) {Xml, ::xmldom::ClassOf<TXML##ItemType>, nullptr},
#define XB_ITEM_NODES(Name, Xml, ItemType) \
    ItemTag = Xml;                         \
    ItemInterface = IXML##ItemType::IID;
#define XB_ITEM_TEXTS(Name, Xml) \
    ItemTag = Xml;               \
    ItemInterface = ::xmldom::IXMLNode::IID;

#define XB_NODE_CONSTRUCTION(P, Type)                                                          \
    void TXML##Type::AfterConstruction() {                                                     \
        static const ::xmldom::TChildRegistrations regs = {P##ROWS_##Type(                     \
            XB_NONE, XB_NONE, XB_REGISTER_NODE, XB_REGISTER_LIST, XB_NONE, XB_NONE, XB_NONE)}; \
        RegisterChildNodes(regs);                                                              \
        TXMLNode::AfterConstruction();                                                         \
    }
#define XB_ELEMENT_LIST_CONSTRUCTION(P, Type)                                                   \
    void TXML##Type::AfterConstruction() {                                                      \
        static const ::xmldom::TChildRegistrations regs = {P##ROWS_##Type(                      \
            XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_REGISTER_NODE, XB_NONE)};           \
        RegisterChildNodes(regs);                                                               \
        P##ROWS_##Type(XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_NONE, XB_ITEM_NODES,              \
                       XB_ITEM_TEXTS)                                                           \
        TXMLNodeCollection::AfterConstruction();                                                \
    }

#define XB_CLASSES(P)                                               \
    P##NODE_TYPES(XB_FORWARD_CLASS, P)                              \
    P##LIST_TYPES(XB_FORWARD_CLASS, P)                              \
    P##TEXT_LIST_TYPES(XB_FORWARD_CLASS, P)                         \
    P##ELEMENT_LIST_TYPES(XB_FORWARD_CLASS, P)                      \
    XB_CHILD_NAMESPACE_BASE                                         \
    P##CHILD_NAMESPACES(XB_CHILD_NAMESPACE)                         \
    P##LIST_TYPES(XB_LIST_CLASS, P)                                 \
    P##TEXT_LIST_TYPES(XB_TEXT_LIST_CLASS, P)                       \
    P##NODE_TYPES(XB_NODE_CLASS, P)                                 \
    P##ELEMENT_LIST_TYPES(XB_ELEMENT_LIST_CLASS, P)                 \
    P##NODE_TYPES(XB_NODE_CONSTRUCTION, P)                          \
    P##ELEMENT_LIST_TYPES(XB_ELEMENT_LIST_CONSTRUCTION, P)
