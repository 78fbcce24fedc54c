#pragma once
// Node, collection and document classes behind the interfaces of XMLIntf.h,
// on libxml2. Node objects wrap one document node each; the document owns
// them all, and every handle given out shares the document's reference count.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xmldom/XMLIntf.h"

struct _xmlDoc;
struct _xmlNs;

namespace xmldom {

class TXMLDocument;
class TXMLNodeList;

struct TNodeInit {
    _xmlNode* Node = nullptr;
    TXMLNode* Parent = nullptr;
    TXMLDocument* Document = nullptr;
    TXMLNode* Host = nullptr;  // a list hosted on its parent element
};

// Memory for a node object in its document's arena: the objects of a
// document lie together and go at once with it.
void* NodeMemory(TXMLDocument* doc, size_t size, size_t align);

template <class T>
TXMLNode* CreateNodeOf(const TNodeInit& init) {
    return new (NodeMemory(init.Document, sizeof(T), alignof(T))) T(init);
}
// The class reference of T, as given to RegisterChildNode and GetDocBinding.
template <class T>
inline constexpr TXMLNodeClass ClassOf = &CreateNodeOf<T>;

// Lets a class answer to its own interface, then to those of its base.
#define XMLDOM_IMPLEMENTS(Intf, Base)                                                \
    bool QueryInterface(const ::xmldom::TGUID& iid_, void** obj_) override {        \
        if (iid_ == Intf::IID) {                                                     \
            *obj_ = static_cast<Intf*>(this);                                        \
            return true;                                                             \
        }                                                                            \
        return Base::QueryInterface(iid_, obj_);                                     \
    }

// The registrations of a node class, rows in order, made once and shared
// by every node of the class (RegisterChildNodes).
struct TChildRegistration {
    const char* Name;
    TXMLNodeClass Class;
    const char* Namespace;  // null: the node's own
};
class TChildRegistrations {
public:
    TChildRegistrations() = default;
    TChildRegistrations(std::initializer_list<TChildRegistration> rows);
    const std::vector<TChildRegistration>& Rows() const { return rows_; }
    // No two rows name the same tag, so no row replaces an earlier one.
    bool Distinct() const { return distinct_; }

private:
    std::vector<TChildRegistration> rows_;
    bool distinct_ = true;
};

class TXMLNode : public virtual IXMLNode {
public:
    explicit TXMLNode(const TNodeInit& init);
    ~TXMLNode() override;
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    bool QueryInterface(const TGUID& iid, void** obj) override;
    // Registrations, then the base's step; runs once, right after the
    // constructor and before any accessor. Lists are made on their first read.
    virtual void AfterConstruction() {}

    // IXMLNode
    IXMLNodeListPtr AttributeNodes() override;
    IXMLNodeListPtr ChildNodes() override;
    rtl::Variant ChildValues(std::string_view name) override;
    void SetChildValues(std::string_view name, const rtl::Variant& value) override;
    _xmlNode* DOMNode() override { return node_; }
    IXMLDocumentPtr OwnerDocument() override;
    IXMLNodePtr ParentNode() override;
    IXMLNodePtr NextSibling() override;
    IXMLNodePtr PreviousSibling() override;
    bool HasChildNodes() override;
    bool IsTextElement() override;
    bool HasAttribute(std::string_view name) override;
    std::string LocalName() override;
    std::string NamespaceURI() override;
    std::string NodeName() override;
    std::string Prefix() override;
    TNodeType NodeType() override;
    rtl::Variant NodeValue() override;
    void SetNodeValue(const rtl::Variant& value) override;
    std::string Text() override;
    void SetText(const std::string& value) override;
    std::string XML() override;
    rtl::Variant GetAttribute(std::string_view name) override;
    void SetAttribute(std::string_view name, const rtl::Variant& value) override;
    IXMLNodePtr AddChild(std::string_view tagName, int index = -1) override;
    IXMLNodePtr AddChild(std::string_view tagName, std::string_view namespaceURI,
                         bool generatePrefix = false, int index = -1) override;
    void DeclareNamespace(std::string_view prefix, std::string_view uri) override;
    std::string FindNamespaceURI(std::string_view prefix) override;

