// A file the program reads back as its own: only a regular file of exactly its name, never past
// its bound, whatever stands there instead (a FIFO, a link to a device or to a huge file, a
// folder, another spelling), and its lines at any line end.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/files/OwnFiles.h"
#include "platform/workbook/Workbook.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;
namespace fs = std::filesystem;

TEST(OwnFiles, OnlyARegularFileOfExactlyItsNameWithinItsBoundIsRead) {
  TempFolder tmp;
  tmp.Make("list.Dat", "a\r\nb\r\n");
  tmp.Make("other.Dat", std::string(5000, 'x'));
  ASSERT_EQ(::mkfifo((tmp / "fifo.Dat").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", tmp / "zero.Dat");
  fs::create_symlink(tmp / "other.Dat", tmp / "linked.Dat");
  fs::create_directories(tmp / "folder.Dat");
  tmp.Make("lower.dat", "the person's");
  struct Case {
    const char* name;
    const char* why;  // "" when read
  };
  const Case cases[] = {
      {"list.Dat", ""},
      {"fifo.Dat", "it is a FIFO"},
      {"zero.Dat", "it is a link"},
      {"linked.Dat", "it is a link"},
      {"folder.Dat", "it is a folder"},
      {"LOWER.DAT", "it is not there"},
      {"other.Dat", "it is 4 KB, far larger than the program writes it (1 KB at most)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever stands there, the answer comes at once: a FIFO without a writer never blocks.
    auto read = std::async(std::launch::async, [&] {
      std::string why;
      const auto bytes = vb::ReadOwnFile(vb::OutputPath(tmp / c.name), 1024, why);
      return std::make_pair(bytes, why);
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [bytes, why] = read.get();
    if (std::string(c.why).empty()) {
      ASSERT_TRUE(bytes.has_value()) << why;
      EXPECT_EQ(*bytes, "a\r\nb\r\n");
    } else {
      EXPECT_FALSE(bytes.has_value());
      EXPECT_EQ(why, c.why);
      EXPECT_EQ(vb::NotReadText(vb::OutputPath(tmp / c.name), why),
                "[" + tmp / c.name + "] " + std::string(c.why).substr(3) + "; it was not read");
    }
  }
  // The bound is the file's, at its edge too.
  std::string why;
  EXPECT_TRUE(vb::ReadOwnFile(vb::OutputPath(tmp / "other.Dat"), 5000, why).has_value());
  EXPECT_FALSE(vb::ReadOwnFile(vb::OutputPath(tmp / "other.Dat"), 4999, why).has_value());
  bool exists = false;
  EXPECT_EQ(vb::OwnFileProblem(vb::OutputPath(tmp / "fifo.Dat"), 1024, exists), "it is a FIFO");
  EXPECT_TRUE(exists);
  EXPECT_EQ(vb::OwnFileProblem(vb::OutputPath(tmp / "missing.Dat"), 1024, exists), "");
  EXPECT_FALSE(exists);
}

TEST(OwnFiles, LinesEndAtCrLfLfOrCrAlone) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb\r\n\n", {"a", "", "b", ""}},
      {"a", {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    for (const std::string_view line : vb::TextLines(c.text)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines);
  }
}

TEST(OwnFiles, AWorkbookTheProgramKeepsIsOpenedOnlyUnderItsExactName) {
  TempFolder tmp;
  vb::xl::Workbook made = vb::xl::Workbook::Create({"Linear"});
  made.SaveAs(vb::OutputPath(tmp / "linear.xlsx"));
  ASSERT_EQ(::mkfifo((tmp / "Fifo.xlsx").c_str(), 0600), 0);
  fs::create_symlink(tmp / "linear.xlsx", tmp / "Linked.xlsx");
  ExpectVbError(vb::err::FileNotFound,
                [&] { vb::xl::Workbook::Open(vb::OutputPath(tmp / "Linear.xlsx")); });
  for (const char* name : {"Fifo.xlsx", "Linked.xlsx"}) {
    SCOPED_TRACE(name);
    auto open = std::async(std::launch::async, [&] {
      try {
        vb::xl::Workbook::Open(vb::OutputPath(tmp / name));
        return std::string("opened");
      } catch (const vb::Error& e) {
        return e.Description();
      }
    });
    ASSERT_EQ(open.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const std::string said = open.get();
    EXPECT_NE(said.find("[" + tmp / name + "] is a"), std::string::npos) << said;
    EXPECT_NE(said.find("it was not read"), std::string::npos) << said;
  }
  // Found whatever its case where the program reads a person's workbook.
  EXPECT_EQ(vb::xl::Workbook::Open(tmp / "LINEAR.XLSX").SheetNames(),
            std::vector<std::string>{"Linear"});
}

}  // namespace
