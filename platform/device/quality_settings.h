#pragma once
// Graphics quality levels: a fixed list from "Very Low" to "Ultra" and the one in use. The
// game does not draw differently per level; the debug console shows and steps them.
#include <string>
#include <vector>

#include "platform/core/delegate.h"
#include "platform/core/run_instance.h"

namespace plat {

class QualitySettings : public RunInstance<QualitySettings> {
 public:
  static constexpr const char* kMissingMessage = "No quality settings: they belong to a running engine.";
  static const std::vector<std::string>& Names();  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra"
  int LevelCount() const { return static_cast<int>(Names().size()); }

  int Level() const { return level_; }
  const std::string& LevelName() const { return Names()[static_cast<std::size_t>(level_)]; }
  // Out-of-range levels are refused with a warning.
  void SetLevel(int level);
  // One step; at the end of the list they do nothing.
  void IncreaseLevel() { if (!AtHighest()) SetLevel(level_ + 1); }
  void DecreaseLevel() { if (!AtLowest()) SetLevel(level_ - 1); }
  bool AtLowest() const { return level_ == 0; }
  bool AtHighest() const { return level_ == LevelCount() - 1; }

  // Runs with the new level whenever it changes.
  Delegate<void(int)> onChanged;

 private:
  int level_ = 5;  // desktops start at the top
};

// The process's quality settings (main thread only).
QualitySettings& Quality();

}  // namespace plat
