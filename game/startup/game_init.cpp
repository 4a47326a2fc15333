#include "game/startup/game_init.h"

#include "game/assets/asset_manager.h"
#include "game/audio/sound_cache.h"
#include "game/audio/sound_tool.h"
#include "game/core/ab_config.h"
#include "game/core/code_pipeline.h"
#include "game/core/daily_reset_model.h"
#include "game/core/global_def.h"
#include "game/startup/stored_prefs_check.h"
#include "game/core/user_data_mgr.h"
#include "game/services/rmt_cfg.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/window_extend.h"
#include "platform/app/engine.h"
#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_config.h"

namespace tangent {
namespace {

constexpr const char* kClickSound = "Sound/button_click";

}  // namespace

void GameInit::Awake() {
  if (!IsCurrent()) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  gameObject().scene().DontDestroyOnLoad(gameObject());
  GlobalDef::useAliyun = false;
}

void GameInit::Start() {
  if (!IsCurrent()) return;
  plat::Application::SetTargetFrameRate(60);
  plat::Screen::SetOrientation(plat::ScreenOrientation::LandscapeLeft);
  plat::Screen::SetAutorotate(true, true, false, false);
  plat::Screen::SetSleepTimeout(plat::SleepTimeout::NeverSleep);
  plat::Input::SetMultiTouchEnabled(false);

  // Before the audio service and the localisation read what the store holds.
  StoredPrefsCheck::Run();
  DailyResetModel::inst().DailyInitData();
  ABConfig::Init();
  SoundTool::inst().SetMusicMixer(musicMixer);
  SoundTool::inst().SetSfxMixer(sfxMixer);
  RmtCfgDef::InitDefault();
  UserDataMgr::inst().Init();

  WindowExtend::calleeWindowOpen().Add(&UIStacker::OnWindowOpen);
  WindowExtend::calleeWindowClose().Add(&UIStacker::OnWindowClose);
  // The start-up sounds are asked for behind the first windows on the pipeline: the first sound
  // opens the audio device, which can take a tenth of a second, and the first picture with the
  // home window must not wait for it.
  CodePipeline::Push4Invoke([] {
    AssetManager::LoadResource<plat::AudioClipPtr>(
        kClickSound,
        [](plat::AudioClipPtr clip) {
          if (!clip) return;  // the loader has already named the missing file
          SoundCache::click = std::move(clip);
          plat::ui::UIConfig::Get().buttonSound = kClickSound;
        },
        true);
    SoundCache::Init();
  });
}

void GameInit::OnDestroy() {
  if (IsCurrent()) Leave();
}

}  // namespace tangent
