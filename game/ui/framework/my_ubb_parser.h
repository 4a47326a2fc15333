#pragma once
// The game's markup parser: the kit's bracket tags plus "br", a line break. "[br]" alone and
// "[br][/br]" both break the line once; the closing tag adds nothing.
#include <string>

#include "platform/ui/ubb_parser.h"

namespace tangent {

class MyUBBParser : public plat::ui::UBBParser {
 public:
  MyUBBParser();
  static std::string onTag_Br(const std::string& tagName, bool end, const std::string& attr);
  // Makes a MyUBBParser the running engine's shared parser (start-up, before any window).
  static void Install();
};

}  // namespace tangent
