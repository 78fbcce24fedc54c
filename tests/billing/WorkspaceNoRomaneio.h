#pragma once
// The billing workspace over the loading lists of 1 to 3 March 2026 (every
// company, every situation), standing on one load: where the tests that open
// a load's detail from the workspace start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "rtl/DateTime.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace billing_test {

// Creates the workspace into f the first time; searches again each time.
inline TF_Faturamento* WorkspaceNoRomaneio(TF_Faturamento*& f, int romaneio) {
    if (!f) {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
    }
    db::TQuery* q = f->Q_Romaneio;
    q->Close();
    q->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::EncodeDateTime(2026, 3, 1, 0, 0, 0, 0));
    q->ParamByName("DATA_FINAL").SetAsDateTime(rtl::EncodeDateTime(2026, 3, 3, 0, 0, 0, 0));
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
    for (const char* p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) q->ParamByName(p).SetAsInteger(1);
    q->Open();
    EXPECT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)));
    return f;
}

// The demo's second plant (company 65) bills the workspace's current load:
// the billing confirmed and distributed, `gera` run on "Gera Nota Fiscal",
// then its "&Detalhes", `notas` run on the "Notas Faturadas" it opens, and
// both screens closed.
inline void FaturaNaSegundaPlanta(vcl::ScriptedUi& ui, TF_Faturamento* f,
                                  const std::function<void(TF_Nota_Faturada&)>& notas,
                                  const std::function<void(TF_Gera_Nota_Saida&)>& gera = {}) {
    f->Q_Parametros->Close();
    f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(65);
    f->Q_Parametros->Open();
    ui.AnswerAlways("Confirma a geração do Faturamento ?", vcl::mrYes);
    ui.AnswerTo("Deseja distribuir?", vcl::mrYes);
    // The handlers may outlive this call: they hold copies.
    ui.OnModal<TF_Nota_Faturada>("TF_Nota_Faturada", [&ui, notas](TF_Nota_Faturada& n) {
        notas(n);
        ui.CloseForm(&n);
    });
    ui.OnModal<TF_Gera_Nota_Saida>("TF_Gera_Nota_Saida", [&ui, gera](TF_Gera_Nota_Saida& t) {
        if (gera) gera(t);
        ui.Click(t.b_Detalhe);
        ui.AnswerTo("Deseja Sair?", vcl::mrYes);
        ui.CloseForm(&t);
    });
    ui.Act([&] { f->faturar(); });
}

// The demo's workspace as the clerk opens it, on its billing tab with the
// lists ready to bill shown, standing on `romaneio`.
inline TF_Faturamento* WorkspaceDaDemoNoRomaneio(vcl::ScriptedUi& ui, double romaneio) {
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    EXPECT_TRUE(ui.SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    ui.Act([&] { f->cbAptosFaturar->SetChecked(true); });
    ui.Act([&] { EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio))); });
    return f;
}

// Marks the list `romaneio` on the workspace, as the user ticks its box.
inline void MarcaRomaneio(vcl::ScriptedUi& ui, TF_Faturamento* f, double romaneio) {
    ui.Act([&] {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        f->Q_Romaneio->Post();
    });
}

// The detail on the workspace's current load, in closing mode, the action
// run while it shows and the screen left without saving.
inline void DetalheSemGravar(vcl::ScriptedUi& ui, TF_Faturamento* f,
                             const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
    ui.OnModal<TF_Faturamento_Detalhe_Romaneio>("TF_Faturamento_Detalhe_Romaneio",
                                                [&](TF_Faturamento_Detalhe_Romaneio& d) {
                                                    acao(d);
                                                    if (d.Showing()) {
                                                        ui.AnswerTo("Dados alterados", vcl::mrNo);
                                                        ui.Click(d.B_Sair);
                                                    }
                                                });
    auto* d = vcl::CreateForm<TF_Faturamento_Detalhe_Romaneio>(nullptr, F_Faturamento_Detalhe_Romaneio);
    d->PausaAtualizacaoCredito = 1;
    d->AlteraRegistro(f->Q_Romaneio);
    d->Free();
}

// The advance billing's dialog, whenever it opens, takes invoice `numero`
// as typed and confirms it; the invoice it found is `sequencial`.
inline void ConfirmaNotaAntecipada(vcl::ScriptedUi& ui, const std::string& numero, double sequencial) {
    ui.OnModal<TF_FaturamentoAntecipadoContainer>("F_FaturamentoAntecipadoContainer",
                                                  [&ui, numero, sequencial](TF_FaturamentoAntecipadoContainer& d) {
                                                      ui.Type(d.edtNotaFiscal, numero);
                                                      ui.Focus(d.edtDataInicial);
                                                      EXPECT_EQ(d.SequencialNotaFiscalAntecipada, sequencial);
                                                      ui.Click(d.B_Confirmar);
                                                  });
}

}  // namespace billing_test
