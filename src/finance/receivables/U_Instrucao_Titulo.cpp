/*
 * Gives collection instructions to open receivable titles: the user searches titles in the upper
 * grid, moves them with an instruction to a pending list in memory, and on confirming each pending
 * line becomes a row of INSTRUCAO_TITULO. The screen runs alone or, with devolucao set, for a
 * sales return that supplies its own title query and figures. Three sets of keys in
 * KORVA.CLAUSULA_IN steer the upper grid: 0 for titles gathered by search, 5 for those instructed
 * in a return, 6 for those pending. Alone, the screen commits or rolls back its own work; for a
 * return it leaves that to whoever opened it. The free functions at the end open the screen and
 * work out what a return presets.
 */
#include "finance/receivables/U_Instrucao_Titulo.h"

#include <cmath>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/banks/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/detail/Detalhe.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Pesquisa.h"
#include "foundation/detail/ValorNumerico.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/UiTypes.h"

using vcl::Make;
namespace rd = receivables_detail;

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

// In return mode the titles instructed on confirming leave the list (key 5).
const char* const kForaInstruidos =
    "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)";

void Atencao(const std::string& texto, int icone = vcl::MB_ICONWARNING) {
    vcl::Application->MessageBox(texto, kAtencao, icone);
}

// In the VCL, SetFocus raises an exception on a control that is disabled or hidden. A field that
// cannot take the focus is skipped quietly, so callers must enable a field before asking for it.
void Foca(vcl::TWinControl* c) {
    if (c->Enabled() && c->CanFocus()) c->SetFocus();
}

// Blank text and text that is no number both come back as 0, so "12" gives 12 and "abc" gives 0.
// Callers use that 0 as "none" when they look up a species or a company, and the lookup then
// decides whether a row exists.
double NumeroDe(const vcl::TEdit* e) {
    const std::string t = rtl::Trim(e->Text());
    if (t.empty()) return 0;
    try {
        return rtl::StrToFloat(t);
    } catch (const rtl::Exception&) {
        return 0;
    }
}

// The open titles of the chosen companies the user may see, under the names
// the grid and the filter use.
const char* const kTitulos =
    "SELECT /*PRG #4051*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\",\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\",\n"
    "       TR.ABATIMENTO, TR.NUMERO_TITULO_BANCO, TR.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM KORVA_FIN.V_TITULO_RECEBER T\n"
    "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN KORVA.EMPRESAS_PERMITIDAS PERM ON PERM.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)\n"
    "   AND NVL(T.CODIGO_EMPRESA_LOCAL, 0) = DECODE(:codigo_empresa_local, 0, NVL(T.CODIGO_EMPRESA_LOCAL, 0), "
    ":codigo_empresa_local)";

// Open bank-remittance titles of orders on closed loading lists, collected
// through a bank and without an instruction that goes to the bank, of the
// companies the user may see.
const char* const kPastasFechadas =
    "SELECT /*PRG #4051*/ DISTINCT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", E.CODIGO_ESPECIE \"Especie\",\n"
    "       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\",\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\",\n"
    "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM KORVA_FIN.TITULO_RECEBER T\n"
    "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN KORVA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
    "  JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
    "  JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  JOIN KORVA.EMPRESAS_PERMITIDAS PERM ON PERM.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " WHERE T.DATA_BAIXA IS NULL AND RO.DATA_BAIXA IS NOT NULL\n"
    "   AND E.REMESSA_BANCARIA = 1 AND EC.TIPO = 'CO'\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
    "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "                      AND IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA AND IC.GERA_REMESSA = 1)";

// Runs a query in the one shared search form, created on first use and kept for later searches.
// Because it is shared, the SQL, the result column and the word search flag are all set again
// here. coluna counts from 1: with "Descrição" first and "Código" second, 2 returns the code.
// Callers take a null result as nothing chosen and leave their fields alone.
rtl::Variant Pesquisa(std::initializer_list<const char*> linhas, int coluna, bool palavra = false) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    for (const char* l : linhas) q->SQL().Add(l);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

}  // namespace

// ---- the account ------------------------------------------------------------------------------------------

void TContaCorrente::limpaDados() {
    // A zero key stands for no account: VerificaContaCorrente tests sequencialContaCorrente after
    // loading and refuses anything not above 0.
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// The account, its agency and its bank come from one inner join, so an account lacking either of
// them counts as not found. In that case the old data is wiped, and the key of an earlier account
// cannot end up on a new pending line.
void TContaCorrente::carregaDados(double sequencial_conta_corrente) {
    rd::Linha c({"SELECT /*PRG #4051*/ C.NUMERO_CONTA, C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA,",
                 "       A.NOME NOME_AGENCIA, C.SEQUENCIAL_CONTA_CORRENTE",
                 "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
                 " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO",
                 "   AND C.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente"},
                {{"sequencial_conta_corrente", rtl::Variant(sequencial_conta_corrente)}});
    if (c.Vazia()) return limpaDados();
    numeroConta = c.Numero("NUMERO_CONTA");
    descricaoConta = c.Texto("NOME");
    codigoBanco = c.Numero("CODIGO_BANCO");
    nomeBanco = c.Texto("NOME_BANCO");
    codigoAgencia = c.Texto("CODIGO_AGENCIA");
    nomeAgencia = c.Texto("NOME_AGENCIA");
    sequencialContaCorrente = c.Numero("SEQUENCIAL_CONTA_CORRENTE");
}

// ---- the detail dialog ------------------------------------------------------------------------------------

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Instrucao_Titulo_Detalhe");
    SetCaption("Detalhes Instrução");
    Width = 460;
    Height = 280;
    Make<TLabel>(this, this, "Label1").Caption("Data").Pos(8, 48);
    // The date is shown but cannot be edited. FormShow fills it, and b_adicionaClick reads it back
    // when the dialog ends with OK.
    Data = Make<TDateTimePicker>(this, this, "Data").Bounds(100, 44, 100, 21).Enabled(false);
    Make<TLabel>(this, this, "Label2").Caption("Complemento").Pos(8, 76);
    Complemento = Make<TMaskEdit>(this, this, "Complemento").Bounds(100, 72, 200, 21);
    Make<TLabel>(this, this, "Label3").Caption("Observação").Pos(8, 104);
    Observacao = Make<TMemo>(this, this, "Observacao").Bounds(100, 100, 340, 120);
    // The same length as the OBSERVACAO column in the template of the pending list; a change to
    // one needs the other changed too.
    Observacao->MaxLength = 1024;
    // Insert is OK, Esc is Cancel.
    PopupMenu = Make<TPopupMenu>(this, "PopupMenu1").Get();
    Make<TMenuItem>(this, PopupMenu, "OK1").Caption("&OK").ShortCut("Ins").Get()->OnClick = [this](rtl::TObject*) {
        B_OK->Click();
    };
    Make<TMenuItem>(this, PopupMenu, "Cancela1").Caption("&Cancela").ShortCut("Esc").Get()->OnClick = [this](rtl::TObject*) {
        B_Cancela->Click();
    };
    OnShow = rtl::Bind(this, &TF_Instrucao_Titulo_Detalhe::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_Instrucao_Titulo_Detalhe::B_OKClick);
}

