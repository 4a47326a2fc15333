// What the desktop's client (http.cpp, over libcurl) and the browser's (http_web.cpp, over
// fetch) share: reading a response header, cancelling, and completing the finished requests.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/http.h"
#include "platform/net/http_module.h"

namespace plat {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::string_view HttpRequest::ResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : responseHeaders_)
    if (EqualsIgnoringCase(key, name)) return value;
  return {};
}

void HttpRequest::Cancel() {
  if (!done_ && owner_) owner_->Cancel(*this);
}

void HttpClient::Complete(const std::vector<HttpRequestPtr>& finished) {
  for (const HttpRequestPtr& request : finished) {
    request->owner_ = nullptr;
    request->done_ = true;
    if (!request->error_.empty()) Log::Warning("@Http GET " + request->url_ + " failed: " + request->error_);
  }
  for (const HttpRequestPtr& request : finished) {
    auto listeners = std::move(request->onDone);
    request->onDone.Clear();
    listeners(*request);
  }
}

HttpClient& Http() { return HttpModule::Get().client(); }

}  // namespace plat
