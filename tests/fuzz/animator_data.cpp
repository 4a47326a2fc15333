// Animation data is a packaged file made outside the code: any bytes must give a controller or
// a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/effects/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto c = plat::AnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  if (!c && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
