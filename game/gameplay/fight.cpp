/*
 * Runs an attempt at a level from loading its map to passing, failing, reviving or skipping it.
 * Start leads through OnStartGame to LoadGameElements, which builds the ball, circles and boards,
 * and then to PlayStartEf, whose timed sequence orders the circles, raises _isready and begins
 * play. Replay resets the same objects and runs that sequence again, while PlayNextLevel changes
 * the map first and ends in Replay. The flags _isready and isPlaying decide what a touch does.
 * With the level editor open, the map comes from OnEditorChangMapId instead of the saved progress.
 */
#include "game/gameplay/fight.h"

#include <algorithm>
#include <cmath>

#include "game/core/per_run.h"
#include "game/core/time_gap_mgr.h"
#include "game/core/user_data_mgr.h"
#include "game/diagnostics/debug_console.h"
#include "game/editor/editor_link.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/circle_eff.h"
#include "game/gameplay/effect_mgr.h"
#include "game/gameplay/fight_windows.h"
#include "game/gameplay/game_config.h"
#include "game/services/analystics_util.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tweens.h"

namespace tangent {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// --level N is applied once per run, on the first gameplay start.
struct StartLevelApplied {
  bool done = false;
};
PerRun<StartLevelApplied> gStartLevel;
}  // namespace

Fight::Fight() : _maxMapId(GameConfig::MAX_LOOP_STAGE), _startLoopMapId(GameConfig::MIN_LOOP_STAGE) {}

void Fight::Awake() {
  if (plat::Camera* cam = plat::Camera::main()) mainCam = &cam->transform();
  RegisterProbes();
  HookDeveloperCommands(true);
}

// The debug console's "lives N", "win", "lose" and "level N" act on the running attempt.
void Fight::HookDeveloperCommands(bool on) {
  // The hooks capture this, so OnDestroy has to clear them; left in place, a console command would
  // call into a destroyed controller.
  GMHooks& hooks = GMCommands().hooks;
  if (!on) {
    hooks.setLives = {};
    hooks.win = hooks.lose = {};
    hooks.onLevelChanged = {};
    return;
  }
  hooks.setLives = [this](int lives) {
    if (!ball || lives < 1) return false;
    ball->curLife = lives;
    SetBallLife(lives);
    return true;
  };
  hooks.win = [this] {
    if (!isPlaying) return false;
    OnPassGame();
    return true;
  };
  hooks.lose = [this] {
    if (!isPlaying || !ball || ball->curLife <= 0) return false;
    // Dropping to one life first makes DecreceLife take the last one, so the loss goes through the
    // ball's own code whatever the count was.
    ball->curLife = 1;
    ball->DecreceLife();
    return true;
  };
  hooks.onLevelChanged = [](int) {  // the scene starts again on the level just saved
    if (plat::Engine* engine = plat::Engine::Current()) engine->LoadScene("GameScen");
  };
}

void Fight::OnDestroy() {
  HookDeveloperCommands(false);
  Leave();
  if (probesRegistered_)
    for (const char* n : {"fight.levelNum", "fight.mapId", "fight.isPlaying", "fight.isready", "fight.gForce", "ball.curLife", "ball.isHit",
                          "ball.deathList", "ball.deathCount", "ball.pos", "camera.pos", "circles", "windows.opened"})
      plat::Probes::Unregister(n);
}

void Fight::Start() {
  OnStartGame();
  // The screen layer already lays the panel out in design pixels scaled by height / 640.
  if (_uiPanel) _uiPanel->transform().SetLocalScale({1, 1, 1});
}

void Fight::OnApplicationPause(bool paused) { TimeGapMgr::inst().OnAppPause(paused); }

int Fight::MapForLevel(int level) { return level <= GameConfig::MAX_LOOP_STAGE ? level : GameConfig::MIN_LOOP_STAGE; }

