#include "billing/U_Faturamento_Nota_Saida_Item.h"

#include <string>

#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

using vcl::Make;
namespace nsd = nota_saida_detail;
using nsd::CampoNota;
using nsd::EmEdicao;
using nsd::Nota;

namespace {

std::string RamoNota() { return U_KORVA::RetornaRamoAtividade(billing_detail::Numero(Nota()->FieldByName("CODIGO_EMPRESA"))); }

// The form's height outside a meat plant, whose notes show it shorter.
constexpr int kAltura = 380;

}  // namespace

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Nota_Saida_Item");
    SetCaption("Detalhes Item");
    Width = 560;
    Height = kAltura;
    ClearOnFree(F_Faturamento_Nota_Saida_Item);
    db::TDataSource* item = F_Faturamento_Nota_Saida ? F_Faturamento_Nota_Saida->DS_Item_Saida : nullptr;

    TPanel* dados = Make<TPanel>(this, this, "Panel_Item").Align(alTop).Height(150);
    auto campo = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* coluna, int x, int y, int w) {
        Make<TLabel>(this, dados, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, dados, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(item);
        e->SetDataField(coluna);
    };
    campo(edtCodigoProduto, "edtCodigoProduto", "Produto", "CODIGO_PRODUTO", 8, 4, 80);
    b_produto = Make<TSpeedButton>(this, dados, "b_produto").Caption("...").Hint("Pesquisa produtos (F3)").Bounds(90, 20, 22, 21);
    lblDescricaoProduto = Make<TDBText>(this, dados, "lblDescricaoProduto").Bounds(118, 24, 420, 17);
    lblDescricaoProduto->SetDataSource(item);
    lblDescricaoProduto->SetDataField("DESCRICAO_PRODUTO");
    campo(edtQuantidade, "edtQuantidade", "Quantidade", "QUANTIDADE", 8, 48, 100);
    campo(edtValorUnitario, "edtValorUnitario", "Valor Unitário", "VALOR_UNITARIO", 116, 48, 100);
    campo(edtDesconto, "edtDesconto", "Desconto", "DESCONTO", 224, 48, 60);
    lblDesconto = dynamic_cast<TLabel*>(FindComponent("lbl_edtDesconto"));
    lblPercentual = Make<TLabel>(this, dados, "lblPercentual").Caption("%").Pos(288, 68);
    campo(edtValorTotal, "edtValorTotal", "Valor Total", "VALOR_TOTAL", 304, 48, 110);
    edtValorTotal->ReadOnly = true;
    edtValorTotal->TabStop = false;
    campo(edtPeso, "edtPeso", "Peso", "PESO", 8, 92, 100);
    edtPeso->SetEnabled(false);
    edtPeso->Color = clBtnFace;
    campo(edtValorUnitarioPauta, "edtValorUnitarioPauta", "Valor Unit. Pauta", "VALOR_UNITARIO_PAUTA", 116, 92, 100);
    edtValorUnitarioPauta->ReadOnly = true;
    edtValorUnitarioPauta->TabStop = false;
    rgTipoUnidade = Make<TDBRadioGroup>(this, dados, "rgTipoUnidade").Caption("Unidade").Bounds(304, 88, 200, 44);
    rgTipoUnidade->Columns = 2;
    rgTipoUnidade->Items.Add("Peso");
    rgTipoUnidade->Items.Add("Unidade");
    rgTipoUnidade->Values.Add("P");
    rgTipoUnidade->Values.Add("U");
    rgTipoUnidade->SetDataSource(item);
    rgTipoUnidade->SetDataField("TIPO_UNIDADE_MEDIDA");

    // ---- weighings
    gbPesagens = Make<TGroupBox>(this, this, "gbPesagens").Caption("Pesagens").Align(alClient);
    Q_Item_Lote = billing_detail::ConsultaNomeada(
        this, "Q_Item_Lote",
        {"SELECT /*PRG#4492*/ L.ID_ITEM_SAIDA_PRODUTO_LOTE, L.ID_ITEM_SAIDA_PRODUTO, L.ID_LOTE, L.PESO,",
         "       L.NUMERO_CAIXA, L.DATA_PRODUCAO", "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L",
         " WHERE L.ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto", " ORDER BY L.ID_ITEM_SAIDA_PRODUTO_LOTE"});
    Q_Item_Lote->SetCachedUpdates(true);
    Upd_Item_Lote = Make<db::TUpdateSQL>(this, "Upd_Item_Lote");
    Upd_Item_Lote->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO,");
    Upd_Item_Lote->InsertSQL().Add("       NUMERO_CAIXA, DATA_PRODUCAO)");
    Upd_Item_Lote->InsertSQL().Add(
        "VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO)");
    Upd_Item_Lote->ModifySQL().Add(
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_ITEM_SAIDA_PRODUTO_LOTE = :ID_ITEM_SAIDA_PRODUTO_LOTE,");
    Upd_Item_Lote->ModifySQL().Add("       ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO, ID_LOTE = :ID_LOTE, PESO = :PESO,");
    Upd_Item_Lote->ModifySQL().Add("       NUMERO_CAIXA = :NUMERO_CAIXA, DATA_PRODUCAO = :DATA_PRODUCAO");
    Upd_Item_Lote->ModifySQL().Add(" WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Upd_Item_Lote->DeleteSQL().Add(
        "DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Q_Item_Lote->SetUpdateObject(Upd_Item_Lote);
    DS_Item_Lote = Make<db::TDataSource>(this, "DS_Item_Lote");
    DS_Item_Lote->SetDataSet(Q_Item_Lote);

    TPanel* botoes = Make<TPanel>(this, gbPesagens, "Panel_Botoes_Pesagens").Align(alRight).Width(92);
    b_adiciona = Make<TSpeedButton>(this, botoes, "b_adiciona").Caption("Adiciona").Bounds(4, 6, 84, 24);
    b_modifica = Make<TSpeedButton>(this, botoes, "b_modifica").Caption("Modifica").Bounds(4, 34, 84, 24);
    b_exclui = Make<TSpeedButton>(this, botoes, "b_exclui").Caption("Exclui").Bounds(4, 62, 84, 24);
    DBGrid_Pesagens = Make<TDBGrid>(this, gbPesagens, "DBGrid_Pesagens").Align(alClient).TabStop(true);
    DBGrid_Pesagens->SetDataSource(DS_Item_Lote);
    for (auto [coluna, titulo, largura] : {std::tuple{"ID_LOTE", "Lote", 200}, {"PESO", "Peso", 100}}) {
        TColumn* c = DBGrid_Pesagens->Columns.Add();
        c->FieldName = coluna;
        c->Title.SetCaption(titulo);
        c->Width = largura;
    }
    PopupMenu_Pesagens = Make<TPopupMenu>(this, "PopupMenu_Pesagens");
    TMenuItem* adiciona = Make<TMenuItem>(this, PopupMenu_Pesagens, "Adiciona2").Caption("Adiciona");
    Make<TMenuItem>(this, PopupMenu_Pesagens, "Modifica2").Caption("Modifica");  // does nothing: rows are edited in the grid
    TMenuItem* exclui = Make<TMenuItem>(this, PopupMenu_Pesagens, "Exclui2").Caption("Exclui");
    DBGrid_Pesagens->PopupMenu = PopupMenu_Pesagens;
    FirstTabField = edtCodigoProduto;

    // ---- events
    OnShow = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::FormShow);
    OnClose = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::FormClose);
    B_Novo->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::B_NovoClick);
    for (TDBEdit* e : {edtQuantidade, edtValorUnitario, edtDesconto})
        e->OnExit = [this](rtl::TObject*) { Valor_Total(); };
    rgTipoUnidade->OnClick = [this](rtl::TObject*) { Valor_Total(); };
    edtCodigoProduto->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::edtCodigoProdutoExit);
    edtCodigoProduto->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        if (Key == vcl::VK_F3 && b_produto->Enabled()) b_produto->Click();
    };
    b_produto->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::b_produtoClick);
    b_adiciona->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::b_excluiClick);
    adiciona->OnClick = [this](rtl::TObject*) {
        if (b_adiciona->Enabled()) b_adiciona->Click();
    };
    exclui->OnClick = [this](rtl::TObject*) {
        if (b_exclui->Enabled()) b_exclui->Click();
    };
    Q_Item_Lote->AfterOpen = [](db::TDataSet& d) { billing_detail::Formato(d, {"PESO"}, ",0.000"); };
    Q_Item_Lote->BeforePost = rtl::Bind(this, &TF_Faturamento_Nota_Saida_Item::Q_Item_LoteBeforePost);
    Q_Item_Lote->AfterPost = [](db::TDataSet& d) { nsd::GravaNaHora(d); };
}

