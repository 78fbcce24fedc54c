#include "freight/cargosystem/OrderProductInvoiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(NotaFiscal, CARGOSYSTEM_NotaFiscal)
NET_REMOTABLE_IMPL(Canhoto, CARGOSYSTEM_Canhoto)
NET_REMOTABLE_IMPL(Produto, CARGOSYSTEM_Produto)
NET_REMOTABLE_IMPL(RateioFreteProduto, CARGOSYSTEM_RateioFreteProduto)
NET_REMOTABLE_IMPL(AlteracaoPedido, CARGOSYSTEM_AlteracaoPedido)
NET_REMOTABLE_IMPL(RetornoAlteracaoPedido, CARGOSYSTEM_RetornoAlteracaoPedido)

const Catalogue& OrderProductInvoiceCatalogue() {
    static const Catalogue catalogue{
        {
            {&NotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", ServiceLoads | ServiceNFe, {}},
            {&Canhoto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto", ServiceLoads | ServiceNFe, {}},
            {&Produto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto", ServiceLoads | ServiceNFe, {}},
            {&RateioFreteProduto::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProduto", ServiceLoads, {}},
            {&AlteracaoPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "AlteracaoPedido", ServiceLoads, {}},
            {&RetornoAlteracaoPedido::ClassInfo, "Dominio.ObjetosDeValor.WebService.Pedido", "RetornoAlteracaoPedido", ServiceLoads, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
