/*
 * Edits one collection instruction of a receivable title, through controls bound to a dataset that
 * the calling screen hands over. The constructor builds the controls and Liga attaches them to the
 * rows; only then can the form be shown, since FormShow reads the row at once. FormShow opens or
 * locks the fields from the state of the row and of the title. A code, typed or picked with the
 * search button, goes through DBEdit1Exit, which checks it in the database and then fills the
 * description and complement, or aborts.
 */
#include "finance/banks/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

std::string U_Titulo_Receber_Novo_Detalhe_Instrucao::SemPermissao(const std::string& DescricaoInstrucao) {
    return "Operação não permitida! Usuário: \"" + U_KORVA::RetornaUsuario() +
           "\", não tem permissão na instrução de cobrança: \"" + DescricaoInstrucao + "\".  Por favor, verifique";
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Titulo_Receber_Novo_Detalhe_Instrucao;
    SetName("F_Titulo_Receber_Novo_Detalhe_Instrucao");
    SetCaption("Detalhes Instrução");
    Width = 520;
    Height = 300;
    ClearOnFree(F_Titulo_Receber_Novo_Detalhe_Instrucao);
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Data").Pos(8, 48);
    DBDateEdit1 = Make<TDBDateEdit>(this, this, "DBDateEdit1").Bounds(90, 44, 100, 21);
    DBDateEdit1->SetDataField("DATA");
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Instrução").Pos(8, 76);
    DBEdit1 = Make<TDBEdit>(this, this, "DBEdit1").Bounds(90, 72, 60, 21);
    DBEdit1->SetDataField("CODIGO_INSTRUCAO_COBRANCA");
    b_instrucao = Make<TSpeedButton>(this, this, "b_instrucao").Caption("...").Bounds(152, 72, 21, 21);
    DBText1 = Make<TDBText>(this, this, "DBText1").Bounds(180, 76, 320, 17);
    DBText1->SetDataField("DESCRICAO");
    Label3 = Make<TLabel>(this, this, "Label3").Caption("Complemento").Pos(8, 104);
    DBEdit2 = Make<TDBEdit>(this, this, "DBEdit2").Bounds(90, 100, 200, 21);
    DBEdit2->SetDataField("COMPLEMENTO");
    Label4 = Make<TLabel>(this, this, "Label4").Caption("Observação").Pos(8, 132);
    DBMemo1 = Make<TDBMemo>(this, this, "DBMemo1").Bounds(90, 128, 410, 120);
    DBMemo1->SetDataField("OBSERVACAO");
    DBMemo1->MaxLength = 1024;
    OnShow = rtl::Bind(this, &Self::FormShow);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    b_instrucao->OnClick = rtl::Bind(this, &Self::b_instrucaoClick);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
}

// The form works on the pointers handed in, so both datasets must outlive its use. Titulo may be
// null: FormShow then leaves the date to the row's own state.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Liga(db::TDataSource* DSQ_Instrucao_Titulo, db::TQuery* Titulo) {
    Fonte = DSQ_Instrucao_Titulo;
    QTitulo = Titulo;
    DBDateEdit1->SetDataSource(Fonte);
    DBEdit1->SetDataSource(Fonte);
    DBText1->SetDataSource(Fonte);
    DBEdit2->SetDataSource(Fonte);
    DBMemo1->SetDataSource(Fonte);
}

// Handlers reach the row through here, so a form shown before Liga ends in a readable exception
// instead of a null access.
db::TDataSet* TF_Titulo_Receber_Novo_Detalhe_Instrucao::Registro() const {
    if (!Fonte || !Fonte->DataSet()) throw rtl::Exception("Instrução sem fonte de dados.");
    return Fonte->DataSet();
}

namespace {
void Habilita(vcl::TControl* c, bool sim) { c->SetEnabled(sim); }
// SetFocus raises on a hidden or disabled control, and FormShow disables the code field of a
// stored instruction, so focus moves only when it can be taken.
void Foca(vcl::TWinControl* c) {
    if (c->CanFocus()) c->SetFocus();
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBDateEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // A stored instruction keeps everything but its observation.
    const bool novo = Registro()->State() == db::dsInsert;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBDateEdit1, DBEdit1, DBEdit2, DBText1, b_instrucao})
        Habilita(c, novo);
    // The title's state is applied after the row's, so it can lock a date the loop has just
    // opened. For a title being inserted the date becomes today's on the server, without the time;
    // for one being edited it is locked as it stands. Typing a date is possible only in a new row
    // of a title in neither state.
    if (QTitulo && QTitulo->State() == db::dsInsert) {
        Registro()->FieldByName("DATA").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
        Habilita(DBDateEdit1, false);
    } else if (QTitulo && QTitulo->State() == db::dsEdit) {
        Habilita(DBDateEdit1, false);
    }
    Foca(DBEdit1);
}

