// The start-up routine and the defaults file.
#include <cmath>
#include <functional>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/ContextIDs.h"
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
    accept.SetCaption("I accept LUNOR_Spice program with its disclaimers.");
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
        WriteWholeFile(acceptFile, f,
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

// Reads the defaults file in its groups: lines 1 and 2 always, each later group only while the
// file lasts, so a file of an older, shorter layout leaves the later settings at their start
// values. Lines read together in one group are read even past the end (and fail there).
void ReadDefaults(const std::string& path) {
  int f = 0;
  Step([&] {
    f = FreeFile();
    Open(path, OpenMode::Input, f);
  });
  if (f == 0) return;
  // A value that cannot be read (a number too large, the file ending inside a group) is told
  // once, naming the file and its line, and nothing after it is read: the setting and the ones
  // after it keep their start values instead of taking the values of the wrong lines.
  bool damaged = false;
  const auto read = [&](const std::function<void()>& statement) {
    if (damaged) return;
    try {
      statement();
    } catch (const Error& error) {
      damaged = true;
      MsgBox("The defaults file " + path + " cannot be read at line " + CStr(InputLine(f)) +
                 ": " + ErrorText(error.Number()) + ".\r\n" +
                 "That setting and the ones after it keep their start values.",
             vbOKOnly | vbExclamation, "Defaults file damaged");
    }
  };
  const auto more = [&] { return !damaged && !Eof(f); };

  read([&] { Input(f, CerSaveDir, CerElemOrder); });
  read([&] { Input(f, TaSaveDir, TaElemOrder); });
  if (more()) read([&] { Input(f, SaveNameBits); });
  if (more()) read([&] { Input(f, GridMask); });
  if (more()) {
    read([&] { Input(f, AsciiHeaderBits, AsciiSaveMode, AsciiStepOpt, AsciiDelimOpt); });
    read([&] { Input(f, AsciiSRRow, AsciiFileType, AsciiFieldLen); });
    if (more()) {
      read([&] {
        std::string delimiter;
        Input(f, delimiter, AsciiDir);
        AsciiDelim = Left(delimiter, 1);
      });
    }
  }
  if (more()) {
    read([&] { Input(f, FstartTa, FstopTa); });
    read([&] { Input(f, FstartCer, FstopCer); });
    read([&] { Input(f, FstartC0GHi, FstopC0GHi); });
    read([&] { Input(f, FstartC0GLo, FstopC0GLo); });
  }
  const std::function<void()> laterLines[] = {
      [&] { Input(f, ShowRmsWarn); },
      [&] { Input(f, TimeDecade); },
      [&] { Input(f, AsciiElemBits); },
      [&] { Input(f, SkipChoose); },
      [&] { Input(f, PrintLandscape); },
      [&] { Input(f, RipFreq(6), RipFreq(7)); },
      [&] { Input(f, DefltsSpare); },
      [&] { Input(f, KeepPN); },
      [&] { Input(f, PtsPerDecade); },
      [&] { Input(f, LibTypeMask); },
      [&] { Input(f, Z0); },
      [&] { Input(f, SeriesMode); },
      [&] { Input(f, FstartFilm, FstopFilm); },
  };
  for (const auto& line : laterLines) {
    if (more()) read(line);
  }
  Close(f);
}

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
  AssignHelpContextId(frmAscii, 4000, false);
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

void SaveDefaults() {
  // Written whole beside the old file and put in its place only when complete: a failure (a
  // full disk) keeps every setting of the old file.
  const int f = FreeFile();
  WriteWholeFile(AppPath + kDefaultsFile, f, [&] {
    Write(f, {CerSaveDir, CerElemOrder});
    Write(f, {TaSaveDir, TaElemOrder});
    Write(f, {SaveNameBits});
    Write(f, {GridMask});
    Write(f, {AsciiHeaderBits, AsciiSaveMode, AsciiStepOpt, AsciiDelimOpt});
    Write(f, {AsBoolean(AsciiSRRow), AsciiFileType, AsciiFieldLen});
    Write(f, {AsciiDelim, AsciiDir});
    Write(f, {FstartTa, FstopTa});
    Write(f, {FstartCer, FstopCer});
    Write(f, {FstartC0GHi, FstopC0GHi});
    Write(f, {FstartC0GLo, FstopC0GLo});
    Write(f, {AsBoolean(ShowRmsWarn)});
    Write(f, {TimeDecade});
    Write(f, {AsciiElemBits});
    Write(f, {SkipChoose});
    Write(f, {AsBoolean(PrintLandscape)});
    Write(f, {RipFreq(6), RipFreq(7)});
    Write(f, {DefltsSpare});
    Write(f, {AsBoolean(KeepPN)});
    Write(f, {PtsPerDecade});
    Write(f, {LibTypeMask});
    Write(f, {Z0});
    Write(f, {AsBoolean(SeriesMode)});
    Write(f, {FstartFilm, FstopFilm});
  });
  frmDef().cmdSave.SetVisible(false);
  frmDef().shpSave.SetVisible(false);
}

}  // namespace lunor
