#pragma once
// Whether the device can reach any network: an interface other than loopback that is up and
// has an address, which is what a phone's reachability check answers (it does not prove that
// a server answers).
namespace plat::sdk {

bool NetworkReachable();

}  // namespace plat::sdk
