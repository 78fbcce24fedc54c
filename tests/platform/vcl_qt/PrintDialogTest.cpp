// The print dialog as Qt shows it, and what it hands back to the caller.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

}  // namespace
