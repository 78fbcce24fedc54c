// The number confirmation before printing on pre-printed forms: only the
// expected number, compared as a number, closes the dialog with OK.
#include <gtest/gtest.h>

#include <string>

#include "billing/edoc/U_eDocValidaNumeroNota.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

struct Caso {
    std::string digitado;
    bool aceito;
    std::string mensagem;  // part of the message shown, empty for none
};

TEST(ValidaNumeroNota, OnlyTheExpectedNumberClosesWithOk) {
    const Caso casos[] = {
        {"123", true, ""},
        {"0123", true, ""},
        {"123 ", true, ""},
        {"", false, "É necessário informar o número da Nota!"},
        {"124", false,
         "O Número de Documento informado (124) não corresponde com a Sequencia correta de Numeração das Notas "
         "(123). Por favor, verifique!"},
        {"12a", false, "'12a' não é um valor numérico válido"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE("typed \"" + caso.digitado + "\"");
        vcl::ScriptedUi ui;
        auto* dlg = new TF_eDocValidaNumeroNota(nullptr);
        dlg->v_numero_nota = 123;
        bool ficouAberto = false;
        ui.OnModal<TF_eDocValidaNumeroNota>("TF_eDocValidaNumeroNota", [&](TF_eDocValidaNumeroNota& d) {
            EXPECT_EQ(d.Caption(), "Formulário de Confirmação");
            if (!caso.digitado.empty()) {
                EXPECT_TRUE(ui.Type(d.Edit1, caso.digitado));
            }
            EXPECT_TRUE(ui.Click(d.SpeedButton2));
            ficouAberto = d.ModalResult() == vcl::mrNone;
            if (ficouAberto) {
                // The number can still be corrected: the dialog is usable.
                EXPECT_TRUE(ui.Click(d.SpeedButton1));
            }
        });
        const vcl::TModalResult r = dlg->ShowModal();
        EXPECT_EQ(r, caso.aceito ? vcl::mrOk : vcl::mrCancel);
        EXPECT_EQ(ficouAberto, !caso.aceito);
        if (caso.mensagem.empty()) {
            EXPECT_TRUE(ui.Texts().empty()) << ui.Texts().front();
        } else {
            EXPECT_TRUE(ui.Shown(caso.mensagem)) << (ui.Texts().empty() ? "" : ui.Texts().front());
        }
        dlg->Free();
        vcl::Application->Reset();
    }
}

}  // namespace
