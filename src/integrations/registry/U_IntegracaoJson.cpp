#include "integrations/registry/U_IntegracaoJson.h"

#include <cstdio>

#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_IntegracaoJson {

std::string RetornaErroJson(const std::string& AMensagem) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["errorCode"] = "404";
    j["status"] = "Erro";
    j["message"] = AMensagem;
    return j.dump();
}

std::string RetornaOperacao(std::string_view AOperacao) {
    const char letra = AOperacao.empty() ? ' ' : AOperacao.front();
    if (letra == 'D') return "delete";
    if (letra == 'I') return "insert";
    return "update";
}

nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                       const std::string& Aid_integracao) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["documento"] = ADocumento;
    j["operacao"] = AOperacao;
    const auto numero = nlohmann::ordered_json::parse(rtl::Trim(Aid_integracao), nullptr, false);
    j["id_integracao"] = numero.is_number() ? numero : nlohmann::ordered_json(0);
    return j;
}

std::string Ascii(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += char(c);
            ++i;
            continue;
        }
        r += '?';
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return r;
}

std::string Texto(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string IsoMilissegundos(rtl::TDateTime AMomento) {
    int h = 0, m = 0, s = 0, ms = 0;
    rtl::DecodeTime(AMomento, h, m, s, ms);
    char milis[8];
    std::snprintf(milis, sizeof milis, ".%03d", ms);
    return rtl::FormatDateTime("yyyy-mm-dd", AMomento) + "T" + rtl::FormatDateTime("hh:nn:ss", AMomento) + milis;
}

}  // namespace U_IntegracaoJson
