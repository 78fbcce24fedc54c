#pragma once
// The newer list report: the columns of a data grid or of a DevExpress
// table or banded view, built at run time.
#include "foundation/U_Relatorio_Default5.h"

namespace vcl {
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
}  // namespace vcl

class TF_Listagem5 : public TF_Relatorio_Default5 {
    VCL_CLASS(TF_Listagem5, TF_Relatorio_Default5)
public:
    explicit TF_Listagem5(rtl::TComponent* AOwner);

    rpt::TBand* ColumnHeaderBand1 = nullptr;
    rpt::TBand* DetailBand1 = nullptr;

    void CriaRelatorio(vcl::TDBGrid* Grid);
    void CriaRelatorio(vcl::TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(vcl::TcxGridDBBandedTableView* cxGridBDTV);
};
