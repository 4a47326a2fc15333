#pragma once
// The components one scene-wide hook visits (FixedUpdate, Update, LateUpdate, Start), in the
// order they were added.
//
// Hooks add and destroy components while the list is walked. A walk visits only what was in
// the list when it began, so a component added by a hook waits for the next pass. A component
// removed during a walk leaves a hole that the walk steps over and that is closed when the
// outermost walk ends: no entry moves under a running walk, so destroying an object at once
// never makes the walk skip the component after it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace plat {

class Component;

class HookList {
 public:
  void Add(Component* c) { items_.push_back(c); }

  void Remove(Component* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    if (walks_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }

  // Drops every component for which drop(component) holds.
  template <class Pred>
  void RemoveIf(Pred&& drop) {
    for (Component*& c : items_)
      if (c && drop(*c)) {
        c = nullptr;
        holes_ = true;
      }
    if (walks_ == 0) CloseHoles();
  }

  // Calls fn(component) for each component in the list when the walk began and still in it.
  template <class Fn>
  void ForEach(Fn&& fn) {
    Walk walk(*this);
    const std::size_t n = items_.size();  // the list only grows during a walk
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = items_[i]) fn(*c);
  }

  bool empty() const { return items_.empty(); }

 private:
  // Counts nested walks (a hook may start another walk of the same list), and closes the
  // holes when the outermost one ends, even if a hook throws.
  struct Walk {
    HookList& list;
    explicit Walk(HookList& l) : list(l) { ++list.walks_; }
    ~Walk() {
      if (--list.walks_ == 0) list.CloseHoles();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
  };

  void CloseHoles() {
    if (!holes_) return;
    holes_ = false;
    std::erase(items_, nullptr);
  }

  std::vector<Component*> items_;
  int walks_ = 0;
  bool holes_ = false;
};

}  // namespace plat
