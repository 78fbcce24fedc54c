/*
 * Edits one line of a title's cost distribution: an amount, the commitment or ledger account it is
 * charged to, a cost object and an accounting history. The line lives in the title screen's own
 * dataset, so both forms work on the same row. Typed and looked-up codes end in the same exit
 * handlers, which check the code or fetch its description. Unificado() decides whether
 * CODIGO_EMPENHO is treated as a ledger account or as a commitment; for an account,
 * verifica_conta_contabil must run before the cost objects are listed, because their query reads
 * its result. Closing the form refreshes the title's totals.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include <cstdio>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/CamposFormulario.h"
#include "foundation/ContaContabil.h"
#include "foundation/U_KORVA.h"
#include "rtl/CNumbers.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using vcl::Make;

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

// A key typed in a box reaches the statement as a number only.
std::string NumeroSql(const rtl::Variant& v) { return rtl::CGeneral(Num(v), 15); }

// resultado is the position, counted from 1, of the column whose value comes back: 2 for the lists
// that select description then code, 1 for the history list, which selects the code first. Callers
// treat a null or empty result as nothing chosen.
rtl::Variant PesquisaCusto(const std::string& sql, int resultado, int campo, int operador) {
    return F_PesquisaGlobal2->Open(sql, resultado, campo, operador, pgWordSearch);
}

// The focus returns to the refused box before the warning is given, because the refusal is
// expected to leave as an EAbort, which FormShow catches.
void RecusaCusto(std::string_view texto, vcl::TWinControl* foco) {
    Foca(foco);
    Advertencia(texto);
}

}  // namespace

// titulo must not be null and must already have its cost datasets, which are bound here. The form
// keeps the pointer without owning it and uses it up to FormClose, so the title screen has to
// outlive the form.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(rtl::TComponent* AOwner, TF_Titulo_Pagar_Detalhe* titulo)
    : TF_DetailGrid2(AOwner), titulo_(titulo) {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Custo;
    SetName("F_Titulo_Pagar_Detalhe_Custo");
    SetCaption("Distribuição Financeira");
    Width = 600;
    Height = 420;
    ClearOnFree(F_Titulo_Pagar_Detalhe_Custo);
    MainTable = titulo->Q_Custo_Titulo_Pagar;
    db::TDataSource* ds = titulo->DS_Custo_Titulo_Pagar;
    const U_CamposFormulario::Campos c{this, ds};
    auto edit = [&](TWinControl* pai, const char* nome, const char* campo, int x, int y, int w) {
        return c.Edit(pai, nome, campo, x, y, w);
    };
    auto texto = [&](TWinControl* pai, const char* nome, db::TDataSource* fonte, const char* campo, int x, int y) {
        return c.Texto(pai, nome, fonte, campo, x, y, 360);
    };
    auto lupa = [&](TWinControl* pai, const char* nome, int x, int y) { return c.Pesquisa(pai, nome, x, y); };
    TPanel* topo = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(56);
    Make<TLabel>(this, topo, "Label1").Caption("Valor").Pos(8, 4);
    DBEdit1 = edit(topo, "DBEdit1", "VALOR", 8, 20, 110);
    Make<TLabel>(this, topo, "Label5").Caption("Distribuído").Pos(180, 8);
    // Both totals come from the title's total query and not from this line, so a typed amount does
    // not move them until that query is reopened.
    DBText13 = texto(topo, "DBText13", titulo->DS_Total_Custo, "VALOR_DISTRIBUIDO", 260, 8);
    Make<TLabel>(this, topo, "Label6").Caption("A Distribuir").Pos(180, 28);
    DBText12 = texto(topo, "DBText12", titulo->DS_Total_Custo, "A_DISTRIBUIR", 260, 28);
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Destino").Align(alTop).Height(130);
    Label2 = Make<TLabel>(this, GroupBox1, "Label2").Caption("Empenho").Pos(8, 16);
    DBEdit3 = edit(GroupBox1, "DBEdit3", "CODIGO_EMPENHO", 8, 32, 90);
    b_empenho = lupa(GroupBox1, "b_empenho", 100, 32);
    DBText2 = texto(GroupBox1, "DBText2", ds, "DESCRICAO_EMPENHO", 128, 35);
    Make<TLabel>(this, GroupBox1, "Label3").Caption("Objeto Custo").Pos(8, 58);
    DBEdit2 = edit(GroupBox1, "DBEdit2", "CODIGO_OBJETO_CUSTO", 8, 74, 90);
    b_objeto = lupa(GroupBox1, "b_objeto", 100, 74);
    DBText1 = texto(GroupBox1, "DBText1", ds, "DESCRICAO_OBJETO_CUSTO", 128, 77);
    L_Conta_Contabil = Make<TLabel>(this, GroupBox1, "L_Conta_Contabil").Caption("").Pos(8, 104);
    Panelhistorico = Make<TPanel>(this, this, "Panelhistorico").Align(alTop).Height(50);
    Make<TLabel>(this, Panelhistorico, "Label7").Caption("Histórico Contábil").Pos(8, 4);
    DBEdit4 = edit(Panelhistorico, "DBEdit4", "CODIGO_HISTORICO", 8, 20, 90);
    btn_historico = lupa(Panelhistorico, "btn_historico", 100, 20);
    DBText4 = texto(Panelhistorico, "DBText4", ds, "DESCRICAO_HISTORICO", 128, 23);
    TPanel* obs = Make<TPanel>(this, this, "Panel2").Align(alClient);
    Make<TLabel>(this, obs, "Label4").Caption("Observaçâo").Pos(8, 4);
    DBMemo1 = Make<TDBMemo>(this, obs, "DBMemo1").Bounds(8, 20, 570, 80).TabStop(true);
    DBMemo1->SetDataField("OBSERVACAO");
    DBMemo1->SetDataSource(ds);
    DBMemo1->MaxLength = 500;
    // The statement is set once; verifica_conta_contabil binds the account and company each time
    // and leaves the result open for SqlObjetos.
    Q_ContaContabil = NovaConsulta(this, "Q_ContaContabil");
    Q_ContaContabil->SQL().Add(U_ContaContabil::SqlContaEmpenho("/*PRG #4044*/"));
    FirstTabField = DBEdit1;

    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    b_empenho->OnClick = rtl::Bind(this, &Self::b_empenhoClick);
    b_objeto->OnClick = rtl::Bind(this, &Self::b_objetoClick);
    btn_historico->OnClick = rtl::Bind(this, &Self::btn_historicoClick);
    // F3 opens the box's lookup (the commitment's whatever its state).
    DBEdit3->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3) b_empenho->Click();
    };
    U_CamposFormulario::F3Pesquisa({{DBEdit2, b_objeto}, {DBEdit4, btn_historico}});
}

