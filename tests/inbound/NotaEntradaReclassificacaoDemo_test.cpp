// Two of the demo's inbound roads as the README walks them: company 1's
// half carcasses received as quarters, whose closing and reopening post
// the stock's reclassification to the integration API; company 65's note
// whose title an authority approves, which the demo's user cannot reopen.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "support/WebhooksDaDemo.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "webhooks/Webhooks.h"

namespace inbound_test {
namespace {

class DemonstracaoReclassificacao : public testsupport::ErpTest {
protected:
    // The workspace of `empresa` listing the notes of the last four months,
    // `fechadas` ticked too.
    void Abre(int64_t empresa, bool fechadas) {
        erp.LoadDemo();
        erp.SetEmpresa(empresa);
        RegistraDetalhe();
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        f_ = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f_->Show();
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        if (fechadas) erp.Ui().Click(f_->CkbFechadas);
        f_->DataInicialEd->SetDate(f_->DataInicialEd->Date() - 60);
        erp.Ui().Click(f_->btnLocaliza);
    }
    void TearDown() override {
        if (f_) f_->Free();
        if (F_PesquisaGlobal5) F_PesquisaGlobal5->Free();
        testsupport::ErpTest::TearDown();
    }
    // "&Altera" on note `numero`, then each click of the close/reopen button
    // with the caption it showed and the last message ("" when none).
    std::vector<std::string> Clica(double numero, int vezes) {
        std::vector<std::string> r;
        EXPECT_TRUE(f_->Q_Nota_Entrada->Locate("NOTA_ENTRADA", numero));
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            for (int i = 0; i < vezes; ++i) {
                const std::string botao = d.b_conferir_nota->Caption();
                erp.Ui().ClearLog();
                erp.Ui().Click(d.b_conferir_nota);
                r.push_back(botao + " | " + (erp.Ui().Texts().empty() ? std::string() : erp.Ui().Texts().back()));
            }
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f_->B_Altera);
        return r;
    }
    // The integration API answering, and the divergence dialog of a
    // closing confirmed.
    std::unique_ptr<webhooks::Webhooks> Servico() {
        erp.Ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>(
            "TF_Consulta_Divergencia_Detalhe_Novo",
            [](TF_Consulta_Divergencia_Detalhe_Novo& c) { c.SetModalResult(vcl::mrOk); });
        return testsupport::WebhooksDaDemo(erp);
    }
    // "&Altera" on note `numero`, then "&Grava"; the last message ("" when none).
    std::string Grava(double numero) {
        EXPECT_TRUE(f_->Q_Nota_Entrada->Locate("NOTA_ENTRADA", numero));
        erp.Ui().ClearLog();
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            erp.Ui().Click(d.B_Grava);
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f_->B_Altera);
        return erp.Ui().Texts().empty() ? std::string() : erp.Ui().Texts().back();
    }
    std::string Situacao(double numero) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                          std::to_string(int64_t(numero)))
            .AsString();
    }
    TF_Nota_Entrada_Novo* f_ = nullptr;
};

// The service refuses the first post: the closing is rolled back with its
// message. Then the closing posts the insertion of the half carcasses'
// reclassification into the two quarters, and the reopening its deletion.
TEST_F(DemonstracaoReclassificacao, TheCarcassNotesClosingAndReopeningPostItsReclassification) {
    Abre(1, false);
    const auto api = Servico();
    webhooks::Webhooks& servico = *api;
    servico.SetResposta(200, R"({"status": "ERRO", "message": "Almoxarifado 7900 bloqueado para reclassificacao"})");
    const auto cliques = Clica(9952001, 3);
    ASSERT_EQ(cliques.size(), 3u);
    EXPECT_EQ(cliques[0], "&Fechar Nota | Erro ao comunicar com o WebHooks Almoxarifado 7900 bloqueado para "
                          "reclassificacao.");
    EXPECT_EQ(cliques[1], "&Fechar Nota | ");
    EXPECT_EQ(cliques[2], "&Reabrir Nota | ");
    EXPECT_EQ(Situacao(9952001), "A");
    const auto docs = servico.Documentos();
    ASSERT_EQ(docs.size(), 3u);
    const std::vector<std::string> operacoes{"insert", "insert", "delete"};
    for (size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(docs[i].Operacao, operacoes[i]);
        EXPECT_EQ(docs[i].IdIntegracao, "9952001");
        const auto doc = nlohmann::json::parse(docs[i].Corpo);
        EXPECT_EQ(doc["dados"]["documento"], "NE9952001");
        const auto& itens = doc["dados"]["itens"];
        ASSERT_EQ(itens.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(itens[k]["codigo_produto_origem"], "9952001");
            EXPECT_EQ(itens[k]["codigo_produto_destino"], k == 0 ? "9952002" : "9952003");
            EXPECT_EQ(itens[k]["codigo_almoxarifado_origem"], 7900);
            EXPECT_EQ(itens[k]["quantidade"], 4);
            EXPECT_DOUBLE_EQ(itens[k]["peso"].get<double>(), k == 0 ? 209.8 : 242.8);
        }
    }
}

// Reopened on one opening, the carcass note is closed on a later one by
// "&Grava": the save posts the insertion of its reclassification, not the
// deletion that its own reopening or another note's left; saved again once
// closed, it posts nothing.
TEST_F(DemonstracaoReclassificacao, ASaveThatClosesTheNotePostsItsInsertionOnly) {
    Abre(1, true);
    const auto api = Servico();
    webhooks::Webhooks& servico = *api;
    const std::vector<std::string> ida{"&Fechar Nota | ", "&Reabrir Nota | "};
    ASSERT_EQ(Clica(9952001, 2), ida);
    // a note without composite items closed and reopened: nothing to post
    ASSERT_EQ(Clica(9974001, 2), ida);
    ASSERT_EQ(Situacao(9952001), "A");
    EXPECT_EQ(Grava(9952001), "");
    EXPECT_EQ(Situacao(9952001), "F");
    EXPECT_EQ(Grava(9952001), "");
    EXPECT_EQ(Situacao(9952001), "F");
    const auto docs = servico.Documentos();
    std::vector<std::string> operacoes;
    for (const auto& d : docs) operacoes.push_back(d.Operacao + " " + d.IdIntegracao);
    EXPECT_EQ(operacoes, (std::vector<std::string>{"insert 9952001", "delete 9952001", "insert 9952001"}));
}

// Company 65 lets creators approve titles; the title's species needs the
// approval of its authority, of which the demo's user is no approver.
TEST_F(DemonstracaoReclassificacao, AnAuthoritysApprovedTitleRefusesTheReopeningToANonApprover) {
    Abre(65, true);
    const auto cliques = Clica(9952002, 1);
    ASSERT_EQ(cliques.size(), 1u);
    EXPECT_EQ(cliques[0], "&Reabrir Nota | Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor "
                          "efetue o cancelamento da aprovação para depois reabrir a nota!");
    EXPECT_EQ(Situacao(9952002), "F");
}

}  // namespace
}  // namespace inbound_test