// Runs when the code field is left, and is called directly after a search. A blank code is
// accepted; a filled one must exist, be visible for receivables and be permitted to the user, or
// the exit aborts before the row's description and complement are touched.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(rtl::TObject*) {
    db::TDataSet* r = Registro();
    db::TField& complemento = r->FieldByName("COMPLEMENTO");
    if (rtl::Trim(DBEdit1->Text()).empty()) {
        // A code cleared after a "V" one: its lock goes with it.
        complemento.ReadOnly = false;
        if (r->State() == db::dsInsert || r->State() == db::dsEdit) complemento.SetAsString("");
        return;
    }
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l :
         {"SELECT tipo_complemento, descricao, complemento tem_complemento, "
          "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO ",
          "  FROM Korva_Fin.Instrucao_Cobranca ", " WHERE codigo_instrucao_cobranca = :codigo",
          "   AND visivel_titulo_receber    = 1"})
        q.SQL().Add(l);
    // The code comes from the row's field, not from the control's text, so a direct caller must
    // set the field first, as b_instrucaoClick does.
    q.ParamByName("codigo").SetValue(r->FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("A instrução de cobrança informada não é válida.", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
        Foca(DBEdit1);
        // The save runs this exit first: only an abort keeps it from posting
        // the code with whatever description and complement the row holds.
        rtl::Abort();
    }
    // The search list filters on the same permission function, so this refusal mainly meets codes
    // typed by hand.
    if (q.FieldByName("PERMISSAO_USUARIO").AsFloat() == 0) {
        vcl::MessageDlg(U_Titulo_Receber_Novo_Detalhe_Instrucao::SemPermissao(q.FieldByName("DESCRICAO").AsString()),
                        vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
        rtl::Abort();
    }
    // The field object outlives the code, so a date mask left by a "D" code has to go before the
    // next code sets its own rules.
    complemento.EditMask.clear();
    // With 1 the type decides: "D" takes a date, "V" a locked ".", anything else free text.
    // Otherwise the complement is a "." in a disabled field. Changing from a "V" code to a "D"
    // one, for example, unlocks the field, clears the "." and sets the date mask.
    if (q.FieldByName("TEM_COMPLEMENTO").AsFloat() == 1) {
        DBEdit2->SetEnabled(true);
        DBEdit2->Color = vcl::clWindow;
        complemento.ReadOnly = false;
        const std::string tipo = q.FieldByName("TIPO_COMPLEMENTO").AsString();
        // The "." an earlier code without a complement left is no complement
        // of this one: the clerk must give it.
        if (tipo != "V" && complemento.AsString() == "." && (r->State() == db::dsInsert || r->State() == db::dsEdit))
            complemento.SetAsString("");
        if (tipo == "D") {
            // In this mask 9 is an optional digit and 0 a required one, so the year needs all four
            // digits.
            complemento.EditMask = "99/99/0000";
        } else if (tipo == "V") {
            // The value goes in before the lock, since a read-only field refuses the write.
            complemento.SetAsString(".");
            complemento.ReadOnly = true;
        }
    } else {
        // An earlier "V" code may have left the field read-only, which would refuse the "." that
        // follows.
        complemento.ReadOnly = false;
        complemento.SetAsString(".");
        DBEdit2->SetEnabled(false);
        DBEdit2->Color = vcl::clMenu;
    }
    r->FieldByName("DESCRICAO").SetAsString(q.FieldByName("DESCRICAO").AsString());
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    // A disabled search button means the code is locked, so F3 must not open the search either.
    // Zeroing the key stops its further handling.
    if (Key == vcl::VK_F3 && b_instrucao->Enabled()) {
        Key = 0;
        b_instrucao->Click();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(rtl::TObject*) {
    Foca(DBEdit1);
    // The search form is one shared instance whose query may still hold another statement, so it
    // is closed and emptied before the new lines go in.
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const char* l : {"SELECT descricao \"Descrição\",             ", "       codigo_instrucao_cobranca \"Código\" ",
                          " FROM KORVA_FIN.Instrucao_Cobranca        ", "WHERE upper(descricao) like :wordsearch   ",
                          "   AND visivel_titulo_receber = 1         ",
                          "   AND korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1"})
        q->SQL().Add(l);
    // The value returned is the second column of the select, the code, not the description listed
    // first.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull()) return;
    Registro()->FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(codigo);
    // Setting the field from code does not fire the control's exit event, so the check is called
    // here to fill the description and complement.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(rtl::TObject* Sender) {
    // Moving the focus first lets the field being left write its text to the row before the base
    // handler acts.
    Foca(DBEdit1);
    TF_DetailGrid2::B_NovoClick(Sender);
}
