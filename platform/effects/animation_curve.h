#pragma once
// Value curves over a normalised time, as effects and scene settings use them: a size over a
// particle's life, a pull that rises from 0 to 1. Keys are joined by straight lines; before
// the first key and after the last the curve holds their values. An empty curve reads 1.
#include <initializer_list>
#include <vector>

#include "platform/core/math.h"

namespace plat {

struct CurveKey {
  float time;
  float value;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<CurveKey> keys);
  static AnimationCurve Constant(float value) { return {{0, value}}; }
  static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return {{t0, v0}, {t1, v1}}; }

  // Keeps the keys sorted by time.
  void AddKey(float time, float value);
  const std::vector<CurveKey>& keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<CurveKey> keys_;
};

struct GradientKey {
  float time;
  Color color;
};

// Colour (alpha included) over a normalised time, joined linearly; empty reads white.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::initializer_list<GradientKey> keys);
  static Gradient Between(const Color& start, const Color& end) { return {{0, start}, {1, end}}; }

  void AddKey(float time, const Color& color);
  const std::vector<GradientKey>& keys() const { return keys_; }
  Color Evaluate(float time) const;

 private:
  std::vector<GradientKey> keys_;
};

}  // namespace plat
