// The Cadence files of the batch window: a device file per part and, per library group, a DCL
// list and a DML library holding each part's model twice (a parameterised circuit and a plain
// SPICE one), from a Touchstone part list walked with the "Cadence" worksheet or with the
// selected styles, or for the one part the save dialog saves.
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/CadenceFiles.h"
#include "batch/FileNumbers.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Subs.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
const std::string kQuote = "\"";

// A number in the general form the device and DML files print: " .0123 ".
std::string GeneralForm(Single x) { return Item(x).PrintText(); }

bool NoModelText(const std::string& item2) { return Like(item2, "*--No File--*"); }

// The dielectric box (its bit in a run's mask) of a Cadence library by its name: C0G with PEN,
// X5R with PET, X7R with PPS, X8L with paper, as the runs group them; 0 for none known.
Integer CadenceNameMaskBit(const std::string& name) {
  static const std::pair<const char*, Integer> kBits[] = {
      {"c0g", 1}, {"pen", 1}, {"poly", 1}, {"x5r", 2}, {"pet", 2}, {"mno2", 2}, {"x7r", 4},
      {"pps", 4}, {"x8l", 8},  {"x8r", 16}, {"y5v", 32}, {"z5u", 64}};
  // The paper library goes with the X8L box, under either of its names.
  if (Like(name, "cap_lunor_paper_*") || Like(name, "cap_lunor_*_paper_*")) return 8;
  for (const auto& [dielectric, bit] : kBits) {
    if (Like(name, std::string("cap_lunor_*_") + dielectric + "_*")) return bit;
  }
  return 0;
}

// The DML libraries a style takes: the folder under the run folder and the pattern of the
// lower-case name. A chip style's by its size (its C0G high-voltage and high-temperature ones in
// their folders), a film style's by its first three letters (the paper style's among them), the
// paper style's older name its own. Leadframe styles get theirs under their chip size.
std::vector<std::pair<std::string, std::string>> StyleDmlPatterns(const std::string& style) {
  const std::string s5 = LCase(vb::Left(style, 5)), s3 = LCase(vb::Left(style, 3));
  if (Like(style, "C?#*") || Like(style, "Q#*")) {
    return {{"", "cap_lunor_ceramic_*_" + s5 + ".dml"},
            {"HiVolt/", "cap_lunor_ceramic_c0g_hivolt_" + s5 + ".dml"},
            {"HiTemp/", "cap_lunor_ceramic_c0g_hitemp_" + s5 + ".dml"}};
  }
  if (Like(style, "[ZQYU][A-Z]*")) {
    std::vector<std::pair<std::string, std::string>> out = {{"", "cap_lunor_film_*_" + s3 + ".dml"}};
    if (Like(style, "UEK*")) out.push_back({"", "cap_lunor_paper_uek718.dml"});
    return out;
  }
  return {};
}

// Whether a library (its name under the run folder) is one of the styles' and of a dielectric
// whose box the mask ticks.
bool LibraryOfStyles(const std::string& library, const std::vector<std::string>& styles,
                     Integer mask) {
  const std::string name = LCase(library);
  if (!HasBit(mask, CadenceNameMaskBit(FileNameOf(name)))) return false;
  if (name.find_first_of("*?[") != std::string::npos) return false;  // no name a run gives
  for (const std::string& style : styles) {
    for (const auto& [sub, pattern] : StyleDmlPatterns(style)) {
      if (Like(name, LCase(sub) + pattern)) return true;
    }
  }
  return false;
}

// The names in a folder that end in `extension` (".dml") whatever their case (the names only
// are read, never the files).
std::vector<std::string> NamesEndingIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(OutputPath(folder).System().c_str());
  if (dir == nullptr) return out;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.size() <= extension.size() ||
        LCase(std::string(name.substr(name.size() - extension.size()))) != extension) {
      continue;
    }
    out.push_back(ProgramText(name));
  }
  ::closedir(dir);
  return out;
}

}  // namespace

void frmExcelForm::SettleEarlierCadenceFiles(const std::vector<std::string>& styles,
                                             const std::string& folder, Integer mask,
                                             bool seedRun) {
  // Whether a library (by its name under the run folder) is one of the styles', each asked once.
  std::map<std::string, bool> ofStyles;
  const auto library = [&](const std::string& name) {
    const auto [it, fresh] = ofStyles.try_emplace(name, false);
    if (fresh) it->second = LibraryOfStyles(name, styles, mask);
    return it->second;
  };
  // What no record names under the names of the styles' libraries (and their DCL lists) is told
  // as left alone; the device files are not looked for by name (a DCL list is never followed).
  const std::string dir = AddBackslash(folder);
  for (const std::string sub : {"", "HiVolt/", "HiTemp/"}) {
    for (const std::string& name : NamesEndingIn(dir + sub, ".dml")) {
      if (!library(sub + name)) continue;
      const std::string dml = dir + sub + name;
      if (LookExact(OutputPath(dml)).kind != EntryKind::File) continue;
      NameIfNotRecorded(dml);
      const std::string dcl = vb::Left(dml, Len(dml) - 4) + ".dcl";
      if (ExactNameTaken(OutputPath(dcl))) NameIfNotRecorded(dcl);
    }
    // The device files of the styles' parts of a dielectric the run takes, under the names the
    // run gives them, that this run's list did not name (a part the list no longer holds): an
    // earlier run's by the record, else named as no run's of this mode.
    // Each name keyed below its folder's key, made once a folder (a name holding "\\" keyed
    // whole).
    const std::string subKey = WrittenKey(dir + sub);
    for (const std::string& name : NamesEndingIn(dir + sub, ".txt")) {
      // The files this run wrote first, at the cost of a look-up: they are most of the folder.
      if (name != LCase(name)) continue;
      const bool plainName = name.find_first_of("/\\") == std::string::npos &&
                             !subKey.empty() && subKey.back() == '/';
      if (own_.written.count(plainName ? subKey + name : WrittenKey(dir + sub + name))) continue;
      const std::string pn = UCase(name.substr(0, name.size() - 4));
      if (!CadenceRefusal(pn).empty()) continue;
      const bool ofStyle = std::any_of(styles.begin(), styles.end(), [&](const std::string& s) {
        return Like(pn, StylePattern(s));
      });
      if (!ofStyle || CadenceGroup(DielectricFromPN(pn), seedRun, mask, false, false) == 0) continue;
      NameIfNotRecorded(dir + sub + name);
    }
  }
  const std::string key = ProgramRelative(WrittenKey(dir));
  SettleEarlierFiles([&](const WrittenFile& f) {
    const bool inFolders =
        f.folder == key || f.folder == key + "HiVolt/" || f.folder == key + "HiTemp/";
    return inFolders && library(f.group);
  });
}

// ---- Names, groups, refusals ---------------------------------------------------------------

std::string CadenceBaseName(const std::string& pn, const std::string& family, Integer list,
                            const std::string& dielectric) {
  const std::string start = "cap_lunor_" + family + "_";
  if (Like(pn, "UEK718*")) return "cap_lunor_paper_uek718";
  if (family == "film") return start + dielectric + "_" + vb::Left(pn, 3);
  if (family == "ceramic") {
    const char* middle = list == 8 ? "_hivolt_" : list == 9 ? "_hitemp_" : "_";
    return start + dielectric + middle + vb::Left(pn, 5);
  }
  if (family == "tantalum" || family == "aluminum") return start + LCase(vb::Left(pn, 4));
  return start;
}

std::string CadenceSubFolder(Integer list) {
  return list == 8 ? "HiVolt/" : list == 9 ? "HiTemp/" : "";
}

Integer CadenceGroup(const std::string& dielectric, bool seedRun, Integer mask, bool highVolt,
                     bool highTemp) {
  struct Row {
    const char* names[3];
    Integer group;
  };
  static const Row kRows[] = {{{"C0G", "PEN", "Poly"}, 1}, {{"X5R", "PET", "MnO2"}, 2},
                              {{"X7R", "PPS", nullptr}, 3}, {{"X8L", "Paper", nullptr}, 4},
                              {{"X8R", nullptr, nullptr}, 5}, {{"Y5V", nullptr, nullptr}, 6},
                              {{"Z5U", nullptr, nullptr}, 7}};
  for (const Row& r : kRows) {
    bool hit = false;
    for (int k = 0; k < 3; ++k) {
      // The electrolyte names belong to the seed run's groups only.
      if (r.names[k] && dielectric == r.names[k] && (k < 2 || seedRun)) hit = true;
    }
    if (!hit) continue;
    if (!HasBit(mask, Long{1} << (r.group - 1))) return 0;
    if (r.group == 1 && highVolt) return 8;
    if (r.group == 1 && highTemp) return 9;
    return r.group;
  }
  return 0;
}

std::string CadenceRefusal(const std::string& pn) {
  const std::string refusal = RefusedPartNumber(pn);
  if (!refusal.empty()) return refusal;
  if (pn.find('\'') != std::string::npos) return "Refused: part number holds a quote";
  if (pn.find_first_of("()") != std::string::npos) return "Refused: part number holds a parenthesis";
  return "";
}

bool ListRecord::HasModel() const {
  if (items.size() < 16 || NoModelText(items[1])) return false;
  // A line kept from an earlier run (the file existed) carries no values.
  for (int n = 4; n <= 12; ++n) {
    if (!Trim(Item(n)).empty()) return true;
  }
  return false;
}

