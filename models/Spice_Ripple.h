#pragma once
// Ripple heating of the selected slot PcSel: for each step of temperature rise, the rms ripple
// current the part carries, at one frequency at a time (single-frequency table) or with up to ten
// simultaneous components sharing the dissipation (multi-frequency table), and the power and
// temperature rise of the components entered in the graph window's ripple table.
//
// Everything reads the finished impedance sweep of PcSel (Freq, EsrCurve, XCurve, ZMag up to
// LastPt) and writes the RippleState variables (core/SpiceMain_Varaibles.h): DeltaTList, RipTbl
// (row 0 the column's largest current, rows 1..42 the current at DeltaTList(j), row 46 the stop
// code), RipPower, RipPowerFrac, RipEntryVal, RipSel, RipMin, RipMax, RipScale, RipScale2.
//
// The routines that the graph window and the multiple-plot dialog show do not touch their
// controls: they return what the controls must show (the *View structs below), and the window
// applies it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor {

// Stop codes in row 46 of a ripple-table column.
inline constexpr vb::Single kRipOverTemp = 990;
inline constexpr vb::Single kRipOverVolt = 995;
inline constexpr vb::Single kRipReverseVolt = 999;
inline constexpr long kRipStopRow = 46;

// Clears column e of RipTbl, rows 0..46 (its currents and its stop code).
void ClearRippleColumn(long e);

// ---- Drivers ----------------------------------------------------------------------------------

// The 42 temperature-rise steps, 0.1 .. 100 °C, into DeltaTList(1..42).
void InitDeltaTList();

// One column per entry of RipFreq(1..10) up to the first entry <= 0. An entry outside the
// sweep's grid is skipped (its column cleared). The dielectric picks the model; an unknown one,
// a thermal constant <= 0 or an ESR <= 0 is told to the user.
void CalcRippleTable();

// The heating pass of the simultaneous components RipRowFreq(0..9) / RipCurr(0..9): each active
// component's power (an entry is active when its frequency and current are above 0), the total
// in RipPower(10), and in mask bit 2^i for each component whose peak voltage over the bias
// exceeds VoltLimit. What the ripple table shows is kept for RippleHeatingShown(). A component
// whose frequency lies outside the sweep (below its first point or above its last) is told
// (TellRowsOutsideSweep) and left out: no power shown, unticked, counted in no total; the
// others are computed. Returns False when a row was left out so.
vb::Boolean CalcMultiFreqHeating(vb::Long& mask);

// The multi-frequency table: runs the heating pass first while RipPower(10) is 0 (a row outside
// the sweep leaves RipPower(10) at 0 and no table), then one column per component with power,
// columns 1..n in row order (RipSel = n; RipRowColumn(i) the column of row i, 0 for a row
// without one), and the part's rise at the entered currents (RipScale2, °C; RipScale, W), read
// from column 1 at the current of its row.
void CalcRippleMultiFreq(vb::Long& mask);

// ---- The per-technology models: each fills column RipSel --------------------------------------

