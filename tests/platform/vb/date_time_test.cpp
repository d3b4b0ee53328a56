/*
 * Checks dates held as a serial number, whose whole part counts days from 30 December 1899 and
 * whose fraction is the time of day. The tests build dates from their parts, take them apart
 * again, and write them through format pictures. Since a span is a serial too, sums and
 * differences are formatted the same way. The clock can be fixed to a given serial, which makes
 * the functions that read the current time testable.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/DateTime.h"

namespace {

TEST(DateTime, SerialDaysSince18991230) {
  EXPECT_DOUBLE_EQ(vb::DateSerial(1899, 12, 30).serial, 0);
  EXPECT_DOUBLE_EQ(vb::DateSerial(1900, 1, 1).serial, 2);
  EXPECT_DOUBLE_EQ(vb::DateSerial(2000, 1, 1).serial, 36526);
  EXPECT_DOUBLE_EQ(vb::DateSerial(1899, 12, 29).serial, -1);
  // Months and days beyond their range carry over; two-digit years land in 1930..2029.
  EXPECT_DOUBLE_EQ(vb::DateSerial(2024, 13, 1).serial, vb::DateSerial(2025, 1, 1).serial);
  // Day 0 is the day before the first, here 29 February as 2024 is a leap year.
  EXPECT_DOUBLE_EQ(vb::DateSerial(2024, 3, 0).serial, vb::DateSerial(2024, 2, 29).serial);
  EXPECT_DOUBLE_EQ(vb::DateSerial(2024, 0, 1).serial, vb::DateSerial(2023, 12, 1).serial);
  EXPECT_DOUBLE_EQ(vb::DateSerial(24, 1, 1).serial, vb::DateSerial(2024, 1, 1).serial);
  EXPECT_DOUBLE_EQ(vb::DateSerial(99, 1, 1).serial, vb::DateSerial(1999, 1, 1).serial);
  // 18 of 24 hours is 0.75 of a day.
  EXPECT_DOUBLE_EQ(vb::TimeSerial(18, 0, 0).serial, 0.75);
}

TEST(DateTime, Parts) {
  const vb::Date d = vb::DateTimeSerial(2024, 3, 5, 15, 7, 9);
  EXPECT_EQ(vb::Year(d), 2024);
  EXPECT_EQ(vb::Month(d), 3);
  EXPECT_EQ(vb::Day(d), 5);
  EXPECT_EQ(vb::Hour(d), 15);
  EXPECT_EQ(vb::Minute(d), 7);
  EXPECT_EQ(vb::Second(d), 9);
  EXPECT_EQ(vb::Weekday(d), 3);  // Tuesday
  EXPECT_EQ(vb::Weekday(vb::DateSerial(1899, 12, 30)), 7);
  // Weekdays run from 1 for Sunday to 7 for Saturday, and dates before day 0 must stay in that
  // range.
  EXPECT_EQ(vb::Weekday(vb::DateSerial(1899, 12, 24)), 1);
  EXPECT_EQ(vb::Year(vb::DateSerial(1600, 2, 29)), 1600);
  // Before day 0 the fraction still counts forward from midnight.
  EXPECT_EQ(vb::Hour(vb::Date{-1.25}), 6);
  // -1.25 is day -1, 29 December, plus a quarter of a day: 6:00 on the 29th, not 18:00 on the
  // 28th.
  EXPECT_EQ(vb::Day(vb::Date{-1.25}), 29);
}

// The picture is either a named format such as "Short Date", in any case, or a pattern of field
// letters.
struct FormatCase {
  vb::Date date;
  const char* picture;
  const char* expected;
};

TEST(DateTime, FormatPictures) {
  const vb::Date d = vb::DateTimeSerial(2024, 3, 5, 15, 7, 9);
  const vb::Date morning = vb::DateTimeSerial(2023, 11, 26, 9, 5, 0);
  const vb::Date midnight = vb::DateSerial(2024, 1, 1);
  const vb::Date noon = vb::DateTimeSerial(2024, 1, 1, 12, 30, 0);
  // "mm" means the month unless it follows hours or precedes seconds, where it means minutes. An
  // AM/PM mark switches hours to the 12-hour clock, so midnight and noon both show 12. "General
  // Date" leaves out a time of midnight and a date of day 0. For "y", 31 + 29 + 5 gives 65. Times
  // are rounded to the nearest second before they are split, so 0.7 seconds past 23:59:59 on 29
  // February carries into 1 March.
  const FormatCase cases[] = {
      {d, "mmm-dd-yyyy", "Mar-05-2024"},
      {d, "mm/dd/yy", "03/05/24"},
      {d, "hh:mm:ss", "15:07:09"},
      {d, "ddd dd-mmm-yyyy hh:mmAM/PM", "Tue 05-Mar-2024 03:07PM"},
      {morning, "ddd dd-mmm-yyyy hh:mmAM/PM", "Sun 26-Nov-2023 09:05AM"},
      {midnight, "ddd dd-mmm-yyyy hh:mmAM/PM", "Mon 01-Jan-2024 12:00AM"},
      {noon, "hh:mmAM/PM", "12:30PM"},
      {d, "yyyy-mm-dd hh.mm.ss", "2024-03-05 15.07.09"},
      {d, " yyyy-mm-dd hh.mm.ss", " 2024-03-05 15.07.09"},
      {d, "dd-mmm-yyyy", "05-Mar-2024"},
      {d, "Short Date", "3/5/2024"},
      {d, "Long Time", "3:07:09 PM"},
      {morning, "long time", "9:05:00 AM"},
      {d, "Short Time", "15:07"},
      {d, "Long Date", "Tuesday, March 5, 2024"},
      {d, "General Date", "3/5/2024 3:07:09 PM"},
      {midnight, "General Date", "1/1/2024"},
      {vb::TimeSerial(1, 2, 3), "General Date", "1:02:03 AM"},
      {d, "dddd d mmmm", "Tuesday 5 March"},
      {d, "d/m/yy", "5/3/24"},
      {d, "h:nn am/pm", "3:07 pm"},
      {d, "hh A/P", "03 P"},
      {morning, "h a/p", "9 a"},
      {d, "mm:ss", "07:09"},        // "mm" before seconds is minutes too
      {d, "h mm", "15 07"},
      {d, "MMM DD YYYY", "Mar 05 2024"},
      {d, "y", "65"},               // day of the year
      {d, "\"at\" hh\\h", "at 15h"},
      {vb::Date{0.5 - 0.3 / 86400}, "hh:mm:ss", "12:00:00"},  // nearest second
      {vb::DateTimeSerial(2024, 2, 29, 23, 59, 59) + 0.7 / 86400, "yyyy-mm-dd hh:mm:ss",
       "2024-03-01 00:00:00"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(vb::Format(c.date, c.picture), c.expected) << c.picture;
  }
}

TEST(DateTime, SpansFormatAsTimes) {
  const vb::Date start = vb::DateTimeSerial(2024, 3, 5, 8, 58, 30);
  const vb::Date end = vb::DateTimeSerial(2024, 3, 5, 10, 0, 0);
  // From 8:58:30 to 10:00:00 is 1:01:30, a serial below 1 that formats like a time of day.
  EXPECT_EQ(vb::Format(end - start, "hh:mm:ss"), "01:01:30");
  // Adding a plain number adds days: 26 lead from 5 to 31 March, and the other 4 to 4 April.
  EXPECT_EQ(vb::Format(start + 30, "mm/dd/yy"), "04/04/24");
  EXPECT_LT(start, end);
}

TEST(DateTime, FixedClock) {
  const vb::Date d = vb::DateTimeSerial(2024, 3, 5, 15, 7, 9);
  // Holds the clock at this serial, so Now, Today and Timer can be compared with exact values.
  vb::SetClockForTesting(d.serial);
  EXPECT_EQ(vb::Now(), d);
  EXPECT_EQ(vb::Today(), vb::DateSerial(2024, 3, 5));
  EXPECT_FLOAT_EQ(vb::Timer(), 15 * 3600 + 7 * 60 + 9);
  // Zero gives the clock back to the system. Without this, later tests in the same process would
  // still see the fixed time; the EXPECT checks above do not leave the test when they fail, so
  // this line is reached.
  vb::SetClockForTesting(0);
  EXPECT_GT(vb::Now().serial, vb::DateSerial(2020, 1, 1).serial);
  // Cutting off the fraction of Now leaves midnight of the same day.
  EXPECT_EQ(vb::Today().serial, static_cast<double>(static_cast<long>(vb::Now().serial)));
}

}  // namespace