// Runs each time the dialog is shown, so the date is the server's current day and does not depend
// on the workstation's clock. DateOf drops the time of day.
void TF_Instrucao_Titulo_Detalhe::FormShow(rtl::TObject*) {
    Data->SetDate(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    Foca(Complemento);
}

// Checks the complement by the instruction's TIPO_COMPLEMENTO: "N" must be a number, "D" a date,
// and other types pass unchecked. CodigoInstrucao has to be set before the dialog is shown, as
// b_adicionaClick does. A refusal returns before the modal result is set, so the dialog stays open
// with the focus on the complement.
void TF_Instrucao_Titulo_Detalhe::B_OKClick(rtl::TObject*) {
    rd::Linha ic({"SELECT /*PRG #4051*/ TIPO_COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_COBRANCA",
                  " WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"},
                 {{"codigo", rtl::Variant(CodigoInstrucao)}});
    const std::string tipo = ic.Texto("TIPO_COMPLEMENTO");
    const std::string texto = rtl::Trim(Complemento->Text());
    if (tipo == "N") {
        const std::string recusa = U_Instrucao_Titulo::RecusaComplementoNumerico(texto);
        if (!recusa.empty()) {
            vcl::MessageDlg(recusa, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
            Foca(Complemento);
            return;
        }
    } else if (tipo == "D") {
        // The text has to pass twice: StrToDate must parse it, and the database must accept the
        // result as a bound date. Either step raising an exception marks it invalid, so
        // "31/02/2024" is refused already at the parse.
        bool valida = true;
        try {
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("select :data from dual");
            q.ParamByName("data").SetAsDateTime(rtl::StrToDate(texto));
            q.Open();
        } catch (const rtl::Exception&) {
            valida = false;
        }
        if (!valida) {
            vcl::MessageDlg("Data inválida. Por favor, verifique!", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
            Foca(Complemento);
            return;
        }
    }
    SetModalResult(vcl::mrOk);
}

// ---- the screen ---------------------------------------------------------------------------------------

TF_Instrucao_Titulo::TF_Instrucao_Titulo(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_Instrucao_Titulo;
    SetName("F_Instrucao_Titulo");
    SetCaption("Instruções");
    Width = 980;
    Height = 700;
    ClearOnFree(F_Instrucao_Titulo);

    // Starts with the plain list of open titles. FormCreate saves this text as the base on which
    // the searches build, and a return replaces it with its own query. Whatever the text, the grid
    // and the pending lines expect the same column names, such as "Chave", "Numero" and "Valor".
    Q_Titulo = rd::NovaConsulta(this, "Q_Titulo", {kTitulos});
    DS_Titulo = rd::FonteDe(this, "DS_Titulo", Q_Titulo);
    // Runs at every opening, whoever caused it, so the add button always follows the current
    // result. The format is applied only if "Valor" exists and is numeric, since the text of the
    // query changes.
    Q_Titulo->AfterOpen = [this](db::TDataSet& d) {
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField("Valor"))) f->DisplayFormat = ",0.00";
        b_adiciona->SetEnabled(!d.IsEmpty());
    };
    // The pending instructions: a list kept in memory over a one-row
    // template; its update object has no statements, nothing is applied.
    Q_Instrucao = rd::NovaConsulta(
        this, "Q_Instrucao",
        {"SELECT /*PRG #4051*/ CAST(0 AS NUMBER) SEQUENCIAL_TITULO_RECEBER, CAST(' ' AS VARCHAR2(30)) NUMERO_TITULO,",
         "       CAST(' ' AS VARCHAR2(30)) NUMERO_TITULO_BANCO, CAST(NULL AS DATE) DATA_VENCIMENTO,",
         "       CAST(0 AS NUMBER) VALOR, CAST(' ' AS VARCHAR2(40)) FAVORECIDO,",
         "       CAST(0 AS NUMBER) CODIGO_INSTRUCAO_COBRANCA, CAST(NULL AS DATE) DATA, CAST(0 AS NUMBER) USUARIO,",
         "       CAST(' ' AS VARCHAR2(30)) COMPLEMENTO, CAST(' ' AS VARCHAR2(40)) DESCRICAO_INSTRUCAO,",
         "       CAST(0 AS NUMBER) ID_ESPECIE_COBRANCA, CAST(' ' AS VARCHAR2(1024)) OBSERVACAO,",
         "       CAST(0 AS NUMBER) SEQUENCIAL_CONTA_CORRENTE", "  FROM DUAL"});
    // Cached updates let lines be appended, posted and deleted in memory although the query only
    // reads DUAL. The CASTs in the template fix the type and width of each column: COMPLEMENTO
    // holds 30 characters, OBSERVACAO 1024. A wider value needs a wider CAST.
    Q_Instrucao->SetCachedUpdates(true);
    Upd_Instrucao = Make<db::TUpdateSQL>(this, "Upd_Instrucao");
    Q_Instrucao->SetUpdateObject(Upd_Instrucao);
    Q_Instrucao->AfterOpen = [](db::TDataSet& d) {
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField("VALOR"))) f->DisplayFormat = ",0.00";
    };
    DS_Instrucao = rd::FonteDe(this, "DS_Instrucao", Q_Instrucao);
    // Adds a row with code 0, "<Todas>", to the companies the user may see. The title queries read
    // 0 as no restriction: DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa) then compares the
    // column with itself. Since the rows are sorted by name, the place of that row is looked up in
    // FormCreate.
    Q_Empresa = rd::NovaConsulta(
        this, "Q_Empresa",
        {"SELECT /*PRG #4051*/ CODIGO_EMPRESA, NOME FROM (",
         "SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL NOME",
         "  FROM KORVA_FIS.EMPRESA E WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
         "UNION ALL SELECT 0, '<Todas>' FROM DUAL) ORDER BY NOME"});
    Q_Parametro = rd::NovaConsulta(this, "Q_Parametro", {"SELECT /*PRG #4051*/ P.* FROM KORVA_FIN.PARAMETROS P",
                                                         " WHERE P.CODIGO_EMPRESA = :codigo_empresa"});
    // Reads the title again while confirming. A title settled since it was listed gives no row
    // here, and b_confirmarClick then leaves its fine and interest alone.
    Q_Titulo_Altera = rd::NovaConsulta(
        this, "Q_Titulo_Altera",
        {"SELECT /*PRG #4051*/ T.ORIGEM, T.CODIGO_BANCO, T.VALOR FROM KORVA_FIN.V_TITULO_RECEBER T",
         " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER = :chave"});
    Q_Atualiza_Titulo = rd::NovaConsulta(
        this, "Q_Atualiza_Titulo",
        {"update korva_fin.titulo_receber set multa = :multa, mora_diaria = :mora_diaria",
         " where sequencial_titulo_receber = :chave"});

    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(250).Set(&TPanel::BevelOuter, bvNone);
    auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, Panel1, nome).Caption(texto).Pos(x, y).Get();
    };
    auto edit = [&](const char* nome, int x, int y, int w) { return Make<TEdit>(this, Panel1, nome).Bounds(x, y, w, 21).Get(); };
    auto botao = [&](TWinControl* pai, const char* nome, const char* texto, int x, int y, int w) {
        return Make<TSpeedButton>(this, pai, nome).Caption(texto).Bounds(x, y, w, 23).Get();
    };
    rotulo("Label_Empresa", "Empresa", 8, 8);
    cbEmpresa = Make<TComboBox>(this, Panel1, "cbEmpresa").Bounds(100, 4, 300, 21);
    rotulo("Label_Instrucao", "Instrução", 8, 36);
    Edit_Instrucao = edit("Edit_Instrucao", 100, 32, 60);
    b_instrucao = botao(Panel1, "b_instrucao", "...", 162, 32, 21);
    Lb_Instrucao = rotulo("Lb_Instrucao", "< Nenhum >", 190, 36);
    rotulo("Label_Especie", "Espécie Cobrança", 8, 64);
    Edit_Especie = edit("Edit_Especie", 100, 60, 60);
    b_especie = botao(Panel1, "b_especie", "...", 162, 60, 21);
    Lb_Especie = rotulo("Lb_Especie", "< Nenhum >", 190, 64);
    pnlMultaJuros = Make<TPanel>(this, Panel1, "pnlMultaJuros").Bounds(500, 56, 300, 24).Visible(false);
    Make<TLabel>(this, pnlMultaJuros, "Label_Mora").Caption("Mora Diária").Pos(4, 4);
    Lb_Mora = Make<TLabel>(this, pnlMultaJuros, "Lb_Mora").Caption("").Pos(80, 4);
    Make<TLabel>(this, pnlMultaJuros, "Label_Multa").Caption("Multa").Pos(150, 4);
    Lb_Multa = Make<TLabel>(this, pnlMultaJuros, "Lb_Multa").Caption("").Pos(200, 4);
    // The visibility of this panel also serves as a flag. While it shows, AbreTitulos filters by
    // the local company, b_adicionaClick demands a valid account and PreencheLinha records that
    // account. Hiding or showing it for looks alone would change what is searched and stored.
    pnlConta = Make<TPanel>(this, Panel1, "pnlConta").Bounds(8, 88, 900, 56).Visible(false);
    Make<TLabel>(this, pnlConta, "Label_EmpresaLocal").Caption("Empresa Local").Pos(0, 4);
    Edit_EmpresaLocal = Make<TEdit>(this, pnlConta, "Edit_EmpresaLocal").Bounds(92, 0, 60, 21);
    b_empresa_local = botao(pnlConta, "b_empresa_local", "...", 154, 0, 21);
    Lb_EmpresaLocal = Make<TLabel>(this, pnlConta, "Lb_EmpresaLocal").Caption("").Pos(182, 4);
    Make<TLabel>(this, pnlConta, "Label_Conta").Caption("Conta Corrente").Pos(0, 32);
    Edit_Conta = Make<TEdit>(this, pnlConta, "Edit_Conta").Bounds(92, 28, 80, 21);
    b_conta = botao(pnlConta, "b_conta", "...", 174, 28, 21);
    Lb_Conta = Make<TLabel>(this, pnlConta, "Lb_Conta").Caption("").Pos(202, 32);
    Lb_Banco = Make<TLabel>(this, pnlConta, "Lb_Banco").Caption("").Pos(420, 32);
    Lb_Agencia = Make<TLabel>(this, pnlConta, "Lb_Agencia").Caption("").Pos(640, 32);
    rotulo("Label_Filtro", "Filtro", 8, 156);
    cbCampo = Make<TComboBox>(this, Panel1, "cbCampo").Bounds(100, 152, 150, 21);
    cbOperador = Make<TComboBox>(this, Panel1, "cbOperador").Bounds(254, 152, 100, 21);
    // Predicado compares these texts literally, so an operator renamed or added here must be
    // changed there as well; a text it does not know is treated as "=".
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) cbOperador->Items.Add(o);
    Edit_Filtro = edit("Edit_Filtro", 358, 152, 200);
    // The case choice and the period's date choice are groups of their own.
    TPanel* caixa = Make<TPanel>(this, Panel1, "pnlCaixa").Bounds(562, 150, 280, 24).Set(&TPanel::BevelOuter, bvNone);
    rbMaiusculas = Make<TRadioButton>(this, caixa, "rbMaiusculas").Caption("&Maiúsculas").Bounds(4, 4, 90, 17);
    rbMinusculas = Make<TRadioButton>(this, caixa, "rbMinusculas").Caption("Mi&núsculas").Bounds(98, 4, 90, 17);
    rbIdentico = Make<TRadioButton>(this, caixa, "rbIdentico").Caption("&Idêntico").Bounds(192, 4, 80, 17);
    rbMaiusculas->SetChecked(true);
    cbPeriodo = Make<TCheckBox>(this, Panel1, "cbPeriodo").Caption("Período").Bounds(8, 184, 80, 17);
    DataInicial = Make<TDateTimePicker>(this, Panel1, "DataInicial").Bounds(100, 182, 100, 21).Visible(false);
    DataFinal = Make<TDateTimePicker>(this, Panel1, "DataFinal").Bounds(204, 182, 100, 21).Visible(false);
    TPanel* datas = Make<TPanel>(this, Panel1, "pnlDatas").Bounds(306, 180, 190, 24).Set(&TPanel::BevelOuter, bvNone);
    rbVencimento = Make<TRadioButton>(this, datas, "rbVencimento").Caption("Vencimento").Bounds(4, 4, 90, 17).Visible(false);
    rbEmissao = Make<TRadioButton>(this, datas, "rbEmissao").Caption("Emissão").Bounds(98, 4, 80, 17).Visible(false);
    rbVencimento->SetChecked(true);
    cbPastasFechadas = Make<TCheckBox>(this, Panel1, "cbPastasFechadas").Caption("Todos os Títulos de Pastas Fechadas")
                           .Bounds(500, 184, 220, 17);
    // The species filter belongs to the closed lists search. Its controls stay hidden until
    // cbPastasFechadas is ticked, and the edit and its button stay disabled until this box is
    // ticked too.
    cbEspeciePasta = Make<TCheckBox>(this, Panel1, "cbEspeciePasta").Caption("Espécie").Bounds(724, 184, 70, 17).Visible(false);
    Edit_EspeciePasta = Make<TEdit>(this, Panel1, "Edit_EspeciePasta").Bounds(796, 182, 50, 21).Visible(false).Enabled(false);
    b_especie_pasta = botao(Panel1, "b_especie_pasta", "...", 848, 182, 21);
    b_especie_pasta->SetVisible(false);
    b_especie_pasta->SetEnabled(false);
    Lb_EspeciePasta = rotulo("Lb_EspeciePasta", "", 874, 186);
    Lb_EspeciePasta->SetVisible(false);
    b_pesquisar = botao(Panel1, "b_pesquisar", "&Pesquisar", 8, 214, 90);
    b_pesquisar_incluir = botao(Panel1, "b_pesquisar_incluir", "Pesquisar e &Incluir", 104, 214, 120);
    b_todos = botao(Panel1, "b_todos", "Selecionar &Todos", 230, 214, 120);
    b_adiciona = botao(Panel1, "b_adiciona", "&Adiciona", 356, 214, 90);
    b_remove = botao(Panel1, "b_remove", "&Remove", 452, 214, 90);
    b_confirmar = botao(Panel1, "b_confirmar", "&Confirmar", 548, 214, 90);
    Lb_Total = rotulo("Lb_Total", "0.00", 700, 218);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alTop).Height(220);
    DBGrid1->SetDataSource(DS_Titulo);
    DBGrid1->ReadOnly = true;
    // b_adicionaClick works from SelectedRows, so without multiple selection the path that adds
    // several titles at once could not be reached.
    DBGrid1->SetOptions(DBGrid1->Options() + TDBGridOptions{dgMultiSelect});
    // The first item of each entry must be a column name of the title query exactly as aliased. It
    // also becomes the ORDER BY column when the user clicks the heading.
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"Codigo Empresa", "Empresa", 50}, {"Chave", "Chave", 70}, {"Especie", "Esp.", 40}, {"Numero", "Número", 100},
             {"NUMERO_TITULO_BANCO", "No Titulo Banco", 100}, {"Favorecido", "Favorecido", 220},
             {"Vencimento", "Vencimento", 80}, {"Valor", "Valor", 90}})
        rd::Coluna(DBGrid1, campo, titulo, largura);
    DBGrid2 = Make<TDBGrid>(this, this, "DBGrid2").Align(alClient);
    DBGrid2->SetDataSource(DS_Instrucao);
    DBGrid2->ReadOnly = true;
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70}, {"NUMERO_TITULO", "Número", 100},
             {"NUMERO_TITULO_BANCO", "No Título Banco", 100}, {"DATA_VENCIMENTO", "Vencimento", 80},
             {"VALOR", "Valor", 90}, {"DESCRICAO_INSTRUCAO", "Instrução", 180}, {"COMPLEMENTO", "Complemento", 90},
             {"OBSERVACAO", "Observação", 200}})
        rd::Coluna(DBGrid2, campo, titulo, largura);

    // Insert adds, Ctrl+Del removes.
    Make<TMenuItem>(this, PopupMenu3, "Adiciona1").Caption("&Adiciona").ShortCut("Ins").Get()->OnClick = [this](rtl::TObject*) {
        if (b_adiciona->Enabled()) b_adiciona->Click();
    };
    Make<TMenuItem>(this, PopupMenu3, "Remove1").Caption("&Remove").ShortCut("Ctrl+Del").Get()->OnClick = [this](rtl::TObject*) {
        if (b_remove->Enabled()) b_remove->Click();
    };
    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnDestroy = rtl::Bind(this, &Self::FormDestroy);
    OnCloseQuery = rtl::Bind(this, &Self::FormCloseQuery);
    Edit_Instrucao->OnExit = rtl::Bind(this, &Self::Edit_InstrucaoExit);
    b_instrucao->OnClick = rtl::Bind(this, &Self::b_instrucaoClick);
    Edit_Especie->OnExit = rtl::Bind(this, &Self::Edit_EspecieExit);
    b_especie->OnClick = rtl::Bind(this, &Self::b_especieClick);
    Edit_EmpresaLocal->OnExit = rtl::Bind(this, &Self::Edit_EmpresaLocalExit);
    b_empresa_local->OnClick = rtl::Bind(this, &Self::b_empresa_localClick);
    Edit_Conta->OnExit = rtl::Bind(this, &Self::Edit_ContaExit);
    b_conta->OnClick = rtl::Bind(this, &Self::b_contaClick);
    // These fields share one key handler, which finds the search button belonging to the sender.
    // Edit_EspeciePasta is bound to the same handler further down.
    for (TEdit* e : {Edit_Instrucao, Edit_Especie, Edit_EmpresaLocal, Edit_Conta})
        e->OnKeyDown = rtl::Bind(this, &Self::CampoKeyDown);
    b_pesquisar->OnClick = rtl::Bind(this, &Self::b_pesquisarClick);
    b_todos->OnClick = rtl::Bind(this, &Self::b_todosClick);
    cbPeriodo->OnClick = rtl::Bind(this, &Self::cbPeriodoClick);
    cbPastasFechadas->OnClick = rtl::Bind(this, &Self::cbPastasFechadasClick);
    cbEspeciePasta->OnClick = rtl::Bind(this, &Self::cbEspeciePastaClick);
    b_especie_pasta->OnClick = rtl::Bind(this, &Self::b_especie_pastaClick);
    Edit_EspeciePasta->OnExit = rtl::Bind(this, &Self::Edit_EspeciePastaExit);
    Edit_EspeciePasta->OnKeyDown = rtl::Bind(this, &Self::CampoKeyDown);
    b_pesquisar_incluir->OnClick = rtl::Bind(this, &Self::b_pesquisar_incluirClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &Self::DBGrid1TitleClick);
    b_adiciona->OnClick = rtl::Bind(this, &Self::b_adicionaClick);
    b_remove->OnClick = rtl::Bind(this, &Self::b_removeClick);
    b_confirmar->OnClick = rtl::Bind(this, &Self::b_confirmarClick);
}

