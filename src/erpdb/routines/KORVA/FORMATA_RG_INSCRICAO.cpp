// KORVA.FORMATA_RG_INSCRICAO: a state registration laid out as the state
// prints it on its forms.
#include <map>
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, FORMATA_RG_INSCRICAO) {
    // formata_rg_inscricao(inscricao, tipo_pessoa, uf): for a legal person
    // ("J") whose registration holds only digits and punctuation, its digits
    // in the state's mask (9 = a digit); every other text (exempt, blank, a
    // natural person's identity card, a state without a mask, a digit count
    // the mask does not take) comes back trimmed and unchanged. Null gives
    // null; nothing fails.
    static const std::map<std::string, std::string> mascaras = {
        {"SP", "999.999.999.999"}, {"PR", "99999999-99"},    {"SC", "999.999.999"},   {"RS", "999/9999999"},
        {"MG", "999.999.999/9999"}, {"RJ", "99.999.99-9"},   {"GO", "99.999.999-9"},  {"MS", "99.999.999-9"},
        {"MT", "9999999999-9"},    {"DF", "99999999999-99"}, {"ES", "999.999.99-9"},  {"BA", "999999-99"},
        {"PA", "99-999999-9"},     {"AM", "99.999.999-9"},   {"TO", "99.99.999999-9"}, {"RO", "9999999999999-9"}};
    oraemu::RegisterRoutine(
        "KORVA.FORMATA_RG_INSCRICAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) -> rtl::Variant {
            const rtl::Variant& ie = Arg(args, 0, "FORMATA_RG_INSCRICAO");
            const rtl::Variant& tipo = Arg(args, 1, "FORMATA_RG_INSCRICAO");
            const rtl::Variant& estado = Arg(args, 2, "FORMATA_RG_INSCRICAO");
            if (ie.IsNull()) return rtl::Variant();
            const std::string texto = rtl::Trim(ie.AsString());
            const std::string pessoa = tipo.IsNull() ? "" : rtl::UpperCase(rtl::Trim(tipo.AsString()));
            const std::string uf = estado.IsNull() ? "" : rtl::UpperCase(rtl::Trim(estado.AsString()));
            auto m = mascaras.find(uf);
            if (pessoa != "J" || m == mascaras.end()) return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
            std::string digitos;
            for (char c : texto) {
                if (c >= '0' && c <= '9')
                    digitos += c;
                else if (c != '.' && c != '-' && c != '/' && c != ' ')
                    return texto;
            }
            const std::string& mascara = m->second;
            size_t lugares = 0;
            for (char c : mascara) lugares += c == '9';
            if (digitos.empty() || digitos.size() != lugares) return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
            std::string r;
            size_t d = 0;
            for (char c : mascara) r += c == '9' ? digitos[d++] : c;
            return r;
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
