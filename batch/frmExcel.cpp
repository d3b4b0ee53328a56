/*
 * Builds the batch window and keeps its controls in step with each other and with the bit masks
 * behind them. The constructor creates, places and wires the controls; Form_Load then settles the
 * type mask and narrows the window to the mode column. PlaceTouchstoneFrame widens it for a mode's
 * form, while DisableModeButtons and ResetForm swap which buttons can be pressed. A change of
 * drive flows to the folder list and from there to the path box. The Loading mark is shared by the
 * handlers: while it is set, values put into controls by code do not set off the folder handlers
 * again.
 */
#include "batch/frmExcel.h"

#include <string>

#include "batch/BatchRun.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Color.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The frequency fields as the window opens: their captions and texts.
const char* const kFqLabels[] = {
    "(Hz) Start Freq", "(MHz) Stop Freq - C0G MLCC", "(MHz) Stop Freq - nonC0G MLCC/Film",
    "(MHz) Stop Freq - Alum/Tant/Polymer", "(MHz) Stop Freq - Alum/Tant/Polymer"};
// Entry i belongs to field i of txtFq. The fifth is empty because ShowOpeningFrequencyFields shows
// only fields 0 to 3.
const char* const kFqOpeningTexts[] = {"100", "1000", "1000", "100", ""};

// The caption of the ambient temperature box, as the forms that show the box give it.
constexpr const char* kTempCaption = "Ambient Temperature (\xB0" "C)";

// The captions of the progress and row fields as the window opens; the Library and Linear
// modes and the library run name them for what they count.

constexpr const char* kPartCaption = "LUNOR Part No.";
constexpr const char* kTimeCaption = "Elapsed Time";
constexpr const char* kRowCaption = "Row";
constexpr const char* kExcelCaption = "Excel Part No.";
constexpr const char* kLibNameCaption = "Library File Name:";

constexpr Long kGrey = 0xC0C0C0;
constexpr Long kFrameBlue = 0x800000;   // dark blue, BGR
// Read as BGR too: blue 0xC0, green and red 0x80, hence a light blue.
constexpr Long kShapeBlue = 0xC08080;

// Position and size in the order Move takes them. Left and top count from the control's container:
// cmdCadence at {105, 360} lies inside fmeExcel, which itself stands at {30, 3825}.
struct Placed {
  Single left, top, width, height;
};

void Place(Element& e, const Placed& p) { e.Move(p.left, p.top, p.width, p.height); }

void PlaceButton(CommandButton& b, const char* caption, const char* tip, const Placed& p) {
  b.SetCaption(caption);
  b.SetToolTipText(tip);
  Place(b, p);
}

// The tick is set while the box has no handler yet, because the constructor assigns the Click
// handlers only after placing the controls.
void PlaceBox(CheckBox& c, const char* caption, const char* tip, const Placed& p, bool ticked) {
  c.SetCaption(caption);
  c.SetToolTipText(tip);
  c.SetValue(ticked ? vbChecked : vbUnchecked);
  Place(c, p);
}

void PlaceLabel(Label& l, const char* caption, const Placed& p, bool visible = true) {
  l.SetCaption(caption);
  l.SetVisible(visible);
  Place(l, p);
}

// Sets no text: the frequency boxes get theirs from ShowOpeningFrequencyFields, and the progress
// boxes are emptied by ShowProgress and ShowExcelRow.
void PlaceText(TextBox& t, const char* tip, const Placed& p, bool visible = true) {
  t.SetToolTipText(tip);
  t.SetVisible(visible);
  Place(t, p);
}

}  // namespace

