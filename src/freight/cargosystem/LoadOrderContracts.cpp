/*
 * Registers the load order and booking contracts with the rest of the program in two steps. The
 * macro block expands the implementation side of each contract from the member list that the
 * header also uses for the declaration. LoadOrderCatalogue then ties each class to the namespace
 * and name it has on the wire, to the services that use it and to the element names of its list
 * members. A second table does the same for lists whose element class is declared in the matching
 * header. A new contract therefore needs its header list, a line in the macro block and a
 * catalogue row.
 */
#include "freight/cargosystem/LoadOrderContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Each line must name the same class and the same CARGOSYSTEM_ list as the NET_REMOTABLE line in
// the header, because declaration and implementation are both generated from that list. Pairing a
// class with another list would make the two halves disagree about its members. Since the list is
// shared, adding or reordering a member needs no edit here; only a new or renamed class does. Keep
// each class to a single line in a single source file, as a second expansion would define the same
// things twice.
NET_REMOTABLE_IMPL(Carga2, CARGOSYSTEM_Carga2)
NET_REMOTABLE_IMPL(Pedido4, CARGOSYSTEM_Pedido4)
NET_REMOTABLE_IMPL(NotaFiscal3, CARGOSYSTEM_NotaFiscal3)
NET_REMOTABLE_IMPL(CargaIntegracaoCompleta, CARGOSYSTEM_CargaIntegracaoCompleta)
NET_REMOTABLE_IMPL(CodigosIntegracao, CARGOSYSTEM_CodigosIntegracao)
NET_REMOTABLE_IMPL(CargaAgrupadaAguardandoIntegracao, CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao)
NET_REMOTABLE_IMPL(CargaFilhaAguardandoIntegracao, CARGOSYSTEM_CargaFilhaAguardandoIntegracao)
NET_REMOTABLE_IMPL(DadosTransporte, CARGOSYSTEM_DadosTransporte)
NET_REMOTABLE_IMPL(CargaAtualizacaoRolagem, CARGOSYSTEM_CargaAtualizacaoRolagem)
NET_REMOTABLE_IMPL(EmbarqueContainer, CARGOSYSTEM_EmbarqueContainer)
NET_REMOTABLE_IMPL(CargaDocumentos, CARGOSYSTEM_CargaDocumentos)
NET_REMOTABLE_IMPL(CargaPreCalculoFrete, CARGOSYSTEM_CargaPreCalculoFrete)
NET_REMOTABLE_IMPL(CargaPreCalculoFreteDadosPedido, CARGOSYSTEM_CargaPreCalculoFreteDadosPedido)
NET_REMOTABLE_IMPL(CargaRotaFrete, CARGOSYSTEM_CargaRotaFrete)
NET_REMOTABLE_IMPL(ValePedagio, CARGOSYSTEM_ValePedagio)
NET_REMOTABLE_IMPL(PracaValePedagio, CARGOSYSTEM_PracaValePedagio)
NET_REMOTABLE_IMPL(AjusteDatasPedido, CARGOSYSTEM_AjusteDatasPedido)
NET_REMOTABLE_IMPL(PostagemCorreios, CARGOSYSTEM_PostagemCorreios)
NET_REMOTABLE_IMPL(Booking, CARGOSYSTEM_Booking)
NET_REMOTABLE_IMPL(BookingStatus, CARGOSYSTEM_BookingStatus)
NET_REMOTABLE_IMPL(BookingStatusMaritme, CARGOSYSTEM_BookingStatusMaritme)
NET_REMOTABLE_IMPL(BookingStatusAir, CARGOSYSTEM_BookingStatusAir)
NET_REMOTABLE_IMPL(BookingPortage, CARGOSYSTEM_BookingPortage)
NET_REMOTABLE_IMPL(BookingPortageFreight, CARGOSYSTEM_BookingPortageFreight)
NET_REMOTABLE_IMPL(BookingPortageRoutingInformation, CARGOSYSTEM_BookingPortageRoutingInformation)
NET_REMOTABLE_IMPL(BookingPortageCargoDetails, CARGOSYSTEM_BookingPortageCargoDetails)
NET_REMOTABLE_IMPL(BookingContainer, CARGOSYSTEM_BookingContainer)
NET_REMOTABLE_IMPL(BookingContainerDetails, CARGOSYSTEM_BookingContainerDetails)
NET_REMOTABLE_IMPL(RetornoBooking, CARGOSYSTEM_RetornoBooking)

