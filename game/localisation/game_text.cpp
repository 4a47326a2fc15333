/*
 * Hands a source text to the language model, which gives back its translation, or the text itself
 * when it has none.
 */
#include "game/localisation/game_text.h"

#include "game/localisation/langue_model.h"

namespace tangent {

std::string GameText::_(const std::string& text) { return LangueModel::inst().TransCodeText(text); }

}  // namespace tangent
