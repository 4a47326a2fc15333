#pragma once
// A gear ties one property of a child to a controller of its component: for each page of the
// controller the property has a value (shown on these pages, at this position...). Pages
// without a value use the gear's default, the property's value when the gear was made.
#include <map>
#include <set>
#include <string>

#include "platform/core/math.h"

namespace plat::ui {

enum class GearType { Display, XY, Size, Alpha, Scale };
const char* GearTypeName(GearType type);

struct Gear {
  std::string controller;      // controller name in the owning component
  GearType type = GearType::Display;
  std::set<int> visiblePages;  // Display: the pages on which the object shows
  std::map<int, Vec2> values;  // XY, Size, Scale (x, y); Alpha (x)
  Vec2 defaultValue;
};

}  // namespace plat::ui
