#pragma once
// The program's saved settings, kept in a text file of "[section]" and "key=value" lines:
// "LUNOR_Spice.ini" in the program folder, or the file named by LUNOR_SETTINGS_FILE when set.
// Sections and keys are found without regard to letter case.
#include <string>
#include <string_view>

namespace vb {

// The settings file in use.
std::string SettingsFilePath();

// The saved value, or defaultValue when there is none.
std::string GetSetting(std::string_view section, std::string_view key,
                       std::string_view defaultValue = "");
// Saves the value; the file is rewritten whole through a temporary file, so it is never left
// half-written. Texts with line breaks, a key with "=" or a section with "]" raise InvalidCall.
void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
// Removes one key, or the whole section when key is empty; a section left empty disappears.
void DeleteSetting(std::string_view section, std::string_view key = "");

}  // namespace vb
