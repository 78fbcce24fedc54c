// The item form's export tab: drawback, the inbound invoices an indirect
// export ships with their quantities, which must add up to the item before
// it is saved or the form closed.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace pedido_detalhe;
using vcl::Make;

namespace {
// Three decimals, the same precision to which validaQuantidadeExpIndireta rounds the sum of the
// links, so the grid shows the figures at the scale they are judged by.
const char* const kFormatoExportacao = "###,###0.000";
}  // namespace

// Builds the export tab once; which parts of it are shown is decided for each order by
// ConfiguraAbaExportacao. TabSheetExport, Panel5expindireta and PageControl1 are used but not made
// here, so they must exist already.
void TF_DigitacaoPedidoDetalheProduto::CriaExportacao(db::TDataSource* Fonte) {
    using namespace vcl;
    Make<TLabel>(this, TabSheetExport, "lblProdutoExp").Caption("Produto").Pos(8, 8);
    auto* nome = Make<TDBText>(this, TabSheetExport, "DBTextProdutoExp").Bounds(8, 24, 300, 15).Get();
    nome->SetDataSource(Fonte);
    nome->SetDataField("NOME");
    Make<TLabel>(this, TabSheetExport, "lblQuantidadeExp").Caption("Quantidade").Pos(320, 8);
    // Both captions start empty and are filled by PageControl1Change when the tab is shown.
    lblQuantExpt = Make<TLabel>(this, TabSheetExport, "lblQuantExpt").Caption("").Pos(320, 24);
    lblpesoexpr = Make<TLabel>(this, TabSheetExport, "lblpesoexpr").Caption("").Pos(420, 24);
    Make<TLabel>(this, TabSheetExport, "lblDrawnback").Caption("Drawnback").Pos(8, 48);
    DBEditDrawnback = Make<TDBEdit>(this, TabSheetExport, "DBEditDrawnback").Bounds(8, 64, 160, 21).TabStop(true);
    DBEditDrawnback->SetDataSource(Fonte);
    DBEditDrawnback->SetDataField("NUMERO_DRAWNBACK");

    GroupBoxExp = Make<TGroupBox>(this, TabSheetExport, "GroupBoxExp")
                      .Caption("Nota Entrada Referenciada (Exportação Indireta)").Bounds(8, 92, 620, 230);
    // The panel exists already and is moved into the group, so it is hidden and shown with it. The
    // parent is set before the bounds, which are relative to it.
    Panel5expindireta->SetParent(GroupBoxExp);
    Panel5expindireta->SetBounds(8, 18, 90, 30);
    auto botao = [&](TSpeedButton*& b, const char* nome, const char* rotulo, const char* dica, int x) {
        b = Make<TSpeedButton>(this, Panel5expindireta, nome).Caption(rotulo).Hint(dica).Bounds(x, 2, 26, 26);
    };
    botao(btnincluiNEEXP, "btnincluiNEEXP", "+", "Inclui Nota Referenciada", 2);
    botao(btnAlteraItemExp, "btnAlteraItemExp", "*", "Altera Nota Relacionada de exportação", 30);
    botao(btnexcluiItemExp, "btnexcluiItemExp", "-", "Exclui Nota Relacionada de Exportação", 58);

    Q_ItemPedidoExportacao = Make<db::TQuery>(this, "Q_ItemPedidoExportacao");
    // The left joins keep a link in the list even when its invoice or supplier is not found.
    // QUANTIDADE adds up the invoice's lines of the same material, so an invoice with lines of 40
    // and 60 shows 100 as bought.
    Sql(*Q_ItemPedidoExportacao,
        {"SELECT /*PRG# 271*/ E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO, E.SEQUENCIAL_NOTA_ENTRADA,",
         "       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE,",
         "       N.DATA_ENTRADA, f.codigo_fornecedor ||'-'||f.razao_social FORNECEDOR,",
         "       (SELECT SUM(IE.QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA IE",
         "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA",
         "           AND IE.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE",
         "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E",
         "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA",
         "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
         " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido",
         " ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO"});
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    UpdQ_ItemPedidoExportacao = Make<db::TUpdateSQL>(this, "UpdQ_ItemPedidoExportacao");
    // The select joins invoice and supplier for display; the three statements here touch just the
    // link's own table, so none of the joined columns can be written back.
    UpdQ_ItemPedidoExportacao->InsertSQL().SetText(
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE)\n"
        "VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_PEDIDO,\n"
        "  :QUANTIDADE_EXPORTADA, :NUMERO_RE)");
    UpdQ_ItemPedidoExportacao->ModifySQL().SetText(
        "UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_MATERIAL = :CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
        "  QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE\n"
        " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    UpdQ_ItemPedidoExportacao->DeleteSQL().SetText(
        "DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    Q_ItemPedidoExportacao->SetUpdateObject(UpdQ_ItemPedidoExportacao);
    DSQ_ItemPedidoExportacao = Make<db::TDataSource>(this, "DSQ_ItemPedidoExportacao");
    DSQ_ItemPedidoExportacao->SetDataSet(Q_ItemPedidoExportacao);

    cxGridExp = Make<TcxGrid>(this, GroupBoxExp, "cxGridExp").Bounds(8, 52, 604, 170);
    cxGridExpDBTV = Make<TcxGridDBTableView>(this, cxGridExp, "cxGridExpDBTV");
    Make<TcxGridLevel>(this, cxGridExp, "cxGridExpLevel1")->SetGridView(cxGridExpDBTV);
    cxGridExpDBTV->DataController.SetDataSource(DSQ_ItemPedidoExportacao);
    // Links are changed through the three buttons, which save the item first and reload the list
    // afterwards; editing in the grid would go around both steps.
    cxGridExpDBTV->OptionsData.Editing = false;
    cxGridExpDBTV->OptionsData.Inserting = false;
    cxGridExpDBTV->OptionsData.Deleting = false;
    cxGridExpDBTV->OptionsView.Footer = true;
    for (const auto& [campo, titulo] :
         {std::pair{"ESPECIE", "Espécie"}, std::pair{"SERIE", "Série"}, std::pair{"NOTA_ENTRADA", "Documento"},
          std::pair{"FORNECEDOR", "Fornecedor"}, std::pair{"DATA_ENTRADA", "Emissão"},
          std::pair{"QUANTIDADE", "Qtd. Compra"}, std::pair{"QUANTIDADE_EXPORTADA", "Qtd. Exportada"},
          std::pair{"NUMERO_RE", "Nro. RE"}}) {
        auto* c = Make<TcxGridDBColumn>(this, cxGridExpDBTV, std::string("cxGridExpDBTV") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo)).Get();
        c->DataBinding.FieldName = campo;
        // The footer sums just the exported quantity, the figure that has to match the item's
        // quantity shown above the grid.
        if (std::string(campo) == "QUANTIDADE_EXPORTADA") {
            c->Summary.FooterKind = skSum;
            c->Summary.FooterFormat = " ,0.000;- ,0.000";
        }
    }

    // Created once and owned by the form, unlike the criterion dialog that is made for each
    // action. Q_ItemPedidoExportacaoBeforePost reaches into its edits to place the focus, so it
    // must exist before a link is posted.
    F_Exportacao = vcl::CreateForm<TF_DigitacaoPedidoDetalheProdutoExportacao>(this);

    btnincluiNEEXP->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick);
    btnAlteraItemExp->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick);
    btnexcluiItemExp->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick);
    Q_ItemPedidoExportacao->AfterInsert =
        rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert);
    Q_ItemPedidoExportacao->BeforePost =
        rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost);
    // The format is set again after each open, on the fields the query has then. The cast passes
    // over a field that is missing or not numeric.
    Q_ItemPedidoExportacao->AfterOpen = [](db::TDataSet& ds) {
        for (const char* campo : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(campo))) f->DisplayFormat = kFormatoExportacao;
    };
    PageControl1->OnChange = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::PageControl1Change);
}

