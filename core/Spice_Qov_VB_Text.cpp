// The shared routines on text: paths, the splitters, the engineering-number reader and the
// file-name and folder checks.
#include "core/Spice_Qov_VB.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/Spice_Qov_VB_Detail.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/TypedNumber.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

using namespace qov;

namespace {

bool IsSet(Boolean flag) { return flag != 0; }

// The text before the first c (the whole text when there is none); with remove, src keeps
// what follows c, or becomes empty when there is no c.
std::string CutAtChar(std::string& src, char c, Boolean remove) {
  const std::size_t p = src.find(c);
  std::string head = src.substr(0, p);
  if (IsSet(remove)) src = p == std::string::npos ? "" : src.substr(p + 1);
  return head;
}

}  // namespace

// A drive root ("C:", "C:\\") is kept as it is; every other folder, short ones such as "..",
// "~" or "ONE" too, gets its separator.
std::string AddBackslash(const std::string& path) {
  if (path.empty()) return path;
  const auto letter = static_cast<unsigned char>(path[0]);
  const bool rootEnd =
      path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/'));
  const bool driveRoot = rootEnd && path[1] == ':' && letter < 0x80 && std::isalpha(letter);
  if (driveRoot) return path;
  char last = path.back();
  if (last == '\\' || last == '/') return path;
  return path + "/";
}

std::string PopCommaField(std::string& src, Boolean remove) { return CutAtChar(src, ',', remove); }

std::string TextAfter(const std::string& src, Integer /*pos*/, const std::string& delim) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return Trim(src);
  return Trim(Mid(src, p + Len(delim)));
}

std::string SplitToken(std::string& src, const std::string& delim, Boolean withDelim,
                       Boolean remove) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0 || src == delim) return "";
  const std::string tail = IsSet(withDelim) ? delim : "";
  if (p == 1) {
    if (IsSet(remove)) src = Mid(src, 2);
    return tail;
  }
  std::string token = Trim(Left(src, p - 1)) + tail;
  if (IsSet(remove)) src = LTrim(Mid(src, p + Len(delim)));
  return token;
}

std::string SplitTokenRight(std::string& src, const std::string& delim, Boolean remove) {
  Long p = delim.empty() ? 0 : InStrRev(src, delim);
  if (p == 0) return "";
  if (p + Len(delim) - 1 == Len(src)) {
    if (IsSet(remove)) src = Left(src, Len(src) - Len(delim));
    return "";
  }
  std::string token = LTrim(Mid(src, p + Len(delim)));
  if (IsSet(remove)) src = RTrim(Left(src, p - 1));
  return token;
}

std::string NextWord(std::string& src, Boolean remove) { return CutAtChar(src, ' ', remove); }

std::string HeadOf(const std::string& src, Integer n, const std::string& delim) {
  if (n >= 1) {
    if (Len(src) <= n) return "";
    return Left(src, Len(src) - n);
  }
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return src;
  return Left(src, p - 1);
}

std::string TailOf(const std::string& src, Integer /*n*/, const std::string& delim) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return "";
  return Trim(Mid(src, p + Len(delim)));
}

std::string CutAtFirstOf(const std::string& name, std::string_view chars) {
  for (char c : chars) {
    if (name.find(c) != std::string::npos) return HeadOf(name, 0, std::string(1, c));
  }
  return name;
}

std::string CutAtWildcard(const std::string& name) { return CutAtFirstOf(name, "*#+(?"); }

