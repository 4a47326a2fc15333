/*
 * Plays a loaded script across the engine's frames and records what became of each output it asked
 * for. LoadScript checks the whole script before storing its actions. From then on BeginFrame
 * picks the indices due this frame into now_ and feeds input and commands, FramePresented takes
 * the screenshots, and FrameEnded writes the dumps, quits and empties now_. The hooks must come in
 * that order, since the later two read what BeginFrame selected. Both kinds of output end in
 * Write, whose results unwrittenOutputs reports.
 */
#include "platform/automation/automation.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/engine.h"
#include "platform/automation/output_file.h"
#include "platform/core/log.h"
#include "platform/core/probes.h"
#include "platform/scene/scene.h"
#include "platform/storage/safe_path.h"
#include "platform/util/image_file.h"

namespace plat {
namespace fs = std::filesystem;
namespace {

bool IsOutput(const ScriptAction& a) { return a.kind == ScriptAction::Kind::Screenshot || a.kind == ScriptAction::Kind::Dump; }
const char* OutputName(const ScriptAction& a) { return a.kind == ScriptAction::Kind::Screenshot ? "screenshot" : "state dump"; }

// The last drawn frame as PNG bytes, or nothing (with SDL's reason logged).
std::optional<std::string> FramePng(const Graphics& graphics) {
  SDL_Surface* frame = graphics.ReadPixels();
  if (!frame) {
    Log::Error(std::string("automation: cannot read the frame: ") + SDL_GetError());
    return std::nullopt;
  }
  std::string bytes, why;
  const bool ok = ImageFile::EncodePng(frame, bytes, why);
  // The surface is released here, before the result is looked at, so both ways out free it.
  SDL_FreeSurface(frame);
  if (!ok) {
    Log::Error("automation: cannot encode the frame as PNG: " + why);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

Automation::Automation(Engine& engine) : engine_(engine) {
  // The owner tag lets the destructor take the handler off again; the lambda holds a bare this,
  // which must not be called once the object is gone.
  engine_.frameEnded.Add([this] { FrameEnded(); }, this);
}

Automation::~Automation() { engine_.frameEnded.RemoveOwner(this); }

bool Automation::LoadScript(const std::string& path, const std::string& outDir, std::string* why) {
  const std::string name = "script " + path;
  std::string text, reason;
  if (!ReadScriptFile(path, text, reason)) {
    *why = name + ": " + reason;
    return false;
  }
  ScriptParseResult r = ParseScript(text);
  if (!r.ok()) {
    *why = name + " " + r.error;
    return false;
  }

  std::error_code ec;
  fs::path folder = outDir.empty() ? fs::absolute(path, ec).parent_path() : fs::absolute(outDir, ec);
  // canonical needs a folder that exists, so a missing one sets ec and is reported below. It also
  // resolves links, which gives the targets a settled base.
  if (!ec) folder = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    *why = name + ": its outputs go to " + (outDir.empty() ? path + "'s folder" : outDir) + ", which is not a folder";
    return false;
  }
  const fs::path script = fs::weakly_canonical(fs::absolute(path, ec), ec);
  for (const ScriptAction& a : r.actions) {
    if (!IsOutput(a)) continue;
    ConfinedPath target = SafeJoin(folder, a.path);
    std::string refusal = target ? "" : target.reason();
    // Writing replaces the target by a rename, so an output that names the script would wipe it
    // out.
    if (target && *target == script) refusal = "it is the script itself";
    if (!refusal.empty()) {
      *why = name + " line " + std::to_string(a.line) + ": the " + OutputName(a) + " path \"" + a.path +
             "\" is refused (" + refusal + "); outputs stay inside " + folder.string();
      return false;
    }
  }
  std::string openWhy;
  outFolder_ = OutputFolder::Open(folder, &openWhy);
  if (!outFolder_) {
    *why = name + ": its outputs go to " + folder.string() + ", which cannot be opened: " + openWhy;
    return false;
  }
  actions_ = std::move(r.actions);
  // Kept parallel to actions_, so one index serves both; each entry starts as Pending.
  outputs_.assign(actions_.size(), Output{});
  return true;
}

bool Automation::Due(const ScriptAction& a) const {
  const TimeState& t = engine_.time();
  if (a.frame >= 0) return a.frame == t.frameCount;
  // A time action runs on the first frame whose game time reaches it; frames are one apart,
  // so "reached now but not on the previous frame" picks exactly one frame.
  double prev = t.timeAsDouble - t.deltaTimeAsDouble;
  // The 1e-9 absorbs rounding in the times. With a.time 0.5 and steps of 0.02, the frame at 0.50
  // has prev 0.48 and fires; the next has prev 0.50 and does not. Frame 0 skips the second test,
  // so an action at time 0 still runs when prev is not below it.
  return t.timeAsDouble + 1e-9 >= a.time && (t.frameCount == 0 || prev + 1e-9 < a.time);
}

void Automation::BeginFrame() {
  now_.clear();
  // The indices are gathered before any action runs, so a command cannot change what is due in its
  // own frame.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (Due(actions_[i])) now_.push_back(i);
  InputState& in = engine_.input();
  for (std::size_t i : now_) {
    const ScriptAction& a = actions_[i];
    Vec2 p{a.x, a.y};
    switch (a.kind) {
      case ScriptAction::Kind::Tap: in.PointerDown(p, 0, a.button); in.PointerUp(p, 0, a.button); break;
      case ScriptAction::Kind::Down: in.PointerDown(p, 0, a.button); break;
      case ScriptAction::Kind::Drag: in.PointerMove(p); break;
      case ScriptAction::Kind::Up: in.PointerUp(p, 0, a.button); break;
      case ScriptAction::Kind::Key: in.KeyDown(a.keyCode); in.KeyUp(a.keyCode); break;
      case ScriptAction::Kind::Screenshot: engine_.RequestRender(); break;
      case ScriptAction::Kind::Command:
        if (onCommand.empty())
          Log::Warning("script line " + std::to_string(a.line) + ": nothing runs the command \"" + a.text +
                       "\" (the debug console is off; start with --debug)");
        else
          onCommand(a.text);
        break;
      default: break;
    }
  }
}

void Automation::FramePresented() {
  for (std::size_t i : now_) {
    if (actions_[i].kind != ScriptAction::Kind::Screenshot) continue;
    std::optional<std::string> png = FramePng(engine_.graphics());
    // A failed read still goes to Write, as null, so the action is marked Failed instead of
    // staying Pending.
    Write(i, png ? &*png : nullptr);
  }
}

void Automation::FrameEnded() {
  for (std::size_t i : now_) {
    const ScriptAction& a = actions_[i];
    if (a.kind == ScriptAction::Kind::Dump) {
      const std::string dump = DumpState() + '\n';
      Write(i, &dump);
    }
    // The loop does not stop here, so a dump listed after the quit for the same frame is still
    // reached.
    if (a.kind == ScriptAction::Kind::Quit) engine_.Quit(0);
  }
  now_.clear();
}

void Automation::Write(std::size_t action, const std::string* bytes) {
  const ScriptAction& a = actions_[action];
  Output& out = outputs_[action];
  // The folder may have changed since the script loaded; the write goes by the descriptor of
  // the folder that was checked then and follows no link met on the way.
  std::string why = !bytes ? "the frame could not be read as a PNG" : outFolder_->Write(a.path, *bytes);
  if (!why.empty()) {
    out = {Output::State::Failed, why};
    Log::Error("automation: line " + std::to_string(a.line) + ": cannot write the " + OutputName(a) + " " + a.path + ": " + why);
    return;
  }
  out = {Output::State::Written, {}};
  Log::Info(std::string("automation: ") + OutputName(a) + " " + (outFolder_->path() / a.path).string());
}

std::vector<std::string> Automation::unwrittenOutputs() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!IsOutput(actions_[i]) || outputs_[i].state == Output::State::Written) continue;
    const std::string& why = outputs_[i].state == Output::State::Failed ? outputs_[i].why : "its frame never came";
    out.push_back("line " + std::to_string(actions_[i].line) + ": " + actions_[i].path + " (" + why + ")");
  }
  return out;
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
  // The stack gives back the last pushed first, so siblings go on in reverse: roots A, B are
  // pushed as B, A, and A with its whole subtree is listed before B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {  // hierarchy order, depth first
    const GameObject* o = stack.back();
    stack.pop_back();
    // Skipping an object also skips its children, which are pushed only further down, so its own
    // active flag is enough and the parents need no look.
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
  // Invalid UTF-8 in a name is replaced; the default handler would throw and lose the dump.
  return j.dump(1, '\t', false, Json::error_handler_t::replace);
}

}  // namespace plat
