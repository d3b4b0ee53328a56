#pragma once
// The three part windows as the chooser opens them, for road tests that walk each family.
#include <ostream>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {

// A family's part window: the chooser's button that opens it, the window, its list and Done.
struct PartWindow {
  const char* name;
  vb::CommandButton& (*open)();
  vb::Form& (*window)();
  vb::ListBox& (*list)();
  vb::CommandButton& (*done)();
};

inline void PrintTo(const PartWindow& w, std::ostream* out) { *out << w.name; }

inline const PartWindow kCeramic = {
    "ceramic", []() -> vb::CommandButton& { return lunor::frmCapType().cmdCerm; },
    []() -> vb::Form& { return lunor::frmCermCVD(); },
    []() -> vb::ListBox& { return lunor::frmCermCVD().lstCapList; },
    []() -> vb::CommandButton& { return lunor::frmCermCVD().cmdDoneCVD; }};
inline const PartWindow kTantalum = {
    "tantalum", []() -> vb::CommandButton& { return lunor::frmCapType().cmdTant; },
    []() -> vb::Form& { return lunor::frmTantCase(); },
    []() -> vb::ListBox& { return lunor::frmTantCase().lstTaVals; },
    []() -> vb::CommandButton& { return lunor::frmTantCase().cmdDone; }};
inline const PartWindow kFilm = {
    "film", []() -> vb::CommandButton& { return lunor::frmCapType().cmdFilm; },
    []() -> vb::Form& { return lunor::frmFilm(); },
    []() -> vb::ListBox& { return lunor::frmFilm().lstCaps; },
    []() -> vb::CommandButton& { return lunor::frmFilm().cmdCont; }};
inline const PartWindow kPartWindows[] = {kCeramic, kTantalum, kFilm};

}  // namespace qttest
