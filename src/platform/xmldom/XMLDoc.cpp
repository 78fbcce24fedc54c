/*
 * Puts node objects over a libxml2 tree: Parse builds the tree, the document owns it, and TXMLNode
 * and TXMLNodeList read and edit it. Objects are made on demand by MakeNode, live in the
 * document's arena and die with the document, so removed nodes and replaced trees are parked
 * rather than freed. A child's class comes from the registrations on its parent, which must be in
 * place before the child's object is made or else drop the objects already made. Collections cache
 * their items and compare the parent's child stamp, so each change to a child list has to raise
 * it.
 */
#include "xmldom/XMLDoc.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <strings.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstring>

#include "rtl/Files.h"

namespace xmldom {

// ---- DOM helpers ----------------------------------------------------------------

namespace {

const char* Str(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
// The result points into the string itself, so the string must outlive the call it is passed to. A
// temporary written inside the same call expression lives long enough.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

bool IsElement(const xmlNode* n) { return n->type == XML_ELEMENT_NODE; }

// The namespace of an element or attribute; other nodes have none (and the
// document node keeps other fields where elements keep it).
const xmlNs* NodeNs(const xmlNode* n) {
    return (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) ? n->ns : nullptr;
}
std::string_view NsHref(const xmlNode* n) {
    const xmlNs* ns = NodeNs(n);
    return ns && ns->href ? std::string_view(Str(ns->href)) : std::string_view();
}
std::string_view NsPrefix(const xmlNode* n) {
    const xmlNs* ns = NodeNs(n);
    return ns && ns->prefix ? std::string_view(Str(ns->prefix)) : std::string_view();
}
// Lengths are compared first, so strncasecmp never reads past the shorter view, neither of which
// need end in a zero. Namespace URIs are compared this way throughout, while element and attribute
// names stay case-sensitive.
bool SameTextCI(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The node's name is the wanted name; most siblings differ in their first
// character, so no length is taken.
bool NameIs(const xmlNode* n, std::string_view want) {
    const char* name = Str(n->name);
    if (want.empty()) return name[0] == '\0';
    // The wanted view may lack a closing zero, so its size bounds the comparison. The last test is
    // reached only when that many characters matched, which keeps it inside the name: for "Item"
    // against a node "Items" strncmp gives 0, but name[4] is 's' and the match fails.
    return name[0] == want[0] && std::strncmp(name, want.data(), want.size()) == 0 && name[want.size()] == '\0';
}

// The node's name or its local name equals the wanted name exactly.
bool NameMatches(const xmlNode* n, std::string_view want) {
    if (NameIs(n, want)) return true;
    std::string_view prefix = NsPrefix(n);
    if (prefix.empty()) return false;
    std::string_view local = Str(n->name);
    // The size test comes first because the indexing and substr after it rely on it. For prefix
    // "a" and local name "Row", "a:Row" has 1 + 1 + 3 = 5 characters, and its three pieces are
    // then compared in place without building a joined string.
    return want.size() == prefix.size() + 1 + local.size() &&
           want.substr(0, prefix.size()) == prefix && want[prefix.size()] == ':' &&
           want.substr(prefix.size() + 1) == local;
}

// A registration of that name claims the child element in namespace ns,
// or (null) in the owner's own; an empty namespace claims it in any.
bool Claims(const xmlNode* child, std::string_view name, const char* ns, const xmlNode* owner) {
    if (!NameMatches(child, name)) return false;
    if (ns) return !*ns || SameTextCI(NsHref(child), ns);
    // Two pointers to one declaration, or two nulls, settle the common case without comparing
    // text. Otherwise an owner without a namespace claims the child in any namespace, and an owner
    // with one needs the same URI, ignoring case.
    if (NodeNs(child) == NodeNs(owner)) return true;  // the same declaration
    const std::string_view own = NsHref(owner);
    return own.empty() || SameTextCI(NsHref(child), own);
}

// Splits at the first colon: "a:Row" gives "a" and "Row", and "Row" gives an empty prefix. "a:"
// gives an empty local name, which NewElement refuses.
std::pair<std::string, std::string> SplitName(std::string_view qname) {
    auto colon = qname.find(':');
    if (colon == std::string_view::npos) return {std::string(), std::string(qname)};
    return {std::string(qname.substr(0, colon)), std::string(qname.substr(colon + 1))};
}

// Links without libxml2's merging of adjacent text nodes, which would free
// a node that has a node object.
void LinkChild(xmlNode* parent, xmlNode* child, xmlNode* before) {
    // The child must already be out of any tree, since its former neighbours are not touched here,
    // and a given "before" must be a child of this parent. A null "before" appends; otherwise the
    // child goes directly in front of it. In both branches the parent's first and last pointers
    // are kept right.
    child->parent = parent;
    if (!before) {
        child->prev = parent->last;
        child->next = nullptr;
        if (parent->last) parent->last->next = child;
        else parent->children = child;
        parent->last = child;
    } else {
        child->next = before;
        child->prev = before->prev;
        if (before->prev) before->prev->next = child;
        else parent->children = child;
        before->prev = child;
    }
}

// xmlNodeGetContent returns a fresh copy of the text gathered below the node, which has to be
// released with xmlFree once it is in the string. A null result reads as empty text.
std::string NodeContent(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string r = c ? Str(c) : "";
    xmlFree(c);
    return r;
}

// Counts the node itself and its element ancestors, stopping at the document node. The root
// element gives 1 and its child 2, which InsertDomChild uses as the number of indent steps for a
// new child.
int Depth(const xmlNode* n) {
    int d = 0;
    for (const xmlNode* p = n; p && p->type == XML_ELEMENT_NODE; p = p->parent) ++d;
    return d;
}

// Serializes the whole document with its XML declaration. The length comes from libxml2 rather
// than from a closing zero, so encodings whose output contains zero bytes come through whole; a
// null buffer gives an empty string.
std::string Dump(xmlDoc* doc, const char* encoding) {
    xmlChar* buf = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &size, encoding);
    std::string r(buf ? Str(buf) : "", buf ? size_t(size) : 0);
    xmlFree(buf);
    return r;
}

// Line number (1-based) of text, without its line break, and cut to its
// first count characters (UTF-8 sequences are kept whole).
std::string SourceLine(const std::string& text, int number, size_t count) {
    size_t begin = 0;
    for (int n = 1; n < number && begin != std::string::npos; ++n) {
        begin = text.find('\n', begin);
        if (begin != std::string::npos) ++begin;
    }
    if (begin == std::string::npos || begin > text.size()) return std::string();
    size_t end = text.find('\n', begin);
    std::string line = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t chars = 0, cut = 0;
    // Each round takes one lead byte and then its continuation bytes (those of the form 10xxxxxx),
    // so a two-byte letter counts as one character and is never cut in half.
    while (cut < line.size() && chars < count) {
        ++cut;
        while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
        ++chars;
    }
    return line.substr(0, cut);
}

// The reason, then the line and the start of that line, so that the clerk
// sees where the document broke.
std::string ParseErrorText(const std::string& reason, int line, const std::string& text) {
    return reason + "\r\n" + "Line" + ": " + std::to_string(line) + "\r\n" + SourceLine(text, line, 40);
}

// The parser goes on after the first fault and reports what follows from
// it; the first one is the reason.
struct FirstParseError {
    bool Set = false;
    std::string Message;
    int Line = 0;
};
// The handler ignores its context argument, so Parse hands over its record through this pointer.
// It is per thread, so parses on different threads don't mix, and it points at a local of Parse,
// which is why Parse clears it as soon as the read returns.
thread_local FirstParseError* tFirstError = nullptr;

void KeepFirstError(void*, xmlError* e) {
    // Warnings lie below XML_ERR_ERROR and are skipped, so they can't take the place of the fault
    // that really stopped the document. Once a record is set, later errors are dropped.
    if (!tFirstError || tFirstError->Set || !e || e->level < XML_ERR_ERROR) return;
    tFirstError->Set = true;
    tFirstError->Message = e->message ? e->message : "";
    tFirstError->Line = e->line;
}

// Parses text without touching the network, loading no DTD and expanding
// no external entity; malformed text fails with the parser's line.
xmlDoc* Parse(const std::string& text, TParseOptions parseOptions) {
    xmlParserCtxt* ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EXMLDocError("Out of memory");
    // Short texts are kept inside their node (no allocation each): libxml2's
    // own tree functions free and replace such a text as any other.
    int opts = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    // Without poPreserveWhiteSpace the parser drops blank text between elements, so indentation in
    // the source does not turn up as text nodes in child lists.
    if (!(parseOptions & poPreserveWhiteSpace)) opts |= XML_PARSE_NOBLANKS;
    FirstParseError first;
    tFirstError = &first;
    ctxt->sax->serror = KeepFirstError;
    xmlDoc* doc = xmlCtxtReadMemory(ctxt, text.data(), int(text.size()), nullptr, nullptr, opts);
    tFirstError = nullptr;
    // The message is copied out before the context is freed, because the last error belongs to the
    // context. The handler's first error is preferred, then the context's last one, then a fixed
    // text; with no error record at all the line is 0 and the quoted source is the first line.
    if (!doc || !ctxt->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        std::string msg = first.Set ? first.Message : e && e->message ? e->message : "Invalid XML document";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r')) msg.pop_back();
        int line = first.Set ? first.Line : e ? e->line : 0;
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        throw EXMLDocError(ParseErrorText(msg, line, text), line);
    }
    xmlFreeParserCtxt(ctxt);
    if ((parseOptions & poProhibitDTD) && (doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        const size_t at = text.find("<!DOCTYPE");
        const int line = at == std::string::npos ? 1 : 1 + int(std::count(text.begin(), text.begin() + at, '\n'));
        throw EXMLDocError(ParseErrorText("DTD is prohibited", line, text), line);
    }
    return doc;
}

[[noreturn]] void NotFound(std::string_view name) {
    throw EXMLDocError("Node \"" + std::string(name) + "\" not found");
}

}  // namespace

// A null variant raises a cast error here instead of turning into text, which sets this apart from
// SetNodeValue and SetAttribute, where the value goes straight to VarToStr.
std::string VarToText(const rtl::Variant& v) {
    if (v.IsNull())
        throw EVariantTypeCastError(std::string("Could not convert variant of type (") +
                                    rtl::VarTypeName(rtl::VarType::Null) + ") into type (" +
                                    rtl::VarTypeName(rtl::VarType::String) + ")");
    return rtl::VarToStr(v);
}

// ---- node lists -------------------------------------------------------------------

class TXMLNodeList : public IXMLNodeList {
public:
    // One class serves both the children and the attributes of a node, and the flag picks the
    // rules. The owner node holds the list, while the node objects in it belong to the document,
    // so dropping entries never destroys an object someone still holds.
    TXMLNodeList(TXMLNode* owner, bool attributes) : owner_(owner), attributes_(attributes) {}

    bool QueryInterface(const TGUID& iid, void** obj) override {
        if (iid == IXMLNodeList::IID || iid == IInterface::IID) {
            *obj = static_cast<IXMLNodeList*>(this);
            return true;
        }
        return false;
    }
    int Count() override { return int(Nodes_.size()); }
    IXMLNodePtr Nodes(int index) override { return Share(At(index)); }
    // By name this follows the absent-node rules: a missing child or attribute may be created,
    // kept aside or reported as an error, depending on the document's options. FindNode below
    // returns null for a missing node and creates nothing.
    IXMLNodePtr Nodes(std::string_view name) override {
        return Share(attributes_ ? owner_->AttributeNode(name) : owner_->ReadChildElement(name));
    }
    IXMLNodePtr FindNode(std::string_view name) override {
        return Share(attributes_ ? owner_->FindAttributeNode(name) : owner_->FindChildElement(name));
    }
    IXMLNodePtr FindNode(std::string_view name, std::string_view namespaceURI) override {
        if (attributes_) {
            for (TXMLNode* n : Nodes_)
                if (NameMatches(n->DOMNode(), name) && SameTextCI(NsHref(n->DOMNode()), namespaceURI))
                    return Share(n);
            return nullptr;
        }
        return Share(owner_->FindChildElement(name, namespaceURI));
    }
    // The index counts all entries, text and comments included, but for children only elements are
    // compared by name. In a list of a text node followed by the element "Row", "Row" is found at
    // 1.
    int IndexOf(std::string_view name) override {
        for (size_t i = 0; i < Nodes_.size(); ++i)
            if ((attributes_ || IsElement(Nodes_[i]->DOMNode())) && NameMatches(Nodes_[i]->DOMNode(), name))
                return int(i);
        return -1;
    }
    // Compares the DOM nodes rather than the objects, because one DOM node can have several
    // objects, such as a node and a collection made over it by CollectionFor.
    int IndexOf(const IXMLNodePtr& node) override {
        if (!node) return -1;
        for (size_t i = 0; i < Nodes_.size(); ++i)
            if (Nodes_[i]->DOMNode() == node->DOMNode()) return int(i);
        return -1;
    }
    IXMLNodePtr First() override { return Nodes_.empty() ? nullptr : Share(Nodes_.front()); }
    IXMLNodePtr Last() override { return Nodes_.empty() ? nullptr : Share(Nodes_.back()); }
    int Add(const IXMLNodePtr& node) override {
        Insert(-1, node);
        return IndexOf(node);
    }
    // Moves or adds a node. All refusals come before the first change, so a rejected call leaves
    // both the old and the new parent as they were.
    void Insert(int index, const IXMLNodePtr& node) override {
        if (attributes_) throw EXMLDocError("Attributes are set by name");
        xmlNode* dom = node ? node->DOMNode() : nullptr;
        // A node of another document, or of a tree this document has since replaced, can't be
        // linked here: its names and memory belong to that tree.
        if (!dom || dom->doc != owner_->Document()->Dom() || dom->type == XML_ATTRIBUTE_NODE ||
            dom->type == XML_DOCUMENT_NODE)
            throw EXMLDocError("Node cannot be added here");
        // Walks from the owner up to the top: a node put below itself would close a loop and cut
        // the branch off from the document.
        for (xmlNode* p = owner_->DOMNode(); p; p = p->parent)
            if (p == dom) throw EXMLDocError("Node cannot be added here");
        const int count = Count();
        if (index < -1 || index > count) throw EArgumentOutOfRangeException("Argument out of range");
        // Detach from where it stands now, through that parent's list.
        auto held = dynamic_cast<TXMLNode*>(node.get());
        // The old parent's list has to lose its entry before the DOM is changed, and its stamp
        // must rise so that a collection over that parent reads its items again.
        if (held && held->Parent() && dom->parent) {
            TXMLNodeList& from = held->Parent()->ChildList();
            for (size_t i = 0; i < from.Nodes_.size(); ++i)
                if (from.Nodes_[i]->DOMNode() == dom) {
                    // Taking the node out of the same list moves later entries down by one. Moving
                    // entry 1 to index 3 therefore inserts at 2, in front of the same neighbour
                    // the caller meant.
                    if (&from == this && int(i) < index) --index;
                    from.Nodes_.erase(from.Nodes_.begin() + long(i));
                    ++from.owner_->Self()->childStamp_;
                    break;
                }
        }
        // The node is only unlinked, not freed, and InsertDomChild links it again and makes an
        // object of the class registered under the new parent.
        xmlUnlinkNode(dom);
        owner_->InsertDomChild(dom, index);
    }
    int Delete(int index) override {
        // Called for its range check alone, so that a bad index throws before anything is removed.
        At(index);
        if (attributes_) {
            owner_->RemoveDomAttribute(Nodes_[size_t(index)]);
        } else {
            owner_->RemoveDomChild(index);
        }
        return index;
    }
    int Delete(std::string_view name) override {
        int i = IndexOf(name);
        if (i >= 0) Delete(i);
        return i;
    }
    int Remove(const IXMLNodePtr& node) override {
        int i = IndexOf(node);
        if (i >= 0) Delete(i);
        return i;
    }
    void Clear() override {
        while (Count() > 0) Delete(Count() - 1);
    }
    IXMLNodePtr Owner() override { return Share(owner_); }

    TXMLNode* At(int index) {
        if (index < 0 || index >= Count())
            throw EListError("List index out of bounds (" + std::to_string(index) + ")");
        return Nodes_[size_t(index)];
    }
    IXMLNodePtr Share(TXMLNode* n) { return owner_->Share<IXMLNode>(n); }

    std::vector<TXMLNode*> Nodes_;
    // False means the entries must be collected again from the DOM before use. ChildList and
    // AttributeList do that; the drop methods clear the flag together with the entries.
    bool Built = false;

private:
    TXMLNode* owner_;
    bool attributes_;
};

// ---- nodes ------------------------------------------------------------------------

TXMLNode::TXMLNode(const TNodeInit& init)
    : node_(init.Node), parent_(init.Parent), doc_(init.Document), host_(init.Host) {}

TXMLNode::~TXMLNode() {
    // The extras were placed in the arena with placement new, so their destructor is called by
    // hand to release what their vectors and list hold, and no delete may follow.
    if (more_) more_->~Extras();  // its memory goes with the arena
}

// Registrations, detached children, loose objects and the attribute list sit in a side record made
// on first need, so a plain node pays for one pointer only. Code that merely reads must test more_
// and not call this, or it would allocate the record.
TXMLNode::Extras& TXMLNode::More() {
    if (!more_) more_ = new (doc_->NodeMemory(sizeof(Extras), alignof(Extras))) Extras();
    return *more_;
}

bool TXMLNode::QueryInterface(const TGUID& iid, void** obj) {
    if (iid == IXMLNode::IID || iid == IInterface::IID) {
        *obj = static_cast<IXMLNode*>(this);
        return true;
    }
    return false;
}

// Lists, registrations and stamps are kept on the node that Self() returns, so an object laid over
// another node shares that node's children instead of keeping a second set.
TXMLNodeList& TXMLNode::ChildList() {
    TXMLNode* s = Self();
    if (!s->childList_) s->childList_ = std::make_unique<TXMLNodeList>(s, false);
    TXMLNodeList& l = *s->childList_;
    if (!l.Built) {
        l.Nodes_.clear();
        l.Built = true;  // the objects made now go to the list only
        for (xmlNode* c = s->node_->children; c; c = c->next) l.Nodes_.push_back(s->ChildObject(c));
        // ChildObject looks into Loose during the loop to reuse objects made by earlier lookups,
        // so it can be emptied only afterwards, when the list itself holds those objects.
        if (s->more_) s->more_->Loose.clear();
        ++s->childStamp_;
    }
    return l;
}

// The single way from a DOM child to its object while no list is built. Elements get the class
// registered for them on this parent, other nodes and unclaimed elements a plain TXMLNode. The
// object is remembered only when no built list will hold it, so that the next lookup returns the
// same one.
TXMLNode* TXMLNode::ChildObject(xmlNode* c) {
    TXMLNode* s = Self();
    // A child made before the list, by a lookup, keeps its object.
    if (TXMLNode* known = s->KnownChild(c)) return known;
    TXMLNodeClass cls = IsElement(c) ? s->ChildClassFor(c) : nullptr;
    TXMLNode* made = doc_->MakeNode(cls ? cls : ClassOf<TXMLNode>, {c, s, doc_, nullptr});
    if (!(s->childList_ && s->childList_->Built)) s->Remember(c, made, true);
    return made;
}

// A DOM node names the object a lookup made for it (in libxml2's field for
// the application's own use, which its copies leave empty), so finding it
// again takes no search; a second object of the same parent node (a
// document node made again) keeps its own aside.
TXMLNode* TXMLNode::KnownChild(xmlNode* c) const {
    auto* o = static_cast<TXMLNode*>(c->_private);
    // The parent test matters after the document node has been made again: the children's _private
    // may still name objects of the former document node, whose registrations are out of date, and
    // those must not be handed out under the new one.
    if (o && o->parent_ == this) return o;
    if (more_)
        for (const auto& [dom, object] : more_->Loose)
            if (dom == c) return object;
    return nullptr;
}

// The DOM field is taken when it is empty or already names an object of this parent. If it belongs
// to another parent's object, the new one goes to Loose when asked; InsertDomChild does not ask,
// since its list holds the object anyway.
void TXMLNode::Remember(xmlNode* c, TXMLNode* made, bool aside) {
    auto* o = static_cast<TXMLNode*>(c->_private);
    if (!o || o->parent_ == this) c->_private = made;
    else if (aside) More().Loose.emplace_back(c, made);
    madeKids_ = true;
}

void TXMLNode::ForgetChildren() {
    if (!madeKids_) return;
    // Clears only the entries that name objects of this parent. The objects themselves stay alive
    // in the arena, so handles to them go on working, but the next lookup makes new ones.
    for (xmlNode* c = node_->children; c; c = c->next)
        if (c->_private && static_cast<TXMLNode*>(c->_private)->parent_ == this) c->_private = nullptr;
    if (more_) more_->Loose.clear();
    madeKids_ = false;
}

TXMLNodeList& TXMLNode::AttributeList() {
    TXMLNode* s = Self();
    std::unique_ptr<TXMLNodeList>& list = s->More().AttrList;
    if (!list) list = std::make_unique<TXMLNodeList>(s, true);
    TXMLNodeList& l = *list;
    if (!l.Built) {
        l.Nodes_.clear();
        // The properties field exists only on elements, so for other nodes the list stays empty.
        // Attribute objects are made anew each time the list is rebuilt; an object held from
        // before still points to the same attribute.
        if (IsElement(s->node_))
            for (xmlAttr* a = s->node_->properties; a; a = a->next)
                l.Nodes_.push_back(doc_->MakeNode(ClassOf<TXMLNode>,
                                                  {reinterpret_cast<xmlNode*>(a), s, doc_, nullptr}));
        l.Built = true;
    }
    return l;
}

// Forgets the objects made by lookups as well as the list, so that the children are made again
// with the classes registered by then. The stamp rises only if a list was built, because
// collections take their items from a built list.
void TXMLNode::DropChildList() {
    TXMLNode* s = Self();
    s->ForgetChildren();
    if (s->childList_ && s->childList_->Built) {
        s->childList_->Built = false;
        s->childList_->Nodes_.clear();
        ++s->childStamp_;
    }
}

void TXMLNode::DropAttributeList() {
    TXMLNode* s = Self();
    if (s->more_ && s->more_->AttrList) {
        s->more_->AttrList->Built = false;
        s->more_->AttrList->Nodes_.clear();
    }
}

// A registration in the node's own namespace stores a flag instead of the URI, and the URI is read
// from the element each time it is compared.
std::string_view TXMLNode::NamespaceOf(const Registration& r) const {
    return r.OwnNamespace ? NsHref(node_) : std::string_view(r.Namespace);
}

TXMLNodeClass TXMLNode::ChildClassFor(xmlNode* child) const {
    // A node uses either a shared table or its own rows, never both, and in each the first row
    // that claims the child decides.
    if (sharedRegs_) {
        // a name without a prefix is claimed only by a row whose name begins
        // as it does
        const char first = child->name[0];
        const bool prefixed = !NsPrefix(child).empty();
        for (const TChildRegistration& r : sharedRegs_->Rows())
            if ((prefixed || r.Name[0] == first) && Claims(child, r.Name, r.Namespace, node_)) return r.Class;
        return nullptr;
    }
    if (!more_) return nullptr;
    // A null namespace makes Claims compare with the owner's own one, while an empty string claims
    // the name in any namespace.
    for (const Registration& r : more_->Regs)
        if (Claims(child, r.Name, r.OwnNamespace ? nullptr : r.Namespace.c_str(), node_)) return r.Class;
    return nullptr;
}

// Looks for a name that occurs twice, whatever the namespaces. Only a table of distinct names may
// be shared as it stands; for others a later row may have to replace an earlier one, which
// AddRegistration does row by row.
TChildRegistrations::TChildRegistrations(std::initializer_list<TChildRegistration> rows) : rows_(rows) {
    for (size_t i = 0; i < rows_.size() && distinct_; ++i)
        for (size_t j = 0; j < i; ++j)
            if (std::string_view(rows_[i].Name) == rows_[j].Name) {
                distinct_ = false;
                break;
            }
}

void TXMLNode::RegisterChildNode(std::string_view tagName, TXMLNodeClass childNodeClass,
                                 const char* ns) {
    // A shared table can't take another row, so it is first copied into the node's own rows.
    // Children are dropped last, since objects made before this call may have the wrong class.
    TXMLNode* s = Self();
    s->OwnRegistrations();
    s->AddRegistration(tagName, childNodeClass, ns);
    s->DropChildList();
}

void TXMLNode::RegisterChildNodes(const TChildRegistrations& table) {
    TXMLNode* s = Self();
    if (table.Rows().empty()) return;
    // The usual case stores only the table's address, so many nodes of one class share its rows.
    // The table must therefore outlive those nodes. A node that already has registrations, or a
    // table with a repeated name, takes the slower way below.
    if (table.Distinct() && !s->sharedRegs_ && (!s->more_ || s->more_->Regs.empty())) {
        s->sharedRegs_ = &table;
        s->DropChildList();
        return;
    }
    for (const TChildRegistration& r : table.Rows()) RegisterChildNode(r.Name, r.Class, r.Namespace);
}

void TXMLNode::OwnRegistrations() {
    if (!sharedRegs_) return;
    const TChildRegistrations* table = sharedRegs_;
    // Cleared before the rows are copied, so that the node is never left with both a shared table
    // and rows of its own.
    sharedRegs_ = nullptr;
    for (const TChildRegistration& r : table->Rows()) AddRegistration(r.Name, r.Class, r.Namespace);
}

void TXMLNode::AddRegistration(std::string_view tagName, TXMLNodeClass childNodeClass, const char* ns) {
    TXMLNode* s = this;
    const std::string_view namespaceURI = ns ? std::string_view(ns) : NsHref(s->node_);
    std::vector<Registration>& regs = s->More().Regs;
    // Name and namespace together are the key, and a second registration under it replaces the
    // class. In an element of namespace "urn:a", registering "Row" with a null namespace and then
    // with "urn:a" gives one row holding the second class.
    auto it = std::find_if(regs.begin(), regs.end(), [&](const Registration& r) {
        return r.Name == tagName && s->NamespaceOf(r) == namespaceURI;
    });
    if (it != regs.end()) {
        it->Class = childNodeClass;
    } else {
        if (regs.empty()) regs.reserve(8);
        const bool own = namespaceURI == NsHref(s->node_);
        regs.push_back({std::string(tagName), own ? std::string() : std::string(namespaceURI), own, childNodeClass});
    }
}

TXMLNode* TXMLNode::CollectionFor(TXMLNodeClass cls, const TGUID& itemInterface,
                                  std::string_view itemTag, std::string_view itemNamespace) {
    TXMLNode* s = Self();
    // Makes a second object over the same DOM node, with s as its host. AfterConstruction is held
    // back until the item settings are in place, because it fills an empty item namespace from the
    // node and derived classes may read the settings there.
    TXMLNode* made = doc_->MakeNode(cls, {s->node_, s->parent_, doc_, s}, false);
    auto* c = dynamic_cast<TXMLNodeCollection*>(made);
    if (!c) throw EIntfCastError("Interface not supported");
    c->ItemInterface = itemInterface;
    c->ItemTag = std::string(itemTag);
    c->ItemNS = std::string(itemNamespace);
    c->AfterConstruction();
    return c;
}

// A lookup walks the DOM children and makes the object of the one it finds
// only: reading a few fields of a large element builds no list.
// Only a name with a prefix can match a node by its prefix and local name.
xmlNode* TXMLNode::FindChildDom(std::string_view name, bool qualified) {
    TXMLNode* s = Self();
    const xmlNs* own = NodeNs(s->node_);
    // An element without a namespace finds its children by name in any namespace. Otherwise the
    // child must share the declaration or, failing that quick pointer test, have the same URI. The
    // first match in document order wins.
    const bool anyNs = !own || !own->href || !*own->href;
    for (xmlNode* d = s->node_->children; d; d = d->next)
        if (IsElement(d) && (qualified ? NameMatches(d, name) : NameIs(d, name)) &&
            (anyNs || d->ns == own || SameTextCI(NsHref(d), Str(own->href))))
            return d;
    return nullptr;
}

TXMLNode* TXMLNode::FindChildElement(std::string_view name) {
    xmlNode* d = FindChildDom(name, IsQualified(name));
    return d ? FoundChild(d) : nullptr;
}

// A child that holds one text node is read where it stands, without a node
// object; any other goes through its object (an empty one gets its text
// node, an absent one the absent-element rule).
std::string TXMLNode::GetChildText(std::string_view name, bool qualified) {
    if (xmlNode* d = FindChildDom(name, qualified)) {
        const xmlNode* c = d->children;
        if (c && c == d->last && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
            return c->content ? Str(c->content) : "";
        return FoundChild(d)->Text();
    }
    // An absent child reads as empty text with doReadWithoutCreate. Without that option
    // ChildElement either creates it, so that a read changes the document, or throws when creation
    // is off.
    if (ReadsWithoutCreate()) return std::string();
    return ChildElement(name)->Text();
}

// An attribute is read where it stands, without the attribute list's node
// objects; an absent one goes through the absent-node rule.
std::string TXMLNode::GetAttributeText(std::string_view name) {
    xmlNode* self = Self()->node_;
    if (IsElement(self))
        for (xmlAttr* a = self->properties; a; a = a->next)
            if (NameMatches(reinterpret_cast<xmlNode*>(a), name)) {
                const xmlNode* t = a->children;
                // An attribute with no text node, or with several pieces such as entity
                // references, goes through NodeContent, which joins them.
                if (t && !t->next && t->type == XML_TEXT_NODE) return t->content ? Str(t->content) : "";
                return NodeContent(reinterpret_cast<xmlNode*>(a));
            }
    if (ReadsWithoutCreate()) return std::string();
    return AttributeNode(name)->Text();
}

TXMLNode* TXMLNode::FindChildElement(std::string_view name, std::string_view namespaceURI) {
    TXMLNode* s = Self();
    // The namespace has to match here, with no exception for an owner without one: a child without
    // a namespace is found only for an empty URI.
    for (xmlNode* d = s->node_->children; d; d = d->next)
        if (IsElement(d) && NameMatches(d, name) && SameTextCI(NsHref(d), namespaceURI)) return FoundChild(d);
    return nullptr;
}

TXMLNode* TXMLNode::FoundChild(xmlNode* d) {
    TXMLNode* s = Self();
    // Once the list is built it is the authority on which object stands for a child, so it is
    // searched first. Before that ChildObject finds or makes the object, and no list is built for
    // a single lookup.
    if (s->childList_ && s->childList_->Built) {
        for (TXMLNode* n : s->childList_->Nodes_)
            if (n->node_ == d) return n;
        // a node put in behind the list's back: an object of its own each time
        TXMLNodeClass cls = IsElement(d) ? s->ChildClassFor(d) : nullptr;
        return doc_->MakeNode(cls ? cls : ClassOf<TXMLNode>, {d, s, doc_, nullptr});
    }
    return ChildObject(d);
}

TXMLNode* TXMLNode::FindAttributeNode(std::string_view name) {
    // The first match in document order counts. A wanted name without a prefix is compared with
    // the local name only, so "id" also finds "x:id"; "x:id" needs that prefix or a node whose
    // stored name contains the colon.
    for (TXMLNode* n : AttributeList().Nodes_)
        if (NameMatches(n->node_, name)) return n;
    return nullptr;
}

// Used by writes, so the result is in the document when it returns. A child that an earlier read
// made and kept aside is linked now rather than made twice, so handles from that read see what is
// written.
TXMLNode* TXMLNode::ChildElement(std::string_view name) {
    if (TXMLNode* n = FindChildElement(name)) return n;
    if (!(doc_->Options() & doNodeAutoCreate)) NotFound(name);
    if (TXMLNode* d = FindDetached(name, nullptr)) {
        d->Attach();
        return d;
    }
    return InsertDomChild(NewElement(name, {}, true, false), -1);
}

TXMLNode* TXMLNode::ChildElement(std::string_view name, const char* namespaceURI) {
    if (!namespaceURI) return ChildElement(name);
    if (TXMLNode* n = FindChildElement(name, namespaceURI)) return n;
    if (!(doc_->Options() & doNodeAutoCreate)) NotFound(name);
    if (TXMLNode* d = FindDetached(name, namespaceURI)) {
        d->Attach();
        return d;
    }
    return InsertDomChild(NewElement(name, namespaceURI, false, false), -1);
}

bool TXMLNode::ReadsWithoutCreate() const { return doc_->Options() & doReadWithoutCreate; }

TXMLNode* TXMLNode::FindDetached(std::string_view name, const char* namespaceURI) {
    TXMLNode* s = Self();
    if (!s->more_) return nullptr;
    // The key is the way the child was asked for: a request without a URI and one with a URI are
    // kept as separate entries, even if the URI happens to be the node's own.
    for (const DetachedChild& d : s->more_->DetachedKids)
        if (d.Name == name && (namespaceURI ? !d.OwnNamespace && d.Namespace == namespaceURI : d.OwnNamespace))
            return d.Node;
    return nullptr;
}

// An absent child is made as the write would make it, but kept out of the
// document: its element is linked only by Attach.
TXMLNode* TXMLNode::ReadChildElement(std::string_view name, const char* namespaceURI) {
    if (!ReadsWithoutCreate()) return ChildElement(name, namespaceURI);
    if (TXMLNode* n = namespaceURI ? FindChildElement(name, namespaceURI) : FindChildElement(name)) return n;
    if (TXMLNode* d = FindDetached(name, namespaceURI)) return d;
    TXMLNode* s = Self();
    xmlNode* e = namespaceURI ? NewElement(name, namespaceURI, false, false) : NewElement(name, {}, true, false);
    // Nothing in the tree holds this element yet, so the document records it and frees it at the
    // end unless it has been linked by then.
    doc_->KeepUnlinked(e);
    TXMLNodeClass cls = s->ChildClassFor(e);
    TXMLNode* made = doc_->MakeNode(cls ? cls : ClassOf<TXMLNode>, {e, s, doc_, nullptr}, false);
    // The flag and the entry under the parent are set before AfterConstruction runs, so code there
    // that reads or writes through the node already finds it detached and known. A second read of
    // the name returns this same object.
    made->detached_ = true;
    s->More().DetachedKids.push_back({std::string(name), namespaceURI ? namespaceURI : "", namespaceURI == nullptr, made});
    made->AfterConstruction();
    return made;
}

void TXMLNode::Attach() {
    TXMLNode* s = Self();
    // Does nothing for a node already in the document, which lets the writing methods call it
    // without asking. After a chain of reads such as a, b, c, a write to c links a, then b, then
    // c.
    if (!s->detached_) return;
    TXMLNode* ps = s->parent_->Self();
    if (!(doc_->Options() & doNodeAutoCreate)) NotFound(Str(s->node_->name));
    auto& kids = ps->More().DetachedKids;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [&](const DetachedChild& d) { return d.Node == s; }),
               kids.end());
    // Cleared before InsertDomChild, and the object itself is passed along, so the handle the
    // caller holds becomes the child's entry in the parent's list.
    s->detached_ = false;
    ps->InsertDomChild(s->node_, -1, s);  // which attaches the parent first
}

TXMLNode* TXMLNode::AttributeNode(std::string_view name) {
    if (TXMLNode* n = FindAttributeNode(name)) return n;
    if (!(doc_->Options() & doNodeAutoCreate) || !IsElement(Self()->node_)) NotFound(name);
    // SetAttributeText drops the attribute list, so the new attribute is looked up again to get
    // its object from the rebuilt list.
    SetAttributeText(name, "");
    TXMLNode* n = FindAttributeNode(name);
    if (!n) NotFound(name);
    return n;
}

xmlNode* TXMLNode::NewElement(std::string_view tagName, std::string_view namespaceURI, bool useOwnNs,
                              bool generatePrefix) {
    xmlDoc* dom = doc_->Dom();
    xmlNode* self = Self()->node_;
    // The prefix decides where the namespace comes from, and the three ways below differ in what
    // they do when no fitting declaration is in scope. The element comes back unlinked, and the
    // caller has to link it, record it or free it.
    auto [prefix, local] = SplitName(tagName);
    if (local.empty()) throw EXMLDocError("Invalid node name \"" + std::string(tagName) + "\"");
    xmlNs* ns = nullptr;
    if (useOwnNs) {
        if (!prefix.empty()) {
            ns = IsElement(self) ? xmlSearchNs(dom, self, X(prefix)) : nullptr;
            if (!ns) local = std::string(tagName);  // an unbound prefix stays part of the name
        } else {
            // Without a prefix the new element takes the declaration of this node itself. Under
            // the document node there is none, so the element has no namespace.
            ns = const_cast<xmlNs*>(NodeNs(self));
        }
        return xmlNewDocNode(dom, ns, X(local), nullptr);
    }
    if (namespaceURI.empty()) return xmlNewDocNode(dom, nullptr, X(std::string(tagName)), nullptr);
    const std::string href(namespaceURI);
    if (IsElement(self)) {
        ns = xmlSearchNsByHref(dom, self, X(href));
        // A declaration in scope serves only if its prefix is the one asked for. If the URI is
        // bound to "a" and the tag is "b:Row", it is refused and the element gets its own binding
        // to "b". A tag without a prefix accepts any prefix found.
        if (ns && !prefix.empty() && (!ns->prefix || prefix != Str(ns->prefix))) ns = nullptr;
    }
    xmlNode* e = xmlNewDocNode(dom, ns, X(local), nullptr);
    if (ns) return e;
    if (prefix.empty() && generatePrefix) {
        // Tries NS1, NS2 and so on, and takes the first one not bound in this node's scope, so the
        // new declaration hides none above it.
        for (int i = 1;; ++i) {
            prefix = "NS" + std::to_string(i);
            if (!IsElement(self) || !xmlSearchNs(dom, self, X(prefix))) break;
        }
    }
    // The namespace is either declared on the new element, and so written out with it, or taken
    // from the document's loose ones, which give the element its namespace without putting a
    // declaration on it.
    if (doc_->Options() & doNamespaceDecl)
        ns = xmlNewNs(e, X(href), prefix.empty() ? nullptr : X(prefix));
    else
        ns = doc_->LooseNamespace(href, prefix);
    xmlSetNs(e, ns);
    return e;
}

// All insertions end here, and the DOM, the object list and the stamp are changed together.
// Without a given object one is made by the registrations of this node.
TXMLNode* TXMLNode::InsertDomChild(xmlNode* child, int index, TXMLNode* made) {
    TXMLNode* s = Self();
    // Comes before the list is touched: a child added to an element still kept aside must bring
    // that element, and its ancestors, into the document.
    s->Attach();
    TXMLNodeList& list = ChildList();
    const int count = list.Count();
    if (index < -1 || index > count) {
        // A newly made element has no owner yet and would leak. Callers that pass an existing node
        // have checked the index themselves or append with -1.
        if (!child->parent) xmlFreeNode(child);
        throw EArgumentOutOfRangeException("Argument out of range");
    }
    const size_t at = index < 0 ? size_t(count) : size_t(index);
    xmlNode* before = at < size_t(count) ? list.Nodes_[at]->node_ : nullptr;
    size_t pos = at;
    // Indentation is a text node with an object of its own, put in front of the element. With
    // depth 2 and an indent of two spaces it is a line break and four spaces. Inserted at 3, the
    // text takes entry 3 and the element entry 4, so pos moves on by one.
    if ((doc_->Options() & doNodeAutoIndent) && IsElement(child) && IsElement(s->node_)) {
        std::string ws = "\n";
        for (int i = Depth(s->node_); i > 0; --i) ws += doc_->NodeIndentStr();
        xmlNode* t = xmlNewDocText(doc_->Dom(), X(ws));
        LinkChild(s->node_, t, before);
        list.Nodes_.insert(list.Nodes_.begin() + long(pos++),
                           doc_->MakeNode(ClassOf<TXMLNode>, {t, s, doc_, nullptr}));
    }
    LinkChild(s->node_, child, before);
    if (!made) {
        TXMLNodeClass cls = IsElement(child) ? s->ChildClassFor(child) : nullptr;
        made = doc_->MakeNode(cls ? cls : ClassOf<TXMLNode>, {child, s, doc_, nullptr});
    }
    // a node that was a child here before names no object from then
    s->Remember(child, made, false);
    list.Nodes_.insert(list.Nodes_.begin() + long(pos), made);
    ++s->childStamp_;
    return made;
}

// The index counts all children, not just elements. The node leaves the tree and the list but is
// not freed, because a handle may still read it; KeepUnlinked records it for the document's
// destructor.
void TXMLNode::RemoveDomChild(int index) {
    TXMLNode* s = Self();
    TXMLNodeList& list = ChildList();
    TXMLNode* n = list.At(index);
    xmlUnlinkNode(n->node_);
    doc_->KeepUnlinked(n->node_);
    list.Nodes_.erase(list.Nodes_.begin() + index);
    ++s->childStamp_;
}

// The attribute's object may be held: it keeps its name and value, out of
// the document, as a removed element does.
void TXMLNode::RemoveDomAttribute(TXMLNode* attr) {
    auto* a = reinterpret_cast<xmlAttr*>(attr->node_);
    // as xmlRemoveProp would, the document's index of IDs forgets it
    if (a->atype == XML_ATTRIBUTE_ID) xmlRemoveID(a->doc, a);
    xmlUnlinkNode(attr->node_);
    doc_->KeepUnlinked(attr->node_);
    // The other attributes get new objects at the next request, while the removed one keeps its
    // object through the document.
    DropAttributeList();
}

// libxml2 frees an attribute's text nodes when it sets a new value; a text
// node may be held, so the old ones leave the attribute the way a removed
// node leaves its parent.
void TXMLNode::ReplaceAttributeValue(const std::string& value) {
    TXMLNode* s = Self();
    xmlNode* n = s->node_;
    auto* a = reinterpret_cast<xmlAttr*>(n);
    // libxml2 finds the ID to drop from the document's index by the text
    // about to be unlinked: it goes now, and comes back under the new value.
    if (n->parent && a->atype == XML_ATTRIBUTE_ID) {
        xmlRemoveID(n->doc, a);
        // xmlRemoveID clears the type, and xmlSetNsProp enters the new value in the index only if
        // the attribute is still marked as an ID.
        a->atype = XML_ATTRIBUTE_ID;
    }
    // The objects of the old text nodes have to be forgotten before those nodes leave, while they
    // can still be reached through the children chain.
    s->DropChildList();
    while (xmlNode* c = n->children) {
        xmlUnlinkNode(c);
        doc_->KeepUnlinked(c);
    }
    if (n->parent) {
        xmlSetNsProp(n->parent, n->ns, n->name, X(value));
    } else {  // a removed attribute takes the value where it is
        // The attribute has no element to set the value through, so the text node is linked by
        // hand as its only child.
        n->children = n->last = xmlNewDocText(n->doc, X(value));
        n->children->parent = n;
    }
}

void TXMLNode::SetAttributeText(std::string_view name, const std::string& value) {
    // Setting an attribute counts as a write, so an element made by a read is linked into the
    // document first.
    Self()->Attach();
    xmlNode* self = Self()->node_;
    if (!IsElement(self)) throw EXMLDocError("Node \"" + std::string(name) + "\" not found");
    if (TXMLNode* a = FindAttributeNode(name)) {
        a->ReplaceAttributeValue(value);
    } else {
        auto [prefix, local] = SplitName(name);
        // A prefix bound in scope gives the attribute that namespace; an unbound one is handed to
        // xmlSetProp as part of the full name. An attribute without a prefix gets no namespace,
        // not even the element's default one.
        xmlNs* ns = prefix.empty() ? nullptr : xmlSearchNs(self->doc, self, X(prefix));
        if (ns) xmlSetNsProp(self, ns, X(local), X(value));
        else xmlSetProp(self, X(std::string(name)), X(value));
    }
    // The list may lack the attribute just added, so it is collected again at the next request.
    DropAttributeList();
}

IXMLNodeListPtr TXMLNode::AttributeNodes() { return Share<IXMLNodeList>(&AttributeList()); }
IXMLNodeListPtr TXMLNode::ChildNodes() { return Share<IXMLNodeList>(&ChildList()); }

// Reading a missing child may give one kept outside the document, while the setter below goes
// through ChildElement and so always works on a linked child.
rtl::Variant TXMLNode::ChildValues(std::string_view name) { return ReadChildElement(name)->NodeValue(); }
void TXMLNode::SetChildValues(std::string_view name, const rtl::Variant& value) {
    ChildElement(name)->SetNodeValue(value);
}

IXMLDocumentPtr TXMLNode::OwnerDocument() { return Share<TXMLDocument>(doc_); }
IXMLNodePtr TXMLNode::ParentNode() { return Share<IXMLNode>(Self()->parent_); }

IXMLNodePtr TXMLNode::NextSibling() {
    TXMLNode* s = Self();
    // The DOM link answers the end of the chain without building the parent's list. The neighbour
    // is then taken from that list, so its object is the one other callers get. An attribute isn't
    // in its parent's child list and gives null.
    if (!s->parent_ || !s->node_->next) return nullptr;
    auto& sibs = s->parent_->ChildList().Nodes_;
    for (size_t i = 0; i + 1 < sibs.size(); ++i)
        if (sibs[i]->node_ == s->node_) return Share<IXMLNode>(sibs[i + 1]);
    return nullptr;
}

IXMLNodePtr TXMLNode::PreviousSibling() {
    TXMLNode* s = Self();
    if (!s->parent_ || !s->node_->prev) return nullptr;
    auto& sibs = s->parent_->ChildList().Nodes_;
    for (size_t i = 1; i < sibs.size(); ++i)
        if (sibs[i]->node_ == s->node_) return Share<IXMLNode>(sibs[i - 1]);
    return nullptr;
}

bool TXMLNode::HasChildNodes() { return Self()->node_->children != nullptr; }

// True for exactly one text or CDATA child, the case in which Text reads an element without
// throwing or adding a node. An empty element gives false.
bool TXMLNode::IsTextElement() {
    const xmlNode* n = Self()->node_;
    return IsElement(n) && n->children && n->children == n->last &&
           (n->children->type == XML_TEXT_NODE || n->children->type == XML_CDATA_SECTION_NODE);
}

bool TXMLNode::HasAttribute(std::string_view name) { return FindAttributeNode(name) != nullptr; }

std::string TXMLNode::LocalName() {
    const xmlNode* n = Self()->node_;
    switch (n->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
        case XML_PI_NODE:
        case XML_ENTITY_REF_NODE:
            return Str(n->name);
        default:
            return NodeName();
    }
}

std::string TXMLNode::NamespaceURI() { return std::string(NsHref(Self()->node_)); }
std::string TXMLNode::Prefix() { return std::string(NsPrefix(Self()->node_)); }

// The qualified name is put together from the namespace prefix and the local name, as libxml2
// stores them apart. Nodes without a name of their own get the fixed DOM names, such as "#text".
std::string TXMLNode::NodeName() {
    const xmlNode* n = Self()->node_;
    switch (n->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE: {
            std::string_view prefix = NsPrefix(n);
            return prefix.empty() ? std::string(Str(n->name)) : std::string(prefix) + ":" + Str(n->name);
        }
        case XML_TEXT_NODE: return "#text";
        case XML_CDATA_SECTION_NODE: return "#cdata-section";
        case XML_COMMENT_NODE: return "#comment";
        case XML_DOCUMENT_NODE: return "#document";
        case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
        default: return n->name ? Str(n->name) : "";
    }
}

TNodeType TXMLNode::NodeType() {
    switch (Self()->node_->type) {
        case XML_ELEMENT_NODE: return ntElement;
        case XML_ATTRIBUTE_NODE: return ntAttribute;
        case XML_TEXT_NODE: return ntText;
        case XML_CDATA_SECTION_NODE: return ntCData;
        case XML_ENTITY_REF_NODE: return ntEntityRef;
        case XML_ENTITY_NODE:
        case XML_ENTITY_DECL: return ntEntity;
        case XML_PI_NODE: return ntProcessingInstr;
        case XML_COMMENT_NODE: return ntComment;
        case XML_DOCUMENT_NODE: return ntDocument;
        case XML_DOCUMENT_TYPE_NODE:
        case XML_DTD_NODE: return ntDocType;
        case XML_DOCUMENT_FRAG_NODE: return ntDocFragment;
        case XML_NOTATION_NODE: return ntNotation;
        default: return ntReserved;
    }
}

rtl::Variant TXMLNode::NodeValue() {
    const xmlNode* n = Self()->node_;
    if (n->type == XML_DOCUMENT_NODE) return rtl::Variant::Null();
    std::string t = Text();
    // An empty element reads as null, whereas an empty attribute reads as an empty string. Text
    // runs before this test, so an element with child elements throws, and an empty one may gain
    // its text node.
    if (IsElement(n) && t.empty()) return rtl::Variant::Null();
    return rtl::Variant(std::move(t));
}

void TXMLNode::SetNodeValue(const rtl::Variant& value) { SetText(rtl::VarToStr(value)); }

// The single-text rule: an element holds no child (an empty text node is
// added), or exactly one text or CDATA node.
std::string TXMLNode::Text() {
    TXMLNode* s = Self();
    xmlNode* n = s->node_;
    switch (n->type) {
        case XML_ELEMENT_NODE:
            if (!n->children) {
                if (!ReadsWithoutCreate()) s->InsertDomChild(xmlNewDocText(n->doc, X(std::string())), -1);
                return std::string();
            }
            if (n->children == n->last &&
                (n->children->type == XML_TEXT_NODE || n->children->type == XML_CDATA_SECTION_NODE))
                return n->children->content ? Str(n->children->content) : "";
            throw EXMLDocError("Element \"" + NodeName() + "\" does not contain a single text node");
        case XML_DOCUMENT_NODE:
            return std::string();
        default:
            return NodeContent(n);
    }
}

void TXMLNode::SetText(const std::string& value) {
    TXMLNode* s = Self();
    xmlNode* n = s->node_;
    switch (n->type) {
        case XML_ELEMENT_NODE:
            if (!n->children) {
                // Going through InsertDomChild links a detached element into the document and
                // keeps the child list in step with the DOM.
                s->InsertDomChild(xmlNewDocText(n->doc, X(value)), -1);
                return;
            }
            if (n->children == n->last &&
                (n->children->type == XML_TEXT_NODE || n->children->type == XML_CDATA_SECTION_NODE)) {
                // The text node stays and only its content changes, so a handle to it sees the new
                // value. For a text node libxml2 takes the value literally: an ampersand is stored
                // as a character and escaped when the document is written.
                xmlNodeSetContent(n->children, X(value));
                return;
            }
            throw EXMLDocError("Element \"" + NodeName() + "\" does not contain a single text node");
        case XML_ATTRIBUTE_NODE:
            s->ReplaceAttributeValue(value);
            return;
        case XML_DOCUMENT_NODE:
            throw EXMLDocError("Invalid operation on a document node");
        default:
            xmlNodeSetContent(n, X(value));
    }
}

std::string TXMLNode::XML() {
    xmlNode* n = Self()->node_;
    if (n->type == XML_DOCUMENT_NODE) return doc_->SaveToXML();
    if (n->type == XML_ATTRIBUTE_NODE) {
        xmlBuffer* buf = xmlBufferCreate();
        // Gives the attribute the form it has in a tag, name="value", with the value escaped by
        // libxml2 for use inside the quotes.
        xmlAttrSerializeTxtContent(buf, n->doc, reinterpret_cast<xmlAttr*>(n), X(NodeContent(n)));
        std::string r = NodeName() + "=\"" + Str(xmlBufferContent(buf)) + "\"";
        xmlBufferFree(buf);
        return r;
    }
    xmlBuffer* buf = xmlBufferCreate();
    // Level 0 and format 0 write the node as it stands, with no white space added, so reading the
    // text back gives the same nodes.
    xmlNodeDump(buf, n->doc, n, 0, 0);
    std::string r = Str(xmlBufferContent(buf));
    xmlBufferFree(buf);
    return r;
}

// Never creates the attribute. Options decide how an absent one reads: null with doAttrNull,
// otherwise an empty string, which then looks the same as an attribute present but empty.
rtl::Variant TXMLNode::GetAttribute(std::string_view name) {
    if (TXMLNode* a = FindAttributeNode(name)) return rtl::Variant(NodeContent(a->node_));
    if (doc_->Options() & doAttrNull) return rtl::Variant::Null();
    return rtl::Variant(std::string());
}

void TXMLNode::SetAttribute(std::string_view name, const rtl::Variant& value) {
    // With doAttrNull, writing null removes the attribute, matching what GetAttribute returns for
    // an absent one. If there is none, nothing happens and a detached element stays detached.
    if (value.IsNull() && (doc_->Options() & doAttrNull)) {
        if (TXMLNode* a = FindAttributeNode(name)) RemoveDomAttribute(a);
        return;
    }
    SetAttributeText(name, rtl::VarToStr(value));
}

IXMLNodePtr TXMLNode::AddChild(std::string_view tagName, int index) {
    return Share<IXMLNode>(InsertDomChild(NewElement(tagName, {}, true, false), index));
}

IXMLNodePtr TXMLNode::AddChild(std::string_view tagName, std::string_view namespaceURI, bool generatePrefix,
                               int index) {
    return Share<IXMLNode>(InsertDomChild(NewElement(tagName, namespaceURI, false, generatePrefix), index));
}

void TXMLNode::DeclareNamespace(std::string_view prefix, std::string_view uri) {
    Self()->Attach();
    xmlNode* n = Self()->node_;
    if (!IsElement(n)) throw EXMLDocError("Namespaces are declared on elements");
    const std::string p(prefix), u(uri);
    // Adds the declaration only; the element's own namespace does not change. An empty prefix
    // declares the default namespace, and a prefix already declared on this element keeps its
    // first URI, since xmlNewNs adds no second one.
    xmlNewNs(n, X(u), p.empty() ? nullptr : X(p));
}

std::string TXMLNode::FindNamespaceURI(std::string_view prefix) {
    xmlNode* n = Self()->node_;
    if (!IsElement(n)) return std::string();
    const std::string p(prefix);
    // The search goes up through the ancestors, with an empty prefix asking for the default
    // namespace. An unbound prefix gives an empty string.
    xmlNs* ns = xmlSearchNs(n->doc, n, p.empty() ? nullptr : X(p));
    return ns && ns->href ? Str(ns->href) : "";
}

// ---- collections ------------------------------------------------------------------

bool TXMLNodeCollection::QueryInterface(const TGUID& iid, void** obj) {
    if (iid == IXMLNodeCollection::IID) {
        *obj = static_cast<IXMLNodeCollection*>(this);
        return true;
    }
    return TXMLNode::QueryInterface(iid, obj);
}

void TXMLNodeCollection::AfterConstruction() {
    // An item namespace left empty becomes that of the collection's own element, so item settings
    // must be made before this runs, as CollectionFor does.
    if (ItemNS.empty()) ItemNS = NamespaceURI();
    TXMLNode::AfterConstruction();
}

// A child is an item if it is an element, its object supports the item interface, and its name
// fits. The interface depends on the class registered for the tag, so an element without that
// registration is passed over even when its name is right.
bool TXMLNodeCollection::IsItem(TXMLNode* node) {
    const xmlNode* d = node->DOMNode();
    if (!IsElement(d)) return false;
    void* out = nullptr;
    if (!node->QueryInterface(ItemInterface, &out)) return false;
    const bool tagPrefixed = ItemTag.find(':') != std::string::npos;
    // With no prefix on either side only the names are compared. Otherwise prefixes don't matter
    // but the namespace does: for the tag "a:Row" an element "b:Row" is an item if its URI is the
    // item namespace.
    if (!tagPrefixed && NsPrefix(d).empty()) return ItemTag == Str(d->name);
    return SplitName(ItemTag).second == Str(d->name) && SameTextCI(NsHref(d), ItemNS);
}

std::vector<TXMLNode*>& TXMLNodeCollection::Items() {
    // Must come before the stamps are compared, because building the list raises the stamp. The
    // cached items are gathered again only when the children have changed since, so the returned
    // reference holds good only until the next change.
    TXMLNodeList& list = ChildList();
    if (itemsStamp_ != ChildStamp()) {
        items_.clear();
        for (TXMLNode* n : list.Nodes_)
            if (IsItem(n)) items_.push_back(n);
        itemsStamp_ = ChildStamp();
    }
    return items_;
}

TXMLNode* TXMLNodeCollection::ItemAt(int index) {
    auto& items = Items();
    if (index < 0 || size_t(index) >= items.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items[size_t(index)];
}

int TXMLNodeCollection::Count() { return int(Items().size()); }
IXMLNodePtr TXMLNodeCollection::Nodes(int index) { return Share<IXMLNode>(ItemAt(index)); }

void TXMLNodeCollection::Delete(int index) {
    TXMLNode* item = ItemAt(index);
    auto& nodes = ChildList().Nodes_;
    // Turns an item index into a child index. With children text, Row, text, Row, item 1 is child
    // 3, and that is the one removed.
    auto it = std::find(nodes.begin(), nodes.end(), item);
    Self()->RemoveDomChild(int(it - nodes.begin()));
}

int TXMLNodeCollection::Remove(const IXMLNodePtr& node) {
    if (!node) return -1;
    auto& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->DOMNode() == node->DOMNode()) {
            // Returns straight after deleting, since the items behind this reference are then out
            // of date.
            Delete(int(i));
            return int(i);
        }
    return -1;
}

// Removes the items only, from the last to the first; other children such as text and comments
// stay.
void TXMLNodeCollection::Clear() {
    while (Count() > 0) Delete(Count() - 1);
}

IXMLNodePtr TXMLNodeCollection::AddItem(int index) {
    TXMLNode* s = Self();
    if (ItemTag.empty()) throw EXMLDocError("ItemTag property is not initialized");
    // The index counts all children, text included, not the items, and -1 appends.
    const int count = s->ChildList().Count();
    if (index < -1 || index > count) {
        switch (Document()->BindingRules().InsertOutOfRange) {
            case TInsertOutOfRange::ListError:
                throw EListError("List index out of bounds (" + std::to_string(index) + ")");
            case TInsertOutOfRange::AppendPastEnd:
                // With 3 children and AppendPastEnd, index 5 turns into -1 and appends, while -2
                // falls through to the argument error.
                if (index > count) {
                    index = -1;
                    break;
                }
                [[fallthrough]];
            case TInsertOutOfRange::ArgumentError:
                throw EArgumentOutOfRangeException("Argument out of range");
        }
    }
    // An item in the collection's own namespace and without a prefix uses the collection's
    // declaration, so nothing is declared again. Otherwise NewElement looks for a declaration of
    // the item namespace or supplies one.
    const bool own = SameTextCI(NsHref(s->DOMNode()), ItemNS) && ItemTag.find(':') == std::string::npos;
    return Share<IXMLNode>(s->InsertDomChild(NewElement(ItemTag, ItemNS, own, false), index));
}

// ---- document ---------------------------------------------------------------------

TXMLDocument::TXMLDocument(std::string fileName) : fileName_(std::move(fileName)) {}

TXMLDocument::~TXMLDocument() {
    // the objects' memory goes with the arena, at once
    for (TXMLNode* n : nodes_) n->~TXMLNode();
    nodes_.clear();
    // Only the roots of what was left out: a node put back, or linked under
    // another left-out node, goes with the tree that holds it. The roots are
    // all found before any is freed.
    std::sort(unlinked_.begin(), unlinked_.end());
    // A node removed, put back and removed again is recorded twice and would otherwise be freed
    // twice.
    unlinked_.erase(std::unique(unlinked_.begin(), unlinked_.end()), unlinked_.end());
    std::vector<xmlNode*> roots;
    for (xmlNode* n : unlinked_)
        if (!n->parent) roots.push_back(n);
    for (xmlNode* n : roots) xmlFreeNode(n);
    // Trees go after the left-out nodes, because xmlFreeNode asks the node's document for the
    // dictionary its name may be stored in. Loose namespaces go last, as nodes of those trees may
    // point to them.
    for (xmlDoc* d : retired_) xmlFreeDoc(d);
    if (dom_) xmlFreeDoc(dom_);
    for (xmlNs* ns : looseNs_) xmlFreeNs(ns);
}

bool TXMLDocument::QueryInterface(const TGUID& iid, void** obj) {
    if (iid == IXMLDocument::IID || iid == IInterface::IID) {
        *obj = static_cast<IXMLDocument*>(this);
        return true;
    }
    return false;
}

// Activates the document on first use, so almost any access can read the file or parse the pending
// text, and can throw what those throw.
xmlDoc* TXMLDocument::Dom() {
    if (!dom_) SetActive(true);
    return dom_;
}

// The old tree is kept until the document dies, as handles to its nodes may still be in use.
// Callers pass a tree that is already parsed, so a failed parse throws before this and the current
// document stays.
void TXMLDocument::Replace(xmlDoc* dom) {
    if (dom_) retired_.push_back(dom_);
    dom_ = dom;
    docNode_ = nullptr;
}

void TXMLDocument::SetActive(bool value) {
    if (value == Active()) return;
    if (!value) {
        retired_.push_back(dom_);
        dom_ = nullptr;
        docNode_ = nullptr;
        return;
    }
    // The sources are tried in order: the file name, then the pending text, then a new empty
    // document. SetXML clears the file name, and so its text wins from then on.
    if (!fileName_.empty()) {
        LoadFromFile(fileName_);
    } else if (!pendingXml_.empty()) {
        Replace(Parse(pendingXml_, parseOptions_));
    } else {
        Replace(xmlNewDoc(BAD_CAST "1.0"));
    }
}

void* NodeMemory(TXMLDocument* doc, size_t size, size_t align) { return doc->NodeMemory(size, align); }

// ---- node memory ------------------------------------------------------------------

namespace {

using Block = TNodeArena::Block;
constexpr size_t kBlockSize = 32768;
constexpr unsigned kSpareBlocks = 32;  // kept by a thread at most (1 MB)

// Under the address checker a spare block is out of bounds until it is
// taken again, so a handle used after its document died is still caught.
#if defined(__SANITIZE_ADDRESS__)
void Spared(Block* b, bool spare) {
    if (spare) __asan_poison_memory_region(b + 1, kBlockSize - sizeof(Block));
    else __asan_unpoison_memory_region(b + 1, kBlockSize - sizeof(Block));
}
#else
void Spared(Block*, bool) {}
#endif

// Trivially destroyed, so it can still be asked after the thread's own
// objects are gone (a document that a later destructor frees).
struct SpareBlocks {
    Block* Head;
    unsigned Count;
    bool Closed;
};
thread_local SpareBlocks tSpare{};

// The size passed must be the one the block was allocated with, which is why it is stored in the
// block's header.
void FreeBlock(Block* b) { ::operator delete(b, b->Size); }

// Gives the spare blocks back when the thread ends; after that, blocks are
// freed at once.
struct SpareBlocksCloser {
    ~SpareBlocksCloser() {
        for (Block* b = tSpare.Head; b;) {
            Block* next = b->Next;
            // The header is never put out of bounds, so Next can be read first; the rest is opened
            // again before the block goes back to the allocator.
            Spared(b, false);
            FreeBlock(b);
            b = next;
        }
        tSpare = {nullptr, 0, true};
    }
};
thread_local SpareBlocksCloser tSpareCloser;

}  // namespace

void* TNodeArena::Grow(size_t size, size_t align) {
    // The extra align bytes cover the worst rounding of the start address, so the object fits
    // wherever the header ends.
    const size_t need = sizeof(Block) + size + align;
    Block* b;
    if (need > kBlockSize) {
        b = static_cast<Block*>(::operator new(need));  // one object alone
        b->Size = need;
    } else if (tSpare.Head) {
        b = tSpare.Head;
        tSpare.Head = b->Next;
        --tSpare.Count;
        Spared(b, false);
    } else {
        b = static_cast<Block*>(::operator new(kBlockSize));
        b->Size = kBlockSize;
    }
    b->Next = blocks_;
    blocks_ = b;
    char* begin = reinterpret_cast<char*>(b + 1);
    // Rounds up to a multiple of align, which must be a power of two: with align 16, address
    // 0x1008 becomes 0x1010.
    const uintptr_t at = (reinterpret_cast<uintptr_t>(begin) + (align - 1)) & ~uintptr_t(align - 1);
    // A block made for one large object does not become the current one, so the room left in the
    // present block stays in use. It does so only when there is no current block yet.
    if (b->Size == kBlockSize || !cur_) {
        cur_ = reinterpret_cast<char*>(at + size);
        end_ = reinterpret_cast<char*>(b) + b->Size;
    }
    return reinterpret_cast<void*>(at);
}

TNodeArena::~TNodeArena() {
    for (Block* b = blocks_; b;) {
        Block* next = b->Next;
        // Only blocks of the standard size are kept for the next document on this thread; larger
        // ones never have that size, as Grow allocates them only above it. If 40 standard blocks
        // meet an empty spare list, 32 are kept and 8 freed.
        if (b->Size == kBlockSize && !tSpare.Closed && tSpare.Count < kSpareBlocks) {
            (void)&tSpareCloser;  // so that the thread's end frees them
            Spared(b, true);
            b->Next = tSpare.Head;
            tSpare.Head = b;
            ++tSpare.Count;
        } else {
            FreeBlock(b);
        }
        b = next;
    }
}

TXMLNode* TXMLDocument::MakeNode(TXMLNodeClass cls, const TNodeInit& init, bool construct) {
    nodes_.push_back(nullptr);  // room first: a node made is always destroyed
    TXMLNode* n;
    try {
        n = cls(init);
    } catch (...) {
        nodes_.pop_back();
        throw;
    }
    nodes_.back() = n;
    // Runs after the object is recorded, so it is still destroyed if this throws. Callers that
    // pass false set more fields first and then call AfterConstruction themselves.
    if (construct) n->AfterConstruction();
    return n;
}

TXMLNode* TXMLDocument::DocNode() {
    xmlDoc* dom = Dom();
    if (!docNode_) {
        // An xmlDoc begins with the same fields as an xmlNode, up to the links to children and
        // neighbours, so it can pose as the top node with no parent.
        docNode_ = MakeNode(ClassOf<TXMLNode>, {reinterpret_cast<xmlNode*>(dom), nullptr, this, nullptr});
        // The document's bindings become the registrations of its top node, which is how the root
        // element gets the class asked for in GetDocBinding.
        for (const Binding& b : bindings_) docNode_->More().Regs.push_back({b.Name, b.Namespace, false, b.Class});
    }
    return docNode_;
}

// Looks at the DOM alone, so asking whether there is a root makes no node objects.
xmlNode* TXMLDocument::DocumentElementDom() {
    xmlDoc* dom = Dom();
    for (xmlNode* c = dom->last; c; c = c->prev)
        if (IsElement(c)) return c;
    return nullptr;
}

IXMLNodePtr TXMLDocument::Node() {
    TXMLNode* n = DocNode();
    return n->Share<IXMLNode>(n);
}

IXMLNodeListPtr TXMLDocument::ChildNodes() { return DocNode()->ChildNodes(); }

IXMLNodePtr TXMLDocument::DocumentElement() {
    TXMLNode* dn = DocNode();
    auto& nodes = dn->ChildList().Nodes_;
    // Searches from the end as DocumentElementDom does, so both mean the same element when
    // comments or instructions stand beside it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (IsElement((*it)->DOMNode())) return dn->Share<IXMLNode>(*it);
    return nullptr;
}

void TXMLDocument::SetDocumentElement(const IXMLNodePtr& element) {
    TXMLNode* dn = DocNode();
    auto& nodes = dn->ChildList().Nodes_;
    for (int i = int(nodes.size()) - 1; i >= 0; --i)
        if (IsElement(nodes[size_t(i)]->DOMNode())) {
            dn->RemoveDomChild(i);
            break;
        }
    if (element) dn->ChildNodes()->Add(element);
}

// Active is tested first because looking for the root would activate the document.
bool TXMLDocument::IsEmptyDoc() { return !Active() || !DocumentElementDom(); }

void TXMLDocument::SetFileName(const std::string& value) { fileName_ = value; }

std::string TXMLDocument::Encoding() {
    xmlDoc* d = Dom();
    return d->encoding ? Str(d->encoding) : "";
}

void TXMLDocument::SetEncoding(const std::string& value) {
    xmlDoc* d = Dom();
    if (d->encoding) xmlFree(const_cast<xmlChar*>(d->encoding));
    // The tree owns this string and frees it with its own allocator, hence xmlStrdup. SaveToFile
    // writes in this encoding, while SaveToXML uses UTF-8 whatever is set here.
    d->encoding = value.empty() ? nullptr : xmlStrdup(X(value));
}

std::string TXMLDocument::Version() {
    xmlDoc* d = Dom();
    return d->version ? Str(d->version) : "";
}

void TXMLDocument::SetVersion(const std::string& value) {
    xmlDoc* d = Dom();
    if (d->version) xmlFree(const_cast<xmlChar*>(d->version));
    d->version = xmlStrdup(X(value.empty() ? std::string("1.0") : value));
}

// While inactive this returns the text waiting to be parsed, exactly as it was set.
std::string TXMLDocument::XML() { return Active() ? SaveToXML() : pendingXml_; }

void TXMLDocument::SetXML(const std::string& value) {
    // The file name goes first, as activation would otherwise prefer the file to this text. An
    // active document is replaced at once; an inactive one parses the text when it is activated,
    // so faults show up only then.
    fileName_.clear();
    if (Active()) LoadFromXML(value);
    else pendingXml_ = value;
}

void TXMLDocument::LoadFromFile(const std::string& fileName) {
    const std::string name = fileName.empty() ? fileName_ : fileName;
    if (name.empty()) throw EXMLDocError("No file name given");
    const std::string text = rtl::ReadFileText(name);
    // The stored name and pending text change only after reading and parsing have succeeded, so a
    // failed load leaves the document as it was.
    Replace(Parse(text, parseOptions_));
    fileName_ = name;
    pendingXml_.clear();
}

void TXMLDocument::LoadFromXML(const std::string& xml) {
    Replace(Parse(xml, parseOptions_));
    pendingXml_.clear();
}

void TXMLDocument::SaveToFile(const std::string& fileName) {
    const std::string name = fileName.empty() ? fileName_ : fileName;
    if (name.empty()) throw EXMLDocError("No file name given");
    xmlDoc* d = Dom();
    rtl::WriteFileText(name, Dump(d, d->encoding ? Str(d->encoding) : "UTF-8"));
}

std::string TXMLDocument::SaveToXML() { return Dump(Dom(), "UTF-8"); }

IXMLNodePtr TXMLDocument::AddChild(std::string_view tagName) { return AddChild(tagName, {}); }

IXMLNodePtr TXMLDocument::AddChild(std::string_view tagName, std::string_view namespaceURI) {
    if (DocumentElementDom()) throw EXMLDocError("Only one top level element is allowed in an XML document");
    TXMLNode* dn = DocNode();
    return dn->AddChild(tagName, namespaceURI);
}

IXMLNodePtr TXMLDocument::GetDocBinding(std::string_view tagName, TXMLNodeClass docNodeClass,
                                        std::string_view namespaceURI, const TXMLBindingRules& rules) {
    rules_ = rules;
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
        return b.Name == tagName && b.Namespace == namespaceURI;
    });
    // Asking again for the same tag and namespace replaces the class instead of adding a second
    // binding.
    if (it != bindings_.end()) it->Class = docNodeClass;
    else bindings_.push_back({std::string(tagName), std::string(namespaceURI), docNodeClass});
    // The top node is made again so that it picks up the changed bindings. Objects made under the
    // former one stay valid, but the root is now given a new object of the bound class.
    if (Active()) docNode_ = nullptr;
    else SetActive(true);
    // An empty document gets its root here, so the call returns an element of the bound name even
    // for a new document.
    if (!DocumentElementDom()) AddChild(tagName, namespaceURI);
    return DocumentElement();
}

