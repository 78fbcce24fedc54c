// The item's warehouse (its lookup and the company and stock check) and the
// "Aplicação Direta" box: refused for a product, forced by the material's
// flag unless the material came through an approved purchase order, and its
// distribution tab opened, or closed with the distribution deleted.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {

// The item's distribution lines listed again.
void ReabreDistribuicao(TF_Nota_Entrada_Detalhe_Item_Novo& f) {
    // The keys are read from the current row, so the item must already carry its material and
    // warehouse. Callers use this after the database has changed the lines behind the query's
    // back, by deletion or by the apportionment procedure.
    const db::TQuery& i = *f.MainTable;
    inbound_detalhe::Reabre(f.Q_Objeto_Custo_Empenho,
                            {{"SEQUENCIAL_NOTA_ENTRADA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                             {"CODIGO_MATERIAL", i.FieldByName("CODIGO_MATERIAL").Value()},
                             {"CODIGO_ALMOXARIFADO", i.FieldByName("CODIGO_ALMOXARIFADO").Value()}});
}

}  // namespace

// Offers only warehouses of the invoice's company that hold an active stock row for the item's
// material. The picked code goes into the item and then through DBEdit11Exit, so a pick meets the
// same check as a typed code.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(rtl::TObject*) {
    Foca(DBEdit11);
    // The search form is global and created on first use. Its query may still hold another search,
    // so it is closed and its SQL cleared before the new text is added.
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("SELECT /*PRG #1757*/ A.nome \"Nome\", A.Codigo_Almoxarifado \"Código\"");
    q->SQL().Add("  FROM KORVA_MAT.V_ALMOXARIFADO A, KORVA_MAT.ESTOQUE E");
    q->SQL().Add(" WHERE E.codigo_almoxarifado = A.Codigo_Almoxarifado");
    q->SQL().Add("   AND A.Codigo_Empresa = :empresa");
    q->SQL().Add("   AND E.ativo = 1");
    q->SQL().Add("   AND E.codigo_material =  :codigo_material");
    q->ParamByName("empresa").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    q->ParamByName("codigo_material").SetValue(MainTable->FieldByName("CODIGO_MATERIAL").Value());
    // The result is the second selected column, the code, because it is stored in
    // CODIGO_ALMOXARIFADO. Reordering the SELECT means changing this too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant r = F_PesquisaGlobal->Open();
    // A null result leaves the item as it was, without putting it into edit.
    if (r.IsNull()) return;
    db::TQuery& i = *MainTable;
    // Only a browsing dataset is switched to edit. An insert must stay an insert, since
    // DBEdit11Exit picks the company by that state.
    if (i.State() == db::dsBrowse) i.Edit();
    i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(r);
    DBEdit11Exit(b_almoxarifado);
}

// The key obeys the button's enabled state, so a locked lookup cannot be opened from the keyboard.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && b_almoxarifado->Enabled()) b_almoxarifadoClick(b_almoxarifado);
}

// Checks the code against company and material and refreshes the warehouse name. A locked edit
// skips everything.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(rtl::TObject*) {
    if (Travado(DBEdit11)) return;
    db::TQuery& i = *MainTable;
    // 1: a new item belongs to the invoice's company, a stored one keeps its own
    const double empresa =
        Numero(i.State() == db::dsInsert ? static_cast<const db::TDataSet&>(Nota()) : i, "CODIGO_EMPRESA");
    // 2
    std::string nome;
    // Without a positive code, or without the detail form that does the check, the name stays
    // empty and step 3 blanks the one in the item.
    if (Numero(i, "CODIGO_ALMOXARIFADO") > 0 && F_Nota_Entrada_Detalhe_Novo) {
        nome = F_Nota_Entrada_Detalhe_Novo->ValidaAlmoxarifado(Numero(i, "CODIGO_ALMOXARIFADO"), empresa,
                                                               Numero(i, "CODIGO_MATERIAL"));
        // An empty name means the warehouse was refused. The abort comes before step 3, so the
        // item's previous name is not overwritten.
        if (nome.empty()) rtl::Abort();
    }
    // 3
    if (i.State() == db::dsBrowse) i.Edit();
    i.FieldByName("NOME_ALMOXARIFADO").SetAsString(nome);
}

