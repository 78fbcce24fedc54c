// Key lists of KORVA.CLAUSULA_IN, tagged SQL blocks and SQL text substitution.
#include <string>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"

namespace U_KORVA {

using foundation_detail::Consulta;

void LimpaClausulaIn(int Chave) {
    Consulta q;
    q.Linha("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").SetAsInteger(Chave);
    q.ExecSQL();
}

void InsereClausulaIn(int Chave, const rtl::Variant& Valor) {
    const char* coluna = nullptr;
    switch (Valor.Type()) {
        case rtl::VarType::Integer:
        case rtl::VarType::Double: coluna = "NUMERO ) "; break;
        case rtl::VarType::DateTime: coluna = "DATA )"; break;
        case rtl::VarType::String: coluna = "CARACTER ) "; break;
        default: throw rtl::Exception("Tipo de dado inválido!");
    }
    Consulta q;
    q.Linha("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ");
    q.Linha(coluna);
    q.Linha("VALUES ( :CHAVE , :DADOS )");
    q.ParamByName("CHAVE").SetAsInteger(Chave);
    // Bound with its own type: as text, a date with a time of day does not
    // convert back under the session's date format, and a decimal number
    // would depend on the session's decimal separator.
    q.ParamByName("DADOS").SetValue(Valor);
    q.ExecSQL();
}

std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo) {
    if (Antigo.empty()) return std::string(Texto);
    std::string r;
    size_t de = 0;
    for (size_t at = Texto.find(Antigo); at != std::string_view::npos; at = Texto.find(Antigo, de)) {
        r.append(Texto.substr(de, at - de)).append(Novo);
        de = at + Antigo.size();
    }
    r.append(Texto.substr(de));
    return r;
}

std::string OcultaSegredo(std::string_view Texto, std::string_view Segredo) {
    // The search goes on after each mask, so a secret made of asterisks is not found in it again.
    return SubstituiTexto(Texto, Segredo, "********");
}

void SubstituiTextoSQL(db::TQuery& Query, std::string_view Marcador, std::string_view Texto) {
    db::TSQLStrings& sql = Query.SQL();
    for (int i = 0; i < sql.Count(); ++i) sql.SetStrings(i, SubstituiTexto(sql[i], Marcador, Texto));
}

void AtivaBlocoSQL(db::TQuery& Query, const std::vector<std::string>& Marcas, bool Ativa) {
    std::string texto = Query.SQL().Text();
    for (const std::string& t : Marcas) {
        const std::string ativoIni = "/*" + t + "(I)*/", ativoFim = "/*" + t + "(F)*/";
        const std::string removidoIni = "/*" + t + "(R)", removidoFim = t + "(R)*/";
        const std::string& busca = Ativa ? removidoIni : ativoIni;
        const std::string& buscaFim = Ativa ? removidoFim : ativoFim;
        const std::string& troca = Ativa ? ativoIni : removidoIni;
        const std::string& trocaFim = Ativa ? ativoFim : removidoFim;
        // A closing marker is looked for only after its opening one, so a
        // malformed text stops the loop instead of corrupting the statement.
        for (size_t ini = texto.find(busca); ini != std::string::npos; ini = texto.find(busca)) {
            size_t fim = texto.find(buscaFim, ini + busca.size());
            if (fim == std::string::npos) break;
            fim += buscaFim.size();
            std::string bloco = texto.substr(ini, fim - ini);
            bloco = SubstituiTexto(bloco, busca, troca);
            bloco = SubstituiTexto(bloco, buscaFim, trocaFim);
            bloco = Ativa ? SubstituiTexto(bloco, "::", ":") : SubstituiTexto(bloco, ":", "::");
            texto = texto.substr(0, ini) + bloco + texto.substr(fim);
        }
    }
    Query.SQL().SetText(texto);
}

}  // namespace U_KORVA
