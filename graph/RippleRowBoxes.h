#pragma once
// The frequency and current boxes of the ripple table's rows (editable drop-down lists).
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

// No entry chosen and no text.
inline void EmptyBox(vb::ComboBox& box) {
  box.SetListIndex(-1);
  box.SetText("");
}

// The box shows a value as the drop-down list writes it: that entry when the list holds it,
// else the same text typed in. The entry chosen before may have been typed over since.
inline void ShowInBox(vb::ComboBox& box, const std::string& text) {
  for (vb::Integer k = 0; k < box.ListCount(); ++k) {
    if (box.List(k) == text) {
      if (box.ListIndex() == k) box.SetText(text);
      box.SetListIndex(k);
      return;
    }
  }
  box.SetListIndex(-1);
  box.SetText(text);
}

}  // namespace lunor
