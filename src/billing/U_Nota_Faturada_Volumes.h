#pragma once
// "Alterar Volumes Nota Fiscal Saída": the volumes of the invoiced notes,
// typed in a grid over the invoiced-notes screen's list and saved through
// its update object.
#include "foundation/C_DetailGrid2.h"

namespace vcl {
class TDBGrid;
}

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Faturada_Volumes, TF_DetailGrid2)
public:
    explicit TF_Nota_Faturada_Volumes(rtl::TComponent* AOwner);

    vcl::TDBGrid* DBGrid1 = nullptr;

    void FormShow(rtl::TObject* Sender);
};

extern TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes;
