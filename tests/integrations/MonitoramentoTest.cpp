// The trip-monitoring screen against the local trip-monitoring peer: the
// PathFind release road from "Envia" to "Cancela", the login and its token
// window, the checks of each action, the answer rules, the JSON search, the
// log entry and where the progress lines go.
#include <chrono>
#include <ctime>
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/OutraEstacao.h"
#include <nlohmann/json.hpp>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Edoc.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "oraemu/Engine.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "viagens/Viagens.h"

namespace {

constexpr const char* kSenhaPathFind = "segredo-pf-5521";
constexpr const char* kSenhaRavex = "segredo-rx-7730";
constexpr const char* kSenhaTrafegus = "segredo-tf-3308";
constexpr const char* kControle = "ctl-viagens-61";
constexpr double kRomaneio = 9001;

using TF = TF_IntegracaoMonitoramentoViagens;

class Monitoramento : public testsupport::ErpTest {
protected:
    void SetUp() override {
        peer = std::make_unique<viagens::Viagens>(
            peer::Settings(nlohmann::json{
                {"pathfind", {{"operation_code", "OPK"}, {"usuario", "korva"}, {"senha", kSenhaPathFind}}},
                {"ravex", {{"usuario", "korva-rx"}, {"senha", kSenhaRavex}}},
                {"trafegus", {{"usuario", "korva-tf"}, {"senha", kSenhaTrafegus}, {"app", "417"}}},
                {"apisul", {{"token", "7788"}}},
                {"control_token", kControle}}),
            ":memory:");
        peer->Start();
        // Company 1 monitors through PathFind, company 2 through Trafegus,
        // company 3 through Ravex.
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND) "
             "VALUES (1, 'P', 51)");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_CARGA_TRAFEGUS, "
             "CODIGO_PGR_PADRAO) VALUES (2, 'T', 52, 77)");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX) VALUES (3, 'X', 53)");
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, DOMINIO) "
             "VALUES (51, 'PathFind', :U, 'korva', :S, 'OPK')",
             {{"U", peer->Url("pathfind")}, {"S", std::string(kSenhaPathFind)}});
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (53, 'Ravex', :U, 'korva-rx', :S)",
             {{"U", peer->Url("ravex")}, {"S", std::string(kSenhaRavex)}});
        int id = 510;
        for (const auto& [nome, caminho] : std::vector<std::pair<const char*, const char*>>{
                 {"Authenticate", "/api/v1/authenticate"},
                 {"confirmarCarregamento", "/api/v1/routes/loading"},
                 {"consultarliberacaoViagem", "/api/v1/routes/:idRoute/release"},
                 {"liberarViagem", "/api/v1/routes/:idRoute/release"},
                 {"consultaliberacaoViagem", "/api/v1/routes/:idRoute/release"},
                 {"reverterliberacaoViagem", "/api/v1/routes/:idRoute/revert"},
                 {"obterRotas", "/api/v1/rotas"}})
            Recurso(++id, 51, nome, caminho);
        Recurso(531, 53, "Authenticate", "/api/token");
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, TIPO_RODADO) VALUES (7, 'VOLVO', '04')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (30, 'JOAO MOTORISTA', '12345678909')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (3, 'JOAO MOTORISTA', 30)");
        Romaneio(1, kRomaneio, {{90011, 4711, 31}, {90012, 4711, 32}});
    }
    void TearDown() override {
        if (f) f->Free();
        Aberturas::Registra<Aberturas::F_eDoc>(nullptr);
        rtl::FixClock(testsupport::FixedNow());
        ErpTest::TearDown();
    }

    void Recurso(int id, int api, const std::string& nome, const std::string& caminho) {
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (:I, :A, :N, :C)",
             {{"I", int64_t(id)}, {"A", int64_t(api)}, {"N", nome}, {"C", caminho}});
    }
    struct Pedido {
        int seq;
        int rota;  // 0: none
        int poi;   // 0: none
    };
    void Romaneio(int empresa, double seq, const std::vector<Pedido>& pedidos, const char* status = nullptr) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, CODIGO_VEICULO, "
             "CODIGO_MOTORISTA, STATUS_MONITORAMENTO) VALUES (:R, :E, 'ABC 1D23', 7, 3, :S)",
             {{"R", seq}, {"E", int64_t(empresa)}, {"S", status ? rtl::Variant(std::string(status)) : rtl::Variant()}});
        for (const Pedido& p : pedidos)
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ROTA_MONITORAMENTO_ID, "
                 "ROTA_MONITORAMENTO_POI) VALUES (:P, :R, :I, :O)",
                 {{"P", int64_t(p.seq)}, {"R", seq}, {"I", p.rota ? rtl::Variant(int64_t(p.rota)) : rtl::Variant()},
                  {"O", p.poi ? rtl::Variant(int64_t(p.poi)) : rtl::Variant()}});
    }
    TF* Tela(int empresa = 1, double romaneio = kRomaneio) {
        if (f) f->Free();
        f = vcl::CreateForm<TF>(nullptr, F_IntegracaoMonitoramentoViagens);
        f->vCodigoEmpresa = empresa;
        f->vSequencialRomaneio = romaneio;
        f->FormShow(f);
        return f;
    }
    // The pane's lines without the empty line after each message.
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        const auto& l = f->memoRetorno->Lines;
        for (int i = 0; i < l.Count(); i += 2) r.push_back(l[i]);
        return r;
    }
    vcl::TColor Cor(const std::string& linha) const {
        const auto& l = f->memoRetorno->Lines;
        for (int i = 0; i < l.Count(); ++i)
            if (l[i] == linha) return f->memoRetorno->LineAttributes(i).Color;
        ADD_FAILURE() << "no line " << linha;
        return -1;
    }
    bool Tem(const std::string& linha) const {
        for (const std::string& l : Linhas())
            if (l == linha) return true;
        return false;
    }
    std::string Status(double romaneio = kRomaneio) {
        return Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
                      {{"R", romaneio}})
            .AsString();
    }
    std::vector<std::string> Caminhos() {
        std::vector<std::string> r;
        for (const auto& q : peer->Requisicoes()) r.push_back(q.Metodo + " " + q.Caminho);
        return r;
    }
    testsupport::RowSet Log() {
        return Rows("SELECT l.IDENTIFICADOR, r.NOME_RECURSO, l.SITUACAO, l.JSON_ENVIO, l.JSON_RETORNO, "
                    "l.MENSAGEM_RETORNO, l.CHAVE, l.RESOLVE_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_LOG l "
                    "JOIN KORVA_MAT.INTEGRACAO_RECURSO r ON r.ID_INTEGRACAO_RECURSO = l.ID_INTEGRACAO_RECURSO "
                    "ORDER BY l.ID_INTEGRACAO_LOG");
    }
    void SemSegredos() {
        const std::string pane = f ? f->memoRetorno->Text() : std::string();
        for (const char* s : {kSenhaPathFind, kSenhaRavex, kSenhaTrafegus}) {
            EXPECT_EQ(pane.find(s), std::string::npos);
            for (const auto& l : Rows("SELECT JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG"))
                for (const auto& v : l) {
                    if (!v.IsNull()) {
                        EXPECT_EQ(v.AsString().find(s), std::string::npos) << v.AsString();
                    }
                }
        }
    }

    std::unique_ptr<viagens::Viagens> peer;
    TF* f = nullptr;
};

TEST_F(Monitoramento, ShowChoosesTheProviderAndLoadsTheHeader) {
    Tela();
    EXPECT_EQ(f->Caption(), "Integração Monioramento de Viagem - PathFind");
    EXPECT_EQ(f->vIdApi, 51);
    db::TQuery& r = *f->Q_Romaneio;
    EXPECT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.FieldByName("sequencial_pedido").AsString(), "000000000090011");
    EXPECT_EQ(r.FieldByName("placa_veiculo").AsString(), "ABC1D23");
    EXPECT_EQ(r.FieldByName("tipo_rodado").AsInteger(), 5);
    EXPECT_EQ(r.FieldByName("status_monitoramento").AsString(), "0");
    EXPECT_EQ(r.FieldByName("cpf_cnpj_motorista").AsString(), "12345678909");
    EXPECT_EQ(f->txtTransportador->DataField(), "codigo_motorista");
    EXPECT_TRUE(f->btn_Envia->Visible() && f->btnCorrige->Visible() && f->btnCancela->Visible());
    for (vcl::TButton* b : {f->btnEnviaCarga, f->btnEnviaPedidos, f->btnProcessaRetorno, f->btnCancelaRota,
                            f->btnApisulEnvia, f->btnApisulCancela, f->btnApisulBusca})
        EXPECT_FALSE(b->Visible()) << b->Name();

    // Trafegus: its caption, its API, the assistants open; an unknown wheel
    // type reads as null.
    Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_RODADO = '06'");
    Romaneio(2, 9002, {{90021, 0, 0}});
    Tela(2, 9002);
    EXPECT_EQ(f->Caption(), "Integração Monioramento de Viagem - Trafegus");
    EXPECT_EQ(f->vIdApi, 52);
    EXPECT_TRUE(f->Q_BuscaAjudanteRomaneio->Active());
    EXPECT_EQ(f->Q_BuscaAjudanteRomaneio->FieldByName("possui_entregador").AsInteger(), 0);
    EXPECT_TRUE(f->Q_Romaneio->FieldByName("tipo_rodado").IsNull());
    // A company without parameters keeps the caption and no API.
    Tela(9, 9002);
    EXPECT_EQ(f->Caption(), "Integração Monioramento de Viagem");
    EXPECT_EQ(f->vIdApi, 0);
}

TEST_F(Monitoramento, PathFindReleaseFromSendToCancel) {
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_EQ(Status(), "2");
    EXPECT_EQ(Cor("Carregamento de Pedidos confirmado"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo "
                  "sistema de monitoramento"),
              TF::kCorDestaque);
    ASSERT_EQ(Caminhos(), (std::vector<std::string>{"POST /api/v1/authenticate", "POST /api/v1/routes/loading",
                                                    "POST /api/v1/routes/4711/release"}));
    const auto reqs = peer->Requisicoes();
    EXPECT_EQ(reqs[1].Corpo, R"([{"idRoute":"4711","pois":["31","32"]}])");
    EXPECT_EQ(reqs[1].Autorizacao, "Bearer");
    EXPECT_EQ(reqs[2].Autorizacao, "Bearer");
    auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0][0].AsString(), "Atualização Token INCLUSÃO");
    EXPECT_EQ(log[0][3].AsString(), R"({"operationCode":"OPK","userCode":"korva","uuid":""})");
    EXPECT_EQ(log[1][0].AsString(), "Confirmação de Careregamento Concluído INCLUSÃO");
    EXPECT_EQ(log[1][3].AsString(), reqs[1].Corpo);
    EXPECT_EQ(log[1][6].AsString(), "9001");
    EXPECT_EQ(log[2][0].AsString(), "Liberação de Viagem Concluído INCLUSÃO");
    EXPECT_EQ(log[2][1].AsString(), "consultarliberacaoViagem");
    EXPECT_EQ(log[2][3].AsString(), peer->Url("pathfind") + "/api/v1/routes/4711/release");
    EXPECT_EQ(log[2][2].AsString(), "Integração Concluida");
    // The token was stored and the login's pointer moved.
    EXPECT_FALSE(Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 51").IsNull());
    EXPECT_EQ(Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 511")
                  .AsString(),
              "02/03/2026 10:00:00");

    // "Envia" again: the release is under way.
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Viagem em Liberação, utilize a opção Resolve"));
    EXPECT_EQ(peer->Requisicoes().size(), 3u);

    // That refusal left vErro set: "Resolve" on this screen stops at its login.
    f->btnCorrigeClick(f);
    EXPECT_EQ(Linhas().back(), "Operation aborted");
    EXPECT_EQ(peer->Requisicoes().size(), 3u);

    // Reopened, "Resolve" while the monitoring centre has not granted it:
    // pending, status kept.
    Tela();
    f->btnCorrigeClick(f);
    EXPECT_EQ(Cor("Processo de Liberação Viagem pendente no Pathfind"), TF::kCorDestaque);
    EXPECT_EQ(Status(), "2");
    EXPECT_EQ(Caminhos().back(), "GET /api/v1/routes/4711/release");
    // Only the aborted "Resolve"'s entry under the last resource looked up;
    // the token was reused: no second login.
    auto depois = Log();
    ASSERT_EQ(depois.size(), 4u);
    EXPECT_EQ(depois[3][1].AsString(), "Authenticate");
    EXPECT_EQ(depois[3][4].AsString(), "Operation aborted");

    ASSERT_TRUE(peer->Liberar("4711"));
    f->btnCorrigeClick(f);
    EXPECT_EQ(Cor("Processo de Liberação de Viagem Concluído"), TF::kCorSucesso);
    EXPECT_EQ(Status(), "3");
    EXPECT_EQ(Log().back()[0].AsString(), "Processo de Liberação de Viagem Concluído INCLUSÃO");

    // "Cancela" answered No runs nothing; answered Yes reverts the release.
    const size_t antes = peer->Requisicoes().size();
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrNo);
    f->btnCancelaClick(f);
    EXPECT_EQ(peer->Requisicoes().size(), antes);
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor("Liberação de Viagem Cancelada"), TF::kCorSucesso);
    EXPECT_EQ(Status(), "0");
    EXPECT_EQ(Caminhos().back(), "POST /api/v1/routes/4711/revert");
    EXPECT_EQ(Log().back()[0].AsString(), "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO");
    EXPECT_EQ(peer->Liberacao("4711"), "NONE");
    SemSegredos();
}

// The monitoring centre's grant through the peer's control route, as the
// demo gives it with curl (a form-encoded JSON body): every listener answers
// it, none of their catch-alls takes it.
TEST_F(Monitoramento, PathFindReleaseGrantedThroughThePeersControlRoute) {
    Tela();
    f->btn_EnviaClick(f);
    f->btnCorrigeClick(f);
    ASSERT_EQ(Cor("Processo de Liberação Viagem pendente no Pathfind"), TF::kCorDestaque);

    auto liberar = [&](const std::string& listener, const std::string& token) {
        httplib::Client c(peer->Url(listener));
        return c.Post("/_peer/liberar", {{"x-peer-control", token}}, R"({"idRoute": "4711"})",
                      "application/x-www-form-urlencoded");
    };
    auto sem = liberar("pathfind", "outro");
    ASSERT_TRUE(sem);
    EXPECT_EQ(sem->status, 403);
    auto r = liberar("pathfind", kControle);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 204) << r->body;
    f->btnCorrigeClick(f);
    EXPECT_EQ(Cor("Processo de Liberação de Viagem Concluído"), TF::kCorSucesso);
    EXPECT_EQ(Status(), "3");

    // The other listeners reach the same route: the grant is already given.
    for (const char* listener : {"pathfind", "trafegus", "ravex", "apisul"}) {
        auto again = liberar(listener, kControle);
        ASSERT_TRUE(again) << listener;
        EXPECT_EQ(again->status, 404) << listener;
        EXPECT_EQ(again->body, R"({"message":"nenhuma liberação pendente para a rota 4711"})") << listener;
        httplib::Client c(peer->Url(listener));
        auto lista = c.Get("/_peer/requisicoes", {{"x-peer-control", kControle}});
        ASSERT_TRUE(lista) << listener;
        EXPECT_EQ(lista->status, 200) << listener;
    }
}

TEST_F(Monitoramento, PathFindFailuresAndTheirEntries) {
    // A release answered 200 instead of 202 fails: red line, status kept at 1,
    // the button's entry with the address as the request.
    peer->SetResposta("/release", 200, R"({"message":"aceito"})");
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_EQ(Status(), "1");
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(Cor("Atenção! Falha na Liberação da Viagem - {\"message\":\"aceito\"}"), TF::kCorErro);
    auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2][0].AsString(), "Liberação de Viagem Pendente INCLUSÃO");
    EXPECT_EQ(log[2][1].AsString(), "liberarViagem");
    EXPECT_EQ(log[2][3].AsString(), "Apenas url: " + peer->Url("pathfind") + "/api/v1/routes/4711/release");

    // "Resolve" after a failed "Envia" stops at its login.
    const size_t antes = peer->Requisicoes().size();
    f->btnCorrigeClick(f);
    EXPECT_EQ(peer->Requisicoes().size(), antes);

    // A 401 on the loading confirmation: the mapped message, logged with 401.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0'");
    peer->AddSwitch({"POST", "/routes/loading", 401, 1, 0, "negado"});
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"), TF::kCorErro);
    EXPECT_TRUE(Tem("Atenção! Falha na Confirmação do Carregamento de Pedidos - {\"message\":\"negado\"}, verique no "
                    "console de integração"));
    log = Log();
    EXPECT_EQ(log.back()[0].AsString(), "Confirmação de Careregamento Pendente INCLUSÃO");
    EXPECT_EQ(log.back()[2].AsString(), "Integração Pendente (Cliente)");
    EXPECT_EQ(log.back()[4].AsString(), "Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    EXPECT_EQ(Status(), "0");

    // A revert whose answer lacks "status": false without abort, the red line.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'");
    peer->SetResposta("/revert", 200, "fora do ar");
    f->vErro = false;
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_TRUE(Tem("Atenção! Falha no Cancelamento da Liberação da Viagem - fora do ar"));
    EXPECT_EQ(Status(), "3");
    EXPECT_EQ(Linhas().back(), "Atenção! Falha no Cancelamento da Liberação da Viagem - fora do ar");
    SemSegredos();
}

