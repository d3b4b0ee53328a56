#pragma once
// The Host of the windowed program: real message and input boxes, modal forms in nested event
// loops, the common dialogs, a help window, printing to a printer or a PDF file.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "frontend/qt/HelpWindow.h"
#include "platform/help/Help.h"
#include "platform/host/Host.h"

class QPrinter;
class QWidget;

namespace face {

class QtHost : public vb::Host {
public:
  QtHost();
  ~QtHost() override;

  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void ShowModal(vb::Form& form) override;
  bool ShowOpen(vb::FileDialogRequest& request) override;
  bool ShowSave(vb::FileDialogRequest& request) override;
  bool ShowColor(vb::ColorDialogRequest& request) override;
  bool ShowPrinter(vb::PrinterDialogRequest& request) override;
  void DoEvents() override;
  void Help(const std::string& helpFile, int command, long data) override;
  void OpenUrl(const std::string& url) override;
  bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
  // Into the PDF file the setting Printer/PdfFile names, when it names one; else to the printer
  // chosen in Printer Setup, else the system's default printer; with no printer at all, or a
  // file chosen in Printer Setup in place of a printer, into a PDF file the person names.
  std::string PrintDocument(const vb::PrintJob& job) override;

  // The help window (nullptr until help was first shown).
  face::HelpWindow* HelpWindow() const { return helpWindow_; }

private:
  bool FileDialog(vb::FileDialogRequest& request, bool save);

  std::unique_ptr<QPrinter> printer_;  // the printer chosen in Printer Setup, if any
  QString pdfChoice_;                  // or the PDF file chosen there in place of a printer
  vb::HelpViewer help_;
  QPointer<face::HelpWindow> helpWindow_;
  QPointer<QWidget> helpOpener_;  // the window the help was last asked from
};

// A common dialog's filter ("Text (*.txt)|*.txt|All (*.*)|*.*") as Qt's name filters.
QStringList NameFilters(const std::string& filter);

}  // namespace face