// Single frequency: (ESR, X) at the ripple frequency and ambient, G = 1 / CTT (W/°C).
void CalcRipple_C0G(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_X7R(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_Y5V(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_Z5U(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_MnO2(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_Poly(vb::Single ESR, vb::Single X, vb::Single G);
void CalcRipple_Film(vb::Single ESR, vb::Single X, vb::Single G);

// Simultaneous frequencies: share = the component's part of the total power; also sets
// RipEntryVal(RipSel), the current at which the peak voltage reaches VoltLimit (0: never).
void CalcRippleMulti_C0G(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_X7R(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_Y5V(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_Z5U(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_MnO2(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_Poly(vb::Single ESR, vb::Single X, vb::Single share);
void CalcRippleMulti_Film(vb::Single ESR, vb::Single X, vb::Single share);

// ---- One component of the graph window's ripple table ----------------------------------------

// ESR and impedance magnitude of slot PcSel at f as the ripple table reads them: the values of
// the first grid point at or above f when f lies on it, else interpolated on log-log axes
// between that point and the one before (where a value there is 0 or below, on a straight line
// instead). |Z| comes from the interpolated ESR and reactance (zFromReactance) or from ZMag
// itself. Nothing (nullopt) outside the sweep: below its first point or above its last there
// is no value of f to read, only another frequency's.
struct RipplePointValues {
  vb::Single esr;
  vb::Single z;
  bool onGridPoint;  // read at a grid point, not interpolated
};
std::optional<RipplePointValues> RipplePointAt(vb::Single f, bool zFromReactance);

// Whether the sweep of the last calculation runs from at or below f to at or above it.
bool InsideSweep(vb::Single f);
// Whether row i of the ripple table holds both a frequency and a current.
bool ActiveComponent(long i);

// Tells the person of the ripple table's rows (indices 0..9 of RipRowFreq) whose frequencies
// lie outside the sweep: one message for those below it ("Frequency too low!") and one for
// those above ("Frequency too high!"), each row named with its frequency and the sweep's end.
void TellRowsOutsideSweep(const std::vector<long>& rows);

// ---- What the windows show ----------------------------------------------------------------------

// What the single-frequency table tells of the rise a ripple current I causes at frequency entry
// e: one rule for the graph's read-out and the printed page, each saying it in its own words.
// The column is read up to its last current (the row before its first empty one): below its
// first current the rise is under the first step's; at a row's current it is that row's step;
// between two rows it is interpolated, linear in rise and logarithmic in current; past the last
// current the part is beyond what the column holds, which the column's stop code explains (none
// for a column that ran to its last step, +100 °C). A column with no current and no stop code
// (a frequency the sweep does not hold) has no curve to read.
struct SingleRippleRise {
  enum class Kind { NoCurve, Below, Rise, Beyond };
  Kind kind = Kind::NoCurve;
  vb::Single rise = 0;  // Rise: °C
  vb::Single stop = 0;  // Beyond: the stop code (kRipOverTemp, kRipOverVolt, kRipReverseVolt), or 0
};
SingleRippleRise SingleRippleRiseAt(long e, vb::Single I);
// What the read-out and the page say of a current below a column's first row: the rise is under
// the first step of the rise list, 0.1 °C.
std::string RiseBelowFirstStepText();

// The rise at current I between rows j - 1 and j of column e: linear in rise, logarithmic in
// current. Rows without a current (or out of order) give the rise of a row, never less than the
// lower row's: a positive current never reads a negative rise.
vb::Single RippleRiseBetween(long e, long j, vb::Single I);


// The result boxes of the graph window's ripple table.
struct RippleTotalsView {
  bool totalLabelVisible = false;  // lblTolPwr
  bool totalsVisible = false;      // txtTotPwr, txtTemp, txtAmb, txtInt, lblTemp, lblAmb, lblInt
  std::string totalPower;          // txtTotPwr, e.g. "150.00 mW"
  std::string rise;                // txtTemp, "15.0°C"
  std::string ambient;             // txtAmb, "+25.0°C"
  std::string internal;            // txtInt, "+40.0°C"
};

// One row k of the ripple table after a heating pass.
struct RippleRowView {
  bool computed = false;          // False: an inactive row, whose boxes stay as they were
  bool powerVisible = false;      // txtPwr(k)
  std::string power;              // txtPwr(k), e.g. "12.50 mW"
  vb::Long currentBackColor = 0;  // cmbI(k): 255 over the voltage limit, &HFFFFFF otherwise
  vb::Integer checked = 0;        // ckFq(k): 1 when the row dissipates power, else 0
};

struct RippleHeatingView {
  std::array<RippleRowView, 10> rows;
  bool overVoltageVisible = false;  // lblRipOV
  RippleTotalsView totals;
};

// What the last heating pass left for the ripple table (all rows untouched before the first).
const RippleHeatingView& RippleHeatingShown();

// The power of the rows counted in the sum (counted[k]: txtPwr(k) visible and ckFq(k) checked):
// sets RipPower(10) and RipPowerFrac(0..9) (all 0 when the sum is 0) and returns the result
// boxes, with the temperatures of PcSel.
RippleTotalsView RippleTempRise(const std::array<bool, 10>& counted);

// The single-frequency ripple list in force: while its first entry is 0 (no ripple plot and no
// list edited yet this session) the nine frequencies 1 kHz, 3 kHz ... 10 MHz are put into
// RipFreq(1..9), as the first ripple plot takes them; otherwise the list is left as it is. The
// ripple plot and the frequency list dialog (from the graph and from the defaults form) both
// start from it, so the list shows the frequencies the plot uses.
void RippleFreqsInForce();

// The multiple-plot dialog as the list of ripple frequencies: its caption and its rows 0..10
// (check box caption, value, visibility; the row's text box visibility). Sets RipSel to the
// first empty entry (11 when all ten are set).
struct RippleFreqRow {
  std::string caption;
  vb::Integer value = 0;  // 0 unchecked, 1 checked, 2 grayed
  bool visible = false;
  bool textVisible = false;
};
struct RippleFreqListView {
  std::string caption;
  std::array<RippleFreqRow, 11> rows;
};
RippleFreqListView RippleFreqListBoxes();

// After that dialog: keeps as many leading entries of RipFreq(1..10) as rows were left checked
// or grayed (values of the dialog's check boxes 0..9), the rest become 0.
void KeepCheckedRippleFreqs(const std::array<vb::Integer, 10>& values);

// ---- Zone bands of the ripple plots -------------------------------------------------------------

// The safe and warm-up limits of a slot's temperature rise, °C: 40 and 60 for a "C" ceramic
// rated above 200 V, 50 and 70 otherwise.
struct RippleZoneLimits {
  vb::Single safe;
  vb::Single warmUp;
};
RippleZoneLimits RippleZoneLimitsOf(vb::Integer slot);

}  // namespace lunor
