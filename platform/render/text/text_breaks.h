#pragma once
// Where a line may break and where a user-perceived character (a grapheme cluster) ends, by
// ICU's rules. Thai has no spaces between words: ICU finds its word ends with its dictionary.
//
// One tailoring: Korean wraps at spaces, the usual convention for Korean text. ICU breaks
// between any two Hangul syllables, as between Chinese characters; we keep a Korean word
// (Hangul with the letters and digits written against it, "10개") on one line.
#include <span>
#include <vector>

namespace plat::text {

// n + 1 flags for n code points: [k] says whether a line may start at code point k. [0] is
// false, [n] true.
std::vector<bool> LineBreaks(std::span<const char32_t> text);
// n + 1 flags: [k] says whether a cluster starts at code point k. [0] and [n] are true.
std::vector<bool> ClusterBoundaries(std::span<const char32_t> text);

// The Korean tailoring: no break between `before` and `after`, though ICU allows one.
bool KeepsKoreanWordWhole(char32_t before, char32_t after);

}  // namespace plat::text
