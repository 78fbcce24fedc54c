// The coupon's NFC-e (or NF-e) through the manager server, one body for both
// screens: the coupon's progress log, its row and its situation writers.
#include <functional>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

// An anonymous block on the coupon connection that writes the coupon and
// commits at once, outside any work of the caller; a failure is raised as
// falha followed by the database's message.
void blocoCupom(db::TDatabase& base, const std::string& atribuicoes, double idCupom, const std::string& falha,
                const std::function<void(db::TQuery&)>& parametros = {}) {
    db::TQuery q;
    q.SetDatabaseName(base.DatabaseName());
    q.SQL().Add("BEGIN");
    q.SQL().Add("  UPDATE KORVA_PDV.CUPOM SET " + atribuicoes + " WHERE ID_CUPOM = :P_ID_CUPOM;");
    q.SQL().Add("  COMMIT;");
    q.SQL().Add("END;");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    // The values are read inside: one that cannot be read fails with the writer's text.
    try {
        if (parametros) parametros(q);
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(falha + e.what());
    }
}

}  // namespace

void TF_eDoc_Base::RegistrarLogNFCe(const std::string& Ocorrencia, vcl::TRxDBRichEdit* mmFita, double idCupom) {
    const bool gravar = Ocorrencia == "Gravar";
    if ((fOrigemEnvioNota == oePDV || fOrigemEnvioNota == oeThreadEnvio || gravar) && idCupom > 0) {
        try {
            db::TQuery q;
            q.SetDatabaseName(ConexaoCupom().DatabaseName());
            std::string texto = mmFita ? mmFita->Lines.Text() : std::string();
            if (fOrigemEnvioNota == oeGerenciadoreDOC && gravar) {
                // Every manager call adds its fita to the coupon's history.
                q.SQL().Add("SELECT LOG_OPERACAO_VENDA FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
                q.Open();
                if (!q.IsEmpty()) texto = q.FieldByName("LOG_OPERACAO_VENDA").AsString() + texto;
                q.Close();
                q.SQL().Clear();
            }
            if (mmFita) {
                q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_DESCRICAO_LOG").SetAsMemo(texto);
            } else {
                q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :P_DESCRICAO_LOG WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_DESCRICAO_LOG").SetAsString(Ocorrencia);
            }
            q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
            q.ExecSQL();
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                                 e.what());
        }
    }
    // The line takes the colour and style the caller set on the fita.
    if (mmFita && !gravar) mmFita->AppendLine("   " + Ocorrencia);
}

db::TQuery& TF_eDoc_Base::abrirQ_NFCe(double idCupom) {
    if (!Q_NFCe) {
        Q_NFCe = ConsultaDaTela("Q_NFCe", {"SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE,",
                                           "       SITUACAO_CUPOM_IGNORADO",
                                           "  FROM KORVA_PDV.CUPOM",
                                           " WHERE ID_CUPOM = :P_ID_CUPOM"});
    }
    Q_NFCe->Close();
    Q_NFCe->SetDatabaseName(ConexaoCupom().DatabaseName());
    Q_NFCe->ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    Q_NFCe->Open();
    return *Q_NFCe;
}

void TF_eDoc_Base::setarCupomAutorizado(const U_KORVA::TRetornoManager& retorno, vcl::TRxDBRichEdit* mmFita) {
    // The stored key later names the coupon's files and print requests: an
    // answer's key that is not 44 digits is not kept, and the coupon stays
    // under the key it was sent with. The authorisation is recorded all the same.
    const bool chaveValida = edoc::ChaveDeAcesso(retorno.chaveAcesso);
    blocoCupom(ConexaoCupom(),
               std::string("SITUACAO = 'A', NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO, ") +
                   "DATA_AUTORIZACAO = :DATA_AUTORIZACAO" + (chaveValida ? ", CHAVE_ACESSO = :CHAVE_ACESSO" : ""),
               retorno.id_documento, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ",
               [&](db::TQuery& q) {
                   q.ParamByName("NUMERO_PROTOCOLO").SetAsString(retorno.protocolo);
                   q.ParamByName("DATA_AUTORIZACAO")
                       .SetAsDateTime(retorno.dataAutorizacao.empty() ? rtl::Now()
                                                                      : rtl::StrToDateTime(retorno.dataAutorizacao));
                   if (chaveValida) q.ParamByName("CHAVE_ACESSO").SetAsString(retorno.chaveAcesso);
               });
    if (chaveValida) return;
    corFitaNFCe(mmFita, U_eDoc_Comum::kCorFalha, true);
    rtl::TFinally simples([&] { corFitaNFCe(mmFita, vcl::clBlack, false); });
    RegistrarLogNFCe("   " + textoChaveInvalida("gravar a chave de acesso da NFCe", retorno.chaveAcesso), mmFita,
                     retorno.id_documento);
}