    // ---- used by the lists, collections and the document -------------------
    TXMLDocument* Document() const { return doc_; }
    TXMLNode* Parent() const { return parent_; }
    // The node whose element, child list and attributes this object uses.
    TXMLNode* Self() { return host_ ? host_ : this; }
    TXMLNodeList& ChildList();  // built on first use
    TXMLNodeList& AttributeList();
    // Changes each time the child list is built or changed.
    unsigned ChildStamp() { return Self()->childStamp_; }
    // Lookup of a child element / attribute, first match in document order.
    TXMLNode* FindChildElement(std::string_view name);
    TXMLNode* FindChildElement(std::string_view name, std::string_view namespaceURI);
    TXMLNode* FindAttributeNode(std::string_view name);
    // Lookup with the absent-element rule: created when doNodeAutoCreate is
    // on, else the not-found error. A child given before to a read as not
    // in the document (doReadWithoutCreate) is the one put in.
    TXMLNode* ChildElement(std::string_view name);
    // The same in namespaceURI (null: this node's namespace).
    TXMLNode* ChildElement(std::string_view name, const char* namespaceURI);
    // The child element a read wants: with doReadWithoutCreate an absent one
    // is a node outside the document (the same one on every read), else
    // ChildElement.
    TXMLNode* ReadChildElement(std::string_view name, const char* namespaceURI = nullptr);
    // Whether this node stands for an absent element a read asked for.
    bool Detached() { return Self()->detached_; }
    // Puts a detached node (and every detached node above it) into the
    // document, as the last child of its parent; nothing for any other.
    void Attach();
    TXMLNode* AttributeNode(std::string_view name);
    // Puts a new DOM node under this node's element before the child node at
    // index (-1 or the count: at the end) and gives it its node object
    // (`made`, when it has one already). A detached node is attached first.
    TXMLNode* InsertDomChild(_xmlNode* child, int index, TXMLNode* made = nullptr);
    // Unlinks the child node at index; the document keeps it until it dies.
    void RemoveDomChild(int index);
    // Unlinks that attribute of this node's element; the document keeps it
    // until it dies.
    void RemoveDomAttribute(TXMLNode* attr);
    // Gives this attribute node a new value; its old text nodes are
    // unlinked first and kept, as removed nodes are, for a handle held on them.
    void ReplaceAttributeValue(const std::string& value);
    void DropChildList();
    void DropAttributeList();
    template <class I>
    std::shared_ptr<I> Share(I* p) const;
    // The handle of a node object as interface I (IntfCast's rule, without
    // the handle in between).
    template <class I>
    std::shared_ptr<I> ShareAs(TXMLNode* p) const;

protected:
    // Children of that name in namespaceURI (null: this node's namespace)
    // get node objects of childNodeClass.
    void RegisterChildNode(std::string_view tagName, TXMLNodeClass childNodeClass,
                           const char* namespaceURI = nullptr);
    // RegisterChildNode for each row in order; a table that lives as long
    // as the program and has distinct names is used where it stands.
    void RegisterChildNodes(const TChildRegistrations& table);
    // A list hosted on this node (items named itemTag among its children).
    template <class C>
    C* CreateCollection(const TGUID& itemInterface, std::string_view itemTag,
                        std::string_view itemNamespace = {});

    // Accessor bodies of the bindings.
    std::string GetChildText(std::string_view name) { return GetChildText(name, IsQualified(name)); }
    // The same for a name known to have a prefix or not.
    std::string GetChildText(std::string_view name, bool qualified);
    // Whether a name has a prefix (a binding's names are known when compiled).
    static constexpr bool IsQualified(std::string_view name) { return name.find(':') != std::string_view::npos; }
    void SetChildText(std::string_view name, const std::string& value) {
        ChildElement(name)->SetText(value);
    }
    std::string GetAttributeText(std::string_view name);
    void SetAttributeText(std::string_view name, const std::string& value);
    template <class I>
    std::shared_ptr<I> GetChildNodeAs(std::string_view name, const char* namespaceURI = nullptr) {
        return ShareAs<I>(ReadChildElement(name, namespaceURI));
    }
    bool ReadsWithoutCreate() const;

    // A new, unlinked element: in this node's namespace (useOwnNs), or in
    // namespaceURI, declared on the element when it is not in scope.
    _xmlNode* NewElement(std::string_view tagName, std::string_view namespaceURI, bool useOwnNs,
                         bool generatePrefix);

private:
    friend class TXMLDocument;
    friend class TXMLNodeList;
    // A registration in the node's own namespace keeps no copy of it: the
    // node's element names it.
    struct Registration {
        std::string Name;
        std::string Namespace;  // when not OwnNamespace
        bool OwnNamespace;
        TXMLNodeClass Class;
    };
    std::string_view NamespaceOf(const Registration& r) const;
    void AddRegistration(std::string_view tagName, TXMLNodeClass childNodeClass, const char* namespaceURI);
    // Copies the shared table into the own registrations before a
    // registration changes them.
    void OwnRegistrations();
    TXMLNodeClass ChildClassFor(_xmlNode* child) const;
    TXMLNode* CollectionFor(TXMLNodeClass cls, const TGUID& itemInterface, std::string_view itemTag,
                            std::string_view itemNamespace);

