#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "net/SOAPHTTPClient.h"
#include "rtl/Escapes.h"
#include "rtl/Strings.h"

namespace net {

namespace {

// ---- writing ----------------------------------------------------------------
// Attribute values with their quotes escaped; a carriage return as a
// reference, so the peer reads it back.
std::string Escape(std::string_view s, bool attr) { return rtl::XmlEscape(s, attr, true); }

// Elements carry their namespace as the default namespace, declared where it
// changes; the SOAP elements use the prefix "s", the instance attributes "i".
class XmlWriter {
public:
    void Open(std::string_view name, std::string_view ns) {
        Seal();
        std::string inherited = stack_.empty() ? std::string() : stack_.back().ns;
        out_ += '<';
        out_ += name;
        if (ns != inherited) {
            out_ += " xmlns=\"";
            out_ += Escape(ns, true);
            out_ += '"';
        }
        stack_.push_back({std::string(name), std::string(ns)});
        open_ = true;
    }
    // A prefixed element that keeps the inherited default namespace.
    void OpenPrefixed(std::string_view qname) {
        Seal();
        out_ += '<';
        out_ += qname;
        stack_.push_back({std::string(qname), stack_.empty() ? std::string() : stack_.back().ns});
        open_ = true;
    }
    void Attr(std::string_view name, std::string_view value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        out_ += Escape(value, true);
        out_ += '"';
    }
    void Text(std::string_view s) {
        if (s.empty()) return;  // an empty value is the empty element
        Seal();
        out_ += Escape(s, false);
    }
    // Text that is XML already (checked by the caller).
    void Markup(std::string_view xml) {
        Seal();
        out_ += xml;
    }
    void Close() {
        if (open_) {
            out_ += "/>";
            open_ = false;
        } else {
            out_ += "</";
            out_ += stack_.back().name;
            out_ += '>';
        }
        stack_.pop_back();
    }
    std::string& Result() { return out_; }

private:
    void Seal() {
        if (open_) out_ += '>';
        open_ = false;
    }
    struct Frame {
        std::string name, ns;
    };
    std::string out_;
    std::vector<Frame> stack_;
    bool open_ = false;
};

std::string NamespaceOf(const TypeInfo& type, std::string* xmlName = nullptr) {
    std::string ns, name;
    if (!RemClassRegistry().TypeInfoToXSD(type, ns, name))
        throw ESOAPDomConvertError("Type " + type.name + " is not registered");
    if (xmlName) *xmlName = name;
    return ns;
}

struct ItemContext {
    std::string name;  // "" = the item type's XML name ("item" under SOAP encoding)
    std::string ns;
};

unsigned OptionsOf(const ClassTypeInfo& type) { return RemClassRegistry().SerializeOptions(type); }

// Prefixes of the two envelope styles. Literal envelopes keep the
// instance namespace as "i"; encoded ones use the names of the SOAP 1.1
// specification's own examples.
struct Style {
    bool encoded = false;
    const char* env = "s";
    const char* nil = "i:nil";
    const char* type = "i:type";
};
const Style kLiteral{false, "s", "i:nil", "i:type"};
const Style kEncoded{true, "SOAP-ENV", "xsi:nil", "xsi:type"};
constexpr const char* kTypePrefix = "ns2";

class WriterOut : public XmlOut {
public:
    WriterOut(XmlWriter& w, const Style& style = kLiteral) : w_(w), style_(style) {}
    void Text(std::string_view text) override { w_.Text(text); }
    void Nil() override { w_.Attr(style_.nil, "true"); }
    void Members(const TRemotable& contract) override {
        const ClassTypeInfo& ci = contract.GetClassInfo();
        for (const auto& m : ci.members) {
            if (!m.isSet(contract)) continue;
            const ClassTypeInfo& owner = m.owner ? *m.owner : ci;
            const unsigned opts = OptionsOf(owner);
            const std::string ns = style_.encoded || (opts & xoUnqualifiedMembers) ? std::string() : NamespaceOf(owner);
            if (m.type->kind == TypeInfo::Kind::Element) {
                // The value is the member's element itself.
                element_ = m.name;
                m.write(contract, *this);
                continue;
            }
            const bool list = m.type->kind == TypeInfo::Kind::List;
            if (list && (opts & xoInlineArrays)) {
                // Each item is an element named after the member.
                items_.push_back({m.name, ns});
                inline_.push_back(true);
                m.write(contract, *this);
                inline_.pop_back();
                items_.pop_back();
                continue;
            }
            w_.Open(m.name, ns);
            TypeAttr(*m.type);
            if (list) {
                items_.push_back({RemClassRegistry().GetExternalPropName(owner, m.name), ListNamespace(*m.type, ns)});
                inline_.push_back(false);
            }
            m.write(contract, *this);
            if (list) {
                inline_.pop_back();
                items_.pop_back();
            }
            w_.Close();
        }
    }
    void AnyValue(const rtl::Variant& v) override {
        std::string type, text;
        switch (v.Type()) {
            case rtl::VarType::Integer: {
                int64_t n = v.AsInteger();
                type = (n >= INT32_MIN && n <= INT32_MAX) ? "int" : "long";
                text = FormatXS(n);
                break;
            }
            case rtl::VarType::Double: type = "double"; text = FormatXS(v.AsFloat()); break;
            case rtl::VarType::Boolean: type = "boolean"; text = FormatXS(v.AsBoolean()); break;
            case rtl::VarType::DateTime: {
                TXSDateTime dt;
                dt.SetAsDateTime(v.AsDateTime());
                type = "dateTime";
                text = dt.NativeToXS();
                break;
            }
            case rtl::VarType::String: type = "string"; text = v.AsString(); break;
            default: throw ESOAPDomConvertError("A value of this kind cannot travel as anyType");
        }
        if (style_.encoded) {
            w_.Attr(style_.type, "xsd:" + type);
        } else {
            w_.Attr(style_.type, "d:" + type);
            w_.Attr("xmlns:d", SXMLSchemaNS);
        }
        w_.Text(text);
    }
    void Element(std::string_view xml) override;
    void BeginList(const TypeInfo& itemType, size_t count) override {
        if (!style_.encoded || (!inline_.empty() && inline_.back())) return;
        w_.Attr(style_.type, "SOAP-ENC:Array");
        w_.Attr("SOAP-ENC:arrayType", QName(itemType) + "[" + std::to_string(count) + "]");
    }
    void BeginItem(const TypeInfo& itemType) override {
        const ItemContext& ctx = items_.back();
        const bool inlined = !inline_.empty() && inline_.back();
        std::string name = ctx.name;
        if (style_.encoded && !inlined) {
            w_.Open(name.empty() ? "item" : name, "");
            TypeAttr(itemType);
            return;
        }
        if (name.empty()) {
            if (itemType.kind == TypeInfo::Kind::Scalar) name = itemType.name;
            else NamespaceOf(itemType, &name);
        }
        w_.Open(name, ctx.ns);
    }
    void EndItem() override { w_.Close(); }

