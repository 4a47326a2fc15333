#pragma once
// The engine log. Every message goes to stderr at once, prefixed with its level, and to the
// subscribers. Subscribers always run on the main thread: a message logged on another thread
// waits in a queue until the main loop delivers it (once per frame).
#include <functional>
#include <string>
#include <string_view>

namespace plat {

enum class LogLevel { Info, Warning, Error, Exception, Assert };
const char* LogLevelName(LogLevel level);

namespace Log {

using Subscriber = std::function<void(LogLevel, const std::string& message)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(std::string_view message);
void Assert(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Returns an id for Unsubscribe.
int Subscribe(Subscriber subscriber);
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
