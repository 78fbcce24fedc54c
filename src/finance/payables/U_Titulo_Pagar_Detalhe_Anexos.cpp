// The "Anexos" tab of the payable title's edit screen and its dialog: files
// attached to the title, stored in the database and opened from a folder of
// their own under the temporary folder.
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <fstream>
#include <iterator>

#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/detail/Anexos.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using vcl::Make;

// Shared instance used by the tab's handlers. The add and edit buttons go through it directly, so
// it has to exist before they are clicked; GravaArquivoAnexo alone accepts null and then stores
// just the row.
TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

// ---- the dialog ---------------------------------------------------------------------------------

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(rtl::TComponent* AOwner)
    : TF_Titulo_Pagar_Detalhe_Anexos(AOwner, F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_TituloPagarAnexos : nullptr,
                                     "F_Titulo_Pagar_Detalhe_Anexos", "Título Pagar Detalhe Anexos") {
    // Done here and not in the shared constructor, so that a form built over another list through
    // that constructor is not tied to this global.
    ClearOnFree(F_Titulo_Pagar_Detalhe_Anexos);
}

// Builds the form over whatever list ds feeds, provided it has NOME_ARQUIVO and DESCRICAO. The
// public constructor passes null when the title screen does not exist; B_AnexoClick then keeps the
// chosen path but has no row to write the name into.
TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(rtl::TComponent* AOwner, db::TDataSource* ds,
                                                               const char* nome, const char* titulo)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Anexos;
    SetName(nome);
    SetCaption(titulo);
    Width = 520;
    Height = 260;
    TPanel* p = Make<TPanel>(this, this, "pnlAnexo").Align(alClient);
    Make<TLabel>(this, p, "lblArquivo").Caption("Arquivo").Pos(8, 8);
    edtArquivo = Make<TDBEdit>(this, p, "edtArquivo").Bounds(8, 24, 440, 21).TabStop(true);
    edtArquivo->SetDataField("NOME_ARQUIVO");
    // The name comes from the chosen file alone; a typed one would have no path behind it in
    // arquivoAnexado.
    edtArquivo->ReadOnly = true;
    B_Anexo = Make<TSpeedButton>(this, p, "B_Anexo").Caption("...").Bounds(452, 24, 22, 21);
    Make<TLabel>(this, p, "lblDescricao").Caption("Descrição").Pos(8, 52);
    edtDescricao = Make<TDBMemo>(this, p, "edtDescricao").Bounds(8, 68, 490, 110).TabStop(true);
    edtDescricao->SetDataField("DESCRICAO");
    edtDescricao->MaxLength = 250;
    edtArquivo->SetDataSource(ds);
    edtDescricao->SetDataSource(ds);
    OpenDialogAnexo = Make<TOpenDialog>(this, "OpenDialogAnexo");
    OpenDialogAnexo->Filter = "*.*";
    FirstTabField = edtArquivo;

    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Anexo->OnClick = rtl::Bind(this, &Self::B_AnexoClick);
    edtArquivo->OnKeyDown = rtl::Bind(this, &Self::edtArquivoKeyDown);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(rtl::TObject* Sender) {
    // GravaArquivoAnexo takes a non-empty path as the file of the row just posted, so a path left
    // from an earlier showing would be stored under the wrong row.
    arquivoAnexado.clear();
    Foca(edtArquivo);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(rtl::TObject*) {
    // Cancelling keeps the earlier choice, both the path and the name in the row.
    if (!OpenDialogAnexo->Execute()) return;
    // The full path stays in the form because the content is read from it at the save, while the
    // row gets only the name: choosing C:\docs\nota.pdf puts nota.pdf in NOME_ARQUIVO.
    arquivoAnexado = OpenDialogAnexo->FileName;
    Foca(edtDescricao);
    db::TDataSet* ds = edtArquivo->DataSource() ? edtArquivo->DataSource()->DataSet() : nullptr;
    if (!ds) return;
    // A field takes a value only while its dataset is in edit or insert, and the file can be
    // chosen while the row is merely being browsed.
    if (ds->State() != db::dsEdit && ds->State() != db::dsInsert) ds->Edit();
    ds->FieldByName("NOME_ARQUIVO").SetAsString(rtl::ExtractFileName(arquivoAnexado));
}

void TF_Titulo_Pagar_Detalhe_Anexos::edtArquivoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) B_AnexoClick(B_Anexo);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(rtl::TObject* Sender) {
    Foca(edtArquivo);
    TF_DetailGrid5::B_NovoClick(Sender);
}

