/*
 * Declares the client side of the NF-e service as one abstract class, plus the function that hands
 * out an implementation and the pair that registers its types. A caller gets the object from
 * GetINFe, calls an operation and receives an envelope by unique_ptr. Invoices come in by several
 * routes: as tokens standing for XML, as full NotaFiscal objects, or as bare access keys. File
 * bytes travel only through the operations that take a StreamBody, and the related calls then name
 * a file by a token string. Paged queries leave it to the caller to step through the results.
 */
#pragma once
// The cargo system's NF-e service INFe: the shipper's invoices taken into loads and orders.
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

// Declarations suffice here because the interface names these classes only through pointers or as
// list elements behind references. Code that builds or reads one needs NFeContracts.h, where the
// members are defined. The same holds for the returned envelopes: a unique_ptr to a class that is
// only declared can be passed along, but the place that destroys it needs the full class.
class NotaFiscalChave;
class TokenNF;
class ValePedagio2;

// Operations are pure virtual, so the class holds no state, and an implementation must supply
// every one of them before it can be created. Object arguments come as raw const pointers and
// lists as const references, so a call takes no ownership through its signature, while each result
// is handed over by unique_ptr.
class INFe {
public:
    // Virtual so that an implementation deleted through a pointer to INFe is destroyed whole.
    virtual ~INFe() = default;
    // Static, so the description of the interface can be read without an instance. It returns a
    // reference, not an object for the caller to free.
    static const net::InterfaceTypeInfo& InterfaceInfo();