// Saves the constructor's title query before anything changes it: sql_anterior_titulo stays the
// base for TextoBase, while sql_apos_pesquisa holds the latest search. It also creates the detail
// dialog, which is reused for every addition, and the account holder, which FormDestroy deletes.
void TF_Instrucao_Titulo::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    sql_anterior_titulo = Q_Titulo->SQL().Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    detalhe = vcl::Make<TF_Instrucao_Titulo_Detalhe>(this, "F_Instrucao_Titulo_Detalhe").Get();
    Q_Empresa->Open();
    cbEmpresa->Items.Clear();
    int todas = 0;
    // The combo items are added in the order of the query rows, and EmpresaEscolhida relies on
    // that to turn an index back into a company. Sorting the combo or skipping a row here would
    // select the wrong company. The index of the row with code 0 is kept so that the screen starts
    // on all companies.
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        if (rd::Numero(Q_Empresa->FieldByName("CODIGO_EMPRESA")) == 0) todas = cbEmpresa->Items.Count();
        cbEmpresa->Items.Add(Q_Empresa->FieldByName("NOME").AsString());
    }
    cbEmpresa->SetItemIndex(todas);
    contaCorrenteSelecionada = new TContaCorrente();
}

void TF_Instrucao_Titulo::FormDestroy(rtl::TObject* Sender) {
    TF_Single_Form::FormDestroy(Sender);
    delete contaCorrenteSelecionada;
    contaCorrenteSelecionada = nullptr;
}

namespace {
// Finds the company by position: for item 2 the query moves from the first row by two steps and
// the code is read from the third. With nothing selected the result is 0, which the title queries
// take as all companies. The call moves the cursor of Q_Empresa.
double EmpresaEscolhida(TF_Instrucao_Titulo& f) {
    const int i = f.cbEmpresa->ItemIndex();
    if (i < 0) return 0;
    f.Q_Empresa->First();
    for (int n = 0; n < i && !f.Q_Empresa->Eof(); ++n) f.Q_Empresa->Next();
    return rd::Numero(f.Q_Empresa->FieldByName("CODIGO_EMPRESA"));
}
}  // namespace

void TF_Instrucao_Titulo::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // 1.
    pnlConta->SetVisible(false);
    // Clears the gathered, instructed and pending keys before a list is opened below, since the
    // title queries may filter by them and keys left from an earlier use would show or hide the
    // wrong titles.
    for (int k : {0, 5, 6}) U_KORVA::LimpaClausulaIn(k);
    // 2.
    if (!devolucao) {
        // A return has already put its instruction's description in this label and opened its own
        // title query before the screen is shown, so both are left as they are.
        Lb_Instrucao->SetCaption("< Nenhum >");
        Montar_SQL_Titulo();
    }
    Lb_Especie->SetCaption("< Nenhum >");
    // 3.
    cbCampo->Items.Clear();
    // The query must be open before its fields can be listed. It usually is by now, through
    // Montar_SQL_Titulo or through the return's opener, and it is opened here only if neither did
    // it.
    if (!Q_Titulo->Active()) AbreTitulos(Q_Titulo->SQL().Text());
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i) cbCampo->Items.Add(Q_Titulo->Fields(i).FieldName());
    // Index 4 is the fifth column; in the standard query that is "Favorecido", after "Chave",
    // "Numero", "Codigo Empresa" and "Especie". A query with fewer than five columns starts on its
    // first one.
    cbCampo->SetItemIndex(cbCampo->Items.Count() > 4 ? 4 : 0);
    cbOperador->SetItemIndex(0);
    // 4.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    Q_Instrucao->Delete();
    valor_total = 0;
    MostraTotal();
    // 5.
    rd::Reabre(*Q_Parametro, {{"codigo_empresa", U_KORVA::RetornaEmpresa()}});
    // 6.
    AtualizaMultaJuros();
    // The species stays closed until an instruction whose CAMPO_MODIFICACAO is "I" is entered.
    // This also matters for the data, because PreencheLinha stores a species only while the edit
    // is enabled.
    Edit_Especie->SetEnabled(false);
    b_especie->SetEnabled(false);
}

// Returns the CAMPO_MODIFICACAO of an instruction. A blank code gives an empty text without going
// to the database, so it never equals "I".
std::string TF_Instrucao_Titulo::CampoModificacao(const std::string& codigo) {
    if (rtl::Trim(codigo).empty()) return "";
    return rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.INSTRUCAO_COBRANCA", "CAMPO_MODIFICACAO",
                                               "CODIGO_INSTRUCAO_COBRANCA", "", rtl::Variant(rtl::Trim(codigo))));
}

// Shows the daily interest and fine of the chosen species, but only when the instruction changes
// the species and a species number above 0 is entered. It reads both edits afresh, so it can be
// called after either one changes. A species that is not found shows "0,00" in both labels; a
// hidden panel has them blank.
void TF_Instrucao_Titulo::AtualizaMultaJuros() {
    const double especie = NumeroDe(Edit_Especie);
    const bool mostra = CampoModificacao(Edit_Instrucao->Text()) == "I" && especie > 0;
    pnlMultaJuros->SetVisible(mostra);
    if (!mostra) {
        Lb_Mora->SetCaption("");
        Lb_Multa->SetCaption("");
        return;
    }
    rd::Linha e({"SELECT /*PRG #4051*/ PERCENTUAL_MORA_DIARIA, MULTA FROM KORVA_FIN.ESPECIE_COBRANCA",
                 " WHERE ID_ESPECIE_COBRANCA = :especie"},
                {{"especie", rtl::Variant(especie)}});
    if (e.Vazia()) {
        Lb_Mora->SetCaption("0,00");
        Lb_Multa->SetCaption("0,00");
        return;
    }
    Lb_Mora->SetCaption(e.Texto("PERCENTUAL_MORA_DIARIA"));
    Lb_Multa->SetCaption(rtl::FormatFloat(",0.00", e.Numero("MULTA")));
}

