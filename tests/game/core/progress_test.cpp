// Player progress, the daily record, the play-time stopwatch and the time tools, on a store of
// their own and a wall clock set by each test (in a zone nine hours east of UTC, so that local
// calendar days and UTC days differ). Each test is one engine run, so the managers and the time
// cache start fresh in every test.
#include <gtest/gtest.h>

#include <string>

#include "testkit/sandboxes.h"
#include "game/core/daily_reset_model.h"
#include "game/core/preference_keys.h"
#include "game/core/time_gap_mgr.h"
#include "game/core/time_utils.h"
#include "game/core/user_data_mgr.h"

namespace tangent {
namespace {

using testkit::ClockSandbox;

class ProgressTest : public testkit::EngineTest {
 protected:
  testkit::PrefsSandbox prefs;
  ClockSandbox clock;
  plat::Preferences& store() { return plat::Prefs(); }
  // Builds the stored text exactly, with its key order and no blanks, because the tests compare
  // whole strings. The zero defaults for joins and sign are those of a fresh day.
  std::string RecordText(int loginDay, std::int64_t lastLogin, int joins = 0, int sign = 0) {
    return "{\"LoginDay\":" + std::to_string(loginDay) + ",\"LastLoginUtc\":" + std::to_string(lastLogin) +
           ",\"JoinGameCnt\":" + std::to_string(joins) + ",\"HasSign\":" + std::to_string(sign) + "}";
  }
};

TEST_F(ProgressTest, FirstStartWithAnEmptyStoreBeginsAtLevelOneWithAFreshDailyRecord) {
  testkit::LogRecorder log;
  std::int64_t now = ClockSandbox::SetLocal(2024, 3, 10, 9, 30);
  UserDataMgr::inst().Init();
  DailyResetModel::inst().DailyInitData();

  EXPECT_EQ(log.Count(plat::LogLevel::Info, "UserDataMgr.init"), 1);
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 1);
  // The default of -1 can't be mistaken for a level, so a key that was never written fails the
  // check.
  EXPECT_EQ(store().GetInt("curLevel", -1), 1) << "written back at once";
  EXPECT_EQ(store().GetString("daily_reset"), RecordText(1, now));
  EXPECT_EQ(DailyResetModel::inst().LoginDay(), 1);
}

TEST_F(ProgressTest, StoredLevelIsReadAndSavedLevelsAreWrittenAtOnce) {
  store().SetInt("curLevel", 7);
  UserDataMgr::inst().Init();
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 7);
  UserDataMgr::inst().saveLevel(8);
  EXPECT_EQ(store().GetInt("curLevel"), 8);
  // Changes the store behind the manager's back, to tell a fresh read from a value kept in memory.
  store().SetInt("curLevel", 3);
  UserDataMgr::inst().Init();
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 3) << "Init reads the store again";
}

// A store edited by hand (or by an older game) may hold any number: a level below 1 plays level
// 1 and one past the last plays the last, and the repaired level is written back.
TEST_F(ProgressTest, AStoredLevelOutOfBoundsIsRepairedAndWrittenBack) {
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int. The last
  // pair checks that the upper bound itself is left alone.
  const std::pair<int, int> cases[] = {{-5, 1}, {-2147483647 - 1, 1}, {1000000, 999999}, {2147483647, 999999}, {999999, 999999}};
  for (auto [stored, played] : cases) {
    store().SetInt("curLevel", stored);
    UserDataMgr::inst().Init();
    EXPECT_EQ(UserDataMgr::inst().getCurLevel(), played) << stored;
    EXPECT_EQ(store().GetInt("curLevel"), played) << stored;
  }
  UserDataMgr::inst().saveLevel(-3);
  EXPECT_EQ(store().GetInt("curLevel"), 1) << "a level is never saved out of bounds";
  // Going past the last level stays on it, so the result of NextLevel is within bounds here
  // without another clamp.
  EXPECT_EQ(UserDataMgr::NextLevel(UserDataMgr::MAX_LEVEL), UserDataMgr::MAX_LEVEL);
  EXPECT_EQ(UserDataMgr::NextLevel(18), 19);
}

