#include "platform/storage/preferences.h"

#include <sqlite3.h>

#include <climits>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preference_store.h"

namespace plat {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStoreFileName = "prefs.sqlite";

// No declared type on `value`: the column then has no affinity, so SQLite keeps each value as
// it was bound ("123" stays text, 123 stays an integer).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// One use of a prepared statement. Resetting at the end matters beyond tidiness: a read left
// mid-way keeps a WAL snapshot open and stops checkpoints.
class Use {
 public:
  explicit Use(const Statement& statement) : s_(statement.get()) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return s_; }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text64(s_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

 private:
  sqlite3_stmt* s_;
};

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.append(1, '\'').append(key).append(1, '\'');
  return quoted;
}

// Messages gathered while the store's lock is held and logged once it is released, so that a
// log subscriber may read preferences (the state dump does) without deadlocking. Declared
// before the lock guard, it is destroyed after it.
class DeferredLog {
 public:
  DeferredLog() = default;
  DeferredLog(const DeferredLog&) = delete;
  DeferredLog& operator=(const DeferredLog&) = delete;
  ~DeferredLog() {
    for (auto& [level, message] : messages_) Log::Write(level, message);
  }
  void Error(std::string message) { messages_.emplace_back(LogLevel::Error, std::move(message)); }
  void Warning(std::string message) { messages_.emplace_back(LogLevel::Warning, std::move(message)); }

 private:
  std::vector<std::pair<LogLevel, std::string>> messages_;
};

enum class OpenOutcome { Ready, Damaged, Unusable };

struct Connection {
  sqlite3* db = nullptr;
  Statement get, set, remove, removeAll, all;

  void Close() {
    get.reset(), set.reset(), remove.reset(), removeAll.reset(), all.reset();
    if (db) sqlite3_close(db);  // every statement is finalized, so this cannot be busy
    db = nullptr;
  }
};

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

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

int PrepareAll(Connection& c) {
  int rc = SQLITE_OK;
  if ((rc = Run(c.db, kCreateTable)) != SQLITE_OK) return rc;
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

// Opens the file and proves it usable: journal set up, integrity checked, table and
// statements ready. On failure `c` is closed and `reason` says what went wrong.
OpenOutcome TryOpenFile(const fs::path& file, Connection& c, std::string& reason, DeferredLog& log) {
  int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, std::string what) {
    reason = what + ": " + (c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(code));
    c.Close();
    return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
  };
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, 2000);  // another instance of the game may hold the write lock briefly

  std::string mode;
  if ((rc = Run(c.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "cannot read");
  if (mode != "wal") {
    log.Warning("Preferences file " + file.string() + " keeps journal mode '" + mode +
                 "'; writes stay durable but are slower");
  }
  if ((rc = Run(c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "cannot configure");

  std::string verdict;
  if ((rc = Run(c.db, "PRAGMA integrity_check", &verdict)) != SQLITE_OK) return fail(rc, "cannot check");
  if (verdict != "ok") {
    reason = "integrity check failed: " + verdict;
    c.Close();
    return OpenOutcome::Damaged;
  }
  if ((rc = PrepareAll(c)) != SQLITE_OK) {
    // A "prefs" table of another shape is as unusable as a damaged one.
    bool damaged = IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR;
    OpenOutcome outcome = fail(rc, "cannot prepare the store");
    return damaged ? OpenOutcome::Damaged : outcome;
  }
  return OpenOutcome::Ready;
}

bool OpenMemory(Connection& c, DeferredLog& log) {
  if (sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      PrepareAll(c) != SQLITE_OK) {
    log.Error("Cannot create even an in-memory preference store; preferences are not kept");
    c.Close();
    return false;
  }
  return true;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// Renames the damaged file (and its WAL, which belongs to it) out of the way. The shared-memory
// index is only a cache of the WAL and is removed.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  std::string stem = ".damaged-" + std::to_string(Clock::EpochSecondsWhole());
  fs::path target = WithSuffix(file, stem);
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
    target = WithSuffix(file, stem + "-" + std::to_string(n));
  }
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // A journal left beside the fresh file would be replayed into it, so one that cannot be moved goes.
  for (std::string_view side : {"-wal", "-journal"}) {
    fs::path journal = WithSuffix(file, side);
    if (!fs::exists(journal, ec)) continue;
    fs::rename(journal, WithSuffix(target, side), ec);
    if (ec) fs::remove(journal, ec);
  }
  fs::remove(WithSuffix(file, "-shm"), ec);
  return target;
}

}  // namespace

struct Preferences::Impl {
  mutable std::mutex mutex;  // guards everything below; statements are not shareable
  Connection connection;
  fs::path file;  // empty when in memory
  bool open = false;

  void Close() {
    connection.Close();
    file.clear();
    open = false;
  }

  void FallBackToMemory(DeferredLog& log) {
    open = OpenMemory(connection, log);
    file.clear();
  }

  bool Ready(std::string_view operation, std::string_view key, DeferredLog& log) const {
    if (connection.db) return true;
    log.Error("Preference " + std::string(operation) + " of " + Quoted(key) + " on a closed store");
    return false;
  }

  std::string Where() const { return file.empty() ? std::string("in memory") : file.string(); }

  // Steps a write to its end; a failure is logged with the key it concerned.
  bool Write(Use& use, std::string_view operation, std::string_view key, DeferredLog& log) {
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return true;
    log.Error("Cannot " + std::string(operation) + " preference " + Quoted(key) + " (" + Where() +
               "): " + sqlite3_errmsg(connection.db));
    return false;
  }

  // Steps a read of one key; false when absent or unreadable (the latter logged).
  bool Read(Use& use, std::string_view key, DeferredLog& log) const {
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      log.Error("Cannot read preference " + Quoted(key) + " (" + Where() + "): " + sqlite3_errmsg(connection.db));
    }
    return false;
  }
};

