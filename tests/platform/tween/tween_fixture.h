#pragma once
// A headless engine on the virtual clock that has already run its first frame (which has
// deltaTime 0), so every further frame adds exactly 1/60 s: a tween made now has run k/60 s
// after Frames(k), and the frame it reaches time t in has frameCount 60 * t.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "testkit/testkit.h"

namespace plat::testing {

class TweenTest : public testkit::EngineTest {
 protected:
  TweenTest() {
    Tweens::SetDefaultEase(Ease::Linear);
    Frames(1);
  }
  ~TweenTest() override { Tweens::SetDefaultEase(Ease::OutQuad); }
};

// Messages logged at or above a level while it lives.
class LogCapture {
 public:
  explicit LogCapture(LogLevel atLeast = LogLevel::Warning) {
    id_ = Log::Subscribe([this, atLeast](LogLevel level, const std::string& m) {
      if (static_cast<int>(level) >= static_cast<int>(atLeast)) messages.push_back(m);
    });
  }
  ~LogCapture() { Log::Unsubscribe(id_); }
  bool Contains(const std::string& part) const {
    for (auto& m : messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> messages;

 private:
  int id_;
};

}  // namespace plat::testing
