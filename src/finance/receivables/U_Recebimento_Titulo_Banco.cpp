// The receipt through a bank: the type's account and history at show, the
// account, history and document checks, the title corrections and OK's one
// transaction writing the movement and a settlement row per title.
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;
using U_Recebimento_Titulo_Banco::Erro;
using U_Recebimento_Titulo_Banco::kF3;
using U_Recebimento_Titulo_Banco::Rotulo;
namespace rd = receivables_detail;

TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

const char* const kFormatoTotal = "#,###,###,##0.00";
const char* const kMarcaRecebimento = "RECEBIMENTO_BANCO";


bool GeraDocumentoSequencial() { return rd::Config("gera_doc_sequencial_bancario") == 1; }

// The limits every account choice shares: active, of the company or of a
// company it is a branch of (when the plant works by local company), and
// permitted for the write-off type. The numbers are formatted integers.
std::string CondicaoConta(int empresa, int tipo) {
    std::string s = "  and C.Ativa = 'S' ";
    if (rd::Config("utiliza_empresa_local") == 1) {
        const std::string e = rtl::IntToStr(empresa);
        s += " AND (c.codigo_empresa = " + e +
             " OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f WHERE f.codigo_empresa_filial = " + e +
             "))";
    }
    return s + " AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(" + rtl::IntToStr(tipo) +
           ", c.sequencial_conta_corrente) = 1";
}


}  // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Banco");
    SetCaption("Recebimento Título");
    Width = 640;
    Height = 470;
    ClearOnFree(F_Recebimento_Titulo_Banco);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();

    GroupBox1 = Make<TGroupBox>(this, painel, "GroupBox1").Caption("Títulos Selecionados").Bounds(8, 4, 616, 210);
    DBGrid1 = Make<TDBGrid>(this, GroupBox1, "DBGrid1").Bounds(8, 18, 510, 184);
    DBGrid1->SetDataSource(Tela().DS_Recebimento_Titulo);
    const std::pair<const char*, const char*> colunas[] = {{"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"},
                                                           {"VALOR_BRUTO", "Bruto"},      {"ACRESCIMOS", "Acréscimos"},
                                                           {"DESCONTOS", "Descontos"},    {"VALOR_LIQUIDO", "Líquido"}};
    for (const auto& [campo, titulo] : colunas) rd::Coluna(DBGrid1, campo, titulo, 80);
    b_modifica = Make<TSpeedButton>(this, GroupBox1, "b_modifica").Caption("Modifica").Bounds(526, 18, 80, 26);
    b_exclui = Make<TSpeedButton>(this, GroupBox1, "b_exclui").Caption("Exclui").Bounds(526, 50, 80, 26);
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Modifica1 = Make<TMenuItem>(this, PopupMenu1, "Modifica1").Caption("&Modifica");
    Exclui1 = Make<TMenuItem>(this, PopupMenu1, "Exclui1").Caption("&Exclui");
    DBGrid1->PopupMenu = PopupMenu1;

    Rotulo(this, painel, "Label1", "Conta", 8, 224);
    Edit3 = Make<TEdit>(this, painel, "Edit3").Bounds(8, 240, 100, 21);
    b_conta = Make<TSpeedButton>(this, painel, "b_conta").Caption("...").Bounds(110, 240, 22, 21);
    Label_NomeConta = Rotulo(this, painel, "Label_NomeConta", "-", 140, 244);
    Rotulo(this, painel, "Label2", "Banco", 8, 268);
    Label_Banco = Rotulo(this, painel, "Label_Banco", "-", 60, 268);
    Label_NomeBanco = Rotulo(this, painel, "Label_NomeBanco", "-", 110, 268);
    Rotulo(this, painel, "Label3", "Agência", 320, 268);
    Label_Agencia = Rotulo(this, painel, "Label_Agencia", "-", 380, 268);
    Label_NomeAgencia = Rotulo(this, painel, "Label_NomeAgencia", "-", 430, 268);
    Rotulo(this, painel, "Label4", "Histórico", 8, 290);
    Edit5 = Make<TEdit>(this, painel, "Edit5").Bounds(8, 306, 60, 21);
    b_historico = Make<TSpeedButton>(this, painel, "b_historico").Caption("...").Bounds(70, 306, 22, 21);
    Label_Historico = Rotulo(this, painel, "Label_Historico", "-", 100, 310);
    Rotulo(this, painel, "Label5", "Espécie", 8, 334);
    Edit6 = Make<TEdit>(this, painel, "Edit6").Bounds(8, 350, 60, 21);
    b_especie = Make<TSpeedButton>(this, painel, "b_especie").Caption("...").Bounds(70, 350, 22, 21);
    Rotulo(this, painel, "Label6", "Documento", 110, 334);
    Edit7 = Make<TEdit>(this, painel, "Edit7").Bounds(110, 350, 160, 21);
    Edit7->SetText("-");
    Rotulo(this, painel, "Label7", "Data", 280, 334);
    Data = Make<TcxDateEdit>(this, painel, "Data").Bounds(280, 350, 100, 21);
    Rotulo(this, painel, "Label8", "Total", 400, 334);
    Label_Total = Rotulo(this, painel, "Label_Total", "0,00", 400, 354);
    Label_Indice = Rotulo(this, painel, "Label_Indice", "", 500, 354);

    Q_Work_Recebimento = rd::NovaConsulta(
        this, "Q_Work_Recebimento",
        {"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA,",
         "       VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,",
         "       CONTA_DESCONTO1, CONTA_DESCONTO2", "  FROM WORK_RECEBIMENTO"});

    Edit3->OnExit = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit3Exit);
    Edit3->OnKeyDown = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit3KeyDown);
    b_conta->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_contaClick);
    Edit5->OnExit = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit5Exit);
    Edit5->OnKeyDown = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit5KeyDown);
    b_historico->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_historicoClick);
    Edit6->OnKeyDown = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit6KeyDown);
    b_especie->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_especieClick);
    Edit7->OnExit = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::Edit7Exit);
    b_modifica->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    Modifica1->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::b_excluiClick);
    Exclui1->OnClick = [this](rtl::TObject* s) {
        if (b_exclui->Enabled()) b_excluiClick(s);
    };
    B_OK->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::B_CancelaClick);
    OnShow = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::FormShow);
    OnClose = rtl::Bind(this, &TF_Recebimento_Titulo_Banco::FormClose);
    FormCreate(this);
}

