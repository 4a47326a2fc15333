#pragma once
// Keys for testers until the result windows ask for ads: F6 asks for the between-levels
// interstitial (AdLabor::ShowInsertAD), F7 for the revive video as the lost window will
// (AdLabor::ShowVideoOrTip), logging "@AdQaKeys revive video: reward true|false" when it closes;
// F8 asks for the bottom banner (it shows by itself once loaded), as the banner window will.
#include "platform/scene/component.h"

namespace tangent::Ad {

class AdQaKeys : public plat::Component {
 public:
  void Update() override;
};

}  // namespace tangent::Ad