// The order inside matters. Elements of a control array exist only once Add has made them, so a
// line such as optFileType(0).SetCaption must follow its Add, and the tab order, which takes the
// address of many elements, must come after all of them.
frmExcelForm::frmExcelForm() : Form("frmExcel") {
  SetCaption("Create Known Spice Models");
  SetMDIChild(true);
  SetHelpContextID(8000);
  SetClientSize(13695, 10785);

  // ---- The mode column.
  Shape3.SetShapeKind(vbShapeRectangle);
  Shape3.SetFillStyle(vbFSSolid);
  Shape3.SetFillColor(kShapeBlue);
  Shape3.SetBorderColor(kShapeBlue);
  Place(Shape3, {45, 15, 2655, 3600});
  // The letter after & is the button's access key. The window's buttons use N, L, T, R, A, M, I,
  // P, C, W, Q, G and S, each once, so a new button needs a letter outside these.
  PlaceButton(cmdNetlist, "Create &NetList Files", "Create individual NetList files.",
         {180, 165, 2415, 330});
  PlaceButton(cmdNetLib, "Create &Library of NetList Files",
         "Create NetList files collected in Library file.", {180, 577, 2415, 330});
  PlaceButton(cmdTouchstone, "Create &Touchstone Files", "Create 'Touchstone Z'  format files.",
         {180, 1004, 2415, 330});
  PlaceButton(cmdSParm, "Create S-Pa&rameter Files", "Create individual S-Parameter files.",
         {180, 1431, 2415, 330});
  PlaceButton(cmdAnsoft, "Create &Ansoft CKT Files", "Createindividual Ansoft files.",
         {180, 1858, 2415, 330});
  PlaceButton(cmdMentor, "Create &Mentor Files", "Create individualMentor files.",
         {180, 2285, 2415, 330});
  PlaceButton(cmdSigrity, "Create Sigr&ity Files", "Create individual Sigrity files.",
         {180, 2685, 2415, 330});
  PlaceButton(cmdSimplis, "Create Sim&plis Files", "Create individual Simplis files.",
         {180, 3105, 2415, 330});
  fmeExcel.SetCaption(" Touchstone  Required ");
  fmeExcel.SetBackColor(kFrameBlue);
  fmeExcel.SetForeColor(vbWhite);
  Place(fmeExcel, {30, 3825, 2655, 1335});
  PlaceButton(cmdCadence, "Create &Cadence Files", "Create Cadence models TXT, DCL, DCM files.",
         {105, 360, 2415, 375});
  PlaceButton(cmdLinear, "Create Linear &Worksheet", "Create LinearTech Excel Speradsheet.",
         {105, 840, 2415, 375});
  // Grey as the window opens; ResetForm later gives it the same state as cmdCadence, taken from
  // CadenceLinearEnabled.
  cmdLinear.SetEnabled(false);
  PlaceButton(cmdQuit, "&Quit", "Quit Excel conversion.", {525, 5280, 1575, 375});

  // ---- The output drive and folder.
  PlaceLabel(lblDrv, "Drive to save Path:", {120, 5820, 2415, 255});
  drvFile.SetToolTipText("Drive to save path.");
  Place(drvFile, {120, 6120, 2415, 315});
  PlaceLabel(lblDir, "Path to save Files:", {120, 6465, 2415, 255});
  dirFile.SetToolTipText("Path to save created file(s) in - double-click required.");
  Place(dirFile, {120, 6705, 2415, 1890});
  PlaceBox(chkFile, "Create New Directory", "Create new subdirectory for highlighted directory.",
      {135, 8625, 2415, 375}, false);

  lblModel.SetFontBold(true);
  lblModel.SetFontSize(9.75);
  PlaceLabel(lblModel, "lblModel", {2880, 120, 7455, 255}, false);

  // ---- The large frame: source and switches.
  fmeTouch.SetBackColor(kGrey);
  Place(fmeTouch, {2730, 390, 10890, 10260});
  optSource.Add(0, &fmeTouch);
  optSource.Add(1, &fmeTouch);
  optSource(0).SetCaption("Use \"Part List.xlsx\" as source listing.");
  optSource(0).SetToolTipText("Use this Excel file in .\\CKTs\\ subdirectory.");
  Place(optSource(0), {240, 240, 3900, 255});
  optSource(1).SetCaption("Use \"Spice_Seed Data Files as source listing.");
  optSource(1).SetToolTipText("Use LUNOR Spice Data files for models' creation list.");
  Place(optSource(1), {240, 495, 3900, 255});
  // The data files are the opening source, so WorkbookSource is false until the other option is
  // chosen.
  optSource(1).SetValue(true);
  PlaceBox(chkCspec, "Include PNs with C-Spec suffix", "Skip, DO NOT Use part types with C-Spec suffix.",
      {240, 750, 3165, 240}, true);
  // Hidden but still ticked: hiding a box does not change its value, so code that reads it gets
  // the tick.
  chkCspec.SetVisible(false);
  PlaceBox(chkXlsRec, "Record File Names in 'Part List.xlsx'", "Write created filename in XLS file.",
      {240, 990, 4410, 255}, true);
  chkXlsRec.SetVisible(false);
  PlaceBox(chkIgnoreFile, "Overwrite existing files in path",
      "Writes file even if it exists in intended path.", {240, 1245, 3465, 255}, true);
  PlaceBox(chkTouchstone, "Create new 'Touchstone_PartList.Dat'",
      "Check if you want a new Touchstone data file created.", {240, 1455, 4410, 345}, false);
  chkTouchstone.SetVisible(false);
  // Option buttons exclude each other within one container. The borderless frames fmeCktCir and
  // fmeEndEnds make each pair a group of its own; placed straight in fmeTouch, choosing a file
  // type would clear the source option.
  fmeCktCir.SetBorderStyle(vbBSNone);
  fmeCktCir.SetVisible(false);
  Place(fmeCktCir, {195, 1755, 3585, 330});
  optFileType.Add(0, &fmeCktCir);
  optFileType.Add(1, &fmeCktCir);
  optFileType(0).SetCaption(".CKT FileType");
  optFileType(0).SetToolTipText("File Type is '.CKT'");
  Place(optFileType(0), {45, 45, 1380, 195});
  optFileType(1).SetCaption(".CIR FileType");
  optFileType(1).SetToolTipText("File Type is '.CIR'");
  Place(optFileType(1), {1800, 45, 1380, 195});
  optFileType(0).SetValue(true);
  fmeEndEnds.SetBorderStyle(vbBSNone);
  fmeEndEnds.SetVisible(false);
  Place(fmeEndEnds, {150, 1995, 3585, 330});
  optFileStop.Add(0, &fmeEndEnds);
  optFileStop.Add(1, &fmeEndEnds);
  optFileStop(0).SetCaption(".END Ending");
  optFileStop(0).SetToolTipText("Last line in file is \".END\"");
  Place(optFileStop(0), {90, 90, 1380, 195});
  optFileStop(1).SetCaption(".ENDS Ending");
  optFileStop(1).SetToolTipText("Last line in file is \".ENDS\"");
  Place(optFileStop(1), {1830, 105, 1380, 195});
  optFileStop(0).SetValue(true);

  // ---- Conditions.
  PlaceLabel(lblTemp, kTempCaption, {225, 2490, kTempCaptionWidth, 255});
  PlaceText(txtTemp, "Ambient temperature for created responses.", {225, 2730, 855, 285});
  PlaceLabel(lblBias, "Bias Conditions (Vdc)", {2385, 2490, 1700, 255});
  PlaceText(txtBias,
       "DC bias conditions for created models (blank allows default settings of LUNOR Spice).",
       {2385, 2730, 855, 285});
  // Index i of both tables is the row of field i; the label tops differ from the box tops by up to
  // 30 so that caption and text line up.
  static const Single kFqTop[] = {3225, 3585, 3945, 4305, 4665};
  static const Single kLblTop[] = {3240, 3585, 3945, 4320, 4695};
  for (Integer i = 0; i <= 4; ++i) {
    TextBox& t = txtFq.Add(i, &fmeTouch);
    t.SetAlignment(vbRightJustify);
    // The two values need the f suffix: an int chosen at run time would be a narrowing conversion
    // inside the braces, which C++ rejects, while a constant such as 855 is allowed.
    PlaceText(t, "Stop or Center frequency, or 'SRF'.", {i == 0 ? 255.0f : 240.0f, kFqTop[i], 855, 285});
    Label& l = lblFq.Add(i, &fmeTouch);
    PlaceLabel(l, kFqLabels[i], {1200, kLblTop[i], i < 2 ? 3015.0f : 3135.0f, 255});
  }
  // The list covers the place of the frequency boxes (3075 to 5310 against 3225 to 4950), so only
  // one of the two can show at a time.
  lstTouchstone.SetVisible(false);
  Place(lstTouchstone, {180, 3075, 1020, 2235});

  // ---- Types and S-parameter options.
  struct TypeBox {
    const char* caption;
    const char* tip;
    bool ticked;
  };
  // The position of a type is its bit in LibTypeMask (aluminum 1, ceramic 2, film 4, tantalum 8).
  // Reordering the rows would change what a mask means to Form_Load and SetTypeChecks.
  static const TypeBox kTypes[] = {
      {"Aluminum (QJ)", "Include J358 Aluminum-Polymers.", true},
      {"Ceramic", "Include MLCCs in library list.", true},
      {"Film", "Inlcude Film in library list.", false},
      {"Tantalum", "include Tantalum and Tant-Polymer in list.", true}};
  for (Integer i = 0; i <= 3; ++i) {
    // Rows stand 270 apart, from 495 for the first to 495 + 3 * 270 = 1305 for the last.
    PlaceBox(chkType.Add(i, &fmeTouch), kTypes[i].caption, kTypes[i].tip,
        {4755, 495 + 270.0f * i, 1470, 255}, kTypes[i].ticked);
  }
  const char* const modeTip = "S-Parameters generated in series mode  - shunt is default.";
  PlaceBox(chkShunt, "S-Param Shunt Mode", modeTip, {4170, 1800, 2055, 300}, false);
  PlaceBox(chkSeries, "S-Param Series Mode", modeTip, {4170, 2070, 2055, 300}, false);
  PlaceBox(chkSR, "Include SR Freq Point",
      "One additional point will be added to frequency list - at self-resonance.",
      {4170, 2400, 2055, 240}, false);
  lblZ.SetAlignment(vbCenter);
  PlaceLabel(lblZ, "Normalized Impedance (Ohms)", {4710, 3705, 975, 600});
  lblZ.SetWordWrap(true);
  cmbZ.AddItem("50");
  cmbZ.AddItem("75");
  cmbZ.SetText("50");
  cmbZ.SetToolTipText("With S-Param medels, you have options for lline load.");
  Place(cmbZ, {4710, 4320, 975, 315});

  // ---- Styles, dielectrics, omissions.
  PlaceLabel(lblLibrary, "Library includes:", {6345, 150, 1575, 255}, false);
  lstLibrary.SetMultiSelect(vbMultiSelectExtended);
  lstLibrary.SetToolTipText("Choose selection factors for library.");
  lstLibrary.SetVisible(false);
  Place(lstLibrary, {6285, 360, 2100, 9615});
  lblDiel.SetAlignment(vbCenter);
  PlaceLabel(lblDiel, "Dielectrics:", {8580, 255, 2160, 255}, false);
  // The frame of boxes and lstDiel below lie over the same area. ListDielectrics hides the one
  // when it turns to the other.
  Place(fmeDiel, {9090, 465, 1230, 2085});
  // One index serves chkDiel, lstDiel and the bits of DielMask, so the three tables and the list
  // must keep the same order.
  static const char* const kDiel[] = {"C0G", "X5R", "X7R", "X8L", "X8R", "Y5V", "Z5U"};
  static const char* const kDielLetter[] = {"G", "P", "R", "N", "H", "V", "U"};
  static const Single kDielTop[] = {195, 462, 729, 996, 1263, 1530, 1800};
  for (Integer i = 0; i <= 6; ++i) {
    // Gives the name with its letter, such as "X7R [R]"; the list gets the bare name.
    const std::string caption = std::string(kDiel[i]) + " [" + kDielLetter[i] + "]";
    CheckBox& c = chkDiel.Add(i, &fmeDiel);
    c.SetCaption(caption);
    c.SetValue(vbChecked);
    Place(c, {120, kDielTop[i], 1020, 225});
    lstDiel.AddItem(kDiel[i]);
  }
  lstDiel.SetMultiSelect(vbMultiSelectExtended);
  lstDiel.SetToolTipText("Dielectrics for Discrete Libraries of All Dielectrics");
  lstDiel.SetVisible(false);
  Place(lstDiel, {8925, 585, 1590, 1815});
  PlaceLabel(lblOvv, "Parts omiited Temp/Bias", {8565, 2715, 1905, 240}, false);
  lstOvv.SetVisible(false);
  Place(lstOvv, {8565, 2985, 2175, 4545});

  // ---- Library name, path and progress.
  PlaceLabel(lblLibName, kLibNameCaption, {135, 5505, 4320, 255}, false);
  PlaceText(txtLibName, "Library filed as (will append '.LIB').", {135, 5745, 5655, 285}, false);
  PlaceLabel(lblPath, "Path for File Saves:", {135, 6060, 3015, 255});
  PlaceText(txtPath, "Path to Save files.", {135, 6300, 5655, 285});
  PlaceLabel(lblRw, kFilesCaption, {150, 6630, 495, 255}, false);
  PlaceText(txtRw, "New files counter.", {150, 6870, 585, 285}, false);
  PlaceLabel(lblPN, kPartCaption, {750, 6630, 2055, 255}, false);
  PlaceText(txtPN, "New File's name - changes with each new file.", {750, 6870, 2535, 285}, false);
  lblTime.SetAlignment(vbRightJustify);
  PlaceLabel(lblTime, kTimeCaption, {3870, 6630, 1455, 255}, false);
  txtTime.SetAlignment(vbRightJustify);
  PlaceText(txtTime, "", {3750, 6870, 1575, 285}, false);
  PlaceLabel(lblRow, kRowCaption, {150, 7230, 615, 255});
  PlaceText(txtRow, "Cell row in 'Part List.xlsx'.", {150, 7470, 585, 285});
  PlaceLabel(lblExcel, kExcelCaption, {750, 7230, 1935, 255});
  PlaceText(txtExcel, "Part numbner read from 'Part List.xlsx'..", {750, 7470, 2535, 285});

  // ---- Go and Stop on their panels.
  shpGo.SetFillStyle(vbFSSolid);
  shpGo.SetFillColor(vbGreen);
  // The panel is larger than the button by 120 above and below and about 240 at the sides, which
  // leaves a green border around Go. Stop has a red one made in the same way.
  Place(shpGo, {285, 7950, 5310, 615});
  PlaceButton(cmdGo, "&Go", "Begin conversion from Listing to create File(s).", {525, 8070, 4815, 375});
  // Go and Stop stay grey until DisableModeButtons enables them for a chosen mode.
  cmdGo.SetEnabled(false);
  shpStop.SetFillStyle(vbFSSolid);
  shpStop.SetFillColor(vbRed);
  Place(shpStop, {8925, 7815, 1485, 615});
  PlaceButton(cmdStop, "&Stop", "Stop conversion process.", {9120, 7935, 1080, 375});
  cmdStop.SetEnabled(false);
  PlaceBox(chkRecord, "Record PNs and Files in Part List.xlsx",
      "Do you want to record the files created and where?", {960, 8760, 3495, 255}, false);
  chkRecord.SetVisible(false);
  PlaceBox(chkIgnoreSheet, "Ignore Files listed in Spreadsheet.",
      "Creates new file even if one is listed in column B of spreadsheet.",
      {1185, 10710, 2895, 255}, false);

  // ---- The work lists, out of sight to the right of the client area.
  for (Integer i = 0; i <= 9; ++i) {
    // A sorted list puts a new row at its alphabetical place, so a row's index can change as
    // others are added.
    ListBox& l = lstD.Add(i);
    l.SetSorted(true);
    l.SetVisible(false);
    Place(l, {15435 + 137.0f * i, 255 + 227.0f * i, 735, 6690});
  }
  // Left unsorted, unlike the lists above, so its rows keep the order in which they are added.
  lstCad.SetVisible(false);
  Place(lstCad, {16755, 255, 735, 6690});

  // ---- Events.
  cmdTouchstone.Click = [this] { cmdTouchstone_Click(); };
  cmdNetlist.Click = [this] { cmdNetlist_Click(); };
  cmdAnsoft.Click = [this] { cmdAnsoft_Click(); };
  cmdMentor.Click = [this] { cmdMentor_Click(); };
  cmdSigrity.Click = [this] { cmdSigrity_Click(); };
  cmdSimplis.Click = [this] { cmdSimplis_Click(); };
  cmdNetLib.Click = [this] { cmdNetLib_Click(); };
  cmdLinear.Click = [this] { cmdLinear_Click(); };
  cmdCadence.Click = [this] { cmdCadence_Click(); };
  cmdSParm.Click = [this] { cmdSParm_Click(); };
  cmdGo.Click = [this] { cmdGo_Click(); };
  cmdStop.Click = [this] { cmdStop_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };
  chkFile.Click = [this] { chkFile_Click(); };
  chkIgnoreFile.Click = [this] { chkIgnoreFile_Click(); };
  chkSeries.Click = [this] { chkSeries_Click(); };
  chkShunt.Click = [this] { chkShunt_Click(); };
  chkType.Click = [this](Integer Index) { chkType_Click(Index); };
  cmbZ.Click = [this] { cmbZ_Click(); };
  optSource.Click = [this](Integer Index) { optSource_Click(Index); };
  optFileType.Click = [this](Integer Index) { optFileType_Click(Index); };
  drvFile.Change = [this] { drvFile_Change(); };
  dirFile.Change = [this] { dirFile_Change(); };
  dirFile.Click = [this] { dirFile_Click(); };
  txtPath.LostFocus = [this] { txtPath_LostFocus(); };
  lstLibrary.Click = [this] { lstLibrary_Click(); };
  txtBias.KeyPress = [this](Integer& KeyAscii) { txtBias_KeyPress(KeyAscii); };
  // Comes after the loop that creates the txtFq elements, as the frequency boxes are among those
  // it wires.
  WireNumberBoxes();

  // As the window reads: the mode column and the folder below it; then the large frame column
  // by column (source, switches, conditions, frequencies, names, path, progress and Go; the
  // types and S-parameter boxes; the styles, dielectrics, omissions and Stop).
  std::vector<Control*> order = {&cmdNetlist, &cmdNetLib,  &cmdTouchstone, &cmdSParm,
                                 &cmdAnsoft,  &cmdMentor,  &cmdSigrity,    &cmdSimplis,
                                 &cmdCadence, &cmdLinear,  &cmdQuit,       &lblDrv,
                                 &drvFile,    &lblDir,     &dirFile,       &chkFile,
                                 &optSource(0), &optSource(1), &chkCspec,  &chkXlsRec,
                                 &chkIgnoreFile, &chkTouchstone, &optFileType(0), &optFileType(1),
                                 &optFileStop(0), &optFileStop(1), &lblTemp, &txtTemp,
                                 &lblBias,    &txtBias};
  for (Integer i = 0; i <= 4; ++i) order.insert(order.end(), {&txtFq(i), &lblFq(i)});
  order.insert(order.end(), {&lstTouchstone, &lblLibName, &txtLibName, &lblPath, &txtPath,
                             &lblRw, &txtRw, &lblPN, &txtPN, &lblTime, &txtTime, &lblRow,
                             &txtRow, &lblExcel, &txtExcel, &cmdGo, &chkRecord});
  for (CheckBox& box : chkType) order.push_back(&box);
  order.insert(order.end(), {&chkShunt, &chkSeries, &chkSR, &lblZ, &cmbZ, &lblLibrary,
                             &lstLibrary, &lblDiel});
  for (CheckBox& box : chkDiel) order.push_back(&box);
  order.insert(order.end(), {&lstDiel, &lblOvv, &lstOvv, &cmdStop});
  SetTabOrder(order);
}

