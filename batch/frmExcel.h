#pragma once
// The batch window "Create Known Spice Models": model and data files for whole lists of parts.
// A mode button chooses the kind of output (Touchstone, S-parameter, netlist files for five
// simulators, netlist libraries, Cadence libraries, the Linear workbook), the source is the
// part-list workbook "CKTs/Part List.xlsx" or the program's own data files walked style by
// style, and Go runs the writer of that mode and source; Stop ends a run after the part it is
// on, Quit leaves the window.
//
// Units: batch/frmExcel.cpp (controls, layout, the show-and-hide groups, type and dielectric
// boxes, folder trio), frmExcel_Modes.cpp (mode buttons, ResetModeFlags, ClearWorkLists),
// frmExcel_Control.cpp (Go, Stop, Quit and the option handlers), frmExcel_Source.cpp (source
// options, Touchstone list files, the part-list workbook), frmExcel_Styles.cpp (style list,
// seed data files, the seed walk), frmExcel_Touchstone.cpp, frmExcel_SParam.cpp and
// frmExcel_Linear.cpp, frmExcel_NetList.cpp, frmExcel_Library.cpp, frmExcel_Cadence.cpp (the runs).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch/RunConditions.h"
#include "batch/WrittenRecord.h"
#include "core/DataRecords.h"
#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"
#include "platform/workbook/Workbook.h"

namespace lunor {

struct NoFileMade;

class frmExcelForm : public vb::Form {
public:
  // The folders the chosen run writes into, each place once however the path box spells it:
  // its output folder (or the folder used in place of one that does not exist) and CKTs for its
  // lists, logs and workbooks; for a Cadence run its folders under CKTs.
  std::vector<std::string> RunFolders() const;
  // The width of the temperature box's caption (twips), as the form's design gives it.
  static constexpr vb::Single kTempCaptionWidth = 2100;
  frmExcelForm();

  // ---- Controls. Frames come before what they hold; shapes before what lies on them.
  // The mode column.
  vb::Shape Shape3{this, "Shape3"};
  vb::CommandButton cmdNetlist{this, "cmdNetlist"};
  vb::CommandButton cmdNetLib{this, "cmdNetLib"};
  vb::CommandButton cmdTouchstone{this, "cmdTouchstone"};
  vb::CommandButton cmdSParm{this, "cmdSParm"};
  vb::CommandButton cmdAnsoft{this, "cmdAnsoft"};
  vb::CommandButton cmdMentor{this, "cmdMentor"};
  vb::CommandButton cmdSigrity{this, "cmdSigrity"};
  vb::CommandButton cmdSimplis{this, "cmdSimplis"};
  vb::Frame fmeExcel{this, "fmeExcel"};  // " Touchstone  Required "
  vb::CommandButton cmdCadence{this, "cmdCadence", &fmeExcel};
  vb::CommandButton cmdLinear{this, "cmdLinear", &fmeExcel};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  // The output drive and folder.
  vb::Label lblDrv{this, "lblDrv"};
  vb::DriveListBox drvFile{this, "drvFile"};
  vb::Label lblDir{this, "lblDir"};
  vb::DirListBox dirFile{this, "dirFile"};
  vb::CheckBox chkFile{this, "chkFile"};
  // The run title.
  vb::Label lblModel{this, "lblModel"};

