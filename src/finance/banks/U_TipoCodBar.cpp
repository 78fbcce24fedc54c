#include "finance/banks/U_TipoCodBar.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_Banco_Detalhe.h"
#include "finance/banks/U_Config_Boleto.h"
#include "finance/banks/detail/Cadastro.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;
using namespace banks_detail;

TF_TipoCodBar* F_TipoCodBar = nullptr;

TF_TipoCodBar::TF_TipoCodBar(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_TipoCodBar");
    SetCaption("Tipo de CodBar");
    Width = 640;
    Height = 440;
    ClearOnFree(F_TipoCodBar);
    db::TDataSource* tipo = F_Banco_Detalhe->DS_TipoCodBar;

    TPanel* cabecalho = Make<TPanel>(this, this, "pnlCabecalho").Align(alTop).Height(52);
    Make<TLabel>(this, cabecalho, "lblCodigo").Caption("Código").Pos(8, 4);
    txtCodigo = Make<TDBText>(this, cabecalho, "txtCodigo").Bounds(8, 24, 60, 17);
    txtCodigo->SetDataSource(tipo);
    txtCodigo->SetDataField("ID_TIPO_CODBAR");
    Make<TLabel>(this, cabecalho, "lblDescricao").Caption("Descrição").Pos(76, 4);
    dbDescricaoTipo = Make<TDBEdit>(this, cabecalho, "dbDescricaoTipo").Bounds(76, 20, 380, 21).TabStop(true);
    dbDescricaoTipo->SetDataSource(tipo);
    dbDescricaoTipo->SetDataField("DESCRICAO");
    Chk_Padrao = Make<TDBCheckBox>(this, cabecalho, "Chk_Padrao").Caption("Padrão").Bounds(470, 22, 80, 17);
    Chk_Padrao->SetDataSource(tipo);
    Chk_Padrao->SetDataField("CODIGO_BARRA_PADRAO");
    Chk_Padrao->ValueChecked = "1";
    Chk_Padrao->ValueUnchecked = "0";

    Q_Config_Boleto = Linhas(Make<db::TQuery>(this, "Q_Config_Boleto"),
                             {"Select /*PRG# 3467*/ *", "  From Korva_Fin.v_Config_Boleto",
                              " Where ID_TIPO_CODBAR = :ID_TIPO_CODBAR", "Order by Tipo, Ordem"});
    Q_Config_Boleto->SetCachedUpdates(true);
    Upd_Config_Boleto = Make<db::TUpdateSQL>(this, "Upd_Config_Boleto");
    Upd_Config_Boleto->InsertSQL().Add(
        "INSERT /*PRG# 3467*/ INTO Korva_Fin.Config_Boleto (CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM,");
    Upd_Config_Boleto->InsertSQL().Add("       DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)");
    Upd_Config_Boleto->InsertSQL().Add(
        "VALUES (:CODIGO_BANCO, :SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO,");
    Upd_Config_Boleto->InsertSQL().Add("       :TAMANHO, :TIPO)");
    Upd_Config_Boleto->ModifySQL().Add(
        "UPDATE /*PRG# 3467*/ Korva_Fin.Config_Boleto SET CODIGO_BANCO = :CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO = "
        ":SEQUENCIAL_CONFIG_BOLETO,");
    Upd_Config_Boleto->ModifySQL().Add(
        "       ID_TIPO_CODBAR = :ID_TIPO_CODBAR, ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO,");
    Upd_Config_Boleto->ModifySQL().Add("       POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO");
    Upd_Config_Boleto->ModifySQL().Add(" WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto->DeleteSQL().Add(
        "DELETE /*PRG# 3467*/ FROM Korva_Fin.Config_Boleto WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto->SetUpdateObject(Upd_Config_Boleto);
    DS_Config_Boleto = Make<db::TDataSource>(this, "DS_Config_Boleto");
    DS_Config_Boleto->SetDataSet(Q_Config_Boleto);

    TPanel* botoes = Make<TPanel>(this, this, "pnlBotoes").Align(alRight).Width(96);
    bt_Adiciona = Make<TSpeedButton>(this, botoes, "bt_Adiciona").Caption("Adiciona").Bounds(6, 6, 84, 24);
    bt_Modifica = Make<TSpeedButton>(this, botoes, "bt_Modifica").Caption("Modifica").Bounds(6, 34, 84, 24);
    bt_Excluir = Make<TSpeedButton>(this, botoes, "bt_Excluir").Caption("Exclui").Bounds(6, 62, 84, 24);
    cxGridCfgBoleto = Make<TcxGrid>(this, this, "cxGridCfgBoleto").Align(alClient);
    DBTVCfgBoleto = Make<TcxGridDBTableView>(this, cxGridCfgBoleto, "DBTVCfgBoleto");
    DBTVCfgBoleto->DataController.SetDataSource(DS_Config_Boleto);
    DBTVCfgBoleto->OptionsData.Editing = false;
    DBTVCfgBoleto->OptionsView.GroupByBox = false;
    const struct {
        const char* Nome;
        const char* Titulo;
        const char* Campo;
        int Largura;
    } colunas[] = {{"DBTVCfgBoletoTIPO", "Tipo", "DESCRICAO_TIPO", 100},
                   {"DBTVCfgBoletoORDEM", "Ordem", "ORDEM", 50},
                   {"DBTVCfgBoletoNOME_CAMPO", "Campo", "NOME_CAMPO", 150},
                   {"DBTVCfgBoletoDESCRICAO", "Descrição Campo", "DESCRICAO", 200},
                   {"DBTVCfgBoletoPOSICAO", "Posição", "POSICAO", 60},
                   {"DBTVCfgBoletoTAMANHO", "Tamanho", "TAMANHO", 60}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, DBTVCfgBoleto, c.Nome).Get();
        col->Caption = c.Titulo;
        col->Width = c.Largura;
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        if (std::string(c.Campo) == "DESCRICAO_TIPO") {
            col->Visible = false;
            col->SetGroupIndex(0);
        }
    }
    cxGridCfgBoletoLevel = Make<TcxGridLevel>(this, cxGridCfgBoleto, "cxGridCfgBoletoLevel");
    cxGridCfgBoletoLevel->SetGridView(DBTVCfgBoleto);

    OnCreate = rtl::Bind(this, &TF_TipoCodBar::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_TipoCodBar::FormDestroy);
    OnShow = rtl::Bind(this, &TF_TipoCodBar::FormShow);
    for (TSpeedButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir})
        b->OnClick = rtl::Bind(this, &TF_TipoCodBar::ChamaCadastroConfigBoleto);
    Q_Config_Boleto->AfterInsert = rtl::Bind(this, &TF_TipoCodBar::Q_Config_BoletoAfterInsert);
    Q_Config_Boleto->BeforePost = rtl::Bind(this, &TF_TipoCodBar::Q_Config_BoletoBeforePost);
}

