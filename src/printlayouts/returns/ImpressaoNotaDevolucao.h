#pragma once
// The frame of every return-invoice layout. A return (KORVA_VEN.DEVOLUCAO_CLIENTE)
// prints as its inbound invoice on the company's pre-printed form: the host
// puts the returns' ids under key 0 of KORVA.CLAUSULA_IN and calls the
// customer's export with its return screen and its text-printing component.
// The frame runs the whole road (confirmation, page set-up, rural property,
// header, number, items with continued pages, observation, totals, tax
// summary, write-back, next page); a customer layout is a Layout value: its
// options, its position tables and the few steps of its own.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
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

namespace ImpressaoNotaDevolucao {

using ImpressaoComum::Tabela;

struct Execucao;

// Where a return's number comes from, and when it is written back.
enum class Numeracao {
    // A return printed before (SITUACAO_DEVOLUCAO "I") reprints the number
    // written back with it, whatever the configuration, and writes nothing
    // (unless ReimpressaoGrava). Otherwise from the company's form sequence
    // when controla_formulario is 0 and the situation CampoSituacaoNumero is
    // not "I", else the inbound invoice's number; written back after the page.
    Formulario,
    // Always the inbound invoice's own number; written back after the page.
    NotaEntrada,
    // A return not printed yet draws the next form number and writes it back
    // in a transaction before anything of it prints; a printed one prints
    // its inbound invoice's number and writes nothing.
    SequenciaAntes,
};

// Variants of the header query.
struct OpcoesCabecalho {
    bool Substituicao = true;               // the two ICMS-substitution columns
    bool ObservacaoDaNotaEntrada = false;   // NOTA_ENTRADA.OBSERVACOES in place of the return's
    bool VolumesDosItens = false;           // QUANTIDADE_VOLUMES: the items' quantities summed
    bool VolumesDasNotas = false;           // QUANTIDADE_VOLUMES: the returned invoices' volumes summed
    bool EntidadeInterna = false;           // the entity inner-joined
    bool TipoPessoaTransportadora = false;  // TIPO_PESSOA_TRANSP of the carrier's entity
    // The property joined through the inbound invoice, CLIENTE.RAZAO_SOCIAL,
    // USO_INTERNO, no configuration and entity, ordered by the invoice number.
    bool PropriedadeDaNota = false;
    // CLIENTE.RAZAO_SOCIAL and CLIENTE.CGC as they stand, no billing address,
    // no configuration and entity.
    bool ClienteDireto = false;
    bool OrdemDaNota = false;       // ORDER BY NOTA_ENTRADA.NOTA_ENTRADA
    bool HoraEntrada = false;       // HORA_ENTRADA: the server's time of the run
    bool TipoNota = false;          // DEVOLUCAO_CLIENTE.TIPO_NOTA
    bool ValidadeSuframa = false;   // CLIENTE.DATA_VALIDADE_SUFRAMA
};

// Variants of the item query.
struct OpcoesItens {
    bool Descontos = false;           // items named one by one, the discount rows after them
    bool IPI = false;                 // the returned invoice item's IPI rate and value
    bool IPIDoProduto = false;        // VALOR_IPI of the invoice item, ALIQUOTA_IPI of the product
    // PRODUTO.ALIQUOTA_IPI and the fiscal classification's CODIGO_CLASSIFICACAO
    // in place of PRODUTO.CLASSIFICACAO_FISCAL; ordered by the product code.
    bool Classificacao = false;
    // With the discounts: the returned invoices' body observations in three
    // rows of 130 characters.
    bool ObservacoesCorpo = false;
    // With the discounts: QTD_ITENS (the query's rows) on every row, ordered
    // by the description (the discount rows among the products).
    bool ContaLinhas = false;
};

// The observation of the return: pieces of Largura characters.
struct Observacao {
    std::string Campo = "OBSERVACAO";
    // At fixed lines from Linha, at most Linhas pieces; else each piece on
    // the next line of the item area (each piece counts as a row).
    bool Corrida = false;
    int Linha = 41;
    int Coluna = 9;
    int Largura = 150;
    int Linhas = 2;
    // A fixed observation this long or shorter prints whole on Linha.
    int Inteira = 0;
    bool LinhaEmBranco = true;   // running pieces: one empty line first
    bool SoComItens = false;     // running pieces: none after a return without rows
    rdprint::TFonte Estilo = {};  // empty: the default font
};

// The ICMS-group observation an item carries, on a line of its own after
// the item line (one more row).
struct ObservacaoItem {
    int Coluna = 33;
    int Largura = 80;
};

// The tax summary: a heading, then one line per ICMS row of taxation 3.
struct Tributos {
    int Linha = 57;  // the heading's line; the tax lines follow it
    int Coluna = 10;
    Tabela Celulas;  // one tax line, at the counter's line
};

// The returned outbound invoices of the return: the heading "ENTRADA
// DEVOLUCAO REFERENTE A:" at Linha, then one invoice a line up to
// UltimaLinha; further invoices are left out.
struct NotasDevolvidas {
    int Linha = 0;
    int Coluna = 1;
    int UltimaLinha = 0;
};

struct Layout {
    // -- 1. confirmation and 2. page set-up
    bool Dialogo = true;  // the screen's PrintDialog1 first
    bool Setup = false;   // the component's set-up after Abrir
    bool SetupAborta = false;  // a cancelled set-up ends the call with the silent abort
    rdprint::TSize Fonte = rdprint::S20cpp;
    rdprint::TLinha LPP = rdprint::Seis;
    int Linhas = 72;
    int Colunas = 170;
    std::optional<bool> Preview = true;  // empty: the component's own
    std::optional<bool> UsaGerenciadorImpr;
    bool CabecalhoAntes = false;  // the header query opens before the page set-up

