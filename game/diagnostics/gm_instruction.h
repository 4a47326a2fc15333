#pragma once
// Developer commands typed into the debug console (or sent by an automation script's "command"
// action). GMInstructionManagerBase is the hook the console calls; GameGMInstruction is the
// game's handler, a registry of named commands, each with its arguments and a one-line help.
//
//   help              lists every command
//   level N           the next level to play (player progress), then the level hook
//   lives N           ball lives in the running attempt          (hook: gameplay)
//   win / lose        passes or loses the running attempt        (hook: gameplay)
//   ads fill 0..1     the fill rate of the ad stand-ins          (hook: ads)
//   lang CODE         the interface language, kept under "langue_code", then the language hook
//   get URL [SECONDS] a download through the game's HTTP client; its outcome is logged later:
//                     "@GM get URL succeeded: status 200, N bytes: ..." or a warning "@GM get URL
//                     failed: ERROR; status ..." with the error the client gives its callers
//   fps N             the engine's target frame rate
//   log on|off        the services' diagnostic lines (CLog.FireLog)
//
// Every answer is a log line, so it shows in the console: "@GM ..." on success, a warning that
// says what was expected on bad input, and a warning naming the missing hook when the owning
// subsystem has not filled it in yet.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tangent {

class GMInstructionManagerBase {
 public:
  virtual ~GMInstructionManagerBase() = default;
  // Answers whether the command was understood and carried out; the base knows none.
  virtual bool GMInstructionHandle(const std::string& gmInstruction);
};

// What the commands that reach gameplay, ads and localisation call. Each subsystem fills in its
// own entries when it starts (and empties them when it goes); an empty entry makes its command
// answer "not available".
struct GMHooks {
  std::function<void(int level)> onLevelChanged;  // gameplay: restart on the level just saved
  std::function<bool(int lives)> setLives;        // gameplay: lives of the running attempt
  std::function<bool()> win;                      // gameplay: pass the running attempt
  std::function<bool()> lose;                     // gameplay: lose the running attempt's last life
  std::function<bool(double fill)> setAdsFill;    // ads: fill rate of the ad stand-ins, 0..1
  std::function<void(const std::string& code)> onLanguageChanged;  // localisation: reload texts
  std::vector<std::string> languageCodes;  // localisation: the codes `lang` takes, the game's own
};

class GameGMInstruction : public GMInstructionManagerBase {
 public:
  struct Command {
    std::string name;
    std::string args;  // "N", "on|off", "" ...
    std::string help;  // one line
    std::function<bool(const std::vector<std::string>& args)> run;
  };

  GameGMInstruction();
  bool GMInstructionHandle(const std::string& gmInstruction) override;

  // Adds (or replaces) a command.
  void Register(Command command);
  const std::map<std::string, Command>& commands() const { return _commands; }
  // "name args  help" for every command, one line each, in name order.
  std::string HelpText() const;

  GMHooks hooks;

 private:
  std::map<std::string, Command> _commands;
};

}  // namespace tangent
