// The webhooks connection and the stock-reclassification webhook against
// the local webhooks peer: methods on the wire, the answer rules, the log
// and its resolution of earlier pending attempts, and the document built
// from a loading list.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "integrations/webhooks/Webhooks.API.Conn.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "webhooks/Webhooks.h"

namespace {

using Webhooks_API_Conn::TConexao;
using Webhooks_API_Reclassificacao::TReclassificacao;

// The peer's settings and the registered API row both take this value, and the first test searches
// the log for it.
constexpr const char* kSenha = "s3nha-wh-77";
constexpr const char* kApi = "QuivelorWebhooks";
// The same text is stored as the resource's STORED_PROCEDURE and passed to RequestJson; with a
// slash in front it is the path the peer must see.
constexpr const char* kServico = "api/v1/reclassificacao";

// The tests send through the real connection class to a peer started inside the test process. The
// ERP tables tell the code where to send, and the results are read back from two sides: the
// documents the peer received and the rows of the integration log.
class Webhooks : public testsupport::ErpTest {
protected:
    void SetUp() override { Peer(nlohmann::json::object()); }

    // A test may call this again to get a peer with other settings. The old peer is destroyed
    // before the new one is built, and the tables are rewritten afterwards because they hold the
    // new peer's address.
    void Peer(nlohmann::json extra) {
        extra["usuario"] = "korva";
        extra["senha"] = kSenha;
        peer.reset();
        peer = std::make_unique<webhooks::Webhooks>(peer::Settings(extra), ":memory:");
        peer->Start();
        // The slash is added on purpose: the first test expects the path to arrive with a single
        // slash although the base address ends in one.
        Registro(peer->Url("api") + "/");
    }

