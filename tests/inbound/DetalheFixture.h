#pragma once
// The real inbound invoice detail opened by the workspace's buttons, with
// the clerk acting inside its modal show, and notes saved through the
// workspace.
#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {

using Tela = TF_Nota_Entrada_Detalhe_Novo;

class Detalhe : public Workspace {
public:
    void SetUp() override {
        Workspace::SetUp();
        RegistraDetalhe();
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO, "
             "SERIE_PADRAO, ESPECIE_PADRAO) VALUES (4, '06', 'NOTA FISCAL ENERGIA', 0, '1', 'NFE')");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1, UTILIZA_PERMISSAO_USUARIO = 0, "
             "LIVRO_FISCAL = 1, CREDITA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    }
    void TearDown() override {
        Workspace::TearDown();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    }
    int numero_ = 100;
    // The detail shown modally by the workspace's action, `naTela` acting
    // as the clerk; the screen is left with "&Sair" answering No.
    void NaTela(vcl::TControl* botao, const std::function<void(Tela&)>& naTela) {
        bool mostrou = false;
        ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            mostrou = true;
            try {
                naTela(d);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the clerk's road stopped: " << e.what()
                              << (ui().Texts().empty() ? "" : " after \"" + ui().Texts().back() + "\"");
            }
            if (!d.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().AnswerAlways("Ainda possue(m) divergência(s)", vcl::mrYes);
                ui().Click(d.B_Sair);
            }
        });
        ui().Click(botao);
        EXPECT_TRUE(mostrou) << (ui().Texts().empty() ? "" : ui().Texts().back());
    }
    // The rest an electronic note of supplier 500 needs, typed into the new
    // header under number `numero`, then "&Grava".
    void GravaNova(Tela& d, int numero) {
        Set("NOTA_ENTRADA", numero);
        Set("SERIE", "1");
        Set("DATA_EMISSAO", rtl::EncodeDate(2026, 2, 20));
        Set("VALOR_TOTAL", 10.0);
        Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "55", 1, numero));
        ui().Click(d.B_Grava);
    }
    // A note of supplier 500 in situation `situacao`, saved through the
    // workspace's own dataset (its total `valor`), then current in the list.
    double Salva(const char* situacao, double valor = 150.0) {
        Abre();
        Novo(++numero_);
        Set("SITUACAO", situacao);
        Set("VALOR_TOTAL", valor);
        EXPECT_TRUE(Grava());
        const double chave = UltimaNota();
        for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbAdvertencia, f->CkbDivergentes, f->CkbCanceladas,
                                  f->CkbDenegadas, f->CkbFechadas, f->ChkAgAnalise, f->ChkAnalisado})
            c->SetChecked(true);
        ui().Click(f->btnLocaliza);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        return chave;
    }
};

}  // namespace inbound_test
