#pragma once
// The demo's manager-server company (9960001) against a document-manager
// peer that also holds it, with a certificate of its own, so the demo's
// stored keys go to the server as they stand.
#include <gtest/gtest.h>

#include <string>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "NFeEnvioFixture.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

class DemonstracaoManager : public mgrtest::ManagerTest {
protected:
    // The peer also holds the demo company with a certificate of its own, so
    // the demo's stored keys go to the server as they stand, and the SAT of
    // its point of sale 9928001 (its coupons' texts carry it as "992") with
    // the series its settings name, activated for the company in São Paulo.
    nlohmann::json Configuracao() override {
        nlohmann::json c = fiscaltest::ComEmpresaDemo(ManagerTest::Configuracao());
        c["sat"] = {{{"caixa", "992"}, {"serie", "900004019"}, {"uf", "SP"}}};
        return c;
    }
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.LoadDemo();
        // Pointed at this test's peer.
        fiscaltest::DemoNoServidor(erp, peer->Url("api"));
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
