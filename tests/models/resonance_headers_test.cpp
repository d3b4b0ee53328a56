// The Touchstone headers state the part's ESR and self-resonance. Where the sweep ends before
// the resonance, the ESR stated is the ESR at the sweep's last frequency (not the impedance
// there), and the header says the resonance lies above the sweep; where the sweep crosses it,
// the header is as it always was. The headers are read back as text and each value is held
// against the curves the file itself carries.
#include <cmath>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Models.h"
#include "models/calc_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "support/one_port_file.h"
#include "support/temp_folder.h"

namespace lunor {
namespace {

using namespace testing;

class ResonanceHeaders : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_resonance_headers");
    BatchMode = vb::True;
    TouchstoneMode = vb::True;
    OutFolder = temp_->path();
    OutName = "part";
  }
  void TearDown() override {
    vb::CloseAll();
    temp_.reset();
    CalcTest::TearDown();
  }
  // The second line of the one-port file and its rows.
  std::string WriteZ1pHeader(std::vector<OnePortRow>& rows) {
    WriteZ1p();
    const std::string text = vb::ReadAllText(FilePath);
    rows = OnePortRows(text);
    const std::size_t first = text.find("\r\n") + 2;
    return text.substr(first, text.find("\r\n", first) - first);
  }
  // The header line of the two-port file that states the part.
  std::string WriteS2pHeader() {
    WriteS2pShunt();
    const std::string text = vb::ReadAllText(FilePath);
    const std::size_t at = text.find("! Cap: ");
    return at == std::string::npos ? "" : text.substr(at, text.find("\r\n", at) - at);
  }

  std::unique_ptr<testsupport::TempFolder> temp_;
};

TEST_F(ResonanceHeaders, ASweepEndingBeforeTheResonanceStatesTheEsrThereAndSaysSo) {
  for (const Family family : {Family::Ceramic, Family::Film, Family::Tantalum}) {
    SCOPED_TRACE(static_cast<int>(family));
    SetUp();
    Fill(family, 1);
    Fstart = 100;
    Fstop = 1e4f;  // every fixture part resonates above 100 kHz
    ASSERT_TRUE(CalculateAllPieces());
    std::vector<OnePortRow> rows;
    const std::string line = WriteZ1pHeader(rows);
    ASSERT_FALSE(rows.empty());
    const OnePortRow& last = rows.back();
    // The ESR of the last point: the file's row gives it to its angle's five digits (within
    // 0.01 degree of -90, so within 2e-4 of |Z|), the curve it was written from exactly.
    const double esr = EsrCurve(1, LastPt);
    EXPECT_NEAR(last.R(), esr, last.z * 2e-4);
    EXPECT_NEAR(ValueAfter(line, ", ESR ", "Ohm"), esr, esr * 2e-3) << line;
    EXPECT_LT(ValueAfter(line, ", ESR ", "Ohm"), last.z / 2) << "not |Z|: " << line;
    EXPECT_NEAR(ValueAfter(line, "Self-Res above ", "Hz"), last.f, last.f * 1e-3) << line;
    EXPECT_NEAR(ValueAfter(line, "(ESR at ", "Hz"), last.f, last.f * 1e-3) << line;

    const std::string s2p = WriteS2pHeader();
    EXPECT_NEAR(ValueAfter(s2p, ", ESR: ", "Ohm"), esr, esr * 2e-3) << s2p;
    EXPECT_NEAR(ValueAfter(s2p, "Self-Res: above ", "Hz"), last.f, last.f * 1e-3) << s2p;
    EXPECT_NEAR(ValueAfter(s2p, "(ESR at ", "Hz"), last.f, last.f * 1e-3) << s2p;
  }
}

TEST_F(ResonanceHeaders, ASweepCrossingTheResonanceStatesItsFrequencyAndEsrThere) {
  for (const Family family : {Family::Ceramic, Family::Film, Family::Tantalum}) {
    SCOPED_TRACE(static_cast<int>(family));
    SetUp();
    Fill(family, 1);
    Fstart = 1000;
    Fstop = 1e9f;
    ASSERT_TRUE(CalculateAllPieces());
    std::vector<OnePortRow> rows;
    const std::string line = WriteZ1pHeader(rows);
    // The crossing read from the file's own rows.
    const std::optional<RowCrossing> cross = CrossingOf(rows);
    ASSERT_TRUE(cross) << "the sweep crosses the resonance";
    const double esr = cross->R, srf = cross->f;
    EXPECT_NEAR(ValueAfter(line, ", ESR ", "Ohm"), esr, esr * 5e-3) << line;
    EXPECT_EQ(line.find("Self-Res"), std::string::npos) << line;
    const std::string s2p = WriteS2pHeader();
    EXPECT_NEAR(ValueAfter(s2p, "Self-Res: ", "Hz"), srf, srf * 2e-3) << s2p;
    EXPECT_EQ(s2p.find("above"), std::string::npos) << s2p;
  }
}

}  // namespace
}  // namespace lunor