// ---- instruction, species, local company and account ---------------------------------------------------

void TF_Instrucao_Titulo::b_instrucaoClick(rtl::TObject*) {
    // If the company's parameters name an instruction code, the search offers only codes up to it:
    // a parameter of 50 adds "codigo_instrucao_cobranca <= 50". A null parameter, or no parameter
    // row, sets no such limit.
    std::string limite;
    if (Q_Parametro->Active() && !Q_Parametro->IsEmpty() && !Q_Parametro->FieldByName("CODIGO_INSTRUCAO_COBRANCA").IsNull())
        limite = " AND codigo_instrucao_cobranca <= " +
                 rtl::FormatFloat("0", rd::Numero(Q_Parametro->FieldByName("CODIGO_INSTRUCAO_COBRANCA")));
    // Held in a named string because Pesquisa receives plain character pointers, and the text has
    // to live until that call returns.
    const std::string ultima = "   AND korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1" + limite;
    const rtl::Variant r = Pesquisa({"SELECT UPPER(descricao) \"Descrição\", codigo_instrucao_cobranca \"Código\"",
                                     "  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE 1 = 1", ultima.c_str()},
                                    2);
    if (r.IsNull()) return;
    Edit_Instrucao->SetText(rtl::VarToStr(r));
    // Setting the text in code does not count as leaving the field, so the exit handler is called
    // directly to validate the code and load its description. The other search buttons do the
    // same.
    Edit_InstrucaoExit(Edit_Instrucao);
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(rtl::TObject*) {
    // The label is reset first, so a blank, unknown or forbidden code leaves no description of an
    // earlier instruction beside it.
    Lb_Instrucao->SetCaption("< Nenhum >");
    const std::string codigo = rtl::Trim(Edit_Instrucao->Text());
    if (codigo.empty()) return;
    rd::Linha ic({"SELECT /*PRG #4051*/ CAMPO_MODIFICACAO, DESCRICAO,",
                  "       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO",
                  "  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"},
                 {{"codigo", rtl::Variant(codigo)}});
    if (ic.Vazia()) {
        vcl::MessageDlg("Instrução cobrança inválida !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
        Foca(Edit_Instrucao);
        // Abort raises the VCL's silent exception: the handler ends here without a second message,
        // and nothing below runs on a code that was refused.
        rtl::Abort();
    }
    if (ic.Numero("PERMISSAO") == 0) {
        vcl::MessageDlg(U_Titulo_Receber_Novo_Detalhe_Instrucao::SemPermissao(ic.Texto("DESCRICAO")), vcl::mtInformation,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        rtl::Abort();
    }
    Lb_Instrucao->SetCaption(ic.Texto("DESCRICAO"));
    const bool especie = ic.Texto("CAMPO_MODIFICACAO") == "I";
    // The species must be enabled before Foca is called for it further down, because Foca skips a
    // disabled control.
    Edit_Especie->SetEnabled(especie);
    b_especie->SetEnabled(especie);
    if (!especie) {
        // An instruction that does not change the species must not carry one. The species, local
        // company and account are emptied and the account panel is hidden, so later searches and
        // pending lines no longer use them.
        Edit_EmpresaLocal->SetText("");
        Edit_Conta->SetText("");
        Lb_EmpresaLocal->SetCaption("");
        Lb_Conta->SetCaption("");
        pnlConta->SetVisible(false);
        Edit_Especie->SetText("");
        Lb_Especie->SetCaption("< Nenhum >");
        Foca(cbCampo);
    } else {
        Foca(Edit_Especie);
    }
    // Comes last because it reads the species edit, which may just have been emptied above.
    AtualizaMultaJuros();
}

void TF_Instrucao_Titulo::b_especieClick(rtl::TObject*) {
    const rtl::Variant r = Pesquisa({"SELECT id_especie_cobranca \"Código\", descricao \"Descrição\"",
                                     "  FROM KORVA_FIN.ESPECIE_COBRANCA"},
                                    1);
    if (r.IsNull()) return;
    Edit_Especie->SetText(rtl::VarToStr(r));
    Edit_EspecieExit(Edit_Especie);
}

void TF_Instrucao_Titulo::Edit_EspecieExit(rtl::TObject*) {
    // Leaving the species blank is refused as long as the field is in use; Abort then stops the
    // handler before any lookup.
    if (rtl::Trim(Edit_Especie->Text()).empty()) {
        vcl::MessageDlg("É necessário selecionar uma Espécie Cobrança!", vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbOK});
        rtl::Abort();
    }
    AtualizaMultaJuros();
    rd::Linha e({"SELECT /*PRG #4051*/ DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM KORVA_FIN.ESPECIE_COBRANCA",
                 " WHERE ID_ESPECIE_COBRANCA = :especie"},
                {{"especie", rtl::Variant(NumeroDe(Edit_Especie))}});
    // Only species of type "CO" need an account, so only they show the panel. From then on, adding
    // a title requires a local company and an account at the species' bank.
    pnlConta->SetVisible(e.Texto("TIPO") == "CO");
    Lb_Especie->SetCaption(e.Vazia() ? "< Nenhum >" : e.Texto("DESCRICAO"));
    if (!devolucao) return;
    // A return presets the instruction its kind gives for this species.
    const char* coluna = U_Instrucao_Titulo::ColunaInstrucaoDevolucao(TipoDevolucao, ExtensaoDevolucao,
                                                                      QuebraPesoDevolucao, e.Numero("COBRANCA_ELETRONICA") == 1);
    // No preset is made when the kind of return has no column of its own or the company has no
    // parameter row; the instruction already on the screen then stays.
    if (!coluna || !Q_Parametro->Active() || Q_Parametro->IsEmpty()) return;
    const rtl::Variant codigo = Q_Parametro->FieldByName(coluna).Value();
    // Written straight into the edit without the exit handler. The code is looked up again, with
    // the user's permission, when b_adicionaClick adds a title.
    Edit_Instrucao->SetText(rtl::VarToStr(codigo));
    Lb_Instrucao->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                                                                 "CODIGO_INSTRUCAO_COBRANCA", "", codigo)));
}

void TF_Instrucao_Titulo::b_empresa_localClick(rtl::TObject*) {
    const rtl::Variant r = Pesquisa({"SELECT codigo_empresa \"Código\", razao_social \"Razão Social\"",
                                     "  FROM KORVA_FIS.EMPRESA ORDER BY codigo_empresa"},
                                    1);
    if (r.IsNull()) return;
    Edit_EmpresaLocal->SetText(rtl::VarToStr(r));
    Edit_EmpresaLocalExit(Edit_EmpresaLocal);
}

void TF_Instrucao_Titulo::Edit_EmpresaLocalExit(rtl::TObject*) {
    // A blank local company is accepted here, and the search then does not filter by it. It
    // becomes compulsory only when the account is checked.
    if (rtl::Trim(Edit_EmpresaLocal->Text()).empty()) return;
    rd::Linha e({"SELECT /*PRG #4051*/ RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"},
                {{"empresa", rtl::Variant(NumeroDe(Edit_EmpresaLocal))}});
    if (e.Vazia()) {
        Atencao("Empresa Local não cadastrada!");
        Lb_EmpresaLocal->SetCaption("");
        Foca(Edit_EmpresaLocal);
        return;
    }
    Lb_EmpresaLocal->SetCaption(e.Texto("RAZAO_SOCIAL"));
    // Searches again at once, because AbreTitulos narrows the list to the local company while the
    // account panel is visible. In a return this call does nothing, as the list is fixed.
    b_pesquisarClick(b_pesquisar);
}

void TF_Instrucao_Titulo::Edit_ContaExit(rtl::TObject*) {
    // A blank account may be left without a message, so the user can still move about the screen.
    // The same check refuses it when a title is added.
    if (!rtl::Trim(Edit_Conta->Text()).empty()) VerificaContaCorrente(false);
}

void TF_Instrucao_Titulo::b_contaClick(rtl::TObject*) { VerificaContaCorrente(true); }

