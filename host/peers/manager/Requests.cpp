#include <cstdio>
#include <ctime>

#include "../lib/Text.h"
#include "Internal.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

const TTipoInfo kTipos[] = {
    {TTipo::NFe, "nfe", "TspdNFe", "NFe", "NF-e", "55"},
    {TTipo::NFCe, "nfce", "TspdNFCe", "NFCe", "NFC-e", "65"},
    {TTipo::NFSe, "nfse", "TspdNFSe", "NFSe", "NFS-e", ""},
    {TTipo::CTe, "cte", "TspdCTe", "CTe", "CT-e", "57"},
    {TTipo::MDFe, "mdfe", "TspdMDFe", "MDFe", "MDF-e", "58"},
    {TTipo::CFe, "cfe", "TspdCFe", "CFe", "CF-e", "59"},
};

void Par(TParams& p, std::string_view par) {
    if (par.empty()) return;
    auto eq = par.find('=');
    std::string nome = peer::UrlDecode(par.substr(0, eq));
    std::string valor = eq == std::string_view::npos ? "" : peer::UrlDecode(par.substr(eq + 1));
    // Values end where their line ends: a form built from lines may keep the break.
    while (!valor.empty() && (valor.back() == '\r' || valor.back() == '\n')) valor.pop_back();
    p.Adicionar(rtl::Trim(nome), std::move(valor));
}

void Pares(TParams& p, std::string_view texto, char separador) {
    while (!texto.empty()) {
        auto sep = texto.find(separador);
        Par(p, texto.substr(0, sep));
        texto = sep == std::string_view::npos ? std::string_view{} : texto.substr(sep + 1);
    }
}

}  // namespace

const TTipoInfo& Info(TTipo t) {
    for (const TTipoInfo& i : kTipos)
        if (i.tipo == t) return i;
    return kTipos[0];
}

std::optional<TTipo> TipoDoCaminho(std::string_view caminho) {
    for (const TTipoInfo& i : kTipos)
        if (i.tipo != TTipo::CFe && rtl::SameText(caminho, i.caminho)) return i.tipo;
    return std::nullopt;
}

std::optional<TTipo> TipoDaVisao(std::string_view visao) {
    for (const TTipoInfo& i : kTipos)
        if (rtl::SameText(visao, i.visao)) return i.tipo;
    return std::nullopt;
}

void Falha(TTipo t, const std::string& mensagem) {
    throw EManager{std::string("EspdMan") + Info(t).classe + "Exception", mensagem};
}

void NaoEncontrado(TTipo t, const std::string& mensagem) {
    throw EManager{std::string("EspdMan") + Info(t).classe + "HandleNotFoundException", mensagem};
}

void Invalido(const std::string& mensagem) { throw EPedido{mensagem}; }

// ---- fields -------------------------------------------------------------------------

void TParams::Adicionar(std::string nome, std::string valor) { campos_.emplace_back(std::move(nome), std::move(valor)); }

bool TParams::Tem(std::string_view nome) const {
    for (const auto& [n, v] : campos_)
        if (rtl::SameText(n, nome)) return true;
    return false;
}

std::string TParams::Valor(std::string_view nome) const {
    for (auto it = campos_.rbegin(); it != campos_.rend(); ++it)
        if (rtl::SameText(it->first, nome)) return it->second;
    return {};
}

std::string TParams::Valor(std::initializer_list<std::string_view> nomes) const {
    for (std::string_view n : nomes)
        if (Tem(n)) return Valor(n);
    return {};
}

std::string TParams::Exigir(std::initializer_list<std::string_view> nomes) const {
    std::string v = rtl::Trim(Valor(nomes));
    if (v.empty()) Invalido("Campo obrigatório não informado: " + std::string(*nomes.begin()));
    return v;
}

