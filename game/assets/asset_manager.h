#pragma once
// The one entry through which game code loads a packaged resource ("Sound/btnClick",
// "Langue/en_code") and hands it to a callback, at once or on a later frame.
//
//   AssetManager::LoadResource<plat::AudioClipPtr>("Sound/button_click", [](plat::AudioClipPtr clip) {...}, true);
//
// A missing resource logs "Failed to load resource   " + path and still calls back, with null.
// The asynchronous form never calls back inside LoadResource: the request completes on a later
// frame, and a routine on the core component, checking once per frame, delivers it on the
// main thread. Nothing is retried. Without a running engine nothing loads: an error is logged,
// the synchronous form calls back with null and the asynchronous one does not call back.
//
// Resource kinds: those of resource_loader.h. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/assets/resource_loader.h"

namespace tangent {

class AssetManager {
 public:
  template <class T>
  static void LoadResource(const std::string& url, std::function<void(T)> callback, bool isAysnc) {
    if (!isAysnc) {
      Deliver<T>(url, Loaded<T>(url), callback);
      return;
    }
    struct Pending {
      bool done = false;
      T result{};
    };
    auto pending = std::make_shared<Pending>();
    RequestAsync(
        url,
        [pending, url] {
          pending->result = Loaded<T>(url);
          pending->done = true;
        },
        [pending] { return pending->done; },
        [pending, url, callback] { Deliver<T>(url, std::move(pending->result), callback); });
  }

 private:
  template <class T>
  static T Loaded(const std::string& url) {
    return HasEngine(url) ? ResourceLoader<T>::Load(url) : T{};
  }
  template <class T>
  static void Deliver(const std::string& url, T resource, const std::function<void(T)>& callback) {
    if (!resource) WarnMissing(url);
    if (callback) callback(std::move(resource));
  }
  static bool HasEngine(const std::string& url);
  static void WarnMissing(const std::string& url);
  // Asks the platform for the resource on a later frame (`request`); a routine on the core
  // component checks once per frame whether it has arrived (`done`) and then `deliver`s it.
  static void RequestAsync(const std::string& url, std::function<void()> request, std::function<bool()> done,
                           std::function<void()> deliver);
};

}  // namespace tangent
