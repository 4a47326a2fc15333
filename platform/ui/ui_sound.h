#pragma once
// Sounds of the kit (button clicks). They obey UIConfig::Get().soundsEnabled and go to a player
// that the game installs (its sound service); without one, they play as one-shots through the
// engine's audio module on a player object of the kit's that survives scene loads. Every
// request that passes the switch is recorded, so tests can read them.
#include <functional>
#include <string>
#include <vector>

namespace plat::ui::UISound {

struct Request {
  std::string path;  // packaged sound path ("Sound/btnClick")
  float volume = 1;
};

using Player = std::function<void(const std::string& path, float volume)>;
void SetPlayer(Player player);

// Plays (or records) unless sounds are off or the path is empty; true when it went out.
bool Play(const std::string& path, float volume);

const std::vector<Request>& requests();  // the last 256
void ClearRequests();

}  // namespace plat::ui::UISound
