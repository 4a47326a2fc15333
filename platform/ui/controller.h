#pragma once
// A controller: a set of named pages of its component, one of which is selected. Switching
// the page moves every child's gears for this controller to that page's values.
#include <string>
#include <vector>

#include "platform/core/delegate.h"

namespace plat::ui {

class GComponent;

class Controller {
 public:
  Controller(std::string name, std::vector<std::string> pages);

  std::string name;
  int selectedIndex() const { return selected_; }
  const std::string& selectedPage() const;
  // Out-of-range indices and unknown names change nothing.
  void SetSelectedIndex(int index);
  void SetSelectedPage(const std::string& page);
  int PageIndex(const std::string& page) const;  // -1 when absent
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<std::string>& pages() const { return pages_; }
  int previousIndex() const { return previous_; }

  // Fired after the children followed a change of page.
  Delegate<void(Controller&)> onChanged;

  void SetOwner(GComponent* owner) { owner_ = owner; }
  GComponent* owner() const { return owner_; }

 private:
  std::vector<std::string> pages_;
  int selected_ = 0, previous_ = -1;
  GComponent* owner_ = nullptr;
};

}  // namespace plat::ui
