/*
 * Makes a run of instalments from the payable title open in F_Titulo_Pagar, each a new row copied
 * from the stored title with its own key, number, due date and value. The form gathers the count,
 * the way due dates are worked out and, for a forecast, a company and issue date. B_OKClick has
 * the detail screen save, then in each pass works out these values, checks the number, inserts the
 * title and has CopiaCusto add its cost rows. v_new_sequencial carries the key between those steps
 * and is 0 after a failed copy. Inside the return wizard the work is left for the wizard to
 * commit.
 */
#include "finance/payables/U_GerarParcelasContasPagar.h"

#include <limits>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

using namespace payables_detail;
using vcl::Make;

namespace U_GerarParcelasContasPagar {

// parcela counts from 1, so primeira is itself the first number given. With prefixo "1234",
// primeira 3 and sufixo "24", Numero(2) works out 3 + 2 - 1 = 4 and returns "1234-4/24".
std::string Numeracao::Numero(int parcela) const {
    std::string n = prefixo + "-" + std::to_string(primeira + parcela - 1);
    if (!sufixo.empty()) n += "/" + sufixo;
    return n;
}

// Splits a title number into prefix, instalment and suffix, taking "/" and "-" alike. "1234-2/24"
// is read as "1234-2-24", which gives the prefix "1234", the suffix "24" and primeira 2 + 1 = 3.
Numeracao LeNumeracao(const std::string& numeroTitulo) {
    std::string s = numeroTitulo;
    for (char& c : s)
        if (c == '/') c = '-';
    Numeracao r;
    std::string parcela;
    const std::size_t p1 = s.find('-');
    if (p1 == std::string::npos) {
        parcela = s;
    } else {
        r.prefixo = s.substr(0, p1);
        const std::size_t p2 = s.find('-', p1 + 1);
        if (p2 == std::string::npos) {
            parcela = s.substr(p1 + 1);
        } else {
            parcela = s.substr(p1 + 1, p2 - p1 - 1);
            // Everything after the second separator stays in the suffix, later separators
            // included, so "10-1/A/B" keeps "A-B".
            r.sufixo = s.substr(p2 + 1);
        }
    }
    r.prefixo = rtl::Trim(r.prefixo);
    r.sufixo = rtl::Trim(r.sufixo);
    parcela = rtl::Trim(parcela);
    // A missing instalment counts as number 1, so "1234-" continues at 2, whereas "1234-X" starts
    // at 1.
    if (parcela.empty()) parcela = "1";
    // Only a whole number counts on; anything else starts the run at 1.
    int atual = 0;
    // The comparison with the largest int comes before the addition, so atual + 1 cannot overflow.
    r.primeira = rtl::TryStrToInt(parcela, atual) && atual < std::numeric_limits<int>::max() ? atual + 1 : 1;
    return r;
}

}  // namespace U_GerarParcelasContasPagar