    // Clears both tables before inserting, so it can run again within a test with the same ids.
    // The resources go first because they refer to the API row by its id.
    void Registro(const std::string& url) {
        Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
        Exec("DELETE FROM KORVA_MAT.INTEGRACAO_API");
        // The user is stored with spaces around it while the peer is set up without them, so an
        // accepted request also shows that the name is trimmed before it is sent.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (31, 'QuivelorWebhooks', :U, ' korva ', :S)",
             {{"U", url}, {"S", std::string(kSenha)}});
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (311, 31, 'Reclassificacao', :P)",
             {{"P", std::string(kServico)}});
    }

    // The document's head says "insert" whatever the operation, so differences in HTTP method and
    // log label come from the letter alone. The status comes back through the reference; the
    // returned text depends on retorno, where "N" gives the bare status of a good answer and "S"
    // the answer itself.
    std::string Envia(const std::string& operacao, const std::string& chave, const std::string& metodoLog,
                      const std::string& retorno, int& status) {
        TConexao c(nullptr);
        nlohmann::ordered_json j = TConexao::RetornaHeadJson("Reclassificacao", "insert", chave);
        return c.RequestJson(kApi, operacao, kServico, chave, j, status, metodoLog, retorno);
    }

    // The tests address these columns by position: 0 id, 3 situation, 4 the flag that is 1 while
    // an attempt is still open, 5 the id of the entry that resolved it, 6 the answer, 7 the
    // message, 8 the document sent. Keep the order when adding a column. Sorting by id makes
    // log[0] the earliest attempt.
    testsupport::RowSet Log() {
        return Rows("SELECT ID_INTEGRACAO_LOG, IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO, "
                    "ID_RESOLVE_INTEGRACAO, JSON_RETORNO, MENSAGEM_RETORNO, JSON_ENVIO "
                    "FROM KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    }

    std::unique_ptr<webhooks::Webhooks> peer;
};

TEST_F(Webhooks, LettersOnTheWireAndTheBaseAddressWithoutItsSlash) {
    struct Caso {
        const char* letra;
        const char* metodo;  // "" nothing sent
        const char* rotulo;
    };
    int enviados = 0;
    for (const Caso& c : {Caso{"I", "POST", "INCLUSÃO"}, Caso{"U", "PUT", "ALTERAÇÃO"}, Caso{"D", "DELETE", "EXCLUSÃO"},
                          Caso{"G", "", "CONSULTA"}, Caso{"P", "", "PATCH"}}) {
        int status = 0;
        // An empty method marks the letters G and P, for which nothing may reach the peer.
        if (*c.metodo) {
            EXPECT_EQ(Envia(c.letra, "70", c.letra, "N", status), "OK") << c.letra;
            EXPECT_EQ(status, 200);
            ++enviados;
            const auto docs = peer->Documentos();
            // The count is fatal because docs.back() follows. Comparing with the running total
            // also catches a request that was sent twice.
            ASSERT_EQ(int(docs.size()), enviados);
            EXPECT_EQ(docs.back().Metodo, c.metodo);
            EXPECT_EQ(docs.back().Caminho, std::string("/") + kServico);
            EXPECT_EQ(docs.back().IdIntegracao, "70");  // D carries its body too
        } else {
            // Nothing goes out: the empty answer is outside the expected form.
            EXPECT_THROW(Envia(c.letra, "70", c.letra, "N", status), std::exception) << c.letra;
            EXPECT_EQ(int(peer->Documentos().size()), enviados);
        }
        // The highest id is the entry just written. The check runs for G and P too, so an attempt
        // that throws must still leave a labelled entry.
        EXPECT_EQ(Scalar("SELECT IDENTIFICADOR FROM KORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = "
                         "(SELECT MAX(ID_INTEGRACAO_LOG) FROM KORVA_MAT.INTEGRACAO_LOG)")
                      .AsString(),
                  c.rotulo);
    }
    // Neither the password nor the credentials reach the log.
    for (const auto& l : Log())
        for (const auto& v : l)
            if (!v.IsNull()) {
                // All nine columns are searched, including the document sent and the answer; nulls
                // are skipped since they hold no text.
                EXPECT_EQ(v.AsString().find(kSenha), std::string::npos);
            }
}

TEST_F(Webhooks, ThreeFailuresThenASuccessResolveOneAnother) {
    // The third argument is how many requests get this answer. After three of them the peer goes
    // back to its normal OK, which the fourth attempt relies on.
    peer->SetResposta(500, "", 3);
    int status = 0;
    for (int i = 0; i < 3; ++i) {
        // A 500 with an empty body does not throw: the caller gets an empty string and the status.
        EXPECT_EQ(Envia("I", "55", "I", "N", status), "");
        EXPECT_EQ(status, 500);
    }
    auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    // Each new attempt with the same key closes the one before it. After three failures the first
    // points to the second, the second to the third, and only the third is still open with flag 1.
    EXPECT_EQ(log[0][4].AsInteger(), 0);
    EXPECT_EQ(log[0][5].AsFloat(), log[1][0].AsFloat());
    EXPECT_EQ(log[1][4].AsInteger(), 0);
    EXPECT_EQ(log[1][5].AsFloat(), log[2][0].AsFloat());
    EXPECT_EQ(log[2][4].AsInteger(), 1);
    EXPECT_EQ(log[2][3].AsString(), "Integração Pendente (Servidor)");
    EXPECT_EQ(Envia("I", "55", "I", "N", status), "OK");
    log = Log();
    ASSERT_EQ(log.size(), 4u);
    // The success closes the third entry. Its own entry starts closed and has no resolving id,
    // because nothing had to resolve it.
    EXPECT_EQ(log[2][4].AsInteger(), 0);
    EXPECT_EQ(log[3][4].AsInteger(), 0);
    EXPECT_EQ(log[3][3].AsString(), "Integração Concluida");
    EXPECT_TRUE(log[3][5].IsNull());
    // Only the first attempt resolved nothing, so only it wrote the resource.
    EXPECT_EQ(Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO").AsString(),
              "Integração com pendências");
    // The pointer was set by that first attempt as well and has to be there after the later ones.
    EXPECT_FALSE(Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO").IsNull());
}

TEST_F(Webhooks, AnswersOutsideTheRules) {
    int status = 0;
    // "mensagem" counts as "message".
    Peer({{"chave_mensagem", "mensagem"}});
    EXPECT_EQ(Envia("I", "1", "I", "N", status), "OK");
    // In "S" mode the answer comes back with its key already renamed, so callers need to look for
    // "message" alone.
    EXPECT_NE(Envia("I", "1", "I", "S", status).find("\"message\""), std::string::npos);

    // Plain text: one entry, 404, the text kept and the rule's message.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    // The HTTP status is a good 200; it is the body that breaks the rule, since it is not JSON at
    // all.
    peer->SetResposta(200, "recebido", 1);
    try {
        Envia("I", "2", "I", "N", status);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Atenção Json fora do padrão esperado pelo Quivelor ERP! Campos esperados: status e message, "
                     "por favor verifique!");
    }
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][3].AsString(), "Integração Pendente (Cliente)");
    EXPECT_EQ(log[0][6].AsString(), "recebido");
    EXPECT_NE(log[0][7].AsString().find("Atenção Json fora do padrão"), std::string::npos);

    // "N" mode and a status other than OK: the answer's message, two entries.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    // The transport succeeds and the content reports an error, which is why two entries are
    // expected: the first concluded for the 200, the second pending with the answer's own message.
    peer->SetResposta(200, R"({"status": "ERRO", "mensagem": "Produto 10 sem cadastro"})", 1);
    try {
        Envia("I", "3", "I", "N", status);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Produto 10 sem cadastro");
    }
    log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][3].AsString(), "Integração Concluida");
    EXPECT_EQ(log[1][3].AsString(), "Integração Pendente (Cliente)");
    // The peer sent "mensagem", and the stored answer is expected to hold "message": the renaming
    // happens before this entry is written.
    EXPECT_EQ(nlohmann::json::parse(log[1][6].AsString())["message"], "Produto 10 sem cadastro");

    // An empty 403: the error object, returned normally.
    peer->SetResposta(403, "", 1);
    // No exception is expected here, unlike the two cases above. The error object carries
    // errorCode "404" as text while the status returned to the caller is the real 403, so the two
    // must not be taken for one another.
    const auto erro = nlohmann::json::parse(Envia("I", "4", "I", "N", status));
    EXPECT_EQ(status, 403);
    EXPECT_EQ(erro, (nlohmann::json{{"errorCode", "404"}, {"status", "Erro"}, {"message", "403 : Permissão negada"}}));
}

