// The header and the "Documento" tab of the payable title: lookups of the
// codes typed, the rules on leaving the fields and the computed values of
// the title (net value, updated value, converted values).
#include <map>
#include <string>

#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using namespace payables_detail;

namespace {

using rtl::Currency;
using rtl::Variant;

// A null amount reads as zero, so the sums and the "greater than zero" tests below need no null
// check of their own.
Currency Dinheiro(const db::TField& f) { return f.IsNull() ? Currency() : Currency(f.AsFloat()); }

// The number typed into an edit's field as the title holds it.
Variant TextoDoCampo(vcl::TCustomEdit* e) { return Variant(rtl::Trim(e->Text())); }

// A message that stops leaving a field: the focus stays on it.
[[noreturn]] void Recusa(std::string_view texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco) {
    // The order matters: rtl::Abort raises, so the message and the focus change have to come
    // before it. The exception also ends the calling handler, so nothing after a call to Recusa
    // runs.
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
    Foca(foco);
    rtl::Abort();
}

// Characters of a title number that the banks' files cannot carry.
const std::map<std::string, std::string>& TrocasNumero() {
    // The map is built on the first call and then shared by reference, so each character of a
    // title number costs one lookup and no rebuild.
    static const std::map<std::string, std::string> trocas = [] {
        std::map<std::string, std::string> t;
        // Symbols and ordinal marks all become a full stop: "12º" turns into "12.".
        for (const char* c : {"$", "@", "^", "`", "~", "ª", "´", "º"}) t[c] = ".";
        const char* const vogais[][2] = {{"ÀÁÂÃÄ", "A"}, {"ÈÉÊË", "E"}, {"ÌÍÎÏ", "I"}, {"ÒÓÔÕÖ", "O"}, {"ÙÚÛÜ", "U"},
                                         {"àáâãä", "a"}, {"èéêë", "e"}, {"ìíîï", "i"}, {"òóôõö", "o"}, {"ùúûü", "u"}};
        // Each group is split into single characters that share one replacement, so È, É, Ê and Ë
        // all map to E. Length and Copy must count in the same unit, with positions starting at 1,
        // or a character would be cut or missed.
        for (const auto& v : vogais)
            for (int i = 1; i <= rtl::Length(v[0]); ++i) t[rtl::Copy(v[0], i, 1)] = v[1];
        return t;
    }();
    return trocas;
}

}  // namespace

namespace U_Titulo_Pagar_Detalhe {
// The title number with its characters replaced (Ç and ç kept).
std::string LimpaNumeroTitulo(const std::string& numero) {
    // A character that is not in the map is copied as it is. "ÁGUA@12º" becomes "AGUA.12.": Á
    // gives A, @ and º give a full stop, and the rest passes through. Cleaning the result again
    // changes nothing, because no replacement is itself a key of the map.
    std::string r;
    for (int i = 1; i <= rtl::Length(numero); ++i) {
        const std::string c = rtl::Copy(numero, i, 1);
        auto it = TrocasNumero().find(c);
        r += it == TrocasNumero().end() ? c : it->second;
    }
    return r;
}
}  // namespace U_Titulo_Pagar_Detalhe

// Connects the tab's controls to their handlers. A control whose handler is not bound here skips
// its validation and its recalculation.
void TF_Titulo_Pagar_Detalhe::LigaDocumento() {
    using Self = TF_Titulo_Pagar_Detalhe;
    DBEdit20->OnExit = rtl::Bind(this, &Self::DBEdit20Exit);
    DBEdit13->OnExit = rtl::Bind(this, &Self::DBEdit13Exit);
    DBEdit15->OnExit = rtl::Bind(this, &Self::DBEdit15Exit);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    // The supplier edit needs both events: entering records the supplier that the payee belongs
    // to, and leaving compares the new one against it.
    DBEdit2->OnEnter = rtl::Bind(this, &Self::DBEdit2Enter);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit10->OnExit = rtl::Bind(this, &Self::DBEdit10Exit);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    DBDateEdit2->OnExit = rtl::Bind(this, &Self::DBDateEdit2Exit);
    DBDateEdit3->OnExit = rtl::Bind(this, &Self::DBDateEdit3Exit);
    DBEdit8->OnExit = rtl::Bind(this, &Self::DBEdit8Exit);
    // The discount's limit date shares the handler of DBEdit8, because a change to either one
    // calls for the same date check and a new net value.
    DBDateEdit4->OnExit = rtl::Bind(this, &Self::DBEdit8Exit);
    dbMultaPerc->OnExit = rtl::Bind(this, &Self::dbMultaPercExit);
    dbMoraPerc->OnExit = rtl::Bind(this, &Self::dbMoraPercExit);
    DBEdit12->OnExit = rtl::Bind(this, &Self::DBEdit12Exit);
    DBEdit9->OnExit = rtl::Bind(this, &Self::DBEdit9Exit);
    DBEdit16->OnExit = rtl::Bind(this, &Self::DBEdit16Exit);
    DedureDBCalcEdit4->OnExit = rtl::Bind(this, &Self::DedureDBCalcEdit4Exit);
    DBComboBox1->OnExit = rtl::Bind(this, &Self::DBComboBox1Exit);
    dbEdtTaxaBoleto->OnExit = rtl::Bind(this, &Self::dbEdtTaxaBoletoExit);
    DBEdit7->OnExit = rtl::Bind(this, &Self::DBEdit7Exit);
    // DBEdit3 shares the handler of DBEdit7, so leaving either one recomputes the fine, the daily
    // interest and, on a new title, the converted values.
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit7Exit);
    DBEdit18->OnExit = rtl::Bind(this, &Self::DBEdit18Exit);
    edtOrdemExp->OnExit = rtl::Bind(this, &Self::edtOrdemExpExit);
    b_Empresa->OnClick = rtl::Bind(this, &Self::b_EmpresaClick);
    B_Local->OnClick = rtl::Bind(this, &Self::B_LocalClick);
    B_Especie->OnClick = rtl::Bind(this, &Self::B_EspecieClick);
    b_Fornecedor->OnClick = rtl::Bind(this, &Self::b_FornecedorClick);
    b_indice->OnClick = rtl::Bind(this, &Self::b_indiceClick);
    b_Banco->OnClick = rtl::Bind(this, &Self::b_BancoClick);
    B_Contrato->OnClick = rtl::Bind(this, &Self::B_ContratoClick);
    b_Matricula->OnClick = rtl::Bind(this, &Self::b_MatriculaClick);
    btnOrdemVenda->OnClick = rtl::Bind(this, &Self::btnOrdemVendaClick);
    // These edits answer to F3. An edit added here also needs its pair in the table of
    // LookupKeyDown, or the key finds no button and does nothing.
    for (vcl::TWinControl* e : std::initializer_list<vcl::TWinControl*>{DBEdit20, DBEdit15, DBEdit2, DBEdit4, DBEdit10,
                                                                        DBEdit13, DBEdit18, dbdtDocumento, edtOrdemExp})
        e->OnKeyDown = rtl::Bind(this, &Self::LookupKeyDown);
}

