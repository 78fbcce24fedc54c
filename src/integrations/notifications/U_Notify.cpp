#include "integrations/notifications/U_Notify.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

using foundation_detail::Consulta;
using vcl::Make;

namespace {

constexpr const char* kListaAnexo = "<LISTA_ANEXO>";

// The attachment goes to the entity: 0 (or unset) means every recipient.
bool DaEntidade(const TAnexo& a, const TEntidade* e) {
    if (a.idEntidade.IsNull() || a.idEntidade.IsEmpty()) return true;
    const std::string id = rtl::VarToStr(a.idEntidade);
    if (id == "0") return true;
    return e && id == rtl::VarToStr(e->idEntidade);
}

// "FI" for process 1, "CP" for process 2, none for the others.
std::string TipoDoProcesso(double processo) {
    if (processo == 1) return "FI";
    if (processo == 2) return "CP";
    return "";
}

// The label the address lookup shows for an e-mail type.
std::string DecodeTipoEmail(const std::string& coluna) {
    return "DECODE(" + coluna +
           ", 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal',"
           " 'CP', 'Compras', 'Transferencia de Arquivos')";
}

// A field the caller left unset is stored as null.
rtl::Variant OuNulo(const rtl::Variant& v) { return v.IsEmpty() ? rtl::Variant(rtl::Null) : v; }

// A number written into a lookup statement: the value, never a cell's text.
std::string Numero(double v) { return rtl::FloatToStr(v); }

// Characters an address may not hold: accented letters, and symbols mail
// servers refuse or read as separators.
const std::u32string& CaracteresInvalidos() {
    static const std::u32string c =
        rtl::ToU32("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&§!()][{}<>˜ˆ´ªº+¹²³");
    return c;
}

void AnexaPartes(rtl::TStringList& destino, const std::string& texto) {
    rtl::TStringList partes;
    partes.SetText(texto);
    for (int i = 0; i < partes.Count(); ++i) destino.Add(partes[i]);
}

}  // namespace

// ---- record classes ------------------------------------------------------------------------

TEntidade::~TEntidade() {
    if (!ListaTags) return;
    for (int i = 0; i < ListaTags->Count(); ++i) delete Tag(i);
    delete ListaTags;
}

bool TEntidade::adicionarTag(TTag* tag) {
    if (!ListaTags) ListaTags = new rtl::TStringList;
    ListaTags->AddObject(rtl::VarToStr(tag->variavel), tag);
    return false;
}

bool TEntidade::adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor) {
    auto* tag = new TTag;
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(tag);
}

TNotificacoes::TNotificacoes() : Entidade(new TEntidade) {}

TNotificacoes::~TNotificacoes() {
    if (!Proprietario) return;
    for (int i = 0; i < ListaAnexos.Count(); ++i) delete Anexo(i);
    delete Entidade;
}

// ---- the screen ------------------------------------------------------------------------------