// Runs after the constructor, whose type boxes it reads. ArrangeForm comes last and leaves only
// the mode column in view.
void frmExcelForm::Form_Load() {
  // 0 means that no types have been chosen yet; a mask already set is kept. A ticked box counts 1,
  // so the opening ticks (aluminum, ceramic, tantalum) give 1 + 2 + 0 + 8 = 11.
  if (LibTypeMask == 0) {
    LibTypeMask = static_cast<Integer>(chkType(0).Value() + 2 * chkType(1).Value() +
                                       4 * chkType(2).Value() + 8 * chkType(3).Value());
  }
  ResetModeFlags();
  FillStyleList();
  // CBool turns the state into a VB Boolean, whose True is -1; ResetForm therefore tests it
  // against 0 and not against 1.
  CadenceLinearEnabled = CBool(fmeExcel.Enabled());
  ArrangeForm();
}

// The close box is the Quit button; a run in progress is stopped first.
void frmExcelForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // The close box never unloads the window by itself: Cancel keeps it open and the button handlers
  // decide what follows.
  if (UnloadMode == vbFormControlMenu) {
    Cancel = 1;
    // DisableModeButtons greys Quit, so a grey Quit with no run going means that a mode's form is
    // open. The close box then acts as Stop and leads back to the mode column.
    if (running_ || cmdQuit.Enabled()) {
      cmdQuit_Click();
    } else {
      cmdStop_Click();
    }
    return;
  }
  // The program is ending around the window: a run going stops at its next test.
  if (running_) StopRequested = True;
}

