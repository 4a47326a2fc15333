#pragma once
// The preference store: integers and texts under text keys, kept between runs.
//
// Backed by an SQLite file (WAL journal, synchronous=FULL) in which every set is its own
// committed transaction, so a value is on disk by the time the set returns: a kill or a power
// loss right after loses nothing that was acknowledged. Save() therefore has nothing to do.
//
// The store never keeps the game from starting:
// - a file that is not a database, is truncated, fails its integrity check or holds a "prefs"
//   table of another shape is moved aside with its journal files, untouched, as
//   "<file>.damaged-<epoch seconds>", with an error in the log, and a fresh store begins;
// - a file that can be read but not written (no permission, a read-only folder) is read into
//   memory with one warning that names the file and the reason: the run sees the stored values
//   and its own sets, which end with the run;
// - when the file cannot be opened or created at all (a folder in its place, no permission to
//   read), an error says why and the store lives in memory for this run.
//
// Types are kept as written. Reading an integer key as text, or a text key as integer, gives
// the caller's default, as does an integer outside 32 bits (a store edited by hand). A failed
// write is logged as an error and reported by the set's result; the old value stays.
//
// Keys and values may hold any NUL-free text, quotes and Unicode included: they only ever
// reach SQLite as bound parameters. One store may be used from several threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

class Preferences {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  // A closed store holds nothing: reads give defaults and sets are refused until Open.
  Preferences();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Opens (creating if needed) the store at `file`, closing any store open before, and logs
  // one line that it did. True when sets reach that file; false when the store lives in memory
  // (a copy of the file's values, or empty; the log says why).
  bool Open(const std::filesystem::path& file);
  // A store that lasts only as long as this object.
  void OpenInMemory();
  void Close();
  bool IsOpen() const;
  // True when sets reach a file rather than memory.
  bool Durable() const;
  // The file behind the store; empty when in memory or closed.
  std::filesystem::path File() const;

  bool SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every set is already durable; kept for the game's calls at pause and quit.
  void Save();

  // Every key with its value, in key order (for the state dump and the debug console).
  std::vector<std::pair<std::string, Value>> All() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The running engine's store (see preference_store.h).
Preferences& Prefs();

}  // namespace plat
