#pragma once
// What a form shows a person, control by control: each control's caption, text, value, current
// entry, whether it shows and takes input, and a list's entries with those selected. Two states
// compare equal when the form looks and answers the same.
#include <map>
#include <string>
#include <variant>

#include "platform/forms/Forms.h"

namespace lunor::testing {

inline std::string PropertyText(const vb::PropertyValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return x;
        } else {
          return std::to_string(x);
        }
      },
      v);
}

inline std::map<std::string, std::string> FormState(const vb::Form& form) {
  std::map<std::string, std::string> state;
  for (const vb::Control* c : form.Controls()) {
    const std::string name =
        c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "");
    for (const auto& [id, what] : {std::pair{vb::PropertyId::Caption, "Caption"},
                                   {vb::PropertyId::Enabled, "Enabled"},
                                   {vb::PropertyId::Visible, "Visible"},
                                   {vb::PropertyId::Text, "Text"},
                                   {vb::PropertyId::Value, "Value"},
                                   {vb::PropertyId::ListIndex, "ListIndex"}}) {
      state[name + "." + what] = PropertyText(c->Property(id));
    }
    if (const auto* list = dynamic_cast<const vb::ListControl*>(c)) {
      std::string entries;
      for (vb::Integer i = 0; i < list->ListCount(); ++i) {
        entries += (list->Selected(i) ? "[x] " : "[ ] ") + list->List(i) + "\n";
      }
      state[name + ".entries"] = entries;
    }
  }
  return state;
}

}  // namespace lunor::testing