TF_Notify::TF_Notify(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_Notify");
    SetCaption("Notificação");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 640;

    btnEnviar = Make<TSpeedButton>(this, ToolBar1, "btnEnviar")
                    .Caption("&Enviar").Hint("Enviar Notificação").ShowHint(true).Size(65, 26);

    qryRemetente = Make<db::TQuery>(this, "qryRemetente").Get();
    qryRemetente->SetDatabaseName("Data_Base");
    // The process's default sender first, then the user's own addresses.
    for (const char* l : {"SELECT REMETENTE_DEFAULT FROM (",
                          "  SELECT 1 ORDEM, P.REMETENTE_DEFAULT",
                          "    FROM KORVA.PROCESSO_NOTIFICACAO P",
                          "   WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO",
                          "  UNION ALL",
                          "  SELECT 2 ORDEM, EE.EMAIL REMETENTE_DEFAULT",
                          "    FROM KORVA_VEN.ENTIDADE_EMAIL EE, KORVA_RH.FUNCIONARIO F",
                          "   WHERE EE.ID_ENTIDADE = F.ID_ENTIDADE",
                          "     AND TRIM(F.USERNAME) = TRIM(:USUARIO))",
                          " ORDER BY ORDEM"})
        qryRemetente->SQL().Add(l);
    dsRemetente = Make<db::TDataSource>(this, "dsRemetente").Get();
    dsRemetente->SetDataSet(qryRemetente);

    // The recipient list lives only on the screen; it is never written back.
    qryDestinatario = Make<db::TClientDataSet>(this, "qryDestinatario").Get();
    qryDestinatario->FieldDefs().Add("SELECIONADO", db::ftInteger);
    qryDestinatario->FieldDefs().Add("ID_ENTIDADE", db::ftFloat);
    qryDestinatario->FieldDefs().Add("CODIGO_CLIENTE", db::ftFloat);
    qryDestinatario->FieldDefs().Add("RAZAO_SOCIAL", db::ftString, 100);
    qryDestinatario->FieldDefs().Add("EMAIL", db::ftString, 4000);
    dsDestinatario = Make<db::TDataSource>(this, "dsDestinatario").Get();
    dsDestinatario->SetDataSet(qryDestinatario);

    pnlRemetente = Make<TPanel>(this, this, "pnlRemetente").Align(alTop).Set(&TPanel::Height, 34).Get();
    pnlRemetente->SetCaption("");
    lblRemetente = Make<TLabel>(this, pnlRemetente, "lblRemetente").Caption("Remetente").Bounds(8, 10, 60, 13).Get();
    cmbRemetente = Make<TcxLookupComboBox>(this, pnlRemetente, "cmbRemetente").Bounds(80, 6, 420, 21).Get();
    cmbRemetente->Properties.ListSource = dsRemetente;
    cmbRemetente->Properties.KeyFieldNames = "REMETENTE_DEFAULT";
    cmbRemetente->Properties.ListFieldNames = "REMETENTE_DEFAULT";

    grpDestinatarios =
        Make<TGroupBox>(this, this, "grpDestinatarios").Caption("Destinatários").Align(alTop).Set(&TGroupBox::Height, 190).Get();
    auto* pnlBotoesDestinatario =
        Make<TPanel>(this, grpDestinatarios, "pnlBotoesDestinatario").Align(alRight).Set(&TPanel::Width, 120).Get();
    pnlBotoesDestinatario->SetCaption("");
    btnEmailDestinatario = Make<TSpeedButton>(this, pnlBotoesDestinatario, "btnEmailDestinatario")
                               .Caption("e-mail").Hint("Adicionar um e-mail do destinatário").ShowHint(true)
                               .Bounds(4, 4, 112, 25).Get();
    btnSelecionarTodos = Make<TSpeedButton>(this, pnlBotoesDestinatario, "btnSelecionarTodos")
                             .Caption("Selecionar Todos").Bounds(4, 34, 112, 25).Get();
    btnDesmarcarTodos = Make<TSpeedButton>(this, pnlBotoesDestinatario, "btnDesmarcarTodos")
                            .Caption("Desmarcar Todos").Bounds(4, 64, 112, 25).Get();
    btnInverterSelecao = Make<TSpeedButton>(this, pnlBotoesDestinatario, "btnInverterSelecao")
                             .Caption("Inverter Seleção").Bounds(4, 94, 112, 25).Get();
    grdDestinatario = Make<TcxGrid>(this, grpDestinatarios, "grdDestinatario").Align(alClient).Get();
    grdDestinatarioView = Make<TcxGridDBTableView>(this, grdDestinatario, "grdDestinatarioView").Get();
    grdDestinatarioView->DataController.SetDataSource(dsDestinatario);
    grdDestinatarioView->OptionsView.GroupByBox = false;
    auto coluna = [&](const char* campo, const char* titulo, int largura, bool edita) {
        auto* c = Make<TcxGridDBColumn>(this, grdDestinatarioView, std::string("grdDestinatario") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo))
                      .Set(&TcxGridColumn::Width, largura)
                      .Get();
        c->DataBinding.FieldName = campo;
        c->Options.Editing = edita;
        return c;
    };
    grdDestinatarioSELECIONADO = coluna("SELECIONADO", "", 24, true);
    auto& marca = grdDestinatarioSELECIONADO->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    marca.ImmediatePost = true;
    grdDestinatarioCODIGO_CLIENTE = coluna("CODIGO_CLIENTE", "Código", 60, false);
    grdDestinatarioRAZAO_SOCIAL = coluna("RAZAO_SOCIAL", "Razão Social", 220, false);
    grdDestinatarioEMAIL = coluna("EMAIL", "e-mail", 300, true);
    grdDestinatarioEMAIL->SetPropertiesClass<TcxMemoProperties>();
    grdDestinatarioLevel = Make<TcxGridLevel>(this, grdDestinatario, "grdDestinatarioLevel").Get();
    grdDestinatarioLevel->SetGridView(grdDestinatarioView);

    auto* pnlAssunto = Make<TPanel>(this, this, "pnlAssunto").Align(alTop).Set(&TPanel::Height, 54).Get();
    pnlAssunto->SetCaption("");
    lblAssunto = Make<TLabel>(this, pnlAssunto, "lblAssunto").Caption("Assunto").Bounds(8, 4, 60, 13).Get();
    edtAssunto = Make<TEdit>(this, pnlAssunto, "edtAssunto").Bounds(8, 20, 680, 21).Get();
    btnLocalizarAssunto = Make<TSpeedButton>(this, pnlAssunto, "btnLocalizarAssunto")
                              .Caption("...").Hint("Selecionar o Assunto").ShowHint(true).Bounds(692, 19, 23, 23).Get();

    pnlAnexo = Make<TPanel>(this, this, "pnlAnexo").Align(alBottom).Set(&TPanel::Height, 130).Get();
    pnlAnexo->SetCaption("");
    lblAnexo = Make<TLabel>(this, pnlAnexo, "lblAnexo").Caption("Anexo").Bounds(8, 4, 60, 13).Get();
    btnAnexarArquivo = Make<TSpeedButton>(this, pnlAnexo, "btnAnexarArquivo")
                           .Caption("Anexar Arquivo").Bounds(8, 20, 110, 25).Get();
    btnRemoverAnexo = Make<TSpeedButton>(this, pnlAnexo, "btnRemoverAnexo")
                          .Caption("Remover Anexo").Bounds(8, 50, 110, 25).Get();
    lvAnexos = Make<TListView>(this, pnlAnexo, "lvAnexos").Bounds(124, 20, 620, 104).Get();
    lvAnexos->ViewStyle = vsReport;
    lvAnexos->RowSelect = true;
    lvAnexos->ReadOnly = true;
    lvAnexos->Columns = {{"Arquivo", 420}, {"Tamanho", 120}};
    OpenDialog1 = Make<TOpenDialog>(this, "OpenDialog1").Get();
    OpenDialog1->Filter = "*.*";

    auto* pnlMensagem = Make<TPanel>(this, this, "pnlMensagem").Align(alClient).Get();
    pnlMensagem->SetCaption("");
    lblMensagem = Make<TLabel>(this, pnlMensagem, "lblMensagem").Caption("Mensagem").Bounds(8, 4, 60, 13).Get();
    meMensagens = Make<TMemo>(this, pnlMensagem, "meMensagens").Bounds(8, 20, 736, 248).Get();
    meMensagens->ScrollBars = ssVertical;

    listaAnexos = new rtl::TStringList;

    btnEnviar->OnClick = rtl::Bind(this, &TF_Notify::btnEnviarClick);
    btnLocalizarAssunto->OnClick = rtl::Bind(this, &TF_Notify::btnLocalizarAssuntoClick);
    btnEmailDestinatario->OnClick = rtl::Bind(this, &TF_Notify::btnEmailDestinatarioClick);
    btnSelecionarTodos->OnClick = rtl::Bind(this, &TF_Notify::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = rtl::Bind(this, &TF_Notify::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = rtl::Bind(this, &TF_Notify::btnInverterSelecaoClick);
    btnAnexarArquivo->OnClick = rtl::Bind(this, &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo->OnClick = rtl::Bind(this, &TF_Notify::btnRemoverAnexoClick);
    lvAnexos->OnDblClick = rtl::Bind(this, &TF_Notify::lvAnexosDblClick);
    OnCreate = rtl::Bind(this, &TF_Notify::FormCreate);
    OnShow = rtl::Bind(this, &TF_Notify::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Notify::FormDestroy);
}

TF_Notify::~TF_Notify() {
    DescartaNotificacoes();
    if (listaAnexos) {
        for (int i = 0; i < listaAnexos->Count(); ++i) delete static_cast<TAnexo*>(listaAnexos->Objects(i));
        delete listaAnexos;
        listaAnexos = nullptr;
    }
}

void TF_Notify::FormCreate(rtl::TObject* Sender) { TF_Single_Form5::FormCreate(Sender); }

void TF_Notify::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    lvAnexos->Items.Clear();
    for (int i = 0; i < listaAnexos->Count(); ++i) MostraAnexo(*static_cast<TAnexo*>(listaAnexos->Objects(i)));
}

void TF_Notify::FormDestroy(rtl::TObject* Sender) { TF_Single_Form5::FormDestroy(Sender); }

std::string TF_Notify::TipoEmailProcesso() const { return TipoDoProcesso(idProcesso); }

// ---- preparing -------------------------------------------------------------------------------

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                                      rtl::TStringList* ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    meMensagens->Height = vExibiListaAnexos ? 248 : 378;
    qryDestinatario->Close();
    qryDestinatario->CreateDataSet();
    qryRemetente->Close();
    qryRemetente->ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsFloat(idProcesso);
    qryRemetente->ParamByName("USUARIO").SetAsString(rtl::Trim(U_KORVA::RetornaUsuario()));
    qryRemetente->Open();
    qryRemetente->First();
    if (!qryRemetente->IsEmpty()) cmbRemetente->SetEditValue(qryRemetente->FieldByName("REMETENTE_DEFAULT").Value());
    alimentarGridDestinatario(ListaEntidade);
    ListaEntidades = ListaEntidade;
}

