#pragma once
// Stand-in for the analytics SDK: collection switch, events with typed parameters, user
// properties and the current screen.
//
// Every call is checked against the service's rules (analytics_rules.h) on the caller's thread;
// what breaks one is dropped, the reason goes to the log as a warning, and an event
// "firebase_error" is recorded in its place, as the real SDK does. Nothing throws.
//
// Accepted records are appended as JSON lines to the events file ("analytics.jsonl" in the
// writable data folder), one object per line:
//   {"event":"game_start","params":{"game_stage":3}}
//   {"event":"firebase_error","params":{"firebase_error":2,"firebase_error_value":"bad-name",
//    "firebase_error_event":"bad-name"}}
//   {"user_property":"loginDays","value":"2"}
// The write happens on the run's worker pool, one append task at a time, so logging costs the
// caller only the check and the formatting; should the pool be ending already, the caller
// writes the lines itself, so no event is lost. The lines of this run are also kept in memory (the last kRunLinesKept)
// for the state dump.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/firebase/analytics_rules.h"

namespace plat {
class WorkerPool;
}

namespace plat::sdk::firebase {

class Analytics {
 public:
  static constexpr const char* kEventsFileName = "analytics.jsonl";
  static constexpr std::size_t kRunLinesKept = 4096;

  // An empty `eventsFile` keeps the records in memory only. Writes on the current worker pool.
  explicit Analytics(std::filesystem::path eventsFile);
  // Waits until what is still queued is written.
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Collection is on until switched off; while off, calls record nothing. The first switch-on
  // of a run starts the SDK's session: it records "first_open" when the events file did not
  // exist yet (a new installation), then "session_start", as the real SDK does by itself.
  void SetAnalyticsCollectionEnabled(bool enabled);
  void LogEvent(std::string_view name, std::span<const Parameter> params = {});
  void SetUserProperty(std::string_view name, std::string_view value);
  // Recorded as the SDK's own event "screen_view".
  void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);

  // This run's records, oldest first (each a JSON object text).
  std::vector<std::string> RunLines() const;
  // Waits until every record so far is in the events file.
  void Flush();

 private:
  void Record(std::string line);
  void Reject(const Rejection& why, std::string_view event);
  // The append task: writes until nothing is left to write.
  void WriteQueued();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool enabled_ = true;
  bool sessionStarted_ = false;
  const bool firstOpen_;
  bool writerQueued_ = false;  // an append task is posted or running: it writes every line queued
  std::deque<std::string> toWrite_;
  std::deque<std::string> runLines_;
  std::set<std::string, std::less<>> userProperties_;
  WorkerPool& pool_;
};

}  // namespace plat::sdk::firebase
