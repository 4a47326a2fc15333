/*
 * Turns JSON text into an AnimatorController that is ready to play. Load fetches the text and
 * calls Parse, which runs ParseOrThrow to check the shape of the JSON while reading it, then
 * Validate to check that names and times agree across the finished object. Load then resolves the
 * sprite paths through Resources, so a controller from Parse alone has paths but no loaded frames.
 * Problems in the reader travel as exceptions as far as Parse, which turns the first one into a
 * message and returns null.
 */
#include "platform/effects/animator_controller.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace plat {

// A length of 0 or more is used as given; the -1 that ReadState puts in by default lets the
// longest track decide. 6 frames at 12 fps last 0.5 seconds, and a last scale key at 0.8 stretches
// the state to 0.8.
float AnimatorState::Length() const {
  if (length >= 0) return length;
  float l = fps > 0 ? static_cast<float>(frameCount()) / fps : 0;
  // back() is the latest key because Validate refuses times that decrease.
  if (!scaleKeys.empty()) l = std::max(l, scaleKeys.back().time);
  if (!colorKeys.empty()) l = std::max(l, colorKeys.back().time);
  return l;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Null when there are no states or when defaultState names none. Validate refuses both, so a
// controller that passed it has an initial state, which the animator dereferences without a test.
const AnimatorState* AnimatorController::initialState() const {
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

// Returns the first problem found, or an empty text when there is none. The states are checked
// before the default state and the transitions that refer to them by name.
std::string AnimatorController::Validate() const {
  const std::string where = (source.empty() ? std::string("animator") : source) + ": ";
  if (states.empty()) return where + "no states";
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    const std::string at = where + "states[" + std::to_string(i) + "]";
    if (s.name.empty()) return at + ": a state needs a name";
    if (!names.insert(s.name).second) return at + ": a second state named \"" + s.name + "\"";
    // Written as !(fps > 0) so that NaN is refused too. A state without frames may have any fps.
    if (s.frameCount() > 0 && !(s.fps > 0)) return at + " (\"" + s.name + "\"): fps must be above 0";
    // Equal neighbouring times pass and make a sudden jump, since sampling takes the later key
    // from that time on.
    for (std::size_t k = 1; k < s.scaleKeys.size(); ++k)
      if (s.scaleKeys[k].time < s.scaleKeys[k - 1].time) return at + ".scale: key times must not decrease";
    for (std::size_t k = 1; k < s.colorKeys.size(); ++k)
      if (s.colorKeys[k].time < s.colorKeys[k - 1].time) return at + ".color: key times must not decrease";
  }
  if (!defaultState.empty() && !FindState(defaultState)) return where + "defaultState \"" + defaultState + "\" is not a state";
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string at = where + "transitions[" + std::to_string(i) + "]: ";
    if (!t.from.empty() && !FindState(t.from)) return at + "from \"" + t.from + "\" is not a state";
    if (!FindState(t.to)) return at + "to \"" + t.to + "\" is not a state";
    if (t.trigger.empty() && t.boolParameter.empty() && !t.exitTime)
      return at + "needs a trigger, a bool or an exitTime, or it would fire every frame";
    if (!t.trigger.empty()) {
      const AnimatorParameter* p = FindParameter(t.trigger);
      // The animator clears a used trigger through a lookup it does not test, so an unknown name
      // must be stopped here.
      if (!p || p->type != AnimatorParameterType::Trigger) return at + "\"" + t.trigger + "\" is not a trigger parameter";
    }
    if (!t.boolParameter.empty()) {
      const AnimatorParameter* p = FindParameter(t.boolParameter);
      if (!p || p->type != AnimatorParameterType::Bool) return at + "\"" + t.boolParameter + "\" is not a bool parameter";
    }
  }
  return {};
}

namespace {

using nlohmann::json;

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one JSON object, knowing where it is for messages and refusing keys it does not know
// (a misspelt "trigers" would otherwise be silently ignored).
class ObjectReader {
 public:
  // value is kept by reference and must outlive the reader. path is empty for the root, so a key
  // there is reported bare, as "sprites", and one further down as "states[2].fps".
  ObjectReader(const json& value, std::string path, std::initializer_list<const char*> known) : value_(value), path_(std::move(path)) {
    if (!value.is_object()) Fail("must be an object");
    for (auto& item : value.items()) {
      const std::string& key = item.key();
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
        throw ParseError(At(key.c_str()) + ": unknown key");
    }
  }
  [[noreturn]] void Fail(const std::string& what) const { throw ParseError(path_.empty() ? what : path_ + ": " + what); }
  std::string At(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }
  const json* Find(const char* key) const {
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }
  // An optional key that is absent reads the same as one written as "", and callers take both as
  // not given. A required key may still be empty here; Validate catches that for a state's name.
  std::string String(const char* key, bool required) const {
    const json* v = Find(key);
    if (!v) {
      if (required) Fail(std::string("\"") + key + "\" is missing");
      return {};
    }
    if (!v->is_string()) throw ParseError(At(key) + ": must be a text");
    return v->get<std::string>();
  }
  float Number(const char* key, float fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number()) throw ParseError(At(key) + ": must be a number");
    return v->get<float>();
  }
  bool Bool(const char* key, bool fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw ParseError(At(key) + ": must be true or false");
    return v->get<bool>();
  }

