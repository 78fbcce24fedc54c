#pragma once
// What the text-mode layouts share. A layout states its form as position
// tables (line, column, style, content with its format) that one printer
// routine places; the formats, the tax-number cut, the form numbers, the
// carried totals of continued pages and the job guard are written once here.
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rdprint/Job.h"

namespace db {
class TDatabase;
class TDataSet;
class TField;
class TQuery;
}  // namespace db
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace ImpressaoComum {

// ---- texts and numbers ----------------------------------------------------------
// Blanks in front of Texto up to Tamanho characters; the text itself is
// never trimmed nor cut.
std::string CompletaEsquerda(std::string_view Texto, int Tamanho);
// Characters Inicio to Inicio + Quantidade - 1 (counted from 1); what the
// text lacks stays empty.
std::string Trecho(std::string_view Texto, int Inicio, int Quantidade);
// The tax number's digits cut into their parts by position: TipoPessoa "J"
// gives 99.999.999/9999-99, any other 999.999.999-99; a short value leaves
// its missing parts empty (an empty one prints the bare separators).
std::string CortaCGC(std::string_view CGC, std::string_view TipoPessoa);
// The postal code's digits as 99999-999: one stored with its dash prints
// once, not with a second dash; a short value leaves its parts short.
std::string CortaCEP(std::string_view CEP);
// Valor in a picture mask, with the workstation's separators.
std::string Mascara(std::string_view Mascara, double Valor);
// A number as plain text, without grouping ("1234567").
std::string NumeroSimples(double Numero);
// The plain text when it has six characters or fewer, else its last six.
std::string UltimosSeis(double Numero);
// A form number whose plain text is longer than six characters and ends in
// six zeros would print as "000000": the next one is taken instead.
double SaltaFinalZerado(double Numero);

// A plant's own text, set in impressao.ini beside the program (its section
// and key); Padrao while the plant has not set it.
std::string Ajuste(const std::string& Secao, const std::string& Chave, const std::string& Padrao = "");

// The invoice clause of a CIF freight included in the goods' value.
std::string ClausulaCIF(double Frete);
// "MERCADORIA PRODUZIDA POR " the producer, " SIF " and the SIF.
std::string FraseProdutor(const std::string& Produtor, const std::string& SIF);
// The Brastel group's declaration of packaging, its sentences followed by
// the return point of empty packagings, in pieces of 60 characters, each
// ended by a carriage return and line feed and each but the first after a
// blank: one text the printer puts on consecutive lines.
std::string DeclaracaoEmbalagem(const std::string& Devolucao);

// ---- queries ----------------------------------------------------------------
// A new query of the database "Data_Base" owned by Dono (none: the caller
// frees it), its SQL added a line per text.
db::TQuery* NovaQuery(rtl::TComponent* Dono, const std::vector<std::string>& Linhas = {});

// ---- the due-date line -------------------------------------------------------------
// "Data Vencimento: " and the note's due date, or " / " and each of them in
// the order Sql returns them when it has several (or none); its first 60
// characters. Sql gives one row per due date (column Data_Vencimento) of the
// note at :codigo_empresa and :sequencial_nota_saida. The number of dates
// decides: a row's max(ROWNUM) depends on the order the database groups in.
std::string LinhaVencimentos(const std::vector<std::string>& Sql, double Empresa, double NotaSaida);

// ---- the form-number sequence ---------------------------------------------------
// Locks KORVA_MAT.NOTA_SAIDA_SEQUENCIA in exclusive mode (until the
// transaction ends) and returns Max(sequencia_nota) + 1 of the company.
// Without a number there (no row for the company) it raises rtl::Exception
// naming the company, the lock left to the caller's transaction to release.
// Both queries are ownerless and freed at once.
// A layout's change tag (Marca) follows "Select", and "Begin" too unless
// NaTrava is false.
double ProximaNota(double Empresa, std::string_view Marca = {}, bool NaTrava = true);
// Max(sequencia_nota) + 1 of the company, read without lock; none when the
// company has no number there. The query is ownerless and freed at once;
// Marca follows its "Select".
std::optional<double> SequenciaSeguinte(double Empresa, std::string_view Marca = {});

// Runs Documento, one document from its number to its write-back. The lock
// of ProximaNota opens a transaction when none is open, and nothing after
// the document would end it: the sequence would stay locked against every
// other session, and the numbers already on paper would hang on it. A
// transaction Documento opened is committed after it and rolled back when
// it raises (the error passed on); one open before stays the caller's.
void TransacaoDoDocumento(db::TDatabase& Banco, const std::function<void()>& Documento);

// Runs Passo in a transaction of Banco (one started when none is open):
// committed after it, rolled back when it raises, the error passed on.
void EmTransacao(db::TDatabase& Banco, const std::function<void()>& Passo);

// ---- pieces of a text ---------------------------------------------------------------
// Prints the pieces of Largura characters of Texto (at most Partes of them)
// on the lines from Linha on at Coluna, each piece that is not empty on a
// line of its own; returns how many printed.
int ImprimePartes(rdprint::TRDprint& RDprint, int Linha, int Coluna, std::string_view Texto, int Largura, int Partes,
                  const rdprint::TFonte& Estilo = {});

// ---- blocks that follow one another down a page ---------------------------------
// A block's first line: its own, unless what printed above it (Ocupada, the
// last line taken) reaches that line: then the line below, so the two
// never share a line.
inline int PrimeiraLivre(int Linha, int Ocupada) { return Ocupada < Linha ? Linha : Ocupada + 1; }

// The titles of Titulos from its current row to its end as running texts
// (numero_titulo, two blanks, data_vencimento, two blanks, valor in
// "###,###,##0.00") along the lines from Linha at column 1: a text that
// would pass Limite starts the next line, Espaco columns follow each.
// Returns the last line written on (Linha when there is no title).
int ImprimeTitulosCorridos(rdprint::TRDprint& RDprint, db::TDataSet& Titulos, int Linha, int Limite = 146,
                           int Espaco = 10);

// Rows one a line from Primeira down to Ultima; a row past Ultima opens the
// job's next page and goes on from Primeira, so none prints off its area.
class Faixa {
public:
    Faixa(rdprint::TRDprint& RDprint, int Primeira, int Ultima)
        : rd_(RDprint), primeira_(Primeira), ultima_(Ultima), linha_(Primeira - 1) {}
    // The next row's line.
    int Proxima();

private:
    rdprint::TRDprint& rd_;
    int primeira_, ultima_, linha_;
};

// ---- position tables ------------------------------------------------------------
// What a cell reads: the row of the table's dataset (header, item, tax
// line) and the document's number and page.
struct Registro {
    const db::TDataSet* Dados = nullptr;
    double Numero = 0;
    int Pagina = 0;   // the document's current page, from 1
    int Paginas = 0;  // the pages the document takes
    // A second row a layout's cells may prefer (a document's own recipient
    // read apart from its header); none, or empty, when it has none.
    const db::TDataSet* Auxiliar = nullptr;
};

using Conteudo = std::function<std::string(const Registro&)>;

// Which pages of a document a header cell prints on.
enum class Paginas { Todas, Primeira, Continuacao };

struct Celula {
    int Linha = 0;  // 0: the line the table is printed at
    int Coluna = 1;
    rdprint::TFonte Estilo;  // empty: the component's default font (Imp)
    Conteudo Texto;
    Paginas Onde = Paginas::Todas;
};
using Tabela = std::vector<Celula>;

// A text at its place, in the style (empty: the default font, Imp); an
// empty text prints nothing.
void Escreve(rdprint::TRDprint& RDprint, int Linha, int Coluna, const std::string& Texto,
             const rdprint::TFonte& Estilo = {});


// Prints every cell of the table for Reg: a cell of line 0 on Linha, any
// other on its own line; a cell whose content is empty prints nothing. Header tables pass `continuacao` to choose their
// first-page or continued-page cells.
void Imprime(rdprint::TRDprint& RDprint, const Tabela& T, const Registro& Reg, int Linha = 0,
             bool continuacao = false);

// Style sets of one style each, as the layouts name them.
inline const rdprint::TFonte Padrao{};
inline const rdprint::TFonte Expandido{rdprint::expandido};
inline const rdprint::TFonte Comp12{rdprint::comp12};
inline const rdprint::TFonte Comp17{rdprint::comp17};
inline const rdprint::TFonte Comp20{rdprint::comp20};

// ---- contents of cells ----------------------------------------------------------
// A column's text as the connection gives it, a date (with or without its
// time of day) in the short date format alone.
std::string TextoCampo(const db::TField& Campo);
Conteudo Fixo(std::string Texto);
// The column's text (TextoCampo: dates dd/mm/yyyy).
Conteudo Campo(std::string Nome);
// Its first N characters.
Conteudo Campo(std::string Nome, int N);
// The column of the auxiliary row when that row is there, else the column
// of the row.
Conteudo CampoOu(std::string NomeAuxiliar, std::string Nome);
// Its characters Inicio to Inicio + N - 1 of the connection's own text (a
// date's with its time of day).
Conteudo TrechoCampo(std::string Nome, int Inicio, int N);
// The column's number in the mask (Null prints as 0).
Conteudo Valor(std::string Nome, std::string Mascara);
// The same with blanks in front up to Largura (CompletaEsquerda).
Conteudo ValorR(std::string Nome, std::string Mascara, int Largura);
// The same through AlinhaDireita with Largura.
Conteudo ValorAD(std::string Nome, std::string Mascara, int Largura);
// Any content with blanks in front up to Largura (CompletaEsquerda).
Conteudo Completa(Conteudo C, int Largura);
// Any content through AlinhaDireita / AlinhaEsquerda with Largura.
Conteudo AD(Conteudo C, int Largura);
Conteudo AE(Conteudo C, int Largura);
// A rate: in the mask "0%" when the column has a value, in MascaraNula
// (as 0) when it is Null.
Conteudo Taxa(std::string Nome, std::string MascaraNula);
// CortaCGC of the two columns.
Conteudo CGC(std::string NomeCGC, std::string NomeTipoPessoa);
// The document's number: plain, in a mask, or its last six characters.
Conteudo Numero();
Conteudo Numero(std::string Mascara);
Conteudo NumeroSeis();
// C where the condition holds, else nothing.
Conteudo Se(std::function<bool(const Registro&)> Condicao, Conteudo C);
// A where the condition holds, else B.
Conteudo Escolhe(std::function<bool(const Registro&)> Condicao, Conteudo A, Conteudo B);
// The contents one after the other.
Conteudo Junta(std::vector<Conteudo> Partes);
// The first N characters of a content.
Conteudo Corta(Conteudo C, int N);
// Conditions on a column.
std::function<bool(const Registro&)> Positivo(std::string Nome);
std::function<bool(const Registro&)> NaoZero(std::string Nome);  // Null counts as 0
std::function<bool(const Registro&)> Nulo(std::string Nome);
std::function<bool(const Registro&)> Igual(std::string Nome, std::string Texto);

// ---- the invoice forms' boxes -------------------------------------------------------
// A box of the form at its line and column; line 0: the form prints nothing there.
struct Caixa {
    int Linha = 0;
    int Coluna = 0;
};

// The box's cell added to the table; nothing for a box at line 0.
void Poe(Tabela& t, const Caixa& k, Conteudo c, const rdprint::TFonte& estilo = Padrao);

// The totals, carrier and volume boxes as the invoice forms print them:
// amounts in "###,###,##0.00", the insurance box "0,00", the carrier's plate
// in comp12, the weights in their mask through AlinhaDireita.
struct Caixas {
    Caixa BaseIcms{}, Icms{}, BaseSubstituicao{}, IcmsSubstituicao{}, TotalProdutos{};
    Caixa Frete{}, Seguro{}, Despesas{}, IPI{}, Total{};
    Caixa Transportadora{}, TipoFrete{}, Placa{}, CGCTransportadora{};
    Caixa EnderecoTransportadora{}, CidadeTransportadora{}, UFTransportadora{}, IETransportadora{};
    Caixa Volumes{}, Especie{}, PesoBruto{}, PesoLiquido{};
    bool Substituicao = true;  // else the substitution boxes print "0,00"
    int LarguraPeso = 9;       // 0: the weights as the mask gives them
    bool PlacaComp12 = true;
    std::string CampoSubstituicao = "IMPOSTO_ICMS_SUBSTITUICAO";  // the substitution amount
    std::string MascaraPeso = "#,##0.000";
    Conteudo ConteudoFrete = nullptr;  // the freight box (none: FRETE)
};
Tabela TabelaCaixas(const Caixas& c);

// ---- fiscal blocks ----------------------------------------------------------------
// One row of the ICMS summary at the table's line, at the five columns:
// CODIGO_NATUREZA_OPERACAO right-aligned to 7, BASE_CALCULO in
// "#,###,##0.00" right-aligned to 12, OBSERVACAO left-aligned to
// LarguraObservacao, IMPOSTO_DEBITADO as the base, ALIQUOTA in "##0.00".
Tabela LinhaResumoIcms(const std::array<int, 5>& Colunas, int LarguraObservacao = 22);
// The fiscal classifications of the dataset's rows (Codigo_Classificacao,
// "-", Classificacao_Fiscal), a line's worth at the columns from Linha, the
// first Maximo only (0: all); the dataset is read to its end.
void ImprimeClassificacoes(rdprint::TRDprint& RDprint, db::TDataSet& Dados, int Linha, const std::vector<int>& Colunas,
                           int Maximo = 8, const rdprint::TFonte& Estilo = {});

// ---- carried totals of continued pages ------------------------------------------
// When a page after a break opens with "DE TRANSPORTE", as each form states
// it. The line belongs at the top of the page, so the first row after the
// break decides: a total the rule refuses leaves that page without the line,
// except under PositivoAdiado, whose forms hold it back until a later row
// finds the running total above 0 and print it there.
enum class RegraDe {
    NaoZero,         // the running total is not 0
    Positivo,        // the running total is above 0
    Sempre,          // whatever the total, 0,00 included
    PositivoAdiado,  // above 0, at the first row from the break on where it is
};

// The state of one document's item area across its pages: a page that is
// full ends with "A TRANSPORTAR" and the running total, the next one begins
// with "DE TRANSPORTE" and the same total. The texts, masks, columns and the
// rule are the layout's; the counters start afresh with each document.
struct Transporte {
    std::string TextoPara = "A TRANSPORTAR....    ";
    std::string MascaraPara = "##,###,##0.00";
    int ColunaPara = 1;
    std::string TextoDe = "DE TRANSPORTE .....  ";
    std::string MascaraDe = "###,###,##0.00";
    int ColunaDe = 1;
    // A total of its own column, right-aligned in its width (0: right after
    // the text).
    int ColunaValorPara = 0, LarguraPara = 0;
    int ColunaValorDe = 0, LarguraDe = 0;
    // The brought-forward line counts as one of the page's rows.
    bool DeContaLinha = true;
    rdprint::TFonte Estilo;  // both lines' style (empty: the default font)
    RegraDe Regra = RegraDe::NaoZero;

    bool Transporta = false;      // the carry flag ("S")
    double Total = 0;             // the sum of the rows printed so far
    int LinhasPagina = 0;         // rows printed on the current page
    bool ComecouComTotal = false; // the page began with the carried total
    int Paginas = 1;              // the pages the document takes
    int PaginasRestantes = 0;     // breaks still counted
    int Pagina = 1;               // the current page
    // A rehearsal: the carry lines move the state as printed ones would
    // but write nothing, so a walk over the rows can count the pages it
    // makes before the real one prints their marks.
    bool Ensaio = false;

    // Afresh for a document of `paginas` pages.
    void Inicia(int paginas);
    // Whether the page's rows reached `limite` (one less on a page that
    // began with the carried total).
    bool PaginaCheia(int limite) const;
    // At a row of the page: when the flag is set, prints the carried total
    // at `linha` as the rule allows, and clears the flag unless the rule
    // holds the line back; true when it printed.
    bool ImprimeDe(rdprint::TRDprint& RDprint, int linha);
    // Whether the rule prints the line for the current total.
    bool Permite() const;
    void ImprimePara(rdprint::TRDprint& RDprint, int linha);
    // A new page: the page's rows and mark start again.
    void NovaPagina();
};

// ---- a job that failed half-way -------------------------------------------------
// How a failed job is closed: as it stands, or through the printer set-up
// first (a form whose printer is chosen once its pages are composed).
enum class Fecho { Direto, ComSetup };

// What a failed job bound for the preview becomes: shown with what was
// placed, or dropped unseen.
enum class PreviaAposFalha { Mostra, Descarta };

// Closes a job that failed half-way. A job for the printer keeps only the
// documents finished before the failing one (each marked with
// MarcaConcluido once recorded) and prints them, since they are recorded
// (and numbered) and a reprint would take new numbers; without a mark it is
// dropped whole. A preview (Mostra) shows what was placed, its print button
// off, so the failing document's half page cannot reach a form from it;
// with Descarta the job is dropped and nothing shows. An error while closing
// drops the job: the one being raised is the one to report.
void FechaAposFalha(rdprint::TRDprint& RDprint, Fecho F = Fecho::Direto,
                    PreviaAposFalha P = PreviaAposFalha::Mostra);

// A run that leaves by an exception (a silent abort, a database error)
// closes its open job as FechaAposFalha, so the next Abrir works; a run that
// ends normally leaves the job as it is. Most runs never end their job
// after a failure: a preview is dropped (Descarta), so a stopped run shows
// no page of the document it stopped on; a form that ends its job before
// passing the error on shows it (Mostra).
class GuardaJob {
public:
    explicit GuardaJob(rdprint::TRDprint& RDprint, Fecho F = Fecho::Direto,
                       PreviaAposFalha P = PreviaAposFalha::Descarta)
        : rd_(RDprint), fecho_(F), previa_(P), excecoes_(std::uncaught_exceptions()) {}
    ~GuardaJob();
    GuardaJob(const GuardaJob&) = delete;
    GuardaJob& operator=(const GuardaJob&) = delete;

private:
    rdprint::TRDprint& rd_;
    Fecho fecho_;
    PreviaAposFalha previa_;
    int excecoes_;
};

}  // namespace ImpressaoComum
