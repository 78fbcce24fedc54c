#include "freight/cargosystem/LoadOrderContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(Carga2, CARGOSYSTEM_Carga2)
NET_REMOTABLE_IMPL(Pedido4, CARGOSYSTEM_Pedido4)
NET_REMOTABLE_IMPL(CargaIntegracaoCompleta, CARGOSYSTEM_CargaIntegracaoCompleta)
NET_REMOTABLE_IMPL(CodigosIntegracao, CARGOSYSTEM_CodigosIntegracao)
NET_REMOTABLE_IMPL(CargaAgrupadaAguardandoIntegracao, CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao)
NET_REMOTABLE_IMPL(DadosTransporte, CARGOSYSTEM_DadosTransporte)
NET_REMOTABLE_IMPL(CargaAtualizacaoRolagem, CARGOSYSTEM_CargaAtualizacaoRolagem)
NET_REMOTABLE_IMPL(EmbarqueContainer, CARGOSYSTEM_EmbarqueContainer)
NET_REMOTABLE_IMPL(CargaDocumentos, CARGOSYSTEM_CargaDocumentos)
NET_REMOTABLE_IMPL(CargaPreCalculoFrete, CARGOSYSTEM_CargaPreCalculoFrete)
NET_REMOTABLE_IMPL(CargaRotaFrete, CARGOSYSTEM_CargaRotaFrete)
NET_REMOTABLE_IMPL(ValePedagio, CARGOSYSTEM_ValePedagio)
NET_REMOTABLE_IMPL(AjusteDatasPedido, CARGOSYSTEM_AjusteDatasPedido)
NET_REMOTABLE_IMPL(PostagemCorreios, CARGOSYSTEM_PostagemCorreios)
NET_REMOTABLE_IMPL(Booking, CARGOSYSTEM_Booking)
NET_REMOTABLE_IMPL(RetornoBooking, CARGOSYSTEM_RetornoBooking)

const Catalogue& LoadOrderCatalogue() {
    static const Catalogue catalogue{
        {
            {&Carga2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Carga", ServiceLoads, {}},
            {&Pedido4::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido", ServiceLoads | ServiceNFe, {}},
            {&CargaIntegracaoCompleta::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracaoCompleta", ServiceLoads, {}},
            {&CodigosIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CodigosIntegracao", ServiceLoads, {}},
            {&CargaAgrupadaAguardandoIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAgrupadaAguardandoIntegracao", ServiceLoads, {}},
            {&DadosTransporte::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporte", ServiceLoads, {}},
            {&CargaAtualizacaoRolagem::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAtualizacaoRolagem", ServiceLoads, {}},
            {&EmbarqueContainer::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "EmbarqueContainer", ServiceLoads, {}},
            {&CargaDocumentos::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaDocumentos", ServiceLoads, {}},
            {&CargaPreCalculoFrete::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFrete", ServiceLoads, {}},
            {&CargaRotaFrete::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaRotaFrete", ServiceLoads, {}},
            {&ValePedagio::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "ValePedagio", ServiceLoads, {}},
            {&AjusteDatasPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "AjusteDatasPedido", ServiceLoads, {}},
            {&PostagemCorreios::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios", ServiceLoads, {}},
            {&Booking::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Booking", ServiceLoads, {}},
            {&RetornoBooking::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "RetornoBooking", ServiceLoads, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