void TF_Titulo_Pagar_Detalhe::LookupKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    const std::pair<rtl::TObject*, vcl::TSpeedButton*> botoes[] = {
        {DBEdit20, b_Empresa}, {DBEdit15, B_Especie}, {DBEdit2, b_Fornecedor}, {DBEdit4, b_indice},
        {DBEdit10, b_Banco},   {DBEdit13, B_Local},   {DBEdit18, B_Contrato}, {dbdtDocumento, b_Matricula},
        {edtOrdemExp, btnOrdemVenda}};
    for (const auto& [edit, botao] : botoes) {
        if (edit != Sender) continue;
        // For the document and sales order edits, F3 respects a disabled button. The other buttons
        // are clicked without that test. B_Local is disabled together with its edit in
        // carregaLocalCobranca, so that edit cannot receive the key in the meantime.
        const bool soHabilitado = edit == dbdtDocumento || edit == edtOrdemExp;
        if (!soHabilitado || botao->Enabled()) botao->Click();
        return;
    }
}

// ---- routines ---------------------------------------------------------------------------------

double TF_Titulo_Pagar_Detalhe::retornaValorIndice(double Indice) {
    // The rate is asked for the server's date with the time cut off, so the clock of the
    // workstation has no part in it.
    Variant v = Valor({"SELECT /*PRG #4044*/ KORVA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL"},
                      {{"INDICE", Variant(Indice)}, {"DATA", Variant(rtl::DateOf(U_KORVA::RetornaDataServidor()))}});
    // A missing rate counts as 1, which leaves a multiplied amount unchanged: 250 stays 250
    // instead of dropping to zero.
    return v.IsNullOrEmpty() ? 1.0 : v.AsFloat();
}

void TF_Titulo_Pagar_Detalhe::retornaCifraMoeda(std::string& Cifra, double Moeda) {
    // A null symbol comes back as an empty string, so whatever Cifra held before the call is
    // always replaced.
    Cifra = rtl::VarToStr(Valor({"SELECT /*PRG #4044*/ CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"},
                                {{"CODIGO_MOEDA", Variant(Moeda)}}));
}