  // Everything else lies in the large frame.
  vb::Frame fmeTouch{this, "fmeTouch"};
  vb::ControlArray<vb::OptionButton> optSource{this, "optSource"};  // 0 workbook, 1 data files
  vb::CheckBox chkCspec{this, "chkCspec", &fmeTouch};
  vb::CheckBox chkXlsRec{this, "chkXlsRec", &fmeTouch};
  vb::CheckBox chkIgnoreFile{this, "chkIgnoreFile", &fmeTouch};
  vb::CheckBox chkTouchstone{this, "chkTouchstone", &fmeTouch};
  vb::Frame fmeCktCir{this, "fmeCktCir", &fmeTouch};
  vb::ControlArray<vb::OptionButton> optFileType{this, "optFileType"};  // .CKT, .CIR
  vb::Frame fmeEndEnds{this, "fmeEndEnds", &fmeTouch};
  vb::ControlArray<vb::OptionButton> optFileStop{this, "optFileStop"};  // .END, .ENDS
  // Conditions.
  vb::Label lblTemp{this, "lblTemp", &fmeTouch};
  vb::TextBox txtTemp{this, "txtTemp", &fmeTouch};
  vb::Label lblBias{this, "lblBias", &fmeTouch};
  vb::TextBox txtBias{this, "txtBias", &fmeTouch};
  vb::ControlArray<vb::TextBox> txtFq{this, "txtFq"};
  vb::ControlArray<vb::Label> lblFq{this, "lblFq"};
  vb::FileListBox lstTouchstone{this, "lstTouchstone", &fmeTouch};
  // Types and S-parameter options.
  vb::ControlArray<vb::CheckBox> chkType{this, "chkType"};  // aluminium, ceramic, film, tantalum
  vb::CheckBox chkShunt{this, "chkShunt", &fmeTouch};
  vb::CheckBox chkSeries{this, "chkSeries", &fmeTouch};
  vb::CheckBox chkSR{this, "chkSR", &fmeTouch};
  vb::Label lblZ{this, "lblZ", &fmeTouch};
  vb::ComboBox cmbZ{this, "cmbZ", &fmeTouch};
  // Styles, dielectrics, omissions.
  vb::Label lblLibrary{this, "lblLibrary", &fmeTouch};
  vb::ListBox lstLibrary{this, "lstLibrary", &fmeTouch};
  vb::Label lblDiel{this, "lblDiel", &fmeTouch};
  vb::Frame fmeDiel{this, "fmeDiel", &fmeTouch};
  vb::ControlArray<vb::CheckBox> chkDiel{this, "chkDiel"};  // C0G X5R X7R X8L X8R Y5V Z5U
  vb::ListBox lstDiel{this, "lstDiel", &fmeTouch};
  vb::Label lblOvv{this, "lblOvv", &fmeTouch};
  vb::ListBox lstOvv{this, "lstOvv", &fmeTouch};
  // Library name, path and progress.
  vb::Label lblLibName{this, "lblLibName", &fmeTouch};
  vb::TextBox txtLibName{this, "txtLibName", &fmeTouch};
  vb::Label lblPath{this, "lblPath", &fmeTouch};
  vb::TextBox txtPath{this, "txtPath", &fmeTouch};
  vb::Label lblRw{this, "lblRw", &fmeTouch};
  vb::TextBox txtRw{this, "txtRw", &fmeTouch};
  vb::Label lblPN{this, "lblPN", &fmeTouch};
  vb::TextBox txtPN{this, "txtPN", &fmeTouch};
  vb::Label lblTime{this, "lblTime", &fmeTouch};
  vb::TextBox txtTime{this, "txtTime", &fmeTouch};
  vb::Label lblRow{this, "lblRow", &fmeTouch};
  vb::TextBox txtRow{this, "txtRow", &fmeTouch};
  vb::Label lblExcel{this, "lblExcel", &fmeTouch};
  vb::TextBox txtExcel{this, "txtExcel", &fmeTouch};
  // Go and Stop.
  vb::Shape shpGo{this, "shpGo", &fmeTouch};
  vb::CommandButton cmdGo{this, "cmdGo", &fmeTouch};
  vb::Shape shpStop{this, "shpStop", &fmeTouch};
  vb::CommandButton cmdStop{this, "cmdStop", &fmeTouch};
  vb::CheckBox chkRecord{this, "chkRecord", &fmeTouch};
  vb::CheckBox chkIgnoreSheet{this, "chkIgnoreSheet", &fmeTouch};
  // The hidden work lists of the library runs.
  vb::ControlArray<vb::ListBox> lstD{this, "lstD"};
  vb::ListBox lstCad{this, "lstCad"};

