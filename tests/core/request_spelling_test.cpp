// A request from the command line ("/T", "/N") names its part as the catalogue spells it, in its
// file's name and in the texts inside it, whatever the letter case the part number was typed in:
// every part the data files spell with a small letter ("W612A105M016AH6x10"), typed in capitals
// and in lower case. The spelling is the data files' as they are when the request runs: a record
// whose part number is spelled anew after the program was built, or after an earlier request of
// the same process, names the next request's files in its new spelling.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// Where a data file holds its records' part numbers, by the record layouts' byte offsets (read
// by this test alone): the record's length, the field's place and width, and whether the field
// is a film's "label - part number".
struct PartField {
  const char* file;
  std::size_t length, at, width;
  bool film;
};

const PartField kPartFields[] = {
    {"Data0.Dat", 117, 79, 35, false},  {"Data2.Dat", 117, 79, 35, false},
    {"Data3.Dat", 117, 79, 35, false},  {"Data4.Dat", 117, 79, 35, false},
    {"Data5.Dat", 117, 79, 35, false},  {"Data6.Dat", 117, 79, 35, false},
    {"Data7.Dat", 117, 79, 35, false},  {"Data8.Dat", 117, 79, 35, false},
    {"Data9.Dat", 117, 79, 35, false},  {"Data10.Dat", 117, 79, 35, false},
    {"Data11.Dat", 117, 79, 35, false}, {"Data12.Dat", 117, 79, 35, false},
    {"Data13.Dat", 117, 79, 35, false}, {"Data14.Dat", 117, 79, 35, false},
    {"Data15.Dat", 117, 79, 35, false}, {"Data16.Dat", 117, 79, 35, false},
    {"Data17.Dat", 117, 79, 35, false}, {"Data21.Dat", 117, 79, 35, false},
    {"Data22.Dat", 117, 79, 35, false}, {"Data1.Dat", 148, 78, 35, false},
    {"DataA.Dat", 82, 43, 35, true},    {"DataB.Dat", 82, 43, 35, true},
    {"DataC.Dat", 82, 43, 35, true},    {"DataD.Dat", 82, 43, 35, true},
    {"QBT.Dat", 82, 43, 35, true},      {"QBN.Dat", 82, 43, 35, true}};

