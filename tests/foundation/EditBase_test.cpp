// The edit bases driven through their entry points: save scheme, failing
// apply and retry, read-only mode and its restore, the close question.
#include <memory>
#include <string>
#include <type_traits>

#include "BaseFormsScreens.h"
#include "support/ErpFixture.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"

using namespace basetest;
using vcl::ScriptedUi;

namespace {

class EditBaseTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec(kCreate);
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (1, 'UM')");
        q = std::make_unique<db::TQuery>(nullptr);
        upd = std::make_unique<db::TUpdateSQL>(nullptr);
        PreparaQuery(q.get(), upd.get());
        ds = std::make_unique<db::TDataSource>(q.get());
        q->Open();
        tela = vcl::CreateForm<TF_Edicao5>(nullptr, ds.get());
    }
    void TearDown() override {
        tela->Free();
        ErpTest::TearDown();
    }
    ScriptedUi& ui() { return erp.Ui(); }
    std::unique_ptr<db::TQuery> q;
    std::unique_ptr<db::TUpdateSQL> upd;
    std::unique_ptr<db::TDataSource> ds;
    TF_Edicao5* tela = nullptr;
};

TEST_F(EditBaseTest, NewRecordIsSavedInOneTransaction) {
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
        ui().Type(f.E_ID, "2");
        ui().Type(f.E_NOME, "DOIS");
        ui().Click(f.B_Grava);
    });
    tela->NovoRegistro(q.get());
    EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.BASE_TESTE WHERE ID = 2").AsString(), "DOIS");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_FALSE(erp.Database().InTransaction());
    EXPECT_EQ(tela->saidasNome, 1);  // the exit handler of the focused editor ran once
}

TEST_F(EditBaseTest, FailingApplyRollsBackKeepsEditingAndRetries) {
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
        ui().Type(f.E_ID, "3");
        ui().Click(f.B_Grava);  // NOME is required: the apply fails
        EXPECT_FALSE(f.ModalDone());
        EXPECT_EQ(q->State(), db::dsEdit);
        EXPECT_EQ(q->FieldByName("ID").AsString(), "3");
        EXPECT_FALSE(erp.Database().InTransaction());
        ui().Type(f.E_NOME, "TRES");
        ui().Click(f.B_Grava);
    });
    tela->NovoRegistro(q.get());
    ASSERT_FALSE(ui().Log().empty());  // the failure reached the user
    EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.BASE_TESTE WHERE ID = 3").AsString(), "TRES");
}

TEST_F(EditBaseTest, CloseQuestionAnswers) {
    struct Caso {
        vcl::TModalResult resposta;
        bool fechou;
        const char* nome;  // in the table afterwards
    };
    for (Caso c : {Caso{vcl::mrYes, true, "NOVO"}, Caso{vcl::mrNo, true, "UM"}, Caso{vcl::mrCancel, false, "UM"}}) {
        SCOPED_TRACE(int(c.resposta));
        q->First();
        bool fechou = false;
        ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
            ui().Type(f.E_NOME, "NOVO");
            ui().AnswerTo("Dados alterados", c.resposta);
            ui().Press(&f, "Esc");  // Escape goes through Sair1 to B_Sair
            fechou = f.ModalDone();
            if (!fechou) {
                EXPECT_EQ(f.E_NOME->Text(), "NOVO");
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            }
        });
        tela->AlteraRegistro(q.get());
        EXPECT_EQ(fechou, c.fechou);
        EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.BASE_TESTE WHERE ID = 1").AsString(), c.nome);
        EXPECT_FALSE(q->UpdatesPending());
        Exec("UPDATE KORVA.BASE_TESTE SET NOME = 'UM' WHERE ID = 1");
        q->Close();
        q->Open();
    }
}

