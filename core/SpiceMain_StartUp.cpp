// The start-up routine and the defaults file.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/ContextIDs.h"
#include "core/SettingRanges.h"
#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "core/frmSplash.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

const char* const kDefaultsFile = "Deflts.Dat";
const char* const kMarkerFile = "QovQov.Qov";
const char* const kDisclaimerFile = "Rtf/Msg.rtf";

// Something the program cannot start without failed: say so and end.
[[noreturn]] void EndStartUp(const std::string& what, const Error& error) {
  MsgBox(what + "\r\n" + error.Description(), vbCritical, "Program Crashing!");
  QuitProgram();
}

// Runs one statement of start-up from the developer-mode step on: a run-time error is added to
// the step log, the log is shown, and start-up goes on with the next statement.
void Step(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const Error& error) {
    StatusLog = AppendLog("Errors:");
    StatusLog = AppendLog(CStr(error.Number()) + " - " + error.Description());
    MsgBox(StatusLog, vbOKOnly);
  }
}

// Shows the disclaimer until it is accepted; a refusal the user does not retry ends the program.
// The acceptance is kept per version in the program folder.
void AcceptDisclaimer() {
  const std::string acceptFile = AppPath + VersionText + ".Acc";
  while (!FileExists(acceptFile)) {
    frmMsgForm& msg = frmMsg();
    msg.SetCaption(frmMsgForm::DisclaimerCaption);
    try {
      msg.rtBox.LoadFile(AppPath + kDisclaimerFile);
    } catch (const Error& error) {
      EndStartUp("The disclaimer [Rtf\\Msg.rtf] cannot be shown.", error);
    }
    CheckBox& accept = msg.chkSelect(0);
    accept.SetCaption("&I accept LUNOR_Spice program with its disclaimers.");
    accept.SetVisible(true);
    accept.SetEnabled(true);
    accept.SetValue(vbUnchecked);
    for (Integer i = 1; i <= 3; ++i) msg.chkSelect(i).SetVisible(false);
    msg.cmdQuit.SetVisible(true);
    msg.cmdQuit.SetCaption("&Quit");
    msg.cmdCont.SetVisible(true);
    msg.cmdCont.SetEnabled(false);
    msg.cmdCont.SetCaption("&Continue");

    msg.Show(vbModal);

    // Ticked counts, however the window was closed.
    if (msg.chkSelect(0).Value() == vbChecked) {
      try {
        const int f = FreeFile();
        WriteWholeFile(OutputPath(acceptFile), f,
                       [&] { PrintLine(f, {"Accepted ", Format(Now(), "mmm-dd-yyyy")}); });
      } catch (const Error& error) {
        EndStartUp("The acceptance of the disclaimer cannot be recorded.", error);
      }
      return;
    }
    if (MsgBox("This program will not run unless you accept the disclaimers.", vbRetryCancel,
               "LUNOR Spice Porgram") == vbCancel) {
      QuitProgram();
    }
  }
}

void SetStartValues() {
  static constexpr Long kPlotColors[12] = {0,        8,        0x00FF00, 0x800080,
                                           0x0080FF, 0x0FF00F, 0x000408, 0xFF00FF,
                                           0x0080FF, 0x0080FF, 0xFFC0C0, 0xFFFF00};
  for (Integer i = 0; i <= 11; ++i) PlotColors(i) = kPlotColors[i];
  TRise = 20;
  PN(0) = "Combined";
  AppPath = AddBackslash(App::Path());
  FstartCer = 1000;
  FstopCer = 1e8f;
  FstartFilm = 100;
  FstopFilm = 1e7f;
  FstartC0GHi = 1000;
  FstopC0GHi = 1e9f;
  FstartC0GLo = 1e5f;
  FstopC0GLo = 1e10f;
  FstartTa = 100;
  FstopTa = 1e7f;
  TimeDecade = 3;
  SkipChoose = 0;
  PrintLandscape = True;
  for (Integer i = 0; i <= 10; ++i) PcMultiple(i) = 1;
  AsciiDelim = Chr(254);
  AsciiDelimOpt = 2;
  AsciiDir = "";
  AsciiFileType = 1;
  AsciiStepOpt = 0;
  AsciiHeaderBits = 31;
  AsciiFieldLen = 11;
  AsciiSaveMode = 16;
  CerElemOrder = "010203040506070809";
  AsciiElemBits = 295;
  ShowRmsWarn = True;
  PtsPerDecade = 50;
  GridMask = kGridVertMajor | kGridHorzMajor | kGridVertMinor | kGridHorzMinor;
  DevMode = False;
  OverwriteFiles = False;
  SaveNameBits = 30;
  Z0 = 50;
  Pc = PieceCount = PcSel = 1;
  Pi = static_cast<Single>(4 * std::atan(1.0));
  PctParm(1) = 100;
  SeriesMode = False;
  AsciiSRRow = False;
  TaElemOrder = CerElemOrder + "101112131415";
}

