#include "freight/cargosystem/OtherLoadsContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(EnvioCancelamentoCarga, CARGOSYSTEM_EnvioCancelamentoCarga)
NET_REMOTABLE_IMPL(CargaCancelamento2, CARGOSYSTEM_CargaCancelamento2)
NET_REMOTABLE_IMPL(Agrupador, CARGOSYSTEM_Agrupador)
NET_REMOTABLE_IMPL(DocumentoTransporte, CARGOSYSTEM_DocumentoTransporte)
NET_REMOTABLE_IMPL(Carregamento2, CARGOSYSTEM_Carregamento2)
NET_REMOTABLE_IMPL(Carga, CARGOSYSTEM_Carga)
NET_REMOTABLE_IMPL(AtualizacaoStatusEtapa, CARGOSYSTEM_AtualizacaoStatusEtapa)

const Catalogue& OtherLoadsCatalogue() {
    static const Catalogue catalogue{
        {
            {&EnvioCancelamentoCarga::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCarga", ServiceLoads, {}},
            {&CargaCancelamento2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento", ServiceLoads, {}},
            {&Agrupador::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador", ServiceLoads, {}},
            {&DocumentoTransporte::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest", "DocumentoTransporte", ServiceLoads, {}},
            {&Carregamento2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento", ServiceLoads, {}},
            {&Carga::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", ServiceLoads, {}},
            {&AtualizacaoStatusEtapa::ClassInfo, "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa", ServiceLoads, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