TEST_F(EditBaseTest, ReadOnlyModeAndItsRestore) {
    erp.SetRights(false, true, false);
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Extra->Enabled());
        EXPECT_FALSE(f.Novo1->Enabled());
        EXPECT_FALSE(f.Grava1->Enabled());
        EXPECT_TRUE(f.B_Sair->Enabled());
        EXPECT_TRUE(f.Sair1->Enabled());
        EXPECT_TRUE(f.Grade->ReadOnly);
        EXPECT_FALSE(f.OnShow);  // parked
        ui().Type(f.E_NOME, "X");
        ui().Press(&f, "Esc");  // no close question without update rights
    });
    tela->AlteraRegistro(q.get());
    EXPECT_EQ(q->State(), db::dsBrowse);
    int salvos = tela->SavedCount();
    // A second read-only call keeps the original states.
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) { ui().Click(f.B_Sair); });
    tela->AlteraRegistro(q.get());
    EXPECT_EQ(tela->SavedCount(), salvos);

    erp.SetRights(false, false, false);
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
        EXPECT_TRUE(f.B_Novo->Enabled());
        EXPECT_TRUE(f.B_Grava->Enabled());
        EXPECT_TRUE(f.B_Extra->Enabled());
        EXPECT_TRUE(f.Grava1->Enabled());
        EXPECT_FALSE(f.Grade->ReadOnly);
        EXPECT_TRUE(f.OnShow);
        ui().Click(f.B_Sair);
    });
    tela->NovoRegistro(q.get());
    EXPECT_EQ(tela->SavedCount(), 0);
}

TEST_F(EditBaseTest, DeleteAsksAndRollsBackOnFailure) {
    ui().AnswerTo("Deseja excluir registro?", vcl::mrNo);
    tela->ExcluiRegistro(q.get());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 1);
    tela->ExcluiRegistro(q.get(), false, vcl::mrYes);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 0);
}

void Falha(bool) { throw rtl::Exception("falha no commit"); }

TEST_F(EditBaseTest, CommitHookFailureBringsTheRecordBack) {
    tela->OnCommit = Falha;
    EXPECT_THROW(tela->ExcluiRegistro(q.get(), false, vcl::mrYes), rtl::Exception);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 1);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_FALSE(erp.Database().InTransaction());
}

bool falhaNoCommit = false;
void FalhaUmaVez(bool) {
    if (!falhaNoCommit) return;
    falhaNoCommit = false;
    throw rtl::Exception("falha no commit");
}

// A screen that stores its row from the query's after-post handler (apply
// and commit of the cache there), whose save fails further on: the row is
// pending again as typed after the rollback, and the retry stores it once.
TEST_F(EditBaseTest, ARowStoredByItsAfterPostIsPendingAgainAfterTheRollback) {
    q->AfterPost = [](db::TDataSet& d) {
        d.ApplyUpdates();
        d.CommitUpdates();
    };
    tela->OnCommit = FalhaUmaVez;
    struct Caso {
        bool novo;
        int id;
        const char* nome;
    } casos[] = {{false, 1, "UM NOVO"}, {true, 2, "DOIS"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string gravado = "SELECT COUNT(*) FROM KORVA.BASE_TESTE WHERE ID = " + std::to_string(c.id) +
                                    " AND NOME = '" + c.nome + "'";
        falhaNoCommit = true;
        ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
            if (c.novo) ui().Type(f.E_ID, std::to_string(c.id));
            f.E_NOME->SetText("");
            ui().Type(f.E_NOME, c.nome);
            ui().Click(f.B_Grava);
            EXPECT_FALSE(f.ModalDone());
            EXPECT_EQ(q->State(), db::dsEdit);
            EXPECT_TRUE(q->UpdatesPending());
            EXPECT_EQ(q->FieldByName("NOME").AsString(), c.nome);
            EXPECT_EQ(Scalar(gravado).AsInteger(), 0);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        if (c.novo) {
            tela->NovoRegistro(q.get());
        } else {
            tela->AlteraRegistro(q.get());
        }
        EXPECT_EQ(Scalar(gravado).AsInteger(), 1);
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_FALSE(erp.Database().InTransaction());
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 2);
}

void FalhaNaExclusao(bool exclusao) {
    if (exclusao) throw rtl::Exception("falha na exclusao");
}

// A screen that deletes a row of one of its detail grids while its record
// is open: the delete works on the grid's table, and the screen keeps its
// own table afterwards, also after a failed delete, so that "Grava" saves
// its record. Both bases, each with a delete that goes through and one
// whose commit hook fails.
TEST_F(EditBaseTest, DeletingAGridsRowKeepsTheScreensOwnTable) {
    Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (2, 'DOIS')");
    q->Close();
    q->Open();
    db::TQuery itens(nullptr);
    db::TUpdateSQL updItens(nullptr);
    PreparaQuery(&itens, &updItens);
    itens.SQL().Add(" WHERE ID = 2");
    auto* antiga = vcl::CreateForm<TF_Edicao2>(nullptr, ds.get());
    struct Caso {
        const char* nome;
        bool base5;
        bool falha;
    };
    int rodada = 0;
    for (const Caso& c : {Caso{"older base", false, false}, Caso{"older base, failing", false, true},
                          Caso{"newer base", true, false}, Caso{"newer base, failing", true, true}}) {
        SCOPED_TRACE(c.nome);
        const std::string nome = "NOME " + std::to_string(++rodada);
        itens.Close();
        itens.Open();
        ASSERT_EQ(itens.RecordCount(), 1);
        q->First();
        auto edita = [&](auto& f) {
            ui().Type(f.E_NOME, nome);
            const TOnCommitProc antes = f.OnCommit;
            if (c.falha) f.OnCommit = FalhaNaExclusao;
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            auto exclui = [&] {
                if constexpr (std::is_same_v<std::decay_t<decltype(f)>, TF_Edicao5>)
                    f.ExcluiRegistro(&itens, false, vcl::mrYes);
                else
                    f.ExcluiRegistro(&itens);
            };
            if (c.falha) {
                EXPECT_THROW(exclui(), rtl::Exception);
            } else {
                exclui();
            }
            EXPECT_EQ(f.MainTable, q.get());
            ui().Click(f.B_Grava);
            f.OnCommit = antes;
        };
        if (c.base5) {
            ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) { edita(f); });
            tela->AlteraRegistro(q.get());
        } else {
            ui().OnModal<TF_Edicao2>("TF_Edicao2", [&](TF_Edicao2& f) { edita(f); });
            antiga->AlteraRegistro(q.get());
        }
        EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.BASE_TESTE WHERE ID = 1").AsString(), nome);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE WHERE ID = 2").AsInteger(), c.falha ? 1 : 0);
        EXPECT_FALSE(erp.Database().InTransaction());
        if (!c.falha) Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (2, 'DOIS')");
    }
    antiga->Free();
}

