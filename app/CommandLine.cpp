#include "app/CommandLine.h"

#include <charconv>

#include "platform/vb/Strings.h"

namespace app {
namespace {

constexpr int kMaxScreenshotDelayMs = 600000;

const char* const kSwitches[] = {"/N", "/SIMPLIS", "/T", "/A", "/S"};

bool IsSwitch(const std::string& word) {
  const std::string upper = vb::UCase(word);
  for (const char* known : kSwitches) {
    if (upper == known) return true;
  }
  return false;
}

// A part number of any family starts with its family letter and holds digits: "C0805C104K5RAC",
// "W610C106M016AT", "J358X476M025ZT", "ZEX1206E104K", "UEK12.7_104M250".
bool LooksLikePartNumber(const std::string& word) {
  const std::string upper = vb::UCase(word);
  return !upper.empty() && std::string_view("CQJWZYU").find(upper[0]) != std::string::npos &&
         upper.find_first_of("0123456789") != std::string::npos;
}

// Whether any word of the arguments (each may hold several, separated by blanks) is shaped like
// a part number.
bool AnyPartNumber(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    std::size_t at = 0;
    while ((at = arg.find_first_not_of(" \t", at)) != std::string::npos) {
      const std::size_t end = arg.find_first_of(" \t", at);
      if (LooksLikePartNumber(arg.substr(at, end - at))) return true;
      at = end;
    }
  }
  return false;
}

// Marks the characters of an argument (UTF-8) that Windows-1252 cannot hold: one mark per
// character of its converted text, '1' where the conversion put "?" in place of another
// character, '0' elsewhere. Each character is converted on its own, as the whole is.
std::string LostCharacters(const std::string& utf8) {
  std::string marks;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t extra = lead >= 0xF0 && lead <= 0xF4   ? 3
                              : lead >= 0xE0 && lead <= 0xEF ? 2
                              : lead >= 0xC2 && lead <= 0xDF ? 1
                                                             : 0;
    std::size_t k = 1;
    while (k <= extra && i + k < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80) {
      ++k;
    }
    const std::string piece = utf8.substr(i, k);
    const std::string converted = vb::FromUtf8(piece);
    marks.append(converted.size(), vb::ToUtf8(converted) == piece ? '0' : '1');
    i += k;
  }
  return marks;
}

Invocation Refuse(std::string problem) {
  Invocation refused;
  refused.start = Start::Refused;
  refused.problem = std::move(problem);
  return refused;
}

// "--screenshot DIR [MILLISECONDS]" taken out of the arguments; false with a problem when its
// values cannot be used.
bool TakeScreenshotOption(std::vector<std::string>& args, face::RunOptions& options,
                          std::string& problem) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--screenshot") continue;
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
      problem = "--screenshot needs the folder to write the pictures into.";
      return false;
    }
    options.screenshotDir = args[i + 1];
    std::size_t taken = 2;
    if (i + 2 < args.size() && !args[i + 2].empty() &&
        args[i + 2].find_first_not_of("0123456789") == std::string::npos) {
      const std::string& text = args[i + 2];
      int ms = 0;
      const auto r = std::from_chars(text.data(), text.data() + text.size(), ms);
      if (r.ec != std::errc() || ms > kMaxScreenshotDelayMs) {
        problem = "--screenshot: the wait \"" + text + "\" is not a number of milliseconds from 0 to " +
                  std::to_string(kMaxScreenshotDelayMs) + ".";
        return false;
      }
      options.screenshotDelayMs = ms;
      taken = 3;
    }
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + taken));
    return true;
  }
  return true;
}

}  // namespace

Invocation ReadCommandLine(const std::vector<std::string>& utf8Args) {
  Invocation call;
  // The program's text is Windows-1252: the arguments are converted once, here.
  for (const std::string& arg : utf8Args) {
    call.args.push_back(vb::FromUtf8(arg));
    call.lost.push_back(LostCharacters(arg));
  }
  std::vector<std::string>& args = call.args;

  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "/?")) {
    call.start = Start::Help;
    return call;
  }
  if (args.size() == 1 && args[0] == "--version") {
    call.start = Start::Version;
    return call;
  }
  std::string problem;
  if (!TakeScreenshotOption(args, call.options, problem)) return Refuse(problem);
  if (args.empty()) return call;

  // The program splits its command line at blanks, so "/T PART" may come as one argument.
  const std::string& first = args[0];
  const std::string word = first.substr(0, first.find_first_of(" \t"));
  const bool more = args.size() > 1 || first.find_first_not_of(" \t", word.size()) != std::string::npos;
  if (!word.empty() && word[0] == '/') {
    if (!IsSwitch(word)) return Refuse("unknown switch \"" + word + "\".");
    if (!call.options.screenshotDir.empty()) {
      return Refuse("--screenshot needs the window; a switch runs without one.");
    }
    if (!more) return Refuse("the " + vb::UCase(word) + " request needs a part number.");
    call.start = Start::Headless;
    return call;
  }
  // Part numbers for the window: one the catalogue lacks is told there, wherever it stands, and
  // the others are plotted. A line none of whose words is shaped like a part number, or one
  // that begins with an option this program does not know, is not understood.
  if (!LooksLikePartNumber(word) && (word[0] == '-' || !AnyPartNumber(args))) {
    return Refuse("\"" + word + "\" is neither a switch nor a part number.");
  }
  return call;
}

std::string UsageText() {
  return "Usage:\n"
         "  LUNOR_Spice                      open the window (needs a display)\n"
         "  LUNOR_Spice PART [PART ...]      open the graph with up to ten part numbers (one not\n"
         "                                   found is told, and the others are plotted)\n"
         "  LUNOR_Spice /T PART[,TEMP,BIAS,STOP,NAME,FOLDER,PIECES]\n"
         "                                   write the part's impedance as a Touchstone file\n"
         "                                   (.z1p); TEMP in degC, BIAS in V, STOP in MHz\n"
         "  LUNOR_Spice /A PART[,...]        recognise and calculate the part (no file)\n"
         "  LUNOR_Spice /S PART[,...]        recognise and calculate the part (no file)\n"
         "  LUNOR_Spice /N PART[,TEMP,BIAS,FREQ,NAME,FOLDER,PIECES]\n"
         "                                   write the part's SPICE subcircuit (FREQ in Hz)\n"
         "  LUNOR_Spice /SIMPLIS PART[,...]  the same model in the Simplis form\n"
         "  LUNOR_Spice --version            show the version\n"
         "  LUNOR_Spice --help (-h, /?)      show this text\n"
         "A request (a first word beginning \"/\") runs without a window; the fields after the\n"
         "part number are separated by commas, and all are optional.\n"
         "Exit status: 0 when the request succeeded, 1 when it failed (the reason is on\n"
         "standard error), 2 when the command line is not understood.\n";
}

}  // namespace app
