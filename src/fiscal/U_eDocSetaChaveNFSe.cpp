/*
 * Records a hand-typed NFS-e key on the rejected RPS in the "EdocNFSe" database. The caller fills
 * in number, CNPJ and series before the user confirms; the constructor makes sure a database of
 * that name is registered, and the OK handler checks the input, runs one update and closes the
 * dialog by its outcome.
 */
#include "fiscal/U_eDocSetaChaveNFSe.h"

#include "db/Database.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe = nullptr;

namespace {
const char* const kNomeBanco = "EdocNFSe";
const char* const kNenhumaRejeitada =
    "Atenção! Nenhuma NFSe rejeitada com este número e série foi encontrada no Manager e-Doc para esta empresa!";
}

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_eDocSetaChaveNFSe");
    SetCaption("Informe Chave NFSe");
    ClientWidth = 360;
    ClientHeight = 190;
    Label1 = Make<TLabel>(this, this, "Label1").Caption("NFSe").Bounds(12, 44, 100, 13).Get();
    // Disabled because the number identifies the RPS to update and comes from the caller; only the
    // key is typed.
    edNFSe = Make<TEdit>(this, this, "edNFSe").Bounds(12, 60, 110, 21).Enabled(false).TabStop(false).Get();
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Informe Chave Consultada na Prefeitura").Bounds(132, 44, 220, 13).Get();
    edChave = Make<TEdit>(this, this, "edChave").Bounds(132, 60, 140, 21).TabStop(true).Get();
    edChave->CharCase = ecUpperCase;
    Label3 = Make<TLabel>(this, this, "Label3")
                 .Caption("É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
                          "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
                          "separadas por um hifen, por exemplo: ABCD-XYZW")
                 .Bounds(12, 92, 336, 80)
                 .FontColor(clRed)
                 .Get();
    Label3->WordWrap = true;
    // Registers the name only when nobody has yet. Database1 stays null otherwise, so later code
    // has to look the database up by name rather than use this field.
    if (!db::TDatabase::Find(kNomeBanco)) {
        Database1 = Make<db::TDatabase>(this, "Database1").Get();
        Database1->SetDatabaseName(kNomeBanco);
        Database1->LoginPrompt = false;
        Database1->Params().Add("USER NAME=");
        Database1->Params().Add("PASSWORD=");
    }
    Q_SetaChave = Make<db::TQuery>(this, "Q_SetaChave").Get();
    // Bound by name, so the query works with whichever database holds it, this dialog's own or one
    // registered before.
    Q_SetaChave->SetDatabaseName(kNomeBanco);
    B_OK->OnClick = rtl::Bind(this, &TF_eDocSetaChaveNFSe::B_OKClick);
}

void TF_eDocSetaChaveNFSe::B_OKClick(rtl::TObject* Sender) {
    const std::string chave = edChave->Text();
    const std::string nfse = rtl::Trim(edNFSe->Text());
    // The minimum is 8 characters, hyphen included: "ABCD-XYZW" has 9 and passes, "ABCD-XY" has 7
    // and is refused. Abort raises the silent exception, which ends the handler before anything is
    // written and leaves the dialog open.
    if (rtl::Length(chave) < 8 || nfse.empty()) {
        vcl::ShowMessage("Informe a chave!");
        rtl::Abort();
    }
    db::TDatabase* banco = db::TDatabase::Find(kNomeBanco);
    // The database may be shared and already connected, so it is opened only when needed.
    if (!banco->Connected()) banco->Open();
    // Read once, so the protocol text and the authorisation date carry the same day even if
    // midnight passes in between.
    const rtl::TDateTime hoje = rtl::Date();
    Q_SetaChave->Close();
    // The condition on the old status limits the update to rejected rows. As the update itself
    // changes that status, applying a key again to the same RPS matches nothing.
    Q_SetaChave->SQL().SetText(
        "update \"TspdNFSe\" set nprotocolo = :nprotocolo, dtautorizacao = :dtautorizacao, nnota = :nnota,"
        " codverificacao = :codverificacao, situacao = :situacao"
        " where cnpj = :cnpj and nrps = :nrps and serie = :serie and situacao = :rejeitada");
    // The protocol is the key, the day and a fixed tail joined by underscores: "ABCD-XYZW" gives
    // "ABCD-XYZW_", then the day, then " 00:00:00_1_2705101".
    Q_SetaChave->ParamByName("nprotocolo").SetAsString(chave + "_" + rtl::FormatDateTime("dd/mm/yyyy", hoje) +
                                                       " 00:00:00_1_2705101");
    Q_SetaChave->ParamByName("dtautorizacao").SetAsDate(hoje);
    Q_SetaChave->ParamByName("nnota").SetAsString(nfse);
    Q_SetaChave->ParamByName("codverificacao").SetAsString("");
    Q_SetaChave->ParamByName("situacao").SetAsString("ENVIADA");
    Q_SetaChave->ParamByName("cnpj").SetAsString(cnpj);
    Q_SetaChave->ParamByName("nrps").SetAsString(nfse);
    Q_SetaChave->ParamByName("serie").SetAsString(serie);
    // Old and new status need separate parameters, since the same column is both tested and set in
    // the one statement.
    Q_SetaChave->ParamByName("rejeitada").SetAsString("REJEITADA");
    Q_SetaChave->ExecSQL();
    // The row count tells whether an RPS matched; it is known only after ExecSQL.
    if (Q_SetaChave->RowsAffected() == 0) {
        // Nothing took the key: the clerk is told so and the dialog closes as
        // its Cancel does, the send going on with the server's own answer.
        vcl::MessageDlg(kNenhumaRejeitada, vcl::mtWarning, {vcl::mbOK});
        TFilter::B_CancelaClick(Sender);
        return;
    }
    vcl::ShowMessage("Ok, chave aplicada!");
    // Reached only when at least one row took the key, so mrOk tells the caller that the update
    // matched.
    SetModalResult(vcl::mrOk);
    TFilter::B_OKClick(Sender);
}
