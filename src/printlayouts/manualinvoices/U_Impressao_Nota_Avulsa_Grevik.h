#pragma once
// The manual invoice on the Grevik firm's form, confirmed through the
// manual-invoice screen's print dialog: the items and the body observation
// in one area of 17 lines that carries over to further pages (16 after
// "DE TRANSPORTE"), the header and the stub on every page. The Oskel form
// is the same items area with values of its own.
#include <functional>
#include <string>

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Grevik {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaGrevik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// What an items area of the design holds and where.
struct Forma {
    int Linhas = 17;  // lines a page holds (one less after "DE TRANSPORTE")
    int Cursor = 18;  // the cursor where a page's area starts
    int CursorNovaPagina = 0;  // ... on a further page (0: Cursor)
    // The advance-line step before each row (the cursor then moves to the
    // row's line), else after each item (the cursor on the first item's line).
    bool PassoAntes = true;
    // The items query also brings the body observation in rows of 130.
    bool ObservacaoNasLinhas = true;
    int ColunaDescricao = 14;
    int LinhaIcms = 37;  // the cursor after the area: the ICMS observations
    int IcmsAbaixoAte = 0;  // an area ending above this line: the ICMS observations on the next line
    // What a full page takes before its next: the boxes' asterisks, the
    // stub or the number.
    ImpressaoComum::Tabela PaginaCheia{};
    // A form with text lines: which items are (the item's row and its
    // folded description), the cells they print in place of the item line,
    // their width a line and their lines; they add nothing to the carried
    // value.
    std::function<bool(const db::TDataSet&, const std::string&)> Texto{};
    ImpressaoComum::Tabela ItemTexto{};
    int LarguraTexto = 140, PartesTexto = 10;
};

// The design's items area: a page that is full (and the note longer than a
// page) ends with "A TRANSPORTAR" at column 28, its full-page cells, and the
// header of the next page, which opens with "DE TRANSPORTE" at column 10
// (held back while the carried value is 0).
void Itens(ImpressaoNotaAvulsa::Nota& n, const Forma& F);

// The asterisks of a full page's totals, carrier and volume boxes; the
// freight type's and the volumes' columns differ between the forms.
// Linha: the first totals line (the other boxes follow at their distance).
ImpressaoComum::Tabela Asteriscos(int ColunaTipoFrete, int ColunaVolumes, int Linha = 42);

}  // namespace U_Impressao_Nota_Avulsa_Grevik
