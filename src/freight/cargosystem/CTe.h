/*
 * Declares an abstract client for the CT-e web service, with a factory that hands out an
 * implementation and a pair of calls that register and release it. A caller obtains a shared ICTe,
 * passes request contracts, protocol numbers, keys or periods to an operation, and reads the
 * answer from the envelope it gets back. Searches that can return many items take inicio and
 * limite and answer with a paged envelope, while commands mostly answer with a boolean one.
 * Several searches have a matching confirmation that takes a protocol number, so a full exchange
 * spans more than one call.
 */
#pragma once
// The cargo system's CT-e service ICTe: the freight bills issued for the shipper's loads.
// Every operation returns its result envelope, which the caller owns;
// transport failures and SOAP faults raise.
#include <memory>
#include <string>

#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Enumerations.h"
#include "freight/cargosystem/Parameters.h"
#include "net/SOAPHTTPClient.h"

namespace cargosystem {

// Names are enough here because the interface uses these contracts only through pointers, or as
// elements of a list passed by reference. Code that builds such a request or reads its members
// must include the header that defines the contract.
class CCe;
class CamposCCe;
class DadosCTes;
class DadosDoMercante;
class RequestAnulacaoGerencial;
class RetornoIntegracaoPagamento;
class TokenCte;

// Every operation is pure virtual, so an implementing class must override all of them before it
// can be created, and adding one here means extending every implementation. Each result is a
// unique_ptr, so the envelope's complete type must be visible wherever that pointer is destroyed.
// The letters that end many envelope names are part of the type name and must be copied whole.
class ICTe {
public:
    // Lets an implementation be deleted through an ICTe pointer with its own destructor run.
    virtual ~ICTe() = default;
    // Static, so the description of the interface can be read before any client object exists.
    static const net::InterfaceTypeInfo& InterfaceInfo();

