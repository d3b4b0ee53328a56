// Every value our files write for a part, held against the quantity its label names, for one
// part of each family of the sample part list: its Touchstone file (.z1p), its line of the
// Touchstone part list, its Linear row, its row of the seed workbook the build ships and its
// Cadence device file and library block. The expected quantities are worked out apart from what
// is checked: the resonance and the ESR from the file's own rows, the nominal values from the
// part number and its catalogue record, the leakage from the part's netlist in ngspice, the
// current limit and the capacitance from a single-frequency calculation of the part at the
// resonance. The ceramic part is below 10 pF with an absolute tolerance; the film part
// resonates above its sweep (100 MHz).
#include <cmath>
#include <complex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "modelview/frmSaveList.h"
#include "platform/vb/DateTime.h"
#include "shipped_list_fixture.h"
#include "support/ngspice.h"
#include "support/one_port_file.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { Ceramic, Electrolytic, Film };

struct PartCase {
  const char* pn;          // as the sample part list has it
  const char* style;       // its entry in the style list
  Kind kind;
  const char* dielectric;  // by its part number
  double nominalPF;        // by its capacitance code
  const char* package;     // its case or body size
  bool resonatesInSweep;   // below the stop frequency of its family (10 GHz chips, else 100 MHz)
  // The power rise (degC) of its current limit when the run reached it: a film part sets 40
  // and the parts after it keep that (the styles run chips, films, then electrolytics).
  vb::Single rise;
};

const PartCase kParts[] = {
    // "829": 82 x 0.1 pF; tolerance letter C: 0.25 pF.
    {"C0201C829C5GAC", "C0201", Kind::Ceramic, "C0G", 8.2, "0201", true, 20},
    {"W610A105M016AT", "W610", Kind::Electrolytic, "MnO2", 1e6, "3216-18", true, 40},
    {"QBTCA101AJ", "QBT", Kind::Film, "PPS", 100, "1206", false, 40},
};

// The tolerance a part number's letter gives, in percent as the device file writes it: the
// absolute letters of a part below 10 pF as a share of its nominal capacitance.
std::string ToleranceText(const PartCase& c) {
  const std::string pn = c.pn;
  const char letter = c.kind == Kind::Electrolytic ? pn[8] : pn[9];
  switch (letter) {
    case 'B': return std::to_string(static_cast<int>(std::lround(0.1 / c.nominalPF * 100)));
    case 'C': return std::to_string(static_cast<int>(std::lround(0.25 / c.nominalPF * 100)));
    case 'D': return std::to_string(static_cast<int>(std::lround(0.5 / c.nominalPF * 100)));
    case 'J': return "5";
    case 'K': return "10";
    case 'M': return "20";
  }
  return "?";
}

// The row of a seed workbook that names the part (in column N, or O on the film sheet), with
// the headings of its columns, as openpyxl reads them: heading -> the cell's value.
std::map<std::string, std::string> SeedRow(const std::string& book, const std::string& sheet,
                                           const std::string& pn) {
  const ToolResult r = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, openpyxl\n"
       "ws = openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]\n"
       "heads = None\n"
       "for row in ws.iter_rows():\n"
       "    cells = [c.value for c in row[:16]]\n"
       "    if cells[1] == 'Cap (pF)':\n"
       "        heads = cells\n"
       "    elif heads and sys.argv[3] in (cells[13], cells[14]):\n"
       "        for h, v in zip(heads, cells):\n"
       "            if h: print(f'{h}\\x1f{v!r}')\n"
       "        break\n",
       book, sheet, pn});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::map<std::string, std::string> row;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    const std::size_t sep = line.find('\x1f');
    if (sep != std::string::npos) row[line.substr(0, sep)] = line.substr(sep + 1);
  }
  return row;
}

// The part's own current limit and actual capacitance at one frequency, from a calculation of
// that frequency alone (as a netlist request makes it).
struct AtFrequency {
  double iMax = 0, cAct = 0;
};
AtFrequency ModelAt(const std::string& pn, double hz, vb::Single rise) {
  TRise = rise;
  NetListMode = vb::True;
  MultiPlotMode = 0;
  CmdNetListExtraction("/N", {pn, "25", "0", vb::CStr(static_cast<vb::Single>(hz)), "probe", ""});
  EXPECT_TRUE(BatchMode) << pn;
  EXPECT_TRUE(CalculateAllPieces());
  const AtFrequency a{ImaxCurve(1, 0), CActCurve(1, 0)};
  NetListMode = vb::False;
  BatchMode = vb::False;
  return a;
}