TParams LerParams(const httplib::Request& req) {
    TParams p;
    // The target as it came: the features write keys without values
    // ("modo?getconfig") and queries that begin with "&".
    auto q = req.target.find('?');
    if (q != std::string::npos) Pares(p, std::string_view(req.target).substr(q + 1), '&');
    std::string_view corpo = req.body;
    if (corpo.find('=') != std::string_view::npos) {
        Pares(p, corpo, '&');
    } else if (!corpo.empty()) {
        p.Texto = peer::UrlDecode(corpo);
        std::string_view t = p.Texto;
        while (!t.empty()) {
            auto fim = t.find('\n');
            std::string_view linha = t.substr(0, fim);
            if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
            if (linha.find('=') != std::string_view::npos) {
                auto eq = linha.find('=');
                p.Adicionar(rtl::Trim(linha.substr(0, eq)), std::string(linha.substr(eq + 1)));
            }
            t = fim == std::string_view::npos ? std::string_view{} : t.substr(fim + 1);
        }
    }
    return p;
}

// ---- times --------------------------------------------------------------------------

std::string DataHora(const peer::Value& v) {
    if (const double* d = std::get_if<double>(&v)) return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", *d);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", double(*n));
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

std::string Iso(rtl::TDateTime t, const std::string& fuso) {
    return rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", t) + fuso;
}

namespace {

// The date and time at the start of `s`; `lidos` the characters they took.
std::optional<rtl::TDateTime> LerInicio(const std::string& s, int& n) {
    int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
    n = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &a, &m, &d, &h, &mi, &se, &n) == 6 ||
        std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &d, &m, &a, &h, &mi, &se, &n) == 6) {
    } else if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &a, &m, &d, &n) == 3 ||
               std::sscanf(s.c_str(), "%2d/%2d/%4d%n", &d, &m, &a, &n) == 3) {
        h = mi = se = 0;
    } else {
        return std::nullopt;
    }
    rtl::TDateTime data, hora;
    if (!rtl::TryEncodeDate(a, m, d, data) || !rtl::TryEncodeTime(h, mi, se, 0, hora)) return std::nullopt;
    return data + hora;
}

int MinutosDoFuso(const std::string& fuso) {
    std::optional<int> m = peer::ParseOffset(rtl::Trim(fuso));
    if (!m) Invalido("Fuso horário inválido: " + fuso);
    return *m;
}

// The reading's fields as the C library takes them.
std::tm Campos(rtl::TDateTime t) {
    int a, m, d, h, mi, s, ms;
    rtl::DecodeDateTime(t, a, m, d, h, mi, s, ms);
    std::tm tm{};
    tm.tm_year = a - 1900, tm.tm_mon = m - 1, tm.tm_mday = d, tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s;
    return tm;
}

// The moment of a reading of the machine's local clock.
std::time_t Instante(rtl::TDateTime local) {
    std::tm tm = Campos(local);
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The wall-clock reading as if it were UTC: the seconds the text names.
std::time_t ComoUtc(rtl::TDateTime t) {
    std::tm tm = Campos(t);
    return timegm(&tm);
}

}  // namespace

std::string Carimbo(rtl::TDateTime local, const std::string& fuso) {
    return peer::FiscalStamp(Instante(local), MinutosDoFuso(fuso));
}

std::string HoraNoFuso(const std::string& texto, rtl::TDateTime local, const std::string& fuso) {
    const int destino = MinutosDoFuso(fuso);
    std::string s = rtl::Trim(texto);
    int lidos = 0;
    std::optional<rtl::TDateTime> lido = LerInicio(s, lidos);
    if (!lido) return peer::FiscalStamp(Instante(local), destino).substr(0, 19);
    // An offset after the date and time (and any fraction of a second).
    size_t fim = static_cast<size_t>(lidos);
    if (fim < s.size() && s[fim] == '.')
        for (++fim; fim < s.size() && s[fim] >= '0' && s[fim] <= '9';) ++fim;
    // A sender that writes the form unencoded: its "+00:00" arrives with the '+' read as a blank.
    std::string resto = s.substr(fim);
    if (resto.size() == 6 && resto[0] == ' ') resto[0] = '+';
    // No offset it can read: the text is on the server's clock already.
    std::time_t instante = ComoUtc(*lido) - std::time_t{peer::ParseOffset(resto).value_or(destino)} * 60;
    return peer::FiscalStamp(instante, destino).substr(0, 19);
}

std::optional<rtl::TDateTime> LerDataHora(const std::string& texto) {
    int lidos = 0;
    return LerInicio(rtl::Trim(texto), lidos);
}

}  // namespace manager
