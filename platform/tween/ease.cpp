/*
 * Turns a clamped time fraction into eased progress, without keeping any state. Most curve
 * families define just their accelerating In form, and Out and InOut derive the other two by
 * mirroring it. Bounce starts from its Out form instead, while OutExpo and InOutBack have their
 * own formulas.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/math.h"

namespace plat {
namespace {

constexpr float kBack = 1.70158f;         // the classic 10% overshoot
// Halving a curve also halves its overshoot, so the larger constant brings the dip back to about
// 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolic arcs, each shifting t to its own centre. As n is d squared, neighbouring arcs
// meet at 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Both halves give 0.5 at the middle because in(1) is 1. With InQuad, t = 0.75 gives 1 - 0.25 / 2
// = 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InSine(float t) { return 1 - fmath::Cos(t * kPi / 2); }
// The power alone would start at 2^-10, about 0.001, so zero is returned explicitly.
float InExpo(float t) { return t <= 0 ? 0 : fmath::Pow(2.0f, 10 * t - 10); }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -fmath::Pow(2.0f, 10 * t - 10) * fmath::Sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

float Evaluate(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out(t, InSine);
    case Ease::InOutSine: return InOut(t, InSine);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(t, InQuart);
    case Ease::InOutQuart: return InOut(t, InQuart);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - fmath::Pow(2.0f, -10 * t);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(t, InBack);
    case Ease::InOutBack: {
      float s = kBackInOut;
      if (t < 0.5f) { float u = 2 * t; return u * u * ((s + 1) * u - s) / 2; }
      float u = 2 * t - 2;
      // Here u runs from -1 to 0; t = 0.75 gives u = -0.5 and a result near 1.1, past the end
      // value.
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(t, InElastic);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

const char* EaseName(Ease e) {
  // Indexed by enum value, so the order must match Ease.
  static const char* const kNames[] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InExpo",
      "OutExpo",   "InOutExpo", "InBack",     "OutBack",      "InOutBack", "InElastic",  "OutElastic",
      "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
  auto i = static_cast<int>(e);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

}  // namespace plat
