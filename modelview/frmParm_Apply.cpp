// The parameter editor's edit pass: every box read back into slot PcSel, checked, reformatted
// and compared with the slot's seed copy.
#include <cmath>
#include <string>

#include "core/ConditionLimits.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "modelview/frmParm.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Sets Loading for a pass that found it clear, and clears it again however the pass ends.
class PassLoading {
public:
  PassLoading() : set_(Loading == 0) {
    if (set_) LoadingOn();
  }
  ~PassLoading() {
    if (set_) LoadingOff();
  }
  PassLoading(const PassLoading&) = delete;
  PassLoading& operator=(const PassLoading&) = delete;

private:
  bool set_;
};

// A number beyond what a Single holds cannot be taken: the person is told, and the box shows
// the value in use again. A text that begins with such a number counts too.
bool RefusedAsTooLarge(TextBox& box, const std::string& inUse) {
  const std::string text = box.Text();
  bool tooLarge = ReadTypedNumber(text).kind == TypedKind::OutOfRange;
  if (!tooLarge) {
    try {
      tooLarge = std::fabs(LeadingNumber(text)) > kLargestTyped;
    } catch (const vb::Error&) {
      tooLarge = true;
    }
  }
  if (!tooLarge) return false;
  MsgBox("[" + Trim(text) + "] is too large: the values here are numbers " +
             AnyNumberRangeText() + ".",
         vbOKOnly, "Reverting to Previous");
  box.SetText(inUse);
  return true;
}

// The number at the start of a box's text, which the leading-number boxes take.
double LeadingOf(const TextBox& box) {
  const TypedNumber typed = ReadTypedNumber(box.Text());
  return typed.IsNumber() ? typed.value : LeadingNumber(box.Text());
}

}  // namespace

