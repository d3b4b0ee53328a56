#pragma once
// The catalogue's record files as the program reads them: a file cut short or otherwise not a
// whole number of its records is a damaged file, and is reported as one, naming it, rather
// than as a part the catalogue does not hold. A record whose values cannot describe a part (not
// finite, or far outside anything a capacitor has) is damaged too: its part is refused, naming
// the file and the record, rather than modelled into curves and files of INF.
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "platform/files/RecordFile.h"

namespace lunor {

// True when the open record file holds a whole number of records. Otherwise it says so: a
// request from the command line fails with the message (a run-time error its handler reports),
// anyone else sees it in a message box and gets false.
bool DataFileIsWhole(const vb::RecordFile& file);
// True when the open record file is whole and holds at least `count` records (a table of a fixed
// number of rows). Otherwise says so as DataFileIsWhole does, naming the file.
bool DataFileHoldsRecords(const vb::RecordFile& file, vb::Long count);

// Why a record's values cannot describe a part: the first value found outside the range the
// models can work with, named; empty when every value is usable. Every value a model takes from
// the record is checked, each against limits taken in the value's own precision.
std::string RecordValuesProblem(const CermDataRecord& r);
std::string RecordValuesProblem(const TantDataRecord& r);
std::string RecordValuesProblem(const FilmDataRecord& r);
std::string RecordValuesProblem(const FilmSeriesVoltRecord& r);  // its type code
// The values a ceramic list compares with the part asked for: its rating and capacitance code.
std::string ListingValuesProblem(const CermDataRecord& r);
// The same for the rating a tantalum/aluminium or film list compares.
std::string RatedVoltsProblem(vb::Single ratedVolts);

// The RC ladder's stage multipliers of a tantalum/aluminium record (its text is the list
// "1,1.2,1.5" with its characters reversed): stages the list does not reach are 1, and a first
// stage below 1 makes every stage 1.
inline constexpr std::size_t kStageMultipliers = 9;
// `allOnes` (when given) tells whether that last rule applied.
std::vector<vb::Single> StageMultipliers(const std::string& recordText, bool* allOnes = nullptr);

// How a message names a record: by the part it describes, or by its number.
std::string RecordOf(const std::string& part);
std::string RecordNumber(vb::Long n);

// True when the record (`record`, as RecordOf or RecordNumber name it) of data file `file` has
// usable values. Otherwise says so, as DataFileIsWhole does (a command-line request fails with
// the message, anyone else sees it and gets false).
bool RecordValuesUsable(const std::string& file, const std::string& record,
                        const std::string& problem);
template <class Record>
bool RecordValuesUsable(const std::string& file, const std::string& record, const Record& r) {
  return RecordValuesUsable(file, record, RecordValuesProblem(r));
}

// The same refusal as a run-time error, whoever asked (for the steps every way of choosing a
// part passes through, after the windows have checked their own picks).
void RequireRecordValues(const std::string& file, const std::string& record,
                         const std::string& problem);

}  // namespace lunor
