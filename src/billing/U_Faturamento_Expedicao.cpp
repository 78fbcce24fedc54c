// The workspace's expedition tab: an order typed by number, its items shipped
// by boarding mode "B" with the shipped quantity and weight typed per item
// (each item written at once), the conclusion that marks every item of the
// order as shipped, and the order opened in the order entry screen.
#include <initializer_list>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/detail/Campos.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Helpers of this topic, in a namespace of their own (sources are compiled
// together).
namespace fat_expedicao {

using vcl::Rgb;

// The ordered quantity in units and in weight: a unit-type item counts units
// and weighs them by the product's net weight; any other item is ordered by
// weight, its units being that weight over the net weight.
constexpr const char* kUnidadesPedidas =
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE, IP.QUANTIDADE / DECODE(PR.PESO_LIQUIDO, 0, NULL, PR.PESO_LIQUIDO))";
// The counterpart of the expression above. With a net weight of 2.5, a unit item of 10 weighs 25,
// and a weight item of 25 counts 10 units. A net weight of 0 makes the units null instead of
// dividing by zero. Both expressions need a query that calls the item IP and the product PR.
constexpr const char* kPesoPedido = "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE * PR.PESO_LIQUIDO, IP.QUANTIDADE)";

// Does not return: after the warning, Abort raises the silent exception, which unwinds the caller
// without a second message. Callers rely on this and write no return after it.
[[noreturn]] void Recusa(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
    rtl::Abort();
}

// What keeps an order's items from being changed here, empty when they may
// change: a billed order, or any order no longer approved.
std::string RecusaSituacao(const std::string& situacao, bool expedido) {
    // Tested first only to give the more exact message, since situation "F" would fail the next
    // test as well. An order in "F" without the shipped mark gets the general message.
    if (expedido && situacao == "F") return "Pedido já faturado. Nenhuma alteração será permitida.";
    if (situacao != "A") return "Pedido deve estar com situação \"Aprovado\".";
    return {};
}

// The same judgement on the order as it stands in the database now.
std::string RecusaSituacaoAtual(const rtl::Variant& pedido) {
    // Uses a query of its own, so the answer does not depend on what the tab loaded earlier and
    // the tab's datasets keep their position.
    foundation_detail::Consulta q;
    q.Linha("SELECT SITUACAO, EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    q.Open();
    // An order deleted since the search is refused too, with a text of its own.
    if (q.IsEmpty()) return "Pedido não encontrado!";
    return RecusaSituacao(q.FieldByName("SITUACAO").AsString(), billing_detail::Numero(q.FieldByName("EXPEDIDO")) == 1);
}

// Makes one bold navy text bound to a field of the given source. It follows the current record by
// itself, so no code has to refresh the header after a search.
vcl::TDBText* TextoPedido(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, db::TDataSource* ds,
                          const char* campo, int x, int y, int largura) {
    vcl::TDBText* t =
        Make<vcl::TDBText>(dono, pai, nome).Bounds(x, y, largura, 15).FontColor(vcl::clNavy).FontStyle({vcl::fsBold});
    t->SetDataSource(ds);
    t->SetDataField(campo);
    return t;
}

}  // namespace fat_expedicao

using namespace fat_expedicao;

