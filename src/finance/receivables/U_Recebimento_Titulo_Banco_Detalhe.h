#pragma once
// "Detalhes Recebimento Título": the values of one title being settled
// (gross or net, two additions and two discounts with their ledger
// accounts, date and observation). It edits the current row of the
// settlement screen's Q_Recebimento_Titulo and tells its caller through Tag
// whether the clerk saved (1) or left (0).
#include <cstdint>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Controls.h"

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TLabel;
class TRadioButton;
class TSpeedButton;
}  // namespace vcl

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Recebimento_Titulo_Banco_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit1 = nullptr;   // VALOR_BRUTO
    vcl::TDBEdit* DBEdit6 = nullptr;   // VALOR_LIQUIDO
    vcl::TDBEdit* DBEdit7 = nullptr;   // ACRESCIMO1
    vcl::TDBEdit* DBEdit8 = nullptr;   // ACRESCIMO2
    vcl::TDBEdit* DBEdit9 = nullptr;   // DESCONTO1
    vcl::TDBEdit* DBEdit10 = nullptr;  // DESCONTO2
    vcl::TDBEdit* DBEdit11 = nullptr;  // CONTA_CA1
    vcl::TDBEdit* DBEdit12 = nullptr;  // CONTA_CA2
    vcl::TDBEdit* DBEdit13 = nullptr;  // CONTA_CD1
    vcl::TDBEdit* DBEdit14 = nullptr;  // CONTA_CD2
    vcl::TSpeedButton* b_ca1 = nullptr;
    vcl::TSpeedButton* b_ca2 = nullptr;
    vcl::TSpeedButton* b_cd1 = nullptr;
    vcl::TSpeedButton* b_cd2 = nullptr;
    vcl::TLabel* Label_CA1 = nullptr;  // the accounts' descriptions
    vcl::TLabel* Label_CA2 = nullptr;
    vcl::TLabel* Label_CD1 = nullptr;
    vcl::TLabel* Label_CD2 = nullptr;
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;  // DATA
    vcl::TDBMemo* DBMemo1 = nullptr;                    // OBSERVACAO
    vcl::TDBEdit* DBEdit_Especie = nullptr;             // read-only title data
    vcl::TDBEdit* DBEdit_Titulo = nullptr;
    vcl::TDBEdit* DBEdit_Vencimento = nullptr;
    vcl::TDBEdit* DBEdit_Valor = nullptr;
    vcl::TDBEdit* DBEdit_Aberto = nullptr;
    vcl::TRadioButton* RB_Bruto = nullptr;    // "&Bruto"
    vcl::TRadioButton* RB_Liquido = nullptr;  // "&Líquido"

    void Grava() override;
    void FormShow(rtl::TObject* Sender);
    void Atualiza_Valor();
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdit7Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBEdit10Exit(rtl::TObject* Sender);
    void Verifica_Opcao(rtl::TObject* Sender);
    void DBEdit11Exit(rtl::TObject* Sender);
    void DBEdit12Exit(rtl::TObject* Sender);
    void DBEdit13Exit(rtl::TObject* Sender);
    void DBEdit14Exit(rtl::TObject* Sender);
    void DBEdit11KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void DBEdit12KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void DBEdit13KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void DBEdit14KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void b_ca1Click(rtl::TObject* Sender);
    void b_ca2Click(rtl::TObject* Sender);
    void b_cd1Click(rtl::TObject* Sender);
    void b_cd2Click(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);

private:
    // The work of the four account boxes, shared by their handlers.
    void DescreveConta(vcl::TDBEdit* caixa);
    void TeclaConta(vcl::TDBEdit* caixa, uint16_t& Key);
    void PesquisaConta(vcl::TSpeedButton* botao);
    // Enables or disables a box with its colour, keeping a read-only one grey.
    void Pinta(vcl::TDBEdit* caixa, bool habilita);
    bool Devolucao() const;
    int Empresa() const;
    bool gravou_ = false;
};
extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;
