#pragma once
// What the batch window's netlist-file and netlist-library runs share: the form in which a part
// number is handed to the netlist request and the frequency its model is made at, the model of
// slot 1 written through the model window and the save dialog, and the lines of the omissions
// log.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// The centre frequencies of the netlist modes, in Hz: C0G ceramics, the other ceramics, and the
// electrolytic and film parts (from the boxes in MHz, MHz and kHz).
struct CentreFrequencies {
  double c0g = 0;
  double ceramic = 0;
  double other = 0;
};

// The centre frequencies as the window's boxes give them (txtFq 1 to 3).
class frmExcelForm;
CentreFrequencies ReadCentreFrequencies(const frmExcelForm& w);

// An electrolytic part number as the data files hold it: tolerance M and the ending of its
// series (the W617 ESR suffix dropped, "BS" for W614, "AT" for the rest, before a C-Spec).
void ElectrolyticForm(std::string& pn);
// A chip's tolerance as its data file holds it (M for the Y5V and Z5U letters, else K) and
// the Z5U letter as "U".
void ChipForm(std::string& pn);

// Which run brings the part number into its request form: the part-list netlist run, the seed
// netlist run, or the part-list library run (each rewrites a little differently).
enum class RequestRun { ListFiles, SeedFiles, ListLibrary };

struct RequestForm {
  std::string pn;        // as the request takes it
  std::string freqText;  // the model frequency in Hz, as text
  bool known = false;    // of a family the run knows
  bool taken = false;    // a part the run models
  bool asW610 = false;   // a part-list row's W616 part, looked up as its W610 namesake
};

// The part number in the form the netlist request expects (tolerance letters the data files
// hold, the electrolytic ending, "*" after a ceramic), the frequency of its family, and whether
// the run knows and models it.
RequestForm NetListRequestForm(const std::string& pn, RequestRun run, const CentreFrequencies& f);

// A number of hertz as the request's frequency field: its shortest text ("1000000000").
std::string FrequencyText(double hz);

// How the model of slot 1 came out of the save.
enum class ModelSave { Written, Kept, Refused };

// The model of slot 1 (extracted and calculated) shown unseen in the model window and written
// by the save dialog in the conformance it shows (appended to OutName while MultiPlotMode has
// kBatchLibrarySave). `keepExisting`: an existing file of the name the save would write is left
// as it is. `path` gets the file written or kept.
ModelSave SaveModelOfSlot1(bool keepExisting, std::string& path);

// While a run makes models the plot type is a frequency plot (the model window shows no model
// of a time or ripple plot); the graph's own plot type comes back afterwards.
class FrequencyPlotForModels {
public:
  FrequencyPlotForModels();
  ~FrequencyPlotForModels();
  FrequencyPlotForModels(const FrequencyPlotForModels&) = delete;
  FrequencyPlotForModels& operator=(const FrequencyPlotForModels&) = delete;

private:
  std::string kept_;
};

// A text as a quoted item of a comma-separated log line: a double quote (which would end the
// item) becomes a single one and control characters (which would end the line) blanks.
std::string LogText(const std::string& text);

// The omissions log of a run: a line for each part the run gives no model (the worksheet row,
// the part number as it stood when the part was given up, the part number as listed, the time
// of day and the date), after the lines of the runs before: the log grows from run to run. The
// run's first line begins it (the log of the runs before is read once, whatever the run's
// length), under a line that marks the run: row 0, "Run", the run's condition ("25°C, 0 V")
// and the time and date the run began. The run's lines join the log with the run's other lists
// (frmExcelForm::EndRunLists): only when it made a model; a run that makes none, or that an error
// ends, leaves the log as the runs before left it. The log's folder is made with its first line.
class OmitsLog {
public:
  OmitsLog(frmExcelForm& window, std::string path, std::string condition);
  void Add(vb::Integer row, const std::string& pn, const std::string& sheetPN);
  const std::string& Path() const { return path_; }

private:
  frmExcelForm& window_;
  std::string path_;
  std::string condition_;
  bool begun_ = false;
};

// The condition of a run as its omissions log marks it, from the temperature and bias texts the
// run hands its requests: "25°C, 0 V" (the whole degrees its models take, RunTemperatureC: an
// empty box 25 °C; an empty bias 0 V).
std::string RunConditionText(const std::string& temperature, const std::string& bias);

}  // namespace lunor
