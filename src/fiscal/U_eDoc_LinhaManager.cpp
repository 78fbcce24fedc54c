#include "fiscal/U_eDoc_LinhaManager.h"

#include "rtl/Strings.h"

namespace U_eDoc_LinhaManager {

namespace {

// The field before the first delimiter, dropped with it; without one the
// field is the rest of the text.
std::string Corta(std::string& resto, const std::string& delimitador) {
    const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
    if (p == 0) {
        std::string campo = resto;
        resto.clear();
        return campo;
    }
    std::string campo = rtl::Copy(resto, 1, p - 1);
    resto = rtl::Copy(resto, p + rtl::Length(delimitador));
    return campo;
}

bool Contem(const std::string& texto, const char* parte) { return rtl::Pos(parte, texto) > 0; }

}  // namespace

std::string ExtrairProcDocumento(const std::string& texto, const std::string& fechamento) {
    const std::string xml = rtl::Copy(texto, 10);
    return rtl::Copy(xml, 1, rtl::Pos(fechamento, xml) + rtl::Length(fechamento) - 1);
}

std::string ExtrairProcDocumentoOuResto(const std::string& texto, const std::string& fechamento) {
    const std::string xml = rtl::Copy(texto, 10);
    if (rtl::Pos(fechamento, xml) > 0) return ExtrairProcDocumento(texto, fechamento);
    const std::string resto = rtl::TrimRight(xml);
    return resto.ends_with("]]>") ? resto.substr(0, resto.size() - 3) : xml;
}

std::string XmlDoCancelamento(const std::string& resposta, const std::string& antigo, const std::string& evento) {
    const std::string texto =
        ExtrairProcDocumentoOuResto(resposta, rtl::Pos(antigo, resposta) > 0 ? antigo : evento);
    return EhXml(texto) ? texto : std::string();
}

bool EhXml(const std::string& texto) { return rtl::StartsText("<", rtl::TrimLeft(texto)); }

U_KORVA::TRetornoManager LerLinhaManager(const std::string& linha, const std::string& delimitador, TAbaManager aba,
                                         double id) {
    U_KORVA::TRetornoManager r;
    r.id_documento = id;
    const bool mdfe = aba == TAbaManager::MDFe;
    const bool marcaEpec = Contem(linha, " EPEC ");
    std::string resto = linha;
    r.protocolo = Corta(resto, delimitador);
    r.chaveAcesso = Corta(resto, delimitador);
    r.digitoChaveAcesso = rtl::Copy(r.chaveAcesso, rtl::Length(r.chaveAcesso), 1);
    r.formaEmissao = rtl::Copy(r.chaveAcesso, 35, 1);
    r.modeloDocumento = rtl::Copy(r.chaveAcesso, 21, 2);
    r.EPEC = r.modeloDocumento == "55" && (marcaEpec || r.formaEmissao == "4");
    r.codigoRetorno = Corta(resto, delimitador);
    r.descricaoRetorno = Corta(resto, delimitador);
    r.situacao = Corta(resto, delimitador);
    r.eMailEnviado = Corta(resto, delimitador);
    r.destinatariosEmail = Corta(resto, delimitador);
    r.dataCancelamento = Corta(resto, delimitador);
    r.dataAutorizacao = Corta(resto, delimitador);
    r.numero_documento = Corta(resto, delimitador);
    r.serie_documento = Corta(resto, delimitador);
    r.protocoloCancelamento = Corta(resto, delimitador);
    if (mdfe) {
        r.dataEncerramento = Corta(resto, delimitador);
        r.protocoloEncerramento = Corta(resto, delimitador);
    } else if (!rtl::Trim(resto).empty()) {
        r.xmlDestinatario = ExtrairProcDocumento(resto, aba == TAbaManager::CTe ? "</cteProc>" : "</nfeProc>");
    }

    const std::string palavra = rtl::UpperCase(r.situacao);
    const std::string motivo = rtl::UpperCase(r.descricaoRetorno);
    const bool autorizado = Contem(motivo, "AUTORIZADO");
    if (palavra == "ENCERRADA") r.situacao = "E";
    else if (palavra == "AUTORIZADA") r.situacao = "A";
    else if (palavra == "CANCELADA") r.situacao = "C";
    else if (palavra == "DENEGADA") r.situacao = "G";
    else if ((palavra == "REJEITADA" || palavra == "INUTILIZADA") && !autorizado && !r.EPEC) r.situacao = "D";
    else if (palavra == "REJEITADA" && (autorizado || r.EPEC)) r.situacao = "P";
    else if (palavra == "RECEBIDA" && (autorizado || r.EPEC)) r.situacao = "P";
    if (Contem(motivo, "INDEVIDO") || Contem(motivo, "EXISTE CT-E JA AUTORIZADO") ||
        Contem(motivo, "LOTE EM PROCESSAMENTO") || Contem(motivo, "DUPLICIDADE") ||
        (Contem(motivo, "POSTERIOR A DATA/HORA") && mdfe))
        r.situacao = "P";
    return r;
}

}  // namespace U_eDoc_LinhaManager
