#include "integrations/registry/U_IntegracaoRegistro.h"

#include <type_traits>

#include "db/Fields.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Strings.h"

namespace U_IntegracaoRegistro {

namespace {

using foundation_detail::Consulta;

struct TOperacao {
    char Letra;
    const char* Rotulo;
    const char* Metodo;
};

constexpr TOperacao kOperacoes[] = {
    {'I', "INCLUSÃO", "POST"}, {'U', "ALTERAÇÃO", "PUT"}, {'G', "CONSULTA", "GET"},
    {'D', "EXCLUSÃO", "DELETE"}, {'P', "PATCH", "PATCH"},
};

const TOperacao& OperacaoDe(std::string_view operacao) {
    const char letra = operacao.empty() ? 'P' : operacao.front();
    for (const TOperacao& o : kOperacoes)
        if (o.Letra == letra) return o;
    return kOperacoes[4];
}

// The API's condition of reads 1 and 3: a base address, and the name
// contained in the upper-cased name or the id.
void CondicaoApi(Consulta& q, std::string_view nomeApi) {
    q.Linha("   AND INSTR(UPPER(IA.NOME), UPPER(:NOME_API)) > 0").Linha("   AND IA.URL IS NOT NULL");
    q.ParamByName("NOME_API").SetAsString(nomeApi);
}
void CondicaoApi(Consulta& q, double idApi) {
    q.Linha("   AND IA.ID_INTEGRACAO_API = :ID_INTEGRACAO_API").Linha("   AND IA.URL IS NOT NULL");
    q.ParamByName("ID_INTEGRACAO_API").SetAsFloat(idApi);
}

template <class Api>
std::string Servico(const Api& api, std::string_view nomeRecurso, std::string_view banco = "Data_Base") {
    Consulta q{std::string(banco)};
    q.Linha("SELECT IR.STORED_PROCEDURE")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR, KORVA_MAT.INTEGRACAO_API IA")
        .Linha(" WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API")
        .Linha("   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)");
    CondicaoApi(q, api);
    q.ParamByName("NOME_RECURSO").SetAsString(nomeRecurso);
    q.Open();
    return q.IsEmpty() ? std::string(nomeRecurso) : q.FieldByName("STORED_PROCEDURE").AsString();
}

template <class Api>
TDadosApi Dados(const Api& api, std::string_view banco) {
    Consulta q{std::string(banco)};
    q.Linha("SELECT IA.ID_INTEGRACAO_API, IA.NOME, IA.URL, TRIM(IA.USUARIO) USUARIO, TRIM(IA.SENHA) SENHA,")
        .Linha("       TRIM(IA.TOKEN) TOKEN, IA.VALIDADE_TOKEN")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_API IA");
    if constexpr (std::is_same_v<Api, double>) {
        q.Linha(" WHERE IA.ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
        q.ParamByName("ID_INTEGRACAO_API").SetAsFloat(api);
    } else {
        q.Linha(" WHERE UPPER(IA.NOME) = UPPER(:NOME)");
        q.ParamByName("NOME").SetAsString(api);
    }
    q.Open();
    TDadosApi d;
    if (q.IsEmpty()) return d;
    d.Encontrada = true;
    d.IdIntegracaoApi = q.FieldByName("ID_INTEGRACAO_API").AsFloat();
    d.Nome = q.FieldByName("NOME").AsString();
    d.Url = SemBarraFinal(q.FieldByName("URL").AsString());
    d.Usuario = q.FieldByName("USUARIO").AsString();
    d.Senha = q.FieldByName("SENHA").AsString();
    d.Token = q.FieldByName("TOKEN").AsString();
    d.ValidadeToken = q.FieldByName("VALIDADE_TOKEN").Value();
    return d;
}

}  // namespace

std::string RotuloOperacao(std::string_view Operacao) { return OperacaoDe(Operacao).Rotulo; }

std::string MetodoOperacao(std::string_view Operacao) { return OperacaoDe(Operacao).Metodo; }

std::string Identificador(std::string_view Operacao, std::string_view Prefixo) {
    const std::string rotulo = RotuloOperacao(Operacao);
    return Prefixo.empty() ? rotulo : std::string(Prefixo) + " " + rotulo;
}

TStatus StatusDoCodigo(int Codigo, TEscritor Escritor) {
    if (Codigo >= 200 && Codigo <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (Codigo >= 300 && Codigo <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (Codigo >= 500 && Codigo <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (Codigo == 10061 && Escritor != TEscritor::Monitoramento)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    if (Codigo == 999 && Escritor == TEscritor::Monitoramento) return {"Integração Pendente (Falha)", "", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

bool RecursoHabilitado(std::string_view NomeApi, std::string_view NomeRecurso) {
    return U_KORVA::IntegracaoRecursoHabilitado(NomeApi, NomeRecurso);
}

bool RecursoHabilitado(double IdApi, std::string_view NomeRecurso, std::string_view Banco) {
    Consulta q{std::string(Banco)};
    q.Linha("SELECT COUNT(*) QTD")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR, KORVA_MAT.INTEGRACAO_API IA")
        .Linha(" WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API")
        .Linha("   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)");
    CondicaoApi(q, IdApi);
    q.ParamByName("NOME_RECURSO").SetAsString(NomeRecurso);
    q.Open();
    return q.FieldByName("QTD").AsInteger() > 0;
}

std::string NomeServico(std::string_view NomeApi, std::string_view NomeRecurso) { return Servico(NomeApi, NomeRecurso); }

std::string NomeServico(double IdApi, std::string_view NomeRecurso, std::string_view Banco) {
    return Servico(IdApi, NomeRecurso, Banco);
}

std::string NomeRecursoDoServico(std::string_view NomeApi, std::string_view Servico) {
    Consulta q;
    q.Linha("SELECT IR.NOME_RECURSO")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR, KORVA_MAT.INTEGRACAO_API IA")
        .Linha(" WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API")
        .Linha("   AND UPPER(IR.STORED_PROCEDURE) = UPPER(:SERVICO)");
    CondicaoApi(q, NomeApi);
    q.ParamByName("SERVICO").SetAsString(Servico);
    q.Open();
    return q.IsEmpty() ? std::string(Servico) : q.FieldByName("NOME_RECURSO").AsString();
}

TDadosApi DadosApi(std::string_view Nome, std::string_view Banco) { return Dados(Nome, Banco); }

TDadosApi DadosApi(double IdApi, std::string_view Banco) { return Dados(IdApi, Banco); }

// The widths of the log's text columns (JSON_ENVIO and JSON_RETORNO are
// CLOBs and take the whole texts): a longer answer or message is cut to
// its column, so the attempt is still logged rather than lost to
// ORA-12899 after the caller's work has been done.
constexpr int kLarguraIdentificador = 400;
constexpr int kLarguraChave = 100;
constexpr int kLarguraSituacao = 100;
constexpr int kLarguraMensagemRetorno = 4000;

void InsereLog(std::string_view Banco, const TEntradaLog& e) {
    Consulta log{std::string(Banco)};
    log.Linha("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,")
        .Linha("       IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO,")
        .Linha("       RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO)")
        .Linha("VALUES (:ID_INTEGRACAO_LOG, :ID_INTEGRACAO_RECURSO, :TIMESTAMP_LOG, :IDENTIFICADOR, :CHAVE,")
        .Linha("       :SITUACAO, :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO, NULL)");
    log.ParamByName("ID_INTEGRACAO_LOG").SetAsFloat(e.IdIntegracaoLog);
    log.ParamByName("ID_INTEGRACAO_RECURSO").SetAsFloat(e.IdIntegracaoRecurso);
    log.ParamByName("TIMESTAMP_LOG").SetAsDateTime(e.Momento);
    log.ParamByName("IDENTIFICADOR").SetAsString(rtl::Copy(e.Identificador, 1, kLarguraIdentificador));
    log.ParamByName("CHAVE").SetAsString(rtl::Copy(e.Chave, 1, kLarguraChave));
    log.ParamByName("SITUACAO").SetAsString(rtl::Copy(e.Status.Situacao, 1, kLarguraSituacao));
    log.ParamByName("JSON_ENVIO").SetAsString(e.Envio);
    log.ParamByName("JSON_RETORNO").SetAsString(e.Retorno);
    log.ParamByName("MENSAGEM_RETORNO").SetAsString(rtl::Copy(e.Mensagem, 1, kLarguraMensagemRetorno));
    log.ParamByName("RESOLVE_INTEGRACAO").SetAsInteger(e.Status.ResolveIntegracao);
    log.ExecSQL();
}

void AtualizaRecurso(std::string_view Banco, double IdIntegracaoRecurso, rtl::TDateTime Momento,
                     const std::string& UltimaMensagem) {
    Consulta q{std::string(Banco)};
    q.Linha("UPDATE KORVA_MAT.INTEGRACAO_RECURSO")
        .Linha("   SET PONTEIRO_INTEGRACAO = :PONTEIRO_INTEGRACAO, ULTIMA_MENSAGEM = :ULTIMA_MENSAGEM")
        .Linha(" WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO");
    q.ParamByName("PONTEIRO_INTEGRACAO").SetAsString(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", Momento));
    q.ParamByName("ULTIMA_MENSAGEM").SetAsString(UltimaMensagem);
    q.ParamByName("ID_INTEGRACAO_RECURSO").SetAsFloat(IdIntegracaoRecurso);
    q.ExecSQL();
}

void AtualizaPonteiro(std::string_view Banco, double IdIntegracaoRecurso, rtl::TDateTime Momento) {
    Consulta q{std::string(Banco)};
    q.Linha("update korva_mat.integracao_recurso set ponteiro_integracao = :ponteiro_integracao")
        .Linha(" where id_integracao_recurso = :id_integracao_recurso");
    q.ParamByName("ponteiro_integracao").SetAsString(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", Momento));
    q.ParamByName("id_integracao_recurso").SetAsFloat(IdIntegracaoRecurso);
    q.ExecSQL();
}

std::string SemBarraFinal(std::string_view Url) {
    if (!Url.empty() && Url.back() == '/') Url.remove_suffix(1);
    return std::string(Url);
}

}  // namespace U_IntegracaoRegistro