    // A list parameter: items in the parameter's registered namespace.
    void PushItems(ItemContext ctx) {
        items_.push_back(std::move(ctx));
        inline_.push_back(false);
    }
    void PopItems() {
        items_.pop_back();
        inline_.pop_back();
    }

    // SOAP encoding types every value (xsi:type); lists declare theirs in
    // BeginList and anyType values in AnyValue.
    void TypeAttr(const TypeInfo& type) {
        if (!style_.encoded || type.kind == TypeInfo::Kind::List) return;
        if (type.kind == TypeInfo::Kind::Scalar && type.name == "anyType") return;
        w_.Attr(style_.type, QName(type));
    }

    // The namespace of a list type: its registration, else its item type's,
    // else that of the contract that holds it.
    static std::string ListNamespace(const TypeInfo& listType, const std::string& holder) {
        std::string ns, name;
        if (RemClassRegistry().TypeInfoToXSD(listType, ns, name)) return ns;
        const TypeInfo& item = *static_cast<const ListTypeInfo&>(listType).item;
        if (item.kind != TypeInfo::Kind::Scalar && RemClassRegistry().TypeInfoToXSD(item, ns, name)) return ns;
        return holder;
    }

private:
    // "xsd:int", or the registered type under a prefix declared on the
    // element being written.
    std::string QName(const TypeInfo& type) {
        if (type.kind == TypeInfo::Kind::Scalar) return "xsd:" + type.name;
        if (type.kind == TypeInfo::Kind::List) return "SOAP-ENC:Array";
        std::string name;
        std::string ns = NamespaceOf(type, &name);
        w_.Attr(std::string("xmlns:") + kTypePrefix, ns);
        return std::string(kTypePrefix) + ":" + name;
    }

