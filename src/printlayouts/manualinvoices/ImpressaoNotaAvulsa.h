#pragma once
// The frame of every manual-invoice layout. A manual invoice is a row of
// KORVA_MAT.NOTA_SAIDA with ORIGEM "M", typed on the host's manual-invoice
// screen, its items in KORVA_MAT.ITEM_NOTA_SERVICO. The host puts the notes'
// keys under key 0 of KORVA.CLAUSULA_IN and calls the customer's export with
// its screen and its text-printing component. The frame runs the whole road,
// one page per note; a customer layout is a Layout value: its options, its
// position tables and the few steps of its own.
//
// The steps of a run, in their order, and what of the Layout each reads:
//   company dispatch (Despacho), notes query (SQLNotas: Marca, Notas),
//   page set-up (Linhas, Colunas, LPP, Fonte), then per note: header
//   (Cabecalho), amount in words (PorExtenso), titles (Parcelas), items
//   (SQLItens; LinhaItens, Item, the description's pieces), observations
//   (the body's and the ICMS groups', SQLObservacoesIcms), freight clause,
//   item limit (Limite), totals and carrier (Totais), producer (Producao),
//   tax table (Impostos), additional data (Adicional), classifications
//   (Classificacao), stub (Canhoto), second item list (Lista), write-back
//   (SQLGravacao); Novapagina between notes, Fechar after the last.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"

namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace ImpressaoNotaAvulsa {

using ImpressaoComum::Tabela;

// A layout routine: the calling screen (owner of the queries) and the
// host's text-printing component.
using Rotina = void (*)(rtl::TComponent*, rdprint::TRDprint*);

// The ICMS-substitution columns of the notes query.
enum class Substituicao {
    Imposto,  // BASE_ICMS_SUBSTITUICAO and IMPOSTO_ICMS_SUBSTITUICAO
    Valor,    // BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO
    Nenhuma,
};

// Variants of the notes query.
struct OpcoesNotas {
    bool HoraSaida = true;  // HORA_SAIDA: the server's time of the run
    bool HoraAntesDaEmissao = false;  // ... between DATA_SAIDA and DATA_EMISSAO (else after DATA_EMISSAO)
    Substituicao ICMSST = Substituicao::Valor;
    bool EnderecoTransportadoraJunto = false;  // one blank before the carrier address's alias
    bool Empresa = true;          // the issuing company's name and SIF (KORVA_FIS.EMPRESA)
    bool OrgaoPublico = false;    // CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO
    std::string SemTransportadora = "O PROPRIO";  // RAZAO_SOCIAL_TRANSPORTADORA without a carrier
    bool BaseSoComIcms = false;   // BASE_ICMS 0 where the ICMS amount is 0
    bool NomeComCodigo = true;    // NOME_CLIENTE: the entity's code, " - ", its name; else the name alone
    // A rural property's description and district as the address (the
    // entity's where the property has none).
    bool DescricaoDaPropriedade = false;
    // TIPO_PESSOA_TRANSP: the carrier entity's type (null without one).
    bool TipoPessoaTransportadora = false;
    // The ICMS decree regime: the customer's flag in the notes, and the ICMS
    // groups' observations by it (a group item marked 1 for a customer
    // marked 1 only, one marked 0 for everyone).
    bool RegimeDecreto = false;
    // The rural property's table, its side of the address and of the state
    // registration, and the registration's column name.
    std::string Propriedade = "KORVA_PEC.PROPRIEDADE_RURAL";
    std::string EnderecoPropriedade = "PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO";
    std::string InscricaoPropriedade = "INSCRICAO_PRODUTOR";
    std::string NomeInscricao = "INSCRICAO_ESTADUAL_CLIENTE";
    // The entity joined as the customer's (every note has its customer's
    // entity; false: the skeleton's join from the entity's side).
    bool EntidadeDoCliente = false;
    bool Iss = false;  // the items' ISS (VALOR_ISS) after the ICMS tax
    // Columns after the note's company, after the order category; tables
    // and conditions of a form's own.
    std::vector<std::string> ColunasNota{}, Colunas{}, Tabelas{}, Condicoes{};
};

// The titles (receivable instalments) of the note, by due date.
struct Titulos {
    // A title's place: its line from the block's first line, and the columns
    // of its number, due date and amount. Titles beyond the places are read
    // and skipped.
    struct Lugar {
        int Linha = 0;
        int Numero = 0;
        int Vencimento = 0;
        int Valor = 0;
    };
    int Linha = 0;  // the block's first line; 0: where the amount in words left the cursor
    std::vector<Lugar> Lugares{};
    // Running texts instead (number, due date, amount in "###,###,##0.00",
    // two blanks between): along the lines from Linha, column 1, a text that
    // would pass Limite moving to the next line; Espaco columns after each.
    bool Corridos = false;
    int Limite = 146;
    int Espaco = 10;
    // The lines of number, due date and amount below the place's line, and
    // the widths AlinhaDireita gives them (0: as they stand).
    std::array<int, 3> LinhasCampo{0, 0, 0};
    std::array<int, 3> Larguras{0, 0, 10};
};

// The amount in words of VALOR_TOTAL, upper-cased, in pieces of Largura on
// the lines from Linha (at most Partes; 0: as many as the text needs); the
// line cursor stays on the last piece's line.
struct Extenso {
    int Linha = 0;
    int Coluna = 0;
    int Largura = 80;
    int Partes = 3;
};

// The producer sentence of a company with SIF, cut into pieces of Largura
// (0: whole, on one line) from Linha.
struct Produtor {
    int Linha = 0;
    int Coluna = 0;
    int Largura = 0;
    int Partes = 3;
    double EmpresaSem = -1;  // a company that never prints it
    // The legal names of companies 2 and 6: settings of the section (keys
    // RazaoSocialEmpresa2 and RazaoSocialEmpresa6), else these.
    std::string Secao{};
    std::string Nome2{};
    std::string Nome6{};
    // A form that names company 9 too (key RazaoSocialEmpresa9); none: its
    // legal name.
    std::string Nome9{};
    // A form that names the note's company on every note, with or without
    // SIF (the sentence then ends in " SIF "), whatever the company.
    bool Sempre = false;
};

// OBSERVACOES_ADICIONAIS joined into one line, in pieces of Largura: from a
// line of its own (Linha, printed before the tax table, which covers it where
// they meet), right below the producer's pieces (NoProdutor) or below the
// tax table.
struct Adicionais {
    int Linha = 0;
    bool NoProdutor = false;
    int Coluna = 0;
    int Largura = 0;
    int Partes = 0;
    rdprint::TFonte Estilo{};
    bool Troca = false;  // folded to plain characters first
    // The pieces past the fourth only where they land on this line or above
    // (0: wherever).
    int LinhaAlemDaQuarta = 0;
};

// The ICMS rows of the note's tax records, one a line from Linha; a form
// with a heading prints it on the line above when there is a row.
struct Tributos {
    int Linha = 0;
    std::array<int, 5> Colunas{};
    std::string Titulo{};
    int ColunaTitulo = 0;
    // Without rows the block below starts on the heading's line.
    bool AbaixoSoComLinhas = false;
    // With rows the block below starts on this line (0: below the last row).
    int LinhaDepois = 0;
};

// The fiscal classifications, one column after the other on a line, the
// next line when the columns are used up; the first Maximo only (0: all).
struct Classificacoes {
    int Linha = 0;
    std::vector<int> Colunas{};
    int Maximo = 8;
};

// Where the write-back block carries the change tag: after BEGIN, on the
// note's UPDATE, on the titles' SELECT, on the sequence's UPDATE. A BEGIN
// tagged alone stands two blanks before its tag, one when an UPDATE is
// tagged too.
struct LugaresDaMarca {
    bool Inicio = true;
    bool Nota = false;
    bool Titulos = false;
    bool Sequencia = false;
};

// The carry-over page break of the continuous forms. The header prints on
// every page of a note and leaves the line cursor at Cursor. Each line of
// the items area (an item, a further piece of its description, an
// observation piece, the freight clause) first moves the cursor and counts;
// the line past Limite ends the page: "A TRANSPORTAR" with the items' sum so
// far at the cursor, the boxes of the page filled (Asteriscos), a new page
// with the header and "DE TRANSPORTE" with the same sum on the line below
// the cursor; the pending line then prints below it, the count at 2. An
// item's value joins the sum right after its own line. The amount in words
// and the titles stand on the first page, the blocks below the items on the
// last. The observations print whole, in as many pieces as they take.
struct Continuacao {
    int Limite = 25;
    int Cursor = 27;
    ImpressaoComum::Transporte Transporte;  // the carry lines' texts, masks and columns
    Tabela Asteriscos;
};

// The items read again from the first, one line each from Linha.
struct SegundaLista {
    int Linha = 0;
    Tabela Item;
};

struct Nota;

// When the notes query opens, against the print dialog and the job: a
// failing query stops the run before what comes after it.
enum class AberturaNotas {
    AposDialogo,     // after the dialog, before the page set-up
    AntesDoDialogo,  // first: the dialog only for a selection that could be read
    AposAbrir,       // after the dialog and Abrir
};

struct Layout {
    // -- company dispatch: the highest company of the selection hands the
    // whole run to another layout, then the silent abort.
    std::vector<std::pair<double, Rotina>> Despacho;

    // -- queries
    std::string Marca;  // change tag after the first keyword of each statement
    OpcoesNotas Notas;
    bool UnidadeDoProduto = true;  // items: the product's weight unit before the item's
    LugaresDaMarca MarcasGravacao;  // the write-back block's tags
    bool TipoDoItem = false;  // items: NS.TIPO too
    // items: the IPI's rate and amount as ALIQUOTA_IPI and VALOR_IPI at the
    // end of the list (no IPI_VALOR beside the IPI)
    bool IPIAoFim = false;
    bool ValorIPI = true;  // items: NS.IPI_VALOR after the IPI's rate
    bool ItensSoDaNota = false;  // items read from ITEM_NOTA_SERVICO alone: the item's own unit, no classification
    // The items query above opened at each note (false: the form's own
    // items area reads queries of its own, and a statement it never reads
    // could only fail the note).
    bool AbreItens = true;
    // The note's number (none: its NOTA_SAIDA); the write-back then stores
    // it in NOTA_SAIDA too.
    std::function<double(const Nota&)> Numeracao;
    // A notes query of the form's own, opened (none: SQLNotas with Notas).
    std::function<std::unique_ptr<db::TQuery>(rtl::TComponent* Tela)> AbreNotas;
    // The write-back after the page (false: the form's numbering writes the
    // note back itself, before its page).
    bool GravaDepois = true;
    // A form's own write-back after the page, for every note whatever its
    // situation (none: SQLGravacao for a note not printed before).
    std::function<void(const Nota&)> Gravacao;
    // The write-back stores the note's number as the company's last one too,
    // unless the company has gone past it already.
    bool GravaSequencia = true;
    // A previewed job writes nothing back: only a job the user switched to
    // the printer in the set-up is marked printed.
    bool GravaSoImpresso = false;
    // At each note the preview's print button follows the preview option:
    // inactive while previewing, so a proposed preview cannot print.
    bool BotaoConformePrevia = false;

    // -- page
    int Linhas = 0;
    int Colunas = 0;
    std::optional<rdprint::TLinha> LPP = rdprint::Oito;  // none: the component's own setting
    rdprint::TSize Fonte = rdprint::S20cpp;
    bool Geometria = true;  // the page's lines, columns and font set (false: the host's)
    bool UsaGerenciador = false;  // through the system's print manager
    bool Dialogo = false;  // the calling screen's print dialog; cancelled, the run ends
    AberturaNotas QuandoNotas = AberturaNotas::AposDialogo;
    bool Previa = false;   // the preview switched on
    bool Setup = true;     // the printer set-up after Abrir
    bool AbortaSemSetup = false;  // a refused set-up ends the run with the silent abort
    bool ZeraTag = false;  // the component's Tag set to 0 before Fechar
    // A preview stopped by an error: dropped, or ended with Fechar so the
    // pages composed so far show before the error passes on.
    ImpressaoComum::PreviaAposFalha AposFalha = ImpressaoComum::PreviaAposFalha::Descarta;

    // -- blocks of a note
    Tabela Cabecalho;  // header and recipient
    std::optional<Extenso> PorExtenso;
    Titulos Parcelas;

    // A form's own items area in place of the item lines below: it leaves
    // the cursor where the observations start, the body count at 0.
    std::function<void(Nota&)> Itens;
    // The cursor's start; it moves down before each item. Titles that reach
    // below it push it down, and the lines they take count as body lines.
    int LinhaItens = 0;
    Tabela Item;         // an item line, at the cursor (the description apart)
    int ColunaDescricao = 0;
    // The description folded and joined into one line, in pieces of
    // LarguraDescricao, at most PartesDescricao lines; 0: printed whole as stored.
    int LarguraDescricao = 50;
    int PartesDescricao = 4;

    int ColunaObservacao = 0;  // body observation and first ICMS-observation piece
    int ColunaObservacaoIcms = 0;  // further ICMS-observation pieces
    int LarguraCorpo = 0, PartesCorpo = 2;
    int LarguraIcms = 0, PartesIcms = 3;
    std::vector<int> LargurasIcms;  // pieces of their own widths, one by one (empty: PartesIcms of LarguraIcms)
    int LinhasAntesDaClausula = 19;  // fewer body lines leave a blank line before the clause
    int ColunaClausula = 0;  // 0: the form has no clause
    int Limite = 20;  // body lines the form holds
    // A continuous form: the items area carried over to further pages, no
    // limit (the body observation at ColunaObservacao, every ICMS piece at
    // ColunaObservacaoIcms, no blank lines).
    std::optional<Continuacao> Continua;

    Tabela Totais;  // totals, carrier, volumes
    std::optional<Produtor> Producao;
    std::optional<Tributos> Impostos;
    std::optional<Adicionais> Adicional;
    std::optional<Classificacoes> Classificacao;
    Tabela Canhoto;
    std::optional<SegundaLista> Lista;
};

// Runs a layout: the layout routine's body. A failure closes the job as
// ImpressaoComum::GuardaJob: on paper the notes finished before the
// failing one print, its own page does not; a preview shows nothing, or
// what was composed where the layout says so (AposFalha).
void Imprime(const Layout& L, rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The statements, as the layout's options build them.
std::vector<std::string> SQLNotas(const std::string& Marca, const OpcoesNotas& O);
// Tipo: only the items of that TIPO ("P" products, "S" services), the
// column TIPO added.
// ComTipo: the item's own TIPO as a column. IPIAoFim: the IPI's rate and
// amount as ALIQUOTA_IPI and VALOR_IPI after the classification. ValorIPI
// false: no IPI_VALOR after the rate.
std::vector<std::string> SQLItens(const std::string& Marca, bool UnidadeDoProduto, const char* Tipo = nullptr,
                                  bool ComTipo = false, bool IPIAoFim = false, bool ValorIPI = true);
std::vector<std::string> SQLObservacoesIcms(const std::string& Marca, bool RegimeDecreto = false);
// The FROM and WHERE of the ICMS groups' observations of the note bound to
// :sequencial_nota; Destino: the destination's side of its condition.
std::vector<std::string> DeObservacoesIcms(const std::string& Destino = "ITEM_GRUPO_ICMS.DESTINO");
// The note's items (ID_ITEM_SAIDA_PRODUTO their key, OBSERVACAO null), then
// those observations as rows (ID 0, zeros and nulls in the item's columns),
// for ImprimeItensEObservacoes. IPI: the rate and amount too; Classificacao:
// the product's CODIGO_CLASSIFICACAO too.
std::vector<std::string> SQLItensEObservacoes(bool IPI, bool Classificacao,
                                              const std::string& Destino = "ITEM_GRUPO_ICMS.DESTINO");
// GravaUF: the note's UF from :UF too; ComCommit false: the caller's
// transaction commits; Sequencia false: the company's last number is left
// as it is (no :empresa).
std::vector<std::string> SQLGravacao(const std::string& Marca, const LugaresDaMarca& Onde = {}, bool GravaNumero = false,
                                     bool GravaUF = false, bool ComCommit = true, bool Sequencia = true);
std::vector<std::string> SQLItensDaNota();


// The highest company of the selected notes, whatever their origin; 0 for
// none.
double EmpresaDaSelecao();

// The company's next number (under the sequence's lock, never ending in six
// zeros) given to the note and written back with the state it is addressed
// to (UF_CLIENTE) and its titles renumbered, committed in a transaction of
// its own (joined when one is open); an error rolls it back and is raised.
// Marca tags the number's select and the write-back where Onde says, not
// the lock's block.
double NumeraComTrava(const Nota& n, const std::string& Marca = "", const LugaresDaMarca& Onde = {});
// With form control off ("controla_formulario" 0), a note printed for the
// first time is numbered so; any other note keeps its own NOTA_SAIDA.
double NumeracaoDoFormulario(const Nota& n, const std::string& Marca = "", const LugaresDaMarca& Onde = {});

// The producer's name of a company: the legal names of companies 2 and 6
// (and 9, where the form names it), RazaoSocial for any other.
std::string NomeProdutor(const Produtor& P, double Empresa, const std::string& RazaoSocial);

// ---- the family's position tables ------------------------------------------------
using ImpressaoComum::Caixa;

// The header and recipient boxes: "XX", the note number in "000000"
// (comp12), the nature's first 40 characters, the operation code, the
// customer's name, tax number ("E": zeros), dates of issue and leaving,
// address, district, postal code, town, telephone, state, registration
// ("E": "ISENTO") and the time of leaving.
struct CaixasCabecalho {
    Caixa XX{}, Numero{}, Natureza{}, Operacao{};
    Caixa Nome{}, CGC{}, Emissao{};
    Caixa Endereco{}, Bairro{}, CEP{}, Saida{};
    Caixa Cidade{}, Fone{}, UF{}, Inscricao{}, Hora{};
    rdprint::TFonte EstiloNatureza{};  // the nature's style
    rdprint::TFonte EstiloNumero{rdprint::comp12};
    rdprint::TFonte EstiloXX{};
};
Tabela TabelaCabecalho(const CaixasCabecalho& c);

// The columns of an item line (0: not printed), each number right-aligned
// in its width: the code, QUANTIDADE in "00#.###" (7), the classification's
// first 4, the tax situation, the unit's first 3, PESO in "#####.00" (6),
// VALOR_UNITARIO in "###,###,##0.0000", VALOR_TOTAL in "###,###,##0.00"
// (10), the ICMS and IPI rates in "#0.0".
struct ColunasItem {
    int Codigo = 0, Quantidade = 0, Classificacao = 0, Situacao = 0, Unidade = 0, Peso = 0, Unitario = 0, Total = 0,
        Icms = 0, Ipi = 0;
    int LarguraCodigo = 7, LarguraUnitario = 12;
    int LarguraQuantidade = 7, LarguraClassificacao = 4, LarguraPeso = 6;
};
Tabela LinhaItem(const ColunasItem& c);

// The title places of a form with two groups of columns on consecutive
// lines: each place's line and group (false: left).
std::vector<Titulos::Lugar> LugaresEmGrupos(const std::vector<std::pair<int, bool>>& Lugares,
                                            const std::array<int, 3>& Esquerda, const std::array<int, 3>& Direita);

// The cells the family's forms share, wherever each form puts them.
// The stub's "Cliente: " and the name cut to Largura, and "Valor Total: "
// with the note's total (the Vantor forms' own cells).
ImpressaoComum::Conteudo ClienteCanhoto(int Largura);
ImpressaoComum::Conteudo ValorTotalCanhoto();
// FRETE when TIPO_FRETE is 2, else "0,00" (the clause states a CIF freight).
ImpressaoComum::Conteudo CaixaFrete();
// The item's description folded to plain characters and joined into one
// line, its first N characters.
ImpressaoComum::Conteudo Descricao(int N);

// A run of N asterisks at each column of the line (the boxes of a page a
// note continues after).
void Estrelas(Tabela& t, int Linha, std::initializer_list<int> Colunas, int N);

inline constexpr const char* MensagemLimite = "A nota possui mais itens que o permitido!";

// One note on its page or pages: what a form's own items area reads and
// moves.
struct Nota {
    const Layout& L;
    rdprint::TRDprint& RDprint;
    db::TQuery& Dados;  // the notes query on the note
    double Numero = 0;
    int Linha = 0;  // the line cursor
    int Corpo = 0;  // body lines counted against the limit
    std::unique_ptr<db::TQuery> Itens{};
    ImpressaoComum::Transporte T{};  // a continuous form's page-line count and carried sum

    double Sequencial() const;
    ImpressaoComum::Registro DaNota() const;
    void Escreve(int linha, int coluna, const std::string& texto, const rdprint::TFonte& estilo = {});
    // The note's query of its own, the note's key bound to Parametro.
    std::unique_ptr<db::TQuery> Consulta(const std::vector<std::string>& sql, const char* Parametro) const;
};

// The note's header on the current page (a continued page's cells with
// Continuacao).
void ImprimeCabecalho(Nota& n, bool Continuacao = false);

// The items area of the forms whose one query gives the items and then the
// ICMS groups' observations (an observation row: ID_ITEM_SAIDA_PRODUTO 0).
// An item a line from Cursor, its description (NOME_PRODUTO folded and
// joined) in pieces of LarguraDescricao, each further piece on a line of its
// own; an observation after a blank line, in comp17, 55 characters then the
// next 100. The note's lines are counted first (an observation over 55: 2);
// a note of more than Linhas lines breaks a full page (Linhas rows, one
// less after "DE TRANSPORTE"): "A TRANSPORTAR" one line below the cursor,
// the boxes filled, a new page with the header, "DE TRANSPORTE" on
// CursorContinuacao, the rest below it. The carry lines' columns are n.T's.
// Titles whose last line (Titulos, 0: none) reaches the cursor push the
// first item below it, and the lines they take count as rows of the first
// page and of the note.
struct ItensEObservacoes {
    int Linhas = 14;
    int Cursor = 19;
    int CursorContinuacao = 18;
    int ColunaDescricao = 0, LarguraDescricao = 0, PartesDescricao = 0;
    int ColunaObservacao = 0;
    Tabela Asteriscos;
};
void ImprimeItensEObservacoes(Nota& n, const std::vector<std::string>& SQL, const ItensEObservacoes& A,
                              int Titulos = 0);

// The forms with a products area and a services area below it, each
// carried over with its own sum. Products print a line each from
// LinhaProdutos (the description's first piece, then pieces of LarguraPeca
// up to MaximoDescricao characters, each a line), LinhasProdutos a page,
// "DE TRANSPORTE" counting one. The services print only once the products'
// area of the page is full or the products are done: at most LinhasServicos
// lines a page from LinhaServicos, two pieces of LarguraServico a pass (the
// second without accents), and below an item with income tax withheld the
// note's withheld tax so far, a line that does not count. A page breaks when
// anything of the note is left: each sum above 0 "A TRANSPORTAR" at its
// area's cursor, the boxes filled, a new page with the header, each sum
// above 0 "DE TRANSPORTE" on its area's first line.
struct ProdutosEServicos {
    std::vector<std::string> SQLProdutos, SQLServicos;  // the note's key bound to SEQ_NOTA
    int LinhaProdutos = 25, LinhaServicos = 39;
    int LinhasProdutos = 10, LinhasServicos = 5;
    int ColunaDescricao = 8, ColunaServico = 8;
    int PrimeiraPeca = 27, LarguraPeca = 32, MaximoDescricao = 219;
    int LarguraServico = 27;
    // The pass that fills the page still prints its second piece, and the
    // block ends on the count after it (false: the second piece waits for
    // the next page).
    bool SegundaPecaNaPaginaCheia = false;
    // The products' line estimate: a line an item, and a description
    // longer than PecaEstimativa the pieces of that width it takes (at most
    // MaximoEstimativa more); a service's long description adds its pieces
    // to the products' estimate, uncapped.
    int PecaEstimativa = 27, MaximoEstimativa = 4;
    // The last product gives way to the services while more service rows
    // than this are pending.
    int ServicosAntesDoUltimo = 12;
    int ColunaPara = 28, ColunaDeProdutos = 8, ColunaDeServicos = 2;
    std::string TextoPara = "A TRANSPORTAR....    ", MascaraPara = "##,###,##0.00";
    std::string TextoDe = "DE TRANSPORTE ..... ", MascaraDe = "###,###,##0.00";
    std::string TextoIR = "Imposto de Renda Retido na Fonte ";
    rdprint::TFonte Estilo = ImpressaoComum::Comp12;  // service lines (and product descriptions)
    rdprint::TFonte EstiloDescricao = ImpressaoComum::Comp12;  // product descriptions
    // Rows of the products' query that take a line of their own and do not
    // count on the page: the routine prints what the row shows (Servicos:
    // whether the note has service rows) and says whether it took the row;
    // such a row adds its total and leaves the estimate.
    std::function<bool(Nota&, db::TQuery&, bool Servicos)> LinhaPropria;
    // Rows of the services' query of their own (a discount): the routine
    // prints them from the services' cursor and says whether it took the
    // row, which adds nothing to the sum.
    std::function<bool(Nota&, db::TQuery&, int Linha)> ServicoProprio;
    // A note of services only: after each services block of a page, at the
    // services' cursor, which it may move.
    std::function<void(Nota&, int& Linha)> AposServicos;
    // Every description piece of both areas passes through it (none: the
    // services' second piece of a pass without accents, the rest as it is).
    std::function<std::string(const std::string&)> Peca;
    Tabela Produto;              // a product line at the cursor (the description apart)
    Tabela Servico;              // a service's first line at its cursor (the description apart)
    Tabela Asteriscos;           // a page the note continues after
    Tabela AsteriscosServicos;   // ... of a note with services, too
};
// Titles whose last line (Titulos, 0: none) reaches LinhaProdutos push the
// first product below it, and the lines they take count as product lines of
// the first page. Leaves the cursor on the products' next line; the
// services' and the products' queries' row counts in Servicos and Produtos.
void ImprimeProdutosEServicos(Nota& n, const ProdutosEServicos& A, int Titulos = 0, int* Servicos = nullptr,
                              int* Produtos = nullptr);

}  // namespace ImpressaoNotaAvulsa
