#pragma once
// The client of the outside bank-slip service: its endpoints in production
// and homologation, the HTTP client with the identification headers, the
// status query and the discard, the readers of its answers, the table writes
// the calls lead to and the call log; and the routines that include and
// print the slips of a set of titles through it (U_ServicosPlugBoleto_Boletos.cpp).
// Nothing keeps state between calls: every routine makes its own clients,
// endpoint object and queries.
#include <memory>
#include <string>

#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "vcl/Graphics.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace vcl {
class TRichEdit;
}

// The service's endpoints. The five switched ones answer the production
// address only when Producao is exactly "1".
class TServicosPlugBoleto : public rtl::TObject {
public:
    std::string Producao() const { return FProducao; }
    void SetProducao(const std::string& Valor) { FProducao = Valor; }

    std::string ConsultaBoleto() const;
    std::string IncluiServicoBoleto() const;
    std::string SolicitandoPDF() const;
    std::string ProtocoloPDF() const;
    std::string DescartaServicoBoleto() const;
    std::string GeraArquivoRemessa() const;
    std::string GeraArquivoRemessaAlteracao() const;
    std::string GeraArquivoRemessaBaixa() const;
    std::string ConsultaRemessaAlteracao() const;
    std::string ConsultaRemessaBaixa() const;
    std::string IncluiContaCorrente() const;
    std::string AlteraContaCorrente() const;
    std::string IncluiConvenioConta() const;
    std::string AlteraConvenioConta() const;
    std::string UploadArquivoRetornoRemessa() const;
    std::string ConsultaArquivoRetornoRemessa() const;

private:
    bool EmProducao() const { return FProducao == "1"; }
    std::string FProducao;
};

// Text routines of the service's answers and messages.
class TFMXUtils : public rtl::TObject {
public:
    // Every "\u" escape replaced by the character of its low byte.
    static std::string ReplaceHexToString(const std::string& H);
    // The characters of the hex pairs, from the second on, at most 100.
    static std::string HexToString(const std::string& H);
    // Accented letters to their base letters, anything else outside ASCII
    // to "?"; the length is kept.
    static std::string RemoveAcento(const std::string& AInputString);
    static std::string StringToHex(const std::string& S);
    static std::string ReplaceCommaText(const std::string& ALista);
};

// A slip's state at the service.
struct tplugBoleto {
    std::string id_integracao;
    std::string situacao;
};

// One logged call.
struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    std::string json_envio;
    std::string json_retorno;
    std::string resultado;
    std::string mensagem;
};

// One stored slip; arquivoBoleto holds the PDF bytes.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    std::string nomeArquivo;
    std::string origem;
    std::string justificativa;
    std::string arquivoBoleto;
};

namespace U_ServicosPlugBoleto {

// The installation's settings: the base addresses ("http://host:port") of the
// service, of its HTTPS side and of the print host in both environments, the
// software house's tax number and token, the tax number sent as payee when
// the caller's data has none, and the trust anchors of the HTTPS side.
// Read once from the environment (FAT_PLUGBOLETO_<KEY>) or from section
// "PlugBoleto" of plugboleto.ini beside the host; tests may change them.
struct TConfiguracaoPlugBoleto {
    std::string ServicoProducao, ServicoHomologacao;
    std::string ServicoSeguroProducao, ServicoSeguroHomologacao;
    std::string ImpressaoProducao, ImpressaoHomologacao;
    std::string CnpjSoftwareHouse, TokenSoftwareHouse, CnpjCedente;
    std::string ArquivoCA;
};
TConfiguracaoPlugBoleto& ConfiguracaoPlugBoleto();

// ---- environment and client ------------------------------------------------------------
void DefinirAmbientePlugBoleto(const db::TDataSet* DataSet, TServicosPlugBoleto& Servicos);
std::unique_ptr<net::TIdHTTP> CriarClienteHTTPPlugBoleto(const db::TDataSet* DataSet);

// ---- requests --------------------------------------------------------------------------
// A JSON body as the service takes it: escapes replaced, Windows ANSI bytes.
std::string PostarJSON(net::TIdHTTP& Http, const std::string& Url, const std::string& Json);
// The status query's answer text for the ids ("?IdIntegracao=", or the
// key given).
std::string ConsultarSituacao(net::TIdHTTP& Http, const TServicosPlugBoleto& Servicos, const std::string& Ids,
                              const std::string& Chave = "?IdIntegracao=");

// ---- status and discard ----------------------------------------------------------------
tplugBoleto ConsultarSituacaoPlugBoleto(const db::TDataSet& DataSet);
void DescartarBoletoPlugBoleto(const db::TDataSet& DataSet, const std::string& IdIntegracao);

// ---- answer readers --------------------------------------------------------------------
std::string LerResultadoInclusao(const std::string& Resposta);
std::string LerIdIntegracaoSucesso(const std::string& Resposta);
std::string LerIdIntegracaoFalha(const std::string& Resposta);
std::string LerErrosFalha(const std::string& Resposta);
std::string LerProtocoloImpressao(const std::string& Resposta);
// The situation test before a print.
bool SituacaoPermiteImpressao(const std::string& Situacao);

// ---- table writes ----------------------------------------------------------------------
void GravarIntegracaoTitulo(const std::string& Id, double SequencialTitulo, const std::string& TipoRemessa);
std::string RetornarTipoRemessaConta(double SequencialContaCorrente);
void LimparIntegracaoTitulo(double SequencialTitulo);
void ExcluirBoletosArmazenados(double SequencialTitulo);
// A slip the database refused to store; its message was shown when it was raised.
class EBoletoNaoArmazenado : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EBoletoNaoArmazenado"; }
};
// Shows the database's refusal in a plain box and raises it as
// EBoletoNaoArmazenado; an error with the bytes' file is raised as it is.
void GravarBoletoArmazenado(const TDadosBoleto& Dados, const std::string& Modulo, const std::string& Justificativa);
void GravarLogPlugBoleto(const tLogBoleto& Log);
void AdicionarLinhaLog(vcl::TRichEdit* Log, const std::string& Texto, vcl::TColor Cor);

// ---- inclusion and printing of a set of titles --------------------------------------
void VerificarCertificadoPlugBoleto(const db::TDataSet& Parametros);
void IncluirBoletoPlugBoleto(db::TDataSet& Parametros, db::TQuery& Observacao, vcl::TRichEdit* Log);
void ImprimirBoletoPlugBoleto(db::TDataSet& Titulos, const std::string& Modulo, const std::string& Contexto,
                              const std::string& Justificativa, vcl::TRichEdit* Log);
void ImprimirBoletosPlugBoletoLote(db::TDataSet& Titulos, const std::string& Acao, vcl::TRichEdit* Log,
                                   const std::string& Pasta);

}  // namespace U_ServicosPlugBoleto