void TF_Faturamento_Nota_Saida_Item::FormShow(rtl::TObject* Sender) {
    using namespace vcl;
    // The form serves every note its detail opens: a meat plant's note
    // enables "Peso", the next note of another company finds it locked again.
    const bool frigorifico = RamoNota() == "FRIG";
    Height = frigorifico ? 218 : kAltura;
    edtPeso->SetEnabled(frigorifico);
    edtPeso->Color = frigorifico ? clWindow : clBtnFace;
    const bool alterando = MainTable && MainTable->State() == db::dsEdit;
    edtCodigoProduto->SetEnabled(!alterando);
    edtCodigoProduto->Color = alterando ? clBtnFace : clWindow;
    b_produto->SetEnabled(!alterando);
    FirstTabField = alterando ? static_cast<TWinControl*>(edtQuantidade) : edtCodigoProduto;
    TF_DetailGrid2::FormShow(Sender);
    Q_Item_Lote->Close();
    Q_Item_Lote->ParamByName("id_item_saida_produto").SetValue(MainTable->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value());
    Q_Item_Lote->Open();
    for (TControl* c : {static_cast<TControl*>(lblDesconto), static_cast<TControl*>(lblPercentual),
                        static_cast<TControl*>(edtDesconto)})
        c->SetVisible(false);
}

