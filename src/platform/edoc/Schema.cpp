#include "edoc/Schema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>
#include <libxml/xmlschemas.h>

#include <cstring>
#include <mutex>
#include <set>

#include "rtl/Files.h"

namespace edoc {

namespace {

constexpr const char* kXsdNs = "http://www.w3.org/2001/XMLSchema";

const char* Str(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

std::string Prop(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string r = v ? Str(v) : "";
    xmlFree(v);
    return r;
}

bool IsXsd(xmlNode* n, const char* local) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && std::strcmp(Str(n->ns->href), kXsdNs) == 0 &&
           std::strcmp(Str(n->name), local) == 0;
}

int Occurs(xmlNode* n, const char* attr) {
    std::string v = Prop(n, attr);
    if (v.empty()) return 1;
    if (v == "unbounded") return -1;
    return std::stoi(v);
}

// Schemas are read with the network closed and entities left alone.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// During schema compilation libxml2 loads the included files itself: only
// local files are let through.
xmlExternalEntityLoader g_previousLoader = nullptr;
xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (url && (std::strncmp(url, "http:", 5) == 0 || std::strncmp(url, "https:", 6) == 0 ||
                std::strncmp(url, "ftp:", 4) == 0))
        return nullptr;
    return g_previousLoader ? g_previousLoader(url, id, ctxt) : nullptr;
}
struct LocalOnly {
    LocalOnly() {
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LocalOnlyLoader);
    }
    ~LocalOnly() { xmlSetExternalEntityLoader(g_previousLoader); }
};

}  // namespace

namespace xsd {

struct Schema::Builder {
    explicit Builder(Schema& schema) : s(schema) {}
    Schema& s;
    std::vector<xmlDoc*> docs;
    std::set<std::string> seen;
    std::map<std::string, xmlNode*> complexNodes, simpleNodes, elementNodes;
    std::map<std::string, ComplexType*> complexDone;
    std::map<std::string, std::vector<std::string>> simpleDone;
    std::map<std::string, bool> emptyDone;
    std::map<std::string, int> maxDone;

    ~Builder() {
        for (xmlDoc* d : docs) xmlFreeDoc(d);
    }

    void Read(const std::string& file) {
        if (!seen.insert(file).second) return;
        if (!rtl::FileExists(file)) throw EEsquema("Arquivo de esquema não encontrado: " + file);
        xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, kParseOptions);
        if (!doc) throw EEsquema("Arquivo de esquema ilegível: " + file);
        docs.push_back(doc);
        xmlNode* root = xmlDocGetRootElement(doc);
        if (!IsXsd(root, "schema")) throw EEsquema("Arquivo não é um esquema XSD: " + file);
        if (s.targetNs_.empty()) s.targetNs_ = Prop(root, "targetNamespace");
        for (xmlNode* c = root->children; c; c = c->next) {
            if (IsXsd(c, "include")) Read(rtl::ExtractFilePath(file) + Prop(c, "schemaLocation"));
            else if (IsXsd(c, "complexType")) complexNodes[Prop(c, "name")] = c;
            else if (IsXsd(c, "simpleType")) simpleNodes[Prop(c, "name")] = c;
            else if (IsXsd(c, "element")) elementNodes[Prop(c, "name")] = c;
        }
    }

