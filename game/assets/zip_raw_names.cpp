/*
 * Finds the end record by scanning backwards from the end of the archive, takes the entry count
 * and directory offset from it or from its zip64 counterpart, then walks the central headers and
 * collects their names. Sizes and offsets come from the file itself, so each is checked against
 * the archive's length before it is followed.
 */
#include "game/assets/zip_raw_names.h"

namespace tangent {
namespace {

constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint32_t kZip64EndRecord = 0x06064b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxCommentSize = 0xffff;

// Little-endian read, highest byte first: 50 4b 05 06 becomes 0x06054b50. The caller must ensure
// that at + bytes stays within the span.
std::uint64_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

std::optional<std::vector<std::string>> RawEntryNames(std::span<const std::uint8_t> a) {
  if (a.size() < kEndRecordSize) return std::nullopt;
  // The end record is the last thing in the file, followed only by its comment.
  std::size_t end = a.size() - kEndRecordSize;
  // For 100000 bytes, end starts at 99978 and lowest is 34443.
  const std::size_t lowest = end > kMaxCommentSize ? end - kMaxCommentSize : 0;
  while (Le(a, end, 4) != kEndRecord) {
    if (end == lowest) return std::nullopt;
    --end;
  }
  std::uint64_t count = Le(a, end + 10, 2);
  std::uint64_t offset = Le(a, end + 16, 4);
  if ((count == 0xffff || offset == 0xffffffff) && end >= 20 && Le(a, end - 20, 4) == kZip64Locator) {
    const std::uint64_t record = Le(a, end - 20 + 8, 8);
    // The size test comes first because a.size() - 56 would wrap for a shorter archive.
    if (a.size() < 56 || record > a.size() - 56 || Le(a, record, 4) != kZip64EndRecord) return std::nullopt;
    count = Le(a, record + 32, 8);
    offset = Le(a, record + 48, 8);
  }
  std::vector<std::string> names;
  std::size_t at = offset;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Compared by subtraction, since adding 46 to a huge offset could wrap. A count larger than
    // the headers present ends here.
    if (at > a.size() || a.size() - at < 46 || Le(a, at, 4) != kCentralHeader) return std::nullopt;
    const std::size_t nameLength = Le(a, at + 28, 2), extra = Le(a, at + 30, 2), comment = Le(a, at + 32, 2);
    if (a.size() - at - 46 < nameLength) return std::nullopt;
    names.emplace_back(reinterpret_cast<const char*>(a.data() + at + 46), nameLength);
    at += 46 + nameLength + extra + comment;
  }
  return names;
}

}  // namespace tangent
