#pragma once
// Process-wide settings read at start-up (the ones this game uses).
namespace tangent {

struct GlobalDef {
  // When true, the download cluster would be given the signed-gateway header callbacks. The
  // start-up component sets it to false at creation, and it stays false.
  static inline bool useAliyun = false;
  // The picture chosen by a notification click; -1 for none.
  static inline int Picture4NtfyClick = -1;
};

}  // namespace tangent
