// A store file that is damaged, of another shape, or cannot be written: what the player had
// stays where it can be found, and what the run does counts for the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "platform/core/clock.h"
#include "platform/storage/preferences.h"
#include "storage_fixtures.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testkit::LogRecorder;
using testkit::ReadFile;
using testkit::RunUnprivileged;
using testkit::WriteFile;

void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The value under `key` as SQLite reads it from `file` and whatever journal lies beside it.
std::string ValueIn(const fs::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::string value = "<absent>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) value = "<cannot open>";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) != SQLITE_OK) {
    value = std::string("<") + sqlite3_errmsg(db) + ">";
  }
  sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
  if (s && sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

fs::path WithSuffix(fs::path file, const char* suffix) { return file += suffix; }

class StoreRecoveryTest : public ::testing::Test {
 protected:
  testkit::StillClock clock{1700000000};  // the set-aside files are named after this second
  fs::path store() const { return tmp / "prefs.sqlite"; }
  fs::path aside() const { return tmp / "prefs.sqlite.damaged-1700000000"; }
  testkit::TempDir tmp;
};

// The newest write sits in the WAL when the database file's middle pages are damaged: the set-
// aside database and its WAL must open together and still hold that write.
TEST_F(StoreRecoveryTest, DamagedStoreIsSetAsideWithItsWalUntouched) {
  {
    Preferences p;
    ASSERT_TRUE(p.Open(store()));
    for (int i = 0; i < 300; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // a run that was killed
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('zz-newest', 'in the WAL')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(WithSuffix(store(), "-wal")));
  ASSERT_TRUE(fs::exists(WithSuffix(store(), "-shm")));

  std::string database = ReadFile(store());
  const size_t middle = database.size() / 4096 / 2 * 4096;
  ASSERT_GT(middle, 4096u);
  for (size_t i = middle + 8; i < middle + 400; ++i) database[i] = static_cast<char>(0xA5 ^ i);
  WriteFile(store(), database);
  const std::string wal = ReadFile(WithSuffix(store(), "-wal"));

  LogRecorder log;
  Preferences p;
  EXPECT_TRUE(p.Open(store()));
  EXPECT_TRUE(p.Durable());
  EXPECT_FALSE(p.HasKey("zz-newest")) << "the old WAL must not be replayed into the fresh store";
  ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Of(LogLevel::Error)[0].find("damaged"), std::string::npos) << log.Of(LogLevel::Error)[0];
  p.Close();

  EXPECT_EQ(ReadFile(aside()), database);
  EXPECT_EQ(ReadFile(WithSuffix(aside(), "-wal")), wal);
  EXPECT_FALSE(fs::exists(WithSuffix(aside(), "-shm"))) << "the old WAL's index is no part of the copy";
  EXPECT_EQ(ValueIn(aside(), "zz-newest"), "in the WAL");
}

// A table that the store cannot use is no better next run: it is set aside like damage, and
// the fresh store is durable from then on rather than kept in memory run after run.
TEST_F(StoreRecoveryTest, PrefsTableOfAnotherShapeCountsAsDamaged) {
  const char* shapes[] = {
      "CREATE TABLE prefs(name TEXT, data BLOB, stamp INTEGER); INSERT INTO prefs VALUES('curLevel', x'07', 1)",
      "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('curLevel', 7)",  // no key to update on
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    testkit::TempDir folder;
    fs::path file = folder / "prefs.sqlite";
    Exec(file, shape);
    {
      LogRecorder log;
      Preferences p;
      EXPECT_TRUE(p.Open(file));
      EXPECT_TRUE(p.Durable());
      EXPECT_TRUE(p.SetInt("curLevel", 4));
      ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
      EXPECT_NE(log.Of(LogLevel::Error)[0].find("damaged"), std::string::npos) << log.Of(LogLevel::Error)[0];
    }
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite.damaged-1700000000"));
    LogRecorder log;
    Preferences next;
    EXPECT_TRUE(next.Open(file));
    EXPECT_EQ(next.GetInt("curLevel"), 4);
    EXPECT_TRUE(log.Of(LogLevel::Error).empty());
  }
}

// What a store that cannot be written shows a run: its own values, then the run's sets.
struct UnwritableRun {
  bool opened = true, durable = true;
  int storedLevel = 0, levelAfterSet = 0;
  std::string newKey;
  std::vector<std::string> warnings, errors;
};

UnwritableRun RunOn(const fs::path& file) {
  LogRecorder log;
  UnwritableRun run;
  Preferences p;
  run.opened = p.Open(file);
  run.durable = p.Durable();
  run.storedLevel = p.GetInt("curLevel", -1);
  p.SetInt("curLevel", 9);
  p.SetString("langue_code", "fr");
  run.levelAfterSet = p.GetInt("curLevel", -1);
  run.newKey = p.GetString("langue_code", "<absent>");
  run.warnings = log.Of(LogLevel::Warning);
  run.errors = log.Of(LogLevel::Error);
  return run;
}

void ExpectKeptInMemory(const UnwritableRun& run, const fs::path& file, const std::string& reason) {
  EXPECT_FALSE(run.opened);
  EXPECT_FALSE(run.durable);
  EXPECT_EQ(run.storedLevel, 3) << "the stored values are read";
  EXPECT_EQ(run.levelAfterSet, 9) << "the run's own sets count for the run";
  EXPECT_EQ(run.newKey, "fr");
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.warnings.size(), 1u) << "one warning at start, none per set";
  EXPECT_NE(run.warnings[0].find(file.string()), std::string::npos) << run.warnings[0];
  EXPECT_NE(run.warnings[0].find(reason), std::string::npos) << run.warnings[0];
}

