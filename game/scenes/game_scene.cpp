// "GameScen": the camera, the sprite store, the map store, the line drawer, the level root
// with its end line and ground-hit effect, and the in-game interface panel (level label, life
// counter, "- 1" tip, touch area, debug id labels). The templates are the level's pieces.
//
// Sizes: the ball's and the circles' colliders are one unit across at scale 1 (the orbit rule
// treats them so); each picture's size in the world comes from Sprites/sprites.json, where the
// ball's is 4 units so that it reads at a glance.
#include "game/scenes/game_scene.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/core/per_run.h"
#include "game/diagnostics/debug_console.h"
#include "game/editor/draw_line_mgr.h"
#include "game/editor/edit_mgr.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/circle_eff.h"
#include "game/gameplay/effect_mgr.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/game_config.h"
#include "game/gameplay/ground_strip.h"
#include "game/gameplay/level_pieces.h"
#include "game/gameplay/placeholder_art.h"
#include "game/gameplay/sprite_res_mgr.h"
#include "game/gameplay/ui_touch.h"
#include "platform/core/log.h"
#include "platform/effects/animator.h"
#include "platform/effects/line_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/trail_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/app/ui_scale.h"
#include "platform/render/camera.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_pointer.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"

namespace tangent {

namespace {

constexpr float kPathPieceLength = 0.2286f;  // world units of the rail picture at scale 1

// The art's file for a sprite the gameplay names, and its pixels per world unit, from the list
// the art generator writes beside the pictures (Sprites/sprites.json).
struct ArtSprite {
  std::string file;
  float pixelsPerUnit = 100;
};

// The art's list, read once a run: a list that cannot be read turns every sprite into the one
// drawn by code, which a designer must hear about once rather than see in silence.
struct ArtListOfRun {
  nlohmann::json list = nlohmann::json::object();
  ArtListOfRun() {
    const std::optional<std::string> text = plat::Resources::Get().LoadText("Sprites/sprites");
    if (!text) return;  // no art packaged: the resources have said so
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      list = std::move(parsed);
      return;
    }
    plat::Log::Error(std::string("Sprites/sprites.json is ") + (parsed.is_discarded() ? "not JSON" : "not a JSON object") +
                     "; every sprite is drawn by code instead of its picture");
  }
};
PerRun<ArtListOfRun> gArtList;

const nlohmann::json& ArtList() { return gArtList.get().list; }

std::optional<ArtSprite> FindArt(const std::string& name) {
  static const std::map<std::string, std::string> kArtNames = {
      {"bounceBoard", "bounce_board_0"}, {"pathMiddle", "path_middle"}, {"pathEnd", "path_end"},
      {"circleEff", "circle_highlight"}, {"endLine", "end_line"}};
  auto renamed = kArtNames.find(name);
  const std::string file = renamed == kArtNames.end() ? name : renamed->second;
  const nlohmann::json& list = ArtList();
  if (!list.contains(file) || !plat::Resources::Find("Sprites/" + file, {".png"})) return std::nullopt;
  const nlohmann::json& entry = list[file];
  const nlohmann::json* ppu = entry.is_object() && entry.contains("pixelsPerUnit") ? &entry["pixelsPerUnit"] : nullptr;
  return ArtSprite{"Sprites/" + file, ppu && ppu->is_number() && ppu->get<float>() > 0 ? ppu->get<float>() : 100.0f};
}

// The packaged picture when there is one, at its own size in the world, else one drawn by code.
plat::SpritePtr GameSprite(const std::string& name) {
  if (auto art = FindArt(name)) return plat::Resources::Get().LoadSprite(art->file, art->pixelsPerUnit);
  return MakePlaceholderSprite(name);
}

plat::SpritePtr Sprite(const std::string& name) {
  SpriteResMgr* res = SpriteResMgr::Instance();
  plat::SpritePtr s = res ? res->GetGameObjSprite(name) : nullptr;
  return s ? s : GameSprite(name);
}

plat::SpriteRenderer& AddSprite(plat::GameObject& go, const std::string& name, int order, plat::Color color = plat::Color::White()) {
  auto& r = go.AddComponent<plat::SpriteRenderer>();
  r.sprite = Sprite(name);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

plat::PhysicsMaterialPtr Bouncy() {
  auto m = std::make_shared<plat::PhysicsMaterial>();
  m->bounciness = 0.85f;
  m->friction = 0;
  return m;
}

// A burst of particles that plays each time its object is switched on: `count` pictures thrown
// out at up to `speed`, living up to `life` seconds and shrinking away from up to `size` across.
plat::ParticleSystem& AddBurst(plat::GameObject& go, const std::string& picture, plat::Color color, int count, float speed,
                               float life, float size) {
  auto& ps = go.AddComponent<plat::ParticleSystem>();
  ps.loop = false;
  ps.duration = life;
  ps.rateOverTime = 0;
  ps.bursts = {plat::ParticleBurst{0, count, 1, 0.01f}};
  ps.startLifetime = {life * 0.6f, life};
  ps.startSpeed = {speed * 0.4f, speed};
  ps.startSize = {size * 0.5f, size};
  ps.startRotation = {0, 360};
  ps.startColor = color;
  ps.sprite = Sprite(picture);
  ps.simulationSpace = plat::ParticleSimulationSpace::World;
  ps.useAutoRandomSeed = false;  // replays draw the same particles
  ps.randomSeed = 7;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = plat::AnimationCurve::Linear(0, 1, 1, 0);
  ps.sortingOrder = 20;
  return ps;
}

// A picture that swells from `from` to `to` times its size and fades out over `length` seconds,
// each time its object is switched on: the flashes and shock rings of the effects.
plat::GameObject& AddPop(plat::Scene& scene, plat::Transform* parent, const std::string& name, const std::string& picture,
                         int order, float from, float to, float length, plat::Color color) {
  auto& go = scene.CreateObject(name, parent);
  AddSprite(go, picture, order, color);
  auto ctl = std::make_shared<plat::AnimatorController>();
  ctl->source = name;
  plat::AnimatorState pop;
  pop.name = "pop";
  pop.loop = false;
  pop.length = length;
  pop.scaleKeys = {{0, {from, from, 1}}, {length, {to, to, 1}}};
  pop.colorKeys = {{0, color}, {length * 0.3f, color}, {length, color.WithAlpha(0)}};  // bright, then gone
  ctl->states.push_back(pop);
  go.AddComponent<plat::Animator>().SetController(ctl);
  return go;
}

plat::GameObject& BallTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("Ball", parent);
  auto& body = go.AddComponent<plat::Rigidbody>();
  body.SetMass(1);  // the jump preview assumes an acceleration of exactly the pull
  body.SetBullet(true);
  go.AddComponent<plat::CircleCollider>(0.5f).SetMaterial(Bouncy());
  AddSprite(go, "ball_red", 10);
  auto& trailObj = scene.CreateObject("Trail", &go.transform());
  auto& trail = trailObj.AddComponent<plat::TrailRenderer>();
  trail.time = 0.45f;  // its colour is the ball type's (Ball::ShowTypeLook)
  trail.sortingOrder = 9;
  auto& ball = go.AddComponent<Ball>();
  ball._trail = &trailObj;
  return go;
}

plat::GameObject& CircleTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("Circle", parent);
  go.AddComponent<plat::CircleCollider>(0.5f);
  auto& pic = scene.CreateObject("sprite", &go.transform());
  AddSprite(pic, "d10_12", 5, plat::Color{1, 1, 1, Circle::_NOMAL_ALPA});
  go.AddComponent<Circle>()._sprite = &pic;
  return go;
}

