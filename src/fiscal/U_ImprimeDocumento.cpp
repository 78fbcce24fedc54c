#include "fiscal/U_ImprimeDocumento.h"

#include <algorithm>
#include <memory>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace {

// The models of the folders of the document groups that list the session's
// database user.
constexpr const char* kModelosDoUsuario =
    "SELECT MODELO.ID_MODELO_DOCUMENTO, MODELO.DESCRICAO FROM KORVA.MODELO_DOCUMENTO MODELO"
    "  JOIN KORVA.GRUPO_DOCUMENTO_PASTA PASTA ON PASTA.ID_GRUPO_DOCUMENTO_PASTA = MODELO.ID_GRUPO_DOCUMENTO_PASTA"
    "  JOIN KORVA.GRUPO_DOCUMENTO_USUARIO GRUPO ON GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO"
    " WHERE GRUPO.USUARIO = TRIM(USER)";

constexpr const char* kAdvertencia = ".:: Advertência ::.";
constexpr const char* kSemSoftware =
    "Não existe nenhum Software necessário para visualizar o documento!\nVerifique a instalação do Microsoft Office ou "
    "OpenOffice";
constexpr const char* kFalhaModelo =
    "Não foi possível acessar o modelo do OpenOffice.\nVerifique se existe layout do modelo cadastrado ou se o mesmo não "
    "está sendo visualizado!";

std::unique_ptr<db::TQuery> NovaConsulta(const std::string& sql) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText(sql);
    return q;
}

// The name a control of a parameter carries after its prefix.
std::string SemPrefixo(const std::string& nome, size_t n) { return nome.size() > n ? nome.substr(n) : std::string(); }

}  // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(rtl::TComponent* AOwner) : TF_ModeloDocumento(AOwner) {
    using namespace vcl;
    SetName("F_ImprimeDocumento");
    Variante = {"RBqry_", true, false};
    ClientWidth = 520;
    Height = 145;
    lblDocumento = Make<TLabel>(this, this, "lblDocumento").Caption("Documento").Pos(8, 44);
    edtDocumento = Make<TEdit>(this, this, "edtDocumento").Bounds(72, 40, 70, 21);
    btnDocumento = Make<TSpeedButton>(this, this, "btnDocumento").Bounds(144, 40, 23, 22);
    lblNomeDocumento = Make<TLabel>(this, this, "lblNomeDocumento").Caption("").Pos(172, 44);
    gbParametros = Make<TGroupBox>(this, this, "gbParametros").Caption("Parâmetros").Bounds(8, 68, 504, 25);
    btnDocumento->OnClick = rtl::Bind(this, &TF_ImprimeDocumento::btnDocumentoClick);
    edtDocumento->OnExit = rtl::Bind(this, &TF_ImprimeDocumento::edtDocumentoExit);
    edtDocumento->OnKeyDown = rtl::Bind(this, &TF_ImprimeDocumento::edtDocumentoKeyDown);
    edtDocumento->OnChange = rtl::Bind(this, &TF_ImprimeDocumento::edtDocumentoChange);
    edtDocumento->OnEnter = rtl::Bind(this, &TF_ImprimeDocumento::edtDocumentoEnter);
    gbParametros->OnEnter = rtl::Bind(this, &TF_ImprimeDocumento::gbParametrosEnter);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_ImprimeDocumento::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_ImprimeDocumento::B_VisualizaClick);
    OnClose = rtl::Bind(this, &TF_ImprimeDocumento::FormClose);
}

double TF_ImprimeDocumento::Documento() const {
    return rtl::StrToFloatDef(rtl::Trim(edtDocumento->Text()), 0);
}

