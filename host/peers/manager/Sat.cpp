// The SAT endpoint: a CF-e text posted whole to "nfce/envia", queried by its
// integration id ("nfce/consultaoffline"), cancelled and printed by key. The
// equipment signs and keeps the coupon itself, so nothing goes to a tax
// service; its answers carry the SAT's own codes (06000 issued, 06002 no
// equipment activated for the point of sale, 07000 cancelled).
//
// Each point of sale has an equipment of its own, activated for its issuer:
// the setting "sat" lists them as {"caixa", "serie", "uf"} (the point of
// sale's number as numeroCaixa_B14 carries it, the equipment's nine-digit
// series and the issuer's state), and the coupon's key is built from them.
#include <nlohmann/json.hpp>

#include <optional>

#include "../lib/Text.h"
#include "Internal.h"
#include "edoc/AccessKey.h"
#include "edoc/Events.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

struct TCupom {
    std::string idIntegracao, cnpj, signAC, caixa;
    int itens = 0, pagamentos = 0;
};

TCupom LerCupom(const std::string& texto) {
    TCupom c;
    size_t i = 0;
    while (i < texto.size()) {
        size_t f = texto.find('\n', i);
        std::string linha = rtl::Trim(texto.substr(i, f == std::string::npos ? std::string::npos : f - i));
        i = f == std::string::npos ? texto.size() : f + 1;
        auto eq = linha.find('=');
        std::string nome = rtl::Trim(linha.substr(0, eq)), valor = eq == std::string::npos ? "" : rtl::Trim(linha.substr(eq + 1));
        if (eq == std::string::npos) {
            if (rtl::SameText(linha, "INCLUIRITEM")) ++c.itens;
            continue;
        }
        if (rtl::SameText(nome, "IdIntegracao")) c.idIntegracao = valor;
        else if (rtl::SameText(nome, "CNPJ_C02")) c.cnpj = peer::OnlyDigits(valor);
        else if (rtl::SameText(nome, "signAC_B12")) c.signAC = valor;
        else if (rtl::SameText(nome, "numeroCaixa_B14")) c.caixa = valor;
        else if (rtl::SameText(nome, "INCLUIRPARTE") && rtl::SameText(valor, "PAGAMENTO")) ++c.pagamentos;
    }
    return c;
}

struct TEquipamento {
    std::string serie, cuf;  // nine digits; the issuer's state as its IBGE code
};

std::string SemZerosAEsquerda(const std::string& s) {
    size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? "0" : s.substr(i);
}