void TF_TipoCodBar::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    vcl::CreateForm<TF_Config_Boleto>(this, F_Config_Boleto);
}

void TF_TipoCodBar::FormDestroy(rtl::TObject*) { rtl::TComponent::FreeAndNil(F_Config_Boleto); }

// The grid shows every group expanded; reopening is all it needs.
void TF_TipoCodBar::FormShow(rtl::TObject* Sender) {
    FirstTabField = dbDescricaoTipo;
    TF_DetailGrid2::FormShow(Sender);
    Reabre(Q_Config_Boleto, "ID_TIPO_CODBAR", MainTable->FieldByName("ID_TIPO_CODBAR").Value());
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(rtl::TObject* Sender) {
    if (Sender == bt_Excluir) {
        if (Q_Config_Boleto->IsEmpty()) return;
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
        return;
    }
    if (Sender == bt_Modifica && Q_Config_Boleto->IsEmpty()) return;
    GravaPai(*this, *MainTable);
    const rtl::Variant atual =
        Q_Config_Boleto->IsEmpty() ? rtl::Variant() : Q_Config_Boleto->FieldByName("SEQUENCIAL_CONFIG_BOLETO").Value();
    if (Sender == bt_Adiciona) F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    Reabre(Q_Config_Boleto, "ID_TIPO_CODBAR", MainTable->FieldByName("ID_TIPO_CODBAR").Value());
    try {
        if (!atual.IsNull()) Q_Config_Boleto->Locate("SEQUENCIAL_CONFIG_BOLETO", atual);
    } catch (const rtl::Exception&) {
        // The row may be gone; the first one is current then.
    }
}

void TF_TipoCodBar::Q_Config_BoletoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_CONFIG_BOLETO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_CONFIG_BOLETO"));
    DataSet.FieldByName("ID_TIPO_CODBAR").SetValue(MainTable->FieldByName("ID_TIPO_CODBAR").Value());
    DataSet.FieldByName("TIPO").SetAsInteger(0);
    db::TQuery q;
    Linhas(&q, {"Select /*PRG# 3467*/ nvl(max(ordem),0)+1 ordem", "  from Korva_Fin.Config_Boleto ",
                " where id_tipo_codbar = :id_tipo_codbar", "   and tipo           = :tipo"});
    q.ParamByName("id_tipo_codbar").SetAsFloat(DataSet.FieldByName("ID_TIPO_CODBAR").AsFloat());
    q.ParamByName("tipo").SetAsFloat(DataSet.FieldByName("TIPO").AsFloat());
    q.Open();
    DataSet.FieldByName("ORDEM").SetValue(q.FieldByName("ordem").Value());
}

void TF_TipoCodBar::Q_Config_BoletoBeforePost(db::TDataSet& DataSet) {
    if (!U_Config_Boleto::NomeCampoValido(DataSet.FieldByName("NOME_CAMPO").AsString(), "PRG# 3467")) {
        vcl::MessageDlg("Nome de Campo Inválido!", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
}
