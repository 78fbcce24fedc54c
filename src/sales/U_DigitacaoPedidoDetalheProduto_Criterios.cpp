// The item form's shipping criteria (dates or lots to load, sale order,
// destination market of the slaughter) and its billing criteria (the
// product, unit and price the customer is billed in).
#include <memory>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;
using vcl::Make;

namespace {


// Asking Editando first leaves an edit or insert already under way as it is, so callers can use
// this before a field write without tracking the dataset's state.
void Edita(db::TDataSet* ds) {
    if (!Editando(ds)) ds->Edit();
}

// The choice of the shared lookup dialog written into the item's column;
// false when cancelled.
bool EscolheNoItem(db::TDataSet* item, const std::string& sql, int resultado, int campo, int operador, pgStyle estilo,
                   const char* coluna) {
    // The argument resultado is the position, counted from 1, of the select column whose value
    // comes back: the sale order lookup passes 1 for its leading ID_ORDEM_VENDA, the product
    // lookup 2 because DESCRICAO stands first. Reordering a select means changing this number with
    // it.
    const rtl::Variant v = PesquisaGlobal5()->Open(sql, resultado, campo, operador, estilo);
    if (v.IsNullOrEmpty()) return false;
    // The row enters edit mode after a value has been chosen, so a cancelled lookup leaves a
    // browsed item browsed and unmodified.
    Edita(item);
    item->FieldByName(coluna).SetValue(v);
    return true;
}

// The stored item's units counted through its product's composition.
double UnidadesDoItem(TF_DigitacaoPedidoDetalheProduto& f) {
    // The query reads the ITEM_PEDIDO row in the table and not the values on the screen, so
    // callers run GravaItemAntes first. Closing it makes the next Open run again with the current
    // key.
    f.Q_Peso->Close();
    f.Q_Peso->ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(f.MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    f.Q_Peso->Open();
    return Campo(f.Q_Peso, "QUANTIDADE");
}

// The criterion dialog for one action, released whatever the action did.
using DialogoCriterio = rtl::TFreeOnExit<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>;

// EAbort is the VCL's silent exception: the user sees this warning and no second error, while the
// click handler that called it goes no further.
void AvisoSim(const char* mensagem) {
    vcl::MessageDlg(mensagem, vcl::mtWarning, {vcl::mbYes}, 0);
    throw rtl::EAbort();
}

}  // namespace

// Builds the controls and queries of the shipping criteria and then wires the events. B_Adiciona,
// b_OrdemVenda, DBEdit9, btnDestinoAbate and the other controls that are wired but not made here
// must exist before the call, because they are dereferenced directly.
void TF_DigitacaoPedidoDetalheProduto::CriaCriterios(db::TDataSource* Fonte) {
    using namespace vcl;
    DBCheckBox2 = Make<TDBCheckBox>(this, pnlDesativarValidacaoOrdemVenda, "DBCheckBox2")
                      .Caption("Desativar Validação da Ordem de Venda").Bounds(4, 4, 280, 17);
    DBCheckBox2->SetDataSource(Fonte);
    DBCheckBox2->SetDataField("DESATIVAR_CONTRATO");
    // The field holds 1 or 0 as the box is checked or not; 1 switches the sale order validation
    // off, so the meaning is inverted against a usual "active" flag.
    DBCheckBox2->ValueChecked = "1";
    DBCheckBox2->ValueUnchecked = "0";

    auto* fifo = Make<TGroupBox>(this, TabSheet2, "gbCriterio").Caption(" FIFO / FEFO ").Bounds(320, 26, 220, 66).Get();
    Make<TLabel>(this, fifo, "lblCriterio").Caption("Critério").Pos(8, 16);
    RBDataProducao = Make<TRadioButton>(this, fifo, "RBDataProducao").Caption("Data de Produção").Bounds(60, 16, 150, 17);
    RbDataValidade = Make<TRadioButton>(this, fifo, "RbDataValidade").Caption("Data de Validade").Bounds(60, 38, 150, 17);
    // The click handlers are bound further down, once the grid has its columns. Checking the
    // default here therefore cannot run AjustaColunasCriterio, which indexes those columns,
    // against an empty grid.
    RBDataProducao->SetChecked(true);

    Q_CriterioExpedicao = Make<db::TQuery>(this, "Q_CriterioExpedicao");
    // Sorting by key puts the row with the lowest ID_CRITERIO_EXPEDICAO first after an open, and
    // the cursor starts there when AtualizaCriterioFIFO asks for the kind.
    Sql(*Q_CriterioExpedicao,
        {"SELECT /*PRG# 271*/ ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE,",
         "       USUARIO_CRIACAO, AUTOMATICO, NUMERO_LOTE, CRITERIO",
         "  FROM KORVA_VEN.CRITERIO_EXPEDICAO",
         " WHERE SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido",
         " ORDER BY ID_CRITERIO_EXPEDICAO"});
    // Posted rows wait in the dataset's cache until they are applied through the statements of the
    // update object below. Closing the query drops what was not applied, which
    // ReabreCriterioExpedicao relies on to get back to the table's content.
    Q_CriterioExpedicao->SetCachedUpdates(true);
    UpdQ_CriterioExpedicao = Make<db::TUpdateSQL>(this, "UpdQ_CriterioExpedicao");
    // AUTOMATICO is selected but left out of this insert and of the update, so the form never
    // writes it. The change and delete handlers read it to refuse rows marked 1.
    UpdQ_CriterioExpedicao->InsertSQL().SetText(
        "INSERT INTO KORVA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL,\n"
        "  DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)\n"
        "VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE,\n"
        "  :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)");
    // The OLD_ parameter carries the key as it was read, so the row is still found although the
    // key column is itself among those being set.
    UpdQ_CriterioExpedicao->ModifySQL().SetText(
        "UPDATE KORVA_VEN.CRITERIO_EXPEDICAO SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO,\n"
        "  SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL,\n"
        "  QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE,\n"
        "  CRITERIO = :CRITERIO\n"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    UpdQ_CriterioExpedicao->DeleteSQL().SetText(
        "DELETE FROM KORVA_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    Q_CriterioExpedicao->SetUpdateObject(UpdQ_CriterioExpedicao);
    DSQ_CriterioExpedicao = Make<db::TDataSource>(this, "DSQ_CriterioExpedicao");
    DSQ_CriterioExpedicao->SetDataSet(Q_CriterioExpedicao);

    // The item's units counted through the product's composition.
    Q_Peso = Make<db::TQuery>(this, "Q_Peso");
    // An item of 10 units whose product has composition rows of 2 and 3 gives 10 * 2 + 10 * 3 =
    // 50; without a composition it gives 10. Any unit type but 'U' counts as 0. UNION ALL matters:
    // two components of 2 must add up to 40, and a plain UNION would merge the equal rows into 20.
    Sql(*Q_Peso,
        {"SELECT /*PRG# 271*/ NVL(SUM(X.QUANTIDADE), 0) QUANTIDADE",
         "  FROM (SELECT DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, 0) QUANTIDADE",
         "          FROM KORVA_VEN.ITEM_PEDIDO I",
         "         WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
         "           AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.COMPOSICAO C",
         "                            WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)",
         "        UNION ALL",
         "        SELECT DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, 0) * C.QUANTIDADE",
         "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.COMPOSICAO C",
         "         WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
         "           AND C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) X"});

    DBGrid1 = Make<TDBGrid>(this, TabSheet2, "DBGrid1").Bounds(8, 158, 300, 110);
    DBGrid1->SetDataSource(DSQ_CriterioExpedicao);
    // Changes have to pass through the buttons, whose handlers save the item and set
    // situacao_alteracao and quantidade_pedido, the values the quantity check in BeforePost works
    // with. Typing in the grid would skip that preparation.
    DBGrid1->ReadOnly = true;
    // AjustaColunasCriterio addresses these columns by position, dates at 0 and 1 and quantity at
    // 2, so a column added or moved here must be followed there.
    for (const auto& [campo, titulo] : {std::pair{"DATA_INICIAL", "Data Inicial"}, std::pair{"DATA_FINAL", "Data Final"},
                                        std::pair{"QUANTIDADE", "Quantidade"}}) {
        TColumn* c = DBGrid1->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }
    B_Adiciona->Hint = "Inclui Itens Pedido";
    B_Altera->Hint = "Altera Itens Pedido";
    B_Exclui->Hint = "Exclui Itens Pedido";

    B_Adiciona->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_adicionaClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_alteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBGrid1DblClick);
    RBDataProducao->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick);
    RbDataValidade->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick);
    // The rules hang on the dataset and not on the dialog. The dialog is handed this same query,
    // so its insert fires AfterInsert for the keys, its post fires BeforePost for the checks, and
    // AfterPost then locks the kind.
    Q_CriterioExpedicao->AfterInsert = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert);
    Q_CriterioExpedicao->BeforePost = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost);
    Q_CriterioExpedicao->AfterPost = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterPost);
    Q_CriterioExpedicao->AfterDelete = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterDelete);
    b_OrdemVenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick);
    DBEdit9->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit);
    DBCheckBox2->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click);
    btnDestinoAbate->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick);
    dbedtDestinoAbate->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit);
}

