#include "game/core/time_manager.h"

#include <exception>
#include <string>
#include <vector>

#include "game/core/guarded_call.h"
#include "game/core/per_run.h"
#include "platform/core/log.h"

namespace tangent {
namespace {

struct Table {
  // Keyed by id; ids grow, so this is the order in which timers were added (until the
  // counter wraps, after which the order of new timers among old ones is by id).
  std::map<std::uint32_t, std::unique_ptr<TimerStruct>> _dicTimer;
  std::uint32_t _timeId = 0;
  float _playingTime = 0;
};

PerRun<Table> _table;

Table& table() { return _table.get(); }

}  // namespace

std::uint32_t TimeManager::Add(float interval, TimerCallback callBack, std::int32_t repeatCount, const void* target) {
  Table& t = table();
  std::uint32_t id = ++t._timeId;
  // Only after the counter wrapped can an id still be in use; never hand it out twice.
  while (id == 0 || t._dicTimer.count(id)) id = ++t._timeId;
  auto timer = std::make_unique<TimerStruct>();
  timer->timerId = id;
  timer->timerDelay = interval;
  timer->curTime = interval;
  timer->callBack = std::move(callBack);
  timer->repeatCount = repeatCount;
  timer->target = target;
  t._dicTimer.emplace(id, std::move(timer));
  return id;
}

std::uint32_t TimeManager::Add(float delaySecond, TimerCallback callBack, bool isLoop, const void* target) {
  return Add(delaySecond, std::move(callBack), static_cast<std::int32_t>(isLoop ? 0 : 1), target);
}

std::uint32_t TimeManager::CallLater(TimerCallback callback, const void* target) {
  return Add(0.001f, std::move(callback), static_cast<std::int32_t>(1), target);
}

void TimeManager::Remove(std::uint32_t timerId) { table()._dicTimer.erase(timerId); }

void TimeManager::RemoveTarget(const void* target) {
  if (!target) return;
  std::erase_if(table()._dicTimer, [&](const auto& entry) { return entry.second->target == target; });
}

int TimeManager::Remove(const TimerCallback& callback, bool removeAll) {
  auto& timers = table()._dicTimer;
  std::vector<std::uint32_t> found;
  for (const auto& [id, timer] : timers)
    if (timer->callBack == callback) found.push_back(id);
  if (removeAll) {
    for (auto id : found) timers.erase(id);
  } else if (!found.empty()) {
    timers.erase(found.back());
  }
  return static_cast<int>(found.size());
}

void TimeManager::ClearInvoke() { table()._dicTimer.clear(); }

void TimeManager::Update(float deltaTime) {
  if (deltaTime == 0) return;
  Table& t = table();
  t._playingTime += deltaTime;

  // The walk only counts down and collects; nothing runs until it is over, so the table cannot
  // change under it.
  std::vector<TimerCallback> due;
  std::vector<std::uint32_t> finished;
  for (auto& [id, timer] : t._dicTimer) {
    timer->curTime -= deltaTime;
    if (timer->curTime > 0) continue;
    due.push_back(timer->callBack);
    bool rearm = true;
    if (timer->repeatCount > 0) {
      --timer->repeatCount;
      rearm = timer->repeatCount > 0;
      if (!rearm) finished.push_back(id);
    }
    if (rearm) {
      timer->curTime += timer->timerDelay;
      if (timer->curTime < 0) timer->curTime = 0;
    }
  }
  for (auto id : finished) t._dicTimer.erase(id);

  for (const auto& callBack : due) {
    if (!GuardedCall(callBack, "@TimeManager timer callback failed and its timers were removed")) Remove(callBack, true);
  }
}

float TimeManager::GetPlayingTime() { return table()._playingTime; }

const TimerStruct* TimeManager::Find(std::uint32_t timerId) {
  auto& timers = table()._dicTimer;
  auto it = timers.find(timerId);
  return it == timers.end() ? nullptr : it->second.get();
}

std::size_t TimeManager::Count() { return table()._dicTimer.size(); }

}  // namespace tangent
