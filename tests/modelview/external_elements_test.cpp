// A person's series resistance and inductance, added on the graph, in the files the save dialog
// writes: an inductance added alone leaves the resistance in front at 0 (and a resistance alone
// the inductance), which is written as it is; each netlist is judged by ngspice, which must give
// the graph's own impedance of the part with its added elements. What the part's model itself
// cannot have (a capacitance or resistance of its own at zero or below) is still refused.
#include <cmath>
#include <complex>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graph/frmGraph.h"
#include "models/Spice_ModelElements.h"
#include "modelview_fixture.h"
#include "platform/host/HeadlessHost.h"
#include "support/ngspice.h"

namespace lunor::testing {
namespace {

using F = frmSaveListForm;

struct Added {
  const char* name;
  const char* ohms;  // typed into Add Ext. Res.; nullptr: not added
  const char* nH;    // typed into Add Ext Induct.
};

constexpr Added kAdded[] = {{"none", nullptr, nullptr},
                            {"R", "0.01", nullptr},
                            {"L", nullptr, "2"},
                            {"RL", "0.01", "2"}};

struct Part {
  const char* request;  // part number, temperature, bias, frequency
  const char* family;
};

constexpr Part kParts[] = {{"C0805C104K5RAC,25,0,1000000", "ceramic"},
                           {"W610C106M016AT,25,0,1000000", "tantalum"},
                           {"ZEJ5.7_102J50,25,0,1000000", "film"}};

struct Conformance {
  vb::Integer option;
  const char* name;
  vb::Integer type = 1;  // "None - Default": 1 a netlist, 0 the element list
};

constexpr Conformance kConformances[] = {
    {F::kAnsoft, "Ansoft"},          {F::kNetListEnd, "NetList .END"},
    {F::kNetListEnds, "NetList .ENDS"}, {F::kNetListCir, "NetList .CIR"},
    {F::kMentor, "Mentor"},          {F::kSigrity, "Sigrity"},
    {F::kSimplis, "Simplis"},        {F::kNone, "None - Default, netlist"},
    {F::kNone, "None - Default, element list", 0}};

class ExternalElementsTest : public ModelViewTest {
protected:
  // The part on the graph as a person has it: calculated, shown, with what was added through
  // Add RL.
  void OnTheGraph(const Part& part, const Added& added) {
    ASSERT_TRUE(LoadRequest(part.request)) << part.request;
    NetListMode = BatchMode = vb::False;
    ModeNetList = vb::False;
    MultiPlotMode = 0;
    PlotType = "ZR";
    ASSERT_TRUE(CalculateAllPieces());
    frmGraphForm& graph = frmGraph();
    if (added.ohms) {
      host_.ExpectInputBox("Enter External Resistance (ohms)", added.ohms);
      graph.mnuAddRes.UserClick();
    }
    if (added.nH) {
      host_.ExpectInputBox("Enter external Inductance", added.nH);
      graph.mnuAddExtEsl.UserClick();
    }
    ASSERT_TRUE(host_.AllAnswered());
    MouseX = 0;
    host_.OnModal("frmModel", [](vb::Form& f) { f.Hide(); });
    ShowModel();
  }

