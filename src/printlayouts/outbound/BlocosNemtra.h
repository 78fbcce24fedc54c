#pragma once
// The one-job forms with word-wrapped observations (Nemtra, Nemtra Norte,
// Quendral): the whole selection in one job, a page a note unless its
// items outrun the form's item area; the header with the registration laid
// out by the database; the observations folded to 61 characters from a line
// chosen by the item count; totals, carrier and volumes; a stub; every note
// recorded as printed, in preview too. A layout states its form in a
// LayoutNemtra and the steps only it has as hooks.
#include <functional>
#include <string>

#include "printlayouts/outbound/ImpressaoNotaSaida.h"

namespace db {
class TQuery;
}

namespace BlocosNemtra {

using ImpressaoNotaSaida::Nota;
using ImpressaoComum::Tabela;

// The form's item area, lines Primeira to Ultima, above blocks printed at
// fixed lines. A note whose rows fit prints them from Primeira on its one
// page; a longer one fills all the area's lines but the last with rows and
// carries its running total on that one ("A TRANSPORTAR"), the next page
// repeating the header and opening with the same total ("DE TRANSPORTE")
// on Primeira. What prints below the area waits for the last page.
struct AreaItens {
    int Primeira = 0;
    int Ultima = 0;
    int Coluna = 1;          // the carried totals' column
    rdprint::TFonte Estilo;  // their style (empty: the default font)
};
// Walks the item query from its first row, printing each row through Linha
// at the note's line counter; Cabecalho prints a continued page's header
// after Novapagina, and FechaPagina (when given) what a page that continues
// prints after its carried total. Returns the rows printed; leaves the query
// at its end.
int ItensNaArea(Nota& N, db::TQuery& Itens, const AreaItens& A, const std::function<void(Nota&)>& Linha,
                const std::function<void(Nota&)>& Cabecalho, const std::function<void(Nota&)>& FechaPagina = {});

struct Lugar {
    int Linha = 0;  // 0: the form has no such box
    int Coluna = 0;
    rdprint::TFonte Estilo;  // empty: Imp
};

struct LayoutNemtra {
    // The screen's component the job runs on.
    rdprint::TRDprint* TF_Nota_Faturada::*Componente = nullptr;
    int Colunas = 166;
    bool Dialogo = false;  // the print dialog first; its cancel prints nothing
    bool Setup = false;    // the component's set-up after Abrir
    // The billing method whose item rows come from Q_Item_Nota_MetodoC's text.
    std::string MetodoItens;
    // The number: Nemtra's six-digit rule (a number from the sequence whose
    // last six digits are zeros is skipped; a longer one prints its last six
    // with Imp), else "000000" with each place's style.
    bool SeisDigitos = false;
    std::vector<Lugar> Numero;
    Tabela Cabecalho;
    Lugar Inscricao;  // the registration the database lays out
    Lugar Hora;       // the server's time, hours and minutes
    Lugar Selo;       // with utiliza_selo_fiscal 1
    // Where the item rows go (a longer note continues, see AreaItens).
    AreaItens Itens{23, 35, 7, {}};
    Tabela Produto;
    // Where the observations start: this line under 10 item rows, one more
    // for 11 or 12, two more above 12; for exactly 10, right after the rows.
    int InicioObservacoes = 34;
    // The rows of Q_Observacao: from this line in this style while the line
    // is at most LimiteLinhas; 0: right after the note's own text, at column
    // 11, without limit.
    Lugar LinhasObservacao;
    int LimiteLinhas = 0;
    Tabela Totais;
    Lugar Frete;
    bool CGCTransportadoraCortado = false;  // laid out when it has 14 characters
    Lugar CGCTransportadora;
    Lugar Especie;
    Lugar PesoNota;  // Q_PesoNota's net weight
    // The producing plant's slaughter lines (companies 1 and 2), the second
    // one line below the first.
    Lugar Abate;
    Tabela Canhoto;
    // What a form prints after the totals (the tax area, the due dates).
    std::function<void(Nota&, const LayoutNemtra&)> AposTotais;
};

// Runs the layout on the screen behind the form variable.
void Imprime(const LayoutNemtra& L, TF_Nota_Faturada** f);

// Rows the forms share. The carrier's name, freight mode and plate at
// Linha, its address two lines below, the volumes and gross weight four
// below (the wide forms' columns).
Tabela Transportador(int Linha, int ColunaTipoFrete);
// The stub's customer name and total.
Tabela Canhoto(int Linha, const rdprint::TFonte& Estilo);

// Whether the note prints the plant's slaughter lines: company 1 below
// category 210, company 2 always.
bool TemAbate(const Nota& N);
// A text joined into one line and word-wrapped to 61 characters, a line at
// a time from the counter on at Coluna; lines past Limite (when not 0) are
// dropped.
void ImprimeDobrado(Nota& N, std::string_view Texto, const Lugar& Onde, int Limite = 0);
// The item rows' starting line for the observation block.
int InicioObservacoes(int Itens, int Base, int LinhaItens);
// A value of a query the screen keeps (or this layout opened); 0 when it is
// closed or empty.
double ValorDe(db::TQuery* Q, const char* Campo);

}  // namespace BlocosNemtra
