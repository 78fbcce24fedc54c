// KORVA_NFE.DESCRICAO_SITUACAO and KORVA_NFE.DESCRICAO_FORMA_EMISSAO: the
// texts of a fiscal document's situation letter and emission form.
#include "erpdb/routines/Routines.h"

#include "erpdb/routines/KORVA_NFE/Descricoes.h"

namespace erpdb::routines {

namespace {

rtl::Variant Texto(const char* t) { return *t ? rtl::Variant(std::string(t)) : rtl::Variant(); }

}  // namespace

const char* DescricaoSituacaoDocumento(const std::string& s) {
    if (s == "A") return "Autorizada";
    if (s == "C") return "Cancelada";
    if (s == "P") return "Em Processamento";
    if (s == "D") return "Em Digitação";
    if (s == "G") return "Denegada";
    if (s == "E") return "Encerrada";
    if (s == "X") return "Uso Indevido";
    if (s == "I") return "Inutilizada";
    return "";
}

ERPDB_ROUTINES(KORVA_NFE, DESCRICAO_SITUACAO) {
    // Null for a letter the documents do not use.
    oraemu::RegisterRoutine("KORVA_NFE.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
                                return v.IsNull() ? rtl::Variant() : Texto(DescricaoSituacaoDocumento(v.AsString()));
                            },
                            oraemu::RoutineType::String);
    oraemu::RegisterRoutine("KORVA_NFE.DESCRICAO_FORMA_EMISSAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_FORMA_EMISSAO");
                                if (v.IsNull()) return rtl::Variant();
                                switch (v.AsInteger()) {
                                case 1: return Texto("Normal");
                                case 2: return Texto("Contingência FS");
                                case 3: return Texto("Contingência SCAN");
                                case 4: return Texto("Contingência EPEC");
                                case 5: return Texto("Contingência FS-DA");
                                case 6: return Texto("Contingência SVC-AN");
                                case 7: return Texto("Contingência SVC-RS");
                                case 9: return Texto("Contingência Off-line");
                                default: return rtl::Variant();
                                }
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
