// A "/T" request for a part that resonates above the request's stop frequency (a 10 pF chip,
// about 2 GHz, against the default 100 MHz): the file's header gives the ESR at the last
// frequency, as the file's own last row shows it, and says the resonance lies above; a part
// that resonates inside gives the ESR where its rows cross zero and says nothing more.
#include <filesystem>
#include <optional>
#include <string>

#include "cmdline_fixture.h"
#include "support/one_port_file.h"

namespace lunor::testing {
namespace {

class CommandLineResonanceTest : public CommandLineTest {};

TEST_F(CommandLineResonanceTest, TheHeaderStatesTheEsrAndWhereTheResonanceLies) {
  struct Case {
    const char* pn;
    bool inside;
  };
  for (const Case& c : {Case{"C0805C100J1GAC", false}, Case{kCeramicPN, true}}) {
    SCOPED_TRACE(c.pn);
    SetUp();
    ASSERT_TRUE(Run({"/T", c.pn}));
    const std::string path = appPath_ + "CKTs/Touchstone/" + c.pn + ".z1p";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = vb::ReadAllText(path);
    const std::string header = text.substr(0, text.find("# HZ"));
    const std::vector<OnePortRow> rows = OnePortRows(text);
    ASSERT_FALSE(rows.empty());
    const std::optional<RowCrossing> cross = CrossingOf(rows);
    ASSERT_EQ(cross.has_value(), c.inside);
    const double esr = ValueAfter(header, ", ESR ", "Ohm");
    if (c.inside) {
      EXPECT_NEAR(esr, cross->R, cross->R * 5e-3) << header;
      EXPECT_EQ(header.find("Self-Res"), std::string::npos) << header;
    } else {
      // The last row's angle is within 0.001 degree as written: its R within 2e-5 of |Z|.
      const OnePortRow& last = rows.back();
      EXPECT_NEAR(esr, last.R(), last.z * 2e-5 + esr * 1e-3) << header;
      EXPECT_LT(esr, last.z / 100) << "the ESR, not |Z|: " << header;
      EXPECT_NEAR(ValueAfter(header, "Self-Res above ", "Hz"), last.f, last.f * 1e-4) << header;
      EXPECT_NEAR(ValueAfter(header, "(ESR at ", "Hz"), last.f, last.f * 1e-4) << header;
    }
  }
}

}  // namespace
}  // namespace lunor::testing
