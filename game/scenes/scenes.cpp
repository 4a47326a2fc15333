#include "game/scenes/scenes.h"

#include "game/ads/ad_agent.h"
#include "game/ads/ad_windows.h"
#include "game/core/core.h"
#include "game/startup/game_init.h"
#include "game/core/game_version.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/startup/preload_init.h"
#include "game/diagnostics/debug_console.h"
#include "game/localisation/langue_code.h"
#include "game/localisation/langue_model.h"
#include "game/scenes/edit_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/startup_watch.h"
#include "game/services/third_init.h"
#include "game/ui/framework/window_manager.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/scene/scene.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent {

namespace {
// The first scene: the main camera and the title while the start-up components take over.
void BuildLaunch(plat::Scene& scene) {
  // From the first scene on, the run watches for the home window on screen (once per run).
  if (plat::Engine* engine = plat::Engine::Current()) engine->module<StartupWatch>();

  auto& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<plat::Camera>();

  auto& title = scene.CreateObject("Title");
  auto& rect = title.AddComponent<plat::ScreenRect>();
  rect.size = {800, 160};
  auto& text = title.AddComponent<plat::ScreenText>();
  text.text = kProductName;
  text.style.font = "impact";
  text.style.size = 120;

  // The start-up components, the core one first: the pipeline the preload component starts
  // runs on it.
  scene.CreateObject("Core").AddComponent<Core>();
  scene.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
  scene.CreateObject("GameInit").AddComponent<GameInit>();
  scene.CreateObject("PreloadInit").AddComponent<PreloadInit>();
  // The preload window starts the services once it shows.
  auto& third = scene.CreateObject("ThirdInit");
  auto& thirdInit = third.AddComponent<ThirdInit>();
  scene.DontDestroyOnLoad(third);
  // The ad layer's one window: the tip that no ad is ready.
  Ad::AdWindows::SetNoAdTipOpener([] { WindowManager::Open(WindowId::INFO_TIP); });
  // The ad layer starts once the services' start-up check is over, whichever way it ended.
  auto& ads = scene.CreateObject("AdAgent");
  auto agent = ads.AddComponent<Ad::AdAgent>().handle<Ad::AdAgent>();
  scene.DontDestroyOnLoad(ads);
  thirdInit.onAdLayerStart.Add([agent] {
    if (Ad::AdAgent* a = agent.get()) {
      a->InitAd();
      a->AppStart();
    }
  });

  AddDebugConsole(scene);  // with --debug only
  // The console's commands that reach the ad stand-in and the interface language.
  GMHooks& hooks = GMCommands().hooks;
  hooks.setAdsFill = [](double fill) {
    auto* ads = plat::sdk::mobileads::MobileAds::Find();
    if (ads) ads->SetFill(fill);
    return ads != nullptr;
  };
  hooks.onLanguageChanged = [](const std::string& code) { LangueModel::inst().ChangeLangue(code); };
  hooks.languageCodes.clear();
  for (const LangueEntry& l : kLangues) hooks.languageCodes.emplace_back(l.code);
}
}  // namespace

std::vector<std::string> HomePictureImages() {
  return {"UI/Home/backdrop", "UI/Home/play", "UI/Home/btnAD", "UI/Home/btnSet"};
}

void RegisterScenes() {
  plat::SceneRegistry::Register("Launch", BuildLaunch);
  RegisterGameScene();
  RegisterEditScene();
}

}  // namespace tangent
