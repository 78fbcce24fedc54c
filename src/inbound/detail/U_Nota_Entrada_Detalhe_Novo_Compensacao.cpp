// What the supplier was already paid against an inbound note: the balance
// of the advances linked to the note that the note does not settle becomes
// the note's reimbursement, at once or after a question, per company.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// The company, the companies it is a branch of, and the branches of both.
std::string CondicaoGrupoEmpresa(const char* coluna) {
    // FILIAL is read in both directions: the rows where the company is the branch give its
    // parents, and the rows where it or one of those parents is the parent give the branches. If
    // company 1 has branches 2 and 3, a note of company 2 matches 2, then 1, then 2 and 3, which
    // UNION reduces to 1, 2 and 3. The DUAL row keeps a company with no FILIAL row matching
    // itself.
    return std::string(coluna) +
           " IN (SELECT :CODIGO_EMPRESA FROM DUAL"
           "      UNION SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA"
           "      UNION SELECT FI.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL FI"
           "             WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA"
           "                OR FI.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F2"
           "                                          WHERE F2.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";
}

// Of an advance title T with its advance AF: what the note instalments,
// the payments made with it and its reimbursements already took.
const char* const kPagoAdiantamento =
    "NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN"
    " WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)";
// This fragment and kPagoAdiantamento are spliced into larger statements, so a query that uses
// them must alias TITULO_PAGAR as T and ADIANTAMENTO_FORNECEDOR as AF.
const char* const kRessarcido = "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR)";

// What is still open of the advance title: its value less the instalments,
// the offsets and the reimbursements that took it.
std::string AbertoAdiantamento() {
    // An advance of 1000 with 600 in note instalments, 50 in offsets and 100 in reimbursements
    // gives 1000 - (600 + 0 + 50 + 100) without that zero, that is 250 still open. The parentheses
    // matter: without them just the first deduction would be subtracted and the others added.
    return std::string("T.VALOR - (") + kPagoAdiantamento +
           " + NVL(KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)"
           " + " + kRessarcido + ")";
}

// What the advance's reimbursement receivables still hold open.
std::string RessarcimentoAberto() {
    // The NVL turns the null sum of an advance without reimbursement receivables into 0. A null
    // here would make the whole balance null, and the test for a balance above zero would then
    // drop the row.
    return "NVL((SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))"
           "       FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR"
           "      WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0)";
}

// Builds the query behind calculaRessarcimento: one row per advance title tied to the note, with
// the note's total repeated on each. Qr_RessarcimentoBeforeOpen supplies the binds, so a parameter
// added here has to be set there too.
std::string SqlRessarcimento() {
    const std::string aberto = AbertoAdiantamento();
    const std::string ressarcimentoAberto = RessarcimentoAberto();
    // For an advance of 1000 with 250 open and 40 still open in reimbursement receivables,
    // SALDO_ADIANTAMENTO is 1000 - 40 = 960 and SALDO_COMPENSAR is 250 - 40 = 210. The
    // availability test at the end leaves the offsets out; an advance used up by offsets falls out
    // in the outer query instead, where its balance is not above zero.
    const std::string linhas =
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.VALOR VALOR_SALDO,"
        "       T.VALOR - " + ressarcimentoAberto + " SALDO_ADIANTAMENTO,"
        "       (" + aberto + ") - " + ressarcimentoAberto + " SALDO_COMPENSAR,"
        "       T.CODIGO_FORNECEDOR, T.SEQUENCIAL_NOTA_ENTRADA, AF.ID_ADIANTAMENTO_FORNECEDOR"
        "  FROM KORVA_FIN.TITULO_PAGAR T"
        "  LEFT JOIN KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.ORIGEM IN ('A', 'T')"
        "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND " + TF_Nota_Entrada_Detalhe_Novo::CondicaoGrupoFornecedor("T.CODIGO_FORNECEDOR") +
        "   AND " + CondicaoGrupoEmpresa("T.CODIGO_EMPRESA") +
        // still available: more than its instalments and reimbursements took
        "   AND T.VALOR > " + kPagoAdiantamento + " + " + kRessarcido;
    // The outer level exists because a column alias cannot be tested in the WHERE of its own
    // SELECT. That filter runs before the window sum, so balances of 300, -50 and 200 leave two
    // rows, each carrying a total of 500.
    return "SELECT /*PRG #1754*/ R.*, SUM(R.SALDO_COMPENSAR) OVER () TOTAL_SALDO_COMPENSAR"
           "  FROM (" + linhas + ") R"
           " WHERE R.SALDO_COMPENSAR > 0"
           " ORDER BY R.SEQUENCIAL_TITULO_PAGAR";
}

