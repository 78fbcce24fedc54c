// KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(pedido, nota, reimprimir): the
// cancellation of an invoiced note. The note becomes "C"; with reimprimir 1
// a copy of it in "G" (in NF-e production under the next NF-e number of its
// series) takes its tax lines, discounts, referenced documents, items,
// boxes and titles for the reprint, without it the note's titles
// nothing was received on are cancelled too (one with a receipt stays open
// for the receivables); the order is cancelled once none of its notes is
// left alive.
#include <string>

#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The rows of `tabela` under `antigo` in `pai`, copied under `novo`; with
// `chave`, each copy takes a key of its own from `sequencia`.
void CopiaFilhas(oraemu::Engine& engine, const std::string& tabela, const std::string& pai, const rtl::Variant& antigo,
                 const rtl::Variant& novo, const std::string& sequencia = "", const std::string& chave = "") {
    oraemu::Params p{{"ANTIGO", antigo, false}};
    auto linhas = engine.Execute(
        "SELECT * FROM " + tabela + " WHERE " + pai + " = :ANTIGO" + (chave.empty() ? "" : " ORDER BY " + chave), p);
    for (auto& r : linhas.Rows) {
        Linha linha{&linhas.Columns, r};
        if (!chave.empty()) linha.Define(chave, ChaveLivre(engine, sequencia, tabela, chave));
        linha.Define(pai, novo);
        Insere(engine, tabela, linha);
    }
}

// The copy of the cancelled note, of its tax lines, discounts and
// referenced documents (which its print and its NF-e read) and of its items
// with their boxes; the order's boxes and the titles of the old items and
// note move to the copy.
void CopiaParaReimpressao(oraemu::Engine& engine, const rtl::Variant& nota) {
    oraemu::Params p{{"NOTA", nota, false}};
    auto cab = engine.Execute("SELECT * FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
    Linha copia{&cab.Columns, cab.Rows[0]};
    const rtl::Variant nova = ChaveLivre(engine, "KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    copia.Define("SEQUENCIAL_NOTA_SAIDA", nova);
    copia.Define("SITUACAO", rtl::Variant("G"));
    copia.Define("ID_NOTA_FISCAL", rtl::Variant());
    copia.Define("OBSERVACOES_LIVROS_FISCAIS", rtl::Variant());
    // An NF-e in production goes out under the note's own number, which
    // the tax service holds as cancelled for good: the copy takes the next
    // one of its NF-e series. Any other copy keeps the number (a form's
    // print numbers it).
    const rtl::Variant empresa = copia.Valor("CODIGO_EMPRESA");
    oraemu::Params e{{"EMPRESA", empresa, false}};
    auto nfe = engine.Execute(
        "SELECT 1 FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"
        "   AND NVL(UTILIZA_NFE, 0) = 1 AND NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) = 1",
        e);
    if (!nfe.Rows.empty()) {
        const rtl::Variant numero = NumeroNaSerieNFe(engine, empresa, copia.Valor("ESPECIE"), copia.Valor("SERIE"));
        if (!numero.IsNullOrEmpty()) copia.Define("NOTA_SAIDA", numero);
    }
    Insere(engine, "KORVA_MAT.NOTA_SAIDA", copia);

    auto itens = engine.Execute(
        "SELECT * FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY ID_ITEM_SAIDA_PRODUTO", p);
    for (auto& r : itens.Rows) {
        Linha item{&itens.Columns, r};
        const rtl::Variant antigo = item.Valor("ID_ITEM_SAIDA_PRODUTO");
        const rtl::Variant novo =
            ChaveLivre(engine, "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO");
        item.Define("ID_ITEM_SAIDA_PRODUTO", novo);
        item.Define("SEQUENCIAL_NOTA_SAIDA", nova);
        // the copy's NF-e item comes with its own record
        item.Define("ID_ITEM_NOTA", rtl::Variant());
        Insere(engine, "KORVA_VEN.ITEM_SAIDA_PRODUTO", item);
        oraemu::Params m{{"NOVO", novo, false}, {"ANTIGO", antigo, false}};
        CopiaFilhas(engine, "KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", "ID_ITEM_SAIDA_PRODUTO", antigo, novo,
                    "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE", "ID_ITEM_SAIDA_PRODUTO_LOTE");
        engine.Execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET ID_ITEM_SAIDA_PRODUTO = :NOVO "
                       " WHERE ID_ITEM_SAIDA_PRODUTO = :ANTIGO",
                       m);
    }
    oraemu::Params t{{"NOVA", nova, false}, {"NOTA", nota, false}};
    CopiaFilhas(engine, "KORVA_FIS.TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA", nota, nova);
    CopiaFilhas(engine, "KORVA_MAT.NOTA_SAIDA_DESCONTO", "SEQUENCIAL_NOTA_SAIDA", nota, nova,
                "KORVA_MAT.SQ_NOTA_SAIDA_DESCONTO", "ID_NOTA_SAIDA_DESCONTO");
    CopiaFilhas(engine, "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS", "SEQUENCIAL_NOTA_SAIDA", nota, nova,
                "KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO", "ID_NOTA_SAIDA_DOCUMENTOS");
    engine.Execute("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :NOVA "
                   " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                   t);
    engine.Execute("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :NOVA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                   t);
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_PEDIDO_CANCELAR_NOTA) {
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "CANCELAR_NOTA_SAIDA";
            const rtl::Variant pedido = Arg(args, 0, nome);
            const rtl::Variant nota = Arg(args, 1, nome);
            const rtl::Variant reimprimir = Arg(args, 2, nome);
            oraemu::Params p{{"NOTA", nota, false}, {"PEDIDO", pedido, false}};
            auto atual = engine.Execute("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
            if (atual.Rows.empty())
                throw oraemu::EOracleError(20001, "Nota de saída " + rtl::VarToStr(nota) + " não encontrada.");
            if (atual.Rows[0][0].AsString() == "C")
                throw oraemu::EOracleError(20001, "Nota de saída " + rtl::VarToStr(nota) + " já está cancelada.");
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
            const bool reimprime = !reimprimir.IsNullOrEmpty() && reimprimir.AsFloat() == 1;
            // A reprint's copy takes the titles over; without one those
            // nothing was received on go with the note.
            if (reimprime)
                CopiaParaReimpressao(engine, nota);
            else
                CancelaTitulosEmAberto(engine, ":NOTA", p);
            auto vivas = engine.Execute("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA "
                                        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SITUACAO <> 'C'",
                                        p);
            if (vivas.Rows[0][0].AsFloat() == 0)
                engine.Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = 0 "
                               " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                               p);
            else if (reimprime)
                engine.Execute("UPDATE KORVA_VEN.PEDIDO SET REIMPRIMIR_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