void Fight::OnStartGame() {
  plat::Application::SetTargetFrameRate(60);
  plat::Physics::SetBounceThreshold(0.1f);
  _isready = false;
  gForce = 0;
  _isOpenEditor = EditorLink::IsOpen();
  if (_isOpenEditor) {
    OnEditorChangMapId(EditorLink::EditMapId());
  } else {
    _CAM_FLLOW_LEN = 0.95f;
    plat::Engine* engine = plat::Engine::Current();
    // The option is saved before getCurLevel reads the progress, so it reaches the level number
    // through the save. The done flag is set even when no option was given, and later loads of the
    // scene in the same run keep the player's progress.
    if (engine && engine->config().startLevel > 0 && !gStartLevel.get().done) {
      SaveProgress(engine->config().startLevel);
    }
    gStartLevel.get().done = true;
    _curLevelNum = UserDataMgr::inst().getCurLevel();
    // A start beyond the last map begins at the first loop map; PlayNextLevel then steps on
    // through the loop map by map.
    _curMapId = _curLevelNum <= _maxMapId ? _curLevelNum : _startLoopMapId;
    LoadGameElements();
  }
  LoadEffcts();
  PlayStartEf();
}

// Reads into a new MapData, so a failed read returns false and leaves _curMap as it was. Circles
// keep pointers to the records in mobjList, so _curMap must stay alive and its list must not be
// resized while they are in use.
bool Fight::LoadGameElements() {
  const std::string name = MapFileName(_curMapId);
  auto map = std::make_shared<MapData>();
  std::string why;
  if (!EditorLink::TryReadMap(name, *map, &why)) {
    plat::Log::Error("地图数据有误！！   【  " + name + "  】 " + why);
    return false;
  }
  _curMap = map;
  for (MapobjData& record : _curMap->mobjList) {
    auto type = ParseObjTypeName(record.typeName);
    if (!type) continue;
    switch (*type) {
      case ObjTypeName::Ball:
        // One ball serves the whole scene: a later map only sets it up again from its record.
        if (!ball) {
          if (plat::GameObject* go = gameObject().scene().Instantiate(_ballPrefab, &transform())) ball = go->GetComponent<Ball>();
        }
        if (ball) ball->InitBall(record);
        break;
      case ObjTypeName::Circle: {
        Circle* c = GetCircleFromPool();
        if (!c)
          if (plat::GameObject* go = gameObject().scene().Instantiate(_circlePrefab, &transform())) c = go->GetComponent<Circle>();
        if (!c) break;
        c->InitCircle(record);
        _circleList.push_back(c);
        break;
      }
      case ObjTypeName::BounceBoard:
        if (BounceBoard* b = CreateBounceBoard(record)) _bounceBoardList.push_back(b);
        break;
      case ObjTypeName::PathBoard:
        if (PathBoard* b = CreatePathBoard(record)) _pathBoardList.push_back(b);
        break;
      default: break;
    }
  }
  if (_endLine) _endLine->transform().SetLocalPosition({_curMap->endx, _curMap->endy, 0});
  return true;
}

// A failed save is only noted here; PlayStartEf tells the player once the windows have been
// closed, then clears the note.
void Fight::SaveProgress(int level) {
  if (!UserDataMgr::inst().saveLevel(level)) _progressUnsaved = true;
}

// Gives out the circle that has waited longest, still inactive; Circle::OnReplay, called from
// Replay, switches it on. Null tells LoadGameElements to create a new one.
Circle* Fight::GetCircleFromPool() {
  if (_circlePool.empty()) return nullptr;
  Circle* c = _circlePool.front();
  _circlePool.erase(_circlePool.begin());
  return c;
}

// Creates each effect the first time and leaves it off until it is played. A repeated call creates
// nothing unless ClearObjsOnMap has nulled the pointers in between.
void Fight::LoadEffcts() {
  plat::Scene& scene = gameObject().scene();
  if (!_circleEf)
    if (plat::GameObject* go = scene.Instantiate(_circleEff, &transform())) {
      _circleEf = go->GetComponent<CircleEff>();
      go->SetActive(false);
    }
  if (!_deathEff)
    if ((_deathEff = scene.Instantiate(_deathPref, &transform()))) {
      _deathEff->transform().SetPosition({0, 0, 0});
      _deathEff->SetActive(false);
    }
  if (_deathGoundHit) {
    _deathGoundHit->transform().SetPosition({0, _GROUND_Y, 0});
    _deathGoundHit->SetActive(false);
  }
  if (!_passEfct)
    if ((_passEfct = scene.Instantiate(_passEndObj, &transform()))) {
      _passEfct->transform().SetLocalPosition({0, 0, 0});
      _passEfct->SetActive(false);
    }
}

