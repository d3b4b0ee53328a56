/*
 * Runs the program's dialogs without a screen and checks the answers, the log and the failures. A
 * ScopedHost is the current host for as long as it lives; its Expect calls queue answers, which
 * must be there before MsgBox, InputBox or a Show call on vb::host() asks. In scripted mode a
 * question that does not fit the next expectation throws UnexpectedQuestion. In command-line mode,
 * once the script is used up, boxes take their defaults and are echoed to standard error, and
 * file, colour and printer dialogs count as cancelled. The last tests cover installing and
 * restoring the current host.
 */
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include "platform/canvas/Printer.h"

#include <functional>
#include <string>

namespace {

using vb::HeadlessHost;
using vb::ScopedHost;
using Kind = HeadlessHost::Kind;

TEST(DefaultAnswer, IsTheDefaultButtonOfTheBox) {
  struct Case {
    int buttons;
    int answer;
  };
  // The default button flag counts positions on the box, so the second button is No on
  // Yes/No/Cancel but Retry on Abort/Retry/Ignore. Icon flags combined with it do not affect the
  // answer.
  const Case cases[] = {
      {vb::vbOKOnly, vb::vbOK},
      {vb::vbOKOnly | vb::vbCritical, vb::vbOK},
      {vb::vbOKCancel, vb::vbOK},
      {vb::vbOKCancel | vb::vbDefaultButton2, vb::vbCancel},
      {vb::vbYesNo | vb::vbQuestion, vb::vbYes},
      {vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::vbNo},
      {vb::vbYesNoCancel, vb::vbYes},
      {vb::vbYesNoCancel | vb::vbExclamation | vb::vbDefaultButton2, vb::vbNo},
      {vb::vbYesNoCancel | vb::vbDefaultButton3, vb::vbCancel},
      {vb::vbRetryCancel, vb::vbRetry},
      {vb::vbRetryCancel | vb::vbDefaultButton2, vb::vbCancel},
      {vb::vbAbortRetryIgnore, vb::vbAbort},
      {vb::vbAbortRetryIgnore | vb::vbDefaultButton2, vb::vbRetry},
      {vb::vbAbortRetryIgnore | vb::vbInformation | vb::vbDefaultButton3, vb::vbIgnore},
      // A default button the box lacks falls back to the first button.
      {vb::vbOKOnly | vb::vbDefaultButton2, vb::vbOK},
      {vb::vbYesNo | vb::vbDefaultButton3, vb::vbYes},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::DefaultAnswer(c.buttons), c.answer) << "buttons " << c.buttons;
  }
}

TEST(HeadlessHost, AnswersTheScriptInOrder) {
  ScopedHost host;
  // The text is only a part of the question to come: "Save the changes" fits "Save the changes to
  // the plot?" below.
  host.ExpectMsgBox("Save the changes", vb::vbNo, "Confirm");
  host.ExpectInputBox("Part number", "C0805C104K5RAC");
  host.ExpectOpen("/data/curves.txt");
  // An empty optional stands for Cancel: ShowSave returns false and the file name in the request
  // stays "keep.txt".
  host.ExpectSave(std::nullopt);
  host.ExpectColor(0x00FF00);
  host.ExpectPrinter(vb::PrinterDialogRequest{2, 3});

  EXPECT_EQ(vb::MsgBox("Save the changes to the plot?", vb::vbYesNo, "Confirm"), vb::vbNo);
  EXPECT_EQ(vb::InputBox("Part number:", "Enter", "X"), "C0805C104K5RAC");
  vb::FileDialogRequest open;
  open.title = "Open curves";
  open.fileName = "old.txt";
  EXPECT_TRUE(vb::host().ShowOpen(open));
  // The scripted answer comes back in the request itself, replacing the name the caller had put
  // there.
  EXPECT_EQ(open.fileName, "/data/curves.txt");
  vb::FileDialogRequest save;
  save.title = "Save curves";
  save.fileName = "keep.txt";
  EXPECT_FALSE(vb::host().ShowSave(save));
  EXPECT_EQ(save.fileName, "keep.txt");
  vb::ColorDialogRequest color{.color = 0xFF};
  EXPECT_TRUE(vb::host().ShowColor(color));
  EXPECT_EQ(color.color, 0x00FF00);
  vb::PrinterDialogRequest printer;
  EXPECT_TRUE(vb::host().ShowPrinter(printer));
  EXPECT_EQ(printer.orientation, 2);
  EXPECT_EQ(printer.copies, 3);

  // AllAnswered tells that no expectation is left over, Failures that no question went wrong; a
  // clean run needs both.
  EXPECT_TRUE(host.AllAnswered());
  EXPECT_TRUE(host.Failures().empty());
  const auto& log = host.Log();
  // Cancelled dialogs are logged as well, hence six entries. The count is asserted because the
  // lines below index into the log.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].kind, Kind::MsgBox);
  EXPECT_EQ(log[0].title, "Confirm");
  EXPECT_EQ(log[0].text, "Save the changes to the plot?");
  EXPECT_EQ(log[1].kind, Kind::InputBox);
  EXPECT_EQ(log[1].text, "Part number:");
  EXPECT_EQ(log[2].kind, Kind::Open);
  EXPECT_EQ(log[2].title, "Open curves");
  EXPECT_EQ(log[3].kind, Kind::Save);
  EXPECT_EQ(log[4].kind, Kind::Color);
  EXPECT_EQ(log[5].kind, Kind::Printer);
}

