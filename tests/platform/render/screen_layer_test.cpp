/*
 * Checks the screen layer: where anchored rectangles land in the window, what labels draw, and
 * which handler a pointer reaches. Layout and drawing are judged by computed rectangles and by
 * pixels read back from a rendered frame. Pointer tests send input to the engine, run a frame, and
 * compare what the handlers recorded. A table of small scenes covers the choice of handler, with
 * one rule at work in each.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_pointer.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

using ScreenLayerTest = testkit::EngineTest;

// Counts pixels inside r whose red, green and blue are all above 200 (white text on black).
int BrightPixels(SDL_Surface* s, SDL_Rect r) {
  // Expects four bytes per pixel and an r that lies wholly inside the surface, as nothing is
  // clipped. Rows are stepped by pitch, which may be wider than the pixels themselves.
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
    }
  return n;
}

TEST_F(ScreenLayerTest, AnchoredRectsScaleWithTheWindowHeight) {
  auto& panel = scene().CreateObject("panel");
  auto& pr = panel.AddComponent<ScreenRect>();
  pr.anchor = {0, 0};
  pr.pivot = {0, 0};
  pr.anchoredPosition = {10, 20};
  pr.size = {200, 100};
  auto& child = scene().CreateObject("child", &panel.transform());
  auto& cr = child.AddComponent<ScreenRect>();
  cr.anchor = {1, 1};
  cr.pivot = {1, 1};
  cr.size = {50, 50};
  // Sizes are given for a window 640 high and this one is 720, so k is 1.125: the panel sits at
  // (11.25, 22.5) and measures 225 x 112.5.
  const float k = 720.0f / 640.0f;
  EXPECT_EQ(pr.screenRect(), (Rect{10 * k, 20 * k, 200 * k, 100 * k}));
  Rect c = cr.screenRect();
  // Anchor and pivot are both the far corner, so the child's far corner meets the panel's: 10 +
  // 200 - 50 = 160 units, or 180 px.
  EXPECT_NEAR(c.x, (10 + 200 - 50) * k, 1e-3);
  EXPECT_NEAR(c.y, (20 + 100 - 50) * k, 1e-3);
}

TEST_F(ScreenLayerTest, TextLabelDrawsInItsRectangleAndGroupOpacityHidesIt) {
  auto& go = scene().CreateObject("label");
  auto& r = go.AddComponent<ScreenRect>();
  r.anchor = {0.5f, 0.5f};
  r.size = {400, 80};
  auto& text = go.AddComponent<ScreenText>();
  text.text = "Level 12";
  text.style.size = 48;
  auto& group = go.AddComponent<ScreenGroup>();
  engine().Render();
  SDL_Surface* frame = engine().graphics().ReadPixels();
  ASSERT_NE(frame, nullptr);
  // The label is 400 x 80 units, which is 450 x 90 px around (640, 360), or x 415 to 865 and y 315
  // to 405. This strip has its full height and stops 25 px short of either side.
  SDL_Rect inside{440, 315, 400, 90};
  EXPECT_GT(BrightPixels(frame, inside), 200) << "white glyphs in the label's rectangle";
  EXPECT_EQ(BrightPixels(frame, {0, 0, 400, 200}), 0) << "nothing outside it";
  SDL_FreeSurface(frame);
  // The group sits on the same object as the text, so its opacity must reach its own object and
  // not just children. The frame has to be drawn again before the change can be read back.
  group.alpha = 0;
  engine().Render();
  frame = engine().graphics().ReadPixels();
  EXPECT_EQ(BrightPixels(frame, inside), 0);
  SDL_FreeSurface(frame);
}

TEST_F(ScreenLayerTest, TopmostHandlerTakesThePointerAndKeepsItUntilUp) {
  std::vector<std::string> got;
  auto add = [&](const char* name) -> ScreenPointerHandler& {
    auto& go = scene().CreateObject(name);
    go.AddComponent<ScreenRect>().stretch = true;
    auto& h = go.AddComponent<ScreenPointerHandler>();
    // The handlers run after add has returned, so they copy the name; got is declared outside and
    // can be held by reference.
    std::string n = name;
    h.onPointerDown.Add([&got, n](Vec2) { got.push_back(n + ":down"); });
    h.onDrag.Add([&got, n](Vec2 p) { got.push_back(n + ":drag@" + std::to_string(static_cast<int>(p.x))); });
    h.onPointerUp.Add([&got, n](Vec2) { got.push_back(n + ":up"); });
    return h;
  };
  // Both rectangles fill the window, so only the order of creation puts "top" over "under".
  add("under");
  auto& top = add("top");
  engine().input().PointerDown({100, 100});
  engine().input().PointerMove({5000, 100});  // leaves the window: still the same handler
  engine().input().PointerUp({5000, 100});
  // Down, move and up all precede this one frame, and the handlers must still get the three
  // separately and in order.
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"top:down", "top:drag@5000", "top:up"}));
  got.clear();
  // With the upper object inactive, the same point falls through to the one beneath.
  top.gameObject().SetActive(false);
  engine().input().PointerDown({100, 100});
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"under:down"}));
}

// Which handler a pointer-down at (100, 100) goes to, in scenes built to put the handler drawn
// on top out of reach in one way at a time.
struct TopCase {
  const char* what;
  // A plain function pointer suffices since the table's lambdas capture nothing; the scene comes
  // in as the argument.
  void (*build)(Scene& scene);
  const char* takes;  // name of the object whose handler gets the down; "" for none
};
// GoogleTest finds this by the argument's namespace and prints the description in place of the
// struct's raw bytes.
void PrintTo(const TopCase& c, std::ostream* os) { *os << c.what; }

// Stretched, the rectangle holds (100, 100), so a case turns on its own rule and not on position.
// Without a parent the object becomes a root.
GameObject& HandlerObject(Scene& scene, const char* name, Transform* parent = nullptr) {
  auto& go = scene.CreateObject(name, parent);
  go.AddComponent<ScreenRect>().stretch = true;
  go.AddComponent<ScreenPointerHandler>();
  return go;
}

class TopHandler : public testkit::EngineTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(TopHandler, TakesThePointerDown) {
  // The scene has to be built first, as the loop below subscribes only to handlers that exist by
  // then.
  GetParam().build(scene());
  std::string got;
  for (Component* c : scene().components())
    if (auto* h = dynamic_cast<ScreenPointerHandler*>(c)) {
      std::string name = h->gameObject().name();
      // Names are appended, not assigned, so a down that reached two handlers would give both
      // names and fail the comparison.
      h->onPointerDown.Add([&got, name](Vec2) { got += name; });
    }
  engine().input().PointerDown({100, 100});
  engine().input().PointerUp({100, 100});
  Frames(1);
  EXPECT_EQ(got, GetParam().takes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TopHandler,
    ::testing::Values(
        TopCase{"a child is drawn over its parent",
                [](Scene& s) { HandlerObject(s, "child", &HandlerObject(s, "parent").transform()); }, "child"},
        TopCase{"a later root is drawn over an earlier root's children",
                [](Scene& s) {
                  // "deep" is further down the tree, but drawing goes root by root, so the later
                  // root still covers it.
                  HandlerObject(s, "deep", &s.CreateObject("first").transform());
                  HandlerObject(s, "second");
                },
                "second"},
        TopCase{"a sibling moved first is drawn under the others",
                [](Scene& s) {
                  auto& root = s.CreateObject("root");
                  HandlerObject(s, "a", &root.transform());
                  // Index 0 puts "b" before "a" though it was created later, which leaves "a" last
                  // and so on top.
                  HandlerObject(s, "b", &root.transform()).transform().SetSiblingIndex(0);
                },
                "a"},
        TopCase{"a group that takes no input passes the down to the handler beneath",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  auto& group = s.CreateObject("group");
                  // The setting is on the parent alone; "over" is refused because of a group above
                  // it.
                  group.AddComponent<ScreenGroup>().interactable = false;
                  HandlerObject(s, "over", &group.transform());
                },
                "under"},
        TopCase{"a switched-off group does not stop input",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  auto& group = s.CreateObject("group");
                  auto& g = group.AddComponent<ScreenGroup>();
                  g.interactable = false;
                  // This switches off the group component, not its object, so "over" stays active
                  // while the input block stops counting.
                  g.SetEnabled(false);
                  HandlerObject(s, "over", &group.transform());
                },
                "over"},
        TopCase{"a handler below a switched-off object gets nothing",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  auto& off = s.CreateObject("off");
                  HandlerObject(s, "over", &off.transform());
                  off.SetActive(false);
                },
                "under"},
        TopCase{"a rectangle that does not hold the point is passed over",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  auto& small = HandlerObject(s, "small");
                  auto* rect = small.GetComponent<ScreenRect>();
                  // Stretch must go off for size to count; 10 units make a square of 11.25 px, too
                  // small to reach (100, 100) from where it sits.
                  rect->stretch = false;
                  rect->size = {10, 10};
                },
                "under"},
        TopCase{"an object answers with its first handler only, even when that one is off",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  auto& both = HandlerObject(s, "both");
                  // GetComponent gives the first handler. The second, added below, stays on, yet
                  // it must not stand in for the first.
                  both.GetComponent<ScreenPointerHandler>()->SetEnabled(false);
                  both.AddComponent<ScreenPointerHandler>();
                },
                "under"},
        TopCase{"a handler without a rectangle is not on the screen layer",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  s.CreateObject("bare").AddComponent<ScreenPointerHandler>();
                },
                "under"},
        TopCase{"a handler destroyed this frame is gone",
                [](Scene& s) {
                  HandlerObject(s, "under");
                  s.DestroyImmediate(HandlerObject(s, "gone"));
                },
                "under"}));

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(ScreenLayerTest, AScaledRectGrowsAboutItsPivotAndItsChildrenWithIt) {
  auto& tip = scene().CreateObject("tip");
  auto& r = tip.AddComponent<ScreenRect>();
  r.size = {100, 40};
  const Rect plain = r.screenRect();
  // Layout uses x and y only, so the zero in z does no harm. The 112.5 x 45 px rectangle becomes
  // 146.25 x 58.5.
  tip.transform().SetLocalScale({1.3f, 1.3f, 0});
  const Rect popped = r.screenRect();
  EXPECT_NEAR(popped.w, plain.w * 1.3f, 1e-3);
  EXPECT_NEAR(popped.x + popped.w / 2, plain.x + plain.w / 2, 1e-3) << "it grows about its centre";
  auto& child = scene().CreateObject("child", &tip.transform());
  auto& cr = child.AddComponent<ScreenRect>();
  cr.anchor = {0, 0};
  cr.pivot = {0, 0};
  cr.anchoredPosition = {10, 0};
  cr.size = {10, 10};
  const float k = 720.0f / 640.0f;
  // The child's offset is scaled as well as its size: 10 * 1.125 * 1.3 = 14.625 px from the
  // parent's left edge.
  EXPECT_NEAR(cr.screenRect().x, popped.x + 10 * k * 1.3f, 1e-3);
  EXPECT_NEAR(cr.screenRect().w, 10 * k * 1.3f, 1e-3);
}

}  // namespace
}  // namespace plat