// The item's value from its quantity (or, for a meat plant's item sold by
// weight, its weight), net of the discount, to the cent with ties to even.
void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    if (!MainTable || (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert)) return;
    const db::TDataSet& item = *MainTable;
    bool porQuantidade = true;
    if (RamoNota() == "FRIG")
        porQuantidade = item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() != "P" && rgTipoUnidade->ItemIndex() != 0;
    const double base = billing_detail::Numero(item.FieldByName(porQuantidade ? "QUANTIDADE" : "PESO"));
    const double unitario = billing_detail::Numero(item.FieldByName("VALOR_UNITARIO"));
    const double desconto = billing_detail::Numero(item.FieldByName("DESCONTO"));
    // In exact decimal: base × unit less its discount, to the even cent on a tie.
    const oraemu::Decimal bruto = U_Geral::Exato(base) * U_Geral::Exato(unitario);
    const oraemu::Decimal valor = bruto - U_Geral::Percentual(bruto, U_Geral::Exato(desconto));
    MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(U_Geral::Arredonda(valor, 2));
}

// The weighings must add up to the item: their number for an item sold by
// the unit, their weight for one sold by weight. An item without weighings
// passes.
void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    const rtl::Variant id = MainTable->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
    auto soma = [&](const char* campo) {
        const rtl::Variant v = U_KORVA::RetornaCampo("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", campo, "ID_ITEM_SAIDA_PRODUTO", "", id);
        return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
    };
    const double linhas = soma("COUNT(1)");
    if (linhas < 1) return;
    if (edtCodigoProduto->Enabled() && edtCodigoProduto->CanFocus()) edtCodigoProduto->SetFocus();
    const db::TField& quantidade = MainTable->FieldByName("QUANTIDADE");
    const double qtd = billing_detail::Numero(quantidade);
    std::string pesagens, doItem;
    if (rgTipoUnidade->ItemIndex() == 1) {
        pesagens = rtl::FormatFloat(",0", linhas);
        if (pesagens == rtl::FormatFloat(",0", double(rtl::Round(qtd)))) return;
        doItem = quantidade.AsString();
    } else {
        pesagens = rtl::FormatFloat(",0.000", soma("SUM(PESO)"));
        doItem = rtl::FormatFloat(",0.000", qtd);
        if (pesagens == doItem) return;
    }
    vcl::MessageDlg("O total de pesagens ( " + pesagens + " ), não confere com a quantidade do item ( " + doItem + " ) !",
                    vcl::mtError, {vcl::mbOK});
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert) MainTable->Edit();
    rtl::Abort();
}

