#pragma once
// The application object: version, program folder, command line, help file name.
#include <string>
#include <vector>

namespace vb::App {

int Major();
int Minor();
int Revision();
// "Version " major "." minor "." revision and one blank.
std::string VersionText();
std::string LegalCopyright();
std::string Title();

// The program folder with a trailing "/": LUNOR_APP_PATH when set, else the real folder of the
// executable the system runs (never the name it was started by: a link to it or a search of PATH
// names another folder, or none); a plain whole path however it is named (no "." or ".." level,
// no doubled "/"). A ".." level takes the system's meaning, the folder above the place reached
// so far through any link; a link after the last ".." is kept as named.
std::string Path();

// The command-line arguments after the program name, joined by single blanks.
std::string Command();
void SetCommandLine(const std::vector<std::string>& args);
// The same, with each argument's mark of the characters that stood outside Windows-1252 when
// it arrived (a text as long as the argument: '1' at such a character, now "?", '0' elsewhere).
void SetCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& lost);
// Command()'s marks of such characters, character by character; empty when there were none.
std::string CommandLost();

// The help file's full path (program folder + "Lunor_Sp.HLP").
std::string HelpFile();

}  // namespace vb::App
