#pragma once
// A note for one customer in "Gera Nota Fiscal", as the clerk makes it: the
// customer typed, each product with its box count through "&Gerar Nota" (the
// first) or "&Adiciona" (the others), then "&Nova Nota".
#include <initializer_list>
#include <utility>

#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace billing_test {

inline void NotaNaGeracao(vcl::ScriptedUi& ui, TF_Gera_Nota_Saida& t, const char* cliente,
                          std::initializer_list<std::pair<const char*, const char*>> itens) {
    ui.Type(t.Edit2, cliente);
    bool primeiro = true;
    for (auto [codigo, qtde] : itens) {
        ui.OnModal<TF_Gera_Nota_Saida_Produto>("TF_Gera_Nota_Saida_Produto", [&](TF_Gera_Nota_Saida_Produto& d) {
            ui.Type(d.DBEdit_Produto, codigo);
            ui.Focus(d.DBEdit_Quantidade);
            ui.Type(d.DBEdit_Quantidade, qtde);
            ui.Focus(d.DBEdit_Valor);
            ui.Click(d.B_Grava);
        });
        ui.Click(primeiro ? static_cast<vcl::TControl*>(t.b_executa) : t.SpeedButton1);
        primeiro = false;
    }
    ui.Click(t.SpeedButton3);
}

}  // namespace billing_test
