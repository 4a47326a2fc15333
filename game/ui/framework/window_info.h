#pragma once
// One entry of the window registry: which package holds a window's content, which generated
// classes bind and build that content, and which window class shows it. The classes are kept
// as their type (for lookup by class) together with the one operation the framework needs of
// each: the binder's BindAll, the content class's CreateInstance, and making the window.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/ui/framework/window_id.h"
#include "platform/ui/gcomponent.h"

namespace tangent {

class WindowExtend;

// A class as the registry keeps it: its type and the operation the framework calls on it.
template <class Fn>
struct ClassRef {
  std::type_index type = typeid(void);
  Fn fn;
};

using BinderType = ClassRef<std::function<void()>>;                                      // BindAll
using SkinType = ClassRef<std::function<std::shared_ptr<plat::ui::GComponent>()>>;        // CreateInstance
using WindowType = ClassRef<std::function<std::shared_ptr<WindowExtend>(const std::vector<std::any>&)>>;  // make

template <class Binder>
BinderType BinderOf() {
  return {typeid(Binder), [] { Binder::BindAll(); }};
}
template <class Skin>
SkinType SkinOf() {
  return {typeid(Skin), [] { return std::static_pointer_cast<plat::ui::GComponent>(Skin::CreateInstance()); }};
}
// An empty value list selects the parameterless constructor; a window that takes values has a
// constructor from the list.
template <class W>
WindowType WindowOf() {
  return {typeid(W), [](const std::vector<std::any>& values) -> std::shared_ptr<WindowExtend> {
            if constexpr (std::is_constructible_v<W, const std::vector<std::any>&>) {
              if (!values.empty()) return std::make_shared<W>(values);
            }
            if constexpr (std::is_default_constructible_v<W>) return std::make_shared<W>();
            else return nullptr;
          }};
}

struct WindowInfo {
  WindowId windowId = WindowId::FULL_ROOT;
  std::string packageName;
  BinderType binderType;
  SkinType skinType;
  WindowType windowType;
  bool multiOpen = false;
};

}  // namespace tangent
