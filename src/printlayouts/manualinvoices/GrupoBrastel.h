#pragma once
// The manual invoices of the Brastel group (Brastel, Pelodra, Bromvik): one
// machinery, each company's form a Forma of its values. A note is numbered
// before its page under the sequence's lock; its items print from a line
// of their own, a page carrying over when the note holds more item lines
// than the form (counted before printing) and its page is full: "A
// TRANSPORTAR" with the items' sum, the boxes filled, a new page with the
// continuation header, "DE TRANSPORTE" with the same sum; after the page
// the note is marked printed.
#include <functional>
#include <string>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace GrupoBrastel {

// The header's columns (0: not printed) and its first line ("XX"); the
// operation, customer, address and town lines follow at 5, 8, 10 and 12
// below it.
struct ColunasCabecalho {
    int Topo = 2;
    int XX = 63, NumeroContinuacao = 86;
    int Natureza = 1, Operacao = 33;
    int Nome = 2, CGC = 63, Emissao = 86;
    int Endereco = 2, Bairro = 48, CEP = 73, Saida = 86;
    int Cidade = 2, Fone = 45, UF = 59, Inscricao = 63, Hora = 0;
    bool Troca = false;  // names, addresses and the nature folded to plain characters
};

struct Estado;

struct Forma {
    std::string Marca;                // the statements' program tag
    bool Controlada = false;          // numbered only with form control off
    std::string EnderecoPropriedade;  // the rural property's part of ENDERECO_CLIENTE
    bool ValorISS = false;            // the items' ISS after IMPOSTO_ICMS
    std::vector<std::string> SQLItens;
    ColunasCabecalho Cabecalho;
    bool CabecalhoCompleto = false;   // the first page's header on every page
    int LinhaTitulos = 17;            // the first and third titles' line; 0: no titles
    int Limite = 13;                  // item lines a page, and the estimate's divisor
    int LinhaItens = 22;
    ImpressaoComum::Tabela Item;      // the item line (the description apart)
    int ColunaDescricao = 7, LarguraDescricao = 36;
    int ColunaObservacao = 7;
    bool TrocaObservacao = false;
    // A services area of its own (TIPO "S") from this line, the page also
    // breaking when it reaches LimiteServicos; 0: every item a product line.
    int LinhaServicos = 0, LimiteServicos = 0, LinhaServicosContinuacao = 0;
    int ColunaDe = 1;
    ImpressaoComum::Caixa NumeroCanhoto{63, 5};  // on a page left; line 0: none
    ImpressaoComum::Tabela Asteriscos;
    int LinhaCorpo = 36, ColunaCorpo = 7;
    bool TrocaCorpo = false;
    // Below the carrier's boxes: the additional observations, the packaging
    // declaration or the retentions; the note's state at hand.
    std::function<void(ImpressaoNotaAvulsa::Nota&, const Estado&)> Rodape;
    // The totals that the item walk sums (the products' and services'
    // areas' own).
    std::function<void(ImpressaoNotaAvulsa::Nota&, const Estado&)> Totais;
};

// What the item walk leaves to the closing blocks.
struct Estado {
    bool Lote = false;  // an item under lot and validity control
    double Produtos = 0, Servicos = 0;
};

// The header query's options of the group's forms.
ImpressaoNotaAvulsa::OpcoesNotas Notas(const Forma& F);
// The Brastel item query, its program tag and join lines as given.
std::vector<std::string> SQLItens(const std::string& Marca, const std::vector<std::string>& Juncoes,
                                  const std::string& Ordem, bool Tipo);

// The frame's layout of a form: page set-up, selection, numbering, header,
// the items with their carry-over and closing blocks, the final marking.
// Totais: the boxes the notes query fills.
ImpressaoNotaAvulsa::Layout Monta(const Forma& F, ImpressaoComum::Tabela Totais);

// The header's cells of a page (Continuacao: the continued pages' header).
ImpressaoComum::Tabela Cabecalho(const ColunasCabecalho& C, bool Continuacao);

// The totals boxes of Brastel's and Pelodra's forms from Linha: the ICMS
// base and tax, "0,00" boxes, the note's products total (when Produtos)
// and, two lines below, freight, expenses, IPI and UltimaCaixa.
ImpressaoComum::Tabela Totais(int Linha, bool Produtos, const std::string& UltimaCaixa);
// Their carrier and volume boxes from the carrier's line (its address two
// and the volumes four below); Troca: the carrier's name, address and town
// folded to plain characters.
ImpressaoComum::Tabela Transportadora(int Linha, bool Troca);

// Brastel's item line (the description apart): code, tax situation, unit,
// quantity, unit price, total and ICMS rate; Pelodra's products too.
ImpressaoComum::Tabela LinhaItem();
// The asterisks over the totals, carrier and volume boxes of Brastel's form
// from Linha (Pelodra's a line higher).
ImpressaoComum::Tabela Asteriscos(int Linha);

// The additional observation: up to Curto characters whole in the default
// font, else pieces of 42 in comp12 on four lines from Linha.
void Adicionais(ImpressaoNotaAvulsa::Nota& n, int Linha, int Coluna, int Curto, bool Troca);

}  // namespace GrupoBrastel