    XmlWriter& w_;
    const Style& style_;
    std::string element_;  // the element member being written
    std::vector<ItemContext> items_;
    std::vector<bool> inline_;
};

// ---- reading ----------------------------------------------------------------
struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Answers never reach the network and never expand entities: a document type
// declaration (which SOAP forbids anyway) is refused before parsing.
DocPtr ParseXml(std::string_view xml, const char* what) {
    if (xml.find("<!DOCTYPE") != std::string_view::npos || xml.find("<!ENTITY") != std::string_view::npos)
        throw ESOAPDomConvertError(std::string(what) + ": a document type declaration is not accepted");
    if (xml.size() > static_cast<size_t>(INT32_MAX)) throw ESOAPDomConvertError(std::string(what) + ": too large");
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        throw ESOAPDomConvertError(std::string(what) + ": not a well-formed XML document");
    }
    if (doc->intSubset) {
        xmlFreeDoc(doc);
        throw ESOAPDomConvertError(std::string(what) + ": a document type declaration is not accepted");
    }
    return DocPtr(doc);
}

std::string_view LocalName(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

bool InNs(const xmlNode* n, const char* ns) {
    return n->ns && n->ns->href && std::string_view(reinterpret_cast<const char*>(n->ns->href)) == ns;
}

xmlNode* FirstChild(xmlNode* parent, std::string_view name = {}) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (name.empty() || LocalName(c) == name)) return c;
    return nullptr;
}

