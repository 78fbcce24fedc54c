// The conversion of titles: the origin list with its total, the
// destination titles with their defaults and commitment checks, OK's
// conversion record and Cancela's removal of the destination titles.
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using U_Recebimento_Titulo_Banco::Erro;
using U_Recebimento_Titulo_Banco::Rotulo;
namespace rd = receivables_detail;

// Runs the modal window that trades a customer's origin titles for new destination titles of the
// same total. The origin rows belong to the settlement screen's query, reached through Tela(),
// while the destination rows live in this window's own cached query. Conversao creates the form,
// opens that query empty, shows the window and frees it. Each insert passes through the query's
// events: the remainder is worked out before the row exists, the defaults go in after, and the
// commitment is checked before the post. OK compares both totals and then writes the conversion,
// and other ways out go through Desfaz; encerrado_ tells OnClose whether one of the two has
// finished.
TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace {

// The pointer found is dereferenced at once, so a database named Data_Base has to be registered
// before this is called.
db::TDatabase& BaseConversao() { return *db::TDatabase::Find("Data_Base"); }

// One list feeds the insert's columns, its values and the update's assignments, so a column added
// here reaches all three. Names taken from joined tables, such as RAZAO_SOCIAL_CLIENTE, must stay
// out because TITULO_RECEBER does not supply them. Parametros splits on comma, space and newline,
// so no other separator may be used.
const char* const kColunasDestino =
    "SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,\n"
    "  VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO,\n"
    "  ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM,\n"
    "  CODIGO_INDICE, CODIGO_BANCO, JUROS, JUROS_BANCO, JUROS_CHEQUE, JUROS_DINHEIRO, OBSERVACAO, SITUACAO,\n"
    "  CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA";

// ":A, :B" or "A = :A, B = :B" of the column list.
std::string Parametros(bool atribui) {
    // For a list "VALOR, MULTA" the result is ":VALOR, :MULTA" without atribui, and "VALOR =
    // :VALOR, MULTA = :MULTA" with it.
    std::string r, nome;
    auto fecha = [&] {
        // A comma followed by a blank closes a name twice; the second time the name is empty and
        // must not yield a bare ":".
        if (nome.empty()) return;
        r += (r.empty() ? "" : ", ") + (atribui ? nome + " = :" + nome : ":" + nome);
        nome.clear();
    };
    for (const char* p = kColunasDestino; *p; ++p) {
        if (*p == ',' || *p == ' ' || *p == '\n') fecha();
        else nome += *p;
    }
    // The last column has no separator behind it, so without this call it would be missing from
    // the statement.
    fecha();
    return r;
}

}  // namespace

