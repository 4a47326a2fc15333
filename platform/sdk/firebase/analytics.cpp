/*
 * Checks analytics calls, formats them as JSON lines and appends them to a file away from the
 * caller's thread. An accepted call goes straight to Record(), a refused one through Reject(),
 * which records an error event instead. Record() queues the line and makes sure one WriteQueued()
 * task is under way; that task drains the queue in batches. mutex_ guards the queues and flags, is
 * not recursive, and so must be released before Record() is called.
 */
#include "platform/sdk/firebase/analytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/worker_pool.h"
#include "platform/storage/files.h"

namespace plat::sdk::firebase {
namespace {

using Json = nlohmann::ordered_json;

// Texts that are not valid UTF-8 are written with U+FFFD rather than refused.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

// Whether the file exists is sampled here, before the first record can create it. Without a file
// there is no first open.
Analytics::Analytics(std::filesystem::path eventsFile)
    : file_(std::move(eventsFile)),
      firstOpen_(!file_.empty() && !Files::Exists(file_)),
      pool_(WorkerPool::Get()) {}

// The posted task uses this object, so destruction has to wait for it.
Analytics::~Analytics() { Flush(); }

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  bool startSession = false;
  {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    startSession = enabled && !sessionStarted_;
    // Claimed under the lock, so of two threads switching collection on, only one records the
    // session start.
    if (startSession) sessionStarted_ = true;
  }
  if (!startSession) return;
  if (firstOpen_) Record(R"({"event":"first_open","params":{}})");
  Record(R"({"event":"session_start","params":{}})");
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> params) {
  {
    std::lock_guard lock(mutex_);
    if (!enabled_) return;
  }
  if (auto why = CheckEvent(name, params)) return Reject(*why, name);
  Json line;
  line["event"] = name;
  Json& out = line["params"] = Json::object();
  // Each value keeps its JSON type, number or string. A parameter name given twice keeps the last
  // value.
  for (const Parameter& p : params) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
  Record(Dump(line));
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
  std::optional<Rejection> why;
  {
    std::lock_guard lock(mutex_);
    if (!enabled_) return;
    bool isNew = userProperties_.find(name) == userProperties_.end();
    why = CheckUserProperty(name, value, userProperties_.size(), isNew);
    // Only accepted names are remembered, so a refused one does not use up the limit, and setting
    // a known name again is not counted as new.
    if (!why) userProperties_.emplace(name);
  }
  if (why) return Reject(*why, "");
  Json line;
  line["user_property"] = name;
  line["value"] = value;
  Record(Dump(line));
}

void Analytics::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
  {
    std::lock_guard lock(mutex_);
    if (!enabled_) return;
  }
  // Goes past CheckEvent(): these parameter names carry the "firebase_" prefix that the rules
  // reserve.
  Json line;
  line["event"] = "screen_view";
  line["params"] = {{"firebase_screen", screenName}, {"firebase_screen_class", screenClass}};
  Record(Dump(line));
}

void Analytics::Reject(const Rejection& why, std::string_view event) {
  Log::Warning("@firebase analytics dropped " + (event.empty() ? std::string("a user property") : "event " + std::string(event)) +
               ": " + why.reason + " (firebase_error " + std::to_string(static_cast<int>(why.code)) + ")");
  Json line;
  line["event"] = "firebase_error";
  Json& params = line["params"] = Json::object();
  params["firebase_error"] = static_cast<int>(why.code);
  // The cut counts bytes and may split a UTF-8 character; Dump() then writes a replacement
  // character for the broken part.
  params["firebase_error_value"] = why.offending.substr(0, kMaxParameterTextLength);
  if (!event.empty()) params["firebase_error_event"] = std::string(event.substr(0, kMaxParameterTextLength));
  Record(Dump(line));
}

void Analytics::Record(std::string line) {
  {
    std::lock_guard lock(mutex_);
    runLines_.push_back(line);
    if (runLines_.size() > kRunLinesKept) runLines_.pop_front();
    if (file_.empty()) return;
    toWrite_.push_back(std::move(line));
    if (writerQueued_) return;  // the task under way takes this line too
    writerQueued_ = true;
  }
  // If the pool refuses the task, the lines are written on this thread, which also clears
  // writerQueued_ so that Flush() can return.
  if (!pool_.Post([this] { WriteQueued(); })) WriteQueued();
}

std::vector<std::string> Analytics::RunLines() const {
  std::lock_guard lock(mutex_);
  return {runLines_.begin(), runLines_.end()};
}

void Analytics::Flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !writerQueued_; });
}

void Analytics::WriteQueued() {
  std::unique_lock lock(mutex_);
  while (!toWrite_.empty()) {
    std::deque<std::string> batch;
    // Taking the whole queue lets other threads go on recording while the file is written without
    // the lock.
    batch.swap(toWrite_);
    lock.unlock();
    std::string text;
    for (auto& l : batch) text += l + (&l == &batch.back() ? "" : "\n");
    // A failed append is logged by Files; the lines stay in this run's memory.
    Files::AppendLine(file_, text);
    lock.lock();
  }
  // Cleared under the same lock that saw the queue empty: a line recorded later finds the flag
  // down and posts a new task, so none is stranded.
  writerQueued_ = false;
  changed_.notify_all();  // under the lock: a waiting destructor may end the object at once
}

}  // namespace plat::sdk::firebase
