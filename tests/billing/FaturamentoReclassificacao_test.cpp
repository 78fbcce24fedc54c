// Billing a loading list whose batches were reclassified posts the
// reclassification webhook; an answer other than "OK" stops the billing.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "webhooks/Webhooks.h"

namespace {

// List 80's order item comes from the stock entry of product 2; its batch is product 2 until a test
// reclassifies it.
void SemeiaLista(testsupport::ErpDatabase& erp, const std::string& url) {
    erp.Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '04')");
    erp.Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) "
             "VALUES ('M1', 'KG', 'CARNE', 1)");
    erp.Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1, 10, 'M1')");
    erp.Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (2, 20, 'M1')");
    erp.Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (5, 2)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO) "
             "VALUES (81, 1, 80, SYSDATE)");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQ_CONTA_CORRENTE_ENTRADA) "
             "VALUES (82, 81, 5)");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "PESO, CODIGO_ALMOXARIFADO) VALUES (83, 82, 2, 18, 3)");
    erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (8, 'QuivelorWebhooks', :U, 'korva', 'wh-fat-1')",
             {{"U", rtl::Variant(url)}});
    erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (81, 8, 'Reclassificacao', 'reclassificacao')");
}

std::unique_ptr<webhooks::Webhooks> Servico() {
    auto servico = std::make_unique<webhooks::Webhooks>(
        peer::Settings(nlohmann::json{{"usuario", "korva"}, {"senha", "wh-fat-1"}}), ":memory:");
    servico->Start();
    return servico;
}

class FaturamentoReclassificacao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        servico = Servico();
        SemeiaLista(erp, servico->Url("api"));
    }
    std::unique_ptr<webhooks::Webhooks> servico;
};

TEST_F(FaturamentoReclassificacao, PostedWithTheListAndItsFailureStopsTheBilling) {
    rtl::TFreeOnExit<TF_Faturamento> f(vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento));
    // The batch is still the movement's product: nothing reclassified, the error stops it.
    try {
        f->PostaReclassificacao("80", "I");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Erro ao comunicar com o WebHooks \rNão foi encontrado o item para a Reclassificacao informada: 80");
    }
    EXPECT_TRUE(servico->Documentos().empty());

    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 1");
    EXPECT_NO_THROW(f->PostaReclassificacao("80", "I"));
    const auto docs = servico->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    const auto doc = nlohmann::json::parse(docs[0].Corpo);
    EXPECT_EQ(doc["operacao"], "insert");
    EXPECT_EQ(doc["dados"]["documento"], "ROM80");
    EXPECT_EQ(doc["dados"]["itens"][0]["codigo_produto_origem"], "10");
    EXPECT_EQ(doc["dados"]["itens"][0]["codigo_produto_destino"], "20");

    // The service refuses it: its message stops the billing.
    servico->SetResposta(200, R"({"status": "ERRO", "message": "Almoxarifado 3 inexistente"})");
    try {
        f->PostaReclassificacao("80", "I");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Erro ao comunicar com o WebHooks \rAlmoxarifado 3 inexistente");
    }
}

// On a database file the webhook's own connection is a session of its own:
// its log entries are written while the billing's transaction is open, and
// they stay when the billing is rolled back, as its own commits would.
TEST(FaturamentoReclassificacaoArquivo, TheOwnConnectionsLogOutlivesTheBillingsRollback) {
    const std::string arquivo = ::testing::TempDir() + "fat_reclassificacao_" + std::to_string(::getpid()) + ".db";
    auto apaga = [&] {
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo + s);
    };
    apaga();
    const bool tinhaSenha = std::getenv("FAT_SENHA_PAPEL_APLICACAO") != nullptr;
    if (!tinhaSenha) ::setenv("FAT_SENHA_PAPEL_APLICACAO", "papelteste", 1);
    {
        auto servico = Servico();
        testsupport::ErpDatabase erp("KORVA", arquivo);
        erp.Database().Params().SetValues("SERVER NAME", arquivo);
        erp.Database().Params().SetValues("USER NAME", "KORVA");
        SemeiaLista(erp, servico->Url("api"));
        erp.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 1");
        rtl::TFreeOnExit<TF_Faturamento> f(vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento));
        erp.Database().StartTransaction();
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_NO_THROW(f->PostaReclassificacao("80", "I"));
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));  // no wait for a lock
        EXPECT_TRUE(erp.Database().InTransaction());
        erp.Database().Rollback();
        EXPECT_EQ(servico->Documentos().size(), 1u);
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '80' "
                             "AND SITUACAO = 'Integração Concluida'")
                      .AsInteger(),
                  1);
        EXPECT_EQ(erp.Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO").AsString(), "Integração OK");
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
    }
    if (!tinhaSenha) ::unsetenv("FAT_SENHA_PAPEL_APLICACAO");
    apaga();
}

}  // namespace
