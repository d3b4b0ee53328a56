// The parallel-column blocks: every plotted slot in one block, a row per point holding the
// frequency (or time) once and beside it the chosen elements of every slot, grouped by slot or
// by element.
#include <algorithm>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;

}  // namespace

void frmAsciiForm::AddField(const std::optional<Single>& value, bool delimited) {
  if (delimited) {
    // What AddDel gives, appended in place: a row of every slot's columns is long.
    if (value) LineBuf += CStr(FiniteValue(*value));
    LineBuf += FieldDelim;
  } else {
    LineBuf += value ? SngSpace(*value) : Space(std::max<Long>(AsciiFieldLen, 0));
  }
}

void frmAsciiForm::WriteColumnBlock(bool byElement, bool delimited) {
  const bool markers = MarkersTicked();
  if (markers) {
    // What varies between the slots is left out: the rows' columns tell the slots apart.
    const bool several = PieceCount > 1;
    std::string line = "<DATA> ";
    const auto varies = [several](Integer what) { return several && MultiPlotMode == what; };
    if (!varies(kMultiParts)) line += PN(Pc) + ", ";
    if (!varies(kMultiTemps)) line += vb::PrintForm(Long{TempC(Pc)}) + "\xB0" "C ,";
    if (!varies(kMultiBias)) line += vb::PrintForm(BiasV(Pc)) + " VDC";
    PrintLine(kFile, {line});
  }

  const bool timePlot = TimePlotShown();
  const std::vector<Integer> columns = ElementColumns(timePlot);
  const Integer first = FirstSlot();
  // The values of one element box for every slot, or of every box for one slot, at point i.
  const auto addValues = [&](Integer box, Integer i) {
    if (timePlot) {
      AddField(TimeValue(box, Pc, i), delimited);
    } else {
      for (const std::optional<Single>& value : ElementValues(box, Pc, i)) {
        AddField(value, delimited);
      }
    }
  };

  std::size_t firstRowLength = 0;
  const auto writeRow = [&](Integer i, Single abscissa) {
    LineBuf.clear();
    AddField(abscissa, delimited);
    if (byElement) {
      for (Integer box : columns) {
        for (Pc = first; Pc <= PieceCount; ++Pc) addValues(box, i);
      }
    } else {
      for (Pc = first; Pc <= PieceCount; ++Pc) {
        for (Integer box : columns) addValues(box, i);
      }
    }
    if (delimited) {
      LineBuf.resize(LineBuf.size() - std::min(LineBuf.size(), FieldDelim.size()));
    } else if (byElement && !timePlot) {
      // Every row of the block as long as its first: a row left shorter (a field of the first
      // row came out wider than the field length) is padded, never cut.
      if (firstRowLength == 0) firstRowLength = LineBuf.size();
      if (LineBuf.size() < firstRowLength) LineBuf.resize(firstRowLength, ' ');
    }
    PrintLine(kFile, {LineBuf});
  };

  if (timePlot) {
    for (Integer t = 0; t <= TimePts; ++t) writeRow(t, TimeAt(t));
  } else {
    const int step = std::max(FreqSkip + 1, 1);
    for (int f = 0; f <= LastPt; f += step) writeRow(static_cast<Integer>(f), Freq(f));
  }
  if (markers) PrintLine(kFile, {"<END>"});
}

void frmAsciiForm::DataDelim_ColumnsByPc() { WriteColumnBlock(false, true); }
void frmAsciiForm::DataDelim_ColumnsByElem() { WriteColumnBlock(true, true); }
void frmAsciiForm::DataSpace_ColumnsByPc() { WriteColumnBlock(false, false); }
void frmAsciiForm::DataSpace_ColumnsByElem() { WriteColumnBlock(true, false); }

}  // namespace lunor
