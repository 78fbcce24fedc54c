#include "freight/cargosystem/CTeServiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(DadosAverbacao, CARGOSYSTEM_DadosAverbacao)
NET_REMOTABLE_IMPL(CTeAverbacao, CARGOSYSTEM_CTeAverbacao)
NET_REMOTABLE_IMPL(CTeFatura, CARGOSYSTEM_CTeFatura)
NET_REMOTABLE_IMPL(FaturasCTe, CARGOSYSTEM_FaturasCTe)
NET_REMOTABLE_IMPL(Titulo, CARGOSYSTEM_Titulo)
NET_REMOTABLE_IMPL(SituacaoCTe, CARGOSYSTEM_SituacaoCTe)
NET_REMOTABLE_IMPL(CTeComplementar2, CARGOSYSTEM_CTeComplementar2)

const Catalogue& CTeServiceCatalogue() {
    static const Catalogue catalogue{
        {
            {&DadosAverbacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao", ServiceCTe, {}},
            {&CTeAverbacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao", ServiceCTe, {}},
            {&CTeFatura::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura", ServiceCTe, {}},
            {&FaturasCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "FaturasCTe", ServiceCTe, {}},
            {&Titulo::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "Titulo", ServiceCTe, {}},
            {&SituacaoCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe", ServiceCTe, {}},
            {&CTeComplementar2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar", ServiceCTe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