db::TQuery& TF_Titulo_Pagar_Detalhe_Custo::Linha() const { return *MainTable; }

// The company is read from the title, not from the line, so the lists and account searches here
// all follow the title.
rtl::Variant TF_Titulo_Pagar_Detalhe_Custo::Empresa() const {
    return titulo_->MainTable->FieldByName("CODIGO_EMPRESA").Value();
}

// ---- show and close -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(rtl::TObject* Sender) {
    // The order matters: the base class shows the form first, the steps after it adjust the
    // controls, and the lock for a closed inbound note comes last.
    db::TQuery& l = Linha();
    // 1, 2
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    B_Grava->SetEnabled(true);
    Grava1->SetEnabled(true);
    // Without the payables screen the line counts as an ordinary one. In a return no further lines
    // may be started from here.
    const bool devolucao = F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
    B_Novo->SetEnabled(!devolucao);
    Novo1->SetEnabled(!devolucao);
    // 3
    plano_contas_unificado = int(Num(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    // 4
    const bool livre = l.FieldByName("ORIGEM").AsString() != "A";
    // A line of origin "A" keeps its commitment and cost object. Disabling the boxes also steers
    // their exit handlers: DBEdit3Exit returns at once and DBEdit2Exit only shows the ledger
    // account.
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(DBEdit3), static_cast<vcl::TWinControl*>(DBEdit2)})
        c->SetEnabled(livre);
    b_empenho->SetEnabled(livre);
    b_objeto->SetEnabled(livre);
    // 5
    if (l.State() == db::dsInsert) {
        // A new line has no codes yet, so there is nothing to check and no account to show.
        L_Conta_Contabil->SetCaption("");
    } else {
        // A stored line the rules no longer allow still opens (its message shown).
        try {
            // Running the exit handler brings the description and the account label up to date for
            // a stored line, just as if the user had left the box.
            DBEdit2Exit(DBEdit2);
        } catch (const rtl::EAbort&) {
        }
    }
    // 6
    if (l.State() == db::dsEdit && Unificado()) verifica_conta_contabil(Num(l.FieldByName("CODIGO_EMPENHO").Value()));
    // 7
    Label2->SetCaption(Unificado() ? "Conta Contábil" : "Empenho");
    // With the unified plan the code in the box is itself the ledger account, so a label naming
    // the account would only repeat it.
    L_Conta_Contabil->SetVisible(!Unificado());
    // 8
    Panelhistorico->SetVisible(
        Num(Valor({"SELECT /*PRG #6101*/ h.valor_n visualiza FROM KORVA_FIS.PARAMETRO_CONTABIL h",
                   " WHERE h.nome = 'p$_visualiza_historico_titulo_pagar'"})) == 1);
    // 9
    if (titulo_->v_nota_entrada_fechado) {
        // Last on purpose: the steps above enable the save button and may free the cost object,
        // and for a closed note this state has to prevail.
        U_KORVA::HabilitaControles(GroupBox1, false);
        DBEdit1->SetEnabled(false);
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
        B_Grava->SetEnabled(false);
        Grava1->SetEnabled(false);
    }
}

