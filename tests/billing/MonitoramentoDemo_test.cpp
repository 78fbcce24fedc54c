// The demo's road to trip monitoring: company 1's authorised list 9850001,
// from the billing workspace's "Monitoramento" through "Envia", "Resolve"
// and "Cancela", against the local trip-monitoring peer holding the demo
// API's login.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "billing/U_Faturamento.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "viagens/Viagens.h"

namespace {

class MonitoramentoDemo : public testsupport::ErpTest {};

TEST_F(MonitoramentoDemo, TheClerkReleasesList9850001AndRevertsIt) {
    erp.Script(testsupport::DemoScript());
    auto texto = [&](const char* coluna) {
        return erp.Scalar(std::string("SELECT TRIM(") + coluna +
                          ") FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9850001")
            .AsString();
    };
    viagens::Viagens servico(
        peer::Settings(nlohmann::json{
            {"pathfind", {{"operation_code", texto("DOMINIO")}, {"usuario", texto("USUARIO")}, {"senha", texto("SENHA")}}},
            {"ravex", {{"usuario", "rx"}, {"senha", "rx"}}}}),
        ":memory:");
    servico.Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 9850001", {{"U", servico.Url("pathfind")}});
    auto status = [&] {
        return erp.Scalar("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850001")
            .AsString();
    };

    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
    ASSERT_TRUE(f->b_Monitoramento->Visible());
    erp.Ui().Act([&] {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(9850001.0)));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        f->Q_Romaneio->Post();
    });
    bool aberta = false;
    erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
        "F_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
            aberta = true;
            EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - PathFind");
            EXPECT_EQ(m.txtPlaca->Text(), "PFD2E85");
            EXPECT_EQ(m.txtNomeTransportador->Text(), "RAFAEL MOTORISTA MONITORADO");
            auto tem = [&](const std::string& linha) {
                const auto& l = m.memoRetorno->Lines;
                for (int i = 0; i < l.Count(); ++i)
                    if (l[i] == linha) return true;
                return false;
            };
            erp.Ui().Click(m.btn_Envia);
            EXPECT_TRUE(tem("Carregamento de Pedidos confirmado")) << m.memoRetorno->Text();
            EXPECT_EQ(status(), "2");
            EXPECT_TRUE(servico.Liberar("985001"));
            erp.Ui().Click(m.btnCorrige);
            EXPECT_TRUE(tem("Processo de Liberação de Viagem Concluído")) << m.memoRetorno->Text();
            EXPECT_EQ(status(), "3");
            erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
            erp.Ui().Click(m.btnCancela);
            EXPECT_TRUE(tem("Liberação de Viagem Cancelada")) << m.memoRetorno->Text();
            EXPECT_EQ(status(), "0");
            erp.Ui().Click(m.B_Sair);
        });
    erp.Ui().Click(f->b_Monitoramento);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '9850001'").AsInteger(), 5);
    f->Free();
    servico.Stop();
}

TEST_F(MonitoramentoDemo, TheClerkSendsList9850002ToTrafegusAndCancelsIt) {
    erp.Script(testsupport::DemoScript());
    auto texto = [&](const char* coluna) {
        return erp.Scalar(std::string("SELECT TRIM(") + coluna +
                          ") FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9850010")
            .AsString();
    };
    setenv("FAT_CODIGO_APP_TRAFEGUS", "417", 1);
    viagens::Viagens servico(
        peer::Settings(nlohmann::json{{"pathfind", {{"operation_code", "o"}, {"usuario", "u"}, {"senha", "s"}}},
                                      {"ravex", {{"usuario", "rx"}, {"senha", "rx"}}},
                                      {"trafegus", {{"usuario", texto("USUARIO")}, {"senha", texto("SENHA")},
                                                    {"app", "417"}}}}),
        ":memory:");
    servico.Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 9850010", {{"U", servico.Url("trafegus")}});
    auto status = [&] {
        return erp.Scalar("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850002")
            .AsString();
    };
    erp.SetEmpresa(9852);
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
    ASSERT_TRUE(f->b_Monitoramento->Visible());
    erp.Ui().Act([&] {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(9850002.0)));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        f->Q_Romaneio->Post();
    });
    bool aberta = false;
    erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
        "F_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
            aberta = true;
            EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - Trafegus");
            auto tem = [&](const std::string& linha) {
                const auto& l = m.memoRetorno->Lines;
                for (int i = 0; i < l.Count(); ++i)
                    if (l[i] == linha) return true;
                return false;
            };
            erp.Ui().Click(m.btn_Envia);
            for (const char* l : {"Veículo enviado com sucesso!", "Motorista enviado com sucesso!",
                                  "Transportador enviado com sucesso!", "Viagem enviado com sucesso!",
                                  "Viagem Efetivada com sucesso!"})
                EXPECT_TRUE(tem(l)) << l << "\n" << m.memoRetorno->Text();
            EXPECT_EQ(status(), "2");
            erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
            erp.Ui().Click(m.btnCancela);
            EXPECT_TRUE(tem("Viagem Cancelada com sucesso!")) << m.memoRetorno->Text();
            EXPECT_EQ(status(), "3");
            erp.Ui().Click(m.B_Sair);
        });
    erp.Ui().Click(f->b_Monitoramento);
    EXPECT_TRUE(aberta);
    const std::string codigo =
        erp.Scalar("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850002").AsString();
    const auto locais = nlohmann::json::parse(servico.ViagemTrafegus(codigo).Corpo)["viagem"][0]["locais"];
    ASSERT_EQ(locais.size(), 2u);
    EXPECT_EQ(locais[0]["vloc_descricao"], "ACOUGUE RIBEIRAO");
    EXPECT_EQ(locais[1]["logradouro"], "RUA DAS GONDOLAS,77");
    f->Free();
    servico.Stop();
    unsetenv("FAT_CODIGO_APP_TRAFEGUS");
}