TEST_F(Monitoramento, ReleaseAddressesAndBodies) {
    // An address without ":idRoute" is called unchanged; a list without a
    // route id sends 0; no points of interest send an empty list.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = '/api/v1/routes/fixa/release' "
         "WHERE NOME_RECURSO = 'liberarViagem'");
    Romaneio(1, 9003, {{90031, 0, 0}});
    Tela(1, 9003);
    ASSERT_TRUE(f->Autenticacao(51, "Authenticate"));
    EXPECT_TRUE(f->LiberarViagem(51, "liberarViagem"));
    EXPECT_TRUE(f->ConsultarLiberacaoViagem(51, "consultaliberacaoViagem"));
    EXPECT_TRUE(f->ConfirmarCarregamento(51, "confirmarCarregamento"));
    const auto reqs = peer->Requisicoes();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[1].Caminho, "/api/v1/routes/fixa/release");
    EXPECT_EQ(reqs[2].Caminho, "/api/v1/routes/0/release");
    EXPECT_EQ(reqs[3].Corpo, R"([{"idRoute":"0","pois":[]}])");
    EXPECT_EQ(Status(9003), "1");

    // A resource missing from the registry: the login line, nothing sent,
    // no entry (the button's resource is not registered either).
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'confirmarCarregamento'");
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Atenção, recurso login não parametrizado no Console de Integração"), TF::kCorErro);
    EXPECT_EQ(f->vStatusCode, 999);
    EXPECT_EQ(f->vRecurso, "confirmarCarregamento");
    EXPECT_EQ(peer->Requisicoes().size(), 4u);  // the token of the first screen still serves
}

TEST_F(Monitoramento, LoginTokenWindowAndItsFailures) {
    const rtl::TDateTime inicio = testsupport::FixedNow();
    Tela();
    ASSERT_TRUE(f->Autenticacao(51, "Authenticate"));
    ASSERT_EQ(peer->Requisicoes().size(), 1u);
    const std::string primeiro = f->accessToken;
    // 119 minutes later the stored token is reused; at 121 a new one is asked.
    rtl::FixClock(inicio + 119.0 / 1440);
    Tela();
    ASSERT_TRUE(f->Autenticacao(51, "Authenticate"));
    EXPECT_EQ(peer->Requisicoes().size(), 1u);
    EXPECT_EQ(f->accessToken, primeiro);
    rtl::FixClock(inicio + 121.0 / 1440);
    Tela();
    ASSERT_TRUE(f->Autenticacao(51, "Authenticate"));
    EXPECT_EQ(peer->Requisicoes().size(), 2u);
    EXPECT_NE(f->accessToken, primeiro);
    EXPECT_EQ(Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 51").AsString(),
              f->accessToken);
    auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1][0].AsString(), "Atualização Token INCLUSÃO");
    EXPECT_EQ(log[1][4].AsString().find(f->accessToken), std::string::npos);  // the answer's token masked

    // An answer without the token: the red line, the failure entry with 999,
    // the dispatcher stops before any operation.
    rtl::FixClock(inicio + 300.0 / 1440);
    peer->SetResposta("authenticate", 200, R"({"message":"sem token"})");
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Erro ao executar {\"message\":\"sem token\"}"), TF::kCorErro);
    EXPECT_EQ(f->vIdentificador, "Validação Token Pendente");
    log = Log();
    EXPECT_EQ(log.back()[0].AsString(), "Atualização Token Falha INCLUSÃO");
    EXPECT_EQ(log.back()[2].AsString(), "Integração Pendente (Falha)");
    EXPECT_EQ(Caminhos().back(), "POST /api/v1/authenticate");

    // No login resource: both red lines, nothing sent, nothing logged.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'Authenticate' AND ID_INTEGRACAO_API = 51");
    const size_t entradas = Log().size(), pedidos = peer->Requisicoes().size();
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Atenção, recurso login não parametrizado no Console de Integração"));
    EXPECT_TRUE(Tem("Atenção, recurso Authenticate não parametrizado na API 51, verifique no console de Integração."));
    EXPECT_EQ(Log().size(), entradas);
    EXPECT_EQ(peer->Requisicoes().size(), pedidos);

    // Ravex logs in with a multipart form and logs an empty object.
    Romaneio(3, 9004, {{90041, 0, 0}});
    Tela(3, 9004);
    ASSERT_TRUE(f->Autenticacao(53, "Authenticate"));
    const auto rx = peer->Requisicoes().back();
    EXPECT_EQ(rx.Listener, "ravex");
    EXPECT_EQ(rx.ContentType.rfind("multipart/form-data", 0), 0u) << rx.ContentType;
    EXPECT_EQ(Log().back()[3].AsString(), "{}");
    EXPECT_EQ(f->restClient->Authenticator, f->OAuth2Authenticator);
    SemSegredos();
}

// The login resource's pointer dates the stored token: a failed login, and
// the abort a later action logs under that resource, leave it, so the
// expired token is not taken for two more hours.
TEST_F(Monitoramento, AFailedLoginLeavesTheTokenWindowAndTheNextActionLogsIn) {
    const rtl::TDateTime inicio = testsupport::FixedNow();
    Romaneio(3, 9004, {{90041, 0, 0}});
    auto ponteiro = [&] {
        return Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 531")
            .AsString();
    };
    auto logins = [&] {
        size_t n = 0;
        for (const auto& r : peer->Requisicoes()) n += r.Metodo == "POST" && r.Caminho == "/api/token";
        return n;
    };
    Tela(3, 9004);
    ASSERT_TRUE(f->Autenticacao(53, "Authenticate"));
    const std::string entrada = ponteiro();
    EXPECT_EQ(entrada, "02/03/2026 10:00:00");

    rtl::FixClock(inicio + 121.0 / 1440);
    peer->SetResposta("/api/token", 503, "indisponivel");
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Erro ao executar indisponivel"), TF::kCorErro);
    EXPECT_EQ(Log().back()[0].AsString(), "Atualização Token Falha INCLUSÃO");
    // The same screen's next action stops at its login and logs it there.
    f->btnProcessaRetornoClick(f);
    EXPECT_EQ(Log().back()[1].AsString(), "Authenticate");
    EXPECT_EQ(Log().back()[0].AsString(), "INCLUSÃO");
    EXPECT_EQ(ponteiro(), entrada);
    EXPECT_EQ(logins(), 2u);

    // Ten minutes later the provider answers again: a new token is asked for.
    rtl::FixClock(inicio + 131.0 / 1440);
    Tela(3, 9004);
    ASSERT_TRUE(f->Autenticacao(53, "Authenticate"));
    EXPECT_EQ(logins(), 3u);
    EXPECT_EQ(Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 53").AsString(),
              f->accessToken);
    EXPECT_EQ(ponteiro(), "02/03/2026 12:11:00");
}

// A token the registry cannot store: the login fails after the answer came,
// and its red line and failure entry show the answer with the token masked.
TEST_F(Monitoramento, AFailedTokenUpdateKeepsTheTokenOutOfTheLineAndTheLog) {
    Romaneio(3, 9004, {{90041, 0, 0}});
    std::string token;
    while (token.size() < 4100) token += "Zq7-";
    peer->SetResposta("/api/token", 200, R"({"access_token":")" + token + R"(","token_type":"bearer"})");
    Tela(3, 9004);
    EXPECT_FALSE(f->Autenticacao(53, "Authenticate"));
    EXPECT_EQ(Cor(R"(Erro ao executar {"access_token":"********","token_type":"bearer"})"), TF::kCorErro);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0].AsString(), "Atualização Token Falha INCLUSÃO");
    EXPECT_EQ(log[0][4].AsString(), R"({"access_token":"********","token_type":"bearer"})");
    EXPECT_EQ(f->memoRetorno->Text().find(token.substr(0, 40)), std::string::npos);
    EXPECT_TRUE(Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 53").IsNull());
}

TEST_F(Monitoramento, ChecksOfEachActionByLayoutAndState) {
    Romaneio(2, 9002, {{90021, 0, 0}});
    struct Caso {
        int empresa;
        double romaneio;
        const char* status;
        const char* acao;
        bool passa;
        const char* linha;  // "" none
    };
    const Caso casos[] = {
        {2, 9002, "0", "Envia", true, ""},
        {2, 9002, "0", "Resolve", false, "Atenção, viagem não enviada, utilize o botão Envia"},
        {2, 9002, "0", "Cancela", true, ""},
        {2, 9002, "1", "Envia", false, "Atenção Viagem Agendada, utilize a opção resolve!"},
        {2, 9002, "1", "Resolve", true, ""},
        {2, 9002, "1", "Cancela", true, ""},
        {2, 9002, "2", "Envia", false, "Atenção Viagem Enviada!"},
        {2, 9002, "2", "Resolve", true, ""},
        {2, 9002, "2", "Cancela", true, ""},
        {2, 9002, "3", "Envia", false, "Atenção Viagem Cancelada"},
        {2, 9002, "3", "Resolve", false, "Atenção Viagem Cancelada"},
        {2, 9002, "3", "Cancela", false, "Atenção, Viagem Cancelada"},
        {1, kRomaneio, "0", "Envia", true, ""},
        {1, kRomaneio, "0", "Resolve", false, "Atenção, viagem não enviada, utilize o botão Envia"},
        {1, kRomaneio, "0", "Cancela", false, "Atenção viagem não liberada!"},
        {1, kRomaneio, "1", "Envia", true, ""},
        {1, kRomaneio, "1", "Resolve", true, ""},
        {1, kRomaneio, "1", "Cancela", false, "Atenção viagem não liberada!"},
        {1, kRomaneio, "2", "Envia", false, "Viagem em Liberação, utilize a opção Resolve"},
        {1, kRomaneio, "2", "Resolve", true, ""},
        {1, kRomaneio, "2", "Cancela", false, "Atenção viagem não liberada!"},
        {1, kRomaneio, "3", "Envia", false, "Viagem Liberada"},
        {1, kRomaneio, "3", "Resolve", false, "Viagem Liberada"},
        {1, kRomaneio, "3", "Cancela", true, ""},
    };
    for (const Caso& c : casos) {
        Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = :R",
             {{"S", std::string(c.status)}, {"R", c.romaneio}});
        Tela(c.empresa, c.romaneio);
        f->actionButton = c.acao;
        const std::string rotulo = std::to_string(c.empresa) + "/" + c.status + "/" + c.acao;
        EXPECT_EQ(f->ValidaParametrizacao(f->vIdApi, f->Layout()), c.passa) << rotulo;
        EXPECT_EQ(f->vErro, !c.passa) << rotulo;
        if (*c.linha) {
            ASSERT_EQ(Linhas().size(), 1u) << rotulo;
            EXPECT_EQ(Linhas()[0], c.linha) << rotulo;
            EXPECT_EQ(f->vStatusCode, 999) << rotulo;
        } else {
            EXPECT_TRUE(Linhas().empty()) << rotulo;
        }
    }

    // Trafegus without PGR code; without its API only the API message.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0'");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL WHERE CODIGO_EMPRESA = 2");
    Tela(2, 9002);
    f->actionButton = "Envia";
    EXPECT_FALSE(f->ValidaParametrizacao(f->vIdApi, "T"));
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Atenção, Código PGR Padrão para comunicação com sistema de "
                                                 "monitoramento não parametrizada. Verifique nos Parâmetros "
                                                 "Comerciais, aba Sistema Monitoramento"});
    EXPECT_EQ(f->vIdentificador, "Código PGR Padrão não encontrada");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = NULL WHERE CODIGO_EMPRESA = 2");
    Tela(2, 9002);
    f->actionButton = "Envia";
    EXPECT_FALSE(f->ValidaParametrizacao(0, "T"));
    ASSERT_EQ(Linhas().size(), 1u);
    EXPECT_EQ(f->vIdentificador, "API não encontrada");

    // PathFind: an order without route id is named and the POI check is not
    // made; a list with route ids but no POI gets the message naming none.
    Romaneio(1, 9005, {{90051, 4800, 0}, {90052, 0, 0}});
    Tela(1, 9005);
    f->actionButton = "Envia";
    EXPECT_FALSE(f->ValidaParametrizacao(51, "P"));
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Atenção, pedido 90052 não possui id de monitoramento informado "});
    EXPECT_EQ(f->vIdentificador, "Pedido sem id de monitoramento");
    Exec("UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 4800 WHERE SEQUENCIAL_PEDIDO = 90052");
    Tela(1, 9005);
    f->actionButton = "Envia";
    EXPECT_FALSE(f->ValidaParametrizacao(51, "P"));
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Atenção, pedido  não possui poi de monitoramento informado "});
    EXPECT_EQ(f->vIdentificador, "Pedido sem poi de monitoramento");
    // The failed check sends nothing through the button either.
    f->btn_EnviaClick(f);
    EXPECT_TRUE(peer->Requisicoes().empty());
}

TEST_F(Monitoramento, AnswerRulesAndJsonSearch) {
    struct Status {
        int codigo;
        const char* mensagem;  // "" none
    };
    for (const Status& s : {Status{400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                            Status{404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                            Status{401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
                            Status{403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
                            Status{402, "Falha de Comunicação"}, Status{405, "Falha de Comunicação"},
                            Status{499, "Falha de Comunicação"}, Status{302, ""}, Status{200, ""},
                            Status{500, ""}}) {
        if (!*s.mensagem) {
            EXPECT_NO_THROW(TF::VerificaStatusRetorno(s.codigo)) << s.codigo;
            continue;
        }
        try {
            TF::VerificaStatusRetorno(s.codigo);
            ADD_FAILURE() << s.codigo;
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), s.mensagem) << s.codigo;
        }
    }
    struct Busca {
        const char* json;
        const char* campo;
        const char* valor;
    };
    for (const Busca& b : {Busca{R"({"a":{"codigo":"7"},"codigo":"9"})", "codigo", "7"},
                           Busca{R"({"lista":[{"codigo":"5"},{"codigo":"6"}]})", "codigo", "5"},
                           Busca{R"({"lista":[]})", "codigo", ""}, Busca{R"([{"codigo":"5"}])", "codigo", ""},
                           Busca{R"({" Codigo ":12})", "codigo", "12"}, Busca{R"({"ok":true})", "OK", "true"},
                           Busca{R"({"a":{"codigo":""},"codigo":"9"})", "codigo", "9"},
                           Busca{R"({"nome":"São Paulo"})", "nome", "S?o Paulo"},
                           Busca{R"({"lista":[1,2]})", "codigo", ""}, Busca{"não é json", "codigo", ""}})
        EXPECT_EQ(TF::getCamposJsonString(b.json, b.campo), b.valor) << b.json;
}

TEST_F(Monitoramento, LogEntryCutsTheAnswerAndKeepsTheRoutesPointer) {
    Tela();
    const std::string longo(2500, 'x');
    f->GravaLogIntegracao("confirmarCarregamento", 2, "", longo, longo, "9001", 200, 51);
    f->GravaLogIntegracao("obterRotas", 3, "Rotas", "{}", "{}", "9001", 999, 51);
    f->GravaLogIntegracao("naoExiste", 0, "", "{}", "{}", "9001", 200, 51);
    auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][0].AsString(), "CONSULTA");
    EXPECT_EQ(log[0][3].AsString().size(), 2500u);
    EXPECT_EQ(log[0][4].AsString().size(), 2000u);
    EXPECT_EQ(log[0][5].AsString().size(), 2000u);
    EXPECT_EQ(log[1][0].AsString(), "Rotas EXCLUSÃO");
    EXPECT_EQ(log[1][2].AsString(), "Integração Pendente (Falha)");
    EXPECT_EQ(log[1][7].AsInteger(), 1);
    EXPECT_TRUE(Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'")
                    .IsNull());
    // Layout "T" keeps the screen's short outcome as the message.
    Romaneio(2, 9002, {{90021, 0, 0}});
    Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
         "VALUES (52, 'Trafegus', 'http://127.0.0.1:9', 'u', 's')");
    Recurso(521, 52, "BuscarVeiculo", "/veiculo/");
    Recurso(529, 52, "Authenticate", "/login");
    Tela(2, 9002);
    f->vMsgRetorno = "Sucesso";
    f->GravaLogIntegracao("BuscarVeiculo", 0, "", "{\"codigo\":1}", "", "9002", 200, 52);
    EXPECT_EQ(Log().back()[5].AsString(), "Sucesso");
}

