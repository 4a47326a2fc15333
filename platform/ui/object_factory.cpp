// Building objects from package descriptions: the component's size, controllers, children
// (with their gears and relations), transitions and button settings, then OnConstruct.
#include "platform/ui/object_factory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/core/log.h"
#include "platform/ui/controller.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/gimage.h"
#include "platform/ui/glist.h"
#include "platform/ui/gloader.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/string_table.h"
#include "platform/ui/transition.h"
#include "platform/ui/ui_kit.h"
#include "platform/ui/ui_package.h"
#include "platform/util/xml.h"

namespace plat::ui {
namespace {

// Creators are keyed by item url and held by the UIKit, not by a static of this file.
std::map<std::string, UIObjectFactory::Creator>& Extensions() { return UIKit::Get().extensions; }

// Guards against descriptions that would never finish: a component that contains itself
// (directly or through others), nesting too deep, or components that each contain the next
// several times (a few kilobytes could ask for billions of objects).
constexpr int kMaxNesting = 32;
// These two last for one outermost CreateObject call (empty between calls), so no run's state
// lives in them.
constexpr int kMaxObjectsPerCreate = 20000;
// Holds each component from before its children are built until its OnConstruct has returned, so
// an item found here is its own ancestor.
std::vector<const PackageItem*> g_building;  // the components under construction, outermost first
// Refilled when an outermost component starts. BuildChild takes one per element and CreateObject
// one per component, so a nested component costs two.
int g_objectsLeft = 0;

// Keeps empty parts, including a trailing one: "a,,b" gives three parts and "a," gives "a" and "".
// Empty input gives no parts at all, which ParseVec2 relies on to choose its fallback.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty() || !out.empty()) out.push_back(cur);
  return out;
}

// One number fills both axes: "10,20" gives {10, 20} and "2" gives {2, 2}. The fallback is for
// empty or non-finite input only; text that is not a number reads as 0.
Vec2 ParseVec2(std::string_view s, Vec2 fallback) {
  auto parts = Split(s, ',');
  if (parts.empty()) return fallback;
  float x = std::strtof(parts[0].c_str(), nullptr);
  float y = parts.size() > 1 ? std::strtof(parts[1].c_str(), nullptr) : x;
  if (!std::isfinite(x) || !std::isfinite(y)) return fallback;
  return {x, y};
}

// Descriptions can spell out NaN or infinity, and either would spread through later size and
// position arithmetic.
float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// Tries the enum values from 0 up to InOutBounce, so an ease added after that one is not found
// until the bound moves. On failure out is left alone, and the caller keeps its default.
bool ParseEase(const std::string& name, Ease& out) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    if (name == EaseName(static_cast<Ease>(i))) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

// "ui://..." as it stands, an item id of the same package otherwise.
std::string ResolveUrl(const UIPackage& pkg, const std::string& ref) {
  if (ref.empty() || ref.rfind("ui://", 0) == 0) return ref;
  return "ui://" + pkg.id() + ref;
}

void ReadCommon(GObject& o, pugi::xml_node n) {
  o.name = n.attribute("name").as_string();
  // The id falls back to the name. Translated() looks texts up by this id, so it has to be set
  // before any text is read.
  o.id = n.attribute("id").as_string(o.name.c_str());
  o.SetPosition(Finite(n.attribute("x").as_float()), Finite(n.attribute("y").as_float()));
  // One attribute is enough; the other side keeps the size the object already has, such as that of
  // an image's source or of a nested component.
  if (n.attribute("width") || n.attribute("height"))
    o.SetSize(Finite(n.attribute("width").as_float(o.width())), Finite(n.attribute("height").as_float(o.height())));
  Vec2 pivot = ParseVec2(n.attribute("pivot").as_string(), {0, 0});
  o.SetPivot(pivot.x, pivot.y);
  Vec2 scale = ParseVec2(n.attribute("scale").as_string(), {1, 1});
  o.SetScale(scale.x, scale.y);
  o.SetRotation(Finite(n.attribute("rotation").as_float()));
  o.SetAlpha(Finite(n.attribute("alpha").as_float(1), 1));
  o.SetVisible(n.attribute("visible").as_bool(true));
  // Touched only when the attribute is present, so each type keeps its own default: a plain text
  // field stays untouchable, a rich one touchable.
  if (n.attribute("touchable")) o.SetTouchable(n.attribute("touchable").as_bool(true));
}

// Must run after ReadCommon: the default values are snapshots of the position, size, alpha and
// scale the object has at this moment.
void ReadGears(GObject& o, pugi::xml_node n) {
  for (pugi::xml_node g : n.children("gear")) {
    Gear gear;
    gear.controller = g.attribute("controller").as_string();
    std::string type = g.attribute("type").as_string();
    if (type == "display") gear.type = GearType::Display;
    else if (type == "xy") gear.type = GearType::XY, gear.defaultValue = o.position();
    else if (type == "size") gear.type = GearType::Size, gear.defaultValue = o.size();
    else if (type == "alpha") gear.type = GearType::Alpha, gear.defaultValue = {o.alpha(), 0};
    else if (type == "scale") gear.type = GearType::Scale, gear.defaultValue = o.scale();
    else {
      Log::Warning("@UIPackage unknown gear type " + type + " on " + o.name);
      continue;
    }
    if (gear.type == GearType::Display) {
      // pages="0,2" shows the object on pages 0 and 2. atoi reads an entry that is not a number as
      // page 0.
      for (const std::string& p : Split(g.attribute("pages").as_string(), ',')) gear.visiblePages.insert(std::atoi(p.c_str()));
    } else {
      // values="0=10,20|1=30,40": page index = value
      for (const std::string& entry : Split(g.attribute("values").as_string(), '|')) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        // An entry with nothing after the sign, such as "1=", takes the default value, and a
        // repeated page keeps its last value. For alpha, "1=0.5" is stored as {0.5, 0.5}, while
        // the default has 0 in its second part.
        gear.values[std::atoi(entry.substr(0, eq).c_str())] = ParseVec2(entry.substr(eq + 1), gear.defaultValue);
      }
    }
    o.gears.push_back(std::move(gear));
  }
}

