#include "erpdb/routines/Linha.h"

namespace erpdb::routines {

namespace {
double Numero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }
}  // namespace

int Linha::Indice(const std::string& nome) const {
    for (size_t i = 0; i < colunas->size(); ++i)
        if ((*colunas)[i].Name == nome) return static_cast<int>(i);
    return -1;
}

rtl::Variant Linha::Valor(const std::string& nome) const {
    const int i = Indice(nome);
    return i < 0 ? rtl::Variant() : valores[static_cast<size_t>(i)];
}

void Linha::Define(const std::string& nome, const rtl::Variant& v) {
    const int i = Indice(nome);
    if (i >= 0) valores[static_cast<size_t>(i)] = v;
}

void Insere(oraemu::Engine& engine, const std::string& tabela, const Linha& l) {
    std::string nomes, valores;
    oraemu::Params p;
    for (size_t i = 0; i < l.colunas->size(); ++i) {
        const std::string& c = (*l.colunas)[i].Name;
        nomes += (i ? ", " : "") + c;
        valores += (i ? ", :" : ":") + c;
        p.push_back({c, l.valores[i], false});
    }
    engine.Execute("INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + valores + ")", p);
}

rtl::Variant ChaveLivre(oraemu::Engine& engine, const std::string& sequencia, const std::string& tabela,
                        const std::string& coluna) {
    double chave = 0;
    if (!sequencia.empty()) chave = Numero(engine.Execute("SELECT " + sequencia + ".NEXTVAL FROM DUAL").Rows[0][0]);
    const double maior = Numero(engine.Execute("SELECT NVL(MAX(" + coluna + "), 0) FROM " + tabela).Rows[0][0]);
    if (chave <= maior) chave = maior + 1;
    return rtl::Variant(chave);
}

}  // namespace erpdb::routines
