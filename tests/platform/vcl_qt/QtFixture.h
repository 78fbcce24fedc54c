#pragma once
// The tests run on a private Xvfb server started by the environment; with
// no X server to be had they skip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/qt/QtUi.h"

namespace qtfix {
// The driver, or nullptr when no display could be had.
vcl::qt::QtUi* Ui();
// The C library's numbers just after the application started where the
// environment asks for pt_BR numbers (LC_NUMERIC), as on a plant machine.
struct NumbersAtStart {
    bool Comma = false;   // the environment could ask for them
    std::string Point;    // localeconv's decimal point
    std::string Written;  // printf's "%.2f" of 1.5
    double Read = 0;      // strtod of "2.5"
};
const NumbersAtStart& AtStart();
std::string OutputPath(const std::string& file);
// The parent of what a test arms to answer its dialogs, deleted when the
// test ends.
QObject* TestScope();
// Runs `fn` once the next modal dialog or window of this test is up
// (polling for it).
void WhenModal(std::function<void(QWidget*)> fn);
}  // namespace qtfix

class QtUiTest : public testing::Test {
protected:
    void SetUp() override {
        ui = qtfix::Ui();
        if (!ui) GTEST_SKIP() << "no X server (Xvfb) available";
        vcl::Application->SetDriver(ui);
        ui->SetRealTimeTimers(false);
    }
    void TearDown() override {
        if (!ui) return;
        vcl::Application->Reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::Application->SetDriver(nullptr);
    }
    // The widget of a control, as the user sees it.
    template <class W = QWidget>
    W* Peer(const vcl::TControl* c) {
        return qobject_cast<W*>(ui->Widget(c));
    }
    // Types as a keyboard would: ASCII by key, other characters as the
    // text a composed key gives.
    static void TypeText(QWidget* w, const QString& text) {
        for (QChar ch : text) {
            if (ch.unicode() < 128) QTest::keyClick(w, char(ch.unicode()));
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Lets Qt deliver and paint.
    static void Pump(int ms = 20) { QTest::qWait(ms); }

    vcl::qt::QtUi* ui = nullptr;
    std::vector<std::string> trace;
};
