#pragma once
// The blocks of the family's forms, told on the Vantor firm's: one job per
// note, the number from the sequence table, the header, the titles
// renumbered, the amount in words (where the form has it), the
// instalments, the body (items, observations, freight sentence) held to the
// form's limit, the totals and carrier, the producing firm, the fiscal
// block (SUFRAMA, ICMS summary, fiscal prices), the classifications, the
// driver and the stub, then the printed-state update. The Vantor firm and
// its plants use them, and so do the one-page forms of other customers
// (Fentira, Zendor, Tebrin, Velquin). A layout is a LayoutVantor value: its
// page, its tables, the positions of its blocks (a block without a
// position is not on its form) and the few steps of its own.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printlayouts/outbound/ImpressaoNotaSaida.h"

namespace db {
class TQuery;
}

namespace BlocosVantor {

using ImpressaoComum::Conteudo;
using ImpressaoComum::Tabela;
using ImpressaoNotaSaida::Nota;

struct Posicao {
    int Linha = 0;
    int Coluna = 0;
};

// One printed instalment: its line (counted from the block's first line)
// and the columns of number, due date and value (each on the instalment's
// line plus the layout's offset for it).
struct Parcela {
    int Linha = 0;
    int Numero = 0;
    int Vencimento = 0;
    int Valor = 0;
};

struct LayoutVantor {
    ImpressaoNotaSaida::Pagina Pagina;
    std::string Marca;           // the change tag of its own queries
    std::string MarcaNumeracao;  // the tag of the numbering step's queries

    // Header: read on the note (Registro.Numero is numero_nota_inicial).
    Tabela Cabecalho;

    // Amount in words: slices of 80 from this line (0: the form has none).
    Posicao Extenso;
    // Instalments from this line (0: the line the amount in words reached);
    // one entry per instalment printed, further titles are read only.
    int LinhaParcelas = 0;
    std::vector<Parcela> Parcelas;
    // The lines of number, due date and value below the instalment's line,
    // and the widths AlinhaDireita gives them (0: as they stand).
    std::array<int, 3> LinhasParcela{0, 0, 0};
    std::array<int, 3> LargurasParcela{0, 0, 10};
    // A form that places its instalments its own way: called with Q_Fatura
    // open on its first row, in place of the positions above; it returns the
    // last line it printed on.
    std::function<int(Nota&, db::TQuery& Fatura)> ParcelasProprias;

    // Body: the counter's start (the first row prints one line below).
    // Instalments that reach below it push the body down, and the lines
    // they take of it count against LimiteCorpo.
    int LinhaItens = 0;
    int ColunaDescricao = 0;        // rows without a product
    int LarguraDescricao = 50;      // their text's first characters
    bool PontoSemDescricao = false; // a text of "." prints nothing
    int ColunaTotalSemProduto = 0;  // their total, the SUFRAMA discount
    Tabela Produto;                 // a product row, at the counter's line
    Tabela ProdutoSemSuframa;       // its cells left out under a valid SUFRAMA
    ImpressaoNotaSaida::Observacoes Obs;
    // One line is left empty after the observations when the body is below
    // this count (0: never).
    int LinhaEmBranco = 19;
    // The sentence of the freight included in a CIF sale, at ColunaFrase
    // (0: ColunaDescricao), when the note has freight.
    bool FraseFrete = true;
    int ColunaFrase = 0;
    int LimiteCorpo = 20;

    Posicao Frete;   // the freight value box
    Posicao Seguro;  // the insurance box ("0,00")
    Tabela Totais;   // totals, carrier, volumes, order number
    // A step of the form's own after the totals (the driver in the carrier box).
    std::function<void(Nota&)> AposTotais;

    // Producing firm: whole at Firma, or (LarguraFirma > 0) joined into one
    // line and printed in three slices of that width from Firma's line.
    Posicao Firma;
    int LarguraFirma = 0;
    // The fixed legal names of the companies that produce for the firm (by
    // company); any other company is named by its own legal name.
    std::vector<std::pair<double, std::string>> Produtoras;

