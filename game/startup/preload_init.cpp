/*
 * Start-up has two stages: Awake makes the registrations at once, while the package loads wait
 * until the pipeline invokes LoadFirstPackages, so the Open calls in the load callback find the
 * window table already filled.
 */
#include "game/startup/preload_init.h"

#include "game/core/ab_config.h"
#include "game/core/code_pipeline.h"
#include "game/ui/framework/my_ubb_parser.h"
#include "game/ui/framework/ui_package_name.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/ui_tool.h"
#include "game/ui/framework/win_tool.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/window_probes.h"

namespace tangent {

void PreloadInit::Awake() {
  UITool::UI_DIR() = "UI/";
  WinTool::RegisterWindows();
  WindowProbes::Register();
  UIStacker::InitWinPriority();
  MyUBBParser::Install();
  // A failed Init ends start-up here: no package load is queued, so neither window opens.
  if (!CodePipeline::Init()) return;
  CodePipeline::Push4Invoke(&PreloadInit::LoadFirstPackages);
}

void PreloadInit::LoadFirstPackages() {
  UITool::LoadUIPackage(
      UIPackageName::Preload,
      [] {
        if (ABConfig::USE_BANNER) WindowManager::Open(WindowId::FULL_ROOT);
        WindowManager::Open(WindowId::PRELOAD);
      },
      false, "");
  UITool::LoadUIPackage(UIPackageName::Home, false);
}

}  // namespace tangent
