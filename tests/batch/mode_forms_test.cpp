// What each mode's form of the batch window shows: the controls that mode uses, each caption
// whole, and nothing another mode or run left behind. A mode chosen after any other mode's run,
// or after any other mode's form closed by Stop, is the form it is when chosen first; the form a
// run leaves keeps the run's title and shows only what the run's form showed; and a Go that
// finds no style selected, where the person says they choose the styles, keeps the mode's form
// and gives Go back once a style is selected.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "support/text_room.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;
using Form = frmExcelForm;

struct Mode {
  const char* name;
  vb::CommandButton Form::*button;
  const char* title;
  const char* style;  // the one style a run of the mode walks
};

const std::vector<Mode> kModes = {
    {"Touchstone", &Form::cmdTouchstone, "Creating Touchstone Z vs. Freq. Files (.z1p)", "W612"},
    {"NetList", &Form::cmdNetlist, "Create NetList CKT Model Files", "W612"},
    {"Library", &Form::cmdNetLib, "Create NetList CKT Model Files", "W612"},
    {"S-Parameter", &Form::cmdSParm, "Create S-Parameter Model Files", "W612"},
    {"Ansoft", &Form::cmdAnsoft, "Create Ansoft CKT Model Files", "W612"},
    {"Mentor", &Form::cmdMentor, "Create Mentor SP Model Files", "W612"},
    {"Sigrity", &Form::cmdSigrity, "Create Sigrity CKT Model Files", "W612"},
    {"Simplis", &Form::cmdSimplis, "Create Simplis CKT Model Files", "W612"},
    {"Cadence", &Form::cmdCadence, "Create Cadence Model Files", "C0805"},
    {"Linear", &Form::cmdLinear, "Create Linear Model Files", nullptr},
};

