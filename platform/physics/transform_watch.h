#pragma once
// Tells cheaply whether a transform, or any transform above it, holds other values than when it
// was last looked at. A physics step asks this of every body and static shape whose transform
// listener heard a change, so it compares the raw local values up the parent chain instead of
// computing world poses (which costs trigonometry per level); a value set again unchanged is no
// move. Only the current chain is read; the parents remembered here are compared as addresses
// and never followed.
#include "platform/scene/transform.h"

namespace plat {

class TransformWatch {
 public:
  // Remembers the transform and its ancestors as they are now.
  void Take(const Transform& t) {
    depth_ = 0;
    for (const Transform* at = &t; at; at = at->parent()) {
      if (depth_ == kMaxDepth) {
        depth_ = kTooDeep;
        return;
      }
      levels_[depth_++] = Level::Of(*at);
    }
  }
  // True when something in the chain differs from what Take saw (always, for deep chains).
  bool Changed(const Transform& t) const {
    if (depth_ == kTooDeep) return true;
    int i = 0;
    for (const Transform* at = &t; at; at = at->parent(), ++i)
      if (i == depth_ || !levels_[i].Matches(*at)) return true;
    return i != depth_;
  }

 private:
  struct Level {
    const Transform* parent;
    float x, y, rotation, scaleX, scaleY;
    static Level Of(const Transform& t) {
      Vec3 p = t.localPosition(), s = t.localScale();
      return {t.parent(), p.x, p.y, t.localRotation(), s.x, s.y};
    }
    bool Matches(const Transform& t) const {
      Vec3 p = t.localPosition(), s = t.localScale();
      return t.parent() == parent && p.x == x && p.y == y && t.localRotation() == rotation && s.x == scaleX && s.y == scaleY;
    }
  };
  static constexpr int kMaxDepth = 3;  // the object, the level root, one more
  static constexpr int kTooDeep = -1;
  Level levels_[kMaxDepth] = {};
  int depth_ = 0;  // 0: nothing taken yet, so any transform reads as changed
};

}  // namespace plat
