// The receipt by pre-dated cheques: the titles and the cheques of the
// write-off, the receiving account, the totals that must agree, the cheque
// receipts with their links written at OK and everything of the operation
// removed at Cancela.
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using U_Recebimento_Titulo_Banco::kF3;
using U_Recebimento_Titulo_Banco::Rotulo;
namespace rd = receivables_detail;

// Edits the work titles in Q_Recebimento_Titulo and the cheques in Q_Cheque_Pre, both owned by the
// main screen and reached through Tela(), and turns them into stored receipts. RecebimentoCheque
// opens the cheques, creates the form, sets operacao_cheque and shows it; FormShow then starts the
// transaction step kept in trabalho_. Edits go through two detail forms, and the handlers refresh
// the totals and the button states after them. B_OKClick compares the totals, inserts the receipts
// and links in a nested step and commits only a transaction of its own, while B_CancelaClick
// undoes that step and empties both lists.
TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace {


// The OK step runs while the dialog's step is still open, so each has a mark of its own; with a
// shared one, undoing OK could not be told apart from undoing the whole dialog.
const char* const kMarcaDialogo = "RECEBIMENTO_CHEQUE";
const char* const kMarcaOk = "RECEBIMENTO_CHEQUE_OK";

db::TDatabase& Base() { return *db::TDatabase::Find("Data_Base"); }
// Joins a transaction that is already running, such as the wizard's in return mode, and starts one
// only when there is none.
void Transacao() {
    if (!Base().InTransaction()) Base().StartTransaction();
}


}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Cheque");
    SetCaption("Detalhes Recebimento");
    Width = 680;
    Height = 540;
    // Without the title bar buttons, and with F4 swallowed in FormKeyDown, the clerk is led to OK
    // or Cancela, whose handlers end the transaction step.
    BorderIcons = {};
    // Lets the form see a key before the focused control does; FormKeyDown depends on it.
    KeyPreview = true;
    ClearOnFree(F_Recebimento_Titulo_Cheque);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();

    GroupBox1 = Make<TGroupBox>(this, painel, "GroupBox1").Caption("Títulos").Bounds(8, 4, 656, 190);
    DBGrid1 = Make<TDBGrid>(this, GroupBox1, "DBGrid1").Bounds(8, 18, 550, 144);
    // The grid shows the main screen's own rows, so F_Recebimento_Titulo must exist before this
    // form is created.
    DBGrid1->SetDataSource(Tela().DS_Recebimento_Titulo);
    DBGrid1->ReadOnly = true;
    const std::pair<const char*, const char*> titulos[] = {{"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"},
                                                           {"VALOR_BRUTO", "Valor"},      {"ACRESCIMOS", "Acréscimos"},
                                                           {"DESCONTOS", "Descontos"},    {"VALOR_LIQUIDO", "Líquido"}};
    for (const auto& [campo, titulo] : titulos) rd::Coluna(DBGrid1, campo, titulo, 88);
    b_modifica = Make<TSpeedButton>(this, GroupBox1, "b_modifica").Caption("Modifica").Bounds(566, 18, 80, 26);
    b_exclui = Make<TSpeedButton>(this, GroupBox1, "b_exclui").Caption("Exclui").Bounds(566, 50, 80, 26);
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Modifica1 = Make<TMenuItem>(this, PopupMenu1, "Modifica1").Caption("Modifica").ShortCut("Enter");
    Exclui1 = Make<TMenuItem>(this, PopupMenu1, "Exclui1").Caption("Exclui").ShortCut("Ctrl+Del");
    DBGrid1->PopupMenu = PopupMenu1;
    Label_Total = Rotulo(this, GroupBox1, "Label_Total", "0,00", 470, 168);

    GroupBox2 = Make<TGroupBox>(this, painel, "GroupBox2").Caption("Cheques").Bounds(8, 198, 656, 190);
    DBGrid2 = Make<TDBGrid>(this, GroupBox2, "DBGrid2").Bounds(8, 18, 550, 144);
    DBGrid2->SetDataSource(Tela().DS_Cheque_Pre);
    DBGrid2->ReadOnly = true;
    const std::pair<const char*, const char*> cheques[] = {{"CODIGO_BANCO", "Banco"},   {"CODIGO_AGENCIA", "Agência"},
                                                           {"NUMERO_CONTA", "Conta"},   {"NUMERO_CHEQUE", "Cheque"},
                                                           {"CLIENTE", "Sacado"},       {"VALOR", "Valor"}};
    for (const auto& [campo, titulo] : cheques) rd::Coluna(DBGrid2, campo, titulo, 88);
    b_adiciona_cheque = Make<TSpeedButton>(this, GroupBox2, "b_adiciona_cheque").Caption("Adiciona").Bounds(566, 18, 80, 26);
    b_modifica_cheque = Make<TSpeedButton>(this, GroupBox2, "b_modifica_cheque").Caption("Modifica").Bounds(566, 50, 80, 26);
    b_exclui_cheque = Make<TSpeedButton>(this, GroupBox2, "b_exclui_cheque").Caption("Exclui").Bounds(566, 82, 80, 26);
    PopupMenu2 = Make<TPopupMenu>(this, "PopupMenu2");
    Adiciona2 = Make<TMenuItem>(this, PopupMenu2, "Adiciona2").Caption("Adiciona").ShortCut("Ins");
    Modifica2 = Make<TMenuItem>(this, PopupMenu2, "Modifica2").Caption("Modifica").ShortCut("Enter");
    Exclui2 = Make<TMenuItem>(this, PopupMenu2, "Exclui2").Caption("Exclui").ShortCut("Ctrl+Del");
    DBGrid2->PopupMenu = PopupMenu2;
    Label_TotalCheque = Rotulo(this, GroupBox2, "Label_TotalCheque", "0,00", 470, 168);

    Rotulo(this, painel, "Label1", "Conta", 8, 396);
    Edit3 = Make<TEdit>(this, painel, "Edit3").Bounds(8, 412, 100, 21);
    b_conta = Make<TSpeedButton>(this, painel, "b_conta").Caption("...").Bounds(110, 412, 22, 21);
    Label_NomeConta = Rotulo(this, painel, "Label_NomeConta", "-", 140, 416);
    Rotulo(this, painel, "Label2", "Banco", 8, 440);
    Label_Banco = Rotulo(this, painel, "Label_Banco", "-", 60, 440);
    Label_NomeBanco = Rotulo(this, painel, "Label_NomeBanco", "-", 110, 440);
    Rotulo(this, painel, "Label3", "Agência", 340, 440);
    Label_Agencia = Rotulo(this, painel, "Label_Agencia", "-", 400, 440);
    Label_NomeAgencia = Rotulo(this, painel, "Label_NomeAgencia", "-", 450, 440);

    // Sums the work table in the database rather than the rows of the grid. SUM returns one row
    // even for an empty table, with a null value.
    Q_Total = rd::NovaConsulta(this, "Q_Total", {"SELECT SUM(VALOR_LIQUIDO) VALOR FROM WORK_RECEBIMENTO"});

    using T = TF_Recebimento_Titulo_Cheque;
    // Routes a menu item through its button, so a shortcut such as Ctrl+Del does nothing while the
    // button is disabled. The pointer is captured by copy because the handler outlives this call.
    auto seHabilitado = [](vcl::TSpeedButton* b) {
        return [b](rtl::TObject* s) {
            if (b->Enabled()) b->Click();
            (void)s;
        };
    };
    b_modifica->OnClick = rtl::Bind(this, &T::b_modificaClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &T::b_modificaClick);
    Modifica1->OnClick = rtl::Bind(this, &T::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &T::b_excluiClick);
    Exclui1->OnClick = seHabilitado(b_exclui);
    b_adiciona_cheque->OnClick = rtl::Bind(this, &T::b_adiciona_chequeClick);
    Adiciona2->OnClick = seHabilitado(b_adiciona_cheque);
    b_modifica_cheque->OnClick = rtl::Bind(this, &T::b_modifica_chequeClick);
    DBGrid2->OnDblClick = rtl::Bind(this, &T::b_modifica_chequeClick);
    Modifica2->OnClick = rtl::Bind(this, &T::b_modifica_chequeClick);
    b_exclui_cheque->OnClick = rtl::Bind(this, &T::b_exclui_chequeClick);
    Exclui2->OnClick = seHabilitado(b_exclui_cheque);
    Edit3->OnExit = rtl::Bind(this, &T::Edit3Exit);
    Edit3->OnKeyDown = rtl::Bind(this, &T::Edit3KeyDown);
    b_conta->OnClick = rtl::Bind(this, &T::b_contaClick);
    B_OK->OnClick = rtl::Bind(this, &T::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &T::B_CancelaClick);
    OnShow = rtl::Bind(this, &T::FormShow);
    OnKeyDown = rtl::Bind(this, &T::FormKeyDown);
    // Called directly rather than bound to an event, so the detail forms exist before the form is
    // shown.
    FormCreate(this);
}

