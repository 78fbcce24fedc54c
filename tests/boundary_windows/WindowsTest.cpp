// A host that asks for windows: the module draws the workspace itself, and
// the host's driver only serves when no display is there.
#include <dlfcn.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QScreen>
#include <QWidget>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boundary/Exports.h"
#include "db/Connection.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"
#include "support/Xvfb.h"
#include "vcl/UiDriver.h"

// Libraries below Qt keep caches for the process's lifetime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6\nleak:libxcb\nleak:libX11\nleak:libglib\nleak:libdbus\n"
           "leak:libEGL\nleak:libGLX\nleak:libdl\n";
}

namespace {

// The host's own driver: it only counts the forms it was asked to show.
struct HostUi : vcl::UiDriver {
    int shown = 0;
    vcl::TModalResult MessageDialog(const vcl::MessageRequest& r) override {
        return r.results.empty() ? vcl::mrOk : r.results.front();
    }
    bool InputQuery(vcl::InputRequest&) override { return false; }
    bool FileDialog(vcl::FileRequest&) override { return false; }
    bool SelectDirectory(const std::string&, const std::string&, std::string&) override { return false; }
    bool PrintDialog(vcl::PrintRequest&) override { return false; }
    void RunModal(vcl::TCustomForm&) override {}
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
    void FormShown(vcl::TCustomForm&) override { ++shown; }
};

HostUi g_host;

}  // namespace

extern "C" __attribute__((visibility("default"))) vcl::UiDriver* fat_ui_driver() { return &g_host; }
extern "C" __attribute__((visibility("default"))) int fat_ui_windows() { return 1; }

namespace {

QWidget* JanelaVisivel(const std::string& titulo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().toStdString() == titulo) return w;
    return nullptr;
}

