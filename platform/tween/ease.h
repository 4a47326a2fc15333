#pragma once
// Ease curves as small pure functions: t in 0..1 of a tween's duration -> progress (0 at the
// start, 1 at the end; back and elastic overshoot in between).
namespace plat {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace plat