void TF_eDoc_Base::setarCupomDenegado(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'G'", idCupom, "Problemas ao setar a situação da NFCe para Denegada!\r");
}

void TF_eDoc_Base::setarCupomDigitacao(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'D'", idCupom, "Problemas ao setar a situação da NFCe para Digitação\r");
}

void TF_eDoc_Base::setarCupomProcessamento(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'P'", idCupom,
               "Problemas ao setar a situação da NFCe para Em Processamento!\r");
}

namespace {

const std::string kTracos(40, '-');

bool contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// The situation words of the server as the coupon's letters.
std::string letraSituacao(const std::string& situacao) {
    const std::string s = rtl::UpperCase(rtl::Trim(situacao));
    if (s == "AUTORIZADA") return "A";
    if (s == "CANCELADA") return "C";
    if (s == "DENEGADA") return "G";
    if (s == "REJEITADA" || s == "INUTILIZADA") return "D";
    return situacao;
}

// Motives of documents the server still has to settle, tested in this order.
const char* const kMotivosProcessamento[] = {
    "INDEVIDO",           "EXISTE NFE JA AUTORIZADO",   "LOTE EM PROCESSAMENTO",
    "DUPLICIDADE",        "INVALIDCONTENTTYPE",         "OPERATION TIMED OUT",
    "NAO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO",
};

}  // namespace

const std::vector<std::string>& TF_eDoc_Base::CamposConsultaNFCe() {
    static const std::vector<std::string> campos = {
        "nprotenvio", "chave",         "cstat",         "xmotivo", "situacao", "envemail",  "email",
        "dtCancelamento", "dtAutorizacao", "nnf",       "serie",   "nprotcanc", "xmldestinatario"};
    return campos;
}

void TF_eDoc_Base::lerRetornoConsultaNFCe(const std::string& resposta, U_KORVA::TRetornoManager& retorno,
                                          double idCupom, const std::vector<std::string>& campos) {
    std::string resto = resposta;
    const std::string d = delimitador.empty() ? "|" : delimitador;
    // Each field up to the next delimiter; the XML, last, takes the rest
    // (it may hold the delimiter itself).
    for (const std::string& nome : campos) {
        const std::string n = rtl::LowerCase(nome);
        std::string valor;
        const size_t p = resto.find(d);
        if (n == "xmldestinatario" || p == std::string::npos) {
            valor = resto;
            resto.clear();
        } else {
            valor = resto.substr(0, p);
            resto = resto.substr(p + d.size());
        }
        if (n == "nprotenvio") retorno.protocolo = valor;
        else if (n == "chave") {
            retorno.chaveAcesso = valor;
            retorno.digitoChaveAcesso = valor.empty() ? std::string() : valor.substr(valor.size() - 1);
        } else if (n == "cstat") retorno.codigoRetorno = valor;
        else if (n == "xmotivo") retorno.descricaoRetorno = valor;
        else if (n == "situacao") retorno.situacao = valor;
        else if (n == "envemail") retorno.eMailEnviado = valor;
        else if (n == "email") retorno.destinatariosEmail = valor;
        else if (n == "dtcancelamento") retorno.dataCancelamento = valor;
        else if (n == "dtautorizacao") retorno.dataAutorizacao = valor;
        else if (n == "nnf") retorno.numero_documento = valor;
        else if (n == "serie") retorno.serie_documento = valor;
        else if (n == "nprotcanc") retorno.protocoloCancelamento = valor;
        else if (n == "xmldestinatario" && !rtl::Trim(valor).empty()) retorno.xmlDestinatario = valor;
    }
    retorno.id_documento = idCupom;
    retorno.situacao = letraSituacao(retorno.situacao);
    const std::string motivo = rtl::UpperCase(U_Geral::ReplaceCaracteres(retorno.descricaoRetorno));
    bool processamento = false;
    for (const char* m : kMotivosProcessamento)
        if (contem(motivo, m)) {
            processamento = true;
            break;
        }
    // A "null" reason leaves a settled answer (any word of an authorised,
    // cancelled or denied document) as it came.
    const char inicial = retorno.situacao.empty() ? '\0' : retorno.situacao[0];
    if (!processamento && contem(motivo, "NULL") && inicial != 'A' && inicial != 'C' && inicial != 'G')
        processamento = true;
    if (processamento) retorno.situacao = "P";
    if (!retorno.situacao.empty()) buscarDescricaoSituacaoNFCe(retorno.situacao, retorno.descricaoSituacao);
}

