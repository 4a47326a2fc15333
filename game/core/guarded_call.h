#pragma once
// Runs a callback that belongs to another subsystem and keeps its exception from crossing
// back: the failure is logged as "<failure>: <what>" and the caller decides what follows.
#include <exception>
#include <functional>
#include <string>

#include "platform/core/log.h"

namespace tangent {

// True when the call returned normally (or there was nothing to call).
template <class Fn>
bool GuardedCall(const Fn& fn, const std::string& failure) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    plat::Log::Error(failure + ": " + e.what());
  } catch (...) {
    plat::Log::Error(failure + ": unknown exception");
  }
  return false;
}

}  // namespace tangent
