#include "xmlbinding/nfe_v400/procNFe_v400.h"

#include "xmldom/XMLDoc.h"

namespace procNFe_v400 {

using xmldom::ClassOf;
using xmldom::IntfCast;
using xmldom::IXMLNode;
using xmldom::IXMLNodePtr;

// ---- class declarations -------------------------------------------------------------

// Accessors of the classes.
#define NFE400_CREAD_ATTR(Name, Xml) \
    std::string Get_##Name() override { return GetAttributeText(Xml); }
#define NFE400_CREAD_TEXT(Name, Xml) \
    std::string Get_##Name() override { return GetChildText(Xml); }
#define NFE400_CREAD_NODE(Name, Xml, Type) \
    std::shared_ptr<IXML##Type> Get_##Name() override {                    \
        return GetChildNodeAs<IXML##Type>(Xml, ChildNamespace<TXML##Type>); \
    }
#define NFE400_CREAD_LIST(Name, Xml, ListType, ...) \
    std::shared_ptr<IXML##ListType> Get_##Name() override { return Share(F##Name); }
#define NFE400_CREAD_NITEM(Name, Xml, ItemType)                             \
    std::shared_ptr<IXML##ItemType> Get_Item(int Index) override {          \
        return IntfCast<IXML##ItemType>(Share<IXMLNode>(ItemAt(Index)));    \
    }
#define NFE400_CREAD_TITEM(Name, Xml) \
    std::string Get_Item(int Index) override { return ItemText(Index); }
#define NFE400_CWRITE_ATTR(Name, Xml) \
    void Set_##Name(const std::string& Value) override { SetAttributeText(Xml, Value); }
#define NFE400_CWRITE_TEXT(Name, Xml) \
    void Set_##Name(const std::string& Value) override { SetChildText(Xml, Value); }
#define NFE400_CADD_NITEM(Name, Xml, ItemType)                                                 \
    std::shared_ptr<IXML##ItemType> Add() override { return IntfCast<IXML##ItemType>(AddItem(-1)); } \
    std::shared_ptr<IXML##ItemType> Insert(int Index) override {                               \
        return IntfCast<IXML##ItemType>(AddItem(Index));                                       \
    }
#define NFE400_CADD_TITEM(Name, Xml)                                          \
    IXMLNodePtr Add(const std::string& Value) override {                      \
        IXMLNodePtr item = AddItem(-1);                                       \
        item->SetText(Value);                                                 \
        return item;                                                          \
    }                                                                         \
    IXMLNodePtr Insert(int Index, const std::string& Value) override {        \
        IXMLNodePtr item = AddItem(Index);                                    \
        item->SetText(Value);                                                 \
        return item;                                                          \
    }
// The fields that keep a node's lists.
#define NFE400_FIELD_LIST(Name, Xml, ListType, ...) IXML##ListType* F##Name = nullptr;

#define NFE400_CREADS(Type)                                                                    \
    NFE400_ROWS_##Type(NFE400_CREAD_ATTR, NFE400_CREAD_TEXT, NFE400_CREAD_NODE,                \
                       NFE400_CREAD_LIST, NFE400_CREAD_LIST, NFE400_CREAD_NITEM, NFE400_CREAD_TITEM)
#define NFE400_CWRITES(Type)                                                                   \
    NFE400_ROWS_##Type(NFE400_CWRITE_ATTR, NFE400_CWRITE_TEXT, NFE400_NONE, NFE400_NONE,       \
                       NFE400_NONE, NFE400_NONE, NFE400_NONE)
#define NFE400_CFIELDS(Type)                                                                   \
    NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_FIELD_LIST,               \
                       NFE400_FIELD_LIST, NFE400_NONE, NFE400_NONE)

#define NFE400_NODE_CLASS(Type)                                        \
    class TXML##Type : public xmldom::TXMLNode, public IXML##Type {    \
    public:                                                            \
        using TXMLNode::TXMLNode;                                      \
        XMLDOM_IMPLEMENTS(IXML##Type, xmldom::TXMLNode)                \
        void AfterConstruction() override;                             \
        NFE400_CREADS(Type)                                            \
        NFE400_CWRITES(Type)                                           \
                                                                       \
    private:                                                           \
        NFE400_CFIELDS(Type)                                           \
    };
#define NFE400_ELEMENT_LIST_CLASS(Type)                                                        \
    class TXML##Type : public xmldom::TXMLNodeCollection, public IXML##Type {                  \
    public:                                                                                    \
        using TXMLNodeCollection::TXMLNodeCollection;                                          \
        XMLDOM_IMPLEMENTS(IXML##Type, xmldom::TXMLNodeCollection)                              \
        void AfterConstruction() override;                                                     \
        NFE400_CREADS(Type)                                                                    \
        NFE400_CWRITES(Type)                                                                   \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE,    \
                           NFE400_CADD_NITEM, NFE400_CADD_TITEM)                               \
    };