void ReadRelations(GObject& o, GComponent& parent, pugi::xml_node n) {
  // The list may name several, as in "width,bottom", and each one ties the object to its parent,
  // never to a sibling.
  for (const std::string& r : Split(n.attribute("relations").as_string(), ',')) {
    if (r == "width") o.AddRelation(parent, RelationType::Width);
    else if (r == "height") o.AddRelation(parent, RelationType::Height);
    else if (r == "size") o.AddRelation(parent, RelationType::Size);
    else if (r == "centerX") o.AddRelation(parent, RelationType::CenterX);
    else if (r == "centerY") o.AddRelation(parent, RelationType::CenterY);
    else if (r == "center") o.AddRelation(parent, RelationType::Center);
    else if (r == "right") o.AddRelation(parent, RelationType::Right);
    else if (r == "bottom") o.AddRelation(parent, RelationType::Bottom);
    else if (r == "left" || r == "top") continue;  // the position is kept from the left and top as it is
    else if (!r.empty()) Log::Warning("@UIPackage unknown relation " + r + " on " + o.name);
  }
}

std::string Translated(const PackageItem& owner, const GObject& o, pugi::xml_node n, const char* attr) {
  // A string table entry for this component's url and the object's id wins over the attribute. The
  // id must therefore be set already, which is why callers run ReadCommon first.
  if (const std::string* t = StringTable::Find(owner.url(), o.id)) return *t;
  return n.attribute(attr).as_string();
}

void ReadText(GTextField& t, const PackageItem& owner, pugi::xml_node n) {
  // Auto sizing stays off while the properties are set. Otherwise each setter would lay the text
  // out at once and resize the field, losing the width that ReadCommon gave it for wrapping.
  t.SetAutoSize(AutoSizeType::None);
  std::string autoSize = n.attribute("autoSize").as_string("none");
  std::string align = n.attribute("align").as_string("left"), valign = n.attribute("valign").as_string("top");
  t.SetFont(n.attribute("font").as_string());
  t.SetFontSize(std::clamp(n.attribute("size").as_int(24), 1, 1000));
  t.SetColor(ParseColor(n.attribute("color").as_string(), Color::Black()));
  t.SetAlign(align == "center" ? TextAlign::Center : align == "right" ? TextAlign::Right : TextAlign::Left);
  t.SetVerticalAlign(valign == "middle" ? VertAlign::Middle : valign == "bottom" ? VertAlign::Bottom : VertAlign::Top);
  t.SetStyle(n.attribute("bold").as_bool(), n.attribute("italic").as_bool(), n.attribute("underline").as_bool());
  t.SetSingleLine(n.attribute("singleLine").as_bool());
  t.SetLineSpacing(Finite(n.attribute("lineSpacing").as_float(1), 1));
  t.SetUbbEnabled(n.attribute("ubb").as_bool());
  t.SetText(Translated(owner, t, n, "text"));
  // Set last, so a field that sizes itself is laid out once, with its text and style complete.
  t.SetAutoSize(autoSize == "both" ? AutoSizeType::Both : autoSize == "height" ? AutoSizeType::Height : AutoSizeType::None);
}

