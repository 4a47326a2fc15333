#pragma once
// The run's HTTP client as an engine module: transfers move on at the start of every frame, so
// completions reach the game on the main thread between frames' work.
#include "platform/core/module.h"
#include "platform/core/run_instance.h"
#include "platform/net/http.h"

namespace plat {

class HttpModule : public Module, public RunInstance<HttpModule> {
 public:
  static constexpr const char* kMissingMessage =
      "No HTTP client in this run: the application adds one with engine.Add<plat::HttpModule>().";
  HttpClient& client() { return client_; }
  void BeginFrame() override { client_.Poll(); }

 private:
  HttpClient client_;
};

}  // namespace plat
