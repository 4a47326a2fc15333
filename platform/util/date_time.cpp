/*
 * Converts between epoch seconds, local date-times and calendar dates. Steps that depend on the
 * time zone go through the C library's localtime_r and mktime, while day arithmetic uses
 * std::chrono's sys_days, which knows no zone. Functions that take an instant but answer in days
 * first reduce it to its local date.
 */
#include "platform/util/date_time.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <ctime>

#include "platform/core/clock.h"

namespace plat {
namespace {

std::chrono::sys_days ToSysDays(const LocalDate& date) {
  // Days past the end of a month carry into the next one rather than being undefined.
  using namespace std::chrono;
  // Counting from the first of the month lets the day carry: 2024-02-30 is February 1 plus 29
  // days, March 1. The month does not carry and must already be 1 to 12.
  return sys_days(year{date.year} / month{static_cast<unsigned>(date.month)} / 1) + days{date.day - 1};
}

LocalDate FromSysDays(std::chrono::sys_days days) {
  std::chrono::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

std::int64_t NowEpochSeconds() { return Clock::EpochSecondsWhole(); }
LocalDateTime NowLocal() { return ToLocalDateTime(NowEpochSeconds()); }
LocalDate TodayLocal() { return NowLocal().date(); }

LocalDateTime ToLocalDateTime(std::int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  LocalDateTime local;
  if (!localtime_r(&t, &tm)) return local;  // beyond the C library's years: the epoch
  // The C library counts years from 1900 and months and year days from 0, so tm_year 124 with
  // tm_mon 4 is May 2024. Its weekday already starts at Sunday = 0.
  local.year = tm.tm_year + 1900;
  local.month = tm.tm_mon + 1;
  local.day = tm.tm_mday;
  local.hour = tm.tm_hour;
  local.minute = tm.tm_min;
  local.second = tm.tm_sec;
  local.weekday = tm.tm_wday;
  local.yearDay = tm.tm_yday + 1;
  local.daylightSaving = tm.tm_isdst > 0;
  return local;
}

LocalDate LocalDateOf(std::int64_t epochSeconds) { return ToLocalDateTime(epochSeconds).date(); }

std::int64_t ToEpochSeconds(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the zone's rules decide
  return static_cast<std::int64_t>(std::mktime(&tm));
}

int DaysBetween(const LocalDate& from, const LocalDate& to) {
  return static_cast<int>((ToSysDays(to) - ToSysDays(from)).count());
}

int LocalDaysBetween(std::int64_t fromEpochSeconds, std::int64_t toEpochSeconds) {
  // From 23:59 to 00:01 the next day is 1, though only two minutes pass.
  return DaysBetween(LocalDateOf(fromEpochSeconds), LocalDateOf(toEpochSeconds));
}

LocalDate AddDays(const LocalDate& date, int days) { return FromSysDays(ToSysDays(date) + std::chrono::days{days}); }

std::int64_t StartOfLocalDay(const LocalDate& date) {
  // Normalises an overlong day first; the time fields of midnight keep their zero defaults, and
  // mktime finds the instant by the zone's rules.
  LocalDate normal = FromSysDays(ToSysDays(date));
  LocalDateTime midnight;
  midnight.year = normal.year;
  midnight.month = normal.month;
  midnight.day = normal.day;
  return ToEpochSeconds(midnight);
}

std::int64_t StartOfLocalDay(std::int64_t epochSeconds) { return StartOfLocalDay(LocalDateOf(epochSeconds)); }

std::string FormatLocalDateTime(const LocalDateTime& local) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day, local.hour,
                local.minute, local.second);
  return text;
}

bool ParseLocalDateTime(std::string_view text, LocalDateTime& out) {
  static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kPattern.size()) return false;
  // Each "d" needs an ASCII digit and every other position its exact character, so number() below
  // can convert without checks.
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  LocalDateTime parsed;
  parsed.year = number(0, 4);
  parsed.month = number(5, 2);
  parsed.day = number(8, 2);
  parsed.hour = number(11, 2);
  parsed.minute = number(14, 2);
  parsed.second = number(17, 2);
  using namespace std::chrono;
  year_month_day ymd{year{parsed.year}, month{static_cast<unsigned>(parsed.month)}, day{static_cast<unsigned>(parsed.day)}};
  // ok() refuses dates such as 2023-02-29, and must pass before the conversion to sys_days. Digits
  // alone cannot give negative values, so upper limits are enough.
  if (!ymd.ok() || parsed.hour > 23 || parsed.minute > 59 || parsed.second > 60) return false;
  sys_days days{ymd};
  parsed.weekday = static_cast<int>(weekday{days}.c_encoding());
  // For 2024-03-01 the difference from January 1 is 60 days, giving day 61.
  parsed.yearDay = static_cast<int>((days - sys_days{ymd.year() / January / 1}).count()) + 1;
  // The text carries no daylight-saving mark, so a round trip through the instant finds it. Only
  // the flag is taken; the other fields stay as written.
  parsed.daylightSaving = ToLocalDateTime(ToEpochSeconds(parsed)).daylightSaving;
  out = parsed;
  return true;
}

// POSIX requires mktime to reread the zone but not localtime_r, so after a TZ change the two
// directions could disagree without this call.
void ReloadTimeZone() { tzset(); }

}  // namespace plat
