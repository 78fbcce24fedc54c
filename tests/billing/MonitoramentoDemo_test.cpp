// The demo's road to trip monitoring: company 1's authorised list 9850001,
// from the billing workspace's "Monitoramento" through "Envia", "Resolve"
// and "Cancela", against the local trip-monitoring peer holding the demo
// API's login.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "billing/U_Faturamento.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "viagens/Viagens.h"

namespace {

// Drives the trip-monitoring screen through the forms while a local peer answers in place of the
// remote service. Each test loads the demo, builds the peer with the login or token read from the
// demo row, starts it and only then points the application at its Url, through the table or an
// environment variable. Results are checked in three places: the lines the screen writes to
// memoRetorno, the columns on the list's row, and the requests the peer kept. Monitora opens the
// screen for three of the tests and Tem reads its memo; the last test does both inline.
class MonitoramentoDemo : public testsupport::ErpTest {
protected:
    // The clerk's road to the screen: the billing workspace's authorised
    // lists, the list marked, "Monitoramento"; `tela` runs on the screen.
    void Monitora(int empresa, double romaneio, const std::function<void(TF_IntegracaoMonitoramentoViagens&)>& tela) {
        // Zero keeps the company that is current after LoadDemo; any other number switches before
        // the form is created, so that the form opens under that company.
        if (empresa) erp.SetEmpresa(empresa);
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        TF_Faturamento* f = F_Faturamento;
        f->Show();
        ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
        // No search click follows the tick, so the Locate below relies on the list being in
        // Q_Romaneio already.
        erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
        ASSERT_TRUE(f->b_Monitoramento->Visible());
        // Locate makes the list the current row, and Edit, SetAsInteger and Post then mark that
        // row alone. An ASSERT failing in here leaves just this lambda, not Monitora.
        erp.Ui().Act([&] {
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)));
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
            f->Q_Romaneio->Post();
        });
        // The checks in `tela` run only if the modal opens. Without this flag a button that opened
        // nothing would let the test pass with none of them made.
        bool aberta = false;
        // The handler has to be registered before the click on b_Monitoramento, because the screen
        // is opened and worked within that click.
        erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
            "F_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
                aberta = true;
                tela(m);
                // Leaves the screen once `tela` is done, so that the click that opened the modal
                // can return and the form can be freed.
                erp.Ui().Click(m.B_Sair);
            });
        erp.Ui().Click(f->b_Monitoramento);
        EXPECT_TRUE(aberta);
        f->Free();
    }
    // Matches a whole memo line exactly, so a longer line containing the text does not count. It
    // scans every line, and so does not tell which click wrote the one it finds.
    static bool Tem(TF_IntegracaoMonitoramentoViagens& m, const std::string& linha) {
        const auto& l = m.memoRetorno->Lines;
        for (int i = 0; i < l.Count(); ++i)
            if (l[i] == linha) return true;
        return false;
    }
};

// Takes one list through sending, release and cancellation in a single visit to the screen, the
// status going to 2, then 3, then 0. Each step starts from the state the step before it left, so
// they cannot be reordered.
TEST_F(MonitoramentoDemo, TheClerkReleasesList9850001AndRevertsIt) {
    erp.LoadDemo();
    // The column name is joined into the SQL text, so it must be a literal from this test. TRIM
    // drops surrounding blanks, which would otherwise become part of the login the peer expects.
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
    // Must come before the screen is opened, so that its calls go to the peer's address and not to
    // the one stored in the demo row.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 9850001", {{"U", servico.Url("pathfind")}});
    // NVL makes a list with no status read as "0", so the check after cancelling holds whether the
    // column is cleared or set to zero.
    auto status = [&] {
        return erp.Scalar("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850001")
            .AsString();
    };

    Monitora(0, 9850001.0, [&](TF_IntegracaoMonitoramentoViagens& m) {
        EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - PathFind");
        EXPECT_EQ(m.txtPlaca->Text(), "PFD2E85");
        EXPECT_EQ(m.txtNomeTransportador->Text(), "RAFAEL MOTORISTA MONITORADO");
        erp.Ui().Click(m.btn_Envia);
        EXPECT_TRUE(Tem(m, "Carregamento de Pedidos confirmado")) << m.memoRetorno->Text();
        EXPECT_EQ(status(), "2");
        // The release is granted on the peer's side between the two clicks, so that \"Resolve\"
        // has a finished release to find. The key is 985001, one zero shorter than the list number
        // 9850001.
        EXPECT_TRUE(servico.Liberar("985001"));
        erp.Ui().Click(m.btnCorrige);
        EXPECT_TRUE(Tem(m, "Processo de Liberação de Viagem Concluído")) << m.memoRetorno->Text();
        EXPECT_EQ(status(), "3");
        // The answer is set up before the click because the question is asked while the click is
        // still running.
        erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
        erp.Ui().Click(m.btnCancela);
        EXPECT_TRUE(Tem(m, "Liberação de Viagem Cancelada")) << m.memoRetorno->Text();
        EXPECT_EQ(status(), "0");
    });
    // The log is counted by the list number after the screen has closed: sending, resolving and
    // cancelling together leave five rows.
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '9850001'").AsInteger(), 5);
    servico.Stop();
}