// Finds the account and loads it into contaCorrenteSelecionada; true means that account is loaded
// and shown. It needs a species with a bank and a local company, and each missing one is reported
// with the focus moved to its field. PeloBotao opens the search list first; otherwise the typed
// number decides. b_adicionaClick calls this again, so the account is checked against the species
// and company of that moment.
bool TF_Instrucao_Titulo::VerificaContaCorrente(bool PeloBotao) {
    auto recusa = [&](const std::string& texto, vcl::TWinControl* foco, int icone = vcl::MB_ICONWARNING) {
        Atencao(texto, icone);
        if (foco) Foca(foco);
        return false;
    };
    // 1-2.
    if (rtl::Trim(Edit_Especie->Text()).empty()) return recusa("Informe a Epécie de Cobrança!", Edit_Especie);
    rd::Linha e({"SELECT /*PRG #4051*/ CODIGO_BANCO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"},
                {{"especie", rtl::Variant(NumeroDe(Edit_Especie))}});
    if (e.Vazia()) return recusa("Espécie de Cobrança não cadastrada!", Edit_Especie);
    if (rd::SemValor(e["CODIGO_BANCO"])) return recusa("Banco não informado na Epécie de Cobrança!", Edit_Especie);
    // 3.
    if (rtl::Trim(Edit_EmpresaLocal->Text()).empty())
        return recusa("Informe a Empresa Local!", Edit_EmpresaLocal, vcl::MB_ICONINFORMATION);
    // 4: the bank's accounts of the local company and its branches; the
    // bank and the company are bound.
    const char* const lista[] = {
        "SELECT /*PRG #4051*/ C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", A.CODIGO_BANCO \"Banco\",",
        "       B.NOME \"Nome Banco\", A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\",",
        "       C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"",
        "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
        " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO",
        "   AND A.CODIGO_BANCO = :codigo_banco",
        "   AND (C.CODIGO_EMPRESA = :empresa_local OR C.CODIGO_EMPRESA IN",
        "        (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa_local))"};
    // Both values are bound rather than written into the text, and the same list of lines serves
    // the search form and the check below. The list carries no ORDER BY, so it can also be wrapped
    // as a subquery.
    const rtl::Variant banco = e["CODIGO_BANCO"];
    const rtl::Variant local(NumeroDe(Edit_EmpresaLocal));
    // 5.
    double chave = 0;
    if (PeloBotao) {
        if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        db::TQuery* q = F_PesquisaGlobal->Query;
        q->Close();
        q->SQL().Clear();
        for (const char* l : lista) q->SQL().Add(l);
        q->SQL().Add(" ORDER BY 3, 1");
        q->ParamByName("codigo_banco").SetValue(banco);
        q->ParamByName("empresa_local").SetValue(local);
        // The seventh column is "Chave", the account's key, and the ORDER BY sorts by bank and
        // then by number. Inserting a column into lista would shift both positions.
        F_PesquisaGlobal->ResultField = 7;
        F_PesquisaGlobal->WordSearch = false;
        const rtl::Variant r = F_PesquisaGlobal->Open();
        chave = r.IsNull() ? 0 : rtl::StrToFloat(rtl::VarToStr(r));
    }
    // 6-7.
    const std::string numero = rtl::Trim(Edit_Conta->Text());
    if (numero.empty() && !PeloBotao)
        return recusa("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de Espécie de "
                      "Cobrança.",
                      Edit_Conta);
    if (!numero.empty() || PeloBotao) {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT * FROM (");
        for (const char* l : lista) q.SQL().Add(l);
        q.SQL().Add(") X WHERE (X.\"Número\" = :numero OR :numero = '0') AND (X.\"Chave\" = :chave OR :chave = 0)");
        q.ParamByName("codigo_banco").SetValue(banco);
        q.ParamByName("empresa_local").SetValue(local);
        // A '0' for the number and a 0 for the key each mean any. Typing 1234 binds '1234' and key
        // 0, which finds the accounts with that number. Picking key 77 in the list binds '0' and
        // 77, so a number still standing in the edit does not get in the way of the choice.
        q.ParamByName("numero").SetAsString(PeloBotao && chave != 0 ? std::string("0") : (numero.empty() ? "0" : numero));
        q.ParamByName("chave").SetAsFloat(chave);
        q.Open();
        if (q.IsEmpty()) {
            Lb_Conta->SetCaption("");
            Lb_Banco->SetCaption("");
            Lb_Agencia->SetCaption("");
            return recusa("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!", Edit_Conta);
        }
        // One match is taken without asking. Several, such as the same number at two agencies,
        // open the search list so the user can choose by key.
        if (q.RecordCount() == 1) {
            chave = rd::Numero(q.FieldByName("Chave"));
        } else {
            if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
            db::TQuery* p = F_PesquisaGlobal->Query;
            p->Close();
            p->SQL().Clear();
            for (const char* l : lista) p->SQL().Add(l);
            p->SQL().Add(" ORDER BY 3, 1");
            p->ParamByName("codigo_banco").SetValue(banco);
            p->ParamByName("empresa_local").SetValue(local);
            F_PesquisaGlobal->ResultField = 7;
            const rtl::Variant r = F_PesquisaGlobal->Open();
            chave = r.IsNull() ? 0 : rtl::StrToFloat(rtl::VarToStr(r));
        }
    }
    // 8.
    contaCorrenteSelecionada->carregaDados(chave);
    if (contaCorrenteSelecionada->getSequencialContaCorrente() <= 0) return false;
    const TContaCorrente& c = *contaCorrenteSelecionada;
    Lb_Conta->SetCaption(c.descricaoConta);
    Lb_Banco->SetCaption(rtl::FormatFloat("0", c.codigoBanco) + " - " + c.nomeBanco);
    Lb_Agencia->SetCaption(c.codigoAgencia + " - " + c.nomeAgencia);
    // Writes back the number of the account actually loaded, so the edit and
    // contaCorrenteSelecionada agree after a choice from the list.
    Edit_Conta->SetText(rtl::FormatFloat("0", c.numeroConta));
    return true;
}

void TF_Instrucao_Titulo::CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    // F3 in a field acts as its search button. The key is set to 0 before the click so that it is
    // not handled again elsewhere; with the button disabled it is left untouched.
    if (Key != vcl::VK_F3) return;
    const std::pair<vcl::TWinControl*, vcl::TSpeedButton*> pares[] = {
        {Edit_Instrucao, b_instrucao}, {Edit_Especie, b_especie}, {Edit_EmpresaLocal, b_empresa_local}, {Edit_Conta, b_conta},
        {Edit_EspeciePasta, b_especie_pasta}};
    for (const auto& [campo, botao] : pares)
        if (campo == Sender && botao->Enabled()) {
            Key = 0;
            botao->Click();
        }
}

// ---- the titles list --------------------------------------------------------------------------------------

std::string TF_Instrucao_Titulo::Predicado(const std::string& Operador, const std::string& Digitado, std::string& Valor) {
    // Returns the comparison as SQL and hands the operand back through Valor, to be bound as
    // VALOR_FILTRO. The typed text therefore never becomes part of the statement. "Contendo" with
    // SILVA gives LIKE and %SILVA%, "Iniciado" gives SILVA%, "Finalizado" gives %SILVA.
    const std::string v = rtl::Trim(Digitado);
    if (Operador == "Contendo") {
        Valor = "%" + v + "%";
        return "LIKE :VALOR_FILTRO";
    }
    if (Operador == "Iniciado") {
        Valor = v + "%";
        return "LIKE :VALOR_FILTRO";
    }
    if (Operador == "Finalizado") {
        Valor = "%" + v;
        return "LIKE :VALOR_FILTRO";
    }
    Valor = v;
    // Only an operator found in this list is copied into the SQL; anything else falls through to
    // "=".
    for (const char* o : {"=", "<", "<=", ">", ">=", "<>"})
        if (Operador == o) return Operador + " :VALOR_FILTRO";
    return "= :VALOR_FILTRO";
}

// Replaces the text of the title query, binds its parameters from the controls and opens it. The
// texts differ in the parameters they contain, so each value is bound only where its parameter
// exists; the closed lists query, for instance, has no local company. valor_filtro must already be
// set by LinhaFiltro when the text contains a filter.
void TF_Instrucao_Titulo::AbreTitulos(const std::string& sql) {
    db::TQuery& q = *Q_Titulo;
    q.Close();
    q.SQL().SetText(sql);
    auto liga = [&](const char* nome, const rtl::Variant& v) {
        if (q.Params().FindParam(nome)) q.ParamByName(nome).SetValue(v);
    };
    liga("empresa", rtl::Variant(EmpresaEscolhida(*this)));
    // A 0 switches the local company filter off. It is sent when the account panel is hidden or
    // its company is blank, so text in a hidden edit has no effect on the search.
    liga("codigo_empresa_local",
         rtl::Variant(pnlConta->Visible() && !rtl::Trim(Edit_EmpresaLocal->Text()).empty() ? NumeroDe(Edit_EmpresaLocal) : 0.0));
    if (cbPeriodo->Checked()) {
        liga("data_inicial", rtl::Variant(rtl::DateOf(DataInicial->Date())));
        liga("data_final", rtl::Variant(rtl::DateOf(DataFinal->Date())));
    }
    liga("VALOR_FILTRO", rtl::Variant(valor_filtro));
    if (cbEspeciePasta->Checked()) liga("CODIGO_ESPECIE", rtl::Variant(rtl::Trim(Edit_EspeciePasta->Text())));
    q.Open();
}

// Chooses the query under the search: the base with a date range, the closed lists query, or the
// base alone. The additions begin with AND, so each base has to end inside its WHERE clause. The
// period is tested first, and the two check boxes switch each other off in their click handlers.
std::string TF_Instrucao_Titulo::TextoBase() {
    if (cbPeriodo->Checked())
        return sql_anterior_titulo + (rbVencimento->Checked() ? "\n   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final"
                                                              : "\n   AND T.DATA_EMISSAO BETWEEN :data_inicial AND :data_final");
    if (cbPastasFechadas->Checked())
        return std::string(kPastasFechadas) + (cbEspeciePasta->Checked() ? "\n   AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE" : "");
    return sql_anterior_titulo;
}

// Builds the outer WHERE for the chosen column and leaves the value in valor_filtro, so it must
// run before AbreTitulos binds it. With "Favorecido", "Contendo" and SILVA it gives WHERE
// "Favorecido" LIKE :VALOR_FILTRO bound to %SILVA%. A blank filter gives no WHERE and empties
// valor_filtro.
std::string TF_Instrucao_Titulo::LinhaFiltro() {
    std::string sql = "/* Clausula WHERE */\n";
    const std::string digitado = rtl::Trim(Edit_Filtro->Text());
    valor_filtro.clear();
    // The column comes only from the query's own fields.
    const int i = cbCampo->ItemIndex();
    if (!digitado.empty() && i >= 0 && i < cbCampo->Items.Count()) {
        const std::string v = foundation_detail::NaCaixa(digitado, rbMaiusculas->Checked(), rbMinusculas->Checked());
        sql += "WHERE \"" + cbCampo->Items[i] + "\" " + Predicado(cbOperador->Text(), v, valor_filtro) + "\n";
    }
    return sql + "/* Clausula ORDER BY */";
}

void TF_Instrucao_Titulo::b_pesquisarClick(rtl::TObject*) {
    if (devolucao) return;
    // The search is stored, not just run, because Montar_SQL_Titulo wraps this text again after
    // every addition and removal. Wrapping the base in a subquery lets the filter use the column
    // aliases.
    sql_apos_pesquisa = "SELECT * FROM (\n" + TextoBase() + "\n)\n" + LinhaFiltro();
    Montar_SQL_Titulo();
}

