#pragma once
// The program-wide variables. Every window and module reads and writes them directly, by the
// names below; there are no accessors.
//
// They live together in one object so that ResetProgramState() can put all of them back to
// "program start" at once (every number 0, every flag False, every text empty, every fixed text
// character 0). Each name is a reference bound to its member, so code writes PN(Pc) or
// ZMag(Pc, i) as it would for a plain global.
//
// The start values the program runs with (Pc = 1, TRise = 20, PN(0) = "Combined", the default
// frequency ranges, PcMultiple(0..10) = 1, ...) are set by StartUp (core/SpiceMain), not here.
//
// Slots: every per-slot array has twelve entries, 0..11: slot 0 the combined parallel total,
// slots 1..10 the parts, temperatures or bias levels compared, slot 11 a spare column.
#include <string>

#include "core/DataRecords.h"
#include "platform/vb/Array.h"
#include "platform/vb/FixedString.h"
#include "platform/vb/Types.h"

namespace lunor {

template <class T>
using SlotArray = vb::Array1<T, 0, 11>;
// A result curve per slot, indexed (slot, point), points 0..601.
using CurveArray = vb::Array2<vb::Single, 0, 11, 0, 601>;
// One value per point of the sweep (or of the pulse time axis).
using PointArray = vb::Array1<vb::Single, 0, 601>;

// ---- The bits of the mode masks below, by name. Test them with HasBit.

// MultiPlotMode: what varies between the slots (0: nothing chosen yet), ...
inline constexpr vb::Integer kMultiParts = 1;  // several parts
inline constexpr vb::Integer kMultiTemps = 2;  // one part at several temperatures
inline constexpr vb::Integer kMultiBias = 4;   // one part at several bias levels
inline constexpr vb::Integer kMultiConditions = kMultiTemps | kMultiBias;
// ... and, set by the batch window around each part it drives, which run drives it.
inline constexpr vb::Integer kBatchTouchstoneRun = 8;  // the Touchstone part-list run
// A seed run: the part comes from the record buffer (CerRec, TantRec, FilmRec) the batch window
// read from the data files, so the recognisers neither search nor press the chooser's buttons.
inline constexpr vb::Integer kBatchRecordRun = 16;
inline constexpr vb::Integer kBatchNetListRun = 32;   // the netlist and netlist-library list runs
inline constexpr vb::Integer kBatchLibrarySave = 64;  // a library part is saved: the save appends
// Any of these: the batch window drives the run (a command line has none of them).
inline constexpr vb::Integer kBatchDriven =
    kBatchTouchstoneRun | kBatchRecordRun | kBatchNetListRun;
inline constexpr vb::Integer kBatchBits = kBatchDriven | kBatchLibrarySave;

// FamilyMask: the families among the plotted slots.
inline constexpr vb::Integer kFamilyCeramic = 1;
inline constexpr vb::Integer kFamilyFilm = 2;
inline constexpr vb::Integer kFamilyElectrolytic = 4;  // tantalum and aluminium

// ParmModMask: bit 2^slot is set while the parameter editor's values of that slot differ from
// its seed copy.
inline constexpr vb::Long SlotBit(vb::Integer slot) { return vb::Long{1} << slot; }

// MonitorMask: the cursor read-out pairs of the graph window shown.
inline constexpr vb::Long kMonFreq = 1;  // lblFreq / monFreq
inline constexpr vb::Long kMonY1 = 2;    // y1lbl / y1mon
inline constexpr vb::Long kMonY2 = 4;    // y2lbl / y2mon
inline constexpr vb::Long kMonY3 = 8;    // y3lbl / y3mon
inline constexpr vb::Long kMonY4 = 16;   // y4lbl / y4mon
inline constexpr vb::Long kMonY5 = 32;   // y5mon
inline constexpr vb::Long kMonY6 = 64;   // y6mon

// GridMask: the grid lines drawn.
inline constexpr vb::Integer kGridVertMajor = 1;
inline constexpr vb::Integer kGridHorzMajor = 2;
inline constexpr vb::Integer kGridVertMinor = 4;
inline constexpr vb::Integer kGridHorzMinor = 8;

// LibTypeMask: the capacitor types offered in the model libraries (bit k is the defaults form's
// check box chkType(k)); 0 means not set yet.
inline constexpr vb::Integer kLibAluminium = 1;
inline constexpr vb::Integer kLibCeramic = 2;
inline constexpr vb::Integer kLibFilm = 4;
inline constexpr vb::Integer kLibTantalum = 8;

// MarkerBits: the markers found in the capacitance list shown, each with its legend line.
inline constexpr vb::Long kMarkNew = 1;           // "+": new release
inline constexpr vb::Long kMarkChanged = 2;       // "#": elements changed
inline constexpr vb::Long kMarkPreliminary = 4;   // "(Pre)"
inline constexpr vb::Long kMarkVerify = 8;        // "?": needs verification
inline constexpr vb::Long kMarkFlexOrRLH = 16;    // ceramic flex "F"; electrolytic RL_H network
inline constexpr vb::Long kMarkLowOr12V5 = 32;    // ceramic low profile "L"; electrolytic 12.5 V
inline constexpr vb::Long kMarkThermChanged = 128;  // "#T": thermal coefficient changed
inline constexpr vb::Long kMarkRLNetwork = 256;   // "RL": includes an RL network
inline constexpr vb::Long kMarkTipRing = 512;     // the 250 V tip-and-ring parts

// NextPartInto: where the next part a person picks on a part window goes
// (selection/PartNumberSlots decides from it).
inline constexpr vb::Integer kIntoNewPlot = 0;    // program start, Start Over: nothing plotted
inline constexpr vb::Integer kIntoPlot = 1;       // the plot as it stands: the selected slot, or
                                                  // after the last beside parts kept highlighted
inline constexpr vb::Integer kIntoAddedSlot = 2;  // Add Plot's new slot PieceCount, still empty

// The values of slot Pc a part window writes while a person chooses (the windows work in the
// slot the next part fills), taken when the graph hands a standing plot over to them, so that
// a part that stays plotted gets its own back (selection/PartNumberSlots).
struct ChoosingSlotValues {
  vb::Integer slot;  // 0: none taken
  std::string PN;
  std::string Diel;
  vb::FixedString<1> CapType;
  vb::FixedString<1> DielCode;
  vb::Single RatedV;
  vb::Single VoltLimit;
  vb::Single BiasV;
  vb::Single Fstart;  // the chooser starts a single plot's range afresh
};

// Whether mask has any of bits.
inline constexpr bool HasBit(vb::Long mask, vb::Long bits) { return (mask & bits) != 0; }

struct ProgramVariables {
  // ---- Slot indices and masks (their bits are named above)
  vb::Integer Pc;             // slot being processed
  vb::Integer PcSel;          // slot shown, edited and exported; 0 = the combined slot
  vb::Integer PieceCount;     // slots in use, 1..10
  vb::Integer MultiPlotMode;  // kMulti*: what varies; kBatch*: the batch run driving the part
  vb::Integer FamilyMask;     // kFamily*
  vb::Long ParmModMask;       // SlotBit(slot): the parameter editor changed that slot
  vb::Integer NextPartInto;   // kInto*
  ChoosingSlotValues KeptSlotValues;

