/*
 * Implements the contracts for orders, products and invoices and describes them to the serializer
 * through one catalogue. The macro lines expand the header's member lists; the catalogue then adds
 * what those lists lack, namely namespace, wire name, service flags and the names of list items. A
 * second table registers the array types, which have names of their own in the XML. Most of the
 * invoice and product types serve both the loads and the NF-e service, so a change here reaches
 * both clients.
 */
#include "freight/cargosystem/OrderProductInvoiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Each class declared in the header needs one line here and one class row in the catalogue below.
// The lists are the header's own macros, so adding a field to an existing contract needs no edit
// here unless the field is a list, which also needs an item name in its catalogue row.
NET_REMOTABLE_IMPL(NotaFiscal, CARGOSYSTEM_NotaFiscal)
NET_REMOTABLE_IMPL(NotaFiscalContabilizacao, CARGOSYSTEM_NotaFiscalContabilizacao)
NET_REMOTABLE_IMPL(Volume, CARGOSYSTEM_Volume)
NET_REMOTABLE_IMPL(Canhoto, CARGOSYSTEM_Canhoto)
NET_REMOTABLE_IMPL(Lote, CARGOSYSTEM_Lote)
NET_REMOTABLE_IMPL(Produto, CARGOSYSTEM_Produto)
NET_REMOTABLE_IMPL(FinalidadeProduto, CARGOSYSTEM_FinalidadeProduto)
NET_REMOTABLE_IMPL(MarcaProduto, CARGOSYSTEM_MarcaProduto)
NET_REMOTABLE_IMPL(LinhaSeparacao, CARGOSYSTEM_LinhaSeparacao)
NET_REMOTABLE_IMPL(TipoEmbalagem, CARGOSYSTEM_TipoEmbalagem)
NET_REMOTABLE_IMPL(ProdutoDivisaoCapacidade, CARGOSYSTEM_ProdutoDivisaoCapacidade)
NET_REMOTABLE_IMPL(CanalEntrega, CARGOSYSTEM_CanalEntrega)
NET_REMOTABLE_IMPL(CanalVenda, CARGOSYSTEM_CanalVenda)
NET_REMOTABLE_IMPL(Deposito, CARGOSYSTEM_Deposito)
NET_REMOTABLE_IMPL(BlocosPedidosCarregamento, CARGOSYSTEM_BlocosPedidosCarregamento)
NET_REMOTABLE_IMPL(RateioFreteProduto, CARGOSYSTEM_RateioFreteProduto)
NET_REMOTABLE_IMPL(RateioFreteProdutoComponentes, CARGOSYSTEM_RateioFreteProdutoComponentes)
NET_REMOTABLE_IMPL(EnderecoProduto, CARGOSYSTEM_EnderecoProduto)
NET_REMOTABLE_IMPL(Filiais, CARGOSYSTEM_Filiais)
NET_REMOTABLE_IMPL(Organizacao, CARGOSYSTEM_Organizacao)
NET_REMOTABLE_IMPL(AlteracaoPedido, CARGOSYSTEM_AlteracaoPedido)
NET_REMOTABLE_IMPL(RetornoAlteracaoPedido, CARGOSYSTEM_RetornoAlteracaoPedido)

const Catalogue& OrderProductInvoiceCatalogue() {
    // The pairs at the end of a row map a list member to the element name of its items: Produtos
    // holds Produto elements, ProdutoLotes holds Lote elements. The name cannot be taken from the
    // class, since BlocosCarregamento holds BlocoCarregamento2 objects that are written as
    // BlocoCarregamento. For Filiais and Organizacao, the member and its items share one name.
    // Array types carry service flags separate from their element's: NotaFiscal is flagged for
    // loads and NF-e, ArrayOfNotaFiscal for loads only. When flags change, check both tables.
    static const Catalogue catalogue{
        {
            {&NotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", ServiceLoads | ServiceNFe, {{"Containeres", "Container"}, {"Produtos", "Produto"}, {"Volumes", "Volume"}}},
            {&NotaFiscalContabilizacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalContabilizacao", ServiceLoads | ServiceNFe, {}},
            {&Volume::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "Volume", ServiceLoads | ServiceNFe, {}},
            {&Canhoto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto", ServiceLoads | ServiceNFe, {}},
            {&Lote::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "Lote", ServiceLoads | ServiceNFe, {}},
            {&Produto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto", ServiceLoads | ServiceNFe, {{"Filiais", "Filiais"}, {"Organizacao", "Organizacao"}, {"ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"}, {"ProdutoLotes", "Lote"}}},
            {&FinalidadeProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "FinalidadeProduto", ServiceLoads | ServiceNFe, {}},
            {&MarcaProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "MarcaProduto", ServiceLoads | ServiceNFe, {}},
            {&LinhaSeparacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "LinhaSeparacao", ServiceLoads | ServiceNFe, {}},
            {&TipoEmbalagem::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "TipoEmbalagem", ServiceLoads | ServiceNFe, {}},
            {&ProdutoDivisaoCapacidade::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade", ServiceLoads | ServiceNFe, {}},
            {&CanalEntrega::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "CanalEntrega", ServiceLoads, {}},
            {&CanalVenda::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "CanalVenda", ServiceLoads, {}},
            {&Deposito::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "Deposito", ServiceLoads, {}},
            {&BlocosPedidosCarregamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "BlocosPedidosCarregamento", ServiceLoads, {{"BlocosCarregamento", "BlocoCarregamento"}}},
            {&RateioFreteProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProduto", ServiceLoads, {{"ListaRateioComponentes", "RateioFreteProdutoComponentes"}}},
            {&RateioFreteProdutoComponentes::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProdutoComponentes", ServiceLoads, {}},
            {&EnderecoProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Produtos", "EnderecoProduto", ServiceLoads | ServiceNFe, {}},
            {&Filiais::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "Filiais", ServiceLoads | ServiceNFe, {}},
            {&Organizacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "Organizacao", ServiceLoads | ServiceNFe, {}},
            {&AlteracaoPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "AlteracaoPedido", ServiceLoads, {}},
            {&RetornoAlteracaoPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "RetornoAlteracaoPedido", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::BlocosPedidosCarregamento>>, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfBlocosPedidosCarregamento", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Filiais>>, "Dominio.ObjetosDeValor.WebService.Pedido", "ArrayOfFiliais", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::Lote>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfLote", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::NotaFiscal>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Organizacao>>, "Dominio.ObjetosDeValor.WebService.Pedido", "ArrayOfOrganizacao", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::ProdutoDivisaoCapacidade>>, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfProdutoDivisaoCapacidade", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::Produto>>, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfProduto", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<cargosystem::RateioFreteProdutoComponentes>>, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfRateioFreteProdutoComponentes", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::Volume>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfVolume", ServiceLoads | ServiceNFe},
        }};
    // Being a function-local static, the catalogue is created when first asked for, and C++
    // guarantees a single construction even if threads call together. Callers share this one
    // constant object and must not try to free it.
    return catalogue;
}

}  // namespace cargosystem
