#include "fiscal/U_AverbacaoSeguro.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_AverbacaoSeguroATM.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_AverbacaoSeguro {

namespace {

const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) return c;
    return nullptr;
}

std::string TextoDe(const xmlNode* pai, const char* nome) {
    const xmlNode* n = Filho(pai, nome);
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

void Documento(const xmlNode* grupo, TXMLAverbacao& r) {
    r.NumDoc = TextoDe(grupo, "NUMDOC");
    r.SerieDoc = TextoDe(grupo, "SERIEDOC");
    r.FilialDoc = TextoDe(grupo, "FILIALDOC");
    r.CNPJEmissor = TextoDe(grupo, "CNPJEMISSOR");
}

void Protocolo(const xmlNode* pai, TXMLAverbacao& r) {
    const xmlNode* p = Filho(pai, "PROTOCOLO");
    r.DataAverbacao = TextoDe(p, "DATA");
    r.HoraAverbacao = TextoDe(p, "HORA");
    r.ProtocoloAverbacao = TextoDe(p, "PROTOCOLONUMERO");
}

}  // namespace

TEnvioAverbacao carregarDadosAverbacao(double id_cte) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL().Add(
        "SELECT G.UTILIZA_WEB_SERVICE, G.CODIGO_ATM, G.USUARIO_WEB_SERVICE, G.SENHA_WEB_SERVICE,"
        "       C.ARQUIVO_CTE, C.XML_CANCELAMENTO"
        "  FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_SEGURO S, KORVA_FIS.SEGURADORA G"
        " WHERE C.ID_CTE = :ID_CTE AND S.ID_CTE = C.ID_CTE AND G.ID_SEGURADORA = S.ID_SEGURADORA"
        "   AND NVL(C.TIPO_CTE, 0) = 0 AND S.RESPONSAVEL_SEGURO = 4 AND NVL(S.SITUACAO_AVERBACAO, 'P') <> 'C'"
        " ORDER BY S.ID_CTE_SEGURO");
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    q->Open();
    TEnvioAverbacao e;
    if (q->IsEmpty()) return e;
    e.utilizaWebService = q->FieldByName("UTILIZA_WEB_SERVICE").AsInteger() == 1;
    e.usuario = q->FieldByName("USUARIO_WEB_SERVICE").AsString();
    e.senha = q->FieldByName("SENHA_WEB_SERVICE").AsString();
    e.codAtm = q->FieldByName("CODIGO_ATM").AsString();
    e.xmlCte = q->FieldByName("ARQUIVO_CTE").AsString();
    e.xmlCteCancel = q->FieldByName("XML_CANCELAMENTO").AsString();
    e.retorno = e.utilizaWebService ? 1 : 0;
    return e;
}

TXMLAverbacao lerRetornoAverbacao(const std::string& answer) {
    const std::string maiusculas = rtl::UpperCase(answer);
    TXMLAverbacao r;
    r.tipoRetorno = maiusculas.find("<AVERBADO>") != std::string::npos ? trAverbado
                    : maiusculas.find("<TESTE>") != std::string::npos  ? trTeste
                                                                       : trErroAverbacao;
    r.XML = answer;
    // The answer is text already decoded from the wire: read as the UTF-8 it
    // is, or a declaration kept from the insurer's bytes decodes it twice.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(answer.data(), static_cast<int>(answer.size()), "averbacao.xml", "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
        xmlFreeDoc);
    const xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz) throw rtl::Exception("Retorno da averbação não é um XML válido.");
    const char* nomeGrupo = r.tipoRetorno == trAverbado ? "AVERBADO" : r.tipoRetorno == trTeste ? "TESTE" : "ERRO";
    const xmlNode* grupo = Filho(raiz, nomeGrupo);
    if (!grupo) throw rtl::Exception(std::string("Retorno da averbação sem o grupo ") + nomeGrupo + ".");
    Documento(grupo, r);
    if (r.tipoRetorno != trErroAverbacao) {
        Protocolo(grupo, r);
        return r;
    }
    const xmlNode* detalhe = Filho(grupo, "ERRODETALHE");
    r.CodigoErro = TextoDe(detalhe, "CODIGO");
    r.ValorEnviado = TextoDe(detalhe, "VALORENVIADO");
    r.ValorEsperado = TextoDe(detalhe, "VALORESPERADO");
    r.Limite = TextoDe(detalhe, "LIMITE");
    r.DescCompletaErro = TextoDe(detalhe, "DESCCOMPLETA");
    // "001": the document was endorsed before; the detail holds its protocol.
    if (r.CodigoErro == "001") {
        Protocolo(detalhe, r);
        r.tipoRetorno = trAverbado;
    }
    return r;
}

TXMLAverbacao enviarAverbacaoCTe(uint8_t operacao, double idCTe) {
    const TEnvioAverbacao envio = carregarDadosAverbacao(idCTe);
    TXMLAverbacao r;
    if (!envio.utilizaWebService) {
        r.tipoRetorno = envio.retorno == -1 ? trNaoPossuiSeguradora : trNaoUtilizaWebService;
        return r;
    }
    if (operacao > 1) return r;
    auto servico = U_AverbacaoSeguroATM::GetATMWebSvrPortType(false, "", nullptr);
    return lerRetornoAverbacao(
        servico->averbaCTe20(envio.usuario, envio.senha, envio.codAtm, operacao == 0 ? envio.xmlCte : envio.xmlCteCancel));
}

}  // namespace U_AverbacaoSeguro
