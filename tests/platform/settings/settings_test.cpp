/*
 * Checks the settings store, which keeps values as key=value lines under [section] headings in a
 * text file. The fixture points LUNOR_SETTINGS_FILE at a file in a temporary folder, so tests
 * start without saved values and leave the user's own settings alone. Results are read back
 * through GetSetting or, where the exact layout matters, from the file's bytes. ScopedEnv restores
 * the environment when a test ends.
 */
#include "platform/settings/Settings.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/files_fixture.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;

// Sets an environment variable for the scope and puts back what was there before.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for the scope instead of setting it.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::string old_;
};

class SettingsTest : public ::testing::Test {
protected:
  // The order of these members matters: the path is built from the folder and the variable from
  // the path. Destruction runs backwards, so the variable is restored before the folder goes.
  TempFolder tmp;
  std::string file = tmp / "settings.ini";
  ScopedEnv env{"LUNOR_SETTINGS_FILE", file.c_str()};
};

TEST_F(SettingsTest, DefaultWhenNothingIsSaved) {
  EXPECT_EQ(vb::GetSetting("MSInfo", "Path", "none"), "none");
  EXPECT_EQ(vb::GetSetting("MSInfo", "Path"), "");
  // Reading alone must not create the file.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsTest, SavedValuesAreFoundWhateverTheCase) {
  vb::SaveSetting("MSInfo", "Path", "/opt/info tool=x");
  vb::SaveSetting("Update", "Next", "2024-01-05");
  vb::SaveSetting("msinfo", "PATH", "/usr/bin/info");
  EXPECT_EQ(vb::GetSetting("MSINFO", "path"), "/usr/bin/info");
  EXPECT_EQ(vb::GetSetting("update", "next", "x"), "2024-01-05");
  // Saving under "msinfo" and "PATH" replaced the value in place; the first spelling of both names
  // and the order of sections stay.
  EXPECT_EQ(tmp.Read("settings.ini"),
            "[MSInfo]\r\nPath=/usr/bin/info\r\n[Update]\r\nNext=2024-01-05\r\n");
  vb::SaveSetting("MSInfo", "Args", "a=b");
  // The first "=" ends the key, so a value may contain more of them.
  EXPECT_EQ(vb::GetSetting("MSInfo", "Args"), "a=b");
}

TEST_F(SettingsTest, OnlyTheSettingsFileRemainsAfterSaving) {
  vb::SaveSetting("A", "k", "v");
  vb::SaveSetting("A", "k", "w");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) {
    // Fails if a save leaves a temporary or backup file beside the settings.
    EXPECT_EQ(e.path().filename(), "settings.ini");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, DeleteKeysAndSections) {
  vb::SaveSetting("A", "one", "1");
  vb::SaveSetting("A", "two", "2");
  vb::SaveSetting("B", "three", "3");
  vb::DeleteSetting("a", "ONE");
  EXPECT_EQ(vb::GetSetting("A", "one", "gone"), "gone");
  EXPECT_EQ(vb::GetSetting("A", "two"), "2");
  vb::DeleteSetting("A", "two");
  // Deleting the last key of a section takes its heading away too.
  EXPECT_EQ(tmp.Read("settings.ini"), "[B]\r\nthree=3\r\n");
  vb::SaveSetting("C", "x", "1");
  // Without a key the whole section goes.
  vb::DeleteSetting("B");
  EXPECT_EQ(tmp.Read("settings.ini"), "[C]\r\nx=1\r\n");
  // Deleting from a section that does not exist raises no error and changes nothing else.
  vb::DeleteSetting("Missing", "x");
  EXPECT_EQ(vb::GetSetting("C", "x"), "1");
}

TEST_F(SettingsTest, ReadsAFileWrittenByHandWithLineFeeds) {
  // Lines before the first heading and lines without "=" are passed over, so "plain" below gives
  // the default.
  tmp.Make("settings.ini", "stray line\n[Sec]\nkey=value\n\nplain\n[Other]\nkey=2\n");
  EXPECT_EQ(vb::GetSetting("Sec", "key"), "value");
  EXPECT_EQ(vb::GetSetting("Sec", "plain", "d"), "d");
  EXPECT_EQ(vb::GetSetting("Other", "key"), "2");
}

TEST_F(SettingsTest, TextsThatCannotBeStoredAreRefused) {
  // Each of these would read back differently: a line break splits the value, "=" ends the key
  // early and "]" closes the heading early.
  ExpectVbError(vb::err::InvalidCall, [] { vb::SaveSetting("A", "k", "two\r\nlines"); });
  ExpectVbError(vb::err::InvalidCall, [] { vb::SaveSetting("A", "k=1", "v"); });
  ExpectVbError(vb::err::InvalidCall, [] { vb::SaveSetting("A]", "k", "v"); });
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SettingsFile, LivesInTheProgramFolderUnlessNamed) {
  TempFolder tmp;
  // Unsetting this variable makes the path fall back to the program folder, named by the next one.
  ScopedEnv named("LUNOR_SETTINGS_FILE", nullptr);
  ScopedEnv folder("LUNOR_APP_PATH", tmp.path().c_str());
  EXPECT_EQ(vb::SettingsFilePath(), tmp / "LUNOR_Spice.ini");
  vb::SaveSetting("S", "k", "v");
  EXPECT_TRUE(std::filesystem::exists(tmp / "LUNOR_Spice.ini"));
}

}  // namespace
