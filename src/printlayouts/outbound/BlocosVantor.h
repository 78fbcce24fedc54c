#pragma once
// The one-page form of the Vantor firm and its plants: one job per note,
// the number from the sequence table, the header, the titles renumbered,
// the amount in words (where the form has it), the instalments, the body
// (items, observations, freight sentence) held to 20 lines, the totals and
// carrier, the producing firm, the fiscal block (SUFRAMA, ICMS summary,
// fiscal prices), the classifications, the driver and the stub, then the
// printed-state update. A layout is a LayoutVantor value: its page, its
// tables and the positions of its blocks.
#include <array>
#include <string>
#include <vector>

#include "printlayouts/outbound/ImpressaoNotaSaida.h"

namespace BlocosVantor {

using ImpressaoComum::Conteudo;
using ImpressaoComum::Tabela;
using ImpressaoNotaSaida::Nota;

struct Posicao {
    int Linha = 0;
    int Coluna = 0;
};

// One printed instalment: its line (counted from the block's first line)
// and the columns of number, due date and value.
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

    // Body: the counter's start (the first row prints one line below).
    int LinhaItens = 0;
    int ColunaDescricao = 0;        // rows without a product, the freight sentence
    int ColunaTotalSemProduto = 0;  // their total, the SUFRAMA discount
    Tabela Produto;                 // a product row, at the counter's line
    Tabela ProdutoSemSuframa;       // its cells left out under a valid SUFRAMA
    ImpressaoNotaSaida::Observacoes Obs;
    int LimiteCorpo = 20;

    Posicao Frete;   // the freight value box
    Posicao Seguro;  // the insurance box ("0,00")
    Tabela Totais;   // totals, carrier, volumes, order number

    // Producing firm: whole at Firma, or (LarguraFirma > 0) joined into one
    // line and printed in three slices of that width from Firma's line.
    Posicao Firma;
    int LarguraFirma = 0;
    std::string NomeEmpresa2;  // the legal names of companies 2 and 6
    std::string NomeEmpresa6;

    Posicao Suframa;
    // ICMS summary: the counter's start, the observation's width and the
    // five columns (operation, base, observation, tax, rate).
    int LinhaResumo = 0;
    int LarguraObservacaoResumo = 0;
    std::array<int, 5> ColunasResumo{};
    // Fiscal prices: heading line, last line, first code and price columns,
    // the step between columns, the line a new column restarts from, and the
    // columns that fit the form (0: no limit).
    struct PautaFiscal {
        int Cabecalho = 0;
        int Ultima = 0;
        int ColunaCodigo = 0;
        int ColunaPreco = 0;
        int Passo = 0;
        int Reinicio = 0;
        int Colunas = 0;
    } Pauta;
    // Classifications: the list's line and its four columns.
    int LinhaClassificacoes = 0;
    std::array<int, 4> ColunasClassificacoes{};
    Posicao Motorista;
    int LarguraMotorista = 80;

    Tabela Canhoto;  // the stub, on the note
    // The stub's product list: from this line (0: none), a line per item
    // row, product rows only printed.
    int LinhaCanhotoItens = 0;
    Tabela CanhotoProduto;
};

// Runs a layout on the screen behind the form variable.
void Imprime(const LayoutVantor& L, TF_Nota_Faturada** f);

// Block 1: the customer's tax number cut by its person type, and the state
// registration; type "E" prints "00.000.000/0000-00" and "ISENTO".
Conteudo CGCCliente();
Conteudo InscricaoCliente();
// Block 2: the operation code, "5.101" from "5101".
Conteudo CodigoOperacao();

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

// The company of the screen's current note, read by a query of the
// layout's own (tag Marca), for the plant hand-over.
double EmpresaNotaAtual(TF_Nota_Faturada& Tela, const std::string& Marca);

}  // namespace BlocosVantor
