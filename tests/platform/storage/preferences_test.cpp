/*
 * Tests the SQLite-backed preference store, from typed values in one Preferences object to the
 * PreferenceStore that serves Prefs() for a run. Most tests write through one object, let it close
 * at the end of a block, and read the file through a second one, which shows what reached the
 * disk. Others put damage, a folder or a lock in the way and check whether Open starts afresh,
 * falls back to memory or waits. Open's result and Durable tell a store on disk from one in
 * memory, and the errors are read through a LogRecorder.
 */
#include "platform/storage/preference_store.h"
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/core/clock.h"
#include "platform/storage/data_folders.h"
#include "storage_fixtures.h"
#include "testkit/faulty_disk.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testkit::LogRecorder;
using testkit::ReadFile;
using testkit::RunUnprivileged;
using testkit::WriteFile;
using Entries = std::vector<std::pair<std::string, Preferences::Value>>;

class PreferencesTest : public ::testing::Test {
 protected:
  fs::path file() const { return tmp / "prefs.sqlite"; }
  testkit::TempDir tmp;
};

TEST_F(PreferencesTest, ValuesSurviveReopeningWithTheirTypes) {
  const std::string tricky = "it's \"quoted\"'); DROP TABLE prefs; --";
  const std::string unicode = "Sprache: 日本語 ✓ 🎯";
  {
    // This block must end before the file is opened again, so that the values below come from disk
    // and not from this object.
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_TRUE(p.Durable());
    EXPECT_TRUE(p.SetInt("curLevel", 12));
    EXPECT_TRUE(p.SetInt("min", INT_MIN));
    EXPECT_TRUE(p.SetInt("max", INT_MAX));
    EXPECT_TRUE(p.SetString("daily_reset", "{\"day\":3}"));
    EXPECT_TRUE(p.SetString(tricky, unicode));
    EXPECT_TRUE(p.SetString("empty", ""));
    EXPECT_TRUE(p.SetInt("sfx_mute", 1));
    EXPECT_TRUE(p.SetInt("sfx_mute", 0));  // overwrite
  }
  Preferences p;
  ASSERT_TRUE(p.Open(file()));
  EXPECT_EQ(p.GetInt("curLevel"), 12);
  EXPECT_EQ(p.GetInt("min"), INT_MIN);
  EXPECT_EQ(p.GetInt("max"), INT_MAX);
  // The default of 7 tells a stored 0 from an absent key; the empty string below is checked the
  // same way.
  EXPECT_EQ(p.GetInt("sfx_mute", 7), 0);
  EXPECT_EQ(p.GetString("daily_reset"), "{\"day\":3}");
  EXPECT_EQ(p.GetString(tricky), unicode);
  EXPECT_TRUE(p.HasKey("empty"));
  EXPECT_EQ(p.GetString("empty", "default"), "");
  // Eight integer and string sets leave seven keys, because sfx_mute was written twice.
  EXPECT_EQ(p.All().size(), 7u) << "the quoted key must not have touched the table";
}

TEST_F(PreferencesTest, AbsentKeysAndMismatchedTypesGiveTheDefault) {
  Preferences p;
  ASSERT_TRUE(p.Open(file()));
  EXPECT_EQ(p.GetInt("curLevel"), 0);
  EXPECT_EQ(p.GetInt("curLevel", 1), 1);
  EXPECT_EQ(p.GetString("langue_code"), "");
  EXPECT_EQ(p.GetString("langue_code", "en"), "en");
  EXPECT_FALSE(p.HasKey("curLevel"));

  ASSERT_TRUE(p.SetString("number_as_text", "123"));
  ASSERT_TRUE(p.SetInt("number", 5));
  EXPECT_EQ(p.GetInt("number_as_text", -1), -1) << "text is never read as an integer";
  EXPECT_EQ(p.GetString("number", "none"), "none") << "an integer is never read as text";
  EXPECT_TRUE(p.HasKey("number_as_text"));

  // The new value replaces the old one, type included, so the integer reading falls back to its
  // default from here on.
  ASSERT_TRUE(p.SetString("number", "now text"));  // a key may change type
  EXPECT_EQ(p.GetInt("number", -1), -1);
  EXPECT_EQ(p.GetString("number"), "now text");
}

