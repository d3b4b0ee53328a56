#pragma once
// The program's main module: the rules for the DC bias and the temperature of the plotted parts.
// The step log, the quit question and the angle wrap that belong to this module are kept with the
// other small utilities in core/Spice_Qov_VB.h, included here so users of this module see them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/vb/Types.h"

namespace lunor {

// Fills FilmTempTbl: per row the ambient temperature (column 0) and the allowed temperature rise
// of PET, PEN, PPS and Paper films (columns 1..4), °C.
void InitFilmTempRiseTable();

// The temperature rise, °C, a film part in slot Pc may have at its ambient temperature TempC(Pc),
// interpolated in FilmTempTbl (built on first use). A dielectric none of the four film names
// resolve to allows no rise (0).
vb::Single FilmAllowedTempRise();
// The same for slot `slot` at its own temperature, and for a dielectric at temperature t.
vb::Single FilmAllowedTempRiseOf(vb::Integer slot);
vb::Single FilmAllowedTempRiseAt(const std::string& diel, vb::Integer t);

// The share of its rating a film part keeps at temperature T with its own rise above it: the
// whole rating up to its dielectric's derating temperature (PEN and PPS 125 °C, PET 85 °C),
// less 1.5 % (PET 1.25 %) for every degree above, never below nothing. The film model, the
// graph's bias limits and its Bias Change shares all take this one rule.
double FilmDerating(const std::string& diel, double T, double rise);

// Gives slots 1..PieceCount one starting bias: 0 for ceramic parts alone, otherwise half the
// lowest tantalum/aluminium rating. Clears CmdPNCount.
void SetMultiPieceBias();

// Works out MaxBiasV over slots 1..PieceCount (ratings, tantalum and polymer derating above
// 85 °C / 105 °C). When a slot's bias exceeds the ceiling it tells the user why, lowers every
// bias above the ceiling to it and resets the graph window's bias menu.
void ConstrainBiasVoltage();

// The highest bias slot `slot`, plotted alone, takes without ConstrainBiasVoltage lowering it:
// its rating, derated above 85 °C (tantalum) or 105 °C (polymer) as that routine derates it, a
// film part's by FilmDerating, and never below 0 V.
vb::Single BiasCeiling(vb::Integer slot);
// Whether slot `slot` takes its bias: from 0 V up to BiasCeiling. A request refuses any other
// bias; a batch run leaves such a part out rather than model it there.
bool TakesItsBias(vb::Integer slot);

// A plot kept at a bias above what its part takes (BiasCeiling): a level Add Plot was told to
// take as typed, or a temperature compared whose derating the person declined. The plot is
// modelled at it as it is, and says so: its level in the legend, on screen and on the printed
// page, ends with OverRatingMark, and the title and the printed conditions with
// OverRatingNote.
bool OverRating(vb::Integer slot);
// " !" for a plot above what its part takes, else nothing.
std::string OverRatingMark(vb::Integer slot);
// While a plotted slot is above what its part takes: " (! above rating)" where a legend lists
// the plots, " (above rating)" for a plot of one; else nothing.
std::string OverRatingNote();

// Tells that the temperature `tempC` lies outside the plotted parts' normal range
// (TempRangeLo..TempRangeHi) and is used all the same; the title names the limit passed
// ("Temp >+125°C" above the range, "Temp <-55°C" below it). Nothing is said within the range.
void TellTemperatureOutsideRange(double tempC);

// Whether a plotted slot's temperature lies outside the plotted parts' normal range
// (TempRangeLo..TempRangeHi): what TempOutOfRange, and the temperature note, stand for.
bool PlottedTempOutOfRange();

// Makes `rise` the power temperature rise (TRise) of the plotted parts. A tantalum or aluminium
// slot holds its case power at the rise in force (its window stores the catalogue's power for
// 20 °C scaled to it): slots 1..PieceCount of those families, and their seed copies, are scaled
// from the old rise to the new, so that a part's rating follows the rise however it was reached.
void ChangePowerRise(vb::Single rise);

// The temperature-derated voltage of the tantalum or polymer part PN(PcSel) at tempC, V.
// At 85 °C and below no derating applies: the rating is returned.
vb::Single DeratedVoltage(vb::Single ratedV, vb::Single tempC);

// ---- Start-up and the defaults file (core/SpiceMain_StartUp.cpp)

// Starts the program, once, from the splash window: the disclaimer until it is accepted for this
// version, the start values, developer mode, the defaults file, the windows' help context ids,
// the command line, and for an ordinary start the main window and the chooser (or the family
// SkipChoose preselects).
void StartUp();

// Writes Deflts.Dat in the program folder whole from the settings, then hides the defaults
// form's save button and change marker.
void SaveDefaults();

// Reads the defaults file at `path` into the settings, as start-up does. A line that ends the
// file early, or a value outside its setting's range (core/SettingRanges.h), keeps the start
// value of what it would have set; one message box names the file and every such line.
void ReadDefaults(const std::string& path);

// ---- Command line (core/SpiceMain_CommandLine.cpp)

// Splits the program's command line (or, without one, the text of the chooser's part-number
// box), read in capitals, into its part numbers in CmdPNList(1..CmdPNCount), all of them (ten
// are placed at most, SelectPartNumberList). A switch as the first word ("/N", "/SIMPLIS",
// "/T", "/A", "/S") sets the request flags and runs its request routine on the whole line. `fromBox`: the box's text, whatever the program was started with
// (the part numbers of its own command line were placed at the start).
void ParseCommandLine(bool fromBox = false);

// Acts on the command line (`fromBox`: on the chooser's part-number box, as ParseCommandLine
// reads it). handled becomes True when part numbers were recognised and the graph is open
// (start-up ends there); otherwise it is left False. A request with a switch calculates its
// part, writes its file and ends the program: it never returns.
void ProcessCommandLine(vb::Integer& handled, bool fromBox = false);
// The same for callers that need no answer (the chooser's part-number box).
void ProcessCommandLine();

// Whether the program's request with a switch did what it asked (its file written); a headless
// run exits with status 0 only then. Every failure is reported (standard error when headless).
bool RequestSucceeded();
// Marks the request failed: something after it went wrong (its file could not be closed).
void RequestFailed();

// The request routines: switch, blank, part number, then comma-separated fields (temperature,
// bias, frequency, output name, output folder, pieces ...). Each takes what it reads out of
// request, puts the recognised part into slot 1 and leaves BatchMode True when it was
// recognised. A part number no family takes ends a command-line request.
void CmdNetListExtraction(std::string& request);
void CmdTouchstoneExtraction(std::string& request);
void CmdAsciiExtraction(std::string& request);
// The same requests handed over as separate values (the batch window): the switch ("/T", "/N")
// and the fields in order (part number, temperature, bias, frequency, output name, output
// folder, pieces). Each field is taken whole, so a comma inside one never shifts the others.
void CmdNetListExtraction(const std::string& switchWord, const std::vector<std::string>& fields);
void CmdTouchstoneExtraction(const std::vector<std::string>& fields);

// What a request's temperature and bias fields give the part's model, as the requests read
// them: the temperature rounded to the whole degree a slot holds (half to even), the bias as a
// single-precision number. None for an empty field, or one that holds no number a request
// takes (not a number, a hexadecimal or octal form, one too large, not finite, outside what the
// slot holds): a request then keeps its default. Whatever names the condition a batch run's
// models were made at takes it from here, so it names what the models hold.
std::optional<vb::Integer> RequestTemperature(const std::string& field);
std::optional<vb::Single> RequestBias(const std::string& field);

// The conditions of a batch run, held while it lasts: every part of the run is calculated at
// the power rise in force when the run began (a film part sets the window's power rise to its
// own, which the run's next part must not take over) and without the graph's AC source
// resistance, whatever the graph or the run's earlier parts left. The run works in slot 1 and
// leaves its own modes and settings behind it; its end gives the plot back as it was
// (PlotVariables): the power rise, the AC source resistance, every slot and what the graph
// shows of them, and where the next part a person picks goes.
class BatchRunConditions {
public:
  BatchRunConditions();
  ~BatchRunConditions();
  BatchRunConditions(const BatchRunConditions&) = delete;
  BatchRunConditions& operator=(const BatchRunConditions&) = delete;

private:
  std::unique_ptr<PlotVariables> plot_;  // large: kept off the stack
};

// ---- Ceramic data files (core/SpiceMain_Cerm.cpp)

// Refills the ceramic window's capacitance list (lstCapList, CerList, ListEntryCount, MarkerBits
// and the legend txtLst) from the data file of the chosen style and dielectric, with the records
// that fit the chosen voltage. When none fits, the user gets the not-found report and the window
// notes the failure (batch runs: BatchMode is cleared, or a command-line export ends).
void LoadCermList();

// Recognises a ceramic part number without the user: presses the matching style, dielectric and
// voltage buttons of the hidden ceramic window, selects the list entry and builds slot PcSel
// with SetPartNumber; among several records of its value it takes the one CermRecordForPN
// names. Callers set Pc = PcSel first; x is not read. A part number that is not recognised
// clears BatchMode (a command-line export says why and ends).
void ExtractCermPN(const std::string& pn, const std::string& x);

// ---- Typed part numbers (core/SpiceMain_PartNumbers.cpp)

// Selects the part numbers of CmdPNList(first..CmdPNCount) one after another on their family's
// selection window, as a user would, each into the next slot from slot `first` on (the entries
// stand at their slots' indices: parts joining a plot from the slot Add Plot opened, see
// selection/PartNumberSlots.h). A part number that cannot be selected is reported in a message
// box and dropped from the list; the others go on, the next entry taking its place, up to ten
// parts placed wherever the dropped ones stood. Entries left once ten are placed are left out
// with the message "Selection more than 10 - stopping at 10th.".
void SelectPartNumberList(vb::Integer first = 1);

// Recognises a tantalum/aluminium part number on the hidden selection window and fills slot
// PcSel from its record (callers set Pc = PcSel first); the record is found whatever the letter
// case of either, and PN(PcSel) takes the record's own spelling. pn is normalised in place and
// left as the series code. A failure ends a command-line request, clears BatchMode in a batch
// run, and is reported otherwise; a capacitance not listed also drops the part from CmdPNList
// and sets removed. True when the slot was filled.
bool ExtractTantAlumPN(std::string& pn, vb::Boolean& removed);

// Recognises a film part number on the hidden film window and fills slot PcSel through the
// window's FilmPartNumber (the record found, and spelled, as for ExtractTantAlumPN); x is not
// read. Failures as for ExtractTantAlumPN. True when the slot was filled.
bool ExtractFilmPN(const std::string& pn, const std::string& x);

// The ceramic list record (an index of CerList) that stands for pn within the run of records
// of its capacitance code that starts at first: the record whose part type begins with pn (as
// spelled, else in any letter case), else the first whose flex mark (sixth character "F")
// agrees with pn's, else first. The command-line recognition and the list selection of typed
// part numbers both take it.
vb::Long CermRecordForPN(const std::string& pn, vb::Long first);

// Tells the user (and the step log) that pn was taken for no family's part number.
void ReportUnrecognisedPN(const std::string& pn);

// A request with a switch that writes no file ("/S", from the command line or the chooser's
// box): a part the recognition cannot find does not end the program (the box keeps what was
// typed), but the request says why, as the requests that write a file do before they end.
bool RequestSaysWhyAndGoesOn();

}  // namespace lunor
