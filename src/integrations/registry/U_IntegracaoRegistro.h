#pragma once
// What every writer of the integration log shares: the operation letters
// with their labels and HTTP methods, the identifier of an entry, the
// status an answer code gives, and the registry's reads (KORVA_MAT.
// INTEGRACAO_API and INTEGRACAO_RECURSO). The writers themselves stay in
// their components, each with its own rule for earlier pending entries.
#include <string>
#include <string_view>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace U_IntegracaoRegistro {

// ---- operations -------------------------------------------------------------------------
// Only the first character of the operation counts: I, U, G and D; anything
// else is P.
std::string RotuloOperacao(std::string_view Operacao);  // "INCLUSÃO", "ALTERAÇÃO", ...
std::string MetodoOperacao(std::string_view Operacao);  // "POST", "PUT", "GET", "DELETE", "PATCH"
// The label alone, or the prefix, one blank and the label.
std::string Identificador(std::string_view Operacao, std::string_view Prefixo = {});

// ---- status -----------------------------------------------------------------------------
// The writers whose status comes from an answer code; they differ in the
// pseudo codes they know (10061: the connection refused, for the webhooks
// and the checkout; 999: a failure before any request, for trip monitoring).
enum class TEscritor { Webhooks, Checkout, Monitoramento };

struct TStatus {
    std::string Situacao;        // SITUACAO of the entry
    std::string UltimaMensagem;  // ULTIMA_MENSAGEM of the resource; "" when not written
    int ResolveIntegracao = 1;   // 1 pending, 0 done
};

TStatus StatusDoCodigo(int Codigo, TEscritor Escritor);

// The cargo-system writer's two outcomes (its caller says which).
inline constexpr const char* kSituacaoConcluida = "Integração Concluída";
inline constexpr const char* kSituacaoPendente = "Integração Pendente";

// ---- registry reads ---------------------------------------------------------------------
// Each opens a query of its own and writes nothing: on "Data_Base", or on
// the connection named Banco (the connections of the webhooks and the
// checkout read through their own).

// A resource of the upper-cased name belongs to an API with a base address
// whose upper-cased name contains NomeApi (by name) or whose id is IdApi.
bool RecursoHabilitado(std::string_view NomeApi, std::string_view NomeRecurso);
bool RecursoHabilitado(double IdApi, std::string_view NomeRecurso, std::string_view Banco = "Data_Base");
// The service path (STORED_PROCEDURE) of that resource; the resource's own
// name when none matches.
std::string NomeServico(std::string_view NomeApi, std::string_view NomeRecurso);
std::string NomeServico(double IdApi, std::string_view NomeRecurso, std::string_view Banco = "Data_Base");
// The name of the resource whose upper-cased path is Servico, for an API
// found as above; Servico itself when none matches.
std::string NomeRecursoDoServico(std::string_view NomeApi, std::string_view Servico);

struct TDadosApi {
    bool Encontrada = false;
    double IdIntegracaoApi = 0;
    std::string Nome;
    std::string Url;  // one trailing "/" removed
    std::string Usuario, Senha, Token;  // trimmed
    rtl::Variant ValidadeToken;
};
// By the whole name (compared upper-cased) or by id.
TDadosApi DadosApi(std::string_view Nome, std::string_view Banco = "Data_Base");
TDadosApi DadosApi(double IdApi, std::string_view Banco = "Data_Base");

// ---- log writes ---------------------------------------------------------------------------
// The parts the webhooks and checkout writers share, on the connection
// named Banco; each writer decides when to call them.

struct TEntradaLog {
    double IdIntegracaoLog = 0, IdIntegracaoRecurso = 0;
    rtl::TDateTime Momento;
    std::string Identificador, Chave, Envio, Retorno, Mensagem;
    TStatus Status;
};
// One row of KORVA_MAT.INTEGRACAO_LOG, not yet resolved by anything; a text
// longer than its column is cut to the column's width in characters.
void InsereLog(std::string_view Banco, const TEntradaLog& Entrada);
// The resource's PONTEIRO_INTEGRACAO (dd/mm/yyyy hh:nn:ss of Momento) and
// ULTIMA_MENSAGEM.
void AtualizaRecurso(std::string_view Banco, double IdIntegracaoRecurso, rtl::TDateTime Momento,
                     const std::string& UltimaMensagem);

// The resource's PONTEIRO_INTEGRACAO alone (the trip-monitoring writer
// keeps no last message).
void AtualizaPonteiro(std::string_view Banco, double IdIntegracaoRecurso, rtl::TDateTime Momento);

// The base address with one trailing "/" removed.
std::string SemBarraFinal(std::string_view Url);

}  // namespace U_IntegracaoRegistro
