#pragma once
// The sheet engine of the forms that carry a long note over to further
// sheets of the same job (Mirvak, Mirvak company 6 and their kin, and the
// item area of the one-job forms). The sheets P the note's item rows take
// are counted first, in a walk that prints nothing. A sheet that holds its rows closes
// with "A TRANSPORTAR" and the running total of the rows so far, its
// continuation rows (asterisks, the sheet mark) and the every-sheet
// footer; the next sheet repeats the header and opens with
// "DE TRANSPORTE" and the same total, which takes one of its rows. Also
// here what these forms share around the engine: the printer port read by
// the note's billing type, the company's series and the printed-state block.
#include <functional>
#include <string>
#include <string_view>

#include "printlayouts/outbound/ImpressaoNotaSaida.h"

namespace db {
class TQuery;
}

namespace FolhasNota {

using ImpressaoNotaSaida::Nota;

struct Folhas {
    int Linhas = 14;   // rows of a sheet
    int Inicio = 19;   // the line counter after a header (the first row prints below)
    // Once a sheet opened with the carried total, every later sheet holds
    // one row less (the carry-in line counts as a row).
    bool DescontaTransporte = true;
    // A sheet breaks only when a further row follows its last one.
    bool SoComSeguinte = false;
    // A note breaks only when it has more rows than this (0: Linhas).
    int Minimo = 0;
    // The carry lines' texts, masks, columns and rule: a sheet form holds
    // its DE TRANSPORTE line back while the carried total is not above 0.
    ImpressaoComum::Transporte Transporte = [] {
        ImpressaoComum::Transporte t;
        t.Regra = ImpressaoComum::RegraDe::PositivoAdiado;
        return t;
    }();
    // How many of the sheet's rows a row takes (a form that counts its
    // discount rows twice); none: one each. The note's count stays one a row.
    std::function<int(db::TQuery&)> Conta;
    // What a row adds to the carried total; none: its TOTAL_ITEM.
    std::function<double(db::TQuery&)> Valor;
    // A row that is neither printed nor counted when it follows another
    // row (a first row is printed all the same); none: every row counts.
    std::function<bool(db::TQuery&)> Ignora;
};

class Folha;

struct Contagem {
    int N = 0;  // rows counted
    int P = 0;  // sheets they take
};

struct Passos {
    // Prints the current row at the note's line counter (it may move it).
    std::function<void(Nota&, db::TQuery&)> Linha;
    // A full sheet, after its carry-out line: its continuation rows and
    // footer, sheet mark p of P (none: the sheet ends with the carry line).
    std::function<void(Nota&, int p, int P)> FechaFolha;
    // The header of a continuation sheet, after Novapagina.
    std::function<void(Nota&)> Cabecalho;
    // In place of Linha, for a form whose rows print further lines that
    // the sheet checks one by one (a multi-line observation). The count's
    // walk runs it too, so that the sheets those lines take are foreseen:
    // there (Folha::Ensaio) it moves through the lines and prints nothing.
    std::function<void(Nota&, db::TQuery&, Folha&)> LinhaNaFolha;
};

// The sheet being filled, as a row that prints further lines sees it.
class Folha {
public:
    Folha(Nota& N, const Folhas& F, const Passos& S, int Paginas, bool Ensaio);
    // A further line of the current row, counted as a row of the sheet: with
    // Verifica the check a row gets first (a full sheet closes and the next
    // opens, the carried total on its first line); the counter moves on.
    void NovaLinha(bool Verifica);
    // One more row in the note's count, against one sheet's rows.
    void ContaNaNota() { ++N_; }
    // The walk that counts the sheets: a step prints nothing in it.
    bool Ensaio() const { return t_.Ensaio; }

private:
    friend Contagem Itens(Nota&, db::TQuery&, const Folhas&, const Passos&, int);
    void Quebra();  // a full sheet (of a note longer than one) closes
    void Avanca();  // the counter moves; a fresh sheet's carry-in line
    // The rows from the query's first, N of them counted, Acima of them
    // above the first row; a rehearsal prints nothing, running only the
    // step that moves through a row's further lines.
    void Percorre(db::TQuery& q, int N, int Acima);
    Nota& Nota_;
    const Folhas& F_;
    const Passos& S_;
    ImpressaoComum::Transporte t_;
    int N_ = 0;         // rows counted
    int P_ = 0;         // sheets they take
    int k_ = 0;         // rows on the current sheet
    int desconto_ = 0;  // 1 once a sheet opened with the carried total
    int p_ = 0;         // sheets closed so far
};

// Walks the item query from its first row (N and P counted first), printing
// every row through the steps; a full sheet opens the next one. P counts
// the sheets the lines a row's step adds (LinhaNaFolha) take as well. N
// comes back with the further lines its rows counted. Leaves the counter on the last row's line
// and the query at its end. What prints above the rows (instalments) down
// to line Acima (0: nothing) pushes the first row below it when it passes
// the counter's start, and the lines it takes there count as rows of the
// first sheet and of the note.
Contagem Itens(Nota& N, db::TQuery& Itens, const Folhas& F, const Passos& S, int Acima = 0);

// "Folha " p " / " P (in "00"), with " - Continua..." on a sheet that continues.
std::string Marca(int p, int P, bool Continua);

// ---- around the engine ----------------------------------------------------------------
// The billing type of a note: 4 for kind "NS" with order category "99", 5
// for "NA" with "150", 3 otherwise.
int TipoFaturamento(std::string_view Especie, std::string_view Categoria);
// The printer port of the note's billing type set on the component; a type
// without a row shows the warning and ends the call in the silent abort
// (no job opened for this note).
void Porta(Nota& N, const std::string& Marca);
inline constexpr const char* MensagemPorta =
    "Não há cadastro de porta para impressão para o tipo de faturamento.";
// The series of the note's company; none shows the warning naming the
// company and ends the call in the silent abort.
std::string Serie(Nota& N, const std::string& Marca);
// The series of a company that numbers its notes, else "1"; no warning.
std::string SerieOuUm(Nota& N, const std::string& Marca);
// The printed-state block: the note in state "I" with the series, its
// order's invoice print date stamped; the block commits by itself.
void GravaImpressa(Nota& N, const std::string& Serie, const std::string& Marca);

}  // namespace FolhasNota
