// Openers: a screen of a room above reached through the factory its room
// registered, and a missing registration raised at the call with the
// screen's name.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Aberturas.h"

namespace {

// Openers that no room of this program registers.
struct TF_TelaDeTeste {
    static constexpr const char* Nome = "TF_TelaDeTeste";
    using Fabrica = std::string(int codigo, const std::string& texto);
};
struct TF_NuncaRegistrada {
    static constexpr const char* Nome = "TF_NuncaRegistrada";
    using Fabrica = int();
};

TEST(Aberturas, AMissingRegistrationRaisesAtTheCallWithTheScreensName) {
    EXPECT_FALSE(Aberturas::Registrada<TF_NuncaRegistrada>());
    try {
        Aberturas::Abre<TF_NuncaRegistrada>();
        FAIL() << "opened a screen nobody registered";
    } catch (const Aberturas::ESemRegistro& e) {
        EXPECT_EQ(e.Message(), "Tela não registrada no módulo: TF_NuncaRegistrada");
        EXPECT_STREQ(e.ClassName(), "ESemRegistro");
    }
}

TEST(Aberturas, TheRegisteredFactoryGetsTheCallersArgumentsAndALaterOneReplacesIt) {
    Aberturas::Registra<TF_TelaDeTeste>([](int codigo, const std::string& texto) {
        return texto + " " + std::to_string(codigo);
    });
    EXPECT_TRUE(Aberturas::Registrada<TF_TelaDeTeste>());
    EXPECT_EQ(Aberturas::Abre<TF_TelaDeTeste>(7, "tela"), "tela 7");

    Aberturas::Registra<TF_TelaDeTeste>([](int, const std::string&) { return std::string("outra"); });
    EXPECT_EQ(Aberturas::Abre<TF_TelaDeTeste>(7, "tela"), "outra");

    // The registrations of one opener never answer for another.
    EXPECT_THROW(Aberturas::Abre<TF_NuncaRegistrada>(), Aberturas::ESemRegistro);
    Aberturas::Registra<TF_TelaDeTeste>(nullptr);
    EXPECT_THROW(Aberturas::Abre<TF_TelaDeTeste>(1, ""), Aberturas::ESemRegistro);
}

}  // namespace