std::string Content(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string AttrNs(xmlNode* n, const char* name, const char* ns) {
    xmlChar* v = xmlGetNsProp(n, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// Elements that carry an "id", for values sent by reference (href="#id").
using RefMap = std::map<std::string, xmlNode*, std::less<>>;

void CollectIds(xmlNode* n, RefMap& refs) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        std::string id = AttrNs(n, "id", nullptr);
        if (!id.empty()) refs.emplace(id, n);
        CollectIds(n->children, refs);
    }
}

// The element a reference points at; the element itself when it is no
// reference. A reference to nowhere (or a loop) is a malformed answer.
xmlNode* Deref(xmlNode* n, const RefMap* refs) {
    for (int hops = 0; refs && hops < 32; ++hops) {
        std::string href = AttrNs(n, "href", nullptr);
        if (href.empty()) return n;
        if (href[0] != '#') throw ESOAPDomConvertError("Reference " + href + " is outside the answer");
        auto it = refs->find(std::string_view(href).substr(1));
        if (it == refs->end()) throw ESOAPDomConvertError("Reference " + href + " names no element of the answer");
        n = it->second;
    }
    if (refs) throw ESOAPDomConvertError("References in the answer form a loop");
    return n;
}

class NodeIn : public XmlIn {
public:
    NodeIn(xmlNode* n, const RefMap* refs) : n_(Deref(n, refs)), refs_(refs) {}
    // The repeated elements of an inline list, as one list.
    NodeIn(std::vector<xmlNode*> items, const RefMap* refs) : n_(nullptr), refs_(refs) {
        for (xmlNode* c : items) items_.push_back(std::make_unique<NodeIn>(c, refs_));
        collected_ = true;
    }
    bool IsNil() const override {
        if (!n_) return false;
        std::string v = AttrNs(n_, "nil", SXMLSchemaInstNS);
        return v == "true" || v == "1";
    }
    std::string Text() const override { return n_ ? Content(n_) : std::string(); }
    void Members(TRemotable& contract) override {
        if (!n_) return;
        const ClassTypeInfo& ci = contract.GetClassInfo();
        for (const auto& m : ci.members) {
            const ClassTypeInfo& owner = m.owner ? *m.owner : ci;
            if (m.type->kind == TypeInfo::Kind::List && (OptionsOf(owner) & xoInlineArrays)) {
                std::vector<xmlNode*> items;
                for (xmlNode* c = n_->children; c; c = c->next)
                    if (c->type == XML_ELEMENT_NODE && LocalName(c) == m.name) items.push_back(c);
                if (items.empty()) continue;
                NodeIn in(std::move(items), refs_);
                m.read(contract, in);
                continue;
            }
            xmlNode* child = FirstChild(n_, m.name);
            if (!child) continue;
            NodeIn in(child, refs_);
            if (in.IsNil() && !m.readsNil) continue;  // nil leaves the member unset
            m.read(contract, in);
        }
    }
    rtl::Variant AnyValue() const override {
        std::string type = n_ ? AttrNs(n_, "type", SXMLSchemaInstNS) : std::string();
        std::string text = Text();
        if (auto colon = type.find(':'); colon != std::string::npos) type = type.substr(colon + 1);
        if (type == "int" || type == "long" || type == "short" || type == "byte" || type == "unsignedInt" ||
            type == "unsignedShort" || type == "unsignedByte" || type == "integer")
            return rtl::Variant(static_cast<long long>(ParseXSInteger(text, INT64_MIN, INT64_MAX)));
        if (type == "double" || type == "float" || type == "decimal") return rtl::Variant(ParseXSDouble(text));
        if (type == "boolean") return rtl::Variant(ParseXSBoolean(text));
        if (type == "dateTime") {
            TXSDateTime dt;
            dt.XSToNative(text);
            return rtl::Variant(dt.AsDateTime());
        }
        return rtl::Variant(std::move(text));
    }
    std::string Element() const override;
    size_t ItemCount() const override {
        Collect();
        return items_.size();
    }
    XmlIn& Item(size_t index) override {
        Collect();
        return *items_.at(index);
    }

private:
    void Collect() const {
        if (collected_) return;
        collected_ = true;
        for (xmlNode* c = n_ ? n_->children : nullptr; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) items_.push_back(std::make_unique<NodeIn>(c, refs_));
    }
    xmlNode* n_;
    const RefMap* refs_;
    mutable bool collected_ = false;
    mutable std::vector<std::unique_ptr<NodeIn>> items_;
};

std::string DumpNode(xmlDoc* doc, xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, n, 0, 0);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return s;
}

// A copy in a document of its own declares on itself the namespaces that
// the answer declared further up.
std::string NodeIn::Element() const {
    if (!n_) return {};
    DocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* copy = xmlDocCopyNode(n_, doc.get(), 1);
    if (!copy) throw ESOAPDomConvertError("The element " + std::string(LocalName(n_)) + " could not be copied");
    xmlDocSetRootElement(doc.get(), copy);
    return DumpNode(doc.get(), copy);
}

// Only one well-formed element of the member's name goes into the envelope,
// so a value can never close or open elements around it.
void WriterOut::Element(std::string_view xml) {
    if (xml.empty()) return;
    DocPtr doc = ParseXml(xml, ("The member " + element_).c_str());
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (LocalName(root) != element_)
        throw ESOAPDomConvertError("The member " + element_ + " holds the element " + std::string(LocalName(root)));
    w_.Markup(DumpNode(doc.get(), root));
}

