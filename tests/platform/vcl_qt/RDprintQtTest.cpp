// The text printer's windows as Qt shows them: every control in sight and
// none lying under another.
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "QtFixture.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "report/Roles.h"

namespace {

// Where a control's widget lies in its window.
QRect NaJanela(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The text the preview drew as `texto`, or none.
const vcl::TCanvasOp* Desenho(const rdprint::TRDprintPreview& f, std::string_view texto) {
    // The match is on the whole text, and the first one in drawing order wins. The result points
    // into the list that Operations() gives, so use it before the preview draws another page.
    for (const vcl::TCanvasOp& op : f.pbPagina->Canvas.Operations())
        if (op.Kind == vcl::TCanvasOpKind::Text && op.Text == texto) return &op;
    return nullptr;
}

class QtRDprintTest : public QtUiTest {};

// Fechar shows the preview modally and returns once it is closed. The handler is therefore armed
// before that call and runs inside it, and its closing click is what lets Fechar return.
TEST_F(QtRDprintTest, PreviewButtonsStandAboveThePageAndPageThroughTheJob) {
    auto* rd = new rdprint::TRDprint(nullptr);
    rd->TamanhoQteLinhas = 4;
    rd->TamanhoQteColunas = 20;
    rd->OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd->Abrir());
    // Imp takes line, column and text, both counted from 1. Novapagina between the two calls puts
    // SEGUNDA on page 2 of a two-page job.
    rd->Imp(1, 1, "PRIMEIRA");
    rd->Novapagina();
    rd->Imp(2, 3, "SEGUNDA");
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        // The preview is created inside Fechar, so the test has no pointer to it and looks it up
        // by form name. The cast gives null for a missing form as well as for one of another
        // class.
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        // Geometry and visibility mean something once Qt has laid out and painted the window, so
        // events are let through before they are read.
        Pump(50);
        QWidget* folha = Peer(prev->sbPagina);
        ASSERT_TRUE(folha && folha->isVisible() && Peer(prev->pbPagina)->isVisible());
        const QRect pagina = NaJanela(folha);
        EXPECT_GT(pagina.height(), 100);
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{prev->btAnterior, prev->btProxima, prev->btImprimir,
                                                                     prev->btSetup, prev->btFechar, prev->lbStatus}) {
            SCOPED_TRACE(c->Name());
            QWidget* w = Peer(c);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            // Both rectangles are in window coordinates. A widget's own position is relative to
            // its parent, so rectangles taken from different parents could not be compared
            // directly.
            EXPECT_FALSE(NaJanela(w).intersects(pagina));
            // What the user's pointer reaches at the control's middle is the control.
            const QRect r = NaJanela(w);
            // childAt gives the innermost widget at the point. A control built of several widgets
            // answers with one of its inner ones, which is why a descendant counts too; no widget
            // at all fails the check.
            QWidget* sob = w->window()->childAt(r.center());
            EXPECT_TRUE(sob == w || w->isAncestorOf(sob));
        }
        QTest::mouseClick(Peer(prev->btProxima), Qt::LeftButton);
        Pump();
        // One click leading to page 2 also shows that the preview opened on page 1.
        EXPECT_EQ(prev->Pagina(), 2);
        EXPECT_EQ(Peer<QLabel>(prev->lbStatus)->text(), QStringLiteral("Página 2 de 2"));
        EXPECT_NE(Desenho(*prev, "SEGUNDA"), nullptr);
        // Set after the checks. A failed ASSERT_ leaves just the lambda, so this flag is how the
        // test body learns whether the handler ran this far.
        checked = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(checked);
    // The object was created without an owner, so the test releases it, once Fechar no longer
    // needs it.
    rd->Free();
}

// A form longer than the window opens at its first line, where the note's
// number stands, and each page shown starts there too.
TEST_F(QtRDprintTest, PreviewOfALongFormOpensAtItsFirstLine) {
    auto* rd = new rdprint::TRDprint(nullptr);
    // 86 lines make the sheet taller than the window. The handler asserts this before looking at
    // the scroll position, since a sheet that fits would be at its top in either case.
    rd->TamanhoQteLinhas = 86;
    rd->TamanhoQteColunas = 160;
    rd->TamanhoQteLPP = rdprint::Oito;
    rd->OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd->Abrir());
    for (int pagina = 1; pagina <= 2; ++pagina) {
        if (pagina > 1) rd->Novapagina();
        // The page number ends the text, giving 006501 and 006502, so finding the text also tells
        // which page is drawn.
        rd->ImpF(4, 98, "00650" + std::to_string(pagina), rdprint::TFonte{rdprint::expandido});
        rd->Imp(6, 98, "XX");
        rd->Imp(86, 36, "Cliente: CASA DE CARNES PRIMAVERA LTDA");
    }
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        // sbPagina is the scrolling frame and pbPagina the sheet inside it. The typed Peer gives
        // null if the frame's widget is not a scroll area.
        auto* area = Peer<QScrollArea>(prev->sbPagina);
        QWidget* folha = Peer(prev->pbPagina);
        ASSERT_TRUE(area && folha);
        // The number's line lies inside the window.
        const int celula = prev->LarguraCelula(), linha = prev->AlturaLinha();
        auto linhaVisivel = [&](int l) {
            const QPoint meio = folha->mapTo(area->viewport(), QPoint(100 * celula, (l - 1) * linha + linha / 2));
            return area->viewport()->rect().contains(meio);
        };
        for (int pagina = 1; pagina <= 2; ++pagina) {
            SCOPED_TRACE(pagina);
            if (pagina > 1) {
                QTest::mouseClick(Peer(prev->btProxima), Qt::LeftButton);
                Pump(50);
            }
            ASSERT_GT(folha->height(), area->viewport()->height());
            EXPECT_EQ(area->verticalScrollBar()->value(), 0);
            EXPECT_TRUE(linhaVisivel(4));
            const vcl::TCanvasOp* numero = Desenho(*prev, "00650" + std::to_string(pagina));
            ASSERT_NE(numero, nullptr);
            EXPECT_EQ(numero->Rect.Left, 97 * celula);
            EXPECT_EQ(numero->Rect.Top, 3 * linha);
        }
        checked = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(checked);
    rd->Free();
}