TEST(HeadlessHost, CancelledDialogsLeaveTheRequestAlone) {
  ScopedHost host;
  host.ExpectColor(std::nullopt);
  host.ExpectPrinter(std::nullopt);
  // The requests start with values of their own, so a dialog that cleared or overwrote them on
  // Cancel would be caught.
  vb::ColorDialogRequest color{.color = 0x123456};
  EXPECT_FALSE(vb::host().ShowColor(color));
  EXPECT_EQ(color.color, 0x123456);
  vb::PrinterDialogRequest printer{.orientation = 2, .copies = 4};
  EXPECT_FALSE(vb::host().ShowPrinter(printer));
  EXPECT_EQ(printer.orientation, 2);
  EXPECT_EQ(printer.copies, 4);
  EXPECT_TRUE(host.AllAnswered());
}

TEST(HeadlessHost, BoxWithoutTitleShowsTheProgramTitle) {
  ScopedHost host;
  // The expected title is compared after the program's title has been filled in, so it can be
  // given although the MsgBox call names none.
  host.ExpectMsgBox("Too many data points!", vb::vbOK, "LUNOR_Spice");
  host.ExpectInputBox("Frequency", "");
  EXPECT_EQ(vb::MsgBox("Too many data points!"), vb::vbOK);
  EXPECT_EQ(vb::InputBox("Frequency"), "");
  EXPECT_EQ(vb::DefaultTitle(), "LUNOR_Spice");
  ASSERT_EQ(host.Log().size(), 2u);
  EXPECT_EQ(host.Log()[0].title, "LUNOR_Spice");
  // ExpectInputBox was given no title, so the one used for the input box is checked through the
  // log.
  EXPECT_EQ(host.Log()[1].title, "LUNOR_Spice");
}

// Each case sets up a script and then asks a question the script does not foresee.
TEST(HeadlessHost, UnforeseenQuestionThrowsWithItsTitleAndText) {
  // Script and question are kept as functions so that each runs against the host made for its own
  // case in the loop.
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> script;
    std::function<void()> ask;
    std::string title;
    std::string text;
  };
  // The ways to miss: an empty script, another text, another title, another kind of question, and
  // a scripted answer the box has no button for, such as Yes on an OK/Cancel box.
  const Case cases[] = {
      {"nothing expected", [](HeadlessHost&) {},
       [] { vb::MsgBox("Cannot read Data1.Dat", vb::vbCritical, "File Error"); }, "File Error",
       "Cannot read Data1.Dat"},
      {"other text", [](HeadlessHost& h) { h.ExpectMsgBox("Too many", vb::vbOK); },
       [] { vb::MsgBox("Cannot Add Plot", vb::vbOKOnly, "Plot"); }, "Plot", "Cannot Add Plot"},
      {"other title",
       [](HeadlessHost& h) { h.ExpectMsgBox("Cannot Add", vb::vbOK, "Cannot Add Plot!"); },
       [] { vb::MsgBox("Cannot Add Plot", vb::vbOKOnly, "Warning"); }, "Warning",
       "Cannot Add Plot"},
      {"other kind", [](HeadlessHost& h) { h.ExpectMsgBox("Name", vb::vbOK); },
       [] { vb::InputBox("Name of the file", "Save As"); }, "Save As", "Name of the file"},
      {"dialog instead of box", [](HeadlessHost& h) { h.ExpectInputBox("", "x"); },
       [] {
         vb::FileDialogRequest r;
         r.title = "Open Ripple File";
         vb::host().ShowOpen(r);
       },
       "Open Ripple File", ""},
      {"answer not on the box", [](HeadlessHost& h) { h.ExpectMsgBox("Quit", vb::vbYes); },
       [] { vb::MsgBox("Quit now", vb::vbOKCancel, "Leave"); }, "Leave", "Quit now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case, so that unused expectations and recorded failures do not carry
    // over; the check for exactly one failure relies on it.
    ScopedHost host;
    c.script(host);
    try {
      c.ask();
      ADD_FAILURE() << "no exception";
    } catch (const vb::UnexpectedQuestion& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.title), std::string::npos) << what;
      EXPECT_NE(what.find(c.text), std::string::npos) << what;
      ASSERT_EQ(host.Failures().size(), 1u);
      // The failure is recorded with the same words as the exception.
      EXPECT_EQ(host.Failures()[0], what);
    }
  }
}