void TF_eDoc_Base::consultarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio,
                                        U_KORVA::TRetornoManager& retorno, double idCupom) {
    std::string campos;
    for (const std::string& c : CamposConsultaNFCe()) campos += (campos.empty() ? "" : ",") + c;
    const std::string caminho =
        TipoEnvio == teNFCE
            ? "/ManagerAPIWeb/nfce/consulta?limite=1&Campos=" + campos + "&Visao=TspdNFCe&Filtro=chave=" + chave
            : "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=" + campos + "&Visao=TspdNFe&Filtro=chave=" + chave;
    lerRetornoConsultaNFCe(Get(caminho), retorno, idCupom);
    if (retorno.descricaoRetorno == "100" || retorno.codigoRetorno == "100" || retorno.codigoRetorno == "150") {
        if (TipoEnvio == TeNFE) retorno.descricaoRetorno = "Autorizado o uso da NFe";
        else if (retorno.codigoRetorno == "150")
            retorno.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
        else retorno.descricaoRetorno = "Autorizado o uso da NFCe";
    }
}

void TF_eDoc_Base::interpretarRetornoNFCe(const std::string& chave, const std::string& resposta,
                                          U_KORVA::TRetornoManager& retorno, const std::string& descricaoForma,
                                          TTipoEnvioNFCe TipoEnvio, double idCupom,
                                          const std::vector<std::string>& campos) {
    retorno = U_KORVA::TRetornoManager();
    retorno.id_documento = idCupom;
    try {
        const std::string r = rtl::UpperCase(resposta);
        bool marcada = false;
        if (descricaoForma == "FS-DA") marcada = contem(r, "REGISTRADA") && contem(r, "999");
        else if (descricaoForma == "DPEC") marcada = contem(r, "DPEC") && contem(r, "124") && contem(r, "RECEBIDO");
        else if (descricaoForma == "OFFLINE") marcada = contem(r, "REGISTRADA");
        else if (descricaoForma == "FSDA" || descricaoForma == "Contingencia Offline") marcada = true;
        lerRetornoConsultaNFCe(resposta, retorno, idCupom, campos);
        if (!marcada) return;
        if (descricaoForma == "FS-DA") retorno.codigoRetorno = "999";
        else if (descricaoForma == "DPEC") retorno.codigoRetorno = "124";
        else if (descricaoForma == "OFFLINE") {
            retorno.situacao = "R";
            retorno.descricaoSituacao = "Em Digitação";
        } else if (retorno.situacao != "REGISTRADA") {
            retorno.situacao = "P";
            retorno.descricaoSituacao = "Processamento";
        }
        retorno.descricaoRetorno =
            (TipoEnvio == TeNFE ? "NFe emitida em Contingência " : "NFCe emitida em Contingência ") + descricaoForma;
        retorno.descricaoFormaEmissao = descricaoForma;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                             e.what());
    }
}

void TF_eDoc_Base::tratarRetornoNFCe(const U_KORVA::TRetornoManager& retorno, vcl::TRxDBRichEdit* mmFita,
                                     TTipoEnvioNFCe TipoEnvio) {
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "A") {
        setarCupomAutorizado(retorno, mmFita);
    } else if (s == "G") {
        // Protocol, date and key of the denial stay on the coupon.
        setarCupomAutorizado(retorno, mmFita);
        setarCupomDenegado(id);
    } else if (s == "P") {
        setarCupomProcessamento(id);
    } else if (s == "D") {
        DescartarNFCe(id, retorno.chaveAcesso, mmFita, TipoEnvio);
        setarCupomDigitacao(id);
    } else if (s.empty() || s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA") {
        setarCupomDigitacao(id);
    }
}

void TF_eDoc_Base::resolverNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta) {
    rtl::TStringList campos;
    campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
    resposta = Post(TipoEnvio == teNFCE ? "/ManagerAPIWeb/nfce/resolve" : "/ManagerAPIWeb/nfe/resolve", campos);
}

