// A run's outputs under their exact names: written, looked at and removed under the name as
// given, never through another spelling, a link or a folder that happens to stand there.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;
namespace fs = std::filesystem;

class ExactNames : public ::testing::Test {
protected:
  void TearDown() override { vb::CloseAll(); }
  void Write(const std::string& path, const std::string& text) {
    vb::Open(vb::OutputPath(path), vb::OpenMode::Output, 1);
    vb::PrintTextLine(1, text);
    vb::Close(1);
  }
  TempFolder tmp;
};

TEST_F(ExactNames, AnOutputPathIsExactInEveryComponentAndNothingIsLookedUp) {
  fs::create_directories(tmp / "Out");
  tmp.Make("Out/qbt.z1p", "person's");
  const vb::OutputPath path(tmp / "OUT\\QBT.z1p");
  EXPECT_EQ(path.System(), tmp / "OUT/QBT.z1p");
  EXPECT_EQ(path.Name(), "QBT.z1p");
  EXPECT_EQ(path.Folder().Text(), tmp / "OUT/");
  EXPECT_EQ(path.Folder().Child("x.s2p").Text(), tmp / "OUT/x.s2p");
  // Program text becomes the system's (UTF-8) form, byte for byte otherwise.
  EXPECT_EQ(vb::OutputPath("/tmp/\x80uro/\xB0" "C.txt").System(),
            "/tmp/\xE2\x82\xACuro/\xC2\xB0" "C.txt");
  // A read, unlike a write, finds the existing name of another spelling.
  EXPECT_EQ(vb::ResolvePath(tmp / "out/QBT.z1p"), tmp / "Out/qbt.z1p");
}

TEST_F(ExactNames, AnOutputNeverWritesIntoAFileOrFolderOfAnotherSpelling) {
  tmp.Make("qbtca101aj.z1p", "precious");
  fs::create_directories(tmp / "touchstone/partlist");
  tmp.Make("touchstone/partlist/QBTCA101AJ.z1p", "the person's own");
  // Inside a run and outside one alike.
  for (const bool run : {true, false}) {
    SCOPED_TRACE(run ? "a run" : "outside a run");
    std::optional<vb::ExactOutputNames> exact;
    if (run) exact.emplace();
    Write(tmp / "QBTCA101AJ.z1p", "the model");
    vb::WriteAllText(vb::OutputPath(tmp / "QBTCA101AJ.s2p"), "another model");
    EXPECT_EQ(tmp.Read("qbtca101aj.z1p"), "precious");
    EXPECT_EQ(tmp.Read("QBTCA101AJ.z1p"), "the model\r\n");
    EXPECT_EQ(tmp.Read("QBTCA101AJ.s2p"), "another model");
    // A folder of another spelling is not the output's folder: the write finds none.
    ExpectVbError(vb::err::PathNotFound,
                  [&] { Write(tmp / "Touchstone/PartList/QBTCA101AJ.z1p", "the model"); });
    ExpectVbError(vb::err::PathNotFound, [&] {
      vb::WriteAllText(vb::OutputPath(tmp / "Touchstone/partlist/QBTCA101AJ.z1p"), "x");
    });
    EXPECT_EQ(tmp.Read("touchstone/partlist/QBTCA101AJ.z1p"), "the person's own");
    EXPECT_FALSE(vb::ExactNameIsFolder(vb::OutputPath(tmp / "Touchstone/PartList")));
    EXPECT_TRUE(vb::ExactNameIsFolder(vb::OutputPath(tmp / "touchstone/partlist")));
  }
}

