// The card payment links of an order against the local checkout peer: the
// link's life on the order and in its card history, the payment read back
// by link and by checkout order number, capture and void with their
// amounts, and the checks that send nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boundary/ServerClock.h"
#include "checkout/Checkout.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/FusoDoProcesso.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"

namespace {

using Cielo_API_Checkout::TCieloCheckout;

// The peer's routes begin with a slash; SetUp drops it for the resource table.
constexpr const char* kProdutos = "/api/public/v1/products";
constexpr const char* kPedidos = "/api/public/v2/orders";

// An order with one item is charged by card through a chain of calls: create the link, read the
// payment by link, read it by order number, then capture or void. Each step reads what the
// previous one left on the order and in the card history, so the tests place the acquirer's
// answer, make a call and compare the tables. The token is set to last a day, which keeps renewals
// out of the request counts.
class LinkPagamento : public testsupport::ErpTest {
protected:
    void SetUp() override {
        peer = std::make_unique<checkout::Checkout>(
            peer::Settings(nlohmann::json{
                {"client_id", "korva-ck"}, {"client_secret", "segredo-ck-5512"}, {"control_token", "ctl-ck-41"}}),
            ":memory:");
        peer->Start();
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
             "VALIDADE_TOKEN) VALUES (41, 'Checkout Cielo', :U, 'korva-ck', 'segredo-ck-5512', :T, SYSDATE + 1)",
             {{"U", peer->Url("api")}, {"T", peer->EmiteToken()}});
        // Raised before each insert, so the eight resources take 411 to 418 in the order of the
        // list.
        int id = 410;
        for (const char* nome : {"CriarLinkPagamento", "AtualizarLinkPagamento", "ConsultarLinkPagamento",
                                 "ExcluirLinkPagamento", "ConsultarPagamentoIDLink",
                                 "ConsultarPagamentoCheckoutOrderNumber", "CapturarTransacao", "CancelarTransacao"}) {
            // Tested before id is raised. The first five names, with id from 410 to 414, go to the
            // products path; the last three, from 415 on, go to the orders path. Inserting a name
            // in the list shifts this boundary.
            const bool porPedido = id >= 415;
            Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                 "STORED_PROCEDURE) VALUES (:I, 41, :N, :S)",
                 {{"I", int64_t(++id)},
                  {"N", std::string(nome)},
                  {"S", std::string(porPedido ? kPedidos : kProdutos).substr(1)}});
        }
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (409, 41, 'Token', 'api/public/v2/token')");
        Exec("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM) "
             "VALUES (3, 'Pagamento do pedido', 'Pague pelo link:')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, E_MAIL) "
             "VALUES (9, 'Casa de Carnes Aurora', 'compras@aurora.local')");
        // Ties the pieces together: the order names kind 7, which points to API 41 and to text 3,
        // the subject and opening of the customer's notice. TIPO_INTEGRACAO_API 1 is what marks it
        // for this checkout.
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
             "ID_INTEGRACAO_API, ID_AUTO_TEXTO_INTEGRACAO) VALUES (7, 'Cartão Cielo', 'CT', 1, 41, 3)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
             "VALUES (1, 'Picanha bovina resfriada', 'KG', 1)");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
             "SITUACAO, DATA_ENTREGA) VALUES (501, 1501, 9, 7, 'D', SYSDATE + 2)");
        // Ten units at 15 make 150.00, which is 15000 in the acquirer's cents, and at a net weight
        // of 1 they give the 10000 sent as weight.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (1, 501, 1, 10, 15, 'P', 0)");
    }

    // Calls one step on a new object, as separate uses of the program would, so the steps share
    // only the database and the peer. The answer's body stays in retorno.
    std::string Chama(std::string (TCieloCheckout::*metodo)(const std::string&, std::string&),
                      const std::string& pedido = "501") {
        TCieloCheckout c(nullptr);
        retorno.clear();
        return (c.*metodo)(pedido, retorno);
    }
    // coluna is pasted into the query as it stands, so a test can pass an expression joining
    // several columns and compare them at once.
    std::string Pedido(const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501")
            .AsString();
    }
    // The order's latest card-history row.
    std::string Historico(const char* coluna) {
        // The highest id marks the newest row. Ordering by the event's time would not do, since it
        // can come from the acquirer's answer.
        return Scalar(std::string("SELECT ") + coluna +
                      " FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO = "
                      "(SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO)")
            .AsString();
    }
    size_t Historicos() { return Rows("SELECT 1 FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO").size(); }
    // The link and the paid payment, through the module's own path.
    void LinkPago(const std::string& valor = "15000") {
        // Leaves the order with link lk1, order number on-9 and two history rows, the creation and
        // the paid query. valor is in cents. The function returns void because the ASSERT macros
        // require it.
        peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": )" + valor + "}");
        ASSERT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
        peer->SetRecurso(std::string(kProdutos) + "/lk1/payments", 200,
                         R"({"orders": [{"orderNumber": "on-9", "payment": {"createdDate": "2026-12-19T10:00:00.000Z",)"
                         R"( "status": "paid", "price": )" + valor + "}}]}");
        ASSERT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    }

    std::unique_ptr<checkout::Checkout> peer;
    std::string retorno;
};