// Developer mode: the marker file's first line must be the access code, which the settings
// store keeps. The code is never shown or logged. Any failure leaves developer mode off.
void CheckDeveloperMode() {
  int f = 0;
  try {
    if (UCase(Dir(AppPath + kMarkerFile)) != "QOVQOV.QOV") return;
    f = FreeFile();
    Open(AppPath + kMarkerFile, OpenMode::Input, f);
    const std::string line = LineInput(f);
    if (line == GetSetting("Developer", "AccessCode", "Marbleheath")) {
      DevMode = True;
      ShowRmsWarn = False;
    }
  } catch (const Error&) {
    // No file, an empty one or one that cannot be read: no developer mode.
  }
  if (f != 0) Close(f);
}

// The defaults file is read line by line: each line is split into its fields on its own, so a
// damaged line (a quote left open, a field too many or too few, a value out of range) costs only
// the settings of that line; no other line moves. A bad line keeps its settings' start values
// and is told, naming the file and the line.

// One field of a line, as Write # wrote it.
struct LineField {
  std::string text;
  bool quoted = false;
};

// The fields of a line; nullopt when a quoted text is not closed or text follows a closing quote.
// Inside a quoted text a doubled quote stands for one quote character (SaveDefaults writes a
// text's quotes so).
std::optional<std::vector<LineField>> FieldsOf(const std::string& line) {
  std::vector<LineField> fields;
  std::size_t pos = 0;
  const auto blank = [&](std::size_t at) {
    return at < line.size() && (line[at] == ' ' || line[at] == '\t');
  };
  while (true) {
    while (blank(pos)) ++pos;
    LineField field;
    std::size_t end;
    if (pos < line.size() && line[pos] == '"') {
      field.quoted = true;
      std::size_t at = pos + 1;
      while (true) {
        const std::size_t quote = line.find('"', at);
        if (quote == std::string::npos) return std::nullopt;
        field.text += line.substr(at, quote - at);
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
          field.text += '"';
          at = quote + 2;
          continue;
        }
        end = quote + 1;
        break;
      }
      while (blank(end)) ++end;
      if (end < line.size() && line[end] != ',') return std::nullopt;
    } else {
      end = std::min(line.find(',', pos), line.size());
      std::size_t last = end;
      while (last > pos && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
      field.text = line.substr(pos, last - pos);
    }
    fields.push_back(std::move(field));
    if (end >= line.size()) return fields;
    pos = end + 1;
  }
}

// A number as Write # writes one: an optional sign, digits with at most one point, an optional
// exponent. Anything else (words, "inf", "nan", two points) is no number.
enum class NumberRead { Ok, NotANumber, Overflow };
NumberRead ReadNumberText(const LineField& field, double& value) {
  if (field.quoted) return NumberRead::NotANumber;
  std::string t = field.text;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return NumberRead::NotANumber;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    t[i] = 'E';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
    if (expDigits == 0) return NumberRead::NotANumber;
  }
  if (i != t.size()) return NumberRead::NotANumber;
  const std::size_t from = t[0] == '+' ? 1 : 0;
  const auto r = std::from_chars(t.data() + from, t.data() + t.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is an overflow.
    const std::size_t e = t.find('E');
    if (e != std::string::npos && t.size() > e + 1 && t[e + 1] == '-') {
      value = 0;
      return NumberRead::Ok;
    }
    return NumberRead::Overflow;
  }
  if (r.ec != std::errc() || !std::isfinite(value)) return NumberRead::Overflow;
  return NumberRead::Ok;
}