    // -- 3. and 4. queries
    bool PropriedadeDaTela = true;  // the rural property of the calling screen
    OpcoesCabecalho Cabecalho;
    OpcoesItens Itens;
    std::string Marca;  // change tag after the first keyword of each query
    bool MarcaPropriedade = true;  // the rural-property query carries it too
    // An item query of the layout's own (parameter :ID_DEVOLUCAO_CLIENTE and
    // those ParametrosItens sets), in place of the frame's.
    std::function<std::vector<std::string>()> SQLItens;
    std::function<void(Execucao&, db::TQuery&)> ParametrosItens;

    // -- 5.1 and 5.8 number and write-back
    Numeracao Numero = Numeracao::Formulario;
    // Formulario, a return not printed yet: the situation whose "I" gives it
    // its inbound invoice's own number.
    std::string CampoSituacaoNumero = "SITUACAO";
    // Formulario: the next form number of the return (default: the company's
    // sequence, locked).
    std::function<double(Execucao&)> ProximoNumero;
    // SequenciaAntes: besides a printed return, those that keep their own number.
    std::function<bool(const Execucao&)> NumeroProprio;
    std::string CampoSituacao = "SITUACAO";  // the situation that decides the write-back
    std::vector<std::string> SemGravacao{"I"};  // its values that skip it
    // A return printed before keeps its number and the sequence: no
    // write-back, unless the layout's block writes no number.
    bool ReimpressaoGrava = false;
    // A write-back of the layout's own in place of the frame's block.
    std::function<void(Execucao&)> Grava;
    // The frame's block: its first line, and how many of its two UPDATEs,
    // from the first, carry Marca.
    std::string InicioGravacao = " BEGIN  ";
    int UpdatesComMarca = 2;
    std::string RecuoDevolucao = "  ";  // the blanks before its first UPDATE

    // -- 5.2 the header block, on every page of the return
    Tabela CabecalhoDoc;
    // An own step before the header block of each return (its own queries).
    std::function<void(Execucao&)> InicioDaDevolucao;