  // ---- Form-level state
  // The chosen mode's output folder under CKTs: "Touchstone/Seed", "NetList/PartList", ...
  std::string ModeFolder;
  // Which Touchstone part lists exist: 1 Touchstone_Seed.Dat, 2 Touchstone_PartList.Dat.
  vb::Integer TouchstoneListMask = 0;
  // Stop was pressed; Go clears it before each run.
  vb::Boolean StopRequested = vb::False;
  // The part-list runs leave out part numbers with a C-Spec suffix (four digits) or an "AUTO"
  // suffix while these are set.
  vb::Boolean SkipCSpecParts = vb::False;
  vb::Boolean SkipAutoParts = vb::False;
  // When the running batch started, as a date serial (vb::Date::serial); the header leaves the
  // date type out, whose Timer function would hide the forms' Timer control.
  double RunStart = 0;
  // fmeExcel's enabled state at load; ResetForm gives it to cmdCadence and cmdLinear.
  vb::Boolean CadenceLinearEnabled = vb::True;
  // The chosen dielectrics: bit 2^i for entry i of lstDiel.
  vb::Integer DielMask = 0;
  // The dielectric whose data file a seed run walks; -1 before the first.
  vb::Integer DielIndex = -1;
  // The series record of a tantalum or aluminium style.
  SeriesCaseVoltRecord SeriesRec;
  // The style pattern being walked: a lstLibrary entry and "*".
  std::string CurrentStyle;
  // "CKTs/Part List.xlsx" exists.
  vb::Boolean PartListFound = vb::False;
  // The open part-list or Linear workbook of a run, and its worksheet.
  std::optional<vb::xl::Workbook> ExcelBook;
  vb::xl::Worksheet* ExcelSheet = nullptr;

  // ---- Layout and control groups (batch/frmExcel.cpp)
  void ArrangeForm();
  void PlaceTouchstoneFrame();
  void DisableModeButtons();
  void ResetForm();
  void BeginModeForm();
  void ShowLibraryName(bool show);
  void ShowExcelRow(bool show);
  void ShowProgress(bool show);
  void SetTypeChecks(vb::Integer mask);
  void ListDielectrics();
  void ShowDielectricChecks();
  // The elapsed time of the run in txtTime, shown at once.
  void ShowElapsed();

  // ---- Modes (batch/frmExcel_Modes.cpp)
  void ResetModeFlags();
  void ClearWorkLists();

  // ---- Sources (batch/frmExcel_Source.cpp)
  void ListTouchstoneDataFiles(bool ShowList);
  // Whether the part-list workbook exists (also PartListFound), with its warning.
  bool CheckPartListXls();
  // The row of column A where the current style's part numbers begin, 0 for none.
  vb::Integer FindSheetRow(vb::Integer KeyLength);

  // ---- Style list and seed data files (batch/frmExcel_Styles.cpp)
  void FillStyleList();
  void DielectricDataFile(std::string& FileName, vb::Integer& RecNo, vb::Integer& DielFileCode);
  void OpenSeedFileForStyle(std::string& FileName, vb::Integer& RecNo, vb::Boolean& Match);
  // A seed run's start of style entry i: CurrentStyle (the alias series W616 walked as W610,
  // with AliasSeries set) and its first data file, open at its first record.
  void BeginSeedStyle(vb::Integer i, std::string& FileName, vb::Integer& RecNo,
                      vb::Boolean& Match);

  // The seed walk of the seed runs: the selected styles of lstLibrary in list order and, per
  // style, its records in its data files (a ceramic style's dielectric files one after
  // another); each style is deselected when it is done. `part` gets the part number of every
  // record of the style (a film record's text after its dash), read into CerRec, TantRec or
  // FilmRec. Window events run before every record; the walk ends when StopRequested is set
  // (tested before and after every record). `listEnd`, when given, is asked at the end of the
  // list with the number of styles walked so far (0: none was selected): true walks the list
  // again from its first entry.
  // `leadframeSecondPass`: a leadframe style whose records stop matching may search on once, to
  // the next record of its pattern, before its file ends.
  // `firstStyle`, when given, is called once, as the walk begins its first style (never in a
  // walk given no style): what a run writes besides its models (a part list, a log) begins
  // there, so that a run given no style changes no file.
  struct SeedWalkSteps {
    std::function<void(const std::string& pn)> part;
    std::function<bool(int stylesWalked)> listEnd;
    std::function<void()> firstStyle;
    bool leadframeSecondPass = false;
  };
  void SeedWalk(const SeedWalkSteps& steps);

