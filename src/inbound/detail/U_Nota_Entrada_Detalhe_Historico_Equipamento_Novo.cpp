/*
 * Builds the dialog that edits one equipment history entry of an inbound note: the asset's code,
 * its description and up to 512 characters of observations. The code is typed in DBEdit4 or picked
 * through the search button, and both ways end in DBEdit4Exit, which checks it against the note's
 * cost distribution and copies code, ID and description into MainTable. The controls are bound to
 * the parent form's history data source and the note's key is read through that parent, so the
 * parent must outlive the dialog.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
    SetName("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo");
    SetCaption("Detalhes Histórico do Equipamento");
    Width = 520;
    Height = 260;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = this;
    ClearOnFree(F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo);
    Make<TLabel>(this, this, "Label1").Caption("Bem").Pos(8, 44);
    DBEdit4 = Make<TDBEdit>(this, this, "DBEdit4").Bounds(8, 60, 90, 21).TabStop(true);
    DBEdit4->SetDataSource(nota->DS_HistoricoEquip);
    DBEdit4->SetDataField("CODIGO_BEM");
    b_equipamento =
        Make<TSpeedButton>(this, this, "b_equipamento").Caption("...").Hint("Pesquisa (F3)").Bounds(100, 60, 22, 21);
    DBText5 = Make<TDBText>(this, this, "DBText5").Bounds(130, 62, 370, 17);
    DBText5->SetDataSource(nota->DS_HistoricoEquip);
    DBText5->SetDataField("DESCRICAO");
    Make<TLabel>(this, this, "Label2").Caption("Observações").Pos(8, 90);
    DBMemo1 = Make<TDBMemo>(this, this, "DBMemo1").Bounds(8, 106, 490, 110);
    DBMemo1->SetDataSource(nota->DS_HistoricoEquip);
    DBMemo1->SetDataField("OBSERVACOES");
    DBMemo1->MaxLength = 512;
    DBMemo1->WantTabs = true;

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    b_equipamento->OnClick = rtl::Bind(this, &Self::b_equipamentoClick);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    DBEdit4->OnKeyDown = rtl::Bind(this, &Self::DBEdit4KeyDown);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormCreate(rtl::TObject* Sender) {
    // Set before the inherited FormCreate, so that the base already finds the first field of the
    // tab order when it runs.
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormCreate(Sender);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4KeyDown(rtl::TObject*, vcl::Word& Key,
                                                                        vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_equipamento->Enabled()) b_equipamento->Click();
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit4});
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    const rtl::Variant escolha = PesquisaGlobal(nota_->SqlPesquisaBensNota(), 1, true);
    // An empty choice leaves the record and its state as they were, so a search without a pick
    // does not put the entry into editing.
    if (escolha.IsNullOrEmpty()) return;
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BEM").SetValue(escolha);
    // The code was set by program, not typed, so the exit is called by hand to check it and to
    // fill ID_BEM and DESCRICAO.
    DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(rtl::TObject*) {
    // Merely leaving the field while the entry is browsed neither checks nor writes anything.
    if (!MainTable || (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert)) return;
    db::TField& codigo = MainTable->FieldByName("CODIGO_BEM");
    // The query below binds the field and not the edit, so typed text is stored first. Blank text
    // keeps the code the record already has.
    if (!rtl::Trim(DBEdit4->Text()).empty()) codigo.SetAsString(DBEdit4->Text());
    if (codigo.IsNull()) return;
    foundation_detail::Consulta b;
    // DISTINCT makes one row of an asset that the note distributes over several lines: three lines
    // for the same asset still give one description.
    b.Linha("SELECT DISTINCT B.DESCRICAO, B.CODIGO_BEM, B.ID_BEM FROM KORVA_FIS.BEM B,"
            " KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.ID_BEM = B.ID_BEM"
            " AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND B.CODIGO_BEM = :CODIGO_BEM");
    b.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    b.ParamByName("CODIGO_BEM").SetValue(codigo.Value());
    b.Open();
    if (b.IsEmpty()) Recusa("Bem Inválido! Não existe lançamento para o mesmo nesta nota !", vcl::mtInformation, DBEdit4);
    for (const char* campo : {"CODIGO_BEM", "ID_BEM", "DESCRICAO"})
        MainTable->FieldByName(campo).SetValue(b.FieldByName(campo).Value());
}
