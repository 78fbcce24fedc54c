#include "edoc/Converter.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "edoc/AccessKey.h"
#include "edoc/Schema.h"
#include "edoc/XmlUtil.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc {

namespace {

using xsd::Particle;

using xml::X;

std::string NomeLeiaute(const TLeiaute& l) { return std::string(NomeTipo(l.tipo)) + " " + l.versao; }

// ---- field ids ---------------------------------------------------------------------

// Letters (the prefix up to the number), number, suffix: "B25c", "rodo_13", "609".
struct Id {
    std::string letras;
    long numero = -1;
    std::string sufixo;
};

bool LerId(std::string_view s, Id& id) {
    size_t i = 0;
    while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return false;
    id.letras = rtl::UpperCase(s.substr(0, i));
    size_t j = i;
    long n = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
        n = n * 10 + (s[j] - '0');
        if (n > 1000000) return false;
        ++j;
    }
    id.numero = n;
    id.sufixo = rtl::UpperCase(s.substr(j));
    return true;
}

bool NaFaixa(const Id& id, const TFaixaIds& f) {
    Id de, ate;
    if (!LerId(f.de, de) || !LerId(f.ate, ate)) return false;
    if (id.letras != de.letras || id.letras != ate.letras) return false;
    if (id.numero < de.numero || (id.numero == de.numero && id.sufixo < de.sufixo)) return false;
    if (id.numero > ate.numero) return false;
    // An upper bound without a suffix takes every suffix of its number.
    if (id.numero == ate.numero && !ate.sufixo.empty() && id.sufixo > ate.sufixo) return false;
    return true;
}

bool Zero(std::string_view v) {
    if (v.empty()) return true;
    bool digito = false;
    for (char c : v) {
        if (c == '0') digito = true;
        else if (c != '.' && c != ',' && c != '+' && c != '-') return false;
    }
    return digito;
}

// ---- the schema model of a layout ------------------------------------------------------

// One child element of an element: the particle, the groups (sequence and
// choice particles) from the parent's content down to it and the index taken
// in each, which is the child's place in document order.
struct Step {
    const Particle* el = nullptr;
    std::vector<const Particle*> groups;
    std::vector<uint16_t> order;
    bool emEscolha = false;    // some group on the way is a choice
    bool obrigatorio = true;  // required whenever the parent is there
};

struct Chain {
    std::vector<const Step*> steps;
    const xsd::Attribute* attr = nullptr;  // the field is this attribute of the last step (or of the root)

    const std::vector<std::string>& Enumeracao() const {
        static const std::vector<std::string> none;
        if (attr) return attr->enumeration;
        return steps.empty() ? none : steps.back()->el->enumeration;
    }
    bool Obrigatorio() const { return attr ? attr->required : !steps.empty() && steps.back()->obrigatorio; }
};

struct Resolved {
    std::vector<Chain> chains;
    std::vector<const Chain*> ponteiros;  // to the chains above, as the walk takes them
    bool obrigatorio = false;  // an empty value is kept (some place requires the element)
    bool enumerado = false;
    bool id = false;  // the document's Id attribute
    // A direct member of a choice its parent requires, whose type takes the
    // empty text: an empty value stands for it when no other member is given.
    bool vazioNaEscolha = false;
};

bool Aceita(const Chain& c, const std::string& v) {
    const auto& e = c.Enumeracao();
    return e.empty() || std::find(e.begin(), e.end(), v) != e.end();
}

class Modelo {
public:
    Modelo(const TLeiaute& l, const std::string& pasta) : leiaute(l) {
        schema = xsd::Schema::Load(pasta + l.esquema);
        root = schema->Element(l.raiz);
        if (!root) throw EEsquema("Esquema " + schema->File() + " sem o elemento " + l.raiz);
        if (*l.modalCaminho) schema->Graft(root, l.modalCaminho, xsd::Schema::Load(pasta + l.modalEsquema), l.modalRaiz);
    }

