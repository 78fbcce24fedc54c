// Reading every field of a 500-item NF-e through the typed binding, against
// walking the same document with plain libxml2.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Fixed.h"
#include "Paired.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmldom/XMLDoc.h"

using namespace procNFe_v400;

namespace {

// With BENCH_ITERATIONS, callgrind's --toggle-collect='*::BindingLoadAndRead()'
// or '*::Libxml2LoadAndWalk()' counts the measured work alone.
using bench::Fixed;

// The text fields of one item's product, in the layout's order.
const char* const kProdFields[] = {"cProd", "cEAN", "xProd", "NCM", "CFOP", "uCom", "qCom", "vUnCom",
                                   "vProd", "cEANTrib", "uTrib", "qTrib", "vUnTrib", "indTot"};
// Invoice writes these names and WalkWithLibxml2 looks them up, while ReadThroughBinding spells
// out one getter for each. A name added to a list therefore needs its getter there too, or the two
// sides no longer read the same fields.
const char* const kIcmsFields[] = {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"};
const char* const kPisFields[] = {"CST", "vBC", "pPIS", "vPIS"};

// Builds the document as one string without whitespace between elements. The default namespace is
// declared once on the root and inherited by everything below it, so the tags carry no prefix.
std::string Invoice(int items) {
    std::string x = std::string("<nfeProc xmlns=\"") + TargetNamespace +
                    "\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><ide><cUF>35</cUF>"
                    "<nNF>1</nNF></ide><emit><CNPJ>12345678000190</CNPJ></emit>"
                    "<dest><CNPJ>98765432000110</CNPJ></dest>";
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        x += "<det nItem=\"" + n + "\"><prod>";
        // A product field holds its own name followed by the item number, so item 7 gets
        // <cProd>cProd7</cProd>.
        for (const char* f : kProdFields) x.append("<").append(f).append(">").append(f).append(n).append("</").append(f).append(">");
        x += "</prod><imposto><vTotTrib>1.00</vTotTrib><ICMS><ICMS00>";
        // Tax fields hold the item number alone: item 7 gets <vBC>7</vBC>.
        for (const char* f : kIcmsFields) x.append("<").append(f).append(">").append(n).append("</").append(f).append(">");
        x += "</ICMS00></ICMS><PIS><PISAliq>";
        for (const char* f : kPisFields) x.append("<").append(f).append(">").append(n).append("</").append(f).append(">");
        x += "</PISAliq></PIS></imposto></det>";
    }
    x += "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total></infNFe></NFe></nfeProc>";
    return x;
}

// Built on the first call and kept for the program, so both sides parse the same bytes.
const std::string& Document() {
    static const std::string doc = Invoice(500);
    return doc;
}

// Sums the lengths of the fields read, which gives each getter's result a use and the caller one
// number to keep alive.
size_t ReadThroughBinding(const std::shared_ptr<IXMLTNfeProc>& proc) {
    size_t total = 0;
    auto inf = proc->Get_NFe()->Get_InfNFe();
    total += inf->Get_Ide()->Get_NNF().size() + inf->Get_Emit()->Get_CNPJ().size() +
             inf->Get_Dest()->Get_CNPJ().size();
    auto dets = inf->Get_Det();
    for (int i = 0, n = dets->Count(); i < n; ++i) {
        auto det = dets->Get_Item(i);
        total += det->Get_NItem().size();
        auto p = det->Get_Prod();
        total += p->Get_CProd().size() + p->Get_CEAN().size() + p->Get_XProd().size() + p->Get_NCM().size() +
                 p->Get_CFOP().size() + p->Get_UCom().size() + p->Get_QCom().size() + p->Get_VUnCom().size() +
                 p->Get_VProd().size() + p->Get_CEANTrib().size() + p->Get_UTrib().size() +
                 p->Get_QTrib().size() + p->Get_VUnTrib().size() + p->Get_IndTot().size();
        auto imp = det->Get_Imposto();
        total += imp->Get_VTotTrib().size();
        auto icms = imp->Get_ICMS()->Get_ICMS00();
        total += icms->Get_Orig().size() + icms->Get_CST().size() + icms->Get_ModBC().size() +
                 icms->Get_VBC().size() + icms->Get_PICMS().size() + icms->Get_VICMS().size();
        auto pis = imp->Get_PIS()->Get_PISAliq();
        total += pis->Get_CST().size() + pis->Get_VBC().size() + pis->Get_PPIS().size() + pis->Get_VPIS().size();
    }
    total += inf->Get_Total()->Get_ICMSTot()->Get_VNF().size();
    return total;
}

// Plain libxml2: the first element child of that name, like the binding's lookup.
xmlNode* Child(xmlNode* parent, const char* name) {
    // Scans the siblings from the first one on each call, so a later field costs more comparisons.
    // libxml2 keeps the namespace apart from the name, so the bare tag name matches. The parent
    // must not be null, which the nested calls rely on: Invoice writes every group they pass
    // through.
    for (xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), name) == 0)
            return c;
    return nullptr;
}

