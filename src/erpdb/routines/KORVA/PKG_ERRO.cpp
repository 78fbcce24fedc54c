// KORVA.PKG_ERRO: user texts for the database's error messages.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

struct OraMessage {
    std::string Before;  // what the caller's own wrapper put before the code
    int Code = 0;
    std::string Text;  // what follows "ORA-nnnnn: ", up to Oracle's next line
};

// An "ORA-nnnnn" code starts at `at`.
bool OraCodeAt(std::string_view msg, size_t at) {
    if (msg.compare(at, 4, "ORA-") != 0 || at + 9 > msg.size()) return false;
    for (size_t i = at + 4; i < at + 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(msg[i]))) return false;
    return true;
}

// The first "ORA-nnnnn: text" of a message. The module's screens wrap a
// database error in their own words ("Erro ao importar nota 4521 - ORA-...")
// and Oracle follows it with the lines of its call stack (ORA-06512 ...):
// the error's text is everything up to the first line that starts with
// another code, so an application error raised over several lines keeps
// them all.
std::optional<OraMessage> FindOraMessage(std::string_view msg) {
    size_t at = msg.find("ORA-");
    while (at != std::string_view::npos && !OraCodeAt(msg, at)) at = msg.find("ORA-", at + 1);
    if (at == std::string_view::npos) return std::nullopt;
    OraMessage m;
    m.Before = std::string(msg.substr(0, at));
    m.Code = std::stoi(std::string(msg.substr(at + 4, 5)));
    size_t from = at + 9;
    if (from < msg.size() && msg[from] == ':') ++from;
    size_t end = msg.find_first_of("\r\n", from);
    while (end != std::string_view::npos) {
        size_t line = msg.find_first_not_of("\r\n", end);
        if (line == std::string_view::npos || OraCodeAt(msg, line)) break;
        end = msg.find_first_of("\r\n", line);
    }
    m.Text = rtl::Trim(msg.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    return m;
}

// The column an Oracle text names last: USUARIO of
// 'cannot insert NULL into ("KORVA"."LOG_KORVA"."USUARIO")' or of
// 'value too large for column "KORVA"."LOG_KORVA"."USUARIO" (actual: 31, ...)'.
std::string ColumnNamed(std::string_view text) {
    text = text.substr(0, text.find(" (actual"));
    size_t close = text.rfind('"');
    if (close == std::string_view::npos || close == 0) return {};
    size_t open = text.rfind('"', close - 1);
    if (open == std::string_view::npos) return {};
    return std::string(text.substr(open + 1, close - open - 1));
}

struct Explanation {
    int Code;
    const char* Text;
    // When the message names a column: ColumnText + column + ColumnTextEnd.
    const char* ColumnText;
    const char* ColumnTextEnd;
};

const Explanation kExplanations[] = {
    {1, "Registro duplicado: já existe um registro com a mesma chave.", nullptr, nullptr},
    {54, "Registro bloqueado por outro usuário. Tente novamente.", nullptr, nullptr},
    {1400, "Um campo obrigatório não foi preenchido.", "O campo ", " é obrigatório."},
    {1403, "Nenhum registro encontrado.", nullptr, nullptr},
    {1407, "Um campo obrigatório não foi preenchido.", "O campo ", " é obrigatório."},
    {1422, "A consulta retornou mais de um registro.", nullptr, nullptr},
    {1438, "O valor informado excede a precisão permitida para o campo.", nullptr, nullptr},
    {1722, "Valor numérico inválido.", nullptr, nullptr},
    {2291, "Registro relacionado não encontrado.", nullptr, nullptr},
    {2292, "Este registro não pode ser excluído porque possui registros dependentes.", nullptr, nullptr},
    {12899, "O valor informado excede o tamanho do campo.", "O valor informado excede o tamanho do campo ", "."},
};

// The constraint an Oracle text names: KORVA.PK_X of
// 'unique constraint (KORVA.PK_X) violated'.
std::string ConstraintNamed(std::string_view text) {
    size_t open = text.find('(');
    size_t close = open == std::string_view::npos ? open : text.find(')', open);
    if (close == std::string_view::npos) return {};
    std::string name(text.substr(open + 1, close - open - 1));
    if (name.find('.') == std::string::npos || name.find_first_of(" \"") != std::string::npos) return {};
    return rtl::UpperCase(name);
}

// The text the error package's own table holds for a key, if any.
std::optional<std::string> TableText(oraemu::Engine& engine, const std::string& key) {
    if (key.empty()) return std::nullopt;
    oraemu::Params p{{"CHAVE", rtl::Variant(key), false}};
    oraemu::ExecResult r;
    try {
        r = engine.Execute("SELECT MENSAGEM FROM KORVA.MENSAGEM_ERRO WHERE CHAVE = :CHAVE", p);
    } catch (const oraemu::EOracleError&) {
        return std::nullopt;  // a database made before the table existed
    }
    if (r.Rows.empty() || r.Rows[0][0].IsNullOrEmpty()) return std::nullopt;
    return rtl::VarToStr(r.Rows[0][0]);
}

std::string OraKey(int code) {
    std::string digits = std::to_string(code);
    return "ORA-" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// The translation of the error itself: the package's table first (by
// constraint, then by error), then the built-in explanations.
std::optional<std::string> ErrorText(oraemu::Engine& engine, const OraMessage& m);

// The user text of an error, or nothing when it is not one the ERP explains:
// the caller's words before the code as they stand, the error in its place.
std::optional<std::string> UserText(oraemu::Engine& engine, std::string_view msg) {
    auto m = FindOraMessage(msg);
    if (!m) return std::nullopt;
    auto text = ErrorText(engine, *m);
    if (!text) return std::nullopt;
    return m->Before + *text;
}

std::optional<std::string> ErrorText(oraemu::Engine& engine, const OraMessage& m) {
    if (auto t = TableText(engine, ConstraintNamed(m.Text))) return t;
    if (auto t = TableText(engine, OraKey(m.Code))) return t;
    if (m.Code >= 20000 && m.Code <= 20999) {
        // Application errors carry the user text; a re-raised one nests it.
        if (OraCodeAt(m.Text, 0)) return UserText(engine, m.Text);
        if (m.Text.empty()) return std::nullopt;
        return m.Text;
    }
    for (const Explanation& e : kExplanations) {
        if (e.Code != m.Code) continue;
        std::string col = e.ColumnText ? ColumnNamed(m.Text) : std::string();
        if (col.empty()) return std::string(e.Text);
        return e.ColumnText + col + e.ColumnTextEnd;
    }
    return std::nullopt;
}

}  // namespace

ERPDB_ROUTINES(KORVA, PKG_ERRO) {
    using oraemu::RoutineKind;

    // The text the error dialog shows for a raw error message: the user text
    // when the ERP explains the error, else the message itself.
    oraemu::RegisterRoutine("KORVA.PKG_ERRO.MENSAGEM_ERRO", RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "MENSAGEM_ERRO");
                                if (v.IsNullOrEmpty()) return rtl::Null;
                                std::string msg = rtl::VarToStr(v);
                                if (auto text = UserText(engine, msg)) return rtl::Variant(*text);
                                return rtl::Variant(msg);
                            },
                            oraemu::RoutineType::String);

    // The user text of a package's error, null when the ERP has none for it
    // (callers then show the message itself).
    oraemu::RegisterRoutine("KORVA.PKG_ERRO.MENSAGEM_PKG", RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "MENSAGEM_PKG");
                                if (v.IsNullOrEmpty()) return rtl::Null;
                                if (auto text = UserText(engine, rtl::VarToStr(v))) return rtl::Variant(*text);
                                return rtl::Null;
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
