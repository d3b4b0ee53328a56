#pragma once
// A picture box: a control that is also a drawing surface. Child controls (lines, shapes, a
// list) name it as their container. Its drawing surface is its client area (inside the border).
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"

namespace vb {

class PictureBox : public ControlOf<ControlKind::PictureBox>, public Canvas {
public:
  PictureBox(Form* form, std::string name, Control* container = nullptr);

  // The control's colours and font are the drawing's: set through the control, the surface
  // follows. (Changed through a Canvas& alone, the surface changes and the control's stored
  // value stays.)
  using Element::BackColor;
  using Element::FontBold;
  using Element::FontItalic;
  using Element::FontName;
  using Element::FontSize;
  using Element::ForeColor;
  using Element::SetBackColor;
  using Element::SetFontBold;
  using Element::SetFontItalic;
  using Element::SetFontName;
  using Element::SetFontSize;
  using Element::SetForeColor;

  StdPicture Picture() const { return {Str(PropertyId::Picture)}; }
  void SetPicture(const StdPicture& picture) { Set(PropertyId::Picture, picture.path); }
  // Tells the observer that the drawing is to be shown again.
  void Refresh() override { NotifyCanvas(); }

protected:
  void PropertyChanged(PropertyId id) override;

private:
  void FollowControl(PropertyId id);
};

}  // namespace vb
