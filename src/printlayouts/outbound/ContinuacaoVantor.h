#pragma once
// The Vantor forms that carry a long note over to further pages (the
// continuous form, Trondel, Bexlun). The body has no limit: when a page's
// body is full, the page closes with the carried total ("A TRANSPORTAR"),
// its total, carrier and volume boxes struck through with asterisks, and
// the next page repeats the heading and opens with the same total ("DE
// TRANSPORTE"). The carried total is that of the product and description
// rows printed on the earlier pages. Totals, carrier, producing firm,
// fiscal block, classifications, driver and stub print on the note's last
// page only. A form is a LayoutContinuo value: the Vantor blocks'
// positions and the positions of its pages.
#include <array>

#include "printlayouts/outbound/BlocosVantor.h"

namespace ContinuacaoVantor {

using BlocosVantor::LayoutVantor;
using BlocosVantor::Posicao;
using ImpressaoComum::Tabela;

// The boxes of the last block: the amounts line (ICMS base and tax,
// substitution base and tax, products), the freight line (freight box,
// insurance box, expenses, IPI, total), the carrier (name, freight type,
// plate, tax number), its address (address, city, state, registration),
// the volumes (count, kind, brand, gross and net weight) and the order.
struct PosicoesTotais {
    int Valores = 0;
    std::array<int, 5> ColunasValores{};
    int Frete = 0;
    std::array<int, 5> ColunasFrete{};
    int Transportador = 0;
    std::array<int, 4> ColunasTransportador{};
    int Endereco = 0;
    std::array<int, 4> ColunasEndereco{};
    int Volumes = 0;
    std::array<int, 5> ColunasVolumes{};
    Posicao Pedido;
};

// The heading of every page: exit mark, the number (at the top and on the
// stub), nature and operation code, customer (name, tax number at 104,
// issue date at 150), address (at 3, 90, 119; exit date at 150), city (at
// 3; telephone and state at their columns; registration at 103, time at
// 150).
struct PosicoesCabecalho {
    Posicao Marca, Numero, NumeroCanhoto, Natureza;
    rdprint::TFonte FonteNatureza;
    int ColunaOperacao = 0;
    int Cliente = 0, Endereco = 0, Cidade = 0;
    int ColunaFone = 0, ColunaUf = 0;
};

struct LayoutContinuo {
    // The Vantor blocks: Cabecalho is every page's heading, Totais and
    // Canhoto print on the last page.
    LayoutVantor Base;
    PosicoesTotais Totais;
    // The asterisk marks of a page that continues: over the two lines of
    // amounts (the totals' boxes), and at these columns of the carrier's,
    // address and volumes lines ("*" over the freight type, "**" over the
    // state).
    std::array<int, 4> AsteriscosTransportador{}, AsteriscosEndereco{}, AsteriscosVolumes{};
    int InicioCorpo = 27;  // the line counter after a heading; the body starts below
    int LimiteCorpo = 25;  // body lines a page holds
    int ColunaTransporte = 10;
    Posicao Extenso;        // the amount in words' first line (line 0: none)
    int ColunaDescricao = 14;   // text rows, first 50 characters
    int ColunaTotalTexto = 140; // their total, the SUFRAMA discount
    int ColunaObservacao = 14;  // the note's observations, slices of 143
    enum class Frase {
        Nenhuma,
        Cif,      // the CIF sentence with the freight
        CifOuMS,  // in "MS" the freight's base, ICMS and rate instead
    } FraseFrete = Frase::Cif;
};

// The entry of each form: the plant hand-over by the screen's current note
// (read with its company's state when the form has the "MS" freight line),
// then one job per note.
void Imprime(const LayoutContinuo& L, TF_Nota_Faturada** F);

// What the three forms share: the page of 88 x 165 at eight lines per
// inch, their queries' tag, the instalments' value right-aligned to 10,
// the Vantor producers, the summary's observation in 22, classifications
// without limit, the product row of the continuous form.
LayoutContinuo FormaContinua();
Tabela Cabecalho(const PosicoesCabecalho& P);
// Sets Totais, Base.Totais and the freight and insurance boxes.
void DefineTotais(LayoutContinuo& L, const PosicoesTotais& P);
// The product row: code (right 7), description (first 40), quantity when
// not 0, classification (first 5), tax situation, unit (first 3), weight
// (or the quantity in a billing unit), price, total; the rate on its own.
Tabela Produto(const std::array<int, 9>& Colunas);

}  // namespace ContinuacaoVantor