    const TLeiaute& leiaute;
    std::unique_ptr<xsd::Schema> schema;
    const Particle* root = nullptr;
    // The caches below grow as documents are converted: one conversion at a time.
    std::mutex mutex;

    const std::vector<const Step*>& Children(const Particle* el) {
        auto it = children_.find(el);
        if (it != children_.end()) return it->second;
        std::vector<const Step*>& v = children_[el];
        if (el->type && el->type->content) {
            Step proto;
            Walk(el->type->content, proto, true, v);
        }
        return v;
    }

    const std::vector<const Step*>& Base(const TGrupoTx2* g) {
        auto it = bases_.find(g);
        if (it != bases_.end()) return it->second;
        std::vector<const Step*> base;
        if (*g->base) {
            auto chains = Path(g->base);
            if (chains.size() != 1)
                throw EEsquema("Leiaute " + NomeLeiaute(leiaute) + ": base do grupo " + g->nome + " não é única no esquema");
            base = chains[0];
        }
        return bases_[g] = std::move(base);
    }

    const Resolved& Resolve(const TGrupoTx2* g, const TCampoTx2& campo) {
        auto& porCampo = cache_[g];
        auto it = porCampo.find(std::string_view(campo.nome));
        if (it != porCampo.end()) return it->second;
        Resolved r = Build(g, campo);
        return porCampo.emplace(campo.nome, std::move(r)).first->second;
    }

private:
    void Walk(const Particle* group, Step& proto, bool required, std::vector<const Step*>& out) {
        for (size_t i = 0; i < group->children.size(); ++i) {
            const Particle* c = group->children[i];
            Step s = proto;
            s.groups.push_back(group);
            s.order.push_back(static_cast<uint16_t>(i));
            bool choice = group->kind == Particle::Kind::Choice;
            s.emEscolha = proto.emEscolha || choice;
            bool req = required && !choice && group->minOccurs >= 1 && c->minOccurs >= 1;
            if (c->kind == Particle::Kind::Element) {
                s.el = c;
                s.obrigatorio = req;
                out.push_back(&steps_.emplace_back(std::move(s)));
            } else if (c->kind == Particle::Kind::Sequence || c->kind == Particle::Kind::Choice) {
                Walk(c, s, req, out);
            }
        }
    }

    // Every chain of element names from the root (names separated by '/').
    std::vector<std::vector<const Step*>> Path(std::string_view path) {
        std::vector<std::vector<const Step*>> chains{{}};
        while (!path.empty()) {
            auto slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            std::vector<std::vector<const Step*>> next;
            for (auto& c : chains) {
                const Particle* at = c.empty() ? root : c.back()->el;
                for (const Step* s : Children(at))
                    if (s->el->name == name) {
                        auto n = c;
                        n.push_back(s);
                        next.push_back(std::move(n));
                    }
            }
            if (next.empty())
                throw EEsquema("Leiaute " + NomeLeiaute(leiaute) + ": o esquema não tem o elemento " + std::string(name));
            chains = std::move(next);
        }
        return chains;
    }

    // The places named tag below the anchor: the shallowest ones, looking at
    // attributes and child elements level by level.
    std::vector<Chain> Search(const std::vector<const Step*>& anchor, std::string_view tag) {
        struct Node {
            const Particle* el;
            std::vector<const Step*> steps;
        };
        std::vector<Node> frontier{{anchor.empty() ? root : anchor.back()->el, anchor}};
        for (int depth = 0; depth < 8 && !frontier.empty(); ++depth) {
            std::vector<Chain> found;
            std::vector<Node> next;
            for (const Node& n : frontier) {
                if (n.el->type)
                    for (const auto& a : n.el->type->attributes)
                        if (rtl::SameText(a.name, tag)) found.push_back(Chain{n.steps, &a});
                for (const Step* s : Children(n.el)) {
                    if (rtl::SameText(s->el->name, tag)) {
                        Chain c{n.steps, nullptr};
                        c.steps.push_back(s);
                        found.push_back(std::move(c));
                    }
                    if (s->el->type && !s->el->opaque) {
                        Node m{s->el, n.steps};
                        m.steps.push_back(s);
                        next.push_back(std::move(m));
                    }
                }
            }
            if (!found.empty()) return found;
            frontier = std::move(next);
        }
        return {};
    }

