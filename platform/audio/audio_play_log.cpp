/*
 * Keeps a bounded list of recent plays beside running totals per clip, and writes both as JSON for
 * the state dump. The totals cover each play since the last Clear(), even those the list has
 * dropped.
 */
#include "platform/audio/audio_play_log.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace plat {
namespace {

// Readable figures in the state dump: 0.4, not 0.4000000059604645.
double Rounded(double v, double step) { return std::round(v / step) * step; }

}  // namespace

void AudioPlayLog::Add(AudioPlay play) {
  // Counted before the move below empties play.clip.
  ++counts_[play.clip];
  ++total_;
  plays_.push_back(std::move(play));
  // Drops the oldest play only; its counts stay.
  if (plays_.size() > kCapacity) plays_.pop_front();
}

int AudioPlayLog::count(std::string_view clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

void AudioPlayLog::Clear() {
  plays_.clear();
  counts_.clear();
  total_ = 0;
}

std::string AudioPlayLog::ToJson(std::size_t recent) const {
  nlohmann::json out;
  out["total"] = total_;
  out["counts"] = nlohmann::json::object();
  for (auto& [clip, n] : counts_) out["counts"][clip] = n;
  out["recent"] = nlohmann::json::array();
  // With 10 plays and recent 3 it starts at index 7; with fewer plays than asked, at 0.
  std::size_t from = plays_.size() > recent ? plays_.size() - recent : 0;
  for (std::size_t i = from; i < plays_.size(); ++i) {
    const AudioPlay& p = plays_[i];
    out["recent"].push_back({{"clip", p.clip}, {"player", p.player}, {"frame", p.frame}, {"time", Rounded(p.time, 1e-4)},
                             {"oneShot", p.oneShot}, {"loop", p.loop}, {"gain", Rounded(p.gain, 1e-3)}});
  }
  // Invalid UTF-8 in a name is replaced, where the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plat