  // Output List, the conformance chosen, a name typed, Save List; the file's path ("" when
  // the dialog is still open: not saved).
  std::string Save(const Conformance& c, const std::string& name) {
    bool saved = false;
    std::string path;
    host_.OnModal("frmSaveList", [&](vb::Form& f) {
      F& s = static_cast<F&>(f);
      s.optConf(c.option).SetValue(true);
      if (c.option == F::kNone) s.optType(c.type).SetValue(true);
      s.txtName.SetText(name);
      s.cmdSave.SetValue(true);
      saved = !s.Visible();
      path = s.LastSavePath;
      if (s.Visible()) s.Hide();
    });
    frmModel().cmdList.SetValue(true);
    return saved ? path : "";
  }
};

// The subcircuit a netlist file defines.
std::string SubcircuitOf(const std::string& path) {
  std::istringstream in(vb::ReadAllText(path));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SUBCKT ", 0) != 0) continue;
    std::istringstream words(line);
    std::string keyword, name;
    words >> keyword >> name;
    return name;
  }
  return "";
}

TEST_F(ExternalElementsTest, EveryConformanceWritesTheAddedElementsAndTheSimulatorAgrees) {
  int file = 0;
  for (const Part& part : kParts) {
    for (const Added& added : kAdded) {
      SCOPED_TRACE(std::string(part.family) + ", added " + added.name);
      OnTheGraph(part, added);
      const vb::Integer i = ModelPointIndex();
      const double f = Freq(i);
      const std::complex<double> z(EsrCurve(1, i), XCurve(1, i));
      const ModelShape shape = SlotModelShape(1);
      EXPECT_EQ(shape.external, added.ohms || added.nH);
      for (const Conformance& c : kConformances) {
        SCOPED_TRACE(c.name);
        if (c.option == F::kNone && c.type == 0) {
          host_.ExpectMsgBox("WARNING: *.TXT", vb::vbOK, "Warning!");
        }
        const std::string path = Save(c, "part" + std::to_string(++file));
        ASSERT_FALSE(path.empty()) << "not saved";
        ASSERT_TRUE(host_.AllAnswered());
        const std::string text = vb::ReadAllText(path);
        if (shape.external) {
          // The elements in front, each with what was added (0 for what was not).
          const std::vector<ModelElement> elements = ModelElements(shape, {});
          const std::string r = elements[0].line.substr(0, elements[0].line.find(' '));
          const std::string l = elements[1].line.substr(0, elements[1].line.find(' '));
          EXPECT_NE(text.find(r + " "), std::string::npos) << text;
          EXPECT_NE(text.find(l + " "), std::string::npos) << text;
        }
        if (c.option == F::kNone && c.type == 0) continue;  // an element list, no netlist
        const std::string name = SubcircuitOf(path);
        ASSERT_FALSE(name.empty()) << text;
        // A ".END" file is a subcircuit its last line ends; the bench closes it with ".ENDS",
        // the only form in which ngspice takes a subcircuit.
        std::string judged = path;
        std::vector<std::string> lines = FileLines(path);
        if (lines.back() == ".END") {
          lines.back() = ".ENDS";
          judged = (folder_ / "judged.ckt").string();
          std::string closed;
          for (const std::string& line : lines) closed += line + "\n";
          vb::WriteAllText(vb::OutputPath(judged), closed);
        }
        const SpiceRun run = RunSpiceAc(judged, name,
                                        "lin 1 " + std::to_string(f) + " " + std::to_string(f),
                                        folder_.string());
        ASSERT_TRUE(run.ok) << run.log << text;
        ASSERT_EQ(run.z.size(), 1u);
        EXPECT_NEAR(std::abs(run.z[0]) / std::abs(z), 1.0, 0.01) << text;
        EXPECT_NEAR(run.z[0].real() / z.real(), 1.0, 0.01) << text;
      }
    }
  }
}

// A model beyond what any part has is refused whatever was added: a film far beyond its
// temperature range gives its capacitor a value below zero; no file is written and the message
// names the temperature and the element.
TEST_F(ExternalElementsTest, AModelsOwnCapacitanceBelowZeroIsRefusedWithAddedElements) {
  OnTheGraph({"YBR10_223K100T3,300,0,1000000", "film"}, kAdded[2]);
  ASSERT_LT(CActCurve(1, ModelPointIndex()), 0) << "the fixture's model";
  for (const Conformance& c : {kConformances[2], kConformances[8]}) {
    SCOPED_TRACE(c.name);
    if (c.type == 0) host_.ExpectMsgBox("WARNING: *.TXT", vb::vbOK, "Warning!");
    host_.ExpectMsgBox("at 300\xB0" "C the model of YBR10_223K100T3 gives C1 a capacitance of -",
                       vb::vbOK, "File not saved.");
    EXPECT_EQ(Save(c, "hot"), "");
    EXPECT_TRUE(host_.AllAnswered());
  }
  for (const auto& e : std::filesystem::directory_iterator(folder_)) {
    EXPECT_NE(e.path().filename().string().rfind("hot", 0), 0u) << e.path();
  }
}

}  // namespace
}  // namespace lunor::testing
