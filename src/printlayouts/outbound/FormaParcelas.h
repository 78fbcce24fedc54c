#pragma once
// The continuation-sheet forms with instalments side by side (Parvel,
// Sarvik): one job per note after the printer set-up, the number the note
// carries, the header on every sheet, the instalments from a line, the
// items of the screen's item query through the sheet engine, below the
// instalments that reach their area (the load's seal only on the note of
// the list's first loading order), the totals and
// carrier of the last sheet (the carrier's tax number cut by its person
// type), the classifications, the footer; the note recorded with the
// company's series (or "1") only when it was not printed before, in
// preview too. A form is a Forma value: its page, tables and positions.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FolhasNota.h"

namespace FormaParcelas {

using BlocosVantor::Posicao;
using ImpressaoComum::Tabela;
using ImpressaoNotaSaida::Nota;

struct Forma {
    ImpressaoNotaSaida::Pagina Pagina;
    bool PortaPorTipo = false;  // the printer port by billing type before each job
    // The screen's query whose text the item query takes.
    db::TQuery* TF_Nota_Faturada::*Itens = nullptr;
    Tabela Cabecalho;         // every sheet
    Tabela CabecalhoPrimeira;  // the first sheet only
    Tabela CabecalhoContinua;  // continuation sheets only
    Posicao Selo;              // the seal line, first sheet (line 0: none)
    // Instalments: the first line, the (due date, amount) columns of a line.
    int LinhaParcelas = 21;
    std::vector<std::pair<int, int>> ColunasParcela;
    FolhasNota::Folhas Folhas;
    Tabela Produto;            // a product row
    Tabela ProdutoSemSuframa;  // its cells left out under a valid SUFRAMA
    rdprint::TFonte EstiloTexto;        // rows without a product
    rdprint::TFonte EstiloObservacao;   // observation rows
    int ColunaSelo = 8, ColunaTexto = 8;
    Tabela Continuacao;  // a sheet that continues: its texts and asterisks
    Posicao MarcaContinua;
    // The sheet mark p of P (and whether the note continues).
    std::function<std::string(int p, int P, bool Continua)> TextoMarca = FolhasNota::Marca;
    Tabela Rodape;  // every sheet
    // Between the items and the totals (the form's own lines).
    std::function<void(Nota&, int P)> AposItens;
    Posicao Frete;  // the freight box, right-aligned to 10
    Tabela Totais;
    Posicao MarcaUltima;
    // The classifications of the NCM list query (its rows on the counter).
    std::function<void(Nota&, db::TDataSet& Ncm, int P)> Classificacoes;
};

void Imprime(const Forma& M, TF_Nota_Faturada** F);

// The sheet engine of these forms: rows a sheet, the counter after a
// header, a break only when a row follows, the carry lines in [comp12]
// ("A TRANSPORTAR" and "DE TRANSPORTE" with 43 dots at 8, the total at 66
// in 9 and at 65 in 10).
FolhasNota::Folhas Folhas(int Linhas, int Inicio);
// The last sheet's boxes, right-aligned to 10: the amounts' line (ICMS base,
// tax, products), the freight line (freight box, expenses, IPI, total), the
// carrier (name, freight type, plate, tax number cut by its person type),
// its address (registration unless "0"), the volumes (the gross weight for
// a foreign customer only).
struct PosicoesTotais {
    int Valores = 0;
    std::array<int, 3> ColunasValores{};
    int Frete = 0;
    std::array<int, 4> ColunasFrete{};
    int Transportador = 0;
    std::array<int, 4> ColunasTransportador{};
    rdprint::TFonte EstiloPlaca;
    int Endereco = 0;
    std::array<int, 4> ColunasEndereco{};
    int Volumes = 0;
    std::array<int, 5> ColunasVolumes{};
};
void DefineTotais(Forma& M, const PosicoesTotais& P);
// The asterisks of a sheet that continues, added to Continuacao: ten over
// each amount box of the two lines at these columns; the carrier's line as
// the form strikes it; twenty, twenty, two and ten over the address's four
// boxes; two and then ten over each of the volumes' five boxes.
struct PosicoesAsteriscos {
    std::array<int, 2> LinhasValores{};
    std::array<int, 5> ColunasValores{};
    int Transportador = 0;
    std::vector<std::pair<int, std::string>> MarcasTransportador;
    int Endereco = 0;
    std::array<int, 4> ColunasEndereco{};
    int Volumes = 0;
    std::array<int, 6> ColunasVolumes{};
};
void Asteriscos(Forma& M, const PosicoesAsteriscos& P);
using BlocosVantor::CGCTransportadora;
// The carrier's registration, unless "0".
ImpressaoComum::Conteudo InscricaoTransportadora();
// Its content for a customer of type "E" only.
ImpressaoComum::Conteudo SoEstrangeiro(ImpressaoComum::Conteudo C);
// The server's time of day, "hh:nn:ss".
ImpressaoComum::Conteudo HoraServidor();
// The header and recipient of the Parvel form, which its invoices and its
// manual invoices print alike.
ImpressaoComum::Tabela CabecalhoParvel();
// A column in the mask through EspacosDireita.
ImpressaoComum::Conteudo E(std::string Campo, std::string Mascara, int Largura);

}  // namespace FormaParcelas
