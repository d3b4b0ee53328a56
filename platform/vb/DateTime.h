#pragma once
// Dates and times: a serial day number (days since 1899-12-30, fraction = time of day),
// English month and day names, formatted with the pictures the program quotes.
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

struct Date {
  double serial = 0.0;
};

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

// Pictures: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, "mm" after "h"/"hh" is minutes,
// AM/PM am/pm A/P (12-hour clock), ":" "/" "-" "." and blanks copied; named forms
// "Short Date" (m/d/yyyy), "Long Date", "Short Time" (hh:mm), "Long Time" (h:mm:ss AM/PM),
// "General Date".
std::string Format(Date d, std::string_view picture);

}  // namespace vb
