#pragma once
// The frame of every outbound-invoice layout. The invoiced-notes screen's
// print command puts the selected notes under key 0 of KORVA.CLAUSULA_IN
// (or in its clausula_in text) and calls the customer's export with the
// address of F_Nota_Faturada; the layout reads the screen's queries, prints
// each note at the fixed lines and columns of the customer's pre-printed
// form, numbers it and records it as printed. What every layout shares is
// here: the entry type, the page set-up, the print query, the jobs (one per
// note or one per call), the numbering step, the printed-state update and
// the family of text routines. A customer unit states its page, its tables
// and its own steps.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"

class TF_Nota_Faturada;
namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace ImpressaoNotaSaida {

using ImpressaoComum::Registro;
using ImpressaoComum::Tabela;

// What every layout's entry routine is: the screen's form variable, by
// reference; no result.
using TEntrada = void (*)(TF_Nota_Faturada** f);

// ---- page set-up ------------------------------------------------------------------
struct Pagina {
    int Linhas = 66;
    int Colunas = 80;
    rdprint::TLinha LPP = rdprint::Oito;
    rdprint::TSize Fonte = rdprint::S20cpp;
    bool UsaGerenciadorImpr = true;
};
// Sets the component's page; its port stays as the screen has it.
void ConfiguraPagina(rdprint::TRDprint& RDprint, const Pagina& P);

// ---- the print query ----------------------------------------------------------------
// The lines most layouts add to sql_impressao: the notes of key 0, by number.
const std::vector<std::string>& SelecaoChave0();
// Closes Q_Imprime_Nota, sets its text to sql_impressao and the lines, opens
// it on its first row.
void AbreImpressao(TF_Nota_Faturada& Tela, const std::vector<std::string>& Linhas = SelecaoChave0());

// ---- the selection by the screen's list ---------------------------------------------------
// The screen's comma-separated list of the notes of companies outside the
// meat lines, checked for what it must be: whole numbers separated by ","
// (blanks around them allowed). Any other text raises MensagemLista before
// it reaches any SQL; an empty list gives no notes.
std::vector<std::string> NotasDaLista(std::string_view Lista);
inline constexpr const char* MensagemLista = "A lista das notas selecionadas não é válida.";
// The print query's line " AND " Coluna " IN (" the checked list ")"; empty
// when the list holds no note (the caller then opens no job).
std::string LinhaLista(std::string_view Coluna, std::string_view Lista);

// ---- the note being printed ------------------------------------------------------------
struct Nota {
    Nota(TF_Nota_Faturada& t, rdprint::TRDprint& rd);
    TF_Nota_Faturada& Tela;
    rdprint::TRDprint& RDprint;
    db::TQuery& Dados;  // the print query, on the note
    int Linha = 0;      // the line counter
    int Corpo = 0;      // the body line count, against the layout's limit

    // A cell reader over the note (its number is numero_nota_inicial), or
    // over the current row of the item query.
    Registro DaNota() const;
    Registro DoItem() const;
    double Numero(const char* Campo) const;
    std::string Texto(const char* Campo) const;
    bool Previa() const;
};

// One job per note: for each row of the print query, Abrir, Setup (its
// cancel ends the call through the screen's silent abort), the preview's
// print button inactive while previewing, Corpo, then Fechar. An exception
// closes the note's job first and passes on: a preview shows what was
// placed, a job for the printer is dropped. The print query is closed at
// the end.
void PorNota(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Corpo);
// The same with the note's own opening in place of Abrir and Setup: Abre
// opens the job (or stops the call before it); the rest as above.
void PorNota(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Abre,
             const std::function<void(Nota&)>& Corpo);
// Closes a job that failed half-way: a preview shows what was placed; a
// job for the printer prints the notes finished before the failing one (as
// marked with MarcaConcluido) and drops the rest, the whole job when none.
using ImpressaoComum::FechaAposFalha;
// One job for the whole selection, Novapagina between two notes. A failure
// closes the job as FechaAposFalha: outside preview the notes finished
// before the failing one still print.
void PorChamada(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Corpo);
// The same job opened before the print query: Abrir, then (with ComSetup)
// the set-up, whose cancel drops the job and ends the call through the
// silent abort; the print query rebuilt and opened (AbreImpressao); every
// note with Novapagina between two; Fechar after the last, so an empty
// selection gives an empty job. An exception closes the job as FechaAposFalha.
void UmJob(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, bool ComSetup, const std::function<void(Nota&)>& Corpo);
// One job for the notes of the screen's list (clausula_in): Q_Imprime_Nota
// set to Sql, the list's IN line on the note's key and the order by number,
// opened; then Abrir and (with ComSetup) the set-up, whose refusal drops the
// job unseen and ends the call in the silent abort; every note with
// Novapagina between two; Fechar. An empty list opens nothing and prints
// nothing; a list not of numbers raises before any SQL. An exception closes
// the job as FechaAposFalha and passes on.
// Apelido: the note's name in Sql.
void PorLista(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::string& Sql, bool ComSetup,
              const std::function<void(Nota&)>& Corpo, const std::string& Apelido = "NOTA_SAIDA");
// Only the page's lines, columns and default pitch; the lines per inch,
// print manager, preview options and port stay as the screen has them.
void ConfiguraTamanho(rdprint::TRDprint& RDprint, int Linhas, int Colunas, rdprint::TSize Fonte);

// ---- numbers and write-back -------------------------------------------------------------
// When controla_formulario is 0: the sequence table locked and
// numero_nota_inicial := Max(sequencia_nota) + 1 of the note's company (a
// layout's tag after "Begin" and "Select"; a company without a sequence
// raises, see ImpressaoComum::ProximaNota). Otherwise nothing: the number is
// the one the user typed or the one counted on from it. The lock lasts until
// the note's write-back commits; the frames above end it with the note when
// the note fails first or is not written back (a preview).
void Numera(Nota& N, std::string_view Marca = {});
// The forms whose titles' block (RenumeraTitulos) commits between the
// number and the write-back, freeing the lock: under controla_formulario 0
// a note printed before ("I") shows its own number and takes no lock; any
// other is numbered as Numera does, and when it is to be recorded (not a
// preview) the company's sequence is set to its number under the lock, so
// that commit makes the number taken. A note failing after that commit
// leaves a gap in the numbers, never a number given twice.
void NumeraEReserva(Nota& N, std::string_view Marca = {});
// The forms that number a note before printing it (database-numbering
// mode, controla_formulario 0): a note not printed yet takes its company's
// next number (the sequence locked; a number whose last six digits are
// zeros skipped) and is recorded with Q_Atualiza_Nota, both in one
// transaction on the print query's database (rolled back and passed on
// when either fails); a note printed before ("I") shows its own number and
// records nothing. In the other modes nothing happens here. Marca: the
// layout's tag in the next-number query; the lock goes untagged.
void NumeraEmTransacao(Nota& N, std::string_view Marca = {});
// The note's receivable titles renumbered with numero_nota_inicial
// (Q_Atualiza_Titulo, committed; in preview too).
void RenumeraTitulos(Nota& N);
enum class Gravacao {
    NotaC,  // Q_Atualiza_NotaC: the category's series and species
    Nota,   // Q_Atualiza_Nota: series "1", non-advance titles only
};
// Outside preview, a note not yet printed ("I") is recorded as printed
// with numero_nota_inicial (the block commits by itself); then, when
// controla_formulario is above 0, the number advances by one.
void GravaImpressao(Nota& N, Gravacao G = Gravacao::NotaC);
// The layouts that record every note they place, in preview too and
// whatever its state (the block commits); then the same advance.
void GravaSempre(Nota& N, Gravacao G);

// The forms that record every note with a plain update: after it, under
// controla_formulario above 0 the number advances by one, and once more
// when the configuration read afresh is above 0 (two a note while the two
// agree).
void AvancaAposGravar(Nota& N);
// The carrier's tax number: its entity's CPF_CNPJ cut by the entity's type
// when the note has a carrier with an entity, else CGC_TRANSPORTADORA in
// the company pattern (its bare separators for a note without a carrier).
std::string CGCTransportadora(Nota& N, std::string_view Marca = {});

// The header the list forms share, on lines 2 (the exit mark "XX"), 7
// (nature, operation code), 10 (customer, tax number by its person type,
// issue date), 12 (address, district, postal code, exit date) and 14 (city,
// state, registration); the columns per form.
struct ColunasCabecalho {
    int Marca, Natureza, Operacao, Cliente, CGC, Emissao, Endereco, Bairro, Cep, Saida, Cidade, Uf, Inscricao;
};
Tabela CabecalhoLista(const ColunasCabecalho& C);

// ---- the freight's ICMS ------------------------------------------------------------------
// Aliquota % of Frete at the cent, half away from zero as the database's
// ROUND: what a form's freight line prints as the freight's ICMS.
double IcmsFrete(double Aliquota, double Frete);
// Icms less that amount, in exact decimal: the summary row printed beside
// the freight line, so that the two add up to Icms.
double IcmsSemFrete(double Icms, double Aliquota, double Frete);

// ---- the text family --------------------------------------------------------------------
// Tamanho - Length(Texto) blanks, then Texto: right-aligned, never cut.
std::string EspacosDireita(std::string_view Texto, int Tamanho);

struct Observacoes {
    int Largura = 143;  // ImprimeObservacaoPartes: the slice width
    int Partes = 3;     // and how many slices at most
    int Coluna = 11;
    rdprint::TFonte Estilo;  // empty: Imp
    bool Dobra = true;       // ImprimeObservacaoLinhas folds the text first
    bool ContaCorpo = true;  // the body line count moves with the line counter
    // The forms that continue a note on further pages: called before every
    // line of ImprimeObservacaoLinhas after the first, in place of the
    // advance after each line break (it moves the counters and may turn the
    // page).
    std::function<void()> AntesDaLinha;
};
// The text joined into one line (JuntaLinhas), its non-empty slices printed
// on successive lines from the counter on; each moves the counters by one.
void ImprimeObservacaoPartes(Nota& N, std::string_view Texto, const Observacoes& O);
// A multi-line text line by line from the counter on: every carriage return
// ends a line and moves the counters by one; the last line (without one)
// leaves them where they are. With AntesDaLinha, a text of n lines moves them
// n - 1 times, whether or not it ends with a line break. Line feeds and carriage returns never reach
// the printer.
void ImprimeObservacaoLinhas(Nota& N, std::string_view Texto, const Observacoes& O);
// The same on a job and line counter of a layout that takes no
// invoiced-notes screen; Corpo, when given, is its body line count.
void ImprimeObservacaoLinhas(rdprint::TRDprint& RDprint, int& Linha, std::string_view Texto, const Observacoes& O,
                             int* Corpo = nullptr);

// The message of a note whose body exceeds the form.
inline constexpr const char* MensagemLimite = "A nota possui mais itens que o permitido!";
// Shows it (information, OK) and raises the silent abort.
[[noreturn]] void RecusaLimite();

}  // namespace ImpressaoNotaSaida
