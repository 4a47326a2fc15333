#pragma once
// What the game has played, kept whether or not a device is open, so headless runs and tests
// can tell that "Sound/hitCircle" sounded once. Counts per clip cover the whole run; the
// records themselves are the most recent kCapacity plays.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace plat {

struct AudioPlay {
  std::string clip;    // the clip's resource path ("Sound/btnClick")
  std::string player;  // the name of the player's game object
  int frame = 0;       // engine frame of the play
  double time = 0;     // real seconds since start-up at the play
  bool oneShot = false;
  bool loop = false;
  float gain = 0;      // the gain it started at; 0 when muted by its player or group
};

class AudioPlayLog {
 public:
  static constexpr std::size_t kCapacity = 1024;

  void Add(AudioPlay play);
  const std::deque<AudioPlay>& plays() const { return plays_; }
  // Plays of this clip since the start (or the last Clear).
  int count(std::string_view clip) const;
  int total() const { return total_; }
  void Clear();

  // {"total":N,"counts":{clip:N,...},"recent":[{clip,player,frame,time,oneShot,loop,gain}...]}
  // with the last `recent` plays.
  std::string ToJson(std::size_t recent = 32) const;

 private:
  std::deque<AudioPlay> plays_;
  std::map<std::string, int, std::less<>> counts_;
  int total_ = 0;
};

}  // namespace plat