// ---- Layout ------------------------------------------------------------------------------------

// Esc does what the way back of what the window shows does: the mode column goes back to the
// chooser (Quit), a mode's form back to the mode column (Stop).
void frmExcelForm::ArrangeForm() {
  // Cuts the window off just left of the large frame: 2730 - 20 = 2710 wide. The height of 5820 +
  // 400 = 6220 hides the folder list as well. The controls stay where they are, so widening the
  // window is enough to show them again.
  SetWidth(fmeTouch.Left() - 20);
  SetHeight(lblDrv.Top() + 400);
  cmdQuit.SetCancel(true);
}

// The counterpart of ArrangeForm: the window grows to 2730 + 10890 + 200 = 13820 by 390 + 10260 +
// 500 = 11150, enough for the whole frame and a margin. A form has one Cancel button at a time, so
// Esc passes from Quit to Stop here.
void frmExcelForm::PlaceTouchstoneFrame() {
  SetWidth(fmeTouch.Left() + fmeTouch.Width() + 200);
  SetHeight(fmeTouch.Top() + fmeTouch.Height() + 500);
  cmdStop.SetCancel(true);
}

// Locks the form to the chosen mode: no second mode can be picked until ResetForm enables the
// buttons again. Form_QueryUnload relies on Quit being grey in this state.
void frmExcelForm::DisableModeButtons() {
  for (CommandButton* b : {&cmdNetlist, &cmdNetLib, &cmdTouchstone, &cmdCadence, &cmdAnsoft,
                           &cmdLinear, &cmdMentor, &cmdSimplis, &cmdSigrity, &cmdSParm,
                           &cmdQuit}) {
    b->SetEnabled(false);
  }
  cmdStop.SetEnabled(true);
  cmdGo.SetEnabled(true);
}

