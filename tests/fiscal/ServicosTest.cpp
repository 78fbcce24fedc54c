// The services both managers share around sending: the card checks and
// capture of card-paid orders with a stand-in checkout, the hand-over of sent
// loading lists to a stand-in trip-monitoring screen, the cattle order's
// payment-slip check and the company lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AbaRomaneio.h"
#include "FusoDoProcesso.h"
#include "NFeEnvioFixture.h"
#include "checkout/Checkout.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "integrations/U_CieloCheckout.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/StringList.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxControls.h"

namespace {

// Answers "OK" unless told otherwise for an order; records each call.
struct TCheckoutTeste : U_CieloCheckout::TCieloCheckout {
    std::map<std::string, std::string>* respostas;
    std::vector<std::string>* chamadas;
    std::string Responde(const std::string& op, const std::string& pedido) {
        chamadas->push_back(op + " " + pedido);
        auto it = respostas->find(op + " " + pedido);
        return it == respostas->end() ? "OK" : it->second;
    }
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& p, std::string&) override {
        return Responde("consulta", p);
    }
    std::string CapturarTransacao(const std::string& p, std::string&) override { return Responde("captura", p); }
};

// Accepts a trip unless told otherwise for its loading list.
struct TMonitoramentoTeste : U_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens {
    std::vector<std::string>* enviados;
    std::map<double, std::string>* recusas;
    bool mostrou = false;
    std::string memo;
    void FormShow() override { mostrou = true; }
    void btn_EnviaClick() override {
        if (!mostrou) throw std::runtime_error("send before show");
        enviados->push_back(std::to_string(vCodigoEmpresa) + "/" + std::to_string(long(vSequencialRomaneio)));
        auto it = recusas->find(vSequencialRomaneio);
        if (it != recusas->end() && it->second == "exceção") throw std::runtime_error("serviço fora do ar");
        vViagemFaturada = it == recusas->end() ? 1 : 0;
        memo = it == recusas->end() ? "Viagem 77 registrada" : it->second;
    }
    std::string memoRetorno() const override { return memo; }
};

class Servicos : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        SemEspera();
        Vigente2025001();
        f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
        U_CieloCheckout::CriaCieloCheckout = [this](rtl::TComponent*) {
            ++clientes;
            auto c = std::make_unique<TCheckoutTeste>();
            c->respostas = &respostas;
            c->chamadas = &chamadas;
            return std::unique_ptr<U_CieloCheckout::TCieloCheckout>(std::move(c));
        };
        U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens = [this](rtl::TComponent*) {
            auto t = std::make_unique<TMonitoramentoTeste>();
            t->enviados = &enviados;
            t->recusas = &recusas;
            return std::unique_ptr<U_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens>(std::move(t));
        };
        erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
                 "VALUES (21190, 'CARTAO CHECKOUT', 'CT', '1')");
    }
    void TearDown() override {
        U_CieloCheckout::CriaCieloCheckout = nullptr;
        U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens = nullptr;
        NFeNativoTest::TearDown();
    }
    // The order paid through the checkout; its invoice of species "NFE" as billing types it.
    void PagoComCartao(int pedido) {
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ESPECIE = 'NFE' WHERE ID_NOTA_FISCAL = " + std::to_string(pedido));
        erp.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 21190 WHERE SEQUENCIAL_PEDIDO = " +
                 std::to_string(pedido));
    }
    // The order's pre-authorisation as the checkout records it; `vigencia` a
    // database expression.
    void Historico(int id, int pedido, const std::string& vigencia, const std::string& valor, int status) {
        erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                 "OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (" + std::to_string(id) + ", " +
                 std::to_string(pedido) + ", 'F', SYSDATE, " + vigencia + ", " + valor + ", " + std::to_string(status) +
                 ")");
    }
    void Envia(TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
    }
    static bool Tem(const std::string& log, const std::string& texto) { return log.find(texto) != std::string::npos; }
    // Both lines are in the log, `primeira` before `depois`.
    static void AntesDe(const std::string& log, const std::string& primeira, const std::string& depois) {
        const size_t a = log.find(primeira), b = log.find(depois);
        ASSERT_NE(a, std::string::npos) << primeira << "\n" << log;
        ASSERT_NE(b, std::string::npos) << depois << "\n" << log;
        EXPECT_LT(a, b) << log;
    }
    // The log lines of a colour.
    static std::vector<std::string> Linhas(TF_eDoc_Nativo& t, vcl::TColor cor) {
        std::vector<std::string> r;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == cor) r.push_back(t.RichProgresso->Lines[i]);
        return r;
    }

    int clientes = 0;
    std::map<std::string, std::string> respostas;
    std::vector<std::string> chamadas;
    std::vector<std::string> enviados;
    std::map<double, std::string> recusas;
};

