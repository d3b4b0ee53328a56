// A program built on the library may end with exit() while its windows are still loaded, never
// unloading them: the part windows, the graph and where the next part goes are taken down
// without a fault, and the exit status is the program's own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

using ProgramEndTest = SelectionTest;

TEST_F(ProgramEndTest, ExitWithThePartWindowsLoadedEndsCleanly) {
  EXPECT_EXIT(
      {
        frmCermCVDForm& w = OpenCeramic();
        SelectRange(w.lstCapList, 0, 1);
        w.cmdDoneCVD.UserClick();
        // The graph hands the person back to the part windows once more.
        frmGraph().mnuRunSame.UserClick();
        std::exit(PieceCount == 2 && w.Visible() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lunor::testing
