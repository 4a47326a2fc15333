/*
 * Keeps integer and text preferences behind one SQLite connection and serves each read or write by
 * stepping a prepared statement under a mutex. Opening tries the file first, then a fresh file
 * once a damaged one is set aside, then a memory copy of a read-only one, and last an empty memory
 * store. Methods that run a statement declare the log, the lock and the statement use in that
 * order; destruction runs backwards, so the statement is reset while still locked and messages go
 * out after the unlock. The engine module at the end opens its store on first request.
 */
#include "platform/storage/preferences.h"

#include <sqlite3.h>

#include <climits>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preference_file.h"
#include "platform/storage/preference_store.h"

namespace plat {
namespace fs = std::filesystem;
using preference_file::Connection;
using preference_file::Outcome;
using preference_file::Statement;
namespace {

constexpr std::string_view kStoreFileName = "prefs.sqlite";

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
    // The length is passed, so the view needs no terminating NUL, and SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the caller's text need not outlive this call.
    sqlite3_bind_text64(s_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

 private:
  sqlite3_stmt* s_;
};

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
  void Info(std::string message) { messages_.emplace_back(LogLevel::Info, std::move(message)); }
  void Error(std::string message) { messages_.emplace_back(LogLevel::Error, std::move(message)); }
  void Warning(std::string message) { messages_.emplace_back(LogLevel::Warning, std::move(message)); }

 private:
  std::vector<std::pair<LogLevel, std::string>> messages_;
};

}  // namespace

// None of these helpers locks the mutex: the public methods take it first, and locking it again
// here would deadlock.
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

  // Expects a closed connection, because opening overwrites the handle without closing the old
  // one. Clearing the path is what makes Durable() report false afterwards.
  void FallBackToMemory(DeferredLog& log) {
    open = preference_file::OpenMemory(connection);
    if (!open) log.Error("Cannot create even an in-memory preference store; preferences are not kept");
    file.clear();
  }

  // Sets and deletes pass through here and log their refusal on a closed store; reads test the
  // handle themselves and quietly give the default.
  bool Ready(std::string_view operation, std::string_view key, DeferredLog& log) const {
    if (connection.db) return true;
    log.Error("Preference " + std::string(operation) + " of " + Quoted(key) + " on a closed store");
    return false;
  }

  std::string Where() const { return file.empty() ? std::string("in memory") : file.string(); }

  // Steps a write to its end; a failure is logged with the key it concerned.
  bool Write(Use& use, std::string_view operation, std::string_view key, DeferredLog& log) {
    // One step is enough: these statements return no rows, and outside a transaction SQLite
    // commits before it reports SQLITE_DONE.
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return true;
    log.Error("Cannot " + std::string(operation) + " preference " + Quoted(key) + " (" + Where() +
               "): " + sqlite3_errmsg(connection.db));
    return false;
  }

  // Steps a read of one key; false when absent or unreadable (the latter logged).
  bool Read(Use& use, std::string_view key, DeferredLog& log) const {
    // The key is the primary key, so there is at most one row. On true the statement still stands
    // on that row, and the caller must take its columns before the Use ends.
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
  // Must come before OpenFile, which overwrites the connection's handle. It also empties the path,
  // which stays empty unless the new file proves Ready.
  impl_->Close();
  auto toMemory = [&](const std::string& why) {
    log.Error("Cannot use the preferences file " + file.string() + " (" + why +
              "); preferences are kept in memory for this run");
    impl_->FallBackToMemory(log);
    return false;
  };

  std::error_code ec;
  // A bare name such as "prefs.sqlite" has no parent path, so there is no folder to create and the
  // error code stays clear.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return toMemory("cannot create its folder: " + ec.message());

  preference_file::Opened opened = preference_file::OpenFile(file, impl_->connection);
  if (opened.outcome == Outcome::Damaged) {
    std::string moveError;
    std::optional<fs::path> aside = preference_file::MoveAside(file, moveError);
    if (!aside) return toMemory("damaged, " + opened.reason + "; and it cannot be moved aside: " + moveError);
    log.Error("Preferences file " + file.string() + " is damaged (" + opened.reason + "); moved it to " +
              aside->string() + " and started a fresh store");
    // The second attempt finds no file under that name and creates one. It is made only once: if
    // this result is not Ready either, the code below treats it like any other failure, so there
    // is no loop of moving files aside.
    opened = preference_file::OpenFile(file, impl_->connection);
  }
  if (opened.outcome == Outcome::Ready) {
    if (!opened.warning.empty()) log.Warning(opened.warning);
    log.Info("Preferences file " + file.string() + " opened");
    impl_->file = file;
    impl_->open = true;
    return true;
  }

  // A plain permission or folder problem says more than SQLite's message, which is used only when
  // no such problem is found.
  std::string problem = preference_file::AccessProblem(file);
  if (problem.empty()) problem = opened.reason;
  if (opened.outcome != Outcome::ReadOnly) return toMemory(problem);
  // What the player does in this run still counts in this run: its sets go to a copy.
  std::string copyError;
  if (!preference_file::CopyIntoMemory(file, impl_->connection, copyError)) return toMemory(problem + "; " + copyError);
  log.Warning("Preferences file " + file.string() + " cannot be written (" + problem +
              "); its values are read, and this run's changes are kept in memory only");
  // The path stays empty, so this store is open but not durable: IsOpen() is true while Durable()
  // and this call give false.
  impl_->open = true;
  return false;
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
  // The type is tested before the value is fetched, because SQLite would otherwise convert: the
  // text "12abc" would read as 12.
  if (!impl_->Read(use, key, log) || sqlite3_column_type(use.get(), 0) != SQLITE_INTEGER) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(use.get(), 0);
  // A stored 3000000000 exceeds INT_MAX (2147483647) and gives the default; a bare cast would turn
  // it into -1294967296.
  return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Ready("set", key, log)) return false;
  Use use(impl_->connection.set);
  use.BindText(1, key);
  // Bound as text even when it looks like a number: after storing "7" here, GetInt gives its
  // default for that key.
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
  // The bytes are copied out while the statement is still on its row; the pointer is no longer
  // valid once the Use resets it.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

