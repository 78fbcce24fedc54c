/*
 * Implements the contract classes for loads, vehicles, drivers, ports and voyages from their
 * member lists, and describes them for the wire in one catalogue. The list macros come from the
 * matching header, so a member is added there and arrives here by expansion. The catalogue
 * supplies namespace, wire name, service flags and list item names, none of which the
 * implementation lines carry. It also completes the people and place contracts: GrupoPessoa there
 * holds lists of ModeloVeicular and TipoOperacao, whose class and list rows stand here, while the
 * list type for the DadosBancarios of a Motorista is named in the other catalogue.
 */
#include "freight/cargosystem/ShipmentContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// The class and the list macro on a line must belong together, since the list decides which
// members get implemented. The 37 classes here appear in the same order as the class rows of the
// catalogue below, which makes a forgotten row easy to spot. The suffix 2 exists only in C++,
// where classes share one namespace: BlocoCarregamento2 and Protocolos2 go on the wire without it.
NET_REMOTABLE_IMPL(AgrupamentoCarga, CARGOSYSTEM_AgrupamentoCarga)
NET_REMOTABLE_IMPL(Anexo, CARGOSYSTEM_Anexo)
NET_REMOTABLE_IMPL(Averbacao, CARGOSYSTEM_Averbacao)
NET_REMOTABLE_IMPL(BlocoCarregamento, CARGOSYSTEM_BlocoCarregamento)
NET_REMOTABLE_IMPL(CargaPedidoProduto, CARGOSYSTEM_CargaPedidoProduto)
NET_REMOTABLE_IMPL(Carregamento, CARGOSYSTEM_Carregamento)
NET_REMOTABLE_IMPL(CarregamentoPreCarga, CARGOSYSTEM_CarregamentoPreCarga)
NET_REMOTABLE_IMPL(CentroCusto, CARGOSYSTEM_CentroCusto)
NET_REMOTABLE_IMPL(Container, CARGOSYSTEM_Container)
NET_REMOTABLE_IMPL(Distribuicao, CARGOSYSTEM_Distribuicao)
NET_REMOTABLE_IMPL(DivisaoCapacidadeModeloVeicular, CARGOSYSTEM_DivisaoCapacidadeModeloVeicular)
NET_REMOTABLE_IMPL(Doca, CARGOSYSTEM_Doca)
NET_REMOTABLE_IMPL(EDINotfis, CARGOSYSTEM_EDINotfis)
NET_REMOTABLE_IMPL(EmpresaResponsavel, CARGOSYSTEM_EmpresaResponsavel)
NET_REMOTABLE_IMPL(FaixaTemperatura, CARGOSYSTEM_FaixaTemperatura)
NET_REMOTABLE_IMPL(FreteNegociado, CARGOSYSTEM_FreteNegociado)
NET_REMOTABLE_IMPL(FreteNegociadoAprovador, CARGOSYSTEM_FreteNegociadoAprovador)
NET_REMOTABLE_IMPL(Funcionario, CARGOSYSTEM_Funcionario)
NET_REMOTABLE_IMPL(ModeloVeicular, CARGOSYSTEM_ModeloVeicular)
NET_REMOTABLE_IMPL(Motorista, CARGOSYSTEM_Motorista)
NET_REMOTABLE_IMPL(MotoristaContato, CARGOSYSTEM_MotoristaContato)
NET_REMOTABLE_IMPL(Navio, CARGOSYSTEM_Navio)
NET_REMOTABLE_IMPL(Porto, CARGOSYSTEM_Porto)
NET_REMOTABLE_IMPL(PropostaComercial, CARGOSYSTEM_PropostaComercial)
NET_REMOTABLE_IMPL(Schedule, CARGOSYSTEM_Schedule)
NET_REMOTABLE_IMPL(TerminalPorto, CARGOSYSTEM_TerminalPorto)
NET_REMOTABLE_IMPL(TipoCargaEmbarcador, CARGOSYSTEM_TipoCargaEmbarcador)
NET_REMOTABLE_IMPL(TipoContainer, CARGOSYSTEM_TipoContainer)
NET_REMOTABLE_IMPL(TipoDetalhe, CARGOSYSTEM_TipoDetalhe)
NET_REMOTABLE_IMPL(TipoOperacao, CARGOSYSTEM_TipoOperacao)
NET_REMOTABLE_IMPL(Transbordo, CARGOSYSTEM_Transbordo)
NET_REMOTABLE_IMPL(UnidadeDeMedida, CARGOSYSTEM_UnidadeDeMedida)
NET_REMOTABLE_IMPL(Viagem, CARGOSYSTEM_Viagem)
NET_REMOTABLE_IMPL(BlocoCarregamento2, CARGOSYSTEM_BlocoCarregamento2)
NET_REMOTABLE_IMPL(Documentacao, CARGOSYSTEM_Documentacao)
NET_REMOTABLE_IMPL(Protocolos2, CARGOSYSTEM_Protocolos2)
NET_REMOTABLE_IMPL(PerfilAcesso, CARGOSYSTEM_PerfilAcesso)

