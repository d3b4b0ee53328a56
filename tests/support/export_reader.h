#pragma once
// A delimited curve-export file as tests/support/read_export.py reads it: its header lines, and
// per block its title line, its "<DATA>" line, its rows' fields (empty for a blank field) and
// whether "<END>" closed it. The reader is written from the file format alone, apart from the
// program; a file it cannot read fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_tool.h"

namespace lunor::testing {

struct ReadBlock {
  std::string title, data;
  std::vector<std::vector<std::string>> rows;
  bool ended = false;
};
struct ReadFile {
  std::vector<std::string> headers;
  std::vector<ReadBlock> blocks;
};

inline ReadFile ReadWithOutsideReader(const std::filesystem::path& path,
                                      const std::string& separator) {
  const ToolResult r =
      RunTool({"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/read_export.py",
               path.string(), separator});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ReadFile file;
  std::size_t at = 0;
  while (at < r.output.size()) {
    const std::size_t end = r.output.find('\n', at);
    const std::string line = r.output.substr(at, end - at);
    at = end == std::string::npos ? r.output.size() : end + 1;
    std::vector<std::string> items;
    for (std::size_t f = 0;;) {
      const std::size_t sep = line.find('\x1f', f);
      items.push_back(line.substr(f, sep - f));
      if (sep == std::string::npos) break;
      f = sep + 1;
    }
    if (items[0] == "HEADER") {
      file.headers.push_back(items.at(1));
    } else if (items[0] == "BLOCK") {
      file.blocks.push_back({items.at(1), items.at(2), {}, false});
    } else if (items[0] == "ROW") {
      if (file.blocks.empty()) {
        ADD_FAILURE() << "a row outside a block";
        break;
      }
      file.blocks.back().rows.emplace_back(items.begin() + 1, items.end());
    } else if (items[0] == "END") {
      if (!file.blocks.empty()) file.blocks.back().ended = true;
    } else {
      ADD_FAILURE() << "the reader said: " << line;
    }
  }
  return file;
}

}  // namespace lunor::testing
