#pragma once
// The in-game debug console: every engine log message as a list entry (time, kind, message and
// the place it was logged), kind filters and counts, a developer-command field, and pages of
// memory, system, screen, quality and environment facts. Drawn with the debug GUI (Dear ImGui),
// never with the game's UI kit.
//
// Collapsed it is one "FPS:" button in the frame-rate colour (white; yellow after a warning, red
// after an error, red winning); the button, F1 or a three-finger tap open the full-screen
// "DEBUGGER" window, whose own "FPS:" button collapses it again. The page shown persists between
// openings. Entries are kept for the whole run unless "Clear" empties the list.
//
// Log messages reach it only through the engine log's subscription, which runs on the main
// thread (messages from other threads wait for the frame's delivery), so its lists are only ever
// touched by the main thread.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace tangent {

enum class DebugType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };
const char* DebugTypeName(DebugType type);  // "Console", ... as the page buttons read

struct LogData {
  std::string time;  // "HH:mm:ss", local
  std::string type;  // "Info", "Warning", "Error" or "Fatal"
  std::string message;
  std::string stackTrace;  // where it was logged: "file:line in function"
};

struct DebugRect {
  float x = 0, y = 0, width = 200, height = 100;
};

class Debugger : public plat::Component, public plat::RunInstance<Debugger, plat::Rival::FirstStays> {
 public:
  static constexpr int BTN_H = 100;  // button height, pixels of a 1080-high screen
  static constexpr const char* TF_GM_INDTRUCTION = "tfGMInstruction";
  static constexpr const char* kNoCallbackMessage = "No gm instruction callback was registered!";

  // Colours of the frame-rate button and the entries (RGBA).
  enum class Colour { White, Yellow, Red };

  bool AllowDebugging = true;
  std::function<bool(const std::string&)> gmInstructionHandleCallback;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One log message as an entry (the subscription calls this).
  void OnLogMessage(const plat::Log::Entry& entry);
  // "Clear": empties the list, zeroes the counts, deselects, white again.
  void Clear();
  // Hands the command field's text to the handler (or logs that there is none) and empties it.
  void SubmitInstruction();

  void SetExpansion(bool expanded);
  bool expansion() const { return _expansion; }
  void SetDebugType(DebugType type) { _debugType = type; }
  DebugType debugType() const { return _debugType; }
  void SetShown(const std::string& kind, bool shown);  // "Info", "Warning", "Error", "Fatal"
  void Select(int index) { _currentLogIndex = index; }

  const std::vector<LogData>& logInformations() const { return _logInformations; }
  // The entries of the kinds shown, with their indices in logInformations().
  std::vector<int> VisibleLogIndices() const;
  int currentLogIndex() const { return _currentLogIndex; }
  // The selected entry's message, "\r\n\r\n" and its place; empty with none selected.
  std::string SelectedDetail() const;
  int Count(const std::string& kind) const;
  Colour fpsColor() const { return _fpsColor; }
  int fps() const { return _fps; }
  const DebugRect& windowRect() const { return _windowRect; }
  std::string& currGmInstruction() { return _currGmInstruction; }

 private:
  void OnGui();
  void DrawCollapsed(float scale);
  void DrawExpanded(float scale);
  void DrawCommandRow(float scale);
  void DrawPageRow(float scale);
  void DrawConsole(float scale);
  void DrawMemory(float scale);
  void DrawSystem(float scale);
  void DrawScreen(float scale);
  void DrawQuality(float scale);
  void DrawEnvironment(float scale);
  bool ThreeFingerTap() const;

  DebugType _debugType = DebugType::Console;
  std::vector<LogData> _logInformations;
  int _currentLogIndex = -1;
  int _infoLogCount = 0, _warningLogCount = 0, _errorLogCount = 0, _fatalLogCount = 0;
  bool _showInfoLog = true, _showWarningLog = true, _showErrorLog = true, _showFatalLog = true;
  bool _expansion = false;
  DebugRect _windowRect;
  int _fps = 0;
  Colour _fpsColor = Colour::White;
  int _frameNumber = 0;
  double _lastShowFPSTime = 0;
  std::string _currGmInstruction;
  int _subscription = 0;  // the log subscription's id, 0 while not subscribed
  bool _focusField = false;
};

}  // namespace tangent