// The buttons as no mode has them, the mode flags cleared. What the form shows stays: after a
// run it shows what the run did until another mode is chosen (which begins its form with
// BeginModeForm) or Stop closes it.
void frmExcelForm::ResetForm() {
  for (CommandButton* b : {&cmdNetlist, &cmdNetLib, &cmdTouchstone, &cmdAnsoft, &cmdMentor,
                           &cmdSimplis, &cmdSigrity, &cmdSParm, &cmdQuit}) {
    b->SetEnabled(true);
  }
  // These two are missing from the loop above because they follow the state saved at load instead
  // of coming back unconditionally.
  cmdCadence.SetEnabled(CadenceLinearEnabled != 0);
  cmdLinear.SetEnabled(CadenceLinearEnabled != 0);
  cmdStop.SetEnabled(false);
  cmdGo.SetEnabled(false);
  ModeTouchstone = ModeNetList = ModeLinear = ModeNetLib = ModeAnsoft = ModeCadence = False;
  ModeSParam = ModeSigrity = ModeSimplis = ModeMentor = CadenceFilmPass = False;
  stylesWanted_ = false;
  // Puts back the ticks that LibTypeMask holds, in case a mode or run changed the boxes.
  SetTypeChecks(LibTypeMask);
}

// What every mode's form begins with, whatever the form before it showed: the condition boxes
// in place of the list of Touchstone part lists, the source options named for the workbook and
// the data files, the progress and row fields under their own captions, the four type boxes
// usable, none of the plain netlist's choices. Each mode then shows and hides what it uses.
void frmExcelForm::BeginModeForm() {
  // Hiding the list brings back the frequency fields of the last layout, so it is asked for only
  // when the list is what shows.
  if (lstTouchstone.Visible()) ListTouchstoneDataFiles(false);
  fmeCktCir.SetVisible(false);
  fmeEndEnds.SetVisible(false);
  lblTemp.SetCaption(kTempCaption);
  lblTemp.SetWidth(kTempCaptionWidth);
  // The casts give the braced list a single element type. Without them the mix of Label and
  // TextBox pointers would not compile.
  for (Control* c : {static_cast<Control*>(&lblTemp), static_cast<Control*>(&txtTemp),
                     static_cast<Control*>(&lblBias), static_cast<Control*>(&txtBias)}) {
    c->SetVisible(true);
  }
  // The file as it is named ("Part List"), not as the caption once spelt it.
  optSource(0).SetCaption("Use [" + std::string(kPartListName) + "] as source listing.");
  optSource(1).SetCaption("Use [SPICE_Seed] Data Files as source listing.");
  optSource(0).SetVisible(true);
  optSource(1).SetVisible(true);
  lblRw.SetCaption(kFilesCaption);
  lblPN.SetCaption(kPartCaption);
  lblTime.SetCaption(kTimeCaption);
  lblRow.SetCaption(kRowCaption);
  lblExcel.SetCaption(kExcelCaption);
  lblLibName.SetCaption(kLibNameCaption);
  // Only makes the boxes usable and visible; their ticks stay as they are.
  for (CheckBox& box : chkType) {
    box.SetEnabled(true);
    box.SetVisible(true);
  }
}

