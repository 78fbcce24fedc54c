#include "freight/cargosystem/LoadIntegrationContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(CargaIntegracao, CARGOSYSTEM_CargaIntegracao)
NET_REMOTABLE_IMPL(DadosTransporteMaritimo, CARGOSYSTEM_DadosTransporteMaritimo)
NET_REMOTABLE_IMPL(Despachante, CARGOSYSTEM_Despachante)
NET_REMOTABLE_IMPL(Especie, CARGOSYSTEM_Especie)
NET_REMOTABLE_IMPL(InLand, CARGOSYSTEM_InLand)
NET_REMOTABLE_IMPL(NavioViagem, CARGOSYSTEM_NavioViagem)
NET_REMOTABLE_IMPL(PortoViagem, CARGOSYSTEM_PortoViagem)
NET_REMOTABLE_IMPL(ViaTransporte, CARGOSYSTEM_ViaTransporte)
NET_REMOTABLE_IMPL(Protocolos, CARGOSYSTEM_Protocolos)
NET_REMOTABLE_IMPL(CargaSituacao, CARGOSYSTEM_CargaSituacao)
NET_REMOTABLE_IMPL(CargaCancelamento, CARGOSYSTEM_CargaCancelamento)

const Catalogue& LoadIntegrationCatalogue() {
    static const Catalogue catalogue{
        {
            {&CargaIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao", ServiceLoads, {{"BlocosCarregamento", "BlocoCarregamento"}, {"CNPJsDestinatariosNaoAutorizados", "string"}, {"CTes", "CTe"}, {"ChavesCTes", "string"}, {"DiasRestricaoEntrega", "DiaSemana"}, {"Distribuicoes", "Distribuicao"}, {"Lacres", "string"}, {"Motoristas", "Motorista"}, {"NotasFiscais", "NotaFiscal"}, {"Produtos", "Produto"}, {"Transbordo", "Transbordo"}}},
            {&DadosTransporteMaritimo::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporteMaritimo", ServiceLoads, {}},
            {&Despachante::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Despachante", ServiceLoads, {}},
            {&Especie::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Especie", ServiceLoads, {}},
            {&InLand::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "InLand", ServiceLoads, {}},
            {&NavioViagem::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "NavioViagem", ServiceLoads, {}},
            {&PortoViagem::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "PortoViagem", ServiceLoads, {}},
            {&ViaTransporte::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "ViaTransporte", ServiceLoads, {}},
            {&Protocolos::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&CargaSituacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaSituacao", ServiceLoads, {}},
            {&CargaCancelamento::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento", ServiceLoads, {}},
        },
        {
            {&ListOf<cargosystem::DiaSemana>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ArrayOfDiaSemana", ServiceLoads},
            {&ListOf<std::string>, nullptr, "ArrayOfstring", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        }};
    return catalogue;
}

}  // namespace cargosystem