// Builds the controls and the queries first, then ties the handlers to them, and creates the
// destination dialog last. The settlement screen must already exist, since the origin grid takes
// its data source here.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Conversao");
    SetCaption("Detalhes Recebimento");
    Width = 700;
    Height = 560;
    ClearOnFree(F_Recebimento_Titulo_Conversao);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();
    auto* cliente = Make<TPanel>(this, painel, "Panel_Cliente").Caption("").Bounds(8, 4, 676, 28).Get();
    Rotulo(this, cliente, "Label1", "Cliente", 8, 6);
    Label_Cliente = Rotulo(this, cliente, "Label_Cliente", "", 60, 6);

    auto* origem = Make<TGroupBox>(this, painel, "GroupBox1").Caption("Origem").Bounds(8, 36, 676, 200).Get();
    DBGrid1 = Make<TDBGrid>(this, origem, "DBGrid1").Bounds(8, 18, 560, 150);
    // The grid sits on the settlement screen's own data source, so moving the cursor or deleting
    // here acts on that screen's rows. The defaults of a new destination title are read from the
    // row this cursor is on.
    DBGrid1->SetDataSource(Tela().DS_Recebimento_Titulo);
    DBGrid1->ReadOnly = true;
    const std::pair<const char*, const char*> origens[] = {
        {"CODIGO_EMPRESA", "Empresa"},        {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número Titulo"}, {"DATA_VENCIMENTO", "Vencimento"},     {"VALOR_BRUTO", "Valor"}};
    for (const auto& [campo, titulo] : origens) rd::Coluna(DBGrid1, campo, titulo, 90);
    b_exclui_origem = Make<TSpeedButton>(this, origem, "b_exclui_origem").Caption("E&xclui").Hint("Exclui o registro corrente")
                          .Bounds(576, 18, 90, 26);
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Exclui1 = Make<TMenuItem>(this, PopupMenu1, "Exclui1").Caption("E&xclui");
    DBGrid1->PopupMenu = PopupMenu1;
    Label_TotalOrigem = Rotulo(this, origem, "Label_TotalOrigem", "0,00", 480, 174);

    auto* destino = Make<TGroupBox>(this, painel, "GroupBox2").Caption("Destino").Bounds(8, 240, 676, 230).Get();
    // The joined names are selected so that the grid and the dialog have fields to show them in.
    // Currency and collection kind are outer joined because a title may lack them; the other joins
    // require a match. The impossible key -1 opens the list empty, and its rows then come from
    // inserts.
    Q_Titulo_Destino = rd::NovaConsulta(
        this, "Q_Titulo_Destino",
        {"SELECT T.*, SUBSTR(NVL(KORVA_FIN.DESCRICAO_REPRESENTANTE(T.CODIGO_REPRESENTANTE), '0'), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,",
         "       EM.DESCRICAO DESCRICAO_EMPENHO, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,",
         "       E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO, I.DESCRICAO DESCRICAO_INDICE,",
         "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
         "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA",
         "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E, KORVA_GER.EMPENHO EM, KORVA_FIS.EMPRESA EMP,",
         "       KORVA_FIN.INDICE I, KORVA_FIN.CLIENTE C, KORVA_FIN.ESPECIE_COBRANCA EC",
         " WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
         "   AND EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO", "   AND EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
         "   AND I.CODIGO_INDICE (+) = T.CODIGO_INDICE", "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
         "   AND EC.ID_ESPECIE_COBRANCA (+) = T.ID_ESPECIE_COBRANCA",
         "AND T.SEQUENCIAL_TITULO_RECEBER = -1 /* para não trazer nenhum titulo ao abrir a tela */"});
    DS_Titulo_Destino = Make<db::TDataSource>(this, "DS_Titulo_Destino").Get();
    DS_Titulo_Destino->SetDataSet(Q_Titulo_Destino);
    Upd_Titulo_Destino = Make<db::TUpdateSQL>(this, "Upd_Titulo_Destino").Get();
    Upd_Titulo_Destino->InsertSQL().SetText(std::string("INSERT INTO KORVA_FIN.TITULO_RECEBER (") + kColunasDestino +
                                            ")\nVALUES (" + Parametros(false) + ")");
    // The OLD_ parameter carries the key as it was before the edit, so the row is still found
    // should the key field itself have changed.
    Upd_Titulo_Destino->ModifySQL().SetText("UPDATE KORVA_FIN.TITULO_RECEBER SET " + Parametros(true) +
                                            "\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Upd_Titulo_Destino->DeleteSQL().SetText(
        "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    // Posted rows wait in the cache until they are applied. The select joins several tables and
    // cannot be updated by itself, so the update object supplies the statements that touch
    // TITULO_RECEBER alone.
    Q_Titulo_Destino->SetCachedUpdates(true);
    Q_Titulo_Destino->SetUpdateObject(Upd_Titulo_Destino);
    DBGrid2 = Make<TDBGrid>(this, destino, "DBGrid2").Bounds(8, 18, 560, 180);
    DBGrid2->SetDataSource(DS_Titulo_Destino);
    DBGrid2->ReadOnly = true;
    const std::pair<const char*, const char*> destinos[] = {
        {"CODIGO_EMPRESA", "Empresa"},        {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número Título"}, {"DATA_VENCIMENTO", "Vencimento"},     {"VALOR", "Valor"}};
    for (const auto& [campo, titulo] : destinos) rd::Coluna(DBGrid2, campo, titulo, 90);
    b_adiciona = Make<TSpeedButton>(this, destino, "b_adiciona").Caption("&Adiciona").Hint("Adiciona registros")
                     .Bounds(576, 18, 90, 26);
    b_modifica = Make<TSpeedButton>(this, destino, "b_modifica").Caption("&Modifica").Hint("Modifica o registro corrente")
                     .Bounds(576, 50, 90, 26);
    b_exclui = Make<TSpeedButton>(this, destino, "b_exclui").Caption("&Exclui").Hint("Exclui o registro corrente")
                   .Bounds(576, 82, 90, 26);
    B_Imprime = Make<TSpeedButton>(this, destino, "B_Imprime").Caption("Im&prime").Hint("Imprime os titulos")
                    .Bounds(576, 114, 90, 26);
    PopupMenu2 = Make<TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = Make<TMenuItem>(this, PopupMenu2, "Adiciona1").Caption("&Adiciona");
    Modifica1 = Make<TMenuItem>(this, PopupMenu2, "Modifica1").Caption("&Modifica");
    Exclui2 = Make<TMenuItem>(this, PopupMenu2, "Exclui2").Caption("&Exclui");
    DBGrid2->PopupMenu = PopupMenu2;
    Label_TotalDestino = Rotulo(this, destino, "Label_TotalDestino", "0.00", 480, 204);

    // The sum is taken from the work table in the database, not from the rows in the grid. A
    // deletion still waiting in the cache is therefore not reflected until it has been applied.
    Q_Total = rd::NovaConsulta(this, "Q_Total", {"SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) VALOR", "  FROM WORK_RECEBIMENTO"});

    using T = TF_Recebimento_Titulo_Conversao;
    // The menu items click the matching button instead of calling its handler, so a disabled
    // button closes the menu's way to the same action too. The button pointer is captured by value
    // because the handlers outlive this constructor.
    auto seHabilitado = [](vcl::TSpeedButton* b) {
        return [b](rtl::TObject*) {
            if (b->Enabled()) b->Click();
        };
    };
    b_exclui_origem->OnClick = rtl::Bind(this, &T::b_exclui_origemClick);
    Exclui1->OnClick = seHabilitado(b_exclui_origem);
    b_adiciona->OnClick = rtl::Bind(this, &T::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &T::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &T::b_excluiClick);
    Adiciona1->OnClick = seHabilitado(b_adiciona);
    Modifica1->OnClick = seHabilitado(b_modifica);
    Exclui2->OnClick = seHabilitado(b_exclui);
    DBGrid2->OnDblClick = rtl::Bind(this, &T::b_modificaClick);
    B_Imprime->OnClick = rtl::Bind(this, &T::B_ImprimeClick);
    B_OK->OnClick = rtl::Bind(this, &T::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &T::B_CancelaClick);
    Q_Titulo_Destino->BeforeInsert = [this](db::TDataSet& ds) { Q_Titulo_DestinoBeforeInsert(ds); };
    Q_Titulo_Destino->AfterInsert = [this](db::TDataSet& ds) { Q_Titulo_DestinoAfterInsert(ds); };
    Q_Titulo_Destino->BeforePost = [this](db::TDataSet& ds) { Q_Titulo_DestinoBeforePost(ds); };
    // Formats are set on each opening, when the fields exist. The cast passes over a field that is
    // missing or not numeric. The daily interest gets four decimals: 0.0333 would read as 0.03
    // with two.
    Q_Titulo_Destino->AfterOpen = [](db::TDataSet& ds) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = ",0.00";
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField("MORA_DIARIA"))) f->DisplayFormat = ",0.0000";
    };
    OnShow = rtl::Bind(this, &T::FormShow);
    // The destination titles are stored as they are saved: a window closed
    // by its box, or after a refused OK, must not leave them behind without
    // their conversion, so it cancels as Cancela does.
    OnClose = [this](rtl::TObject*, vcl::TCloseAction&) {
        // After a finished OK the undo must not run: it would delete the destination titles that
        // the conversion has just recorded.
        if (!encerrado_) Desfaz();
    };
    // Has to stay at the end: the dialog created there takes DS_Titulo_Destino from its owner in
    // its own constructor, and would be bound to nothing if the data source were not there yet.
    FormCreate(this);
}

TF_Recebimento_Titulo& TF_Recebimento_Titulo_Conversao::Tela() const { return *F_Recebimento_Titulo; }

rd::PassoTransacao TF_Recebimento_Titulo_Conversao::Passo(const char* marca, bool mantemAberta) {
    // Inside the wizard the new step is built on the show's step and mantemAberta plays no part.
    // That flag counts when the screen runs its own transaction.
    return assistente_ ? rd::PassoTransacao(marca, *assistente_) : rd::PassoTransacao(marca, mantemAberta);
}

// The destination dialog lives with this screen, which owns it and so releases it.
void TF_Recebimento_Titulo_Conversao::FormCreate(rtl::TObject*) {
    vcl::CreateForm<TF_Recebimento_Titulo_Conversao_Detalhe>(this, F_Recebimento_Titulo_Conversao_Detalhe);
}

double TF_Recebimento_Titulo_Conversao::TotalOrigem() {
    // Closing and reopening reruns the sum, so the figure follows the table at each call. The
    // callers rely on this after a deletion, before an insert and at OK.
    Q_Total->Close();
    Q_Total->Open();
    const double total = rd::Numero(Q_Total->FieldByName("VALOR"));
    Label_TotalOrigem->SetCaption(rtl::FormatFloat(",0.00", total));
    return total;
}

void TF_Recebimento_Titulo_Conversao::FormShow(rtl::TObject*) {
    // Both conditions are needed: return mode and a transaction already open. The step has to be
    // set before the user can write anything, as Desfaz goes back to this point. If either
    // condition fails, assistente_ stays empty and the screen commits its own work.
    if (Tela().devolucao && BaseConversao().InTransaction()) assistente_.emplace("CONVERSAO_DIALOGO");
    const rtl::Variant cliente = Tela().Q_Recebimento_Titulo->FieldByName("CODIGO_CLIENTE").Value();
    // Gives the code and the name as one text, for example "15 - Name" for customer 15.
    Label_Cliente->SetCaption(rtl::VarToStr(cliente) + " - " +
                              rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente)));
    TotalOrigem();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(rtl::TObject*) {
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    // The row is deleted and applied as one step, and committed here when no wizard holds the
    // transaction.
    rd::PassoTransacao passo = Passo("CONVERSAO_ORIGEM", false);
    passo.Executa([&] {
        w.Delete();
        w.ApplyUpdates();
        if (!assistente_) passo.Base().Commit();
    });
    // The cache is cleared after the step has succeeded; if it throws, this line is not reached.
    // The total is read afterwards because Q_Total sees applied rows.
    w.CommitUpdates();
    TotalOrigem();
}