// The name is emptied whether the box is shown or hidden, so one already typed does not survive
// the call. ShowExcelRow and ShowProgress treat their boxes in the same way.
void frmExcelForm::ShowLibraryName(bool show) {
  lblLibName.SetVisible(show);
  txtLibName.SetVisible(show);
  txtLibName.SetText("");
}

void frmExcelForm::ShowExcelRow(bool show) {
  txtRow.SetVisible(show);
  lblRow.SetVisible(show);
  txtExcel.SetVisible(show);
  lblExcel.SetVisible(show);
  txtRow.SetText("");
  txtExcel.SetText("");
}

void frmExcelForm::ShowProgress(bool show) {
  txtRw.SetVisible(show);
  lblRw.SetVisible(show);
  txtPN.SetVisible(show);
  lblPN.SetVisible(show);
  txtTime.SetVisible(show);
  lblTime.SetVisible(show);
  txtRw.SetText("");
  txtPN.SetText("");
  txtTime.SetText("");
}

void frmExcelForm::ShowElapsed() {
  // Date serials count days, so the difference is a fraction of a day: 90 seconds are 90 / 86400,
  // shown as 00:01:30. The format gives a time of day, so the hours start again at 00 after 24.
  txtTime.SetText(Format(Date{Now().serial - RunStart}, "hh:mm:ss"));
  // Redraws the box now, without waiting for the window's next events, which may be a while off
  // during a run.
  txtTime.Refresh();
}