// One setting of a line: where it goes and which values it takes.
struct Setting {
  enum class Kind { Text, Delimiter, Flag, Integer, Long, Single } kind;
  void* target;
  double lo = 0;
  double hi = 0;
};

Setting TextSetting(std::string& s) { return {Setting::Kind::Text, &s}; }
Setting DelimiterSetting(FixedString<1>& s) { return {Setting::Kind::Delimiter, &s}; }
Setting FlagSetting(Boolean& b) { return {Setting::Kind::Flag, &b}; }
Setting IntegerSetting(Integer& v, SettingRange r) {
  return {Setting::Kind::Integer, &v, r.lo, r.hi};
}
Setting LongSetting(Long& v, SettingRange r) { return {Setting::Kind::Long, &v, r.lo, r.hi}; }
Setting SingleSetting(Single& v, SettingRange r) {
  return {Setting::Kind::Single, &v, r.lo, r.hi};
}

// A setting's value in the file's own form, for the message that says what it keeps.
std::string CurrentText(const Setting& s) {
  switch (s.kind) {
    case Setting::Kind::Text: return Item(*static_cast<std::string*>(s.target)).WriteText();
    case Setting::Kind::Delimiter:
      return Item(static_cast<FixedString<1>*>(s.target)->str()).WriteText();
    case Setting::Kind::Flag: return AsBoolean(*static_cast<Boolean*>(s.target)).WriteText();
    case Setting::Kind::Integer: return Item(*static_cast<Integer*>(s.target)).WriteText();
    case Setting::Kind::Long: return Item(*static_cast<Long*>(s.target)).WriteText();
    case Setting::Kind::Single: return Item(*static_cast<Single*>(s.target)).WriteText();
  }
  return "";
}

// A value read for a setting, before it is stored.
struct ReadValue {
  std::string text;
  double number = 0;
};

// Reads one field for its setting; an empty result, or the reason it cannot be used.
std::string ReadSetting(const Setting& s, const LineField& field, ReadValue& out) {
  out.text = field.text;
  if (s.kind == Setting::Kind::Text || s.kind == Setting::Kind::Delimiter) return "";
  if (s.kind == Setting::Kind::Flag && !field.quoted) {
    if (UCase(field.text) == "#TRUE#") return out.number = -1, "";
    if (UCase(field.text) == "#FALSE#") return out.number = 0, "";
  }
  const std::string shown = "\"" + field.text + "\"";
  double v = 0;
  switch (ReadNumberText(field, v)) {
    case NumberRead::NotANumber:
      return field.text.empty() ? std::string("a value is missing") : shown + " is not a number";
    case NumberRead::Overflow: return ErrorText(err::Overflow);
    case NumberRead::Ok: break;
  }
  switch (s.kind) {
    case Setting::Kind::Flag:
      if (v != std::floor(v) || v < -1 || v > 1) return shown + " is neither true nor false";
      out.number = v != 0 ? -1 : 0;
      return "";
    case Setting::Kind::Integer:
    case Setting::Kind::Long: {
      const double limit = s.kind == Setting::Kind::Integer ? 32767.0 : 2147483647.0;
      if (v != std::floor(v)) return shown + " is not a whole number";
      if (v > limit || v < -limit - 1) return ErrorText(err::Overflow);
      break;
    }
    case Setting::Kind::Single: {
      // Numbers up to halfway to the next power of two round to the largest Single.
      constexpr double kMax = std::numeric_limits<Single>::max();
      constexpr double kBeyond = 0x1.ffffffp+127;  // kMax and half the step above it
      if (std::fabs(v) >= kBeyond) return ErrorText(err::Overflow);
      v = std::fabs(v) > kMax ? std::copysign(kMax, v) : static_cast<Single>(v);
      break;
    }
    default: break;
  }
  const bool single = s.kind == Setting::Kind::Single;
  const double lo = single ? static_cast<Single>(s.lo) : s.lo;
  const double hi = single ? static_cast<Single>(s.hi) : s.hi;
  if (v < lo || v > hi) {
    return shown + " is outside " + CStr(static_cast<Single>(lo)) + " to " +
           CStr(static_cast<Single>(hi));
  }
  out.number = v;
  return "";
}

