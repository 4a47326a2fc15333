/*
 * Loads one language into memory and answers lookups from it. Init settles the code first, because
 * both loads build their paths from it; TransCodeText then reads the table and hands back the
 * source text when there is no entry. ChangeLangue touches only the code and the stored
 * preference, so the loaded texts stay as they are.
 */
#include "game/localisation/langue_model.h"

#include "game/localisation/code_text_reader.h"
#include "game/localisation/custom_font_config.h"
#include "game/localisation/langue_tool.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/storage/preferences.h"
#include "platform/ui/string_table.h"

namespace tangent {

void LangueModel::Init() {
  // The default is an ordinary argument, so the device is asked for its language even when a
  // choice is stored.
  langueCode = plat::Prefs().GetString(PREFS_KEY_LANGUE, LangueTool::GetSystemDefaultLangue());
  shownLangueCode = langueCode;
  plat::Log::Info("@@@**********langueModel init langueCode== " + langueCode);
  LoadCodeText();
  LoadUIText();
  // Comes last because it judges the texts that the two loads above gather.
  CustomFontConfig::ValidateFontByLangCode();
}

void LangueModel::LoadCodeText() {
  const std::string path = "Langue/" + langueCode + "_code";
  std::optional<std::string> text = plat::Resources::Get().LoadText(path);
  if (!text) {
    plat::Log::Warning("un find langue code text @" + langueCode);
    return;
  }
  // A missing file returns before this, so the table then keeps whatever it held.
  _table.clear();
  CodeTextResult read = ReadCodeText(*text);
  // Runs before the check of read.ok, so a damaged file still gives the entries ahead of its
  // fault.
  for (auto& [original, translation] : read.entries) _table.emplace(original, translation);
  if (!read.ok)
    plat::Log::Error("@LangueModel can't read " + path + " at line " + std::to_string(read.line) + ": " + read.error +
                     "; the texts after it stay untranslated");
}

void LangueModel::LoadUIText() {
  _uiTexts.clear();
  const std::string path = "Langue/" + langueCode + "_ui";
  std::optional<std::string> text = plat::Resources::Get().LoadText(path);
  if (!text) {
    plat::Log::Warning("un find langue ui text @" + langueCode);
    return;
  }
  std::string error;
  if (!plat::ui::StringTable::SetStringsSource(*text, &error)) {
    plat::Log::Error("@LangueModel can't read " + path + ": " + error + "; the packages keep their own texts");
    return;
  }
  // Reached only once the kit has accepted the strings, so shownTexts() leaves out a refused file.
  _uiTexts = plat::ui::StringTable::TextsOf(*text);
}

std::string LangueModel::shownTexts() const {
  std::string texts = _uiTexts;
  // The map's order is unspecified, which the font check can bear: it asks which letters occur,
  // not where.
  for (const auto& [original, translation] : _table) texts.append(translation).push_back('\n');
  return texts;
}

std::string LangueModel::TransCodeText(const std::string& original) const {
  auto it = _table.find(original);
  return it == _table.end() ? original : it->second;
}

void LangueModel::ChangeLangue(const std::string& code) {
  // Compares with the latest choice, not with shownLangueCode: after en_US to fr, going back to
  // en_US is stored again.
  if (code == langueCode) return;
  langueCode = code;
  plat::Prefs().SetString(PREFS_KEY_LANGUE, code);
}

}  // namespace tangent