TEST_F(ExactNames, AnOutputReplacesALinkUnderItsNameAndLeavesWhatItLeadsTo) {
  const std::string kept = tmp.Make("archive/QBT.z1p", "kept elsewhere");
  fs::create_symlink(kept, tmp / "QBT.z1p");
  fs::create_symlink(tmp / "nowhere", tmp / "Log.TXT");
  {
    const vb::ExactOutputNames exact;
    Write(tmp / "QBT.z1p", "the model");
    vb::Open(vb::OutputPath(tmp / "Log.TXT"), vb::OpenMode::Append, 2);
    vb::PrintTextLine(2, "a line");
    vb::Close(2);
  }
  EXPECT_EQ(tmp.Read("archive/QBT.z1p"), "kept elsewhere");
  EXPECT_FALSE(fs::is_symlink(tmp / "QBT.z1p"));
  EXPECT_EQ(tmp.Read("QBT.z1p"), "the model\r\n");
  EXPECT_EQ(tmp.Read("Log.TXT"), "a line\r\n");
  EXPECT_EQ(fs::status(tmp / "QBT.z1p").permissions() & fs::perms::others_write, fs::perms::none);
  // Outside a run a link keeps pointing where it did.
  fs::remove(tmp / "QBT.z1p");
  fs::create_symlink(kept, tmp / "QBT.z1p");
  Write(tmp / "QBT.z1p", "a save");
  EXPECT_TRUE(fs::is_symlink(tmp / "QBT.z1p"));
  EXPECT_EQ(tmp.Read("archive/QBT.z1p"), "a save\r\n");
}

TEST_F(ExactNames, AFolderUnderAnOutputsNameIsNamedInTheError) {
  fs::create_directories(tmp / "C0805C104K5RAC.z1p");
  const vb::ExactOutputNames exact;
  try {
    Write(tmp / "C0805C104K5RAC.z1p", "the model");
    ADD_FAILURE() << "a folder was written over";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::PathFileAccess);
    EXPECT_NE(e.Description().find("C0805C104K5RAC.z1p (a folder has its name)"), std::string::npos)
        << e.Description();
  }
  EXPECT_TRUE(vb::ExactNameIsFolder(vb::OutputPath(tmp / "C0805C104K5RAC.z1p")));
  fs::create_symlink(tmp / "C0805C104K5RAC.z1p", tmp / "Linked.z1p");
  EXPECT_TRUE(vb::ExactNameIsFolder(vb::OutputPath(tmp / "Linked.z1p")));
  EXPECT_FALSE(vb::ExactNameIsFolder(vb::OutputPath(tmp / "Missing.z1p")));
}

TEST_F(ExactNames, WhatStandsUnderANameIsToldWithoutReadingIt) {
  tmp.Make("other.z1p", "x");
  fs::create_directories(tmp / "Folder.z1p");
  fs::create_symlink(tmp / "other.z1p", tmp / "Link.z1p");
  const std::string file = tmp.Make("File.z1p", "12345");

  const vb::ExactEntry none = vb::LookExact(vb::OutputPath(tmp / "OTHER.z1p"));
  EXPECT_EQ(none.kind, vb::EntryKind::None);
  EXPECT_EQ(none.otherSpelling, "other.z1p");
  EXPECT_EQ(vb::LookExact(vb::OutputPath(tmp / "Folder.z1p")).kind, vb::EntryKind::Folder);
  EXPECT_EQ(vb::LookExact(vb::OutputPath(tmp / "Link.z1p")).kind, vb::EntryKind::Link);
  EXPECT_FALSE(vb::ExactNameTaken(vb::OutputPath(tmp / "LINK.z1p")));
  EXPECT_TRUE(vb::ExactNameTaken(vb::OutputPath(tmp / "Link.z1p")));
  const vb::ExactEntry found = vb::LookExact(vb::OutputPath(file));
  EXPECT_EQ(found.kind, vb::EntryKind::File);
  EXPECT_EQ(found.stamp.size, 5);
  EXPECT_EQ(found.realFolder, fs::canonical(tmp.path()).string());
  EXPECT_EQ(vb::LookExact(vb::OutputPath(tmp / "missing/x.z1p")).realFolder, "");
}

