#include "rtl/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>

#include "rtl/FormatSettings.h"

namespace rtl {

void Abort() { throw EAbort(); }

std::string ErroDoSistema(int erro) {
    switch (erro) {
        case ENOENT: return "arquivo ou pasta inexistente";
        case EACCES: return "permissão negada";
        case EPERM: return "operação não permitida";
        case EROFS: return "a pasta é somente de leitura";
        case ENOSPC: return "não há espaço no disco";
        case EDQUOT: return "a cota de disco acabou";
        case EISDIR: return "é uma pasta";
        case ENOTDIR: return "parte do caminho não é uma pasta";
        case EEXIST: return "o arquivo já existe";
        case ENAMETOOLONG: return "nome de arquivo longo demais";
        case EBUSY: return "dispositivo ou recurso ocupado";
        case EIO: return "erro de entrada e saída";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case ENODEV:
        case ENXIO: return "dispositivo inexistente";
        case ETXTBSY: return "o arquivo está em uso";
        case EAGAIN: return "recurso temporariamente indisponível";
        case EINVAL: return "argumento inválido";
        case ENOMEM: return "memória insuficiente";
        case EFBIG: return "arquivo grande demais";
        case ELOOP: return "ligações simbólicas demais no caminho";
        case EPIPE: return "a outra ponta fechou a ligação";
        default: return std::strerror(erro);
    }
}

void RunAll(std::initializer_list<std::function<void()>> steps) {
    std::exception_ptr first;
    for (const auto& step : steps) {
        try {
            step();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
std::mutex& ReporterMutex() {
    static std::mutex m;
    return m;
}
TProblemReporter& Reporter() {
    static TProblemReporter r;
    return r;
}
}  // namespace

void SetProblemReporter(TProblemReporter reporter) {
    std::lock_guard<std::mutex> lock(ReporterMutex());
    Reporter() = std::move(reporter);
}

void ReportProblem(const std::string& text) {
    TProblemReporter r;
    {
        std::lock_guard<std::mutex> lock(ReporterMutex());
        r = Reporter();
    }
    if (r) r(text);
    else std::fprintf(stderr, "%s\n", text.c_str());
}

TFormatSettings FormatSettings;

TFormatSettings InvariantFormatSettings() {
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';  // none: grouping is left out
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "mm/dd/yyyy";
    fs.LongDateFormat = "dddd, dd mmmmm yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.CurrencyString = "\xC2\xA4";
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    const char* shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* longMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    const char* shortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* longDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) fs.ShortMonthNames[i] = shortMonths[i], fs.LongMonthNames[i] = longMonths[i];
    for (int i = 0; i < 7; ++i) fs.ShortDayNames[i] = shortDays[i], fs.LongDayNames[i] = longDays[i];
    return fs;
}

}  // namespace rtl
