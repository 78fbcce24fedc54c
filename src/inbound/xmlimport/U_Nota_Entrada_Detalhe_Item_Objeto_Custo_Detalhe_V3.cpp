/*
 * Runs a small edit form over one row of the mapping screen's cost distribution table. It keeps no
 * copy of that row: Linha() and Empresa() go to the screen's global instance on every call, so the
 * screen must outlive the form. The trip, account and cost object handling is inherited and
 * reaches the row through the overrides here. Saving checks the value and account, copies the
 * working columns into the distribution columns and closes with the row still unposted; leaving by
 * the exit button cancels the edit.
 */
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"

#include <string>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using xmlimport_detail::Editando;

namespace {

void Aviso(const char* Texto) { vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK}); }

// Gives null when the mapping screen does not exist, so the constructor can run without it;
// Linha() and Empresa() have no such fallback.
db::TDataSource* FonteDaLinha() {
    return F_Nota_Entrada_DE_PARA_Produtos_V3_Novo ? F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->DS_DistribuicaoCusto
                                                   : nullptr;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(
    rtl::TComponent* AOwner)
    : TF_Distribuicao_Viagem(AOwner, "VALOR_DESPESA") {
    // Both sources are the same one, because the trip data and the distribution data live in a
    // single row here.
    Fontes(FonteDaLinha(), FonteDaLinha());
    SetName("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3");
    B_Novo->SetVisible(false);
    ControlesDaViagem = {lblBem,         DBEdit4,        b_equipamento, lblConta,      DBEdit2,
                         b_empenho,      lblObjetoCusto, DBEdit1,       b_objeto_custo, lblQuantidade,
                         dbeQuantidade,  DBCheckBox1,    DBCheckBox2};
    AvisoBemInvalido = "ATENÇÃO: O Bem não foi localizado !";
    LimpaBemRecusado = false;

    using T = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    OnShow = rtl::Bind(this, &T::FormShow);
    dbeIdViagem->OnKeyDown = rtl::Bind(this, &T::dbeIdViagemKeyDown);
    DBEdit3->OnExit = rtl::Bind(this, &T::DBEdit3Exit);
    dbeQuantidade->OnExit = rtl::Bind(this, &T::DBEdit3Exit);
    B_Grava->OnClick = rtl::Bind(this, &T::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &T::B_SairClick);
    B_Novo->OnClick = rtl::Bind(this, &T::B_NovoClick);
}

db::TDataSet& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Linha() {
    return *F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->RxMDistribuicaoCusto;
}

double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Empresa() {
    return F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->CodigoEmpresa;
}

double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::ContaDaLinha() {
    return Linha().FieldByName("CodigoContaContabil").AsFloat();
}

// The names cross: the account's CODIGO_CONTA_CONTABIL goes to CodigoCC, while CodigoContaContabil
// takes CONTA, the value ContaDaLinha() later reads back.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::ContaAceita(const db::TDataSet& conta) {
    db::TDataSet& l = Linha();
    l.FieldByName("CodigoCC").SetValue(conta.FieldByName("CODIGO_CONTA_CONTABIL").Value());
    l.FieldByName("CodigoContaContabil").SetValue(conta.FieldByName("CONTA").Value());  // the screen's account check
    l.FieldByName("ContaContabil").SetValue(conta.FieldByName("DESCRICAO").Value());
}

rtl::Variant TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::PesquisaViagem(const std::string& sql) {
    // The search form is one shared global, created on first use and then kept, so the query text
    // and both search settings are set again on every call.
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::FormShow(rtl::TObject* Sender) {
    Q_Parametros->Close();
    Q_Parametros->Open();
    // Set before the inherited handler runs, so that the value edit is already named as the first
    // field by then.
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
}

// The value and quantity edits check nothing on leaving: the save checks
// the line as a whole.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit3Exit(rtl::TObject*) {}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_NovoClick(rtl::TObject*) {
    // A row already being edited is kept; appending over it would, in the usual VCL dataset model,
    // post it first.
    if (!Editando(Linha())) Linha().Append();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::dbeIdViagemKeyDown(rtl::TObject*, vcl::Word& Key,
                                                                          vcl::TShiftState) {
    if (Key == vcl::VK_F3) btnViagemClick(btnViagem);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_GravaClick(rtl::TObject*) {
    db::TDataSet& l = Linha();
    // Pushes the typed text into the fields first, so the checks below see it even if the edit has
    // not lost focus.
    DBEdit3->UpdateRecord();
    DBEdit2->UpdateRecord();
    if (l.FieldByName("VALOR_DESPESA").AsFloat() == 0 || rtl::Trim(DBEdit3->Text()).empty()) {
        Aviso("É necessário informar o Valor!");
        Foca(DBEdit3);
        return;
    }
    // Text in the account box is not enough: with CODIGO_EMPENHO at 0 the save is refused, and so
    // is a code whose box was blanked.
    if (l.FieldByName("CODIGO_EMPENHO").AsFloat() == 0 || rtl::Trim(DBEdit2->Text()).empty()) {
        Aviso("É necessário informar a Conta Contábil!");
        Foca(DBEdit2);
        return;
    }
    xmlimport_detail::EmEdicao(l);
    // Writing the cost object runs the screen's check.
    l.FieldByName("CodigoObjetoCusto").SetValue(l.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    l.FieldByName("ObjetoCusto").SetValue(l.FieldByName("DESCRICAO_OBJETO_CUSTO").Value());
    l.FieldByName("Valor").SetValue(l.FieldByName("VALOR_DESPESA").Value());
    // No Post happens here; the row stays in its editing state for the screen to finish.
    Close();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_SairClick(rtl::TObject* Sender) {
    // Cancelling comes before the inherited exit, so a freshly inserted row is dropped rather than
    // left pending in the screen's table.
    if (Editando(Linha())) Linha().Cancel();
    TF_DetailGrid2::B_SairClick(Sender);
}