TEST_F(Servicos, TheCardPaidInvoicesAreCheckedAgainstTheirPreAuthorisationAndCaptured) {
    // The ends below are the server's clock read as UTC, the zone the
    // checkout keeps them in: so the machine's zone is UTC here.
    fiscaltest::FusoDoProcesso utc("UTC");
    // Seven invoices of seven orders, each with its own card history; the
    // total of each is 2 000.00.
    std::vector<fiscaltest::TNotaTeste> notas;
    for (int id = 21000; id <= 21006; ++id) notas.push_back(Numero(id));
    Romaneio(notas);
    for (int id = 21000; id <= 21006; ++id) PagoComCartao(id);
    struct Caso {
        int pedido;
        const char* vigencia;
        const char* valor;
        int status;
        const char* falha;  // nullptr: passes
    } casos[] = {
        {21000, "SYSDATE + 1", "2000", 2, nullptr},
        {21001, "SYSDATE + 1", "1999.99", 7,
         "O Valor da Nota Fiscal (2.000,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.999,99)"},
        {21002, "SYSDATE + 1", "2500", 7, nullptr},
        {21003, "SYSDATE + 1", "2500", 1,
         "A Pré Autorização do Cartão de Crédito do Pedido 21003 está com status (Pendente)"},
        {21004, "SYSDATE - 1", "2500", 7, "A Pré Autorização do Cartão de Crédito do Pedido 21004 expirou!"},
        {21005, "SYSDATE + 1/24", "2500", 2, nullptr},
        {21006, nullptr, nullptr, 0, "A Pré Autorização do Cartão de Crédito do Pedido 21006 expirou!"},
    };
    int h = 21000;
    for (const Caso& c : casos)
        if (c.vigencia) {
            // An older authorisation below the newest does not count.
            erp.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                     "SEQUENCIAL_PEDIDO, OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (" +
                     std::to_string(h++) + ", " + std::to_string(c.pedido) + ", 'F', SYSDATE - 10, SYSDATE + 5, 1, 3)");
            Historico(h++, c.pedido, c.vigencia, c.valor, c.status);
        }
    respostas["captura 21002"] = "Transação não encontrada na operadora";
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        // The notes about to go are checked before the batch is built, then captured.
        const std::string envio = Log(t);
        const std::vector<std::string> recusas = Linhas(t, U_eDoc_Comum::kCorFalha);
        for (const Caso& c : casos) {
            AntesDe(envio,
                    "Integração Vendas Cartão - Consultando Pagamento ...NFE " + Nfe(c.pedido, "NUMERO_DOCUMENTO"),
                    "Montando lote de envio NFe...");
            if (c.falha) {
                EXPECT_NE(std::find(recusas.begin(), recusas.end(), c.falha), recusas.end()) << envio;
            }
        }
        for (int id = 21000; id <= 21006; ++id)
            EXPECT_TRUE(Tem(envio, "Integração Vendas Cartão - Atualizando valor da transação ...NFE " +
                                       Nfe(id, "NUMERO_DOCUMENTO")))
                << envio;
        EXPECT_EQ(Linhas(t, U_eDoc_Comum::kCorSucesso).size() >= 6, true) << envio;
        EXPECT_TRUE(Tem(envio, "Transação não encontrada na operadora")) << envio;
        EXPECT_EQ(Nfe(21002, "SITUACAO"), "P") << "a refused capture puts its invoice back in processing";
        EXPECT_EQ(Nfe(21001, "SITUACAO"), "A");

        // The check over notes in typing, one row after another.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 21000 AND 21006");
        U_KORVA::LimpaClausulaIn(1);
        for (int id = 21000; id <= 21006; ++id) U_KORVA::InsereClausulaIn(1, double(id));
        t.RichProgresso->Lines.Clear();
        chamadas.clear();
        t.validarPreAutorizacaoCartao();
        const std::string log = Log(t);
        const std::vector<std::string> vermelhas = Linhas(t, U_eDoc_Comum::kCorFalha);
        for (const Caso& c : casos) {
            EXPECT_TRUE(Tem(log, "Integração Vendas Cartão - Consultando Pagamento ...NFE " +
                                     Nfe(c.pedido, "NUMERO_DOCUMENTO")));
            EXPECT_EQ(Nfe(c.pedido, "SITUACAO"), c.falha ? "P" : "D") << c.pedido << "\n" << log;
            if (c.falha) {
                EXPECT_NE(std::find(vermelhas.begin(), vermelhas.end(), c.falha), vermelhas.end()) << log;
            }
        }
        EXPECT_EQ(vermelhas.size(), 4u) << log;
        EXPECT_EQ(chamadas.size(), 7u);

        // A checkout that refuses the query: its text in red, the invoice to P.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 21000");
        U_KORVA::LimpaClausulaIn(1);
        U_KORVA::InsereClausulaIn(1, 21000.0);
        respostas["consulta 21000"] = "Pedido não localizado no checkout";
        t.RichProgresso->Lines.Clear();
        t.verificarPreAutorizacaoCartao();
        EXPECT_EQ(Linhas(t, U_eDoc_Comum::kCorFalha), std::vector<std::string>{"Pedido não localizado no checkout"});
        EXPECT_EQ(Nfe(21000, "SITUACAO"), "P");

        // Without card-paid invoices in typing (to check) or authorised (to capture) no client is made.
        const int antes = clientes;
        t.validarPreAutorizacaoCartao();
        t.capturarTransacoesCartao();
        EXPECT_EQ(clientes, antes);
    });
}