TEST_F(EditBaseTest, SavedStatesGrowPast512) {
    for (int i = 0; i < 600; ++i) vcl::Make<vcl::TSpeedButton>(tela, tela, "SB" + std::to_string(i));
    erp.SetRights(false, true, false);
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) { ui().Click(f.B_Sair); });
    tela->AlteraRegistro(q.get());
    EXPECT_GT(tela->SavedCount(), 600);
    auto* ultimo = static_cast<vcl::TSpeedButton*>(tela->FindComponent("SB599"));
    EXPECT_FALSE(ultimo->Enabled());
    erp.SetRights(false, false, false);
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) { ui().Click(f.B_Sair); });
    tela->NovoRegistro(q.get());
    EXPECT_TRUE(ultimo->Enabled());
}

// "Altera" on an empty browse turns into an insert; without the insert right
// neither base opens, so no row can be added that way. With it the insert
// stays as it was.
TEST_F(EditBaseTest, ChangeOnAnEmptyBrowseNeedsTheInsertRight) {
    Exec("DELETE FROM KORVA.BASE_TESTE");
    q->Close();
    q->Open();
    auto* antiga = vcl::CreateForm<TF_Edicao2>(nullptr, ds.get());
    erp.SetRights(true, false, false);
    bool abriu = false;
    ui().OnModal<TF_Edicao5>("TF_Edicao5", [&](TF_Edicao5& f) {
        abriu = true;
        ui().Type(f.E_ID, "7");
        ui().Type(f.E_NOME, "SETE");
        ui().Click(f.B_Grava);
    });
    ui().OnModal<TF_Edicao2>("TF_Edicao2", [&](TF_Edicao2& f) {
        abriu = true;
        ui().Type(f.E_ID, "8");
        ui().Type(f.E_NOME, "OITO");
        ui().Click(f.B_Grava);
    });
    tela->AlteraRegistro(q.get());
    antiga->AlteraRegistro(q.get());
    EXPECT_FALSE(abriu);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 0);

    erp.SetRights(false, false, false);
    tela->AlteraRegistro(q.get());
    EXPECT_TRUE(abriu);
    EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.BASE_TESTE WHERE ID = 7").AsString(), "SETE");
    antiga->Free();
}

// Descendants call the hook without testing it first.
TEST_F(EditBaseTest, CreationPresetsACommitHookThatDoesNothing) {
    auto* antiga = vcl::CreateForm<TF_Edicao2>(nullptr, ds.get());
    for (TOnCommitProc hook : {tela->OnCommit, antiga->OnCommit}) {
        ASSERT_NE(hook, nullptr);
        EXPECT_NO_THROW(hook(false));
        EXPECT_NO_THROW(hook(true));
    }
    antiga->Free();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.BASE_TESTE").AsInteger(), 1);
}

}  // namespace
