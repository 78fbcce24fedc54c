#pragma once
// The XML document object model as the typed bindings see it: interfaces,
// identifiers, casts, document options and the layer's failures. The objects
// behind these interfaces (XMLDoc.h) belong to their document: every handle
// shares the document's reference count, so holding any node keeps the whole
// document alive.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/Exception.h"
#include "rtl/Variant.h"

struct _xmlNode;

namespace xmldom {

// ---- interface identifiers ------------------------------------------------

struct TGUID {
    uint64_t Hi = 0;
    uint64_t Lo = 0;
    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};

// A 128-bit identifier derived from a qualified interface name
// ("procNFe_v400.IXMLIde"): each binding qualifies its names with its own
// unit, so same-named interfaces of different layouts never share one.
constexpr TGUID GuidOf(std::string_view qualifiedName) {
    uint64_t a = 0xcbf29ce484222325ull;
    uint64_t b = 0x6a09e667f3bcc909ull;
    for (char ch : qualifiedName) {
        const auto c = static_cast<uint8_t>(ch);
        a = (a ^ c) * 0x100000001b3ull;
        b = (b ^ c) * 0x9e3779b97f4a7c15ull;
        b ^= b >> 29;
    }
    return TGUID{a, b ^ (a >> 17)};
}

// ---- failures ---------------------------------------------------------------

class EXMLDocError : public rtl::Exception {
public:
    explicit EXMLDocError(std::string message, int line = 0)
        : rtl::Exception(std::move(message)), line_(line) {}
    const char* ClassName() const noexcept override { return "EXMLDocError"; }
    // Line of the parser's complaint for malformed input, else 0.
    int Line() const noexcept { return line_; }

private:
    int line_;
};

using rtl::EVariantError;
using rtl::Exception;
RTL_EXCEPTION_CLASS(EIntfCastError, Exception);
RTL_EXCEPTION_CLASS(EArgumentOutOfRangeException, Exception);
RTL_EXCEPTION_CLASS(EVariantTypeCastError, EVariantError);
using EListError = rtl::EListError;

// ---- options and node kinds --------------------------------------------------

enum TXMLDocOption : unsigned {
    doNodeAutoCreate = 1u << 0,
    doNodeAutoIndent = 1u << 1,
    doAttrNull = 1u << 2,
    doAutoPrefix = 1u << 3,
    doNamespaceDecl = 1u << 4,
    // Reads never change the document: an absent element or attribute read
    // through a node's accessors (texts, child values, child nodes, lookups
    // of child elements by name) gives its empty value, and an absent child
    // node is given as a node that is not in the document until something
    // is written into it (or below it); writes then create it, and every
    // absent element above it, as doNodeAutoCreate says. An empty element
    // read keeps its text as it was.
    doReadWithoutCreate = 1u << 5,
};
using TXMLDocOptions = unsigned;
inline constexpr TXMLDocOptions DefaultDocOptions =
    doNodeAutoCreate | doAttrNull | doAutoPrefix | doNamespaceDecl;

enum TParseOption : unsigned {
    poPreserveWhiteSpace = 1u << 0,
    // A document that declares a DTD fails to parse ("DTD is prohibited"),
    // as text received from outside must not bring its own declarations.
    poProhibitDTD = 1u << 1,
};
using TParseOptions = unsigned;

// Where the layouts a binding serves word the layer's failures apart, the
// binding states its rules when it binds a document (GetDocBinding); the
// document keeps those of its last binding. Malformed text is not one of
// them: the parser's error reads the same whoever opened the document (the
// reason, CR LF, "Line: N", CR LF, then the first 40 characters of the
// offending source line).
enum class TInsertOutOfRange {
    // EArgumentOutOfRangeException "Argument out of range".
    ArgumentError,
    // EListError "List index out of bounds (%d)" with the position.
    ListError,
    // A position past the end appends; one below -1 is an argument error.
    AppendPastEnd,
};
struct TXMLBindingRules {
    // A list Insert (AddItem) at a position outside -1 to the child count.
    TInsertOutOfRange InsertOutOfRange = TInsertOutOfRange::ArgumentError;
};

enum TNodeType {
    ntReserved,
    ntElement,
    ntAttribute,
    ntText,
    ntCData,
    ntEntityRef,
    ntEntity,
    ntProcessingInstr,
    ntComment,
    ntDocument,
    ntDocType,
    ntDocFragment,
    ntNotation,
};

// ---- interfaces ---------------------------------------------------------------

class IXMLNode;
class IXMLNodeList;
class IXMLNodeCollection;
class IXMLDocument;
class TXMLNode;
struct TNodeInit;

using IXMLNodePtr = std::shared_ptr<IXMLNode>;
using IXMLNodeListPtr = std::shared_ptr<IXMLNodeList>;
using IXMLNodeCollectionPtr = std::shared_ptr<IXMLNodeCollection>;
using IXMLDocumentPtr = std::shared_ptr<IXMLDocument>;

// The class of a node object: makes the object for one document node.
using TXMLNodeClass = TXMLNode* (*)(const TNodeInit&);

class IInterface {
public:
    static constexpr TGUID IID = GuidOf("xmldom.IInterface");
    // Sets *obj to this object seen as the interface iid and answers true,
    // or answers false when the object does not implement it.
    virtual bool QueryInterface(const TGUID& iid, void** obj) = 0;

protected:
    virtual ~IInterface() = default;  // objects are owned by their document
};

class IXMLNode : public virtual IInterface {
public:
    static constexpr TGUID IID = GuidOf("xmldom.IXMLNode");

