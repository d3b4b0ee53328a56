/*
 * Routes the program's message boxes, input boxes and event calls to whichever host is installed.
 * SetHost stores a bare pointer without owning it, so a host must be taken out before it is
 * destroyed; while none is set, host() supplies a command-line one. An empty title is replaced by
 * the application's before the host sees it.
 */
#include "platform/host/Host.h"

#include "platform/host/HeadlessHost.h"
#include "platform/vb/App.h"

namespace vb {
namespace {

Host* g_host = nullptr;

HeadlessHost& CommandLineHost() {
  // Built on first use and the same object from then on, so its logs accumulate.
  static HeadlessHost fallback(HeadlessHost::Mode::CommandLine);
  return fallback;
}

}  // namespace

std::vector<int> MsgBoxAnswers(int buttons) {
  switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

int DefaultAnswer(int buttons) {
  const std::vector<int> answers = MsgBoxAnswers(buttons);
  // A default button the box does not have falls back to the first one.
  const size_t index = static_cast<size_t>((buttons & 0xF00) >> 8);
  return index < answers.size() ? answers[index] : answers.front();
}

Host& host() { return g_host ? *g_host : CommandLineHost(); }

void SetHost(Host* h) { g_host = h; }

std::string DefaultTitle() { return App::Title(); }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  return host().MsgBox(prompt, buttons, title.empty() ? DefaultTitle() : title);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  return host().InputBox(prompt, title.empty() ? DefaultTitle() : title, defaultText);
}

void DoEvents() { host().DoEvents(); }

void End() { throw ProgramEnd(); }

}  // namespace vb