// The Body's first element, after a fault check.
xmlNode* BodyPayload(xmlDoc* doc) {
    xmlNode* env = xmlDocGetRootElement(doc);
    if (LocalName(env) != "Envelope" || !InNs(env, SSoapEnvelopeNS))
        throw ESOAPDomConvertError("The answer is not a SOAP 1.1 envelope");
    xmlNode* body = nullptr;
    for (xmlNode* c = env->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && LocalName(c) == "Body" && InNs(c, SSoapEnvelopeNS)) body = c;
    if (!body) throw ESOAPDomConvertError("The SOAP answer has no Body");
    xmlNode* payload = FirstChild(body);
    if (payload && LocalName(payload) == "Fault" && InNs(payload, SSoapEnvelopeNS)) {
        xmlNode* code = FirstChild(payload, "faultcode");
        xmlNode* str = FirstChild(payload, "faultstring");
        xmlNode* actor = FirstChild(payload, "faultactor");
        xmlNode* detail = FirstChild(payload, "detail");
        throw ERemotableException(str ? Content(str) : "SOAP fault", code ? Content(code) : "",
                                  actor ? Content(actor) : "", detail ? DumpNode(doc, detail) : "");
    }
    return payload;
}

// ---- the request's bytes ------------------------------------------------------
bool IsUtf8(std::string_view encoding) {
    return encoding.empty() || rtl::SameText(encoding, "utf-8") || rtl::SameText(encoding, "utf8");
}

bool IsLatin1(std::string_view encoding) {
    for (const char* name : {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "latin1"})
        if (rtl::SameText(encoding, name)) return true;
    return false;
}