TEST_F(Monitoramento, LinesGoToTheVisibleManagerAndTheInvisibleRun) {
    // The fiscal-document manager showing: every line goes to its log.
    vcl::TForm gerente(nullptr);
    gerente.SetVisible(true);
    std::vector<std::pair<std::string, vcl::TColor>> linhas;
    Aberturas::Registra<Aberturas::F_eDoc>([&] {
        TGerenciadorEdoc g;
        g.Form = &gerente;
        g.exibirLog = [&](const std::string& t, vcl::TColor c) { linhas.emplace_back(t, c); };
        return g;
    });
    Tela();
    f->btn_EnviaClick(f);
    EXPECT_EQ(f->memoRetorno->Lines.Count(), 0);
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas[0].first, "Executando Autenticação");
    EXPECT_EQ(linhas.back().second, TF::kCorDestaque);
    // Hidden, it no longer takes them.
    gerente.SetVisible(false);
    f->btnCorrigeClick(f);
    EXPECT_GT(f->memoRetorno->Lines.Count(), 0);

    // The managers' run: a fresh screen, show handler and send, the pane's text.
    Aberturas::Registra<Aberturas::F_eDoc>(nullptr);
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0'");
    ASSERT_TRUE(U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens);
    auto tela = U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens(nullptr);
    tela->vCodigoEmpresa = 1;
    tela->vSequencialRomaneio = kRomaneio;
    tela->FormShow();
    tela->btn_EnviaClick();
    EXPECT_EQ(tela->vViagemFaturada, 0);
    EXPECT_NE(tela->memoRetorno().find("Carregamento de Pedidos confirmado"), std::string::npos);
    EXPECT_EQ(Status(), "2");
}

// ---- Trafegus ------------------------------------------------------------------------------

class Trafegus : public Monitoramento {
protected:
    void SetUp() override {
        Monitoramento::SetUp();
        setenv("FAT_CODIGO_APP_TRAFEGUS", "417", 1);
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (52, 'Trafegus', :U, 'korva-tf', :S)",
             {{"U", peer->Url("trafegus")}, {"S", std::string(kSenhaTrafegus)}});
        int id = 540;
        for (const auto& [nome, caminho] : std::vector<std::pair<const char*, const char*>>{
                 {"Authenticate", "/api/login"},
                 {"BuscarVeiculo", "/api/veiculos/"},
                 {"EnviarVeiculo", "/api/veiculos"},
                 {"BuscarMotorista", "/api/motoristas/"},
                 {"EnviarMotorista", "/api/motoristas"},
                 {"BuscarAjudante", "/api/ajudantes/"},
                 {"EnviarAjudante", "/api/ajudantes"},
                 {"BuscarTransportador", "/api/transportadores/"},
                 {"EnviarTransportador", "/api/transportadores"},
                 {"InserirViagem", "/api/viagens"},
                 {"AtualizarViagem", "/api/viagens/:id_viagem/status"},
                 {"cancelarViagem", "/api/viagens/:id_viagem/status"}})
            Recurso(++id, 52, nome, caminho);
        Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_RODADO = '03'");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ID_ENTIDADE) "
             "VALUES (40, 'TRANSPORTES RODA FRIA LTDA', '11222333000181', 30)");
        Romaneio(2, 9002, {{90021, 0, 0}});
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 40 WHERE SEQUENCIAL_ROMANEIO = 9002");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, VALOR_TOTAL, UF, UF_DEST) VALUES (90021, 2, 90021, 9002, 1234.5, 'SP', 'SP')");
        // The plant and the customers: one delivered at its own address (a
        // street of 48 characters with a 4-digit number), one at a delivery
        // place (40 + 4), one abroad.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, NOME_FANTASIA, ENDERECO, CEP, NUMERO, BAIRRO, CIDADE, UF, CGC) "
             "VALUES (2, 'FRIGORIFICO DOIS', 'ROD. SP 101', '13000-000', '1', 'DISTRITO', 'CAMPINAS', 'SP', "
             "'22333444000155')");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'CAMPINAS', 'SP', 3509502)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-940', 1)");
        const std::string rua48(48, 'R'), rua40(40, 'L');
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, "
             "CIDADE, UF, CEP, CGC, LATITUDE, LONGITUDE) VALUES (501, 'AÇOUGUE UM LTDA', 'AÇOUGUE UM', :R, '1234', "
             "'CENTRO', 'CAMPINAS', 'SP', '13010-940', '11.222.333/0001-81', '-22.9064123', '-47.0616456')",
             {{"R", rua48}});
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO, NUMERO, UF) "
             "VALUES (502, 'MERCADO DOIS', 'MERCADO DOIS', 'RUA B', '2', 'SP')");
        Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, "
             "CIDADE, CEP, UF) VALUES (71, 502, :R, '4321', 'SUL', 'CAMPINAS', '13010-940', 'SP')",
             {{"R", rua40}});
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO, UF) "
             "VALUES (503, 'IMPORTADOR', 'IMPORTADOR', 'RUA X', 'EX')");
        Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 501, ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 90021");
        for (const auto& [pedido, cliente, ordem, local] :
             std::vector<std::tuple<int, int, int, int>>{{90022, 502, 1, 71}, {90023, 503, 3, 0}})
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                 "ORDEM_CARREGAMENTO, SEQUENCIAL_LOCAL_ENTREGA) VALUES (:P, 9002, :C, :O, :L)",
                 {{"P", int64_t(pedido)}, {"C", int64_t(cliente)}, {"O", int64_t(ordem)},
                  {"L", local ? rtl::Variant(int64_t(local)) : rtl::Variant()}});
    }
    void TearDown() override {
        unsetenv("FAT_CODIGO_APP_TRAFEGUS");
        Monitoramento::TearDown();
    }
};

TEST_F(Trafegus, EnviaIncludesWhatIsMissingAndFindsItTheNextTime) {
    Tela(2, 9002);
    EXPECT_EQ(f->Q_InserirViagemTrafegus->FieldByName("viag_ttra_codigo").AsString(), "1");
    f->btn_EnviaClick(f);
    for (const char* l : {"Veículo não encontrado, iniciando inclusão do veículo", "Veículo enviado com sucesso!",
                          "Motorista não encontrado, iniciando inclusão do motorista", "Motorista enviado com sucesso!",
                          "Transportador não encontrado, iniciando inclusão do transportador",
                          "Transportador enviado com sucesso!"})
        EXPECT_TRUE(Tem(l)) << l;
    EXPECT_FALSE(Tem("Buscando Ajudante"));  // no assistant on the list
    // The trip inserted and activated.
    EXPECT_EQ(Cor("Viagem enviado com sucesso!"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Viagem Efetivada com sucesso!"), TF::kCorSucesso);
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_EQ(Status(9002), "2");
    const std::string codigo =
        Scalar("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9002").AsString();
    const auto viagem = peer->ViagemTrafegus(codigo);
    EXPECT_EQ(viagem.Status, 1);
    const auto reqs = peer->Requisicoes();
    ASSERT_EQ(reqs.size(), 8u);
    EXPECT_EQ(reqs[7].Metodo + " " + reqs[7].Caminho, "PUT /api/viagens/" + codigo + "/status");
    EXPECT_EQ(reqs[7].Corpo, R"( {"status_viagem": {"id_novo_status": 1}})");
    // The body: indented, values as texts, the cargo's value with a point,
    // the places in loading order without the one abroad, streets cut to
    // fit 50 characters, the destination's street alone.
    EXPECT_EQ(viagem.Corpo.substr(0, 21), "{\n  \"viagem\": [\n    {");
    const auto corpo = nlohmann::ordered_json::parse(viagem.Corpo)["viagem"][0];
    EXPECT_EQ(corpo["viag_codigo_externo"], "9002");
    EXPECT_EQ(corpo["viag_ttra_codigo"], "1");
    EXPECT_EQ(corpo["viag_pgpg_codigo"], "77");
    EXPECT_EQ(corpo["viag_valor_carga"], "1234.5");  // the column's own text, one decimal
    EXPECT_EQ(corpo["veiculos"], nlohmann::ordered_json::parse(R"([{"placa": ""}])"));
    EXPECT_EQ(corpo["motoristas"][0]["cpf_moto"], "12345678909");
    EXPECT_EQ(corpo["origem"]["vloc_descricao"], "FRIGORIFICO DOIS");
    const auto& locais = corpo["locais"];
    ASSERT_EQ(locais.size(), 2u);
    EXPECT_EQ(locais[0]["logradouro"], std::string(40, 'L') + ",4321");
    EXPECT_EQ(locais[0]["vloc_descricao"], "MERCADO DOIS");
    EXPECT_EQ(locais[1]["logradouro"], std::string(44, 'R') + ",1234");
    EXPECT_EQ(locais[1]["vloc_descricao"], "ACOUGUE UM");
    EXPECT_EQ(locais[1]["cep"], "13010940");
    EXPECT_EQ(locais[1]["cida_descricao_ibge"], "3509502");
    EXPECT_EQ(locais[1]["refe_latitude"], "-22.906412");
    EXPECT_FALSE(locais[1].contains("conhecimentos"));
    EXPECT_EQ(corpo["destino"]["logradouro"], std::string(40, 'L'));
    EXPECT_FALSE(corpo["destino"].contains("conhecimentos"));
    std::vector<std::string> ordem;
    for (auto it = corpo.begin(); it != corpo.end(); ++it) ordem.push_back(it.key());
    EXPECT_EQ(ordem, (std::vector<std::string>{"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo",
                                               "documento_transportador", "cnpj_emba", "viag_valor_carga", "veiculos",
                                               "motoristas", "viag_previsao_inicio", "viag_previsao_fim",
                                               "coordenadas", "origem", "locais", "destino"}));
    EXPECT_EQ(reqs[0].Metodo + " " + reqs[0].Caminho, "GET /api/veiculos/ABC1D23");
    EXPECT_EQ(reqs[1].Corpo, R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]})");
    EXPECT_EQ(reqs[3].Corpo, R"({"motorista":[{"cpf_motorista":"12345678909","nome":"JOAO MOTORISTA"}]})");
    EXPECT_EQ(reqs[4].Caminho, "/api/transportadores/11222333000181");
    EXPECT_EQ(reqs[5].Corpo, R"({"transportador":[{"documento_transportador":"11222333000181","tipo_pessoa":"pjur",)"
                             R"("nome":"TRANSPORTES RODA FRIA LTDA","razao_social":"TRANSPORTES RODA FRIA LTDA"}]})");
    for (const auto& r : reqs) {
        EXPECT_EQ(r.Autorizacao, "Basic");
        EXPECT_EQ(r.AppTrafegus, "417");
    }
    const std::string veiculo = std::to_string(peer->CodigoTrafegus("veiculos", "ABC1D23"));
    EXPECT_EQ(Scalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 7").AsString(),
              veiculo);
    EXPECT_EQ(Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 30").AsString(),
              std::to_string(peer->CodigoTrafegus("motoristas", "12345678909")));
    auto log = Log();
    // The three inclusions, the trip and its activation.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3][0].AsString(), "InserirViagem Romaneio: 9002 INCLUSÃO");
    EXPECT_EQ(log[4][0].AsString(), "Efetivando viagem INCLUSÃO");
    EXPECT_EQ(log[0][0].AsString(), "EnviarVeiculo Placa: ABC1D23 INCLUSÃO");
    EXPECT_EQ(log[0][5].AsString(), "Sucesso");
    EXPECT_EQ(log[1][0].AsString(), "EnviarMotorista Romaneio: 9002 INCLUSÃO");
    EXPECT_EQ(log[1][6].AsString(), "30");
    EXPECT_EQ(log[2][6].AsString(), "11222333000181");

    // "Cancela" at 2: the trip cancelled, status 3.
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor("Viagem Cancelada com sucesso!"), TF::kCorSucesso);
    EXPECT_EQ(Status(9002), "3");
    EXPECT_EQ(peer->ViagemTrafegus(codigo).Status, 2);

    // Another list's "Envia" finds all three.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = 9002");
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    for (const char* l : {"Veículo encontrado, iniciando atualização do veículo",
                          "Motorista encontrado, iniciando atualização do motorista", "Transportador encontrado"})
        EXPECT_EQ(Cor(l), TF::kCorSucesso) << l;
    log = Log();
    EXPECT_EQ(log[6][0].AsString(), "BuscarVeiculo Placa: ABC1D23 CONSULTA");
    EXPECT_EQ(log[6][3].AsString(), peer->Url("trafegus") + "/api/veiculos/ABC1D23");
    EXPECT_EQ(log[7][0].AsString(), "BuscarMotorista Romaneio: 9002 CONSULTA");
    SemSegredos();
}

TEST_F(Trafegus, TheAssistantsRefusalLetsTheActionGoOnAndLookupFailures) {
    // A lookup answered 404: the red line with the answer, then the mapped
    // message, logged under the lookup; nothing written.
    peer->AddSwitch({"GET", "/veiculos/", 404, 1, 0, "sem rota"});
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Atenção! Falha na Busca de Veículo - {\"message\":\"sem rota\"}"));
    EXPECT_EQ(Linhas().back(), "Falha de Comunicação, verifique a URL no Cadastro de API");
    EXPECT_EQ(Log().back()[0].AsString(), "BuscarVeiculo Placa: ABC1D23 INCLUSÃO");
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Pendente (Cliente)");
    EXPECT_TRUE(Scalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM KORVA_FRO.EQUIPAMENTO").IsNull());

    // The assistant: looked up and logged always; its refusal (its "error"
    // read by the field search, which finds no text in a list) lets the
    // carrier follow.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 'PEDRO AJUDANTE', '98765432100')");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (4, 'PEDRO AJUDANTE', 31)");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = 4 WHERE SEQUENCIAL_ROMANEIO = 9002");
    peer->Recusar("ajudantes", "CPF inválido");
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Ajudante não encontrado, iniciando inclusão do ajudante"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Falha! "), TF::kCorErro);
    EXPECT_TRUE(Tem("Transportador enviado com sucesso!"));
    std::vector<std::string> ajudante;
    for (const auto& l : Log())
        if (l[1].AsString() == "BuscarAjudante" || l[1].AsString() == "EnviarAjudante")
            ajudante.push_back(l[0].AsString() + " " + l[2].AsString());
    EXPECT_EQ(ajudante, (std::vector<std::string>{
                            "BuscarAjudante Romaneio:9002 CONSULTA Integração Concluida",
                            "EnviarAjudante Romaneio: 9002 INCLUSÃO Integração Pendente (Cliente)",
                            "EnviarAjudante Romaneio: 9002 INCLUSÃO Integração Pendente (Falha)"}));
    EXPECT_TRUE(Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 31").IsNull());

    // A new vehicle refused: "Falha!" and the error member as JSON text;
    // vErro stops the action before the driver.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'XYZ 9A99', STATUS_MONITORAMENTO = '0' "
         "WHERE SEQUENCIAL_ROMANEIO = 9002");
    peer->Recusar("veiculos", "placa inválida");
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Falha! [\"placa inválida\"]"));
    EXPECT_FALSE(Tem("Buscando motorista"));
}

