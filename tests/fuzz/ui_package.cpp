// Feeds arbitrary bytes to the UI package reader as a package file. Reading ends in a package
// or an error naming the reason; a package that was read must build every one of its items
// (without an engine, so no texture or text is made) without crashing or looping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/ui/gcomponent.h"
#include "platform/ui/ui_package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (plat::Log::SetEcho(false), true);
  (void)quiet;
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  plat::ui::UIPackage* pkg = plat::ui::UIPackage::AddPackageFromText("UI/Fuzz", xml, &error);
  if (!pkg) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& item : pkg->items()) {
    auto obj = plat::ui::UIPackage::CreateObjectFromURL(item->url());
    if (obj) obj->Dispose();
  }
  plat::ui::UIPackage::RemoveAllPackages();
  return 0;
}
