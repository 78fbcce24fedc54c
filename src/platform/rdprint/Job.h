#pragma once
// A text-mode print job: pages of texts placed at line and column of a
// character grid, each with its pitch and style. It is read back as plain
// text pages or encoded as ESC/P for dot-matrix printers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Set.h"

namespace rdprint {

enum TTipoFonte { negrito, italico, sublinhado, expandido, normal, comp12, comp17, comp20, comp15 };
using TFonte = vcl::TSet<TTipoFonte>;
enum TLinha { Seis, Oito };  // lines per inch
enum TSize { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };

int CaracteresPorPolegada(TSize s);

// How accented letters reach the printer: as CP1252 (Normal), or as their
// plain letters (Transliterate, and SemAcento: printed without accents).
enum TAcentuacao { Normal, Transliterate, SemAcento };

// A printer model of the user's own: the control codes of each function,
// as bytes (CodigosDecimais reads "27 48"). An empty code sends nothing;
// Reset follows every text and ends its pitch and styles.
struct TModeloPersonalizado {
    std::string Nome;
    std::string Oito, Seis, SaltoPagina, TamanhoPagina;
    std::string Negrito, Italico, Sublinhado, Expandido;
    std::string Normal, Comprimir12, Comprimir17, Comprimir20;
    std::string Reset, Inicializar;
};
// Bytes from their decimal numbers separated by blanks ("27 64");
// rtl::EConvertError for anything else or a number above 255.
std::string CodigosDecimais(std::string_view numeros);

struct TTexto {
    int Linha = 1;
    int Coluna = 1;
    std::string Texto;  // UTF-8
    TFonte Fonte;       // empty: the job's default pitch
    TLinha LPP = Seis;  // the line spacing in force when it was written
};

struct TPagina {
    std::vector<TTexto> Textos;  // in write order
};

struct TJob {
    int Linhas = 66;
    int Colunas = 80;
    TLinha LPP = Seis;
    TSize Pitch = S10cpp;
    TAcentuacao Acentuacao = Normal;
    std::optional<TModeloPersonalizado> Modelo;  // none: Epson's own codes
    std::vector<TPagina> Paginas;

    // The page as text: one line per grid line, each as wide as its last
    // written character (later writes cover earlier ones, as on paper a
    // blank covers nothing), joined by "\n".
    // A character takes one cell whatever its pitch; cells outside the grid
    // are dropped, unless AlemDaGrade: then a line runs as far as its texts
    // reach (forms that print past their declared width, as the printer
    // does; lines below the page still drop).
    std::string Texto(int pagina, bool AlemDaGrade = false) const;
    // The same with every write kept whole, also past the grid's last line
    // and column (the printer cuts them; a form may still write there).
    std::string TextoSemCorte(int pagina) const;
    // The page as text with what the printer prints: past the declared
    // width and below the last line, with plain letters where the job
    // prints them so (the preview draws these texts, each in its pitch).
    std::string TextoVisualizado(int pagina) const;
    // How wide a character of `t` prints, in cells of the default pitch: a
    // text is placed at its column in the default pitch and printed in its
    // own (a [comp17] character on a 10 cpi page takes 10/17 of a cell),
    // twice as wide expanded.
    double LarguraCaractere(const TTexto& t) const;
    // Pages fromPage..toPage (1-based; 0 for the whole job) as ESC/P bytes:
    // reset, line spacing and page length, then every line with its texts
    // (a line written below the page length too: the feeds reach it)
    // at their absolute column positions, in CP1252, and a form feed per
    // page. Where a line was written under another line spacing, the
    // spacing changes before the feeds that lead to it; a custom model
    // sends its own codes. The texts go as Acentuacao says. Each page goes
    // `vezesPorPagina` times in a row (copies not collated: 1,1,2,2).
    std::string EscP(int fromPage = 0, int toPage = 0, int vezesPorPagina = 1) const;
};

}  // namespace rdprint
