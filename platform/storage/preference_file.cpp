#include "platform/storage/preference_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/clock.h"

namespace plat::preference_file {
namespace fs = std::filesystem;
namespace {

// No declared type on `value`: the column then has no affinity, so SQLite keeps each value as
// it was bound ("123" stays text, 123 stays an integer).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// The files SQLite keeps beside a database that hold its data: they belong to it and travel with
// it. Its "-shm" holds none: it only indexes the WAL for the connections open at the time, and
// whoever opens the set-aside copy builds a new one from the WAL.
constexpr std::string_view kCompanions[] = {"-wal", "-journal"};
constexpr std::string_view kIndex = "-shm";

int Primary(int rc) { return rc & 0xff; }
bool IsDamage(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }

// Runs a statement to the end; the first column of the first row goes to `firstValue`.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (first && firstValue) {
      const unsigned char* text = sqlite3_column_text(raw, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// How long an open waits for another program (a second game starting, a tool) to let go of the
// file; the same as the connection's busy timeout.
constexpr int kBusyWaitMs = 2000;

// Run, again and again while the file is busy. A statement that reads and then writes (the
// journal mode's change, the table's creation) is refused at once, without the busy timeout,
// when another connection began to write in between: a second game opening the same fresh
// file would otherwise send this one to memory for the whole run.
int RunPatiently(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  constexpr int kPauseMs = 10;
  int rc = Run(db, sql, firstValue);
  for (int waited = 0; Primary(rc) == SQLITE_BUSY && waited < kBusyWaitMs; waited += kPauseMs) {
    sqlite3_sleep(kPauseMs);
    rc = Run(db, sql, firstValue);
  }
  return rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

int PrepareAll(Connection& c) {
  int rc = SQLITE_OK;
  if ((rc = RunPatiently(c.db, kCreateTable)) != SQLITE_OK) return rc;
  if ((rc = Prepare(c.db, "SELECT value FROM prefs WHERE key = ?1", c.get)) != SQLITE_OK) return rc;
  if ((rc = Prepare(c.db,
                    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    c.set)) != SQLITE_OK)
    return rc;
  if ((rc = Prepare(c.db, "DELETE FROM prefs WHERE key = ?1", c.remove)) != SQLITE_OK) return rc;
  if ((rc = Prepare(c.db, "DELETE FROM prefs", c.removeAll)) != SQLITE_OK) return rc;
  return Prepare(c.db, "SELECT key, value FROM prefs ORDER BY key", c.all);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// An SQLite URI for the file with a query; every byte outside the unreserved set is escaped,
// so no file name can add a parameter of its own.
std::string Uri(const fs::path& file, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : fs::absolute(file).string()) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri.append(1, '%').append(1, kHex[ch >> 4]).append(1, kHex[ch & 15]);
    }
  }
  return uri.append(1, '?').append(query);
}

// Opens the file for reading only and runs its integrity check.
int OpenForReading(const fs::path& file, std::string_view query, sqlite3*& db, std::string& verdict) {
  int rc = sqlite3_open_v2(Uri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  return Run(db, "PRAGMA integrity_check(1)", &verdict);
}

// Copies every key and value of the file's table into the memory store, types as they are.
bool CopyRows(sqlite3* source, Connection& c, std::string& reason) {
  Statement rows;
  if (Prepare(source, "SELECT key, value FROM prefs", rows) != SQLITE_OK) {
    reason = std::string("its \"prefs\" table cannot be read: ") + sqlite3_errmsg(source);
    return false;
  }
  Run(c.db, "BEGIN");
  std::string failure;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_bind_value(c.set.get(), 1, sqlite3_column_value(rows.get(), 0));
    sqlite3_bind_value(c.set.get(), 2, sqlite3_column_value(rows.get(), 1));
    int written = sqlite3_step(c.set.get());
    sqlite3_reset(c.set.get());
    if (written != SQLITE_DONE) {
      failure = sqlite3_errmsg(c.db);
      break;
    }
  }
  if (failure.empty() && rc != SQLITE_DONE) failure = sqlite3_errmsg(source);
  sqlite3_clear_bindings(c.set.get());
  Run(c.db, "COMMIT");
  if (failure.empty()) return true;
  reason = "cannot copy its values: " + failure;
  return false;
}

}  // namespace

void Connection::Close() {
  get.reset(), set.reset(), remove.reset(), removeAll.reset(), all.reset();
  if (db) sqlite3_close(db);  // every statement is finalized, so this cannot be busy
  db = nullptr;
}

Opened OpenFile(const fs::path& file, Connection& c) {
  Opened out;
  auto fail = [&](int code, const std::string& what) {
    std::string message = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(code);
    c.Close();
    out.outcome = IsDamage(code) ? Outcome::Damaged : Primary(code) == SQLITE_READONLY ? Outcome::ReadOnly : Outcome::Unusable;
    out.reason = out.outcome == Outcome::ReadOnly ? "SQLite opens it for reading only: " + message : what + ": " + message;
    return out;
  };
  int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, kBusyWaitMs);  // another program may hold the write lock briefly
  // Until the file has proven to be a store, closing must not fold its WAL into it: a damaged
  // store is set aside as it was found, newest writes included.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(c.db, "main") == 1) {
    c.Close();
    return Opened{Outcome::ReadOnly, "SQLite opens it for reading only", {}};
  }

  // Checked before the journal mode is set, which would write to a damaged file. The first
  // fault is enough to know, and keeps the log line short.
  std::string verdict;
  if ((rc = RunPatiently(c.db, "PRAGMA integrity_check(1)", &verdict)) != SQLITE_OK) return fail(rc, "cannot check");
  if (verdict != "ok") {
    c.Close();
    constexpr std::string_view kHeading = "*** in database main ***\n";
    if (verdict.starts_with(kHeading)) verdict.erase(0, kHeading.size());
    return Opened{Outcome::Damaged, "integrity check failed: " + verdict, {}};
  }
  std::string mode;
  if ((rc = RunPatiently(c.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "cannot set its journal");
  if (mode != "wal") {
    out.warning = "Preferences file " + file.string() + " keeps journal mode '" + mode + "'; writes stay durable but are slower";
  }
  if ((rc = RunPatiently(c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "cannot configure");
  if ((rc = PrepareAll(c)) != SQLITE_OK) {
    // A "prefs" table of another shape is as unusable as a damaged file, and no better in a
    // later run: it is set aside like one.
    Opened failed = fail(rc, "cannot prepare the store");
    if (Primary(rc) == SQLITE_ERROR) failed.outcome = Outcome::Damaged;
    return failed;
  }
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.outcome = Outcome::Ready;
  return out;
}

bool OpenMemory(Connection& c) {
  if (sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      PrepareAll(c) != SQLITE_OK) {
    c.Close();
    return false;
  }
  return true;
}

bool CopyIntoMemory(const fs::path& file, Connection& c, std::string& reason) {
  sqlite3* source = nullptr;
  std::string verdict;
  int rc = OpenForReading(file, "mode=ro", source, verdict);
  if (Primary(rc) == SQLITE_READONLY || Primary(rc) == SQLITE_CANTOPEN) {
    // A WAL store in a folder that cannot be written cannot make its shared-memory index; read
    // as unchanging, it needs none. A store being written meanwhile is not read this way: its
    // "-wal" exists and the first attempt succeeds.
    sqlite3_close(source);
    source = nullptr;
    rc = OpenForReading(file, "immutable=1", source, verdict);
  }
  bool copied = false;
  if (rc != SQLITE_OK) {
    reason = std::string("it cannot be read either: ") + (source ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
  } else if (verdict != "ok") {
    reason = "it is damaged (" + verdict + ") and cannot be set aside";
  } else if (!OpenMemory(c)) {
    reason = "no memory for a copy";
  } else {
    // Row by row rather than page by page: a page copy would carry over whatever made the file
    // read-only (a newer format's header) and read-only the copy with it.
    copied = CopyRows(source, c, reason);
  }
  sqlite3_close(source);
  if (!copied) c.Close();
  return copied;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  std::string stem = ".damaged-" + std::to_string(Clock::EpochSecondsWhole());
  auto taken = [](const fs::path& target) {
    if (Exists(target)) return true;
    for (std::string_view side : kCompanions)
      if (Exists(WithSuffix(target, side))) return true;
    return false;
  };
  fs::path target = WithSuffix(file, stem);
  for (int n = 2; taken(target); ++n) target = WithSuffix(file, stem + "-" + std::to_string(n));

  // All or nothing: a journal left beside the fresh file would be replayed into it, and one
  // parted from its database takes the newest writes with it. What moved goes back on failure.
  std::vector<std::pair<fs::path, fs::path>> moved;
  auto move = [&](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) {
      moved.emplace_back(from, to);
      return true;
    }
    error = "cannot rename " + from.string() + ": " + ec.message();
    for (auto& [back, now] : moved) fs::rename(now, back, ec);
    return false;
  };
  if (!move(file, target)) return std::nullopt;
  for (std::string_view side : kCompanions) {
    fs::path companion = WithSuffix(file, side);
    if (Exists(companion) && !move(companion, WithSuffix(target, side))) return std::nullopt;
  }
  // Left beside the fresh store, an index of the old WAL would be taken for the new one's.
  std::error_code ec;
  fs::remove(WithSuffix(file, kIndex), ec);
  return target;
}

std::string AccessProblem(const fs::path& file) {
  auto denied = [](const fs::path& p, int mode) {
    return faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
  };
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "it is a folder, not a file";
  if (Exists(file)) {
    if (int e = denied(file, R_OK); e == EACCES) return "no permission to read it";
    if (int e = denied(file, W_OK)) {
      if (e == EROFS) return "it is on a read-only file system";
      return e == EACCES ? "no permission to write it" : std::strerror(e);
    }
  }
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (int e = denied(folder, W_OK)) {
    if (e == EROFS) return "its folder " + folder.string() + " is on a read-only file system";
    if (e == EACCES) return "its folder " + folder.string() + " is read-only: no permission to create files in it";
    return std::strerror(e);
  }
  return {};
}

}  // namespace plat::preference_file
