#pragma once
// GRoot: the one stage root of the interface. It is an engine module, so it outlives scene
// loads; it draws over the scene (RenderOverlay, high order) and is offered pointer events
// first, taking those that hit a touchable object so the scene underneath does not get them.
// Its size follows the window in design units: the interface is designed 640 high and drawn
// at content scale = window height / 640. Its children are windows and popups in stacking
// order (the last on top).
#include <map>
#include <memory>
#include <vector>

#include "platform/core/module.h"
#include "platform/ui/backdrop.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/gcomponent.h"

namespace plat::ui {

class Window;

class GRoot : public GComponent, public Module {
 public:
  GRoot();
  ~GRoot() override;

  static constexpr const char* kMissingMessage =
      "No UI root: windows stack on the root of a running engine; make a plat::Engine first.";
  // The root of the running engine (made on first use); Find() does not make one.
  static GRoot& inst();
  static GRoot* Find();

  int order() const override { return 1000; }  // over the scene's screen layer
  float contentScale() const { return contentScale_; }
  // Follows a window of this many pixels (the engine's window is followed every frame).
  void ApplyWindowSize(int widthPixels, int heightPixels);

  void ShowWindow(Window& window);
  void HideWindow(Window& window);
  void HideWindowImmediately(Window& window, bool dispose = false);
  void BringToFront(Window& window);
  // The top child that is a window, or null.
  Window* topWindow() const;

  // A popup shows on top of everything; a press outside it closes it.
  void ShowPopup(GObjectPtr popup);
  void HidePopup();
  bool hasAnyPopup() const { return !popups_.empty(); }

  // The deepest touchable object under a stage point (root coordinates), or null.
  GObject* HitTestStage(Vec2 stage);
  Vec2 WindowToStage(Vec2 pixels) const { return pixels / contentScale_; }

  float dragThreshold = 10;  // stage units a press moves before a list takes it as a drag

  // Module hooks.
  void AfterUpdate() override;
  bool OnPointer(const PointerEvent& event) override;
  void RenderOverlay(RenderContext& ctx) override;
  // Walks the tree without drawing and compares its quads with the last drawn frame's.
  bool NeedsRedraw() override;
  bool CoversWindow(int width, int height) override;

 private:
  struct Press {
    std::weak_ptr<GObject> target;
    std::vector<std::weak_ptr<GObject>> chain;  // target and its ancestors, bottom up
    Vec2 start;
    ScrollPane* pane = nullptr;                 // the list dragging, once it started
    std::weak_ptr<GObject> paneOwner;
    bool cancelled = false;                     // no click at the end
  };
  void Bubble(Press& press, EventListener GObject::*event, void (GObject::*handler)(EventContext&), EventContext base);
  std::map<int, Press> presses_;
  std::vector<std::weak_ptr<GObject>> popups_;
  float contentScale_ = 1;
  int pixelsW_ = 0, pixelsH_ = 0;
  // The quads the tree lists now, walked without drawing.
  std::vector<CapturedQuad> ListQuads();
  std::vector<CapturedQuad> drawn_;  // the quads of the last drawn frame
  std::vector<CapturedQuad> listed_;  // by NeedsRedraw, for the drawing that follows it
  bool listedFresh_ = false;
  Backdrop backdrop_;
};

}  // namespace plat::ui
