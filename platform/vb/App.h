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

// The program folder with a trailing "/": LUNOR_APP_PATH when set, else the executable's folder;
// a plain whole path however either names it (no "." or ".." level, no doubled "/"). A link on
// the way is kept as named.
std::string Path();
// Set once by main() from argv[0]; used by Path() when LUNOR_APP_PATH is not set.
void SetExecutable(const std::string& argv0);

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