// ---- the title screen's tab ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::MontaAbaAnexos() {
    using Self = TF_Titulo_Pagar_Detalhe;
    // The content column, ARQUIVO, is left out of this list and of the three statements below. It
    // is stored through GravaConteudoAnexo and read only when a file is opened, so listing or
    // editing rows moves no file contents.
    Q_TituloPagarAnexos->SQL().SetText(
        "SELECT /*PRG #4043*/ ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\n"
        "  FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    UPD_TituloPagarAnexos->InsertSQL().SetText(
        "INSERT /*PRG #4043*/ INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,\n"
        "       DESCRICAO, NOME_ARQUIVO)\n"
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    // The OLD_ parameter carries the key as it was before the edit, so the row is found even
    // though the statement also writes the key.
    UPD_TituloPagarAnexos->ModifySQL().SetText(
        "UPDATE /*PRG #4043*/ KORVA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    UPD_TituloPagarAnexos->DeleteSQL().SetText(
        "DELETE /*PRG #4043*/ FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    const char* colunas[][2] = {{"Descrição", "DESCRICAO"}, {"Arquivo", "NOME_ARQUIVO"}};
    for (auto& c : colunas) {
        vcl::TColumn* col = DBGridAnexos->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
    }
    // The menu items are passed by address together with their buttons, which lets HabilitaAnexos
    // switch each item in step with its button.
    DBGridAnexos->PopupMenu = MenuDosBotoes(
        this, "PopupMenuAnexos",
        {{&AdicionaAnexo, "AdicionaAnexo", "&Adiciona", vcl::ShortCut(vcl::VK_INSERT, {}), B_AdicionaAnexos},
         {&ModificaAnexo, "ModificaAnexo", "&Modifica", vcl::ShortCut(vcl::VK_RETURN, {vcl::ssAlt}), B_ModificaAnexos},
         {&ExcluiAnexo, "ExcluiAnexo", "&Exclui", vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl}), B_ExcluiAnexos}});
    B_AdicionaAnexos->OnClick = rtl::Bind(this, &Self::B_AdicionaAnexosClick);
    B_ModificaAnexos->OnClick = rtl::Bind(this, &Self::B_ModificaAnexosClick);
    B_ExcluiAnexos->OnClick = rtl::Bind(this, &Self::B_ExcluiAnexosClick);
    B_AnexosNotaEntrada->OnClick = rtl::Bind(this, &Self::B_AnexosNotaEntradaClick);
    // The "Arquivo" column is the file's link.
    DBGridAnexos->OnCellClick = [this](vcl::TColumn* Column) {
        if (Column && Column->FieldName == "NOME_ARQUIVO") cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(DBGridAnexos);
    };
    DBGridAnexos->OnDblClick = rtl::Bind(this, &Self::cxGridAnexosDBTVDblClick);
    tabAnexos->OnShow = rtl::Bind(this, &Self::tabAnexosShow);
    // The key is drawn when the row is inserted, not when it is posted, so it is already there for
    // GravaConteudoAnexo after the post; a cancelled insert leaves a gap in the sequence. The
    // title's number is copied here too, which is why B_AdicionaAnexosClick saves a new title
    // before inserting.
    Q_TituloPagarAnexos->AfterInsert = [this](db::TDataSet& ds) {
        ds.FieldByName("ID_TITULO_PAGAR_ANEXOS")
            .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    };
    // Both tests run before the post, and so before AfterPost sends the row and its content to the
    // database.
    Q_TituloPagarAnexos->BeforePost = [](db::TDataSet& ds) {
        if (ds.FieldByName("NOME_ARQUIVO").AsString().empty())
            Erro("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
        if (ds.FieldByName("DESCRICAO").AsString().empty())
            Erro("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    };
    // Each post goes on to the database at once, because the content can only be stored against a
    // row that is already there.
    Q_TituloPagarAnexos->AfterPost = [this](db::TDataSet& ds) { GravaArquivoAnexo(ds); };
    Q_TituloPagarAnexos->AfterOpen = [this](db::TDataSet&) { HabilitaAnexos(); };
    // A connection of its own for reading contents: its blob limits are set for each file opened,
    // which means closing and reconnecting, and the screen's other queries must not be disturbed
    // by that.
    DB_Anexos = Make<db::TDatabase>(this, "DB_Anexos");
    DB_Anexos->SetDatabaseName("Data_Anexos");
    DB_Anexos->LoginPrompt = false;
    DB_Anexos->AfterConnect = rtl::Bind(this, &Self::DB_AnexosAfterConnect);
}

// Only the exact text "SIM" means approval; an empty text or another value means normal use.
bool TF_Titulo_Pagar_Detalhe::ModoAprovacao() const { return tela_aprovacao_titulo_chamou == "SIM"; }

// Approval mode switches off all three actions. Otherwise an empty or closed list leaves only the
// add action on, and a list with rows leaves add, edit and delete on. Buttons and menu items must
// agree, since the shortcuts belong to the menu.
void TF_Titulo_Pagar_Detalhe::HabilitaAnexos() {
    const bool linhas = Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->IsEmpty();
    const bool livre = !ModoAprovacao();
    B_AdicionaAnexos->SetEnabled(livre);
    AdicionaAnexo->SetEnabled(livre);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{B_ModificaAnexos, B_ExcluiAnexos})
        c->SetEnabled(livre && linhas);
    ModificaAnexo->SetEnabled(livre && linhas);
    ExcluiAnexo->SetEnabled(livre && linhas);
}

// Worked out again at each showing because approval mode can change without the list being
// reopened.
void TF_Titulo_Pagar_Detalhe::tabAnexosShow(rtl::TObject*) { HabilitaAnexos(); }

void TF_Titulo_Pagar_Detalhe::GravaArquivoAnexo(db::TDataSet& ds) {
    // Applied first: the content is stored by the row's ID, which the table must already hold.
    Q_TituloPagarAnexos->ApplyUpdates();
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    // The row is in the database now; the save's own apply that follows
    // must not write it a second time. Only once the content is stored too:
    // a failure leaves the row pending for the retry.
    if (!dialogo || dialogo->arquivoAnexado.empty()) {
        // No new file, as when only the description was edited: the stored content stays as it is.
        Q_TituloPagarAnexos->CommitUpdates();
        return;
    }
    GravaConteudoAnexo("KORVA_FIN.TITULO_PAGAR_ANEXOS", "ID_TITULO_PAGAR_ANEXOS", ds.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value(),
                       dialogo->arquivoAnexado);
    // Emptied only after the content is stored, so a retry still finds the path, and emptied then
    // so that the next post does not store the same file again.
    dialogo->arquivoAnexado.clear();
    Q_TituloPagarAnexos->CommitUpdates();
}

void TF_Titulo_Pagar_Detalhe::ReabreAnexos() {
    // The list is closed before the new title number is bound, and the reopening fires AfterOpen,
    // which refreshes the buttons. A title without a number matches no rows.
    Q_TituloPagarAnexos->Close();
    Vincula(*Q_TituloPagarAnexos, {{"SEQUENCIAL_TITULO_PAGAR", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    Q_TituloPagarAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // Adding belongs to a title under edit; otherwise the click does nothing.
    if (!Editando()) return;
    if (Devolucao()) {
        // An attachment points to its title by number, so a new title is saved before the row is
        // inserted. In a return this handler inserts the row and shows the dialog itself; the
        // other branch leaves both to NovoRegistro.
        if (Inserindo()) Gravar(MainTable);
        Q_TituloPagarAnexos->Insert();
        F_Titulo_Pagar_Detalhe_Anexos->MainTable = Q_TituloPagarAnexos;
        F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
    } else {
        if (Inserindo()) {
            Grava();
            // Saving can take the title out of edit, and the user is still working on it.
            if (!Editando()) t.Edit();
        }
        F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
    }
    // The dialog's save may also have ended the edit. It is resumed unless the inbound note is
    // closed, in which case the title is left as it is.
    if (!v_nota_entrada_fechado && !Editando()) t.Edit();
    ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // Saves the title if it is under edit and leaves it in edit in either case. The flag picks the
    // save: Gravar for a return and for the fallback below, Grava for an ordinary title.
    auto salva = [&](bool comGravar) {
        if (Editando()) {
            if (comGravar) Gravar(MainTable);
            else Grava();
        }
        if (!Editando()) t.Edit();
    };
    try {
        if (Devolucao()) {
            salva(true);
            Q_TituloPagarAnexos->Edit();
            F_Titulo_Pagar_Detalhe_Anexos->MainTable = Q_TituloPagarAnexos;
            F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
        } else {
            salva(false);
            F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
        }
    } catch (const rtl::Exception&) {
        // A failure of the save or of the dialog ends here: the title is saved through Gravar and
        // put back into edit. An exception from this second save does leave the handler.
        salva(true);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(rtl::TObject*) {
    db::TQuery& a = *Q_TituloPagarAnexos;
    if (!a.Active() || a.IsEmpty()) return;
    if (Devolucao()) {
        // The deletion is first held in the dataset's cache; ApplyUpdates sends it to the database
        // and CommitUpdates then drops it from the cache, so a later apply does not repeat it.
        a.Delete();
        a.ApplyUpdates();
        a.CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true);
    }
    ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick(rtl::TObject* Sender) {
    if (!ModoAprovacao()) {
        // A double click does not pass through the button, so the button's state is tested here to
        // keep the same rule.
        if (B_ModificaAnexos->Enabled()) B_ModificaAnexosClick(Sender);
        return;
    }
    // In approval mode the double click opens the file instead of editing the row; a list without
    // rows gives an empty name and nothing happens.
    if (Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->FieldByName("NOME_ARQUIVO").AsString().empty())
        cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::DB_AnexosAfterConnect(db::TDatabase& Sender) {
    // Roles and NLS settings last only as long as the session, and this connection is reopened for
    // every file, so both are set again at each connect.
    U_DataModule_Library::HabilitaPapelAplicacao(Sender.DatabaseName());
    foundation_detail::Consulta q(Sender.DatabaseName());
    q.Linha("BEGIN");
    q.Linha("KORVA.SET_NLS_PARAMETERS;");
    q.Linha("END;");
    q.ExecSQL();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(rtl::TObject*) {
    db::TQuery& a = *Q_TituloPagarAnexos;
    if (!a.Active() || a.IsEmpty()) return;
    // What cannot be read, written or opened opens nothing; the connection
    // is let go in every case.
    try {
        // The size is asked for by title, not by row, and the same figure serves as both blob
        // limits of the connection.
        const std::string blob = TamanhoBlobAnexo(a.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        // Closed first so that the new limits take effect on a fresh connection.
        DB_Anexos->Close();
        U_DataModule_Library::ConexaoAuxiliar(*DB_Anexos, {{"BLOB SIZE", blob}, {"BLOBS TO CACHE", blob}});
        // Declared outside the inner block so that the values outlive the query, which is
        // destroyed before the connection is closed.
        rtl::Variant nome, conteudo;
        {
            foundation_detail::Consulta q(DB_Anexos->DatabaseName());
            q.Linha("SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS");
            q.ParamByName("ID_TITULO_PAGAR_ANEXOS").SetValue(a.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value());
            q.Open();
            // A row deleted meanwhile leaves the name null, and nothing is opened below.
            if (!q.IsEmpty()) {
                nome = q.FieldByName("NOME_ARQUIVO").Value();
                conteudo = q.FieldByName("ARQUIVO").Value();
            }
        }
        DB_Anexos->Close();
        if (!nome.IsNullOrEmpty()) GravaEAbreAnexo(nome.AsString(), conteudo);
    } catch (const rtl::EAbort&) {
        // An abort is passed on to the caller; other standard exceptions stop at the next handler
        // with no message.
        DB_Anexos->Close();
        throw;
    } catch (const std::exception&) {
        DB_Anexos->Close();
    }
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(rtl::TObject*) {
    // Without a current inbound note there is no number to list files for.
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Mostra(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}