    // Two places of one field must exclude each other (differ by a choice).
    static bool Alternativas(const Chain& a, const Chain& b) {
        size_t k = 0;
        while (k < a.steps.size() && k < b.steps.size() && a.steps[k] == b.steps[k]) ++k;
        if (k == a.steps.size() || k == b.steps.size()) return false;
        const Step* x = a.steps[k];
        const Step* y = b.steps[k];
        for (size_t i = 0; i < x->groups.size() && i < y->groups.size(); ++i) {
            if (x->groups[i] != y->groups[i]) return false;
            if (x->order[i] != y->order[i]) return x->groups[i]->kind == Particle::Kind::Choice;
        }
        return false;
    }

    // The chain ends at a leaf taking the empty text that alone makes a choice
    // required wherever its parent is (every group above it a required sequence).
    static bool EscolhaObrigatoria(const Chain& c) {
        if (c.steps.empty()) return false;
        const Step* s = c.steps.back();
        if (!s->el->Leaf() || !s->el->emptyAllowed || s->el->minOccurs < 1 || s->groups.empty()) return false;
        const Particle* q = s->groups.back();
        if (q->kind != Particle::Kind::Choice || q->minOccurs < 1) return false;
        for (size_t i = 0; i + 1 < s->groups.size(); ++i)
            if (s->groups[i]->kind != Particle::Kind::Sequence || s->groups[i]->minOccurs < 1) return false;
        return true;
    }

    Resolved Build(const TGrupoTx2* g, const TCampoTx2& campo) {
        Resolved r;
        const std::string& nome = campo.nome;
        auto sep = nome.find('_');
        std::vector<std::vector<const Step*>> anchors;
        std::string tag;
        if (sep == std::string::npos) {
            const TCampoSemId* sem = nullptr;
            for (size_t i = 0; i < leiaute.nSemId; ++i)
                if (rtl::SameText(nome, leiaute.semId[i].nome) && g->documento) sem = &leiaute.semId[i];
            if (!sem) ErroTx2(campo.linha, "campo sem identificador do leiaute: " + nome);
            std::string_view path = sem->caminho;
            auto at = path.rfind('/');
            std::string_view last = at == std::string_view::npos ? path : path.substr(at + 1);
            anchors = at == std::string_view::npos ? std::vector<std::vector<const Step*>>{{}} : Path(path.substr(0, at));
            tag = std::string(last[0] == '@' ? last.substr(1) : last);
        } else {
            tag = nome.substr(0, sep);
            Id id;
            if (tag.empty() || !LerId(std::string_view(nome).substr(sep + 1), id))
                ErroTx2(campo.linha, "identificador de campo inválido: " + nome);
            const TFaixaIds* faixa = nullptr;
            auto procurar = [&](const TFaixaIds* faixas, size_t n) {
                for (size_t i = 0; i < n && !faixa; ++i) {
                    const TFaixaIds& f = faixas[i];
                    if (f.grupo && std::string_view(f.grupo) != g->nome) continue;
                    if (NaFaixa(id, f)) faixa = &f;
                }
            };
            procurar(leiaute.faixasProprias, leiaute.nFaixasProprias);
            procurar(leiaute.faixas, leiaute.nFaixas);
            if (!faixa)
                ErroTx2(campo.linha, "o leiaute " + NomeLeiaute(leiaute) + " não tem o campo " + nome);
            anchors = Path(faixa->ancora);
            if (faixa->elemento) tag = faixa->elemento;
        }
        for (const auto& a : anchors)
            for (Chain& c : Search(a, tag)) r.chains.push_back(std::move(c));
        if (r.chains.empty()) ErroTx2(campo.linha, "o leiaute " + NomeLeiaute(leiaute) + " não tem o campo " + nome);
        for (size_t i = 0; i < r.chains.size(); ++i)
            for (size_t j = i + 1; j < r.chains.size(); ++j)
                if (!Alternativas(r.chains[i], r.chains[j]))
                    throw EEsquema("Leiaute " + NomeLeiaute(leiaute) + ": o campo " + nome + " tem mais de um lugar no esquema");
        for (const Chain& c : r.chains) {
            r.obrigatorio = r.obrigatorio || c.Obrigatorio();
            r.enumerado = r.enumerado || !c.Enumeracao().empty();
        }
        r.id = r.chains.size() == 1 && r.chains[0].attr && r.chains[0].attr->name == "Id" && r.chains[0].steps.size() == 1;
        r.vazioNaEscolha = r.chains.size() == 1 && !r.chains[0].attr && EscolhaObrigatoria(r.chains[0]);
        for (const Chain& c : r.chains) r.ponteiros.push_back(&c);
        return r;
    }