size_t TextLength(xmlNode* parent, const char* name) {
    xmlNode* e = Child(parent, name);
    // xmlNodeGetContent returns a new string that the caller must free, so each field read costs
    // an allocation. An absent element counts as length 0.
    xmlChar* t = e ? xmlNodeGetContent(e) : nullptr;
    size_t n = t ? std::strlen(reinterpret_cast<const char*>(t)) : 0;
    xmlFree(t);
    return n;
}

// Item 7 adds 100: 1 for nItem, 85 for the product (71 letters of names and 14 digits), 4 for
// vTotTrib, 6 for ICMS and 4 for PIS. Each further digit in the item number adds 25. With 29 from
// the header and 4 from vNF, 500 items come to 72333.
size_t WalkWithLibxml2(xmlDoc* doc) {
    size_t total = 0;
    xmlNode* inf = Child(Child(xmlDocGetRootElement(doc), "NFe"), "infNFe");
    total += TextLength(Child(inf, "ide"), "nNF") + TextLength(Child(inf, "emit"), "CNPJ") +
             TextLength(Child(inf, "dest"), "CNPJ");
    // Goes along the siblings directly, since Child would return the first det each time. The ide,
    // emit, dest and total elements lie on the same level and are passed over.
    for (xmlNode* det = inf->children; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(det->name), "det") != 0)
            continue;
        // xmlGetProp also returns a copy to free. strlen needs the attribute to be present, and
        // Invoice writes nItem on every det.
        xmlChar* item = xmlGetProp(det, BAD_CAST "nItem");
        total += std::strlen(reinterpret_cast<const char*>(item));
        xmlFree(item);
        xmlNode* prod = Child(det, "prod");
        for (const char* f : kProdFields) total += TextLength(prod, f);
        xmlNode* imp = Child(det, "imposto");
        total += TextLength(imp, "vTotTrib");
        xmlNode* icms = Child(Child(imp, "ICMS"), "ICMS00");
        for (const char* f : kIcmsFields) total += TextLength(icms, f);
        xmlNode* pis = Child(Child(imp, "PIS"), "PISAliq");
        for (const char* f : kPisFields) total += TextLength(pis, f);
    }
    total += TextLength(Child(Child(inf, "total"), "ICMSTot"), "vNF");
    return total;
}

// Loading and reading, as the inbound import does with each received file.
[[gnu::noinline]] size_t BindingLoadAndRead() {
    // The object from GetnfeProc is a temporary that lives until the whole expression ends, so it
    // outlasts the read.
    return ReadThroughBinding(GetnfeProc(xmldom::LoadXMLData(Document())));
}

[[gnu::noinline]] size_t Libxml2LoadAndWalk() {
    xmlDoc* doc = xmlReadMemory(Document().data(), int(Document().size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    size_t total = WalkWithLibxml2(doc);
    // Releasing the tree belongs to the measured call, along with parsing and walking.
    xmlFreeDoc(doc);
    return total;
}

void BM_BindingLoadAndReadAll(benchmark::State& state) {
    Document();  // built outside the measured work
    for (auto _ : state) benchmark::DoNotOptimize(BindingLoadAndRead());
}
BENCHMARK(BM_BindingLoadAndReadAll)->Unit(benchmark::kMillisecond)->Apply(Fixed);

void BM_Libxml2LoadAndWalkAll(benchmark::State& state) {
    Document();
    for (auto _ : state) benchmark::DoNotOptimize(Libxml2LoadAndWalk());
}
BENCHMARK(BM_Libxml2LoadAndWalkAll)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The two timed in turn (Paired.h): timed as benchmarks of their own, their
// ratio moved between 0.82x and 1.29x from one run of the programs to the next.
void BM_BindingVsLibxml2(benchmark::State& state) {
    Document();
    // Both sides are the complete functions timed singly above, parsing included, with the binding
    // passed first.
    bench::Paired(state, [] { benchmark::DoNotOptimize(BindingLoadAndRead()); },
                  [] { benchmark::DoNotOptimize(Libxml2LoadAndWalk()); });
}
BENCHMARK(BM_BindingVsLibxml2)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// Reading again a document whose node objects are already built.
void BM_BindingRereadAll(benchmark::State& state) {
    auto proc = GetnfeProc(xmldom::LoadXMLData(Document()));
    // An untimed first read, without which the first iteration would also pay for building the
    // objects. Holding proc through the loop keeps them for the later reads.
    ReadThroughBinding(proc);
    for (auto _ : state) benchmark::DoNotOptimize(ReadThroughBinding(proc));
}
BENCHMARK(BM_BindingRereadAll)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The libxml2 side of the reread: the tree is parsed once before the loop and freed after it. Each
// walk still allocates and frees a copy of every text, so that cost stays in the timing.
void BM_Libxml2RewalkAll(benchmark::State& state) {
    xmlDoc* doc = xmlReadMemory(Document().data(), int(Document().size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    for (auto _ : state) benchmark::DoNotOptimize(WalkWithLibxml2(doc));
    xmlFreeDoc(doc);
}
BENCHMARK(BM_Libxml2RewalkAll)->Unit(benchmark::kMillisecond)->Apply(Fixed);

}  // namespace
