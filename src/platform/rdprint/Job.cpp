#include "rdprint/Job.h"

#include <algorithm>
#include <map>

#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rdprint {

int CaracteresPorPolegada(TSize s) {
    switch (s) {
        case S05cpp: return 5;
        case S10cpp: return 10;
        case S12cpp: return 12;
        case S15cpp: return 15;
        case S17cpp: return 17;
        case S20cpp: return 20;
    }
    return 10;
}

namespace {

std::vector<std::string> Caracteres(const std::string& s) {
    std::vector<std::string> out;
    int n = rtl::Length(s);
    out.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) out.push_back(rtl::Copy(s, i, 1));
    return out;
}

// The pitch a font set prints in; an empty set or only style members take
// the default.
TSize PitchDe(TFonte f, TSize padrao) {
    if (f.Contains(comp20)) return S20cpp;
    if (f.Contains(comp17)) return S17cpp;
    if (f.Contains(comp15)) return S15cpp;
    if (f.Contains(comp12)) return S12cpp;
    if (f.Contains(normal)) return S10cpp;
    return padrao;
}

// ESC/P pitch selection: 10, 12 or 15 cpi, condensed (SI) on top of 10 or
// 12 gives 17 or 20; 5 cpi is 10 cpi expanded.
std::string CodigoPitch(TSize p) {
    const std::string ESC = "\x1b";
    switch (p) {
        case S05cpp: return ESC + "P" + "\x12" + ESC + "W1";
        case S10cpp: return ESC + "P" + "\x12";
        case S12cpp: return ESC + "M" + "\x12";
        case S15cpp: return ESC + "g" + "\x12";
        case S17cpp: return ESC + "P" + "\x0f";
        case S20cpp: return ESC + "M" + "\x0f";
    }
    return ESC + "P" + "\x12";
}

}  // namespace

namespace {

// The page's writes on a grid of `linhas` lines and `colunas` columns; 0
// keeps every line or column that a write reaches. Abaixo keeps the lines
// written below the grid's last one as well.
std::string Grade(const TPagina& p, int linhas, int colunas, bool abaixo = false) {
    std::vector<std::vector<std::string>> grade(size_t(std::max(linhas, 0)));
    for (const TTexto& t : p.Textos) {
        if (t.Linha < 1 || (linhas && !abaixo && t.Linha > linhas)) continue;
        if (size_t(t.Linha) > grade.size()) grade.resize(size_t(t.Linha));
        auto& linha = grade[size_t(t.Linha - 1)];
        int col = t.Coluna;
        for (const std::string& ch : Caracteres(t.Texto)) {
            if (col >= 1 && (!colunas || col <= colunas)) {
                if (int(linha.size()) < col) linha.resize(size_t(col), " ");
                // A blank leaves no ink: it does not cover what the paper holds.
                if (ch != " ") linha[size_t(col - 1)] = ch;
            }
            ++col;
        }
    }
    std::string out;
    for (size_t i = 0; i < grade.size(); ++i) {
        if (i) out += '\n';
        for (const std::string& ch : grade[i]) out += ch;
    }
    return out;
}

}  // namespace

std::string TJob::Texto(int pagina, bool AlemDaGrade) const {
    return Grade(Paginas.at(size_t(pagina)), Linhas, AlemDaGrade ? 0 : Colunas);
}

std::string TJob::TextoSemCorte(int pagina) const { return Grade(Paginas.at(size_t(pagina)), 0, 0); }

std::string TJob::TextoVisualizado(int pagina) const {
    const std::string texto = Grade(Paginas.at(size_t(pagina)), Linhas, 0, true);
    return Acentuacao == Normal ? texto : rtl::RemoveAccents(texto);
}

double TJob::LarguraCaractere(const TTexto& t) const {
    const TSize pitch = PitchDe(t.Fonte, Pitch);
    // 5 cpi is already 10 cpi expanded: expanding it again changes nothing.
    double cpi = CaracteresPorPolegada(pitch);
    if (t.Fonte.Contains(expandido) && pitch != S05cpp) cpi /= 2;
    return CaracteresPorPolegada(Pitch) / cpi;
}

std::string CodigosDecimais(std::string_view numeros) {
    std::string out;
    size_t i = 0;
    while (i < numeros.size()) {
        if (numeros[i] == ' ') {
            ++i;
            continue;
        }
        size_t e = numeros.find(' ', i);
        if (e == std::string_view::npos) e = numeros.size();
        int v = 0;
        if (!rtl::TryStrToInt(numeros.substr(i, e - i), v) || v < 0 || v > 255)
            throw rtl::EConvertError("Código de controle inválido: " + std::string(numeros));
        out += char(v);
        i = e;
    }
    return out;
}

