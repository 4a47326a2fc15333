#include "game/diagnostics/log_recorder.h"

#include <imgui.h>

#include "platform/app/engine.h"
#include "platform/debug/debug_gui.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/files.h"
#include "platform/util/date_time.h"

namespace tangent {

void LogRecorder::Start() {
  const plat::ConfinedPath file = plat::DataFolders::WritableFile(_fileName);
  if (file) {
    _outpath = file.path();
    plat::Files::Remove(_outpath);
  } else {
    plat::Log::Error(std::string("@LogRecorder no writable data folder: ") + _fileName + " is not written");
  }
  _subscription = plat::Log::Subscribe(plat::Log::EntrySubscriber([this](const plat::Log::Entry& e) { OnLogMessage(e); }));
  plat::DebugGui::Get().onGui.Add([this] { OnGui(); }, this);
  plat::Log::Info(_startLine + plat::FormatLocalDateTime(plat::NowLocal()));
}

void LogRecorder::OnDestroy() {
  if (_subscription) plat::Log::Unsubscribe(_subscription);
  _subscription = 0;
  if (auto* engine = plat::Engine::Current())
    if (auto* gui = engine->findModule<plat::DebugGui>()) gui->onGui.RemoveOwner(this);
  Update();  // what arrived since the last frame still reaches the file
}

void LogRecorder::OnLogMessage(const plat::Log::Entry& entry) {
  _mWriteTxt.push_back(entry.message);
  if (entry.level == plat::LogLevel::Error || entry.level == plat::LogLevel::Exception) {
    AddScreenLine(entry.message);
    AddScreenLine(entry.stackTrace);
  }
}

void LogRecorder::AddScreenLine(const std::string& line) {
  if (_mLines.size() >= kScreenLines) _mLines.pop_front();
  _mLines.push_back(line);
}

void LogRecorder::Update() {
  if (_outpath.empty()) {
    _mWriteTxt.clear();
    return;
  }
  // Taken out first: a failed write logs, and that message comes straight back into the list.
  std::vector<std::string> waiting;
  waiting.swap(_mWriteTxt);
  for (const std::string& line : waiting) {
    if (plat::Files::AppendLine(_outpath, line)) continue;
    // Every failure is itself a log line for the file: keep trying and the list only grows.
    plat::Log::Error("@LogRecorder stops writing " + _outpath.string() + " for this run");
    _outpath.clear();
    _mWriteTxt.clear();
    break;
  }
}

void LogRecorder::OnGui() {
  if (_mLines.empty()) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
  float y = 4;
  for (const std::string& line : _mLines) {
    draw->AddText(ImVec2(4, y), IM_COL32(255, 0, 0, 255), line.c_str());
    y += lineHeight;
  }
}

}  // namespace tangent
