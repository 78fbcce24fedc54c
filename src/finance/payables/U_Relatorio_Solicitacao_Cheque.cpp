#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "report/Roles.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using vcl::Make;

TF_Relatorio_Solicitacao_Cheque* F_Relatorio_Solicitacao_Cheque = nullptr;

using rpt::NovoCampo;
using rpt::NovoRotulo;

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_Relatorio_Solicitacao_Cheque");
    SetCaption("Solicitação de Cheque");
    ClearOnFree(F_Relatorio_Solicitacao_Cheque);
    Q_Relatorio = Make<db::TQuery>(this, "Q_Relatorio");
    Q_Relatorio->SetDatabaseName("Data_Base");
    DS_Relatorio = Make<db::TDataSource>(this, "DS_Relatorio");
    DS_Relatorio->SetDataSet(Q_Relatorio);

    // No bands of titles and totals: each title fills its own form.
    auto& r = *(QuickRep1 = Make<rpt::TQuickRep>(this, "QuickRep1"));
    r.SetDataSet(Q_Relatorio);
    r.Title = "Solicitação de Cheque";
    r.Page.SetMargins(rpt::MmToUnits(10));
    const double largura = r.Page.PrintableWidth();
    auto* folha = new rpt::TQRBand(this, &r);
    folha->SetName("QRBandFolha");
    folha->Height = 300;
    NovoRotulo(this, folha, 0, 0, largura, "SOLICITAÇÃO DE CHEQUE", 14);
    const struct {
        const char* Rotulo;
        const char* Campo;
        const char* Formato;
    } linhas[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", ""},
                  {"Chave:", "SEQUENCIAL_TITULO_PAGAR", ""},
                  {"Título:", "NUMERO_TITULO", ""},
                  {"Espécie:", "DESCRICAO_ESPECIE", ""},
                  {"Favorecido:", "RAZAO_SOCIAL_FORNECEDOR", ""},
                  {"CNPJ/CPF:", "CGC_FORNECEDOR", ""},
                  {"Emissão:", "DATA_EMISSAO", "dd/mm/yyyy"},
                  {"Vencimento:", "DATA_VENCIMENTO", "dd/mm/yyyy"},
                  {"Valor:", "VALOR", "#,##0.00"},
                  {"Mora:", "VALOR_MORA", "#,##0.00"},
                  {"Desconto:", "VALOR_DESCONTO", "#,##0.00"},
                  {"Finalidade:", "FINALIDADE_CHEQUE", ""},
                  {"Observação:", "OBSERVACAO", ""}};
    double y = 30;
    for (const auto& l : linhas) {
        NovoRotulo(this, folha, 0, y, 90, l.Rotulo, 9);
        NovoCampo(this, folha, 95, y, largura - 95, l.Campo, l.Formato, 9);
        y += 16;
    }
    NovoRotulo(this, folha, 0, y + 40, 200, "Solicitante:", 9);
    QRLabelUsuario = rpt::NovoElemento<rpt::TppLabel>(this, folha, 95, y + 40, 200, 9);
    NovoRotulo(this, folha, largura / 2, y + 40, largura / 2, "Autorizado: ______________________", 9);
    folha->Height = y + 70;
}

bool TF_Relatorio_Solicitacao_Cheque::Imprime(const std::vector<double>& Chaves) {
    std::string lista;
    for (double c : Chaves) lista += (lista.empty() ? "" : ", ") + rtl::FormatFloat("0", c);
    Q_Relatorio->Close();
    Q_Relatorio->SQL().Clear();
    Q_Relatorio->SQL().Add("SELECT /*PRG #4043*/ V.*,");
    // Interest runs in whole days past the due date; a title not yet due owes none.
    Q_Relatorio->SQL().Add("       NVL(V.MORA_DIARIA, 0) * GREATEST(TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO), 0) VALOR_MORA,");
    // The discount is a percentage of the value for type 'P', else an amount.
    Q_Relatorio->SQL().Add("       DECODE(T.TIPO_DESCONTO, 'P', NVL(V.VALOR, 0) * NVL(V.DESCONTO, 0) / 100, "
                           "NVL(V.DESCONTO, 0)) VALOR_DESCONTO");
    Q_Relatorio->SQL().Add("  FROM KORVA_FIN.V_TITULO_PAGAR V, KORVA_FIN.TITULO_PAGAR T");
    Q_Relatorio->SQL().Add(" WHERE T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR");
    // The keys are the list's own numbers.
    Q_Relatorio->SQL().Add("   AND V.SEQUENCIAL_TITULO_PAGAR IN (" + lista + ")");
    Q_Relatorio->SQL().Add(" ORDER BY V.SEQUENCIAL_TITULO_PAGAR");
    Q_Relatorio->Open();
    // Closed whatever the print does; a failing close never hides the
    // print's own error.
    rtl::TFinally fecha([this] { Q_Relatorio->Close(); });
    QRLabelUsuario->SetCaption(U_KORVA::RetornaUsuario());
    QuickRep1->Reset();
    return QuickRep1->PrintWithDialog();
}
