// KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA: the note against its
// physical reception, one row per material of the note: what the note
// declares and what the receptions of its number, series and supplier
// weighed and counted. A reception short of the note's weight by more than
// the company's weight-loss limit (a percentage) asks for a manual
// adjustment (DIFERENCA_AJUSTE_MANUAL 1). Re-invoicing, adjustments, exits,
// complements and returns have no source here and stay 0.
#include <string>
#include <vector>

#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"

namespace erpdb::routines {

using oraemu::Decimal;

namespace {

// The received goods of the note, each under the material of its product:
// its weight and the counting rule (a product packed by composition counts
// its composition's quantities; one not counted by quantity counts one per
// item; else the item's quantity, none counted as one).
const char* const kRecepcao =
    "SELECT PR.CODIGO_MATERIAL, NVL(SUM(IR.PESO), 0) PESO,"
    "       NVL(SUM(CASE WHEN PR.ROMANEIO_COMPOSICAO = 1 THEN"
    "                         (SELECT NVL(SUM(CQ.QUANTIDADE), 0) FROM KORVA_VEN.COMPOSICAO CQ"
    "                           WHERE CQ.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)"
    "                    WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1"
    "                    WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1"
    "                    ELSE IR.QUANTIDADE END), 0) QTDE"
    "  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR FO, KORVA_VEN.RECEPCAO_PRODUTO RP,"
    "       KORVA_VEN.ITEM_RECEPCAO_PRODUTO IR, KORVA_VEN.PRODUTO PR"
    " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
    "   AND FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
    "   AND RP.NUMERO_NOTA_ENTRADA = NE.NOTA_ENTRADA AND RP.SERIE = NE.SERIE AND RP.ID_ENTIDADE = FO.ID_ENTIDADE"
    "   AND IR.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO"
    "   AND PR.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO"
    " GROUP BY PR.CODIGO_MATERIAL";

const std::vector<oraemu::PipeColumn> kColunas = {
    {"CODIGO_MATERIAL", "VARCHAR2(20)"},   {"DESCRICAO", "VARCHAR2(200)"},
    {"UNIDADE", "VARCHAR2(6)"},            {"TOLERANCIA", "NUMBER(15,4)"},
    {"QTDE_NOTA", "NUMBER(15,4)"},         {"PESO_NOTA", "NUMBER(15,4)"},
    {"QTDE_RECEPCAO", "NUMBER(15,4)"},     {"PESO_RECEPCAO", "NUMBER(15,4)"},
    {"QTDE_REFATURAMENTO", "NUMBER(15,4)"}, {"PESO_REFATURAMENTO", "NUMBER(15,4)"},
    {"AJUSTE_ENTRADA", "NUMBER(15,4)"},    {"AJUSTE_ENTRADA_PC", "NUMBER(15,4)"},
    {"AJUSTE_SAIDA", "NUMBER(15,4)"},      {"AJUSTE_SAIDA_PC", "NUMBER(15,4)"},
    {"QUANTIDADE_SAIDA", "NUMBER(15,4)"},  {"PESO_SAIDA", "NUMBER(15,4)"},
    {"QTDE_NF_COMPLEMENTO", "NUMBER(15,4)"}, {"PESO_NF_COMPLEMENTO", "NUMBER(15,4)"},
    {"QTDE_NF_DEVOLUCAO", "NUMBER(15,4)"}, {"PESO_NF_DEVOLUCAO", "NUMBER(15,4)"},
    {"DIFERENCA_QTDE", "NUMBER(15,4)"},    {"DIFERENCA_PESO", "NUMBER(15,4)"},
    {"DIFERENCA_AJUSTE_MANUAL", "NUMBER(1)"}, {"DESCONSIDERAR", "VARCHAR2(1)"},
    {"COMO_RESOLVER", "VARCHAR2(500)"}};

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_ENTRADA_DIVERGENCIA) {
    oraemu::RegisterPipelined(
        "KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", kColunas, 1,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "PPL_DIVERGENCIA_NOTA"), false}};
            // The note's quantity per material; a material sold by the kilogram
            // weighs what it counts.
            auto nota = engine.Execute(
                "SELECT IE.CODIGO_MATERIAL, MAX(M.NOME), MAX(M.CODIGO_UNIDADE_MEDIDA), NVL(SUM(IE.QUANTIDADE), 0),"
                "       NVL(MAX(PF.LIMITE_QUEBRA_PESO), 0)"
                "  FROM KORVA_MAT.ITEM_ENTRADA IE, KORVA_MAT.MATERIAL M, KORVA_MAT.NOTA_ENTRADA NE,"
                "       KORVA_FIN.PARAMETROS PF"
                " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA"
                "   AND M.CODIGO_MATERIAL(+) = IE.CODIGO_MATERIAL AND PF.CODIGO_EMPRESA(+) = NE.CODIGO_EMPRESA"
                " GROUP BY IE.CODIGO_MATERIAL ORDER BY IE.CODIGO_MATERIAL",
                p);
            auto recebido = engine.Execute(kRecepcao, p);
            oraemu::PipeRows linhas;
            for (const auto& n : nota.Rows) {
                // A null material (an item or product without one) matches
                // nothing, as a null comparison in the database.
                double qtdeRecepcao = 0, pesoRecepcao = 0;
                for (const auto& r : recebido.Rows)
                    if (!n[0].IsNull() && !r[0].IsNull() && r[0].AsString() == n[0].AsString()) {
                        pesoRecepcao = NumOuZero(r[1]);
                        qtdeRecepcao = NumOuZero(r[2]);
                    }
                const double qtdeNota = NumOuZero(n[3]), tolerancia = NumOuZero(n[4]);
                // an unregistered material has no unit: not weighed
                const double pesoNota = rtl::VarToStr(n[2]) == "KG" ? qtdeNota : 0;
                // In decimals, as the database computes: a loss of exactly the
                // limit is within it.
                const Decimal quebra = Decimal::Of(pesoNota) - Decimal::Of(pesoRecepcao);
                const Decimal limite =
                    Decimal::Divide(Decimal::Of(pesoNota) * Decimal::Of(tolerancia), Decimal::Of(int64_t(100)));
                const int ajuste = pesoNota > 0 && Compare(quebra, limite) > 0 ? 1 : 0;
                const double diferencaQtde = (Decimal::Of(qtdeRecepcao) - Decimal::Of(qtdeNota)).ToDouble();
                const rtl::Variant zero(0.0);
                linhas.push_back({n[0], n[1], n[2], rtl::Variant(tolerancia), rtl::Variant(qtdeNota),
                                  rtl::Variant(pesoNota), rtl::Variant(qtdeRecepcao), rtl::Variant(pesoRecepcao), zero,
                                  zero, zero, zero, zero, zero, zero, zero, zero, zero, zero, zero,
                                  rtl::Variant(diferencaQtde), rtl::Variant(quebra.Negated().ToDouble()),
                                  rtl::Variant(int64_t(ajuste)), rtl::Variant(std::string("0")),
                                  rtl::Variant(ajuste ? std::string("Ajustar manualmente a quebra de peso da recepção")
                                                      : std::string())});
            }
            return linhas;
        });
}

}  // namespace erpdb::routines
