/*
 * Offers a customer's open receivable titles for marking and records the marked ones as
 * compensations of an inbound note. vSequencialNotaEntrada must hold the note's key before Abre,
 * since it is bound as the query opens and used again by the insert. Marks live only in the
 * dataset's SELECIONADO column, under cached updates. Marking, inverting, counting and collecting
 * all go through PercorreTitulos, which visits the rows the grid lists. OK gathers the marked keys
 * in list 3 of CLAUSULA_IN and turns them into compensation rows with one statement.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

#include <algorithm>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/detail/Detalhe.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

TF_Nota_Entrada_Detalhe_Titulos_Compensacao* F_Nota_Entrada_Detalhe_Titulos_Compensacao = nullptr;

namespace {

// Each title starts unmarked through the constant 0. A MOEDA or CODIGO_EMPRESA of 0 lifts that
// filter, and NOT EXISTS leaves out titles this note already compensates. The (+) joins keep a
// title that lacks a species, commitment or currency row. The open amount is computed in the inner
// select so that the outer one can filter on it by name, dropping titles with nothing left open.
const char* const kCandidatos[] = {
    "SELECT /*PRG #1754*/ 0 Selecionado, R.* FROM (",
    "SELECT E.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,",
    "       SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,",
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,",
    "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA",
    "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE C, KORVA_GER.EMPENHO EM,",
    "       KORVA_FIN.INDICE I",
    " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
    "   AND T.DATA_BAIXA IS NULL",
    "   AND (:MOEDA = 0 OR T.CODIGO_INDICE = :MOEDA)",
    "   AND (:CODIGO_EMPRESA = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO NC",
    "                    WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "                      AND NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)",
    "   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO",
    "   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE",
    "   AND EM.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO",
    "   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE) R",
    " WHERE R.VALOR_ABERTO > 0",
    " ORDER BY R.DATA_VENCIMENTO, R.SEQUENCIAL_TITULO_RECEBER"};

}  // namespace

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Titulos_Compensacao;
    SetName("F_Nota_Entrada_Detalhe_Titulos_Compensacao");
    SetCaption("Adicionar Títulos a Receber");
    Width = 860;
    Height = 420;
    ClearOnFree(F_Nota_Entrada_Detalhe_Titulos_Compensacao);
    Q_Titulo_Compensacao = Make<db::TQuery>(this, "Q_Titulo_Compensacao");
    Q_Titulo_Compensacao->SetDatabaseName("Data_Base");
    for (const char* l : kCandidatos) Q_Titulo_Compensacao->SQL().Add(l);
    // SELECIONADO is a computed column with no table column behind it, so posted marks have to
    // stay in the local cache.
    Q_Titulo_Compensacao->SetCachedUpdates(true);
    Q_Titulo_Compensacao->BeforeOpen = rtl::Bind(this, &Self::Q_Titulo_CompensacaoBeforeOpen);
    Q_Titulo_Compensacao->AfterOpen = rtl::Bind(this, &Self::Q_Titulo_CompensacaoAfterOpen);
    DS_Titulo_Compensacao = Make<db::TDataSource>(this, "DS_Titulo_Compensacao");
    DS_Titulo_Compensacao->SetDataSet(Q_Titulo_Compensacao);

    auto botao = [this](const char* nome, const char* titulo, const char* dica, int tag) {
        auto* b = Make<TSpeedButton>(this, ToolBar1, nome).Caption(titulo).Size(90, 26).Hint(dica).Get();
        b->Tag = tag;
        foundation_detail::ToolButtonLook(b);
        return b;
    };
    btnAdiciona = botao("btnAdiciona", "&OK", "Adiciona à Compensação", 1);
    B_Sair->SetCaption("&Cancela");
    B_Sair->Tag = 2;
    // The show's layout moves only tags below the bar's two buttons, so
    // "Cancela" keeps this place after "OK".
    B_Sair->Left = btnAdiciona->Width;
    grbTitulos = Make<TGroupBox>(this, this, "grbTitulos").Caption(" Selecionar Títulos ").Align(alClient);
    auto* marcas = Make<TPanel>(this, grbTitulos, "pnlMarcas").Align(alTop).Height(30).Get();
    auto marca = [&](const char* nome, const char* titulo, int left) {
        return Make<TSpeedButton>(this, marcas, nome).Caption(titulo).Hint(titulo).Bounds(left, 2, 120, 26).Get();
    };
    b_MarcarTodos = marca("b_MarcarTodos", "Selecionar Todos", 4);
    b_DesmarcarTodos = marca("b_DesmarcarTodos", "Desmarcar Todos", 128);
    b_InverterSelecao = marca("b_InverterSelecao", "Inverter Seleção", 252);
    grdTitulo = Make<TcxGrid>(this, grbTitulos, "grdTitulo").Align(alClient);
    view_Titulo = Make<TcxGridDBTableView>(this, grdTitulo, "view_Titulo");
    TcxGridDBTableView& v = *view_Titulo;
    v.DataController.SetDataSource(DS_Titulo_Compensacao);
    v.OptionsData.Deleting = false;
    v.OptionsData.Inserting = false;
    v.OptionsView.GroupByBox = false;
    v.OptionsView.Footer = true;
    const struct {
        const char* titulo;
        const char* campo;
        int largura;
    } colunas[] = {{"", "SELECIONADO", 24},           {"Empresa", "CODIGO_EMPRESA", 55},
                   {"Empresa Local", "CODIGO_EMPRESA_LOCAL", 55}, {"Espécie", "CODIGO_ESPECIE", 50},
                   {"Chave", "SEQUENCIAL_TITULO_RECEBER", 70}, {"Título", "NUMERO_TITULO", 90},
                   {"Emissão", "DATA_EMISSAO", 75},        {"Vencimento", "DATA_VENCIMENTO", 75},
                   {"Favorecido", "FAVORECIDO", 200},      {"Moeda", "CIFRA", 45},
                   {"Valor", "VALOR_ABERTO", 90}};
    // The field name also forms the component's name, so a field can appear only once in the list.
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, view_Titulo, std::string("view_Titulo") + c.campo).Get();
        col->Caption = c.titulo;
        col->DataBinding.FieldName = c.campo;
        // never narrower than the caption it shows (the mark's, without one
        // of its own, shows its field's name)
        col->Width = GridCaptionWidth(grdTitulo, col->DisplayCaption(), c.largura);
        // Editing is turned off column by column and given back to the mark alone after the loop.
        col->Options.Editing = false;
        // The pointer is caught here because the lines after the loop use it unconditionally; the
        // list must keep its SELECIONADO entry.
        if (std::string(c.campo) == "SELECIONADO") view_TituloSELECIONADO = col;
        // The footer adds up the open amounts of the listed titles, whether marked or not.
        if (std::string(c.campo) == "VALOR_ABERTO") v.DataController.Summary.FooterSummaryItems.Add(col, skSum, ",0.00");
    }
    // the mark is the only thing the clerk changes, posted at once
    view_TituloSELECIONADO->Options.Editing = true;
    // The 1 and 0 set here match the query's initial 0 and the values that the marking and
    // counting code tests.
    auto& caixa = view_TituloSELECIONADO->SetPropertiesClass<TcxCheckBoxProperties>();
    caixa.ValueChecked = 1;
    caixa.ValueUnchecked = 0;
    caixa.ImmediatePost = true;
    Make<TcxGridLevel>(this, grdTitulo, "grdTituloLevel1").Get()->SetGridView(view_Titulo);

    OnShow = rtl::Bind(this, &Self::FormShow);
    btnAdiciona->OnClick = rtl::Bind(this, &Self::btnAdicionaClick);
    B_Sair->OnClick = rtl::Bind(this, &Self::B_SairClick);
    b_MarcarTodos->OnClick = rtl::Bind(this, &Self::b_MarcarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &Self::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &Self::b_InverterSelecaoClick);
}

