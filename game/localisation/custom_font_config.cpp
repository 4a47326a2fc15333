#include "game/localisation/custom_font_config.h"

#include <string_view>

#include "game/localisation/langue_model.h"
#include "platform/app/engine.h"
#include "platform/render/text/unicode_props.h"
#include "platform/render/text_service.h"
#include "platform/ui/ui_config.h"

namespace tangent {

bool CustomFontConfig::HeadlineDrawsLanguage(const std::string& code) {
  if (!plat::Engine::Current()) return true;  // nothing draws text: the packaged font choice stands
  const std::string letters = plat::text::ExemplarLetters(code);
  if (letters.empty()) return true;
  plat::TextStyle style;
  style.font = FONT_DEF;
  return plat::TextService::Get().DrawsAll(style, letters);
}

const char* CustomFontConfig::FontFor(const std::string& code) {
  if (!code.empty() && std::string_view(FONT_SUPPORT).find(code) != std::string_view::npos) return FONT_SUPPORT;
  return HeadlineDrawsLanguage(code) ? FONT_DEF : FONT_TEXT;
}

void CustomFontConfig::ValidateFontByLangCode() { plat::ui::UIConfig::Get().defaultFont = FontFor(LangueModel::inst().langueCode); }

}  // namespace tangent
