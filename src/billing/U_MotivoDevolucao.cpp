/*
 * Builds and runs the register screen of return reasons: a cached query filtered by the active
 * flag, a read-only grid over it, and buttons that hand the query to the edit screen. The edit
 * screen works on this same dataset, so the defaults of AfterInsert and the texts of BeforePost
 * apply to what is typed there. Reabre reads the list again when the screen is shown, when the
 * active choice changes and when the edit screen closes. The edit screen is made in FormCreate and
 * freed in FormDestroy.
 */
#include "billing/U_MotivoDevolucao.h"

#include "billing/U_MotivoDevolucaoDetalhe.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

TF_MotivoDevolucao::TF_MotivoDevolucao(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_MotivoDevolucao;
    SetName("F_MotivoDevolucao");
    SetCaption("Motivo Devolução");
    Width = 640;
    Height = 480;
    ClearOnFree(F_MotivoDevolucao);

    Q_MotivoDevolucao = Make<db::TQuery>(this, "Q_MotivoDevolucao");
    Q_MotivoDevolucao->SetDatabaseName("Data_Base");
    // Posted changes stay in the cache until they are applied through the statements of
    // UPD_MotivoDevolucao.
    Q_MotivoDevolucao->SetCachedUpdates(true);
    for (const char* l :
         {"SELECT /*PRG#5134*/ CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, GERA_ENTRADA_ESTOQUE, EFETUA_ABATIMENTO_TITULO,",
          "       CODIGO_BAIXA_DEVOLUCAO, DEDUZIR_COTA_VENDA, GERA_DEBITO_COMISSAO_AGENTE, INSTRUCAO_COBRANCA_COM_ENVIO,",
          "       INSTRUCAO_COBRANCA_SEM_ENVIO, QUEBRA_PESO,",
          "       DECODE(NVL(QUEBRA_PESO, 0), 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO, CONFIRMAR_MOTIVO,",
          "       DECODE(NVL(CONFIRMAR_MOTIVO, 0), 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR,",
          "       ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO",
          "  FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", " WHERE ATIVO = :ATIVO", " ORDER BY CODIGO_MOTIVO_DEVOLUCAO_VENDA"})
        Q_MotivoDevolucao->SQL().Add(l);
    Q_MotivoDevolucao->ParamByName("ATIVO").DataType = db::ftFloat;
    UPD_MotivoDevolucao = Make<db::TUpdateSQL>(this, "UPD_MotivoDevolucao");
    // The two DESCRICAO_ texts come from DECODE and are not columns of the table, so neither the
    // insert nor the update may name them.
    UPD_MotivoDevolucao->InsertSQL().Add(
        "INSERT /*PRG#5134*/ INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO,");
    UPD_MotivoDevolucao->InsertSQL().Add(
        "       QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)");
    UPD_MotivoDevolucao->InsertSQL().Add(
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,"
        " :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)");
    UPD_MotivoDevolucao->ModifySQL().Add(
        "UPDATE /*PRG#5134*/ KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA SET CODIGO_MOTIVO_DEVOLUCAO_VENDA = "
        ":CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO = :DESCRICAO,");
    UPD_MotivoDevolucao->ModifySQL().Add(
        "       QUEBRA_PESO = :QUEBRA_PESO, CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = "
        ":ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO");
    // The OLD_ parameter carries the code the row was read with, so the row is still found when
    // the code itself is among the changes.
    UPD_MotivoDevolucao->ModifySQL().Add(" WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    UPD_MotivoDevolucao->DeleteSQL().Add(
        "DELETE /*PRG#5134*/ FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = "
        ":OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    Q_MotivoDevolucao->SetUpdateObject(UPD_MotivoDevolucao);
    DS_MotivoDevolucao = Make<db::TDataSource>(this, "DS_MotivoDevolucao");
    DS_MotivoDevolucao->SetDataSet(Q_MotivoDevolucao);

    rdgAtivos = Make<TRadioGroup>(this, this, "rdgAtivos").Align(alTop).Height(44);
    rdgAtivos->Columns = 2;
    rdgAtivos->Items.Add("Ativo");
    rdgAtivos->Items.Add("Inativo");
    // Set while OnClick is still unbound, so choosing the first option here cannot run Reabre on a
    // half-built screen.
    rdgAtivos->SetItemIndex(0);
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_MotivoDevolucao);
    DBGrid1->ReadOnly = true;
    // The grid shows the "Sim"/"Não" texts, not the 0 and 1 behind them.
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
    } colunas[] = {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código", 60},
                   {"DESCRICAO", "Descrição", 300},
                   {"DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100},
                   {"DESCRICAO_CONFIRMAR", "Confirmar Motivo", 110}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->Width = c.Largura;
    }
    Grid = DBGrid1;
    B_Print->SetEnabled(true);

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnDestroy = rtl::Bind(this, &Self::FormDestroy);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &Self::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &Self::B_ExcluiClick);
    B_Print->OnClick = rtl::Bind(this, &Self::B_PrintClick);
    // A double click goes through the button, so both ways of editing share one handler.
    DBGrid1->OnDblClick = [this](rtl::TObject*) { B_Altera->Click(); };
    DBGrid1->OnTitleClick = [this](TColumn* Column) { OnCliqueTitulo(Column); };
    rdgAtivos->OnClick = rtl::Bind(this, &Self::rdgAtivosClick);
    Q_MotivoDevolucao->AfterInsert = rtl::Bind(this, &Self::Q_MotivoDevolucaoAfterInsert);
    Q_MotivoDevolucao->BeforePost = rtl::Bind(this, &Self::Q_MotivoDevolucaoBeforePost);
}