std::string ListRecord::Damage() const {
  if (!HasModel()) return "";
  struct Value {
    int n;
    const char* what;
    double lo;
  };
  // The values a made line gives, as the Touchstone run writes them: each a finite number a
  // Single holds; the resistances, rating and capacitance above 0, the others not below.
  static const Value kItems[] = {{4, "self-resonant frequency", 0},
                                 {5, "ESR", std::numeric_limits<double>::min()},
                                 {6, "ripple current", 0},
                                 {7, "inductance", 0},
                                 {8, "capacitance at resonance", -kFileSingleHigh},
                                 {10, "rated voltage", std::numeric_limits<double>::min()},
                                 {12, "leakage resistance", std::numeric_limits<double>::min()},
                                 {16, "capacitance", std::numeric_limits<double>::min()}};
  for (const Value& i : kItems) {
    std::string text = Trim(Item(i.n));
    // The frequency of a sweep that ended before the resonance, or began after it.
    if (i.n == 4 && !text.empty() && (text[0] == '>' || text[0] == '<')) text = text.substr(1);
    if (!FileNumber(text, i.lo, kFileSingleHigh)) {
      return "item " + std::to_string(i.n) + " (\"" + ShownPartNumber(Item(i.n)) + "\") is no " +
             i.what + " the list can hold";
    }
  }
  return "";
}

// ---- The three formats ---------------------------------------------------------------------

std::string DeviceFileHead(const std::string& pn) { return "(DEVICE FILE: " + pn + ")"; }

namespace {

// The lines of a device file after its head, as the runs write them.
std::vector<std::string> DeviceFileBody(const std::string& package, const std::string& pn,
                                        const std::string& tolerance, const std::string& voltage,
                                        const std::string& value) {
  return {"PACKAGE " + package,
          "CLASS DISCRETE",
          "PINCOUNT 2",
          "",
          "PINORDER 'CAP-1' A B",
          "",
          "PINUSE 'CAP-1' BI BI",
          "FUNCTION G1 'CAP-1' 1 2",
          "",
          "PACKAGEPROP PART_NUMBER '" + pn + "'",
          "PACKAGEPROP RATED_VOLTAGE " + voltage,
          "PACKAGEPROP TOL '" + tolerance + "'",
          "PACKAGEPROP VALUE " + value,
          "PACKAGEPROP SIGNAL_MODEL '" + pn + "'",
          "END"};
}

}  // namespace

void frmExcelForm::CadenceTextFile(const std::string& Package, const std::string& PartNumber,
                                   const std::string& Tolerance, const std::string& Voltage) {
  const std::string value = Format(static_cast<double>(CapPF(PcSel)) / 1e12, "0.0E-0");
  for (const std::string& line : DeviceFileBody(Package, PartNumber, Tolerance, Voltage, value)) {
    PrintTextLine(kDeviceFile, line);
  }
}

void frmExcelForm::CadenceEspiceSave(const std::string& Name) {
  const int n = kDmlFile;
  const double c = static_cast<double>(CapPF(PcSel)) / 1e12;
  const double l = static_cast<double>(ESLatSR(PcSel)) / 1e9;
  const Single r = ZatSR(PcSel);
  const double leak = LeakR(PcSel);
  PrintLine(n, {"  (" + Name});
  PrintLine(n, {"   (meta"});
  PrintLine(n, {"    (function capacitor ) )"});
  PrintLine(n, {"   (param"});
  PrintLine(n, {"    (capacitance " + Format(c, "0.0#E+##") + ")"});
  PrintLine(n, {"    (intrinsicInductance " + Format(l, "0.0#E+##") + " )"});
  PrintLine(n, {"    (loopInductance " + Format(l / 10, "0.0#E+##") + " )"});
  PrintLine(n, {"    (esr " + GeneralForm(r) + " )"});
  PrintLine(n, {"   )"});
  PrintLine(n, {"   (circuit"});
  PrintLine(n, {"    (3"});
  PrintLine(n, {"    (meta"});
  PrintLine(n, {"      (lang espice ) )"});
  PrintLine(n, {"     (def"});
  PrintLine(n, {"      (text " + kQuote + ".subckt " + Name + " 1 5"});
  PrintLine(n, {"+ capacitance=" + Format(c, "0.0E-0")});
  PrintLine(n, {"+ intrinsicInductance=" + Format(l, "0.00E-0")});
  PrintLine(n, {"+ loopInductance=" + Format(l / 10, "0.00E-0")});
  PrintLine(n, {"+ esr=" + Format(static_cast<double>(r), "#0.0000")});
  PrintLine(n, {"lintr 1 12 intrinsicInductance"});
  PrintLine(n, {"lloop 12 2 loopInductance"});
  PrintLine(n, {"c1 2 3 capacitance"});
  PrintLine(n, {"r1 3 4 esr"});
  PrintLine(n, {"rdum 2 3 " + Format(leak, "0.0E-0")});
  PrintLine(n, {"vsense 4 5 0 ac=0"});
  PrintLine(n, {".ends " + Name});
  PrintLine(n, {kQuote + " ) ) ) ) "});
  PrintLine(n, {" (ESpice " + kQuote + " .subckt " + Name + " 1 2"});
  PrintLine(n, {"C1 3 4 " + Format(c, "0.00E-0")});
  PrintLine(n, {"R2 3 4 " + Format(leak, "0.00E-0")});
  PrintLine(n, {"L1 1 3 " + Format(l, "0.00E-0")});
  PrintLine(n, {"R1 4 2 " + GeneralForm(r)});
  PrintLine(n, {".ends " + Name});
  PrintLine(n, {kQuote + " )"});
  PrintLine(n, {" (PinConnections"});
  PrintLine(n, {"  (1 2 )"});
  PrintLine(n, {"  (2 1 )"});
  PrintLine(n, {") )"});
  PrintLine(n);
}