plat::GameObject& BounceBoardTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("BounceBoard", parent);
  // One board is 0.3 long, the spacing the editor lays them at, and 0.072 thick.
  go.AddComponent<plat::BoxCollider>(plat::Vec2{0.3f, 0.072f}).SetMaterial(Bouncy());
  auto& visual = scene.CreateObject("Visual", &go.transform());
  AddSprite(visual, "bounceBoard", 6);  // 0.3 by 0.075 at its own size; the animator squashes it
  auto& anim = visual.AddComponent<plat::Animator>();
  anim.Load("Anim/bounceBoard");
  go.AddComponent<AniCtrl>().Anitor = &anim;
  go.AddComponent<BounceBoard>();
  return go;
}

plat::GameObject& PathBoardTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("PathBoard", parent);
  // The rail's pieces lie along the local y of "Rail", turned so the rail runs towards the
  // board's -x: the direction the editor's angle points back along.
  auto& rail = scene.CreateObject("Rail", &go.transform());
  rail.transform().SetLocalRotation(90);
  auto& middle = scene.CreateObject("Middle", &rail.transform());
  auto& midPic = scene.CreateObject("Picture", &middle.transform());
  midPic.transform().SetLocalPosition({0, PathBoard::_leftObjMinY / 2, 0});
  midPic.transform().SetLocalScale({1, PathBoard::_leftObjMinY / kPathPieceLength, 1});
  AddSprite(midPic, "pathMiddle", 6);
  auto& box = middle.AddComponent<plat::BoxCollider>(plat::Vec2{0.06f, PathBoard::_leftObjMinY});
  box.SetOffset({0, PathBoard::_leftObjMinY / 2});
  auto& end = scene.CreateObject("End", &rail.transform());
  AddSprite(end, "pathEnd", 7);
  auto& board = go.AddComponent<PathBoard>();
  board._objMiddle = &middle;
  board._objLeft = &end;
  return go;
}