// The acquirer's validity is kept in UTC: on a server in Brasília at 15:00
// (18:00 UTC) an authorisation until 17:30 UTC (14:30 there) has expired and
// one until 18:30 UTC (15:30 there) still holds.
TEST_F(Servicos, ACardAuthorisationLapsesAtItsMomentInUtcOnAServerInBrasilia) {
    Romaneio({Numero(21000), Numero(21001)});
    PagoComCartao(21000);
    PagoComCartao(21001);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        // Both back in typing, to be checked as before a send.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (21000, 21001)");
        Historico(21000, 21000, "TO_DATE('2026-12-20 17:30', 'YYYY-MM-DD HH24:MI')", "2500", 2);
        Historico(21001, 21001, "TO_DATE('2026-12-20 18:30', 'YYYY-MM-DD HH24:MI')", "2500", 2);
        U_KORVA::LimpaClausulaIn(1);
        U_KORVA::InsereClausulaIn(1, 21000.0);
        U_KORVA::InsereClausulaIn(1, 21001.0);
        t.RichProgresso->Lines.Clear();
        fiscaltest::FusoDoProcesso zona("<-03>3");
        rtl::FixClock(rtl::EncodeDateTime(2026, 12, 20, 15, 0, 0, 0));
        t.validarPreAutorizacaoCartao();
        EXPECT_EQ(Linhas(t, U_eDoc_Comum::kCorFalha),
                  std::vector<std::string>{"A Pré Autorização do Cartão de Crédito do Pedido 21000 expirou!"})
            << Log(t);
        EXPECT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "PD") << Log(t);
    });
}

TEST_F(Servicos, AListOfOneCardInvoiceIsCapturedOnceAndItsResolveCapturesAgain) {
    // One NF-e goes synchronously and its answer is resolved inside the send.
    Romaneio({Numero(21000)});
    PagoComCartao(21000);
    respostas["captura 21000"] = "Operadora indisponível";
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 21000", "captura 21000"})) << Log(t);
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "P") << "the refused capture leaves it in processing";
        // Its resolve finds it authorised and captures it.
        respostas.clear();
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        t.Q_Romaneio->Edit();
        t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
        t.Q_Romaneio->Post();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 21000", "captura 21000", "captura 21000"})) << Log(t);
        EXPECT_TRUE(Tem(Log(t), "Integração Vendas Cartão - Transação OK")) << Log(t);
    });
}

// A list of one NF-e goes synchronously and its answer is resolved inside the
// send: its Supplier Pay customer is billed and its slips asked for once.
TEST_F(Servicos, AListOfOneSupplierPayInvoiceIsBilledOnce) {
    Romaneio({Numero(21000)});
    PeloSupplierPay(21000);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        for (const char* linha : {"Supplier Pay - Enviando Faturamento ...", "Supplier Pay - Faturamento OK",
                                  "Supplier Pay - Solicitando Boletos ...", "Supplier Pay - Boletos Ok"})
            EXPECT_EQ(VezesNoLog(t, linha), 1) << linha << "\n" << Log(t);
    });
}

