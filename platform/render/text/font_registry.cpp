/*
 * Turns a font name into a face to open, by way of an ordered list of candidates per name, each a
 * family or a file. Resolve tries them in turn and then falls back to the entry "default", while
 * Fallbacks gathers the installed faces of a separate family list. Both cache their results per
 * weight and slant, so whatever changes the entries or the family list has to call Forget. Keys in
 * warned_ keep complaints made while resolving from being repeated.
 */
#include "platform/render/text/font_registry.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/worker_pool.h"

namespace plat::text {
namespace {

// A slash, a backslash or a font extension in any letter case means a file: "fonts/Title" and
// "Title.TTF" are files, "Noto Sans" is a family.
bool LooksLikeFile(const std::string& s) {
  if (s.find('/') != std::string::npos || s.find('\\') != std::string::npos) return true;
  std::string ext = std::filesystem::path(s).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::string Describe(const FontFile& f, bool embolden) {
  return f.family + (f.bold || embolden ? " (bold)" : "");
}

constexpr const char* kTextFamily = "Noto Sans";        // "default"
constexpr const char* kHeadlineFamily = "Bebas Neue";  // "impact"

}  // namespace

FontRegistry::FontRegistry() : fallbackFamilies_(DefaultFallbackFamilies()) {
  // Candidates are tried in order. The generic sans-serif accepts whatever fontconfig substitutes,
  // so it belongs last: a candidate after it would hardly be reached. "th" has a single family and
  // falls through to "default" in ResolveUncached.
  entries_["default"] = {{kTextFamily}, {"sans-serif", false, true}};
  entries_["impact"] = {{kHeadlineFamily}, {kTextFamily, false, false, true}, {"sans-serif", false, true, true}};
  entries_["th"] = {{"Noto Sans Thai"}};
}

std::vector<std::string> FontRegistry::DefaultFallbackFamilies() {
  return {"Noto Sans",         "Noto Sans CJK SC",  "Noto Sans CJK KR",    "Noto Sans Thai",
          "Noto Sans Arabic",  "Noto Naskh Arabic", "Noto Sans Hebrew",    "Noto Sans Devanagari",
          "Noto Sans Symbols", "Noto Sans Symbols2"};
}

void FontRegistry::PrepareLookups(WorkerPool& pool) {
  // The job uses nothing of this registry, whose caches have no lock. It fills the answers
  // LocateFontFamily remembers, so a later Find for the same family, weight and slant need not
  // wait for fontconfig.
  pool.Post([] {
    // The headline face in both weights first: the first screens' texts need no other.
    LocateFontFamily(kHeadlineFamily, false, false);
    LocateFontFamily(kHeadlineFamily, true, false);
    std::vector<std::string> families = DefaultFallbackFamilies();
    for (bool bold : {false, true})
      for (const std::string& family : families) LocateFontFamily(family, bold, false);
  });
}

bool FontRegistry::Register(const std::string& name, const std::string& familyOrPath) {
  Candidate candidate{familyOrPath, LooksLikeFile(familyOrPath)};
  const bool found = Find(candidate, false, false).has_value();
  const std::string what = (candidate.isFile ? "no font file '" : "no installed family '") + familyOrPath + "'";
  if (!found && IsRegistered(name)) {
    // A typo must not take away a font that works (least of all the default one).
    Log::Warning("font '" + name + "': " + what + "; it keeps its current font");
    return false;
  }
  // A new name is entered even when nothing was found; Resolve then takes the default font for it.
  entries_[name] = {candidate};
  Forget();
  if (found) return true;
  Log::Warning("font '" + name + "': " + what + "; texts in it use the default font");
  warned_.insert("missing:" + name);  // said once, here
  return false;
}

void FontRegistry::SetFallbackFamilies(std::vector<std::string> families) {
  fallbackFamilies_ = std::move(families);
  Forget();
}

// Both caches are dropped whole, since a changed "default" also affects the names that fell back
// to it. References returned by Fallbacks end here.
void FontRegistry::Forget() {
  resolved_.clear();
  fallbacks_.clear();
}

std::optional<ResolvedFace> FontRegistry::Find(const Candidate& candidate, bool bold, bool italic) const {
  const bool wantBold = bold || candidate.forceBold;
  if (candidate.isFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate.familyOrPath, error)) return std::nullopt;
    // The file's own weight and slant are not read, so bold and italic are synthesised whenever
    // they are asked for.
    FontFile file{candidate.familyOrPath, 0, std::filesystem::path(candidate.familyOrPath).stem().string()};
    return ResolvedFace{file, wantBold, italic};
  }
  auto file = LocateFontFamily(candidate.familyOrPath, wantBold, italic, candidate.anyFamily);
  if (!file) return std::nullopt;
  // Synthesises just what the face lacks: when bold is wanted, a regular face gives true and a
  // bold one false.
  return ResolvedFace{*file, wantBold && !file->bold, italic && !file->italic};
}

std::optional<ResolvedFace> FontRegistry::Resolve(const std::string& name, bool bold, bool italic) {
  auto key = std::make_tuple(name, bold, italic);
  auto it = resolved_.find(key);
  // A name without a face is cached too, so its candidates are not searched again until Forget.
  if (it == resolved_.end()) it = resolved_.emplace(key, ResolveUncached(name, bold, italic)).first;
  return it->second;
}

std::optional<ResolvedFace> FontRegistry::ResolveUncached(const std::string& name, bool bold, bool italic) {
  auto entry = entries_.find(name);
  if (entry == entries_.end()) {
    if (warned_.insert("unknown:" + name).second)
      Log::Warning("unknown font '" + name + "'; using the default font");
    // Stopping at "default" ends the recursion; asking for it again from here would never return.
    return name == "default" ? std::nullopt : Resolve("default", bold, italic);
  }
  const std::vector<Candidate>& candidates = entry->second;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    auto face = Find(candidates[i], bold, italic);
    if (!face) continue;
    // Testing i first leaves the key unused while the first candidate works; insert reports true
    // just the first time, so the substitution is logged once per name.
    if (i > 0 && warned_.insert("substitute:" + name).second)
      Log::Warning("font '" + name + "': '" + candidates[0].familyOrPath + "' is not installed; using " +
                   Describe(face->file, face->embolden));
    return face;
  }
  if (name == "default") {
    if (warned_.insert("missing:default").second)
      Log::Error("no font is installed for the default text font; texts are not drawn");
    return std::nullopt;
  }
  if (warned_.insert("missing:" + name).second)
    Log::Warning("font '" + name + "': '" + candidates[0].familyOrPath + "' is not installed; using the default font");
  return Resolve("default", bold, italic);
}

const std::vector<ResolvedFace>& FontRegistry::Fallbacks(bool bold, bool italic) {
  auto key = std::make_pair(bold, italic);
  auto it = fallbacks_.find(key);
  if (it != fallbacks_.end()) return it->second;
  std::vector<ResolvedFace> faces;
  for (const std::string& family : fallbackFamilies_) {
    Candidate candidate{family, LooksLikeFile(family)};
    if (auto face = Find(candidate, bold, italic)) {
      faces.push_back(*face);
    } else if (warned_.insert("fallback:" + family).second) {
      Log::Warning("fallback font '" + family + "' is not installed; texts that need it may show missing glyphs");
    }
  }
  // Faces keep the order of the family list, with missing families left out; an empty result is
  // cached as well.
  return fallbacks_.emplace(key, std::move(faces)).first->second;
}

}  // namespace plat::text
