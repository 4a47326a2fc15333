/*
 * Sets the kit's default font from the current language code, so langueCode must be settled before
 * the call.
 */
#include "game/localisation/custom_font_config.h"

#include <string_view>

#include "game/localisation/langue_model.h"
#include "platform/ui/ui_config.h"

namespace tangent {

void CustomFontConfig::ValidateFontByLangCode() {
  const std::string& code = LangueModel::inst().langueCode;
  // The code is sought inside FONT_SUPPORT, not the reverse. An empty code is ruled out first
  // because find would match it at position 0.
  bool own = !code.empty() && std::string_view(FONT_SUPPORT).find(code) != std::string_view::npos;
  plat::ui::UIConfig::defaultFont = own ? FONT_SUPPORT : FONT_DEF;
}

}  // namespace tangent
