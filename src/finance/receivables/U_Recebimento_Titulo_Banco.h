#pragma once
// "Recebimento Título": the receipt of the written-off titles through a
// bank. The clerk reviews the titles of the write-off (the settlement
// screen's work rows), corrects a title's values, picks the account,
// history, movement species, document and date; OK writes one bank movement
// for the total and one settlement row per title, in one transaction.
#include <cstdint>
#include <string>

#include "foundation/C_Filter.h"
#include "rtl/Variant.h"
#include "vcl/Controls.h"

namespace db {
class TQuery;
}
namespace vcl {
class TcxDateEdit;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TWinControl;
}  // namespace vcl

class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Banco : public TFilter {
    VCL_CLASS(TF_Recebimento_Titulo_Banco, TFilter)
public:
    explicit TF_Recebimento_Titulo_Banco(rtl::TComponent* AOwner);

    vcl::TGroupBox* GroupBox1 = nullptr;  // "Títulos Selecionados"
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;
    vcl::TEdit* Edit3 = nullptr;  // account number
    vcl::TSpeedButton* b_conta = nullptr;
    vcl::TLabel* Label_NomeConta = nullptr;
    vcl::TLabel* Label_Banco = nullptr;
    vcl::TLabel* Label_NomeBanco = nullptr;
    vcl::TLabel* Label_Agencia = nullptr;
    vcl::TLabel* Label_NomeAgencia = nullptr;
    vcl::TEdit* Edit5 = nullptr;  // history code
    vcl::TSpeedButton* b_historico = nullptr;
    vcl::TLabel* Label_Historico = nullptr;
    vcl::TEdit* Edit6 = nullptr;  // movement species
    vcl::TSpeedButton* b_especie = nullptr;
    vcl::TEdit* Edit7 = nullptr;  // document
    vcl::TcxDateEdit* Data = nullptr;
    vcl::TLabel* Label_Total = nullptr;
    vcl::TLabel* Label_Indice = nullptr;
    db::TQuery* Q_Work_Recebimento = nullptr;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    std::string operacao;

    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void Edit3Exit(rtl::TObject* Sender);
    void Edit3KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void b_contaClick(rtl::TObject* Sender);
    void Edit5Exit(rtl::TObject* Sender);
    void Edit5KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void b_historicoClick(rtl::TObject* Sender);
    void Edit6KeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
    void b_especieClick(rtl::TObject* Sender);
    void Edit7Exit(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);

private:
    // The checks of the account and the document: false when the clerk
    // must correct the box (the message is shown, the focus set).
    bool ContaValida(bool evento);
    bool DocumentoValido();
    void Historico(bool evento);
    void Totaliza();
    TF_Recebimento_Titulo& Tela() const;
    // True while OK's transaction is this screen's own; in return mode the
    // wizard's transaction is active and stays the wizard's to end.
    bool transacao_propria_ = false;
    // The history code the last history check took (label and species).
    std::string historico_lido_;
};
extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;

namespace U_Recebimento_Titulo_Banco {
// What the receipt screens share: the lookup key, the error dialog, a label.
inline constexpr uint16_t kF3 = 114;
void Erro(const std::string& m);
vcl::TLabel* Rotulo(rtl::TComponent* owner, vcl::TWinControl* pai, const char* nome, const char* texto, int left, int top);
// An account that may receive a settlement of the write-off type `tipo`:
// active, of the company (or of one it is a branch of, when the plant works
// by local company) and permitted for the type; its names for the labels.
struct ContaRecebimento {
    double Sequencial = 0;
    std::string Nome, Banco, NomeBanco, Agencia, NomeAgencia;
};
bool LeConta(const std::string& numero, int empresa, int tipo, ContaRecebimento& c);
// The lookup over those accounts ("Conta", "Nome", "Agência", with
// `comBanco` also "Banco"); the chosen number, Null when none.
rtl::Variant PesquisaConta(int empresa, int tipo, bool comBanco);
// The write-off's road for the bank kind: the screen prepared from the work
// rows (date, total, document, the company's history and index), shown
// modally and released.
void RecebimentoBanco(TF_Recebimento_Titulo& Tela, double TotalLiquido);
}  // namespace U_Recebimento_Titulo_Banco
