#pragma once
// Finds font files by family name through fontconfig, so the game names "Noto Sans Thai"
// and never a path that differs between distributions.
#include <optional>
#include <string>

namespace plat::text {

struct FontFile {
  std::string path;
  long faceIndex = 0;   // face within a collection (.ttc); 0 for single-face files
  std::string family;   // the family of the face found
  bool bold = false;    // the face itself is bold, so nothing needs emboldening
  bool italic = false;  // the face itself is italic or oblique
};

// The installed face of `family` closest to the weight and slant asked for. fontconfig always
// answers with something, so only a face of that very family counts, unless `anyFamily`
// (generic names such as "sans-serif" take whatever fontconfig substitutes). Answers are
// remembered for the life of the process; fontconfig is initialised on first use.
std::optional<FontFile> LocateFontFamily(const std::string& family, bool bold, bool italic, bool anyFamily = false);

// Frees fontconfig's configuration and caches; the answers stay remembered, and a new question
// starts fontconfig again. For the end of a process, once nothing draws text any more, so that
// a leak checker sees only real leaks.
void ReleaseFontconfig();

}  // namespace plat::text
