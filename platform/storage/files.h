#pragma once
// Whole-file reads and writes for the data folders: saved downloads, pictures, log files. Take
// the path from DataFolders::PackagedFile / WritableFile, which confine outside paths.
//
// A file that is absent is an ordinary answer (nullopt, false) and is not logged; a file that
// exists and cannot be read, or a write that fails, logs an error naming the file. A write goes
// to a temporary file beside the target that then replaces it, so a failed or interrupted
// write leaves the old contents whole.
//
// Whatever stands at the path, nothing here blocks or takes unbounded memory: a FIFO, a device
// or a folder where a file is expected is refused with an error (see regular_file.h), and a
// whole-file read takes a cap that a longer file is refused at.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plat::Files {

bool Exists(const std::filesystem::path& file);
// The file's bytes; nullopt when it is absent (not logged), larger than `cap` bytes, or cannot
// be read (logged with the reason).
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file, std::size_t cap);
// Creates the missing folders on the way and replaces whatever the file held.
bool WriteAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
bool WriteAll(const std::filesystem::path& file, std::string_view text);
// Appends text and a line feed, creating the file (and its folders) when absent.
bool AppendLine(const std::filesystem::path& file, std::string_view text);
// True when the file is gone afterwards (also when it was never there).
bool Remove(const std::filesystem::path& file);

}  // namespace plat::Files
