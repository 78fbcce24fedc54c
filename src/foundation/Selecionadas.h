#pragma once
// The rows a person picked in a multi-select grid, visited one by one.
#include "db/DataSet.h"
#include "vcl/DBGrids.h"

namespace foundation {

// The selected rows of the grid, visited in their order, the list's display
// frozen and the current row restored afterwards (also on failure). The
// visitor answers false to stop.
template <class F>
bool PercorreSelecionadas(vcl::TDBGrid& grade, db::TDataSet& ds, F&& visita) {
    ds.DisableControls();
    const db::TBookmark atual = ds.GetBookmark();
    auto restaura = [&] {
        if (ds.BookmarkValid(atual)) ds.GotoBookmark(atual);
        ds.EnableControls();
    };
    try {
        for (int i = 0; i < grade.SelectedRows.Count(); ++i) {
            ds.GotoBookmark(grade.SelectedRows[i]);
            if (!visita()) {
                restaura();
                return false;
            }
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
    return true;
}

}  // namespace foundation
