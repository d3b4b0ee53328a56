// The command line: part numbers that open the graph at once, and the requests with a switch
// that recognise one part, calculate it, write its file and end the program.
#include <cmath>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConditionLimits.h"
#include "core/PartNumberText.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Models.h"
#include "models/Spice_Subs.h"
#include "modelview/frmModel.h"
#include "modelview/SaveNames.h"
#include "modelview/frmSaveList.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

enum class Request { NetList, Touchstone, Ascii };
enum class Family { Electrolytic, Ceramic, Film, None };

// How the last request with a switch ended; a headless run exits 0 only when it succeeded.
enum class Outcome { None, Succeeded, Failed };
Outcome g_outcome = Outcome::None;

// The command line as ParseCommandLine reads it (in capitals), the same text as it was typed,
// and the marks of its characters that stood outside Windows-1252 (empty when none did). The
// three are aligned character by character: a field cut out of the first is found at the same
// place in the others.
struct TypedLine {
  std::string line, typed, lost;
};
TypedLine g_typedLine;

// The output name and folder as the request's fields gave them: the folder as typed (a folder
// is a path of this system, its letter case its own), and whether either held characters that
// stood outside Windows-1252; and whether the name is to be made of the part's conditions.
struct TypedOutput {
  bool folderGiven = false, nameLost = false, folderLost = false;
  bool conditionsName = false;
};
TypedOutput g_typedOutput;

// The power rise of the batch run under way (see BatchRunConditions); none outside a run.
std::optional<Single> g_runRise;

// The title a request's messages carry.
std::string RequestTitle() {
  if (NetListMode) return "NetList Extraction";
  if (TouchstoneMode) return "Touchstone Extraction";
  if (AsciiMode) return "ASCII Extraction";
  return "Request";
}

// A request from the command line cannot be carried out: say why and end.
[[noreturn]] void FailRequest(const std::string& why) {
  g_outcome = Outcome::Failed;
  MsgBox(why, vbOKOnly | vbCritical, RequestTitle());
  QuitProgram();
}

// What the graph window's own dialog takes for a field, shown in the field's unit.
struct WindowRange {
  double lowest, highest;
  const char* shown;  // "from -273 to 32767 \xB0C"
};