// Walks the whole destination list, so titles of 100.00 and 50.50 show and return 150.50. A closed
// query counts as zero.
double TF_Recebimento_Titulo_Conversao::Total_Titulo() {
    db::TQuery& d = *Q_Titulo_Destino;
    double total = 0;
    if (d.Active()) {
        // Keeps the grid and the boxes from following the cursor through each row of the walk.
        d.DisableControls();
        for (d.First(); !d.Eof(); d.Next()) total += rd::Numero(d.FieldByName("VALOR"));
        // The user's position is not restored: after any recount the first title is the current
        // one, and a following change, deletion or print applies to it.
        d.First();
        d.EnableControls();
    }
    Label_TotalDestino->SetCaption(rtl::FormatFloat(",0.00", total));
    return total;
}

// The dialog's insert sets off BeforeInsert and AfterInsert below, which fill in the new title.
// The total is recounted once the dialog returns, whatever its outcome.
void TF_Recebimento_Titulo_Conversao::b_adicionaClick(rtl::TObject*) {
    F_Recebimento_Titulo_Conversao_Detalhe->NovoRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick(rtl::TObject*) {
    // The closed state is tested first, so that IsEmpty is asked of an open query; with no title
    // there is nothing to change.
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    F_Recebimento_Titulo_Conversao_Detalhe->AlteraRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(rtl::TObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    // The total is recounted on failure as well, so the label matches the rows that remain, and
    // the error then goes on to the caller.
    try {
        rd::ExcluiRegistro(*F_Recebimento_Titulo_Conversao_Detalhe, Q_Titulo_Destino, Tela().devolucao);
    } catch (...) {
        Total_Titulo();
        throw;
    }
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforeInsert(db::TDataSet& ds) {
    // The walk has to happen here, before the new row exists, since moving the cursor afterwards
    // would leave the row being inserted. With an origin of 1000 and titles of 400 and 250, the
    // field keeps 350 for AfterInsert.
    double entrados = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) entrados += rd::Numero(ds.FieldByName("VALOR"));
    valor_novo_titulo = TotalOrigem() - entrados;
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert(db::TDataSet& ds) {
    // The defaults come from the origin row under the cursor, not from all origin rows together.
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    auto daLinha = [&](const char* c) { return w.FieldByName(c).Value(); };
    // The key is drawn when the insert begins, so the title already has its number in the dialog.
    // An abandoned insert leaves a gap in the sequence.
    const double chave = U_KORVA::RetornaSequencia("korva_fin.sq_titulo_receber");
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(chave);
    // The key also serves as the proposed title number; the cast to a whole number makes 1234.0
    // read "1234".
    ds.FieldByName("NUMERO_TITULO").SetAsString(rtl::IntToStr(int64_t(chave)));
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        ds.FieldByName(c).SetValue(daLinha("CODIGO_EMPRESA"));
    // "D" is the value behind the option "Diversos" in the dialog's origin group.
    ds.FieldByName("ORIGEM").SetAsString("D");
    for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
        ds.FieldByName(c).SetValue(daLinha(c));
    ds.FieldByName("DATA_EMISSAO").SetValue(daLinha("DATA"));
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) ds.FieldByName(c).SetAsFloat(0);
    ds.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
    // The kind NPR is proposed if the table holds it. Otherwise the code stays empty for the user
    // to fill. The key that is stored is looked up from this code in BeforePost.
    rd::Linha npr({"SELECT codigo_especie, descricao FROM KORVA_FIN.ESPECIE_TITULO", " WHERE codigo_especie = 'NPR' "}, {});
    if (!npr.Vazia()) {
        ds.FieldByName("CODIGO_ESPECIE").SetAsString("NPR");
        ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetAsString(npr.Texto("DESCRICAO"));
    }
    // Once the entered titles exceed the origin the remainder is negative: 1000 against 1200 gives
    // -200, and the proposal is 0.
    ds.FieldByName("VALOR").SetAsFloat(valor_novo_titulo > 0 ? valor_novo_titulo : 0);
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost(db::TDataSet& ds) {
    // The user works with the kind's code, but the stored column is its key. CODIGO_ESPECIE is not
    // among the written columns, so without this lookup the choice would not reach the database.
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                        ds.FieldByName("CODIGO_ESPECIE").Value()));
    const bool unificado = rd::Config("PLANO_CONTAS_UNIFICADO") == 1;
    const rtl::Variant empenho = ds.FieldByName("CODIGO_EMPENHO").Value();
    // A row comes back when the commitment exists and its group is of type R or I. An empty
    // commitment matches nothing in SQL and is refused by the same test.
    rd::Linha grupo({"select /*PRG# 8003*/ g.tipo from korva_ger.empenho e, korva_ger.grupo_empenho g",
                     " where g.codigo_grupo_empenho = e.codigo_grupo_empenho", "   and e.codigo_empenho = :codigo_empenho ",
                     "   and g.tipo in ('R','I') "},
                    {{"codigo_empenho", empenho}});
    if (grupo.Vazia()) {
        Erro(unificado ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                       : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
        // Raises after the message has been shown, so the post does not go through and the title
        // stays open for correction.
        rtl::Abort();
    }
    // The ledger account test below applies to the unified chart of accounts.
    if (!unificado || rd::SemValor(empenho)) return;
    // The account must have no child accounts and belong to the title's company or to a company
    // that lists it as a branch. The company parameter therefore appears twice in the statement
    // but is supplied once.
    rd::Linha conta({" SELECT /*PRG# 8003*/ E.CODIGO_EMPENHO ", "   FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC",
                     "  WHERE E.ATIVO                   = 1 ", "    AND E.TIPO_EMPENHO_FINANCEIRO = 1 ",
                     "    AND E.CODIGO_EMPENHO = CC.CONTA ",
                     "    AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA",
                     "           FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))",
                     "       AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0       ",
                     "    AND E.CODIGO_EMPENHO = :codigo_empenho"},
                    {{"empresa", ds.FieldByName("CODIGO_EMPRESA").Value()}, {"codigo_empenho", empenho}});
    if (conta.Vazia()) {
        Erro("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
             "configurá-la no cadastro de Plano de Contas! ");
        rtl::Abort();
    }
}

// The promissory note of the destination title under the cursor.
void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(rtl::TObject*) {
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty()) return;
    // Total_Titulo leaves the cursor on the first title, so that one is printed unless the user
    // picks another row.
    U_RRelatorioNotaPromissoria::Visualiza({rd::Numero(Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER"))});
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(rtl::TObject*) {
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    db::TQuery& d = *Q_Titulo_Destino;
    // Refuses when both lists are empty. If just one is empty its total is zero, and the
    // comparison below decides.
    if (d.IsEmpty() && w.IsEmpty()) {
        Erro("Dados inválidos ! Processo Cancelado.");
        return;
    }
    const double origem = TotalOrigem();
    const double destino = Total_Titulo();
    // The totals are compared as text with two decimals, so rounding in the doubles does not
    // count: 0.1 + 0.2 and 0.3 both become 0.30, while a difference of one cent still refuses.
    if (rtl::FormatFloat(",##0.00", origem) != rtl::FormatFloat(",##0.00", destino)) {
        vcl::MessageDlg("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.",
                        vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    // A failing statement leaves nothing of the conversion behind and the
    // transaction open: the destination titles and what the caller wrote
    // before stay, for a second OK or for Cancel. The wizard's transaction
    // is the wizard's to commit.
    rd::PassoTransacao passo = Passo("CONVERSAO", true);
    passo.Executa([&] {
        // The conversion's key is drawn before anything is written, because the header and each
        // item carry it.
        const double conversao = U_KORVA::RetornaSequencia("korva_fin.sq_conversao_titulo_receber");
        rd::Executa("INSERT INTO /*PRG# 8003*/ korva_fin.conversao_titulo_receber(sequencial_conversao, data, codigo_cliente) \n"
                    "     VALUES(:sequencial_conversao, :data, :codigo_cliente) ",
                    {{"sequencial_conversao", rtl::Variant(conversao)},
                     {"data", rtl::Variant(w.FieldByName("DATA").AsDateTime())},
                     {"codigo_cliente", w.FieldByName("CODIGO_CLIENTE").Value()}});
        // The column name is joined into the text since a parameter cannot stand for a column; it
        // is one of the two literals passed below. The values go in as parameters.
        auto item = [&](const char* coluna, const rtl::Variant& titulo) {
            rd::Executa(std::string("INSERT INTO /*PRG# 8003*/ korva_fin.item_conversao_receber(sequencial_item_conversao, "
                                    "sequencial_conversao, ") + coluna +
                            ") \n     VALUES(korva_fin.sq_item_conversao_receber.nextval, :sequencial_conversao, :titulo) ",
                        {{"sequencial_conversao", rtl::Variant(conversao)}, {"titulo", titulo}});
        };
        w.CommitUpdates();
        for (w.First(); !w.Eof(); w.Next()) {
            // An origin title another station settled meanwhile undoes the whole conversion.
            rd::ExigeTituloAberto(w);
            item("sequencial_titulo_origem", w.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        }
        d.CommitUpdates();
        // One item per destination title, tied to the conversion by the same key as the origin
        // items.
        for (d.First(); !d.Eof(); d.Next()) item("sequencial_titulo_destino", d.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        // The commit belongs to the step, so a failure in it is handled like any other failing
        // statement. In return mode the work stays pending in the wizard's transaction.
        if (!assistente_) passo.Base().Commit();
    });
    assistente_.reset();
    // Must be set before Close, because OnClose would otherwise undo the conversion. It is not
    // reached when the step above throws.
    encerrado_ = true;
    Tela().PesquisaAposRecebimento();
    Close();
}

void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao(bool aplica) {
    // The origin rows are removed from the query; no ApplyUpdates is called for them here.
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    if (w.Active())
        while (!w.IsEmpty()) w.Delete();
    db::TQuery& d = *Q_Titulo_Destino;
    if (!d.Active()) return;
    try {
        while (!d.IsEmpty()) d.Delete();
        // With aplica the deletions are sent as DELETE statements. Without it they just empty the
        // list, as the rollback to the savepoint has already removed the rows from the database.
        if (aplica) d.ApplyUpdates();
        d.CommitUpdates();
    } catch (...) {
        // A failed deletion brings the titles back into the list, so the list goes on matching
        // what is stored, and the caller learns of the error.
        d.CancelUpdates();
        throw;
    }
}

void TF_Recebimento_Titulo_Conversao::Desfaz() {
    // Has to be read before the reset below, after which assistente_ is empty in both modes.
    const bool propria = !assistente_;
    if (assistente_)
        assistente_->Desfaz();
    else if (db::TDatabase& base = BaseConversao(); base.InTransaction())
        base.Rollback();
    assistente_.reset();
    // Titles saved in the screen's own transactions may already be committed, so the rollback
    // alone does not remove them and they are deleted explicitly.
    Cancelar_Operacao(propria);
    // Comes last: if the deletion throws, the window does not count as finished.
    encerrado_ = true;
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(rtl::TObject*) {
    // Runs before Close so that OnClose finds the work finished and does not undo a second time.
    // If it throws, the window stays open.
    Desfaz();
    Close();
}

namespace U_Recebimento_Titulo_Conversao {

// The argument is left unnamed because the form reaches the settlement screen through the global
// pointer behind Tela().
void Conversao(TF_Recebimento_Titulo&) {
    auto* f = vcl::CreateForm<TF_Recebimento_Titulo_Conversao>(vcl::Application, F_Recebimento_Titulo_Conversao);
    try {
        // Reopening starts from an empty list and runs AfterOpen, which sets the number formats.
        f->Q_Titulo_Destino->Close();
        f->Q_Titulo_Destino->Open();
        f->ShowModal();
    } catch (...) {
        // The form is freed on both ways out, and the global does not keep pointing to a dead
        // window. The destination dialog goes with it, as the form owns it.
        rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Conversao);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Conversao);
}

}  // namespace U_Recebimento_Titulo_Conversao
