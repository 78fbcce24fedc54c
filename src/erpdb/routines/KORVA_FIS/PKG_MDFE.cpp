// KORVA_FIS.PKG_MDFE: the cargo manifest of a billed loading list.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_MDFE) {
    // FATURAR_MDFE_ROMANEIO(sequencial_romaneio, tipo): the list's MDF-e in
    // typing (situation "D", normal emission, model 58, series 1, the
    // company's next number, the list's company as issuer, its truck, dated
    // now) carrying the NF-e of the list's invoices, closed (SITUACAO_FECHAMENTO
    // "F") so that the manager takes it: nothing in the module closes a
    // manifest the billing generated. A list whose MDF-e is still in typing
    // or processing gets the missing invoices added to it and its totals
    // summed again; a list without invoices gets none.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "FATURAR_MDFE_ROMANEIO";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}};
            auto romaneio =
                engine.Execute("SELECT CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", p);
            if (romaneio.Rows.empty())
                throw oraemu::EOracleError(20001, "Romaneio " + rtl::VarToStr(p[0].Value) + " não encontrado.");
            auto notas = engine.Execute(
                "SELECT NS.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA NS "
                " WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.ID_NOTA_FISCAL IS NOT NULL "
                " ORDER BY NS.NOTA_SAIDA",
                p);
            if (notas.Rows.empty()) return rtl::Variant();
            auto atual = engine.Execute(
                "SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE "
                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO IN ('D', 'P')",
                p);
            rtl::Variant id = atual.Rows[0][0];
            if (id.IsNullOrEmpty()) {
                id = engine.Execute("SELECT NVL(MAX(ID_MDFE), 0) + 1 FROM KORVA_FIS.MDFE").Rows[0][0];
                oraemu::Params m{{"ID", id, false}, {"ROMANEIO", p[0].Value, false}, {"EMPRESA", romaneio.Rows[0][0], false}};
                engine.Execute("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_EMPRESA, "
                               "MODELO_CODIGO_DOCUMENTO, SERIE, NUMERO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, "
                               "SITUACAO_FECHAMENTO, TIPO_EMITENTE, EMITENTE_RAZAO_SOCIAL, EMITENTE_CNPJ, "
                               "VEICULO1_PLACA, USUARIO_CRIACAO) "
                               "SELECT :ID, :ROMANEIO, 'D', :EMPRESA, '58', 1, "
                               "       (SELECT NVL(MAX(M.NUMERO_MDFE), 0) + 1 FROM KORVA_FIS.MDFE M "
                               "         WHERE M.CODIGO_EMPRESA = :EMPRESA AND M.SERIE = 1), 1, SYSDATE, 'F', 1, "
                               "       E.RAZAO_SOCIAL, KORVA.SO_NUMERO(E.CGC), R.PLACA_VEICULO, USER "
                               "  FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E "
                               " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA",
                               m);
            }
            for (const auto& n : notas.Rows) {
                oraemu::Params d{{"ID", id, false}, {"NFE", n[0], false}};
                if (engine.Execute("SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO "
                                   " WHERE ID_MDFE = :ID AND ID_NOTA_FISCAL = :NFE",
                                   d)
                        .Rows[0][0]
                        .AsFloat() > 0)
                    continue;
                engine.Execute("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) "
                               "SELECT NVL(MAX(ID_MDFE_DOCUMENTO), 0) + 1, :ID, :NFE FROM KORVA_FIS.MDFE_DOCUMENTO",
                               d);
            }
            oraemu::Params t{{"ID", id, false}};
            engine.Execute("UPDATE KORVA_FIS.MDFE M SET "
                           " TOTAL_QUANTIDADE_NFE = (SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO D "
                           "                          WHERE D.ID_MDFE = M.ID_MDFE AND D.ID_NOTA_FISCAL IS NOT NULL), "
                           " TOTAL_VALOR_MERCADORIA_TRANSP = (SELECT NVL(SUM(NF.VALOR_TOTAL), 0) "
                           "                                   FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_NFE.NOTA_FISCAL NF "
                           "                                  WHERE D.ID_MDFE = M.ID_MDFE "
                           "                                    AND NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL) "
                           " WHERE M.ID_MDFE = :ID",
                           t);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
