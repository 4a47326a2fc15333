/*
 * Holds the debug console's state and leaves the drawing to OnGui. Start subscribes to the engine
 * log and hooks OnGui into the debug GUI; from then on each log message becomes a LogData entry
 * that moves the counts and the button colour, while Update measures the frame rate and watches
 * for the toggle. AllowDebugging has to be settled before Start, which reads it once to decide
 * whether to subscribe at all.
 */
#include "game/diagnostics/debugger.h"

#include <cmath>
#include <cstdio>


#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/debug/debug_gui.h"
#include "platform/input/input.h"
#include "platform/util/date_time.h"

namespace tangent {

namespace {

// Folds the log levels into four kinds. The counters, filters and entry colours compare these
// exact strings, so a changed spelling has to change there too.
const char* KindOf(plat::LogLevel level) {
  switch (level) {
    case plat::LogLevel::Assert: return "Fatal";
    case plat::LogLevel::Warning: return "Warning";
    case plat::LogLevel::Info: return "Info";
    case plat::LogLevel::Error:
    case plat::LogLevel::Exception: return "Error";
  }
  return "Error";
}

std::string ClockText() {
  const plat::LocalDateTime now = plat::NowLocal();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return text;
}

}  // namespace

void RegisterDebuggerGlyphs();  // debugger_gui.cpp

const char* DebugTypeName(DebugType type) {
  switch (type) {
    case DebugType::Console: return "Console";
    case DebugType::Memory: return "Memory";
    case DebugType::System: return "System";
    case DebugType::Screen: return "Screen";
    case DebugType::Quality: return "Quality";
    case DebugType::Environment: return "Environment";
  }
  return "Console";
}

void Debugger::Start() {
  _lastShowFPSTime = plat::Time::realtimeSinceStartup();
  if (!AllowDebugging) return;
  _subscription = plat::Log::Subscribe(plat::Log::EntrySubscriber([this](const plat::Log::Entry& e) { OnLogMessage(e); }));
  RegisterDebuggerGlyphs();
  plat::DebugGui::Get().onGui.Add([this] { OnGui(); }, this);
}

void Debugger::OnDestroy() {
  if (_subscription) plat::Log::Unsubscribe(_subscription);
  _subscription = 0;
  // Asks for the module with null checks, so the component can also be destroyed when no engine is
  // current.
  if (auto* gui = plat::Engine::Current() ? plat::Engine::Current()->findModule<plat::DebugGui>() : nullptr)
    gui->onGui.RemoveOwner(this);
}

void Debugger::OnLogMessage(const plat::Log::Entry& entry) {
  LogData data{ClockText(), KindOf(entry.level), entry.message, entry.stackTrace};
  if (data.type == "Fatal") ++_fatalLogCount;
  else if (data.type == "Warning") ++_warningLogCount;
  else if (data.type == "Info") ++_infoLogCount;
  else ++_errorLogCount;
  // Yellow replaces only white, so a warning that follows an error leaves the button red until
  // Clear.
  if (data.type == "Warning" && _fpsColor == Colour::White) _fpsColor = Colour::Yellow;
  if (data.type == "Error") _fpsColor = Colour::Red;
  // Moved from last, because the tests above still read data.type.
  _logInformations.push_back(std::move(data));
}

void Debugger::Clear() {
  _logInformations.clear();
  _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
  _currentLogIndex = -1;
  _fpsColor = Colour::White;
}

void Debugger::SubmitInstruction() {
  const std::string text = std::move(_currGmInstruction);
  // A moved-from string has no specified content, hence the explicit clear. It comes before the
  // handler runs, so text the handler puts into the field stays there.
  _currGmInstruction.clear();
  if (gmInstructionHandleCallback) gmInstructionHandleCallback(text);
  else plat::Log::Info(kNoCallbackMessage);
}

void Debugger::SetExpansion(bool expanded) {
  _expansion = expanded;
  // DrawExpanded has set the rectangle to the whole screen; without this reset DrawCollapsed would
  // size its small window from that.
  if (!expanded) _windowRect = DebugRect{_windowRect.x, _windowRect.y, 200, 100};
}

void Debugger::SetShown(const std::string& kind, bool shown) {
  if (kind == "Info") _showInfoLog = shown;
  else if (kind == "Warning") _showWarningLog = shown;
  else if (kind == "Error") _showErrorLog = shown;
  else if (kind == "Fatal") _showFatalLog = shown;
}

// Gives positions in the full list, not copies, so _currentLogIndex means the same entry whichever
// filters are on.
std::vector<int> Debugger::VisibleLogIndices() const {
  std::vector<int> shown;
  for (std::size_t i = 0; i < _logInformations.size(); ++i) {
    const std::string& t = _logInformations[i].type;
    if ((t == "Info" && _showInfoLog) || (t == "Warning" && _showWarningLog) || (t == "Error" && _showErrorLog) ||
        (t == "Fatal" && _showFatalLog))
      shown.push_back(static_cast<int>(i));
  }
  return shown;
}

std::string Debugger::SelectedDetail() const {
  // Select stores its index as given, so the range is tested here: with 3 entries, both -1 and 3
  // give an empty text.
  if (_currentLogIndex < 0 || _currentLogIndex >= static_cast<int>(_logInformations.size())) return {};
  const LogData& d = _logInformations[static_cast<std::size_t>(_currentLogIndex)];
  return d.message + "\r\n\r\n" + d.stackTrace;
}

int Debugger::Count(const std::string& kind) const {
  if (kind == "Info") return _infoLogCount;
  if (kind == "Warning") return _warningLogCount;
  if (kind == "Error") return _errorLogCount;
  if (kind == "Fatal") return _fatalLogCount;
  return 0;
}

// True only in a frame in which a touch begins while at least three are down, so fingers held on
// the screen do not toggle the console again each frame.
bool Debugger::ThreeFingerTap() const {
  if (plat::Input::touchCount() < 3) return false;
  for (int i = 0; i < plat::Input::touchCount(); ++i)
    if (plat::Input::GetTouch(i).phase == plat::TouchPhase::Began) return true;
  return false;
}

void Debugger::Update() {
  ++_frameNumber;
  const double now = plat::Time::realtimeSinceStartup();
  // Divides by the real time elapsed, not by 1, so a long last frame does not inflate the rate: 45
  // frames over 1.5 s give 30.
  if (now - _lastShowFPSTime >= 1.0) {
    // Rounded, not truncated: 60 frames of 1/60 s add up to a hair under or over one second.
    _fps = static_cast<int>(std::lround(_frameNumber / (now - _lastShowFPSTime)));
    _frameNumber = 0;
    _lastShowFPSTime = now;
  }
  // Tested after the measurement, so fps() stays current with debugging off.
  if (!AllowDebugging) return;
  // F1 types no character, so it toggles even while the command field has the keyboard.
  if (plat::Input::GetKeyDown(plat::Keys::F1) || ThreeFingerTap()) SetExpansion(!_expansion);
}

}  // namespace tangent