    virtual IXMLNodeListPtr AttributeNodes() = 0;
    virtual IXMLNodeListPtr ChildNodes() = 0;
    // Node value of the child element of that name (absent-element rule).
    virtual rtl::Variant ChildValues(std::string_view name) = 0;
    virtual void SetChildValues(std::string_view name, const rtl::Variant& value) = 0;
    virtual _xmlNode* DOMNode() = 0;
    virtual IXMLDocumentPtr OwnerDocument() = 0;
    virtual IXMLNodePtr ParentNode() = 0;
    virtual IXMLNodePtr NextSibling() = 0;
    virtual IXMLNodePtr PreviousSibling() = 0;
    virtual bool HasChildNodes() = 0;
    virtual bool IsTextElement() = 0;
    virtual bool HasAttribute(std::string_view name) = 0;
    virtual std::string LocalName() = 0;
    virtual std::string NamespaceURI() = 0;
    virtual std::string NodeName() = 0;
    virtual std::string Prefix() = 0;
    virtual TNodeType NodeType() = 0;
    // An element's value is its single text, Null when that text is empty.
    virtual rtl::Variant NodeValue() = 0;
    virtual void SetNodeValue(const rtl::Variant& value) = 0;
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual std::string XML() = 0;
    // Absent attribute: Null with doAttrNull, else the empty text. Setting
    // Null with doAttrNull removes the attribute.
    virtual rtl::Variant GetAttribute(std::string_view name) = 0;
    virtual void SetAttribute(std::string_view name, const rtl::Variant& value) = 0;
    // A new element in this node's namespace, appended (-1) or inserted
    // before the child node at index.
    virtual IXMLNodePtr AddChild(std::string_view tagName, int index = -1) = 0;
    virtual IXMLNodePtr AddChild(std::string_view tagName, std::string_view namespaceURI,
                                 bool generatePrefix = false, int index = -1) = 0;
    virtual void DeclareNamespace(std::string_view prefix, std::string_view uri) = 0;
    virtual std::string FindNamespaceURI(std::string_view prefix) = 0;
};

class IXMLNodeList : public virtual IInterface {
public:
    static constexpr TGUID IID = GuidOf("xmldom.IXMLNodeList");

