/*
 * Converts between the values the form model works with and Qt's own: cp1252 strings, twips,
 * colours with red in the low byte, fonts, and key, shift, button and pointer codes. The functions
 * are independent and can be called in any order once the Qt application exists. They share the
 * pixel-per-twip factor, the fallback font family and one key table, which is read from Qt to
 * model for key events and from model to Qt for shortcut text.
 */
#include "frontend/qt/Convert.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QScreen>
#include <cmath>
#include <optional>

#include "platform/canvas/Color.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"
#include "platform/vb/Strings.h"

namespace face {

namespace {

// The face every text is measured with, and what stands in for fonts the system lacks.
const QString kSansFamily = QStringLiteral("Liberation Sans");

// Order matters in the table below: ShortcutText takes the first row with a given code, so
// vbKeyTab gives Key_Tab rather than Key_Backtab, and vbKeyReturn gives Key_Return rather than
// Key_Enter.
struct KeyPair {
  int qt;
  vb::Integer code;
};

// Keys whose codes are not in a run (letters, digits and function keys are).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vb::vbKeyBack},    {Qt::Key_Tab, vb::vbKeyTab},
    {Qt::Key_Backtab, vb::vbKeyTab},       {Qt::Key_Return, vb::vbKeyReturn},
    {Qt::Key_Enter, vb::vbKeyReturn},      {Qt::Key_Shift, vb::vbKeyShift},
    {Qt::Key_Control, vb::vbKeyControl},   {Qt::Key_Alt, vb::vbKeyMenu},
    {Qt::Key_Escape, vb::vbKeyEscape},     {Qt::Key_Space, vb::vbKeySpace},
    {Qt::Key_PageUp, vb::vbKeyPageUp},     {Qt::Key_PageDown, vb::vbKeyPageDown},
    {Qt::Key_End, vb::vbKeyEnd},           {Qt::Key_Home, vb::vbKeyHome},
    {Qt::Key_Left, vb::vbKeyLeft},         {Qt::Key_Up, vb::vbKeyUp},
    {Qt::Key_Right, vb::vbKeyRight},       {Qt::Key_Down, vb::vbKeyDown},
    {Qt::Key_Insert, vb::vbKeyInsert},     {Qt::Key_Delete, vb::vbKeyDelete},
    {Qt::Key_Asterisk, vb::vbKeyMultiply}, {Qt::Key_Plus, vb::vbKeyAdd},
    {Qt::Key_Minus, vb::vbKeySubtract},    {Qt::Key_Slash, vb::vbKeyDivide},
};

// The pointer shape of a MousePointer value; nullopt for the widget's own.
std::optional<Qt::CursorShape> CursorOf(vb::Integer mousePointer) {
  switch (mousePointer) {
    case vb::vbArrow: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case vb::vbHourglass: return Qt::WaitCursor;
    case 13: return Qt::BusyCursor;  // arrow and hourglass
    default: return std::nullopt;
  }
}

}  // namespace

// Line ends shrink to the single "\n" Qt uses; a lone "\r" or "\n" stays. FromQt has no reverse
// step of its own.
QString ToQt(const std::string& cp1252) {
  QString text = QString::fromUtf8(vb::ToUtf8(cp1252));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string FromQt(const QString& text) { return vb::FromUtf8(text.toStdString()); }

// Drops each "&" that has a character after it and keeps that character as it is, so "Save &&
// E&xit" becomes "Save & Exit". An "&" at the very end stays.
QString WithoutMnemonic(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

QString MnemonicText(const std::string& caption) {
  // Qt takes every "&" as a mark: a plain one of the caption is doubled.
  std::string text;
  text.reserve(caption.size() + 2);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (vb::MarksAccessKey(caption, i)) {
      // The marked character is copied together with its "&", so the loop does not examine it
      // again.
      text += caption[i];
      text += caption[++i];
    } else if (caption[i] == '&') {
      text += "&&";
      if (i + 1 < caption.size() && caption[i + 1] == '&') ++i;  // "&&" is one plain "&"
    } else {
      text += caption[i];
    }
  }
  return ToQt(text);
}

// An inch is 1440 twips, so at 96 dpi a pixel is 15 twips. The screen is asked on every call, and
// 96 dpi stands in when there is none. The horizontal dpi serves both directions.
double PixelsPerTwip() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return dpi / 1440.0;
}

// Rounds to the nearest pixel, so a round trip can shift a length: at 96 dpi, 100 twips become 7
// pixels, which are 105 twips.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips * PixelsPerTwip())); }

