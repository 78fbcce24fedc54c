#pragma once
// The demo's tax service for the tests that walk the demo data: the local
// peer holding the documents scripts/peers gives it (the supplier
// documents addressed to company 1, some cancelled by their issuers), and
// company 1's components pointed at it with the demo company's certificate,
// as scripts/peers leaves the demo. The demo checks the key's situation at
// every closing of an NF-e or CT-e, so every walk that closes one needs it.
#include <string>

#include "SefazFixture.h"
#include "support/ErpFixture.h"

namespace inbound_test {

class SefazDemonstracao : public edoc_test::SefazTest {
public:
    void TestBody() override {}
    // Starts the peer and points company 1 of `erp` (the demo loaded) at it.
    void Inicia(testsupport::ErpDatabase& erp);
    void Para();
    using SefazTest::peer_;

private:
    bool iniciado_ = false;
};

}  // namespace inbound_test
