#pragma once
// Makes the objects of package items. An extension class registered for a component's URL is
// used wherever that component appears, also nested inside other components; the component
// is built from its description and then its OnConstruct hook runs.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/gcomponent.h"

namespace plat::ui {

struct PackageItem;

namespace UIObjectFactory {

using Creator = std::function<std::shared_ptr<GComponent>()>;

// url: "ui://" + package id + item id. A later registration for the same URL replaces it.
void SetPackageItemExtension(const std::string& url, Creator creator);
void RemovePackageItemExtension(const std::string& url);
void ClearExtensions();

// A built object of the item (component, button or image); null for sounds.
GObjectPtr CreateObject(const PackageItem& item);

}  // namespace UIObjectFactory
}  // namespace plat::ui