    // The caller picks the window through inicio and limite, so reading a long result takes
    // repeated calls with inicio moved on. The load and order protocols are both int32_t and stand
    // side by side: swapped arguments still compile, so keep the load first.
    virtual std::unique_ptr<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU> BuscarNotasFiscaisVinculadas(int32_t protocoloCarga, int32_t protocoloPedido, const std::string& chaveCTe, int32_t inicio, int32_t limite) = 0;
    // Takes nothing but the image stream, so neither receipt nor invoice is named here. The
    // envelope carries a string, and EnviarImagemCanhoto is the call that takes a token string
    // together with the data that identifies the receipt.
    virtual std::unique_ptr<RetornoOfstring> EnviarStreamImagemCanhoto(const StreamBody& imagem) = 0;
    // Passes only the user and the image token. Unlike EnviarImagemCanhoto, it gives no receipt
    // number, invoice key or issuer to say which receipt the image belongs to.
    virtual std::unique_ptr<RetornoOfboolean> EnviarImagemCanhotoLeituraOCR(int32_t usuario, const std::string& tokenImagem) = 0;
    // Names the image by token and describes the receipt both by its number and by invoice key,
    // number, series and issuer. The delivery date is the only argument passed by pointer, and so
    // the only one for which the signature allows null. Latitude and longitude are plain strings
    // next to each other, so the compiler does not notice a swap.
    virtual std::unique_ptr<RetornoOfboolean> EnviarImagemCanhoto(const std::string& latitude, const std::string& longitude, int32_t usuario, int32_t canhoto, const std::string& tokenImagem, const net::TXSDateTime* dataEntregaNotaCliente, const std::string& chaveNFe, int32_t numeroNota, int32_t serieNota, const std::string& cnpjCpfEmissor) = 0;
    // Query half of a pair with ConfirmarRecebimentoCargaAguardandoNotasFiscais. It returns a page
    // of protocols, not of whole loads, and the confirmation takes such a protocol object back.
    virtual std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasAguardandoNotasFiscais(int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao) = 0;
    // Confirms a single Protocolos per call, so a page of loads from the query above needs one
    // call for each entry.
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCargaAguardandoNotasFiscais(const Protocolos* protocolo) = 0;
    // Uploads the XML on its own, with no load or order beside it, and answers with a string.
    // Linking invoices to a load is a separate step, done by operations that take TokenNF objects.
    virtual std::unique_ptr<RetornoOfstring> EnviarArquivoXMLNFe(const StreamBody& arquivo) = 0;
    // One protocol object applies to the whole list of tokens. Invoices for different loads or
    // orders therefore need separate calls.
    virtual std::unique_ptr<RetornoOfboolean> IntegrarNotasFiscais(const Protocolos* protocolo, const net::List<net::Owned<TokenNF>>& TokensXMLNotasFiscais) = 0;
    // Extends IntegrarNotasFiscais with one Averbacao and one ValePedagio for the call. TokenNF
    // also has its own AverbacaoNF member, so that data can be given per invoice as well as for
    // the whole call.
    virtual std::unique_ptr<RetornoOfboolean> IntegrarNotasFiscaisComAverbacaoeValePedagio(const Protocolos* protocolo, const net::List<net::Owned<TokenNF>>& TokensXMLNotasFiscais, const Averbacao* Averbacao, const ValePedagio2* ValePedagio) = 0;
    // Takes a single token with no protocol object, so the call names no load or order. The result
    // is an int envelope, not the boolean one of the list versions, and the two cannot be handled
    // by the same code.
    virtual std::unique_ptr<RetornoOfint> IntegrarNotaFiscal(const TokenNF* tokenXML) = 0;
    // Identifies the invoice by its integer protocol alone. An access key, which is a string
    // elsewhere in this interface, does not fit here.
    virtual std::unique_ptr<RetornoOfboolean> InformarCancelamentoNotaFiscal(int32_t protocoloNFe) = 0;
    // Names the order by a Pedido4 object where IntegrarNotasFiscais uses protocols, and carries
    // exactly one invoice token per call.
    virtual std::unique_ptr<RetornoOfboolean> IntegrarNotaFiscalPorPedido(const Pedido4* Pedido, const TokenNF* TokenXMLNotaFiscal) = 0;
    // Answers with a boolean envelope only; no invoices come back from this call.
    // BuscarNotasFiscaisVinculadas is the operation that returns invoices for a load protocol.
    virtual std::unique_ptr<RetornoOfboolean> SolicitarNotasFiscais(int32_t protocoloCarga) = 0;
    // Pages like the other queries, but its entries are CanhotoAvulso objects, which have a
    // recipient and a PDF string and no invoice key.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU> BuscarCanhotosAvulsos(int32_t protocoloIntegracaoCarga, int32_t inicio, int32_t limite) = 0;
    // Takes no filter besides the window. Its counterpart is the confirmation that follows, which
    // works on one invoice protocol at a time.
    virtual std::unique_ptr<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU> BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(int32_t inicio, int32_t limite) = 0;
    // Expects the protocol of the invoice, which NotaFiscal carries in its Protocolo member, and
    // not the protocol of a load or order.
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(int32_t protocoloNFe) = 0;
    // Selects the invoice by access key within the given protocol object. ExcluirNotaFiscal does
    // the same job for a caller that holds the integer protocol instead.
    virtual std::unique_ptr<RetornoOfboolean> ExcluirNotaFiscalPorChave(const Protocolos* protocolo, const std::string& chaveNFe) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ExcluirNotaFiscal(const Protocolos* protocolo, int32_t protocoloNotaFiscal) = 0;
    // Takes a NotaFiscal3, a separate class from the NotaFiscal used by the list operations below,
    // so the two cannot be exchanged. No protocol object goes with it, unlike the two Excluir
    // operations.
    virtual std::unique_ptr<RetornoOfboolean> RemoverNotaFiscal(const NotaFiscal3* notaFiscal) = 0;
    // One control number covers the whole list. The invoices are full NotaFiscal objects here, not
    // XML tokens.
    virtual std::unique_ptr<RetornoOfboolean> InformarNotasFiscaisPorNumeroControle(const net::List<net::Owned<NotaFiscal>>& notasFiscais, const std::string& NumeroControle) = 0;
    // Has the same list type as its neighbours but neither protocol nor control number, so each
    // invoice has to be identified by its own members. The accounting fields sit in the nested
    // Contabilizacao object of NotaFiscal.
    virtual std::unique_ptr<RetornoOfboolean> InformarDadosContabeisNotaFiscal(const net::List<net::Owned<NotaFiscal>>& notasFiscais) = 0;
    // Sends invoice data field by field, where IntegrarNotasFiscais sends tokens for XML. As
    // there, one protocol object applies to the whole list.
    virtual std::unique_ptr<RetornoOfboolean> IntegrarDadosNotasFiscais(const Protocolos* protocolo, const net::List<net::Owned<NotaFiscal>>& notasFiscais) = 0;
    // Same shape as EnviarStreamImagemCanhoto but for occurrences; the token string is then an
    // argument of EnviarImagemOcorrencia.
    virtual std::unique_ptr<RetornoOfstring> EnviarStreamImagemOcorrencia(const StreamBody& imagem) = 0;
    // Sends the receipt as one object. Canhoto has a member for the image as Base64 text, so this
    // route needs no separate stream upload and no token.
    virtual std::unique_ptr<RetornoOfboolean> EnviarDigitalizacaoCanhoto(const Canhoto* canhotoIntegracao) = 0;
    // The user and the occurrence are both int32_t and adjacent, so keep their order; a swap
    // compiles without a warning.
    virtual std::unique_ptr<RetornoOfboolean> EnviarImagemOcorrencia(int32_t usuario, int32_t ocorrencia, const std::string& tokenImagem) = 0;
    // Pages over digitised receipts. The confirmation below takes one integer protocol, which a
    // Canhoto entry carries in its Protocolo member.
    virtual std::unique_ptr<RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU> BuscarCanhotosNotasFiscaisDigitalizados(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(int32_t protocolo) = 0;
    // Returns a CanhotoNotaFiscal, which holds only the file content and its extension as strings.
    // Status, dates and position belong to the Canhoto class and do not come with this result.
    virtual std::unique_ptr<RetornoOfCanhotoNotaFiscal6G1AQy_Sx> BuscarCanhoto(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfCanhotoNotaFiscal6G1AQy_Sx> BuscarCanhotoPorChaveNFe(const std::string& chaveNFe) = 0;
    // Answers with a result object of its own instead of a boolean, so the outcome has to be read
    // from that object.
    virtual std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDoPedido(int32_t protocoloIntegracaoPedido, const std::string& motivoDoCancelamento) = 0;
    // The tare is passed by pointer, so the signature allows it to be null, while the two lists
    // are references and can at most be empty. Seals and invoice keys are both lists of strings,
    // seals first, and the compiler does not tell them apart.
    virtual std::unique_ptr<RetornoOfboolean> EnvioNFeColeta(const std::string& numeroOS, const std::string& numeroContainer, const net::TXSDecimal* taraContainer, const net::List<std::string>& listaLacres, const net::List<std::string>& listaChaves) = 0;
    // Returns a page type although the call has no inicio or limite, so the caller cannot choose
    // the window here. Both dates are strings, not TXSDateTime, and their text goes out as the
    // caller wrote it unless the implementation changes it.
    virtual std::unique_ptr<RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU> BuscarNotasPorNumeroCarga(const net::List<std::string>& numerosCarga, const std::string& dataCriacaoCargaInicial, const std::string& dataCriacaoCargaFinal, const std::string& codigoIntegracaoFilial, const std::string& destinatario, const std::string& codigoTipoOperacao) = 0;
    // Has exactly the signature of EnviarArquivoXMLNFe yet is a separate operation of the service;
    // matching types do not make the two interchangeable.
    virtual std::unique_ptr<RetornoOfstring> EnviarXMLNotaFiscal(const StreamBody& arquivo) = 0;
    // Links invoices by NotaFiscalChave entries, which carry the access key, invoice number text,
    // status and kind, but no XML token and no amounts.
    virtual std::unique_ptr<RetornoOfboolean> VincularNotaFiscal(const Protocolos* protocolo, const net::List<net::Owned<NotaFiscalChave>>& listaNotasFiscaisChaves) = 0;
};

// An empty address means the default one, built from the DefaultHost
// setting; a passed HTTP object stays the caller's.
std::shared_ptr<INFe> GetINFe(bool useWSDL = false, const std::string& addr = "",
                                std::shared_ptr<net::THTTPRIO> httpRio = nullptr);

// Registration of the interface and types, after the loads client's: made
// once; finalising only steps the counter back.
void InitializeNFe();
void FinalizeNFe();

}  // namespace cargosystem