// Waits 0.5 s, then slides the level to the origin over 1.5 s, so play starts by itself about 2 s
// after the call. Both delayed steps look the controller up through its handle, because the scene
// may be gone by then.
void Fight::PlayStartEf() {
  TimeGapMgr::inst().BeginRecord();
  ShowGameUI(false);
  if (txtLevel) txtLevel->text = FightWindows::LevelLabel(_curLevelNum);
  if (_endLine) _endLine->SetActive(true);
  AnalysticsUtil::CollectGameStart(_curLevelNum);
  auto self = handle<Fight>();
  plat::Sequence seq = plat::Tweens::NewSequence();
  seq.SetTarget(this).SetLink(self);
  seq.AppendInterval(0.5f).AppendCallback([self] {
    Fight* f = self.get();
    if (!f) return;
    // Has to come before the two calls below, or it would close the RESTART window and the
    // unsaved-progress notice.
    FightWindows::CloseAllWindow();
    f->SortCircles();
    f->_isready = true;
    FightWindows::Open(FightWindowId::RESTART);
    if (f->_progressUnsaved) FightWindows::TellProgressNotSaved();
    f->_progressUnsaved = false;
    if (f->txtLevel) f->txtLevel->gameObject().SetActive(true);
    f->InitBeginingCamPos();
    plat::LocalMoveTo(f->transform(), {0, 0, 0}, 1.5f).OnComplete([self] {
      Fight* fight = self.get();
      if (!fight) return;
      if (fight->ball) fight->ball->SaveStartPos();
      // While isPlaying is false this stands in for the first touch and turns gravity on. With the
      // editor open the level stays at rest here.
      if (!fight->_isOpenEditor) fight->OnTouchUp();
    });
    f->ShowGameUI(true);
  });
}

void Fight::SortCircles() {
  std::stable_sort(_circleList.begin(), _circleList.end(), [](Circle* a, Circle* b) {
    auto key = [](Circle* c) {
      plat::Vec3 p = c->transform().localPosition();
      // Orders mainly by x, then by distance from y 0: circles at (1, 3), (2, 1) and (2, -1.5) get
      // 13, 21 and 21.5. Equal keys keep their map order because the sort is stable.
      return p.x * 10 + std::fabs(p.y);
    };
    return key(a) < key(b);
  });
  _firstCircle = nullptr;
  // The first circle is the nearest one within 10 units that lies below the ball and less than its
  // own scale away sideways. It stays null if none fits.
  float best = 10;
  const plat::Vec3 bp = ball ? ball->transform().localPosition() : plat::Vec3{};
  for (std::size_t i = 0; i < _circleList.size(); ++i) {
    Circle* c = _circleList[i];
    c->_indx = static_cast<int>(i);
    const plat::Vec3 cp = c->transform().localPosition();
    const float d = plat::fmath::Hypot(cp.x - bp.x, cp.y - bp.y);
    if (d <= best && std::fabs(cp.x - bp.x) < c->transform().localScale().x && cp.y < bp.y) {
      _firstCircle = c;
      best = d;
    }
  }
}

// Ignored until the start sequence has raised _isready. After that the first touch starts play,
// and later ones are passed to the ball as jumps.
void Fight::OnTouchUp() {
  if (!_isready) return;
  if (isPlaying) {
    if (ball) ball->OnJump();
    return;
  }
  OpenGravity(true);
  isPlaying = true;
}

void Fight::OpenGravity(bool isOpen) { gForce = isOpen ? -0.8f : 0.0f; }

void Fight::PlayCircleEf(plat::Transform& trans) {
  if (_circleEf) _circleEf->PlayCircleEf(trans);
}