TEST_F(LinkPagamento, LinkCreatedThenPaidByLink) {
    // The end is given at an offset of three hours, so 15:30-03:00 has to be stored as 18:30 UTC.
    peer->SetRecurso(kProdutos, 201,
                     R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 15000,)"
                     R"( "expirationDate": "2026-12-20T15:30:00-03:00"})");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    // A single request shows that the valid token was used without asking for another.
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    const auto enviado = peer->Requisicoes()[0];
    EXPECT_EQ(enviado.Metodo, "POST");
    EXPECT_EQ(enviado.Caminho, kProdutos);
    EXPECT_EQ(enviado.Autorizacao, "Bearer");
    // The product name is cut to 20 characters, the quantity has three decimals, and a bar closes
    // each item. The text shows 150.00 while price carries the same amount as 15000 cents.
    EXPECT_EQ(enviado.Corpo,
              R"j({"Type":"Asset","name":"Pedido (1501)","description":"Picanha bovina resfr -     10.000(KG) - )j"
              R"j(     $150.00|","showDescription":"true","price":"15000","weight":"10000",)j"
              R"j("shipping":{"type":"Free"},"SoftDescriptor":"Pedido1501"})j");
    EXPECT_EQ(Pedido("ID_LINK"), "lk1");
    EXPECT_EQ(Pedido("URL_LINK"), "https://ck.local/lk1");
    // Creating the link moves the order from D to E and marks its card as P, the state in which a
    // payment is awaited.
    EXPECT_EQ(Pedido("SITUACAO"), "E");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "P");
    // The history keeps the amount in currency units, so the 15000 in the answer becomes 150.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR || '/' || LINK_PREAUTORIZACAO"),
              "A/1/150/https://ck.local/lk1");
    // The customer is told where to pay.
    EXPECT_EQ(Scalar("SELECT DESTINATARIO || '/' || ASSUNTO || '/' || MENSAGEM FROM KORVA.NOTIFICACAO").AsString(),
              "compras@aurora.local/Pagamento do pedido/Pague pelo link:\nhttps://ck.local/lk1");
    // The link's end in UTC.
    EXPECT_EQ(Historico("TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI')"), "2026-12-20 18:30");

    // Paid (the word in lower case): authorised, with the checkout order number.
    peer->SetRecurso(std::string(kProdutos) + "/lk1/payments", 200,
                     R"({"orders": [{"orderNumber": "on-9", "payment": {"createdDate": "2026-12-19T10:00:00.000Z",)"
                     R"( "status": "paid", "price": 15000}}]})");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    EXPECT_EQ(peer->Requisicoes().back().Metodo, "GET");
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK || '/' || SITUACAO || '/' || CARTAO_SITUACAO"), "on-9/A/A");
    // Status 2 is what the word paid translates to, whatever its case; the operation letter
    // changes from A to P for the query.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR"), "P/2/150");
    // The event's time is the payment's createdDate, not the moment of the query.
    EXPECT_EQ(Historico("TO_CHAR(DATA_EVENTO, 'YYYY-MM-DD HH24:MI')"), "2026-12-19 10:00");

    // Pending and not finished write nothing; an empty order number keeps the stored one.
    const size_t antes = Historicos();
    // Each answer replaces the one before on the same path, so the loop queries the same link in
    // two states that decide nothing yet.
    for (const char* status : {"PENDING", "NOT FINISHED"}) {
        peer->SetRecurso(std::string(kProdutos) + "/lk1/payments", 200,
                         std::string(R"({"orders": [{"orderNumber": "", "payment": {"status": ")") + status +
                             R"("}}]})");
        EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    }
    EXPECT_EQ(Historicos(), antes);
    peer->SetRecurso(std::string(kProdutos) + "/lk1/payments", 200,
                     R"({"orders": [{"orderNumber": "", "payment": {"status": "DENIED", "price": 15000}}]})");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    // A refusal closes the order with C and marks the card R, but the blank order number in the
    // answer does not wipe on-9.
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK || '/' || SITUACAO || '/' || CARTAO_SITUACAO"), "on-9/C/R");
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS"), "C/3");
}

