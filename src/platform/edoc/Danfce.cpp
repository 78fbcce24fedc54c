// The DANFCE: the consumer's receipt of an NFC-e, 80 mm wide and as long as
// its items, with the consultation address, the key and the QR code.
#include <memory>

#include "edoc/Components.h"
#include "edoc/Impressao.h"
#include "rtl/Strings.h"

namespace edoc {

using namespace impresso;

namespace {

// Off-line contingency (tpEmis 9) prints before the authorisation.
const TTipoAutorizado kNFCe{"NFC-e", "nfeProc", "NFe", "infNFe", "protNFe", "NFe", "chNFe", {"9"}};

std::vector<TRegistro> ItensDanfce(const TAutorizado& a) {
    std::vector<TRegistro> r;
    for (const TNo& det : a.inf.Filhos("det")) {
        TNo prod = det["prod"];
        r.push_back({
            {"nItem", rtl::PadLeft(det.Atributo("nItem"), 3, "0")},
            {"cProd", prod("cProd")},
            {"xProd", prod("xProd")},
            {"quantidade", Valor(prod("qCom"), 4) + " " + prod("uCom") + " x " + Valor(prod("vUnCom"))},
            {"vProd", Valor(prod("vProd"))},
        });
    }
    return r;
}

std::string Consumidor(const TNo& dest) {
    if (!dest || (dest("CNPJ").empty() && dest("CPF").empty() && dest("idEstrangeiro").empty()))
        return "CONSUMIDOR NÃO IDENTIFICADO";
    TNo e = dest["enderDest"];
    const std::string doc = !dest("CNPJ").empty() ? "CNPJ: " + Cnpj(dest("CNPJ"))
                            : !dest("CPF").empty() ? "CPF: " + Cpf(dest("CPF"))
                                                   : "ID ESTRANGEIRO: " + dest("idEstrangeiro");
    return Juntar({"CONSUMIDOR - " + doc + " " + dest("xNome"),
                   Juntar({Endereco(e), e("xBairro"), Juntar({e("xMun"), e("UF")}, " - ")}, ", ")},
                  "\n");
}

// One row a payment, so that a name that wraps keeps its value beside it.
std::vector<TRegistro> PagamentosDanfce(const TAutorizado& a) {
    std::vector<TRegistro> r;
    for (const TNo& p : a.inf["pag"].Filhos("detPag"))
        r.push_back({{"forma", FormaDePagamento(p("tPag"))}, {"vPag", Valor(p("vPag"))}});
    return r;
}

TRegistro CabecalhoDanfce(const TAutorizado& a, const std::string& urlConsulta) {
    const TNo& inf = a.inf;
    TNo ide = inf["ide"], emit = inf["emit"], ee = emit["enderEmit"], tot = inf["total/ICMSTot"];
    std::string mensagem;
    if (ide("tpAmb") == "2") mensagem = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
    if (a.contingencia) mensagem = Juntar({mensagem, "EMITIDA EM CONTINGÊNCIA\nPendente de autorização"}, "\n");
    const std::string url = a.documento("infNFeSupl/urlChave").empty() ? urlConsulta : a.documento("infNFeSupl/urlChave");
    return {
        {"emit_xNome", emit("xNome")},
        {"emit_documentos", Juntar({"CNPJ: " + CnpjCpf(emit), "IE: " + emit("IE")}, "   ")},
        {"emit_endereco", Juntar({Endereco(ee), ee("xBairro"), Juntar({ee("xMun"), ee("UF")}, " - ")}, ", ")},
        {"qtdItens", std::to_string(inf.Filhos("det").size())},
        {"vProd", ValorOuZero(tot("vProd"))},
        {"vDesc", ValorOuZero(tot("vDesc"))},
        {"vOutro", Valor(Somar({tot("vOutro"), tot("vFrete"), tot("vSeg")}, 2))},
        {"vNF", ValorOuZero(tot("vNF"))},
        {"vTroco", ValorOuZero(inf("pag/vTroco"))},
        {"urlChave", url},
        {"chaveFormatada", Chave(a.chave)},
        {"consumidor", Consumidor(inf["dest"])},
        {"identificacao", "NFC-e nº " + rtl::PadLeft(ide("nNF"), 9, "0") + " Série " + Serie(ide("serie")) + " " +
                              DataHora(ide("dhEmi"))},
        {"protocolo", a.contingencia ? "" : "Protocolo de autorização: " + a.protocolo("nProt")},
        {"dataAutorizacao", a.contingencia ? "" : "Data de autorização: " + DataHora(a.protocolo("dhRecbto"))},
        {"qrCode", a.documento("infNFeSupl/qrCode")},
        {"mensagem", mensagem},
        {"tributos", tot("vTotTrib").empty() ? ""
                                            : "Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ " + Valor(tot("vTotTrib"))},
        {"infCpl", Juntar({inf("infAdic/infAdFisco"), inf("infAdic/infCpl")}, "\n")},
    };
}

std::unique_ptr<TImpresso> Danfce(const TspdNFCe& c, const std::string& xml, const std::string& modelo) {
    const TAutorizado a = LerAutorizado(xml, kNFCe);
    if (a.inf("ide/mod") != "65") throw EImpressao("A NF-e " + a.chave + " não é uma NFC-e (modelo 65)");
    auto imp = std::make_unique<TImpresso>();
    imp->Dados("NFCe", {CabecalhoDanfce(a, c.UrlConsulta)});
    imp->Dados("Itens", ItensDanfce(a));
    imp->Dados("Pagamentos", PagamentosDanfce(a));
    imp->Carregar(CaminhoModelo(modelo, c.DiretorioTemplates, "Danfce/retrato.rtm"));
    imp->Logotipo(c.DanfceSettings.LogotipoEmitente);
    imp->AjustarAltura();
    return imp;
}

}  // namespace

void TspdNFCe::ImprimirDanfce(const std::string&, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                              const std::string& aImpressora) {
    Danfce(*this, aLoteNotas, aArquivoModelo)->Imprimir(aImpressora);
}

void TspdNFCe::ExportarDanfce(const std::string&, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                              int aFormato, const std::string& aExportarParaArquivo) {
    VerificarExportacao(aFormato, aExportarParaArquivo);
    Danfce(*this, aLoteNotas, aArquivoModelo)->ExportarPdf(aExportarParaArquivo);
}

}  // namespace edoc