Single ParseEngValue(const std::string& text) {
  const std::string trimmed = Trim(text);
  std::string s = trimmed;
  const Single v = static_cast<Single>(LeadingNumber(s));
  NextWord(s, True);  // s keeps the unit part

  if (Like(s, "*E?##*")) {
    std::string rest = trimmed;
    std::string mantissa = SplitToken(rest, "E", False, True);
    // Rounded like an integer conversion, kept within the range a double can scale by.
    double e = std::nearbyint(LeadingNumber(rest));
    e = std::clamp(e, -400.0, 400.0);
    return static_cast<Single>(LeadingNumber(mantissa) * TenTo(e));
  }

  struct Prefix {
    const char* pattern;
    double factor;
  };
  static const Prefix kPrefixes[] = {
      {"f*", 1e-15},    {"p*", 1e-12}, {"n*", 1e-9}, {"[u\xB5]*", 1e-6},
      {"m*", 1e-3},     {"[kK]*", 1e3}, {"M*", 1e6}, {"G*", 1e9},
      {"T*", 1e12},     {"P*", 1e15},  {"[AaHh]*", 1},
  };
  for (const Prefix& prefix : kPrefixes) {
    if (Like(s, prefix.pattern)) return static_cast<Single>(v * prefix.factor);
  }
  if (s.empty()) return v;

  const std::string prompt = "Standard label not included in [" + trimmed + "]." + kCrLf +
                             "Enter multiplier for \"" + CStr(v) + "\".";
  for (;;) {
    std::string answer = InputBox(prompt, "Verify Entry", "1");
    if (answer.empty()) return v;
    const TypedNumber multiplier = ReadTypedNumber(answer);
    const double product = v * multiplier.value + 0.0;
    if (multiplier.IsNumber() && std::fabs(product) <= kLargestTyped) {
      return static_cast<Single>(product);
    }
    if (multiplier.kind != TypedKind::NotNumber) {
      MsgBox("The value times its multiplier must be a number " + AnyNumberRangeText() + ".",
             vbOKOnly, "Verify Entry");
    }
  }
}

std::string CheckFileName(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::string c(1, name[i]);
    if (c == " " || c == "-" || c == "_" || c == ".") {
      if (i == 0) {
        return "A space, dash, underscore, or period was detected as 1st Char - not allowed.";
      }
      continue;
    }
    if (c == "*" || c == "?") return "No wildcard characters allowed in name.";
    if (c == "\\" || c == "/") return "No slashes allowed in name.";
    if (Like(c, "[0-9A-Za-z]") || c == "[" || c == "]") continue;
    if (Like(c, "[|\xB0+@]") || Like(c, "[(){}<>]")) continue;
    return "A character [" + c + "] not number, letter, dash, underscore, or period, " +
           "was detected.";
  }
  return "";
}

void EnsurePath(std::string& path) {
  // The folders of a run's outputs under exactly their names: a folder of another spelling is
  // the person's, and the run asks for its own.
  const auto there = [](const std::string& folder) { return ExactNameIsFolder(OutputPath(folder)); };
  if (there(path)) return;
  const int answer = MsgBox("Path [" + path + "] does not exisit." + kCrLf +
                                "Do you want to create this path?",
                            vbYesNo, "Path does not exist!");

  // The deepest level that exists: cut one level at a time until a folder or a drive root is
  // left. On this platform "/" is the root of every absolute path.
  const std::string full = NormalizePath(path);
  std::string existing = full;
  while (!existing.empty() && !there(existing) && !Like(existing, "*:/")) {
    if (existing.find('/') == std::string::npos) {
      existing.clear();
    } else {
      SplitTokenRight(existing, "/", True);
      if (existing.empty() && full.front() == '/') existing = "/";
    }
  }

  if (answer == vbYes) {
    // Each missing level in turn, from the outermost: the path up to the next separator after
    // the existing part, then the whole path.
    std::size_t done = existing.size();
    while (done < full.size()) {
      std::size_t next = full.find('/', done + 1);
      std::string level = next == std::string::npos ? full : full.substr(0, next);
      if (!level.empty() && !there(level)) {
        try {
          MkDir(OutputPath(level));
        } catch (const Error& e) {
          // A folder that cannot be made (a read-only disk, no rights): the path stops at the
          // deepest level there is, and the user is told which one could not be made.
          MsgBox("The folder [" + level + "] cannot be created (" + e.Description() + ")." +
                     kCrLf + "Path truncated to [" + existing + "].",
                 vbOKOnly | vbExclamation, "Path cannot be created!");
          path = existing;
          return;
        }
      }
      if (!level.empty()) existing = level;
      done = next == std::string::npos ? full.size() : next;
    }
    return;
  }
  MsgBox("Path truncated to [" + existing + "]." + kCrLf +
             "This is where data files will be created.",
         vbOKOnly, "Using existing path.");
  path = existing;
}

}  // namespace lunor
