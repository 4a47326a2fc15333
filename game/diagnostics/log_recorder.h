#pragma once
// The log-to-file recorders: every engine log message goes, one line each, to a file in the
// writable data folder ("GameLog.txt" for GameLog, "outLog.txt" for OutLog), started afresh
// each run; errors and exceptions, with the place they were logged, also stay on screen in red,
// the newest 21 lines.
//
// Messages reach a recorder only through the engine log's subscription (main thread); the file
// is written in the per-frame step, never from the log call. The file is not capped.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace tangent {

class LogRecorder : public plat::Component {
 public:
  // At most this many lines stay on screen: a new one drops the oldest once 21 are shown.
  static constexpr std::size_t kScreenLines = 21;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnLogMessage(const plat::Log::Entry& entry);

  const std::deque<std::string>& mLines() const { return _mLines; }
  const std::vector<std::string>& mWriteTxt() const { return _mWriteTxt; }
  // Empty when there is no writable data folder (the lines are then only kept in memory).
  const std::filesystem::path& outpath() const { return _outpath; }

 protected:
  LogRecorder(const char* fileName, const char* startLine) : _fileName(fileName), _startLine(startLine) {}

 private:
  void AddScreenLine(const std::string& line);
  void OnGui();

  const char* _fileName;
  const char* _startLine;
  std::deque<std::string> _mLines;
  std::vector<std::string> _mWriteTxt;
  std::filesystem::path _outpath;
  int _subscription = 0;
};

class GameLog : public LogRecorder {
 public:
  GameLog() : LogRecorder("GameLog.txt", "=========开始记录===GameLog======") {}
};

class OutLog : public LogRecorder {
 public:
  OutLog() : LogRecorder("outLog.txt", "=========开始记录=================") {}
};

}  // namespace tangent
