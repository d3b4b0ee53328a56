#pragma once
#include <string_view>

namespace vb {

// Like, case-sensitive: "?" one character, "#" one digit, "*" any run, "[set]", "[a-z]",
// "[!set]" (a comma inside brackets is a member); the pattern must match the whole text.
bool Like(std::string_view text, std::string_view pattern);

}  // namespace vb