  // ---- The runs
  void CreateTouchstone_PartList();
  void CreateTouchstone_SeedData();
  // The run's Touchstone part list (file 55) when chkTouchstone asks for one: OpenList begins
  // it beside the list of that name under CKTs (false: no list this run); CloseList keeps the
  // old list under its backup name, records the new one's condition with the run's
  // (RecordTouchstoneRun) and then puts it in its place, `partWay` when the run did not get to
  // its end (stopped, or the program ending under it), so that it holds the parts up to there;
  // AbandonList drops what was written, leaving the old list as it was. A run opens it when it
  // begins its first style (a run given no style leaves the old list as it was) and ends it
  // with EndRunLists.
  bool OpenList(const std::string& name);
  void CloseList(bool partWay);
  void AbandonList();
  // The logs a run keeps besides its models (the S-parameter skip log, an omissions log): begun
  // beside the file at `path` under `number`, empty or (`addTo`) holding the file's lines so far.
  void BeginRunLog(const std::string& path, int number, bool addTo);
  // Ends what a run keeps besides its models, its part list and its logs, together: put in
  // place when the run made a model (`keep`), else dropped, the files staying as the runs before
  // left them. A run that makes no model, whatever the reason, or that an error ends, thus
  // changes no list or log. `endedPartWay`: the run is ending without getting to its end (the
  // program ends under it), as a stop ends it.
  void EndRunLists(bool keep, bool endedPartWay = false);
  void GoodPartList(const std::string& PN);
  // A part without a file; `reason` (item 11 of its line) says why it has none.
  void BadPartList(const std::string& PN, const std::string& reason);
  void Create_S_ParmPartList();
  void Create_S_ParamSeedData();
  void CreateLinear();
  void CreateNetListFiles_PartList();
  void CreateNetListFiles_Seeds();
  void CreateNetListLibrary_PartList();
  void CreateNetListLibrary_Seed();
  // The 19 header lines and the part-type block of a NetList library, printed to the library
  // file (number 10) the caller holds open. `DescribeAs`, when given, chooses the description
  // line in place of the style text.
  void WriteNetListLibraryHeader(const std::string& StyleText, const std::string& Extra,
                                 const std::string& DescribeAs = "");
  void WriteLibraryPartTypes(vb::Integer ListIndex);
  void CreateCadence_Parm();
  void CreateCadence_Seed();
  // The Cadence device, DCL and DML files of the selected slot's part in `folder` (ending in
  // "/"), named by the save dialog's name box when `useTypedName` is set; false, having said
  // why, when the part or name cannot make safe file names.
  bool CreateCadence_Pc(std::string& folder, vb::Boolean& useTypedName);

  // ---- Cadence files (batch/frmExcel_Cadence.cpp)
  // The body of a device file (lines 2 to 16) into the open device file (number 2), the value
  // from CapPF of the selected slot.
  void CadenceTextFile(const std::string& Package, const std::string& PartNumber,
                       const std::string& Tolerance, const std::string& Voltage);
  // The model block of the selected slot under `Name` into the open DML file (number 91).
  void CadenceEspiceSave(const std::string& Name);
  // The DCL and DML files of the work lists lstD(1..9) (rows into lstCad), grouped into
  // libraries; or, with SinglePart, of the selected slot under SingleName.
  void Create_DCM(const std::string& Folder, vb::Boolean SheetOpen, const std::string& Family,
                  vb::Boolean SinglePart, const std::string& SingleName);
  // Gives the .txt, .dcl and .dcm files this program wrote into the folder lower-case names.
  void SetFilesToLowerCase(const std::string& Folder);
  // The files the Cadence writers wrote: all of the last run, and those of its pass under way.
  std::vector<std::string> CadenceFiles;
  std::vector<std::string> PassFiles;
  // Those of CadenceFiles written over an earlier file of the same name (what a stopped run
  // says of them).
  std::set<std::string> WrittenOver;

