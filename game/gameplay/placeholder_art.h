#pragma once
// Pictures drawn by code for the gameplay sprites whose art is not packaged: plain coloured
// shapes, anti-aliased, so a level can be played and looked at before its art exists.
#include <string>

#include "platform/render/sprite.h"

namespace tangent {

// A sprite of the given name ("d10_12", "ball_red", "bounceBoard"...), or null without a renderer.
plat::SpritePtr MakePlaceholderSprite(const std::string& name);

}  // namespace tangent