// The assistant counts as found wherever the answer holds "codigo"; the
// top-level code, when there is one, is the one kept.
TEST_F(Trafegus, TheAssistantFoundByANestedCodeIsNotIncludedAgain) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 'PEDRO AJUDANTE', '98765432100')");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (4, 'PEDRO AJUDANTE', 31)");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = 4 WHERE SEQUENCIAL_ROMANEIO = 9002");
    for (const auto& [resposta, codigo] : std::vector<std::pair<std::string, std::string>>{
             {R"({"ajudante":{"codigo":"55"}})", "55"}, {R"({"ajudante":{"codigo":"1"},"codigo":"9"})", "9"}}) {
        Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = 9002");
        peer->SetResposta("/api/ajudantes/", 200, resposta);
        Tela(2, 9002);
        f->btn_EnviaClick(f);
        EXPECT_EQ(Cor("Ajudante encontrado, iniciando atualização do ajudante"), TF::kCorPasso) << resposta;
        EXPECT_FALSE(Tem("Ajudante não encontrado, iniciando inclusão do ajudante")) << resposta;
        EXPECT_EQ(Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 31").AsString(),
                  codigo);
    }
    for (const auto& r : peer->Requisicoes()) EXPECT_NE(r.Metodo + " " + r.Caminho, "POST /api/ajudantes");
}

TEST_F(Trafegus, ActivationRefusedLeavesTheTripScheduledAndResolveActivatesIt) {
    // One interstate invoice makes the trip "2".
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET UF_DEST = 'MG'");
    peer->SetResposta("/status", 500, "indisponível");
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Viagem enviado com sucesso!"), TF::kCorSucesso);
    EXPECT_TRUE(Tem("Atenção! Falha na efetivação da viagem - indisponível"));
    EXPECT_EQ(Status(9002), "1");
    const std::string codigo =
        Scalar("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9002").AsString();
    EXPECT_EQ(nlohmann::json::parse(peer->ViagemTrafegus(codigo).Corpo)["viagem"][0]["viag_ttra_codigo"], "2");
    // The button's entry goes under "efetivarviagem", which the registry
    // does not hold: the last entry is the trip's.
    EXPECT_EQ(Log().back()[0].AsString(), "InserirViagem Romaneio: 9002 INCLUSÃO");
    EXPECT_EQ(f->vRecurso, "efetivarviagem");
    // "Envia" again is refused; "Resolve" on a fresh screen activates it.
    Tela(2, 9002);
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Atenção Viagem Agendada, utilize a opção resolve!"));
    Tela(2, 9002);
    f->btnCorrigeClick(f);
    EXPECT_EQ(Cor("Viagem Efetivada com sucesso!"), TF::kCorSucesso);
    EXPECT_EQ(Status(9002), "2");
    // A cancellation answered 200: the answer in red, the status kept, no error, no entry.
    const size_t entradas = Log().size();
    peer->SetResposta("/status", 200, "{\"ok\":true}");
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor("{\"ok\":true}"), TF::kCorErro);
    EXPECT_EQ(Linhas().back(), "{\"ok\":true}");
    EXPECT_EQ(Status(9002), "2");
    EXPECT_EQ(Log().size(), entradas);
}

class Apisul : public Monitoramento {
protected:
    void SetUp() override {
        Monitoramento::SetUp();
        setenv("FAT_APISUL_ENDERECO", peer->Url("apisul").c_str(), 1);
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_APISUL, "
             "CNPJ_EMBARCADOR_APISULLOG) VALUES (4, 'A', 54, '44555666000177')");
        // The registry's address plays no part: the service address is a setting.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
             "VALUES (54, 'ApisulLog', 'http://127.0.0.1:9', 'korva-ap', 'segredo-ap', ' 7788 ')");
        Recurso(541, 54, "SMP", "/ApisulLog.Integracao.SMP.svc");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF, CEP, CGC) "
             "VALUES (4, 'FRIGORIFICO QUATRO SA', 'ROD. BR 153', '500', 'GOIANIA', 'GO', '74000-000', '44555666000177')");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) "
             "VALUES (41, 'TRANSPORTES FRIO NORTE', '33444555000166')");
        Exec("INSERT INTO KORVA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, DESCRICAO, "
             "CODIGO_INTEGRACAO_APISULLOG) VALUES (5, 'DISTRIBUICAO', 12)");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (1, 'CAVALO MECANICO')");
        Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 1, RASTREADOR = 'RST-900', ID_FABRICANTE = 31, "
             "ID_TIPO_COMUNICACAO = 4 WHERE CODIGO_EQUIPAMENTO = 7");
        Exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 30");
        Romaneio(4, 9004, {{90041, 0, 0}});
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 41, PLACA_VEICULO = 'ABC-1D23', "
             "PLACA_CARRETA = 'CAR 0001', PLACA_CARRETA2 = 'CAR-0002', DATA_SAIDA = DATE '2026-12-20', "
             "HORARIO_SAIDA = '08:30:00', OBSERVACOES = 'CARGA REFRIGERADA', ID_TIPO_OPERACAO_TRANSP = 5 "
             "WHERE SEQUENCIAL_ROMANEIO = 9004");
        // Two delivery customers: 601 at its own address loaded second, 602
        // at a delivery place loaded first, and an order abroad left out.
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, "
             "CGC) VALUES (601, 'AÇOUGUE SÃO JOÃO', 'RUA DAS PALMEIRAS', '12', 'CENTRO', 'ANAPOLIS', 'GO', "
             "'75000-100', '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, UF) "
             "VALUES (602, 'MERCADO LESTE', 'RUA B', '2', 'GO')");
        Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, "
             "CEP, UF) VALUES (72, 602, :R, '4321', 'TRINDADE', '75380-000', 'GO')",
             {{"R", std::string(48, 'L')}});
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, UF) "
             "VALUES (603, 'IMPORTADOR', 'RUA X', 'EX')");
        Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 601, ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 90041");
        for (const auto& [pedido, cliente, ordem, local] :
             std::vector<std::tuple<int, int, int, int>>{{90042, 602, 1, 72}, {90043, 603, 3, 0}, {90044, 601, 2, 0}})
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                 "ORDEM_CARREGAMENTO, SEQUENCIAL_LOCAL_ENTREGA) VALUES (:P, 9004, :C, :O, :L)",
                 {{"P", int64_t(pedido)}, {"C", int64_t(cliente)}, {"O", int64_t(ordem)},
                  {"L", local ? rtl::Variant(int64_t(local)) : rtl::Variant()}});
        // Customer 601's two orders are invoiced 1000.25 and 234.25.
        for (const auto& [nota, pedido, valor] :
             std::vector<std::tuple<int, int, double>>{{90041, 90041, 1000.25}, {90044, 90044, 234.25}, {90042, 90042, 50}})
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, "
                 "SEQUENCIAL_ROMANEIO, VALOR_TOTAL) VALUES (:N, 4, :P, 9004, :V)",
                 {{"N", int64_t(nota)}, {"P", int64_t(pedido)}, {"V", valor}});
    }
    void TearDown() override {
        unsetenv("FAT_APISUL_ENDERECO");
        Monitoramento::TearDown();
    }
    std::string Smp() {
        const rtl::Variant v =
            Scalar("SELECT ID_INTEGRACAO_APISUL FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9004");
        return v.IsNull() ? std::string() : v.AsString();
    }
    // The SMP as received, without its namespace declarations.
    std::string Recebido(int numero) {
        static const std::regex ns(R"( xmlns(:\w+)?="[^"]*")");
        return std::regex_replace(peer->SMPApisul(numero).Corpo, ns, "");
    }
    size_t Pedidos() { return peer->Requisicoes().size(); }
    // The provider numbers SMPs in its own current year.
    static std::string Ano() {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return std::to_string(tm.tm_year + 1900);
    }
};

TEST_F(Apisul, EnviaSendsTheSmpAndRecordsItsNumberAndYear) {
    Tela(4, 9004);
    EXPECT_EQ(f->Caption(), "Integração Monioramento de Viagem - ApisulLog");
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Enviando Romaneio:9004"));
    const std::string smp = "4512/" + Ano();
    EXPECT_EQ(Cor("Código: 1 - SMP " + smp + " inserida com sucesso"), TF::kCorSucesso);
    EXPECT_EQ(Linhas().back(), "SMP Inserido");
    EXPECT_EQ(Cor("SMP Inserido"), TF::kCorSucesso);
    EXPECT_EQ(Smp(), smp);
    EXPECT_EQ(Status(9004), "7");
    EXPECT_EQ(f->token, 7788);

    // What the provider received: only the assigned members, the vehicles
    // tractor first with its one tracker, the points origin first.
    const std::string corpo = Recebido(4512);
    for (const char* ausente : {"AnoSMP", "NumeroSMP", "IdSMP", "<Status", "DocumentoControle", "Manifesto",
                                "NomeRota", "Latitude", "<CNPJ>", "Bairro"})
        EXPECT_EQ(corpo.find(ausente), std::string::npos) << ausente;
    auto depois = [&](const std::string& a, const std::string& b) {
        const size_t pa = corpo.find(a), pb = corpo.find(b);
        return pa != std::string::npos && pb != std::string::npos && pa < pb;
    };
    EXPECT_NE(corpo.find("<DataInicioViagem>2026-12-20T08:30:00</DataInicioViagem>"), std::string::npos);
    EXPECT_NE(corpo.find("<IdTipoOperacao>12</IdTipoOperacao>"), std::string::npos);
    EXPECT_NE(corpo.find("<CNPJEmbarcador>44555666000177</CNPJEmbarcador>"), std::string::npos);
    EXPECT_NE(corpo.find("<Observacao>CARGA REFRIGERADA</Observacao>"), std::string::npos);
    EXPECT_NE(corpo.find("<VeiculoModeloIntegracao><Autonomo>true</Autonomo><EmitenteCNPJ>33444555000166"
                         "</EmitenteCNPJ><IdPerfil>1</IdPerfil><IdTipoClassificacao>1</IdTipoClassificacao>"
                         "<IdTipoFaturamento>2</IdTipoFaturamento><Placa>ABC1D23</Placa><Rastreadores>"
                         "<RastreadorModeloIntegracao><EmitenteCNPJ>33444555000166</EmitenteCNPJ><IdFabricante>31"
                         "</IdFabricante><IdTipoComunicacao>4</IdTipoComunicacao><Numero>RST-900</Numero>"
                         "</RastreadorModeloIntegracao></Rastreadores><TipoVeiculo>CAVALO MECANICO</TipoVeiculo>"
                         "</VeiculoModeloIntegracao>"),
              std::string::npos)
        << corpo;
    EXPECT_TRUE(depois("<Placa>CAR0001</Placa>", "<Placa>CAR0002</Placa>"));
    EXPECT_EQ(corpo.find("<RastreadorModeloIntegracao>"), corpo.rfind("<RastreadorModeloIntegracao>"));
    EXPECT_NE(corpo.find("<MotoristaModeloIntegracao><IdTipoDocumento>1</IdTipoDocumento><IdTipoMotorista>1"
                         "</IdTipoMotorista><Nome>JOAO MOTORISTA</Nome><NumeroDocumento>12345678909"
                         "</NumeroDocumento></MotoristaModeloIntegracao>"),
              std::string::npos);
    // Points: the plant (type 1, no cargo), then by descending loading
    // position: customer 601 with both orders' value, then the delivery
    // place of 602 with its street cut (48 + 4 -> 44 + "," + 4).
    EXPECT_NE(corpo.find("<SMPPontoModeloIntegracao><Apelido>FRIGORIFICO QUATRO SA</Apelido><CEP>74000-000</CEP>"
                         "<Cidade>GOIANIA</Cidade><Endereco>ROD. BR 153,500</Endereco><Estado>GO</Estado>"
                         "<IdTipoPontoSMP>1</IdTipoPontoSMP><Identificador>4 - FRIGORIFICO QUATRO SA</Identificador>"
                         "<Pais>BR</Pais><TempoPermanencia>1</TempoPermanencia></SMPPontoModeloIntegracao>"),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("<Apelido>ACOUGUE SAO JOAO</Apelido><CEP>75000100</CEP><Cargas><SMPPontoCargaModeloIntegracao><Projeto>DEMAIS PERCURSOS</Projeto><TipoCarga>"
                         "DIVERSOS</TipoCarga><ValorCarga>1234.5</ValorCarga></SMPPontoCargaModeloIntegracao></Cargas>"
                         "<Cidade>ANAPOLIS</Cidade><Endereco>RUA DAS PALMEIRAS,12</Endereco>"),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("<Endereco>" + std::string(44, 'L') + ",4321</Endereco>"), std::string::npos);
    EXPECT_TRUE(depois("ACOUGUE SAO JOAO", "MERCADO LESTE"));
    EXPECT_EQ(corpo.find("IMPORTADOR"), std::string::npos);
    EXPECT_EQ(corpo.find("<Identificador>601 - ACOUGUE SAO JOAO</Identificador>"),
              corpo.rfind("<Identificador>601 - ACOUGUE SAO JOAO</Identificador>"));  // one row per customer and place

    // The entry: the request with its token masked, code 200.
    const auto log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()[0].AsString(), "InsereSMP INCLUSÃO");
    EXPECT_EQ(log.back()[1].AsString(), "SMP");
    EXPECT_EQ(log.back()[2].AsString(), "Integração Concluida");
    EXPECT_NE(log.back()[3].AsString().find("<token>********</token>"), std::string::npos);
    EXPECT_EQ(log.back()[3].AsString().find("7788"), std::string::npos);
    EXPECT_EQ(log.back()[6].AsString(), "9004");

    // A second send: green, nothing sent.
    const size_t antes = Pedidos();
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Linhas().back(), "Romaneio já possui SMP");
    EXPECT_EQ(Cor("Romaneio já possui SMP"), TF::kCorSucesso);
    EXPECT_EQ(Pedidos(), antes);
}

TEST_F(Apisul, ResolveAsksTheStatusAndFreesTheListOnlyOnTheExactTexts) {
    Tela(4, 9004);
    // Without an SMP: blue, nothing sent.
    f->btnCorrigeClick(f);
    EXPECT_EQ(Linhas().back(), "Romaneio não possui SMP, necessita ser enviado");
    EXPECT_EQ(Pedidos(), 0u);
    f->btn_EnviaClick(f);
    const int ano = std::stoi(Ano());
    struct Caso {
        const char* status;
        bool libera;
    };
    for (const Caso& c : {Caso{"Em análise", false}, Caso{"cancelada", false}, Caso{"Não aprovada", true}}) {
        ASSERT_TRUE(peer->SetStatusSMP(4512, ano, c.status));
        f->btnCorrigeClick(f);
        EXPECT_TRUE(Tem("Iniciando Busca Romaneio:9004"));
        EXPECT_EQ(Cor(c.status), TF::kCorSucesso);
        EXPECT_EQ(Smp().empty(), c.libera) << c.status;
        EXPECT_EQ(Status(9004), c.libera ? "0" : "7");
        EXPECT_EQ(Linhas().back(), c.libera ? "Update concluído" : c.status);
        EXPECT_EQ(Log().back()[0].AsString(), "BuscaSMP INCLUSÃO");
        EXPECT_TRUE(Log().back()[3].IsNull() || Log().back()[3].AsString().empty());
    }
    // Freed: the next send makes a new SMP.
    f->btn_EnviaClick(f);
    EXPECT_EQ(Smp(), "4513/" + Ano());
    // A refusal: red, the list kept, code 400.
    peer->SetOpcaoApisul("recusar", "SMP bloqueada");
    f->btnApisulBuscaClick(f);
    EXPECT_EQ(Cor("Código: 422 - Mensagem: SMP bloqueada"), TF::kCorErro);
    EXPECT_EQ(Smp(), "4513/" + Ano());
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Pendente (Cliente)");
}

TEST_F(Apisul, CancelaConfirmedFreesTheListNotConfirmedDoesNothing) {
    Tela(4, 9004);
    f->btn_EnviaClick(f);
    // Not confirmed: nothing after the step line, no entry.
    peer->SetOpcaoApisul("nao_cancelar", "true");
    const size_t entradas = Log().size();
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Linhas().back(), "Cancelando Romaneio:9004");
    EXPECT_EQ(Log().size(), entradas);
    EXPECT_EQ(Status(9004), "7");
    peer->SetOpcaoApisul("nao_cancelar", "false");
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor("Cancelamento SMP Concluído"), TF::kCorSucesso);
    EXPECT_EQ(Status(9004), "0");
    EXPECT_TRUE(Smp().empty());
    EXPECT_EQ(Log().back()[0].AsString(), "CancelamentoSMP INCLUSÃO");
    EXPECT_EQ(peer->SMPApisul(4512).Status, "Cancelada");
    // Nothing left to cancel: blue, nothing sent.
    const size_t antes = Pedidos();
    f->btnApisulCancelaClick(f);
    EXPECT_EQ(Linhas().back(), "Romaneio não possui SMP, necessita ser enviado");
    EXPECT_EQ(Pedidos(), antes);
}