    std::map<const Particle*, std::vector<const Step*>> children_;
    std::deque<Step> steps_;
    std::map<const TGrupoTx2*, std::vector<const Step*>> bases_;
    // Field names are found whatever their case (Oracle upper-cases aliases).
    struct SemCaixa {
        using is_transparent = void;
        static char Baixa(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
        size_t operator()(std::string_view s) const {
            size_t h = 14695981039346656037ull;
            for (char c : s) h = (h ^ static_cast<unsigned char>(Baixa(c))) * 1099511628211ull;
            return h;
        }
        bool operator()(std::string_view a, std::string_view b) const {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (Baixa(a[i]) != Baixa(b[i])) return false;
            return true;
        }
    };
    std::map<const TGrupoTx2*, std::unordered_map<std::string, Resolved, SemCaixa, SemCaixa>> cache_;
};

std::mutex g_modelosMutex;
std::map<std::string, std::unique_ptr<Modelo>>& Modelos() {
    static std::map<std::string, std::unique_ptr<Modelo>> m;
    return m;
}

Modelo& ModeloPara(const TLeiaute& l, const std::string& pasta) {
    std::lock_guard<std::mutex> lock(g_modelosMutex);
    std::string key = pasta + '\n' + NomeLeiaute(l);
    auto& m = Modelos()[key];
    if (!m) m = std::make_unique<Modelo>(l, pasta);
    return *m;
}

// ---- the document being built ------------------------------------------------------------

struct Ctx {
    int occ = 0;
    const std::vector<const Step*>* base = nullptr;
};

struct Inst;

struct Pending {
    const TCampoTx2* campo;
    const Resolved* r;
    std::vector<const Chain*> chains;
    size_t depth;
    Ctx ctx;
};

struct Inst {
    const Particle* el = nullptr;
    const Step* step = nullptr;  // null for the root
    Inst* parent = nullptr;
    std::vector<Inst*> children;
    std::vector<std::pair<const xsd::Attribute*, std::string>> attrs;
    std::string text;
    bool hasText = false;
    int occ = 0;
    uint32_t seq = 0;  // creation order, which keeps repeated elements in the text's order
    std::vector<Pending> pending;
};

class Construtor {
public:
    Construtor(Modelo& m) : m_(m) { root_.el = m.root; }

    void Grupo(const TGrupoLido& g, Ctx ctx) {
        for (const auto& e : g.entradas) {
            if (e.filho) {
                Ctx inner{++occ_, &m_.Base(e.filho->grupo)};
                Grupo(*e.filho, inner);
            } else {
                Campo(g.grupo, e.campo, ctx);
            }
        }
    }

    void Raiz(const TGrupoLido& g) { Grupo(g, Ctx{++occ_, &m_.Base(g.grupo)}); }

