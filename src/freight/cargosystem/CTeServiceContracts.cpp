#include "freight/cargosystem/CTeServiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(DadosAverbacao, CARGOSYSTEM_DadosAverbacao)
NET_REMOTABLE_IMPL(ApoliceSeguro, CARGOSYSTEM_ApoliceSeguro)
NET_REMOTABLE_IMPL(Seguradora, CARGOSYSTEM_Seguradora)
NET_REMOTABLE_IMPL(CTeAverbacao, CARGOSYSTEM_CTeAverbacao)
NET_REMOTABLE_IMPL(CCe, CARGOSYSTEM_CCe)
NET_REMOTABLE_IMPL(CampoCCe, CARGOSYSTEM_CampoCCe)
NET_REMOTABLE_IMPL(CamposCCe, CARGOSYSTEM_CamposCCe)
NET_REMOTABLE_IMPL(CTeFatura, CARGOSYSTEM_CTeFatura)
NET_REMOTABLE_IMPL(FaturasCTe, CARGOSYSTEM_FaturasCTe)
NET_REMOTABLE_IMPL(Faturas, CARGOSYSTEM_Faturas)
NET_REMOTABLE_IMPL(Titulo, CARGOSYSTEM_Titulo)
NET_REMOTABLE_IMPL(SituacaoCTe, CARGOSYSTEM_SituacaoCTe)
NET_REMOTABLE_IMPL(CTeComplementar2, CARGOSYSTEM_CTeComplementar2)
NET_REMOTABLE_IMPL(Ocorrencia, CARGOSYSTEM_Ocorrencia)
NET_REMOTABLE_IMPL(Pedido5, CARGOSYSTEM_Pedido5)
NET_REMOTABLE_IMPL(DadosCTes, CARGOSYSTEM_DadosCTes)
NET_REMOTABLE_IMPL(TokenCte, CARGOSYSTEM_TokenCte)
NET_REMOTABLE_IMPL(DadosDoMercante, CARGOSYSTEM_DadosDoMercante)
NET_REMOTABLE_IMPL(RequestAnulacaoGerencial, CARGOSYSTEM_RequestAnulacaoGerencial)
NET_REMOTABLE_IMPL(RetornoIntegracaoPagamento, CARGOSYSTEM_RetornoIntegracaoPagamento)

const Catalogue& CTeServiceCatalogue() {
    static const Catalogue catalogue{
        {
            {&DadosAverbacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao", ServiceCTe, {}},
            {&ApoliceSeguro::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ApoliceSeguro", ServiceCTe, {}},
            {&Seguradora::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguradora", ServiceCTe, {}},
            {&CTeAverbacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao", ServiceCTe, {}},
            {&CCe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CCe", ServiceCTe, {{"CampoCCe", "CampoCCe"}}},
            {&CampoCCe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CampoCCe", ServiceCTe, {}},
            {&CamposCCe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CamposCCe", ServiceCTe, {{"CampoCCe", "CampoCCe"}}},
            {&CTeFatura::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura", ServiceCTe, {}},
            {&FaturasCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "FaturasCTe", ServiceCTe, {{"Faturas", "Faturas"}}},
            {&Faturas::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "Faturas", ServiceCTe, {}},
            {&Titulo::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "Titulo", ServiceCTe, {}},
            {&SituacaoCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe", ServiceCTe, {}},
            {&CTeComplementar2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar", ServiceCTe, {}},
            {&Ocorrencia::ClassInfo, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia", ServiceCTe, {{"Pedidos", "Pedido"}}},
            {&Pedido5::ClassInfo, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido", ServiceCTe, {}},
            {&DadosCTes::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "DadosCTes", ServiceCTe, {{"ListaCte", "CTe"}}},
            {&TokenCte::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte", ServiceCTe, {}},
            {&DadosDoMercante::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "DadosDoMercante", ServiceCTe, {}},
            {&RequestAnulacaoGerencial::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "RequestAnulacaoGerencial", ServiceCTe, {}},
            {&RetornoIntegracaoPagamento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento", ServiceCTe, {}},
        },
        {
            {&ListOf<net::Owned<CampoCCe>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCampoCCe", ServiceCTe},
            {&ListOf<net::Owned<Faturas>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfFaturas", ServiceCTe},
            {&ListOf<net::Owned<Pedido5>>, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "ArrayOfPedido", ServiceCTe},
            {&ListOf<net::Owned<CTe>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", ServiceCTe},
        }};
    return catalogue;
}

}  // namespace cargosystem
