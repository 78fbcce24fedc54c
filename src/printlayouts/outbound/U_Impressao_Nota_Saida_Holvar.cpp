#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Holvar {

namespace {

// The items the property takes over, by the alias they replace.
const std::array<std::pair<const char*, const char*>, 8> kPropriedade{{
    {"ENDERECO_CLIENTE", "NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE"},
    {"BAIRRO_CLIENTE", "NVL(PROPRIEDADE_RURAL.BAIRRO,CLIENTE.BAIRRO) BAIRRO_CLIENTE"},
    {"CGC_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)) CGC_CLIENTE"},
    {"INSCRICAO_ESTADUAL_CLIENTE",
     "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) "
     "INSCRICAO_ESTADUAL_CLIENTE"},
    {"FONE_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE))FONE_CLIENTE"},
    {"CIDADE_CLIENTE", "NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE"},
    {"CEP_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE"},
    {"UF_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE"},
}};

const char* const kMensagem = "A consulta de impressão das notas não tem a forma esperada.";

bool Palavra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// Where the word `w` stands outside parentheses and quotes from `de` on
// (case-insensitive, whole word); npos when nowhere.
size_t Fora(const std::string& s, const std::string& w, size_t de = 0) {
    const std::string u = rtl::UpperCase(s);
    int nivel = 0;
    bool aspas = false;
    for (size_t i = 0; i < u.size(); ++i) {
        const char c = u[i];
        if (c == '\'') aspas = !aspas;
        if (aspas) continue;
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (nivel == 0 && i >= de && u.compare(i, w.size(), w) == 0 && (i == 0 || !Palavra(u[i - 1])) &&
            (i + w.size() >= u.size() || !Palavra(u[i + w.size()])))
            return i;
    }
    return std::string::npos;
}

// The select list split at its commas outside parentheses and quotes.
std::vector<std::string> Itens(const std::string& lista) {
    std::vector<std::string> itens(1);
    int nivel = 0;
    bool aspas = false;
    for (char c : lista) {
        if (c == '\'') aspas = !aspas;
        if (!aspas && c == '(') ++nivel;
        if (!aspas && c == ')') --nivel;
        if (!aspas && nivel == 0 && c == ',')
            itens.emplace_back();
        else
            itens.back() += c;
    }
    return itens;
}

// The alias an item ends with (its last word).
std::string Apelido(const std::string& item) {
    const std::string t = rtl::TrimRight(item);
    size_t i = t.size();
    while (i > 0 && Palavra(t[i - 1])) --i;
    return rtl::UpperCase(t.substr(i));
}

}  // namespace

std::string SqlImpressao(std::string_view Base) {
    const std::string base(Base);
    const size_t select = Fora(base, "SELECT");
    const size_t from = Fora(base, "FROM");
    if (select == std::string::npos || from == std::string::npos) throw rtl::Exception(kMensagem);
    // The list after SELECT (and the change tag right behind it).
    const size_t inicio = select + 6;
    std::vector<std::string> itens = Itens(base.substr(inicio, from - inicio));
    size_t trocados = 0;
    for (std::string& item : itens)
        for (const auto& [apelido, novo] : kPropriedade)
            if (Apelido(item) == apelido) {
                // The line break and indent around the item stay.
                const size_t texto = item.find_first_not_of(" \t\r\n");
                const size_t fim = item.find_last_not_of(" \t\r\n") + 1;
                item = item.substr(0, texto) + novo + item.substr(fim);
                ++trocados;
            }
    if (trocados != kPropriedade.size()) throw rtl::Exception(kMensagem);
    std::string lista;
    for (size_t i = 0; i < itens.size(); ++i) lista += (i ? "," : "") + itens[i];

    std::string resto = base.substr(from);
    const size_t cliente = Fora(resto, "KORVA_FIN.CLIENTE");
    if (cliente == std::string::npos) throw rtl::Exception(kMensagem);
    // Past the customer's alias, if it has one.
    size_t fim = cliente + std::string("KORVA_FIN.CLIENTE").size();
    const size_t alias = resto.find_first_not_of(" \t\r\n", fim);
    if (alias != std::string::npos && Palavra(resto[alias]) && Fora(resto, "WHERE", alias) != alias) {
        fim = alias;
        while (fim < resto.size() && Palavra(resto[fim])) ++fim;
    }
    resto.insert(fim, ", KORVA_COOP.PROPRIEDADE_RURAL");
    const size_t where = Fora(resto, "WHERE");
    const size_t carrier = Fora(resto, "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA", where);
    const size_t e = carrier == std::string::npos ? carrier : rtl::UpperCase(resto.substr(0, carrier)).rfind("AND");
    if (where == std::string::npos || e == std::string::npos || e < where) throw rtl::Exception(kMensagem);
    resto.insert(e, "AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+) ");
    return base.substr(0, inicio) + lista + resto;
}

}  // namespace U_Impressao_Nota_Saida_Holvar
