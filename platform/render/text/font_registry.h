#pragma once
// Logical font names and the fallback chain.
//
// The game names fonts by role: "default" (Noto Sans), "impact" (the headline font, Bebas
// Neue, or a bold sans where it is missing) and "th" (Noto Sans Thai); it may register more,
// by family or by file. Each name has candidates tried in order. A name nobody registered
// falls back to "default", with one warning per name.
//
// Behind every font stands the same fallback chain, consulted per word when the font lacks a
// glyph: Latin, Greek, Cyrillic and Vietnamese (Noto Sans), Chinese, Japanese and Korean
// (Noto Sans CJK SC, then the KR face), Thai, Arabic (Noto Sans Arabic, Noto Naskh Arabic),
// Hebrew, Devanagari, and two symbol fonts. Families that are not installed are left out.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/text/font_locator.h"

namespace plat {
class WorkerPool;
}

namespace plat::text {

// A face ready to open, with the style SDL_ttf must synthesise because the face lacks it.
struct ResolvedFace {
  FontFile file;
  bool embolden = false;
  bool slant = false;
};

class FontRegistry {
 public:
  FontRegistry();

  // `familyOrPath` is a file when it contains a slash or ends in .ttf, .otf or .ttc, else a
  // fontconfig family. Replaces an earlier registration of `name`. When nothing by that name
  // is installed it returns false with a warning, and `name` keeps its earlier font (a new
  // name draws in the default font).
  bool Register(const std::string& name, const std::string& familyOrPath);
  bool IsRegistered(const std::string& name) const { return entries_.count(name) > 0; }

  // The face that draws `name`. Empty only when not even the default font can be found.
  std::optional<ResolvedFace> Resolve(const std::string& name, bool bold, bool italic);

  // The installed faces of the fallback chain, in order.
  const std::vector<ResolvedFace>& Fallbacks(bool bold, bool italic);
  void SetFallbackFamilies(std::vector<std::string> families);
  static std::vector<std::string> DefaultFallbackFamilies();

  // Posts to `pool` the lookups a first screen's texts make: the families the built-in names
  // and the fallback chain begin with, regular and bold. fontconfig reads its configuration
  // then (some milliseconds) while the caller goes on opening the window. A lookup the main
  // thread makes meanwhile waits for the one under way and is never repeated: the first frame
  // needs that font at once, and fontconfig's set-up is one per process, so waiting is the
  // cheapest way to it (it is never longer than doing it there). The pool's shutdown runs the
  // task to its end, so fontconfig is released after the engine is gone.
  static void PrepareLookups(WorkerPool& pool);

 private:
  struct Candidate {
    std::string familyOrPath;
    bool isFile = false;
    bool anyFamily = false;  // a generic name: fontconfig's substitute is good enough
    bool forceBold = false;  // stands in for a heavy display face
  };
  std::optional<ResolvedFace> Find(const Candidate& candidate, bool bold, bool italic) const;
  std::optional<ResolvedFace> ResolveUncached(const std::string& name, bool bold, bool italic);
  void Forget();

  std::map<std::string, std::vector<Candidate>> entries_;
  std::vector<std::string> fallbackFamilies_;
  std::map<std::tuple<std::string, bool, bool>, std::optional<ResolvedFace>> resolved_;
  std::map<std::pair<bool, bool>, std::vector<ResolvedFace>> fallbacks_;
  std::set<std::string> warned_;
};

}  // namespace plat::text