    // The namespace and local name of a qualified name written in node.
    std::pair<std::string, std::string> QName(xmlNode* node, const std::string& qname) {
        auto colon = qname.find(':');
        std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
        std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
        xmlNs* ns = xmlSearchNs(node->doc, node, prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
        return {ns ? Str(ns->href) : "", local};
    }

    Particle& New() { return s.particles_.emplace_back(); }

    std::vector<std::string> SimpleEnumeration(xmlNode* simpleType) {
        for (xmlNode* r = simpleType->children; r; r = r->next) {
            if (!IsXsd(r, "restriction")) continue;
            std::vector<std::string> values;
            for (xmlNode* f = r->children; f; f = f->next)
                if (IsXsd(f, "enumeration")) values.push_back(Prop(f, "value"));
            if (!values.empty()) return values;
            std::string base = Prop(r, "base");
            if (!base.empty()) return NamedEnumeration(r, base);
            for (xmlNode* f = r->children; f; f = f->next)
                if (IsXsd(f, "simpleType")) return SimpleEnumeration(f);
        }
        return {};
    }

    // Whether the empty text is a value of the simple type: each restriction
    // down to the built-in type lets it through its enumeration, patterns and
    // lengths, and that type is a string one. Lists and unions count as not.
    bool SimpleTakesEmpty(xmlNode* simpleType) {
        for (xmlNode* r = simpleType->children; r; r = r->next) {
            if (!IsXsd(r, "restriction")) continue;
            bool enumerated = false, listed = false, patterned = false, matched = false;
            for (xmlNode* f = r->children; f; f = f->next) {
                if (IsXsd(f, "enumeration")) {
                    enumerated = true;
                    listed = listed || Prop(f, "value").empty();
                } else if (IsXsd(f, "pattern")) {
                    patterned = true;
                    if (xmlRegexpPtr re = xmlRegexpCompile(reinterpret_cast<const xmlChar*>(Prop(f, "value").c_str()))) {
                        matched = matched || xmlRegexpExec(re, reinterpret_cast<const xmlChar*>("")) == 1;
                        xmlRegFreeRegexp(re);
                    }
                } else if (IsXsd(f, "length") || IsXsd(f, "minLength")) {
                    if (Prop(f, "value") != "0") return false;
                }
            }
            if ((enumerated && !listed) || (patterned && !matched)) return false;
            std::string base = Prop(r, "base");
            if (!base.empty()) return NamedTakesEmpty(r, base);
            for (xmlNode* f = r->children; f; f = f->next)
                if (IsXsd(f, "simpleType")) return SimpleTakesEmpty(f);
            return false;
        }
        return false;
    }

    // What `of` finds in the named simple type of this schema, read once;
    // `none` for another vocabulary's type or one the schema lacks.
    template <class T, class Of>
    T Named(const std::string& ns, const std::string& local, std::map<std::string, T>& done, T none, Of of) {
        if (ns != s.targetNs_) return none;
        auto it = done.find(local);
        if (it != done.end()) return it->second;
        done[local] = none;  // before looking: a type may reach itself
        auto node = simpleNodes.find(local);
        T v = node == simpleNodes.end() ? none : (this->*of)(node->second);
        return done[local] = std::move(v);
    }

    bool NamedTakesEmpty(xmlNode* at, const std::string& qname) {
        auto [ns, local] = QName(at, qname);
        if (ns == kXsdNs) return local == "string" || local == "normalizedString" || local == "token";
        return Named(ns, local, emptyDone, false, &Builder::SimpleTakesEmpty);
    }

    std::vector<std::string> NamedEnumeration(xmlNode* at, const std::string& qname) {
        auto [ns, local] = QName(at, qname);
        return Named(ns, local, simpleDone, std::vector<std::string>(), &Builder::SimpleEnumeration);
    }

    // The most characters the simple type takes: the nearest restriction's
    // length or maxLength, down its bases; 0 when none limits it.
    int SimpleMaxLength(xmlNode* simpleType) {
        for (xmlNode* r = simpleType->children; r; r = r->next) {
            if (!IsXsd(r, "restriction")) continue;
            for (xmlNode* f = r->children; f; f = f->next)
                if (IsXsd(f, "maxLength") || IsXsd(f, "length")) return std::stoi(Prop(f, "value"));
            std::string base = Prop(r, "base");
            if (!base.empty()) {
                auto [ns, local] = QName(r, base);
                return Named(ns, local, maxDone, 0, &Builder::SimpleMaxLength);
            }
            for (xmlNode* f = r->children; f; f = f->next)
                if (IsXsd(f, "simpleType")) return SimpleMaxLength(f);
        }
        return 0;
    }

    void Attributes(xmlNode* holder, ComplexType& t) {
        for (xmlNode* a = holder->children; a; a = a->next) {
            if (!IsXsd(a, "attribute")) continue;
            Attribute attr;
            attr.name = Prop(a, "name");
            attr.required = Prop(a, "use") == "required";
            std::string fixed = Prop(a, "fixed");
            if (!fixed.empty()) attr.enumeration = {fixed};
            else if (!Prop(a, "type").empty()) attr.enumeration = NamedEnumeration(a, Prop(a, "type"));
            else
                for (xmlNode* st = a->children; st; st = st->next)
                    if (IsXsd(st, "simpleType")) attr.enumeration = SimpleEnumeration(st);
            t.attributes.push_back(std::move(attr));
        }
    }

    const Particle* Group(xmlNode* n) {
        Particle& p = New();
        p.kind = IsXsd(n, "choice") ? Particle::Kind::Choice : Particle::Kind::Sequence;
        p.minOccurs = Occurs(n, "minOccurs");
        p.maxOccurs = Occurs(n, "maxOccurs");
        for (xmlNode* c = n->children; c; c = c->next) {
            if (IsXsd(c, "element")) p.children.push_back(ElementParticle(c));
            else if (IsXsd(c, "sequence") || IsXsd(c, "choice")) p.children.push_back(Group(c));
            else if (IsXsd(c, "any")) {
                Particle& any = New();
                any.kind = Particle::Kind::Any;
                any.minOccurs = Occurs(c, "minOccurs");
                any.maxOccurs = Occurs(c, "maxOccurs");
                p.children.push_back(&any);
            }
        }
        return &p;
    }

    void Fill(xmlNode* ct, ComplexType& t) {
        for (xmlNode* c = ct->children; c; c = c->next) {
            if (IsXsd(c, "sequence") || IsXsd(c, "choice")) t.content = Group(c);
            else if (IsXsd(c, "complexContent")) {
                for (xmlNode* e = c->children; e; e = e->next) {
                    if (!IsXsd(e, "extension") && !IsXsd(e, "restriction")) continue;
                    if (const ComplexType* base = NamedComplex(e, Prop(e, "base"))) {
                        t.content = base->content;
                        t.attributes = base->attributes;
                        t.textContent = base->textContent;
                    }
                    for (xmlNode* g = e->children; g; g = g->next) {
                        if (!IsXsd(g, "sequence") && !IsXsd(g, "choice")) continue;
                        const Particle* more = Group(g);
                        if (!t.content) t.content = more;
                        else {
                            Particle& both = New();
                            both.children = {t.content, more};
                            t.content = &both;
                        }
                    }
                    Attributes(e, t);
                }
            } else if (IsXsd(c, "simpleContent")) {
                t.textContent = true;
                for (xmlNode* e = c->children; e; e = e->next)
                    if (IsXsd(e, "extension") || IsXsd(e, "restriction")) Attributes(e, t);
            }
        }
        Attributes(ct, t);
    }

    const ComplexType* NamedComplex(xmlNode* at, const std::string& qname) {
        auto [ns, local] = QName(at, qname);
        if (ns != s.targetNs_) return nullptr;
        auto done = complexDone.find(local);
        if (done != complexDone.end()) return done->second;
        auto it = complexNodes.find(local);
        if (it == complexNodes.end()) return nullptr;
        ComplexType& t = s.types_.emplace_back();
        complexDone[local] = &t;  // before filling: a type may reach itself
        Fill(it->second, t);
        return &t;
    }

    const Particle* ElementParticle(xmlNode* e) {
        Particle& p = New();
        p.kind = Particle::Kind::Element;
        p.minOccurs = Occurs(e, "minOccurs");
        p.maxOccurs = Occurs(e, "maxOccurs");
        std::string ref = Prop(e, "ref");
        if (!ref.empty()) {
            auto [ns, local] = QName(e, ref);
            p.name = local;
            p.ns = ns;
            if (ns != s.targetNs_) {
                p.opaque = true;
                return &p;
            }
            auto it = elementNodes.find(local);
            if (it != elementNodes.end()) Declaration(it->second, p);
            return &p;
        }
        p.name = Prop(e, "name");
        p.ns = s.targetNs_;
        Declaration(e, p);
        return &p;
    }

    // Type, enumeration and fixed value of an element declaration.
    void Declaration(xmlNode* e, Particle& p) {
        std::string fixed = Prop(e, "fixed");
        std::string type = Prop(e, "type");
        if (!type.empty()) {
            if (const ComplexType* t = NamedComplex(e, type)) p.type = t;
            else {
                p.enumeration = NamedEnumeration(e, type);
                p.emptyAllowed = NamedTakesEmpty(e, type);
                auto [ns, local] = QName(e, type);
                p.maxLength = Named(ns, local, maxDone, 0, &Builder::SimpleMaxLength);
            }
        }
        for (xmlNode* c = e->children; c; c = c->next) {
            if (IsXsd(c, "complexType")) {
                ComplexType& t = s.types_.emplace_back();
                Fill(c, t);
                p.type = &t;
            } else if (IsXsd(c, "simpleType")) {
                p.enumeration = SimpleEnumeration(c);
                p.emptyAllowed = SimpleTakesEmpty(c);
                p.maxLength = SimpleMaxLength(c);
            }
        }
        if (!fixed.empty()) {
            p.enumeration = {fixed};
            p.emptyAllowed = false;
        }
        // A complex type with text and attributes only is a leaf with attributes.
        if (p.type && !p.type->content && p.type->textContent && p.type->attributes.empty()) p.type = nullptr;
    }
};

std::unique_ptr<Schema> Schema::Load(const std::string& file) {
    std::unique_ptr<Schema> s(new Schema());
    s->file_ = file;
    Builder b(*s);
    b.Read(file);
    for (auto& [name, node] : b.elementNodes) {
        Particle& p = b.New();
        p.kind = Particle::Kind::Element;
        p.name = name;
        p.ns = s->targetNs_;
        b.Declaration(node, p);
        s->elements_[name] = &p;
    }
    return s;
}

Schema::~Schema() = default;

const Particle* Schema::Element(std::string_view name) const {
    auto it = elements_.find(name);
    return it == elements_.end() ? nullptr : it->second;
}

namespace {

const Particle* FindChild(const Particle* group, std::string_view name) {
    if (!group) return nullptr;
    for (const Particle* c : group->children) {
        if (c->kind == Particle::Kind::Element && c->name == name) return c;
        if (c->kind == Particle::Kind::Sequence || c->kind == Particle::Kind::Choice)
            if (const Particle* f = FindChild(c, name)) return f;
    }
    return nullptr;
}

const Particle* FindAny(const Particle* group) {
    if (!group) return nullptr;
    for (const Particle* c : group->children) {
        if (c->kind == Particle::Kind::Any) return c;
        if (c->kind == Particle::Kind::Sequence || c->kind == Particle::Kind::Choice)
            if (const Particle* f = FindAny(c)) return f;
    }
    return nullptr;
}

}  // namespace

void Schema::Graft(const Particle* from, std::string_view path, std::unique_ptr<Schema> modal,
                   std::string_view root) {
    const Particle* at = from;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        at = at->type ? FindChild(at->type->content, step) : nullptr;
    }
    const Particle* any = at && at->type ? FindAny(at->type->content) : nullptr;
    const Particle* modalRoot = modal->Element(root);
    if (!any || !modalRoot)
        throw EEsquema("Esquema " + file_ + ": parte modal " + std::string(root) + " não encaixa em " +
                       modal->File());
    // The wildcard belongs to this schema's storage: it becomes the element.
    auto& slot = const_cast<Particle&>(*any);
    slot.kind = Particle::Kind::Element;
    slot.name = modalRoot->name;
    slot.ns = modalRoot->ns;
    slot.type = modalRoot->type;
    slot.enumeration = modalRoot->enumeration;
    grafted_.push_back(std::move(modal));
}

}  // namespace xsd