  // Selects entry k of the save dialog's conformance options.
  void SelectConformance(vb::Integer k);

  // Whether a run is going (Go has called a writer that has not returned).
  bool Running() const { return running_; }
  // Help asked for while the window has the keyboard (F1, the main window's help item) is the
  // window's own topic: set when the chooser opens the window.
  void TakeHelp();
  // The frequency fields of the opened window: the design's captions with their texts, fields
  // 0 to 3 shown.
  void ShowOpeningFrequencyFields();
  // The files the current (or last) run has made, counted by the runs as they make them (every
  // file of its kind the run writes: a model's file, a library, a Cadence device, DCL or DML
  // file, the Linear workbook) and shown in the files counter (txtRw) at once. A file the run
  // removes again (a stopped Cadence pass) leaves the count. Go begins it at 0.
  vb::Long FilesMade() const { return filesMade_; }
  // `path`: the file, recorded as the run's own (with the style walked now, or `group`); a path
  // the run wrote before (a row repeated) is counted once.
  void CountFileMade(const std::string& path = {}, const std::string& group = {});
  // A part the run walked and loaded but made no file of: the file it would have under the run's
  // name (`path`, exact).
  void PartWithoutFile(const std::string& path);
  void CountFileRemoved();
  // The run goes on after a Stop (its person chose to continue).
  void StopWithdrawn() { runStopped_ = false; }

  // ---- Event handlers
  void cmdTouchstone_Click();
  void cmdNetlist_Click();
  void cmdAnsoft_Click();
  void cmdMentor_Click();
  void cmdSigrity_Click();
  void cmdSimplis_Click();
  void cmdNetLib_Click();
  void cmdLinear_Click();
  void cmdCadence_Click();
  void cmdSParm_Click();
  void cmdGo_Click();
  void cmdStop_Click();
  void cmdQuit_Click();
  void chkFile_Click();
  void chkIgnoreFile_Click();
  void chkSeries_Click();
  void chkShunt_Click();
  void chkType_Click(vb::Integer Index);
  void cmbZ_Click();
  void optSource_Click(vb::Integer Index);
  void optFileType_Click(vb::Integer Index);
  void drvFile_Change();
  void dirFile_Change();
  void dirFile_Click();
  void txtPath_LostFocus();
  void txtBias_KeyPress(vb::Integer& KeyAscii);
  void lstLibrary_Click();

protected:
  void Form_Load() override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;

private:
  // The Ansoft, Mentor, Sigrity and Simplis buttons' shared steps around the netlist mode.
  void SimulatorMode(vb::Boolean& flag, const char* files, bool hideFrames);
  // The style list shown, captioned "Include Styles: ", and the dielectric list hidden.
  void ShowStyles();
  // Shows the frequency fields of the mask (bit i: field i).
  void ShowFrequencyFields(vb::Integer mask);
  // The Touchstone part lists of the CKTs folder matching the pattern in lstTouchstone.
  void ShowListFiles(const std::string& pattern);
  // The reference-impedance box made to show Z0 (a third entry for other values).
  void ShowZ0();
  // The drive and folder lists at the folder (its change handler fills txtPath).
  void PointFolderLists(const std::string& folder);
  // Which source option is chosen: 0 the workbook, 1 the data files.
  bool WorkbookSource() const;
  // The stop-frequency boxes 0..2 as numbers; false, after telling the user, when one is not a
  // number above 0.
  bool StopFrequenciesValid();
  // Whether the folders the chosen run writes into (RunFolders) take new files; false, having
  // said which cannot, when one does not.
  bool RunFoldersWritable();
  // The condition and frequency boxes read as every box reads numbers: leaving one with text
  // the runs cannot take says so and shows the box's earlier text again (frmExcel_Numbers).
  void WireNumberBoxes();
  void NumberBox_GotFocus(vb::TextBox& box);
  void NumberBox_LostFocus(vb::TextBox& box, const std::string& rule);
  std::string numberBoxText_;  // the text of the number box that has the focus, as it came
  // Opens the part-list workbook at the worksheet of a run (ExcelBook, ExcelSheet); false,
  // having said why, when it cannot.
  bool OpenPartList(const char* sheetName);
  // At a part-list run's end: the rows it left out for their cells, when there were any.
  void ReportRefusedRows(const char* sheetName, const std::vector<std::string>& rows) const;
  // A part the run leaves out rather than make (its bias above its rating, or a model no file
  // holds): shown in lstOvv while the run goes on and kept for the message at the run's end.
  // Gives the part with its reason ("W610A105M016AT: the bias of ...").
  std::string LeaveOut(const std::string& shown, const std::string& reason);
  // The parts the run left out, as its closing message names them ("" when none).
  std::string LeftOutText() const;
  // At a data-file run's end: the message naming the parts it left out, when there were any.
  void ReportLeftOut() const;
  // At the end of a run that made no file (not stopped, given styles): one message saying so and
  // why, with the parts or rows it names.
  void SayNoFileMade(const NoFileMade& run, const std::string& named) const;
  // A run given no style to walk says so; the mode's form stays, Go waiting for a style.
  void SayNoStyleSelected();
  // At a part-list run's end: the rows it refused when it made files or was stopped, else why it
  // made none (no style selected, or the reasons in `nothing` with those rows).
  void EndPartListRun(const char* sheetName, const std::vector<std::string>& refused, bool made,
                      bool styleSelected, const NoFileMade& nothing);
  std::vector<std::string> leftOut_;
  // Runs the writer with the run-in-progress mark, closing the run's files however it ends.
  // False when the writer ended with an error (already reported).
  bool RunWriter(void (frmExcelForm::*writer)());
  // The run's workbook and files are given up (the workbook is not saved).
  void ReleaseRunFiles();

