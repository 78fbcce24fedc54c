/*
 * Runs one parameterised UPDATE that stores or removes an import failure text, in either of two
 * tables that share the same column names.
 */
#include "foundation/aberturas/ImportacaoMultiCTe.h"

#include "db/Params.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"

namespace Aberturas {

void GravaLogErroMultiCTe(bool Complementar, int ProtocoloIntegracao, const std::string& Mensagem) {
    foundation_detail::Consulta q;
    q.Linha(Complementar ? "UPDATE KORVA_VEN.MULTICTE_COMPLEMENTAR " : "UPDATE KORVA_VEN.ITEM_MULTICTE ")
        .Linha("   SET CTE_LOG_ERROS = :CTE_LOG_ERROS ")
        .Linha(" WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO ");
    q.ParamByName("CTE_LOG_ERROS").DataType = db::ftMemo;
    // An empty message is written as null, with the parameter still typed as memo.
    if (Mensagem.empty())
        q.ParamByName("CTE_LOG_ERROS").Clear();
    else
        q.ParamByName("CTE_LOG_ERROS").SetAsString(Mensagem);
    q.ParamByName("PROTOCOLO_INTEGRACAO").SetAsInteger(ProtocoloIntegracao);
    q.ExecSQL();
}

}  // namespace Aberturas
