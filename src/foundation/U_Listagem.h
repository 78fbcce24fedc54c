#pragma once
// The older list report: the visible columns of a data grid, built at run
// time.
#include "foundation/U_Relatorio_Default.h"

namespace vcl {
class TDBGrid;
}

class TF_Listagem : public TF_Relatorio_Default {
    VCL_CLASS(TF_Listagem, TF_Relatorio_Default)
public:
    explicit TF_Listagem(rtl::TComponent* AOwner);

    rpt::TBand* ColumnHeaderBand1 = nullptr;
    rpt::TBand* DetailBand1 = nullptr;
    // DetailBand1's font: the bands carry none, so each data text takes it.
    vcl::TFont FonteDetalhe;

    void CriaRelatorio(vcl::TDBGrid* Grid);
};