std::string NameOf(const vb::Control& c) {
  return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

// What the form shows: every control that is on screen (itself and its containers visible),
// with the caption a person reads on it and whether it takes a click.
using Showing = std::map<std::string, std::string>;
Showing ShowingOf(Form& w) {
  Showing out;
  for (vb::Control* c : w.Controls()) {
    bool shown = true;
    for (const vb::Control* k = c; k; k = k->Container()) shown = shown && k->Visible();
    if (!shown) continue;
    std::string what;
    switch (c->Kind()) {
      case vb::ControlKind::Label:
      case vb::ControlKind::CommandButton:
      case vb::ControlKind::CheckBox:
      case vb::ControlKind::OptionButton:
      case vb::ControlKind::Frame: what = "\"" + vb::WithoutAccessMarks(c->Caption()) + "\""; break;
      default: break;
    }
    if (!c->Enabled()) what += " greyed";
    out[NameOf(*c)] = what;
  }
  return out;
}

// The differences between two forms, one line per control.
std::vector<std::string> Differences(const Showing& want, const Showing& got) {
  std::vector<std::string> out;
  for (const auto& [name, what] : want) {
    const auto it = got.find(name);
    if (it == got.end()) {
      out.push_back(name + " " + what + " is missing");
    } else if (it->second != what) {
      out.push_back(name + " shows " + it->second + " in place of " + what);
    }
  }
  for (const auto& [name, what] : got) {
    if (!want.count(name)) out.push_back(name + " " + what + " is shown too");
  }
  return out;
}

class BatchModeFormsTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
    // Touchstone part lists of both sources, so that every mode can be chosen and neither the
    // Cadence nor the Linear form changes the source; the Cadence and Linear runs read the
    // data files' list, of one part (of 1 uF, which the Linear workbook takes).
    vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_Seed.Dat"),
                     "\"C0805C105K4RAC\",\"C0805C105K4RAC.z1p\",\"12/11/26\",\"1.6E+07\","
                     "\"0.012\",\"2.5\",\"0.7\",\"9.5E-07\",\"10:00:00\",\"16\",\"X7R\","
                     "\"1E+10\",\"1\",\"0\",\"0\",1\r\n");
    vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_PartList.Dat"), "");
  }

  // The window as the chooser first opens it, with the source chosen.
  frmExcelForm& FreshWindow(vb::Integer source) {
    if (vb::FindForm(typeid(Form))) vb::Unload(frmExcel());
    frmCapType().Show();
    frmExcelForm& w = OpenWindow();
    ChooseSource(source);
    return w;
  }

  // Every mode's form as it is when chosen first in a window just opened.
  std::map<std::string, Showing> FirstForms(vb::Integer source) {
    std::map<std::string, Showing> forms;
    for (const Mode& m : kModes) {
      frmExcelForm& w = FreshWindow(source);
      (w.*m.button).UserClick();
      forms[m.name] = ShowingOf(w);
    }
    return forms;
  }

  // The mode's run from the data files over its one style: the form before Go and the controls
  // it showed while the run went on.
  std::set<std::string> Run(const Mode& m) {
    frmExcelForm& w = frmExcel();
    if (m.style) SelectOnly({m.style});
    // Each road runs the mode anew: the files of the last run are written again.
    if (w.chkIgnoreFile.Visible() && w.chkIgnoreFile.Value() != vb::vbChecked) {
      w.chkIgnoreFile.UserClick();
    }
    // The lists the Cadence and Linear runs read, written here or by a Touchstone run of the
    // roads before, recorded as made at the form's condition: they read them without asking
    // about their condition (what they ask is held in earlier_runs_test).
    for (const char* name : {"Touchstone_Seed.Dat", "Touchstone_PartList.Dat"}) {
      WriteList(name, vb::ReadAllText(Ckts() + name));
    }
    std::set<std::string> shown;
    for (const auto& [name, what] : ShowingOf(w)) shown.insert(name);
    // Go turns the dielectric boxes into the list of the dielectrics the run searches; a run
    // may show its progress in the row and part-number boxes as it goes.
    if (shown.count("fmeDiel")) shown.insert({"lblDiel", "lstDiel"});
    shown.insert({"lblRow", "txtRow", "lblExcel", "txtExcel"});
    EventsHost events;
    events.act = [&shown, &w](int) {
      for (const auto& [name, what] : ShowingOf(w)) shown.insert(name);
    };
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
    return shown;
  }
};

// Each mode's form in either source shows every caption whole.
TEST_F(BatchModeFormsTest, EveryModesFormShowsItsCaptionsWhole) {
  for (const vb::Integer source : {0, 1}) {
    for (const Mode& m : kModes) {
      frmExcelForm& w = FreshWindow(source);
      (w.*m.button).UserClick();
      EXPECT_EQ(CutTexts(w, true), std::vector<std::string>{})
          << m.name << (source == 0 ? ", the workbook source" : ", the data files");
      EXPECT_TRUE(w.lblModel.Visible()) << m.name;
      EXPECT_EQ(w.lblModel.Caption(), m.title);
      if (m.button == &Form::cmdLinear) continue;  // it names the part lists it reads
      EXPECT_EQ(w.optSource(0).Caption(), "Use [Part List.xlsx] as source listing.") << m.name;
      EXPECT_EQ(w.optSource(1).Caption(), "Use [SPICE_Seed] Data Files as source listing.")
          << m.name;
    }
  }
}

