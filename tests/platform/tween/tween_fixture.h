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

namespace testkit {

class TweenTest : public EngineTest {
 protected:
  TweenTest() {
    plat::Tweens::SetDefaultEase(plat::Ease::Linear);
    Frames(1);
  }
};

}  // namespace testkit
