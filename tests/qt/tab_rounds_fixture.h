/*
 * Holds the expected Tab order of the program's windows as plain tables, with the helpers that
 * compare a recorded walk against them. StopOf turns a control into the spelling the tables use,
 * IsRoundFromSomeStop compares the two lists of names, and JoinedStops prints a walk. The
 * comparison is on exact strings, so a control that is renamed, re-indexed or moved in the Tab
 * order needs its table entry changed too.
 */
#pragma once
// The round of each window that Tab walks, in the order the window reads: a control by its name
// (an element of an array of boxes or buttons with its index), an option group by its array's
// name; and the option groups whose arrows a walk tries.
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmDef.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "platform/forms/Form.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {

using Stops = std::vector<std::string>;

struct Round {
  const char* name;
  // A function, not a reference, so the window is looked up when a test calls it and not while
  // these tables are being initialised.
  vb::Form& (*form)();
  // Order matters but the starting point does not, because the list is compared as a ring.
  Stops stops;
  // Each name here also stands in `stops`; an empty list means no arrows are tried.
  Stops groups;  // the option groups whose arrows are tried
};

// A control as a round names it.
inline std::string StopOf(const vb::Control* c) {
  // No table holds this text, so a walk that loses the keyboard cannot match a round.
  if (!c) return "(nothing)";
  // Whichever button of an option group has the keyboard, the group gives the same name and counts
  // as one stop. A negative index marks a control outside an array.
  if (c->Kind() == vb::ControlKind::OptionButton || c->Index() < 0) return c->Name();
  return c->Name() + "(" + std::to_string(c->Index()) + ")";
}

// The stops a walk went through, for a failure's message.
inline std::string JoinedStops(const Stops& stops) {
  std::string all;
  // Every name brings its own leading space, so the result can follow other text directly; no
  // stops give an empty string.
  for (const std::string& s : stops) all += " " + s;
  return all;
}

// Whether `walked` is `round` begun at some stop.
inline bool IsRoundFromSomeStop(const Stops& walked, const Stops& round) {
  // Equal lengths rule out a skipped or repeated stop and keep the indexing below in range. Two
  // empty lists give false, since the loop then never runs.
  if (walked.size() != round.size()) return false;
  for (std::size_t r = 0; r < round.size(); ++r) {
    bool same = true;
    for (std::size_t i = 0; i < walked.size() && same; ++i) {
      // With the round LowF, HiF, cmdReturn and a walk of cmdReturn, LowF, HiF, r = 2 matches:
      // walked[1] meets round[(1 + 2) % 3], which is LowF. The same stops walked backwards match
      // at no r.
      same = walked[i] == round[(i + r) % round.size()];
    }
    if (same) return true;
  }
  return false;
}

inline const Round kChooserRound = {"the chooser", []() -> vb::Form& { return lunor::frmCapType(); },
                        {"cmdTant", "cmdCerm", "cmdFilm", "txtCommandLine", "ckUpdates",
                         "cmdModels", "cmdQuit"},
                        {}};
inline const Round kCeramicRound = {"the ceramic window", []() -> vb::Form& { return lunor::frmCermCVD(); },
                        {"CerStyleBut", "CermBody", "CeVolt", "lstCapList", "chkKeep",
                         "cmdDoneCVD", "cmdQuitCVD"},
                        {"CerStyleBut", "CermBody", "CeVolt"}};
inline const Round kTantalumRound = {"the tantalum window", []() -> vb::Form& { return lunor::frmTantCase(); },
                         {"lstStyle", "TaVolt", "lstTaVals", "optCase", "cmdDone", "cmdQuit"},
                         {"TaVolt", "optCase"}};
inline const Round kFilmRound = {"the film window", []() -> vb::Form& { return lunor::frmFilm(); },
                     {"ckTyp", "ckVdc", "ckSize", "lstCaps", "cmdQuit", "cmdCont"},
                     {"ckTyp", "ckVdc", "ckSize"}};
inline const Round kBatchColumnRound = {"the batch mode column", []() -> vb::Form& { return lunor::frmExcel(); },
                            {"cmdNetlist", "cmdNetLib", "cmdTouchstone", "cmdSParm", "cmdAnsoft",
                             "cmdMentor", "cmdSigrity", "cmdSimplis", "cmdQuit"},
                            {}};
