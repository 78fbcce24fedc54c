// KORVA_NFE.DESCRICAO_SITUACAO_TELAS: the text and colour with which the
// screens show a situation code (the inbound-invoice list's check boxes).
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

struct SituacaoTela {
    const char* Codigo;
    const char* Texto;
    const char* Cor;
};

const SituacaoTela kSituacoes[] = {
    {"D", "Abertas", "clBlue"},      {"V", "Advertências", "clOlive"}, {"I", "Divergentes", "clRed"},
    {"C", "Canceladas", "clGray"},   {"R", "Denegadas", "clMaroon"},   {"F", "Fechadas", "clGreen"},
    {"O", "Ag. Análise", "clPurple"}, {"L", "Analisado", "clTeal"},
};

}  // namespace

ERPDB_ROUTINES(KORVA_NFE, DESCRICAO_SITUACAO_TELAS) {
    // descricao_situacao_telas(situacao in out, cor_label out): the code in,
    // its text out; an unknown code keeps its text and gets "clWindowText".
    oraemu::RegisterRoutine("KORVA_NFE.DESCRICAO_SITUACAO_TELAS", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                Arg(args, 1, "DESCRICAO_SITUACAO_TELAS");
                                const std::string codigo = args[0].Value.IsNull() ? "" : args[0].Value.AsString();
                                args[1].Value = rtl::Variant(std::string("clWindowText"));
                                for (const SituacaoTela& s : kSituacoes) {
                                    if (codigo != s.Codigo) continue;
                                    args[0].Value = rtl::Variant(std::string(s.Texto));
                                    args[1].Value = rtl::Variant(std::string(s.Cor));
                                }
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
