// The error dialog, its technical information and the accounting-inconsistency branch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "erpdb/routines/KORVA_FIS/PKG_INCONSISTENCIA_CONTABIL.h"
#include "foundation/U_Erro.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"
#include "foundation/detail/BaseForms.h"
#include "oraemu/Engine.h"
#include "report/Roles.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace {

class Erro : public testsupport::ErpTest {
protected:
    void SetUp() override {
        vcl::CreateForm<TF_Erro>(nullptr, F_Erro);
        vcl::Application->OnException = rtl::Bind(F_Erro, &TF_Erro::Translate);
    }
    void TearDown() override {
        vcl::Application->OnException = nullptr;
        rtl::TComponent::FreeAndNil(F_Erro);
        erpdb::RegisterRoutines();  // back to the stand-ins a test may have replaced
        ErpTest::TearDown();
    }
    // Raises the message as an unhandled error of a user action.
    void Falha(const std::string& mensagem) {
        erp.Ui().Act([&] { throw rtl::Exception(mensagem); });
    }
    // What the dialog showed and what "Copiar informações técnicas" copied.
    struct Exibido {
        std::string memo, copiado;
        TF_Erro* dialogo = nullptr;
    };
    std::vector<Exibido> exibidos;
    void RegistraDialogo() {
        erp.Ui().OnModal<TF_Erro>("TF_Erro", [this](TF_Erro& f) {
            Exibido e{f.Memo1->Text(), "", &f};
            erp.Ui().ClickMenu(f.Copiarinformaestcnicas1);
            e.copiado = erp.Ui().Clipboard();
            exibidos.push_back(e);
            erp.Ui().Press(&f, "Enter");
        });
    }
    int64_t Inconsistencias() {
        return Scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger();
    }
};

TEST_F(Erro, ShowsTheUserTextAndCopiesFiveLinesOfTechnicalInformation) {
    RegistraDialogo();
    const std::string bruta = "ORA-00001: unique constraint (KORVA_VEN.PK_ROMANEIO) violated";
    Falha(bruta);
    ASSERT_EQ(exibidos.size(), 1u);
    EXPECT_EQ(exibidos[0].memo, "Registro duplicado: já existe um registro com a mesma chave.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, bruta);
    EXPECT_EQ(F_Erro->ModalResult(), vcl::mrOk);

    rtl::TStringList linhas;
    linhas.SetText(exibidos[0].copiado);
    ASSERT_EQ(linhas.Count(), 5);
    EXPECT_EQ(linhas[0], "****** Mensagem Exibida ******");
    EXPECT_EQ(linhas[1], exibidos[0].memo);
    EXPECT_EQ(linhas[2], "");
    EXPECT_EQ(linhas[3], "****** Mensagem Técnica ******");
    EXPECT_EQ(linhas[4], bruta);
}

// A screen's own words before a database error are what tells the clerk
// which note or step failed: they stay above the error's user text.
TEST_F(Erro, AWrappedDatabaseErrorKeepsTheScreensWords) {
    RegistraDialogo();
    Exec("INSERT INTO KORVA.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('KORVA_MAT.PK_NOTA_ENTRADA', "
         "'Nota de entrada já cadastrada.')");
    const std::string bruta =
        "Erro ao importar nota 4521 - ORA-00001: unique constraint (KORVA_MAT.PK_NOTA_ENTRADA) violated";
    Falha(bruta);
    Falha("Erro ao comunicar com o WebHooks \rORA-00054: resource busy and acquire with NOWAIT specified or "
          "timeout expired\nORA-06512: at line 1");
    ASSERT_EQ(exibidos.size(), 2u);
    EXPECT_EQ(exibidos[0].memo, "Erro ao importar nota 4521 - Nota de entrada já cadastrada.");
    EXPECT_NE(exibidos[0].copiado.find(bruta), std::string::npos);
    EXPECT_EQ(exibidos[1].memo, "Erro ao comunicar com o WebHooks \rRegistro bloqueado por outro usuário. Tente novamente.");
}

TEST_F(Erro, TwoErrorsInARowReuseTheDialogWithOnlyTheSecondTexts) {
    RegistraDialogo();
    Exec("INSERT INTO KORVA.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('KORVA_VEN.UK_PEDIDO', 'Pedido já cadastrado.')");
    Falha("ORA-01403: no data found");
    Falha("ORA-00001: unique constraint (KORVA_VEN.UK_PEDIDO) violated");
    ASSERT_EQ(exibidos.size(), 2u);
    EXPECT_EQ(exibidos[0].dialogo, exibidos[1].dialogo);
    EXPECT_EQ(exibidos[1].memo, "Pedido já cadastrado.");
    EXPECT_EQ(exibidos[1].copiado.find("no data found"), std::string::npos);
    EXPECT_NE(exibidos[1].copiado.find("ORA-00001: unique constraint (KORVA_VEN.UK_PEDIDO) violated"),
              std::string::npos);
}

TEST_F(Erro, AFailingLookupShowsTheRawMessage) {
    RegistraDialogo();
    oraemu::RegisterRoutine("KORVA.PKG_ERRO.MENSAGEM_ERRO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs&) -> rtl::Variant {
                                throw oraemu::EOracleError(3113, "end-of-file on communication channel");
                            });
    Falha("Falha ao gravar o título.");
    ASSERT_EQ(exibidos.size(), 1u);
    EXPECT_EQ(exibidos[0].memo, "Falha ao gravar o título.");
}