// The link asks for what the note will bill: each item's amount to the cent,
// as the description shows them, then summed.
TEST_F(LinkPagamento, TheLinksPriceSumsTheItemsCentRoundedAmounts) {
    // 1.5 times 3.33 is 4.995, which rounds to 5.00. Two such items give 10.00, sent as 1000;
    // rounding after the sum would give 9.99 and 999.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1.5, VALOR_UNITARIO = 3.33");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (2, 501, 1, 1.5, 3.33, 'P', 0)");
    peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 1000})");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    const std::string corpo = peer->Requisicoes()[0].Corpo;
    EXPECT_NE(corpo.find(R"j(      1.500(KG) -        $5.00|Picanha bovina resfr -      1.500(KG) -        $5.00|")j"),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find(R"("price":"1000")"), std::string::npos) << corpo;
}

// On a connection set up as the host sets up its own, the description reads
// in the Brazilian session's formats: decimal comma and the real's symbol
// right before the digits.
TEST_F(LinkPagamento, ABrazilianSessionDescribesTheAmountInReais) {
    // The setting belongs to the session, so it has to run on the same connection that will format
    // the description.
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 85.8");
    peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 85800})");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    const std::string corpo = peer->Requisicoes()[0].Corpo;
    EXPECT_NE(corpo.find(R"j("description":"Picanha bovina resfr -     10,000(KG) -      R$858,00|")j"), std::string::npos)
        << corpo;
    // The session's decimal comma must not reach the price: 10 times 85.80 is still sent as bare
    // cents, 85800.
    EXPECT_NE(corpo.find(R"("price":"85800")"), std::string::npos) << corpo;
}

// A truck's line of 12 500 kg at 100,00 reads in full in its segment, not as
// the short masks' hashes.
TEST_F(LinkPagamento, ALineOfATruckReadsInFullInTheDescription) {
    // 12500 times 100 is 1,250,000.00, so both the quantity and the amount need wider masks than
    // the short lines above.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 12500, VALOR_UNITARIO = 100");
    peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 125000000})");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    const std::string corpo = peer->Requisicoes()[0].Corpo;
    EXPECT_NE(corpo.find(R"j(Picanha bovina resfr -       12,500.000(KG) -    $1,250,000.00|")j"), std::string::npos)
        << corpo;
    // Oracle's TO_CHAR fills the field with # when a number does not fit its mask, so a single one
    // would betray an overflow.
    EXPECT_EQ(corpo.find('#'), std::string::npos) << corpo;
}