void StoreSetting(const Setting& s, const ReadValue& v) {
  switch (s.kind) {
    case Setting::Kind::Text: *static_cast<std::string*>(s.target) = v.text; break;
    case Setting::Kind::Delimiter: *static_cast<FixedString<1>*>(s.target) = Left(v.text, 1); break;
    case Setting::Kind::Flag: *static_cast<Boolean*>(s.target) = static_cast<Boolean>(v.number); break;
    case Setting::Kind::Integer: *static_cast<Integer*>(s.target) = static_cast<Integer>(v.number); break;
    case Setting::Kind::Long: *static_cast<Long*>(s.target) = static_cast<Long>(v.number); break;
    case Setting::Kind::Single: *static_cast<Single*>(s.target) = static_cast<Single>(v.number); break;
  }
}

// One line of the file: its settings, and whether its two values are a start and a stop
// frequency (the start below the stop), which stand or fall together.
struct DefaultsLine {
  std::vector<Setting> settings;
  bool range = false;
};

DefaultsLine RangeLine(Single& start, Single& stop) {
  return {{SingleSetting(start, kStartFrequencyRange), SingleSetting(stop, kStopFrequencyRange)},
          true};
}

std::vector<DefaultsLine> DefaultsLines() {
  return {
      {{TextSetting(CerSaveDir), TextSetting(CerElemOrder)}},
      {{TextSetting(TaSaveDir), TextSetting(TaElemOrder)}},
      {{IntegerSetting(SaveNameBits, kSaveNameBitsRange)}},
      {{IntegerSetting(GridMask, kGridMaskRange)}},
      {{IntegerSetting(AsciiHeaderBits, kAsciiHeaderBitsRange),
        LongSetting(AsciiSaveMode, kAsciiSaveModeRange),
        IntegerSetting(AsciiStepOpt, kAsciiStepOptRange),
        IntegerSetting(AsciiDelimOpt, kAsciiDelimOptRange)}},
      {{FlagSetting(AsciiSRRow), IntegerSetting(AsciiFileType, kAsciiFileTypeRange),
        IntegerSetting(AsciiFieldLen, kAsciiFieldLenRange)}},
      {{DelimiterSetting(AsciiDelim), TextSetting(AsciiDir)}},
      RangeLine(FstartTa, FstopTa),
      RangeLine(FstartCer, FstopCer),
      RangeLine(FstartC0GHi, FstopC0GHi),
      RangeLine(FstartC0GLo, FstopC0GLo),
      {{FlagSetting(ShowRmsWarn)}},
      {{IntegerSetting(TimeDecade, kTimeDecadeRange)}},
      {{LongSetting(AsciiElemBits, kAsciiElemBitsRange)}},
      {{IntegerSetting(SkipChoose, kSkipChooseRange)}},
      {{FlagSetting(PrintLandscape)}},
      {{SingleSetting(RipFreq(6), kRipFreqRange), SingleSetting(RipFreq(7), kRipFreqRange)}},
      {{IntegerSetting(DefltsSpare, kDefltsSpareRange)}},
      {{FlagSetting(KeepPN)}},
      {{IntegerSetting(PtsPerDecade, kPtsPerDecadeRange)}},
      {{IntegerSetting(LibTypeMask, kLibTypeMaskRange)}},
      {{SingleSetting(Z0, kZ0Range)}},
      {{FlagSetting(SeriesMode)}},
      RangeLine(FstartFilm, FstopFilm),
  };
}

// What is wrong with a line: the whole line (its fields cannot be told apart, or its range is
// not one), or single values of it. Empty when the line can be used as it stands.
struct LineProblems {
  std::string line;
  std::vector<std::string> values;  // one per setting, empty for a usable value
};

// Reads a line into `values`, saying what cannot be used.
LineProblems CheckLine(const DefaultsLine& def, const std::string& line,
                       std::vector<ReadValue>& values) {
  LineProblems problems;
  const auto fields = FieldsOf(line);
  if (!fields) {
    problems.line = "a quoted text is not closed where it should be";
    return problems;
  }
  const std::size_t want = def.settings.size();
  if (fields->size() != want) {
    problems.line = CStr(static_cast<Long>(fields->size())) +
                    (fields->size() == 1 ? " value" : " values") + " where " +
                    CStr(static_cast<Long>(want)) + (want == 1 ? " belongs" : " belong");
    return problems;
  }
  values.assign(want, {});
  problems.values.assign(want, "");
  for (std::size_t k = 0; k < want; ++k) {
    problems.values[k] = ReadSetting(def.settings[k], (*fields)[k], values[k]);
  }
  if (def.range) {
    // A start and its stop are one range: both are taken, or neither.
    for (const std::string& why : problems.values) {
      if (!why.empty()) {
        problems.line = why;
        break;
      }
    }
    if (problems.line.empty() && !(values[0].number < values[1].number)) {
      problems.line = "the start " + CStr(static_cast<Single>(values[0].number)) +
                      " is not below the stop " + CStr(static_cast<Single>(values[1].number));
    }
    problems.values.assign(want, "");
  }
  return problems;
}

