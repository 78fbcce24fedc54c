/*
 * Edits one return reason in place, on the dataset of the register screen: the controls bind to
 * the register's data source, and this screen owns only the sector lookup. FormShow sets up what
 * depends on the current row and opens the lookup; FormClose closes it and has the register read
 * its list again. The register screen has to exist before this one is built.
 */
#include "billing/U_MotivoDevolucaoDetalhe.h"

#include "billing/U_MotivoDevolucao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_MotivoDevolucaoDetalhe;
    SetName("F_MotivoDevolucaoDetalhe");
    SetCaption("Motivo Devolução Detalhe");
    Width = 520;
    Height = 260;
    ClearOnFree(F_MotivoDevolucaoDetalhe);
    // Read once, here: if the register's global is still null, every control below is left without
    // a data source.
    db::TDataSource* ds = F_MotivoDevolucao ? F_MotivoDevolucao->DS_MotivoDevolucao : nullptr;

    Q_SetorOcorrencia = Make<db::TQuery>(this, "Q_SetorOcorrencia");
    Q_SetorOcorrencia->SetDatabaseName("Data_Base");
    Q_SetorOcorrencia->SQL().Add("SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO");
    Q_SetorOcorrencia->SQL().Add(" ORDER BY DESCRICAO");
    DS_SetorOcorrencia = Make<db::TDataSource>(this, "DS_SetorOcorrencia");
    DS_SetorOcorrencia->SetDataSet(Q_SetorOcorrencia);

    Make<TLabel>(this, this, "lblCodigo").Caption("Código").Pos(8, 44);
    DBTextCodigo = Make<TDBText>(this, this, "DBTextCodigo").Bounds(8, 62, 80, 17);
    DBTextCodigo->SetDataSource(ds);
    DBTextCodigo->SetDataField("CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    Make<TLabel>(this, this, "lblDescricao").Caption("Descrição").Pos(100, 44);
    DBEditDescricao = Make<TDBEdit>(this, this, "DBEditDescricao").Bounds(100, 60, 400, 21).TabStop(true);
    DBEditDescricao->SetDataSource(ds);
    DBEditDescricao->SetDataField("DESCRICAO");
    Make<TLabel>(this, this, "lblSetor").Caption("Setor Ocorrência").Pos(8, 92);
    DBLookupSetor = Make<TDBLookupComboBox>(this, this, "DBLookupSetor").Bounds(8, 110, 300, 21).TabStop(true);
    DBLookupSetor->SetDataSource(ds);
    DBLookupSetor->SetDataField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookupSetor->SetListSource(DS_SetorOcorrencia);
    // The combo lists the sectors by DESCRICAO but stores the chosen ID_SETOR_OCORRENCIA_DEVOLUCAO
    // in the reason's row.
    DBLookupSetor->KeyField = "ID_SETOR_OCORRENCIA_DEVOLUCAO";
    DBLookupSetor->ListField = "DESCRICAO";
    // The flags are numeric columns, so each box maps ticked to "1" and unticked to "0"; the
    // register's query and its BeforePost read them by the same values.
    auto marca = [&](const char* nome, const char* texto, const char* campo, int topo) {
        TDBCheckBox* c = Make<TDBCheckBox>(this, this, nome).Caption(texto).Bounds(8, topo, 300, 17).TabStop(true);
        c->SetDataSource(ds);
        c->SetDataField(campo);
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        return c;
    };
    DBCheckQuebraPeso = marca("DBCheckQuebraPeso", "Quebra de Peso", "QUEBRA_PESO", 142);
    DBCheckConfirmar = marca("DBCheckConfirmar", "Confirmar Motivo na Recepção Física", "CONFIRMAR_MOTIVO", 164);
    DBCheckAtivo = marca("DBCheckAtivo", "Ativo", "ATIVO", 186);

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
}

void TF_MotivoDevolucaoDetalhe::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEditDescricao;
}

void TF_MotivoDevolucaoDetalhe::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // A weight-break reason stays one once it is stored.
    const bool existente = MainTable && MainTable->State() != db::dsInsert;
    const db::TField* quebra = MainTable ? MainTable->FindField("QUEBRA_PESO") : nullptr;
    const db::TField* codigo = MainTable ? MainTable->FindField("CODIGO_MOTIVO_DEVOLUCAO_VENDA") : nullptr;
    bool gravadoComQuebra = false;
    if (existente && quebra && codigo) {
        // The stored value decides, not the one on screen, so a tick made but not yet saved does
        // not lock the box. A stored 1 locks it; null, empty or 0 leave it free.
        const rtl::Variant antigo = quebra->OldValue();
        gravadoComQuebra = !antigo.IsNullOrEmpty() && antigo.AsFloat() == 1;
    }
    // Assigned on every showing, true or false, since the same screen serves one reason after
    // another and would otherwise keep the lock of the last one.
    DBCheckQuebraPeso->ReadOnly = gravadoComQuebra;
    // Closed and opened again so that the list holds the sectors as they are now.
    Q_SetorOcorrencia->Close();
    Q_SetorOcorrencia->Open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // caNone means the close was refused: the screen stays up and still needs its lookup, and the
    // register must not be read again under an edit in progress.
    if (Action == vcl::caNone) return;
    Q_SetorOcorrencia->Close();
    if (!F_MotivoDevolucao) return;
    // Reading again applies the active filter to what was saved: a reason just unticked as "Ativo"
    // drops out of the active list.
    F_MotivoDevolucao->Reabre();
    if (F_MotivoDevolucao->DBGrid1->CanFocus()) F_MotivoDevolucao->DBGrid1->SetFocus();
}
