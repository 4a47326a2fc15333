#pragma once
// The modules every run of the game has beyond the engine core, added from the run's settings
// (EngineConfig): the writable data folder and its lock (one game per folder), the preference
// store (memory only for tests), the HTTP client, the scene's screen-space layer, and
// automation with the run's script and the "preferences" probe. The game's main, the scenario
// tests and the test kit's engine use it, so what a test runs is what a player runs.
#include <string>

namespace plat {

class Engine;

// False, with one line in `why`, when the settings cannot be used (a bad script, a data folder
// that cannot be made or written, or that another game is using); the engine must not run then. The data folder is the run's
// own: it is put back as it was when the engine shuts down.
bool AddStandardModules(Engine& engine, std::string* why);

}  // namespace plat
