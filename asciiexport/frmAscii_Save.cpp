// The export window's OK command and the save procedure: the file name, the overwrite question,
// the files of each save mode with their header lines and column-title lines.
#include <algorithm>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_ModelElements.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;
const char* const kCrLf = "\r\n";
const char kTab = '\t';

bool Ticked(const CheckBox& box) { return box.Value() > 0; }

bool AnyChosen(const ControlArray<OptionButton>& options) {
  return std::any_of(options.begin(), options.end(),
                     [](const OptionButton& option) { return option.Value(); });
}

// The folder with one separator after it ("" stays "", the current folder).
std::string FolderPrefix(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

// ---- Column titles --------------------------------------------------------------------------

enum class Layout { Single, ByPiece, ByElement };

// The titles of one element box: the single title(s), the combined and slot titles of each
// column layout; "*" stands for "delimited text|fixed-field text" where the two differ.
struct BoxTitles {
  const char* single;      // the single layout, delimited
  const char* singleWord;  // the single layout, fixed fields
  const char* piece;       // by piece: after "Comb " and, with a blank, after "#n"
  const char* element;     // by element: after "Comb "
  const char* elementSlot; // by element: after "#n "
};

// Frequency titles by box (the S-parameter boxes have their two columns in the table below).
const BoxTitles kFreqTitles[] = {
    {"Z", "Impedance", "Z", "Z", "Z"},
    {"R", "Resistance", "R", "R", "R"},
    {"X", "Reactance", "X", "X", "X"},
    {"(Deg)", "Phase(Deg)", "Deg", "Deg", "Deg"},
    {"(Rad)", "Phase(Rad)", "Rad", "Rad", "Rad"},
    {"Meas-C", "Measured-C", "Mes-C", "Mes-C|Mes-c", "Mes-C"},
    {"Act-C", "Actual-C", "Act-C", "Act-C", "Act-C"},
    {"L", "Inductance", "L|Ind", "Ind", "L|Ind"},
    {"L", "Inductance", "L|Ind", "Ind", "L|Ind"},
    {"ARMS", "ARMS", "ARMS", "Arms", "Arms"},
    {"VRMS", "VRMS", "VRMS", "Vrms", "Vrms"},
    {},
    {},
    {"B", "Susceptance", "B", "B", "B"},
    {"G", "Conductance", "G", "G", "G"},
    {"Y", "Admitance", "Y", "Y", "Y"},
};
// The magnitude and angle columns of boxes 11 and 12.
const BoxTitles kSParamTitles[2][2] = {
    {{"S11_Mag", "S11_Mag", "S11_Mag", "S11_Mag", "S11_Mag|S11M"},
     {"S11_Ang", "S11_Ang", "S11_Ang", "S11_Ang", "S11_Ang|S11A"}},
    {{"S21_Mag", "S21_Mag", "S21_Mag", "S21_Mag", "S21_Mag|S21M"},
     {"S21_Ang", "S21_Ang", "S21_Ang", "S21_Ang", "S21_Ang|S21A"}},
};
// Pulse-response titles, boxes 0 and 1; the delimited by-element combined title carries the
// slot number 0.
const BoxTitles kTimeTitles[] = {
    {"VA/s", "VA/s", "VA/s", "0 VA/s|VA/s", "VA/s"},
    {"C-dt", "C-dt", "C-dt", "0 C-dt|C-dt", "C-dt"},
};

std::string Pick(const char* text, bool delimited) {
  const std::string both = text;
  const auto bar = both.find('|');
  if (bar == std::string::npos) return both;
  return delimited ? both.substr(0, bar) : both.substr(bar + 1);
}

// The title of one column: box `t` of a layout for slot p (0: the combined slot).
std::string Title(const BoxTitles& t, Layout layout, Integer p, bool inductance, bool delimited) {
  switch (layout) {
    case Layout::Single: return delimited ? t.single : t.singleWord;
    case Layout::ByPiece:
      if (p == 0) return "Comb " + Pick(t.piece, delimited);
      return (inductance ? "# " : "#") + CStr(p) + " " + Pick(t.piece, delimited);
    case Layout::ByElement: {
      const std::string text = Pick(p == 0 ? t.element : t.elementSlot, delimited);
      // "0 VA/s": the slot number follows "Comb" without a blank.
      if (p == 0) return text.front() == '0' ? "Comb" + text : "Comb " + text;
      return "#" + CStr(p) + " " + text;
    }
  }
  return "";
}

}  // namespace

