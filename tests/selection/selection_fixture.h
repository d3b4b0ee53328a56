#pragma once
// A started program in a program folder of its own (a temporary folder LUNOR_APP_PATH points
// at, the disclaimer already accepted) holding a small ceramic catalogue written here, so every
// list and slot the tests expect follows from the records below:
//
//   CBV.Dat  button 0 C0201 (C0G: 50 V), button 1 C0402 (C0G: 10, 50 V; X7R: 10, 16, 25, 50,
//            100 V; X5R: 6.3, 10 V), button 2 C0603 (X7R: 50 V), button 3 C0805 (C0G: 50 V);
//            the other buttons have no style.
//   Data2.Dat (C0G)  C0402: twelve 50 V parts 10 pF .. 82 pF; C0201: two 50 V parts.
//   Data3.Dat (X7R)  C0402: 1 nF 16 V, 10 nF 25 V, 100 nF 50 V (with an RL network), 1 uF 10 V;
//                    C0603: 100 nF 50 V.
//   No Data0.Dat (X5R) and no C0805 record anywhere.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "support/program_folder.h"
#include "support/text_lines.h"

namespace lunor::testing {

// Voltage buttons of the ceramic window by their rated volts.
enum VoltButton : vb::Integer { k6V3 = 2, k10V = 3, k16V = 4, k25V = 5, k50V = 7, k100V = 8 };
// Dielectric buttons.
enum BodyButton : vb::Integer { kC0G = 0, kX7R = 1, kX5R = 4 };

inline vb::Long Bits(std::initializer_list<int> bits) {
  vb::Long mask = 0;
  for (int b : bits) mask |= vb::Long{1} << b;
  return mask;
}

struct StyleRow {
  const char* code;
  vb::Integer bodyMask;
  std::vector<std::pair<int, vb::Long>> voltMasks;  // dielectric, voltage buttons
};

// A part record with values the ceramic model can calculate.
inline CermDataRecord CermRecord(const std::string& key, vb::Integer code, vb::Single volts,
                                 const std::string& partType, const std::string& rl = "") {
  CermDataRecord r;
  r.PNKey = key;
  r.CapCodeNum = code;
  r.MinESRVal = 0.03f;
  r.ESLVal = 0.45f;
  r.CapV20Val = partType.size() > 11 && partType[11] == 'G' ? 0.0f : 12.0f;
  r.CTTVal = 300;
  r.AuxCapVal = 40;
  r.RatedVolts = volts;
  r.ChipCount = 0;
  r.LeadESRVal = 0;
  r.RLList = rl;
  r.PartType = partType;
  r.Spare3 = "";
  return r;
}

class SelectionTest : public ProgramFolderTest {
protected:
  SelectionTest() : ProgramFolderTest("selection") {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    Accept();
    WriteCatalogue();
  }

  void WriteCatalogue() {
    const std::vector<StyleRow> styles = {
        {"C0201", 1, {{kC0G, Bits({k50V})}}},
        {"C0402", 1 | 2 | 16,
         {{kC0G, Bits({k10V, k50V})},
          {kX7R, Bits({k10V, k16V, k25V, k50V, k100V})},
          {kX5R, Bits({k6V3, k10V})}}},
        {"C0603", 2, {{kX7R, Bits({k50V})}}},
        {"C0805", 1, {{kC0G, Bits({k50V})}}},
    };
    std::vector<StyleBodyVoltRecord> cbv;
    for (const StyleRow& s : styles) {
      StyleBodyVoltRecord& r = cbv.emplace_back();
      r.StyleCode = std::string(s.code) + "  ";
      r.BodyMask = s.bodyMask;
      for (const auto& [body, mask] : s.voltMasks) r.VoltMaskByBody(body) = mask;
      r.StyleDesc = std::string("Chip ") + s.code;
    }
    PutRecords("CBV.Dat", cbv);

    std::vector<CermDataRecord> c0g;
    const vb::Integer codes[] = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    for (vb::Integer code : codes) {
      c0g.push_back(CermRecord("C0402", code, 50, "C0402C" + std::to_string(code) + "J5GAC"));
    }
    c0g.push_back(CermRecord("C0201", 100, 50, "C0201C100J5GAC"));
    c0g.push_back(CermRecord("C0201", 101, 50, "C0201C101J5GAC"));
    WriteData("Data2.Dat", c0g);

    WriteData("Data3.Dat", {CermRecord("C0402", 102, 16, "C0402C102K4RAC"),
                            CermRecord("C0402", 103, 25, "C0402C103K3RAC"),
                            CermRecord("C0402", 104, 50, "C0402C104K5RAC", "12,34,0.5,0.7"),
                            CermRecord("C0402", 105, 10, "C0402C105K8RAC"),
                            CermRecord("C0603", 104, 50, "C0603C104K5RAC")});
  }

  // Ceramic part records over a data file from record 1 on.
  void WriteData(const std::string& name, const std::vector<CermDataRecord>& records) {
    PutRecords(name, records);
  }

  // The program as an ordinary start leaves it: main window and chooser shown.
  void Start() { StartUp(); }

  // Start, then "&Ceramic" as the user presses it.
  frmCermCVDForm& OpenCeramic() {
    Start();
    frmCapType().cmdCerm.UserClick();
    return frmCermCVD();
  }

  // Style, dielectric and voltage as the user clicks them.
  frmCermCVDForm& Choose(vb::Integer style, vb::Integer body, vb::Integer volt) {
    frmCermCVDForm& w = frmCermCVD();
    w.CerStyleBut(style).UserClick();
    w.CermBody(body).UserClick();
    w.CeVolt(volt).UserClick();
    return w;
  }

  // Selects list entries first..last as a click and a shift-click do.
  static void SelectRange(vb::ListBox& list, vb::Integer first, vb::Integer last) {
    list.UserClickItem(first);
    if (last != first) list.UserClickItem(last, vb::vbShiftMask);
  }
};

}  // namespace lunor::testing