  // ---- PieceSlot: the per-slot part record
  SlotArray<std::string> PN;            // part number or label; slot 0 "Combined"
  SlotArray<vb::FixedString<1>> CapType;  // "C"/"M" ceramic, "F" film, "W" tantalum, "J" alum.
  SlotArray<vb::FixedString<1>> DielCode;
  SlotArray<std::string> Diel;          // "C0G", "X7R", ..., "MnO2", "Poly", "PET", "Paper"
  SlotArray<vb::FixedString<3>> CapCode;
  SlotArray<vb::Single> CapPF;          // pF
  SlotArray<vb::Single> AuxCapPF;       // pF
  SlotArray<vb::Integer> AuxCode;       // stacked chips of a ceramic part
  SlotArray<vb::Single> RatedV;         // V
  SlotArray<vb::Single> VoltLimit;      // V
  SlotArray<vb::Single> BiasV;          // V
  SlotArray<vb::Integer> TempC;         // °C
  SlotArray<vb::Integer> MaxTemp;       // °C
  SlotArray<vb::Integer> PcMultiple;    // identical pieces in parallel
  SlotArray<vb::Single> CTT;            // °C per W
  SlotArray<vb::Single> CasePower;      // W
  SlotArray<vb::Single> PwrAllowed;     // W
  SlotArray<vb::Single> TRiseAllowed;   // °C
  SlotArray<vb::Single> ESL;            // nH
  SlotArray<vb::Single> ESL2;
  SlotArray<vb::Single> ESL3;
  SlotArray<vb::Single> RL1;
  SlotArray<vb::Single> RL2;
  SlotArray<vb::Boolean> UseRL;
  SlotArray<vb::Single> MinESR;         // ohm
  SlotArray<vb::Single> ESRTemp;        // ohm
  SlotArray<vb::Single> ModelAux;
  SlotArray<vb::Single> PctParm;
  SlotArray<vb::Single> CerAux;
  SlotArray<vb::Single> LeadESR;        // ohm
  SlotArray<vb::Single> FreqNodeLo;
  SlotArray<vb::Single> FreqNodeHi;
  SlotArray<vb::Single> SeriesR;        // ohm
  SlotArray<vb::Single> LadderAux;      // ohm
  SlotArray<vb::Single> LeakR;          // ohm
  SlotArray<vb::Single> LeakRTemp;      // ohm
  SlotArray<vb::Single> CapV20;         // V
  SlotArray<vb::Integer> NumRC;         // ladder stages 3, 5 or 9
  SlotArray<std::string> RCMultList;    // the ladder multipliers, comma-separated
  vb::Array2<vb::Single, 0, 11, 0, 9> RCMult;  // (slot, stage)
  SlotArray<vb::Single> ExtL;           // H
  SlotArray<vb::Single> ExtR;           // ohm
  SlotArray<vb::Single> ACSrcR;         // ohm
  SlotArray<vb::Integer> SRIndex;
  SlotArray<vb::Single> SRF;            // Hz
  SlotArray<vb::Single> ZatSR;          // ohm
  SlotArray<vb::Single> ImaxAtSR;       // A
  SlotArray<vb::Single> CatSR;
  SlotArray<vb::Single> ESLatSR;        // nH
  // Set when the last calculation found no self-resonance inside its sweep: the values "at
  // self-resonance" above are then those of the sweep's last point.
  SlotArray<vb::Boolean> SROutsideSweep;
  SlotArray<vb::Boolean> FilmTempOver;
  SlotArray<std::string> StyleLetter;   // tolerance letter of a film part number

