// Feeds arbitrary text as a URL to the gateway's query reader and the signature's canonical
// resource. Any URL must give parameters with names, or a refusal for a repeated name, and a
// resource that starts with the path, and never crash or run out of stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/aliyun_util.h"
#include "game/services/sign_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  auto params = tangent::AliyunUtil::FetchParamsInUrl(url);
  const std::string path = tangent::AliyunUtil::FetchApiUrlPath(url);
  if (path.find('?') != std::string::npos) std::abort();
  if (!params) return 0;
  for (const auto& [name, value] : *params)
    if (name.empty()) std::abort();
  const std::string resource = tangent::SignUtil::BuildResource(path, &*params, nullptr);
  if (resource.rfind(path, 0) != 0) std::abort();
  tangent::SignHeaders headers = tangent::AliyunUtil::GenHaderDict(true, "");
  if (tangent::SignUtil::Sign(path, "GET", "0123456789abcdef0123456789abcdef", headers, &*params, nullptr, nullptr).size() != 44)
    std::abort();  // Base64 of 32 bytes
  return 0;
}
