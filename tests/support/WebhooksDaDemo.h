#pragma once
// The demo's integration API "QuivelorWebhooks" served by a local webhooks
// peer that takes the API's own login, the API's address pointed at it, as
// scripts/peers starts it.
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "support/ErpFixture.h"
#include "webhooks/Webhooks.h"

namespace testsupport {

inline std::unique_ptr<webhooks::Webhooks> WebhooksDaDemo(ErpDatabase& erp) {
    const auto api = erp.Rows("SELECT USUARIO, SENHA FROM KORVA_MAT.INTEGRACAO_API WHERE NOME = 'QuivelorWebhooks'");
    if (api.size() != 1) throw std::runtime_error("the demo has no single API QuivelorWebhooks");
    auto servico = std::make_unique<webhooks::Webhooks>(
        peer::Settings(nlohmann::json{{"usuario", api[0][0].AsString()}, {"senha", api[0][1].AsString()}}), ":memory:");
    servico->Start();
    erp.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE NOME = 'QuivelorWebhooks'",
             {{"U", rtl::Variant(servico->Url("api"))}});
    return servico;
}

}  // namespace testsupport