TEST_F(MonitoramentoDemo, TheClerkSendsList9947001ToRavexAgainAndCancelsIt) {
    erp.Script(testsupport::DemoScript());
    auto texto = [&](const char* coluna) {
        return erp.Scalar(std::string("SELECT TRIM(") + coluna +
                          ") FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9947001")
            .AsString();
    };
    viagens::Viagens servico(
        peer::Settings(nlohmann::json{{"pathfind", {{"operation_code", "o"}, {"usuario", "u"}, {"senha", "s"}}},
                                      {"ravex", {{"usuario", texto("USUARIO")}, {"senha", texto("SENHA")}}}}),
        ":memory:");
    servico.Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 9947001", {{"U", servico.Url("ravex")}});
    auto ids = [&] {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL IN (9947001, 9947002) "
                          "AND ID_INTEGRACAO_MONITORAMENTO IS NOT NULL")
            .AsInteger();
    };
    erp.SetEmpresa(9947);
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
    ASSERT_TRUE(f->b_Monitoramento->Visible());
    erp.Ui().Act([&] {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(9947001.0)));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        f->Q_Romaneio->Post();
    });
    bool aberta = false;
    erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
        "F_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
            aberta = true;
            EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - Ravex");
            auto tem = [&](const std::string& linha) {
                const auto& l = m.memoRetorno->Lines;
                for (int i = 0; i < l.Count(); ++i)
                    if (l[i] == linha) return true;
                return false;
            };
            erp.Ui().Click(m.btn_Envia);
            for (const char* l : {"Viagem Faturada enviada com sucesso", "Entrega enviada com sucesso",
                                  "Nota Fiscal enviada com sucesso", "Itens da Nota Fiscal enviado com sucesso...",
                                  "Notas Fiscal Concluída"})
                EXPECT_TRUE(tem(l)) << l << "\n" << m.memoRetorno->Text();
            EXPECT_EQ(ids(), 4);
            EXPECT_EQ(servico.Ravex("entrega").size(), 2u);
            EXPECT_EQ(nlohmann::json::parse(servico.Ravex("nota")[0].Corpo)["numeroCte"], "99471");
            erp.Ui().Click(m.btn_Envia);
            for (const char* l : {"Viagem já está integrado com Ravex",
                                  "Entrega do pedido: 9947001 já está integrado com Ravex",
                                  "Nota Fiscal Documento: 994702 Série: 1 já está integrado com Ravex",
                                  "Item Nota Fiscal: 9947004 já está integrado com Ravex"})
                EXPECT_TRUE(tem(l)) << l << "\n" << m.memoRetorno->Text();
            EXPECT_EQ(servico.Ravex("item").size(), 4u);
            erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
            erp.Ui().Click(m.btnCancela);
            EXPECT_TRUE(tem("Viagem Faturada cancelada com sucesso")) << m.memoRetorno->Text();
            EXPECT_EQ(ids(), 0);
            erp.Ui().Click(m.B_Sair);
        });
    erp.Ui().Click(f->b_Monitoramento);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(erp.Scalar("SELECT ID_VIAGEM_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9947001")
                    .IsNull());
    f->Free();
    servico.Stop();
}

}  // namespace
