#pragma once
// Settings read at start-up (the ones this game uses). Each belongs to one engine run and
// starts from its value here in every run.
#include "game/core/per_run.h"

namespace tangent {

struct GlobalDef {
  // When true, the download cluster would be given the signed-gateway header callbacks. The
  // start-up component sets it to false at creation, and it stays false.
  static inline RunValue<bool> useAliyun{false};
  // The picture chosen by a notification click; -1 for none.
  static inline RunValue<int> Picture4NtfyClick{-1};
};

}  // namespace tangent
