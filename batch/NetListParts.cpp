/*
 * Carries a part from its listed number to a saved model or to a line in the omissions log.
 * NetListRequestForm rewrites the number for one of three runs and picks the frequency text;
 * SaveModelOfSlot1 drives the model window and the save dialog and reports the outcome. Both
 * windows and the plot type are shared with the rest of the program, so KeepExisting and PlotType
 * are changed only for a time and put back, while Pc and PcSel stay at 1.
 */
#include "batch/NetListParts.h"

#include <string>
#include <utility>

#include "batch/BatchRun.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Subs.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

// Character `at` (from 1) of pn becomes `c`, when pn reaches that far.
void SetChar(std::string& pn, Long at, const char* c) {
  if (Len(pn) >= at) MidAssign(pn, at, c, 1);
}

}  // namespace

// "W610X337K010XX1234" becomes "W610X337M010AT1234": place 9 is set to M, places 13 and 14 give
// way to AT, and the text from place 15 on stays.
void ElectrolyticForm(std::string& pn) {
  SetChar(pn, 9, "M");
  // Such a number only loses its last four characters and takes no other branch:
  // "W617X337M010ATE050" ends as "W617X337M010AT".
  if (Like(pn, "*E???") && Like(pn, "W617*")) {
    pn = vb::Left(pn, Len(pn) - 4);
  } else if (Like(pn, "W614*")) {
    pn = vb::Left(pn, 12) + "BS";
  } else if (Len(pn) > 14) {
    pn = vb::Left(pn, 12) + "AT" + Mid(pn, 15);
  } else {
    pn = vb::Left(pn, 12) + "AT";
  }
}

void ChipForm(std::string& pn) {
  SetChar(pn, 10, Like(Mid(pn, 12, 1), "[UVZ]") ? "M" : "K");
  if (Mid(pn, 12, 1) == "Z") SetChar(pn, 12, "U");
}

CentreFrequencies ReadCentreFrequencies(const frmExcelForm& w) {
  CentreFrequencies f;
  f.c0g = Val(w.txtFq(1).Text()) * 1e6;
  f.ceramic = Val(w.txtFq(2).Text()) * 1e6;
  f.other = Val(w.txtFq(3).Text()) * 1000;
  return f;
}

std::string FrequencyText(double hz) { return CStr(hz); }

RequestForm NetListRequestForm(const std::string& partNumber, RequestRun run,
                               const CentreFrequencies& f) {
  RequestForm r;
  std::string pn = partNumber;
  const bool listRun = run != RequestRun::SeedFiles;
  if (Like(pn, "[JW]*")) {
    r.known = true;
    r.taken = run == RequestRun::ListLibrary || IsElectrolyticPN(pn) != 0;
    ElectrolyticForm(pn);
    if (listRun) r.asW610 = LookUpAsW610(pn);
    r.freqText = FrequencyText(f.other);
  } else if (run == RequestRun::ListLibrary ? Like(pn, "C*") : Like(pn, "C?#*")) {
    r.known = true;
    const bool chip = IsCermChipPN(pn) != 0;
    r.taken = run == RequestRun::ListLibrary || chip;
    // The part-list runs rewrite only the chips they model; the seed run every one.
    if (chip || run == RequestRun::SeedFiles) ChipForm(pn);
    const bool c0g = run == RequestRun::ListLibrary ? Mid(pn, 12, 1) == "G"
                                                    : Like(Mid(pn, 12), "[GH]*");
    pn += "*";
    r.freqText = FrequencyText(c0g ? f.c0g : f.ceramic);
  } else if (run != RequestRun::ListLibrary && Like(pn, "Q#*")) {
    // This test has to come before the film branch, whose "[ZQYU]*" would take a Q followed by a
    // digit too.
    r.known = true;
    r.taken = IsCermChipPN(pn) != 0;
    pn += "*";
    r.freqText = FrequencyText(f.ceramic);
  } else if (run == RequestRun::ListLibrary ? Like(pn, "[ZQYU][A-Z]*") : Like(pn, "[ZQYU]*")) {
    r.known = r.taken = true;
    if (run == RequestRun::ListLibrary) pn += "*";
    r.freqText = FrequencyText(f.other);
  } else if (run == RequestRun::ListLibrary) {
    // Leaded and leadframe ceramics have a frequency of their own, as every part does.
    r.known = r.taken = true;
    if (Like(pn, "Q#*")) pn += "*";
    const bool ceramic = Like(pn, "Q#*") || Like(pn, "BVQ*");
    r.freqText = FrequencyText(ceramic ? f.ceramic : f.other);
  }
  // In the two file runs a number of no family tested above gets here unchanged, with known false
  // and freqText empty. The library run's last branch takes whatever is left.
  r.pn = pn;
  return r;
}

ModelSave SaveModelOfSlot1(bool keepExisting, std::string& path) {
  path.clear();
  Pc = PcSel = 1;
  // Cleared so that an empty name after ShowModel means this call gave no model, whatever an
  // earlier one left behind.
  ModelName.clear();
  ShowModel();
  if (ModelName.empty()) return ModelSave::Refused;  // the model window said why
  frmSaveListForm& save = frmSaveList();
  save.KeepExisting = keepExisting;
  try {
    frmModel().cmdList.SetValue(true);
  } catch (...) {
    // The flag is taken back on the failing path too, or it would still be set for a later save.
    save.KeepExisting = false;
    throw;
  }
  save.KeepExisting = false;
  path = save.LastSavePath;
  if (save.LastSaveKept) return ModelSave::Kept;
  return save.LastSaveWritten ? ModelSave::Written : ModelSave::Refused;
}

FrequencyPlotForModels::FrequencyPlotForModels() : kept_(PlotType) {
  if (Like(PlotType, "D?") || Like(PlotType, "*Ripple")) PlotType = "ZR";
}

FrequencyPlotForModels::~FrequencyPlotForModels() { PlotType = kept_; }

std::string LogText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == '"') c = '\'';
    // Without the cast, bytes from 0x80 up, such as the degree sign 0xB0, could count as negative
    // and be blanked.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return out;
}

OmitsLog::OmitsLog(frmExcelForm& window, std::string path, std::string condition)
    : window_(window), path_(std::move(path)), condition_(std::move(condition)) {}

void OmitsLog::Add(Integer row, const std::string& pn, const std::string& sheetPN) {
  if (!begun_) {
    const std::string path = NormalizePath(path_);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!folder.empty() && !ExactNameIsFolder(OutputPath(folder))) MkDir(OutputPath(folder));
    window_.BeginRunLog(path_, kOmitsLogFile, true);
    // Set only once the log has begun, so after a failure the next Add tries again.
    begun_ = true;
    const Date start{window_.RunStart};
    Write(kOmitsLogFile, {Integer{0}, "Run", condition_, Format(start, "Long Time"),
                          DateSerial(Year(start), Month(start), Day(start))});
  }
  Write(kOmitsLogFile, {row, LogText(pn), LogText(sheetPN), Format(Now(), "Long Time"), Today()});
}

std::string RunConditionText(const std::string& temperature, const std::string& bias) {
  const std::string t = CStr(RunTemperatureC(temperature));
  const std::string v = Trim(bias).empty() ? std::string("0") : Trim(bias);
  // The literal is in two pieces because C is a hexadecimal digit and would otherwise be read as
  // part of the escape.
  return t + "\xB0" "C, " + v + " V";
}

}  // namespace lunor
