/*
 * Puts a script and all that its run writes into one temporary folder, and builds the engine only
 * in Run(), so a test can change the config until then.
 */
#include "testkit/scripted_game.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "game/scenes/scenes.h"

namespace testkit {

GameEngine::GameEngine(plat::EngineConfig config) : StandardEngine(std::move(config)) { tangent::RegisterScenes(); }

ScriptedGame::ScriptedGame(const std::string& script) : config(plat::EngineConfig::ForTests()) {
  // A last line without a newline gets one; an empty script stays empty.
  dir.Write("s.jsonl", script.empty() || script.back() == '\n' ? script : script + "\n");
  config.memoryPreferences = false;
  config.scene = "Launch";
  config.dataDir = (dir / "data").string();
  config.scriptPath = (dir / "s.jsonl").string();
}

ScriptedGame::~ScriptedGame() = default;

int ScriptedGame::Run(const std::function<void(plat::Engine&)>& hook) {
  engine_ = std::make_unique<GameEngine>(config);
  if (!engine_->ok()) return -1;  // the kit has reported why
  if (hook) hook(*engine_);
  return engine_->Run();
}

std::string ScriptedGame::Read(const std::string& name) const { return ReadFile(dir / name); }

nlohmann::json ScriptedGame::Dump(const std::string& name) const {
  // The false turns exceptions off, so bad text does not throw.
  return nlohmann::json::parse(Read(name), nullptr, false);
}

}  // namespace testkit