  // "Overwrite existing files in path" as the chosen mode and source use it: grey where the
  // run writes its files whatever it says (the netlist runs from the data files, the Linear
  // run), its tip saying what it does in the library and Cadence modes.
  void ShowOverwriteUse();
  // The Cadence form's list of Touchstone part lists, shown for the run from the workbook (which
  // reads the list chosen) and, for the run from the data files, a label naming the list it reads.
  void ShowCadenceListToRead();
  // The Touchstone list box's caption: the list it writes and the condition of the run it
  // would make, as the temperature and bias boxes stand.
  void ShowTouchstoneListCaption();
  // The Cadence and Linear runs, before they read the Touchstone part list `listPath` of the
  // source whose list is `sourceList`, of the record of conditions as the run read it: unless
  // the list and the last Touchstone run of that source are recorded at the same condition,
  // they ask whether to go on (false: Cancel, nothing made). Entries of the record it left out
  // are named in the question, else in the run's closing message.
  // A list read that is not the list the last Touchstone run of the source wrote (`sourceList`)
  // is asked about too, naming both.
  bool ListConditionAccepted(const ConditionsRecord& record, const std::string& listPath,
                             const std::string& sourceList, const std::string& made);
  // Reads the Touchstone part list the run reads (a regular file of exactly its name, no larger
  // than the runs write one, ReadOwnFile) once for the whole run (RunListText gives it): a list
  // that cannot be read (a FIFO, a link, a folder, a file far larger than the runs write) is
  // named, and the run does not begin (false).
  bool ReadRunList(const std::string& listPath);
  // The list ReadRunList read, or, when the run did not read it (no style chosen), read now
  // ("" when it cannot be read).
  const std::string& RunListText(const std::string& listPath);
  // The closing message of a run that reads the list chosen (the Cadence run from the workbook)
  // names the list it read and the condition recorded for it (`reader`: "This Cadence run"),
  // whether or not it made a file of it.
  // Whether a folder, or a link to one, stands under a library's exact name; then the run
  // notes that the library was not written, and why.
  bool LibraryUnderFolder(const std::string& path);
  void NoteListRead(const ConditionsRecord& record, const std::string& listPath,
                    const std::string& reader);
  // A Touchstone run's start: the list its condition is recorded for as the source's last run
  // (`listName`), and that condition, of the values it read (ConditionOfRun).
  void BeginTouchstoneRecord(const std::string& listName, const RunValues& v);
  // The one write of the record of conditions a Touchstone run makes, once it made files: the
  // list it is about to put in place (the fingerprint of its bytes, `listKey`, "" for none;
  // `cutShort`: it holds the parts up to a stop) and the run, at the run's condition; said in
  // the run's closing message when the record could not be written, or held entries left out.
  // The list is recorded before it stands under its name (CloseList), so that a run killed
  // between the two leaves, either way, a list whose condition the record tells truly. Called
  // at the run's end however it ends; once done, or for any other run, it does nothing.
  void RecordTouchstoneRun(const std::string& listKey = "", bool cutShort = false);
  // A note for the run's closing message (or a message of its own at Go's end).
  void AddRunNote(const std::string& text);
  // ---- What the run wrote and the files of earlier runs under its names (frmExcel_Earlier.cpp)
  // A run that writes files begins its record as it begins (`what` names its files in messages,
  // "Touchstone files"; `scope` the earlier ones it answers for, "of parts it made no file of";
  // `folder` the folder it writes; `logPath` its log of earlier files, beside which its record
  // lies): the record of its mode and source is read then (WrittenRecord), every file it makes is
  // recorded as CountFileMade counts it, and at its end SettleEarlierFiles removes (Overwrite
  // ticked; `writesEveryFile` as if it were) or keeps the earlier run's files it did not make
  // again, by the one rule of what is the run's own, and names each in the closing message and
  // the log. The record is written at the run's end however it ends (SaveOwnRecord).
  void BeginOwnFiles(const std::string& what, const std::string& scope, const std::string& folder,
                     const std::string& logPath, bool overwrite, const RunCondition& condition,
                     bool writesEveryFile = false);
  // The style the run walks now (what its files are written for), and a style walked whole.
  void WalkingGroup(const std::string& group);
  void GroupWalked(const std::string& group);
  // A file the run found under a part's name and kept (Overwrite clear); whether it is one to
  // count among the files kept: one that stood before the run, met for the first time.
  bool PartFileKept(const std::string& path);
  // A name the run gives (a library of a style it walked) under which a file no record names is
  // told as left alone.
  void NameIfNotRecorded(const std::string& path);
  // Removes a file this run wrote (a stopped Cadence pass's), when it is still as written.
  bool RemoveWrittenThisRun(const std::string& path);
  // At the run's end: the earlier files of `without`, of the recorded files `inScope` takes (the
  // run's styles, folders and dielectrics), and of the names given to NameIfNotRecorded.
  void SettleEarlierFiles(const std::function<bool(const WrittenFile&)>& inScope = {});
  // A Cadence run's SettleEarlierFiles: the recorded files of its folders (the run folder and its
  // HiVolt and HiTemp) of the libraries of `styles` whose dielectric box `mask` ticks, and every
  // file under a name the run gives those libraries or their parts' device files.
  void SettleEarlierCadenceFiles(const std::vector<std::string>& styles, const std::string& folder,
                                 vb::Integer mask, bool seedRun);
  // The recorded files of the run's folder written for a style the run walked whole.
  std::function<bool(const WrittenFile&)> OfStylesWalked() const;
  void SaveOwnRecord();
  struct OwnFilesOfRun {
    bool active = false;
    std::string what, scope;
    std::string folder;  // the run's folder as the record keys it
    std::string shownFolder, logPath;
    bool overwrite = false, writesEveryFile = false;
    RunCondition condition;
    std::string group;                 // the style walked now
    std::set<std::string> groupsDone;  // the styles walked whole
    std::set<std::string> written;     // the files the run wrote, by key
    std::set<std::string> keptCounted;  // the files kept and counted so, by key
    std::vector<std::string> kept, without, unrecorded;  // by key, in the order met
    WrittenRecord record;
    bool saved = true;
  };
  OwnFilesOfRun own_;
  // A path as the run's messages name it: under the run's folder, its name there.
  std::string OwnShownName(const std::string& key) const;
  // Why the file under `key` is not the run's own to remove or keep as an earlier run's ("" when
  // it is, or when nothing stands there), as a line of the message; `forget`: the record's entry
  // names no file of the program's any more.
  std::string NotTheRunsOwn(const std::string& key, const WrittenFile* entry,
                            const vb::ExactEntry& look, bool& forget) const;
  // The record's entry of `key` dropped, the record to be saved whether or not the run made a
  // file.
  void ForgetOwn(const std::string& key);
  // What a run did with earlier files of `folder`: the heading and a line a file, into the
  // log `logPath` (added to, under a line that marks the run; the system's answer when it cannot
  // be written, else "") and into the closing message (the first ones; all when the log could
  // not be written, `logWhy`).
  std::string WriteEarlierLog(const std::string& heading, const std::vector<std::string>& lines,
                              const std::string& folder, const std::string& logPath);
  void AddEarlierNote(const std::string& heading, const std::vector<std::string>& lines,
                      const std::string& logPath, const std::string& logWhy);
  void NoteEarlierFiles(const std::string& heading, const std::vector<std::string>& lines,
                        const std::string& folder, const std::string& logPath);
  // The closing message's text with what the run did with earlier files, said once.
  std::string WithEarlierFiles(const std::string& text) const;
  mutable std::string earlierFiles_;  // what the run did with earlier files, not yet said
  RunCondition runCondition_;  // the condition of the Touchstone run under way
  std::string recordList_;     // the list whose source's last run it is, "" when recorded
  // The lists and logs the run under way has put in place, by name, for its stop message.
  std::vector<std::string> placed_;