double PixelsToTwips(double pixels) { return pixels / PixelsPerTwip(); }

// Red is the low byte, then green, then blue: a resolved value of 0x0000FF is pure red.
QColor ToQColor(vb::Long bgr) {
  const vb::Long c = vb::ResolveColor(bgr);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

vb::Long FromQColor(const QColor& color) {
  return vb::RGB(color.red(), color.green(), color.blue());
}

QFont ControlFont(const std::string& name, double points, bool bold, bool italic) {
  // Each family is looked up once and the answer kept until the program ends, so a font installed
  // later is not noticed for a name already asked for.
  static QHash<QString, QString> known;  // asked-for family -> family used
  const QString asked = ToQt(name);
  auto it = known.find(asked);
  if (it == known.end()) {
    it = known.insert(asked, QFontDatabase::hasFamily(asked) ? asked : kSansFamily);
  }
  QFont font(*it);
  // Qt requires a point size above zero, so zero or less becomes 8.25.
  font.setPointSizeF(points > 0 ? points : 8.25);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont CanvasFont(const vb::FontSpec& spec) {
  QFont font(kSansFamily);
  font.setPointSizeF(spec.size > 0 ? spec.size : 8.25);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  // Hinting would fit glyphs to the pixel grid and could alter their advances.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);  // the measured widths are plain advance sums
  return font;
}

// The keypad flag tells apart keys that share a Qt code: Key_5 gives vbKeyNumpad0 + 5 with it and
// vbKey0 + 5 without. A key that has no code here gives 0.
vb::Integer KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    const int digit = qtKey - Qt::Key_0;
    return static_cast<vb::Integer>((keypad ? vb::vbKeyNumpad0 : vb::vbKey0) + digit);
  }
  if (keypad && qtKey == Qt::Key_Period) return vb::vbKeyDecimal;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    return static_cast<vb::Integer>(vb::vbKeyA + (qtKey - Qt::Key_A));
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    return static_cast<vb::Integer>(vb::vbKeyF1 + (qtKey - Qt::Key_F1));
  }
  for (const KeyPair& k : kKeys) {
    if (k.qt == qtKey) return k.code;
  }
  return 0;
}

vb::Integer ShiftOf(Qt::KeyboardModifiers modifiers) {
  vb::Integer shift = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= vb::vbShiftMask;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= vb::vbCtrlMask;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= vb::vbAltMask;
  return shift;
}

// Buttons combine as bits; those other than left, right and middle are ignored.
vb::Integer ButtonsOf(Qt::MouseButtons buttons) {
  vb::Integer mask = 0;
  if (buttons.testFlag(Qt::LeftButton)) mask |= vb::vbLeftButton;
  if (buttons.testFlag(Qt::RightButton)) mask |= vb::vbRightButton;
  if (buttons.testFlag(Qt::MiddleButton)) mask |= vb::vbMiddleButton;
  return mask;
}

void ShowPointer(QWidget& widget, vb::Integer mousePointer) {
  if (const auto shape = CursorOf(mousePointer)) {
    widget.setCursor(*shape);
  } else {
    // Without a cursor of its own, the widget shows its parent's again.
    widget.unsetCursor();
  }
}

// Gives the shortcut as the platform writes it, such as "Ctrl+S" for vbKeyS with vbCtrlMask, or an
// empty string when the code has no Qt key.
QString ShortcutText(vb::Integer keyCode, vb::Integer shift) {
  int key = 0;
  if (keyCode >= vb::vbKeyA && keyCode <= vb::vbKeyZ) key = Qt::Key_A + (keyCode - vb::vbKeyA);
  if (keyCode >= vb::vbKey0 && keyCode <= vb::vbKey9) key = Qt::Key_0 + (keyCode - vb::vbKey0);
  if (keyCode >= vb::vbKeyF1 && keyCode <= vb::vbKeyF12) {
    key = Qt::Key_F1 + (keyCode - vb::vbKeyF1);
  }
  for (const KeyPair& k : kKeys) {
    // Zero means not found yet, so a range match above or an earlier row wins.
    if (key == 0 && k.code == keyCode) key = k.qt;
  }
  if (key == 0) return {};
  int modifiers = 0;
  if (shift & vb::vbShiftMask) modifiers |= Qt::SHIFT;
  if (shift & vb::vbCtrlMask) modifiers |= Qt::CTRL;
  if (shift & vb::vbAltMask) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers).toString(QKeySequence::NativeText);
}

}  // namespace face