// Without an end from the acquirer the link and its payment hold 360 hours
// by the server's clock, the one their validity is checked against, kept in
// UTC as the acquirer's own ends are: a server in Brasília three hours ahead
// of this machine reads 13:00 (16:00 UTC) when the machine reads 10:00.
TEST_F(LinkPagamento, ALinksOwnValidityRunsOnTheServersClock) {
    // In a POSIX zone the sign counts westwards, so this names a zone three hours behind UTC.
    fiscaltest::FusoDoProcesso zona("<-03>3");
    rtl::FixClock(rtl::EncodeDateTime(2026, 12, 20, 10, 0, 0, 0));
    db::TDatabase& banco = erp.Database();
    // Keeps the real connection, which the wrapper forwards to and which has to be put back
    // afterwards.
    const std::shared_ptr<db::Connection> propria = banco.Handle();
    banco.SetHandle(std::make_shared<boundarytest::ServerClock>(propria, boundarytest::kThreeHours));
    // The restore is tied to the scope because a failing ASSERT returns from the test at once;
    // without it the wrapped clock would stay on the connection.
    rtl::TFinally restaura([&] { banco.SetHandle(propria); });
    // The server reads 13:00 on 20 December, which is 16:00 UTC, and 360 hours are 15 days, giving
    // 4 January at 16:00. Taking the machine's 10:00 instead would end three hours earlier.
    const std::string fim = "2027-01-04 16:00";
    peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 15000})");
    ASSERT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    EXPECT_EQ(Historico("OPERACAO || ' ' || TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI')"), "A " + fim);
    peer->SetRecurso(std::string(kProdutos) + "/lk1/payments", 200,
                     R"({"orders": [{"orderNumber": "on-9", "payment": {"createdDate": "2026-12-19T10:00:00.000Z",)"
                     R"( "status": "paid", "price": 15000}}]})");
    ASSERT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    // The payment's answer names no end either, and its row gets the same one as the link.
    EXPECT_EQ(Historico("OPERACAO || ' ' || TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI')"), "P " + fim);
}

