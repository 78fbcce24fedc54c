#pragma once
// The automatic inbound tax rules: the switch and start date of
// KORVA.CONFIG_KORVA, and one lookup per tax over its rule table
// (KORVA_FIS.PARAMETRO_IMP_ENT_ICMS, _IPI, _PISCOFINS), read only. Each
// routine runs one statement on a query of its own; nothing is cached, so a
// change to a rule table applies to the next item entered.
#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

// A rule found: one element per column of the lookup's select list, in its
// fixed order (callers index it by position), each as the database gave it
// (null stays null). Nothing found: one element, the integer 0. Element 0
// greater than 0 is the rule's id.
using TRetornaRegra = std::vector<rtl::Variant>;

namespace U_RegraImpostoEntrada {

// Positions of the ICMS rule (32 elements).
enum PosicaoRegraICMS : int {
    icmsId = 0, icmsCategoria, icmsUFOrigem, icmsUFDestino, icmsNatureza, icmsEnquadramento, icmsDataInicial,
    icmsDataFinal, icmsCFOP, icmsCST, icmsAliquota, icmsAliquotaReducao, icmsPercSTInterno, icmsPercSTMVA,
    icmsPercSTReducao, icmsAliquotaDiferimento, icmsUsuarioCriacao, icmsDataCriacao, icmsUsuarioAlteracao,
    icmsDataAlteracao, icmsClassificacaoFiscal, icmsAliquotaDiferencial, icmsCreditaICMS, icmsCreditaICMSST,
    icmsCreditaDiferencialAliquota, icmsFormatoICMSSTRetido, icmsAliquotaOrigem, icmsAliquotaICMSInterno,
    icmsMotRedAdRem, icmsAdRemICMSReten, icmsAdRemICMSRet, icmsPercentualDestino,
    icmsPosicoes
};
// Positions of the IPI rule (14 elements).
enum PosicaoRegraIPI : int {
    ipiId = 0, ipiCategoria, ipiEntidade, ipiDataInicial, ipiDataFinal, ipiCST, ipiAliquota, ipiUsuarioCriacao,
    ipiDataCriacao, ipiUsuarioAlteracao, ipiDataAlteracao, ipiClassificacaoFiscal, ipiCreditaIPI, ipiDebitaIPI,
    ipiPosicoes
};
// Positions of the PIS/COFINS rule (19 elements).
enum PosicaoRegraPisCofins : int {
    pcId = 0, pcCategoria, pcEnquadramento, pcEntidade, pcDataInicial, pcDataFinal, pcBaseCredito, pcTipoCredito,
    pcCST, pcAliquotaPis, pcAliquotaCofins, pcCreditoPresumido, pcUsuarioCriacao, pcDataCriacao,
    pcUsuarioAlteracao, pcDataAlteracao, pcClassificacaoFiscal, pcCreditaPis, pcCreditaCofins,
    pcPosicoes
};

// True when KORVA.CONFIG_KORVA has a row whose INICIO_IMPOSTO_ENTRADA_AUTO
// is set. Database errors reach the caller.
bool ImpostoEntradaAutomaticoAtivo();
// INICIO_IMPOSTO_ENTRADA_AUTO as a date-time, Null without a row (or with
// the column empty). Database errors reach the caller.
rtl::Variant InicioImpostoEntradaAutomatico();

// The rule that fits an inbound item, by priority; the not-found array when
// none fits or the statement fails (nothing is shown or raised). The
// validity window is inclusive and compared by day; 0 in a key argument is
// "not informed" and matches only rules that leave that key unset.
TRetornaRegra BuscaRegraImpostoEntradaICMS(int64_t sequencial_categoria_entrada, std::string_view uf_origem,
                                           std::string_view uf_destino, int64_t natureza_estabelecimento,
                                           int64_t enquadramento_estabelecimento, int64_t id_classificacao_fiscal,
                                           rtl::TDateTime Data_entrada);
TRetornaRegra BuscaRegraImpostoEntradaIPI(int64_t sequencial_categoria_entrada, int64_t id_classificacao_fiscal,
                                          int64_t id_entidade, rtl::TDateTime Data_entrada);
TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int64_t sequencial_categoria_entrada,
                                                int64_t id_classificacao_fiscal,
                                                int64_t enquadramento_estabelecimento, int64_t id_entidade,
                                                rtl::TDateTime Data_entrada);

// Whether a lookup's answer is a rule (element 0 greater than 0).
bool RegraLocalizada(const TRetornaRegra& Regra);

}  // namespace U_RegraImpostoEntrada