// A step after the authorisation that fails (the mail of the NF-e, its DANFE
// model missing) does not leave the card sale uncaptured, nor captured twice.
TEST_F(Servicos, AnAuthorisedCardInvoiceIsCapturedOnceWhenTheMailAfterItFails) {
    Romaneio({Numero(21000)});
    PagoComCartao(21000);
    const std::string modelo = (dir->caminho / "sem-modelo.rtm").string();
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ARQUIVO_RTM = '" + modelo + "' WHERE CODIGO_EMPRESA = 1");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        const std::vector<std::string> vermelhas = Linhas(t, U_eDoc_Comum::kCorFalha);
        ASSERT_NE(std::find(vermelhas.begin(), vermelhas.end(), "Modelo de impressão não encontrado: " + modelo),
                  vermelhas.end())
            << Log(t);
        EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 21000", "captura 21000"})) << Log(t);
        AntesDe(Log(t), "Modelo de impressão não encontrado", "Integração Vendas Cartão - Transação OK");
        EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    });
}

// The resolve's steps after the invoices are settled: the card sales are
// captured before Supplier Pay is asked to cancel an invoice found cancelled.
TEST_F(Servicos, AResolveCapturesTheCardSalesBeforeCancellingAtSupplierPay) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        // Invoice 21000 paid by card; 21001 billed through Supplier Pay and
        // cancelled at the tax service while the record was left in processing.
        PagoComCartao(21000);
        erp.Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, FORMA_ANALISE_CREDITO) VALUES (21191, 2)");
        erp.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 21191, SUPPLIER_CODIGO_TRANSACAO = 'TX-21001' "
                 "WHERE SEQUENCIAL_PEDIDO = 21001");
        t.spdNFe->CancelarNFeEvento(chaves[1], Nfe(21001, "NUMERO_PROTOCOLO"), "Cancelamento por erro de digitacao",
                                    edoc_test::Agora(), 1, "-03:00");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (21000, 21001)");
        fiscaltest::AbreAbaRomaneio(t, 21100);
        chamadas.clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "AC") << Log(t);
        EXPECT_EQ(chamadas, std::vector<std::string>{"captura 21000"}) << Log(t);
        AntesDe(Log(t), "Integração Vendas Cartão - Transação OK", "Supplier Pay - Cancelamento Ok");
    });
}