    // -- 5.3 items
    int LinhaItens = 28;       // the counter's start
    int LinhaItensContinuacao = 0;  // its start on a continued page (0: LinhaItens)
    bool AvancaAntes = false;  // advanced before each row (else after)
    Tabela Item;               // a row with a product code
    Tabela SemProduto;         // a row without (discounts)
    // A row without product code that carries an observation prints it from
    // this column, a line per carriage return (0: as any row without code).
    int ColunaObsLinha = 0;
    // Each further line of such an observation counts as a row of the page.
    bool PecasContam = false;
    // An own step for every row; returns true when it printed the row itself.
    std::function<bool(Execucao&)> ImprimeLinha;
    std::optional<ObservacaoItem> ObsItem;
    // The rows a row of the item query takes, for the page count (default:
    // one, two with an item observation line).
    std::function<int(const Execucao&)> ContaLinha;
    int LimiteLinhas = 0;  // above it: the form-limit message and the silent abort

    // -- continued pages (LinhasContagem 0 and no QuebraSempre: the return
    // prints on one page)
    int LinhasContagem = 0;  // rows a page holds, for whether the return continues
    int LinhasQuebra = 0;    // rows after which a page breaks (one less after a carried total)
    // The return continues once its counted rows pass this (0: once it takes
    // more than one counted page).
    int MinimoContinua = 0;
    bool QuebraSempre = false;  // pages break whenever full, whatever the rows counted
    // The last row also moves to a new page when the running observation
    // would not fit below it.
    bool ObservacaoNaUltima = false;
    // The break test before each row (else after each item that a further
    // row or the running observation follows).
    bool TesteAntes = true;
    // Rows stop above the observation's fixed lines on the page that prints
    // it (the last): a row that would reach them goes on to a next page. A
    // return without an observation keeps them for its rows.
    bool ItensAcimaDaObservacao = false;
    ImpressaoComum::Transporte Transporte;  // its rule as the layout states it (default: a total not 0)
    Tabela Continua;  // a continued page's boxes

    // -- 5.4 to 5.7
    Observacao Obs;
    Tabela Totais;  // totals, carrier, volumes: the last page
    std::optional<Tributos> Tributacao;
    std::optional<NotasDevolvidas> Notas;
    Tabela Rodape;  // the foot of every page
    Tabela Ultima;  // the foot of the last page only
    // An own step at the end of the return's last page.
    std::function<void(Execucao&)> FimDaDevolucao;
};

// The state of a run, which the layouts' own steps read.
struct Execucao {
    Execucao(const Layout& l, rtl::TComponent* dono, rdprint::TRDprint& rd) : L(l), Dono(dono), RDprint(rd) {}
    const Layout& L;
    rtl::TComponent* Dono;
    rdprint::TRDprint& RDprint;
    db::TQuery* Cabecalho = nullptr;
    db::TQuery* Itens = nullptr;
    db::TQuery* Notas = nullptr;      // the returned invoices
    db::TQuery* Auxiliar = nullptr;   // a row of the layout's own for its cells
    double Numero = 0;
    std::optional<double> Sorteado;  // the number last drawn for a return of the run
    int Linha = 0;     // the item area's counter
    int Contagem = 0;  // rows counted against LimiteLinhas
    ImpressaoComum::Transporte T;