    // The document's root element, under `pai` or as the root of doc.
    xmlNode* Documento(xmlDoc* doc, xmlNode* pai) {
        Finish(&root_);
        Vazios();
        xmlNode* node = xmlNewDocNode(doc, nullptr, X(root_.el->name), nullptr);
        if (pai) xmlAddChild(pai, node);
        else xmlDocSetRootElement(doc, node);
        xmlNs* ns = xmlNewNs(node, X(m_.schema->TargetNamespace()), nullptr);
        xmlSetNs(node, ns);
        Serialize(&root_, node, ns);
        return node;
    }

    int linhaId = 0;

private:
    void Campo(const TGrupoTx2* g, const TCampoTx2& campo, Ctx ctx) {
        const Resolved& r = m_.Resolve(g, campo);
        if (campo.valor.empty() && !r.obrigatorio) {  // an empty value informs nothing
            if (r.vazioNaEscolha) vazios_.push_back(Vazio{&r, ctx});
            return;
        }
        if (r.id) linhaId = campo.linha;
        Walk(&root_, r.ponteiros, 0, ctx, campo, r, false);
    }

    Inst* New(Inst* parent, const Step* s, int occ) {
        if (insts_.empty() || usados_ == kBloco) {
            insts_.push_back(std::make_unique<Inst[]>(kBloco));
            usados_ = 0;
        }
        Inst& i = insts_.back()[usados_++];
        i.el = s->el;
        i.step = s;
        i.parent = parent;
        i.occ = occ;
        i.seq = ++seq_;
        parent->children.push_back(&i);
        return &i;
    }

    Inst* Last(Inst* parent, const Step* s) {
        for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it)
            if ((*it)->step == s) return *it;
        return nullptr;
    }

    // The instance of s under parent for this field: elements along the
    // group's base are shared, a repeatable element below it is new for each
    // occurrence of the group, a repeatable leaf is new for each value.
    Inst* Child(Inst* parent, const Step* s, size_t depth, const Ctx& ctx, bool leaf) {
        if (leaf) {
            Inst* last = Last(parent, s);
            return last && !s->el->Repeatable() ? last : New(parent, s, ctx.occ);
        }
        if (Inst* i = Existente(parent, s, depth, ctx)) return i;
        return New(parent, s, ctx.occ);
    }

    // The instance of the inner element s under parent that the field's group
    // shares, null when it has none yet.
    Inst* Existente(Inst* parent, const Step* s, size_t depth, const Ctx& ctx) {
        Inst* last = Last(parent, s);
        bool base = ctx.base && depth < ctx.base->size() && (*ctx.base)[depth] == s;
        return last && (base || last->occ == ctx.occ || !s->el->Repeatable()) ? last : nullptr;
    }

    static void Set(Inst* at, const Chain& c, const TCampoTx2& campo) {
        if (c.attr) {
            for (auto& a : at->attrs)
                if (a.first == c.attr) {
                    a.second = campo.valor;
                    return;
                }
            at->attrs.emplace_back(c.attr, campo.valor);
            return;
        }
        at->text = NoMaximo(campo.valor, campo.escrito, at->el->maxLength);
        at->hasText = true;
    }

    void Walk(Inst* at, const std::vector<const Chain*>& chains, size_t depth, const Ctx& ctx, const TCampoTx2& campo,
              const Resolved& r, bool decided) {
        for (;;) {
            const Chain* first = chains.front();
            if (chains.size() == 1 && depth == first->steps.size()) {
                Set(at, *first, campo);
                return;
            }
            const Step* s = depth < first->steps.size() ? first->steps[depth] : nullptr;
            bool same = s != nullptr;
            for (const Chain* c : chains)
                if (depth >= c->steps.size() || c->steps[depth] != s) same = false;
            bool base = ctx.base && depth < ctx.base->size() && (*ctx.base)[depth] == s;
            bool intermediate = s && s->emEscolha && s->el->type;
            if (!same || (intermediate && !base && !decided)) {
                at->pending.push_back(Pending{&campo, &r, chains, depth, ctx});
                return;
            }
            decided = false;
            bool leaf = chains.size() == 1 && depth + 1 == first->steps.size() && !first->attr;
            at = Child(at, s, depth, ctx, leaf);
            ++depth;
        }
    }

