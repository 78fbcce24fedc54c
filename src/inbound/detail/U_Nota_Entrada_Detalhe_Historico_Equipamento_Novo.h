#pragma once
// "Detalhes Histórico do Equipamento": one history entry of an asset that the
// note's cost distribution carries, typed by its code or picked among them.
#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TDBEdit* DBEdit4 = nullptr;  // CODIGO_BEM
    vcl::TSpeedButton* b_equipamento = nullptr;
    vcl::TDBText* DBText5 = nullptr;  // DESCRICAO
    vcl::TDBMemo* DBMemo1 = nullptr;  // OBSERVACOES

    void FormCreate(rtl::TObject* Sender);
    void b_equipamentoClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit4KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
};

extern TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