// Spends each circle from startCir to endCir, both included, and returns how many: from index 2 to
// index 5 gives 4. Neighbours, a backward move and an already spent end circle give 0. The indices
// are positions in _circleList, so SortCircles must have run since the list was last changed.
int Fight::LinkCircleLine(Circle& startCir, Circle& endCir) {
  if (endCir.addScore == 0 || endCir._indx - startCir._indx <= 1) return 0;
  const int from = std::max(0, startCir._indx), to = std::min<int>(endCir._indx, static_cast<int>(_circleList.size()) - 1);
  std::vector<Circle*> taken(_circleList.begin() + from, _circleList.begin() + to + 1);
  EditorLink::DrawLinkLine(taken);
  for (Circle* c : taken) c->OnChangeStatu();
  return static_cast<int>(taken.size());
}

void Fight::SetBallLife(int life) {
  if (_isOpenEditor || !txtBallCount) return;
  txtBallCount->text = "x" + std::to_string(life);
}

void Fight::PlayDeathEf(std::function<void()> callback) {
  StopCamAction();
  if (_deathEff && ball) {
    const plat::Vec3 p = ball->transform().localPosition();
    // Keeps the effect from sinking below the death height: a ball that fell to y -1.4 shows it at
    // -1.
    _deathEff->transform().SetLocalPosition({p.x, std::max(p.y, -1.0f), 0});
    _deathEff->SetActive(true);
  }
  if (ball) ball->gameObject().SetActive(false);
  auto self = handle<Fight>();
  plat::Tweens::DelayedCall(1.0f, [self, callback = std::move(callback)] {
    // The callback runs first, so the controller is looked up after it, in case it has gone.
    if (callback) callback();
    if (Fight* f = self.get(); f && f->_deathEff) f->_deathEff->SetActive(false);
  }).SetLink(self);
}

void Fight::OnPassGame() {
  if (!isPlaying) return;  // the end line counts once per attempt
  plat::Log::Info("OnPassGame******000");
  ++passCount;
  // Reported while _curLevelNum still names the level just passed; PlayNextLevel is what moves it
  // on.
  CollectWhenPass(false, false);
  if (_passEfct && ball) {
    _passEfct->transform().SetPosition(ball->transform().position());
    _passEfct->SetActive(true);
  }
  auto self = handle<Fight>();
  if (ball)
    ball->OnPass([self] {
      Fight* f = self.get();
      if (!f) return;
      plat::Log::Info("OnPassGame******111");
      if (f->_passEfct) f->_passEfct->SetActive(false);
      if (f->_endLine) f->_endLine->SetActive(false);
      FightWindows::Open(FightWindowId::WIN);
    });
  isPlaying = false;
  // Saved at the moment of passing, so leaving the game from the WIN window still keeps the
  // progress.
  SaveProgress(UserDataMgr::NextLevel(_curLevelNum));
}

void Fight::OnPopLostWindow() {
  TimeGapMgr::inst().OnNogameTimeBegin();
  // Reading the time also clears it, so it is read once here and goes straight into the report.
  // The no-game stretch begun above is ended by OnGameOver or OnVideoSkipClose.
  AnalysticsUtil::CollectGameFail(_curLevelNum, TimeGapMgr::inst().GetLastRecordTimeAndClear(), ball ? ball->deathList() : "");
  ShowGameUI(false);
  FightWindows::Open(FightWindowId::LOST);
}

void Fight::OnGameOver() {
  TimeGapMgr::inst().OnNogameTimeEnd();
  CollectWhenPass(true, false);
  Replay();
}

void Fight::OnVideoReviveClose(bool canReward) {
  // Replay leaves this mark alone; PlayNextLevel sets it back to 0.
  _reviveLevel = _curLevelNum;
  if (ball) ball->OnVideoReward(canReward);
}

void Fight::OnVideoSkipClose(bool canReward) {
  plat::Log::Info(std::string("OnVideoSkipClose**** canReward== ") + TrueFalse(canReward));
  if (!canReward) return;
  TimeGapMgr::inst().OnNogameTimeEnd();
  // A skip is reported as a failed attempt with the skip flag set, and before PlayNextLevel
  // changes the level number.
  CollectWhenPass(true, true);
  FightWindows::Close(FightWindowId::LOST);
  SaveProgress(UserDataMgr::NextLevel(_curLevelNum));
  PlayNextLevel();
}

