#pragma once
// The manual invoice on the Nemtra Norte firm's form, confirmed through the
// manual-invoice screen's print dialog: a note printed for the first time
// takes the company's next number (without form control), and its items
// carry over to further pages. The Corvane form is the same design with
// positions of its own.
#include <array>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "rdprint/RDprint.h"

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_NemtraNorte {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaNemtraNorte(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// What a form of the design places where.
struct Forma {
    int Linhas = 11;      // item lines a page holds (one less after "DE TRANSPORTE")
    int LinhaItens = 22;  // the first item's line
    int Cursor = 21;      // the line a continued page's header leaves the cursor at
    ImpressaoNotaAvulsa::CaixasCabecalho Cabecalho;  // .Hora at line 0: no time
    // The item line's columns: code, description, tax situation, unit,
    // quantity, weight, unit price, total, ICMS rate.
    int Codigo = 1, Descricao = 7, Situacao = 51, Unidade = 55, Quantidade = 57, Peso = 65, Unitario = 72,
        Total = 83, Icms = 94;
    std::string MascaraPeso = "#####.00";
    int LinhaObservacao = 34;
    ImpressaoComum::Caixas Totais;
    ImpressaoComum::Caixa Adicional{53, 2};
    ImpressaoComum::Caixa Numero{61, 86};  // the number at the foot of every page
    ImpressaoComum::Tabela Asteriscos;     // the boxes of a continued page
    // The header's, totals' and carrier's cells (empty: the default font);
    // the time, a number of more than six digits, the asterisks and the
    // body observation keep the default font.
    rdprint::TFonte Estilo{};
    rdprint::TFonte EstiloItem{};          // the item lines' style
    rdprint::TFonte EstiloAdicional{};
    // A six-digit form: a drawn number whose last six digits are 0 is
    // raised by one; the number prints as its last six digits.
    bool SeisDigitos = false;
};

// The design's layout with a form's positions.
ImpressaoNotaAvulsa::Layout Monta(const Forma& F);

// A carried page's boxes: "******" on the two totals lines at the five
// columns, and the carrier and volume runs (line, column, run).
ImpressaoComum::Tabela Asteriscos(int Linha1, int Linha2, std::array<int, 5> Colunas,
                                  std::initializer_list<std::tuple<int, int, const char*>> Outros);

}  // namespace U_Impressao_Nota_Avulsa_NemtraNorte
