/*
 * Serves configuration texts from two layers, activated values over in-app defaults, and refreshes
 * the upper layer from a values file. Fetch() runs its work on the worker after a delay and leaves
 * its result in fetched_; Activate() moves that into active_ and saves it, and the constructor
 * loads the saved copy at the next start. Lookups see only active_ and defaults_, so a fetch alone
 * changes no answer. mutex_ guards this state, but is released for reading the values file and for
 * running callbacks.
 */
#include "platform/sdk/firebase/remote_config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/sdk/firebase/remote_values.h"
#include "platform/storage/files.h"
#include "platform/storage/regular_file.h"
#include "platform/util/number_text.h"

namespace plat::sdk::firebase {
namespace {

// The fraction below a millisecond is cut off: 1.5 s gives 1500. The time must not be negative.
std::uint64_t ToMs(double epochSeconds) { return static_cast<std::uint64_t>(epochSeconds * 1000.0); }

}  // namespace

std::int64_t ConfigValue::AsLong() const {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number in range: "12" gives 12, while "12abc", " 12" and a value
  // too large for 64 bits give 0.
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

double ConfigValue::AsDouble() const {
  double v = 0;
  return ParseDouble(text, v) ? v : 0;
}

bool ConfigValue::AsBool() const {
  std::string lower = text;
  // Taking unsigned char matters, since tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

RemoteConfig::RemoteConfig(std::filesystem::path valuesFile, double fetchDelaySec, std::filesystem::path activeFile)
    : file_(std::move(valuesFile)), activeFile_(std::move(activeFile)), fetchDelaySec_(fetchDelaySec) {
  // Runs without the lock, as no other thread can know the object yet.
  LoadKeptValues();
}

// The kept file is the service's own, in the values file's form, so it is read by the same rules.
void RemoteConfig::LoadKeptValues() {
  if (activeFile_.empty()) return;
  ReadResult read = ReadRegularFile(activeFile_, kMaxValuesFileBytes);
  if (read.absent()) return;  // nothing activated yet on this device
  std::string error = read.error == EFBIG ? "larger than the service allows" : "it cannot be read: " + read.why;
  std::optional<RemoteValues> kept;
  if (read.bytes)
    kept = ReadRemoteValues(std::string_view(reinterpret_cast<const char*>(read.bytes->data()), read.bytes->size()), &error);
  // Stricter than a fetch: one problem entry discards the whole kept file, whereas Fetch() logs
  // problems and uses the values it got.
  if (!kept || !kept->problems.empty()) {
    Log::Warning("@firebase remote config: the activated values kept in " + activeFile_.filename().string() + " are unusable (" +
                 (kept ? kept->problems.front() : error) + "); the defaults answer until the next activation");
    return;
  }
  active_ = std::move(kept->values);
}

// Called with the lock held.
void RemoteConfig::KeepActiveValues() const {
  if (activeFile_.empty()) return;
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : active_) object[key] = value;
  Files::WriteAll(activeFile_, object.dump());  // replaced as a whole; a failure is logged there
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = defaults;
}

void RemoteConfig::Fetch(std::uint64_t cacheExpirationSec, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    // Set on the caller's thread, so GetInfo() shows the fetch as pending as soon as this call
    // returns.
    info_.last_fetch_status = LastFetchStatus::kPending;
  }
  worker_.After(fetchDelaySec_, [this, cacheExpirationSec, done = std::move(done)] {
    const double now = Clock::EpochSeconds();
    {
      std::lock_guard lock(mutex_);
      // With an expiration of 3600 s and a success at 1000, a fetch at 4000 is answered from the
      // cache, one at 4600 is not.
      if (lastGood_ && lastSuccessSec_ >= 0 && now - lastSuccessSec_ < static_cast<double>(cacheExpirationSec)) {
        // Copied, not moved: Activate() empties fetched_, and lastGood_ must remain for later
        // cached answers.
        fetched_ = lastGood_;  // the cache answers; the server is not asked
        info_.last_fetch_status = LastFetchStatus::kSuccess;
        return CompleteFetch(done);
      }
      std::erase_if(serverHits_, [now](double t) { return now - t >= kThrottleWindowSec; });
      // With hits at 0, 100, 200, 300 and 400 s, a fetch at 1000 is refused and the end time is
      // 3600, when the hit at 0 drops out. Hits are appended in order of arrival, so the front is
      // the oldest. Refused fetches are not counted themselves.
      if (static_cast<int>(serverHits_.size()) >= kFetchesPerWindow) {
        info_.last_fetch_status = LastFetchStatus::kFailure;
        info_.last_fetch_failure_reason = FetchFailureReason::kThrottled;
        info_.throttled_end_time = ToMs(serverHits_.front() + kThrottleWindowSec);
        info_.failure_message = "too many fetches";
        return CompleteFetch(done);
      }
      // Counted before the file is read, so a fetch that then fails still uses up one of the
      // window's places.
      serverHits_.push_back(now);
    }
    // The server's answer, read outside the lock: the file may be large.
    std::string error = "the network is unavailable";
    std::optional<std::vector<std::uint8_t>> bytes;
    // No file name, or an absent file, leaves bytes empty and keeps the network message in error.
    if (!file_.empty()) {
      ReadResult read = ReadRegularFile(file_, kMaxValuesFileBytes);
      if (read.error == EFBIG) error = "the values file is larger than the service allows";
      else if (!read.bytes && !read.absent()) error = "the values file cannot be read: " + read.why;
      bytes = std::move(read.bytes);
    }
    std::optional<RemoteValues> values;
    if (bytes) values = ReadRemoteValues(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (values)
      for (const auto& p : values->problems) Log::Warning("@firebase remote config " + file_.filename().string() + ": " + p);
    std::lock_guard lock(mutex_);
    if (!values) {
      // fetched_ and lastGood_ are left alone, so an earlier result can still be activated or
      // answer from the cache.
      info_.last_fetch_status = LastFetchStatus::kFailure;
      info_.last_fetch_failure_reason = FetchFailureReason::kError;
      info_.failure_message = error;
    } else {
      // The copy must come before the move on the next line, which empties the source.
      fetched_ = values->values;
      lastGood_ = std::move(values->values);
      lastSuccessSec_ = now;
      info_.fetch_time = ToMs(now);
      info_.last_fetch_status = LastFetchStatus::kSuccess;
      info_.failure_message.clear();
    }
    CompleteFetch(done);
  });
}

// Called with the lock held; the callback runs without it, on this worker thread.
void RemoteConfig::CompleteFetch(const std::function<void()>& done) {
  if (!done) return;
  // Released so that done can call Activate() or GetValue(), which take the same mutex. It is
  // locked again afterwards because the caller's lock_guard will unlock it.
  mutex_.unlock();
  done();
  mutex_.lock();
}

bool RemoteConfig::Activate() {
  std::lock_guard lock(mutex_);
  if (!fetched_) return false;
  // Compared before the move. Fetched values equal to the active ones are consumed too, but give
  // false and save the file a rewrite.
  bool changed = *fetched_ != active_;
  active_ = std::move(*fetched_);
  // A moved-from optional still counts as holding a value; without the reset the next Activate()
  // would install the emptied map.
  fetched_.reset();
  if (changed) KeepActiveValues();
  return changed;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::kRemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::kDefaultValue};
  // An unknown key gives an empty text with source kStaticValue, which reads as 0 or false.
  return {};
}

std::vector<std::string> RemoteConfig::GetKeys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (auto& [k, v] : defaults_) keys.push_back(k);
  for (auto& [k, v] : active_)
    if (!defaults_.count(k)) keys.push_back(k);
  // Keys that are only active were appended after the defaults, so the joined list needs sorting.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::map<std::string, std::string> RemoteConfig::ActiveValues() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> out = defaults_;
  for (auto& [k, v] : active_) out[k] = v;
  return out;
}

ConfigInfo RemoteConfig::GetInfo() const {
  std::lock_guard lock(mutex_);
  return info_;
}

}  // namespace plat::sdk::firebase