    // A cell reader over the header row, or the item row (its auxiliary row
    // the header's, unless the layout keeps a row of its own).
    ImpressaoComum::Registro DoCabecalho() const;
    ImpressaoComum::Registro DoItem() const;
};

// Runs a layout: the layout routine's body. Tela is the calling screen (the
// owner of the queries), RDprint the host's component. A failure closes the
// job as ImpressaoComum::GuardaJob: on paper the returns finished
// before the failing one print, its own page does not; a preview shows
// nothing.
void Imprime(const Layout& L, rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The header query's text for the layout's options; `propriedade`: the
// rural property's values travel as the parameters ENDERECO_PROPRIEDADE,
// BAIRRO_PROPRIEDADE, INSCRICAO_PROPRIEDADE, CIDADE_PROPRIEDADE,
// CEP_PROPRIEDADE and UF_PROPRIEDADE.
std::vector<std::string> SQLCabecalho(const Layout& L, bool propriedade);
std::vector<std::string> SQLItens(const Layout& L);

// The FROM and WHERE of an item query: the return's items (:ID_DEVOLUCAO_CLIENTE)
// with their returned invoice, its items and customer, and the ICMS group of
// the product `ProdutoDoGrupo` (an alias of KORVA_VEN.PRODUTO) for the
// customer's region and the invoice's order category; then the layout's
// own tables and conditions.
std::vector<std::string> OrigemItens(const std::vector<std::string>& MaisTabelas = {},
                                     const std::vector<std::string>& MaisCondicoes = {},
                                     const std::string& ProdutoDoGrupo = "PRODUTO");

// The company of the return current on the calling screen: CODIGO_EMPRESA
// of its first returned outbound invoice, 0 without one (or without a
// current return). Database errors reach the caller.
double EmpresaDaDevolucaoAtual(rtl::TComponent* Tela, const std::string& Marca = "");

// Prints a text that may hold line breaks at (Linha, Coluna): folded to
// plain characters; without carriage return whole on the line; otherwise,
// its line feeds dropped, a piece per carriage return on the following
// lines. Before each further piece `Proxima` advances the counter (by one
// when none). The counter ends on the last piece's line.
void ImprimeVariasLinhas(rdprint::TRDprint& RDprint, int& Linha, int Coluna, const std::string& Texto,
                         const std::function<void()>& Proxima = nullptr);

// ---- the family's position tables ------------------------------------------------
using ImpressaoComum::Caixa;
using ImpressaoComum::Caixas;
using ImpressaoComum::TabelaCaixas;

// The columns of a product row (0: not printed): the code in "#######", the
// description's first 40 characters, QUANTIDADE in "00#.###", the fiscal
// classification's first 5, the tax situation, the unit's first 3, PESO in
// "#,###,###.000", the prices in "###,###,##0.00", the ICMS rate in "#0.0";
// each number right-aligned in its width.
struct ColunasProduto {
    int Codigo = 0, Descricao = 0, Quantidade = 0, Classificacao = 0, Situacao = 0, Unidade = 0, Peso = 0,
        Unitario = 0, Total = 0, Aliquota = 0;
    int LarguraCodigo = 7, LarguraQuantidade = 7, LarguraPeso = 7, LarguraValor = 10;
};
Tabela LinhaProduto(const ColunasProduto& c);
// The quantity an item row bills, in Mascara through AlinhaDireita in
// Largura: for a weighed item (unit "KG") its weight, as the item query's
// VALOR_TOTAL_PRODUTO is its weight times its price, the note's own
// products total; for any other its quantity. The row's quantity times its
// price is then its total.
ImpressaoComum::Conteudo QuantidadeFaturada(const std::string& Mascara, int Largura);
// A discount row: its text (first 40 characters) and, when above 0, the
// amount of Campo in "#,0.00;0" right-aligned in 10.
Tabela LinhaDesconto(int ColunaDescricao, int ColunaValor, const std::string& Campo = "VALOR_DESCONTO");
// The page text of a continued page: Prefixo, the page in "00", " / ", the
// pages in "00" and Sufixo; of the last page (when the return takes more
// than one): Prefixo and the pages twice.
ImpressaoComum::Conteudo Folha(std::string Prefixo = "Folha ", std::string Sufixo = " - Continua...");
ImpressaoComum::Conteudo FolhaUltima(std::string Prefixo = "Folha ");
// Continued pages for a form whose item area ends at line Ultima, above
// blocks that print at fixed lines: a return that fits the area prints on
// one page; a longer one fills all the area's lines but the last with rows
// and carries its total on that one (from Coluna), the observation, totals
// and tax summary following on its last page.
void ContinuaNaArea(Layout& L, int Ultima, int Coluna);
// Fixed texts (the asterisk runs of a continued page's boxes).
Tabela Fixos(const std::vector<std::tuple<int, int, std::string>>& Textos);

// The message of a return whose rows exceed the form.
inline constexpr const char* MensagemLimite = "A nota possui mais itens que o permitido!";

}  // namespace ImpressaoNotaDevolucao