TEST_F(Apisul, FailuresAndTheirLogCodes) {
    Tela(4, 9004);
    // A token that is no integer: the send's error line, code 500, nothing sent.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'abc' WHERE ID_INTEGRACAO_API = 54");
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Linhas().back().rfind("Erro: ", 0), 0u) << Linhas().back();
    EXPECT_EQ(Cor(Linhas().back()), TF::kCorErro);
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Pendente (Servidor)");
    EXPECT_EQ(Pedidos(), 0u);
    // A wrong token: the provider's refusal, code 400, the list unchanged.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '1234' WHERE ID_INTEGRACAO_API = 54");
    f->Q_ParametrosIntegracao->Close();
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Cor("Código: 401 - Mensagem: Token inválido"), TF::kCorErro);
    EXPECT_EQ(Log().back()[0].AsString(), "InsereSMP INCLUSÃO");
    EXPECT_NE(Log().back()[4].AsString().find("Token inválido"), std::string::npos);
    EXPECT_TRUE(Smp().empty());
    // An accepted send without a success message still records the SMP
    // (the provider holds it), then warnings in blue.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '7788' WHERE ID_INTEGRACAO_API = 54");
    f->Q_ParametrosIntegracao->Close();
    peer->SetOpcaoApisul("sem_sucesso", "true");
    peer->SetOpcaoApisul("aviso", "Rota sem ponto de apoio");
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Cor("Código: 2 - Rota sem ponto de apoio"), vcl::clBlue);
    EXPECT_EQ(Linhas().back(), "SMP Inserido");
    EXPECT_EQ(Smp(), "4512/" + Ano());
    // Transport errors: the query's code 500, the cancellation's 400.
    peer->AddSwitch({"POST", "", 503, 2, 0, "fora do ar"});
    f->btnApisulBuscaClick(f);
    EXPECT_EQ(Linhas().back().rfind("Erro: ", 0), 0u);
    EXPECT_EQ(Log().back()[0].AsString(), "BuscaSMP INCLUSÃO");
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Pendente (Servidor)");
    f->btnApisulCancelaClick(f);
    EXPECT_EQ(Log().back()[0].AsString(), "CancelamentoSMP INCLUSÃO");
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Pendente (Cliente)");
    EXPECT_EQ(Smp(), "4512/" + Ano());
    // A list whose SMP holds no "/": it has one for the send, none for the query.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = '4512' WHERE SEQUENCIAL_ROMANEIO = 9004");
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Linhas().back(), "Romaneio já possui SMP");
    f->btnApisulBuscaClick(f);
    EXPECT_EQ(Linhas().back(), "Romaneio não possui SMP, necessita ser enviado");
}

// Accepted sends without success messages whose answer names no real SMP:
// the list stays free, so the next send makes the SMP.
TEST_F(Apisul, AnAcceptedSendWithoutARealSmpLeavesTheListFree) {
    Tela(4, 9004);
    const std::string retorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno";
    const std::string chamada = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno";
    auto resposta = [&](const std::string& numeroAno) {
        return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><InsereSMPResponse "
               "xmlns=\"http://tempuri.org/\"><InsereSMPResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<MensagensErro xmlns=\"" + retorno + "\"/><TransacaoOk xmlns=\"" + retorno + "\">true</TransacaoOk>"
               "<MensagensSucesso xmlns=\"" + retorno + "\"/>" + numeroAno +
               "</InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";
    };
    auto elemento = [&](const char* nome, const char* valor) {
        return std::string("<") + nome + " xmlns=\"" + chamada + "\">" + valor + "</" + nome + ">";
    };
    for (const auto& [numero, ano] : std::vector<std::pair<const char*, const char*>>{
             {"0", "0"}, {"4512", "0"}, {"0", "2024"}, {"-3", "2024"}, {"4512", "-1"}, {nullptr, nullptr}}) {
        const std::string caso = numero ? std::string(numero) + "/" + ano : "sem número";
        peer->SetResposta("/ApisulLog.Integracao.SMP.svc", 200,
                          resposta(numero ? elemento("AnoSMP", ano) + elemento("NumeroSMP", numero) : ""));
        f->btnApisulEnviaClick(f);
        EXPECT_EQ(Linhas().back(), "SMP Inserido") << caso;
        EXPECT_EQ(Log().back()[2].AsString(), "Integração Concluida") << caso;
        EXPECT_TRUE(Smp().empty()) << caso;
        EXPECT_EQ(Scalar("SELECT NVL(STATUS_MONITORAMENTO, 0) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9004")
                      .AsString(),
                  "0")
            << caso;
    }
    f->btnApisulEnviaClick(f);
    EXPECT_EQ(Linhas().back(), "SMP Inserido");
    EXPECT_EQ(Smp(), "4512/" + Ano());
}

// ---- Ravex ---------------------------------------------------------------------------------

// Company 3 (layout "X"): list 9003 of three orders loaded in the order
// 90031, 90033, 90032, one authorised NF-e each, the first with two items
// and an authorised CT-e; the truck with its owner and type registered.
class Ravex : public Monitoramento {
protected:
    void SetUp() override {
        Monitoramento::SetUp();
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_EMBARCADOR_RAVEX = 900, ID_EMPRESA_RAVEX = 901 WHERE CODIGO_EMPRESA = 3");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, NOME_FANTASIA, UF) VALUES (3, 'FRIGORIFICO TRES', 'SP')");
        if (Scalar("SELECT COUNT(*) FROM KORVA.CONFIG_KORVA").AsInteger() == 0)
            Exec("INSERT INTO KORVA.CONFIG_KORVA (IMPRIME_DUPLICATA) VALUES (NULL)");
        int id = 531;
        for (const auto& [nome, caminho] : std::vector<std::pair<const char*, const char*>>{
                 {"localizarViagemFaturadaIdentificador", "/api/viagensfaturadas/identificador/"},
                 {"enviarViagemFaturada", "/api/viagensfaturadas"},
                 {"localizarEntrega",
                  "/api/viagensfaturadas/:id_viagem_monitoramento/entregas/pontoreferencia/:id_integracao_ravex_pedido"},
                 {"enviarEntregas", "/api/viagensfaturadas/:id_viagem_monitoramento/entregas"},
                 {"enviarNotasFiscais",
                  "/api/viagensfaturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notasfiscais"},
                 {"enviarItensNotasFiscais",
                  "/api/viagensfaturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notasfiscais/"
                  ":id_integracao_monitoramento_nota/itens"},
                 {"cancelarViagemFaturada", "/api/viagensfaturadas/:id_viagem_monitoramento/cancelar"},
                 {"enviarTipoVeiculo", "/api/tiposveiculo"},
                 {"localizarTransportadora", "/api/transportadoras/cnpj/"},
                 {"enviarVeiculo", "/api/veiculos"},
                 {"alterarVeiculo", "/api/veiculos/"},
                 {"cancelarRota", "/api/roteirizacoes/:roteiro_integracao_ravex/cancelar"},
                 {"cancelarPedido", "/api/roteirizacoes/:roteiro_integracao_ravex/pedidos/cancelar"},
                 {"enviarGrupoReferencia", "/api/gruposreferencia"},
                 {"obterEstado", "/api/estados/:pais/:sigla"},
                 {"obterCidade", "/api/estados/:estadoId/cidades/:nome"},
                 {"validarPontoReferencia", "/api/pontosreferencia/codigo/"},
                 {"enviarPontoReferencia", "/api/pontosreferencia"},
                 {"enviarProdutos", "/api/produtos"},
                 {"enviarPedido", "/api/pedidos"},
                 {"enviarItensPedido", "/api/pedidos/:id_pedido/itens"},
                 {"obterRotas", "/api/rotas?"},
                 {"obterItensRota", "/api/rotas/:id_rota/itens"}})
            Recurso(++id, 53, nome, caminho);
        Exec("INSERT INTO KORVA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF, ID_INTEGRACAO_RAVEX) "
             "VALUES (61, 'TRANSPORTES FRIOS LTDA', '11222333000181', '5501')");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3) "
             "VALUES (8, 'TRUCK BAU', 12000, 30)");
        Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 8, CODIGO_PROPRIETARIO = 61, NUMERO_PATRIMONIO = 'F-07', "
             "TARA_KG = 6500.5, NUMERO_PLACA = 'ABC1D23', ID_INTEGRACAO_RAVEX = '7701' WHERE CODIGO_EQUIPAMENTO = 7");
        Exec("INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (5, 'AÇOUGUE')");
        for (const auto& [cliente, ponto, cidade] : std::vector<std::tuple<int, int, const char*>>{
                 {601, 4101, "CAMPINAS"}, {602, 4102, "SUMARE"}, {603, 4103, "JUNDIAI"}})
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, BAIRRO, LATITUDE, LONGITUDE, "
                 "SEQUENCIAL_TIPO_CLIENTE, ID_INTEGRACAO_RAVEX) VALUES (:C, 'CLIENTE', :D, 'SP', 'CENTRO', "
                 "'-22.9064123', '-47.0616456', 5, :P)",
                 {{"C", int64_t(cliente)}, {"D", std::string(cidade)}, {"P", int64_t(ponto)}});
        // The second customer takes delivery at its warehouse in another town.
        Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CIDADE, UF, BAIRRO, "
             "LATITUDE, LONGITUDE) VALUES (72, 602, 'HORTOLANDIA', 'SP', 'DISTRITO', '-22.85', '-47.21')");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, DATA_SAIDA, KM_FINAL, "
             "PLACA_VEICULO, CODIGO_VEICULO, CODIGO_MOTORISTA) VALUES (9003, 3, 'A', DATE '2026-03-02', 152.5, "
             "'ABC 1D23', 7, 3)");
        for (const auto& [pedido, cliente, ordem, local] : std::vector<std::tuple<int, int, int, int>>{
                 {90031, 601, 1, 0}, {90032, 602, 3, 72}, {90033, 603, 2, 0}})
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                 "ORDEM_CARREGAMENTO, SEQUENCIAL_LOCAL_ENTREGA) VALUES (:P, 9003, :C, :O, :L)",
                 {{"P", int64_t(pedido)}, {"C", int64_t(cliente)}, {"O", int64_t(ordem)},
                  {"L", local ? rtl::Variant(int64_t(local)) : rtl::Variant()}});
        for (const auto& [n, peso, valor] : std::vector<std::tuple<int, double, double>>{
                 {1, 1234.5, 9876.54}, {2, 800, 5000}, {3, 300.25, 1500.1}}) {
            const int64_t pedido = 90030 + n, nota = 93000 + n;
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                 "PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, QUANTIDADE_VOLUMES, VALOR_TOTAL_CARGA) "
                 "VALUES (:N, 3, :D, 1, 'A', :B, :L, :V, 40, :C)",
                 {{"N", nota}, {"D", int64_t(5500 + n)}, {"B", peso}, {"L", peso - 10}, {"V", valor},
                  {"C", n == 1 ? rtl::Variant(1200.75) : rtl::Variant()}});
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, QUANTIDADE_VOLUMES) "
                 "VALUES (:N, 3, :F, :P, 9003, :B, :L, :V, 40)",
                 {{"N", int64_t(96000 + n)}, {"F", nota}, {"P", pedido}, {"B", peso}, {"L", peso - 10}, {"V", valor}});
        }
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
             "ID_INTEGRACAO_RAVEX) VALUES (11, 1001, 'PICANHA', 1.25, 8801)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
             "ID_INTEGRACAO_RAVEX) VALUES (12, 1002, 'COSTELA CX', 20.5, 8802)");
        for (const auto& [item, nota, produto, unidade, qtd] : std::vector<std::tuple<int, int, int, const char*, double>>{
                 {97001, 93001, 1001, "KG", 1234.5}, {97002, 93001, 1002, "CX", 3}, {97003, 93002, 1001, "KG", 800},
                 {97004, 93003, 1001, "KG", 300.25}})
            Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, "
                 "UNIDADE_MEDIDA, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_VOLUMES) VALUES (:I, :N, :P, 'ITEM', :U, "
                 "39.9, :Q, 5)",
                 {{"I", int64_t(item)}, {"N", int64_t(nota)}, {"P", std::to_string(produto)}, {"U", std::string(unidade)},
                  {"Q", qtd}});
        // The first invoice's freight bill, authorised.
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (81, 3)");
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, DATA_EMISSAO, "
             "ID_CTE_VIAGEM) VALUES (82, 3, 770, 'A', DATE '2024-03-05', 81)");
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (82, 96001, 81)");
    }
    std::string Id(const char* sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNull() ? std::string() : v.AsString();
    }
    std::string IdViagem() { return Id("SELECT ID_VIAGEM_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9003"); }
    std::string IdEntrega(int pedido) {
        return Id(("SELECT ID_ENTREGA_MONITORAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                   std::to_string(pedido)).c_str());
    }
    std::string IdNota(int nota) {
        return Id(("SELECT ID_INTEGRACAO_MONITORAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                   std::to_string(nota)).c_str());
    }
    std::string IdItem(int item) {
        return Id(("SELECT ID_INTEGRACAO_MONITORAMENTO FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = " +
                   std::to_string(item)).c_str());
    }
    size_t Posts() {
        size_t n = 0;
        for (const auto& r : peer->Requisicoes())
            if (r.Metodo == "POST" && r.Caminho != "/api/token") ++n;
        return n;
    }
    // Every id of the list, in a fixed order.
    std::vector<std::string> Ids() {
        return {IdViagem(),   IdEntrega(90031), IdEntrega(90032), IdEntrega(90033), IdNota(93001),
                IdNota(93002), IdNota(93003),   IdItem(97001),    IdItem(97002),    IdItem(97003),
                IdItem(97004)};
    }
    void Recusa(const std::string& recurso, const std::string& data) { peer->Recusar(recurso, data); }
    // What leaves list 9003 without a trip row, and its undoing: a returned
    // invoice, a transshipment, the list cancelled (last: a cancelled list
    // keeps its orders' and invoices' ids, which are not read).
    struct SemViagem {
        const char* preparo;
        const char* desfaz;
    };
    static constexpr SemViagem kSemViagem[] = {
        {"INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 96002)",
         "DELETE FROM KORVA_MAT.NOTA_DEVOLUCAO"},
        {"UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1 WHERE SEQUENCIAL_ROMANEIO = 9003",
         "UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 0 WHERE SEQUENCIAL_ROMANEIO = 9003"},
        {"UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 9003",
         "UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'A' WHERE SEQUENCIAL_ROMANEIO = 9003"},
    };
};

TEST_F(Ravex, EnviaPostsTheTripItsDeliveriesInvoicesAndItemsAndResumesNothingTwice) {
    Tela(3, 9003);
    EXPECT_EQ(f->Caption(), "Integração Monioramento de Viagem - Ravex");
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Viagem Faturada não encontrada"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Viagem Faturada enviada com sucesso"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Notas Fiscal Concluída"), TF::kCorSucesso);
    EXPECT_FALSE(f->vErro);

    // The trip: server dates (now and tomorrow) marked Z, numbers with a dot.
    const auto viagens = peer->Ravex("viagem");
    ASSERT_EQ(viagens.size(), 1u);
    EXPECT_EQ(viagens[0].Corpo,
              R"({"identificador":"9003","estimativaInicio":"2026-03-02T10:00:00.000Z",)"
              R"("estimativaFim":"2026-03-03T10:00:00.000Z","temperaturaMinima":"0","temperaturaMaxima":"0",)"
              R"("produto":"","observacoes":"","tipo":"DIS","pesoBrutoTotal":"2334.75","pesoLiquidoTotal":"2304.75",)"
              R"("valor":"16376.64","numeroOrdemCarregamento":"","kmEstimado":"152,5","quantidadeCaixas":"120",)"
              R"("possuiOrdemEspecial":false,"divisaoEmpresarial":"0","computarIndicador":true,"origemId":"0",)"
              R"("destinoId":"0","tabelaFreteId":"0","motoristaId":"0","embarcadorId":"900","unidadeId":"901",)"
              R"("cooperativaId":"5501","transportadoraId":"5501","veiculoId":"7701","viagemPlanejadaId":"0",)"
              R"("projetoId":"0"})");
    EXPECT_EQ(IdViagem(), viagens[0].Id);

    // Deliveries numbered from the order loaded last; the warehouse's town.
    const auto entregas = peer->Ravex("entrega");
    ASSERT_EQ(entregas.size(), 3u);
    EXPECT_EQ(entregas[0].Corpo,
              R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-22.85","longitude":"-47.21",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"800",)"
              R"("pesoLiquido":"790","cubagem":0,"tipoCliente":"AÇOUGUE","cidade":"HORTOLANDIA/SP",)"
              R"("bairro":"DISTRITO","pontoReferenciaId":"4102","agendamentoDataHora":null})");
    EXPECT_EQ(nlohmann::json::parse(entregas[1].Corpo)["pontoReferenciaId"], "4103");
    EXPECT_EQ(nlohmann::json::parse(entregas[2].Corpo)["sequencia"], "3");
    EXPECT_EQ(nlohmann::json::parse(entregas[2].Corpo)["pesoBruto"], "1234.5");
    for (const auto& e : entregas) EXPECT_EQ(e.Pai, viagens[0].Id);
    EXPECT_EQ(IdEntrega(90032), entregas[0].Id);
    EXPECT_EQ(IdEntrega(90031), entregas[2].Id);

    // Each invoice under its own order's delivery; the CT-e only where there is one.
    const auto notas = peer->Ravex("nota");
    ASSERT_EQ(notas.size(), 3u);
    for (const auto& n : notas) {
        const auto j = nlohmann::json::parse(n.Corpo);
        const int doc = std::stoi(j["numero"].get<std::string>());
        const std::string id = IdNota(93000 + doc - 5500);
        EXPECT_EQ(n.Id, id);
        EXPECT_EQ(n.Pai, IdEntrega(90030 + doc - 5500)) << doc;
        EXPECT_EQ(j["numeroPedido"], n.Pai);
        if (doc == 5501) {
            EXPECT_EQ(n.Corpo,
                      R"({"sequencia":"1","numero":"5501","serie":"1","tipoOperacao":"E","estimativaInicio":null,)"
                      R"("estimativaFim":null,"pesoBruto":"1234.5","pesoLiquido":"1224.5","cubagem":0,)"
                      R"("valor":"9876.54","quantidadeCaixas":"40","observacoes":null,"numeroOrdem":null,)"
                      R"("ordemEspecial":false,"numeroCte":"770","dataEmissaoCte":"2024-03-05T00:00:00.000Z",)"
                      R"("valorCte":"1200.75","remetenteId":"900","quantidadeEstimadaItens":"40","gerenteId":0,)"
                      R"("supervisorId":0,"vendedorId":0,"numeroPedido":")" +
                          n.Pai + R"("})");
        } else {
            EXPECT_FALSE(j.contains("numeroCte") || j.contains("dataEmissaoCte") || j.contains("valorCte")) << doc;
        }
    }
    // Items under their own invoice's id; both weights from the quantity.
    const auto itens = peer->Ravex("item");
    ASSERT_EQ(itens.size(), 4u);
    for (const auto& i : itens) {
        const auto j = nlohmann::json::parse(i.Corpo);
        if (j["referenciaItem"] == "1002") {
            EXPECT_EQ(i.Corpo,
                      R"({"sequencia":"2","referenciaItem":"1002","descricaoItem":"ITEM","unidade":"CX",)"
                      R"("valorUnitario":"39.9","quantidade":"5","pesoBruto":"61.5","pesoLiquido":"61.5",)"
                      R"("prioridade":"2","validoAte":null,"dataFabricacao":null,"produtoId":"8802"})");
            EXPECT_EQ(i.Pai, IdNota(93001));
        }
    }
    EXPECT_EQ(itens[2].Pai, IdNota(93002));
    EXPECT_EQ(itens[3].Pai, IdNota(93003));
    for (int item : {97001, 97002, 97003, 97004}) EXPECT_FALSE(IdItem(item).empty()) << item;

    // The log: the trip and the cancel with an empty key, the others keyed.
    auto log = Log();
    std::vector<std::string> prefixos;
    for (const auto& l : log) prefixos.push_back(l[0].AsString() + "|" + (l[6].IsNull() ? "" : l[6].AsString()));
    EXPECT_NE(std::find(prefixos.begin(), prefixos.end(),
                        "Confirmação de Envio de Viagem Faturada Concluído INCLUSÃO|"),
              prefixos.end());
    EXPECT_NE(std::find(prefixos.begin(), prefixos.end(), "Confirmação de Envio de Entrega Concluído INCLUSÃO|90032"),
              prefixos.end());
    EXPECT_NE(std::find(prefixos.begin(), prefixos.end(), "Confirmação de Envio de Nota Fiscal Concluído INCLUSÃO|93001"),
              prefixos.end());
    EXPECT_NE(std::find(prefixos.begin(), prefixos.end(), "Envio Itens da Nota Fiscal Concluído INCLUSÃO|97002"),
              prefixos.end());

    // A second "Envia": everything found, nothing posted.
    const size_t posts = Posts();
    const auto ids = Ids();
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_EQ(Posts(), posts);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(Cor("Viagem Faturada encontrada"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Viagem já está integrado com Ravex"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Entrega do pedido: 90031 já está integrado com Ravex"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Entrega encontrada"), TF::kCorSucesso);
    EXPECT_EQ(Cor("Nota Fiscal Documento: 5502 Série: 1 já está integrado com Ravex"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Item Nota Fiscal: 97002 já está integrado com Ravex"), TF::kCorDestaque);
    SemSegredos();
}

TEST_F(Ravex, RefusalsStopOrSkipAndTheNextRunResumes) {
    // A refused delivery: its answer in red, no invoice sent.
    Recusa("entregas", "ponto de referência bloqueado");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor(R"({"success":false,"data":"ponto de referência bloqueado"})"), TF::kCorErro);
    EXPECT_FALSE(Tem("Enviando Notas Fiscais"));
    EXPECT_FALSE(Tem("Entrega do pedido: 90033 já está integrado com Ravex"));
    EXPECT_TRUE(peer->Ravex("nota").empty());
    EXPECT_FALSE(IdViagem().empty());
    EXPECT_TRUE(IdEntrega(90032).empty());

    // The next run resumes; the first item refused, the next still sent.
    Recusa("itens", "produto inativo");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_EQ(peer->Ravex("viagem").size(), 1u);
    EXPECT_EQ(peer->Ravex("entrega").size(), 3u);
    EXPECT_EQ(Cor(R"({"success":false,"data":"produto inativo"})"), TF::kCorErro);
    EXPECT_EQ(peer->Ravex("item").size(), 3u);
    int refusados = 0;
    for (int item : {97001, 97002, 97003, 97004}) refusados += IdItem(item).empty();
    EXPECT_EQ(refusados, 1);
    EXPECT_EQ(Cor("Notas Fiscal Concluída"), TF::kCorSucesso);

    // An integrated invoice with an item missing: that item only.
    Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 1 WHERE ID_INTEGRACAO_MONITORAMENTO IS NULL");
    Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_ITEM_NOTA = 97002");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_EQ(Cor("Nota Fiscal Documento: 5501 Série: 1 já está integrado com Ravex"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Item Nota Fiscal: 97001 já está integrado com Ravex"), TF::kCorDestaque);
    EXPECT_TRUE(Tem("Item Nota Fiscal: 97002"));
    EXPECT_EQ(peer->Ravex("item").size(), 4u);
    EXPECT_EQ(peer->Ravex("item").back().Pai, IdNota(93001));
    EXPECT_EQ(IdItem(97002), peer->Ravex("item").back().Id);

    // An invoice refused: its red line and "Pendente" fields, nothing written.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = 93003");
    Recusa("notasfiscais", "nota duplicada");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem(R"(Atenção! Falha no Envio de Notas Fiscais - {"success":false,"data":"nota duplicada"}, )"
                    R"(verique no console de integração)"));
    EXPECT_EQ(f->vIdentificador, "Envio de Notas Fiscais Pendente");
    EXPECT_EQ(f->vRecurso, "enviarNotasFiscais");
    EXPECT_TRUE(IdNota(93003).empty());
    EXPECT_FALSE(Tem("Notas Fiscal Concluída"));
}

TEST_F(Ravex, CancelClearsEveryIdAndARefusedCancelChangesNothing) {
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    ASSERT_FALSE(IdItem(97004).empty());
    const std::string viagem = IdViagem();

    // Refused: the answer in red, every id kept.
    const auto ids = Ids();
    Recusa("cancelar", "viagem em andamento");
    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    Tela(3, 9003);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor(R"({"success":false,"data":"viagem em andamento"})"), TF::kCorErro);
    EXPECT_EQ(Ids(), ids);

    erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
    f->btnCancelaClick(f);
    EXPECT_EQ(Cor("Viagem Faturada cancelada com sucesso"), TF::kCorSucesso);
    EXPECT_EQ(Ids(), std::vector<std::string>(11));
    const auto r = peer->Requisicoes().back();
    EXPECT_EQ(r.Metodo + " " + r.Caminho, "PUT /api/viagensfaturadas/" + viagem + "/cancelar");
    EXPECT_EQ(r.Corpo, R"({"motivoId":20020})");
    EXPECT_TRUE(peer->Ravex("viagem")[0].Cancelado);
    EXPECT_EQ(Log().back()[0].AsString(), "Cancelamento Viagem Faturada Concluído INCLUSÃO");
    EXPECT_TRUE(Log().back()[6].IsNull());  // no key

    // The next "Envia" creates a new trip.
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_EQ(peer->Ravex("viagem").size(), 2u);
    EXPECT_NE(IdViagem(), viagem);
}

