/*
 * Opens fonts on first request and lends out pointers that stay valid until the library is
 * destroyed, so callers must not close them.
 */
#include "platform/render/text/font_library.h"

#include "platform/core/log.h"

namespace plat::text {

FontLibrary::FontLibrary() {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("text rendering is off: SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(const ResolvedFace& face, int pixelSize, bool underline) {
  if (!ready_) return nullptr;
  const int style = (face.embolden ? TTF_STYLE_BOLD : 0) | (face.slant ? TTF_STYLE_ITALIC : 0) |
                    (underline ? TTF_STYLE_UNDERLINE : 0);
  // Style is set on the font object itself, so plain and underlined text of one size need separate
  // entries.
  auto key = std::make_tuple(face.file.path, face.file.faceIndex, pixelSize, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failure is remembered by path alone: one failed open rules out new sizes and faces of that
  // file, while fonts already open are still found above.
  if (failed_.count(face.file.path)) return nullptr;
  // At SDL_ttf's default 72 dpi a point is a pixel, so the size asked for is the em in pixels.
  TTF_Font* font = TTF_OpenFontIndex(face.file.path.c_str(), pixelSize, face.file.faceIndex);
  if (!font) {
    failed_.insert(face.file.path);
    Log::Error("font file '" + face.file.path + "' does not open: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(font, style);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace plat::text