    _xmlNode* node_;
    TXMLNode* parent_;
    TXMLDocument* doc_;
    TXMLNode* host_;
    // The object of a DOM child, made once: from the child list when it is
    // built, else on its own by a lookup (which the list takes when it is
    // built).
    TXMLNode* ChildObject(_xmlNode* child);
    TXMLNode* FoundChild(_xmlNode* child);
    // The object a lookup made for that DOM child of this node, if any.
    TXMLNode* KnownChild(_xmlNode* child) const;
    // Names made as the child's object here; where the child names another
    // parent's object, made is kept aside (or, when not asked, nowhere).
    void Remember(_xmlNode* child, TXMLNode* made, bool aside);
    // The children's objects made by lookups are not taken again.
    void ForgetChildren();
    // The first child element of that name in this node's namespace.
    _xmlNode* FindChildDom(std::string_view name, bool qualified);

    std::unique_ptr<TXMLNodeList> childList_;
    // Children that reads asked for and that are not in the document yet,
    // by the name and namespace they were asked by.
    struct DetachedChild {
        std::string Name;
        std::string Namespace;
        bool OwnNamespace;
        TXMLNode* Node;
    };
    bool detached_ = false;
    bool madeKids_ = false;  // a lookup made an object for a child
    TXMLNode* FindDetached(std::string_view name, const char* namespaceURI);
    // What few nodes need, made on first use in the document's arena: a
    // node object stays small, as a document makes thousands of them.
    struct Extras {
        std::vector<std::pair<_xmlNode*, TXMLNode*>> Loose;  // see KnownChild
        std::vector<DetachedChild> DetachedKids;
        std::unique_ptr<TXMLNodeList> AttrList;
        std::vector<Registration> Regs;  // own registrations
    };
    Extras* more_ = nullptr;
    Extras& More();
    const TChildRegistrations* sharedRegs_ = nullptr;  // then there are no own ones
    unsigned childStamp_ = 0;
};

class TXMLNodeCollection : public TXMLNode, public virtual IXMLNodeCollection {
public:
    using TXMLNode::TXMLNode;
    bool QueryInterface(const TGUID& iid, void** obj) override;
    // Completes the construction: the item namespace defaults to the
    // namespace of the collection's element.
    void AfterConstruction() override;

    int Count() override;
    IXMLNodePtr Nodes(int index) override;
    void Delete(int index) override;
    int Remove(const IXMLNodePtr& node) override;
    void Clear() override;

    // Set by the owner that creates a hosted list, or by an element type
    // that is itself a list in its AfterConstruction.
    std::string ItemTag;
    TGUID ItemInterface = IXMLNode::IID;
    std::string ItemNS;

protected:
    // A new item element inserted before the child node at index of the
    // list's element (-1 or the child count: appended).
    IXMLNodePtr AddItem(int index);
    TXMLNode* ItemAt(int index);  // EListError outside the items
    // The text of an item element, by the single-text rule.
    std::string ItemText(int index) { return ItemAt(index)->Text(); }

private:
    bool IsItem(TXMLNode* node);
    std::vector<TXMLNode*>& Items();
    std::vector<TXMLNode*> items_;
    unsigned itemsStamp_ = ~0u;
};

// Memory of a document's node objects: handed out in order from blocks
// that go, when the document dies, to its thread's spare blocks, which the
// next document takes; a run of documents makes no new memory for them.
class TNodeArena {
public:
    TNodeArena() = default;
    TNodeArena(const TNodeArena&) = delete;
    TNodeArena& operator=(const TNodeArena&) = delete;
    ~TNodeArena();
    void* Allocate(size_t size, size_t align) {
        const uintptr_t at = (reinterpret_cast<uintptr_t>(cur_) + (align - 1)) & ~uintptr_t(align - 1);
        if (!cur_ || at + size > reinterpret_cast<uintptr_t>(end_)) return Grow(size, align);
        cur_ = reinterpret_cast<char*>(at + size);
        return reinterpret_cast<void*>(at);
    }