// Mask 11 ticks boxes 0, 1 and 3 and clears box 2. The Loading mark is set around the loop so that
// handlers which test it do not take these changes for a person's clicks.
void frmExcelForm::SetTypeChecks(Integer mask) {
  LoadingOn();
  for (Integer i = 0; i <= 3; ++i) {
    chkType(i).SetValue(HasBit(mask, Long{1} << i) ? vbChecked : vbUnchecked);
  }
  LoadingOff();
}

// Turns the ticked boxes into the run's list and mask. The mask is built from 0 on each call: C0G,
// X7R and Y5V ticked (entries 0, 2 and 5) give 1 + 4 + 32 = 37.
void frmExcelForm::ListDielectrics() {
  lblDiel.SetCaption("Search Dielectrics:");
  DielMask = 0;
  for (Integer i = 0; i <= 6; ++i) {
    if (chkDiel(i).Value() != vbChecked) continue;
    lstDiel.SetSelected(i, true);
    // The bitwise or works in int, so the result is cast back to the narrower Integer.
    DielMask = static_cast<Integer>(DielMask | (1 << i));
  }
  fmeDiel.SetVisible(false);
  lblDiel.SetVisible(true);
  // The list shows while the X5R box is ticked.
  lstDiel.SetVisible(chkDiel(1).Value() == vbChecked);
}

// Works the other way round from ListDielectrics: DielMask sets the selection of lstDiel, clearing
// entries whose bit is 0. The chkDiel boxes are not touched.
void frmExcelForm::ShowDielectricChecks() {
  for (Integer i = 0; i <= 6; ++i) lstDiel.SetSelected(i, HasBit(DielMask, Long{1} << i));
}

