/*
 * Sends a URL to one of three places: the installed hook, the log when the video driver is
 * headless, or the system through SDL. The hook is tested first, so it also receives URLs in a
 * headless run. It is process-wide state, which UrlRecorder borrows for its lifetime.
 */
#include "platform/device/url_opener.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "platform/core/log.h"

namespace plat {
namespace {

UrlOpenHook& Hook() {
  static UrlOpenHook hook;
  return hook;
}

bool HeadlessVideo() {
  // Null while SDL's video is not initialised, which counts as not headless.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

bool OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("@OpenURL refused an empty URL");
    return false;
  }
  std::string text(url);
  if (Hook()) {
    // A copy, so a hook that replaces itself stays alive for this call.
    UrlOpenHook hook = Hook();
    hook(text);
    return true;
  }
  if (HeadlessVideo()) {
    Log::Info("@OpenURL headless, not opening " + text);
    return false;
  }
  if (SDL_OpenURL(text.c_str()) != 0) {
    Log::Warning("@OpenURL could not open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

UrlOpenHook SetUrlOpenHook(UrlOpenHook hook) { return std::exchange(Hook(), std::move(hook)); }

UrlRecorder::UrlRecorder() {
  previous_ = SetUrlOpenHook([this](const std::string& url) { urls_.push_back(url); });
}

// Recorders that overlap must end in reverse order, since each puts back the hook it found.
UrlRecorder::~UrlRecorder() { SetUrlOpenHook(std::move(previous_)); }

}  // namespace plat
