/*
 * Translates text, colours, fonts, cursors, keys, file filters and pictures from the control model
 * into Qt's terms, and key and mouse state back. The functions keep no state, so they can be
 * called in any order. Text is decoded as UTF-8 by Q; captions and hints then pass through
 * PlainText for their line breaks, and StripAccel also drops the accelerator markers. Several
 * mappings end in a neutral default, such as left alignment, the arrow cursor or key 0.
 */
#include "vcl/qt/Convert.h"

#include <QKeyEvent>

#include "rtl/Strings.h"

namespace vcl::qt {

QString PlainText(const std::string& s) {
    QString t = Q(s);
    // The pair must go before the lone '\r': in the other order "a\r\nb" would become "a\n\nb",
    // with an empty line between.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

QString StripAccel(const std::string& s) { return WithoutMnemonic(PlainText(s)); }

QString MnemonicText(const std::string& s) { return PlainText(s); }

QString WithoutMnemonic(const QString& t) {
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // The increment inside the test steps over the marker, so the character after it is copied
        // whatever it is: "&Sim" gives "Sim", "A&&B" gives "A&B", and a lone '&' at the end is
        // dropped.
        if (t[i] == QChar('&') && ++i >= t.size()) break;
        out += t[i];
    }
    return out;
}

QString ShortHint(const std::string& hint) {
    size_t bar = hint.find('|');
    return PlainText(bar == std::string::npos ? hint : hint.substr(0, bar));
}

bool IsStyleColor(TColor c) {
    // System colours carry 0xFF in the top byte; the cast to unsigned keeps the mask test clear of
    // the sign.
    return c == clDefault || c == clNone || c == clBtnFace || c == clWindow ||
           (uint32_t(c) & 0xFF000000u) == 0xFF000000u;
}

QColor ToQColor(TColor c) {
    TColor rgb = ColorToRGB(c);
    // TColor holds red in its lowest byte and blue in its third, the reverse of the usual RGB hex
    // order: 0x0000FF gives QColor(255, 0, 0).
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::Alignment HAlign(TAlignment a) {
    switch (a) {
        case taRightJustify: return Qt::AlignRight;
        case taCenter: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

QFont ToQFont(const TFont& f) {
    // The Windows faces of the forms map to the fonts this system has.
    std::string name = rtl::AnsiLowerCase(f.Name);
    QString family = QStringLiteral("DejaVu Sans");
    // Fixed-pitch names are tested first, then serif ones. "MS Sans Serif" contains "serif" too,
    // which is why that branch looks for "sans" before choosing the serif face.
    if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos ||
        name.find("consol") != std::string::npos || name.find("lucida console") != std::string::npos)
        family = QStringLiteral("DejaVu Sans Mono");
    else if (name.find("times") != std::string::npos || name.find("serif") != std::string::npos)
        family = name.find("sans") != std::string::npos ? QStringLiteral("DejaVu Sans")
                                                        : QStringLiteral("DejaVu Serif");
    QFont q(family);
    // The Windows interface faces (MS Sans Serif, Tahoma, Arial) are
    // narrower than DejaVu Sans: its condensed face keeps the captions of
    // forms designed for them within their room.
    if (family == QStringLiteral("DejaVu Sans")) q.setStretch(QFont::SemiCondensed);
    int h = f.Height();
    // A negative height is the character height; a positive one includes
    // the internal leading.
    int px = h < 0 ? -h : h > 0 ? h * 4 / 5 : 11;
    // The floor applies before the extra pixel, so no font comes out under 9: height -11 gives 12,
    // height 20 gives 16 and then 17, and height 0 gives 12.
    q.setPixelSize(std::max(px, 8) + 1);
    q.setBold(f.Style.Contains(fsBold));
    q.setItalic(f.Style.Contains(fsItalic));
    q.setUnderline(f.Style.Contains(fsUnderline));
    q.setStrikeOut(f.Style.Contains(fsStrikeOut));
    return q;
}

Qt::CursorShape ToCursorShape(TCursor c) {
    switch (c) {
        case crHourGlass:
        case crSQLWait: return Qt::WaitCursor;
        case crAppStart: return Qt::BusyCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crCross: return Qt::CrossCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crNo:
        case crNoDrop: return Qt::ForbiddenCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crDrag:
        case crMultiDrag: return Qt::DragMoveCursor;
        case crNone: return Qt::BlankCursor;
        default: return Qt::ArrowCursor;
    }
}

Word KeyOf(const QKeyEvent& e) {
    int k = e.key();
    // Qt reports a letter key by its capital whether or not Shift is down, which matches the
    // virtual key; the case is left to ShiftOf.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return Word('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Keypad digits have virtual keys of their own: 7 there gives VK_NUMPAD0 + 7, while 7 on
        // the main row gives '7'.
        if (e.modifiers() & Qt::KeypadModifier) return Word(VK_NUMPAD0 + (k - Qt::Key_0));
        return Word('0' + (k - Qt::Key_0));
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return Word(VK_F1 + (k - Qt::Key_F1));
    bool keypad = e.modifiers() & Qt::KeypadModifier;
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Key_Backtab. Both become VK_TAB, and the direction is known only
        // from ssShift in ShiftOf.
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_Clear: return VK_CLEAR;
        // These four operators have a virtual key here only on the keypad; typed on the main keys
        // they return 0, like other punctuation.
        case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
        case Qt::Key_Plus: return keypad ? VK_ADD : 0;
        case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0;
        case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0;
        default: return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
    TShiftState s;
    if (m & Qt::ShiftModifier) s.Include(ssShift);
    if (m & Qt::ControlModifier) s.Include(ssCtrl);
    if (m & Qt::AltModifier) s.Include(ssAlt);
    return s;
}

TShiftState MouseShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = ShiftOf(m);
    if (b & Qt::LeftButton) s.Include(ssLeft);
    if (b & Qt::RightButton) s.Include(ssRight);
    if (b & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

QString ShortCutText(TShortCut sc) { return sc == scNone ? QString() : Q(ShortCutToText(sc)); }

QStringList FileFilters(const std::string& filter) {
    QStringList out;
    QStringList parts = Q(filter).split(QChar('|'));
    // Parts are taken in pairs of description and patterns; a last description without patterns is
    // dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QChar(';'), QChar(' '));
        QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        out << (desc.endsWith(suffix) ? desc : desc + QChar(' ') + suffix);
    }
    return out;
}

QPixmap ToPixmap(const TPicture& p, int numGlyphs) {
    QPixmap pm;
    // Embedded data wins over the file name, which is not tried even when the data fails to load;
    // the pixmap then stays null.
    if (!p.Data.empty()) pm.loadFromData(p.Data.data(), uint(p.Data.size()));
    else if (!p.FileName.empty()) pm.load(Q(p.FileName));
    // Glyphs share the width equally: a 32-pixel strip of two yields its left 16 pixels.
    if (!pm.isNull() && numGlyphs > 1) pm = pm.copy(0, 0, pm.width() / numGlyphs, pm.height());
    return pm;
}

QString ButtonCaption(TModalResult r) {
    switch (r) {
        case mrYes: return QStringLiteral("&Sim");
        case mrNo: return QStringLiteral("&Não");
        case mrOk: return QStringLiteral("OK");
        case mrCancel: return QStringLiteral("Cancelar");
        case mrAbort: return QStringLiteral("&Abortar");
        case mrRetry: return QStringLiteral("&Repetir");
        case mrIgnore: return QStringLiteral("&Ignorar");
        case mrAll: return QStringLiteral("&Todos");
        case mrNoToAll: return QStringLiteral("N&ão para todos");
        case mrYesToAll: return QStringLiteral("Sim para &todos");
        case mrHelp: return QStringLiteral("&Ajuda");
        case mrClose: return QStringLiteral("&Fechar");
        // Results without a Portuguese caption above show the name ModalResultName gives them.
        default: return Q(ModalResultName(r));
    }
}

}  // namespace vcl::qt
