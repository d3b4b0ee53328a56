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

// A field that is a number a Single holds.
bool SingleField(const std::string& field, Single& value) {
  if (!IsNumeric(field)) return false;
  const double v = Val(field);
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
  value = static_cast<Single>(v);
  return true;
}

}  // namespace

void WriteFreqCurrentFile(const std::string& path, const std::array<FreqCurrentRow, 10>& rows) {
  const int n = FreeFile();
  WriteWholeFile(path, n, [&] {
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
    FreqCurrentRow row;
    Single ticked = 0;
    if (fields.size() != 3 || !SingleField(fields[0], row.frequency) ||
        !SingleField(fields[1], row.current) || !SingleField(fields[2], ticked)) {
      return "Line " + CStr(static_cast<Long>(lineNumber)) +
             " is not a frequency, a current and a check mark separated by commas:\r\n" +
             std::string(line.substr(0, 80));
    }
    row.ticked = ticked != 0 ? 1 : 0;
    read.push_back(row);
  }
  rows = std::move(read);
  return "";
}

}  // namespace lunor
