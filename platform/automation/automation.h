#pragma once
// Runs an automation script against the engine: feeds its input at the right frame, saves
// screenshots of the frame it names and writes state dumps.
#include <string>
#include <vector>

#include "platform/automation/script.h"

namespace plat {

class Engine;

class Automation {
 public:
  explicit Automation(Engine& engine) : engine_(engine) {}
  // False, with "script FILE line N: reason" in why, when the file cannot be used.
  bool LoadScript(const std::string& path, std::string* why);
  void SetActions(std::vector<ScriptAction> actions) { actions_ = std::move(actions); }

  void BeginFrame();   // input actions of this frame; asks for a render if a screenshot is due
  void AfterRender();  // screenshots of this frame
  void EndFrame();     // dumps and quit

  // The state dump as JSON text: scene, frame, time, active objects and probes.
  std::string DumpState() const;
  bool WriteDump(const std::string& path) const;

 private:
  bool Due(const ScriptAction& a) const;
  Engine& engine_;
  std::vector<ScriptAction> actions_;
  std::vector<const ScriptAction*> now_;  // due this frame, in script order
};

}  // namespace plat