// Gathers the results of several searches in one list. The stored query becomes "titles whose key
// is in set 0"; a separate query then runs the present search, its keys join set 0, and the list
// is rebuilt from all the keys gathered so far. At the end the first title of that list is passed
// to b_adicionaClick.
void TF_Instrucao_Titulo::b_pesquisar_incluirClick(rtl::TObject*) {
    if (devolucao) return;
    U_KORVA::LimpaClausulaIn(6);
    const std::string base = TextoBase();
    // The gathered titles (key 0) grow with every run until the screen is shown again.
    sql_apos_pesquisa = "SELECT * FROM (\n" + base + "\n)\nWHERE \"Chave\" IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)";
    const std::string auxiliar = "SELECT * FROM (\n" + base + "\n)\n" + LinhaFiltro();
    // Called for its side effect as well: it fills set 6 with the pending titles, which the NOT IN
    // below relies on to keep them out of this search.
    Montar_SQL_Titulo();
    std::string sql = "SELECT * FROM ( " + auxiliar + " ) ";
    if (Q_Instrucao->Active() && !Q_Instrucao->IsEmpty())
        sql += "\nWHERE \"Chave\" NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6)";
    AbreTitulos(sql);
    bool achou = false;
    std::vector<rtl::Variant> chaves;
    // The keys are copied out of the query before any is inserted, so the inserts do not run while
    // the result is still being read.
    for (Q_Titulo->First(); !Q_Titulo->Eof(); Q_Titulo->Next()) chaves.push_back(Q_Titulo->FieldByName("Chave").Value());
    for (const rtl::Variant& c : chaves) {
        U_KORVA::InsereClausulaIn(0, c);
        achou = true;
    }
    Montar_SQL_Titulo();
    if (achou && !Q_Titulo->IsEmpty()) {
        Q_Titulo->First();
        // With no row selected, b_adicionaClick takes the current title, which is the first after
        // the call to First above.
        DBGrid1->SelectedRows.Clear();
        b_adicionaClick(b_adiciona);
    }
}

void TF_Instrucao_Titulo::DBGrid1TitleClick(vcl::TColumn* Column) {
    if (!Column || !Q_Titulo->Active()) return;
    // Only a column of the query orders it.
    if (!Q_Titulo->FindField(Column->FieldName)) return;
    // Orders by replacing the tail of the query. The first click wraps the present text and adds
    // the marker with an ORDER BY; a later click cuts at the marker, so the query is wrapped just
    // once. Ordering by "Valor" and then by "Numero" leaves only "Numero". The marker ends in "T",
    // which keeps it apart from the one LinhaFiltro writes. The stored search is not changed, so
    // the next rebuild drops the order.
    std::string sql = Q_Titulo->SQL().Text();
    const std::string marca = "/* Clausula ORDER BY T */";
    const size_t p = sql.find(marca);
    if (p != std::string::npos) sql = sql.substr(0, p);
    else sql = "SELECT * FROM (" + sql + ") X\n";
    sql += marca + "\nORDER BY \"" + Column->FieldName + "\"";
    vcl::Screen->SetCursor(vcl::crHourGlass);
    AbreTitulos(sql);
    vcl::Screen->SetCursor(vcl::crDefault);
}

void TF_Instrucao_Titulo::cbPastasFechadasClick(rtl::TObject*) {
    const bool pastas = cbPastasFechadas->Checked();
    // The period and the closed lists exclude each other. The period's handler is called so that
    // its date controls are hidden; as its box is already unticked, it does not call back here.
    if (pastas && cbPeriodo->Checked()) {
        cbPeriodo->SetChecked(false);
        cbPeriodoClick(cbPeriodo);
    }
    cbEspeciePasta->SetChecked(false);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{cbEspeciePasta, Edit_EspeciePasta, b_especie_pasta, Lb_EspeciePasta})
        c->SetVisible(pastas);
}

void TF_Instrucao_Titulo::cbEspeciePastaClick(rtl::TObject*) {
    const bool especie = cbEspeciePasta->Checked();
    Edit_EspeciePasta->SetEnabled(especie);
    Edit_EspeciePasta->Color = especie ? vcl::clWindow : vcl::clBtnFace;
    b_especie_pasta->SetEnabled(especie);
    if (especie) Foca(Edit_EspeciePasta);
}

void TF_Instrucao_Titulo::b_especie_pastaClick(rtl::TObject*) {
    const rtl::Variant r = Pesquisa({"SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM KORVA_FIN.ESPECIE_TITULO"}, 2);
    if (r.IsNull()) return;
    Edit_EspeciePasta->SetText(rtl::VarToStr(r));
    Edit_EspeciePastaExit(Edit_EspeciePasta);
}

void TF_Instrucao_Titulo::Edit_EspeciePastaExit(rtl::TObject*) {
    Lb_EspeciePasta->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                                                     rtl::Variant(rtl::Trim(Edit_EspeciePasta->Text())))));
}

// Rebuilds the upper grid as the last search without the pending titles. Set 6 is refilled from
// the pending list each time, so a title removed from that list comes back by itself. With nothing
// pending the NOT IN is left out. In a return this does nothing, and the query given by the opener
// stays in place.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    U_KORVA::LimpaClausulaIn(6);
    std::string sql = "SELECT * FROM ( " + sql_apos_pesquisa + " ) ";
    bool pendentes = false;
    if (Q_Instrucao->Active())
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next()) {
            U_KORVA::InsereClausulaIn(6, Q_Instrucao->FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
            pendentes = true;
        }
    if (pendentes) sql += "\nWHERE \"Chave\" NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6)";
    AbreTitulos(sql);
}

void TF_Instrucao_Titulo::b_todosClick(rtl::TObject*) {
    DBGrid1->SelectedRows.SelectAll();
    Q_Titulo->First();
}

void TF_Instrucao_Titulo::cbPeriodoClick(rtl::TObject*) {
    const bool periodo = cbPeriodo->Checked();
    if (periodo && cbPastasFechadas->Checked()) {
        cbPastasFechadas->SetChecked(false);
        cbPastasFechadasClick(cbPastasFechadas);
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DataInicial, DataFinal, rbVencimento, rbEmissao})
        c->SetVisible(periodo);
    if (periodo) {
        // Each time the period is switched on, it starts as today to today and not with the dates
        // used before.
        DataInicial->SetDate(rtl::Date());
        DataFinal->SetDate(rtl::Date());
    }
}

// ---- the pending list -------------------------------------------------------------------------------------------

double TF_Instrucao_Titulo::Truncar(double Valor) {
    const double inteiro = std::trunc(Valor);
    const double a = (Valor - inteiro) * 100 + 0.0001;
    const double centavos = std::trunc(a);
    double r = inteiro + centavos / 100;
    if (std::trunc((a - centavos) * 10) >= 5) r += 0.01;
    return r;
}

// To be called after any change to the pending list: besides the total, it decides whether
// removing and confirming are possible.
void TF_Instrucao_Titulo::MostraTotal() {
    Lb_Total->SetCaption(rtl::FormatFloat("0.00", valor_total));
    const bool linhas = Q_Instrucao->Active() && !Q_Instrucao->IsEmpty();
    b_remove->SetEnabled(linhas);
    b_confirmar->SetEnabled(linhas);
}

// Copies the current title of the upper grid and the chosen instruction into the pending line. The
// line must already be in append or edit state and Q_Titulo must stand on the right title. The
// caller adds the date, complement and observation and posts the line.
void TF_Instrucao_Titulo::PreencheLinha() {
    db::TQuery& p = *Q_Instrucao;
    db::TQuery& t = *Q_Titulo;
    p.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("Chave").Value());
    p.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsString(rtl::Trim(Edit_Instrucao->Text()));
    p.FieldByName("DESCRICAO_INSTRUCAO").SetAsString(Lb_Instrucao->Caption());
    // A species is stored only while its edit is enabled. A null here later tells b_confirmarClick
    // that the title's fine and interest are not affected.
    if (Edit_Especie->Enabled()) p.FieldByName("ID_ESPECIE_COBRANCA").SetAsString(rtl::Trim(Edit_Especie->Text()));
    else p.FieldByName("ID_ESPECIE_COBRANCA").Clear();
    p.FieldByName("NUMERO_TITULO").SetValue(t.FieldByName("Numero").Value());
    p.FieldByName("NUMERO_TITULO_BANCO").SetValue(t.FieldByName("NUMERO_TITULO_BANCO").Value());
    p.FieldByName("DATA_VENCIMENTO").SetValue(t.FieldByName("Vencimento").Value());
    p.FieldByName("VALOR").SetValue(t.FieldByName("Valor").Value());
    p.FieldByName("FAVORECIDO").SetValue(t.FieldByName("Favorecido").Value());
    if (pnlConta->Visible()) p.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(contaCorrenteSelecionada->getSequencialContaCorrente());
    else p.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
}