TF_Recebimento_Titulo& TF_Recebimento_Titulo_Cheque::Tela() const { return *F_Recebimento_Titulo; }

// Creates the step on first use and returns the same one afterwards. FormShow makes that first
// call, which fixes the point that Cancela goes back to.
rd::PassoTransacao& TF_Recebimento_Titulo_Cheque::Trabalho() {
    if (!trabalho_) trabalho_.emplace(kMarcaDialogo);
    return *trabalho_;
}

// Edit3 here is the main screen's box with the kind of settlement, not this form's account box of
// the same name. Empty or non-numeric text gives 0.
int TF_Recebimento_Titulo_Cheque::TipoBaixa() const { return rtl::StrToIntDef(rtl::Trim(Tela().Edit3->Text()), 0); }

// Both edit forms live with this screen, which owns them and so releases them.
void TF_Recebimento_Titulo_Cheque::FormCreate(rtl::TObject*) {
    // These globals are also what the edit and delete handlers below use, so both forms must be in
    // place before any of those runs.
    vcl::CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, F_Recebimento_Titulo_Banco_Detalhe);
    vcl::CreateForm<TF_Recebimento_Titulo_Cheque_Detalhe>(this, F_Recebimento_Titulo_Cheque_Detalhe);
}

void TF_Recebimento_Titulo_Cheque::FormShow(rtl::TObject*) {
    const bool nova = operacao_cheque == "N";
    // Adding or removing rows belongs to a new receipt only; in another operation the modify
    // buttons stay usable while these three are disabled.
    for (vcl::TSpeedButton* b : {b_adiciona_cheque, b_exclui_cheque, b_exclui}) b->SetEnabled(nova);
    // Must come before any edit: changes made earlier would fall outside what Cancela undoes.
    Trabalho();
    TotalRecebimentos();
    Tela().Q_Recebimento_Titulo->EnableControls();
    Tela().Q_Cheque_Pre->EnableControls();
    DepoisDosCheques();
    // The outer join (+) keeps the kind's row even when it has no default account, so
    // PERMITE_ALTERAR_CONTA is still read and the account box is just left empty.
    rd::Linha t({"SELECT cc.numero_conta, t.permite_alterar_conta", "  FROM korva_fin.tipo_baixa t, korva_fin.conta_corrente cc",
                 " WHERE t.sequencial_conta_corrente = cc.sequencial_conta_corrente (+)",
                 "   AND t.codigo_tipo_baixa = :tipo_baixa"},
                {{"tipo_baixa", rtl::Variant(TipoBaixa())}});
    Edit3->SetText(t.Vazia() ? std::string() : t.Texto("NUMERO_CONTA"));
    // An account the kind may not receive on ends the show here, silently:
    // "Conta" stays open so that the clerk can choose a valid one.
    if (!ContaValida(false)) return;
    // A kind that is not found counts as not allowing a change of account.
    const bool alteraConta = !t.Vazia() && t.Numero("PERMITE_ALTERAR_CONTA") != 0;
    rd::Escrita(Edit3, alteraConta);
    rd::Habilitado(b_conta, alteraConta, false);
}

