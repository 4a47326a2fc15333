#pragma once
// The interface language of the run. Init picks it (the stored choice, else the device's
// default), loads its two files from the packaged resources: the code texts
// ("Langue/<code>_code"), which translate the texts the code shows (GameText), and the UI texts
// ("Langue/<code>_ui"), the kit's string table for every package; then sets the kit's default
// font for the language from those texts (CustomFontConfig).
//
// A file that is missing or unreadable never stops the game: a warning or an error names the
// file (and for a code-text file the line), and the texts it did not give stay in their
// source language. A new choice (ChangeLangue) is stored at once and takes effect at the next
// start. One instance per engine run; main thread only.
#include <string>
#include <unordered_map>

#include "game/core/singleton_base.h"

namespace tangent {

class LangueModel : public SingletonBase<LangueModel> {
 public:
  static constexpr const char* PREFS_KEY_LANGUE = "langue_code";

  void Init();
  void LoadCodeText();
  void LoadUIText();
  std::string TransCodeText(const std::string& original) const;
  void ChangeLangue(const std::string& langueCode);

  std::string langueCode = "zh_CN";
  // The language this run's texts are in: langueCode as Init found it. ChangeLangue leaves it,
  // so the screens can tell a choice that waits for the next start from the language in use.
  std::string shownLangueCode;
  const std::unordered_map<std::string, std::string>& _dicCodeText() const { return _table; }
  // The translations the loaded files gave, code texts and UI texts, one per line.
  std::string shownTexts() const;

 private:
  friend class SingletonBase<LangueModel>;
  LangueModel() = default;
  std::unordered_map<std::string, std::string> _table;
  std::string _uiTexts;  // the UI texts' translations, one per line
};

}  // namespace tangent
