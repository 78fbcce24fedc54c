#pragma once
// Conversions between the control model's values and Qt's.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/UiTypes.h"

class QKeyEvent;

namespace vcl::qt {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Windows line breaks as Qt shows them.
QString PlainText(const std::string& s);
// A caption with its '&' accelerator taken out ("&&" stays one '&').
QString StripAccel(const std::string& s);
// A caption as the widgets that show its accelerator hold it, drawn with
// Qt::TextShowMnemonic: its "&" underlines the next letter, "&&" is one '&'.
QString MnemonicText(const std::string& s);
// What text in that form shows: the markers taken out.
QString WithoutMnemonic(const QString& t);
// The part of a hint shown as a tool tip (before '|').
QString ShortHint(const std::string& hint);

// Colours that a widget should show; system colours and the defaults of
// the class stay with the style's palette.
bool IsStyleColor(TColor c);
QColor ToQColor(TColor c);

QFont ToQFont(const TFont& f);
Qt::Alignment HAlign(TAlignment a);
Qt::CursorShape ToCursorShape(TCursor c);

// The virtual key and shift state of a Qt key event (key 0 when the key has
// no virtual key of its own, e.g. punctuation).
Word KeyOf(const QKeyEvent& e);
TShiftState ShiftOf(Qt::KeyboardModifiers m);
TShiftState MouseShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b);
// Text a menu shows beside an item for its shortcut ("Ctrl+S").
QString ShortCutText(TShortCut sc);

// "XML (*.xml)|*.xml|Todos|*.*" as Qt name filters.
QStringList FileFilters(const std::string& filter);

// A picture's first glyph (NumGlyphs side by side), or a null pixmap.
QPixmap ToPixmap(const TPicture& p, int numGlyphs = 1);

// The Portuguese caption of a dialog button.
QString ButtonCaption(TModalResult r);

}  // namespace vcl::qt
