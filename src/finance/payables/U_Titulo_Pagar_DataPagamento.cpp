/*
 * Prints the payment receipts for the titles selected in the payables browse, in one of six
 * layouts, A to F, chosen by a configuration value. The constructor builds the date dialog, the
 * queries and the reports once; each run of ImprimeRecibo then writes the selected keys to key
 * list 0, which the queries read back, so the list must be filled before they open. Layout A
 * prints one receipt per title from its own query, while the others print from Q_Recibo, grouped
 * by payee. For those, the labels are not bound to data: band events compute the amounts and fill
 * the blocks kept in blocos_, and the company labels collected in empresa_ are filled before the
 * report starts. Layouts C and D also ask for a payment date, which limits them to the payments of
 * that day.
 */
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "misc/Extenso.h"
#include "report/Pipeline.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

using namespace payables_detail;
using vcl::Make;

namespace {

// The selected titles: key list 0.
constexpr const char* kSelecionados = "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)";
// The payee: the title's customer when it has one, else its supplier.
constexpr const char* kFavorecido = "NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)";
// The settlement types of a payment proper.
constexpr const char* kTipoPagamento = "TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')";

// A bank payment (the PAGAMENTO_TITULO row of alias `pagamento`) that no
// reversal undid: a reversed one was not paid.
std::string NaoEstornado(const char* pagamento) {
    return std::string("NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT"
                       " WHERE EPT.SEQUENCIAL_PAGAMENTO_TITULO = ") +
           pagamento + ".SEQUENCIAL_PAGAMENTO_TITULO)";
}

// SQL text for a date written out in Portuguese, so 5 March 2024 gives "05 de MARÇO de 2024".
// `expr` is pasted in three times, so it must be an expression that can be repeated, such as a
// column or NVL(:data, SYSDATE).
std::string Data(const char* expr, bool apara) {
    // Oracle pads 'MONTH' with blanks to the longest month name, so MAIO carries trailing blanks.
    // `apara` trims them; without it the gap stays before " de ".
    const std::string mes = std::string("TO_CHAR(") + expr + ", 'MONTH', 'NLS_DATE_LANGUAGE=PORTUGUESE')";
    return std::string("TO_CHAR(") + expr + ", 'DD') || ' de ' || " + (apara ? "TRIM(" + mes + ")" : mes) +
           " || ' de ' || TO_CHAR(" + expr + ", 'YYYY')";
}

void Texto(db::TQuery* q, const std::vector<std::string>& linhas) {
    // Clearing first makes the call replace the text rather than append to it.
    q->SQL().Clear();
    for (const std::string& l : linhas) q->SQL().Add(l);
}

// The payee's rows that count as paid, each with the four texts of the
// payment lines: bank payments no reversal undid, invoice settlements, each
// reversed payment with the movement the reversal undid (on that movement's
// date) and again, given back, with the movement the reversal generated (on
// the reversal's date), and the occurrences that reduce the title.
std::vector<std::string> Pagamentos(const char* colunas) {
    // Each branch of the union ends with this filter, so each one must call the title table T. The
    // payee parameter appears once per branch but is set a single time by name.
    const std::string sel = std::string("   AND ") + kSelecionados + " AND " + kFavorecido + " = :codigo_fornecedor";
    // Bank payments through the movement MB, with the tables and conditions
    // that pick them.
    auto pagamento = [&](const char* sinal, const char* data, const char* tabelas, std::vector<std::string> condicoes) {
        // The first branch gives the union its column names (DATA, VALOR_LIQUIDO, TIPO_TEXTO,
        // DOCUMENTO_TEXTO), and the outer select reads them through X. Branches added later must
        // keep this order and these types. `sinal` is put straight before the amount: "-" turns it
        // into a deduction.
        std::vector<std::string> v = {
            std::string("SELECT ") + data + " DATA, " + sinal + "PT.VALOR_LIQUIDO VALOR_LIQUIDO, TB.DESCRICAO TIPO_TEXTO,",
            "       '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, 0) || ') ' || NVL(MB.DOCUMENTO, 0) DOCUMENTO_TEXTO",
            "  FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.TITULO_PAGAR T,",
            std::string("       KORVA_FIN.MOVIMENTO_BANCARIO MB") + tabelas,
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR AND TB.CODIGO_TIPO_BAIXA (+) = PT.CODIGO_TIPO_BAIXA"};
        v.insert(v.end(), condicoes.begin(), condicoes.end());
        // The trailing UNION ALL means another branch must follow; the occurrences close the chain
        // with ") X" instead.
        v.insert(v.end(), {sel, "UNION ALL"});
        return v;
    };
    // The reversed payments with the reversal's movement `movimento`.
    auto estornado = [&](const char* sinal, const char* data, const char* movimento) {
        // The movement comes from the reversal record, not from the payment, and is joined without
        // (+), so a row appears only when the reversal names that movement.
        return pagamento(sinal, data, ", KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT",
                         {"   AND EPT.SEQUENCIAL_PAGAMENTO_TITULO = PT.SEQUENCIAL_PAGAMENTO_TITULO",
                          "   AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO",
                          std::string("   AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.") + movimento});
    };
    std::vector<std::string> s = {std::string("SELECT ") + colunas + " FROM ("};
    auto junta = [&](const std::vector<std::string>& v) { s.insert(s.end(), v.begin(), v.end()); };
    // The outer join to the movement keeps a payment that has none; its document then reads "(0)
    // 0". Reversed payments are left out here because the two calls to estornado below bring them
    // in.
    junta(pagamento("", "PT.DATA", "",
                    {"   AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = PT.SEQUENCIAL_MOVIMENTO_BANCARIO",
                     "   AND " + NaoEstornado("PT")}));
    // Invoice settlements have no bank movement, so the document text is built from the title's
    // kind and number.
    junta({"SELECT PF.DATA, PF.VALOR, TB.DESCRICAO, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO",
           "  FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E",
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR AND TB.CODIGO_TIPO_BAIXA (+) = PF.CODIGO_TIPO_BAIXA",
           "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO", sel, "UNION ALL"});
    // Together with the next branch this nets a reversed payment to zero while still showing both
    // movements. With 300 paid and kept and 100 paid and reversed, the sum is 300 + 100 - 100 =
    // 300, and layout F lists three lines.
    junta(estornado("", "MB.DATA", "ID_MOVIMENTO_ESTORNADO"));
    junta(estornado("-", "EP.DATA", "ID_MOVIMENTO_GERADO"));
    // The amount of an occurrence is stored as text in COMPLEMENTO. The conditions on the
    // occurrence type keep to numeric complements that update the title, since TO_NUMBER fails on
    // other text.
    junta({"SELECT H.DATA, TO_NUMBER(H.COMPLEMENTO), O.DESCRICAO, '(OCOR.)'",
           "  FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O, KORVA_FIN.TITULO_PAGAR T",
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR",
           "   AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'",
           sel, ") X"});
    return s;
}

std::string Valor2(double v) { return rtl::FormatFloat("#,##0.00", v); }

}  // namespace

// The receipt block of one copy: its labels filled per receipt.
struct TF_Titulo_Pagar_DataPagamento::Bloco {
    rpt::TppLabel* valorCaixa = nullptr;
    rpt::TppLabel* valorLinha = nullptr;
    rpt::TppLabel* extenso = nullptr;
    rpt::TppLabel* frase = nullptr;
    rpt::TppLabel* encerramento = nullptr;
    // The memos are created just for the layouts named beside them and stay null in the others, so
    // code that fills them has to test for null or for the layout.
    rpt::TppMemo* formas = nullptr;          // the payment lines (C, D)
    rpt::TppMemo* observacoesTitulo = nullptr;  // C
    rpt::TppMemo* observacoes = nullptr;        // C
    rpt::TppMemo* colunas[4] = {};              // F
    // Set when the block is created and compared with layout_ at print time, so that a run touches
    // the blocks of its own report and no others.
    char layout = 'B';
};

// The order of the last two calls matters: the report pipelines are attached to the data sources
// that MontaConsultas creates.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Pagar_DataPagamento");
    SetCaption("Informe a data");
    Width = 260;
    Height = 130;
    ClearOnFree(F_Titulo_Pagar_DataPagamento);
    Make<TLabel>(this, this, "Label1").Caption("Data Pagamento").Pos(12, 12);
    data_pagamento = Make<TcxDateEdit>(this, this, "data_pagamento").Bounds(12, 28, 110, 21);
    Extenso1 = Make<misc::TExtenso>(this, "Extenso1");
    B_OK->OnClick = rtl::Bind(this, &TF_Titulo_Pagar_DataPagamento::B_OKClick);
    B_Cancela->OnClick = [this](rtl::TObject*) { SetModalResult(vcl::mrCancel); };
    MontaConsultas();
    MontaRelatorios();
}

