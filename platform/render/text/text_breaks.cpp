#include "platform/render/text/text_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/text/unicode_props.h"
#include "platform/render/text/utf16_text.h"

namespace plat::text {
namespace {

// Opening an iterator reads ICU's rule data and costs more than a label's whole layout, so
// each thread keeps one of each kind and hands it every text in turn. They hold no text
// between calls.
class Iterator {
 public:
  explicit Iterator(UBreakIteratorType type) {
    UErrorCode status = U_ZERO_ERROR;
    iterator_ = ubrk_open(type, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      Log::Error(std::string("ICU's break rules could not be loaded: ") + u_errorName(status));
      ubrk_close(iterator_);
      iterator_ = nullptr;
    }
  }
  ~Iterator() { ubrk_close(iterator_); }
  Iterator(const Iterator&) = delete;
  Iterator& operator=(const Iterator&) = delete;

  // Marks the boundaries ICU finds in `text` (the start and the end included); false when
  // the iterator is missing.
  bool Mark(const Utf16Text& text, std::vector<bool>& out) {
    if (!iterator_) return false;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, reinterpret_cast<const UChar*>(text.data()), text.length(), &status);
    if (U_FAILURE(status)) return false;
    for (std::int32_t at = ubrk_first(iterator_); at != UBRK_DONE; at = ubrk_next(iterator_)) {
      const std::ptrdiff_t point = text.PointAt(at);
      if (point >= 0) out[static_cast<std::size_t>(point)] = true;
    }
    const UChar nothing = 0;
    ubrk_setText(iterator_, &nothing, 0, &status);
    return true;
  }

 private:
  UBreakIterator* iterator_ = nullptr;
};

bool IsWordLetter(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_ALPHABETIC:
    case U_LB_AMBIGUOUS:
    case U_LB_NUMERIC:
    case U_LB_IDEOGRAPHIC:
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT: return true;
    default: return false;
  }
}

}  // namespace

bool KeepsKoreanWordWhole(char32_t before, char32_t after) {
  return (ScriptOf(before) == USCRIPT_HANGUL || ScriptOf(after) == USCRIPT_HANGUL) && IsWordLetter(before) &&
         IsWordLetter(after);
}

std::vector<bool> LineBreaks(std::span<const char32_t> text) {
  thread_local Iterator iterator(UBRK_LINE);
  const std::size_t n = text.size();
  std::vector<bool> out(n + 1, false);
  if (!iterator.Mark(Utf16Text(text), out)) {
    for (std::size_t k = 1; k < n; ++k) out[k] = IsLineSpace(text[k - 1]) && !IsLineSpace(text[k]);
  }
  for (std::size_t k = 1; k < n; ++k)
    if (out[k] && KeepsKoreanWordWhole(text[k - 1], text[k])) out[k] = false;
  out[0] = false;
  out[n] = true;
  return out;
}

std::vector<bool> ClusterBoundaries(std::span<const char32_t> text) {
  thread_local Iterator iterator(UBRK_CHARACTER);
  std::vector<bool> out(text.size() + 1, false);
  if (!iterator.Mark(Utf16Text(text), out)) out.assign(text.size() + 1, true);
  out[0] = out[text.size()] = true;
  return out;
}

}  // namespace plat::text