// Only index 1 gives 0; index 0, and -1 when nothing is chosen, give 1.
int TF_MotivoDevolucao::Ativo() const { return rdgAtivos->ItemIndex() == 1 ? 0 : 1; }

// An open query keeps the rows of its old parameter value, so it is closed, given the current
// choice and opened again. Closing also drops cached changes that were not applied.
void TF_MotivoDevolucao::Reabre() {
    Q_MotivoDevolucao->Close();
    Q_MotivoDevolucao->ParamByName("ATIVO").SetAsFloat(Ativo());
    Q_MotivoDevolucao->Open();
}

void TF_MotivoDevolucao::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    // The register still opens when its edit screen cannot be made.
    try {
        vcl::CreateForm<TF_MotivoDevolucaoDetalhe>(this, F_MotivoDevolucaoDetalhe);
    } catch (const rtl::Exception&) {
    }
    MainTable = Q_MotivoDevolucao;
}

void TF_MotivoDevolucao::FormShow(rtl::TObject* Sender) {
    // Set ahead of the base call, so the parameter already has a value should the query be opened
    // there.
    Q_MotivoDevolucao->ParamByName("ATIVO").SetAsFloat(Ativo());
    TF_EntryGrid2::FormShow(Sender);
    Reabre();
}

void TF_MotivoDevolucao::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    // The edit screen's controls are bound to this screen's data source, so it must not outlive
    // the register.
    rtl::TComponent::FreeAndNil(F_MotivoDevolucaoDetalhe);
}

void TF_MotivoDevolucao::rdgAtivosClick(rtl::TObject*) {
    Reabre();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_MotivoDevolucao::B_NovoClick(rtl::TObject*) {
    if (F_MotivoDevolucaoDetalhe) F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    // With no row under the cursor there is nothing to edit; the base handler has run by then in
    // either case.
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick(rtl::TObject* Sender) {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

// Runs for each new row before the user types. The texts are filled along with their flags,
// because the DECODE in the query works only on rows read from the database.
void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")
        .SetAsFloat(U_KORVA::RetornaSequencia("Korva_Ven.Sq_Motivo_Devolucao_Venda"));
    DataSet.FieldByName("QUEBRA_PESO").SetAsFloat(0);
    DataSet.FieldByName("CONFIRMAR_MOTIVO").SetAsFloat(1);
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString("Sim");
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString("Não");
    // A new reason starts active whatever list is showing: one added while "Inativo" is chosen
    // leaves the grid at the next Reabre, which asks for ATIVO = 0.
    DataSet.FieldByName("ATIVO").SetAsFloat(1);
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(db::TDataSet& DataSet) {
    // Same rule as the query's DECODE(NVL(x, 0), 0, 'Não', 'Sim'): null and 0 give "Não", any
    // other number "Sim".
    auto simNao = [&](const char* campo) {
        const db::TField& f = DataSet.FieldByName(campo);
        return !f.IsNull() && f.AsFloat() != 0 ? "Sim" : "Não";
    };
    // Without this the grid would keep the old text after a flag is changed, until the list is
    // read again.
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString(simNao("QUEBRA_PESO"));
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString(simNao("CONFIRMAR_MOTIVO"));
}