Preferences::Preferences() : impl_(std::make_unique<Impl>()) {}
Preferences::~Preferences() { Close(); }

bool Preferences::Open(const fs::path& file) {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  impl_->Close();
  auto toMemory = [&](const std::string& why) {
    log.Error("Cannot use the preferences file " + file.string() + " (" + why +
              "); preferences are kept in memory for this run");
    impl_->FallBackToMemory(log);
    return false;
  };

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return toMemory("cannot create its folder: " + ec.message());

  std::string reason;
  OpenOutcome outcome = TryOpenFile(file, impl_->connection, reason, log);
  if (outcome == OpenOutcome::Damaged) {
    std::string moveError;
    std::optional<fs::path> aside = MoveAside(file, moveError);
    if (!aside) return toMemory("damaged, " + reason + "; and it cannot be moved aside: " + moveError);
    log.Error("Preferences file " + file.string() + " is damaged (" + reason + "); moved it to " +
              aside->string() + " and started a fresh store");
    outcome = TryOpenFile(file, impl_->connection, reason, log);
  }
  if (outcome != OpenOutcome::Ready) return toMemory(reason);
  impl_->file = file;
  impl_->open = true;
  return true;
}

void Preferences::OpenInMemory() {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  impl_->Close();
  impl_->FallBackToMemory(log);
}

void Preferences::Close() {
  std::lock_guard lock(impl_->mutex);
  impl_->Close();
}

bool Preferences::IsOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}

bool Preferences::Durable() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open && !impl_->file.empty();
}

fs::path Preferences::File() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->file;
}

bool Preferences::SetInt(std::string_view key, int value) {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Ready("set", key, log)) return false;
  Use use(impl_->connection.set);
  use.BindText(1, key);
  sqlite3_bind_int64(use.get(), 2, value);
  return impl_->Write(use, "store", key, log);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->connection.db) return defaultValue;
  Use use(impl_->connection.get);
  use.BindText(1, key);
  if (!impl_->Read(use, key, log) || sqlite3_column_type(use.get(), 0) != SQLITE_INTEGER) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(use.get(), 0);
  return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Ready("set", key, log)) return false;
  Use use(impl_->connection.set);
  use.BindText(1, key);
  use.BindText(2, value);
  return impl_->Write(use, "store", key, log);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->connection.db) return std::string(defaultValue);
  Use use(impl_->connection.get);
  use.BindText(1, key);
  if (!impl_->Read(use, key, log) || sqlite3_column_type(use.get(), 0) != SQLITE_TEXT) return std::string(defaultValue);
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

bool Preferences::HasKey(std::string_view key) const {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->connection.db) return false;
  Use use(impl_->connection.get);
  use.BindText(1, key);
  return impl_->Read(use, key, log);
}

bool Preferences::DeleteKey(std::string_view key) {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Ready("delete", key, log)) return false;
  Use use(impl_->connection.remove);
  use.BindText(1, key);
  return impl_->Write(use, "delete", key, log);
}

bool Preferences::DeleteAll() {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Ready("delete", "*", log)) return false;
  Use use(impl_->connection.removeAll);
  return impl_->Write(use, "delete", "*", log);
}

void Preferences::Save() {}

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All() const {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  std::vector<std::pair<std::string, Value>> entries;
  if (!impl_->connection.db) return entries;
  Use use(impl_->connection.all);
  sqlite3_stmt* s = use.get();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: entries.emplace_back(std::move(key), std::int64_t{sqlite3_column_int64(s, 1)}); break;
      case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        entries.emplace_back(std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))));
        break;
      }
      default: break;  // only a hand-edited store holds other types; the game cannot read them either
    }
  }
  if (rc != SQLITE_DONE) log.Error("Cannot list the preferences (" + impl_->Where() + "): " + sqlite3_errmsg(impl_->connection.db));
  return entries;
}

Preferences& Prefs() { return PreferenceStore::Get().store(); }

PreferenceStore::PreferenceStore(bool inMemory) : inMemory_(inMemory) {}

PreferenceStore::~PreferenceStore() { store_.Close(); }

Preferences& PreferenceStore::store() {
  std::lock_guard lock(opening_);
  if (store_.IsOpen()) return store_;
  if (inMemory_) {
    store_.OpenInMemory();
    return store_;
  }
  ConfinedPath file = DataFolders::WritableFile(kStoreFileName);
  if (file) {
    store_.Open(*file);
  } else {
    store_.OpenInMemory();
    Log::Error(std::string("No place for the preferences file in the writable data folder (") + file.reason() +
               "); preferences are kept in memory for this run");
  }
  return store_;
}

}  // namespace plat
