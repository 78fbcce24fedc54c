// The financial distribution of the payable title: its lines over
// commitments (or accounts) and cost objects, the checks a line passes when
// it is stored, the lines regenerated from the title's inbound note, the
// balance the screen enforces and the apportionment tables.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {

// Shared by the delete guard and the post guard, so a line of a note's title gives the same answer
// whichever way the user tries to change it.
const char* const kNotaEntrada =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

// The queries passed here all select COUNT(*), so a row comes back even when nothing matches, and
// the test is simply a count above zero.
bool Existe(std::initializer_list<std::string_view> linhas, Parametros p) { return Num(Valor(linhas, p)) > 0; }

}  // namespace

// ---- the queries and the tab's events -------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::MontaAbaDistribuicao() {
    using Self = TF_Titulo_Pagar_Detalhe;
    // Cost object and history are outer joins, so lines without them still show; the commitment is
    // an inner join, so each line needs its EMPENHO row. Code 12 with description "Frota" reads
    // "(12) Frota", and DECODE leaves the text empty instead of showing bare brackets when there
    // is no cost object. CODIGO_HISTORICO comes from the joined table; the line itself stores only
    // ID_HISTORICO.
    for (const char* l :
         {"SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO,",
          "       C.CODIGO_OBJETO_CUSTO, C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,",
          "       DECODE(C.CODIGO_OBJETO_CUSTO, NULL, '',",
          "              '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO)) DESCRICAO_OBJETO_CUSTO,",
          "       '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,",
          "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO",
          "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_GER.OBJETO_CUSTO O, KORVA_GER.EMPENHO E, KORVA_FIS.HISTORICO H",
          " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
          "   AND O.CODIGO_OBJETO_CUSTO (+) = C.CODIGO_OBJETO_CUSTO",
          "   AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO",
          "   AND H.ID_HISTORICO (+) = C.ID_HISTORICO",
          " ORDER BY C.CODIGO_OBJETO_CUSTO"})
        Q_Custo_Titulo_Pagar->SQL().Add(l);
    // The row is found by the old key value. ORIGEM is selected for the screen, but neither this
    // statement nor the insert writes it.
    Upd_Custo_Titulo_Pagar->ModifySQL().SetText(
        "UPDATE /*PRG #4044*/ KORVA_FIN.CUSTO_TITULO_PAGAR\n"
        "   SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,\n"
        "       CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO\n"
        " WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    // NVL stores a line inserted without a value as 0, so the sum over the lines still has a
    // number to work with.
    Upd_Custo_Titulo_Pagar->InsertSQL().SetText(
        "INSERT /*PRG #4044*/ INTO KORVA_FIN.CUSTO_TITULO_PAGAR\n"
        "  (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, OBSERVACAO,\n"
        "   ID_HISTORICO)\n"
        "VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO,\n"
        "        NVL(:VALOR, 0), :OBSERVACAO, :ID_HISTORICO)");
    Upd_Custo_Titulo_Pagar->DeleteSQL().SetText(
        "DELETE /*PRG #4044*/ FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    // GROUP BY makes a title without lines return no row instead of a row of nulls, and the
    // readers of this query test IsEmpty for that case. MAX(T.VALOR) only picks the one title
    // value repeated on every joined row. A title of 1000 with lines of 300 and 450 gives 750
    // distributed and 250 to distribute. The title value is the stored one, not one still being
    // typed.
    for (const char* l : {"SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR",
                          "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.TITULO_PAGAR T",
                          " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                          "   AND T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR",
                          " GROUP BY C.SEQUENCIAL_TITULO_PAGAR"})
        Q_Total_Custo->SQL().Add(l);

    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    // The order matters: LayoutDistribuicao renames the third column by its index, so a column
    // inserted before it would receive the wrong caption.
    for (const Coluna& c : {Coluna{"Valor", "VALOR", 90}, Coluna{"Objeto Custo", "DESCRICAO_OBJETO_CUSTO", 260},
                            Coluna{"Empenho", "DESCRICAO_EMPENHO", 300}}) {
        vcl::TColumn* col = DBGrid2->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        col->Width = c.largura;
    }
    DBText13->SetDataSource(DS_Total_Custo);
    DBText13->SetDataField("VALOR_DISTRIBUIDO");

    Q_Custo_Titulo_Pagar->AfterOpen = [this](db::TDataSet& ds) {
        Formata(ds, {"VALOR"}, "##,###,##0.00");
        // The balance follows the lines from the first, also when there are none.
        ReabreTotalCusto();
    };
    // Moving between lines also refreshes the balance, at the cost of one query for each move.
    Q_Custo_Titulo_Pagar->AfterScroll = [this](db::TDataSet&) { ReabreTotalCusto(); };
    // Runs as soon as a line is inserted, so the key, the title and a suggested value are in place
    // before the user sees the dialog.
    Q_Custo_Titulo_Pagar->AfterInsert = rtl::Bind(this, &Self::Q_Custo_Titulo_PagarAfterInsert);
    Q_Custo_Titulo_Pagar->BeforePost = rtl::Bind(this, &Self::Q_Custo_Titulo_PagarBeforePost);
    // After a line is stored the list has at least that line, so for a note's title this
    // regenerates the distribution only when the title's value has a pending change.
    Q_Custo_Titulo_Pagar->AfterPost = [this](db::TDataSet&) { GeraCustoTituloPagar(); };
    Q_Custo_Titulo_Pagar->BeforeDelete = rtl::Bind(this, &Self::Q_Custo_Titulo_PagarBeforeDelete);
    Q_Total_Custo->AfterOpen = [this](db::TDataSet&) { Q_Total_CustoAfterOpen(); };
    b_adiciona->OnClick = rtl::Bind(this, &Self::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &Self::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &Self::b_excluiClick);
    // The popup menu and the grid's double click share the buttons' handlers, so a rule added to a
    // handler holds for every way of starting the action.
    Adiciona1->OnClick = rtl::Bind(this, &Self::b_adicionaClick);
    Modifica1->OnClick = rtl::Bind(this, &Self::b_modificaClick);
    Exclui1->OnClick = rtl::Bind(this, &Self::b_excluiClick);
    DBGrid2->OnDblClick = rtl::Bind(this, &Self::b_modificaClick);
    Edit2->OnKeyDown = rtl::Bind(this, &Self::Edit2KeyDown);
    // Leaving the field looks up the table's description; code that sets the text itself has to
    // call MostraTabelaRateio on its own.
    Edit2->OnExit = [this](rtl::TObject*) { MostraTabelaRateio(); };
    SpeedButton4->OnClick = rtl::Bind(this, &Self::SpeedButton4Click);
    SpeedButton5->OnClick = rtl::Bind(this, &Self::SpeedButton5Click);
}

void TF_Titulo_Pagar_Detalhe::LayoutDistribuicao() {
    const bool unificado = plano_contas_unificado == 1;
    Panel12->SetVisible(unificado);
    // The count is tested because the columns exist only after MontaAbaDistribuicao has run.
    if (DBGrid2->Columns.Count() > 2) DBGrid2->Columns[2]->Title.SetCaption(unificado ? "Conta Contábil" : "Empenho");
}

void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
    // Titulo() is used just below, so without a main table there is no title to total.
    if (!MainTable) return;
    // The query is closed before its parameter changes, so that the Open below runs it again for
    // the current title and fires Q_Total_CustoAfterOpen, which rebinds the balance labels.
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Total_Custo->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen() {
    // The title's own MASCARA formats the totals; with no mask the fields keep the format they
    // have.
    const std::string mascara = Titulo().FieldByName("MASCARA").AsString();
    if (!mascara.empty()) Formata(*Q_Total_Custo, {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}, mascara);
    // "A Distribuir" of the screen and of the line dialog: the title's value
    // while it has no line.
    for (vcl::TDBText* t : {DBText12, F_Titulo_Pagar_Detalhe_Custo ? F_Titulo_Pagar_Detalhe_Custo->DBText12 : nullptr}) {
        // The line dialog may not have been created yet, in which case its entry in the list is
        // null.
        if (!t) continue;
        // With lines the label shows the remainder from the totals query; without lines that query
        // has no row, so the label is bound to the title's VALOR instead. A title of 500 with no
        // line therefore shows 500 and not a blank.
        if (!Q_Total_Custo->IsEmpty()) {
            t->SetDataSource(DS_Total_Custo);
            t->SetDataField("A_DISTRIBUIR");
        } else {
            t->SetDataSource(F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr);
            t->SetDataField("VALOR");
        }
    }
}

// Runs the totals query again first, so the result counts lines stored or deleted a moment ago.
// With a title of 1000, one line of 300 gives 700 and no line gives 1000. The result is negative
// when the lines exceed the title.
double TF_Titulo_Pagar_Detalhe::ADistribuir() {
    ReabreTotalCusto();
    return Q_Total_Custo->IsEmpty() ? Num(Titulo().FieldByName("VALOR").Value())
                                    : Num(Q_Total_Custo->FieldByName("A_DISTRIBUIR").Value());
}

// ---- permission -------------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int Acao) {
    // 0 is add, 1 is modify and any other number reads as delete; the delete button passes 2.
    const char* palavra = Acao == 0 ? "adicionar" : Acao == 1 ? "alterar" : "excluir";
    // USER is the Oracle session's user, so the right belongs to the database login and not to a
    // name held by the program.
    const rtl::Variant permite =
        Valor({"SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"});
    if (Num(permite) == 0)
        Informacao(std::string("Usuário não possui permissão para ") + palavra + " a Distribuição Financeira !");
    // The second right matters only where payment approval is switched on and the title is already
    // in situation A or V; otherwise the first check is the whole test.
    if (Configuracao("APROVACAO_PAGAMENTO") != "1") return true;
    const std::string situacao = Titulo().FieldByName("SITUACAO_APROVACAO").AsString();
    if (situacao != "A" && situacao != "V") return true;
    // Titles of origin P are exempt from the extra right. For the others, a user without a
    // FUNCIONARIO row is not held back by it, because the row must exist and hold 0.
    if (Titulo().FieldByName("ORIGEM").AsString() != "P") {
        auto r = Abre({"SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"});
        if (!r->IsEmpty() && Num(r->Fields(0).Value()) == 0)
            Informacao(std::string("Usuário não possui permissão para ") + palavra +
                       " a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    }
    return true;
}

// ---- add, modify, delete ---------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::ValorAlterado() const {
    // Compares the edited value with the one the dataset loaded, so it is true only while a change
    // is pending. The handlers use it to decide whether the title must be stored before its lines
    // are touched, and the regeneration uses it to tell whether the lines are out of date.
    const db::TField& v = Titulo().FieldByName("VALOR");
    return Num(v.Value()) != Num(v.OldValue());
}

// In this mode the handlers work on the dataset directly and merely show the dialog, instead of
// going through NovoRegistro, AlteraRegistro and ExcluiRegistro. Without the title screen it
// counts as off.
bool TF_Titulo_Pagar_Detalhe::Devolucao() const { return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1; }

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(rtl::TObject*) {
    VerificaPermissaoDistribuicao(0);
    db::TQuery& t = Titulo();
    // desabilita_origem_avulso is called even when the title was already being edited, so each
    // path that ends in editing leaves the screen with that step done.
    auto emEdicao = [&] {
        if (!Editando()) t.Edit();
        desabilita_origem_avulso();
    };
    // An unchanged title only goes back to editing: the line waits for a
    // title that has been stored.
    if (!Inserindo() && !ValorAlterado() && t.State() != db::dsEdit) {
        emEdicao();
        return;
    }
    // The title is stored before the line because the line carries the title's key and the balance
    // query reads the title's value from the table.
    Gravar(MainTable);
    if (Devolucao()) {
        // Insert fires Q_Custo_Titulo_PagarAfterInsert, so the new line is already filled when the
        // dialog opens.
        Q_Custo_Titulo_Pagar->Insert();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        emEdicao();
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
    }
    // Repeated after the dialog: posting a line can run GeraCustoTituloPagar, which may store the
    // title and so end its editing.
    emEdicao();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(rtl::TObject*) {
    // The menu item and the double click arrive here too and do not look at the button, so its
    // disabled state has to be tested in the handler.
    if (!b_modifica->Enabled()) return;
    VerificaPermissaoDistribuicao(1);
    if (Q_Custo_Titulo_Pagar->IsEmpty()) return;
    // A new title or a changed value is stored first, so that the dialog's balance is worked out
    // from the value now on screen.
    if (Inserindo() || ValorAlterado()) {
        Gravar(MainTable);
        Q_Custo_Titulo_Pagar->Edit();
    }
    if (Devolucao()) {
        // The line may already be in edit from the step above, so Edit is called only from the
        // browse state.
        if (Q_Custo_Titulo_Pagar->State() == db::dsBrowse) Q_Custo_Titulo_Pagar->Edit();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(rtl::TObject*) {
    VerificaPermissaoDistribuicao(2);
    if (Q_Custo_Titulo_Pagar->IsEmpty()) return;
    if (Devolucao()) {
        // Deleting through the dataset still passes Q_Custo_Titulo_PagarBeforeDelete, so the rule
        // for note titles holds in this mode as well.
        Q_Custo_Titulo_Pagar->Delete();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    ReabreTotalCusto();
    const double falta = ADistribuir();
    // Warns when no line is left or a positive rest remains. Removing the 300 line from a title of
    // 1000 split into 300 and 700 warns that 300 is missing. A negative rest gives no message at
    // this point; Verifica_Rateio compares the totals later.
    if (Q_Total_Custo->IsEmpty() || falta > 0)
        vcl::MessageDlg("Atenção! Faltam " + rtl::FloatToStr(falta) + " a serem distribuídos na apuração dos custos!!!",
                        vcl::mtWarning, {vcl::mbOK});
}

// True only when title and note both have origin M, the note has an entry date, and that date is
// not before the configured start of the cost system. Any missing piece gives false, which leaves
// the line free to change.
bool TF_Titulo_Pagar_Detalhe::CondicaoNotaEntrada() {
    db::TQuery& t = Titulo();
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull() || t.FieldByName("ORIGEM").AsString() != "M") return false;
    auto n = Abre({"SELECT /*PRG #1754*/ ORIGEM, DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA",
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"},
                  {{"SEQUENCIAL_NOTA_ENTRADA", t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    if (n->IsEmpty() || n->FieldByName("ORIGEM").AsString() != "M" || n->FieldByName("DATA_ENTRADA").IsNull()) return false;
    const rtl::Variant custo = U_KORVA::RetornaConfiguracao("Data_Sistema_Custo_NE");
    // With no start date configured the cost system counts as not in use, so no line is locked.
    if (custo.IsNullOrEmpty()) return false;
    // Both dates lose their time of day, so a note entered at 15:00 on the start date itself
    // already counts.
    return rtl::DateOf(custo.AsDateTime()) <= rtl::DateOf(n->FieldByName("DATA_ENTRADA").AsDateTime());
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::TDataSet&) {
    if (CondicaoNotaEntrada()) Erro(kNotaEntrada);
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::TDataSet& d) {
    // The key is taken from the sequence at insert and not at post, so the line has its identity
    // while it is still being edited.
    d.FieldByName("ID_CUSTO_TITULO_PAGAR").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    // Suggests whatever is left: the first line of a title of 1000 starts at 1000, and after a
    // line of 600 the next starts at 400.
    d.FieldByName("VALOR").SetAsFloat(ADistribuir());
}

// ---- the checks of a line ------------------------------------------------------------------

// The line dialog reads the account and sets the line's cost object by it;
// the checks then read the dialog's account data.
TF_Titulo_Pagar_Detalhe::ContaContabil TF_Titulo_Pagar_Detalhe::LeContaContabil(const rtl::Variant& Empenho) {
    ContaContabil c;
    F_Titulo_Pagar_Detalhe_Custo->verifica_conta_contabil(Num(Empenho));
    db::TQuery& r = *F_Titulo_Pagar_Detalhe_Custo->Q_ContaContabil;
    // An account that is not found gives the default ContaContabil, so the caller needs no
    // separate test for it.
    if (r.IsEmpty()) return c;
    c.possui_centro_custo = int(Num(r.FieldByName("POSSUI_CENTRO_CUSTO").Value()));
    c.possui_objeto_custo = int(Num(r.FieldByName("POSSUI_OBJETO_CUSTO").Value()));
    c.codigo_objeto_custo = r.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    c.codigo_conta_contabil = r.FieldByName("CODIGO_CONTA_CONTABIL").Value();
    return c;
}

// Runs before each post of a line, whichever dialog path led to it. The steps depend on their
// order: rights and pairings are tested on what the user entered, step 6 may then fill or clear
// the cost object, and the history id is resolved last.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::TDataSet& d) {
    db::TQuery& t = Titulo();
    const bool unificado = plano_contas_unificado == 1;
    const rtl::Variant empenho = d.FieldByName("CODIGO_EMPENHO").Value();
    const rtl::Variant empresa = t.FieldByName("CODIGO_EMPRESA").Value();
    // Must come before the cost object is read for the checks, because reading the account can
    // change the line's cost object.
    ContaContabil conta = unificado ? LeContaContabil(empenho) : ContaContabil{};
    // Several warnings below apply to the unified chart only when the account offers more than one
    // cost object. With exactly one the user has no choice to get wrong, since step 6 fills it in.
    const bool varios = conta.possui_objeto_custo > 1;
    auto objeto = [&] { return d.FieldByName("CODIGO_OBJETO_CUSTO").Value(); };
    auto temObjeto = [&] { return !objeto().IsNullOrEmpty(); };
    // This list keeps the cost object as it is now, while objeto() reads the field again on each
    // call. Code placed after step 6 should therefore use objeto().
    const Parametros p = {{"EMPENHO", empenho}, {"EMPRESA", empresa}, {"OBJETO", objeto()}};
    // The line's cost object allowed to the user (and to the commitment).
    auto objetoDoUsuario = [&] {
        // In the unified chart CODIGO_EMPENHO holds the account's CONTA, which is why :EMPENHO is
        // compared with C.CONTA. The permitted cost objects then come from the account's own links
        // and not from EMPENHO_CONTA.
        if (unificado)
            return Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL C,",
                           "       KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
                           " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1",
                           "   AND O.CODIGO_OBJETO_CUSTO IN (", kObjetosDoUsuario, ")",
                           "   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
                           "   AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND C.CONTA = :EMPENHO"},
                          {{"EMPENHO", empenho}, {"OBJETO", objeto()}});
        return Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC",
                       " WHERE EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_EMPENHO = :EMPENHO",
                       "   AND EC.CODIGO_OBJETO_CUSTO = :OBJETO",
                       "   AND EC.CODIGO_OBJETO_CUSTO IN (", kObjetosDoUsuario, ")"},
                      {{"EMPENHO", empenho}, {"EMPRESA", empresa}, {"OBJETO", objeto()}});
    };
    // 1: what the user may use, unless the billing method has no such rights.
    if (Configuracao("calculo_faturamento") != "METODO_C") {
        // Asks whether the user has at least one permitted cost object under this commitment or
        // account, whatever object the line names. The line's own object is tested separately
        // below.
        const bool empenhoDoUsuario =
            unificado ? Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL C,",
                                "       KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
                                " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (", kObjetosDoUsuario, ")",
                                "   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
                                "   AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND C.CONTA = :EMPENHO"},
                               {{"EMPENHO", empenho}})
                      : Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC",
                                " WHERE EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_EMPENHO = :EMPENHO",
                                "   AND EC.CODIGO_OBJETO_CUSTO IN (", kObjetosDoUsuario, ")"},
                               {{"EMPENHO", empenho}, {"EMPRESA", empresa}});
        if (!empenhoDoUsuario) {
            if (!unificado) Advertencia("Empenho Inexistente ou não permitido para o usuário!");
            if (varios) Advertencia("Conta Contábil Inexistente ou não permitida para o usuário!");
        }
        // A line without a cost object skips this test; whether it may stay without one is settled
        // in the later steps.
        if (temObjeto() && !objetoDoUsuario()) {
            if (!unificado) Advertencia("Objeto Custo Inexistente ou não permitido para o usuário!");
            if (varios)
                Advertencia(
                    "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique "
                    "no Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // 2: the commitment and the cost object belong together.
    if (unificado) {
        const bool par = Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL C,",
                                 "       KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
                                 " WHERE X.CODIGO_OBJETO_CUSTO = :OBJETO",
                                 "   AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND C.CONTA = :EMPENHO"},
                                {{"EMPENHO", empenho}, {"OBJETO", objeto()}});
        if (!par && varios) Advertencia("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    } else {
        // In SQL a comparison with null never matches, so outside the unified chart a line without
        // a cost object also fails here. The commitment must be active and of financial type '1'
        // as well.
        const bool par = Existe({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC, KORVA_GER.EMPENHO E",
                                 " WHERE EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_EMPENHO = :EMPENHO",
                                 "   AND EC.CODIGO_OBJETO_CUSTO = :OBJETO",
                                 "   AND E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO AND E.ATIVO = 1",
                                 "   AND E.TIPO_EMPENHO_FINANCEIRO = '1'"},
                                p);
        if (!par) Advertencia("Empenho não cadastrado ou não permitido para o objeto de custo!");
    }
    // 3: the cost object itself, whatever the billing method.
    if (temObjeto() && !objetoDoUsuario() && (!unificado || varios))
        Advertencia("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // 4
    const std::string tipoGrupo = Valor({"SELECT /*PRG #4044*/ G.TIPO FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G",
                                         " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"},
                                        {{"EMPENHO", empenho}})
                                      .AsString();
    // A commitment that is missing or has no group yields neither type, so it is refused along
    // with the groups of other types. This holds with and without the unified chart.
    if (tipoGrupo != "D" && tipoGrupo != "I")
        Erro("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
    // 5: the least term between emission and due date.
    {
        // TRUNC drops the time of day, so the term is in whole days: issued on the 1st and due on
        // the 11th gives 10.
        auto lp = Abre({"SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO, TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) DIAS",
                        "  FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                       {{"DATA_VENCIMENTO", t.FieldByName("DATA_VENCIMENTO").Value()},
                        {"DATA_EMISSAO", t.FieldByName("DATA_EMISSAO").Value()},
                        {"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA_LOCAL").Value()}});
        const double dias = lp->IsEmpty() ? 0 : Num(lp->FieldByName("DIAS").Value());
        // The general minimum is dropped when there is no parameter row or when the title already
        // has DATA_BAIXA.
        double minimo = lp->IsEmpty() || !t.FieldByName("DATA_BAIXA").IsNull() ? 0 : Num(lp->FieldByName("DIAS_MINIMO_VENCIMENTO").Value());
        // -1 stands for no minimum set for the commitment, which keeps that case apart from a
        // minimum deliberately set to 0.
        const double doEmpenho = Num(Valor({"SELECT /*PRG #4044*/ NVL(MIN(E.DIAS_MINIMO_VENCIMENTO), -1)",
                                            "  FROM KORVA_FIN.PARAMETROS_EMPENHO E, KORVA_FIN.PARAMETROS P",
                                            " WHERE P.ID_PARAMETRO = E.ID_PARAMETRO AND E.CODIGO_EMPENHO = :EMPENHO",
                                            "   AND P.CODIGO_EMPRESA = (SELECT T.CODIGO_EMPRESA FROM KORVA_FIN.TITULO_PAGAR T",
                                            "                            WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL)"},
                                           {{"EMPENHO", empenho}, {"SEQUENCIAL", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}}));
        // The commitment's minimum replaces the general one even when it is lower. With a general
        // 10 and 5 for the commitment, a 7 day term passes; with 0 for the commitment the term is
        // not checked at all.
        if (doEmpenho >= 0) minimo = doEmpenho;
        if (minimo > 0 && dias < minimo) {
            std::string usuario = rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUsuario()));
            // The release is asked for only when the term is too short. A result of 0 means there
            // is none for this title, user, company, supplier and due date, and only then does the
            // message appear.
            if (U_KORVA::LiberacaoVencimentoPagar(t.FieldByName("NUMERO_TITULO").AsString(), usuario,
                                                  Num(t.FieldByName("CODIGO_EMPRESA").Value()),
                                                  Num(t.FieldByName("CODIGO_FORNECEDOR").Value()),
                                                  t.FieldByName("DATA_VENCIMENTO").AsDateTime()) == 0)
                Informacao("O prazo de vencimento deve ser maior que " + rtl::FloatToStr(minimo) + " dias!");
        }
    }
    // 6: the unified chart's account of the commitment.
    if (unificado) {
        // An account with a single cost object supplies it when the user left the field empty.
        // This comes before the check below, so the supplied object is verified too.
        if (conta.possui_objeto_custo == 1 && !temObjeto()) d.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(conta.codigo_objeto_custo);
        // The cost object must be active and linked to this very account. Accounts without cost
        // objects skip the query, as nothing could match.
        if (conta.possui_objeto_custo >= 1 &&
            !Existe({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
                     " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1",
                     "   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :CONTA"},
                    {{"OBJETO", objeto()}, {"CONTA", conta.codigo_conta_contabil}}))
            Erro("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        // An account without a cost centre never keeps a cost object on the line, not even one
        // filled in just above. The clearing comes after the check, which needs the value.
        if (conta.possui_centro_custo == 0) d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        // The account must pass every condition at once: an active financial commitment in a group
        // of type D or I, an account of the title's company or of the company it is a branch of,
        // and no child accounts, so that postings go only to the lowest level.
        if (!empenho.IsNullOrEmpty() &&
            !Existe({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_FIS.CONTA_CONTABIL C",
                     " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = '1'",
                     "   AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')",
                     "   AND C.CONTA = E.CODIGO_EMPENHO",
                     "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN",
                     "        (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))",
                     "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"},
                    {{"EMPENHO", empenho}, {"EMPRESA", empresa}}))
            Erro("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                 "Plano de Contas! ");
    }
    // 7: a note's title in an open cost period changes only in value or text.
    if (CondicaoNotaEntrada()) {
        auto mudou = [&](const char* c) { return d.FieldByName(c).Value() != d.FieldByName(c).OldValue(); };
        // A new line is always refused here, and so is a changed commitment or cost object.
        // Lowering VALOR from 100 to 80 or rewriting the observation passes. It comes after step
        // 6, so a cost object changed by the account rules counts as a change as well.
        if (d.State() == db::dsInsert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO")) Erro(kNotaEntrada);
    }
    // 8
    const rtl::Variant historico = d.FieldByName("CODIGO_HISTORICO").Value();
    // The dialog edits the history's code, which the update and insert do not write, so it is
    // turned into the stored id here. An empty code clears the id.
    d.FieldByName("ID_HISTORICO").SetValue(historico.IsNullOrEmpty()
                                               ? rtl::Variant()
                                               : U_KORVA::RetornaCampo("KORVA_FIS.HISTORICO", "ID_HISTORICO",
                                                                       "Codigo_Historico", "", historico));
}

// ---- regeneration, balance, apportionment table --------------------------------------------

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    if (!MainTable || !Titulo().Active() || Titulo().IsEmpty()) return;
    db::TQuery& t = Titulo();
    // Moving the focus off a data-bound edit makes it write its typed text to the field, so this
    // has to happen before the values are compared below.
    if (DBEdit7->Focused() && dbMultaPerc->CanFocus()) dbMultaPerc->SetFocus();
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) return;
    const bool semLinhas = !Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty();
    // Lines that exist are kept while the title's value is unchanged. They are generated again
    // only when there are none or when a new value has put them out of step.
    if (!semLinhas && !ValorAlterado()) return;
    const rtl::Variant custo = U_KORVA::RetornaConfiguracao("Data_Sistema_Custo_NE");
    // The start date is compared here with the title's emission date, while CondicaoNotaEntrada
    // uses the note's entry date. A title issued the day before the start keeps its lines as they
    // are.
    if (custo.IsNullOrEmpty() || t.FieldByName("DATA_EMISSAO").IsNull() ||
        rtl::DateOf(custo.AsDateTime()) > rtl::DateOf(t.FieldByName("DATA_EMISSAO").AsDateTime()))
        return;
    const rtl::Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // The package below receives keys and a due date but no value, so a pending value can reach it
    // only through the table. It is written and the title stored before the call.
    if (t.State() == db::dsEdit) {
        Executa({"UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
                {{"VALOR", t.FieldByName("VALOR").Value()}, {"SEQUENCIAL_TITULO_PAGAR", chave}});
        Gravar(MainTable);
    }
    try {
        // The COMMIT ends the session's whole transaction and not just the package's work, so
        // nothing done earlier in it can be rolled back afterwards.
        Executa({"BEGIN",
                 "  KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,:SEQUENCIAL_TITULO_PAGAR,:DATA_VENCIMENTO);",
                 "  COMMIT;", "END;"},
                {{"SEQUENCIAL_NOTA_ENTRADA", t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                 {"SEQUENCIAL_TITULO_PAGAR", chave},
                 {"DATA_VENCIMENTO", t.FieldByName("DATA_VENCIMENTO").IsNull()
                                         ? rtl::Variant()
                                         : rtl::Variant(rtl::DateOf(t.FieldByName("DATA_VENCIMENTO").AsDateTime()))}});
    } catch (const rtl::EAbort&) {
        // EAbort is the silent way to stop an operation, so it travels on without a message. It
        // must be caught ahead of the general handler, which would otherwise show it as an error.
        throw;
    } catch (const rtl::Exception& e) {
        // Other failures are reported but not passed on, so the lines are still read again below
        // and the grid shows what the table really holds.
        vcl::ShowMessage("Erro ao atualizar a Distribuição Financeira. (" + e.Message() + ")");
    }
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_Custo_Titulo_Pagar->Open();
}

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    // a screen the user cannot save must still let him out
    if (!AtivaOuDesativa || NO_Update || !MainTable || !Titulo().Active() || Titulo().IsEmpty()) return;
    db::TQuery& t = Titulo();
    const double valor = Num(t.FieldByName("VALOR").Value());
    // A title with no value has nothing to distribute, so it is never held back.
    if (valor == 0) return;
    const rtl::Variant obrigatorio = U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "obrigatorio_rateio_custo_pagar",
                                                           "Codigo_especie", "", t.FieldByName("CODIGO_ESPECIE").Value());
    // Only title kinds whose record demands the apportionment are checked; the others may be left
    // with a partial distribution or none.
    if (Num(obrigatorio) != 1) return;
    const char* formato = "##,###,###,##0.00";
    const std::string v = rtl::FormatFloat(formato, valor);
    // The total comes from the table, so a line still being edited does not count until it is
    // posted.
    const std::string total = rtl::FormatFloat(
        formato, Num(Valor({"SELECT /*PRG #4044*/ SUM(VALOR) TOTAL FROM KORVA_FIN.CUSTO_TITULO_PAGAR",
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
                           {{"SEQUENCIAL_TITULO_PAGAR", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}})));
    // The amounts are compared as text with two decimals, which hides binary rounding: 0.1 + 0.2
    // and 0.3 both read 0.30. A real difference of one cent still shows.
    if (v == total) return;
    // an instalment run stopped here leaves the screen on its own title
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // Puts the title back into editing before the error, so the user can correct the value or the
    // lines straight away.
    if (!Editando()) t.Edit();
    Erro("O total do rateio custo ( " + total + " ) não confere com o \nvalor do título ( " + v + " ) !");
}

void TF_Titulo_Pagar_Detalhe::MostraTabelaRateio() {
    const std::string texto = rtl::Trim(Edit2->Text());
    rtl::Variant d;
    // Only a number can name a table.
    if (!texto.empty() && rtl::StrToIntDef(texto, -1) >= 0)
        d = U_KORVA::RetornaCampo("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "",
                                  rtl::Variant(rtl::StrToIntDef(texto, -1)));
    // The label is emptied when the text is blank, not a number or unknown, so it never goes on
    // showing the description of an earlier table.
    Label44->SetCaption(d.IsNullOrEmpty() ? "" : d.AsString());
}

void TF_Titulo_Pagar_Detalhe::Edit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) SpeedButton4Click(SpeedButton4);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(rtl::TObject*) {
    // Puts the focus in the field that the search result will fill, if the field can take it.
    if (Edit2->CanFocus()) Edit2->SetFocus();
    const rtl::Variant id = PesquisaGlobal5()->Open(
        "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM KORVA_GER.TABELA_RATEIO", 1, 2,
        1, pgWordSearch);
    if (id.IsNullOrEmpty()) return;
    // Format "0" writes the id as a plain integer, 15 and not 15.00, because the text is later
    // read back as an integer.
    Edit2->SetText(rtl::FormatFloat("0", Num(id)));
    // Setting the text does not make the user leave the field, so the exit event cannot be relied
    // on for the description.
    MostraTabelaRateio();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // The button takes no focus: the field may not have been left yet.
    MostraTabelaRateio();
    // The title counts as unchanged when it is not new, its value is the same and it is either not
    // being edited or already has DATA_BAIXA. In every other case it is stored first, because the
    // package works from the title's key in the database.
    const bool nadaMudou = !Inserindo() && !ValorAlterado() && (t.State() != db::dsEdit || !t.FieldByName("DATA_BAIXA").IsNull());
    if (!nadaMudou) {
        if (Devolucao())
            Gravar(MainTable);
        else
            Grava();
        // Storing may end the editing, so the title is opened for it again before the table is
        // applied.
        if (!Editando()) t.Edit();
    }
    // Tested only after the title is stored, so a click with no table given still saves pending
    // changes.
    if (rtl::Trim(Edit2->Text()).empty()) return;
    if (vcl::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption() + "?",
                        vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
        return;
    // StrToInt throws on text that is not an integer, so the package is not called with such an
    // entry.
    const int tabela = rtl::StrToInt(rtl::Trim(Edit2->Text()));
    const rtl::Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // The package works inside the database, past the dataset, so Q_Custo_Titulo_PagarAfterInsert
    // and Q_Custo_Titulo_PagarBeforePost do not run for the lines it writes. Its COMMIT also makes
    // the work permanent, even if the user later cancels the title's editing.
    Executa({"BEGIN",
             "  korva_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar);",
             "  COMMIT;", "END;"},
            {{"p_id_tabela_rateio", rtl::Variant(tabela)}, {"p_sequencial_titulo_pagar", chave}});
    // The dataset knows nothing of what the package wrote until it is opened again; reopening also
    // refreshes the balance through AfterOpen.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_Custo_Titulo_Pagar->Open();
}
