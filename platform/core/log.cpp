#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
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
  std::map<int, EntrySubscriber> subscribers;
  int nextId = 1;
  std::deque<Entry> queued;
  // Whether queued may hold entries, read without the lock by the frame loop, which asks every
  // frame and most frames finds none; an entry queued just after a look waits for the next.
  std::atomic<bool> anyQueued{false};
  // Until SetMainThread is called, this is the thread whose call first built the state.
  std::thread::id mainThread = std::this_thread::get_id();
  bool echo = true;
};

// Built on first use, so a log call made during another file's static initialisation finds it
// ready.
State& state() {
  static State s;
  return s;
}

// Ids are handed out in rising order, so the map runs subscribers in the order they subscribed.
// One removed during delivery still gets this entry, because the loop walks the copy.
void Deliver(const Entry& entry) {
  std::map<int, EntrySubscriber> subs;
  {
    std::lock_guard lock(state().mutex);
    subs = state().subscribers;  // a subscriber may subscribe or log in turn
  }
  for (auto& [id, fn] : subs) fn(entry);
}

// The path from the source tree's top ("platform/core/log.cpp"), not the build machine's: the
// top is where this very file sits, less its own place in the tree.
std::string_view SourcePath(std::string_view file) {
  // Worked out once: if this file was compiled as "/src/platform/core/log.cpp", top is "/src/",
  // and "/src/platform/core/probes.cpp" is shortened to "platform/core/probes.cpp". If the ending
  // does not match, top is empty and paths stay whole.
  static const std::string_view top = [] {
    std::string_view self = Where::current().file;
    constexpr std::string_view own = "platform/core/log.cpp";
    return self.ends_with(own) ? self.substr(0, self.size() - own.size()) : std::string_view();
  }();
  if (!top.empty() && file.starts_with(top)) file.remove_prefix(top.size());
  return file;
}

std::string Place(const Where& where) {
  std::string place(SourcePath(where.file ? where.file : ""));
  place += ':' + std::to_string(where.line);
  if (where.function && *where.function) place += std::string(" in ") + where.function;
  return place;
}

}  // namespace

void Write(LogLevel level, std::string_view message, Where where) {
  State& s = state();
  Entry entry{level, std::string(message), Place(where)};
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
    onMain = std::this_thread::get_id() == s.mainThread;
    if (!onMain) {
      s.queued.push_back(entry);
      s.anyQueued.store(true, std::memory_order_release);
    }
  }
  if (onMain) Deliver(entry);
}

void Info(std::string_view m, Where w) { Write(LogLevel::Info, m, w); }
void Warning(std::string_view m, Where w) { Write(LogLevel::Warning, m, w); }
void Error(std::string_view m, Where w) { Write(LogLevel::Error, m, w); }
void Exception(std::string_view m, Where w) { Write(LogLevel::Exception, m, w); }
void Assert(std::string_view m, Where w) { Write(LogLevel::Assert, m, w); }

int Subscribe(Subscriber subscriber) {
  // The wrapper drops the place and passes on level and text; both kinds of subscriber share one
  // map and one id sequence.
  return Subscribe(EntrySubscriber([fn = std::move(subscriber)](const Entry& e) { fn(e.level, e.message); }));
}

int Subscribe(EntrySubscriber subscriber) {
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
  if (!state().anyQueued.load(std::memory_order_acquire)) return;
  std::unique_lock lock(state().mutex);
  state().anyQueued.store(false, std::memory_order_relaxed);
  // A deque allocates when it is made, so none is made for an empty queue.
  if (state().queued.empty()) return;
  std::deque<Entry> pending;
  pending.swap(state().queued);
  lock.unlock();
  for (const Entry& entry : pending) Deliver(entry);
}

void SetEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

}  // namespace Log
}  // namespace plat
