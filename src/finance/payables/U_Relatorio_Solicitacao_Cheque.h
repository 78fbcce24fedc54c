#pragma once
// The cheque request of payable titles: one form per title, as the treasury
// signs it, printed on the printer the user picks.
#include <vector>

#include "vcl/Forms.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppLabel;
class TQuickRep;
}  // namespace rpt

class TF_Relatorio_Solicitacao_Cheque : public vcl::TForm {
    VCL_CLASS(TF_Relatorio_Solicitacao_Cheque, vcl::TForm)
public:
    explicit TF_Relatorio_Solicitacao_Cheque(rtl::TComponent* AOwner);

    db::TQuery* Q_Relatorio = nullptr;
    db::TDataSource* DS_Relatorio = nullptr;
    rpt::TQuickRep* QuickRep1 = nullptr;
    rpt::TppLabel* QRLabelUsuario = nullptr;

    // Opens the titles of `Chaves`; false when the user cancels the choice of
    // a printer (nothing printed), else prints them there (a failure of the
    // print system propagates).
    bool Imprime(const std::vector<double>& Chaves);
};

extern TF_Relatorio_Solicitacao_Cheque* F_Relatorio_Solicitacao_Cheque;
