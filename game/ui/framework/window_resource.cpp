#include "game/ui/framework/window_resource.h"

#include <memory>

#include "game/ui/framework/ui_tool.h"

namespace tangent {

void WindowResource::Load(std::function<void()> callback) {
  // The kit may drop the window (and this source) before a bundle load calls back.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  UITool::LoadUIPackage(
      fileName,
      UITool::OnComplete([this, done] {
        _loaded = UITool::IsLoaded(fileName);  // a failed load also calls back, unloaded
        if (*done) (*done)();
      }),
      true, "");
}

std::string WindowResource::failure() const { return "its UI package " + UITool::UI_DIR() + fileName + " did not load"; }

}  // namespace tangent