    struct Block {
        Block* Next;
        size_t Size;  // the whole block's, this header included
    };

private:
    void* Grow(size_t size, size_t align);
    Block* blocks_ = nullptr;
    char* cur_ = nullptr;
    char* end_ = nullptr;
};

class TXMLDocument : public IXMLDocument, public std::enable_shared_from_this<TXMLDocument> {
public:
    // Use the factories below: handles need the document to be shared.
    explicit TXMLDocument(std::string fileName = "");
    ~TXMLDocument() override;
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    bool QueryInterface(const TGUID& iid, void** obj) override;
    bool Active() override { return dom_ != nullptr; }
    void SetActive(bool value) override;
    IXMLNodePtr Node() override;
    IXMLNodeListPtr ChildNodes() override;
    IXMLNodePtr DocumentElement() override;
    void SetDocumentElement(const IXMLNodePtr& element) override;
    bool IsEmptyDoc() override;
    std::string FileName() override { return fileName_; }
    void SetFileName(const std::string& value) override;
    TXMLDocOptions Options() override { return options_; }
    void SetOptions(TXMLDocOptions value) override { options_ = value; }
    TParseOptions ParseOptions() override { return parseOptions_; }
    void SetParseOptions(TParseOptions value) override { parseOptions_ = value; }
    std::string NodeIndentStr() override { return indent_; }
    void SetNodeIndentStr(const std::string& value) override { indent_ = value; }
    std::string Encoding() override;
    void SetEncoding(const std::string& value) override;
    std::string Version() override;
    void SetVersion(const std::string& value) override;
    std::string XML() override;
    void SetXML(const std::string& value) override;
    void LoadFromFile(const std::string& fileName = "") override;
    void LoadFromXML(const std::string& xml) override;
    void SaveToFile(const std::string& fileName = "") override;
    std::string SaveToXML() override;
    IXMLNodePtr AddChild(std::string_view tagName) override;
    IXMLNodePtr AddChild(std::string_view tagName, std::string_view namespaceURI) override;
    IXMLNodePtr GetDocBinding(std::string_view tagName, TXMLNodeClass docNodeClass,
                              std::string_view namespaceURI = {},
                              const TXMLBindingRules& rules = {}) override;
    // The rules of the document's last binding (the defaults before any).
    const TXMLBindingRules& BindingRules() const { return rules_; }

    // ---- used by the node objects -------------------------------------------
    _xmlDoc* Dom();  // activates on demand
    // Makes the node object and, unless told otherwise, completes its
    // construction.
    TXMLNode* MakeNode(TXMLNodeClass cls, const TNodeInit& init, bool construct = true);
    void* NodeMemory(size_t size, size_t align) { return arena_.Allocate(size, align); }
    TXMLNode* DocNode();
    // A namespace that no element declares (doNamespaceDecl off).
    _xmlNs* LooseNamespace(std::string_view uri, std::string_view prefix);
    // The node object of a node of this document (made as its parent's
    // list would make it), null for one that has none (a namespace node).
    TXMLNode* ObjectOf(_xmlNode* node);
    void KeepUnlinked(_xmlNode* node) { unlinked_.push_back(node); }

private:
    void Replace(_xmlDoc* dom);
    _xmlNode* DocumentElementDom();

    std::string fileName_;
    std::string pendingXml_;
    TXMLDocOptions options_ = DefaultDocOptions;
    TParseOptions parseOptions_ = 0;
    TXMLBindingRules rules_;
    std::string indent_ = "  ";
    _xmlDoc* dom_ = nullptr;
    TXMLNode* docNode_ = nullptr;
    struct Binding {
        std::string Name;
        std::string Namespace;
        TXMLNodeClass Class;
    };
    std::vector<Binding> bindings_;
    // Node objects live as long as the document: handles may outlast the
    // lists that made them. They lie in the arena, which is released after
    // the destructor has destroyed them.
    TNodeArena arena_;
    std::vector<TXMLNode*> nodes_;
    std::vector<_xmlDoc*> retired_;
    std::vector<_xmlNode*> unlinked_;
    std::vector<_xmlNs*> looseNs_;
};

// An inactive document over a file (or over text set through SetXML).
std::shared_ptr<TXMLDocument> NewXMLDocumentObject(const std::string& fileName = "");
// An active, empty document.
IXMLDocumentPtr NewXMLDocument(const std::string& version = "1.0");
IXMLDocumentPtr LoadXMLDocument(const std::string& fileName);
IXMLDocumentPtr LoadXMLData(const std::string& xml);

template <class I>
std::shared_ptr<I> TXMLNode::Share(I* p) const {
    if (!p) return nullptr;
    return std::shared_ptr<I>(doc_->shared_from_this(), p);
}

template <class I>
std::shared_ptr<I> TXMLNode::ShareAs(TXMLNode* p) const {
    if (!p) return nullptr;
    void* out = nullptr;
    if (!p->QueryInterface(I::IID, &out)) throw EIntfCastError("Interface not supported");
    return std::shared_ptr<I>(doc_->shared_from_this(), static_cast<I*>(out));
}

template <class C>
C* TXMLNode::CreateCollection(const TGUID& itemInterface, std::string_view itemTag,
                              std::string_view itemNamespace) {
    return static_cast<C*>(CollectionFor(ClassOf<C>, itemInterface, itemTag, itemNamespace));
}

}  // namespace xmldom