// True when an approved purchase order line for this material belongs to an order delivered on
// this invoice. Orders are joined by number and year together, and the existence of a row is the
// whole answer.
bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialEmOrdemCompraEntregue(double CodigoMaterial,
                                                                     double SequencialNotaEntrada) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ 1 EXISTE FROM KORVA_MAT.V_ORDEM_COMPRA_ENTREGUE V, KORVA_MAT.ITEM_COMPRA IC")
        .Linha(" WHERE IC.NUMERO_ORDEM_COMPRA = V.NUMERO_ORDEM_COMPRA")
        .Linha("   AND IC.ANO_ORDEM_COMPRA = V.ANO_ORDEM_COMPRA")
        .Linha("   AND IC.APROVADO = 1")
        .Linha("   AND TO_NUMBER(IC.CODIGO_MATERIAL) = :CODIGO_MATERIAL")
        .Linha("   AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // Bound as a number because the query compares it with TO_NUMBER of the stored code: a stored
    // "00123" matches 123.
    c.ParamByName("CODIGO_MATERIAL").SetAsFloat(CodigoMaterial);
    c.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SequencialNotaEntrada);
    c.Open();
    return !c.IsEmpty();
}

// Applies the rule of the material's type: "P" can refuse the ticked box, "M" can force it, and
// other types pass unchanged. It may abort, so callers must run it before acting on the box.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta() {
    db::TQuery& i = *MainTable;
    // 1
    Consulta m;
    // NVL makes a missing flag count as 0, which leads to the branch that frees the box.
    m.Linha("SELECT /*PRG #1757*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA, TIPO_MATERIAL")
        .Linha("  FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL");
    m.ParamByName("CODIGO_MATERIAL").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    m.Open();
    if (m.IsEmpty()) return;
    const std::string tipo = Texto(m, "TIPO_MATERIAL");
    // 2
    if (tipo == "P" && cbTipoAplicacao->Checked()) {
        vcl::MessageDlg("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e "
                        "Aplicação Direta somente é permitido para Material e Serviço. Por favor verifique.",
                        vcl::mtError, {vcl::mbOK});
        // The column can be written only while the item is being edited. The box is unticked
        // either way, so the screen shows the refusal.
        if (MainEditando()) i.FieldByName("APLICACAO_DIRETA").SetValue(0);
        cbTipoAplicacao->SetChecked(false);
        rtl::Abort();
    }
    // 3: what came through an approved purchase order keeps the box as it is
    if (tipo == "M" && MainEditando() &&
        !MaterialEmOrdemCompraEntregue(Numero(i, "CODIGO_MATERIAL"), Numero(Nota(), "SEQUENCIAL_NOTA_ENTRADA"))) {
        // With flag 1 the column becomes 1 and the box is locked. With flag 0 the box is unlocked
        // and the column keeps its value, so the choice stays with the clerk.
        if (Numero(m, "APLICACAO_DIRETA") == 1) {
            i.FieldByName("APLICACAO_DIRETA").SetValue(1);
            cbTipoAplicacao->SetEnabled(false);
        } else {
            cbTipoAplicacao->SetEnabled(true);
        }
    }
}

