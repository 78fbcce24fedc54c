// The note's attachments: its own files, entered in "Detalhes Anexos" and
// stored in the database, listed with those of its payable titles, which
// are only opened here.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/detail/Anexos.h"
#include "foundation/U_KORVA.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

// Wires the attachment list of an inbound note: a cached query with its update statements, a
// read-only grid, three buttons and their popup menu. Adding and changing go through a dialog that
// works on the same query, so the query's events do the rest: AfterInsert fills the keys,
// BeforePost refuses an incomplete row, and AfterPost writes the row and then the file content.
// Moving through the list decides whether the current row may be changed. Rows of TIPO "N" belong
// to the note; the others can only be opened.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAnexos() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    Q_NotaEntradaAnexos->SQL().SetText(payables_detail::SqlAnexosNotaEntrada());
    UPD_NotaEntradaAnexos = Make<db::TUpdateSQL>(this, "UPD_NotaEntradaAnexos");
    // Only the four columns of the note's own table are written. The file content is not among
    // them; AfterPost stores it separately.
    UPD_NotaEntradaAnexos->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_ANEXOS (DESCRICAO, NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (:DESCRICAO, :NOME_ARQUIVO, :ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA)");
    UPD_NotaEntradaAnexos->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"
        " WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
    UPD_NotaEntradaAnexos->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
    // With cached updates a Post stays in memory until AfterPost calls ApplyUpdates, which runs
    // the statements above.
    Q_NotaEntradaAnexos->SetCachedUpdates(true);
    Q_NotaEntradaAnexos->SetUpdateObject(UPD_NotaEntradaAnexos);
    Q_NotaEntradaAnexos->AfterInsert = rtl::Bind(this, &Self::Q_NotaEntradaAnexosAfterInsert);
    Q_NotaEntradaAnexos->BeforePost = rtl::Bind(this, &Self::Q_NotaEntradaAnexosBeforePost);
    Q_NotaEntradaAnexos->AfterPost = rtl::Bind(this, &Self::Q_NotaEntradaAnexosAfterPost);
    Q_NotaEntradaAnexos->AfterScroll = rtl::Bind(this, &Self::Q_NotaEntradaAnexosAfterScroll);
    // Opening shares the scroll handler, so the buttons are right for the first row, or for an
    // empty list, before the user moves.
    Q_NotaEntradaAnexos->AfterOpen = rtl::Bind(this, &Self::Q_NotaEntradaAnexosAfterScroll);
    DS_NotaEntradaAnexos = Make<db::TDataSource>(this, "DS_NotaEntradaAnexos");
    DS_NotaEntradaAnexos->SetDataSet(Q_NotaEntradaAnexos);

    view_Anexos = Make<TDBGrid>(this, tabAnexos, "view_Anexos").Align(alClient);
    view_Anexos->ReadOnly = true;
    view_Anexos->SetDataSource(DS_NotaEntradaAnexos);
    Colunas(view_Anexos, {{"Origem", "ORIGEM", 160}, {"Descrição", "DESCRICAO", 360}, {"Arquivo", "NOME_ARQUIVO", 220}});
    // The file name works as a link to the file.
    view_Anexos->OnCellClick = [this](vcl::TColumn* c) {
        if (c && c->FieldName == "NOME_ARQUIVO") cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(view_Anexos);
    };
    view_Anexos->OnDblClick = [this](rtl::TObject*) { B_ModificaAnexos->Click(); };
    B_AdicionaAnexos->Hint = "Adiciona Anexo";
    B_ModificaAnexos->Hint = "Modifica Anexo";
    B_ExcluiAnexos->Hint = "Exclui Anexo";
    B_AdicionaAnexos->OnClick = rtl::Bind(this, &Self::B_AdicionaAnexosClick);
    B_ModificaAnexos->OnClick = rtl::Bind(this, &Self::B_ModificaAnexosClick);
    B_ExcluiAnexos->OnClick = rtl::Bind(this, &Self::B_ExcluiAnexosClick);
    PopupMenuAnexos = MenuDosBotoes(this, view_Anexos, "PopupMenuAnexos",
                                    {{MenuItem18, "MenuItem18", "Adiciona", "Ins", B_AdicionaAnexos},
                                     {MenuItem19, "MenuItem19", "Modifica", "Alt+Enter", B_ModificaAnexos},
                                     {MenuItem20, "MenuItem20", "Exclui", "Ctrl+Del", B_ExcluiAnexos}});

    vcl::CreateForm<TF_Nota_Entrada_Detalhe_Anexos_Novo>(this, this);
}

void TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick(rtl::TObject*) {
    if (!B_AdicionaAnexos->Enabled()) return;
    // Pending note data is saved first, because the attachment row goes to the database at its own
    // Post and carries the note's key.
    if (NotaEditando() || NotaInserindo()) GravaMantendoEdicao();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick(rtl::TObject*) {
    // The grid's double click arrives here through Click() whichever row is current, so a title's
    // row or an empty list must be turned away here.
    if (!B_ModificaAnexos->Enabled() || !Tem(Q_NotaEntradaAnexos)) return;
    if (NotaEditando() || NotaInserindo()) GravaMantendoEdicao();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick(rtl::TObject*) {
    if (!B_ExcluiAnexos->Enabled() || !Tem(Q_NotaEntradaAnexos)) return;
    if (NotaEditando() || NotaInserindo()) GravaMantendoEdicao();
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterInsert(db::TDataSet& d) {
    // The key is drawn at insert, not by the database at write time, because AfterPost needs it to
    // find the row that receives the file.
    const double id = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS");
    d.FieldByName("ID_NOTA_ENTRADA_ANEXOS").SetValue(id);
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // TIPO, ORIGEM and ID_ANEXO are absent from the INSERT. They make the new row act like a
    // listed one until the query is read again: "N" keeps it editable, and ID_ANEXO lets it be
    // opened.
    d.FieldByName("TIPO").SetValue("N");
    d.FieldByName("ORIGEM").SetValue("Nota Entrada");
    d.FieldByName("ID_ANEXO").SetValue(id);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosBeforePost(db::TDataSet& d) {
    // Trimmed, so a name of only spaces counts as missing. Abort raises a silent exception that
    // cancels the Post, so AfterPost does not run. With both fields empty, only the file message
    // appears.
    if (rtl::Trim(d.FieldByName("NOME_ARQUIVO").AsString()).empty()) {
        vcl::MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.", vcl::mtError,
                        {vcl::mbOK});
        rtl::Abort();
    }
    if (rtl::Trim(d.FieldByName("DESCRICAO").AsString()).empty()) {
        vcl::MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
}

// Inside the dialog's save: the row first, then the chosen file into it; a
// row changed without a new file keeps its stored content.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterPost(db::TDataSet& d) {
    // The row must exist before its content can be stored by key.
    Q_NotaEntradaAnexos->ApplyUpdates();
    TF_Nota_Entrada_Detalhe_Anexos_Novo* dialogo = F_Nota_Entrada_Detalhe_Anexos_Novo;
    if (dialogo && !dialogo->arquivoAnexado.empty()) {
        payables_detail::GravaConteudoAnexo("KORVA_MAT.NOTA_ENTRADA_ANEXOS", "ID_NOTA_ENTRADA_ANEXOS",
                                            d.FieldByName("ID_NOTA_ENTRADA_ANEXOS").Value(), dialogo->arquivoAnexado);
        // Cleared once stored; otherwise a later Post that only changes a description would write
        // this file into that row.
        dialogo->arquivoAnexado.clear();
    }
    // Last, so an exception while storing the content leaves the cached change uncleared.
    Q_NotaEntradaAnexos->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterScroll(db::TDataSet& d) {
    // On a closed note the buttons keep the state they have, so scrolling cannot enable them
    // again.
    if (NotaFechada(Situacao())) return;
    // Title attachments are kept on the title; here they are only opened.
    const bool propria = d.Active() && !d.IsEmpty() && d.FieldByName("TIPO").AsString() == "N";
    // A closed or empty list gives false without reading TIPO. Adiciona is left alone, since it
    // needs no current row.
    B_ModificaAnexos->SetEnabled(propria);
    B_ExcluiAnexos->SetEnabled(propria);
}

void TF_Nota_Entrada_Detalhe_Novo::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(rtl::TObject*) {
    if (!Tem(Q_NotaEntradaAnexos)) return;
    // Both values are passed because the list mixes two kinds of attachment; unlike changing,
    // opening is not limited to "N".
    payables_detail::AbreAnexoNotaEntradaOuFalha(Q_NotaEntradaAnexos->FieldByName("TIPO").AsString(),
                                                 Q_NotaEntradaAnexos->FieldByName("ID_ANEXO").Value());
}
