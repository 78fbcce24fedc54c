// The text printer's windows as Qt shows them: every control in sight and
// none lying under another.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

#include "QtFixture.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "report/Roles.h"

namespace {

// Where a control's widget lies in its window.
QRect NaJanela(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

class QtRDprintTest : public QtUiTest {};

TEST_F(QtRDprintTest, PreviewButtonsStandAboveThePageAndPageThroughTheJob) {
    auto* rd = new rdprint::TRDprint(nullptr);
    rd->TamanhoQteLinhas = 4;
    rd->TamanhoQteColunas = 20;
    rd->OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd->Abrir());
    rd->Imp(1, 1, "PRIMEIRA");
    rd->Novapagina();
    rd->Imp(2, 3, "SEGUNDA");
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        QWidget* memo = Peer(prev->mmPagina);
        ASSERT_TRUE(memo && memo->isVisible());
        const QRect pagina = NaJanela(memo);
        EXPECT_GT(pagina.height(), 100);
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{prev->btAnterior, prev->btProxima, prev->btImprimir,
                                                                     prev->btSetup, prev->btFechar, prev->lbStatus}) {
            SCOPED_TRACE(c->Name());
            QWidget* w = Peer(c);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(NaJanela(w).intersects(pagina));
            // What the user's pointer reaches at the control's middle is the control.
            const QRect r = NaJanela(w);
            QWidget* sob = w->window()->childAt(r.center());
            EXPECT_TRUE(sob == w || w->isAncestorOf(sob));
        }
        QTest::mouseClick(Peer(prev->btProxima), Qt::LeftButton);
        Pump();
        EXPECT_EQ(prev->Pagina(), 2);
        EXPECT_EQ(Peer<QLabel>(prev->lbStatus)->text(), QStringLiteral("Página 2 de 2"));
        EXPECT_NE(prev->mmPagina->Text().find("SEGUNDA"), std::string::npos);
        checked = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(checked);
    rd->Free();
}

// A form longer than the window opens at its first line, where the note's
// number stands, and each page shown starts there too.
TEST_F(QtRDprintTest, PreviewOfALongFormOpensAtItsFirstLine) {
    auto* rd = new rdprint::TRDprint(nullptr);
    rd->TamanhoQteLinhas = 86;
    rd->TamanhoQteColunas = 160;
    rd->TamanhoQteLPP = rdprint::Oito;
    rd->OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd->Abrir());
    for (int pagina = 1; pagina <= 2; ++pagina) {
        if (pagina > 1) rd->Novapagina();
        rd->ImpF(4, 98, "00650" + std::to_string(pagina), rdprint::TFonte{rdprint::expandido});
        rd->Imp(6, 98, "XX");
        rd->Imp(86, 36, "Cliente: CASA DE CARNES PRIMAVERA LTDA");
    }
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        auto* memo = Peer<QPlainTextEdit>(prev->mmPagina);
        ASSERT_TRUE(memo);
        // The number's line lies inside the window.
        auto linhaVisivel = [&](int linha) {
            const QRect r = memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(linha - 1)));
            return memo->viewport()->rect().contains(r.center());
        };
        for (int pagina = 1; pagina <= 2; ++pagina) {
            SCOPED_TRACE(pagina);
            if (pagina > 1) {
                QTest::mouseClick(Peer(prev->btProxima), Qt::LeftButton);
                Pump(50);
            }
            ASSERT_GT(memo->document()->blockCount(), memo->viewport()->height() / memo->fontMetrics().height());
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            EXPECT_TRUE(linhaVisivel(4));
            EXPECT_EQ(memo->document()->findBlockByNumber(3).text().mid(97), QStringLiteral("00650%1").arg(pagina));
        }
        checked = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(checked);
    rd->Free();
}

