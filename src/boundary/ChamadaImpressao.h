#pragma once
// The host's print call, for a host program that has no screens of its own
// (fat-host --print): the module builds the arguments of a print export's
// family with its own screens and components and calls the export.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ChamadaImpressao {

// Calls the export `Exportacao` after DBSync, as the host's screen would.
// Args: the documents' keys (numbers), put under key 0 of KORVA.CLAUSULA_IN
// (emptied first, in one committed transaction), and the options
// "atual=ID" (the screen's current document; default the first key),
// "propriedade=ID" (the rural property), "dialogo=nao" and "setup=nao"
// (the print dialog or the printer set-up answers Cancel) and "texto=FILE"
// (the job's pages as text, a form feed between pages). Without windows
// (`Janelas` false) the dialogs answer OK unless told, no preview shows and
// the pages go to FILE or to `Saida`; with windows the dialogs and the
// preview are the real ones and only FILE gets the pages.
// A certificate or guide export opens the print dialog of the invoice whose
// key comes first (or "atual=ID"), its kind chosen and the export in place
// of that kind's configured layout: with windows the clerk fills it in and
// prints, without it previews at once.
// Returns 0 when done (a silent abort included) and 2 for bad input, with a
// one-line `Erro`, before anything is written; the export's other errors
// propagate.
int Chama(std::string_view Exportacao, const std::vector<std::string>& Args, bool Janelas, std::ostream& Saida,
          std::string& Erro);

}  // namespace ChamadaImpressao
