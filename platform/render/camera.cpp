/*
 * Keeps a list of the living cameras, picks the current scene's main one and converts between
 * window pixels and world units. The conversions start from the window size and the half height
 * derived from it, both worked out afresh on every call, so a resize takes effect at once.
 */
#include "platform/render/camera.h"

#include "platform/app/engine.h"
#include "platform/render/world_renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace plat {

namespace {

// Every camera that exists, in the order they were made, which is the order they joined their
// scenes' components: Camera::main is asked several times a frame, and a level holds hundreds
// of components and one camera.
std::vector<Camera*>& AllCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() {
  WorldRenderers::Join();
  AllCameras().push_back(this);
}

Camera::~Camera() { std::erase(AllCameras(), this); }

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  const Scene& scene = e->scene();
  Camera* first = nullptr;
  for (Camera* cam : AllCameras()) {
    if (&cam->gameObject().scene() != &scene || !cam->isActiveAndEnabled()) continue;
    if (cam->gameObject().CompareTag("MainCamera")) return cam;
    // Only a fallback: the loop goes on, since a tagged camera later in the list still wins.
    if (!first) first = cam;
  }
  return first;
}

Vec2 Camera::ScreenSize() const {
  Engine* e = Engine::Current();
  if (!e) return {1280, 720};
  return {static_cast<float>(e->graphics().width()), static_cast<float>(e->graphics().height())};
}

float Camera::HalfHeight() const {
  const Vec2 s = ScreenSize();
  const float aspect = s.y > 0 ? s.x / s.y : 1;
  // With size 5 and minAspect 2, a square window gets 5 * 2 / 1 = 10, so its half width is 10, as
  // at aspect 2.
  return aspect > 0 && aspect < minAspect ? orthographicSize * minAspect / aspect : orthographicSize;
}

float Camera::UnitsPerPixel() const { return HalfHeight() * 2 / ScreenSize().y; }

Vec2 Camera::viewSize() const {
  Vec2 s = ScreenSize();
  return {HalfHeight() * 2 * s.x / s.y, HalfHeight() * 2};
}

Rect Camera::ViewRect() const {
  Vec2 size = viewSize();
  Vec2 c = transform().position().xy();
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 s = ScreenSize();
  float ppu = s.y / (HalfHeight() * 2);
  Vec2 c = transform().position().xy();
  // At 1280x720, half height 5 and the camera at the origin, ppu is 72 and world (1, 1) lands on
  // (712, 288).
  return {s.x / 2 + (world.x - c.x) * ppu, s.y / 2 - (world.y - c.y) * ppu};
}

// Must stay the exact inverse of WorldToScreenPoint, y flip included.
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 s = ScreenSize();
  float upp = HalfHeight() * 2 / s.y;
  Vec2 c = transform().position().xy();
  return {c.x + (screen.x - s.x / 2) * upp, c.y - (screen.y - s.y / 2) * upp};
}

}  // namespace plat