void TF_Faturamento_Nota_Saida_Item::PostaPesagem() {
    if (Q_Item_Lote->State() == db::dsEdit || Q_Item_Lote->State() == db::dsInsert) Q_Item_Lote->Post();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(rtl::TObject* Sender) {
    PostaPesagem();
    Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Faturamento_Nota_Saida_Item::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == vcl::caNone) return;
    PostaPesagem();
    if (nsd::CalculoFaturamento() != "METODO_C") {
        try {
            Verifica_Pesagens();
        } catch (const rtl::EAbort&) {
            Action = vcl::caNone;
            return;
        }
    }
    db::TQuery* itens = F_Faturamento_Nota_Saida->Q_Item_Saida;
    if (itens->State() == db::dsEdit || itens->State() == db::dsInsert) itens->Cancel();
    itens->Close();
    itens->Open();
}

// ---- product --------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::b_produtoClick(rtl::TObject* Sender) {
    std::string sql =
        "SELECT /*PRG#4492*/ P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\"\n"
        "  FROM KORVA_VEN.PRODUTO P\n"
        " WHERE P.DESCRICAO LIKE :WordSearch\n";
    const db::TField& pedido = Nota()->FieldByName("SEQUENCIAL_PEDIDO");
    const bool doPedido = nsd::CalculoFaturamento() != "METODO_C" && billing_detail::Numero(pedido) != 0;
    if (doPedido)
        sql += "   AND P.SEQUENCIAL_PRODUTO IN (SELECT I.SEQUENCIAL_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO I\n"
               "                                 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n";
    sql += " ORDER BY P.DESCRICAO";
    const rtl::Variant codigo =
        doPedido ? nsd::Pesquisa(sql, 2, {{"SEQUENCIAL_PEDIDO", pedido.Value()}}) : nsd::Pesquisa(sql, 2);
    if (codigo.IsNull()) return;
    MainTable->FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    edtCodigoProdutoExit(Sender);
}

void TF_Faturamento_Nota_Saida_Item::edtCodigoProdutoExit(rtl::TObject*) {
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert) return;
    MainTable->FieldByName("DESCRICAO_PRODUTO").SetValue(U_KORVA::RetornaCampo(
        "KORVA_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", MainTable->FieldByName("CODIGO_PRODUTO").Value()));
}

// ---- weighings --------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::b_adicionaClick(rtl::TObject*) {
    if (DBGrid_Pesagens->CanFocus()) DBGrid_Pesagens->SetFocus();
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) {
        Grava();
        Altera();
    }
    Q_Item_Lote->Append();
    Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
        .SetAsFloat(U_KORVA::RetornaSequencia("korva_ven.sq_item_saida_produto_lote"));
    Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO").SetValue(MainTable->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value());
}

void TF_Faturamento_Nota_Saida_Item::b_modificaClick(rtl::TObject*) {
    if (!Q_Item_Lote->IsEmpty()) Q_Item_Lote->Edit();
}

// The note's net weight stays the sum of the weighings: a deleted row
// takes its weight away again.
void TF_Faturamento_Nota_Saida_Item::b_excluiClick(rtl::TObject*) {
    if (Q_Item_Lote->IsEmpty()) return;
    const double peso = billing_detail::Numero(Q_Item_Lote->FieldByName("PESO"));
    const rtl::Variant id = Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE").Value();
    if (!nsd::ExcluiNaHora(*Q_Item_Lote)) return;
    if (Q_Item_Lote->Locate("ID_ITEM_SAIDA_PRODUTO_LOTE", id)) return;  // the database kept it
    SomaPesoLiquido(-peso);
}

// A weighing adds its weight to the note's net weight; a changed one only
// the difference, so the weight is counted once.
void TF_Faturamento_Nota_Saida_Item::Q_Item_LoteBeforePost(db::TDataSet& DataSet) {
    const db::TField& peso = DataSet.FieldByName("PESO");
    double anterior = 0;
    if (DataSet.State() == db::dsEdit) {
        const rtl::Variant v = peso.OldValue();
        anterior = v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
    }
    SomaPesoLiquido(billing_detail::Numero(peso) - anterior);
}

void TF_Faturamento_Nota_Saida_Item::SomaPesoLiquido(double diferenca) {
    if (diferenca == 0) return;
    db::TQuery* nota = Nota();
    if (nota->State() != db::dsEdit && nota->State() != db::dsInsert) nota->Edit();
    db::TField& liquido = nota->FieldByName("PESO_LIQUIDO");
    liquido.SetAsFloat(double(rtl::Round((billing_detail::Numero(liquido) + diferenca) * 1000)) / 1000);
}
