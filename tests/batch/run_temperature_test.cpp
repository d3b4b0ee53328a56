// The temperature a batch run models its parts at: the box's, and with the box empty 25 °C for
// every part of every mode and source, whatever the session showed before the run (a film part
// on the graph, whose default temperature item is +20 °C; a run at another temperature).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "graph/frmGraph.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// The modes that model parts, by their buttons.
const std::pair<const char*, vb::CommandButton frmExcelForm::*> kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone}, {"S-parameter", &frmExcelForm::cmdSParm},
    {"NetList", &frmExcelForm::cmdNetlist},       {"Ansoft", &frmExcelForm::cmdAnsoft},
    {"Mentor", &frmExcelForm::cmdMentor},         {"Sigrity", &frmExcelForm::cmdSigrity},
    {"Simplis", &frmExcelForm::cmdSimplis},       {"Library", &frmExcelForm::cmdNetLib},
};

class RunTemperatureTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // A run of the mode from the source over a tantalum, a ceramic and a film style at the
  // temperature typed (the box emptied for ""), every file written; the temperatures its files
  // state, by file.
  std::map<std::string, std::set<std::string>> Run(vb::CommandButton frmExcelForm::*mode,
                                                   vb::Integer source,
                                                   const std::string& temperature) {
    frmExcelForm& w = ModeForm(mode, source);
    SelectOnly({"W610", "C0805", "ZEX"});
    w.txtTemp.UserSetText(temperature);
    if (w.chkIgnoreFile.Enabled()) w.chkIgnoreFile.SetValue(vb::vbChecked);
    const std::string folder = w.txtPath.Text();
    for (const std::string& f : FilesIn(AddBackslash(folder))) fs::remove(AddBackslash(folder) + f);
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
    std::map<std::string, std::set<std::string>> out;
    for (const std::string& f : FilesIn(AddBackslash(folder))) {
      for (const std::string& condition : StatedConditions(AddBackslash(folder) + f)) {
        out[f].insert(condition.substr(0, condition.find('/')));
      }
    }
    return out;
  }

  static std::string AddBackslash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
  }
};

// With the box empty every file of every mode and source states 25 °C, after a film part's plot
// too; typed, the box's temperature.
TEST_F(RunTemperatureTest, AnEmptyBoxModelsEveryPartAt25DegreesWhateverTheGraphShowed) {
  for (const bool filmPlot : {true, false}) {
    if (filmPlot) {
      // A film part plotted alone: its plot's default temperature is +20 °C.
      frmExcelForm& w = frmExcel();
      if (w.Visible() && w.cmdGo.Enabled()) w.cmdStop.UserClick();
      if (w.Visible()) w.cmdQuit.UserClick();
      frmCapType().txtCommandLine.UserClick();
      std::string film;
      for (const std::string& pn : FilePartNumbers("DataA.Dat")) {
        if (film.empty() && vb::Like(pn, "ZEX*")) film = pn;
      }
      ASSERT_FALSE(film.empty());
      frmCapType().txtCommandLine.UserSetText(film);
      frmCapType().KeyPress(&frmCapType().txtCommandLine, vb::vbKeyReturn);
      ASSERT_TRUE(frmGraph().Visible());
      ASSERT_EQ(frmGraph().mnuTempCk(1).Caption(), "+20\xB0" "C");
    }
    for (const auto& [name, mode] : kModes) {
      for (const vb::Integer source : {0, 1}) {
        for (const std::string& typed : {std::string(""), std::string("60")}) {
          SCOPED_TRACE(std::string(name) + (source ? " from the data files" : " from the workbook") +
                       (typed.empty() ? ", box empty" : ", box " + typed) +
                       (filmPlot ? ", after a film plot" : ""));
          const auto files = Run(mode, source, typed);
          ASSERT_FALSE(files.empty());
          const std::string expected = typed.empty() ? "25" : typed;
          for (const auto& [name, temperatures] : files) {
            if (name.find("Omits") != std::string::npos) continue;
            EXPECT_EQ(temperatures, std::set<std::string>{expected}) << name;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace lunor::testing
