// SetPartNumber of the ceramic selection window: the selected capacitance entries become slots.
#include <algorithm>
#include <string>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Plots.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kMaxEntries = 10;

// The dielectric name of a ceramic dielectric letter.
std::string DielName(const std::string& letter) {
  if (letter == "P") return "X5R";
  if (letter == "R" || letter == "X") return "X7R";
  if (letter == "G") return "C0G";
  if (letter == "H") return "X8R";
  if (letter == "N") return "X8L";
  if (letter == "V") return "Y5V";
  if (letter == "U" || letter == "Z") return "Z5U";
  return "Unk";
}

// The temperature range, °C, the dielectric of slot p allows; with hotChips the 200 °C
// styles (sixth character "H") get theirs.
struct TempLimits {
  Integer high = 125;
  Integer low = -55;
};

TempLimits TempLimitsOf(Integer p, bool hotChips) {
  const std::string d = DielCode(p).str();
  TempLimits t;
  if (d == "U" || d == "V" || d == "Y" || d == "Z") {
    t = {85, -10};
  } else if (CapType(p) == "C" && d == "P") {
    t = {85, -55};
  } else if (d == "H" || d == "N") {
    t = {150, -55};
  }
  if (hotChips && Like(PN(p), "C?###H*")) t = {200, -55};
  return t;
}

