#pragma once
// "Detalhes Recebimento" of one destination title of a conversion: the
// title's header and values, each code with its lookup and its name.
#include <cstdint>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Controls.h"

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Recebimento_Titulo_Conversao_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit_Numero = nullptr;
    vcl::TDBEdit* DBEdit_Chave = nullptr;
    vcl::TDBEdit* DBEdit_Cliente = nullptr;
    vcl::TLabel* Label_Cliente = nullptr;
    vcl::TLabel* Label_Empenho = nullptr;  // "Empenho" or "Conta Contábil"
    vcl::TDBEdit* DBEdit_Empenho = nullptr;
    vcl::TDBEdit* DBEdit_Banco = nullptr;
    vcl::TLabel* Label_Banco = nullptr;
    vcl::TDBEdit* DBEdit_Empresa = nullptr;
    vcl::TLabel* Label_Empresa = nullptr;
    vcl::TDBEdit* DBEdit_Especie = nullptr;
    vcl::TDBEdit* DBEdit_Representante = nullptr;
    vcl::TDBEdit* DBEdit_EspecieCobranca = nullptr;
    vcl::TDBEdit* DBEdit_Local = nullptr;
    vcl::TDBEdit* DBEdit_Indice = nullptr;
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;  // "Emissão"
    vcl::TDBDateEdit* DedureDBDateTimeEdit2 = nullptr;  // "Vencimento Original"
    vcl::TDBDateEdit* DedureDBDateTimeEdit3 = nullptr;  // "Vencimento"
    vcl::TDBEdit* DBEdit_Valor = nullptr;
    vcl::TDBEdit* DBEdit_Multa = nullptr;
    vcl::TDBEdit* DBEdit_Mora = nullptr;
    vcl::TDBEdit* DBEdit7 = nullptr;  // "Desconto"
    vcl::TDBDateEdit* DBDateEdit4 = nullptr;  // "%  até"
    vcl::TDBEdit* DBEdit_Despesas = nullptr;
    vcl::TDBEdit* DBEdit_TituloBanco = nullptr;
    vcl::TDBMemo* DBMemo_Observacao = nullptr;
    vcl::TDBRadioGroup* DBRadioGroup_Origem = nullptr;
    // The lookup buttons, in the order of the lookups table.
    vcl::TSpeedButton* b_local = nullptr;
    vcl::TSpeedButton* b_empresa = nullptr;
    vcl::TSpeedButton* b_especie = nullptr;
    vcl::TSpeedButton* b_representante = nullptr;
    vcl::TSpeedButton* b_empenho = nullptr;
    vcl::TSpeedButton* b_especie_cobranca = nullptr;
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TSpeedButton* b_indice = nullptr;

    int plano_contas_unificado = 0;

    // The focused date box is left first: the base save runs only a text
    // box's exit.
    void Grava() override;
    void FormShow(rtl::TObject* Sender);
    void CodigoExit(rtl::TObject* Sender);
    void CodigoKeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void PesquisaClick(rtl::TObject* Sender);
    void DedureDBDateTimeEdit2Exit(rtl::TObject* Sender);
    void DBEdit7Enter(rtl::TObject* Sender);
    void DBDateEdit4Enter(rtl::TObject* Sender);
};
extern TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe;
