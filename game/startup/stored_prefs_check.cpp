/*
 * Each mend helper looks at the stored type before the value, rewrites what does not fit and
 * returns true, which Run adds up as 1. A missing key stays missing and counts as 0, so a first
 * start with nothing stored returns 0.
 */
#include "game/startup/stored_prefs_check.h"

#include <string>

#include "game/core/preference_keys.h"
#include "game/localisation/langue_code.h"
#include "game/localisation/langue_tool.h"
#include "platform/core/log.h"

namespace tangent {

namespace {

// What is stored under `key`, for the log: the integer, the quoted text, or "nothing".
std::string Found(const std::string& key) {
  for (const auto& [k, v] : plat::Prefs().All())
    if (k == key) {
      if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
      // Relies on a value being either an integer or text, since std::get throws for another
      // alternative.
      return "\"" + std::get<std::string>(v) + "\"";
    }
  return "nothing";
}

bool IsText(const std::string& key) {
  for (const auto& [k, v] : plat::Prefs().All())
    if (k == key) return std::holds_alternative<std::string>(v);
  return false;
}

bool MendFlag(const char* key) {
  if (!plat::Prefs().HasKey(key)) return false;
  const bool text = IsText(key);
  // Text is not read as a number. A stored 2 fails both comparisons below and is reset, while a
  // stored 1 returns untouched.
  const int stored = text ? -1 : plat::Prefs().GetInt(key, -1);
  if (!text && (stored == 0 || stored == 1)) return false;
  plat::Log::Warning(std::string("@StoredPrefsCheck ") + key + " holds " + Found(key) + ", not 0 or 1: it is reset to 0");
  plat::Prefs().SetInt(key, 0);
  return true;
}

bool KnownLangue(const std::string& code) {
  for (const LangueEntry& e : kLangues)
    if (code == e.code) return true;
  return false;
}

bool MendLangue() {
  const char* key = PrefsKeys::LANGUE_CODE;
  if (!plat::Prefs().HasKey(key)) return false;
  if (IsText(key) && KnownLangue(plat::Prefs().GetString(key))) return false;
  const std::string fallback = LangueTool::GetSystemDefaultLangue();
  // Logged before SetString, because Found reads the store now and would otherwise show the
  // replacement.
  plat::Log::Warning(std::string("@StoredPrefsCheck ") + key + " holds " + Found(key) +
                     ", not one of the game's languages: the device's language " + fallback + " is used");
  plat::Prefs().SetString(key, fallback);
  return true;
}

}  // namespace

int StoredPrefsCheck::Run() {
  int mended = 0;
  mended += MendFlag(PrefsKeys::SFX_MUTE);
  mended += MendFlag(PrefsKeys::MUSIC_MUTE);
  mended += MendLangue();
  return mended;
}

}  // namespace tangent
