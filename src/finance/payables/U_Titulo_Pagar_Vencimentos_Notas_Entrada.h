#pragma once
// "Vencimentos da Nota de Entrada": every payable title of one inbound note,
// whichever title is on screen, with what is open and paid of each.
#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    VCL_CLASS(TF_Titulo_Pagar_Vencimentos_Notas_Entrada, TF_Single_Form5)
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(rtl::TComponent* AOwner);

    int pb_Sequencial_Nota_Entrada = 0;
    vcl::TDBGrid* DBGrid1 = nullptr;
    db::TQuery* Q_VencimentosNotaEntrada = nullptr;
    db::TDataSource* DS_VencimentosNotaEntrada = nullptr;

    void FormShow(rtl::TObject* Sender);
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada;