// The equipment activated for the point of sale `caixa`; nullopt when none is.
std::optional<TEquipamento> Equipamento(const peer::Settings& cfg, const std::string& caixa) {
    const nlohmann::json* lista = cfg.Find("sat");
    std::string numero = peer::OnlyDigits(caixa);
    if (!lista || !lista->is_array() || numero.empty()) return std::nullopt;
    for (const nlohmann::json& e : *lista) {
        if (!e.is_object()) continue;
        const nlohmann::json& c = e.value("caixa", nlohmann::json());
        std::string deste = peer::OnlyDigits(c.is_number_integer() ? std::to_string(c.get<long long>())
                                             : c.is_string()       ? c.get<std::string>()
                                                                   : std::string());
        if (deste.empty() || SemZerosAEsquerda(deste) != SemZerosAEsquerda(numero)) continue;
        // A series that does not fit the key's nine digits, or no known state, is no activation.
        std::string serie = peer::OnlyDigits(e.value("serie", ""));
        if (serie.empty() || serie.size() > 9) return std::nullopt;
        try {
            return TEquipamento{rtl::PadLeft(serie, 9, "0"), edoc::CodigoUF(rtl::Trim(e.value("uf", "")))};
        } catch (const edoc::EEvento&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

bool EhCFe(const std::string& texto) {
    std::string t = rtl::UpperCase(texto);
    return t.find("SIGNAC_B12=") != std::string::npos || t.find("VERSAODADOSENT_A03=") != std::string::npos;
}

std::string Servidor::EnviarCFe(const std::string& texto, const TLogin& login) {
    TCupom c = LerCupom(texto);
    std::string sessao = std::to_string(100000 + std::stoi(peer::RandomHex(2), nullptr, 16));
    std::string erro = c.idIntegracao.empty()  ? "IdIntegracao não informado"
                       : c.cnpj.size() != 14   ? "CNPJ do emitente (CNPJ_C02) inválido"
                       : c.signAC.empty()      ? "assinatura do aplicativo comercial (signAC_B12) não informada"
                       : c.itens == 0          ? "cupom sem itens"
                       : c.pagamentos == 0     ? "cupom sem meio de pagamento"
                                               : "";
    if (!erro.empty()) return Linha({sessao, "", "06010", "Erro de validação do conteúdo: " + erro});
    const std::optional<TEquipamento> sat = Equipamento(cfg_, c.caixa);
    if (!sat) return Linha({sessao, "", "06002", "SAT ainda não ativado para o caixa " + c.caixa});
    if (std::string r = Estado("rejeitar"); !r.empty()) {
        GravarEstado("rejeitar", "");
        return Linha({sessao, "", "06010",
                      "Erro de validação do conteúdo: " + nlohmann::json::parse(r).value("motivo", "Rejeição")});
    }
    const std::string &serie = sat->serie, &cuf = sat->cuf;
    std::int64_t numero = rtl::StrToInt64Def(Estado("seq.cfe." + serie), 0) % 999999 + 1;
    GravarEstado("seq.cfe." + serie, std::to_string(numero));
    rtl::TDateTime agora = rtl::Now();
    std::string chave43 = cuf + rtl::FormatDateTime("yymm", agora) + c.cnpj + "59" + serie +
                          rtl::PadLeft(std::to_string(numero), 6, "0") +
                          rtl::PadLeft(std::to_string(std::stoi(peer::RandomHex(3), nullptr, 16) % 1000000), 6, "0");
    std::string chave = chave43 + std::to_string(edoc::DigitoChave(chave43));
    std::string nprot = Protocolo(cuf);
    db_.Run("INSERT INTO \"TspdCFe\" (grupo, cnpj, chave, numero, serie, modelo, tpemis, uf, situacao, cstat, motivo,"
            " nprotenvio, dtemissao, dtrecebimento, dtautorizacao, envemail, idintegracao, tx2)"
            " VALUES (?,?,?,?,?,'59','1',?,'AUTORIZADA','06000',?,?,?,?,?,'Não',?,?)",
            {login.grupo, c.cnpj, chave, numero, rtl::StrToInt64(serie), chave.substr(0, 2),
             std::string("Emitido com sucesso + conteúdo notas."), nprot, agora, agora, agora, c.idIntegracao, texto});
    return Linha({nprot, chave, "06000", "Emitido com sucesso + conteúdo notas."});
}

std::string Servidor::ConsultarCFe(const TParams& p, const TLogin& login) {
    if (!rtl::SameText(rtl::Trim(p.Valor("consulta")), "sat")) Invalido("consulta desconhecida: " + p.Valor("consulta"));
    std::string filtro = rtl::Trim(p.Exigir({"filtro"}));
    if (!rtl::StartsText("idintegracao=", filtro)) Invalido("Filtro ilegível: " + filtro);
    auto rows = db_.Query("SELECT * FROM \"TspdCFe\" WHERE grupo = ? AND idintegracao = ? ORDER BY handle DESC LIMIT 1",
                          {login.grupo, rtl::Trim(filtro.substr(13))});
    if (rows.empty()) return "Nenhum registro foi encontrado";
    const peer::Row& r = rows.front();
    // key, id, code, situation, date, time, number, SAT series, protocol, description
    return Linha({r.Text("chave"), r.Text("idintegracao"), r.Text("cstat"), r.Text("situacao"),
                  rtl::FormatDateTime("yyyymmdd", r.Real("dtemissao")), rtl::FormatDateTime("hhnnss", r.Real("dtemissao")),
                  rtl::PadLeft(r.Text("numero"), 6, "0"), rtl::PadLeft(r.Text("serie"), 9, "0"), r.Text("nprotenvio"),
                  UmaLinha(r.Text("motivo"))});
}

std::string Servidor::CancelarCFe(const peer::Row& cupom) {
    if (cupom.Text("situacao") != "AUTORIZADA")
        return Linha({"", "07001", "CF-e-SAT na situação " + cupom.Text("situacao") + " não pode ser cancelado"});
    std::string nprot = Protocolo(cupom.Text("chave").substr(0, 2));
    db_.Run("UPDATE \"TspdCFe\" SET situacao = 'CANCELADA', cstat = '07000', motivo = ?, nprotcanc = ?,"
            " dtcancelamento = ? WHERE handle = ?",
            {std::string("Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado."), nprot, rtl::Now(),
             cupom.Int("handle")});
    return Linha({nprot, "07000", "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado."});
}

}  // namespace manager
