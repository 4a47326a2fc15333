#include "testkit/scripted_game.h"

#include <nlohmann/json.hpp>

#include "game/scenes/scenes.h"

namespace testkit {

ScriptedGame::ScriptedGame(const std::string& script) : config(plat::EngineConfig::ForTests()) {
  dir.Write("s.jsonl", script.empty() || script.back() == '\n' ? script : script + "\n");
  config.memoryPreferences = false;
  config.scene = "Launch";
  config.dataDir = (dir / "data").string();
  config.scriptPath = (dir / "s.jsonl").string();
}

ScriptedGame::~ScriptedGame() = default;

int ScriptedGame::Run(const std::function<void(plat::Engine&)>& hook) {
  engine_ = std::make_unique<StandardEngine>(config);
  if (!engine_->ok()) return -1;  // the kit has reported why
  tangent::RegisterScenes();
  if (hook) hook(*engine_);
  return engine_->Run();
}

std::string ScriptedGame::Read(const std::string& name) const { return ReadFile(dir / name); }

nlohmann::json ScriptedGame::Dump(const std::string& name) const {
  return nlohmann::json::parse(Read(name), nullptr, false);
}

}  // namespace testkit
