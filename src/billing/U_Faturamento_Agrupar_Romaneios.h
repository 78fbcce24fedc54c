#pragma once
// Grouping of billed and authorised loading lists: the orders and outbound
// invoices of the lists in key list 14 move onto the lowest-numbered one.
#include "foundation/C_DetailGrid5.h"

namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    VCL_CLASS(TF_Faturamento_Agrupar_Romaneios, TF_DetailGrid5)
public:
    explicit TF_Faturamento_Agrupar_Romaneios(rtl::TComponent* AOwner);

    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;

    void B_GravaClick(rtl::TObject* Sender);
};

extern TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios;
