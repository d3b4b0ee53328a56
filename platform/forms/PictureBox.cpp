/*
 * Keeps a control's stored properties and its drawing surface in step. The constructor copies the
 * starting values across; after that a property change arrives in PropertyChanged, passes through
 * FollowControl to the Canvas half, and then goes on to the control base. The flow runs one way:
 * nothing here writes the surface's state back to the control.
 */
#include "platform/forms/PictureBox.h"

#include <algorithm>

namespace vb {

namespace {

// A bordered box loses two pixels on each side to its border.
constexpr double kBorderTwips = 2 * 2 * TwipsPerPixel;

}  // namespace

PictureBox::PictureBox(Form* form, std::string name, Control* container)
    : ControlOf(form, std::move(name), container) {
  // Width alone stands for Height and BorderStyle too, since the three share one case that resizes
  // the surface.
  for (PropertyId id : {PropertyId::ForeColor, PropertyId::BackColor, PropertyId::FontName,
                        PropertyId::FontSize, PropertyId::FontBold, PropertyId::FontItalic,
                        PropertyId::Width}) {
    FollowControl(id);
  }
  SetChangedCallback([this] { NotifyCanvas(); });
}

void PictureBox::PropertyChanged(PropertyId id) {
  FollowControl(id);
  ControlOf::PropertyChanged(id);
}

// Hands a property of the control to the drawing surface.
void PictureBox::FollowControl(PropertyId id) {
  switch (id) {
    case PropertyId::ForeColor: Canvas::SetForeColor(Number(id)); break;
    case PropertyId::BackColor: Canvas::SetBackColor(Number(id)); break;
    case PropertyId::FontName: Canvas::SetFontName(Str(id)); break;
    case PropertyId::FontSize: Canvas::SetFontSize(Real(id)); break;
    case PropertyId::FontBold: Canvas::SetFontBold(Flag(id)); break;
    case PropertyId::FontItalic: Canvas::SetFontItalic(Flag(id)); break;
    case PropertyId::Width:
    case PropertyId::Height:
    case PropertyId::BorderStyle: {
      const double border = BorderStyle() == vbBSNone ? 0 : kBorderTwips;
      // A bordered box smaller than its border gets a surface of size zero, not a negative one.
      SetSurfaceSize(std::max(0.0, Width() - border), std::max(0.0, Height() - border));
      break;
    }
    default: break;
  }
}

}  // namespace vb
