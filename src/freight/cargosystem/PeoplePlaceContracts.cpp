/*
 * Turns the member lists of the people and place contracts into class implementations, and
 * publishes one catalogue that says how those classes are named on the wire. The same list macro
 * feeds both the declaration in the header and the implementation here, so the two cannot drift
 * apart in members or order. The catalogue then adds what a member list does not hold: XML
 * namespace, wire name, the services that use the type and the item names of its lists. A contract
 * therefore needs its list, its implementation line and its catalogue row.
 */
#include "freight/cargosystem/PeoplePlaceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Each line pairs a class with the list macro it was declared from. Passing another class's list
// would implement members that the header never declared for this one. A contract added to the
// header needs a line here as well as a row in the catalogue below; at present the three sets hold
// the same 23 classes in the same order.
NET_REMOTABLE_IMPL(Pessoa, CARGOSYSTEM_Pessoa)
NET_REMOTABLE_IMPL(Empresa, CARGOSYSTEM_Empresa)
NET_REMOTABLE_IMPL(DadosBancarios, CARGOSYSTEM_DadosBancarios)
NET_REMOTABLE_IMPL(Banco, CARGOSYSTEM_Banco)
NET_REMOTABLE_IMPL(Certificado, CARGOSYSTEM_Certificado)
NET_REMOTABLE_IMPL(GrupoPessoa, CARGOSYSTEM_GrupoPessoa)
NET_REMOTABLE_IMPL(Endereco, CARGOSYSTEM_Endereco)
NET_REMOTABLE_IMPL(EnderecoDadosComplementares, CARGOSYSTEM_EnderecoDadosComplementares)
NET_REMOTABLE_IMPL(Pais, CARGOSYSTEM_Pais)
NET_REMOTABLE_IMPL(Regiao, CARGOSYSTEM_Regiao)
NET_REMOTABLE_IMPL(Localidade, CARGOSYSTEM_Localidade)
NET_REMOTABLE_IMPL(Empresa2, CARGOSYSTEM_Empresa2)
NET_REMOTABLE_IMPL(Filial, CARGOSYSTEM_Filial)
NET_REMOTABLE_IMPL(Motorista2, CARGOSYSTEM_Motorista2)
NET_REMOTABLE_IMPL(Cliente, CARGOSYSTEM_Cliente)
NET_REMOTABLE_IMPL(Filial2, CARGOSYSTEM_Filial2)
NET_REMOTABLE_IMPL(Fronteira, CARGOSYSTEM_Fronteira)
NET_REMOTABLE_IMPL(SubareaCliente, CARGOSYSTEM_SubareaCliente)
NET_REMOTABLE_IMPL(MesoRegiao, CARGOSYSTEM_MesoRegiao)
NET_REMOTABLE_IMPL(InformacoesAdicionais, CARGOSYSTEM_InformacoesAdicionais)
NET_REMOTABLE_IMPL(TipoDT, CARGOSYSTEM_TipoDT)
NET_REMOTABLE_IMPL(TipoPercurso, CARGOSYSTEM_TipoPercurso)
NET_REMOTABLE_IMPL(UnidadeNegocio, CARGOSYSTEM_UnidadeNegocio)

const Catalogue& PeoplePlaceCatalogue() {
    // A class row holds class, namespace, wire name, service flags and list item names. Wire names
    // repeat, so only namespace plus name identifies a type: Filial and Filial2 both go as
    // "Filial", and Empresa2 goes as "Empresa". Item names pair a list member with the element
    // name of its entries, as in Subareas with SubareaCliente; a new list member needs such a
    // pair. The second block names list types, where a null namespace marks the list of plain
    // variants. A class's flags must also be set on the contracts it contains: Filial2 serves
    // loads and NF-e, and so does its Endereco.
    static const Catalogue catalogue{
        {
            {&Pessoa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Empresa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&DadosBancarios::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Banco::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Certificado::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Certificado", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&GrupoPessoa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "GrupoPessoa", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"ModelosVeiculares", "ModeloVeicular"}, {"TiposOperacaoes", "TipoOperacao"}}},
            {&Endereco::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&EnderecoDadosComplementares::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Localidade", "EnderecoDadosComplementares", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Pais::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Pais", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Regiao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Localidade", "Regiao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Localidade::ClassInfo, "Dominio.ObjetosDeValor", "Localidade", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Empresa2::ClassInfo, "Dominio.ObjetosDeValor", "Empresa", ServiceLoads | ServiceNFe | ServiceMDFe, {}},
            {&Filial::ClassInfo, "Dominio.ObjetosDeValor", "Filial", ServiceLoads, {}},
            {&Motorista2::ClassInfo, "Dominio.ObjetosDeValor", "Motorista", ServiceLoads | ServiceCTe, {}},
            {&Cliente::ClassInfo, "Dominio.ObjetosDeValor", "Cliente", ServiceLoads, {{"Cidades", "anyType"}, {"Subareas", "SubareaCliente"}}},
            {&Filial2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Filial", "Filial", ServiceLoads | ServiceNFe, {}},
            {&Fronteira::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Logistica", "Fronteira", ServiceLoads, {}},
            {&SubareaCliente::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Logistica", "SubareaCliente", ServiceLoads, {}},
            {&MesoRegiao::ClassInfo, "Dominio.ObjetosDeValor.WebService", "MesoRegiao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&InformacoesAdicionais::ClassInfo, "Dominio.ObjetosDeValor.WebService", "InformacoesAdicionais", ServiceLoads, {}},
            {&TipoDT::ClassInfo, "Dominio.ObjetosDeValor.WebService", "TipoDT", ServiceLoads, {}},
            {&TipoPercurso::ClassInfo, "Dominio.ObjetosDeValor.WebService", "TipoPercurso", ServiceLoads, {}},
            {&UnidadeNegocio::ClassInfo, "Dominio.ObjetosDeValor.WebService", "UnidadeNegocio", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::DadosBancarios>>, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "ArrayOfDadosBancarios", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::Motorista2>>, "Dominio.ObjetosDeValor", "ArrayOfMotorista", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::SubareaCliente>>, "Dominio.ObjetosDeValor.Embarcador.Logistica", "ArrayOfSubareaCliente", ServiceLoads},
            {&ListOf<rtl::Variant>, nullptr, "ArrayOfanyType", ServiceLoads},
        }};
    // Every call returns the same table, built on the first call, so references into it stay valid
    // until static destruction at exit.
    return catalogue;
}

}  // namespace cargosystem