TEST(ModuleWindows, TheWorkspaceOpensAsAWindowOfTheModule) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    if (!testsupport::StartXvfb()) GTEST_SKIP() << "no Xvfb";

    auto engine = std::make_shared<db::EngineConnection>(erpdb::CreateDatabase(":memory:", "KORVA"));
    // The demo data, so the screenshot shows a working day; the Romaneio
    // tab shows with the simplified expedition.
    engine->Engine().ExecuteScript(testsupport::DemoScript());
    engine->Engine().ExecuteScript("UPDATE KORVA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1;");
    // Kept loaded: the platform's application object is never freed.
    void* lib = dlopen(FAT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<DBSync_t>(dlsym(lib, "DBSync"));
    auto executa = reinterpret_cast<executa_faturamento_t>(dlsym(lib, "executa_faturamento"));
    auto libexit = reinterpret_cast<LibExit_t>(dlsym(lib, "LibExit"));
    FatConnectionHandle handle = engine;
    dbsync(nullptr, &handle, nullptr);
    executa(nullptr, 0);

    ASSERT_NE(QApplication::instance(), nullptr);
    QCoreApplication::processEvents();
    QWidget* janela = JanelaVisivel("Faturamento de Saída");
    ASSERT_NE(janela, nullptr);
    // For a person to look at, beside the test binary.
    QCoreApplication::processEvents();
    EXPECT_TRUE(janela->grab().save(QString::fromStdString(std::string(FAT_TEST_OUTPUT_DIR) + "/workspace.png")));
    EXPECT_EQ(g_host.shown, 0) << "the host's driver was used";

    // The workspace as a billing clerk meets it: the periods chosen from
    // the list, the custom period's dates, the counters' hints, captions
    // that fit and stay apart, the Romaneio tab's halves; screenshots at
    // two sizes.
    QTest::qWait(100);
    auto w = [&](const char* name) { return janela->findChild<QWidget*>(name); };
    auto* abas = qobject_cast<QTabWidget*>(w("pgcPrincipal"));
    ASSERT_TRUE(abas);
    auto aba = [&](const char* name) {
        abas->setCurrentWidget(w(name));
        QTest::qWait(80);
    };
    auto shot = [&](const std::string& file) {
        EXPECT_TRUE(janela->grab().save(QString::fromStdString(std::string(FAT_TEST_OUTPUT_DIR) + "/" + file)));
    };
    QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(janela->width(), tela.width()) << "the workspace opens maximised";

    // Faturamento: "Ontem" from the list searches yesterday.
    aba("tbsFaturamento");
    auto* periodo = qobject_cast<QComboBox*>(w("ComboPeriodo"));
    ASSERT_TRUE(periodo);
    auto escolhe = [&](int item) {
        periodo->showPopup();  // the arrow's click
        QTest::qWait(50);
        periodo->view()->setCurrentIndex(periodo->model()->index(item, 0));
        QTest::keyClick(periodo->view(), Qt::Key_Return);
        QTest::qWait(80);
    };
    escolhe(1);
    EXPECT_EQ(periodo->currentText(), "Ontem");
    auto* ini = w("DataInicial")->findChild<QLineEdit*>();
    auto* fim = w("DataFinal")->findChild<QLineEdit*>();
    if (!ini) ini = qobject_cast<QLineEdit*>(w("DataInicial"));
    if (!fim) fim = qobject_cast<QLineEdit*>(w("DataFinal"));
    ASSERT_TRUE(ini && fim);
    EXPECT_EQ(ini->text(), fim->text()) << "yesterday to yesterday";
    EXPECT_FALSE(w("pnData")->isVisible());
    // Each preset period searches with the dates hidden; the custom one
    // shows them and waits for them.
    const char* periodos[] = {"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado"};
    for (int i = 0; i < 6; ++i) {
        escolhe(i);
        EXPECT_EQ(periodo->currentText().toStdString(), periodos[i]);
        EXPECT_FALSE(w("pnData")->isVisible()) << periodos[i];
    }
    escolhe(6);
    EXPECT_EQ(periodo->currentText(), "Periodo Personalizado");
    EXPECT_TRUE(w("pnData")->isVisible()) << "the custom period shows its dates";
    EXPECT_TRUE(ini->hasFocus()) << "the start date takes the focus";
    EXPECT_GE(periodo->width(), periodo->fontMetrics().horizontalAdvance("Periodo Personalizado") + 16);
    EXPECT_LE(periodo->geometry().right(), w("pnData")->geometry().left());
    escolhe(0);  // back to today's loading lists for the pictures
    // A counter tells what a click on it shows.
    EXPECT_EQ(w("pnl_faturados")->toolTip(), "Clique aqui para visualizar as notas Faturadas");
    EXPECT_EQ(w("DBTXT_Faturadas")->toolTip(), "Clique aqui para visualizar as notas Faturadas");
    if (QWidget* l = w("lblFechamento"); l && l->isVisible()) {
        EXPECT_LE(l->geometry().right(), w("DBTXT_Fechamento")->geometry().left());
    }

    janela->resize(1600, 1000);
    QTest::qWait(150);
    shot("workspace_faturamento_1600.png");
    aba("tbsMDFe");
    std::vector<QCheckBox*> caixas;
    for (const char* n : {"cbMDFeAbertos", "cbMDFeEmitidos", "cbMDFeDenegados", "cbMDFeEncerrados", "cbSemMDFe",
                          "cbMDFeCancelados"})
        caixas.push_back(qobject_cast<QCheckBox*>(w(n)));
    for (size_t i = 0; i < caixas.size(); ++i) {
        ASSERT_TRUE(caixas[i]);
        EXPECT_GE(caixas[i]->width(), caixas[i]->fontMetrics().horizontalAdvance(caixas[i]->text()) + 16)
            << caixas[i]->text().toStdString();
        if (i) {
            EXPECT_LE(caixas[i - 1]->geometry().right(), caixas[i]->geometry().left())
                << caixas[i]->text().toStdString();
        }
    }
    shot("workspace_mdfe_1600.png");
    aba("tbsRomaneio");
    auto metade = [&] {
        return double(w("pnlRomaneioPedidosExpedido")->width()) / w("pnlBackgroudPedidoRomaneio")->width();
    };
    EXPECT_NEAR(metade(), 0.5, 0.02);
    shot("workspace_romaneio_1600.png");
    janela->resize(1024, 700);
    QTest::qWait(150);
    EXPECT_NEAR(metade(), 0.5, 0.02) << "after the resize too";
    shot("workspace_romaneio_1024.png");
    aba("tbsMDFe");
    shot("workspace_mdfe_1024.png");
    aba("tbsFaturamento");
    shot("workspace_faturamento_1024.png");
    libexit();
    testsupport::StopXvfb();
}

}  // namespace
