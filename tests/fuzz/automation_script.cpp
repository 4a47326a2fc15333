// Automation scripts come from players' bug reports: any bytes must parse or be refused with a
// line number, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto r = plat::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!r.ok() && r.error.rfind("line ", 0) != 0) __builtin_trap();  // every refusal names its line
  return 0;
}
