#pragma once
// A window's UI package as a source the kit loads before the window first initialises. It
// loads through UITool with needDisposeWhenRestart true, so a window's package is never kept
// for the whole run on the window's account.
#include <string>

#include "platform/ui/window.h"

namespace tangent {

class WindowResource : public plat::ui::IUISource {
 public:
  explicit WindowResource(std::string fileName) : fileName(std::move(fileName)) {}
  bool loaded() const override { return _loaded; }
  void Load(std::function<void()> callback) override;
  std::string failure() const override;

  const std::string fileName;

 private:
  bool _loaded = false;
};

}  // namespace tangent