  std::string listPath_;   // the Touchstone part list being written, "" when none
  std::map<std::string, std::string> listTexts_;  // the lists this run read, by their path
  double listStamp_ = 0;    // when it was begun (its backup's time), a date serial
  struct RunLog {
    std::string path;
    int number = 0;
  };
  std::vector<RunLog> runLogs_;  // the logs being written (BeginRunLog)
  bool running_ = false;
  vb::Long filesMade_ = 0;
  bool runStopped_ = false;  // Stop was pressed during the run and the run ended for it
  vb::Integer frequencyFieldMask_ = 15;
  bool quitAfterRun_ = false;
  // The run ended without a style to walk, the person having said that they choose the styles
  // themselves: the mode's form stays, and Go waits for a style to be selected.
  bool stylesWanted_ = false;
  // After such a run: the mode's form as it was before Go, Go offered once a style is selected.
  // `dielectrics` is what the dielectric boxes and list showed before Go turned them into the
  // run's list.
  struct DielectricsShown {
    std::string caption;
    bool label = false, boxes = false, list = false;
  };
  void KeepModeForStyles(const DielectricsShown& dielectrics);
  // The run ended before it began, at the person's word (Cancel, Esc or the close box on the
  // question a Cadence or Linear run asks first) or for a choice to make first (the list to
  // read): the form goes back to what it was before Go (GoBackBeforeGo), Go ready again.
  bool runNotBegun_ = false;
  // What Go changes on the form before it calls the run, as it stood.
  struct FormBeforeGo {
    bool goEnabled = false, stopEnabled = false, modelShown = false, newFolderEnabled = false;
    DielectricsShown dielectrics;
    bool dielectricSelected[7] = {};
    vb::Integer dielMask = 0;
  };
  FormBeforeGo FormAsBeforeGo() const;
  void GoBackBeforeGo(const FormBeforeGo& before);
};

// The batch window, created (hidden) and loaded on first use.
frmExcelForm& frmExcel();

}  // namespace lunor
