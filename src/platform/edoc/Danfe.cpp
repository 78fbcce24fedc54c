// The DANFE in portrait: the authorised NF-e as the published layout shows
// it, first page with the receipt stub and every block, further pages with
// the issuer's block and the items that did not fit.
#include <cstdlib>
#include <memory>

#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "edoc/Impressao.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/Strings.h"

namespace edoc {

using namespace impresso;

namespace {

// FS, EPEC and FS-DA print before the authorisation; SVC is authorised.
const TTipoAutorizado kNFe{"NF-e", "nfeProc", "NFe", "infNFe", "protNFe", "NFe", "chNFe", {"2", "4", "5"}};

// A field of the item's ICMS group, whichever group it is.
std::string IcmsDoItem(const TNo& imposto, const char* campo) {
    for (const TNo& g : imposto["ICMS"].Elementos())
        if (std::string v = g(campo); !v.empty()) return v;
    return "";
}

// Origin and CST (or CSOSN) of the item's ICMS.
std::string CstDoItem(const TNo& imposto) {
    for (const TNo& g : imposto["ICMS"].Elementos()) {
        std::string cst = g("CST").empty() ? g("CSOSN") : g("CST");
        if (!cst.empty()) return g("orig") + cst;
    }
    return "";
}

const char* const kEpecDanfe = "Receita Federal do Brasil";

// Up to layout 3.10 freight 0 was the issuer's; from 4.00 it is the
// sender's (CIF), and 3 and 4 are own transport.
const char* ModalidadeFrete(const std::string& m, const std::string& versao) {
    if (m == "0") return std::strtod(versao.c_str(), nullptr) >= 4 ? "0-Por conta do Rem" : "0-Por conta do Emit";
    if (m == "1") return "1-Por conta do Dest";
    if (m == "2") return "2-Por conta de Terceiros";
    if (m == "3") return "3-Próprio por conta do Rem";
    if (m == "4") return "4-Próprio por conta do Dest";
    if (m == "9") return "9-Sem Ocorrência de Transporte";
    return "";
}

// Printed on security paper (FS, FS-DA) the DANFE carries a second bar code
// with the note's data in the protocol's place: its 36 digits, "" otherwise.
std::string DadosDaNFe(const TAutorizado& a) {
    TNo ide = a.inf["ide"], dest = a.inf["dest"], tot = a.inf["total/ICMSTot"];
    const std::string tpEmis = ide("tpEmis");
    if (tpEmis != "2" && tpEmis != "5") return "";
    auto positivo = [](const std::string& v) { return std::strtod(v.c_str(), nullptr) > 0; };
    // vNF has no decimals or exactly two.
    const std::string vNF = tot("vNF");
    const size_t ponto = vNF.find('.');
    const std::string centavos = vNF.substr(0, ponto) + (ponto == std::string::npos ? "00" : (vNF.substr(ponto + 1) + "00").substr(0, 2));
    try {
        return DadosContingencia({
            .uf = dest("enderDest/UF"),
            .cnpjCpf = dest("CNPJ").empty() ? dest("CPF") : dest("CNPJ"),
            .tpEmis = tpEmis[0] - '0',
            .centavos = std::stoll(centavos),
            .icmsProprio = positivo(tot("vICMS")),
            .icmsSt = positivo(tot("vST")),
            .dia = std::stoi(ide("dhEmi").substr(8, 2)),
        });
    } catch (const std::exception& e) {
        throw EImpressao("A NF-e " + a.chave + " em contingência não forma os dados do segundo código de barras: " + e.what());
    }
}

// A decimal sum of the values at `campo` of the groups, as text with
// `casas` places; "" when none has it.
std::string Soma(const std::vector<TNo>& grupos, const char* campo, int casas) {
    std::vector<std::string> valores;
    for (const TNo& g : grupos)
        if (std::string v = g(campo); !v.empty()) valores.push_back(v);
    return valores.empty() ? "" : Valor(Somar(valores, casas), casas);
}

std::string Fatura(const TNo& inf) {
    std::vector<std::string> partes;
    TNo fat = inf["cobr/fat"];
    if (fat)
        partes.push_back(Juntar({"Fatura " + fat("nFat"), "Valor original R$ " + ValorOuZero(fat("vOrig")),
                                 "Desconto R$ " + ValorOuZero(fat("vDesc")), "Valor líquido R$ " + ValorOuZero(fat("vLiq"))},
                                "   "));
    std::vector<std::string> dups;
    for (const TNo& d : inf["cobr"].Filhos("dup"))
        dups.push_back("Nº " + d("nDup") + "  Venc. " + Data(d("dVenc")) + "  R$ " + Valor(d("vDup")));
    if (!dups.empty()) partes.push_back(Juntar(dups, "     |     "));
    if (partes.empty()) {
        std::vector<std::string> pags;
        for (const TNo& p : inf["pag"].Filhos("detPag"))
            pags.push_back(FormaDePagamento(p("tPag")) + " R$ " + Valor(p("vPag")));
        if (!pags.empty()) partes.push_back("Pagamento: " + Juntar(pags, "     |     "));
    }
    return Juntar(partes, "\n");
}

// Contingency, the tax authority's and the taxpayer's information.
std::string Adicionais(const TAutorizado& a) {
    TNo ide = a.inf["ide"], adic = a.inf["infAdic"];
    return Juntar({MensagemContingencia(a, "DANFE", kEpecDanfe),
                   a.avisoDeContingencia ? Juntar({DataHora(ide("dhCont")), ide("xJust")}, " - ") : "",
                   InformacoesAdicionais(adic("infAdFisco"), adic("infCpl")), Observacoes(adic)},
                  "\n");
}

TRegistro CabecalhoDanfe(const TAutorizado& a) {
    const TNo& inf = a.inf;
    TNo ide = inf["ide"], emit = inf["emit"], ee = emit["enderEmit"], dest = inf["dest"], ed = dest["enderDest"];
    TNo tot = inf["total/ICMSTot"], transp = inf["transp"], transporta = transp["transporta"];
    TNo veic = transp["veicTransp"];
    std::vector<TNo> vols = transp.Filhos("vol");
    TNo vol1 = vols.empty() ? TNo() : vols.front();
    const std::string dhSai = ide("dhSaiEnt");
    const std::string destEndereco = Endereco(ed);
    std::string canhoto = "RECEBEMOS DE " + emit("xNome") +
                          " OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO. EMISSÃO: " +
                          Data(ide("dhEmi")) + " VALOR TOTAL: R$ " + Valor(tot("vNF")) + " DESTINATÁRIO: " +
                          Juntar({dest("xNome"), destEndereco, ed("xBairro"), Juntar({ed("xMun"), ed("UF")}, "-")}, " - ");
    bool simples = emit("CRT") == "1" || emit("CRT") == "4";
    const std::string dados = DadosDaNFe(a);
    return {
        {"chave", a.chave},
        {"chaveFormatada", Chave(a.chave)},
        {"rotuloProtocolo", dados.empty() ? "PROTOCOLO DE AUTORIZAÇÃO DE USO" : "DADOS DA NF-E"},
        {"protocolo", dados.empty() ? Protocolo(a, "DANFE", kEpecDanfe) : Chave(dados)},
        {"dadosNFe", dados},
        {"canhoto", canhoto},
        {"emit_xNome", emit("xNome")},
        {"emit_endereco", Endereco(ee)},
        {"emit_bairroCep", Juntar({ee("xBairro"), Cep(ee("CEP"))}, " - ")},
        {"emit_municipio", Juntar({ee("xMun"), ee("UF")}, " - ")},
        {"emit_fone", ee("fone").empty() ? "" : "Fone: " + Fone(ee("fone"))},
        {"emit_CNPJ", CnpjCpf(emit)},
        {"emit_IE", emit("IE")},
        {"emit_IEST", emit("IEST")},
        {"tpNF", ide("tpNF")},
        {"nNF", "Nº " + Numero(ide("nNF"))},
        {"serie", "SÉRIE " + Serie(ide("serie"))},
        {"natOp", ide("natOp")},
        {"dest_xNome", dest("xNome")},
        {"dest_CNPJCPF", dest("idEstrangeiro").empty() ? CnpjCpf(dest) : dest("idEstrangeiro")},
        {"dest_endereco", destEndereco},
        {"dest_xBairro", ed("xBairro")},
        {"dest_CEP", Cep(ed("CEP"))},
        {"dest_xMun", ed("xMun")},
        {"dest_fone", Fone(ed("fone"))},
        {"dest_UF", ed("UF")},
        {"dest_IE", dest("IE")},
        {"dEmi", Data(ide("dhEmi"))},
        {"dSaiEnt", Data(dhSai)},
        {"hSaiEnt", Hora(dhSai)},
        {"fatura", Fatura(inf)},
        {"tot_vBC", ValorOuZero(tot("vBC"))},
        {"tot_vICMS", ValorOuZero(tot("vICMS"))},
        {"tot_vBCST", ValorOuZero(tot("vBCST"))},
        {"tot_vST", ValorOuZero(tot("vST"))},
        {"tot_vII", ValorOuZero(tot("vII"))},
        {"tot_vICMSUFRemet", ValorOuZero(tot("vICMSUFRemet"))},
        {"tot_vFCPUFDest", ValorOuZero(tot("vFCPUFDest"))},
        {"tot_vPIS", ValorOuZero(tot("vPIS"))},
        {"tot_vProd", ValorOuZero(tot("vProd"))},
        {"tot_vFrete", ValorOuZero(tot("vFrete"))},
        {"tot_vSeg", ValorOuZero(tot("vSeg"))},
        {"tot_vDesc", ValorOuZero(tot("vDesc"))},
        {"tot_vOutro", ValorOuZero(tot("vOutro"))},
        {"tot_vIPI", ValorOuZero(tot("vIPI"))},
        {"tot_vICMSUFDest", ValorOuZero(tot("vICMSUFDest"))},
        {"tot_vTotTrib", ValorOuZero(tot("vTotTrib"))},
        {"tot_vCOFINS", ValorOuZero(tot("vCOFINS"))},
        {"tot_vNF", ValorOuZero(tot("vNF"))},
        {"transp_xNome", transporta("xNome")},
        {"transp_modFrete", ModalidadeFrete(transp("modFrete"), inf.Atributo("versao"))},
        {"transp_RNTC", veic("RNTC")},
        {"transp_placa", veic("placa")},
        {"transp_UFplaca", veic("UF")},
        {"transp_CNPJCPF", CnpjCpf(transporta)},
        {"transp_xEnder", transporta("xEnder")},
        {"transp_xMun", transporta("xMun")},
        {"transp_UF", transporta("UF")},
        {"transp_IE", transporta("IE")},
        {"vol_qVol", Soma(vols, "qVol", 0)},
        {"vol_esp", vol1("esp")},
        {"vol_marca", vol1("marca")},
        {"vol_nVol", vol1("nVol")},
        {"vol_pesoB", Soma(vols, "pesoB", 3)},
        {"vol_pesoL", Soma(vols, "pesoL", 3)},
        {"rotuloCst", simples ? "O/CSOSN" : "O/CST"},
        {"infCpl", Adicionais(a)},
        {"infCplContinuacao", ""},
    };
}

std::vector<TRegistro> ItensDanfe(const TAutorizado& a) {
    std::vector<TRegistro> r;
    for (const TNo& det : a.inf.Filhos("det")) {
        TNo prod = det["prod"], imp = det["imposto"], ipi = imp["IPI/IPITrib"];
        r.push_back({
            {"cProd", prod("cProd")},
            {"xProd", Juntar({prod("xProd"), det("infAdProd")}, "\n")},
            {"NCM", prod("NCM")},
            {"CST", CstDoItem(imp)},
            {"CFOP", prod("CFOP")},
            {"uCom", prod("uCom")},
            {"qCom", Valor(prod("qCom"), 4)},
            {"vUnCom", Valor(prod("vUnCom"), 4)},
            {"vProd", Valor(prod("vProd"))},
            {"vBC", Valor(IcmsDoItem(imp, "vBC"))},
            {"vICMS", Valor(IcmsDoItem(imp, "vICMS"))},
            {"vIPI", Valor(ipi("vIPI"))},
            {"pICMS", Valor(IcmsDoItem(imp, "pICMS"))},
            {"pIPI", Valor(ipi("pIPI"))},
        });
    }
    return r;
}

// The additional information that fits the first page's box stays there;
// the rest continues after the last item.
void DividirAdicionais(TImpresso& imp, const std::string& texto) {
    auto& memo = dynamic_cast<rpt::TMemoElement&>(imp.Elemento("InformacoesComplementares"));
    auto cabe = [&](const std::string& t) { return rpt::MeasureTextHeight(t, memo.Font, memo.Width, true) <= memo.Height; };
    if (cabe(texto)) return;
    std::vector<size_t> cortes;
    for (size_t i = 0; i < texto.size(); ++i)
        if (texto[i] == ' ' || texto[i] == '\n') cortes.push_back(i);
    size_t lo = 0, hi = cortes.size();
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        if (cabe(texto.substr(0, cortes[mid - 1]))) lo = mid; else hi = mid - 1;
    }
    size_t corte = lo ? cortes[lo - 1] : 0;
    imp.Definir("NFe", "infCpl", texto.substr(0, corte));
    imp.Definir("NFe", "infCplContinuacao", rtl::Trim(texto.substr(corte)));
}

std::unique_ptr<TImpresso> Danfe(const TspdNFe& c, const std::string& xml, const std::string& modelo) {
    const TAutorizado a = LerAutorizado(xml, kNFe);
    if (a.inf("ide/mod") == "65") throw EImpressao("A NF-e " + a.chave + " é uma NFC-e (modelo 65): imprima o DANFCE");
    auto imp = std::make_unique<TImpresso>();
    imp->Dados("NFe", {CabecalhoDanfe(a)});
    imp->Dados("Itens", ItensDanfe(a));
    imp->Carregar(CaminhoModelo(modelo, c.DiretorioTemplates, "Danfe/retrato.rtm"));
    imp->Logotipo(c.DanfeSettings.LogotipoEmitente);
    DividirAdicionais(*imp, Adicionais(a));
    imp->Banda("Fatura").Visible = !Fatura(a.inf).empty();
    const bool continua = !imp->Valor("NFe", "infCplContinuacao").empty();
    for (const char* e : {"ContinuacaoTitulo", "ContinuacaoQuadro", "ContinuacaoTexto"}) imp->Elemento(e).Visible = continua;
    // The second bar code takes the place of the portal's notice.
    const bool dados = !imp->Valor("NFe", "dadosNFe").empty();
    for (const char* e : {"DadosNFe", "DadosNFe2"}) imp->Elemento(e).Visible = dados;
    for (const char* e : {"ConsultaAutenticidade", "ConsultaAutenticidade2"}) imp->Elemento(e).Visible = !dados;
    // The first page prints the title and the additional data; the others
    // repeat the issuer's block and the items' header.
    imp->PaginasSeguintes({"Cabecalho", "Colunas"}, {"Rodape"});
    imp->Homologacao(a);
    return imp;
}

}  // namespace

void TspdNFe::ImprimirDanfe(const std::string&, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                            const std::string& aImpressora) {
    Danfe(*this, aLoteNotas, aArquivoModelo)->Imprimir(aImpressora);
}

void TspdNFe::ExportarDanfe(const std::string&, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                            int aFormato, const std::string& aExportarParaArquivo, bool) {
    VerificarExportacao(aFormato, aExportarParaArquivo);
    Danfe(*this, aLoteNotas, aArquivoModelo)->ExportarPdf(aExportarParaArquivo);
}

void TspdNFe::ExportarDanfe(const std::string& aNumLote, const std::string& aLoteNotas, bool aCnpjDeTerceiro,
                            const std::string& aExportarParaArquivo, int aFormato, const std::string& aArquivoModelo) {
    ExportarDanfe(aNumLote, aLoteNotas, aArquivoModelo, aFormato, aExportarParaArquivo, aCnpjDeTerceiro);
}

std::string TspdNFe::EnviarNotaDestinatarioAnexos(const std::string& aArquivoPDF, const std::string& aArquivoXML) {
    return EnviarEmail({aArquivoXML, aArquivoPDF});
}

}  // namespace edoc