// A store written by a newer SQLite (write version 3 in its header) may be read, not written:
// no permission bit is involved, so this holds for root too.
TEST_F(StoreRecoveryTest, StoreOfANewerFormatIsReadAndTheRunKeepsItsChanges) {
  {
    Preferences p;
    ASSERT_TRUE(p.Open(store()));
    p.SetInt("curLevel", 3);
  }
  std::string bytes = ReadFile(store());
  bytes[18] = 3;  // write version: newer than this SQLite writes
  bytes[19] = 1;  // read version: legacy journal, readable
  WriteFile(store(), bytes);

  ExpectKeptInMemory(RunOn(store()), store(), "reading only");
  EXPECT_EQ(ReadFile(store()), bytes) << "nothing is written to it";
}

struct Unwritable {
  const char* what;
  fs::perms file, folder;
  const char* reason;
};

// Permission bits bind only a user other than root, so the store runs in a child that is one.
TEST_F(StoreRecoveryTest, StoreThatCannotBeWrittenSaysWhyAndKeepsTheRunsChanges) {
  const Unwritable cases[] = {
      {"no permission", fs::perms(0444), fs::perms(0777), "no permission to write it"},
      {"read-only folder", fs::perms(0666), fs::perms(0555), "is read-only"},
  };
  for (const Unwritable& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path folder = tmp / c.what, file = folder / "prefs.sqlite";
    {
      Preferences p;
      ASSERT_TRUE(p.Open(file));
      p.SetInt("curLevel", 3);
    }
    const std::string before = ReadFile(file);
    fs::permissions(tmp.path(), fs::perms(0755));
    fs::permissions(file, c.file);
    fs::permissions(folder, c.folder);

    UnwritableRun run;
    std::string why;
    auto facts = RunUnprivileged(
        [&] {
          UnwritableRun r = RunOn(file);
          std::vector<std::string> lines = {std::to_string(r.opened), std::to_string(r.durable),
                                            std::to_string(r.storedLevel), std::to_string(r.levelAfterSet), r.newKey};
          for (auto& w : r.warnings) lines.push_back("W" + w);
          for (auto& e : r.errors) lines.push_back("E" + e);
          return lines;
        },
        why);
    fs::permissions(folder, fs::perms(0755));
    if (!facts) GTEST_SKIP() << "needs a user that permission bits bind: " << why;
    ASSERT_GE(facts->size(), 5u);
    run.opened = (*facts)[0] == "1";
    run.durable = (*facts)[1] == "1";
    run.storedLevel = std::stoi((*facts)[2]);
    run.levelAfterSet = std::stoi((*facts)[3]);
    run.newKey = (*facts)[4];
    for (size_t i = 5; i < facts->size(); ++i) ((*facts)[i][0] == 'W' ? run.warnings : run.errors).push_back((*facts)[i].substr(1));
    ExpectKeptInMemory(run, file, c.reason);
    EXPECT_EQ(ReadFile(file), before) << "nothing is written to it";
  }
}

}  // namespace
}  // namespace plat
