// The netlists judged by a circuit simulator: each model key's netlist, as the save writes it,
// placed in a test bench and run by ngspice (AC analysis) must give the program's own impedance
// and ESR of that part and condition.
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "modelview_fixture.h"
#include "support/ngspice.h"

namespace lunor::testing {
namespace {

struct SpiceCase {
  const char* name;
  const char* request;  // part number and the request's temperature, bias and frequency
  const char* key;      // the model the part must take
  std::function<void()> change;  // what the case changes in slot 1 before the calculation
  int pieces = 1;                // pieces in parallel
};

void TantRL() {
  UseRL(1) = vb::True;
  RL1(1) = 0.02f;  // ohm
  RL2(1) = 0.035f;
  ESL2(1) = 0.6f;  // nH
  ESL3(1) = 0.25f;
}

void Stages(vb::Integer n) {
  NumRC(1) = n;
  for (vb::Integer k = 0; k < n; ++k) RCMult(1, k) = 1.0f + 0.1f * k;
}

void External() {
  ExtR(1) = 0.004f;
  ExtL(1) = 1.5e-9f;  // H
}

// The netlist of slot 1 as the request's save writes it ("NetList.CKT (.ENDS)").
std::string WriteNetList(const std::string& appPath) {
  frmSaveList().optConf(frmSaveListForm::kNetListEnds).SetValue(true);
  ShowModel();
  frmModel().cmdList.SetValue(true);
  return appPath + "part.CKT";
}

class NetListSpiceTest : public ModelViewTest, public ::testing::WithParamInterface<SpiceCase> {};

TEST_P(NetListSpiceTest, ReproducesTheModelAtItsFrequency) {
  const SpiceCase& c = GetParam();
  ASSERT_TRUE(LoadRequest(std::string(c.request) + ",part," + appPath_ + "," +
                          std::to_string(c.pieces)))
      << c.request;
  if (c.change) c.change();
  MultiPlotMode = 0;
  ASSERT_TRUE(CalculateAllPieces());
  const double zModel = ZMag(1, 0), esrModel = EsrCurve(1, 0), f = Freq(0);
  const std::string netlist = WriteNetList(appPath_);
  EXPECT_EQ(ModelName, c.key);

  const SpiceRun run = RunSpiceAc(netlist, SubcircuitName(),
                                  "lin 1 " + std::to_string(f) + " " + std::to_string(f),
                                  folder_.string());
  ASSERT_TRUE(run.ok) << run.log << vb::ReadAllText(netlist);
  ASSERT_EQ(run.z.size(), 1u);
  std::cout << "RATIO " << c.name << " z " << std::abs(run.z[0]) / zModel << " esr " << run.z[0].real() / esrModel << " zmodel " << zModel << " esr " << esrModel << " f " << f << "\n";
  EXPECT_NEAR(std::abs(run.z[0]) / zModel, 1.0, 0.01) << vb::ReadAllText(netlist);
  EXPECT_NEAR(run.z[0].real() / esrModel, 1.0, 0.01) << vb::ReadAllText(netlist);
}

INSTANTIATE_TEST_SUITE_P(
    EachKey, NetListSpiceTest,
    ::testing::Values(
        SpiceCase{"Ceramic", "C0805C104K5RAC,85,2.5,1000000", "RLC Cerm", nullptr},
        SpiceCase{"CeramicRL", "C0805C102J5GAC,25,0,100000000", "RLC Cerm3RL", nullptr},
        SpiceCase{"CeramicExternal", "C0805C104K5RAC,-55,10,3000000", "RLC CermX", External},
        SpiceCase{"CeramicLeadResistance", "C0805C104K5RAC,25,0,3000000", "RLC CermX",
                  [] { LeadESR(1) = 0.003f; }},
        SpiceCase{"CeramicRLExternal", "C0805C102J5GAC,125,0,50000000", "RLC Cerm3RLX",
                  External},
        SpiceCase{"Film", "ZEJ5.7_102J50,25,5,1000000", "RLC Cerm", nullptr},
        SpiceCase{"Tantalum3", "W610C106M016AT,25,2,100000", "RLC Tant3RC", nullptr},
        SpiceCase{"Tantalum5", "W610C106M016AT,85,2,100000", "RLC Tant5RC", [] { Stages(5); }},
        SpiceCase{"Tantalum9", "W610C106M016AT,-55,0,1000000", "RLC Tant9RC", [] { Stages(9); }},
        SpiceCase{"Tantalum3RL", "W610C106M016AT,25,0,1000000", "RLC Tant3RCRL", TantRL},
        SpiceCase{"Tantalum5RL", "W610C106M016AT,25,0,1000000", "RLC Tant5RCRL",
                  [] {
                    Stages(5);
                    TantRL();
                  }},
        SpiceCase{"Tantalum9RL", "W610C106M016AT,25,0,300000", "RLC Tant9RCRL",
                  [] {
                    Stages(9);
                    TantRL();
                  }},
        SpiceCase{"Tantalum3External", "W610C106M016AT,25,0,1000000", "RLC Tant3RCX", External},
        SpiceCase{"Tantalum9External", "W610C106M016AT,25,0,1000000", "RLC Tant9RCX",
                  [] {
                    Stages(9);
                    External();
                  }},
        SpiceCase{"Tantalum3RLExternal", "W610C106M016AT,25,0,1000000", "RLC Tant3RCRLX",
                  [] {
                    TantRL();
                    External();
                  }},
        SpiceCase{"Aluminium", "J356V476M2R5ZT,25,0,100000", "RLC Tant5RC", nullptr},
        SpiceCase{"TantalumPieces", "W610C106M016AT,25,0,100000", "RLC Tant3RC", nullptr, 3},
        SpiceCase{"CeramicPieces", "C0805C104K5RAC,25,0,1000000", "RLC Cerm", nullptr, 2}),
    [](const ::testing::TestParamInfo<SpiceCase>& info) { return std::string(info.param.name); });

// The model window's caption names the circuit its key draws: a lead resistance stands in the
// series resistor of the circuit with external elements, and the caption says so.
TEST_F(NetListSpiceTest, TheCaptionFollowsTheKey) {
  const struct {
    const char* name;
    std::function<void()> change;
    const char* key;
    const char* caption;
  } cases[] = {
      {"plain", nullptr, "RLC Cerm", "Ceramic Model with NO External RL"},
      {"lead", [] { LeadESR(1) = 0.003f; }, "RLC CermX", "Ceramic Model with External RL"},
      {"added", External, "RLC CermX", "Ceramic Model with External RL"},
      {"lead and added",
       [] {
         LeadESR(1) = 0.003f;
         External();
       },
       "RLC CermX", "Ceramic Model with External RL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadRequest("C0805C104K5RAC,25,0,1000000,part," + appPath_));
    if (c.change) c.change();
    MultiPlotMode = 0;
    ASSERT_TRUE(CalculateAllPieces());
    ShowModel();
    EXPECT_EQ(ModelName, c.key);
    EXPECT_EQ(frmModel().Caption(), c.caption);
  }
}

using LadderSpiceTest = ModelViewTest;

// A ladder whose main resistance does not change with frequency: its netlist, made at one
// frequency, follows the model over the whole sweep, so the ladder itself (its stages'
// resistances and capacitances) is what is judged there.
TEST_F(LadderSpiceTest, NineStageLadderFollowsTheModelAcrossTheSweep) {
  ASSERT_TRUE(LoadRequest("W610C106M016AT,85,0,100000,part," + appPath_));
  Stages(9);
  FreqNodeLo(1) = -20;
  FreqNodeHi(1) = 30;
  MultiPlotMode = 0;
  ASSERT_TRUE(CalculateAllPieces());
  const std::string netlist = WriteNetList(appPath_);
  ASSERT_EQ(ModelName, "RLC Tant9RC");

  NetListMode = vb::False;
  Fstart = 100;
  Fstop = 1e7;
  ASSERT_TRUE(CalculateAllPieces());
  ASSERT_GT(LastPt, 200);
  const SpiceRun run = RunSpiceAc(netlist, SubcircuitName(),
                                  "dec " + std::to_string(PtsPerDecade) + " 100 1e7",
                                  folder_.string());
  ASSERT_TRUE(run.ok) << run.log;
  int compared = 0;
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    for (std::size_t k = 0; k < run.freq.size(); ++k) {
      if (std::abs(run.freq[k] / Freq(i) - 1) > 1e-5) continue;
      EXPECT_NEAR(std::abs(run.z[k]) / ZMag(1, i), 1.0, 0.01) << Freq(i) << " Hz";
      EXPECT_NEAR(run.z[k].real() / EsrCurve(1, i), 1.0, 0.01) << Freq(i) << " Hz";
      ++compared;
    }
  }
  EXPECT_EQ(compared, LastPt + 1);
}

}  // namespace
}  // namespace lunor::testing
