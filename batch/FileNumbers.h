#pragma once
// The one reader of the numbers the batch runs read back from files and workbook cells: the
// Touchstone part lists, the record of conditions (CKTs/Conditions.Dat), the records of the files
// the runs wrote, the part list's number cells. Each is outside input, whoever wrote it: a person
// may have edited it, another program written it, a disk damaged it. A number is taken only when
// the whole item is one, in "." form, finite and within the range its use allows; anything else
// makes the entry damaged (left out and named by its file and line, or its cell, by the
// reader's caller), never a reason to stop a run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunor {

// The number an item gives (blanks around it allowed): digits with an optional sign, decimal
// point and exponent, within lo..hi; none for anything else ("NaN", "inf", "1e400", 400 digits,
// a text, "&H10", an empty item).
std::optional<double> FileNumber(std::string_view item, double lo, double hi);
// A whole number within lo..hi (no point, no exponent).
std::optional<std::int64_t> FileWholeNumber(std::string_view item, std::int64_t lo,
                                            std::int64_t hi);
// A whole number of 0 or more that an unsigned 64-bit value holds.
std::optional<std::uint64_t> FileUnsigned(std::string_view item);

// The largest number a Single holds: a value beyond it is no value the runs wrote.
inline constexpr double kFileSingleHigh = 3.4e38;

// What a file the runs read back as their own may hold at most (a list, a log, a record): a
// list of ten thousand parts of the workbook is a few megabytes. Such a file is read through
// vb::ReadOwnFile, at exactly its name, a regular file only, and split by vb::TextLines.
inline constexpr std::uintmax_t kLargestOwnFile = 64ull << 20;

}  // namespace lunor
