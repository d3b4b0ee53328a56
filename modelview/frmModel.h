#pragma once
// The model window: the equivalent circuit of the selected slot's part at one frequency point,
// as a circuit drawing, its SPICE element lines beside their values, and the part and
// conditions it applies to. ShowModel (plotting/Spice_Graph_Subs) fills and shows it; its
// "&Output List" prepares the save dialog (frmSaveList) from the two lists and shows it, or, in
// a netlist run, saves at once.
#include <string>

#include "platform/forms/Forms.h"

namespace lunor {

class frmModelForm : public vb::Form {
public:
  frmModelForm();

  // One circuit drawing per model key; ShowModel shows the one of the model. The last five are
  // the ladder circuits with the RL network and 5 or 9 stages or with series elements in front.
  vb::PictureBox pctCerm{this, "pctCerm"};
  vb::PictureBox pctCermX{this, "pctCermX"};
  vb::PictureBox pctCerm3RL{this, "pctCerm3RL"};
  vb::PictureBox pctCerm3RLX{this, "pctCerm3RLX"};
  vb::PictureBox pctTant{this, "pctTant"};
  vb::PictureBox pctTantX{this, "pctTantX"};
  vb::PictureBox pctTant3{this, "pctTant3"};
  vb::PictureBox pctTant3x{this, "pctTant3x"};
  vb::PictureBox pctTant3RCRL{this, "pctTant3RCRL"};
  vb::PictureBox pctTant9{this, "pctTant9"};
  vb::PictureBox pctTant9X{this, "pctTant9X"};
  vb::PictureBox pctTant5RCRL{this, "pctTant5RCRL"};
  vb::PictureBox pctTant9RCRL{this, "pctTant9RCRL"};
  vb::PictureBox pctTant3RCRLX{this, "pctTant3RCRLX"};
  vb::PictureBox pctTant5RCRLX{this, "pctTant5RCRLX"};
  vb::PictureBox pctTant9RCRLX{this, "pctTant9RCRLX"};

  vb::ListBox lstElem{this, "lstElem"};  // the element lines
  vb::ListBox lstVal{this, "lstVal"};    // the value of each line, same order
  vb::TextBox txtChart{this, "txtChart"};  // the part
  vb::TextBox txtAdd{this, "txtAdd"};      // the conditions
  vb::Label Label5{this, "Label5"};
  vb::CheckBox chkPN{this, "chkPN"};
  vb::CheckBox chkFreq{this, "chkFreq"};
  vb::CheckBox chkTemp{this, "chkTemp"};
  vb::CheckBox chkBias{this, "chkBias"};
  vb::CommandButton cmdList{this, "cmdList"};    // "&Output List"
  vb::CommandButton cmdPrint{this, "cmdPrint"};  // "&Print This Form"
  vb::CommandButton cmdQuit{this, "cmdQuit"};    // "&Quit Model"
  vb::Label lblVersion{this, "lblVersion"};

  // The picture box of a model key; nullptr for a key the window does not know.
  vb::PictureBox* PictureOf(const std::string& key);
  // The drawing file of a model key in the program folder's Dwg/ ("Dwg/Model_Tant3RC.bmp").
  static std::string DrawingFile(const std::string& key);

  // Prepare the save dialog from the model now shown, and show it or (netlist run) save.
  void ListCerm();
  void ListTant();

  void chkFreq_Click();
  void chkTemp_Click();
  void chkBias_Click();
  void cmdList_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();

protected:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;

private:
  // The save dialog's name and the flag of its selected conformance.
  void SetSaveName();
  // The save dialog's folder and the family's element order string (`order`): a run's folder
  // and every line, else the family's last folder (`saveDir`) with the order kept, or the
  // program folder and every line. `quietInRun`: the folder list is set with Loading on in a
  // run too.
  void PointSaveFolder(std::string& order, const std::string& allLines,
                       const std::string& saveDir, bool quietInRun);
  // What ListCerm and ListTant share: the lists, the label, the help item, the name and the
  // save or the showing. `order` is the family's element order string.
  void FillSaveList(const std::string& order);
};

frmModelForm& frmModel();

}  // namespace lunor