void TF_Notify::alimentarGridDestinatario(rtl::TStringList* ListaEntidade) {
    if (!ListaEntidade) return;
    const std::string tipo = TipoEmailProcesso();
    db::TClientDataSet& d = *qryDestinatario;
    for (int i = 0; i < ListaEntidade->Count(); ++i) {
        Consulta q;
        q.Linha("SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME, EE.EMAIL, NVL(EE.TIPO_MAIL, 'PE') TIPO_MAIL")
            .Linha("  FROM KORVA_VEN.ENTIDADE E")
            .Linha("  LEFT JOIN KORVA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = E.ID_ENTIDADE")
            .Linha(" WHERE E.ID_ENTIDADE = :ID_ENTIDADE")
            .Linha(" ORDER BY EE.ID_ENTIDADE_EMAIL");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(rtl::StrToFloat(rtl::Trim(ListaEntidade->Strings(i))));
        q.Open();
        for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
            const bool doTipo = !tipo.empty() && q.FieldByName("TIPO_MAIL").AsString() == tipo;
            const std::string email = q.FieldByName("EMAIL").AsString();
            if (primeira) {
                d.Append();
                d.FieldByName("SELECIONADO").SetAsInteger(1);
                d.FieldByName("CODIGO_CLIENTE").SetValue(q.FieldByName("CODIGO_ENTIDADE").Value());
                d.FieldByName("RAZAO_SOCIAL").SetAsString(q.FieldByName("NOME").AsString());
                d.FieldByName("ID_ENTIDADE").SetValue(q.FieldByName("ID_ENTIDADE").Value());
                if (doTipo) d.FieldByName("EMAIL").SetAsString(email);
                d.Post();
            } else if (doTipo) {
                d.Edit();
                const std::string atual = d.FieldByName("EMAIL").AsString();
                d.FieldByName("EMAIL").SetAsString(rtl::Trim(atual).empty() ? email : atual + ";" + email);
                d.Post();
            }
        }
    }
    d.First();
}

