// The DACTE of the road CT-e: issuer, key with its bar code and QR code,
// the parties, the cargo, the components of the service's value, the tax,
// the documents carried (continuing on further pages) and the modal's data.
#include <memory>

#include "edoc/Components.h"
#include "edoc/Impressao.h"
#include "report/Render.h"
#include "report/Report.h"
#include "rtl/Strings.h"

namespace edoc {

using namespace impresso;

namespace {

// EPEC and FS-DA print before the authorisation.
const TTipoAutorizado kCTe{"CT-e", "cteProc", "CTe", "infCte", "protCTe", "CTe", "chCTe", {"4", "5"}};
const char* const kEpecDacte = "SVC";

std::string Escolha(const std::string& codigo, std::initializer_list<std::pair<const char*, const char*>> nomes) {
    for (const auto& [c, n] : nomes)
        if (codigo == c) return n;
    return codigo;
}

std::string Modal(const std::string& m) {
    return Escolha(m, {{"01", "RODOVIÁRIO"}, {"02", "AÉREO"}, {"03", "AQUAVIÁRIO"}, {"04", "FERROVIÁRIO"},
                       {"05", "DUTOVIÁRIO"}, {"06", "MULTIMODAL"}});
}

// The party's block: name, address, town, tax numbers and phone, a line each.
std::string Parte(const TNo& p, const char* ender) {
    if (!p) return "";
    TNo e = p[ender];
    return Juntar({p("xNome"), Juntar({Endereco(e), e("xBairro")}, " - "),
                   Juntar({Juntar({e("xMun"), e("UF")}, " - "), e("CEP").empty() ? "" : "CEP " + Cep(e("CEP"))}, "   "),
                   Juntar({"CNPJ/CPF " + CnpjCpf(p), p("IE").empty() ? "" : "INSCRIÇÃO ESTADUAL " + p("IE")}, "   "),
                   Juntar({e("xPais").empty() ? "" : "PAÍS " + e("xPais"), p("fone").empty() ? "" : "FONE " + Fone(p("fone"))},
                          "   ")},
                  "\n");
}

// The service taker: one of the parties (toma3) or a party of its own (toma4).
std::pair<std::string, std::string> Tomador(const TNo& inf) {
    TNo ide = inf["ide"];
    if (TNo t4 = ide["toma4"]) return {"Outros", Parte(t4, "enderToma")};
    const std::string t = ide("toma3/toma");
    if (t == "0") return {"Remetente", Parte(inf["rem"], "enderReme")};
    if (t == "1") return {"Expedidor", Parte(inf["exped"], "enderExped")};
    if (t == "2") return {"Recebedor", Parte(inf["receb"], "enderReceb")};
    if (t == "3") return {"Destinatário", Parte(inf["dest"], "enderDest")};
    return {"", ""};
}

struct TIcms {
    std::string situacao, vBC, pICMS, vICMS, pRedBC, vST;
};

TIcms Icms(const TNo& icms) {
    TIcms r;
    for (const TNo& g : icms.Elementos()) {
        const std::string grupo = g.Nome(), cst = g("CST");
        if (grupo == "ICMSSN") {
            r.situacao = "SIMPLES NACIONAL";
        } else if (grupo == "ICMSOutraUF") {
            r.situacao = "90 - ICMS OUTRA UF";
        } else {
            r.situacao = cst + " - " + Escolha(cst, {{"00", "TRIBUTAÇÃO NORMAL DO ICMS"}, {"20", "TRIBUTAÇÃO COM BC REDUZIDA"},
                                                     {"40", "ICMS ISENÇÃO"}, {"41", "ICMS NÃO TRIBUTADA"},
                                                     {"51", "ICMS DIFERIDO"}, {"60", "ICMS COBRADO POR SUBSTITUIÇÃO"},
                                                     {"90", "ICMS OUTROS"}});
        }
        r.vBC = Valor(g("vBC").empty() ? g(grupo == "ICMSOutraUF" ? "vBCOutraUF" : "vBCSTRet") : g("vBC"));
        r.pICMS = Valor(g("pICMS").empty() ? g(grupo == "ICMSOutraUF" ? "pICMSOutraUF" : "pICMSSTRet") : g("pICMS"));
        r.vICMS = Valor(g("vICMS").empty() ? g("vICMSOutraUF") : g("vICMS"));
        r.pRedBC = Valor(g("pRedBC").empty() ? g("pRedBCOutraUF") : g("pRedBC"));
        r.vST = Valor(g("vICMSSTRet"));
    }
    return r;
}

// The documents carried, two a row as the layout lists them.
std::vector<TRegistro> DocumentosDacte(const TNo& infDoc) {
    std::vector<std::pair<std::string, std::string>> docs;
    for (const TNo& d : infDoc.Elementos()) {
        if (d.Nome() == "infNFe")
            docs.emplace_back("NF-e", Chave(d("chave")));
        else if (d.Nome() == "infNF")
            docs.emplace_back("NF", Juntar({"SÉRIE " + d("serie"), "Nº " + d("nDoc"), Data(d("dEmi")), "R$ " + Valor(d("vNF"))},
                                           "   "));
        else if (d.Nome() == "infOutros")
            docs.emplace_back(d("tpDoc") == "00" ? "DECLARAÇÃO" : "OUTROS", Juntar({d("descOutros"), d("nDoc")}, " "));
    }
    std::vector<TRegistro> r;
    for (size_t i = 0; i < docs.size(); i += 2) {
        const bool par = i + 1 < docs.size();
        r.push_back({{"tipo1", docs[i].first},
                     {"doc1", docs[i].second},
                     {"tipo2", par ? docs[i + 1].first : ""},
                     {"doc2", par ? docs[i + 1].second : ""}});
    }
    if (r.empty()) r.push_back({{"tipo1", ""}, {"doc1", ""}, {"tipo2", ""}, {"doc2", ""}});
    return r;
}

constexpr const char* kSeparadorQuantidades = "     |     ";

// The cargo's quantities, one per measure.
std::vector<std::string> Quantidades(const TNo& carga) {
    std::vector<std::string> r;
    for (const TNo& q : carga.Filhos("infQ")) {
        const std::string un = Escolha(q("cUnid"), {{"00", "M3"}, {"01", "KG"}, {"02", "TON"}, {"03", "UNIDADE"},
                                                     {"04", "LITROS"}, {"05", "MMBTU"}});
        r.push_back(q("tpMed") + ": " + Valor(q("qCarga"), 4) + " " + un);
    }
    return r;
}

TRegistro CabecalhoDacte(const TAutorizado& a) {
    const TNo& inf = a.inf;
    TNo ide = inf["ide"], emit = inf["emit"], ee = emit["enderEmit"], norm = inf["infCTeNorm"], carga = norm["infCarga"];
    TNo prest = inf["vPrest"];
    // Components in three columns, filled top to bottom.
    std::vector<TNo> comps = prest.Filhos("Comp");
    std::string nomes[3], valores[3];
    const size_t porColuna = (comps.size() + 2) / 3;
    for (size_t i = 0; i < comps.size(); ++i) {
        size_t c = porColuna ? i / porColuna : 0;
        nomes[c] += (nomes[c].empty() ? "" : "\n") + comps[i]("xNome");
        valores[c] += (valores[c].empty() ? "" : "\n") + Valor(comps[i]("vComp"));
    }
    TIcms icms = Icms(inf["imp/ICMS"]);
    auto [papel, tomador] = Tomador(inf);
    const std::string obs = Juntar({MensagemContingencia(a, "DACTE", kEpecDacte), inf("compl/xObs"), Observacoes(inf["compl"], "ObsCont")},
                                   "\n");
    return {
        {"chave", a.chave},
        {"chaveFormatada", Chave(a.chave)},
        {"protocolo", Protocolo(a, "DACTE", kEpecDacte)},
        {"qrCode", a.documento("infCTeSupl/qrCodCTe")},
        {"emit_xNome", emit("xNome")},
        {"emit_endereco", Endereco(ee)},
        {"emit_bairroCep", Juntar({ee("xBairro"), Cep(ee("CEP"))}, " - ")},
        {"emit_municipio", Juntar({ee("xMun"), ee("UF")}, " - ")},
        {"emit_documentos", Juntar({"CNPJ: " + CnpjCpf(emit), "IE: " + emit("IE")}, "   ")},
        {"emit_fone", ee("fone").empty() ? "" : "Fone: " + Fone(ee("fone"))},
        {"modal", Modal(ide("modal"))},
        {"mod", ide("mod")},
        {"serie", ide("serie")},
        {"nCT", Numero(ide("nCT"))},
        {"dhEmi", DataHora(ide("dhEmi"))},
        {"tpCTe", Escolha(ide("tpCTe"), {{"0", "NORMAL"}, {"1", "COMPLEMENTO DE VALORES"}, {"3", "SUBSTITUTO"}})},
        {"tpServ", Escolha(ide("tpServ"), {{"0", "NORMAL"}, {"1", "SUBCONTRATAÇÃO"}, {"2", "REDESPACHO"},
                                            {"3", "REDESPACHO INTERMEDIÁRIO"}, {"4", "SERVIÇO VINCULADO A MULTIMODAL"}})},
        {"cfopNatOp", ide("CFOP") + " - " + ide("natOp")},
        {"inicio", Juntar({ide("xMunIni"), ide("UFIni")}, " - ")},
        {"termino", Juntar({ide("xMunFim"), ide("UFFim")}, " - ")},
        {"tomadorPapel", papel},
        {"rem", Parte(inf["rem"], "enderReme")},
        {"dest", Parte(inf["dest"], "enderDest")},
        {"exped", Parte(inf["exped"], "enderExped")},
        {"receb", Parte(inf["receb"], "enderReceb")},
        {"toma", tomador},
        {"proPred", carga("proPred")},
        {"xOutCat", carga("xOutCat")},
        {"vCarga", Valor(carga("vCarga"))},
        {"quantidades", Juntar(Quantidades(carga), kSeparadorQuantidades)},
        {"comp_nome1", nomes[0]},
        {"comp_valor1", valores[0]},
        {"comp_nome2", nomes[1]},
        {"comp_valor2", valores[1]},
        {"comp_nome3", nomes[2]},
        {"comp_valor3", valores[2]},
        {"vTPrest", ValorOuZero(prest("vTPrest"))},
        {"vRec", ValorOuZero(prest("vRec"))},
        {"icms_situacao", icms.situacao},
        {"icms_vBC", icms.vBC},
        {"icms_pICMS", icms.pICMS},
        {"icms_vICMS", icms.vICMS},
        {"icms_pRedBC", icms.pRedBC},
        {"icms_vST", icms.vST},
        {"rntrc", norm("infModal/rodo/RNTRC")},
        {"observacoes", obs},
        {"fisco", inf("imp/infAdFisco")},
        {"canhotoNumero", "Nº " + Numero(ide("nCT"))},
        {"canhotoSerie", "SÉRIE " + Serie(ide("serie"))},
    };
}

// The tax authority's text keeps in its box what fits there, cut between
// words; the rest goes on after the observations, whose box grows with the
// band (the text's own box could not grow without covering them). A
// template without the named box prints the text as it stands.
void DividirFisco(TImpresso& imp) {
    if (!imp.Tem("Fisco")) return;
    const auto& memo = dynamic_cast<const rpt::TMemoElement&>(imp.Elemento("Fisco"));
    const std::string texto = imp.Valor("CTe", "fisco");
    auto cabe = [&](size_t n) {
        return rpt::MeasureTextHeight(texto.substr(0, n), memo.Font, memo.Width, memo.WordWrap) <= memo.Height;
    };
    if (cabe(texto.size())) return;
    size_t corte = 0;
    for (size_t p = texto.find_first_of(" \n"); p != std::string::npos && cabe(p); p = texto.find_first_of(" \n", p + 1))
        corte = p;
    imp.Definir("CTe", "fisco", texto.substr(0, corte));
    imp.Continuar("CTe", "observacoes", "RESERVADO AO FISCO", rtl::Trim(texto.substr(corte)));
}

std::unique_ptr<TImpresso> Dacte(const TspdCTe& c, const std::string& xml, const std::string& modelo) {
    const TAutorizado a = LerAutorizado(xml, kCTe);
    auto imp = std::make_unique<TImpresso>();
    imp->Dados("CTe", {CabecalhoDacte(a)});
    imp->Dados("Documentos", DocumentosDacte(a.inf["infCTeNorm/infDoc"]));
    imp->Carregar(CaminhoModelo(modelo, c.DiretorioTemplates, "Dacte/retrato.rtm"));
    imp->Listar("Quantidades", "CTe", "quantidades", Quantidades(a.inf["infCTeNorm/infCarga"]), kSeparadorQuantidades,
                "observacoes",
                "QUANTIDADE DA CARGA");
    DividirFisco(*imp);
    imp->Logotipo(c.DacteSettings.LogotipoEmitente);
    // Further pages repeat the issuer's block with the CT-e's identification
    // row (number, series, sheet) and the documents' header.
    imp->PaginasSeguintes({"Cabecalho", "Colunas"});
    imp->Homologacao(a);
    return imp;
}

}  // namespace

void TspdCTe::ImprimirDACTE(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aImpressora) {
    Dacte(*this, aXml, aArquivoModelo)->Imprimir(aImpressora);
}

void TspdCTe::ExportarDACTEParaPDF(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aArquivoPDF,
                                   int aFormato) {
    VerificarExportacao(aFormato, aArquivoPDF);
    Dacte(*this, aXml, aArquivoModelo)->ExportarPdf(aArquivoPDF);
}

std::string TspdCTe::EnviarConhecimentoTomadorAnexos(const std::string& aArquivoXML, const std::string& aArquivoPDF,
                                                     const std::string& aOutrosAnexos) {
    return EnviarEmail({aArquivoXML, aArquivoPDF, aOutrosAnexos});
}

}  // namespace edoc