TEST_F(LinkPagamento, CaptureAndVoidWithTheInvoicedAmount) {
    LinkPago();
    // The peer is given this path without a query, and it also answers the request that carries an
    // amount.
    const std::string captura = std::string(kPedidos) + "/on-9/capture";
    peer->SetRecurso(captura, 200, R"({"status": 2})");
    // Each case compares the sum of the order's titles with the 150 authorised. 160 is more and is
    // refused; no titles, or exactly 150, capture without an amount; 100 plus 25.5 is less and
    // asks for 12550 cents. The lower capture has to stay last, because its row of 125.5 becomes
    // the amount that later steps compare with.
    struct Caso {
        std::vector<double> titulos;  // receivable titles of the order
        const char* resultado;
        const char* caminho;  // "" nothing sent
        const char* valor;    // of the capture's history row
    } casos[] = {
        {{160}, "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.",
         "", ""},
        {{}, "OK", "/api/public/v2/orders/on-9/capture", "150"},
        {{150}, "OK", "/api/public/v2/orders/on-9/capture", "150"},
        // The amount sent is the latest row's: the invoice's lower total asked for.
        {{100, 25.5}, "OK", "/api/public/v2/orders/on-9/capture?amount=12550", "125.5"},
    };
    // Runs on across the cases: only the links between titles and order are deleted, the titles
    // stay, and starting again at 1 would repeat their numbers.
    int titulo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        for (const double v : c.titulos) {
            ++titulo;
            Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (:T, :V)",
                 {{"T", int64_t(titulo)}, {"V", v}});
            Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (:T, :T, 501)",
                 {{"T", int64_t(titulo)}});
        }
        const size_t antes = peer->Requisicoes().size();
        EXPECT_EQ(Chama(&TCieloCheckout::CapturarTransacao), c.resultado);
        // An empty path marks the case refused before sending, where only the unchanged request
        // count can be checked.
        if (*c.caminho) {
            ASSERT_EQ(peer->Requisicoes().size(), antes + 1);
            EXPECT_EQ(peer->Requisicoes().back().Metodo, "PUT");
            EXPECT_EQ(peer->Requisicoes().back().Caminho, c.caminho);
            EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR"), std::string("V/2/") + c.valor);
            EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
        } else {
            EXPECT_EQ(peer->Requisicoes().size(), antes);
        }
    }

    // Still processing: the reason, nothing recorded.
    Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    // The titles are unlinked above so that the amount check passes and the acquirer's status
    // alone decides. A 200 is not enough: status 6 means the capture has not finished.
    peer->SetRecurso(captura, 200, R"({"status": 6})");
    const size_t gravadas = Historicos();
    EXPECT_EQ(Chama(&TCieloCheckout::CapturarTransacao), "Erro ao capturar a transação: Transação em processamento");
    // No row was added, so the capture can be tried again later against the same amount.
    EXPECT_EQ(Historicos(), gravadas);

    // Void: any status taken; once cancelled, refused without asking.
    peer->SetRecurso(std::string(kPedidos) + "/on-9/void", 200, R"({"status": 5})");
    EXPECT_EQ(Chama(&TCieloCheckout::CancelarTransacao), "OK");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "C");
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS"), "C/5");
    const size_t pedidos = peer->Requisicoes().size();
    // The first void left the card at C, and this call ends with a message of its own; the
    // unchanged request count below shows that the peer was not asked.
    EXPECT_EQ(Chama(&TCieloCheckout::CancelarTransacao), "A Transação já está cancelado no sistema Cielo, Verifique.");
    EXPECT_EQ(peer->Requisicoes().size(), pedidos);

    // The order's history screen shows the rows as the steps wrote them.
    rtl::TFreeOnExit<TF_HistoricoTransacaoPagamento> f(
        vcl::CreateForm<TF_HistoricoTransacaoPagamento>(nullptr, F_HistoricoTransacaoPagamento));
    // The order has to be set before FormShow, which is called directly here so that the query
    // opens without a visible window.
    f->SetSequencialPedido(501);
    f->FormShow(f.Get());
    std::vector<std::string> linhas;
    db::TQuery& q = *f->Q_HistoricoTransacaoPagamento;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("OPERACAO").AsString() + ":" + q.FieldByName("STATUS").AsString() + ":" +
                         q.FieldByName("VALOR").DisplayText());
    std::sort(linhas.begin(), linhas.end());  // rows of one second keep no order
    // Six rows: the link, the paid query, three captures and the void. The capture refused for its
    // amount and the one still processing left none. The screen shows words for the stored letters
    // and numbers, such as Pendente for status 1, and the void carries 125,50 from the last
    // capture.
    EXPECT_EQ(linhas, (std::vector<std::string>{"Cancelamento:Cancelado:125,50", "Captura de Valor:Pago:125,50",
                                                "Captura de Valor:Pago:150,00", "Captura de Valor:Pago:150,00",
                                                "Consulta Pré-Autorização:Pago:150,00",
                                                "Pré-Autorização Crédito:Pendente:150,00"}));
}

