// Every part number of every data file the program ships, on the roads a person gives one: a
// request on the command line ("/T" and "/N", each from a freshly started program, in process)
// and the chooser's part-number box. Each part is modelled from its own record, or refused for a
// reason of its part number's shape: the military ("CDR...") and stacked ("Q9...") families,
// whose part numbers the recognition does not take (a military number has a letter where every
// ceramic shape asks for a digit; a stacked number never begins with its style's caption
// "Q9x_10" ...).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cmdline_fixture.h"
#include "core/PartTempRange.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_ModelElements.h"
#include "platform/vb/Like.h"
#include "selection/frmCapType.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// One part of the catalogue, read from its data file by this test alone (the byte offsets of
// the record layouts), with the values a slot takes from the record unchanged.
struct CataloguePart {
  std::string pn;
  float ratedV = 0;
  float esl = 0;
  float minEsr = 0;
};

struct DataFile {
  const char* name;
  char family;  // 'C' ceramic, 'T' tantalum/aluminium, 'F' film
};

void PrintTo(const DataFile& f, std::ostream* out) { *out << f.name; }

const DataFile kDataFiles[] = {
    {"Data0.Dat", 'C'},  {"Data2.Dat", 'C'},  {"Data3.Dat", 'C'},  {"Data4.Dat", 'C'},
    {"Data5.Dat", 'C'},  {"Data6.Dat", 'C'},  {"Data7.Dat", 'C'},  {"Data8.Dat", 'C'},
    {"Data9.Dat", 'C'},  {"Data10.Dat", 'C'}, {"Data11.Dat", 'C'}, {"Data12.Dat", 'C'},
    {"Data13.Dat", 'C'}, {"Data14.Dat", 'C'}, {"Data15.Dat", 'C'}, {"Data16.Dat", 'C'},
    {"Data17.Dat", 'C'}, {"Data21.Dat", 'C'}, {"Data22.Dat", 'C'}, {"Data1.Dat", 'T'},
    {"DataA.Dat", 'F'},  {"DataB.Dat", 'F'},  {"DataC.Dat", 'F'},  {"DataD.Dat", 'F'},
    {"QBT.Dat", 'F'},    {"QBN.Dat", 'F'}};

float SingleAt(const std::string& record, std::size_t offset) {
  float v = 0;
  std::memcpy(&v, record.data() + offset, sizeof v);
  return v;
}

std::string Trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::vector<CataloguePart> ReadParts(const fs::path& path, char family) {
  const std::string bytes = vb::ReadAllText(path.string());
  const std::size_t length = family == 'C' ? 117 : family == 'T' ? 148 : 82;
  EXPECT_GT(bytes.size(), 0u) << path;
  EXPECT_EQ(bytes.size() % length, 0u) << path;
  std::vector<CataloguePart> parts;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    const std::string r = bytes.substr(at, length);
    CataloguePart p;
    if (family == 'C') {
      p = {Trimmed(r.substr(79, 35)), SingleAt(r, 34), SingleAt(r, 18), SingleAt(r, 14)};
    } else if (family == 'T') {
      p = {Trimmed(r.substr(78, 35)), SingleAt(r, 22), SingleAt(r, 74), SingleAt(r, 10)};
    } else {
      // The label, a dash, then the part number.
      const std::string label = r.substr(43, 35);
      p = {Trimmed(label.substr(label.find('-') + 1)), SingleAt(r, 39), SingleAt(r, 23),
           SingleAt(r, 15)};
    }
    parts.push_back(p);
  }
  return parts;
}

// Why a road refuses a part number of a family it does not take: the road ("/T", "/N", "box"),
// the part numbers, and the message it gives (each a failure its recognition names).
struct Refusal {
  const char* road;
  const char* pattern;
  const char* message;
};
constexpr const char* kNotRecognised =
    "Not Recognised as Al/Tantalum or Ceramic Part Numbers, or as NetList or Ascii Request!";