// =============================================================================================
// Header lines
// =============================================================================================

void frmAsciiForm::PrintHeaders() {
  const Integer p = Pc;
  // A file that holds one slot names that slot's values; several slots in one file list the
  // parts between them, and the temperatures or bias levels when written side by side (the
  // sequential blocks name each slot's temperature and bias in their own block lines).
  const bool oneSlot = PieceCount == 1 || optMult(2).Value() || optMult(1).Value();
  const bool oneCondition = oneSlot || optMult(0).Value();
  if (Ticked(chkHeader(0))) {
    PrintLine(kFile, {VersionText + " -- Lunor Spice Data Calculated"});
  }
  if (Ticked(chkHeader(1))) {
    if (MultiPlotMode != kMultiParts || oneSlot) {
      PrintLine(kFile, {std::string("Part Type : ") + kTab + PN(p)});
    } else {
      std::string line = "Multiple Part Types: ";
      if (CombineZ) line += std::string(1, kTab) + "#0 Combined ,";
      for (Integer k = 1; k <= PieceCount; ++k) line += kTab + ("#" + CStr(k) + " " + PN(k));
      PrintLine(kFile, {line});
    }
  }
  if (Ticked(chkHeader(2))) {
    if (MultiPlotMode != kMultiTemps || oneCondition) {
      PrintLine(kFile, {std::string("Amb. Temp: ") + kTab + vb::PrintForm(Long{TempC(p)})});
    } else {
      std::string line = "Mult. Amb. Temps: ";
      for (Integer k = 1; k <= PieceCount; ++k) {
        line += kTab + ("#" + CStr(k) + " " + vb::PrintForm(Long{TempC(k)}));
      }
      PrintLine(kFile, {line});
    }
  }
  if (Ticked(chkHeader(3))) {
    std::string line = "DC Bias : ";
    if (MultiPlotMode != kMultiBias || oneCondition) {
      line += kTab + vb::PrintForm(BiasV(p));
    } else {
      for (Integer k = 1; k <= PieceCount; ++k) {
        line += kTab + ("#" + CStr(k) + " " + vb::PrintForm(BiasV(k)));
      }
    }
    PrintLine(kFile, {line});
  }
}

// =============================================================================================
// Column-title lines
// =============================================================================================

std::vector<std::string> frmAsciiForm::ColumnTitles(bool delimited) const {
  const bool timePlot = TimePlotShown();
  const Layout layout = optMult(3).Value()   ? Layout::ByPiece
                        : optMult(4).Value() ? Layout::ByElement
                                             : Layout::Single;
  // The column layouts title the slots their rows hold: every plotted slot, or with one slot
  // plotted (written as one block) that slot alone.
  std::vector<Integer> slots;
  if (layout != Layout::Single) {
    if (PieceCount > 1) {
      for (Integer p = FirstSlot(); p <= PieceCount; ++p) slots.push_back(p);
    } else {
      slots.push_back(PcSel);
    }
  }
  const std::vector<Integer> columns = ElementColumns(timePlot);
  std::vector<std::string> titles;
  const auto addBox = [&](Integer box, Integer p) {
    const bool inductance = box == 7 || box == 8;
    if (timePlot) {
      titles.push_back(Title(kTimeTitles[box], layout, p, false, delimited));
    } else if (box == 11 || box == 12) {
      for (const BoxTitles& part : kSParamTitles[box - 11]) {
        titles.push_back(Title(part, layout, p, false, delimited));
      }
    } else {
      titles.push_back(Title(kFreqTitles[box], layout, p, inductance, delimited));
    }
  };
  switch (layout) {
    case Layout::Single:
      for (Integer box : columns) addBox(box, -1);
      break;
    case Layout::ByPiece:
      for (Integer p : slots) {
        for (Integer box : columns) addBox(box, p);
      }
      break;
    case Layout::ByElement:
      for (Integer box : columns) {
        for (Integer p : slots) addBox(box, p);
      }
      break;
  }
  return titles;
}

void frmAsciiForm::PrintHeaders_Delimited() {
  if (!Ticked(chkHeader(5))) return;
  std::string line = TimePlotShown() ? "Time(S) " : "Freq(Hz) ";
  for (const std::string& title : ColumnTitles(true)) line += FieldDelim + title;
  PrintLine(kFile, {line});
}

