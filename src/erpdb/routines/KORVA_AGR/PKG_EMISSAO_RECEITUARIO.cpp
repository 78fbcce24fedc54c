// KORVA_AGR.PKG_EMISSAO_RECEITUARIO: the agronomic prescriptions of an
// outbound note's pesticide items.
#include <string>

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_AGR, PKG_EMISSAO_RECEITUARIO) {
    // IMPRIME_RECEITUARIO(agronomo, nota): one prescription per item of the
    // note whose order item names a crop and whose single-unit product (the
    // product of the same material and unit with one unit to the box) has a
    // prescription for that crop (the first one registered). Each gets the
    // company's next prescription number, the agronomist's record in force
    // and today's date. Items already issued keep theirs, so running it again
    // adds nothing.
    oraemu::RegisterRoutine(
        "KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"AGRONOMO", Arg(args, 0, "IMPRIME_RECEITUARIO"), false},
                             {"NOTA", Arg(args, 1, "IMPRIME_RECEITUARIO"), false}};
            auto itens = engine.Execute(
                "SELECT I.ID_ITEM_SAIDA_PRODUTO, NS.CODIGO_EMPRESA,"
                "       (SELECT MIN(R.ID_RECEITUARIO) FROM KORVA_AGR.RECEITUARIO R, KORVA_VEN.PRODUTO PU"
                "         WHERE R.SEQUENCIAL_PRODUTO = PU.SEQUENCIAL_PRODUTO"
                "           AND R.ID_CULTURA = IP.ID_CULTURA"
                "           AND PU.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                "           AND PU.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"
                "           AND NVL(PU.QUANTIDADE_CAIXA, 1) = 1) RECEITUARIO"
                "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ITEM_PEDIDO IP,"
                "       KORVA_VEN.PRODUTO P"
                " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA"
                "   AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                "   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
                "   AND IP.ID_CULTURA IS NOT NULL"
                "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_AGR.EMISSAO_RECEITUARIO E"
                "                    WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)"
                " ORDER BY I.ID_ITEM_SAIDA_PRODUTO",
                p);
            auto art = engine.Execute(
                "SELECT MIN(ID_AGRONOMO_ART) FROM KORVA_AGR.AGRONOMO_ART"
                " WHERE ID_AGRONOMO = :AGRONOMO AND NVL(ENCERRADO, 0) = 0",
                p);
            const rtl::Variant registro = art.Rows.empty() ? rtl::Variant() : art.Rows[0][0];
            for (const auto& item : itens.Rows) {
                if (item[2].IsNullOrEmpty()) continue;  // not a pesticide of that crop
                oraemu::Params e{{"ID", ChaveLivre(engine, "KORVA_AGR.SQ_EMISSAO_RECEITUARIO",
                                                   "KORVA_AGR.EMISSAO_RECEITUARIO", "ID_EMISSAO_RECEITUARIO"),
                                  false},
                                 {"EMPRESA", item[1], false},
                                 {"RECEITUARIO", item[2], false},
                                 {"AGRONOMO", p[0].Value, false},
                                 {"ART", registro, false},
                                 {"NOTA", p[1].Value, false},
                                 {"ITEM", item[0], false}};
                engine.Execute(
                    "INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, CODIGO_EMPRESA, NUMERO_RECEITA,"
                    "  ID_RECEITUARIO, ID_AGRONOMO, ID_AGRONOMO_ART, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO,"
                    "  DATA_EMISSAO)"
                    " SELECT :ID, :EMPRESA, NVL(MAX(NUMERO_RECEITA), 0) + 1, :RECEITUARIO, :AGRONOMO, :ART, :NOTA,"
                    "        :ITEM, TRUNC(SYSDATE)"
                    "   FROM KORVA_AGR.EMISSAO_RECEITUARIO WHERE NVL(CODIGO_EMPRESA, -1) = NVL(:EMPRESA, -1)",
                    e);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