    // The alternative of choice q that chain c takes from instance depth.
    static int Alternativa(const Chain& c, size_t depth, const Particle* q) {
        if (depth >= c.steps.size()) return -1;
        const Step* s = c.steps[depth];
        for (size_t i = 0; i < s->groups.size(); ++i)
            if (s->groups[i] == q) return s->order[i];
        return -1;
    }

    struct Score {
        int disc = 0, nonzero = 0;
        bool seen = false, excluded = false;
    };
    // Scratch space of Resolve, kept between calls.
    std::vector<const Particle*> decided_;
    std::vector<Score> scores_;
    std::vector<uint8_t> porAlternativa_;  // per alternative: 1 some chain, 2 a viable one, 4 an enumerated viable one

    void Resolve(Inst* n) {
        auto& decided = decided_;
        auto& scores = scores_;
        auto& porAlternativa = porAlternativa_;
        decided.clear();
        for (;;) {
            // The first undecided choice in document order.
            const Particle* q = nullptr;
            const Step* qStep = nullptr;
            size_t qNivel = 0;
            for (const Pending& p : n->pending)
                for (const Chain* c : p.chains) {
                    if (p.depth >= c->steps.size()) continue;
                    const Step* s = c->steps[p.depth];
                    for (size_t i = 0; i < s->groups.size(); ++i) {
                        const Particle* g = s->groups[i];
                        if (g->kind != Particle::Kind::Choice ||
                            std::find(decided.begin(), decided.end(), g) != decided.end())
                            continue;
                        if (!q || std::lexicographical_compare(s->order.begin(), s->order.begin() + long(i),
                                                               qStep->order.begin(), qStep->order.begin() + long(qNivel)))
                            q = g, qStep = s, qNivel = i;
                        break;
                    }
                }
            if (!q) break;

            int forced = -1;
            for (Inst* child : n->children)
                for (size_t i = 0; i < child->step->groups.size(); ++i)
                    if (child->step->groups[i] == q) forced = child->step->order[i];

            scores.assign(q->children.size(), Score{});
            for (const Pending& p : n->pending) {
                porAlternativa.assign(q->children.size(), 0);
                for (const Chain* c : p.chains) {
                    int a = Alternativa(*c, p.depth, q);
                    if (a < 0) continue;
                    uint8_t& e = porAlternativa[size_t(a)];
                    e |= 1;
                    if (Aceita(*c, p.campo->valor)) e |= c->Enumeracao().empty() ? 2 : 6;
                }
                const bool nonzero = !Zero(p.campo->valor);
                for (size_t a = 0; a < porAlternativa.size(); ++a) {
                    uint8_t e = porAlternativa[a];
                    if (!e) continue;
                    Score& sc = scores[a];
                    sc.seen = true;
                    if (!(e & 2)) sc.excluded = true;
                    else {
                        if (e & 4) ++sc.disc;
                        if (nonzero) ++sc.nonzero;
                    }
                }
            }
            // The alternative whose enumerated fields accept most values, then
            // the one that takes most non-zero values, then the first.
            int best = forced;
            for (int pass = 0; pass < 2 && best < 0; ++pass) {
                const Score* bs = nullptr;
                for (size_t a = 0; a < scores.size(); ++a) {
                    const Score& sc = scores[a];
                    if (!sc.seen || (pass == 0 && sc.excluded)) continue;
                    if (!bs || sc.disc > bs->disc || (sc.disc == bs->disc && sc.nonzero > bs->nonzero))
                        bs = &sc, best = int(a);
                }
            }
            decided.push_back(q);
            for (Pending& p : n->pending)
                p.chains.erase(std::remove_if(p.chains.begin(), p.chains.end(),
                                              [&](const Chain* c) {
                                                  int a = Alternativa(*c, p.depth, q);
                                                  return a >= 0 && a != best;
                                              }),
                               p.chains.end());
        }

        std::vector<Pending> pending = std::move(n->pending);
        n->pending.clear();
        for (Pending& p : pending) {
            if (p.chains.empty()) {
                if (!p.r->enumerado && Zero(p.campo->valor)) continue;  // a zero the chosen group has no place for
                ErroTx2(p.campo->linha, "o campo " + p.campo->nome + "=" + p.campo->valor +
                                            " não cabe no grupo escolhido para " + Caminho(n));
            }
            // The choices made here leave chains that share their next step;
            // choices further down are made below.
            Walk(n, p.chains, p.depth, p.ctx, *p.campo, *p.r, true);
        }
        // The choices made here decide every field's next step; one still
        // open would be a place the schema leaves ambiguous.
        if (!n->pending.empty())
            ErroTx2(n->pending[0].campo->linha, "o campo " + n->pending[0].campo->nome +
                                                    " tem mais de um lugar possível em " + Caminho(n));
    }