// Returns quietly for a permitted company and raises for any other. Callers rely on the exception
// to skip the lookups that follow, so the call has to stay ahead of them.
void TF_Titulo_Pagar_Detalhe::validaEmpresaPermitida(int Empresa, vcl::TWinControl* Controle) {
    Variant ok = Valor({"SELECT /*PRG #4044*/ CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA"},
                       {{"EMPRESA", Variant(double(Empresa))}});
    if (!ok.IsNullOrEmpty()) return;
    // The focus moves before the throw, since nothing after the throw runs. A plain exception is
    // used here rather than Abort, so its text is what the user gets to read.
    Foca(Controle);
    throw rtl::Exception("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::carregaLocalCobranca() {
    db::TQuery& t = Titulo();
    // For another origin the method leaves at once, and the collection place edit and its button
    // keep the state they had.
    if (t.FieldByName("ORIGEM").AsString() != "M") return;
    auto p = Abre({"SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL",
                   "  FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P, KORVA_FIS.EMPRESA E",
                   " WHERE P.CODIGO_EMPRESA_LOCAL = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                   "   AND UPPER(P.USUARIO) = UPPER(USER)"},
                  {{"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()}});
    const bool comParametro = !p->IsEmpty();
    // A new title takes the user's configured place even over a value already there. An existing
    // title takes it only while its own place is zero: with 3 configured, a title holding 7 keeps
    // 7 and one holding 0 gets 3.
    if (comParametro && (Inserindo() || Num(t.FieldByName("CODIGO_EMPRESA_LOCAL").Value()) == 0)) {
        // The row enters edit state only when there is something to write, so just looking at a
        // title that already has its place does not modify it.
        if (!Editando()) t.Edit();
        t.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(p->FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        t.FieldByName("RAZAO_SOCIAL_LOCAL").SetValue(p->FieldByName("RAZAO_SOCIAL").Value());
    }
    // Whenever the user has a configured place, the edit and its button are locked, even if the
    // title kept a different one. The grey colour shows the lock.
    DBEdit13->SetEnabled(!comParametro);
    B_Local->SetEnabled(!comParametro);
    DBEdit13->Color = comParametro ? vcl::clMenu : vcl::clWindow;
}

void TF_Titulo_Pagar_Detalhe::verificaFechamentoCambio() {
    db::TQuery& t = Titulo();
    bool visivel = false;
    try {
        const Variant nacional = U_KORVA::RetornaConfiguracao("moeda_nacional");
        // The panel is meant for titles in a currency other than the configured national one. If
        // the national index is 1, a title with index 2 shows the panel and a title with index 1
        // hides it.
        visivel = Num(t.FieldByName("CODIGO_INDICE").Value()) != Num(nacional);
    } catch (const rtl::Exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->SetVisible(visivel);
    if (visivel) return;
    if (!Editando()) t.Edit();
    t.FieldByName("DATA_FECHAMENTO_CAMBIO").Clear();
    t.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::atualizaDataEmissao() {
    // The main payables form decides whether the issue date may be changed. While that form does
    // not exist the date stays disabled, and testing the pointer first avoids a call through null.
    const bool habilita = F_Titulo_Pagar && F_Titulo_Pagar->habilitarDataEmissao();
    DBDateEdit1->SetEnabled(habilita);
    DBDateEdit1->Color = habilita ? vcl::clWindow : vcl::clBtnFace;
}

void TF_Titulo_Pagar_Detalhe::verificaTitulosCompensados() {
    // The inner query groups by title and receipt, so several settlement rows for the same receipt
    // count once. The supplier must also exist as a client under the same code, because the
    // receipt and the title are joined through it. Only "more than zero" matters to the panel.
    Variant n = Valor({"SELECT /*PRG #4044*/ COUNT(*) QTDE_TITULOS_COMPENSADOS FROM (",
                       "SELECT TP.SEQUENCIAL_TITULO_PAGAR, RF.SEQUENCIAL_RECEBIMENTO_FATURA",
                       "  FROM KORVA_FIN.RECEBIMENTO_FATURA RF, KORVA_FIN.TRANSACAO_RECEBER_PAGAR TRP,",
                       "       KORVA_FIN.TRANSACAO_TITULO_PAGAR TTP, KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB,",
                       "       KORVA_FIN.TRANSACAO_LIQUIDACAO TL, KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.CLIENTE C,",
                       "       KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.INDICE I",
                       " WHERE RF.ID_TRANSACAO_RECEBER_PAGAR = TRP.ID_TRANSACAO_RECEBER_PAGAR",
                       "   AND TTP.ID_TRANSACAO_RECEBER_PAGAR = TRP.ID_TRANSACAO_RECEBER_PAGAR",
                       "   AND TL.ID_TRANSACAO_LIQUIDACAO = TRP.ID_TRANSACAO_LIQUIDACAO",
                       "   AND TTB.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO",
                       "   AND TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA AND TB.TIPO = 'CD'",
                       "   AND I.CODIGO_INDICE = TL.CODIGO_INDICE",
                       "   AND TP.SEQUENCIAL_TITULO_PAGAR = TTP.SEQUENCIAL_TITULO_PAGAR",
                       "   AND C.CODIGO_CLIENTE = RF.CODIGO_CLIENTE AND C.CODIGO_CLIENTE = TP.CODIGO_FORNECEDOR",
                       "   AND TP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                       " GROUP BY TP.SEQUENCIAL_TITULO_PAGAR, RF.SEQUENCIAL_RECEBIMENTO_FATURA)"},
                      {{"SEQUENCIAL_TITULO_PAGAR", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    pnlOrdemVenda->SetVisible(Num(n) > 0);
}

// ---- the net value ---------------------------------------------------------------------------

double TF_Titulo_Pagar_Detalhe::calculaValorLiquidoTitulo() {
    // Works out what would be paid today: the value less the rebate, plus fine and interest when
    // overdue, less the discounts still in force, plus the bank slip fee. It reads the title and
    // writes nothing, so the caller decides whether to store the result.
    db::TQuery& t = Titulo();
    // A title that already has a settlement date has nothing left to pay.
    if (!t.FieldByName("DATA_BAIXA").IsNull()) return 0;
    const rtl::TDateTime hoje = rtl::Date();
    const Currency valor = Dinheiro(t.FieldByName("VALOR"));
    const Currency abatimento = Dinheiro(t.FieldByName("ABATIMENTO"));
    Currency base = valor;
    // Only a positive rebate is taken off. A negative one is ignored here and also in the choice
    // of discounts further down.
    if (abatimento > Currency()) base -= abatimento;

    // The due date counts from the next working day when today is Monday
    // and it fell on the weekend.
    const db::TField& original = t.FieldByName("DATA_VENCIMENTO_ORIGINAL");
    // Both dates are whole days, so their difference is a whole number of days. On a Monday, a
    // title due the Saturday before moves forward two days and one due on Sunday moves one; both
    // land on today and are not overdue.
    rtl::TDateTime efetivo = 0;
    if (!original.IsNull()) {
        efetivo = rtl::DateOf(original.AsDateTime());
        if (rtl::DayOfWeek(hoje) == 2) {
            if (rtl::DayOfWeek(efetivo) == 7) efetivo = rtl::IncDay(efetivo, 2);
            else if (rtl::DayOfWeek(efetivo) == 1) efetivo = rtl::IncDay(efetivo, 1);
        }
    }
    // Without an original due date nothing is overdue: counting from day
    // zero would charge a fine and some 46 000 days of interest.
    const bool atrasado = !original.IsNull() && hoje > efetivo;
    const Currency multa = Dinheiro(t.FieldByName("MULTA"));
    const Currency mora = Dinheiro(t.FieldByName("MORA_DIARIA"));
    const Currency juros = Dinheiro(t.FieldByName("VALOR_JUROS"));
    const Currency vMulta = atrasado && multa > Currency() ? multa : Currency();
    // Daily interest is an amount per day times the days late: 0.50 a day, ten days after the
    // effective date, adds 5.00. On the due date itself the title is not late yet, since the test
    // is strictly "after".
    const Currency vMora = atrasado && mora > Currency() ? mora * (long double)(hoje - efetivo) : Currency();
    // The fixed interest amount does not depend on the due date: once it is filled in, it is added
    // even before the title falls due.
    const Currency vJuros = juros > Currency() ? juros : Currency();

    const db::TField& dataDesconto = t.FieldByName("DATA_DESCONTO");
    const Currency desconto = Dinheiro(t.FieldByName("DESCONTO"));
    Currency vDesconto;
    // The discount holds up to and including its limit date. With the type "%", it is taken on the
    // full value and not on the value less the rebate: 5% of 1000 gives 50 even with a rebate of
    // 100. With another type it is already an amount.
    if (!dataDesconto.IsNull() && rtl::DateOf(dataDesconto.AsDateTime()) >= hoje && desconto > Currency())
        vDesconto = t.FieldByName("DESC_TIPO_DESCONTO").AsString() == "%" ? desconto * valor / Currency(100) : desconto;
    const Currency diario = Dinheiro(t.FieldByName("DESCONTO_DIARIO"));
    Currency vDiario;
    // The daily discount rewards early payment: 2.00 a day, paid three days before the original
    // due date, takes off 6.00. It needs a due date after today, so it never meets the fine or the
    // daily interest in the same result.
    if (!original.IsNull() && rtl::DateOf(original.AsDateTime()) > hoje && diario > Currency())
        vDiario = diario * (long double)(rtl::DateOf(original.AsDateTime()) - hoje);

    const Currency u = base + vMulta + vMora + vJuros;
    Currency liquido;
    // Without a rebate both discounts are taken off; with one, only the fixed discount counts, or
    // the daily one if the fixed is zero. Value 1000, rebate 100, discounts 50 and 6 give 900 - 50
    // = 850, while without the rebate they give 1000 - 56 = 944.
    if (!(abatimento > Currency())) liquido = u - vDesconto - vDiario;
    else liquido = vDesconto > Currency() ? u - vDesconto : u - vDiario;
    // The bank slip fee is added last, so no discount or interest is worked out on it.
    return (liquido + Dinheiro(t.FieldByName("TAXA_BOLETO"))).ToDouble();
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    db::TQuery& t = Titulo();
    // The query is closed first so that it runs again with the current title's key and does not
    // keep the rows of the one before.
    Q_ValorAtualizado->Close();
    Q_ValorAtualizado->ParamByName("sequencial_titulo_pagar").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_ValorAtualizado->Open();
    // The query is refreshed for a row in browse state too, but the title's columns are written
    // only while it is being edited.
    if (!Editando()) return;
    // When the query brings no row, the updated value the title already holds is kept instead of
    // being overwritten with null.
    if (!Q_ValorAtualizado->IsEmpty())
        t.FieldByName("VALOR_ATUALIZADO").SetValue(Q_ValorAtualizado->FieldByName("valor_atualizado").Value());
    // The net value is calculated from the columns as they are in the row now, so handlers must
    // finish their own changes before they call this method.
    t.FieldByName("VALOR_LIQUIDO").SetAsFloat(calculaValorLiquidoTitulo());
}

// ---- leaving the header's fields -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(rtl::TObject*) {
    if (!Editando() || rtl::Trim(DBEdit20->Text()).empty()) return;
    // StrToInt raises on text that is not a number, so such a code stops here before any lookup.
    // The company has to pass the check before its collection place and its name are loaded.
    validaEmpresaPermitida(rtl::StrToInt(rtl::Trim(DBEdit20->Text())), DBEdit20);
    carregaLocalCobranca();
    Titulo().FieldByName("RAZAO_SOCIAL_EMPRESA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", TextoDoCampo(DBEdit20)));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(rtl::TObject*) {
    if (!Editando() || rtl::Trim(DBEdit13->Text()).empty()) return;
    // The collection place is itself a company code, so it goes through the same permission check
    // as the title's company.
    validaEmpresaPermitida(rtl::StrToInt(rtl::Trim(DBEdit13->Text())), DBEdit13);
    Titulo().FieldByName("RAZAO_SOCIAL_LOCAL")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", TextoDoCampo(DBEdit13)));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(rtl::TObject*) {
    if (!Editando()) return;
    db::TQuery& t = Titulo();
    // The description stays null when the edit is empty, so an empty code is refused in the same
    // way as a kind that the user has no permission for.
    Variant descricao;
    if (!rtl::Trim(DBEdit15->Text()).empty())
        descricao = U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO E", "E.Descricao", "E.Codigo_Especie",
                                          "EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO EU"
                                          " WHERE EU.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
                                          " AND EU.USUARIO = UPPER(TRIM(USER)))",
                                          TextoDoCampo(DBEdit15));
    if (descricao.IsNullOrEmpty()) {
        vcl::MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", vcl::mtInformation,
                        {vcl::mbOK});
        // The code and its description are cleared together and before the Abort, so the title
        // does not keep a refused kind or a description without its code.
        DBEdit15->SetText("");
        t.FieldByName("CODIGO_ESPECIE").Clear();
        t.FieldByName("DESCRICAO_ESPECIE_TITULO").Clear();
        rtl::Abort();
    }
    t.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(rtl::TObject*) {
    db::TField& numero = Titulo().FieldByName("NUMERO_TITULO");
    const std::string limpo = U_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(numero.AsString());
    // A number that needs no change returns before Edit, so passing through the field does not put
    // the title into edit state.
    if (limpo == numero.AsString()) return;
    if (!Editando()) Titulo().Edit();
    numero.SetAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Enter(rtl::TObject*) {
    // Remembers the supplier as it was on entering, which DBEdit2Exit needs to tell a real change
    // from a mere pass through the field.
    fornecedorDoFavorecido_ = Titulo().FieldByName("CODIGO_FORNECEDOR").Value();
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(rtl::TObject*) {
    if (!Editando() || rtl::Trim(DBEdit2->Text()).empty()) return;
    db::TQuery& t = Titulo();
    // The payee holds an account of the supplier it was chosen under: another
    // supplier's title must not be paid into that account.
    const Variant fornecedor = t.FieldByName("CODIGO_FORNECEDOR").Value();
    // Leaving the field with the same supplier keeps the payee; only a different code clears it.
    if (Num(fornecedor) != Num(fornecedorDoFavorecido_)) LimpaFavorecido(true);
    // The new supplier becomes the reference at once, so a second exit without another change does
    // not clear a payee chosen in the meantime.
    fornecedorDoFavorecido_ = fornecedor;
    // SITUACAO has two meanings here. The WHERE clause tests the table's column, which must be
    // 'A', while the field read afterwards is the function's result under the same name, where 'B'
    // marks a blocked supplier.
    auto f = Abre({"SELECT /*PRG #4044*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC,",
                   "       KORVA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO, TIPO_PESSOA, ID_ENTIDADE",
                   "  FROM KORVA_MAT.FORNECEDOR",
                   " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND SITUACAO = 'A'"},
                  {{"CODIGO_FORNECEDOR", Variant(rtl::StrToFloat(rtl::Trim(DBEdit2->Text())))}});
    if (f->IsEmpty()) {
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Clear();
        return;
    }
    t.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(f->FieldByName("RAZAO_SOCIAL").Value());
    t.FieldByName("CGC_FORNECEDOR").SetValue(f->FieldByName("CGC").Value());
    t.FieldByName("TIPO_PESSOA_FORNECEDOR").SetValue(f->FieldByName("TIPO_PESSOA").Value());
    const db::TField& entidade = f->FieldByName("ID_ENTIDADE");
    // A supplier without an entity skips this check. For the others a result of zero means
    // inactive, and Recusa ends the handler before the blocked test.
    if (!entidade.IsNull() && U_KORVA::EntidadeAtiva(entidade.AsFloat()) == 0)
        Recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               vcl::mtError, nullptr);
    if (f->FieldByName("SITUACAO").AsString() == "B") {
        vcl::Application->MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado",
                                     "Fornecedor bloqueado", vcl::MB_OK | vcl::MB_ICONWARNING);
        Foca(DBEdit2);
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(rtl::TObject*) {
    if (!Editando() || rtl::Trim(DBEdit10->Text()).empty()) return;
    Titulo().FieldByName("NOME_BANCO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.Banco", "Nome", "Codigo_Banco", "", TextoDoCampo(DBEdit10)));
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    if (Editando()) {
        if (!rtl::Trim(DBEdit4->Text()).empty()) {
            // The description is looked up from the typed code, so the two columns change together
            // when the currency is changed.
            t.FieldByName("DESCRICAO_INDICE")
                .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.indice", "Descricao", "Codigo_indice", "", TextoDoCampo(DBEdit4)));
        } else {
            vcl::MessageDlg("Moeda Inválida", vcl::mtWarning, {vcl::mbOK});
            Foca(DBEdit4);
        }
        // These amounts take the display format of VALOR, so they all show the same number of
        // decimals as the title's value.
        Formata(t, {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}, FormatoDe(t, "VALOR"));
    }
    const db::TField& moeda = t.FieldByName("CODIGO_INDICE");
    // True only for a currency that is neither the national one nor the first foreign one. With
    // those set to 1 and 2, index 3 shows the day's rate, while 1, 2 and an empty currency hide
    // it.
    const bool outra = !moeda.IsNull() && moeda.AsFloat() != Num(U_KORVA::RetornaConfiguracao("MOEDA_NACIONAL")) &&
                       moeda.AsFloat() != Num(U_KORVA::RetornaConfiguracao("MOEDA_ESTRANGEIRA1"));
    // A row in browse state keeps the rate the list read: writing it would
    // put the title into edit state.
    if (outra && Editando())
        t.FieldByName("COTACAO_DIA")
            .SetValue(Valor({"SELECT /*PRG #4044*/ trunc(sysdate) || ' - ' ||"
                             " TO_CHAR(korva_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9990D000') Cotacao_Dia"
                             " From dual"},
                            {{"codigo_indice", moeda.Value()}}));
    Label45->SetVisible(outra);
    DBText28->SetVisible(outra);
    // The panel's visibility is settled first and the layout runs last, after the label, the rate
    // and the panel have each been shown or hidden.
    verificaFechamentoCambio();
    LayoutPaineisMoeda();
}

// ---- dates -------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // The original due date serves only as a first value: a due date already filled in is never
    // overwritten, nor is one whose edit cannot take the focus.
    if (!DBDateEdit3->CanFocus() || !t.FieldByName("DATA_VENCIMENTO").IsNull()) return;
    // A date edit left blank can still hold the separators of its mask, so that text counts as
    // empty too.
    if (rtl::Trim(DBDateEdit2->Text()).empty() || DBDateEdit2->Text() == "  /  /    ") return;
    if (!Editando()) t.Edit();
    t.FieldByName("DATA_VENCIMENTO").SetValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
}

void TF_Titulo_Pagar_Detalhe::ExigeVencimento() {
    if (!Titulo().FieldByName("DATA_VENCIMENTO").IsNull()) return;
    // The tab page is brought to the front first, because a control on a hidden page cannot take
    // the focus that Recusa gives it.
    if (PageControl1->ActivePage() != TabSheet1) PageControl1->SetActivePage(TabSheet1);
    Recusa("Atenção! Informe a data de vencimento! ", vcl::mtInformation, DBDateEdit3);
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // This aborts when the due date is null, so the comparison below always has a real date to
    // work with.
    ExigeVencimento();
    const db::TField& desconto = t.FieldByName("DATA_DESCONTO");
    // Only the day counts, not the time. A discount limit equal to the due date is accepted, and
    // one a day later is cleared and has to be typed again.
    if (!rtl::Trim(DBDateEdit4->Text()).empty() && !desconto.IsNull() &&
        rtl::DateOf(desconto.AsDateTime()) > rtl::DateOf(t.FieldByName("DATA_VENCIMENTO").AsDateTime())) {
        vcl::MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                        vcl::mtInformation, {vcl::mbOK});
        if (!Editando()) t.Edit();
        t.FieldByName("DATA_DESCONTO").Clear();
        Foca(DBDateEdit4);
    }
}

// ---- values ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    const db::TField& desconto = t.FieldByName("DATA_DESCONTO");
    const db::TField& vencimento = t.FieldByName("DATA_VENCIMENTO");
    // Both dates are tested for null here, because this handler does not demand a due date as
    // DBDateEdit3Exit does. With either one missing there is nothing to compare.
    if (!desconto.IsNull() && !vencimento.IsNull() &&
        rtl::DateOf(desconto.AsDateTime()) > rtl::DateOf(vencimento.AsDateTime())) {
        vcl::MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                        vcl::mtInformation, {vcl::mbOK});
        if (!Editando()) t.Edit();
        t.FieldByName("DATA_DESCONTO").Clear();
        Foca(DBDateEdit4);
    }
    // The net value comes after the date check: if the limit date was just cleared, the fixed
    // discount no longer counts in it.
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    const Currency percentual = Dinheiro(t.FieldByName("JUROS_MULTA"));
    if (percentual > Currency() && t.State() == db::dsEdit)
        t.FieldByName("MULTA").SetAsFloat((percentual * Dinheiro(t.FieldByName("VALOR")) / Currency(100)).ToDouble());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    const Currency percentual = Dinheiro(t.FieldByName("JUROS_MORA"));
    // The percentage is per day: 0.1% on 1500 gives 1.50 for each day late. With no percentage, an
    // amount typed straight into the daily interest is kept.
    if (percentual > Currency() && Editando())
        t.FieldByName("MORA_DIARIA").SetAsFloat((percentual * Dinheiro(t.FieldByName("VALOR")) / Currency(100)).ToDouble());
    // Daily interest and a fixed interest amount exclude each other, and the field left last wins.
    // Here the fixed amount gives way; in DBEdit12Exit the daily one does.
    if (Editando() && Num(t.FieldByName("MORA_DIARIA").Value()) != 0 && Num(t.FieldByName("VALOR_JUROS").Value()) != 0)
        t.FieldByName("VALOR_JUROS").SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    if (Editando() && Num(t.FieldByName("VALOR_JUROS").Value()) != 0 && Num(t.FieldByName("MORA_DIARIA").Value()) != 0) {
        t.FieldByName("MORA_DIARIA").SetAsFloat(0);
        // The percentage must go as well. If it stayed, the next run of dbMoraPercExit would work
        // the daily interest out again from it and then zero the fixed amount typed here.
        t.FieldByName("JUROS_MORA").SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(rtl::TObject*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // The daily discount, once typed, replaces the fixed one together with its limit date.
    // AjustaDesconto does the opposite when a fixed discount is entered.
    if (Editando() && Num(t.FieldByName("DESCONTO_DIARIO").Value()) > 0 && Num(t.FieldByName("DESCONTO").Value()) > 0) {
        t.FieldByName("DESCONTO").SetAsFloat(0);
        t.FieldByName("DATA_DESCONTO").Clear();
    }
    Calcula_Valor_Liquido();
}

// A fixed discount opens its date (and, from the discount, its type) and
// ends the daily discount; none closes them and moves to the daily discount.
void TF_Titulo_Pagar_Detalhe::AjustaDesconto(bool comTipo) {
    // Outside edit and insert nothing happens, not even the changes to the enabled controls.
    if (!Editando()) return;
    db::TQuery& t = Titulo();
    const bool comDesconto = Num(t.FieldByName("DESCONTO").Value()) != 0;
    if (!comDesconto) t.FieldByName("DATA_DESCONTO").Clear();
    DBDateEdit4->SetEnabled(comDesconto);
    if (comTipo) {
        DBComboBox1->SetEnabled(comDesconto);
        DBDateEdit4->Color = DBComboBox1->Color = comDesconto ? vcl::clWindow : vcl::clMenu;
    }
    // The daily discount is zeroed only if it holds something, and before the net value is
    // calculated, so the two discounts are not both counted.
    if (comDesconto && Num(t.FieldByName("DESCONTO_DIARIO").Value()) != 0) t.FieldByName("DESCONTO_DIARIO").SetAsFloat(0);
    // The focus follows the order of typing: from the discount to its type, from the type to the
    // limit date, and to the daily discount when there is no fixed one. The cast gives both
    // branches of the inner choice a common base type.
    Foca(comDesconto ? (comTipo ? static_cast<vcl::TWinControl*>(DBComboBox1) : DBDateEdit4) : DBEdit16);
    Calcula_Valor_Liquido();
}

// Coming from the discount itself, the type box is opened or closed too; coming from the type box,
// only the limit date is.
void TF_Titulo_Pagar_Detalhe::DedureDBCalcEdit4Exit(rtl::TObject*) { AjustaDesconto(true); }

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(rtl::TObject*) { AjustaDesconto(false); }

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(rtl::TObject*) {
    if (Editando() && Num(Titulo().FieldByName("TAXA_BOLETO").Value()) != 0) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(rtl::TObject* Sender) {
    db::TQuery& t = Titulo();
    GeraCustoTituloPagar();
    // Fine and daily interest are percentages of the title's value, so both are worked out again
    // when the value may have changed.
    dbMultaPercExit(Sender);
    dbMoraPercExit(Sender);
    // The conversion below is done only while the title is being inserted. An existing title keeps
    // its converted columns.
    if (!Inserindo()) return;
    Q_Cotacao->Close();
    Q_Cotacao->ParamByName("ORIGEM").SetAsString(RG_Origem->Value());
    // The exchange value is an input of the query here and is overwritten with its result at the
    // end, so the parameters must be filled and the query opened before the columns are written.
    Q_Cotacao->ParamByName("VALOR").SetValue(t.FieldByName("VALOR_CAMBIO").Value());
    Q_Cotacao->ParamByName("HOJE").SetValue(t.FieldByName("DATA_EMISSAO").Value());
    Q_Cotacao->ParamByName("CODIGO_INDICE").SetValue(t.FieldByName("CODIGO_INDICE").Value());
    Q_Cotacao->Open();
    const long double taxa = retornaValorIndice(Num(t.FieldByName("CODIGO_INDICE").Value()));
    const Currency valor = Dinheiro(t.FieldByName("VALOR"));
    const Currency convertido = valor * taxa;
    // Index 1 is the national currency here, as the title's values take it.
    const bool nacional = Num(t.FieldByName("CODIGO_INDICE").Value()) == 1;
    // For index 2 at a rate of 5, a value of 100 gives a total of 100 and a title value of 500.
    // For index 1 the two columns swap roles: the total takes the converted amount and the title
    // value the typed one.
    t.FieldByName("VALOR_TOTAL").SetAsFloat((nacional ? convertido : valor).ToDouble());
    t.FieldByName("VALOR_TITULO").SetAsFloat((nacional ? valor : convertido).ToDouble());
    // This replaces the updated value that Calcula_Valor_Liquido may have written during the two
    // calls above, so it has to stay after them.
    t.FieldByName("VALOR_ATUALIZADO").SetAsFloat(convertido.ToDouble());
    t.FieldByName("VALOR_ABERTO").SetAsFloat(valor.ToDouble());
    t.FieldByName("VALOR_CAMBIO").SetValue(Q_Cotacao->FieldByName("VALOR_CAMBIO").Value());
    t.FieldByName("COTACAO_HOJE").SetValue(Q_Cotacao->FieldByName("COTACAO_HOJE").Value());
}

// ---- contract and sales order -----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(rtl::TObject*) {
    // The contract is checked only for titles of origin "T" and only when a code was typed. An
    // empty contract passes.
    if (!Editando() || RG_Origem->Value() != "T" || rtl::Trim(DBEdit18->Text()).empty()) return;
    db::TQuery& t = Titulo();
    // A contract without a supplier of its own is accepted for whichever supplier the title has,
    // because NVL puts the title's code in its place. While the title has no supplier the
    // comparison is never true in SQL, so the contract is refused.
    Variant contrato = Valor({"SELECT /*PRG #4044*/ C.ID_CONTRATO FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO T",
                              " WHERE C.ID_TIPO_CONTRATO = T.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')",
                              "   AND C.ID_CONTRATO = :P_ID_CONTRATO",
                              "   AND NVL(C.CODIGO_FORNECEDOR, :P_FORNECEDOR) = :P_FORNECEDOR"},
                             {{"P_ID_CONTRATO", t.FieldByName("ID_CONTRATO").Value()},
                              {"P_FORNECEDOR", t.FieldByName("CODIGO_FORNECEDOR").Value()}});
    if (contrato.IsNullOrEmpty()) Recusa("Este contrato não pertence a este fornecedor !", vcl::mtWarning, DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(rtl::TObject*) {
    const std::string texto = rtl::Trim(edtOrdemExp->Text());
    // An empty order clears the caption, so the description of an order removed from the edit does
    // not stay on screen.
    lblOrdemVenda->SetCaption(
        texto.empty() ? std::string()
                      : rtl::VarToStr(U_KORVA::RetornaCampo("korva_ven.ordem_venda", "Descricao", "id_ordem_Venda", "",
                                                            Variant(texto))));
}

// ---- lookups -------------------------------------------------------------------------------------

namespace {

// The chosen value into the title's column, then the edit's exit.
void Escolhe(TF_Titulo_Pagar_Detalhe& tela, vcl::TWinControl* edit, const char* coluna, const Variant& escolhido,
             void (TF_Titulo_Pagar_Detalhe::*saida)(rtl::TObject*)) {
    // A null choice leaves the title untouched and out of edit state.
    if (escolhido.IsNull()) return;
    db::TQuery& t = *tela.MainTable;
    if (t.State() != db::dsEdit && t.State() != db::dsInsert) t.Edit();
    // The column is written before the exit routine runs, because that routine reads the code back
    // from the edit or from the title to validate it and load its description.
    t.FieldByName(coluna).SetValue(escolhido);
    // The exit routine is called directly, so the checks are the same for a chosen code as for a
    // typed one. A null pointer means the column is only stored.
    if (saida) (tela.*saida)(edit);
}

// The list is limited by the same table that validaEmpresaPermitida reads, so a company offered
// here also passes that check. Both company lookups use it.
const char* const kEmpresasPermitidas =
    "SELECT /*PRG #4044*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" FROM KORVA_FIS.EMPRESA"
    " WHERE codigo_empresa IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)";

}  // namespace

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(rtl::TObject*) {
    // The focus goes to the edit before the search opens, so the user is back on the field that
    // the choice fills.
    Foca(DBEdit20);
    Escolhe(*this, DBEdit20, "CODIGO_EMPRESA", PesquisaGlobal5()->Open(kEmpresasPermitidas, 1, 2, 1, pgWordSearch),
            &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(rtl::TObject*) {
    Foca(DBEdit13);
    Escolhe(*this, DBEdit13, "CODIGO_EMPRESA_LOCAL", PesquisaGlobal5()->Open(kEmpresasPermitidas, 1, 2, 1, pgWordSearch),
            &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(rtl::TObject*) {
    Foca(DBEdit15);
    // The user's name comes from the connection, not from what was typed.
    const std::string usuario = U_KORVA::SubstituiTexto(rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUsuario())), "'", "''");
    Escolhe(*this, DBEdit15, "CODIGO_ESPECIE",
            PesquisaGlobal("SELECT /*PRG #4044*/ E.descricao \"Descrição\", E.Codigo_especie \"Código\""
                           " FROM KORVA_FIN.ESPECIE_TITULO E WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO EU"
                           " WHERE eu.id_especie_titulo = e.sequencial_especie_titulo AND eu.usuario = '" +
                               usuario + "') ORDER BY descricao",
                           2, false),
            &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(rtl::TObject*) {
    // When this brings the focus into the edit, DBEdit2Enter records the current supplier before
    // Escolhe writes the new one. The exit then sees the change and clears the old payee.
    Foca(DBEdit2);
    Escolhe(*this, DBEdit2, "CODIGO_FORNECEDOR",
            PesquisaGlobal5()->Open("SELECT /*PRG #4044*/ F.razao_social \"Nome\", F.codigo_fornecedor \"Código\","
                                    " F.cgc \"CNPJ\", F.nome_fantasia \"Nome Fantasia\""
                                    " FROM KORVA_MAT.Fornecedor F, KORVA_VEN.v_entidade e"
                                    " WHERE F.id_entidade = e.id_entidade AND F.situacao = 'A'",
                                    2, 1, 1, pgWordSearch),
            &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(rtl::TObject*) {
    Foca(DBEdit4);
    Escolhe(*this, DBEdit4, "CODIGO_INDICE",
            PesquisaGlobal("SELECT /*PRG #4044*/ descricao \"Descricao\", codigo_indice \"Código\" FROM KORVA_FIN.Indice", 2,
                           false),
            &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(rtl::TObject*) {
    Foca(DBEdit10);
    Escolhe(*this, DBEdit10, "CODIGO_BANCO",
            PesquisaGlobal("SELECT /*PRG #4044*/ Nome \"Banco\", Codigo_Banco \"Código\" FROM KORVA_FIN.Banco"
                           " WHERE nome like :wordsearch",
                           2, true),
            &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(rtl::TObject*) {
    Foca(DBEdit18);
    // The code goes into the SQL as text, so it is formatted as plain digits: 1234 becomes "1234",
    // without a decimal part or thousands separators that would break the statement.
    const std::string fornecedor = rtl::FormatFloat("0", Num(Titulo().FieldByName("CODIGO_FORNECEDOR").Value()));
    // The filter follows the rule of DBEdit18Exit: the same contract types, and contracts without
    // a supplier are offered to every supplier. No exit routine is passed, so the choice is only
    // stored here.
    Escolhe(*this, DBEdit18, "ID_CONTRATO",
            PesquisaGlobal5()->Open(
                "SELECT /*PRG #4044*/ C.codigo_empresa \"Empresa\", C.id_contrato \"Contrato\", F.razao_social \"Fornecedor\","
                " C.data \"Emissão\", C.data_vencimento \"Vencimento\", C.valor \"Valor\""
                " FROM KORVA_FIN.contrato C, KORVA_FIN.tipo_contrato T, KORVA_MAT.fornecedor F"
                " WHERE C.id_tipo_contrato = T.id_tipo_contrato"
                " AND NVL(C.codigo_fornecedor, T.CODIGO_FORNECEDOR_TIT) = F.codigo_fornecedor"
                " AND T.tipo IN ('FO','DP','CG') AND NVL(C.codigo_fornecedor, " +
                    fornecedor + ") = " + fornecedor + " order by id_contrato",
                2, 1, 1, pgWordSearch),
            nullptr);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(rtl::TObject*) {
    Foca(dbdtDocumento);
    // Only enrolments whose course belongs to the title's company are listed, so the company
    // should be filled in before this search is used.
    const std::string empresa = rtl::FormatFloat("0", Num(Titulo().FieldByName("CODIGO_EMPRESA").Value()));
    Variant m = PesquisaGlobal5()->Open(
        "SELECT /*PRG #4044*/ M.Id_Matricula \"Matricula\", M.ano \"Ano\", M.id_pessoa_matriculada \"Código\","
        " P.Nome \"Aluno\", M.Situacao \"Situação\""
        " FROM KORVA_ACAD.matricula M, KORVA_ACAD.pessoa P, KORVA_ACAD.serie S, KORVA_ACAD.curso C"
        " WHERE m.id_pessoa_matriculada = p.id_pessoa AND M.Id_Serie = S.Id_Serie AND S.Id_Curso = C.id_curso"
        " AND C.Codigo_Empresa = " +
            empresa + " ORDER BY P.nome, M.ano",
        1, 1, 1, pgWordSearch);
    // The null test comes before the conversion, so a search closed without a choice stays null
    // and Escolhe ignores it, instead of a number being written as the document.
    Escolhe(*this, dbdtDocumento, "DOCUMENTO", m.IsNull() ? m : Variant(rtl::FormatFloat("0", Num(m))), nullptr);
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(rtl::TObject*) {
    Foca(edtOrdemExp);
    Variant o = PesquisaGlobal5()->Open(
        "SELECT /*PRG #7801*/ O.Descricao \"Descrição\", o.id_ordem_venda \"Nº Orden de Venda\","
        " O.numero_referencia_frigorifico \"N° Ref. Frigorífico\", O.numero_referencia_cliente \"N° Ref. Cliente\""
        " FROM KORVA_VEN.ordem_venda O",
        2, 1, 1, pgWordSearch);
    // Leaving here keeps the order already shown in the edit when nothing was chosen.
    if (o.IsNull()) return;
    // The text is set by hand before Escolhe, because edtOrdemExpExit takes the order from the
    // edit's text to find the description for the caption.
    edtOrdemExp->SetText(rtl::VarToStr(o));
    Escolhe(*this, edtOrdemExp, "ID_ORDEM_VENDA", o, &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit);
}