// Posts what is pending in the item, so that SQL reading ITEM_PEDIDO sees it and child rows have a
// stored parent, then resumes editing. An item not being edited has nothing pending and is left
// alone. If Grava throws, the edit is not resumed and the caller's action stops too.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntes() {
    if (!Editando(Item())) return;
    Grava();
    // The user goes on typing where they were. An item that was being inserted comes back as an
    // edit of a stored row, so later code no longer finds it in insert state.
    Item()->Edit();
}

// False means the lot kind, for which there is no button here: BeforePost then writes "L" and
// clears the dates.
bool TF_DigitacaoPedidoDetalheProduto::CriterioPorData() const {
    return RBDataProducao->Checked() || RbDataValidade->Checked();
}

// ---- shipping criteria ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick(rtl::TObject*) {
    // Refused before the dialog is created and before the item is saved, so the warning leaves
    // nothing changed.
    if (Campo(Item(), "ID_CAMPANHA_FIFO") != 0)
        AvisoSim("Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
    DialogoCriterio dialogo(vcl::CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this));
    try {
        // The order counts: the save puts the typed quantity in the table, UnidadesDoItem reads it
        // from there, and the dialog comes last because its post is compared with
        // quantidade_pedido.
        GravaItemAntes();
        // Zero tells BeforePost that the row is new, so its quantity is added to the stored total
        // with nothing taken off first.
        situacao_alteracao = 0;
        quantidade_pedido = UnidadesDoItem(*this);
        dialogo->NovoRegistro(Q_CriterioExpedicao);
    } catch (...) {
        // The reload also runs when the dialog fails or aborts, so a half-made row does not stay
        // in the grid. Rethrowing keeps the failure visible to whoever raised the click.
        ReabreCriterioExpedicao();
        throw;
    }
    ReabreCriterioExpedicao();
}

