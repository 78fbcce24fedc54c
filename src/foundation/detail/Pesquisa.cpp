#include "foundation/detail/Pesquisa.h"

#include <cctype>

#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace foundation_detail {

std::string Literal(std::string_view valor) { return rtl::QuotedStr(valor); }

int UltimaLinhaCom(const rtl::TStringList& linhas, std::string_view marcador, bool primeiraAusente) {
    for (int i = linhas.Count() - 1; i >= 0; --i) {
        if (linhas[i].find(marcador) != std::string::npos) return (i == 0 && primeiraAusente) ? -1 : i;
    }
    return -1;
}

std::string Predicado(std::string_view operador, std::string_view valor) {
    std::string v = rtl::Trim(valor);
    if (operador == "Contendo") return "LIKE " + Literal("%" + v + "%") + " ";
    if (operador == "Iniciado") return "LIKE " + Literal(v + "%") + " ";
    if (operador == "Finalizado") return "LIKE " + Literal("%" + v) + " ";
    return std::string(operador) + " " + Literal(v) + " ";
}

std::string NaCaixa(std::string_view valor, bool maiusculas, bool minusculas) {
    if (maiusculas) return rtl::AnsiUpperCase(valor);
    if (minusculas) return rtl::AnsiLowerCase(valor);
    return std::string(valor);
}

void SubstituiCondicao(rtl::TStringList& sql, const std::string& linhaWhere) {
    int w = UltimaLinhaCom(sql, MarcadorWhere);
    int o = UltimaLinhaCom(sql, MarcadorOrderBy);
    if (w < 0) w = o < 0 ? sql.Count() : o;
    if (o < w) o = w;
    for (int i = 0; i < o - w; ++i) sql.Delete(w);
    sql.Insert(w, std::string(MarcadorWhere));
    sql.Insert(w + 1, linhaWhere);
}

CursorAmpulheta::CursorAmpulheta() { vcl::Screen->SetCursor(vcl::crHourGlass); }
CursorAmpulheta::~CursorAmpulheta() { vcl::Screen->SetCursor(vcl::crDefault); }

}  // namespace foundation_detail

namespace foundation_detail {

namespace {
bool LetraDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}
}  // namespace

bool CriterioSeguro(std::string_view criterio) {
    static const char* const proibidas[] = {"SELECT", "UNION",  "INTERSECT", "MINUS",  "FROM",    "ORDER",
                                            "GROUP",  "HAVING", "INSERT",    "UPDATE", "DELETE",  "MERGE",
                                            "DROP",   "CREATE", "ALTER",     "TRUNCATE", "GRANT", "REVOKE",
                                            "EXECUTE", "BEGIN", "DECLARE",   "INTO",   "CONNECT", "WITH",
                                            "COMMIT", "ROLLBACK"};
    int nivel = 0;
    size_t i = 0, n = criterio.size();
    while (i < n) {
        char c = criterio[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= n) return false;  // unterminated
                if (criterio[j] == c) {
                    if (j + 1 < n && criterio[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        if (c == ';') return false;
        if (c == '-' && i + 1 < n && criterio[i + 1] == '-') return false;
        if (c == '/' && i + 1 < n && criterio[i + 1] == '*') return false;
        if (c == '(') ++nivel;
        if (c == ')' && --nivel < 0) return false;
        if (LetraDeNome(c)) {
            size_t j = i;
            while (j < n && LetraDeNome(criterio[j])) ++j;
            std::string palavra = rtl::UpperCase(criterio.substr(i, j - i));
            for (const char* p : proibidas)
                if (palavra == p) return false;
            i = j;
            continue;
        }
        ++i;
    }
    return nivel == 0;
}

}  // namespace foundation_detail