void frmAsciiForm::PrintHeaders_Spaced() {
  if (!Ticked(chkHeader(5))) return;
  std::string line = SetSpace(TimePlotShown() ? "Time(S)" : "Freq(Hz)");
  for (const std::string& title : ColumnTitles(false)) line += SetSpace(title);
  if (TimePlotShown() && optMult(4).Value()) line += "[Len=" + CStr(AsciiFieldLen) + "]";
  PrintLine(kFile, {line});
}

// =============================================================================================
// The OK command
// =============================================================================================

std::string frmAsciiForm::TargetFile(std::optional<Integer> slot) const {
  return FolderPrefix(dirDir.ChosenFolder()) + BaseName + (slot ? "-" + CStr(*slot) : std::string()) +
         FileExt;
}

std::vector<std::string> frmAsciiForm::TargetFiles() const {
  if (PieceCount > 1 && optMult(1).Value()) {
    std::vector<std::string> files;
    for (Integer p = FirstSlot(); p <= PieceCount; ++p) files.push_back(TargetFile(p));
    return files;
  }
  return {TargetFile(std::nullopt)};
}

void frmAsciiForm::cmdOk_Click() {
  if (optDelim(0).Value()) {
    FieldDelim = ",";
  } else if (optDelim(1).Value()) {
    FieldDelim = "\t";
  } else if (optDelim(2).Value()) {
    FieldDelim = txtChar.Text();
  }
  // The length box counts only for fixed fields; with a separator it is disabled and may hold
  // anything (a batch S-parameter run leaves it empty).
  if (optDelim(3).Value() && !CheckFieldLength()) return;
  // The folder the path box shows, typed or chosen in the list, or none at all.
  if (!FolderOfPathBox()) return;

  // The defaults editor: OK only closes it; the defaults form reads the controls.
  if (!txtName.Visible()) {
    Hide();
    txtName.SetVisible(true);
    return;
  }

  const auto retry = [this] {
    if (txtName.CanFocus()) txtName.SetFocus();
  };
  const std::string name = Trim(txtName.Text());
  txtName.SetText(name);
  if (name.empty()) {
    MsgBox("You cannot save the data without a file name.", vbOKOnly);
    return retry();
  }
  // The name is one file of the chosen folder: no folder part, no wildcard, no control
  // character.
  if (name.find_first_of("/\\*?") != std::string::npos ||
      std::any_of(name.begin(), name.end(), [](char c) { return c >= 0 && c < ' '; })) {
    MsgBox("A file name cannot hold a slash, a wildcard (* or ?) or a control character." +
               std::string(kCrLf) +
               "Choose the folder in the folder list and enter the name alone.",
           vbOKOnly);
    return retry();
  }
  if (optDelim(2).Value() && FieldDelim.empty()) {
    MsgBox("Enter the delimiter character for \"Other\", or choose another delimiter.",
           vbOKOnly);
    if (txtChar.CanFocus()) txtChar.SetFocus();
    return;
  }
  if (PieceCount > 1 && !AnyChosen(optMult)) {
    MsgBox("Choose one of the Multiple Plot Options to save the plots.", vbOKOnly);
    return;
  }

  const Long point = InStr(name, ".");
  if (point == 1) {
    MsgBox("Cannot start file name with [.] (period or dot). Retry entry.", vbOKOnly);
    return retry();
  }
  if (point > 1) {
    if (Len(name) > point) FileExt = "." + Mid(name, point + 1);
    BaseName = UCase(vb::Left(name, point - 1));
  } else {
    BaseName = UCase(name);
  }

  // Every file of the save that exists already: one question names them all.
  std::vector<std::string> existing;
  for (const std::string& file : TargetFiles()) {
    if (ExactNameTaken(OutputPath(file))) existing.push_back(file);
  }
  if (!existing.empty()) {
    std::string title = "File (" + existing.front() + ") Exists!!!";
    std::string prompt = "WARNING!!!" + std::string(kCrLf) + kCrLf + "That File Already exists!" +
                         kCrLf + kCrLf + "Do you want to write over that file?";
    if (existing.size() > 1) {
      title = "Files Exist!!!";
      prompt = "WARNING!!!" + std::string(kCrLf) + kCrLf + "These Files Already exist:" + kCrLf;
      for (const std::string& file : existing) prompt += file + kCrLf;
      prompt += std::string(kCrLf) + "Do you want to write over these files?";
    }
    if (MsgBox(prompt, vbYesNo, title) != vbYes) {
      txtName.SetText("");
      return retry();
    }
  }

  if (Len(BaseName) > 250) {
    MsgBox("The filename :" + BaseName + " is too long." + kCrLf + "Re-enter correct file name.",
           vbOKOnly, "File name error.");
    txtName.SetText("");
    return retry();
  }

  if (!PrintAscii()) return;
  Hide();
  frmGraphForm& graph = frmGraph();
  HelpID = graph.HelpContextID();
  SetHelpItem(graph.mnuIndex, "&Help on Graph");
}

