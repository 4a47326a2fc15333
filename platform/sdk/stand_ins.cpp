#include "platform/sdk/stand_ins.h"

#include <cstdlib>

#include "platform/app/engine.h"
#include "platform/core/clock.h"
#include "platform/sdk/locale/locale_helper.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preferences.h"

namespace plat::sdk {

StandIns::StandIns() {
  const std::filesystem::path writable = DataFolders::Writable();
  settings_ = LoadQaSettings(writable);
  // With no writable folder the path stays empty; joining the name to an empty folder would give a
  // relative path in the working directory.
  auto inWritable = [&](const char* name) { return writable.empty() ? std::filesystem::path() : writable / name; };
  analytics_ = std::make_unique<firebase::Analytics>(inWritable(firebase::Analytics::kEventsFileName));
  remoteConfig_ = std::make_unique<firebase::RemoteConfig>(inWritable(firebase::RemoteConfig::kValuesFileName),
                                                           settings_.remoteFetchDelaySec,
                                                           inWritable(firebase::RemoteConfig::kActiveFileName));
  fb_ = std::make_unique<facebook::FB>(settings_.facebookDeferredAppLink, Prefs());
  app_ = std::make_unique<firebase::App>(settings_.firebaseAvailable, settings_.firebaseCheckDelaySec);
}

// The workers go first (the check can call into the others' owners), the analytics writer last
// so that every event logged during the run is on disk.
StandIns::~StandIns() {
  app_.reset();
  fb_.reset();
  remoteConfig_.reset();
  analytics_.reset();
}

StandIns* StandIns::Find() {
  Engine* engine = Engine::Current();
  return engine ? &engine->module<StandIns>() : nullptr;
}

void StandIns::BeforeUpdate() {
  // On the machine's clock the main thread must not block here, so answers arrive whenever their
  // threads deliver them.
  if (!Clock::VirtualRealTime()) return;
  app_->WaitDue();
  fb_->WaitDue();
  remoteConfig_->WaitDue();
}

std::string StandIns::countryCode() const {
  return LocaleHelper::countryCode(settings_.countryCode, [](const char* name) { return std::getenv(name); });
}

}  // namespace plat::sdk