    virtual int Count() = 0;
    virtual IXMLNodePtr Nodes(int index) = 0;  // EListError outside the list
    // Lookup by name, with the absent-element rule (doNodeAutoCreate).
    virtual IXMLNodePtr Nodes(std::string_view name) = 0;
    virtual IXMLNodePtr FindNode(std::string_view name) = 0;
    virtual IXMLNodePtr FindNode(std::string_view name, std::string_view namespaceURI) = 0;
    virtual int IndexOf(std::string_view name) = 0;
    virtual int IndexOf(const IXMLNodePtr& node) = 0;
    virtual IXMLNodePtr First() = 0;
    virtual IXMLNodePtr Last() = 0;
    // Moves a node of the same document here (child lists only).
    virtual int Add(const IXMLNodePtr& node) = 0;
    virtual void Insert(int index, const IXMLNodePtr& node) = 0;
    virtual int Delete(int index) = 0;
    virtual int Delete(std::string_view name) = 0;
    virtual int Remove(const IXMLNodePtr& node) = 0;
    virtual void Clear() = 0;
    virtual IXMLNodePtr Owner() = 0;
};

class IXMLNodeCollection : public virtual IXMLNode {
public:
    static constexpr TGUID IID = GuidOf("xmldom.IXMLNodeCollection");

    virtual int Count() = 0;
    virtual IXMLNodePtr Nodes(int index) = 0;
    virtual void Delete(int index) = 0;
    virtual int Remove(const IXMLNodePtr& node) = 0;
    virtual void Clear() = 0;
};

class IXMLDocument : public virtual IInterface {
public:
    static constexpr TGUID IID = GuidOf("xmldom.IXMLDocument");

    virtual bool Active() = 0;
    // Activating loads FileName, else the stored XML text, else starts empty.
    virtual void SetActive(bool value) = 0;
    virtual IXMLNodePtr Node() = 0;  // the document node
    virtual IXMLNodeListPtr ChildNodes() = 0;
    virtual IXMLNodePtr DocumentElement() = 0;
    virtual void SetDocumentElement(const IXMLNodePtr& element) = 0;
    virtual bool IsEmptyDoc() = 0;
    virtual std::string FileName() = 0;
    virtual void SetFileName(const std::string& value) = 0;
    virtual TXMLDocOptions Options() = 0;
    virtual void SetOptions(TXMLDocOptions value) = 0;
    virtual TParseOptions ParseOptions() = 0;
    virtual void SetParseOptions(TParseOptions value) = 0;
    virtual std::string NodeIndentStr() = 0;
    virtual void SetNodeIndentStr(const std::string& value) = 0;
    virtual std::string Encoding() = 0;
    virtual void SetEncoding(const std::string& value) = 0;
    virtual std::string Version() = 0;
    virtual void SetVersion(const std::string& value) = 0;
    // The document as text; set before activation it is what activation loads.
    virtual std::string XML() = 0;
    virtual void SetXML(const std::string& value) = 0;
    virtual void LoadFromFile(const std::string& fileName = "") = 0;
    virtual void LoadFromXML(const std::string& xml) = 0;
    virtual void SaveToFile(const std::string& fileName = "") = 0;
    virtual std::string SaveToXML() = 0;
    // A document element; declares its namespace with doNamespaceDecl.
    virtual IXMLNodePtr AddChild(std::string_view tagName) = 0;
    virtual IXMLNodePtr AddChild(std::string_view tagName, std::string_view namespaceURI) = 0;
    // Records the class of the document element of that name and namespace
    // and the binding's rules, rebuilds the document node (or activates the
    // document), creates the element when there is none, and returns the
    // document element.
    virtual IXMLNodePtr GetDocBinding(std::string_view tagName, TXMLNodeClass docNodeClass,
                                      std::string_view namespaceURI = {},
                                      const TXMLBindingRules& rules = {}) = 0;
};

// ---- casts by identifier -------------------------------------------------------

// The object behind p as interface I, or null when it does not implement it.
template <class I, class From>
std::shared_ptr<I> Supports(const std::shared_ptr<From>& p) {
    void* out = nullptr;
    if (p && p->QueryInterface(I::IID, &out)) return std::shared_ptr<I>(p, static_cast<I*>(out));
    return nullptr;
}

// Delphi's "as": null stays null; an object that does not implement I fails.
template <class I, class From>
std::shared_ptr<I> IntfCast(const std::shared_ptr<From>& p) {
    if (!p) return nullptr;
    auto r = Supports<I>(p);
    if (!r) throw EIntfCastError("Interface not supported");
    return r;
}

// Text of a node value: Unassigned gives "", Null cannot be converted.
std::string VarToText(const rtl::Variant& v);

}  // namespace xmldom