// Pure lists have no construction step: the owner gives them their item
// tag and interface.
#define NFE400_LIST_CLASS(ListType, ItemType)                                               \
    class TXML##ListType : public xmldom::TXMLNodeCollection, public IXML##ListType {       \
    public:                                                                                 \
        using TXMLNodeCollection::TXMLNodeCollection;                                       \
        XMLDOM_IMPLEMENTS(IXML##ListType, xmldom::TXMLNodeCollection)                       \
        NFE400_CADD_NITEM(Item, "", ItemType)                                               \
        NFE400_CREAD_NITEM(Item, "", ItemType)                                              \
    };
// Text items are set and read through their node value, which is Null for
// an empty element and then fails to convert to text.
#define NFE400_TEXT_LIST_CLASS(ListType)                                                   \
    class TXML##ListType : public xmldom::TXMLNodeCollection, public IXML##ListType {      \
    public:                                                                                \
        using TXMLNodeCollection::TXMLNodeCollection;                                      \
        XMLDOM_IMPLEMENTS(IXML##ListType, xmldom::TXMLNodeCollection)                      \
        IXMLNodePtr Add(const std::string& Value) override { return Insert(-1, Value); }   \
        IXMLNodePtr Insert(int Index, const std::string& Value) override {                 \
            IXMLNodePtr item = AddItem(Index);                                             \
            item->SetNodeValue(rtl::Variant(Value));                                       \
            return item;                                                                   \
        }                                                                                  \
        std::string Get_Item(int Index) override {                                         \
            return xmldom::VarToText(ItemAt(Index)->NodeValue());                          \
        }                                                                                  \
    };

#define NFE400_CLASS_FORWARD(Type, ...) class TXML##Type;
NFE400_NODE_TYPES(NFE400_CLASS_FORWARD)
NFE400_LIST_TYPES(NFE400_CLASS_FORWARD)
NFE400_TEXT_LIST_TYPES(NFE400_CLASS_FORWARD)
NFE400_ELEMENT_LIST_TYPES(NFE400_CLASS_FORWARD)

// The namespace in which a parent looks for and registers a child of that
// class; null: the parent's own. The signature block stands in the XML
// signature namespace in signed documents, so it is bound there.
template <class C>
inline constexpr const char* ChildNamespace = nullptr;
template <>
inline constexpr const char* ChildNamespace<TXMLSignatureType> = SignatureNamespace;

NFE400_NODE_TYPES(NFE400_NODE_CLASS)
NFE400_ELEMENT_LIST_TYPES(NFE400_ELEMENT_LIST_CLASS)
NFE400_LIST_TYPES(NFE400_LIST_CLASS)
NFE400_TEXT_LIST_TYPES(NFE400_TEXT_LIST_CLASS)

// ---- construction steps -------------------------------------------------------------

// Registrations in row order, then the lists in row order, then the base.
#define NFE400_REGISTER_NODE(Name, Xml, Type) \
    RegisterChildNode(Xml, ClassOf<TXML##Type>, ChildNamespace<TXML##Type>);
#define NFE400_REGISTER_LIST(Name, Xml, ListType, ItemType) \
    RegisterChildNode(Xml, ClassOf<TXML##ItemType>);
#define NFE400_CREATE_LIST(Name, Xml, ListType, ItemType) \
    F##Name = CreateCollection<TXML##ListType>(IXML##ItemType::IID, Xml);
#define NFE400_CREATE_TEXT_LIST(Name, Xml, ListType) \
    F##Name = CreateCollection<TXML##ListType>(IXMLNode::IID, Xml);
#define NFE400_ITEM_NODES(Name, Xml, ItemType)  \
    ItemTag = Xml;                              \
    ItemInterface = IXML##ItemType::IID;
#define NFE400_ITEM_TEXTS(Name, Xml) \
    ItemTag = Xml;                   \
    ItemInterface = IXMLNode::IID;

#define NFE400_NODE_CONSTRUCTION(Type)                                                          \
    void TXML##Type::AfterConstruction() {                                                      \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_REGISTER_NODE, NFE400_REGISTER_LIST, \
                           NFE400_NONE, NFE400_NONE, NFE400_NONE)                               \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_CREATE_LIST,           \
                           NFE400_CREATE_TEXT_LIST, NFE400_NONE, NFE400_NONE)                   \
        TXMLNode::AfterConstruction();                                                          \
    }
#define NFE400_ELEMENT_LIST_CONSTRUCTION(Type)                                                  \
    void TXML##Type::AfterConstruction() {                                                      \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE,     \
                           NFE400_REGISTER_NODE, NFE400_NONE)                                   \
        NFE400_ROWS_##Type(NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE, NFE400_NONE,     \
                           NFE400_ITEM_NODES, NFE400_ITEM_TEXTS)                                \
        TXMLNodeCollection::AfterConstruction();                                                \
    }

NFE400_NODE_TYPES(NFE400_NODE_CONSTRUCTION)
NFE400_ELEMENT_LIST_TYPES(NFE400_ELEMENT_LIST_CONSTRUCTION)

// ---- root function -----------------------------------------------------------------

std::shared_ptr<IXMLTNfeProc> GetnfeProc(const xmldom::IXMLDocumentPtr& Doc) {
    return IntfCast<IXMLTNfeProc>(Doc->GetDocBinding("nfeProc", ClassOf<TXMLTNfeProc>, TargetNamespace));
}

}  // namespace procNFe_v400