// Shares its form with the batch mode column but no stop, so the window has to be in its
// Touchstone state before this round can match.
inline const Round kBatchTouchstoneRound = {
    "the Touchstone form", []() -> vb::Form& { return lunor::frmExcel(); },
    {"drvFile",    "dirFile",    "chkFile",    "optSource",  "chkIgnoreFile", "chkTouchstone",
     "txtTemp",    "txtBias",    "txtFq(0)",   "txtFq(1)",   "txtFq(2)",      "txtPath",
     "txtRw",      "txtPN",      "txtTime",    "cmdGo",      "chkType(0)",    "chkType(1)",
     "chkType(2)", "chkType(3)", "chkSR",      "lstLibrary", "chkDiel(0)",    "chkDiel(1)",
     "chkDiel(2)", "chkDiel(3)", "chkDiel(4)", "chkDiel(5)", "chkDiel(6)",    "cmdStop"},
    {}};
inline const Round kDefaultsRound = {"the defaults", []() -> vb::Form& { return lunor::frmDef(); },
                         {"lstPtsDecade", "cmbChoose",    "cmbZ",       "chkSeries",  "chkShunt",
                          "chkQov",       "chkKeep",      "ckPlotHorz", "chkType(0)", "chkType(1)",
                          "chkType(2)",   "chkType(3)",   "cmdC0G_HiF", "cmdC0G_LoF", "cmdCerm",
                          "cmdFilm",      "cmdTant",      "cmdGrid",    "cmdAscii",   "cmdRipple",
                          "cmdRip",       "cmdNetList",   "cmdPulseTime", "cmdQuit"},
                         {}};
inline const Round kRangeRound = {"the frequency range", []() -> vb::Form& { return lunor::frmFreqRange(); },
                      {"LowF", "HiF", "cmdReturn"},
                      {"LowF", "HiF"}};
inline const Round kGridRound = {"the grid lines", []() -> vb::Form& { return lunor::frmGrid(); },
                     {"ckGrid(0)", "ckGrid(1)", "ckGrid(2)", "ckGrid(3)", "cmdSelect", "Command1",
                      "Command2"},
                     {}};
// The optEl entries carry an index, so they match only controls whose kind is not OptionButton,
// whatever the name suggests.
inline const Round kExportRound = {
    "the export window", []() -> vb::Form& { return lunor::frmAscii(); },
    {"chkHeader(0)", "chkHeader(1)", "chkHeader(2)", "chkHeader(3)",
     "chkHeader(4)", "chkHeader(5)", "optFrq",       "ckSR",         "optEl(0)",
     "optEl(1)",     "optEl(2)",     "optEl(3)",     "optEl(4)",     "optEl(5)",
     "optEl(6)",     "optEl(7)",     "optEl(8)",     "optEl(9)",     "optEl(10)",
     "optEl(11)",    "optEl(12)",    "optEl(13)",    "optEl(14)",    "optEl(15)",
     "optType",      "optDelim",     "txtChar",      "txtName",      "dirDrive",
     "dirDir",       "txtPath",      "cmdOk",        "AsciiCancel"},
    {"optFrq", "optType"}};  // choosing a separator moves the keyboard to its box
// A ceramic part's parameters: its lines top to bottom, the right column's M first.
inline const Round kParametersRound = {
    "the parameters", []() -> vb::Form& { return lunor::frmParm(); },
    {"txtParm(12)", "txtParm(0)", "txtParm(4)", "txtParm(5)", "txtParm(9)", "txtParm(8)",
     "txtParm(7)", "txtParm(10)", "cmdOk", "cmdPrint", "cmdAdd"},
    {}};
inline const Round kModelRound = {"the model", []() -> vb::Form& { return lunor::frmModel(); },
                      {"txtChart", "txtAdd", "lstElem", "lstVal", "chkPN", "chkFreq", "chkTemp",
                       "chkBias", "cmdList", "cmdPrint", "cmdQuit"},
                      {}};
// A walk may begin at any of the four stops, yet fails if rtbURL comes between txtPN and
// lstSample.
inline const Round kOrderRound = {"the sample order", []() -> vb::Form& { return lunor::frmOrder(); },
                      {"txtPN", "lstSample", "rtbURL", "cmdExit"},
                      {}};

}  // namespace qttest
