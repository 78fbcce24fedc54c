/*
 * Imports an electronic invoice (NFe) or freight document (CTe) as XML, fetched from a server by
 * key, picked as a file or searched for in a folder, and opens the mapping screen that fits its
 * layout version. ImportaXML loads the company's server settings and shows the dialog;
 * B_ImportaClick then validates the fields, loads the document, creates one screen, runs it
 * modally and lets it go. At most one of antiga_ and nova_ is in use for an import. For a folder
 * import the dialog also remembers the file, so that moverXML can move it to the backup folder
 * when called while that screen is open.
 */
#include "inbound/xmlimport/dados/U_Dados_XML_Novo.h"

#include <exception>
#include <string>
#include <utility>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "net/Http.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmldom/XMLComponent.h"

using vcl::Make;

// The registered ImportaXML and moverXML entries test this pointer and do nothing while it is
// null.
TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

namespace {

// Relative to HKEY_CURRENT_USER. It holds the values "caminho" and "caminhoBackup"; with another
// path here the folders already remembered would no longer be found.
const char* const ChaveRegistro = "Software\\Quivelor\\preferencias\\NotaEntradaImportacaoXML";

const char* const NotaNaoEncontrada =
    "Nota Fiscal não encontrada! \r\n"
    "Por favor, verifique estes passos:\r\n"
    "\r\n"
    "1) Integridade do XML ( Pode estar corrompido).\r\n"
    "2) Está salvo em formato ANSI.\r\n"
    "Caso afirmativo siga os seguintes passos:\r\n"
    "1) Descarte o XML enviado pelo fornecedor.\r\n"
    "2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da nota e o Certificado "
    "Digital.\r\n"
    "3) Salve em formato ANSI.\r\n"
    "4) Importe novamente na pasta do edoc.\r\n"
    "5) Tente novamente.";

void Aviso(const std::string& Texto) { vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK}); }
void ErroDlg(const std::string& Texto) { vcl::MessageDlg(Texto, vcl::mtError, {vcl::mbOK}); }
void Caixa(const std::string& Texto, const char* Titulo, int Icone) {
    vcl::Application->MessageBox(Texto, Titulo, Icone);
}

// Adds ".xml" only where the name has no extension: "nota" becomes "nota.xml", while "nota.txt"
// and "nota.v2" stay as they are.
std::string ComExtensao(const std::string& Nome) {
    return rtl::ExtractFileExt(Nome).empty() ? Nome + ".xml" : Nome;
}

// Every occurrence of De by Para.
std::string Troca(std::string s, const std::string& De, const std::string& Para) {
    // The search resumes after the inserted text, so a Para that contains De is not replaced
    // again. De must not be empty: an empty string is found at every position and the loop would
    // not end.
    for (size_t p = s.find(De); p != std::string::npos; p = s.find(De, p + Para.size())) s.replace(p, De.size(), Para);
    return s;
}

std::string SemBarras(std::string s) { return Troca(std::move(s), "|", ""); }