void Fight::PlayNextLevel() {
  // Circles are switched off and pooled before LoadGameElements runs, so the new map takes them
  // from the pool; boards are destroyed and built afresh.
  for (Circle* c : _circleList) {
    c->gameObject().SetActive(false);
    _circlePool.push_back(c);
  }
  _circleList.clear();
  plat::Log::Info("隐藏所有的圈*****");
  for (BounceBoard* b : _bounceBoardList) gameObject().scene().Destroy(b->gameObject());
  for (PathBoard* b : _pathBoardList) gameObject().scene().Destroy(b->gameObject());
  _bounceBoardList.clear();
  _pathBoardList.clear();
  _reviveLevel = 0;
  // The map id wraps into the loop while the level number advances separately, so the two differ
  // once the loop has been entered.
  if (++_curMapId > _maxMapId) _curMapId = _startLoopMapId;
  _curLevelNum = UserDataMgr::NextLevel(_curLevelNum);
  LoadGameElements();
  Replay();
}

// Puts the current map back to its beginning, used both for another try and for the first start of
// a new map. The flags drop first, so a touch does nothing until the start sequence is ready
// again.
void Fight::Replay() {
  isPlaying = false;
  _isready = false;
  gForce = 0;
  // The start sequence has this as its target. One still in its 0.5 s wait would otherwise fire as
  // well and open the RESTART window a second time.
  plat::Tweens::Kill(this);
  if (_deathEff) _deathEff->SetActive(false);
  if (_deathGoundHit) _deathGoundHit->SetActive(false);
  for (Circle* c : _circleList) c->OnReplay();
  // Two units down, from where PlayStartEf slides the level up to the origin.
  transform().SetLocalPosition({0, -2, 0});
  StopCamAction();
  if (mainCam) mainCam->SetPosition({0, 0, mainCam->position().z});
  if (ball) {
    // PlayDeathEf switched the ball off, so it is switched on before its own reset.
    ball->gameObject().SetActive(true);
    ball->OnReplay();
  }
  PlayStartEf();
  // The returned time is dropped; the call is made for its clearing, so the next fail report does
  // not include time from before this attempt.
  TimeGapMgr::inst().GetLastRecordTimeAndClear();
}

BounceBoard* Fight::CreateBounceBoard(const MapobjData& data) {
  plat::GameObject* go = gameObject().scene().Instantiate(_bounceBoardPref, &transform());
  BounceBoard* b = go ? go->GetComponent<BounceBoard>() : nullptr;
  if (b) b->InitBoard(data);
  return b;
}

PathBoard* Fight::CreatePathBoard(const MapobjData& data) {
  plat::GameObject* go = gameObject().scene().Instantiate(_pathBoardPref, &transform());
  PathBoard* b = go ? go->GetComponent<PathBoard>() : nullptr;
  if (b) b->InitBoard(data);
  return b;
}

// The flag pairs used are false, false for a pass, true, false for giving up after a loss and
// true, true for a skip.
void Fight::CollectWhenPass(bool fail, bool skip) {
  AnalysticsUtil::CollectGameEnd(_curLevelNum, fail ? 1 : 0, TimeGapMgr::inst().GetTotalGameTime(), skip ? 1 : 0, ball ? ball->deathCount() : 0,
                                 ball ? ball->deathList() : "");
}

// Signed angle in radians from v1 to v2 about the axis n. From (1, 0, 0) to (0, 1, 0) about (0, 0,
// 1) the cross part is 1 and the dot part 0, giving a quarter turn, +1.57; swapping the vectors
// gives -1.57. n must have unit length, since its length scales only the cross part.
float Fight::RadSigned(plat::Vec3 v1, plat::Vec3 v2, plat::Vec3 n) {
  const plat::Vec3 cross{v1.y * v2.z - v1.z * v2.y, v1.z * v2.x - v1.x * v2.z, v1.x * v2.y - v1.y * v2.x};
  const float dotN = n.x * cross.x + n.y * cross.y + n.z * cross.z;
  const float dot = v1.x * v2.x + v1.y * v2.y + v1.z * v2.z;
  return plat::fmath::Atan2(dotN, dot);
}