const Refusal kRefusals[] = {
    // No ceramic shape has a letter third; nor has any other family's.
    {"/T", "CDR*", kNotRecognised},
    {"/N", "CDR*", kNotRecognised},
    {"box", "CDR*", kNotRecognised},
    // Ceramic shapes, but no style button's caption begins with the first five characters.
    {"/T", "Q9[CQRX]*", "Cannot find Style Button."},
    {"/N", "Q9*", "Cannot find Style Button."},
    // The Touchstone request takes any other "Q" number for a film one: no film size.
    {"/T", "Q9*", "Cannot select size from part number."},
    // The box takes "C?##*" for a ceramic and "[ZQYU][A-Z][A-Z]*" for a film number only.
    {"box", "Q9*", kNotRecognised},
};

const Refusal* RefusalOf(const std::string& road, const std::string& pn) {
  for (const Refusal& r : kRefusals) {
    if (road == r.road && vb::Like(pn, r.pattern)) return &r;
  }
  return nullptr;
}

// The host of the walk: every message is kept and answered OK.
class KeepingHost : public vb::ScopedHost {
public:
  KeepingHost() : vb::ScopedHost(Mode::CommandLine) {}
  int MsgBox(const std::string& prompt, int, const std::string& title) override {
    messages.push_back(prompt);
    titles.push_back(title);
    return vb::vbOK;
  }
  void Clear() {
    messages.clear();
    titles.clear();
  }
  std::vector<std::string> messages;
  std::vector<std::string> titles;
};

class CatalogueWalkTest : public CommandLineTest, public ::testing::WithParamInterface<DataFile> {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    parts_ = ReadParts(folder_ / GetParam().name, GetParam().family);
    StartUp();
    started_ = TheVariables;
  }

  // A program just started: its windows not yet made, its variables as the start-up left them.
  void FreshProgram() {
    vb::UnloadAll();
    TheVariables = started_;
    said_.Clear();
  }

  // What is wrong with slot `slot` for part `p`: its part number, and the values it takes from
  // the record as they stand (a "YB" film's terminals are taken off its inductance and ESR).
  static std::string SlotProblem(vb::Integer slot, const CataloguePart& p) {
    if (PN(slot) != p.pn) return "slot " + std::to_string(slot) + " holds " + PN(slot);
    if (VoltLimit(slot) != p.ratedV) return "rated " + vb::CStr(VoltLimit(slot));
    if (!vb::Like(p.pn, "YB*") && (ESL(slot) != p.esl || MinESR(slot) != p.minEsr)) {
      return "ESL " + vb::CStr(ESL(slot)) + ", ESR " + vb::CStr(MinESR(slot));
    }
    return "";
  }

  // A fresh program with part `p` in slot 1 as a Touchstone request opens it; a refusal is
  // put down as wrong.
  bool OpenedByRequest(const CataloguePart& p, std::vector<std::string>& wrong) {
    FreshProgram();
    vb::App::SetCommandLine({"/T", p.pn});
    try {
      ParseCommandLine();
    } catch (const vb::ProgramEnd&) {
    }
    if (!BatchMode) wrong.push_back(p.pn + ": refused: " + Told());
    return BatchMode != 0;
  }

  std::string Told() const {
    return said_.messages.empty() ? "(nothing said)"
                                  : said_.titles.front() + ": " + said_.messages.front();
  }

  KeepingHost said_;
  std::vector<CataloguePart> parts_;
  ProgramVariables started_;
};