 private:
  const json& value_;
  std::string path_;
};

// [seconds, a, b(, c...)] rows of numbers, `min` to `max` numbers after the time.
std::vector<std::vector<float>> ReadKeys(const json& v, const std::string& path, std::size_t min, std::size_t max) {
  if (!v.is_array()) throw ParseError(path + ": must be a list of keys");
  std::vector<std::vector<float>> rows;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const json& row = v[i];
    const std::string at = path + "[" + std::to_string(i) + "]";
    // min and max leave out the time: scale asks for 2 to 3, so rows of 3 or 4 numbers pass.
    if (!row.is_array() || row.size() < 1 + min || row.size() > 1 + max)
      throw ParseError(at + ": a key is [seconds, then " + std::to_string(min) + " to " + std::to_string(max) + " numbers]");
    std::vector<float> numbers;
    for (const json& n : row) {
      if (!n.is_number()) throw ParseError(at + ": keys hold numbers only");
      numbers.push_back(n.get<float>());
    }
    rows.push_back(std::move(numbers));
  }
  return rows;
}

// next is handed back to the caller instead of being stored in the state, because it becomes a
// transition there.
AnimatorState ReadState(const json& v, const std::string& path, const std::vector<std::string>& sprites, std::string& next) {
  ObjectReader r(v, path, {"name", "frames", "fps", "loop", "length", "scale", "color", "next"});
  AnimatorState s;
  s.name = r.String("name", true);
  s.fps = r.Number("fps", 12);
  s.loop = r.Bool("loop", true);
  s.length = r.Number("length", -1);
  next = r.String("next", false);
  if (const json* frames = r.Find("frames")) {
    if (!frames->is_array()) throw ParseError(r.At("frames") + ": must be a list of sprite paths or indices");
    for (std::size_t i = 0; i < frames->size(); ++i) {
      const json& f = (*frames)[i];
      const std::string at = r.At("frames") + "[" + std::to_string(i) + "]";
      // Paths and indices may be mixed in one list. An index is replaced by the path it stands
      // for, so framePaths holds paths only.
      if (f.is_string()) {
        s.framePaths.push_back(f.get<std::string>());
      } else if (f.is_number_integer()) {
        long long index = f.get<long long>();
        if (index < 0 || index >= static_cast<long long>(sprites.size()))
          throw ParseError(at + ": sprite index " + std::to_string(index) + " is outside the " + std::to_string(sprites.size()) +
                           " sprites listed");
        s.framePaths.push_back(sprites[static_cast<std::size_t>(index)]);
      } else {
        throw ParseError(at + ": a frame is a sprite path or an index into \"sprites\"");
      }
    }
  }
  // The third scale number is optional and becomes 1: [0.5, 2, 3] means scale (2, 3, 1) at 0.5
  // seconds.
  if (const json* keys = r.Find("scale"))
    for (auto& k : ReadKeys(*keys, r.At("scale"), 2, 3)) s.scaleKeys.push_back({k[0], {k[1], k[2], k.size() > 3 ? k[3] : 1.0f}});
  // A row without a fourth colour number gets an alpha of 1.
  if (const json* keys = r.Find("color"))
    for (auto& k : ReadKeys(*keys, r.At("color"), 3, 4)) s.colorKeys.push_back({k[0], {k[1], k[2], k[3], k.size() > 4 ? k[4] : 1.0f}});
  return s;
}

AnimatorTransition ReadTransition(const json& v, const std::string& path) {
  ObjectReader r(v, path, {"from", "to", "trigger", "bool", "value", "exitTime"});
  AnimatorTransition t;
  t.from = r.String("from", false);
  // From here on an empty from means any state, so the word is cleared, and an absent key has to
  // fail or it would pass as "any". A state that is itself called "any" cannot be named here.
  if (t.from == "any" || t.from == "*") t.from.clear();
  else if (t.from.empty()) r.Fail("\"from\" is missing (a state, or \"any\")");
  t.to = r.String("to", true);
  t.trigger = r.String("trigger", false);
  t.boolParameter = r.String("bool", false);
  t.boolValue = r.Bool("value", true);
  // Set only when the key is there, because an unset exitTime means no time condition. The
  // fallback of 1 is therefore never used.
  if (r.Find("exitTime")) t.exitTime = r.Number("exitTime", 1);
  return t;
}