    // Required elements and attributes with a single possible value that the
    // text leaves out (the fixed situation code of a group, for one).
    void Fixed(Inst* n) {
        if (!n->el->type) return;
        for (const auto& a : n->el->type->attributes) {
            if (!a.required || a.enumeration.size() != 1) continue;
            bool set = false;
            for (auto& x : n->attrs) set = set || x.first == &a;
            if (!set) n->attrs.emplace_back(&a, a.enumeration[0]);
        }
        for (const Step* s : m_.Children(n->el)) {
            if (!s->obrigatorio || s->emEscolha || !s->el->Leaf() || s->el->enumeration.size() != 1) continue;
            if (Last(n, s)) continue;
            Inst* i = New(n, s, n->occ);
            i->text = s->el->enumeration[0];
            i->hasText = true;
        }
    }

    void Finish(Inst* n) {
        if (!n->pending.empty()) Resolve(n);
        Fixed(n);
        for (size_t i = 0; i < n->children.size(); ++i) Finish(n->children[i]);
    }

    // A required choice that the text left without any member takes the
    // first empty value given for one of them (an empty element the schema
    // accepts), as long as the element holding the choice was written.
    void Vazios() {
        for (const Vazio& v : vazios_) {
            const Chain& c = v.r->chains[0];
            Inst* at = &root_;
            for (size_t d = 0; at && d + 1 < c.steps.size(); ++d) at = Existente(at, c.steps[d], d, v.ctx);
            if (!at) continue;
            const Step* s = c.steps.back();
            const Particle* q = s->groups.back();
            bool membro = false;
            for (const Inst* filho : at->children)
                membro = membro || std::find(filho->step->groups.begin(), filho->step->groups.end(), q) !=
                                       filho->step->groups.end();
            if (membro) continue;
            New(at, s, v.ctx.occ)->hasText = true;
        }
    }

    static std::string Caminho(const Inst* n) {
        std::string p;
        for (; n; n = n->parent) p = "/" + n->el->name + p;
        return p;
    }

    void Serialize(Inst* n, xmlNode* node, xmlNs* ns) {
        if (n->el->type && n->attrs.size() > 1) {
            const auto& decl = n->el->type->attributes;
            auto pos = [&](const xsd::Attribute* a) { return a - decl.data(); };
            std::stable_sort(n->attrs.begin(), n->attrs.end(),
                             [&](const auto& x, const auto& y) { return pos(x.first) < pos(y.first); });
        }
        for (const auto& [a, v] : n->attrs) xmlNewProp(node, X(a->name), X(v));
        if (n->hasText && !n->text.empty()) xmlNodeAddContent(node, X(n->text));
        auto antes = [](const Inst* a, const Inst* b) {
            return a->step->order < b->step->order || (a->step->order == b->step->order && a->seq < b->seq);
        };
        if (!std::is_sorted(n->children.begin(), n->children.end(), antes))
            std::sort(n->children.begin(), n->children.end(), antes);
        for (Inst* c : n->children) {
            xmlNode* child = xmlNewDocNode(node->doc, ns, X(c->el->name), nullptr);
            xmlAddChild(node, child);
            Serialize(c, child, ns);
        }
    }