// The graphical report's preview: its buttons stand above the viewer too.
TEST_F(QtRDprintTest, ReportPreviewButtonsStandAboveTheViewer) {
    auto* report = new rpt::TppReport(nullptr);
    auto* titulo = new rpt::TppTitleBand(report, report);
    titulo->Height = 40;
    auto* l = new rpt::TppLabel(report);
    l->SetBand(titulo);
    l->SetCaption("Notas faturadas");
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        vcl::TCustomForm* prev = vcl::Screen->FindForm("ReportPreview");
        ASSERT_NE(prev, nullptr);
        Pump(50);
        auto* viewer = dynamic_cast<vcl::TControl*>(prev->FindComponent("Viewer"));
        ASSERT_NE(viewer, nullptr);
        const QRect pagina = NaJanela(Peer(viewer));
        EXPECT_GT(pagina.height(), 100);
        for (const char* nome : {"btPrimeira", "btAnterior", "btProxima", "btUltima", "btImprimir", "btFechar"}) {
            SCOPED_TRACE(nome);
            auto* c = dynamic_cast<vcl::TControl*>(prev->FindComponent(nome));
            ASSERT_NE(c, nullptr);
            QWidget* w = Peer(c);
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_FALSE(NaJanela(w).intersects(pagina));
            QWidget* sob = w->window()->childAt(NaJanela(w).center());
            EXPECT_TRUE(sob == w || w->isAncestorOf(sob));
        }
        checked = true;
        QTest::mouseClick(Peer(dynamic_cast<vcl::TControl*>(prev->FindComponent("btFechar"))), Qt::LeftButton);
    });
    report->Preview();
    EXPECT_TRUE(checked);
    report->Free();
}

TEST_F(QtRDprintTest, SetupDialogLabelsEachFieldBesideIt) {
    auto* rd = new rdprint::TRDprint(nullptr);
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* dlg = dynamic_cast<rdprint::TRDprintSetup*>(vcl::Screen->FindForm("RDprintSetup"));
        ASSERT_NE(dlg, nullptr);
        Pump(50);
        struct Campo {
            vcl::TLabel* rotulo;
            vcl::TControl* campo;
            const char* texto;
        };
        const Campo campos[] = {{dlg->lbImpressora, dlg->cbImpressora, "Impressora:"},
                                {dlg->lbModelo, dlg->cbModelo, "Modelo:"},
                                {dlg->lbCopias, dlg->edCopias, "Cópias:"},
                                {dlg->lbPaginas, dlg->edPaginaInicial, "Páginas:"},
                                {dlg->lbPaginasAte, dlg->edPaginaFinal, "a"}};
        for (const Campo& c : campos) {
            SCOPED_TRACE(c.texto);
            auto* l = Peer<QLabel>(c.rotulo);
            QWidget* f = Peer(c.campo);
            ASSERT_TRUE(l && f);
            EXPECT_TRUE(l->isVisible() && f->isVisible());
            EXPECT_EQ(l->text().remove('&'), QString::fromUtf8(c.texto));
            const QRect rl = NaJanela(l), rf = NaJanela(f);
            EXPECT_FALSE(rl.intersects(rf));
            EXPECT_LE(rl.right(), rf.left());                                        // to its left
            EXPECT_TRUE(rl.top() < rf.bottom() && rf.top() < rl.bottom());           // on its row
        }
        EXPECT_TRUE(Peer(dlg->ckIntercalar)->isVisible());
        checked = true;
        QTest::mouseClick(Peer(dlg->btCancelar), Qt::LeftButton);
    });
    EXPECT_FALSE(rd->EscolheImpressora());
    EXPECT_TRUE(checked);
    rd->Free();
}

// OK in the set-up, then the preview of the job: the set-up's window is gone
// before the preview takes the screen, and the preview opens and closes.
TEST_F(QtRDprintTest, PreviewAfterTheSetupIsConfirmed) {
    auto* rd = new rdprint::TRDprint(nullptr);
    rd->TamanhoQteLinhas = 4;
    rd->TamanhoQteColunas = 20;
    ASSERT_TRUE(rd->Abrir());
    qtfix::WhenModal([&](QWidget*) {
        auto* dlg = dynamic_cast<rdprint::TRDprintSetup*>(vcl::Screen->FindForm("RDprintSetup"));
        ASSERT_NE(dlg, nullptr);
        dlg->ckPreview->SetChecked(true);
        Pump();
        QTest::mouseClick(Peer(dlg->btOk), Qt::LeftButton);
    });
    ASSERT_TRUE(rd->Setup());
    rd->Imp(1, 1, "NOTA");
    bool shown = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        EXPECT_NE(prev->mmPagina->Text().find("NOTA"), std::string::npos);
        shown = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(shown);
    rd->Free();
}

}  // namespace
