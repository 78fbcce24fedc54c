#pragma once
// What the sources of fat-manager share: the document kinds and their views,
// the request's fields, the answers in the server's forms and the server
// itself (Servidor), whose operations live in one source per subject.
#include <httplib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../lib/Settings.h"
#include "../lib/Store.h"
#include "rtl/DateTime.h"

namespace edoc {
class TspdComponente;
}

namespace manager {

enum class TTipo { NFe, NFCe, NFSe, CTe, MDFe, CFe };

struct TTipoInfo {
    TTipo tipo;
    const char* caminho;  // "nfe": the path's kind
    const char* visao;    // "TspdNFe": the view and the table
    const char* classe;   // "NFe": EspdManNFeException
    const char* nome;     // "NF-e"
    const char* modelo;   // "55"
};
const TTipoInfo& Info(TTipo t);
std::optional<TTipo> TipoDoCaminho(std::string_view caminho);
std::optional<TTipo> TipoDaVisao(std::string_view visao);

// An answer in the error form: "EXCEPTION", the class and the message.
struct EManager {
    std::string classe, mensagem;
};
// A request its operation cannot read: HTTP 400 with the text.
struct EPedido {
    std::string mensagem;
};
[[noreturn]] void Falha(TTipo t, const std::string& mensagem);         // EspdMan<K>Exception
[[noreturn]] void NaoEncontrado(TTipo t, const std::string& mensagem);  // EspdMan<K>HandleNotFoundException
[[noreturn]] void Invalido(const std::string& mensagem);                // EPedido

// The fields of a request, from its query and its body, found whatever the
// case of their names. A body that holds no "=" is one URL-encoded text (the
// whole form, or a whole TX2): it is decoded and kept in Texto, and its lines
// are read as fields too.
class TParams {
public:
    void Adicionar(std::string nome, std::string valor);
    bool Tem(std::string_view nome) const;
    std::string Valor(std::string_view nome) const;  // "" when absent; the last one given wins
    // The first of several spellings that the request has.
    std::string Valor(std::initializer_list<std::string_view> nomes) const;
    std::string Exigir(std::initializer_list<std::string_view> nomes) const;  // EPedido when none
    std::string Texto;

private:
    std::vector<std::pair<std::string, std::string>> campos_;
};
TParams LerParams(const httplib::Request& req);

struct TEmpresa {
    std::string cnpj, uf, cidade, certificado, senhaCertificado;
    std::vector<std::string> numeracaoAutomatica;
};
struct TLogin {
    std::string cnpj, grupo, usuario;
};
// A document of the national distribution addressed to the company `cnpj`.
struct TDestinada {
    std::string cnpj, chave, situacao, serie, dtemissao, dtautorizacao, dtcancelamento, cnpjEmitente, xml;
    long long nnf = 0;
    bool sincronizada = false;  // already in the repository
};

// Times: TDateTime serial numbers in the tables (as the module's database
// layer keeps dates), texts in the answers.
std::string DataHora(const peer::Value& v);  // "dd/mm/yyyy hh:nn:ss", "" for NULL
std::string Iso(rtl::TDateTime t, const std::string& fuso);  // "yyyy-mm-ddThh:nn:ss-03:00"
// The tables keep the machine's local time; a document's date-time is that
// moment on the clock of the offset `fuso` ("-03:00"), whatever zone the
// machine runs in. EPedido when `fuso` is no offset.
std::string Carimbo(rtl::TDateTime local, const std::string& fuso);
// The event time the module sent, on the clock of `fuso` and without an
// offset ("yyyy-mm-ddThh:nn:ss"): a text with its own offset is converted,
// one without is already on that clock, an empty or unreadable one is
// `local` converted.
std::string HoraNoFuso(const std::string& texto, rtl::TDateTime local, const std::string& fuso);
// A date and time the module sent ("dd/mm/yyyy hh:nn:ss", "yyyy-mm-ddThh:nn:ss"
// with or without its offset, or a date alone); nullopt when unreadable.
std::optional<rtl::TDateTime> LerDataHora(const std::string& texto);

// The tables of the views and of the server's own records (Views.cpp).
void CriarTabelas(peer::Store& db);
std::string Tabela(TTipo tipo);     // the view's table, quoted
std::string UmaLinha(std::string s);  // line breaks become blanks

class Servidor {
public:
    Servidor(peer::Store& db, const peer::Settings& cfg, std::function<std::string()> urlBase);

    const std::string& Delimitador() const { return d_; }
    // The login of a request: its cookie, or basic authentication with the
    // headers "grupo" and "cnpj". EManager (authentication) when it fails.
    TLogin Autenticar(const httplib::Request& req, const TParams& p) const;
    // One operation of a kind; the answer's text. EManager and EPedido as above.
    std::string Atender(TTipo tipo, const std::string& operacao, const TParams& p, const TLogin& login);
    std::string PrintManager(const TParams& p, const TLogin& login);
    // A file handed out by address: its content and its media type.
    std::optional<std::pair<std::string, std::string>> Arquivo(const std::string& token);

