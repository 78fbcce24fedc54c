// The items of the return order: the returned products copied in, a
// product replaced by its composition, and the price checks of each save.
#include <cmath>
#include <set>
#include <string>

#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

namespace {

// Two decimals, ties to even, on the decimal the value reads as.
double Round2(double v) { return U_Geral::Arredonda(v, 2); }

// The text carries the price that was not reached, so each caller passes the figure it has just
// compared: the base, promotion, released or minimum price.
std::string Minimo(double valor) {
    return rtl::Format("Valor unitário não pode ser menor que %.2F !", {rtl::Variant(valor)});
}

// The column is found by its field name, not by its position, so moving columns in CriaItens does
// not break it. When no column shows QUANTIDADE, the selection stays where it was.
void FocaQuantidade(vcl::TDBGrid* g) {
    for (int i = 0; i < g->Columns.Count(); ++i)
        if (g->Columns[i]->FieldName == "QUANTIDADE") g->SetSelectedIndex(i);
}

}  // namespace

// Builds the item query, its update statements, the buttons and the grid, and binds the handlers
// last. tsProdutos, DS_Peso and Q_Peso are used by this unit but not created here, so they have to
// exist before the items are built and opened.
void TF_DevolucaoDigitacaoPedido::CriaItens() {
    using namespace vcl;
    using Self = TF_DevolucaoDigitacaoPedido;
    // A unit item is priced by weight: 10 units of 2.5 kg net at 4.00 give 100.00, while 10 kg at
    // 4.00 give 40.00. The stored codes U and P leave the query as UN and KG, and
    // Q_Item_PedidoBeforePost turns them back before a save. SUM with OVER () repeats the order's
    // total on every row, so it can be read from whichever row is current.
    Q_Item_Pedido = billing_detail::ConsultaNomeada(this, "Q_Item_Pedido", {
        "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,",
        "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,",
        "       I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO, I.QUANTIDADE_FATURAMENTO,",
        "       I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO,",
        "       I.VALOR_UNITARIO_MINIMO,",
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,",
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,",
        "       P.CODIGO_PRODUTO, P.NOME, P.SEQUENCIAL_LINHA, P.PESO_BRUTO,",
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN ROUND(I.QUANTIDADE * P.PESO_LIQUIDO * I.VALOR_UNITARIO, 2)",
        "            ELSE ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2) END VALOR_TOTAL,",
        "       ROUND(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN ROUND(I.QUANTIDADE * P.PESO_LIQUIDO * I.VALOR_UNITARIO, 2)",
        "                      ELSE ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2) END) OVER (), 2) VALOR_TOTAL_GERAL,",
        // Return orders are priced in reais only.
        "       TO_NUMBER(NULL) VALOR_TOTAL_US,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
        "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
        "           AND NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) = I.SEQUENCIAL_PRODUTO) EXPEDIDO",
        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND I.SEQUENCIAL_ITEM_PEDIDO > 0",
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
    });
    // With cached updates a Post or Delete changes only the local cache. Nothing reaches the
    // database until ApplyUpdates runs, which Q_Item_PedidoAfterPost and Q_Item_PedidoAfterDelete
    // take care of.
    Q_Item_Pedido->SetCachedUpdates(true);
    UPD_Item_Pedido = Make<db::TUpdateSQL>(this, "UPD_Item_Pedido");
    // The query joins two tables and computes columns, so the update is written by hand and names
    // only columns of ITEM_PEDIDO. VALOR_TOTAL is calculated by the select and has no place here.
    // Each placeholder has to match a field name of Q_Item_Pedido.
    UPD_Item_Pedido->ModifySQL().Add(
        "UPDATE /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,");
    UPD_Item_Pedido->ModifySQL().Add(
        "       VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO,"
        " TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,");
    UPD_Item_Pedido->ModifySQL().Add(
        "       VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO = "
        ":UNIDADE_MEDIDA_FATURAMENTO,");
    UPD_Item_Pedido->ModifySQL().Add(
        "       QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,");
    UPD_Item_Pedido->ModifySQL().Add("       VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO");
    // The OLD_ prefix binds the key as the row was fetched, so the statement finds the stored item
    // whatever the edited row holds.
    UPD_Item_Pedido->ModifySQL().Add(" WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    UPD_Item_Pedido->DeleteSQL().Add(
        "DELETE /*PRG #5122*/ FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_Item_Pedido->SetUpdateObject(UPD_Item_Pedido);
    DS_Item_Pedido = Make<db::TDataSource>(this, "DS_Item_Pedido");
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);
    // Set as an open handler because AbreItens reopens the query after each save and each change
    // of the item list, and the display formats have to be in place every time.
    Q_Item_Pedido->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"VALOR_TOTAL", "DESCONTO"}, "#,###,###,##0.00");
        billing_detail::Formato(d, {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE",
                                    "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"},
                                "###,##0.00");
    };
    // One save passes through these in order: BeforePost converts the unit code, checks the price
    // and may refuse, then AfterPost writes the row and reloads the list. A deletion is written in
    // AfterDelete, and BeforeInsert blocks new rows from the grid.
    Q_Item_Pedido->BeforePost = rtl::Bind(this, &Self::Q_Item_PedidoBeforePost);
    Q_Item_Pedido->AfterPost = rtl::Bind(this, &Self::Q_Item_PedidoAfterPost);
    Q_Item_Pedido->AfterDelete = rtl::Bind(this, &Self::Q_Item_PedidoAfterDelete);
    Q_Item_Pedido->BeforeInsert = rtl::Bind(this, &Self::Q_Item_PedidoBeforeInsert);
    // Opened only by Q_Item_PedidoBeforePost, which fills the fifteen parameters by name. A
    // parameter added or renamed here has to change there as well.
    Q_PPL_TABELA_PRECO = billing_detail::ConsultaNomeada(this, "Q_PPL_TABELA_PRECO", {
        "SELECT * FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,",
        "       :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQUENCIAL_CONDICAO_PAGAMENTO, :DATA_EMISSAO, :SEQUENCIAL_LINHA,",
        "       :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :ID_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO,",
        "       :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO))",
    });

    TPanel* botoes = Make<TPanel>(this, tsProdutos, "pnlBotoesItens").Align(alTop).Height(34);
    B_AdicionaItens = Make<TButton>(this, botoes, "B_AdicionaItens").Caption("&Adiciona Itens").Bounds(4, 4, 110, 25);
    B_Composicao = Make<TButton>(this, botoes, "B_Composicao").Caption("&Composição").Bounds(120, 4, 110, 25);
    B_ExcluiItem = Make<TSpeedButton>(this, botoes, "B_ExcluiItem").Caption("Exclui Item").Bounds(236, 4, 90, 25);
    TPanel* totais = Make<TPanel>(this, tsProdutos, "pnlTotais").Align(alBottom).Height(30);
    Make<TLabel>(this, totais, "lblValorTotal").Caption("Valor Total Pedido").Pos(8, 8);
    txtValorTotal = Make<TDBText>(this, totais, "txtValorTotal").Bounds(130, 8, 100, 17);
    // The total comes from the current row of the item query. DBGridItensColExit changes only the
    // row's own VALOR_TOTAL, so this figure follows an edit once the row is saved and AbreItens
    // has read the list again.
    txtValorTotal->SetDataSource(DS_Item_Pedido);
    txtValorTotal->SetDataField("VALOR_TOTAL_GERAL");
    Make<TLabel>(this, totais, "lblPesoTotal").Caption("Peso Total Pedido").Pos(260, 8);
    txtPesoTotal = Make<TDBText>(this, totais, "txtPesoTotal").Bounds(380, 8, 100, 17);
    txtPesoTotal->SetDataSource(DS_Peso);
    txtPesoTotal->SetDataField("PESO_BRUTO");
    DBGridItens = Make<TDBGrid>(this, tsProdutos, "DBGridItens").Align(alClient);
    DBGridItens->SetDataSource(DS_Item_Pedido);
    const struct {
        const char* Campo;
        const char* Titulo;
        // True for what the user must not type: the product's code and name, and the calculated
        // total. It closes only the grid column, so code can still set the field, as
        // DBGridItensColExit does with VALOR_TOTAL.
        bool SoLeitura;
    } colunas[] = {{"CODIGO_PRODUTO", "Produto", true},
                   {"NOME", "Descrição", true},
                   {"DATA_VALIDADE", "Validade", false},
                   {"QUANTIDADE", "Quantidade", false},
                   {"TIPO_UNIDADE_MEDIDA", "Und", false},
                   {"VALOR_UNITARIO", "Unitário", false},
                   {"VALOR_TOTAL", "Total", true},
                   {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", false},
                   {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", false},
                   {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento", false}};
    for (const auto& c : colunas) {
        TColumn* col = DBGridItens->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->ReadOnly = c.SoLeitura;
    }
    B_AdicionaItens->OnClick = rtl::Bind(this, &Self::B_AdicionaItensClick);
    B_Composicao->OnClick = rtl::Bind(this, &Self::B_ComposicaoClick);
    B_ExcluiItem->OnClick = rtl::Bind(this, &Self::B_ExcluiItemClick);
    DBGridItens->OnKeyPress = rtl::Bind(this, &Self::DBGridItensKeyPress);
    DBGridItens->OnColExit = rtl::Bind(this, &Self::DBGridItensColExit);
    // Entering a cell puts the row into edit. DBGridItensKeyPress and DBGridItensColExit change a
    // field only in dsEdit, so without this a unit letter or a new total would not be applied to a
    // row that is merely being browsed.
    DBGridItens->OnColEnter = [this](rtl::TObject*) {
        if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() && Q_Item_Pedido->State() == db::dsBrowse)
            Q_Item_Pedido->Edit();
    };
    DBGridItens->OnTitleClick = [this](TColumn* Column) { C_PesquisaGlobal::OrdenaColunaPesquisa(DBGridItens, Column); };
}

// Both queries are reopened for the same order, so the total weight does not lag behind the items.
// Reopening loses the current row, and a caller that needs it has to locate it again, as
// Q_Item_PedidoAfterPost does.
void TF_DevolucaoDigitacaoPedido::AbreItens() {
    const rtl::Variant pedido = Pedido()->FieldByName("SEQUENCIAL_PEDIDO").Value();
    Reabre(*Q_Item_Pedido, {{"SEQUENCIAL_PEDIDO", pedido}});
    Reabre(*Q_Peso, {{"SEQUENCIAL_PEDIDO", pedido}});
}

// Only a setting that reads as the number 1 turns the price table check on. A setting that cannot
// be read counts as off, and then step 5 of Q_Item_PedidoBeforePost is skipped and no price floor
// is applied.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        return Num(U_KORVA::RetornaConfiguracao("UTILIZA_TABELA_PRECO")) == 1;
    } catch (const rtl::Exception&) {
        return false;
    }
}