// The note's offset receivables, with what their settlement took: the
// invoice receipts of the receivable made by the offset row's settlement
// transaction, each receipt once however many of the transaction's
// settlement types settled the title.
const char* const kTitulosCompensados[] = {
    "SELECT /*PRG #1754*/ R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO, R.DATA_EMISSAO, R.DATA_VENCIMENTO, R.VALOR,",
    "       R.MORA_DIARIA, R.MULTA, I.CIFRA,",
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,",
    "       NVL((SELECT SUM(RF.VALOR_LIQUIDO) FROM KORVA_FIN.RECEBIMENTO_FATURA RF",
    "             WHERE RF.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
    "               AND EXISTS (SELECT 1",
    "                             FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO C, KORVA_FIN.TRANSACAO_RECEBER_PAGAR TRP,",
    "                                  KORVA_FIN.TRANSACAO_TITULO_RECEBER TTR, KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB,",
    "                                  KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS E",
    "                            WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "                              AND C.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER",
    "                              AND TRP.ID_TRANSACAO_LIQUIDACAO = C.ID_TRANSACAO_LIQUIDACAO",
    "                              AND TRP.ID_TRANSACAO_RECEBER_PAGAR = RF.ID_TRANSACAO_RECEBER_PAGAR",
    "                              AND TTR.ID_TRANSACAO_RECEBER_PAGAR = TRP.ID_TRANSACAO_RECEBER_PAGAR",
    "                              AND TTR.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER",
    "                              AND TTB.ID_TRANSACAO_LIQUIDACAO = C.ID_TRANSACAO_LIQUIDACAO",
    "                              AND E.ID_TRANSACAO_TIPO_BAIXA = TTB.ID_TRANSACAO_TIPO_BAIXA",
    "                              AND E.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER)), 0)",
    "         VALOR_COMPENSADO",
    "  FROM KORVA_FIN.TITULO_RECEBER R, KORVA_FIN.INDICE I",
    " WHERE R.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.SEQUENCIAL_TITULO_RECEBER FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO C",
    "                                        WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)",
    "   AND I.CODIGO_INDICE(+) = R.CODIGO_INDICE",
    " ORDER BY R.DATA_VENCIMENTO, R.SEQUENCIAL_TITULO_RECEBER"};

}  // namespace