    // The tax services' state (Manager's public switches).
    void GravarEstado(const std::string& chave, const std::string& valor);
    // Places a received document in the XML store of the company `cnpj`.
    void Receber(const std::string& cnpj, const std::string& chave, const std::string& xml);
    std::string Estado(const std::string& chave, const std::string& padrao = {}) const;
    // ---- Repositorio.cpp --------------------------------------------------------------
    void Destinar(const TDestinada& d);
    // "Documento=dfe": the next batch of the company's documents fetched into
    // the repository; 138 while more remain, 137 when none, 656 while the
    // excessive-use switch is on.
    std::string SincronizarDfe(const TLogin& login);
    // The repository service's SOAP endpoint.
    void AtenderIsdm(const httplib::Request& req, httplib::Response& res);
    std::string Modo(TTipo tipo) const;  // NORMAL, FSDA, EPEC ...
    void SetModo(TTipo tipo, const std::string& modo);  // EManager for an unknown mode

private:
    // ---- Requests.cpp / Manager.cpp -------------------------------------------------
    const TEmpresa* Empresa(const std::string& grupo, const std::string& cnpj) const;
    const TEmpresa& EmpresaDoGrupo(TTipo tipo, const TLogin& login, const std::string& cnpj) const;
    std::string Fuso() const;
    std::string Protocolo(const std::string& uf);        // 15 digits
    std::string Linha(const std::vector<std::string>& campos) const;  // joined by the delimiter
    // The lookup switch: true once when the next look-up must lose its handle.
    bool HandlePerdido();

    // ---- Views.cpp -----------------------------------------------------------------
    std::string Consultar(TTipo tipo, const TParams& p, const TLogin& login);
    std::optional<peer::Row> Documento(TTipo tipo, const std::string& grupo, const std::string& chave);
    peer::Row DocumentoOuFalha(TTipo tipo, const TLogin& login, const std::string& chave);
    std::string LinhaDocumento(const peer::Row& r) const;  // handle, key, situation, cstat, reason

    // ---- Dfe.cpp -------------------------------------------------------------------
    // A component of the kind set up for the company (certificate, schemas, environment).
    std::unique_ptr<edoc::TspdComponente> Componente(TTipo tipo, const TEmpresa& e) const;
    std::string Enviar(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Resolver(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Descartar(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Cancelar(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Encerrar(const TParams& p, const TLogin& login);
    std::string IncluirCondutor(const TParams& p, const TLogin& login);
    std::string Inutilizar(TTipo tipo, const TParams& p, const TLogin& login);
    // The tax service's verdict on a document now: authorised, rejected,
    // registered in contingency or held while the service is stopped.
    void Transmitir(TTipo tipo, std::int64_t handle, bool ignorarModo);
    // EManager with the status 108 while the tax service is stopped.
    void VerificarServico(TTipo tipo) const;

    // ---- Nfse.cpp ------------------------------------------------------------------
    std::string EnviarNFSe(const TParams& p, const TLogin& login);
    std::string ResolverNFSe(const TParams& p, const TLogin& login);
    std::string DescartarNFSe(const TParams& p, const TLogin& login);
    std::string CancelarNFSe(const TParams& p, const TLogin& login);
    std::string ExportarNFSe(const TParams& p, const TLogin& login);
    peer::Row RpsOuFalha(const TLogin& login, const TParams& p);

    // ---- Sat.cpp -------------------------------------------------------------------
    std::string EnviarCFe(const std::string& texto, const TLogin& login);
    std::string ConsultarCFe(const TParams& p, const TLogin& login);
    std::string CancelarCFe(const peer::Row& cupom);

    // ---- Extras.cpp ----------------------------------------------------------------
    std::string Imprimir(TTipo tipo, const TParams& p, const TLogin& login);
    // Records a print sent to a printer of the server (none: its default) and answers it.
    std::string RegistrarImpressao(TTipo tipo, const std::string& referencia, const TParams& p);
    std::string Xml(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Email(TTipo tipo, const TParams& p, const TLogin& login);
    std::string ModoOperacao(TTipo tipo, const TParams& p, const TLogin& login);
    std::string Status(TTipo tipo, const TLogin& login);
    std::string ConsultarCadastro(const TParams& p);
    // Keeps a file for download; its address.
    std::string Guardar(const std::string& conteudo, const std::string& tipo, const std::string& extensao);

    peer::Store& db_;
    const peer::Settings& cfg_;
    std::function<std::string()> urlBase_;
    std::string d_;
    std::string ambiente_;  // "1" production, "2" homologation
    std::string esquemas_;
    std::vector<std::pair<std::string, TEmpresa>> empresas_;  // (grupo, company)
};

// A CF-e text (the SAT's own fields) rather than an NFC-e (Sat.cpp).
bool EhCFe(const std::string& texto);

// A PDF of a document summary: title and lines (Extras.cpp).
std::string PdfDocumento(const std::string& titulo, const std::vector<std::string>& linhas);

}  // namespace manager
