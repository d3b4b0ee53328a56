#pragma once
// What the on-screen painters share: the grid colours, text placed at a point, and the
// logarithmic frequency axis that the frequency and S-parameter plots draw alike.
#include <functional>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

class frmGraphForm;

inline constexpr vb::Long kGridGrey = 0xC0C0C0;   // frame, major grid and short marks
inline constexpr vb::Long kGridGreen = 0xC0FFC0;  // full-length minor grid
inline constexpr vb::Long kTickGrey = 0xE0E0E0;   // right-axis ticks, minor time marks
inline constexpr vb::Long kCurveRed = 0xFF;       // the selected slot's first curve
inline constexpr vb::Long kCurveBlue = 0xFF0000;  // the selected slot's second curve

// Prints text with its top-left corner at (x, y).
void PrintAt(vb::PictureBox& pic, vb::Single x, vb::Single y, const std::string& text);

// The frequency axis of LogFmin..LogFmax over x 0..1400: a label under every whole decade that
// lies on the axis, a major mark (or a full line with the vertical major grid) at every inner
// decade, and minor marks at 2..9 times each decade (minorHeight high, or full lines with the
// vertical minor grid) wherever they fall inside the box. Sets XDecades.
void DrawFrequencyDecades(vb::PictureBox& pic, vb::Single minorHeight);

// The marks of the frequency axis LogFmin..LogFmax, for the screen and the printed plots alike
// (a range that does not start or stop on a whole decade is marked at the true frequencies):
// decade(d, onAxis, inner) for every whole decade d from below the axis to its top, onAxis
// when d lies on the axis (it gets a label) and inner when strictly inside it (a major mark);
// then minor(d, k) for every multiple k = 2..9 of d that lies on the axis. Sets XDecades
// (a range of no decades is taken as one).
void ForEachFrequencyMark(const std::function<void(vb::Integer d, bool onAxis, bool inner)>& decade,
                          const std::function<void(vb::Integer d, vb::Integer k)>& minor);
// Where decade d, and its multiple k, lie along an axis of `length` from LogFmin.
vb::Single FrequencyDecadeAt(vb::Integer d, vb::Single length);
vb::Single FrequencyMinorAt(vb::Integer d, vb::Integer k, vb::Single length);

// The S-parameter axes from the calculation's limits (AxisDecHi, AxisDecLo 6 and 7): the
// magnitude axis YDecLo..YDecHi in dB with its label step YAxisStep, and the phase axis
// Y2DecLo..Y2DecHi stretched to the same number of divisions (label step Y2AxisStep).
void SetSParameterAxes();
// The magnitude axis' minor step: 1 dB between 5-dB labels, 5 dB between 10-dB labels.
vb::Integer SParameterMinorStep();
// The S11 or S21 curves (by PlotType) of one slot on the axes above, the box's lower left corner
// at (left, bottom): the magnitude solid, the phase dashed.
void JoinSParameterPoints(vb::Canvas& canvas, vb::Integer slot, vb::Long magColour,
                          vb::Long phaseColour, vb::Single left, vb::Single bottom);

// The pulse plots' time range in force: TimeDecade kept within the ranges the pulse pass found.
vb::Integer ShownTimeRange();
// The axes of the pulse plot of range k: the time axis LogFmin = 0 .. LogFmax (the range's end
// time) with XAxisStep a tenth of it; the value axis "Dv" (dv) from minus the range's largest
// volts per ampere up to 0, "Dc" from 0 up to a round number of microfarads, with YAxisStep.
void SetTimeAxes(vb::Integer k, bool dv);

// The frequency plots' picture scale: x -100..1500, y 1050 (top) down to -50.
inline constexpr vb::Single kFreqPictureLeft = -100;
inline constexpr vb::Single kFreqPictureTop = 1050;
inline constexpr vb::Single kFreqPictureRight = 1500;
inline constexpr vb::Single kFreqPictureBottom = -50;

// Clears the picture for a plot in the frequency plots' scale, thin solid lines.
void StartFrequencyPicture(vb::PictureBox& pic);

// The frame of the plot box 0..1400 by 0..1000 in one colour.
void DrawPlotFrame(vb::PictureBox& pic, vb::Long colour);

// The About menu's condition notes: the temperature note while a plotted temperature lies
// outside the plotted parts' range (TempOutOfRange, set here from the slots), and only then;
// the bias note while the plot's bias is one lowered to fit a part's rating (BiasAdjusted), on
// every plot.
void ShowConditionNotes(frmGraphForm& g);

// The selected slot's added resistance and (withInductance) inductance under the plot, each
// shown while it is above 0 and `shown`; without inductance its pair is hidden.
void ShowExternalElements(frmGraphForm& g, bool shown, bool withInductance);
// The three axis captions from XAxisCaption, YAxisCaption and Y2AxisCaption.
void ShowAxisCaptions(frmGraphForm& g);

// The current axis of the ripple plots (screen and printer): LogFmin and LogFmax the whole
// decades around RipMin and RipMax (an exact power of ten keeps its decade), XDecades at least
// 1; a table without a positive current gets the decade from 1 A to 10 A.
void RippleCurrentAxis();
// The x of a current (A, above 0) on that axis, 0..1400 over the plot box.
vb::Single RippleCurrentX(vb::Single amps);
// The current (A) at x on that axis: the read-out's and the printed page's, one number.
vb::Single RippleCurrentAt(vb::Single x);

}  // namespace lunor
