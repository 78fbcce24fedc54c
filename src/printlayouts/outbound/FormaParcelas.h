#pragma once
// The continuation-sheet forms with instalments side by side (Parvel,
// Sarvik): one job per note after the printer set-up, the number the note
// carries, the header on every sheet, the instalments from a line, the
// items of the screen's item query through the sheet engine (the load's
// seal only on the note of the list's first loading order), the totals and
// carrier of the last sheet (the carrier's tax number cut by its person
// type), the classifications, the footer; the note recorded with the
// company's series (or "1") only when it was not printed before, in
// preview too. A form is a Forma value: its page, tables and positions.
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
// The carrier's tax number: "." as it stands, else cut by tipo_pessoa_transp.
ImpressaoComum::Conteudo CGCTransportadora();
// The carrier's registration, unless "0".
ImpressaoComum::Conteudo InscricaoTransportadora();
// Its content for a customer of type "E" only.
ImpressaoComum::Conteudo SoEstrangeiro(ImpressaoComum::Conteudo C);
// The server's time of day, "hh:nn:ss".
ImpressaoComum::Conteudo HoraServidor();
// A column in the mask through EspacosDireita.
ImpressaoComum::Conteudo E(std::string Campo, std::string Mascara, int Largura);

}  // namespace FormaParcelas