TXMLNode* TXMLDocument::ObjectOf(xmlNode* n) {
    // Climbs to the top by recursion and then finds each node's object from its parent's on the
    // way back. A node of a replaced tree, or one no longer linked to the top, gives null.
    if (!n || n->doc != Dom()) return nullptr;
    switch (n->type) {
        case XML_DOCUMENT_NODE:
            return DocNode();
        case XML_NAMESPACE_DECL:
            return nullptr;
        case XML_ATTRIBUTE_NODE: {
            // Attributes aren't among the children, so they are found in the owner element's
            // attribute list.
            TXMLNode* owner = ObjectOf(n->parent);
            if (!owner) return nullptr;
            for (TXMLNode* a : owner->AttributeList().Nodes_)
                if (a->node_ == n) return a;
            return nullptr;
        }
        default: {
            TXMLNode* parent = ObjectOf(n->parent);
            return parent ? parent->FoundChild(n) : nullptr;
        }
    }
}

xmlNs* TXMLDocument::LooseNamespace(std::string_view uri, std::string_view prefix) {
    const std::string u(uri), p(prefix);
    // One declaration serves each pair of URI and prefix, so elements made with the same pair
    // share the pointer and pass the quick equality test in Claims. The document frees them in its
    // destructor.
    for (xmlNs* ns : looseNs_)
        if (u == Str(ns->href) && (ns->prefix ? p == Str(ns->prefix) : p.empty())) return ns;
    xmlNs* ns = xmlNewNs(nullptr, X(u), p.empty() ? nullptr : X(p));
    looseNs_.push_back(ns);
    return ns;
}

std::shared_ptr<TXMLDocument> NewXMLDocumentObject(const std::string& fileName) {
    return std::make_shared<TXMLDocument>(fileName);
}

IXMLDocumentPtr NewXMLDocument(const std::string& version) {
    auto d = NewXMLDocumentObject();
    // Activation creates the empty tree, and the version is set on that tree.
    d->SetActive(true);
    d->SetVersion(version);
    return d;
}

IXMLDocumentPtr LoadXMLDocument(const std::string& fileName) {
    auto d = NewXMLDocumentObject(fileName);
    // The name was only stored by the constructor; the file is read and parsed here, so a missing
    // or malformed file throws before a document is returned.
    d->SetActive(true);
    return d;
}

IXMLDocumentPtr LoadXMLData(const std::string& xml) {
    auto d = NewXMLDocumentObject();
    d->LoadFromXML(xml);
    return d;
}

}  // namespace xmldom