const Catalogue& ShipmentCatalogue() {
    // BlocoCarregamento and BlocoCarregamento2 share a wire name and differ only by namespace, the
    // second ending in MontagemCarga; their list rows repeat that split, so a wrong namespace
    // would name the other type. Item names may be scalars, such as "int" for ProtocolosPedidos
    // and "string" for CNPJsDaOperacao, or equal the member's own name, as with
    // BlocosPedidosCarregamento. A list row of a contract carries the same service flags as its
    // element class: Container and ArrayOfContainer both have loads, NF-e and CT-e. When a class
    // gains a service, extend its list row and the contracts it contains too. ArrayOfint has a
    // null namespace, being no contract's list.
    static const Catalogue catalogue{
        {
            {&AgrupamentoCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "AgrupamentoCarga", ServiceLoads, {{"ProtocoloCargasAgrupadas", "int"}}},
            {&Anexo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Averbacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Averbacao", ServiceLoads | ServiceNFe, {}},
            {&BlocoCarregamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "BlocoCarregamento", ServiceLoads, {}},
            {&CargaPedidoProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "CargaPedidoProduto", ServiceLoads | ServiceNFe, {}},
            {&Carregamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento", ServiceLoads, {{"BlocosPedidosCarregamento", "BlocosPedidosCarregamento"}, {"ProtocolosPedidos", "int"}}},
            {&CarregamentoPreCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "CarregamentoPreCarga", ServiceLoads, {{"Motoristas", "Motorista"}}},
            {&CentroCusto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "CentroCusto", ServiceLoads | ServiceNFe, {}},
            {&Container::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Container", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&Distribuicao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Distribuicao", ServiceLoads, {}},
            {&DivisaoCapacidadeModeloVeicular::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Doca::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Doca", ServiceLoads, {}},
            {&EDINotfis::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "EDINotfis", ServiceLoads, {}},
            {&EmpresaResponsavel::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "EmpresaResponsavel", ServiceLoads, {}},
            {&FaixaTemperatura::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "FaixaTemperatura", ServiceLoads, {}},
            {&FreteNegociado::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "FreteNegociado", ServiceLoads, {{"Aprovadores", "FreteNegociadoAprovador"}}},
            {&FreteNegociadoAprovador::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "FreteNegociadoAprovador", ServiceLoads, {}},
            {&Funcionario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Funcionario", ServiceLoads, {}},
            {&ModeloVeicular::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"}}},
            {&Motorista::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"ListaContatos", "MotoristaContato"}, {"ListaDadosBancarios", "DadosBancarios"}}},
            {&MotoristaContato::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "MotoristaContato", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Navio::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Navio", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Porto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Porto", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&PropostaComercial::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "PropostaComercial", ServiceLoads | ServiceNFe, {}},
            {&Schedule::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&TerminalPorto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TerminalPorto", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&TipoCargaEmbarcador::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoCargaEmbarcador", ServiceLoads | ServiceNFe, {{"CNPJsDoTipoCargaNoEmbarcador", "string"}}},
            {&TipoContainer::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoContainer", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&TipoDetalhe::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoDetalhe", ServiceLoads, {}},
            {&TipoOperacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"CNPJsDaOperacao", "string"}, {"CNPJsDestinatariosNaoAutorizados", "string"}}},
            {&Transbordo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Transbordo", ServiceLoads | ServiceNFe, {}},
            {&UnidadeDeMedida::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "UnidadeDeMedida", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&Viagem::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {{"Schedules", "Schedule"}}},
            {&BlocoCarregamento2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento", ServiceLoads, {}},
            {&Documentacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao", ServiceLoads, {}},
            {&Protocolos2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos", ServiceLoads, {}},
            {&PerfilAcesso::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Usuarios", "PerfilAcesso", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::Anexo>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfAnexo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::BlocoCarregamento>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfBlocoCarregamento", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::BlocoCarregamento2>>, "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "ArrayOfBlocoCarregamento", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::CargaPedidoProduto>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfCargaPedidoProduto", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::Container>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfContainer", ServiceLoads | ServiceNFe | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::Distribuicao>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfDistribuicao", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::DivisaoCapacidadeModeloVeicular>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfDivisaoCapacidadeModeloVeicular", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::FreteNegociadoAprovador>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfFreteNegociadoAprovador", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::ModeloVeicular>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfModeloVeicular", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::MotoristaContato>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotoristaContato", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::Motorista>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::Schedule>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfSchedule", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::TipoOperacao>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfTipoOperacao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
            {&ListOf<net::Owned<cargosystem::Transbordo>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfTransbordo", ServiceLoads | ServiceNFe},
            {&ListOf<int32_t>, nullptr, "ArrayOfint", ServiceLoads | ServiceCTe},
        }};
    // The table is a function-local static, built once on the first call even when threads race
    // for it; callers share it by const reference and do not own it.
    return catalogue;
}

}  // namespace cargosystem
