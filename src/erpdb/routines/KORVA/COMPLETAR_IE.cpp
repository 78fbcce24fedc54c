// KORVA.COMPLETAR_IE: a state registration as the NF-e writes it.
#include <map>
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, COMPLETAR_IE) {
    // completar_ie(ie, uf, tipo): "ISENTO" for a blank or exempt
    // registration; else its digits (a São Paulo producer's "P" kept in
    // front), left-padded with zeros to the length of the states whose
    // registrations have one fixed length. States of more than one length
    // keep the digits as typed; the person type does not change the text.
    static const std::map<std::string, size_t> tamanhos = {
        {"AC", 13}, {"AL", 9}, {"AP", 9},  {"AM", 9},  {"CE", 9},  {"DF", 13}, {"ES", 9}, {"GO", 9},
        {"MA", 9},  {"MT", 11}, {"MS", 9}, {"MG", 13}, {"PA", 9},  {"PB", 9},  {"PR", 10}, {"PI", 9},
        {"RJ", 8},  {"RS", 10}, {"RO", 14}, {"RR", 9}, {"SC", 9},  {"SP", 12}, {"SE", 9}};
    oraemu::RegisterRoutine(
        "KORVA.COMPLETAR_IE", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) -> rtl::Variant {
            const rtl::Variant& ie = Arg(args, 0, "COMPLETAR_IE");
            const rtl::Variant& estado = Arg(args, 1, "COMPLETAR_IE");
            const std::string uf = estado.IsNull() ? "" : rtl::UpperCase(rtl::Trim(estado.AsString()));
            Arg(args, 2, "COMPLETAR_IE");
            const std::string texto = ie.IsNull() ? "" : rtl::UpperCase(rtl::Trim(ie.AsString()));
            std::string digitos;
            for (char c : texto)
                if (c >= '0' && c <= '9') digitos += c;
            if (digitos.empty()) return std::string("ISENTO");
            const bool produtor = uf == "SP" && texto.front() == 'P';
            auto t = tamanhos.find(uf);
            // A SP producer's registration is "P" and 12 digits.
            if (t != tamanhos.end() && digitos.size() < t->second)
                digitos = std::string(t->second - digitos.size(), '0') + digitos;
            return produtor ? "P" + digitos : digitos;
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