// Closing first makes the new parameters take effect. The note's key is not passed here, as the
// BeforeOpen handler supplies it during Open.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Abre(const rtl::Variant& CodigoCliente,
                                                       const rtl::Variant& CodigoEmpresa, const rtl::Variant& Moeda) {
    db::TQuery& q = *Q_Titulo_Compensacao;
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").SetValue(CodigoCliente);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(inbound_detalhe::NumV(CodigoEmpresa));
    q.ParamByName("MOEDA").SetAsFloat(inbound_detalhe::NumV(Moeda));
    q.Open();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    // Cleared at each show, so a confirmation from an earlier use of the form is not taken for a
    // new one.
    InseriuCompensacao = false;
}

// Binding at this point makes each opening use the current note, so titles already compensated by
// it drop out of the list.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Q_Titulo_CompensacaoBeforeOpen(db::TDataSet&) {
    Q_Titulo_Compensacao->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(vSequencialNotaEntrada);
}

// Zeros in the last places of the format are kept: 1234.5 shows as 1,234.50 under a locale with
// those separators, and 0 as 0.00.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Q_Titulo_CompensacaoAfterOpen(db::TDataSet&) {
    inbound_detalhe::FormataCampo(Q_Titulo_Compensacao, "VALOR_ABERTO", "###,###,##0.00");
}

