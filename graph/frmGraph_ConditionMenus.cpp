// The graph window's condition menus (Temp Adj., Bias Change) and the family Run Another names,
// worked out from the plot as it stands.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Integer kNoItem = -1;
constexpr Integer kHottestItem = 0, kDefaultTempItem = 1, kColdestItem = 2, kCustomTempItem = 3;
constexpr Integer kZeroBiasItem = 4, kCustomBiasItem = 5;

// What the plot compares.
struct Comparison {
  bool temperatures = false;  // one part at several temperatures
  bool biases = false;        // one part at several bias levels
  bool parts = false;         // several parts
};

Comparison PlotComparison() {
  Comparison c;
  if (PieceCount <= 1) return c;
  if (HasBit(MultiPlotMode, kMultiParts)) {
    c.parts = true;
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    c.temperatures = true;
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    c.biases = true;
  } else {
    c.parts = true;  // parts placed together before a mode was named
  }
  return c;
}

// Whether temperature item `item` applies the plotted temperature.
bool TempItemDescribes(Integer item) {
  const Integer t = TempC(1);
  switch (item) {
    case kHottestItem: return t == TempRangeHi;
    case kDefaultTempItem: return t == PlotDefaultTempC();
    case kColdestItem: return t == TempRangeLo;
    case kCustomTempItem: return true;  // any temperature can be typed
    default: return false;
  }
}

// Whether bias item `item` (a share 0..4, or Custom) applies the plotted bias. A share of a
// rating describes one part's plot only; compared at several temperatures, the share is of the
// rating at the selected one's temperature (`selected`), as the item applies it.
bool BiasItemDescribes(Integer item, const Comparison& c, Integer selected) {
  if (item == kCustomBiasItem) return true;  // any bias can be typed
  if (c.parts) return false;
  const Single bias = BiasV(1);
  const Single share = BiasShareOfRating(selected, item);
  return std::fabs(bias - share) <= 1e-5f * std::max(1.0f, std::fabs(share));
}

}  // namespace

Single BiasShareBase(Integer slot) {
  const Single T = TempC(slot);
  const Single V = RatedV(slot);
  Single vmax = V;
  if (vb::Left(CapType(slot).str(), 1) == "W" && T >= 86) {
    vmax = static_cast<Single>(V - ((T - 85) / 40.0) * V * 0.33);
  } else if (CapType(slot) == "F") {
    // The rating the film model takes at this temperature: a share of it is a bias it models.
    vmax = static_cast<Single>(V * FilmDerating(Diel(slot), T, FilmAllowedTempRiseOf(slot)));
  }
  return vmax < 0 ? 0 : vmax;  // no rating is derated below nothing
}

Single BiasShareOfRating(Integer slot, Integer item) {
  static constexpr Single kShare[] = {0.95f, 0.75f, 0.5f, 0.25f, 0};
  if (item < 0 || item > 4) return 0;
  return BiasShareBase(slot) * kShare[item];
}

Integer frmGraphForm::PartWindowSlot() const {
  // The selected part's, also while a drawing walks Pc over the slots (the menus are worked out
  // there); the combined curve selected stands for no part, so Pc's then.
  if (PcSel >= 1 && PcSel <= PieceCount) return PcSel;
  return Pc >= 1 && Pc <= PieceCount ? Pc : 1;
}

void frmGraphForm::ForgetConditionChoices() {
  chosenTempItem_ = kNoItem;
  chosenBiasItem_ = kNoItem;
  for (Menu& item : mnuTempCk) item.SetChecked(false);
  for (Menu& item : mnuPerc) item.SetChecked(false);
  mnuCustomBias.SetChecked(false);
  mnuCustomBias.SetCaption("&Custom");
}

void frmGraphForm::BiasBroughtDown() {
  chosenBiasItem_ = kNoItem;
  ShowPlotInMenus();
}

void frmGraphForm::ShowPlotInMenus() {
  // Batch runs and requests model their parts apart from the plot the menus describe.
  if (BatchMode || HasBit(MultiPlotMode, kBatchBits) || PieceCount < 1) return;
  const Comparison c = PlotComparison();
  const Boolean loading = Loading;
  Loading = True;  // marks set here run no command

  // ---- Temp Adj. (the default item is the plot's own, worked out here; the default a request
  // or batch run takes is not the graph's to set)
  mnuTempAdj.SetEnabled(!c.temperatures);
  mnuTempCk(kHottestItem).SetCaption(CStr(TempRangeHi) + "\xB0" "C");
  mnuTempCk(kDefaultTempItem).SetCaption("+" + CStr(PlotDefaultTempC()) + "\xB0" "C");
  mnuTempCk(kColdestItem).SetCaption(CStr(TempRangeLo) + "\xB0" "C");
  Integer tempItem = kNoItem;
  if (!c.temperatures) {
    if (chosenTempItem_ != kNoItem && TempItemDescribes(chosenTempItem_)) {
      tempItem = chosenTempItem_;
    } else {
      for (Integer item : {kDefaultTempItem, kHottestItem, kColdestItem, kCustomTempItem}) {
        if (TempItemDescribes(item)) {
          tempItem = item;
          break;
        }
      }
    }
  }
  for (Integer i = 0; i <= 3; ++i) mnuTempCk(i).SetChecked(i == tempItem);

  // ---- Bias Change
  mnuBias.SetEnabled(!c.biases);
  for (Menu& item : mnuPerc) item.SetEnabled(!c.parts);
  Integer biasItem = kNoItem;
  if (!c.biases) {
    if (chosenBiasItem_ != kNoItem && BiasItemDescribes(chosenBiasItem_, c, PartWindowSlot())) {
      biasItem = chosenBiasItem_;
    } else {
      for (Integer item : {kZeroBiasItem, Integer{0}, Integer{1}, Integer{2}, Integer{3},
                           kCustomBiasItem}) {
        if (BiasItemDescribes(item, c, PartWindowSlot())) {
          biasItem = item;
          break;
        }
      }
    }
  }
  for (Integer k = 0; k <= 4; ++k) mnuPerc(k).SetChecked(k == biasItem);
  mnuCustomBias.SetChecked(biasItem == kCustomBiasItem);
  mnuCustomBias.SetCaption(biasItem == kCustomBiasItem ? "&Custom " + CStr(BiasV(1))
                                                       : std::string("&Custom"));

  // ---- Mult Plots: the commands of several plots follow the plots, on every plot type (the
  // read-out on or off; a plot type they do not serve refuses with a word)
  const bool several = PieceCount > 1;
  mnuCombineZ.SetVisible(several);
  mnuDelPlot.SetEnabled(several);
  mnuDelPlot.SetVisible(several);

  // ---- File
  const std::string family = vb::Left(CapType(PartWindowSlot()).str(), 1);
  mnuRunSame.SetCaption(Like(family, "[JW]") ? "Choose &Another Electrolytic"
                        : family == "F"      ? "Choose &Another Film"
                                             : "Choose &Another Ceramic");
  Loading = loading;
}

}  // namespace lunor
