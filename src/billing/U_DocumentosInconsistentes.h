#pragma once
// The electronic fiscal documents behind a dashboard counter, with a button
// that shows their loading lists on the workspace's billing tab.
#include "foundation/C_Consult_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    VCL_CLASS(TF_DocumentosInconsistentes, TF_Consult_Form5)
public:
    explicit TF_DocumentosInconsistentes(rtl::TComponent* AOwner);

    db::TQuery* Q_DocumentosInconsistentes = nullptr;
    db::TDataSource* DS_DocumentosInconsistentes = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;

    void B_LocalizaClick(rtl::TObject* Sender);
};

extern TF_DocumentosInconsistentes* F_DocumentosInconsistentes;