TEST_F(ExactNames, OnlyTheVeryFileFoundIsRemoved) {
  struct Case {
    const char* what;
    void (*change)(const TempFolder&);
    const char* why;  // "" when it is removed
  };
  const Case cases[] = {
      {"unchanged", [](const TempFolder&) {}, ""},
      {"content changed, same size",
       [](const TempFolder& t) { t.Make("run/A.z1p", "abcdE"); }, "it was changed since"},
      {"appended to", [](const TempFolder& t) { t.Make("run/A.z1p", "abcde and more"); },
       "it was changed since"},
      // The bytes decide: a copy of the same bytes is the same file to a run, and removing the
      // run's name of a file linked under another name leaves the other name its bytes.
      {"replaced by a copy of the same bytes",
       [](const TempFolder& t) {
         fs::copy_file(t / "run/A.z1p", t / "copy");
         fs::rename(t / "copy", t / "run/A.z1p");
       },
       ""},
      {"touched", [](const TempFolder& t) {
         fs::last_write_time(t / "run/A.z1p", fs::file_time_type::clock::now() + std::chrono::hours(1));
         fs::permissions(t / "run/A.z1p", fs::perms::owner_read, fs::perm_options::remove);
         fs::permissions(t / "run/A.z1p", fs::perms::owner_read, fs::perm_options::add);
       }, ""},
      {"a hard link made to it",
       [](const TempFolder& t) { fs::create_hard_link(t / "run/A.z1p", t / "mine"); }, ""},
      {"replaced by a copy of other bytes of its size",
       [](const TempFolder& t) {
         t.Make("copy", "abcdX");
         fs::rename(t / "copy", t / "run/A.z1p");
       },
       "it was changed since"},
      {"replaced by a link",
       [](const TempFolder& t) {
         fs::rename(t / "run/A.z1p", t / "elsewhere");
         fs::create_symlink(t / "elsewhere", t / "run/A.z1p");
       },
       "it is a link"},
      {"its folder moved and linked back",
       [](const TempFolder& t) {
         fs::rename(t / "run", t / "archive");
         fs::create_symlink(t / "archive", t / "run");
       },
       "its folder now leads elsewhere"},
      {"gone", [](const TempFolder& t) { fs::remove(t / "run/A.z1p"); }, "it is no longer there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    const std::string path = t.Make("run/A.z1p", "abcde");
    const vb::ExactEntry before = vb::LookExact(vb::OutputPath(path));
    ASSERT_EQ(before.kind, vb::EntryKind::File);
    const std::uint64_t digest = vb::DigestOfFile(vb::OutputPath(path)).value();
    // At once: a change within the same tick of the system's clock leaves the file's times as
    // they were, and its bytes must tell.
    c.change(t);
    std::string why;
    const bool removed =
        vb::RemoveIfStill(vb::OutputPath(path), before.stamp.size, digest, before.realFolder, why);
    EXPECT_EQ(removed, std::string(c.why).empty());
    EXPECT_EQ(why, c.why);
    if (removed) {
      EXPECT_FALSE(fs::exists(path));
    }
    // Whatever was not removed is still there as the change left it.
    if (!removed && std::string(c.why) != "it is no longer there") {
      EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    }
  }
}

TEST_F(ExactNames, AWriteKeepsTheDigestOfWhatItPutInPlace) {
  // Fed in pieces of any size, the digest is that of the bytes read back.
  std::string bytes;
  for (int k = 0; k < 5000; ++k) bytes += static_cast<char>('a' + k % 23);
  vb::ContentDigest pieces;
  for (std::size_t at = 0, n = 1; at < bytes.size(); at += n, n = n % 13 + 1) {
    pieces.Add(std::string_view(bytes).substr(at, n));
  }
  const std::string path = tmp.Make("whole.txt", bytes);
  EXPECT_EQ(pieces.Value(), vb::DigestOfFile(vb::OutputPath(path)).value());
  vb::ContentDigest other;
  other.Add(bytes.substr(0, bytes.size() - 1) + "b");
  EXPECT_NE(other.Value(), pieces.Value());

  tmp.Make("log.TXT", "earlier runs\r\n");
  {
    const vb::ExactOutputNames exact;
    Write(tmp / "model.z1p", bytes);
    vb::Open(vb::OutputPath(tmp / "log.TXT"), vb::OpenMode::Append, 2);
    vb::PrintTextLine(2, "this run");
    vb::Close(2);
  }
  EXPECT_EQ(vb::DigestOfWrite(vb::OutputPath(tmp / "model.z1p")), vb::DigestOfFile(vb::OutputPath(tmp / "model.z1p")));
  EXPECT_EQ(vb::DigestOfWrite(vb::OutputPath(tmp / "log.TXT")), vb::DigestOfFile(vb::OutputPath(tmp / "log.TXT")));
  // A file no write of a run put in place is read.
  EXPECT_EQ(vb::DigestOfWrite(vb::OutputPath(path)), vb::DigestOfFile(vb::OutputPath(path)));
  EXPECT_FALSE(vb::DigestOfFile(vb::OutputPath(tmp / "missing")).has_value());
}

}  // namespace
