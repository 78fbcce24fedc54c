#pragma once
// The demo's manager-server company (9960001) against a document-manager
// peer that also holds it, with a certificate of its own, so the demo's
// stored keys go to the server as they stand.
#include <gtest/gtest.h>

#include <string>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

class DemonstracaoManager : public mgrtest::ManagerTest {
protected:
    // The peer also holds the demo company with a certificate of its own, so
    // the demo's stored keys go to the server as they stand.
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        nlohmann::json demo = c["grupos"][0]["empresas"][0];
        demo["cnpj"] = edoc_test::kCnpjDemoServidor;
        demo["certificado"] = edoc_test::Certificados().demo;
        c["grupos"][0]["empresas"].push_back(demo);
        return c;
    }
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Script(testsupport::DemoScript());
        // Pointed at this test's peer.
        const std::string url = peer->Url("api");
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '" + url.substr(url.rfind(':') + 1) + "', EDOC_GRUPO = '" +
                 mgrtest::kGrupo + "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" + mgrtest::kSenha +
                 "' WHERE CODIGO_EMPRESA = 9960001");
    }
    void TearDown() override {
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Cte(int id, const char* coluna) {
        rtl::Variant v =
            erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIS.CTE WHERE ID_CTE = " + std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    }
    testsupport::ErpDatabase erp;
};
