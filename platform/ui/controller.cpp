/*
 * Turns a choice of page, by index or by name, into one checked state change that the owning
 * component passes on to its children.
 */
#include "platform/ui/controller.h"

#include <algorithm>

#include "platform/ui/gcomponent.h"

namespace plat::ui {

Controller::Controller(std::string n, std::vector<std::string> pages) : name(std::move(n)), pages_(std::move(pages)) {}

const std::string& Controller::selectedPage() const {
  static const std::string kNone;
  // selected_ starts at 0 even when there are no pages, so the range is checked here too.
  return selected_ >= 0 && selected_ < pageCount() ? pages_[static_cast<size_t>(selected_)] : kNone;
}

void Controller::SetSelectedIndex(int index) {
  // Stopping at the current index keeps a repeated choice from overwriting previous_.
  if (index < 0 || index >= pageCount() || index == selected_) return;
  previous_ = selected_;
  selected_ = index;
  if (owner_) owner_->ApplyController(*this);
  onChanged(*this);
}

void Controller::SetSelectedPage(const std::string& page) { SetSelectedIndex(PageIndex(page)); }

int Controller::PageIndex(const std::string& page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

}  // namespace plat::ui
