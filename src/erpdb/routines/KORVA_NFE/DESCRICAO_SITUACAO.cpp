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

// The situation letters of inbound-invoice headers (kind "NE").
static const char* DescricaoSituacaoEntrada(const std::string& s) {
    if (s == "A") return "ABERTA";
    if (s == "D") return "DIVERGÊNCIAS";
    if (s == "V") return "ADVERTÊNCIAS";
    if (s == "O") return "AG. ANÁLISE";
    if (s == "L") return "ANALISADO";
    if (s == "F") return "FECHADA";
    if (s == "C") return "CANCELADA";
    if (s == "R") return "DENEGADA";
    return "";
}

ERPDB_ROUTINES(KORVA_NFE, DESCRICAO_SITUACAO) {
    // descricao_situacao(situacao [, tipo]): the text of a fiscal document's
    // letter, or of an inbound header's for the kind 'NE'; null for a letter
    // the kind does not use.
    oraemu::RegisterRoutine("KORVA_NFE.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
                                if (v.IsNull()) return rtl::Variant();
                                const bool entrada = args.size() > 1 && !args[1].Value.IsNull() &&
                                                     args[1].Value.AsString() == "NE";
                                return Texto(entrada ? DescricaoSituacaoEntrada(v.AsString())
                                                     : DescricaoSituacaoDocumento(v.AsString()));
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
