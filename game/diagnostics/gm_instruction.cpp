/*
 * Splits a typed line into a command name and arguments, looks the name up in a map of handlers
 * and runs the match. The constructor fills that map. A handler checks its arguments first, then
 * acts on engine or player state directly or through the shared hooks, which other subsystems may
 * fill in later because they are read at call time. Answers go through two small helpers that log
 * the text and return the result in one expression. A download is the exception: its command
 * returns once the request has started, and a callback logs the outcome afterwards.
 */
#include "game/diagnostics/gm_instruction.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "game/core/preference_keys.h"
#include "game/core/user_data_mgr.h"
#include "game/diagnostics/clog.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/net/http_module.h"
#include "platform/util/number_text.h"

namespace tangent {

namespace {

// Accepts the text only if all of it is one decimal int: "12" passes, while "12x", "+5", an empty
// string and a number too big for int are refused. Use out only after a true result, since "12x"
// still stores 12 before the end check fails.
bool Integer(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Fraction(const std::string& text, double& out) { return plat::ParseDouble(text, out); }

bool Refuse(const std::string& message) {
  plat::Log::Warning("@GM " + message);
  return false;
}

bool Done(const std::string& message) {
  plat::Log::Info("@GM " + message);
  return true;
}

// A hook that is not there yet: the owning subsystem fills it in when it starts.
bool Missing(const std::string& command, const char* owner) {
  return Refuse(command + " is not available: " + owner + " has not registered its hook");
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The start of a response body as one line of text: enough to recognise it in the console.
std::string BodyExcerpt(const plat::HttpRequest& r) {
  constexpr std::size_t kShown = 120;
  std::string text(r.bodyText().substr(0, kShown));
  // The cast keeps bytes from 0x80 up intact: where char is signed they would compare as negative
  // and UTF-8 text would turn into spaces. Line breaks and tabs do become spaces, which keeps the
  // log entry on one line.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  // The full body size decides on the dots: 120 bytes are shown whole, 121 give the first 120 and
  // "...".
  return r.body().size() > kShown ? text + "..." : text;
}

// What came back, as the game's HTTP client reports it to its callers.
void ReportDownload(const plat::HttpRequest& r) {
  const std::string got = "status " + std::to_string(r.status()) + ", " + std::to_string(r.body().size()) +
                          " bytes: \"" + BodyExcerpt(r) + "\"";
  if (r.succeeded()) Done("get " + r.url() + " succeeded: " + got);
  else Refuse("get " + r.url() + " failed: " + r.error() + "; " + got);
}

}  // namespace

bool GMInstructionManagerBase::GMInstructionHandle(const std::string&) { return false; }

// Handlers that use hooks or the help text capture this, so they stay tied to the object that was
// constructed here; a copied map would still call back into that object.
GameGMInstruction::GameGMInstruction() {
  Register({"help", "", "lists every command", [this](const std::vector<std::string>&) {
              return Done("commands:\n" + HelpText());
            }});
  Register({"level", "N", "the next level to play; the running game restarts on it", [this](const std::vector<std::string>& a) {
              int level = 0;
              // The count is tested before a[0] is read, and the range only after parsing has
              // succeeded, so the order of these tests matters.
              if (a.size() != 1 || !Integer(a[0], level) || level < 1 || level > UserDataMgr::MAX_LEVEL)
                return Refuse("level needs a level number from 1 to " + std::to_string(UserDataMgr::MAX_LEVEL));
              // Saved before the hook runs, because the hook restarts on the saved level. Without
              // a hook the command still succeeds and only the stored level changes.
              UserDataMgr::inst().saveLevel(level);
              if (hooks.onLevelChanged) hooks.onLevelChanged(level);
              return Done("next level " + std::to_string(level));
            }});
  Register({"lives", "N", "the ball's lives in the running attempt", [this](const std::vector<std::string>& a) {
              int lives = 0;
              if (a.size() != 1 || !Integer(a[0], lives) || lives < 0) return Refuse("lives needs a number of 0 or more");
              // Calling an empty std::function throws, so the hook is tested first. A filled hook
              // that returns false means something else: there is no attempt to act on.
              if (!hooks.setLives) return Missing("lives", "gameplay");
              return hooks.setLives(lives) ? Done("lives " + std::to_string(lives)) : Refuse("lives: no attempt is running");
            }});
  Register({"win", "", "passes the running attempt", [this](const std::vector<std::string>& a) {
              if (!a.empty()) return Refuse("win takes no arguments");
              if (!hooks.win) return Missing("win", "gameplay");
              return hooks.win() ? Done("win") : Refuse("win: no attempt is running");
            }});
  Register({"lose", "", "loses the running attempt's last life", [this](const std::vector<std::string>& a) {
              if (!a.empty()) return Refuse("lose takes no arguments");
              if (!hooks.lose) return Missing("lose", "gameplay");
              return hooks.lose() ? Done("lose") : Refuse("lose: no attempt is running");
            }});
  Register({"ads", "fill 0..1", "the share of ad requests that fill", [this](const std::vector<std::string>& a) {
              double fill = 0;
              // The range is written as a negated "inside" test so that NaN is refused too; "fill
              // < 0 || fill > 1" would be false for NaN and let it through.
              if (a.size() != 2 || a[0] != "fill" || !Fraction(a[1], fill) || !(fill >= 0 && fill <= 1))
                return Refuse("ads needs \"fill\" and a number from 0 to 1");
              if (!hooks.setAdsFill) return Missing("ads fill", "the ad layer");
              return hooks.setAdsFill(fill) ? Done("ads fill " + a[1]) : Refuse("ads fill was refused");
            }});
  Register({"lang", "CODE", "the interface language (\"en_US\", \"zh_CN\" ...)", [this](const std::vector<std::string>& a) {
              // Only the game's own codes: any other would be stored, then replaced by the device
              // language at the next start.
              const std::vector<std::string>& codes = hooks.languageCodes;
              // The code list stands in for the hook here: while it is empty no code can be
              // checked, so nothing is stored.
              if (codes.empty()) return Missing("lang", "localisation");
              if (a.size() != 1 || std::find(codes.begin(), codes.end(), a[0]) == codes.end())
                return Refuse("lang needs one of the game's language codes: " + Joined(codes));
              plat::Prefs().SetString(PrefsKeys::LANGUE_CODE, a[0]);
              if (hooks.onLanguageChanged) hooks.onLanguageChanged(a[0]);
              return Done("language " + a[0]);
            }});
  Register({"get", "URL [SECONDS]", "downloads URL with the game's HTTP client (timeout 30 s) and says what came back",
            [](const std::vector<std::string>& a) {
              double timeout = 30;
              // With one argument the 30 seconds stand. With two, the second must parse and lie in
              // range: 0 is refused, 0.5 and 3600 are accepted.
              if (a.empty() || a.size() > 2 || (a.size() == 2 && (!Fraction(a[1], timeout) || !(timeout > 0 && timeout <= 3600))))
                return Refuse("get needs a URL and, if wanted, a timeout in seconds, above 0 and at most 3600");
              plat::HttpModule* http = plat::HttpModule::Find();
              if (!http) return Refuse("get is not available: this run has no HTTP client");
              // The answer comes frames later, from the client's Poll; the client keeps the request.
              http->client().Get(a[0], {}, timeout, &ReportDownload);
              // True here means only that the request was handed over; a later failure shows up in
              // the log and cannot change this result.
              return Done("get " + a[0] + " started");
            }});
  Register({"fps", "N", "the target frame rate", [](const std::vector<std::string>& a) {
              int fps = 0;
              if (a.size() != 1 || !Integer(a[0], fps) || fps < 1 || fps > 1000)
                return Refuse("fps needs a frame rate from 1 to 1000");
              plat::Application::SetTargetFrameRate(fps);
              return Done("target frame rate " + std::to_string(fps));
            }});
  Register({"log", "on|off", "the services' diagnostic lines", [](const std::vector<std::string>& a) {
              if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Refuse("log needs on or off");
              CLog::FireLog = a[0] == "on";
              return Done("diagnostic lines " + a[0]);
            }});
}

void GameGMInstruction::Register(Command command) {
  std::string name = command.name;
  // Indexing by name means a second registration under the same name replaces the first, so a
  // built-in command can be overridden.
  _commands[name] = std::move(command);
}

std::string GameGMInstruction::HelpText() const {
  std::string text;
  for (const auto& [name, c] : _commands) {
    // The break goes before every entry but the first, so the text has no trailing newline.
    if (!text.empty()) text += "\n";
    text += c.args.empty() ? name : name + " " + c.args;
    text += "  " + c.help;
  }
  return text;
}

bool GameGMInstruction::GMInstructionHandle(const std::string& gmInstruction) {
  std::istringstream words(gmInstruction);
  std::string name;
  // Blank input returns false without logging anything, unlike an unknown name, which gets a
  // warning.
  if (!(words >> name)) return false;  // an empty line is no command
  std::vector<std::string> args;
  // Splitting is on whitespace alone, with no quoting, so an argument cannot contain a space. "ads
  // fill 0.5" gives the name "ads" and the arguments "fill" and "0.5"; extra spaces between words
  // make no difference.
  for (std::string w; words >> w;) args.push_back(w);
  auto it = _commands.find(name);
  if (it == _commands.end()) return Refuse("unknown command \"" + name + "\"; \"help\" lists them");
  return it->second.run(args);
}

}  // namespace tangent