// Completes a tab whose queries, update object, search box, grid view and two of its buttons
// already exist; the rest is created here. No query is opened: the first search does that.
void TF_Faturamento::MontaExpedicao() {
    using namespace vcl;
    using Self = TF_Faturamento;

    // The outer joins keep an order whose client, representative or category is missing, which
    // would otherwise look as if it did not exist. The two counts let the search tell a fully
    // shipped order from a partly shipped one.
    billing_detail::Linhas(Q_Pedido, {
        "SELECT /*PRG#4407*/ 0 SELECIONA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,",
        "       P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_CLIENTE,",
        "       substr(korva_fin.pkg_cliente.retorna_nome_cliente(cl.codigo_cliente, :codigo_empresa), 1, 60) nome_cliente,",
        "       P.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO,",
        "       P.EXPEDIDO,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I",
        "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I",
        "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE CL, KORVA_FIN.REPRESENTANTE R, KORVA_VEN.CATEGORIA_PEDIDO CP",
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND CL.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
        "   AND R.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
    });
    // The header is only read: its rows are never written back.
    Q_Pedido->SetCachedUpdates(true);
    // Feeds the header texts below, so it must exist before they are made.
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);

    const std::string unidades = kUnidadesPedidas, peso = kPesoPedido;
    // Proposes the ordered quantity until one is recorded: with 10 ordered, a null or 0 shows 10,
    // while a recorded 7 shows 7.
    const std::string expedido =
        "DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, " + unidades + ", IP.QUANTIDADE_EXPEDIDO)";
    // The same rule for the weight, decided separately from the quantity: one may be recorded
    // while the other is still proposed.
    const std::string pesoExpedido = "DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, " + peso + ", IP.QUANTIDADE_PESO)";
    // The closing value: the weight for items sold by the kilogram, else the quantity.
    const std::string valor = "ROUND(DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', " + expedido +
                              ", DECODE(NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA), 'KG', " + pesoExpedido +
                              ", " + expedido + ")) * IP.VALOR_UNITARIO, 2)";
    // The expressions above are pasted in several times because a SELECT cannot refer to its own
    // aliases at the same level. Changing one of the strings changes the columns and the totals
    // together.
    auto& s = Q_Item_Pedido->SQL();
    s.Add("SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE,");
    s.Add("       P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, CP.VENDA_EXPORTACAO_INDIRETA, CP.TOLERANCIA, CP.BLOQUEIO_POR_LIMITE,");
    s.Add("       IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, IP.EXPEDIDO, IP.QUANTIDADE_PESO_BRUTO,");
    s.Add("       IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO, IP.NUMERO_LOTE_PRODUTO,");
    s.Add("       PR.CODIGO_PRODUTO, PR.DESCRICAO, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,");
    s.Add("       PR.INF_PESO_BRUTO_FECHA_ROMANEIO, CL.CGC_MATRIZ,");
    // The alias repeats the name of the table column, so the grid edits the proposed figure and
    // the UPDATE below finds it under that name.
    s.Add("       " + expedido + " QUANTIDADE_EXPEDIDO,");
    s.Add("       " + pesoExpedido + " QUANTIDADE_PESO,");
    s.Add("       " + unidades + " QUANTIDADE_UND_PEDIDO,");
    s.Add("       " + peso + " QUANTIDADE_PESO_PEDIDO,");
    // Ten units shipped at 3.50 close at 35.00. A weight item of a product measured in KG closes
    // by its weight: 25.5 at 2.00 gives 51.00. Each item is rounded before the totals are summed,
    // so the totals match the items.
    s.Add("       " + valor + " VALOR_FECHAMENTO_ITEM,");
    // The window sums repeat the totals on each row without grouping the items. As the query reads
    // a single order, the total per order and the general total come out equal.
    s.Add("       SUM(" + valor + ") OVER (PARTITION BY P.SEQUENCIAL_PEDIDO) VALOR_FECHAMENTO_PEDIDO,");
    s.Add("       SUM(" + valor + ") OVER () VALOR_FECHAMENTO_TOTAL,");
    s.Add("       SUM(" + pesoExpedido + ") OVER () QUANTIDADE_QUILOS,");
    s.Add("       SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, 0)) OVER () QUANTIDADE_QUILOS_BRUTO");
    s.Add("  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.CATEGORIA_PEDIDO CP,");
    s.Add("       KORVA_FIN.CLIENTE CL");
    s.Add(" WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    s.Add("   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    // An approved order whose items all have another boarding mode is found by the search but
    // shows an empty grid.
    s.Add("   AND ip.modo_embarque              = 'B'");
    // The header query has no such condition, because the search needs to read orders in other
    // situations to explain the refusal.
    s.Add("   AND p.situacao                    = 'A'");
    s.Add("   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO");
    s.Add("   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    s.Add("   AND CL.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE");
    s.Add(" ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
    // The parameters are filled from the fields of the same name, so changing only the quantity
    // also stores the weight shown beside it, proposed or not. The quantity to bill follows the
    // shipped one. EXPEDIDO returns to 0, so a changed item has to be concluded again.
    for (const char* l : {"UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO",
                          "   SET QUANTIDADE_EXPEDIDO    = :QUANTIDADE_EXPEDIDO,",
                          "       QUANTIDADE_PESO        = :QUANTIDADE_PESO,",
                          "       QUANTIDADE_FATURAR     = :QUANTIDADE_EXPEDIDO,",
                          "       QUANTIDADE_PESO_BRUTO  = :QUANTIDADE_PESO_BRUTO,",
                          "       NUMERO_LOTE_PRODUTO    = :NUMERO_LOTE_PRODUTO,",
                          "       EXPEDIDO               =  0",
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"})
        Upd_Item_Pedido->ModifySQL().Add(l);

    // ---- the header ----
    TWinControl* topo = edtPedidoExpedicao->Parent();
    // Created on the same parent as the search box, so it sits in the same strip. The two existing
    // buttons are then moved to its right.
    btnLocalizaPedidos = Make<TcxButton>(this, topo, "btnLocalizaPedidos").Caption("").Bounds(110, 16, 22, 21);
    btnConcluirExpedicao->Left = 140;
    btnConcluirExpedicao->Hint = "Concluir Expedição do Pedido";
    btnConcluirExpedicao->ShowHint = true;
    btnEditarPedido->Left = 276;
    btnEditarPedido->Hint = "Realizar alterações no pedido selecionado";
    btnEditarPedido->ShowHint = true;
    auto* cabecalho = Make<TPanel>(this, tbsExpedicao, "pnlPedidoExpedicao").Align(alTop).Height(46).Get();
    // Controls aligned to the top are stacked by their Top value, so this places the header below
    // the search strip.
    cabecalho->Top = topo->Top + topo->Height;
    Make<TLabel>(this, cabecalho, "lblDataPedidoExpedicao").Caption("Data").Pos(8, 4);
    DBTXT_DataPedidoExpedicao = TextoPedido(this, cabecalho, "DBTXT_DataPedidoExpedicao", DS_Pedido, "DATA_EMISSAO", 70, 4, 80);
    Make<TLabel>(this, cabecalho, "lblCategoriaExpedicao").Caption("Categoria").Pos(170, 4);
    DBTXT_CategoriaExpedicao =
        TextoPedido(this, cabecalho, "DBTXT_CategoriaExpedicao", DS_Pedido, "SEQUENCIAL_CATEGORIA_PEDIDO", 230, 4, 40);
    DBTXT_DescricaoCategoriaExpedicao =
        TextoPedido(this, cabecalho, "DBTXT_DescricaoCategoriaExpedicao", DS_Pedido, "DESCRICAO_CATEGORIA", 275, 4, 200);
    Make<TLabel>(this, cabecalho, "lblClienteExpedicao").Caption("Cliente").Pos(8, 24);
    DBTXT_ClienteExpedicao = TextoPedido(this, cabecalho, "DBTXT_ClienteExpedicao", DS_Pedido, "CODIGO_CLIENTE", 70, 24, 60);
    DBTXT_NomeClienteExpedicao =
        TextoPedido(this, cabecalho, "DBTXT_NomeClienteExpedicao", DS_Pedido, "NOME_CLIENTE", 135, 24, 300);
    Make<TLabel>(this, cabecalho, "lblRepresentanteExpedicao").Caption("Agente Vendas").Pos(450, 24);
    DBTXT_RepresentanteExpedicao =
        TextoPedido(this, cabecalho, "DBTXT_RepresentanteExpedicao", DS_Pedido, "CODIGO_REPRESENTANTE", 530, 24, 50);
    DBTXT_NomeRepresentanteExpedicao = TextoPedido(this, cabecalho, "DBTXT_NomeRepresentanteExpedicao", DS_Pedido,
                                                   "RAZAO_SOCIAL_REPRESENTANTE", 585, 24, 250);

    // ---- the items: what was sold and what was shipped ----
    TcxGridDBBandedTableView* v = viewPedidoExpedicao;
    // The order of creation gives the band numbers used below: 0 for the product, without a
    // caption, 1 for what was sold and 2 for what was shipped.
    v->Bands.Add();
    v->Bands.Add()->Caption = "Vendido";
    v->Bands.Add()->Caption = "Expedido";
    // Editing and focusing go together, so Enter and Tab stop only at cells that can be typed in.
    // The component name is the view's name followed by the field name.
    auto coluna = [&](const char* campo, const char* titulo, int banda, int posicao, int largura, bool editavel) {
        TcxGridDBBandedColumn* c = Make<TcxGridDBBandedColumn>(this, v, std::string("viewPedidoExpedicao") + campo).Get();
        c->DataBinding.FieldName = campo;
        c->Caption = titulo;
        c->Width = largura;
        c->Position.BandIndex = banda;
        c->Position.ColIndex = posicao;
        c->Options.Editing = editavel;
        c->Options.Focusing = editavel;
        return c;
    };
    // The columns are kept in members because focusing and cell drawing later identify them by
    // pointer.
    viewPedidoExpedicaoCODIGO_PRODUTO = coluna("CODIGO_PRODUTO", "Produto", 0, 0, 70, false);
    viewPedidoExpedicaoDESCRICAO = coluna("DESCRICAO", "Descrição", 0, 1, 280, false);
    viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO = coluna("QUANTIDADE_PESO_PEDIDO", "Peso", 1, 0, 90, false);
    viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO = coluna("QUANTIDADE_UND_PEDIDO", "Quantidade", 1, 1, 90, false);
    // The two columns of this band are the only ones open to typing. The sold figures beside them
    // stay for comparison.
    viewPedidoExpedicaoQUANTIDADE_EXPEDIDO = coluna("QUANTIDADE_EXPEDIDO", "Quantidade", 2, 0, 90, true);
    viewPedidoExpedicaoQUANTIDADE_PESO = coluna("QUANTIDADE_PESO", "Peso", 2, 1, 90, true);
    // These formats apply to the footer sums only. The cells take theirs from the fields when the
    // items are opened.
    for (auto [c, formato] : std::initializer_list<std::pair<TcxGridDBBandedColumn*, const char*>>{
             {viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO, "###,###,##0.000"},
             {viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO, "###,###,##0"},
             {viewPedidoExpedicaoQUANTIDADE_EXPEDIDO, "###,###,##0"},
             {viewPedidoExpedicaoQUANTIDADE_PESO, "###,###,##0.000"}}) {
        c->Summary.FooterKind = skSum;
        c->Summary.FooterFormat = formato;
    }
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    // Rows come from the order itself, and this setup supplies only an UPDATE, so the grid must
    // not add or remove any.
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsBehavior.GoToNextCellOnEnter = true;
    v->OptionsBehavior.FocusCellOnTab = true;
    // A shipped figure is written as its cell is left.
    v->DataController.Options.Include(vcl::dcoImmediatePost);

    edtPedidoExpedicao->OnKeyDown = rtl::Bind(this, &Self::edtPedidoExpedicaoKeyDown);
    // Takes the place of the form's key handler, which is why FormKeyPress hands the other keys on
    // to the base class.
    OnKeyPress = rtl::Bind(this, &Self::FormKeyPress);
    btnLocalizaPedidos->OnClick = rtl::Bind(this, &Self::btnLocalizaPedidosClick);
    btnConcluirExpedicao->OnClick = rtl::Bind(this, &Self::btnConcluirExpedicaoClick);
    btnEditarPedido->OnClick = rtl::Bind(this, &Self::btnEditarPedidoClick);
    // This is the link between header and items: opening Q_Pedido fires AfterScroll, which loads
    // the items. Without it a search would leave the grid empty.
    Q_Pedido->AfterScroll = rtl::Bind(this, &Self::Q_PedidoAfterScroll);
    Q_Item_Pedido->AfterOpen = rtl::Bind(this, &Self::Q_Item_PedidoAfterOpen);
    // The checks run before the Post and the write after it, so a row that is refused does not
    // reach ApplyUpdates.
    Q_Item_Pedido->BeforePost = rtl::Bind(this, &Self::Q_Item_PedidoBeforePost);
    Q_Item_Pedido->AfterPost = rtl::Bind(this, &Self::Q_Item_PedidoAfterPost);
    v->OnCustomDrawCell = rtl::Bind(this, &Self::viewPedidoExpedicaoCustomDrawCell);
}

// ---- the order search ----------------------------------------------------------------------

void TF_Faturamento::LimpaPedidoExpedicao() {
    // Both are closed, since nothing here makes the items follow when the header closes. The
    // number typed in the box is left as it is.
    Q_Pedido->Close();
    Q_Item_Pedido->Close();
}

// Also used by the refusals. The focus is moved only if the box can take it, because SetFocus on a
// hidden or disabled control raises an error.
void TF_Faturamento::ReiniciaExpedicao() {
    LimpaPedidoExpedicao();
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}

// The grid takes the focus first and the column is chosen afterwards, so typing goes straight into
// the wanted cell.
void TF_Faturamento::FocaExpedido(vcl::TcxGridColumn* Coluna) {
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    viewPedidoExpedicao->SetFocusedColumn(Coluna);
}

// Validates the number, loads the header, judges its state and ends on the shipped quantity. The
// items arrive as a side effect of opening the header. A refusal leaves through an exception, so
// code after a call to this method runs only when the order was accepted.
void TF_Faturamento::btnLocalizaPedidosClick(rtl::TObject*) {
    // Every refusal leaves the tab without an order and the box ready for the next.
    auto recusa = [this](const std::string& texto) {
        // The tab is reset before the message, because Recusa does not come back.
        ReiniciaExpedicao();
        Recusa(texto);
    };
    const std::string numero = rtl::Trim(edtPedidoExpedicao->Text());
    if (numero.empty()) recusa("Informe o número do pedido!");

    Q_Pedido->Close();
    const rtl::Variant empresaCombo(EmpresaCombo());
    db::TParams& p = Q_Pedido->Params();
    // The SQL names the company twice, once in lower and once in upper case, so each matching
    // parameter is filled in a loop that ignores case.
    for (int i = 0; i < p.Count(); ++i)
        if (rtl::SameText(p[i].Name, "CODIGO_EMPRESA")) p[i].SetValue(empresaCombo);
    // A text that is not a number, such as "12a", makes StrToFloat throw. The previous order is
    // cleared from the tab and the error goes on to be reported.
    try {
        p.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(rtl::StrToFloat(numero));
    } catch (...) {
        ReiniciaExpedicao();
        throw;
    }
    Q_Pedido->Open();
    // An order of another company ends here as well, because the query filters by the company
    // chosen in the combo.
    if (Q_Pedido->IsEmpty()) recusa("Pedido não encontrado!");

    const bool expedido = billing_detail::Numero(Q_Pedido->FieldByName("EXPEDIDO")) == 1;
    // Judged from the row just read. The same rule is applied to a fresh reading before each item
    // is written.
    const std::string impedimento = RecusaSituacao(Q_Pedido->FieldByName("SITUACAO").AsString(), expedido);
    if (!impedimento.empty()) recusa(impedimento);
    // Asks only when each item is marked: 5 of 5 brings the question, 4 of 5 goes straight to the
    // grid. The counts cover items of all boarding modes, not only those shown.
    if (expedido && billing_detail::Numero(Q_Pedido->FieldByName("QUANTIA_ITENS")) ==
                        billing_detail::Numero(Q_Pedido->FieldByName("COUNT_EXPEDIDO"))) {
        if (vcl::MessageDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", vcl::mtConfirmation,
                            {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) {
            // The clerk's own "no" needs no warning, so this leaves with a plain Abort instead of
            // Recusa.
            ReiniciaExpedicao();
            rtl::Abort();
        }
    }
    FocaExpedido(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
}

void TF_Faturamento::edtPedidoExpedicaoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    // Other keys pass untouched.
    if (Key != vcl::VK_RETURN) return;
    // The Enter that searched ends here: the form's Enter-to-next would
    // carry it on and take the focus off the shipped column.
    Key = 0;
    btnLocalizaPedidosClick(Sender);
}

// The expedition grid takes Enter to its next cell itself, as Tab; the
// form's Enter-to-next would then move the focus out of the grid.
void TF_Faturamento::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    // The test for a null ActiveControl comes first, as the form may have none. Anywhere outside
    // the grid, Enter keeps the behavior of the base form.
    if (Key == 13 && ActiveControl() && ActiveControl() == viewPedidoExpedicao->Site()) return;
    TF_Single_Form::FormKeyPress(Sender, Key);
}

// Closes before changing the parameter, so that the Open really runs the query for the new order.
void TF_Faturamento::Q_PedidoAfterScroll(db::TDataSet&) {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Item_Pedido->Open();
}

// ---- the items ----------------------------------------------------------------------------

void TF_Faturamento::Q_Item_PedidoAfterOpen(db::TDataSet& DataSet) {
    // Repeated at each opening. These are the display formats of the cells, apart from the footer
    // formats set with the columns.
    billing_detail::Formato(DataSet, {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_UND_PEDIDO"}, ",0.00");
    billing_detail::Formato(DataSet,
                            {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO",
                             "QUANTIDADE_PESO_PEDIDO"},
                            ",0.000");
}

// Guards each write of an item. The typed figures are checked first, without touching the
// database, and only then is the order's state read again. Each refusal ends in Abort, which stops
// the Post.
void TF_Faturamento::Q_Item_PedidoBeforePost(db::TDataSet& DataSet) {
    const db::TField& quantidade = DataSet.FieldByName("QUANTIDADE_EXPEDIDO");
    // Zero is accepted, an empty quantity is not.
    if (quantidade.IsNull() || quantidade.AsFloat() < 0) {
        vcl::MessageDlg("A \"quantidade\" não pode ser menor que zero!", vcl::mtWarning, {vcl::mbOK}, 0);
        FocaExpedido(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
        rtl::Abort();
    }
    const db::TField& peso = DataSet.FieldByName("QUANTIDADE_PESO");
    // An empty weight passes, unlike an empty quantity. Only a negative one is refused.
    if (!peso.IsNull() && peso.AsFloat() < 0) {
        vcl::MessageDlg("O \"peso\" não pode ser menor zero!", vcl::mtWarning, {vcl::mbOK}, 0);
        FocaExpedido(viewPedidoExpedicaoQUANTIDADE_PESO);
        rtl::Abort();
    }
    // The grid stays open while the other tabs bill: an order billed (or
    // taken off approval) since its search must not have its items
    // rewritten and reopened, so its state is read again before the write.
    const std::string recusa = RecusaSituacaoAtual(DataSet.FieldByName("SEQUENCIAL_PEDIDO").Value());
    // The edit is dropped before the tab closes its queries. As this happens inside the Post of
    // the query being closed, the Abort in Recusa is needed to keep that Post from going on.
    if (!recusa.empty()) {
        DataSet.Cancel();
        ReiniciaExpedicao();
        Recusa(recusa);
    }
}

// The row is written at once; outside a transaction the write commits by itself.
void TF_Faturamento::Q_Item_PedidoAfterPost(db::TDataSet&) {
    // ApplyUpdates sends the row through the UPDATE, and CommitUpdates then empties the cache so
    // the same change is not sent again with the next item.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
}

// The two shipped columns stand out in yellow, a paler one on the plain rows.
void TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                       vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    // The row's own background decides the tone: on rows in the light grey of 244 the cell becomes
    // the stronger yellow, on the others the paler one. The color must already be in the brush
    // when this runs.
    if (AViewInfo->Item == viewPedidoExpedicaoQUANTIDADE_EXPEDIDO || AViewInfo->Item == viewPedidoExpedicaoQUANTIDADE_PESO)
        ACanvas->Brush.Color = ACanvas->Brush.Color == Rgb(244, 244, 244) ? Rgb(255, 255, 179) : Rgb(255, 255, 213);
    ACanvas->Font.Color = vcl::clWindowText;
    // Only the background is painted. The last argument is left untouched, so the grid goes on to
    // draw the text itself.
    ACanvas->FillRect(AViewInfo->Bounds);
}

// ---- conclusion and the order screen ---------------------------------------------------------

void TF_Faturamento::GravaItemEditado() {
    // Writes a figure still being typed before another step uses the order. Post outside an edit
    // would raise an error, hence the test of the state. If the checks refuse the row, the
    // exception also stops the calling method.
    if (Q_Item_Pedido->Active() && (Q_Item_Pedido->State() == db::dsEdit || Q_Item_Pedido->State() == db::dsInsert))
        Q_Item_Pedido->Post();
}

void TF_Faturamento::btnConcluirExpedicaoClick(rtl::TObject*) {
    // Without an order on the tab (none searched yet, or one just concluded)
    // there is nothing to conclude: the clerk is asked for one.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) {
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
        Recusa("Informe o número do pedido!");
    }
    // Done before the question, so the typed figure stays recorded even if the clerk answers no.
    GravaItemEditado();
    if (vcl::MessageDlg("Deseja concluir a expedição do pedido?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) !=
        vcl::mrYes)
        return;
    // Has no owner and lives on the stack, so it is released on every way out of the method.
    db::TQuery q(nullptr);
    // Carries no boarding mode condition, unlike the grid. This is what brings the count of
    // shipped items up to the number of items that the search compares it with.
    billing_detail::Linhas(&q, {" UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 ",
                                "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
    // May be null, so each use below tests it first.
    db::TDatabase* banco = q.Database();
    try {
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
        q.ExecSQL();
        // Commits only when a transaction is open. Otherwise the statement has already been
        // committed by itself.
        if (banco && banco->InTransaction()) banco->Commit();
    } catch (...) {
        // Undoes the marks and passes the error on. The refreshes below are then skipped and the
        // order stays on the tab for another attempt.
        if (banco && banco->InTransaction()) banco->Rollback();
        throw;
    }
    // The refreshes come after the commit, so they read the items as already shipped.
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    LimpaPedidoExpedicao();
    // With the box empty and the queries closed, a second click on the button asks for a number
    // instead of concluding the same order twice.
    edtPedidoExpedicao->SetText("");
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}

// Opens the order for editing through two forms: a list that is not shown, used for its query, and
// the detail form that works on it. Afterwards the order is searched again to show what was
// changed.
void TF_Faturamento::btnEditarPedidoClick(rtl::TObject* Sender) {
    // Without an order on the tab (a concluded expedition clears it) the
    // search runs first: it loads the typed order or refuses as it does.
    if (!Q_Item_Pedido->Active()) {
        btnLocalizaPedidosClick(Sender);
        if (!Q_Item_Pedido->Active()) return;
    }
    GravaItemEditado();
    {
        // The inner block sets the lifetime: both forms are freed at its end, before the order is
        // read again.
        rtl::TFreeOnExit<TF_DigitacaoPedido> lista(vcl::CreateForm<TF_DigitacaoPedido>(this, F_DigitacaoPedido));
        lista->origem = "CA";
        db::TQuery* pedidos = lista->MainTable;
        // The query is closed before its text changes. The conditions are inserted before the
        // parameters are filled, since they bring parameters of their own.
        pedidos->Close();
        U_KORVA::SubstituiTextoSQL(*pedidos, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
        U_KORVA::SubstituiTextoSQL(*pedidos, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
        for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            pedidos->ParamByName(p).SetAsFloat(0);
        // Company and number come from the loaded items and not from the combo and the box, which
        // may have been changed since the search.
        pedidos->ParamByName("CODIGO_EMPRESA").SetValue(Q_Item_Pedido->FieldByName("CODIGO_EMPRESA").Value());
        pedidos->ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Item_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
        // The time is cut off, so 14:30 becomes midnight of the same day. Start and end of the
        // period receive this same day.
        const rtl::TDateTime dia = rtl::DateOf(Q_Item_Pedido->FieldByName("DATA_EMISSAO").AsDateTime());
        pedidos->ParamByName("DATA").SetAsDateTime(dia);
        pedidos->ParamByName("DATA_FINAL").SetAsDateTime(dia);
        pedidos->Open();

        // Declared after the list, so it is destroyed first. It works on the list's query and must
        // not outlive it.
        rtl::TFreeOnExit<TF_DigitacaoPedidoDetalhe> detalhe(
            vcl::CreateForm<TF_DigitacaoPedidoDetalhe>(this, F_DigitacaoPedidoDetalhe));
        // The detail form shares the list's query instead of opening its own. The record is put
        // into edit, and the flag below set, before the form appears.
        detalhe->MainTable = pedidos;
        detalhe->MainTable->Open();
        detalhe->MainTable->Edit();
        detalhe->FEdicaoDoRomaneio = true;
        detalhe->ShowModal();
    }
    // Searches by the number in the box, which applies the same refusals: an order that lost its
    // approval in the dialog is cleared from the tab, and the line below is not reached.
    btnLocalizaPedidosClick(Sender);
    FocaExpedido(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
}
