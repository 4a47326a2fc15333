/*
 * Evaluates keyed curves of floats and of colours by linear interpolation. Both classes add keys
 * through InsertSorted and find the pair around a time with UpperKey, whose binary search relies
 * on that order. Sorting is done in AddKey, so Evaluate only searches and mixes.
 */
#include "platform/effects/animation_curve.h"

#include <algorithm>

namespace plat {
namespace {

// Index of the first key after `time`, for keys sorted by time.
template <class Key>
std::size_t UpperKey(const std::vector<Key>& keys, float time) {
  return static_cast<std::size_t>(
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; }) - keys.begin());
}

// A key with the same time as an existing one goes after it, which makes a step: with (1, 0) then
// (1, 5), Evaluate(1) reads 5.
template <class Key>
void InsertSorted(std::vector<Key>& keys, Key key) {
  keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(UpperKey(keys, key.time)), key);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys) {
  for (const CurveKey& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) { InsertSorted(keys_, CurveKey{time, value}); }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 1;
  std::size_t hi = UpperKey(keys_, time);
  if (hi == 0) return keys_.front().value;
  if (hi == keys_.size()) return keys_.back().value;
  const CurveKey& a = keys_[hi - 1];
  const CurveKey& b = keys_[hi];
  float span = b.time - a.time;
  // Here a.time <= time < b.time. Keys (0, 2) and (4, 10) at time 1 give 2 + 8 * 1 / 4 = 4.
  return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

Gradient::Gradient(std::initializer_list<GradientKey> keys) {
  for (const GradientKey& k : keys) AddKey(k.time, k.color);
}

void Gradient::AddKey(float time, const Color& color) { InsertSorted(keys_, GradientKey{time, color}); }

Color Gradient::Evaluate(float time) const {
  if (keys_.empty()) return Color::White();
  std::size_t hi = UpperKey(keys_, time);
  if (hi == 0) return keys_.front().color;
  if (hi == keys_.size()) return keys_.back().color;
  const GradientKey& a = keys_[hi - 1];
  const GradientKey& b = keys_[hi];
  float span = b.time - a.time;
  return span > 0 ? Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
}

}  // namespace plat