void ConstructComponent(GComponent& c, const PackageItem& item);

// Makes one child from its element, with common properties and gears but not relations, which need
// the parent. Null means the element is not a child or could not be built; the caller skips it and
// goes on with the next.
GObjectPtr BuildChild(const PackageItem& owner, pugi::xml_node n) {
  const UIPackage& pkg = *owner.owner;
  std::string kind = n.name();
  if (g_objectsLeft <= 0) return nullptr;  // over budget: the error was logged
  --g_objectsLeft;
  GObjectPtr obj;
  bool commonRead = false;
  if (kind == "graph") {
    auto g = std::make_shared<GGraph>();
    g->color = ParseColor(n.attribute("color").as_string(), Color::White());
    obj = g;
  } else if (kind == "image") {
    auto img = std::make_shared<GImage>();
    const PackageItem* src = UIPackage::GetItemByURL(ResolveUrl(pkg, n.attribute("src").as_string()));
    if (src && src->type == PackageItemType::Image) {
      img->SetTexturePath(src->file);
      // The source's size is only a starting point: ReadCommon below replaces it where the element
      // gives a width or height.
      img->SetSize(src->width, src->height);
    } else {
      Log::Warning("@UIPackage image " + std::string(n.attribute("name").as_string()) + " in " + owner.name + " has no source");
    }
    img->color = ParseColor(n.attribute("color").as_string(), Color::White());
    // Finite comes before the clamp because NaN compares false with both bounds and would pass
    // through it.
    if (n.attribute("blur")) img->SetBlur(std::clamp(Finite(n.attribute("blur").as_float()), 0.0f, 1.0f));
    obj = img;
  } else if (kind == "loader") {
    auto l = std::make_shared<GLoader>();
    l->SetURL(ResolveUrl(pkg, n.attribute("url").as_string()));
    std::string fill = n.attribute("fill").as_string("none");
    // A name that matches no fill type leaves the loader's own default in place.
    for (FillType f : {FillType::None, FillType::Scale, FillType::ScaleMatchHeight, FillType::ScaleMatchWidth, FillType::ScaleFree,
                       FillType::ScaleNoBorder})
      if (fill == FillTypeName(f)) l->fill = f;
    if (n.attribute("blur")) l->SetBlur(std::clamp(Finite(n.attribute("blur").as_float()), 0.0f, 1.0f));
    obj = l;
  } else if (kind == "text" || kind == "richtext") {
    std::shared_ptr<GTextField> t = kind == "text" ? std::make_shared<GTextField>() : std::make_shared<GRichTextField>();
    ReadCommon(*t, n);  // the size first, so the text wraps in it
    ReadText(*t, owner, n);
    // A second ReadCommon would put the described size back over the one auto sizing has just set.
    commonRead = true;
    obj = t;
  } else if (kind == "list") {
    auto l = std::make_shared<GList>();
    l->defaultItem = ResolveUrl(pkg, n.attribute("defaultItem").as_string());
    l->lineGap = Finite(n.attribute("lineGap").as_float());
    l->snapToItem = n.attribute("snap").as_bool(true);
    obj = l;
  } else if (kind == "component") {
    std::string url = ResolveUrl(pkg, n.attribute("src").as_string());
    const PackageItem* src = UIPackage::GetItemByURL(url);
    if (!src || src->type != PackageItemType::Component) {
      Log::Warning("@UIPackage " + owner.name + " uses the missing component " + url);
      return nullptr;
    }
    // Null when the component contains itself, nests too deep or exceeds the object budget. Only
    // this child is dropped then.
    obj = UIObjectFactory::CreateObject(*src);
    if (!obj) return nullptr;
  } else {
    return nullptr;  // controllers, transitions, gears and settings are not children
  }
  if (!commonRead) ReadCommon(*obj, n);
  // The nested component is complete by now, its own settings and OnConstruct included, so what
  // this element says is applied on top. The cast also accepts button classes made by a registered
  // creator.
  if (auto* b = dynamic_cast<GButton*>(obj.get())) {
    if (n.attribute("title")) b->SetTitle(Translated(owner, *b, n, "title"));
    if (n.attribute("icon")) b->SetIcon(ResolveUrl(pkg, n.attribute("icon").as_string()));
    b->SetSelected(n.attribute("selected").as_bool());
  }
  // The virtual or looping mode is chosen before the count is set. Counts are held to 0 through
  // 10000, so numItems="50000" gives 10000.
  if (auto* l = dynamic_cast<GList*>(obj.get())) {
    if (n.attribute("virtual").as_bool()) l->SetVirtual();
    if (n.attribute("loop").as_bool()) l->SetVirtualAndLoop();
    l->SetNumItems(std::clamp(n.attribute("numItems").as_int(), 0, 10000));
  }
  ReadGears(*obj, n);
  return obj;
}

