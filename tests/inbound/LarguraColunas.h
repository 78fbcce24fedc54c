#pragma once
// Whether a grid column shows its texts whole: its caption, its rows' texts
// and any longer ones a test names, measured in the grid's font, a lookup
// cell with room for the button drawn after its text.
#include <string>
#include <vector>

#include "vcl/GridCommon.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace largura_teste {

// The texts of the column that its width cuts (none when all fit).
inline std::vector<std::string> Cortados(vcl::TcxCustomGridTableView& v, vcl::TcxGridColumn* c,
                                         const std::vector<std::string>& outros = {}) {
    const vcl::TControl* grade = v.Site() ? static_cast<const vcl::TControl*>(v.Site()) : v.Grid();
    std::vector<std::string> cortados;
    auto confere = [&](const std::string& texto, bool botao) {
        if (c->Width < vcl::GridBestFitWidth(grade, c->DisplayCaption(), {texto},
                                             botao ? vcl::TcxCustomGridTableView::EditButtonWidth : 0))
            cortados.push_back(c->DisplayCaption() + ": " + texto);
    };
    const bool lookup = c->PropertiesAs<vcl::TcxButtonEditProperties>() != nullptr;
    confere("", lookup);
    for (const std::string& t : outros) confere(t, lookup);
    const std::vector<int>& linhas = v.RowRecords();
    for (int i = 0; i < int(linhas.size()); ++i)
        confere(c->DisplayTextOf(linhas[size_t(i)]),
                dynamic_cast<vcl::TcxButtonEditProperties*>(v.CellProperties(i, c)) != nullptr);
    return cortados;
}

// The same for every visible column of the view.
inline std::vector<std::string> Cortados(vcl::TcxCustomGridTableView& v) {
    std::vector<std::string> todos;
    for (vcl::TcxGridColumn* c : v.VisibleColumns())
        for (std::string& t : Cortados(v, c)) todos.push_back(std::move(t));
    return todos;
}

}  // namespace largura_teste