const Catalogue& LoadOrderCatalogue() {
    // Built once, on the first call; C++ makes that initialisation thread-safe. A class row holds
    // description address, namespace, wire name, service flags joined with |, then pairs of list
    // member and item element. Wire names can differ from C++ names: Pedido4 goes out as Pedido.
    // Item names are set per class: Produtos holds CargaPedidoProduto items in Pedido but Produto
    // items in NotaFiscal, so a new list member needs its own pair. Array flags follow the classes
    // holding the list: ArrayOfNotaFiscal has both services because Pedido has both, while
    // ArrayOfPedido has only ServiceLoads, like Carga and CargaIntegracaoCompleta.
    static const Catalogue catalogue{
        {
            {&Carga2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Carga", ServiceLoads, {{"Motoristas", "Motorista"}, {"Pedidos", "Pedido"}}},
            {&Pedido4::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido", ServiceLoads | ServiceNFe, {{"CNPJsDestinatariosNaoAutorizados", "string"}, {"NotasFiscais", "NotaFiscal"}, {"Produtos", "CargaPedidoProduto"}, {"ProdutosPedido", "Produto"}, {"Transbordo", "Transbordo"}}},
            {&NotaFiscal3::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", ServiceLoads | ServiceNFe, {{"Produtos", "Produto"}}},
            {&CargaIntegracaoCompleta::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracaoCompleta", ServiceLoads, {{"Pedidos", "Pedido"}}},
            {&CodigosIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CodigosIntegracao", ServiceLoads, {}},
            {&CargaAgrupadaAguardandoIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAgrupadaAguardandoIntegracao", ServiceLoads, {{"CargasFilhas", "CargaFilhaAguardandoIntegracao"}}},
            {&CargaFilhaAguardandoIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaFilhaAguardandoIntegracao", ServiceLoads, {}},
            {&DadosTransporte::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporte", ServiceLoads, {{"Motoristas", "Motorista"}}},
            {&CargaAtualizacaoRolagem::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAtualizacaoRolagem", ServiceLoads, {{"Transbordo", "Transbordo"}}},
            {&EmbarqueContainer::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "EmbarqueContainer", ServiceLoads, {}},
            {&CargaDocumentos::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaDocumentos", ServiceLoads, {{"Conhecimentos", "CTe"}}},
            {&CargaPreCalculoFrete::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFrete", ServiceLoads, {{"DadosPedidos", "CargaPreCalculoFreteDadosPedido"}}},
            {&CargaPreCalculoFreteDadosPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFreteDadosPedido", ServiceLoads, {}},
            {&CargaRotaFrete::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaRotaFrete", ServiceLoads, {}},
            {&ValePedagio::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "ValePedagio", ServiceLoads, {{"PracasValePedagio", "PracaValePedagio"}}},
            {&PracaValePedagio::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "PracaValePedagio", ServiceLoads, {}},
            {&AjusteDatasPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "AjusteDatasPedido", ServiceLoads, {}},
            {&PostagemCorreios::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios", ServiceLoads, {}},
            {&Booking::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Booking", ServiceLoads, {}},
            {&BookingStatus::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatus", ServiceLoads, {}},
            {&BookingStatusMaritme::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatusMaritme", ServiceLoads, {}},
            {&BookingStatusAir::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatusAir", ServiceLoads, {}},
            {&BookingPortage::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortage", ServiceLoads, {}},
            {&BookingPortageFreight::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageFreight", ServiceLoads, {}},
            {&BookingPortageRoutingInformation::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageRoutingInformation", ServiceLoads, {}},
            {&BookingPortageCargoDetails::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageCargoDetails", ServiceLoads, {}},
            {&BookingContainer::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingContainer", ServiceLoads, {}},
            {&BookingContainerDetails::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "BookingContainerDetails", ServiceLoads, {}},
            {&RetornoBooking::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "RetornoBooking", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::CargaFilhaAguardandoIntegracao>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaFilhaAguardandoIntegracao", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::CargaPreCalculoFreteDadosPedido>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaPreCalculoFreteDadosPedido", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::NotaFiscal3>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfNotaFiscal", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::Pedido4>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPedido", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::PracaValePedagio>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPracaValePedagio", ServiceLoads},
        }};
    // Hands out a reference to the one static object, so repeated calls cost no rebuild and give
    // the same address. The reference stays valid until static objects are destroyed at program
    // exit, and callers neither own nor change the catalogue. Code that runs during static
    // destruction should not rely on it.
    return catalogue;
}

}  // namespace cargosystem
