#pragma once
// The one window the ad layer asks for: the info tip that no ad can be shown now (the window
// framework's INFO_TIP, text UI_10). The ad layer does not know the window framework; the
// application sets the opener at start-up, standing for the framework's open-window call of
// INFO_TIP. Without an opener the request is logged and nothing opens.
#include <functional>

namespace tangent::Ad::AdWindows {

void SetNoAdTipOpener(std::function<void()> opener);
void OpenNoAdTip();

}  // namespace tangent::Ad::AdWindows
