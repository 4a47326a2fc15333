#pragma once
// The SQLite side of the preference store: a connection with its prepared statements, and the
// ways to open one on a file — proving the file usable, setting a damaged one aside with its
// journal, and reading a file that cannot be written into memory. Only preferences.cpp uses it.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plat::preference_file {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct Connection {
  sqlite3* db = nullptr;
  Statement get, set, remove, removeAll, all;
  void Close();
};

enum class Outcome {
  Ready,     // open on the file, every set reaches it
  Damaged,   // not a store: not a database, corrupt, or a "prefs" table of another shape
  ReadOnly,  // a store this process may read but not write
  Unusable,  // cannot be opened at all
};

struct Opened {
  Outcome outcome = Outcome::Unusable;
  std::string reason;   // why it is not Ready
  std::string warning;  // Ready with a remark (a journal mode that cannot be changed)
};

// Opens (creating when absent) and proves the file usable: integrity checked, WAL journal,
// table and statements ready. Anything but Ready leaves `c` closed and the files as they were.
Opened OpenFile(const std::filesystem::path& file, Connection& c);

// A store that lasts as long as the connection.
bool OpenMemory(Connection& c);

// A copy in memory of what a store that cannot be written holds, so that a run sees its values
// and keeps its own changes until it ends. False, with `reason`, when it cannot be read either.
bool CopyIntoMemory(const std::filesystem::path& file, Connection& c, std::string& reason);

// Renames a damaged file and its "-wal" and "-journal" files, untouched and with one suffix
// (".damaged-<epoch seconds>"), so the set-aside copy opens with its newest writes; its "-shm"
// index, which holds no data, is removed. The
// new name of the file, or nothing (with `error`) when they cannot all be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

// What keeps this process from reading or writing the file, or from creating its journal
// beside it, in words ("no permission to write it"); empty when nothing visible does (SQLite's
// own message then says more).
std::string AccessProblem(const std::filesystem::path& file);

}  // namespace plat::preference_file
