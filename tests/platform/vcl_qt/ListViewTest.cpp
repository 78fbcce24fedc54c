// The list view as the user sees it: its columns and rows in a tree widget,
// a click selecting the model's row and a double click reaching its
// handler; and the notification screen that lists its attachments so, for
// a person to look at (notify.png).
#include <QHeaderView>
#include <QTreeWidget>

#include "QtFixture.h"
#include "integrations/notifications/U_Notify.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"

using namespace vcl;

namespace {

// Runs each test against the Qt driver in place of the one the ERP fixture supplies. SetUp
// installs it and TearDown puts the fixture's own back, with ui shared between them and the test
// bodies.
class QtListView : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ui = qtfix::Ui();
        // The skip leaves SetUp here, so the driver is not switched and ui stays null. GoogleTest
        // still calls TearDown, which tests ui for that reason.
        if (!ui) GTEST_SKIP() << "no X server (Xvfb) available";
        Application->SetDriver(ui);
        ui->SetRealTimeTimers(false);
    }
    void TearDown() override {
        if (!ui) return;
        // Carries out pending deleteLater requests while the Qt driver is still installed, rather
        // than leaving them for a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Application->SetDriver(&erp.Ui());
        ErpTest::TearDown();
    }
    qt::QtUi* ui = nullptr;
};

TEST_F(QtListView, RowsColumnsClickAndDoubleClick) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->SetName("F_Lista");
    f->ClientWidth = 360;
    f->ClientHeight = 160;
    auto* lv = Make<TListView>(f, f, "lvAnexos").Bounds(8, 8, 340, 140).Get();
    lv->ViewStyle = vsReport;
    lv->Columns = {{"Arquivo", 220}, {"Tamanho", 90}};
    for (const char* nome : {"boleto.pdf", "extrato.pdf"}) {
        TListItem* item = lv->Items.Add();
        item->Caption = nome;
        // Caption fills column 0 and the first sub-item column 1, which is why text(1) is expected
        // to read "1,5 Kb".
        item->SubItems.Add("1,5 Kb");
    }
    // Stays empty if the handler never runs and becomes "?" if it runs with no row selected, so
    // the two failures read differently.
    std::string duplo;
    lv->OnDblClick = [&](TObject*) { duplo = lv->Selected() ? lv->Selected()->Caption : "?"; };
    f->Show();
    QTest::qWait(20);
    auto* t = qobject_cast<QTreeWidget*>(ui->Widget(lv));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->headerItem()->text(0), "Arquivo");
    EXPECT_EQ(t->headerItem()->text(1), "Tamanho");
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(1)->text(1), "1,5 Kb");
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the tree itself. The second row is used, so a selection stuck at index 0 would fail.
    const QPoint p = t->visualItemRect(t->topLevelItem(1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(lv->ItemIndex(), 1);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::qWait(20);
    EXPECT_EQ(duplo, "extrato.pdf");
    f->Free();
}

TEST_F(QtListView, TheNotificationScreen) {
    // Entity 7 here is the one the list below names, both as "7" and as idEntidade 7.0.
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (7, 107, 'FRIGO ANA LTDA');"
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
        " VALUES (101, 7, 'fin@frigoana.com.br', 'FI');"
        "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
        " VALUES (1, 'FINANCEIRO', 'cobranca@plant.com.br')");
    rtl::TStringList entidades;
    TEntidade e;
    e.idEntidade = 7.0;
    // The list is given the address of a local, so e must outlive its use through the list.
    entidades.AddObject("7", &e);
    TF_Notify* f = new TF_Notify(nullptr);
    f->gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, 1, true);
    TAnexo a;
    a.nomeArquivo = std::string("boleto_9969001.pdf");
    a.caminhoArquivo = std::string("/tmp/boleto_9969001.pdf");
    a.tamanhoArquivo = std::string("627 bytes");
    f->adicionarAnexo(a, 0);
    f->edtAssunto->SetText("Boleto - FRIGORIFICO DEMO");
    f->meMensagens->Lines.Add("Prezado cliente FRIGO ANA LTDA, segue em anexo o boleto.");
    f->Show();
    QTest::qWait(50);
    auto* t = qobject_cast<QTreeWidget*>(ui->Widget(f->lvAnexos));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->topLevelItemCount(), 1);
    // Only the saving is checked, not what the picture shows.
    EXPECT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("notify.png")));
    f->Free();
}

}  // namespace
