#pragma once
// Bank slips of receivable titles on a bank's pre-printed form, one slip a
// page: the dataset prepared by the caller is opened, the first row gives
// the first slip number, each slip gets the next and is written back to its
// title (NUMERO_TITULO_BANCO, SITUACAO "I") and committed as its page is
// composed; after the last, the printer set-up and Fechar. A failure asks
// for the printer as well and prints the slips committed before it (a
// preview shows nothing). A bank's form states its page, its shift
// and its cells.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/Job.h"

namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace ImprimeBoletos {

using ImpressaoComum::Conteudo;

struct Celula {
    Celula(int linha, int coluna, Conteudo texto, rdprint::TFonte estilo = {}, bool direita = false)
        : Linha(linha), Coluna(coluna), Texto(std::move(texto)), Estilo(estilo), Direita(direita) {}
    int Linha = 0;
    int Coluna = 1;  // the form's column; with Direita the text's last character stands there
    Conteudo Texto;
    rdprint::TFonte Estilo{};  // empty: the default font
    bool Direita = false;
};

// The page a form sets up, in S12cpp.
struct Folha {
    Folha(int linhas, int colunas, std::optional<rdprint::TLinha> lpp = std::nullopt)
        : Linhas(linhas), Colunas(colunas), LPP(lpp) {}
    int Linhas = 24;
    int Colunas = 82;
    std::optional<rdprint::TLinha> LPP;  // none: as the component has it
};

struct Formulario {
    std::optional<Folha> Pagina;  // none: the component's page as the caller left it
    int Desvio = 0;                // columns added to every cell's column
    std::vector<Celula> Celulas;
    // Lines of the invoice note ("Nota Fiscal: " and the title's noted
    // invoices) at column 1, unshifted, in comp20; 0: none.
    int LinhaNota1 = 0, LinhaNota2 = 0;
};

void Imprime(db::TQuery** Boletos, rdprint::TRDprint** RDprint, const Formulario& F);

// Contents of the slip forms.
Conteudo NumeroBoleto();                  // the slip number, grouped, no decimals
Conteudo Numero2(std::string Campo);      // two decimals, grouped
Conteudo Moeda(std::string Campo);        // the regional currency format
// The cedent's address lines: "A - B", "A - B - C".
Conteudo Liga(std::vector<std::string> Campos);

// The invoice note of a title: "Nota Fiscal: " and its noted invoices
// joined by "/"; empty without rows or while CODIGO_COOPERATIVA is not above 0.
std::string NotaFiscal(double Titulo);

}  // namespace ImprimeBoletos