  // ---- SeedSlot: the copies SavePieceParams takes when a part is set
  SlotArray<std::string> SeedPN;
  SlotArray<vb::Single> SeedCapPF;
  SlotArray<vb::Single> SeedCTT;
  SlotArray<vb::Single> SeedESL;
  SlotArray<vb::Single> SeedESL2;
  SlotArray<vb::Single> SeedESL3;
  SlotArray<vb::Single> SeedMinESR;
  SlotArray<vb::Single> SeedFreqNodeHi;
  SlotArray<vb::Single> SeedFreqNodeLo;
  SlotArray<vb::Single> SeedLeadESR;
  SlotArray<vb::Integer> SeedMaxTemp;
  SlotArray<vb::Single> SeedCasePower;
  SlotArray<std::string> SeedRCMultList;
  SlotArray<vb::Integer> SeedNumRC;
  SlotArray<vb::Single> SeedRL1;
  SlotArray<vb::Single> SeedRL2;
  SlotArray<vb::Single> SeedSeriesR;
  SlotArray<vb::Single> SeedLeakR;
  SlotArray<vb::Single> SeedCapV20;
  SlotArray<vb::Single> SeedRatedV;
  SlotArray<vb::Single> SeedVoltLimit;

  // ---- CurveSet: result curves (slot, point)
  CurveArray ZMag;         // ohm
  CurveArray EsrCurve;     // ohm
  CurveArray XCurve;       // ohm
  CurveArray GCurve;       // S
  CurveArray BCurve;       // S
  CurveArray CMeasCurve;   // F
  CurveArray CActCurve;    // F
  CurveArray LMeasCurve;   // H
  CurveArray LActCurve;    // H
  CurveArray ImaxCurve;    // A rms
  CurveArray VmaxCurve;    // V rms
  CurveArray S11dBCurve;
  CurveArray S11DegCurve;
  CurveArray S21dBCurve;
  CurveArray S21DegCurve;
  CurveArray DFCurve;
  CurveArray RfCurve;      // ohm
  CurveArray DvCurve;      // V per A
  PointArray Freq;         // Hz
  PointArray TimeList;     // s

  // ---- Pulse pass
  vb::Integer TimeDecade;
  vb::Integer TimeDecades;
  vb::Integer TimePts;
  // Rows 1..12 hold the decades of a sweep (twelve at 50 points per decade).
  vb::Array2<vb::Single, 0, 12, 0, 1> PulseDecVal;
  vb::Array2<vb::Single, 0, 12, 0, 2> PulseDecTbl;

  // ---- Frequency grid (Hz)
  vb::Single Fstart;
  vb::Single Fstop;
  // The sweep a person chose for the plot on screen with Frequency Range (left by Return): what
  // the plot's sweep is worked out from again when parts leave it. 0: none chosen this plot, the
  // plotted parts' families' ranges decide.
  vb::Single ChosenFstart;
  vb::Single ChosenFstop;
  vb::Integer PtsPerDecade;
  vb::Integer LastPt;
  vb::Single FixedFreq;
  vb::Single FstartC0GHi;
  vb::Single FstopC0GHi;
  vb::Single FstartC0GLo;
  vb::Single FstopC0GLo;
  vb::Single FstartCer;
  vb::Single FstopCer;
  vb::Single FstartFilm;
  vb::Single FstopFilm;
  vb::Single FstartTa;
  vb::Single FstopTa;

  // ---- Conditions and constants
  vb::Single Z0;               // ohm
  vb::Boolean SeriesMode;
  vb::Boolean CombineZ;
  vb::Single TRise;            // °C
  // TRise is the film parts' own 40 °C, set by the film routine for a film part starting a
  // plot, not a rise a person typed: it goes when a plot of another family starts.
  vb::Boolean FilmRiseInForce;
  vb::Integer DefTempC;        // °C
  vb::Single MaxBiasV;         // V
  vb::Integer TempRangeHi;     // °C
  vb::Integer TempRangeLo;     // °C
  vb::Integer BiasAdjusted;
  vb::Integer TempOutOfRange;
  vb::Boolean CondChanged;
  vb::Boolean ACROn;
  vb::Integer RCNatural;
  vb::Integer RCNaturalMenu;
  vb::Single Pi;
  vb::Boolean BoolTrue;
  vb::Boolean BoolFalse;

  // ---- PlotState
  std::string PlotType;
  std::string XAxisCaption;
  std::string YAxisCaption;
  std::string Y2AxisCaption;
  std::string CondLabel;
  vb::Long MonitorMask;  // kMon*
  vb::Boolean RipTableShown;
  vb::Boolean PrintAllFreq;
  vb::Single PlotX1;
  vb::Single PlotY1;
  vb::Single PlotX2;
  vb::Single PlotY2;
  vb::Integer PlotCentreX;
  vb::Single LogFmin;
  vb::Single LogFmax;
  vb::Single XDecades;
  // The left (Y) and right (Y2) axes of the plot last drawn: top, bottom and span, in decades
  // in the frequency plots, in dB and degrees in the S-parameter plots, linear values in the
  // time plots; the label steps of the S-parameter and time plots, and the time per major
  // division of the time plots.
  vb::Single YDecHi;
  vb::Single YDecLo;
  vb::Single Y2DecHi;
  vb::Single Y2DecLo;
  vb::Single YDecades;
  vb::Single Y2Decades;
  vb::Single YAxisStep;
  vb::Single Y2AxisStep;
  vb::Single XAxisStep;
  vb::Single MouseX;
  vb::Single CursorX;
  vb::Single CursorY;
  SlotArray<vb::Integer> AxisDecHi;
  SlotArray<vb::Integer> AxisDecLo;
  vb::Array1<vb::Single, 0, 17> AxisExt;  // nine (maximum, minimum) pairs
  SlotArray<vb::Long> PlotColors;         // BGR

