/*
 * Implements the fleet and finance contract classes and catalogues the names under which the
 * services know them. The member lists in the matching header drive the class implementations, and
 * FleetFinanceCatalogue adds what those lists do not hold: namespace, name, services and list item
 * names. Adding a contract therefore touches the header, the macro lines and the catalogue.
 */
#include "freight/cargosystem/FleetFinanceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// The second argument must be the same list that the header gives to NET_REMOTABLE for this class,
// since the declaration and the implementation are both generated from it. Passing another
// contract's list, for example CARGOSYSTEM_CentroResultado for CentroResultado2, would pair the
// class with members it does not declare: Codigo and Descricao in place of CodigoIntegracao and
// Valor.
NET_REMOTABLE_IMPL(Veiculo, CARGOSYSTEM_Veiculo)
NET_REMOTABLE_IMPL(Equipamento, CARGOSYSTEM_Equipamento)
NET_REMOTABLE_IMPL(Modelo, CARGOSYSTEM_Modelo)
NET_REMOTABLE_IMPL(Marca, CARGOSYSTEM_Marca)
NET_REMOTABLE_IMPL(Proprietario, CARGOSYSTEM_Proprietario)
NET_REMOTABLE_IMPL(SegmentoVeiculo, CARGOSYSTEM_SegmentoVeiculo)
NET_REMOTABLE_IMPL(TecnologiaRastreador, CARGOSYSTEM_TecnologiaRastreador)
NET_REMOTABLE_IMPL(TipoComunicacaoRastreador, CARGOSYSTEM_TipoComunicacaoRastreador)
NET_REMOTABLE_IMPL(CentroResultado, CARGOSYSTEM_CentroResultado)
NET_REMOTABLE_IMPL(PlanoDeConta, CARGOSYSTEM_PlanoDeConta)
NET_REMOTABLE_IMPL(Justificativa, CARGOSYSTEM_Justificativa)
NET_REMOTABLE_IMPL(CentroResultado2, CARGOSYSTEM_CentroResultado2)
NET_REMOTABLE_IMPL(ContaContabil, CARGOSYSTEM_ContaContabil)

const Catalogue& FleetFinanceCatalogue() {
    // The item pairs follow the member lists. Veiculo has four net::List members, Anexos,
    // Equipamentos, Motoristas and Reboques, and its row has one pair for each; the other
    // contracts here have no list members, so their braces are empty. Reboques maps to Veiculo
    // because its entries are vehicles themselves. A list member added in the header needs its
    // pair added here by hand. CentroResultado and CentroResultado2 share the name CentroResultado
    // and are told apart by namespace, Financeiro against ConfiguracaoContabil. The three array
    // rows carry the same service flags as their element classes, for example ServiceLoads |
    // ServiceCTe for ContaContabil.
    static const Catalogue catalogue{
        {
            {&Veiculo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"Anexos", "Anexo"}, {"Equipamentos", "Equipamento"}, {"Motoristas", "Motorista"}, {"Reboques", "Veiculo"}}},
            {&Equipamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "Equipamento", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Modelo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "Modelo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Marca::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "Marca", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Proprietario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "Proprietario", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&SegmentoVeiculo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "SegmentoVeiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&TecnologiaRastreador::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "TecnologiaRastreador", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&TipoComunicacaoRastreador::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frota", "TipoComunicacaoRastreador", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&CentroResultado::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&PlanoDeConta::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "PlanoDeConta", ServiceLoads | ServiceNFe, {}},
            {&Justificativa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "Justificativa", ServiceLoads, {}},
            {&CentroResultado2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado", ServiceLoads | ServiceCTe, {}},
            {&ContaContabil::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "ContaContabil", ServiceLoads | ServiceCTe, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::ContaContabil>>, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "ArrayOfContaContabil", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::Equipamento>>, "Dominio.ObjetosDeValor.Embarcador.Frota", "ArrayOfEquipamento", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::Veiculo>>, "Dominio.ObjetosDeValor.Embarcador.Frota", "ArrayOfVeiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        }};
    // Hands out the single catalogue by const reference. Since C++11 the initialization of a local
    // static is thread-safe, so concurrent first callers wait for one construction and then see
    // the same finished tables.
    return catalogue;
}

}  // namespace cargosystem
