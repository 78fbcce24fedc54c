// The reservation dialogs' shared list: its statement, search and marks.
#include "sales/U_DigitacaoPedidoDetalheReservaSelecao.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Builds and runs the list that the reservation dialogs share, from the statement, key, search
// column and grid columns a derived dialog hands in. The constructor creates the controls and the
// query, and FormCreate keeps the unfiltered statement. A search rebuilds the statement from that
// copy and goes through Abre, which binds the item's product and reopens the list. Marks are edits
// of the SELECIONADO field held in the query's cache, so reopening the list starts again with
// nothing marked. AOwner must be the item form: the cast to a reference throws std::bad_cast for
// another kind of form, and Item is used for as long as the dialog lives.
TF_DigitacaoPedidoDetalheReservaSelecao::TF_DigitacaoPedidoDetalheReservaSelecao(
    rtl::TComponent* AOwner, const char* Nome, const char* Titulo, const char* TituloBusca, const char* Chave,
    const char* Busca, const std::string& Selecao, std::initializer_list<Coluna> Colunas)
    : TF_DetailGrid5(AOwner), Item(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(*AOwner)), chave_(Chave),
      busca_(Busca) {
    using namespace vcl;
    SetName(Nome);
    SetCaption(Titulo);
    Position = poScreenCenter;
    ClientWidth = 640;
    ClientHeight = 400;
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Reservar");

    auto* barra = Make<TPanel>(this, this, "pnlPesquisa").Align(alTop).Height(34).Caption("").Get();
    Word_Search = Make<TEdit>(this, barra, "Word_Search").Bounds(8, 6, 160, 21).TabStop(true);
    B_Pesquisa = Make<TSpeedButton>(this, barra, "B_Pesquisa").Caption(TituloBusca).Bounds(172, 4, 110, 25);
    b_SelecionarTodos = Make<TSpeedButton>(this, barra, "b_SelecionarTodos").Caption("Selecionar Todos")
                            .Bounds(300, 4, 110, 25);
    b_DesmarcarTodos = Make<TSpeedButton>(this, barra, "b_DesmarcarTodos").Caption("Desmarcar Todos")
                           .Bounds(414, 4, 110, 25);

    Q_Selecao = Make<db::TQuery>(this, "Q_Selecao");
    pedido_detalhe::Sql(*Q_Selecao, {});
    // The statement has to be in place before FormCreate runs, because the copy that searches
    // start from is taken there.
    Q_Selecao->SQL().SetText(Selecao);
    // Cached updates with an update object let the rows of a computed, grouped statement be
    // edited. Without them, setting a mark would need a table row to write to.
    Q_Selecao->SetCachedUpdates(true);
    UpdQ_Selecao = Make<db::TUpdateSQL>(this, "UpdQ_Selecao");  // the marks are never written
    Q_Selecao->SetUpdateObject(UpdQ_Selecao);
    DSQ_Selecao = Make<db::TDataSource>(this, "DSQ_Selecao");
    DSQ_Selecao->SetDataSet(Q_Selecao);

    cxGridSelecao = Make<TcxGrid>(this, this, "cxGridSelecao").Align(alClient);
    cxGridSelecaoDBTV = Make<TcxGridDBTableView>(this, cxGridSelecao, "cxGridSelecaoDBTV");
    Make<TcxGridLevel>(this, cxGridSelecao, "cxGridSelecaoLevel1")->SetGridView(cxGridSelecaoDBTV);
    cxGridSelecaoDBTV->DataController.SetDataSource(DSQ_Selecao);
    // The grid identifies its records by this key, and MarcaTodos passes the same values to
    // Locate. The field must therefore be unique per row of the statement.
    cxGridSelecaoDBTV->DataController.KeyFieldNames = Chave;
    cxGridSelecaoDBTV->OptionsData.Inserting = false;
    cxGridSelecaoDBTV->OptionsData.Deleting = false;
    // Adds a column bound to a field and read-only by default; only the mark column is opened for
    // editing afterwards.
    auto coluna = [&](const char* campo, const char* titulo) {
        auto* c = Make<TcxGridDBColumn>(this, cxGridSelecaoDBTV, std::string("cxGridSelecaoDBTV") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo)).Get();
        c->DataBinding.FieldName = campo;
        c->Options.Editing = false;
        return c;
    };
    auto* marca = coluna("SELECIONADO", "");
    auto& caixa = marca->SetPropertiesClass<TcxCheckBoxProperties>();
    // These two values must match the '0' that the statement selects and the "1" that the save
    // handlers look for, as in the pallet dialog.
    caixa.ValueChecked = "1";
    caixa.ValueUnchecked = "0";
    // A tick is posted to the query at once, so a save pressed straight afterwards already reads
    // the mark of the current row.
    caixa.ImmediatePost = true;
    marca->Options.Editing = true;
    for (const Coluna& c : Colunas) coluna(c.Campo, c.Titulo);

    OnCreate = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaSelecao::FormCreate);
    // Enter does not move between the controls of these dialogs.
    OnKeyPress = [](rtl::TObject*, char32_t&) {};
    B_Pesquisa->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaSelecao::B_PesquisaClick);
    Word_Search->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaSelecao::Word_SearchKeyDown);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaSelecao::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheReservaSelecao::b_DesmarcarTodosClick);
}