// Lists the advances open to the supplier and company groups, whether or not they are tied to a
// note, while SqlRessarcimento is limited to those of one note. Both share the same balance
// fragments, so a change to what counts as taken reaches the two queries together.
std::string TF_Nota_Entrada_Detalhe_Novo::SqlTitulosAdiantamento() {
    const std::string aberto = AbertoAdiantamento();
    const std::string ressarcimentoAberto = RessarcimentoAberto();
    // The order's year and number come out as 0 when the advance has none, so they can be compared
    // as plain numbers and such advances sort first. OC, the text shown, stays null unless both
    // parts are filled: 2024 and 15 read 2024/15, while 2024 and 0 show nothing. The outer SELECT
    // is there so that VALOR_ABERTO can be filtered by its alias.
    return "SELECT /*PRG 1766*/ X.* FROM ("
           "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
           "       T.VALOR, " + aberto + " VALOR_ABERTO, " + ressarcimentoAberto + " RESSARCIMENTO_ABERTO, T.DATA_BAIXA,"
           "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos',"
           "              'P', 'Previsões', '') DESCRICAO_ORIGEM,"
           "       T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
           "       CASE WHEN NVL(AF.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(AF.NUMERO_ORDEM_COMPRA, 0) <> 0"
           "            THEN AF.ANO_ORDEM_COMPRA || '/' || AF.NUMERO_ORDEM_COMPRA END OC,"
           "       NVL(AF.ANO_ORDEM_COMPRA, 0) ANO_ORDEM_COMPRA, NVL(AF.NUMERO_ORDEM_COMPRA, 0) NUMERO_ORDEM_COMPRA"
           "  FROM KORVA_FIN.TITULO_PAGAR T"
           "  LEFT JOIN KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
           "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
           " WHERE T.ORIGEM IN ('A', 'T')"
           "   AND " + CondicaoGrupoFornecedor("T.CODIGO_FORNECEDOR") +
           "   AND " + CondicaoGrupoEmpresa("T.CODIGO_EMPRESA") +
           // available: never tied, or worth more than what was taken of it
           "   AND ((T.SEQUENCIAL_NOTA_ENTRADA IS NULL AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN"
           "          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
           "        OR T.VALOR > " + kPagoAdiantamento + " + " + kRessarcido + ")) X"
           " WHERE X.VALOR_ABERTO > 0"
           " ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA, X.SEQUENCIAL_TITULO_PAGAR";
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraCompensacao() {
    // The text is set once here and the values are bound at each opening, so closing and reopening
    // the query is enough to recompute the balances for the current note.
    Qr_Ressarcimento->SQL().SetText(SqlRessarcimento());
    Qr_Ressarcimento->BeforeOpen = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Qr_RessarcimentoBeforeOpen);

    // the note's offset receivables, on their page
    Q_Titulo_Compensacao->SQL().Clear();
    // The array is one statement cut into lines, and their order is part of the SQL.
    for (const char* l : kTitulosCompensados) Q_Titulo_Compensacao->SQL().Add(l);
    // The display formats are put on after each opening, when the query's fields are there to take
    // them.
    Q_Titulo_Compensacao->AfterOpen = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_CompensacaoAfterOpen);
    DS_Titulo_Compensacao = vcl::Make<db::TDataSource>(this, "DS_Titulo_Compensacao");
    DS_Titulo_Compensacao->SetDataSet(Q_Titulo_Compensacao);
    grd_TitulosCompensados = vcl::Make<vcl::TcxGrid>(this, tbsTituloReceber, "grd_TitulosCompensados").Align(vcl::alClient);
    grd_TitulosCompensados->PopupMenu = PopupMenu3;
    view_TitulosCompensados = inbound_detalhe::ListaSomenteLeitura(
        this, grd_TitulosCompensados, "view_TitulosCompensados", DS_Titulo_Compensacao,
        {{"Vencimento", "DATA_VENCIMENTO", 80, nullptr}, {"Chave", "SEQUENCIAL_TITULO_RECEBER", 70, nullptr},
         {"Título", "NUMERO_TITULO", 100, nullptr}, {"Moeda", "CIFRA", 45, nullptr},
         {"Mora Diária", "MORA_DIARIA", 70, nullptr}, {"Multa", "MULTA", 70, nullptr},
         {"Valor", "VALOR", 90, ",0.00"}, {"Valor Aberto", "VALOR_ABERTO", 90, ",0.00"},
         {"Valor Compensado", "VALOR_COMPENSADO", 100, ",0.00"}});
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_CompensacaoAfterOpen(db::TDataSet&) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "MULTA", "MORA_DIARIA", "VALOR_COMPENSADO"})
        FormataCampo(Q_Titulo_Compensacao, c, ",0.00");
}

