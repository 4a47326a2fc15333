#pragma once
// The SDK calls back on its own threads; the adapters' work belongs on the main thread. A MainHop
// made when a network object is created carries a callback's work there, and drops it when the
// unit is gone or has replaced that object by then.
#include <functional>
#include <memory>
#include <utility>

#include "game/ads/ad_util.h"

namespace tangent::Ad {

template <class U>
class MainHop {
 public:
  explicit MainHop(U& unit)
      : weak_(std::static_pointer_cast<U>(unit.shared_from_this())), poster_(ADUtil::MainPoster()), generation_(unit.loadGeneration()) {}

  // Any thread.
  void operator()(std::function<void(U&)> work) const {
    poster_([weak = weak_, generation = generation_, work = std::move(work)] {
      auto unit = weak.lock();
      if (unit && unit->loadGeneration() == generation) work(*unit);
    });
  }

 private:
  std::weak_ptr<U> weak_;
  ADExternalHandleDef::calleeMainThread poster_;
  int generation_;
};

}  // namespace tangent::Ad
