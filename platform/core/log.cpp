#include "platform/core/log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace plat {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
    case LogLevel::Assert: return "Assert";
  }
  return "?";
}

namespace Log {
namespace {

struct State {
  std::mutex mutex;  // guards everything below
  std::map<int, Subscriber> subscribers;
  int nextId = 1;
  std::deque<std::pair<LogLevel, std::string>> queued;
  std::thread::id mainThread = std::this_thread::get_id();
  bool echo = true;
};

State& state() {
  static State s;
  return s;
}

void Deliver(LogLevel level, const std::string& message) {
  std::map<int, Subscriber> subs;
  {
    std::lock_guard lock(state().mutex);
    subs = state().subscribers;  // a subscriber may subscribe or log in turn
  }
  for (auto& [id, fn] : subs) fn(level, message);
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  State& s = state();
  std::string text(message);
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    onMain = std::this_thread::get_id() == s.mainThread;
    if (!onMain) s.queued.emplace_back(level, text);
  }
  if (onMain) Deliver(level, text);
}

void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }
void Exception(std::string_view m) { Write(LogLevel::Exception, m); }
void Assert(std::string_view m) { Write(LogLevel::Assert, m); }

int Subscribe(Subscriber subscriber) {
  std::lock_guard lock(state().mutex);
  int id = state().nextId++;
  state().subscribers.emplace(id, std::move(subscriber));
  return id;
}

void Unsubscribe(int id) {
  std::lock_guard lock(state().mutex);
  state().subscribers.erase(id);
}

void SetMainThread() {
  std::lock_guard lock(state().mutex);
  state().mainThread = std::this_thread::get_id();
}

bool OnMainThread() {
  std::lock_guard lock(state().mutex);
  return std::this_thread::get_id() == state().mainThread;
}

void DeliverQueued() {
  std::deque<std::pair<LogLevel, std::string>> pending;
  {
    std::lock_guard lock(state().mutex);
    pending.swap(state().queued);
  }
  for (auto& [level, message] : pending) Deliver(level, message);
}

void SetEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

}  // namespace Log
}  // namespace plat
