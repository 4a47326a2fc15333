#pragma once
// The keys the game keeps in the preference store (plat::Prefs()), and the rule for its flags.
//
// | key           | type    | when absent                   | owner            |
// | "curLevel"    | integer | 0, turned into 1, written back | UserDataMgr      |
// | "daily_reset" | string  | "" (no record)                 | DailyResetModel  |
// | "langue_code" | string  | the device's language          | localisation     |
// | "music_mute"  | integer | 0                              | SoundTool        |
// | "sfx_mute"    | integer | 0                              | SoundTool        |
//
// Every change is written at the moment the value changes; nothing deletes keys.
#include "platform/storage/preferences.h"

namespace tangent::PrefsKeys {

inline constexpr const char* CUR_LEVEL = "curLevel";
inline constexpr const char* DAILY_RESET = "daily_reset";
inline constexpr const char* LANGUE_CODE = "langue_code";
inline constexpr const char* MUSIC_MUTE = "music_mute";
inline constexpr const char* SFX_MUTE = "sfx_mute";

// A stored integer flag counts as set only when it equals 1 (2, -1 or absent read as off).
inline bool IsFlagSet(int stored) { return stored == 1; }
inline bool ReadFlag(const char* key) { return IsFlagSet(plat::Prefs().GetInt(key, 0)); }
inline void WriteFlag(const char* key, bool set) { plat::Prefs().SetInt(key, set ? 1 : 0); }

}  // namespace tangent::PrefsKeys