std::string TF_eDoc_Base::ResolverNFCe(double id_cupom, const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                                       TTipoEnvioNFCe TipoEnvio) {
    std::string resultado;
    const std::string tipo = palavraDocumentoCupom(TipoEnvio);
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe("Consultando a " + tipo + "...", mmFita, 0);
    U_KORVA::TRetornoManager retorno;
    // A failure that leaves the coupon as it is, for a later resolve: red in
    // the fita, where the caller reads it.
    auto falhaEmVermelho = [&](const std::string& mensagem) {
        corFitaNFCe(mmFita, U_eDoc_Comum::kCorFalha, true);
        rtl::TFinally simples([&] { corFitaNFCe(mmFita, vcl::clBlack, false); });
        RegistrarLogNFCe("   " + mensagem, mmFita, id_cupom);
    };
    try {
        consultarNFCeManager(chave_Acesso, TipoEnvio, retorno, id_cupom);
    } catch (const std::exception& e) {
        // Nothing was asked of the server yet.
        const std::string mensagem = e.what();
        exceptionStandBy = contem(rtl::UpperCase(mensagem), rtl::UpperCase("EspdManNFCeStandByException"));
        falhaEmVermelho(mensagem);
        RegistrarLogNFCe(kTracos, mmFita, id_cupom);
        return resultado;
    }
    const std::string& s = retorno.situacao;
    // A rejected (or voided) document reads as "D": the server's word as the coupon's letter.
    if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "RECEBIDA" && s != "D") {
        RegistrarLogNFCe("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem "
                         "ser resolvidos!",
                         mmFita, id_cupom);
    } else {
        try {
            RegistrarLogNFCe("Resolvendo...", mmFita, id_cupom);
            std::string resposta;
            // The caller's window stays painted while the server resolves.
            vcl::Application->ProcessMessages();
            resolverNFCeManager(chave_Acesso, TipoEnvio, resposta);
            vcl::Application->ProcessMessages();
            // The server's processing time is logged without fita and coupon,
            // which shows and keeps nothing: it is not measured.
            resultado = U_Geral::ReplaceCaracteres(resposta);
            validaException(resposta);
            consultarNFCeManager(chave_Acesso, TipoEnvio, retorno, id_cupom);
            tratarRetornoNFCe(retorno, mmFita, TipoEnvio);
            RegistrarLogNFCe(textoResolvidoNFCe(retorno), mmFita, id_cupom);
        } catch (const std::exception& e) {
            const std::string mensagem = e.what();
            const std::string m = rtl::UpperCase(mensagem);
            exceptionStandBy = contem(m, rtl::UpperCase("EspdManNFCeStandByException"));
            // An answer lost on the way, of the resolve or of the consult
            // after it, is no refusal: the coupon may be authorised and stays
            // in processing, neither discarded nor back in typing.
            if (net::FalhaDeTransporte(e)) {
                falhaEmVermelho(mensagem);
            } else {
                RegistrarLogNFCe("   " + mensagem, mmFita, id_cupom);
                if (!contem(mensagem, "EspdManNFCeHandleNotFoundException") &&
                    !contem(mensagem, "O ManagerEdoc está em modo de contingência") &&
                    !contem(mensagem, "EspdManNFCeStandByException")) {
                    try {
                        DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
                    } catch (const std::exception& d) {
                        // The coupon goes back to typing whatever the discard says.
                        RegistrarLogNFCe(std::string("   ") + d.what(), mmFita, id_cupom);
                    }
                }
                setarCupomDigitacao(id_cupom);
            }
        }
    }
    RegistrarLogNFCe(kTracos, mmFita, id_cupom);
    return resultado;
}

bool TF_eDoc_Base::validarEnvioNFCe(db::TQuery& nfce, const std::string& operacao, const TFormaEmissao& forma) {
    const std::string situacao = nfce.FieldByName("SITUACAO").AsString();
    bool valido = true;
    auto recusa = [&valido](const std::string& aviso) {
        vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK});
        valido = false;
    };
    if (operacao == "E" && situacao != "D")
        recusa("Atenção! Somente é permitido enviar NFCe em Digitação!\r"
               "Utilize o botão resolver caso tenha NFCe em Processamento.");
    else if (operacao == "R" && situacao != "P")
        recusa("Atenção! Somente é permitido resolver NFCe em Processamento!\r"
               "Utilize o botão enviar caso tenha NFCe em Digitação.");
    // The missing reason is told as well, so both are mended at once.
    if (operacao == "E" && forma.codigo != 1 && rtl::Trim(forma.MotivoContingencia).empty())
        recusa("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return valido;
}

void TF_eDoc_Base::atualizarDataEmissaoCupom(double idCupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("BEGIN");
    // The server's clock, as the month test: CURRENT_DATE follows the
    // session's time zone and would date the coupon hours off.
    q.SQL().Add("  UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = SYSDATE");
    q.SQL().Add("   WHERE ID_CUPOM = :P_ID_CUPOM");
    q.SQL().Add("     AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY')");
    q.SQL().Add("     AND DATA_AUTORIZACAO IS NULL;");
    q.SQL().Add("  COMMIT;");
    q.SQL().Add("END;");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.ExecSQL();
}

void TF_eDoc_Base::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                                         double id_cupom) {
    // The consult wraps the document in CDATA; the coupon keeps the XML itself.
    std::string xml;
    removerCDATA(XMLEnvio_RetornadoSEFAZ, xml);
    try {
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET XML_SEFAZ = :XML_SEFAZ, RETORNO_SEFAZ = :RETORNO_SEFAZ");
        q.SQL().Add(" WHERE ID_CUPOM = :ID_CUPOM");
        q.ParamByName("XML_SEFAZ").SetAsMemo(xml);
        q.ParamByName("RETORNO_SEFAZ").SetAsMemo(RetornoSEFAZ);
        q.ParamByName("ID_CUPOM").SetAsFloat(id_cupom);
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + e.what());
    }
}