// On screen a [comp17] text takes 10/17 of a cell a character, as on paper:
// its ink ends before the field written at the column after it starts.
TEST_F(QtRDprintTest, PreviewShowsCompressedTextNarrowBesideTheNextField) {
    // The first field has 36 characters. At full width it would run over the second field at
    // column 23; compressed it ends at 36 * 10 / 17 = 21.2 cells, short of the 22 where that field
    // starts.
    auto* rd = new rdprint::TRDprint(nullptr);
    rd->TamanhoQteLinhas = 4;
    rd->TamanhoQteColunas = 40;
    rd->FonteTamanhoPadrao = rdprint::S10cpp;
    rd->OpcoesPreview.Preview = true;
    ASSERT_TRUE(rd->Abrir());
    const std::string natureza = "VENDA DE PRODUCAO DO ESTABELECIMENTO";  // 36 characters: 21.2 cells
    rd->ImpF(2, 1, natureza, rdprint::TFonte{rdprint::comp17});
    rd->Imp(2, 23, "5.101");
    bool checked = false;
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        QWidget* folha = Peer(prev->pbPagina);
        ASSERT_TRUE(folha);
        const int celula = prev->LarguraCelula(), linha = prev->AlturaLinha();
        // grab renders the widget itself, whatever part of it is scrolled into view. Image pixels
        // are then compared one to one with cell sizes, which presumes a device pixel ratio of 1.
        const QImage img = folha->grab().toImage();
        img.save(QString::fromStdString(qtfix::OutputPath("rdprint_comprimido.png")));
        // The columns of the line that hold ink.
        std::vector<bool> tinta(size_t(img.width()), false);
        for (int y = linha; y < 2 * linha && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) tinta[size_t(x)] = true;
        const int inicioCfop = 22 * celula;
        // With a cell of 8 pixels the text ends at 288 * 10 / 17 = 169, and the next field starts
        // at 176.
        const int fimNatureza = int(std::lround(36 * celula * 10.0 / 17));
        // Stays -1 when no ink is found before the next field, which fails the first check below.
        int ultima = -1;
        for (int x = 0; x < inicioCfop; ++x)
            if (tinta[size_t(x)]) ultima = x;
        EXPECT_GT(ultima, fimNatureza - celula);  // the text's last letter is drawn
        EXPECT_LE(ultima, fimNatureza + 1);       // and nothing of it reaches the next field
        // The five cells of "5.101" must hold ink, or a missing second field would pass as a clear
        // gap.
        EXPECT_TRUE(std::any_of(tinta.begin() + inicioCfop, tinta.begin() + inicioCfop + 5 * celula,
                                [](bool b) { return b; }));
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
        // Here the form and its controls are reached by component name, so these strings must
        // follow the names the preview gives them.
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
    // Blocks like Fechar above, until the handler clicks btFechar.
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
        // Pairs a label with the field it must stand beside and the caption expected on it,
        // written without the accelerator mark.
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
            // QLabel's text() still holds the "&" of an accelerator, so it is taken out before
            // comparing.
            EXPECT_EQ(l->text().remove('&'), QString::fromUtf8(c.texto));
            const QRect rl = NaJanela(l), rf = NaJanela(f);
            EXPECT_FALSE(rl.intersects(rf));
            EXPECT_LE(rl.right(), rf.left());                                        // to its left
            // The two vertical spans must overlap; equal heights or centres are not asked for. A
            // label at 10..25 beside a field at 8..30 passes, since 10 < 30 and 8 < 25.
            EXPECT_TRUE(rl.top() < rf.bottom() && rf.top() < rl.bottom());           // on its row
        }
        EXPECT_TRUE(Peer(dlg->ckIntercalar)->isVisible());
        checked = true;
        QTest::mouseClick(Peer(dlg->btCancelar), Qt::LeftButton);
    });
    // No job is opened first, and leaving by btCancelar makes the call return false.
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
    // OpcoesPreview is left alone here: the preview is asked for through the check box in the
    // set-up.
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
    // Armed after Setup has returned. Armed earlier, it could take the set-up's window for the
    // modal it waits for.
    qtfix::WhenModal([&](QWidget*) {
        auto* prev = dynamic_cast<rdprint::TRDprintPreview*>(vcl::Screen->FindForm("RDprintPreview"));
        ASSERT_NE(prev, nullptr);
        Pump(50);
        EXPECT_NE(Desenho(*prev, "NOTA"), nullptr);
        shown = true;
        QTest::mouseClick(Peer(prev->btFechar), Qt::LeftButton);
    });
    EXPECT_TRUE(rd->Fechar());
    EXPECT_TRUE(shown);
    rd->Free();
}

}  // namespace
