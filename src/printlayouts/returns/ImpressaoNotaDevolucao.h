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
    // From the company's form sequence when controla_formulario is 0 and the
    // inbound invoice is not printed ("I"), else the inbound invoice's
    // number; written back after the page.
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
    bool EntidadeInterna = false;           // the entity inner-joined
    bool TipoPessoaTransportadora = false;  // TIPO_PESSOA_TRANSP of the carrier's entity
    // The property joined through the inbound invoice, CLIENTE.RAZAO_SOCIAL,
    // USO_INTERNO, no configuration and entity, ordered by the invoice number.
    bool PropriedadeDaNota = false;
};

// Variants of the item query.
struct OpcoesItens {
    bool Descontos = false;           // items named one by one, the discount rows after them
    bool TotalPorQuantidade = false;  // VALOR_TOTAL_PRODUTO = quantity x price for every unit
    bool IPI = false;                 // the returned invoice item's IPI rate and value
};

// The observation of the return: pieces of Largura characters.
struct Observacao {
    std::string Campo = "OBSERVACAO";
    // At fixed lines from Linha, at most Linhas pieces; else each piece on
    // the next line of the item area (the counter advances once first, and
    // each piece counts as a row).
    bool Corrida = false;
    int Linha = 41;
    int Coluna = 9;
    int Largura = 150;
    int Linhas = 2;
    // A fixed observation this long or shorter prints whole on Linha.
    int Inteira = 0;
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

struct Layout {
    // -- 1. confirmation and 2. page set-up
    bool Dialogo = true;  // the screen's PrintDialog1 first
    bool Setup = false;   // the component's set-up after Abrir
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

    // -- 5.1 and 5.8 number and write-back
    Numeracao Numero = Numeracao::Formulario;
    std::string CampoSituacao = "SITUACAO";  // the situation that decides the write-back
    std::vector<std::string> SemGravacao{"I"};  // its values that skip it

    // -- 5.2 the header block, on every page of the return
    Tabela CabecalhoDoc;

    // -- 5.3 items
    int LinhaItens = 28;       // the counter's start
    bool AvancaAntes = false;  // advanced before each row (else after)
    Tabela Item;               // a row with a product code
    Tabela SemProduto;         // a row without (discounts)
    // An own step for a row without product code (Fentira's ICMS-group
    // observation); returns true when it printed the row itself.
    std::function<bool(Execucao&)> LinhaSemProduto;
    std::optional<ObservacaoItem> ObsItem;
    int LimiteLinhas = 0;  // above it: the form-limit message and the silent abort

    // -- continued pages (LinhasContagem 0: the return prints on one page)
    int LinhasContagem = 0;  // rows a page holds, for the page count
    int LinhasQuebra = 0;    // rows after which a page breaks (one less after a carried total)
    bool TesteAntes = true;  // the break test before each row (else after each item)
    ImpressaoComum::Transporte Transporte;
    Tabela Continua;  // a continued page's boxes

    // -- 5.4 to 5.7
    Observacao Obs;
    Tabela Totais;  // totals, carrier, volumes: the last page
    std::optional<Tributos> Tributacao;
    Tabela Rodape;  // the foot of every page
    Tabela Ultima;  // the foot of the last page only
    // An own step at the end of the return's last page (Grevik's returned invoices).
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
    double Numero = 0;
    int Linha = 0;     // the item area's counter
    int Contagem = 0;  // rows counted against LimiteLinhas
    ImpressaoComum::Transporte T;

    // A cell reader over the header row, or the item row.
    ImpressaoComum::Registro DoCabecalho() const;
    ImpressaoComum::Registro DoItem() const;
};

// Runs a layout: the layout routine's body. Tela is the calling screen (the
// owner of the queries), RDprint the host's component.
void Imprime(const Layout& L, rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The header query's text for the layout's options; `propriedade`: the
// rural property's values travel as the parameters ENDERECO_PROPRIEDADE,
// BAIRRO_PROPRIEDADE, INSCRICAO_PROPRIEDADE, CIDADE_PROPRIEDADE,
// CEP_PROPRIEDADE and UF_PROPRIEDADE.
std::vector<std::string> SQLCabecalho(const Layout& L, bool propriedade);
std::vector<std::string> SQLItens(const Layout& L);

// The message of a return whose rows exceed the form.
inline constexpr const char* MensagemLimite = "A nota possui mais itens que o permitido!";

}  // namespace ImpressaoNotaDevolucao
