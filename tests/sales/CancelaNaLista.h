#pragma once
// "&Cancela" on the order list: the order located, the question answered
// and the reason chosen in the cancellation dialog, confirmed.
#include <gtest/gtest.h>

#include "db/Fields.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoCancelamento.h"
#include "vcl/ScriptedUi.h"

namespace sales_test {

inline void CancelaNaLista(vcl::ScriptedUi& ui, TF_DigitacaoPedido& lista, double pedido, const char* motivo) {
    ASSERT_TRUE(lista.MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
    ui.AnswerTo("Deseja cancelar o pedido selecionado ?", vcl::mrYes);
    ui.OnModal<TF_DigitacaoPedidoCancelamento>("F_DigitacaoPedidoCancelamento",
                                               [&](TF_DigitacaoPedidoCancelamento& c) {
                                                   ui.Select(c.cmbMotivo, motivo);
                                                   ui.Click(c.btnConfirmar);
                                               });
    ui.Click(lista.B_Cancela);
}

}  // namespace sales_test