bool frmParmForm::ApplyParmEdits() {
  const PassLoading loading;
  ParmEditBits = 0;
  bool changed = false;
  const Integer p = PcSel;
  auto mark = [&](bool differs, Long bit) {
    if (!differs) return;
    ParmEditBits |= bit;
    changed = true;
  };
  auto valid = [](const TextBox& box) { return ReadTypedNumber(box.Text()).IsNumber(); };
  auto number = [](const TextBox& box) {
    return static_cast<Single>(ReadTypedNumber(box.Text()).value);
  };
  auto shown = [this](Integer i) { return txtParm(i).Visible(); };
  const std::string type = CapType(p).str();

  // The RL network: a box that cannot be used is refused with a message, and nothing after it
  // is applied.
  if (UseRL(p)) {
    struct Rl {
      Single& field;
      Single seed;
      const char* name;
    };
    const Rl rl[] = {{ESL2(p), SeedESL2(p), "ESL2"},
                     {ESL3(p), SeedESL3(p), "ESL3"},
                     {RL1(p), SeedRL1(p), "R1"},
                     {RL2(p), SeedRL2(p), "R2"}};
    for (Integer k = 0; k <= 3; ++k) {
      TextBox& box = txtIntel(k);
      if (RefusedAsTooLarge(box, CStr(rl[k].field))) return false;
      const std::string problem =
          !valid(box) ? "non-numberic entry" : number(box) < 0 ? "negative numbers" : "";
      if (!problem.empty()) {
        MsgBox("You cannot quit with " + problem + " in " + rl[k].name + " entry.", vbOKOnly,
               "Reverting to Previous");
        box.SetText(CStr(rl[k].field));
        return false;
      }
      rl[k].field = number(box);
      mark(rl[k].field != rl[k].seed, 1);
    }
  }

  // Box 0: the minimum ESR.
  RefusedAsTooLarge(txtParm(0), CStr(MinESR(p)));
  if (valid(txtParm(0))) MinESR(p) = number(txtParm(0));
  mark(MinESR(p) < static_cast<Single>(SeedMinESR(p) - 0.00001f) ||
           MinESR(p) > static_cast<Single>(SeedMinESR(p) + 0.00001f),
       1);

  // Boxes 1 and 2: the electrolytic frequency nodes, compared as the boxes show them.
  auto node = [&](Integer i, Single& field, Single seed, Long bit) {
    if (!shown(i)) return;
    RefusedAsTooLarge(txtParm(i), Format(field, "0.00"));
    if (valid(txtParm(i))) {
      field = number(txtParm(i));
    } else {
      txtParm(i).SetText(Format(field, "0.00"));
    }
    mark(txtParm(i).Text() != Format(seed, "0.00"), bit);
  };
  node(1, FreqNodeLo(p), SeedFreqNodeLo(p), 2);
  node(2, FreqNodeHi(p), SeedFreqNodeHi(p), 4);
  // Box 3: the case power.
  if (shown(3)) {
    RefusedAsTooLarge(txtParm(3), Format(CasePower(p), "0.00"));
    if (valid(txtParm(3))) {
      CasePower(p) = number(txtParm(3));
    } else {
      txtParm(3).SetText(Format(CasePower(p), "0.00"));
    }
    mark(CasePower(p) != SeedCasePower(p), 8);
  }
  // Box 4: the ESL.
  RefusedAsTooLarge(txtParm(4), Format(ESL(p), "#0.000"));
  if (valid(txtParm(4))) {
    ESL(p) = number(txtParm(4));
  } else {
    txtParm(4).SetText(Format(ESL(p), "#0.000"));
  }
  mark(txtParm(4).Text() != Format(SeedESL(p), "#0.000"), 16);
  // Box 5: the thermal transfer.
  if (shown(5)) {
    RefusedAsTooLarge(txtParm(5), Format(CTT(p), "#,##0.0##"));
    if (valid(txtParm(5))) CTT(p) = number(txtParm(5));
    txtParm(5).SetText(Format(CTT(p), "#,##0.0##"));
    mark(txtParm(5).Text() != Format(SeedCTT(p), "#,##0.0##"), 32);
  }
  // Box 6: the series resistance.
  if (shown(6)) {
    RefusedAsTooLarge(txtParm(6), Format(SeriesR(p), "#0.000"));
    if (valid(txtParm(6))) SeriesR(p) = number(txtParm(6));
    txtParm(6).SetText(Format(SeriesR(p), "#0.000"));
    mark(txtParm(6).Text() != Format(SeedSeriesR(p), "#0.000"), 64);
  }
  // Box 7: the part type.
  const std::string partType = Trim(txtParm(7).Text());
  if (partType != PN(p)) PN(p) = partType;
  mark(PN(p) != SeedPN(p), 128);
  // Box 8: the capacitance, in pF for ceramic and film parts, in µF for electrolytics.
  if (Like(type, "[CF]")) {
    RefusedAsTooLarge(txtParm(8), Format(CapPF(p), "#,##0.0"));
    if (valid(txtParm(8))) CapPF(p) = number(txtParm(8));
    txtParm(8).SetText(Format(CapPF(p), "#,##0.0"));
    mark(txtParm(8).Text() != Format(SeedCapPF(p), "#,##0.0"), 256);
  } else if (Like(type, "[JW]")) {
    RefusedAsTooLarge(txtParm(8), Format(static_cast<Single>(CapPF(p) / 1e6), "#,##0.0#"));
    if (valid(txtParm(8)) && std::fabs(number(txtParm(8)) * 1e6) <= kLargestTyped) {
      CapPF(p) = static_cast<Single>(number(txtParm(8)) * 1e6);
    } else {
      txtParm(8).SetText(Format(static_cast<Single>(CapPF(p) / 1e6), "#,##0.0#"));
    }
    mark(txtParm(8).Text() != Format(static_cast<Single>(SeedCapPF(p) / 1e6), "#,##0.0#"), 256);
  }
  // Box 9: the rating; a ceramic part's voltage limit and -20 % voltage follow it.
  RefusedAsTooLarge(txtParm(9), CStr(RatedV(p)));
  if (valid(txtParm(9))) {
    RatedV(p) = number(txtParm(9));
  } else {
    txtParm(9).SetText(CStr(RatedV(p)));
  }
  // A -20 % voltage the rating set this pass is shown in box 12, not read back from it.
  bool capV20Set = false;
  if (type == "C" && RatedV(p) != SeedRatedV(p)) {
    VoltLimit(p) = RatedV(p);
    if (SeedRatedV(p) > 0) {
      CapV20(p) = static_cast<Single>(SeedCapV20(p) * RatedV(p) / SeedRatedV(p));
      capV20Set = true;
      mark(true, 512);
    }
  } else if (VoltLimit(p) != SeedVoltLimit(p)) {
    VoltLimit(p) = SeedVoltLimit(p);
    CapV20(p) = SeedCapV20(p);
    capV20Set = true;
  }
  if (capV20Set) txtParm(12).SetText(CStr(CapV20(p)));
  // Box 10: the leakage resistance, changed when 5 % away from the seed value.
  RefusedAsTooLarge(txtParm(10), CStr(LeakR(p)));
  if (valid(txtParm(10))) {
    LeakR(p) = static_cast<Single>(LeadingOf(txtParm(10)));
  } else {
    txtParm(10).SetText(CStr(LeakR(p)));
  }
  mark(LeakR(p) < SeedLeakR(p) - 0.05f * SeedLeakR(p) ||
           LeakR(p) > SeedLeakR(p) + 0.05f * SeedLeakR(p),
       1024);
  // Box 11: the film's resonance, or a leaded ceramic part's lead resistance.
  if (shown(11)) {
    if (type == "F") {
      RefusedAsTooLarge(txtParm(11), CStr(FreqNodeHi(p)));
      if (valid(txtParm(11))) {
        FreqNodeHi(p) = number(txtParm(11));
      } else {
        txtParm(11).SetText(CStr(FreqNodeHi(p)));
      }
      mark(FreqNodeHi(p) != SeedFreqNodeHi(p), 2048);
    } else if (type == "C") {
      // Text that is no number gives the box back the value in use, as the other boxes do.
      RefusedAsTooLarge(txtParm(11), CStr(LeadESR(p)));
      if (valid(txtParm(11))) {
        LeadESR(p) = static_cast<Single>(LeadingOf(txtParm(11)));
      } else {
        txtParm(11).SetText(CStr(LeadESR(p)));
      }
      mark(LeadESR(p) != SeedLeadESR(p), 2048);
    }
  }
  // Box 12: the -20 % capacitance voltage.
  if (shown(12)) {
    if (capV20Set) {
      // Already taken from the rating.
    } else if (RefusedAsTooLarge(txtParm(12), CStr(CapV20(p))) || valid(txtParm(12))) {
      CapV20(p) = static_cast<Single>(LeadingOf(txtParm(12)));
    } else {
      txtParm(12).SetText(CStr(CapV20(p)));
    }
    mark(CapV20(p) != SeedCapV20(p), 4096);
  }
  // Box 13: the film's resonance width, or the ladder's stage count (3, 5 or 9 only).
  if (shown(13)) {
    if (type == "F") {
      RefusedAsTooLarge(txtParm(13), Format(FreqNodeLo(p), "#0.00"));
      if (valid(txtParm(13))) {
        FreqNodeLo(p) = number(txtParm(13));
      } else {
        txtParm(13).SetText(Format(FreqNodeLo(p), "#0.00"));
      }
      mark(txtParm(13).Text() != Format(SeedFreqNodeLo(p), "#0.00"), 8192);
    } else if (Like(type, "[JW]")) {
      if (Like(txtParm(13).Text(), "[359]")) {
        NumRC(p) = static_cast<Integer>(Val(txtParm(13).Text()));
      } else {
        txtParm(13).SetText(CStr(NumRC(p)));
      }
      mark(NumRC(p) != SeedNumRC(p), 8192);
      for (Integer i = 0; i <= 8; ++i) txtMul(i).SetVisible(i < NumRC(p));
      TurnOffRL();
    }
  }
  // Box 14: the maximum temperature (developer mode).
  // A slot holds whole degrees a temperature can be.
  if (DevMode && !RefusedAsTooLarge(txtParm(14), CStr(MaxTemp(p))) && valid(txtParm(14)) &&
      !ReadTypedNumber(txtParm(14).Text()).Within(kLowestTempC, kHighestTempC)) {
    MsgBox("The maximum temperature must be a number " +
               RangeText(kLowestTempC, kHighestTempC, "\xB0" "C") + ".",
           vbOKOnly, "Reverting to Previous");
    txtParm(14).SetText(CStr(MaxTemp(p)));
  }
  if (valid(txtParm(14)) && DevMode) {
    const Double t = LeadingOf(txtParm(14));
    if (t != MaxTemp(p)) MaxTemp(p) = CInt(t);
    mark(MaxTemp(p) != SeedMaxTemp(p), 16384);
  }
  // The ladder's multipliers, kept in the list text as the selection window keeps it.
  if (txtMul(0).Visible()) {
    // A multiplier that is no number gives its box back the stage's multiplier in use.
    for (Integer k = 0; k < NumRC(p) && k <= 8; ++k) {
      if (!RefusedAsTooLarge(txtMul(k), CStr(RCMult(p, k))) && !valid(txtMul(k))) {
        txtMul(k).SetText(CStr(RCMult(p, k)));
      }
    }
    std::string list;
    for (Integer k = 0; k < NumRC(p) && k <= 8; ++k) {
      list += (k > 0 ? "," : "") + Trim(txtMul(k).Text());
    }
    const std::string reversed = StrReverse(list);
    if (RCMultList(p).compare(0, reversed.size(), reversed) != 0) {
      for (Integer k = 0; k < NumRC(p) && k <= 8; ++k) {
        RCMult(p, k) = static_cast<Single>(LeadingOf(txtMul(k)));
      }
      RCMultList(p) = reversed;
    }
    mark(Trim(RCMultList(p)) != Trim(SeedRCMultList(p)), 16384);
  }

  // With several temperatures of one part, every temperature shares the edits.
  if ((MultiPlotMode & kMultiTemps) != 0) {
    for (Integer q = 1; q <= PieceCount; ++q) {
      if (q != p) CopyPieceData(q, p);
    }
  }
  ParmModMask = changed ? (ParmModMask | SlotBit(p)) : (ParmModMask & ~SlotBit(p));
  cmdExcel.SetVisible(DevMode != 0 && changed);
  return true;
}

}  // namespace lunor