TF_Recebimento_Titulo& TF_Recebimento_Titulo_Banco::Tela() const { return *F_Recebimento_Titulo; }

// The values dialog lives with this screen, which owns it and so releases it.
void TF_Recebimento_Titulo_Banco::FormCreate(rtl::TObject*) {
    vcl::CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, F_Recebimento_Titulo_Banco_Detalhe);
}

void TF_Recebimento_Titulo_Banco::FormShow(rtl::TObject*) {
    if (GeraDocumentoSequencial()) {
        seq_movimento_bancario = U_KORVA::RetornaSequencia("korva_fin.sq_movimento_bancario");
        Edit7->SetText(rtl::IntToStr(int64_t(seq_movimento_bancario)));
    }
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(Edit3), static_cast<vcl::TControl*>(Edit6),
                             static_cast<vcl::TControl*>(Data), static_cast<vcl::TControl*>(b_especie),
                             static_cast<vcl::TControl*>(b_exclui)})
        c->SetEnabled(true);
    rd::Linha t({"SELECT cc.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario, t.permite_alterar_historico",
                 "  FROM korva_fin.tipo_baixa t, korva_fin.conta_corrente cc",
                 " WHERE t.sequencial_conta_corrente = cc.sequencial_conta_corrente (+)",
                 "   AND t.codigo_tipo_baixa = :tipo_baixa"},
                {{"tipo_baixa", rtl::Variant(rtl::StrToIntDef(rtl::Trim(Tela().Edit3->Text()), 0))}});
    const bool alteraConta = !t.Vazia() && t.Numero("PERMITE_ALTERAR_CONTA") != 0;
    const bool alteraHistorico = !t.Vazia() && t.Numero("PERMITE_ALTERAR_HISTORICO") != 0;
    Edit3->SetText(t.Vazia() ? std::string() : t.Texto("NUMERO_CONTA"));
    rd::Escrita(Edit3, alteraConta);
    Edit5->SetText(t.Vazia() ? std::string() : t.Texto("CODIGO_HISTORICO_BANCARIO"));
    Historico(false);
    rd::Escrita(Edit5, alteraHistorico);
    rd::Habilitado(b_historico, alteraHistorico, false);
    rd::Habilitado(b_conta, alteraConta, false);
}

void TF_Recebimento_Titulo_Banco::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (transacao_propria_ && base && base->InTransaction()) base->Rollback();
    transacao_propria_ = false;
}

