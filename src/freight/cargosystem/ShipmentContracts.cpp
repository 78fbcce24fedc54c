#include "freight/cargosystem/ShipmentContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(AgrupamentoCarga, CARGOSYSTEM_AgrupamentoCarga)
NET_REMOTABLE_IMPL(Carregamento, CARGOSYSTEM_Carregamento)
NET_REMOTABLE_IMPL(CarregamentoPreCarga, CARGOSYSTEM_CarregamentoPreCarga)
NET_REMOTABLE_IMPL(EDINotfis, CARGOSYSTEM_EDINotfis)
NET_REMOTABLE_IMPL(ModeloVeicular, CARGOSYSTEM_ModeloVeicular)
NET_REMOTABLE_IMPL(TipoCargaEmbarcador, CARGOSYSTEM_TipoCargaEmbarcador)
NET_REMOTABLE_IMPL(TipoOperacao, CARGOSYSTEM_TipoOperacao)
NET_REMOTABLE_IMPL(Viagem, CARGOSYSTEM_Viagem)
NET_REMOTABLE_IMPL(Documentacao, CARGOSYSTEM_Documentacao)
NET_REMOTABLE_IMPL(Protocolos2, CARGOSYSTEM_Protocolos2)

const Catalogue& ShipmentCatalogue() {
    static const Catalogue catalogue{
        {
            {&AgrupamentoCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "AgrupamentoCarga", ServiceLoads, {}},
            {&Carregamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento", ServiceLoads, {}},
            {&CarregamentoPreCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "CarregamentoPreCarga", ServiceLoads, {}},
            {&EDINotfis::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "EDINotfis", ServiceLoads, {}},
            {&ModeloVeicular::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&TipoCargaEmbarcador::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoCargaEmbarcador", ServiceLoads | ServiceNFe, {}},
            {&TipoOperacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Viagem::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Documentacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao", ServiceLoads, {}},
            {&Protocolos2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos", ServiceLoads, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
