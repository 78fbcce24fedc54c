#pragma once
// The order detail on the demo data, opened as "&Altera" of the order list
// opens it, with the standing answers of leaving an order unsaved and
// open.
#include <functional>

#include <gtest/gtest.h>

#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/ScriptedUi.h"

namespace pedido_detalhe_demo {

class PedidoDetalheDemo : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override {
        // The list's opener as the module has it, whatever an earlier suite left.
        U_DigitacaoPedido::CriaDetalhe = U_DigitacaoPedidoDetalhe::CriaDetalhe;
        erp.LoadDemo();
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        erp.Ui().Click(lista->B_Localiza);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    }
    void TearDown() override {
        if (lista) lista->Free();
        ErpTest::TearDown();
    }

    // The order's detail; `acao` works in it, which is then left unless
    // `acao` closed it.
    void Abre(int pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        bool mostrado = false;
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            mostrado = true;
            acao(d);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    }
};

}  // namespace pedido_detalhe_demo
