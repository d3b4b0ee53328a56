#pragma once
// The calculation: every slot's equivalent circuit over the logarithmic frequency grid, the
// combined parallel slot 0, the S-parameters, and the bookkeeping the three model families
// share (resonance capture, plot extremes, axis limits).
//
// All routines work on the program-wide variables (core/SpiceMain_Varaibles.h): the slot being
// computed is Pc, the curves are the CurveSet arrays, the grid is Fstart/Fstop/PtsPerDecade.
// Curves and slot values are 32-bit; intermediate arithmetic is done in double precision.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// ---- Driver -------------------------------------------------------------------------------

// Runs the model of each slot 1..PieceCount (ceramic "C"/"M", film "F", any other letter
// tantalum/aluminium), completes slot 0 and refreshes the graph window's time-plot menus.
// Part data that cannot be calculated (a capacitance, ESR, thermal constant, leakage or power
// rise of 0, a ladder of other than 3, 5 or 9 stages) and a density other than 1..600 points per
// decade are refused before any slot is touched: the user is told why (in command-line and batch
// runs on standard error, without waiting) and the result is False.
// A run that writes nothing but impedance files asks for the impedance alone: the impedance
// curves, the values of the resonance and the curves they are read from; the S-parameters, the
// admittance curves, the plot extremes and axes and the pulse response are then not computed
// (unless slot 0 is combined from several slots).
enum class CurveNeeds { Everything, Impedance };
bool CalculateAllPieces(CurveNeeds needs = CurveNeeds::Everything);
// False while a calculation for the impedance alone is under way.
bool CalculatingEverything();

// Why the part data of slot p cannot be calculated ("" when they can).
std::string SweepDataProblem(vb::Integer p);

// ---- Shared per-point bookkeeping -----------------------------------------------------------

// The fraction between points i-1 and i at which XCurve(Pc) crosses 0; stores SRF(Pc).
vb::Single InterpolateResonance(vb::Integer i);
// The resonance values of slot Pc taken from point i (a sweep without a crossing): its
// frequency, ESR, current limit, actual capacitance and series inductance.
void StoreSelfResValues(vb::Integer i);
// Where slot p's self-resonance lies against its last sweep: inside it, or, when the sweep
// did not cross it, above its last frequency (the part is still capacitive there) or below it
// (a sweep of one or two points that is inductive already).
enum class Resonance { Inside, Above, Below };
Resonance ResonancePlace(vb::Integer p);
// Capacitance (F) of a negative reactance, inductance (H) of a positive one, 0 for 0.
vb::Single ReactanceToCL(vb::Single X, vb::Single f);
// 1 / (re + j im) as real and imaginary parts and angle (radians); the real part always has the
// sign of re (a resistance with its reactance gives a conductance above zero, however small).
void InvertComplex(vb::Single re, vb::Single im, vb::Single& outRe, vb::Single& outIm,
                   vb::Single& outAngle);
// 1 / (re + j im) as magnitude and angle (radians).
void InvertComplexPolar(vb::Single re, vb::Single im, vb::Single& outMag, vb::Single& outAngle);
// Adds slot Pc into slot 0 at point i (slot 1 first clears it).
void AccumulateTotals(vb::Integer i);
// Completes slot 0 at point i after the last slot's point i.
void CombineParallelPieces(vb::Integer i);
// Updates AxisExt, the sweep's ESR minimum and SRIndex(Pc) from slot Pc at point i.
void TrackPlotExtremes(vb::Integer i);
// AxisDecHi/AxisDecLo 0..7 from AxisExt.
void SetLogAxisLimits();

// ---- The three model families -----------------------------------------------------------------

// Ceramic chip capacitor of slot Pc.
void CalcCerm();
// Capacitance change of the X8L dielectric at TempC(slot), percent.
vb::Single X8LTempFactor(vb::Integer slot);

// Surface-mount film capacitor of slot Pc.
void CalcFilm();
// Film capacitance and loss factors at TempC(slot), by dielectric (Std serves paper and any
// other film).
vb::Single FilmCapTempFactor_Std(vb::Integer slot);
vb::Single FilmCapTempFactor_PEN(vb::Integer slot);
vb::Single FilmCapTempFactor_PET(vb::Integer slot);
vb::Single FilmCapTempFactor_PPS(vb::Integer slot);
vb::Single FilmLossTempFactor_Std(vb::Integer slot);
vb::Single FilmLossTempFactor_PEN(vb::Integer slot);
vb::Single FilmLossTempFactor_PET(vb::Integer slot);
vb::Single FilmLossTempFactor_PPS(vb::Integer slot);
// The pair of the slot's own dielectric ("PEN", "PET", "PPS"; Std for any other) at TempC(slot).
vb::Single FilmCapTempFactor(vb::Integer slot);
vb::Single FilmLossTempFactor(vb::Integer slot);

// Tantalum or aluminium electrolytic of slot Pc.
void CalcTant();

// ---- S-parameters ---------------------------------------------------------------------------

// S11 and S21 (dB, degrees) of an element R + jX in series between two Z0 ports, stored at
// slot p, point i. S12 = S21 and S22 = S11.
void CalcSParamsSeries(vb::Single R, vb::Single X, vb::Integer p, vb::Integer i);
// The same for the element in shunt across the line.
void CalcSParamsShunt(vb::Single R, vb::Single X, vb::Integer p, vb::Integer i);

}  // namespace lunor
