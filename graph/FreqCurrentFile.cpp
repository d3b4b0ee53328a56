#include "graph/FreqCurrentFile.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The fields of a line between its commas, blanks around each removed.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(Trim(std::string(line.substr(start, comma - start))));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// A field read as a Single: "" when it is one, else why not. A frequency, a current and a
// check mark are never below 0; a number too large for a Single (even one the language's own
// conversion cannot take, such as 1E+400) is refused, not raised.
std::string SingleField(const std::string& field, const char* what, Single& value) {
  if (!IsNumeric(field)) return std::string("the ") + what + " \"" + field + "\" is not a number";
  double v = 0;
  try {
    v = Val(field);
  } catch (const vb::Error&) {
    v = HUGE_VAL;
  }
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
    return std::string("the ") + what + " " + field + " is too large";
  }
  if (v < 0) return std::string("the ") + what + " " + field + " is below 0";
  value = static_cast<Single>(v);
  return "";
}

}  // namespace

void WriteFreqCurrentFile(const std::string& path, const std::array<FreqCurrentRow, 10>& rows) {
  const int n = FreeFile();
  WriteWholeFile(OutputPath(path), n, [&] {
    for (const FreqCurrentRow& row : rows) Write(n, {row.frequency, row.current, row.ticked});
  });
}

std::string ReadFreqCurrentFile(const std::string& path, std::vector<FreqCurrentRow>& rows) {
  rows.clear();
  std::string text;
  try {
    text = ReadAllText(path);
  } catch (const vb::Error& e) {
    return e.what();
  }
  std::vector<FreqCurrentRow> read;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size() && read.size() < 10) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(std::string(line)).empty()) continue;
    const std::vector<std::string> fields = Fields(line);
    const std::string where = "Line " + CStr(static_cast<Long>(lineNumber)) + ": ";
    if (fields.size() != 3) {
      return where + "\"" + std::string(line.substr(0, 80)) +
             "\" is not a frequency, a current and a check mark separated by commas.";
    }
    FreqCurrentRow row;
    Single ticked = 0;
    std::string problem = SingleField(fields[0], "frequency", row.frequency);
    if (problem.empty()) problem = SingleField(fields[1], "current", row.current);
    if (problem.empty()) problem = SingleField(fields[2], "check mark", ticked);
    if (problem.empty() && ticked != 0 && ticked != 1) {
      problem = "the check mark " + fields[2] + " is neither 0 nor 1";
    }
    if (!problem.empty()) return where + problem + ".";
    row.ticked = static_cast<Integer>(ticked);
    read.push_back(row);
  }
  rows = std::move(read);
  return "";
}

}  // namespace lunor