TEST_F(LinkPagamento, PaymentByOrderNumberAndExpiredLink) {
    LinkPago();
    // This answer is shaped differently from the one by link: the amount stands in the cart's
    // first item, so 14990 becomes 149.9 in the history.
    peer->SetRecurso(std::string(kPedidos) + "/on-9", 200,
                     R"({"cart": {"items": [{"unitPrice": 14990}]}, "payment": {"createdDate": "2026-12-19T10:00:00Z",)"
                     R"( "finishedDate": "2026-12-19T12:00:00Z", "status": "Authorized", "authorizationCode": "A77",)"
                     R"( "brand": "Visa"}})");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR || '/' || BANDEIRA || '/' || CODIGO_AUTORIZACAO"),
              "F/7/149.9/Visa/A77");
    // The validity counts 360 hours, or 15 days, from finishedDate: 19 December 12:00 gives 3
    // January 12:00. Counting from createdDate would end at 10:00.
    EXPECT_EQ(Historico("TO_CHAR(VIGENCIA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI')"), "2027-01-03 12:00");
    // Members missing: no amount, no brand nor code.
    peer->SetRecurso(std::string(kPedidos) + "/on-9", 200, R"({"payment": {"status": "Canceled"}})");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    // A missing amount is stored as 0, while a missing brand stays null and appears as a dash
    // through NVL.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR || '/' || NVL(BANDEIRA, '-')"), "C/5/0/-");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "C");

    // A link whose pre-authorisation lapsed and that the acquirer no longer
    // knows (404, empty): expired.
    peer->SetRecurso(kProdutos, 201,
                     R"({"id": "lk2", "shortUrl": "https://ck.local/lk2", "price": 15000,)"
                     R"( "expirationDate": "2026-01-01T00:00:00Z"})");
    // Removes the rows of the first link, whose validity runs into 2027, so that the lapsed end of
    // lk2 is the only one on record.
    Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
    ASSERT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    // The order goes to C on the strength of the empty 404, because the end stored with the link,
    // 1 January 2026, has passed.
    EXPECT_EQ(Pedido("SITUACAO || '/' || CARTAO_SITUACAO"), "C/C");
    // The row comes from the made-up answer for an expired payment: its word EXPIRED translates to
    // 4 and its price is 0.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR"), "C/4/0");
}

// On a server in Brasília the acquirer's end, kept in UTC, lapses at its own
// moment: a link ending 15:30 in Brasília (18:30 UTC) still holds at 15:00 and
// has lapsed by 16:00, when the acquirer's empty 404 records its expiry.
TEST_F(LinkPagamento, ALinksEndLapsesAtItsMomentOnAServerInBrasilia) {
    fiscaltest::FusoDoProcesso zona("<-03>3");
    // The hour and minute are local; the other three members are the part of the return text to
    // find, the two states of the order, and the latest history row.
    struct Caso {
        int hora, minuto;  // Brasília
        std::string resultado, situacao, historico;
    };
    // Both rounds create the same link at 10:00 and differ only in the time of the query. If the
    // stored UTC end were compared with local time, the link would seem to hold until 18:30 and
    // the 16:00 round would fail.
    for (const Caso& c : {Caso{15, 0, "Erro ao executar", "E/P", "A/1"}, Caso{16, 0, "OK", "C/C", "C/4"}}) {
        SCOPED_TRACE(c.hora);
        // Without this the second round could meet rows left by the first.
        Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
        rtl::FixClock(rtl::EncodeDateTime(2026, 12, 20, 10, 0, 0, 0));
        // SetUp wrote the token's end before the clock was fixed, so it is set again relative to
        // the new time; otherwise a renewal might come before the query.
        Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = SYSDATE + 1");
        peer->SetRecurso(kProdutos, 201,
                         R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 15000,)"
                         R"( "expirationDate": "2026-12-20T15:30:00-03:00"})");
        ASSERT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
        // The clock moves only after the link exists, so creation and query happen at different
        // times of one day.
        rtl::FixClock(rtl::EncodeDateTime(2026, 12, 20, c.hora, c.minuto, 0, 0));
        const std::string r = Chama(&TCieloCheckout::ConsultarPagamentoIDLink);
        // The error arrives as an object with more text around these words, so they are searched
        // for instead of compared whole.
        EXPECT_NE(r.find(c.resultado), std::string::npos) << r;
        EXPECT_EQ(Pedido("SITUACAO || '/' || CARTAO_SITUACAO"), c.situacao);
        EXPECT_EQ(Historico("OPERACAO || '/' || STATUS"), c.historico);
    }
}

