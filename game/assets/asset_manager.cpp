#include "game/assets/asset_manager.h"

#include "game/core/core.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace tangent {

bool AssetManager::HasEngine(const std::string& url) {
  if (plat::Engine::Current()) return true;
  plat::Log::Error("@AssetManager no engine is running to load \"" + url + "\"");
  return false;
}

void AssetManager::WarnMissing(const std::string& url) { plat::Log::Warning("Failed to load resource   " + url); }

void AssetManager::RequestAsync(const std::string& url, std::function<void()> request, std::function<bool()> done,
                                std::function<void()> deliver) {
  // Without an engine there is no later frame to call back on; the error says so.
  if (!HasEngine(url)) return;
  plat::Resources& resources = plat::Resources::Get();
  resources.Defer(std::move(request));
  if (Core* core = Core::Find()) {
    core->StartRoutine([done = std::move(done), deliver = std::move(deliver)]() -> plat::Routine {
      while (!done()) co_await plat::NextFrame{};
      deliver();
    });
  } else {
    // No core component to host the routine: deliver right after the request completes.
    resources.Defer(std::move(deliver));
  }
}

}  // namespace tangent
