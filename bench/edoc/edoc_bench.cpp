// Converting and signing a 500-item NF-e from the module's TX2 text, against
// building the same tree with plain libxml2 calls (and signing it the same way).
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

#include "EdocTextos.h"
#include "edoc/Components.h"
#include "edoc/Schema.h"
#include "edoc/Signature.h"

namespace {

const std::string& Texto() {
    static const std::string t = edoc_test::Texto(edoc_test::LinhasNFe(edoc_test::TNFeTexto{.itens = 500}));
    return t;
}

edoc::TspdNFe& Componente() {
    static edoc::TspdNFe* nfe = [] {
        auto* c = new edoc::TspdNFe();
        c->DiretorioEsquemas = FAT_SCHEMAS_DIR;
        c->CaminhoCertificado = edoc_test::Certificados().valido;
        c->SenhaCertificado = edoc_test::kSenha;
        // The layout is read from its schema once per process: not a cost of each document.
        c->ConverterLoteParaXml(Texto());
        return c;
    }();
    return *nfe;
}

// The tree the conversion makes, as a hand-written emitter would replay it:
// each element with its attributes and text, in document order.
struct Elemento {
    int pai;  // index of the parent, -1 for the root
    std::string nome;
    std::vector<std::pair<std::string, std::string>> atributos;
    std::string texto;
};

void Gravar(xmlNode* n, int pai, std::vector<Elemento>& out) {
    Elemento e{pai, reinterpret_cast<const char*>(n->name), {}, {}};
    for (xmlAttr* a = n->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        e.atributos.emplace_back(reinterpret_cast<const char*>(a->name), reinterpret_cast<const char*>(v));
        xmlFree(v);
    }
    bool folha = true;
    for (xmlNode* c = n->children; c; c = c->next) folha = folha && c->type != XML_ELEMENT_NODE;
    if (folha) {
        xmlChar* t = xmlNodeGetContent(n);
        e.texto = reinterpret_cast<const char*>(t);
        xmlFree(t);
    }
    out.push_back(std::move(e));
    const int eu = int(out.size()) - 1;
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) Gravar(c, eu, out);
}

const std::vector<Elemento>& Arvore() {
    static const std::vector<Elemento> a = [] {
        std::vector<Elemento> r;
        std::string xml = Componente().ConverterLoteParaXml(Texto());
        xmlDoc* doc = edoc::LerXml(xml);
        Gravar(xmlDocGetRootElement(doc), -1, r);
        xmlFreeDoc(doc);
        return r;
    }();
    return a;
}

xmlDoc* MontarComLibxml2() {
    const auto& a = Arvore();
    xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
    std::vector<xmlNode*> nos(a.size());
    xmlNs* ns = nullptr;
    for (size_t i = 0; i < a.size(); ++i) {
        const Elemento& e = a[i];
        xmlNode* n = xmlNewDocNode(doc, ns, BAD_CAST e.nome.c_str(), nullptr);
        if (e.pai < 0) {
            xmlDocSetRootElement(doc, n);
            ns = xmlNewNs(n, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr);
            xmlSetNs(n, ns);
        } else {
            xmlAddChild(nos[size_t(e.pai)], n);
        }
        for (const auto& [k, v] : e.atributos) xmlNewProp(n, BAD_CAST k.c_str(), BAD_CAST v.c_str());
        if (!e.texto.empty()) xmlNodeAddContent(n, BAD_CAST e.texto.c_str());
        nos[i] = n;
    }
    return doc;
}

void BM_ConverterNFe500Itens(benchmark::State& state) {
    auto& nfe = Componente();
    for (auto _ : state) benchmark::DoNotOptimize(nfe.ConverterLoteParaXml(Texto()));
}
BENCHMARK(BM_ConverterNFe500Itens)->Unit(benchmark::kMillisecond);

void BM_Libxml2MesmaArvore(benchmark::State& state) {
    Arvore();
    for (auto _ : state) {
        xmlDoc* doc = MontarComLibxml2();
        benchmark::DoNotOptimize(edoc::GravarXml(doc));
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_Libxml2MesmaArvore)->Unit(benchmark::kMillisecond);

void BM_ConverterEAssinarNFe500Itens(benchmark::State& state) {
    auto& nfe = Componente();
    for (auto _ : state) benchmark::DoNotOptimize(nfe.AssinarNota(nfe.ConverterLoteParaXml(Texto())));
}
BENCHMARK(BM_ConverterEAssinarNFe500Itens)->Unit(benchmark::kMillisecond);

// The same tree signed as the component signs: template, validation, signature.
void BM_Libxml2MesmaArvoreAssinada(benchmark::State& state) {
    auto cert = edoc::TCertificado::Carregar(edoc_test::Certificados().valido, edoc_test::kSenha);
    const std::string esquema = std::string(FAT_SCHEMAS_DIR) + "/nfe_4.00/enviNFe_v4.00.xsd";
    Arvore();
    for (auto _ : state) {
        xmlDoc* doc = MontarComLibxml2();
        xmlNode* inf = xmlDocGetRootElement(doc)->last->children;  // enviNFe/NFe/infNFe
        edoc::PrepararAssinatura(inf);
        edoc::Validate(doc, esquema);
        edoc::Assinar(doc, *cert);
        benchmark::DoNotOptimize(edoc::GravarXml(doc));
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_Libxml2MesmaArvoreAssinada)->Unit(benchmark::kMillisecond);

}  // namespace
