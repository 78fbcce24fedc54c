#pragma once
// The cargo system's MDF-e service IMDFe: the cargo manifests of the loads.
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

class MDFeAquaviario;
class MDFeManual;

class IMDFe {
public:
    virtual ~IMDFe() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();

    virtual std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFes(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorCarga(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfMDFeUBGeyIFJ> BuscarMDFePorProtocolo(int32_t protocoloMDFe, TipoDocumentoRetorno tipoDocumentoRetorno) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SolicitarEncerramentoMDFePorChaveCTe(const std::string& chaveCTe) = 0;
    virtual std::unique_ptr<RetornoOfstring> EnviarArquivoXMLMDFe(const StreamBody& arquivo) = 0;
    virtual std::unique_ptr<RetornoOfStatusMDFeCgwIm_SdB> ConsultaStatusMDFePorChaveCTe(const std::string& chaveCTe) = 0;
    virtual std::unique_ptr<RetornoOfProtocoloMDFeManualUBGeyIFJ> SolicitarEmissaoMDFe(const MDFeManual* mdfeManual) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorMDFeManual(int32_t protocoloIntegracaoMDFeManual, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarMDFeAquaviario(const MDFeAquaviario* mdfeAquaviario) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarSituacaoMDFeAquaviario(const std::string& chaveMDFe, StatusMDFe statusMDFe, const std::string& protocolo, const net::TXSDateTime* dataEvento, const std::string& mensagemRetornoSefaz, const std::string& motivo) = 0;
};

// An empty address means the default one, built from the DefaultHost
// setting; a passed HTTP object stays the caller's.
std::shared_ptr<IMDFe> GetIMDFe(bool useWSDL = false, const std::string& addr = "",
                                std::shared_ptr<net::THTTPRIO> httpRio = nullptr);

// Registration of the interface and types, after the CT-e client's: made
// once; finalising only steps the counter back.
void InitializeMDFe();
void FinalizeMDFe();

}  // namespace cargosystem