// Moves the selected titles, or the current one if none is selected, to the pending list. The
// account and instruction are checked first, then the dialog asks for the complement unless the
// instruction changes the species. Cancelling the dialog adds nothing. Afterwards the upper grid
// is rebuilt without the titles just added.
void TF_Instrucao_Titulo::b_adicionaClick(rtl::TObject*) {
    if (!Q_Titulo->Active() || Q_Titulo->IsEmpty()) return;
    // 1.
    if (pnlConta->Visible() && !VerificaContaCorrente(false)) return;
    // 2.
    const std::string codigo = rtl::Trim(Edit_Instrucao->Text());
    rd::Linha ic({"SELECT /*PRG #4051*/ GERA_REMESSA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, CAMPO_MODIFICACAO,",
                  "       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO",
                  "  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"},
                 {{"codigo", rtl::Variant(codigo)}});
    // The instruction is checked again here, because this step needs its rules and the code may
    // have been put in the edit without passing through the exit handler.
    if (codigo.empty() || ic.Vazia()) {
        vcl::MessageDlg("Instrução cobrança inválida !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
        Foca(Edit_Instrucao);
        return;
    }
    if (ic.Numero("PERMISSAO") == 0) {
        vcl::MessageDlg(U_Titulo_Receber_Novo_Detalhe_Instrucao::SemPermissao(ic.Texto("DESCRICAO")), vcl::mtInformation,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    const bool trocaEspecie = ic.Texto("CAMPO_MODIFICACAO") == "I";
    // 3: the complement's rules.
    auto regrasComplemento = [&] {
        // The dialog is reused, so everything left from the last title is reset, the mask first so
        // that it does not shape the new text. An instruction without a complement gets "." in a
        // disabled field; type "V" gets "." in a read-only one; type "D" gets a date mask.
        detalhe->Complemento->EditMask.clear();
        detalhe->Complemento->SetText("");
        detalhe->Complemento->ReadOnly = false;
        detalhe->Observacao->SetText("");
        if (ic.Numero("COMPLEMENTO") == 1) {
            detalhe->Complemento->SetEnabled(true);
            const std::string tipo = ic.Texto("TIPO_COMPLEMENTO");
            if (tipo == "D") detalhe->Complemento->EditMask = "99/99/0000";
            else if (tipo == "V") {
                detalhe->Complemento->SetText(".");
                detalhe->Complemento->ReadOnly = true;
            }
        } else {
            detalhe->Complemento->SetText(".");
            detalhe->Complemento->SetEnabled(false);
        }
    };
    // The dialog's OK button looks up the complement type by this code, so it must be set before
    // ShowModal.
    detalhe->CodigoInstrucao = codigo;
    const rtl::TDateTime hoje = rtl::Date();
    const std::string especie = rtl::Trim(Edit_Especie->Text());
    const int selecionados = DBGrid1->SelectedRows.Count();
    // The line is open from here on, while the dialog is shown. Every way out below has to post or
    // cancel it, or a half-filled line would remain in the pending list.
    Q_Instrucao->Append();
    regrasComplemento();
    if (selecionados < 2) {
        // 5: one title, the selected or the current one.
        if (selecionados == 1) Q_Titulo->GotoBookmark(DBGrid1->SelectedRows[0]);
        PreencheLinha();
        // Must follow regrasComplemento, which empties the complement; the other way round the
        // figure of the return would be lost.
        PresetDevolucao();
        Q_Instrucao->FieldByName("DATA").SetAsDateTime(hoje);
        // A change of species needs no dialog: the complement is the species code itself, so
        // species 12 is stored as "12" with "." as the observation.
        if (trocaEspecie) {
            Q_Instrucao->FieldByName("COMPLEMENTO").SetAsString(especie);
            Q_Instrucao->FieldByName("OBSERVACAO").SetAsString(".");
        } else if (detalhe->ShowModal() == vcl::mrOk) {
            Q_Instrucao->FieldByName("DATA").SetAsDateTime(detalhe->Data->Date());
            Q_Instrucao->FieldByName("COMPLEMENTO").SetAsString(detalhe->Complemento->Text());
            Q_Instrucao->FieldByName("OBSERVACAO").SetAsString(detalhe->Observacao->Text());
        } else {
            Q_Instrucao->Cancel();
            MostraTotal();
            return;
        }
        Q_Instrucao->Post();
        // Post leaves the new line current, so VALOR is the value just added. b_removeClick
        // subtracts the same field.
        valor_total += rd::Numero(Q_Instrucao->FieldByName("VALOR"));
    } else {
        // 6: the same date, complement and observation for every title.
        std::string complemento = especie, observacao = ".";
        rtl::TDateTime data = hoje;
        if (!trocaEspecie) {
            PresetDevolucao();
            if (detalhe->ShowModal() != vcl::mrOk) {
                Q_Instrucao->Cancel();
                MostraTotal();
                return;
            }
            data = detalhe->Data->Date();
            complemento = detalhe->Complemento->Text();
            observacao = detalhe->Observacao->Text();
        }
        // The line opened above served only while the dialog was shown. Each selected title now
        // gets a line of its own.
        Q_Instrucao->Cancel();
        for (int i = 0; i < selecionados; ++i) {
            // The bookmarks belong to the present result of Q_Titulo, so the query must not be
            // reopened inside this loop; the rebuild waits until all titles are copied.
            Q_Titulo->GotoBookmark(DBGrid1->SelectedRows[i]);
            Q_Instrucao->Append();
            PreencheLinha();
            Q_Instrucao->FieldByName("DATA").SetAsDateTime(data);
            Q_Instrucao->FieldByName("COMPLEMENTO").SetAsString(complemento);
            Q_Instrucao->FieldByName("OBSERVACAO").SetAsString(observacao);
            Q_Instrucao->Post();
            valor_total += rd::Numero(Q_Instrucao->FieldByName("VALOR"));
        }
    }
    // The selection is cleared before the rebuild, since its bookmarks would mean nothing in the
    // new result.
    DBGrid1->SelectedRows.Clear();
    Montar_SQL_Titulo();
    MostraTotal();
}

// 4: a return presets the complement from its figures for the current title.
void TF_Instrucao_Titulo::PresetDevolucao() {
    if (!devolucao) return;
    // Replaces whatever regrasComplemento put in the field, a "." included. The return's own title
    // query must therefore supply "Valor", ABATIMENTO and VALOR_ABERTO, because FieldByName raises
    // an exception for a missing field.
    detalhe->Complemento->SetText(U_Instrucao_Titulo::ComplementoDevolucao(
        TotaisDevolucao, TipoDevolucao, ExtensaoDevolucao, rd::Numero(Q_Titulo->FieldByName("Valor")),
        rd::Numero(Q_Titulo->FieldByName("ABATIMENTO")), rd::Numero(Q_Titulo->FieldByName("VALOR_ABERTO"))));
}

// An integral return closes only when its instructions add up to the return,
// or the user accepts the difference; refused, the order's instructions go.
void TF_Instrucao_Titulo::FormCloseQuery(rtl::TObject*, bool& CanClose) {
    const U_Instrucao_Titulo::TTotaisDevolucao& t = TotaisDevolucao;
    // The check applies only to an ungrouped return of type 0 or 1 with extension 1 whose
    // composition is not "O". Any other closing goes through untouched.
    if (!devolucao || t.Agrupado != 0 || (TipoDevolucao != 0 && TipoDevolucao != 1) || ExtensaoDevolucao != 1 ||
        t.Composicao == "O")
        return;
    const rtl::Variant pedido(PedidoDevolucao);
    if (!Q_VerificaInstrucao)
        Q_VerificaInstrucao = rd::NovaConsulta(this, "Q_VerificaInstrucao", {
            "SELECT /*PRG #4051*/ I.COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.PARAMETROS P",
            " WHERE I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER",
            "          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido)",
            "   AND P.CODIGO_EMPRESA = :empresa AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_INTEGRAL"});
    db::TQuery* q = Q_VerificaInstrucao;
    rd::Reabre(*q, {{"sequencial_pedido", pedido}, {"empresa", rtl::Variant(t.Empresa)}});
    // Summed as decimals, so 0.10 and 0.20 make exactly 0.30 and equal a recorded 0.30, which
    // doubles would not guarantee. A complement that cannot be read counts as 0 and shows up as a
    // difference in the question below.
    oraemu::Decimal soma;
    for (q->First(); !q->Eof(); q->Next()) soma = soma + U_Geral::Exato(U_Instrucao_Titulo::ValorComplemento(q->Fields(0).AsString()));
    // Compared as recorded, to the last decimal: a tenth of a cent apart is
    // a difference the user confirms.
    const oraemu::Decimal total = U_Geral::Exato(t.TotalDesconto);
    if (soma == total) return;
    const std::string pergunta = "Valor da Instrução (R$ " + rtl::FormatFloat("###,###,##0.00", soma.ToDouble()) +
                                 ") não confere com o Valor Total da Devolução (R$ " +
                                 rtl::FormatFloat("###,###,##0.00", total.ToDouble()) + "). Deseja Continuar!";
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo}) == vcl::mrYes) return;
    // The instructions go with the return's links to them, and their titles
    // come back to the list so that the instruction can be given again.
    rd::Executa("delete from korva_ven.devolucao_pedido_instrucao where sequencial_instrucao_receber in"
                " (select i.sequencial_instrucao_receber from korva_fin.instrucao_titulo i"
                " where i.sequencial_titulo_receber in (select r.sequencial_titulo_receber"
                " from korva_fin.relacionamento_titulo_receber r where r.sequencial_pedido = :sequencial_pedido))",
                {{"sequencial_pedido", pedido}});
    rd::Executa("delete from korva_fin.instrucao_titulo where sequencial_titulo_receber in"
                " (select r.sequencial_titulo_receber from korva_fin.relacionamento_titulo_receber r"
                " where r.sequencial_pedido = :sequencial_pedido)",
                {{"sequencial_pedido", pedido}});
    U_KORVA::LimpaClausulaIn(5);
    Q_Titulo->Close();
    // Each confirmation in a return adds this line to the query once more, so two confirmations
    // leave two copies. The loop removes them all, since the query is to list again the titles
    // whose instructions were just deleted.
    for (int i; (i = Q_Titulo->SQL().IndexOf(kForaInstruidos)) >= 0;) Q_Titulo->SQL().Delete(i);
    Q_Titulo->Open();
    CanClose = false;
}

void TF_Instrucao_Titulo::b_removeClick(rtl::TObject*) {
    if (Q_Instrucao->Active() && !Q_Instrucao->IsEmpty()) {
        // The value is subtracted first, because after the Delete the cursor no longer stands on
        // this line.
        valor_total -= rd::Numero(Q_Instrucao->FieldByName("VALOR"));
        Q_Instrucao->Delete();
    }
    Montar_SQL_Titulo();
    MostraTotal();
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    // Empties the pending list as FormShow does, by reopening the template and deleting its row.
    // The species and account are cleared in both modes, but a return keeps its instruction so
    // that further titles can be given the same one.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    Q_Instrucao->Delete();
    if (!devolucao) Edit_Instrucao->SetText("");
    Lb_Instrucao->SetCaption(devolucao ? Lb_Instrucao->Caption() : "< Nenhum >");
    Edit_Especie->SetText("");
    Lb_Especie->SetCaption("< Nenhum >");
    Edit_EmpresaLocal->SetText("");
    Lb_EmpresaLocal->SetCaption("");
    Edit_Conta->SetText("");
    for (vcl::TLabel* l : {Lb_Conta, Lb_Banco, Lb_Agencia, Lb_Mora, Lb_Multa}) l->SetCaption("");
    pnlConta->SetVisible(false);
    pnlMultaJuros->SetVisible(false);
    valor_total = 0;
    MostraTotal();
}