// The lines read together: a file that has begun a group must hold all of it.
std::size_t LinesNeeded(std::size_t have) {
  if (have < 2) return 2;
  if (have == 5) return 6;
  if (have >= 8 && have < 11) return 11;
  return have;
}

}  // namespace

void ReadDefaults(const std::string& path) {
  int f = 0;
  Step([&] {
    f = FreeFile();
    Open(path, OpenMode::Input, f);
  });
  if (f == 0) return;
  const std::vector<DefaultsLine> defs = DefaultsLines();
  std::vector<std::string> lines;
  while (!Eof(f) && lines.size() < defs.size()) lines.push_back(LineInput(f));
  Close(f);

  std::string problems;
  const auto tell = [&](std::size_t n, const std::string& why, const std::string& keeps) {
    problems += "The defaults file " + path + " cannot be read at line " +
                CStr(static_cast<Long>(n)) + ": " + why + ". " + keeps + "\r\n";
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const DefaultsLine& def = defs[n];
    std::vector<ReadValue> values;
    const LineProblems found = CheckLine(def, lines[n], values);
    if (!found.line.empty()) {
      std::string kept;
      for (const Setting& s : def.settings) kept += (kept.empty() ? "" : ",") + CurrentText(s);
      tell(n + 1, found.line,
           def.settings.size() == 1 ? "Its setting keeps its start value " + kept + "."
                                    : "Its settings keep their start values " + kept + ".");
      continue;
    }
    // A value that cannot be used keeps its own start value; the line's other values are read.
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (found.values[k].empty()) {
        StoreSetting(def.settings[k], values[k]);
        continue;
      }
      const std::string keeps = def.settings.size() == 1 ? "Its setting keeps"
                                                          : "That setting keeps";
      tell(n + 1, found.values[k],
           keeps + " its start value " + CurrentText(def.settings[k]) + "." +
               (def.settings.size() == 1 ? "" : " The line's other settings are read."));
    }
  }
  if (LinesNeeded(lines.size()) > lines.size()) {
    tell(lines.size() + 1, ErrorText(err::InputPastEnd),
         "The settings from there on keep their start values.");
  }
  if (!problems.empty()) {
    MsgBox(problems + "The other lines are read as they stand.", vbOKOnly | vbExclamation,
           "Defaults file damaged");
  }
}

namespace {

// Setting a window's help context id creates it, so each window's load handler runs here, in
// this order.
// A command-line request ends without showing a window: the windows it may never use get
// their help topic when something first opens them rather than being built at start-up.
template <class F>
void AssignHelpContextId(F& (*form)(), Integer id, bool whenOpened) {
  if (whenOpened) {
    WhenFirstLoaded<F>([id](F& f) { f.SetHelpContextID(id); });
  } else {
    Step([form, id] { form().SetHelpContextID(id); });
  }
}

void AssignHelpContextIds() {
  const bool request = Left(Trim(App::Command()), 1) == "/";
  AssignHelpContextId(frmAbout, 10000, request);
  AssignHelpContextId(frmAscii, 4000, request);
  AssignHelpContextId(frmCapType, 10, false);
  AssignHelpContextId(frmModel, 40, request);
  AssignHelpContextId(frmCermCVD, 30, false);
  AssignHelpContextId(frmDef, 3000, request);
  AssignHelpContextId(frmExplain, 9200, request);
  AssignHelpContextId(frmFreqRange, 9220, request);
  AssignHelpContextId(frmGraph, 2170, request);
  AssignHelpContextId(frmGrid, 2114, request);
  AssignHelpContextId(frmParm, 0, request);
  // Its load starts the plots as single ones, which every run needs at this point.
  AssignHelpContextId(frmPlots, 10100, false);
  // Its load settles the save file type the program reads before the window opens.
  AssignHelpContextId(frmSaveList, 9230, false);
  AssignHelpContextId(frmSplash, 0, false);
  AssignHelpContextId(frmTantCase, 1530, request);
}

}  // namespace

