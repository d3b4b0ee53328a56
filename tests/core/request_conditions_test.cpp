// The conditions of a netlist request as its file states them: a name made of the conditions
// names those the model holds (a field left empty takes the part's own); at any temperature a
// request takes, the netlist written holds no resistance of zero or below and no negative
// inductance, or the request is refused naming the temperature; and the range message's title
// names the limit the temperature passed.
#include <filesystem>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "platform/vb/Like.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// The netlists of the request folder, by name.
std::vector<std::string> NetLists(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The text between `before` and `after` in `text` ("" when either is missing).
std::string Between(const std::string& text, const std::string& before, const std::string& after) {
  const std::size_t b = text.find(before);
  if (b == std::string::npos) return "";
  const std::size_t e = text.find(after, b + before.size());
  if (e == std::string::npos) return "";
  return text.substr(b + before.size(), e - b - before.size());
}

class RequestConditionsTest : public CommandLineTest {
protected:
  fs::path NetListFolder() const { return folder_ / "CKTs" / "NetList"; }

  // What a request did, started as a fresh program: whether it wrote `file`, and the refusal
  // it said ("" when none).
  struct Outcome {
    bool written = false;
    std::string said;
  };
  Outcome Request(const std::string& kind, const std::string& fields, const fs::path& file) {
    if (fs::exists(file)) fs::remove(file);
    ResetProgramState();
    vb::UnloadAll();
    vb::ScopedHost said(vb::HeadlessHost::Mode::CommandLine);
    EXPECT_TRUE(Run({kind, fields}));
    Outcome o;
    o.written = fs::exists(file);
    EXPECT_EQ(o.written, RequestSucceeded()) << fields;
    for (const auto& m : said.Log()) {
      if (m.text.find("was not written") != std::string::npos) o.said = m.text;
    }
    return o;
  }
  // A netlist request of pn at t °C without bias, at 1 MHz, into "PROBE.CKT" (the command line
  // is read in capitals).
  Outcome NetListAt(const std::string& pn, int t) {
    return Request("/N", pn + "," + std::to_string(t) + ",0,1000000,probe", ProbeFile());
  }
  fs::path ProbeFile() const { return NetListFolder() / "PROBE.CKT"; }
};

// Three fields, some left empty: the file's name states the temperature, bias and frequency its
// netlist states (its "* Temp@" line, read here on its own).
TEST_F(RequestConditionsTest, ANameOfTheConditionsStatesThoseTheModelHolds) {
  struct Case {
    std::string pn, fields;
  };
  const Case cases[] = {{kCeramicPN, ",2.5,1000000"}, {kCeramicPN, ",,1000000"},
                        {kCeramicPN, "85,2.5,1000000"}, {kTantalumPN, ",,1000000"},
                        {kFilmPN, ",,1000000"},        {kFilmPN, "-40,,100000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pn + "," + c.fields);
    for (const auto& e : fs::directory_iterator(NetListFolder())) fs::remove(e.path());
    ResetProgramState();
    vb::UnloadAll();
    vb::ScopedHost said(vb::HeadlessHost::Mode::CommandLine);
    ASSERT_TRUE(Run({"/N", c.pn + "," + c.fields}));
    const std::vector<std::string> names = NetLists(NetListFolder());
    ASSERT_EQ(names.size(), 1u);
    const std::string& name = names[0];
    const std::string stated = FileLines((NetListFolder() / name).string()).at(1);
    // "PN @25C w2.5Vdc @1.000MHz.CKT" and "* Temp@ 25°C, Bias@ 2.5Vdc , Center Freq@ 1.000MHz".
    EXPECT_EQ(Between(name, " @", "C w"), Between(stated, "Temp@ ", "\xB0" "C")) << name;
    EXPECT_EQ(Between(name, "C w", "Vdc"), Between(stated, "Bias@ ", "Vdc")) << name;
    EXPECT_EQ(Between(name, "Vdc @", ".CKT"), stated.substr(stated.find("Freq@ ") + 6)) << name;
  }
}

// A request that gives no temperature models its part at the temperature its family starts at:
// 25 degC (a film part 20 degC, but 25 degC on a Touchstone request), on every switch, never at
// the 0 degC a netlist of a tantalum or aluminium part came to; a typed 0 degC stays. The bias
// given none is 0 V. Read from the netlist's own "* Temp@" line where one is written.
TEST_F(RequestConditionsTest, ARequestGivingNoTemperatureTakesItsFamilysOwn) {
  struct Case {
    std::string pn;
    int own, touchstone;
  };
  const Case cases[] = {{kCeramicPN, 25, 25},
                        {kTantalumPN, 25, 25},
                        {"J358Y106M016ZT", 25, 25},
                        {"W830A685M2R5ZT", 25, 25},
                        {kFilmPN, 20, 25}};
  for (const Case& c : cases) {
    for (const char* kind : {"/T", "/N", "/SIMPLIS", "/A", "/S"}) {
      for (const std::string& fields : {std::string(), std::string(",,0"), std::string(",0")}) {
        SCOPED_TRACE(std::string(kind) + " " + c.pn + fields);
        for (const char* sub : {"NetList", "Simplis"}) {
          for (const auto& e : fs::directory_iterator(folder_ / "CKTs" / sub)) fs::remove(e.path());
        }
        ResetProgramState();
        vb::UnloadAll();
        vb::ScopedHost said(vb::HeadlessHost::Mode::CommandLine);
        ASSERT_TRUE(Run({kind, c.pn + fields}));
        EXPECT_TRUE(RequestSucceeded());
        const int expected = fields == ",0"                  ? 0
                             : std::string(kind) == "/T" ? c.touchstone
                                                         : c.own;
        EXPECT_EQ(TempC(1), expected);
        EXPECT_EQ(BiasV(1), 0);
        const std::string kindText = kind;
        if (kindText == "/N" || kindText == "/SIMPLIS") {
          const fs::path file =
              folder_ / "CKTs" / (kindText == "/N" ? "NetList" : "Simplis") / (c.pn + ".CKT");
          ASSERT_TRUE(fs::exists(file));
          const std::vector<std::string> lines = FileLines(file.string());
          std::string stated;
          for (const std::string& line : lines) {
            if (line.rfind("* Temp@ ", 0) == 0) stated = Between(line, "Temp@ ", "\xB0" "C");
          }
          EXPECT_EQ(stated, std::to_string(expected));
        }
      }
    }
  }
}

// Every family from absolute zero to the hottest temperature a request takes: the netlist holds
// resistances above zero and inductances not below it, or there is none and the request was
// refused naming the temperature.
TEST_F(RequestConditionsTest, ANetListNeverHoldsAResistanceOfZeroOrBelow) {
  int written = 0, refused = 0;
  for (const std::string pn : {kCeramicPN, kTantalumPN, kFilmPN}) {
    for (const int t : {-273, -55, 25, 200, 1000, 5000, 32767}) {
      SCOPED_TRACE(pn + " at " + std::to_string(t));
      const Outcome o = NetListAt(pn, t);
      const fs::path file = ProbeFile();
      if (!o.written) {
        ++refused;
        EXPECT_NE(o.said.find("was not written: at " + std::to_string(t) + "\xB0" "C"),
                  std::string::npos)
            << "refused without naming the temperature";
        continue;
      }
      ++written;
      for (const std::string& line : FileLines(file.string())) {
        if (line.empty() || !vb::Like(line, "[RL]#*")) continue;
        const double value = std::stod(line.substr(line.find_last_of(' ') + 1));
        if (line[0] == 'R') {
          EXPECT_GT(value, 0) << line;
        }
        if (line[0] == 'L') {
          EXPECT_GE(value, 0) << line;
        }
      }
    }
  }
  // Both roads are walked: the catalogue's parts are modelled at their own temperatures, and
  // the ceramic model runs out of resistance far beyond them.
  EXPECT_GT(written, 0);
  EXPECT_GT(refused, 0);
}

// One rule for every file of a model: at any temperature a request takes, a Touchstone request
// writes its file exactly when a netlist request of the same part and temperature writes its
// netlist; a refused one names the temperature and an element of the model, and leaves no file.
TEST_F(RequestConditionsTest, ATouchstoneFileIsWrittenOnlyOfAModelANetListHolds) {
  fs::create_directories(folder_ / "CKTs" / "Touchstone");
  const fs::path z1p = folder_ / "CKTs" / "Touchstone" / "PROBE.z1p";
  int refused = 0;
  for (const std::string& pn :
       std::vector<std::string>{kCeramicPN, kTantalumPN, kFilmPN, "YBR10_223K100T3"}) {
    for (const int t : {-273, -55, 25, 125, 200, 300, 1000, 32767}) {
      SCOPED_TRACE(pn + " at " + std::to_string(t));
      const std::string conditions = pn + "," + std::to_string(t) + ",0,";
      // The netlist at 100 Hz, the first frequency of the Touchstone sweep.
      const Outcome netlist =
          Request("/N", conditions + "100,probe", ProbeFile());
      const Outcome touchstone = Request("/T", conditions + "100,probe", z1p);
      EXPECT_EQ(touchstone.written, netlist.written) << touchstone.said << netlist.said;
      for (const Outcome& o : {netlist, touchstone}) {
        if (o.written) continue;
        EXPECT_TRUE(vb::Like(o.said, "*was not written: at " + std::to_string(t) +
                                         "\xB0" "C the model of " + pn + " gives [RLC]#* *"))
            << o.said;
      }
      if (!touchstone.written) ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  // The tantalum part far beyond its range, as a person would ask for it.
  const Outcome hot =
      Request("/T", std::string(kTantalumPN) + ",1000,0,100",
              folder_ / "CKTs" / "Touchstone" / (std::string(kTantalumPN) + ".z1p"));
  EXPECT_FALSE(hot.written);
  EXPECT_NE(hot.said.find("at 1000\xB0" "C the model of W610C106M016AT gives R1 a value that "
                          "is not finite"),
            std::string::npos)
      << hot.said;
}

// A film far beyond its temperature range keeps nothing of its rating: the bias is limited to
// 0, never to a voltage of the other sign; where its capacitance falls to zero or below, the
// netlist is refused naming the capacitor.
TEST_F(RequestConditionsTest, AHotFilmIsBiasedAtZeroAtMostAndItsCapacitanceNeverNegative) {
  int written = 0;
  for (const std::string& pn : {std::string("YBR10_223K100T3"), std::string(kFilmPN)}) {
    for (int t = 100; t <= 320; t += 20) {
      SCOPED_TRACE(pn + " at " + std::to_string(t));
      const Outcome o = NetListAt(pn, t);
      const fs::path file = ProbeFile();
      if (!o.written) {
        EXPECT_NE(o.said.find("at " + std::to_string(t) + "\xB0" "C the model of " + pn +
                              " gives C1 a capacitance of -"),
                  std::string::npos)
            << "refused, naming the capacitor: " << o.said;
        continue;
      }
      ++written;
      const std::vector<std::string> lines = FileLines(file.string());
      const std::string bias = Between(lines.at(1), "Bias@ ", "Vdc");
      EXPECT_GE(std::stod(bias), 0) << lines.at(1);
      for (const std::string& line : lines) {
        if (!vb::Like(line, "C#*")) continue;
        EXPECT_GT(std::stod(line.substr(line.find_last_of(' ') + 1)), 0) << line;
      }
    }
  }
  EXPECT_GT(written, 0);
}

// The message that a temperature lies outside the part's normal range, on the command line:
// its title names the limit passed.
TEST_F(RequestConditionsTest, TheRangeMessageNamesTheLimitPassed) {
  struct Case {
    int t;
    const char* title;  // "" when nothing is to be said
  };
  const Case cases[] = {{200, "Temp >+125\xB0" "C"}, {-60, "Temp <-55\xB0" "C"},
                        {-273, "Temp <-55\xB0" "C"}, {25, ""},
                        {125, ""},                     {-55, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ResetProgramState();
    vb::UnloadAll();
    vb::ScopedHost said(vb::HeadlessHost::Mode::CommandLine);
    ASSERT_TRUE(Run({"/T", std::string(kCeramicPN) + "," + std::to_string(c.t) + ",0,100"}));
    std::vector<std::string> titles;
    for (const auto& m : said.Log()) {
      if (m.text.find("Normal application temperature") != std::string::npos) {
        titles.push_back(m.title);
      }
    }
    EXPECT_EQ(titles, *c.title ? std::vector<std::string>{c.title} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lunor::testing
