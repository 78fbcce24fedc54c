// The NF-e and NFC-e components' calls to the tax services (NF-e 4.00).
#include <libxml/tree.h>

#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "edoc/Servicos.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace edoc {

namespace {

using xml::X;

std::string MensagemServicoNFe(const char* raiz, const char* versao, const std::string& conteudo) {
    return edoc::MensagemServico(raiz, kNsNFe, versao, conteudo);
}

const TEnvio kEnvioNFe{"NFe", kNsNFe, "infNFe", "nfeProc", "4.00", "-nfe.xml"};

}  // namespace

std::string TspdNFe::EnviarNF(const std::string& aNumeroLote, const std::string& aXml) {
    return EnviarLote(aNumeroLote, aXml, false);
}

std::string TspdNFe::EnviarNFSincrono(const std::string& aNumeroLote, const std::string& aXml) {
    return EnviarLote(aNumeroLote, aXml, true);
}

std::string TspdNFe::EnviarLote(const std::string& aNumeroLote, const std::string& aXml, bool sincrono) {
    xml::Doc doc(LerXml(aXml));
    xmlNode* raiz = doc.Raiz();
    std::vector<xmlNode*> nfes;
    if (raiz && xmlStrcmp(raiz->name, X("NFe")) == 0)
        nfes.push_back(raiz);
    else if (raiz && xmlStrcmp(raiz->name, X("enviNFe")) == 0)
        nfes = xml::Filhos(raiz, "NFe");
    if (nfes.empty()) throw EServico("XML sem NF-e para enviar");
    if (sincrono && nfes.size() > 1)
        throw EServico("O envio síncrono leva uma só NF-e; o lote tem " + std::to_string(nfes.size()));
    std::string corpo;
    for (xmlNode* nfe : nfes) {
        if (!xml::Filho(nfe, "Signature")) throw EAssinatura("NF-e sem assinatura: assine o lote antes de enviá-lo");
        std::string chave = ChaveDoGrupo(xml::Filho(nfe, "infNFe"), "NFe");
        std::string texto = xml::Isolar(nfe);
        size_t i = texto.find("<NFe");
        corpo += i == std::string::npos ? texto : texto.substr(i);
        if (!chave.empty()) GuardarEnviado(kEnvioNFe, DiretorioXmlDestinatario, chave, texto);
    }
    std::string lote = rtl::Trim(aNumeroLote);
    if (lote.empty()) lote = raiz && xml::Filho(raiz, "idLote") ? xml::Texto(xml::Filho(raiz, "idLote")) : "1";
    std::string msg = MensagemServicoNFe("enviNFe", "4.00", Campo("idLote", lote) + Campo("indSinc", sincrono ? "1" : "0") + corpo);
    std::string resposta = ChamarServico("NFeAutorizacao", msg, UF);
    if (sincrono) GravarAutorizadas(resposta);
    return resposta;
}

std::string TspdNFe::ConsultarRecibo(const std::string& aRecibo) {
    std::string msg = MensagemServicoNFe("consReciNFe", "4.00", Campo("tpAmb", TpAmb()) + Campo("nRec", rtl::Trim(aRecibo)));
    std::string resposta = ChamarServico("NFeRetAutorizacao", msg, UF);
    GravarAutorizadas(resposta);
    return resposta;
}

std::string TspdNFe::ConsultarNF(const std::string& aChave) {
    std::string chave = rtl::Trim(aChave);
    std::string msg = MensagemServicoNFe("consSitNFe", "4.00", Campo("tpAmb", TpAmb()) + Campo("xServ", "CONSULTAR") + Campo("chNFe", chave));
    std::string resposta = ChamarServicoDaChave("NFeConsultaProtocolo", msg, chave);
    GravarAutorizadas(resposta, chave);
    return resposta;
}

void TspdNFe::GravarAutorizadas(const std::string& resposta, const std::string& consultada) {
    xml::Doc doc(LerXml(resposta));
    // A status query of a cancelled NF-e carries the whole event with its
    // answer. The cancellation later loads the file as that NF-e's, so only
    // the key queried or one sent and not yet answered names it.
    for (xmlNode* proc : xml::Filhos(doc.Raiz(), "procEventoNFe")) {
        xmlNode* ret = xml::Filho(xml::Filho(proc, "retEvento"), "infEvento");
        if (xml::Texto(xml::Filho(ret, "tpEvento")) != "110111" || !EventoRegistrado(xml::Texto(xml::Filho(ret, "cStat"))))
            continue;
        const std::string chave = xml::Texto(xml::Filho(ret, "chNFe"));
        const bool enviada = EnviadoAguardando(chave) && ChaveDeAcesso(chave);
        if (!enviada && !ChaveConfere(chave, consultada)) continue;
        GravarArquivoAutorizado(DiretorioXmlDestinatario, chave + "-caneve.xml", xml::Isolar(proc));
    }
    for (xmlNode* prot : xml::Filhos(doc.Raiz(), "protNFe"))
        GravarProtocolo(kEnvioNFe, DiretorioXmlDestinatario, {DiretorioXmlDestinatario}, prot);
}

