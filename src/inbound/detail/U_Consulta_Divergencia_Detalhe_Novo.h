#pragma once
// "Detalhes Divergências": the divergences of an inbound note still open
// and not sent to the console, shown when a closing finds them.
#include "foundation/C_Form.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBGrid;
}

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    VCL_CLASS(TF_Consulta_Divergencia_Detalhe_Novo, TF_Single_Form)
public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(rtl::TComponent* AOwner);

    db::TQuery* Q_Compra = nullptr;  // :SEQUENCIAL_NOTA_ENTRADA
    db::TDataSource* DS_Compra = nullptr;
    vcl::TDBGrid* grdDivergencias = nullptr;

    void FormShow(rtl::TObject* Sender);
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