TEST_F(Webhooks, RefusedConnectionAndNoAddress) {
    int status = 0;
    // The address is read while the peer is still running and registered again after the stop, so
    // the request goes to a port where nothing listens any more.
    const std::string url = peer->Url("api");
    peer->Stop();
    Registro(url);
    // The caller gets an exception, but the attempt is logged first: the next check reads the
    // situation without a filter and counts on this being the one entry.
    EXPECT_THROW(Envia("I", "9", "I", "N", status), std::exception);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG").AsString(),
              "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO").AsString(), "Não Houve Integração");

    // The log is emptied here so that the last check can show that a missing address writes no
    // entry.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = NULL");
    // 77 is a marker. It must come back unchanged, which shows that the call ended before it had
    // any HTTP status to report. The error is returned as a JSON object and not thrown.
    status = 77;
    EXPECT_EQ(nlohmann::json::parse(Envia("I", "9", "I", "N", status))["message"], "URL API não informado.");
    EXPECT_EQ(status, 77);
    EXPECT_TRUE(Log().empty());
}

// ---- the reclassification document -------------------------------------------------------

class Reclassificacao : public Webhooks {
protected:
    // Products have two numbers that are easy to mix up: the sequences 1, 2 and 3 used as keys in
    // the tables stand for the codes 100, 200 and 300, made of materials M10, M20 and M30. The
    // base SetUp has to run first, since it starts the peer and writes its address.
    void SetUp() override {
        Webhooks::SetUp();
        Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) VALUES (1, '04', 'Produto Acabado')");
        for (const char* m : {"'M10'", "'M20'", "'M30'"})
            Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) "
                             "VALUES (") + m + ", 'KG', 'CORTE', 1)");
        // Products 100 and 200 reclassified into 300; 300 out of itself.
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1, 100, 'M10')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (2, 200, 'M20')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (3, 300, 'M30')");
        // Entry 900 belongs to product 300, and every order line below refers to it. That is what
        // makes 300 the destination of all the lots.
        Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (900, 3)");
        struct Pedido {
            int seq;
            const char* data;
        };
        // Three orders of the list; the earliest is the document's header.
        int item = 0, lote = 0;
        // The earliest order is inserted second and is the one with company 2, so a document that
        // shows company 2 and 17:30 took its header from order 40 and not from the first row
        // inserted.
        for (const Pedido& p : {Pedido{41, "2026-03-02 08:00:00"}, Pedido{40, "2026-02-27 17:30:00"},
                                Pedido{42, "2026-03-01 09:15:00"}}) {
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO) "
                 "VALUES (:P, :E, 77, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'))",
                 {{"P", int64_t(p.seq)}, {"E", int64_t(p.seq == 40 ? 2 : 1)}, {"D", std::string(p.data)}});
            ++item;
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                 "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (:I, :P, 900)",
                 {{"I", int64_t(item)}, {"P", int64_t(p.seq)}});
            // Every order gets one lot of each product, weighing 10.25, 20.5 and 30.75. Over three
            // orders product 100 adds up to 3 lots and 30.75, product 200 to 3 lots and 61.5.
            for (int produto : {1, 2, 3}) {
                ++lote;
                Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                     "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (:L, :I, :S, :W, 5)",
                     {{"L", int64_t(lote)}, {"I", int64_t(item)}, {"S", int64_t(produto)},
                      {"W", 10.25 * produto}});
            }
        }
    }
};

