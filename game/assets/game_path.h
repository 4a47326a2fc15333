#pragma once
// The roots the game combines URLs onto.
namespace tangent {

struct GamePath {
  // Picture names are combined onto this root (no picture server is set).
  static constexpr const char* IMG_RES_ROOT_URL = "";
  // The game's web API behind the gateway; a URL containing it needs signed headers. No API
  // server is set, so no real URL contains it.
  static constexpr const char* API_ROOT_URL = "undefine";
};

}  // namespace tangent