// A field's text as a number, whatever range it must lie in: none for text that is not a
// number, a number too large to be one or not finite, or a hexadecimal or octal form.
std::optional<Double> FieldNumber(const std::string& field) {
  if (!IsNumeric(field) || Left(LTrim(field), 1) == "&") return std::nullopt;
  Double value = 0;
  try {
    value = LeadingNumber(field);
  } catch (const Error&) {
    return std::nullopt;  // too large to be a number at all
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The number of a field that holds one a request takes within lowest..highest (see
// NumericField), else none.
std::optional<Double> UsableNumber(const std::string& field, double lowest, double highest) {
  const std::optional<Double> value = FieldNumber(field);
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

// A field of a request as a number; false when the field is empty (it then keeps its default).
// `lowest`..`highest` is what the field's variable can hold: text that is not a number, a number
// outside that range, one that is not finite, or a hexadecimal or octal form is refused for a
// request from the command line, naming the field and its range; the batch window's own fields
// keep their default instead. A request from the command line is held to what the window's own
// dialog takes for the field as well (`window`, when there is one): a number outside it is
// refused, naming the field and that range, and no default ever stands in for it.
bool NumericField(const std::string& field, Double& value, const char* name, double lowest,
                  double highest, const WindowRange* window = nullptr) {
  if (Trim(field).empty()) return false;
  const std::optional<Double> number = FieldNumber(field);
  const bool usable = number && *number >= lowest && *number <= highest;
  const bool taken =
      usable && !(CmdSwitch && window && (*number < window->lowest || *number > window->highest));
  if (taken) {
    value = *number;
    return true;
  }
  if (!CmdSwitch) return false;
  const std::string range =
      window ? std::string(window->shown) : "from " + CStr(lowest) + " to " + CStr(highest);
  const std::string said = "The " + std::string(name) + " field \"" + field + "\" is ";
  if (number) FailRequest(said + "outside the range " + range + ".");
  FailRequest(said + "not a usable number (" + range + ").");
}

// The window's ranges: Temp Adj.'s typed temperature, the frequency range dialog's decades (a
// Touchstone request's stop frequency in MHz, a netlist's single frequency in Hz).
const WindowRange kTemperatureRange{kLowestTempC, kHighestTempC, "from -273 to 32767 \xB0" "C"};
const WindowRange kStopRangeMHz{kLowestStopHz / 1e6, kHighestSweepHz / 1e6,
                                "from 0.0001 to 100000 MHz (100 Hz to 100 GHz)"};
const WindowRange kFrequencyRangeHz{kLowestSweepHz, kHighestSweepHz,
                                    "from 10 to 100000000000 Hz (10 Hz to 100 GHz)"};

// Whether a request from the command line typed its Touchstone stop frequency.
bool g_stopTyped = false;

// The bias field as typed (empty when none was), for the check against the part's ceiling,
// and whether it held no bias a slot can hold (not a number, or beyond a Single).
std::string g_biasField;
bool g_biasUnusable = false;

constexpr double kIntegerLow = -32768, kIntegerHigh = 32767;
constexpr double kLongLow = -2147483648.0, kLongHigh = 2147483647.0;
constexpr double kSingleHigh = 3.4e38;

// A slot's temperature of a temperature field's number: whole degrees, half to even.
Integer WholeDegrees(Double t) { return CInt(t); }

// A slot's bias of a bias field's number.
Single BiasOf(Double v) { return static_cast<Single>(v); }

// The output name as typed (in capitals, as the command line is read): it names a file in the
// output folder, so anything that could lead out of it is refused. False for such a name in a
// batch window's request (which then fails that part); a command line ends.
bool HoldsControlCharacters(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

bool CheckOutputName(const std::string& name) {
  if (g_typedOutput.nameLost) {
    if (!CmdSwitch) return false;
    FailRequest("The output name \"" + name + "\" cannot be used: it holds characters outside "
                "Windows-1252 (each shown here as \"?\"), which this program cannot write.");
  }
  const bool control = HoldsControlCharacters(name);
  if (control || name.find_first_of("/\\:") != std::string::npos ||
      name.find("..") != std::string::npos) {
    if (!CmdSwitch) return false;
    FailRequest("The output name \"" + (control ? std::string("(control characters)") : name) +
                "\" cannot be used: a file name may not hold \"/\", \"\\\", \"..\", \":\" or "
                "control characters.");
  }
  return true;
}

// What is wrong with a typed output name, by the file the request writes from it; "" when
// nothing is. The file must be one a person sees: what is left of the name without the file's
// type holds more than dots and blanks ("*" would write a hidden ".CKT", "." a hidden "..z1p"),
// and the name does not begin with "." (".CKT" would write a hidden ".CKT.z1p"). A netlist's
// save drops one final "*" and adds ".CKT", a Touchstone file adds ".z1p". "/S", which reads its
// fields as a netlist request does, and "/A" write no file; their names are held to the same
// rule all the same.
std::string TypedNameProblem(std::string name, Request kind) {
  std::string how;
  if (kind == Request::NetList) {
    if (!name.empty() && name.back() == '*') name.pop_back();
    if (UCase(Right(name, 4)) == ".CKT") name.resize(name.size() - 4);
    if (NetListMode) {
      how = " (the netlist is written as the name with \".CKT\" added, a final \"*\" dropped)";
    }
  } else if (kind == Request::Touchstone) {
    if (UCase(Right(name, 4)) == ".Z1P") name.resize(name.size() - 4);
    how = " (the Touchstone file is written as the name with \".z1p\" added)";
  }
  if (name.find_first_not_of(". ") == std::string::npos) return "it leaves no file name" + how;
  if (name.front() == '.') return "a file whose name begins with \".\" is hidden";
  return "";
}

// The output folder's text with one separator at its end, whatever its length.
std::string WithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

// Folders of another system's form: a network share ("\\\\server\\share") or a drive letter
// ("C:\\Data"). Neither means anything here.
bool ForeignFolder(const std::string& folder) {
  const std::string f = NormalizePath(folder);
  const bool share = f.rfind("//", 0) == 0;
  const bool drive = f.size() >= 2 && f[1] == ':' &&
                     ((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'));
  return share || drive;
}

// The output folder as typed, before anything is made: a folder of another system, or one
// holding control characters or characters this program cannot keep, ends a request from the
// command line naming it. False when a batch window's request has such a folder (the part
// fails).
bool CheckOutputFolder() {
  if (ForeignFolder(OutFolder) && !CmdSwitch) OutFolder = AppPath;  // a batch window's request
  if (ForeignFolder(OutFolder)) {
    FailRequest("The output folder \"" + OutFolder +
                "\" is a network share or drive letter, which this system does not have: give "
                "a folder path such as /home/me/models.");
  }
  const bool control = HoldsControlCharacters(OutFolder);
  if (!control && !g_typedOutput.folderLost) return true;
  if (!CmdSwitch) return false;
  if (control) {
    FailRequest("The output folder \"(control characters)\" cannot be used: a folder may not "
                "hold control characters.");
  }
  FailRequest("The output folder \"" + OutFolder + "\" cannot be used: it holds characters "
              "outside Windows-1252 (each shown here as \"?\"), which this program cannot write.");
}

// Whether the request under way writes a file: a netlist ("/N", "/SIMPLIS") or a Touchstone file
// ("/T"). "/A" and "/S" recognise and calculate their part and write nothing.
bool RequestWritesFile() { return NetListMode || (TouchstoneMode && !AsciiMode); }

// The output folder a request writes into: an existing folder of exactly the name given, each
// level too (a folder of another spelling is another folder, the person's); a missing last
// level is created, with the letter case typed, for a Touchstone request and for a netlist
// request's own folder (never the levels above it); otherwise the
// program folder, and a request from the command line is told so. A request from the command
// line that writes no file has no use for a folder it was given but cannot use: it ends, saying
// so, rather than succeed as if the folder were there.
void SettleOutputFolder(bool createLastLevel) {
  // A name longer than the file system takes is said as such (it can neither exist nor be made).
  std::string reason = NameLengthProblem(OutFolder);
  const OutputPath folder(OutFolder);
  if (reason.empty() && !ExactNameIsFolder(folder)) {
    if (ExactNameTaken(folder)) {
      reason = "it is a file";
    } else if (!createLastLevel) {
      reason = "it does not exist";
    } else {
      try {
        MkDir(folder);
      } catch (const Error& e) {
        reason = e.Number() == err::PathNotFound ? "the folder it would go into does not exist"
                                                 : "it cannot be created (" + e.Description() + ")";
      }
    }
  }
  if (!reason.empty()) {
    if (CmdSwitch && !RequestWritesFile()) {
      FailRequest("The output folder \"" + OutFolder + "\" cannot be used: " + reason +
                  ". This request writes no file, there or anywhere else.");
    }
    if (CmdSwitch) {
      MsgBox("The output folder \"" + OutFolder + "\" cannot be used: " + reason +
                 ". The file goes into the program folder " + AppPath + " instead.",
             vbOKOnly | vbExclamation, RequestTitle());
    }
    OutFolder = AppPath;
  }
  OutFolder = WithSeparator(OutFolder);
}

[[noreturn]] void EndUnrecognised(const std::string& pn) {
  ReportUnrecognisedPN(pn);
  QuitProgram();
}

// The family the chooser's buttons are pressed for (a rougher test than the recognition's).
Family ButtonFamily(const std::string& pn, Request kind) {
  if (Like(pn, "[JW]*")) return Family::Electrolytic;
  const bool ceramic = kind == Request::Touchstone ? Like(pn, "C*") || Like(pn, "Q#[CQRX]*")
                                                   : Like(pn, "C?#*") || Like(pn, "Q#*");
  if (ceramic) return Family::Ceramic;
  if (Like(pn, "[ZQYU]*")) return Family::Film;
  return Family::None;
}

// A part number no family takes: a command line ends; a batch window's request (which has no
// switch of its own) fails that part and the run goes on.
void Unrecognised(const std::string& pn) {
  if (CmdSwitch) EndUnrecognised(pn);
  BatchMode = False;
}

// Presses the chooser's button of the part's family, which loads that family's tables. A part
// number no family takes ends the request. The batch window has loaded the tables itself.
// False when a batch window's part number has no family (the part fails).
bool PressFamilyButton(const std::string& pn, Request kind) {
  if (kind == Request::NetList && HasBit(MultiPlotMode, kBatchRecordRun)) return true;
  // The Touchstone request leaves the batch window's electrolytic and ceramic tables alone.
  const bool batchWindow = kind == Request::Touchstone && MultiPlotMode >= kMultiBias;
  frmCapTypeForm& chooser = frmCapType();
  const Family family = ButtonFamily(pn, kind);
  switch (family) {
    case Family::Electrolytic:
      if (batchWindow) break;
      if (!Like(pn, kind == Request::Touchstone ? "?[6,8,3]*" : "?[683]*")) {
        Unrecognised(pn);
        return false;
      }
      chooser.cmdTant.SetValue(true);
      break;
    case Family::Ceramic:
      if (!batchWindow) chooser.cmdCerm.SetValue(true);
      break;
    case Family::Film:
      chooser.cmdFilm.SetValue(true);
      break;
    case Family::None:
      if (!batchWindow) {
        Unrecognised(pn);
        return false;
      }
      break;
  }
  return true;
}

// The family of the recognition proper, by the request's stricter shapes.
Family RecognisedFamily(const std::string& pn, Request kind) {
  if (Like(pn, "[JW]###*")) return Family::Electrolytic;
  const bool ceramic = kind == Request::Touchstone ? Like(pn, "C?###*") || Like(pn, "Q#[CQRX]*")
                                                   : Like(pn, "C?#*") || Like(pn, "Q#*");
  if (ceramic) return Family::Ceramic;
  switch (kind) {
    case Request::NetList: return Like(pn, "[ZQYU][A-Z][A-Z]*") ? Family::Film : Family::None;
    case Request::Touchstone: return Like(pn, "[ZQYU]*") ? Family::Film : Family::None;
    case Request::Ascii: return Family::Film;
  }
  return Family::None;
}

// The family's default stop frequency, for a Touchstone request that names none.
Single DefaultStopFrequency(Family family) {
  switch (family) {
    case Family::Electrolytic: return FstopTa;
    case Family::Film: return FstopFilm;
    default: return FstopCer;
  }
}

// The fields of a request after its switch: read off the request's text one comma at a time,
// or handed over one by one (the batch window), when a comma inside a field stays in it.
class RequestFields {
public:
  explicit RequestFields(std::string& text) : text_(&text) {}
  explicit RequestFields(const std::vector<std::string>& fields)
      : fields_(fields.begin(), fields.end()) {}
  bool Empty() const { return text_ ? text_->empty() : fields_.empty(); }
  // The next field, left in place.
  std::string Peek() const {
    if (!text_) return fields_.empty() ? std::string() : fields_.front();
    std::string rest = *text_;
    return PopCommaField(rest, False);
  }
  std::string Take() {
    std::string typed;
    bool lost = false;
    return Take(typed, lost);
  }
  // The same, with the field as it was typed and whether it held characters that stood outside
  // Windows-1252 (a field handed over is taken as it is).
  std::string Take(std::string& typed, bool& lost) {
    lost = false;
    if (!text_) {
      typed = fields_.empty() ? std::string() : fields_.front();
      if (!fields_.empty()) fields_.pop_front();
      return typed;
    }
    const TypedLine& whole = g_typedLine;
    const std::size_t rest = text_->size();
    const bool aligned = whole.typed.size() == whole.line.size() && rest <= whole.line.size() &&
                         whole.line.compare(whole.line.size() - rest, rest, *text_) == 0;
    std::string field = PopCommaField(*text_, True);
    typed = field;
    if (aligned) {
      const std::size_t at = whole.line.size() - rest;
      typed = whole.typed.substr(at, field.size());
      lost = whole.lost.size() == whole.line.size() &&
             whole.lost.substr(at, field.size()).find('1') != std::string::npos;
    }
    return field;
  }
  // What is left, as it stands (fields handed over joined by commas).
  std::string Rest() const {
    if (text_) return *text_;
    std::string rest;
    for (const std::string& f : fields_) rest += (rest.empty() ? "" : ",") + f;
    return rest;
  }
  // Whether what is left is one number.
  bool RestIsNumeric() const {
    return text_ ? IsNumeric(*text_) : fields_.size() == 1 && IsNumeric(fields_.front());
  }

private:
  std::string* text_ = nullptr;
  std::deque<std::string> fields_;
};

// ---- The steps of a request with a switch ("/N", "/T", "/A" ...): its switch, its part
// number, its defaults, its fields, its output, the recognition of its part.

// The switch: a netlist request reads its first word ("/N" or "/SIMPLIS" a netlist, "/T" a
// Touchstone file) and runs in batch mode; the others drop theirs. Slot 1 alone is used.
// A switch handed over apart (the batch window) is the word alone.
void ApplySwitch(const std::string& word, Request kind) {
  if (kind == Request::Touchstone) CmdAsciiMask = 9;
  if (kind == Request::NetList) {
    if (Like(word, "/N*") || Like(word, "/SIMPLIS*")) {
      NetListMode = True;
    } else if (!Like(word, "/S*") && Like(word, "/T*")) {
      TouchstoneMode = True;
    }
    BatchMode = True;
  }
  PcSel = Pc = PieceCount = 1;
  if (kind == Request::Touchstone) AsciiDelim = " ";
}

void TakeSwitch(std::string& request, Request kind) {
  const std::string word = kind == Request::NetList ? UCase(NextWord(request, True)) : "";
  if (kind != Request::NetList) request = Mid(request, 3);
  request = LTrim(request);
  ApplySwitch(word, kind);
}

// A request models one part: a further part number in its part-number field (after a blank, or
// given as an argument of its own, which the command line joins with a blank) ends a request
// from the command line or the chooser's box, naming it, before either part is looked at.
void RefuseFurtherPartNumbers(const std::string& field) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = field.find_first_not_of(" \t", at)) != std::string::npos) {
    const std::size_t end = field.find_first_of(" \t", at);
    words.push_back(field.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  std::string further;
  Integer count = 0;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!IsPartNumberWord(words[i])) continue;
    further += (further.empty() ? "\"" : ", \"") + words[i] + "\"";
    ++count;
  }
  if (count == 0) return;
  FailRequest("A request takes one part number: " + further + " after \"" + words.front() +
              (count == 1 ? "\" is another" : "\" are others") +
              ". Give each part a request of its own.");
}

// The part number into pn and the command-line list, its family's tables loaded (the chooser's
// button pressed). False when the request ends here: a Touchstone request out of batch mode,
// or a batch window's part number of no family.
bool TakePartNumber(RequestFields& request, Request kind, std::string& pn) {
  // Read in capitals; once its record is found, a person's request names the part as the
  // catalogue spells it (TakeCatalogueSpelling).
  PN(1) = PartNumberAsRead(request.Peek());
  if (CmdSwitch) RefuseFurtherPartNumbers(PN(1));
  if (!PressFamilyButton(PN(1), kind)) return false;
  if (kind == Request::Touchstone && !BatchMode) return false;
  std::string typed;
  bool lost = false;
  pn = PartNumberAsRead(request.Take(typed, lost));
  // A part number holds only what part numbers hold: nothing after it is dropped unsaid.
  if (CmdSwitch) {
    const std::string problem =
        lost ? std::string("it holds a character this program cannot hold (shown as \"?\")")
             : PartNumberTextProblem(pn);
    if (!problem.empty()) {
      FailRequest("The part number \"" +
                  (HoldsControlCharacters(pn) ? std::string("(control characters)") : pn) +
                  "\" cannot be used: " + problem + ".");
    }
  }
  // The alias series is published under its own code but held as the series it shows.
  if (Left(pn, 4) == "W616") pn = "W610" + Mid(pn, 5);
  if (CmdPNList.UBound() < PcSel) CmdPNList.ReDimPreserve(PcSel);
  CmdPNList(PcSel) = pn;
  return true;
}

// The temperature a request models its part at when its field gives none, whatever the session
// showed before (a plot of another family, an earlier request): 25 °C for every part of a
// Touchstone request, the family's own default for the others (a film part 20 °C).
Integer RequestDefaultTempC(const std::string& pn, Request kind) {
  if (kind == Request::Touchstone) return FamilyDefaultTempC("");
  switch (ButtonFamily(pn, kind)) {
    case Family::Film: return FamilyDefaultTempC("F");
    case Family::Electrolytic: return FamilyDefaultTempC("W");
    case Family::Ceramic: return FamilyDefaultTempC("C");
    case Family::None: break;
  }
  return FamilyDefaultTempC("");
}

// What the fields leave as it is: the slot's conditions, no fixed frequency, one piece, the
// part number as the output name, and the output folder of the request's kind. The part is
// modelled as the catalogue has it: without the series R and L a person added on the graph,
// and, in a batch run, at the run's power rise.
void SetRequestDefaults(const std::string& pn, Request kind) {
  const bool netList = kind == Request::NetList;
  const bool touchstone = kind == Request::Touchstone;
  ExtR(PcSel) = 0;
  ExtL(PcSel) = 0;
  if (g_runRise) TRise = *g_runRise;
  DefTempC = RequestDefaultTempC(pn, kind);
  TempC(PcSel) = DefTempC;
  CmdTempGiven = False;
  BiasV(PcSel) = 0;
  FixedFreq = 0;
  OutName = pn;
  OutNameTyped = false;
  OutFolder = AddBackslash(AppPath);
  PcMultiple(PcSel) = 1;
  if (netList && ModeNetList) {
    OutFolder += "CKTs/NetList/";
  } else if (netList && ModeSimplis) {
    OutFolder += "CKTs/Simplis/";
  } else if (touchstone) {
    OutFolder += "CKTs/Touchstone/";
    if (!NetListMode) Fstart = 100;
  } else if (kind == Request::Ascii) {
    CmdAsciiMask = 7;
  }
}

// The fields after the part number, by position; a field is there only while the request has
// text left. A field that should be a number and is not keeps its default.
void ReadRequestFields(RequestFields& request, Request kind) {
  const bool touchstone = kind == Request::Touchstone;
  const bool ascii = kind == Request::Ascii;
  Integer fields = 0;
  std::string field, typed;
  bool lost = false;
  g_typedOutput = TypedOutput{};
  auto next = [&] {
    if (request.Empty()) return false;
    field = Trim(request.Take(typed, lost));
    typed = Trim(typed);
    ++fields;
    return true;
  };
  Double value = 0;
  g_biasField.clear();
  g_biasUnusable = false;
  g_stopTyped = false;
  if (next() && NumericField(field, value, "temperature", kIntegerLow, kIntegerHigh,
                             &kTemperatureRange)) {
    TempC(PcSel) = WholeDegrees(value);
    CmdTemp = static_cast<Single>(value);
    CmdTempGiven = True;
  }
  if (next() && !Trim(field).empty()) {
    // The range a bias must lie in is the part's own: a request from the command line is told
    // of a bias it cannot take once its part is known (CheckPartConditions). The batch window's
    // field keeps its default.
    if (const std::optional<Double> bias = UsableNumber(field, -kSingleHigh, kSingleHigh)) {
      BiasV(PcSel) = BiasOf(*bias);
      CmdBias = BiasV(PcSel);
    } else {
      g_biasUnusable = true;
    }
    g_biasField = field;
  }
  const double frequencyScale = touchstone ? 1e6 : 1;
  if (next() && NumericField(field, value, touchstone ? "stop frequency (MHz)" : "frequency",
                             -kSingleHigh / frequencyScale, kSingleHigh / frequencyScale,
                             touchstone ? &kStopRangeMHz : &kFrequencyRangeHz)) {
    FixedFreq = static_cast<Single>(value * frequencyScale);
    if (touchstone) Fstop = CmdStopFreq = FixedFreq;
    g_stopTyped = touchstone && CmdSwitch;
  }
  // A netlist request of three fields is named after its part and conditions, once the part
  // is recognised (NameAfterConditions).
  if (kind == Request::NetList && fields == 3 && request.Empty()) {
    g_typedOutput.conditionsName = true;
    return;
  }
  if (next() && !field.empty()) {
    OutName = field;
    OutNameTyped = CmdSwitch != 0;
    g_typedOutput.nameLost = lost;
  }
  if (next() && !field.empty()) {
    OutFolder = typed;  // a path of this system: its letter case as typed
    g_typedOutput.folderGiven = true;
    g_typedOutput.folderLost = lost;
  }
  if (next() && (ascii ? NumericField(field, value, "element mask", kLongLow, kLongHigh)
                       : NumericField(field, value, "pieces", 1, kIntegerHigh))) {
    if (ascii) {
      CmdAsciiMask = CLng(value);
    } else if (value >= 1) {
      PcMultiple(PcSel) = CInt(value);
    }
  }
  if (ascii) {
    next();  // a number, not used
    // The last three are read only while the rest of the request is numeric as a whole.
    if (request.RestIsNumeric()) next();
    if (request.RestIsNumeric()) next();
    if (request.RestIsNumeric() && next() &&
        NumericField(field, value, "pieces", 1, kIntegerHigh) && value >= 1) {
      PcMultiple(PcSel) = CInt(value);
    }
    // Fields the request cannot read are never passed over without a word: the pieces in
    // parallel among them would be lost.
    if (CmdSwitch && !request.Empty()) {
      FailRequest(fields < 10
                      ? "The fields \"" + request.Rest() + "\" after the seventh cannot be read: "
                        "an ASCII request reads its eighth and ninth fields (numbers it does not "
                        "use) and its tenth (pieces in parallel) only when every one of them is a "
                        "number."
                      : "The fields \"" + request.Rest() + "\" after the tenth cannot be read: "
                        "an ASCII request ends with its tenth field, pieces in parallel.");
    }
  }
}

// The output name (kept as typed; it must name a file inside the output folder) and folder
// checked, and the step logged; nothing is made yet. False when a batch window's request names
// a file or folder it cannot have.
bool CheckOutput(const std::string& pn, Request kind) {
  if (OutName.empty()) OutName = pn;
  if (!CheckOutputName(OutName) || !CheckOutputFolder()) {
    BatchMode = False;
    return false;
  }
  if (OutNameTyped) {
    const std::string problem = TypedNameProblem(OutName, kind);
    if (!problem.empty()) {
      FailRequest("The output name \"" + OutName + "\" cannot be used: " + problem + ".");
    }
  }
  StatusLog = AppendLog((kind == Request::NetList      ? "NetList Extraction "
                         : kind == Request::Touchstone ? "Touchstone Extraction Complete "
                                                       : "ASCII Extraction ") +
                        UCase(pn));
  return true;
}

// A request from the command line models its part alone, as the first part of a plot: the
// normal temperature range it is held to is that part's own, not what an earlier plot left
// behind (the chooser's box takes requests too). The range is opened before the recogniser
// runs: each family's recogniser lowers the upper limit to the part's (the ceramic one sets
// both limits), and the lower limit starts where the part windows start a part's plot. The
// electrolytic window sets that -55 °C only for a plot with no frequency range yet, which a
// Touchstone request has before its part is recognised.
void OpenTemperatureRange() {
  TempRangeHi = static_cast<Integer>(kHighestTempC);
  TempRangeLo = -55;
}

// The part recognised by its family's recogniser, which fills slot 1 (with the family's start
// frequency for a Touchstone request from the batch window). A part no family takes ends a
// command-line request; the batch window skips it.
void RecognisePart(const std::string& pn, Request kind) {
  const bool touchstone = kind == Request::Touchstone;
  const Family family = RecognisedFamily(pn, kind);
  if (CmdSwitch && family != Family::None) OpenTemperatureRange();
  switch (family) {
    case Family::Electrolytic: {
      if (touchstone && !TouchstoneMode) Fstart = 100;
      // A request that gives no temperature models the part at its family's own 25 °C, as a
      // Touchstone request and the part window do (a typed 0 °C stays); the batch window
      // always gives one.
      if (CmdSwitch && !CmdTempGiven) TempC(PcSel) = 25;
      std::string seriesPN = pn;
      Boolean removed = False;
      ExtractTantAlumPN(seriesPN, removed);
      break;
    }
    case Family::Ceramic:
      if (touchstone && !TouchstoneMode) Fstart = 1000;
      ExtractCermPN(pn, "");
      break;
    case Family::Film:
      if (touchstone && !TouchstoneMode) Fstart = 100;
      ExtractFilmPN(pn, "");
      break;
    case Family::None:
      // A command line goes on as an ordinary start; the batch window skips the part.
      if (touchstone && MultiPlotMode < kMultiBias) EndUnrecognised(pn);
      if (CmdSwitch) ReportUnrecognisedPN(pn);
      BatchMode = False;
      return;
  }
  // A stop typed at the sweep's start (100 Hz, the lowest taken) sweeps the decade above it, as
  // the frequency range dialog does; only a request that gives no stop takes the family's.
  if (touchstone && Fstop <= Fstart && !g_stopTyped) Fstop = DefaultStopFrequency(family);
  if (touchstone && BatchMode) return;
  CmdPNCount = 0;
  LoadingOff();
}

// A person's request names its part as the catalogue spells it, whatever the letter case it was
// typed in: "w612a105m016ah6x10" and "W612A105M016AH6X10" make the files of W612A105M016AH6x10,
// and the texts inside them bear that name. The spelling is the record's own, as the data file
// holds it now: the family's recogniser, which finds the part's record without regard to letter
// case, gives slot 1 the record's part number. A part number the record spells otherwise than in
// letter case (a short form, the alias series) keeps the name typed, and so does an output name
// the request gives.
void TakeCatalogueSpelling(std::string& pn) {
  const std::string listed = PN(PcSel);
  if (listed == pn || UCase(listed) != UCase(pn)) return;
  if (!OutNameTyped && OutName == pn) OutName = listed;
  if (CmdPNList.UBound() >= PcSel && CmdPNList(PcSel) == pn) CmdPNList(PcSel) = listed;
  pn = listed;
}

// The recognised part's conditions, as the graph window holds them for the part: a bias from
// 0 V up to the part's ceiling (Bias Change lowers any higher one), and a temperature outside
// the part's normal range said (as Temp Adj. says it) and used all the same. A request from the
// command line only; a bias outside, or a bias field that is not a number, is refused naming the
// field and the range the part takes.
void CheckPartConditions() {
  if (!CmdSwitch || !BatchMode) return;
  if (g_biasUnusable || !TakesItsBias(1)) {
    const std::string typed = g_biasField.empty() ? CStr(BiasV(1)) : g_biasField;
    const std::string range = "the range " + Trim(PN(1)) + " takes at " + CStr(TempC(1)) +
                              "\xB0" "C, from 0 to " + CStr(BiasCeiling(1)) + " V.";
    const bool number = !g_biasUnusable || FieldNumber(g_biasField).has_value();
    FailRequest("The bias field \"" + typed + "\" is " +
                (number ? "outside " + range : "not a usable number: give one in " + range));
  }
  if (TempRangeHi > TempRangeLo) TellTemperatureOutsideRange(TempC(1));
}

// The name of a netlist request of three fields: the part number and the conditions its model
// holds, those the recognition settled included (a temperature or frequency field left empty
// takes the part's own, not the 0 of the empty field). False when the name cannot be used.
bool NameAfterConditions(const std::string& pn) {
  OutName = pn + " @" + CStr(TempC(PcSel)) + "C w" + CStr(BiasV(PcSel)) + "Vdc @" +
            FormatFrequency(FixedFreq, "");
  if (CheckOutputName(OutName)) return true;
  BatchMode = False;
  return false;
}

// The skeleton the three request routines share; kind picks their differences.
void RunFields(RequestFields& request, Request kind) {
  std::string pn;
  if (!TakePartNumber(request, kind, pn)) return;
  SetRequestDefaults(pn, kind);
  ReadRequestFields(request, kind);
  if (!CheckOutput(pn, kind)) return;
  RecognisePart(pn, kind);
  // The batch window names its parts itself (its rows are spelled as the catalogue spells them).
  if (BatchMode && CmdSwitch) TakeCatalogueSpelling(pn);
  CheckPartConditions();
  if (BatchMode && g_typedOutput.conditionsName && !NameAfterConditions(pn)) return;
  // The output folder is made only for a part that was recognised. A netlist request makes
  // the last level of a folder it was given; its own folder it only uses when it is there.
  if (!BatchMode) return;
  SettleOutputFolder(kind == Request::Touchstone ||
                     (kind == Request::NetList && NetListMode && CmdSwitch &&
                      g_typedOutput.folderGiven));
}

void RunRequest(std::string& request, Request kind) {
  TakeSwitch(request, kind);
  RequestFields fields(request);
  RunFields(fields, kind);
}

// The netlist of a "/N" or "/SIMPLIS" request: the model window filled unseen, its list output
// and saved through the save dialog in the request's dialect ("/N" the plain netlist closing
// with ".ENDS", "/SIMPLIS" the Simplis form), under the request's name in its folder. False
// when it was refused (having said why).
bool WriteRequestNetList() {
  frmSaveListForm& save = frmSaveList();
  save.optConf(ModeSimplis ? frmSaveListForm::kSimplis : frmSaveListForm::kNetListEnds)
      .SetValue(true);
  ModelName.clear();
  ShowModel();
  if (ModelName.empty()) return false;  // refused, and said why
  try {
    frmModel().cmdList.SetValue(true);
    save.cmdSave.SetValue(true);
  } catch (const Error& e) {
    FailRequest("The netlist could not be written: " + e.Description());
  }
  return save.LastSaveWritten;  // a refused name has said why
}

// Ends a request with a switch: its part is in slot 1. It succeeds when its file is written
// (for "/A" and "/S", which write none, when the part is calculated).
[[noreturn]] void FinishRequest() {
  MultiPlotMode = 0;
  // A Touchstone file holds the impedance alone: the other curves are not worked out for it.
  const bool impedanceOnly = TouchstoneMode && !AsciiMode && !NetListMode;
  if (!CalculateAllPieces(impedanceOnly ? CurveNeeds::Impedance : CurveNeeds::Everything)) {
    g_outcome = Outcome::Failed;  // the calculation said why
    QuitProgram();
  }
  if (NetListMode) {
    if (!WriteRequestNetList()) {
      g_outcome = Outcome::Failed;
      QuitProgram();
    }
  } else if (RequestWritesFile()) {
    try {
      WriteZ1p();
    } catch (const Error& e) {
      FailRequest("The Touchstone file cannot be written: " + e.Description());
    }
  } else {
    MsgBox(PN(1) + " was recognised and calculated; this request writes no file.",
           vbOKOnly | vbInformation, RequestTitle());
  }
  g_outcome = Outcome::Succeeded;
  QuitProgram();
}

// The typed part numbers, entries 1..CmdPNCount, move to the entries of the slots they fill
// from slot `first` on (those the slots after the tenth would take wait for a part left out,
// SelectPartNumberList).
void StandAtSlots(Integer first) {
  std::vector<std::string> typed;
  for (Integer k = 1; k <= CmdPNCount; ++k) typed.push_back(CmdPNList(k));
  CmdPNList.ReDim(0, static_cast<Integer>(first - 1 + CmdPNCount));
  for (Integer k = 1; k <= CmdPNCount; ++k) CmdPNList(first - 1 + k) = typed[k - 1];
  CmdPNCount = static_cast<Integer>(first - 1 + CmdPNCount);
}

// A request that was not recognised leaves an ordinary start behind it, not an export run.
void ForgetRequest() {
  CmdSwitch = NetListMode = TouchstoneMode = AsciiMode = False;
  ModeNetList = ModeSimplis = False;
}

}  // namespace

void ParseCommandLine(bool fromBox) {
  CmdPNList.ReDim(0, 10);
  std::string typed = fromBox ? std::string() : App::Command();
  std::string lost = fromBox ? std::string() : App::CommandLost();
  if (typed.empty()) {
    typed = frmCapType().txtCommandLine.Text();
    lost.clear();
  }
  const std::size_t leading = typed.size() - LTrim(typed).size();
  typed = Trim(typed);
  lost = lost.size() >= leading + typed.size() ? lost.substr(leading, typed.size()) : "";
  std::string text = UCase(typed);
  g_typedLine = TypedLine{text, typed, lost};

  Integer n = 0;
  bool inWord = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      inWord = false;
      continue;
    }
    if (c == '/') {
      CmdSwitch = True;
      BatchMode = True;
      std::string request = text;
      const std::string word = NextWord(request, False);
      if (word == "/N" || word == "/SIMPLIS") {
        NetListMode = True;
        if (word == "/N") {
          ModeNetList = True;
        } else {
          ModeSimplis = True;
        }
        CmdNetListExtraction(request);
      } else if (word == "/A") {
        AsciiMode = True;
        CmdAsciiExtraction(request);
      } else if (word == "/T") {
        TouchstoneMode = True;
        CmdTouchstoneExtraction(request);
      } else if (word == "/S") {
        CmdNetListExtraction(request);
      } else {
        // Part numbers came first (a switch counts only as the first word), or no such switch.
        BatchMode = False;
        if (Left(word, 1) == "/") ReportUnrecognisedPN(word);
      }
      if (Left(word, 1) == "/" && !BatchMode) ForgetRequest();
      break;
    }
    if (!inWord) {
      // Every word is kept: one not found leaves its place to the next (SelectPartNumberList
      // places ten at most).
      ++n;
      if (CmdPNList.UBound() < n) CmdPNList.ReDimPreserve(n);
      inWord = true;
    }
    CmdPNList(n) += c;
  }
  CmdPNList.ReDimPreserve(n);
  CmdPNCount = n;
  g_typedLine = TypedLine{};  // a request handed over later brings its own text
}

void ProcessCommandLine(Integer& handled, bool fromBox) {
  handled = False;
  CmdPNCount = 0;
  StatusLog = AppendLog("Looking at Command Line.");
  BatchMode = False;
  // A program started with a switch runs without windows: its request either does what it
  // asks or says why not, and ends the program either way.
  const bool switchRun = !fromBox && Left(Trim(App::Command()), 1) == "/";
  g_outcome = Outcome::None;
  try {
    ParseCommandLine(fromBox);
    if (BatchMode) FinishRequest();
  } catch (const Error& e) {
    if (!switchRun) throw;
    FailRequest("The request failed: " + e.Description());
  }
  if (switchRun) {
    g_outcome = Outcome::Failed;  // not carried out; the reason was reported
    QuitProgram();
  }
  if (CmdPNCount < 1) return;

  // Typed where Add Plot led, the part numbers join the plot from the slot it opened.
  const Integer first = fromBox ? FirstSlotForTypedParts() : 1;
  const TypedPartsJoining joining(first > 1);
  if (first > 1) StandAtSlots(first);
  SelectPartNumberList(first);
  if (PieceCount < first) {
    // Nothing recognised: the chooser stays as after an ordinary start, in front of the
    // selection windows the list opened only to load their tables.
    frmCermCVD().Hide();
    frmTantCase().Hide();
    frmCapType().Show();
    Pc = PcSel = PieceCount = 1;
    return;
  }
  CmdPNCount = 0;
  MultiPlotMode = PcSel > 1 ? kMultiParts : 0;
  frmMIDI().Hide();
  frmGraphForm& graph = frmGraph();
  graph.Show();
  HelpID = graph.HelpContextID();
  GraphLoad();
  if (MultiPlotMode >= kMultiParts) graph.lstMult.SetEnabled(true);
  handled = True;
}

void ProcessCommandLine() {
  Integer handled = False;
  ProcessCommandLine(handled);
}

bool RequestSucceeded() { return g_outcome == Outcome::Succeeded; }

void RequestFailed() { g_outcome = Outcome::Failed; }

void CmdNetListExtraction(std::string& request) { RunRequest(request, Request::NetList); }

void CmdTouchstoneExtraction(std::string& request) { RunRequest(request, Request::Touchstone); }

void CmdNetListExtraction(const std::string& switchWord, const std::vector<std::string>& fields) {
  ApplySwitch(UCase(Trim(switchWord)), Request::NetList);
  RequestFields request(fields);
  RunFields(request, Request::NetList);
}

void CmdTouchstoneExtraction(const std::vector<std::string>& fields) {
  ApplySwitch("", Request::Touchstone);
  RequestFields request(fields);
  RunFields(request, Request::Touchstone);
}

void CmdAsciiExtraction(std::string& request) { RunRequest(request, Request::Ascii); }

std::optional<Integer> RequestTemperature(const std::string& field) {
  if (Trim(field).empty()) return std::nullopt;
  const std::optional<Double> t = UsableNumber(field, kIntegerLow, kIntegerHigh);
  if (!t) return std::nullopt;
  return WholeDegrees(*t);
}

std::optional<Single> RequestBias(const std::string& field) {
  if (Trim(field).empty()) return std::nullopt;
  const std::optional<Double> v = UsableNumber(field, -kSingleHigh, kSingleHigh);
  if (!v) return std::nullopt;
  return BiasOf(*v);
}

BatchRunConditions::BatchRunConditions() : plot_(std::make_unique<PlotVariables>()) {
  TakePlot(*plot_);
  g_runRise = TRise;
  ACROn = False;
}

BatchRunConditions::~BatchRunConditions() {
  g_runRise.reset();
  GiveBackPlot(*plot_);
}

}  // namespace lunor
