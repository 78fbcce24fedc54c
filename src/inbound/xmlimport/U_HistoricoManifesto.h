#pragma once
// The recipient-manifest history of one access key: its events newest first
// with the tax service's answer of the current one; "&Sincronizar" reads the
// history again.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBMemo;
class TLabel;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_HistoricoManifesto : public TF_DetailGrid5 {
    VCL_CLASS(TF_HistoricoManifesto, TF_DetailGrid5)
public:
    explicit TF_HistoricoManifesto(rtl::TComponent* AOwner);

    // Set by the opener.
    std::string chave;
    std::string sEspecie;
    std::string empresa;

    db::TQuery* Q_Historico = nullptr;
    db::TDataSource* DS_Historico = nullptr;
    vcl::TcxGrid* grdHistorico = nullptr;
    vcl::TcxGridDBTableView* viewHistorico = nullptr;
    vcl::TcxGridLevel* lvlHistorico = nullptr;
    vcl::TLabel* lblRetorno = nullptr;
    vcl::TDBMemo* memoRetorno = nullptr;

    void B_GravaClick(rtl::TObject* Sender);
};