TEST_F(PreferencesTest, DeleteAndListEverything) {
  Preferences p;
  ASSERT_TRUE(p.Open(file()));
  p.SetInt("b", 2);
  p.SetString("a", "one");
  p.SetInt("c", 3);
  // Set as b, a, c and listed as a, b, c: the list is ordered by key. Integers come back as 64-bit
  // values.
  EXPECT_EQ(p.All(), (Entries{{"a", std::string("one")}, {"b", std::int64_t{2}}, {"c", std::int64_t{3}}}));
  EXPECT_TRUE(p.DeleteKey("b"));
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(p.DeleteKey("never-there"));
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_EQ(p.All().size(), 2u);
  EXPECT_TRUE(p.DeleteAll());
  EXPECT_TRUE(p.All().empty());
}

// A store edited by hand may hold what the game can never write.
TEST_F(PreferencesTest, ValuesTheGameCannotUseReadAsDefault) {
  { Preferences p; ASSERT_TRUE(p.Open(file())); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Written through SQLite directly, since SetInt and SetString cannot produce these. The table
  // exists because the store was opened and closed once above.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('huge', 1099511627776), ('real', 2.5), ('blob', x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Preferences p;
  ASSERT_TRUE(p.Open(file()));
  // 1099511627776 is 2^40, beyond an int. Cutting it to 32 bits would give 0, so the -1 shows that
  // it is refused, not truncated.
  EXPECT_EQ(p.GetInt("huge", -1), -1);
  EXPECT_EQ(p.GetInt("real", -1), -1);
  EXPECT_EQ(p.GetString("blob", "d"), "d");
  // The list is wider than GetInt: it keeps the 64-bit integer as it stands, but leaves out the
  // real number and the blob.
  EXPECT_EQ(p.All(), (Entries{{"huge", std::int64_t{1099511627776}}}));
}

// Returns the bytes of a sound store and removes the file. 300 values of 200 characters are 60000
// bytes, enough to spread over many pages, so that a cut or a damaged page hits real content.
std::string ValidStoreBytes(const fs::path& file) {
  {
    Preferences p;
    p.Open(file);
    for (int i = 0; i < 300; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }  // closing checkpoints the WAL into the file
  std::string bytes = ReadFile(file);
  fs::remove(file);
  return bytes;
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const std::string valid = ValidStoreBytes(tmp / "scratch.sqlite");
  ASSERT_GT(valid.size(), 16384u);
  std::string corruptPage = valid;
  // Overwrites bytes 4104 to 4295, 192 in all. The start of the file stays intact, so the header
  // still looks like a database and the damage has to be found further in.
  for (size_t i = 4096 + 8; i < 4096 + 200; ++i) corruptPage[i] = static_cast<char>(0xA5 ^ i);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", std::string(5000, '\x5a') + "not a database"},
      {"truncated header", valid.substr(0, 60)},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"corrupt page", corruptPage},
  };
  testkit::StillClock clock(1700000000);  // the set-aside copies are named after this second
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder per case keeps the set-aside names apart; in a shared one the second copy would get
    // a suffix.
    testkit::TempDir folder;
    fs::path store = folder / "prefs.sqlite";
    WriteFile(store, c.bytes);
    LogRecorder log;
    Preferences p;
    // Damage does not count as a failed open: the result is a durable, empty store under the old
    // name, with one error logged.
    EXPECT_TRUE(p.Open(store));
    EXPECT_TRUE(p.Durable());
    EXPECT_TRUE(p.All().empty());
    EXPECT_TRUE(p.SetInt("curLevel", 4));
    EXPECT_EQ(p.GetInt("curLevel"), 4);

    fs::path aside = folder / "prefs.sqlite.damaged-1700000000";
    // Compared byte for byte, so the file must be moved before anything is repaired or written in
    // it.
    EXPECT_EQ(ReadFile(aside), c.bytes) << "the damaged file is kept as it was";
    std::vector<std::string> errors = log.Of(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(store.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
  }
}

TEST_F(PreferencesTest, SecondDamageInTheSameSecondKeepsBothCopies) {
  testkit::StillClock clock(1700000000);  // the set-aside copies are named after this second
  for (const char* garbage : {"first garbage, long enough to be no database at all......................................",
                              "second garbage, long enough to be no database at all....................................."}) {
    // In the second round this overwrites the fresh store the first one left, which was closed
    // when p went out of scope.
    WriteFile(file(), garbage);
    Preferences p;
    EXPECT_TRUE(p.Open(file()));
  }
  EXPECT_EQ(ReadFile(tmp / "prefs.sqlite.damaged-1700000000").substr(0, 5), "first");
  // The name with the second in it is already taken, so the next copy gets "-2" and the first is
  // not overwritten.
  EXPECT_EQ(ReadFile(tmp / "prefs.sqlite.damaged-1700000000-2").substr(0, 6), "second");
}

// The one error that opening `store` logs.
std::string ErrorOf(const fs::path& store) {
  LogRecorder log;
  Preferences p;
  p.Open(store);
  std::vector<std::string> errors = log.Of(LogLevel::Error);
  // With any other number of errors the count is returned as text, so a caller's search fails with
  // a readable reason.
  return errors.size() == 1 ? errors[0] : "<" + std::to_string(errors.size()) + " errors>";
}

TEST_F(PreferencesTest, UnusableLocationFallsBackToMemoryAndMovesNothing) {
  WriteFile(tmp / "a-file", "x");
  fs::create_directories(tmp / "dir-in-the-way" / "prefs.sqlite");
  // In the first path a file stands where the folder must be; in the second a folder stands where
  // the store file must be.
  for (fs::path store : {tmp / "a-file" / "prefs.sqlite", tmp / "dir-in-the-way" / "prefs.sqlite"}) {
    SCOPED_TRACE(store.string());
    LogRecorder log;
    Preferences p;
    // False here means "not on disk" and not "unusable": the store is open in memory, and sets and
    // gets work until it closes.
    EXPECT_FALSE(p.Open(store));
    EXPECT_TRUE(p.IsOpen());
    EXPECT_FALSE(p.Durable());
    EXPECT_TRUE(p.SetString("langue_code", "fr"));
    EXPECT_EQ(p.GetString("langue_code"), "fr");
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Error)[0].find(store.string()), std::string::npos);
  }
  EXPECT_NE(ErrorOf(tmp / "dir-in-the-way" / "prefs.sqlite").find("it is a folder, not a file"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(tmp / "dir-in-the-way" / "prefs.sqlite"));
  // The one entry is the obstructing folder itself; a set-aside copy would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "dir-in-the-way"), {}), 1) << "nothing moved aside";
}