// In a return the form asks about and stores the changes itself; elsewhere the base class does it.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    db::TQuery& l = Linha();
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        const bool editando = l.State() == db::dsEdit || l.State() == db::dsInsert;
        // The question appears only when there is something to store: updates still waiting in the
        // cache, or an open edit that really changed the record. A line opened and left untouched
        // closes without it.
        if ((l.UpdatesPending() || (editando && U_KORVA::RegistroAlterado(&l))) &&
            vcl::MessageDlg("Dados alterados. Deseja gravar o registro?", vcl::mtConfirmation, vcl::mbYesNo) ==
                vcl::mrYes) {
            // Updates can be waiting while the line is no longer in edit, and posting then would
            // fail, so the state is tested again.
            if (l.State() == db::dsEdit || l.State() == db::dsInsert) l.Post();
            l.ApplyUpdates();
            l.CommitUpdates();
        }
    } else {
        TF_DetailGrid2::FormClose(Sender, Action);
    }
    // The balance follows the change whatever the answer.
    titulo_->ReabreTotalCusto();
}

// ---- the ledger account of a commitment -----------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::PoeObjetoLivre(bool livre) {
    // Read-only instead of disabled: DBEdit2Exit tests Enabled(), so a box locked this way still
    // has its code checked, while a disabled one does not. The button-face colour shows the lock.
    DBEdit2->ReadOnly = !livre;
    DBEdit2->Color = livre ? vcl::clWindow : vcl::clBtnFace;
    b_objeto->SetEnabled(livre);
}

