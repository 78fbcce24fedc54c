// KORVA_FIS.PKG_MDFE: the cargo manifest of a billed loading list.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_MDFE) {
    // FATURAR_MDFE_ROMANEIO(sequencial_romaneio, tipo): the list's MDF-e in
    // typing (situation "D", normal emission, model 58, the list's company
    // as issuer, dated now) carrying the NF-e of the list's invoices; the
    // manager numbers and sends it. A list whose MDF-e is still in typing or
    // processing gets the missing invoices added to it; a list without
    // invoices gets none.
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
                               "MODELO_CODIGO_DOCUMENTO, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE_RAZAO_SOCIAL) "
                               "SELECT :ID, :ROMANEIO, 'D', :EMPRESA, '58', 1, SYSDATE, "
                               "       (SELECT E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA) "
                               "  FROM DUAL",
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
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