void ReadTransition(GComponent& c, pugi::xml_node n) {
  auto t = std::make_unique<Transition>(n.attribute("name").as_string(), c);
  t->autoPlay = n.attribute("autoPlay").as_bool();
  // A missing value means 1, -5 becomes -1, and 0 is turned into 1 on the next line.
  t->autoPlayTimes = std::clamp(n.attribute("autoPlayTimes").as_int(1), -1, 1000000);
  if (t->autoPlayTimes == 0) t->autoPlayTimes = 1;
  t->autoPlayDelay = std::clamp(Finite(n.attribute("autoPlayDelay").as_float()), 0.0f, 3600.0f);
  for (pugi::xml_node i : n.children("item")) {
    TransitionItem item;
    item.time = std::max(0.0f, Finite(i.attribute("time").as_float()));
    item.duration = std::clamp(Finite(i.attribute("duration").as_float()), 0.0f, 3600.0f);
    item.target = i.attribute("target").as_string();
    std::string type = i.attribute("type").as_string();
    if (type == "alpha") item.property = TransitionProperty::Alpha;
    else if (type == "scale") item.property = TransitionProperty::Scale;
    else if (type == "xy") item.property = TransitionProperty::XY;
    else if (type == "visible") item.property = TransitionProperty::Visible;
    else {
      // Only this item is left out; the transition keeps its other items.
      Log::Warning("@UIPackage unknown transition type " + type + " in " + t->name);
      continue;
    }
    // Packs a value of any property into a Vec2: for visible, "true" or "1" gives {1, 0} and
    // anything else {0, 0}, while "0.5" for alpha gives {0.5, 0.5}.
    auto value = [&](const char* attr) {
      std::string v = i.attribute(attr).as_string();
      if (item.property == TransitionProperty::Visible) return Vec2{v == "true" || v == "1" ? 1.0f : 0.0f, 0};
      return ParseVec2(v, {});
    };
    item.hasFrom = static_cast<bool>(i.attribute("from"));
    item.to = value("to");
    // Without a "from" attribute the field just repeats the end value; hasFrom tells this apart
    // from a start value that was really given.
    item.from = item.hasFrom ? value("from") : item.to;
    // A missing ease is silent and an unknown one is logged; both keep the item's default, since
    // ParseEase writes only on a match.
    if (i.attribute("ease") && !ParseEase(i.attribute("ease").as_string(), item.ease))
      Log::Warning("@UIPackage unknown ease " + std::string(i.attribute("ease").as_string()) + " in " + t->name);
    t->items.push_back(std::move(item));
  }
  c.AddTransition(std::move(t));
}