// The capture: the circle's rim lights up and swells off it, and a shock ring runs out wider.
plat::GameObject& CircleEffTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("CircleEff", parent);
  AddPop(scene, &go.transform(), "Ring", "circleEff", 4, 1, 1.45f, 0.5f, plat::Color{1, 0.95f, 0.65f, 1});
  AddPop(scene, &go.transform(), "Shock", "fx_ring", 4, 1, 2.2f, 0.6f, plat::Color{1, 1, 1, 0.7f});
  go.AddComponent<CircleEff>();
  return go;
}

// A death reads at a glance where it happens: a flash about a circle across, a red shock ring
// and a burst of shards, all over within the second before the ball comes back.
plat::GameObject& DeathEffTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("DeathEff", parent);
  AddPop(scene, &go.transform(), "Flash", "fx_flash", 21, 0.5f, 1.6f, 0.45f, plat::Color{1, 0.92f, 0.88f, 1});
  AddPop(scene, &go.transform(), "Shock", "fx_ring", 21, 0.2f, 1.2f, 0.55f, plat::Color{1, 0.35f, 0.4f, 1});
  AddBurst(go, "fx_shard", plat::Color{1, 0.6f, 0.55f, 1}, 26, 1.6f, 0.8f, 0.12f);
  return go;
}

// The pass: a gold flash, a ring and a shower of sparkles where the ball crosses the end line.
plat::GameObject& PassEffTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("PassEff", parent);
  AddPop(scene, &go.transform(), "Flash", "fx_flash", 21, 0.3f, 1.2f, 0.45f, plat::Color{1, 0.9f, 0.5f, 1});
  AddPop(scene, &go.transform(), "Shock", "fx_ring", 21, 0.2f, 1.4f, 0.7f, plat::Color{1, 0.85f, 0.4f, 1});
  AddBurst(go, "fx_spark", plat::Color{1, 1, 1, 1}, 36, 1.3f, 1.2f, 0.12f);
  return go;
}

plat::GameObject& LinkLineTemplate(plat::Scene& scene, plat::Transform* parent) {
  auto& go = scene.CreateObject("LinkLine", parent);
  auto& line = go.AddComponent<plat::LineRenderer>();
  line.SetWidth(0.02f);
  line.sortingOrder = 8;
  return go;
}

plat::GameObject& Label(plat::Scene& scene, plat::Transform* parent, const std::string& name, plat::Vec2 anchor, plat::Vec2 pos, int size) {
  auto& go = scene.CreateObject(name, parent);
  auto& rect = go.AddComponent<plat::ScreenRect>();
  rect.anchor = anchor;
  rect.pivot = anchor;
  rect.anchoredPosition = pos;
  rect.size = {260, 60};
  auto& text = go.AddComponent<plat::ScreenText>();
  text.style.size = size;
  text.align = anchor.x < 0.5f ? plat::TextAlign::Left : anchor.x > 0.5f ? plat::TextAlign::Right : plat::TextAlign::Center;
  return go;
}

}  // namespace

