#pragma once
// Runs an automation script against the engine: feeds its input at the right frame, saves
// screenshots of the frame it names and writes state dumps. An engine module that the
// application adds.
#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/core/module.h"
#include "platform/core/run_instance.h"

namespace plat {

class Engine;

class Automation : public Module, public RunInstance<Automation> {
 public:
  static constexpr const char* kMissingMessage =
      "No automation in this run: the application adds it with engine.Add<plat::Automation>(engine).";
  explicit Automation(Engine& engine);
  ~Automation() override;

  // False, with "script FILE line N: reason" in why, when the file cannot be used.
  bool LoadScript(const std::string& path, std::string* why);
  void SetActions(std::vector<ScriptAction> actions) { actions_ = std::move(actions); }

  void BeginFrame() override;      // input actions of this frame; asks for a render if a screenshot is due
  void FramePresented() override;  // screenshots of this frame

  // The state dump as JSON text: scene, frame, time, active objects and probes.
  std::string DumpState() const;
  bool WriteDump(const std::string& path) const;

 private:
  void FinishFrame();  // dumps and quit, once the frame (and any scene load) is over
  bool Due(const ScriptAction& a) const;
  Engine& engine_;
  std::vector<ScriptAction> actions_;
  std::vector<const ScriptAction*> now_;  // due this frame, in script order
};

}  // namespace plat
