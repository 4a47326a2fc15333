#include "game/services/notification_manager.h"

#include <charconv>
#include <optional>
#include <string>

#include "game/core/global_def.h"
#include "game/diagnostics/clog.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"

namespace tangent {

namespace {
using ThirdSdk::THIRD_EVENT_TYPE;
EventListener ClickListener(NotificationManager* self) {
  return EventListener::Of<&NotificationManager::OnNotificationClick>(self);
}

// The whole text as a decimal integer, or nothing (no sign but '-', no spaces, no trailing text).
std::optional<int> WholeInteger(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

NotificationManager::~NotificationManager() {
  if (!hasInit) return;
  if (auto sdk = ThirdSdk::ThirdEvent::find()) sdk->RemoveListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK, ClickListener(this));
}

void NotificationManager::Init() {
  if (hasInit) return;
  hasInit = true;
  InitControl();
  // Received notifications are not handled by the service itself; it clears them all at start.
  ThirdSdk::ThirdSDK::inst().SetNotificationInitParams(false, true);
  ThirdSdk::ThirdSDK::inst().InitSdk(ThirdSdk::THIRD_SDK_TYPE::TST_UTNOTIFICATIONS, {});
}

void NotificationManager::InitControl() {
  ThirdSdk::ThirdSDK::inst().AddListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK, ClickListener(this));
}

void NotificationManager::OnNotificationClick(const std::any& obj) {
  const auto* data = std::any_cast<ThirdSdk::UTNotifyData>(&obj);
  if (!data) {
    CLog::Log("OnNotificationClick Fire No Data");
    return;
  }
  FromClick = true;
  CLog::Log("OnNotificationClick Fire " + std::to_string(data->Id));
  auto it = data->Data.find("picture_id");
  if (it == data->Data.end()) return;
  if (auto picture = WholeInteger(it->second)) {
    GlobalDef::Picture4NtfyClick = *picture;
    CLog::Log("OnNotificationClick Fire With Content " + std::to_string(*picture));
  } else {
    // A payload from outside: a bad value must not move the player somewhere arbitrary.
    plat::Log::Warning("@NotificationManager picture_id \"" + it->second +
                       "\" is not an integer; the picture to open stays " + std::to_string(GlobalDef::Picture4NtfyClick));
  }
}

}  // namespace tangent
