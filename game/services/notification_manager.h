#pragma once
// The game's side of local notifications: Init starts the notification service behind the
// bridge and listens for the player opening the game from a notification. No notification is
// scheduled; a click's "picture_id" names the picture the game should open.
#include <any>

#include "game/core/singleton_base.h"

namespace tangent {

enum class NOTIFY_TYPE { NONE = 0, DAILY_LOGIN = 1, INSTALL_2 = 2, INSTALL_4 = 3, INSTALL_6 = 4 };

class NotificationManager : public SingletonBase<NotificationManager> {
 public:
  ~NotificationManager();

  // Once only; later calls do nothing.
  void Init();
  void InitControl();
  // The bridge's click event; obj is a ThirdSdk::UTNotifyData or anything else (no data).
  void OnNotificationClick(const std::any& obj);

  // Nothing is scheduled in this game.
  void PresetNotify() {}
  void ResetScheduleDailyFree() {}
  void OnJoinMain() {}

  bool hasInit = false;
  bool FromClick = false;  // the game was opened from a notification

 private:
  friend class SingletonBase<NotificationManager>;
  NotificationManager() = default;
};

}  // namespace tangent