TEST_F(Ravex, CancelaReachesTheTripOfACancelledTransshipmentOrReturnedList) {
    for (const SemViagem& c : kSemViagem) {
        Tela(3, 9003);
        f->btn_EnviaClick(f);
        const std::string viagem = IdViagem();
        ASSERT_FALSE(viagem.empty()) << c.preparo;
        Exec(c.preparo);
        erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
        Tela(3, 9003);
        f->btnCancelaClick(f);
        const auto r = peer->Requisicoes().back();
        EXPECT_EQ(r.Metodo + " " + r.Caminho, "PUT /api/viagensfaturadas/" + viagem + "/cancelar") << c.preparo;
        EXPECT_TRUE(peer->Ravex("viagem").back().Cancelado) << c.preparo;
        EXPECT_EQ(Cor("Viagem Faturada cancelada com sucesso"), TF::kCorSucesso) << c.preparo;
        EXPECT_TRUE(IdViagem().empty()) << c.preparo;
        Exec(c.desfaz);
    }
    // A list without a trip, cancelled or not: the red line, nothing sent.
    for (const char* situacao : {"C", "A"}) {
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = :S WHERE SEQUENCIAL_ROMANEIO = 9003",
             {{"S", std::string(situacao)}});
        const size_t pedidos = peer->Requisicoes().size();
        erp.Ui().AnswerTo("Confirma o cancelamento", vcl::mrYes);
        Tela(3, 9003);
        f->btnCancelaClick(f);
        EXPECT_EQ(Cor("Romaneio 9003 sem viagem faturada na Ravex: nenhum cancelamento enviado"), TF::kCorErro)
            << situacao;
        for (size_t i = pedidos; i < peer->Requisicoes().size(); ++i)
            EXPECT_NE(peer->Requisicoes()[i].Metodo, "PUT") << peer->Requisicoes()[i].Caminho;
    }
}

TEST_F(Ravex, NoTripForACancelledTransshipmentOrReturnedListAndAMissingResource) {
    for (const SemViagem& c : kSemViagem) {
        Exec(c.preparo);
        Tela(3, 9003);
        f->btn_EnviaClick(f);
        EXPECT_TRUE(Tem("Romaneio 9003 cancelado, de transbordo ou com nota devolvida: nenhuma viagem faturada a "
                        "enviar"))
            << c.preparo;
        EXPECT_EQ(Posts(), 0u) << c.preparo;
        Exec(c.desfaz);
    }
    // No "localizarEntrega" in the registry: both lines, vErro, no request.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'localizarEntrega'");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    EXPECT_TRUE(Tem("Atenção, recurso login não parametrizado no Console de Integração"));
    EXPECT_TRUE(Tem("Atenção, recurso localizarEntrega não parametrizado na API 53, verifique no console de "
                    "Integração."));
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(f->vRecurso, "localizarEntrega");
    EXPECT_TRUE(peer->Ravex("entrega").empty());
    EXPECT_EQ(peer->Requisicoes().back().Caminho, "/api/viagensfaturadas");
}

TEST_F(Ravex, VehicleTypeCarrierAndVehicle) {
    Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL");
    Exec("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL");
    Exec("UPDATE KORVA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = NULL");
    // A second truck of the same type with a higher tare.
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO, CODIGO_PROPRIETARIO, TARA_KG, "
         "TIPO_RODADO) VALUES (9, 8, 61, 7100, '05')");
    Tela(3, 9003);
    ASSERT_TRUE(f->Autenticacao(53, "Authenticate"));
    f->AbreConsultasVeiculo(7);
    ASSERT_TRUE(f->enviarTipoVeiculo(53, "enviarTipoVeiculo"));
    const auto tipos = peer->Ravex("tipo");
    ASSERT_EQ(tipos.size(), 1u);
    EXPECT_EQ(tipos[0].Corpo,
              R"({"nome":"TRANSPORTES FRIOS LTDA","peso":"30","cubagem":"12000","tara":"7100","descricao":"",)"
              R"("ehCavalo":false})");
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 8"), tipos[0].Id);
    EXPECT_EQ(Cor("Tipo Veículo enviado com sucesso..."), TF::kCorSucesso);

    // The carrier unknown at Ravex (404): silent, not found.
    f->AbreConsultasVeiculo(7);
    ASSERT_TRUE(f->localizarTransportadora(53, "localizarTransportadora"));
    EXPECT_FALSE(f->vExisteTransportadora);
    EXPECT_EQ(Linhas().back(), "Localizando Transportadora...");
    // Known: its id on the owner.
    const std::string transportadora = peer->RegistraTransportadora("11222333000181");
    ASSERT_TRUE(f->localizarTransportadora(53, "localizarTransportadora"));
    EXPECT_TRUE(f->vExisteTransportadora);
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 61"),
              transportadora);
    EXPECT_EQ(Log().back()[0].AsString(), transportadora + " INCLUSÃO");
    EXPECT_EQ(Log().back()[3].AsString(), "{}");

    f->AbreConsultasVeiculo(7);
    ASSERT_TRUE(f->enviarVeiculoRavex(53, "enviarVeiculo"));
    const auto veiculos = peer->Ravex("veiculo");
    ASSERT_EQ(veiculos.size(), 1u);
    EXPECT_EQ(veiculos[0].Corpo, R"({"transportadoraId":")" + transportadora + R"(","tipoVeiculoId":")" + tipos[0].Id +
                                     R"(","frota":"F-07","placa":"ABC1D23","peso":"30","cubagem":"12000",)"
                                     R"("tara":"6500.5","eixos":"3","spot":false,"estrangeiro":false})");
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 7"), veiculos[0].Id);

    // The update goes to the vehicle's own id and names the type's.
    f->AbreConsultasVeiculo(7);
    ASSERT_TRUE(f->alterarVeiculoRavex(53, "alterarVeiculo"));
    EXPECT_EQ(peer->Requisicoes().back().Caminho, "/api/veiculos/" + veiculos[0].Id);
    EXPECT_EQ(nlohmann::json::parse(peer->Requisicoes().back().Corpo)["tipoVeiculoId"], tipos[0].Id);

    // The axles from the wheel type.
    for (const auto& [rodado, eixos] : std::vector<std::pair<rtl::Variant, const char*>>{
             {rtl::Variant(std::string("02")), "2"}, {rtl::Variant(std::string("05")), "2"},
             {rtl::Variant(std::string("06")), "3"}, {rtl::Variant(), "3"}}) {
        Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_RODADO = :R WHERE CODIGO_EQUIPAMENTO = 7", {{"R", rodado}});
        f->AbreConsultasVeiculo(7);
        EXPECT_EQ(f->Q_Veiculo->FieldByName("tipo_rodado").AsString(), eixos);
    }

    // A refused vehicle aborts with its red line; a lookup without connection too.
    Recusa("veiculos", "placa duplicada");
    EXPECT_THROW(f->enviarVeiculoRavex(53, "enviarVeiculo"), rtl::EAbort);
    EXPECT_TRUE(Tem(R"(Atenção! Falha no Envio do Veículo - {"success":false,"data":"placa duplicada"}, )"
                    R"(verifique no console de integração)"));
    EXPECT_EQ(f->vIdentificador, "Envio de Veículo Pendente");
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:9' WHERE ID_INTEGRACAO_API = 53");
    EXPECT_THROW(f->localizarTransportadora(53, "localizarTransportadora"), rtl::EAbort);
    EXPECT_EQ(Linhas().back().rfind("Atenção! Falha na Consulta da Transportadora - ", 0), 0u) << Linhas().back();
    EXPECT_EQ(f->vIdentificador, "Consulta de Transportadora Pendente");
}

