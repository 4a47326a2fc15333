/*
 * Builds the debug console as one persistent object and joins two sources of commands: text typed
 * in the console and "command" actions of an automation script end in the same
 * GMInstructionHandle. The command table belongs to the run, while the script link lives and dies
 * with the console's object.
 */
#include "game/diagnostics/debug_console.h"

#include "game/core/per_run.h"
#include "game/diagnostics/debugger.h"
#include "game/diagnostics/log_recorder.h"
#include "platform/app/engine.h"
#include "platform/automation/automation.h"
#include "platform/core/handle.h"
#include "platform/scene/scene.h"

namespace tangent {

namespace {

PerRun<GameGMInstruction> _commands;

// Hands a script's "command" actions to the commands while the console lives.
class ScriptCommands : public plat::Component {
 public:
  void Start() override {
    // The lambda captures nothing; `this` is passed only as the owner by which OnDestroy finds the
    // entry again.
    if (auto* automation = plat::Engine::Current()->findModule<plat::Automation>())
      automation->onCommand.Add([](const std::string& text) { GMCommands().GMInstructionHandle(text); }, this);
  }
  void OnDestroy() override {
    // Looked up afresh with null checks, so destruction with no current engine or no automation
    // module does nothing.
    if (auto* engine = plat::Engine::Current())
      if (auto* automation = engine->findModule<plat::Automation>()) automation->onCommand.RemoveOwner(this);
  }
};

}  // namespace

GameGMInstruction& GMCommands() { return _commands.get(); }

Debugger* FindDebugConsole() { return Debugger::Find(); }

plat::GameObject* AddDebugConsole(plat::Scene& scene) {
  plat::Engine* engine = plat::Engine::Current();
  if (!engine || !engine->config().debug) return nullptr;
  if (Debugger* existing = FindDebugConsole()) return &existing->gameObject();
  plat::GameObject& object = scene.CreateObject("Debugger");
  auto& console = object.AddComponent<Debugger>();
  console.gmInstructionHandleCallback = [](const std::string& text) { return GMCommands().GMInstructionHandle(text); };
  object.AddComponent<GameLog>();
  object.AddComponent<OutLog>();
  object.AddComponent<ScriptCommands>();
  scene.DontDestroyOnLoad(object);
  return &object;
}

}  // namespace tangent
