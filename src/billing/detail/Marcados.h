#pragma once
// The marked rows of a workspace grid, as the grid shows them.
#include <string>
#include <vector>

#include "rtl/Strings.h"
#include "vcl/cxGrid.h"

namespace billing_detail {

// The background the workspace grids paint a selected row with.
constexpr vcl::TColor kFundoSelecionado = 0x6A240A;  // RGB 10, 36, 106

// The row's mark column holds 1.
inline bool Marcado(vcl::TcxGridDBTableView* view, int rec, vcl::TcxGridColumn* marca) {
    const rtl::Variant m = view->DataController.Values(rec, marca->Index());
    return !m.IsNullOrEmpty() && rtl::StrToFloatDef(rtl::VarToStr(m), 0) == 1;
}

// The text the grid shows in a cell of the row.
inline std::string Exibido(vcl::TcxGridDBTableView* view, int rec, vcl::TcxGridColumn* coluna) {
    return view->DataController.GetDisplayText(rec, coluna->Index());
}

// A number the grid shows, 0 when the text is none.
inline double NumeroExibido(vcl::TcxGridDBTableView* view, int rec, vcl::TcxGridColumn* coluna) {
    return rtl::StrToFloatDef(Exibido(view, rec, coluna), 0);
}

// The records of the grid's marked rows, in view order (rows hidden by the
// grid's filter are not shown, so not taken).
inline std::vector<int> LinhasMarcadas(vcl::TcxGridDBTableView* view, vcl::TcxGridColumn* marca) {
    std::vector<int> r;
    for (int rec : view->RowRecords())
        if (Marcado(view, rec, marca)) r.push_back(rec);
    return r;
}

// The loading-list numbers of the grid's marked rows, in view order, read
// from the number column's displayed text.
inline std::vector<double> RomaneiosMarcados(vcl::TcxGridDBTableView* view, vcl::TcxGridColumn* marca,
                                             vcl::TcxGridColumn* numero) {
    std::vector<double> r;
    for (int rec : LinhasMarcadas(view, marca)) r.push_back(NumeroExibido(view, rec, numero));
    return r;
}

}  // namespace billing_detail