// ---- the buttons beside the recipients -----------------------------------------------------------

void TF_Notify::btnLocalizarAssuntoClick(rtl::TObject*) {
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const std::string condicao = "ID_PROCESSO_NOTIFICACAO = " + Numero(idProcesso);
    const rtl::Variant r = F_PesquisaGlobal2->Open(
        "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM KORVA.AUTO_TEXTO WHERE " +
            condicao,
        1, 2, 3, pgWordSearch);
    if (r.IsNull() || r.IsEmpty()) return;
    edtAssunto->SetText(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", condicao, r)));
    AnexaPartes(meMensagens->Lines,
                rtl::VarToStr(U_KORVA::RetornaCampo("KORVA.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO", condicao, r)));
}

void TF_Notify::btnEmailDestinatarioClick(rtl::TObject*) {
    db::TClientDataSet& d = *qryDestinatario;
    if (d.State() == db::dsEdit || d.State() == db::dsInsert) d.Post();
    if (d.IsEmpty()) return;
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const std::string tipo = TipoEmailProcesso();
    const rtl::Variant r = F_PesquisaGlobal2->Open(
        "SELECT EE.EMAIL \"Email\", " + DecodeTipoEmail("NVL(EE.TIPO_MAIL, 'PE')") +
            " \"Tipo de Email\" FROM KORVA_VEN.ENTIDADE_EMAIL EE, KORVA_VEN.ENTIDADE E"
            " WHERE EE.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = " +
            Numero(d.FieldByName("CODIGO_CLIENTE").AsFloat()) + " AND NVL(EE.TIPO_MAIL, 'PE') <> '" +
            (tipo.empty() ? std::string("TODOS") : tipo) + "'",
        1, 1, 3, pgWordSearch);
    if (r.IsNull() || r.IsEmpty()) return;
    d.Edit();
    const std::string atual = d.FieldByName("EMAIL").AsString();
    const std::string email = rtl::VarToStr(r);
    d.FieldByName("EMAIL").SetAsString(rtl::Trim(atual).empty() ? email : atual + ";" + email);
    d.Post();
}

void TF_Notify::MarcaTodos(int (*novo)(int)) {
    db::TClientDataSet& d = *qryDestinatario;
    if (d.State() == db::dsEdit || d.State() == db::dsInsert) d.Post();
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        const int atual = d.FieldByName("SELECIONADO").AsInteger();
        const int valor = novo(atual);
        if (valor == atual) continue;
        d.Edit();
        d.FieldByName("SELECIONADO").SetAsInteger(valor);
        d.Post();
    }
    d.First();
    d.EnableControls();
}