// In the VCL, SetFocus raises an exception for a control that is hidden or disabled, hence the
// test. In that case the focus stays where it was.
void Foca(vcl::TWinControl* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// The dialog as the oldest screen reads it.
class TF_Dados_XML_Novo::Origem : public IOrigemImportacaoXML {
public:
    // Only the reference is stored, because the dialog's constructor creates this object before
    // any of its controls exist.
    explicit Origem(TF_Dados_XML_Novo& d) : d_(d) {}
    // A null or empty company becomes 0, so the queries that take this value as a parameter still
    // run, with code 0.
    double codEmpresa() override { return d_.codEmpresa.IsNullOrEmpty() ? 0 : d_.codEmpresa.AsFloat(); }
    int RGPTIPO() override { return d_.RGPTIPO->ItemIndex(); }
    std::string edt_ChaveAcesso() override { return d_.edt_ChaveAcesso->Text(); }
    void LimpaChaveAcesso() override { d_.edt_ChaveAcesso->Clear(); }
    net::TIdHTTP* IdHTTP1() override { return d_.IdHTTP1; }
    // The way back from the old screen: ConfereNFe compares the value left here with the company's
    // CNPJ when no new screen is in use.
    void SetCNPJDestinatario(const std::string& Cnpj) override { d_.CNPJDestinatario = Cnpj; }

private:
    // Not owned. The dialog owns this object through origem_, so the reference stays valid for as
    // long as the object lives.
    TF_Dados_XML_Novo& d_;
};

TF_Dados_XML_Novo::TF_Dados_XML_Novo(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner), origem_(std::make_unique<Origem>(*this)) {
    using namespace vcl;
    SetName("F_Dados_XML_Novo");
    SetCaption("Dados XML");
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 230;
    // Lets the form see key presses before the focused control does, which the Ctrl+Shift shortcut
    // in FormKeyDown relies on.
    KeyPreview = true;
    ClearOnFree(F_Dados_XML_Novo);

    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Size(8, 26);
    ToolButton1->Style = tbsSeparator;
    B_Importa = Make<TSpeedButton>(this, ToolBar1, "B_Importa").Caption("&Importa").Hint("Importar arquivo")
                    .ShowHint(true).Size(75, 26);
    Importar1 = Make<TMenuItem>(this, PopupMenu3, "Importar1").Caption("Importa");

    // The order of the items is what EhCTe reads: index 0 is NFe and index 1 is CTe.
    RGPTIPO = Make<TRadioGroup>(this, this, "RGPTIPO").Caption("Tipo Documento").Bounds(8, 40, 160, 40);
    RGPTIPO->Items.Add("NFe");
    RGPTIPO->Items.Add("CTe");
    RGPTIPO->Columns = 2;
    RGTipoImportacao =
        Make<TRadioGroup>(this, this, "RGTipoImportacao").Caption("Tipo Importação").Bounds(176, 40, 180, 40);
    RGTipoImportacao->Items.Add("Arquivo");
    RGTipoImportacao->Items.Add("Pasta");
    RGTipoImportacao->Columns = 2;
    // Set before the OnClick handlers are bound below, so no mode handler can run while later
    // controls are still null.
    RGTipoImportacao->SetItemIndex(0);
    lblComando = Make<TLabel>(this, this, "lblComando").Caption("Chave de Acesso").Pos(8, 88);
    edt_ChaveAcesso = Make<TEdit>(this, this, "edt_ChaveAcesso").Bounds(8, 104, 440, 21);
    b_arquivo = Make<TSpeedButton>(this, this, "b_arquivo").Caption("...").Bounds(452, 104, 23, 21);
    // Takes the same place as b_arquivo. The mode handlers show at most one of the two: b_arquivo
    // for a single CTe file, this one for a folder, neither for an NFe.
    btnImportacaoPasta = Make<TSpeedButton>(this, this, "btnImportacaoPasta").Caption("...").Bounds(452, 104, 23, 21);
    lblChaveAcesso = Make<TLabel>(this, this, "lblChaveAcesso").Caption("Chave de Acesso").Pos(8, 132);
    edtChaveAcesso = Make<TEdit>(this, this, "edtChaveAcesso").Bounds(8, 148, 440, 21);
    lblCaminhoBackup = Make<TLabel>(this, this, "lblCaminhoBackup").Caption("Mover para").Pos(8, 176);
    edtCaminhoBackup = Make<TEdit>(this, this, "edtCaminhoBackup").Bounds(8, 192, 440, 21);
    btnCaminhoBackup = Make<TSpeedButton>(this, this, "btnCaminhoBackup").Caption("...").Bounds(452, 192, 23, 21);
    OpenDialog1 = Make<TOpenDialog>(this, "OpenDialog1");
    OpenDialog1->Filter = "xml|*.xml";
    SelecionaPasta = Make<TBrowseForFolderDialog>(this, "SelecionaPasta");
    SelecionaPasta->Title = "Selecione uma pasta";
    XMLDocument1 = Make<xmldom::TXMLDocumentComponent>(this, "XMLDocument1");
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1");

    // Creates a query owned by the dialog and gives it its SQL line by line. It is not opened
    // here: each user sets the parameters and opens it.
    auto Consulta = [this](const char* nome, std::initializer_list<const char*> linhas) {
        auto* q = Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        for (const char* l : linhas) q->SQL().Add(l);
        return q;
    };
    // One row of import settings for a company. The company's cgc, passed through so_numero, comes
    // back as "cnpj" and is used both to prepare the HTTP client and in the request address.
    Q_ParametrosEDoc = Consulta("Q_ParametrosEDoc",
                                {"select p.xml_usuario, p.xml_host, p.xml_porta, p.xml_grupo, p.xml_senha,",
                                 "       p.edoc_serie_scan, p.edoc_motivos_contingencia, p.edoc_delimitador,",
                                 "       korva.so_numero(e.cgc) cnpj, p.identificacao_ambiente_nfe",
                                 "  from korva_nfe.parametros p, korva_fis.empresa e",
                                 " where p.codigo_empresa = e.codigo_empresa",
                                 "   and p.codigo_empresa = :codigo_empresa"});
    // Looks for the key within one company only, so the same key entered under another company
    // does not count as a duplicate.
    Q_ConsultaNota = Consulta("Q_ConsultaNota", {"select *", "  from korva_mat.nota_entrada",
                                                 " where codigo_empresa = :codigo_empresa",
                                                 "   and chave_acesso_nfe = :chave_acesso"});
    Q_CNPJDestinatario =
        Consulta("Q_CNPJDestinatario", {"select cgc from korva_fis.empresa where codigo_empresa = :codigo_empresa"});

    OnCreate = rtl::Bind(this, &TF_Dados_XML_Novo::FormCreate);
    OnShow = rtl::Bind(this, &TF_Dados_XML_Novo::FormShow);
    OnKeyDown = rtl::Bind(this, &TF_Dados_XML_Novo::FormKeyDown);
    RGPTIPO->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::rdgTipoDocumentoClick);
    RGTipoImportacao->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::RGTipoImportacaoClick);
    b_arquivo->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::b_arquivoClick);
    btnImportacaoPasta->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::btnImportacaoPastaClick);
    btnCaminhoBackup->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::btnCaminhoBackupClick);
    edt_ChaveAcesso->OnExit = rtl::Bind(this, &TF_Dados_XML_Novo::edt_ChaveAcessoExit);
    // Both key fields share this handler, which looks only at the main field whichever of them was
    // left.
    edtChaveAcesso->OnExit = rtl::Bind(this, &TF_Dados_XML_Novo::edt_ChaveAcessoExit);
    edtCaminhoBackup->OnExit = rtl::Bind(this, &TF_Dados_XML_Novo::edtCaminhoBackupExit);
    // One handler serves the three fields and tells by Sender which browse button belongs to the
    // field.
    for (TEdit* e : {edt_ChaveAcesso, edtChaveAcesso, edtCaminhoBackup})
        e->OnKeyDown = rtl::Bind(this, &TF_Dados_XML_Novo::CamposKeyDown);
    B_Importa->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::B_ImportaClick);
    Importar1->OnClick = rtl::Bind(this, &TF_Dados_XML_Novo::B_ImportaClick);
}