bool TF_Recebimento_Titulo_Banco::ContaValida(bool evento) {
    U_Recebimento_Titulo_Banco::ContaRecebimento c;
    if (!U_Recebimento_Titulo_Banco::LeConta(Edit3->Text(), Tela().EmpresaLocal(),
                                             rtl::StrToIntDef(rtl::Trim(Tela().Edit3->Text()), 0), c)) {
        if (evento) Erro("Número de Conta Corrente Inválido !");
        if (Edit3->CanFocus()) Edit3->SetFocus();
        return false;
    }
    seq_conta = c.Sequencial;
    Label_NomeConta->SetCaption(c.Nome);
    Label_Banco->SetCaption(c.Banco);
    Label_Agencia->SetCaption(c.Agencia);
    Label_NomeBanco->SetCaption(c.NomeBanco);
    Label_NomeAgencia->SetCaption(c.NomeAgencia);
    return true;
}

void TF_Recebimento_Titulo_Banco::Edit3Exit(rtl::TObject* Sender) { ContaValida(Sender != nullptr); }

void TF_Recebimento_Titulo_Banco::Edit3KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    if (Key == kF3 && b_conta->Enabled()) b_conta->Click();
}

void TF_Recebimento_Titulo_Banco::b_contaClick(rtl::TObject*) {
    if (Edit3->CanFocus()) Edit3->SetFocus();
    const rtl::Variant r = U_Recebimento_Titulo_Banco::PesquisaConta(
        Tela().EmpresaLocal(), rtl::StrToIntDef(rtl::Trim(Tela().Edit3->Text()), 0), false);
    if (r.IsNull()) return;
    Edit3->SetText(rtl::VarToStr(r));
    Edit3Exit(Edit3);
}

void TF_Recebimento_Titulo_Banco::Historico(bool evento) {
    const std::string codigo = rtl::Trim(Edit5->Text());
    historico_lido_ = codigo;
    if (codigo.empty()) {
        if (evento) Erro("Histórico Inexistente !");
        Label_Historico->SetCaption("-");
        if (evento && Edit5->CanFocus()) Edit5->SetFocus();
        return;
    }
    rd::Linha h({"select descricao, codigo_especie_movimento, permite_alterar_especie",
                 "  from KORVA_FIN.HISTORICO_BANCARIO", " where codigo_historico_bancario = :codigo_historico "},
                {{"codigo_historico", rtl::Variant(codigo)}});
    Label_Historico->SetCaption(h.Vazia() ? std::string() : h.Texto("DESCRICAO"));
    Edit6->SetText(h.Vazia() ? std::string() : h.Texto("CODIGO_ESPECIE_MOVIMENTO"));
    const bool alteraEspecie = !h.Vazia() && h.Numero("PERMITE_ALTERAR_ESPECIE") != 0;
    rd::Escrita(Edit6, alteraEspecie);
    rd::Habilitado(b_especie, alteraEspecie, false);
}

void TF_Recebimento_Titulo_Banco::Edit5Exit(rtl::TObject* Sender) { Historico(Sender != nullptr); }

void TF_Recebimento_Titulo_Banco::Edit5KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    if (Key == kF3 && b_historico->Enabled()) b_historico->Click();
}

void TF_Recebimento_Titulo_Banco::b_historicoClick(rtl::TObject*) {
    if (Edit5->CanFocus()) Edit5->SetFocus();
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const char* l : {"SELECT Descricao \"Descrição\", Codigo_Historico_Bancario \"Código\"",
                          "  FROM KORVA_FIN.Historico_Bancario", " WHERE descricao like :wordsearch "})
        q->SQL().Add(l);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant r = F_PesquisaGlobal->Open();
    if (r.IsNull()) return;
    Edit5->SetText(rtl::VarToStr(r));
    Edit5Exit(Edit5);
}

void TF_Recebimento_Titulo_Banco::Edit6KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    if (Key == kF3 && b_especie->Enabled()) b_especie->Click();
}

void TF_Recebimento_Titulo_Banco::b_especieClick(rtl::TObject*) {
    if (Edit6->CanFocus()) Edit6->SetFocus();
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const char* l : {"SELECT Codigo_Especie_Movimento \"Espécie\", tipo \"Tipo\"", "  FROM KORVA_FIN.Especie_Movimento",
                          " WHERE tipo = 'C'  "})
        q->SQL().Add(l);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant r = F_PesquisaGlobal->Open();
    if (!r.IsNull()) Edit6->SetText(rtl::VarToStr(r));
}