TEST(HeadlessHost, MismatchKeepsTheExpectationAndTheFailureOutlivesTheException) {
  ScopedHost host;
  host.ExpectMsgBox("Overwrite", vb::vbYes);
  try {
    vb::MsgBox("Delete the plot?", vb::vbYesNo);
  } catch (const vb::UnexpectedQuestion&) {
    // Swallowed, as an error handler in the program might do.
  }
  // The failed question did not use up the expectation. The failure stays recorded even though the
  // exception was caught, so a test can still find it afterwards.
  EXPECT_FALSE(host.AllAnswered());
  EXPECT_EQ(host.Failures().size(), 1u);
  // The unexpected question is in the log too.
  ASSERT_EQ(host.Log().size(), 1u);
  EXPECT_EQ(host.Log()[0].text, "Delete the plot?");
  // The expectation is still first in line.
  EXPECT_EQ(vb::MsgBox("Overwrite the file?", vb::vbYesNo), vb::vbYes);
  EXPECT_TRUE(host.AllAnswered());
}

TEST(HeadlessHost, CommandLineModeEchoesToStandardErrorAndTakesDefaults) {
  ScopedHost host(HeadlessHost::Mode::CommandLine);
  testing::internal::CaptureStderr();
  // The title holds the degree sign as the single byte B0. The literal is split after it because C
  // is a hex digit and would otherwise be read as part of the escape.
  const int answer =
      vb::MsgBox("Replace the file?", vb::vbYesNo | vb::vbDefaultButton2, "Save at 25\xB0" "C");
  const std::string typed = vb::InputBox("Bias voltage", "Bias", "0.5");
  vb::FileDialogRequest open;
  open.title = "Open";
  open.fileName = "a.txt";
  // File, colour and printer dialogs have no default to take, so they return false and leave the
  // request as it was.
  const bool opened = vb::host().ShowOpen(open);
  vb::ColorDialogRequest color;
  const bool coloured = vb::host().ShowColor(color);
  vb::PrinterDialogRequest printer;
  const bool printed = vb::host().ShowPrinter(printer);
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(answer, vb::vbNo);
  EXPECT_EQ(typed, "0.5");
  EXPECT_FALSE(opened);
  EXPECT_EQ(open.fileName, "a.txt");
  EXPECT_FALSE(coloured);
  EXPECT_FALSE(printed);
  // The echo is UTF-8, so the byte B0 comes out as C2 B0. Only the two boxes are printed, each as
  // its title, a colon and its text; the three dialogs print nothing.
  EXPECT_EQ(err, "Save at 25\xC2\xB0" "C: Replace the file?\nBias: Bias voltage\n");
  EXPECT_TRUE(host.Failures().empty());
  // Questions answered by default are logged like scripted ones: two boxes and three dialogs.
  EXPECT_EQ(host.Log().size(), 5u);
}

TEST(HeadlessHost, CommandLineModeUsesTheScriptWhileAnyIsLeft) {
  ScopedHost host(HeadlessHost::Mode::CommandLine);
  host.ExpectMsgBox("Continue", vb::vbCancel);
  testing::internal::CaptureStderr();
  const int first = vb::MsgBox("Continue?", vb::vbOKCancel);
  const int second = vb::MsgBox("Continue?", vb::vbOKCancel);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, vb::vbCancel);
  EXPECT_EQ(second, vb::vbOK);
  // Only the second question is echoed, as the first was answered by the script. Its default is
  // OK, the first button, where the script had said Cancel.
  EXPECT_EQ(err, "LUNOR_Spice: Continue?\n");
}