// Defined here and not in the header, because origem_ is a unique_ptr to Origem and deleting it
// needs the complete class, which only this file has.
TF_Dados_XML_Novo::~TF_Dados_XML_Novo() = default;

// The common form behind whichever screen was created, or null when there is none. CriaAntiga and
// CriaNova each fill one pointer, and EsqueceTela clears both.
vcl::TForm* TF_Dados_XML_Novo::TelaCriada() const {
    if (antiga_) return antiga_;
    return nova_ ? nova_->Form() : nullptr;
}

// ---- creation, show, modes ------------------------------------------------------------------

void TF_Dados_XML_Novo::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    edt_ChaveAcesso->Clear();
    edtChaveAcesso->Clear();
    edtCaminhoBackup->Clear();
    RGPTIPO->SetItemIndex(0);
    // Called directly, so the layout for NFe is applied even if setting the index raised no click,
    // for instance because it was already 0.
    rdgTipoDocumentoClick(RGPTIPO);
}

void TF_Dados_XML_Novo::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Sets the toolbar buttons side by side from the left, each starting where the one before
    // ends: with widths of 8 and 75 the separator is at 0, B_Importa at 8 and B_Sair at 83.
    int esquerda = 0;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(ToolButton1), static_cast<vcl::TControl*>(B_Importa),
                             static_cast<vcl::TControl*>(B_Sair)}) {
        c->Left = esquerda;
        esquerda += c->Width;
    }
    Foca(edt_ChaveAcesso);
    // Developer mode lasts for one showing of the dialog: each show turns it off and restores the
    // plain caption.
    vAtivaModoDesenvolvedor = false;
    SetCaption("Dados XML");
}

void TF_Dados_XML_Novo::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
    // Key code 77 is the M key, so the shortcut is Ctrl+Shift+M; with Alt also held it is ignored.
    // It toggles the mode in which ImportaNFe reads a local file in place of asking the server.
    if (Key != 77 || !Shift.Contains(vcl::ssShift) || !Shift.Contains(vcl::ssCtrl) || Shift.Contains(vcl::ssAlt))
        return;
    vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
    SetCaption(vAtivaModoDesenvolvedor ? "Dados XML - Modo Desenvolvedor Ativado" : "Dados XML");
}

// With nothing selected the index is -1, which counts as NFe here and as a single file in EmPasta.
bool TF_Dados_XML_Novo::EhCTe() const { return RGPTIPO->ItemIndex() == 1; }
bool TF_Dados_XML_Novo::EmPasta() const { return RGTipoImportacao->ItemIndex() == 1; }

void TF_Dados_XML_Novo::MostraCamposPasta(bool Pasta) {
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(lblChaveAcesso), static_cast<vcl::TControl*>(edtChaveAcesso),
                             static_cast<vcl::TControl*>(lblCaminhoBackup),
                             static_cast<vcl::TControl*>(edtCaminhoBackup),
                             static_cast<vcl::TControl*>(btnCaminhoBackup),
                             static_cast<vcl::TControl*>(btnImportacaoPasta)})
        c->SetVisible(Pasta);
}

void TF_Dados_XML_Novo::rdgTipoDocumentoClick(rtl::TObject*) {
    if (!EhCTe()) {
        lblComando->SetCaption("Chave de Acesso");
        b_arquivo->SetVisible(false);
        // The group is disabled but keeps its selection, so EmPasta can still be true for an NFe.
        // Code that depends on a folder import must therefore test EhCTe as well, as
        // B_ImportaClick and moverXML do.
        RGTipoImportacao->SetEnabled(false);
        MostraCamposPasta(false);
        edt_ChaveAcesso->Clear();
    } else {
        lblComando->SetCaption("Arquivo XML");
        RGTipoImportacao->SetEnabled(true);
        if (EmPasta()) {
            MostraCamposPasta(true);
            b_arquivo->SetVisible(false);
            // The main field changes its meaning with the mode: a key for an NFe, a file or a
            // folder for a CTe. It is refilled or cleared on each switch so that a value of one
            // kind is not taken for another.
            edt_ChaveAcesso->SetText(carregarRegistro("caminho"));
            edtCaminhoBackup->SetText(carregarRegistro("caminhoBackup"));
        } else {
            MostraCamposPasta(false);
            b_arquivo->SetVisible(true);
            edt_ChaveAcesso->Clear();
        }
    }
    // A key typed for an earlier folder search does not survive a change of document type.
    edtChaveAcesso->Clear();
}

