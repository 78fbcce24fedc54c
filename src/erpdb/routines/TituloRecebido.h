#pragma once
// The billing undos delete the document's receivable titles; a title the
// customer already paid, in part or in whole, must stop them, or the money
// received would vanish from the receivables with it.
#include <string>

#include "oraemu/Engine.h"

namespace erpdb::routines {

// ORA-20001 "<documento> tem título recebido: o faturamento não pode ser
// desfeito." when a title that `deTitulos` selects (" FROM
// KORVA_FIN.TITULO_RECEBER WHERE ...", binds in `p`) is settled
// (DATA_BAIXA) or received in part (VALOR_RECEBIDO).
inline void RecusaTituloRecebido(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos,
                                 const std::string& documento) {
    auto recebidos = engine.Execute("SELECT COUNT(*) FROM (SELECT DATA_BAIXA, VALOR_RECEBIDO" + deTitulos +
                                        ") WHERE DATA_BAIXA IS NOT NULL OR NVL(VALOR_RECEBIDO, 0) <> 0",
                                    p);
    if (recebidos.Rows[0][0].AsFloat() > 0)
        throw oraemu::EOracleError(20001, documento + " tem título recebido: o faturamento não pode ser desfeito.");
}

}  // namespace erpdb::routines