// Sends and cancels one list, then sends a second one to the same running peer. The second half
// depends on the first, which is what registers the truck, driver and carrier there.
TEST_F(MonitoramentoDemo, TheClerkSendsList9850002ToTrafegusCancelsItAndSends9850003) {
    erp.LoadDemo();
    auto texto = [&](const char* coluna) {
        return erp.Scalar(std::string("SELECT TRIM(") + coluna +
                          ") FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9850010")
            .AsString();
    };
    // The value must equal the \"app\" entry in the peer's settings below, 417 in both. It applies
    // to the whole process, so the test unsets it at the end.
    setenv("FAT_CODIGO_APP_TRAFEGUS", "417", 1);
    // Only the trafegus section takes its login from the demo row, since it is the one route this
    // test uses.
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
    Monitora(9852, 9850002.0, [&](TF_IntegracaoMonitoramentoViagens& m) {
        EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - Trafegus");
        erp.Ui().Click(m.btn_Envia);
        // Each message is looked for on its own, so the loop proves that all five were written but
        // not in which order.
        for (const char* l : {"Veículo enviado com sucesso!", "Motorista enviado com sucesso!",
                              "Transportador enviado com sucesso!", "Viagem enviado com sucesso!",
                              "Viagem Efetivada com sucesso!"})
            EXPECT_TRUE(Tem(m, l)) << l << "\n" << m.memoRetorno->Text();
        EXPECT_EQ(status(), "2");
        erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
        erp.Ui().Click(m.btnCancela);
        EXPECT_TRUE(Tem(m, "Viagem Cancelada com sucesso!")) << m.memoRetorno->Text();
        // Cancelling leaves 3 here, while in the first test 3 follows the release and cancelling
        // gives 0. The same number therefore cannot be read alike for every integration.
        EXPECT_EQ(status(), "3");
    });
    // The trip's code is still on the list after the cancellation, and it is the key to the body
    // the peer received.
    const std::string codigo =
        erp.Scalar("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850002").AsString();
    const auto locais = nlohmann::json::parse(servico.ViagemTrafegus(codigo).Corpo)["viagem"][0]["locais"];
    // Has to be an ASSERT: `locais` is const, and indexing a const JSON array past its end is
    // undefined behaviour.
    ASSERT_EQ(locais.size(), 2u);
    EXPECT_EQ(locais[0]["vloc_descricao"], "ACOUGUE RIBEIRAO");
    EXPECT_EQ(locais[1]["logradouro"], "RUA DAS GONDOLAS,77");

    // The same truck, driver and carrier's next list: all three are found
    // at Trafegus, none included again.
    auto inclusoes = [&] {
        // Counts the POSTs whose path lacks \"/viagens\", which leaves the trips themselves out.
        // The peer's request list covers the whole test, so the number is a running total.
        int n = 0;
        for (const auto& r : servico.Requisicoes())
            if (r.Metodo == "POST" && r.Caminho.find("/viagens") == std::string::npos) ++n;
        return n;
    };
    // The baseline from the first list: one inclusion each for vehicle, driver and carrier.
    ASSERT_EQ(inclusoes(), 3);
    Monitora(9852, 9850003.0, [&](TF_IntegracaoMonitoramentoViagens& m) {
        erp.Ui().Click(m.btn_Envia);
        for (const char* l : {"Veículo encontrado, iniciando atualização do veículo",
                              "Motorista encontrado, iniciando atualização do motorista", "Transportador encontrado",
                              "Viagem Efetivada com sucesso!"})
            EXPECT_TRUE(Tem(m, l)) << l << "\n" << m.memoRetorno->Text();
        EXPECT_FALSE(Tem(m, "Veículo não encontrado, iniciando inclusão do veículo")) << m.memoRetorno->Text();
    });
    // Still 3 after the second list, so finding and updating the records sent no further POST
    // outside \"/viagens\".
    EXPECT_EQ(inclusoes(), 3);
    EXPECT_EQ(erp.Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9850003")
                  .AsString(),
              "2");
    servico.Stop();
    unsetenv("FAT_CODIGO_APP_TRAFEGUS");
}

