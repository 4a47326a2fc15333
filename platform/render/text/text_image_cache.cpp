/*
 * Entries sit in a list ordered by last use, and the index looks them up by views into the list's
 * own key strings. A hit moves its node to the front without copying it, an insert goes in at the
 * front, and eviction takes from the back until both limits hold or one entry is left.
 */
#include "platform/render/text/text_image_cache.h"

namespace plat::text {

const TextImage* TextImageCache::Find(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) {
    ++misses_;
    return nullptr;
  }
  ++hits_;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->image;
}

const TextImage& TextImageCache::Insert(std::string key, TextImage image) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= it->second->bytes;
    entries_.erase(it->second);
    index_.erase(it);
  }
  const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  entries_.push_front(Entry{std::move(key), std::move(image), bytes});
  index_.emplace(entries_.front().key, entries_.begin());
  bytes_ += bytes;
  Evict();
  return entries_.front().image;
}

void TextImageCache::Evict() {
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    Entry& last = entries_.back();
    bytes_ -= last.bytes;
    // The index key is a view into this entry's string, so it must go before the entry does.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void TextImageCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

void TextImageCache::SetBudget(std::size_t maxEntries, std::size_t maxBytes) {
  maxEntries_ = maxEntries;
  maxBytes_ = maxBytes;
  Evict();
}

TextCacheStats TextImageCache::stats() const { return {entries_.size(), bytes_, hits_, misses_}; }

}  // namespace plat::text