  // ---- RippleState
  // The single-frequency list (entries 1..10, the first 0 ends it) and the rows 0..9 of the
  // graph window's frequency/current table keep their frequencies apart, so that entering a row
  // never changes the list, nor editing the list a row.
  vb::Array1<vb::Single, 0, 10> RipFreq;       // Hz, the single-frequency list
  vb::Array1<vb::Single, 0, 10> RipRowFreq;    // Hz, table row i
  vb::Array1<vb::Single, 0, 10> RipCurr;       // A rms, table row i
  // The RipTbl column the last multi-frequency run gave table row i: 1..n in row order of the
  // rows that carried power, 0 for a row without a column.
  vb::Array1<vb::Integer, 0, 10> RipRowColumn;
  vb::Array1<vb::Single, 0, 10> RipPower;      // W; entry 10 the total
  vb::Array1<vb::Single, 0, 10> RipPowerFrac;
  vb::Array1<vb::Single, 0, 10> RipEntryVal;   // A rms
  vb::Array1<vb::Single, 0, 46> DeltaTList;    // °C
  vb::Array2<vb::Single, 0, 46, 0, 10> RipTbl;  // (step, column); row 46 the stop code
  vb::Integer RipSel;
  vb::Single RipMin;
  vb::Single RipMax;
  vb::Single RipScale;   // W
  vb::Single RipScale2;  // °C

  // ---- Defaults (the settings kept in the defaults file)
  std::string CerSaveDir;
  std::string TaSaveDir;
  std::string CerElemOrder;
  std::string TaElemOrder;
  vb::Integer SaveNameBits;
  vb::Integer GridMask;     // kGrid*
  vb::Boolean ShowRmsWarn;
  vb::Integer SkipChoose;
  vb::Boolean PrintLandscape;
  vb::Boolean KeepPN;
  vb::Integer LibTypeMask;  // kLib*
  vb::Integer DefltsSpare;

  // ---- AsciiDefaults
  vb::FixedString<1> AsciiDelim;
  vb::Integer AsciiDelimOpt;
  std::string AsciiDir;
  vb::Integer AsciiFileType;
  vb::Integer AsciiStepOpt;
  vb::Integer AsciiHeaderBits;
  vb::Integer AsciiFieldLen;
  vb::Long AsciiSaveMode;
  vb::Long AsciiElemBits;
  vb::Boolean AsciiSRRow;

  // ---- ExportModes
  vb::Boolean OverwriteFiles;
  vb::Boolean ModeTouchstone;
  vb::Boolean ModeSParam;
  vb::Boolean ModeCadence;
  vb::Boolean ModeNetList;
  vb::Boolean ModeNetLib;
  vb::Boolean ModeLinear;
  vb::Boolean ModeAnsoft;
  vb::Boolean ModeMentor;
  vb::Boolean ModeSigrity;
  vb::Boolean ModeSimplis;
  vb::Boolean CadenceFilmPass;
  vb::Boolean ExcelActive;

  // ---- Program state
  vb::Boolean Loading;
  std::string AppPath;
  std::string VersionText;
  std::string CompanyText;
  std::string StatusLog;
  vb::Long HelpID;
  vb::Boolean DevMode;
  std::string ModelName;
  std::string FilePath;
  std::string InputText;
  vb::Integer MsgReply;
  vb::Single FreqEntry;
  // A person's Done has just placed several parts at once as a new comparison: Esc on the graph
  // then goes back to choose again with the first part alone. Every later change of the plot
  // (parts placed, an edit, a condition, an added element, a plot type) clears it.
  vb::Boolean PartJustSet;
  vb::Integer PcCountFlag;

  // ---- Command-line state
  vb::Boolean BatchMode;
  vb::Boolean NetListMode;
  vb::Boolean TouchstoneMode;
  vb::Boolean AsciiMode;
  vb::Boolean CmdSwitch;
  // Part numbers in entries 1..CmdPNCount; entry 0 never holds one. Declared 0..10; the
  // command-line parser makes it 0..count, however many part numbers were given.
  vb::DynArray<std::string> CmdPNList{0, 10};
  vb::Integer CmdPNCount;
  vb::Single CmdTemp;      // °C
  vb::Boolean CmdTempGiven;  // the request's temperature field held a number (0 °C included)
  vb::Single CmdBias;      // V
  vb::Single CmdStopFreq;  // Hz
  std::string OutName;
  std::string OutFolder;
  vb::Long CmdAsciiMask;
  vb::Integer StyleByCmd;

