// The DAMDFE of the road MDF-e: issuer with the QR code, identification and
// key, the road modal's totals, vehicles, drivers and toll vouchers, and the
// documents of the manifest by unloading town (continuing on further pages).
#include <functional>
#include <memory>

#include "edoc/Components.h"
#include "edoc/Impressao.h"
#include "report/Report.h"
#include "rtl/Strings.h"

namespace edoc {

using namespace impresso;

namespace {

// Contingency (tpEmis 2) prints before the authorisation.
const TTipoAutorizado kMDFe{"MDF-e", "mdfeProc", "MDFe", "infMDFe", "protMDFe", "MDFe", "chMDFe", {"2"}};

// A column of lines, one per group.
std::string Coluna(const std::vector<TNo>& grupos, const std::function<std::string(const TNo&)>& valor) {
    std::vector<std::string> linhas;
    for (const TNo& g : grupos) linhas.push_back(valor(g));
    std::string r;
    for (size_t i = 0; i < linhas.size(); ++i) r += (i ? "\n" : "") + linhas[i];
    return r;
}

std::vector<TRegistro> DocumentosDamdfe(const TNo& infDoc) {
    std::vector<TRegistro> r;
    for (const TNo& mun : infDoc.Filhos("infMunDescarga")) {
        const std::string municipio = mun("xMunDescarga");
        for (const TNo& d : mun.Elementos()) {
            std::string tipo, chave;
            if (d.Nome() == "infCTe") tipo = "CT-e", chave = d("chCTe");
            else if (d.Nome() == "infNFe") tipo = "NF-e", chave = d("chNFe");
            else if (d.Nome() == "infMDFeTransp") tipo = "MDF-e", chave = d("chMDFe");
            else continue;
            r.push_back({{"municipio", municipio}, {"tipo", tipo}, {"chave", Chave(chave)}});
        }
    }
    if (r.empty()) r.push_back({{"municipio", ""}, {"tipo", ""}, {"chave", ""}});
    return r;
}

// The lists of the manifest's boxes: loading towns, the route's states, seals.
struct TListas {
    std::vector<std::string> carregamento, percurso, lacres;
};

TListas Listas(const TNo& inf) {
    TListas r;
    for (const TNo& m : inf["ide"].Filhos("infMunCarrega")) r.carregamento.push_back(m("xMunCarrega"));
    for (const TNo& p : inf["ide"].Filhos("infPercurso")) r.percurso.push_back(p("UFPer"));
    for (const TNo& l : inf.Filhos("lacres")) r.lacres.push_back(l("nLacre"));
    return r;
}

TRegistro CabecalhoDamdfe(const TAutorizado& a) {
    const TNo& inf = a.inf;
    TNo ide = inf["ide"], emit = inf["emit"], ee = emit["enderEmit"], tot = inf["tot"], rodo = inf["infModal/rodo"];
    TNo antt = rodo["infANTT"];
    std::vector<TNo> veiculos = {rodo["veicTracao"]};
    for (const TNo& r : rodo.Filhos("veicReboque")) veiculos.push_back(r);
    auto rntrc = [&](const TNo& v) {
        std::string p = v("prop/RNTRC");
        return p.empty() ? antt("RNTRC") : p;
    };
    std::vector<TNo> condutores = rodo["veicTracao"].Filhos("condutor");
    std::vector<TNo> vales = antt["valePed"].Filhos("disp");
    std::vector<std::string> ciots;
    for (const TNo& c : antt.Filhos("infCIOT")) ciots.push_back(c("CIOT"));
    const TListas listas = Listas(inf);
    const std::string unidade = tot("cUnid") == "02" ? "PESO TOTAL (TON)" : "PESO TOTAL (KG)";
    return {
        {"chave", a.chave},
        {"chaveFormatada", Chave(a.chave)},
        {"protocolo", Protocolo(a, "DAMDFE", "SVRS")},
        {"qrCode", a.documento("infMDFeSupl/qrCodMDFe")},
        {"emit_xNome", emit("xNome")},
        {"emit_documentos", Juntar({"CNPJ: " + CnpjCpf(emit), "IE: " + emit("IE")}, "   ")},
        {"emit_endereco", Juntar({Endereco(ee), ee("xBairro")}, " - ")},
        {"emit_municipio", Juntar({Juntar({ee("xMun"), ee("UF")}, " - "), Cep(ee("CEP"))}, "   CEP ")},
        {"emit_contato", Juntar({ee("fone").empty() ? "" : "Fone: " + Fone(ee("fone")), ee("email")}, "   ")},
        {"mod", ide("mod")},
        {"serie", ide("serie")},
        {"nMDF", Numero(ide("nMDF"))},
        {"dhEmi", DataHora(ide("dhEmi"))},
        {"UFIni", ide("UFIni")},
        {"UFFim", ide("UFFim")},
        {"ciot", Juntar(ciots, ", ")},
        {"qCTe", tot("qCTe").empty() ? "0" : tot("qCTe")},
        {"qNFe", tot("qNFe").empty() ? "0" : tot("qNFe")},
        {"qMDFe", tot("qMDFe").empty() ? "0" : tot("qMDFe")},
        {"rotuloPeso", unidade},
        {"qCarga", Valor(tot("qCarga"), 4)},
        {"vCarga", Valor(tot("vCarga"))},
        {"carregamento", Juntar(listas.carregamento, ", ")},
        {"percurso", Juntar(listas.percurso, ", ")},
        {"placas", Coluna(veiculos, [](const TNo& v) { return v("placa"); })},
        {"rntrcs", Coluna(veiculos, rntrc)},
        {"cpfs", Coluna(condutores, [](const TNo& c) { return Cpf(c("CPF")); })},
        {"condutores", Coluna(condutores, [](const TNo& c) { return c("xNome"); })},
        {"vale_responsavel", Coluna(vales, [](const TNo& d) { return d("CNPJPg").empty() ? Cpf(d("CPFPg")) : Cnpj(d("CNPJPg")); })},
        {"vale_fornecedora", Coluna(vales, [](const TNo& d) { return Cnpj(d("CNPJForn")); })},
        {"vale_comprovante", Coluna(vales, [](const TNo& d) { return d("nCompra"); })},
        {"vale_valor", Coluna(vales, [](const TNo& d) { return Valor(d("vValePed")); })},
        {"produto", inf("prodPred/xProd")},
        {"lacres", Juntar(listas.lacres, ", ")},
        {"observacoes", Juntar({MensagemContingencia(a, "DAMDFE", "SVRS"), inf("infAdic/infAdFisco"), inf("infAdic/infCpl")},
                               "\n")},
    };
}

std::unique_ptr<TImpresso> Damdfe(const TspdMDFe& c, const std::string& xml, const std::string& modelo) {
    const TAutorizado a = LerAutorizado(xml, kMDFe);
    auto imp = std::make_unique<TImpresso>();
    imp->Dados("MDFe", {CabecalhoDamdfe(a)});
    imp->Dados("Documentos", DocumentosDamdfe(a.inf["infDoc"]));
    imp->Carregar(CaminhoModelo(modelo, c.DiretorioTemplates, "Damdfe/retrato.rtm"));
    const TListas listas = Listas(a.inf);
    imp->Listar("Carregamento", "MDFe", "carregamento", listas.carregamento, ", ", "observacoes", "MUNICÍPIOS DE CARREGAMENTO");
    imp->Listar("Percurso", "MDFe", "percurso", listas.percurso, ", ", "observacoes", "PERCURSO (UF)");
    imp->Listar("Lacres", "MDFe", "lacres", listas.lacres, ", ", "observacoes", "LACRES");
    imp->Logotipo(c.DamdfeSettings.LogotipoEmitente);
    // Further pages repeat the issuer's block and the documents' header.
    imp->PaginasSeguintes({"Cabecalho", "Colunas"});
    imp->Homologacao(a);
    return imp;
}

}  // namespace

void TspdMDFe::ImprimirMDFe(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aImpressora) {
    Damdfe(*this, aXml, aArquivoModelo)->Imprimir(aImpressora);
}

void TspdMDFe::ExportarMDFe(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aArquivoPDF) {
    VerificarExportacao(1, aArquivoPDF);
    Damdfe(*this, aXml, aArquivoModelo)->ExportarPdf(aArquivoPDF);
}

std::string TspdMDFe::EnviaEmailXMLMDFe(const std::string& aArquivoXML, const std::string& aOutros,
                                        const std::string& aEmailDestinatario) {
    return EnviarEmail({aArquivoXML, aOutros}, aEmailDestinatario);
}

}  // namespace edoc