namespace {

std::string Convertido(const std::string& texto, TAcentuacao a) {
    return rtl::ToAnsi(a == Normal ? texto : rtl::RemoveAccents(texto));
}

// One text in Epson's own codes: pitch, styles on, the text, styles off.
void TextoEpson(std::string& out, const TTexto& t, TSize pitch, const std::string& texto) {
    const std::string ESC = "\x1b";
    out += CodigoPitch(pitch);
    if (t.Fonte.Contains(expandido)) out += ESC + "W1";
    if (t.Fonte.Contains(negrito)) out += ESC + "E";
    if (t.Fonte.Contains(italico)) out += ESC + "4";
    if (t.Fonte.Contains(sublinhado)) out += ESC + "-1";
    out += texto;
    if (t.Fonte.Contains(sublinhado)) out += ESC + "-0";
    if (t.Fonte.Contains(italico)) out += ESC + "5";
    if (t.Fonte.Contains(negrito)) out += ESC + "F";
    if (t.Fonte.Contains(expandido) || pitch == S05cpp) out += ESC + "W0";
}

// One text in a custom model's codes; its reset ends pitch and styles.
void TextoPersonalizado(std::string& out, const TModeloPersonalizado& m, const TTexto& t, TSize pitch,
                        const std::string& texto) {
    switch (pitch) {
        case S12cpp: out += m.Comprimir12; break;
        case S15cpp:
        case S17cpp: out += m.Comprimir17; break;
        case S20cpp: out += m.Comprimir20; break;
        case S05cpp: out += m.Normal + m.Expandido; break;
        case S10cpp: out += m.Normal; break;
    }
    if (t.Fonte.Contains(expandido)) out += m.Expandido;
    if (t.Fonte.Contains(negrito)) out += m.Negrito;
    if (t.Fonte.Contains(italico)) out += m.Italico;
    if (t.Fonte.Contains(sublinhado)) out += m.Sublinhado;
    out += texto;
    out += m.Reset;
}

}  // namespace

std::string TJob::EscP(int fromPage, int toPage, int vezesPorPagina) const {
    const std::string ESC = "\x1b";
    const TModeloPersonalizado* m = Modelo ? &*Modelo : nullptr;
    auto espacamento = [&](TLinha l) {
        if (m) return l == Oito ? m->Oito : m->Seis;
        return ESC + (l == Oito ? "0" : "2");
    };
    int first = fromPage > 0 ? fromPage : 1;
    int last = toPage > 0 ? std::min(toPage, int(Paginas.size())) : int(Paginas.size());
    std::string out = m ? m->Inicializar : ESC + "@";
    out += espacamento(LPP);
    out += m ? m->TamanhoPagina : ESC + "C" + char(std::clamp(Linhas, 1, 127));
    TLinha emVigor = LPP;
    const int cpiPadrao = CaracteresPorPolegada(Pitch);
    std::vector<int> sequencia;
    for (int pg = first; pg <= last; ++pg)
        for (int i = 0; i < std::max(vezesPorPagina, 1); ++i) sequencia.push_back(pg);
    for (int pg : sequencia) {
        std::map<int, std::vector<const TTexto*>> linhas;
        for (const TTexto& t : Paginas[size_t(pg - 1)].Textos)
            if (t.Linha >= 1) linhas[t.Linha].push_back(&t);
        int atual = 1;
        for (auto& [linha, textos] : linhas) {
            // The spacing of the line's first text feeds the way to it.
            if (TLinha l = textos.front()->LPP; l != emVigor) {
                out += espacamento(l);
                emVigor = l;
            }
            for (; atual < linha; ++atual) out += "\r\n";
            std::stable_sort(textos.begin(), textos.end(),
                             [](const TTexto* a, const TTexto* b) { return a->Coluna < b->Coluna; });
            for (const TTexto* t : textos) {
                // Absolute horizontal position in 1/60 inch from the left margin.
                int pos = std::max(t->Coluna - 1, 0) * 60 / cpiPadrao;
                out += ESC + "$" + char(pos & 0xFF) + char((pos >> 8) & 0xFF);
                const TSize pitch = PitchDe(t->Fonte, Pitch);
                const std::string texto = Convertido(t->Texto, Acentuacao);
                if (m) TextoPersonalizado(out, *m, *t, pitch, texto);
                else TextoEpson(out, *t, pitch, texto);
            }
        }
        out += "\r\n";
        out += m ? m->SaltoPagina : "\x0c";
    }
    return out;
}

}  // namespace rdprint