namespace {

// The first four lines of a DML library, as the runs write them.
std::vector<std::string> DmlHeadLines(const std::string& dmlName) {
  return {"(" + kQuote + "./" + dmlName + kQuote, "  (LibraryVersion 1.3) ", "  (PackagedDevice ",
          ""};
}

void DmlHead(const std::string& dmlName) {
  for (const std::string& line : DmlHeadLines(dmlName)) PrintTextLine(kDmlFile, line);
}

// A lstCad row into the selected slot: its values, dielectric and worksheet row.
void LoadCadenceRow(const std::string& row, std::string& dielectric, long& sheetRow) {
  std::vector<std::string> f;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = row.find(',', at);
    f.push_back(row.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  f.resize(10);
  auto number = [&](int k) { return static_cast<Single>(Val(LTrim(f[static_cast<std::size_t>(k - 1)]))); };
  SRF(PcSel) = number(1);
  ZatSR(PcSel) = number(2);
  ImaxAtSR(PcSel) = number(3);
  ESLatSR(PcSel) = number(4);
  CatSR(PcSel) = number(5);
  CapPF(PcSel) = number(6);
  LeakR(PcSel) = number(8);
  dielectric = Trim(f[8]);
  sheetRow = static_cast<long>(Val(f[9]));
}

}  // namespace

namespace {

// Why a Cadence library cannot be written where its DML library or DCL list would go: a folder,
// or anything but a file or a link, stands under one of the names ("" when both can be written).
std::string BlockedLibraryName(const std::string& dmlPath, const std::string& dclPath) {
  for (const std::string& path : {dmlPath, dclPath}) {
    const OutputPath name(path);
    if (ExactNameIsFolder(name)) return FolderUnderNameReason(FileNameOf(path));
    if (LookExact(name, false).kind == EntryKind::Other) {
      return "something other than a file stands under the name of its file, " +
             FileNameOf(path) + "; nothing was written there";
    }
  }
  return "";
}

}  // namespace

void frmExcelForm::Create_DCM(const std::string& Folder, Boolean SheetOpen,
                              const std::string& Family, Boolean SinglePart,
                              const std::string& SingleName) {
  const std::string folder = AddBackslash(Folder);
  // `library`: the DML library the file belongs to, under the run folder ("HiVolt/...dml").
  auto written = [&](const std::string& path, bool wasThere, const std::string& library) {
    CadenceFiles.push_back(path);
    PassFiles.push_back(path);
    if (wasThere) WrittenOver.insert(path);
    // The save dialog's single part is no run's.
    if (!SinglePart) CountFileMade(path, library);
  };
  if (SinglePart) {
    const std::string pn = PN(PcSel);
    const std::string dcl = folder + LCase(SingleName + ".dcl");
    txtLibName.SetText(FileNameOf(dcl));
    const bool dclWas = ExactNameTaken(OutputPath(dcl));
    WriteWholeFile(OutputPath(dcl), kDclFile, [&] {
      PrintLine(kDclFile, {"("});
      PrintLine(kDclFile, {LCase(pn)});
      PrintLine(kDclFile, {")"});
    });
    const std::string dml = folder + SingleName + ".dml";
    written(dcl, dclWas, FileNameOf(dml));
    const bool dmlWas = ExactNameTaken(OutputPath(dml));
    WriteWholeFile(OutputPath(dml), kDmlFile, [&] {
      DmlHead(SingleName + ".dml");
      CadenceEspiceSave(pn);
      PrintLine(kDmlFile, {") )"});
    });
    written(dml, dmlWas, FileNameOf(dml));
    ShowElapsed();
    txtLibName.SetText("");
    return;
  }

  if (Family == "ceramic") lblLibName.SetCaption("Creating DCLs & DCM for MLCCs");
  if (Family == "film") lblLibName.SetCaption("Creating DCLs & DCM for FILMs");
  if (Family == "tantalum") lblLibName.SetCaption("Creating DCLs & DCM for Tantalums");
  if (Family == "aluminum") lblLibName.SetCaption("Creating DCLs & DCM for Aluminums");
  lblLibName.Refresh();
  const bool recording = chkXlsRec.Value() == vbChecked && SheetOpen && ExcelSheet != nullptr;
  for (Integer list = 1; list <= 9; ++list) {
    std::vector<std::string> rows;
    for (Integer k = 0; k < lstD(list).ListCount(); ++k) rows.push_back(lstD(list).List(k));
    std::size_t next = 0;
    while (next < rows.size()) {
      // One library group: consecutive rows of one style pattern and one DCL name.
      lstD(0).Clear();
      std::string pattern, dclPath, base;
      bool groupNamed = false;
      while (next < rows.size()) {
        const std::string pn = Trim(HeadOf(rows[next], 0, ","));
        const std::string key = TailOf(rows[next], 0, ",");
        if (pattern.empty()) {
          pattern = (Like(pn, "C?#*") || Like(pn, "Q#*")) ? vb::Left(pn, 5) + "*"
                    : Like(pn, "[JW]#*")                   ? vb::Left(pn, 4) + "*"
                                                           : vb::Left(pn, 3) + "*";
        } else if (!Like(pn, pattern)) {
          break;
        }
        const Integer index = static_cast<Integer>(Val(key));
        const std::string cad = index >= 0 && index < lstCad.ListCount() ? lstCad.List(index) : "";
        std::string dielectric;
        long sheetRow = 0;
        LoadCadenceRow(cad, dielectric, sheetRow);
        const std::string partBase = CadenceBaseName(pn, Family, list, dielectric);
        const std::string dcl = folder + CadenceSubFolder(list) + LCase(partBase + ".dcl");
        if (groupNamed && dcl != dclPath) break;
        lstD(0).AddItem(rows[next]);
        txtPN.SetText(pn);
        ShowElapsed();
        txtPN.Refresh();
        if (!groupNamed) {
          dclPath = dcl;
          groupNamed = true;
          txtLibName.SetText(FileNameOf(dclPath));
          txtLibName.Refresh();
        }
        base = partBase;
        ++next;
      }

      // The group's DML library, then its DCL list of the parts the library holds (a stop may
      // end the library early).
      const Integer members = lstD(0).ListCount();
      Integer held = 0;
      const std::string dmlName = LCase(base + ".dml");
      const std::string dmlPath = folder + CadenceSubFolder(list) + dmlName;
      auto record = [&](long sheetRow) {
        if (recording && sheetRow > 0) {
          ExcelSheet->SetText(static_cast<int>(sheetRow), 3, LCase(base + ".dcl"));
          ExcelSheet->SetText(static_cast<int>(sheetRow), 4, dmlName);
        }
      };
      txtRow.SetText("1");
      txtRow.Refresh();
      DoEvents();
      txtExcel.SetText("Creating Electrolytic DCM File");
      lblExcel.SetCaption("Creating DML for Electrolytic");
      txtExcel.Refresh();
      txtRow.SetVisible(true);
      const std::string library = CadenceSubFolder(list) + dmlName;
      // A folder (or anything but a file or a link) under the library's name or its list's is
      // the person's: the library is left out, named, and the run goes on with the next.
      const std::string blocked = BlockedLibraryName(dmlPath, dclPath);
      if (!blocked.empty()) {
        AddRunNote("The library " + library + " was not written: " + blocked + ".");
        lstD(0).Clear();
        continue;
      }
      const bool dmlWas = ExactNameTaken(OutputPath(dmlPath));
      const PlacingOwnFiles own(library);
      WriteWholeFile(OutputPath(dmlPath), kDmlFile, [&] {
        DmlHead(dmlName);
        for (Integer j = 0; j < members; ++j) {
          const std::string entry = lstD(0).List(j);
          const std::string pn = LCase(Trim(HeadOf(entry, 0, ",")));
          const Integer index = static_cast<Integer>(Val(TailOf(entry, 0, ",")));
          std::string dielectric;
          long sheetRow = 0;
          LoadCadenceRow(index >= 0 && index < lstCad.ListCount() ? lstCad.List(index) : "",
                         dielectric, sheetRow);
          CadenceEspiceSave(pn);
          record(sheetRow);
          held = static_cast<Integer>(j + 1);
          if (j == 0) continue;
          txtRow.SetText(CStr(j + 1));
          txtRow.Refresh();
          if (j % 10 == 0) ShowElapsed();
          DoEvents();
          // Stop ends this library after the part just written; the others still follow.
          if (StopRequested) break;
        }
        PrintLine(kDmlFile, {") )"});
      });
      written(dmlPath, dmlWas, library);
      const bool dclWas = ExactNameTaken(OutputPath(dclPath));
      WriteWholeFile(OutputPath(dclPath), kDclFile, [&] {
        PrintLine(kDclFile, {"("});
        for (Integer j = 0; j < held; ++j) {
          PrintLine(kDclFile, {LCase(Trim(HeadOf(lstD(0).List(j), 0, ",")))});
        }
        PrintLine(kDclFile, {")"});
      });
      written(dclPath, dclWas, library);
      lstD(0).Clear();
      ShowElapsed();
    }
  }
  txtLibName.SetText("");
  SetMousePointer(vbDefault);
}

std::optional<std::vector<std::string>> DclListLines(const std::string& path) {
  // A list of every part of the catalogue stays far below this.
  constexpr std::uintmax_t kLargestDcl = 4 << 20;
  std::string why;
  std::optional<std::string> read = ReadOwnFile(OutputPath(path), kLargestDcl, why);
  if (!read) return std::nullopt;
  const std::string& text = *read;
  // "(", a part a line, ")", each line ended by CR LF.
  if (text.size() < 6 || text.rfind("(" + kCrLf, 0) != 0 ||
      text.compare(text.size() - 3, 3, ")" + kCrLf) != 0) {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  for (std::size_t at = 3; at < text.size() - 3;) {
    const std::size_t end = text.find(kCrLf, at);
    parts.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return parts;
}

void frmExcelForm::SetFilesToLowerCase(const std::string& Folder) {
  // Only the files this program wrote are renamed: a user's file in the folder keeps its name.
  const std::string folder = PlainPath(AddBackslash(Folder));
  for (const char* extension : {".txt", ".dcl", ".dcm"}) {
    for (std::string& path : CadenceFiles) {
      const std::string p = PlainPath(path);
      const std::size_t slash = p.find_last_of('/');
      const std::string dir = p.substr(0, slash + 1), name = p.substr(slash + 1);
      if (dir != folder || LCase(Right(name, 4)) != extension || name == LCase(name)) continue;
      if (!ExactNameTaken(OutputPath(p)) || ExactNameTaken(OutputPath(dir + LCase(name)))) continue;
      vb::Name(OutputPath(p), OutputPath(dir + LCase(name)));
      path = dir + LCase(name);
    }
  }
}

// ---- The device step -------------------------------------------------------------------------

namespace {

// What a Cadence run is: the part-list run (with its worksheet) or the seed run, its folder
// and the dielectric mask of its pass.
struct CadenceRun {
  bool partList = false;
  std::string folder;  // the run folder, with its separator
  Integer mask = 15;
  bool maskOfBoxes = false;  // the mask is that of the dielectric boxes (a chip pass)
  Long position = 0;   // the lstCad position the next row takes
  Long collected = 0;  // the parts that got their device file, in the whole run
  std::string lastType;
  std::vector<std::string> refused;
  // The names the run folder, HiVolt and HiTemp held as the run began, each folder listed once.
  std::map<std::string, std::set<std::string>> namesBefore;
  const std::set<std::string>& NamesIn(const std::string& sub) {
    auto [it, fresh] = namesBefore.try_emplace(sub);
    if (fresh) {
      if (DIR* dir = ::opendir(OutputPath(folder + sub).System().c_str())) {
        while (const dirent* e = ::readdir(dir)) it->second.insert(ProgramText(e->d_name));
        ::closedir(dir);
      }
    }
    return it->second;
  }
};

// Why a part of the dielectric gets no Cadence files in the run: its dielectric has no library,
// or the box the dielectric goes with is not ticked.
std::string GroupRefusal(const std::string& dielectric, const CadenceRun& run) {
  const Integer group = CadenceGroup(dielectric, !run.partList, 127, false, false);
  if (group == 0) {
    return dielectric.empty() ? "the list gives it no dielectric"
                              : "the dielectric " + dielectric + " has no Cadence library";
  }
  static const char* const kBoxes[] = {"C0G", "X5R", "X7R", "X8L", "X8R", "Y5V", "Z5U"};
  const std::string box = kBoxes[group - 1];
  if (!run.maskOfBoxes) {
    return "the dielectric " + dielectric + " is not taken in a pass that begins with a film style";
  }
  if (box == dielectric) return "the dielectric box " + box + " is not ticked";
  return "the dielectric " + dielectric + " goes with the box " + box + ", which is not ticked";
}

// The names a part of a dielectric the run takes gives its device file in the run's folders (the
// run folder, HiVolt, HiTemp): a file under one of them that the run does not write is an earlier
// run's, or the person's, and the run's end names it (what a record names goes or stays by the
// record's rule; a file no record names is left alone, and named).
void NameDeviceFilesOf(frmExcelForm& w, CadenceRun& run, const ListRecord& rec) {
  const std::string& pn = rec.PN();
  std::string dielectric = run.partList ? Trim(rec.Item(11)) : "";
  if (dielectric.empty()) dielectric = Like(pn, "UEK718*") ? "Paper" : DielectricFromPN(pn);
  if (CadenceGroup(dielectric, !run.partList, run.mask, false, false) == 0) return;
  std::string p = Trim(pn);
  for (std::size_t blank; (blank = p.find(' ')) != std::string::npos;) {
    p = p.substr(0, blank) + "_" + Trim(p.substr(blank + 1));
  }
  if (p.empty() || !CadenceRefusal(p).empty()) return;
  for (const char* sub : {"", "HiVolt/", "HiTemp/"}) {
    const std::string name = LCase(p) + ".txt";
    if (run.NamesIn(sub).count(name)) w.PartWithoutFile(run.folder + sub + name);
  }
}

// The device step for a record with a model: its device file and work-list rows when its
// dielectric has a group in the run's mask. `count`: the pieces of its worksheet row (1 in the
// seed run). True when the part was collected; else `why` says why not.
bool DeviceStep(frmExcelForm& w, const ListRecord& rec, CadenceRun& run, int sheetRow,
                long count, std::string& why) {
  std::string p = rec.PN();
  const std::string type = GetCapTypeFromPN(p);
  run.lastType = type;
  std::string code;
  if (Like(p, "C?#*") || Like(p, "Q#*")) {
    // A ceramic code's third digit 8 or 9 divides (1R0 and 4.7 pF parts): the slot is a
    // ceramic one, whatever part it held before.
    CapType(PcSel) = "C";
    code = Mid(p, 7, 3);
  } else if (Like(p, "[ZQYU][A-Z]*")) {
    code = vb::Left(TailOf(p, 0, " "), 3);
  } else if (Like(p, "[JW]###*")) {
    code = Mid(p, 6, 3);
  }
  // Without a code to read, the list's own capacitance (in uF) is the part's.
  const Single coded = code.empty() ? 0.0f : CapCodeToValue(code);
  CapPF(PcSel) = coded > 0 ? coded : static_cast<Single>(Val(rec.Item(16)) * 1e6);
  const std::string voltage = CStr(static_cast<Single>(Val(rec.Item(10))));
  std::string letter, tolerance, dielectric;
  if (run.partList) {
    // The list gives the capacitance at resonance in farads; the tolerance rule takes pF.
    tolerance = ToleranceFromPN(p, letter, static_cast<Single>(Val(rec.Item(8)) * 1e12 * count));
    dielectric = Trim(rec.Item(11));
  } else if (Like(p, "UEK718*")) {
    tolerance = "20";
    dielectric = "Paper";
  } else {
    tolerance = ToleranceFromPN(p, letter, CapPF(PcSel));
    dielectric = DielectricFromPN(p);
  }
  // Every run of blanks becomes one "_" (a number without a blank stays as it is).
  p = Trim(p);
  for (std::size_t blank; (blank = p.find(' ')) != std::string::npos;) {
    p = p.substr(0, blank) + "_" + Trim(p.substr(blank + 1));
  }
  const std::string refusal = CadenceRefusal(p);
  if (!refusal.empty()) {
    why = refusal;
    if (!run.partList) run.refused.push_back(ShownPartNumber(p) + ": " + refusal);
    return false;
  }
  bool highVolt = false, highTemp = false;
  if (run.partList) {
    highVolt = dielectric == "C0G" && Val(rec.Item(10)) > 250;
    highTemp = !highVolt && dielectric == "C0G" && Like(p, "C?###H*");
  } else {
    Integer index = 0;
    const std::string& item2 = rec.Item(2);
    highVolt = Like(item2, "C*") && VoltageFromCode(Mid(item2, 11, 1), index) > 250;
    highTemp = !highVolt && Mid(item2, 6, 1) == "H";
  }
  const Integer group = CadenceGroup(dielectric, !run.partList, run.mask, highVolt, highTemp);
  if (group == 0) {
    why = GroupRefusal(dielectric, run);
    return false;
  }
  const std::string path = run.folder + CadenceSubFolder(group) + LCase(p) + ".txt";
  // What stands under the name, looked at once.
  const EntryKind there = LookExact(OutputPath(path), false).kind;
  if (there == EntryKind::Folder ||
      (there == EntryKind::Link && ExactNameIsFolder(OutputPath(path)))) {
    // No device file can be written where a folder stands: the part gets no Cadence files.
    why = FolderUnderNameReason(FileNameOf(path));
    if (!run.partList) run.refused.push_back(ShownPartNumber(p) + ": " + why);
    return false;
  }
  // The library the part's files go into, as the pass end names it.
  const std::string library = CadenceSubFolder(group) +
                              LCase(CadenceBaseName(p, type, group, dielectric)) + ".dml";

  w.lstD(group).AddItem(p + (run.partList ? "     ," : "    ,") + CStr(run.position));
  w.lstCad.AddItem(rec.Item(4) + ", " + rec.Item(5) + ", " + rec.Item(6) + ", " + rec.Item(7) +
                   ", " + rec.Item(8) + ", " + CStr(CapPF(PcSel)) + ", " + rec.Item(10) + ", " +
                   rec.Item(12) + ", " + dielectric + ", " +
                   (run.partList ? CStr(static_cast<Long>(sheetRow)) : std::string("0")));
  std::string package;
  if (Like(p, "C?#*") || (run.partList && Like(p, "Q#*"))) {
    package = Mid(p, 2, 4);
  } else if (Like(p, "Q#*")) {
    package = Mid(p, 5, 2);
  } else if (Like(p, "[ZQYU]*")) {
    package = GetBodySizeFromPN(p);
  } else {
    package = GetTantCaseSize(p);
  }
  const bool wasThere = there != EntryKind::None;
  const PlacingOwnFiles own(library);
  WriteWholeFile(OutputPath(path), kDeviceFile, [&] {
    PrintTextLine(kDeviceFile, DeviceFileHead(p));
    w.CadenceTextFile(package, p, tolerance, voltage);
  });
  w.CadenceFiles.push_back(path);
  w.PassFiles.push_back(path);
  if (wasThere) w.WrittenOver.insert(path);
  if (run.partList && w.chkXlsRec.Value() == vbChecked && w.ExcelSheet) {
    w.ExcelSheet->SetText(sheetRow, 2, LCase(p) + ".txt");
  }
  w.CountFileMade(path, library);
  w.txtPN.SetText(p);
  w.ShowElapsed();
  w.txtPN.Refresh();
  ++run.position;
  ++run.collected;
  return true;
}

// The Touchstone part list being walked: the record in hand, read one at a time (a line the
// list cannot give sixteen items for is read as one without a model), and whether the list is
// used up (the record in hand is then the last one, already handled).
class ListWalk {
public:
  // The list's text as the run read it (RunListText), its lines ended by CR LF, LF or CR.
  explicit ListWalk(std::string_view text) : lines_(TextLines(text)) { Next(); }
  ListWalk(const ListWalk&) = delete;
  ListWalk& operator=(const ListWalk&) = delete;

  ListRecord rec;
  bool atEnd = false;

  void Next() {
    if (atEnd) return;
    while (next_ < lines_.size()) {
      const std::string line(lines_[next_++]);
      if (Trim(line).empty()) continue;
      rec.items = ListLineItems(line);
      rec.line = static_cast<long>(next_);
      if (rec.items.size() < 16) rec.items.resize(16);
      return;
    }
    atEnd = true;
  }

private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// The run's folders, made when missing: CKTs, CKTs/Cadence, the run folder and its HiTemp and
// HiVolt.
std::string MakeCadenceFolders(const std::string& source) {
  const std::string ckts = CktsFolder();
  for (const std::string& f :
       {ckts, ckts + "Cadence/", ckts + "Cadence/" + source + "/",
        ckts + "Cadence/" + source + "/HiTemp/", ckts + "Cadence/" + source + "/HiVolt/"}) {
    if (!ExactNameIsFolder(OutputPath(f))) MkDir(OutputPath(f));
  }
  return ckts + "Cadence/" + source + "/";
}

// The worksheet key of a part row: column A (without blanks at its ends, as the Touchstone run
// reads it), and "[n]" when column E gives n > 1 pieces.
std::string WorksheetKey(const xl::Worksheet& sheet, int row, long& count) {
  std::string reason;
  count = PiecesCell(sheet, row, reason).value_or(1);
  const std::string a = PartNumberCell(sheet, row);
  if (a.empty()) return a;
  return count > 1 ? a + "[" + CStr(static_cast<Long>(count)) + "]" : a;
}

// The part rows of the worksheet by their worksheet keys: every row whose column A holds a part
// number, wherever it stands (in its style's block, below a blank row, in another style's
// block); a part number written on several rows has them all, in worksheet order.
std::map<std::string, std::vector<int>> SheetRows(const xl::Worksheet& sheet) {
  std::map<std::string, std::vector<int>> rows;
  long count = 1;
  const int last = sheet.LastRow();
  for (int row = 1; row <= last; ++row) {
    const std::string key = WorksheetKey(sheet, row, count);
    if (!key.empty()) rows[key].push_back(row);
  }
  return rows;
}

// Every line of a Touchstone part list, in list order.
std::vector<ListRecord> ListRecords(std::string_view text) {
  std::vector<ListRecord> records;
  for (ListWalk list(text); !list.atEnd; list.Next()) records.push_back(list.rec);
  return records;
}

}  // namespace

// ---- The part-list run -----------------------------------------------------------------------

namespace {

// Why a line of the list `list` gives its part no Cadence files: the Touchstone run made no
// model of it (the reason its failed line gives), or kept an earlier file and listed no values.
std::string NoModelReason(const ListRecord& rec, const std::string& list) {
  std::string why;
  if (NoModelText(rec.Item(2))) {
    why = Trim(rec.Item(11));
  } else if (!Trim(rec.Item(2)).empty()) {
    why = "its Touchstone file was kept from an earlier run";
  }
  return "no model in " + list + (why.empty() ? "" : " (" + why + ")");
}

const char* const kListAdvice =
    "Make the styles' Touchstone files first, or select styles the list holds.";

// A run that found nothing to make files of has made none, and says so (`why`), and what would
// make some (`advice`).
void NothingToDo(const std::string& why, const std::string& advice = kListAdvice) {
  MsgBox(why + kCrLf + "No Cadence files were made." + kCrLf + advice,
         vbOKOnly | vbInformation, "Create Known Spice Models");
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  }
  return text;
}

// The leadframe styles (BVQ1210, ...) among the styles chosen.
std::vector<std::string> LeadframeStyles(const std::vector<std::string>& chosen) {
  std::vector<std::string> out;
  for (const std::string& style : chosen) {
    if (Like(style, "BVQ####*")) out.push_back(style);
  }
  return out;
}

// Why the leadframe styles chosen get no Cadence files from the seed list `list`: their parts
// stand in it under the chip part numbers of their size (BVQ1210's as C1210...), which no
// style's walk takes. `advice`: what makes their files, the part-list runs, which take a part
// number on whatever row of a style's block it stands.
std::string LeadframeNote(const std::vector<std::string>& leadframes, const std::string& list,
                          std::string& advice) {
  std::vector<std::string> sizes, numbers;
  for (const std::string& style : leadframes) {
    sizes.push_back("C" + Mid(style, 4, 4));
    numbers.push_back(sizes.back() + "...");
  }
  const bool one = leadframes.size() == 1;
  advice = "For Cadence files of leadframe parts, write their part numbers in the " +
           Listed(sizes) + (one ? " block" : " blocks") +
           " of the worksheets \"Touchstone\" and \"Cadence\" of " + kPartListName +
           "; then, from the part list with the " + (one ? "style " : "styles ") + Listed(sizes) +
           " selected, make a Touchstone part list and the Cadence files.";
  return std::string(one ? "The leadframe style " : "The leadframe styles ") + Listed(leadframes) +
         (one ? " gets" : " get") + " no Cadence files from " + list + ": " +
         (one ? "its" : "their") + " parts stand there under chip part numbers (" +
         Listed(numbers) + ").";
}

// The lines with a model a Touchstone part list holds of each of the styles (of the style list).
std::map<std::string, Long> ModelLines(std::string_view listText,
                                       const std::vector<std::string>& styles) {
  std::map<std::string, Long> lines;
  for (ListWalk walk(listText); !walk.atEnd; walk.Next()) {
    if (!walk.rec.HasModel()) continue;
    for (const std::string& style : styles) {
      if (Like(walk.rec.PN(), StylePattern(style))) ++lines[style];
    }
  }
  return lines;
}

// Why selected styles whose lines with a model the list `list` holds got no Cadence files
// although the walk went through the list: their lines stand where the walk had passed them
// (before a later style's, the list not following the style list).
std::string UnreachedText(const std::vector<std::string>& styles, const std::string& list) {
  const bool one = styles.size() == 1;
  return std::string(one ? "The selected style " : "The selected styles ") + Listed(styles) +
         " got no Cadence files, though " + list + " holds " +
         (one ? "its" : "their") + " parts with a model: the run reads the list once, style by "
         "style in the order of the style list, and " + (one ? "its" : "their") +
         " lines stand where it had passed them (after the lines of a style that comes later "
         "in the style list).";
}

// Why a seed run over `listPath` with the styles `chosen` (none of them a leadframe style) made
// no file, having handled `handled` records (`damaged` of them damaged): every line it took is
// damaged; or no part it took is of a dielectric whose box is ticked; or the styles have no part
// with a model in the list; or the walk did not reach those that have (`unreached`). `advice`:
// what would make files.
std::string SeedRunFoundNothing(const std::string& listPath, const std::vector<std::string>& chosen,
                                Long handled, Long damaged,
                                const std::vector<std::string>& unreached, std::string& advice) {
  const std::string list = FileNameOf(listPath);
  advice = kListAdvice;
  if (handled > 0 && damaged == handled) {
    advice = "Make the Touchstone part list again over these styles.";
    return std::string(damaged == 1 ? "The line" : "Every line") + " of the selected styles in " +
           list + " that has a model is damaged, and was not read.";
  }
  if (handled > 0) {
    advice = "Tick the boxes of the dielectrics whose files you want.";
    return "No part the run took from " + list + " is of a dielectric whose box is ticked.";
  }
  if (unreached.empty() || chosen.empty()) {
    return "None of the selected styles has a part with a model in " + list + ".";
  }
  advice = "Make the Touchstone part list again over these styles.";
  return UnreachedText(unreached, list);
}

// The steps of a Cadence run's walk through its list.
enum class Walk { FirstStyle, Handle, NextStyle, PassEnd, Stopped, End };

// A stopped run's files are closed: what they hold is kept.
void CloseCadenceFiles() {
  for (const int n : {kDeviceFile, kDclFile, kDmlFile}) Close(n);
}

// "12 files (10 device files, 1 DCL list, 1 DML library)".
std::string CadenceFilesCount(const std::vector<std::string>& files) {
  Long devices = 0, lists = 0, libraries = 0;
  for (const std::string& f : files) {
    const std::string ext = LCase(Right(f, 4));
    devices += ext == ".txt";
    lists += ext == ".dcl";
    libraries += ext == ".dml";
  }
  const auto count = [](Long n, const std::string& one, const std::string& many) {
    return CStr(n) + " " + (n == 1 ? one : many);
  };
  const std::tuple<Long, const char*, const char*> kinds[] = {
      {devices, "device file", "device files"},
      {lists, "DCL list", "DCL lists"},
      {libraries, "DML library", "DML libraries"}};
  std::string parts;
  for (const auto& [n, one, many] : kinds) {
    if (n > 0) parts += (parts.empty() ? "" : ", ") + count(n, one, many);
  }
  return count(static_cast<Long>(files.size()), "file", "files") +
         (parts.empty() ? "" : " (" + parts + ")");
}

// Of `files`, those written over an earlier run's file of the same name.
Long WrittenOverCount(const std::vector<std::string>& files, const std::set<std::string>& over) {
  Long n = 0;
  for (const std::string& f : files) n += over.count(f) ? 1 : 0;
  return n;
}

// The device files of `pass` that no DCL list of `pass` names: their library was not written,
// or the stop ended it before them.
Long UnlistedDevices(const std::vector<std::string>& pass) {
  std::set<std::string> listed;
  for (const std::string& f : pass) {
    if (LCase(Right(f, 4)) != ".dcl" || !ExactNameTaken(OutputPath(f))) continue;
    if (const auto lines = DclListLines(f)) {
      for (const std::string& line : *lines) listed.insert(LCase(Trim(line)));
    }
  }
  Long n = 0;
  for (const std::string& f : pass) {
    const std::string name = FileNameOf(f);
    if (LCase(Right(name, 4)) == ".txt" && ExactNameTaken(OutputPath(f)) &&
        !listed.count(LCase(name.substr(0, name.size() - 4)))) {
      ++n;
    }
  }
  return n;
}

// `n` of `all` files: "It", "All 5 of them" or "2 of them".
std::string OfThem(Long n, std::size_t all) {
  if (static_cast<std::size_t>(n) == all) return n == 1 ? "It" : "All " + CStr(n) + " of them";
  return CStr(n) + " of them";
}

// What a stopped Cadence run says it changed. `erased`: the files of the pass under way that
// the run removed (the part-list run; the seed run removes none); `kept`: the run's files that
// stay; `unlisted`: device files among them in no library. What a file was written over may have
// been an earlier run's file or a file or link of the person's (with "Overwrite existing files in
// path" ticked): it is named only as a file of the same name.
std::string CadenceStopText(const std::vector<std::string>& erased,
                            const std::vector<std::string>& kept,
                            const std::set<std::string>& writtenOver, Long unlisted,
                            const std::string& folder, bool erases) {
  const std::string shown = ShownUnderProgram(AddBackslash(folder));
  std::string text = "Program stopped before completing.";
  if (erases) {
    if (erased.empty()) {
      text += "  The pass under way had written no file: none was erased.";
    } else {
      text += "  The files the pass under way had written were erased: " +
              CadenceFilesCount(erased) + ".";
      const Long over = WrittenOverCount(erased, writtenOver);
      if (over > 0) {
        text += kCrLf + OfThem(over, erased.size()) +
                (over == 1 ? " had been written over a file of the same name, which is "
                             "gone too."
                           : " had been written over files of the same names, which are "
                             "gone too.");
      }
    }
  }
  if (kept.empty()) {
    text += kCrLf + (erases ? std::string("No pass had ended before the stop: no file of this "
                                          "run stays.")
                            : std::string("The run had written no file."));
  } else {
    text += kCrLf + (erases ? "The files of the passes ended before the stop stay in " + shown +
                                  ": " + CadenceFilesCount(kept) + "."
                            : "The files the run wrote stay in " + shown + ": " +
                                  CadenceFilesCount(kept) + ".");
    const Long over = WrittenOverCount(kept, writtenOver);
    if (over > 0) {
      text += kCrLf + OfThem(over, kept.size()) +
              (over == 1 ? " was written over a file of the same name."
                         : " were written over files of the same names.");
    }
    if (unlisted > 0) {
      text += kCrLf + CStr(unlisted) + (unlisted == 1 ? " device file" : " device files") +
              " of the pass under way " + (unlisted == 1 ? "is" : "are") +
              " in no library (no DCL list names " + (unlisted == 1 ? "it" : "them") +
              "): the stop came before " + (unlisted == 1 ? "its" : "their") +
              " library was written or ended it early.";
    }
  }
  text += kCrLf + "Every other file in " + shown + " was left as it was.";
  return text;
}

// The run dielectric mask of a pass that begins with a ceramic style: the ticked dielectric
// boxes; else every film and electrolytic group.
Integer DielectricMask(frmExcelForm& w, bool ceramic) {
  if (!ceramic) return 15;
  Integer mask = 0;
  for (Integer j = 0; j <= 6; ++j) {
    if (w.chkDiel(j).Value() == vbChecked) mask = static_cast<Integer>(mask | (1 << j));
  }
  return mask;
}

// From style entry i (deselected) to the next selected style, which becomes the current one;
// false when no selected style is left.
bool NextSelectedStyle(frmExcelForm& w, Integer& i) {
  w.lstLibrary.SetSelected(i, false);
  ++i;
  while (i < w.lstLibrary.ListCount() && !w.lstLibrary.Selected(i)) ++i;
  if (i >= w.lstLibrary.ListCount()) return false;
  w.CurrentStyle = StylePattern(w.lstLibrary.List(i));
  return true;
}

// The selected style, from entry `from` on, whose pattern takes the part number: its entry, or
// -1.
Integer SelectedStyleOf(const frmExcelForm& w, Integer from, const std::string& pn) {
  for (Integer k = from; k < w.lstLibrary.ListCount(); ++k) {
    if (w.lstLibrary.Selected(k) && Like(pn, StylePattern(w.lstLibrary.List(k)))) return k;
  }
  return -1;
}

// On past the lines of styles that are not selected (or that the walk has left behind), to the
// first line of the selected style i or of one after it, which the list, following the style
// list, holds later.
void SkipToSelectedStyle(const frmExcelForm& w, Integer i, ListWalk& list) {
  while (!list.atEnd && SelectedStyleOf(w, i, list.rec.PN()) < 0) list.Next();
}

// The seed run's records of the next selected style: Handle when the record in hand is of it,
// NextStyle when not (the line of a later selected style in hand: this one has no line left
// there), PassEnd at the end of the list or (with `none`) of the style list.
Walk ToNextStyle(frmExcelForm& w, Integer& i, ListWalk& list, bool& none) {
  none = !NextSelectedStyle(w, i);
  if (none) return Walk::PassEnd;
  SkipToSelectedStyle(w, i, list);
  if (list.atEnd) return Walk::PassEnd;
  return Like(list.rec.PN(), w.CurrentStyle) ? Walk::Handle : Walk::NextStyle;
}

}  // namespace

void frmExcelForm::CreateCadence_Parm() {
  if (!ExactNameTaken(OutputPath(CktsFolder() + kPartListName))) {
    MsgBox("The `" + std::string(kPartListName) + "` file is not in [" + AddBackslash(AppPath) +
               "CKTs/" + "]." + kCrLf + "Download this file from the LUNOR web site.",
           vbOKOnly, "Cannot read Excel file.");
    return;
  }
  const Integer chosen = lstTouchstone.ListIndex();
  if (chosen < 0) {
    MsgBox("Choose the Touchstone part list to read, then click on [Go].", vbOKOnly,
           "No Touchstone part list chosen");
    runNotBegun_ = true;
    return;
  }
  const std::string listName = lstTouchstone.List(chosen);
  // The record of conditions, read once: the question and the list's condition, which the
  // record of the files the run writes keeps with them. A run given no style reads nothing of
  // the list: it says so at its end, and asks nothing.
  ConditionsRecord record;
  if (lstLibrary.SelCount() > 0) {
    if (!ReadRunList(CktsFolder() + listName)) return;
    if (!ListConditionAccepted(record, CktsFolder() + listName, kPartListListName,
                               "The Cadence files")) {
      runNotBegun_ = true;
      return;
    }
    NoteListRead(record, CktsFolder() + listName, "This Cadence run");
  }
  const RunCondition listCondition = record.OfFile(CktsFolder() + listName);
  if (!OpenPartList("Cadence")) return;
  xl::Worksheet& sheet = *ExcelSheet;
  OverwriteFiles = CBool(chkIgnoreFile.Value() == vbChecked);
  ExcelActive = True;
  CadenceRun run;
  run.partList = true;
  run.folder = MakeCadenceFolders("PartList");
  BeginOwnFiles("Cadence files", kCadenceNotMade, run.folder,
                CktsFolder() + "Cadence/Cadence_PartList_Earlier_Files.TXT", OverwriteFiles != 0,
                listCondition);
  CadenceFiles.clear();
  PassFiles.clear();
  WrittenOver.clear();
  // The list is read once, whole: each style takes its own records from it wherever they stand,
  // and each record is handled on the worksheet row whose part number it is (never on another
  // row), so neither the list's nor the worksheet's order can shift a part's names to another
  // part's row.
  const std::vector<ListRecord> records = ListRecords(RunListText(CktsFolder() + listName));
  // For a run that makes no file, as every part-list run says it: the parts of the selected
  // styles that stand on rows, those whose lines hold no model, and every row without files
  // named with its reason.
  NoFileMade nothing{.what = "Cadence file",
                     .noParts = "No part of the selected styles in " + listName +
                                " stands on a row of the worksheet \"Cadence\"." + kCrLf +
                                kListAdvice,
                     .madeOf = "list line"};
  // Each part's own line: the first that holds its model, else its first. A part the Touchstone
  // run met first on a row it could not make (in another style's block, say) has a failed line
  // there and its made line later: its files come from the made one.
  std::map<std::string, std::size_t> partLine;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto [at, added] = partLine.emplace(records[k].PN(), k);
    if (!added && !records[at->second].HasModel() && records[k].HasModel()) at->second = k;
  }
  std::set<int> rowsDone;
  const std::map<std::string, std::vector<int>> sheetRows = SheetRows(sheet);
  // A part written on several rows: each further row gets what its first row got.
  std::vector<std::pair<int, int>> sameAs;  // (row, first row of its part)
  // Every row left without files, with its part and why, named when the run ends.
  std::map<int, std::string> noFileWhy;
  std::vector<std::string> outside;  // rows no style of the index gives
  std::vector<int> passRows;  // the rows given files in the pass under way
  ClearWorkLists();
  RunStart = Now().serial;
  Pc = PcSel = 1;
  const auto film = [&] { return Like(CurrentStyle, "[ZQYU][A-Z]*"); };
  // A row whose record got no device file says so, and why.
  const auto noFile = [&](int row, const std::string& why) {
    for (int c = 2; c <= 4; ++c) sheet.SetText(row, c, kNoFile);
    long count = 1;
    // Named as the cell holds it, whatever letter case the run read it in.
    WorksheetKey(sheet, row, count);
    const std::string written = RowAsWritten(sheet, row);
    noFileWhy[row] = ShownPartNumber(count > 1 ? written + "[" + CStr(static_cast<Long>(count)) + "]"
                                               : written) +
                     ": " + why;
  };
  // A row whose pieces cell holds no count of pieces is refused, named with its cell, as the
  // other modes refuse it.
  const auto piecesRefused = [&](int row) -> std::string {
    std::string reason;
    return PiecesCell(sheet, row, reason) ? std::string() : "Refused: " + reason;
  };
  // A run given no style walks none and marks no row.
  const bool styleSelected = lstLibrary.SelCount() > 0;
  // The blocks of the styles walked (entry, first row, the row after the last), whose rows that
  // hold no part number of the style are marked when the run ends.
  std::vector<std::tuple<std::string, int, int>> blocks;

  Integer i = 0;
  bool passBegun = false;  // a style of the pass has been found in the index
  Walk step = Walk::FirstStyle;
  while (step != Walk::End && step != Walk::Stopped) {
    switch (step) {
      case Walk::FirstStyle: {
        while (i < lstLibrary.ListCount() && !lstLibrary.Selected(i)) ++i;
        if (i >= lstLibrary.ListCount()) {
          step = Walk::End;
          break;
        }
        CurrentStyle = StylePattern(lstLibrary.List(i));
        run.maskOfBoxes = Like(CurrentStyle, "C?#*") || Like(CurrentStyle, "Q#*");
        run.mask = DielectricMask(*this, run.maskOfBoxes);
        step = Walk::Handle;
        break;
      }
      case Walk::Handle: {  // the records of the current style, each on its own row
        if (film() && !CadenceFilmPass) {
          step = Walk::PassEnd;
          break;
        }
        const int indexRow = PatternIndexRow(sheet, CurrentStyle);
        std::string reason;
        const std::optional<long> first =
            indexRow ? WholeNumberCell(sheet, indexRow, 11, 1, 1048576, std::nullopt, reason)
                     : std::nullopt;
        if (!first) {
          // A style the index does not name is passed over; before the pass has a style, the
          // next selected one is its first (and fixes its mask).
          if (indexRow) run.refused.push_back("Style " + lstLibrary.List(i) + ": " + reason);
          if (!passBegun) {
            lstLibrary.SetSelected(i, false);
            ++i;
            step = Walk::FirstStyle;
          } else {
            step = Walk::NextStyle;
          }
          break;
        }
        passBegun = true;
        {
          const std::string entry = lstLibrary.List(i);
          const int end = StyleBlockEnd(sheet, static_cast<int>(*first), entry);
          if (!StyleBlockHoldsStyle(sheet, static_cast<int>(*first), end, entry)) {
            run.refused.push_back(EmptyBlockText(entry, static_cast<int>(*first)));
          }
          blocks.emplace_back(entry, static_cast<int>(*first), end);
        }
        for (std::size_t k = 0; k < records.size() && step == Walk::Handle; ++k) {
          const ListRecord& rec = records[k];
          if (partLine.at(rec.PN()) != k || !Like(rec.PN(), CurrentStyle)) continue;
          // A record without a row of its own is passed over.
          const auto rows = sheetRows.find(rec.PN());
          if (rows == sheetRows.end() || rowsDone.count(rows->second.front())) continue;
          // The part's first row whose pieces cell can be read makes its files; a row whose
          // cell cannot is refused on its own.
          int row = 0;
          for (const int r : rows->second) {
            rowsDone.insert(r);
            const std::string refused = piecesRefused(r);
            if (!refused.empty()) {
              noFile(r, refused);
            } else if (row == 0) {
              row = r;
            } else {
              sameAs.emplace_back(r, row);
            }
          }
          if (row == 0) {
            ++nothing.parts;
            ++nothing.unmade;
            continue;
          }
          long count = 1;
          txtExcel.SetText(WorksheetKey(sheet, row, count));
          txtRow.SetText(CStr(row));
          txtExcel.Refresh();
          txtRow.Refresh();
          std::string why;
          ++nothing.parts;
          NameDeviceFilesOf(*this, run, rec);
          const std::string damage = rec.Damage();
          if (!rec.HasModel()) {
            ++nothing.unmade;
            noFile(row, NoModelReason(rec, listName));
          } else if (!damage.empty()) {
            ++nothing.unmade;
            noFile(row, listName + ", line " + std::to_string(rec.line) + ": " + damage);
          } else if (DeviceStep(*this, rec, run, row, count, why)) {
            noFileWhy.erase(row);
            passRows.push_back(row);
          } else {
            noFile(row, why);
          }
          DoEvents();
          if (StopRequested) step = Walk::Stopped;
        }
        if (step == Walk::Handle) {
          // A row of the style whose part the list has no line of gets no files either.
          for (const auto& [key, keyRows] : sheetRows) {
            if (partLine.count(key) || !Like(key, CurrentStyle)) continue;
            for (const int r : keyRows) {
              if (rowsDone.count(r)) continue;
              const std::string refused = piecesRefused(r);
              noFile(r, refused.empty() ? listName + " has no line of it" : refused);
            }
          }
        }
        if (step == Walk::Handle) step = Walk::NextStyle;
        break;
      }
      case Walk::NextStyle: {
        if (StopRequested) {
          step = Walk::Stopped;
          break;
        }
        if (film() && !CadenceFilmPass) {
          step = Walk::PassEnd;
          break;
        }
        if (NextSelectedStyle(*this, i)) {
          step = Walk::Handle;
        } else {
          CadenceFilmPass = True;
          step = Walk::PassEnd;
        }
        break;
      }
      case Walk::PassEnd: {
        if (StopRequested) {
          step = Walk::Stopped;
          break;
        }
        if (lstCad.ListCount() > 0) Create_DCM(run.folder, True, run.lastType, False, "");
        if (StopRequested) {
          step = Walk::Stopped;
          break;
        }
        ClearWorkLists();
        PassFiles.clear();
        passRows.clear();
        if (film() && !CadenceFilmPass && chkType(2).Value() == vbChecked) {
          CadenceFilmPass = True;
          run.position = 0;
          step = Walk::Handle;
        } else {
          step = Walk::End;
        }
        break;
      }
      default:
        step = Walk::End;
        break;
    }
  }

  if (step == Walk::Stopped) {
    CloseCadenceFiles();
    // The files this run wrote in the pass under way go, and nothing else of the folder.
    std::vector<std::string> erased;
    for (const std::string& path : PassFiles) {
      if (!RemoveWrittenThisRun(path)) continue;
      CountFileRemoved();
      erased.push_back(path);
    }
    std::vector<std::string> kept;
    const std::set<std::string> pass(PassFiles.begin(), PassFiles.end());
    for (const std::string& path : CadenceFiles) {
      if (!pass.count(path) && ExactNameTaken(OutputPath(path))) kept.push_back(path);
    }
    MsgBox(WithEarlierFiles(CadenceStopText(erased, kept, WrittenOver, 0, run.folder, true) +
                            kCrLf + std::string(kPartListName) +
                            " is written with what the run did up to the stop."),
           vbOKOnly, "Removing txt, dcl, and dml file types!");
    // Their rows no longer name them.
    for (const int row : passRows) noFile(row, "the run was stopped and removed the files of its pass");
  }
  SetFilesToLowerCase(run.folder);
  if (step != Walk::Stopped) {
    // The styles walked: an earlier run's files of their libraries this run did not make again.
    std::vector<std::string> walked;
    for (const auto& [entry, first, end] : blocks) walked.push_back(entry);
    SettleEarlierCadenceFiles(walked, run.folder, run.mask, !run.partList);
  }
  ClearWorkLists();
  if (ExcelActive) {
    for (const auto& [row, first] : sameAs) {
      for (int c = 2; c <= 4; ++c) sheet.SetText(row, c, sheet.Text(first, c));
      if (noFileWhy.count(first)) noFileWhy[row] = noFileWhy[first];
    }
    // A row of a walked style's block that holds no part number of it (a text, an empty cell, a
    // part no style of the run took) gets no files and says why, as in every part-list run. A
    // row holding a part of a style still selected (a stopped run's, or a film style the run did
    // not reach) is left for that style's run.
    for (const auto& [entry, first, end] : blocks) {
      for (int row = first; row < end; ++row) {
        if (rowsDone.count(row) || noFileWhy.count(row)) continue;
        const std::string pn = PartNumberCell(sheet, row);
        const std::string odd = OddRowReason(pn, entry);
        if (odd.empty()) continue;
        bool pending = false;
        for (Integer k = 0; k < lstLibrary.ListCount() && !pending; ++k) {
          pending = lstLibrary.Selected(k) && Like(pn, StylePattern(lstLibrary.List(k)));
        }
        if (pending) continue;
        for (int c = 2; c <= 4; ++c) sheet.SetText(row, c, kNoFile);
        // Named as every part-list run names such a row, quoting what it holds.
        const std::string written = RowAsWritten(sheet, row);
        noFileWhy[row] = written.empty() ? odd : ShownPartNumber(written) + ": " + odd;
      }
    }
    // Cadence files are made of chips and films: a tantalum or aluminium part's row gets none.
    for (int row = 1, last = sheet.LastRow(); row <= last && styleSelected; ++row) {
      if (Like(PartNumberCell(sheet, row), "[JW]###*")) {
        noFile(row, "tantalum and aluminium parts get no Cadence files");
      }
    }
    // Rows no style of the index gives: this run finds a part's rows by its list line wherever
    // they stand, so only those it neither gave files nor named are named, as not read.
    if (step != Walk::Stopped && styleSelected) {
      NameRowsOutsideIndex(sheet, outside, [&](int row) {
        return noFileWhy.count(row) > 0 || rowsDone.count(row) > 0;
      });
    }
    sheet.SetText(2, 12, WorksheetStamp(Now()));
    ExcelBook->Save();
    ExcelSheet = nullptr;
    ExcelBook.reset();
  }
  cmdQuit.SetEnabled(true);
  lblExcel.SetCaption("");
  SetMousePointer(vbDefault);
  // A run given no style keeps its mode: its form waits for one.
  if (styleSelected) ResetForm();
  std::vector<std::string> named = run.refused;  // the styles the index cannot give
  for (const auto& [row, why] : noFileWhy) named.push_back("Row " + CStr(static_cast<Long>(row)) + ": " + why);
  named.insert(named.end(), outside.begin(), outside.end());
  nothing.unmadeWhere = listName + " holds no model of " + (nothing.unmade == 1 ? "it" : "them");
  EndPartListRun("Cadence", named, run.collected > 0, styleSelected, nothing);
}

// ---- The seed run ------------------------------------------------------------------------

void frmExcelForm::CreateCadence_Seed() {
  const std::string listPath = CktsFolder() + kSeedListName;
  if (!ExactNameTaken(OutputPath(listPath))) {
    MsgBox("Path does not exist." + kCrLf + "Cannot continue without '/CKTs/Touchstone Seed.Dat'" +
               kCrLf +
               "You need to create Touchstone files for all PNs before creating Cadence files.",
           vbOKOnly, "Data File Path Missing!");
    return;
  }
  // The record of conditions, read once (as the part-list run reads it).
  ConditionsRecord record;
  if (lstLibrary.SelCount() > 0) {
    if (!ReadRunList(listPath)) return;
    if (!ListConditionAccepted(record, listPath, kSeedListName, "The Cadence files")) {
      runNotBegun_ = true;
      return;
    }
  }
  const RunCondition listCondition = record.OfFile(listPath);
  const bool overwrite = chkIgnoreFile.Value() == vbChecked;
  CadenceRun run;
  run.folder = MakeCadenceFolders("Seed");
  BeginOwnFiles("Cadence files", kCadenceNotMade, run.folder,
                CktsFolder() + "Cadence/Cadence_Seed_Earlier_Files.TXT", overwrite, listCondition);
  CadenceFiles.clear();
  PassFiles.clear();
  WrittenOver.clear();
  // The styles chosen, for the word a run that makes nothing says.
  std::vector<std::string> chosen;
  for (Integer k = 0; k < lstLibrary.ListCount(); ++k) {
    if (lstLibrary.Selected(k)) chosen.push_back(lstLibrary.List(k));
  }
  std::optional<ListWalk> reading(std::in_place, RunListText(listPath));
  ListWalk& list = *reading;
  const ListRecord& rec = list.rec;
  const bool& atEnd = list.atEnd;
  auto next = [&] { list.Next(); };
  ClearWorkLists();
  CadenceFilmPass = False;
  RunStart = Now().serial;
  Pc = PcSel = 1;
  auto type = [&] {
    std::string p = rec.PN();
    return GetCapTypeFromPN(p);
  };
  // Reads on past records without a model and parts with a C-Spec suffix, letting events
  // through before each read; false when Stop was pressed.
  auto readOn = [&] {
    do {
      DoEvents();
      if (StopRequested) return false;
      next();
    } while (!atEnd && (!rec.HasModel() || IsNumeric(Right(rec.PN(), 4))));
    return true;
  };

  Integer i = 0;
  std::string passType;
  Long handled = 0;
  Long handledInRun = 0;
  Long damagedInRun = 0;  // of the records handled, those whose values cannot be read
  std::set<std::string> reached;  // the styles of the records handled
  Walk step = Walk::FirstStyle;
  while (step != Walk::End && step != Walk::Stopped) {
    switch (step) {
      case Walk::FirstStyle: {  // a pass begins at the next selected style
        while (i < lstLibrary.ListCount() && !lstLibrary.Selected(i)) ++i;
        if (i >= lstLibrary.ListCount()) {
          step = Walk::End;
          break;
        }
        // At the first line of that style or of a later selected one: the styles before the
        // style of that line have none there, and the pass begins with it.
        SkipToSelectedStyle(*this, i, list);
        if (!atEnd) {
          for (const Integer k = SelectedStyleOf(*this, i, rec.PN()); i < k; ++i) {
            lstLibrary.SetSelected(i, false);
          }
        }
        CurrentStyle = StylePattern(lstLibrary.List(i));
        const bool chip = Like(CurrentStyle, "C?#*");
        run.mask = DielectricMask(*this, chip);
        run.maskOfBoxes = chip;
        lstDiel.SetVisible(chip);
        if (chip) {
          for (Integer j = 0; j <= 6; ++j) lstDiel.SetSelected(j, chkDiel(j).Value() == vbChecked);
        }
        handled = 0;
        while (!atEnd && !Like(rec.PN(), CurrentStyle)) next();
        if (atEnd) {
          step = Walk::PassEnd;
          break;
        }
        passType = type();
        if (passType == "film") CadenceFilmPass = True;
        step = Walk::Handle;
        break;
      }
      case Walk::Handle: {
        if (type() != passType) {
          if (StopRequested) {
            step = Walk::Stopped;
            break;
          }
          lstLibrary.SetSelected(i, false);
          step = Walk::PassEnd;
          break;
        }
        if (Like(rec.PN(), CurrentStyle)) NameDeviceFilesOf(*this, run, rec);
        if (rec.HasModel()) {
          if (!Like(rec.PN(), CurrentStyle)) {
            step = Walk::NextStyle;
            break;
          }
          std::string why;  // a refusal is named at the end; a dielectric left out is chosen
          const std::string damage = rec.Damage();
          if (damage.empty()) {
            DeviceStep(*this, rec, run, 0, 1, why);
          } else {
            run.refused.push_back(ShownPartNumber(rec.PN()) + ": " + std::string(kSeedListName) +
                                  ", line " + std::to_string(rec.line) + ": " + damage);
            ++damagedInRun;
          }
          ++handled;
          ++handledInRun;
          reached.insert(lstLibrary.List(i));
        }
        if (!readOn()) {
          step = Walk::Stopped;
          break;
        }
        if (atEnd) {
          step = Walk::PassEnd;
        } else if (Like(rec.PN(), CurrentStyle)) {
          step = Walk::Handle;
        } else if (type() == passType) {
          step = Walk::NextStyle;
        } else {
          lstLibrary.SetSelected(i, false);
          step = Walk::PassEnd;
        }
        break;
      }
      case Walk::NextStyle: {
        // The next style of the same type, matched by its whole pattern (a pattern cut short
        // would take a sibling style's parts too).
        txtTime.SetText("");
        txtTime.Refresh();
        bool none = false;
        step = ToNextStyle(*this, i, list, none);
        break;
      }
      case Walk::PassEnd: {
        if (StopRequested) {
          step = Walk::Stopped;
          break;
        }
        if (handled > 0) {
          Create_DCM(run.folder, False, passType, False, "");
          if (StopRequested) {
            step = Walk::Stopped;
            break;
          }
        }
        ClearWorkLists();
        PassFiles.clear();
        run.position = 0;
        handled = 0;
        if (atEnd) {
          step = Walk::End;
          break;
        }
        const std::string newType = type();
        if (newType == "film" && !CadenceFilmPass) {
          if (chkType(2).Value() != vbChecked) {
            step = Walk::End;
            break;
          }
          CadenceFilmPass = True;
          passType = "film";
          step = Walk::Handle;
        } else if (newType == "tantalum") {
          step = Walk::End;
        } else {
          bool more = false;
          for (Integer n = i; n < lstLibrary.ListCount(); ++n) more = more || lstLibrary.Selected(n);
          step = more ? Walk::FirstStyle : Walk::End;
        }
        break;
      }
      default:
        step = Walk::End;
        break;
    }
  }

  reading.reset();
  if (step == Walk::Stopped) {
    CloseCadenceFiles();
    // The seed run keeps every file it wrote: it says what they are.
    std::vector<std::string> kept;
    for (const std::string& path : CadenceFiles) {
      if (ExactNameTaken(OutputPath(path))) kept.push_back(path);
    }
    MsgBox(CadenceStopText({}, kept, WrittenOver, UnlistedDevices(PassFiles), run.folder, false),
           vbOKOnly | vbInformation, "Create Known Spice Models");
  }
  SetMousePointer(vbDefault);
  SetFilesToLowerCase(run.folder);
  if (step != Walk::Stopped) {
    // A run not stopped has walked the list past every style chosen (a style the list holds no
    // model of, or whose lines the walk had passed, among them): an earlier run's files of their
    // libraries this run did not make again.
    SettleEarlierCadenceFiles(chosen, run.folder, run.mask, !run.partList);
  }
  // A run given no style keeps its mode: its form waits for one.
  if (!chosen.empty() || step == Walk::Stopped) ResetForm();
  CadenceFilmPass = False;
  for (Integer j = 0; j <= 6; ++j) lstDiel.SetSelected(j, false);
  if (!run.refused.empty()) {
    std::string text = "These parts of the Touchstone part list got no Cadence files:";
    for (const std::string& line : run.refused) text += kCrLf + line;
    MsgBox(text, vbOKOnly | vbExclamation, std::string(kSeedListName));
  }
  if (step == Walk::Stopped) return;
  if (chosen.empty()) {
    SayNoStyleSelected();
    return;
  }
  // The leadframe styles chosen never get files here: the run says so, and what makes them.
  const std::vector<std::string> leadframes = LeadframeStyles(chosen);
  std::vector<std::string> others;
  for (const std::string& style : chosen) {
    if (!Like(style, "BVQ####*")) others.push_back(style);
  }
  std::string advice;
  const std::string leadframeNote =
      leadframes.empty() ? "" : LeadframeNote(leadframes, FileNameOf(listPath), advice);
  if (!leadframes.empty() && others.empty()) {
    NothingToDo(leadframeNote, WithEarlierFiles(advice));
    return;
  }
  // The other styles whose parts the list holds with a model, that the walk never reached.
  std::vector<std::string> unreached;
  const std::map<std::string, Long> modelLines = ModelLines(RunListText(listPath), others);
  for (const std::string& style : others) {
    if (modelLines.count(style) && !reached.count(style)) unreached.push_back(style);
  }
  if (run.collected == 0) {
    std::string othersAdvice;
    const std::string why =
        SeedRunFoundNothing(listPath, others, handledInRun, damagedInRun, unreached,
                            othersAdvice);
    NothingToDo(why, WithEarlierFiles(othersAdvice));
    unreached.clear();
  }
  std::string note = leadframes.empty() ? "" : leadframeNote + kCrLf + advice;
  if (!unreached.empty()) {
    note += (note.empty() ? "" : kCrLf + kCrLf) + UnreachedText(unreached, FileNameOf(listPath)) +
            kCrLf + "Make the Touchstone part list again over these styles.";
  }
  if (!note.empty()) {
    MsgBox(WithEarlierFiles(note), unreached.empty() ? vbOKOnly | vbInformation
                                                     : vbOKOnly | vbExclamation,
           "Create Known Spice Models");
  }
}

// ---- The part shown ---------------------------------------------------------------------------

bool frmExcelForm::CreateCadence_Pc(std::string& folder, Boolean& useTypedName) {
  RunStart = Now().serial;
  std::string p = PN(PcSel);
  std::string dielectric = Diel(PcSel);
  const std::string voltage = CStr(RatedV(PcSel));
  const std::string type = GetCapTypeFromPN(p);
  std::string tolerance, letter;
  if (Like(p, "UEK718*")) {
    tolerance = "20";
    dielectric = "Paper";
  } else {
    tolerance = ToleranceFromPN(p, letter, CapPF(PcSel));
  }
  Boolean off = False, blanks = False;
  p = MakeModelName(p, off, off, blanks);
  for (std::size_t blank; (blank = p.find(' ')) != std::string::npos;) p[blank] = '_';
  const std::string modelName =
      useTypedName ? Trim(frmSaveList().txtName.Text()) : "cap_lunor_" + type + "_" + dielectric + "_" + p;
  // The part number and the name become file names and quoted texts of the files.
  for (const auto& [text, what] : {std::pair{p, "The part number"}, std::pair{modelName, "The name"}}) {
    const std::string refusal = CadenceRefusal(text);
    if (!refusal.empty()) {
      MsgBox(std::string(what) + " \"" + text + "\" cannot name the Cadence files (" +
                 LCase(vb::Left(refusal, 1)) + Mid(refusal, 2) + ").",
             vbOKOnly | vbExclamation, "Cadence files not written");
      return false;
    }
  }
  CadenceFiles.clear();
  PassFiles.clear();
  const std::string dir = AddBackslash(folder);
  const std::string device = dir + LCase(p + ".txt");
  std::string package;
  if (Like(p, "C?#*") || Like(p, "Q#*")) {
    package = Mid(p, 2, 4);
  } else if (Like(p, "[ZQYU]*")) {
    package = GetBodySizeFromPN(p);
  } else {
    package = GetTantCaseSize(p);
  }
  WriteWholeFile(OutputPath(device), kDeviceFile, [&] {
    PrintTextLine(kDeviceFile, DeviceFileHead(p));
    CadenceTextFile(package, p, tolerance, voltage);
  });
  CadenceFiles.push_back(device);
  Create_DCM(dir, False, type, True, modelName);
  SetMousePointer(vbDefault);
  SetFilesToLowerCase(dir);
  return true;
}

}  // namespace lunor
