#pragma once
// "Observação Instrução": the observation of one collection instruction of a
// title, over the instruction row of the data source its opener hands in.
#include "foundation/C_Filter.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TDBMemo;
}

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    VCL_CLASS(TF_Titulo_Receber_Novo_Observacao_Instrucao, TFilter)
public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(rtl::TComponent* AOwner);

    vcl::TDBMemo* DBMemo1 = nullptr;  // OBSERVACAO, at most 1024 characters

    // Binds the memo to the instruction row's data source.
    void LigaFonte(db::TDataSource* DSQ_Instrucao_Titulo);

    void FormShow(rtl::TObject* Sender);
};

extern TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao;
