// KORVA_FIN.PKG_TITULO_RECEBER: receivable titles.
#include <cmath>
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

std::string SeparadorDaEmpresa(oraemu::Engine& engine, const rtl::Variant& empresa) {
    oraemu::Params p{{"EMPRESA", empresa, false}};
    try {
        auto r = engine.Execute("SELECT SEPARADOR_SUFIXO_PARCELA FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                                p);
        if (!r.Rows.empty() && !r.Rows[0][0].IsNullOrEmpty()) return rtl::VarToStr(r.Rows[0][0]);
    } catch (const oraemu::EOracleError& e) {
        // a database whose financial parameters are not there yet
        if (e.Code() != 942 && e.Code() != 904) throw;
    }
    return "/";
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIN, PKG_TITULO_RECEBER) {
    // formatanumerotituloreceber(empresa, numero, parcela, separador, formato):
    // the number, the separator and the instalment, padded with zeros to the
    // length of the format when one is given. Without a separator the
    // company's own (KORVA_FIN.PARAMETROS.SEPARADOR_SUFIXO_PARCELA) is used,
    // "/" while the company has none.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "FORMATANUMEROTITULORECEBER";
            const rtl::Variant& empresa = Arg(args, 0, nome);
            std::string numero = rtl::Trim(rtl::VarToStr(Arg(args, 1, nome)));
            const rtl::Variant& p = Arg(args, 2, nome);
            std::string separador = rtl::VarToStr(Arg(args, 3, nome));
            std::string formato = rtl::VarToStr(Arg(args, 4, nome));
            std::string parcela =
                p.IsNullOrEmpty() ? std::string() : std::to_string(std::llround(p.AsFloat()));
            if (parcela.size() < formato.size()) parcela.insert(0, formato.size() - parcela.size(), '0');
            if (separador.empty()) separador = SeparadorDaEmpresa(engine, empresa);
            return rtl::Variant(numero + separador + parcela);
        },
        oraemu::RoutineType::String);

    // VALOR_RECEBIDO_TODOS(sequencial_titulo_receber): what the title has
    // received so far (0 for an unknown title or none received).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "VALOR_RECEBIDO_TODOS"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(VALOR_RECEBIDO), 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
