#pragma once
// Runs an automation script against the engine: feeds its input at the right frame, saves
// screenshots of the frame it names and writes state dumps. An engine module that the
// application adds.
//
// Scripts travel in bug reports, so running a stranger's must be safe: every screenshot and
// dump goes to the run's output folder (the script's own folder, or the one the command line
// names) and nowhere else. A path that is absolute, has a ".." step or leads out through a link
// is refused when the script loads, before the first frame; a write goes by the descriptor of
// the folder opened then, follows no link inside it, and replaces a file rather than writing
// through it (see output_file.h).
//
// Outputs that were not written (a failed write, or a frame the run never reached) are logged
// as errors and listed by unwrittenOutputs(), so the application can end the run with a
// non-zero exit.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/output_file.h"
#include "platform/automation/script.h"
#include "platform/core/delegate.h"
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

  // False, with "script FILE: reason" or "script FILE line N: reason" in why, when the file
  // cannot be used. Outputs go to outDir, or to the script's own folder when it is empty.
  bool LoadScript(const std::string& path, const std::string& outDir, std::string* why);
  std::filesystem::path outputFolder() const { return outFolder_ ? outFolder_->path() : std::filesystem::path(); }

  void BeginFrame() override;      // input actions of this frame; asks for a render if a screenshot is due
  void FramePresented() override;  // screenshots of this frame

  // A script's "command" action, handed over at the start of its frame to whoever runs developer
  // commands (the game's debug console). With no listener the command is dropped with a warning.
  Delegate<void(const std::string& text)> onCommand;

  // The state dump as JSON text: scene, frame, time, active objects and probes.
  std::string DumpState() const;

  // "line N: PATH (reason)" for every screenshot or dump of the script that is not written (yet).
  std::vector<std::string> unwrittenOutputs() const;

 private:
  struct Output {
    enum class State { Pending, Written, Failed };
    State state = State::Pending;
    std::string why;  // when Failed
  };
  void FrameEnded();  // dumps and quit, once the frame (and any scene load) is over
  bool Due(const ScriptAction& a) const;
  void Write(std::size_t action, const std::string* bytes);  // bytes null: nothing could be made
  Engine& engine_;
  std::optional<OutputFolder> outFolder_;  // held open from the load on
  std::vector<ScriptAction> actions_;
  std::vector<Output> outputs_;           // one per action, used by screenshots and dumps
  std::vector<std::size_t> now_;          // indices of the actions due this frame, in script order
};

}  // namespace plat
