/*
 * Registers a handler for "br" next to the kit's own tags; it answers an opening tag with the
 * angle-bracket form.
 */
#include "game/ui/framework/my_ubb_parser.h"

#include <memory>

namespace tangent {

MyUBBParser::MyUBBParser() { handlers["br"] = &MyUBBParser::onTag_Br; }

std::string MyUBBParser::onTag_Br(const std::string& tagName, bool end, const std::string&) {
  return end ? std::string() : "<" + tagName + ">";
}

void MyUBBParser::Install() { plat::ui::UBBParser::SetInstance(std::make_unique<MyUBBParser>()); }

}  // namespace tangent