// Calls fn once for each title the view lists, with the dataset placed on that title. Afterwards
// the clerk's row is restored and the controls are enabled again, also when fn throws. A closed
// query is left without any call.
template <class F>
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::PercorreTitulos(F&& fn) {
    db::TQuery& q = *Q_Titulo_Compensacao;
    if (!q.Active()) return;
    const db::TBookmark posicao = q.GetBookmark();
    // Keeps the bound controls from following every move of the cursor. Each way out below has to
    // pair it with EnableControls, or the grid would stay frozen.
    q.DisableControls();
    try {
        // the keys first: the walk moves the list, which the view follows
        const int coluna = view_Titulo->GetColumnByFieldName("SEQUENCIAL_TITULO_RECEBER")->Index();
        std::vector<rtl::Variant> chaves;
        // Rows are taken from the view and not from the dataset, so titles the grid does not list
        // are not touched.
        for (int r : view_Titulo->RowRecords()) chaves.push_back(view_Titulo->DataController.Values(r, coluna));
        // Going by key keeps the walk independent of row positions, which may shift as fn posts; a
        // key no longer found is skipped.
        for (const rtl::Variant& chave : chaves)
            if (q.Locate("SEQUENCIAL_TITULO_RECEBER", chave)) fn(q);
    } catch (...) {
        // The bookmark is tested first because the row it marks may no longer be reachable.
        if (q.BookmarkValid(posicao)) q.GotoBookmark(posicao);
        q.EnableControls();
        throw;
    }
    if (q.BookmarkValid(posicao)) q.GotoBookmark(posicao);
    q.EnableControls();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::marcaTitulos(int Valor) {
    PercorreTitulos([Valor](db::TQuery& q) {
        // A title that already has the wanted mark needs no edit. The return leaves only the
        // lambda, and the walk goes on to the next title.
        if (q.FieldByName("SELECIONADO").AsInteger() == Valor) return;
        q.Edit();
        q.FieldByName("SELECIONADO").SetAsInteger(Valor);
        q.Post();
    });
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::inverteSelecaoTitulos() {
    PercorreTitulos([](db::TQuery& q) {
        // Anything other than 1 counts as unmarked and becomes 1.
        const int novo = q.FieldByName("SELECIONADO").AsInteger() == 1 ? 0 : 1;
        q.Edit();
        q.FieldByName("SELECIONADO").SetAsInteger(novo);
        q.Post();
    });
}

// Counts by walking the listed titles, so a mark on a title outside the view is not included, and
// a closed query gives 0.
int TF_Nota_Entrada_Detalhe_Titulos_Compensacao::contaTitulosSelecionados() {
    int n = 0;
    PercorreTitulos([&n](db::TQuery& q) {
        if (q.FieldByName("SELECIONADO").AsString() == "1") ++n;
    });
    return n;
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick(rtl::TObject*) { marcaTitulos(1); }
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick(rtl::TObject*) { marcaTitulos(0); }
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick(rtl::TObject*) { inverteSelecaoTitulos(); }

// Clearing the flag before the base class closes the form lets the caller see that nothing was
// added.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick(rtl::TObject* Sender) {
    InseriuCompensacao = false;
    TF_Single_Form::B_SairClick(Sender);
}

// The steps depend on their order: the count refuses an empty choice through Recusa's exception,
// the list is emptied and refilled, and only then does the insert read it.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(rtl::TObject*) {
    // 1
    if (contaTitulosSelecionados() == 0) inbound_detalhe::Recusa("Não há Títulos selecionados!", vcl::mtWarning, nullptr);
    // 2
    U_KORVA::LimpaClausulaIn(3);
    PercorreTitulos([this](db::TQuery& q) {
        if (q.FieldByName("SELECIONADO").AsString() != "1") return;
        // The walk repeats the one used for counting, so the titles collected are the same ones
        // that were counted.
        U_KORVA::InsereClausulaIn(3, q.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        InseriuCompensacao = true;
    });
    // 3
    foundation_detail::Consulta i;
    // CHAVE = 3 must stay the same number as in the two calls above that empty and fill the list.
    // EXISTS makes one row for each title even if its key stood twice in the list.
    // SEQUENCIAL_TITULO_PAGAR stays null because these compensations come from receivable titles.
    i.Linha("INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO,")
        .Linha("       SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)")
        .Linha("SELECT NULL, :SEQUENCIAL_NOTA_ENTRADA, T.SEQUENCIAL_TITULO_RECEBER, NULL")
        .Linha("  FROM KORVA_FIN.TITULO_RECEBER T")
        .Linha(" WHERE EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3 and NUMERO = T.SEQUENCIAL_TITULO_RECEBER)")
        .Linha(" ORDER BY T.DATA_VENCIMENTO");
    // This is the same member that was bound when the list opened, so it must not change while the
    // form is in use, or the rows would go to a note the list was not filtered for.
    i.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(vSequencialNotaEntrada);
    i.ExecSQL();
    // 4
    Close();
}
