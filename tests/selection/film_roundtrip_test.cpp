// The part numbers FilmPartNumber builds from the shipped catalogue are the ones the film
// part-number recognition finds again: chosen on the window, then typed, a part fills its slot
// with the same record, for every type. Also the dielectric and temperature limits each type
// gives its slot.
#include <string>
#include <vector>

#include "core/SpiceMain.h"
#include "film_fixture.h"
#include "platform/vb/Vb.h"
#include "support/slots.h"

namespace lunor::testing {
namespace {

using vb::Integer;

struct Picked {
  std::string pn;
  vb::Single capPF;
  vb::Single ratedV;
  std::string diel;
};

TEST_F(FilmTest, EveryListedPartIsRecognisedFromItsPartNumber) {
  frmFilmForm& w = OpenFilm();
  // The first and the last entry of every list the window offers.
  std::vector<Picked> picked;
  for (Integer type = 0; type < 13; ++type) {
    if (!w.ckTyp(type).Enabled()) continue;
    w.ckTyp(type).UserClick();
    for (Integer size = 0; size <= 7; ++size) {
      if (!w.ckSize(size).Enabled()) continue;
      w.ckSize(size).UserClick();
      for (Integer volt = 0; volt <= 11; ++volt) {
        if (!w.ckVdc(volt).Enabled()) continue;
        w.ckVdc(volt).UserClick();
        for (Integer entry : {Integer{0}, static_cast<Integer>(w.lstCaps.ListCount() - 1)}) {
          // A command-line run fills slot 1 and leaves the window as it is.
          CommandLineSlot();
          for (Integer i = 0; i < w.lstCaps.ListCount(); ++i) w.lstCaps.SetSelected(i, i == entry);
          w.FilmPartNumber();
          picked.push_back({PN(1), CapPF(1), RatedV(1), Diel(1)});
          // Typed on a command line, a part number is one word.
          EXPECT_EQ(PN(1).find(' '), std::string::npos) << PN(1);
        }
      }
    }
  }
  ASSERT_GT(picked.size(), 80u);

  for (const Picked& p : picked) {
    SCOPED_TRACE(p.pn);
    CommandLineSlot();
    PN(1) = "";
    CapPF(1) = 0;
    EXPECT_TRUE(ExtractFilmPN(p.pn, ""));
    EXPECT_EQ(PN(1), p.pn);
    EXPECT_EQ(CapPF(1), p.capPF);
    EXPECT_EQ(RatedV(1), p.ratedV);
    EXPECT_EQ(Diel(1), p.diel);
    EXPECT_EQ(CapType(1), "F");
  }
}

TEST_F(FilmTest, EachTypeGivesItsDielectricAndTemperatureLimits) {
  struct Case {
    Integer type;
    const char* diel;
    Integer maxTemp;
    Integer rangeHi;
  };
  const Case cases[] = {{kZEX, "PEN", 125, 175},  {kZEJ, "PEN", 125, 175},
                        {kZIX, "PEN", 125, 175},  {kYEX, "PET", 85, 100},
                        {kUEX, "PPS", 100, 175},  {kUEJ, "PPS", 100, 175},
                        {kUIX, "PPS", 100, 175},  {kUEK, "Paper", 100, 100},
                        {kYBX, "PET", 85, 125},   {kYBR, "PET", 85, 125},
                        {kYBZ, "PET", 85, 125},   {kQBT, "PPS", 100, 175},
                        {kQBN, "PEN", 125, 175}};
  frmFilmForm& w = OpenFilm();
  for (const Case& c : cases) {
    SCOPED_TRACE(w.ckTyp(c.type).Caption());
    w.ckTyp(c.type).UserClick();
    CommandLineSlot();
    w.lstCaps.SetSelected(0, true);
    w.FilmPartNumber();
    EXPECT_EQ(CapType(1), "F");
    EXPECT_EQ(DielCode(1), "F");
    EXPECT_EQ(Diel(1), c.diel);
    EXPECT_EQ(MaxTemp(1), c.maxTemp);
    EXPECT_EQ(TempRangeHi, c.rangeHi);
    EXPECT_EQ(TempRangeLo, -55);
    EXPECT_EQ(PN(1), vb::Trim(w.lstCaps.List(0).substr(w.lstCaps.List(0).find('-') + 1)));
  }
}

}  // namespace
}  // namespace lunor::testing
