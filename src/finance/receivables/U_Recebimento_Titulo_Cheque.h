#pragma once
// "Detalhes Recebimento": the receipt of the written-off titles by
// pre-dated cheques. The clerk reviews the titles (the settlement screen's
// work rows), enters the cheques that pay them, picks the account that
// receives them; OK requires both totals to agree, records one cheque
// receipt per title with its links to the cheques and commits; in return
// mode all of it stays in the wizard's transaction, for the wizard to end.
#include <cstdint>
#include <optional>
#include <string>

#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_Filter.h"
#include "vcl/Controls.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    VCL_CLASS(TF_Recebimento_Titulo_Cheque, TFilter)
public:
    explicit TF_Recebimento_Titulo_Cheque(rtl::TComponent* AOwner);

    // The titles.
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;
    vcl::TLabel* Label_Total = nullptr;
    db::TQuery* Q_Total = nullptr;
    // The cheques.
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    vcl::TSpeedButton* b_adiciona_cheque = nullptr;
    vcl::TSpeedButton* b_modifica_cheque = nullptr;
    vcl::TSpeedButton* b_exclui_cheque = nullptr;
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Adiciona2 = nullptr;
    vcl::TMenuItem* Modifica2 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    vcl::TLabel* Label_TotalCheque = nullptr;
    // The account that receives the cheques.
    vcl::TEdit* Edit3 = nullptr;
    vcl::TSpeedButton* b_conta = nullptr;
    vcl::TLabel* Label_NomeConta = nullptr;
    vcl::TLabel* Label_Banco = nullptr;
    vcl::TLabel* Label_NomeBanco = nullptr;
    vcl::TLabel* Label_Agencia = nullptr;
    vcl::TLabel* Label_NomeAgencia = nullptr;

    std::string operacao;         // "N" a cheque being added, "A" being changed
    std::string operacao_cheque;  // "N" when the receipt is new (set by the caller)

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void Edit3Exit(rtl::TObject* Sender);
    void Edit3KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void b_contaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void b_adiciona_chequeClick(rtl::TObject* Sender);
    void b_modifica_chequeClick(rtl::TObject* Sender);
    void b_exclui_chequeClick(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);

    // The sum of the cheques' values.
    double Valor_Total_Cheque();

private:
    bool ContaValida(bool evento);
    void TotalRecebimentos();
    // "Adiciona" stays off while several titles are paid by a cheque
    // already entered; the cheques' total follows.
    void DepoisDosCheques();
    int TipoBaixa() const;
    TF_Recebimento_Titulo& Tela() const;
    // The dialog's work, from its show to OK or Cancela: in a transaction of
    // its own, or (return mode) inside the wizard's from a savepoint, the
    // wizard's to end.
    receivables_detail::PassoTransacao& Trabalho();
    std::optional<receivables_detail::PassoTransacao> trabalho_;
};
extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;

namespace U_Recebimento_Titulo_Cheque {
// The write-off's road for the cheque kind: the cheques of the write-off
// listed (none yet), the screen shown modally and released.
void RecebimentoCheque(TF_Recebimento_Titulo& Tela);
}  // namespace U_Recebimento_Titulo_Cheque