namespace {

// Valid only while the title screen exists, which is why the display handlers test F_Titulo_Pagar
// before calling it.
db::TQuery& TituloPagarAtual() { return *F_Titulo_Pagar->Q_TituloPagar; }

// An empty editor becomes a database null rather than some default date, and a filled one loses
// its time of day.
rtl::Variant Data(vcl::TcxDateEdit* e) {
    if (e->EditValue().IsNullOrEmpty()) return rtl::Null;
    return rtl::Variant(rtl::DateOf(e->Date()));
}

// The copy of the title row that every instalment is: the columns the
// instalment takes from the title unchanged.
constexpr const char* kCopiadas =
    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,"
    " SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO,"
    " CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA,"
    " ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR,"
    " DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,"
    " TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,"
    " NOSSO_NUMERO";

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_GerarParcelasContasPagar");
    SetCaption("Gerar Parcelas Contas Pagar");
    Width = 430;
    Height = 330;
    Make<TLabel>(this, this, "Label1").Caption("Parcelas").Pos(12, 14);
    Edit1 = Make<TEdit>(this, this, "Edit1").Bounds(12, 30, 60, 21).Text("1");
    Label6 = Make<TLabel>(this, this, "Label6").Caption("Valor Parcela").Pos(90, 14).Visible(false);
    Label7 = Make<TLabel>(this, this, "Label7").Pos(90, 32);
    DedureRadioGroup1 = Make<TRadioGroup>(this, this, "DedureRadioGroup1").Caption("Vencimento").Bounds(12, 60, 180, 82);
    // The order of these items is the mode number tested in DedureRadioGroup1Click and B_OKClick:
    // 0 a fixed date, 1 monthly steps, 2 steps of a number of days.
    DedureRadioGroup1->Items.SetCommaText("\"Data Fixa\",\"Dia Fixo\",\"Projeção Dias\"");
    // This editor, Edit2 and edtDiaFixo share one spot on the form; DedureRadioGroup1Click shows
    // the one that fits the mode.
    cxDateEdit1 = Make<TcxDateEdit>(this, this, "cxDateEdit1").Bounds(204, 76, 100, 21);
    Edit2 = Make<TEdit>(this, this, "Edit2").Bounds(204, 76, 50, 21).Text("30");
    Make<TLabel>(this, this, "Label2").Caption("Prazo").Pos(258, 80);
    edtDiaFixo = Make<TEdit>(this, this, "edtDiaFixo").Bounds(204, 76, 40, 21);
    cxRadioGroup1 = Make<TRadioGroup>(this, this, "cxRadioGroup1").Caption("Origem").Bounds(12, 148, 180, 60);
    // The order matters here too: index 0 keeps the title's origin, index 1 makes forecasts,
    // stored with origin "P".
    cxRadioGroup1->Items.SetCommaText("\"Manter  Origem\",\"Previsão\"");
    Panel2 = Make<TPanel>(this, this, "Panel2").Bounds(204, 148, 210, 100).Visible(false);
    Make<TLabel>(this, Panel2, "Label8").Caption("Local").Pos(6, 4);
    EditEmpresaLocal = Make<TEdit>(this, Panel2, "EditEmpresaLocal").Bounds(6, 20, 50, 21);
    B_Local = Make<TSpeedButton>(this, Panel2, "B_Local").Bounds(58, 20, 22, 21);
    Label10 = Make<TLabel>(this, Panel2, "Label10").Pos(84, 24);
    Make<TLabel>(this, Panel2, "Label9").Caption("Emissão").Pos(6, 48);
    cxDateEdit2 = Make<TcxDateEdit>(this, Panel2, "cxDateEdit2").Bounds(6, 64, 100, 21);
    B_OK = Make<TSpeedButton>(this, this, "B_OK").Caption("&OK").Hint("Grava e fecha a tela").ShowHint(true).Bounds(12, 260, 75, 26);

    using Self = TF_GerarParcelasContasPagar;
    OnShow = rtl::Bind(this, &Self::FormShow);
    DedureRadioGroup1->OnClick = rtl::Bind(this, &Self::DedureRadioGroup1Click);
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    cxRadioGroup1->OnClick = rtl::Bind(this, &Self::cxRadioGroup1Click);
    B_Local->OnClick = rtl::Bind(this, &Self::B_LocalClick);
    EditEmpresaLocal->OnExit = rtl::Bind(this, &Self::EditEmpresaLocalExit);
    EditEmpresaLocal->OnKeyDown = rtl::Bind(this, &Self::EditEmpresaLocalKeyDown);
    B_OK->OnClick = rtl::Bind(this, &Self::B_OKClick);
}

void TF_GerarParcelasContasPagar::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    Edit1->SetText(rtl::FormatFloat("####", rtl::StrToFloatDef(rtl::Trim(Edit1->Text()), 0)));
    // Clears the key of an earlier run, so a form closed without generating anything leaves 0
    // behind.
    v_new_sequencial = 0;
    // The group and its panel are reset together, because B_OKClick uses the forecast's company
    // and date only when index 1 is chosen and the panel is visible.
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
    // Called by hand so that, in mode 0, the due date of the title now open replaces the one from
    // an earlier showing.
    DedureRadioGroup1Click(DedureRadioGroup1);
}