std::string Trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string Capitals(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string SmallLetters(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every part number of the data files of `folder` that holds a small letter, once.
std::vector<std::string> SpelledWithSmallLetters(const fs::path& folder) {
  std::vector<std::string> spelled;
  for (const PartField& f : kPartFields) {
    const std::string bytes = vb::ReadAllText((folder / f.file).string());
    EXPECT_EQ(bytes.size() % f.length, 0u) << f.file;
    for (std::size_t r = 0; r + f.length <= bytes.size(); r += f.length) {
      std::string field = bytes.substr(r + f.at, f.width);
      if (f.film) field = field.substr(field.find('-') + 1);
      const std::string pn = Trimmed(field);
      if (pn != Capitals(pn) && std::find(spelled.begin(), spelled.end(), pn) == spelled.end()) {
        spelled.push_back(pn);
      }
    }
  }
  return spelled;
}

// Every spelling `text` holds of `pn`, read without regard to letter case.
std::vector<std::string> SpellingsOf(const std::string& pn, const std::string& text) {
  const std::string wanted = Capitals(pn);
  const std::string capitals = Capitals(text);
  std::vector<std::string> found;
  for (std::size_t at = capitals.find(wanted); at != std::string::npos;
       at = capitals.find(wanted, at + 1)) {
    found.push_back(text.substr(at, pn.size()));
  }
  return found;
}

// The names of the files of a folder.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The host of these requests: every message is kept and answered OK.
class KeepingHost : public vb::ScopedHost {
public:
  KeepingHost() : vb::ScopedHost(Mode::CommandLine) {}
  int MsgBox(const std::string& prompt, int, const std::string& title) override {
    said.push_back(title + ": " + prompt);
    return vb::vbOK;
  }
  std::vector<std::string> said;
};

class RequestSpellingTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    StartUp();
    started_ = TheVariables;
  }

  // One request of a program just started (its windows not yet made, its variables as the
  // start-up left them), given on the command line or typed into the chooser's box, run to its
  // end: what went wrong, "" when it wrote exactly `file` into `folder` (of CKTs) and said
  // nothing. The file is left for the caller to read.
  enum class Road { CommandLine, Box };
  std::string Request(const std::vector<std::string>& args, const std::string& folder,
                      const std::string& file, Road road = Road::CommandLine) {
    vb::UnloadAll();
    TheVariables = started_;
    KeepingHost host;
    const fs::path where = folder_ / "CKTs" / folder;
    for (const std::string& name : FileNames(where)) fs::remove(where / name);
    try {
      if (road == Road::Box) {
        frmCapType().txtCommandLine.SetText(args.at(0) + " " + args.at(1));
        frmCapType().txtCommandLine_LostFocus();
      } else {
        vb::App::SetCommandLine(args);
        ProcessCommandLine();
      }
    } catch (const vb::ProgramEnd&) {
    }
    vb::App::SetCommandLine({});
    if (!host.said.empty()) return "said " + host.said.front();
    if (!RequestSucceeded()) return "did not succeed";
    const std::vector<std::string> names = FileNames(where);
    if (names != std::vector<std::string>{file}) {
      std::string listed;
      for (const std::string& n : names) listed += " \"" + n + "\"";
      return "wrote" + (listed.empty() ? std::string(" nothing") : listed) + " in CKTs/" + folder;
    }
    return "";
  }

  // What is wrong with the texts of the file a request wrote, as to the part's spelling: every
  // mention of the part, in any letter case, is `spelled`, and there is one at least.
  std::string TextProblem(const std::string& folder, const std::string& file,
                          const std::string& spelled) const {
    const std::string text = vb::ReadAllText((folder_ / "CKTs" / folder / file).string());
    const std::vector<std::string> found = SpellingsOf(spelled, text);
    if (found.empty()) return file + " does not name the part";
    for (const std::string& s : found) {
      if (s != spelled) return file + " names the part " + s;
    }
    return "";
  }

  // The request's problems with its file and texts for part `spelled` typed as `typed`.
  std::string RequestProblem(const std::string& road, const std::string& typed,
                             const std::string& spelled) {
    const bool touchstone = road == "/T";
    const std::string folder = touchstone ? "Touchstone" : "NetList";
    const std::string file = spelled + (touchstone ? ".z1p" : ".CKT");
    std::string problem = Request({road, typed}, folder, file);
    if (problem.empty()) problem = TextProblem(folder, file, spelled);
    return problem.empty() ? "" : road + " " + typed + ": " + problem;
  }

  // Every record of data file `name` whose part number is `from` spelled `to` (of the same
  // length), as a person replacing a data file would leave it.
  void Respell(const std::string& name, const std::string& from, const std::string& to) const {
    ASSERT_EQ(from.size(), to.size());
    std::string bytes = vb::ReadAllText(appPath_ + name);
    int changed = 0;
    // A part number ends at the field's padding.
    for (std::size_t at = bytes.find(from + " "); at != std::string::npos;
         at = bytes.find(from + " ", at + 1)) {
      bytes.replace(at, from.size(), to);
      ++changed;
    }
    ASSERT_GT(changed, 0) << from << " in " << name;
    vb::WriteAllText(vb::OutputPath(appPath_ + name), bytes);
  }

  ProgramVariables started_;
};

