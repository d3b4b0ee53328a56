#pragma once
// The sample order form: the part number of the selected slot, the sample quantities its family
// may be ordered in, and the address of the maker's sample-request page with the part, its
// description, family and quantity as query values. The form only shows the address (the user
// opens or copies it); the program sends nothing.
//
// The scheme and host of the address come from the setting SampleOrder/Endpoint (default
// kDefaultSampleEndpoint); a value that is not a plain "http(s)://host[:port]" is not used.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

inline constexpr const char* kDefaultSampleEndpoint = "https://samples.lunor.example";

class frmOrderForm : public vb::Form {
public:
  frmOrderForm();

  vb::Label Label1{this, "Label1"};
  vb::TextBox txtPN{this, "txtPN"};
  vb::Frame Frame1{this, "Frame1"};
  vb::Label lblInst{this, "lblInst", &Frame1};
  vb::Label lblSample{this, "lblSample"};
  vb::ListBox lstSample{this, "lstSample"};
  vb::Label lblURL{this, "lblURL"};
  vb::RichTextBox rtbURL{this, "rtbURL"};
  vb::CommandButton cmdExit{this, "cmdExit"};

  // Rebuilds the form's content for slot PcSel; false when the part cannot be sampled (the
  // user has been told and the form is hidden). The slot itself is never changed.
  bool CreateURL();
  // The requested quantity.
  vb::Integer Quantity() const { return quantity_; }

  void lstSample_Click();
  void cmdExit_Click();

private:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;

  vb::Integer quantity_ = 0;
  std::string modelName_;
  std::string lastList_;
};

frmOrderForm& frmOrder();

// The scheme and host of the sample-request address (checked setting or the default).
std::string SampleOrderEndpoint();
// Text as a query value: UTF-8, every byte but letters, digits and "-._~" percent-encoded.
std::string PercentEncoded(const std::string& programText);

}  // namespace lunor
