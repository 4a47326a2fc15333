/*
 * Converts between epoch seconds and local calendar time, counts days and parses text, all under a
 * time zone the test chooses. The zone and the wall clock belong to the whole process, so the
 * fixture sets the zone before each test and puts both back afterwards. Expected values lie around
 * daylight-saving changes, leap days and year ends, where plain arithmetic on seconds goes wrong.
 */
#include "platform/util/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/clock.h"

namespace plat {
namespace {

// Central European time with its daylight-saving rule, given as a POSIX rule so that the test
// does not depend on the machine's zone files: summer time from the last Sunday of March 02:00
// to the last Sunday of October 03:00.
constexpr const char* kBerlinRule = "CET-1CEST,M3.5.0,M10.5.0/3";

class DateTime : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because a later setenv may invalidate the pointer. An unset TZ stays an
    // empty optional, so TearDown removes the variable rather than setting it to nothing.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    UseZone(kBerlinRule);
  }
  void TearDown() override {
    if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
    else unsetenv("TZ");
    ReloadTimeZone();
    Clock::ResetWallClock();
    Clock::UseVirtualRealTime(false);
  }
  // The reload has to follow the change of TZ, or conversions could go on using the previous zone.
  static void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    ReloadTimeZone();
  }
  // Reads the fields in the zone now in force, so the same arguments give other seconds after
  // UseZone.
  static std::int64_t At(int y, int mo, int d, int h, int mi, int s) {
    LocalDateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return ToEpochSeconds(t);
  }

 private:
  std::optional<std::string> savedTz_;
};

TEST_F(DateTime, ConvertsEpochSecondsToLocalTimeAndBack) {
  UseZone("UTC0");
  LocalDateTime epoch = ToLocalDateTime(0);
  EXPECT_EQ(FormatLocalDateTime(epoch), "1970-01-01 00:00:00");
  // Weekdays count from Sunday as 0, so this Thursday is 4.
  EXPECT_EQ(epoch.weekday, 4);

  UseZone(kBerlinRule);
  // 2024-07-01 10:00:00 UTC is noon in Berlin summer time.
  LocalDateTime summer = ToLocalDateTime(1719828000);
  EXPECT_EQ(FormatLocalDateTime(summer), "2024-07-01 12:00:00");
  EXPECT_TRUE(summer.daylightSaving);
  EXPECT_EQ(summer.weekday, 1);
  // Days of the year count from 1: the six months before July have 182 days in 2024.
  EXPECT_EQ(summer.yearDay, 183);
  EXPECT_EQ(ToEpochSeconds(summer), 1719828000);
}

TEST_F(DateTime, DaysAreCalendarDaysEvenAcrossADaylightSavingChange) {
  // 2024-03-31 had 23 hours in Berlin.
  EXPECT_EQ(StartOfLocalDay(LocalDate{2024, 4, 1}) - StartOfLocalDay(LocalDate{2024, 3, 31}), 23 * 3600);
  // Only 23 hours and 2 seconds pass here, yet two midnights are crossed; dividing the seconds by
  // 86400 would give 0.
  EXPECT_EQ(LocalDaysBetween(At(2024, 3, 30, 23, 59, 59), At(2024, 4, 1, 0, 0, 1)), 2);
  EXPECT_EQ(LocalDaysBetween(At(2024, 3, 31, 0, 0, 0), At(2024, 3, 31, 23, 59, 59)), 0);
  EXPECT_EQ(LocalDaysBetween(At(2024, 10, 27, 0, 30, 0), At(2024, 10, 28, 0, 30, 0)), 1) << "25-hour day";
  EXPECT_EQ(LocalDaysBetween(At(2024, 5, 3, 8, 0, 0), At(2024, 5, 1, 20, 0, 0)), -2) << "clock set back";
  // Midnight came before the clock change, so only 14.5 hours have passed by 15:30. Subtracting
  // the time of day would land on 23:00 of the day before.
  EXPECT_EQ(StartOfLocalDay(At(2024, 3, 31, 15, 30, 0)), At(2024, 3, 31, 0, 0, 0));
}

TEST_F(DateTime, AddDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    LocalDate from;
    int days;
    LocalDate expected;
  };
  const Case cases[] = {
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2024, 2, 28}, 2, {2024, 3, 1}},   {{2023, 2, 28}, 1, {2023, 3, 1}},
      {{2023, 12, 31}, 1, {2024, 1, 1}}, {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2024, 1, 1}, 366, {2025, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddDays(c.from, c.days), c.expected) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    // The same table checks the inverse: the distance between both dates is the number of days
    // added.
    EXPECT_EQ(DaysBetween(c.from, c.expected), c.days);
  }
  EXPECT_EQ(DaysBetween({2024, 1, 31}, {2024, 1, 32}), 1) << "an out-of-range day carries into the next month";
}

TEST_F(DateTime, NowFollowsTheInjectableWallClock) {
  // Keeps real time passing during the test from disturbing the exact comparisons.
  Clock::UseVirtualRealTime(true);
  std::int64_t late = At(2024, 12, 31, 23, 59, 0);
  Clock::SetEpochSeconds(static_cast<double>(late));
  EXPECT_EQ(NowEpochSeconds(), late);
  EXPECT_EQ(FormatLocalDateTime(NowLocal()), "2024-12-31 23:59:00");
  // 23:59:00 plus 90 seconds is 00:00:30 on New Year's Day.
  Clock::AdvanceRealTime(90);
  EXPECT_EQ(TodayLocal(), (LocalDate{2025, 1, 1}));
  EXPECT_EQ(LocalDaysBetween(late, NowEpochSeconds()), 1);
}

TEST_F(DateTime, FormattedTextReadsBackAndAnythingElseIsRefused) {
  LocalDateTime parsed;
  ASSERT_TRUE(ParseLocalDateTime("2024-07-01 12:00:00", parsed));
  EXPECT_EQ(ToEpochSeconds(parsed), 1719828000);
  // The weekday, day of the year and daylight-saving flag are not in the text; parsing works them
  // out.
  EXPECT_EQ(parsed.weekday, 1);
  EXPECT_EQ(parsed.yearDay, 183);
  EXPECT_TRUE(parsed.daylightSaving);

  for (const char* bad : {"", "2024-07-01", "2024-07-01T12:00:00", "2024-02-30 12:00:00", "2024-13-01 12:00:00",
                          "2024-07-01 24:00:00", "2024-07-01 12:00:00 ", "+024-07-01 12:00:00", "2024-07-01 12:0a:00"}) {
    // The odd year shows whether a refused text has written to the output.
    LocalDateTime untouched;
    untouched.year = 1999;
    EXPECT_FALSE(ParseLocalDateTime(bad, untouched)) << bad;
    EXPECT_EQ(untouched.year, 1999) << bad;
  }
}

}  // namespace
}  // namespace plat
