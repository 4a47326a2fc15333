/*
 * Reads XML packages into item tables and finds items by name, id or URL. AddPackage fetches the
 * text and passes it to AddPackageFromText, which builds the package aside and adds it to the
 * running kit's list only after its checks pass, so a refusal leaves the list as it was. Items
 * point back to their package, and component items into its XML document, so neither may be used
 * after the package is removed. The create functions resolve an item and leave the building to
 * UIObjectFactory.
 */
#include "platform/ui/ui_package.h"

#include <algorithm>
#include <set>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/ui_kit.h"
#include "platform/util/xml.h"

namespace plat::ui {

struct UIPackage::Doc {
  pugi::xml_document xml;
};

namespace {
std::vector<std::unique_ptr<UIPackage>>& Loaded() { return UIKit::Get().packages; }
// Keeps the trailing slash: "UI/Home" gives "UI/", and a path without a slash gives an empty
// folder.
std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
}  // namespace

std::string PackageItem::url() const { return "ui://" + (owner ? owner->id() : "") + id; }

UIPackage::UIPackage() : doc_(std::make_unique<Doc>()) {}
// Defined here because destroying doc_ needs the complete Doc, which the header only declares.
UIPackage::~UIPackage() = default;

UIPackage* UIPackage::AddPackage(const std::string& path, std::string* error) {
  // A path that is already loaded returns before any reading, so changes to the file have no
  // effect until the package is removed.
  for (auto& p : Loaded())
    if (p->path_ == path) return p.get();
  std::optional<std::string> text;
  if (Engine::Current()) text = Resources::Get().LoadText(path);
  if (!text) {
    std::string why = Engine::Current() ? "no such package file (tried " + path + ".xml)" : "no engine runs to load resources";
    Log::Error("@UIPackage can't load " + path + ": " + why);
    if (error) *error = why;
    return nullptr;
  }
  return AddPackageFromText(path, *text, error);
}

UIPackage* UIPackage::AddPackageFromText(const std::string& path, std::string_view xml, std::string* error) {
  // The constructor is private, so std::make_unique can't call it.
  auto pkg = std::unique_ptr<UIPackage>(new UIPackage());
  pkg->path_ = path;
  std::string why;
  // Returning through this also destroys the unfinished package, since pkg still owns it.
  auto fail = [&](std::string reason) -> UIPackage* {
    Log::Error("@UIPackage can't load " + path + ": " + reason);
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (!ParseXml(xml, pkg->doc_->xml, &why)) return fail(why);
  pugi::xml_node root = pkg->doc_->xml.child("package");
  if (!root) return fail("the root element must be <package>");
  pkg->id_ = root.attribute("id").as_string();
  pkg->name_ = root.attribute("name").as_string();
  // GetItemByURL cuts the package id out of a URL by position, so its length must be fixed.
  if (pkg->id_.size() != 8) return fail("the package id must have 8 characters, not \"" + pkg->id_ + "\"");
  if (pkg->name_.empty()) return fail("the package has no name");
  // Either match is enough to refuse: GetByName and GetById stop at the first hit, so a second
  // package would be out of reach by that key.
  for (auto& p : Loaded())
    if (p->name_ == pkg->name_ || p->id_ == pkg->id_)
      return fail("a package named " + p->name_ + " (id " + p->id_ + ") is already loaded from " + p->path_);
  std::string folder = Folder(path);
  std::set<std::string> ids;
  for (pugi::xml_node n : root.children()) {
    std::string kind = n.name();
    auto item = std::make_unique<PackageItem>();
    // This pointer stays valid when pkg moves into the list, because only the unique_ptr moves,
    // not the package.
    item->owner = pkg.get();
    item->id = n.attribute("id").as_string();
    item->name = n.attribute("name").as_string();
    if (kind == "image" || kind == "sound") {
      item->type = kind == "image" ? PackageItemType::Image : PackageItemType::Sound;
      std::string file = n.attribute("file").as_string();
      if (file.empty()) return fail(kind + " " + item->id + " has no file");
      // Refuses two dots anywhere in the value, so a name like "a..b" is turned down too.
      if (file.find("..") != std::string::npos) return fail(kind + " " + item->id + " names a file outside the package folder");
      // Image files are relative to the package's folder, so "logo" in "UI/Home" becomes
      // "UI/logo"; sound files are kept as written.
      item->file = kind == "sound" ? file : folder + file;
      item->width = n.attribute("width").as_float();
      item->height = n.attribute("height").as_float();
    } else if (kind == "component") {
      item->type = PackageItemType::Component;
      item->objectType = n.attribute("type").as_string("component");
      if (item->objectType != "component" && item->objectType != "button")
        return fail("component " + item->id + " has the unknown type " + item->objectType);
      item->width = n.attribute("width").as_float();
      item->height = n.attribute("height").as_float();
      // A raw pointer into the document held by doc_, which is why the document is kept after
      // loading.
      item->node = n.internal_object();
    } else {
      return fail("unknown item <" + kind + ">");
    }
    if (item->id.empty()) return fail("an item <" + kind + "> has no id");
    if (item->name.empty()) return fail("item " + item->id + " has no name");
    if (!ids.insert(item->id).second) return fail("the item id " + item->id + " is used twice");
    // Zero passes, and it is also what a missing width or height reads as.
    if (item->width < 0 || item->height < 0 || item->width > 1e5f || item->height > 1e5f)
      return fail("item " + item->id + " has a size out of range");
    pkg->items_.push_back(std::move(item));
  }
  Loaded().push_back(std::move(pkg));
  // pkg is empty after the move, so the result is taken from the list.
  return Loaded().back().get();
}

bool UIPackage::RemovePackage(const std::string& nameOrId) {
  auto& l = Loaded();
  auto fileIs = [&](const std::string& path) {
    // A file name must match a whole last part of the path. For "UI/Home", "Home" matches because
    // index 7 - 4 - 1 = 2 holds the slash; "me" fails because index 4 holds an "o".
    return path == nameOrId || (path.size() > nameOrId.size() && path.ends_with(nameOrId) && path[path.size() - nameOrId.size() - 1] == '/');
  };
  auto it = std::find_if(l.begin(), l.end(), [&](auto& p) { return p->name_ == nameOrId || p->id_ == nameOrId; });
  // Paths are tried only when no package has this name or id, so a name wins over another
  // package's file name.
  if (it == l.end()) it = std::find_if(l.begin(), l.end(), [&](auto& p) { return fileIs(p->path_); });
  if (it == l.end()) return false;
  // Destroys the package with its items and document; pointers obtained from the lookups dangle
  // from here on.
  l.erase(it);
  return true;
}

void UIPackage::RemoveAllPackages() { Loaded().clear(); }

UIPackage* UIPackage::GetByName(const std::string& name) {
  for (auto& p : Loaded())
    if (p->name_ == name) return p.get();
  return nullptr;
}

UIPackage* UIPackage::GetById(const std::string& id) {
  for (auto& p : Loaded())
    if (p->id_ == id) return p.get();
  return nullptr;
}

std::vector<UIPackage*> UIPackage::packages() {
  // A snapshot in load order; the kit still owns the packages.
  std::vector<UIPackage*> out;
  for (auto& p : Loaded()) out.push_back(p.get());
  return out;
}

const PackageItem* UIPackage::GetItem(const std::string& itemId) const {
  for (auto& i : items_)
    if (i->id == itemId) return i.get();
  return nullptr;
}

// Item names are not required to be unique as ids are; the first in file order is returned.
const PackageItem* UIPackage::GetItemByName(const std::string& itemName) const {
  for (auto& i : items_)
    if (i->name == itemName) return i.get();
  return nullptr;
}

const PackageItem* UIPackage::GetItemByURL(const std::string& url) {
  if (url.size() <= 13 || url.rfind("ui://", 0) != 0) return nullptr;
  UIPackage* pkg = GetById(url.substr(5, 8));
  return pkg ? pkg->GetItem(url.substr(13)) : nullptr;
}

std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
  UIPackage* pkg = GetByName(packageName);
  const PackageItem* item = pkg ? pkg->GetItemByName(itemName) : nullptr;
  return item ? item->url() : "";
}

GObjectPtr UIPackage::CreateObject(const std::string& packageName, const std::string& itemName) {
  UIPackage* pkg = GetByName(packageName);
  if (!pkg) {
    Log::Warning("@UIPackage no package " + packageName + " to create " + itemName + " from");
    return nullptr;
  }
  const PackageItem* item = pkg->GetItemByName(itemName);
  if (!item) {
    Log::Warning("@UIPackage no item " + itemName + " in package " + packageName);
    return nullptr;
  }
  return UIObjectFactory::CreateObject(*item);
}

GObjectPtr UIPackage::CreateObjectFromURL(const std::string& url) {
  // A malformed URL and an unknown item both come back as null, so they share one warning.
  const PackageItem* item = GetItemByURL(url);
  if (!item) {
    Log::Warning("@UIPackage no item for " + url);
    return nullptr;
  }
  return UIObjectFactory::CreateObject(*item);
}

}  // namespace plat::ui
