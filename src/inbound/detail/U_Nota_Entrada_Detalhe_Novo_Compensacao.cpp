// What the supplier was already paid against an inbound note: the balance
// of the advances linked to the note that the note does not settle becomes
// the note's reimbursement, at once or after a question, per company.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// The company, the companies it is a branch of, and the branches of both.
std::string CondicaoGrupoEmpresa(const char* coluna) {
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
const char* const kRessarcido = "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR)";

std::string SqlRessarcimento() {
    const std::string aberto = std::string("T.VALOR - (") + kPagoAdiantamento +
                               " + NVL(KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)"
                               " + " + kRessarcido + ")";
    const std::string ressarcimentoAberto =
        "NVL((SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))"
        "       FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR"
        "      WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0)";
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
    return "SELECT /*PRG #1754*/ R.*, SUM(R.SALDO_COMPENSAR) OVER () TOTAL_SALDO_COMPENSAR"
           "  FROM (" + linhas + ") R"
           " WHERE R.SALDO_COMPENSAR > 0"
           " ORDER BY R.SEQUENCIAL_TITULO_PAGAR";
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraCompensacao() {
    Qr_Ressarcimento->SQL().SetText(SqlRessarcimento());
    Qr_Ressarcimento->BeforeOpen = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Qr_RessarcimentoBeforeOpen);
}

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
    return q.IsEmpty() ? "N" : q.Fields(0).AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::calculaRessarcimento() {
    db::TQuery& n = Nota();
    double valor = 0;
    if (V_Ressarcimento_Automatico != "N") {
        Qr_Ressarcimento->Close();
        Qr_Ressarcimento->Open();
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
            if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) valor = 0;
        }
    }
    if (!NotaEditando()) n.Edit();
    n.FieldByName("VALOR_RESSARCIMENTO").SetAsFloat(valor);
}
