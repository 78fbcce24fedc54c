// The CT-e component's calls to the tax services (CT-e 4.00).
#include <libxml/tree.h>

#include "edoc/Components.h"
#include "edoc/Events.h"
#include "edoc/Servicos.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc {

namespace {

std::string MensagemServicoCTe(const char* raiz, const std::string& conteudo) {
    return edoc::MensagemServico(raiz, kNsCTe, "4.00", conteudo);
}

const TEnvio kEnvioCTe{"CTe", kNsCTe, "infCte", "cteProc", "4.00", "-cte.xml"};

}  // namespace

std::string TspdCTe::EnviarCTSincrono(const std::string& aXml) {
    xml::Doc doc(LerXml(aXml));
    xmlNode* cte = doc.Raiz();
    if (!cte || xmlStrcmp(cte->name, reinterpret_cast<const xmlChar*>("CTe")) != 0) throw EServico("XML sem CT-e para enviar");
    if (!xml::Filho(cte, "Signature")) throw EAssinatura("CT-e sem assinatura: assine-o antes de enviá-lo");
    const std::string chave = ChaveDoGrupo(xml::Filho(cte, "infCte"), "CTe");
    const std::string enviado = xml::Isolar(cte);
    GuardarEnviado(kEnvioCTe, PastaEnviados(), chave, enviado);
    std::string resposta = ChamarServico("CTeRecepcaoSinc", enviado, UFDaChave(chave, UF));
    xml::Doc ret(LerXml(resposta));
    GravarProtocolo(kEnvioCTe, PastaEnviados(), PastasAutorizado(), xml::Filho(ret.Raiz(), "protCTe"), chave);
    return resposta;
}

std::vector<std::string> TspdCTe::PastasAutorizado() const {
    if (rtl::IncludeTrailingPathDelimiter(DiretorioXmlDestinatario) ==
        rtl::IncludeTrailingPathDelimiter(DiretorioXmlTomadorServico))
        return {DiretorioXmlTomadorServico};
    return {DiretorioXmlTomadorServico, DiretorioXmlDestinatario};
}

std::string TspdCTe::PastaEnviados() const {
    return rtl::Trim(DiretorioXmlTomadorServico).empty() ? DiretorioXmlDestinatario : DiretorioXmlTomadorServico;
}

std::string TspdCTe::ConsultarCT(const std::string& aChave) {
    std::string chave = rtl::Trim(aChave);
    std::string msg = MensagemServicoCTe("consSitCTe", Campo("tpAmb", TpAmb()) + Campo("xServ", "CONSULTAR") + Campo("chCTe", chave));
    std::string resposta = ChamarServicoDaChave("CTeConsulta", msg, chave);
    xml::Doc ret(LerXml(resposta));
    GravarProtocolo(kEnvioCTe, PastaEnviados(), PastasAutorizado(), xml::Filho(ret.Raiz(), "protCTe"), chave);
    return resposta;
}

std::string TspdCTe::CancelarCTEvento(const std::string& aChave, const std::string& aProtocolo,
                                      const std::string& aDataHoraEvento, const std::string& aJustificativa,
                                      int aSequenciaEvento) {
    std::string evento = GerarXMLCancelamentoEvento(aChave, aProtocolo, aDataHoraEvento, aJustificativa, aSequenciaEvento);
    std::string resposta = ChamarServicoDaChave("CTeRecepcaoEvento", evento, aChave);
    xml::Doc ret(LerXml(resposta));
    if (EventoRegistrado(xml::Texto(xml::Filho(xml::Filho(ret.Raiz(), "infEvento"), "cStat"))))
        GravarArquivoAutorizado(DiretorioXmlDestinatario, rtl::Trim(aChave) + "-caneve.xml",
                                ProcDocumento("procEventoCTe", kNsCTe, "4.00", evento, ret.Raiz()));
    return resposta;
}

std::string TspdCTe::StatusDoServico() {
    std::string msg = MensagemServicoCTe("consStatServCTe", Campo("tpAmb", TpAmb()) + Campo("cUF", CodigoUF(UF)) + Campo("xServ", "STATUS"));
    return ChamarServico("CTeStatusServico", msg, UF);
}

std::string TspdCTe::ConsultarDistribuicaoDFe(const std::string& aCodigoUF, const std::string& aCNPJCPF,
                                              const std::string& aNSU, TTipoNSU aTipoNSU) {
    std::string doc = SoDigitos(aCNPJCPF);
    std::string nsu = rtl::PadLeft(SoDigitos(aNSU), 15, "0");
    std::string consulta = aTipoNSU == tnNSU ? "<consNSU>" + Campo("NSU", nsu) + "</consNSU>"
                                             : "<distNSU>" + Campo("ultNSU", nsu) + "</distNSU>";
    std::string msg = edoc::MensagemServico("distDFeInt", kNsCTe, "1.00",
                                     Campo("tpAmb", TpAmb()) + Campo("cUFAutor", rtl::Trim(aCodigoUF)) +
                                         Campo(doc.size() == 11 ? "CPF" : "CNPJ", doc) + consulta);
    return ChamarServico("CTeDistribuicaoDFe", msg, UF);
}

std::string TspdCTe::EnviarDesacordo(const std::string& aChaveCTe, const std::string& aDataHoraEvento,
                                     const std::string& aObservacao, const std::string& aSequenciaEvento) {
    std::string evento = GerarXMLDesacordo(aChaveCTe, aDataHoraEvento, aObservacao, aSequenciaEvento);
    return ChamarServicoDaChave("CTeRecepcaoEvento", evento, aChaveCTe);
}

}  // namespace edoc
