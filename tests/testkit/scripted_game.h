#pragma once
// A whole game run driven by an automation script, in this process, as
// `tangent --headless --fixed-dt --script FILE` runs it: the engine with the standard modules and
// the game's scenes, and a temporary folder that holds the script ("s.jsonl"), what the script
// writes (its dumps and screenshots) and the data folder ("data/").
//
//   testkit::ScriptedGame game("{\"frame\": 20, \"do\": \"dump\", \"path\": \"state.json\"}");
//   game.config.maxFrames = 30;
//   EXPECT_EQ(game.Run(), 0);
//   EXPECT_EQ(game.Dump("state.json")["scene"], "Launch");
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/app/engine.h"
#include "testkit/testkit.h"

namespace testkit {

// An engine with the standard modules and the game's scenes, for tests that load "Launch",
// "GameScen" or "EditTest" themselves and step it without a script.
class GameEngine : public StandardEngine {
 public:
  explicit GameEngine(plat::EngineConfig config = plat::EngineConfig::ForTests());
};

class ScriptedGame {
 public:
  // `script`: the script's text, one JSON object per line.
  explicit ScriptedGame(const std::string& script);
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  TempDir dir;
  // Headless on the virtual clock, no audio, preferences on disk in the data folder, the first
  // scene "Launch", the script and the data folder in `dir`; change what a test needs before Run.
  plat::EngineConfig config;

  // Starts the engine, lets `hook` attach to it (frameEnded, probes), runs the script to the end
  // of the run and returns the exit code. The engine stays until End() or the end of the test, so
  // what the run left (its preferences) can still be read.
  int Run(const std::function<void(plat::Engine&)>& hook = {});
  plat::Engine& engine() { return *engine_; }
  // Shuts the engine down: the files it writes at the end (the log files) are complete then.
  void End() { engine_.reset(); }

  // A file the run wrote, relative to `dir` ("state.json", "data/GameLog.txt"); empty if none.
  std::string Read(const std::string& name) const;
  // A state dump the script wrote, parsed; a discarded value (is_discarded()) when it is missing
  // or not JSON.
  nlohmann::json Dump(const std::string& name) const;

 private:
  std::unique_ptr<StandardEngine> engine_;
};

}  // namespace testkit
