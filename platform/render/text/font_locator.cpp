/*
 * Asks fontconfig for the face nearest to a family, weight and slant, and remembers each answer,
 * including that nothing was found. Two locks let several threads ask: one is held for the whole
 * of a lookup, the other just while the table of answers is read or written. Where both are held,
 * the lookup lock is taken first; code that took them the other way round could deadlock.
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

// Compares the names the face lists, ignoring case. Without a match, matched keeps the first name,
// so a substitute is still reported under its own family.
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

// Guards fontconfig. The remembered answers have a lock of their own, so that a question already
// answered never waits behind the lookups a worker is still making.
std::mutex& LookupMutex() {
  static std::mutex mutex;
  return mutex;
}
std::mutex& AnswersMutex() {
  static std::mutex mutex;
  return mutex;
}
using AnswerKey = std::tuple<std::string, bool, bool, bool>;
std::map<AnswerKey, std::optional<FontFile>>& Answers() {
  static std::map<AnswerKey, std::optional<FontFile>> answers;
  return answers;
}
// The outer optional is empty when the question is new; the inner one is empty when it was asked
// and no face was found.
std::optional<std::optional<FontFile>> Remembered(const AnswerKey& key) {
  std::lock_guard lock(AnswersMutex());
  auto it = Answers().find(key);
  if (it == Answers().end()) return std::nullopt;
  return it->second;
}
bool initialised = false;  // fontconfig has read its configuration

// The caller must hold LookupMutex, which guards initialised and the fontconfig calls made here.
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
  // HasFamily stands first because it also fills in file.family; with anyFamily first, a generic
  // name would skip that.
  if ((HasFamily(font, family, file.family) || anyFamily) &&
      FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
    // Copied into the string, because path points into font, which is destroyed below.
    file.path = AsText(path);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.faceIndex = index;
    // Demi-bold and heavier count as bold, so the registry does not embolden such a face again.
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch) file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch) file.italic = slant != FC_SLANT_ROMAN;
    found = file;
  }
  FcPatternDestroy(font);
  return found;
}

}  // namespace

std::optional<FontFile> LocateFontFamily(const std::string& family, bool bold, bool italic, bool anyFamily) {
  const AnswerKey key = std::make_tuple(family, bold, italic, anyFamily);
  if (auto answer = Remembered(key)) return *answer;
  std::lock_guard lock(LookupMutex());
  if (auto answer = Remembered(key)) return *answer;  // answered while this thread waited
  std::optional<FontFile> answer = Query(family, bold, italic, anyFamily);
  std::lock_guard answersLock(AnswersMutex());
  return Answers().emplace(key, std::move(answer)).first->second;
}

// Waits for a running lookup to end. The answers hold their own strings, so freeing fontconfig
// leaves them intact.
void ReleaseFontconfig() {
  std::lock_guard lock(LookupMutex());
  if (!initialised) return;
  FcFini();
  initialised = false;
}

}  // namespace plat::text
