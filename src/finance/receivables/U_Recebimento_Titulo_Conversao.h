#pragma once
// "Detalhes Recebimento" of a conversion: one customer's written-off titles
// (the origin, the settlement screen's work rows) replaced by new titles of
// the same total (the destination), entered one by one and stored as each
// is saved. OK records the conversion with one item per origin and per
// destination title; Cancela deletes the destination titles again. In
// return mode the screen works inside the wizard's transaction: Cancela
// undoes only what it did since its show, and nothing is committed.
#include <optional>
#include <string>

#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_Filter.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBGrid;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    VCL_CLASS(TF_Recebimento_Titulo_Conversao, TFilter)
public:
    explicit TF_Recebimento_Titulo_Conversao(rtl::TComponent* AOwner);

    vcl::TLabel* Label_Cliente = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;  // origin
    vcl::TSpeedButton* b_exclui_origem = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;
    vcl::TLabel* Label_TotalOrigem = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;  // destination
    vcl::TSpeedButton* b_adiciona = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TSpeedButton* B_Imprime = nullptr;
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Adiciona1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    vcl::TLabel* Label_TotalDestino = nullptr;
    db::TQuery* Q_Total = nullptr;
    db::TQuery* Q_Titulo_Destino = nullptr;
    db::TDataSource* DS_Titulo_Destino = nullptr;
    db::TUpdateSQL* Upd_Titulo_Destino = nullptr;

    // The origin total minus the destination titles entered so far: the
    // value proposed for the next one.
    double valor_novo_titulo = 0;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void b_exclui_origemClick(rtl::TObject* Sender);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void Q_Titulo_DestinoBeforeInsert(db::TDataSet& ds);
    void Q_Titulo_DestinoAfterInsert(db::TDataSet& ds);
    void Q_Titulo_DestinoBeforePost(db::TDataSet& ds);
    // Sums the destination titles into their label; the sum.
    double Total_Titulo();

private:
    double TotalOrigem();
    // The destination titles dropped; `aplica`: deleted from the database
    // too (back at the show's savepoint they are gone already).
    void Cancelar_Operacao(bool aplica);
    // Cancela's work: an open transaction of the screen's rolled back, or
    // the wizard's back to the show's savepoint; the titles dropped.
    void Desfaz();
    TF_Recebimento_Titulo& Tela() const;
    // A step of the screen's writes: inside the wizard's transaction behind
    // a savepoint of its own, else as the screen's own transaction.
    receivables_detail::PassoTransacao Passo(const char* marca, bool mantemAberta);
    // The wizard's transaction, open at the show (return mode): what the
    // screen does from then on is undone back to this savepoint, and
    // nothing of it is committed here.
    std::optional<receivables_detail::PassoTransacao> assistente_;
    // OK or Cancela has run to its end: the window may close as it stands.
    bool encerrado_ = false;
};
extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;

namespace U_Recebimento_Titulo_Conversao {
// The write-off's road for the conversion kind, once the work rows are
// known to be of one customer: the screen shown modally and released.
void Conversao(TF_Recebimento_Titulo& Tela);
}  // namespace U_Recebimento_Titulo_Conversao
