// The MDF-e component's calls to the tax services (MDF-e 3.00).
#include <libxml/tree.h>

#include "edoc/Components.h"
#include "edoc/Servicos.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Strings.h"

namespace edoc {

namespace {

std::string MensagemServicoMDFe(const char* raiz, const std::string& conteudo) {
    return edoc::MensagemServico(raiz, kNsMDFe, "3.00", conteudo);
}

const TEnvio kEnvioMDFe{"MDFe", kNsMDFe, "infMDFe", "mdfeProc", "3.00", "-mdfe.xml"};

}  // namespace

std::string TspdMDFe::EnviarMDFeSincrono(const std::string& aXmlMDFe) {
    xml::Doc doc(LerXml(aXmlMDFe));
    xmlNode* raiz = doc.Raiz();
    xmlNode* mdfe = raiz && xmlStrcmp(raiz->name, reinterpret_cast<const xmlChar*>("MDFe")) == 0 ? raiz : xml::Filho(raiz, "MDFe");
    if (!mdfe) throw EServico("XML sem MDF-e para enviar");
    if (!xml::Filho(mdfe, "Signature")) throw EAssinatura("MDF-e sem assinatura: assine-o antes de enviá-lo");
    const std::string chave = ChaveDoGrupo(xml::Filho(mdfe, "infMDFe"), "MDFe");
    // The synchronous service takes the MDFe itself, without the batch envelope.
    const std::string enviado = xml::Isolar(mdfe);
    GuardarEnviado(kEnvioMDFe, DiretorioXmlDestinatario, chave, enviado);
    std::string resposta = ChamarServico("MDFeRecepcaoSinc", enviado, UFDaChave(chave, UF));
    xml::Doc ret(LerXml(resposta));
    GravarProtocolo(kEnvioMDFe, DiretorioXmlDestinatario, {DiretorioXmlDestinatario},
                    xml::Filho(ret.Raiz(), "protMDFe"), chave);
    return resposta;
}

std::string TspdMDFe::ConsultarMDFe(const std::string& aChaveMDFe) {
    std::string chave = rtl::Trim(aChaveMDFe);
    std::string msg = MensagemServicoMDFe("consSitMDFe", Campo("tpAmb", TpAmb()) + Campo("xServ", "CONSULTAR") + Campo("chMDFe", chave));
    std::string resposta = ChamarServicoDaChave("MDFeConsulta", msg, chave);
    xml::Doc ret(LerXml(resposta));
    GravarProtocolo(kEnvioMDFe, DiretorioXmlDestinatario, {DiretorioXmlDestinatario},
                    xml::Filho(ret.Raiz(), "protMDFe"), chave);
    return resposta;
}

std::string TspdMDFe::StatusDoServicoMDFe() {
    std::string msg = MensagemServicoMDFe("consStatServMDFe", Campo("tpAmb", TpAmb()) + Campo("xServ", "STATUS"));
    return ChamarServico("MDFeStatusServico", msg, UF);
}

std::string TspdMDFe::CancelarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                   const std::string& aJustificativa, const std::string& aDHEvento,
                                   const std::string& aSequenciaEvento, const std::string& aFusoHorario) {
    std::string evento =
        GerarXMLCancelamento(aChaveMDFe, aNumProtocolo, aJustificativa, aDHEvento, aSequenciaEvento, aFusoHorario);
    std::string chave = rtl::Trim(aChaveMDFe);
    std::string resposta = ChamarServicoDaChave("MDFeRecepcaoEvento", evento, chave);
    xml::Doc ret(LerXml(resposta));
    if (EventoRegistrado(xml::Texto(xml::Filho(xml::Filho(ret.Raiz(), "infEvento"), "cStat"))))
        GravarArquivoAutorizado(DiretorioXmlDestinatario, chave + "-caneve.xml",
                                ProcDocumento("procEventoMDFe", kNsMDFe, "3.00", evento, ret.Raiz()));
    return resposta;
}

std::string TspdMDFe::EncerrarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                   const std::string& aDHEvento, const std::string& aSequenciaEvento,
                                   const std::string& aDataEncerramento, const std::string& aCodUFEncerramento,
                                   const std::string& aCodMunicipioEncerramento, const std::string& aFusoHorario,
                                   const std::string& aEncPorTerceiro) {
    std::string evento = GerarXMLEncerramento(aChaveMDFe, aNumProtocolo, aDHEvento, aSequenciaEvento, aDataEncerramento,
                                              aCodUFEncerramento, aCodMunicipioEncerramento, aFusoHorario, aEncPorTerceiro);
    return ChamarServicoDaChave("MDFeRecepcaoEvento", evento, aChaveMDFe);
}

}  // namespace edoc