void TF_Notify::btnSelecionarTodosClick(rtl::TObject*) {
    MarcaTodos([](int v) { return v == 0 ? 1 : v; });
}

void TF_Notify::btnDesmarcarTodosClick(rtl::TObject*) {
    MarcaTodos([](int v) { return v == 1 ? 0 : v; });
}

void TF_Notify::btnInverterSelecaoClick(rtl::TObject*) {
    MarcaTodos([](int v) { return v != 0 ? 0 : 1; });
}

bool TF_Notify::existeDestinatarioSelecionado() {
    db::TClientDataSet& d = *qryDestinatario;
    if (!d.Active()) return false;
    bool existe = false;
    d.DisableControls();
    for (d.First(); !d.Eof() && !existe; d.Next()) existe = d.FieldByName("SELECIONADO").AsInteger() == 1;
    d.First();
    d.EnableControls();
    return existe;
}

// ---- sending ------------------------------------------------------------------------------------

void TF_Notify::DescartaNotificacoes() {
    for (int i = 0; i < listaNotificacoes.Count(); ++i) delete static_cast<TNotificacoes*>(listaNotificacoes.Objects(i));
    listaNotificacoes.Clear();
    notificacoes = nullptr;
}

void TF_Notify::btnEnviarClick(rtl::TObject*) {
    if (vcl::MessageDlg("Deseja Enviar as Notificações?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    db::TClientDataSet& d = *qryDestinatario;
    if (d.State() == db::dsEdit || d.State() == db::dsInsert) d.Post();
    if (!existeDestinatarioSelecionado()) {
        vcl::MessageDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", vcl::mtWarning,
                        {vcl::mbOK});
        return;
    }
    try {
        alimentarListaNotificacoes();
        if (!validarListaDeEmail(listaNotificacoes)) {
            // The warning asks the user to fix what was typed: keep it.
            DescartaNotificacoes();
            return;
        }
        gravarEmailsDestinatarios(listaNotificacoes);
        // A failed insert already showed its error box; no success after it,
        // even when a later one went through.
        notificar(listaNotificacoes);
        if (!algumaFalha_)
            vcl::MessageDlg("Notificações Geradas com Sucesso!", vcl::mtInformation, {vcl::mbOK});
        DescartaNotificacoes();
        Close();
    } catch (const rtl::EAbort&) {
        DescartaNotificacoes();
        throw;
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Erro: ") + e.what(), vcl::mtError, {vcl::mbOK});
        DescartaNotificacoes();
    }
}

void TF_Notify::alimentarListaNotificacoes() {
    DescartaNotificacoes();
    db::TClientDataSet& d = *qryDestinatario;
    const std::string remetente = rtl::VarToStr(cmbRemetente->EditValue());
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FieldByName("SELECIONADO").AsInteger() != 1) continue;
        auto* n = new TNotificacoes;
        // The screen's records share the screen's attachments and the
        // caller's entities.
        delete n->Entidade;
        n->Entidade = nullptr;
        n->Proprietario = false;
        n->assunto = edtAssunto->Text();
        n->mensagem = meMensagens->Lines.Text();
        n->remetente = remetente;
        n->destinatario = d.FieldByName("EMAIL").AsString();
        n->tabela = vTabela;
        n->chave = d.FieldByName("ID_ENTIDADE").Value();
        n->nome = d.FieldByName("RAZAO_SOCIAL").AsString();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        for (int i = 0; i < listaAnexos->Count(); ++i) n->ListaAnexos.AddObject(listaAnexos->Strings(i), listaAnexos->Objects(i));
        const std::string chave = rtl::VarToStr(n->chave);
        if (ListaEntidades) {
            const int i = ListaEntidades->IndexOf(chave);
            if (i >= 0) n->Entidade = static_cast<TEntidade*>(ListaEntidades->Objects(i));
        }
        notificacoes = n;
        listaNotificacoes.AddObject(chave, n);
    }
    d.First();
    d.EnableControls();
}