TEST(HeadlessHost, RecordsHelpUrlsAndPrograms) {
  ScopedHost host;
  vb::host().Help("/app/Lunor_Sp.HLP", vb::HELP_CONTEXT, 2001);
  vb::host().OpenUrl("http://lunor.example/spice");
  // The scripted host records the call and reports success. Arguments stay separate items, so "b
  // c" with its space remains one argument.
  EXPECT_TRUE(vb::host().StartProgram("/usr/bin/sysinfo", {"-a", "b c"}));
  vb::DoEvents();

  ASSERT_EQ(host.HelpCalls().size(), 1u);
  EXPECT_EQ(host.HelpCalls()[0].helpFile, "/app/Lunor_Sp.HLP");
  EXPECT_EQ(host.HelpCalls()[0].command, vb::HELP_CONTEXT);
  EXPECT_EQ(host.HelpCalls()[0].data, 2001);
  ASSERT_EQ(host.OpenedUrls().size(), 1u);
  EXPECT_EQ(host.OpenedUrls()[0], "http://lunor.example/spice");
  ASSERT_EQ(host.StartedPrograms().size(), 1u);
  EXPECT_EQ(host.StartedPrograms()[0].path, "/usr/bin/sysinfo");
  EXPECT_EQ(host.StartedPrograms()[0].args, (std::vector<std::string>{"-a", "b c"}));
  // None of these is a question.
  EXPECT_TRUE(host.Log().empty());
}

TEST(HeadlessHost, CommandLineModeReallyStartsPrograms) {
  ScopedHost host(HeadlessHost::Mode::CommandLine);
  EXPECT_FALSE(vb::host().StartProgram("/no/such/folder/sysinfo", {}));
  // The attempt is recorded even though the program could not be started.
  EXPECT_EQ(host.StartedPrograms().size(), 1u);
}

TEST(HeadlessHost, KeepsACopyOfEachPrintedJob) {
  ScopedHost host;
  {
    // The job is destroyed at the end of this block, so the checks after it show that the host
    // holds its own copy, pages included.
    vb::PrintJob job;
    job.pages.resize(2);
    job.pages[1].orientation = vb::vbPRORLandscape;
    vb::host().PrintDocument(job);
  }
  ASSERT_EQ(host.PrintedJobs().size(), 1u);
  ASSERT_EQ(host.PrintedJobs()[0].pages.size(), 2u);
  EXPECT_EQ(host.PrintedJobs()[0].pages[1].orientation, vb::vbPRORLandscape);
  host.FailPrinting("out of paper");
  // A printing failure is returned as its message and not thrown, and the failed job is not added
  // to the kept ones.
  EXPECT_EQ(vb::host().PrintDocument(vb::PrintJob{}), "out of paper");
  EXPECT_EQ(host.PrintedJobs().size(), 1u);
}

// End throws instead of leaving the process, so the stack unwinds and a caller can catch it.
TEST(Host, EndThrowsProgramEnd) { EXPECT_THROW(vb::End(), vb::ProgramEnd); }

TEST(Host, DefaultIsACommandLineHeadlessHost) {
  // Relies on no other host being installed when the test starts; the cast gives null if the
  // default is of another type.
  auto* headless = dynamic_cast<HeadlessHost*>(&vb::host());
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->GetMode(), HeadlessHost::Mode::CommandLine);
}

TEST(Host, ScopedHostRestoresThePreviousHost) {
  vb::Host* const outer = &vb::host();
  {
    ScopedHost first;
    EXPECT_EQ(&vb::host(), &first);
    {
      ScopedHost second;
      EXPECT_EQ(&vb::host(), &second);
    }
    // Each ScopedHost puts back the host it found, so nested ones must end in reverse order, as
    // these blocks make them do.
    EXPECT_EQ(&vb::host(), &first);
  }
  EXPECT_EQ(&vb::host(), outer);
}

TEST(Host, SetHostNullRestoresTheDefault) {
  vb::Host* const fallback = &vb::host();
  // Unlike a ScopedHost, this one becomes current only through SetHost.
  HeadlessHost mine = HeadlessHost::Scripted();
  vb::SetHost(&mine);
  EXPECT_EQ(&vb::host(), &mine);
  // Must come before mine goes out of scope, since SetHost was given only its address and the
  // current host would otherwise point to a destroyed object.
  vb::SetHost(nullptr);
  EXPECT_EQ(&vb::host(), fallback);
}

}  // namespace