void frmExcelForm::ShowOpeningFrequencyFields() {
  for (Integer i = 0; i <= 4; ++i) {
    lblFq(i).SetCaption(kFqLabels[i]);
    txtFq(i).SetText(kFqOpeningTexts[i]);
  }
  // 15 is 1 + 2 + 4 + 8, fields 0 to 3. Field 4 has its caption and empty text by now but stays
  // hidden.
  ShowFrequencyFields(15);
}

// Sets every field one way or the other: mask 5 shows fields 0 and 2 and hides 1, 3 and 4. Mask 0
// hides all five.
void frmExcelForm::ShowFrequencyFields(Integer mask) {
  // The fields a layout shows are the ones that come back when the list of Touchstone part
  // lists gives way to them again (a mode without fields leaves the last layout).
  if (mask != 0) frequencyFieldMask_ = mask;
  for (Integer i = 0; i <= 4; ++i) {
    const bool show = HasBit(mask, Long{1} << i);
    lblFq(i).SetVisible(show);
    txtFq(i).SetVisible(show);
  }
}

// ---- Netlist file type ---------------------------------------------------------------------

void frmExcelForm::optFileType_Click(Integer Index) {
  // A .CIR netlist always ends with ".ENDS".
  if (Index == 1) optFileStop(1).SetValue(true);
  // For .CIR both endings are greyed, which fixes the choice made above. Going back to .CKT makes
  // them usable again but leaves .ENDS selected until someone changes it.
  optFileStop(0).SetEnabled(Index == 0);
  optFileStop(1).SetEnabled(Index == 0);
}

// ---- The drive, folder and path trio -----------------------------------------------------

void frmExcelForm::drvFile_Change() {
  if (Loading) return;
  try {
    // Loading is left clear on purpose of the chain: the new path sets off dirFile_Change, which
    // fills the path box. With the mark set, the box would go on showing the old folder.
    dirFile.SetPath(drvFile.Drive());
  } catch (const Error&) {
    MsgBox("The drive " + drvFile.Drive() + " cannot be read; the folder stays " +
               dirFile.Path() + ".",
           vbOKOnly | vbExclamation, "Drive not ready");
  }
}

void frmExcelForm::dirFile_Change() {
  if (Loading) return;
  LoadingOn();
  // The path box is given a closing backslash, so a file name can be added to it directly.
  txtPath.SetText(AddBackslash(dirFile.Path()));
  LoadingOff();
}

// A folder a person chooses in the list, above the open one or below it, is where the files
// go: the path box shows it.
void frmExcelForm::dirFile_Click() {
  if (Loading) return;
  LoadingOn();
  // Uses the folder highlighted in the list, which can differ from dirFile.Path(), the one that is
  // open.
  txtPath.SetText(AddBackslash(dirFile.ChosenFolder()));
  LoadingOff();
}

// Brings the folder list to a typed path. Loading is set meanwhile, so dirFile_Change returns at
// once and an accepted path stays in the box as it was typed.
void frmExcelForm::txtPath_LostFocus() {
  if (Loading) return;
  const std::string p = AddBackslash(txtPath.Text());
  LoadingOn();
  try {
    dirFile.SetPath(p);
  } catch (const Error&) {
    // The mark is lifted while the message box is open and set again for the correction below, so
    // every way through the method sets and clears it in pairs.
    LoadingOff();
    MsgBox("The folder [" + txtPath.Text() + "] does not exist; files go to [" +
               AddBackslash(dirFile.Path()) + "].",
           vbOKOnly | vbExclamation, "Path does not exist!");
    LoadingOn();
    // The failed path was not taken, so the list still has its earlier folder and the box goes
    // back to that.
    txtPath.SetText(AddBackslash(dirFile.Path()));
  }
  LoadingOff();
}

void frmExcelForm::txtBias_KeyPress(Integer& KeyAscii) {
  if (Loading) return;
  // Return moves on to the next control, so the box loses the focus, which is when its number is
  // checked.
  if (KeyAscii == vbKeyReturn) MoveFocusOn();
}

void frmExcelForm::PointFolderLists(const std::string& folder) {
  // The drive must come first: its change handler moves the folder list to that drive, which would
  // replace a folder set before it. The drive is taken from the start of the program's path.
  drvFile.SetDrive(AppPath);
  try {
    dirFile.SetPath(folder);
  } catch (const Error&) {
    // EnsurePath leaves an existing folder; a folder that vanished meanwhile keeps the list.
  }
}

// Testing one option is enough, as the two share a container and exclude each other.
bool frmExcelForm::WorkbookSource() const { return optSource(0).Value(); }

frmExcelForm& frmExcel() { return TheForm<frmExcelForm>(); }

}  // namespace lunor
