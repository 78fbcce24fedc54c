#pragma once
// "Detalhes Inconsistência": what the last bank-slip run left for the
// browse's current title, one message a row.
#include "foundation/C_DetailGrid7.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    VCL_CLASS(TF_Titulo_Receber_Inconsistencias, TCF_DetailGrid7)
public:
    explicit TF_Titulo_Receber_Inconsistencias(rtl::TComponent* AOwner);

    db::TQuery* Q_Inconsistencias = nullptr;
    db::TDataSource* DS_Inconsistencias = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1MENSAGEM = nullptr;  // "Inconsistência"

    void FormShow(rtl::TObject* Sender);
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;