// Works in a fixed order: refuse if distribution lines exist, check the material's rule, then open
// or close the tab. Both refusals abort, so the deletion at the end is not reached after one.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(rtl::TObject*) {
    // The box follows its column also while the detail loads its items.
    if (!MainTable) return;
    db::TQuery& i = *MainTable;
    // 1: the distribution already made keeps the box ticked
    if (Q_Objeto_Custo_Empenho->Active() && !Q_Objeto_Custo_Empenho->IsEmpty() && Visible() && !Novo_) {
        // The column is written only when it differs from 1, so a refused click does not modify an
        // item that is already right.
        if (MainEditando() && Numero(i, "APLICACAO_DIRETA") != 1) i.FieldByName("APLICACAO_DIRETA").SetValue(1);
        cbTipoAplicacao->SetChecked(true);
        vcl::MessageDlg("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                        "relacionadas !",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    // 2
    if (!Showing()) return;
    // Runs before the tab is touched; an abort here leaves tab and distribution as they were.
    VerificaAplicacaoDireta();
    // A category value above 0 keeps the tab open whatever the box says. With 1 and an unticked
    // box the tab opens; with 0 and a ticked box it opens too and the controls are enabled; with 0
    // and an unticked box it closes.
    const double porObjeto = Numero(U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA /*PRG #1757*/",
                                                          "OBJETO_CUSTO_ITEM_NOTA_ENTRADA",
                                                          "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                                                          Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()));
    if (porObjeto > 0 || cbTipoAplicacao->Checked()) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show(TabSheet2);
        if (porObjeto <= 0) {
            DBMemo1->SetEnabled(true);
            DBMemo1->Color = vcl::clWindow;
            U_KORVA::HabilitaControles(PageControl1, true);
        }
    } else {
        TabSheet2->SetTabVisible(false);
        DBMemo1->SetEnabled(false);
        DBMemo1->Color = vcl::clMenu;
        // Deletes by invoice, material and warehouse. Step 1 has already stopped the click when
        // lines are listed, unless Novo_ is set.
        inbound_detalhe::ExcluiDistribuicaoDoItem("PRG #1757", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(),
                                                  i.FieldByName("CODIGO_MATERIAL").Value(),
                                                  i.FieldByName("CODIGO_ALMOXARIFADO").Value(), true);
        ReabreDistribuicao(*this);
    }
    AjustaForm();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton1Click(rtl::TObject*) {
    Foca(Edit2);
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    // The id is selected first and the description second; the id is what Edit2 receives.
    const rtl::Variant r = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1757*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM KORVA_GER.TABELA_RATEIO t",
        1, 2, 1, pgWordSearch);
    if (r.IsNull()) return;
    Edit2->SetText(rtl::VarToStr(r));
    // Setting the text does not leave the edit, so the exit handler is called to show the
    // description.
    Edit2Exit(SpeedButton1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && SpeedButton1->Enabled()) SpeedButton1Click(SpeedButton1);
}

// Shows the table's description, which SpeedButton2Click later quotes in its question. An empty
// edit leaves the caption alone, and that method stops on an empty edit as well.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2Exit(rtl::TObject*) {
    const std::string tabela = rtl::Trim(Edit2->Text());
    if (tabela.empty()) return;
    Label29->SetCaption(rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "", tabela)));
}

// Saves the item first, then asks, then lets a database procedure create the distribution. The
// procedure gets only keys, not the item's values. Answering no still leaves the item saved.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    // 1, 2
    if (!MainEditando()) i.Edit();
    GravaSemEventoBefore();
    // 3: the id goes to the block as a bound number; once the clerk says
    // yes, a text that is no number stops with its conversion error, the
    // item already saved
    const std::string tabela = rtl::Trim(Edit2->Text());
    if (tabela.empty()) return;
    if (vcl::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label29->Caption() + "?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    const int id = rtl::StrToInt(tabela);
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Consulta b;
    // The block commits by itself, which also makes permanent whatever else is pending in the same
    // database session. If the procedure raises an error, the commit is not reached.
    b.Linha("begin   /*PRG #1757*/   ")
        .Linha("   korva_ger.pkg_tabela_rateio_item.incluir_distribuicao_entrada(:p_id_tabela_rateio, "
               ":p_codigo_almoxarifado, :p_codigo_material, :p_sequencial_nota_entrada ); ")
        .Linha("   commit; ")
        .Linha(" end;      ");
    b.ParamByName("p_id_tabela_rateio").SetValue(id);
    b.ParamByName("p_codigo_almoxarifado").SetValue(i.FieldByName("CODIGO_ALMOXARIFADO").Value());
    b.ParamByName("p_codigo_material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    b.ParamByName("p_sequencial_nota_entrada").SetValue(nota);
    b.ExecSQL();
    // The procedure wrote its rows directly in the database, so they appear only once the query is
    // reopened.
    ReabreDistribuicao(*this);
}
