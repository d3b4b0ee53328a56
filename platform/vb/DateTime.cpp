/*
 * Turns serial day numbers into calendar fields and back, reads the clock, and writes dates by
 * picture. The getters and Format split a serial with SplitSerial and get the calendar date from
 * CivilFromDays; DateSerial goes the other way through DaysFromCivil. Format replaces a named form
 * with its picture, and FormatPicture then writes the tokens a DatePictureScanner cuts from it.
 * Now, Today and Timer share g_fixedClock, which replaces the local clock while it is not zero.
 */
#include "platform/vb/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/vb/DecimalDigits.h"

namespace vb {
namespace {

// The calendar functions count days from 1970 and serials from 1899-12-30, so every crossing
// between the two adds or subtracts this.
constexpr long long kSerialOf1970 = 25569;  // 1970-01-01
constexpr long long kSecondsPerDay = 86400;

const char* const kMonthNames[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

double g_fixedClock = 0.0;

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 12) is -1, not 0. Years and
// days before the era start depend on it.
long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end; January and February belong to
  // the year before.
  y -= m <= 2;
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: April gives 155 / 5
  // = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, which
  // therefore comes out as 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(long long z) {
  z += 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives (146096
  // - 100 + 4 - 1) / 365 = 399; without the corrections it would land in year 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// A serial split into its day number and the second of that day. Before day 0 the fraction
// still counts forward from midnight (-1.25 is 6:00 on day -1), as the serial format has it.
struct Split {
  long long day;
  int second;
};

Split SplitSerial(double serial) {
  const double whole = std::trunc(serial);
  long long day = static_cast<long long>(whole);
  // The fraction is rounded to the nearest second because most times have no exact binary form;
  // truncating could show a time one second early.
  long long secs = std::llround(std::fabs(serial - whole) * kSecondsPerDay);
  // Rounding can reach a full day: 0.999999 gives 86400 seconds, which becomes second 0 of day 1.
  // For negative serials the carry goes to the earlier day, so -1.999999 is midnight of day -2.
  if (secs >= kSecondsPerDay) {
    secs -= kSecondsPerDay;
    day += serial < 0 ? -1 : 1;
  }
  return {day, static_cast<int>(secs)};
}

int DayOfYear(long long day, int year) {
  return static_cast<int>(day - kSerialOf1970 - DaysFromCivil(year, 1, 1)) + 1;
}

Civil CivilOf(Date d) { return CivilFromDays(SplitSerial(d.serial).day - kSerialOf1970); }

double RealClock() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTimeSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec)
      .serial;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The word must already be lower case, as only s is folded, and at must not exceed s.size(), or
// the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Lower(s[at + k]) != word[k]) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view s, std::string_view lowerWord) {
  return s.size() == lowerWord.size() && StartsWithNoCase(s, 0, lowerWord);
}

// The text is a view into the picture, so a token must not outlive it. A default token is End,
// which is what the scanner returns once the picture is used up.
struct DateToken {
  enum Kind { End, Day, Month, Year, Hour, Minute, Second, AmPm, Literal };
  Kind kind = End;
  int length = 0;          // run length of the letter
  std::string_view text;   // Literal: the characters; AmPm: the token as written
};

class DatePictureScanner {
public:
  explicit DatePictureScanner(std::string_view s) : s_(s) {}

  DateToken Next() {
    DateToken t;
    if (i_ >= s_.size()) return t;
    const char c = s_[i_];
    t.kind = DateToken::Literal;
    if (c == '"') {
      const std::size_t close = s_.find('"', i_ + 1);
      // A quote that is never closed takes the rest of the picture as literal text.
      const std::size_t end = close == std::string_view::npos ? s_.size() : close;
      t.text = s_.substr(i_ + 1, end - i_ - 1);
      i_ = std::min(s_.size(), end + 1);
      return t;
    }
    if (c == '\\') {
      // A backslash at the very end gives an empty literal, since substr accepts a start equal to
      // the size.
      t.text = s_.substr(i_ + 1, 1);
      i_ = std::min(s_.size(), i_ + 2);
      return t;
    }
    for (std::string_view half : {std::string_view("am/pm"), std::string_view("a/p")}) {
      if (StartsWithNoCase(s_, i_, half)) {
        t.kind = DateToken::AmPm;
        t.text = s_.substr(i_, half.size());
        i_ += half.size();
        return t;
      }
    }
    switch (Lower(c)) {
      case 'd': t.kind = DateToken::Day; break;
      case 'm': t.kind = DateToken::Month; break;
      case 'y': t.kind = DateToken::Year; break;
      case 'h': t.kind = DateToken::Hour; break;
      case 'n': t.kind = DateToken::Minute; break;
      case 's': t.kind = DateToken::Second; break;
      default: t.text = s_.substr(i_++, 1); return t;
    }
    // A run counts the same letter in either case, so "Mm" is one token of length 2.
    const std::size_t start = i_;
    while (i_ < s_.size() && Lower(s_[i_]) == Lower(c)) ++i_;
    t.length = static_cast<int>(i_ - start);
    return t;
  }