// The request, held as UTF-8 text, in the bytes of the charset its
// Content-Type names, under a declaration that names it too: a receiver
// reads text/xml by the HTTP charset. In ISO-8859-1 a character beyond the
// code page travels as a character reference, and so does a C1 control
// (receivers tend to read those bytes as CP1252). XML allows references only
// in text and attribute values; such a character in a name, comment or
// processing instruction cannot be sent.
std::string RequestBytes(std::string_view xml, const std::string& encoding) {
    if (IsUtf8(encoding)) return std::string(xml);
    if (!IsLatin1(encoding)) throw ESOAPDomConvertError("The encoding " + encoding + " is not supported");
    if (xml.starts_with("<?xml") && xml.size() > 5 && static_cast<unsigned char>(xml[5]) <= ' ') {
        const size_t end = xml.find("?>");
        if (end != std::string_view::npos) xml.remove_prefix(end + 2);
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    out.reserve(out.size() + xml.size());
    const std::u32string s = rtl::ToU32(xml);
    auto at = [&s](size_t i, std::u32string_view what) { return s.compare(i, what.size(), what) == 0; };
    enum class Where { Text, Tag, Value, Other } where = Where::Text;
    char32_t quote = 0;
    std::u32string_view end;  // what closes Other
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c >= 0x80) {
            if (where == Where::Text || where == Where::Value) {
                if (c < 0xA0 || c > 0xFF) {
                    out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ';';
                    continue;
                }
            } else if (c > 0xFF) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                throw ESOAPDomConvertError(std::string("The character ") + code + " cannot be written in " + encoding +
                                           " outside text and attribute values");
            }
            out += static_cast<char>(c);
            continue;
        }
        switch (where) {
            case Where::Text:
                if (c != U'<') break;
                if (at(i, U"<!--")) end = U"-->";
                else if (at(i, U"<![CDATA[")) end = U"]]>";
                else if (at(i, U"<?")) end = U"?>";
                else if (at(i, U"<!")) end = U">";
                where = end.empty() ? Where::Tag : Where::Other;
                break;
            case Where::Tag:
                if (c == U'"' || c == U'\'') {
                    quote = c;
                    where = Where::Value;
                } else if (c == U'>') {
                    where = Where::Text;
                }
                break;
            case Where::Value:
                if (c == quote) where = Where::Tag;
                break;
            case Where::Other:
                if (at(i, end)) {
                    for (char32_t e : end) out += static_cast<char>(e);
                    i += end.size() - 1;
                    end = {};
                    where = Where::Text;
                    continue;
                }
                break;
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// ---- envelopes --------------------------------------------------------------
std::string BuildSOAPRequest(const TInterfaceInfo& info, const TMethodInfo& method,
                             const std::vector<TInvokeArg>& args, const TSOAPHeaders& headers) {
    if (args.size() != method.params.size())
        throw rtl::Exception("Method " + method.name + " takes " + std::to_string(method.params.size()) +
                             " parameters");
    const bool encoded = !(info.options & ioDocument);
    const Style& style = encoded ? kEncoded : kLiteral;
    const std::string env = style.env;
    XmlWriter w;
    WriterOut out(w, style);
    w.Result() = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    w.OpenPrefixed(env + ":Envelope");
    w.Attr("xmlns:" + env, SSoapEnvelopeNS);
    if (encoded) {
        w.Attr("xmlns:xsd", SXMLSchemaNS);
        w.Attr("xmlns:xsi", SXMLSchemaInstNS);
        w.Attr("xmlns:SOAP-ENC", SSoapEncodingNS);
    } else {
        w.Attr("xmlns:i", SXMLSchemaInstNS);
    }
    if (!headers.Items().empty()) {
        w.OpenPrefixed(env + ":Header");
        for (const auto& h : headers.Items()) {
            w.Open(h.Name, h.Namespace);
            if (h.MustUnderstand) w.Attr(env + ":mustUnderstand", "1");
            w.Text(h.Value);
            w.Close();
        }
        w.Close();
    }
    w.OpenPrefixed(env + ":Body");
    if (encoded) {
        w.Attr(env + ":encodingStyle", SSoapEncodingNS);
        // The operation in the interface's namespace; its parameters
        // unqualified, as section 7 of SOAP 1.1 has them.
        w.OpenPrefixed("ns1:" + method.name);
        w.Attr("xmlns:ns1", info.ns);
    } else {
        w.Open(method.name, info.ns);
    }
    for (size_t k = 0; k < args.size(); ++k) {
        const TParamInfo& p = method.params[k];
        const TypeInfo& type = *args[k].type;
        std::string ns = p.ns.empty() ? info.ns : p.ns;
        const bool list = type.kind == TypeInfo::Kind::List;
        if (encoded) {
            w.Open(p.name, "");
            out.TypeAttr(type);
            if (list) out.PushItems({p.itemName, ""});
        } else {
            // An enumeration parameter is an element of its own namespace.
            w.Open(p.name, (p.flags & pfUnqualified) ? std::string() : type.kind == TypeInfo::Kind::Enum ? ns : info.ns);
            if (list) out.PushItems({p.itemName, ns});
        }
        args[k].write(out);
        if (list) out.PopItems();
        w.Close();
    }
    w.Close();  // operation
    w.Close();  // Body
    w.Close();  // Envelope
    return std::move(w.Result());
}

void ReadSOAPResponse(std::string_view xml, const TMethodInfo& method, const TInvokeResult& result, bool encoded) {
    DocPtr doc = ParseXml(xml, "SOAP answer");
    xmlNode* wrapper = BodyPayload(doc.get());
    if (!wrapper || !result.read) return;
    RefMap refs;
    if (encoded) CollectIds(xmlDocGetRootElement(doc.get()), refs);
    xmlNode* res = FirstChild(wrapper, method.resultName);
    // SOAP encoding names the return value freely: it is the first accessor.
    if (!res && encoded)
        for (xmlNode* c = wrapper->children; c && !res; c = c->next)
            if (c->type == XML_ELEMENT_NODE && AttrNs(c, "id", nullptr).empty()) res = c;
    if (!res) return;  // no result element: an envelope with nothing set
    NodeIn in(res, encoded ? &refs : nullptr);
    if (in.IsNil()) return;
    result.read(in);
}

void ReadSOAPResponse(std::string_view xml, const TMethodInfo& method, TRemotable& result) {
    ReadSOAPResponse(xml, method, TInvokeResult{&result.GetClassInfo(), [&result](XmlIn& i) { i.Members(result); }},
                     false);
}

std::string SerializeContract(const TRemotable& contract, std::string_view elementName) {
    XmlWriter w;
    WriterOut out(w);
    w.Open(elementName, NamespaceOf(contract.GetClassInfo()));
    w.Attr("xmlns:i", SXMLSchemaInstNS);
    out.Members(contract);
    w.Close();
    return std::move(w.Result());
}

void DeserializeContract(std::string_view xml, TRemotable& contract) {
    DocPtr doc = ParseXml(xml, "XML");
    NodeIn in(xmlDocGetRootElement(doc.get()), nullptr);
    in.Members(contract);
}

// ---- headers ----------------------------------------------------------------
void TSOAPHeaders::Send(TSOAPHeader header) {
    for (auto& h : headers_)
        if (h.Name == header.Name && h.Namespace == header.Namespace) {
            h = std::move(header);
            return;
        }
    headers_.push_back(std::move(header));
}

// ---- THTTPRIO ---------------------------------------------------------------
std::shared_ptr<THTTPRIO> THTTPRIO::Create() { return std::shared_ptr<THTTPRIO>(new THTTPRIO()); }

THTTPRIO::~THTTPRIO() = default;

void THTTPRIO::SetURL(std::string url) {
    url_ = std::move(url);
    if (!url_.empty()) wsdlLocation_.clear();
    wsdlEndpoint_.clear();
}

void THTTPRIO::SetWSDLLocation(std::string location) {
    wsdlLocation_ = std::move(location);
    if (!wsdlLocation_.empty()) url_.clear();
    wsdlEndpoint_.clear();
}

void THTTPRIO::SetService(std::string s) {
    service_ = std::move(s);
    wsdlEndpoint_.clear();
}

void THTTPRIO::SetPort(std::string p) {
    port_ = std::move(p);
    wsdlEndpoint_.clear();
}

std::shared_ptr<void> THTTPRIO::QueryInterface(const InterfaceTypeInfo& type) {
    if (!InvRegistry().HasRegInterface(type) || !type.makeProxy)
        throw EIntfCastError("Interface " + type.name + " not supported");
    return type.makeProxy(shared_from_this());
}

std::string THTTPRIO::ResolveEndpoint() {
    if (!url_.empty() || wsdlLocation_.empty()) return url_;
    if (!wsdlEndpoint_.empty()) return wsdlEndpoint_;
    std::string wsdl;
    if (wsdlLocation_.rfind("http://", 0) == 0 || wsdlLocation_.rfind("https://", 0) == 0) {
        THttpRequest req;
        req.Url = wsdlLocation_;
        req.ConnectTimeout = HTTPWebNode.ConnectTimeout;
        req.Timeout = HTTPWebNode.ReceiveTimeout;
        req.VerifyPeer = HTTPWebNode.VerifyPeer;
        req.CAFile = HTTPWebNode.CAFile;
        THttpResponse resp;
        try {
            resp = HttpExecute(req);
        } catch (const EHttpError& e) {
            throw ESOAPHTTPException(e.Message(), e.Code(), 0);
        }
        if (resp.StatusCode != 200)
            throw ESOAPHTTPException("WSDL " + wsdlLocation_ + ": HTTP status " + std::to_string(resp.StatusCode), 0,
                                     resp.StatusCode);
        wsdl = std::move(resp.Body);
    } else {
        std::ifstream f(wsdlLocation_, std::ios::binary);
        if (!f) throw rtl::EFOpenError("Não foi possível abrir o WSDL " + wsdlLocation_);
        std::ostringstream ss;
        ss << f.rdbuf();
        wsdl = ss.str();
    }
    DocPtr doc = ParseXml(wsdl, "WSDL");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    for (xmlNode* s = root->children; s; s = s->next) {
        if (s->type != XML_ELEMENT_NODE || LocalName(s) != "service") continue;
        if (!service_.empty() && AttrNs(s, "name", nullptr) != service_) continue;
        for (xmlNode* p = s->children; p; p = p->next) {
            if (p->type != XML_ELEMENT_NODE || LocalName(p) != "port") continue;
            if (!port_.empty() && AttrNs(p, "name", nullptr) != port_) continue;
            if (xmlNode* a = FirstChild(p, "address")) {
                wsdlEndpoint_ = AttrNs(a, "location", nullptr);
                if (!wsdlEndpoint_.empty()) return wsdlEndpoint_;
            }
        }
    }
    throw rtl::Exception("WSDL " + wsdlLocation_ + " has no address for service \"" + service_ + "\", port \"" +
                         port_ + "\"");
}

void THTTPRIO::Invoke(const InterfaceTypeInfo& type, std::string_view method, const std::vector<TInvokeArg>& args,
                      TRemotable& result) {
    Invoke(type, method, args, TInvokeResult{&result.GetClassInfo(), [&result](XmlIn& i) { i.Members(result); }});
}

void THTTPRIO::Invoke(const InterfaceTypeInfo& type, std::string_view method, const std::vector<TInvokeArg>& args,
                      const TInvokeResult& result) {
    auto info = InvRegistry().GetInterfaceInfo(type);
    if (!info) throw EIntfCastError("Interface " + type.name + " not supported");
    const TMethodInfo* mi = info->FindMethod(method);
    if (!mi) throw rtl::Exception("Interface " + type.name + " declares no method " + std::string(method));
    const bool encoded = !(info->options & ioDocument);

    std::string request = BuildSOAPRequest(*info, *mi, args, SOAPHeaders);
    if (OnBeforeExecute) OnBeforeExecute(mi->name, request);

    THttpRequest req;
    req.Method = "POST";
    req.Url = ResolveEndpoint();
    if (req.Url.empty()) throw ESOAPHTTPException("No URL or WSDL location is set", 0, 0);
    // The hooks see text; the wire gets the interface's encoding.
    req.Body = RequestBytes(request, info->encoding);
    req.ConnectTimeout = HTTPWebNode.ConnectTimeout;
    req.Timeout = HTTPWebNode.ReceiveTimeout;
    req.VerifyPeer = HTTPWebNode.VerifyPeer;
    req.CAFile = HTTPWebNode.CAFile;
    req.Headers = {{"Content-Type", "text/xml; charset=\"" + (info->encoding.empty() ? std::string("utf-8") : info->encoding) + "\""},
                   {"SOAPAction", "\"" + info->SOAPActionOf(mi->name) + "\""}};
    for (const auto& h : HTTPWebNode.ExtraHeaders) req.Headers.push_back(h);

    THttpResponse resp;
    try {
        resp = HttpExecute(req);
    } catch (const EHttpError& e) {
        throw ESOAPHTTPException(e.Message(), e.Code(), 0);
    }
    if (OnAfterExecute) OnAfterExecute(mi->name, resp.Body);
    if (resp.StatusCode != 200) {
        // A fault comes with status 500; anything else that is no answer is
        // a transport failure.
        if (resp.Body.find("Fault") != std::string::npos) {
            try {
                DocPtr doc = ParseXml(resp.Body, "SOAP answer");
                BodyPayload(doc.get());
            } catch (const ESOAPDomConvertError&) {
            }
        }
        throw ESOAPHTTPException("HTTP status " + std::to_string(resp.StatusCode) + " from " + req.Url, 0,
                                 resp.StatusCode);
    }
    ReadSOAPResponse(resp.Body, *mi, result, encoded);
}

}  // namespace net
