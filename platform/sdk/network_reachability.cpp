/*
 * Reports whether some network interface other than loopback is up and running; nothing is sent,
 * and a failed lookup counts as unreachable.
 */
#include "platform/sdk/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace plat::sdk {

bool NetworkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next)
    reachable = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return reachable;
}

}  // namespace plat::sdk