// The module's own checkout client against the local acquirer: each order's
// link created and paid by card as order entry leaves it, then the send
// captures. A capture answered with a status the acquirer's table does not
// list captured nothing: it is logged in red as the other refused captures
// and its invoice goes back to processing, the order and its card history
// as they were.
TEST_F(Servicos, ACaptureAnsweredWithAnUnlistedStatusFailsAndRecordsNothing) {
    checkout::Checkout acquirer(
        peer::Settings(nlohmann::json{{"client_id", "korva-ck"}, {"client_secret", "segredo-ck-2119"}}), ":memory:");
    acquirer.Start();
    erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
             "VALIDADE_TOKEN) VALUES (21190, 'Checkout Cielo', '" + acquirer.Url("api") + "', 'korva-ck', "
             "'segredo-ck-2119', '" + acquirer.EmiteToken() + "', SYSDATE + 1)");
    int recurso = 21190;
    for (const char* r : {"CriarLinkPagamento", "ConsultarPagamentoIDLink", "CapturarTransacao"})
        erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                 "STORED_PROCEDURE) VALUES (" + std::to_string(++recurso) + ", 21190, '" + r + "', '" +
                 (std::string(r) == "CapturarTransacao" ? "api/public/v2/orders" : "api/public/v1/products") + "')");
    erp.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET ID_INTEGRACAO_API = 21190 WHERE ID_ESPECIE_COBRANCA = 21190");
    erp.Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
             "VALUES (21190, 'CARNE BOVINA DESOSSADA RESFRIADA', 'KG', 1)");
    const struct {
        int pedido;
        const char* resposta;  // of the capture; nullptr: the acquirer's own, status 2
        const char* falha;     // nullptr: captured
    } casos[] = {
        {21000, nullptr, nullptr},
        {21001, R"({"status": 0})", "Erro ao capturar a transação: Status da transação não reconhecido (0)"},
        {21002, R"({"paymentId": "p-21002"})", "Erro ao capturar a transação: Status da transação não reconhecido"},
        {21003, R"({"status": 9})", "Erro ao capturar a transação: Status da transação não reconhecido (9)"},
        {21004, R"({"status": 6})", "Erro ao capturar a transação: Transação em processamento"},
    };
    std::vector<fiscaltest::TNotaTeste> notas;
    for (const auto& c : casos) notas.push_back(Numero(c.pedido));
    Romaneio(notas);
    for (const auto& c : casos) {
        // The order's 2 000.00 pre-authorised and paid, through order entry's calls.
        const std::string p = std::to_string(c.pedido);
        PagoComCartao(c.pedido);
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (" + p + ", " + p +
                 ", 21190, 80, 25, 'P', 0)");
        Cielo_API_Checkout::TCieloCheckout pedido(nullptr);
        std::string json;
        ASSERT_EQ(pedido.CriarLinkPagamento(p, json), "OK");
        const std::string numero =
            acquirer.Pagar(Valor("SELECT ID_LINK FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p), "Authorized",
                           "Visa");
        ASSERT_EQ(pedido.ConsultarPagamentoIDLink(p, json), "OK");
        if (c.resposta) acquirer.SetRecurso("/api/public/v2/orders/" + numero + "/capture", 200, c.resposta);
    }
    const auto cartao = [&](int pedido) {
        const std::string p = std::to_string(pedido);
        std::string r = Valor("SELECT CARTAO_SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p);
        for (const auto& l : erp.Rows("SELECT OPERACAO || '/' || STATUS FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO "
                                      "WHERE SEQUENCIAL_PEDIDO = " + p + " ORDER BY ID_HISTORICO_TRANSACAO_CARTAO"))
            r += " " + l.at(0).AsString();
        return r;
    };
    U_CieloCheckout::CriaCieloCheckout = U_CieloCheckout::NovoCieloCheckout;
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        const std::vector<std::string> vermelhas = Linhas(t, U_eDoc_Comum::kCorFalha);
        const std::vector<std::string> verdes = Linhas(t, U_eDoc_Comum::kCorSucesso);
        EXPECT_EQ(std::count(verdes.begin(), verdes.end(), "Integração Vendas Cartão - Transação OK"), 1) << Log(t);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.pedido);
            if (c.falha) {
                EXPECT_EQ(std::count(vermelhas.begin(), vermelhas.end(), c.falha), 1) << Log(t);
                EXPECT_EQ(Nfe(c.pedido, "SITUACAO"), "P");
                EXPECT_EQ(cartao(c.pedido), "A A/1 P/7");
            } else {
                EXPECT_EQ(Nfe(c.pedido, "SITUACAO"), "A");
                EXPECT_EQ(cartao(c.pedido), "A A/1 P/7 V/2");
            }
        }
    });
}

