/*
 * Turns a family name, weight and slant into a font file by taking fontconfig's best match and
 * dropping it when it belongs to another family, unless the caller accepts a substitute.
 * LocateFontFamily holds one mutex from the map search through Query to the insertion, and
 * ReleaseFontconfig takes the same mutex, so fontconfig is not shut down in the middle of a match.
 */
#include "platform/render/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/log.h"

namespace plat::text {
namespace {

const char* AsText(const FcChar8* s) { return reinterpret_cast<const char*>(s); }
const FcChar8* AsFc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// A face can list several family names, so they are compared in turn, ignoring case. The first is
// stored up front so that a substitute accepted through `anyFamily` still reports a name.
bool HasFamily(FcPattern* font, const std::string& family, std::string& matched) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (i == 0) matched = AsText(name);
    if (FcStrCmpIgnoreCase(name, AsFc(family)) == 0) {
      matched = AsText(name);
      return true;
    }
  }
  return false;
}

// Guards fontconfig and the remembered answers.
std::mutex& LookupMutex() {
  static std::mutex mutex;
  return mutex;
}
bool initialised = false;  // fontconfig has read its configuration

std::optional<FontFile> Query(const std::string& family, bool bold, bool italic, bool anyFamily) {
  if (!initialised) {
    if (!FcInit()) {
      Log::Error("fontconfig could not load its configuration; no system fonts are available");
      return std::nullopt;
    }
    initialised = true;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, AsFc(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: the first applies the configuration's
  // aliases, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return std::nullopt;

  std::optional<FontFile> found;
  FontFile file;
  FcChar8* path = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  // HasFamily stands left of the || because it also fills `file.family`, which is needed even when
  // any family will do.
  if ((HasFamily(font, family, file.family) || anyFamily) &&
      FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = AsText(path);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.faceIndex = index;
    // Semi-bold already counts as bold here.
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch) file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch) file.italic = slant != FC_SLANT_ROMAN;
    found = file;
  }
  FcPatternDestroy(font);
  return found;
}

}  // namespace

std::optional<FontFile> LocateFontFamily(const std::string& family, bool bold, bool italic, bool anyFamily) {
  static std::map<std::tuple<std::string, bool, bool, bool>, std::optional<FontFile>> answers;
  std::lock_guard lock(LookupMutex());
  auto key = std::make_tuple(family, bold, italic, anyFamily);
  auto it = answers.find(key);
  // An empty answer is stored too, so a missing family costs one match per style.
  if (it == answers.end()) it = answers.emplace(key, Query(family, bold, italic, anyFamily)).first;
  return it->second;
}

void ReleaseFontconfig() {
  std::lock_guard lock(LookupMutex());
  if (!initialised) return;
  FcFini();
  initialised = false;
}

}  // namespace plat::text
