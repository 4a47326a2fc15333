#pragma once
// Zip archives made in the test with libzip, for the asset-bundle tests.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testkit/testkit.h"

namespace testkit {

// A zip file holding the entries (name, contents) as they are given, names unchecked.
inline std::vector<std::uint8_t> MakeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                         const std::filesystem::path& scratch) {
  int error = 0;
  zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return {};
  for (const auto& [name, contents] : entries) {
    // libzip copies the buffer when the archive is written (freep 0: the string stays ours).
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  const std::string bytes = testkit::ReadFile(scratch);
  return {bytes.begin(), bytes.end()};
}

}  // namespace testkit