    // Takes the same arguments as BuscarCTes but answers with a page of CTeAverbacao, so the two
    // envelopes are not interchangeable.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU> BuscarAverbacaoCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    // The token stands between the document type and the paging values here, whereas
    // BuscarCTesPorPeriodoTk takes it last.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesTk(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, const std::string& token, int32_t inicio, int32_t limite) = 0;
    // Selects by the load's integration protocol. The next operation has the same parameter types
    // but expects an occurrence's protocol, so the compiler cannot tell a mixed-up number.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorCarga(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorOcorrencia(int32_t protocoloIntegracaoOcorrencia, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    // Both leading arguments are strings: the boleto number comes first and the bank number
    // second, and swapping them still compiles.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorBoleto(const std::string& nossoNumeroBoleto, const std::string& numeroBanco, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    // The period travels as text, so the compiler checks neither the date format nor the order of
    // start and end. The two filters follow the paging values instead of standing beside the
    // dates.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao, const std::string& situacao) = 0;
    // Three strings close the list: operation type, situation, then token. Their order is the only
    // thing that tells them apart.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorPeriodoTk(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao, const std::string& situacao, const std::string& token) = 0;
    // codificarUTF8 is a string rather than a bool, so its value is passed as text. The protocol
    // number of a bill found here is what ConfirmarIntegracaoCTeComplementar takes.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU> BuscarCTesComplementaresAguardandoIntegracao(TipoDocumentoRetorno tipoDocumentoRetorno, const std::string& codificarUTF8, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCTeComplementar(int32_t protocoloCTe) = 0;
    // Takes the correction's fields and the protocol of the bill they belong to, whereas EnviarCCe
    // takes a single CCe and no separate protocol.
    virtual std::unique_ptr<RetornoOfboolean> GerarCCe(const CamposCCe* camposCCe, int32_t protocoloCTe) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarCCe(const CCe* cce) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCancelamentoCTeComplementar(int32_t protocoloCTe) = 0;
    // Answers with one bill, without paging. BuscarCTeCanceladoPorProtocolo returns the same
    // envelope type, so the type alone does not show which lookup produced it.
    virtual std::unique_ptr<RetornoOfCTepIzbOyUQ> BuscarCTePorProtocolo(int32_t protocoloCTe, TipoDocumentoRetorno tipoDocumentoRetorno) = 0;
    virtual std::unique_ptr<RetornoOfboolean> InformarPrevisaoPagamentoCTe(int32_t protocoloCTe, const std::string& dataPrevisaoPagamento, const std::string& observacao) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarPagamentoCTe(int32_t protocoloCTe, const std::string& dataPagamento, const std::string& observacao) = 0;
    // The page holds integers rather than bills. Each one can be passed as protocoloCTe to
    // BuscarCTeCanceladoPorProtocolo to read the bill, and then to ConfirmarConsultaCTeCancelado
    // to confirm it.
    virtual std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(int32_t inicio, int32_t limite) = 0;
    // Paging comes before the dates here, the reverse of BuscarCTesPorPeriodo, so an argument list
    // cannot be carried over from one to the other.
    virtual std::unique_ptr<RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU> BuscarTitulosPorPeriodo(int32_t inicio, int32_t limite, const std::string& dataInicial, const std::string& dataFinal) = 0;
    virtual std::unique_ptr<RetornoOfCTepIzbOyUQ> BuscarCTeCanceladoPorProtocolo(int32_t protocoloCTe, const std::string& statusCTe) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarConsultaCTeCancelado(int32_t protocoloCTe) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarOutrosDocsPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU> BuscarFaturaCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    // Identified by the title's code, not by a CT-e protocol, though both are int32_t. The
    // addition comes before the discount, and since both are decimal pointers a swap would
    // compile.
    virtual std::unique_ptr<RetornoOfboolean> QuitarTituloCTe(int32_t codigoTitulo, const std::string& dataPagamento, const std::string& observacao, const net::TXSDecimal* valorAcrescimo, const net::TXSDecimal* valorDesconto) = 0;
    virtual std::unique_ptr<RetornoOfFaturasCTepIzbOyUQ> BuscarFaturasCTePorProtocolo(int32_t protocoloCTe) = 0;
    virtual std::unique_ptr<RetornoOfDocumentosCTepIzbOyUQ> BuscarNotaFiscal(const std::string& chaveNFe) = 0;
    // Returns the same integer page type as the search for cancelled bills, so keep the two
    // results apart: numbers from this one belong with ConfirmarIntegracaoCTeFaturado.
    virtual std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCTesFaturadosPendenteDeIntegracao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCTeFaturado(int32_t protocoloCTe) = 0;
    // Takes access keys instead of protocol numbers, and a whole list of them in one call; the
    // answer is an array without paging.
    virtual std::unique_ptr<RetornoOfArrayOfSituacaoCTepIzbOyUQ> VerificarSituacaoCTe(const net::List<std::string>& chavesCTe) = 0;
    // The one operation whose request is a stream body. Its envelope carries a string, not the
    // boolean that most of the sending operations return.
    virtual std::unique_ptr<RetornoOfstring> EnviarArquivoXMLCTe(const StreamBody& arquivo) = 0;
    // The last three arguments are strings in a fixed order: the payer's CNPJ, the note for the
    // annulment CT-e, then the note for the substitute CT-e.
    virtual std::unique_ptr<RetornoOfboolean> AnularCTe(int32_t protocoloCTe, const std::string& dataEventoDesacordo, const net::TXSDecimal* valorCTeSustituicao, const std::string& cnpjTomador, const std::string& observacaoCTeAnulacao, const std::string& observacaoCTeSustituicao) = 0;
    // Carries full CTe contracts, while IntegrarCTesAnteriores carries TokenCte items for the same
    // protocol argument. IntegrarDadosCTeAnteriores differs from this name by a single letter but
    // takes one DadosCTes and no protocol.
    virtual std::unique_ptr<RetornoOfboolean> IntegrarDadosCTesAnteriores(const Protocolos* protocolo, const net::List<net::Owned<CTe>>& Ctes) = 0;
    virtual std::unique_ptr<RetornoOfboolean> IntegrarCTesAnteriores(const Protocolos* protocolo, const net::List<net::Owned<TokenCte>>& TokensXMLCtes) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ReemitirCTesRejeitados(int32_t protocoloCarga) = 0;
    // Despite its name, the RetornoIntegracaoPagamento contract is an input here; the answer is
    // the boolean envelope.
    virtual std::unique_ptr<RetornoOfboolean> RetornarIntegracaoPagamento(const RetornoIntegracaoPagamento* retornoIntegracaoPagamento) = 0;
    // Looks up by access key and returns a different envelope type from BuscarCTePorProtocolo, so
    // code that handles one result cannot take the other unchanged.
    virtual std::unique_ptr<RetornoOfCTe_S2VakUsz> BuscarCTePorChave(const std::string& chaveCTe) = 0;
    // Refers to the load by three text numbers (load, booking, service order), whereas EnviarCTe
    // refers to it by one integer protocol.
    virtual std::unique_ptr<RetornoOfboolean> EnviarCTeAnterior(const CTe* cte, const std::string& numeroCarga, const std::string& numeroBooking, const std::string& numeroOS) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarDadosAverbacao(const DadosAverbacao* dadosAverbacao, const std::string& numeroCarga, const std::string& numeroBooking, const std::string& numeroOS) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfDadosAverbacao_S2VakUsz> BuscarDadosAverbacao(const std::string& chaveCTe) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SalvarDadosDoMercante(const DadosDoMercante* dadosDoMercante) = 0;
    virtual std::unique_ptr<RetornoOfboolean> IntegrarDadosCTeAnteriores(const DadosCTes* dadosCtes) = 0;
    virtual std::unique_ptr<RetornoOfboolean> RealizarAnulacaoGerencial(const RequestAnulacaoGerencial* requestAnulacao) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarCTe(const CTe* cte, int32_t protocoloCarga) = 0;
};

// An empty address means the default one, built from the DefaultHost
// setting; a passed HTTP object stays the caller's.
std::shared_ptr<ICTe> GetICTe(bool useWSDL = false, const std::string& addr = "",
                                std::shared_ptr<net::THTTPRIO> httpRio = nullptr);

// Registration of the interface and types, after the NF-e client's: made
// once; finalising only steps the counter back.
void InitializeCTe();
// Call it once for each InitializeCTe so that the counter stays balanced.
void FinalizeCTe();

}  // namespace cargosystem
