/*
 * Follows a document from the printer object to the host: drawing fills the current page, NewPage
 * starts another, and EndDoc hands all pages over as one job through PrintDocument. A fake host
 * keeps the jobs it accepts or answers with an error text, so both outcomes can be seen. The
 * fixture must install that host before a document ends. After success, failure or cancelling, the
 * printer has to be back at an empty first page.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/Printer.h"
#include "platform/host/Host.h"

namespace {

using vb::PrintJob;
using vb::Printer;

// Keeps the documents sent to it; nothing else is expected of it here.
class PrintingHost : public vb::Host {
public:
  // Holds accepted documents only; one that fails leaves no trace here.
  std::vector<PrintJob> jobs;

  int MsgBox(const std::string&, int, const std::string&) override { return vb::vbOK; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  void ShowModal(vb::Form&) override {}
  bool ShowOpen(vb::FileDialogRequest&) override { return false; }
  bool ShowSave(vb::FileDialogRequest&) override { return false; }
  bool ShowColor(vb::ColorDialogRequest&) override { return false; }
  bool ShowPrinter(vb::PrinterDialogRequest&) override { return false; }
  void DoEvents() override {}
  void Help(const std::string&, int, long) override {}
  void OpenUrl(const std::string&) override {}
  bool StartProgram(const std::string&, const std::vector<std::string>&) override {
    return false;
  }
  // The returned text is the result: empty means printed, anything else is the reason it was not.
  std::string PrintDocument(const PrintJob& job) override {
    if (failure.empty()) jobs.push_back(job);
    return failure;
  }
  // Stays in force until cleared, so a test must empty it before expecting a job to arrive.
  std::string failure;  // what the next documents fail with
};

class PrinterTest : public testing::Test {
protected:
  void SetUp() override { vb::SetHost(&host); }
  // Runs before the fixture's members are destroyed, so no pointer to the dead host is left
  // behind.
  void TearDown() override { vb::SetHost(nullptr); }
  PrintingHost host;
  Printer printer;
};

TEST_F(PrinterTest, PagesAndOrientationsGoToTheHost) {
  EXPECT_EQ(printer.Page(), 1);
  printer.SetOrientation(vb::vbPRORLandscape);  // empty page: turns at once
  EXPECT_DOUBLE_EQ(printer.Width(), vb::LetterHeightTwips);
  EXPECT_DOUBLE_EQ(printer.Height(), vb::LetterWidthTwips);
  printer.Scale(-650, 1150, 1550, -200);
  printer.Line(0, 0, 1400, 1000, vb::vbRed);
  printer.SetOrientation(vb::vbPRORPortrait);  // page in use: applies from the next page
  // Still the landscape width: turning a page that already has a line on it would invalidate the
  // positions recorded there.
  EXPECT_DOUBLE_EQ(printer.Width(), vb::LetterHeightTwips);
  printer.NewPage();
  EXPECT_EQ(printer.Page(), 2);
  EXPECT_DOUBLE_EQ(printer.Width(), vb::LetterWidthTwips);
  EXPECT_TRUE(printer.Items().empty());
  printer.Print("Footer");
  EXPECT_TRUE(host.jobs.empty());  // nothing leaves before the document ends
  printer.EndDoc();

  ASSERT_EQ(host.jobs.size(), 1u);
  const auto& pages = host.jobs[0].pages;
  // EndDoc includes the page in progress, so the last page needs no NewPage of its own.
  ASSERT_EQ(pages.size(), 2u);
  // Size and orientation belong to each page, so the later switch to portrait leaves the first
  // page as it was drawn.
  EXPECT_EQ(pages[0].orientation, vb::vbPRORLandscape);
  EXPECT_DOUBLE_EQ(pages[0].widthTwips, 15840);
  EXPECT_DOUBLE_EQ(pages[0].heightTwips, 12240);
  ASSERT_EQ(pages[0].items.size(), 1u);
  EXPECT_EQ(pages[0].items[0].color, vb::vbRed);
  // (0, 0) of the page scale: 650 of 2200 units across, 1150 of 1350 down.
  EXPECT_NEAR(pages[0].items[0].x1, 650.0 / 2200 * 15840, 1e-6);
  // That makes 4680 twips across and about 10426.7 down.
  EXPECT_NEAR(pages[0].items[0].y1, 1150.0 / 1350 * 12240, 1e-6);
  EXPECT_EQ(pages[1].orientation, vb::vbPRORPortrait);
  EXPECT_DOUBLE_EQ(pages[1].widthTwips, 12240);
  ASSERT_EQ(pages[1].items.size(), 1u);
  EXPECT_EQ(pages[1].items[0].text, "Footer");
  EXPECT_EQ(pages[1].items[0].font.name, "Arial");

  EXPECT_EQ(printer.Page(), 1);  // a fresh document follows
  EXPECT_TRUE(printer.Items().empty());
}

TEST_F(PrinterTest, ADocumentTheHostCannotPrintRaisesAPrinterErrorAndLeavesAFreshDocument) {
  host.failure = "no printer";
  printer.Print("Lost");
  printer.NewPage();
  printer.Print("Lost too");
  try {
    printer.EndDoc();
    // FAIL returns from the test, so nothing below runs if the error does not come.
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 482);
    // The host's reason must reach the user inside the error's description.
    EXPECT_NE(e.Description().find("no printer"), std::string::npos);
  }
  // Both pages are dropped although they were not printed; otherwise they would come out with the
  // next document.
  EXPECT_EQ(printer.Page(), 1);
  EXPECT_TRUE(printer.Items().empty());
  host.failure.clear();
  printer.Print("Next");
  printer.EndDoc();
  ASSERT_EQ(host.jobs.size(), 1u);
  // One page with "Next" first shows that nothing of the failed document was sent again.
  ASSERT_EQ(host.jobs[0].pages.size(), 1u);
  EXPECT_EQ(host.jobs[0].pages[0].items[0].text, "Next");
}

TEST_F(PrinterTest, EmptyOrKilledDocumentsSendNothing) {
  printer.EndDoc();  // printer set-up ends a document that has nothing on it
  // Gives KillDoc something to discard; on an empty page the check would prove nothing.
  printer.PSet(100, 100);
  printer.KillDoc();
  EXPECT_TRUE(printer.Items().empty());
  printer.EndDoc();
  // Covers both EndDoc calls: an empty document does not even reach the host as a job without
  // pages.
  EXPECT_TRUE(host.jobs.empty());
  EXPECT_THROW(printer.SetOrientation(3), vb::Error);
}

// Callers share one printer, and with it the page and document in progress.
TEST(ThePrinter, IsOneObject) { EXPECT_EQ(&vb::ThePrinter(), &vb::ThePrinter()); }

}  // namespace
