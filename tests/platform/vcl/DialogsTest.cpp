#include "VclFixture.h"

using namespace vcl;

class DialogsTest : public VclTest {
protected:
    void SetUp() override {
        f = CreateForm<TForm>(nullptr);
        f->SetName("F_Test");
        b = Make<TButton>(f, f, "B_Exclui");
        f->Show();
    }
    void TearDown() override {
        TComponent::FreeAndNil(f);
        VclTest::TearDown();
    }
    TForm* f = nullptr;
    TButton* b = nullptr;
};

TEST_F(DialogsTest, AnAbortingHandlerCancelsTheClickSilently) {
    bool after = false;
    b->OnClick = [&](TObject*) {
        rtl::Abort();
        after = true;
    };
    EXPECT_TRUE(ui.Click(b));
    EXPECT_FALSE(after);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(DialogsTest, OtherErrorsReachTheApplicationHandler) {
    b->OnClick = [](TObject*) { throw rtl::EConvertError("'x' is not a valid integer value"); };
    ui.Click(b);
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].kind, DialogKind::Exception);
    EXPECT_EQ(ui.Log()[0].type, mtError);
    EXPECT_EQ(ui.Log()[0].text, "'x' is not a valid integer value.");

    std::vector<std::string> seen;
    Application->OnException = [&](TObject*, const rtl::Exception& e) {
        seen.push_back(std::string(e.ClassName()) + ": " + e.Message());
    };
    b->OnClick = [](TObject*) { throw std::runtime_error("boom"); };
    ui.Click(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"Exception: boom"}));
    EXPECT_EQ(ui.Log().size(), 1u);
}

TEST_F(DialogsTest, AnUnscriptedQuestionFailsLoudlyWithItsText) {
    bool handled = false;
    b->OnClick = [&](TObject*) {
        try {
            if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) == mrYes) handled = true;
        } catch (const rtl::Exception&) {
            handled = true;  // the module's own handlers never swallow it
        }
    };
    try {
        ui.Click(b);
        FAIL() << "no failure";
    } catch (const EUnscriptedDialog& e) {
        EXPECT_NE(std::string(e.what()).find("Deseja excluir registro?"), std::string::npos);
    }
    EXPECT_FALSE(handled);
    ASSERT_EQ(ui.Failures().size(), 1u);
    EXPECT_EQ(ui.Log().back().caption, "Confirmação");
    // One-button messages need no script.
    ShowMessage("Registro gravado");
    EXPECT_EQ(ui.Log().back().answer, mrOk);
}