// After a mode's run the form keeps the run's title and shows nothing the run's form did not;
// any mode chosen next is the form it is when chosen first.
TEST_F(BatchModeFormsTest, EachModesFormIsTheSameAfterEveryOtherModesRun) {
  const std::map<std::string, Showing> first = FirstForms(1);
  for (const Mode& ran : kModes) {
    for (const Mode& next : kModes) {
      const std::string road = std::string(next.name) + " after a " + ran.name + " run";
      frmExcelForm& w = FreshWindow(1);
      (w.*ran.button).UserClick();
      const std::set<std::string> runsForm = Run(ran);
      ASSERT_FALSE(w.Running());
      ASSERT_FALSE(w.cmdGo.Enabled()) << road;
      EXPECT_TRUE(w.FilesMade() > 0 || !w.CadenceFiles.empty()) << road << ": nothing made";
      // The form the run left.
      EXPECT_TRUE(w.lblModel.Visible()) << road;
      EXPECT_EQ(w.lblModel.Caption(), ran.title) << road;
      for (const auto& [name, what] : ShowingOf(w)) {
        EXPECT_TRUE(runsForm.count(name)) << road << ": " << name << " " << what
                                          << " was not on the run's form";
      }
      EXPECT_EQ(CutTexts(w, true), std::vector<std::string>{}) << road;
      // The next mode's form.
      ASSERT_TRUE((w.*next.button).Enabled()) << road;
      (w.*next.button).UserClick();
      EXPECT_EQ(Differences(first.at(next.name), ShowingOf(w)), std::vector<std::string>{})
          << road;
    }
  }
}

// Stop closes a mode's form; any mode chosen then is the form it is when chosen first. The
// Linear form leaves the mode buttons usable: a mode chosen straight from it is that mode's form
// too. Either source: the workbook's forms show the row fields the other modes name for
// themselves.
TEST_F(BatchModeFormsTest, EachModesFormIsTheSameAfterEveryOtherModesFormWasStopped) {
  for (const vb::Integer source : {0, 1}) {
    const std::map<std::string, Showing> first = FirstForms(source);
    for (const Mode& before : kModes) {
      for (const Mode& next : kModes) {
        for (const bool stopped : {true, false}) {
          if (!stopped && before.button != &Form::cmdLinear) continue;
          const std::string road = std::string(next.name) + " after the " + before.name +
                                   " form" + (stopped ? ", stopped" : "") +
                                   (source == 0 ? ", the workbook source" : ", the data files");
          frmExcelForm& w = FreshWindow(source);
          (w.*before.button).UserClick();
          if (stopped) w.cmdStop.UserClick();
          ASSERT_TRUE((w.*next.button).Enabled()) << road;
          (w.*next.button).UserClick();
          EXPECT_EQ(Differences(first.at(next.name), ShowingOf(w)), std::vector<std::string>{})
              << road;
        }
      }
    }
  }
}

// While a part-list run goes on, its progress and row fields keep the captions of its mode's
// form, whatever form came before it: the Linear form, left straight for the mode, or the
// Library form, closed by Stop (both name the fields for what they count).
TEST_F(BatchModeFormsTest, APartListRunShowsItsOwnFieldCaptionsWhateverFormCameBefore) {
  const std::map<std::string, Showing> first = FirstForms(0);
  const char* const fields[] = {"lblRw", "lblPN", "lblTime", "lblRow", "lblExcel"};
  for (const Mode& m : kModes) {
    // The Library and Cadence runs say in these fields what they are at; the Linear mode is
    // the form before.
    if (m.button == &Form::cmdNetLib || m.button == &Form::cmdCadence ||
        m.button == &Form::cmdLinear) {
      continue;
    }
    for (vb::CommandButton Form::*before : {&Form::cmdLinear, &Form::cmdNetLib}) {
      const std::string road = std::string(m.name) + " run after the " +
                               (before == &Form::cmdLinear ? "Linear form" : "Library form");
      frmExcelForm& w = FreshWindow(0);
      (w.*before).UserClick();
      if (before == &Form::cmdNetLib) w.cmdStop.UserClick();
      (w.*m.button).UserClick();
      SelectOnly({m.style});
      if (w.chkIgnoreFile.Value() != vb::vbChecked) w.chkIgnoreFile.UserClick();
      std::set<std::string> wrong;
      int seen = 0;
      EventsHost events;
      events.act = [&](int) {
        const Showing now = ShowingOf(w);
        for (const char* field : fields) {
          const auto it = now.find(field);
          if (it == now.end()) continue;
          ++seen;
          const auto want = first.at(m.name).find(field);
          if (want == first.at(m.name).end() || want->second != it->second) {
            wrong.insert(std::string(field) + " shows " + it->second);
          }
        }
      };
      w.cmdGo.UserClick();
      EXPECT_TRUE(events.AllAnswered()) << road;
      EXPECT_GT(events.calls, 0) << road << ": the run let no event through";
      EXPECT_GT(seen, 0) << road << ": no field showed";
      EXPECT_EQ(wrong, std::set<std::string>{}) << road;
    }
  }
}

