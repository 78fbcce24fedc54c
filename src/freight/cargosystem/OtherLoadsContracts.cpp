#include "freight/cargosystem/OtherLoadsContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(EnvioCancelamentoCarga, CARGOSYSTEM_EnvioCancelamentoCarga)
NET_REMOTABLE_IMPL(EnvioCancelamentoCTe, CARGOSYSTEM_EnvioCancelamentoCTe)
NET_REMOTABLE_IMPL(EnvioCancelamentoAverbacaoCTe, CARGOSYSTEM_EnvioCancelamentoAverbacaoCTe)
NET_REMOTABLE_IMPL(JustificativaCancelamento, CARGOSYSTEM_JustificativaCancelamento)
NET_REMOTABLE_IMPL(CargaCancelamento2, CARGOSYSTEM_CargaCancelamento2)
NET_REMOTABLE_IMPL(Agrupador, CARGOSYSTEM_Agrupador)
NET_REMOTABLE_IMPL(PedidoAgrupamento, CARGOSYSTEM_PedidoAgrupamento)
NET_REMOTABLE_IMPL(Roteirizacao, CARGOSYSTEM_Roteirizacao)
NET_REMOTABLE_IMPL(DocumentoTransporte, CARGOSYSTEM_DocumentoTransporte)
NET_REMOTABLE_IMPL(Motorista3, CARGOSYSTEM_Motorista3)
NET_REMOTABLE_IMPL(Veiculo2, CARGOSYSTEM_Veiculo2)
NET_REMOTABLE_IMPL(Pedido, CARGOSYSTEM_Pedido)
NET_REMOTABLE_IMPL(Stage, CARGOSYSTEM_Stage)
NET_REMOTABLE_IMPL(Carregamento2, CARGOSYSTEM_Carregamento2)
NET_REMOTABLE_IMPL(Pedido2, CARGOSYSTEM_Pedido2)
NET_REMOTABLE_IMPL(Produto2, CARGOSYSTEM_Produto2)
NET_REMOTABLE_IMPL(Carga, CARGOSYSTEM_Carga)
NET_REMOTABLE_IMPL(Pedido3, CARGOSYSTEM_Pedido3)
NET_REMOTABLE_IMPL(Documento, CARGOSYSTEM_Documento)
NET_REMOTABLE_IMPL(AtualizacaoStatusEtapa, CARGOSYSTEM_AtualizacaoStatusEtapa)

const Catalogue& OtherLoadsCatalogue() {
    static const Catalogue catalogue{
        {
            {&EnvioCancelamentoCarga::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCarga", ServiceLoads, {{"AverbacaoCTes", "EnvioCancelamentoAverbacaoCTe"}, {"CTes", "EnvioCancelamentoCTe"}}},
            {&EnvioCancelamentoCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCTe", ServiceLoads, {}},
            {&EnvioCancelamentoAverbacaoCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoAverbacaoCTe", ServiceLoads, {}},
            {&JustificativaCancelamento::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "JustificativaCancelamento", ServiceLoads, {}},
            {&CargaCancelamento2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento", ServiceLoads, {}},
            {&Agrupador::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador", ServiceLoads, {{"Pedidos", "PedidoAgrupamento"}, {"Roteirizacao", "Roteirizacao"}}},
            {&PedidoAgrupamento::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "PedidoAgrupamento", ServiceLoads, {{"NotasFiscal", "NotaFiscal"}}},
            {&Roteirizacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Roteirizacao", ServiceLoads, {}},
            {&DocumentoTransporte::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest", "DocumentoTransporte", ServiceLoads, {{"Lacres", "string"}, {"Motoristas", "Motorista"}, {"Pedido", "Pedido"}}},
            {&Motorista3::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest", "Motorista", ServiceLoads, {}},
            {&Veiculo2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", ServiceLoads, {{"Reboques", "Veiculo"}}},
            {&Pedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido", ServiceLoads, {{"Stage", "Stage"}}},
            {&Stage::ClassInfo, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Stage", ServiceLoads, {}},
            {&Carregamento2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento", ServiceLoads, {{"Pedidos", "Pedido"}}},
            {&Pedido2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido", ServiceLoads, {{"Produtos", "Produto"}}},
            {&Produto2::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Produto", ServiceLoads, {}},
            {&Carga::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", ServiceLoads, {{"Pedidos", "Pedido"}}},
            {&Pedido3::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido", ServiceLoads, {{"CTe", "Documento"}, {"NFSe", "Documento"}}},
            {&Documento::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Documento", ServiceLoads, {}},
            {&AtualizacaoStatusEtapa::ClassInfo, "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::Documento>>, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "ArrayOfDocumento", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::EnvioCancelamentoAverbacaoCTe>>, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "ArrayOfEnvioCancelamentoAverbacaoCTe", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::EnvioCancelamentoCTe>>, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "ArrayOfEnvioCancelamentoCTe", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Motorista3>>, "Dominio.ObjetosDeValor.WebService.Rest", "ArrayOfMotorista", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::PedidoAgrupamento>>, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "ArrayOfPedidoAgrupamento", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Pedido3>>, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "ArrayOfPedido", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Pedido2>>, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "ArrayOfPedido", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Pedido>>, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "ArrayOfPedido", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Produto2>>, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "ArrayOfProduto", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Roteirizacao>>, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "ArrayOfRoteirizacao", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Stage>>, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "ArrayOfStage", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Veiculo2>>, "Dominio.ObjetosDeValor.WebService.Rest", "ArrayOfVeiculo", ServiceLoads},
        }};
    return catalogue;
}

}  // namespace cargosystem
