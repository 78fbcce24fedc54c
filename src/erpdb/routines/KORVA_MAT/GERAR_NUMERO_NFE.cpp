// KORVA_MAT.GERAR_NUMERO_NFE: the next NF-e number of a company.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// `coluna` of the company's series or species `valor`, as NVL(coluna, ' ') =
// NVL(valor, ' ') reads it: a plain equality when the value is neither null
// nor a blank (an index then finds the highest number at once), else the
// comparison itself.
std::string Igual(const char* coluna, const rtl::Variant& valor, const char* bind) {
    const bool simples = !valor.IsNullOrEmpty() && valor.AsString() != " ";
    return simples ? std::string(coluna) + " = :" + bind
                   : std::string("NVL(") + coluna + ", ' ') = NVL(:" + bind + ", ' ')";
}

// The parameter column of the series a kind of own document is issued in.
const char* SerieDoTipo(const rtl::Variant& tipo) {
    const std::string t = tipo.IsNullOrEmpty() ? std::string() : tipo.AsString();
    if (t == "NE" || t == "NEP") return "SERIE_MATERIA_PRIMA";
    if (t == "DS") return "SERIE_DEVOLUCAO_SAIDA";
    return "SERIE";
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, GERAR_NUMERO_NFE) {
    // gerar_numero_nfe(empresa, tipo): the number after every one the
    // series of that kind of document already took: "NS" outbound notes in
    // the company's NF-e series, "NE" and "NEP" own inbound notes in the
    // raw-material series, "DS" returns in the outbound-return series, each
    // of these in the NF-e series when the company left it empty (the
    // inbound screen writes the same series on the note it numbers). Taken
    // in the series: its invoices of the NF-e species, the inbound headers
    // of its own issue, its NF-e records and its voided or reserved ranges.
    // A company without sales parameters has taken none.
    oraemu::RegisterRoutine(
        "KORVA_MAT.GERAR_NUMERO_NFE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant empresa = Arg(args, 0, "GERAR_NUMERO_NFE");
            const rtl::Variant tipo = Arg(args, 1, "GERAR_NUMERO_NFE");
            oraemu::Params e{{"EMPRESA", empresa, false}};
            auto par = engine.Execute(
                std::string("SELECT ESPECIE, NVL(") + SerieDoTipo(tipo) +
                    ", SERIE) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                e);
            if (par.Rows.empty()) return rtl::Variant(static_cast<long long>(1));
            const rtl::Variant especie = par.Rows[0][0], serie = par.Rows[0][1];
            oraemu::Params p{{"EMPRESA", empresa, false}, {"ESPECIE", especie, false}, {"SERIE", serie, false}};
            // each highest number read from one table, which SQLite finds by
            // walking the company's numbers down from the top
            auto r = engine.Execute(
                "SELECT GREATEST("
                " NVL((SELECT MAX(N.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = :EMPRESA AND " +
                    Igual("N.ESPECIE", especie, "ESPECIE") + " AND " + Igual("N.SERIE", serie, "SERIE") +
                    "), 0),"
                    " NVL((SELECT MAX(NE.NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C"
                    "       WHERE NE.CODIGO_EMPRESA = :EMPRESA"
                    "         AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
                    "         AND C.IMPRIME_NOTA_DEVOLUCAO = 1"
                    "         AND NVL(NVL(NE.SERIE, :SERIE), ' ') = NVL(:SERIE, ' ')), 0),"
                    " NVL((SELECT MAX(F.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL F"
                    "       WHERE F.CODIGO_EMPRESA = :EMPRESA AND NVL(TO_CHAR(F.SERIE), ' ') = NVL(:SERIE, ' ')), 0),"
                    " NVL((SELECT MAX(I.NUMERO_FINAL) FROM KORVA_MAT.INUTILIZACAO_NFE I"
                    "       WHERE I.CODIGO_EMPRESA = :EMPRESA AND NVL(I.SERIE, ' ') = NVL(:SERIE, ' ')), 0)) + 1 FROM DUAL",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