void TF_GerarParcelasContasPagar::DedureRadioGroup1Click(rtl::TObject*) {
    const int modo = DedureRadioGroup1->ItemIndex();
    cxDateEdit1->SetVisible(modo == 0);
    edtDiaFixo->SetVisible(modo == 1);
    Edit2->SetVisible(modo == 2);
    // Mode 0 proposes the title's own due date, and a null one empties the editor so that no
    // earlier date remains. The other modes leave the date alone, and B_OKClick still reads it as
    // their starting point.
    if (modo == 0 && F_Titulo_Pagar && TituloPagarAtual().Active()) {
        db::TField& v = TituloPagarAtual().FieldByName("DATA_VENCIMENTO_ORIGINAL");
        if (v.IsNull()) cxDateEdit1->SetEditValue(rtl::Variant());
        else cxDateEdit1->SetDate(rtl::DateOf(v.AsDateTime()));
    }
}

void TF_GerarParcelasContasPagar::Edit1Exit(rtl::TObject*) {
    if (rtl::Trim(Edit1->Text()).empty()) {
        Foca(Edit1);
        Erro("Digite a quantidade de parcelas !");
    }
    Label6->SetVisible(true);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(rtl::TObject*) {
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    Panel2->SetVisible(previsao);
    // Returning to the kept origin only hides the panel. Its fields are filled again from the
    // title each time the forecast is chosen, which replaces anything typed there before.
    if (!previsao || !F_Titulo_Pagar) return;
    db::TQuery& t = TituloPagarAtual();
    EditEmpresaLocal->SetText(t.FieldByName("CODIGO_EMPRESA_LOCAL").IsNull()
                                  ? std::string()
                                  : rtl::FormatFloat("0", t.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat()));
    // Text set from code fires no exit event, so the company name is looked up by an explicit
    // call.
    EditEmpresaLocalExit(EditEmpresaLocal);
    if (t.FieldByName("DATA_EMISSAO").IsNull()) cxDateEdit2->SetEditValue(rtl::Variant());
    else cxDateEdit2->SetDate(rtl::DateOf(t.FieldByName("DATA_EMISSAO").AsDateTime()));
}

void TF_GerarParcelasContasPagar::B_LocalClick(rtl::TObject*) {
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const rtl::Variant r = F_PesquisaGlobal2->Open(
        "SELECT codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" FROM KORVA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
        1, 1, 1, pgWordSearch);
    // Nothing chosen keeps the company already typed.
    if (r.IsNullOrEmpty()) return;
    EditEmpresaLocal->SetText(rtl::FormatFloat("0", Num(r)));
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(rtl::TObject*) {
    const std::string texto = rtl::Trim(EditEmpresaLocal->Text());
    rtl::Variant nome;
    // Only a number names a company.
    if (!texto.empty() && rtl::StrToInt64Def(texto, -1) >= 0)
        nome = U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                     rtl::Variant(double(rtl::StrToInt64Def(texto, -1))));
    // nome is still null when the code is blank, negative or not a number, so the label is cleared
    // and does not go on showing the name of an earlier code.
    Label10->SetCaption(nome.IsNullOrEmpty() ? std::string() : nome.AsString());
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) B_LocalClick(B_Local);
}