// Copies the rows of the return's in-memory table into ITEM_PEDIDO by direct SQL, because the item
// dataset refuses inserts. The list is reopened at the end to show them. Without the return form
// there is nothing to copy from, and the click does nothing.
void TF_DevolucaoDigitacaoPedido::B_AdicionaItensClick(rtl::TObject*) {
    if (!B_AdicionaItens->Enabled() || !B_AdicionaItens->Visible()) return;
    db::TQuery* p = Pedido();
    TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    if (!d) return;
    const bool refaturamento = d->DedureRadioGroup1->ItemIndex() == 1;
    // An order still being typed is saved first, so that its number is stored before the link row
    // and the items refer to it. Edit then reopens the order for the user, who may go on changing
    // its other fields.
    if (p->State() == db::dsEdit || p->State() == db::dsInsert) {
        Grava();
        Executa({" INSERT INTO /*PRG #5122*/ korva_ven.devolucao_pedido_refaturado ",
                 " (id_devolucao_pedido_refaturado, id_devolucao_pedido, sequencial_pedido) ",
                 " VALUES (korva_ven.sq_devolucao_pedido_refaturado.nextval, :id_devolucao_pedido, :sequencial_pedido)"},
                {{"id_devolucao_pedido", rtl::Variant(d->ID_DEVOLUCAO_PEDIDO)},
                 {"sequencial_pedido", p->FieldByName("SEQUENCIAL_PEDIDO").Value()}});
        p->Edit();
    }
    const rtl::Variant pedido = p->FieldByName("SEQUENCIAL_PEDIDO").Value();
    db::TMemTable* itens = d->Q_WorkItemPedido;
    // A product the return lists on several rows gets one item with all of
    // them; an item the order held before is left as it is.
    std::set<double> inseridos;
    itens->First();
    while (!itens->Eof()) {
        auto campo = [&](const char* n) { return itens->FieldByName(n).Value(); };
        const rtl::Variant produto = campo("SEQUENCIAL_PRODUTO");
        const bool unidade = rtl::VarToStr(campo("TIPO_UNIDADE_MEDIDA")) == "U";
        // An item sold by unit is counted in boxes. A row of type U with 12 boxes and a QUANTIDADE
        // of 180 enters the order as 12; a row of another type enters as 180.
        const rtl::Variant quantidade = unidade ? campo("QUANTIDADE_CAIXAS") : campo("QUANTIDADE");
        const rtl::Variant carregar = Valor(
            {"SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p"},
            {{"p", produto}});
        rtl::Variant existente;
        // The order is asked again for every row, so an item inserted a moment ago by this same
        // loop is found too. A lookup that throws is treated like one that finds nothing, and the
        // row goes on to the insert.
        try {
            existente = Valor({"SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :p",
                               "   AND SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(Num(pedido))},
                              {{"p", produto}});
        } catch (const rtl::Exception&) {
            existente = rtl::Variant();
        }
        // With rows of 10 and 5 for one product, the first inserts an item of 10 and the second
        // raises it to 15. If the order already had the product before the click, the set does not
        // hold it and neither branch runs. In Oracle a null plus a number is null, so an item
        // whose first row had no billing quantity keeps none.
        if (!existente.IsNullOrEmpty() && inseridos.count(Num(produto))) {
            Executa({"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = NVL(QUANTIDADE, 0) + :quantidade,",
                     "       QUANTIDADE_FATURAMENTO = QUANTIDADE_FATURAMENTO + :quantidade_fat",
                     " WHERE SEQUENCIAL_ITEM_PEDIDO = :item"},
                    {{"quantidade", rtl::Variant(Num(quantidade))},
                     {"quantidade_fat", rtl::Variant(Num(campo("QUANTIDADE_FATURAMENTO")))},
                     {"item", existente}});
        } else if (existente.IsNullOrEmpty()) {
            inseridos.insert(Num(produto));
            // A row without a billing unit goes in at price 0 instead of the returned price. The
            // user then types the price in the grid, where the checks of Q_Item_PedidoBeforePost
            // apply to it.
            const bool semUnidade = rtl::Trim(rtl::VarToStr(campo("UNIDADE_MEDIDA_FATURAMENTO"))).empty();
            // These inserts do not pass through Q_Item_PedidoBeforePost, so no price or item limit
            // is checked until the item is saved from the grid. The unit type goes in as the
            // stored code, not as UN or KG. The table price is filled only when rebilling and is
            // null otherwise.
            Executa({"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,",
                     "       QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA,",
                     "       EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO,",
                     "       VALOR_UNITARIO_TABELA)",
                     "VALUES (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :pedido, :produto, :quantidade, :valor, :tipo, 'B',",
                     "        :carregar, 1, :unidade_fat, :valor_fat, :quantidade_fat, :valor_tabela)"},
                    {{"pedido", pedido},
                     {"produto", produto},
                     {"quantidade", quantidade},
                     {"valor", semUnidade ? rtl::Variant(0.0) : campo("VALOR_UNITARIO")},
                     {"tipo", campo("TIPO_UNIDADE_MEDIDA")},
                     {"carregar", carregar},
                     {"unidade_fat", campo("UNIDADE_MEDIDA_FATURAMENTO")},
                     {"valor_fat", campo("VALOR_UNITARIO_FATURAMENTO")},
                     {"quantidade_fat", campo("QUANTIDADE_FATURAMENTO")},
                     {"valor_tabela", refaturamento ? campo("VALOR_UNITARIO_TABELA") : rtl::Variant()}});
        }
        itens->Next();
    }
    AbreItens();
    if (!Q_Item_Pedido->IsEmpty()) Q_Item_Pedido->Edit();
    FocaQuantidade(DBGridItens);
    // Stays disabled until an item is deleted, when Q_Item_PedidoAfterDelete enables it again.
    B_AdicionaItens->SetEnabled(false);
    B_Composicao->SetEnabled(true);
}

// Replaces the current item by the products it is composed of. The composition is read while the
// item is still there, since its product is the search key, and an item without a composition is
// left in the order.
void TF_DevolucaoDigitacaoPedido::B_ComposicaoClick(rtl::TObject*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == db::dsInsert) return;
    db::TQuery* p = Pedido();
    if (p->State() == db::dsEdit) {
        Grava();
        p->Edit();
    }
    // What was typed in the row but not saved is dropped. The item is about to be replaced, so its
    // values are not put through the save checks.
    if (Q_Item_Pedido->State() == db::dsEdit) Q_Item_Pedido->Cancel();
    auto comp = Consulta({"SELECT C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE, P.PERMITE_CARREGAR_PRODUCAO_DIA",
                          "  FROM KORVA_VEN.COMPOSICAO C, KORVA_VEN.PRODUTO P",
                          " WHERE C.SEQUENCIAL_PRODUTO = :produto AND P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO",
                          " ORDER BY C.ID_COMPOSICAO"},
                         {{"produto", Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO").Value()}});
    comp->Open();
    if (comp->IsEmpty()) {
        vcl::MessageDlg("Este produto não possui composição!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // This fires Q_Item_PedidoAfterDelete, which sends the deletion to the database before the
    // component products are inserted and enables the button that adds items.
    Q_Item_Pedido->Delete();
    TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    // The unit type comes from the current row of the return's table, not from the item being
    // replaced. It is null when the return form is absent or its table is empty.
    const rtl::Variant tipo =
        d && !d->Q_WorkItemPedido->IsEmpty() ? d->Q_WorkItemPedido->FieldByName("TIPO_UNIDADE_MEDIDA").Value() : rtl::Variant();
    // Each component starts with quantity 0 and price 0 for the user to fill in, which is why the
    // list is reopened in edit with the quantity column selected.
    for (comp->First(); !comp->Eof(); comp->Next())
        Executa({" INSERT INTO /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO ",
                 " (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,",
                 "  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)",
                 " VALUES (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :pedido, :produto, 0, 0, :tipo, 'B', :carregar)"},
                {{"pedido", p->FieldByName("SEQUENCIAL_PEDIDO").Value()},
                 {"produto", comp->Fields(0).Value()},
                 {"tipo", tipo},
                 {"carregar", comp->Fields(2).Value()}});
    AbreItens();
    if (!Q_Item_Pedido->IsEmpty()) Q_Item_Pedido->Edit();
    FocaQuantidade(DBGridItens);
}

// Unsaved typing is cancelled first. The write itself is left to Q_Item_PedidoAfterDelete, so this
// button and B_ComposicaoClick delete in the same way.
void TF_DevolucaoDigitacaoPedido::B_ExcluiItemClick(rtl::TObject*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (Q_Item_Pedido->State() == db::dsEdit) Q_Item_Pedido->Cancel();
    Q_Item_Pedido->Delete();
}

// Whichever way an item goes, it goes at once and items may be added again.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete(db::TDataSet& DataSet) {
    // ApplyUpdates sends the cached deletion and CommitUpdates then clears it from the cache, so
    // that a later save does not send it again.
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
    B_AdicionaItens->SetEnabled(true);
}

// EAbort is the silent exception of the VCL: moving below the last grid row adds nothing and shows
// no message. Items enter the order only through the SQL of B_AdicionaItensClick and
// B_ComposicaoClick.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforeInsert(db::TDataSet&) { throw rtl::EAbort(); }

void TF_DevolucaoDigitacaoPedido::DBGridItensKeyPress(rtl::TObject*, char32_t& Key) {
    db::TField* f = DBGridItens->SelectedField();
    if (!f || f->FieldName() != "TIPO_UNIDADE_MEDIDA") return;
    // Lower-case letters are folded by subtracting 32, as 'k' (107) becomes 'K' (75), so both
    // cases are accepted.
    const char32_t k = Key >= U'a' && Key <= U'z' ? Key - 32 : Key;
    // G, K and P all give KG, while N and U give UN. One key therefore fills the whole cell, and P
    // and U are also the codes the database stores.
    const bool quilos = k == U'G' || k == U'K' || k == U'P';
    const bool unidade = k == U'N' || k == U'U';
    // Control keys other than backspace, such as Enter, Tab and Escape, are passed on so that the
    // grid can still be left or cancelled from this column.
    if (!quilos && !unidade) {
        // Only those letters name a unit: any other character or an erased
        // cell would reach the item's unit type as typed.
        if (k >= 32 || k == 8) Key = 0;
        return;
    }
    if (Q_Item_Pedido->State() != db::dsEdit) return;
    f->SetAsString(quilos ? "KG" : "UN");
    // The key is consumed, otherwise the grid would also type the letter into the cell that has
    // just been filled.
    Key = 0;
}

// Refreshes the row's total when the user leaves the quantity or the price, before anything is
// saved. Leaving another column, or a row that is not in edit, changes nothing.
void TF_DevolucaoDigitacaoPedido::DBGridItensColExit(rtl::TObject*) {
    db::TField* f = DBGridItens->SelectedField();
    if (!f || (f->FieldName() != "QUANTIDADE" && f->FieldName() != "VALOR_UNITARIO")) return;
    if (Q_Item_Pedido->State() != db::dsEdit) return;
    const double q = Num(Q_Item_Pedido->FieldByName("QUANTIDADE").Value());
    const double v = Num(Q_Item_Pedido->FieldByName("VALOR_UNITARIO").Value());
    const double peso = Num(Q_Item_Pedido->FieldByName("PESO_BRUTO").Value());
    // The row reads "UN" as read or typed, "U" after a refused save stored the code.
    const std::string tipo = Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    const bool unidade = tipo == "U" || tipo == "UN";
    // In exact decimal: the total of a unit item is its units' weight at the price.
    const oraemu::Decimal total =
        unidade ? U_Geral::Exato(q) * U_Geral::Exato(peso) * U_Geral::Exato(v) : U_Geral::Exato(q) * U_Geral::Exato(v);
    // Rounding happens once, on the finished product: 12.5 kg at 19.90 show 248.75. The value is
    // for display only, since the update statement does not write it and the query calculates it
    // again at the next reopening.
    Q_Item_Pedido->FieldByName("VALOR_TOTAL").SetAsFloat(U_Geral::Arredonda(total, 2));
}

// The order of the steps matters. The unit code is converted first because the weight in step 5
// depends on it, and the old table price is kept in step 4 because step 5 overwrites it. A save
// refused further down leaves the converted code in the row, so code reading the unit has to
// accept both forms.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(db::TDataSet& DataSet) {
    auto campo = [&](const char* n) -> db::TField& { return DataSet.FieldByName(n); };
    db::TQuery* p = Pedido();
    auto doPedido = [&](const char* n) { return p->FieldByName(n).Value(); };
    // 1.
    db::TField& tipo = campo("TIPO_UNIDADE_MEDIDA");
    if (tipo.AsString() == "KG") tipo.SetAsString("P");
    else if (tipo.AsString() == "UN") tipo.SetAsString("U");
    // 2. An order with more items than the configured limit (none when it
    // is 0). This grid only edits items, so the order's count holds the
    // item being saved: at the limit itself its items are still corrected.
    const int itens = static_cast<int>(Num(Valor({" select /*PRG#4189*/ count(*) QTD_ITENS ",
                                                  "   from korva_ven.item_pedido where sequencial_pedido = :p"},
                                                 {{"p", doPedido("SEQUENCIAL_PEDIDO")}})));
    // With a limit of 10, an order of 10 items can still be saved and one of 11 is refused.
    if (LimiteItensPedido > 0 && itens > LimiteItensPedido)
        billing_detail::Recusa("Quantidade de itens maior que a quantidade permitida.", vcl::mtWarning);
    // 3.
    if (!Existe({"SELECT 1 FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :produto",
                 "   AND SEQUENCIAL_TABELA_PRECO = :tabela"},
                {{"produto", campo("SEQUENCIAL_PRODUTO").Value()}, {"tabela", doPedido("SEQUENCIAL_TABELA_PRECO")}}))
        billing_detail::Recusa("Este produto não pertence à esta tabela! ");
    // 4.
    const rtl::Variant tabelaAntes = campo("VALOR_UNITARIO_TABELA").Value();
    // 5. The price table's floor.
    bool consultou = false;
    // Declared outside the block because step 7 may store it as the table price. It stays 0 when
    // the price table is not in use or returns no row.
    double precoMinimo = 0;
    if (ValidaTabelaPreco()) {
        auto t = Consulta({"SELECT T.TIPO_PRECO, T.SEQUENCIAL_TABELA_BASE, C.CONDICAO_PAGAMENTO_VISTA",
                           "  FROM KORVA_VEN.TABELA_PRECO T, KORVA.CONFIG_KORVA C",
                           " WHERE T.SEQUENCIAL_TABELA_PRECO = :tabela"},
                          {{"tabela", doPedido("SEQUENCIAL_TABELA_PRECO")}});
        t->Open();
        const std::string tipoPreco = t->IsEmpty() ? std::string() : t->Fields(0).AsString();
        const rtl::Variant vista = t->IsEmpty() ? rtl::Variant() : t->Fields(2).Value();
        // For these two table types the price is looked up with the payment condition set in the
        // configuration instead of the order's own. When none is configured, the order's condition
        // is used.
        const bool usaVista = (tipoPreco == "CA" || tipoPreco == "CO") && !vista.IsNullOrEmpty();
        const double quantidade = Num(campo("QUANTIDADE").Value());
        // A quantity in P is already a weight. Otherwise it is multiplied by the product's weight,
        // so 10 units of 2.5 kg are looked up as 25. The test relies on step 1 having replaced KG
        // by P.
        const double peso = tipo.AsString() == "P" ? quantidade : quantidade * Num(campo("PESO_BRUTO").Value());
        Reabre(*Q_PPL_TABELA_PRECO, {{"SEQUENCIAL_TABELA_PRECO", doPedido("SEQUENCIAL_TABELA_PRECO")},
                                     {"SEQUENCIAL_PRODUTO", campo("SEQUENCIAL_PRODUTO").Value()},
                                     {"CODIGO_EMPRESA", doPedido("CODIGO_EMPRESA")},
                                     {"CODIGO_CLIENTE", doPedido("CODIGO_CLIENTE")},
                                     {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                                      usaVista ? vista : doPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                     {"DATA_EMISSAO", doPedido("DATA_EMISSAO")},
                                     {"SEQUENCIAL_LINHA", rtl::Variant(double(sequencial_linha))},
                                     {"SEQUENCIAL_REGIAO_VENDA", doPedido("SEQUENCIAL_REGIAO_VENDA")},
                                     {"CODIGO_REPRESENTANTE", doPedido("CODIGO_REPRESENTANTE")},
                                     {"ID_ESPECIE_COBRANCA", doPedido("ID_ESPECIE_COBRANCA")},
                                     {"ID_SECAO_COMERCIAL", doPedido("ID_SECAO_COMERCIAL")},
                                     {"PESO", rtl::Variant(peso)},
                                     // a return order plans no quantity and runs no campaign
                                     {"QUANTIDADE_PREVISTA", rtl::Variant(0.0)},
                                     {"SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(Num(campo("SEQUENCIAL_ITEM_PEDIDO").Value()))},
                                     {"ID_CAMPANHA_FIFO", rtl::Variant(0.0)}});
        db::TQuery* f = Q_PPL_TABELA_PRECO;
        auto ppl = [&](const char* n) { return Num(f->FieldByName(n).Value()); };
        // the floors are met by the value as typed: 19.496 is below 19.50
        const double digitado = Num(campo("VALOR_UNITARIO").Value());
        const double unitario = Round2(digitado);
        if (!f->IsEmpty()) {
            consultou = true;
            precoMinimo = ppl("PRECO_MINIMO");
            // A table built on a base table is checked against the base, promotion and released
            // prices, and its PRECO_MINIMO is stored below without being compared. The product has
            // to exist in the base table, or there is no price to compare with.
            if (ppl("TABELA_PRECO_BASE") != 0) {
                if (f->FieldByName("SEQUENCIAL_PRODUTO_BASE").IsNull())
                    billing_detail::Recusa("O Produto " + rtl::VarToStr(campo("CODIGO_PRODUTO").Value()) +
                                               " não está informado na Tabela Base " +
                                               rtl::VarToStr(f->FieldByName("NUMERO_TABELA_BASE").Value()) +
                                               " .Verifique!",
                                           vcl::mtWarning);
                // A price under the base needs a released or a promotion price to allow it. With
                // base 20.00 and 18.00 typed, a promotion of 17.50 lets the item pass, and no
                // promotion refuses it, naming 20.00. A released price of 19.00 refuses it, naming
                // 19.00, and the promotion is then not looked at.
                if (Round2(ppl("PRECO_BASE")) > unitario) {
                    if (ppl("PRECO_LIBERADO") <= 0) {
                        if (Round2(ppl("PRECO_PROMOCAO")) <= 0)
                            billing_detail::Recusa(Minimo(ppl("PRECO_BASE")), vcl::mtWarning);
                        if (digitado < Round2(ppl("PRECO_PROMOCAO")))
                            billing_detail::Recusa(Minimo(ppl("PRECO_PROMOCAO")), vcl::mtWarning);
                    } else if (digitado < Round2(ppl("PRECO_LIBERADO"))) {
                        billing_detail::Recusa(Minimo(ppl("PRECO_LIBERADO")), vcl::mtWarning);
                    }
                }
            } else if (Round2(precoMinimo) > unitario) {
                billing_detail::Recusa(Minimo(precoMinimo), vcl::mtWarning);
            }
            // Reached once the price has been accepted. The minimum goes into two fields, but
            // steps 6 and 7 may still replace the table price, while VALOR_UNITARIO_MINIMO keeps
            // the value set here.
            campo("VALOR_UNITARIO_TABELA").SetAsFloat(precoMinimo);
            campo("PESO_MINIMO_NEGOCIADO").SetValue(f->FieldByName("PESO_MINIMO_NEGOCIADO").Value());
            campo("VALOR_UNITARIO_MINIMO").SetAsFloat(precoMinimo);
        }
    }
    // 6. Rebilling keeps the table price the returned invoice had.
    if (F_DevolucaoMercadoria && F_DevolucaoMercadoria->DedureRadioGroup1->ItemIndex() == 1) {
        // An item that came with a table price of 21.30 keeps it even if step 5 has just written
        // 19.50. Returning here matters as well, because step 7 would overwrite the field again.
        campo("VALOR_UNITARIO_TABELA").SetValue(tabelaAntes);
        return;
    }
    // 7. Agents paid by the table price.
    const std::string composicao =
        rtl::VarToStr(Valor({"SELECT T.COMPOSICAO FROM KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO T",
                             " WHERE R.CODIGO_REPRESENTANTE = :agente",
                             "   AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"},
                            {{"agente", doPedido("CODIGO_REPRESENTANTE")}}));
    // For other commission types, or an agent without one, the table price stays as step 5 left
    // it, or unchanged if that step found nothing.
    if (composicao != "O") return;
    // The setting chooses the source of the table price: T asks the database function, and any
    // other value takes the minimum price found in step 5.
    if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("VALOR_UNITARIO_TABELA_PRECO")) == "T") {
        campo("VALOR_UNITARIO_TABELA")
            .SetValue(Valor({"SELECT /*PRG #5122*/ KORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(",
                             "       :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA,",
                             "       :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) VALOR",
                             "  FROM DUAL"},
                            {{"SEQUENCIAL_TABELA_PRECO", doPedido("SEQUENCIAL_TABELA_PRECO")},
                             {"SEQUENCIAL_PRODUTO", campo("SEQUENCIAL_PRODUTO").Value()},
                             {"SEQUENCIAL_LINHA", rtl::Variant(0.0)},
                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", doPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                             {"CODIGO_CLIENTE", doPedido("CODIGO_CLIENTE")},
                             {"SEQUENCIAL_REGIAO_VENDA", doPedido("SEQUENCIAL_REGIAO_VENDA")}}));
    } else {
        campo("VALOR_UNITARIO_TABELA").SetAsFloat(consultou ? precoMinimo : 0);
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(db::TDataSet&) {
    // The key is read before the list is reopened, since the current row is lost then and Locate
    // needs it to return to the saved item.
    const rtl::Variant item = Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    // The cached change has to reach the database before AbreItens, because the reopened query
    // reads the stored rows and recalculates the totals from them.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    AbreItens();
    Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item);
    FocaQuantidade(DBGridItens);
    // The row goes back into edit so that the user can continue typing in the quantity column
    // selected just above.
    if (!Q_Item_Pedido->IsEmpty()) Q_Item_Pedido->Edit();
}
