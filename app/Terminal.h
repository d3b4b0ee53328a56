#pragma once
// The host of a headless run: nobody answers its questions, except the disclaimer, which a
// person on a terminal can read and accept there.
#include "platform/host/HeadlessHost.h"

namespace app {

class HeadlessRunHost : public vb::HeadlessHost {
public:
  // A question offering Retry or Cancel is cancelled, so a loop that asks until it is answered
  // (the disclaimer's) ends instead of asking for ever.
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
  // The start-up disclaimer is shown on the terminal and accepted or refused there, as in its
  // window; without a terminal the run is told how to accept it. Other forms close at once.
  void ShowModal(vb::Form& form) override;
};

}  // namespace app
