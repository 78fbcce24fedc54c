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
    int Code = 0;
    std::string Text;  // what follows "ORA-nnnnn: " on its line
};

// The first "ORA-nnnnn: text" of a message; drivers put their own lines
// before it and Oracle its call stack (ORA-06512 ...) after it.
std::optional<OraMessage> FindOraMessage(std::string_view msg) {
    for (size_t at = msg.find("ORA-"); at != std::string_view::npos; at = msg.find("ORA-", at + 1)) {
        size_t digits = at + 4;
        if (digits + 5 > msg.size()) break;
        bool ok = true;
        for (size_t i = digits; i < digits + 5; ++i) ok = ok && std::isdigit(static_cast<unsigned char>(msg[i]));
        if (!ok) continue;
        OraMessage m;
        m.Code = std::stoi(std::string(msg.substr(digits, 5)));
        size_t from = digits + 5;
        if (from < msg.size() && msg[from] == ':') ++from;
        size_t end = msg.find_first_of("\r\n", from);
        m.Text = rtl::Trim(msg.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        return m;
    }
    return std::nullopt;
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

// The user text of an error, or nothing when it is not one the ERP explains:
// the package's table first (by constraint, then by error), then the
// built-in explanations.
std::optional<std::string> UserText(oraemu::Engine& engine, std::string_view msg) {
    auto m = FindOraMessage(msg);
    if (!m) return std::nullopt;
    if (auto t = TableText(engine, ConstraintNamed(m->Text))) return t;
    if (auto t = TableText(engine, OraKey(m->Code))) return t;
    if (m->Code >= 20000 && m->Code <= 20999) {
        // Application errors carry the user text; a re-raised one nests it.
        if (m->Text.rfind("ORA-", 0) == 0 && FindOraMessage(m->Text)) return UserText(engine, m->Text);
        if (m->Text.empty()) return std::nullopt;
        return m->Text;
    }
    for (const Explanation& e : kExplanations) {
        if (e.Code != m->Code) continue;
        std::string col = e.ColumnText ? ColumnNamed(m->Text) : std::string();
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
