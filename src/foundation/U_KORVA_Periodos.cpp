// The periods of the lists' period boxes.
#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"

namespace U_KORVA {

// Both ends are whole days and inclusive. Labels must match exactly, accents and case included;
// any other text returns false and leaves Inicio and Fim untouched.
bool DatasPeriodo(const std::string& Periodo, rtl::TDateTime hoje, rtl::TDateTime& Inicio, rtl::TDateTime& Fim) {
    hoje = rtl::DateOf(hoje);
    // DayOfWeek: Sunday 1 ... Saturday 7.
    const rtl::TDateTime segunda = hoje - ((rtl::DayOfWeek(hoje) + 5) % 7);
    int a, m, d;
    rtl::DecodeDate(hoje, a, m, d);
    const rtl::TDateTime primeiroDoMes = rtl::EncodeDate(a, m, 1);
    if (Periodo == "Hoje") {
        Inicio = Fim = hoje;
    } else if (Periodo == "Ontem") {
        Inicio = Fim = hoje - 1;
    } else if (Periodo == "Esta Semana") {
        // On a Sunday (1 + 5) % 7 = 6, so the week began six days earlier; on a Monday the offset
        // is 0.
        Inicio = segunda;
        Fim = hoje;
    } else if (Periodo == "Semana Passada") {
        Inicio = segunda - 7;
        Fim = segunda - 1;
    } else if (Periodo == "Este Mês") {
        Inicio = primeiroDoMes;
        Fim = hoje;
    } else if (Periodo == "Mês Passado") {
        Fim = primeiroDoMes - 1;
        // Decoding again takes the year along: from 10 January, Fim is 31 December of the previous
        // year.
        rtl::DecodeDate(Fim, a, m, d);
        Inicio = rtl::EncodeDate(a, m, 1);
    } else {
        return false;
    }
    return true;
}

}  // namespace U_KORVA
