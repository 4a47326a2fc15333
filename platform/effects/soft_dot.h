#pragma once
// The texture particles use when they have no sprite: a white dot whose alpha falls smoothly
// from the centre to the rim. Made once per engine, on first use, and released with the
// engine's renderer.
#include "platform/render/texture.h"

namespace plat {

inline constexpr int kSoftDotSize = 64;  // pixels across

// Null when there is no engine or no renderer.
TexturePtr SoftDotTexture();

}  // namespace plat