void StartUp() {
  VersionText = App::VersionText();
  CompanyText = App::LegalCopyright();
  AppPath = AddBackslash(App::Path());

  AcceptDisclaimer();
  SetStartValues();
  CheckDeveloperMode();

  const std::string defaultsPath = AppPath + kDefaultsFile;
  Step([&] {
    if (FileExists(defaultsPath)) ReadDefaults(defaultsPath);
  });
  StatusLog = "Completed data entry from: " + defaultsPath;

  AssignHelpContextIds();

  Integer handled = False;
  Step([&] { ProcessCommandLine(handled); });
  if (handled) return;

  Step([] { frmMIDI().Show(); });
  Step([] { HelpID = frmCapType().HelpContextID(); });
  Step([] { SetHelpItem(frmMIDI().mnuIndex, "&Help on Choose"); });
  StatusLog = AppendLog("Opening frmChooseType.");

  Step([] {
    switch (SkipChoose) {
      case 1: frmCapType().cmdCerm.SetValue(true); break;
      case 2: frmCapType().cmdTant.SetValue(true); break;
      case 3: frmCapType().cmdFilm.SetValue(true); break;
      default: frmCapType().Show(); break;
    }
  });
}

namespace {

// A text as the reader takes it back: a quote inside it is written doubled.
Item DefaultsText(const std::string& text) {
  std::string written;
  for (const char c : text) {
    written += c;
    if (c == '"') written += '"';
  }
  return Item(written);
}

// A Single in the shortest of its usual forms that reads back to the same value: seven digits
// where they suffice, else the digits of its exact double value.
Item DefaultsSingle(Single value) {
  const std::string shortest = Item(value).WriteText();
  double back = 0;
  const auto r = std::from_chars(shortest.data(), shortest.data() + shortest.size(), back);
  if (r.ec == std::errc() && static_cast<Single>(back) == value) return Item(value);
  return Item(static_cast<double>(value));
}

}  // namespace

void SaveDefaults() {
  // Written whole beside the old file and put in its place only when complete: a failure (a
  // full disk) keeps every setting of the old file.
  const int f = FreeFile();
  const auto text = DefaultsText;
  const auto single = DefaultsSingle;
  WriteWholeFile(OutputPath(AppPath + kDefaultsFile), f, [&] {
    Write(f, {text(CerSaveDir), text(CerElemOrder)});
    Write(f, {text(TaSaveDir), text(TaElemOrder)});
    Write(f, {SaveNameBits});
    Write(f, {GridMask});
    Write(f, {AsciiHeaderBits, AsciiSaveMode, AsciiStepOpt, AsciiDelimOpt});
    Write(f, {AsBoolean(AsciiSRRow), AsciiFileType, AsciiFieldLen});
    Write(f, {text(AsciiDelim.str()), text(AsciiDir)});
    Write(f, {single(FstartTa), single(FstopTa)});
    Write(f, {single(FstartCer), single(FstopCer)});
    Write(f, {single(FstartC0GHi), single(FstopC0GHi)});
    Write(f, {single(FstartC0GLo), single(FstopC0GLo)});
    Write(f, {AsBoolean(ShowRmsWarn)});
    Write(f, {TimeDecade});
    Write(f, {AsciiElemBits});
    Write(f, {SkipChoose});
    Write(f, {AsBoolean(PrintLandscape)});
    Write(f, {single(RipFreq(6)), single(RipFreq(7))});
    Write(f, {DefltsSpare});
    Write(f, {AsBoolean(KeepPN)});
    Write(f, {PtsPerDecade});
    Write(f, {LibTypeMask});
    Write(f, {single(Z0)});
    Write(f, {AsBoolean(SeriesMode)});
    Write(f, {single(FstartFilm), single(FstopFilm)});
  });
  frmDef().cmdSave.SetVisible(false);
  frmDef().shpSave.SetVisible(false);
}

}  // namespace lunor
