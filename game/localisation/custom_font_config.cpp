/*
 * Chooses the font in two stages: a match on the language code settles it at once, otherwise the
 * letters of the language's texts are tested against the headline font. The texts come from the
 * caller or from the packaged files, and both routes end in the same two-argument FontFor.
 */
#include "game/localisation/custom_font_config.h"

#include "game/localisation/code_text_reader.h"
#include "game/localisation/langue_model.h"
#include "platform/app/engine.h"
#include "platform/render/text/unicode_props.h"
#include "platform/render/text_service.h"
#include "platform/resources/resources.h"
#include "platform/ui/string_table.h"
#include "platform/ui/ui_config.h"

namespace tangent {

bool CustomFontConfig::HeadlineDraws(std::string_view texts) {
  if (!plat::Engine::Current()) return true;  // nothing draws text: the packaged font choice stands
  const std::string letters = plat::text::LettersOf(texts);
  if (letters.empty()) return true;
  plat::TextStyle style;
  style.font = FONT_DEF;
  return plat::TextService::Get().DrawsAll(style, letters);
}

const char* CustomFontConfig::FontFor(const std::string& code, std::string_view texts) {
  // The code is looked for inside "th", not the reverse, so "th_TH" does not match. An empty code
  // would be found at position 0, hence the test before it.
  if (!code.empty() && std::string_view(FONT_SUPPORT).find(code) != std::string_view::npos) return FONT_SUPPORT;
  return HeadlineDraws(texts) ? FONT_DEF : FONT_TEXT;
}

std::string CustomFontConfig::PackagedTextsOf(const std::string& code) {
  std::string texts;
  if (std::optional<std::string> xml = plat::Resources::Get().LoadText("Langue/" + code + "_code"))
    for (const auto& entry : ReadCodeText(*xml).entries) texts.append(entry.second).push_back('\n');
  if (std::optional<std::string> xml = plat::Resources::Get().LoadText("Langue/" + code + "_ui")) texts += plat::ui::StringTable::TextsOf(*xml);
  return texts;
}

const char* CustomFontConfig::FontFor(const std::string& code) { return FontFor(code, PackagedTextsOf(code)); }

// Needs LangueModel's texts in place: with none loaded there are no letters to judge, and any code
// but Thai's gets the headline font.
void CustomFontConfig::ValidateFontByLangCode() {
  const LangueModel& model = LangueModel::inst();
  plat::ui::UIConfig::Get().defaultFont = FontFor(model.langueCode, model.shownTexts());
}

}  // namespace tangent
