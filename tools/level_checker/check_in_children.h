#pragma once
// Packaged maps checked side by side: each in a child process of its own (the game's
// singletons allow one engine per process), `jobs` at a time, each sending back one line of
// figures. The verdicts are those an in-process check gives, bit for bit.
#include <vector>

#include "tools/level_checker/curve.h"
#include "tools/level_checker/level_checker.h"

namespace tangent::checker {

MapVerdict VerdictOf(int map, const Result& result);

// One verdict per entry of `maps` (packaged map numbers), in their order; `checkSeconds` of
// each is the time its own check took.
std::vector<MapVerdict> CheckInChildren(const std::vector<int>& maps, int jobs);

}  // namespace tangent::checker
