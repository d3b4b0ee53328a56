#pragma once
// What the face converts between the program's world and Qt's: Windows-1252 text, twips and
// pixels, BGR colours, fonts, key codes, modifier masks and mouse buttons.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <Qt>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/vb/Types.h"

namespace face {

// Program text to Qt; a "\r\n" line end becomes "\n".
QString ToQt(const std::string& cp1252);
// Qt text to program text; characters outside Windows-1252 become "?".
std::string FromQt(const QString& text);
// A widget's mnemonic text as it reads ("&&" stays one "&"), for widgets that show no mnemonic.
QString WithoutMnemonic(const QString& caption);
// A caption for a widget that underlines its mnemonic: the letter it marks stays marked, an "&"
// that marks none (before a blank, "Impedance & ESR") shows as itself.
QString MnemonicText(const std::string& caption);

// Screen pixels per twip: 1/15 at 96 dots per inch, following the screen's logical resolution.
double PixelsPerTwip();
int TwipsToPixels(double twips);
double PixelsToTwips(double pixels);

// System colours resolve to the fixed light-grey scheme the canvas measures against.
QColor ToQColor(vb::Long bgr);
vb::Long FromQColor(const QColor& color);

// A control's font. Names the system does not have become the metric-compatible sans face.
QFont ControlFont(const std::string& name, double points, bool bold, bool italic);
// The font canvas text is painted in: the face its widths were measured with.
QFont CanvasFont(const vb::FontSpec& spec);

// The program's key code of a Qt key (0 for keys it has no code for).
vb::Integer KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
// vbShiftMask, vbCtrlMask, vbAltMask.
vb::Integer ShiftOf(Qt::KeyboardModifiers modifiers);
// vbLeftButton, vbRightButton, vbMiddleButton.
vb::Integer ButtonsOf(Qt::MouseButtons buttons);
// Gives the widget the pointer shape of a MousePointer value.
void ShowPointer(QWidget& widget, vb::Integer mousePointer);
// The display text of a menu shortcut ("Ctrl+S", "F1").
QString ShortcutText(vb::Integer keyCode, vb::Integer shift);

}  // namespace face
