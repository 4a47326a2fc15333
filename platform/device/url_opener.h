#pragma once
// Opening a URL with the system's handler (browser, store, mail application) through SDL.
//
// A hook can take the URLs instead (tests, headless runs): while one is installed, nothing is
// handed to the system. Under SDL's dummy or offscreen video driver nothing is handed to the
// system either, so a headless run never starts a browser; the URL is only logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Returns whether the URL was handed on (to the hook or the system). An empty URL is refused
// with a warning.
bool OpenURL(std::string_view url);

using UrlOpenHook = std::function<void(const std::string& url)>;
// Installs the hook (an empty function removes it); returns the one it replaces.
UrlOpenHook SetUrlOpenHook(UrlOpenHook hook);

// Records every opened URL while it lives, in place of the system's handler.
class UrlRecorder {
 public:
  UrlRecorder();
  ~UrlRecorder();
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  std::vector<std::string> urls_;
  UrlOpenHook previous_;
};

}  // namespace plat
