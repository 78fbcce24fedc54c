#include "freight/cargosystem/CTe.h"

#include "freight/cargosystem/NFe.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/DocumentService.h"

namespace cargosystem {

namespace {

class CTeProxy : public ICTe, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::unique_ptr<RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU> BuscarAverbacaoCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU>("BuscarAverbacaoCTes", {net::Arg(protocolo), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTes", {net::Arg(protocolo), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesTk(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, const std::string& token, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesTk", {net::Arg(protocolo), net::Arg(tipoDocumentoRetorno), net::Arg(token), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorCarga(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorOcorrencia(int32_t protocoloIntegracaoOcorrencia, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorOcorrencia", {net::Arg(protocoloIntegracaoOcorrencia), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorBoleto(const std::string& nossoNumeroBoleto, const std::string& numeroBanco, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorBoleto", {net::Arg(nossoNumeroBoleto), net::Arg(numeroBanco), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao, const std::string& situacao) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorPeriodo", {net::Arg(dataInicial), net::Arg(dataFinal), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite), net::Arg(codigoTipoOperacao), net::Arg(situacao)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarCTesPorPeriodoTk(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite, const std::string& codigoTipoOperacao, const std::string& situacao, const std::string& token) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarCTesPorPeriodoTk", {net::Arg(dataInicial), net::Arg(dataFinal), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite), net::Arg(codigoTipoOperacao), net::Arg(situacao), net::Arg(token)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU> BuscarCTesComplementaresAguardandoIntegracao(TipoDocumentoRetorno tipoDocumentoRetorno, const std::string& codificarUTF8, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU>("BuscarCTesComplementaresAguardandoIntegracao", {net::Arg(tipoDocumentoRetorno), net::Arg(codificarUTF8), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCTeComplementar(int32_t protocoloCTe) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCTeComplementar", {net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfboolean> GerarCCe(const CamposCCe* camposCCe, int32_t protocoloCTe) override {
        return Call<RetornoOfboolean>("GerarCCe", {net::Arg(camposCCe), net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarCCe(const CCe* cce) override {
        return Call<RetornoOfboolean>("EnviarCCe", {net::Arg(cce)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCancelamentoCTeComplementar(int32_t protocoloCTe) override {
        return Call<RetornoOfboolean>("ConfirmarRecebimentoCancelamentoCTeComplementar", {net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfCTepIzbOyUQ> BuscarCTePorProtocolo(int32_t protocoloCTe, TipoDocumentoRetorno tipoDocumentoRetorno) override {
        return Call<RetornoOfCTepIzbOyUQ>("BuscarCTePorProtocolo", {net::Arg(protocoloCTe), net::Arg(tipoDocumentoRetorno)});
    }
    std::unique_ptr<RetornoOfboolean> InformarPrevisaoPagamentoCTe(int32_t protocoloCTe, const std::string& dataPrevisaoPagamento, const std::string& observacao) override {
        return Call<RetornoOfboolean>("InformarPrevisaoPagamentoCTe", {net::Arg(protocoloCTe), net::Arg(dataPrevisaoPagamento), net::Arg(observacao)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarPagamentoCTe(int32_t protocoloCTe, const std::string& dataPagamento, const std::string& observacao) override {
        return Call<RetornoOfboolean>("ConfirmarPagamentoCTe", {net::Arg(protocoloCTe), net::Arg(dataPagamento), net::Arg(observacao)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfint51p1vPsU>("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU> BuscarTitulosPorPeriodo(int32_t inicio, int32_t limite, const std::string& dataInicial, const std::string& dataFinal) override {
        return Call<RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU>("BuscarTitulosPorPeriodo", {net::Arg(inicio), net::Arg(limite), net::Arg(dataInicial), net::Arg(dataFinal)});
    }
    std::unique_ptr<RetornoOfCTepIzbOyUQ> BuscarCTeCanceladoPorProtocolo(int32_t protocoloCTe, const std::string& statusCTe) override {
        return Call<RetornoOfCTepIzbOyUQ>("BuscarCTeCanceladoPorProtocolo", {net::Arg(protocoloCTe), net::Arg(statusCTe)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarConsultaCTeCancelado(int32_t protocoloCTe) override {
        return Call<RetornoOfboolean>("ConfirmarConsultaCTeCancelado", {net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> BuscarOutrosDocsPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>("BuscarOutrosDocsPorPeriodo", {net::Arg(dataInicial), net::Arg(dataFinal), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU> BuscarFaturaCTes(const Protocolos* protocolo, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU>("BuscarFaturaCTes", {net::Arg(protocolo), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfboolean> QuitarTituloCTe(int32_t codigoTitulo, const std::string& dataPagamento, const std::string& observacao, const net::TXSDecimal* valorAcrescimo, const net::TXSDecimal* valorDesconto) override {
        return Call<RetornoOfboolean>("QuitarTituloCTe", {net::Arg(codigoTitulo), net::Arg(dataPagamento), net::Arg(observacao), net::Arg(valorAcrescimo), net::Arg(valorDesconto)});
    }
    std::unique_ptr<RetornoOfFaturasCTepIzbOyUQ> BuscarFaturasCTePorProtocolo(int32_t protocoloCTe) override {
        return Call<RetornoOfFaturasCTepIzbOyUQ>("BuscarFaturasCTePorProtocolo", {net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfDocumentosCTepIzbOyUQ> BuscarNotaFiscal(const std::string& chaveNFe) override {
        return Call<RetornoOfDocumentosCTepIzbOyUQ>("BuscarNotaFiscal", {net::Arg(chaveNFe)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCTesFaturadosPendenteDeIntegracao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfint51p1vPsU>("BuscarCTesFaturadosPendenteDeIntegracao", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCTeFaturado(int32_t protocoloCTe) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCTeFaturado", {net::Arg(protocoloCTe)});
    }
    std::unique_ptr<RetornoOfArrayOfSituacaoCTepIzbOyUQ> VerificarSituacaoCTe(const net::List<std::string>& chavesCTe) override {
        return Call<RetornoOfArrayOfSituacaoCTepIzbOyUQ>("VerificarSituacaoCTe", {net::Arg(chavesCTe)});
    }
    std::unique_ptr<RetornoOfstring> EnviarArquivoXMLCTe(const StreamBody& arquivo) override {
        return Call<RetornoOfstring>("EnviarArquivoXMLCTe", {net::Arg(arquivo)});
    }
    std::unique_ptr<RetornoOfboolean> AnularCTe(int32_t protocoloCTe, const std::string& dataEventoDesacordo, const net::TXSDecimal* valorCTeSustituicao, const std::string& cnpjTomador, const std::string& observacaoCTeAnulacao, const std::string& observacaoCTeSustituicao) override {
        return Call<RetornoOfboolean>("AnularCTe", {net::Arg(protocoloCTe), net::Arg(dataEventoDesacordo), net::Arg(valorCTeSustituicao), net::Arg(cnpjTomador), net::Arg(observacaoCTeAnulacao), net::Arg(observacaoCTeSustituicao)});
    }
    std::unique_ptr<RetornoOfboolean> IntegrarDadosCTesAnteriores(const Protocolos* protocolo, const net::List<net::Owned<CTe>>& Ctes) override {
        return Call<RetornoOfboolean>("IntegrarDadosCTesAnteriores", {net::Arg(protocolo), net::Arg(Ctes)});
    }
    std::unique_ptr<RetornoOfboolean> IntegrarCTesAnteriores(const Protocolos* protocolo, const net::List<net::Owned<TokenCte>>& TokensXMLCtes) override {
        return Call<RetornoOfboolean>("IntegrarCTesAnteriores", {net::Arg(protocolo), net::Arg(TokensXMLCtes)});
    }
    std::unique_ptr<RetornoOfboolean> ReemitirCTesRejeitados(int32_t protocoloCarga) override {
        return Call<RetornoOfboolean>("ReemitirCTesRejeitados", {net::Arg(protocoloCarga)});
    }
    std::unique_ptr<RetornoOfboolean> RetornarIntegracaoPagamento(const RetornoIntegracaoPagamento* retornoIntegracaoPagamento) override {
        return Call<RetornoOfboolean>("RetornarIntegracaoPagamento", {net::Arg(retornoIntegracaoPagamento)});
    }
    std::unique_ptr<RetornoOfCTe_S2VakUsz> BuscarCTePorChave(const std::string& chaveCTe) override {
        return Call<RetornoOfCTe_S2VakUsz>("BuscarCTePorChave", {net::Arg(chaveCTe)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarCTeAnterior(const CTe* cte, const std::string& numeroCarga, const std::string& numeroBooking, const std::string& numeroOS) override {
        return Call<RetornoOfboolean>("EnviarCTeAnterior", {net::Arg(cte), net::Arg(numeroCarga), net::Arg(numeroBooking), net::Arg(numeroOS)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarDadosAverbacao(const DadosAverbacao* dadosAverbacao, const std::string& numeroCarga, const std::string& numeroBooking, const std::string& numeroOS) override {
        return Call<RetornoOfboolean>("EnviarDadosAverbacao", {net::Arg(dadosAverbacao), net::Arg(numeroCarga), net::Arg(numeroBooking), net::Arg(numeroOS)});
    }
    std::unique_ptr<RetornoOfArrayOfDadosAverbacao_S2VakUsz> BuscarDadosAverbacao(const std::string& chaveCTe) override {
        return Call<RetornoOfArrayOfDadosAverbacao_S2VakUsz>("BuscarDadosAverbacao", {net::Arg(chaveCTe)});
    }
    std::unique_ptr<RetornoOfboolean> SalvarDadosDoMercante(const DadosDoMercante* dadosDoMercante) override {
        return Call<RetornoOfboolean>("SalvarDadosDoMercante", {net::Arg(dadosDoMercante)});
    }
    std::unique_ptr<RetornoOfboolean> IntegrarDadosCTeAnteriores(const DadosCTes* dadosCtes) override {
        return Call<RetornoOfboolean>("IntegrarDadosCTeAnteriores", {net::Arg(dadosCtes)});
    }
    std::unique_ptr<RetornoOfboolean> RealizarAnulacaoGerencial(const RequestAnulacaoGerencial* requestAnulacao) override {
        return Call<RetornoOfboolean>("RealizarAnulacaoGerencial", {net::Arg(requestAnulacao)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarCTe(const CTe* cte, int32_t protocoloCarga) override {
        return Call<RetornoOfboolean>("EnviarCTe", {net::Arg(cte), net::Arg(protocoloCarga)});
    }
};

// The operations in the interface's order, each with its parameters in order
// and the registration of those that have one.
const std::vector<OperationDecl>& CTeOperations() {
    static const std::vector<OperationDecl> ops{
        {"BuscarAverbacaoCTes", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarCTes", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarCTesTk", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"token", true, nullptr, nullptr, net::pfNillable}, {"inicio"}, {"limite"}}},
        {"BuscarCTesPorCarga", {{"protocoloIntegracaoCarga"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarCTesPorOcorrencia", {{"protocoloIntegracaoOcorrencia"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarCTesPorBoleto", {{"nossoNumeroBoleto", true, nullptr, nullptr, net::pfNillable}, {"numeroBanco", true, nullptr, nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarCTesPorPeriodo", {{"dataInicial", true, nullptr, nullptr, net::pfNillable}, {"dataFinal", true, nullptr, nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}, {"codigoTipoOperacao", true, nullptr, nullptr, net::pfNillable}, {"situacao", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCTesPorPeriodoTk", {{"dataInicial", true, nullptr, nullptr, net::pfNillable}, {"dataFinal", true, nullptr, nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}, {"codigoTipoOperacao", true, nullptr, nullptr, net::pfNillable}, {"situacao", true, nullptr, nullptr, net::pfNillable}, {"token", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCTesComplementaresAguardandoIntegracao", {{"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"codificarUTF8", true, nullptr, nullptr, net::pfNillable}, {"inicio"}, {"limite"}}},
        {"ConfirmarIntegracaoCTeComplementar", {{"protocoloCTe"}}},
        {"GerarCCe", {{"camposCCe", true, "Dominio.ObjetosDeValor.WebService.CTe", nullptr, net::pfNillable}, {"protocoloCTe"}}},
        {"EnviarCCe", {{"cce", true, "Dominio.ObjetosDeValor.WebService.CTe", nullptr, net::pfNillable}}},
        {"ConfirmarRecebimentoCancelamentoCTeComplementar", {{"protocoloCTe"}}},
        {"BuscarCTePorProtocolo", {{"protocoloCTe"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}}},
        {"InformarPrevisaoPagamentoCTe", {{"protocoloCTe"}, {"dataPrevisaoPagamento", true, nullptr, nullptr, net::pfNillable}, {"observacao", true, nullptr, nullptr, net::pfNillable}}},
        {"ConfirmarPagamentoCTe", {{"protocoloCTe"}, {"dataPagamento", true, nullptr, nullptr, net::pfNillable}, {"observacao", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {{"inicio"}, {"limite"}}},
        {"BuscarTitulosPorPeriodo", {{"inicio"}, {"limite"}, {"dataInicial", true, nullptr, nullptr, net::pfNillable}, {"dataFinal", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCTeCanceladoPorProtocolo", {{"protocoloCTe"}, {"statusCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"ConfirmarConsultaCTeCancelado", {{"protocoloCTe"}}},
        {"BuscarOutrosDocsPorPeriodo", {{"dataInicial", true, nullptr, nullptr, net::pfNillable}, {"dataFinal", true, nullptr, nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarFaturaCTes", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"QuitarTituloCTe", {{"codigoTitulo"}, {"dataPagamento", true, nullptr, nullptr, net::pfNillable}, {"observacao", true, nullptr, nullptr, net::pfNillable}, {"valorAcrescimo"}, {"valorDesconto"}}},
        {"BuscarFaturasCTePorProtocolo", {{"protocoloCTe"}}},
        {"BuscarNotaFiscal", {{"chaveNFe", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCTesFaturadosPendenteDeIntegracao", {{"inicio"}, {"limite"}}},
        {"ConfirmarIntegracaoCTeFaturado", {{"protocoloCTe"}}},
        {"VerificarSituacaoCTe", {{"chavesCTe", true, kArrays, "string", net::pfNillable}}},
        {"EnviarArquivoXMLCTe", {{"arquivo", true, ns::Message, nullptr, net::pfNone}}},
        {"AnularCTe", {{"protocoloCTe"}, {"dataEventoDesacordo", true, nullptr, nullptr, net::pfNillable}, {"valorCTeSustituicao"}, {"cnpjTomador", true, nullptr, nullptr, net::pfNillable}, {"observacaoCTeAnulacao", true, nullptr, nullptr, net::pfNillable}, {"observacaoCTeSustituicao", true, nullptr, nullptr, net::pfNillable}}},
        {"IntegrarDadosCTesAnteriores", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"Ctes", true, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", net::pfNillable}}},
        {"IntegrarCTesAnteriores", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"TokensXMLCtes", true, "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte", net::pfNillable}}},
        {"ReemitirCTesRejeitados", {{"protocoloCarga"}}},
        {"RetornarIntegracaoPagamento", {{"retornoIntegracaoPagamento", true, "Dominio.ObjetosDeValor.Embarcador.Escrituracao", nullptr, net::pfNillable}}},
        {"BuscarCTePorChave", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"EnviarCTeAnterior", {{"cte", true, "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, net::pfNillable}, {"numeroCarga", true, nullptr, nullptr, net::pfNillable}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}, {"numeroOS", true, nullptr, nullptr, net::pfNillable}}},
        {"EnviarDadosAverbacao", {{"dadosAverbacao", true, "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, net::pfNillable}, {"numeroCarga", true, nullptr, nullptr, net::pfNillable}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}, {"numeroOS", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarDadosAverbacao", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"SalvarDadosDoMercante", {{"dadosDoMercante", true, "Dominio.ObjetosDeValor.WebService.CTe", nullptr, net::pfNillable}}},
        {"IntegrarDadosCTeAnteriores", {{"dadosCtes", true, "Dominio.ObjetosDeValor.WebService.CTe", nullptr, net::pfNillable}}},
        {"RealizarAnulacaoGerencial", {{"requestAnulacao", true, "Dominio.ObjetosDeValor.WebService.CTe", nullptr, net::pfNillable}}},
        {"EnviarCTe", {{"cte", true, "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, net::pfNillable}, {"protocoloCarga"}}},
    };
    return ops;
}

// The list types and the byte stream that the operations carry as parameters.
const Catalogue& CTeParameterCatalogue() {
    static const Catalogue catalogue{
        {},
        {
            {&ListOf<std::string>, nullptr, "ArrayOfstring", ServiceCTe},
            {&ListOf<net::Owned<CTe>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", ServiceCTe},
            {&ListOf<net::Owned<TokenCte>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfTokenCte", ServiceCTe},
            {&StreamBodyInfo, ns::Message, "StreamBody", ServiceCTe},
        }};
    return catalogue;
}

using CTeBinding = DocumentService<ICTe, CTeProxy>;

CTeBinding& TheCTe() {
    static CTeBinding binding({"CTe.svc", "CTe", "BasicHttpBinding_ICTe", "ICTe"}, ServiceCTe, CTeOperations, CTeParameterCatalogue,
                           InitializeNFe);  // the NF-e client registers first
    return binding;
}

}  // namespace

const net::InterfaceTypeInfo& ICTe::InterfaceInfo() { return TheCTe().Info(); }

void InitializeCTe() { TheCTe().Initialize(); }

void FinalizeCTe() { TheCTe().Finalize(); }

std::shared_ptr<ICTe> GetICTe(bool useWSDL, const std::string& addr, std::shared_ptr<net::THTTPRIO> httpRio) {
    return TheCTe().Get(useWSDL, addr, std::move(httpRio));
}

}  // namespace cargosystem
