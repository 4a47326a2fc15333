#pragma once
// Stand-in for the remote-configuration SDK: in-app defaults, fetch with a cache expiration,
// activate, typed lookup, and the last fetch's status.
//
// The server is the values file ("remote_config.json" in the writable data folder, read by
// remote_values.h); an absent file is a network failure. Like the service:
// - a fetch within the cache expiration of the last successful one answers from the cache;
// - more than kFetchesPerWindow fetches that reach the server within kThrottleWindowSec are
//   throttled until the window's first fetch is kThrottleWindowSec old;
// - fetched values take effect only on Activate(); a failed fetch leaves the active values and
//   the defaults as they were;
// - activated values are kept on the device ("remote_config_active.json" beside the values
//   file) and are the active ones from the next start on, before any fetch answers; a kept
//   file that cannot be read is left aside with a warning, and the defaults answer.
// Fetches complete on a worker thread, and so do their callbacks. Every call may come from any
// thread. Times are the engine's wall clock (plat::Clock), in milliseconds since the epoch.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/worker.h"

namespace plat::sdk::firebase {

enum class LastFetchStatus { kSuccess, kFailure, kPending };
enum class FetchFailureReason { kInvalid, kThrottled, kError };
enum class ValueSource { kStaticValue, kDefaultValue, kRemoteValue };

struct ConfigInfo {
  std::uint64_t fetch_time = 0;  // ms since the epoch of the last successful fetch; 0: none
  LastFetchStatus last_fetch_status = LastFetchStatus::kSuccess;
  FetchFailureReason last_fetch_failure_reason = FetchFailureReason::kInvalid;
  std::uint64_t throttled_end_time = 0;  // ms since the epoch; meaningful when throttled
  std::string failure_message;           // why the last fetch failed, for the log
};

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::kStaticValue;  // static: no such key anywhere
  std::string AsString() const { return text; }
  // Numbers and flags read the text; a text that is not one gives 0 / false.
  std::int64_t AsLong() const;
  double AsDouble() const;
  bool AsBool() const;  // "1", "true", "t", "yes", "y", "on" (any case)
};

class RemoteConfig {
 public:
  static constexpr const char* kValuesFileName = "remote_config.json";
  static constexpr const char* kActiveFileName = "remote_config_active.json";
  static constexpr int kFetchesPerWindow = 5;
  static constexpr double kThrottleWindowSec = 3600;

  // An empty `valuesFile` is a device without network; an empty `activeFile` a device that keeps
  // nothing between starts.
  RemoteConfig(std::filesystem::path valuesFile, double fetchDelaySec, std::filesystem::path activeFile = {});

  void SetDefaults(const std::map<std::string, std::string>& defaults);
  void Fetch(std::uint64_t cacheExpirationSec, std::function<void()> done);
  // Makes the last fetched values the active ones; false when there was nothing new.
  bool Activate();

  ConfigValue GetValue(const std::string& key) const;
  std::string GetString(const std::string& key) const { return GetValue(key).AsString(); }
  std::int64_t GetLong(const std::string& key) const { return GetValue(key).AsLong(); }
  double GetDouble(const std::string& key) const { return GetValue(key).AsDouble(); }
  bool GetBoolean(const std::string& key) const { return GetValue(key).AsBool(); }
  // Every key with a default or an active value, in key order.
  std::vector<std::string> GetKeys() const;
  // The values in force now (active over defaults), for the state dump.
  std::map<std::string, std::string> ActiveValues() const;
  ConfigInfo GetInfo() const;

  // Waits for fetches in flight (tests).
  void WaitIdle() { worker_.WaitIdle(); }
  void WaitDue() { worker_.WaitDue(); }

 private:
  void CompleteFetch(const std::function<void()>& done);
  void LoadKeptValues();
  void KeepActiveValues() const;

  const std::filesystem::path file_;
  const std::filesystem::path activeFile_;
  const double fetchDelaySec_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> defaults_, active_;
  std::optional<std::map<std::string, std::string>> fetched_;  // waiting for Activate
  std::optional<std::map<std::string, std::string>> lastGood_;  // the cache of the last success
  double lastSuccessSec_ = -1;
  std::vector<double> serverHits_;  // epoch seconds of fetches that reached the server
  ConfigInfo info_;
  Worker worker_;  // last: its threads stop before the state above goes
};

}  // namespace plat::sdk::firebase
