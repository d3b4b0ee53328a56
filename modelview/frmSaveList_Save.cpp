// The save dialog's "&Save List": the netlist or element list of the selected slot's model, or
// its Touchstone or S-parameter file through the writers of the calculation.
#include <limits>
#include <string>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_ModelElements.h"
#include "models/Spice_Models.h"
#include "modelview/SaveNames.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
  return Len(text) >= Len(end) && UCase(Right(text, Len(end))) == UCase(end);
}

// A name that would put the file somewhere else than the chosen folder.
bool LeavesFolder(const std::string& name) {
  return name.empty() || name.find('/') != std::string::npos ||
         name.find('\\') != std::string::npos || name == "." || name == "..";
}

// The overwrite question; the answer ("" to give up).
std::string AskOverwrite(const std::string& shownName, const std::string& defaultAnswer) {
  return InputBox("A file named \"" + shownName + "\"already exists. \r\n" +
                      "You may continue and write over that file," + "or Change the name." +
                      "\r\n\r\n" + "If you enter a blank name - save aborts.",
                  shownName + " - Exists!", defaultAnswer);
}

// Reports a refused name: a message box for the user, standard error in a run without one.
void RefuseName(const std::string& text, const std::string& title) {
  MsgBox(text, vbOKOnly, title);
}

// Settles the name of a new file in folder: while a file of its real name (real(name)) exists,
// a person is asked for another name or to keep it; a run without a person writes over it.
// False when the save is given up.
template <class RealName>
bool SettleName(const std::string& folder, std::string& name, RealName real) {
  // The file of exactly that name is the one written (OutputPath): one of another spelling stays.
  while (ExactNameTaken(OutputPath(AddBackslash(folder) + real(name))) && !BatchMode) {
    const std::string full = AddBackslash(folder) + real(name);
    const std::string answer = Trim(AskOverwrite(full, real(name)));
    if (answer.empty()) return false;
    if (answer == real(name) || answer == name) return true;
    if (LeavesFolder(answer)) {
      RefuseName("No slashes allowed in name.", "Problem with file name: " + answer);
      return false;
    }
    name = answer;
  }
  return true;
}

// Sets exactly the export-mode flags of the conformance option chosen.
void FlagsOfConformance(Integer conf) {
  ModeAnsoft = ModeCadence = ModeNetList = ModeSigrity = ModeMentor = ModeSimplis = ModeSParam =
      ModeTouchstone = False;
  using F = frmSaveListForm;
  switch (conf) {
    case F::kAnsoft: ModeAnsoft = True; break;
    case F::kCadence: ModeCadence = True; break;
    case F::kMentor: ModeMentor = True; break;
    case F::kSigrity: ModeSigrity = True; break;
    case F::kSimplis: ModeSimplis = True; break;
    case F::kNetListEnds:
    case F::kNetListEnd:
    case F::kNetListCir: ModeNetList = True; break;
    case F::kSParamShunt:
    case F::kSParamSeries:
      ModeSParam = True;
      SetSParameterMode(conf == F::kSParamSeries);
      break;
    case F::kTouchstone: ModeTouchstone = True; break;
    default: break;
  }
}

// Sets NetListMode for the rest of a save and puts it back afterwards, whatever happens.
class NetListForSave {
public:
  explicit NetListForSave(bool on) : on_(on) {
    if (on_) NetListMode = True;
  }
  ~NetListForSave() {
    if (on_) NetListMode = False;
  }
  NetListForSave(const NetListForSave&) = delete;
  NetListForSave& operator=(const NetListForSave&) = delete;

private:
  bool on_;
};

