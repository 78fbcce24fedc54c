#pragma once
// The marked rows of a workspace grid, as the grid shows them.
#include <vector>

#include "rtl/Strings.h"
#include "vcl/cxGrid.h"

namespace billing_detail {

// The loading-list numbers of the grid's marked rows, in view order, read
// from the number column's displayed text (rows hidden by the grid's filter
// are not shown, so not taken).
inline std::vector<double> RomaneiosMarcados(vcl::TcxGridDBTableView* view, vcl::TcxGridColumn* marca,
                                             vcl::TcxGridColumn* numero) {
    std::vector<double> r;
    for (int rec : view->RowRecords()) {
        const rtl::Variant m = view->DataController.Values(rec, marca->Index());
        if (m.IsNullOrEmpty() || rtl::StrToFloatDef(rtl::VarToStr(m), 0) != 1) continue;
        r.push_back(rtl::StrToFloatDef(view->DataController.GetDisplayText(rec, numero->Index()), 0));
    }
    return r;
}

}  // namespace billing_detail
