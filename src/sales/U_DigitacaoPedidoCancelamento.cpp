#include "sales/U_DigitacaoPedidoCancelamento.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

namespace U_DigitacaoPedidoCancelamento {

const char* const kLinkSemPagamento = "Nenhum pagamento realizado pelo link.";

namespace {

// The cancellation's view of the card checkout.
class TCheckoutCielo : public TCheckout {
public:
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        const std::string resultado = checkout_.ConsultarPagamentoIDLink(AIdPedido, AJsonRetorno);
        // Within the link's validity the acquirer answers a link nobody paid
        // through with 404; its other failures say nothing of a payment.
        if (resultado != "OK" && checkout_.StatusHttp() == 404) return kLinkSemPagamento;
        return resultado;
    }
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return checkout_.CancelarTransacao(AIdPedido, AJsonRetorno);
    }
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return checkout_.ExcluirLinkPagamento(AIdPedido, AJsonRetorno);
    }
    std::string getCamposJsonString(const std::string& json, const std::string& value) override {
        return Cielo_API_Checkout::getCamposJsonString(json, value);
    }

private:
    Cielo_API_Checkout::TCieloCheckout checkout_{nullptr};
};

std::unique_ptr<TCheckout> CriaCheckoutCielo() { return std::make_unique<TCheckoutCielo>(); }

}  // namespace

TCriaCheckout CriaCheckout = CriaCheckoutCielo;

bool AvisaNotaNaoCancelada(db::TQuery& q, double pedido) {
    if (q.SQL().Text().empty())
        for (const char* l : {"SELECT /*PRG# 0263*/ COUNT(1) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA ",
                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "   AND SITUACAO <> 'C'"})
            q.SQL().Add(l);
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.Open();
    if (q.FieldByName("QUANTIDADE").AsInteger() == 0) return false;
    vcl::MessageDlg("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ", vcl::mtWarning, {vcl::mbOK}, 0);
    return true;
}

}  // namespace U_DigitacaoPedidoCancelamento

namespace pedido_cancelamento {

std::unique_ptr<U_DigitacaoPedidoCancelamento::TCheckout> Checkout() {
    if (!U_DigitacaoPedidoCancelamento::CriaCheckout) throw rtl::Exception("Checkout Cielo não disponível.");
    return U_DigitacaoPedidoCancelamento::CriaCheckout();
}

// One checkout operation, `f` answering the client's result; its failure
// becomes the step's error. The client raises nothing: a result other than
// "OK" is its failure, and the order must not be cancelled over it.
template <class F>
void Operacao(const std::string& erro, F f) {
    try {
        const std::string resultado = f(*Checkout());
        if (resultado != "OK") throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        throw rtl::Exception(erro + "\r" + e.what());
    }
}

}  // namespace pedido_cancelamento

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoCancelamento");
    SetCaption("Motivo Cancelamento Pedido");
    Position = poScreenCenter;
    ClientWidth = 420;
    ClientHeight = 100;
    ClearOnFree(F_DigitacaoPedidoCancelamento);
    B_Sair->Hint = "Fechar tela";
    btnConfirmar = Make<TSpeedButton>(this, ToolBar1, "btnConfirmar").Caption("&Confirmar")
                       .Hint("Confirmar o Cancelamento").ShowHint(true).Size(75, 26);
    lblMotivo = Make<TLabel>(this, this, "lblMotivo").Caption("Motivo").Pos(8, 52);
    Q_Motivo = Make<db::TQuery>(this, "Q_Motivo");
    Q_Motivo->SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL", "UNION ALL",
                          "SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO", "  FROM KORVA_VEN.MOTIVO_CANCELAMENTO",
                          " WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1", " ORDER BY 1"})
        Q_Motivo->SQL().Add(l);
    DS_Motivo = Make<db::TDataSource>(this, "DS_Motivo");
    DS_Motivo->SetDataSet(Q_Motivo);
    cmbMotivo = Make<TDBLookupComboBox>(this, this, "cmbMotivo").Bounds(60, 48, 350, 21);
    cmbMotivo->SetListSource(DS_Motivo);
    cmbMotivo->KeyField = "SEQUENCIAL_MOTIVO_CANCELAMENTO";
    cmbMotivo->ListField = "DESCRICAO";
    Q_Pedido = Make<db::TQuery>(this, "Q_Pedido");
    Q_Pedido->SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, EC.TIPO, EC.TIPO_INTEGRACAO_API",
                          "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.ESPECIE_COBRANCA EC",
                          " WHERE EC.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA",
                          "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"})
        Q_Pedido->SQL().Add(l);
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO").DataType = db::ftFloat;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoCancelamento::FormShow);
    btnConfirmar->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoCancelamento::btnConfirmarClick);
}

void TF_DigitacaoPedidoCancelamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    btnConfirmar->Left = 0;
    B_Sair->Left = btnConfirmar->Left + btnConfirmar->Width;
    Q_Motivo->Close();
    Q_Motivo->Open();
    cmbMotivo->SetKeyValue(rtl::Variant(int64_t(0)));
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(rtl::TObject*) {
    const rtl::Variant motivo = cmbMotivo->KeyValue();
    if (motivo.IsNullOrEmpty() || motivo.AsFloat() == 0) {
        vcl::MessageDlg("É Necessário Informar o Motivo de Cancelamento!", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    // The list the order was picked from may be older than the invoice
    // another workstation issued since: the invoices are counted again
    // before the card payment is voided.
    db::TQuery notas(nullptr);
    notas.SetDatabaseName("Data_Base");
    if (U_DigitacaoPedidoCancelamento::AvisaNotaNaoCancelada(notas, pedido)) {
        Close();
        return;
    }
    if (cancelaPagamentoCartao(rtl::FloatToStr(pedido))) {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {" BEGIN /*PRG# 0263*/ ",
                              "   korva_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo ); ",
                              "   COMMIT;  ", " END;       "})
            q.SQL().Add(l);
        q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        q.ParamByName("data").SetAsDateTime(U_KORVA::RetornaDataServidor());
        q.ParamByName("sequencial_motivo").SetAsFloat(motivo.AsFloat());
        q.ExecSQL();
    }
    Close();
}

bool TF_DigitacaoPedidoCancelamento::cancelaPagamentoCartao(const std::string& Pedido) {
    using pedido_cancelamento::Operacao;
    using TCheckout = U_DigitacaoPedidoCancelamento::TCheckout;
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    Q_Pedido->Open();
    if (Q_Pedido->FieldByName("TIPO").AsString() != "CT") return true;
    // Card species the checkout does not serve cannot be cancelled here.
    if (rtl::Trim(Q_Pedido->FieldByName("TIPO_INTEGRACAO_API").AsString()) != "1") return false;
    if (Q_Pedido->FieldByName("ID_LINK").AsString().empty()) return true;
    std::string numero = Q_Pedido->FieldByName("ORDER_NUMBER_LINK").AsString();
    // A link never paid has no payment to void, and is deleted; a lookup
    // that failed otherwise stops here: the card hold may stand.
    if (numero.empty())
        Operacao("Erro cancelamento Cielo (ConsultarPagamentoIDLink) ", [&](TCheckout& c) {
            std::string json;
            const std::string resultado = c.ConsultarPagamentoIDLink(Pedido, json);
            if (resultado == U_DigitacaoPedidoCancelamento::kLinkSemPagamento) return std::string("OK");
            if (resultado == "OK") numero = c.getCamposJsonString(json, "orderNumber");
            return resultado;
        });
    if (!numero.empty())
        Operacao("Erro cancelamento Cielo (CancelarTransacao) ", [&](TCheckout& c) {
            std::string json;
            const std::string resultado = c.CancelarTransacao(Pedido, json);
            // Voided by an earlier try whose link was not deleted: nothing left to void.
            return resultado == Cielo_API_Checkout::kTransacaoJaCancelada ? std::string("OK") : resultado;
        });
    Operacao("Erro cancelamento Cielo(ExcluirLinkPagamento) ", [&](TCheckout& c) {
        std::string json;
        return c.ExcluirLinkPagamento(Pedido, json);
    });
    return true;
}