TEST_F(DialogsTest, AnswersMatchByTextThenInOrder) {
    ui.AnswerTo("gravar", mrCancel).Answer(mrNo).Answer(mrYes).AnswerAlways("Continuar", mrYes);
    EXPECT_EQ(MessageDlg("Excluir?", mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(MessageDlg("Continuar?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg("Continuar mesmo assim?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(ui.Unused(), (std::vector<std::string>{"answer mrYes"}));
    EXPECT_EQ(Application->MessageBox("Confirma?", "Atenção", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ui.Log().back().type, mtConfirmation);
    EXPECT_EQ(ui.Log().back().caption, "Atenção");
    ui.Answer(mrOk);
    EXPECT_THROW(MessageDlg("Sim ou não?", mtConfirmation, mbYesNo), EUnscriptedDialog);
}

TEST_F(DialogsTest, WhatGoesOnWhileAMessageIsOpenRunsBeforeItsAnswer) {
    std::vector<std::string> passos;
    ui.WhileShown("Agrupar", [&] { passos.push_back(ui.Log().size() == 1 ? "aberta" : "?"); });
    ui.AnswerAlways("Agrupar", mrYes);
    ShowMessage("Registro gravado");
    EXPECT_EQ(MessageDlg("Agrupar os romaneios?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(ui.Log().back().answer, mrYes);
    EXPECT_EQ(passos, std::vector<std::string>{"aberta"});  // the other message ran nothing
}

TEST_F(DialogsTest, InputFileFolderPrintAndClipboardGoThroughTheDriver) {
    ui.AnswerInputTo("Quantidade", "10").CancelInput();
    ui.AnswerFile("/tmp/nota.xml").CancelFile().AnswerDirectory("/tmp/xml").AnswerPrint(true, "Laser");
    std::string v = "1";
    EXPECT_TRUE(InputQuery("Volumes", "Quantidade de volumes", v));
    EXPECT_EQ(v, "10");
    EXPECT_EQ(InputBox("Série", "Informe a série", "1"), "1");
    EXPECT_THROW(InputBox("Série", "Informe a série", "1"), EUnscriptedDialog);

    auto* od = Make<TOpenDialog>(f, "OpenDialog1").Get();
    od->Filter = "XML|*.xml";
    EXPECT_TRUE(od->Execute());
    EXPECT_EQ(od->FileName, "/tmp/nota.xml");
    EXPECT_FALSE(od->Execute());
    std::string dir;
    EXPECT_TRUE(SelectDirectory("Pasta", "", dir));
    EXPECT_EQ(dir, "/tmp/xml");
    TPrintDialog pd(f);
    EXPECT_TRUE(pd.Execute());
    EXPECT_EQ(pd.PrinterName, "Laser");
    Clipboard()->SetAsText("chave 3519");
    EXPECT_EQ(Clipboard()->AsText(), "chave 3519");
    EXPECT_TRUE(ui.Unused().empty());
}

// ---- modal forms --------------------------------------------------------------

namespace {
class TF_Pergunta : public TForm {
    VCL_CLASS(TF_Pergunta, TForm)
public:
    explicit TF_Pergunta(TComponent* owner) : TForm(owner) {
        E_Valor = Make<TEdit>(this, this, "E_Valor");
        B_Ok = Make<TButton>(this, this, "B_Ok").Caption("OK").Set(&TButton::ModalResult, mrOk);
        OnCloseQuery = [this](TObject*, bool& CanClose) {
            if (ModalResult() == mrOk && E_Valor->Text().empty()) {
                ShowMessage("Informe o valor");
                CanClose = false;
            }
        };
    }
    TEdit* E_Valor;
    TButton* B_Ok;
};
}  // namespace

TEST_F(DialogsTest, AModalFormDrivenByItsScriptReturnsItsResult) {
    auto* p = CreateForm<TF_Pergunta>(f);
    ui.OnModal<TF_Pergunta>("TF_Pergunta", [&](TF_Pergunta& d) {
        EXPECT_FALSE(ui.Click(b));  // the form below takes no input now
        ui.Click(d.B_Ok);           // refused by the close query
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.ModalResult(), mrNone);
        ui.Type(d.E_Valor, "42");
        ui.Click(d.B_Ok);
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_EQ(p->ShowModal(), mrOk);
    EXPECT_EQ(p->E_Valor->Text(), "42");
    EXPECT_TRUE(ui.Shown("Informe o valor"));
    EXPECT_EQ(Screen->ActiveForm(), f);
    EXPECT_TRUE(ScriptedUi::Reachable(b));
    const DialogRecord* modal = nullptr;
    for (auto& r : ui.Log())
        if (r.kind == DialogKind::ModalForm) modal = &r;
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->answer, mrOk);
    EXPECT_EQ(modal->answerText, "TF_Pergunta");
}

TEST_F(DialogsTest, AModalFormWithoutScriptOrLeftOpenFails) {
    auto* p = CreateForm<TF_Pergunta>(f);
    EXPECT_THROW(p->ShowModal(), EUnscriptedDialog);
    EXPECT_FALSE(p->Visible());
    EXPECT_FALSE(p->Modal());
    ui.OnModal("TF_Pergunta", [](TCustomForm&) {});
    EXPECT_THROW(p->ShowModal(), EUnscriptedDialog);
    EXPECT_TRUE(ScriptedUi::Reachable(b));
    ui.OnModal("TF_Pergunta", [&](TCustomForm& d) { ui.CloseForm(&d); });
    EXPECT_EQ(p->ShowModal(), mrCancel);
}

TEST_F(DialogsTest, ModalFormWithCloseActionFreeIsFreedAfterTheCallerReturns) {
    TF_Pergunta* p = CreateForm<TF_Pergunta>(nullptr);
    p->ClearOnFree(p);
    p->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    ui.OnModal("TF_Pergunta", [&](TCustomForm& d) { ui.Press(&d, VK_ESCAPE); d.Close(); });
    TModalResult r = mrNone;
    b->OnClick = [&](TObject*) {
        r = p->ShowModal();
        EXPECT_NE(p, nullptr);  // still there inside the handler
    };
    ui.Click(b);
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(p, nullptr);
}