// Both flags are set by ConfiguraAbaExportacao. The group alone is not enough: it sits on the tab,
// so a hidden tab means there is no indirect export to check.
bool TF_DigitacaoPedidoDetalheProduto::ExportacaoIndireta() const {
    return GroupBoxExp->Visible() && TabSheetExport->TabVisible();
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {
    // Everything starts hidden, so each early return below leaves the form in a valid state, and
    // nothing remains from an order configured before.
    GroupBoxExp->SetVisible(false);
    TabSheetExport->SetTabVisible(false);
    // Exports handled elsewhere in the company (any value but 0) keep the tab away.
    if (Numero(U_KORVA::RetornaConfiguracao("UTILIZA_EXPORTACAO")) != 0) return;
    db::TQuery q(this);
    Sql(q, {"SELECT /*PRG# 271*/ SUB_OPERACAO, VENDA_EXPORTACAO_INDIRETA FROM KORVA_VEN.CATEGORIA_PEDIDO",
            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"});
    q.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(Lista()->MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    q.Open();
    // An order whose category is missing or has another sub-operation gets no export tab.
    if (q.IsEmpty() || Texto(&q, "SUB_OPERACAO") != "EXP") return;
    TabSheetExport->SetTabVisible(true);
    // A direct export stops here with the tab visible and the group hidden: the drawback can be
    // typed, but no inbound invoices are asked for.
    if (Campo(&q, "VENDA_EXPORTACAO_INDIRETA") != 1) return;
    GroupBoxExp->SetVisible(true);
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("sequencial_item_pedido")
        .SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    Q_ItemPedidoExportacao->Open();
    // Indirectly exported goods leave by hand.
    if (Editando(Item())) Item()->FieldByName("MODO_EMBARQUE").SetAsString("B");
    DedureDBRadioGroup2->SetEnabled(false);
}

namespace {

// Runs one dialog action on the links and reloads the list whether it worked or threw. The reload
// drops unapplied rows after a failure and, after a success, fetches the invoice and supplier
// columns that the select gets from its joins.
template <class Acao>
void AcaoVinculo(TF_DigitacaoPedidoDetalheProduto* form, Acao acao) {
    db::TQuery* lista = form->Q_ItemPedidoExportacao;
    auto reabre = [&] {
        lista->Close();
        lista->ParamByName("sequencial_item_pedido")
            .SetValue(form->MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
        lista->Open();
    };
    try {
        acao(lista);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(rtl::TObject*) {
    // The link stores the item's key, so the item must be in the table before the dialog inserts.
    // If the save is refused, the dialog does not open.
    GravaItemAntes();
    AcaoVinculo(this, [&](db::TQuery* q) { F_Exportacao->NovoRegistro(q); });
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(rtl::TObject*) {
    // Tested before the save, so a click on an empty list does not post the item for nothing.
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    GravaItemAntes();
    AcaoVinculo(this, [&](db::TQuery* q) { F_Exportacao->AlteraRegistro(q); });
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(rtl::TObject*) {
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    GravaItemAntes();
    // The item is saved before the deletion too, so the three actions start from the same stored
    // state.
    AcaoVinculo(this, [&](db::TQuery* q) { F_Exportacao->ExcluiRegistro(q); });
}

// Fills what the dialog does not ask for: the key, the item and the product's material. The
// material is what the list's subquery matches against the invoice lines for the bought quantity.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO")
        .SetAsFloat(U_KORVA::RetornaSequencia("korva_Ven.sq_item_pedido_exportacao"));
    DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    DataSet.FieldByName("CODIGO_MATERIAL").SetValue(DoProduto("CODIGO_MATERIAL"));
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(db::TDataSet& DataSet) {
    // Shows the reason, takes the user to the edit concerned and aborts. As it is thrown from
    // BeforePost, the link is not posted.
    auto recusa = [](const char* mensagem, vcl::TWinControl* edit) {
        vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK}, 0);
        if (edit->CanFocus()) edit->SetFocus();
        throw rtl::EAbort();
    };
    // A registration number made of blanks counts as missing.
    if (rtl::Trim(Texto(&DataSet, "NUMERO_RE")).empty())
        recusa("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
               F_Exportacao->DBEditRE);
    // A quantity left empty reads as 0 and is refused together with zero and negative ones.
    if (Campo(&DataSet, "QUANTIDADE_EXPORTADA") <= 0)
        recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", F_Exportacao->DBEditqtd);
}

// Yields the weight by which units are multiplied. GravaSemPeso lets it save the item first, so
// the query below sees what is on the screen; a caller that passes false gets the weight of the
// row as last stored.
double TF_DigitacaoPedidoDetalheProduto::PesoMedioExportacao(bool GravaSemPeso) {
    db::TQuery* item = Item();
    const std::string tipo = Texto(item, "TIPO_UNIDADE_MEDIDA");
    const double peso = Campo(item, "PESO_MEDIO");
    // An average weight already on the item wins, and an item not sold in units returns its value
    // unchanged. The lookup is left for units with no weight.
    if ((tipo != "UN" && tipo != "U") || peso != 0) return peso;
    if (GravaSemPeso && Editando(item)) {
        GravaItemAntes();
        // GravaItemAntes left the item in edit again, so this field can be written straight after
        // the save.
        item->FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
    }
    db::TQuery q(this);
    // The stock's average weight is preferred and the product's net weight fills in when it is
    // null. An item that is not stored yet yields no row, and the weight is then 0.
    Sql(q, {"SELECT /*PRG# 271*/ NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) PESO",
            "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
            "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"});
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    q.Open();
    return q.IsEmpty() ? 0 : Campo(&q, "PESO");
}

double TF_DigitacaoPedidoDetalheProduto::QuantidadeExportada() {
    db::TQuery* item = Item();
    // For this type the quantity is a weight already, and multiplying it would count the weight
    // twice.
    if (Texto(item, "TIPO_UNIDADE_MEDIDA") == "P") return Campo(item, "QUANTIDADE");
    // The item's units as typed (the shipped ones once shipped), not the
    // figure the list computed when it was opened.
    const double expedido = Campo(item, "QUANTIDADE_EXPEDIDO");
    // With 10 units ordered, 8 shipped and an average of 2.5, a shipped item gives 8 * 2.5 = 20
    // and one still to ship 10 * 2.5 = 25. A shipped mark without a shipped quantity falls back to
    // the ordered one.
    const double unidades = Campo(item, "EXPEDIDO_ITEM") == 1 && expedido > 0 ? expedido : Campo(item, "QUANTIDADE");
    // False keeps this a pure reading: it runs inside the validation, where saving the item would
    // get ahead of the check itself.
    return unidades * PesoMedioExportacao(false);
}

void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(rtl::TObject*) {
    // The figure only shows on the export tab; an order without it is not
    // saved for a label nobody sees.
    if (!TabSheetExport->TabVisible()) return;
    db::TQuery* item = Item();
    // Here the quantity is shown as typed, under the caption for kilos, and neither the weight
    // lookup nor its save is needed.
    if (dbRgTipoUnidadeMedida->ItemIndex() == 1) {
        lblpesoexpr->SetCaption("Quilos");
        lblQuantExpt->SetCaption(rtl::FloatToStr(Campo(item, "QUANTIDADE")));
        return;
    }
    // Opening the tab may save the item when it is sold in units without a weight, because the
    // weight is then read from the stored row.
    const double peso = PesoMedioExportacao(true);
    const double expedido = Campo(item, "QUANTIDADE_EXPEDIDO");
    const double unidades = Campo(item, "EXPEDIDO_ITEM") == 1 && expedido > 0 ? expedido : Campo(item, "QUANTIDADE");
    lblpesoexpr->SetCaption("Unidade");
    lblQuantExpt->SetCaption(rtl::FloatToStr(unidades * peso));
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    // Only an indirect export in an order that is still open is held to the rule; a closed order
    // can be left even if its links do not add up.
    if (!ExportacaoIndireta() || Campo(Lista()->MainTable, "FECHADO") != 0) return;
    const double quantidade = QuantidadeExportada();
    db::TQuery q(this);
    // NVL turns an item without links into a total of 0, so it fails the comparison below unless
    // its own quantity is 0 as well. Rounding to three decimals happens after the sum, so the
    // parts do not lose digits one by one.
    Sql(q, {"SELECT /*PRG# 271*/ NVL(ROUND(SUM(QUANTIDADE_EXPORTADA), 3), 0) TOTAL",
            "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"});
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    q.Open();
    const double total = Campo(&q, "TOTAL");
    // Units times an average weight carry binary noise, nothing more: a
    // tenth of a gram apart is a real mismatch.
    if (rtl::SameValue(total, quantidade)) return;
    // The sign chooses the wording. An item of 100 units at 2.35 needs 235; links of 100 and
    // 134.999 give 234.999, a difference of -0.001, and the message says the exported quantity is
    // smaller.
    const double diferenca = total - quantidade;
    vcl::MessageDlg(std::string("Atenção! Na aba exportação, a quantidade informada que será exportada ") +
                        (diferenca > 0 ? "está maior que" : "está menor que") +
                        " a quantidade do item do Pedido! Quantidade exportada:" + rtl::FloatToStr(total) +
                        ", Quantidade do pedido:" + rtl::FloatToStr(quantidade) + ".  Por Favor verifique!",
                    vcl::mtError, {vcl::mbOK}, 0);
    FocaEditAposMensagem();
    // The abort is what holds back the save or the closing that asked for this check; returning
    // normally would let it continue.
    throw rtl::EAbort();
}
