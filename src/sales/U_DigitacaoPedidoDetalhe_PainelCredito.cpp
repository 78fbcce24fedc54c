// The order detail's customer credit panel: each time the credit query
// opens, its amounts are formatted, the balance and the refresh note
// coloured, and one of the credit actions shown: the logo of an outside
// credit analysis, or the refresh and the credit-request buttons.
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using namespace pedido_detalhe;

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(db::TDataSet& DataSet) {
    // 1.
    for (const char* c : {"valor_limite_pedido_rede", "valor_limite_pedido", "valor_debito_total", "valor_credito_total",
                          "valor_disponivel", "valor_disponivel_exibicao", "valor_debito_financeiro",
                          "valor_tolerancia_ctg", "valor_debito_pedidos_pendentes", "VALOR_DEBITO_PED_EXIBICAO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = "#,###,###,##0.00";

    // 2-3. An outdated limit reads red; so does a balance used up.
    auto numero = [&](const char* c) {
        db::TField* f = DataSet.FindField(c);
        return f && !f->IsNull() && !DataSet.IsEmpty() ? f->AsFloat() : 0.0;
    };
    dbObsAtualizacaoLimiteCredito->Font.Color = numero("situacao_atualizacao") != 0 ? vcl::clBlack : vcl::clRed;
    const vcl::TColor saldo = numero("valor_disponivel") <= 0 ? vcl::clRed : vcl::clNavy;
    dbSaldoC->Font.Color = saldo;
    dbSaldoR->Font.Color = saldo;

    // 4. A customer analysed by an outside service shows its logo alone.
    if (numero("forma_analise_credito") == 2) {
        pnlLogoAnaliseCredito->SetVisible(true);
        dbObsAtualizacaoLimiteCredito->SetVisible(false);
        btnAtualizaLimiteCredito->SetVisible(false);
        B_SolicitaCredito->SetVisible(false);
        Q_LogoAnaliseCredito->Close();
        db::TField* cliente = DataSet.FindField("codigo_cliente");
        Q_LogoAnaliseCredito->ParamByName("codigo_cliente")
            .SetValue(cliente ? cliente->Value() : MainTable->FieldByName("CODIGO_CLIENTE").Value());
        Q_LogoAnaliseCredito->Open();
        return;
    }

    // 5.
    pnlLogoAnaliseCredito->SetVisible(false);
    Q_LogoAnaliseCredito->Close();
    if (Numero(vUtilizaLimiteCreditoRpl) == 1) {
        dbObsAtualizacaoLimiteCredito->SetVisible(true);
        btnAtualizaLimiteCredito->SetVisible(true);
    }
    Q_ValidaBotaoSolicitaCredito->Close();
    Q_ValidaBotaoSolicitaCredito->ParamByName("CODIGO_EMPRESA").SetValue(U_KORVA::RetornaEmpresa());
    Q_ValidaBotaoSolicitaCredito->Open();
    const bool linha = !Q_ValidaBotaoSolicitaCredito->IsEmpty();
    B_SolicitaCredito->SetVisible(linha && Campo(Q_ValidaBotaoSolicitaCredito, "ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->SetEnabled(linha && Campo(Q_ValidaBotaoSolicitaCredito, "SOLICITAR_CREDITO") == 1);
}
