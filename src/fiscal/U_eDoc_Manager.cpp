// The manager server's HTTP API as the screen speaks it: the connection and
// login cookie of the company, requests, error answers and the document
// query's lines with their situation letters.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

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

void TF_eDoc::configurarManagerEdoc(const rtl::Variant& pCNPJ) {
    try {
        U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva());
        auto valor = [this](const char* campo) {
            return Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName(campo).AsString();
        };
        const std::pair<const char*, const char*> exigidos[] = {
            {"EDOC_HOST", "Atenção! Host não configurado!"},       {"EDOC_PORTA", "Atenção! Porta não configurada!"},
            {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},     {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
            {"EDOC_SENHA", "Atenção! Senha não configurada!"},     {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
        for (const auto& [campo, aviso] : exigidos)
            if (valor(campo).empty()) throw rtl::Exception(aviso);
        const std::string cnpj = pCNPJ.IsNullOrEmpty() ? valor("CNPJ") : pCNPJ.AsString();
        ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, *Q_Parametros, cnpj);
        delimitador = valor("EDOC_DELIMITADOR");
    } catch (const rtl::Exception& e) {
        vcl::Application->MessageBox(
            "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r\n" + e.Message(),
            Caption(), vcl::MB_ICONERROR);
    }
}

std::string TF_eDoc::Get(const std::string& caminho) { return IdHTTP1->Get(ServerURL + caminho); }

std::string TF_eDoc::Post(const std::string& caminho, const rtl::TStringList& campos) {
    IdHTTP1->Request.ContentType = "application/x-www-form-urlencoded";
    return IdHTTP1->Post(ServerURL + caminho, campos);
}

std::string TF_eDoc::descricaoSituacaoNFe(const std::string& situacao) {
    return U_eDoc_Comum::DescricaoSituacaoNFe(situacao);
}

std::string TF_eDoc::extrairProcDocumento(const std::string& texto, const std::string& fechamento) {
    std::string xml = rtl::Copy(texto, 10);
    const int p = rtl::Pos(fechamento, xml);
    return p > 0 ? rtl::Copy(xml, 1, p - 1 + rtl::Length(fechamento)) : xml;
}

void TF_eDoc::lerRetornoManager(const std::string& linha, U_KORVA::TRetornoManager& retorno, double id) {
    try {
        U_KORVA::TRetornoManager r;
        r.id_documento = id;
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
        if (abaMDFeVisivel()) {
            r.dataEncerramento = Corta(resto, delimitador);
            r.protocoloEncerramento = Corta(resto, delimitador);
        } else if (!rtl::Trim(resto).empty()) {
            r.xmlDestinatario = extrairProcDocumento(resto, abaCTeVisivel() ? "</cteProc>" : "</nfeProc>");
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
            (Contem(motivo, "POSTERIOR A DATA/HORA") && abaMDFeVisivel()))
            r.situacao = "P";
        r.descricaoSituacao = abaNFSeAtiva() ? r.situacao : descricaoSituacaoNFe(r.situacao);
        retorno = std::move(r);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r\n" +
                             e.Message());
    }
}

void TF_eDoc::consultarNFePorChave(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id) {
    const std::string resposta = Get(
        "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
        chave);
    validaException(resposta);
    lerRetornoManager(rtl::Trim(resposta), retorno, id);
}
