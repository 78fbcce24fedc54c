// The history of the fixed assets the note's cost distribution carries:
// entries kept in "Detalhes Histórico do Equipamento", each for an asset
// that has a distribution line of this note.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

// Sets up the asset history of the note and handles its add, modify and delete buttons. The
// handlers pass the history query to the history form, which works on that same dataset;
// AfterInsert supplies the keys of a new entry and BeforePost refuses an asset without a cost line
// in this note. SqlPesquisaBensNota builds a search text limited to the same assets that
// BeforePost accepts. ConfiguraHistoricoEquip must run before the buttons are used, since it
// attaches their handlers and creates the form.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraHistoricoEquip() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // OBSERVACOES is the full text for editing, while OBSERVACAO is a copy of fixed width for the
    // grid: a remark of 120 characters is cut to 50, one of 10 is filled up with 40 blanks. The
    // join to BEM is an inner one, so an entry is listed only if its asset exists.
    Q_HistoricoEquip->SQL().SetText(
        "SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES,"
        " B.DESCRICAO, B.CODIGO_BEM, RPAD(H.OBSERVACOES, 50) OBSERVACAO"
        " FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO H, KORVA_FIS.BEM B"
        " WHERE B.ID_BEM = H.ID_BEM AND H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO");
    Upd_HistoricoEquip = Make<db::TUpdateSQL>(this, "Upd_HistoricoEquip");
    Upd_HistoricoEquip->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM,"
        " SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM,"
        " :SEQUENCIAL_NOTA_ENTRADA, :OBSERVACOES)");
    // SEQUENCIAL_NOTA_ENTRADA is left out of the update, so a modified entry stays with the note
    // it was inserted for. Its asset and its text can change.
    Upd_HistoricoEquip->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES"
        " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
    Upd_HistoricoEquip->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO"
        " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
    Q_HistoricoEquip->SetCachedUpdates(true);
    // DESCRICAO, CODIGO_BEM and OBSERVACAO come from the join or are computed, so writing goes
    // through these statements, which name only the columns of the history table.
    Q_HistoricoEquip->SetUpdateObject(Upd_HistoricoEquip);
    Q_HistoricoEquip->AfterInsert = rtl::Bind(this, &Self::Q_HistoricoEquipAfterInsert);
    Q_HistoricoEquip->BeforePost = rtl::Bind(this, &Self::Q_HistoricoEquipBeforePost);
    DS_HistoricoEquip = Make<db::TDataSource>(this, "DS_HistoricoEquip");
    DS_HistoricoEquip->SetDataSet(Q_HistoricoEquip);

    view_HistoricoEquip = Make<TDBGrid>(this, TabSheetEquipamento, "view_HistoricoEquip").Align(alClient);
    view_HistoricoEquip->ReadOnly = true;
    view_HistoricoEquip->SetDataSource(DS_HistoricoEquip);
    Colunas(view_HistoricoEquip, {{"Bem", "CODIGO_BEM", 90}, {"Descrição", "DESCRICAO", 300}, {"Observação", "OBSERVACAO", 360}});
    // A double click goes through the button, so the handler's tests for an enabled button and an
    // existing row hold here too.
    view_HistoricoEquip->OnDblClick = [this](rtl::TObject*) { b_ModificaHist->Click(); };
    b_AdicionaHistorico->Hint = "Adiciona registro ";
    b_ModificaHist->Hint = "Modifica registro ";
    b_ExcluiHistorico->Hint = "Exclui registro ";
    b_AdicionaHistorico->OnClick = rtl::Bind(this, &Self::b_AdicionaHistoricoClick);
    b_ModificaHist->OnClick = rtl::Bind(this, &Self::b_ModificaHistClick);
    b_ExcluiHistorico->OnClick = rtl::Bind(this, &Self::b_ExcluiHistoricoClick);
    PopupMenuHistoricoEquip = MenuDosBotoes(this, view_HistoricoEquip, "PopupMenuHistoricoEquip",
                                            {{MenuItem6, "MenuItem6", "Adiciona", "Ins", b_AdicionaHistorico},
                                             {MenuItem7, "MenuItem7", "Modifica", "Enter", b_ModificaHist},
                                             {MenuItem8, "MenuItem8", "Exclui", "Ctrl+Del", b_ExcluiHistorico}});

    vcl::CreateForm<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(this, this);
}

// Gives the search statement for the assets that have a cost line in this note. The note's key is
// written into the text, which leaves :wordsearch as the only parameter to bind. Because of the IN
// subquery an asset with three cost lines is listed once, where a plain join would list it three
// times.
std::string TF_Nota_Entrada_Detalhe_Novo::SqlPesquisaBensNota() {
    return "SELECT B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\", B.ID_BEM \"Código Identificador\""
           " FROM KORVA_FIS.BEM B WHERE B.ID_BEM IN (SELECT O.ID_BEM FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
           " WHERE O.SEQUENCIAL_NOTA_ENTRADA = " +
           Numero(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()) +
           ") AND B.DESCRICAO like :wordsearch ORDER BY B.CODIGO_BEM";
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(rtl::TObject*) {
    if (!b_AdicionaHistorico->Enabled()) return;
    // The note is saved before the entry is started, so that the entry refers to a stored note and
    // the cost lines that BeforePost counts in the database can be there.
    GravaMantendoEdicao();
    // The query is opened only when it is closed; an open one is kept as it stands, along with
    // whatever its cache holds.
    if (!Q_HistoricoEquip->Active()) Reabre(Q_HistoricoEquip, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(Q_HistoricoEquip);
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(rtl::TObject*) {
    // Without a current row there is nothing to modify, so an empty list ends the click quietly.
    if (!b_ModificaHist->Enabled() || !Tem(Q_HistoricoEquip)) return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(Q_HistoricoEquip);
    // the short observation column comes from the database again
    Reabre(Q_HistoricoEquip, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(rtl::TObject*) {
    if (!b_ExcluiHistorico->Enabled() || !Tem(Q_HistoricoEquip)) return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(Q_HistoricoEquip);
}

// Ties the new entry to the current note and gives it its key from the sequence, before the form
// fills in the asset and the text. BeforePost relies on the note's key set here.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipAfterInsert(db::TDataSet& d) {
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.FieldByName("ID_HISTORICO_NOTA_EQUIPAMENTO")
        .SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO"));
}

// Lets an entry through only if its asset has at least one cost line in the same note. The count
// is taken from the database, so cost lines not yet written there do not count.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipBeforePost(db::TDataSet& d) {
    foundation_detail::Consulta o;
    o.Linha("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_BEM = :ID_BEM");
    o.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    o.ParamByName("ID_BEM").SetValue(d.FieldByName("ID_BEM").Value());
    o.Open();
    // COUNT without grouping returns exactly one row, so Fields(0) can be read without testing for
    // an empty result. A null asset would match no line and count 0 as well; the first test makes
    // that case explicit. The form pointer is tested because the control to focus exists only with
    // the form.
    if (d.FieldByName("ID_BEM").IsNull() || o.Fields(0).AsInteger() == 0)
        Recusa("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !", vcl::mtInformation,
               F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ? F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->DBEdit4
                                                                 : nullptr);
    // The grid shows OBSERVACAO, which the database computes only when the query is read, so the
    // posted row gets its short text here. Copy counts from 1: a remark of 60 characters gives
    // characters 1 to 40, a shorter one is taken whole.
    d.FieldByName("OBSERVACAO").SetAsString(rtl::Copy(d.FieldByName("OBSERVACOES").AsString(), 1, 40));
}