void TF_ImprimeDocumento::btnDocumentoClick(rtl::TObject*) {
    edtDocumento->SetFocus();
    const rtl::Variant v =
        PesquisaGlobal5()->Open("SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\" FROM (" +
                                    std::string(kModelosDoUsuario) + ") MODELO",
                                1, 1, 2, pgWordSearch);
    if (v.IsNull()) return;
    edtDocumento->SetText(rtl::VarToStr(v));
    edtDocumentoExit(edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_TAB || Key == vcl::VK_RETURN) edtDocumentoExit(edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoChange(rtl::TObject*) { NovoDocumento = edtDocumento->Text(); }

void TF_ImprimeDocumento::edtDocumentoEnter(rtl::TObject*) { NovoDocumento.clear(); }

void TF_ImprimeDocumento::gbParametrosEnter(rtl::TObject*) {
    for (int i = 0; i < gbParametros->ControlCount(); ++i)
        if (auto* c = dynamic_cast<vcl::TWinControl*>(gbParametros->Controls(i))) {
            c->SetFocus();
            return;
        }
}

void TF_ImprimeDocumento::DestroiParametros() {
    while (gbParametros->ControlCount() > 0) {
        vcl::TControl* c = gbParametros->Controls(gbParametros->ControlCount() - 1);
        RemoveComponent(c);
        c->Free();
    }
    gbParametros->Height = 25;
    Height = 145;
}

void TF_ImprimeDocumento::edtDocumentoExit(rtl::TObject*) {
    NovoDocumento = edtDocumento->Text();
    // The same number again keeps the values typed for it.
    if (NovoDocumento == AntigoDocumento) return;
    LiberaComponentesModelo(rtl::StrToFloatDef(rtl::Trim(AntigoDocumento), 0));
    FechaDocumentos();
    AntigoDocumento = NovoDocumento;
    DestroiParametros();
    lblNomeDocumento->SetCaption("");
    if (rtl::Trim(NovoDocumento).empty()) return;
    auto q = NovaConsulta(std::string(kModelosDoUsuario) + " AND MODELO.ID_MODELO_DOCUMENTO = :ID");
    q->ParamByName("ID").SetAsFloat(Documento());
    q->Open();
    if (q->IsEmpty()) {
        vcl::MessageDlg("Atenção! Documento não localizado. Por favor verifique.", vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    }
    lblNomeDocumento->SetCaption(q->FieldByName("DESCRICAO").AsString());
    ConstroiParametros();
}

void TF_ImprimeDocumento::Cresce(int pixels) {
    gbParametros->Height = gbParametros->Height + pixels;
    if (Height + pixels <= vcl::Screen->Height - 70) Height = Height + pixels;
}

void TF_ImprimeDocumento::ConstroiParametros() {
    using namespace vcl;
    auto q = NovaConsulta(
        "SELECT P.NOME, P.LABEL, P.TIPO, P.VALOR_DEFAULT, NVL(P.TAMANHO, 100) TAMANHO, NVL(P.ORDEM, 0) ORDEM,"
        "       NVL(P.PESQUISA_DESCRICAO, 0) PESQUISA_DESCRICAO"
        "  FROM KORVA.MODELO_DOCUMENTO_PARAMETRO P"
        "  JOIN KORVA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO"
        " WHERE P.ID_MODELO_DOCUMENTO = :ID AND NVL(P.PARAMETRO_INTERNO, 0) = 0"
        " ORDER BY P.ORDEM");
    q->ParamByName("ID").SetAsFloat(Documento());
    q->Open();
    int topo = 0;
    for (; !q->Eof(); q->Next()) {
        const std::string nome = q->FieldByName("NOME").AsString();
        const TTipoParametro tipo = TipoDoParametro(q->FieldByName("TIPO").AsString());
        const int tamanho = q->FieldByName("TAMANHO").AsInteger();
        const int ordem = q->FieldByName("ORDEM").AsInteger();
        topo += 25;
        Cresce(25);
        auto* rotulo = Make<TLabel>(this, gbParametros, "lbl" + nome).Caption(q->FieldByName("LABEL").AsString()).Get();
        rotulo->AutoSize = false;
        rotulo->Alignment = taRightJustify;
        rotulo->SetBounds(2, topo + 3, 100, 17);
        TWinControl* controle = nullptr;
        bool lista = false;
        if (tipo == TTipoParametro::Caracter || tipo == TTipoParametro::Numerico) {
            auto* e = Make<TEdit>(this, gbParametros, nome).Bounds(104, topo, tamanho, 21).Get();
            e->SetText(q->FieldByName("VALOR_DEFAULT").AsString());
            controle = e;
        } else if (tipo == TTipoParametro::Data) {
            auto* d = Make<TDateTimePicker>(this, gbParametros, nome).Bounds(104, topo, tamanho, 21).Get();
            d->SetDateTime(rtl::Date());
            controle = d;
        } else if (tipo == TTipoParametro::Lista) {
            auto* m = Make<TMemo>(this, gbParametros, nome).Bounds(104, topo, tamanho, 50).Get();
            m->ScrollBars = ssVertical;
            m->Hint = "Pressione Ctrl+ENTER para adicionar itens";
            m->ShowHint = true;
            controle = m;
            lista = true;
        }
        if (!controle) continue;
        controle->Tag = ordem;
        if (q->FieldByName("PESQUISA_DESCRICAO").AsInteger() == 1) {
            auto* b = Make<TSpeedButton>(this, gbParametros, "psq" + nome)
                          .Bounds(controle->Left + controle->Width + 2, topo, 23, 22)
                          .Get();
            b->Flat = true;
            b->Transparent = true;
            b->Tag = ordem;
            controle->OnKeyDown = rtl::Bind(this, &TF_ImprimeDocumento::TeclaPesquisa);
            if (lista) {
                b->OnClick = rtl::Bind(this, &TF_ImprimeDocumento::PesquisaListaClick);
            } else {
                b->OnClick = rtl::Bind(this, &TF_ImprimeDocumento::PesquisaValorClick);
                auto* d = Make<TLabel>(this, gbParametros, "lblPsq" + nome).Caption("").Pos(b->Left + 25, topo + 3).Get();
                d->Font.Color = clNavy;
                d->Font.Style = {fsBold};
                if (dynamic_cast<TEdit*>(controle)) controle->OnExit = rtl::Bind(this, &TF_ImprimeDocumento::AtualizaDescricao);
                else controle->OnKeyDown = nullptr;  // a date takes no F3
            }
        }
        if (lista) {
            topo += 25;
            Cresce(28);
        }
    }
}

std::string TF_ImprimeDocumento::SqlPesquisa(const std::string& nome) {
    auto q = NovaConsulta(
        "SELECT Q.COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_PARAMETRO P"
        "  JOIN KORVA.MODELO_DOCUMENTO_QUERY Q ON Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY"
        " WHERE P.ID_MODELO_DOCUMENTO = :ID AND upper(P.NOME) = upper(:NOME)");
    q->ParamByName("ID").SetAsFloat(Documento());
    q->ParamByName("NOME").SetAsString(nome);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("COMANDO_SQL").AsString();
}

// F3 only: in a list Ctrl+Enter is the clerk typing the next line.
void TF_ImprimeDocumento::TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    auto* c = dynamic_cast<rtl::TComponent*>(Sender);
    if (!c || Key != vcl::VK_F3) return;
    if (auto* b = dynamic_cast<vcl::TSpeedButton*>(FindComponent("psq" + c->Name()))) b->Click();
}

void TF_ImprimeDocumento::PesquisaValorClick(rtl::TObject* Sender) {
    const std::string nome = SemPrefixo(static_cast<rtl::TComponent*>(Sender)->Name(), 3);
    auto* controle = dynamic_cast<vcl::TWinControl*>(FindComponent(nome));
    const rtl::Variant v = PesquisaGlobal5()->Open(SqlPesquisa(nome), 1, 1, 2, pgWordSearch);
    if (auto* e = dynamic_cast<vcl::TEdit*>(controle); e && !v.IsNull()) {
        e->SetText(rtl::VarToStr(v));
        if (e->OnExit) e->OnExit(e);
    }
    if (controle) controle->SetFocus();
}

void TF_ImprimeDocumento::PesquisaListaClick(rtl::TObject* Sender) {
    const std::string nome = SemPrefixo(static_cast<rtl::TComponent*>(Sender)->Name(), 3);
    auto* memo = dynamic_cast<vcl::TMemo*>(FindComponent(nome));
    const std::string sql = SqlPesquisa(nome);
    GravaListas();
    TF_PesquisaGlobal5* pesquisa = PesquisaGlobal5();
    // The other parameters' values go in as bound parameters of the lookup.
    auto q = NovaConsulta(sql);
    for (int i = 0; i < q->ParamCount(); ++i) {
        const std::string& nomePar = q->Params()[i].Name;
        rtl::TComponent* c = FindComponent(nomePar);
        if (!c || !gbParametros->ContainsControl(dynamic_cast<vcl::TControl*>(c))) continue;
        if (auto* e = dynamic_cast<vcl::TEdit*>(c))
            pesquisa->Parametros.CreateParam(db::ftString, nomePar).SetAsString(e->Text());
        else if (auto* m = dynamic_cast<vcl::TMemo*>(c))
            pesquisa->Parametros.CreateParam(db::ftString, nomePar).SetAsString(m->Lines.Count() ? m->Lines[0] : std::string());
        else if (auto* d = dynamic_cast<vcl::TDateTimePicker*>(c))
            pesquisa->Parametros.CreateParam(db::ftDateTime, nomePar).SetAsDateTime(d->DateTime());
    }
    const rtl::Variant v = pesquisa->Open(sql, 1, 2, 3, pgWordSearch);
    if (memo && !v.IsNull()) memo->Lines.Add(rtl::VarToStr(v));
    if (memo) memo->SetFocus();
}

void TF_ImprimeDocumento::AtualizaDescricao(rtl::TObject* Sender) {
    auto* e = dynamic_cast<vcl::TEdit*>(Sender);
    if (!e) return;
    auto* rotulo = dynamic_cast<vcl::TLabel*>(FindComponent("lblPsq" + e->Name()));
    if (!rotulo) return;
    // Nothing to look up, or no description column: no description, rather
    // than the one of the value before.
    rotulo->SetCaption("");
    if (e->Text().empty()) return;
    const std::string sql = SqlPesquisa(e->Name());
    if (sql.empty()) return;
    auto primeira = NovaConsulta(sql);
    primeira->Open();
    if (primeira->FieldCount() < 2) return;
    // The typed value is bound, never written into the statement.
    auto q = NovaConsulta("SELECT * FROM (" + sql + ") WHERE to_char(\"" + primeira->Fields(0).FieldName() +
                          "\") = :VALOR_DIGITADO");
    q->ParamByName("VALOR_DIGITADO").SetAsString(e->Text());
    q->Open();
    rotulo->SetCaption(q->IsEmpty() ? std::string() : q->Fields(1).AsString());
}

void TF_ImprimeDocumento::GravaListas() {
    for (int i = 0; i < gbParametros->ControlCount(); ++i)
        if (auto* m = dynamic_cast<vcl::TMemo*>(gbParametros->Controls(i))) {
            U_KORVA::LimpaClausulaIn(int(m->Tag));
            for (int l = 0; l < m->Lines.Count(); ++l)
                if (!m->Lines[l].empty()) U_KORVA::InsereClausulaIn(int(m->Tag), rtl::Variant(m->Lines[l]));
        }
}

void TF_ImprimeDocumento::AtribuiValoresTela(double id) {
    for (db::TQuery* q : ConjuntosModelo(id)) {
        q->Close();
        for (int i = 0; i < q->ParamCount(); ++i) {
            db::TParam& p = q->Params()[i];
            rtl::TComponent* c = FindComponent(p.Name);
            if (!c || !gbParametros->ContainsControl(dynamic_cast<vcl::TControl*>(c))) continue;
            if (p.DataType == db::ftDateTime || p.DataType == db::ftDate) {
                if (auto* d = dynamic_cast<vcl::TDateTimePicker*>(c)) p.SetAsDateTime(d->DateTime());
            } else if (auto* m = dynamic_cast<vcl::TMemo*>(c)) {
                p.SetAsString(m->Lines.Text());
            } else if (auto* e = dynamic_cast<vcl::TEdit*>(c)) {
                // Numbers go as the text typed: the statement converts them.
                p.DataType = db::ftString;
                p.SetAsString(e->Text());
            }
        }
    }
    GravaListas();
}

void TF_ImprimeDocumento::RodaProcessador(double id, bool visualizar) {
    const std::string software = SoftwareDisponivel();
    // Viewing opens the filled documents in the desktop's word processor;
    // printing turns them into PDF through the office suite.
    if (!visualizar && software == "NENHUM") {
        vcl::Application->MessageBox(kSemSoftware, kAdvertencia, vcl::MB_ICONERROR);
        return;
    }
    FechaDocumentos();
    std::vector<std::string> arquivos;
    try {
        LiberaComponentesModelo(id);
        PreparaConjuntos(id, 'D');
        AtribuiValoresTela(id);
        int numero = 0;
        PreencheDocumentos(id, GravaArquivoModelo(Q_Reports->FieldByName("NOME_ARQUIVO").AsString()), numero, arquivos);
    } catch (const std::exception&) {
        vcl::Application->MessageBox(kFalhaModelo, kAdvertencia, vcl::MB_ICONWARNING);
        if (arquivos.empty()) return;
    }
    if (visualizar) {
        for (const std::string& a : arquivos) U_KORVA::AbreArquivo(a);
        vcl::Application->MessageBox("Processo Concluído!", ".:: Aviso ::.", vcl::MB_ICONINFORMATION);
        return;
    }
    if (!arquivos.empty() && PrintDialog1->Execute()) {
        ImprimeDocumentos(arquivos, PrintDialog1->PrinterName, PrintDialog1->Copies);
        vcl::Application->MessageBox("Processo Concluído!", ".:: Aviso ::.", vcl::MB_ICONINFORMATION);
    }
    FechaDocumentos();
}

void TF_ImprimeDocumento::Executa(bool visualizar) {
    if (rtl::Trim(edtDocumento->Text()).empty()) {
        vcl::Application->MessageBox("Informe um modelo antes !!!", kAdvertencia, vcl::MB_ICONWARNING);
        return;
    }
    const double id = Documento();
    std::string tipo;
    try {
        Q_Reports->Close();
        Q_Reports->ParamByName("ID_MODELO_DOCUMENTO").SetAsFloat(id);
        Q_Reports->Open();
        if (Q_Reports->IsEmpty()) throw rtl::Exception("sem modelo");
        tipo = Q_Reports->FieldByName("TIPO").AsString();
    } catch (const std::exception&) {
        vcl::MessageDlg("Problemas ao buscar o modelo. Verifique o cadastro de modelos!", vcl::mtError, {vcl::mbOK});
    }
    if (tipo == "R") {
        CarregaRelatorio(id, Q_Reports->FieldByName("DESCRICAO").AsString());
        AtribuiValoresTela(id);
        ExecutaRelatorio(visualizar);
    } else {
        RodaProcessador(id, visualizar);
    }
    LiberaComponentesModelo(id);
}

void TF_ImprimeDocumento::B_VisualizaClick(rtl::TObject* Sender) { Executa(Sender == B_Visualiza); }

void TF_ImprimeDocumento::SemTela(double ID, const db::TParams& Params, bool visualizar) {
    edtDocumento->SetText(rtl::FloatToStr(ID));
    edtDocumentoExit(edtDocumento);
    for (int i = 0; i < Params.Count(); ++i) {
        const db::TParam& p = Params.Items(i);
        rtl::TComponent* c = FindComponent(p.Name);
        if (!c || !gbParametros->ContainsControl(dynamic_cast<vcl::TControl*>(c))) continue;
        if (auto* e = dynamic_cast<vcl::TEdit*>(c)) e->SetText(p.AsString());
        else if (auto* d = dynamic_cast<vcl::TDateTimePicker*>(c)) d->SetDateTime(p.AsDateTime());
        else if (auto* m = dynamic_cast<vcl::TMemo*>(c)) m->Lines.SetText(p.AsString());
    }
    Executa(visualizar);
}

// The sender would only decide whether the word processor's window shows
// while it fills; the documents are filled in process and converted
// without a window, so neither operation has a use for it. Printed
// documents are let go once printed, whichever button the caller names.
void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const db::TParams& Params, rtl::TObject*) {
    SemTela(ID, Params, false);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const db::TParams& Params, rtl::TObject*) {
    SemTela(ID, Params, true);
}

void TF_ImprimeDocumento::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    LiberaComponentesModelo(Documento());
    FechaDocumentos();
}
