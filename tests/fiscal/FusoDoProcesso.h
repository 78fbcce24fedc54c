#pragma once
// The process's time zone set for the life of the object (a name of the
// zone database, "UTC", "America/Sao_Paulo"), the former one back after it,
// and the clock fixed at one instant as that zone shows it.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "rtl/DateTime.h"

namespace fiscaltest {

class FusoDoProcesso {
public:
    explicit FusoDoProcesso(const char* tz) {
        if (const char* a = std::getenv("TZ")) antes_ = a;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~FusoDoProcesso() {
        rtl::SetClock({});
        if (antes_) setenv("TZ", antes_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    FusoDoProcesso(const FusoDoProcesso&) = delete;
    FusoDoProcesso& operator=(const FusoDoProcesso&) = delete;

    // `instante` as the machine's clock reads it in the zone set.
    static rtl::TDateTime Leitura(std::time_t instante) {
        std::tm t{};
        localtime_r(&instante, &t);
        return rtl::EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0);
    }
    // The machine's clock (and the database's SYSDATE) reads `instante`.
    static void FixaRelogio(std::time_t instante) { rtl::FixClock(Leitura(instante)); }
    // `instante` written in the offset of `minutos` east of UTC, as the tax
    // layouts take it: "2027-01-01T05:00:00-03:00".
    static std::string NoFuso(std::time_t instante, int minutos) {
        const std::time_t deslocado = instante + std::time_t(minutos) * 60;
        std::tm t{};
        gmtime_r(&deslocado, &t);
        char texto[32];
        std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S", &t);
        const int m = minutos < 0 ? -minutos : minutos;
        char fuso[16];
        std::snprintf(fuso, sizeof fuso, "%c%02d:%02d", minutos < 0 ? '-' : '+', m / 60, m % 60);
        return std::string(texto) + fuso;
    }

private:
    std::optional<std::string> antes_;
};

// A machine's zone against the offset of the issuer's state (SQL text:
// quoted, or NULL for a state without one) and the offset, in minutes east
// of UTC, that the documents' times are then written in: the same zone, a
// state an hour west of the clock, a clock kept in UTC, and a state without
// an offset on a clock kept on Cuiabá's time.
struct ZonaDoEmitente {
    const char* tz;
    const char* fuso;
    int minutos;
};
inline constexpr ZonaDoEmitente kZonasDoEmitente[] = {{"America/Sao_Paulo", "'-03:00'", -180},
                                                      {"America/Sao_Paulo", "'-04:00'", -240},
                                                      {"UTC", "'-03:00'", -180},
                                                      {"America/Cuiaba", "NULL", -240}};

}  // namespace fiscaltest