// Looks up the account and decides who chooses the cost object. With centro 1 and objetos 1 the
// single object is filled in and locked; with centro 1 and objetos 3 the user chooses; with centro
// 0 the object is cleared and locked. It puts the line into edit, because two of these outcomes
// write to it.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& l = Linha();
    // 1
    Q_ContaContabil->Close();
    Vincula(*Q_ContaContabil, {{"codigo_empenho", rtl::Variant(codigo_empenho)}, {"codigo_empresa", Empresa()}});
    // Left open after this method, since SqlObjetos reads the account's key and its number of
    // objects from it.
    Q_ContaContabil->Open();
    // 2
    if (l.State() != db::dsEdit && l.State() != db::dsInsert) l.Edit();
    // A code with no account counts as zero for both figures and so ends in the branch that clears
    // the object.
    const bool conta = !Q_ContaContabil->IsEmpty();
    const double centro = conta ? Num(Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO").Value()) : 0;
    const double objetos = conta ? Num(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO").Value()) : 0;
    if (centro == 1 && objetos == 1) {
        // 3
        l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").Value());
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("DESCRICAO").Value());
        PoeObjetoLivre(false);
    } else if (centro != 0) {
        // 4: a line of origin "A" keeps its lock.
        if (l.FieldByName("ORIGEM").AsString() != "A") PoeObjetoLivre(true);
    } else {
        // 5
        l.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        PoeObjetoLivre(false);
    }
}

// ---- commitment -----------------------------------------------------------------------------

