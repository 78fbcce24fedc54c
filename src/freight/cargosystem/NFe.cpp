/*
 * Sends the calls made on the invoice interface INFe as SOAP operations and hands back the reply
 * envelopes, covering invoices, delivery receipts and their images. GetINFe gives the caller an
 * object whose methods each pass an operation name and arguments to the inherited Call. The names
 * of the parameters, their namespaces and nillable flags stand in the operations table, and the
 * list types in the parameter catalogue. A single binding object joins these parts and serves the
 * accessor, the interface info and the registration functions. A changed signature has to be
 * carried through interface, proxy and table, and a new list type also through the catalogue.
 */
#include "freight/cargosystem/NFe.h"

#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/DocumentService.h"

namespace cargosystem {

namespace {

// Adds no state to TRioProxy; each method is a single Call whose template argument is the envelope
// type to return. Values go without names, so their order has to follow NFeOperations. Objects
// passed by pointer or reference are const and stay the caller's, while the returned envelope
// belongs to the caller.
class NFeProxy : public INFe, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    // Four of the five arguments are int32_t, so a swap compiles unnoticed. With the values 10,
    // 20, a key, 0 and 50, the table pairs 10 with protocoloCarga, 20 with protocoloPedido, 0 with
    // inicio and 50 with limite.
    std::unique_ptr<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU> BuscarNotasFiscaisVinculadas(int32_t protocoloCarga, int32_t protocoloPedido, const std::string& chaveCTe, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU>("BuscarNotasFiscaisVinculadas", {net::Arg(protocoloCarga), net::Arg(protocoloPedido), net::Arg(chaveCTe), net::Arg(inicio), net::Arg(limite)});
    }
    // The stream is the sole parameter, so nothing in this signature says which receipt or user
    // the image belongs to. EnviarImagemCanhoto takes those details, with a string tokenImagem in
    // place of the image.
    std::unique_ptr<RetornoOfstring> EnviarStreamImagemCanhoto(const StreamBody& imagem) override {
        return Call<RetornoOfstring>("EnviarStreamImagemCanhoto", {net::Arg(imagem)});
    }
    // Unlike EnviarImagemCanhoto, this takes no receipt or invoice number, only the user and the
    // image token.
    std::unique_ptr<RetornoOfboolean> EnviarImagemCanhotoLeituraOCR(int32_t usuario, const std::string& tokenImagem) override {
        return Call<RetornoOfboolean>("EnviarImagemCanhotoLeituraOCR", {net::Arg(usuario), net::Arg(tokenImagem)});
    }
    // Latitude and longitude are strings and are passed on exactly as given, with no number
    // formatting or range check here. The integers come in two pairs, usuario with canhoto and
    // numeroNota with serieNota, and each pair is easy to swap by mistake.
    std::unique_ptr<RetornoOfboolean> EnviarImagemCanhoto(const std::string& latitude, const std::string& longitude, int32_t usuario, int32_t canhoto, const std::string& tokenImagem, const net::TXSDateTime* dataEntregaNotaCliente, const std::string& chaveNFe, int32_t numeroNota, int32_t serieNota, const std::string& cnpjCpfEmissor) override {
        return Call<RetornoOfboolean>("EnviarImagemCanhoto", {net::Arg(latitude), net::Arg(longitude), net::Arg(usuario), net::Arg(canhoto), net::Arg(tokenImagem), net::Arg(dataEntregaNotaCliente), net::Arg(chaveNFe), net::Arg(numeroNota), net::Arg(serieNota), net::Arg(cnpjCpfEmissor)});
    }
    // The paging values come first here and the filter last, the reverse of
    // BuscarNotasFiscaisVinculadas and BuscarCanhotosAvulsos.
    std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasAguardandoNotasFiscais(int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao) override {
        return Call<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>("BuscarCargasAguardandoNotasFiscais", {net::Arg(inicio), net::Arg(limite), net::Arg(codigoTipoOperacao)});
    }
    // Here protocolo is a whole Protocolos object, whereas in BuscarCanhoto and
    // ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais the same parameter name stands for a
    // plain integer.
    std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCargaAguardandoNotasFiscais(const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarRecebimentoCargaAguardandoNotasFiscais", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfstring> EnviarArquivoXMLNFe(const StreamBody& arquivo) override {
        return Call<RetornoOfstring>("EnviarArquivoXMLNFe", {net::Arg(arquivo)});
    }
    // The list owns its tokens and is passed by const reference. It needs two registrations: the
    // item name TokenNF in the operations table and the type ArrayOfTokenNF in the parameter
    // catalogue.
    std::unique_ptr<RetornoOfboolean> IntegrarNotasFiscais(const Protocolos* protocolo, const net::List<net::Owned<TokenNF>>& TokensXMLNotasFiscais) override {
        return Call<RetornoOfboolean>("IntegrarNotasFiscais", {net::Arg(protocolo), net::Arg(TokensXMLNotasFiscais)});
    }
    // Extends the arguments of IntegrarNotasFiscais by two objects. Inside the body, Averbacao
    // means the parameter and hides the class of that name. The ValePedagio parameter has the C++
    // type ValePedagio2 and is registered in the Dominio.ObjetosDeValor.MDFe namespace, not in a
    // load namespace.
    std::unique_ptr<RetornoOfboolean> IntegrarNotasFiscaisComAverbacaoeValePedagio(const Protocolos* protocolo, const net::List<net::Owned<TokenNF>>& TokensXMLNotasFiscais, const Averbacao* Averbacao, const ValePedagio2* ValePedagio) override {
        return Call<RetornoOfboolean>("IntegrarNotasFiscaisComAverbacaoeValePedagio", {net::Arg(protocolo), net::Arg(TokensXMLNotasFiscais), net::Arg(Averbacao), net::Arg(ValePedagio)});
    }
    // Takes one token and no Protocolos, and its envelope carries an integer where the list
    // versions return a boolean.
    std::unique_ptr<RetornoOfint> IntegrarNotaFiscal(const TokenNF* tokenXML) override {
        return Call<RetornoOfint>("IntegrarNotaFiscal", {net::Arg(tokenXML)});
    }
    std::unique_ptr<RetornoOfboolean> InformarCancelamentoNotaFiscal(int32_t protocoloNFe) override {
        return Call<RetornoOfboolean>("InformarCancelamentoNotaFiscal", {net::Arg(protocoloNFe)});
    }
    // Both parameter names begin with a capital, as they do in the table. XML names are
    // case-sensitive, so do not adapt them to the style of the other operations.
    std::unique_ptr<RetornoOfboolean> IntegrarNotaFiscalPorPedido(const Pedido4* Pedido, const TokenNF* TokenXMLNotaFiscal) override {
        return Call<RetornoOfboolean>("IntegrarNotaFiscalPorPedido", {net::Arg(Pedido), net::Arg(TokenXMLNotaFiscal)});
    }
    std::unique_ptr<RetornoOfboolean> SolicitarNotasFiscais(int32_t protocoloCarga) override {
        return Call<RetornoOfboolean>("SolicitarNotasFiscais", {net::Arg(protocoloCarga)});
    }
    // Three receipt types are in use and are not interchangeable: CanhotoAvulso here, Canhoto in
    // BuscarCanhotosNotasFiscaisDigitalizados and CanhotoNotaFiscal in the two single look-ups.
    std::unique_ptr<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU> BuscarCanhotosAvulsos(int32_t protocoloIntegracaoCarga, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU>("BuscarCanhotosAvulsos", {net::Arg(protocoloIntegracaoCarga), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU> BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU>("BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", {net::Arg(inicio), net::Arg(limite)});
    }
    // Confirms one invoice per call, while the matching search returns pages of them; confirming
    // three invoices takes three calls.
    std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(int32_t protocoloNFe) override {
        return Call<RetornoOfboolean>("ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", {net::Arg(protocoloNFe)});
    }
    std::unique_ptr<RetornoOfboolean> ExcluirNotaFiscalPorChave(const Protocolos* protocolo, const std::string& chaveNFe) override {
        return Call<RetornoOfboolean>("ExcluirNotaFiscalPorChave", {net::Arg(protocolo), net::Arg(chaveNFe)});
    }
    // Differs from ExcluirNotaFiscalPorChave only in how the invoice is identified: by its integer
    // protocol here, by its key there. Both also send the Protocolos object.
    std::unique_ptr<RetornoOfboolean> ExcluirNotaFiscal(const Protocolos* protocolo, int32_t protocoloNotaFiscal) override {
        return Call<RetornoOfboolean>("ExcluirNotaFiscal", {net::Arg(protocolo), net::Arg(protocoloNotaFiscal)});
    }
    // Sends a whole invoice object instead of a key or protocol. Its type NotaFiscal3 is
    // registered in the WebService.Carga namespace, whereas the NotaFiscal lists of the next three
    // operations belong to Embarcador.NFe.
    std::unique_ptr<RetornoOfboolean> RemoverNotaFiscal(const NotaFiscal3* notaFiscal) override {
        return Call<RetornoOfboolean>("RemoverNotaFiscal", {net::Arg(notaFiscal)});
    }
    std::unique_ptr<RetornoOfboolean> InformarNotasFiscaisPorNumeroControle(const net::List<net::Owned<NotaFiscal>>& notasFiscais, const std::string& NumeroControle) override {
        return Call<RetornoOfboolean>("InformarNotasFiscaisPorNumeroControle", {net::Arg(notasFiscais), net::Arg(NumeroControle)});
    }
    std::unique_ptr<RetornoOfboolean> InformarDadosContabeisNotaFiscal(const net::List<net::Owned<NotaFiscal>>& notasFiscais) override {
        return Call<RetornoOfboolean>("InformarDadosContabeisNotaFiscal", {net::Arg(notasFiscais)});
    }
    // Shares the list type ArrayOfNotaFiscal with the two operations before it, so that one
    // catalogue entry serves all three.
    std::unique_ptr<RetornoOfboolean> IntegrarDadosNotasFiscais(const Protocolos* protocolo, const net::List<net::Owned<NotaFiscal>>& notasFiscais) override {
        return Call<RetornoOfboolean>("IntegrarDadosNotasFiscais", {net::Arg(protocolo), net::Arg(notasFiscais)});
    }
    std::unique_ptr<RetornoOfstring> EnviarStreamImagemOcorrencia(const StreamBody& imagem) override {
        return Call<RetornoOfstring>("EnviarStreamImagemOcorrencia", {net::Arg(imagem)});
    }
    // Passes the receipt as one Canhoto object, in contrast to the ten separate values of
    // EnviarImagemCanhoto.
    std::unique_ptr<RetornoOfboolean> EnviarDigitalizacaoCanhoto(const Canhoto* canhotoIntegracao) override {
        return Call<RetornoOfboolean>("EnviarDigitalizacaoCanhoto", {net::Arg(canhotoIntegracao)});
    }
    // The user comes before the occurrence; both are int32_t, so the compiler accepts them in
    // either order.
    std::unique_ptr<RetornoOfboolean> EnviarImagemOcorrencia(int32_t usuario, int32_t ocorrencia, const std::string& tokenImagem) override {
        return Call<RetornoOfboolean>("EnviarImagemOcorrencia", {net::Arg(usuario), net::Arg(ocorrencia), net::Arg(tokenImagem)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU> BuscarCanhotosNotasFiscaisDigitalizados(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU>("BuscarCanhotosNotasFiscaisDigitalizados", {net::Arg(inicio), net::Arg(limite)});
    }
    // Takes a single integer, so each digitised receipt is confirmed by its own call.
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfCanhotoNotaFiscal6G1AQy_Sx> BuscarCanhoto(int32_t protocolo) override {
        return Call<RetornoOfCanhotoNotaFiscal6G1AQy_Sx>("BuscarCanhoto", {net::Arg(protocolo)});
    }
    // Returns the same envelope type as BuscarCanhoto, so callers can handle both look-ups with
    // the same code.
    std::unique_ptr<RetornoOfCanhotoNotaFiscal6G1AQy_Sx> BuscarCanhotoPorChaveNFe(const std::string& chaveNFe) override {
        return Call<RetornoOfCanhotoNotaFiscal6G1AQy_Sx>("BuscarCanhotoPorChaveNFe", {net::Arg(chaveNFe)});
    }
    std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDoPedido(int32_t protocoloIntegracaoPedido, const std::string& motivoDoCancelamento) override {
        return Call<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>("SolicitarCancelamentoDoPedido", {net::Arg(protocoloIntegracaoPedido), net::Arg(motivoDoCancelamento)});
    }
    // The seals and the keys are two string lists next to each other with identical registration,
    // so exchanging them would go unnoticed at compile time. The tare is a decimal object passed
    // by pointer, not a floating-point number.
    std::unique_ptr<RetornoOfboolean> EnvioNFeColeta(const std::string& numeroOS, const std::string& numeroContainer, const net::TXSDecimal* taraContainer, const net::List<std::string>& listaLacres, const net::List<std::string>& listaChaves) override {
        return Call<RetornoOfboolean>("EnvioNFeColeta", {net::Arg(numeroOS), net::Arg(numeroContainer), net::Arg(taraContainer), net::Arg(listaLacres), net::Arg(listaChaves)});
    }
    // The envelope is a paged one, yet there are no inicio and limite arguments, so the caller
    // cannot choose a page here. Five plain strings follow the list, among them the two ends of
    // the creation period, and only their position tells them apart.
    std::unique_ptr<RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU> BuscarNotasPorNumeroCarga(const net::List<std::string>& numerosCarga, const std::string& dataCriacaoCargaInicial, const std::string& dataCriacaoCargaFinal, const std::string& codigoIntegracaoFilial, const std::string& destinatario, const std::string& codigoTipoOperacao) override {
        return Call<RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU>("BuscarNotasPorNumeroCarga", {net::Arg(numerosCarga), net::Arg(dataCriacaoCargaInicial), net::Arg(dataCriacaoCargaFinal), net::Arg(codigoIntegracaoFilial), net::Arg(destinatario), net::Arg(codigoTipoOperacao)});
    }
    // Has the same parameter and envelope type as EnviarArquivoXMLNFe; the operation name is the
    // only difference between the two.
    std::unique_ptr<RetornoOfstring> EnviarXMLNotaFiscal(const StreamBody& arquivo) override {
        return Call<RetornoOfstring>("EnviarXMLNotaFiscal", {net::Arg(arquivo)});
    }
    // The items are NotaFiscalChave objects, not bare strings as in listaChaves of EnvioNFeColeta,
    // and so have a list type of their own in the catalogue.
    std::unique_ptr<RetornoOfboolean> VincularNotaFiscal(const Protocolos* protocolo, const net::List<net::Owned<NotaFiscalChave>>& listaNotasFiscaisChaves) override {
        return Call<RetornoOfboolean>("VincularNotaFiscal", {net::Arg(protocolo), net::Arg(listaNotasFiscaisChaves)});
    }
};

// The operations in the interface's order, each with its parameters in order
// and the registration of those that have one.
const std::vector<OperationDecl>& NFeOperations() {
    // Built on the first call and shared afterwards. Plain integers are entered by name only. The
    // longer form gives namespace, list item name and flags; the item name is set just for list
    // parameters and is nullptr otherwise. In IntegrarNotasFiscais, for example, protocolo has
    // nullptr there, while TokensXMLNotasFiscais has "TokenNF". Streams use the message namespace
    // and are not nillable. Keep each row in step with the argument order of its proxy method.
    static const std::vector<OperationDecl> ops{
        {"BuscarNotasFiscaisVinculadas", {{"protocoloCarga"}, {"protocoloPedido"}, {"chaveCTe", true, nullptr, nullptr, net::pfNillable}, {"inicio"}, {"limite"}}},
        {"EnviarStreamImagemCanhoto", {{"imagem", true, ns::Message, nullptr, net::pfNone}}},
        {"EnviarImagemCanhotoLeituraOCR", {{"usuario"}, {"tokenImagem", true, nullptr, nullptr, net::pfNillable}}},
        {"EnviarImagemCanhoto", {{"latitude", true, nullptr, nullptr, net::pfNillable}, {"longitude", true, nullptr, nullptr, net::pfNillable}, {"usuario"}, {"canhoto"}, {"tokenImagem", true, nullptr, nullptr, net::pfNillable}, {"dataEntregaNotaCliente", true, nullptr, nullptr, net::pfNillable}, {"chaveNFe", true, nullptr, nullptr, net::pfNillable}, {"numeroNota"}, {"serieNota"}, {"cnpjCpfEmissor", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCargasAguardandoNotasFiscais", {{"inicio"}, {"limite"}, {"codigoTipoOperacao", true, nullptr, nullptr, net::pfNillable}}},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"EnviarArquivoXMLNFe", {{"arquivo", true, ns::Message, nullptr, net::pfNone}}},
        {"IntegrarNotasFiscais", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"TokensXMLNotasFiscais", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", net::pfNillable}}},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"TokensXMLNotasFiscais", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", net::pfNillable}, {"Averbacao", true, "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, net::pfNillable}, {"ValePedagio", true, "Dominio.ObjetosDeValor.MDFe", nullptr, net::pfNillable}}},
        {"IntegrarNotaFiscal", {{"tokenXML", true, "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, net::pfNillable}}},
        {"InformarCancelamentoNotaFiscal", {{"protocoloNFe"}}},
        {"IntegrarNotaFiscalPorPedido", {{"Pedido", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"TokenXMLNotaFiscal", true, "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, net::pfNillable}}},
        {"SolicitarNotasFiscais", {{"protocoloCarga"}}},
        {"BuscarCanhotosAvulsos", {{"protocoloIntegracaoCarga"}, {"inicio"}, {"limite"}}},
        {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", {{"inicio"}, {"limite"}}},
        {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", {{"protocoloNFe"}}},
        {"ExcluirNotaFiscalPorChave", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"chaveNFe", true, nullptr, nullptr, net::pfNillable}}},
        {"ExcluirNotaFiscal", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"protocoloNotaFiscal"}}},
        {"RemoverNotaFiscal", {{"notaFiscal", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"InformarNotasFiscaisPorNumeroControle", {{"notasFiscais", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", net::pfNillable}, {"NumeroControle", true, nullptr, nullptr, net::pfNillable}}},
        {"InformarDadosContabeisNotaFiscal", {{"notasFiscais", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", net::pfNillable}}},
        {"IntegrarDadosNotasFiscais", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"notasFiscais", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", net::pfNillable}}},
        {"EnviarStreamImagemOcorrencia", {{"imagem", true, ns::Message, nullptr, net::pfNone}}},
        {"EnviarDigitalizacaoCanhoto", {{"canhotoIntegracao", true, "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, net::pfNillable}}},
        {"EnviarImagemOcorrencia", {{"usuario"}, {"ocorrencia"}, {"tokenImagem", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCanhotosNotasFiscaisDigitalizados", {{"inicio"}, {"limite"}}},
        {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", {{"protocolo"}}},
        {"BuscarCanhoto", {{"protocolo"}}},
        {"BuscarCanhotoPorChaveNFe", {{"chaveNFe", true, nullptr, nullptr, net::pfNillable}}},
        {"SolicitarCancelamentoDoPedido", {{"protocoloIntegracaoPedido"}, {"motivoDoCancelamento", true, nullptr, nullptr, net::pfNillable}}},
        {"EnvioNFeColeta", {{"numeroOS", true, nullptr, nullptr, net::pfNillable}, {"numeroContainer", true, nullptr, nullptr, net::pfNillable}, {"taraContainer"}, {"listaLacres", true, kArrays, "string", net::pfNillable}, {"listaChaves", true, kArrays, "string", net::pfNillable}}},
        {"BuscarNotasPorNumeroCarga", {{"numerosCarga", true, kArrays, "string", net::pfNillable}, {"dataCriacaoCargaInicial", true, nullptr, nullptr, net::pfNillable}, {"dataCriacaoCargaFinal", true, nullptr, nullptr, net::pfNillable}, {"codigoIntegracaoFilial", true, nullptr, nullptr, net::pfNillable}, {"destinatario", true, nullptr, nullptr, net::pfNillable}, {"codigoTipoOperacao", true, nullptr, nullptr, net::pfNillable}}},
        {"EnviarXMLNotaFiscal", {{"arquivo", true, ns::Message, nullptr, net::pfNone}}},
        {"VincularNotaFiscal", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"listaNotasFiscaisChaves", true, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave", net::pfNillable}}},
    };
    return ops;
}

// The list types and the byte stream that the operations carry as parameters.
const Catalogue& NFeParameterCatalogue() {
    // The empty first list is the one for classes; this catalogue adds none. The second covers
    // each list type used in a signature above, once per type however many operations use it:
    // ArrayOfstring serves EnvioNFeColeta and BuscarNotasPorNumeroCarga. An operation with a new
    // item type needs another entry here.
    static const Catalogue catalogue{
        {},
        {
            {&ListOf<net::Owned<TokenNF>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfTokenNF", ServiceNFe},
            {&ListOf<net::Owned<NotaFiscal>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", ServiceNFe},
            {&ListOf<std::string>, nullptr, "ArrayOfstring", ServiceNFe},
            {&ListOf<net::Owned<NotaFiscalChave>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscalChave", ServiceNFe},
            {&StreamBodyInfo, ns::Message, "StreamBody", ServiceNFe},
        }};
    return catalogue;
}

using NFeBinding = DocumentService<INFe, NFeProxy>;

// The local static makes this the one NFe binding in the program, created on first use and free of
// any initialisation order between source files. The name strings and the ServiceNFe tag identify
// this service, and the tag is the same one that the catalogue entries carry.
NFeBinding& TheNFe() {
    static NFeBinding binding({"NFe.svc", "NFe", "BasicHttpBinding_INFe", "INFe"}, ServiceNFe, NFeOperations, NFeParameterCatalogue,
                           InitializeCargas);  // the loads client registers first
    return binding;
}

}  // namespace

// Defined here because the binding type is visible only inside this source file; the call also
// creates the binding if nothing has used it yet.
const net::InterfaceTypeInfo& INFe::InterfaceInfo() { return TheNFe().Info(); }

// Goes through the binding so that the prerequisite given to it, InitializeCargas, is known when
// the invoice types are registered.
void InitializeNFe() { TheNFe().Initialize(); }

// Counterpart of InitializeNFe on the same binding, so keep the two calls paired.
void FinalizeNFe() { TheNFe().Finalize(); }

// The pointer is taken by value and moved on, which passes this function's share to the binding
// without another reference count change. The caller's own copy is unaffected.
std::shared_ptr<INFe> GetINFe(bool useWSDL, const std::string& addr, std::shared_ptr<net::THTTPRIO> httpRio) {
    return TheNFe().Get(useWSDL, addr, std::move(httpRio));
}

}  // namespace cargosystem