TEST_F(RequestSpellingTest, EveryPartSpelledWithASmallLetterNamesItsFilesAsTheCatalogueDoes) {
  const std::vector<std::string> spelled = SpelledWithSmallLetters(folder_);
  ASSERT_FALSE(spelled.empty()) << "the catalogue spells parts with a small letter";
  std::vector<std::string> wrong;
  for (const std::string& pn : spelled) {
    for (const std::string& typed : {Capitals(pn), SmallLetters(pn)}) {
      for (const char* road : {"/T", "/N"}) {
        const std::string problem = RequestProblem(road, typed, pn);
        if (!problem.empty()) wrong.push_back(problem);
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << spelled.size() * 4
                             << " requests went wrong; the first: " << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// The roads beside the part's own name: pieces in parallel, a three-field netlist named after
// its part and conditions, a short form of the part number and an output name the request gives
// (both kept as typed, the texts naming the part as the catalogue spells it).
TEST_F(RequestSpellingTest, ARequestsOtherNamesKeepTheirRule) {
  const std::string part = "W612A105M016AH6x10";
  const struct {
    std::vector<std::string> args;
    const char* folder;
    std::string file;
  } kCases[] = {
      {{"/T", "w612a105m016ah6x10,25,0,100,,,3"}, "Touchstone", part + ".z1p"},
      {{"/N", "W612A105M016AH6X10,25,0,1000,,,3"}, "NetList", part + ".CKT"},
      {{"/N", "w612a105m016ah6x10,25,0,1000"}, "NetList", part + " @25C w0Vdc @1.000kHz.CKT"},
      {{"/T", "W612A105M016"}, "Touchstone", "W612A105M016.z1p"},
      {{"/T", "w612a105m016ah6x10,25,0,100,MYPART"}, "Touchstone", "MYPART.z1p"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ASSERT_EQ(Request(c.args, c.folder, c.file), "");
    EXPECT_EQ(TextProblem(c.folder, c.file, part), "");
  }
}

// A request typed into the chooser's box is the command line's: its part is named as the
// catalogue spells it.
TEST_F(RequestSpellingTest, ARequestTypedIntoTheChoosersBoxNamesItsPartAsTheCatalogueDoes) {
  const std::string part = "W612A105M016AH6x10";
  EXPECT_EQ(Request({"/T", "w612a105m016ah6x10"}, "Touchstone", part + ".z1p", Road::Box), "");
  EXPECT_EQ(TextProblem("Touchstone", part + ".z1p", part), "");
  EXPECT_EQ(Request({"/N", "W612A105M016AH6X10"}, "NetList", part + ".CKT", Road::Box), "");
  EXPECT_EQ(TextProblem("NetList", part + ".CKT", part), "");
}

// A record spelled anew after the build, and after a request of the same process: the next
// request names its files in the record's new spelling, a small letter gained or lost, in every
// family.
TEST_F(RequestSpellingTest, ARecordSpelledAnewNamesTheNextRequestsFilesInItsNewSpelling) {
  const struct {
    const char* file;
    const char* before;
    const char* after;
  } kRecords[] = {
      {"Data1.Dat", "W612A105M016AH6x10", "W612A105M016AH6X10"},  // a small letter lost
      {"Data1.Dat", "W610C106M016AT", "W610C106M016At"},          // a small letter gained
      {"Data3.Dat", "C0805C104K5RAC", "C0805C104K5RAc"},          // a ceramic part
      {"DataA.Dat", "ZEJ5.7_102J50", "ZEJ5.7_102j50"},            // a film part
  };
  for (const auto& r : kRecords) {
    SCOPED_TRACE(std::string(r.file) + " " + r.before + " -> " + r.after);
    for (const char* road : {"/T", "/N"}) {
      EXPECT_EQ(RequestProblem(road, Capitals(r.before), r.before), "");
    }
    Respell(r.file, r.before, r.after);
    for (const char* road : {"/T", "/N"}) {
      EXPECT_EQ(RequestProblem(road, Capitals(r.after), r.after), "");
      EXPECT_EQ(RequestProblem(road, SmallLetters(r.after), r.after), "");
    }
  }
}

// Among the ceramic records of one capacitance code, the part's own is found whatever its
// letter case, the record spelled as typed first: the slot, and so the request's files, take
// the spelling of the record that stands for the part, not of another of its value.
TEST_F(RequestSpellingTest, TheCeramicRecordOfThePartIsFoundInAnyLetterCase) {
  const struct {
    std::vector<std::string> records;  // one capacitance code, in list order
    const char* pn;
    vb::Long found;
  } kCases[] = {
      {{"C0805C104K1RAC", "C0805C104K5RAc"}, "C0805C104K5RAC", 1},
      {{"C0805C104K1RAC", "C0805C104K5RAC"}, "C0805C104K5RAC", 1},
      {{"C0805C104K5RAc", "C0805C104K5RAC"}, "C0805C104K5RAC", 1},
      {{"C0805C104K1RAC", "c0805c104k5rac"}, "C0805C104K5RAC", 1},
      {{"C0805C104K1RAC", "C0805C104K3RAC"}, "C0805C104K5RAC", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.records.back());
    frmCermCVDForm& window = frmCermCVD();
    window.lstCapList.Clear();
    CerList.ReDim(0, static_cast<long>(c.records.size()) - 1);
    for (std::size_t k = 0; k < c.records.size(); ++k) {
      CerList(static_cast<long>(k)).PartType = c.records[k];
      CerList(static_cast<long>(k)).CapCodeNum = 104;
      window.lstCapList.AddItem("0.1uF - " + c.records[k]);
    }
    EXPECT_EQ(CermRecordForPN(c.pn, 0), c.found);
  }
}

}  // namespace
}  // namespace lunor::testing
