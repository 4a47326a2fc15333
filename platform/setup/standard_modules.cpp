#include "platform/setup/standard_modules.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <variant>

#include "platform/app/engine.h"
#include "platform/automation/automation.h"
#include "platform/core/probes.h"
#include "platform/net/http_module.h"
#include "platform/render/screen/screen_layer.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preference_store.h"

namespace plat {
namespace {

// Every preference as a JSON object, for the state dump.
std::string PreferencesProbe() {
  std::string out = "{";
  for (auto& [key, value] : Prefs().All()) {
    if (out.size() > 1) out += ",";
    out += Probes::Quote(key) + ":";
    if (auto* i = std::get_if<std::int64_t>(&value)) out += std::to_string(*i);
    else out += Probes::Quote(std::get<std::string>(value));
  }
  return out + "}";
}

// The run's --data-dir belongs to the run: the folder chosen before it comes back when the engine
// shuts down, so the next run in the same process starts from that and not from this one's.
class RunDataFolder : public Module {
  DataFolders::ScopedWritable scope_;
};

// The run's hold on its writable data folder: one game per folder (data_folder_lock.h). Added
// before anything that writes there, and let go after all of it has closed.
class RunFolderLock : public Module {
 public:
  explicit RunFolderLock(DataFolderLock lock) : lock_(std::move(lock)) {}

 private:
  DataFolderLock lock_;
};

}  // namespace

bool AddStandardModules(Engine& engine, std::string* why) {
  const EngineConfig& config = engine.config();
  engine.Add<RunDataFolder>();  // first, so it goes last
  if (!config.dataDir.empty()) {
    if (std::string problem = DataFolders::SetWritable(config.dataDir); !problem.empty()) {
      *why = problem;
      return false;
    }
  }
  // A run that keeps its preferences in memory (tests, tools) writes nothing a second game
  // could lose, and may share a folder.
  if (!config.memoryPreferences) {
    if (const std::filesystem::path folder = DataFolders::Writable(); !folder.empty()) {
      DataFolderLock lock = DataFolderLock::Take(folder, *why);
      if (!lock.held()) return false;
      engine.Add<RunFolderLock>(std::move(lock));
    }
  }
  engine.Add<PreferenceStore>(config.memoryPreferences);
  engine.Add<HttpModule>();
  engine.Add<ScreenLayer>();
  Automation& automation = engine.Add<Automation>(engine);
  if (!config.scriptPath.empty() && !automation.LoadScript(config.scriptPath, config.outDir, why)) return false;
  Probes::Register("preferences", PreferencesProbe);
  return true;
}

}  // namespace plat