TEST_F(Ravex, EnviaCargaRegistersTheTypeFindsTheCarrierAndSendsTheVehicle) {
    Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL");
    Exec("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL");
    Tela(3, 9003);
    f->vCodigoVeiculoCarga = 7;
    // The carrier unknown at Ravex: the highlight line, and the vehicle sent.
    f->btnEnviaCargaClick(f);
    EXPECT_EQ(Cor("Tipo Veículo enviado com sucesso..."), TF::kCorSucesso);
    EXPECT_EQ(Cor("Transportadora não localizada"), TF::kCorDestaque);
    EXPECT_EQ(Cor("Veículo enviado com sucesso..."), TF::kCorSucesso);
    EXPECT_EQ(peer->Ravex("tipo").size(), 1u);
    ASSERT_EQ(peer->Ravex("veiculo").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(peer->Ravex("veiculo")[0].Corpo)["eixos"], "3");

    // Type and vehicle registered, the owner without a tax number: nothing
    // looked up, nothing sent.
    Exec("UPDATE KORVA_FRO.PROPRIETARIO SET CNPJ_CPF = NULL");
    const size_t antes = peer->Requisicoes().size();
    Tela(3, 9003);
    f->vCodigoVeiculoCarga = 7;
    f->btnEnviaCargaClick(f);
    EXPECT_EQ(peer->Requisicoes().size(), antes);
    EXPECT_FALSE(Tem("Localizando Transportadora..."));

    // A carrier Ravex knows: found, its id on the owner, no vehicle sent.
    Exec("UPDATE KORVA_FRO.PROPRIETARIO SET CNPJ_CPF = '11222333000181'");
    Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL");
    const std::string transportadora = peer->RegistraTransportadora("11222333000181");
    Tela(3, 9003);
    f->vCodigoVeiculoCarga = 7;
    f->btnEnviaCargaClick(f);
    EXPECT_EQ(Cor("Atualização Transportadora enviado com sucesso..."), TF::kCorSucesso);
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 61"),
              transportadora);
    EXPECT_EQ(peer->Ravex("veiculo").size(), 1u);

    // A vehicle without type or owner: its red line, nothing sent.
    Tela(3, 9003);
    f->vCodigoVeiculoCarga = 99;
    f->btnEnviaCargaClick(f);
    EXPECT_EQ(Cor("Atenção, veículo 99 sem tipo de frota ou proprietário cadastrado"), TF::kCorErro);
}

TEST_F(Ravex, CancelaRotaSendsTheRoutingIdAndChangesNoRow) {
    Tela(3, 9003);
    f->vidRetornoRoteirizador = "4471";
    const auto romaneio = Rows("SELECT * FROM KORVA_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO");
    f->btnCancelaRotaClick(f);
    EXPECT_EQ(Cor("Roteirização Cancelada com sucesso..."), TF::kCorSucesso);
    const auto reqs = peer->Requisicoes();
    ASSERT_GE(reqs.size(), 2u);
    EXPECT_EQ(reqs[reqs.size() - 2].Metodo + " " + reqs[reqs.size() - 2].Caminho,
              "PUT /api/roteirizacoes/4471/cancelar");
    EXPECT_EQ(reqs.back().Caminho, "/api/roteirizacoes/4471/pedidos/cancelar");
    EXPECT_EQ(reqs.back().Corpo, "{}");
    EXPECT_EQ(Rows("SELECT * FROM KORVA_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO"), romaneio);
    auto log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2][1].AsString(), "cancelarPedido");
    EXPECT_EQ(log.back()[1].AsString(), "cancelarRota");
    EXPECT_EQ(log.back()[0].AsString(), "4471 INCLUSÃO");

    // Refused: the red line, the action ended.
    Recusa("cancelarrota", "rota em execução");
    Tela(3, 9003);
    f->vidRetornoRoteirizador = "4471";
    f->btnCancelaRotaClick(f);
    EXPECT_TRUE(Tem(R"(Atenção! Falha no Cancelamento da Roteirização - {"success":false,"data":"rota em execução"}, )"
                    R"(verifique no console de integração)"));
    EXPECT_FALSE(Tem("Cancelando Pedidos..."));
    EXPECT_EQ(f->vIdentificador, "Cancelamento da Roteirização Pendente");
}

// Order 90051 of company 3, ordered by customer 604 for delivery to 605 at
// its warehouse in another town; two items of products Ravex does not have.
class RavexPedido : public Ravex {
protected:
    void SetUp() override {
        Ravex::SetUp();
        Exec("INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (6, 'SUPERMERCADO')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (65, 'REDE NORTE', '(17) 3222-1100')");
        for (int c : {604, 605})
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, E_MAIL, CONTATO, "
                 "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, LATITUDE, LONGITUDE, SEQUENCIAL_TIPO_CLIENTE, ID_ENTIDADE) "
                 "VALUES (:C, :N, '11.444.777/0001-61', '123456789', 'compras@norte.com', 'MARIA', 'RUA UM', '10', "
                 "'CENTRO', '15000-000', 'BARRETOS', 'SP', '-20.55', '-48.56', 6, 65)",
                 {{"C", int64_t(c)}, {"N", std::string(c == 604 ? "COMPRADOR LTDA" : "REDE NORTE LTDA")}});
        Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, "
             "CEP, CIDADE, UF, LATITUDE, LONGITUDE) VALUES (75, 605, 'AV. BRASIL', '900', 'DISTRITO', '15085-000', "
             "'SÃO JOSÉ DO RIO PRETO', 'SP', '-20.81', '-49.38')");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA, "
             "SEQUENCIAL_LOCAL_ENTREGA, DATA_EMISSAO, DATA_ENTREGA, VALOR, OBSERVACAO) "
             "VALUES (90051, 3, 604, 605, 75, DATE '2026-03-02', DATE '2026-03-03', 1147.95, 'ENTREGA MANHA')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA_INDEA, "
             "PESO_BRUTO, PESO_LIQUIDO) VALUES (13, 1003, 'ALCATRA', 'KG', 1.2, 1.5)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA_INDEA, "
             "PESO_BRUTO, PESO_LIQUIDO) VALUES (14, 1004, 'MAMINHA PECA', 'UN', 2, 1.9)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (95001, 90051, 13, 10.5, 39.9, 'P')");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) VALUES (95002, 90051, 14, 3, 12, 'U', 20.25)");
        Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 90051)");
    }
    size_t Registros(const char* tipo) { return peer->Ravex(tipo).size(); }
};

TEST_F(RavexPedido, EnviaPedidoRegistersWhatIsMissingOnceAndTheNextRunSendsNothing) {
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Cor("Pedido 90051 integrado com sucesso..."), TF::kCorSucesso) << f->memoRetorno->Text();
    // The group, the state and, in the same run, the city at the warehouse.
    EXPECT_EQ(peer->Ravex("grupo").at(0).Corpo, R"({"nome":"SUPERMERCADO"})");
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = 6"),
              peer->Ravex("grupo")[0].Id);
    const auto estado = peer->Ravex("estado"), cidade = peer->Ravex("cidade");
    ASSERT_EQ(estado.size(), 1u);
    ASSERT_EQ(cidade.size(), 1u);
    EXPECT_EQ(cidade[0].Pai, estado[0].Id);
    EXPECT_EQ(cidade[0].Chave, "SÃO JOSÉ DO RIO PRETO");
    EXPECT_EQ(Id("SELECT ID_UF_RAVEX FROM KORVA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 75"), estado[0].Id);
    EXPECT_EQ(Id("SELECT ID_CIDADE_RAVEX FROM KORVA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 75"), cidade[0].Id);
    EXPECT_EQ(Id("SELECT ID_UF_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605"), "");
    // The customer the goods go to, as a reference point at the warehouse.
    const auto pontos = peer->Ravex("ponto");
    ASSERT_EQ(pontos.size(), 1u);
    EXPECT_EQ(pontos[0].Corpo,
              R"({"codigo":"605","tipoPessoa":"F","cnPjCpf":"11.444.777/0001-61","numeroIdentificacao":"123456789",)"
              R"("nome":"REDE NORTE LTDA","telefone":"1732221100","email":"compras@norte.com","contato":"MARIA",)"
              R"("endereco":"AV. BRASIL, 900","complemento":"","bairro":"DISTRITO","cep":"15085000",)"
              R"("latitude":"-20.81","longitude":"-49.38","grupoReferenciaId":")" +
                  peer->Ravex("grupo")[0].Id + R"(","cidadeId":")" + cidade[0].Id + R"("})");
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605"), pontos[0].Id);
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 604"), "");
    // The products with their weights as kept (commas), the order with a dot.
    const auto produtos = peer->Ravex("produto");
    ASSERT_EQ(produtos.size(), 2u);
    EXPECT_EQ(produtos[0].Corpo,
              R"({"codigo":"1003","descricao":"ALCATRA","unidade":"KG","pesoLiquido":"1,5","pesoBruto":"1,2"})");
    const auto pedidos = peer->Ravex("pedido");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Corpo,
              R"({"numero":"90051","estimativaEntrega":"2026-03-03T00:00:00.000Z",)"
              R"("dataPedido":"2026-03-02T00:00:00.000Z","pesoBruto":"71.25","pesoLiquido":"71.25",)"
              R"("valorPedido":"1147.95","observacoes":"ENTREGA MANHA","unidadeId":"901","pontoReferenciaId":")" +
                  pontos[0].Id + R"("})");
    const auto itens = peer->Ravex("itempedido");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].Pai, pedidos[0].Id);
    EXPECT_EQ(itens[1].Corpo, R"({"quantidade":"3","valorUnitario":"12","produtoId":")" + produtos[1].Id +
                                  R"(","pesoBruto":"60.75","pesoLiquido":"60.75"})");
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 95002"), itens[1].Id);
    EXPECT_EQ(Rows("SELECT SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO FROM KORVA_VEN.PEDIDO_INTEGRACAO "
                   "WHERE SEQUENCIAL_PEDIDO = 90051"),
              (testsupport::RowSet{{rtl::Variant(std::string("F")), rtl::Variant(std::string("E")),
                                    rtl::Variant(std::string("API"))}}));

    // A second run: nothing sent, the link kept.
    const size_t posts = Posts();
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Posts(), posts);
    EXPECT_TRUE(Tem("Cidade e Estado já parametrizados..."));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_INTEGRACAO").AsInteger(), 1);

    // The reference point known at Ravex but not on the customer: found,
    // its id stored, not registered again.
    Exec("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_CLIENTE = 605");
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Cor("Ponto de Referência validado com sucesso..."), TF::kCorSucesso);
    EXPECT_EQ(Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605"), pontos[0].Id);
    EXPECT_EQ(Registros("ponto"), 1u);
    EXPECT_EQ(Log().back()[2].AsString(), "Integração Concluida");
}

TEST_F(RavexPedido, AMissingCityStopsTheReferencePointAndAnEmptyListDoesNothing) {
    // No city at Ravex for the warehouse: the red line, nothing registered.
    peer->SetResposta("/cidades/", 200, R"({"success": false, "data": "cidade não encontrada"})");
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Cor("Cidade não encontrada"), TF::kCorDestaque);
    EXPECT_TRUE(Tem("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na plataforma "
                    "Ravex e envie novamente."));
    EXPECT_EQ(Registros("ponto"), 0u);
    EXPECT_EQ(Registros("pedido"), 0u);

    // Nothing under key 1: nothing happens after the login.
    Exec("DELETE FROM KORVA.CLAUSULA_IN");
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Executando Autenticação"});
}

TEST_F(RavexPedido, TheBilledTripDeliversToTheCustomerTheOrderRegistered) {
    // Delivered to 605 at its own address (no delivery place); the ordering
    // customer lives elsewhere and has no reference point.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 90051");
    Exec("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'OLIMPIA', BAIRRO = 'VILA', LATITUDE = '-20.73', "
         "LONGITUDE = '-48.91', SEQUENCIAL_TIPO_CLIENTE = 5 WHERE CODIGO_CLIENTE = 604");
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    ASSERT_EQ(Cor("Pedido 90051 integrado com sucesso..."), TF::kCorSucesso) << f->memoRetorno->Text();
    const std::string ponto = Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605");
    ASSERT_FALSE(ponto.empty());

    // Loaded last on list 9003, so delivered first.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9003, ORDEM_CARREGAMENTO = 4 WHERE SEQUENCIAL_PEDIDO = 90051");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    const auto entregas = peer->Ravex("entrega");
    ASSERT_EQ(entregas.size(), 4u) << f->memoRetorno->Text();
    EXPECT_EQ(IdEntrega(90051), entregas[0].Id);
    EXPECT_EQ(entregas[0].Corpo,
              R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-20.55","longitude":"-48.56",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"","pesoLiquido":"",)"
              R"("cubagem":0,"tipoCliente":"SUPERMERCADO","cidade":"BARRETOS/SP","bairro":"CENTRO",)"
              R"("pontoReferenciaId":")" + ponto + R"(","agendamentoDataHora":null})");
    EXPECT_TRUE(Tem("Entrega do pedido: 90051")) << f->memoRetorno->Text();
    const std::string localiza = "GET /api/viagensfaturadas/" + IdViagem() + "/entregas/pontoreferencia/" + ponto;
    const auto caminhos = Caminhos();
    EXPECT_NE(std::find(caminhos.begin(), caminhos.end(), localiza), caminhos.end());
}