// Sends, queries and cancels one list, checking both the status and the identifier kept on its
// row. This integration signs in with a token instead of a user and password.
TEST_F(MonitoramentoDemo, TheClerkSendsList9946002ToApisulLogAndCancelsIt) {
    erp.LoadDemo();
    const std::string token =
        erp.Scalar("SELECT TRIM(TOKEN) FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9946010").AsString();
    viagens::Viagens servico(
        peer::Settings(nlohmann::json{{"pathfind", {{"operation_code", "o"}, {"usuario", "u"}, {"senha", "s"}}},
                                      {"ravex", {{"usuario", "rx"}, {"senha", "rx"}}},
                                      {"apisul", {{"token", token}}}}),
        ":memory:");
    servico.Start();
    // The address reaches the application through the environment here, so no table row is
    // updated. setenv copies the string, so the temporary returned by Url may go at once.
    setenv("FAT_APISUL_ENDERECO", servico.Url("apisul").c_str(), 1);
    auto romaneio = [&](const char* coluna) {
        const rtl::Variant v = erp.Scalar(std::string("SELECT ") + coluna +
                                          " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9946002");
        // A null column becomes an empty string, which lets the check after cancelling compare
        // with \"\".
        return v.IsNull() ? std::string() : v.AsString();
    };
    Monitora(9946, 9946002.0, [&](TF_IntegracaoMonitoramentoViagens& m) {
        EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - ApisulLog");
        erp.Ui().Click(m.btn_Envia);
        EXPECT_TRUE(Tem(m, "SMP Inserido")) << m.memoRetorno->Text();
        EXPECT_EQ(romaneio("STATUS_MONITORAMENTO"), "7");
        // rfind with position 0 tests for a prefix only. The part before the slash, 4512, is the
        // number used below to fetch the body from the peer; what follows it is left open.
        EXPECT_EQ(romaneio("ID_INTEGRACAO_APISUL").rfind("4512/", 0), 0u);
        erp.Ui().Click(m.btnCorrige);
        EXPECT_TRUE(Tem(m, "Em processamento")) << m.memoRetorno->Text();
        erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
        erp.Ui().Click(m.btnCancela);
        EXPECT_TRUE(Tem(m, "Cancelamento SMP Concluído")) << m.memoRetorno->Text();
        EXPECT_EQ(romaneio("STATUS_MONITORAMENTO"), "0");
        EXPECT_EQ(romaneio("ID_INTEGRACAO_APISUL"), "");
    });
    // The SMP as sent: tractor with its tracker and trailer, the plant then
    // the deliveries, the second customer at its branch.
    const std::string smp = servico.SMPApisul(4512).Corpo;
    // Each fragment may stand anywhere in the body, and a missing one is reported together with
    // the whole text.
    for (const char* parte : {"GOA9E46", "SAT-994601", "GOC4R46", "CARGA SEGURA", "ACOUGUE SAO JOAO DE ANÁPOLIS LTDA",
                              "AVENIDA DOS ROMEIROS,77", "T22:30:00"})
        EXPECT_NE(smp.find(parte), std::string::npos) << parte << "\n" << smp;
    servico.Stop();
    unsetenv("FAT_APISUL_ENDERECO");
}

// Presses \"Envia\" twice in the same visit and then cancels. The second press must recognise what
// the first one integrated, and the cancellation must clear the identifiers from the items and the
// list.
TEST_F(MonitoramentoDemo, TheClerkSendsList9947001ToRavexAgainAndCancelsIt) {
    erp.LoadDemo();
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
    // Counts the items of both invoices that carry an integration identifier: 4 after sending, 0
    // after cancelling.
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
            // Everything already has its identifier, so this press should report trip, delivery,
            // invoice and item as integrated instead of sending them again.
            erp.Ui().Click(m.btn_Envia);
            for (const char* l : {"Viagem já está integrado com Ravex",
                                  "Entrega do pedido: 9947001 já está integrado com Ravex",
                                  "Nota Fiscal Documento: 994702 Série: 1 já está integrado com Ravex",
                                  "Item Nota Fiscal: 9947004 já está integrado com Ravex"})
                EXPECT_TRUE(tem(l)) << l << "\n" << m.memoRetorno->Text();
            // Still the four item requests of the first press, one for each identifier counted
            // above; a repeated sending would raise the number.
            EXPECT_EQ(servico.Ravex("item").size(), 4u);
            erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
            erp.Ui().Click(m.btnCancela);
            EXPECT_TRUE(tem("Viagem Faturada cancelada com sucesso")) << m.memoRetorno->Text();
            EXPECT_EQ(ids(), 0);
            erp.Ui().Click(m.B_Sair);
        });
    erp.Ui().Click(f->b_Monitoramento);
    EXPECT_TRUE(aberta);
    // The list's own trip identifier must be gone as well, not only those of the items.
    EXPECT_TRUE(erp.Scalar("SELECT ID_VIAGEM_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9947001")
                    .IsNull());
    f->Free();
    servico.Stop();
}

}  // namespace