    Modelo& m_;
    Inst root_;
    // The document's elements, allocated in blocks.
    static constexpr size_t kBloco = 512;
    std::vector<std::unique_ptr<Inst[]>> insts_;
    size_t usados_ = 0;
    uint32_t seq_ = 0;
    int occ_ = 0;
    struct Vazio {
        const Resolved* r;
        Ctx ctx;
    };
    std::vector<Vazio> vazios_;  // empty values held for a choice left empty
};

std::string CampoDoc(const TGrupoLido& g, std::string_view nome) {
    for (const auto& e : g.entradas)
        if (!e.filho && rtl::SameText(e.campo.nome, nome)) return e.campo.valor;
    return {};
}

}  // namespace

std::string PastaDoLeiaute(const std::string& pastaEsquemas, const TLeiaute& leiaute) {
    if (rtl::Trim(pastaEsquemas).empty())
        throw EEsquema("Pasta de esquemas não configurada (DiretorioEsquemas)");
    std::string base = rtl::IncludeTrailingPathDelimiter(pastaEsquemas);
    if (!rtl::DirectoryExists(base)) throw EEsquema("Pasta de esquemas não encontrada: " + pastaEsquemas);
    std::string sub = base + leiaute.pasta + "/";
    if (rtl::FileExists(sub + leiaute.esquema)) return sub;
    if (rtl::FileExists(base + leiaute.esquema)) return base;
    throw EEsquema("Esquema " + std::string(leiaute.esquema) + " não encontrado na pasta de esquemas " + pastaEsquemas);
}

std::string EsquemaDocumento(const TLeiaute& l, const std::string& pasta) { return PastaDoLeiaute(pasta, l) + l.esquema; }
std::string EsquemaLote(const TLeiaute& l, const std::string& pasta) {
    return *l.esquemaLote ? PastaDoLeiaute(pasta, l) + l.esquemaLote : std::string();
}
std::string EsquemaModal(const TLeiaute& l, const std::string& pasta) {
    return *l.modalEsquema ? PastaDoLeiaute(pasta, l) + l.modalEsquema : std::string();
}

const TLeiaute& LeiauteDoDocumento(const TDocumentoTx2& doc, TTipoDocumento tipo, std::string_view versaoPadrao) {
    std::string versao = CampoDoc(*doc.raiz, tipo == TTipoDocumento::NFe ? "versao_A02" : "versao_2");
    if (versao.empty()) versao = versaoPadrao;
    const TLeiaute* l = LeiautePara(tipo, versao);
    if (!l)
        ErroTx2(doc.raiz->linha, "versão " + versao + " do leiaute " + NomeTipo(tipo) + " não suportada");
    return *l;
}

void ConverterDocumento(const TDocumentoTx2& doc, const TLeiaute& leiaute, const std::string& pastaEsquemas, xmlNode* pai) {
    Modelo& m = ModeloPara(leiaute, PastaDoLeiaute(pastaEsquemas, leiaute));
    std::lock_guard<std::mutex> lock(m.mutex);
    Construtor b(m);
    b.Raiz(*doc.raiz);
    xmlNode* raiz = b.Documento(pai->doc, pai);
    VerificarChave(raiz, leiaute.tipo, b.linhaId ? b.linhaId : doc.raiz->linha);
}

xmlDoc* ConverterDocumento(const TDocumentoTx2& doc, const TLeiaute& leiaute, const std::string& pastaEsquemas) {
    Modelo& m = ModeloPara(leiaute, PastaDoLeiaute(pastaEsquemas, leiaute));
    std::lock_guard<std::mutex> lock(m.mutex);
    Construtor b(m);
    b.Raiz(*doc.raiz);
    xmlDoc* x = xmlNewDoc(X("1.0"));
    try {
        VerificarChave(b.Documento(x, nullptr), leiaute.tipo, b.linhaId ? b.linhaId : doc.raiz->linha);
    } catch (...) {
        xmlFreeDoc(x);
        throw;
    }
    return x;
}

}  // namespace edoc