// Returns a statement with one row per free box, meant to be nested in a dialog's own SELECT; it
// expects the parameter :sequencial_produto. A box's date is the printed one, else the label's,
// else the production date. It must be at least TEMPO_INCUBACAO hours old: 48 gives SYSDATE - 2
// days. CONTEUDO is the box's quantity for products moved as 'L' and 1 otherwise, so three boxes
// of another product add up to 3. The -1 keeps the chamber test true for companies without a
// separation chamber, where comparing with null would drop the rows.
std::string TF_DigitacaoPedidoDetalheReservaSelecao::CaixasDisponiveis() {
    return "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, NVL(PA.ID_PALLET, L.ID_PALLET) ID_PALLET,\n"
           "       C.DESCRICAO CAMARA_DESCRICAO, E.DESCRICAO ENDERECO_DESCRICAO,\n"
           "       NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) DATA_PRODUCAO, L.DATA_VALIDADE,\n"
           "       DECODE(P.FORMA_MOVIMENTACAO, 'L', L.QUANTIDADE, 1) CONTEUDO\n"
           "  FROM KORVA_PCP.LOTE_ENTRADA L, KORVA_VEN.PRODUTO P, KORVA_PCP.PALLET PA,\n"
           "       KORVA_MAT.ENDERECO_ALMOXARIFADO E, KORVA_MAT.ALMOXARIFADO A, KORVA_MAT.CAMARA C,\n"
           "       KORVA_VEN.PARAMETROS PR\n"
           " WHERE L.SEQUENCIAL_PRODUTO = :sequencial_produto\n"
           "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
           "   AND P.PRINCIPAL = 1\n"
           "   AND NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) <= SYSDATE - NVL(P.TEMPO_INCUBACAO, 0) / 24\n"
           "   AND L.EXPEDIDO = 0\n"
           "   AND L.CANCELADO = 0\n"
           "   AND PA.ID_PALLET = L.ID_PALLET\n"
           "   AND PA.SITUACAO IN ('C', 'I')\n"
           "   AND E.ID_ENDERECO_ALMOXARIFADO = NVL(PA.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n"
           "   AND A.ID_ALMOXARIFADO = E.ID_ALMOXARIFADO\n"
           "   AND PR.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
           "   AND C.ID_CAMARA = E.ID_CAMARA\n"
           "   AND C.NAO_DISPONIVEL_VENDA = 0\n"
           "   AND C.ID_CAMARA <> NVL(PR.ID_CAMARA_SEPARACAO, -1)\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.LOTE_SEPARACAO_OCORRENCIA O\n"
           "                    WHERE O.ID_PALLET = PA.ID_PALLET AND O.DATA_ESTORNO IS NULL)\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_RESERVA_PALLET RP\n"
           "                    WHERE RP.ID_PALLET = PA.ID_PALLET)\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_RESERVA_CAIXA RC\n"
           "                    WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)\n";
}

void TF_DigitacaoPedidoDetalheReservaSelecao::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Taken once, before any search has added a condition to the text.
    SQL_Original = Q_Selecao->SQL().Text();
}

void TF_DigitacaoPedidoDetalheReservaSelecao::Abre() {
    Q_Selecao->Close();
    // Bound while the query is closed and on every opening, so the list follows the item that is
    // current in the item form.
    Q_Selecao->ParamByName("sequencial_produto").SetAsFloat(pedido_detalhe::Campo(Item.MainTable, "SEQUENCIAL_PRODUTO"));
    Q_Selecao->Open();
}

void TF_DigitacaoPedidoDetalheReservaSelecao::B_PesquisaClick(rtl::TObject*) {
    Q_Selecao->Close();
    // Starting from the stored text keeps conditions from piling up: a second search replaces the
    // first, and an empty box brings back the full list.
    Q_Selecao->SQL().SetText(SQL_Original);
    // The match is on any part of the number: 12 finds 12, 4123 and 7012.
    const std::string texto = rtl::Trim(Word_Search->Text());
    // The typed number travels as a quoted literal.
    if (!texto.empty()) Q_Selecao->SQL().Add(" WHERE " + busca_ + " LIKE " + rtl::QuotedStr("%" + texto + "%"));
    Abre();
}

void TF_DigitacaoPedidoDetalheReservaSelecao::Word_SearchKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    // Enter in the search box does the same as the button.
    if (Key == vcl::VK_RETURN) B_Pesquisa->Click();
}

void TF_DigitacaoPedidoDetalheReservaSelecao::b_SelecionarTodosClick(rtl::TObject*) { MarcaTodos(1); }
void TF_DigitacaoPedidoDetalheReservaSelecao::b_DesmarcarTodosClick(rtl::TObject*) { MarcaTodos(0); }

// Sets or clears the mark on the rows the grid currently lists; rows it does not list keep the
// mark they have. Any Valor other than 1 clears.
void TF_DigitacaoPedidoDetalheReservaSelecao::MarcaTodos(int Valor) {
    if (!Q_Selecao->Active()) return;
    Q_Selecao->First();
    // The keys first: locating a row moves the records the grid lists.
    std::vector<rtl::Variant> chaves;
    for (int registro : cxGridSelecaoDBTV->RowRecords())
        chaves.push_back(cxGridSelecaoDBTV->DataController.GetRecordId(registro));
    for (const rtl::Variant& chave : chaves) {
        // A key that is no longer found is skipped, so that the edit below cannot land on whatever
        // row happens to be current.
        if (!Q_Selecao->Locate(chave_, chave)) continue;
        Q_Selecao->Edit();
        Q_Selecao->FieldByName("SELECIONADO").SetAsString(Valor == 1 ? "1" : "0");
        Q_Selecao->Post();
    }
}

// Closing the question without an answer counts as No, since only mrYes gives true.
bool TF_DigitacaoPedidoDetalheReservaSelecao::Confirma(const char* Pergunta) {
    return vcl::MessageDlg(Pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) == vcl::mrYes;
}
