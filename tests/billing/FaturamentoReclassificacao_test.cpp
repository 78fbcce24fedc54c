// Billing a loading list whose batches were reclassified posts the
// reclassification webhook; an answer other than "OK" stops the billing.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "billing/U_Faturamento.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "webhooks/Webhooks.h"

namespace {

class FaturamentoReclassificacao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        servico = std::make_unique<webhooks::Webhooks>(
            peer::Settings(nlohmann::json{{"usuario", "korva"}, {"senha", "wh-fat-1"}}), ":memory:");
        servico->Start();
        Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '04')");
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) "
             "VALUES ('M1', 'KG', 'CARNE', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1, 10, 'M1')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (2, 20, 'M1')");
        Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (5, 2)");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO) "
             "VALUES (81, 1, 80, SYSDATE)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQ_CONTA_CORRENTE_ENTRADA) "
             "VALUES (82, 81, 5)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "PESO, CODIGO_ALMOXARIFADO) VALUES (83, 82, 2, 18, 3)");
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (8, 'QuivelorWebhooks', :U, 'korva', 'wh-fat-1')",
             {{"U", servico->Url("api")}});
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (81, 8, 'Reclassificacao', 'reclassificacao')");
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
    EXPECT_EQ(doc["dados"]["itens"][0]["codigo_produto_origem"], 10);
    EXPECT_EQ(doc["dados"]["itens"][0]["codigo_produto_destino"], 20);

    // The service refuses it: its message stops the billing.
    servico->SetResposta(200, R"({"status": "ERRO", "message": "Almoxarifado 3 inexistente"})");
    try {
        f->PostaReclassificacao("80", "I");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Erro ao comunicar com o WebHooks \rAlmoxarifado 3 inexistente");
    }
}

}  // namespace