// A value against what its label names, within a relative tolerance.
void ExpectValue(double written, double expected, double rel, const std::string& label) {
  EXPECT_NEAR(written, expected, std::fabs(expected) * rel) << label;
}

class LabelledValuesTest : public ShippedListTest {
protected:
  void SelectStyles() {
    std::set<std::string> styles;
    for (const PartCase& c : kParts) styles.insert(c.style);
    SelectOnly(styles);
  }

  // The worksheet row of a part on a sheet of the part list.
  int RowOf(const std::map<std::string, std::string>& cells, const std::string& sheet,
            const std::string& pn) const {
    for (int row = 8; cells.count(sheet + "!A" + std::to_string(row)); ++row) {
      if (CellText(cells.at(sheet + "!A" + std::to_string(row))) == pn) return row;
    }
    return 0;
  }

  // The leakage resistance of the part's netlist, as ngspice finds it: the real part of its
  // admittance at the frequency where leakage and capacitance carry alike (the series elements
  // count for nothing there).
  double SpiceLeakage(const std::string& netlist, double nominalPF, double leakGuess) {
    std::string name;
    for (const std::string& s : Subcircuits(netlist)) name = s;
    const double f = 1 / (2 * M_PI * leakGuess * nominalPF * 1e-12);
    const SpiceRun run = RunSpiceAc(netlist, name, "lin 1 " + vb::CStr(f) + " " + vb::CStr(f),
                                    folder_.string());
    EXPECT_TRUE(run.ok) << run.log;
    if (!run.ok || run.z.empty()) return NAN;
    return 1 / (1.0 / run.z[0]).real();
  }
};