// Fills an empty component in a fixed order: controllers, children, transitions, button settings,
// starting pages, then the button's links. CreateObject has already put the item on g_building, so
// children built here are checked against it.
void ConstructComponent(GComponent& c, const PackageItem& item) {
  pugi::xml_node n(item.node);
  c.name = item.name;
  c.SetSize(item.width, item.height);
  c.opaque = n.attribute("opaque").as_bool(true);
  c.clipChildren = n.attribute("clip").as_bool(false);
  // These raw pointers stay valid after the move into the component, because moving a unique_ptr
  // does not move the Controller it owns.
  std::vector<std::pair<Controller*, int>> initial;
  for (pugi::xml_node ctl : n.children("controller")) {
    auto pages = Split(ctl.attribute("pages").as_string(), ',');
    auto controller = std::make_unique<Controller>(ctl.attribute("name").as_string(), pages);
    initial.emplace_back(controller.get(), ctl.attribute("selected").as_int());
    c.AddController(std::move(controller));
  }
  // Visits controller, transition and button elements too; BuildChild returns null for them.
  for (pugi::xml_node child : n.children()) {
    GObjectPtr obj = BuildChild(item, child);
    if (!obj) continue;
    GObject& ref = c.AddChild(obj);
    ReadRelations(ref, c, child);
  }
  for (pugi::xml_node tr : n.children("transition")) ReadTransition(c, tr);
  if (auto* b = dynamic_cast<GButton*>(&c)) {
    // If there is no button element this is a null node, whose attributes read as their defaults:
    // Common mode, an empty sound name and a volume of -1.
    pugi::xml_node s = n.child("button");
    b->mode = std::string(s.attribute("mode").as_string()) == "check" ? ButtonMode::Check : ButtonMode::Common;
    b->sound = s.attribute("sound").as_string();
    b->soundVolume = Finite(s.attribute("volume").as_float(-1), -1);
  }
  // Waits until the children have their gears; a page chosen before the child loop would have had
  // nothing to act on.
  for (auto [controller, page] : initial) {
    c.ApplyController(*controller);  // children take the page they start on
    controller->SetSelectedIndex(page);
  }
  // Comes before OnConstruct, so an extension's override finds the button already linked.
  if (auto* b = dynamic_cast<GButton*>(&c)) b->LinkChildren();
}

}  // namespace

// The url must be spelled exactly as item.url() gives it. Registering it again replaces the
// earlier creator, and an empty creator means the default class.
void UIObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) { Extensions()[url] = std::move(creator); }
void UIObjectFactory::RemovePackageItemExtension(const std::string& url) { Extensions().erase(url); }
void UIObjectFactory::ClearExtensions() { Extensions().clear(); }

// Images are made directly and cost no budget here. Components pass the cycle, depth and budget
// checks, then get their class, content and OnConstruct. Other item types give null.
GObjectPtr UIObjectFactory::CreateObject(const PackageItem& item) {
  if (item.type == PackageItemType::Image) {
    auto img = std::make_shared<GImage>();
    img->name = item.name;
    img->SetTexturePath(item.file);
    img->SetSize(item.width, item.height);
    img->SetPackageItem(&item);
    return img;
  }
  if (item.type != PackageItemType::Component) return nullptr;
  // Compares addresses along the open chain only: two copies of B side by side in A are fine,
  // while A holding B holding A is refused.
  if (std::find(g_building.begin(), g_building.end(), &item) != g_building.end()) {
    Log::Error("@UIPackage component " + item.name + " (" + item.url() + ") contains itself");
    return nullptr;
  }
  // With 32 components already open, the next one is refused.
  if (static_cast<int>(g_building.size()) >= kMaxNesting) {
    Log::Error("@UIPackage components nest deeper than " + std::to_string(kMaxNesting) + " at " + item.name);
    return nullptr;
  }
  // An empty stack marks the outermost call. Components created inside an OnConstruct still count
  // as nested and share the budget, as the item is popped only afterwards.
  if (g_building.empty()) g_objectsLeft = kMaxObjectsPerCreate;
  if (--g_objectsLeft < 0) {
    // Logs only on the step from 0 to -1, so one oversized description does not repeat the error.
    // front() is valid here: an outermost call has just been given the full budget and cannot
    // reach this point.
    if (g_objectsLeft == -1)
      Log::Error("@UIPackage " + g_building.front()->name + " would make more than " + std::to_string(kMaxObjectsPerCreate) + " objects");
    return nullptr;
  }
  std::shared_ptr<GComponent> c;
  auto it = Extensions().find(item.url());
  // A registered creator takes precedence over objectType; if it returns null, the default class
  // is used.
  if (it != Extensions().end() && it->second) c = it->second();
  if (!c) c = item.objectType == "button" ? std::make_shared<GButton>() : std::make_shared<GComponent>();
  c->SetPackageItem(&item);
  // Must be matched by the pop below on every path. An item left behind would be reported as
  // containing itself next time, and the budget would no longer be refilled.
  g_building.push_back(&item);
  ConstructComponent(*c, item);
  // The component's own tree is complete here, and its nested components have had their
  // OnConstruct. The position, title and gears given by a parent's element come later.
  c->OnConstruct();
  g_building.pop_back();
  return c;
}

}  // namespace plat::ui