// Writes every pending line to INSTRUCAO_TITULO and, outside a return, may also update the title's
// fine and interest. Alone, all lines are committed together or not at all. In a return there is
// no start, commit or rollback here, and the lines share the fate of the opener's transaction.
void TF_Instrucao_Titulo::b_confirmarClick(rtl::TObject*) {
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    // 1.
    if (!devolucao && !base->InTransaction()) base->StartTransaction();
    try {
        // 2-4.
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next()) {
            db::TQuery& p = *Q_Instrucao;
            // The key is drawn before the insert because a return needs the same number again to
            // link the instruction to itself.
            const double sequencial = U_KORVA::RetornaSequencia("korva_fin.sq_instrucao_titulo");
            const double conta = rd::Numero(p.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
            // The date is stored without time, uid is Oracle's number of the session's user, and
            // an account of 0 is stored as NULL.
            rd::Executa(
                "insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
                " sequencial_titulo_receber, data, usuario, complemento, observacao, seq_conta_corrente)"
                " values (:sequencial, :codigo, :titulo, :data, uid, :complemento, :observacao,"
                " DECODE(:conta, 0, NULL, :conta))",
                {{"sequencial", rtl::Variant(sequencial)},
                 {"codigo", p.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()},
                 {"titulo", p.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()},
                 {"data", rtl::Variant(rtl::DateOf(p.FieldByName("DATA").AsDateTime()))},
                 {"complemento", p.FieldByName("COMPLEMENTO").Value()},
                 {"observacao", p.FieldByName("OBSERVACAO").Value()},
                 {"conta", rtl::Variant(conta)}});
            if (devolucao) {
                rd::Executa("begin korva_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido,"
                            " :sequencial_instrucao_receber); end;",
                            {{"id_devolucao_pedido", rtl::Variant(IdDevolucao)},
                             {"sequencial_instrucao_receber", rtl::Variant(sequencial)}});
                // Adds the title to set 5, which the line appended to the query after the loop
                // uses to hide titles already instructed. A return then moves on to the next line:
                // fine and interest are not changed there.
                U_KORVA::InsereClausulaIn(5, p.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
                continue;
            }
            if (rd::SemValor(p.FieldByName("ID_ESPECIE_COBRANCA"))) continue;
            // A change to a species of another bank takes that species'
            // fine and daily interest.
            rd::Linha e({"SELECT /*PRG #4051*/ TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA",
                         "  FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"},
                        {{"especie", p.FieldByName("ID_ESPECIE_COBRANCA").Value()}});
            rd::Reabre(*Q_Titulo_Altera, {{"chave", p.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
            // Fine and interest change only for a title that is still open, has origin "D" and
            // moves to a species of type "CO" at a different bank. Otherwise the instruction just
            // inserted is all that this line does.
            if (Q_Titulo_Altera->IsEmpty() || Q_Titulo_Altera->FieldByName("ORIGEM").AsString() != "D" ||
                e.Texto("TIPO") != "CO" ||
                rd::Numero(Q_Titulo_Altera->FieldByName("CODIGO_BANCO")) == e.Numero("CODIGO_BANCO"))
                continue;
            const double valor = rd::Numero(Q_Titulo_Altera->FieldByName("VALOR"));
            // For a title of 1000.00 and a daily rate of 0.2, METODO_C stores the rate, 0.2; any
            // other setting stores the amount, 1000 * 0.2 / 100 = 2.00.
            const double mora = rd::ConfigTextoOuVazio("CALCULO_MORA") == "METODO_C" ? e.Numero("PERCENTUAL_MORA_DIARIA")
                                                                                : valor * e.Numero("PERCENTUAL_MORA_DIARIA") / 100;
            // For the same title and a fine of 2, METODO_C stores the amount, 1000 * 2 / 100 =
            // 20.00; any other setting stores the 2 as it stands in the species.
            const double multa = rd::ConfigTextoOuVazio("CALCULO_MULTA") == "METODO_C" ? valor * e.Numero("MULTA") / 100
                                                                                  : e.Numero("MULTA");
            Q_Atualiza_Titulo->ParamByName("multa").SetAsFloat(multa);
            Q_Atualiza_Titulo->ParamByName("mora_diaria").SetAsFloat(mora);
            Q_Atualiza_Titulo->ParamByName("chave").SetValue(p.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
            Q_Atualiza_Titulo->ExecSQL();
        }
        // 5.
        if (!devolucao) base->Commit();
    } catch (...) {
        // On any exception the screen's own transaction is undone and the exception passed on. The
        // pending list is cleared only further down, so its lines are still there for another try.
        if (!devolucao && base->InTransaction()) base->Rollback();
        throw;
    }
    // 6-7.
    Atualiza_Dados();
    if (devolucao) {
        Q_Titulo->Close();
        // The line begins with AND and uses the alias T, so the query supplied for a return must
        // end inside its WHERE clause and name the titles T. It is added on every confirmation,
        // and FormCloseQuery counts on finding each copy as a line of its own.
        Q_Titulo->SQL().Add(kForaInstruidos);
        Q_Titulo->Open();
    } else {
        // The titles just instructed stay out of the list until the next
        // search, so they are not instructed twice by mistake.
        Foca(Edit_Instrucao);
    }
    vcl::MessageDlg("Operação confirmada !", vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
}

// ---- openers -------------------------------------------------------------------------------------------------

void U_Instrucao_Titulo::InstrucoesTitulos() {
    // Opens the screen on its own, outside a return: devolucao is not set, so the screen searches
    // for titles and handles its transaction itself. The call returns once the window is closed
    // and freed.
    vcl::CreateForm<TF_Instrucao_Titulo>(nullptr, F_Instrucao_Titulo);
    F_Instrucao_Titulo->ShowModal();
    rtl::TComponent::FreeAndNil(F_Instrucao_Titulo);
}

// Names the column of the company's parameters that holds the instruction for a kind of return, in
// two variants chosen by Eletronica. A weight shortage on type 0 is tested before the extension
// and wins over it. Type 1 with extension 0 and electronic collection gives
// CODIGO_INSTRUCAO_PARCIAL; type 3 gives null, and the caller then presets nothing. The names must
// exist in KORVA_FIN.PARAMETROS, as the caller passes them to FieldByName.
const char* U_Instrucao_Titulo::ColunaInstrucaoDevolucao(int Tipo, int Extensao, bool QuebraPeso, bool Eletronica) {
    const char* coluna = nullptr;
    if ((Tipo == 0 && QuebraPeso) || Tipo == 6)
        coluna = Eletronica ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((Tipo == 0 || Tipo == 1) && Extensao == 0)
        coluna = Eletronica ? "CODIGO_INSTRUCAO_PARCIAL" : "INSTRUCAO_PARCIAL_DEPOSITO";
    else if ((Tipo == 0 || Tipo == 1) && Extensao == 1)
        coluna = Eletronica ? "CODIGO_INSTRUCAO_INTEGRAL" : "INSTRUCAO_INTEGRAL_DEPOSITO";
    // A return paid off on another sale overrides the above.
    if (Tipo == 8) coluna = Eletronica ? "DEVOLUCAO_OUTRA_VENDA_C_ENVIO" : "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    return coluna;
}

// Works out the amount proposed as complement for one title of a return. The order of the tests
// matters: composition "O" comes before grouping, and grouping before extension and type.
// Comparisons use exact decimals, so an amount equal to the limit is not pushed over it by binary
// rounding.
std::string U_Instrucao_Titulo::ComplementoDevolucao(const TTotaisDevolucao& Totais, int Tipo, int Extensao,
                                                     double Valor, double Abatimento, double ValorAberto) {
    using U_Geral::Exato;
    if (Totais.Composicao == "O") return rtl::FloatToStr(TF_Instrucao_Titulo::Truncar(Totais.DescontoSobrepreco));
    if (Totais.Agrupado == 1) {
        // A grouped return cannot take more than the title still holds after its rebate. With a
        // value of 100, a rebate of 20 and a discount of 90, 100 is below 110 and the result is
        // 80; with a discount of 70 it is 70.
        if (Compare(Exato(Valor), Exato(Abatimento) + Exato(Totais.TotalDesconto)) < 0)
            return rtl::FloatToStr((Exato(Valor) - Exato(Abatimento)).ToDouble());
        return rtl::FloatToStr(Totais.TotalDesconto);
    }
    // Here the discount plus the ICMS ST is limited to the open value. With 50 and 5, an open
    // value of 60 gives 55 with two decimals, and an open value of 40 gives 40.
    if (Extensao != 0 || Tipo == 3 || Tipo == 6) {
        const oraemu::Decimal soma = Exato(Totais.TotalDesconto2) + Exato(Totais.TotalValorIcmsSt);
        if (Compare(Exato(ValorAberto), soma) >= 0) return rtl::FormatFloat("#,##0.00", soma.ToDouble());
        return rtl::FloatToStr(ValorAberto);
    }
    return rtl::FloatToStr(Totais.TotalGeral);
}

// Text that is not a readable number counts as 0, so one unreadable complement does not stop the
// sum made in FormCloseQuery.
double U_Instrucao_Titulo::ValorComplemento(const std::string& Texto) {
    double v = 0;
    return U_EdocImpressaoBoleto::LeComplementoNumerico(Texto, v) ? v : 0;
}

// Returns the message to show, or an empty text when the complement is accepted; B_OKClick tests
// for exactly that. Zero is accepted, a negative number is not.
std::string U_Instrucao_Titulo::RecusaComplementoNumerico(const std::string& Texto) {
    // Read as the slip will read the recorded text, so what is taken is what
    // the slip counts and what it could not read stays with the clerk.
    double v = 0;
    if (!U_EdocImpressaoBoleto::LeComplementoNumerico(Texto, v)) return foundation_detail::ValorNumericoInvalido(Texto);
    if (v < 0) return "Não são permitidos valores negativos!";
    return "";
}

// Opens the screen for a return. The mode, the figures and the title query must all be in place
// before ShowModal, because FormShow decides by them what to reset and what to keep. The form is
// freed when the function is left, by return or by exception.
void U_Instrucao_Titulo::InstrucoesDevolucao(rtl::TComponent* Owner, const TDevolucao& Dados) {
    TF_Instrucao_Titulo& f = *vcl::CreateForm<TF_Instrucao_Titulo>(Owner, F_Instrucao_Titulo);
    // Whatever fails below, no screen is left behind in return mode.
    rtl::TFinally libera([&f] {
        f.devolucao = false;
        f.Free();
    });
    f.devolucao = true;
    f.IdDevolucao = Dados.IdDevolucao;
    f.TipoDevolucao = Dados.Tipo;
    f.ExtensaoDevolucao = Dados.Extensao;
    f.QuebraPesoDevolucao = Dados.QuebraPeso;
    f.PedidoDevolucao = Dados.SequencialPedido;
    f.TotaisDevolucao = Dados.Totais;
    // The list is opened here from the return's own text, so FormShow finds it active and does not
    // open another. The order number is bound only if that text asks for it.
    f.Q_Titulo->Close();
    f.Q_Titulo->SQL().SetText(Dados.SQLTitulos);
    if (f.Q_Titulo->Params().FindParam("SEQUENCIAL_PEDIDO"))
        f.Q_Titulo->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Dados.SequencialPedido);
    f.Q_Titulo->Open();
    // The titles are fixed by the return, so the controls that would search or select others are
    // disabled. The search handlers also return at once while devolucao is set.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{f.cbCampo, f.cbOperador, f.cbPeriodo, f.cbEmpresa,
                                                                  f.b_pesquisar, f.b_todos})
        c->SetEnabled(false);
    // A preset instruction is optional. It goes straight into the edit and label, and FormShow
    // leaves both alone in a return.
    if (!Dados.CodigoInstrucao.IsNullOrEmpty()) {
        f.Edit_Instrucao->SetText(rtl::VarToStr(Dados.CodigoInstrucao));
        f.Lb_Instrucao->SetCaption(Dados.DescricaoInstrucao);
    }
    f.ShowModal();
}