LevelScene BuildLevelScene(plat::Scene& scene, bool openEditor) {
  auto& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition({0, 0, -10});
  auto& camera = cam.AddComponent<plat::Camera>();
  camera.orthographicSize = 1.35f;
  // As wide a stretch of the level on a 4:3 or portrait window as on the design's 1136 x 640.
  camera.minAspect = plat::kDesignWidth / plat::kDesignHeight;
  camera.backgroundColor = plat::Color::FromRgb(0x1B2A41);  // the ground picture is painted on it too

  // Objects whose components read their fields when they wake are filled while switched off.
  auto& resObj = scene.CreateObject("SpriteResMgr");
  resObj.SetActive(false);
  auto& res = resObj.AddComponent<SpriteResMgr>();
  for (const std::string& name : GameplaySpriteNames()) res._gameObjSprites.emplace_back(name, GameSprite(name));
  // The missing-key fallback is looked up by the name "dia14".
  res._gameObjSprites.emplace_back("dia14", GameSprite("d14"));
  resObj.SetActive(true);

  auto& edit = scene.CreateObject("EditMgr").AddComponent<EditMgr>();
  edit.openEditor = openEditor;
  scene.CreateObject("DrawLineMgr").AddComponent<DrawLineMgr>();

  // The touch area covers the play field on its own: the in-game panel above it comes and goes
  // (hidden in the intro and after a pass) while taps must still arrive.
  auto& touch = scene.CreateObject("Touch");
  touch.AddComponent<plat::ScreenRect>().stretch = true;
  touch.AddComponent<plat::ScreenPointerHandler>();
  touch.AddComponent<UITouch>();
  // The interface panel: the level controller and the ball reach it as they start.
  auto& panel = scene.CreateObject("UIPanel");
  panel.AddComponent<plat::ScreenRect>().stretch = true;
  auto& level = Label(scene, &panel.transform(), "txtLevel", {0, 0}, {24, 18}, 30);
  auto& lives = Label(scene, &panel.transform(), "txtBallCount", {1, 0}, {-24, 18}, 34);
  lives.GetComponent<plat::ScreenText>()->text = "x" + std::to_string(GameConfig::BALL_DEFAULT_LIFES);
  auto& tip = Label(scene, &panel.transform(), "txtBallCountTip", {1, 0}, {-24, 64}, 30);
  tip.AddComponent<plat::ScreenGroup>();
  tip.GetComponent<plat::ScreenText>()->color = plat::Color{1, 0.45f, 0.45f, 1};
  tip.SetActive(false);
  auto& debugParent = scene.CreateObject("DebugIds", &panel.transform());
  debugParent.AddComponent<plat::ScreenRect>().stretch = true;
  auto& fxObj = scene.CreateObject("EffectMgr", &panel.transform());
  fxObj.SetActive(false);
  auto& fx = fxObj.AddComponent<EffectMgr>();
  for (int i = 0; i < 12; ++i) {
    auto& l = Label(scene, &debugParent.transform(), "id" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, 16);
    l.SetActive(false);
    fx.debugTxtIdList.push_back(l.GetComponent<plat::ScreenText>());
  }
  debugParent.SetActive(false);
  fx._txtBallCount = lives.GetComponent<plat::ScreenText>();
  fx._txtBallCountTip = tip.GetComponent<plat::ScreenText>();
  fx._debugParent = &debugParent;
  fxObj.SetActive(true);

  AddDebugConsole(scene);  // with --debug only; one console for the whole run

  auto& root = scene.CreateObject("Fight");
  auto& endLine = scene.CreateObject("EndLine", &root.transform());
  endLine.AddComponent<plat::BoxCollider>(plat::Vec2{0.12f, 12}).SetTrigger(true);
  auto& endPic = scene.CreateObject("Picture", &endLine.transform());
  endPic.transform().SetLocalScale({0.75f, 5, 1});  // the 0.16 by 2.4 picture over the 0.12 by 12 trigger
  AddSprite(endPic, "endLine", 3, plat::Color{1, 1, 1, 0.8f});
  endLine.AddComponent<EndLine>();
  // The level's scene effects sit under "FXCube", which the editor's map change keeps.
  auto& fxCube = scene.CreateObject("FXCube", &root.transform());
  auto& groundHit = scene.CreateObject("GroundHit", &fxCube.transform());
  AddBurst(groundHit, "fx_dust", plat::Color{1, 0.75f, 0.8f, 0.8f}, 16, 0.8f, 0.6f, 0.1f);
  // The hazard: the ground line at -1.5 with the death line above it, behind everything else.
  auto& ground = scene.CreateObject("Ground", &fxCube.transform());
  ground.transform().SetLocalPosition({0, Fight::_GROUND_Y, 0});
  ground.AddComponent<Ground>();
  ground.AddComponent<GroundStrip>();
  for (int k = -GroundStrip::kTilesEachSide; k <= GroundStrip::kTilesEachSide; ++k) {
    auto& tile = scene.CreateObject("Tile", &ground.transform());
    tile.transform().SetLocalPosition({k * GroundStrip::kTileWidth, 0, 0});
    tile.transform().SetLocalScale({1.005f, 1, 1});  // neighbours overlap by a pixel: no seam where edges round apart
    AddSprite(tile, "ground", 2);
  }
  auto& fight = root.AddComponent<Fight>();
  fight._endLine = &endLine;
  fight._deathGoundHit = &groundHit;
  fight._uiPanel = &panel;
  fight.txtLevel = level.GetComponent<plat::ScreenText>();
  fight.txtBallCount = lives.GetComponent<plat::ScreenText>();
  return {fight, edit};
}

namespace {
void BuildGameScen(plat::Scene& scene) { BuildLevelScene(scene, false); }
}  // namespace

void RegisterGameScene() {
  plat::Templates::Register("Ball", BallTemplate);
  plat::Templates::Register("Circle", CircleTemplate);
  plat::Templates::Register("BounceBoard", BounceBoardTemplate);
  plat::Templates::Register("PathBoard", PathBoardTemplate);
  plat::Templates::Register("CircleEff", CircleEffTemplate);
  plat::Templates::Register("DeathEff", DeathEffTemplate);
  plat::Templates::Register("PassEff", PassEffTemplate);
  plat::Templates::Register("LinkLine", LinkLineTemplate);
  plat::SceneRegistry::Register("GameScen", BuildGameScen);
}

}  // namespace tangent
