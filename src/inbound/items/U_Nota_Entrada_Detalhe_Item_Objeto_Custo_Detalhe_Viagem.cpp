#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/ContaContabil.h"
#include "foundation/U_KORVA.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "inbound/items/detail/Item.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem = nullptr;

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_Distribuicao_Viagem(AOwner, "VALOR"), item_(item) {
    using Self = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
    SetName("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem");
    ClearOnFree(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem);
    MainTable = item->Q_Objeto_Custo_Empenho;
    db::TDataSource* ds = vcl::Make<db::TDataSource>(this, "DS_Objeto_Custo_Empenho");
    ds->SetDataSet(item->Q_Objeto_Custo_Empenho);
    db::TDataSource* total = vcl::Make<db::TDataSource>(this, "DS_Total_Custo");
    total->SetDataSet(item->Q_Total_Custo);
    Fontes(ds, total);
    ControlesDaViagem = {lblBem, DBEdit4, b_equipamento, lblQuantidade, dbeQuantidade, DBCheckBox1, DBCheckBox2};
    Q_ContaContabil = NovaConsultaContaContabil(this);
    FirstTabField = DBEdit3;

    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    Novo1->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    dbeQuantidade->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
}

db::TDataSet& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::Linha() { return *item_->Q_Objeto_Custo_Empenho; }

double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::Empresa() {
    return Numero(Nota(), "CODIGO_EMPRESA");
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::FormShow(rtl::TObject* Sender) {
    db::TDataSet& l = Linha();
    // 1
    Q_Parametros->Close();
    Q_Parametros->Open();
    // 2
    if (l.State() == db::dsInsert) lblViagem->SetCaption("");
    // 3
    plano_contas_unificado = int(Numero(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    // 4
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
    Foca(dbeIdViagem);
    // 5
    Atualiza_Valores();
    // 6
    if (l.State() == db::dsEdit && plano_contas_unificado == 1) verifica_conta_contabil(Numero(l, "CODIGO_EMPENHO"));
    // 7: a line opened to be shown is only looked at
    const bool livre = !ModoConsulta;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             b_empenho, b_equipamento, b_objeto_custo, btnViagem, DBEdit1, DBEdit2, DBEdit3, DBEdit4, dbeIdViagem,
             dbeQuantidade, lblObjetoCusto, lblConta, lblValor, lblBem, lblQuantidade, lblViagemTitulo})
        c->SetEnabled(livre);
    for (vcl::TDBCheckBox* c : {DBCheckBox1, DBCheckBox2}) c->SetEnabled(livre && !l.FieldByName("ID_VIAGEM").IsNull());
    // Hidden is not enough: their menu keys click them all the same.
    for (vcl::TSpeedButton* b : {B_Novo, B_Grava}) {
        b->SetVisible(livre);
        b->SetEnabled(livre);
    }
    for (vcl::TMenuItem* m : {Novo1, Grava1}) m->SetEnabled(livre);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::Atualiza_Valores() {
    item_->Q_Total_Custo->Close();
    item_->Q_Total_Custo->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::Grava() {
    TF_DetailGrid2::Grava();
    Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEdit3Exit(rtl::TObject*) {
    if (DBEdit3->CanFocus()) Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::B_NovoClick(rtl::TObject* Sender) {
    // one mark here, three in the cost-object dialog
    if (!SaldoEsgotado(item_->Q_Total_Custo, "Não há mais Saldo a ser Distribuído!")) TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::verifica_conta_contabil(double codigo_empenho) {
    VerificaContaContabil(*Q_ContaContabil, codigo_empenho, Linha(), b_objeto_custo, DBEdit1);
}
