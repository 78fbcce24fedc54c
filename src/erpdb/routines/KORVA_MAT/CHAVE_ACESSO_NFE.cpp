// KORVA_MAT.CHAVE_ACESSO_NFE: the 44-digit access key of a note's NF-e.
#include <cmath>
#include <string>

#include "edoc/AccessKey.h"
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, CHAVE_ACESSO_NFE) {
    // chave_acesso_nfe(nota, tipo): "S" an outbound note, "E" (or "EG", the
    // cattle purchase) an inbound one of the company's own issue. The key its
    // fiscal document already holds; else state code, year and month of
    // issue, issuer CNPJ, model 55, series, number, emission form, the note
    // key as the 8-digit code and the check digit. Null for an unknown note
    // or a state without its IBGE code.
    oraemu::RegisterRoutine(
        "KORVA_MAT.CHAVE_ACESSO_NFE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) -> rtl::Variant {
            const rtl::Variant& nota = Arg(args, 0, "CHAVE_ACESSO_NFE");
            const rtl::Variant& t = Arg(args, 1, "CHAVE_ACESSO_NFE");
            const std::string tipo = t.IsNull() ? "" : t.AsString();
            const bool saida = tipo == "S";
            oraemu::Params p{{"NOTA", nota, false}};
            const std::string sql =
                saida ? "SELECT NF.CHAVE_ACESSO, ES.CODIGO_ORGAO_SEFAZ, N.DATA_EMISSAO, KORVA.SO_NUMERO(E.CGC),"
                        " KORVA.SO_NUMERO(N.SERIE), N.NOTA_SAIDA, NVL(NF.FORMA_EMISSAO, 1)"
                        " FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.EMPRESA E, KORVA_MAT.ESTADO ES, KORVA_NFE.NOTA_FISCAL NF"
                        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                        " AND ES.UF(+) = E.UF AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL"
                      : "SELECT NVL(NF.CHAVE_ACESSO, N.CHAVE_ACESSO_NFE), ES.CODIGO_ORGAO_SEFAZ, NVL(N.DATA_EMISSAO, N.DATA_ENTRADA),"
                        " KORVA.SO_NUMERO(E.CGC), KORVA.SO_NUMERO(N.SERIE), N.NOTA_ENTRADA, NVL(NF.FORMA_EMISSAO, 1)"
                        " FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_FIS.EMPRESA E, KORVA_MAT.ESTADO ES, KORVA_NFE.NOTA_FISCAL NF"
                        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                        " AND ES.UF(+) = E.UF AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL";
            auto r = engine.Execute(sql, p);
            if (r.Rows.empty()) return {};
            const auto& l = r.Rows[0];
            const std::string guardada = l[0].IsNull() ? "" : l[0].AsString();
            if (guardada.size() == 44) return guardada;
            if (l[1].IsNull() || l[2].IsNull()) return {};
            const std::string aamm = rtl::FormatDateTime("yymm", l[2].AsDateTime());
            std::string chave = Zeros(l[1].AsString(), 2) + aamm + Zeros(l[3].IsNull() ? "" : l[3].AsString(), 14) +
                                "55" + Zeros(l[4].IsNull() ? "1" : l[4].AsString(), 3) + Zeros(Inteiro(l[5]), 9) +
                                Inteiro(l[6]).substr(0, 1) + Zeros(Inteiro(nota), 8);
            return chave + std::to_string(edoc::DigitoChave(chave));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