bool TF_Recebimento_Titulo_Banco::DocumentoValido() {
    if (!GeraDocumentoSequencial()) return true;
    rd::Linha d({"select 1 from korva_fin.movimento_bancario ", " where sequencial_conta_corrente = :conta",
                 "   and documento = :documento", "   and codigo_especie_movimento = :especie"},
                {{"conta", rtl::Variant(seq_conta)},
                 {"documento", rtl::Variant(rtl::Trim(Edit7->Text()))},
                 {"especie", rtl::Variant(rtl::Trim(Edit6->Text()))}});
    if (d.Vazia()) return true;
    Erro("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
    if (Edit7->CanFocus()) Edit7->SetFocus();
    return false;
}

void TF_Recebimento_Titulo_Banco::Edit7Exit(rtl::TObject*) { DocumentoValido(); }

void TF_Recebimento_Titulo_Banco::Totaliza() {
    db::TQuery& w = *Tela().Q_Recebimento_Titulo;
    double total = 0;
    for (w.First(); !w.Eof(); w.Next()) total += rd::Numero(w.FieldByName("VALOR_LIQUIDO"));
    Label_Total->SetCaption(rtl::FormatFloat(kFormatoTotal, total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(rtl::TObject*) {
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(Tela().Q_Recebimento_Titulo);
    Totaliza();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick(rtl::TObject*) {
    try {
        rd::ExcluiRegistro(*F_Recebimento_Titulo_Banco_Detalhe, Tela().Q_Recebimento_Titulo, Tela().devolucao);
    } catch (...) {
        Totaliza();
        throw;
    }
    Totaliza();
}

void TF_Recebimento_Titulo_Banco::B_OKClick(rtl::TObject*) {
    // OK takes no focus: a history typed and not left is read as leaving its
    // box reads it, so the movement carries its species (an unregistered
    // code has none and is refused below) and the label shows it.
    if (rtl::Trim(Edit5->Text()) != historico_lido_) Historico(true);
    if (!ContaValida(true) || !DocumentoValido()) return;
    if (rtl::Trim(Edit3->Text()).empty() || rtl::Trim(Edit6->Text()).empty() || Data->EditValue().IsNull() ||
        rtl::Trim(Edit5->Text()).empty()) {
        Erro("Falta Dados !");
        return;
    }
    TF_Recebimento_Titulo& tela = Tela();
    db::TQuery& w = *tela.Q_Recebimento_Titulo;
    double total = 0;
    for (w.First(); !w.Eof(); w.Next()) total += rd::Numero(w.FieldByName("VALOR_LIQUIDO"));

    // In the caller's transaction (return mode) a failure undoes only this
    // receipt: the caller's earlier work stays for it to commit.
    rd::PassoTransacao passo(kMarcaRecebimento);
    transacao_propria_ = passo.Propria();
    db::TQuery& m = *tela.Q_Movimento;
    const double movimento = GeraDocumentoSequencial()
                                 ? seq_movimento_bancario
                                 : U_KORVA::RetornaSequencia("korva_fin.sq_movimento_bancario");
    const rtl::TDateTime data = rtl::DateOf(Data->Date());
    passo.Executa([&] {
        try {
            // In return mode the values dialog leaves its edits in the cache:
            // the work rows the receipt rows are read from must carry them too.
            // The cache keeps them until the rows are written, for a retry.
            w.ApplyUpdates();
            m.Insert();
            m.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(movimento);
            m.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(seq_conta);
            m.FieldByName("DATA").SetAsDateTime(data);
            m.FieldByName("CODIGO_HISTORICO").SetAsInteger(rtl::StrToInt(rtl::Trim(Edit5->Text())));
            m.FieldByName("CODIGO_ESPECIE_MOVIMENTO").SetAsString(Edit6->Text());
            m.FieldByName("DOCUMENTO").SetAsString(Edit7->Text());
            m.FieldByName("ORIGEM").SetAsString("R");
            m.FieldByName("VALOR").SetAsFloat(total);
            m.Post();
            m.ApplyUpdates();
            m.CommitUpdates();
        } catch (...) {
            m.CancelUpdates();
            throw;
        }
    });
    passo.Executa([&] {
        rd::Executa("UPDATE work_recebimento SET sequencial_movimento_bancario = :movimento, data = :data",
                    {{"movimento", rtl::Variant(movimento)}, {"data", rtl::Variant(data)}});
        db::TQuery& r = *Q_Work_Recebimento;
        r.Close();
        r.Open();
        for (r.First(); !r.Eof(); r.Next()) {
            // A title another station settled meanwhile undoes the whole receipt.
            rd::ExigeTituloAberto(r);
            db::TQuery i(nullptr);
            i.SetDatabaseName("Data_Base");
            i.SQL().SetText(
                "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO(SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,\n"
                "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
                "  DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\n"
                "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1,\n"
                "  :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2,\n"
                "  :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)");
            for (int k = 0; k < r.FieldCount(); ++k) {
                db::TField& f = r.Fields(k);
                i.ParamByName(f.FieldName()).SetValue(f.Value());
            }
            i.ExecSQL();
        }
        w.CommitUpdates();
        if (transacao_propria_) passo.Base().Commit();
        transacao_propria_ = false;
    });
    tela.Reativa_Sql();
    Close();
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(rtl::TObject*) {
    Close();
    Tela().Q_Recebimento_Titulo->CancelUpdates();
}

namespace U_Recebimento_Titulo_Banco {

void Erro(const std::string& m) { vcl::MessageDlg(m, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK}); }

vcl::TLabel* Rotulo(rtl::TComponent* owner, vcl::TWinControl* pai, const char* nome, const char* texto, int left, int top) {
    return Make<vcl::TLabel>(owner, pai, nome).Caption(texto).Pos(left, top).Get();
}

bool LeConta(const std::string& numero, int empresa, int tipo, ContaRecebimento& c) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : {"select C.sequencial_conta_corrente, C.numero_conta, C.nome as nome_conta,",
                          "       B.codigo_banco, B.nome as nome_banco, A.codigo_agencia, A.nome as nome_agencia",
                          "  from KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
                          " where C.numero_conta = :conta", "   and A.sequencial_agencia = C.sequencial_agencia",
                          "   and B.codigo_banco = A.codigo_banco"})
        q.SQL().Add(l);
    q.SQL().Add(CondicaoConta(empresa, tipo));
    q.ParamByName("conta").SetAsString(numero);
    q.Open();
    if (q.IsEmpty()) return false;
    c.Sequencial = rd::Numero(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    c.Nome = q.FieldByName("NOME_CONTA").AsString();
    c.Banco = q.FieldByName("CODIGO_BANCO").AsString();
    c.NomeBanco = q.FieldByName("NOME_BANCO").AsString();
    c.Agencia = q.FieldByName("CODIGO_AGENCIA").AsString();
    c.NomeAgencia = q.FieldByName("NOME_AGENCIA").AsString();
    return true;
}

rtl::Variant PesquisaConta(int empresa, int tipo, bool comBanco) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    if (comBanco) {
        for (const char* l : {"SELECT c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\", b.nome \"Banco\"",
                              "  FROM KORVA_FIN.CONTA_CORRENTE c, KORVA_FIN.AGENCIA a, KORVA_FIN.BANCO b",
                              " WHERE a.sequencial_agencia = c.sequencial_agencia", "   and b.codigo_banco = a.codigo_banco",
                              "   and c.nome like :WordSearch"})
            q->SQL().Add(l);
    } else {
        for (const char* l : {"SELECT c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\"",
                              "  FROM KORVA_FIN.CONTA_CORRENTE c, KORVA_FIN.AGENCIA a",
                              " WHERE a.sequencial_agencia = c.sequencial_agencia", "   and c.nome like :WordSearch"})
            q->SQL().Add(l);
    }
    q->SQL().Add(CondicaoConta(empresa, tipo));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

void RecebimentoBanco(TF_Recebimento_Titulo& Tela, double TotalLiquido) {
    auto* f = vcl::CreateForm<TF_Recebimento_Titulo_Banco>(vcl::Application, F_Recebimento_Titulo_Banco);
    try {
        f->Data->SetDate(Tela.DataBase->Date());
        f->Label_Total->SetCaption(rtl::FormatFloat(kFormatoTotal, TotalLiquido));
        db::TQuery& w = *Tela.Q_Recebimento_Titulo;
        f->Edit7->SetText(w.RecordCount() < 2 ? w.FieldByName("NUMERO_TITULO").AsString() : std::string("DIVERSOS"));
        rd::Linha e({"select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, "
                     "indice.descricao  from korva_fin.indice, korva_fis.empresa",
                     " where empresa.codigo_empresa = :empresa", "   and indice.codigo_indice = empresa.codigo_indice"},
                    {{"empresa", rtl::Variant(Tela.EmpresaLocal())}});
        f->Edit5->SetText(e.Vazia() ? std::string() : e.Texto("CODIGO_HISTORICO"));
        f->Edit5Exit(nullptr);
        f->Label_Indice->SetCaption(e.Vazia() ? std::string() : e.Texto("DESCRICAO"));
        rd::Reabre(*Tela.Q_Movimento, {{"sequencial_movimento_bancario", rtl::Variant::Null()}});
        f->operacao = "N";
        f->ShowModal();
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco);
}

}  // namespace U_Recebimento_Titulo_Banco
