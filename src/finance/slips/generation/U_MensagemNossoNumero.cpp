#include "finance/slips/generation/U_MensagemNossoNumero.h"

#include <cstdint>
#include <exception>
#include <string>

#include "db/Query.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

using vcl::Make;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_MensagemNossoNumero");
    SetCaption("Limite da Faixa de Nosso Número atingido ...");
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 250;
    ClearOnFree(F_MensagemNossoNumero);
    B_Sair->SetCaption("&Ok");
    lblMensagem = Make<TLabel>(this, this, "lblMensagem")
                      .Bounds(10, 50, 500, 120)
                      .FontStyle({fsBold})
                      .FontColor(clRed)
                      .Set(&TLabel::Alignment, taCenter)
                      .Set(&TLabel::AutoSize, false)
                      .Set(&TLabel::WordWrap, true);
    lblObservacao = Make<TLabel>(this, this, "lblObservacao")
                        .Bounds(10, 180, 500, 60)
                        .Caption("Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
                                 "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
                                 "e desmarque a opção de \"Exibir aviso de término da faixa\".")
                        .Set(&TLabel::Alignment, taCenter)
                        .Set(&TLabel::AutoSize, false);
}

namespace U_MensagemNossoNumero {

namespace {

// Range numbers are whole and run past a double's 15 digits: they are read
// and counted as 64-bit integers and written as plain digits.
std::string Numero(int64_t v) { return std::to_string(v); }

}  // namespace

TFaixaNossoNumero VerificaFaixa(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente) {
    TFaixaNossoNumero r;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l : {
             "SELECT nvl(B.TIPO_NUMERACAO_BOLETO,'B') TIPO_NUMERACAO_BOLETO,",
             "       DECODE(nvl(B.TIPO_NUMERACAO_BOLETO,'B'), 'B', NVL(B.NUMERO_BOLETO,0),",
             "                                               'C', NVL(CC.NUMERO_BOLETO,0)) NUMERO_BOLETO,",
             "       B.NOME NOME_BANCO,",
             "       CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' NOME_CONTA,",
             "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG",
             "  FROM KORVA_FIN.BANCO B, KORVA_FIN.AGENCIA AG, KORVA_FIN.CONTA_CORRENTE CC",
             " WHERE AG.CODIGO_BANCO = B.CODIGO_BANCO",
             "   AND CC.SEQUENCIAL_AGENCIA = AG.SEQUENCIAL_AGENCIA",
             "   AND B.CODIGO_BANCO = :CODIGO_BANCO",
             "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA",
         })
        q.SQL().Add(l);
    q.ParamByName("CODIGO_BANCO").SetAsVariant(CodigoBanco);
    q.ParamByName("SEQ_NUMERO_CONTA").SetAsVariant(SeqContaCorrente);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("NOSSO_NUMERO_FIM").IsNull()) return r;

    const bool porBanco = q.FieldByName("TIPO_NUMERACAO_BOLETO").AsString() == "B";
    const int64_t atual = q.FieldByName("NUMERO_BOLETO").AsInteger();
    const int64_t proximo = atual + 1;
    const int64_t fim = q.FieldByName("NOSSO_NUMERO_FIM").AsInteger();
    const std::string conta = q.FieldByName("NOME_CONTA").AsString();
    const std::string cauda = "\rNosso-Número: \r Atual  -> " + Numero(proximo) + "\r Limite -> " + Numero(fim) +
                              "\r\rEntre em contato com o Banco " + q.FieldByName("NOME_BANCO").AsString() +
                              ", para obter uma nova faixa.";
    if (fim <= proximo) {
        // The last number of a range is still given out: a range whose end
        // is exactly the next number warns but is not used up yet.
        r.acabou = fim < proximo;
        r.mensagem = "A faixa de nosso-número " +
                     (porBanco ? std::string("acabou!") : "da conta corrente " + conta + " acabou!") + cauda;
    } else if (fim <= static_cast<long double>(atual) + q.FieldByName("QUANTIDADE_RESTA_MSG").AsFloat() &&
               q.FieldByName("FLAG_MENSAGEM").AsFloat() == 1) {
        r.mensagem = "A faixa de nosso-número atual " +
                     (porBanco ? std::string("está acabando!!") : "da conta corrente " + conta + " está acabando!!") +
                     cauda;
    }
    return r;
}

void MostraMensagem(const std::string& Mensagem, const rtl::Variant& SeqContaCorrente) {
    rtl::TFreeOnExit<TF_MensagemNossoNumero> tela(
        vcl::CreateForm<TF_MensagemNossoNumero>(vcl::Application, F_MensagemNossoNumero));
    tela->lblMensagem->SetCaption(Mensagem);
    tela->SeqNumeroConta = SeqContaCorrente;
    tela->ShowModal();
}

bool AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente) {
    bool acabou = false;
    try {
        const TFaixaNossoNumero faixa = VerificaFaixa(CodigoBanco, SeqContaCorrente);
        acabou = faixa.acabou;
        if (!faixa.mensagem.empty()) MostraMensagem(faixa.mensagem, SeqContaCorrente);
    } catch (const std::exception&) {
    }
    return acabou;
}

}  // namespace U_MensagemNossoNumero