  // The kind of the next token that is not a literal.
  DateToken::Kind PeekField() const {
    // Scanning ahead on a copy leaves this scanner's own position where it was.
    DatePictureScanner copy = *this;
    DateToken t = copy.Next();
    while (t.kind == DateToken::Literal) t = copy.Next();
    return t.kind;
  }

private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// Needs its own pass before writing, because the hour usually stands before the AM/PM token that
// makes it 12-hour.
bool HasAmPm(std::string_view picture) {
  DatePictureScanner scan(picture);
  for (DateToken t = scan.Next(); t.kind != DateToken::End; t = scan.Next()) {
    if (t.kind == DateToken::AmPm) return true;
  }
  return false;
}

// The width is a minimum that does not count the minus: with width 2, 5 gives "05" and -5 gives
// "-05".
void AppendNumber(std::string& out, int value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  detail::AppendDigits(out, static_cast<unsigned>(value), width);
}

void AppendName(std::string& out, const char* name, int length) {
  out += length >= 4 ? std::string_view(name) : std::string_view(name, 3);
}

void FormatPicture(std::string& out, Date d, std::string_view picture) {
  const Split split = SplitSerial(d.serial);
  const Civil c = CivilFromDays(split.day - kSerialOf1970);
  const int hour = split.second / 3600;
  const int minute = split.second / 60 % 60;
  const int second = split.second % 60;
  const bool twelveHour = HasAmPm(picture);

  DatePictureScanner scan(picture);
  bool afterHour = false;
  for (DateToken t = scan.Next(); t.kind != DateToken::End; t = scan.Next()) {
    const int width = t.length >= 2 ? 2 : 1;
    switch (t.kind) {
      case DateToken::Day:
        if (t.length <= 2) AppendNumber(out, c.day, width);
        else AppendName(out, kDayNames[Weekday(d) - 1], t.length);
        break;
      case DateToken::Month:
        // In "h:mm" the hour before decides for minutes, in "mm:ss" the seconds after; in "m/d"
        // neither holds and the month is written. Runs of three or more are always month names.
        if (t.length <= 2 && (afterHour || scan.PeekField() == DateToken::Second)) {
          AppendNumber(out, minute, width);
        } else if (t.length <= 2) {
          AppendNumber(out, c.month, width);
        } else {
          AppendName(out, kMonthNames[c.month - 1], t.length);
        }
        break;
      case DateToken::Year:
        // One "y" is the day of the year, two or three give two digits (1999 is "99"), four or
        // more the full year. Adding 100 keeps the remainder of a negative year from being
        // negative.
        if (t.length >= 4) AppendNumber(out, c.year, 1);
        else if (t.length >= 2) AppendNumber(out, (c.year % 100 + 100) % 100, 2);
        else AppendNumber(out, DayOfYear(split.day, c.year), 1);
        break;
      case DateToken::Hour:
        // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
        AppendNumber(out, twelveHour ? (hour + 11) % 12 + 1 : hour, width);
        break;
      case DateToken::Minute: AppendNumber(out, minute, width); break;
      case DateToken::Second: AppendNumber(out, second, width); break;
      case DateToken::AmPm: {
        const bool upper = t.text[0] == 'A' || t.text[0] == 'P';
        out += hour < 12 ? (upper ? 'A' : 'a') : (upper ? 'P' : 'p');
        // Five characters mean the token was "am/pm"; "a/p" writes the single letter. The case
        // follows the token's first letter.
        if (t.text.size() == 5) out += upper ? 'M' : 'm';
        break;
      }
      case DateToken::Literal: out += t.text; break;
      case DateToken::End: break;
    }
    // Literals leave the flag alone, so the colon in "h:mm" does not break the link; any other
    // field clears it, so a later "m" can be a month again.
    if (t.kind != DateToken::Literal) afterHour = t.kind == DateToken::Hour;
  }
}

}  // namespace

Date Now() { return Date{g_fixedClock != 0.0 ? g_fixedClock : RealClock()}; }

// Goes through SplitSerial so that the day agrees with Day and Format, including the carry at the
// last half second.
Date Today() { return Date{static_cast<double>(SplitSerial(Now().serial).day)}; }

void SetClockForTesting(double serial) { g_fixedClock = serial; }

Date DateSerial(int year, int month, int day) {
  // Two-digit years: 0..29 are this century's, 30..99 the last one's.
  if (year >= 0 && year <= 29) year += 2000;
  else if (year >= 30 && year <= 99) year += 1900;
  // Months outside 1 to 12 carry into the year, and the day is added as a plain offset.
  // DateSerial(2024, 14, 0) becomes February 2025, then one day before its first: 2025-01-31.
  const long long months = static_cast<long long>(year) * 12 + (month - 1);
  const long long y = FloorDiv(months, 12);
  const int m = static_cast<int>(months - y * 12) + 1;
  return Date{static_cast<double>(DaysFromCivil(y, m, 1) + (day - 1) + kSerialOf1970)};
}

Date TimeSerial(int hour, int minute, int second) {
  // Parts beyond their usual range simply add up, so 25 hours is a little over one day. The 3600.0
  // keeps the sum in floating point, where large hours cannot overflow an int.
  return Date{(hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay};
}

Date DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
  return Date{DateSerial(year, month, day).serial + TimeSerial(hour, minute, second).serial};
}

int Year(Date d) { return CivilOf(d).year; }
int Month(Date d) { return CivilOf(d).month; }
int Day(Date d) { return CivilOf(d).day; }
int Hour(Date d) { return SplitSerial(d.serial).second / 3600; }
int Minute(Date d) { return SplitSerial(d.serial).second / 60 % 60; }
int Second(Date d) { return SplitSerial(d.serial).second % 60; }

int Weekday(Date d) {
  // Day 0 (1899-12-30) was a Saturday.
  const long long day = SplitSerial(d.serial).day;
  // The second modulo brings negative days into 0 to 6: day 0 gives 7 (Saturday), day -8 gives 6
  // (Friday).
  return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

Single Timer() {
  if (g_fixedClock != 0.0) {
    return static_cast<Single>(SplitSerial(g_fixedClock).second);
  }
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm stops at whole seconds, so the milliseconds come from the same clock reading.
  const double fraction =
      duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 1000.0;
  return static_cast<Single>(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec + fraction);
}

std::string Format(Date d, std::string_view picture) {
  std::string out;
  if (EqualsNoCase(picture, "general date")) {
    const Split split = SplitSerial(d.serial);
    // Day 0 at midnight still writes its date, so the result is not empty: 0 gives "12/30/1899",
    // while 0.5 gives just "12:00:00 PM".
    if (split.day != 0 || split.second == 0) FormatPicture(out, d, "m/d/yyyy");
    if (split.day != 0 && split.second != 0) out += ' ';
    if (split.second != 0) FormatPicture(out, d, "h:mm:ss AM/PM");
  } else if (EqualsNoCase(picture, "short date")) {
    FormatPicture(out, d, "m/d/yyyy");
  } else if (EqualsNoCase(picture, "long date")) {
    FormatPicture(out, d, "dddd, mmmm d, yyyy");
  } else if (EqualsNoCase(picture, "short time")) {
    FormatPicture(out, d, "hh:mm");
  } else if (EqualsNoCase(picture, "long time")) {
    FormatPicture(out, d, "h:mm:ss AM/PM");
  } else {
    FormatPicture(out, d, picture);
  }
  return out;
}

}  // namespace vb
