#pragma once
// Least-recently-used store of drawn texts, bounded by count and by pixel memory.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text/text_renderer.h"

namespace plat::text {

class TextImageCache {
 public:
  // Marks the entry as just used; null when absent.
  const TextImage* Find(std::string_view key);
  // Adds (or replaces) an entry, then drops the least recently used ones beyond the budget;
  // the new entry always stays.
  const TextImage& Insert(std::string key, TextImage image);
  void Clear();
  void SetBudget(std::size_t maxEntries, std::size_t maxBytes);
  TextCacheStats stats() const;

 private:
  struct Entry {
    std::string key;
    TextImage image;
    std::size_t bytes = 0;
  };
  void Evict();

  std::list<Entry> entries_;  // most recently used first; nodes never move, so keys can be viewed
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0, hits_ = 0, misses_ = 0;
  std::size_t maxEntries_ = 1024, maxBytes_ = 64u << 20;
};

}  // namespace plat::text
