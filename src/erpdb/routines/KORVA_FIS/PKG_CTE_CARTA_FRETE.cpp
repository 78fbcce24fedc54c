// KORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE: the inbound invoices of
// a CT-e's freight letters, the subcontracted carrier's bill to the plant.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_CTE_CARTA_FRETE) {
    // (id_cte): for each freight letter of the CT-e that no inbound invoice
    // names yet, an inbound invoice of the subcontracted carrier's supplier
    // for the letter's subcontracted value (a service: its only part of the
    // note's total, as an imported CT-e's is), numbered as the letter is (the
    // CT-e's series and number read as one number), pointing back to the
    // letter; an application error when the CT-e has no freight letter.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params id{{"ID", Arg(args, 0, "GERAR_NOTA_ENTRADA_CARTA_FRETE"), false}};
            auto cartas = engine.Execute(
                "SELECT CF.SEQUENCIAL_CARTA_FRETE, TO_NUMBER(C.SERIE || C.NUMERO_DOCUMENTO),"
                "       NVL(CF.VALOR_SUBCONTRATACAO, 0), C.CODIGO_EMPRESA,"
                "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR F"
                "         WHERE F.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE),"
                "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA NE"
                "         WHERE NE.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"
                "  FROM KORVA_FIS.CTE_CARTA_FRETE CF"
                "  JOIN KORVA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE"
                " WHERE CF.ID_CTE = :ID ORDER BY CF.SEQUENCIAL_CARTA_FRETE",
                id);
            if (cartas.Rows.empty())
                throw oraemu::EOracleError(20001, "CT-e sem carta frete para gerar a nota de entrada.");
            for (const auto& c : cartas.Rows) {
                if (c[5].AsInteger() > 0) continue;
                auto seq = engine.Execute("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL");
                oraemu::Params p{{"NE", seq.Rows.at(0).at(0), false},
                                 {"E", c[3], false},
                                 {"NUM", c[1], false},
                                 {"V", c[2], false},
                                 {"F", c[4], false},
                                 {"CF", c[0], false},
                                 {"U", rtl::Variant(engine.GetSession().User), false}};
                engine.Execute(
                    "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE,"
                    " DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, VALOR_SERVICO, CODIGO_FORNECEDOR,"
                    " SEQUENCIAL_CARTA_FRETE, SITUACAO, USUARIO)"
                    " VALUES (:NE, :E, :NUM, 'CF', TRUNC(SYSDATE), TRUNC(SYSDATE), 0, :V, :V, :F, :CF, 'D', :U)",
                    p);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