// True for a value of whatever type, so a key can exist while both getters give their defaults. A
// failed read also gives false, with an error logged.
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
  // Deleting a key that is not there still ends in SQLITE_DONE, so it counts as success.
  return impl_->Write(use, "delete", key, log);
}

bool Preferences::DeleteAll() {
  DeferredLog log;
  std::lock_guard lock(impl_->mutex);
  // The "*" only stands in for a key in log messages; the statement itself takes no parameter.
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
  // The lock is held for the whole listing, so no other thread's set through this store can fall
  // between two rows.
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_type(s, 1)) {
      // Listed at full 64-bit width: 3000000000 appears here although GetInt answers with its
      // default.
      case SQLITE_INTEGER: entries.emplace_back(std::move(key), std::int64_t{sqlite3_column_int64(s, 1)}); break;
      case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        entries.emplace_back(std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))));
        break;
      }
      default: break;  // only a hand-edited store holds other types; the game cannot read them either
    }
  }
  // A failure part-way is logged, and the entries gathered up to then are still returned.
  if (rc != SQLITE_DONE) log.Error("Cannot list the preferences (" + impl_->Where() + "): " + sqlite3_errmsg(impl_->connection.db));
  return entries;
}

Preferences& Prefs() { return PreferenceStore::Get().store(); }

PreferenceStore::PreferenceStore(bool inMemory) : inMemory_(inMemory) {}

PreferenceStore::~PreferenceStore() { store_.Close(); }

Preferences& PreferenceStore::store() {
  std::lock_guard lock(opening_);
  // If even the memory store could not be opened, this stays false and the next call tries again.
  if (store_.IsOpen()) return store_;
  if (inMemory_) {
    store_.OpenInMemory();
    return store_;
  }
  ConfinedPath file = DataFolders::WritableFile(kStoreFileName);
  if (file) {
    // The result can be ignored: on false the store has already fallen back to memory and logged
    // the reason.
    store_.Open(*file);
  } else {
    // Opened before the error is logged, so a log subscriber that asks for the store finds it open
    // instead of starting the opening again.
    store_.OpenInMemory();
    Log::Error(std::string("No place for the preferences file in the writable data folder (") + file.reason() +
               "); preferences are kept in memory for this run");
  }
  return store_;
}

}  // namespace plat