std::string TspdNFe::CancelarNFeEvento(const std::string& aChave, const std::string& aProtocolo,
                                       const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                       int aSequenciaEvento, const std::string& aFusoHorario, const std::string& aLote) {
    std::string evento =
        GerarXMLCancelamentoEvento(aChave, aProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento, aFusoHorario, aLote);
    std::string resposta = ChamarServicoDaChave("NFeRecepcaoEvento", evento, aChave);
    xml::Doc env(LerXml(evento));
    xml::Doc ret(LerXml(resposta));
    for (xmlNode* r : xml::Filhos(ret.Raiz(), "retEvento")) {
        xmlNode* inf = xml::Filho(r, "infEvento");
        if (!EventoRegistrado(xml::Texto(xml::Filho(inf, "cStat")))) continue;
        std::string chave = xml::Texto(xml::Filho(inf, "chNFe"));
        for (xmlNode* ev : xml::Filhos(env.Raiz(), "evento"))
            if (xml::Texto(xml::Filho(xml::Filho(ev, "infEvento"), "chNFe")) == chave)
                GravarArquivoAutorizado(DiretorioXmlDestinatario, chave + "-caneve.xml",
                                        ProcDocumento("procEventoNFe", kNsNFe, "1.00", xml::Isolar(ev), r));
    }
    return resposta;
}

std::string TspdNFe::InutilizarNF(const std::string&, const std::string& aAno, const std::string& aCNPJCPF,
                                  const std::string& aModelo, const std::string& aSerie, const std::string& aNFIni,
                                  const std::string& aNFFin, const std::string& aJustificativa) {
    std::string pedido = GerarXMLInutilizacao(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    return ChamarServico("NFeInutilizacao", pedido, UF);
}

std::string TspdNFe::StatusDoServico() {
    std::string msg = MensagemServicoNFe("consStatServ", "4.00", Campo("tpAmb", TpAmb()) + Campo("cUF", CodigoUF(UF)) + Campo("xServ", "STATUS"));
    return ChamarServico("NFeStatusServico", msg, UF, ModoOperacao == moEPEC ? "AN" : "");
}

std::string TspdNFe::EnviarEPEC(const std::string& aXml) {
    xml::Doc doc(LerXml(aXml));
    for (xmlNode* ev : xml::Filhos(doc.Raiz(), "evento"))
        if (!xml::Filho(ev, "Signature")) throw EAssinatura("Evento EPEC sem assinatura: assine-o antes de enviá-lo");
    return ChamarServico("NFeRecepcaoEvento", aXml, UF, "AN");
}

std::string TspdNFe::ConsultarCadastro(const std::string& aDocumento, const std::string& aTipoDocumento,
                                       const std::string& aUF) {
    std::string tipo = rtl::UpperCase(rtl::Trim(aTipoDocumento));
    if (tipo != "CNPJ" && tipo != "CPF" && tipo != "IE") throw EServico("Tipo de documento da consulta inválido: " + aTipoDocumento);
    std::string uf = rtl::UpperCase(rtl::Trim(aUF));
    std::string doc = SoDigitos(aDocumento);
    std::string msg = MensagemServicoNFe("ConsCad", "2.00",
                               "<infCons>" + Campo("xServ", "CONS-CAD") + Campo("UF", uf) + Campo(tipo.c_str(), doc) + "</infCons>");
    return ChamarServico("NFeConsultaCadastro", msg, uf);
}

std::string TspdNFe::ConsultarDistribuicaoDFeChave(const std::string& aCodigoUF, const std::string& aCNPJCPF,
                                                   const std::string& aChave) {
    std::string doc = SoDigitos(aCNPJCPF);
    std::string msg = MensagemServicoNFe("distDFeInt", "1.01",
                               Campo("tpAmb", TpAmb()) + Campo("cUFAutor", rtl::Trim(aCodigoUF)) +
                                   Campo(doc.size() == 11 ? "CPF" : "CNPJ", doc) + "<consChNFe>" +
                                   Campo("chNFe", rtl::Trim(aChave)) + "</consChNFe>");
    return ChamarServico("NFeDistribuicaoDFe", msg, UF);
}

std::string TspdNFe::DescompactarXMLZip(const std::string& aDocZip) {
    try {
        return DescompactarBase64(rtl::Trim(aDocZip));
    } catch (const rtl::EConvertError& e) {
        throw EServico("Documento da distribuição ilegível: " + e.Message());
    }
}

std::string TspdNFe::EnviarManifestacaoDestinatario(int aTpEvento, const std::string& aNotaID, const std::string& aCNPJCPF,
                                                    const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                                    int aSequenciaEvento, const std::string& aFusoHorario,
                                                    const std::string& aCOrgao) {
    std::string evento = GerarXMLManifestacaoDestinatario(aTpEvento, aNotaID, aCOrgao, aFusoHorario, aSequenciaEvento,
                                                          aDataHoraEvento, aJustificativa, aCNPJCPF);
    // The recipient's events go to the national environment (cOrgao 91).
    return ChamarServico("NFeRecepcaoEvento", evento, UF, rtl::Trim(aCOrgao) == "91" ? "AN" : "");
}

std::string TspdNFCe::CancelarNF(const std::string& aChave, const std::string& aProtocolo,
                                 const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                 int aSequenciaEvento, const std::string& aFusoHorario, const std::string& aLote) {
    return CancelarNFeEvento(aChave, aProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento, aFusoHorario, aLote);
}

}  // namespace edoc
