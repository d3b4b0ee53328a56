// The export window's field length read as every box of the program reads numbers: text that is
// not a number of the program's form ("2,5"), or a number too large for any value ("1e400"), is
// never taken as a length, whatever it would have started with.
#include <gtest/gtest.h>

#include "export_fixture.h"

namespace lunor::exporttest {
namespace {

class FieldLengthText : public ExportTest {};

TEST_F(FieldLengthText, OnlyNumbersOfTheProgramsFormAreTaken) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.optDelim(3).UserClick();
  for (const char* typed : {"2,5", "1e400", "-0", "", "25,", "2,500,0"}) {
    SCOPED_TRACE(typed);
    w.txtLen.UserSetText("12");
    ASSERT_EQ(AsciiFieldLen, 12);
    w.txtLen.UserSetText(typed);
    EXPECT_EQ(AsciiFieldLen, 12);
  }
}

}  // namespace
}  // namespace lunor::exporttest
