#pragma once
// The run's preference store as an engine module that the application adds. It opens on first
// use as "prefs.sqlite" in the writable data folder (in memory when there is none, or when the
// run asks for memory only) and closes when the engine shuts down, so each run opens it once.
#include <mutex>

#include "platform/core/module.h"
#include "platform/core/run_instance.h"
#include "platform/storage/preferences.h"

namespace plat {

class PreferenceStore : public Module, public RunInstance<PreferenceStore> {
 public:
  static constexpr const char* kMissingMessage =
      "No preference store in this run: the application adds one with engine.Add<plat::PreferenceStore>().";
  explicit PreferenceStore(bool inMemory = false);
  ~PreferenceStore() override;

  // The store, opened on first use. Recursive lock: opening logs, and a log subscriber may
  // itself ask for the store.
  Preferences& store();

 private:
  bool inMemory_;
  std::recursive_mutex opening_;
  Preferences store_;
};

}  // namespace plat