// Ties to the note the settled advance of each delivered purchase order, telling the user about
// each one, until the note's instalments are covered. Adiantamentos must carry the order's year
// and number, DATA_BAIXA and the title's key and number; its own filter is replaced on the way.
void TF_Nota_Entrada_Detalhe_Novo::vinculaAdiantamentoOrdemCompra(db::TQuery* Adiantamentos,
                                                                  db::TQuery* OrdensEntregues, double ValorNota,
                                                                  double SequencialNotaEntrada) {
    if (!Tem(OrdensEntregues)) return;
    const rtl::Variant nota(SequencialNotaEntrada);
    // Sums what the note's instalments have paid: over the whole note when extra is empty, or for
    // one advance title when extra adds that condition.
    auto pago = [&](const char* extra, const rtl::Variant& titulo) {
        Consulta q;
        q.Linha("SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA")
            .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
            .Linha(extra);
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
        // The title parameter is in the statement just when extra brings it, so it is bound under
        // the same condition.
        if (*extra) q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
        q.Open();
        return q.IsEmpty() ? 0.0 : NumV(q.Fields(0).Value());
    };
    for (OrdensEntregues->First(); !OrdensEntregues->Eof(); OrdensEntregues->Next()) {
        // 1, 2
        if (Centavos(pago("", rtl::Variant())) >= Centavos(ValorNota)) continue;
        // Reaching this point means the instalments do not yet cover the note. The sum is read
        // again for each order, and a note worth 0 counts as covered from the start, so no advance
        // is tied to it.
        const rtl::Variant ano = OrdensEntregues->FieldByName("ANO_ORDEM_COMPRA").Value();
        const rtl::Variant numero = OrdensEntregues->FieldByName("NUMERO_ORDEM_COMPRA").Value();
        // the order's year and number go into the filter as numbers
        Adiantamentos->SetFilter("ANO_ORDEM_COMPRA = " + Numero(ano) + " and NUMERO_ORDEM_COMPRA = " + Numero(numero));
        Adiantamentos->SetFiltered(true);
        Adiantamentos->First();
        // An advance without DATA_BAIXA has not been settled and is left alone. Just the first row
        // of the filtered list is looked at, so one pass ties at most one advance per order row.
        if (!Adiantamentos->IsEmpty() && !Adiantamentos->FieldByName("DATA_BAIXA").IsNull()) {
            const rtl::Variant titulo = Adiantamentos->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
            const std::string numeroTitulo = Adiantamentos->FieldByName("NUMERO_TITULO").AsString();
            Consulta u;
            u.Linha("UPDATE /*PRG #1754*/ KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                .Linha(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
            u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
            u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
            u.ExecSQL();
            // Read after the update, and for this title alone, so the message shows what the
            // note's instalments record against this advance and not the note's total.
            const double compensado = pago(" AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR", titulo);
            vcl::MessageDlg("Atenção! Adiantamento gerado a partir da Ordem de Compra " + rtl::VarToStr(ano) + "/" +
                                rtl::VarToStr(numero) + " incluído automaticamente.\rTítulo: " + numeroTitulo +
                                " Valor Compensado: " + rtl::FormatFloat("0.00", compensado),
                            vcl::mtInformation, vcl::mbOK);
        }
        // The filter is removed before the next order sets its own, and the reopening makes the
        // list reflect the title just updated.
        Adiantamentos->SetFiltered(false);
        Adiantamentos->SetFilter("");
        Adiantamentos->Close();
        Adiantamentos->Open();
    }
}

// Runs before each opening of Qr_Ressarcimento and takes the values from the current note.
// CODIGO_EMPRESA appears several times in the text but is one named parameter here, set once.
void TF_Nota_Entrada_Detalhe_Novo::Qr_RessarcimentoBeforeOpen(db::TDataSet&) {
    db::TQuery& n = Nota();
    Qr_Ressarcimento->ParamByName("CHAVE_GRUPO").SetAsString(n.FieldByName("CGC_FORNECEDOR").AsString());
    Qr_Ressarcimento->ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    Qr_Ressarcimento->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

std::string TF_Nota_Entrada_Detalhe_Novo::retornaRessarcimentoAutomatico() {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NVL(RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO")
        .Linha("  FROM KORVA_MAT.PARAMETRO_MATERIAIS")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("CODIGO_EMPRESA").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // A company with no parameter row behaves like one whose parameter is null: both give "N".
    return q.IsEmpty() ? "N" : q.Fields(0).AsString();
}

// Works out the note's reimbursement from the mode in V_Ressarcimento_Automatico: "N" gives 0, "P"
// asks first, and another value takes the balance without a question. With "P", a note that
// already has a reimbursement is not asked about again, yet its amount is still recomputed and
// replaced.
void TF_Nota_Entrada_Detalhe_Novo::calculaRessarcimento() {
    db::TQuery& n = Nota();
    double valor = 0;
    if (V_Ressarcimento_Automatico != "N") {
        Qr_Ressarcimento->Close();
        Qr_Ressarcimento->Open();
        // The total is the same on each row, so the first one is enough; with no rows the value
        // stays 0.
        if (!Qr_Ressarcimento->IsEmpty()) valor = Qr_Ressarcimento->FieldByName("TOTAL_SALDO_COMPENSAR").AsFloat();
        // with nothing to compensate there is nothing to ask about
        if (V_Ressarcimento_Automatico == "P" && Centavos(Num(n, "VALOR_RESSARCIMENTO")) == 0 && Centavos(valor) > 0) {
            auto f = [](double v) { return rtl::FormatFloat("#,###,##0.00", v); };
            const double adiantamento =
                Qr_Ressarcimento->IsEmpty() ? 0.0 : Qr_Ressarcimento->FieldByName("SALDO_ADIANTAMENTO").AsFloat();
            const std::string pergunta = "O(s) adiantamentos(s) selecionados(s) de (R$ " + f(adiantamento) +
                                         ") ultrapassam o Valor do Acerto (R$ " + f(Num(n, "VALOR_TOTAL")) +
                                         "), restando um Saldo a Compensar de (R$ " + f(valor) +
                                         ").  Deseja gerar um ressarcimento neste valor?";
            // Closing the question in another way than Yes counts as a refusal, and the note gets
            // a reimbursement of 0.
            if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) valor = 0;
        }
    }
    // The field is written on every path, so an amount left from an earlier calculation is cleared
    // too. The note stays in edit and saving it is left to the caller, as b_baixarClick does with
    // Grava.
    if (!NotaEditando()) n.Edit();
    n.FieldByName("VALOR_RESSARCIMENTO").SetAsFloat(valor);
}