// Defined here because Bloco is complete only in this file, and the smart pointers in blocos_ need
// the full type to delete it.
TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::B_OKClick(rtl::TObject* Sender) {
    if (data_pagamento->EditValue().IsNullOrEmpty()) {
        // Focus goes to the field before the message. Nothing returns after Erro, so keeping the
        // dialog open depends on that call leaving the handler.
        Foca(data_pagamento);
        Erro("Informe uma data válida !");
    }
    SetModalResult(vcl::mrOk);
}

// Turns the configuration text into a letter: "LAYOUT_C" gives 'C'. The match is exact, so an
// empty value, "LAYOUT_A" or any unknown text falls back to 'A'.
char TF_Titulo_Pagar_DataPagamento::Layout(const std::string& c) {
    for (char l : {'B', 'F', 'E', 'C', 'D'})
        if (c == std::string("LAYOUT_") + l) return l;
    return 'A';
}

// ---- the queries ----------------------------------------------------------------------------

void TF_Titulo_Pagar_DataPagamento::MontaConsultas() {
    // Select list shared by both company queries, without a FROM, so each can add columns of its
    // own. The quoted aliases are case-sensitive in Oracle, and the header captions look the
    // columns up by these same names.
    const std::string empresa =
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ' ' || E.NUMERO \"Filial\","
        " E.CIDADE || '-' || E.CEP \"Endereço\", E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,"
        " E.INSCRICAO_ESTADUAL";
    // Holds the header's company data. The formatted tax number and state registration exist in
    // this query and not in Q_Firma, so labels that use them must be registered with the Firma
    // flag false.
    Q_Empresa_Report = NovaConsulta(this, "Q_Empresa_Report");
    Texto(Q_Empresa_Report,
          {empresa + ",",
           " DECODE(E.TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(E.CGC), KORVA.FORMATA_CPF(E.CGC)) CGC_FORMATADO,",
           " KORVA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO",
           "  FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Firma = NovaConsulta(this, "Q_Firma");
    Texto(Q_Firma, {empresa, "  FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // One row per company, payee and settled flag.
    const std::string favorecido =
        "DECODE(T.CODIGO_CLIENTE, NULL, F.%s, C.%s)";
    // Fills both places of the pattern with the same column, so "UF" gives
    // DECODE(T.CODIGO_CLIENTE, NULL, F.UF, C.UF). DECODE treats NULL as equal to NULL, which makes
    // the test work, and the choice matches kFavorecido: code and personal data come from the same
    // table. The column must exist in both the supplier and the customer table.
    auto deFavorecido = [&](const char* coluna) {
        std::string s = favorecido;
        s.replace(s.find("%s"), 2, coluna);
        s.replace(s.find("%s"), 2, coluna);
        return s;
    };
    // Grouping by the settled flag can give a payee two rows in one company. With settled titles
    // of 100 and 50 and an open one of 30, the rows carry VALOR 150 and 30, both with VALOR_TITULO
    // 180, and the settled row comes first.
    Q_Recibo = NovaConsulta(this, "Q_Recibo");
    // The configured layout is read again inside the query: under C and D a title needs an
    // unreversed bank payment on :data, while the other layouts skip that test. A null :data
    // prints today's date through NVL, but under C and D it matches no payment and the query
    // returns nothing.
    Texto(Q_Recibo,
          {"SELECT Y.*, SUM(Y.VALOR) OVER (PARTITION BY Y.CODIGO_FORNECEDOR) VALOR_TITULO FROM (",
           "SELECT " + Data("NVL(:data, SYSDATE)", true) + " ATUAL_EMISSAO,",
           "       X.CODIGO_EMPRESA, X.CODIGO_FORNECEDOR, X.TIPO_PESSOA, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR,",
           "       X.CIDADE_FORNECEDOR, X.UF, X.CGC,",
           "       KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(X.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,",
           "       TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(X.CODIGO_FORNECEDOR, :data)) EMISSAO,",
           "       KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(X.CODIGO_FORNECEDOR, :data) VENCIMENTO,",
           "       TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(X.CODIGO_FORNECEDOR, :data)) OBSERVACAO,",
           "       SUM(X.VALOR) VALOR, X.BAIXA_LIQUIDADA",
           "  FROM (SELECT T.CODIGO_EMPRESA, " + std::string(kFavorecido) + " CODIGO_FORNECEDOR,",
           "               " + deFavorecido("TIPO_PESSOA") + " TIPO_PESSOA,",
           "               " + deFavorecido("RAZAO_SOCIAL") + " RAZAO_SOCIAL_FORNECEDOR,",
           "               " + deFavorecido("ENDERECO") + " || ' ' || " + deFavorecido("NUMERO") + " ENDERECO_FORNECEDOR,",
           "               " + deFavorecido("CIDADE") + " CIDADE_FORNECEDOR, " + deFavorecido("UF") + " UF,",
           "               DECODE(" + deFavorecido("TIPO_PESSOA") + ", 'J', KORVA.FORMATA_CNPJ(" + deFavorecido("CGC") +
               "), KORVA.FORMATA_CPF(" + deFavorecido("CGC") + ")) CGC,",
           "               DECODE(T.DATA_BAIXA, NULL, 0, 1) BAIXA_LIQUIDADA, T.VALOR",
           "          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C",
           "         WHERE " + std::string(kSelecionados),
           "           AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
           "           AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE",
           "           AND (NVL((SELECT IMPRIME_RECIBO_PAGAR FROM KORVA.CONFIG_KORVA), 'X') NOT IN ('LAYOUT_C', 'LAYOUT_D')",
           "                OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P",
           "                            WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
           "                              AND TRUNC(P.DATA) = TRUNC(:data) AND " + NaoEstornado("P") + "))) X",
           " GROUP BY X.CODIGO_EMPRESA, X.CODIGO_FORNECEDOR, X.TIPO_PESSOA, X.RAZAO_SOCIAL_FORNECEDOR,",
           "          X.ENDERECO_FORNECEDOR, X.CIDADE_FORNECEDOR, X.UF, X.CGC, X.BAIXA_LIQUIDADA) Y",
           " ORDER BY Y.CODIGO_EMPRESA, Y.RAZAO_SOCIAL_FORNECEDOR, Y.CODIGO_FORNECEDOR, Y.BAIXA_LIQUIDADA DESC"});
    DS_Recibo = NovaFonte(this, "DS_Recibo", Q_Recibo);

    // One row per selected title. The fine, the interest and the discounts
    // are those of the day the title was settled, or of today while it is
    // open: the fine once when that day is past the due day, the daily
    // interest for the whole days from the original due day to it, the
    // discount (a percentage of the value for type 'P') while its date has
    // not passed, the daily discount for the whole days from it to the
    // original due day.
    const std::string dia = "TRUNC(NVL(T.DATA_BAIXA, SYSDATE))";
    // The day compared is the settlement date, or today for an open title. The fine is a fixed
    // amount: it does not grow with the days late, and a title paid on the due day has none.
    const std::string multa =
        "CASE WHEN " + dia + " > TRUNC(T.DATA_VENCIMENTO) AND T.MULTA > 0 THEN T.MULTA ELSE 0 END";
    // A discount date equal to the day still counts. For type 'P', a discount of 2 on a title of
    // 500 gives 500 * 2 / 100 = 10; any other type takes the 2 as an amount.
    const std::string desconto =
        "CASE WHEN T.DATA_DESCONTO IS NOT NULL AND TRUNC(T.DATA_DESCONTO) >= " + dia + " AND T.DESCONTO > 0"
        " THEN DECODE(T.TIPO_DESCONTO, 'P', T.DESCONTO * T.VALOR / 100, T.DESCONTO) ELSE 0 END";
    Q_Recibo_layoutA = NovaConsulta(this, "Q_Recibo_layoutA");
    // The fine and the dated discount are dropped when the title's value equals its net value, but
    // daily interest, VALOR_JUROS, ABATIMENTO and the daily discount still count. With value 1000,
    // net 1030, fine 20 and daily interest 1, ten days late gives additions of 20 + 10 = 30. The
    // net itself comes from the view and is not recomputed here. Bank, agency and account are the
    // supplier's and stay null when the payee is a customer.
    Texto(Q_Recibo_layoutA,
          {"SELECT V.VALOR, V.NUMERO_TITULO, V.VALOR_LIQUIDO, V.DATA_VENCIMENTO,",
           "       " + deFavorecido("RAZAO_SOCIAL") + " RAZAO_SOCIAL,",
           "       " + deFavorecido("ENDERECO") + " || ' ' || " + deFavorecido("NUMERO") + " ENDERECO,",
           "       " + deFavorecido("UF") + " UF, " + deFavorecido("CIDADE") + " CIDADE, " + deFavorecido("FONE") + " FONE,",
           "       DECODE(" + deFavorecido("TIPO_PESSOA") + ", 'J', KORVA.FORMATA_CNPJ(" + deFavorecido("CGC") +
               "), KORVA.FORMATA_CPF(" + deFavorecido("CGC") + ")) CGC,",
           "       DECODE(T.CODIGO_CLIENTE, NULL, F.CODIGO_BANCO) CODIGO_BANCO,",
           "       DECODE(T.CODIGO_CLIENTE, NULL, F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA) CODIGO_AGENCIA,",
           "       DECODE(T.CODIGO_CLIENTE, NULL, F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE)"
           " CONTA_CORRENTE_FORNECEDOR,",
           "       UPPER(E.CIDADE) || ', ' || " + Data("V.DATA_VENCIMENTO", false) + " DATA_VENCIMENTO_DESC,",
           "       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,",
           "       NVL(DECODE(V.VALOR, V.VALOR_LIQUIDO, 0, " + multa + "), 0)",
           "       + NVL(CASE WHEN " + dia + " > T.DATA_VENCIMENTO_ORIGINAL",
           "                  THEN TRUNC(" + dia + " - T.DATA_VENCIMENTO_ORIGINAL) * T.MORA_DIARIA ELSE 0 END, 0)",
           "       + NVL(T.VALOR_JUROS, 0) ACRESCIMOS,",
           "       NVL(DECODE(V.VALOR, V.VALOR_LIQUIDO, 0, " + desconto + "), 0)",
           "       + NVL(T.ABATIMENTO, 0)",
           "       + NVL(CASE WHEN T.DATA_VENCIMENTO_ORIGINAL > " + dia,
           "                  THEN TRUNC(T.DATA_VENCIMENTO_ORIGINAL - " + dia + ") * T.DESCONTO_DIARIO ELSE 0 END, 0)"
           " DESCONTOS",
           "  FROM KORVA_FIN.V_TITULO_PAGAR V, KORVA_FIN.TITULO_PAGAR T, KORVA_FIS.EMPRESA E,",
           "       KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C",
           " WHERE " + std::string(kSelecionados),
           "   AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
           "   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE",
           " ORDER BY V.NUMERO_TITULO"});
    DS_Recibo_layoutA = NovaFonte(this, "DS_Recibo_layoutA", Q_Recibo_layoutA);

    Q_Pagamento = NovaConsulta(this, "Q_Pagamento");
    // An aggregate without GROUP BY returns one row even when there are no payments; VALOR_PAGO is
    // then NULL.
    Texto(Q_Pagamento, Pagamentos("SUM(X.VALOR_LIQUIDO) VALOR_PAGO"));
    Q_FormaPagamento = NovaConsulta(this, "Q_FormaPagamento");
    // RPAD also cuts: after "Tipo: " there is room for 24 characters, and after "Documento: " for
    // 24 as well, so longer descriptions lose their end. The number mask holds up to
    // 99.999.999,99; a larger amount prints as # signs.
    std::vector<std::string> formas = Pagamentos(
        "RPAD('Tipo: ' || X.TIPO_TEXTO, 30) TIPO, RPAD('Documento: ' || X.DOCUMENTO_TEXTO, 35) DOCUMENTO,"
        " 'Data: ' || TO_CHAR(X.DATA, 'dd/mm/rrrr') DATA, 'Valor : ' || TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00') VALOR");
    // Added after the union is closed. The X. prefix sorts by the real date; plain DATA would mean
    // the "Data: dd/mm/rrrr" text and would sort by day of the month first.
    formas.push_back(" ORDER BY X.DATA");
    Texto(Q_FormaPagamento, formas);

    // The payments of the date: bank payments no reversal undid, then
    // invoice settlements.
    const std::string selF = std::string("   AND ") + kSelecionados + " AND " + kFavorecido + " = :CODIGO_FORNECEDOR";
    // Counts the title's payments of every date, not just of the chosen day, so that
    // PreparaHistorico can tell a last instalment from a single full payment. Both subqueries must
    // name the type table TB, because kTipoPagamento is written for that alias.
    const std::string qtd =
        std::string("(SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO P2, KORVA_FIN.TIPO_BAIXA TB")
        + " WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TB.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA AND "
        + kTipoPagamento + " AND " + NaoEstornado("P2") + ") + (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_FATURA F2, KORVA_FIN.TIPO_BAIXA TB"
        + " WHERE F2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TB.CODIGO_TIPO_BAIXA = F2.CODIGO_TIPO_BAIXA AND "
        + kTipoPagamento + ")";
    Q_HistoricoPagamento = NovaConsulta(this, "Q_HistoricoPagamento");
    // SUM OVER () repeats the grand total on each row, so it can be read from the first one. The
    // amount is added to the description for invoice settlements, and for bank payments when the
    // title has more than one on that day: two payments of 50 and 70 each show their own value, a
    // single one does not. Ordering by title keeps its rows together, which the observation column
    // relies on.
    Texto(Q_HistoricoPagamento,
          {"SELECT X.DATA_PAGAMENTO, X.DATA_BAIXA, SUM(X.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO, X.QTD_BAIXAS,",
           "       X.DESCRICAO || CASE WHEN X.FATURA = 1 OR COUNT(*) OVER (PARTITION BY X.SEQUENCIAL_TITULO_PAGAR, X.FATURA) > 1",
           "                           THEN ' no valor de ' || X.CIFRA || TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00') END DESCRICAO,",
           "       X.SEQUENCIAL_TITULO_PAGAR, X.NUMERO_TITULO, X.OBSERVACAO",
           "  FROM (SELECT PT.DATA DATA_PAGAMENTO, T.DATA_BAIXA, PT.VALOR_LIQUIDO, " + qtd + " QTD_BAIXAS, 0 FATURA,",
           "               TB.DESCRICAO || DECODE(PT.CODIGO_TIPO_BAIXA, 29, '', ' Nº ' || NVL(MB.DOCUMENTO, 0))",
           "               || ' do Banco ' || NVL(BC.CODIGO_BANCO, 0) || ' - ' || BC.NOME DESCRICAO,",
           "               T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO,",
           "               PT.OBSERVACAO, I.CIFRA, PT.SEQUENCIAL_PAGAMENTO_TITULO ORDEM",
           "          FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.TITULO_PAGAR T,",
           "               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG,",
           "               KORVA_FIN.BANCO BC, KORVA_FIN.INDICE I",
           "         WHERE T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR",
           "           AND TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA AND " + std::string(kTipoPagamento),
           "           AND TRUNC(PT.DATA) = TRUNC(:Data) AND " + NaoEstornado("PT"),
           "           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = PT.SEQUENCIAL_MOVIMENTO_BANCARIO",
           "           AND CC.SEQUENCIAL_CONTA_CORRENTE (+) = MB.SEQUENCIAL_CONTA_CORRENTE",
           "           AND AG.SEQUENCIAL_AGENCIA (+) = CC.SEQUENCIAL_AGENCIA",
           "           AND BC.CODIGO_BANCO (+) = AG.CODIGO_BANCO",
           "           AND I.CODIGO_INDICE (+) = PT.MOEDA_PAGAMENTO",
           selF,
           "        UNION ALL",
           "        SELECT PF.DATA, T.DATA_BAIXA, PF.VALOR, " + qtd + ", 1,",
           "               TB.DESCRICAO || DECODE(PF.CODIGO_TIPO_BAIXA, 29, '', ' Nº ' || T.NUMERO_TITULO) || ' do Banco 0 - ',",
           "               T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ',",
           "               NULL, (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA CK WHERE I.CODIGO_INDICE =",
           "                       DECODE(T.CODIGO_INDICE, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_NACIONAL)),",
           "               PF.ID_PAGAMENTO_FATURA",
           "          FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.TITULO_PAGAR T",
           "         WHERE T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR",
           "           AND TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA AND " + std::string(kTipoPagamento),
           "           AND TRUNC(PF.DATA) = TRUNC(:Data)",
           selF + ") X",
           " ORDER BY X.SEQUENCIAL_TITULO_PAGAR, X.FATURA, X.ORDEM"});
}

// Net amount paid to one payee over the selected titles, whatever the payment date. Key list 0
// must already be filled. The query is closed first so that it runs again with the new payee.
double TF_Titulo_Pagar_DataPagamento::ValorPago(double Favorecido) {
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName("codigo_fornecedor").SetAsFloat(Favorecido);
    Q_Pagamento->Open();
    return Num(Q_Pagamento->FieldByName("VALOR_PAGO").Value());
}

// ---- the reports ----------------------------------------------------------------------------

rpt::TppReport* TF_Titulo_Pagar_DataPagamento::NovoRelatorio(const char* nome, double margem) {
    // The form owns the report. `margem` is in millimetres and is converted to the report's units.
    auto* r = Make<rpt::TppReport>(this, nome).Get();
    r->Title = "Recibo";
    r->Page.SetMargins(rpt::MmToUnits(margem));
    // Logos load when the report starts to print, not when the form is built, so opening the form
    // does no image reading.
    r->BeforePrint = [this](rtl::TObject*) { CarregaLogos(); };
    return r;
}

rpt::TppImage* TF_Titulo_Pagar_DataPagamento::NovoLogo(rpt::TBand* banda, double x, double y) {
    auto* logo = new rpt::TppImage(this);
    logo->SetBand(banda);
    logo->Left = x;
    logo->Top = y;
    logo->Width = 110;
    logo->Height = 46;
    logo->Stretch = true;
    logo->MaintainAspectRatio = true;
    // Registering the image here is what makes CarregaLogos fill it.
    logos_.push_back(logo);
    return logo;
}

void TF_Titulo_Pagar_DataPagamento::CarregaLogos() {
    // Loaded once per image for the form's life; a logo that cannot be read
    // leaves its image empty.
    for (rpt::TppImage* logo : logos_) {
        // Tag 1 marks an image already loaded. After a failure Tag stays 0, so the next print
        // tries again.
        if (logo->Tag != 0) continue;
        // The failure is swallowed per image: a missing logo must not stop the receipt or the
        // remaining images.
        try {
            foundation_detail::CarregaLogotipo(logo);
            logo->Tag = 1;
        } catch (const std::exception&) {
        }
    }
}

// Lays out all six reports by hand, each helper taking the current height and returning the height
// below what it drew. The helpers capture local variables by reference and so serve only during
// this call; the print events, which run later, capture `this` and values instead.
void TF_Titulo_Pagar_DataPagamento::MontaRelatorios() {
    using rpt::NovoCampo;
    using rpt::NovoRotulo;
    ppRecibo = Make<rpt::TppBDEPipeline>(this, "ppRecibo");
    ppRecibo->SetDataSource(DS_Recibo);
    ppReciboA = Make<rpt::TppBDEPipeline>(this, "ppReciboA");
    ppReciboA->SetDataSource(DS_Recibo_layoutA);

    auto texto = [&](rpt::TBand* b, double x, double y, double w, const std::string& s, int tam = 9) {
        return NovoRotulo(this, b, x, y, w, s.c_str(), tam);
    };
    auto vazio = [&](rpt::TBand* b, double x, double y, double w, int tam = 9) {
        return rpt::NovoElemento<rpt::TppLabel>(this, b, x, y, w, tam);
    };
    // Sentences in the body's plain weight.
    auto frase = [&](rpt::TBand* b, double x, double y, double w, const std::string& s) {
        auto* l = vazio(b, x, y, w);
        l->SetCaption(s);
        return l;
    };
    auto memo = [&](rpt::TBand* b, double x, double y, double w) {
        auto* m = rpt::NovoElemento<rpt::TppMemo>(this, b, x, y, w, 8);
        m->Height = 14;
        return m;
    };
    // The header of B to E (F states its own): logo, company and the value box.
    auto cabecalho = [&](rpt::TBand* b, double y, double w, Bloco& k, bool formatado) {
        NovoLogo(b, 0, y);
        texto(b, 120, y, 120, " Recibo", 14)->Height = 22;
        // Each pair is a caption and the column of the company query that fills it.
        const char* campos[][2] = {{"Fone/Fax", "FAX"}, {"Empresa", "RAZAO_SOCIAL"}, {"Filial", "Filial"},
                                   {"Endereço", "Endereço"}, {"Inscr. Est.", "INSCRICAO_ESTADUAL"}, {"CNPJ", "CGC"}};
        double yy = y + 18;
        // The captions' column widens to its longest caption, the values
        // moving right beside it and keeping their right edge.
        std::vector<std::pair<rpt::TppLabel*, rpt::TppLabel*>> linhas;
        double coluna = 110;
        for (auto& c : campos) {
            std::string rotulo = c[0], campo = c[1];
            // For layout F the address line changes its caption, and two columns are swapped for
            // their formatted versions.
            if (formatado && campo == "Filial") rotulo = "Endereço";
            // The comma joins both assignments under this one if; splitting it into two statements
            // would change the column for the other layouts too.
            if (formatado && campo == "INSCRICAO_ESTADUAL") rotulo = "Inscrição Estadual", campo = "INSCRICAO_ESTADUAL_FORMATADO";
            if (formatado && campo == "CGC") campo = "CGC_FORMATADO";
            auto* r = texto(b, 120, yy, coluna, rotulo, 8);
            // The final width is known only after the last caption has been measured, so the
            // labels are placed provisionally here and corrected in the loop below.
            coluna = std::max(coluna, std::ceil(rpt::MeasureTextWidth(rotulo, r->Font)));
            linhas.emplace_back(r, vazio(b, 232, yy, w - 372, 8));
            // Registers the label to be filled by ImprimeRecibo: false takes the column from
            // Q_Empresa_Report, true from Q_Firma.
            empresa_.push_back({linhas.back().second, false, campo});
            yy += 12;
        }
        for (auto& [rotulo, valor] : linhas) {
            rotulo->Width = coluna;
            valor->Left = 120 + coluna + 2;
            // Keeps the right edge at w - 140, ten units short of the value box. At the minimum
            // width of 110 the value starts at 232 and is w - 372 wide; if a caption needs 130, it
            // starts at 252 and is w - 392 wide.
            valor->Width = w - 140 - valor->Left;
        }
        texto(b, w - 130, y + 18, 130, "Valor Recebido", 9);
        texto(b, w - 130, y + 34, 20, "R$", 9);
        k.valorCaixa = vazio(b, w - 110, y + 34, 110, 11);
        k.valorCaixa->Alignment = vcl::taRightJustify;
        // Six lines of 12 after an offset of 18, plus 8 of space, put the next part 98 units below
        // the start.
        return yy + 8;
    };
    // Lines 2 and 3 of a copy: the declaration, the amount and its words,
    // the phrase, the titles and their emission dates.
    auto declaracao = [&](rpt::TBand* b, double y, double w, Bloco& k, const char* recebido, const char* emissao) {
        frase(b, 0, y, 415, recebido);
        // The name of the firm is filled from Q_Firma, as the place in the signature block is.
        empresa_.push_back({vazio(b, 417, y, w - 417), true, "RAZAO_SOCIAL"});
        y += 14;
        frase(b, 0, y, 175, "a importância líquida de R$");
        k.valorLinha = vazio(b, 177, y, 120);
        y += 14;
        k.extenso = vazio(b, 0, y, w);
        // The amount in words can be long, so it wraps within two lines of height before the
        // phrase below.
        k.extenso->WordWrap = true;
        k.extenso->Height = 26;
        y += 28;
        // This wording stands for B, E and F. For C and D PreparaHistorico replaces it with
        // partial, final or total payment.
        k.frase = texto(b, 0, y, w, "referente ao pagamento do(s):");
        y += 14;
        texto(b, 0, y, 70, "Título(s):");
        // Bound to the Q_Recibo row, unlike the amounts: the query already joins the numbers of
        // the payee's titles into one text.
        NovoCampo(this, b, 70, y, w - 70, "NUMERO_TITULO", "", 9)->WordWrap = true;
        y += 14;
        texto(b, 0, y, 120, emissao);
        NovoCampo(this, b, 122, y, w - 122, "EMISSAO", "", 9)->WordWrap = true;
        return y + 14;
    };
    // Lines 4 to 6: the closing sentence (fixed, or filled per receipt when
    // `encerramento` is empty), the place and date, the signature and payee.
    auto assinatura = [&](rpt::TBand* b, double y, double w, Bloco& k, const char* encerramento, const char* cidade,
                          const char* via) {
        // The label is kept in the block because layout F passes an empty sentence here and
        // chooses the wording row by row.
        k.encerramento = frase(b, 0, y, w, encerramento);
        y += 18;
        // `cidade` must be a column of the shared company list, since this label reads Q_Firma:
        // CIDADE for most layouts, CIDADE_UF for F.
        empresa_.push_back({vazio(b, 0, y, 180), true, cidade});
        texto(b, 180, y, 8, ",");
        NovoCampo(this, b, 190, y, 220, "ATUAL_EMISSAO", "", 9);
        texto(b, w - 60, y, 60, via, 8);
        y += 28;
        texto(b, 0, y, 250, "Assinatura");
        y += 14;
        const char* favorecido[][2] = {{"Nome", "RAZAO_SOCIAL_FORNECEDOR"}, {"Endereço", "ENDERECO_FORNECEDOR"},
                                       {"Cidade", "CIDADE_FORNECEDOR"}, {"CPF/CNPJ:", "CGC"}};
        for (auto& f : favorecido) {
            texto(b, 0, y, 70, f[0], 8);
            NovoCampo(this, b, 70, y, w - 70, f[1], "", 8);
            y += 12;
        }
        return y;
    };
    const char* kQuitacao =
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ";
    const char* kFirma = "DECLARO, para os devidos fins de direito, ter recebido da firma";
    // Lines 2 to 6 of B, C and E; `formas` adds the payment lines and the
    // observations (C), `vencimento` the due dates (E).
    auto corpo = [&](rpt::TBand* b, double y, double w, Bloco& k, bool formas, bool vencimento, const char* via) {
        // Layout D does not use this helper, because its declaration, payment lines and signature
        // sit in three different bands.
        y = declaracao(b, y, w, k, kFirma, "Emissão(ões):");
        if (vencimento) {
            texto(b, 0, y, 120, "Vencimento(s):");
            NovoCampo(this, b, 122, y, w - 122, "VENCIMENTO", "", 9)->WordWrap = true;
            y += 14;
        }
        if (formas) {
            texto(b, 0, y, 280, "Através das formas de pagamento:");
            y += 12;
            k.formas = memo(b, 10, y, w - 10);
            y += 50;
            texto(b, 0, y, 120, "Observações:");
            y += 12;
            // Two memos side by side, title on the left and observation on the right; their lines
            // match by position, so both must get the same number of lines.
            k.observacoesTitulo = memo(b, 10, y, 140);
            k.observacoes = memo(b, 150, y, w - 150);
            y += 50;
        }
        return assinatura(b, y, w, k, kQuitacao, "CIDADE", via);
    };

    // B, C, E: one page per receipt row, two copies.
    for (char l : {'B', 'C', 'E'}) {
        auto* r = NovoRelatorio(l == 'B' ? "ppReport1" : l == 'C' ? "ppReport2" : "ppReport5", 6.35);
        (l == 'B' ? ppReport1 : l == 'C' ? ppReport2 : ppReport5) = r;
        r->DataPipeline = ppRecibo;
        const double w = r->Page.PrintableWidth();
        auto* d = new rpt::TppDetailBand(this, r);
        double y = 0;
        for (const char* via : {"1ª Via", "2ª Via"}) {
            // The vector holds pointers, so `k` stays valid when later blocks make the vector
            // grow.
            auto* k = blocos_.emplace_back(std::make_unique<Bloco>()).get();
            k->layout = l;
            y = cabecalho(d, y, w, *k, false);
            // The second copy starts 30 units below the first, in the same detail band, so both
            // print from the same row and show the same receipt.
            y = corpo(d, y, w, *k, l == 'C', l == 'E', via) + 30;
        }
        d->Height = y;
        // Runs before each row prints, when Q_Recibo stands on that row; the labels filled there
        // belong to the current payee.
        d->BeforePrint = [this](rtl::TObject*) { PreenchePorLinha(); };
    }

    // D: one copy per payee, its payment lines row by row.
    {
        ppReport3 = NovoRelatorio("ppReport3", 6.35);
        ppReport3->DataPipeline = ppRecibo;
        const double w = ppReport3->Page.PrintableWidth();
        auto* g = new rpt::TppGroup(this);
        g->SetReport(ppReport3);
        // The group breaks on the payee alone. Q_Recibo sorts by company, payee name and code,
        // which keeps a payee's rows of one company together.
        g->BreakName = "CODIGO_FORNECEDOR";
        g->NewPage = true;
        auto* cab = g->HeaderBand = new rpt::TppGroupHeaderBand(this, ppReport3);
        auto* k = blocos_.emplace_back(std::make_unique<Bloco>()).get();
        k->layout = 'D';
        // The header is drawn first as the inner call, and the height it returns is where the
        // declaration begins.
        double y = declaracao(cab, cabecalho(cab, 0, w, *k, false), w, *k, kFirma, "Emissão(ões):");
        cab->Height = y + 2;
        // One fill per payee, before the header prints, also serves the payment lines of the
        // detail band that follows. The arguments ask for no observations and no limit on lines.
        cab->BeforePrint = [this](rtl::TObject*) { PreparaHistorico(false, 0); };
        auto* d = new rpt::TppDetailBand(this, ppReport3);
        texto(d, 0, 0, 280, "Através das formas de pagamento:");
        k->formas = memo(d, 10, 12, w - 10);
        d->Height = 30;
        auto* rod = g->FooterBand = new rpt::TppGroupFooterBand(this, ppReport3);
        y = assinatura(rod, 4, w, *k, kQuitacao, "CIDADE", "1ª Via");
        rod->Height = y + 4;
    }

    // F: its own block, two copies.
    {
        ppRLayout_F = NovoRelatorio("ppRLayout_F", 5.08);
        ppRLayout_F->DataPipeline = ppRecibo;
        const double w = ppRLayout_F->Page.PrintableWidth();
        auto* d = new rpt::TppDetailBand(this, ppRLayout_F);
        double y = 0;
        for (const char* via : {"1ª Via", "2ª Via"}) {
            auto* k = blocos_.emplace_back(std::make_unique<Bloco>()).get();
            k->layout = 'F';
            // The last argument of the header call asks for the formatted tax number and
            // registration.
            y = declaracao(d, cabecalho(d, y, w, *k, true), w, *k,
                           "DECLARO, para os devidos fins de direito, ter recebido da empresa ", "Data de Emissão:");
            texto(d, 0, y, 280, "Através das formas de Pagamento:");
            y += 12;
            // The shares add up to 1.00 of the printable width, and each memo gives up 2 units as
            // a gap. Their order follows the columns read in PreenchePorLinha: type, document,
            // date, value.
            const double larguras[] = {0.28, 0.34, 0.18, 0.20};
            double x = 0;
            for (int i = 0; i < 4; ++i) {
                k->colunas[i] = memo(d, x, y, w * larguras[i] - 2);
                x += w * larguras[i];
            }
            y += 50;
            texto(d, 0, y, 100, "Observação:");
            NovoCampo(this, d, 102, y, w - 102, "OBSERVACAO", "", 9)->WordWrap = true;
            y += 16;
            // The closing sentence starts empty, since it depends on whether the row's titles are
            // settled.
            y = assinatura(d, y, w, *k, "", "CIDADE_UF", via);
            y += 30;
        }
        d->Height = y;
        d->BeforePrint = [this](rtl::TObject*) { PreenchePorLinha(); };
    }

    // A: one receipt per title.
    {
        ppReport4 = NovoRelatorio("ppReport4", 6.35);
        // This layout has no logo, so the event set by NovoRelatorio is removed.
        ppReport4->BeforePrint = nullptr;
        ppReport4->DataPipeline = ppReciboA;
        const double w = ppReport4->Page.PrintableWidth();
        auto* d = new rpt::TppDetailBand(this, ppReport4);
        // The left 55 percent holds the amounts and the bank data, the rest the payee's data; `y`
        // and `yd` run down the two columns separately.
        const double meio = w * 0.55;
        double y = 0;
        texto(d, 0, y, meio, "R E C I B O", 14);
        y += 24;
        const char* valores[][2] = {{"VALOR .....................", "VALOR"},
                                    {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                                    {"DESCONTOS...........", "DESCONTOS"},
                                    {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
        for (auto& v : valores) {
            texto(d, 0, y, 150, v[0]);
            texto(d, 150, y, 20, "R$");
            NovoCampo(this, d, 170, y, 100, v[1], "#,0.00;-#,0.00", 9)->Alignment = vcl::taRightJustify;
            y += 14;
        }
        y += 6;
        NovoCampo(this, d, 0, y, meio, "RECEBEMOS_DE", "", 9);
        y += 14;
        texto(d, 0, y, 110, "A Importância de :");
        auto* extensoA = vazio(d, 110, y, meio - 110);
        extensoA->WordWrap = true;
        extensoA->Height = 26;
        extensoA->SetName("ppExtensoA");
        y += 28;
        texto(d, 0, y, 80, "Referente a:");
        NovoCampo(this, d, 80, y, meio - 80, "NUMERO_TITULO", "", 9);
        y += 14;
        texto(d, 0, y, 50, "BANCO");
        NovoCampo(this, d, 50, y, 40, "CODIGO_BANCO", "", 9);
        texto(d, 95, y, 55, "AGENCIA");
        NovoCampo(this, d, 150, y, 60, "CODIGO_AGENCIA", "", 9);
        texto(d, 215, y, 70, "C/ CORRENTE");
        NovoCampo(this, d, 285, y, 90, "CONTA_CORRENTE_FORNECEDOR", "", 9);
        // Starts level with the first amount line, just below the heading.
        double yd = 24;
        for (const char* c : {"DATA_VENCIMENTO_DESC", "RAZAO_SOCIAL", "ENDERECO", "CIDADE", "UF"}) {
            NovoCampo(this, d, meio + 10, yd, w - meio - 10, c, "", 9);
            yd += 14;
        }
        texto(d, meio + 10, yd, 60, "CNPJ/CPF:", 9);
        NovoCampo(this, d, meio + 70, yd, w - meio - 70, "CGC", "", 9);
        yd += 14;
        texto(d, meio + 10, yd, 60, "FONE:", 9);
        NovoCampo(this, d, meio + 70, yd, w - meio - 70, "FONE", "", 9);
        // `y` is still the top of the last line at this point, 142 against 108 on the right, so
        // the added 40 covers that line and leaves space below: 182 in all.
        d->Height = std::max(y, yd) + 40;
        // The words are computed for each title from the row being printed. The label is captured
        // by value because the local pointer is gone by then.
        d->BeforePrint = [this, extensoA](rtl::TObject*) {
            Extenso1->SetValue(Num(Q_Recibo_layoutA->FieldByName("VALOR").Value()));
            extensoA->SetCaption("(" + Extenso1->Text() + ")");
        };
    }
}

// Fills the blocks of layouts C and D for the payee in the current Q_Recibo row, using the
// payments of the chosen date. It leaves their total in v_valor_titulo. MaximoLinhas 0 means no
// limit on the payment lines.
void TF_Titulo_Pagar_DataPagamento::PreparaHistorico(bool ComObservacoes, int MaximoLinhas) {
    v_valor_titulo = 0;
    std::string frase;
    std::vector<std::string> formas, titulosObs, observacoes;
    Q_HistoricoPagamento->Close();
    Q_HistoricoPagamento->ParamByName("CODIGO_FORNECEDOR").SetAsFloat(Num(Q_Recibo->FieldByName("CODIGO_FORNECEDOR").Value()));
    // An empty date is bound as null, which matches no payment: the total is then 0 and the phrase
    // and memos are blank.
    Q_HistoricoPagamento->ParamByName("Data").SetValue(
        data_pagamento->EditValue().IsNullOrEmpty() ? rtl::Variant(rtl::Null) : rtl::Variant(rtl::DateOf(data_pagamento->Date())));
    Q_HistoricoPagamento->Open();
    db::TQuery& h = *Q_HistoricoPagamento;
    if (!h.IsEmpty()) {
        h.First();
        // Tested on the first row: the payment is partial when the title is still open or was
        // settled on a day other than the payment's. Times of day are dropped before comparing.
        const bool difere = h.FieldByName("DATA_BAIXA").IsNull() ||
                            rtl::DateOf(h.FieldByName("DATA_BAIXA").AsDateTime()) !=
                                rtl::DateOf(h.FieldByName("DATA_PAGAMENTO").AsDateTime());
        const int qtd = int(Num(h.FieldByName("QTD_BAIXAS").Value()));
        // A title settled on the payment day reads "final" when it took several payments and
        // "total" when it took one. For example, the third of three instalments is final, if it
        // settles the title.
        if (difere) frase = "referente ao pagamento parcial do(s):";
        else frase = qtd > 1 ? "referente ao pagamento final do(s):" : "referente ao pagamento total do(s):";
        v_valor_titulo = Num(h.FieldByName("TOTAL_VALOR_LIQUIDO").Value());
        // Starts at a value no title key is expected to have, so the first observation shows its
        // title number.
        double tituloAnterior = -1;
        for (; !h.Eof(); h.Next()) {
            // The limit applies to the printed lines and not to the total, which comes from the
            // query: with six payments and a limit of 4, four lines print and the amount covers
            // all six.
            if (MaximoLinhas == 0 || int(formas.size()) < MaximoLinhas) formas.push_back(h.FieldByName("DESCRICAO").AsString());
            const std::string obs = h.FieldByName("OBSERVACAO").AsString();
            // At most four observations are kept; payments without one take no line.
            if (ComObservacoes && !obs.empty() && observacoes.size() < 4) {
                const double titulo = Num(h.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
                // A title number is printed once per run of its observations. The blank keeps the
                // two memos on the same line count, so that each observation stays beside its
                // title.
                titulosObs.push_back(titulo != tituloAnterior ? h.FieldByName("NUMERO_TITULO").AsString() : " ");
                observacoes.push_back(obs);
                tituloAnterior = titulo;
            }
        }
    }
    Extenso1->SetValue(v_valor_titulo);
    // Both copies of the layout get the same texts. Assigning even when there were no payments
    // clears what the previous payee left.
    for (auto& bloco : blocos_) {
        Bloco* k = bloco.get();
        if (k->layout != layout_) continue;
        k->frase->SetCaption(frase);
        k->valorCaixa->SetCaption(Valor2(v_valor_titulo));
        k->valorLinha->SetCaption(Valor2(v_valor_titulo));
        k->extenso->SetCaption("(" + Extenso1->Text() + ")");
        auto preenche = [](rpt::TppMemo* m, const std::vector<std::string>& ls) {
            // D has no observation memos, so their pointers are null here.
            if (!m) return;
            m->Lines.Clear();
            for (const std::string& l : ls) m->Lines.Add(l);
        };
        preenche(k->formas, formas);
        preenche(k->observacoesTitulo, titulosObs);
        preenche(k->observacoes, observacoes);
    }
}

// Fills the current row's receipt for B, C, E and F. C takes the payments of the chosen day from
// PreparaHistorico; the others take the net amount paid on any date.
void TF_Titulo_Pagar_DataPagamento::PreenchePorLinha() {
    if (layout_ == 'C') {
        PreparaHistorico(true, 4);
        return;
    }
    const double favorecido = Num(Q_Recibo->FieldByName("CODIGO_FORNECEDOR").Value());
    const double pago = ValorPago(favorecido);
    // The words repeat the amount in figures: the payee signs one amount.
    Extenso1->SetValue(pago);
    std::vector<std::string> colunas[4];
    if (layout_ == 'F') {
        // Reopened for each row, because the payee changes from row to row.
        Q_FormaPagamento->Close();
        Q_FormaPagamento->ParamByName("codigo_fornecedor").SetAsFloat(favorecido);
        Q_FormaPagamento->Open();
        // Same order as the four memos of the block; each payment adds one line to each of them,
        // so the lines read across.
        const char* campos[] = {"TIPO", "DOCUMENTO", "DATA", "VALOR"};
        for (Q_FormaPagamento->First(); !Q_FormaPagamento->Eof(); Q_FormaPagamento->Next())
            for (int i = 0; i < 4; ++i) colunas[i].push_back(Q_FormaPagamento->FieldByName(campos[i]).AsString());
    }
    // The query gives 1 when the titles of the row have a settlement date and 0 when they are
    // open; the two are never mixed in one row, because the flag is part of the grouping.
    const bool quitado = Q_Recibo->FieldByName("BAIXA_LIQUIDADA").AsString() != "0";
    for (auto& bloco : blocos_) {
        Bloco* k = bloco.get();
        if (k->layout != layout_) continue;
        k->valorCaixa->SetCaption(Valor2(pago));
        k->valorLinha->SetCaption(Valor2(pago));
        k->extenso->SetCaption("(" + Extenso1->Text() + ")");
        if (layout_ == 'F') {
            for (int i = 0; i < 4; ++i) {
                k->colunas[i]->Lines.Clear();
                for (const std::string& l : colunas[i]) k->colunas[i]->Lines.Add(l);
            }
            // The full release is worded only for settled titles. For open ones the payee just
            // acknowledges the money, since more may still be due.
            k->encerramento->SetCaption(quitado ? "Por ser verdade, firmo o presente recibo, dando ampla, geral e "
                                                  "irrevogável quitação, nada mais tendo a receber. "
                                                : "Por ser verdade, firmo o presente recibo. ");
        }
    }
}

// ---- the browse's "&Recibo" -----------------------------------------------------------------

void TF_Titulo_Pagar_DataPagamento::ImprimeRecibo(TF_Titulo_Pagar& Browse) {
    // Entry point called with the browse, whose query must be open and not empty; otherwise
    // nothing happens. It reads the browse's selection and builds on its current row, which has to
    // be among the selected ones.
    db::TQuery& q = *Browse.Q_TituloPagar;
    vcl::TDBGrid* grade = Browse.DBGrid1;
    // 1
    if (!q.Active() || q.IsEmpty()) return;
    // 2
    if (grade->SelectedRows.Count() == 0 || !grade->SelectedRows.CurrentRowSelected()) {
        Foca(grade);
        Informacao("ATENÇÃO: É necessário selecionar o(s) Título(s) !");
    }
    // 3
    const rtl::Variant atual = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // The key, number and company of the current row are read before the loop below moves the
    // query to the other selected rows.
    const std::string numeroAtual = q.FieldByName("NUMERO_TITULO").AsString();
    const rtl::Variant empresa = q.FieldByName("CODIGO_EMPRESA").Value();
    // Emptying the list first keeps titles of an earlier run out of this one, since all the
    // receipt queries read the same list.
    U_KORVA::LimpaClausulaIn(0);
    {
        // Visiting the selected rows moves the browse's cursor, so its place is remembered and
        // restored if the bookmark is still valid.
        db::TBookmark marca = q.GetBookmark();
        for (int i = 0; i < grade->SelectedRows.Count(); ++i) {
            q.GotoBookmark(grade->SelectedRows[i]);
            U_KORVA::InsereClausulaIn(0, q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        }
        if (q.BookmarkValid(marca)) q.GotoBookmark(marca);
    }
    // 4
    for (db::TQuery* e : {Q_Empresa_Report, Q_Firma}) {
        // Closed and reopened with the company of the current row; the headers of all receipts of
        // the run show this one company.
        e->Close();
        e->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        e->Open();
    }
    // The company's and the firm's texts of every receipt of this run.
    for (const CampoEmpresa& c : empresa_)
        if (db::TField* f = (c.Firma ? Q_Firma : Q_Empresa_Report)->FindField(c.Coluna)) c.Rotulo->SetCaption(f->AsString());
    // 5
    layout_ = Layout(rtl::VarToStr(U_KORVA::RetornaConfiguracao("IMPRIME_RECIBO_PAGAR")));
    rpt::TppReport* relatorio = nullptr;
    if (layout_ == 'A') {
        // 6
        Q_Recibo_layoutA->Close();
        // Reopened on each run so that it reads the key list just written.
        Q_Recibo_layoutA->Open();
        relatorio = ppReport4;
    } else {
        // 7
        if (layout_ == 'C' || layout_ == 'D') {
            // Proposes the latest payment date of the current title, among payments proper and
            // without reversed ones. The other selected titles have no part in it. MAX over no
            // rows gives null, which the next line reports.
            const rtl::Variant ultima = Valor(
                {"SELECT MAX(DATA) FROM (",
                 "SELECT PT.DATA FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TIPO_BAIXA TB",
                 " WHERE PT.SEQUENCIAL_TITULO_PAGAR = :T AND TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA AND " +
                     std::string(kTipoPagamento) + " AND " + NaoEstornado("PT"),
                 "UNION ALL",
                 "SELECT PF.DATA FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TIPO_BAIXA TB",
                 " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :T AND TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA AND " +
                     std::string(kTipoPagamento) + ")"},
                {{"T", atual}});
            if (ultima.IsNullOrEmpty()) Advertencia("Não existe Pagamento nesta data!");
            data_pagamento->SetDate(rtl::DateOf(ultima.AsDateTime()));
            // Leaving the dialog any other way than OK ends the run with nothing printed.
            if (ShowModal() != vcl::mrOk) return;
        }
        // 8 A date outside the plausible window prints no date at all.
        rtl::Variant data(rtl::Null);
        // B, E and F leave the date null, and their receipts show today's date.
        if ((layout_ == 'C' || layout_ == 'D') && !data_pagamento->EditValue().IsNullOrEmpty()) {
            const rtl::TDateTime d = rtl::DateOf(data_pagamento->Date());
            const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
            // Accepts 1 January 1970 up to 3650 days after the server's date, both ends included.
            // Outside it the date stays null, and under C and D Q_Recibo then finds no title.
            if (d >= rtl::EncodeDate(1970, 1, 1) && d <= rtl::IncDay(hoje, 3650)) data = rtl::Variant(d);
        }
        Q_Recibo->Close();
        Q_Recibo->ParamByName("data").SetValue(data);
        Q_Recibo->Open();
        // 9
        const double primeiro = Q_Recibo->IsEmpty() ? 0 : Num(Q_Recibo->FieldByName("CODIGO_FORNECEDOR").Value());
        if (ValorPago(primeiro) <= 0) Advertencia("Não existe pagamento para o título " + numeroAtual + "!");
        // 10
        relatorio = layout_ == 'B' ? ppReport1 : layout_ == 'C' ? ppReport2 : layout_ == 'D' ? ppReport3
                                                                  : layout_ == 'E' ? ppReport5 : ppRLayout_F;
    }
    // 11
    relatorio->DeviceType = "Screen";
    // Clears the state of an earlier print of the same report object, which lives as long as the
    // form.
    relatorio->Reset();
    U_Preview::MostraRelatorio(&Browse, relatorio);
}