TEST_F(Reclassificacao, LoadingListDocumentAsAWhole) {
    TReclassificacao r(nullptr);
    // The constructor publishes the instance in the unit's global pointer; a later test checks
    // that it is null again once the object is gone.
    EXPECT_EQ(Webhooks_API_Reclassificacao::Reclassificacao, &r);
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "FAT", "N"), "OK");
    const auto docs = peer->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].Metodo, "POST");
    // The lots of product 300 are missing here because their origin equals their destination. The
    // quantity is the number of lots, 3 for each line. The document number is the key with "ROM"
    // in front.
    const auto esperado = nlohmann::ordered_json::parse(R"({
        "documento": "Reclassificacao", "operacao": "insert", "id_integracao": 77,
        "dados": {"codigo_empresa": 2, "data": "2026-02-27 17:30:00", "documento": "ROM77",
          "itens": [
            {"codigo_produto_origem": "100", "codigo_almoxarifado_origem": 5, "id_endereco_origem": " ",
             "codigo_produto_destino": "300", "codigo_almoxarifado_destino": 5, "id_endereco_destino": " ",
             "quantidade": 3, "peso": 30.75},
            {"codigo_produto_origem": "200", "codigo_almoxarifado_origem": 5, "id_endereco_origem": " ",
             "codigo_produto_destino": "300", "codigo_almoxarifado_destino": 5, "id_endereco_destino": " ",
             "quantidade": 3, "peso": 61.5}]}})");
    // Objects of this JSON type keep their keys in order and compare in that order, so the
    // sequence of the members is checked along with the values.
    EXPECT_EQ(nlohmann::ordered_json::parse(docs[0].Corpo), esperado);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "Integração Concluida");
    EXPECT_EQ(Scalar("SELECT CHAVE FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "77");
}

TEST_F(Reclassificacao, AnAnswerLongerThanTheMessageColumnIsStillLoggedAndAccepted) {
    TReclassificacao r(nullptr);
    peer->SetResposta(500, "", 1);
    // Leaves an open entry behind, so that the next attempt has something to resolve.
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "FAT", "N"), "");
    // 5000 characters, accented ones among them: the message column holds 4000.
    std::string corpo = R"({"status": "OK", "message": ")";
    while (rtl::Length(corpo) < 4998) corpo += "Recebido ação ";
    // Copy counts from 1. The filler is cut to 4998 characters and the closing quote and brace
    // bring it to exactly 5000, still valid JSON.
    corpo = rtl::Copy(corpo, 1, 4998) + "\"}";
    ASSERT_EQ(rtl::Length(corpo), 5000);
    peer->SetResposta(200, corpo, 1);
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "FAT", "N"), "OK");
    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][4].AsInteger(), 0);
    EXPECT_EQ(log[0][5].AsFloat(), log[1][0].AsFloat());  // resolved by an entry that exists
    EXPECT_EQ(log[1][3].AsString(), "Integração Concluida");
    EXPECT_EQ(log[1][4].AsInteger(), 0);
    // The answer's own column keeps all 5000 characters, while the message column gets the first
    // 4000. Without the cut the insert would not fit, and the first entry would point to an entry
    // that was not written.
    EXPECT_EQ(log[1][6].AsString(), corpo);
    EXPECT_EQ(log[1][7].AsString(), rtl::Copy(corpo, 1, 4000));
}

