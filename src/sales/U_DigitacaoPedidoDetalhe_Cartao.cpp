// The card payment link of an order: an order whose charge species is a
// card species served by the card checkout gets its link when it is
// closed, and the link is deleted through the same checkout. Once the card
// operator received a pre-authorisation the order cannot be reopened.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"

using namespace pedido_detalhe;

namespace {

// One checkout for one call, freed afterwards.
template <std::string (Cielo_API_Checkout::TCieloCheckout::*Metodo)(const std::string&, std::string&)>
std::string PeloCheckout(const std::string& AIdPedido, std::string& AJsonRetorno) {
    Cielo_API_Checkout::TCieloCheckout checkout(nullptr);
    return (checkout.*Metodo)(AIdPedido, AJsonRetorno);
}

}  // namespace

TF_DigitacaoPedidoDetalhe::TLinkPagamento TF_DigitacaoPedidoDetalhe::CriarLinkPagamento =
    PeloCheckout<&Cielo_API_Checkout::TCieloCheckout::CriarLinkPagamento>;
TF_DigitacaoPedidoDetalhe::TLinkPagamento TF_DigitacaoPedidoDetalhe::AtualizarLinkPagamento =
    PeloCheckout<&Cielo_API_Checkout::TCieloCheckout::AtualizarLinkPagamento>;
TF_DigitacaoPedidoDetalhe::TLinkPagamento TF_DigitacaoPedidoDetalhe::ExcluirLinkPagamento =
    PeloCheckout<&Cielo_API_Checkout::TCieloCheckout::ExcluirLinkPagamento>;

void TF_DigitacaoPedidoDetalhe::AbreEspecieCobranca() {
    Q_EspecieCobranca->Close();
    Q_EspecieCobranca->ParamByName("ID_ESPECIE_COBRANCA").SetValue(MainTable->FieldByName("ID_ESPECIE_COBRANCA").Value());
    Q_EspecieCobranca->Open();
}

void TF_DigitacaoPedidoDetalhe::ChamaCheckout(TLinkPagamento chamada, const rtl::Variant& pedido) {
    try {
        if (!chamada) throw rtl::Exception("O checkout de cartão não está disponível neste módulo.");
        std::string retorno;
        const std::string resultado = chamada(rtl::FloatToStr(Numero(pedido)), retorno);
        if (resultado != "OK") throw rtl::Exception(resultado);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Erro ao comunicar com a Cielo \r" + e.Message());
    }
}

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    // The checkout reads the order as stored.
    if (Editando()) {
        Grava();
        EditaCabecalho();
    }
    AbreEspecieCobranca();
    if (Texto(Q_EspecieCobranca, "TIPO") != "CT" || Numero(Q_EspecieCobranca->FieldByName("TIPO_INTEGRACAO_API").Value()) != 1)
        return false;
    // A close the screen will refuse gets no link: the customer would be
    // sent one for an order still open, and keep it after the next close.
    if (Editando()) validaFechamentoPedido();
    // The database may still refuse the close after the link was made: the
    // order stays open with it, and the next close brings that link, which
    // the customer was sent, to the order's amount instead of a second one.
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    // The update is a resource of its own, which an API set up for the
    // creation alone lacks (the checkout would answer empty on every close):
    // there the order gets a new link, as on its first close.
    const bool atualiza =
        !rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.PEDIDO", "ID_LINK", "SEQUENCIAL_PEDIDO", "", pedido)).empty() &&
        U_IntegracaoRegistro::RecursoHabilitado(Numero(Q_EspecieCobranca->FieldByName("ID_INTEGRACAO_API").Value()),
                                                "AtualizarLinkPagamento");
    ChamaCheckout(atualiza ? AtualizarLinkPagamento : CriarLinkPagamento, pedido);
    return true;
}

bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    AbreEspecieCobranca();
    if (Texto(Q_EspecieCobranca, "TIPO") != "CT") return false;
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    if (!rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.PEDIDO", "ORDER_NUMBER_LINK", "SEQUENCIAL_PEDIDO", "", pedido))
             .empty())
        throw rtl::Exception(
            "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
            "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
    if (Numero(Q_EspecieCobranca->FieldByName("TIPO_INTEGRACAO_API").Value()) != 1) return false;
    ChamaCheckout(ExcluirLinkPagamento, pedido);
    return false;
}