TEST_P(CatalogueWalkTest, EveryRequestModelsItsPartOrRefusesAFamilyItDoesNotTake) {
  std::vector<std::string> wrong;
  for (const CataloguePart& p : parts_) {
    for (const char* road : {"/T", "/N"}) {
      FreshProgram();
      vb::App::SetCommandLine({road, p.pn});
      bool ended = false;
      try {
        ParseCommandLine();
      } catch (const vb::ProgramEnd&) {
        ended = true;
      }
      const std::string where = std::string(road) + " " + p.pn + ": ";
      if (const Refusal* refusal = RefusalOf(road, p.pn)) {
        if (!ended || said_.messages.empty() || said_.messages.front() != refusal->message) {
          wrong.push_back(where + "refused by " + Told() + (ended ? "" : ", and went on"));
        }
        continue;
      }
      if (ended || !BatchMode) {
        wrong.push_back(where + "refused: " + Told());
        continue;
      }
      std::string problem = SlotProblem(1, p);
      // What the request goes on to work out: the part's impedance over the sweep.
      if (problem.empty() && (!CalculateAllPieces(CurveNeeds::Impedance) ||
                              !std::isfinite(ZMag(1, 0)) || !(ZMag(1, LastPt) > 0))) {
        problem = "no impedance worked out";
      }
      if (problem.empty() && !said_.messages.empty()) problem = "said " + Told();
      if (!problem.empty()) wrong.push_back(where + problem);
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " parts went wrong; the first: " << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// Every part's model is one every file can hold (no element value a netlist refuses, anywhere in
// the sweep of its Touchstone file) at the edges of what a person may ask for it: the coldest
// and the hottest temperature of its normal range (its own highest where that lies above the
// family's), each with no bias and with the most bias the part takes there.
TEST_P(CatalogueWalkTest, EveryPartsModelCanBeWrittenAtTheEdgesOfItsRange) {
  std::vector<std::string> wrong;
  for (const CataloguePart& p : parts_) {
    if (RefusalOf("/T", p.pn) || !OpenedByRequest(p, wrong)) continue;
    const vb::Integer hottest = std::max<vb::Integer>(TempRangeHi, MaxTemp(1));
    for (const vb::Integer t : {TempRangeLo, hottest}) {
      for (const bool biased : {false, true}) {
        TempC(1) = t;
        BiasV(1) = 0;
        if (biased) BiasV(1) = BiasCeiling(1);
        MultiPlotMode = 0;
        const std::string where = p.pn + " at " + std::to_string(t) + "\xB0" "C, " +
                                  vb::CStr(BiasV(1)) + " V: ";
        if (!CalculateAllPieces()) {
          wrong.push_back(where + "not calculated: " + Told());
          continue;
        }
        const ModelValueFault fault = SlotModelFault(1);
        if (!fault.element.empty()) wrong.push_back(where + fault.element + " " + fault.what);
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " parts went wrong; the first: " << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// Far beyond a part's temperature range the model of the part gives values no part has: a
// leakage beyond a Single, resistances that vanish or overflow at some frequency. At every
// temperature a request or the window takes, every file of the model gives one verdict: a
// Touchstone request's sweep and a netlist request's one frequency are refused together or
// not at all; and a model that is not refused gives curves of what a part has wherever a file
// takes its values from: finite, an impedance, an ESR and a conductance above zero, the
// S-parameters of a passive part (never above 0 dB), an ESR at self-resonance above zero.
TEST_P(CatalogueWalkTest, AModelIsRefusedByEveryFileOrHoldsOnlyWhatAPartHas) {
  std::vector<std::string> wrong;
  for (const CataloguePart& p : parts_) {
    if (RefusalOf("/T", p.pn) || !OpenedByRequest(p, wrong)) continue;
    const vb::Integer hottest = std::max<vb::Integer>(TempRangeHi, MaxTemp(1));
    for (const vb::Integer t : {vb::Integer(-273), hottest, vb::Integer(1000), vb::Integer(3300),
                                vb::Integer(5000), vb::Integer(32767)}) {
      const std::string where = p.pn + " at " + std::to_string(t) + "\xB0" "C: ";
      TempC(1) = t;
      BiasV(1) = 0;
      MultiPlotMode = 0;
      // The netlist at 100 Hz, the first frequency of the Touchstone sweep.
      NetListMode = vb::True;
      FixedFreq = 100;
      const bool netList = CalculateAllPieces();
      const ModelValueFault atOneFrequency = SlotModelFault(1);
      NetListMode = vb::False;
      FixedFreq = 0;
      Fstart = 100;
      Fstop = 1e8f;
      if (!netList || !CalculateAllPieces()) {
        wrong.push_back(where + "not calculated: " + Told());
        continue;
      }
      const ModelValueFault overTheSweep = SlotModelFault(1);
      if (overTheSweep.element.empty() != atOneFrequency.element.empty()) {
        wrong.push_back(where + "the sweep's verdict \"" + overTheSweep.element + " " +
                        overTheSweep.what + "\", one frequency's \"" + atOneFrequency.element +
                        " " + atOneFrequency.what + "\"");
        continue;
      }
      if (!overTheSweep.element.empty()) continue;
      std::string what;
      for (vb::Integer i = 0; i <= LastPt && what.empty(); ++i) {
        const std::string at = " at " + vb::CStr(Freq(i)) + " Hz";
        if (!(ZMag(1, i) > 0) || !std::isfinite(ZMag(1, i))) what = "|Z| " + vb::CStr(ZMag(1, i)) + at;
        if (!(EsrCurve(1, i) > 0) || !std::isfinite(EsrCurve(1, i))) what = "ESR " + vb::CStr(EsrCurve(1, i)) + at;
        if (!std::isfinite(XCurve(1, i))) what = "X " + vb::CStr(XCurve(1, i)) + at;
        if (!(GCurve(1, i) > 0)) what = "G " + vb::CStr(GCurve(1, i)) + at;
        if (!(S11dBCurve(1, i) <= 0) || !(S21dBCurve(1, i) <= 0)) {
          what = "S11 " + vb::CStr(S11dBCurve(1, i)) + " dB, S21 " + vb::CStr(S21dBCurve(1, i)) +
                 " dB" + at;
        }
      }
      if (what.empty() && !(ZatSR(1) > 0 && std::isfinite(ZatSR(1)))) {
        what = "ESR at self-resonance " + vb::CStr(ZatSR(1));
      }
      if (!what.empty()) wrong.push_back(where + what);
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " models went wrong; the first: " << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// Ten part numbers at a time, typed into the box of a freshly started program: the refused ones
// are dropped with the reason, the others fill the slots in their order.
TEST_P(CatalogueWalkTest, TheChoosersBoxPlacesEveryPartOrRefusesAFamilyItDoesNotTake) {
  std::vector<std::string> wrong;
  for (std::size_t first = 0; first < parts_.size(); first += 10) {
    std::string typed;
    std::vector<const CataloguePart*> placed;
    std::vector<std::string> reasons;
    for (std::size_t k = first; k < first + 10 && k < parts_.size(); ++k) {
      typed += (typed.empty() ? "" : " ") + parts_[k].pn;
      if (const Refusal* refusal = RefusalOf("box", parts_[k].pn)) {
        reasons.push_back(refusal->message);
      } else {
        placed.push_back(&parts_[k]);
      }
    }
    FreshProgram();
    frmCapType().txtCommandLine.SetText(typed);
    frmCapType().txtCommandLine_LostFocus();
    std::string problem;
    if (said_.messages != reasons) {
      problem = std::to_string(said_.messages.size()) + " messages, the first " + Told();
    } else if (!placed.empty() && PieceCount != static_cast<vb::Integer>(placed.size())) {
      problem = std::to_string(PieceCount) + " slots";
    }
    for (std::size_t k = 0; problem.empty() && k < placed.size(); ++k) {
      problem = SlotProblem(static_cast<vb::Integer>(k + 1), *placed[k]);
    }
    if (!problem.empty()) wrong.push_back("\"" + typed + "\": " + problem);
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " entries went wrong; the first: "
                             << wrong.front();
}

// A request models one part: every part of the catalogue given together with a part of each
// family, after it and before it, in one argument after a blank, as an argument of its own or
// typed into the chooser's box, is refused on every switch, naming the second part number,
// before either part is looked at. So every part number of the catalogue counts as a second
// part number, and the part of every family given first leaves the refusal to the second.
TEST_P(CatalogueWalkTest, ARequestOfTwoPartNumbersIsRefusedNamingTheSecond) {
  const char* const others[] = {"C0805C104K5RAC", "W610D106M016AT", "J358Y106M016ZT",
                                "ZEJ5.7_104J50", "QBTCA101AJ"};
  const char* const kinds[] = {"/T", "/N", "/SIMPLIS", "/A", "/S"};
  enum class Road { OneArgument, TwoArguments, Box };
  std::vector<std::string> wrong;
  std::size_t turn = 0;
  for (const CataloguePart& p : parts_) {
    const std::string pn = vb::UCase(p.pn);
    const std::string other = others[turn % std::size(others)];
    const std::string kind = kinds[turn % std::size(kinds)];
    const Road road = static_cast<Road>(turn % 3);
    ++turn;
    for (const auto& [first, second] : {std::pair(other, pn), std::pair(pn, other)}) {
      FreshProgram();
      std::string typed = kind + " " + first + " " + second;
      bool ended = false;
      try {
        if (road == Road::Box) {
          frmCapType().txtCommandLine.SetText(typed);
          frmCapType().txtCommandLine_LostFocus();
        } else {
          vb::App::SetCommandLine(road == Road::OneArgument
                                      ? std::vector<std::string>{kind, first + " " + second}
                                      : std::vector<std::string>{kind, first, second});
          ParseCommandLine();
        }
      } catch (const vb::ProgramEnd&) {
        ended = true;
      }
      const std::string refusal = "A request takes one part number: \"" + second + "\" after \"" +
                                  first + "\" is another. Give each part a request of its own.";
      if (!ended || RequestSucceeded() || said_.messages != std::vector<std::string>{refusal}) {
        wrong.push_back(typed + (road == Road::Box ? " (box)" : "") + ": " +
                        (ended ? "" : "went on, ") + std::to_string(said_.messages.size()) +
                        " said, the first " + Told());
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " requests went wrong; the first: "
                             << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// A request typed into the chooser's box is carried out (and ends the program) or says why it
// is not, whatever its kind: walked with the part number of every part of the catalogue, each
// with one character changed or cut short (most of them name no part the catalogue holds), the
// kind, the place and the character drawn in turn.
TEST_P(CatalogueWalkTest, ABoxRequestIsCarriedOutOrSaysWhyNot) {
  const std::string swaps = "09ZXAR_.";
  const char* const kinds[] = {"/S", "/N", "/T", "/A", "/SIMPLIS"};
  std::minstd_rand draw(20261214);
  std::vector<std::string> silent;
  for (const CataloguePart& p : parts_) {
    std::string pn = p.pn;
    const std::size_t at = draw() % (pn.size() + 1);
    if (at == pn.size()) {
      pn.pop_back();
    } else {
      const char swap = swaps[draw() % swaps.size()];
      pn[at] = swap != pn[at] ? swap : swaps[(swaps.find(swap) + 1) % swaps.size()];
    }
    const std::string typed = std::string(kinds[draw() % std::size(kinds)]) + " " + pn;
    FreshProgram();
    frmCapType().txtCommandLine.SetText(typed);
    bool ended = false;
    try {
      frmCapType().txtCommandLine_LostFocus();
    } catch (const vb::ProgramEnd&) {
      ended = true;
    }
    if ((ended && RequestSucceeded()) || !said_.messages.empty()) continue;
    silent.push_back(typed + (ended ? " (the program ended)" : " (back at the chooser)"));
  }
  EXPECT_TRUE(silent.empty()) << silent.size() << " requests said nothing; the first: "
                              << silent.front()
                              << (silent.size() > 1 ? "; the last: " + silent.back() : "");
}

// The normal temperature range a request holds its part to is the one the graph window shows
// for the part (its temperature menu's hottest and coldest items, once the part is placed
// through the chooser's box): every request says a temperature outside it is outside it,
// naming both limits, on the roads "/T" (a degree below the range and a degree above), "/N"
// (below) and "/SIMPLIS" (above).
TEST_P(CatalogueWalkTest, EveryRequestNamesTheRangeTheWindowShowsForItsPart) {
  std::vector<std::string> wrong;
  for (const CataloguePart& p : parts_) {
    if (RefusalOf("box", p.pn) || RefusalOf("/T", p.pn) || RefusalOf("/N", p.pn)) continue;
    FreshProgram();
    frmCapType().txtCommandLine.SetText(p.pn);
    frmCapType().txtCommandLine_LostFocus();
    if (PieceCount != 1 || PN(1) != p.pn) {
      wrong.push_back(p.pn + ": not placed through the box: " + Told());
      continue;
    }
    const frmGraphForm& graph = frmGraph();
    const std::string hi = graph.mnuTempCk(0).Caption(), lo = graph.mnuTempCk(2).Caption();
    const int highest = std::stoi(hi), lowest = std::stoi(lo);
    const std::string range =
        "Normal application temperature is from " + lo + "\r\nthrough " + hi + ".";
    const std::pair<const char*, int> requests[] = {
        {"/T", lowest - 1}, {"/T", highest + 1}, {"/N", lowest - 1}, {"/SIMPLIS", highest + 1}};
    for (const auto& [road, t] : requests) {
      FreshProgram();
      vb::App::SetCommandLine({road, p.pn + "," + std::to_string(t)});
      try {
        ParseCommandLine();
      } catch (const vb::ProgramEnd&) {
      }
      const std::string title = t < lowest ? "Temp <" + lo : "Temp >+" + hi;
      const std::string where =
          std::string(road) + " " + p.pn + " at " + std::to_string(t) + "\xB0" "C: ";
      if (!BatchMode) {
        wrong.push_back(where + "refused: " + Told());
      } else if (said_.messages.size() != 1 || said_.titles.front() != title ||
                 said_.messages.front().rfind(range, 0) != 0) {
        wrong.push_back(where + std::to_string(said_.messages.size()) + " said, the first " +
                        Told() + "; the window shows " + lo + " to " + hi);
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " requests went wrong; the first: "
                             << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

// A part's own normal range worked out from its slot's fields alone (family, dielectric, part
// number), which is what its curves and ripple tables are limited by in a plot of any parts, is
// the range a request for the part alone holds it to.
TEST_P(CatalogueWalkTest, EveryPartsOwnRangeByItsFieldsIsTheRangeItsRequestHoldsItTo) {
  std::vector<std::string> wrong;
  for (const CataloguePart& p : parts_) {
    if (RefusalOf("/T", p.pn) || !OpenedByRequest(p, wrong)) continue;
    const std::optional<NormalTempRange> own = SlotPartRange(1);
    const std::string request =
        "the request's " + std::to_string(TempRangeLo) + " to " + std::to_string(TempRangeHi);
    if (!own) {
      wrong.push_back(p.pn + ": no range of its own, " + request);
    } else if (own->low != TempRangeLo || own->high != TempRangeHi) {
      wrong.push_back(p.pn + ": its own " + std::to_string(own->low) + " to " +
                      std::to_string(own->high) + ", " + request);
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " parts went wrong; the first: " << wrong.front()
                             << (wrong.size() > 1 ? "; the last: " + wrong.back() : "");
}

INSTANTIATE_TEST_SUITE_P(EveryDataFile, CatalogueWalkTest, ::testing::ValuesIn(kDataFiles),
                         [](const ::testing::TestParamInfo<DataFile>& info) {
                           std::string name = info.param.name;
                           name[name.find('.')] = '_';
                           return name;
                         });

// The walk covers the catalogue as the program folder has it: no part data file is left out.
TEST(CatalogueWalkFiles, EveryPartDataFileOfTheProgramFolderIsWalked) {
  std::set<std::string> walked, shipped;
  for (const DataFile& f : kDataFiles) walked.insert(f.name);
  for (const auto& e : fs::directory_iterator(LUNOR_PROGRAM_DIR)) {
    const std::string name = e.path().filename().string();
    if (vb::Like(name, "Data*.Dat") || vb::Like(name, "QB[NT].Dat")) shipped.insert(name);
  }
  EXPECT_EQ(walked, shipped);
}

}  // namespace
}  // namespace lunor::testing