TEST_F(RavexPedido, TextIdsRavexGivesAreKeptAndServeTheNextSteps) {
    // A second order, by 604 for its own address, of a product the first registers.
    peer->IdsTexto("a3f9-");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTREGA, "
         "VALOR) VALUES (90052, 3, 604, DATE '2026-03-02', DATE '2026-03-03', 83.79)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (95003, 90052, 13, 2.1, 39.9, 'P')");
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 90052)");
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    ASSERT_TRUE(Tem("Pedido 90051 integrado com sucesso...")) << f->memoRetorno->Text();
    ASSERT_TRUE(Tem("Pedido 90052 integrado com sucesso...")) << f->memoRetorno->Text();

    // Every id on its row as Ravex gave it.
    auto registrado = [&](const char* tipo, const std::string& id) {
        const auto r = peer->Ravex(tipo);
        return id.rfind("a3f9-", 0) == 0 &&
               std::any_of(r.begin(), r.end(), [&](const auto& x) { return x.Id == id; });
    };
    const std::pair<const char*, const char*> guardados[] = {
        {"grupo", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = 6"},
        {"estado", "SELECT ID_UF_RAVEX FROM KORVA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 75"},
        {"cidade", "SELECT ID_CIDADE_RAVEX FROM KORVA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 75"},
        {"estado", "SELECT ID_UF_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 604"},
        {"cidade", "SELECT ID_CIDADE_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 604"},
        {"ponto", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 604"},
        {"ponto", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605"},
        {"produto", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 13"},
        {"produto", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 14"},
        {"pedido", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 90051"},
        {"pedido", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 90052"},
        {"itempedido", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 95001"},
        {"itempedido", "SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 95003"},
    };
    for (const auto& [tipo, sql] : guardados) EXPECT_TRUE(registrado(tipo, Id(sql))) << sql << ": " << Id(sql);

    // Read back by the steps after: the city under the state, the order's
    // items under the order, the product registered once and named by id.
    for (const auto& c : peer->Ravex("cidade"))
        EXPECT_EQ(c.Pai, Id("SELECT ID_UF_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 604"));
    EXPECT_EQ(Registros("produto"), 2u);
    const auto itens = peer->Ravex("itempedido");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[2].Pai, Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 90052"));
    EXPECT_EQ(nlohmann::json::parse(itens[2].Corpo)["produtoId"],
              Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 13"));
    const std::string ponto = Id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 605");
    EXPECT_EQ(nlohmann::json::parse(peer->Ravex("pedido")[0].Corpo)["pontoReferenciaId"], ponto);

    // A second run finds every id and sends nothing.
    const size_t posts = Posts();
    Tela(3, 9003);
    f->btnEnviaPedidosClick(f);
    EXPECT_EQ(Posts(), posts);

    // The billed trip delivers to the reference point by its text id.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9003, ORDEM_CARREGAMENTO = 4 WHERE SEQUENCIAL_PEDIDO = 90051");
    Tela(3, 9003);
    f->btn_EnviaClick(f);
    ASSERT_EQ(peer->Ravex("entrega").size(), 4u) << f->memoRetorno->Text();
    EXPECT_EQ(nlohmann::json::parse(peer->Ravex("entrega")[0].Corpo)["pontoReferenciaId"], ponto);
    const auto caminhos = Caminhos();
    EXPECT_NE(std::find(caminhos.begin(), caminhos.end(),
                        "GET /api/viagensfaturadas/" + IdViagem() + "/entregas/pontoreferencia/" + ponto),
              caminhos.end());
}

// Orders 90061 to 90063 of company 3 waiting for a route, 90064 cancelled,
// 90065 of company 1; the truck active, another one inactive.
class RavexRotas : public Ravex {
protected:
    void SetUp() override {
        Ravex::SetUp();
        Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'A' WHERE CODIGO_EQUIPAMENTO = 7");
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO) "
             "VALUES (8, 'XYZ9K88', 'I')");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET FRETE_PADRAO = 2 WHERE CODIGO_EMPRESA = 3");
        for (const auto& [pedido, empresa, situacao] : std::vector<std::tuple<int, int, const char*>>{
                 {90061, 3, "A"}, {90062, 3, "A"}, {90063, 3, "A"}, {90064, 3, "C"}, {90065, 1, "A"}})
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (:P, :E, :S)",
                 {{"P", int64_t(pedido)}, {"E", int64_t(empresa)}, {"S", std::string(situacao)}});
    }
    std::string Rota(const std::string& placa, int64_t metros, nlohmann::json pedidos) {
        return peer->PlanejaRota({{"placa", placa}, {"distancia_m", metros}, {"pedidos", std::move(pedidos)},
                                  {"planejada", "2026-03-02T09:00:00.000Z"}});
    }
    void Processa() {
        Tela(3, 9003);
        f->btnProcessaRetornoClick(f);
    }
    rtl::Variant Ponteiro() {
        return Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = 53 "
                      "AND NOME_RECURSO = 'obterRotas'");
    }
    int64_t Romaneios() { return Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").AsInteger(); }
    std::string Lista(int pedido) {
        return Id(("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                   std::to_string(pedido)).c_str());
    }
};

TEST_F(RavexRotas, ARouteBecomesALoadingListWithItsOrdersInStopOrder) {
    const std::string rota = Rota("ABC-1D23", 152340, {90061, 90062, 90063});
    Processa();
    EXPECT_EQ(Cor("Roteirização id: " + rota + " concluída..."), TF::kCorSucesso) << f->memoRetorno->Text();
    EXPECT_EQ(Cor("Rota " + rota), vcl::clBlue);
    const std::string lista = Lista(90061);
    ASSERT_FALSE(lista.empty());
    const auto r = Rows("SELECT ID_INTEGRACAO_RAVEX, CODIGO_VEICULO, KM_FINAL, KM_TOTAL_VIAGEM_ROTEIRIZACAO, FRETE, "
                        "CODIGO_MODALIDADE_FRETE, TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, LOCAL_EXPEDICAO, USUARIO_VISTO, "
                        "CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + lista);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), rota);
    EXPECT_EQ(r[0][1].AsInteger(), 7);  // "ABC-1D23" is the active ABC1D23
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 152.34);
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 152.34);
    EXPECT_EQ(r[0][4].AsString(), "E");
    EXPECT_EQ(r[0][5].AsString(), "2");
    EXPECT_EQ(r[0][6].AsString(), "PR");
    EXPECT_EQ(r[0][9].AsString(), "L");
    EXPECT_EQ(r[0][11].AsInteger(), 3);
    // The first stop is loaded last; the return rows keep the stops' positions.
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
                   lista + " ORDER BY SEQUENCIAL_PEDIDO"),
              (testsupport::RowSet{{rtl::Variant(int64_t(90061)), rtl::Variant(int64_t(3))},
                                   {rtl::Variant(int64_t(90062)), rtl::Variant(int64_t(2))},
                                   {rtl::Variant(int64_t(90063)), rtl::Variant(int64_t(1))}}));
    EXPECT_EQ(Rows("SELECT p.SEQUENCIAL_PEDIDO, p.ORDEM_CARREGAMENTO, p.PLACA FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO p "
                   "ORDER BY p.SEQUENCIAL_PEDIDO"),
              (testsupport::RowSet{
                  {rtl::Variant(int64_t(90061)), rtl::Variant(int64_t(1)), rtl::Variant(std::string("ABC-1D23"))},
                  {rtl::Variant(int64_t(90062)), rtl::Variant(int64_t(2)), rtl::Variant(std::string("ABC-1D23"))},
                  {rtl::Variant(int64_t(90063)), rtl::Variant(int64_t(3)), rtl::Variant(std::string("ABC-1D23"))}}));
    EXPECT_EQ(Scalar("SELECT NOME_ARQUIVO FROM KORVA_VEN.RETORNO_ROTEIRIZADOR").AsString(), "Retorno Integração RAVEX");
    // The window: from nothing to tomorrow; then the pointer moved to now.
    const auto reqs = peer->Requisicoes();
    bool janela = false;
    for (const auto& q : reqs)
        if (q.Caminho == "/api/rotas") janela = true;
    EXPECT_TRUE(janela);
    EXPECT_EQ(Ponteiro().AsString(), "02/03/2026 10:00:00");
    EXPECT_EQ(Log().back()[0].AsString(), "Roteirização id: " + rota + " concluída... INCLUSÃO");

    // The next retrieval asks from now: nothing imported twice.
    const int64_t antes = Romaneios();
    Processa();
    EXPECT_EQ(Cor("Nenhuma Roteirização Disponível..."), TF::kCorDestaque) << f->memoRetorno->Text();
    EXPECT_EQ(Romaneios(), antes);
}

TEST_F(RavexRotas, AnUnknownPlateKeepsEarlierRoutesAndTheWindow) {
    const std::string primeira = Rota("ABC 1D23", 1000, {90061});
    Rota("XYZ-9K88", 2000, {90062});  // the inactive truck
    Rota("ABC1D23", 3000, {90063});
    Processa();
    EXPECT_TRUE(Tem("Atenção! Veículo não cadastrado, verifique no console de integração"));
    EXPECT_TRUE(Tem("Atenção! Falha na Atualização de Rotas"));
    EXPECT_FALSE(Lista(90061).empty());
    EXPECT_TRUE(Lista(90062).empty());
    EXPECT_TRUE(Lista(90063).empty());
    const auto inc = Rows("SELECT DESCRICAO_INCONSISTENCIA, PLACA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO "
                          "FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS");
    ASSERT_EQ(inc.size(), 1u);
    EXPECT_EQ(inc[0][0].AsString(), "Veículo não cadastrado.");
    EXPECT_EQ(inc[0][1].AsString(), "XYZ-9K88");
    EXPECT_EQ(inc[0][2].AsInteger(), 0);
    EXPECT_GT(inc[0][3].AsFloat(), std::stod(Lista(90061)));
    EXPECT_TRUE(Ponteiro().IsNull());
    EXPECT_EQ(f->vIdentificador, "Atualização de Rotas Pendente");
    EXPECT_EQ(f->vRecurso, "obterRotas");
    EXPECT_EQ(Lista(90061), Id(("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = " +
                                primeira).c_str()));
}

// A route whose nested object has an "id" of its own ahead of the route's
// in name order: the route's own id, first in the answer, names the list
// and its stops.
TEST_F(RavexRotas, TheRouteIdIsTheFirstInTheAnswerNotInNameOrder) {
    const std::string rota = Rota("ABC1D23", 152340, {90061});
    peer->SetResposta("/api/rotas", 200,
                      R"({"success": true, "data": [{"id": )" + rota +
                          R"(, "destino": {"id": 9}, "distanciaAjustadaemMetros": 152340, )"
                          R"("veiculo": {"Placa": "ABC-1D23"}}]})");
    Processa();
    EXPECT_EQ(Cor("Rota " + rota), vcl::clBlue) << f->memoRetorno->Text();
    const std::string lista = Lista(90061);
    ASSERT_FALSE(lista.empty()) << f->memoRetorno->Text();
    EXPECT_EQ(Scalar("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + lista)
                  .AsString(),
              rota);
    bool itens = false;
    for (const auto& q : peer->Requisicoes())
        if (q.Caminho == "/api/rotas/" + rota + "/itens") itens = true;
    EXPECT_TRUE(itens);
}

// Ravex writes its numbers as JSON does: a point before any decimals, an
// exponent or a whole number with ".0". Each route becomes its list with
// the distance read so (KM_FINAL keeps two decimals) and its stop in place.
TEST_F(RavexRotas, DistancesAndStopsAreReadAsJsonNumbers) {
    const std::vector<std::pair<std::string, double>> casos = {
        {"152340.5", 152.34}, {"1.52346E5", 152.35}, {"152340", 152.34}};
    const int pedidos[] = {90061, 90062, 90063};
    std::string rotas;
    for (size_t i = 0; i < casos.size(); ++i) {
        const nlohmann::json parada = {{"sequencia", 1.0}, {"pedido", {{"numero", double(pedidos[i])}}}};
        const std::string id = peer->PlanejaRota({{"placa", "ABC1D23"}, {"distancia_m", 0},
                                                  {"pedidos", nlohmann::json::array({parada})},
                                                  {"planejada", "2026-03-02T09:00:00.000Z"}});
        rotas += std::string(i ? ", " : "") + R"({"id": )" + id + R"(, "distanciaAjustadaemMetros": )" +
                 casos[i].first + R"(, "veiculo": {"Placa": "ABC-1D23"}})";
    }
    peer->SetResposta("/api/rotas", 200, R"({"success": true, "data": [)" + rotas + "]}");
    Processa();
    EXPECT_FALSE(Tem("Atenção! Falha na Atualização de Rotas")) << f->memoRetorno->Text();
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].first);
        const std::string lista = Lista(pedidos[i]);
        ASSERT_FALSE(lista.empty()) << f->memoRetorno->Text();
        const auto r = Rows("SELECT KM_FINAL, KM_TOTAL_VIAGEM_ROTEIRIZACAO FROM KORVA_VEN.ROMANEIO "
                            "WHERE SEQUENCIAL_ROMANEIO = " + lista);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), casos[i].second);
        EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), casos[i].second);
        EXPECT_EQ(Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                         std::to_string(pedidos[i]))
                      .AsInteger(),
                  1);
    }
}

// A failed route query is logged by the button under the registry row's
// upper-cased name; the window still stays, so its routes come next time.
TEST_F(RavexRotas, AFailedRouteQueryKeepsTheWindow) {
    Rota("ABC1D23", 1000, {90061});
    Processa();
    const std::string janela = Ponteiro().AsString();
    ASSERT_EQ(janela, "02/03/2026 10:00:00");
    // Planned inside the window, then asked for an hour later.
    const std::string rota = peer->PlanejaRota({{"placa", "ABC1D23"}, {"distancia_m", 2000},
                                                {"pedidos", {90062}}, {"planejada", "2026-03-02T10:30:00.000Z"}});
    rtl::FixClock(testsupport::FixedNow() + 1.0 / 24);
    for (const auto& [status, corpo] : std::vector<std::pair<int, std::string>>{
             {500, "falha interna"}, {200, R"({"success": false, "data": "recusado"})"}}) {
        peer->SetResposta("/api/rotas", status, corpo);
        Processa();
        EXPECT_EQ(Cor("Atenção! Falha na Atualização de Rotas"), TF::kCorErro) << status;
        EXPECT_EQ(Log().back()[0].AsString(), "Atualização de Rotas Pendente INCLUSÃO") << status;
        EXPECT_EQ(Log().back()[1].AsString(), "obterRotas") << status;
        EXPECT_EQ(Ponteiro().AsString(), janela) << status;
        EXPECT_TRUE(Lista(90062).empty()) << status;
    }
    Processa();
    EXPECT_TRUE(Tem("Roteirização id: " + rota + " concluída...")) << f->memoRetorno->Text();
    EXPECT_FALSE(Lista(90062).empty());
    EXPECT_EQ(Ponteiro().AsString(), "02/03/2026 11:00:00");
}

TEST_F(RavexRotas, RejectedAndCancelledOrdersAndAnUnreadableStop) {
    // Already linked (90031), cancelled, another company's, and one to link.
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_PEDIDO = 90031");
    Rota("ABC1D23", 5000, {90031, 90064, 90065, 90063});
    Processa();
    EXPECT_TRUE(Tem("Pedido já está vinculado a um romaneio"));
    EXPECT_TRUE(Tem("Pedido não é da empresa corrente"));
    const std::string lista = Lista(90063);
    ASSERT_FALSE(lista.empty());
    EXPECT_TRUE(Tem("O Pedido 90064 está cancelado e não será vinculado ao Romaneio " + lista));
    EXPECT_EQ(Lista(90031), "9003");
    EXPECT_TRUE(Lista(90064).empty());
    EXPECT_TRUE(Lista(90065).empty());
    EXPECT_EQ(Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 90063").AsInteger(), 1);
    // Rejected stops: the route's list stays, the window does not move.
    EXPECT_TRUE(Ponteiro().IsNull());
    EXPECT_FALSE(Tem("Roteirização id: " + Id("SELECT MAX(ID_INTEGRACAO_RAVEX) FROM KORVA_VEN.ROMANEIO") +
                     " concluída..."));
    int pendentes = 0;
    for (const auto& l : Log()) pendentes += l[0].AsString() == "Atualização de Ítens Rotas Pendente INCLUSÃO";
    EXPECT_EQ(pendentes, 2);

    // A stop whose order number is no number: the route in progress undone.
    Exec("DELETE FROM KORVA_VEN.RETORNO_ROTEIRIZADOR");
    peer->SetResposta("/itens", 200, R"({"success": true, "data": [{"sequencia": 1, "pedido": {"numero": "A1"}}]})");
    const int64_t antes = Romaneios();
    Rota("ABC1D23", 5000, {90062});
    Processa();
    EXPECT_EQ(Cor("Atenção! Falha na Atualização de Rotas"), TF::kCorErro);
    EXPECT_EQ(Romaneios(), antes + 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR").AsInteger(), 0);
    EXPECT_TRUE(Lista(90062).empty());
}

// Two workstations importing the same window: each stop's checks run in the
// transaction its link is written in, after an earlier stop's link was
// committed too, so another connection cannot link the order between the
// check and the link. The rejection lines mark the moment of each check.
TEST_F(RavexRotas, EachStopIsCheckedInTheTransactionThatLinksIt) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_PEDIDO = 90031");
    Rota("ABC1D23", 5000, {90061, 90031, 90065, 90062});
    testsupport::OutraEstacao outra(erp.Engine());
    auto outraTrava = [&] { return outra.Trava("KORVA_VEN.PEDIDO"); };
    // The check's moment: whether this connection is in a transaction and
    // whether the other one could write then.
    std::vector<std::tuple<std::string, bool, bool>> checagens;
    vcl::TForm gerente(nullptr);
    gerente.SetVisible(true);
    Aberturas::Registra<Aberturas::F_eDoc>([&] {
        TGerenciadorEdoc g;
        g.Form = &gerente;
        g.exibirLog = [&](const std::string& t, vcl::TColor) {
            if (t == "Pedido já está vinculado a um romaneio" || t == "Pedido não é da empresa corrente")
                checagens.emplace_back(t, db::TDatabase::Find("Data_Base")->InTransaction(), outraTrava());
        };
        return g;
    });
    Processa();
    Aberturas::Registra<Aberturas::F_eDoc>(nullptr);
    EXPECT_EQ(checagens, (std::vector<std::tuple<std::string, bool, bool>>{
                             {"Pedido já está vinculado a um romaneio", true, false},
                             {"Pedido não é da empresa corrente", true, false}}));
    // Both free orders linked, the rejected ones untouched; nothing held after the run.
    EXPECT_FALSE(Lista(90061).empty());
    EXPECT_EQ(Lista(90062), Lista(90061));
    EXPECT_EQ(Lista(90031), "9003");
    EXPECT_TRUE(Lista(90065).empty());
    EXPECT_FALSE(db::TDatabase::Find("Data_Base")->InTransaction());
    EXPECT_TRUE(outraTrava());
}

}  // namespace
