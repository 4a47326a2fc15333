#pragma once
// The shows the game asked for in this run, in order, for the state dump: the scene, whether an
// ad was shown ("show") or not ("fail"), and for a shown ad, once it closed, whether its reward
// was earned.
#include <string>

namespace tangent::Ad::AdShownLog {

void RecordShow(const std::string& scene, bool shown);
void RecordClose(const std::string& scene, bool canVideoReward);
// JSON array text.
std::string Json();

}  // namespace tangent::Ad::AdShownLog