void TF_Recebimento_Titulo_Cheque::FormKeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    // Setting the key to 0 discards it, which also stops Alt+F4 from closing the window.
    if (Key == vcl::VK_F4) Key = 0;
}

// Looks the account up for the local company and the current kind of settlement. evento decides
// whether a failure is reported and the focus sent back. The labels change only on success, so
// after a failure they still show the last valid account.
bool TF_Recebimento_Titulo_Cheque::ContaValida(bool evento) {
    U_Recebimento_Titulo_Banco::ContaRecebimento c;
    if (!U_Recebimento_Titulo_Banco::LeConta(Edit3->Text(), Tela().EmpresaLocal(), TipoBaixa(), c)) {
        if (evento) {
            vcl::MessageDlg("Número de Conta Corrente Inválido !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
            if (Edit3->CanFocus()) Edit3->SetFocus();
        }
        return false;
    }
    Label_NomeConta->SetCaption(c.Nome);
    Label_Banco->SetCaption(c.Banco);
    Label_Agencia->SetCaption(c.Agencia);
    Label_NomeBanco->SetCaption(c.NomeBanco);
    Label_NomeAgencia->SetCaption(c.NomeAgencia);
    return true;
}

void TF_Recebimento_Titulo_Cheque::Edit3Exit(rtl::TObject* Sender) {
    // Abort raises an exception without a message, since ContaValida has already shown one, and so
    // interrupts leaving the box. A call with a null Sender checks silently and does not
    // interrupt.
    if (!ContaValida(Sender != nullptr) && Sender) rtl::Abort();
}

void TF_Recebimento_Titulo_Cheque::Edit3KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    if (Key == kF3 && b_conta->Enabled()) b_conta->Click();
}

