// Card payments around sending: the invoices of orders paid through the card
// checkout are checked against the order's last pre-authorisation before
// they go, and their transactions captured after. A failing invoice goes
// back to processing so that it is not taken as finished; no failure stops
// the send.
#include <cmath>
#include <functional>
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "integrations/U_CieloCheckout.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using U_CieloCheckout::TCieloCheckout;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

// Walks the card-paid invoices of the selection with one checkout client;
// each row in its own handler, a failing row back to processing. `situacao`
// picks the notes: those in typing before the send, the authorised after.
void PorVendaCartao(TF_eDoc_Base& tela, db::TQuery& vendas, const char* situacao,
                    const std::function<void(TCieloCheckout&, const std::string& pedido)>& passo) {
    vendas.Close();
    vendas.ParamByName("SITUACAO").SetAsString(situacao);
    vendas.Open();
    if (vendas.IsEmpty()) return;
    if (!U_CieloCheckout::CriaCieloCheckout) return;
    std::unique_ptr<U_CieloCheckout::TCieloCheckout> checkout = U_CieloCheckout::CriaCieloCheckout(&tela);
    if (!checkout) return;
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        const double id = vendas.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            passo(*checkout, rtl::FloatToStr(vendas.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
        } catch (const std::exception& e) {
            try {
                tela.setarNFeEmProcessamento(id);
            } catch (const std::exception&) {
                // The row's own failure is the one shown.
            }
            tela.exibirLog(U_KORVA::MensagemErroPkg(e.what()), kCorFalha);
        }
    }
}

}  // namespace

void TF_eDoc_Base::validarPreAutorizacaoCartao() {
    db::TQuery& vendas = *Q_VendasCartao;
    PorVendaCartao(*this, vendas, "D", [this, &vendas](TCieloCheckout& checkout, const std::string& pedido) {
        exibirLog("Integração Vendas Cartão - Consultando Pagamento ..." + vendas.FieldByName("DOCUMENTO").AsString(),
                  kCorPasso);
        std::string json;
        const std::string resposta = checkout.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
        if (resposta != "OK") throw rtl::Exception(resposta);
        db::TQuery& historico = *Q_HistoricoTransacaoCartao;
        historico.Close();
        historico.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(vendas.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        historico.Open();
        const double id = vendas.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string prefixo = "A Pré Autorização do Cartão de Crédito do Pedido " + pedido;
        // No authorisation on record has no validity: it counts as expired.
        if (historico.IsEmpty()) {
            setarNFeEmProcessamento(id);
            exibirLog(prefixo + " expirou!", kCorFalha);
            return;
        }
        historico.First();
        const double total = vendas.FieldByName("VALOR_TOTAL").AsFloat();
        const double autorizado = historico.FieldByName("VALOR").AsFloat();
        const int status = int(historico.FieldByName("STATUS").AsInteger());
        std::string falha;
        // The validity is kept in UTC, as the acquirer gives it.
        if (U_KORVA::RetornaDataServidorUtc() > historico.FieldByName("VIGENCIA_AUTORIZACAO").AsDateTime())
            falha = prefixo + " expirou!";
        else if (status != 2 && status != 7)
            falha = prefixo + " está com status (" + historico.FieldByName("DESCRICAO_STATUS").AsString() + ")";
        // Compared in cents: the two values are money of two decimals.
        else if (std::llround(total * 100) > std::llround(autorizado * 100))
            falha = "O Valor da Nota Fiscal (" + rtl::FormatFloat("#,##0.00", total) +
                    ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" +
                    rtl::FormatFloat("#,##0.00", autorizado) + ")";
        if (falha.empty()) return;
        setarNFeEmProcessamento(id);
        exibirLog(falha, kCorFalha);
    });
}

void TF_eDoc_Base::capturarTransacoesCartao() {
    db::TQuery& vendas = *Q_VendasCartao;
    PorVendaCartao(*this, vendas, "A", [this, &vendas](TCieloCheckout& checkout, const std::string& pedido) {
        exibirLog("Integração Vendas Cartão - Atualizando valor da transação ..." +
                      vendas.FieldByName("DOCUMENTO").AsString(),
                  kCorPasso);
        std::string json;
        const std::string resposta = checkout.CapturarTransacao(pedido, json);
        if (resposta != "OK") throw rtl::Exception(resposta);
        exibirLog("Integração Vendas Cartão - Transação OK", kCorSucesso);
    });
}

void TF_eDoc_Base::setarNFeEmProcessamento(double id) {
    auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)",
                           "   WHERE ID_NOTA_FISCAL = :ID_NOTA;", "  COMMIT;", "END;"});
    q->ParamByName("ID_NOTA").SetAsFloat(id);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a NFe em processamento") + "\r\n" + e.what());
    }
}

void TF_eDoc_Base::TNFeEmProcessamento::entrar(db::TQuery& notas, TNFe& nfe,
                                              const std::function<void(TNFe&)>& carimbar) {
    const int forma = notas.FieldByName("FORMA_EMISSAO").AsInteger();
    // Taken before its form is stamped: a failure from here on puts it back
    // in the form it was listed with, not left in typing under another key.
    notas_.emplace_back(nfe.id_nota, forma);
    if (forma == 1) carimbar(nfe);
    tela_.setarNFeEmProcessamento(nfe.id_nota);
    tela_.validarRegraTransportadora(nfe.id_nota);
}

void TF_eDoc_Base::TNFeEmProcessamento::voltarParaDigitacao() {
    for (const auto& [id, forma] : notas_)
        if (forma != 4) tela_.voltarNFeParaDigitacao(id);
}

void TF_eDoc_Base::voltarNFeParaDigitacao(double id) {
    setarNFeEmDigitacao(id);
    setarFormaEmissaoNota(int(id), 1, motivoContingencia());
}