TEST_F(LinkPagamento, ChecksDisabledResourcesAndTheToken) {
    // Checks: their message, nothing sent.
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarLinkPagamento, "abc"), "Pedido não foi encontrado, Verifique.");
    // A number with no order behind it gets the same message as a text that is no number.
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento, "987"), "Pedido não foi encontrado, Verifique.");
    // The order exists but has no link yet, and the next check likewise finds no order number;
    // both are steps called before the one that fills their column.
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarLinkPagamento), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber),
              "Order Number Link não gerado para o pedido, Verifique.");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 2");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento),
              "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    // Put back so that the later calls get past this check and reach the token.
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 1");
    // Covers all five refusals at once: none of them reached the peer or left a history row.
    EXPECT_TRUE(peer->Requisicoes().empty());
    EXPECT_EQ(Historicos(), 0u);

    // A token that lapsed and cannot be renewed: no request at all.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL, SENHA = 'errada'");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "Falha ao gerar novo token.");
    // The one request is the attempt to renew, sent with Basic; the link itself was not asked for.
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    EXPECT_EQ(peer->Requisicoes()[0].Autorizacao, "Basic");
    // Renewed first, then the link.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET SENHA = 'segredo-ck-5512'");
    peer->SetRecurso(kProdutos, 201, R"({"id": "lk1", "shortUrl": "https://ck.local/lk1", "price": 15000})");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    // The failed renewal, the successful one and then the link, in that order.
    ASSERT_EQ(peer->Requisicoes().size(), 3u);
    EXPECT_EQ(peer->Requisicoes()[1].Autorizacao, "Basic");
    EXPECT_EQ(peer->Requisicoes()[2].Autorizacao, "Bearer");

    // Disabled resources: the deletion recorded without the acquirer, the
    // others meet an empty answer.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO IN ('ExcluirLinkPagamento', "
         "'ConsultarLinkPagamento')");
    // Without its resource row the query sends nothing and the body stays empty, which is reported
    // as an error; the deletion below treats the same situation as success.
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarLinkPagamento), "Retorno da API vazio. Por favor verifique.");
    EXPECT_EQ(Chama(&TCieloCheckout::ExcluirLinkPagamento), "OK");
    EXPECT_EQ(peer->Requisicoes().size(), 3u);
    // The deletion empties both link columns and cancels the card, so the order is free for a new
    // link.
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-') || '/' || NVL(URL_LINK, '-') || '/' || CARTAO_SITUACAO"), "-/-/C");
    // No answer means no amount, and the column stays null instead of becoming 0.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || NVL(TO_CHAR(VALOR), '-')"), "C/5/-");

    // A description of many items is cut at 512 characters.
    for (int i = 2; i <= 14; ++i)
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (:I, 501, 1, 1, 1, 'P', 0)",
             {{"I", int64_t(i)}});
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    // The body is parsed before measuring, so the 512 characters are those of the text itself and
    // not of its JSON form.
    const auto corpo = nlohmann::json::parse(peer->Requisicoes().back().Corpo);
    EXPECT_EQ(corpo["description"].get<std::string>().size(), 512u);
    // The cut affects the description alone. The price still sums all 14 items: 150 plus 13 at
    // 1.00 is 163.00, or 16300 cents.
    EXPECT_EQ(corpo["price"], "16300");
    // Accented names count as one character each; with these the 512th
    // byte falls inside the "É" of the tenth segment.
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
         "VALUES (2, 'CARNE MOÍDA DE ACÉM', 'KG', 1)");
    // Items 2 to 14 switch to the accented product, while the first keeps its plain name.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO > 1");
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    const std::string acentuada =
        nlohmann::json::parse(peer->Requisicoes().back().Corpo)["description"].get<std::string>();
    // Counted in characters this time. The size in bytes is larger, since the accented letters
    // take two bytes each in UTF-8.
    EXPECT_EQ(rtl::Length(acentuada), 512);
    // The end shows a whole É and a cut inside the unit. The name has 19 characters and is padded
    // to 20, hence the two blanks before the dash.
    EXPECT_EQ(rtl::RightStr(acentuada, 23), "DE ACÉM  -      1.000(K");
}