// The lines of the netlist (NetListMode set) or element list of the selected slot's model,
// from the dialog's two lists, into file number kFile.
void WriteModelLines(const frmSaveListForm& dialog, bool library, bool endsWithEnds) {
  const std::string subcircuit = SubcircuitName();
  const SaveNameParts parts = SaveNamePartsOfSelection();
  if (library) {
    PrintLine(kFile);
    PrintLine(kFile);
  }
  if (NetListMode) {
    PrintLine(kFile, {".SUBCKT " + subcircuit + " 1 " + CStr(ModelReturnNode(ModelName))});
  } else {
    PrintLine(kFile, {"* " + subcircuit});
  }
  if (ModeSimplis) {
    PrintLine(kFile, {Like(CapType(PcSel).str(), "[CF]")
                          ? "*#ASSOC symbol=cap category=Capacitors simulator=simetrix|simplis"
                          : "*#ASSOC symbol=cap_polar_us category=Capacitors "
                            "simulator=simetrix|simplis"});
  }
  if (Like(PN(PcSel), "CA##2*")) {
    PrintLine(kFile, {"* Base element represents one element of a two (2) capacitor Array"});
  } else if (Like(PN(PcSel), "CA##4*")) {
    PrintLine(kFile, {"* Base element represents one element of a four (4) capacitor Array"});
  }
  std::string conditions = "* Temp@ " + parts.T + "\xB0" "C, Bias@ " + parts.B +
                           "Vdc , Center Freq@ " + parts.FF;
  if (PcMultiple(PcSel) > 1) {
    conditions += " [x" + CStr(PcMultiple(PcSel)) + " Pcs. in Parallel]";
  }
  PrintLine(kFile, {conditions});
  PrintLine(kFile, {"* LUNOR Model " + ModelName + ".JPG / Spice " + VersionText});
  for (Integer k = 0; k < dialog.lstList.ListCount(); ++k) {
    PrintLine(kFile, {RTrim(dialog.lstSource.List(k)) + " " + Trim(dialog.lstList.List(k))});
  }
  // A model gathered into a library closes its own subcircuit: the library holds many, and a
  // simulator reading it needs each one ended.
  if (endsWithEnds || library || ModeSimplis || ModeMentor || ModeAnsoft) {
    PrintLine(kFile, {".ENDS"});
  } else if (NetListMode) {
    PrintLine(kFile, {".END"});
  } else {
    PrintLine(kFile, {"*END"});
  }
}

// Refuses the file `path` before it is opened: no file holds an element value the model
// itself cannot have (see ElementValueProblem): a value that is not finite, a resistance or
// capacitance of the part's own at zero or below, a negative inductance. Such values come only
// from a model far beyond the part's temperature range or of values no part has. The series R
// and L a person puts in front may be 0 and are written as they are. Each element is judged
// wherever the person moved it in the list; then the model as a whole, as every other file of
// it is judged (SlotModelFault), so that a model is refused on every road or on none. The
// refusal names the kind of file: a netlist, or the plain element list.
void RequireElementsOfAPart(const frmSaveListForm& dialog, const std::string& path,
                            bool netList) {
  const char* const file = netList ? "netlist" : "element list";
  const ModelShape shape = SlotModelShape(PcSel);
  for (Integer k = 0; k < dialog.lstList.ListCount(); ++k) {
    const std::string element = Trim(dialog.lstSource.List(k));
    const std::string shown = Trim(dialog.lstList.List(k));
    const std::string text = UCase(shown);
    const double value = InStr(text, "INF") > 0 || InStr(text, "NAN") > 0
                             ? std::numeric_limits<double>::infinity()
                             : Val(shown);
    const std::string what = ElementValueProblem(element.empty() ? ' ' : element.front(),
                                                 IsExternalElement(shape, element), value, shown);
    if (!what.empty()) {
      Raise(err::Overflow,
            ModelRefusalText(path, PcSel, {element.substr(0, element.find(' ')), what, -1}, file));
    }
  }
  const ModelValueFault fault = SlotModelFault(PcSel);
  if (!fault.element.empty()) Raise(err::Overflow, ModelRefusalText(path, PcSel, fault, file));
}

}  // namespace

void frmSaveListForm::cmdSave_Click() {
  // Each save writes the kind its dialog shows, whatever flags earlier saves and runs left.
  const Integer conf = SelectedConformance();
  LastSaveWritten = false;
  LastSaveKept = false;
  LastSavePath.clear();
  FlagsOfConformance(conf);
  if (conf == kCadence) {
    WriteCadence();
    return;
  }
  try {
    if (conf == kTouchstone) {
      WriteThroughWriter(&WriteZ1p, ".z1p");
    } else if (conf == kSParamShunt || conf == kSParamSeries) {
      // The file holds the model its header names: the graph was calculated anew in the mode
      // as the person chose it (SetSParameterMode).
      WriteThroughWriter(SeriesMode ? &WriteS2pSeries : &WriteS2pShunt, ".s2p");
    } else {
      WriteElementList();
    }
  } catch (const Error& e) {
    // A request or a batch run fails with the reason; a person is told and the dialog stays.
    if (NetListMode || BatchMode) throw;
    MsgBox("The file was not saved." + std::string("\r\n") + e.Description(),
           vbOKOnly | vbExclamation, "File not saved.");
  }
}