void TF_GerarParcelasContasPagar::B_OKClick(rtl::TObject*) {
    using namespace U_GerarParcelasContasPagar;
    // 1
    if (vcl::MessageDlg("Confirma a criação das parcelas?", vcl::mtInformation, vcl::mbYesNo) != vcl::mrYes) return;
    TF_Titulo_Pagar_Detalhe& tela = *F_Titulo_Pagar_Detalhe;
    // 2
    tela.SalvaParaParcelas();
    const bool devolucao = tela.Devolucao();
    db::TDatabase& banco = *db::TDatabase::Find("Data_Base");
    // 3
    if (rtl::Trim(Edit1->Text()).empty()) {
        Foca(Edit1);
        Erro("Digite a quantidade de parcelas !");
    }
    // a count or a number of days that is not a whole number stops the run
    // before anything is made, rather than reporting success with nothing made
    const int n = rtl::StrToInt(rtl::Trim(Edit1->Text()));
    db::TQuery& t = TituloPagarAtual();
    // The source is this one title for the whole run; instalments are not copied from one another.
    const rtl::Variant atual = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // 4
    const double valorTitulo = Num(t.FieldByName("VALOR").Value());
    // The title's value is not divided: an instalment repeats it in full, except that the last one
    // of an inbound note can take the note's rest instead.
    double valor = valorTitulo;
    // Read in every mode, even while the editor is hidden: it is the due date itself in mode 0 and
    // the date the other two count from.
    const rtl::Variant base = Data(cxDateEdit1);
    rtl::Variant vencimento = base;
    Numeracao numeracao;
    double criado = 0;  // the last instalment made by this run
    const bool previsao = cxRadioGroup1->ItemIndex() == 1 && Panel2->Visible();
    // Parsed only in mode 2, so text left in the hidden days field cannot stop a run that does not
    // use it.
    const int prazo = DedureRadioGroup1->ItemIndex() == 2 ? rtl::StrToInt(rtl::Trim(Edit2->Text())) : 0;

    // 5
    for (int i = 1; i <= n; ++i) {
        // 5.1
        switch (DedureRadioGroup1->ItemIndex()) {
            case 2:
                // Each step starts from the previous due date: 10/03 with 30 days gives 09/04,
                // then 09/05. An empty starting date stays empty for the whole run.
                if (!vencimento.IsNullOrEmpty()) vencimento = rtl::Variant(rtl::IncDay(vencimento.AsDateTime(), prazo));
                break;
            case 1:
                // Counts from the starting date in each pass instead of chaining, because
                // ADD_MONTHS cuts a date to the month's end. In a common year 30/01 gives 28/02
                // and then 30/03; stepping on from 28/02 would give 31/03, since it maps a month's
                // last day to the next one's last day.
                vencimento = Valor({"SELECT ADD_MONTHS(:data,:parcela) FROM DUAL"},
                                   {{"data", base}, {"parcela", rtl::Variant(i)}});
                break;
            default: vencimento = base; break;
        }
        // 5.2
        const std::string origem = cxRadioGroup1->ItemIndex() == 1 ? "P" : t.FieldByName("ORIGEM").AsString();
        // 5.3
        tela.Verifica_Rateio();
        // 5.4
        if (cxRadioGroup1->ItemIndex() == 1) {
            if (rtl::Trim(EditEmpresaLocal->Text()).empty()) Erro("É necessário informar a Empresa Local!  ");
            if (cxDateEdit2->EditValue().IsNullOrEmpty()) Erro("É necessário informar data de Emissão!  ");
        }
        // 5.5
        v_new_sequencial = Num(Valor({"select korva_fin.sq_titulo_pagar.nextval sequencial from dual"}));
        // 5.6 The last instalment of an inbound note takes what the note has
        // left for its supplier: the taxes withheld from the supplier stay
        // off it, and the tax titles are not the supplier's.
        if (origem != "P" && i == n && !t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
            const rtl::Variant nota = t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
            // The sum takes in the source title and the instalments already made in this run. For
            // a note of 1000 with 50 withheld, a title of 300 and three instalments, the last pass
            // finds 300 + 300 + 300 = 900, so the rest is 1000 - 50 - 900 = 50.
            const double resto = Num(Valor(
                {"SELECT NE.VALOR_TOTAL - :RETIDOS - SUM(TP.VALOR) RESTO",
                 "  FROM KORVA_MAT.NOTA_ENTRADA NE",
                 "  JOIN KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
                 "   AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                 " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", " GROUP BY NE.VALOR_TOTAL"},
                {{"SEQUENCIAL_NOTA_ENTRADA", nota},
                 {"RETIDOS", rtl::Variant(U_Titulo_Pagar::ImpostosRetidosNota(nota))}}));
            // A rest of zero or less leaves the title's value in place, so this sum cannot give
            // the instalment a negative amount.
            if (resto > 0) {
                valor = resto;
                Label7->SetCaption(rtl::FormatFloat("#,##0.00", valor));
            }
        }
        // 5.7, 5.8
        if (i == 1) numeracao = LeNumeracao(t.FieldByName("NUMERO_TITULO").AsString());
        // Counted from the source title's number by the pass: "1234-1/24" gives "1234-2/24" for i
        // = 1 and "1234-3/24" for i = 2.
        v_numero_titulo = numeracao.Numero(i);
        // 5.9 The count runs before each insert, without a lock, as every
        // other screen that numbers titles does.
        if (Num(Valor({"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR",
                       " WHERE NUMERO_TITULO = :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                       "   AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO",
                       "   AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"},
                      {{"NUMERO_TITULO", rtl::Variant(v_numero_titulo)},
                       {"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()},
                       {"SEQUENCIAL_ESPECIE_TITULO", t.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value()},
                       {"CODIGO_FORNECEDOR", t.FieldByName("CODIGO_FORNECEDOR").Value()}})) > 0) {
            // The key drawn for this one names no title: the screen opens
            // the last one made.
            v_new_sequencial = criado;
            Advertencia("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
        }
        // One handler covers the title and its costs, so a failure in either stops the run.
        // Instalments finished in earlier passes are not undone here.
        try {
            // 5.10 Inside the return wizard the copy waits for the wizard's
            // commit, behind a savepoint: a failing copy undoes only itself.
            const std::string colunas = kCopiadas;
            db::RunCommittingUnlessForCaller(banco, devolucao, "GERA_PARCELA", [&](bool commit) {
                // The column text is used in both the insert list and the select list, so the two
                // keep the same order. Null for :EMISSAO or :LOCAL makes NVL fall back to the
                // source title's value, which is how a kept origin leaves both unchanged.
                // :VENCIMENTO fills the original and the current due date alike, and UID and USER
                // record the connected user rather than the source title's.
                Executa({"BEGIN",
                         "  INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO,",
                         "    DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO,",
                         "    USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL, ", colunas, ")",
                         "  SELECT :NOVO, NVL(:EMISSAO, DATA_EMISSAO), :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, UID,",
                         "    USER, NVL(:LOCAL, CODIGO_EMPRESA_LOCAL), ", colunas,
                         "    FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ATUAL;",
                         commit ? "  COMMIT;" : "", "END;"},
                        {{"NOVO", rtl::Variant(v_new_sequencial)},
                         {"EMISSAO", previsao ? Data(cxDateEdit2) : rtl::Variant(rtl::Null)},
                         {"VENCIMENTO", vencimento},
                         {"VALOR", rtl::Variant(valor)},
                         {"NUMERO", rtl::Variant(v_numero_titulo)},
                         {"ORIGEM", rtl::Variant(origem)},
                         {"LOCAL", previsao && !rtl::Trim(EditEmpresaLocal->Text()).empty()
                                       ? rtl::Variant(double(rtl::StrToInt64Def(rtl::Trim(EditEmpresaLocal->Text()), 0)))
                                       : rtl::Variant(rtl::Null)},
                         {"ATUAL", atual}});
            });
            // 5.11
            CopiaCusto(atual, valorTitulo, valor, devolucao);
            // Set only once the costs are in too, so that a later pass meeting a duplicate number
            // falls back to an instalment whose copy was completed.
            criado = v_new_sequencial;
        } catch (...) {
            // 5.12
            v_new_sequencial = 0;
            throw;
        }
    }
    // 6
    vcl::MessageDlg("Parcelas geradas com sucesso !", vcl::mtInformation, vcl::mbOK);
    Foca(Edit1);
}

// Copies the source title's cost rows to the instalment whose key is in v_new_sequencial, so it
// has to run after that title is inserted and before the next key is drawn. The two values give
// the proportion by which the rows are scaled.
void TF_GerarParcelasContasPagar::CopiaCusto(const rtl::Variant& atual, double valorTitulo, double valor,
                                             bool devolucao) {
    const rtl::Variant novo(v_new_sequencial);
    // Cost rows already present under the new key are kept as they are; adding the copies would
    // count the cost twice.
    if (Num(Valor({"SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR",
                   " WHERE SEQUENCIAL_TITULO_PAGAR = :NOVO"},
                  {{"NOVO", novo}})) > 0)
        return;
    // The variants carry null columns through to the insert as nulls. valor starts as the source
    // row's amount and is replaced by the instalment's share.
    struct Linha {
        rtl::Variant objeto, empenho, origem, historico;
        double valor;
    };
    // The rows are read in full before the first insert into the same table. Their order by key
    // fixes which one is last and so takes the rounding difference.
    std::vector<Linha> linhas;
    {
        auto q = Abre({"SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR",
                       "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ATUAL",
                       " ORDER BY ID_CUSTO_TITULO_PAGAR"},
                      {{"ATUAL", atual}});
        for (; !q->Eof(); q->Next())
            linhas.push_back({q->FieldByName("CODIGO_OBJETO_CUSTO").Value(), q->FieldByName("CODIGO_EMPENHO").Value(),
                              q->FieldByName("ORIGEM").Value(), q->FieldByName("ID_HISTORICO").Value(),
                              Num(q->FieldByName("VALOR").Value())});
    }
    if (linhas.empty()) return;
    // Each row keeps its share of the title's value in the instalment's, to
    // the cent, and the last row takes the difference, so that the rows sum
    // to the instalment's value: an instalment of the title's value copies
    // the rows, and the last one of a note, which takes what the note has
    // left, gets their proportion of that rest instead of negative costs.
    const oraemu::Decimal parcela = U_Geral::Exato(valor), titulo = U_Geral::Exato(valorTitulo);
    oraemu::Decimal soma;
    // The condition leaves out the last row without subtracting from an unsigned size. With rows
    // of 33.33, 33.33 and 33.34 on a title of 100.00 and an instalment of 10.00, the first two
    // become 3.33 each and the last 10.00 - 6.66 = 3.34.
    for (std::size_t i = 0; i + 1 < linhas.size(); ++i) {
        // A title of zero gives nothing to divide by, so these rows keep their amounts and the
        // last one takes the difference. Multiplying before dividing leaves the rounding to the
        // end.
        if (titulo.Sign() != 0)
            linhas[i].valor =
                U_Geral::Arredonda(oraemu::Decimal::Divide(U_Geral::Exato(linhas[i].valor) * parcela, titulo), 2);
        soma = soma + U_Geral::Exato(linhas[i].valor);
    }
    // back() needs at least one row, which the early return above ensures. A single row skips the
    // loop and takes the instalment's whole value.
    linhas.back().valor = U_Geral::Arredonda(parcela - soma, 2);

    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    auto insere = [&] {
        for (const Linha& l : linhas)
            Executa({"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,",
                     "  SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)",
                     " VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO, :OBJETO, :EMPENHO, :ORIGEM, :HISTORICO,",
                     "  :VALOR)"},
                    {{"NOVO", novo},
                     {"OBJETO", l.objeto},
                     {"EMPENHO", l.empenho},
                     {"ORIGEM", l.origem},
                     {"HISTORICO", l.historico},
                     {"VALOR", rtl::Variant(l.valor)}});
    };
    // The wizard commits later, and a transaction started and committed here would store its work
    // too early, so the rows go in as a named unit instead.
    if (devolucao) {
        db::RunAsUnit(*base, "COPIA_CUSTO", insere);
        return;
    }
    // Outside the wizard the cost rows of one instalment are stored together or not at all, so a
    // partial set cannot remain whose sum differs from the title.
    base->StartTransaction();
    try {
        insere();
        base->Commit();
    } catch (...) {
        // A failed Commit may already have ended the transaction; the test keeps a pointless
        // Rollback from raising an error of its own in place of the first one.
        if (base->InTransaction()) base->Rollback();
        throw;
    }
}