void TF_Dados_XML_Novo::RGTipoImportacaoClick(rtl::TObject* Sender) {
    if (EmPasta()) {
        lblComando->SetCaption("Caminho");
        MostraCamposPasta(true);
        b_arquivo->SetVisible(false);
        // Both folders come from the user's settings. A value that was never saved comes back
        // empty and leaves its field blank, which B_ImportaClick then refuses.
        edt_ChaveAcesso->SetText(carregarRegistro("caminho"));
        edtCaminhoBackup->SetText(carregarRegistro("caminhoBackup"));
    } else {
        rdgTipoDocumentoClick(Sender);
        MostraCamposPasta(false);
        b_arquivo->SetVisible(true);
        edt_ChaveAcesso->Clear();
    }
    edtChaveAcesso->Clear();
}

void TF_Dados_XML_Novo::b_arquivoClick(rtl::TObject*) {
    if (!OpenDialog1->Execute() || EmPasta()) return;
    edt_ChaveAcesso->SetText(ComExtensao(OpenDialog1->FileName));
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick(rtl::TObject*) {
    // Opens the chooser at the remembered folder. If the user cancels, neither the field nor the
    // setting changes.
    SelecionaPasta->Directory = carregarRegistro("caminho");
    if (!SelecionaPasta->Execute()) return;
    edt_ChaveAcesso->SetText(SelecionaPasta->Directory);
    // Saved at once, because switching to folder mode reloads the field from this setting and
    // would otherwise bring back the older folder.
    salvarRegistro(SelecionaPasta->Directory, "caminho");
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(rtl::TObject*) {
    SelecionaPasta->Directory = carregarRegistro("caminhoBackup");
    if (!SelecionaPasta->Execute()) return;
    edtCaminhoBackup->SetText(SelecionaPasta->Directory);
    // Kept under its own name, apart from the source folder, so the two choosers do not overwrite
    // each other's value.
    salvarRegistro(SelecionaPasta->Directory, "caminhoBackup");
}

// Also the key field's exit: whichever was left, what is remembered is the
// main field's file or folder, never the key.
void TF_Dados_XML_Novo::edt_ChaveAcessoExit(rtl::TObject*) {
    if (edt_ChaveAcesso->Text().empty() || !EhCTe()) return;
    // Only a file name gets the extension; a folder path such as "C:\notas" must stay as typed.
    if (!EmPasta()) edt_ChaveAcesso->SetText(ComExtensao(edt_ChaveAcesso->Text()));
    salvarRegistro(edt_ChaveAcesso->Text(), "caminho");
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(rtl::TObject*) {
    // An emptied field is not saved, so the last backup folder used stays remembered.
    if (!edtCaminhoBackup->Text().empty() && EhCTe()) salvarRegistro(edtCaminhoBackup->Text(), "caminhoBackup");
}

void TF_Dados_XML_Novo::CamposKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    // Key code 114 is F3, which works as a keyboard route to the browse buttons.
    if (Key != 114) return;
    if (Sender == edtCaminhoBackup) {
        // Visibility stands for the mode here: a button that the current mode hides cannot be
        // triggered from the keyboard either.
        if (btnCaminhoBackup->Visible()) btnCaminhoBackup->Click();
    } else if (b_arquivo->Visible()) {
        b_arquivo->Click();
    }
}

// ---- the per-user settings ----------------------------------------------------------------

void TF_Dados_XML_Novo::salvarRegistro(const std::string& valor, const std::string& campo) {
    try {
        rtl::TRegistry r;
        r.RootKey = rtl::HKEY_CURRENT_USER;
        // The true argument creates the key on first use. If it cannot be opened, nothing is
        // written and the caller is not told.
        if (r.OpenKey(ChaveRegistro, true)) r.WriteString(campo, valor);
        r.CloseKey();
    } catch (const std::exception&) {
        // A remembered folder is a convenience: the import goes on without it.
    }
}

std::string TF_Dados_XML_Novo::carregarRegistro(const std::string& campo) {
    try {
        rtl::TRegistry r;
        r.RootKey = rtl::HKEY_CURRENT_USER;
        std::string valor;
        // Opened with false, so that reading does not create the key. A missing key, a missing
        // value and a failed read each give an empty string, and the callers put that in the field
        // as it is.
        if (r.OpenKey(ChaveRegistro, false) && r.ValueExists(campo)) valor = r.ReadString(campo);
        r.CloseKey();
        return valor;
    } catch (const std::exception&) {
        return {};
    }
}

// ---- the XML store --------------------------------------------------------------------------

void TF_Dados_XML_Novo::ImportaXML(rtl::TObject*, const rtl::Variant& CodigoEmpresa) {
    // The query must be closed before the parameter changes and reopened to take effect. It then
    // stays open on purpose, since BuscaXMLServidor reads the group and the CNPJ from it for each
    // request.
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa.AsFloat());
    Q_ParametrosEDoc->Open();
    codEmpresa = CodigoEmpresa;
    db::TQuery& p = *Q_ParametrosEDoc;
    // The first required setting that is missing stops the import with its own message, before the
    // dialog is shown. IsEmpty is tested first, so no field is read when the company has no row at
    // all.
    for (const auto& par : xmlimport_detail::ParametrosServidorXML)
        if (p.IsEmpty() || p.FieldByName(par.Campo).IsNull()) throw rtl::Exception(par.Texto);
    delimitador = p.FieldByName("edoc_delimitador").AsString();
    IdentificacaoAmbiente = p.FieldByName("identificacao_ambiente_nfe").AsString();
    ServerURL = xmlimport_detail::EnderecoServidorXML(p.FieldByName("xml_host").AsString(),
                                                      p.FieldByName("xml_porta").AsString());
    // The client has to be prepared before the first Get, and again on each opening, because
    // another company may have another group, user and password.
    xmlimport_detail::PreparaClienteXML(*IdHTTP1, p.FieldByName("cnpj").AsString(),
                                        p.FieldByName("xml_grupo").AsString(), p.FieldByName("xml_usuario").AsString(),
                                        p.FieldByName("xml_senha").AsString());
    // When FNotaEntradaNovo is set, the dialog accepts only a CTe and the user cannot change the
    // type. Otherwise it starts on NFe with the choice open.
    if (FNotaEntradaNovo) {
        RGPTIPO->SetItemIndex(1);
        RGPTIPO->SetEnabled(false);
    } else {
        RGPTIPO->SetItemIndex(0);
        RGPTIPO->SetEnabled(true);
    }
    rdgTipoDocumentoClick(RGPTIPO);
    // Blocks until the dialog closes; the import itself runs from B_ImportaClick in the meantime.
    ShowModal();
}

std::string TF_Dados_XML_Novo::BuscaXMLServidor(const std::string& Chave) {
    // Each value goes encoded: whatever was typed stays one query value, and
    // a group named with a space still makes a valid address.
    return IdHTTP1->Get(ServerURL + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + net::UrlEncode(Chave) +
                       "&encode=true&grupo=" + net::UrlEncode(Q_ParametrosEDoc->FieldByName("xml_grupo").AsString()) +
                       "&cnpj=" + net::UrlEncode(Q_ParametrosEDoc->FieldByName("cnpj").AsString()));
}

void TF_Dados_XML_Novo::trataRetornoErro(const std::string& retorno) {
    // The server reports a failure as text in the reply, so the reply is searched for the word in
    // any letter case. Without it the function returns and the text goes on as the document.
    const std::string maiusculo = rtl::UpperCase(retorno);
    if (maiusculo.find("EXCEPTION") == std::string::npos) return;
    // Tested before the delimiter cut below, so that for a note not found the user gets the steps
    // to follow and not the server's raw text.
    if (maiusculo.find("ESPDMANNFEHANDLENOTFOUNDEXCEPTION") != std::string::npos) {
        Aviso(NotaNaoEncontrada);
        throw rtl::Exception(NotaNaoEncontrada);
    }
    // Drops what stands before the second delimiter. With ";" as the delimiter, "A;B;message"
    // throws "message"; with only one present, "A;message" also gives "message". An empty
    // delimiter leaves the text whole.
    std::string resto = retorno;
    for (int i = 0; i < 2 && !delimitador.empty(); ++i) {
        const size_t p = resto.find(delimitador);
        if (p == std::string::npos) break;
        resto.erase(0, p + delimitador.size());
    }
    throw rtl::Exception(resto);
}

// ---- versions and screens -------------------------------------------------------------------

std::string TF_Dados_XML_Novo::retornaVersao(const rtl::TStringList& sfile, const std::string& retorno) {
    if (EhCTe()) {
        // The document is deactivated before its text is replaced, and the options are set before
        // it is activated again, because activation is what parses the text.
        XMLDocument1->SetActive(false);
        XMLDocument1->XML.Clear();
        XMLDocument1->XML.Add(sfile.Text());
        // A file from outside: read as it came, its own DTD refused.
        XMLDocument1->Options |= xmldom::doReadWithoutCreate;
        XMLDocument1->ParseOptions |= xmldom::poProhibitDTD;
        XMLDocument1->SetActive(true);
        // The binding is kept in a member, so DocXMLCTe remains available after the version has
        // been returned.
        DocXMLCTe = procCTe_v200::GetcteProc(XMLDocument1->Document());
        return DocXMLCTe->Get_Versao();
    }
    // An NFe is not loaded into XMLDocument1: its version is taken from the text directly.
    return xmlimport_detail::VersaoNFe(sfile.Text(), retorno);
}

void TF_Dados_XML_Novo::CriaAntiga(const std::string& Texto, const std::string& Chave) {
    // The member is set before the document is loaded, so if ExecutaWS throws, the caller's
    // handler finds the screen through LiberaTela. The screen reaches this dialog only through
    // origem_.
    antiga_ = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>(this, origem_.get());
    // A CTe comes here with an empty key, and the screen's own value is then left alone.
    if (!Chave.empty()) antiga_->SetChaveNFe(Chave);
    antiga_->XMLDocument1->SetActive(false);
    antiga_->XMLDocument1->XML.Clear();
    antiga_->XMLDocument1->XML.Add(Texto);
    antiga_->ExecutaWS();
}

void TF_Dados_XML_Novo::CriaNova(bool V3, const std::string& Texto, const std::string& sEspecie) {
    // V3 picks the screen for the newer layouts. As in CriaAntiga, the member is filled first, so
    // that a failure in any later step still leaves the screen to be released.
    nova_ = V3 ? Aberturas::Abre<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this)
               : Aberturas::Abre<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(this);
    foundation_detail::Consulta uf;
    uf.Linha("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    uf.ParamByName("CODIGO_EMPRESA").SetAsFloat(origem_->codEmpresa());
    uf.Open();
    // The company's state goes along with its code; a company without a row gives an empty state
    // and not an error.
    nova_->DefineDestino(origem_->codEmpresa(), uf.IsEmpty() ? std::string() : uf.FieldByName("UF").AsString());
    // The main field holds a CT-e's file or folder, not its key: a folder
    // import knows the key it searched for, a file import none.
    if (!EhCTe())
        nova_->DefineChave(rtl::Trim(edt_ChaveAcesso->Text()));
    else if (EmPasta())
        nova_->DefineChave(rtl::Trim(edtChaveAcesso->Text()));
    nova_->DefineEspecie(sEspecie);
    nova_->CarregaXML(Texto);
    // Comes last, once the destination, the key if known, the kind of document and the XML have
    // been handed over.
    nova_->ExecutaWS(sEspecie);
}

void TF_Dados_XML_Novo::LiberaTela() {
    // Release, unlike a direct delete, frees a VCL form only after its pending messages are
    // handled. With no screen created this step is skipped and only the import state is cleared.
    if (vcl::TForm* f = TelaCriada()) f->Release();
    EsqueceTela();
}

// The folder's file goes with the screen it was loaded into: a posting
// elsewhere later must not move a file whose screen was closed unposted.
void TF_Dados_XML_Novo::EsqueceTela() {
    // Drops the pointers without freeing anything, so it also serves when the screen has already
    // destroyed itself.
    antiga_ = nullptr;
    nova_ = nullptr;
    ArquivoImportadoPasta.clear();
}

bool TF_Dados_XML_Novo::inicializaDePara(const rtl::TStringList& sXML, const std::string& sEspecie) {
    // Parses the CTe as well as giving its version, so malformed XML fails here, before the taker
    // is checked or a screen is created.
    const std::string versao = retornaVersao(sXML, "");
    // Only the taker owes the freight and takes its credit; a folder import
    // knows the key it searched for, a file names the one of its protocol.
    if (const std::string recusa = xmlimport_detail::RecusaDoTomador(
            sXML.Text(), "CTe", CnpjEmpresa(), EmPasta() ? rtl::Trim(edtChaveAcesso->Text()) : std::string());
        !recusa.empty()) {
        // Nothing was loaded: a folder's file stays where it is.
        ArquivoImportadoPasta.clear();
        ErroDlg(recusa);
        return false;
    }
    // Version 1.04 goes to the old screen, 3.00 and 4.00 to the V3 screen, and any other version,
    // 2.00 for example, to the V2 screen.
    if (versao == "1.04")
        CriaAntiga(sXML.Text(), "");
    else
        CriaNova(versao == "4.00" || versao == "3.00", sXML.Text(), sEspecie);
    return true;
}

std::string TF_Dados_XML_Novo::CnpjEmpresa() {
    // Reopened on each call, so the answer follows the company currently set in the dialog.
    Q_CNPJDestinatario->Close();
    Q_CNPJDestinatario->ParamByName("codigo_empresa").SetAsFloat(origem_->codEmpresa());
    Q_CNPJDestinatario->Open();
    return Q_CNPJDestinatario->FieldByName("CGC").AsString();
}

// ---- the import -----------------------------------------------------------------------------

void TF_Dados_XML_Novo::ImportaNFe() {
    const std::string chave = edt_ChaveAcesso->Text();
    try {
        // In developer mode the main field is taken as a file name, with ".xml" added if it has no
        // extension; otherwise it is the key sent to the server.
        std::string texto = vAtivaModoDesenvolvedor ? rtl::ReadFileText(ComExtensao(chave)) : BuscaXMLServidor(chave);
        texto = SemBarras(std::move(texto));
        // Must come before the version is read: an error reply is not an invoice, and the user
        // should see the server's message and not one about an unsupported version.
        trataRetornoErro(texto);
        rtl::TStringList linhas;
        linhas.SetText(texto);
        const std::string versao = retornaVersao(linhas, "");
        // The old screen takes 2.00, the V2 screen 3.10 and the V3 screen 4.00. Unlike a CTe, an
        // NFe of any other version is refused.
        if (versao == "2.00" || versao == "2.0") {
            CriaAntiga(texto, rtl::Trim(chave));
        } else if (versao == "3.10" || versao == "4.00") {
            CriaNova(versao == "4.00", texto, "NFE");
        } else {
            Aviso("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!");
            throw rtl::EAbort();
        }
    } catch (const std::exception& e) {
        // A screen that was created before the failure is released first, then the message is
        // shown. The rethrow matters: it keeps B_ImportaClick from going on to ConfereNFe with no
        // screen.
        LiberaTela();
        Caixa(e.what(), "Erro ao importar XML", vcl::MB_ICONERROR);
        throw;
    }
}

bool TF_Dados_XML_Novo::ConfereNFe() {
    const std::string chave = edt_ChaveAcesso->Text();
    // Runs after ImportaNFe because the recipient and the issuer are known only once a screen has
    // read the document. On false the caller releases that screen.
    Q_ConsultaNota->Close();
    Q_ConsultaNota->ParamByName("codigo_empresa").SetAsFloat(origem_->codEmpresa());
    Q_ConsultaNota->ParamByName("chave_acesso").SetAsString(chave);
    Q_ConsultaNota->Open();
    if (!Q_ConsultaNota->IsEmpty()) {
        ErroDlg("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: " +
             Q_ConsultaNota->FieldByName("NOTA_ENTRADA").AsString() + "\rData de Entrada: " +
             Q_ConsultaNota->FieldByName("DATA_ENTRADA").AsString());
        return false;
    }
    // A new screen is asked directly; the old one has its recipient in CNPJDestinatario, set
    // through Origem.
    const std::string destinatario = nova_ ? nova_->Destinatario() : CNPJDestinatario;
    // The recipient must match the company only when the configured environment is "1"; with any
    // other value the comparison is skipped.
    if (IdentificacaoAmbiente == "1" && !xmlimport_detail::MesmoCNPJ(destinatario, CnpjEmpresa())) {
        Caixa("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.", "Erro", vcl::MB_ICONERROR);
        return false;
    }
    // An empty result means that the issuer has no supplier record, which ends the import, since
    // the screen would have no supplier code to work with.
    const std::optional<double> achado =
        xmlimport_detail::FornecedorDoEmitente(nova_ ? nova_->Emitente() : antiga_->CNPJEmitente);
    if (!achado) {
        Caixa("Fornecedor não cadastrado", "Importação XML", vcl::MB_ICONINFORMATION);
        return false;
    }
    const double fornecedor = *achado;
    // The supplier is handed to whichever screen is in use before B_ImportaClick shows it.
    if (nova_)
        nova_->DefineFornecedor(fornecedor);
    else
        antiga_->codigo_fornecedor = fornecedor;
    return true;
}

bool TF_Dados_XML_Novo::ImportaCTeArquivo() {
    try {
        rtl::TStringList linhas;
        linhas.LoadFromFile(edt_ChaveAcesso->Text());
        // False means the taker was refused and the user has been told. Other failures arrive as
        // exceptions, and the handler releases any screen before passing them on.
        return inicializaDePara(linhas, "CTE");
    } catch (const std::exception& e) {
        LiberaTela();
        Caixa(e.what(), "Erro ao Recuperar XML do Cte! ", vcl::MB_ICONERROR);
        throw;
    }
}

bool TF_Dados_XML_Novo::ImportaCTePasta() {
    const std::string pasta = rtl::IncludeTrailingPathDelimiter(edt_ChaveAcesso->Text());
    const std::string chave = edtChaveAcesso->Text();
    rtl::TStringList linhas;
    bool achou = false;
    rtl::TSearchRec sr;
    if (rtl::FindFirst(pasta + "*.xml", rtl::faAnyFile, sr) == 0) {
        do {
            // The name only has to contain the key, so the key followed by "-cte.xml" matches.
            // FileExists leaves out a directory whose name happens to fit, since faAnyFile lists
            // directories too.
            if (sr.Name.find(chave) == std::string::npos || !rtl::FileExists(pasta + sr.Name)) continue;
            // The text is kept because moverXML writes it to the backup folder. The search does
            // not stop at a match: if several files carry the key, the last one found replaces the
            // text, the list and the file name together.
            TextoImportadoPasta = rtl::ReadFileText(pasta + sr.Name);
            linhas.SetText(TextoImportadoPasta);
            // Creates the backup folder at import time, so that it is there when moverXML writes
            // to it after the posting.
            rtl::ForceDirectories(edtCaminhoBackup->Text());
            CaminhoChaveAcesso = pasta;
            // Both stored paths end in a delimiter, because moverXML appends the file name to them
            // directly.
            CaminhoChaveAcessoBackup = rtl::IncludeTrailingPathDelimiter(edtCaminhoBackup->Text());
            ArquivoImportadoPasta = sr.Name;
            achou = true;
        } while (rtl::FindNext(sr) == 0);
    }
    rtl::FindClose(sr);
    if (!achou) {
        Aviso("Arquivo xml não encontrado!");
        return false;
    }
    try {
        return inicializaDePara(linhas, "CTE");
    } catch (...) {
        // Besides releasing the screen this forgets the found file, so a failed import leaves
        // nothing for moverXML to move.
        LiberaTela();
        throw;
    }
}

void TF_Dados_XML_Novo::B_ImportaClick(rtl::TObject*) {
    // Each check shows its own message and returns with the dialog still open and the fields
    // unchanged, so the user can correct the entry and try again.
    if (rtl::Trim(edt_ChaveAcesso->Text()).empty()) {
        if (!EhCTe())
            Aviso("É necessário informar uma chave de acesso! Por favor Verifique!");
        else if (EmPasta())
            Aviso("É necessário informar o caminho! Por favor Verifique!");
        else
            Aviso("É necessário informar um arquivo XML CTe válido! Por favor Verifique!");
        return;
    }
    if (EhCTe() && EmPasta()) {
        if (rtl::Trim(edtCaminhoBackup->Text()).empty()) {
            Aviso("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!");
            Foca(edtCaminhoBackup);
            return;
        }
        if (rtl::Trim(edtChaveAcesso->Text()).empty()) {
            Aviso("É necessário informar a chave a ser localizada! Por favor Verifique!");
            return;
        }
        // An access key has 44 characters. The length is taken from the untrimmed text, which is
        // also what the file search uses: a full key with a trailing space counts 45 and is
        // refused. Only the length is checked here, not the digits.
        if (edtChaveAcesso->Text().size() != 44) {
            Aviso("Informe uma chave válida! Por favor Verifique!");
            Foca(edtChaveAcesso);
            return;
        }
    }
    if (EhCTe() && !EmPasta()) {
        // B_Importa is a speed button and takes no focus, so clicking it does not make the field
        // lose focus and its OnExit may not have added the extension yet.
        edt_ChaveAcesso->SetText(ComExtensao(edt_ChaveAcesso->Text()));
        if (!rtl::FileExists(edt_ChaveAcesso->Text())) {
            ErroDlg("Arquivo Inexistente !");
            Foca(edt_ChaveAcesso);
            return;
        }
    }
    if (!EhCTe()) {
        // Either leaves a screen created or throws, so ConfereNFe can count on one of the two
        // pointers being set.
        ImportaNFe();
        if (!ConfereNFe()) {
            LiberaTela();
            return;
        }
    } else if (!(EmPasta() ? ImportaCTePasta() : ImportaCTeArquivo())) {
        // There is no screen to release on this path: a file not found and a refused taker both
        // return before one is created.
        return;
    }
    vcl::TForm* tela = TelaCriada();
    // Taken before the screen is shown, because the screen may be destroyed while it is open and
    // the tela pointer alone could not tell.
    rtl::TAliveToken viva = tela->Alive();
    try {
        tela->ShowModal();
    } catch (...) {
        if (viva) LiberaTela();
        throw;
    }
    // Only a screen that still exists may be released; for one already gone the pointers are just
    // dropped. Both ways clear ArquivoImportadoPasta, so moverXML has to be called before this
    // point.
    if (viva)
        LiberaTela();
    else
        EsqueceTela();
    Foca(edt_ChaveAcesso);
}

void TF_Dados_XML_Novo::moverXML() {
    // Does nothing unless a folder import of a CTe is in progress. The file name is filled by
    // ImportaCTePasta and cleared when the screen goes, so a posting made elsewhere moves no file.
    if (!EhCTe() || !EmPasta() || ArquivoImportadoPasta.empty()) return;
    const std::string origem = CaminhoChaveAcesso + ArquivoImportadoPasta;
    // If the file has meanwhile left the source folder, no backup copy is written either.
    if (!rtl::FileExists(origem)) return;
    // The copy is written whole first; the source goes only after it.
    rtl::WriteFileText(CaminhoChaveAcessoBackup + ArquivoImportadoPasta, TextoImportadoPasta);
    // Cleared after the copy and before the delete: if writing throws, the name is still there for
    // another call, while once the copy exists a second call does nothing, even if the delete
    // fails.
    ArquivoImportadoPasta.clear();
    // The invoice stays posted; a file left behind would be taken again by
    // the next folder import.
    if (!rtl::DeleteFile(origem))
        Aviso("Não foi possível remover o arquivo " + origem + " da pasta de origem! Por favor Verifique!");
}

// ---- text cleaning --------------------------------------------------------------------------

std::string TF_Dados_XML_Novo::retiraCaracteres(const std::string& retorno) {
    // The pairs are applied from first to last, each to the result of the one before, so their
    // order is part of the behaviour. Some entries replace a sign with a letter and others remove
    // it.
    static const std::pair<const char*, const char*> trocas[] = {
        {"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ä", "A"}, {"Ã", "A"}, {"á", "a"}, {"à", "a"}, {"â", "a"},
        {"ä", "a"}, {"ã", "a"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"}, {"é", "e"}, {"è", "e"},
        {"ê", "e"}, {"ë", "e"}, {"Í", "I"}, {"Ì", "I"}, {"Î", "I"}, {"Ï", "I"}, {"í", "i"}, {"ì", "i"},
        {"î", "i"}, {"ï", "i"}, {"Ó", "O"}, {"Ò", "O"}, {"Ô", "O"}, {"Ö", "O"}, {"Õ", "O"}, {"ó", "o"},
        {"ò", "o"}, {"ô", "o"}, {"ö", "o"}, {"õ", "o"}, {"Ú", "U"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"},
        {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"}, {"Ç", "C"}, {"ç", "c"}, {"ý", "y"}, {"Ý", "Y"},
        {"%", "e"}, {"$", "s"}, {"&", "e"}, {"#", "e"}, {"@", "a"}, {"°", ""},  {"º", ""},  {"ª", ""},
        {"^", ""},  {"~", ""},  {"´", ""},  {"`", ""},  {"Å", "A"}, {"Æ", "A"}, {"Ð", "D"}, {"Ø", "O"},
        {"Þ", "P"}, {"ß", "B"}, {"ð", "O"}, {"ø", "O"}, {"þ", "P"}, {"ÿ", "y"}, {"Ã‡Ãƒ", "CA"},
        {"*", ""},  {"A‡", "C"}, {"i»¿", ""}, {"¿", ""}, {"A§", "C"}, {"A£", "a"}, {"‡", ""}, {"A£o", "ao"},
        {"A©", "e"}, {"§", ""}, {"£", ""}, {"©", ""},
    };
    std::string s = retorno;
    // Each pass goes over the whole text: "Ação" becomes "Acão" or "Açao" on the way and ends as
    // "Acao". As "&" becomes "e", an escaped "&amp;" comes out as "eamp;". Spaces at both ends are
    // trimmed last, including those uncovered by a removed sign.
    for (const auto& [de, para] : trocas) s = Troca(std::move(s), de, para);
    return rtl::Trim(s);
}