TEST_F(Reclassificacao, DeletionNothingToSendAndNoLines) {
    {
        // The inner block ends the object's life before the next check, which expects the
        // destructor to have cleared the global pointer.
        TReclassificacao r(nullptr);
        EXPECT_EQ(r.Post_Reclassificacao("77", "D", "FAT", "N"), "OK");
    }
    EXPECT_EQ(Webhooks_API_Reclassificacao::Reclassificacao, nullptr);
    auto docs = peer->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    // A deletion through this class travels as POST with "delete" inside the document, unlike the
    // letter D given straight to RequestJson, which sends DELETE. The log still labels it as a
    // deletion.
    EXPECT_EQ(docs[0].Metodo, "POST");
    EXPECT_EQ(docs[0].Operacao, "delete");
    EXPECT_EQ(Scalar("SELECT IDENTIFICADOR FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "EXCLUSÃO");

    // Neither of the next two calls finds a record, and that counts as success: "OK" comes back
    // and nothing is sent.
    TReclassificacao r(nullptr);
    EXPECT_EQ(r.Post_Reclassificacao("ROM77", "I", "FAT", "N"), "OK");  // looked up as 0
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "NF", "N"), "OK");      // not of that type
    // Only lines whose origin is their destination: nothing to reclassify.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 3");
    // Here the loading list exists but leaves no line to send. The caller gets a message with the
    // key instead of "OK", and no exception.
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "FAT", "N"),
              "Não foi encontrado o item para a Reclassificacao informada: 77");
    // A switched-off resource sends nothing.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
    // With product 100 back in the lots the document would have lines again, so the missing
    // resource row is the one reason left for sending nothing.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 1");
    EXPECT_EQ(r.Post_Reclassificacao("77", "I", "FAT", "N"), "OK");
    // The single document is still the deletion from the start of the test; none of the calls
    // since then reached the peer.
    EXPECT_EQ(peer->Documentos().size(), 1u);
}

