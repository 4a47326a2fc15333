#pragma once
// The level controller of the gameplay scene; its own object is the level root. It picks the
// map for the player's level, builds the level with pooled circles and fresh boards, plays
// the intro of every attempt, holds the ball's gravity, takes the taps, links and spends
// circles, and runs the end of an attempt: pass, final death, revive, skip, give-up, next
// level and replay. The camera operations (fight_camera.cpp) move the main camera in the
// level's plane.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/map_data.h"
#include "platform/core/run_instance.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {
class GameObject;
class ScreenText;
}  // namespace plat

namespace tangent {

class Ball;
class Circle;
class CircleEff;
class BounceBoard;
class PathBoard;

class Fight : public plat::Component, public plat::RunInstance<Fight> {
 public:
  static Fight* Instance() { return Find(); }  // null while the scene has none
  static constexpr float _GROUND_Y = -1.5f;
  static constexpr float _CENTER_OFFSET_X = 0.5f;
  static constexpr float kDefaultGlide = 1.5f;  // seconds, a glide asked for with -1

  // ---- set by the scene ----
  std::string _ballPrefab = "Ball", _circlePrefab = "Circle", _bounceBoardPref = "BounceBoard", _pathBoardPref = "PathBoard";
  std::string _circleEff = "CircleEff", _deathPref = "DeathEff", _passEndObj = "PassEff";
  plat::GameObject* _deathGoundHit = nullptr;
  plat::GameObject* _endLine = nullptr;
  plat::GameObject* _uiPanel = nullptr;
  plat::ScreenText* txtLevel = nullptr;
  plat::ScreenText* txtBallCount = nullptr;
  plat::GameObject* ballObj = nullptr;  // editor scene only

  // ---- state ----
  plat::Transform* mainCam = nullptr;
  float gForce = 0;
  int _curMapId = 1;
  int _curLevelNum = 1;
  int _maxMapId;
  int _startLoopMapId;
  bool _isready = false;
  bool isPlaying = false;
  bool _isOpenEditor = false;
  Ball* ball = nullptr;
  std::vector<Circle*> _circleList;
  std::vector<Circle*> _circlePool;
  std::vector<BounceBoard*> _bounceBoardList;
  std::vector<PathBoard*> _pathBoardList;
  Circle* _firstCircle = nullptr;
  CircleEff* _circleEf = nullptr;
  plat::GameObject* _deathEff = nullptr;
  plat::GameObject* _passEfct = nullptr;
  int _reviveLevel = 0;
  float _CAM_FLLOW_LEN = 0.95f;
  float _CAM_FLLOW_LEN_X = 1.1f;
  // The map being played, owned here: circles point into its records.
  std::shared_ptr<MapData> _curMap;
  int passCount = 0;  // end lines reached in this scene (the level checker reads it)

  Fight();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void OnStartGame();
  void OnTouchUp();
  void OpenGravity(bool isOpen);
  void PlayCircleEf(plat::Transform& trans);
  int LinkCircleLine(Circle& startCir, Circle& endCir);
  void SetBallLife(int life);
  void PlayDeathEf(std::function<void()> callback);
  void OnPassGame();
  void OnPopLostWindow();
  void OnGameOver();
  void OnVideoReviveClose(bool canReward);
  void OnVideoSkipClose(bool canReward);
  bool IsEverUseReviveAD() const { return _reviveLevel == _curLevelNum; }
  void PlayNextLevel();
  void Replay();
  BounceBoard* CreateBounceBoard(const MapobjData& data);
  PathBoard* CreatePathBoard(const MapobjData& data);
  void CollectWhenPass(bool fail, bool skip);
  static float RadSigned(plat::Vec3 v1, plat::Vec3 v2, plat::Vec3 n);
  plat::Vec3 GetEndPos() const;
  void ShowGameUI(bool show);
  void SortCircles();
  // Builds the level of _curMapId; false, with the map error logged, when it cannot be read.
  bool LoadGameElements();
  void LoadEffcts();
  void PlayStartEf();
  void OnEditorChangMapId(int mapId);
  void OnCloseTest();
  void ClearObjsOnMap();
  void RefreshAllEditObj();
  void ShowDebugID();
  // The map a level plays: levels past the last map loop over the later ones.
  static int MapForLevel(int level);

  // ---- camera (fight_camera.cpp) ----
  void InitBeginingCamPos();
  void FollowCamDur(float x, float y, float dt);
  bool IsLongDist() const;
  static float GetOffsetX(plat::Vec3 a, plat::Vec3 b);
  static float GetOffsetY(plat::Vec3 a, plat::Vec3 b);
  plat::Vec3 GetMoveOffset() const;
  void CamfollowBall(float dx, float dy);
  void StopCamAction();

 private:
  // Stores the level to play next; one the store did not take (a full disk) is lost at exit,
  // and the next attempt's start tells the player so.
  void SaveProgress(int level);
  bool _progressUnsaved = false;
  Circle* GetCircleFromPool();
  void RegisterProbes();
  void HookDeveloperCommands(bool on);
  bool probesRegistered_ = false;
};

}  // namespace tangent
