#pragma once
// The billing undos delete the document's titles; a title the customer
// already paid, or the plant already paid to a supplier, in part or in
// whole, must stop them, or the money would vanish with it. A cancellation
// follows the tax authority and is not refused: it takes only the titles no
// money moved on and leaves the others open for the clerk to settle (refund
// or credit).
#include <string>

#include "oraemu/Engine.h"

namespace erpdb::routines {

// A KORVA_FIN.TITULO_RECEBER row nothing was received on. DATA_BAIXA alone
// is not enough: it is set only once nothing is left open.
inline constexpr const char* kNadaRecebido = "DATA_BAIXA IS NULL AND NVL(VALOR_RECEBIDO, 0) = 0";

// A KORVA_FIN.TITULO_PAGAR row nothing was paid on: not settled, no paid
// value kept on it, no payment (reversals taken out) in the payables and no
// bank payment row at all. A reversed payment keeps its row, and the
// title's foreign key refuses the delete while any row is there, so such a
// title counts as paid. NOT IN, not a correlated NOT EXISTS: the condition
// also runs on an unnamed view of the titles, which a subquery could not
// name; a payment's title key is never null.
inline constexpr const char* kNadaPago =
    "DATA_BAIXA IS NULL AND NVL(VALOR_PAGO, 0) = 0"
    " AND KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(SEQUENCIAL_TITULO_PAGAR) = 0"
    " AND SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT PT.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.PAGAMENTO_TITULO PT)";

// A condition on KORVA_FIN.TITULO_RECEBER: the titles of the outbound notes
// that `notas` lists (a bind, or a query of their keys), billed on one of
// them or linked to one through KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER, as
// a title added on the note's screen is; each title once.
inline std::string TitulosDasNotas(const std::string& notas) {
    return "(SEQUENCIAL_NOTA_SAIDA IN (" + notas +
           ") OR SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER "
           "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA IN (" +
           notas + ")))";
}

// Cancels ('C') the receivable titles that `quais` (a condition on
// KORVA_FIN.TITULO_RECEBER over the binds in `p`) selects and nothing was
// received on: a cancelled document takes them; one with a receipt stays
// open for the receivables to settle.
inline void CancelaTitulosSemRecebimento(oraemu::Engine& engine, const std::string& quais, oraemu::Params& p) {
    engine.Execute(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO = 'C' WHERE ") + kNadaRecebido + " AND " +
                       quais,
                   p);
}

// What hangs on a receivable title by its key: its stored slips,
// instructions, observations, comments and attachments. A deleted title
// takes them with it, or the next title given its key would find them as
// its own, an abatement taking its value off the new slip.
inline constexpr const char* kDoTituloReceber[] = {
    "KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA_FIN.INSTRUCAO_TITULO", "KORVA_FIN.TITULO_RECEBER_OBSERVACAO",
    "KORVA_FIN.COMENTARIO_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER_ANEXO"};

// What hangs on a payable title by its key: its cost lines, payment
// modality, occurrence history, attachments and approval events (a title
// finding another's would open approved or vistado, locked against change
// and deletion).
inline constexpr const char* kDoTituloPagar[] = {"KORVA_FIN.CUSTO_TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR_MODALIDADE",
                                                 "KORVA_FIN.HISTORICO_OCORRENCIA", "KORVA_FIN.TITULO_PAGAR_ANEXOS",
                                                 "KORVA_FIN.TITULO_PAGAR_APROVACAO"};

namespace detail {
template <size_t N>
void ExcluiTitulos(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos,
                   const char* const (&dependentes)[N], const std::string& chave) {
    for (const char* tabela : dependentes)
        engine.Execute(std::string("DELETE FROM ") + tabela + " WHERE " + chave + " IN (SELECT " + chave + deTitulos +
                           ")",
                       p);
    engine.Execute("DELETE" + deTitulos, p);
}
}  // namespace detail

// Deletes the receivable titles that `deTitulos` selects (" FROM
// KORVA_FIN.TITULO_RECEBER WHERE ...", binds in `p`) with what hangs on them.
inline void ExcluiTitulosReceber(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos) {
    detail::ExcluiTitulos(engine, p, deTitulos, kDoTituloReceber, "SEQUENCIAL_TITULO_RECEBER");
}

// Deletes the payable titles that `deTitulos` selects (" FROM
// KORVA_FIN.TITULO_PAGAR WHERE ...", binds in `p`) with what hangs on them.
inline void ExcluiTitulosPagar(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos) {
    detail::ExcluiTitulos(engine, p, deTitulos, kDoTituloPagar, "SEQUENCIAL_TITULO_PAGAR");
}

namespace detail {
inline void RecusaSeMovimentado(oraemu::Engine& engine, oraemu::Params& p, const std::string& colunas,
                                const std::string& deTitulos, const char* nada, const std::string& mensagem) {
    auto movimentados = engine.Execute(
        "SELECT COUNT(*) FROM (SELECT " + colunas + deTitulos + ") WHERE NOT (" + nada + ")", p);
    if (movimentados.Rows[0][0].AsFloat() > 0) throw oraemu::EOracleError(20001, mensagem);
}
}  // namespace detail

// ORA-20001 "<documento> tem título recebido: o faturamento não pode ser
// desfeito." when a title that `deTitulos` selects (" FROM
// KORVA_FIN.TITULO_RECEBER WHERE ...", binds in `p`) is settled
// (DATA_BAIXA) or received in part (VALOR_RECEBIDO).
inline void RecusaTituloRecebido(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos,
                                 const std::string& documento) {
    detail::RecusaSeMovimentado(engine, p, "DATA_BAIXA, VALOR_RECEBIDO", deTitulos, kNadaRecebido,
                                documento + " tem título recebido: o faturamento não pode ser desfeito.");
}

// ORA-20001 "<documento> tem título pago: o faturamento não pode ser
// desfeito." when a title that `deTitulos` selects (" FROM
// KORVA_FIN.TITULO_PAGAR WHERE ...") is paid in part or in whole.
inline void RecusaTituloPago(oraemu::Engine& engine, oraemu::Params& p, const std::string& deTitulos,
                             const std::string& documento) {
    detail::RecusaSeMovimentado(engine, p, "DATA_BAIXA, VALOR_PAGO, SEQUENCIAL_TITULO_PAGAR", deTitulos, kNadaPago,
                                documento + " tem título pago: o faturamento não pode ser desfeito.");
}

}  // namespace erpdb::routines