// =============================================================================================
// The save procedure
// =============================================================================================

bool frmAsciiForm::PrintAscii() {
  frmGraph().LendHelpItem("&Help on ASCII Save", HelpContextID());

  DelimitedMode = optDelim(3).Value() ? False : True;
  // A batch run's element choice is in force before the titles are written, so the titles
  // name the columns the rows then hold.
  if (BatchMode && DelimitedMode) BatchPreset();
  ColumnCount = 0;
  for (const CheckBox& box : optEl) {
    if (box.Value() == vbChecked) ++ColumnCount;
  }
  const Integer first = FirstSlot();
  const auto titles = [this] {
    if (DelimitedMode) {
      PrintHeaders_Delimited();
    } else {
      PrintHeaders_Spaced();
    }
  };
  const auto oneSlot = [this] {
    if (DelimitedMode) {
      DataDelim();
    } else {
      DataSpace();
    }
  };

  // Writes one file whole: it takes its name only once complete, so a failure leaves what
  // stood under the name as it was; the failure is told the user below.
  std::string writing;
  const auto file = [&](const std::string& path, const auto& content) {
    writing = path;
    WriteWholeFile(OutputPath(path), kFile, content);
  };

  try {
    // No file holds the curves of a model no netlist could hold (far beyond a part's
    // temperature range): the save is refused before any of its files is written.
    const bool oneFilePerPart = PieceCount > 1 && optMult(1).Value();
    const bool selectedOnly = PieceCount == 1 || optMult(2).Value();
    for (Integer p = selectedOnly ? PcSel : first; p <= (selectedOnly ? PcSel : PieceCount);
         ++p) {
      if (p < 1) continue;  // the combined total has no model of its own
      const ModelValueFault fault = SlotModelFault(p);
      if (!fault.element.empty()) {
        writing = oneFilePerPart ? TargetFile(p) : TargetFile(std::nullopt);
        Raise(err::Overflow, ModelRefusalText(writing, p, fault, "curve file"));
      }
    }
    if (selectedOnly) {
      file(TargetFile(std::nullopt), [&] {
        Pc = PcSel;
        PrintHeaders();
        titles();
        Pc = PcSel;
        oneSlot();
      });
    } else if (optMult(0).Value()) {
      file(TargetFile(std::nullopt), [&] {
        // No header lines: each block's line names its own part, temperature and bias.
        AsciiSRRow = ckSR.Value() == vbChecked ? True : False;
        for (Integer p = first; p <= PieceCount; ++p) {
          Pc = p;
          titles();
          Pc = p;
          oneSlot();
        }
      });
    } else if (optMult(3).Value() || optMult(4).Value()) {
      const bool byElement = optMult(4).Value();
      file(TargetFile(std::nullopt), [&] {
        Pc = PcSel;
        PrintHeaders();
        titles();
        Pc = PcSel;
        if (byElement) {
          DelimitedMode ? DataDelim_ColumnsByElem() : DataSpace_ColumnsByElem();
        } else {
          DelimitedMode ? DataDelim_ColumnsByPc() : DataSpace_ColumnsByPc();
        }
      });
    } else if (optMult(1).Value()) {
      for (Integer p = first; p <= PieceCount; ++p) {
        file(TargetFile(p), [&] {
          Pc = p;
          PrintHeaders();
          AsciiSRRow = ckSR.Value() == vbChecked ? True : False;
          titles();
          Pc = p;
          oneSlot();
        });
      }
    }
  } catch (const Error& e) {
    Pc = PcSel;
    MsgBox("The file [" + writing + "] could not be written:" + kCrLf + e.what() + kCrLf + kCrLf +
               "Nothing was changed under that name. Choose another folder or name.",
           vbOKOnly | vbExclamation, "File not saved.");
    return false;
  }
  Pc = PcSel;
  return true;
}

}  // namespace lunor