void TF_Recebimento_Titulo_Cheque::b_contaClick(rtl::TObject*) {
    const rtl::Variant r = U_Recebimento_Titulo_Banco::PesquisaConta(Tela().EmpresaLocal(), TipoBaixa(), true);
    // Null means nothing was picked, and the typed account stays.
    if (r.IsNull()) return;
    Edit3->SetText(rtl::VarToStr(r));
    // Setting the text from code does not fire OnExit, so the labels have to be refreshed here.
    ContaValida(true);
}

void TF_Recebimento_Titulo_Cheque::TotalRecebimentos() {
    Q_Total->Close();
    Q_Total->Open();
    Label_Total->SetCaption(rtl::FormatFloat(",0.00", rd::Numero(Q_Total->FieldByName("VALOR"))));
}

// Walks the whole cheque list, so it moves the current row: the cursor ends on the last cheque,
// and a caller that needs a particular row must find it again. An inactive list gives 0 and leaves
// the label unchanged.
double TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    db::TQuery& c = *Tela().Q_Cheque_Pre;
    double total = 0;
    if (!c.Active()) return total;
    for (c.First(); !c.Eof(); c.Next()) total += rd::Numero(c.FieldByName("VALOR"));
    Label_TotalCheque->SetCaption(rtl::FormatFloat(",0.00", total));
    return total;
}