TEST_F(LinkPagamento, AgainstTheAcquirersOwnLinks) {
    // Nothing placed: the peer keeps the link and its payment itself.
    EXPECT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    // The peer made up the identifier, so it is read from the order instead of being written into
    // the test.
    const std::string link = Pedido("ID_LINK");
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(Pedido("URL_LINK"), peer->Url("api") + "/pagar/" + link);
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");  // not paid yet: nothing changes
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "P");
    // The card holder pays, as the demo has it done through the control route.
    httplib::Client controle(peer->Url("api"));
    // The value has to match the control_token given to the peer in SetUp; the call with another
    // value is turned away with 403 before the payment is made.
    const httplib::Headers autorizado{{"x-peer-control", "ctl-ck-41"}};
    EXPECT_EQ(controle.Post("/_peer/pagar", {{"x-peer-control", "outro"}}, R"({"id_link": ")" + link + R"("})",
                            "application/json")->status,
              403);
    auto pago = controle.Post("/_peer/pagar", autorizado, R"({"id_link": ")" + link + R"(", "brand": "Master"})",
                              "application/json");
    // The client returns an empty result when the connection fails, so it is checked before the
    // status is read.
    ASSERT_TRUE(pago);
    ASSERT_EQ(pago->status, 200) << pago->body;
    const std::string numero = nlohmann::json::parse(pago->body).at("orderNumber").get<std::string>();
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoIDLink), "OK");
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK || '/' || SITUACAO || '/' || CARTAO_SITUACAO"), numero + "/A/A");
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    // The order number route reports the payment as authorised, number 7, with the brand named
    // when the holder paid.
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS || '/' || VALOR || '/' || BANDEIRA"), "F/7/150/Master");
    // The order has no titles here, so the authorised amount is captured in full.
    EXPECT_EQ(Chama(&TCieloCheckout::CapturarTransacao), "OK");
    EXPECT_EQ(Historico("OPERACAO || '/' || STATUS"), "V/2");
    // Queried once more, then deleted at the acquirer.
    EXPECT_EQ(Chama(&TCieloCheckout::ConsultarLinkPagamento), "OK");
    EXPECT_EQ(Chama(&TCieloCheckout::ExcluirLinkPagamento), "OK");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "C");
    // With its resource row in place the deletion does reach the acquirer, unlike the disabled one
    // in the test above.
    EXPECT_EQ(peer->Requisicoes().back().Metodo, "DELETE");

    // A new link the acquirer let lapse while the order still holds it valid:
    // the empty 404 is an error, nothing changes.
    ASSERT_EQ(Chama(&TCieloCheckout::CriarLinkPagamento), "OK");
    // Makes only the peer forget the link; the end recorded with the order is left as it was,
    // still ahead.
    EXPECT_EQ(controle.Post("/_peer/expirar", autorizado, R"({"id_link": ")" + Pedido("ID_LINK") + R"("})",
                            "application/json")->status,
              204);
    const size_t linhas = Historicos();
    // The same empty 404 would count as expiry once the recorded end had passed. Before that it is
    // reported as an error, and the order keeps waiting with card state P.
    EXPECT_NE(Chama(&TCieloCheckout::ConsultarPagamentoIDLink).find("Erro ao executar"), std::string::npos);
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "P");
    EXPECT_EQ(Historicos(), linhas);
}

}  // namespace