void TF_DigitacaoPedidoDetalheProduto::b_alteraClick(rtl::TObject*) {
    // A double click on the grid arrives here as well, also when it has no rows, and there is then
    // no record to change.
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    if (Campo(Q_CriterioExpedicao, "AUTOMATICO") == 1)
        AvisoSim("Critério de Expedição incluido automaticamente, não será possível Alterar !");
    DialogoCriterio dialogo(vcl::CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this));
    GravaItemAntes();
    // Taken before the dialog opens, since the dialog overwrites QUANTIDADE in this same row and
    // BeforePost still needs the earlier figure to take it out of the stored total.
    peso_anterior = static_cast<int>(Campo(Q_CriterioExpedicao, "QUANTIDADE"));
    situacao_alteracao = 1;
    quantidade_pedido = UnidadesDoItem(*this);
    dialogo->AlteraRegistro(Q_CriterioExpedicao);
}

// Through the button: a shipped item or a locked order greys "&Altera", and
// the grid stays enabled.
void TF_DigitacaoPedidoDetalheProduto::DBGrid1DblClick(rtl::TObject*) { B_Altera->Click(); }

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(rtl::TObject*) {
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    if (Campo(Q_CriterioExpedicao, "AUTOMATICO") == 1)
        AvisoSim("Critério de Expedição incluido automaticamente, não será possível Excluir !");
    DialogoCriterio dialogo(vcl::CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this));
    // Plays the part of a finally block: it runs after a successful deletion and after a failed
    // one, so the list is reloaded and criterio becomes 1 on both paths.
    auto depois = [&] {
        ReabreCriterioExpedicao();
        criterio = 1;
    };
    try {
        dialogo->ExcluiRegistro(Q_CriterioExpedicao);
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

// Picking a kind changes the visible columns and writes nothing; the letter reaches a row when
// that row is posted.
void TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick(rtl::TObject*) { AjustaColunasCriterio(); }
void TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick(rtl::TObject*) { AjustaColunasCriterio(); }

// Gives a new row its own key and ties it to the item. The item's key is copied as it stands,
// which is why b_adicionaClick saves the item before the dialog inserts.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_CRITERIO_EXPEDICAO").SetAsFloat(U_KORVA::RetornaSequencia("Korva_Ven.SQ_Criterio_Expedicao"));
    DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(db::TDataSet& DataSet) {
    DataSet.FieldByName("USUARIO_CRIACAO").SetAsString(U_KORVA::RetornaUsuario());
    // A criterion carries either dates or a lot. Whatever was typed for the other kind is cleared,
    // so a row cannot be stored with both.
    if (CriterioPorData()) {
        DataSet.FieldByName("NUMERO_LOTE").Clear();
    } else {
        DataSet.FieldByName("DATA_INICIAL").Clear();
        DataSet.FieldByName("DATA_FINAL").Clear();
    }
    DataSet.FieldByName("CRITERIO").SetAsString(RBDataProducao->Checked() ? "P" : RbDataValidade->Checked() ? "V" : "L");
    // The limit is counted in units, so an item sold by another measure is posted without a
    // quantity check.
    if (Texto(Item(), "TIPO_UNIDADE_MEDIDA") != "U") return;
    db::TQuery q(this);
    // The total comes from the table, so a row being changed is still in it with its former
    // quantity, and a row being inserted is not in it yet.
    Sql(q, {"SELECT /*PRG# 271*/ NVL(SUM(C.QUANTIDADE), 0) TOTAL",
            "  FROM KORVA_VEN.CRITERIO_EXPEDICAO C, KORVA_VEN.ITEM_PEDIDO I",
            " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
            "   AND I.SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO",
            "   AND I.TIPO_UNIDADE_MEDIDA = 'U'"});
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    q.Open();
    double total = Campo(&q, "TOTAL");
    // With stored rows of 30 and 20 and the second changed to 25, the sum is 50 - 20 + 25 = 55.
    // Without the subtraction it would be 75, and a valid change to an item of 55 units would be
    // refused.
    if (situacao_alteracao == 1) total -= peso_anterior;
    total += Campo(&DataSet, "QUANTIDADE");
    // Reaching the item's units exactly is allowed; one more is refused. The figure compared is
    // the one multiplied by the composition, which is why the message explains it to a user who
    // typed a smaller quantity.
    if (total > quantidade_pedido) {
        vcl::MessageDlg("Quantidade do critério(" + rtl::FloatToStr(total) +
                            ") deve ser menor ou igual a quantidade do Pedido(" + rtl::FloatToStr(quantidade_pedido) +
                            ")!!\r\rObs: Aqui é considerado a quantidade da composição do produto.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        // An exception in BeforePost stops the post, so the row stays in the dialog's hands with
        // what was typed.
        throw rtl::EAbort();
    }
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterPost(db::TDataSet&) { AtualizaCriterioFIFO(); }
// Deleting the last criterion leaves the query empty, and the refresh then frees the two date
// buttons for a new choice.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterDelete(db::TDataSet&) { AtualizaCriterioFIFO(); }

// The parameter takes effect at Open, so the query is closed first; rows of a previously shown
// item would otherwise stay in the grid.
void TF_DigitacaoPedidoDetalheProduto::ReabreCriterioExpedicao() {
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName("sequencial_item_pedido")
        .SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    Q_CriterioExpedicao->Open();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioFIFO() {
    // Once an item has criteria, their kind is fixed by the first ones.
    const bool vazio = !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty();
    // A query that is not open counts as empty, so the choice is also free before the criteria
    // have been read.
    RBDataProducao->SetEnabled(vazio);
    RbDataValidade->SetEnabled(vazio);
    // With no rows there is no stored kind to show, and the user's current choice is kept.
    if (!vazio) {
        const std::string tipo = Texto(Q_CriterioExpedicao, "CRITERIO");
        // a lot criterion leaves both unchecked
        RBDataProducao->SetChecked(tipo == "P");
        RbDataValidade->SetChecked(tipo == "V");
    }
    // Called directly and not left to the button clicks, so the columns are also right when the
    // list is empty or both buttons have just been unchecked for a lot.
    AjustaColunasCriterio();
}

// The positions follow the order in which CriaCriterios added the columns; the date pair and the
// quantity take turns, depending on the kind.
void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio() {
    const bool porData = CriterioPorData();
    DBGrid1->Columns[0]->Visible = porData;
    DBGrid1->Columns[1]->Visible = porData;
    DBGrid1->Columns[2]->Visible = !porData;
}

// ---- sale order and destination market ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(rtl::TObject*) {
    // The product on the screen: the row gets its key only when posted, so
    // a new item has it from its product edit alone.
    const double produto = sequencial_produto != 0 ? sequencial_produto : Campo(Item(), "SEQUENCIAL_PRODUTO");
    // The parameter must be in place before EscolheNoItem opens the lookup, because the select
    // names :SEQUENCIAL_PRODUTO and lists the sale orders that contain this product.
    PesquisaGlobal5()->Parametros.CreateParam(db::ftFloat, "SEQUENCIAL_PRODUTO").SetAsFloat(produto);
    const char* const sql =
        "SELECT OV.ID_ORDEM_VENDA \"Código\", OV.DESCRICAO \"Descrição\" FROM KORVA_VEN.ORDEM_VENDA OV "
        "WHERE EXISTS (SELECT 1 FROM KORVA_VEN.ORDEM_VENDA_ITEM OI WHERE OI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA "
        "AND OI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";
    // Writing the field from code does not count as leaving the edit, so its exit handler is
    // called by hand to bring in the description.
    if (EscolheNoItem(Item(), sql, 1, 2, 3, pgWordSearch, "ID_ORDEM_VENDA")) DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(rtl::TObject*) {
    db::TQuery* item = Item();
    // Tabbing through the field of an item that is merely shown must not write to it.
    if (!Editando(item)) return;
    item->FieldByName("DESC_ORDEM_VENDA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "",
                                        item->FieldByName("ID_ORDEM_VENDA").Value()));
}

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(rtl::TObject*) {
    db::TQuery* item = Item();
    // A click can come before the form has an open item. For a shipped item the sale order
    // controls stay in whatever state they were given elsewhere.
    if (!item || !item->Active() || Campo(item, "EXPEDIDO") != 0) return;
    const bool desativada = DBCheckBox2->Checked();
    DBEdit9->SetEnabled(!desativada);
    DBText9->SetEnabled(!desativada);
    b_OrdemVenda->SetEnabled(!desativada);
    DBEdit9->Color = desativada ? vcl::clMenu : vcl::clWindow;
    // Ticking the box drops the order already chosen, so an item without validation does not keep
    // a reference. Outside an edit just the look changes, since a field cannot be written in
    // browse state.
    if (desativada && Editando(item)) {
        item->FieldByName("ID_ORDEM_VENDA").Clear();
        item->FieldByName("DESC_ORDEM_VENDA").Clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(rtl::TObject*) {
    // The list and the exit handler use the same condition, where a missing ATIVO counts as
    // active, so a destination picked here is found again when its name is looked up.
    if (EscolheNoItem(Item(),
                      "SELECT ID_DESTINO_ABATE \"Código\", DESCRICAO \"Descrição\", SIGLA \"Sigla\" "
                      "FROM KORVA_PEC.DESTINO_ABATE WHERE NVL(ATIVO,1) = 1",
                      1, 2, 3, pgWordSearch, "ID_DESTINO_ABATE"))
        dbedtDestinoAbateExit(dbedtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(rtl::TObject*) {
    db::TQuery* item = Item();
    db::TField& id = item->FieldByName("ID_DESTINO_ABATE");
    db::TField& descricao = item->FieldByName("DESCRICAO_DESTINO_ABATE");
    if (id.IsNull()) {
        // An empty code needs no name. The edit is opened only when an old name has to go, so
        // passing through an empty field does not mark the item as changed.
        if (!descricao.IsNull()) {
            Edita(item);
            descricao.Clear();
        }
        return;
    }
    const rtl::Variant nome =
        U_KORVA::RetornaCampo("KORVA_PEC.DESTINO_ABATE", "DESCRICAO", "ID_DESTINO_ABATE", "NVL(ATIVO,1) = 1 ", id.Value());
    Edita(item);
    // The name is written before it is tested: when nothing is found the old description is
    // already gone, and the code is cleared after the message. Leaving the field again then meets
    // two empty fields and ends quietly.
    descricao.SetValue(nome);
    if (nome.IsNullOrEmpty()) {
        vcl::MessageDlg("Destino Abate não cadastrado ou inativo!", vcl::mtWarning, {vcl::mbOK}, 0);
        id.Clear();
        throw rtl::EAbort();
    }
}

// ---- billing criteria ----------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaFaturamento(db::TDataSource* Fonte) {
    using namespace vcl;
    // The member pointer is taken by reference, so the control made here is the one the other
    // methods reach through the form.
    auto texto = [&](TDBText*& t, const char* nome, const char* campo, int x, int y) {
        t = Make<TDBText>(this, TabSheet3, nome).Bounds(x, y, 260, 15).Get();
        t->SetDataSource(Fonte);
        t->SetDataField(campo);
    };
    auto edit = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campo, int x, int y) {
        // The label is named "lbl" plus the edit's name, the pattern the FindComponent call below
        // uses for DBEdit6.
        Make<TLabel>(this, TabSheet3, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, TabSheet3, nome).Bounds(x, y + 16, 100, 21).TabStop(true);
        e->SetDataSource(Fonte);
        e->SetDataField(campo);
    };
    texto(DBText6, "DBText6", "NOME_PRODUTO_FATURAMENTO", 118, 24);
    texto(DBText7, "DBText7", "DESC_UNIDADE_MEDIDA_FAT", 118, 70);
    // The exit handler compares the typed code with the table exactly, so lower case input is
    // turned into capitals as it is typed.
    DBEdit6->CharCase = ecUpperCase;
    edit(DBEdit7, "DBEdit7", "Quantidade Faturamento", "QUANTIDADE_FATURAMENTO", 8, 96);
    edit(DBEdit8, "DBEdit8", "Valor Unitário Faturamento", "VALOR_UNITARIO_FATURAMENTO", 120, 96);
    Make<TLabel>(this, TabSheet3, "lblTotalFaturamento").Caption("Total Pedido").Pos(232, 96);
    // Shown as text and not as an edit, because CalculaValorFaturamento derives it from the
    // quantity and the unit price.
    texto(DBText8, "DBText8", "VALOR_TOTAL_FATURAMENTO", 232, 116);
    if (auto* l = dynamic_cast<TLabel*>(FindComponent("lblDBEdit6"))) l->SetCaption("Código Unidade Medida");

    b_DescFaturamento->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick);
    DBEdit4->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit);
    btnUnidade->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick);
    DBEdit6->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit);
    DBEdit7->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit7Exit);
    DBEdit8->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit8Exit);
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(rtl::TObject*) {
    // CanFocus is asked first, as the VCL raises an exception when a hidden or disabled control is
    // given the focus.
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    if (EscolheNoItem(Item(),
                      "SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\" "
                      "FROM KORVA_VEN.PRODUTO ORDER BY DESCRICAO",
                      2, 2, 3, pgWordSearch, "CODIGO_PRODUTO_FATURAMENTO"))
        DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(rtl::TObject*) {
    db::TQuery* item = Item();
    const rtl::Variant nome = U_KORVA::RetornaCampo("korva_ven.produto", "descricao", "codigo_produto", "",
                                                    item->FieldByName("CODIGO_PRODUTO_FATURAMENTO").Value());
    // With no name found and none shown there is nothing to write, and the item is not put into
    // edit. If an old name is still there, it goes on to be replaced by the empty result, so it
    // does not stand beside a code it does not belong to.
    if (nome.IsNullOrEmpty() && item->FieldByName("NOME_PRODUTO_FATURAMENTO").IsNull()) return;
    Edita(item);
    item->FieldByName("NOME_PRODUTO_FATURAMENTO").SetValue(nome);
}

namespace {

// The product whose units the customer may be billed in: the billing
// product when there is one, else the product sold.
std::string ProdutoUnidades(db::TDataSet* item) {
    // The unit list and the check on leaving the unit field both take the product from here, so
    // they judge by the same one. Trimming makes a code of blanks count as missing.
    const std::string faturamento = rtl::Trim(Texto(item, "CODIGO_PRODUTO_FATURAMENTO"));
    return faturamento.empty() ? rtl::Trim(Texto(item, "CODIGO_PRODUTO")) : faturamento;
}

// Shared by the list and the check, so a unit offered by one is accepted by the other. It ends
// inside the WHERE clause: users put their SELECT in front and add conditions with AND.
const char* const kUnidadesPermitidas =
    " FROM KORVA_MAT.UNIDADE_MEDIDA U, KORVA_MAT.CONVERSAO_UNIDADE C, KORVA_VEN.PRODUTO P"
    " WHERE C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO";

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(rtl::TObject*) {
    if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
    const std::string sql = std::string("SELECT U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\"") +
                            kUnidadesPermitidas + " AND P.CODIGO_PRODUTO = " +
                            rtl::QuotedStr(ProdutoUnidades(Item()));
    if (EscolheNoItem(Item(), sql, 2, 2, 1, pgSingle, "UNIDADE_MEDIDA_FATURAMENTO")) DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(rtl::TObject*) {
    db::TQuery* item = Item();
    const std::string unidade = rtl::Trim(Texto(item, "UNIDADE_MEDIDA_FATURAMENTO"));
    db::TField& descricao = item->FieldByName("DESC_UNIDADE_MEDIDA_FAT");
    if (unidade.empty()) {
        if (!descricao.IsNull()) {
            Edita(item);
            descricao.Clear();
        }
        return;
    }
    db::TQuery q(this);
    Sql(q, {});
    q.SQL().Add(std::string("SELECT /*PRG# 271*/ U.DESCRICAO") + kUnidadesPermitidas);
    q.SQL().Add(" AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND U.CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA");
    // The unit is checked against the product of the moment. Setting another billing product later
    // does not run this check again; the unit field has to be left once more.
    q.ParamByName("CODIGO_PRODUTO").SetAsString(ProdutoUnidades(item));
    q.ParamByName("CODIGO_UNIDADE_MEDIDA").SetAsString(unidade);
    q.Open();
    Edita(item);
    // No row means the product has no conversion to this unit. The description is cleared while
    // the code stays as typed, so the user can correct it.
    if (q.IsEmpty()) {
        vcl::MessageDlg("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                        "unidade do cadastro de produto.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        descricao.Clear();
        throw rtl::EAbort();
    }
    descricao.SetValue(q.Fields(0).Value());
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit7Exit(rtl::TObject*) { CalculaValorFaturamento(); }
void TF_DigitacaoPedidoDetalheProduto::DBEdit8Exit(rtl::TObject*) { CalculaValorFaturamento(); }

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    db::TQuery* item = Item();
    Edita(item);
    // The factors are multiplied as Exato values and turned into a double once, at the end. With
    // plain doubles 3 * 0.1 gives 0.30000000000000004. A quantity or price not yet filled in
    // counts as 0 and makes the total 0.
    item->FieldByName("VALOR_TOTAL_FATURAMENTO")
        .SetAsFloat((U_Geral::Exato(Campo(item, "QUANTIDADE_FATURAMENTO")) *
                     U_Geral::Exato(Campo(item, "VALOR_UNITARIO_FATURAMENTO")))
                        .ToDouble());
}
