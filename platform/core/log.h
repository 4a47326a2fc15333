#pragma once
// The engine log. Every message goes to stderr at once, prefixed with its level, and to the
// subscribers. Subscribers always run on the main thread: a message logged on another thread
// waits in a queue until the main loop delivers it (once per frame).
//
// Each message carries where it was logged, as the debug console and log recorders show under
// an entry: "platform/physics/rigidbody.cpp:170 in SetMass". It is
// the place of the Log call (a wrapper that logs for its callers reports itself), not a walk of
// the whole stack, which is not portable to the phones the game targets.
#include <functional>
#include <string>
#include <string_view>

namespace plat {

enum class LogLevel { Info, Warning, Error, Exception, Assert };
const char* LogLevelName(LogLevel level);

namespace Log {

using Subscriber = std::function<void(LogLevel, const std::string& message)>;

struct Entry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string stackTrace;  // where it was logged: "file:line in function"
};
using EntrySubscriber = std::function<void(const Entry& entry)>;

// The place of a call, taken where the call is written (std::source_location is not available
// to every compiler the game is built with; these builtins are, in GCC and Clang alike).
struct Where {
  const char* file = "";
  int line = 0;
  const char* function = "";
  static constexpr Where current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                 const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }
};
void Info(std::string_view message, Where where = Where::current());
void Warning(std::string_view message, Where where = Where::current());
void Error(std::string_view message, Where where = Where::current());
void Exception(std::string_view message, Where where = Where::current());
void Assert(std::string_view message, Where where = Where::current());
void Write(LogLevel level, std::string_view message, Where where = Where::current());

// Returns an id for Unsubscribe.
int Subscribe(Subscriber subscriber);
// The same, with where each message was logged.
int Subscribe(EntrySubscriber subscriber);
void Unsubscribe(int id);

// The thread that calls this becomes the main thread (the engine does so when it starts).
void SetMainThread();
bool OnMainThread();
// Hands queued messages from other threads to the subscribers; main thread only.
void DeliverQueued();

// Whether messages are echoed to stderr (on by default; quiet for benchmarks).
void SetEcho(bool echo);

}  // namespace Log
}  // namespace plat