TEST_F(ProgressTest, DayChangesCountLocalCalendarDaysWhateverTheTimeOfDay) {
  struct Case {
    const char* what;
    int day, hour, minute;  // the new start, in March 2024, local time
    int loginDay;
    bool changed;
  };
  // The record's last day change: 2024-03-10 23:30 local (14:30 UTC).
  const Case cases[] = {
      {"same day, later", 10, 23, 59, 3, false},
      {"next day, just after midnight", 11, 0, 1, 4, true},
      {"two dates later, 24 h 40 min on", 12, 0, 10, 5, true},
      {"clock set back", 9, 12, 0, 3, false},
  };
  // LoginDay grows by the number of local dates passed, not by starts or by 24-hour spans: 24 h 40
  // min touches two new dates and turns 3 into 5. The step from 23:30 to 00:01 stays within one
  // UTC day (14:30 to 15:01), so counting UTC days would miss it. A new day also sets joins and
  // sign back to 0, while an unchanged day, or a clock set back, leaves the stored text as it was.
  for (const Case& c : cases) {
    std::int64_t last = ClockSandbox::SetLocal(2024, 3, 10, 23, 30);
    std::string stored = RecordText(3, last, 5, 1);
    store().SetString("daily_reset", stored);
    std::int64_t now = ClockSandbox::SetLocal(2024, 3, c.day, c.hour, c.minute);
    DailyResetModel::inst().DailyInitData();
    EXPECT_EQ(DailyResetModel::inst().LoginDay(), c.loginDay) << c.what;
    EXPECT_EQ(store().GetString("daily_reset"), c.changed ? RecordText(c.loginDay, now) : stored) << c.what;
  }
}

TEST_F(ProgressTest, StoredTextThatIsNotARecordIsReplacedByAFreshOne) {
  // The cases cover text that does not parse, JSON that is not an object, a field of the wrong
  // type and a negative time. The recorder is made anew for each, so a count of 1 belongs to that
  // text alone.
  for (const char* bad : {"not json", "[1,2]", "null", "{\"LoginDay\":\"three\"}", "{\"LastLoginUtc\":-4}"}) {
    testkit::LogRecorder log;
    store().SetString("daily_reset", bad);
    std::int64_t now = ClockSandbox::SetLocal(2024, 5, 1, 8, 0);
    DailyResetModel::inst().DailyInitData();
    EXPECT_EQ(log.Count(plat::LogLevel::Error, "\"daily_reset\""), 1) << bad;
    EXPECT_EQ(log.Count(plat::LogLevel::Error, bad), 1) << "the old text is kept in the log: " << bad;
    EXPECT_EQ(store().GetString("daily_reset"), RecordText(1, now)) << bad;
    EXPECT_EQ(DailyResetModel::inst().LoginDay(), 1) << bad;
  }
}

