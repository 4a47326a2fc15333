#pragma once
// UI packages: one XML file per package under the resources (see PACKAGE_FORMAT.md beside
// this file), holding images and components. A package has a name (which may differ from its
// file name) and an 8-character id; every item has an id, so "ui://" + package id + item id
// names it everywhere. Packages are loaded by resource path ("UI/Home"), looked up by name or
// id, and removed by name. A broken or missing file is refused with an error that names the
// path and the reason; nothing throws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/gobject.h"

namespace pugi {
struct xml_node_struct;
}

namespace plat::ui {

class UIPackage;

enum class PackageItemType { Image, Component, Sound };

struct PackageItem {
  UIPackage* owner = nullptr;
  PackageItemType type = PackageItemType::Image;
  std::string id, name;
  std::string objectType;   // components: "component" or "button"
  std::string file;         // images and sounds: resource path of the file ("UI/KitSample/logo")
  float width = 0, height = 0;
  pugi::xml_node_struct* node = nullptr;  // the item's description (components)
  std::string url() const;
};

class UIPackage {
 public:
  ~UIPackage();
  UIPackage(const UIPackage&) = delete;
  UIPackage& operator=(const UIPackage&) = delete;

  // Loads the package file at a resource path (extension-less, ".xml" is tried). Returns the
  // package already loaded from that path, or null after logging
  // "@UIPackage can't load <path>: <reason>" (the reason also goes to *error).
  static UIPackage* AddPackage(const std::string& path, std::string* error = nullptr);
  // The same from text in memory (tools, tests, fuzzing); `path` locates its image files.
  static UIPackage* AddPackageFromText(const std::string& path, std::string_view xml, std::string* error = nullptr);
  // By name, id, path ("UI/Evalueate") or file name ("Evalueate"); false when not loaded.
  static bool RemovePackage(const std::string& nameOrId);
  static void RemoveAllPackages();
  static UIPackage* GetByName(const std::string& name);
  static UIPackage* GetById(const std::string& id);
  static std::vector<UIPackage*> packages();

  // A new object of a component (or image) by package and item name; null, with a warning,
  // when either is unknown.
  static GObjectPtr CreateObject(const std::string& packageName, const std::string& itemName);
  static GObjectPtr CreateObjectFromURL(const std::string& url);
  static const PackageItem* GetItemByURL(const std::string& url);
  static std::string GetItemURL(const std::string& packageName, const std::string& itemName);

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::string& path() const { return path_; }
  const PackageItem* GetItem(const std::string& itemId) const;
  const PackageItem* GetItemByName(const std::string& itemName) const;
  const std::vector<std::unique_ptr<PackageItem>>& items() const { return items_; }

 private:
  UIPackage();
  struct Doc;
  std::unique_ptr<Doc> doc_;
  std::string name_, id_, path_;
  std::vector<std::unique_ptr<PackageItem>> items_;
};

}  // namespace plat::ui
