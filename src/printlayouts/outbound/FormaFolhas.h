#pragma once
// The forms of stored numbers that continue a note on further sheets
// (Mirvak, Mirvak company 6, Oskel): one job per note, the number the note
// carries, the header on every sheet, the items through the sheet engine,
// the NCM line, the ICMS and order observations, the totals and carrier of
// the last sheet, below them the contract, order note and exchange rate of
// a customer without a state or the ICMS summary and the fiscal prices, the
// classifications, the footer, then the series and the printed-state
// block. A form is a Forma value: its page, tables, lines and the few
// steps that differ.
#include <array>
#include <string>
#include <vector>

#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FolhasNota.h"

namespace FormaFolhas {

using BlocosVantor::Posicao;
using ImpressaoComum::Tabela;

struct Forma {
    ImpressaoNotaSaida::Pagina Pagina;
    std::string Marca;          // the tag of its queries
    bool Dialogo = false;       // the print dialog before anything
    bool PortaPorTipo = false;  // the printer port by billing type before each job
    bool Setup = false;         // the printer set-up after Abrir (its cancel ends the call)
    Tabela Cabecalho;           // every sheet
    Posicao Selo;               // the seal line, first sheet (line 0: none)
    FolhasNota::Folhas Folhas;
    Tabela Produto;
    int ColunaTexto = 12, ColunaTotalTexto = 120;  // a row without a product
    // Observation rows line by line, each line a row the sheet checks
    // before it (the last one excepted) and counts.
    bool ObservacaoNaFolha = false;
    bool LinhaNcm = true;  // "NCM: " and the note's codes below the items
    // The body's observation rows and the ICMS and order observations.
    ImpressaoNotaSaida::Observacoes Obs;
    int LinhaObservacoes = 34;  // the counter after the NCM line
    enum class Icms {
        ForaDaBase,  // the screen's query, printed when the base differs from the products
        Sempre,      // the screen's query, always printed
        Propria,     // company 6's own query (the decree 49113 regime), always printed
        MetodoForaDaBase,  // the billing method's text whatever the list counted, when the base differs
    } ObservacaoIcms = Icms::ForaDaBase;
    int TamanhoObservacaoPedido = 85;
    int LinhaObservacaoPedido = 36;  // 0: no order observation in the body
    Posicao CatUltima;                  // the CAT 32/96 text on a note of several sheets (line 0: none)
    BlocosVantor::LayoutVantor Caixas;  // the freight and insurance boxes
    Tabela Totais;                      // totals, carrier, volumes, order number
    // A customer without a state: the contract, the order note's slices of
    // 73 from a line, the exchange rate, then the counter.
    Posicao Contrato;
    int LinhaNotaPedido = 50;
    int PartesNotaPedido = 3;
    int LarguraNotaPedido = 73, ColunaNotaPedido = 2;
    bool NotaPedidoJunta = false;  // the note's lines joined, accents folded
    Posicao Cotacao{53, 2};        // line 0: no exchange rate
    int LinhaAposSemEstado = 58;
    Posicao CabecalhoResumo;  // the ICMS summary's heading; its rows follow
    std::array<int, 5> ColunasResumo{2, 11, 24, 49, 66};
    bool Pauta = true;  // the fiscal prices after the summary
    // Fixed lines in place of the fiscal prices for kind "NS" of category 99
    // (none: the fiscal prices always).
    std::vector<std::string> AvisoServico;
    // Fiscal prices: the heading's line (one lower when the counter stands
    // on it), the last line of a one-sheet note (one less with more sheets).
    int LinhaPauta = 52;
    int UltimaPauta = 56;
    bool Vencimentos = false;  // company 6's due-date line
    int LinhaAposEstado = 56;  // 0: the counter stays where the summary left it
    Posicao MarcaUltima;           // line 0: the counter's line
    int SaltoClassificacoes = 1;   // the classifications' first line below the counter
    std::vector<int> ColunasClassificacoes;
    Tabela Continuacao;  // a sheet that continues: asterisks over the boxes, texts
    Posicao MarcaContinua;
    Tabela Rodape;          // every sheet
    Tabela RodapeContinua;  // only a sheet that continues
    Tabela RodapeUltima;    // only the last sheet
    bool SerieOuUm = false;  // the series when the company numbers its notes, else "1" (no warning)
};

// Runs a form on the screen behind the form variable.
void Imprime(const Forma& M, TF_Nota_Faturada** F);

// The header the forms share: exit mark, number, nature and operation code,
// customer (tax number, issue date at 148), address (district, postal code
// at 124, exit date at 148), city (telephone at 66, state, registration at
// 106).
struct PosicoesCabecalho {
    Posicao Marca, Numero;
    int Natureza = 0, ColunaNatureza = 0, ColunaOperacao = 0;
    int Cliente = 0, ColunaCliente = 0, ColunaCGC = 0;
    int Endereco = 0, ColunaEndereco = 0, ColunaBairro = 0;
    int Cidade = 0, ColunaCidade = 0, ColunaUf = 0;
};
Tabela Cabecalho(const PosicoesCabecalho& P);

// The product row of the forms: code, description, weight (column 0: none),
// classification, tax situation, unit, quantity, price, total, ICMS rate.
struct ColunasProduto {
    int Codigo, Descricao, Peso, Classificacao, Situacao, Unidade, Quantidade, Unitario, Total, Aliquota;
    const char* MascaraAliquota;
};
Tabela Produto(const ColunasProduto& C);

// The last sheet's boxes: the lines of amounts and freight (ICMS base and
// tax, the substitution boxes "0,00", products; freight and insurance boxes,
// expenses, IPI, total), the carrier's, its address's and the volumes' lines
// at their columns (the brand only outside the kinds "NS" and "NA" and the
// categories 99 and 150), the order number at 30; the note's observations at
// (38, 40). The freight and insurance boxes go to Caixas.
struct PosicoesTotais {
    int Valores = 0, Frete = 0, Transportador = 0, Endereco = 0, Volumes = 0, Pedido = 0;
    std::array<int, 4> ColunasTransportador{}, ColunasEndereco{};
    std::array<int, 5> ColunasVolumes{};
    bool Observacoes = true;  // the note's observations at (38, 40)
    bool MarcaSempre = false;  // the brand whatever the kind and category
    bool CGCPorTipo = false;   // the carrier's tax number cut by its person type
};
void DefineTotais(Forma& M, const PosicoesTotais& P);
// The asterisks of a sheet that continues over those boxes, at the given
// columns of the carrier's, address and volumes lines, added to Continuacao.
void Asteriscos(Forma& M, const PosicoesTotais& P, const std::array<int, 4>& Transportador,
                const std::array<int, 4>& Endereco, const std::array<int, 4>& Volumes);
// "Local de Entrega: " and the order's delivery place, first 70, accents
// folded; nothing without one.
ImpressaoComum::Conteudo LocalEntrega();
// The engine's set-up of these forms: rows a sheet, the counter after a
// header, the carry lines at 28 and 10.
FolhasNota::Folhas Folhas(int Linhas, int Inicio);

}  // namespace FormaFolhas
