#pragma once
// What every service shares: the analytics event names the game asks to drop, and the screen
// facts the facade offers (this desktop build has no cutout and no notch).
#include <set>
#include <string>

namespace tangent::ThirdInnerSdk {

class CommonManager {
 public:
  static constexpr int BANGS_HEIGHT = 60;  // pixels of a notch where a device has one

  // Splits at "," and adds every piece (surrounding spaces removed, empty pieces skipped).
  void SetIgnoreEvent(const std::string& ignoreStr);
  bool IsIgnored(const std::string& eventName) const { return _ignoreEventDict.count(eventName) > 0; }

  int GetStandDpi() const { return 160; }
  bool HasCutoutInScreen() const { return false; }
  int GetCutoutSize() const { return 0; }
  bool HasBangs() const { return false; }
  int GetBangsHeight() const { return HasBangs() ? BANGS_HEIGHT : 0; }

  std::set<std::string> _ignoreEventDict;
};

}  // namespace tangent::ThirdInnerSdk