// Go with no style selected, where the run asks or tells the person to select styles and the
// person does: nothing is made, the mode's form stays as it was with Go greyed, and Go comes back
// with a selection (and goes again when the selection is undone), then runs the style chosen.
TEST_F(BatchModeFormsTest, GoWithoutAStyleKeepsTheModeUntilAStyleIsSelected) {
  struct Case {
    const char* name;
    vb::CommandButton Form::*button;
    vb::Integer source;
    const char* says;
    int answer;
    std::string folder;  // where the run writes its files
  };
  const Case cases[] = {
      {"Touchstone from the data files", &Form::cmdTouchstone, 1,
       "You have not selected any styles. Are All Styles to be used?", vb::vbNo,
       "Touchstone/Seed"},
      {"NetList from the workbook", &Form::cmdNetlist, 0,
       "You have not selected any styles.  Check Capacitor Type(s) or select styles, then click "
       "on [Go].",
       vb::vbOK, "NetList/PartList"},
      {"Library from the workbook", &Form::cmdNetLib, 0,
       "You have not selected any styles.  Select Style then click on [Yes]?", vb::vbNo,
       "NetList/Library PartList"},
  };
  for (const Case& c : cases) {
    frmExcelForm& w = FreshWindow(c.source);
    (w.*c.button).UserClick();
    SelectOnly({});
    const Showing before = ShowingOf(w);
    host_.ExpectMsgBox(c.says, c.answer);
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered()) << c.name;
    EXPECT_EQ(FilesIn(Ckts() + c.folder), std::set<std::string>{}) << c.name;
    EXPECT_FALSE(w.cmdGo.Enabled()) << c.name;
    // The form as before Go, Go greyed (the run may have named its progress boxes).
    const auto layout = [](const Showing& form) {
      std::map<std::string, bool> usable;
      for (const auto& [name, what] : form) {
        usable[name] = what.size() < 7 || what.substr(what.size() - 7) != " greyed";
      }
      return usable;
    };
    std::map<std::string, bool> expected = layout(before);
    expected["cmdGo"] = false;
    EXPECT_EQ(layout(ShowingOf(w)), expected) << c.name;
    EXPECT_EQ(w.lblModel.Caption(), before.at("lblModel").substr(1, before.at("lblModel").size() - 2))
        << c.name;
    vb::Integer style = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "W612") style = i;
    }
    ASSERT_GE(style, 0);
    w.lstLibrary.UserClickItem(style);
    EXPECT_TRUE(w.cmdGo.Enabled()) << c.name << ": Go comes back with a style";
    w.lstLibrary.UserClickItem(style, vb::vbCtrlMask);
    EXPECT_FALSE(w.cmdGo.Enabled()) << c.name << ": and goes with it";
    w.lstLibrary.UserClickItem(style);
    ASSERT_TRUE(w.cmdGo.Enabled());
    w.cmdGo.UserClick();
    EXPECT_FALSE(FilesIn(Ckts() + c.folder).empty()) << c.name << ": the style was run";
    EXPECT_FALSE(w.cmdGo.Enabled()) << c.name;
    EXPECT_TRUE(w.cmdTouchstone.Enabled()) << c.name << ": after the run, any mode";
  }
}

}  // namespace
}  // namespace lunor::testing