TEST_F(Reclassificacao, InboundInvoiceOfReclassifiedProducts) {
    // These two flags choose how a received product is counted: product 300 by the quantity on its
    // line, product 200 by the quantities of its composition.
    Exec("UPDATE KORVA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1 WHERE SEQUENCIAL_PRODUTO = 3");
    Exec("UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
    // 10 is made of 30 and 20; 20 of 30, but 20 is not on the invoice.
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
         "VALUES (1, 1, 3, 2)");
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
         "VALUES (2, 1, 2, 3)");
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
         "VALUES (3, 2, 3, 5)");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (8, 80)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, NOTA_ENTRADA, "
         "SERIE, CODIGO_FORNECEDOR) VALUES (300, 1, TO_DATE('2026-03-01 14:05:00', 'YYYY-MM-DD HH24:MI:SS'), 1234, "
         "'1', 8)");
    // M10 is the one material on the invoice, so it is the origin of every line. M20 also contains
    // M30, but it gives no second origin because it was not invoiced.
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
         "VALUES (3001, 300, 'M10')");
    // The reception has no key to the invoice. The two share company 1, number 1234 and series 1,
    // and entity 80 is the one belonging to supplier 8.
    Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, "
         "NUMERO_NOTA_ENTRADA, SERIE) VALUES (1, 1, 80, 1234, '1')");
    struct Linha {
        int id, produto;
        double quantidade, peso;
    };
    for (const Linha& l : {Linha{1, 3, 4, 20.5}, Linha{2, 3, 0, 1.5}, Linha{3, 2, 9, 7}, Linha{4, 1, 2, 3}})
        Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (:I, 1, :P, :Q, :W, 6)",
             {{"I", int64_t(l.id)}, {"P", int64_t(l.produto)}, {"Q", l.quantidade}, {"W", l.peso}});

    TReclassificacao r(nullptr);
    EXPECT_EQ(r.Post_Reclassificacao("300", "U", "NF", "N"), "OK");
    const auto docs = peer->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    // 30: 4 (its quantity) + 1 (none given); 20: its composition's 5; 10 is its own origin.
    const auto esperado = nlohmann::ordered_json::parse(R"({
        "documento": "Reclassificacao", "operacao": "update", "id_integracao": 300,
        "dados": {"codigo_empresa": 1, "data": "2026-03-01 14:05:00", "documento": "NE300",
          "itens": [
            {"codigo_produto_origem": "M10", "codigo_almoxarifado_origem": 6, "id_endereco_origem": " ",
             "codigo_produto_destino": "M20", "codigo_almoxarifado_destino": 6, "id_endereco_destino": " ",
             "quantidade": 5, "peso": 7},
            {"codigo_produto_origem": "M10", "codigo_almoxarifado_origem": 6, "id_endereco_origem": " ",
             "codigo_produto_destino": "M30", "codigo_almoxarifado_destino": 6, "id_endereco_destino": " ",
             "quantidade": 5, "peso": 22}]}})");
    // Both sides are named by material codes here, while the loading list used product codes; the
    // two kinds of document must not be merged without keeping that difference.
    EXPECT_EQ(nlohmann::ordered_json::parse(docs[0].Corpo), esperado);
    EXPECT_EQ(Scalar("SELECT IDENTIFICADOR FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "ALTERAÇÃO");
}

TEST_F(Reclassificacao, ProductionTables) {
    // A reclassification table: product 100 into 200 and 300 (and into itself).
    Exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, OPERACAO, DATA_CRIACAO) "
         "VALUES (60, 1, 'C', TO_DATE('2026-03-02 06:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    // The order's product is the origin of the table's lines, and the products of items 61 to 63
    // are the destinations.
    Exec("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (601, 60, 1)");
    struct Lote {
        int id, item, produto;
        double peso;
    };
    for (int item : {61, 62, 63})
        Exec("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) "
             "VALUES (:I, 60, :P)",
             {{"I", int64_t(item)}, {"P", int64_t(item == 61 ? 2 : item == 62 ? 3 : 1)}});
    // Lots 1 and 2 join into one line of quantity 2 and weight 11, lot 3 stays alone with 2.5, and
    // lot 4 goes from product 100 into itself and is left out.
    for (const Lote& l : {Lote{1, 61, 2, 5}, Lote{2, 61, 2, 6}, Lote{3, 62, 3, 2.5}, Lote{4, 63, 1, 9}})
        Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, "
             "CODIGO_ALMOXARIFADO) VALUES (:L, :I, :P, :W, 4)",
             {{"L", int64_t(l.id)}, {"I", int64_t(l.item)}, {"P", int64_t(l.produto)}, {"W", l.peso}});
    // Builds one expected line with the keys in the order the service writes them, which matters
    // for the comparison. One warehouse number serves both sides, as origin and destination share
    // it in these documents.
    auto item = [](const nlohmann::ordered_json& origem, const nlohmann::ordered_json& destino, int almox,
                   int quantidade, double peso) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["codigo_produto_origem"] = origem;
        j["codigo_almoxarifado_origem"] = almox;
        j["id_endereco_origem"] = " ";
        j["codigo_produto_destino"] = destino;
        j["codigo_almoxarifado_destino"] = almox;
        j["id_endereco_destino"] = " ";
        j["quantidade"] = quantidade;
        j["peso"] = peso;
        return j;
    };
    TReclassificacao r(nullptr);
    EXPECT_EQ(r.Post_Reclassificacao("60", "I", "OP", "N"), "OK");
    auto docs = peer->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    auto doc = nlohmann::ordered_json::parse(docs[0].Corpo);
    EXPECT_EQ(doc["dados"]["documento"], "OP60");
    EXPECT_EQ(doc["dados"]["data"], "2026-03-02 06:00:00");
    EXPECT_EQ(doc["dados"]["itens"], nlohmann::ordered_json::array({item("100", "200", 4, 2, 11), item("100", "300", 4, 1, 2.5)}));
    // No filter is needed because table 60 is the one row so far; table 70 is inserted further
    // down and keeps its own operation.
    Exec("UPDATE KORVA_PCP.TABELA_PCP SET OPERACAO = 'P'");
    EXPECT_EQ(r.Post_Reclassificacao("60", "I", "OP", "N"), "OK");  // not a reclassification
    EXPECT_EQ(peer->Documentos().size(), 1u);

    // Deboning of product 100 (warehouse 9) into its parts 200 and 300: only
    // weighings whose part left stock as a reclassification count.
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_ALMOXARIFADO = 9 WHERE SEQUENCIAL_PRODUTO = 1");
    Exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, OPERACAO, DATA_CRIACAO) "
         "VALUES (70, 1, 'P', TO_DATE('2026-03-02 07:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Exec("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (701, 70, 1)");
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
         "VALUES (11, 1, 2, 1)");
    Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
         "VALUES (12, 1, 3, 1)");
    // The classification separates the two movement types: weighings tied to an 'R' movement
    // count, those tied to a 'P' movement do not.
    Exec("INSERT INTO KORVA_MAT.TIPO_MOVIMENTACAO (ID_TIPO_MOVIMENTACAO, DESCRICAO, CLASSIFICACAO) "
         "VALUES (1, 'RECLASSIFICACAO', 'R')");
    Exec("INSERT INTO KORVA_MAT.TIPO_MOVIMENTACAO (ID_TIPO_MOVIMENTACAO, DESCRICAO, CLASSIFICACAO) "
         "VALUES (2, 'PRODUCAO', 'P')");
    struct Pesagem {
        int id, produto, tipo;
        double peso;
    };
    // Weighings 1 and 2 are both product 200 with type 1 and give quantity 2 and weight 4 + 6 =
    // 10. Weighing 3 is product 300 with type 2, so that part must not appear in the document.
    for (const Pesagem& p : {Pesagem{1, 2, 1, 4}, Pesagem{2, 2, 1, 6}, Pesagem{3, 3, 2, 1}}) {
        Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
             "VALUES (:I, 701, :P, :W)",
             {{"I", int64_t(p.id)}, {"P", int64_t(p.produto)}, {"W", p.peso}});
        // This movement ties a weighing to its type. It also carries the table's number as its
        // document and 'S' as its operation, and ids 951 to 953 stay clear of entry 900 from the
        // fixture.
        Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, DOCUMENTO, "
             "OPERACAO, QUANTIDADE, QUANTIDADE2, ID_TIPO_MOVIMENTACAO, ID_PESAGEM_DESOSSA) "
             "VALUES (:C, :P, '70', 'S', 1, 1, :T, :I)",
             {{"C", int64_t(950 + p.id)}, {"P", int64_t(p.produto)}, {"T", int64_t(p.tipo)}, {"I", int64_t(p.id)}});
    }
    EXPECT_EQ(r.Post_Reclassificacao("70", "I", "EP", "N"), "OK");
    docs = peer->Documentos();
    // The first document is still the one for table 60, so the new one is at index 1.
    ASSERT_EQ(docs.size(), 2u);
    doc = nlohmann::ordered_json::parse(docs[1].Corpo);
    EXPECT_EQ(doc["dados"]["documento"], "EP70");
    // The direction is the reverse of the table above: the part is the origin and the deboned
    // product the destination. The origin is given as a material code and the destination as a
    // product code.
    EXPECT_EQ(doc["dados"]["itens"], nlohmann::ordered_json::array({item("M20", "100", 9, 2, 10)}));
}

}  // namespace
