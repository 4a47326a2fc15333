#include "platform/automation/automation.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/engine.h"
#include "platform/core/probes.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace plat {

Automation::Automation(Engine& engine) : engine_(engine) {
  engine_.frameEnded.Add([this] { FinishFrame(); }, this);
}

Automation::~Automation() { engine_.frameEnded.RemoveOwner(this); }

bool Automation::LoadScript(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "script " + path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptParseResult r = ParseScript(text.str());
  if (!r.ok()) {
    *why = "script " + path + " " + r.error;
    return false;
  }
  actions_ = std::move(r.actions);
  return true;
}

bool Automation::Due(const ScriptAction& a) const {
  const TimeState& t = engine_.time();
  if (a.frame >= 0) return a.frame == t.frameCount;
  // A time action runs on the first frame whose game time reaches it; frames are one apart,
  // so "reached now but not on the previous frame" picks exactly one frame.
  double prev = t.timeAsDouble - t.deltaTimeAsDouble;
  return t.timeAsDouble + 1e-9 >= a.time && (t.frameCount == 0 || prev + 1e-9 < a.time);
}

void Automation::BeginFrame() {
  now_.clear();
  for (const ScriptAction& a : actions_)
    if (Due(a)) now_.push_back(&a);
  InputState& in = engine_.input();
  for (const ScriptAction* a : now_) {
    Vec2 p{a->x, a->y};
    switch (a->kind) {
      case ScriptAction::Kind::Tap: in.PointerDown(p, 0, a->button); in.PointerUp(p, 0, a->button); break;
      case ScriptAction::Kind::Down: in.PointerDown(p, 0, a->button); break;
      case ScriptAction::Kind::Drag: in.PointerMove(p); break;
      case ScriptAction::Kind::Up: in.PointerUp(p, 0, a->button); break;
      case ScriptAction::Kind::Key: in.KeyDown(a->keyCode); in.KeyUp(a->keyCode); break;
      case ScriptAction::Kind::Screenshot: engine_.RequestRender(); break;
      default: break;
    }
  }
}

void Automation::FramePresented() {
  for (const ScriptAction* a : now_)
    if (a->kind == ScriptAction::Kind::Screenshot && engine_.graphics().SavePng(a->path))
      Log::Info("automation: screenshot " + a->path);
}

void Automation::FinishFrame() {
  for (const ScriptAction* a : now_) {
    if (a->kind == ScriptAction::Kind::Dump) WriteDump(a->path);
    if (a->kind == ScriptAction::Kind::Quit) engine_.Quit(0);
  }
  now_.clear();
}

std::string Automation::DumpState() const {
  using Json = nlohmann::ordered_json;
  Json j;
  j["scene"] = engine_.scene().name();
  j["frame"] = engine_.time().frameCount;
  j["time"] = engine_.time().time;
  Json objects = Json::array();
  std::vector<const GameObject*> stack;
  const auto& roots = engine_.scene().roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {  // hierarchy order, depth first
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!o->alive() || !o->activeSelf()) continue;
    Vec3 p = o->transform().position();
    objects.push_back({{"name", o->name()}, {"tag", o->tag()}, {"position", {p.x, p.y, p.z}}});
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  j["objects"] = std::move(objects);
  Json probes = Json::object();
  for (auto& [name, text] : Probes::Read()) {
    Json v = Json::parse(text, nullptr, false);
    probes[name] = v.is_discarded() ? Json(text) : v;  // a probe's bad JSON shows as its text
  }
  j["probes"] = std::move(probes);
  return j.dump(1, '\t', false, Json::error_handler_t::replace);
}

bool Automation::WriteDump(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << DumpState() << '\n';
  if (!out) {
    Log::Error("automation: cannot write the state dump " + path);
    return false;
  }
  Log::Info("automation: state dump " + path);
  return true;
}

}  // namespace plat