// ---- validation ------------------------------------------------------------------

namespace {

struct CompiledSchema {
    xmlSchemaPtr schema = nullptr;
    ~CompiledSchema() {
        if (schema) xmlSchemaFree(schema);
    }
};

std::mutex g_compiledMutex;
std::map<std::string, std::unique_ptr<CompiledSchema>>& Compiled() {
    static std::map<std::string, std::unique_ptr<CompiledSchema>> m;
    return m;
}

// "/NFe/infNFe/det[2]/prod/CEP": element names, with the position among
// same-named siblings where there are several.
std::string NodePath(const xmlNode* n) {
    std::string path;
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        int index = 0, count = 0;
        for (const xmlNode* s = n->parent ? n->parent->children : nullptr; s; s = s->next)
            if (s->type == XML_ELEMENT_NODE && xmlStrEqual(s->name, n->name)) {
                ++count;
                if (s == n) index = count;
            }
        std::string step = Str(n->name);
        if (count > 1) step += "[" + std::to_string(index) + "]";
        path = "/" + step + path;
    }
    return path;
}

void CollectError(void* ctx, xmlError* error) {
    auto* out = static_cast<std::vector<std::string>*>(ctx);
    if (!error || !error->message || out->size() >= 20) return;
    std::string msg = error->message;
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    // "{namespace}name" reads as the bare element name.
    for (size_t open; (open = msg.find('{')) != std::string::npos;) {
        size_t close = msg.find('}', open);
        if (close == std::string::npos) break;
        msg.erase(open, close - open + 1);
    }
    if (error->node) msg = NodePath(static_cast<const xmlNode*>(error->node)) + ": " + msg;
    out->push_back(std::move(msg));
}