    Posicao Suframa;
    // ICMS summary: the counter's start (0: the form has none), the
    // observation's width and the five columns (operation, base,
    // observation, tax, rate); a heading printed with every row (line 0:
    // none).
    int LinhaResumo = 0;
    int LarguraObservacaoResumo = 0;
    std::array<int, 5> ColunasResumo{};
    Posicao CabecalhoResumo;
    // Fiscal prices (heading line 0: the form has none): heading line, last
    // line, first code and price columns, the step between columns, the line
    // a new column restarts from, and the columns that fit the form (0: no
    // limit).
    struct PautaFiscal {
        int Cabecalho = 0;
        int Ultima = 0;
        int ColunaCodigo = 0;
        int ColunaPreco = 0;
        int Passo = 0;
        int Reinicio = 0;
        int Colunas = 0;
    } Pauta;
    // Classifications: the list's first line (0: none), the columns of a
    // line (a line full, the next one) and how many at most (0: all).
    int LinhaClassificacoes = 0;
    std::vector<int> ColunasClassificacoes;
    int LimiteClassificacoes = 8;
    Posicao Motorista;  // line 0: none
    int LarguraMotorista = 80;

    Tabela Canhoto;  // the stub, on the note
    // The stub's product list: from this line (0: none), a line per item
    // row, product rows only printed.
    int LinhaCanhotoItens = 0;
    Tabela CanhotoProduto;
};

// Runs a layout on the screen behind the form variable.
void Imprime(const LayoutVantor& L, TF_Nota_Faturada** f);

// The blocks the continuation-page forms share with the one-page ones.
bool SuframaValido(const Nota& N);
// The instalments from Linha (Q_Fatura opened on the note and read to its
// end); the last line they printed on (0: none).
int Parcelas(Nota& N, const LayoutVantor& L, int Linha);
// Q_Item_Nota on the note's rows (the screen's Q_Item_Nota_Frig text), on
// its first row; Q_Fatura closed.
db::TQuery& AbreItens(Nota& N);
// Whether the screen counted deliveries or distribution for its loading
// list (the loading list's observation texts then serve).
bool PorDovozeda(TF_Nota_Faturada& Tela);
// Q_Observacao on the note, its text the loading list's (when the screen
// counted deliveries or distribution for it) or the billing method's.
db::TQuery& AbreObservacoes(Nota& N);
// Q_Frete on the note and the item query's current row's freight type.
db::TQuery& AbreFrete(Nota& N);
// The billing parameters of the user's company and the freight table (on
// the item query's last row) decide the freight box; the insurance box.
void ParametrosEFrete(Nota& N, const LayoutVantor& L);
void Firma(Nota& N, const LayoutVantor& L);
// SUFRAMA line, or ICMS summary and fiscal prices for a customer with a state.
void Fiscal(Nota& N, const LayoutVantor& L, bool Suframa);
void Classificacoes(Nota& N, const LayoutVantor& L);
// The distinct classifications of the note's products (Codigo_Classificacao,
// Classificacao_Fiscal), the query under the layout's tag, open; the caller
// frees it.
std::unique_ptr<db::TQuery> AbreClassificacoes(Nota& N, const std::string& Marca);
void Motorista(Nota& N, const LayoutVantor& L);

// The Vantor plants print on their own forms: for company 4 or 5 the whole
// selection goes to that plant's layout and the call ends in the silent
// abort; any other company returns.
void EntregaPlanta(TF_Nota_Faturada** F, double Empresa);

// Block 1: the customer's tax number cut by its person type, and the state
// registration; type "E" prints "00.000.000/0000-00" and "ISENTO".
Conteudo CGCCliente();
Conteudo InscricaoCliente();
// Block 2: the operation code, "5.101" from "5101".
Conteudo CodigoOperacao();
// The carrier's tax number: "." as it stands, else cut by tipo_pessoa_transp.
Conteudo CGCTransportadora();

// The cells the Vantor forms share, wherever each form puts them.
Conteudo Moeda(std::string Campo);        // "###,###,##0.00"
Conteudo ValorItem(std::string Campo);    // the same right-aligned to 10 (RetRec)
Conteudo CodigoProduto();                 // right-aligned to 7
Conteudo Quantidade();                    // "00#.###" to 7, when not 0
Conteudo Peso();                          // "#####.00" to 7, without a billing unit
Conteudo PesoOuQuantidade();              // the plants: the quantity in a billing unit
Conteudo Aliquota();                      // "#0.0"
Conteudo Volumes();                       // when not 0
Conteudo Pedido();                        // "Pedido No. - " and the order's number
Conteudo ClienteCanhoto(int Largura);     // "Cliente: " and the name, cut
Conteudo ValorTotalCanhoto();             // "Valor Total: " and the note's total
// The stub's line: the customer cut to 60, the note's total.
Tabela Canhoto(int Linha, int ColunaCliente, int ColunaValor);

// The product row of the forms that print quantity and weight side by
// side: the code (right-aligned to 7), the description's first 45
// characters, the quantity when not 0, the tax situation, the unit's first
// 3, the weight in "#####.00" to 7 and price and total to 10.
struct ColunasProduto {
    int Codigo = 0, Descricao = 0, Quantidade = 0, Situacao = 0, Unidade = 0, Peso = 0, Unitario = 0, Total = 0;
};
Tabela LinhaProduto(const ColunasProduto& c);

// The 100 x 165 forms at eight lines per inch of Zendor, Tebrin and
// Velquin: four instalments side by side in columns 59, 85, 113 and 139,
// title, due date and value each right-aligned to 20 (the lines are the
// form's); the product row at the given columns with the rate at
// ColunaAliquota; text rows at 20 (a "." prints nothing) with their total
// at 145; observations in slices of 133 at 20; no blank line and no freight
// sentence; at most 20 body lines.
LayoutVantor FormaLarga(const ColunasProduto& Produto, int ColunaAliquota);
// Their header, on the lines given: nature and operation code, customer and
// issue date, address (and the exit date, on its own line on some forms),
// city, telephone, state and registration.
struct LinhasCabecalho {
    int Natureza = 0, Cliente = 0, Endereco = 0, Saida = 0, Cidade = 0;
};
Tabela CabecalhoLargo(const LinhasCabecalho& Linhas);
// Their two lines of amounts at columns 23, 52, 83, 111 and 141: the ICMS
// base and tax, the substitution base and tax (or "0,00" where the form
// leaves them), the products; the freight box, the insurance box, the
// expenses, the IPI and the note's total. The form's carrier rows follow
// in L.Totais.
void TotaisLargos(LayoutVantor& L, int Linha, int LinhaFrete, bool Substituicao);
// The carrier box of Zendor's and Tebrin's forms, added to L.Totais: name,
// freight type (the plate five columns on), tax number; address, city,
// state, registration; the volumes line.
void TransportadorLargo(LayoutVantor& L, int Linha, int ColunaTipoFrete, int LinhaEndereco, int LinhaVolumes);

// The legal names of the Vantor firm's producing companies 2 and 6.
std::vector<std::pair<double, std::string>> ProdutorasVantor();

// The key of the screen's current note as the hand-over's parameter takes it
// (as a float: 0 when the screen's list is empty, a note no query finds).
double NotaAtual(TF_Nota_Faturada& Tela);
// The company of the screen's current note, read by a query of the
// layout's own (tag Marca), for the plant hand-over; 0 when the query does
// not find the note.
double EmpresaNotaAtual(TF_Nota_Faturada& Tela, const std::string& Marca);

}  // namespace BlocosVantor