// ---- validation ---------------------------------------------------------------------------------

bool TF_Notify::validarEmail(const std::string& endereco) {
    const std::u32string e = rtl::ToU32(endereco);
    if (e.size() < 8) return false;
    size_t arrobas = 0, arroba = 0;
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i] == U'@') ++arrobas, arroba = i;
    if (arrobas != 1) return false;
    if (e.find(U'.') == std::u32string::npos) return false;
    for (char32_t extremo : {e.front(), e.back()})
        if (extremo == U'.' || extremo == U'@') return false;
    if (e[arroba + 1] == U'.' || e[arroba - 1] == U'.') return false;
    return e.find_first_of(CaracteresInvalidos()) == std::u32string::npos;
}

bool TF_Notify::validarListaDeEmail(const rtl::TStringList& pListaNotificacoes) {
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const auto& n = *static_cast<const TNotificacoes*>(pListaNotificacoes.Objects(i));
        const std::string entidade = rtl::VarToStr(n.chave) + " - " + rtl::VarToStr(n.nome) + "!";
        auto aviso = [&](const std::string& texto) {
            vcl::MessageDlg(texto + entidade, vcl::mtWarning, {vcl::mbOK});
            return false;
        };
        if (rtl::Trim(rtl::VarToStr(n.mensagem)).empty())
            return aviso("É Necessário Informar uma Mensagem para a Entidade: ");
        if (rtl::Trim(rtl::VarToStr(n.remetente)).empty())
            return aviso("É Necessário Informar o Remetente para a Entidade: ");
        if (rtl::Trim(rtl::VarToStr(n.assunto)).empty())
            return aviso("É Necessário Informar o Assunto para a Entidade: ");
        const std::string destinatario = rtl::Trim(rtl::VarToStr(n.destinatario));
        if (destinatario.empty()) return aviso("É Necessário informar o Email para a Entidade: ");
        // Every piece between ";" is an address, also an empty one.
        size_t inicio = 0;
        for (;;) {
            const size_t fim = destinatario.find(';', inicio);
            const std::string peca = destinatario.substr(inicio, fim == std::string::npos ? fim : fim - inicio);
            if (!validarEmail(rtl::Trim(peca))) return aviso("Email Inválido para a Entidade: ");
            if (fim == std::string::npos) break;
            inicio = fim + 1;
        }
    }
    return true;
}

// ---- storing ------------------------------------------------------------------------------------