TEST_F(PreferencesTest, ClosedStoreRefusesSetsAndGivesDefaults) {
  Preferences p;
  LogRecorder log;
  EXPECT_FALSE(p.SetInt("curLevel", 2));
  EXPECT_EQ(p.GetInt("curLevel", 9), 9);
  // The one error is from the refused set; reading a closed store gives the default without
  // logging.
  EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u);
  ASSERT_TRUE(p.Open(file()));
  p.SetInt("curLevel", 2);
  p.Close();
  EXPECT_FALSE(p.HasKey("curLevel"));
}

// The state dump reads the store from a log subscriber; an error the store itself reports,
// here while the process store opens a damaged file, must not lock it out.
TEST_F(PreferencesTest, LogSubscriberMayReadTheStoreWhileItReportsAnError) {
  DataFolders::ScopedWritable restore;
  ASSERT_EQ(DataFolders::SetWritable(tmp / "data"), "");
  PreferenceStore run;
  // Written before the first use of Prefs(), which opens the file lazily; the damage is therefore
  // found inside the SetInt below.
  WriteFile(tmp / "data" / "prefs.sqlite", std::string(4096, 'x'));
  // An impossible count, so that the 0 expected later proves the subscriber ran.
  size_t seen = 99;
  int id = Log::Subscribe([&](LogLevel level, const std::string&) {
    if (level == LogLevel::Error) seen = Prefs().All().size();
  });
  // The calls nest: SetInt opens the store, the open logs the damage, and the subscriber calls
  // All() on the same store before the key is written, hence 0 entries.
  EXPECT_TRUE(Prefs().SetInt("curLevel", 1));
  EXPECT_EQ(seen, 0u) << "the subscriber saw the fresh store";
  Preferences closed;
  Log::Unsubscribe(id);
  // The same nesting on a store that was not opened: SetInt logs its refusal, and the subscriber
  // calls HasKey on that object from inside the call.
  id = Log::Subscribe([&](LogLevel, const std::string&) { seen = closed.HasKey("curLevel") ? 1 : 0; });
  EXPECT_FALSE(closed.SetInt("curLevel", 2));
  EXPECT_EQ(seen, 0u);
  Log::Unsubscribe(id);
}