  // ---- Selection state of the part windows
  vb::Integer StyleIdx;
  vb::Integer BodyIdx;
  vb::Integer VoltIdx;
  vb::FixedString<1> VoltLetter;
  vb::Long BodyMask;
  vb::Long VoltMask;
  vb::Integer TaSeriesIdx;
  vb::Integer TaCaseIdx;
  vb::Integer TaVoltIdx;
  vb::Long TaCaseMask;
  vb::Integer AliasSeriesIdx;
  vb::Boolean AliasSeries;
  vb::Integer FilmTypeIdx;
  vb::Integer FilmSizeIdx;
  vb::Integer FilmVoltIdx;
  vb::Long MarkerBits;  // kMark*
  vb::Long ListEntryCount;
  vb::Boolean CBVLoaded;
  vb::Boolean TSCVLoaded;
  vb::Boolean FilmLoaded;
  vb::Integer UpdateDays;
  vb::Array2<vb::Integer, 0, 16, 0, 4> FilmTempTbl;  // (row, 0 ambient °C / 1..4 rise °C)

  // ---- Record buffers
  CermDataRecord CerRec;
  vb::DynArray<CermDataRecord> CerList;
  vb::Array1<StyleBodyVoltRecord, 0, 65> CBVList;
  TantDataRecord TantRec;
  vb::DynArray<TantDataRecord> TantList;
  vb::DynArray<SeriesCaseVoltRecord> TSCVList;
  vb::Array1<CaseDimRecord, 0, 30> TDim;
  vb::Array1<CaseDimRecord, 0, 30> EDim;
  vb::Array1<FDCaseDimRecord, 0, 30> FDDim;
  FilmDataRecord FilmRec;
  vb::DynArray<FilmDataRecord> FilmList;
  vb::Array1<FilmSeriesVoltRecord, 0, 14> FilmSeries;