void TF_Notify::gravarEmailsDestinatarios(const rtl::TStringList& pListaNotificacoes) {
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const auto& n = *static_cast<const TNotificacoes*>(pListaNotificacoes.Objects(i));
        std::string tipo = TipoDoProcesso(rtl::StrToFloatDef(rtl::VarToStr(n.idProcesso), 0));
        if (tipo.empty()) tipo = "PE";
        const std::string texto =
            rtl::StringReplace(rtl::Trim(rtl::VarToStr(n.destinatario)) + ";", "\r\n", "", rtl::rfReplaceAll);
        size_t inicio = 0;
        for (size_t fim; (fim = texto.find(';', inicio)) != std::string::npos; inicio = fim + 1) {
            const std::string email = rtl::Trim(texto.substr(inicio, fim - inicio));
            if (email.empty()) continue;
            try {
                Consulta existe;
                existe.Linha("SELECT COUNT(*) QTDE FROM KORVA_VEN.ENTIDADE_EMAIL")
                    .Linha(" WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_MAIL")
                    .Linha("   AND LOWER(EMAIL) = LOWER(:EMAIL)");
                existe.ParamByName("ID_ENTIDADE").SetAsVariant(n.chave);
                existe.ParamByName("TIPO_MAIL").SetAsString(tipo);
                existe.ParamByName("EMAIL").SetAsString(email);
                existe.Open();
                if (existe.FieldByName("QTDE").AsInteger() > 0) continue;
                Consulta q;
                q.Linha("BEGIN")
                    .Linha("  INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)")
                    .Linha("  VALUES (KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, LOWER(:EMAIL));")
                    .Linha("  COMMIT;")
                    .Linha("END;");
                q.ParamByName("ID_ENTIDADE").SetAsVariant(n.chave);
                q.ParamByName("TIPO_MAIL").SetAsString(tipo);
                q.ParamByName("EMAIL").SetAsString(email);
                q.ExecSQL();
            } catch (const std::exception&) {
                // The address book is a convenience: the notification goes on.
            }
        }
    }
}

std::string TF_Notify::SubstituiVariavelMensagem(const rtl::TStringList* ListaTags,
                                                 const std::string& mensagemOriginal) {
    std::string texto = mensagemOriginal;
    if (!ListaTags) return texto;
    for (int i = 0; i < ListaTags->Count(); ++i) {
        const auto* tag = static_cast<const TTag*>(ListaTags->Objects(i));
        const std::string variavel = rtl::VarToStr(tag->variavel);
        if (variavel.empty()) continue;
        texto = rtl::StringReplace(texto, variavel, rtl::VarToStr(tag->valor), rtl::rfReplaceAll | rtl::rfIgnoreCase);
    }
    return texto;
}

bool TF_Notify::notificar(const rtl::TStringList& pListaNotificacoes) {
    bool resultado = true;
    algumaFalha_ = false;
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        auto& n = *static_cast<TNotificacoes*>(pListaNotificacoes.Objects(i));
        TEntidade* entidade = n.Entidade;

        const double id = U_KORVA::RetornaSequencia("KORVA.SQ_NOTIFICACAO");

        std::vector<TAnexo*> anexos;
        std::string nomes;
        for (int a = 0; a < n.ListaAnexos.Count(); ++a) {
            if (!DaEntidade(*n.Anexo(a), entidade)) continue;
            anexos.push_back(n.Anexo(a));
            nomes += (nomes.empty() ? "" : "; ") + rtl::VarToStr(n.Anexo(a)->nomeArquivo);
        }
        const rtl::TStringList* tags = entidade ? entidade->ListaTags : nullptr;
        if (tags) {
            const int t = tags->IndexOf(kListaAnexo);
            if (t >= 0) entidade->Tag(t)->valor = nomes;
        }
        const std::string mensagem = SubstituiVariavelMensagem(tags, rtl::VarToStr(n.mensagem));
        const std::string assunto = SubstituiVariavelMensagem(tags, rtl::VarToStr(n.assunto));

        try {
            Consulta q;
            q.Linha("BEGIN")
                .Linha("  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,")
                .Linha("    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,")
                .Linha("    CODIGO_EMPRESA)")
                .Linha("  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), 'E', :REMETENTE,")
                .Linha("    :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA);")
                .Linha("  COMMIT;")
                .Linha("END;");
            q.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
            q.ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsVariant(OuNulo(n.idProcesso));
            q.ParamByName("REMETENTE").SetAsString(rtl::VarToStr(n.remetente));
            q.ParamByName("DESTINATARIO").SetAsString(rtl::VarToStr(n.destinatario));
            q.ParamByName("ASSUNTO").SetAsString(assunto);
            q.ParamByName("MENSAGEM").SetAsMemo(mensagem);
            q.ParamByName("TABELA").SetAsString(rtl::VarToStr(n.tabela));
            q.ParamByName("CHAVE").SetAsVariant(OuNulo(n.chave));
            q.ParamByName("CODIGO_EMPRESA").SetAsVariant(OuNulo(n.codigoEmpresa));
            q.ExecSQL();
            resultado = true;
        } catch (const std::exception& e) {
            vcl::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), vcl::mtError, {vcl::mbOK});
            resultado = false;
            algumaFalha_ = true;
            // Its attachments would belong to no notification, and a stored
            // attachment would report the lost notification as a success.
            continue;
        }

        for (const TAnexo* a : anexos) {
            try {
                const std::string dados = rtl::ReadFileText(rtl::VarToStr(a->caminhoArquivo));
                Consulta q;
                q.Linha("INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)")
                    .Linha("VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)");
                q.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
                q.ParamByName("ANEXO").SetAsBlob(rtl::Bytes(dados.begin(), dados.end()));
                q.ParamByName("NOME_ARQUIVO").SetAsString(rtl::VarToStr(a->nomeArquivo));
                q.ExecSQL();
                resultado = true;
            } catch (const std::exception& e) {
                vcl::MessageDlg(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what(), vcl::mtError,
                                {vcl::mbOK});
                resultado = false;
                algumaFalha_ = true;
            }
        }
    }
    return resultado;
}

