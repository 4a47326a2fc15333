// The browser has no fontconfig and no system fonts we may read: the page bundles its fonts in
// /fonts with a table, fonts/index.txt, written when the page is built from the same lookups
// fontconfig answers on the build machine. Each line: family, bold (0/1), italic (0/1), file
// (relative to /fonts), face index, separated by tabs.
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/text/font_locator.h"

namespace plat::text {
namespace {

constexpr const char* kFontFolder = "/fonts";

struct Entry {
  std::string family;  // lower case, for comparing
  FontFile file;
};

std::string Lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

const std::vector<Entry>& Table() {
  static std::once_flag once;
  static std::vector<Entry> table;
  std::call_once(once, [] {
    const std::string path = std::string(kFontFolder) + "/index.txt";
    std::ifstream in(path);
    if (!in) {
      Log::Error(std::string("no font table at ") + path + "; no fonts are available");
      return;
    }
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string family, bold, italic, file, index;
      if (!std::getline(fields, family, '\t') || !std::getline(fields, bold, '\t') ||
          !std::getline(fields, italic, '\t') || !std::getline(fields, file, '\t') || !std::getline(fields, index))
        continue;
      FontFile f{std::string(kFontFolder) + "/" + file, std::stol(index), family, bold == "1", italic == "1"};
      table.push_back({Lower(family), std::move(f)});
    }
  });
  return table;
}

}  // namespace

std::optional<FontFile> LocateFontFamily(const std::string& family, bool bold, bool italic, bool anyFamily) {
  const std::string wanted = Lower(family);
  const FontFile* best = nullptr;
  int bestScore = -1;
  for (const Entry& e : Table()) {
    if (e.family != wanted) continue;
    int score = (e.file.bold == bold ? 2 : 0) + (e.file.italic == italic ? 1 : 0);
    if (score > bestScore) best = &e.file, bestScore = score;
  }
  // A generic name ("sans-serif") takes the table's first face, as fontconfig substitutes one.
  if (!best && anyFamily && !Table().empty()) best = &Table().front().file;
  if (!best) return std::nullopt;
  return *best;
}

void ReleaseFontconfig() {}

}  // namespace plat::text