TEST_F(LabelledValuesTest, EachFileOfOnePartPerFamilyHoldsWhatItsLabelsName) {
  // The Touchstone part-list run, then the netlist run, over the parts' styles.
  frmExcelForm& t = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
  t.chkTouchstone.SetValue(vb::vbChecked);
  SelectStyles();
  t.cmdGo.UserClick();
  std::map<std::string, std::vector<std::string>> lines;
  for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) lines[line[0]] = line;

  frmExcelForm& n = OnTheWorkbook(&frmExcelForm::cmdNetlist);
  n.optFileType(0).SetValue(true);
  n.optFileStop(1).SetValue(true);
  SelectStyles();
  n.cmdGo.UserClick();

  // The Cadence run from the list, over the chip and film styles its mode offers, and the
  // Linear workbook of the list.
  frmExcelForm& c = OnTheWorkbook(&frmExcelForm::cmdCadence);
  ASSERT_GE(c.lstTouchstone.ListIndex(), 0);
  SelectOnly({"C0201", "QBT"});
  // It names the rows it leaves without files: the sample's tantalum and aluminium rows.
  host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK);
  c.cmdGo.UserClick();
  OnTheWorkbook(&frmExcelForm::cmdLinear).cmdGo.UserClick();
  const std::map<std::string, std::string> sheet = WorkbookCells(PartListPath());
  const std::map<std::string, std::string> linear = WorkbookCells(Ckts() + "Linear.xlsx");

  for (const PartCase& p : kParts) {
    SCOPED_TRACE(p.pn);
    const std::string pn = p.pn;
    double esl = 0, minEsr = 0, volts = 0;
    if (p.kind == Kind::Ceramic) {
      const CermDataRecord& r = chips_.at(pn);
      esl = r.ESLVal, minEsr = r.MinESRVal, volts = r.RatedVolts;
    } else if (p.kind == Kind::Electrolytic) {
      const TantDataRecord& r = electrolytics_.at(pn);
      esl = r.Esl, minEsr = r.MinEsr, volts = r.RatedVolts;
    } else {
      const FilmDataRecord& r = films_.at(pn);
      esl = r.Inductance, minEsr = r.MinEsr, volts = r.RatedVolts;
    }

    // ---- The Touchstone file: its rows give the resonance and the ESR there, or at its
    // last frequency when it ends before the resonance.
    const std::string z1p = Ckts() + "Touchstone/PartList/" + pn + ".z1p";
    ASSERT_TRUE(fs::exists(z1p));
    const std::string text = vb::ReadAllText(z1p);
    const std::vector<OnePortRow> rows = OnePortRows(text);
    ASSERT_GT(rows.size(), 100u);
    const std::optional<RowCrossing> cross = CrossingOf(rows);
    ASSERT_EQ(cross.has_value(), p.resonatesInSweep);
    const double srf = cross ? cross->f : rows.back().f;
    // Near -90 degrees a row gives R to its angle's five digits, within 2e-4 of |Z|.
    const double esr = cross ? cross->R : rows.back().R();
    const double esrTolerance = cross ? 5e-3 : rows.back().z * 2e-4 / esr;
    const std::string header = text.substr(0, text.find("# HZ"));
    ExpectValue(ValueAfter(header, " Capacitance ", "F"), p.nominalPF * 1e-12, 1e-3,
                "z1p Capacitance");
    // The capacitance the rows show at their lowest frequency: the nominal one (a film part's
    // auxiliary branch adds its own capacitance there).
    if (p.kind != Kind::Film) {
      ExpectValue(-1 / (2 * M_PI * rows[0].f * rows[0].X()), p.nominalPF * 1e-12, 0.05,
                  "z1p rows' capacitance");
    }
    ExpectValue(ValueAfter(header, ", ESR ", "Ohm"), esr, esrTolerance + 1e-3, "z1p ESR");
    ExpectValue(ValueAfter(header, ", ESL ", "H"), esl * 1e-9, 1e-3, "z1p ESL");
    if (p.resonatesInSweep) {
      EXPECT_EQ(header.find("Self-Res"), std::string::npos) << header;
    } else {
      ExpectValue(ValueAfter(header, "Self-Res above ", "Hz"), rows.back().f, 1e-4,
                  "z1p: the resonance lies above the sweep");
      ExpectValue(ValueAfter(header, "(ESR at ", "Hz"), rows.back().f, 1e-4, "z1p: ESR taken at");
    }
    EXPECT_NE(header.find("! Temperature  25 degC, Bias @  0 Vdc"), std::string::npos) << header;

    // ---- Its list line.
    ASSERT_TRUE(lines.count(pn));
    const std::vector<std::string>& line = lines.at(pn);
    ASSERT_EQ(line.size(), 16u);
    EXPECT_EQ(line[1], pn + ".z1p");
    EXPECT_EQ(line[2], "12/11/26");
    if (p.resonatesInSweep) {
      ExpectValue(std::stod(line[3]), srf, 1e-3, "item 4, self-resonant frequency");
    } else {
      ASSERT_EQ(line[3].substr(0, 1), ">") << "item 4 says the resonance lies above";
      ExpectValue(std::stod(line[3].substr(1)), srf, 1e-6, "item 4, the sweep's last frequency");
    }
    ExpectValue(std::stod(line[4]), esr, esrTolerance + 1e-3, "item 5, ESR at resonance");
    const AtFrequency model = ModelAt(pn, srf, p.rise);
    ExpectValue(std::stod(line[5]), model.iMax, 0.01, "item 6, current limit at resonance");
    const double eslAtSr = p.kind == Kind::Electrolytic
                               ? SeriesInductance(electrolytics_.at(pn), srf)
                               : esl;
    ExpectValue(std::stod(line[6]), eslAtSr, 2e-3, "item 7, inductance at resonance (nH)");
    ExpectValue(std::stod(line[7]), model.cAct, 0.01, "item 8, capacitance at resonance");
    EXPECT_EQ(line[8], "10:00:00");
    ExpectValue(std::stod(line[9]), volts, 1e-6, "item 10, rated voltage");
    EXPECT_EQ(line[10], p.dielectric) << "item 11";
    const int netRow = RowOf(sheet, "NetList", pn);
    ASSERT_GT(netRow, 0);
    const std::string netlist =
        Ckts() + "NetList/PartList/" + CellText(sheet.at("NetList!B" + std::to_string(netRow)));
    ExpectValue(std::stod(line[11]), SpiceLeakage(netlist, p.nominalPF, std::stod(line[11])),
                5e-3, "item 12, leakage resistance");
    EXPECT_EQ((std::vector<std::string>{line[12], line[13], line[14]}),
              (std::vector<std::string>{"1", "0", "0"}));
    ExpectValue(std::stod(line[15]), p.nominalPF / 1e6, 1e-6, "item 16, capacitance in uF");

    // ---- Its Linear row (parts of 1 uF or more).
    if (p.nominalPF >= 1e6) {
      int row = 2;
      while (linear.count("Linear!C" + std::to_string(row)) &&
             CellText(linear.at("Linear!C" + std::to_string(row))) != pn) {
        ++row;
      }
      const std::string r = std::to_string(row);
      ASSERT_TRUE(linear.count("Linear!C" + r)) << "a Linear row";
      ExpectValue(CellNumber(linear.at("Linear!A" + r)), p.nominalPF / 1e6, 1e-6,
                  "Capacitance (uF)");
      ExpectValue(CellNumber(linear.at("Linear!E" + r)), volts, 1e-6, "Voltage (Vdc)");
      EXPECT_NEAR(CellNumber(linear.at("Linear!F" + r)), model.iMax, 6e-5 + model.iMax * 0.01)
          << "Ripple (Irms)";
      EXPECT_NEAR(CellNumber(linear.at("Linear!G" + r)), esr, 6e-5 + esr * 0.01) << "Rser (Ohms)";
      EXPECT_NEAR(CellNumber(linear.at("Linear!H" + r)), eslAtSr, 6e-5 + eslAtSr * 2e-3)
          << "Lser (nH)";
    }

    // ---- Its row of the seed workbook, each column by its heading.
    const char* book = p.kind == Kind::Ceramic        ? "Spice_Seed_MLC.xlsx"
                       : p.kind == Kind::Electrolytic ? "Spice_Seed_Ta.xlsx"
                                                      : "Spice_Seed_Film.xlsx";
    const char* seedSheet = p.kind == Kind::Ceramic        ? p.dielectric
                            : p.kind == Kind::Electrolytic ? "Tantalum"
                                                           : "Table";
    const std::map<std::string, std::string> seed =
        SeedRow(std::string(LUNOR_PROGRAM_DIR) + "/" + book, seedSheet, pn);
    ASSERT_FALSE(seed.empty()) << book << " lists the part";
    std::map<std::string, double> numbers = {
        {"Cap (pF)", p.nominalPF}, {"Min ESR", minEsr}, {"ESL (nH)", esl}, {"Volts", volts}};
    if (p.kind == Kind::Ceramic) {
      numbers["-20% CapV"] = chips_.at(pn).CapV20Val;
      numbers["\xC2\xB0" "C/W"] = chips_.at(pn).CTTVal;
    } else if (p.kind == Kind::Electrolytic) {
      const TantDataRecord& r = electrolytics_.at(pn);
      numbers["Low Freq Node (log Hz)"] = r.FreqLo;
      numbers["High Freq Node (log Hz)"] = r.FreqHi;
      numbers["Case Power (W, +20\xC2\xB0" "C)"] = r.Power20C;
    } else {
      const FilmDataRecord& r = films_.at(pn);
      numbers["ESR Resonance (log Hz)"] = r.NodeHigh;
      numbers["\xC2\xB0" "C/W"] = r.ThermCoef;
      numbers["ESR Resonance Width"] = r.NodeLow;
    }
    for (const auto& [heading, value] : seed) {
      if (numbers.count(heading)) {
        ExpectValue(CellNumber(value), numbers.at(heading), 1e-6,
                    std::string(book) + " " + heading);
        numbers.erase(heading);
      } else if (heading == "Diel") {
        EXPECT_EQ(CellText(value), p.dielectric) << book;
      } else if (heading == "Part Number") {
        EXPECT_EQ(CellText(value), pn) << book;
      } else if (heading == "Style") {
        EXPECT_EQ(pn.rfind(CellText(value), 0), 0u) << book << " style " << value;
      } else if (heading == "Cap (nF)") {
        EXPECT_TRUE(vb::Like(CellText(value), "=B*/1000")) << book << " " << value;
      } else if (heading == "Note") {
        EXPECT_TRUE(value == "None" || CellText(value).empty()) << book << " " << value;
      } else if (heading != "Entered") {
        ADD_FAILURE() << book << ": a column headed \"" << heading << "\" holds " << value;
      }
    }
    EXPECT_TRUE(numbers.empty()) << book << " lacks a column of " << numbers.begin()->first;

    // ---- Its Cadence files: the run's for the chip and the film part, the save dialog's for
    // the electrolytic (the batch run offers no electrolytic styles).
    std::string device, dml;
    if (p.kind == Kind::Electrolytic) {
      NetListMode = vb::True;
      CmdNetListExtraction("/N", {pn, "25", "0", "1000000", "x", ""});
      ASSERT_TRUE(BatchMode);
      NetListMode = vb::False;
      BatchMode = vb::False;
      Fstart = 100;  // a range that holds the resonance (10.5 MHz)
      Fstop = 1e8f;
      ASSERT_TRUE(CalculateAllPieces());
      const std::string out = appPath_ + "Out";
      fs::create_directories(out);
      frmSaveListForm& save = frmSaveList();
      save.optConf(frmSaveListForm::kCadence).SetValue(true);
      save.dirList.SetPath(out);
      save.txtName.SetText("Tant_Part");
      save.cmdSave.SetValue(true);
      device = out + "/" + vb::LCase(pn) + ".txt";
      dml = out + "/Tant_Part.dml";
    } else {
      const int row = RowOf(sheet, "Cadence", pn);
      ASSERT_GT(row, 0);
      const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
      const std::string folder = Ckts() + "Cadence/PartList/";
      device = folder + CellText(after.at("Cadence!B" + std::to_string(row)));
      dml = folder + CellText(after.at("Cadence!D" + std::to_string(row)));
    }
    ASSERT_TRUE(fs::exists(device)) << device;
    const std::string dev = vb::ReadAllText(device);
    const auto prop = [&](const std::string& name) {
      const std::size_t at = dev.find("PACKAGEPROP " + name + " ");
      if (at == std::string::npos) return std::string();
      const std::size_t from = at + 13 + name.size();
      return dev.substr(from, dev.find("\r\n", from) - from);
    };
    EXPECT_NE(dev.find("PACKAGE " + std::string(p.package) + "\r\n"), std::string::npos) << dev;
    EXPECT_EQ(prop("PART_NUMBER"), "'" + pn + "'");
    ExpectValue(std::stod(prop("RATED_VOLTAGE")), volts, 1e-6, "RATED_VOLTAGE");
    EXPECT_EQ(prop("TOL"), "'" + ToleranceText(p) + "'") << "TOL, percent";
    ExpectValue(std::stod(prop("VALUE")), p.nominalPF * 1e-12, 0.03, "VALUE, farads");

    // The part's block of its library: capacitance, inductance and ESR at resonance, leakage.
    ASSERT_TRUE(fs::exists(dml)) << dml;
    const std::string lib = vb::ReadAllText(dml);
    const std::size_t block = lib.find("  (" + vb::LCase(pn) + "\r\n") != std::string::npos
                                  ? lib.find("  (" + vb::LCase(pn) + "\r\n")
                                  : lib.find("  (" + pn + "\r\n");
    ASSERT_NE(block, std::string::npos) << dml;
    const auto param = [&](const std::string& name) {
      const std::size_t at = lib.find("(" + name + " ", block);
      return at == std::string::npos ? NAN : std::stod(lib.substr(at + name.size() + 2));
    };
    ExpectValue(param("capacitance"), p.nominalPF * 1e-12, 0.03, "dml capacitance");
    ExpectValue(param("intrinsicInductance"), eslAtSr * 1e-9, 0.02, "dml intrinsicInductance");
    ExpectValue(param("esr"), esr, esrTolerance + 0.01, "dml esr");
  }
}

}  // namespace
}  // namespace lunor::testing