TEST_F(Erro, AccountingErrorListsTheInconsistenciesThenClearsThem) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Sul')");
    Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
         "DESCRICAO_ERRO) VALUES (1, SYSDATE, '77', 'NFS', '123', 'Conta contábil não informada')");
    int linhas = -1;
    std::string empresa, periodo;
    erp.Ui().OnModal<TF_ProcessarContabilizacaoInconsistencia>(
        "TF_ProcessarContabilizacaoInconsistencia", [&](TF_ProcessarContabilizacaoInconsistencia& f) {
            EXPECT_EQ(&f, F_ProcessarContabilizacaoInconsistencia);
            linhas = f.Q_Inconsistencia->RecordCount();
            EXPECT_EQ(f.Q_Inconsistencia->FieldByName("DESCRICAO").AsString(), "Conta contábil não informada");
            empresa = f.sEmpresaContabil;
            periodo = f.sPeriodoContabil;
            // The base screen's show ran: it is the current screen, left by its exit button.
            EXPECT_EQ(foundation_detail::NomeFormAtual(), "F_ProcessarContabilizacaoInconsistencia");
            ASSERT_NE(f.B_Sair, nullptr);
            EXPECT_EQ(f.B_Imprime->Parent(), f.ToolBar1);
            erp.Ui().Click(f.B_Sair);
            EXPECT_FALSE(f.Visible());
        });
    Falha("ORA-20001: CTB_ONLINE: lançamento sem conta");
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(empresa, "FRIGORÍFICO SUL");
    EXPECT_EQ(periodo, "02/03/2026 a 02/03/2026");
    EXPECT_EQ(Inconsistencias(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(F_Erro->sMensagemTecnica.empty());  // the error dialog stayed out of it
}

// The accounting run records what it finds and fails; its writes are undone,
// what it recorded reaches the screen through grava_inconsistencia.
TEST_F(Erro, AFailedAccountingRunLeavesItsInconsistenciesForTheHandler) {
    oraemu::RegisterRoutine("KORVA_TESTE.CONTABILIZA_NOTA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) -> rtl::Variant {
                                engine.Execute("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (90)");
                                erpdb::routines::RegistraInconsistenciaContabil(
                                    engine, {rtl::Variant(1), rtl::Now(), "NS-4471", "NFS", "4471",
                                             "Evento 12 sem conta contábil"});
                                throw oraemu::EOracleError(20001, "CTB_ONLINE: inconsistências na contabilização");
                            });
    std::string erro;
    try {
        Exec("BEGIN KORVA_TESTE.CONTABILIZA_NOTA; END;");
    } catch (const oraemu::EOracleError& e) {
        erro = e.Message();
    }
    ASSERT_NE(erro.find("CTB_ONLINE"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 90").AsInteger(), 0);
    EXPECT_EQ(Inconsistencias(), 0);
    std::vector<std::string> listadas;
    erp.Ui().OnModal<TF_ProcessarContabilizacaoInconsistencia>(
        "TF_ProcessarContabilizacaoInconsistencia", [&](TF_ProcessarContabilizacaoInconsistencia& f) {
            for (f.Q_Inconsistencia->First(); !f.Q_Inconsistencia->Eof(); f.Q_Inconsistencia->Next())
                listadas.push_back(f.Q_Inconsistencia->FieldByName("DOCUMENTO").AsString() + " " +
                                   f.Q_Inconsistencia->FieldByName("DESCRICAO").AsString());
            f.Close();
        });
    Falha(erro);
    EXPECT_EQ(listadas, (std::vector<std::string>{"4471 Evento 12 sem conta contábil"}));
    EXPECT_EQ(Inconsistencias(), 0);
    // recorded once, listed once: a second error of the kind finds nothing
    // to list and is reported as any other error
    listadas.clear();
    RegistraDialogo();
    Falha(erro);
    EXPECT_TRUE(listadas.empty());
    ASSERT_EQ(exibidos.size(), 1u);
    EXPECT_EQ(exibidos[0].memo, "CTB_ONLINE: inconsistências na contabilização");
}

// Nothing recorded to list: the failure still reaches the user, through the
// error dialog, and the clearing still runs.
TEST_F(Erro, AccountingErrorWithoutInconsistenciesShowsTheErrorAndStillClears) {
    int zerou = 0;
    oraemu::RegisterRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                            oraemu::RoutineKind::Procedure, [&](oraemu::Engine&, oraemu::RoutineArgs&) {
                                ++zerou;
                                return rtl::Variant();
                            });
    RegistraDialogo();
    Falha("ORA-20001: CTB_ONLINE");
    EXPECT_EQ(zerou, 1);
    ASSERT_EQ(exibidos.size(), 1u);
    EXPECT_EQ(exibidos[0].memo, "CTB_ONLINE");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: CTB_ONLINE");
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(Erro, ClearingRunsEvenWhenListingFails) {
    Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA) VALUES (1, SYSDATE)");
    erp.Ui().ExpectRaise("falha ao listar");
    erp.Ui().OnModal<TF_ProcessarContabilizacaoInconsistencia>(
        "TF_ProcessarContabilizacaoInconsistencia", [](TF_ProcessarContabilizacaoInconsistencia& f) {
            f.Close();
            throw rtl::Exception("falha ao listar");
        });
    vcl::Application->OnException = nullptr;
    bool propagou = false;
    try {
        F_Erro->Translate(nullptr, rtl::Exception("CTB_ONLINE"));
    } catch (const rtl::Exception& e) {
        propagou = e.Message() == "falha ao listar";
    }
    vcl::Application->ProcessMessages();
    EXPECT_TRUE(propagou);
    EXPECT_EQ(Inconsistencias(), 0);
}

TEST_F(Erro, InconsistencyReportCarriesCompanyAndPeriodAndPrintsWithoutPreview) {
    Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, DESCRICAO_ERRO) "
         "VALUES (1, SYSDATE, 'x')");
    auto* f = vcl::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    EXPECT_TRUE(f->Q_Inconsistencia->Active());
    EXPECT_EQ(f->sEmpresaContabil, "");  // company 1 has no row
    erp.Ui().AnswerPrint(false);
    f->Show();
    EXPECT_TRUE(erp.Ui().Click(f->B_Imprime));
    EXPECT_EQ(f->Relatorio->DeviceType, "Printer");
    EXPECT_EQ(f->pplbPeriodo->Caption(), "02/03/2026 a 02/03/2026");
    EXPECT_EQ(f->Relatorio->PageCount(), 1);

    vcl::TcxGridDBTableView* v = f->cxGrid1DBTableView1;
    ASSERT_EQ(v->ColumnCount(), 6);
    EXPECT_EQ(v->Columns(5)->DisplayCaption(), "Descrição");
    EXPECT_EQ(v->DataController.Summary.FooterSummaryTexts(0), "Total: 1");
    f->Free();
}

TEST_F(Erro, PackageMessageFallsBackToTheRawText) {
    EXPECT_EQ(U_KORVA::MensagemErroPkg("ORA-20001: Nota já autorizada\nORA-06512: at line 1"),
              "Nota já autorizada");
    EXPECT_EQ(U_KORVA::MensagemErroPkg("Rejeição 539"), "Rejeição 539");
    EXPECT_EQ(U_KORVA::MensagemErroPkg("ORA-20001:    "), "ORA-20001:    ");
    EXPECT_EQ(U_KORVA::MensagemErroPkg("Problemas ao setar a NFe em processamento\r\nORA-20001: Nota já autorizada\n"
                                       "Consulte o protocolo 135.\nORA-06512: at line 1"),
              "Problemas ao setar a NFe em processamento\r\nNota já autorizada\nConsulte o protocolo 135.");
}

}  // namespace
