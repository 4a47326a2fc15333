// The browser's twin of termination.cpp: no signal reaches a page (nor the game under Node), so
// the guard has nothing to catch and starts nothing (a thread here would take one of the page's
// Web Workers for good).
#include "platform/app/termination.h"

namespace plat {

TerminationGuard::TerminationGuard() = default;
TerminationGuard::~TerminationGuard() = default;
int TerminationGuard::Requested() { return 0; }

}  // namespace plat