  // ---- Scratch values of single routines
  vb::Single TaLadderC;
  vb::Double TaInitTemp;
};

// The one set of variables; use the names below rather than this object.
extern ProgramVariables TheVariables;

// The plot: the slots with every value, seed copy and curve of their parts, which slot the next
// part fills, the sweep, the conditions and read-outs the graph shows them under, the ripple
// table; and what a request or a batch run sets for its own part alone (its switches and
// fields, the export delimiter and elements it writes with, the folder its netlists went to, the
// model window's model). A batch run works in slot 1 under such settings; the run's end gives
// all of this back as it was (BatchRunConditions), so the plot a person made comes back whole.
// What a person sets apart from any part (the reference impedance, series or shunt, the frequency
// ranges and other defaults) and what the part windows show (their selection state, record
// buffers and load-once flags) are not part of it.
#define LUNOR_PLOT_VARIABLES(X)                                                                \
  X(Pc) X(PcSel) X(PieceCount) X(MultiPlotMode) X(FamilyMask) X(ParmModMask) X(NextPartInto)    \
  X(KeptSlotValues)                                                                             \
  X(PN) X(CapType) X(DielCode) X(Diel) X(CapCode) X(CapPF) X(AuxCapPF) X(AuxCode) X(RatedV)     \
  X(VoltLimit) X(BiasV) X(TempC) X(MaxTemp) X(PcMultiple) X(CTT) X(CasePower) X(PwrAllowed)     \
  X(TRiseAllowed) X(ESL) X(ESL2) X(ESL3) X(RL1) X(RL2) X(UseRL) X(MinESR) X(ESRTemp)            \
  X(ModelAux) X(PctParm) X(CerAux) X(LeadESR) X(FreqNodeLo) X(FreqNodeHi) X(SeriesR)           \
  X(LadderAux) X(LeakR) X(LeakRTemp) X(CapV20) X(NumRC) X(RCMultList) X(RCMult) X(ExtL)         \
  X(ExtR) X(ACSrcR) X(SRIndex) X(SRF) X(ZatSR) X(ImaxAtSR) X(CatSR) X(ESLatSR)                  \
  X(SROutsideSweep) X(FilmTempOver) X(StyleLetter)                                              \
  X(SeedPN) X(SeedCapPF) X(SeedCTT) X(SeedESL) X(SeedESL2) X(SeedESL3) X(SeedMinESR)            \
  X(SeedFreqNodeHi) X(SeedFreqNodeLo) X(SeedLeadESR) X(SeedMaxTemp) X(SeedCasePower)            \
  X(SeedRCMultList) X(SeedNumRC) X(SeedRL1) X(SeedRL2) X(SeedSeriesR) X(SeedLeakR)              \
  X(SeedCapV20) X(SeedRatedV) X(SeedVoltLimit)                                                  \
  X(ZMag) X(EsrCurve) X(XCurve) X(GCurve) X(BCurve) X(CMeasCurve) X(CActCurve) X(LMeasCurve)    \
  X(LActCurve) X(ImaxCurve) X(VmaxCurve) X(S11dBCurve) X(S11DegCurve) X(S21dBCurve)             \
  X(S21DegCurve) X(DFCurve) X(RfCurve) X(DvCurve) X(Freq) X(TimeList)                           \
  X(TimeDecade) X(TimeDecades) X(TimePts) X(PulseDecVal) X(PulseDecTbl)                         \
  X(Fstart) X(Fstop) X(ChosenFstart) X(ChosenFstop) X(PtsPerDecade) X(LastPt) X(FixedFreq)       \
  X(CombineZ) X(TRise) X(FilmRiseInForce) X(DefTempC) X(MaxBiasV) X(TempRangeHi)              \
  X(TempRangeLo) X(BiasAdjusted) X(TempOutOfRange) X(CondChanged) X(ACROn) X(RCNatural)         \
  X(RCNaturalMenu)                                                                              \
  X(PlotType) X(XAxisCaption) X(YAxisCaption) X(Y2AxisCaption) X(CondLabel) X(MonitorMask)      \
  X(RipTableShown) X(PrintAllFreq) X(PlotX1) X(PlotY1) X(PlotX2) X(PlotY2) X(PlotCentreX)       \
  X(LogFmin) X(LogFmax) X(XDecades) X(YDecHi) X(YDecLo) X(Y2DecHi) X(Y2DecLo) X(YDecades)       \
  X(Y2Decades) X(YAxisStep) X(Y2AxisStep) X(XAxisStep) X(MouseX) X(CursorX) X(CursorY)          \
  X(AxisDecHi) X(AxisDecLo) X(AxisExt) X(PlotColors)                                            \
  X(RipFreq) X(RipRowFreq) X(RipCurr) X(RipRowColumn) X(RipPower) X(RipPowerFrac)               \
  X(RipEntryVal) X(DeltaTList) X(RipTbl) X(RipSel) X(RipMin) X(RipMax) X(RipScale)              \
  X(RipScale2)                                                                                  \
  X(CerSaveDir) X(TaSaveDir) X(AsciiDelim) X(ModelName) X(PartJustSet) X(PcCountFlag)           \
  X(BatchMode) X(NetListMode) X(TouchstoneMode) X(AsciiMode) X(CmdSwitch) X(CmdPNList)          \
  X(CmdPNCount) X(CmdTemp) X(CmdTempGiven) X(CmdBias) X(CmdStopFreq) X(OutName) X(OutFolder)    \
  X(CmdAsciiMask) X(StyleByCmd)

struct PlotVariables {
#define LUNOR_PLOT_MEMBER(name) decltype(ProgramVariables::name) name;
  LUNOR_PLOT_VARIABLES(LUNOR_PLOT_MEMBER)
#undef LUNOR_PLOT_MEMBER
};

// The plot as it stands, and the plot put back as it was taken.
void TakePlot(PlotVariables& into);
void GiveBackPlot(const PlotVariables& plot);

#define LUNOR_VAR(name) inline auto& name = TheVariables.name;
// Slot indices and masks
LUNOR_VAR(Pc) LUNOR_VAR(PcSel) LUNOR_VAR(PieceCount) LUNOR_VAR(MultiPlotMode)
LUNOR_VAR(FamilyMask) LUNOR_VAR(ParmModMask) LUNOR_VAR(NextPartInto)
LUNOR_VAR(KeptSlotValues)
// PieceSlot
LUNOR_VAR(PN) LUNOR_VAR(CapType) LUNOR_VAR(DielCode) LUNOR_VAR(Diel) LUNOR_VAR(CapCode)
LUNOR_VAR(CapPF) LUNOR_VAR(AuxCapPF) LUNOR_VAR(AuxCode) LUNOR_VAR(RatedV) LUNOR_VAR(VoltLimit)
LUNOR_VAR(BiasV) LUNOR_VAR(TempC) LUNOR_VAR(MaxTemp) LUNOR_VAR(PcMultiple) LUNOR_VAR(CTT)
LUNOR_VAR(CasePower) LUNOR_VAR(PwrAllowed) LUNOR_VAR(TRiseAllowed) LUNOR_VAR(ESL)
LUNOR_VAR(ESL2) LUNOR_VAR(ESL3) LUNOR_VAR(RL1) LUNOR_VAR(RL2) LUNOR_VAR(UseRL)
LUNOR_VAR(MinESR) LUNOR_VAR(ESRTemp) LUNOR_VAR(ModelAux) LUNOR_VAR(PctParm) LUNOR_VAR(CerAux)
LUNOR_VAR(LeadESR) LUNOR_VAR(FreqNodeLo) LUNOR_VAR(FreqNodeHi) LUNOR_VAR(SeriesR)
LUNOR_VAR(LadderAux) LUNOR_VAR(LeakR) LUNOR_VAR(LeakRTemp) LUNOR_VAR(CapV20) LUNOR_VAR(NumRC)
LUNOR_VAR(RCMultList) LUNOR_VAR(RCMult) LUNOR_VAR(ExtL) LUNOR_VAR(ExtR) LUNOR_VAR(ACSrcR)
LUNOR_VAR(SRIndex) LUNOR_VAR(SRF) LUNOR_VAR(ZatSR) LUNOR_VAR(ImaxAtSR) LUNOR_VAR(CatSR)
LUNOR_VAR(ESLatSR) LUNOR_VAR(SROutsideSweep) LUNOR_VAR(FilmTempOver) LUNOR_VAR(StyleLetter)
// SeedSlot
LUNOR_VAR(SeedPN) LUNOR_VAR(SeedCapPF) LUNOR_VAR(SeedCTT) LUNOR_VAR(SeedESL) LUNOR_VAR(SeedESL2)
LUNOR_VAR(SeedESL3) LUNOR_VAR(SeedMinESR) LUNOR_VAR(SeedFreqNodeHi) LUNOR_VAR(SeedFreqNodeLo)
LUNOR_VAR(SeedLeadESR) LUNOR_VAR(SeedMaxTemp) LUNOR_VAR(SeedCasePower) LUNOR_VAR(SeedRCMultList)
LUNOR_VAR(SeedNumRC) LUNOR_VAR(SeedRL1) LUNOR_VAR(SeedRL2) LUNOR_VAR(SeedSeriesR)
LUNOR_VAR(SeedLeakR) LUNOR_VAR(SeedCapV20) LUNOR_VAR(SeedRatedV) LUNOR_VAR(SeedVoltLimit)
// CurveSet
LUNOR_VAR(ZMag) LUNOR_VAR(EsrCurve) LUNOR_VAR(XCurve) LUNOR_VAR(GCurve) LUNOR_VAR(BCurve)
LUNOR_VAR(CMeasCurve) LUNOR_VAR(CActCurve) LUNOR_VAR(LMeasCurve) LUNOR_VAR(LActCurve)
LUNOR_VAR(ImaxCurve) LUNOR_VAR(VmaxCurve) LUNOR_VAR(S11dBCurve) LUNOR_VAR(S11DegCurve)
LUNOR_VAR(S21dBCurve) LUNOR_VAR(S21DegCurve) LUNOR_VAR(DFCurve) LUNOR_VAR(RfCurve)
LUNOR_VAR(DvCurve) LUNOR_VAR(Freq) LUNOR_VAR(TimeList)
// Pulse pass
LUNOR_VAR(TimeDecade) LUNOR_VAR(TimeDecades) LUNOR_VAR(TimePts) LUNOR_VAR(PulseDecVal)
LUNOR_VAR(PulseDecTbl)
// Frequency grid
LUNOR_VAR(Fstart) LUNOR_VAR(Fstop) LUNOR_VAR(ChosenFstart) LUNOR_VAR(ChosenFstop)
LUNOR_VAR(PtsPerDecade) LUNOR_VAR(LastPt) LUNOR_VAR(FixedFreq)
LUNOR_VAR(FstartC0GHi) LUNOR_VAR(FstopC0GHi) LUNOR_VAR(FstartC0GLo) LUNOR_VAR(FstopC0GLo)
LUNOR_VAR(FstartCer) LUNOR_VAR(FstopCer) LUNOR_VAR(FstartFilm) LUNOR_VAR(FstopFilm)
LUNOR_VAR(FstartTa) LUNOR_VAR(FstopTa)
// Conditions and constants
LUNOR_VAR(Z0) LUNOR_VAR(SeriesMode) LUNOR_VAR(CombineZ) LUNOR_VAR(TRise) LUNOR_VAR(DefTempC)
LUNOR_VAR(FilmRiseInForce)
LUNOR_VAR(MaxBiasV) LUNOR_VAR(TempRangeHi) LUNOR_VAR(TempRangeLo) LUNOR_VAR(BiasAdjusted)
LUNOR_VAR(TempOutOfRange) LUNOR_VAR(CondChanged) LUNOR_VAR(ACROn) LUNOR_VAR(RCNatural)
LUNOR_VAR(RCNaturalMenu) LUNOR_VAR(Pi) LUNOR_VAR(BoolTrue) LUNOR_VAR(BoolFalse)
// PlotState
LUNOR_VAR(PlotType) LUNOR_VAR(XAxisCaption) LUNOR_VAR(YAxisCaption) LUNOR_VAR(Y2AxisCaption)
LUNOR_VAR(CondLabel) LUNOR_VAR(MonitorMask) LUNOR_VAR(RipTableShown) LUNOR_VAR(PrintAllFreq)
LUNOR_VAR(PlotX1) LUNOR_VAR(PlotY1) LUNOR_VAR(PlotX2) LUNOR_VAR(PlotY2) LUNOR_VAR(PlotCentreX)
LUNOR_VAR(LogFmin) LUNOR_VAR(LogFmax) LUNOR_VAR(XDecades) LUNOR_VAR(YDecHi) LUNOR_VAR(YDecLo)
LUNOR_VAR(Y2DecHi) LUNOR_VAR(Y2DecLo) LUNOR_VAR(YDecades) LUNOR_VAR(Y2Decades)
LUNOR_VAR(YAxisStep) LUNOR_VAR(Y2AxisStep) LUNOR_VAR(XAxisStep) LUNOR_VAR(MouseX)
LUNOR_VAR(CursorX) LUNOR_VAR(CursorY) LUNOR_VAR(AxisDecHi) LUNOR_VAR(AxisDecLo)
LUNOR_VAR(AxisExt) LUNOR_VAR(PlotColors)
// RippleState
LUNOR_VAR(RipFreq) LUNOR_VAR(RipRowFreq) LUNOR_VAR(RipCurr) LUNOR_VAR(RipRowColumn)
LUNOR_VAR(RipPower) LUNOR_VAR(RipPowerFrac)
LUNOR_VAR(RipEntryVal) LUNOR_VAR(DeltaTList) LUNOR_VAR(RipTbl) LUNOR_VAR(RipSel)
LUNOR_VAR(RipMin) LUNOR_VAR(RipMax) LUNOR_VAR(RipScale) LUNOR_VAR(RipScale2)
// Defaults
LUNOR_VAR(CerSaveDir) LUNOR_VAR(TaSaveDir) LUNOR_VAR(CerElemOrder) LUNOR_VAR(TaElemOrder)
LUNOR_VAR(SaveNameBits) LUNOR_VAR(GridMask) LUNOR_VAR(ShowRmsWarn) LUNOR_VAR(SkipChoose)
LUNOR_VAR(PrintLandscape) LUNOR_VAR(KeepPN) LUNOR_VAR(LibTypeMask) LUNOR_VAR(DefltsSpare)
// AsciiDefaults
LUNOR_VAR(AsciiDelim) LUNOR_VAR(AsciiDelimOpt) LUNOR_VAR(AsciiDir) LUNOR_VAR(AsciiFileType)
LUNOR_VAR(AsciiStepOpt) LUNOR_VAR(AsciiHeaderBits) LUNOR_VAR(AsciiFieldLen)
LUNOR_VAR(AsciiSaveMode) LUNOR_VAR(AsciiElemBits) LUNOR_VAR(AsciiSRRow)
// ExportModes
LUNOR_VAR(OverwriteFiles) LUNOR_VAR(ModeTouchstone) LUNOR_VAR(ModeSParam) LUNOR_VAR(ModeCadence)
LUNOR_VAR(ModeNetList) LUNOR_VAR(ModeNetLib) LUNOR_VAR(ModeLinear) LUNOR_VAR(ModeAnsoft)
LUNOR_VAR(ModeMentor) LUNOR_VAR(ModeSigrity) LUNOR_VAR(ModeSimplis) LUNOR_VAR(CadenceFilmPass)
LUNOR_VAR(ExcelActive)
// Program state
LUNOR_VAR(Loading) LUNOR_VAR(AppPath) LUNOR_VAR(VersionText) LUNOR_VAR(CompanyText)
LUNOR_VAR(StatusLog) LUNOR_VAR(HelpID) LUNOR_VAR(DevMode) LUNOR_VAR(ModelName)
LUNOR_VAR(FilePath) LUNOR_VAR(InputText) LUNOR_VAR(MsgReply) LUNOR_VAR(FreqEntry)
LUNOR_VAR(PartJustSet) LUNOR_VAR(PcCountFlag)
// Command-line state
LUNOR_VAR(BatchMode) LUNOR_VAR(NetListMode) LUNOR_VAR(TouchstoneMode) LUNOR_VAR(AsciiMode)
LUNOR_VAR(CmdSwitch) LUNOR_VAR(CmdPNList) LUNOR_VAR(CmdPNCount) LUNOR_VAR(CmdTemp)
LUNOR_VAR(CmdTempGiven)
LUNOR_VAR(CmdBias) LUNOR_VAR(CmdStopFreq) LUNOR_VAR(OutName) LUNOR_VAR(OutFolder)
LUNOR_VAR(CmdAsciiMask) LUNOR_VAR(StyleByCmd)
// Selection state
LUNOR_VAR(StyleIdx) LUNOR_VAR(BodyIdx) LUNOR_VAR(VoltIdx) LUNOR_VAR(VoltLetter)
LUNOR_VAR(BodyMask) LUNOR_VAR(VoltMask) LUNOR_VAR(TaSeriesIdx) LUNOR_VAR(TaCaseIdx)
LUNOR_VAR(TaVoltIdx) LUNOR_VAR(TaCaseMask) LUNOR_VAR(AliasSeriesIdx) LUNOR_VAR(AliasSeries)
LUNOR_VAR(FilmTypeIdx) LUNOR_VAR(FilmSizeIdx) LUNOR_VAR(FilmVoltIdx) LUNOR_VAR(MarkerBits)
LUNOR_VAR(ListEntryCount) LUNOR_VAR(CBVLoaded) LUNOR_VAR(TSCVLoaded) LUNOR_VAR(FilmLoaded)
LUNOR_VAR(UpdateDays) LUNOR_VAR(FilmTempTbl)
// Record buffers
LUNOR_VAR(CerRec) LUNOR_VAR(CerList) LUNOR_VAR(CBVList) LUNOR_VAR(TantRec) LUNOR_VAR(TantList)
LUNOR_VAR(TSCVList) LUNOR_VAR(TDim) LUNOR_VAR(EDim) LUNOR_VAR(FDDim) LUNOR_VAR(FilmRec)
LUNOR_VAR(FilmList) LUNOR_VAR(FilmSeries)
// Scratch values
LUNOR_VAR(TaLadderC) LUNOR_VAR(TaInitTemp)
#undef LUNOR_VAR

// Whether i names one of the twelve slots (0..11).
inline bool IsSlotIndex(long i) {
  return i >= SlotArray<int>::LBound && i <= SlotArray<int>::UBound;
}

// Puts every variable back to program start: numbers 0, flags False, texts empty, fixed texts
// character 0, growable record lists empty, CmdPNList entries 0..10 empty. The one exception
// is BoolTrue, the constant True handed to the text routines, which nothing else sets.
void ResetProgramState();

// Copies slot src's part data, and the values it was set with (SeedSlot), into slot dst (not
// its condition: temperature, bias, pieces in parallel; nor the values the calculation
// recomputes). PN is copied only when MultiPlotMode is above 1. A slot outside 0..11 copies
// nothing.
void CopyPieceData(vb::Integer dst, vb::Integer src);

// Takes the SeedSlot copy of slot Pc, and gives it to every slot holding the same part while one
// part is compared at several temperatures or bias levels. Nothing happens when Pc is outside
// 0..11.
void SavePieceParams();

// Drops entry PieceCount from CmdPNList (later entries move down), lowers PieceCount and
// CmdPNCount by one and returns the new CmdPNCount.
vb::Integer RemoveCurrentPartNumber();

}  // namespace lunor