plat::Vec3 Fight::GetEndPos() const { return _endLine ? _endLine->transform().localPosition() : plat::Vec3{}; }

void Fight::ShowGameUI(bool show) {
  if (_isOpenEditor || !_uiPanel) return;
  _uiPanel->SetActive(show);
}

void Fight::OnEditorChangMapId(int mapId) {
  if (mapId == _curLevelNum && _curMap) return;
  _curMapId = _curLevelNum = mapId;
  if (ballObj) ball = ballObj->GetComponent<Ball>();
  // The old objects go before the new map is loaded, because clearing afterwards would destroy the
  // new ones too.
  ClearObjsOnMap();
  // This copy only tells whether the map can be read and has objects; LoadGameElements reads it
  // again into the map that is kept.
  MapData probe;
  std::string why;
  if (!EditorLink::TryReadMap(MapFileName(mapId), probe, &why)) {
    plat::Log::Error("地图数据有误！！   【  " + MapFileName(mapId) + "  】 " + why);
    return;
  }
  if (probe.mobjList.empty()) {
    if (txtLevel) txtLevel->text = "地图没有数据";
    return;
  }
  LoadGameElements();
  LoadEffcts();
  if (txtLevel) txtLevel->gameObject().SetActive(false);
  Replay();
}

// Stops a test run in the editor: play and gravity end, the ball returns to its beginning and the
// camera is centred with its depth kept. Circles spent during the run stay spent until Replay.
void Fight::OnCloseTest() {
  isPlaying = false;
  OpenGravity(false);
  if (ball) {
    ball->transform().SetLocalPosition(ball->beginPos());
    ball->ShowTtail(false);
    ball->isHit = false;
  }
  StopCamAction();
  if (mainCam) mainCam->SetPosition({0, 0, mainCam->position().z});
}

void Fight::ClearObjsOnMap() {
  // Collected first, so the walk over the children does not depend on when Destroy takes them out
  // of the list.
  std::vector<plat::GameObject*> doomed;
  for (plat::Transform* child : transform().children()) {
    const std::string& n = child->gameObject().name();
    if (n != "FXCube" && n != "EndLine" && n != "Ball") doomed.push_back(&child->gameObject());
  }
  for (plat::GameObject* go : doomed) gameObject().scene().Destroy(*go);
  _circleList.clear();
  // Pooled circles are children of this object too and have just been destroyed, so the pool must
  // not hand them out.
  _circlePool.clear();
  _bounceBoardList.clear();
  _pathBoardList.clear();
  // Nulling these makes the next LoadEffcts create the effects again.
  _circleEf = nullptr;
  _deathEff = nullptr;
  _passEfct = nullptr;
  plat::Resources::Get().UnloadUnusedAssets();
}

void Fight::RefreshAllEditObj() {
  if (ball) {
    ball->SaveStartPos();
    ball->OnEdit();
  }
  // Writes each circle's position and classes back to its map record and draws its drop line
  // again.
  for (Circle* c : _circleList) c->FreshSize();
}

void Fight::ShowDebugID() {
  Circle* last = ball ? ball->curHitCircle() : nullptr;
  if (!last) return;
  const plat::Vec3 lp = last->transform().localPosition();
  std::vector<Circle*> near;
  for (Circle* c : _circleList) {
    const plat::Vec3 p = c->transform().localPosition();
    // With the last circle at (4, 0), one at (6, 1) is labelled and one at (7, 0) is not. The last
    // circle itself is included, its differences being 0.
    if (std::fabs(p.x - lp.x) < 2.5f && std::fabs(p.y - lp.y) < 1.5f) near.push_back(c);
  }
  if (EffectMgr* fx = EffectMgr::Instance()) fx->ShowDebugId(near);
}

}  // namespace tangent