// ---- attachments --------------------------------------------------------------------------------

int64_t TF_Notify::TamanhoArquivoBytes(const std::string& arquivo) {
    std::error_code ec;
    const auto estado = std::filesystem::status(arquivo, ec);
    if (ec || !std::filesystem::exists(estado)) return -1;
    if (!std::filesystem::is_regular_file(estado)) return 0;
    const auto tamanho = std::filesystem::file_size(arquivo, ec);
    return ec ? -1 : int64_t(tamanho);
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
    const double n = double(TamanhoArquivoBytes(Caminho));
    if (n > 1073741824.0) return rtl::FormatFloat("#.## Gb", n / 1073741824.0);
    if (n > 1048576.0) return rtl::FormatFloat("#.## Mb", n / 1048576.0);
    if (n > 1024.0) return rtl::FormatFloat("#.## Kb", n / 1024.0);
    return rtl::FormatFloat("#.## bytes", n);
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    const std::string nome = rtl::VarToStr(anexo.nomeArquivo);
    if (listaAnexos->IndexOf(nome) >= 0) {
        vcl::MessageDlg("ATENÇÃO: O Arquivo \" " + nome + "\" já foi anexado. Por favor verifique.", vcl::mtWarning,
                        {vcl::mbOK});
        return false;
    }
    auto* copia = new TAnexo(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos->AddObject(nome, copia);
    return true;
}

void TF_Notify::removerAnexo(const std::string& arquivo) {
    const int i = listaAnexos->IndexOf(arquivo);
    if (i < 0) return;
    delete static_cast<TAnexo*>(listaAnexos->Objects(i));
    listaAnexos->Delete(i);
}

void TF_Notify::MostraAnexo(const TAnexo& anexo) {
    vcl::TListItem* item = lvAnexos->Items.Add();
    item->Caption = rtl::VarToStr(anexo.nomeArquivo);
    item->SubItems.Add(rtl::VarToStr(anexo.tamanhoArquivo));
}

void TF_Notify::btnAnexarArquivoClick(rtl::TObject*) {
    if (!OpenDialog1->Execute()) return;
    const std::string caminho = OpenDialog1->FileName;
    if (!rtl::FileExists(caminho)) return;
    TAnexo anexo;
    anexo.nomeArquivo = rtl::ExtractFileName(caminho);
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    if (adicionarAnexo(anexo, 0)) MostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(rtl::TObject*) {
    vcl::TListItem* item = lvAnexos->Selected();
    if (!item) return;
    removerAnexo(item->Caption);
    lvAnexos->Items.Delete(item->Index());
}

void TF_Notify::lvAnexosDblClick(rtl::TObject*) {
    vcl::TListItem* item = lvAnexos->Selected();
    if (!item) return;
    // The attachment's own path: the bare name would be looked up wherever
    // the program happens to run.
    const int i = listaAnexos->IndexOf(item->Caption);
    if (i >= 0)
        U_KORVA::AbreArquivo(rtl::VarToStr(static_cast<TAnexo*>(listaAnexos->Objects(i))->caminhoArquivo));
}
