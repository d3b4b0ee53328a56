// The folders Go makes sure of before a run are places: CKTs chosen as the output folder of a
// run that also writes its lists there is looked at once, however the path box spells it; a
// folder elsewhere is looked at beside it.
#include <filesystem>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"

namespace lunor::testing {
namespace {

class RunFoldersTest : public BatchTest {};

TEST_F(RunFoldersTest, EachPlaceIsLookedAtOnceHoweverThePathBoxSpellsIt) {
  MakeModeFolders();
  std::filesystem::create_directories(folder_ / "x");
  struct Case {
    std::string typed;        // the path box's text
    std::size_t places;       // the folders looked at
  };
  const std::string ckts = Ckts();
  const Case cases[] = {
      {ckts, 1},
      {ckts.substr(0, ckts.size() - 1), 1},
      {appPath_ + "./CKTs/", 1},
      {appPath_ + "CKTs//", 1},
      {appPath_ + "x/../CKTs", 1},
      {ckts + "Touchstone/PartList/", 2},
      {ckts + "Touchstone/./PartList", 2},
  };
  frmExcelForm& w = ModeForm(&frmExcelForm::cmdTouchstone, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.txtPath.SetText(c.typed);
    const std::vector<std::string> folders = w.RunFolders();
    ASSERT_EQ(folders.size(), c.places);
    EXPECT_EQ(vb::PlainPath(AddBackslash(folders.back())), vb::PlainPath(ckts))
        << "CKTs, for the run's list and logs";
    if (c.places == 2) {
      EXPECT_EQ(vb::PlainPath(AddBackslash(folders.front())),
                vb::PlainPath(ckts + "Touchstone/PartList/"));
    }
  }
}

}  // namespace
}  // namespace lunor::testing