// The child writes keys one by one and acknowledges each through a pipe once its set returned;
// it is killed mid-stream. Every acknowledged write must be in the file afterwards.
TEST_F(PreferencesTest, EveryAcknowledgedWriteSurvivesAKill) {
  constexpr int kAcksBeforeKill = 100;
  constexpr int kStreamLength = 1000000;  // far more than it can write before the kill
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Preferences p;
    // Each failure has its own exit code, which shows in the status printed below. _exit ends the
    // child without running the parent's test cleanup in it.
    if (!p.Open(file())) _exit(2);
    for (int i = 0; i < kStreamLength; ++i) {
      if (!p.SetInt("key" + std::to_string(i), i * 7)) _exit(3);
      // Sent after SetInt has returned, so a number in the pipe stands for a write the store has
      // already confirmed.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
  }
  // The parent must give up its own write end, or the read loop after the kill would wait for more
  // instead of seeing the end of the pipe.
  close(fds[1]);
  int lastAck = -1, ack = 0;
  while (lastAck < kAcksBeforeKill - 1 && read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) lastAck = ack;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that stopped by itself would have left the loop early, and the test would say nothing
  // about a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
  while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) lastAck = ack;  // acks sent before dying
  close(fds[0]);
  ASSERT_GE(lastAck, kAcksBeforeKill - 1);

  Preferences p;
  ASSERT_TRUE(p.Open(file()));
  int missing = 0;
  // Runs up to and including the last acknowledged number. One more write may have landed without
  // its acknowledgement; it is not checked, as either outcome is allowed.
  for (int i = 0; i <= lastAck; ++i) {
    if (p.GetInt("key" + std::to_string(i), -1) != i * 7) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << lastAck + 1 << " acknowledged writes";
}

// Another program (a second game starting, a tool) may be switching the same fresh file to its
// WAL journal at the same moment, and SQLite's busy timeout does not wait for a reader that
// wants to write: the open waits for it rather than keeping this run's preferences in memory.
TEST_F(PreferencesTest, AnOpenWaitsForAnotherOpenerOfTheFreshFile) {
  testkit::FaultyDisk disk("prefs.sqlite");
  // The first three write locks on the store are refused, so an open that gave up at once would
  // fall back to memory.
  disk.RefuseWriteLocks(3);
  {
    Preferences p;
    EXPECT_TRUE(p.Open(file()));
    EXPECT_TRUE(p.Durable());
    EXPECT_TRUE(p.SetInt("curLevel", 4));
  }
  // All three refusals were used up, so the open did run into the lock and tried again.
  EXPECT_EQ(disk.refusedLocks(), 3);
  Preferences next;
  ASSERT_TRUE(next.Open(file()));
  EXPECT_EQ(next.GetInt("curLevel"), 4);
}

TEST_F(PreferencesTest, RunStoreOpensLazilyInTheWritableFolderAndClosesWithTheRun) {
  DataFolders::ScopedWritable restore;
  ASSERT_EQ(DataFolders::SetWritable(tmp / "data"), "");
  {
    PreferenceStore run;
    // The first use of Prefs() is what opens the file; the PreferenceStore above has only to
    // exist.
    EXPECT_TRUE(Prefs().SetInt("curLevel", 3));
    EXPECT_EQ(Prefs().File(), fs::canonical(tmp / "data") / "prefs.sqlite");
  }
  {
    PreferenceStore next;
    EXPECT_EQ(Prefs().GetInt("curLevel"), 3) << "the next run reads what the last one wrote";
  }
  // Both stores ended with their blocks, so there is none left to find.
  EXPECT_EQ(PreferenceStore::Find(), nullptr) << "no store outlives its run";
}

}  // namespace
}  // namespace plat
