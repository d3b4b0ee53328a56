#pragma once
// The film selection window "SMD Film Capacitors": the user narrows a surface-mount film
// capacitor down by product type, body size and rated voltage, then picks one or more entries of
// the capacitance list, which FilmPartNumber turns into plotted slots.
//
// Which sizes a type offers and which voltages a type and size offer come from FilmSeries (the
// records of FSV2.Dat): AvailMask(15) of a type holds its sizes (bit k: size button k),
// AvailMask(k) the voltages of size k (bit j: voltage button j). The chooser fills the window
// once per run (frmCapTypeForm::InitilizeFilm, which hands over to FillFromSeriesTable); after
// that each type, size or voltage click keeps the other buttons consistent and refills the list.
// The part-number recognition drives the same buttons from code with Loading clear.
#include <string>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmFilmForm : public vb::Form {
public:
  frmFilmForm();

  vb::Frame fmeType{this, "fmeType"};
  vb::ControlArray<vb::OptionButton> ckTyp{this, "ckTyp"};  // 0..12
  vb::Label lblDIL{this, "lblDIL", &fmeType};
  vb::Frame fmeVolt{this, "fmeVolt"};
  vb::ControlArray<vb::OptionButton> ckVdc{this, "ckVdc"};      // 0..11
  vb::ControlArray<vb::Label> lblVtCode{this, "lblVtCode"};     // 0..11
  vb::Frame fmeSize{this, "fmeSize"};
  vb::ControlArray<vb::OptionButton> ckSize{this, "ckSize"};    // 0..7
  vb::ControlArray<vb::Label> lblSzCode{this, "lblSzCode"};     // 0..7
  vb::Frame fmeFilm{this, "fmeFilm"};
  vb::Image imgPhoto{this, "imgPhoto"};
  vb::Label Label1{this, "Label1"};
  vb::ListBox lstCaps{this, "lstCaps"};
  vb::Frame fmeSuffix{this, "fmeSuffix"};
  vb::Label lblSuffix{this, "lblSuffix", &fmeSuffix};
  vb::Label lblVer{this, "lblVer"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::CommandButton cmdCont{this, "cmdCont"};
  vb::Label lblLunor{this, "lblLunor"};

  // ---- The outline area inside fmeFilm: the body drawing and a five-column size table.
  vb::Image imgCase{this, "imgCase", &fmeFilm};
  vb::Label lblDim{this, "lblDim", &fmeFilm};
  vb::ControlArray<vb::TextBox> txtCase{this, "txtCase"};  // 0..4, one column each

  // ---- Public procedures
  // The chooser's first fill: type buttons from FSV2.Dat, the first available type, size and
  // voltage chosen, the list filled, then (outside batch runs) the outline and photo. Leaves
  // Loading set; the chooser clears it. With no available type it stops after the type buttons.
  void FillFromSeriesTable();
  // Chooses type button 0.
  void LoadPET_Type();
  // Keeps the voltage choice on an available voltage, then refills the list.
  void Verify_FilmVolt();
  // Fills lstCaps and FilmList (entry k shows FilmList(k + 1)) with the first run of records of
  // the type's data file that match the chosen type, size and voltage; sets FilePath, Diel(Pc),
  // MarkerBits and the suffix legend. A failed lookup tells the user (interactive), or clears
  // BatchMode / ends a command-line export (batch). Only the film window's state is touched.
  void LstFilmCap();
  // Turns the selected list entries (batch window: FilmList(1)) into slots Pc, Pc + 1 ...; in an
  // interactive run it then calculates and shows the graph.
  void FilmPartNumber();
  // The part number list entry `entry` places: its description after the first hyphen.
  std::string EntryPartNumber(vb::Integer entry) const;
  // Highlights one entry for each plotted part, and no other.
  void HighlightPlotted();
  // The outline tables; LoadDimBoxed and LoadNaked also load their drawing.
  void LoadDimBoxed();
  void LoadNaked();
  void LoadDILBoxed();
  void LoadQBxBoxed();

  // ---- Event handlers
  void ckTyp_Click(vb::Integer Index);
  void ckSize_Click(vb::Integer Index);
  void ckVdc_Click(vb::Integer Index);
  void cmdCont_Click();
  void cmdQuit_Click();
  void lstCaps_DblClick();

protected:
  void Form_KeyDown(vb::Integer& KeyCode, vb::Integer Shift) override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;

private:
  // Applies the voltage mask of the current type and size to the voltage buttons and chooses
  // `index`, or the lowest available voltage when it is not available (none: nothing chosen).
  void EnableVoltageBoxes(const vb::Integer& index);
  // Enables the size buttons the type offers and sets their captions; the lowest enabled, -1
  // for none.
  vb::Integer EnableSizes(vb::Integer type);
  // Enables the voltage buttons of the type and size; the lowest enabled, -1 for none.
  vb::Integer EnableVoltages(vb::Integer type, vb::Integer size);
  // The outline table and drawing of a type, h1 column and drawing of the DIL and chip types
  // included.
  void ShowOutline(vb::Integer type);
};

// The film selection window, created (hidden) and loaded on first use.
frmFilmForm& frmFilm();

// Shows the picture file `name` of the program folder's Dwg folder in an image box; a missing
// file leaves the box empty.
void ShowDwgPicture(vb::Image& image, const std::string& name);

// Leaves a selection window for the chooser: hides the window, shows the chooser and puts the
// help item given (without one, the main window's) on the chooser's topic.
void ReturnToChooser(vb::Form& window, vb::Menu& helpItem);
void ReturnToChooser(vb::Form& window);

}  // namespace lunor