xmlSchemaPtr CompiledFor(const std::string& file) {
    std::lock_guard<std::mutex> lock(g_compiledMutex);
    auto& m = Compiled();
    auto it = m.find(file);
    if (it != m.end()) return it->second->schema;
    if (!rtl::FileExists(file)) throw EEsquema("Arquivo de esquema não encontrado: " + file);
    LocalOnly guard;
    std::vector<std::string> errors;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(file.c_str());
    xmlSchemaSetParserStructuredErrors(pc, CollectError, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (!schema) {
        std::string msg = "Esquema inválido ou incompleto: " + file;
        for (const auto& e : errors) msg += "\r\n" + e;
        throw EEsquema(msg);
    }
    auto c = std::make_unique<CompiledSchema>();
    c->schema = schema;
    m[file] = std::move(c);
    return schema;
}

}  // namespace

void Validate(xmlDoc* doc, const std::string& xsdFile) {
    xmlSchemaPtr schema = CompiledFor(xsdFile);
    std::vector<std::string> errors;
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vc, CollectError, &errors);
    int rc = xmlSchemaValidateDoc(vc, doc);
    xmlSchemaFreeValidCtxt(vc);
    if (rc == 0) return;
    std::string msg = "Rejeição: falha no esquema XML (" + rtl::ExtractFileName(xsdFile) + ")";
    if (errors.empty()) msg += ": erro interno do validador";
    for (const auto& e : errors) msg += "\r\n" + e;
    throw EEsquema(msg);
}

void ValidateElement(xmlNode* element, const std::string& xsdFile) {
    xmlDoc* copy = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* root = xmlDocCopyNode(element, copy, 1);
    xmlDocSetRootElement(copy, root);
    try {
        Validate(copy, xsdFile);
    } catch (...) {
        xmlFreeDoc(copy);
        throw;
    }
    xmlFreeDoc(copy);
}

}  // namespace edoc
