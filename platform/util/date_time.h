#pragma once
// Calendar dates and local date-times, read from the engine's wall clock (platform/core/clock.h),
// so a test or a script that sets the wall clock moves them too.
//
// Local means the process's time zone (TZ or the system's), as the C library sees it. Day
// arithmetic works on calendar dates, never on multiples of 86400 seconds, so a day with a
// daylight-saving change still counts as one day.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  auto operator<=>(const LocalDate&) const = default;
};

struct LocalDateTime {
  int year = 1970;
  int month = 1;     // 1..12
  int day = 1;       // 1..31
  int hour = 0;      // 0..23
  int minute = 0;    // 0..59
  int second = 0;    // 0..60 (60 only for a leap second)
  int weekday = 4;   // 0 = Sunday .. 6 = Saturday (1970-01-01 was a Thursday)
  int yearDay = 1;   // 1..366
  bool daylightSaving = false;
  LocalDate date() const { return {year, month, day}; }
};

// The wall clock, in whole seconds since 1970-01-01 00:00:00 UTC.
std::int64_t NowEpochSeconds();
LocalDateTime NowLocal();
LocalDate TodayLocal();

LocalDateTime ToLocalDateTime(std::int64_t epochSeconds);
LocalDate LocalDateOf(std::int64_t epochSeconds);
// The instant a local date-time names (weekday, yearDay and daylightSaving are ignored). Out-of-
// range fields carry over (day 32 is the next month's first); a time skipped by a daylight-
// saving change maps to the instant the clocks jumped to.
std::int64_t ToEpochSeconds(const LocalDateTime& local);

// Calendar days from `from` to `to`: positive when `to` is later.
int DaysBetween(const LocalDate& from, const LocalDate& to);
// Calendar days between the local dates of two instants, whatever their times of day.
int LocalDaysBetween(std::int64_t fromEpochSeconds, std::int64_t toEpochSeconds);
LocalDate AddDays(const LocalDate& date, int days);
// The first second of a local date.
std::int64_t StartOfLocalDay(const LocalDate& date);
std::int64_t StartOfLocalDay(std::int64_t epochSeconds);

// "2024-05-01 13:45:07": the date-time text stored where an instant must survive as text.
std::string FormatLocalDateTime(const LocalDateTime& local);
// Reads the text FormatLocalDateTime writes; false (out untouched) for anything else.
bool ParseLocalDateTime(std::string_view text, LocalDateTime& out);

// Makes the C library read the time zone again (after TZ changed).
void ReloadTimeZone();

}  // namespace plat
