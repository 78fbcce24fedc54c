#pragma once
// The host's print call, for a host program that has no screens of its own
// (fat-host --print): the module builds the arguments of a print export's
// family with its own screens and components and calls the export.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boundary/U_Impressao.h"

namespace ChamadaImpressao {

// What a call asks of a family whose arguments a room above the boundary
// builds (the invoiced-notes screen's layouts).
struct Pedido {
    std::vector<double> Chaves;    // already under key 0
    std::optional<double> Atual;   // the screen's current document
    std::optional<double> Numero;  // the first form number typed
    std::string Exportacao;        // the export's name, as the call gives it
    bool Janelas = false;          // windows are shown (the clerk works the screens)
};
// Builds the family's arguments, calls the routine and frees what it built;
// the jobs it previews are what the call reads back.
using TFamilia = void (*)(U_Impressao::TRotinaExportada Rotina, const Pedido& P);
// Keeps, of the call's keys, the documents the family's screen would hand
// the layout, and drops a current document the screen could not have made
// current (`Atual` empty: the first key left); false, with a one-line
// `Erro`, refuses the call before anything is written.
using TSelecao = bool (*)(std::vector<double>& Chaves, std::optional<double>& Atual, std::string& Erro);
// Adds a family: the exports whose name (lower case, underscores left out)
// holds `Marca` and no marker of the families built or refused here; of two
// marks a name holds, the longer one's family takes it. `Seleciona` (none:
// every key is kept) runs before the keys are written.
void RegistraFamilia(std::string_view Marca, TFamilia Chama, TSelecao Seleciona = nullptr);

// Calls the export `Exportacao` after DBSync, as the host's screen would.
// Args: the documents' keys (numbers), put under key 0 of KORVA.CLAUSULA_IN
// (emptied first, in one committed transaction), and the options
// "atual=ID" (the screen's current document; default the first key),
// "propriedade=ID" (the rural property), "numero=N" (the first form number a
// screen asks for), "dialogo=nao" and "setup=nao"
// (the print dialog or the printer set-up answers Cancel) and "texto=FILE"
// (the job's pages as text, a form feed between pages; a family that runs a
// job per document gives every previewed job's pages). Without windows
// (`Janelas` false) the dialogs answer OK unless told, no preview shows and
// the pages go to FILE or to `Saida`; with windows the dialogs and the
// preview are the real ones and only FILE gets the pages.
// Returns 0 when done (a silent abort included) and 2 for bad input (keys
// the family's selection leaves nothing of included), with a one-line
// `Erro`, before anything is written; the export's other errors propagate.
int Chama(std::string_view Exportacao, const std::vector<std::string>& Args, bool Janelas, std::ostream& Saida,
          std::string& Erro);

}  // namespace ChamadaImpressao