void TF_Recebimento_Titulo_Cheque::DepoisDosCheques() {
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    db::TQuery& c = *Tela().Q_Cheque_Pre;
    // OK links every receipt to every cheque, so several titles may share one cheque, or one title
    // may take several cheques. With 2 titles and 1 cheque adding is blocked; with 1 title and 3
    // cheques it stays open.
    const bool travado = w.Active() && w.RecordCount() > 1 && c.Active() && c.RecordCount() >= 1;
    // In another operation FormShow has disabled the button, and it must not be enabled again
    // here.
    if (operacao_cheque == "N") b_adiciona_cheque->SetEnabled(!travado);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(rtl::TObject*) {
    Transacao();
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(Tela().Q_Recebimento_Titulo);
    TotalRecebimentos();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(rtl::TObject*) {
    Transacao();
    try {
        // The totals and the lock are refreshed whether the deletion succeeds or throws. Removing
        // the second of two titles can also make adding cheques possible again.
        rd::ExcluiRegistro(*F_Recebimento_Titulo_Banco_Detalhe, Tela().Q_Recebimento_Titulo, Tela().devolucao);
    } catch (...) {
        TotalRecebimentos();
        DepoisDosCheques();
        throw;
    }
    TotalRecebimentos();
    DepoisDosCheques();
}

void TF_Recebimento_Titulo_Cheque::b_adiciona_chequeClick(rtl::TObject*) {
    Transacao();
    operacao = "N";
    db::TQuery& c = *Tela().Q_Cheque_Pre;
    // Evaluated before the new row is inserted, so it is true for the first cheque only.
    F_Recebimento_Titulo_Cheque_Detalhe->mostra_valor = !c.Active() || c.IsEmpty();
    try {
        F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(&c);
    } catch (...) {
        // An error may come after the list has changed, so button and total are brought up to date
        // before it is passed on.
        DepoisDosCheques();
        throw;
    }
    DepoisDosCheques();
}

void TF_Recebimento_Titulo_Cheque::b_modifica_chequeClick(rtl::TObject*) {
    db::TQuery& c = *Tela().Q_Cheque_Pre;
    if (!c.Active() || c.IsEmpty()) return;
    Transacao();
    operacao = "A";
    // The dialog has its own button for a new cheque; it follows the same rule as
    // b_adiciona_cheque, or cheques could be added from there outside a new receipt.
    F_Recebimento_Titulo_Cheque_Detalhe->B_Novo->SetEnabled(operacao_cheque == "N");
    F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(&c);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_exclui_chequeClick(rtl::TObject*) {
    db::TQuery& c = *Tela().Q_Cheque_Pre;
    if (!c.Active() || c.IsEmpty()) return;
    Transacao();
    try {
        rd::ExcluiRegistro(*F_Recebimento_Titulo_Cheque_Detalhe, &c, Tela().devolucao);
    } catch (...) {
        DepoisDosCheques();
        throw;
    }
    DepoisDosCheques();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick(rtl::TObject*) {
    TF_Recebimento_Titulo& tela = Tela();
    db::TQuery& w = *tela.Q_Recebimento_Titulo;
    db::TQuery& c = *tela.Q_Cheque_Pre;
    double recebimentos = 0;
    for (w.First(); !w.Eof(); w.Next()) recebimentos += rd::Numero(w.FieldByName("VALOR_LIQUIDO"));
    // Compared as the clerk reads them, to the cent.
    if (rtl::FormatFloat(",##0.00", recebimentos) != rtl::FormatFloat(",##0.00", Valor_Total_Cheque())) {
        vcl::MessageDlg("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.",
                        vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    // A row the database refuses undoes only OK's own rows: in return mode
    // the cheques and the wizard's earlier work stay; in the dialog's own
    // transaction everything goes, as before.
    rd::PassoTransacao passo(kMarcaOk, Trabalho());
    // Receipts are inserted only for a new operation; otherwise OK just ends the step, keeping the
    // edits already made.
    if (operacao_cheque == "N" && !w.IsEmpty()) {
        passo.Executa([&] {
            for (w.First(); !w.Eof(); w.Next()) {
                // A title another station settled meanwhile undoes the whole receipt.
                rd::ExigeTituloAberto(w);
                // The number is drawn beforehand because the receipt and each of its links need
                // the same one.
                const double id = U_KORVA::RetornaSequencia("korva_fin.sq_recebimento_titulo_cheque");
                // Reads from the current title, which stays in place while the inner loop moves
                // only through the cheques.
                auto valor = [&](const char* campo) { return w.FieldByName(campo).Value(); };
                rd::Executa(
                    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,\n"
                    "  SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,\n"
                    "  DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\n"
                    "VALUES (:ID, :SEQUENCIAL_TITULO_RECEBER, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,\n"
                    "  :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2,\n"
                    "  :CONTA_DESCONTO1, :CONTA_DESCONTO2)",
                    {{"ID", rtl::Variant(id)},
                     {"SEQUENCIAL_TITULO_RECEBER", valor("SEQUENCIAL_TITULO_RECEBER")},
                     {"CODIGO_TIPO_BAIXA", valor("CODIGO_TIPO_BAIXA")},
                     {"VALOR_BRUTO", valor("VALOR_BRUTO")},
                     {"VALOR_LIQUIDO", valor("VALOR_LIQUIDO")},
                     {"ACRESCIMO1", valor("ACRESCIMO1")},
                     {"ACRESCIMO2", valor("ACRESCIMO2")},
                     {"DESCONTO1", valor("DESCONTO1")},
                     {"DESCONTO2", valor("DESCONTO2")},
                     {"DATA", valor("DATA")},
                     {"CONTA_ACRESCIMO1", valor("CONTA_ACRESCIMO1")},
                     {"CONTA_ACRESCIMO2", valor("CONTA_ACRESCIMO2")},
                     {"CONTA_DESCONTO1", valor("CONTA_DESCONTO1")},
                     {"CONTA_DESCONTO2", valor("CONTA_DESCONTO2")}});
                // One link for each pair of receipt and cheque: 3 titles paid with 1 cheque give 3
                // links, 1 title paid with 2 cheques gives 2.
                for (c.First(); !c.Eof(); c.Next())
                    rd::Executa("INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE,\n"
                                "  ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)\n"
                                "VALUES (:ID, :RECEBIMENTO, :CHEQUE)",
                                {{"ID", rtl::Variant(U_KORVA::RetornaSequencia("korva_fin.sq_link_recebimento_cheque"))},
                                 {"RECEBIMENTO", rtl::Variant(id)},
                                 {"CHEQUE", c.FieldByName("SEQUENCIAL_CHEQUE_PRE").Value()}});
            }
        });
    }
    // Inside the wizard's transaction nothing is committed here, so the receipts remain subject to
    // its outcome.
    if (passo.Propria()) Base().Commit();
    trabalho_.reset();
    tela.PesquisaAposRecebimento();
    Close();
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(rtl::TObject*) {
    // The form is freed by RecebimentoCheque after ShowModal returns, so its members can still be
    // used in the rest of this handler.
    Close();
    // Its own transaction is rolled back; inside the wizard's, only what the
    // dialog did since its show, the cheques it stored with it.
    const bool propria = Trabalho().Propria();
    // propria has to be read before this, as trabalho_ is gone after the next line and the choice
    // about ApplyUpdates still depends on it.
    trabalho_->Desfaz();
    trabalho_.reset();
    TF_Recebimento_Titulo& tela = Tela();
    db::TQuery& w = *tela.Q_Recebimento_Titulo;
    // Deleting makes a neighbouring row current, so the loop repeats until the list is empty
    // instead of stepping with Next.
    if (w.Active())
        while (!w.IsEmpty()) w.Delete();
    db::TQuery& c = *tela.Q_Cheque_Pre;
    if (!c.Active()) return;
    try {
        while (!c.IsEmpty()) c.Delete();
        // Back at the savepoint the stored cheques are gone already: the
        // list only forgets them.
        if (propria) c.ApplyUpdates();
        c.CommitUpdates();
    } catch (...) {
        // Drops the pending deletions so that they are not left in the cache for a later
        // ApplyUpdates, then lets the error through.
        c.CancelUpdates();
        throw;
    }
}

namespace U_Recebimento_Titulo_Cheque {

void RecebimentoCheque(TF_Recebimento_Titulo& Tela) {
    // The cheques are opened first because FormShow enables their controls, counts them and totals
    // them.
    Tela.AbreCheques();
    auto* f = vcl::CreateForm<TF_Recebimento_Titulo_Cheque>(vcl::Application, F_Recebimento_Titulo_Cheque);
    try {
        // Must be set before ShowModal, since FormShow reads it to enable the add and delete
        // buttons.
        f->operacao_cheque = "N";
        f->ShowModal();
    } catch (...) {
        // The owner is Application, which would keep the form until the program ends, so it is
        // released on both the normal and the failing path.
        rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Cheque);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Cheque);
}

}  // namespace U_Recebimento_Titulo_Cheque