std::shared_ptr<AnimatorController> ParseOrThrow(std::string_view text, std::string_view source) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    std::string what = e.what();
    auto at = what.find("] ");
    throw ParseError("not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
  }
  ObjectReader r(root, "", {"parameters", "sprites", "pixelsPerUnit", "defaultState", "states", "transitions"});
  auto c = std::make_shared<AnimatorController>();
  c->source = std::string(source);
  c->defaultState = r.String("defaultState", false);
  c->pixelsPerUnit = r.Number("pixelsPerUnit", 100);
  if (const json* params = r.Find("parameters")) {
    if (!params->is_object()) throw ParseError(r.At("parameters") + ": must map names to \"trigger\" or \"bool\"");
    for (auto& [name, kind] : params->items()) {
      // Comparing a value that is not a text gives false, so a number or null ends in the error as
      // well.
      if (kind == "trigger") c->parameters.push_back({name, AnimatorParameterType::Trigger});
      else if (kind == "bool") c->parameters.push_back({name, AnimatorParameterType::Bool});
      else throw ParseError(r.At("parameters") + "." + name + ": must be \"trigger\" or \"bool\"");
    }
  }
  // Must be read before the states, whose frames may index this list. It is needed only for that
  // and is not kept in the controller.
  std::vector<std::string> sprites;
  if (const json* list = r.Find("sprites")) {
    if (!list->is_array()) throw ParseError(r.At("sprites") + ": must be a list of sprite paths");
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i].is_string()) throw ParseError(r.At("sprites") + "[" + std::to_string(i) + "]: must be a sprite path");
      sprites.push_back((*list)[i].get<std::string>());
    }
  }
  const json* states = r.Find("states");
  if (!states || !states->is_array()) r.Fail("\"states\" must be a list of states");
  std::vector<AnimatorTransition> fromNext;
  for (std::size_t i = 0; i < states->size(); ++i) {
    const std::string at = r.At("states") + "[" + std::to_string(i) + "]";
    std::string next;
    c->states.push_back(ReadState((*states)[i], at, sprites, next));
    // next is short for a transition at exitTime 1 with no trigger and no bool: a state "open"
    // with next "idle" moves to "idle" after one run through.
    if (!next.empty()) fromNext.push_back({c->states.back().name, next, "", "", true, 1.0f});
  }
  if (const json* list = r.Find("transitions")) {
    if (!list->is_array()) throw ParseError(r.At("transitions") + ": must be a list of transitions");
    for (std::size_t i = 0; i < list->size(); ++i)
      c->transitions.push_back(ReadTransition((*list)[i], r.At("transitions") + "[" + std::to_string(i) + "]"));
  }
  // These go after the written transitions, so a written one from the same state is tried first
  // when both hold. Validate counts them in the same list: with two written transitions, a bad
  // next in the first state that has one is reported as transitions[2].
  c->transitions.insert(c->transitions.end(), fromNext.begin(), fromNext.end());
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source, std::string* error) {
  std::string problem;
  std::shared_ptr<AnimatorController> c;
  try {
    c = ParseOrThrow(text, source);
    // Validate puts the source in front of its message itself, while the exceptions below need it
    // added.
    problem = c->Validate();
  } catch (const ParseError& e) {
    problem = std::string(source) + ": " + e.what();
  } catch (const json::exception& e) {
    problem = std::string(source) + ": " + e.what();
  }
  if (!problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  // Cleared on success, so a text the caller uses again keeps no earlier message.
  if (error) error->clear();
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
  auto text = Resources::Get().LoadText(resourcePath);
  if (!text) {
    Log::Error(std::string(resourcePath) + ": no such animation resource");
    return nullptr;
  }
  std::string error;
  auto c = Parse(*text, resourcePath, &error);
  if (!c) {
    Log::Error(error);
    return nullptr;
  }
  for (AnimatorState& s : c->states) {
    for (const std::string& path : s.framePaths) {
      // A sprite that is not found is logged but still takes its place as a null entry, so the
      // frames after it keep their position and time.
      SpritePtr sprite = Resources::Get().LoadSprite(path, c->pixelsPerUnit);
      if (!sprite) Log::Error(std::string(resourcePath) + ": state \"" + s.name + "\": sprite \"" + path + "\" not found");
      s.frames.push_back(std::move(sprite));
    }
  }
  return c;
}

}  // namespace plat
