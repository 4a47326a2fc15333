#pragma once
// The SDK stand-ins of one engine run, as one engine module: made on first use from the QA
// settings of the writable data folder, gone with the engine (their threads are joined then),
// so a second run in the same process starts with fresh services and reads its own settings.
//
// On a phone the real SDKs sit behind the same classes' operations; game code reaches them
// only through its adapters (game/services/adapters).
#include <memory>
#include <string>

#include "platform/core/module.h"
#include "platform/sdk/facebook/fb.h"
#include "platform/sdk/firebase/analytics.h"
#include "platform/sdk/firebase/app.h"
#include "platform/sdk/firebase/remote_config.h"
#include "platform/sdk/qa_settings.h"

namespace plat::sdk {

class StandIns : public Module {
 public:
  StandIns();
  ~StandIns() override;

  // The current engine's stand-ins (made now if need be); null when no engine runs.
  static StandIns* Find();

  const QaSettings& settings() const { return settings_; }
  firebase::App& app() { return *app_; }
  firebase::Analytics& analytics() { return *analytics_; }
  firebase::RemoteConfig& remoteConfig() { return *remoteConfig_; }
  facebook::FB& fb() { return *fb_; }
  // On the virtual clock: the answers due by this frame are in before the frame's Update.
  void BeforeUpdate() override;

  // The device plug-in's country code.
  std::string countryCode() const;

 private:
  QaSettings settings_;
  std::unique_ptr<firebase::Analytics> analytics_;
  std::unique_ptr<firebase::RemoteConfig> remoteConfig_;
  std::unique_ptr<facebook::FB> fb_;
  std::unique_ptr<firebase::App> app_;
};

}  // namespace plat::sdk
