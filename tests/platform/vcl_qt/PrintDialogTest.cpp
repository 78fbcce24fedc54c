// The print and folder dialogs as Qt shows them, and what the print dialog
// hands back to the caller.
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>

#include "QtFixture.h"

namespace {

class QtPrintDialogTest : public QtUiTest {};

// Qt's "Print to File (PDF)" (translated where Qt is) reaches the caller as the file chosen, in
// place of a printer name.
TEST_F(QtPrintDialogTest, PrintDialogReturnsTheFileChosenInPlaceOfAPrinter) {
    const QString arquivo = QDir(QString::fromStdString(qtfix::OutputPath(""))).filePath("impresso.pdf");
    QFile::remove(arquivo);
    bool answered = false;
    qtfix::WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(d);
        auto* impressoras = d->findChild<QComboBox*>("printers");
        auto* nome = d->findChild<QLineEdit*>("filename");
        ASSERT_TRUE(impressoras && nome);
        // As Qt names it in the application's language.
        const int paraArquivo = impressoras->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
        ASSERT_GE(paraArquivo, 0);
        impressoras->setCurrentIndex(paraArquivo);
        nome->setText(arquivo);
        answered = true;
        d->accept();
    });
    vcl::TPrintDialog dlg(nullptr);
    dlg.PrinterName = "Laser";
    ASSERT_TRUE(dlg.Execute());
    EXPECT_TRUE(answered);
    EXPECT_EQ(dlg.FileName, arquivo.toStdString());
    EXPECT_EQ(dlg.PrinterName, "Laser");  // kept for the next print
}

// The folder chooser's labels show their captions as a label does: the
// "&" marks the accelerator and is not drawn.
TEST_F(QtPrintDialogTest, FolderChooserLabelsDrawNoAmpersand) {
    bool answered = false;
    qtfix::WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d);
        for (const auto& [nome, mostrado] : {std::pair{"fileNameLabel", "Nome:"}, std::pair{"fileTypeLabel", "Tipo:"}}) {
            auto* rotulo = d->findChild<QLabel*>(nome);
            ASSERT_TRUE(rotulo) << nome;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(rotulo);
            ASSERT_TRUE(a) << nome;
            EXPECT_EQ(a->text(QAccessible::Name).toStdString(), mostrado) << nome;
        }
        answered = true;
        d->reject();
    });
    std::string pasta = qtfix::OutputPath("");
    EXPECT_FALSE(vcl::SelectDirectory("Pasta", "", pasta));
    EXPECT_TRUE(answered);
}

}  // namespace
