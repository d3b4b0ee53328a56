#pragma once
// Dates and times: a serial day number (days since 1899-12-30, fraction = time of day),
// English month and day names, formatted with the pictures the program quotes.
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

struct Date {
  double serial = 0.0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// Date arithmetic as the program writes it: Now - RunStart is a span of time (shown with
// "hh:mm:ss"), Today + 30 a date thirty days later.
inline Date operator-(Date a, Date b) { return Date{a.serial - b.serial}; }
inline Date operator+(Date a, double days) { return Date{a.serial + days}; }
inline Date operator-(Date a, double days) { return Date{a.serial - days}; }

Date Now();
Date Today();  // the date part of Now
// The clock the functions above read; tests fix it (a serial of 0 restores the real clock).
void SetClockForTesting(double serial);

Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date DateTimeSerial(int year, int month, int day, int hour, int minute, int second);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
int Weekday(Date d);  // 1 = Sunday
// Seconds since midnight (the Timer function).
Single Timer();

// Pictures (letters in either case): d dd ddd dddd, m mm mmm mmmm, y (day of the year) yy yyyy,
// h hh n nn s ss; "m"/"mm" right after an hour token or right before a seconds token (literals
// between them skipped) is minutes; AM/PM am/pm A/P a/p give the half of the day and make the
// hours 12-hour; "\x" and "quoted text" literal, every other character copied. Named forms
// (any case): "Short Date" (m/d/yyyy), "Long Date" (dddd, mmmm d, yyyy), "Short Time" (hh:mm),
// "Long Time" (h:mm:ss AM/PM), "General Date" (short date and long time, the time left out at
// midnight and the date left out on day 0).
std::string Format(Date d, std::string_view picture);

}  // namespace vb