// The slot's model values, part number and RL network from its data record.
void FillSlotFromRecord(Integer p, const CermDataRecord& r) {
  MinESR(p) = r.MinESRVal;
  ESL(p) = r.ESLVal;
  CapV20(p) = r.CapV20Val;
  CTT(p) = r.CTTVal;
  AuxCapPF(p) = r.AuxCapVal / 2;
  LeadESR(p) = r.LeadESRVal;
  CapCode(p) = CStr(r.CapCodeNum);
  CapPF(p) = CapCodeToValue(CapCode(p).str());
  PN(p) = Trim(r.PartType.str());
  VoltLimit(p) = r.RatedVolts;
  AuxCode(p) = std::max<Integer>(r.ChipCount, 1);

  // Leakage: 1000 s over the capacitance, at most 1e11 ohm, kept to four significant digits.
  if (CapPF(p) == 0) Raise(err::DivisionByZero);
  const Single leak = std::min(static_cast<Single>(1000 / CapPF(p) * 1e12), 1e11f);
  LeakR(p) = static_cast<Single>(Val(Format(leak, "0.000E+00")));

  std::string rl = r.RLList.str();
  if (InStr(rl, ",") > 0) {
    UseRL(p) = True;
    RL1(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    RL2(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    ESL2(p) = static_cast<Single>(Val(PopCommaField(rl, True)));
    ESL3(p) = static_cast<Single>(Val(rl));
  } else {
    // The model reads ESL2 and ESL3 even without the network: a part without one must not
    // inherit the values of whatever the slot held before.
    UseRL(p) = False;
    RL1(p) = 0;
    RL2(p) = 0;
    ESL2(p) = 0;
    ESL3(p) = 0;
  }
}

// One part compared at several temperatures or several bias levels.
bool OneConditionVaries() {
  return !HasBit(MultiPlotMode, kMultiParts) && HasBit(MultiPlotMode, kMultiConditions);
}

}  // namespace

void frmCermCVDForm::SetPartNumber() {
  frmGraphForm& graph = frmGraph();
  Boolean batchFlag = False;
  Array1<Integer, 1, kMaxEntries> entries;
  Integer entryCount = 0;

  if (!HasBit(MultiPlotMode, kBatchRecordRun)) {
    for (Integer i = 0; i < lstCapList.ListCount(); ++i) {
      if (!lstCapList.Selected(i)) continue;
      if (entryCount == kMaxEntries) {
        MsgBox("You have selected multiple pieces, but you must restrict your choices to 10 or "
               "less. Reselect a single part type or maximum of 10.");
        return;
      }
      entries(++entryCount) = i;
    }
    if (entryCount == 0) return;
  }

  try {
    if (Pc == 1 && PieceCount < 2) {
      FamilyMask = kFamilyCeramic;
    } else {
      FamilyMask = static_cast<Integer>(FamilyMask | kFamilyCeramic);
    }
    if (HasBit(MultiPlotMode, kBatchRecordRun)) {
      if (CerList.UBound() < 1) CerList.ReDimPreserve(1);
      CerList(1) = CerRec;
      Pc = 1;
      entryCount = 1;
      entries(1) = 1;
    } else {
      if (Pc == 1) StatusLog = "Selected Ceramic PN.";
      batchFlag = BatchMode;
      if (OneConditionVaries()) {
        if (entryCount > 1) {
          MsgBox("You have selected multiple pieces, but you have previously activated " +
                 std::string(HasBit(MultiPlotMode, kMultiTemps) ? "Multiple Temperature"
                                                      : "Multiple Bias") +
                 ". Reselect a single part type or start over.");
          return;
        }
        // The new part replaces the compared one; every slot keeps its own condition.
        Pc = 1;
        PcSel = 1;
      }
    }

    for (Integer n = 1; n <= entryCount; ++n) {
      ParmModMask &= ~SlotBit(Pc);
      FillSlotFromRecord(Pc, CerList(entries(n)));
      StatusLog = AppendLog("Pulled Seed values.");

      if (PcSel == 1 && PieceCount < 2 && !HasBit(MultiPlotMode, kBatchDriven)) {
        DefTempC = 25;
        if (TempC(1) == 0) TempC(1) = 25;
      } else {
        BiasV(PcSel) = BiasV(1);
        TempC(PcSel) = TempC(1);
      }

      if (HasBit(MultiPlotMode, kBatchDriven)) {
        // The batch window keeps the listed part number and its rating.
        if (vb::Left(PN(Pc), 1) == "C") {
          DielCode(Pc) = Mid(PN(Pc), 12, 1);
        } else {
          std::string letter = Mid(PN(Pc), 3, 1);
          if (letter == "C") letter = "G";
          if (letter == "Q" || letter == "X") letter = "R";
          DielCode(Pc) = letter;
        }
        RatedV(Pc) = VoltLimit(Pc);
        batchFlag = True;
      } else {
        DielCode(Pc) = Trim(lblBod(BodyIdx).Caption());
        const std::string voltCode = Trim(lblVlt(VoltIdx).Caption());
        if (!KeepPN) {
          RatedV(Pc) = static_cast<Single>(LeadingNumber(CeVolt(VoltIdx).Caption()));
          if (Mid(PN(Pc), 11, 1) != voltCode) {
            PN(Pc) = vb::Left(PN(Pc), 10) + voltCode + Mid(PN(Pc), 12);
          }
        } else {
          RatedV(Pc) = VoltLimit(Pc);
        }
      }
      Diel(Pc) = DielName(DielCode(Pc).str());
      StatusLog = AppendLog("Set Proper Voltage and Tolerance.");

      CapType(Pc) = "C";
      if (vb::Left(PN(Pc), 3) == "CDR") {
        DielCode(Pc) = Mid("PX", BodyIdx + 1, 1);
        CapType(Pc) = "M";
        Diel(Pc) = DielCode(Pc) == "P" ? "C0G" : "X7R";
      }

      if (Visible()) Hide();
      StatusLog = AppendLog("Part Numb set - now loading graph.");

      ShowSlotsOnGraph();

      if (ListLoadFailed) {
        ReturnToChooser(*this, graph.mnuIndex);
        return;
      }

      if (PieceCount == 1 || HasBit(MultiPlotMode, kMultiParts | kBatchDriven)) {
        ExtR(Pc) = 0;
        ExtL(Pc) = 0;
        if (CmdBias == 0) BiasV(Pc) = 0;
        DefTempC = 25;
        if (CmdTemp == 0) TempC(Pc) = 25;
        CondLabel = PN(Pc) + Conditions(TempC(Pc), BiasV(Pc));
        const TempLimits limits = TempLimitsOf(Pc, true);
        MaxTemp(Pc) = limits.high;
        TempRangeHi = limits.high;
        TempRangeLo = limits.low;
        if (batchFlag) return;
        ResetGraphForFirstPart(entryCount > 1);
      }

      if (HasBit(MultiPlotMode, kMultiParts)) {
        ExtR(Pc) = ExtR(1);
        ExtL(Pc) = ExtL(1);
        BiasV(Pc) = BiasV(1);
        TempC(Pc) = TempC(1);
        if (MaxBiasV > RatedV(Pc)) {
          MsgBox("Changing bias voltage to accomodate lower voltage rating.");
          BiasV(1) = BiasV(1) / RatedV(1) * RatedV(Pc);
          MaxBiasV = RatedV(Pc);
          for (Integer i = 2; i <= PieceCount; ++i) BiasV(i) = BiasV(1);
        }
        MaxTemp(Pc) = TempLimitsOf(Pc, false).high;
        for (Menu& item : graph.mnuPerc) item.SetEnabled(false);
        CondLabel = Conditions(TempC(1), BiasV(1));
        PutInLegend(PcSel);
      } else if (OneConditionVaries()) {
        // One part at several temperatures or bias levels: every slot takes the part and keeps
        // its own temperature or bias; the other condition is slot 1's.
        const bool temperatures = HasBit(MultiPlotMode, kMultiTemps);
        for (Integer i = 1; i <= PieceCount; ++i) {
          CopyPieceData(i, Pc);
          if (temperatures) {
            BiasV(i) = BiasV(1);
          } else {
            TempC(i) = TempC(1);
          }
        }
        PcSel = Pc;
        LabelOneConditionVaries(temperatures);
      }

      if (PcSel == 0) PcSel = PieceCount;
      Pc = PcSel;
      SavePieceParams();

      if (n < entryCount && !AdvanceToNextSlot()) break;
    }
    StatusLog = "";
  } catch (const Error& e) {
    StatusLog = AppendLog("Errors:");
    StatusLog = AppendLog(CStr(static_cast<Long>(e.Number())) + " - " + e.Description());
    MsgBox(StatusLog, vbOKOnly, "frmCermCVD/SetPartNumber");
    QuitProgram();
  }

  if (PieceCount == CmdPNCount) SetMultiPieceBias();
  if (CmdPNCount > Pc || batchFlag) return;

  PcCountFlag = 0;
  frmMIDI().Hide();
  CalculateAllPieces();
  GraphLoad();
  graph.Show();

  ListBox& legend = graph.lstMult;
  if (!legend.Enabled() && PieceCount > 1) {
    legend.Clear();
    legend.AddItem("Part Types:");
    for (Integer i = 1; i <= PieceCount; ++i) legend.AddItem(PN(i));
    PcSel = PieceCount;
  }
  if (legend.Enabled() && PcSel < legend.ListCount()) legend.SetListIndex(PcSel);
  HelpID = graph.HelpContextID();
}

}  // namespace lunor
