#include "pix/Cobranca.h"
#include "pix/BrCode.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace pix {

using nlohmann::json;

namespace {

std::string Data(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd", d); }

json Parse(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw rtl::Exception(std::string("JSON inválido: ") + e.what());
    }
}

std::string Texto(const json& j, const char* nome) {
    if (!j.is_object() || !j.contains(nome)) return {};
    const json& v = j[nome];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// An amount of the API: a text with a point ("150.75"), read whatever the C
// locale's decimal separator; a number is taken as the parser read it.
double Numero(const json& j, const char* nome) {
    if (!j.is_object() || !j.contains(nome)) return 0;
    const json& v = j[nome];
    if (v.is_number()) return v.get<double>();
    static const rtl::TFormatSettings ponto = rtl::InvariantFormatSettings();
    return v.is_string() ? rtl::StrToFloatDef(rtl::Trim(v.get<std::string>()), 0, ponto) : 0;
}

// "2025-05-10T14:03:07.123Z" and shorter forms; the zone is left aside.
rtl::TDateTime DataHora(const std::string& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &se) < 3) return 0;
    rtl::TDateTime data;
    if (!rtl::TryEncodeDate(y, mo, d, data)) return 0;
    rtl::TDateTime hora;
    if (rtl::TryEncodeTime(h, mi, se, 0, hora)) data.Value += hora.Value;
    return data;
}

void Devedor(json& j, const TACBrPIXDevedor& d) {
    if (d.nome.empty() && d.cpf.empty() && d.cnpj.empty()) return;
    json dev;
    if (!d.cpf.empty()) dev["cpf"] = d.cpf;
    else if (!d.cnpj.empty()) dev["cnpj"] = d.cnpj;
    if (!d.nome.empty()) dev["nome"] = d.nome;
    j["devedor"] = dev;
}

}  // namespace

double ValorMonetario(double v) { return std::round(v * 10000) / 10000; }

std::string StatusCobrancaToString(TACBrPIXStatusCobranca s) {
    switch (s) {
        case stcATIVA: return "ATIVA";
        case stcCONCLUIDA: return "CONCLUIDA";
        case stcREMOVIDA_PELO_USUARIO_RECEBEDOR: return "REMOVIDA_PELO_USUARIO_RECEBEDOR";
        case stcREMOVIDA_PELO_PSP: return "REMOVIDA_PELO_PSP";
        default: return {};
    }
}

TACBrPIXStatusCobranca StringToStatusCobranca(const std::string& s) {
    for (auto st : {stcATIVA, stcCONCLUIDA, stcREMOVIDA_PELO_USUARIO_RECEBEDOR, stcREMOVIDA_PELO_PSP})
        if (StatusCobrancaToString(st) == s) return st;
    return stcNENHUM;
}

std::string TACBrPIXLocationSolicitada::AsJSON() const {
    json j = json::object();
    if (!tipoCob.empty()) j["tipoCob"] = tipoCob;
    return j.dump();
}

void TACBrPIXLocationCompleta::LoadFromJSON(const std::string& text) {
    Clear();
    const json j = Parse(text);
    const std::string i = Texto(j, "id");
    id = i.empty() ? 0 : std::strtoll(i.c_str(), nullptr, 10);
    txid = Texto(j, "txid");
    location = Texto(j, "location");
    tipoCob = Texto(j, "tipoCob");
    criacao = Texto(j, "criacao");
}

std::string TACBrPIXCobSolicitada::AsJSON() const {
    json j;
    j["calendario"] = {{"expiracao", expiracao}};
    Devedor(j, devedor);
    j["valor"] = {{"original", ValorPix(original)}};
    if (modalidadeAlteracao) j["valor"]["modalidadeAlteracao"] = 1;
    j["chave"] = chave;
    if (!solicitacaoPagador.empty()) j["solicitacaoPagador"] = solicitacaoPagador;
    return j.dump();
}

std::string TACBrPIXCobVSolicitada::AsJSON() const {
    json j;
    j["calendario"] = {{"dataDeVencimento", Data(dataDeVencimento)}, {"validadeAposVencimento", validadeAposVencimento}};
    Devedor(j, devedor);
    json v = {{"original", ValorPix(original)}};
    auto vp = [](const TACBrPIXValorPerc& x) { return json{{"modalidade", x.modalidade}, {"valorPerc", ValorPix(x.valorPerc)}}; };
    if (multa.modalidade) v["multa"] = vp(multa);
    if (juros.modalidade) v["juros"] = vp(juros);
    if (desconto.modalidade) {
        json d = {{"modalidade", desconto.modalidade}};
        if (!descontoDataFixa.empty()) {
            d["descontoDataFixa"] = json::array();
            for (const auto& f : descontoDataFixa)
                d["descontoDataFixa"].push_back({{"data", Data(f.data)}, {"valorPerc", ValorPix(f.valorPerc)}});
        } else {
            d["valorPerc"] = ValorPix(desconto.valorPerc);
        }
        v["desconto"] = d;
    }
    j["valor"] = v;
    j["chave"] = chave;
    if (!solicitacaoPagador.empty()) j["solicitacaoPagador"] = solicitacaoPagador;
    return j.dump();
}

std::string TACBrPIXCobRevisada::AsJSON() const {
    json j = json::object();
    if (status != stcNENHUM) j["status"] = StatusCobrancaToString(status);
    return j.dump();
}

void TACBrPIXCobCompleta::LoadFromJSON(const std::string& text) {
    Clear();
    const json j = Parse(text);
    JSONOriginal = text;
    txid = Texto(j, "txid");
    location = Texto(j, "location");
    pixCopiaECola = Texto(j, "pixCopiaECola");
    status = StringToStatusCobranca(Texto(j, "status"));
    if (j.contains("loc") && j["loc"].is_object()) loc.LoadFromJSON(j["loc"].dump());
    if (location.empty()) location = loc.location;
    if (j.contains("valor")) original = Numero(j["valor"], "original");
    if (j.contains("pix") && j["pix"].is_array())
        for (const auto& p : j["pix"])
            pix.push_back({Texto(p, "endToEndId"), Texto(p, "txid"), Numero(p, "valor"), DataHora(Texto(p, "horario"))});
}

void TACBrPIXProblema::LoadFromJSON(const std::string& text) {
    Clear();
    const json j = Parse(text);
    const std::string s = Texto(j, "status");
    // The HTTP status the problem repeats; one out of range (or not a number) is none.
    status = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), status).ec != std::errc()) status = 0;
    title = Texto(j, "title");
    detail = Texto(j, "detail");
    type = Texto(j, "type");
    correlationId = Texto(j, "correlationId");
    if (j.contains("violacoes") && j["violacoes"].is_array())
        for (const auto& v : j["violacoes"]) violacoes.push_back({Texto(v, "razao"), Texto(v, "propriedade"), Texto(v, "valor")});
}

}  // namespace pix
