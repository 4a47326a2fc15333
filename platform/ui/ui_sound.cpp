#include "platform/ui/ui_sound.h"

#include "platform/ui/ui_config.h"

namespace plat::ui::UISound {
namespace {
Player& CurrentPlayer() {
  static Player player;
  return player;
}
std::vector<Request>& Log() {
  static std::vector<Request> log;
  return log;
}
}  // namespace

void SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

bool Play(const std::string& path, float volume) {
  if (!UIConfig::soundsEnabled || path.empty()) return false;
  auto& log = Log();
  if (log.size() >= 256) log.erase(log.begin());
  log.push_back({path, volume});
  if (CurrentPlayer()) CurrentPlayer()(path, volume);
  return true;
}

const std::vector<Request>& requests() { return Log(); }
void ClearRequests() { Log().clear(); }

}  // namespace plat::ui::UISound
