#pragma once
// "Acompanhamento de Cobrança": one collection follow-up comment of a title
// with the date of the next follow-up, over the comment row of the data
// source its opener hands in.
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TCheckBox;
class TLabel;
class TRxDBRichEdit;
class TcxDBDateEdit;
}  // namespace vcl

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    VCL_CLASS(TF_Acompanhamento_Titulo_Receber, TF_DetailGrid5)
public:
    explicit TF_Acompanhamento_Titulo_Receber(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;                // "Comentários"
    vcl::TRxDBRichEdit* DBRichEdit1 = nullptr;    // comentario
    vcl::TCheckBox* CheckBox1 = nullptr;          // "Próximo Acompanhamento em"
    vcl::TcxDBDateEdit* cxDBDateEdit1 = nullptr;  // DATA_PROX_OCORRENCIA

    // Binds the controls to the comment row's data source.
    void LigaFonte(db::TDataSource* Ds_Comentario);

    void FormShow(rtl::TObject* Sender);
    void CheckBox1Click(rtl::TObject* Sender);

private:
    void HabilitaData(bool Habilita);
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;
