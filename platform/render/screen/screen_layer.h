#pragma once
// Draws the screen layer over the world and hands it the pointer events that the UI kit above
// it did not take. The layer holds a scene's own screen content (game objects that go with the
// scene); the UI kit holds the package-made interface that outlives scenes (platform/ui/ui.h
// says why both exist).
#include <map>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace plat {

class GameObject;
class ScreenPointerHandler;

class ScreenLayer : public Module {
 public:
  // Knows the pointer handlers the scene already has (a layer added after its objects).
  ScreenLayer();
  int order() const override { return 50; }  // over the world, under the UI kit
  void RenderOverlay(RenderContext& ctx) override;
  // Compares what every live screen graphic would draw with the last drawn frame.
  bool NeedsRedraw() override;
  bool OnPointer(const PointerEvent& event) override;
  // A pointer handler that woke: a pointer-down looks among these alone instead of walking the
  // whole scene (a level holds hundreds of objects and one handler).
  void Track(ScreenPointerHandler& handler);

 private:
  // Live screen objects in drawing order, with their inherited opacity.
  struct Entry {
    GameObject* object;
    float alpha;
    bool interactable;
  };
  std::vector<Entry> Collect() const;
  // The handler a pointer-down at this point goes to: of the live, interactable handlers whose
  // rectangle holds it, the one Collect would list last (drawn on top).
  ScreenPointerHandler* TopHandlerAt(Vec2 point);
  std::vector<Handle<ScreenPointerHandler>> handlers_;  // every one that woke; some may be off
  std::map<int, Handle<ScreenPointerHandler>> captured_;  // by pointer id
  std::string DrawKey() const;
  std::string drawnKey_;  // of the last drawn frame
};

}  // namespace plat