TEST_F(ProgressTest, FlagsCountAsSetOnlyWhenStoredAsOne) {
  struct Case {
    std::optional<int> stored;
    bool set;
  };
  for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    // Each case starts from an absent key, or the value of the case before would still be read
    // when `stored` is empty. A non-zero number other than 1 counts as not set.
    store().DeleteKey("sfx_mute");
    if (c.stored) store().SetInt("sfx_mute", *c.stored);
    EXPECT_EQ(PrefsKeys::ReadFlag(PrefsKeys::SFX_MUTE), c.set) << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_F(ProgressTest, PausesAndNoGameStretchesAreTakenOffThePlayTime) {
  testkit::LogRecorder log;
  TimeGapMgr& gap = TimeGapMgr::inst();
  ClockSandbox::SetLocal(2024, 3, 10, 12, 0);
  gap.BeginRecord();
  ClockSandbox::AdvanceWall(10);
  gap.OnAppPause(true);
  ClockSandbox::AdvanceWall(30);
  gap.OnAppPause(false);
  ClockSandbox::AdvanceWall(5);
  // CountTime takes the start as local date-time text, here a moment 45 seconds ago: 10 s of play,
  // 30 s of pause and 5 s of play.
  EXPECT_EQ(gap.CountTime(plat::FormatLocalDateTime(plat::ToLocalDateTime(plat::NowEpochSeconds() - 45))), 45);
  // Play time is the time since BeginRecord less the stretches outside play, so 15 seconds are
  // left.
  EXPECT_EQ(gap.GetTotalGameTime(), 45 - 30);
  ClockSandbox::AdvanceWall(5);
  // The earlier resume used up the pause start. Were it kept, this call would count the 30 seconds
  // again, plus the 10 seconds since.
  gap.OnAppPause(false);  // a second resume with no pause since: nothing more is outside play
  EXPECT_EQ(gap.GetTotalGameTime(), 50 - 30);
  EXPECT_EQ(gap.nogameTimeVal(), 30);
  gap.OnAppPause(true);
  ClockSandbox::AdvanceWall(4);
  gap.OnAppPause(false);
  EXPECT_EQ(gap.GetTotalGameTime(), 54 - 34) << "a new pause counts again";

  // Starts over: the 34 seconds collected so far are dropped too, which is why the no-game total
  // further down is 20 and not 54.
  gap.BeginRecord();
  EXPECT_EQ(gap.GetTotalGameTime(), 0);
  gap.OnNogameTimeBegin();
  ClockSandbox::AdvanceWall(20);
  gap.OnNogameTimeEnd();
  gap.OnNogameTimeEnd();
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "没有对应的开始记录时间!!!"), 1);
  EXPECT_EQ(gap.nogameTimeVal(), 20) << "the unmatched end changes nothing";
  // Gives the plain time since the segment began: 20, although all of it lay outside play.
  EXPECT_EQ(gap.GetLastRecordTimeAndClear(), 20);
  ClockSandbox::AdvanceWall(7);
  EXPECT_EQ(gap.GetLastRecordTimeAndClear(), 7) << "a new segment starts at each call";
}

TEST_F(ProgressTest, UtcSecondIsCachedForOneSecondOfRealTime) {
  std::int64_t now = ClockSandbox::SetLocal(2024, 3, 10, 12, 0);
  EXPECT_EQ(TimeUtils::UtcSecond(), static_cast<std::uint32_t>(now));
  // Only the wall clock jumps here. The age of the cached value is measured in real time, so the
  // jump alone does not refresh it.
  plat::Clock::SetEpochSeconds(static_cast<double>(now + 3600));  // the wall clock jumps
  plat::Clock::AdvanceRealTime(0.9);
  EXPECT_EQ(TimeUtils::UtcSecond(), static_cast<std::uint32_t>(now)) << "within the second: cached";
  plat::Clock::AdvanceRealTime(0.2);
  // 0.9 s and 0.2 s make 1.1 s, past the one-second limit, so the clock is read again. Advancing
  // real time moves the wall clock as well, hence the extra second once the fraction is cut off.
  EXPECT_EQ(TimeUtils::UtcSecond(), static_cast<std::uint32_t>(now + 3600 + 1));
  EXPECT_EQ(TimeUtils::SecondsSinceEpoch(), static_cast<double>(now + 3600 + 1));
}

TEST_F(ProgressTest, EpochConversionsTakeReadingsAsTheyStandAndGiveLocalTime) {
  plat::LocalDateTime reading;
  reading.year = 1970;
  reading.month = 1;
  reading.day = 2;
  reading.hour = 1;
  // One day and one hour, 90000. Treating the reading as local time would take nine hours off and
  // give 57600.
  EXPECT_EQ(TimeUtils::ToEpochSeconds(reading), 86400.0 + 3600.0) << "no time-zone conversion";
  // This direction does apply the zone, so the two functions are not inverses here: second 0
  // becomes 09:00, which ToEpochSeconds would turn into 32400.
  plat::LocalDateTime local = TimeUtils::FromEpochSeconds(0);
  EXPECT_EQ(local.hour, 9) << "the epoch at nine hours east";
  EXPECT_EQ(local.day, 1);
}

}  // namespace
}  // namespace tangent