TEST_F(Servicos, SentListsGoToTheTripMonitoringScreenOneByOne) {
    Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' "
             "WHERE CODIGO_EMPRESA = 1");
    // Lists 21101 to 21105 of company 1: approved notes except 21102 (one
    // note still in G); 21103 already sent ("A"); 21104 a transhipment of
    // 21105, monitored as its master; 21106 of a company that does not
    // monitor; 21107 refused by the service; 21108 failing; 21109 a
    // transhipment naming no master, monitored as itself; 21110 named as
    // master by 21111, no transhipment, whose pending note is not 21110's.
    erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (2, 1)");
    auto lista = [&](int r, int empresa, const char* status, const char* situacaoNota, const char* extra = "") {
        erp.Exec(std::string("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, "
                             "STATUS_MONITORAMENTO") + (*extra ? ", TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE" : "") +
                 ") VALUES (" + std::to_string(r) + ", " + std::to_string(empresa) + ", 'A', " + status + extra + ")");
        if (situacaoNota)
            erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                     "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + std::to_string(r) + ", " + std::to_string(empresa) +
                     ", " + std::to_string(r) + ", " + std::to_string(r) + ", " + situacaoNota + ")");
    };
    lista(21101, 1, "NULL", "'I'");
    lista(21102, 1, "'P'", "NULL");
    lista(21103, 1, "'A'", "'I'");
    lista(21105, 1, "'P'", "'I'");
    lista(21104, 1, "'P'", "'I'", ", 1, 21105");
    lista(21106, 2, "'P'", "'I'");
    lista(21107, 1, "'P'", "'I'");
    lista(21108, 1, "'P'", "'I'");
    lista(21109, 1, "'P'", "'I'", ", 1, NULL");
    lista(21110, 1, "'P'", "'I'");
    lista(21111, 1, "'P'", "NULL", ", 0, 21110");
    recusas[21107] = "Motorista sem cadastro";
    recusas[21108] = "exceção";
    // The company also sends its lists to traceability; the list's customer takes part.
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 21002");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Envia(t);
        // List 21100's note was issued by its NF-e's authorisation: the list just sent goes at once,
        // to traceability first and then to the monitoring screen.
        AntesDe(Log(t), "Iniciando o envio do XML da Safe Trace... Romaneio: 21100", "Iniciando Integração");
        EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21000"), "I");
        EXPECT_EQ(enviados, std::vector<std::string>{"1/21100"});
        enviados.clear();

        U_KORVA::LimpaClausulaIn(14);
        for (int r : {21101, 21102, 21103, 21104, 21106, 21107, 21108, 21109, 21110})
            U_KORVA::InsereClausulaIn(14, double(r));
        t.RichProgresso->Lines.Clear();
        t.integrarMonitoramentoViagens();
        EXPECT_EQ(enviados,
                  (std::vector<std::string>{"1/21101", "1/21105", "1/21107", "1/21108", "1/21109", "1/21110"}));
        std::vector<std::string> concluidas;
        for (int i = 0; i < 4; ++i)
            concluidas.insert(concluidas.end(), {"Envio da Integração Concluída!", "Viagem 77 registrada"});
        EXPECT_EQ(Linhas(t, U_eDoc_Comum::kCorSucesso), concluidas);
        EXPECT_EQ(Linhas(t, U_eDoc_Comum::kCorFalha),
                  (std::vector<std::string>{"Erro: Motorista sem cadastro",
                                            "Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 21108. "
                                            "Erro: serviço fora do ar"}));

        // Nothing chosen, nothing logged.
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, 21106.0);
        t.RichProgresso->Lines.Clear();
        t.integrarMonitoramentoViagens();
        EXPECT_EQ(Log(t), "");
    });
}

// Sent from the NF-e tab, the invoice's list goes to traceability; the trip
// goes to the provider only from the loading-list tab.
TEST_F(Servicos, FromTheNFeTabTheListGoesToTraceabilityButNotToTheTripProvider) {
    Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
             "INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 21002");
    erp.Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, UTILIZA_SISTEMA_MONITORAMENTO) "
             "VALUES (21190, 1)");
    erp.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 21190 WHERE SEQUENCIAL_ROMANEIO = 21100");
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        Envia(t);
        const std::string log = Log(t);
        EXPECT_TRUE(Tem(log, "Iniciando o envio do XML da Safe Trace... Romaneio: 21100")) << log;
        EXPECT_FALSE(Tem(log, "Iniciando o envio do XML da Viagem...")) << log;
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(21000);
    EXPECT_TRUE(mostrou);
}

TEST_F(Servicos, TheGuideCheckAndTheCompanyLookups) {
    erp.Exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_GUIA, ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) "
             "VALUES (21100, 21100, 'GR-1')");
    EXPECT_FALSE(f->possuiGuiaRecolhimentoOrdemCompra(21100, 1)) << "no parameter row";
    erp.Exec("INSERT INTO KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) "
             "VALUES (1, 1)");
    EXPECT_TRUE(f->possuiGuiaRecolhimentoOrdemCompra(21100, 1));
    EXPECT_FALSE(f->possuiGuiaRecolhimentoOrdemCompra(21101, 1));
    erp.Exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = NULL");
    EXPECT_FALSE(f->possuiGuiaRecolhimentoOrdemCompra(21100, 1));

    Nota(Numero(21000));
    EXPECT_EQ(f->retornaEmpresaNotaFiscal(21000), 1);
    EXPECT_EQ(f->retornaEmpresaNotaFiscal(21999), 0);
    erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO) VALUES (21100, 3, 'I')");
    EXPECT_EQ(f->retornaEmpresaCupom(21100), 3);
    EXPECT_EQ(f->retornaEmpresaCupom(21999), 0);
}

}  // namespace