void frmSaveListForm::WriteThroughWriter(void (*writer)(), const std::string& extension) {
  std::string name = Trim(txtName.Text());
  const std::string problem = LeavesFolder(name) ? "No slashes allowed in name." : CheckFileName(name);
  if (!problem.empty()) {
    RefuseName(problem, "Problem with file name: " + name);
    return;
  }
  const std::string folder = dirList.ChosenFolder();
  auto real = [&](const std::string& n) {
    return extension == ".z1p" ? Z1pFileName(n) : S2pFileName(n);
  };
  if (!SettleName(folder, name, real)) return;
  const std::string keptName = OutName, keptFolder = OutFolder;
  OutName = name;
  OutFolder = folder;
  try {
    writer();
  } catch (...) {
    OutName = keptName;
    OutFolder = keptFolder;
    throw;
  }
  OutName = keptName;
  OutFolder = keptFolder;
  LastSaveWritten = true;
  Hide();
}

void frmSaveListForm::WriteElementList() {
  const Integer conf = SelectedConformance();
  const bool endsWithEnds =
      conf == kAnsoft || conf == kSimplis || conf == kNetListEnds || conf == kNetListCir;
  std::string name = Trim(txtName.Text());
  if (!NetListMode) {
    if (name.empty()) {
      MsgBox("You must enter a file name to save the data.", vbOKOnly, "No File name!");
      return;
    }
    if (InStr(name, "?") > 0 || InStr(name, "*") > 0) {
      MsgBox("No wildcard characters allowed in name.", vbOKOnly, "Wildcards in name!");
      return;
    }
    if (!ModeNetLib) {
      const std::string problem = CheckFileName(name);
      if (!problem.empty()) {
        MsgBox(problem, vbOKOnly, "Problem with file name: " + name);
        return;
      }
    }
  }

  const bool library = NetListMode && (MultiPlotMode & kBatchLibrarySave) != 0;
  // A person saves into the folder the list shows chosen; a run into the folder it set.
  const std::string folder = NetListMode ? dirList.Path() : dirList.ChosenFolder();
  bool netSwitch = false;
  std::string path = OutName;  // the library collection file
  if (!library) {
    // A conformance of its own always writes a netlist: the type options apply to "None -
    // Default" alone, and stay disabled, whatever they show, for every other conformance.
    netSwitch = (optType(1).Value() || conf != kNone) && !NetListMode;
    if (Right(name, 1) == "*") name = vb::Left(name, Len(name) - 1);
    if (ModeMentor && !Like(UCase(name), "LUNOR_*")) name = "LUNOR_" + name;
    if (!EndsWithIgnoringCase(name, SaveFileType)) name += SaveFileType;
    // The file goes into the chosen folder and nowhere else, also in a run.
    if (LeavesFolder(name)) {
      RefuseName("No slashes allowed in name.", "Problem with file name: " + name);
      return;
    }
    // A run keeps a file of exactly its name; one of another spelling is the person's.
    const std::string target = AddBackslash(folder) + name;
    if (NetListMode && KeepExisting &&
        ExactNameTaken(OutputPath(target))) {
      LastSaveKept = true;
      LastSavePath = AddBackslash(folder) + name;
      return;
    }
    if (!SettleName(folder, name, [](const std::string& n) { return n; })) return;
    path = AddBackslash(folder) + name;
  }
  RequireElementsOfAPart(*this, path, NetListMode || netSwitch);
  const NetListForSave netList(netSwitch);
  // A save that fails half-way leaves the file as it was.
  WriteWholeFile(OutputPath(path), kFile, [&] { WriteModelLines(*this, library, endsWithEnds); },
                 library ? OpenMode::Append : OpenMode::Output);
  TaSaveDir = CerSaveDir = folder;
  LastSaveWritten = true;
  LastSavePath = path;
  if (!NetListMode || netSwitch) Hide();
}

void frmSaveListForm::WriteCadence() {
  // The Cadence device, DCL and DML files of the part, named by the name box, in the chosen
  // folder; written by the batch window's Cadence writer, which keeps its list of them.
  const std::string name = Trim(txtName.Text());
  if (LeavesFolder(name) || name.find(':') != std::string::npos) {
    RefuseName("No slashes allowed in name.", "Problem with file name: " + name);
    return;
  }
  std::string folder = AddBackslash(dirList.ChosenFolder());
  Boolean typed = True;
  if (!frmExcel().CreateCadence_Pc(folder, typed)) return;
  LastSaveWritten = true;
  Hide();
}

}  // namespace lunor