std::string TF_Titulo_Pagar_Detalhe_Custo::SqlEmpenhos(bool codigo) const {
    // The same statement serves the lookup and the check of a typed code, so both accept exactly
    // the same codes.
    const std::string empresa = NumeroSql(Empresa());
    std::string sql;
    if (Unificado()) {
        // Accounts count when they belong to the title's company or to a company that has it as a
        // branch, which is what the subquery finds. POSSUI_FILHOS = 0 leaves out accounts that
        // have others below them. DISTINCT is needed because one code can match an account in more
        // than one of these companies.
        sql = "SELECT /*PRG #4044*/ DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\""
              "  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_FIS.CONTA_CONTABIL C"
              " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"
              "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND C.CONTA = E.CODIGO_EMPENHO"
              "   AND (C.CODIGO_EMPRESA = " + empresa + " OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
              " FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = " + empresa + "))"
              "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0";
    } else {
        // A commitment qualifies when the company links it to at least one cost object the user
        // may use. A commitment linked to three such objects would come back three times, hence
        // DISTINCT.
        sql = "SELECT /*PRG #4044*/ DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\""
              "  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_GER.EMPENHO_CONTA EC"
              " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"
              "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
              "   AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = " + empresa +
              "   AND EC.CODIGO_OBJETO_CUSTO IN (" + kObjetosDoUsuario + ")";
    }
    // Narrows the list to the typed code: an empty result then means the code is not one the
    // lookup would offer.
    if (codigo) sql += " AND E.CODIGO_EMPENHO = " + NumeroSql(Linha().FieldByName("CODIGO_EMPENHO").Value());
    return sql;
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    // A locked box has nothing to check, and an empty one is left for B_GravaClick to deal with.
    if (!DBEdit3->Enabled() || l.FieldByName("CODIGO_EMPENHO").IsNull()) return;
    // 1
    if (Unificado()) verifica_conta_contabil(Num(l.FieldByName("CODIGO_EMPENHO").Value()));
    // 2, 3
    if (Abre({SqlEmpenhos(true)})->IsEmpty())
        RecusaCusto(Unificado() ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                             "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                           : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                             "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
               DBEdit3);
    // 4
    l.FieldByName("DESCRICAO_EMPENHO").SetValue(U_KORVA::RetornaCampo(
        "KORVA_GER.Empenho", "  '('||trim(Codigo_Empenho)||') '||trim(Descricao) ", "Codigo_Empenho", "",
        l.FieldByName("CODIGO_EMPENHO").Value()));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(rtl::TObject*) {
    Foca(DBEdit3);
    // The description is the first column and the code the second, so 2 brings back the code.
    const rtl::Variant codigo = PesquisaCusto(SqlEmpenhos(false), 2, 1, 1);
    // A lookup left without a choice keeps the code already in the line.
    if (codigo.IsNullOrEmpty()) return;
    db::TQuery& l = Linha();
    // Only a browsed line needs Edit; one already being edited or inserted takes the value as it
    // is.
    if (l.State() == db::dsBrowse) l.Edit();
    l.FieldByName("CODIGO_EMPENHO").SetValue(codigo);
    // The chosen code passes the same checks as a typed one, and its description is filled in
    // there.
    DBEdit3Exit(DBEdit3);
}

// ---- cost object ----------------------------------------------------------------------------

std::string TF_Titulo_Pagar_Detalhe_Custo::SqlObjetos(bool codigo) const {
    db::TQuery& l = Linha();
    // Starting point in both modes: active objects that the user may use. What follows only
    // narrows it.
    std::string sql = std::string("SELECT /*PRG #4044*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
                                  "  FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") +
                      kObjetosDoUsuario + ")";
    if (Unificado()) {
        // Relies on verifica_conta_contabil having run for the current account. The restriction
        // applies only from two objects up: with 1 object the list stays at the user's objects,
        // with 3 it is cut to those three.
        if (!Q_ContaContabil->IsEmpty() && Num(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO").Value()) > 1)
            sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO"
                   " FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_FIS.CONTA_CONTABIL C"
                   " WHERE X.CODIGO_CONTA_CONTABIL = " +
                   NumeroSql(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL").Value()) +
                   " AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND C.CONTA = " +
                   NumeroSql(l.FieldByName("CODIGO_EMPENHO").Value()) + ")";
    } else {
        // Here the link table decides: the object must be tied to this commitment in the title's
        // company.
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC"
               " WHERE EC.CODIGO_EMPRESA = " + NumeroSql(Empresa()) +
               " AND EC.CODIGO_EMPENHO = " + NumeroSql(l.FieldByName("CODIGO_EMPENHO").Value()) + ")";
    }
    if (codigo) sql += " AND O.CODIGO_OBJETO_CUSTO = " + NumeroSql(l.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    return sql;
}

// Shows the ledger account that the database function finds for commitment, company and cost
// object. With the flag set, the three must also be linked in Empenho_Conta, or the label stays
// blank. DBEdit2Exit sets it for a disabled box, whose code it does not check, and leaves it off
// once the code has been accepted.
void TF_Titulo_Pagar_Detalhe_Custo::MostraContaContabil(bool exigeEmpenhoConta) {
    db::TQuery& l = Linha();
    std::string sql = "SELECT /*PRG #4044*/ C.CONTA || ' - ' || C.DESCRICAO CONTA_CONTABIL FROM KORVA_FIS.conta_contabil C";
    if (exigeEmpenhoConta) sql += ", KORVA_GER.Empenho_Conta EC";
    sql += " WHERE C.CONTA = KORVA_FIN.PROCURA_CONTA_EMPENHO(:codigo_empenho,:codigo_empresa,:objeto_custo)";
    if (exigeEmpenhoConta)
        sql += " AND EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa"
               " AND EC.CODIGO_OBJETO_CUSTO = :objeto_custo";
    const rtl::Variant conta = Valor({sql}, {{"codigo_empenho", l.FieldByName("CODIGO_EMPENHO").Value()},
                                             {"codigo_empresa", Empresa()},
                                             {"objeto_custo", l.FieldByName("CODIGO_OBJETO_CUSTO").Value()}});
    // No account found clears the label, so the account of an earlier combination does not remain
    // on screen.
    L_Conta_Contabil->SetCaption(conta.IsNull() ? "" : conta.AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    if (!DBEdit2->Enabled()) {
        // A disabled box is only described, never refused, because the user could not correct it.
        MostraContaContabil(true);
        return;
    }
    // Nothing typed means nothing to check; leaving the empty box is allowed.
    if (l.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()) return;
    // 1
    if (Unificado()) verifica_conta_contabil(Num(l.FieldByName("CODIGO_EMPENHO").Value()));
    // 2, 3
    auto o = Abre({SqlObjetos(true)});
    // No row means the object is inactive, not open to this user, or outside the account or
    // commitment.
    if (o->IsEmpty())
        RecusaCusto(Unificado() ? "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                             "não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta "
                             "Contábil!"
                           : "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                             "não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!",
               DBEdit2);
    // 4
    if (o->Fields(0).Value() != l.FieldByName("DESCRICAO_OBJETO_CUSTO").Value()) {
        // Reached only when the description differs, so a stored line whose text still matches is
        // not put into edit by this step. Field 0 is the description, the first column of
        // SqlObjetos.
        if (l.State() == db::dsBrowse) l.Edit();
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(o->Fields(0).Value());
    }
    // 5
    MostraContaContabil(false);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(rtl::TObject*) {
    Foca(DBEdit2);
    db::TQuery& l = Linha();
    // Must come before the list is built, because SqlObjetos takes the account's objects from the
    // query this opens.
    if (Unificado()) verifica_conta_contabil(Num(l.FieldByName("CODIGO_EMPENHO").Value()));
    const rtl::Variant codigo = PesquisaCusto(SqlObjetos(false), 2, 1, 1);
    if (codigo.IsNullOrEmpty()) return;
    if (l.State() == db::dsBrowse) l.Edit();
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
    // Checks the chosen object as if typed, and fills the description and the account label.
    DBEdit2Exit(DBEdit2);
}

// ---- history ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(rtl::TObject*) {
    // This list has the code in the first column, so the result position is 1, unlike the 2 of the
    // other lookups.
    const rtl::Variant codigo =
        PesquisaCusto("SELECT /*PRG #4044*/ codigo_historico \"Código\", descricao \"Descrição\" FROM KORVA_FIS.historico"
                  " ORDER BY descricao",
                  1, 2, 3);
    if (codigo.IsNullOrEmpty()) return;
    db::TQuery& l = Linha();
    if (l.State() == db::dsBrowse) l.Edit();
    l.FieldByName("CODIGO_HISTORICO").SetValue(codigo);
    // The table's own key is found from the code and stored beside it, so the line holds both
    // references to the same history.
    l.FieldByName("ID_HISTORICO").SetValue(
        U_KORVA::RetornaCampo("KORVA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", codigo));
    DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    // An empty code gives a null description, which clears the text of the earlier history.
    const rtl::Variant codigo = l.FieldByName("CODIGO_HISTORICO").Value();
    const rtl::Variant descricao = codigo.IsNullOrEmpty() ? rtl::Variant()
                                                          : U_KORVA::RetornaCampo("KORVA_FIS.HISTORICO", "DESCRICAO",
                                                                                  "CODIGO_HISTORICO", "", codigo);
    // Comparing first keeps a line whose history did not change out of edit, so that merely
    // passing through the box does not count as a change.
    if (descricao == l.FieldByName("DESCRICAO_HISTORICO").Value()) return;
    if (l.State() == db::dsBrowse) l.Edit();
    l.FieldByName("DESCRICAO_HISTORICO").SetValue(descricao);
}

// ---- save -----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(rtl::TObject* Sender) {
    db::TQuery& l = Linha();
    // 1: the box, whose typed text reaches the field only on its exit below.
    if (rtl::Trim(DBEdit3->Text()).empty()) {
        Foca(DBEdit3);
        Informacao("Cadastre um empenho válido!");
    }
    // 2: the return wizard's transaction carries the line.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        // The save can start while the focus is still in a box, so the exit handling runs before
        // the post; otherwise the last typed value could miss its check.
        ExecutaOnExit();
        try {
            // Post puts the line in the cache, ApplyUpdates sends it to the database, and
            // CommitUpdates clears it from the cache only if the apply succeeded.
            if (l.State() == db::dsEdit || l.State() == db::dsInsert) l.Post();
            l.ApplyUpdates();
            l.CommitUpdates();
        } catch (...) {
            // A failure after the post finds the line back in browse. It is returned to edit so
            // the user can correct it and save again, and the error still goes on to the caller.
            if (l.State() == db::dsBrowse && !l.IsEmpty()) l.Edit();
            throw;
        }
        // By now nothing is pending, so FormClose asks no question and only refreshes the title's
        // totals.
        Close();
        return;
    }
    // 3
    TF_DetailGrid2::B_GravaClick(Sender);
}
